/*
 * Shows the financial statement of one client or supplier, and holds the dialog that filters it.
 * FormShow adapts buttons, captions and tabs to the tag, and leaving the code field runs
 * edtRespExit, which reads the register data and loads the lists behind the tabs. The buttons then
 * act on the current row of the active tab, read through campo(). After a change the form either
 * empties itself with Novo or loads the same person again with Recarrega. The filter dialog shares
 * one global filter record with the statement, and Aplicar in it says whether a filter is waiting.
 * Screens for orders and invoices are reached through functions registered from outside.
 */
#include "finance/UnitFinancExtrato.h"

#include "finance/rotinas/DadosExtrato.h"

#include "finance/UnitFinancQuitacaoLtReg.h"
#include "finance/UnitFinancRegAvulso.h"
#include "finance/UnitRegCredito.h"
#include "finance/rotinas/ExtratoFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "stock/motivos/InfoMotivo.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QCategoryAxis>

namespace {

// Holds the function that opens a final order. Being a local static, it is created on first use,
// so registering it during start-up does not depend on the order in which globals are built.
std::function<void(int)> &abridorPedidoFinal()
{
    static std::function<void(int)> f;
    return f;
}
// The same kind of holder for the function that opens an invoice.
std::function<void(int)> &abridorNotaFiscal()
{
    static std::function<void(int)> f;
    return f;
}

void abre(const std::function<void(int)> &f, int codigo)
{
    // Nothing has to be registered beforehand: an empty function gives the user a message. Calling
    // it would throw std::bad_function_call.
    if (!f) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    f(codigo);
}

QString dinheiro(Currency v) { return CurrToStr2(v); }

// The grid shows ds without owning it, so the list must outlive the grid; the destructor of the
// form takes care of that order.
TDbGrid *grade(QWidget *pai, const char *nome, TDataSet *ds)
{
    auto *g = new TDbGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(ds);
    return g;
}

void titula(TDataSet &ds, std::initializer_list<std::pair<const char *, const char *>> titulos)
{
    // Field names are plain ASCII, but the titles carry accents and must be read as UTF-8. Titles
    // are set after each load, once the fields are there.
    for (const auto &t : titulos) ds.Propriedades(QString::fromLatin1(t.first)).displayLabel = QString::fromUtf8(t.second);
}

// Sets the visibility both ways: with esconder false the fields are shown again, which matters
// when a list is reloaded under other conditions. Names missing from the list are skipped, and
// hidden fields can still be read through campo().
void esconde(TDataSet &ds, const QStringList &campos, bool esconder = true)
{
    for (const QString &c : campos)
        if (TField *f = ds.FindField(c)) f->SetVisible(!esconder);
}

}  // namespace

// Replaces the function registered before, if there was one. Passing an empty function makes the
// feature unavailable again.
void SetAbridorPedidoFinal(std::function<void(int)> f) { abridorPedidoFinal() = std::move(f); }
void SetAbridorNotaFiscal(std::function<void(int)> f) { abridorNotaFiscal() = std::move(f); }

// ---- TFormFinancExtrato ---------------------------------------------------------

