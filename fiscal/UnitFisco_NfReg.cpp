// The register's header, recipient, transport, the save and the loading of
// a saved note. The grid, totals and the incorporation of generated items
// live in UnitFisco_NfRegItens.cpp.
#include "fiscal/UnitFisco_NfReg.h"

#include "fiscal/OperacoesNfe.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/NFeTexto.h"
#include "fiscal/nfe/Tributos.h"

#include "finance/rotinas/UnitBoleto.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Arquivos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Pesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

// Documents the next note refers to. incReferencia fills the list, processaF7 checks it, gravaNota
// writes one fc_nfRef row per entry and procPosFinalizacao empties it. A non-empty list is also
// what marks a note as generated from other documents.
QList<tCodAnexo> CodAnexos;
bool ModoDevolucaoCompra = false;
bool RateioPendente = false;
Currency ValorRateioPendente;
// Saved with the note as FLAG_OCULTAR_TRIBUTOS. It is global, so both the end of a finalisation
// and the destructor turn it off; otherwise the next note would inherit it.
bool OcultarTributos = false;
// Chooses between two headers: the list of registered operations, or the entry/exit list with a
// typed natureza. FormShow applies it to the controls and gravaNota to the natureza it saves.
bool UsaOperacoesNfe = false;
bool EditandoItem = false;
bool EditandoItemDevolucao = false;

namespace {

// Keeps the amount as a Currency inside the QVariant, so that binding it does not pass through a
// floating-point number here.
QVariant valor(Currency c) { return QVariant::fromValue(c); }

// The Enter key ends nothing in the observation memos.
class FiltroEnter : public QObject
{
public:
    using QObject::QObject;
    // Returning true swallows the key before the memo sees it, with or without modifiers. Line
    // breaks that arrive by pasting are not key presses of Enter and still get in.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

// Runs a step each time the watched control takes the focus.
class FiltroEntrada : public QObject
{
public:
    // The parent owns the filter, so the one created for edtResp lives as long as the form and its
    // captured pointer stays valid.
    FiltroEntrada(QObject *pai, std::function<void()> passo) : QObject(pai), passo_(std::move(passo)) {}
    // The step runs before the control handles its own focus event, and the event is then passed
    // on. For edtResp this means the read-only state is already settled when editing could begin.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ExecutaProtegido(passo_);
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> passo_;
};

}  // namespace

// ---- creation ----------------------------------------------------------------------

TFormFisco_NfReg::TFormFisco_NfReg(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Nota Fiscal"));
    // Remembers the global as it was when the form was created; the destructor puts it back, so a
    // change made while the form is open does not outlast it.
    nfeCadOp_ = UsaOperacoesNfe;
    SetTag(0);
    // an empty note is refused by the save itself, with a message that says so
    SetSalvarComGridVazio(true);
    // The header must be built first: it installs the grid layout on pnlCampos, to which
    // montaTotais then adds the tax panel.
    montaCabecalho();
    montaTotais();
    montaOutros();
    montaGrade();
    edtOperacao->setCurrentIndex(0);
    CarregaOperacoesNFe();
    // Each entry reads "code.description", for example "12.Venda". gravaNota takes the text before
    // the first dot to find the operation again, so this format must not change on one side alone.
    for (const auto &o : OperacoesNFe())
        edtOp->addItem(QString::number(o.codigo) + u'.' + o.descricao);
    if (edtOp->count() > 0)
        edtOp->setCurrentIndex(0);
    SetAfterNovo();
    SetModePosFinalizacao();
    novo();
}

TFormFisco_NfReg::~TFormFisco_NfReg()
{
    // the grid goes after the register's own members, announcing its end
    disconnect(grid()->model(), nullptr, this, nullptr);
    UsaOperacoesNfe = nfeCadOp_;
    // a generator's choice to hide the taxes belongs to its own note only
    OcultarTributos = false;
}

// Builds the header controls and connects them to their handlers. The object names matter as well
// as the pointers, since Controle finds widgets by name, as FormShow does with lblNatureza.
void TFormFisco_NfReg::montaCabecalho()
{
    QWidget *c = pnlCampos();
    auto *g = new QGridLayout(c);
    edtOperacao = NovaLista(c, "edtOperacao", {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    edtOp = NovaLista(c, "edtOp", {});
    auto *lblOp = new QLabel(QStringLiteral("Operação:"), c);
    g->addWidget(lblOp, 0, 0);
    g->addWidget(edtOperacao, 0, 1);
    g->addWidget(edtOp, 0, 2);
    edtResp = NovoEditDigitos(c, "edtResp", 6);
    edtNome = NovoPainel(c, "edtNome");
    edtUfCli = NovoPainel(c, "edtUfCli");
    lblCpfCgc = NovoPainel(c, "lblCpfCgc");
    lblCpfCgc->hide();
    // Never shown: it stores the branch tied to the chosen person, which edtRespExit reads back to
    // decide whether the note changes its issuing branch.
    lblcodfilnf = NovoPainel(c, "lblcodfilnf");
    lblcodfilnf->hide();
    LinhaDeGrade(g, c, 1, {{QStringLiteral("Pessoa:"), {edtResp, edtNome}}, {QStringLiteral("UF.:"), {edtUfCli}}});
    edtEmissao = NovoControle<TEditDate>(c, "edtEmissao");
    edtSerie = NovoEdit(c, "edtSerie", 4);
    // The first two characters of each entry are the model code that Modelo() returns and the save
    // stores, so a new entry must begin with its code.
    edtModelo = NovaLista(c, "edtModelo", {QStringLiteral("01 - Nota Fiscal "), QStringLiteral("02 - Nota Fiscal a Consumidor"),
                                       QStringLiteral("55 - NF-e"), QStringLiteral("00 - Modelo")});
    edtNumero = NovoEdit(c, "edtNumero", 9);
    LinhaDeGrade(g, c, 2, {{QStringLiteral("Emissão:"), {edtEmissao}}, {QStringLiteral("Série:"), {edtSerie}}});
    LinhaDeGrade(g, c, 3, {{QStringLiteral("Modelo:"), {edtModelo}}, {QStringLiteral("Número:"), {edtNumero}}});
    edtDtSaida = NovoControle<TEditDate>(c, "edtDtSaida");
    edtHoraSai = NovoEdit(c, "edtHoraSai", 5);
    // With this mask an unfilled field still returns the colon, so testing the text for emptiness
    // does not tell whether an hour was typed. gravaNota parses it and checks the result instead.
    edtHoraSai->setInputMask(QStringLiteral("99:99"));
    edtFPAGTO = NovaLista(c, "edtFPAGTO", {QStringLiteral("1. Vista"), QStringLiteral("2. Prazo")});
    LinhaDeGrade(g, c, 4, {{QStringLiteral("Data/Hora Saída:"), {edtDtSaida, edtHoraSai}},
                           {QStringLiteral("Pagamento:"), {edtFPAGTO}}});
    edtNatureza = NovoEdit(c, "edtNatureza", 40);
    auto *lblNat = NovoRotulo(c, "lblNatureza", QStringLiteral("Natureza:"));
    g->addWidget(lblNat, 5, 0);
    g->addWidget(edtNatureza, 5, 1, 1, 2);
    edtNfe_Sit = NovoPainel(c, "edtNfe_Sit");
    edtNfe_Sit->hide();
    pnlEnderecoEntrega = NovoControle<QWidget>(c, "pnlEnderecoEntrega");
    auto *le = new QHBoxLayout(pnlEnderecoEntrega);
    le->addWidget(new QLabel(QStringLiteral(" Endereço p/ Entrega:"), pnlEnderecoEntrega));
    edtEnderecoEntrega = NovoPainel(pnlEnderecoEntrega, "edtEnderecoEntrega");
    le->addWidget(edtEnderecoEntrega);
    g->addWidget(pnlEnderecoEntrega, 6, 0, 1, 5);
    auto *btnEnd = new QPushButton(QStringLiteral("Anexar endereço para entrega/retirada."), c);
    btnEnd->setObjectName(QStringLiteral("btnEnderecoEntrega"));
    g->addWidget(btnEnd, 5, 3, 1, 2);

    auto *botoes = new QHBoxLayout;
    // Each row gives a button's object name, caption, hint and the member function it runs, so
    // another button needs just one more row.
    struct B { const char *nome; const char *texto; const char *dica; void (TFormFisco_NfReg::*f)(); };
    const B bs[] = {{"btnF4", "F4 - Editar", "F4 - Editar lançamento de Item.", &TFormFisco_NfReg::btnF4Click},
                    {"btnF5", "F5 - Incluir", "F5 - Incluir novo Item.", &TFormFisco_NfReg::btnF5Click},
                    {"btnF6", "F6 - Cupons", "F6 - Referenciar Cupons Fiscais.", &TFormFisco_NfReg::btnF6Click},
                    {"btnRateio", "Desconto", "Aplica desconto nos itens.", &TFormFisco_NfReg::btnRateioClick},
                    {"btnVariacao", "Variação", "Informar percentual de variação no preço dos itens.", &TFormFisco_NfReg::btnVariacaoClick}};
    for (const B &b : bs) {
        auto *p = new QPushButton(QString::fromUtf8(b.texto), c);
        p->setObjectName(QString::fromLatin1(b.nome));
        p->setToolTip(QString::fromUtf8(b.dica));
        // The pointer is copied because the click happens long after this method has returned,
        // when the local table no longer exists.
        auto f = b.f;
        connect(p, &QPushButton::clicked, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
        botoes->addWidget(p);
    }
    g->addLayout(botoes, 7, 0, 1, 5);

    // The activated signal fires on a choice by the user, not when code changes the index. That is
    // why ProcAfterNovo and carregaNota call the handlers themselves after setting a list.
    connect(edtOperacao, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { edtOperacaoClick(); }); });
    connect(edtOp, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { edtOperacaoClick(); }); });
    connect(edtModelo, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { edtModeloClick(); }); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnEnderecoEntregaClick(); }); });
    // Unlike activated, textChanged also fires when code fills the field, so the 1900 placeholder
    // date is cleared whichever way it arrives.
    connect(edtDtSaida, &QLineEdit::textChanged, this, [this] { edtDtSaidaChange(); });
    edtResp->installEventFilter(new FiltroEntrada(this, [this] { edtRespEnter(); }));
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtHoraSai, [this] { edtHoraSaiExit(); });
}

