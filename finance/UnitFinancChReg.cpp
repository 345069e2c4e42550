/*
 * Collects received cheques one at a time into the grid and, on F7, turns the grid lines into
 * cheque records. Until then the grid is the only store: including a cheque checks the typed
 * fields and writes them as text cells, and F7 parses the same cells back, so both sides must
 * agree on column order and formats. Where the records go depends on quitacao_: when it is null
 * they fill the shared list that GravarCheques writes, otherwise the list of the settlement that
 * opened the window. SetModoQuitacao therefore has to run before the window is executed.
 */
#include "finance/UnitFinancChReg.h"

#include "finance/EdicoesFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc_Cheque.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Column positions of the grid. The same order is repeated by SetColunas in the constructor and by
// the list given to Adicionar in btnIncluirClick; a column moved in only one of the three makes F7
// read the wrong cell.
enum Col { cBanco, cAgencia, cConta, cNumero, cEmissao, cVencto, cValor, cCpf, cRefcia, cPessoa, cObs, cVendedor };

QString nomeDe(const QString &tabela, int codigo)
{
    // A code of zero or less gives an empty name without a query, and so does a code with no row
    // after one. The table name becomes part of the SQL text, so it has to be a fixed name from
    // the code, while the code value travels as a parameter.
    if (codigo <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM ") + tabela + QStringLiteral(" WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
}

int codigoAntesDoPonto(const QString &t)
{
    // The person and seller cells hold "code.name" and only the code is wanted back. The first dot
    // ends it, so "12.J. SILVA" gives 12 although the name has a dot of its own; a text without a
    // dot is converted whole.
    const int i = t.indexOf(QLatin1Char('.'));
    return StrToInt2(i < 0 ? t : t.left(i));
}

// The fields a cheque of the settlement and a cheque of the entry take from
// a grid line alike (the bank, the payer and the seller they keep apart).
template <class Cheque>
void lerChequeDaLinha(tGrade *g, int i, Cheque &c)
{
    c.Agencia = g->Cells(cAgencia, i).trimmed();
    c.Conta = g->Cells(cConta, i).trimmed();
    c.Numero = StrToInt2(g->Cells(cNumero, i));
    // The pattern must stay the one btnIncluirClick formats with: a cell that does not match it
    // gives an invalid QDate and no error here.
    c.Emissao = QDate::fromString(g->Cells(cEmissao, i).trimmed(), QStringLiteral("dd/MM/yyyy"));
    c.Vencto = QDate::fromString(g->Cells(cVencto, i).trimmed(), QStringLiteral("dd/MM/yyyy"));
    c.Valor = StrToCurr2(g->Cells(cValor, i));
    c.CpfCgc = g->Cells(cCpf, i).trimmed();
    c.Refcia = g->Cells(cRefcia, i).trimmed();
}

}  // namespace

TFormFinancChReg::TFormFinancChReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancChReg"));
    setWindowTitle(QStringLiteral("Lançamento de Cheques"));
    SetFecharAposInserir(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtBanco = NovoEditDigitos(p, "edtBanco", 3);
    edtAgencia = NovoEditDigitos(p, "edtAgencia", 4);
    edtConta = NovoEdit(p, "edtConta", 10);
    edtDigito = NovoEdit(p, "edtDigito", 1);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtVencto = NovoControle<TEditDate>(p, "edtVencto");
    edtValor = NovoControle<TEditNum>(p, "edtValor");
    edtValor->SetPrefixo(QStringLiteral("R$ "));
    edtCpfCgc = NovoControle<TEditCPFCGC>(p, "edtCpfCgc");
    edtRefcia = NovoEdit(p, "edtRefcia", 20);
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    edtObs = NovoEdit(p, "edtObs", 200);
    edtVendor = NovoEditDigitos(p, "edtVendor", 6);
    lblResp = NovoControle<QLabel>(p, "lblResp");
    lblVendor = NovoControle<QLabel>(p, "lblVendor");
    lblTotal = NovoControle<QLabel>(p, "lblTotal");
    int r = 0;
    // Puts a caption in col and its field in col + 1. r is captured by reference, so each ++r
    // between the calls moves the later pairs down a row. nomeRotulo is for a caption that must be
    // found again by name, as FormShow does with lblVendorRotulo.
    auto linha = [&](const char *rotulo, QWidget *w, int col, const char *nomeRotulo = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), p);
        if (nomeRotulo) l->setObjectName(QString::fromLatin1(nomeRotulo));
        g->addWidget(l, r, col);
        g->addWidget(w, r, col + 1);
    };
    linha("Banco:", edtBanco, 0); linha("Agência:", edtAgencia, 2); linha("Conta:", edtConta, 4); linha("Conta Díg.:", edtDigito, 6);
    ++r;
    linha("Número:", edtNumero, 0); linha("Emissão:", edtEmissao, 2); linha("Vencimento:", edtVencto, 4); linha("Valor:", edtValor, 6);
    ++r;
    linha("CPF/CNPJ:", edtCpfCgc, 0); linha("Referência:", edtRefcia, 2); linha("Pessoa:", edtResp, 4);
    g->addWidget(lblResp, r, 6, 1, 2);
    ++r;
    linha("Observação:", edtObs, 0);
    linha("Vendedor:", edtVendor, 4, "lblVendorRotulo");
    g->addWidget(lblVendor, r, 6, 1, 2);
    ++r;
    auto *cmc7 = new QPushButton(QStringLiteral("F2 - CMC7"), p);
    cmc7->setObjectName(QStringLiteral("btnF2"));
    cmc7->setToolTip(QStringLiteral("F2 - Efetua a leitura do código CMC7 disponível no Cheque."));
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), p);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    g->addWidget(cmc7, r, 0, 1, 2);
    g->addWidget(btnIncluir, r, 2, 1, 2);
    g->addWidget(lblTotal, r, 4, 1, 4);
    connect(cmc7, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnCMC7Click(); }); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    edtResp->installEventFilter(this);
    edtVendor->installEventFilter(this);
    grid()->SetColunas({QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Número"),
                        QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("CPF/CNPJ"),
                        QStringLiteral("Referência"), QStringLiteral("Pessoa"), QStringLiteral("Observação"),
                        QStringLiteral("Vendedor")});
}