TFormFinancExtrato::TFormFinancExtrato(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFinancExtrato"));
    setWindowTitle(QStringLiteral("Administração Financeira"));
    tQryAB.Name = QStringLiteral("tQryAB");
    tQryPG.Name = QStringLiteral("tQryPG");
    tQryCA.Name = QStringLiteral("tQryCA");
    tQryDep.Name = QStringLiteral("tQryDep");
    tQryAVista.Name = QStringLiteral("tQryAVista");
    tQryVnd.Name = QStringLiteral("tQryVnd");
    auto *lay = new QVBoxLayout(this);

    auto *barra = new QHBoxLayout;
    btnF3 = NovoBotaoDeBarra(this, barra, "btnF3", QStringLiteral("F3 - Cancelar"));
    btnDel = NovoBotaoDeBarra(this, barra, "btnDel", QStringLiteral("Deletar"));
    btnEditCli = NovoBotaoDeBarra(this, barra, "btnEditCli", QStringLiteral("Editar Cliente"));
    btnF4 = NovoBotaoDeBarra(this, barra, "btnF4", QStringLiteral("F4 - Histórico Pagto."));
    btnVisualizaNF = NovoBotaoDeBarra(this, barra, "btnVisualizaNF", QStringLiteral("Visualizar"));
    btnBoleto = NovoBotaoDeBarra(this, barra, "btnBoleto", QStringLiteral("Boletos"));
    btnPrint = NovoBotaoDeBarra(this, barra, "btnPrint", QStringLiteral("Imprimir"));
    btnAltPortador = NovoBotaoDeBarra(this, barra, "btnAltPortador", QStringLiteral("Alt. Portador"));
    btnFiltraExtrato = NovoBotaoDeBarra(this, barra, "btnFiltraExtrato", QStringLiteral("Filtrar"));
    btnRegAvulso = NovoBotaoDeBarra(this, barra, "btnRegAvulso", QStringLiteral("Lançamento"));
    btnVenda = NovoBotaoDeBarra(this, barra, "btnVenda", QStringLiteral("Visualizar Venda"));
    const std::pair<const char *, const char *> nav[] = {{"btnGridFirst", "Primeiro Registro"},
                                                         {"btnGridPrior", "Registro Anterior"},
                                                         {"btnGridNext", "Próximo Registro"},
                                                         {"btnGridLast", "Último Registro"}};
    const int passos[] = {-2, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = NovoBotaoDeBarra(this, barra, nav[i].first, QString::fromUtf8(nav[i].second));
        // Copied for each button and captured by value, since the click arrives long after the
        // loop has ended. The steps are -2 first, -1 prior, 1 next and 2 last, as btnGridClick
        // reads them.
        const int passo = passos[i];
        connect(b, &QPushButton::clicked, this, [this, passo] { ExecutaProtegido([this, passo] { btnGridClick(passo); }); });
    }
    barra->addStretch();
    btnEsc = NovoBotaoDeBarra(this, barra, "btnEsc", QStringLiteral("Fechar"));
    lay->addLayout(barra);

    // the person's register data, one row of label and value pairs per line
    auto *cab = new QVBoxLayout;
    cab->setSpacing(2);
    // Shared by the two lambdas below: novaLinha points it to a new row and painel adds to that
    // row. novaLinha must run first, because painel uses the pointer unchecked.
    QHBoxLayout *linha = nullptr;
    const auto novaLinha = [&] {
        linha = new QHBoxLayout;
        cab->addLayout(linha);
    };
    const auto painel = [&](QLabel *&l, const char *nome, const char *rotulo, int peso = 1) {
        auto *r = new QLabel(QString::fromUtf8(rotulo), this);
        // The caption is named after its value label, with "rot" in place of "lbl": lblLimite gets
        // rotLimite. FormShow builds the same name to hide the caption together with its value.
        r->setObjectName(QStringLiteral("rot") + QString::fromLatin1(nome).mid(3));
        l = NovoPainel(this, nome);
        // The weight sets both the minimum width and the share of spare room, so weight 4 gives at
        // least 160 pixels and four times the stretch of weight 1.
        l->setMinimumWidth(40 * peso);
        linha->addWidget(r);
        linha->addWidget(l, peso);
    };
    novaLinha();
    lblCodigo = new QLabel(QStringLiteral("Cliente:"), this);
    edtResp = NovoEdit(this, "edtResp", 6);
    edtResp->setFixedWidth(80);
    edtResp->setValidator(new QIntValidator(0, 999999, edtResp));
    // Leaving this field is what starts the loading, through eventFilter.
    edtResp->installEventFilter(this);
    lblCodigo->setBuddy(edtResp);
    linha->addWidget(lblCodigo);
    linha->addWidget(edtResp);
    painel(lblNome, "lblNome", "Nome:", 4);
    painel(lblFantasia, "lblFantasia", "Fantasia:", 3);
    painel(lblCpfCgc, "lblCpfCgc", "CPF/CNPJ:", 2);
    novaLinha();
    painel(lblEndereco, "lblEndereco", "Endereço:", 4);
    painel(lblNumero, "lblNumero", "Nº:");
    painel(lblBairro, "lblBairro", "Bairro:", 2);
    painel(lblCidade, "lblCidade", "Cidade:", 2);
    painel(lblEstado, "lblEstado", "UF:");
    novaLinha();
    painel(lblFone1, "lblFone1", "Fone 1:", 2);
    painel(lblFone2, "lblFone2", "Fone 2:", 2);
    painel(lblFone3, "lblFone3", "Fone 3:", 2);
    painel(lblContato, "lblContato", "Contato:", 3);
    painel(lblEmprego, "lblEmprego", "Emprego:", 3);
    novaLinha();
    painel(lblCadastro, "lblCadastro", "Cadastro:", 2);
    painel(lblSegmento, "lblSegmento", "Segmento:", 3);
    painel(lblMorad, "lblMorad", "Morad.:");
    painel(lblLimite, "lblLimite", "Limite:", 2);
    painel(lblRenda, "lblRenda", "Renda:", 2);
    painel(lblPosicao, "lblPosicao", "Posição:");
    painel(lblSpc, "lblSpc", "SPC:", 2);
    novaLinha();
    painel(lblVendedor, "lblVendedor", "Vendedor:", 3);
    painel(lblDisponivel, "lblDisponivel", "Disponível:", 2);
    painel(lblCredito, "lblCredito", "Crédito Disponível:", 2);
    painel(lblObsCliente, "lblObsCliente", "Observação:", 6);
    lay->addLayout(cab);

    pgControl = NovoControle<QTabWidget>(this, "pgControl");
    // Creates a page with its own layout and adds it as a tab. The order of these calls is the
    // order on screen; the rest of the code finds tabs by page through indexOf, so reordering them
    // changes no logic except which tab Novo opens.
    const auto aba = [&](QWidget *&w, const char *nome, const QString &titulo) {
        w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(w);
        pgControl->addTab(w, titulo);
    };
    aba(tabAB, "tabAB", QStringLiteral("Aberto"));
    dbGridAB = grade(tabAB, "dbGridAB", &tQryAB);
    tabAB->layout()->addWidget(dbGridAB);
    auto *rodAB = new QHBoxLayout;
    const auto total = [&](QLabel *&l, const char *nome, const char *rotulo) {
        rodAB->addWidget(new QLabel(QString::fromUtf8(rotulo), tabAB));
        l = NovoPainel(tabAB, nome);
        rodAB->addWidget(l);
    };
    total(lblValorBruto, "lblValorBruto", "Valor Bruto:");
    total(lblJuros, "lblJuros", "Juros:");
    total(lblSubtotal, "lblSubtotal", "Subtotal:");
    total(lblVencido, "lblVencido", "Vencido:");
    total(lblVencer, "lblVencer", "Vencer:");
    // layout() returns the general QLayout, which has no addLayout, hence the cast back to the box
    // layout that aba created.
    qobject_cast<QVBoxLayout *>(tabAB->layout())->addLayout(rodAB);
    lblObs = NovoRotulo(tabAB, "lblObs");
    tabAB->layout()->addWidget(lblObs);

    aba(tabPG, "tabPG", QStringLiteral("Quitado"));
    dbGridPG = grade(tabPG, "dbGridPG", &tQryPG);
    tabPG->layout()->addWidget(dbGridPG);
    pnlPG = NovoPainel(tabPG, "pnlPG");
    tabPG->layout()->addWidget(pnlPG);
    aba(tabCA, "tabCA", QStringLiteral("Outros"));
    dbGridCA = grade(tabCA, "dbGridCA", &tQryCA);
    tabCA->layout()->addWidget(dbGridCA);
    pnlCA = NovoPainel(tabCA, "pnlCA");
    tabCA->layout()->addWidget(pnlCA);
    aba(tabDep, "tabDep", QStringLiteral("Dependentes"));
    gridDep = grade(tabDep, "gridDep", &tQryDep);
    tabDep->layout()->addWidget(gridDep);
    aba(tabObs, "tabObs", QStringLiteral("Observação"));
    memoObs = NovoControle<QPlainTextEdit>(tabObs, "memoObs");
    memoObs->setReadOnly(true);
    memoObs->setAccessibleName(QStringLiteral("Observação do cadastro"));
    tabObs->layout()->addWidget(memoObs);
    aba(tabAVista, "tabAVista", QStringLiteral("Vendas no Dinheiro"));
    DBGrid_vendas = grade(tabAVista, "DBGrid_vendas", &tQryAVista);
    tabAVista->layout()->addWidget(DBGrid_vendas);
    pnlAvista = NovoPainel(tabAVista, "pnlAvista");
    tabAVista->layout()->addWidget(pnlAvista);
    aba(tabVnd, "tabVnd", QStringLiteral("Proporção de Venda"));
    grafico = NovoControle<QChartView>(tabVnd, "grafico");
    grafico->setChart(new QChart);
    tabVnd->layout()->addWidget(grafico);
    lay->addWidget(pgControl, 1);

    // returned cheques green, overdue documents red; settled late red; dependents not released red
    dbGridAB->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *dev = ds.FindField(QStringLiteral("DEVOLUC"));
        if (dev && ds.Bruto(linha, dev->Index()).toString().trimmed() == QLatin1String("S")) return QColor(Qt::darkGreen);
        const TField *v = ds.FindField(QStringLiteral("VENCTO"));
        if (v && ds.Bruto(linha, v->Index()).toDate() < QDate::currentDate()) return QColor(Qt::red);
        return QColor();
    });
    dbGridPG->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *a = ds.FindField(QStringLiteral("ATRASADO"));
        // ATRASADO is hidden from the grid by edtRespExit, but its value is still there to be read
        // for the colour.
        return a && ds.Bruto(linha, a->Index()).toString() == QLatin1String("S") ? QColor(Qt::red) : QColor();
    });
    gridDep->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *l = ds.FindField(QStringLiteral("LIBERADO"));
        // Anything other than "S" counts as not released, a blank included.
        return l && ds.Bruto(linha, l->Index()).toString().trimmed() != QLatin1String("S") ? QColor(Qt::red) : QColor();
    });

    // Ties a button to a member function without arguments, run through ExecutaProtegido so that
    // its exceptions do not leave the Qt slot.
    const auto liga = [this](QPushButton *b, void (TFormFinancExtrato::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ExecutaProtegido([this, m] { (this->*m)(); }); });
    };
    liga(btnF3, &TFormFinancExtrato::btnF3Click);
    liga(btnDel, &TFormFinancExtrato::btnDelClick);
    liga(btnEditCli, &TFormFinancExtrato::btnEditCliClick);
    liga(btnF4, &TFormFinancExtrato::btnF4Click);
    liga(btnVisualizaNF, &TFormFinancExtrato::btnVisualizaNFClick);
    liga(btnBoleto, &TFormFinancExtrato::btnBoletoClick);
    liga(btnPrint, &TFormFinancExtrato::btnPrintClick);
    liga(btnAltPortador, &TFormFinancExtrato::btnAltPortadorClick);
    liga(btnFiltraExtrato, &TFormFinancExtrato::btnFiltraExtratoClick);
    liga(btnRegAvulso, &TFormFinancExtrato::btnRegAvulsoClick);
    liga(btnVenda, &TFormFinancExtrato::btnVendaClick);
    // Goes through close(), so FormCloseQuery decides here as well and the first click on a loaded
    // statement just empties it.
    connect(btnEsc, &QPushButton::clicked, this, &QWidget::close);
}

// The lists are members and would be destroyed before the QWidget base deletes its child widgets,
// leaving the grids with dangling pointers for a while. A child deleted here removes itself from
// its parent, so it is not deleted twice.
TFormFinancExtrato::~TFormFinancExtrato()
{
    // the grids go before the lists they show
    for (TDbGrid *g : {dbGridAB, dbGridPG, dbGridCA, gridDep, DBGrid_vendas}) delete g;
}