void TFormFisco_NfReg::montaOutros()
{
    auto *pagina = NovoControle<QWidget>(pgcPrincipal(), "tabOutros");
    auto *lay = new QVBoxLayout(pagina);
    auto *frete = new QGroupBox(QStringLiteral("Frete"), pagina);
    auto *ff = new QFormLayout(frete);
    // Position and text both carry meaning. Position 0 means no freight and hides the transport
    // panel; for the save, the first character is what goes to transport_mode, so "Sem Frete"
    // stores S and "0-Contratação" stores 0.
    edtTransport_MODE = NovaLista(frete, "edtTransport_MODE", {QStringLiteral("Sem Frete"), QStringLiteral("0-Contratação do Frete por conta do Remetente (CIF) "),
                               QStringLiteral("1-Contratação do Frete por conta do Destinatário (FOB) "),
                               QStringLiteral("2-Contratação do Frete por conta de Terceiros "),
                               QStringLiteral("3-Transporte Próprio por conta do Remetente "),
                               QStringLiteral("4-Transporte Próprio por conta do Destinatário ")});
    ff->addRow(QStringLiteral("Modalidade:"), edtTransport_MODE);
    lay->addWidget(frete);
    pnlTransporte = NovoControle<QWidget>(pagina, "pnlTransporte");
    auto *tf = new QFormLayout(pnlTransporte);
    edtTransport = NovoEditDigitos(pnlTransporte, "edtTransport", 6);
    edtNomeTransport = NovoPainel(pnlTransporte, "edtNomeTransport");
    auto *linhaT = new QHBoxLayout;
    linhaT->addWidget(edtTransport);
    linhaT->addWidget(edtNomeTransport);
    tf->addRow(QStringLiteral("Transportadora:"), linhaT);
    auto *veiculo = new QGroupBox(QStringLiteral("Dados do Veículo"), pnlTransporte);
    auto *vf = new QFormLayout(veiculo);
    edtTransportPlaca = NovoEdit(veiculo, "edtTransportPlaca", 7);
    edtTransportUF = NovoEdit(veiculo, "edtTransportUF", 2);
    edtTransportRNTC = NovoEdit(veiculo, "edtTransportRNTC", 20);
    vf->addRow(QStringLiteral("Placa:"), edtTransportPlaca);
    vf->addRow(QStringLiteral("UF:"), edtTransportUF);
    auto *rntc = new QPushButton(QStringLiteral("RNTC (?):"), veiculo);
    rntc->setObjectName(QStringLiteral("lblTransportRNTC"));
    rntc->setFlat(true);
    connect(rntc, &QPushButton::clicked, this,
            [] { Alo(QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)\nCampo Opcional.")); });
    vf->addRow(rntc, edtTransportRNTC);
    // These three hidden panels hold the plate, state and RNTC registered for the carrier, apart
    // from the editable fields, which may differ on this note.
    lblPlaca = NovoPainel(veiculo, "lblPlaca");
    lblPlaca->hide();
    lblUF = NovoPainel(veiculo, "lblUF");
    lblUF->hide();
    lblRNTC = NovoPainel(veiculo, "lblRNTC");
    lblRNTC->hide();
    tf->addRow(veiculo);
    auto *volumes = new QGroupBox(QStringLiteral("Volumes"), pnlTransporte);
    auto *vo = new QFormLayout(volumes);
    edtNFE_VOL = NovoEditDigitos(volumes, "edtNFE_VOL", 6);
    edtNFE_ESP = NovoEdit(volumes, "edtNFE_ESP", 25);
    edtNFE_MARCA = NovoEdit(volumes, "edtNFE_MARCA", 30);
    edtNFE_NUMERACAO = NovoEdit(volumes, "edtNFE_NUMERACAO", 30);
    edtPesoB = NovoEditNum(volumes, "edtPesoB", 3);
    edtPesoL = NovoEditNum(volumes, "edtPesoL", 3);
    LinhasDeFormulario(vo, {{QStringLiteral("Quantidade:"), edtNFE_VOL},
                            {QStringLiteral("Espécies:"), edtNFE_ESP},
                            {QStringLiteral("Marcas:"), edtNFE_MARCA},
                            {QStringLiteral("Numeração:"), edtNFE_NUMERACAO},
                            {QStringLiteral("Peso Bruto (KG):"), edtPesoB},
                            {QStringLiteral("Peso Líq. (KG):"), edtPesoL}});
    tf->addRow(volumes);
    lay->addWidget(pnlTransporte);

    auto *filtro = new FiltroEnter(this);
    // Builds one observation memo with its caption and counter, and returns the two widgets
    // through the reference parameters. Both memos share a single key filter.
    auto memo = [&](QPlainTextEdit *&m, QLabel *&contador, const char *nome, const char *nomeContador, const QString &rotulo) {
        lay->addWidget(new QLabel(rotulo, pagina));
        m = new QPlainTextEdit(pagina);
        m->setObjectName(QString::fromLatin1(nome));
        m->installEventFilter(filtro);
        lay->addWidget(m);
        contador = new QLabel(pagina);
        contador->setObjectName(QString::fromLatin1(nomeContador));
        lay->addWidget(contador);
        // The handler recounts both memos, so it needs both pairs of widgets. No text is set until
        // this page is complete, which keeps the first memo from signalling while the second is
        // still missing.
        connect(m, &QPlainTextEdit::textChanged, this, [this] { edtObsKeyUp(); });
    };
    memo(edtObsF, lblNCaracteresObsF, "edtObsF", "lblNCaracteresObsF",
         QStringLiteral("Informações Adicionais do Interesse do Fisco (Máx. %1 Caracteres): ").arg(limiteObsF));
    memo(edtObsC, lblNCaracteresObsC, "edtObsC", "lblNCaracteresObsC",
         QStringLiteral("Informações Complementares do Interesse do Contribuinte (Máx. %1 Caracteres): ").arg(limiteObsC));
    edtFlag_OcultarFatura = NovaCaixa(pagina, "edtFlag_OcultarFatura", QStringLiteral("Ocultar informações de Fatura/Duplicata no DANFE."));
    lay->addWidget(edtFlag_OcultarFatura);
    pgcPrincipal()->addTab(pagina, QStringLiteral("Outros"));

    connect(edtTransport_MODE, &QComboBox::activated, this, [this] { edtTransport_MODEClick(); });
    AoSairProtegido(edtTransport, [this] { edtTransportExit(); });
    AoSairProtegido(edtTransportPlaca, [this] { edtTransportPlacaExit(); });
}

// Creates one read-only panel per total, found later by its object name. It must run after
// montaCabecalho, whose grid layout receives the finished group in row 8.
void TFormFisco_NfReg::montaTotais()
{
    pnlImpostos = new QGroupBox(QStringLiteral("Impostos"), pnlCampos());
    pnlImpostos->setObjectName(QStringLiteral("pnlImpostos"));
    auto *g = new QGridLayout(pnlImpostos);
    const char *const rotulos[][2] = {
        {"pnlTotalItens", "Total Itens:"}, {"pnlBaseIcms", "Base ICMS:"}, {"pnlValorIcms", "Valor ICMS:"},
        {"pnlBaseSubst", "Base Subst.:"}, {"pnlValorSubst", "Valor Subst.:"}, {"pnlFrete", "Frete:"},
        {"pnlSeguro", "Seguro:"}, {"pnlOutros", "Outros:"}, {"pnlIpi", "IPI:"}, {"pnlDesconto", "Desconto:"},
        {"pnlTotalPis", "Total PIS:"}, {"pnlTotalCofins", "Total Cofins:"}, {"pnlValorFcp", "Valor FCP:"},
        {"pnlValorFcpSt", "Valor FCP S.T.:"}, {"pnlValorFcpStRet", "Valor do FCP S.T. Ret.:"}, {"pnlTotalNota", "Total da Nota:"}};
    int i = 0;
    for (const auto &r : rotulos) {
        // Four caption and value pairs fit in a row. For i = 6, Seguro, the row is 6 / 4 = 1, the
        // caption goes to column (6 % 4) * 2 = 4 and the value to column 5.
        g->addWidget(new QLabel(QString::fromUtf8(r[1]), pnlImpostos), i / 4, (i % 4) * 2);
        g->addWidget(NovoPainel(pnlImpostos, r[0]), i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    static_cast<QGridLayout *>(pnlCampos()->layout())->addWidget(pnlImpostos, 8, 0, 1, 5);
}

// ---- first show and new note ---------------------------------------------------------

void TFormFisco_NfReg::FormShow()
{
    TFormRegLancto::FormShow();
    // Just one of the two operation lists is visible. With registered operations the natureza is
    // hidden too, because the save then takes it from the operation's description.
    edtOp->setVisible(UsaOperacoesNfe);
    edtOperacao->setVisible(!UsaOperacoesNfe);
    Controle(QStringLiteral("lblNatureza"))->setVisible(!UsaOperacoesNfe);
    edtNatureza->setVisible(!UsaOperacoesNfe);
    // ProcAfterNovo proposes the current hour without looking at the date; an hour with no exit
    // date has no meaning, so it is removed here.
    if (edtDtSaida->Vazia())
        edtHoraSai->clear();
    rateioAplicado_ = false;
    // A positive Tag is the code of a saved note to be loaded. Otherwise the form starts a new
    // note and takes in whatever items a generator has prepared.
    if (Tag() > 0)
        carregaNota();
    else
        incorpora();
}

// Puts the header in its starting state for a new note. Lists are set by code, which does not
// trigger their handlers, so each relevant handler is called right after its list.
void TFormFisco_NfReg::ProcAfterNovo()
{
    SetarEnderecoEntrega(0);
    // ESP_NF holds the model of the last note saved, written by gravaNota, so the next note
    // proposes the same one. With nothing stored, model 55 is used.
    QString modelo = SQL_FlagDB(QStringLiteral("ESP_NF")).trimmed();
    if (modelo.isEmpty())
        modelo = QStringLiteral("55");
    ComboBoxLocate(edtModelo, modelo);
    edtModeloClick();
    pgcPrincipal()->setCurrentIndex(0);
    percVariacao_ = Currency();
    // Zero makes the next save draw a new code; a code left from the previous note must not
    // survive here.
    codigo_ = 0;
    numero_ = 0;
    edtResp->setEnabled(true);
    edtOp->setEnabled(true);
    edtSerie->setText(tConfig::NfeSerie());
    if (edtNFE_ESP->text().trimmed().isEmpty())
        edtNFE_ESP->setText(QStringLiteral("VOLUMES"));
    // The fiscal text depends on the branch's tax regime, so it is chosen again in SetCodfil
    // whenever the branch changes.
    edtObsF->setPlainText(tConfig::Valor(FilialDaNota().IsSimplesNacional() ? QStringLiteral("NfObsFiscoSimples")
                                                                            : QStringLiteral("NfObsFisco")));
    edtObsC->setPlainText(tConfig::Valor(QStringLiteral("NfObsContribuinte")));
    // Index 1 is Saída, so a new note starts as an exit, and the call that follows fills in the
    // matching natureza.
    edtOperacao->setCurrentIndex(1);
    edtOperacaoClick();
    edtHoraSai->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
    edtTransport_MODE->setCurrentIndex(0);
    edtTransport_MODEClick();
    atuTotal();
    // The list may be hidden, either because the form has not been shown yet or because registered
    // operations are in use, so focus is requested only when it can be taken.
    if (edtOperacao->isVisible() && edtOperacao->isEnabled())
        edtOperacao->setFocus();
}

// ---- header handlers -------------------------------------------------------------------

QString TFormFisco_NfReg::Modelo() const { return edtModelo->currentText().trimmed().left(2); }

// Relies on Entrada being the first item of edtOperacao. gravaNota turns the result into EN or SA.
bool TFormFisco_NfReg::Entrada() const { return edtOperacao->currentIndex() == 0; }

// Gives the issuing branch's state in capitals, or the session's starting state when the branch's
// city has none.
QString TFormFisco_NfReg::ufFilial() const
{
    const QString uf = FilialDaNota().GetCidade().GetUF().trimmed().toUpper();
    return uf.isEmpty() ? SessaoAtual().inicio.estado : uf;
}

// Both sides are trimmed, and the recipient's state is put in capitals before the comparison.
// While no recipient is chosen the answer is false if the branch's state is known.
bool TFormFisco_NfReg::mesmoEstado() const { return ufFilial() == edtUfCli->text().trimmed().toUpper(); }

QString TFormFisco_NfReg::cabecalhoCst() const
{
    return FilialDaNota().IsSimplesNacional() ? QStringLiteral("CSOSN") : QStringLiteral("CST");
}

// Replaces the natureza with the configured text for entries or exits, including one typed by
// hand, so changing the operation afterwards discards that typing.
void TFormFisco_NfReg::edtOperacaoClick()
{
    edtNatureza->setText(tConfig::Valor(Entrada() ? QStringLiteral("NfNaturezaEntrada") : QStringLiteral("NfNaturezaSaida")).trimmed());
}

// A model 55 note gets its number from a sequence at the save, so the field is locked and shows
// INCLUSÃO. Other models need a typed number. processaF7 reads the enabled state of this field to
// tell the two cases apart.
void TFormFisco_NfReg::edtModeloClick()
{
    if (Modelo() == QLatin1String("55")) {
        edtNumero->setEnabled(false);
        edtNumero->setText(QStringLiteral("INCLUSÃO"));
    } else {
        edtNumero->setEnabled(true);
        edtNumero->clear();
    }
}

// the lines were priced for the recipient chosen: it stays while there are lines
void TFormFisco_NfReg::edtRespEnter() { edtResp->setReadOnly(Linhas() > 0); }

// Reads the person typed and, when the code is unknown, opens the lookup and reads again the code
// it left in edtResp. A recipient may then change the issuing branch, and a different recipient
// drops the delivery address.
void TFormFisco_NfReg::edtRespExit()
{
    const int codigo = StrToInt2(edtResp->text());
    // Fills the name, state, tax number and branch in one query. The left join keeps a person
    // without a city, whose state is then blank; false means that no such person exists and
    // nothing was changed.
    auto leRecipiente = [&](int c) {
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT c.nome, m.uf, c.cpfcgc, c.codfilnf FROM cliente c LEFT JOIN cidades m ON m.codigo = "
                                        "c.municipio WHERE c.codigo = :c"),
                         {{QStringLiteral("c"), c}}, &q) == 0)
            return false;
        edtNome->setText(q.Fields(0).AsString().trimmed());
        edtUfCli->setText(q.Fields(1).AsString().trimmed());
        lblCpfCgc->setText(q.Fields(2).AsString().trimmed());
        lblcodfilnf->setText(q.Fields(3).AsString().trimmed());
        return true;
    };
    if (!leRecipiente(codigo)) {
        // the lookup window lets the person choose among the registered persons
        TTabela *pessoas = Dados().Modelo(QStringLiteral("tPessoa"));
        if (!pessoas || !SQL_Browser(*pessoas, edtResp->text(), QStringLiteral("CODIGO"), {edtResp}))
            return;
        if (!leRecipiente(StrToInt2(edtResp->text())))
            return;
    }
    // a loaded note keeps its own issuing branch and fiscal information
    if (!carregando_ && StrToInt2(lblcodfilnf->text()) > 0)
        SetCodfil(StrToInt2(lblcodfilnf->text()));
    // respEndereco_ is the person the current delivery address was checked against. Leaving the
    // field with the same code keeps the address; a new code clears it, since the address belonged
    // to someone else.
    const int atual = StrToInt2(edtResp->text());
    if (atual != respEndereco_)
        SetarEnderecoEntrega(0);
    respEndereco_ = atual;
}

// Sets or clears the delivery address. Zero, or a code with no row in cliend, leaves codEnd_ at 0,
// which hides the panel and makes gravaNota write no address link.
void TFormFisco_NfReg::SetarEnderecoEntrega(int codigo)
{
    codEnd_ = 0;
    edtEnderecoEntrega->clear();
    if (codigo > 0) {
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT e.endereco, e.numero, e.compto, e.bairro, m.ibge, m.nome, m.uf FROM cliend e LEFT JOIN "
                                        "cidades m ON m.codigo = e.municipio WHERE e.codigo = :c"),
                         {{QStringLiteral("c"), codigo}}, &q) > 0) {
            const int numero = q.Fields(1).AsInteger();
            const QString comp = q.Fields(2).AsString().trimmed(), bairro = q.Fields(3).AsString().trimmed(),
                          cidade = q.Fields(5).AsString().trimmed();
            // Blank parts are left out together with their separators. Number 120, complement
            // Fundos, district Centro and city Recife give " Rua A 120 Fundos - Centro -
            // Recife/PE"; with number 0 the text has S/N in its place.
            edtEnderecoEntrega->setText(u' ' + q.Fields(0).AsString().trimmed() +
                                        (numero > 0 ? u' ' + QString::number(numero) : QStringLiteral(" S/N")) +
                                        (comp.isEmpty() ? QString() : u' ' + comp) +
                                        (bairro.isEmpty() ? QString() : QStringLiteral(" - ") + bairro) +
                                        (cidade.isEmpty() ? QString() : QStringLiteral(" - ") + cidade) + u'/' +
                                        q.Fields(6).AsString().trimmed());
            codEnd_ = codigo;
        }
    }
    pnlEnderecoEntrega->setVisible(codEnd_ > 0);
}

