/*
 * Enters stand-alone receivables or payables, either one document or a series of instalments
 * sharing the same header data. FormShow adapts the fields to the side given by Receber(), loads
 * the account list and resets the form. As code fields are left, eventFilter runs the lookups that
 * fill in names and CodGrConta. For a series, btnMostraParcelaMistoClick generates rows in the
 * grid, which gridDblClick lets the user alter one by one through TFormFinancRegAvulsoEdit.
 * ProcessarRelat checks the input, builds the list of documents from fields or grid and hands it
 * to avulso::Grava in one call.
 */
#include "finance/UnitFinancRegAvulso.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/BaixaGerencial.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/LancamentoAvulso.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "registers/pessoas/UnitRegCliente.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A tamanho of 0 leaves Qt's default length. For numeric fields the length usually sets the real
// limit: with 2 the largest entry is 99, although the validator would accept 999999.
QLineEdit *edicao(QWidget *pai, const char *nome, int tamanho = 0, bool numerica = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) e->setMaxLength(tamanho);
    if (numerica) e->setValidator(new QIntValidator(0, 999999, e));
    return e;
}

// The width of the instalment column, as the database declares it.
int larguraParcela(const QString &tabela, int padrao)
{
    // The condition 1 = 0 returns no rows but still describes the column, which is all that is
    // needed here. The table name is joined into the SQL as it stands, so callers must pass fixed
    // names, as FormShow does.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT parcela FROM ") + tabela + QStringLiteral(" WHERE 1 = 0"), &q);
    const int p = q.FieldCount() > 0 ? q.Fields(0).Precisao() : 0;
    // Only a precision from 1 to 9 is believed. A column declared with 3 digits gives 3, while 0
    // or 10 falls back to padrao.
    return p > 0 && p < 10 ? p : padrao;
}

// The label that names a field on the screen.
QLabel *rotuloDe(QWidget *tela, QWidget *campo)
{
    // Works through the buddy link, so a field whose label was never given setBuddy yields null;
    // callers test for that.
    for (QLabel *l : tela->findChildren<QLabel *>())
        if (l->buddy() == campo) return l;
    return nullptr;
}

}  // namespace