bool TFormFinancExtrato::eventFilter(QObject *o, QEvent *e)
{
    // After a load the field is disabled, which also moves the focus away from it; the isEnabled
    // test keeps that from starting another load. A blank code can be left without a lookup.
    if (o == edtResp && edtResp->isEnabled() && SaidaDoControle(e) && !edtResp->text().trimmed().isEmpty())
        ExecutaProtegido([this] { edtRespExit(); });
    return TFormPadrao::eventFilter(o, e);
}

// The code as typed at this moment, not a stored one. Callers take a result of 0 or less as no
// person chosen.
int TFormFinancExtrato::pessoa() const { return StrToInt2(edtResp->text()); }

void TFormFinancExtrato::FormShow()
{
    SetAutoAjuste(true);
    TFormPadrao::FormShow();
    // Tells the filter dialog which side it works for; edtDocumentoExit picks the table by it.
    extrato::FiltroExtrato().ModoExtrato = Tag();
    const QString usuario = QString::number(SessaoAtual().codUsuario);
    if (Cliente()) {
        btnEditCli->setVisible(SessaoAtual().podeCadastrarCliente);
        btnF3->setVisible(ChecaAcesso(QStringLiteral("nFinancCancelReceber")));
        btnAltPortador->setVisible(ChecaAcesso(QStringLiteral("nFinancAlterarPortadorReceberQuitado")));
        btnDel->setVisible(false);
        setWindowTitle(QStringLiteral("Extrato por Cliente"));
        lblCodigo->setText(QStringLiteral("Cliente:"));
        btnPrint->setVisible(ChecaAcesso(QStringLiteral("nPrintPermExtratoReceber")));
    } else {
        btnEditCli->setVisible(false);
        btnF3->setVisible(ChecaAcesso(QStringLiteral("nFinancCancelPagar")));
        btnAltPortador->setVisible(false);
        // deleting a supplier is a right of its own, kept in the database flags
        btnDel->setVisible(SQL_FlagDB(QStringLiteral("RAZADEL_") + usuario).trimmed() == QLatin1String("1"));
        setWindowTitle(QStringLiteral("Extrato por Fornecedor"));
        lblCodigo->setText(QStringLiteral("Fornecedor:"));
        btnVisualizaNF->setVisible(false);
        btnVenda->setVisible(false);
        btnPrint->setVisible(ChecaAcesso(QStringLiteral("nPrintPermExtratoPagar")));
    }
    // Visibility follows the right to cancel, while the enabled state follows a parameter of the
    // user. btnF3Click tests both again before doing anything.
    btnF3->setEnabled(ParametroUsuario(QStringLiteral("SUPVND")).trimmed() == QLatin1String("S"));
    // Made anew whenever the form is shown and set up for this side, user and branch. edtRespExit
    // uses it, so it must exist before the initial load below.
    ctrl_ = std::make_unique<tCtrlFinanc>();
    ctrl_->SetReceber(Cliente());
    ctrl_->SetUsuario(SessaoAtual().codUsuario);
    ctrl_->SetFilial(SessaoAtual().codFilial);
    pgControl->setTabVisible(pgControl->indexOf(tabObs), false);
    pgControl->setTabVisible(pgControl->indexOf(tabDep), false);
    // The sales chart and the cash sales concern clients, so suppliers do not get these tabs.
    pgControl->setTabVisible(pgControl->indexOf(tabVnd), Cliente());
    pgControl->setTabVisible(pgControl->indexOf(tabAVista), Cliente());
    for (QLabel *l : {lblLimite, lblRenda, lblDisponivel, lblSpc, lblPosicao, lblCredito, lblVendedor}) {
        l->setVisible(Cliente());
        // Hides the caption along with the value, using the name painel gave it: lblRenda leads to
        // rotRenda.
        if (auto *r = findChild<QLabel *>(QStringLiteral("rot") + l->objectName().mid(3))) r->setVisible(Cliente());
    }
    lblMorad->setVisible(!Cliente());
    if (auto *r = findChild<QLabel *>(QStringLiteral("rotMorad"))) r->setVisible(!Cliente());
    // Brings the form to its empty state before a person given from outside is loaded, so that
    // load is not wiped again.
    Novo();
    // the filter is offered once a statement was loaded
    btnFiltraExtrato->setVisible(false);
    // With a person given by the caller the statement loads at once, and edtRespExit leaves out
    // its question.
    if (PessoaInicial > 0) {
        edtResp->setText(QString::number(PessoaInicial));
        edtRespExit();
    }
}

void TFormFinancExtrato::Novo()
{
    LimparCampos();
    // The values sit in labels with a panel frame. The captions are plain labels without a frame,
    // so this test leaves their text alone.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->frameShape() == QFrame::Panel) l->clear();
    btnVisualizaNF->setVisible(false);
    for (QLabel *l : {lblVencido, lblVencer, lblValorBruto, lblJuros, lblSubtotal, lblCredito}) l->setText(dinheiro(Currency()));
    lblObs->clear();
    // The lists are closed first and the grids reloaded after, so the rows of the previous person
    // disappear from the screen.
    for (TDataSet *ds : {&tQryAB, &tQryPG, &tQryCA, &tQryDep, &tQryAVista, &tQryVnd}) ds->Close();
    for (TDbGrid *g : {dbGridAB, dbGridPG, dbGridCA, gridDep, DBGrid_vendas}) g->Recarrega();
    pgControl->setCurrentIndex(0);
    // A loaded statement keeps the field disabled, and it must be enabled before it can take the
    // focus.
    edtResp->setEnabled(true);
    edtResp->setFocus();
    pgControl->setTabText(pgControl->indexOf(tabAB), QStringLiteral("Aberto"));
    pgControl->setTabText(pgControl->indexOf(tabPG), QStringLiteral("Quitado"));
    pgControl->setTabText(pgControl->indexOf(tabCA), QStringLiteral("Outros"));
    pgControl->setTabText(pgControl->indexOf(tabDep), QStringLiteral("Dependentes"));
    tituloGrafico_ = extrato::TituloGraficoVazio();
    grafico->chart()->removeAllSeries();
    grafico->chart()->setTitle(tituloGrafico_);
    btnRegAvulso->setVisible(false);
    // From here the form counts as empty, and FormCloseQuery lets the next close through.
    carregado_ = false;
}

void TFormFinancExtrato::Recarrega()
{
    // Makes the next edtRespExit skip "Dados OK?", as the person was already confirmed. The flag
    // serves one call and is dropped there.
    recarga_ = true;
    edtRespExit();
}

QString TFormFinancExtrato::TituloGrafico() const { return tituloGrafico_; }

// Reads the person's register data into the header labels. Apart from the labels it keeps limite_
// for the available balance and obsNumero_ for the observation text, so edtRespExit must call it
// before using either.
void TFormFinancExtrato::leCabecalho()
{
    TQuery q;
    fin_FichaDoCliente(pessoa(), q);
    const auto t = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    lblNome->setText(t("nome"));
    lblFantasia->setText(t("fantasia"));
    lblCpfCgc->setText(t("cpfcgc"));
    lblEndereco->setText(t("endereco"));
    lblNumero->setText(t("numero"));
    lblBairro->setText(t("bairro"));
    lblCidade->setText(t("cidade"));
    lblEstado->setText(t("uf"));
    lblFone1->setText(t("fone1"));
    lblFone2->setText(t("fone2"));
    // The third phone label shows the field named fax.
    lblFone3->setText(t("fax"));
    limite_ = q.FieldByName(QStringLiteral("limite")).AsCurrency();
    lblLimite->setText(dinheiro(limite_));
    lblRenda->setText(dinheiro(q.FieldByName(QStringLiteral("renda")).AsCurrency()));
    lblPosicao->setText(t("posicao"));
    lblSpc->setText(t("spc"));
    lblEmprego->setText(t("emprego"));
    lblCadastro->setText(t("cadastro"));
    lblContato->setText(t("contato"));
    lblSegmento->setText(t("segmento"));
    lblVendedor->setText(t("vendedor"));
    lblMorad->setText(t("morad"));
    // Number of the stored observation text; callers read the text when it is above 0.
    obsNumero_ = q.FieldByName(QStringLiteral("obs")).AsInteger();
}