// Needs a person first, because the list shows the addresses of that person alone.
void TFormFisco_NfReg::btnEnderecoEntregaClick()
{
    VerificaEdits({edtResp}, {QStringLiteral("Pessoa")});
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, endereco, numero, compto, bairro FROM cliend WHERE resp = :r AND posicao = 'F' ORDER BY codigo"),
                 {{QStringLiteral("r"), StrToInt2(edtResp->text())}}, &q);
    // Having no address, or closing the list without a choice, removes the address already
    // attached. After a choice the query stands on the chosen row, whose first column is the
    // address code.
    if (q.IsEmpty() || !SQL_ExibeConsulta(q, QStringLiteral("Endereços")))
        SetarEnderecoEntrega(0);
    else
        SetarEnderecoEntrega(q.Fields(0).AsInteger());
}

void TFormFisco_NfReg::edtDtSaidaChange()
{
    // 1 January 1900 stands for no date, the same reading carregaNota gives to dtsaida. Clearing
    // the field fires this handler again, but the second pass no longer finds that date and stops.
    if (edtDtSaida->Data() == QDate(1900, 1, 1)) {
        edtDtSaida->Limpa();
        edtHoraSai->clear();
    }
}

// Without an exit date the hour is discarded rather than checked, matching the save, which stores
// no exit at all when the date is blank.
void TFormFisco_NfReg::edtHoraSaiExit()
{
    if (edtDtSaida->Vazia()) {
        edtHoraSai->clear();
        return;
    }
    checkHora(edtHoraSai);
}

