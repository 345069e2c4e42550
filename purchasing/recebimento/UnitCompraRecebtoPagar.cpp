/*
 * Splits the amount of one goods receipt into instalments and writes them as accounts payable.
 * FormShow builds a fresh entry object, lancamento_, from Tag(), and that object holds the amounts
 * and the list of instalments, while the form types into it and shows what it reports. The normal
 * path is btnIncluirClick for each instalment, then Totalizar to offer what is left, and
 * btnF7Click once the entry is complete. Grid rows and the entry's instalments run in the same
 * order, which the deletion relies on. The handlers count on Aviso not returning: what follows it
 * assumes the check has passed.
 */
#include "purchasing/recebimento/UnitCompraRecebtoPagar.h"

#include "purchasing/documento/Recebimento.h"

#include "finance/UnitRegPortador.h"
#include "registers/pessoas/UnitRegCliente.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Grid column positions. Their order has to match both the headings given to SetColunas and the
// list of texts that btnIncluirClick passes to Adicionar; a column added in one place must be
// added in all three.
enum { gDocto, gParcela, gVencto, gRefcia, gValor, gDescAcres, gTotal, gFornec };

// Reads one name by code. The statement must carry the parameter :c and have the name as its first
// column; a code with no row gives an empty string instead of an error.
QString nomeDe(const QString &sql, int codigo)
{
    TQuery q;
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

}  // namespace

