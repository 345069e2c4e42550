#include "sales/consultas/UnitVndConsulta.h"

#include "sales/documento/Receber.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

using F = FiltroConsultaVendas;

QDate inicioPesquisa, fimPesquisa;

bool pastaNFCe() { return QDir(DiretorioAplicacao() + QStringLiteral("/NFC-e")).exists(); }

// The kinds that show the code and its name; the code alone; the range.
bool comNome(F f)
{
    switch (f) {
    case F::Cliente: case F::Dependente: case F::Operador: case F::Mercadoria: case F::Ecf: case F::Vendedor:
    case F::PlanoVenda: case F::Representante: case F::Servico: case F::Segmento: case F::SegmentoRepresentante:
        return true;
    default:
        return false;
    }
}
bool soCodigo(F f) { return f == F::NumeroVenda || f == F::Caixa || f == F::Dav; }

} // namespace

QDate TFormVndConsulta::InicioPesquisa() { return inicioPesquisa; }
QDate TFormVndConsulta::FimPesquisa() { return fimPesquisa; }

TFormVndConsulta::TFormVndConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndConsulta"));
    setWindowTitle(QStringLiteral("Vendas"));
    SetExibeF6(true);
    SetTabelaCores(QString());
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    const auto combo = [p](const char *nome, const QStringList &itens) {
        auto *b = new QComboBox(p);
        b->setObjectName(QString::fromLatin1(nome));
        b->addItems(itens);
        return b;
    };
    boxPeriodo = combo("boxPeriodo", {QStringLiteral("Emissão"), QStringLiteral("Proc. da NFC-e")});
    edtDt1 = new TEditDate(p);
    edtDt1->setObjectName(QStringLiteral("edtDt1"));
    edtDt2 = new TEditDate(p);
    edtDt2->setObjectName(QStringLiteral("edtDt2"));
    boxPosicao = combo("boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Confirmadas"), QStringLiteral("Canceladas")});
    boxPosicaoNFCe = combo("boxPosicaoNFCe", {QStringLiteral("Geral"), QStringLiteral("Em contingência"), QStringLiteral("Autorizada"),
                                              QStringLiteral("Cancelada"), QStringLiteral("Inutilizada"), QStringLiteral("A Processar")});
    boxFiltro = combo("boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Dependente"),
                                    QStringLiteral("Nº Venda"), QStringLiteral("Faixa de Valores"), QStringLiteral("Operador"),
                                    QStringLiteral("Mercadoria"), QStringLiteral("ECF"), QStringLiteral("Caixa"), QStringLiteral("Dav")});
    kinds_ = {F::Nenhum, F::Cliente, F::Dependente, F::NumeroVenda, F::FaixaValores, F::Operador, F::Mercadoria, F::Ecf, F::Caixa, F::Dav};
    const auto acrescenta = [this](bool condicao, const QString &texto, F kind) {
        if (!condicao) return;
        boxFiltro->addItem(texto);
        kinds_ << kind;
    };
    acrescenta(tConfig::ecf_Vendor(), QStringLiteral("Vendedor"), F::Vendedor);
    acrescenta(tConfig::MODATACADO() || tConfig::PlanoVendaAtivo(), QStringLiteral("Plano de Venda"), F::PlanoVenda);
    acrescenta(tConfig::AtPedInfoRep(), QStringLiteral("Representante"), F::Representante);
    acrescenta(tConfig::ServCtrl() != 0, tConfig::RotuloServCtrlPlural(), F::Servico);
    acrescenta(true, QStringLiteral("Série"), F::Serie);
    acrescenta(true, QStringLiteral("Segmento"), F::Segmento);
    acrescenta(true, QStringLiteral("Segmento(Representante)"), F::SegmentoRepresentante);
    lblTitle = new QLabel(QStringLiteral("Cliente (0 - Geral):"), p);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    edtResp = new QLineEdit(p);
    edtResp->setObjectName(QStringLiteral("edtResp"));
    edtResp->setMaxLength(7);
    edtResp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtResp));
    edtNome = new QLabel(p);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setFrameShape(QFrame::Panel);
    edtNome->setMinimumWidth(200);
    edtValor1 = new TEditNum(p);
    edtValor1->setObjectName(QStringLiteral("edtValor1"));
    edtValor2 = new TEditNum(p);
    edtValor2->setObjectName(QStringLiteral("edtValor2"));
    for (TEditNum *e : {edtValor1, edtValor2}) {
        e->SetPrefixo(QStringLiteral("R$ "));
        e->SetDecimais(2);
    }
    boxSeries = new QComboBox(p);
    boxSeries->setObjectName(QStringLiteral("boxSeries"));
    cbFiltraDesasociado = new QCheckBox(p);
    cbFiltraDesasociado->setObjectName(QStringLiteral("cbFiltraDesasociado"));
    cbFiltraDesasociado->setToolTip(QStringLiteral("Desconsiderar as séries desassociadas da NFC-e."));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);

    g->addWidget(new QLabel(QStringLiteral("Período:"), p), 0, 0);
    g->addWidget(boxPeriodo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), p), 0, 2);
    g->addWidget(edtDt1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), p), 0, 4);
    g->addWidget(edtDt2, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Situação Venda:"), p), 0, 6);
    g->addWidget(boxPosicao, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Situação NFC-e:"), p), 0, 8);
    g->addWidget(boxPosicaoNFCe, 0, 9);
    g->addWidget(cbFiltraDesasociado, 0, 10);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 1, 0);
    g->addWidget(boxFiltro, 1, 1);
    auto *linha = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{lblTitle, edtResp, edtNome, edtValor1, edtValor2, boxSeries, btnPesquisar})
        linha->addWidget(w);
    linha->addStretch();
    g->addLayout(linha, 1, 2, 1, 9);

    // the selection for the fiscal note, beside the grid's navigation
    QWidget *nav = Controle("toolBar_Nav");
    flagSelecionarTodos = new QCheckBox(nav);
    flagSelecionarTodos->setObjectName(QStringLiteral("flagSelecionarTodos"));
    lblFlagSelecionarTodos = new QLabel(QStringLiteral("Selecionar todos para NF-e."), nav);
    lblFlagSelecionarTodos->setObjectName(QStringLiteral("lblFlagSelecionarTodos"));
    lblDicaSelecao = new QLabel(QStringLiteral("Use Ctrl para selecionar varios registros para NF-e."), nav);
    lblDicaSelecao->setObjectName(QStringLiteral("lblDicaSelecao"));
    if (QLayout *l = nav->layout())
        for (QWidget *w : std::initializer_list<QWidget *>{flagSelecionarTodos, lblFlagSelecionarTodos, lblDicaSelecao})
            l->addWidget(w);
    flagSelecionarTodos->hide();
    lblFlagSelecionarTodos->hide();

    dbGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *c = ds.FindField(QStringLiteral("cancelado"));
        if (c && !ds.Bruto(linha, c->Index()).toString().trimmed().isEmpty()) return QColor(Qt::red);
        const TField *s = ds.FindField(QStringLiteral("cStat"));
        if (s && ds.Bruto(linha, s->Index()).toString().trimmed() == QLatin1String("000")) return QColor(Qt::darkCyan);
        return QColor();
    });

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    QPushButton *print = Controle<QPushButton>("btnPrint");
    disconnect(print, &QPushButton::clicked, this, nullptr);
    connect(print, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPrintClick(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            const QList<int> v = VendasSelecionadas();
            if (!v.isEmpty()) AbrirVendaOuPedido(v.first());
        });
    });
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    connect(boxPosicao, &QComboBox::currentIndexChanged, this, [this] { boxPosicaoChange(); });
    connect(edtResp, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtRespExit(); }); });
    connect(flagSelecionarTodos, &QCheckBox::clicked, this, [this] { flagSelecionarTodosClick(); });
    lblFlagSelecionarTodos->installEventFilter(this);

    PreencheBoxSeries();
    boxFiltro->setCurrentIndex(0);
    boxFiltroClick();
}