void TFormFinancExtrato::edtRespExit()
{
    btnFiltraExtrato->setVisible(true);
    // Looks the typed code up and fills code and name. If the lookup gives no person the code is
    // cleared, so pessoa() becomes 0 and the tests below stop the load. Without the model the
    // typed code is kept as it is.
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa")))
        if (!SQL_Browser(*modelo, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, lblNome},
                         CadastroDe<TFormRegCliente>()))
            edtResp->clear();
    if (pessoa() > 0) leCabecalho();
    if (Cliente()) {
        memoObs->clear();
        // The observation tab appears for clients that have a text; the text itself is read
        // further down, once the load is confirmed.
        pgControl->setTabVisible(pgControl->indexOf(tabObs), obsNumero_ > 0);
        pgControl->setTabVisible(pgControl->indexOf(tabDep), true);
        pgControl->setTabVisible(pgControl->indexOf(tabVnd), true);
        setWindowTitle(QStringLiteral("Extrato por Cliente  -  Segmento:  ") + lblSegmento->text());
    }
    // Read and cleared before the returns below, so a reload that stops early does not make the
    // next typed code skip the question.
    const bool perguntar = !recarga_;
    recarga_ = false;
    // Typed codes need a person and a confirmation. A person given by the caller skips this block,
    // and so does not get asked; a reload skips just the question.
    if (PessoaInicial <= 0 && (pessoa() <= 0 || (perguntar && !pergunta(QStringLiteral("Dados OK?"))))) {
        edtResp->setFocus();
        return;
    }
    // Covers the case the test above lets through: a person given by the caller whose code was
    // cleared by the lookup.
    if (pessoa() <= 0) return;
    btnRegAvulso->setVisible(true);
    const int cod = pessoa();
    const QDate hoje = QDate::currentDate();
    // Runs before CarregaAbertos, which receives the same control object. Both work with today's
    // date, here taken at midnight.
    ctrl_->Extrato(cod, QStringLiteral("AB"), QDateTime(hoje, QTime(0, 0)));
    MsgStatusEscopo fecha;
    if (Cliente() && obsNumero_ > 0) {
        MsgStatus(QStringLiteral("Disponibilizando observações..."));
        const QString obs = extrato::TextoObs(obsNumero_);
        memoObs->setPlainText(obs);
        lblObsCliente->setText(obs);
    }
    if (Cliente()) {
        MsgStatus(QStringLiteral("Listando dependentes..."));
        extrato::CarregaDependentes(cod, tQryDep);
        titula(tQryDep, {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"CPF", "CPF"}, {"LIBERADO", "Liberado"}, {"CADASTRO", "Cadastro"}});
        pgControl->setTabText(pgControl->indexOf(tabDep), QStringLiteral("Dependentes (%1)").arg(tQryDep.RecordCount()));
        MsgStatus(QStringLiteral("Disponibilizando cálculo da Proporção de Vendas..."));
        mostraGrafico();
    }
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    // These totals are used down to the end of the method: in the footer, in the available balance
    // and in the summary lines of the other tabs.
    const extrato::TotaisAbertos t = extrato::CarregaAbertos(Cliente(), cod, *ctrl_, hoje, tQryAB);
    titula(tQryAB, {{"DOCUMENTO", "Documento"}, {"REFCIA", "Referência"}, {"NUMERONF", "Nota Fiscal"}, {"EMISSAO", "Emissão"},
                    {"DTULTQUITACAO", "Dt. Quitação"}, {"VENCTO", "Vencimento"}, {"PROTESTO", "Protesto"},
                    {"DTPROTESTO", "Dt.Protesto"}, {"DIAS", "Dias"}, {"TAXA", "Taxa"}, {"ORIGEM", "Origem"},
                    {"VALOR", "Valor"}, {"VALORAB", "Aberto"}, {"JUROS", "Juros"}, {"SUBTOTAL", "Subtotal"},
                    {"DTSTATUS", "Dt. Status"}, {"PARCELAS", "Parcela"}, {"PROCESSO", "Processo"}, {"BANCO", "Banco"},
                    {"CONTA", "Conta"}, {"DEVOLUC", "Devolvido"}, {"DEPENDENTE", "Dependente"}, {"OPERADOR", "Operador"},
                    {"FILIAL", "Filial"}, {"NPORT", "Portador"}, {"VENDEDOR", "Vendedor"}, {"OBS", "Observação"}});
    esconde(tQryAB, {QStringLiteral("CODIGO"), QStringLiteral("PK_NF")});
    // The condition says when to hide: the protest columns are for suppliers, and the three on the
    // next line are for clients.
    esconde(tQryAB, {QStringLiteral("PROTESTO"), QStringLiteral("DTPROTESTO")}, Cliente());
    esconde(tQryAB, {QStringLiteral("DEPENDENTE"), QStringLiteral("VENDEDOR"), QStringLiteral("DTULTQUITACAO")}, !Cliente());
    // Cheque columns appear for clients with at least one cheque among the open documents. The
    // invoice and reference columns below likewise depend on what was loaded.
    esconde(tQryAB, {QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("DEVOLUC")}, !Cliente() || t.cheques == 0);
    esconde(tQryAB, {QStringLiteral("NUMERONF")}, !Cliente() || !t.temNota);
    esconde(tQryAB, {QStringLiteral("REFCIA")}, !t.temReferencia);
    esconde(tQryAB, {QStringLiteral("FILIAL")}, !SessaoAtual().variasFiliais);
    lblVencer->setText(dinheiro(t.vencer));
    lblValorBruto->setText(dinheiro(t.bruto()));
    lblJuros->setText(dinheiro(t.juros));
    lblSubtotal->setText(dinheiro(t.subtotal));
    if (Cliente()) {
        lblObs->setText(extrato::LinhaCheques(t));
        // Limit minus the open subtotal: 1000,00 with 250,00 open leaves 750,00, and with 1200,00
        // open it goes to -200,00. A client with limit zero shows 0,00 instead of a negative
        // figure.
        lblDisponivel->setText(dinheiro(limite_.isZero() ? Currency() : limite_ - t.subtotal));
    }
    pgControl->setTabText(pgControl->indexOf(tabAB), QStringLiteral("Aberto (%1)").arg(tQryAB.RecordCount()));

    // The paid total is kept because the footer of the open tab and the summaries of the other
    // tabs repeat it.
    const Currency pago = extrato::CarregaQuitados(Cliente(), cod, tQryPG);
    titula(tQryPG, {{"DOCUMENTO", "Documento"}, {"PARCELAS", "Parcela"}, {"REFCIA", "Referência"}, {"NUMERONF", "Nota Fiscal"},
                    {"NPORT", "Portador"}, {"VENDEDOR", "Vendedor"}, {"EMISSAO", "Emissão"}, {"VENCTO", "Vencimento"},
                    {"DTQUITADO", "Dt. Quitação"}, {"DIAS", "Dias"}, {"VALOR", "Valor"}, {"DESCACRES", "Desc./Acrés."},
                    {"DTSTATUS", "Dt. Status"}, {"QUITADO", "Quitado"}, {"TOTAL", "Total"}, {"PROCESSO", "Operação"},
                    {"OPERADOR", "Operador"}, {"OBS", "Observação"}, {"FILIAL", "Filial"}});
    // Hidden, yet needed by the buttons: btnVendaClick reads PROCESSO2, btnVisualizaNFClick reads
    // PK_NF and btnAltPortadorClick reads CODPORT.
    esconde(tQryPG, {QStringLiteral("CODIGO"), QStringLiteral("PK_NF"), QStringLiteral("CODPORT"), QStringLiteral("PROCESSO2"),
                     QStringLiteral("ATRASADO")});
    esconde(tQryPG, {QStringLiteral("NUMERONF"), QStringLiteral("NPORT"), QStringLiteral("VENDEDOR")}, !Cliente());
    esconde(tQryPG, {QStringLiteral("FILIAL")}, !SessaoAtual().variasFiliais);
    // Set here and not with the other open totals, because its text also carries the paid amount
    // that was just loaded.
    lblVencido->setText(dinheiro(t.vencido) + QStringLiteral(" | Quitado: ") + dinheiro(pago));
    pnlPG->setText(QStringLiteral("Quitado: ") + dinheiro(pago) + QStringLiteral(" | ") + extrato::SequenciaTotais(t));
    pgControl->setTabText(pgControl->indexOf(tabPG), QStringLiteral("Quitados (%1)").arg(tQryPG.RecordCount()));

    const Currency outros = extrato::CarregaOutros(Cliente(), cod, tQryCA);
    titula(tQryCA, {{"DOCUMENTO", "Documento"}, {"PARCELAS", "Parcela"}, {"REFCIA", "Referência"}, {"POSICAO", "Posição"},
                    {"EMISSAO", "Emissão"}, {"VENCTO", "Vencimento"}, {"VALOR", "Valor"}, {"DTSTATUS", "Dt. Status"},
                    {"PROCESSO", "Processo"}, {"VENDEDOR", "Vendedor"}, {"NPORT", "Portador"}, {"OPERADOR", "Operador"},
                    {"SUPERVISOR", "Supervisor"}, {"OBS", "Observação"}, {"MOTIVO", "Motivo"}});
    esconde(tQryCA, {QStringLiteral("CODIGO")});
    esconde(tQryCA, {QStringLiteral("VENDEDOR"), QStringLiteral("NPORT")}, !Cliente());
    pnlCA->setText(QStringLiteral("Outros: ") + dinheiro(outros) + QStringLiteral(" | Quitado: ") + dinheiro(pago) +
                   QStringLiteral(" | ") + extrato::SequenciaTotais(t));
    pgControl->setTabText(pgControl->indexOf(tabCA), QStringLiteral("Outros (%1)").arg(tQryCA.RecordCount()));

    if (Cliente()) {
        const Currency avista = extrato::CarregaVendasAVista(cod, tQryAVista);
        titula(tQryAVista, {{"CODIGO", "Venda"}, {"CODOFF", "Cód. Off"}, {"DATA", "Data"}, {"VALORESPECIE", "Valor da Espécie"},
                            {"VALORTOTAL", "Valor Total"}, {"DESCACRES", "Desconto"}, {"ESPECIE", "Espécie"},
                            {"VENDEDOR", "Vendedor"}, {"OPERADOR", "Operador"}, {"FILIAL", "Filial"}});
        // The user does not see these, but PK_NF opens the invoice and FLAGVND tells btnVendaClick
        // which screen to use.
        esconde(tQryAVista, {QStringLiteral("PK_NF"), QStringLiteral("POSICAO"), QStringLiteral("FLAGVND")});
        pgControl->setTabText(pgControl->indexOf(tabAVista), QStringLiteral("Vendas a vista (%1)").arg(tQryAVista.RecordCount()));
        pnlAvista->setText(QStringLiteral("A vista: ") + dinheiro(avista) + QStringLiteral(" | Quitado: ") + dinheiro(pago) +
                           QStringLiteral(" | ") + extrato::SequenciaTotais(t));
        MsgStatus(QStringLiteral("Calculando crédito disponível..."));
        lblCredito->setText(dinheiro(extrato::CreditoDisponivel(cod)));
    }
    // Comes after the titles and hidden fields are set, so the grids pick up the new columns as
    // well as the rows.
    for (TDbGrid *g : {dbGridAB, dbGridPG, dbGridCA, gridDep, DBGrid_vendas}) g->Recarrega();
    btnVisualizaNF->setVisible(Cliente());
    // The person stays fixed while the statement is on screen, since the buttons take the code
    // from this field. Novo opens it again.
    edtResp->setEnabled(false);
    pgControl->setCurrentWidget(tabAB);
    // A filter set in the dialog is dropped once a load has finished, so the next statement does
    // not inherit it.
    extrato::FiltroExtrato().Aplicar = false;
    // Set last: if the load fails halfway on an empty form, the form does not count as loaded.
    carregado_ = true;
}