void TFormFisco_NfReg::edtObsKeyUp()
{
    // Counts the text as typed, including outer spaces, which the save trims. Nothing here stops
    // typing past the limit; the cut happens in gravaNota, and the tax text appended there is not
    // part of this count.
    auto conta = [](QPlainTextEdit *m, QLabel *l) {
        const int n = int(m->toPlainText().size());
        l->setText(n == 0 ? QString() : QString::number(n) + QStringLiteral(" Caracteres."));
    };
    conta(edtObsF, lblNCaracteresObsF);
    conta(edtObsC, lblNCaracteresObsC);
}

void TFormFisco_NfReg::edtTransport_MODEClick() { pnlTransporte->setVisible(edtTransport_MODE->currentIndex() > 0); }

// Accepts only persons registered as carriers, tpcad 'T'. The name is cleared first, so an unknown
// or blank code does not keep showing the previous carrier.
void TFormFisco_NfReg::edtTransportExit()
{
    const int codigo = StrToInt2(edtTransport->text());
    edtNomeTransport->clear();
    if (codigo == 0)
        return;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT nome, trans_placa, trans_uf, trans_rntc FROM cliente WHERE codigo = :c AND tpcad = 'T'"),
                     {{QStringLiteral("c"), codigo}}, &q) == 0) {
        TTabela *pessoas = Dados().Modelo(QStringLiteral("tPessoa"));
        // Declared before the lookup opens so that it offers the same kind of person the queries
        // accept; choosing another kind would only fail the second query.
        RestricaoConsulta soTransportadoras(QStringLiteral("cliente.tpcad = 'T'"));
        if (!pessoas || !SQL_Browser(*pessoas, edtTransport->text(), QStringLiteral("CODIGO"), {edtTransport}))
            return;
        if (SQL_Consulta(QStringLiteral("SELECT nome, trans_placa, trans_uf, trans_rntc FROM cliente WHERE codigo = :c AND tpcad = 'T'"),
                         {{QStringLiteral("c"), StrToInt2(edtTransport->text())}}, &q) == 0)
            return;
    }
    edtNomeTransport->setText(q.Fields(0).AsString().trimmed());
    lblPlaca->setText(q.Fields(1).AsString().trimmed());
    lblUF->setText(q.Fields(2).AsString().trimmed());
    lblRNTC->setText(q.Fields(3).AsString().trimmed());
    // The registered data fills blank fields alone. This protects what was typed and, when a saved
    // note is loaded, the plate, state and RNTC stored with that note.
    if (edtTransportPlaca->text().trimmed().isEmpty())
        edtTransportPlaca->setText(lblPlaca->text());
    if (edtTransportUF->text().trimmed().isEmpty())
        edtTransportUF->setText(lblUF->text());
    if (edtTransportRNTC->text().trimmed().isEmpty())
        edtTransportRNTC->setText(lblRNTC->text());
}