void TFormVndConsulta::AbrirCliente(int cliente)
{
    TFormVndConsulta f(TFormPadrao::JanelaPrincipal());
    f.DesativarUltDados();
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(F::Cliente));
    f.boxFiltroClick();
    f.edtResp->setText(QString::number(cliente));
    ExecutaProtegido([&f] { f.edtRespExit(); });
    Dialogos::Executa(f);
}

void TFormVndConsulta::FormShow()
{
    const bool nfce = pastaNFCe();
    if (!nfce && boxPeriodo->count() > 1) boxPeriodo->removeItem(1);
    const QString &direitos = SessaoAtual().direitos;
    Controle<QPushButton>("btnPrint")->setVisible(!DireitoNegado(direitos, QStringLiteral("nPrintPermConsultaVenda")));
    // the filter set by AbrirCliente stays; the base restores the last one otherwise
    const int filtro = boxFiltro->currentIndex();
    const QString codigo = edtResp->text(), nome = edtNome->text();
    TFormConsultaModulos::FormShow();
    if (boxFiltro->currentIndex() != filtro) {
        boxFiltro->setCurrentIndex(filtro);
        edtResp->setText(codigo);
        edtNome->setText(nome);
    }
}

void TFormVndConsulta::novo()
{
    flagSelecionarTodos->hide();
    lblFlagSelecionarTodos->hide();
}

