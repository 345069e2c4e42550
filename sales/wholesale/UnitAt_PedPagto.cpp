/*
 * Collects how an order is paid, in three dialogs: cards, customer credits and cheques. Each works
 * against `valor`, the amount to cover, which has to be set before the dialog shows; the user adds
 * lines to a grid until their sum reaches it. Finishing checks the sum and sets `confirmado`, but
 * writes nothing. The writing is done by Grava(), a separate call to make after confirmation, once
 * `venda` holds the sale's number. Cards and cheques are read back from the grid's text, so column
 * positions and formats must match between the inclusion and Grava().
 */
#include "sales/wholesale/UnitAt_PedPagto.h"

#include "sales/documento/DadosPagamentoPedido.h"
#include "sales/documento/GravacaoAtacado.h"

#include "sales/documento/Venda.h"

#include "finance/EdicoesFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// Builds a button whose action runs inside ExecutaProtegido. Auto-default is off because Qt would
// otherwise let Enter in a field of the dialog press the button. `pai` is also the connection's
// context, so the link ends with it.
template <class F> QPushButton *botao(QWidget *pai, QLayout *lay, const char *nome, const QString &texto, F acao)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    lay->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, pai, [acao] { ExecutaProtegido(acao); });
    return b;
}

} // namespace

// ---- card ---------------------------------------------------------------------------

TFormAt_PedPagtoCT::TFormAt_PedPagtoCT(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Pedido - Lançamento de Cartões"));
    auto *lay = new QGridLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Valor:"), pnlCampos()), 0, 0);
    edtValor = NovoEditNum(pnlCampos(), "edtValor", 2);
    lay->addWidget(edtValor, 1, 0);
    lay->addWidget(new QLabel(QStringLiteral("Administradora: "), pnlCampos()), 0, 1);
    edtAdmc = NovoEdit(pnlCampos(), "edtAdmc", 3);
    lay->addWidget(edtAdmc, 1, 1);
    lblNomeAdmc = NovoPainel(pnlCampos(), "lblNomeAdmc");
    lay->addWidget(lblNomeAdmc, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("N º da Autorização:"), pnlCampos()), 0, 3);
    edtAutorizacao = NovoEdit(pnlCampos(), "edtAutorizacao", 10);
    lay->addWidget(edtAutorizacao, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("Parcelas:"), pnlCampos()), 0, 4);
    edtParcelas = NovoEdit(pnlCampos(), "edtParcelas", 2);
    lay->addWidget(edtParcelas, 1, 4);
    lay->addWidget(new QLabel(QStringLiteral("Data:"), pnlCampos()), 0, 5);
    edtData = NovoControle<TEditDate>(pnlCampos(), "edtData");
    lay->addWidget(edtData, 1, 5);
    auto *b = new QHBoxLayout;
    botao(pnlCampos(), b, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    lay->addLayout(b, 1, 6);
    grid = new tGrade(pnlCampos());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Valor"), QStringLiteral("Adm."), QStringLiteral("Descrição"),
                      QStringLiteral("Nº Autorização"), QStringLiteral("Parc."), QStringLiteral("Data")});
    lay->addWidget(grid, 2, 0, 1, 7);
    AoSairProtegido(edtValor, [this] { edtValorExit(); });
    // editingFinished comes both on Enter and on loss of focus, so the modified flag limits the
    // lookup to text the user really typed. edtAdmcExit() clears the flag first, which keeps the
    // second signal from searching again.
    connect(edtAdmc, &QLineEdit::editingFinished, this, [this] {
        if (edtAdmc->isModified()) ExecutaProtegido([this] { edtAdmcExit(); });
    });
}

void TFormAt_PedPagtoCT::showEvent(QShowEvent *e)
{
    TFormConfRelat2::showEvent(e);
    // Each show starts from nothing, so Grava() has to run before the dialog is shown again. The
    // grid and lancado_ are reset together because lancado_ is the running sum of the grid's first
    // column.
    grid->Limpar();
    lancado_ = Currency(0);
    limpaCamposPagtosCT();
}

