/*
 * Collects ledger accounts, cost centres and adjustment shares for a batch settlement and posts
 * nothing itself. The batch dialog hands back a lot and an account through getters, while the
 * account dialog writes into the selected entries of ctrl_.Doctos. For an adjustment, the account
 * dialog opens the discount/interest dialog per row, passing the amount still free and taking back
 * what is left. Validation happens in ProcessarRelat, which sets confirmado_ and accepts only at
 * its end. The methods count on Aviso not returning: the statements after a failed check assume
 * that it passed.
 */
#include "finance/UnitFinancQuitacaoGr.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAnalitica = QStringLiteral("O lançamento só pode ser realizado em Conta Analítica.");
const QString kSemMovimento = QStringLiteral("O plano de contas deve conter um movimento cadastrado!");

QString dinheiro2(Currency v) { return CurrToStr2(v); }

}  // namespace

// Tries the typed number first and falls back to the look-up window. Use *conta only when the
// result is true: an account found by number but refused by the restriction has already been
// written there when the window opens, and it stays if the user cancels.
bool EscolheContaGerencial(const QString &numero, const QString &restricao, gerencial::ContaPlano *conta)
{
    const QString n = numero.trimmed();
    if (!n.isEmpty() && gerencial::ContaAtivaPorNumero(n, conta)) {
        if (restricao.isEmpty()) return true;
        // The number lookup knows nothing of the restriction, so the account found is tested again
        // by its code. The same condition text is also pasted into the window's filter below, so
        // its columns must be valid in both queries; qualifying them with gr_placon does that.
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo FROM gr_placon WHERE codigo = :c AND ") + restricao,
                     {{QStringLiteral("c"), conta->codigo}}, &q);
        if (!q.IsEmpty()) return true;
    }
    TTabela *modelo = Dados().Modelo(QStringLiteral("tGr_Placon"));
    if (!modelo) return false;
    // A null inativar counts as active, so accounts that never had the flag set are still offered.
    QString cond = QStringLiteral("COALESCE(gr_placon.inativar, '0') <> '1'");
    if (!restricao.isEmpty()) cond += QStringLiteral(" AND ") + restricao;
    // The filter is a named local so that it lives through the SQL_Browser call and ends with the
    // function. It has to be built before that call.
    RestricaoConsulta r(QStringLiteral(" WHERE (") + cond + QStringLiteral(")"));
    if (!SQL_Browser(*modelo, QStringLiteral("-1"), QStringLiteral("CODIGO"), {})) return false;
    return gerencial::ContaPorCodigo(SQL_BrowserResultado().FieldByName(QStringLiteral("CODIGO")).AsInteger(), conta);
}

// ---- TFormFinacQuitacaoGrBaixa ------------------------------------------------

TFormFinacQuitacaoGrBaixa::TFormFinacQuitacaoGrBaixa(const QList<gerencial::LoteDoDia> &lotes, QWidget *parent)
    : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinacQuitacaoGrBaixa"));
    setWindowTitle(QStringLiteral("Movimento(s) do dia"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("Selecione o movimento para baixa:"), pnlCampos());
    lay->addWidget(titulo);
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    // The methods below address these columns by index: 0 is the lot code read on OK, 1 and 3
    // receive the number and name of the chosen account, and 5 holds the mark, where empty means
    // unmarked.
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Conta Inicial"), QStringLiteral("Dt. Diário"),
                      QStringLiteral("Conta Nome"), QStringLiteral("Observação"), QStringLiteral("Selecione")});
    grid->SetLarguras({45, 90, 100, 200, 160, 50});
    lay->addWidget(grid, 1);
    auto *linha = new QHBoxLayout;
    auto *rot = new QLabel(QStringLiteral("Conta:"), pnlCampos());
    edtConta = gerencial::EditConta(pnlCampos(), "edtConta");
    rot->setBuddy(edtConta);
    btnConta = NovoBotao(pnlCampos(), "btnConta", QStringLiteral("Conta"));
    linha->addWidget(rot);
    linha->addWidget(edtConta);
    linha->addWidget(btnConta);
    linha->addStretch();
    lay->addLayout(linha);
    lay->addWidget(new QLabel(QStringLiteral("Selecione o movimento clicando duas vezes no registro,  e informe a conta "
                                             "clicando no botão."),
                              pnlCampos()));
    for (const auto &l : lotes)
        grid->Adicionar({QString::number(l.codigo), l.cntFixo, l.diario.toString(QStringLiteral("dd/MM/yyyy")), l.nomeConta,
                         l.obs, QString()});
    grid->SetRow(1);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { gridDblClick(); }); });
    connect(btnConta, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnContaClick(); }); });
}

