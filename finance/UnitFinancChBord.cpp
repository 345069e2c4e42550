/*
 * Gathers cheques into a bordereau and lists the bordereaux of a period. The register keeps its
 * working data in bordero_: FormShow empties or loads it, btnIncluirClick and btnF3Click change
 * its cheques, mostraCheques draws grid and total from it, and processaF7 hands it to Grava. The
 * consult opens that register with 0 for a new bordereau or with the selected codigo for an
 * existing one. Its actions on a row first ask selecionado for the code and stop on 0; opening,
 * closing and cancelling end with a refresh of the list.
 */
#include "finance/UnitFinancChBord.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>


namespace {
// The order must match both the headings given to SetColunas and the values mostraCheques adds,
// since cells are addressed by position. cCodigo is hidden from the user but btnF3Click needs it
// to find the cheque behind a row.
enum Col { cCodigo, cBanco, cAgencia, cConta, cNumero, cVencto, cCpf, cValor, cCliente };
// Pads with zeros to at least four digits and never cuts: 27 gives "0027", 12345 stays "12345".
QString quatro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
}  // namespace

TFormFinancChBordReg::TFormFinancChBordReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancChBordReg"));
    setWindowTitle(QStringLiteral("Borderô de Cheque"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtBanco = NovoEditDigitos(p, "edtBanco", 4);
    lblBanco = NovoPainel(p, "lblBanco", 200);
    lblPosicao = NovoPainel(p, "lblPosicao", 80);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    lblCheque = NovoPainel(p, "lblCheque", 300);
    lblTotal = NovoPainel(p, "lblTotal", 100);
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Emissão:"), {edtEmissao}},
                           {QStringLiteral("Banco:"), {edtBanco, lblBanco}},
                           {QStringLiteral("Posição:"), {lblPosicao}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Número do Cheque:"), {edtNumero}},
                           {{}, {btnIncluir}},
                           {{}, {lblCheque}, 2},
                           {QStringLiteral("Total:"), {lblTotal}}});
    AoSairProtegido(edtBanco, [this] { edtBancoExit(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                        QStringLiteral("Número"), QStringLiteral("Vencimento"), QStringLiteral("CPF/CNPJ Emitente"), QStringLiteral("Valor"),
                        QStringLiteral("Cliente")});
    grid()->setColumnHidden(cCodigo, true);
}

// Starts from an empty bordereau on each showing, so nothing from an earlier one is carried over,
// and loads the stored one only when Tag is above 0. The grid is drawn last, once bordero_ has its
// final content in either case.
void TFormFinancChBordReg::FormShow()
{
    TFormRegLancto::FormShow();
    bordero_ = tBorderoCheque();
    lblPosicao->setText(QStringLiteral("Aberto"));
    edtEmissao->SetData(QDate::currentDate());
    if (Tag() > 0) {
        if (!bordero_.Carrega(Tag())) Aviso(QStringLiteral("Registro não encontrado."));
        edtEmissao->SetData(bordero_.emissao);
        // The emission date of an existing bordereau is fixed; processaF7 still reads it from the
        // field, so the field must hold the loaded date.
        edtEmissao->setEnabled(false);
        edtBanco->setText(QString::number(bordero_.banco));
        // Setting the text in code does not count as leaving the field, so the bank's name has to
        // be looked up by an explicit call.
        edtBancoExit();
        setWindowTitle(QStringLiteral("Borderô de Cheque nº ") + quatro(bordero_.numero));
        edtBanco->setFocus();
    } else {
        edtEmissao->setFocus();
    }
    mostraCheques();
}

// Zero, or anything that does not convert to a positive number, blanks the name instead of
// querying.
void TFormFinancChBordReg::edtBancoExit()
{
    const int c = StrToInt2(edtBanco->text());
    lblBanco->setText(c > 0 ? NomeCadastroFinanc(QStringLiteral("chpagb"), c) : QString());
}

// Redraws everything from bordero_.cheques, so that list and not the grid decides what is shown.
// The bank number is padded to three digits: 33 appears as "033".
void TFormFinancChBordReg::mostraCheques()
{
    grid()->Limpar();
    for (const tChequeBordero &c : bordero_.cheques)
        grid()->Adicionar({QString::number(c.codigo), QStringLiteral("%1").arg(c.banco, 3, 10, QLatin1Char('0')), c.agencia, c.conta, c.numero,
                           c.vencto.toString(QStringLiteral("dd/MM/yyyy")), c.cpfCgc, CurrToStr2(c.valor), c.cliente});
    lblTotal->setText(CurrToStr2(bordero_.Total()));
}

// Looks the cheque up by number within the user's branch, lets the user choose when several match,
// and adds it to bordero_ only after the checks and the confirmation. The steps after each Aviso
// or Abort count on those calls leaving the method.
void TFormFinancChBordReg::btnIncluirClick()
{
    VerificaEdits({edtNumero}, {QStringLiteral("Número do Cheque")});
    TQuery q;
    PesquisaChequeBordero(StrToInt2(edtNumero->text()), SessaoAtual().codFilial, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // One match needs no choice. With two or more, giving up the choice ends the inclusion without
    // a message; otherwise the row the query stands on is the one read below.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, QStringLiteral("Cheques"))) return;
    const tChequeBordero c = ChequeBorderoDaLinha(q);
    // Filled before the checks so the user can see which cheque a refusal or the question refers
    // to. It is cleared only after a successful inclusion.
    lblCheque->setText(c.vencto.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + c.cpfCgc + QStringLiteral("  ") +
                       CurrToStr2(c.valor) + QStringLiteral("  ") + c.cliente + QStringLiteral("  ") +
                       QStringLiteral("%1").arg(c.banco, 3, 10, QLatin1Char('0')) + QStringLiteral(" ") + c.agencia + QStringLiteral(" ") + c.conta);
    // Duplicates are judged by codigo and not by cheque number, because cheques of different banks
    // may share a number.
    for (const tChequeBordero &x : bordero_.cheques)
        if (x.codigo == c.codigo) Aviso(QStringLiteral("Cheque já informado."));
    // A cheque already tied to this same bordereau is let through, so one taken out with F3 can be
    // put back before saving. While editing bordereau 12, a cheque marked 12 passes and one marked
    // 15 is refused with "0015".
    if (c.bordero > 0 && c.bordero != bordero_.numero)
        Aviso(QStringLiteral("Cheque já lançado no borderô nº ") + quatro(c.bordero) + QStringLiteral("."));
    if (!pergunta(QStringLiteral("Dados OK?"))) Abort();
    bordero_.Inclui(c);
    mostraCheques();
    edtNumero->clear();
    lblCheque->clear();
    edtNumero->setFocus();
}

// Lets the base class handle the removal from the grid, then brings bordero_ in line with the
// outcome. The cheque's code is read beforehand, because afterwards the row may be gone; a row of
// 0 or less gives code 0 and leaves the list alone.
void TFormFinancChBordReg::btnF3Click()
{
    const int linha = grid()->Row();
    const int codigo = linha > 0 ? StrToInt2(grid()->Cells(cCodigo, linha)) : 0;
    TFormRegLancto::btnF3Click();
    // A code still found in the grid means the row was not removed, so the cheque stays in the
    // list too.
    if (codigo > 0 && !grid()->Locate(cCodigo, QString::number(codigo)))
        for (int i = 0; i < bordero_.cheques.size(); ++i)
            if (bordero_.cheques[i].codigo == codigo) bordero_.cheques.removeAt(i--);
    lblTotal->setText(CurrToStr2(bordero_.Total()));
}

// Date and bank live only in the fields until this point, while the cheques are already in
// bordero_; both fields are required and must be copied before Grava.
void TFormFinancChBordReg::processaF7()
{
    VerificaEdits({edtEmissao, edtBanco}, {QStringLiteral("Emissão"), QStringLiteral("Banco")});
    bordero_.emissao = edtEmissao->Data();
    bordero_.banco = StrToInt2(edtBanco->text());
    // an edited bordereau (Tag = its number) closes after the save; a new one starts another
    bordero_.Grava(SessaoAtual().codUsuario, SessaoAtual().codFilial);
    if (Tag() <= 0) bordero_ = tBorderoCheque();
}

// ---- consult ------------------------------------------------------------------------

TFormFinancChBordCon::TFormFinancChBordCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancChBordCon"));
    setWindowTitle(QStringLiteral("Borderô de Cheques"));
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    // The search passes the index of this list, 0 for "Geral" to 3 for "Cancelado", and not its
    // text, so the order of the entries is part of the contract with SqlConsultaBorderoCheques.
    cbxPosicao = NovaLista(p, "cbxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                           {QStringLiteral("Posição:"), {cbxPosicao}},
                           {{}, {btnPesquisar}}});
    btnEmite = NovoBotaoProtegido(this, "btnEmite", QStringLiteral("Emitir"), [this] { btnEmiteClick(); });
    btnEmite->setToolTip(QStringLiteral("Emite o borderô selecionado."));
    btnFecha = NovoBotaoProtegido(this, "btnFecha", QStringLiteral("Fechar Borderô"), [this] { btnFechaClick(); });
    btnFecha->setToolTip(QStringLiteral("Efetua fechamento do borderô."));
    btnCancela = NovoBotaoProtegido(this, "btnCancela", QStringLiteral("Cancelar Borderô"), [this] { btnCancelaClick(); });
    // The buttons are created on the form and move into the navigation bar here, so that bar must
    // already have a layout.
    QLayout *nav = Controle("toolBar_Nav")->layout();
    for (QPushButton *b : {btnEmite, btnFecha, btnCancela}) nav->addWidget(b);
    if (auto *f5 = Controle<QPushButton>("btnF5"))
        connect(f5, &QPushButton::clicked, this, [this] {
            ExecutaProtegido([this] {
                AbrirForm<TFormFinancChBordReg>(0);
                // Without a search on screen there is no list to bring up to date.
                if (EmResultado()) refreshInterno();
            });
        });
    if (auto *f6 = Controle<QPushButton>("btnF6"))
        connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    SetCamposTotais(QStringLiteral("total"));
    SetCamposOcultos(QStringLiteral("Usuário;dtStatus"));
}