void TFormAt_PedPagtoCT::limpaCamposPagtosCT()
{
    for (QLineEdit *e : {edtAdmc, edtAutorizacao, edtParcelas}) e->clear();
    lblNomeAdmc->clear();
    edtData->SetData(data.isValid() ? data : QDate::currentDate());
    // Proposes what is still to be covered: with 100.00 to pay and 60.00 launched it offers 40.00,
    // and it never goes below zero.
    const Currency resta = valor - lancado_;
    edtValor->SetValor(resta > Currency(0) ? resta : Currency(0));
    edtValor->setFocus();
}

// Compares with the remainder, not the whole amount; a value equal to the remainder passes.
// btnIncluirClick() calls it too, for when the field was not left.
void TFormAt_PedPagtoCT::edtValorExit()
{
    const Currency resta = valor - lancado_;
    if (edtValor->Valor() > resta)
        Aviso(QStringLiteral(" Valor lançado ultrapassa o valor restante de R$ ") + CurrToStr2(resta));
}

void TFormAt_PedPagtoCT::edtAdmcExit()
{
    edtAdmc->setModified(false);
    TTabela *modelo = Dados().Modelo(QStringLiteral("tAdmc"));
    if (!modelo) return;
    // Offers the administrators tied to no branch (null or 0) and those of the session's branch.
    RestricaoConsulta r(QStringLiteral(" WHERE (codfil IS NULL OR codfil = 0 OR codfil = :filadmc) "),
                        {{QStringLiteral("filadmc"), SessaoAtual().codFilial}});
    SQL_Browser(*modelo, edtAdmc->text(), QStringLiteral("CODIGO;NOME"), {edtAdmc, lblNomeAdmc});
}

void TFormAt_PedPagtoCT::btnIncluirClick()
{
    // The checks here have no return of their own: keeping a refused line out of the grid rests on
    // Aviso leaving the method. The sum and the grid are therefore touched only after the last
    // check.
    edtValorExit();
    VerificaEdits({edtValor, edtAdmc, edtAutorizacao, edtParcelas},
                  {QStringLiteral("Valor"), QStringLiteral("Adm."), QStringLiteral("Autorização"), QStringLiteral("Parcela")});
    // An empty name means the code has not been resolved yet, so the lookup gets one more chance
    // before the line is refused.
    if (lblNomeAdmc->text().trimmed().isEmpty()) edtAdmcExit();
    if (lblNomeAdmc->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Adm.\"."));
    const int parcelas = StrToInt2(edtParcelas->text());
    const int maximo = ve_Venda().plano.nParcelas;
    // The limit comes from the payment plan of the current sale. A single instalment passes even
    // when the plan's number is 0; two or more must fit in it.
    if (parcelas > 1 && parcelas > maximo)
        Aviso(QStringLiteral("Número de parcelas não deve exceder a %1.").arg(maximo));
    const QString autorizacao = edtAutorizacao->text().trimmed();
    // Lines are read from row 1 on. The authorization number alone decides a duplicate, even
    // between different administrators.
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l)
            if (grid->Cells(3, l).trimmed() == autorizacao) Aviso(QStringLiteral("Registro de Autorização já lançado."));
    lancado_ += edtValor->Valor();
    // Instalments below 1 are stored as 1.
    grid->Adicionar({CurrToStr2(edtValor->Valor()), QString::number(StrToInt2(edtAdmc->text())), lblNomeAdmc->text(),
                     autorizacao, QString::number(std::max(1, parcelas)), edtData->Data().toString(QStringLiteral("dd/MM/yyyy"))});
    // The date of the last included line becomes the one base date that Grava() passes for all the
    // cards.
    dataLote_ = edtData->Data();
    // Equality is enough, as edtValorExit() has already refused anything above the remainder. If
    // the user declines, the dialog stays open with 0.00 proposed.
    if (lancado_ == valor && pergunta(QStringLiteral("Valor total da venda atingido.\nConfirma finalização?"))) {
        ProcessarRelat();
        return;
    }
    limpaCamposPagtosCT();
}

void TFormAt_PedPagtoCT::ProcessarRelat()
{
    // Also guards a finish asked for directly, without going through btnIncluirClick().
    if (lancado_ < valor) Aviso(QStringLiteral(" Valor lançado é menor que o valor total."));
    // Covers a finish with no included line, possible when `valor` is zero, and a line whose date
    // was not valid.
    if (!dataLote_.isValid()) dataLote_ = edtData->Data().isValid() ? edtData->Data() : QDate::currentDate();
    confirmado = true;
    accept();
}

