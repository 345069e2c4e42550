/*
 * Edits one manifest and writes it to fc_mdfe and its child records, and provides the dialog that
 * collects typed NF-e keys. Tag() picks the manifest: FormShow resets the screen and, when Tag()
 * is above 0, carrega refills it from the database. The grids are the working data until
 * processaF7 checks them and writes them out. Count, value and weight are kept in qtNf_, valor_
 * and peso_, and the qt methods copy them to the screen. Rows marked Manual carry a typed key
 * without amounts, so they unlock the totals for typing.
 */
#include "fiscal/mdfe/UnitFisco_MdfeReg.h"

#include "fiscal/nfe/DadosMdfe.h"

#include "fiscal/mdfe/UnitFuncoesMDFE.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Fills both the unloading state and the crossed states. carrega finds the stored state by its
// text, so a spelling changed here would leave old manifests with no state selected.
const QStringList UFs = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                         QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                         QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                         QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                         QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
                         QStringLiteral("SP"), QStringLiteral("TO")};

// Holds the optional replacement for the key dialog. A function-local static is built on first
// use, so it can be set before any form exists.
TFormFisco_MdfeReg::DialogoChaves &dialogoChaves()
{
    static TFormFisco_MdfeReg::DialogoChaves f;
    return f;
}

QPushButton *botao(QWidget *p, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, p);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

tGrade *lista(QWidget *p, const char *nome, const QStringList &titulos)
{
    auto *g = new tGrade(p);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetColunas(titulos);
    return g;
}

// Lays out a list group: the input and its buttons in a row over the list.
void linhaSobreLista(QGroupBox *grupo, QWidget *entrada, std::initializer_list<QWidget *> botoes, QWidget *lista)
{
    auto *v = new QVBoxLayout(grupo);
    auto *h = new QHBoxLayout;
    h->addWidget(entrada);
    for (QWidget *b : botoes) h->addWidget(b);
    v->addLayout(h);
    v->addWidget(lista);
}

// Turns a stored code, counted from 1, into its name: 3 gives Fechada/Baú for type C and Cavalo
// Mecânico for the other type. Text that is not a number becomes 0, then index -1, and like a code
// past the end it yields an empty name.
QString nomeDoCodigo(const QString &codigo, const char *tipo)
{
    static const QStringList carrocerias = {QStringLiteral("Não Aplicável"), QStringLiteral("Aberta"), QStringLiteral("Fechada/Baú"),
                                            QStringLiteral("Granelera"), QStringLiteral("Porta Conteiner"), QStringLiteral("Sider")};
    static const QStringList rodados = {QStringLiteral("Truck"), QStringLiteral("Toco"), QStringLiteral("Cavalo Mecânico"),
                                        QStringLiteral("VAN"), QStringLiteral("Utilitários"), QStringLiteral("Outros")};
    const int i = codigo.trimmed().toInt() - 1;
    const QStringList &l = QLatin1String(tipo) == QLatin1String("C") ? carrocerias : rodados;
    return i >= 0 && i < l.size() ? l[i] : QString();
}

// Text form of the amounts in the grid cells, with two decimals. btnF3Click reads these texts back
// as numbers with StrToCurr2.
QString dinheiro(Currency v) { return CurrToStr2(v, 2); }

} // namespace

// The function receives the state, the city name and the city code and returns the keys. While
// none is installed, btnCidadeDescarregamentoClick opens TFormMdfeChaveManual.
void TFormFisco_MdfeReg::SetDialogoChaves(DialogoChaves f) { dialogoChaves() = std::move(f); }