TFormFinancRegAvulso::TFormFinancRegAvulso(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRegAvulso"));
    setWindowTitle(QStringLiteral("Administração Financeira"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lblTitulo = NovoRotulo(p, "lblTitulo", QStringLiteral("Contas a Pagar/Receber"));
    lay->addWidget(lblTitulo);
    lay->addWidget(new QLabel(QStringLiteral("Área para Lançamento Avulso."), p));
    auto *g = new QGridLayout;
    // The helper below captures this by reference and advances it, so the order of the calls is
    // the order of the rows on the screen.
    int linha = 0;
    // label, field (as wide as `largura`, or across the line when 0) and the name found beside it
    const auto campo = [&](const QString &rotulo, QWidget *w, QWidget *extra = nullptr, QLabel **lbl = nullptr,
                           int largura = 120) {
        auto *r = new QLabel(rotulo, p);
        // Besides the keyboard shortcut role, this link is how rotuloDe later finds the label to
        // hide or disable it with its field.
        r->setBuddy(w);
        if (lbl) *lbl = r;
        g->addWidget(r, linha, 0);
        if (largura > 0) {
            w->setFixedWidth(largura);
            g->addWidget(w, linha, 1);
        } else {
            // Takes columns 1 and 2, the second being where extra goes, so a full-width field must
            // not be given an extra widget.
            g->addWidget(w, linha, 1, 1, 2);
        }
        if (extra) {
            extra->setMinimumWidth(250);
            g->addWidget(extra, linha, 2);
        }
        ++linha;
    };
    // The positions carry meaning: boxLanctoClick and ProcessarRelat take 0 as the single entry
    // and 1 as the series.
    boxLancto = NovaLista(p, "boxLancto", {QStringLiteral("Avulso"), QStringLiteral("Misto")});
    campo(QStringLiteral("Lançamento:"), boxLancto, nullptr, nullptr, 160);
    edtDocto = NovoControle<TEditNota>(p, "edtDocto");
    campo(QStringLiteral("Documento:"), edtDocto, nullptr, nullptr, 65);
    // The length is provisional; FormShow replaces it with the width of the table's own column.
    edtParcela = edicao(p, "edtParcela", 2, true);
    campo(QStringLiteral("Parcela:"), edtParcela, nullptr, &lblParcela, 50);
    edtResp = edicao(p, "edtResp", 6, true);
    edtResp->installEventFilter(this);
    lblNome = NovoPainel(p, "lblNome");
    campo(QStringLiteral("Cliente:"), edtResp, lblNome, &lblResp, 80);
    edtRefcia = edicao(p, "edtRefcia", 30);
    campo(QStringLiteral("Referência:"), edtRefcia, nullptr, nullptr, 0);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    campo(QStringLiteral("Emissão:"), edtEmissao);
    edtVencto = NovoControle<TEditDate>(p, "edtVencto");
    campo(QStringLiteral("Vencimento:"), edtVencto);
    edtTaxa = NovoControle<TEditNum>(p, "edtTaxa");
    campo(QStringLiteral("Taxa:"), edtTaxa, nullptr, &lblTaxa);
    edtProtesto = edicao(p, "edtProtesto", 2, true);
    edtProtesto->setToolTip(QStringLiteral("Número de dias a protesto após vencimento."));
    campo(QStringLiteral("Dias Prot.:"), edtProtesto, nullptr, nullptr, 50);
    edtValor = NovoControle<TEditNum>(p, "edtValor");
    campo(QStringLiteral("Valor:"), edtValor);
    getPortador = edicao(p, "getPortador", 4, true);
    getPortador->installEventFilter(this);
    lblPortador = NovoPainel(p, "lblPortador");
    campo(QStringLiteral("Portador:"), getPortador, lblPortador, nullptr, 60);
    edtObs = edicao(p, "edtObs", 100);
    campo(QStringLiteral("Observação:"), edtObs, nullptr, nullptr, 0);
    edtCodfil = edicao(p, "edtCodfil", 4, true);
    edtCodfil->installEventFilter(this);
    lblFilial = NovoPainel(p, "lblFilial");
    campo(QStringLiteral("Filial:"), edtCodfil, lblFilial, nullptr, 60);
    edtVendor = edicao(p, "edtVendor", 6, true);
    edtVendor->installEventFilter(this);
    lblVendor = NovoPainel(p, "lblVendor");
    campo(QStringLiteral("Vendedor:"), edtVendor, lblVendor, nullptr, 80);
    edtGrConta = gerencial::EditConta(p, "edtGrConta");
    edtGrConta->installEventFilter(this);
    lblGrConta = NovoPainel(p, "lblGrConta");
    campo(QStringLiteral("Conta Gerencial:"), edtGrConta, lblGrConta);
    g->setColumnStretch(2, 1);
    // the mixed entry's panel beside the fields, not under them: the screen
    // keeps within a 1366×768 display
    auto *lado = new QHBoxLayout;
    lado->addLayout(g, 1);
    lay->addLayout(lado, 1);

    // Grouping these controls in one widget lets boxLanctoClick enable or disable them together,
    // since Qt children follow their parent's state.
    pnlMisto = NovoControle<QWidget>(p, "pnlMisto");
    auto *gm = new QGridLayout(pnlMisto);
    gm->addWidget(new QLabel(QStringLiteral("Lançamento Misto"), pnlMisto), 0, 0, 1, 3);
    // Position 1 is passed to avulso::GeraParcelas as the fixed due day option, so the order of
    // the items must hold.
    edtVenctoOp = NovaLista(pnlMisto, "edtVenctoOp", {QStringLiteral("Adicionais"), QStringLiteral("Fixo")});
    edtVenctoParam = edicao(pnlMisto, "edtVenctoParam", 3, true);
    edtVenctoParam->setAccessibleName(QStringLiteral("Dias ou dia do vencimento"));
    auto *rv = new QLabel(QStringLiteral("Vencimento:"), pnlMisto);
    rv->setBuddy(edtVenctoOp);
    gm->addWidget(rv, 1, 0);
    gm->addWidget(edtVenctoOp, 1, 1);
    gm->addWidget(edtVenctoParam, 1, 2);
    // Position 0 means the value is split among the instalments and 1 that each gets it whole.
    // Both the generation and the final sum check depend on this order.
    boxValorOp = NovaLista(pnlMisto, "boxValorOp", {QStringLiteral("Dividir o valor entre as parcelas."), QStringLiteral("Aplicar o valor às parcelas.")});
    edtValorParam = NovoControle<TEditNum>(pnlMisto, "edtValorParam");
    edtValorParam->setAccessibleName(QStringLiteral("Valor das parcelas"));
    auto *rvl = new QLabel(QStringLiteral("Valor:"), pnlMisto);
    rvl->setBuddy(boxValorOp);
    gm->addWidget(rvl, 2, 0);
    gm->addWidget(boxValorOp, 2, 1);
    gm->addWidget(edtValorParam, 2, 2);
    btnMostraParcelaMisto = new QPushButton(QStringLiteral("Processar"), pnlMisto);
    btnMostraParcelaMisto->setObjectName(QStringLiteral("btnMostraParcelaMisto"));
    btnMostraParcelaMisto->setAutoDefault(false);
    gm->addWidget(btnMostraParcelaMisto, 3, 2);
    grid = NovoControle<tGrade>(pnlMisto, "grid");
    grid->SetColunas({QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    grid->installEventFilter(this);
    gm->addWidget(grid, 4, 0, 1, 3);
    lado->addWidget(pnlMisto, 1);

    // activated fires only when the user picks an item, not on setCurrentIndex, which is why
    // FormShow calls boxLanctoClick itself.
    connect(boxLancto, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxLanctoClick(); }); });
    connect(edtVenctoOp, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxLanctoClick(); }); });
    connect(boxValorOp, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxLanctoClick(); }); });
    connect(btnMostraParcelaMisto, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnMostraParcelaMistoClick(); }); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { gridDblClick(); }); });
}