void TFormAt_PedPagtoCT::Grava()
{
    CartoesPedido c;
    c.venda = venda;
    c.base = dataLote_.isValid() ? dataLote_ : QDate::currentDate();
    for (int l = 1; l < grid->RowCount(); ++l) {
        // A row with no value is no card; this skips the blank row of an empty grid.
        if (grid->Cells(0, l).trimmed().isEmpty()) continue;
        c.cartoes.append({StrToCurr2(grid->Cells(0, l)), StrToInt2(grid->Cells(1, l)), grid->Cells(3, l).trimmed(),
                          std::max(1, StrToInt2(grid->Cells(4, l)))});
    }
    at_GravaCartoesPedido(c);
}

// ---- customer credit ---------------------------------------------------------------------

TFormAt_PedPagtoCR::TFormAt_PedPagtoCR(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Pagamento em Crédito"));
    // The F7 step of this dialog only works out the uses in memory; the credits are settled later,
    // in Grava().
    SetNoTransaction();
    SetFecharAposInserir();
    auto *lay = new QGridLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()), 0, 0);
    edtCodCredito = NovoEdit(pnlCampos(), "edtCodCredito", 6);
    lay->addWidget(edtCodCredito, 1, 0);
    // Each entry points at the member to fill, so one loop creates the panels in column order. The
    // captions hold accents, hence fromUtf8 below.
    const struct { QLabel **l; const char *nome; const char *rotulo; } paineis[] = {
        {&lblEmissao, "lblEmissao", "Emissão:"}, {&lblPosicao, "lblPosicao", "Posição:"},
        {&lblValor, "lblValor", "Valor:"},       {&lblAberto, "lblAberto", "Aberto:"},
        {&lblCliente, "lblCliente", "Cliente:"}};
    int c = 1;
    for (const auto &p : paineis) {
        lay->addWidget(new QLabel(QString::fromUtf8(p.rotulo), pnlCampos()), 0, c);
        *p.l = NovoPainel(pnlCampos(), p.nome);
        lay->addWidget(*p.l, 1, c++);
    }
    lblTitular = NovoPainel(pnlCampos(), "lblTitular");
    lay->addWidget(lblTitular, 1, c++);
    auto *b = new QHBoxLayout;
    botao(pnlCampos(), b, "btnInserir", QStringLiteral("Inserir"), [this] { btnInserirClick(); });
    lay->addLayout(b, 1, c);
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Emissão"), QStringLiteral("Processo"),
                        QStringLiteral("Valor"), QStringLiteral("Cliente")});
    // As with the card administrator, only typed text starts a search, not each Enter or loss of
    // focus.
    connect(edtCodCredito, &QLineEdit::editingFinished, this, [this] {
        if (edtCodCredito->isModified()) ExecutaProtegido([this] { edtCodCreditoExit(); });
    });
}