void TFormVndConsulta::PreencheBoxSeries()
{
    boxSeries->clear();
    boxSeries->addItems(SeriesNFCe());
    boxSeries->setCurrentIndex(boxSeries->count() > 0 ? 0 : -1);
}

FiltroConsultaVendas TFormVndConsulta::Filtro() const { return kinds_.value(boxFiltro->currentIndex(), F::Nenhum); }

int TFormVndConsulta::IndiceFiltro(FiltroConsultaVendas f) const { return static_cast<int>(kinds_.indexOf(f)); }

void TFormVndConsulta::boxFiltroClick()
{
    const F f = Filtro();
    lblTitle->setText(boxFiltro->currentText().trimmed() + QStringLiteral(":"));
    edtValor1->SetValor(Currency(0));
    edtValor2->SetValor(Currency(0));
    edtResp->clear();
    edtNome->clear();
    const bool codigo = comNome(f) || soCodigo(f);
    lblTitle->setVisible(f != F::Nenhum && f != F::Caixa);
    edtResp->setVisible(codigo);
    edtNome->setVisible(comNome(f));
    edtValor1->setVisible(f == F::FaixaValores);
    edtValor2->setVisible(f == F::FaixaValores);
    boxSeries->setVisible(f == F::Serie);
}

void TFormVndConsulta::boxPosicaoChange()
{
    const bool geral = boxPosicao->currentIndex() == 0;
    if (!geral) boxPosicaoNFCe->setCurrentIndex(0);
    boxPosicaoNFCe->setEnabled(geral);
}

void TFormVndConsulta::edtRespExit()
{
    if (edtResp->text().trimmed().isEmpty()) return;
    const char *modelo = nullptr;
    QString restricao;
    switch (Filtro()) {
    case F::Vendedor: modelo = "tFunario"; break;
    case F::PlanoVenda: modelo = "tPlanove"; break;
    case F::Servico:
        modelo = "tItemSe";
        restricao = QStringLiteral(" WHERE (itemse.codigo in (SELECT distinct itemse FROM at_pedido))");
        break;
    case F::Representante:
        modelo = "tPessoa";
        restricao = QStringLiteral(" WHERE (cliente.codigo in (SELECT reptante FROM at_pedido)) ");
        break;
    case F::Segmento:
    case F::SegmentoRepresentante: modelo = "tCliSegto"; break;
    case F::Cliente:
        modelo = "tPessoa";
        restricao = QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT resp FROM venda ) ) ");
        break;
    case F::Dependente: modelo = "tClidep"; break;
    case F::Operador: modelo = "tUsers"; break;
    case F::Mercadoria: modelo = "tEstoque"; break;
    default: return;
    }
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    const QString campos = Filtro() == F::Servico ? QStringLiteral("CODIGO;MODELO") : QStringLiteral("CODIGO;NOME");
    RestricaoConsulta r(restricao);
    SQL_Browser(*m, edtResp->text(), campos, {edtResp, edtNome});
}

ParametrosConsultaVendas TFormVndConsulta::Parametros() const
{
    ParametrosConsultaVendas p = ParametrosConsultaVendasAtuais();
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.periodo = boxPeriodo->currentIndex() == 1 ? PeriodoConsultaVendas::ProcNFCe : PeriodoConsultaVendas::Emissao;
    p.situacao = static_cast<SituacaoConsultaVendas>(qMax(0, boxPosicao->currentIndex()));
    p.nfce = boxPosicaoNFCe->isEnabled() ? static_cast<SituacaoNFCeConsulta>(qMax(0, boxPosicaoNFCe->currentIndex()))
                                         : SituacaoNFCeConsulta::Geral;
    p.filtro = Filtro();
    p.codigo = edtResp->text().trimmed().toLongLong();
    p.valor1 = edtValor1->Valor();
    p.valor2 = edtValor2->Valor();
    p.serie = boxSeries->currentText().trimmed().toInt();
    p.filtraDesassociado = cbFiltraDesasociado->isChecked();
    return p;
}