void TFormFisco_NfReg::edtTransportPlacaExit()
{
    const QString placa = edtTransportPlaca->text().trimmed();
    // Accepts digits and unaccented capitals. GZO1234 passes, while GZO-1234 stops at the hyphen;
    // a blank plate has no characters to test and is accepted.
    for (QChar c : placa)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) {
            edtTransportPlaca->setFocus();
            Aviso(QStringLiteral("Dados da placa informada é inválida.\nUtilize apenas Letras ou Números.\nEx.:  GZO1234"));
        }
    edtTransportPlaca->setText(placa);
}

// ---- published methods -------------------------------------------------------------------

void TFormFisco_NfReg::SetCodfil(int codfil)
{
    // The branch object is created on first use and reused afterwards, so changing the branch
    // reloads the same object that other holders of the pointer see.
    if (!NfeNota.Filial)
        NfeNota.Filial = std::make_shared<tDaoFilial>();
    if (!NfeNota.Filial->Carrega(codfil))
        MsgAlertaAborta(QStringLiteral("Filial não encontrada: %1.").arg(codfil));
    // The regime decides both the heading of the tax code column and the fiscal text. The text
    // replaces the current one, so a caller with its own text must set it after this call, as
    // carregaNota does.
    grid()->SetCells(ColNf::Cst, 0, cabecalhoCst());
    edtObsF->setPlainText(tConfig::Valor(NfeNota.Filial->IsSimplesNacional() ? QStringLiteral("NfObsFiscoSimples")
                                                                             : QStringLiteral("NfObsFisco")));
}

// Only records the reference. Whether the document may be referred to is checked for the whole
// list when the note is saved.
void TFormFisco_NfReg::incReferencia(int documento, const QString &tipo) { CodAnexos.append({documento, tipo.trimmed()}); }

// ---- save -----------------------------------------------------------------------------------

QString TFormFisco_NfReg::textoAproxIbpt()
{
    // Adds up the approximate taxes line by line. A line of 200.00 at 15% gives 30.00; if the
    // note's items total 300.00, the text reports 30.00 and 10%. totais_ must already be up to
    // date, which processaF7 ensures by totalling first.
    Currency soma;
    for (int r = 1; r <= Linhas(); ++r) {
        const tLinhaNf l = Linha(r);
        TQuery q;
        // Imported products, origem 'I', use the imported rate and the others the national one. A
        // product whose NCM has no rate is skipped, so it adds to the item total but not to the
        // tax.
        if (SQL_Consulta(QStringLiteral("SELECT CASE WHEN p.origem = 'I' THEN i.aliqimp ELSE i.aliqnac END FROM estoque p JOIN ibpt_ncm i "
                                        "ON i.ncm = p.codncm WHERE p.codigo = :c"),
                         {{QStringLiteral("c"), l.codigo}}, &q, 60) == 0)
            continue;
        const Currency taxa = q.Fields(0).AsCurrency();
        if (taxa.isZero())
            continue;
        // Each line is rounded to cents before it is added, so the total is the sum of rounded
        // amounts and can differ by cents from a rate applied to the whole.
        soma += (l.subtotal * taxa / Currency(100)).rounded(2);
    }
    if (soma <= Currency())
        return QString();
    // The guard avoids dividing by zero when the discounts or prices bring the item total to
    // nothing.
    const Currency perc = totais_.itens.isZero() ? Currency() : (soma / totais_.itens * Currency(100));
    return QStringLiteral(" Valor Aproximado dos Tributos ") + CurrToStr2(soma, 2) + QStringLiteral(" (") + CurrToStr2(perc, 2) +
           QStringLiteral("%) Fonte: IBPT.");
}

// Runs the checks in order and saves only at the end, so a refusal comes before any row is
// written. The checks have no return of their own and count on Aviso and VerificaEdits leaving the
// method.
void TFormFisco_NfReg::processaF7()
{
    // the grid's lines read once: the totals and the rows written come from them
    const int n = Linhas();
    QList<tLinhaNf> linhas;
    linhas.reserve(n);
    for (int r = 1; r <= n; ++r)
        linhas.append(Linha(r));
    totaliza(linhas);
    if (Linhas() == 0)
        Aviso(QStringLiteral("Não é possível finalizar.\nA Nota Fiscal não possui itens lançados."));
    VerificaEdits({edtSerie, edtEmissao, edtResp, edtUfCli},
                  {QStringLiteral("Série"), QStringLiteral("Emissão"), QStringLiteral("Cliente"), QStringLiteral("Estado")});
    // References were collected earlier, when the items were generated, so each one is checked
    // again just before it is used.
    for (const auto &a : CodAnexos)
        fisco_ChecaNfVinculada(a.Codigo, a.Tipo, true);
    // A freight mode with a vehicle state but no carrier is treated as unfinished data. The tab is
    // changed before the focus, since a field on a hidden page cannot show it.
    if (edtTransport_MODE->currentIndex() > 0 && edtTransport->text().trimmed().isEmpty() &&
        !edtTransportUF->text().trimmed().isEmpty()) {
        pgcPrincipal()->setCurrentIndex(1);
        edtTransport->setFocus();
        Aviso(QStringLiteral("Favor informar os dados da Transportadora."));
    }
    if (edtEmissao->Data() > QDate::currentDate())
        Aviso(QStringLiteral("Emissão não pode ser maior que data atual."));
    // Only dates are compared here, so leaving on the day of emission is accepted at whatever
    // hour.
    if (!edtDtSaida->Vazia() && edtEmissao->Data() > edtDtSaida->Data())
        Aviso(QStringLiteral("Data de Saída não pode ser inferior a Emissão."));
    // Tag is 0 for a new note and the saved code for an edited one. It is set before the duplicate
    // query, which must leave out the note being edited.
    codigo_ = Tag();
    const QString modelo = Modelo();
    if (edtNumero->isEnabled()) {
        VerificaEdits({edtNumero}, {QStringLiteral("Número")});
        numero_ = StrToInt2(edtNumero->text());
        if (numero_ == 0) {
            edtNumero->setFocus();
            Aviso(QStringLiteral("Favor informar o número da nota."));
        }
        TQuery q;
        // A cancelled note, posicao 'C', frees its number. COALESCE matters because a null posicao
        // compared directly would drop the row and hide a duplicate.
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM fc_nf WHERE codigo <> :c AND numero = :n AND modelo = :m AND "
                                        "COALESCE(posicao, '') <> 'C'"),
                         {{QStringLiteral("c"), codigo_}, {QStringLiteral("n"), numero_}, {QStringLiteral("m"), modelo}}, &q, 60) > 0)
            Aviso(QStringLiteral("Nota Fiscal já lançada."));
    }
    verificaInfoGrid();
    gravaNota(linhas);
}