void TFormAt_PedPagtoCR::edtCodCreditoExit()
{
    edtCodCredito->setModified(false);
    // Clears everything before searching, so a code that is empty or not found never keeps the
    // data of the credit shown before. btnInserirClick() also counts on this: an empty position
    // tells it that no credit is loaded.
    for (QLabel *l : {lblEmissao, lblPosicao, lblValor, lblAberto, lblCliente, lblTitular}) l->clear();
    titular_ = 0;
    const QString texto = edtCodCredito->text().trimmed();
    if (texto.isEmpty()) return;
    TQuery q;
    at_AbreCredito(StrToInt2(texto), q);
    if (q.IsEmpty()) {
        edtCodCredito->clear();
        return;
    }
    lblEmissao->setText(q.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    lblPosicao->setText(q.FieldByName(QStringLiteral("posicao")).AsString().trimmed());
    lblValor->setText(CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency()));
    lblAberto->setText(CurrToStr2(q.FieldByName(QStringLiteral("valorab")).AsCurrency()));
    titular_ = q.FieldByName(QStringLiteral("resp")).AsInteger();
    lblCliente->setText(QString::number(titular_));
    lblTitular->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

// Sums the open balances in column 3, not the part of each credit to be used, so the result may
// pass `valor`.
Currency TFormAt_PedPagtoCR::totLancto() const
{
    Currency t;
    if (grid()->Vazia()) return t;
    for (int l = 1; l < grid()->RowCount(); ++l) t += StrToCurr2(grid()->Cells(3, l));
    return t;
}

void TFormAt_PedPagtoCR::btnInserirClick()
{
    VerificaEdits({edtCodCredito}, {QStringLiteral("Código")});
    if (lblPosicao->text().isEmpty()) edtCodCreditoExit();
    // Once the amount is covered no further credit is taken, so only the last one in the grid can
    // be used in part.
    if (totLancto() >= valor)
        Aviso(QStringLiteral("Não é possível efetivar o lançamento em crédito.\nTotal lançado confere com valor final."));
    // The credit must belong to the order's customer; holder 999999 is accepted for whichever
    // customer.
    if (titular_ != 999999 && titular_ != cliente) Aviso(QStringLiteral("Crédito indisponível - pertencente a outro titular."));
    // Needs a balance above zero and a position beginning with "A". Both are read from the panels,
    // so they are as fresh as the last lookup.
    if (StrToCurr2(lblAberto->text()) <= Currency(0) || !lblPosicao->text().startsWith(u'A'))
        Aviso(QStringLiteral("Crédito informado está inválido."));
    // Passing through a number drops leading zeros, so "007" and "7" count as the same credit.
    const QString codigo = QString::number(StrToInt2(edtCodCredito->text()));
    if (!grid()->Vazia())
        for (int l = 1; l < grid()->RowCount(); ++l)
            if (grid()->Cells(0, l).trimmed() == codigo) Aviso(QStringLiteral("Crédito já lançado."));
    grid()->Adicionar({codigo, lblEmissao->text(), lblPosicao->text(), lblAberto->text(), lblTitular->text()});
    edtCodCredito->clear();
    // With the code now empty this just clears the panels and titular_, leaving nothing of the
    // inserted credit for the next one.
    edtCodCreditoExit();
    if (totLancto() >= valor &&
        pergunta(QStringLiteral("Valor do(s) crédito(s) informado(s) confere com valor total.\nConfirma finalização?")))
        btnF7Click();
}

void TFormAt_PedPagtoCR::processaF7()
{
    if (totLancto() < valor) Aviso(QStringLiteral("Total lançado não confere com valor informado."));
    // Rebuilt on each F7, so a second attempt does not list the same credits twice.
    usos_.clear();
    Currency resta = valor;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        if (resta <= Currency(0)) break;
        const Currency aberto = StrToCurr2(grid()->Cells(3, l));
        resta -= aberto;
        // The credits are used in grid order and the last one only for what is missing. For 100.00
        // with credits of 70.00 and 50.00, the first leaves 30.00 and is used whole; the second
        // takes the remainder to -20.00 and is used for 50.00 - 20.00 = 30.00.
        usos_.append({StrToInt2(grid()->Cells(0, l)), resta < Currency(0) ? aberto + resta : aberto});
    }
    confirmado = true;
}

void TFormAt_PedPagtoCR::Grava()
{
    // A refused credit aborts in the middle of the list, when the ones before it have already been
    // settled; undoing them is left to the caller.
    for (const Uso &u : usos_)
        if (!QuitarCreditoCliente(u.credito, QString::number(venda), u.valor))
            MsgAlertaAborta(QStringLiteral("Crédito informado está inválido."));
}

// ---- cheques --------------------------------------------------------------------------------