TFormCompraRecebtoPagar::TFormCompraRecebtoPagar(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebtoPagar"));
    setWindowTitle(QStringLiteral("Lançamento de Contas a Pagar "));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Lançamento Contas a Pagar"), this));
    auto *g = new QGridLayout;
    edtResp = NovoEditDigitos(this, "edtResp", 6);
    edtNomeResp = NovoPainel(this, "edtNomeResp");
    getPort = NovoEditDigitos(this, "getPort", 6);
    edtNomePort = NovoPainel(this, "edtNomePort");
    edtDocto = new TEditNota(this);
    edtDocto->setObjectName(QStringLiteral("edtDocto"));
    // the model and number of the note ("55-001234", proposed) or a plain
    // document number ("4521"); the edit's exit writes the former's number
    // with six digits and keeps the latter as typed
    edtDocto->SetMascara(QString());
    edtDocto->setMaxLength(9);
    edtDocto->setFixedWidth(80);
    edtDocto->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}|[A-Za-z0-9]{1,2}-[0-9]{0,6}")), edtDocto));
    edtParcela = NovoEditDigitos(this, "edtParcela", 2);
    edtVencto = new TEditDate(this);
    edtVencto->setObjectName(QStringLiteral("edtVencto"));
    edtValor = new TEditNum(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->SetDecimais(2);
    edtDescAcres = new TEditNum(this);
    edtDescAcres->setObjectName(QStringLiteral("edtDescAcres"));
    edtDescAcres->SetDecimais(2);
    // One field takes both discount and surcharge, so the sign decides: a value of 100.00 with
    // -5.00 here gives a total of 95.00.
    edtDescAcres->SetNegativo(true);
    getTotal = NovoPainel(this, "getTotal");
    edtRefcia = new QLineEdit(this);
    edtRefcia->setObjectName(QStringLiteral("edtRefcia"));
    edtRefcia->setMaxLength(30);
    edtGrConta = new QLineEdit(this);
    edtGrConta->setObjectName(QStringLiteral("edtGrConta"));
    edtGrConta->setInputMask(QStringLiteral("9.99.99.99.99;_"));
    edtNomeConta = NovoPainel(this, "edtNomeConta");
    edtObs = new QLineEdit(this);
    edtObs->setObjectName(QStringLiteral("edtObs"));
    edtObs->setMaxLength(199);
    int l = 0;
    // Adds one labelled row and moves l on by itself, so the order of the calls below is the order
    // on screen. The optional second widget, usually the name beside a code, spans two columns.
    auto linha = [&](const char *rotulo, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        g->addWidget(a, l, 1);
        if (b) g->addWidget(b, l, 2, 1, 2);
        ++l;
    };
    linha("Fornecedor:", edtResp, edtNomeResp);
    linha("Portador:", getPort, edtNomePort);
    linha("Documento:", edtDocto);
    linha("Parcela:", edtParcela);
    linha("Vencimento:", edtVencto);
    linha("Valor:", edtValor);
    linha("Desc./Acrés.:", edtDescAcres);
    linha("Total:", getTotal);
    linha("Referência:", edtRefcia);
    linha("Conta Gerencial:", edtGrConta, edtNomeConta);
    linha("Observação:", edtObs);
    lay->addLayout(g);

    pnlTotais_ = new QWidget(this);
    pnlTotais_->setObjectName(QStringLiteral("pnlTotais"));
    auto *gt = new QGridLayout(pnlTotais_);
    lblValorCompra = NovoPainel(pnlTotais_, "lblValorCompra");
    edtFator = new TEditNum(pnlTotais_);
    edtFator->setObjectName(QStringLiteral("edtFator"));
    edtFator->SetDecimais(2);
    edtFator->SetNegativo(true);
    lblTotalFinal = NovoPainel(pnlTotais_, "lblTotalFinal");
    lblLancado = NovoPainel(pnlTotais_, "lblLancado");
    lblEmissao = NovoPainel(pnlTotais_, "lblEmissao");
    lblDtEntrada = NovoPainel(pnlTotais_, "lblDtEntrada");
    const std::pair<const char *, QWidget *> totais[] = {{"Valor Compra:", lblValorCompra}, {"Variação (+/-):", edtFator},
                                                          {"Total:", lblTotalFinal},         {"Lançado:", lblLancado},
                                                          {"Emissão:", lblEmissao},           {"Dt.Entrada:", lblDtEntrada}};
    int k = 0;
    // Two label and value pairs go on each grid row. For k = 3 ("Lançado:") the row is 3 / 2 = 1,
    // the label goes in column 2 and the value in column 3.
    for (const auto &[rotulo, w] : totais) {
        gt->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlTotais_), k / 2, (k % 2) * 2);
        gt->addWidget(w, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    lay->addWidget(pnlTotais_);

    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Documento"), QStringLiteral("Parc."), QStringLiteral("Vencimento"), QStringLiteral("Referência"),
                      QStringLiteral("Valor"), QStringLiteral("Desc./Acr."), QStringLiteral("Total"), QStringLiteral("Fornecedor")});
    // The supplier code stays in the row's data but is of no use to the person, who already sees
    // the supplier above.
    grid->setColumnHidden(gFornec, true);
    lay->addWidget(grid, 1);
    auto *barra = new QHBoxLayout;
    auto botao = [&](const char *nome, const char *texto, void (TFormCompraRecebtoPagar::*acao)()) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        // A null action leaves the button unconnected, as for btnEsc, which is then tied straight
        // to close. The others run inside ExecutaProtegido, so their handlers can stop half way
        // through a failed check.
        if (acao) connect(b, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
        barra->addWidget(b);
        return b;
    };
    botao("btnIncluir", "Incluir", &TFormCompraRecebtoPagar::btnIncluirClick);
    botao("btnF3", "F3 - Apagar", &TFormCompraRecebtoPagar::btnF3Click);
    botao("btnF7", "F7 - Finalizar", &TFormCompraRecebtoPagar::btnF7Click);
    barra->addStretch();
    auto *esc = botao("btnEsc", "Fechar", nullptr);
    connect(esc, &QPushButton::clicked, this, &QDialog::close);
    lay->addLayout(barra);

    AoSairProtegido(getPort, [this] { getPortExit(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    AoSairProtegido(edtGrConta, [this] { edtGrContaExit(); });
    // These three handlers are named as exits but run when the value changes, so the totals follow
    // the typing without waiting for the focus to leave.
    connect(edtFator, &TEditNum::valorAlterado, this, [this] { ExecutaProtegido([this] { edtFatorExit(); }); });
    connect(edtValor, &TEditNum::valorAlterado, this, [this] { edtValorExit(); });
    connect(edtDescAcres, &TEditNum::valorAlterado, this, [this] { edtValorExit(); });
}

TFormCompraRecebtoPagar::~TFormCompraRecebtoPagar() = default;

void TFormCompraRecebtoPagar::FormShow()
{
    TFormPadrao::FormShow();
    LimparCampos();
    grconta_ = 0;
    // The entry is replaced at every show, which drops instalments typed earlier and not written.
    // Tag() therefore has to be set before the form is shown, and lancamento_ must exist before
    // Limp, which reads it through Totalizar.
    lancamento_ = std::make_unique<tLancamentoPagarCompra>(Tag());
    lblEmissao->setText(lancamento_->Emissao().toString(QStringLiteral("dd/MM/yyyy")));
    lblDtEntrada->setText(lancamento_->DtEntrada().toString(QStringLiteral("dd/MM/yyyy")));
    lblValorCompra->setText(CurrToStr2(lancamento_->ValorCompra()));
    edtDocto->setText(lancamento_->DocumentoProposto());
    edtRefcia->setText(lancamento_->Refcia());
    // Zero or less means there is no bearer to propose; code and name then both stay blank and the
    // person has to choose one.
    const int portador = PortadorPropostoCompra();
    getPort->setText(portador > 0 ? QString::number(portador) : QString());
    edtNomePort->setText(portador > 0 ? nomeDe(QStringLiteral("SELECT nome FROM portador WHERE codigo = :c"), portador) : QString());
    if (lancamento_->Fornecedor() > 0) {
        edtResp->setText(QString::number(lancamento_->Fornecedor()));
        // A supplier that comes with the receipt cannot be changed; edtRespExit tests this same
        // read-only state and skips its lookup.
        edtResp->setReadOnly(true);
        edtNomeResp->setText(nomeDe(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), lancamento_->Fornecedor()));
    }
    Limp();
    // Limp has just put the focus on the instalment number. Qt ignores setFocus on a disabled
    // widget, so when Totalizar has disabled the totals panel the focus stays there; otherwise it
    // moves to the variation.
    edtFator->setFocus();
}

// Brings the totals panel up to date from the entry and returns the amount already entered. It
// also overwrites edtValor with the remainder: if the entry reports 600.00 left, 600.00 is offered
// as the next instalment, whatever was typed there before.
Currency TFormCompraRecebtoPagar::Totalizar()
{
    const Currency lancado = lancamento_->Lancado();
    lblLancado->setText(CurrToStr2(lancado));
    lblTotalFinal->setText(CurrToStr2(lancamento_->ValorFinal()));
    // The panel contains edtFator, so disabling it is what blocks a change of the variation once
    // the entry no longer allows one.
    pnlTotais_->setEnabled(lancamento_->VariacaoLivre());
    edtValor->SetValor(lancamento_->Restante());
    return lancado;
}

// Prepares the fields for the next instalment. Document, reference, supplier and bearer are kept,
// since they normally repeat from one instalment to the next.
void TFormCompraRecebtoPagar::Limp()
{
    edtParcela->clear();
    edtVencto->Limpa();
    edtValor->SetValor(Currency());
    getTotal->setText(CurrToStr2(Currency()));
    Totalizar();
    // Has to come after Totalizar, which has just put the remainder in edtValor, so that the total
    // shown includes it.
    edtValorExit();
    edtParcela->setFocus();
}

namespace {

// The code looked up in the register of the model (a code not registered
// opens its lookup window); the name cleared with the code when nothing was
// found or chosen.
void buscaCadastro(const char *modelo, QLineEdit *codigo, QLabel *nome, const AbreCadastro &cadastro = {})
{
    // Leaving the code blank is accepted here without a message; whether it is required is checked
    // later, by btnIncluirClick and btnF7Click.
    if (codigo->text().trimmed().isEmpty()) {
        nome->clear();
        return;
    }
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m || !SQL_Browser(*m, codigo->text(), QStringLiteral("CODIGO;NOME"), {codigo, nome}, cadastro)) {
        codigo->clear();
        nome->clear();
    }
}

}  // namespace