void TFormFinacQuitacaoGrBaixa::gridDblClick()
{
    const int r = grid->Row();
    if (grid->Vazia() || r < 1) return;
    // Unmarking is handled before the search for other marks; otherwise a marked row would find
    // itself in that search and could not be cleared.
    if (!grid->Cells(5, r).isEmpty()) {
        grid->SetCells(5, r, QString());
        return;
    }
    // At most one row may carry the mark. A second one is refused rather than moved, so the user
    // has to unmark the first row before choosing another.
    for (int i = 1; i < grid->RowCount(); ++i)
        if (!grid->Cells(5, i).isEmpty()) Aviso(QStringLiteral("Já existe movimento selecionado!"));
    grid->SetCells(5, r, QStringLiteral("*"));
}

void TFormFinacQuitacaoGrBaixa::btnContaClick()
{
    const int r = grid->Row();
    if (grid->Vazia() || r < 1) Aviso(QStringLiteral("Movimento não selecionado!"));
    gerencial::ContaPlano c;
    // The pattern needs the dot: 1.2.01 passes, while 1 itself and 11.3 do not. Cancelling the
    // window leaves the row and conta_ as they were.
    if (!EscolheContaGerencial(gerencial::ContaDigitada(edtConta), QStringLiteral("gr_placon.conta LIKE '1.%'"), &c)) return;
    // The opening balance account is accepted without the analytic test; other accounts must pass
    // it.
    if (c.conta != gerencial::ContaSaldoInicial() && !gerencial::ContaAnalitica(gerencial::ContasAnaliticas(), c.conta)) {
        // The edit is cleared before the warning because nothing after Aviso runs.
        edtConta->clear();
        Aviso(kAnalitica);
    }
    edtConta->setText(c.conta);
    grid->SetCells(1, r, c.conta);
    grid->SetCells(3, r, c.nome);
    conta_ = c;
}

void TFormFinacQuitacaoGrBaixa::ProcessarRelat()
{
    // Data rows start at 1, so 0 can stand for no mark.
    int marcada = 0;
    for (int i = 1; i < grid->RowCount(); ++i)
        if (!grid->Cells(5, i).isEmpty()) marcada = i;
    if (marcada == 0) Aviso(QStringLiteral("Selecione algum movimento!"));
    if (grid->Cells(1, marcada).isEmpty()) Aviso(QStringLiteral("Selecione uma conta para o movimento selecionado!"));
    gerencial::ContaPlano c;
    // The account is read again by its code to get at its movto, which must be filled in. The
    // order of the tests matters: without a chosen account there is no code to look up, and movto
    // is meaningful only after a successful read.
    if (conta_.codigo == 0 || !gerencial::ContaPorCodigo(conta_.codigo, &c) || c.movto.isEmpty()) Aviso(kSemMovimento);
    // The lot comes from the marked row, which need not be the row the cursor is on.
    lote_ = grid->Cells(0, marcada).toInt();
    confirmado_ = true;
    accept();
}

// ---- TFormFinancGrSelecionaConta ----------------------------------------------