TFormFisco_MdfeReg::TFormFisco_MdfeReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFisco_MdfeReg"));
    setWindowTitle(QStringLiteral("MDF-e"));
    // its checks stop the save from inside the transaction: the connection stays
    DesativaEncerramentoDatabaseEmErro();
    QWidget *p = pnlCampos();
    auto *raiz = new QVBoxLayout(p);
    auto *cab = new QGridLayout;
    edtSerie = NovoEditDigitos(p, "edtSerie", 3);
    edtNumero = NovoEditDigitos(p, "edtNumero", 9);
    // Read only because the number is drawn from a counter when a new manifest is saved.
    edtNumero->setReadOnly(true);
    edtDtEmissao = NovoControle<TEditDate>(p, "edtDtEmissao");
    edtUFDescarregamento = NovoControle<QComboBox>(p, "edtUFDescarregamento");
    edtUFDescarregamento->addItems(UFs);
    boxFiltro = NovoControle<QComboBox>(p, "boxFiltro");
    boxFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Núm. NF-e"), QStringLiteral("Cód. Romaneio")});
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código"));
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 6);
    btnPesquisar = botao(p, "btnPesquisar", QStringLiteral("Adicionar"));
    // Next free column of the single header row. Each call of par takes two, so the five pairs
    // fill columns 0 to 9. The code label, its input and the button follow one by one, because
    // boxFiltroClick must reach that label to hide it.
    int c = 0;
    const auto par = [&](const QString &rotulo, QWidget *w) {
        cab->addWidget(new QLabel(rotulo, p), 0, c++);
        cab->addWidget(w, 0, c++);
    };
    par(QStringLiteral("Série:"), edtSerie);
    par(QStringLiteral("Número:"), edtNumero);
    par(QStringLiteral("Emissão:"), edtDtEmissao);
    par(QStringLiteral("UF Descarregamento:"), edtUFDescarregamento);
    par(QStringLiteral("Pesquisar por:"), boxFiltro);
    cab->addWidget(lblCodigo, 0, c++);
    cab->addWidget(edtCodigo, 0, c++);
    cab->addWidget(btnPesquisar, 0, c++);
    raiz->addLayout(cab);

    // two rows of groups, so the screen fits the work area of a small display
    auto *meio = new QGridLayout;
    // vehicle
    auto *gVeiculo = new QGroupBox(QStringLiteral(" Veículo "), p);
    auto *fv = new QFormLayout(gVeiculo);
    edtCodVeiculo = NovoEditDigitos(gVeiculo, "edtCodVeiculo", 6);
    lblVeiculo = NovoControle<QLabel>(gVeiculo, "lblVeiculo");
    lblVeiculo->setWordWrap(true);
    chkNaoProprietario = NovaCaixa(gVeiculo, "chkNaoProprietario", QStringLiteral("O proprietário não é o emitente"));
    // Shows what the vehicle's record says and is not for the user to change; edtCodVeiculoExit
    // sets it.
    chkNaoProprietario->setEnabled(false);
    lblProprietario = NovoControle<QLabel>(gVeiculo, "lblProprietario");
    fv->addRow(QStringLiteral("Código:"), edtCodVeiculo);
    fv->addRow(lblVeiculo);
    fv->addRow(chkNaoProprietario);
    fv->addRow(lblProprietario);
    meio->addWidget(gVeiculo, 0, 0);
    // drivers
    auto *gCond = new QGroupBox(QStringLiteral("  Condutores ( 10 máx.)"), p);
    edtCodCondutor = NovoEditDigitos(gCond, "edtCodCondutor", 6);
    auto *Button1 = botao(gCond, "Button1", QStringLiteral("Adicionar"));
    auto *SpeedButton2 = botao(gCond, "SpeedButton2", QStringLiteral("Excluir"));
    gridCondutores = lista(gCond, "gridCondutores", {QStringLiteral("Código"), QStringLiteral("Nome")});
    linhaSobreLista(gCond, edtCodCondutor, {Button1, SpeedButton2}, gridCondutores);
    meio->addWidget(gCond, 0, 1);
    // loading cities
    auto *gCarr = new QGroupBox(QStringLiteral(" Locais de Carregamento "), p);
    edtCodCidadeCarregamento = NovoEditDigitos(gCarr, "edtCodCidadeCarregamento", 7);
    auto *Button2 = botao(gCarr, "Button2", QStringLiteral("Adicionar"));
    auto *SpeedButton4 = botao(gCarr, "SpeedButton4", QStringLiteral("Excluir"));
    gridCarregamento = lista(gCarr, "gridCarregamento", {QStringLiteral("Código"), QStringLiteral("Cidade"), QStringLiteral("UF")});
    linhaSobreLista(gCarr, edtCodCidadeCarregamento, {Button2, SpeedButton4}, gridCarregamento);
    meio->addWidget(gCarr, 0, 2);
    // unloading cities of typed keys
    auto *gDesc = new QGroupBox(QStringLiteral(" Chaves Manuais por Cidade de Descarregamento "), p);
    edtCodCidadeDescarregamento = NovoEditDigitos(gDesc, "edtCodCidadeDescarregamento", 7);
    auto *btnCidadeDescarregamento = botao(gDesc, "btnCidadeDescarregamento", QStringLiteral("Chaves"));
    gridDescarregamento = lista(gDesc, "gridDescarregamento", {QStringLiteral("Código"), QStringLiteral("Cidade"), QStringLiteral("UF")});
    linhaSobreLista(gDesc, edtCodCidadeDescarregamento, {btnCidadeDescarregamento}, gridDescarregamento);
    meio->addWidget(gDesc, 1, 0, 1, 2);
    // states crossed
    auto *gPerc = new QGroupBox(QStringLiteral(" UF Percurso "), p);
    edtUFPercurso = NovoControle<QComboBox>(gPerc, "edtUFPercurso");
    edtUFPercurso->addItems(UFs);
    // Filling a combo box selects its first item. Clearing that makes the user choose a state, and
    // Button3Click refuses index -1.
    edtUFPercurso->setCurrentIndex(-1);
    auto *Button3 = botao(gPerc, "Button3", QStringLiteral("Adicionar"));
    auto *SpeedButton6 = botao(gPerc, "SpeedButton6", QStringLiteral("Excluir"));
    auto *lblHelpUfPercurso = botao(gPerc, "lblHelpUfPercurso", QStringLiteral("(?)"));
    gridPercurso = lista(gPerc, "gridPercurso", {QStringLiteral("UF")});
    linhaSobreLista(gPerc, edtUFPercurso, {Button3, SpeedButton6, lblHelpUfPercurso}, gridPercurso);
    meio->addWidget(gPerc, 1, 2);
    raiz->addLayout(meio);

    auto *baixo = new QGridLayout;
    edtObsContribuinte = NovoControle<QPlainTextEdit>(p, "edtObsContribuinte");
    edtObsFisco = NovoControle<QPlainTextEdit>(p, "edtObsFisco");
    baixo->addWidget(new QLabel(QStringLiteral("Informações Complementares do Interesse do Contribuinte (Máx. 1000 Caracteres):"), p), 0, 0);
    baixo->addWidget(edtObsContribuinte, 1, 0);
    baixo->addWidget(new QLabel(QStringLiteral("Informações Adicionais do Interesse do Fisco:"), p), 0, 1);
    baixo->addWidget(edtObsFisco, 1, 1);
    auto *totais = new QFormLayout;
    edtQtNFe = NovoControle<TEditNum>(p, "edtQtNFe");
    edtQtNFe->SetDecimais(0);
    edtQtNFe->setReadOnly(true);
    edtValorTotal = NovoControle<TEditNum>(p, "edtValorTotal");
    edtValorTotal->SetDecimais(4);
    edtPesoTotal = NovoControle<TEditNum>(p, "edtPesoTotal");
    edtPesoTotal->SetDecimais(4);
    LinhasDeFormulario(totais, {{QStringLiteral("Qt. NF-e"), edtQtNFe},
                                {QStringLiteral("Valor Total"), edtValorTotal},
                                {QStringLiteral("Peso Bruto Carga (KG)"), edtPesoTotal}});
    baixo->addLayout(totais, 1, 2);
    raiz->addLayout(baixo);

    // Every Adicionar on this grid passes eight cells in this order. The last two, the note's code
    // and the city's code, are hidden but needed: processaF7 saves notes by the first and typed
    // keys by the second.
    grid()->SetColunas({QStringLiteral("NF-e Número"), QStringLiteral("Chave"), QStringLiteral("Valor"), QStringLiteral("Peso Bruto (KG)"),
                        QStringLiteral("UF"), QStringLiteral("Cidade Descarregamento"), QStringLiteral("Cód. NFe"), QString()});
    grid()->SetLarguras({100, 330, 100, 120, 40, 250, 0, 0});
    grid()->setColumnHidden(ColCodNF, true);
    grid()->setColumnHidden(ColCodCidade, true);

    // The handlers refuse bad input through Aviso, so they run inside ExecutaProtegido. The filter
    // change and the two totals are connected without it, since they just move values between
    // widgets and fields.
    const auto liga = [this](QPushButton *b, void (TFormFisco_MdfeReg::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
    };
    liga(btnPesquisar, &TFormFisco_MdfeReg::btnPesquisarClick);
    liga(Button1, &TFormFisco_MdfeReg::Button1Click);
    liga(SpeedButton2, &TFormFisco_MdfeReg::SpeedButton2Click);
    liga(Button2, &TFormFisco_MdfeReg::Button2Click);
    liga(SpeedButton4, &TFormFisco_MdfeReg::SpeedButton4Click);
    liga(Button3, &TFormFisco_MdfeReg::Button3Click);
    liga(SpeedButton6, &TFormFisco_MdfeReg::SpeedButton6Click);
    liga(lblHelpUfPercurso, &TFormFisco_MdfeReg::lblHelpUfPercursoClick);
    liga(btnCidadeDescarregamento, &TFormFisco_MdfeReg::btnCidadeDescarregamentoClick);
    connect(boxFiltro, &QComboBox::activated, this, [this] { boxFiltroClick(); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodigoExit(); }); });
    connect(edtCodVeiculo, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodVeiculoExit(); }); });
    connect(edtValorTotal, &QLineEdit::editingFinished, this, [this] { edtValorTotalExit(); });
    connect(edtPesoTotal, &QLineEdit::editingFinished, this, [this] { edtPesoTotalExit(); });
}