void TFormFinancExtrato::mostraGrafico()
{
    // The twelve months feed two things: the rows of tQryVnd, which btnPrintClick can print from
    // the chart tab, and the line of the chart.
    const QList<extrato::MesVenda> meses = extrato::VendasDozeMeses(pessoa(), QDate::currentDate());
    QList<QVector<QVariant>> linhas;
    auto *serie = new QLineSeries;
    auto *eixoX = new QCategoryAxis;
    int i = 0;
    for (const auto &m : meses) {
        linhas.append({RetornarMes(m.mes).left(3), m.ano, m.ultima, QVariant::fromValue(m.total)});
        // The chart works with floating point, so the total is converted through its two-decimal
        // text. The list keeps the exact Currency value.
        serie->append(i, m.total.toDecimalText(2).toDouble());
        // Month in three letters and year without century: 2024 gives /24. The division leaves no
        // leading zero, so 2005 gives /5.
        eixoX->append(RetornarMes(m.mes).left(3) + QStringLiteral("/") + QString::number(m.ano % 100), i);
        ++i;
    }
    tQryVnd.CarregaLinhas({QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("DATA"), QStringLiteral("TOTAL")},
                          {TipoCampo::Texto, TipoCampo::Inteiro, TipoCampo::Data, TipoCampo::Moeda}, linhas);
    tituloGrafico_ = extrato::TituloGrafico(meses);
    QChart *c = grafico->chart();
    c->removeAllSeries();
    // Removing the series leaves the axes in place, and without this loop every load would add
    // another pair to the chart.
    for (QAbstractAxis *a : c->axes()) c->removeAxis(a);
    c->addSeries(serie);
    c->addAxis(eixoX, Qt::AlignBottom);
    auto *eixoY = new QValueAxis;
    c->addAxis(eixoY, Qt::AlignLeft);
    // The series and both axes must already belong to the chart, because attachAxis fails for an
    // axis the chart does not know. Keep these calls after addSeries and addAxis.
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    c->legend()->hide();
    c->setTitle(tituloGrafico_);
}

bool TFormFinancExtrato::FormCloseQuery()
{
    // a loaded statement closes to the empty one first, unless opened for one person
    if (carregado_ && PessoaInicial <= 0) {
        // Novo clears carregado_, so a second close goes through.
        Novo();
        return false;
    }
    return true;
}

QWidget *TFormFinancExtrato::abaAtiva() const { return pgControl->currentWidget(); }

// Finds the list behind the active tab, or null for the observation tab, which has none. The cast
// lets const readers such as campo() share it with btnGridClick, which moves the cursor.
TDataSet *TFormFinancExtrato::listaAtiva() const
{
    QWidget *a = abaAtiva();
    if (a == tabAB) return const_cast<TDataSet *>(&tQryAB);
    if (a == tabPG) return const_cast<TDataSet *>(&tQryPG);
    if (a == tabCA) return const_cast<TDataSet *>(&tQryCA);
    if (a == tabDep) return const_cast<TDataSet *>(&tQryDep);
    if (a == tabAVista) return const_cast<TDataSet *>(&tQryAVista);
    if (a == tabVnd) return const_cast<TDataSet *>(&tQryVnd);
    return nullptr;
}

// Grid of the active tab. A null result makes btnGridClick do nothing.
TDbGrid *TFormFinancExtrato::gradeAtiva() const
{
    QWidget *a = abaAtiva();
    if (a == tabAB) return dbGridAB;
    if (a == tabPG) return dbGridPG;
    if (a == tabCA) return dbGridCA;
    if (a == tabDep) return gridDep;
    return nullptr;
}

