/*
 * Registers customer credits, cancels open ones and lists what each credit was used for. A new
 * credit gets its date, position "AB", user and process in ProcIns, and its available amount,
 * branch and status date in ProcBeforePost, once the value is known; later edits keep the saved
 * value. The history window runs a query for one credit and offers two buttons that lead from a
 * use to its sale or to the receivables it settled. Sales are opened through a function installed
 * with SetAbridorVendaOuPedido, held in one place for the whole program.
 */
#include "finance/UnitRegCredito.h"

#include "finance/rotinas/DadosCreditos.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include "frame/controls/DbGrid.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Registers the "tCredito" model on the first call and returns the registered one afterwards. The
// two money formats are set only at registration, so a model that already exists keeps its own.
TTabela &modeloCredito()
{
    TDados &d = Dados();
    if (TTabela *m = d.Modelo(QStringLiteral("tCredito"))) return *m;
    TTabela &m = d.RegistraModelo(QStringLiteral("tCredito"), QStringLiteral("credito"), QStringLiteral("CODIGO"));
    m.Propriedades(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    m.Propriedades(QStringLiteral("VALORAB")).displayFormat = QStringLiteral("#,##0.00");
    return m;
}

// A static inside the function is built on first use, so an opener can be installed at any moment
// of start-up. The reference returned lets the setter replace the stored function.
AbridorVendaCredito &abridorVenda()
{
    static AbridorVendaCredito f;
    return f;
}

void abreVenda(int numero)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test. The user gets
    // a message and the caller carries on normally.
    if (!abridorVenda()) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    abridorVenda()(numero);
}

}  // namespace

void SetAbridorVendaOuPedido(AbridorVendaCredito f) { abridorVenda() = std::move(f); }
void AbreVendaOuPedido(int numero) { abreVenda(numero); }

TFormRegCredito::TFormRegCredito(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegCredito"));
    setWindowTitle(QStringLiteral("Crédito"));
    SetModeIns(true);
    SetAfterEdit(true);
    SetBeforePost(true);
    auto *f = new QFormLayout(pnlCampos());
    lblCodigo = NovoPainel(pnlCampos(), "lblCodigo", 80);
    lblData = NovoPainel(pnlCampos(), "lblData", 80);
    lblPosicao = NovoPainel(pnlCampos(), "lblPosicao", 80);
    lblProcesso = NovoPainel(pnlCampos(), "lblProcesso", 80);
    edtRESP = NovoEdit(pnlCampos(), "edtRESP");
    // Lets through at most six digits. Empty text is valid too, and edtRespExit treats it as no
    // customer.
    edtRESP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtRESP));
    lblNome = NovoPainel(pnlCampos(), "lblNome", 80);
    edtVALOR = NovoControle<TEditNum>(pnlCampos(), "edtVALOR");
    edtVALOR->setMaxLength(9);
    lblDisponivel = NovoPainel(pnlCampos(), "lblDisponivel", 80);
    edtREFCIA = NovoEdit(pnlCampos(), "edtREFCIA", 20);
    LinhasDeFormulario(f, {{QStringLiteral("Código:"), lblCodigo},
                           {QStringLiteral("Data:"), lblData},
                           {QStringLiteral("Posição:"), lblPosicao},
                           {QStringLiteral("Nº Processo:"), lblProcesso},
                           {QStringLiteral("Cliente:"), edtRESP}});
    f->addRow(QString(), lblNome);
    LinhasDeFormulario(f, {{QStringLiteral("Valor:"), edtVALOR},
                           {QStringLiteral("Disponível:"), lblDisponivel},
                           {QStringLiteral("Referência:"), edtREFCIA}});
    btnHistorico = new QPushButton(QStringLiteral("Histórico"), pnlCampos());
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    f->addRow(btnHistorico);
    connect(btnHistorico, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnHistoricoClick(); }); });
    connect(edtRESP, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtRespExit(); }); });
}