// The form can be shown again for another manifest, so the previous one is wiped first: totals,
// fields, labels and the four side grids. Loading must come last, or this cleaning would erase
// what carrega filled in.
void TFormFisco_MdfeReg::FormShow()
{
    TFormRegLancto::FormShow();
    qtZerarValores();
    cidadesDescarregamento_ = 0;
    LimparCampos();
    lblVeiculo->clear();
    lblProprietario->clear();
    chkNaoProprietario->setChecked(false);
    naoProprietario_ = false;
    edtObsContribuinte->clear();
    edtObsFisco->clear();
    boxFiltro->setCurrentIndex(0);
    boxFiltroClick();
    for (tGrade *g : {gridCondutores, gridCarregamento, gridDescarregamento, gridPercurso})
        g->Limpar();
    chaveManual_ = false;
    // The totals follow the notes, so they are closed to typing until a typed key, which brings no
    // amounts, opens them.
    edtValorTotal->setEnabled(false);
    edtPesoTotal->setEnabled(false);
    edtDtEmissao->SetData(QDate::currentDate());
    if (Tag() > 0)
        carrega(Tag());
}

void TFormFisco_MdfeReg::novo()
{
    TFormRegLancto::novo();
    // These sums belong to this class, so the base class cannot reset them. Left alone, the notes
    // of the new manifest would be added to the previous totals.
    qtZerarValores();
}

// Refills the widgets from the saved manifest in the same shape the user's own entries take, so
// processaF7 can treat both alike.
void TFormFisco_MdfeReg::carrega(int codigo)
{
    TQuery q;
    mdfe_Abre(codigo, q);
    if (q.IsEmpty())
        Aviso(QStringLiteral("Registro não encontrado."));
    edtSerie->setText(q.FieldByName(QStringLiteral("serie")).AsString().trimmed());
    edtDtEmissao->SetData(q.FieldByName(QStringLiteral("dtemissao")).AsDateTime().date());
    // findText gives -1 for a state that is not in the list, which leaves the box with no
    // selection.
    edtUFDescarregamento->setCurrentIndex(edtUFDescarregamento->findText(q.FieldByName(QStringLiteral("ufdescarregamento")).AsString().trimmed()));
    edtCodVeiculo->setText(q.FieldByName(QStringLiteral("codveiculo")).AsString().trimmed());
    // Setting the text from code does not emit editingFinished, so the vehicle lookup is called
    // directly.
    edtCodVeiculoExit();
    edtObsFisco->setPlainText(q.FieldByName(QStringLiteral("obsf")).AsString().trimmed());
    edtObsContribuinte->setPlainText(q.FieldByName(QStringLiteral("obsc")).AsString().trimmed());
    edtNumero->setText(q.FieldByName(QStringLiteral("numero")).AsString().trimmed());
    const int qtnf = q.FieldByName(QStringLiteral("qtnf")).AsInteger();
    valor_ = q.FieldByName(QStringLiteral("valortotal")).AsCurrency();
    peso_ = q.FieldByName(QStringLiteral("pesobruto")).AsCurrency();
    qtNf_ = qtnf;
    // A stored count of 1 or more means the header's totals are used as saved, including what was
    // typed for manual keys. With a count of 0 they are rebuilt from the rows: two notes of 100,00
    // and 50,00 give a count of 2 and a value of 150,00.
    const bool somaLinhas = qtnf < 1;

    TQuery n;
    mdfe_Notas(codigo, n);
    for (n.First(); !n.Eof(); n.Next()) {
        const Currency pesoNota = n.FieldByName(QStringLiteral("pesob")).AsCurrency();
        grid()->Adicionar({n.FieldByName(QStringLiteral("numero")).AsString().trimmed(), n.FieldByName(QStringLiteral("nfe_key")).AsString().trimmed(),
                           dinheiro(n.FieldByName(QStringLiteral("totnf")).AsCurrency()), dinheiro(pesoNota),
                           n.FieldByName(QStringLiteral("uf")).AsString().trimmed(), n.FieldByName(QStringLiteral("cidade")).AsString().trimmed(),
                           n.FieldByName(QStringLiteral("codigo")).AsString().trimmed(), QString()});
        if (somaLinhas) {
            ++qtNf_;
            valor_ += n.FieldByName(QStringLiteral("totnf")).AsCurrency();
            peso_ += pesoNota;
        }
    }
    TQuery k;
    mdfe_ChavesManuais(codigo, k);
    for (k.First(); !k.Eof(); k.Next()) {
        // A saved typed key opens the totals again, as GridChaveManual does. Its row has amounts
        // of 0,00 and no note code, but it does carry the city code that a later save needs.
        chaveManual_ = true;
        edtValorTotal->setEnabled(true);
        edtPesoTotal->setEnabled(true);
        const QString cod = k.Fields(0).AsString().trimmed(), nome = k.Fields(2).AsString().trimmed(), uf = k.Fields(3).AsString().trimmed();
        gridDescarregamento->Adicionar({cod, nome, uf});
        grid()->Adicionar({QStringLiteral("Manual"), k.Fields(1).AsString().trimmed(), QStringLiteral("0,00"), QStringLiteral("0,00"), uf,
                           nome, QString(), cod});
        if (somaLinhas)
            ++qtNf_;
    }
    TQuery d;
    mdfe_Condutores(codigo, d);
    for (d.First(); !d.Eof(); d.Next())
        gridCondutores->Adicionar({d.Fields(0).AsString().trimmed(), d.Fields(1).AsString().trimmed()});
    TQuery l;
    mdfe_Carregamentos(codigo, l);
    for (l.First(); !l.Eof(); l.Next())
        gridCarregamento->Adicionar({l.Fields(0).AsString().trimmed(), l.Fields(1).AsString().trimmed(), l.Fields(2).AsString().trimmed()});
    TQuery u;
    mdfe_Percursos(codigo, u);
    for (u.First(); !u.Eof(); u.Next())
        gridPercurso->Adicionar({u.Fields(0).AsString().trimmed()});
    // Adding zero leaves the sums as they are and copies them to the screen, since the code above
    // changed the fields directly.
    qtNfeValor(0);
    qtValorTotal(Currency(0));
    qtPesoBruto(Currency(0));
}