bool TFormFinancRegAvulso::eventFilter(QObject *o, QEvent *e)
{
    if (SaidaDoControle(e)) {
        // With DoExtrato the person field is disabled by FormShow, and leaving it must not start a
        // lookup.
        if (o == edtResp && edtResp->isEnabled()) ExecutaProtegido([this] { edtRespExit(); });
        if (o == getPortador) ExecutaProtegido([this] { getPortadorExit(); });
        if (o == edtCodfil) ExecutaProtegido([this] { edtCodfilExit(); });
        if (o == edtVendor) ExecutaProtegido([this] { edtVendorExit(); });
        if (o == edtGrConta) ExecutaProtegido([this] { edtGrContaExit(); });
    }
    if (o == grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Enter on the grid edits the row just as a double click does. Returning true consumes the
        // key, so neither the grid nor the form acts on it as well.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ExecutaProtegido([this] { gridDblClick(); });
            return true;
        }
    }
    return TFormConfRelat2::eventFilter(o, e);
}

void TFormFinancRegAvulso::FormShow()
{
    TFormConfRelat2::FormShow();
    // the ledger's one list of analytic accounts (active accounts only)
    contas_ = gerencial::ContasAnaliticas();
    const bool filiais = SessaoAtual().variasFiliais;
    edtCodfil->setVisible(filiais);
    lblFilial->setVisible(filiais);
    if (QLabel *r = rotuloDe(this, edtCodfil)) r->setVisible(filiais);
    // The salesperson exists only for receivables, and only when the configuration uses one. The
    // field's visibility then serves as the flag for this in edtRespExit and ProcessarRelat.
    const bool vendedor = Receber() && tConfig::UsaVendedor();
    edtVendor->setVisible(vendedor);
    lblVendor->setVisible(vendedor);
    if (QLabel *r = rotuloDe(this, edtVendor)) r->setVisible(vendedor);
    if (Receber()) {
        lblTitulo->setText(QStringLiteral("Contas a Receber."));
        lblResp->setText(QStringLiteral("Cliente:"));
        edtRefcia->setMaxLength(20);
        edtProtesto->hide();
        if (QLabel *r = rotuloDe(this, edtProtesto)) r->hide();
    } else {
        lblTitulo->setText(QStringLiteral("Contas a Pagar."));
        lblResp->setText(QStringLiteral("Fornecedor:"));
        edtTaxa->hide();
        lblTaxa->hide();
    }
    // When the column's width can't be used, receivables fall back to 2 digits and payables to 3.
    edtParcela->setMaxLength(larguraParcela(Receber() ? QStringLiteral("receber") : QStringLiteral("pagar"), Receber() ? 2 : 3));
    // The reset has to precede PessoaInicial, or it would wipe the person just filled in.
    limpa();
    boxLancto->setCurrentIndex(0);
    boxLanctoClick();
    if (PessoaInicial > 0) {
        edtResp->setText(QString::number(PessoaInicial));
        edtRespExit();
    }
    // The entry is tied to the given person when opened from the statement, so the code can't be
    // changed.
    edtResp->setEnabled(!DoExtrato);
}