// Writes the header, address link, lines, ledger and references, in that order. It opens no
// transaction here, so the caller must make the deletions and inserts succeed or fail together.
// The checks in processaF7 and the totals must already be done.
void TFormFisco_NfReg::gravaNota(const QList<tLinhaNf> &linhas)
{
    const QString modelo = Modelo();
    const tMdlFilial &filial = FilialDaNota();
    // A new note takes its code from one sequence and, for model 55, its number from a sequence
    // per branch: branch 3 uses NF_3. Other models keep the number typed and checked in
    // processaF7.
    if (codigo_ == 0) {
        codigo_ = SQL_PegaNumero(QStringLiteral("nfe"));
        if (modelo == QLatin1String("55"))
            numero_ = SQL_PegaNumero(QStringLiteral("NF_") + QString::number(filial.GetCodigo()));
    } else {
        // An edited note is replaced, not updated: its header, lines and address link go and are
        // inserted again under the same code, so removed lines leave nothing behind.
        const ParametrosSql c = {{QStringLiteral("c"), codigo_}};
        SQL_Executa(QStringLiteral("DELETE FROM fc_nf WHERE codigo = :c"), c, true, 60);
        SQL_Executa(QStringLiteral("DELETE FROM fc_nfi WHERE codigo = :c"), c, true, 60);
        SQL_Executa(QStringLiteral("DELETE FROM procend WHERE tipo = 'N' AND codigo = :c"), c, true, 60);
    }
    QString natureza = edtNatureza->text();
    if (UsaOperacoesNfe) {
        // The entry "12.Venda" gives code 12. An operation no longer in the list gives an empty
        // natureza instead of stopping the save.
        const tNfe_Operacoes *op = OperacaoNFe(edtOp->currentText().section(u'.', 0, 0).toInt());
        natureza = op ? op->descricao : QString();
    }
    // Built once, before the header is inserted, because it becomes part of obsf.
    textoIbpt_ = aproxIbpt_ ? textoAproxIbpt() : QString();
    QDateTime saida;
    // An exit date with an incomplete hour is saved as midnight. Without a date, saida stays
    // invalid and is bound as null.
    if (!edtDtSaida->Vazia()) {
        const QTime hora = QTime::fromString(edtHoraSai->text(), QStringLiteral("hh:mm"));
        saida = QDateTime(edtDtSaida->Data(), hora.isValid() ? hora : QTime(0, 0));
    }
    const tTotaisNf &t = totais_;
    // Amounts from the totals are mostly rounded to cents here. The fiscal memo is joined to the
    // tax text before being cut, so a long memo loses the end of that text first. The volume gets
    // a leading zero so that a blank field reads as 0, while 12 becomes 012 and still reads as 12.
    SQL_Executa(
        QStringLiteral(
            "INSERT INTO fc_nf (codigo, modelo, numero, operacao, natureza, serie, emissao, resp, uf, bIcms, vIcms, bSubst, "
            "vSubst, frete, seguro, outros, desconto, ipi, totItens, totNf, dtStatus, posicao, coduser, transport, obsf, obsc, "
            "fPagto, nfe_vol, nfe_esp, nfe_marca, nfe_numeracao, transportPlaca, transportUf, transportRNTC, dtSaida, pesoB, "
            "pesoL, transport_mode, codfil, crt, codEcf, flag_ocultarFatura, vl_FCP, vl_FCPST, vl_FCPSTRET, "
            "FLAG_OCULTAR_TRIBUTOS) VALUES (:codigo, :modelo, :numero, :operacao, :natureza, :serie, :emissao, :resp, :uf, "
            ":bicms, :vicms, :bsubst, :vsubst, :frete, :seguro, :outros, :desconto, :ipi, :totitens, :totnf, :dtstatus, 'F', "
            ":coduser, :transport, :obsf, :obsc, :fpagto, :vol, :esp, :marca, :numeracao, :placa, :tuf, :rntc, :dtsaida, "
            ":pesob, :pesol, :tmode, :codfil, :crt, :codecf, :ocultafat, :fcp, :fcpst, :fcpstret, :ocultatrib)"),
        {{QStringLiteral("codigo"), codigo_},
         {QStringLiteral("modelo"), modelo},
         {QStringLiteral("numero"), numero_},
         {QStringLiteral("operacao"), Entrada() ? QStringLiteral("EN") : QStringLiteral("SA")},
         {QStringLiteral("natureza"), natureza.trimmed().left(40)},
         {QStringLiteral("serie"), edtSerie->text()},
         {QStringLiteral("emissao"), QDateTime(edtEmissao->Data(), QTime(0, 0))},
         {QStringLiteral("resp"), StrToInt2(edtResp->text())},
         {QStringLiteral("uf"), edtUfCli->text().trimmed()},
         {QStringLiteral("bicms"), valor(t.baseIcms.rounded(2))},
         {QStringLiteral("vicms"), valor(t.valorIcms.rounded(2))},
         {QStringLiteral("bsubst"), valor(t.baseSt.rounded(2))},
         {QStringLiteral("vsubst"), valor(t.valorSt.rounded(2))},
         {QStringLiteral("frete"), valor(t.frete.rounded(2))},
         {QStringLiteral("seguro"), valor(t.seguro.rounded(2))},
         {QStringLiteral("outros"), valor(t.outros.rounded(2))},
         {QStringLiteral("desconto"), valor(t.desconto.rounded(2))},
         {QStringLiteral("ipi"), valor(t.ipi.rounded(2))},
         {QStringLiteral("totitens"), valor(t.itens.rounded(2))},
         {QStringLiteral("totnf"), valor(t.nota.rounded(2))},
         {QStringLiteral("dtstatus"), SQL_AcertaRelogio()},
         {QStringLiteral("coduser"), SessaoAtual().codUsuario},
         {QStringLiteral("transport"), StrToInt2(edtTransport->text())},
         {QStringLiteral("obsf"), (edtObsF->toPlainText().trimmed() + textoIbpt_).left(limiteObsF)},
         {QStringLiteral("obsc"), edtObsC->toPlainText().trimmed().left(limiteObsC)},
         {QStringLiteral("fpagto"), edtFPAGTO->currentText().left(1)},
         {QStringLiteral("vol"), StrToInt2(QStringLiteral("0") + edtNFE_VOL->text().trimmed())},
         {QStringLiteral("esp"), edtNFE_ESP->text()},
         {QStringLiteral("marca"), edtNFE_MARCA->text()},
         {QStringLiteral("numeracao"), edtNFE_NUMERACAO->text()},
         {QStringLiteral("placa"), edtTransportPlaca->text()},
         {QStringLiteral("tuf"), edtTransportUF->text()},
         {QStringLiteral("rntc"), edtTransportRNTC->text()},
         {QStringLiteral("dtsaida"), saida.isValid() ? QVariant(saida) : QVariant()},
         {QStringLiteral("pesob"), valor(edtPesoB->Valor())},
         {QStringLiteral("pesol"), valor(edtPesoL->Valor())},
         {QStringLiteral("tmode"), edtTransport_MODE->currentText().trimmed().left(1)},
         {QStringLiteral("codfil"), filial.GetCodigo()},
         {QStringLiteral("crt"), QString::number(filial.GetEnquadFisco())},
         {QStringLiteral("codecf"), codEcf_},
         {QStringLiteral("ocultafat"), edtFlag_OcultarFatura->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("fcp"), valor(t.fcp)},
         {QStringLiteral("fcpst"), valor(t.fcpSt)},
         {QStringLiteral("fcpstret"), valor(t.fcpStRet)},
         {QStringLiteral("ocultatrib"), OcultarTributos ? QStringLiteral("1") : QStringLiteral("0")}},
        true, 60);
    // Type 'N' marks the link as belonging to a fiscal note; the delete above and carregaNota
    // filter by the same letter.
    if (codEnd_ > 0)
        SQL_Executa(QStringLiteral("INSERT INTO procend (codigo, tipo, codend) VALUES (:c, 'N', :e)"),
                    {{QStringLiteral("c"), codigo_}, {QStringLiteral("e"), codEnd_}}, true, 60);
    const bool simples = filial.IsSimplesNacional();
    // r is both the seq column, starting at 1, and one more than the list index. carregaNota
    // orders by seq, so the lines come back as they stood in the grid.
    for (int r = 1; r <= linhas.size(); ++r) {
        const tLinhaNf &l = linhas.at(r - 1);
        // a Simples Nacional branch's ST charged earlier (CSOSN 500) goes to its own columns
        const bool anterior = simples && l.cst.trimmed() == QLatin1String("500");
        // the NF-e text takes a CST 20 line's base reduction (pRedBC) from mSubst
        const bool reducao20 = !simples && l.cst.trimmed().mid(1, 2) == QLatin1String("20");
        // For CSOSN 500 the ST base and value go to bStAnt and vStAnt and the usual columns get
        // zero. CST 020 or 120 ends in 20, so its reduction also goes to mSubst, while reducBc
        // keeps the reduction for every line. A CFOP of zero is stored as empty text.
        SQL_Executa(
            QStringLiteral(
                "INSERT INTO fc_nfi (codigo, seq, codprod, un, quant, unitario, descto, cfop, cst, bicms, aicms, mSubst, mvaSt, "
                "bSt, vSt, bStAnt, vStAnt, seguro, frete, outros, cstPis, basePis, aliqPis, cstCofins, baseCofins, aliqCofins, "
                "ipiTribut, calcIpi, baseIpi, aliqIpi, vIPI, descComp, pesob, pesol, codPisCof, eannf, aliq_fcp, base_fcp, "
                "vl_fcp, aliq_fcpSt, base_fcpSt, vl_fcpST, aliq_fcpStRet, base_fcpStRet, vl_fcpSTRet, pSt, reducBc, "
                "IcmsStDest, percDiferimento, valorDiferimento, aliq_icmsst) VALUES (:codigo, :seq, :codprod, :un, :quant, :unitario, "
                ":descto, :cfop, :cst, :bicms, :aicms, :msubst, :mvast, :bst, :vst, :bstant, :vstant, :seguro, :frete, :outros, "
                ":cstpis, :basepis, :aliqpis, :cstcofins, :basecofins, :aliqcofins, :ipitribut, :calcipi, :baseipi, :aliqipi, "
                ":vipi, :desccomp, :pesob, :pesol, :codpiscof, :ean, :afcp, :bfcp, :vfcp, :afcpst, :bfcpst, :vfcpst, "
                ":afcpstret, :bfcpstret, :vfcpstret, :pst, :reducbc, :icmsstdest, :percdif, :valordif, :aliqst)"),
            {{QStringLiteral("codigo"), codigo_},
             {QStringLiteral("seq"), r},
             {QStringLiteral("codprod"), l.codigo},
             {QStringLiteral("un"), l.un.trimmed()},
             {QStringLiteral("quant"), valor(l.quant)},
             {QStringLiteral("unitario"), valor(l.unitario)},
             {QStringLiteral("descto"), valor(l.desconto)},
             {QStringLiteral("cfop"), l.cfop > 0 ? QString::number(l.cfop) : QString()},
             {QStringLiteral("cst"), l.cst.trimmed()},
             {QStringLiteral("bicms"), valor(l.baseIcms)},
             {QStringLiteral("aicms"), valor(l.aliqIcms)},
             {QStringLiteral("msubst"), valor(reducao20 ? l.reducao : Currency())},
             {QStringLiteral("mvast"), valor(l.mva)},
             {QStringLiteral("bst"), valor(anterior ? Currency() : l.baseSt)},
             {QStringLiteral("vst"), valor(anterior ? Currency() : l.valorSt)},
             {QStringLiteral("bstant"), valor(anterior ? l.baseSt : Currency())},
             {QStringLiteral("vstant"), valor(anterior ? l.valorSt : Currency())},
             {QStringLiteral("seguro"), valor(l.seguro)},
             {QStringLiteral("frete"), valor(l.frete)},
             {QStringLiteral("outros"), valor(l.outros)},
             {QStringLiteral("cstpis"), l.cstPis},
             {QStringLiteral("basepis"), valor(l.basePis)},
             {QStringLiteral("aliqpis"), valor(l.aliqPis)},
             {QStringLiteral("cstcofins"), l.cstCofins},
             {QStringLiteral("basecofins"), valor(l.baseCofins)},
             {QStringLiteral("aliqcofins"), valor(l.aliqCofins)},
             {QStringLiteral("ipitribut"), l.ipiTributo},
             {QStringLiteral("calcipi"), l.calcIpi},
             {QStringLiteral("baseipi"), valor(l.baseIpi)},
             {QStringLiteral("aliqipi"), valor(l.aliqIpi)},
             {QStringLiteral("vipi"), valor(l.valorIpi)},
             {QStringLiteral("desccomp"), l.descComp.trimmed()},
             {QStringLiteral("pesob"), valor(l.pesoB)},
             {QStringLiteral("pesol"), valor(l.pesoL)},
             {QStringLiteral("codpiscof"), l.codPisCof},
             {QStringLiteral("ean"), l.ean.trimmed()},
             {QStringLiteral("afcp"), valor(l.aliqFcp)},
             {QStringLiteral("bfcp"), valor(l.baseFcp)},
             {QStringLiteral("vfcp"), valor(l.valorFcp)},
             {QStringLiteral("afcpst"), valor(l.aliqFcpSt)},
             {QStringLiteral("bfcpst"), valor(l.baseFcpSt)},
             {QStringLiteral("vfcpst"), valor(l.valorFcpSt)},
             {QStringLiteral("afcpstret"), valor(l.aliqFcpStRet)},
             {QStringLiteral("bfcpstret"), valor(l.baseFcpStRet)},
             {QStringLiteral("vfcpstret"), valor(l.valorFcpStRet)},
             {QStringLiteral("pst"), valor(l.pSt)},
             {QStringLiteral("reducbc"), valor(l.reducao)},
             {QStringLiteral("icmsstdest"), valor(l.icmsStDest)},
             {QStringLiteral("percdif"), valor(l.percDiferimento)},
             {QStringLiteral("valordif"), valor(l.valorDiferimento)},
             {QStringLiteral("aliqst"), valor(l.aliqSt)}},
            true, 60);
    }
    // The hook receives just the code and must find the note in the database, so it runs after the
    // header and all the lines are in. Without a hook the note is saved and no ledger entry is
    // made here.
    if (GanchosNf().EscriturarNFe)
        GanchosNf().EscriturarNFe(codigo_);
    QString antigo;
    // Stores the model just used, which ProcAfterNovo proposes for the next note.
    SQL_FlagDB(QStringLiteral("ESP_NF"), modelo, antigo);
    for (const auto &a : CodAnexos)
        SQL_Executa(QStringLiteral("INSERT INTO fc_nfRef (codnf, codvnd, tipo) VALUES (:n, :d, :t)"),
                    {{QStringLiteral("n"), codigo_}, {QStringLiteral("d"), a.Codigo}, {QStringLiteral("t"), a.Tipo.trimmed()}}, true, 60);
    // the NF-e must be writable as text before the note is kept (into a
    // scratch file: nothing reads it afterwards)
    if (modelo == QLatin1String("55") && GanchosNf().GerarNFeTxt) {
        // The destructor turns the draft flag off even if the text generation raises, so a refused
        // note cannot leave later texts marked as drafts.
        struct Rascunho
        {
            Rascunho() { NFeTxtEstado().Rascunho = true; }
            ~Rascunho() { NFeTxtEstado().Rascunho = false; }
        } rascunho;
        GanchosNf().GerarNFeTxt(codigo_, QDir(DiretorioTemp()).filePath(QStringLiteral("nfe_verifica.txt")));
    }
}