void TFormRegCredito::FormShow()
{
    // The model comes first, since the field properties below are set on the dataset it defines.
    // They are in place before the base FormShow runs.
    SetModeloDataSet(modeloCredito(), QStringLiteral("CODIGO"));
    PropriedadesCampo &p = cliDtSet().Propriedades(QStringLiteral("RESP"));
    p.required = true;
    p.displayLabel = QStringLiteral("Cliente");
    cliDtSet().Propriedades(QStringLiteral("VALOR")).required = true;
    cliDtSet().Propriedades(QStringLiteral("VALOR")).displayLabel = QStringLiteral("Valor");
    // the search list and its printout title the other columns as the screen does
    const std::pair<const char *, const char *> rotulos[] = {
        {"CODIGO", "Código"},         {"DATA", "Data"},           {"POSICAO", "Posição"},
        {"PROCESSO", "Nº Processo"},  {"VALORAB", "Disponível"},  {"REFCIA", "Referência"},
        {"CODUSER", "Usuário"},       {"DTSTATUS", "Dt.Status"},  {"OBS", "Observações"},
        {"CODFIL", "Filial"}};
    // Column names are plain ASCII, but the titles have accents stored as UTF-8; read as Latin-1,
    // the "ó" of "Código" would become two wrong characters.
    for (const auto &[campo, rotulo] : rotulos)
        cliDtSet().Propriedades(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(rotulo);
    SetCamposParaSomarRelat(QStringLiteral("VALOR;VALORAB"));
    TFormReg::FormShow();
}

void TFormRegCredito::edtRespExit()
{
    // Clearing first means that an empty, zero or unknown code leaves no name from the previous
    // customer on the screen.
    lblNome->clear();
    const int cod = StrToInt2(edtRESP->text());
    if (cod <= 0) return;
    TQuery q;
    fin_NomeDoClienteCredito(cod, q);
    if (!q.IsEmpty()) lblNome->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormRegCredito::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    TTabela &ds = cliDtSet();
    // Without a current row the labels are emptied instead of reading fields.
    const bool tem = ds.Active() && !ds.IsEmpty();
    auto t = [&](const char *n) { return tem ? ds.FieldByName(QString::fromLatin1(n)).AsString().trimmed() : QString(); };
    lblCodigo->setText(t("CODIGO"));
    lblData->setText(tem ? ds.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString());
    lblPosicao->setText(t("POSICAO"));
    lblProcesso->setText(t("PROCESSO"));
    lblDisponivel->setText(tem ? CurrToStr2(ds.FieldByName(QStringLiteral("VALORAB")).AsCurrency()) : QString());
    // The name is looked up from the text of edtRESP, so this has to follow the base call and the
    // loading of the record into the controls.
    edtRespExit();
}

// Fills the new record and then the labels, which show the same starting values without waiting
// for a scroll. VALORAB is left for ProcBeforePost because the user has not typed the value yet.
void TFormRegCredito::ProcIns()
{
    TTabela &ds = cliDtSet();
    ds.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime::currentDateTime());
    ds.FieldByName(QStringLiteral("POSICAO")).SetAsString(QStringLiteral("AB"));
    ds.FieldByName(QStringLiteral("CODUSER")).SetAsInteger(SessaoAtual().codUsuario);
    ds.FieldByName(QStringLiteral("PROCESSO")).SetAsString(QStringLiteral("0"));
    // Undoes the read-only state that ProcAfterEdit leaves on the control after an earlier edit.
    edtVALOR->setReadOnly(false);
    // a new credit shows nothing of the one saved before it
    lblCodigo->clear();
    lblDisponivel->clear();
    lblNome->clear();
    lblProcesso->setText(QStringLiteral("0"));
    lblPosicao->setText(QStringLiteral("AB"));
    lblData->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

void TFormRegCredito::ProcAfterEdit()
{
    // the value of a saved credit never changes
    edtVALOR->setReadOnly(true);
}

// On insertion the whole value is still available: a credit of 150.00 is saved with VALORAB
// 150.00. On a later edit VALORAB is not touched, so what has already been used stays deducted,
// and VALOR is read again from the database.
void TFormRegCredito::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    if (ds.State() == EstadoDataSet::Inserindo) {
        ds.FieldByName(QStringLiteral("VALORAB")).SetAsCurrency(ds.FieldByName(QStringLiteral("VALOR")).AsCurrency());
        ds.FieldByName(QStringLiteral("CODFIL")).SetAsInteger(SessaoAtual().codFilial);
        ds.FieldByName(QStringLiteral("DTSTATUS")).SetAsDateTime(QDateTime::currentDateTime());
    } else {
        // the value stays the one saved, whatever the control holds
        TQuery q;
        fin_ValorDoCredito(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), q);
        ds.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(q.FieldByName(QStringLiteral("valor")).AsCurrency());
    }
}