TFormAt_PedPagtoCH::TFormAt_PedPagtoCH(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Pedido"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("  Lançamento em Cheque"), this));
    auto *g = new QGridLayout;
    int c = 0;
    // Puts a caption over its field and moves on one column, so the order of the calls is the
    // order on screen.
    auto coluna = [&](const QString &rotulo, QWidget *w) {
        g->addWidget(new QLabel(rotulo, this), 0, c);
        g->addWidget(w, 1, c++);
    };
    edtBanco = NovoEdit(this, "edtBanco", 3);
    coluna(QStringLiteral("Banco:"), edtBanco);
    edtAgencia = NovoEdit(this, "edtAgencia", 4);
    coluna(QStringLiteral("Agência:"), edtAgencia);
    edtConta = NovoEdit(this, "edtConta", 10);
    coluna(QStringLiteral("Conta:"), edtConta);
    edtDigito = NovoEdit(this, "edtDigito", 1);
    coluna(QString(), edtDigito);
    edtNumero = NovoEdit(this, "edtNumero", 6);
    coluna(QStringLiteral("Número:"), edtNumero);
    edtVencto = NovoControle<TEditDate>(this, "edtVencto");
    coluna(QStringLiteral("Vencimento:"), edtVencto);
    edtValor = NovoEditNum(this, "edtValor", 2);
    coluna(QStringLiteral("Valor:"), edtValor);
    edtCpfCgc = new TEditCPFCGC(this);
    edtCpfCgc->setObjectName(QStringLiteral("edtCpfCgc"));
    coluna(QStringLiteral("CPF/CNPJ:"), edtCpfCgc);
    edtPort = NovoEdit(this, "edtPort", 4);
    coluna(QStringLiteral("Portador:"), edtPort);
    lblNomePort = NovoPainel(this, "lblNomePort");
    g->addWidget(lblNomePort, 1, c++);
    lay->addLayout(g);
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Número"),
                      QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("CPF/CNPJ"),
                      QStringLiteral("Portador"), QStringLiteral("Descrição")});
    lay->addWidget(grid, 1);
    auto *b = new QHBoxLayout;
    botao(this, b, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    // The name given on creation is replaced at once: the button is found as "btnF2", not
    // "BitBtn1".
    botao(this, b, "BitBtn1", QStringLiteral("F2 - Scanear CMC7"), [this] { BitBtn1Click(); })->setObjectName(QStringLiteral("btnF2"));
    botao(this, b, "btnF3", QStringLiteral("F3 - Apagar"), [this] { btnF3Click(); });
    botao(this, b, "btnF7", QStringLiteral("F7 - Finalizar"), [this] { btnF7Click(); });
    auto *cancelar = NovoBotao(this, "btnChCancel", QStringLiteral("Cancelar"));
    // Leaves through reject() without touching `confirmado`, so the flag and not the grid's
    // content tells whether the cheques count.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    b->addWidget(cancelar);
    lay->addLayout(b);
    AoSairProtegido(edtPort, [this] { edtPortExit(); });
}

void TFormAt_PedPagtoCH::showEvent(QShowEvent *e)
{
    TFormPadrao::showEvent(e);
    // Only the first show clears the dialog; cheques already launched are still there when it is
    // shown again, unlike in the card dialog.
    if (preparado_) return;
    preparado_ = true;
    LimparCampos();
    // Has to come before LimparGets(), which works out the proposed value from the grid.
    grid->Limpar();
    LimparGets();
    edtBanco->setFocus();
}

Currency TFormAt_PedPagtoCH::Totaliza() const
{
    Currency t;
    if (grid->Vazia()) return t;
    for (int l = 1; l < grid->RowCount(); ++l) t += StrToCurr2(grid->Cells(5, l));
    return t;
}

// Prepares the next cheque. Bank, branch, account, digit and CPF/CNPJ stay as they are, so a run
// of cheques from one account needs only number, due date and value.
void TFormAt_PedPagtoCH::LimparGets()
{
    const Currency g = Totaliza();
    edtNumero->clear();
    edtVencto->Limpa();
    // With 500.00 to pay and 200.00 launched it proposes 300.00; once the amount is reached it
    // proposes zero.
    edtValor->SetValor(g >= valor ? Currency(0) : valor - g);
    const int port = SessaoAtual().inicio.portCH;
    edtPort->setText(port > 0 ? QString::number(port) : QString());
    // Text set by code does not count as leaving the field, so the name has to be refreshed by
    // hand.
    edtPortExit();
}