// Switching the kind of search drops the typed code and the remembered one, so a note number
// cannot be taken for a load list code.
void TFormFisco_MdfeReg::boxFiltroClick()
{
    edtCodigo->clear();
    pesquisa_.clear();
    lblCodigo->setText(QStringLiteral("Código"));
    const bool busca = boxFiltro->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, lblCodigo, btnPesquisar})
        w->setVisible(busca);
}

// Remembers the typed code in pesquisa_ or, when nothing was typed, opens the list of the chosen
// kind, which fills edtCodigo. btnPesquisarClick then uses the remembered value.
void TFormFisco_MdfeReg::edtCodigoExit()
{
    const int tipo = boxFiltro->currentIndex();
    if (tipo == 0)
        return;
    pesquisa_ = edtCodigo->text().trimmed();
    if (!pesquisa_.isEmpty())
        return;
    // nothing typed: the list of the kind; the note brings its number, the
    // load list its code
    bool achou = false;
    if (tipo == 1) {
        // Limits the list to authorised notes of this branch that have a key. The object must stay
        // alive while SQL_Browser runs, which is why both share this block.
        RestricaoConsulta r(QStringLiteral(" WHERE fc_nf.nfe_sit = 'A' AND fc_nf.nfe_key IS NOT NULL AND fc_nf.codfil = :f "),
                            {{QStringLiteral("f"), SessaoAtual().codFilial}});
        if (TTabela *m = Dados().Modelo(QStringLiteral("tNf")))
            achou = SQL_Browser(*m, QString(), QStringLiteral("NUMERO"), {edtCodigo});
    } else if (TTabela *m = Dados().Modelo(QStringLiteral("tAt_Romaneio"))) {
        achou = SQL_Browser(*m, QString(), QStringLiteral("CODIGO"), {edtCodigo});
    }
    // Leaving the list without a choice gives 0 for a load list, a code GridRomaneioPorCodigo
    // refuses with a message, and an empty text for a note, which GridNFePorNumero ignores.
    if (!achou)
        edtCodigo->setText(tipo == 2 ? QStringLiteral("0") : QString());
    pesquisa_ = edtCodigo->text().trimmed();
}

void TFormFisco_MdfeReg::btnPesquisarClick()
{
    // Covers a click that arrives without edtCodigoExit having stored a code.
    if (pesquisa_.isEmpty())
        pesquisa_ = edtCodigo->text().trimmed();
    if (boxFiltro->currentIndex() == 1)
        GridNFePorNumero(pesquisa_);
    else if (boxFiltro->currentIndex() == 2)
        GridRomaneioPorCodigo(pesquisa_.isEmpty() ? QStringLiteral("0") : pesquisa_);
    // Clears both copies of the code, so a second click does not add the same note again by
    // itself, and returns to the input for the next one.
    edtCodigo->clear();
    pesquisa_.clear();
    edtCodigo->setFocus();
}

// Adds the query's current row to the grid and to the totals. The weight is the sum from the items
// or, when that is zero, the one in the note's header. It is rounded to casasPeso places: 12,3456
// becomes 12,35 with two.
void TFormFisco_MdfeReg::adicionaNota(const TDataSet &q, int casasPeso)
{
    const Currency itens = q.FieldByName(QStringLiteral("pesoitens")).AsCurrency();
    const Currency peso = (itens.isZero() ? q.FieldByName(QStringLiteral("pesob")).AsCurrency() : itens).rounded(casasPeso);
    const Currency total = q.FieldByName(QStringLiteral("totnf")).AsCurrency();
    grid()->Adicionar({q.FieldByName(QStringLiteral("numero")).AsString().trimmed(), q.FieldByName(QStringLiteral("nfe_key")).AsString().trimmed(),
                       dinheiro(total), dinheiro(peso), q.FieldByName(QStringLiteral("uf")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("cidade")).AsString().trimmed(), q.FieldByName(QStringLiteral("codigo")).AsString().trimmed(),
                       QString()});
    qtNfeValor(1);
    qtValorTotal(total);
    qtPesoBruto(peso);
}

void TFormFisco_MdfeReg::GridNFePorNumero(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return;
    // This query belongs to Dados() and is shared, so the row has to be read before anything else
    // opens it.
    TQuery &q = Dados().tQry2;
    if (mdfe_NotaAutorizada(numero, q) == 0)
        Aviso(QStringLiteral("Não encontrado ou nota não autorizada!"));
    adicionaNota(q, 4);
}