void TFormRegCredito::mF3Click()
{
    TTabela &ds = cliDtSet();
    // F3 does nothing without a record or while one is being edited or inserted.
    if (!ds.Active() || ds.IsEmpty() || ds.State() != EstadoDataSet::Navegando) return;
    if (ds.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed() != QLatin1String("AB"))
        Aviso(QStringLiteral("Função de cancelamento disponível somente a Créditos em Aberto."));
    // Answering no ends the operation through Abort, before a transaction is opened.
    if (!pergunta(QStringLiteral("Confirma cancelamento do crédito?"))) Abort();
    const int cod = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    try {
        // Confirma is reached only when fin_CancelaCredito returns normally. On an exception t is
        // destroyed before the handler runs, so the transaction object is already gone while the
        // message is on screen. The rethrow keeps the reload below from running as if the
        // cancellation had worked.
        TransacaoSql t;
        fin_CancelaCredito(cod);
        t.Confirma();
    } catch (...) {
        MsgAlerta(QStringLiteral("Não foi possível processar a solicitação."));
        throw;
    }
    // Loads the same credit again so that the screen shows its position after the cancellation.
    CarregaRegistro(cod);
}

void TFormRegCredito::btnHistoricoClick()
{
    TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty()) return;
    TFormRegCreditoHistorico::Mostra(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

// Reads the amounts from the database by the credit's number instead of taking them from the form,
// so it needs no open record.
QString TFormRegCreditoHistorico::Titulo(int credito)
{
    TQuery q;
    fin_SaldoDoCredito(credito, q);
    return QStringLiteral("Crédito nº ") + QString::number(credito) + QStringLiteral(" de ") +
           CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency()) + QStringLiteral(" :: Disponível ") +
           CurrToStr2(q.FieldByName(QStringLiteral("valorab")).AsCurrency());
}