void TFormCompraRecebtoPagar::getPortExit() { buscaCadastro("tPort", getPort, edtNomePort, CadastroDe<TFormRegPortador>()); }

void TFormCompraRecebtoPagar::edtRespExit()
{
    if (edtResp->isReadOnly()) return;
    buscaCadastro("tPessoa", edtResp, edtNomeResp, CadastroDe<TFormRegCliente>());
}

void TFormCompraRecebtoPagar::edtGrContaExit()
{
    // Cleared before anything is looked up, so a blank, zero or unknown account leaves 0 and never
    // the code of the account typed before.
    grconta_ = 0;
    const QString conta = edtGrConta->text().trimmed();
    if (conta == QLatin1String("0.00.00.00") || conta == QLatin1String("0.00.00.00.00")) {
        edtNomeConta->setText(QStringLiteral(" Saldo para aplicação inicial."));
        return;
    }
    // The input mask keeps its dots in text() even when nothing was typed, giving "....", so blank
    // is tested on the digits alone.
    if (soNumero(conta).isEmpty()) {
        edtNomeConta->clear();
        return;
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM gr_placon WHERE TRIM(conta) = :c"), {{QStringLiteral("c"), conta}}, &q);
    if (q.IsEmpty()) {
        edtNomeConta->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    // What is kept for Gravar is the internal code of the chart of accounts row, not the account
    // number typed.
    grconta_ = q.Fields(0).AsInteger();
    edtNomeConta->setText(q.Fields(1).AsString().trimmed());
}

void TFormCompraRecebtoPagar::edtFatorExit()
{
    // The variation changes the final value and with it the remainder, so Totalizar must follow
    // and replaces the amount proposed in edtValor.
    lancamento_->SetVariacao(edtFator->Valor());
    Totalizar();
}

void TFormCompraRecebtoPagar::edtValorExit() { getTotal->setText(CurrToStr2(edtValor->Valor() + edtDescAcres->Valor())); }

void TFormCompraRecebtoPagar::btnIncluirClick()
{
    ConfirmaControleAtivo();
    VerificaEdits({edtDocto, edtResp, getPort, edtParcela, edtVencto, edtValor},
                  {QStringLiteral("Documento"), QStringLiteral("Fornecedor"), QStringLiteral("Portador"), QStringLiteral("Parcela"),
                   QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    tParcelaPagar p;
    p.docto = edtDocto->text().trimmed();
    p.parcela = edtParcela->text().trimmed();
    p.vencto = edtVencto->Data();
    p.refcia = edtRefcia->text().trimmed();
    p.valor = edtValor->Valor();
    p.descAcres = edtDescAcres->Valor();
    p.fornec = edtResp->text().trimmed().toInt();
    // The entry takes the instalment before the grid does. If it refuses by throwing, no row is
    // added and the two lists stay aligned.
    lancamento_->Incluir(p);
    grid->Adicionar({p.docto, p.parcela, p.vencto.toString(QStringLiteral("dd/MM/yyyy")), p.refcia, CurrToStr2(p.valor),
                     CurrToStr2(p.descAcres), CurrToStr2(p.total()), QString::number(p.fornec)});
    // Limp does not touch this field but does add it into the total shown, so it has to be zeroed
    // first; otherwise the last discount would be counted against the next instalment.
    edtDescAcres->SetValor(Currency());
    Limp();
    // While something remains, the next instalment number is proposed in the field Limp has
    // cleared. Once the total is reached, finalising starts at once; answering no there leaves the
    // form open with its instalments, which can still be deleted.
    if (!lancamento_->Completo()) {
        edtParcela->setText(lancamento_->ProximaParcela());
    } else {
        Alo(QStringLiteral("Valor total atingido."));
        btnF7Click();
    }
}

void TFormCompraRecebtoPagar::btnF3Click()
{
    if (grid->Vazia()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do registro?"))) return;
    // Grid rows count from 1 and the entry's instalments from 0, so row 3 is instalment 2. The row
    // must be read before ExcluirLinha changes it.
    lancamento_->Apagar(grid->Row() - 1);
    grid->ExcluirLinha();
    // The deleted amount goes back into the remainder and is offered again in edtValor.
    Totalizar();
}

void TFormCompraRecebtoPagar::btnF7Click()
{
    // Checked again here because both fields can be changed after the last instalment was
    // included.
    VerificaEdits({edtResp, getPort}, {QStringLiteral("Fornecedor"), QStringLiteral("Portador")});
    if (!lancamento_->Completo())
        Aviso(QStringLiteral("Valor dos registros lançados não conferem com o valor final da operação."));
    if (!pergunta(QStringLiteral("Confirma lançamento dos registros em Contas a Pagar?"))) return;
    // The bearer, account and note are read now and handed over once for the whole set, whereas
    // supplier, document and due date were fixed in each instalment when it was included.
    lancamento_->Gravar(getPort->text().trimmed().toInt(), grconta_, edtObs->text());
    // Reached after Gravar returns; if it throws, the form stays open with the account still
    // chosen for another try.
    grconta_ = 0;
    close();
}