bool TFormFinancChReg::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the person or seller field looks up its name. The event is not consumed: the base
    // filter still receives it and its answer is the one returned.
    if (SaidaDoControle(e)) {
        if (o == edtResp) ExecutaProtegido([this] { edtRespExit(); });
        if (o == edtVendor) ExecutaProtegido([this] { edtVendorExit(); });
    }
    return TFormRegLancto::eventFilter(o, e);
}

void TFormFinancChReg::FormShow()
{
    TFormRegLancto::FormShow();
    // The seller's field, name and caption are shown or hidden together; the caption has no
    // member, so it is fetched by object name. The grid keeps its seller column in both cases, so
    // the column positions hold.
    const bool vendedor = tConfig::Liga(QStringLiteral("ECF_VENDOR"));
    for (QWidget *w : {static_cast<QWidget *>(edtVendor), static_cast<QWidget *>(lblVendor), Controle("lblVendorRotulo")})
        if (w) w->setVisible(vendedor);
    limpaEntrada();
}

// A code that is not found only blanks the name beside the field, without a message.
void TFormFinancChReg::edtRespExit() { lblResp->setText(nomeDe(QStringLiteral("cliente"), StrToInt2(edtResp->text()))); }
void TFormFinancChReg::edtVendorExit() { lblVendor->setText(nomeDe(QStringLiteral("at_funario"), StrToInt2(edtVendor->text()))); }

void TFormFinancChReg::btnCMC7Click()
{
    LerCMC7NasEdicoes(edtBanco, edtAgencia, edtConta, edtDigito, edtNumero, edtVencto);
}

void TFormFinancChReg::SetModoQuitacao(tCtrlCheque *cheques, Currency valor)
{
    // The list stays the caller's and must outlive the window. The pointer being non-null is also
    // what sends processaF7 down the settlement branch.
    quitacao_ = cheques;
    setWindowTitle(QStringLiteral("Lançamento de Cheque") + QStringLiteral(" - R$ ") + CurrToStr2(valor));
    SetNoTransaction(true);
    for (QWidget *w : {static_cast<QWidget *>(edtResp), static_cast<QWidget *>(lblResp)}) w->setVisible(false);
}

bool LancaChequesQuitacao(tCtrlCheque &cheques, Currency valor)
{
    TFormFinancChReg f(TFormPadrao::JanelaPrincipal());
    f.SetModoQuitacao(&cheques, valor);
    Dialogos::Executa(f);
    // Both conditions count: a window closed without saving gives false, and so does one saved
    // with no cheque in the grid.
    return f.Salvo() && !cheques.cheques.isEmpty();
}