void TFormRegCreditoHistorico::Carrega(int credito, TQuery &q)
{
    fin_UsosDoCredito(credito, q);
    // Hidden columns remain in the query: Mostra still reads "posicao" to choose the colour of
    // each row.
    for (const char *n : {"posicao", "valorcredito", "valorabcredito"}) q.FieldByName(QString::fromLatin1(n)).SetVisible(false);
    q.FieldByName(QStringLiteral("operacao")).SetDisplayLabel(QStringLiteral("Operação"));
    q.FieldByName(QStringLiteral("valor")).SetDisplayLabel(QStringLiteral("Valor"));
    q.FieldByName(QStringLiteral("valor")).SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TFormRegCreditoHistorico::VisualizaVenda(const QString &operacao)
{
    const QString op = operacao.trimmed();
    // An operation that is blank or contains a hyphen is refused: " 1234 " is trimmed and opens
    // sale 1234, while "12-3" stops here.
    if (op.isEmpty() || op.contains(QLatin1Char('-'))) Aviso(QStringLiteral("Registro de venda desconhecido."));
    abreVenda(StrToInt2(op));
}

void TFormRegCreditoHistorico::CarregaTitulosPagos(int operacao, TQuery &q)
{
    fin_RecebimentosDaOperacao(operacao, q);
}

void TFormRegCreditoHistorico::VisualizaMovimento(const QString &operacao)
{
    bool ok = false;
    // The whole text must be a number. "12-3" fails, shows the first message and goes on with 0,
    // which the next test refuses; "0" gets only the second message.
    int op = operacao.trimmed().toInt(&ok);
    if (!ok) {
        MsgAlerta(QStringLiteral("Movimento desconhecido no registro selecionado."));
        op = 0;
    }
    if (op <= 0) Aviso(QStringLiteral("Não há movimento algum vinculado ao registro."));
    TQuery m;
    fin_MovimentoPdvDoCredito(op, m);
    // No movement found gives an empty kind, which ends in the last branch with its notice.
    const QString tipo = m.IsEmpty() ? QString() : m.FieldByName(QStringLiteral("movto")).AsString().trimmed();
    if (tipo == QLatin1String("VE")) {
        abreVenda(op);
    } else if (tipo == QLatin1String("RE")) {
        // Declared before the window and so destroyed after it; the rows outlive the form that
        // shows them.
        TQuery q;
        CarregaTitulosPagos(op, q);
        TFormConsultaPequeno f(q, QStringLiteral("Títulos pagos com o Crédito Selecionado"), TFormPadrao::JanelaPrincipal());
        Dialogos::Executa(f);
    } else {
        Aviso(QStringLiteral("Movimento não disponível para visualização para o registro selecionado."));
    }
}

// Builds the history window on the stack and runs it as a dialog, so q and f both last until it is
// closed.
void TFormRegCreditoHistorico::Mostra(int credito)
{
    TQuery q;
    Carrega(credito, q);
    TFormConsultaPequeno f(q, Titulo(credito), TFormPadrao::JanelaPrincipal());
    f.setWindowTitle(QStringLiteral("Histórico de Movimentação de Crédito"));
    auto *barra = new QHBoxLayout();
    auto *venda = new QPushButton(QStringLiteral("Venda"), &f);
    venda->setObjectName(QStringLiteral("btnVenda"));
    venda->setToolTip(QStringLiteral("Visualizar o registro de venda utilizado pelo crédito selecionado."));
    auto *movimento = new QPushButton(QStringLiteral("Movimento"), &f);
    movimento->setObjectName(QStringLiteral("btnMovimento"));
    movimento->setToolTip(QStringLiteral("Visualizar movimento."));
    barra->addWidget(venda);
    barra->addWidget(movimento);
    barra->addStretch();
    // Position 0 puts the buttons above what the form already has in its layout.
    if (auto *l = qobject_cast<QBoxLayout *>(f.layout())) l->insertLayout(0, barra);
    // Holds q by reference and is read at the moment of the click, so the buttons act on the row
    // that is current then. The handlers copy this lambda but still share q, which is destroyed
    // only after f.
    auto operacaoAtual = [&q] {
        return q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("operacao")).AsString() : QString();
    };
    QObject::connect(venda, &QPushButton::clicked, &f, [=] { ExecutaProtegido([=] { VisualizaVenda(operacaoAtual()); }); });
    QObject::connect(movimento, &QPushButton::clicked, &f, [=] { ExecutaProtegido([=] { VisualizaMovimento(operacaoAtual()); }); });
    // cancelled uses are drawn in red
    if (TDbGrid *g = f.dbGrid())
        g->SetCorCelula([](const TDataSet &ds, int linha, const TField &) -> QColor {
            // The grid asks about an arbitrary row, so the value is read by row number and the
            // query's current record stays where it is. An invalid QColor means no colour of its
            // own.
            const TField *p = ds.FindField(QStringLiteral("posicao"));
            return p && ds.Bruto(linha, p->Index()).toString().trimmed() == QLatin1String("C") ? QColor(Qt::red) : QColor();
        });
    Dialogos::Executa(f);
}