// Brings in the notes of a load list in three passes: rejected notes stop everything, then at
// least one usable note is required, and the last pass adds them. No row enters the grid before
// the checks have passed.
void TFormFisco_MdfeReg::GridRomaneioPorCodigo(const QString &codigo)
{
    // An empty code reaches here as 0, put there by btnPesquisarClick or edtCodigoExit.
    if (codigo.trimmed() == QLatin1String("0"))
        Aviso(QStringLiteral("O código do romaneiro é obrigatório"));
    // Finds the notes that reference the documents of the load list. An item of type P, an order,
    // matches references of type V, the sale with the same code; types M, D and C match their own
    // letter. Each EXISTS also requires the document to belong to the session's branch, so
    // documents of other branches bring nothing.
    const QString documentos = QStringLiteral(
        "SELECT r.codnf FROM fc_nfref r JOIN at_rneioi i ON i.pedido = r.codvnd WHERE i.codigo = :c AND ("
        "(i.tipo = 'P' AND r.tipo = 'V' AND EXISTS (SELECT 1 FROM at_pedido p JOIN venda v ON v.codigo = p.codigo "
        "WHERE p.codigo = i.pedido AND v.codfil = :f)) OR "
        "(i.tipo = 'M' AND r.tipo = 'M' AND EXISTS (SELECT 1 FROM movintc m WHERE m.codigo = i.pedido AND m.codfil = :f)) OR "
        "(i.tipo = 'D' AND r.tipo = 'D' AND EXISTS (SELECT 1 FROM devoluc d WHERE d.codigo = i.pedido AND d.codfil = :f)) OR "
        "(i.tipo = 'C' AND r.tipo = 'C' AND EXISTS (SELECT 1 FROM at_consig s WHERE s.codigo = i.pedido AND s.codfil = :f)))");
    const ParametrosSql p{{QStringLiteral("c"), StrToInt2(codigo)}, {QStringLiteral("f"), SessaoAtual().codFilial}};
    TQuery &q = Dados().tQry2;
    mdfe_NotasDosDocumentos(documentos, p, q);
    // Each rejected note is shown on its own before the refusal, so the user gets the full list to
    // correct and not just the first.
    bool rejeitada = false;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("nfe_sit")).AsString().trimmed() == QLatin1String("R")) {
            rejeitada = true;
            Alo(QStringLiteral(" Nota Rejeitada numero: %1\n chave%2\n valor total: %3")
                    .arg(q.FieldByName(QStringLiteral("numero")).AsString().trimmed(), q.FieldByName(QStringLiteral("nfe_key")).AsString().trimmed(),
                         dinheiro(q.FieldByName(QStringLiteral("totnf")).AsCurrency())));
        }
    if (rejeitada)
        Aviso(QStringLiteral("Existem notas rejeitadas no romaneio. Acerte antes de gerar o MDF-e"));
    bool alguma = false;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("nfe_sit")).AsString().trimmed() != QLatin1String("A") ||
            q.FieldByName(QStringLiteral("nfe_key")).IsNull())
            continue;
        alguma = true;
    }
    if (!alguma)
        Aviso(QStringLiteral("Não encontrado!"));
    // Takes the same notes the check above accepted: situation A with a key. Notes in another
    // situation are left out without a message.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("nfe_sit")).AsString().trimmed() == QLatin1String("A") &&
            !q.FieldByName(QStringLiteral("nfe_key")).IsNull())
            adicionaNota(q, 2);
}

// Adds a typed key as a row marked Manual. The key tells neither value nor weight, so both are
// 0,00 and the totals are opened for the user to add them. The caller fills in the state and city
// afterwards.
void TFormFisco_MdfeReg::GridChaveManual(const QString &chave)
{
    grid()->Adicionar({QStringLiteral("Manual"), chave, QStringLiteral("0,00"), QStringLiteral("0,00"), QString(), QString(), QString(),
                       QString()});
    qtNfeValor(1);
    edtValorTotal->setEnabled(true);
    edtPesoTotal->setEnabled(true);
}

// The fields are zeroed first; the calls with zero then bring the screen into line.
void TFormFisco_MdfeReg::qtZerarValores()
{
    qtNf_ = 0;
    valor_ = peso_ = Currency(0);
    qtNfeValor(0);
    qtValorTotal(Currency(0));
    qtPesoBruto(Currency(0));
}

// Changes the count by delta and shows it. Zero just redraws, and -1 takes a removed row out.
// qtValorTotal and qtPesoBruto work the same way on the value and the weight.
void TFormFisco_MdfeReg::qtNfeValor(int delta)
{
    qtNf_ += delta;
    edtQtNFe->SetValor(Currency(qtNf_));
}

void TFormFisco_MdfeReg::qtValorTotal(Currency delta)
{
    valor_ += delta;
    edtValorTotal->SetValor(valor_);
}

void TFormFisco_MdfeReg::qtPesoBruto(Currency delta)
{
    peso_ += delta;
    edtPesoTotal->SetValor(peso_);
}

// A typed total becomes the new base for later additions: with 100,00 typed over as 150,00, a note
// of 20,00 then gives 170,00. Without this the typed part would be lost at the next note.
void TFormFisco_MdfeReg::edtValorTotalExit() { valor_ = edtValorTotal->Valor(); }
void TFormFisco_MdfeReg::edtPesoTotalExit() { peso_ = edtPesoTotal->Valor(); }

// Reads the vehicle and shows its data. The old data is cleared first, so an empty, zero or
// unknown code leaves nothing of the previous vehicle, including the owner flag that is saved with
// the manifest.
void TFormFisco_MdfeReg::edtCodVeiculoExit()
{
    lblProprietario->clear();
    lblVeiculo->clear();
    chkNaoProprietario->setChecked(false);
    naoProprietario_ = false;
    const int codigo = StrToInt2(edtCodVeiculo->text());
    if (codigo <= 0)
        return;
    TQuery q;
    if (mdfe_Veiculo(codigo, q) == 0) {
        // A warning followed by a return, not Aviso: carrega calls this method too, and a vehicle
        // no longer on file must not stop the rest of the manifest from loading.
        MsgAlerta(QStringLiteral("Veículo cód. %1 não encontrado.").arg(codigo));
        edtCodVeiculo->clear();
        return;
    }
    const auto t = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    lblVeiculo->setText(QStringLiteral("%1 - %2 - Placa: %3 - RNTRC: %4\nCarroceria: %5 - Rodado: %6 - Capacidade: %7 - Tara: %8")
                            .arg(t("MODELO"), t("UFVEICULO"), t("PLACAVEICULO"), t("RNTRCVEICULO"), nomeDoCodigo(t("CARROCERIAVEICULO"), "C"),
                                 nomeDoCodigo(t("RODADOVEICULO"), "R"), CurrToStr2(q.FieldByName(QStringLiteral("CAPACIDADEVEICULO")).AsCurrency(), 3),
                                 CurrToStr2(q.FieldByName(QStringLiteral("TARAVEICULO")).AsCurrency(), 3)));
    naoProprietario_ = t("FLAGNAOPROPVEICULO") == QLatin1String("1");
    chkNaoProprietario->setChecked(naoProprietario_);
    if (naoProprietario_)
        lblProprietario->setText(QStringLiteral("%1 - %2 - %3").arg(t("NOMENAOPROPVEICULO"), t("CPFCNPJNAOPROPVEICULO"), t("IENAOPROPVEICULO")));
}

// Adds a driver after looking up the name, refusing an unknown code, a repeated one, an eleventh
// driver or an empty input. With nothing typed, the lookup and the repeat test are skipped.
void TFormFisco_MdfeReg::Button1Click()
{
    const QString codigo = edtCodCondutor->text().trimmed();
    QString nome;
    if (!codigo.isEmpty()) {
        TQuery q;
        if (mdfe_NomeDoCondutor(codigo, q) == 0)
            Aviso(QStringLiteral("Cliente cód. %1 não encontrado.").arg(codigo));
        nome = q.Fields(0).AsString().trimmed();
    }
    if (!codigo.isEmpty() && gridCondutores->Locate(0, codigo))
        Aviso(QStringLiteral("Já existe esse condutor lançado"));
    // Row 0 holds the titles, so ten drivers make a RowCount of 11, and 11 - 1 >= 10 refuses the
    // next one.
    if (!gridCondutores->Vazia() && gridCondutores->RowCount() - 1 >= 10)
        Aviso(QStringLiteral("O máximo permitido no MDF-e são de 10 condutores."));
    if (codigo.isEmpty())
        Aviso(QStringLiteral("Informe o codigo do condutor"));
    gridCondutores->Adicionar({codigo, nome});
    edtCodCondutor->clear();
}