TFormFinancGrSelecionaConta::TFormFinancGrSelecionaConta(tCtrlFinanc &ctrl, Currency ajuste, QWidget *parent)
    : TFormConfRelat2(parent), ctrl_(ctrl)
{
    setObjectName(QStringLiteral("FormFinancGrSelecionaConta"));
    setWindowTitle(QStringLiteral("Confirmação de Conta"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Selecione as contas para os documentos"), pnlCampos()));
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    // Columns 0, 6 and 10 are working data, given a width of -1: the document code that leads back
    // to ctrl_.Doctos, the account code written on OK, and the adjustment already given to the
    // row. Columns 3, 4 and 7 to 9 only display. Inserting a column means renumbering the indexes
    // in the methods below.
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Documento"), QStringLiteral("SubTotal"), QStringLiteral("Conta"),
                      QStringLiteral("Nome Conta"), QStringLiteral("Centro de Custo"), QString(), QStringLiteral("Desconto"),
                      QStringLiteral("Juros"), QStringLiteral("Multa"), QString()});
    grid->SetLarguras({-1, 80, 60, 100, 200, 200, -1, 200, 200, 200, -1});
    lay->addWidget(grid, 1);
    auto *linha = new QGridLayout;
    auto *rc = new QLabel(QStringLiteral("Conta:"), pnlCampos());
    edtConta = gerencial::EditConta(pnlCampos(), "edtConta");
    rc->setBuddy(edtConta);
    btnConta = NovoBotao(pnlCampos(), "btnConta", QStringLiteral("Conta"));
    auto *rcc = new QLabel(QStringLiteral("Centro de Custo:"), pnlCampos());
    edtCentroCusto = NovoEdit(pnlCampos(), "edtCentroCusto");
    rcc->setBuddy(edtCentroCusto);
    btnCentroCusto = NovoBotao(pnlCampos(), "btnCentroCusto", QStringLiteral("Centro de Custo"));
    btnDescAcres = NovoBotao(pnlCampos(), "btnDescAcres", QStringLiteral("Desconto/Acréscimo"));
    lblRestante = NovoPainel(pnlCampos(), "lblRestante");
    linha->addWidget(rc, 0, 0);
    linha->addWidget(edtConta, 0, 1);
    linha->addWidget(btnConta, 0, 2);
    linha->addWidget(rcc, 1, 0);
    linha->addWidget(edtCentroCusto, 1, 1);
    linha->addWidget(btnCentroCusto, 1, 2);
    linha->addWidget(btnDescAcres, 2, 2);
    linha->addWidget(lblRestante, 2, 1);
    lay->addLayout(linha);

    // The sign picks the mode and the amount is kept positive: -50.00 gives a discount with 50.00
    // to distribute, 12.50 gives an addition with 12.50. With zero, restante_ stays zero, so the
    // check on OK passes without the hidden button.
    if (ajuste.isZero()) {
        btnDescAcres->hide();
        lblRestante->hide();
    } else {
        desconto_ = ajuste < Currency();
        restante_ = desconto_ ? -ajuste : ajuste;
    }
    mostraRestante();
    // the adjustment columns start empty, and so do the documents' shares of
    // it: what an earlier, abandoned finalization assigned is not posted
    for (const auto &dp : ctrl_.Doctos) {
        dp->ContaJuros = dp->ContaMulta = dp->ContaDesconto = 0;
        dp->ValorJuros = dp->ValorMulta = dp->ValorDesconto = Currency();
    }
    for (const auto &dp : ctrl_.Doctos) {
        const tFinanc &d = *dp;
        if (!d.Selecionado) continue;
        QStringList l{QString::number(d.Codigo), d.Docto, CurrToStr2(d.ValorAb) + QStringLiteral(" ")};
        gerencial::ContaPlano c;
        // A document that already has an account starts with it filled in. The cost centre in
        // column 5 starts empty in either case, so it has to be chosen for each row before OK.
        if (d.GrConta != 0 && gerencial::ContaPorCodigo(d.GrConta, &c))
            l << c.conta << c.nome << QString() << QString::number(c.codigo);
        else
            l << QString() << QString() << QString() << QString();
        // Each branch above adds four cells to the first three; these four complete the eleven
        // columns.
        l << QString() << QString() << QString() << QString();
        grid->Adicionar(l);
    }
    grid->SetRow(1);
    connect(btnConta, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnContaClick(); }); });
    connect(btnCentroCusto, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnCentroCustoClick(); }); });
    connect(btnDescAcres, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnDescAcresClick(); }); });
}

void TFormFinancGrSelecionaConta::mostraRestante()
{
    lblRestante->setText((desconto_ ? QStringLiteral("Desconto: ") : QStringLiteral("Acréscimo: ")) + dinheiro2(restante_));
}

// Guard for the row buttons: it warns when no data row is current, so the callers can use
// grid->Row() without testing it again.
void TFormFinancGrSelecionaConta::linhaAtual() const
{
    if (grid->Vazia() || grid->Row() < 1) Aviso(QStringLiteral("registro não selecionado!"));
}

void TFormFinancGrSelecionaConta::btnContaClick()
{
    linhaAtual();
    gerencial::ContaPlano c;
    if (!EscolheContaGerencial(gerencial::ContaDigitada(edtConta), QString(), &c)) return;
    // a settlement line on a synthetic account would count twice in its totals
    if (c.conta != gerencial::ContaSaldoInicial() && !gerencial::ContaAnalitica(gerencial::ContasAnaliticas(), c.conta)) {
        edtConta->clear();
        Aviso(kAnalitica);
    }
    const int r = grid->Row();
    grid->SetCells(3, r, c.conta);
    grid->SetCells(4, r, c.nome);
    // This code, not the number or name shown, is what ProcessarRelat stores in GrConta, so the
    // three cells must change together.
    grid->SetCells(6, r, QString::number(c.codigo));
    edtCentroCusto->setFocus();
}