void TFormFisco_NfReg::procPosFinalizacao()
{
    // Read before anything else because the cleanup object below empties the list it depends on.
    const bool gerada = !CodAnexos.isEmpty();
    // Its destructor runs on every way out, including an exception, and after the form is reset
    // and closed. Code added to this method may still use CodAnexos and OcultarTributos until
    // then.
    struct Fim
    {
        ~Fim()
        {
            AmbienteNFe().ExibirDanfeAposEnvio = false;
            CodAnexos.clear();
            OcultarTributos = false;
        }
    } fim;
    // Offered only for a new model 55 note that came from other documents, and only with the form
    // on screen, since there must be someone to answer.
    if (gerada && Tag() == 0 && Modelo() == QLatin1String("55") && isVisible() &&
        pergunta(QStringLiteral("Deseja processar a NF-e junto ao Sefaz neste momento?"))) {
        if (!GanchosNf().GerarNFeTxt || !GanchosNf().EnviarNFe) {
            MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        } else {
            const QString arquivo = QDir(DiretorioTemp()).filePath(QStringLiteral("nfe.txt"));
            // The old file must go first: its presence after the generation is then proof that
            // this note was written, and not a leftover from another one about to be sent.
            deleteFile2(arquivo);
            // The note is already saved at this point. A failure in generating or sending is
            // handled inside this call, and the form still goes on to reset and close below.
            ExecutaProtegido([&] {
                // the text goes to UniNFe, never in the government emitter's form;
                // the DANFE is shown once the note is authorised
                NFeTxtEstado().GerarParaEmissorGoverno = false;
                GanchosNf().GerarNFeTxt(codigo_, arquivo);
                if (QFile::exists(arquivo)) {
                    AmbienteNFe().ExibirDanfeAposEnvio = true;
                    GanchosNf().EnviarNFe(codigo_, arquivo, true);
                    EmitirBoletosPreparados(true);
                }
            });
        }
    }
    // An edited or generated note ends the work of the form, which is emptied and closed. After a
    // new note typed by hand it stays open.
    if (Tag() > 0 || gerada) {
        novo();
        close();
    }
}