void TFormFisco_MdfeReg::SpeedButton2Click()
{
    if (gridCondutores->Vazia())
        return;
    if (pergunta(QStringLiteral("Confirma a exclusão do condutor selecionado?")))
        gridCondutores->ExcluirLinha();
}

// Returns the city's code and fills in its name and state, or returns 0 when the text is no
// positive number or no city matches. A non-empty uf narrows the search, so a city of another
// state counts as not found. The two outputs are left untouched on failure.
int TFormFisco_MdfeReg::cidadeDoCodigo(const QString &texto, const QString &uf, QString &nome, QString &ufCidade) const
{
    const int codigo = StrToInt2(texto);
    if (codigo <= 0)
        return 0;
    QString sql = QStringLiteral("SELECT nome, uf FROM cidades WHERE codigo = :c");
    ParametrosSql p{{QStringLiteral("c"), codigo}};
    if (!uf.isEmpty()) {
        sql += QStringLiteral(" AND uf = :u");
        p << ParametroSql(QStringLiteral("u"), uf);
    }
    TQuery q;
    if (SQL_Consulta(sql, p, &q, 60) == 0)
        return 0;
    nome = q.Fields(0).AsString().trimmed();
    ufCidade = q.Fields(1).AsString().trimmed();
    return codigo;
}

void TFormFisco_MdfeReg::Button2Click()
{
    QString nome, uf;
    // every loading city lies in the state of the first one
    const QString ufPrimeira = gridCarregamento->Vazia() ? QString() : gridCarregamento->Cells(2, 1);
    // With the first city in SP, a code from MG comes back as 0 and is refused below. Once the
    // list is empty again, any state is accepted.
    const int cidade = cidadeDoCodigo(edtCodCidadeCarregamento->text(), ufPrimeira, nome, uf);
    if (cidade > 0 && gridCarregamento->Locate(0, QString::number(cidade)))
        Aviso(QStringLiteral("Já existe essa cidade lançada"));
    if (cidade <= 0)
        Aviso(QStringLiteral("Informe a cidade corretamente."));
    gridCarregamento->Adicionar({QString::number(cidade), nome, uf});
    edtCodCidadeCarregamento->clear();
}

void TFormFisco_MdfeReg::SpeedButton4Click()
{
    if (gridCarregamento->Vazia())
        return;
    if (pergunta(QStringLiteral("Confirma a exclusão da cidade selecionada?")))
        gridCarregamento->ExcluirLinha();
}

void TFormFisco_MdfeReg::Button3Click()
{
    const QString uf = edtUFPercurso->currentIndex() < 0 ? QString() : edtUFPercurso->currentText().trimmed();
    if (uf.isEmpty())
        Aviso(QStringLiteral("Informe o UF corretamente."));
    // A repeated state is ignored without a message. processaF7 saves the rows in grid order, and
    // the help text asks for them from origin to destination.
    if (!gridPercurso->Vazia() && gridPercurso->Locate(0, uf))
        return;
    gridPercurso->Adicionar({uf});
}

void TFormFisco_MdfeReg::SpeedButton6Click()
{
    if (gridPercurso->Vazia())
        return;
    if (pergunta(QStringLiteral("Confirma a exclusão da UF selecionada?")))
        gridPercurso->ExcluirLinha();
}

void TFormFisco_MdfeReg::lblHelpUfPercursoClick()
{
    Alo(QStringLiteral("As UFs deverão ser inseridas caso o estado de origem e destino não fazem fronteira.\rCaso tenha UF de percurso, "
                       "deverão seguir na ordem de origem de carregamento até a de destino!"));
}

// Takes typed keys for one unloading city. The city must lie in the chosen unloading state, and
// each new key becomes a Manual row that carries the city, since the key itself is saved under the
// city's code.
void TFormFisco_MdfeReg::btnCidadeDescarregamentoClick()
{
    if (edtUFDescarregamento->currentIndex() < 0)
        Aviso(QStringLiteral("Selecione UF de descarregamento!"));
    QString nome, uf;
    const int cidade = cidadeDoCodigo(edtCodCidadeDescarregamento->text(), edtUFDescarregamento->currentText(), nome, uf);
    if (cidade <= 0)
        Aviso(QStringLiteral("Informe a cidade corretamente."));
    if (cidadesDescarregamento_ >= 100)
        Aviso(QStringLiteral("Só é permitido 100 cidades!"));
    QStringList chaves;
    if (dialogoChaves()) {
        chaves = dialogoChaves()(uf, nome, cidade);
    } else {
        TFormMdfeChaveManual d(this);
        d.lblUfChave->setText(uf);
        d.lblNomeCidade->setText(nome);
        d.lblCodCidade->setText(QString::number(cidade));
        Dialogos::Executa(d);
        // A dialog closed without confirming leaves the list empty, and the method then ends
        // without touching the grids.
        if (d.Confirmado())
            chaves = d.Chaves();
    }
    if (chaves.isEmpty())
        return;
    for (const QString &k : chaves) {
        // A key already in the grid, from a note or typed before, is skipped so it does not count
        // twice.
        if (!grid()->Vazia() && grid()->Locate(ColChave, k))
            continue;
        GridChaveManual(k);
        // Counts on Adicionar leaving the new row as the current one; the three cells below would
        // otherwise land on a different row.
        const int r = grid()->Row();
        grid()->SetCells(ColUF, r, uf);
        grid()->SetCells(ColCidade, r, nome);
        grid()->SetCells(ColCodCidade, r, QString::number(cidade));
    }
    // The city is listed once, however many keys it receives.
    if (gridDescarregamento->Vazia() || !gridDescarregamento->Locate(0, QString::number(cidade)))
        gridDescarregamento->Adicionar({QString::number(cidade), nome, uf});
    edtCodCidadeDescarregamento->clear();
    edtCodCidadeDescarregamento->setFocus();
    ++cidadesDescarregamento_;
    chaveManual_ = true;
}

// Looks at the rows themselves, starting after the title row, so the answer follows deletions.
bool TFormFisco_MdfeReg::temChaveManual() const
{
    for (int r = 1; r < grid()->RowCount(); ++r)
        if (grid()->Cells(ColNumero, r) == QLatin1String("Manual"))
            return true;
    return false;
}