void TFormAt_PedPagtoCH::edtPortExit()
{
    TQuery q;
    at_NomeDoPortador(StrToInt2(edtPort->text()), q);
    // An unknown bearer only blanks the name; nothing is refused here.
    lblNomePort->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormAt_PedPagtoCH::BitBtn1Click()
{
    LerCMC7NasEdicoes(edtBanco, edtAgencia, edtConta, edtDigito, edtNumero, edtVencto);
}

void TFormAt_PedPagtoCH::btnIncluirClick()
{
    VerificaEdits({edtBanco, edtAgencia, edtConta, edtDigito, edtNumero, edtVencto, edtValor, edtCpfCgc, edtPort},
                  {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Dígito"),
                   QStringLiteral("Número"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                   QStringLiteral("CPF/CNPJ"), QStringLiteral("Portador")});
    // Tests the sum before this cheque, so one cheque may go past the amount; btnF7Click() deals
    // with the excess as change.
    if (Totaliza() >= valor) Aviso(QStringLiteral("Os valores lançados em cheque já competem ao total informado."));
    // Account and digit are joined as "12345-6", and this one form serves the database search, the
    // duplicate check and the grid.
    const QString conta = edtConta->text().trimmed() + u'-' + edtDigito->text().trimmed();
    ConsultarChequeCadastrado(edtNumero->text().trimmed(), edtBanco->text().trimmed(), edtAgencia->text().trimmed(), conta);
    // The query leaves its rows in the data module's shared stored procedure, so they are read
    // right here, before another call can replace them.
    TDataSet &sp = Dados().StoredProc().DataSet();
    if (sp.Active())
        for (sp.First(); !sp.Eof(); sp.Next()) {
            const QString p = sp.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed();
            // Only a cheque found in position AB or PG blocks the launch; one in another position
            // may be launched again.
            if (p == QLatin1String("AB") || p == QLatin1String("PG")) Aviso(QStringLiteral("Cheque já cadastrado na base de dados."));
        }
    // The same cheque means equal bank, branch, account, number and CPF/CNPJ. Due date and value
    // are left out, so changing them does not get a repeated cheque through.
    if (!grid->Vazia() && grid->Locates({0, 1, 2, 3, 6}, {edtBanco->text().trimmed(), edtAgencia->text().trimmed(), conta,
                                                          edtNumero->text().trimmed(), edtCpfCgc->text().trimmed()}))
        Aviso(QStringLiteral("Cheque já lançado."));
    grid->Adicionar({edtBanco->text().trimmed(), edtAgencia->text().trimmed(), conta, edtNumero->text().trimmed(),
                     edtVencto->Data().toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(edtValor->Valor()),
                     edtCpfCgc->text().trimmed(), QString::number(StrToInt2(edtPort->text())), lblNomePort->text()});
    // Comes before the finish, so that if the user answers no there, the fields already stand
    // ready for another cheque.
    LimparGets();
    if (Totaliza() >= valor) btnF7Click();
}

void TFormAt_PedPagtoCH::btnF3Click()
{
    if (grid->Vazia()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do cheque?"))) return;
    grid->ExcluirLinha();
    // Brings the value of the deleted cheque back into the proposed amount.
    LimparGets();
}

void TFormAt_PedPagtoCH::btnF7Click()
{
    const Currency g = Totaliza();
    if (valor > g)
        Aviso(QStringLiteral("Os lançamentos em cheque devem atingir o valor mínimo de R$%1.").arg(CurrToStr2(valor)));
    if (!pergunta(QStringLiteral("Confirma lançamento do(s) cheque(s) ?"))) return;
    // Reset on each attempt, so a choice made earlier does not survive after the cheques were
    // changed and no longer exceed the amount.
    trocoEmCredito_ = false;
    // Change exists only when the cheques pass the amount: 550.00 for an order of 500.00 leaves
    // 50.00. Option 1, the credit, sets the flag; other answers leave it false, and cash is
    // preselected.
    if (g > valor)
        trocoEmCredito_ = EscolheOpcao(QStringLiteral("Disponibilidade do Troco"),
                                       {QStringLiteral("&1.Dinheiro"), QStringLiteral("&2.Crédito")}, 0) == 1;
    confirmado = true;
    accept();
}

void TFormAt_PedPagtoCH::Grava()
{
    // Filled by position, so the order here has to follow the fields of ChequesPedido.
    ChequesPedido c{venda, codOff, cliente, vendedor, valor, trocoEmCredito_, {}};
    for (int l = 1; l < grid->RowCount(); ++l) {
        if (grid->Cells(0, l).trimmed().isEmpty()) continue;
        // The columns follow the order used in btnIncluirClick(), and the due date is parsed with
        // the same format it was written in; a change on one side needs the same on the other.
        c.cheques.append({grid->Cells(0, l), grid->Cells(1, l), grid->Cells(2, l), grid->Cells(3, l),
                          QDate::fromString(grid->Cells(4, l), QStringLiteral("dd/MM/yyyy")), StrToCurr2(grid->Cells(5, l)),
                          grid->Cells(6, l), StrToInt2(grid->Cells(7, l))});
    }
    at_GravaChequesPedido(c);
}