void TFormFinancGrSelecionaConta::btnCentroCustoClick()
{
    linhaAtual();
    TTabela *modelo = Dados().Modelo(QStringLiteral("tGrCntCusto"));
    if (!modelo) return;
    if (!SQL_Browser(*modelo, edtCentroCusto->text(), QStringLiteral("CODIGO"), {})) return;
    TQuery &q = SQL_BrowserResultado();
    const int cod = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    // Code and name share one cell, and ProcessarRelat takes the code back from before the first
    // dot: 12.Loja S.A. yields 12, so dots in the name do no harm.
    grid->SetCells(5, grid->Row(), QString::number(cod) + QStringLiteral(".") + nome);
    if (QWidget *ok = Controle(QStringLiteral("btnOK"))) ok->setFocus();
}

void TFormFinancGrSelecionaConta::btnDescAcresClick()
{
    linhaAtual();
    const int r = grid->Row();
    // The row's earlier share is offered again, since the new entry replaces it. With 50.00 in all
    // and 30.00 on this row, restante_ is 20.00 and the dialog may use 50.00; entering 10.00 then
    // leaves 40.00 for the other rows.
    Currency anterior = StrToCurr2(grid->Cells(10, r));
    Currency disponivel = restante_;
    if (anterior > Currency()) disponivel += anterior;
    TFormFinancGrSelecionaContaAcrescimoDesconto d(desconto_, disponivel, this);
    Dialogos::Executa(d);
    // On cancel, restante_, the row and the document keep their earlier values, because only the
    // local disponivel was raised.
    if (!d.Confirmado()) return;
    restante_ = d.Restante();
    mostraRestante();
    grid->SetCells(10, r, CurrToStr2(d.Valor1() + d.Multa()));
    // The old texts go first, so that a fine dropped in the new entry does not stay on display in
    // column 9.
    for (int c = 7; c <= 9; ++c) grid->SetCells(c, r, QString());
    const int codigo = grid->Cells(0, r).toInt();
    // Accounts and amounts go into the document at once, without waiting for this dialog's OK.
    // That is why the constructor has to reset them when the dialog is opened again.
    for (const auto &dp : ctrl_.Doctos) {
        tFinanc &doc = *dp;
        if (doc.Codigo != codigo || !doc.Selecionado) continue;
        // In discount mode the fine is zero, so the total in column 10 equals ValorDesconto.
        if (desconto_) {
            doc.ContaDesconto = d.Conta1().codigo;
            doc.ValorDesconto = d.Valor1();
            grid->SetCells(7, r, d.Conta1().conta + QStringLiteral(" - R$ ") + dinheiro2(d.Valor1()));
        } else {
            doc.ContaJuros = d.Conta1().codigo;
            doc.ContaMulta = d.Conta2().codigo;
            doc.ValorJuros = d.Valor1();
            doc.ValorMulta = d.Multa();
            grid->SetCells(8, r, d.Conta1().conta + QStringLiteral(" - R$ ") + dinheiro2(d.Valor1()));
            if (!d.Multa().isZero())
                grid->SetCells(9, r, d.Conta2().conta + QStringLiteral(" - R$ ") + dinheiro2(d.Multa()));
        }
    }
}

void TFormFinancGrSelecionaConta::ProcessarRelat()
{
    // The checks all run before the first document is written, so a refused OK leaves GrConta and
    // CntCusto untouched.
    for (int i = 1; i < grid->RowCount(); ++i)
        if (grid->Cells(6, i).isEmpty()) Aviso(QStringLiteral("Insira a conta para todos os registros!"));
    for (int i = 1; i < grid->RowCount(); ++i)
        if (grid->Cells(5, i).isEmpty()) Aviso(QStringLiteral("Insira centro de custo para todos os registros!"));
    // The adjustment must be distributed to the last cent; while part of it has no account, the
    // dialog cannot be confirmed.
    if (restante_ > Currency()) Aviso(QStringLiteral("Faça lançamento de todo o valor de Desconto/Acréscimo!"));
    for (int i = 1; i < grid->RowCount(); ++i) {
        const int codigo = grid->Cells(0, i).toInt();
        for (const auto &dp : ctrl_.Doctos)
            if (dp->Codigo == codigo && dp->Selecionado) {
                dp->GrConta = grid->Cells(6, i).toInt();
                dp->CntCusto = grid->Cells(5, i).section(QLatin1Char('.'), 0, 0).toInt();
            }
    }
    confirmado_ = true;
    accept();
}