// Removes the selected document and corrects the totals. While typed keys remain, just the row's
// own amounts are subtracted, which preserves what the user typed in the totals.
void TFormFisco_MdfeReg::btnF3Click()
{
    if (grid()->Vazia()) {
        Alo(QStringLiteral("Sem dados selecionados!"));
        return;
    }
    if (!MsgPerguntaNao(QStringLiteral("Confirma a exclusão do NF-e selecionado?")))
        return;
    // The row's amounts are read back before ExcluirLinha, because afterwards the same index would
    // point to another row.
    const int r = grid()->Row();
    qtNfeValor(-1);
    qtValorTotal(Currency(0) - StrToCurr2(grid()->Cells(ColValor, r)));
    qtPesoBruto(Currency(0) - StrToCurr2(grid()->Cells(ColPeso, r)));
    grid()->ExcluirLinha();
    // With the last typed key gone, the totals are closed and summed again from the rows. Take a
    // note of 100,00 and a total typed as 150,00 for one manual key: removing the key subtracts
    // 0,00, and the new sum brings the total back to 100,00.
    if (!temChaveManual()) {
        edtValorTotal->setEnabled(false);
        edtPesoTotal->setEnabled(false);
        valor_ = peso_ = Currency(0);
        for (int l = 1; l < grid()->RowCount(); ++l) {
            if (grid()->Cells(ColNumero, l).isEmpty())
                continue;
            valor_ += StrToCurr2(grid()->Cells(ColValor, l));
            peso_ += StrToCurr2(grid()->Cells(ColPeso, l));
        }
        qtValorTotal(Currency(0));
        qtPesoBruto(Currency(0));
        chaveManual_ = false;
        gridDescarregamento->Limpar();
    }
}

// Checks the screen, then writes the manifest: the header first, the drivers, cities, documents
// and states after it, all under the same code. The checks come before the first write, except the
// one on an already transmitted manifest, which precedes the deletion.
void TFormFisco_MdfeReg::processaF7()
{
    if (gridCondutores->Vazia())
        Aviso(QStringLiteral("Informe pelo menos um condutor."));
    if (gridCarregamento->Vazia())
        Aviso(QStringLiteral("Informe pelo menos um local de carregamento."));
    if (grid()->Vazia())
        Aviso(QStringLiteral("Informe pelo menos uma NF-e."));
    const bool manual = temChaveManual();
    if (manual && gridDescarregamento->Vazia())
        Aviso(QStringLiteral("Devem ser inseridas cidades de descarregamento para a notas manuais!"));
    // Read from the screen again because saving by key need not move the focus, and then
    // editingFinished has not yet stored a total just typed.
    valor_ = edtValorTotal->Valor();
    peso_ = edtPesoTotal->Valor();
    if (valor_.isZero())
        Aviso(QStringLiteral("Insira o valor total das notas!"));
    if (peso_.isZero()) {
        // Notes can come without any weight, and with no typed key the field would be closed, so
        // it is opened here for the user to fill in.
        edtPesoTotal->setEnabled(true);
        Aviso(QStringLiteral("Insira o peso bruto das notas!"));
    }
    // Manual rows add 0,00 by themselves, so nothing but the user can say whether their amounts
    // are in the totals.
    if (manual && !pergunta(QStringLiteral("Já somou os valores das notas manuais no Valor Total e Peso Bruto?"))) {
        edtValorTotal->setFocus();
        Aviso(QStringLiteral("Acerte o valor dos totais no canto inferior da tela!"));
    }
    VerificaEdits({edtUFDescarregamento, edtSerie}, {QStringLiteral("UF Descarregamento"), QStringLiteral("Série")});
    int codigo = Tag();
    int numeroMdfe = 0;
    if (codigo > 0) {
        // an authorised, cancelled or closed manifest keeps its key and protocol
        TQuery s;
        // The position is read from the database and not from the screen, since the manifest may
        // have been sent after this form was opened. A blank or null position still allows the
        // change.
        mdfe_Posicao(codigo, s);
        if (!s.IsEmpty() && !s.Fields(0).AsString().trimmed().isEmpty())
            Aviso(QStringLiteral("MDF-e já transmitida não pode ser alterada."));
        numeroMdfe = StrToInt2(edtNumero->text());
        // Changing a manifest means deleting its records and inserting them again, so the code and
        // the number are kept and both are reused below.
        mdfe_ExcluiParaRegravar(codigo);
    } else {
        // A new manifest takes two counters: the code is drawn from one for the whole table, the
        // number from one for each branch, so branch 3 uses mdfe_3.
        codigo = SQL_PegaNumero(QStringLiteral("fc_mdfe"));
        numeroMdfe = SQL_PegaNumero(QStringLiteral("mdfe_%1").arg(SessaoAtual().codFilial));
    }
    // Counts the filled rows of the grid, so the stored quantity matches the documents written
    // below. carrega relies on it to decide whether the saved totals can be used.
    int qt = 0;
    for (int r = 1; r < grid()->RowCount(); ++r)
        if (!grid()->Cells(ColNumero, r).isEmpty())
            ++qt;
    const int veiculo = StrToInt2(edtCodVeiculo->text());
    // The manifest is saved with status A, open, and a blank position, which the consult lists as
    // Vazia and which keeps it editable. No vehicle is stored as null instead of 0. The remarks
    // are cut to 1000 and 256 characters.
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe (codigo, modelo, serie, numero, dtemissao, codveiculo, ufdescarregamento, "
                               "codveiculonaoproprietario, dtstatus, status, posicao, usuario, codfil, obsc, obsf, qtnf, valortotal, "
                               "pesobruto) VALUES (:c, '58', :s, :n, :d, :v, :uf, :np, :agora, 'A', ' ', :u, :f, :oc, :of, :qt, :vt, :pb)"),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("s"), edtSerie->text().trimmed()},
                 {QStringLiteral("n"), numeroMdfe},
                 {QStringLiteral("d"), QDateTime(edtDtEmissao->Data(), QTime(0, 0))},
                 {QStringLiteral("v"), veiculo > 0 ? QVariant(veiculo) : QVariant()},
                 {QStringLiteral("uf"), edtUFDescarregamento->currentText().trimmed()},
                 {QStringLiteral("np"), naoProprietario_ ? QStringLiteral("1") : QStringLiteral("0")},
                 {QStringLiteral("agora"), QDateTime::currentDateTime()},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("f"), SessaoAtual().codFilial},
                 {QStringLiteral("oc"), edtObsContribuinte->toPlainText().left(1000).trimmed()},
                 {QStringLiteral("of"), edtObsFisco->toPlainText().left(256).trimmed()},
                 {QStringLiteral("qt"), qt},
                 {QStringLiteral("vt"), QVariant::fromValue(valor_)},
                 {QStringLiteral("pb"), QVariant::fromValue(peso_)}});
    // Row 0 has the titles, and blank rows are passed over; the loops over the other grids follow
    // the same pattern.
    for (int r = 1; r < gridCondutores->RowCount(); ++r)
        if (!gridCondutores->Cells(0, r).isEmpty())
            mdfe_IncluiCondutor(codigo, gridCondutores->Cells(0, r).toInt());
    for (int r = 1; r < gridCarregamento->RowCount(); ++r)
        if (!gridCarregamento->Cells(0, r).isEmpty())
            mdfe_IncluiCarregamento(codigo, gridCarregamento->Cells(0, r).toInt());
    for (int r = 1; r < grid()->RowCount(); ++r) {
        if (grid()->Cells(ColNumero, r).isEmpty())
            continue;
        // A manual row has no note code, and an empty cell would convert to 0, so it is saved by
        // city and key, while the others are saved by note code.
        if (grid()->Cells(ColNumero, r) == QLatin1String("Manual"))
            mdfe_IncluiChaveManual(codigo, grid()->Cells(ColCodCidade, r).toInt(), grid()->Cells(ColChave, r));
        else
            mdfe_IncluiNota(codigo, grid()->Cells(ColCodNF, r).toInt());
    }
    for (int r = 1; r < gridPercurso->RowCount(); ++r)
        if (!gridPercurso->Cells(0, r).trimmed().isEmpty())
            mdfe_IncluiPercurso(codigo, gridPercurso->Cells(0, r).trimmed());
    // The sums and fields are cleared after the last insert, because the statements above take
    // their values from them.
    qtZerarValores();
    LimparCampos();
    lblVeiculo->clear();
    lblProprietario->clear();
    chkNaoProprietario->setChecked(false);
}