// Value of a field on the current row of the active tab. Without a list, rows or such a field the
// result is an invalid QVariant, which converts to 0 or an empty text, so callers testing for a
// code of 0 or less cover these cases too.
QVariant TFormFinancExtrato::campo(const QString &nome) const
{
    TDataSet *ds = listaAtiva();
    if (!ds || !ds->Active() || ds->IsEmpty()) return QVariant();
    const TField *f = ds->FindField(nome);
    return f ? f->Value() : QVariant();
}

void TFormFinancExtrato::btnGridClick(int passo)
{
    TDataSet *ds = listaAtiva();
    if (!ds || !ds->Active() || !gradeAtiva()) return;
    if (passo == -2) ds->First();
    if (passo == -1) ds->Prior();
    if (passo == 1) ds->Next();
    if (passo == 2) ds->Last();
    // The cursor was moved in the list, and the grid has to be told to follow it.
    gradeAtiva()->Recarrega();
}

// Cancels an open document. The checks run from cheap to costly: tab and row, payments,
// supervisor, reason, and the database is written to after all of them. Each Aviso is expected to
// end the method, as nothing else stops it.
void TFormFinancExtrato::btnF3Click()
{
    if (!btnF3->isVisible() || !btnF3->isEnabled()) return;
    if (abaAtiva() != tabAB || !campo(QStringLiteral("CODIGO")).isValid())
        Aviso(QStringLiteral("Cancelamento de documento disponível apenas para documentos em Aberto."));
    // Open and original value differ once something was paid: 100,00 with 60,00 still open is
    // refused.
    if (campo(QStringLiteral("VALORAB")).value<Currency>() != campo(QStringLiteral("VALOR")).value<Currency>())
        Aviso(QStringLiteral("Nota parcialmente quitada não pode ser cancelada."));
    const int codigo = campo(QStringLiteral("CODIGO")).toInt();
    if (codigo <= 0) Aviso(QStringLiteral("Código do documento inválido."));
    const int supervisor = LiberacaoSupervisor(QStringLiteral("Cancelamento de Débito."));
    if (supervisor <= 0) Aviso(QStringLiteral("Não é possível concluir a solicitação.\nUsuário para liberação não informado."));
    // The reason is asked before the transaction starts, so no transaction stays open while the
    // user types. GravaMotivo stores it below.
    SolicitaMotivo(codigo, Cliente() ? QStringLiteral("receber") : QStringLiteral("pagar"));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, cancelando documento..."));
    // Cancelling and storing the reason belong together. Confirma is reached when both went
    // through, so an error in either leaves the transaction unconfirmed.
    TransacaoSql t;
    extrato::CancelaDocumento(Cliente(), codigo, supervisor);
    GravaMotivo();
    t.Confirma();
    // The cancelled document is still in the loaded lists, so the whole statement is emptied
    // instead of being patched.
    Novo();
}

void TFormFinancExtrato::btnDelClick()
{
    // FormShow hides this button for clients and for users without the deletion flag; testing the
    // visibility repeats that condition for direct calls.
    if (!btnDel->isVisible() || pessoa() <= 0) return;
    if (!pergunta(QStringLiteral("Deseja deletar os dados?\nA operação não poderá ser desfeita."))) return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    extrato::ExcluiPessoa(pessoa());
    Novo();
}

void TFormFinancExtrato::btnEditCliClick()
{
    if (pessoa() <= 0) return;
    AbrirForm<TFormRegCliente>(pessoa());
    // Name, limit and the other register data may have been edited, so the header is read again.
    // The lists are not reloaded, and lblDisponivel keeps the figure from the last load.
    leCabecalho();
    if (obsNumero_ > 0) {
        const QString obs = extrato::TextoObs(obsNumero_);
        memoObs->setPlainText(obs);
        lblObsCliente->setText(obs);
    }
}

void TFormFinancExtrato::btnF4Click()
{
    if (abaAtiva() == tabPG) {
        // For settled documents PROCESSO holds the settlement operation, whose record is opened. 0
        // means that none was stored.
        const int op = campo(QStringLiteral("PROCESSO")).toInt();
        if (op == 0) Aviso(QStringLiteral("Histórico de quitação não informado."));
        AbrirQuitacaoLtReg(Cliente(), op);
        return;
    }
    if (abaAtiva() == tabAB) {
        // An open document with a last payment date was paid in part, and its payments are listed.
        // Without a valid date there is no history to show.
        if (!campo(QStringLiteral("DTULTQUITACAO")).toDate().isValid()) Aviso(QStringLiteral("nao encontrado"));
        TDataSet ds;
        extrato::HistoricoPagamentos(Cliente(), campo(QStringLiteral("CODIGO")).toInt(), ds);
        titula(ds, {{"DOCUMENTO", "Documento"}, {"DTQUITADO", "Dt. Quitação"}, {"DESCACRES", "DescAcres"},
                    {"VENCTO", "Vencimento"}, {"VALORDOC", "ValorDoc"}, {"VALOR", "Valor"},
                    {"DTSTATUS", "Data Operação"}, {"USUARIO", "Usuario"}});
        const QString titulo = QStringLiteral("Pagamento parciais efetuados - ") + QString::number(pessoa()) +
                               QStringLiteral(".") + lblNome->text() + QStringLiteral(" Doc.: ") +
                               campo(QStringLiteral("DOCUMENTO")).toString() + QStringLiteral(" | ") +
                               campo(QStringLiteral("VENCTO")).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral(" | ") + dinheiro(campo(QStringLiteral("VALOR")).value<Currency>());
        // Totals the payments by VALOR. Document, due date and document value are passed as hidden
        // fields, because they repeat on the rows and already stand in the title.
        SQL_Totaliza(titulo, ds, QStringLiteral("VALOR"), QString(), QStringLiteral("DOCUMENTO;VENCTO;ValorDoc"));
        return;
    }
    Aviso(QStringLiteral("Disponível somente para documento Quitado."));
}

void TFormFinancExtrato::btnBoletoClick()
{
    if (abaAtiva() != tabAB && abaAtiva() != tabPG && abaAtiva() != tabCA)
        Aviso(QStringLiteral("A consulta de boleto está disponível nos registros nas abas Aberto, Quitados e Outros."));
    // An empty list or a missing field gives 0 here and is turned down by the next line.
    const int codigo = campo(QStringLiteral("CODIGO")).toInt();
    if (codigo <= 0) Aviso(QStringLiteral("Registro não encontrado."));
    TDataSet ds;
    // payables have no slips: their list stays empty
    extrato::BoletosDoDocumento(Cliente() ? codigo : 0, ds);
    SQL_ExibeConsulta(ds, QStringLiteral("Boletos"));
}

void TFormFinancExtrato::btnVisualizaNFClick()
{
    if (abaAtiva() != tabAB && abaAtiva() != tabPG && abaAtiva() != tabAVista)
        Aviso(QStringLiteral("Não é possível visualizar venda nesta aba!"));
    // PK_NF is the key of the invoice, hidden in the grids; the visible NUMERONF is not used to
    // open it.
    const int nota = campo(QStringLiteral("PK_NF")).toInt();
    if (nota <= 0) Aviso(QStringLiteral("Registro não encontrado."));
    abre(abridorNotaFiscal(), nota);
}

// Opens the sale behind the current row. The sale code sits in a different field on each tab:
// PROCESSO for open documents, PROCESSO2 for settled ones, where PROCESSO is the settlement, and
// CODIGO for cash sales.
void TFormFinancExtrato::btnVendaClick()
{
    int venda = 0;
    if (abaAtiva() == tabAB)
        venda = campo(QStringLiteral("PROCESSO")).toInt();
    else if (abaAtiva() == tabPG)
        venda = campo(QStringLiteral("PROCESSO2")).toInt();
    else if (abaAtiva() == tabAVista)
        venda = campo(QStringLiteral("CODIGO")).toInt();
    else
        Aviso(QStringLiteral("Não é possível visualizar venda nesta aba!"));
    if (venda <= 0) Aviso(QStringLiteral("Registro não informado."));
    // Cash sales marked "PE" go to the registered order screen. Other sales, and those reached
    // from the other two tabs, go through AbreVendaOuPedido.
    if (abaAtiva() == tabAVista && campo(QStringLiteral("FLAGVND")).toString() == QLatin1String("PE"))
        abre(abridorPedidoFinal(), venda);
    else
        AbreVendaOuPedido(venda);
}