void TFormFinancChReg::btnIncluirClick()
{
    VerificaEdits({edtBanco, edtAgencia, edtConta, edtDigito, edtNumero, edtEmissao, edtVencto, edtValor, edtCpfCgc, edtResp},
                  {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Conta Díg."),
                   QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                   QStringLiteral("CPF/CNPJ"), QStringLiteral("Pessoa")});
    // Equal dates pass, so a cheque payable on the day it is issued is accepted; one issued on the
    // 10th and due on the 9th is refused.
    if (edtVencto->Data() < edtEmissao->Data()) Aviso(QStringLiteral("Emissão não pode ser maior que vencimento."));
    // Account and check digit become one text, "12345" and "6" giving "12345-6". The grid cell,
    // the duplicate test and ChequeCadastrado all use this joined form.
    const QString conta = edtConta->text().trimmed() + QStringLiteral("-") + edtDigito->text().trimmed();
    // In the grid test below, bank, branch and number are compared as numbers, so "001" and "1"
    // are the same bank, while the account is compared as text.
    const int numero = StrToInt2(edtNumero->text());
    // a cheque already in the grid or already registered is the same cheque typed twice
    for (int i = 1; i < grid()->RowCount(); ++i)
        if (StrToInt2(grid()->Cells(cBanco, i)) == StrToInt2(edtBanco->text()) &&
            StrToInt2(grid()->Cells(cAgencia, i)) == StrToInt2(edtAgencia->text()) &&
            grid()->Cells(cConta, i).trimmed() == conta && StrToInt2(grid()->Cells(cNumero, i)) == numero)
            Aviso(QStringLiteral("Cheque já incluído neste lançamento."));
    if (UnitFuncoesFinanc_Cheque::ChequeCadastrado(edtBanco->text(), edtAgencia->text(), conta, numero))
        Aviso(QStringLiteral("Cheque já cadastrado."));
    // Both names are looked up again so that the cells pair each code with its own name, whatever
    // the last focus change had left in the labels.
    edtRespExit();
    edtVendorExit();
    grid()->Adicionar({edtBanco->text().trimmed(), edtAgencia->text().trimmed(), conta, QString::number(numero),
                       edtEmissao->Data().toString(QStringLiteral("dd/MM/yyyy")),
                       edtVencto->Data().toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(edtValor->Valor()),
                       edtCpfCgc->text().trimmed(), edtRefcia->text().trimmed(),
                       edtResp->text().trimmed() + QStringLiteral(".") + lblResp->text(), edtObs->text().trimmed(),
                       edtVendor->text().trimmed() + QStringLiteral(".") + lblVendor->text()});
    limpaEntrada();
    atualizaTotal();
    edtBanco->setFocus();
}

void TFormFinancChReg::btnF3Click()
{
    TFormRegLancto::btnF3Click();
    // Recounted after the base has handled F3, because the text is built from the lines that
    // remain.
    atualizaTotal();
}

QString TFormFinancChReg::TextoTotal() const
{
    Currency total;
    int n = 0;
    for (int i = 1; i < grid()->RowCount(); ++i) {
        if (grid()->Cells(cNumero, i).trimmed().isEmpty()) continue;
        total += StrToCurr2(grid()->Cells(cValor, i));
        ++n;
    }
    // A total of zero or less gives no text even when lines are listed. One cheque of 80,00 gives
    // "R$ 80,00 em 1 Lançamento.", and the plural "s" comes from the second on.
    if (total <= Currency()) return QString();
    return QStringLiteral("R$ ") + CurrToStr2(total) + QStringLiteral(" em ") + QString::number(n) + QStringLiteral(" Lançamento") +
           (n > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(".");
}

void TFormFinancChReg::atualizaTotal() { lblTotal->setText(TextoTotal()); }

void TFormFinancChReg::limpaEntrada()
{
    // Clearing a field does not move the focus out of it, so the exit lookups do not run; that is
    // why the two name labels are emptied by hand below.
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtDigito, edtNumero, edtRefcia, edtResp, edtObs, edtVendor}) e->clear();
    edtCpfCgc->clear();
    edtValor->SetValor(Currency());
    edtEmissao->Limpa();
    edtVencto->Limpa();
    lblResp->clear();
    lblVendor->clear();
}

void TFormFinancChReg::processaF7()
{
    using namespace UnitFuncoesFinanc_Cheque;
    if (quitacao_) {
        // The settlement's list is rebuilt from the grid, so pressing F7 again replaces the
        // cheques instead of adding them twice.
        quitacao_->LimpaCheques();
        for (int i = 1; i < grid()->RowCount(); ++i) {
            if (grid()->Cells(cNumero, i).trimmed().isEmpty()) continue;
            ::tCheque c;
            // The settlement's cheque keeps the bank as a number, "001" becoming 1, while the
            // other cheque type keeps the text of the cell. That difference is why the bank is
            // read outside lerChequeDaLinha.
            c.Banco = StrToInt2(grid()->Cells(cBanco, i));
            lerChequeDaLinha(grid(), i, c);
            c.Obs = grid()->Cells(cObs, i).trimmed();
            quitacao_->cheques.append(c);
        }
        return;
    }
    // The list belongs to UnitFuncoesFinanc_Cheque and outlives this window, so it is emptied
    // first; otherwise cheques left in it would be written along with these.
    LimparCheques();
    for (int i = 1; i < grid()->RowCount(); ++i) {
        if (grid()->Cells(cNumero, i).trimmed().isEmpty()) continue;
        // c refers to the new entry itself, not to a copy: filling it is what hands the data to
        // GravarCheques, which takes no arguments.
        UnitFuncoesFinanc_Cheque::tCheque &c = AdicionarCheque();
        c.Banco = grid()->Cells(cBanco, i).trimmed();
        lerChequeDaLinha(grid(), i, c);
        c.Resp = codigoAntesDoPonto(grid()->Cells(cPessoa, i));
        c.Obs = grid()->Cells(cObs, i).trimmed();
        c.Vendor = codigoAntesDoPonto(grid()->Cells(cVendedor, i));
    }
    GravarCheques();
}