// ---- loading a saved note -------------------------------------------------------------------

void TFormFisco_NfReg::carregaNota()
{
    // Tells edtRespExit that the recipient is being restored, not chosen, so the person's branch
    // does not replace the note's. The guard clears the flag even when loading stops halfway.
    carregando_ = true;
    struct Fim { bool &f; ~Fim() { f = false; } } fim{carregando_};
    pgcPrincipal()->setCurrentIndex(0);
    codigo_ = Tag();
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT * FROM fc_nf WHERE fc_nf.codigo = :c"), {{QStringLiteral("c"), codigo_}}, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    // Must come before the observations are filled, because it writes the branch's default fiscal
    // text over edtObsF.
    SetCodfil(q.FieldByName(QStringLiteral("codfil")).AsInteger());
    // Kept aside because the weight fields may be cleared and recalculated below; the last lines
    // of this method use these copies.
    const Currency pesoB = q.FieldByName(QStringLiteral("pesob")).AsCurrency();
    const Currency pesoL = q.FieldByName(QStringLiteral("pesol")).AsCurrency();
    codEcf_ = q.FieldByName(QStringLiteral("codecf")).AsInteger();
    PreencheFormulario(q);
    edtObsF->setPlainText(q.FieldByName(QStringLiteral("obsf")).AsString().trimmed());
    edtObsC->setPlainText(q.FieldByName(QStringLiteral("obsc")).AsString().trimmed());
    ComboBoxLocate(edtModelo, q.FieldByName(QStringLiteral("modelo")).AsString().trimmed());
    // The model of a saved note cannot change, since its number was assigned or checked under that
    // model.
    edtModelo->setEnabled(false);
    // The list was filled by code, so its handler has to be called to show or hide the transport
    // panel.
    edtTransport_MODEClick();
    const QString transp = edtTransport->text().trimmed();
    // Zero is how a note without a carrier is stored, so it must not open the carrier lookup. For
    // a real code this brings the name and fills only the vehicle fields left blank.
    if (!transp.isEmpty() && transp != QLatin1String("0"))
        edtTransportExit();
    const QDateTime saida = q.FieldByName(QStringLiteral("dtsaida")).AsDateTime();
    if (saida.isValid() && saida.date() != QDate(1900, 1, 1)) {
        edtDtSaida->SetData(saida.date());
        edtHoraSai->setText(saida.time().toString(QStringLiteral("hh:mm")));
    } else {
        edtDtSaida->Limpa();
        edtHoraSai->clear();
    }
    numero_ = q.FieldByName(QStringLiteral("numero")).AsInteger();
    edtNumero->setText(QString::number(numero_));
    edtNumero->setReadOnly(true);
    // Must run before the address is restored: the recipient handler clears the delivery address
    // when the person differs from the last one it saw.
    edtRespExit();
    // With this option off the weights start from zero, and the saved ones return at the end only
    // where the field is still zero.
    if (!tConfig::Liga(QStringLiteral("AtFreteNoPedido"))) {
        edtPesoB->SetValor(Currency());
        edtPesoL->SetValor(Currency());
    }
    TQuery e;
    if (SQL_Consulta(QStringLiteral("SELECT codend FROM procend WHERE codigo = :c AND tipo = 'N'"), {{QStringLiteral("c"), codigo_}}, &e) > 0)
        SetarEnderecoEntrega(e.Fields(0).AsInteger());
    TQuery i;
    // The left join keeps a line whose product is no longer registered; it comes back with its
    // stored values and no name.
    SQL_Consulta(QStringLiteral("SELECT i.*, p.nome, p.codncm AS ncm_prod, p.codcest AS cest_prod FROM fc_nfi i LEFT JOIN estoque p ON "
                                "p.codigo = i.codprod WHERE i.codigo = :c ORDER BY i.seq"),
                 {{QStringLiteral("c"), codigo_}}, &i);
    // Both helpers read the row the query stands on at the moment of the call, so they follow the
    // loop without being rebuilt.
    auto m = [&](const char *c) { return i.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    auto s = [&](const char *c) { return i.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    for (; !i.Eof(); i.Next()) {
        tLinhaNf l;
        l.codigo = i.FieldByName(QStringLiteral("codprod")).AsInteger();
        l.descricao = s("nome");
        // The name alone does not tell packagings apart when they are controlled per item, so the
        // note attached to the barcode is added to it.
        if (tConfig::EstEmbalagemPorItem() && !s("eannf").isEmpty()) {
            l.descricao += u' ' + est_ObsCodBarras(s("eannf")).trimmed();
        }
        l.un = s("un");
        l.quant = m("quant");
        l.unitario = m("unitario");
        l.desconto = m("descto");
        // The subtotal has no column of its own and is worked out again: 10 units at 2.50 with a
        // discount of 1.00 give 24.00.
        l.subtotal = (l.quant * l.unitario - l.desconto);
        l.cfop = s("cfop").toInt();
        l.seguro = m("seguro");
        l.frete = m("frete");
        l.outros = m("outros");
        l.cst = s("cst");
        // NCM and CEST come from the product's current record, not from the note's line, so a
        // later change in the product shows up when an old note is opened.
        l.ncm = s("ncm_prod");
        l.cest = s("cest_prod");
        l.baseIcms = m("bicms");
        l.aliqIcms = m("aicms");
        l.mva = m("mvast");
        // Joins again the two pairs of columns that gravaNota separates. Since it puts zero in the
        // pair not used, the sum is the original value, and saving again splits it the same way.
        l.baseSt = m("bst") + m("bstant");
        l.valorSt = m("vst") + m("vstant");
        l.ipiTributo = s("ipitribut");
        l.calcIpi = s("calcipi");
        l.baseIpi = m("baseipi");
        l.aliqIpi = m("aliqipi");
        l.valorIpi = m("vipi");
        l.pesoB = m("pesob");
        l.pesoL = m("pesol");
        l.codPisCof = i.FieldByName(QStringLiteral("codpiscof")).AsInteger();
        l.cstPis = s("cstpis");
        l.cstCofins = s("cstcofins");
        l.aliqPis = m("aliqpis");
        l.aliqCofins = m("aliqcofins");
        l.descComp = s("desccomp");
        l.aliqFcp = m("aliq_fcp");
        l.baseFcp = m("base_fcp");
        l.valorFcp = m("vl_fcp");
        l.aliqFcpSt = m("aliq_fcpst");
        l.baseFcpSt = m("base_fcpst");
        l.valorFcpSt = m("vl_fcpst");
        l.aliqFcpStRet = m("aliq_fcpstret");
        l.baseFcpStRet = m("base_fcpstret");
        l.valorFcpStRet = m("vl_fcpstret");
        l.pSt = m("pst");
        l.reducao = m("reducbc");
        l.icmsStDest = m("icmsstdest");
        l.percDiferimento = m("percdiferimento");
        l.valorDiferimento = m("valordiferimento");
        l.aliqSt = m("aliq_icmsst");
        l.ean = s("eannf");
        cadGrade(l);
    }
    // A filled status means the NF-e already has a situation recorded, so the note can be looked
    // at but no longer receives items or is finalised through these buttons.
    if (!edtNfe_Sit->text().trimmed().isEmpty()) {
        pnlImpostos->setEnabled(false);
        edtFlag_OcultarFatura->setEnabled(false);
        for (const char *b : {"btnF3", "btnF5", "btnF7"})
            if (QWidget *w = Controle(QString::fromLatin1(b)))
                w->setVisible(false);
    }
    // Totals are calculated once, after all the lines are in the grid.
    atuTotal();
    // A weight already in the field wins. If the field holds zero, the weight saved in the header
    // is used, so a weight typed by hand on the original note is not lost.
    if (pesoB > Currency() && edtPesoB->Valor().isZero())
        edtPesoB->SetValor(pesoB);
    if (pesoL > Currency() && edtPesoL->Valor().isZero())
        edtPesoL->SetValor(pesoL);
}