// Builds the report heading from what is on screen, with a carriage return between the lines. The
// tab title goes in with its count, so the heading also tells how many records were loaded.
QString TFormFinancExtrato::TituloImpressao() const
{
    const QString cr = QStringLiteral("\r");
    const QString aba = pgControl->tabText(pgControl->currentIndex()).toUpper();
    // The code is padded with zeros to four digits: 37 prints as 0037, while 12345 keeps its five
    // digits.
    QString t = windowTitle().trimmed() + QStringLiteral(" ") + QStringLiteral(" - Posição:  ") + aba + cr +
                QStringLiteral("Código:  ") + QStringLiteral("%1").arg(pessoa(), 4, 10, QLatin1Char('0')) + QStringLiteral(" ") +
                lblNome->text() + QStringLiteral(" | CPF/CNPJ:  ") + lblCpfCgc->text() + cr + QStringLiteral("Nome Fantasia: ") +
                lblFantasia->text() + cr + QStringLiteral("Endereço:  ") + lblEndereco->text() + QStringLiteral(" . ") +
                lblNumero->text() + QStringLiteral(" - ") + lblBairro->text() + QStringLiteral(" - ") + lblCidade->text() + cr;
    // Asks whether the label would be visible if the form were, so the result does not depend on
    // the form being on screen.
    if (lblVendedor->isVisibleTo(const_cast<TFormFinancExtrato *>(this)) && Cliente())
        t += QStringLiteral("Vendedor: ") + lblVendedor->text() + cr;
    t += QStringLiteral("Observação:") + lblObsCliente->text() + QStringLiteral("Contato: ") + lblContato->text() +
         QStringLiteral(" / Telefones: ") + lblFone1->text() + QStringLiteral(" . ") + lblFone2->text() + QStringLiteral(" . ") +
         lblFone3->text();
    if (Cliente()) {
        t += cr;
        // A CNPJ with its punctuation has 18 characters, 14 digits and 4 marks, while a CPF has
        // 14. The employer is therefore left out for companies and printed for people, with a
        // fixed text when it is blank.
        if (lblCpfCgc->text().size() != 18) {
            const QString emprego = lblEmprego->text().isEmpty() ? QStringLiteral("NÃO INFORMADO") : lblEmprego->text();
            t += QStringLiteral("Emprego:  ") + emprego + QStringLiteral(" | ");
        }
        t += QStringLiteral("Renda:  ") + lblRenda->text() + QStringLiteral("   Limite:  ") + lblLimite->text() +
             QStringLiteral("   Disponível:  ") + lblDisponivel->text();
        t += QStringLiteral(" :: Crédito: ") + lblCredito->text();
    }
    return t;
}

QString TFormFinancExtrato::OcultosImpressao() const
{
    // Fields kept out of the report, between semicolons. The status date is printed for settled
    // documents and hidden on the other tabs.
    QString s = QStringLiteral(";VALORDOC;REFCIA;OPERADOR;DEPENDENTE;BANCO;CONTA;DEVOLUC;FILIAL;OBS;FLAGPROCESS;");
    if (abaAtiva() != tabPG) s += QStringLiteral("DTSTATUS;");
    return s;
}

void TFormFinancExtrato::btnPrintClick()
{
    if (!btnPrint->isVisible()) return;
    TDataSet *ds = nullptr;
    // Just these four tabs can be printed. For the others ds stays null and the next line must
    // stop the method, since ds is dereferenced right after it.
    if (abaAtiva() == tabAB || abaAtiva() == tabPG || abaAtiva() == tabCA || abaAtiva() == tabVnd) ds = listaAtiva();
    if (!ds) Aviso(QStringLiteral("Não é possível imprimir relatório!"));
    if (!ds->Active() || ds->IsEmpty()) Aviso(QStringLiteral("Registro para emissão de relatório não encontrado."));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    // One list of total fields serves the four tabs, although JUROS and SUBTOTAL belong to the
    // open documents.
    SQL_Totaliza(TituloImpressao(), *ds, QStringLiteral("VALOR;DESCACRES;VALORTOT;VALORAB;TOTAL;JUROS;SUBTOTAL;"), QString(),
                 OcultosImpressao());
}

// Moves a settled document to another bearer after a supervisor agrees. The new bearer comes from
// a lookup, not from typing.
void TFormFinancExtrato::btnAltPortadorClick()
{
    if (abaAtiva() != tabPG || !campo(QStringLiteral("CODIGO")).isValid())
        Aviso(QStringLiteral("Operação permitida apenas para documentos quitados."));
    if (LiberacaoSupervisor(QStringLiteral("Alterar portador")) <= 0)
        Aviso(QStringLiteral("Operação abortada. \nSupervisor não informado."));
    // These edits are not put on screen; they just receive the code and name chosen in the lookup.
    QLineEdit cod, nome;
    bool escolhido = false;
    if (TTabela *modelo = Dados().Modelo(QStringLiteral("tPort"))) {
        // Leaves the present bearer out of the lookup, so the user cannot choose the one the
        // document already has.
        RestricaoConsulta r(QStringLiteral(" WHERE (portador.codigo <> :portador_atual)"),
                            {{QStringLiteral("portador_atual"), campo(QStringLiteral("CODPORT")).toInt()}});
        escolhido = SQL_Browser(*modelo, QString(), QStringLiteral("CODIGO;NOME"), {&cod, &nome});
    }
    const int novo = StrToInt2(cod.text());
    // escolhido also stays false when the model is not there, so that case ends here too.
    if (!escolhido || novo <= 0) Aviso(QStringLiteral("Portador não selecionado"));
    extrato::AlteraPortadorQuitado(campo(QStringLiteral("CODIGO")).toInt(), campo(QStringLiteral("NPORT")).toString(), novo,
                                   nome.text().trimmed());
    Recarrega();
    // The reload ends on the open tab; this brings the user back to the settled documents being
    // worked on.
    pgControl->setCurrentWidget(tabPG);
}

void TFormFinancExtrato::btnFiltraExtratoClick()
{
    // Cleared before the dialog opens, so closing it without confirming leaves false and the
    // statement is not reloaded. ProcessarRelat sets it after its checks.
    extrato::FiltroExtrato().Aplicar = false;
    AbrirForm<TFormFinancFiltroExtrato>();
    if (extrato::FiltroExtrato().Aplicar && pessoa() > 0) Recarrega();
}

void TFormFinancExtrato::btnRegAvulsoClick()
{
    if (pessoa() <= 0) return;
    std::unique_ptr<TFormFinancRegAvulso> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormFinancRegAvulso>(this);
        // Tag, extract mode and person have to be set before the dialog runs: 1 stands for a
        // client entry and 2 for a supplier entry.
        f->SetTag(Cliente() ? 1 : 2);
        f->DoExtrato = true;
        f->PessoaInicial = pessoa();
        Dialogos::Executa(*f);
    });
    // The dialog is destroyed before the reload. The reload does not look at the dialog's result,
    // so a cancelled entry also refreshes the lists.
    f.reset();
    Recarrega();
}

// ---- TFormFinancFiltroExtrato -----------------------------------------------------