SqlConsulta TFormVndConsulta::qryPesq(bool analitico)
{
    VerificaEdits({edtDt1, edtDt2, edtResp, boxSeries},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText(), boxFiltro->currentText()});
    const ParametrosConsultaVendas p = Parametros();
    inicioPesquisa = p.inicio;
    fimPesquisa = p.fim;
    return SqlConsultaVendas(p, analitico);
}

void TFormVndConsulta::btnPesquisarClick()
{
    const SqlConsulta q = qryPesq(false);
    ConsultaSQL(q.sql, true, q.params);
}

void TFormVndConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"NUMERO_DAV", "Número Dav"},      {"UF", "Estado"},          {"VALORTOT", "Total"},
                        {"NF", "Nota Fiscal"},             {"Situacao", "Situação Venda"}, {"NCaixa", "Cx."},
                        {"Funario", "Cód.Vendedor"},       {"reptante", "Cód.Representante"}, {"ReptanteNome", "Representante"},
                        {"nomePlanove", "Plano de Venda"}, {"Chv_Nfe", "Chave NFC-e"}, {"nfce_dh", "Dt./Hora NFC-e"},
                        {"cStat", "Status NFC-e"},         {"nProt_nfce", "Nª Protocolo NFC-e"}, {"xmotivo", "Situação NFC-e"}});
    OcultaCampos(tQry, {"Resp", "naocontribuinte", "UF", "DescAcresVenda", "ENTREGA", "cancelado", "Funario", "nomePlanove",
                        "nProt_nfce"});
    FormataCampos(tQry, {"Valor", "DescAcres", "DescAcresVenda", "VALORTOT"}, QStringLiteral("#,##0.00"));
    dbGrid()->Recarrega();
    flagSelecionarTodos->setChecked(false);
    flagSelecionarTodos->show();
    lblFlagSelecionarTodos->show();
}

bool TFormVndConsulta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblFlagSelecionarTodos && evento->type() == QEvent::MouseButtonRelease) {
        flagSelecionarTodos->setChecked(!flagSelecionarTodos->isChecked());
        flagSelecionarTodosClick();
        return true;
    }
    return TFormConsultaModulos::eventFilter(objeto, evento);
}

void TFormVndConsulta::flagSelecionarTodosClick()
{
    if (flagSelecionarTodos->isChecked())
        dbGrid()->selectAll();
    else
        dbGrid()->clearSelection();
}

QList<int> TFormVndConsulta::VendasSelecionadas() const
{
    QList<int> r;
    if (!tQry.Active() || tQry.IsEmpty()) return r;
    const TField *c = tQry.FindField(QStringLiteral("Codigo"));
    QList<int> linhas;
    if (QItemSelectionModel *s = dbGrid()->selectionModel())
        for (const QModelIndex &i : s->selectedRows())
            linhas << dbGrid()->Modelo()->LinhaDoDataSet(i.row());
    std::sort(linhas.begin(), linhas.end(), [this](int a, int b) {
        return dbGrid()->Modelo()->LinhaDoModelo(a) < dbGrid()->Modelo()->LinhaDoModelo(b);
    });
    for (int l : linhas)
        r << tQry.Bruto(l, c->Index()).toInt();
    if (r.isEmpty()) r << tQry.FieldByName(QStringLiteral("Codigo")).AsInteger();
    return r;
}

QString TFormVndConsulta::TituloImpressao() const
{
    QString t = QStringLiteral("Relação de Vendas entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" - Posição das Vendas: ") + boxPosicao->currentText() + QStringLiteral("\n\rFiltro: ") +
                boxFiltro->currentText();
    if (Filtro() != F::Nenhum) {
        t += QStringLiteral(" :: ");
        if (edtValor1->Valor() > Currency(0))
            t += CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
        if (!edtResp->text().trimmed().isEmpty()) t += edtResp->text().trimmed();
        if (!edtNome->text().trimmed().isEmpty()) t += QStringLiteral(" - ") + edtNome->text().trimmed();
    }
    return t;
}

void TFormVndConsulta::btnPrintClick()
{
    SetTituloRelatorio(TituloImpressao());
    SetCamposTotais(QStringLiteral("Valor;DescAcres;ValorTot"));
    TFormConsultaModulos::btnPrintClick();
}