// ---- TFormFinancGrSelecionaContaAcrescimoDesconto -----------------------------

TFormFinancGrSelecionaContaAcrescimoDesconto::TFormFinancGrSelecionaContaAcrescimoDesconto(bool desconto,
                                                                                           Currency restante,
                                                                                           QWidget *parent)
    : TFormConfRelat2(parent), desconto_(desconto), restante_(restante)
{
    setObjectName(QStringLiteral("FormFinancGrSelecionaContaAcrescimoDesconto"));
    setWindowTitle(QStringLiteral("Selecione a conta Desconto/Acréscimos"));
    auto *g = new QGridLayout(pnlCampos());
    // Builds one row of shortcut, account, name and amount, and stores the widgets in the members
    // passed by reference. It runs once for the main amount and once for the fine.
    const auto linha = [&](int r, const char *atalho, const char *conta, const char *nome, const char *rotConta,
                           const char *rotValor, TEditNum *&valor, const char *nomeValor, QLineEdit *&eAtalho,
                           QLineEdit *&eConta, QLabel *&lNome, QLabel *&lConta, QLabel *&lValor) {
        auto *ra = new QLabel(QStringLiteral("Atalho:"), pnlCampos());
        eAtalho = NovoEdit(pnlCampos(), atalho);
        eAtalho->setMaxLength(6);
        ra->setBuddy(eAtalho);
        lConta = new QLabel(QString::fromLatin1(rotConta), pnlCampos());
        // The object name is the label text without spaces and colon: "Conta Juros: " becomes
        // ContaJuros. It is set only here, so it remains ContaJuros when discount mode changes the
        // text below.
        lConta->setObjectName(QString::fromLatin1(rotConta).remove(QLatin1Char(' ')).remove(QLatin1Char(':')));
        eConta = gerencial::EditConta(pnlCampos(), conta);
        lConta->setBuddy(eConta);
        lNome = NovoPainel(pnlCampos(), nome);
        lValor = new QLabel(QString::fromLatin1(rotValor), pnlCampos());
        valor = new TEditNum(pnlCampos());
        valor->setObjectName(QString::fromLatin1(nomeValor));
        lValor->setBuddy(valor);
        g->addWidget(ra, r, 0);
        g->addWidget(eAtalho, r, 1);
        g->addWidget(lConta, r, 2);
        g->addWidget(eConta, r, 3);
        g->addWidget(lNome, r, 4);
        g->addWidget(lValor, r, 5);
        g->addWidget(valor, r, 6);
    };
    linha(0, "edtAtalho3", "edtConta3", "lblNome3", "Conta Juros: ", "Valor Juros: ", edtJuros, "edtJuros", edtAtalho3,
          edtConta3, lblNome3, lblConta3, lblValor3);
    linha(1, "edtAtalho4", "edtConta4", "lblNome4", "Conta Multa: ", "Valor Multa: ", edtMulta, "edtMulta", edtAtalho4,
          edtConta4, lblNome4, lblConta4, lblValor4);
    // A discount has a single account and amount. Disabling the second row is more than
    // appearance: Multa() and ProcessarRelat test the enabled state to leave the fine out.
    if (desconto_) {
        lblConta3->setText(QStringLiteral("Conta Desconto: "));
        lblValor3->setText(QStringLiteral(" "));
        lblValor4->setText(QStringLiteral(" "));
        for (QWidget *w : std::initializer_list<QWidget *>{edtAtalho4, edtConta4, edtMulta, lblNome4, lblConta4})
            w->setEnabled(false);
    }
    AoSairProtegido(edtAtalho3, [this] { edtAtalho3Exit(); });
    AoSairProtegido(edtConta3, [this] { edtConta3Exit(); });
    AoSairProtegido(edtAtalho4, [this] { edtAtalho4Exit(); });
    AoSairProtegido(edtConta4, [this] { edtConta4Exit(); });
}

Currency TFormFinancGrSelecionaContaAcrescimoDesconto::Valor1() const { return edtJuros->Valor(); }
Currency TFormFinancGrSelecionaContaAcrescimoDesconto::Multa() const
{
    return edtMulta->isEnabled() ? edtMulta->Valor() : Currency();
}