TFormFinancFiltroExtrato::TFormFinancFiltroExtrato(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancFiltroExtrato"));
    setWindowTitle(QStringLiteral("Filtro Extrato"));
    auto *g = new QGridLayout(pnlCampos());
    boxPeriodo = NovoControle<QComboBox>(pnlCampos(), "boxPeriodo");
    // The position matters: 0 to 3 go into the filter as TipoPeriodo and 4 means no period. A new
    // kind of date must be matched in boxPeriodoClick and ProcessarRelat.
    boxPeriodo->addItems({QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Quitação"),
                          QStringLiteral("Dt.Status"), QStringLiteral("Nenhuma")});
    boxPeriodo->setCurrentIndex(4);
    LinhaDeGrade(g, pnlCampos(), 0, {{QStringLiteral("Opção Período:"), {boxPeriodo}}});
    pnlPeriodo = NovoControle<QWidget>(pnlCampos(), "pnlPeriodo");
    auto *lp = new QHBoxLayout(pnlPeriodo);
    lp->setContentsMargins(0, 0, 0, 0);
    auto *rd = new QLabel(QStringLiteral("Data Inicial/Final:"), pnlPeriodo);
    edtDt1 = NovoControle<TEditDate>(pnlPeriodo, "edtDt1");
    rd->setBuddy(edtDt1);
    edtH1 = NovoEdit(pnlPeriodo, "edtH1");
    // With this mask an empty field still returns its colon as text, so testing for an empty
    // string would not work. horaVazia looks for digits instead.
    edtH1->setInputMask(QStringLiteral("99:99"));
    edtDt2 = NovoControle<TEditDate>(pnlPeriodo, "edtDt2");
    edtH2 = NovoEdit(pnlPeriodo, "edtH2");
    edtH2->setInputMask(QStringLiteral("99:99"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtDt1, edtDt2}) w->setMinimumWidth(95);
    for (QWidget *w : std::initializer_list<QWidget *>{edtH1, edtH2}) w->setMinimumWidth(55);
    for (QWidget *w : std::initializer_list<QWidget *>{rd, edtDt1, edtH1, edtDt2, edtH2}) lp->addWidget(w);
    g->addWidget(pnlPeriodo, 1, 0, 1, 3);
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Nº Documento")});
    LinhaDeGrade(g, pnlCampos(), 2, {{QStringLiteral("Filtro:"), {boxFiltro}}});
    pnlFiltro = NovoControle<QWidget>(pnlCampos(), "pnlFiltro");
    auto *lf = new QHBoxLayout(pnlFiltro);
    lf->setContentsMargins(0, 0, 0, 0);
    auto *rdoc = new QLabel(QStringLiteral("Documento:"), pnlFiltro);
    edtDocumento = NovoControle<TEditNota>(pnlFiltro, "edtDocumento");
    rdoc->setBuddy(edtDocumento);
    pnlDocumento = NovoPainel(pnlFiltro, "pnlDocumento");
    pnlDocumento->setMinimumWidth(90);
    lf->addWidget(rdoc);
    lf->addWidget(edtDocumento);
    lf->addWidget(pnlDocumento, 1);
    g->addWidget(pnlFiltro, 3, 0, 1, 3);
    connect(boxPeriodo, &QComboBox::currentIndexChanged, this, [this] { boxPeriodoClick(); });
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtDocumento, [this] { edtDocumentoExit(); });
    AoSairProtegido(edtH1, [this] { edtH1Exit(); });
    AoSairProtegido(edtH2, [this] { edtH2Exit(); });
    // The boxes were set before their signals were connected, so both handlers are called once by
    // hand to hide the panels that do not apply.
    boxPeriodoClick();
    boxFiltroClick();
}

void TFormFinancFiltroExtrato::boxPeriodoClick()
{
    // Choices 0 to 3 need dates. "Nenhuma" and an empty selection hide the panel, and the dialog
    // shrinks to fit.
    const bool periodo = boxPeriodo->currentIndex() >= 0 && boxPeriodo->currentIndex() < 4;
    pnlPeriodo->setVisible(periodo);
    pnlPeriodo->setEnabled(periodo);
    adjustSize();
}

void TFormFinancFiltroExtrato::boxFiltroClick()
{
    const bool doc = boxFiltro->currentIndex() == 1;
    pnlFiltro->setVisible(doc);
    // Forgets the number found earlier, so switching the filter off and on does not bring back an
    // old document.
    if (doc) pnlDocumento->clear();
    adjustSize();
}

// Normalises the typed number and looks it up in the table of the current side. pnlDocumento shows
// the number found, and it is this label, not the edit, that ProcessarRelat stores in the filter.
void TFormFinancFiltroExtrato::edtDocumentoExit()
{
    if (boxFiltro->currentIndex() != 1) return;
    // a number refused on leaving the edit was told there
    QString ajustado;
    if (!TEditNota::AjustaNumero(edtDocumento->displayText(), &ajustado)) Abort();
    if (ajustado != edtDocumento->displayText().trimmed()) edtDocumento->setText(ajustado);
    const QString tabela = extrato::FiltroExtrato().ModoExtrato == 1 ? QStringLiteral("receber") : QStringLiteral("pagar");
    TQuery q;
    // MAX returns one row even when nothing matches, with a null value in it. The label then stays
    // empty, and the first field can be read without testing for rows.
    SQL_Consulta(QStringLiteral("SELECT MAX(docto) FROM ") + tabela + QStringLiteral(" WHERE docto = :d"),
                 {{QStringLiteral("d"), ajustado}}, &q);
    pnlDocumento->setText(q.Fields(0).AsString().trimmed());
}

namespace {
bool horaVazia(const QLineEdit *e)
{
    // Looks for a digit because the mask leaves its colon in the text of an empty field.
    for (QChar c : e->text())
        if (c.isDigit()) return false;
    return true;
}
QTime hora(const QLineEdit *e, const QTime &padrao)
{
    // A blank time and an impossible one such as 25:00 both fall back to the given default.
    if (horaVazia(e)) return padrao;
    const QTime t = QTime::fromString(e->text(), QStringLiteral("hh:mm"));
    return t.isValid() ? t : padrao;
}
}  // namespace

void TFormFinancFiltroExtrato::edtH1Exit()
{
    // Together with 23:59 for the final time, blank times cover the chosen days from start to end.
    if (horaVazia(edtH1)) edtH1->setText(QStringLiteral("00:00"));
}

void TFormFinancFiltroExtrato::edtH2Exit()
{
    if (horaVazia(edtH2)) edtH2->setText(QStringLiteral("23:59"));
}

// Checks the choices and copies them to the shared filter, where the statement picks them up. A
// failed check leaves Aplicar false, so the statement is not reloaded with a half-filled filter.
void TFormFinancFiltroExtrato::ProcessarRelat()
{
    extrato::Filtro &f = extrato::FiltroExtrato();
    const int periodo = boxPeriodo->currentIndex();
    if (periodo >= 0 && periodo < 4) {
        VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        // The defaults are given here again, for when the dialog is confirmed before a blank time
        // field was filled on leaving it.
        const QDateTime ini(edtDt1->Data(), hora(edtH1, QTime(0, 0)));
        const QDateTime fim(edtDt2->Data(), hora(edtH2, QTime(23, 59)));
        // Compares date and time together, so on the same day 14:00 to 09:00 is refused, while
        // equal values pass.
        if (ini > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
        f.DataInicial = ini;
        f.DataFinal = fim;
        f.TipoPeriodo = periodo;
    } else {
        // Marks that no period applies; the dates of an earlier filter stay in the record.
        f.TipoPeriodo = -1;
    }
    f.TipoFiltro = boxFiltro->currentIndex() == 1 ? 1 : 0;
    if (f.TipoFiltro == 1) {
        if (!edtDocumento->Ajusta()) Abort();
        // Looks the number up again, so the label matches the present text even if the field was
        // not left before confirming.
        edtDocumentoExit();
    }
    f.Documento = f.TipoFiltro == 1 ? pnlDocumento->text() : QString();
    // Set last, after the checks that can stop the method. btnFiltraExtratoClick reloads the
    // statement when it finds this true.
    f.Aplicar = true;
    accept();
}

void AbrirExtratoFinanc(int tag, int pessoa)
{
    std::unique_ptr<TFormFinancExtrato> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormFinancExtrato>(TFormPadrao::JanelaPrincipal());
        // The tag and the person must be set before the form runs, since FormShow reads both. With
        // a person above 0 the statement loads at once and closes without being emptied first;
        // otherwise the user types the code.
        f->SetTag(tag);
        f->PessoaInicial = pessoa;
        Dialogos::Executa(*f);
    });
}