void TFormFinancRegAvulso::limpa()
{
    LimparCampos();
    for (QLabel *l : {lblNome, lblPortador, lblFilial, lblVendor, lblGrConta}) l->clear();
    // The account code is kept apart from the visible field, so clearing the fields alone would
    // carry the last account into the next document.
    CodGrConta = 0;
    grid->Limpar();
    // A configured bearer of zero or less leaves the field empty, and getPortadorExit then just
    // clears the name.
    const int portador = tConfig::Inteiro(QStringLiteral("PORTCC"));
    getPortador->setText(portador > 0 ? QString::number(portador) : QString());
    getPortadorExit();
    if (SessaoAtual().variasFiliais) {
        // With a single branch the field is hidden and left unset; ProcessarRelat takes the branch
        // from the session instead.
        edtCodfil->setText(QString::number(SessaoAtual().codFilial));
        edtCodfilExit();
    }
}

void TFormFinancRegAvulso::edtRespExit()
{
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    if (!modelo) return;
    // When the lookup fails or is given up, the salesperson is left as it was.
    if (!SQL_Browser(*modelo, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, lblNome}, CadastroDe<TFormRegCliente>()))
        return;
    // Read before edtVendorExit runs, since that starts another lookup through the same browser. A
    // person with a salesperson replaces whatever was typed in edtVendor; a code of 0 leaves it.
    const int vendedor = SQL_BrowserResultado().FieldByName(QStringLiteral("AT_FUNARIO")).AsInteger();
    if (vendedor > 0 && edtVendor->isVisible()) {
        edtVendor->setText(QString::number(vendedor));
        edtVendorExit();
    }
}