// Fills the account from its shortcut. An unknown shortcut clears the number, the name and *c
// together, so no earlier account stays behind it.
void TFormFinancGrSelecionaContaAcrescimoDesconto::porAtalho(QLineEdit *atalho, QLineEdit *conta, QLabel *nome,
                                                            gerencial::ContaPlano *c)
{
    const int a = StrToInt2(atalho->text());
    // Leaving an empty shortcut must not wipe an account that was entered by number, so nothing is
    // touched here.
    if (a <= 0) return;
    if (gerencial::ContaAtivaPorAtalho(a, c)) {
        conta->setText(c->conta);
        nome->setText(c->nome);
    } else {
        *c = {};
        conta->clear();
        nome->clear();
    }
}

// Resolves the typed number into *c and shows its name. When the number is empty or unknown, *c is
// reset to code 0, which the checks on OK read as no account; the typed text is not cleared, so
// the user can correct it.
void TFormFinancGrSelecionaContaAcrescimoDesconto::porNumero(QLineEdit *conta, QLabel *nome, gerencial::ContaPlano *c)
{
    const QString n = gerencial::ContaDigitada(conta);
    if (n.isEmpty()) {
        *c = {};
        nome->clear();
        return;
    }
    if (gerencial::ContaAtivaPorNumero(n, c)) {
        nome->setText(c->nome);
    } else {
        *c = {};
        nome->clear();
    }
}

// Shortcut and number of a row write to the same account, so the one resolved last counts: conta1_
// for the first row, conta2_ for the fine.
void TFormFinancGrSelecionaContaAcrescimoDesconto::edtAtalho3Exit() { porAtalho(edtAtalho3, edtConta3, lblNome3, &conta1_); }
void TFormFinancGrSelecionaContaAcrescimoDesconto::edtConta3Exit() { porNumero(edtConta3, lblNome3, &conta1_); }
void TFormFinancGrSelecionaContaAcrescimoDesconto::edtAtalho4Exit() { porAtalho(edtAtalho4, edtConta4, lblNome4, &conta2_); }
void TFormFinancGrSelecionaContaAcrescimoDesconto::edtConta4Exit() { porNumero(edtConta4, lblNome4, &conta2_); }

void TFormFinancGrSelecionaContaAcrescimoDesconto::ProcessarRelat()
{
    // what is typed counts, also when its exit step did not run
    porNumero(edtConta3, lblNome3, &conta1_);
    if (edtConta4->isEnabled()) porNumero(edtConta4, lblNome4, &conta2_);
    VerificaEdits({edtConta3, edtJuros}, {QStringLiteral("Conta"), QStringLiteral("Juros/Acréscimo")});
    if (conta1_.codigo == 0) Aviso(QStringLiteral("Preencha uma conta!"));
    const QString lista = gerencial::ContasAnaliticas();
    if (conta1_.conta != gerencial::ContaSaldoInicial() && !gerencial::ContaAnalitica(lista, conta1_.conta)) Aviso(kAnalitica);
    // The main amount must be positive even when a fine is entered, so a fine alone is not
    // accepted.
    if (Valor1() <= Currency()) Aviso(QStringLiteral("O valor não pode ser zero!"));
    // The fine's account is tested only when there is a fine to post and an account was found; the
    // missing halves are dealt with next.
    if (Multa() > Currency() && conta2_.codigo != 0 && conta2_.conta != gerencial::ContaSaldoInicial() &&
        !gerencial::ContaAnalitica(lista, conta2_.conta))
        Aviso(kAnalitica);
    // Account and amount of the fine go together: either both are given or neither is.
    if (edtConta4->isEnabled()) {
        if (conta2_.codigo != 0 && Multa().isZero()) Aviso(QStringLiteral("Preencha o valor de multa!"));
        if (conta2_.codigo == 0 && Multa() > Currency()) Aviso(QStringLiteral("Preencha uma conta de multa!"));
    }
    // The sum may stay below what is free, leaving the rest for other documents. With 50.00 free,
    // 40.00 plus 15.00 is refused, while 25.00 plus 5.00 passes and leaves 20.00.
    if (Valor1() + Multa() > restante_) Aviso(QStringLiteral("valores são maiores que o total a ser lançado!"));
    // Subtracted only after the last check, so a refused OK can be repeated without counting the
    // amounts twice. The caller takes the result over through Restante().
    restante_ -= Valor1() + Multa();
    confirmado_ = true;
    accept();
}