// ---------------------------------------------------------------- typed keys

TFormMdfeChaveManual::TFormMdfeChaveManual(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormMdfeChaveManual"));
    setWindowTitle(QStringLiteral("Inclusão de Chave Manual"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *cab = new QHBoxLayout;
    lblUfChave = NovoControle<QLabel>(pnlCampos(), "lblUfChave");
    lblNomeCidade = NovoControle<QLabel>(pnlCampos(), "lblNomeCidade");
    lblCodCidade = NovoControle<QLabel>(pnlCampos(), "lblCodCidade");
    lblCodCidade->hide();
    cab->addWidget(lblUfChave);
    cab->addWidget(lblNomeCidade);
    cab->addWidget(lblCodCidade);
    cab->addStretch();
    lay->addLayout(cab);
    auto *linha = new QHBoxLayout;
    edtChave = NovoEditDigitos(pnlCampos(), "edtChave", 44);
    linha->addWidget(edtChave, 1);
    auto *btnIncluir = botao(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"));
    auto *btnF3 = botao(pnlCampos(), "btnF3", QStringLiteral("F3 - Excluir"));
    linha->addWidget(btnIncluir);
    linha->addWidget(btnF3);
    lay->addLayout(linha);
    gridChaveExterno = lista(pnlCampos(), "gridChaveExterno", {QStringLiteral("Chave NF-e")});
    gridChaveExterno->SetLarguras({335});
    lay->addWidget(gridChaveExterno);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    connect(btnF3, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF3Click(); }); });
}

// Checks the length, the digits and the check digit of a 44-digit key, ignoring spaces. It says
// nothing about whether the note exists.
bool TFormMdfeChaveManual::ValidarChaveNFe(const QString &texto)
{
    QString chave = texto;
    chave.remove(QLatin1Char(' '));
    if (chave.size() != 44)
        return false;
    // Modulo 11 weights, which run 2 to 9 from the right. Read from the left over 43 digits they
    // start at 4: a key beginning with 35 adds 3 x 4 + 5 x 3 = 27, and the last of the 43 digits,
    // at index 42, gets weight 2.
    static const int pesos[] = {4, 3, 2, 9, 8, 7, 6, 5};
    int soma = 0;
    for (int i = 0; i < 44; ++i) {
        if (!chave.at(i).isDigit())
            return false;
        if (i < 43)
            soma += chave.at(i).digitValue() * pesos[i % 8];
    }
    // If the first 43 digits are zeros, the remainder and the check digit would be 0 as well, so a
    // row of zeros would pass without this test.
    if (soma == 0)
        return false;
    const int resto = soma % 11;
    // A remainder of 4 gives the digit 7. Remainders 0 and 1 would give 11 and 10, which do not
    // fit in one digit, so they become 0.
    const int dv = resto <= 1 ? 0 : 11 - resto;
    return dv == chave.at(43).digitValue();
}

void TFormMdfeChaveManual::btnIncluirClick()
{
    const QString chave = edtChave->text().trimmed();
    // Tested apart from the check digit so the user can tell a key of the wrong length from a
    // mistyped one.
    if (chave.size() != 44)
        Aviso(QStringLiteral("A chave deve conter 44 digitos!"));
    if (!ValidarChaveNFe(chave))
        Aviso(QStringLiteral("A chave não é válida!"));
    // Refuses a repeat within this dialog; repeats against the manifest's own grid are dropped
    // later by the caller.
    if (!gridChaveExterno->Vazia() && gridChaveExterno->Locate(0, chave))
        Aviso(QStringLiteral("Já existe uma chave igual inserida!"));
    gridChaveExterno->Adicionar({chave});
    edtChave->clear();
}

void TFormMdfeChaveManual::btnF3Click()
{
    if (gridChaveExterno->Vazia())
        Aviso(QStringLiteral("Sem chave incluída!"));
    if (pergunta(QStringLiteral("Deseja excluir a chave?")))
        gridChaveExterno->ExcluirLinha();
}

// Returns the keys in grid order, without the title row or blank rows. An empty list is possible
// even after confirming, and the caller then does nothing.
QStringList TFormMdfeChaveManual::Chaves() const
{
    QStringList r;
    for (int l = 1; l < gridChaveExterno->RowCount(); ++l)
        if (!gridChaveExterno->Cells(0, l).trimmed().isEmpty())
            r << gridChaveExterno->Cells(0, l).trimmed();
    return r;
}

void TFormMdfeChaveManual::ProcessarRelat()
{
    // Set before the dialog closes, because the caller uses it to tell a confirmed list from a
    // window that was simply closed.
    confirmado_ = true;
    accept();
}