// Returns 0 both before any search and for an empty result, so callers need a single test and
// never read a field from a query without rows.
int TFormFinancChBordCon::selecionado() const
{
    if (!EmResultado() || tQry.IsEmpty()) return 0;
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// The parameter list starts empty, is passed along while the SQL is built and then goes to
// ConsultaSQL with it, so the text and its values must stay together.
void TFormFinancChBordCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    QList<QPair<QString, QVariant>> p;
    const QString sql = SqlConsultaBorderoCheques(edtDt1->Data(), edtDt2->Data(), cbxPosicao->currentIndex(), SessaoAtual().codFilial, p);
    SetTituloRelatorio(QStringLiteral("Borderô de Cheques entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :: Posição: ") +
                       cbxPosicao->currentText());
    ConsultaSQL(sql, true, p);
}

void TFormFinancChBordCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Borderô"}, {"emissao", "Emissão"}, {"posicao", "Posição"}, {"total", "Total"}});
    FormataCampos(tQry, {"total"}, QStringLiteral("#,##0.00"));
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText([](const TField &c) {
            const QString p = c.AsString().trimmed();
            return p == QLatin1String("A") ? QStringLiteral("Aberto") : p == QLatin1String("F") ? QStringLiteral("Fechado")
                   : p == QLatin1String("C") ? QStringLiteral("Cancelado") : p;
        });
}