void TFormFinancRegAvulso::edtVendorExit()
{
    if (edtVendor->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFunario")))
        SQL_Browser(*m, edtVendor->text(), QStringLiteral("CODIGO;NOME"), {edtVendor, lblVendor});
}

void TFormFinancRegAvulso::getPortadorExit()
{
    // Both empty and 0 stand for no bearer, so the name is cleared and no lookup opens.
    if (getPortador->text().trimmed().isEmpty() || getPortador->text().trimmed() == QLatin1String("0")) {
        lblPortador->clear();
        return;
    }
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPort")))
        SQL_Browser(*m, getPortador->text(), QStringLiteral("CODIGO;NOME"), {getPortador, lblPortador});
}

void TFormFinancRegAvulso::edtCodfilExit()
{
    if (edtCodfil->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFiliais")))
        SQL_Browser(*m, edtCodfil->text(), QStringLiteral("CODIGO;NOME"), {edtCodfil, lblFilial});
}

// Turns the typed number into CodGrConta, the value that is saved. An account found by number is
// shown with its stored number and name first, and is then still refused if it is missing from the
// analytic accounts in contas_, which undoes all three settings.
void TFormFinancRegAvulso::edtGrContaExit()
{
    const QString numero = gerencial::ContaDigitada(edtGrConta);
    // The opening balance account is accepted ahead of the analytic check and saved with code 0.
    if (numero == gerencial::ContaSaldoInicial()) {
        lblGrConta->setText(QStringLiteral(" Saldo para aplicação inicial."));
        CodGrConta = 0;
        return;
    }
    gerencial::ContaPlano c;
    if (!numero.isEmpty() && gerencial::ContaAtivaPorNumero(numero, &c)) {
        edtGrConta->setText(c.conta);
        lblGrConta->setText(c.nome);
        CodGrConta = c.codigo;
    }
    if (!gerencial::ContaAnalitica(contas_, numero)) {
        edtGrConta->clear();
        lblGrConta->clear();
        CodGrConta = 0;
        Aviso(QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    }
}

void TFormFinancRegAvulso::boxLanctoClick()
{
    const bool avulso = boxLancto->currentIndex() == 0;
    // In a series the due date and value come from the grid rows, so the single fields are closed.
    for (QWidget *w : std::initializer_list<QWidget *>{edtVencto, edtTaxa, edtValor}) w->setEnabled(avulso);
    if (QLabel *r = rotuloDe(this, edtVencto)) r->setEnabled(avulso);
    pnlMisto->setEnabled(!avulso);
    // The same field changes meaning: the instalment's own number in a single entry, the count of
    // instalments in a series. A 3 is document instalment 3 in one and three documents in the
    // other.
    lblParcela->setText(avulso ? QStringLiteral("Parcela:") : QStringLiteral("Parcelas:"));
    if (!Receber()) lblTaxa->setEnabled(true);
    // The fee is cleared at each change because only the single entry saves it.
    edtTaxa->SetValor(Currency());
}

void TFormFinancRegAvulso::boxLanctoExit()
{
    if (boxLancto->currentIndex() == 0) grid->Limpar();
}

void TFormFinancRegAvulso::btnMostraParcelaMistoClick()
{
    VerificaEdits({edtParcela, edtEmissao, edtVenctoParam, edtValorParam},
                  {QStringLiteral("Parcelas"), QStringLiteral("Emissão"), QStringLiteral("Operação c/ Vencimento"),
                   QStringLiteral("Operação c/ Valor")});
    const QList<avulso::Parcela> parcelas =
        avulso::GeraParcelas(StrToInt2(edtParcela->text()), edtEmissao->Data(), edtVenctoOp->currentIndex() == 1,
                             StrToInt2(edtVenctoParam->text()), edtValorParam->Valor(), boxValorOp->currentIndex() == 0);
    // Generating again discards the rows and with them any changes made by hand in gridDblClick.
    grid->Limpar();
    for (const auto &p : parcelas)
        grid->Adicionar({p.vencto.toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(p.valor)});
    // Row 0 is not a data row in this grid; instalments start at 1 here and in the loops of
    // ProcessarRelat.
    grid->SetRow(1);
}

void TFormFinancRegAvulso::gridDblClick()
{
    if (grid->Vazia()) return;
    const int r = grid->Row();
    // The grid's text is the only store for the instalments, so dates must be written back in the
    // same dd/MM/yyyy form that this method and ProcessarRelat parse.
    TFormFinancRegAvulsoEdit d(QDate::fromString(grid->Cells(0, r), QStringLiteral("dd/MM/yyyy")), StrToCurr2(grid->Cells(1, r)),
                               this);
    Dialogos::Executa(d);
    // Leaving the dialog without confirming keeps the row unchanged.
    if (!d.Confirmado()) return;
    grid->SetCells(0, r, d.edtVencto->Data().toString(QStringLiteral("dd/MM/yyyy")));
    grid->SetCells(1, r, CurrToStr2(d.edtValor->Valor()));
}

void TFormFinancRegAvulso::ProcessarRelat()
{
    QList<QWidget *> obrig{edtDocto, edtParcela, edtResp, edtEmissao, edtVendor, edtCodfil};
    VerificaEdits(obrig, {QStringLiteral("Documento"), QStringLiteral("Parcela"), QStringLiteral("Código"),
                          QStringLiteral("Emissão"), QStringLiteral("Vendedor"), QStringLiteral("Filial")});
    // The number is settled by the control first, and the adjusted text is what gets checked and
    // saved.
    if (!edtDocto->Ajusta()) Abort();
    const QString docto = edtDocto->displayText().trimmed();
    avulso::ConfereDocumento(docto);
    const bool misto = boxLancto->currentIndex() == 1;
    // Holds what all the documents of this entry share; each branch below copies it and adds
    // instalment, due date and value.
    avulso::Documento base;
    base.docto = docto;
    base.resp = StrToInt2(edtResp->text());
    base.emissao = edtEmissao->Data();
    base.portador = StrToInt2(getPortador->text());
    base.refcia = edtRefcia->text();
    base.obs = edtObs->text();
    // A hidden branch field holds no choice, so the session's branch is used.
    base.codfil = edtCodfil->isVisible() ? StrToInt2(edtCodfil->text()) : SessaoAtual().codFilial;
    base.grconta = CodGrConta;
    if (!Receber()) base.protesto = StrToInt2(edtProtesto->text());
    if (edtVendor->isVisible()) base.vendor = StrToInt2(edtVendor->text());
    QList<avulso::Documento> docs;
    if (misto) {
        Currency soma;
        for (int r = 1; r < grid->RowCount(); ++r) soma += StrToCurr2(grid->Cells(1, r));
        const int n = StrToInt2(edtParcela->text());
        // Splitting 100.00 into 3 expects the rows to add up to 100.00, while applying 50.00 to 3
        // instalments expects 150.00. The comparison is exact, so a row altered by hand must be
        // balanced in another.
        const Currency esperado =
            boxValorOp->currentIndex() == 0 ? edtValorParam->Valor() : edtValorParam->Valor() * Currency(n);
        if (grid->Vazia() || soma != esperado) {
            edtVenctoOp->setFocus();
            Aviso(QStringLiteral("O somatório do valor das parcelas não confere com o valor declarado."));
        }
        for (int r = 1; r < grid->RowCount(); ++r) {
            avulso::Documento d = base;
            // Instalments are numbered by grid row, so three rows become 1, 2 and 3 whatever their
            // due dates.
            d.parcela = QString::number(r);
            d.vencto = QDate::fromString(grid->Cells(0, r), QStringLiteral("dd/MM/yyyy"));
            d.valor = StrToCurr2(grid->Cells(1, r));
            docs.append(d);
        }
    } else {
        // Checked only here, because these two fields are disabled for a series.
        VerificaEdits({edtVencto, edtValor}, {QStringLiteral("Vencimento"), QStringLiteral("Valor")});
        // Equal dates pass: a document may fall due on the day it is issued.
        if (edtEmissao->Data() > edtVencto->Data()) Aviso(QStringLiteral("Emissão não pode ser maior que vencimento."));
        grid->Limpar();
        avulso::Documento d = base;
        d.parcela = edtParcela->text().trimmed();
        d.vencto = edtVencto->Data();
        d.valor = edtValor->Valor();
        // Payables have the fee field hidden and are saved with zero.
        d.taxa = Receber() ? edtTaxa->Valor() : Currency();
        docs.append(d);
    }
    MsgStatus(QStringLiteral("Aguarde, iniciando transação..."));
    MsgStatus(QStringLiteral("Salvando..."));
    // The whole series goes in a single call, so the instalments are not saved one by one from
    // here.
    avulso::Grava(Receber(), docs);
    MsgStatus();
    // Opened from the statement, the form takes one entry and closes; otherwise it is reset for
    // the next.
    if (DoExtrato) {
        accept();
        return;
    }
    limpa();
    // Uses the local copy, as limpa has just emptied the field. The first three characters stay as
    // a prefix: after "ABC123" the field shows "ABC", with the cursor placed behind it for the
    // next number.
    edtDocto->setText(docto.left(3));
    if (misto) {
        boxLancto->setFocus();
    } else {
        edtDocto->setFocus();
        edtDocto->setCursorPosition(3);
    }
}

// ---- TFormFinancRegAvulsoEdit ----------------------------------------------------

TFormFinancRegAvulsoEdit::TFormFinancRegAvulsoEdit(const QDate &vencto, Currency valor, QWidget *parent)
    : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRegAvulsoEdit"));
    setWindowTitle(QStringLiteral("Lançamento"));
    setPergunta(QString());
    auto *g = new QGridLayout(pnlCampos());
    g->addWidget(new QLabel(QStringLiteral("Alteração de Registro Financeiro"), pnlCampos()), 0, 0, 1, 2);
    edtVencto = NovoControle<TEditDate>(pnlCampos(), "edtVencto");
    // The row's current values are the starting point, so confirming without typing writes the
    // same ones back.
    edtVencto->SetData(vencto);
    edtValor = NovoControle<TEditNum>(pnlCampos(), "edtValor");
    edtValor->SetValor(valor);
    auto *rv = new QLabel(QStringLiteral("Vencimento:"), pnlCampos());
    rv->setBuddy(edtVencto);
    auto *rl = new QLabel(QStringLiteral("Valor:"), pnlCampos());
    rl->setBuddy(edtValor);
    g->addWidget(rv, 1, 0);
    g->addWidget(edtVencto, 1, 1);
    g->addWidget(rl, 2, 0);
    g->addWidget(edtValor, 2, 1);
}

void TFormFinancRegAvulsoEdit::ProcessarRelat()
{
    VerificaEdits({edtVencto, edtValor}, {QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    // Set only after both fields pass the check. gridDblClick relies on this flag alone, so
    // closing the dialog in another way changes nothing in the grid.
    confirmado_ = true;
    accept();
}