// A cancelled bordereau is refused before the register opens. The refresh follows whether or not
// anything was saved there.
void TFormFinancChBordCon::btnF6Click()
{
    const int n = selecionado();
    if (n == 0) return;
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C"))
        Aviso(QStringLiteral("Não é possível visualizar borderô cancelado."));
    AbrirForm<TFormFinancChBordReg>(n);
    refreshInterno();
}

// The print data is fetched afresh by the bordereau's code, so it does not depend on the columns
// of the consult; an empty answer stops before the report.
void TFormFinancChBordCon::btnEmiteClick()
{
    const int n = selecionado();
    if (n == 0) return;
    TQuery q;
    ImpressaoBorderoCheques(n, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_Totaliza(TituloBorderoCheques(n), q, QStringLiteral("VALOR"), QString(), QStringLiteral("POSICAO;EMISSAO;NBANCO;NOMEBANCO"));
}

void TFormFinancChBordCon::btnFechaClick()
{
    const int n = selecionado();
    if (n == 0) return;
    // The state is checked before the question, so the user is not asked to confirm something that
    // would then be refused.
    ExigeBorderoAberto(n);
    if (!pergunta(QStringLiteral("Confirma fechamento do borderô nº ") + quatro(n) + QStringLiteral(" ?"))) Abort();
    MsgStatus(QStringLiteral("Inicializando transação..."));
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    // This object lives until the method ends, so its destructor runs after the refresh and also
    // when the closing throws.
    MsgStatusEscopo fecha;
    FechaBorderoCheques(n, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    refreshInterno();
}

// Follows the same order as btnFechaClick: state check, question, change, refresh. Answering no
// leaves through Abort before anything is changed.
void TFormFinancChBordCon::btnCancelaClick()
{
    const int n = selecionado();
    if (n == 0) return;
    ExigeBorderoAberto(n);
    if (!pergunta(QStringLiteral("Confirma cancelamento do borderô nº ") + quatro(n) + QStringLiteral(" ? "))) Abort();
    MsgStatus(QStringLiteral("Iniciando transação..."));
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo fecha;
    CancelaBorderoCheques(n, SessaoAtual().codUsuario);
    refreshInterno();
}
