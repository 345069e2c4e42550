/*
 * Drives the price entry in two stages told apart by lancando_. In the header stage the supplier
 * is looked up and, in supplier mode, its password is checked; btnIniciarClick then loads the
 * items and turns the flag on. From there the grid is the working copy: btnF6Click lifts a row
 * into the item panel, btnProcessaPrecoClick writes the price back to the row, and nothing is
 * stored until btnF7Click reads all rows and saves them. Novo is the way back to the header stage,
 * after saving, on abandoning an entry and when the screen opens.
 */
#include "stock/cotacao/UnitCompraCotacaoLanctoPreco.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Prices live in the grid as this two-decimal text, and btnF7Click converts the same text back, so
// what is saved is the price as displayed.
QString preco2(Currency v) { return CurrToStr2(v, 2); }

}  // namespace

TFormCompraCotacaoLanctoPreco::TFormCompraCotacaoLanctoPreco(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoLanctoPreco"));
    setWindowTitle(QStringLiteral("Cotação de Compra"));
    auto *raiz = new QVBoxLayout(this);
    lblTitulo = NovoTitulo(this, "lblTitulo", QStringLiteral("  Lançamento de Preços"), 2);
    raiz->addWidget(lblTitulo);

    auto *cab = new QFormLayout;
    pnlData = NovoPainel(this, "pnlData", 140);
    cab->addRow(QStringLiteral("Data:"), pnlData);
    pnlObs = NovoPainel(this, "pnlObs", 360);
    cab->addRow(QStringLiteral("Observação:"), pnlObs);
    auto *forn = new QHBoxLayout;
    edtFornec = NovoEditDigitos(this, "edtFornec", 6);
    pnlNomeFornec = NovoPainel(this, "pnlNomeFornec", 300);
    pnlEstado = NovoPainel(this, "pnlEstado", 40);
    forn->addWidget(edtFornec);
    forn->addWidget(pnlNomeFornec);
    forn->addWidget(new QLabel(QStringLiteral("Estado:"), this));
    forn->addWidget(pnlEstado);
    forn->addStretch();
    cab->addRow(QStringLiteral("Fornecedor:"), forn);
    auto *senha = new QHBoxLayout;
    lblSenha = NovoRotulo(this, "lblSenha", QStringLiteral("Senha:"));
    edtSenha = NovoEdit(this, "edtSenha", 6);
    edtSenha->setEchoMode(QLineEdit::Password);
    btnIniciar = NovoBotaoProtegido(this, "btnIniciar", QStringLiteral("Iniciar"), [this] { btnIniciarClick(); });
    senha->addWidget(lblSenha);
    senha->addWidget(edtSenha);
    senha->addWidget(btnIniciar);
    senha->addStretch();
    cab->addRow(senha);
    raiz->addLayout(cab);

    auto *barra = new QHBoxLayout;
    btnF5 = NovoBotaoProtegido(this, "btnF5", QStringLiteral("F5 - Preços"), [this] { btnF5Click(); });
    btnF6 = NovoBotaoProtegido(this, "btnF6", QStringLiteral("F6 - Selecionar"), [this] { btnF6Click(); });
    btnF7 = NovoBotaoProtegido(this, "btnF7", QStringLiteral("F7 - Finalizar"), [this] { btnF7Click(); });
    btnEsc = NovoBotaoProtegido(this, "btnEsc", QStringLiteral("Fechar"), [this] { close(); });
    for (QPushButton *b : {btnF5, btnF6, btnF7}) barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btnEsc);
    raiz->addLayout(barra);

    grid = NovoControle<tGrade>(this, "grid");
    // The titles follow the order of enum Coluna, which the other methods use to address cells;
    // btnIniciarClick fills the rows in that order too, so a new column has to be added in all
    // three places.
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quant."), QStringLiteral("Preço"),
                      QStringLiteral("Fornecedor"), QStringLiteral("Melhor Preço")});
    grid->SetLarguras({70, 360, 90, 90, -1, -1});
    grid->ExpandirColuna(cDescricao);
    grid->setMinimumHeight(260);
    raiz->addWidget(grid, 1);

    pnlPrecoItem = NovoControle<QFrame>(this, "pnlPrecoItem");
    pnlPrecoItem->setFrameShape(QFrame::StyledPanel);
    auto *item = new QFormLayout(pnlPrecoItem);
    pnlCodigoItem = NovoPainel(pnlPrecoItem, "pnlCodigoItem", 80);
    item->addRow(QStringLiteral("Código:"), pnlCodigoItem);
    pnlDescricaoItem = NovoPainel(pnlPrecoItem, "pnlDescricaoItem", 360);
    item->addRow(QStringLiteral("Descrição:"), pnlDescricaoItem);
    auto *linha = new QHBoxLayout;
    getPreco = NovoControle<TEditNum>(pnlPrecoItem, "getPreco");
    getPreco->SetDecimais(2);
    getPreco->setMaxLength(10);
    lblMelhorPreco = NovoRotulo(pnlPrecoItem, "lblMelhorPreco", QStringLiteral("Melhor Preço:"));
    pnlMelhorPreco = NovoPainel(pnlPrecoItem, "pnlMelhorPreco", 90);
    btnProcessaPreco = NovoBotaoProtegido(pnlPrecoItem, "btnProcessaPreco", QStringLiteral("Processar"), [this] { btnProcessaPrecoClick(); });
    linha->addWidget(getPreco);
    linha->addWidget(lblMelhorPreco);
    linha->addWidget(pnlMelhorPreco);
    linha->addWidget(btnProcessaPreco);
    linha->addStretch();
    item->addRow(QStringLiteral("Preço:"), linha);
    raiz->addWidget(pnlPrecoItem);

    AoSairProtegido(edtFornec, [this] { edtFornecExit(); });
    // A plain signal connection has no protection of its own, unlike the buttons built by
    // NovoBotaoProtegido, so the handler is wrapped here.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (lancando_) ExecutaProtegido([this] { btnF6Click(); });
    });
}

// Tag and mode have to be set before Executa, because FormShow reads the quotation from the tag
// and decides from the mode whether the password is shown. The form is a local object and is
// destroyed when the dialog ends.
void TFormCompraCotacaoLanctoPreco::Abrir(int cotacao, int modo)
{
    TFormCompraCotacaoLanctoPreco f(TFormPadrao::JanelaPrincipal());
    f.SetTag(cotacao);
    f.SetModo(modo);
    Dialogos::Executa(f);
}

bool TFormCompraCotacaoLanctoPreco::mostraMelhorPreco() const
{
    return LeConfig(QStringLiteral("Compra_MelhorPrecoCot")).trimmed().toUpper() != QLatin1String("TRUE");
}

void TFormCompraCotacaoLanctoPreco::FormShow()
{
    TFormPadrao::FormShow();
    const tCabecalhoCotacaoPreco c = CabecalhoCotacaoPreco(Tag());
    if (c.codigo == 0) Aviso(QStringLiteral("Registro não encontrado."));
    pnlData->setText(c.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    pnlObs->setText(c.obs);
    // the sellers never see the other suppliers' prices
    lblSenha->setVisible(ModoFornecedor());
    edtSenha->setVisible(ModoFornecedor());
    Novo();
}

// The flag is cleared first because mostraCabecalho enables the header fields from it, and a
// disabled edtFornec could not take the focus set at the end. Typed prices that were not saved are
// lost here with the grid rows.
void TFormCompraCotacaoLanctoPreco::Novo()
{
    lancando_ = false;
    fornecedor_ = 0;
    fechaPainel();
    for (QPushButton *b : {btnF5, btnF6, btnF7}) b->setVisible(false);
    grid->Limpar();
    for (QLineEdit *e : {edtFornec, edtSenha}) e->clear();
    for (QLabel *l : {pnlNomeFornec, pnlEstado}) l->clear();
    mostraCabecalho();
    edtFornec->setFocus();
}

void TFormCompraCotacaoLanctoPreco::mostraCabecalho()
{
    // The casts give the braced list a single element type; line edits and a button together would
    // not let the compiler deduce one.
    for (QWidget *w : {static_cast<QWidget *>(edtFornec), static_cast<QWidget *>(edtSenha), static_cast<QWidget *>(btnIniciar)})
        w->setEnabled(!lancando_);
}

void TFormCompraCotacaoLanctoPreco::fechaPainel()
{
    pnlPrecoItem->setVisible(false);
    pnlCodigoItem->clear();
    pnlDescricaoItem->clear();
    pnlMelhorPreco->clear();
    getPreco->SetValor(Currency());
}

// Resolves the typed number into fornecedor_, which stays 0 unless the whole lookup succeeds. An
// empty field is accepted and leaves no supplier chosen; an unknown number empties the field and
// brings the focus back to it.
void TFormCompraCotacaoLanctoPreco::edtFornecExit()
{
    fornecedor_ = 0;
    pnlNomeFornec->clear();
    pnlEstado->clear();
    if (edtFornec->text().trimmed().isEmpty()) return;
    // suppliers only; the quotation password never goes into a control
    TTabela *pessoas = Dados().Modelo(QStringLiteral("tPessoa"));
    bool achou = false;
    if (pessoas) {
        // The restriction is not passed to SQL_Browser; it works by being alive during the call,
        // so it has to stay in the same block as the search.
        RestricaoConsulta r(QStringLiteral(" WHERE ( cliente.tpcad = 'F' ) "));
        achou = SQL_Browser(*pessoas, edtFornec->text(), QStringLiteral("CODIGO;NOME"), {edtFornec, pnlNomeFornec});
    }
    // Both failures, nothing found by the browser and no supplier record for the number, end as
    // codigo 0 and share the cleanup below.
    const tFornecedorCotacao f = achou ? FornecedorCotacao(edtFornec->text().trimmed().toInt()) : tFornecedorCotacao();
    if (f.codigo == 0) {
        edtFornec->clear();
        pnlNomeFornec->clear();
        pnlEstado->clear();
        edtFornec->setFocus();
        return;
    }
    fornecedor_ = f.codigo;
    pnlNomeFornec->setText(f.nome);
    pnlEstado->setText(f.estado);
}

// Each check that fails ends in Aviso with no return after it, so the method counts on Aviso not
// coming back; otherwise the items would be loaded after a refused check.
void TFormCompraCotacaoLanctoPreco::btnIniciarClick()
{
    if (lancando_) return;
    VerificaEdits({edtFornec, edtSenha}, {QStringLiteral("Fornecedor:"), QStringLiteral("Senha:")});
    // The field may hold a number other than the one last resolved, so the lookup is repeated when
    // they differ. The comparison is by text: with fornecedor_ at 7, a field reading "007" is
    // looked up again, while "7" is not.
    if (fornecedor_ == 0 || QString::number(fornecedor_) != edtFornec->text().trimmed()) {
        edtFornecExit();
        if (fornecedor_ == 0) {
            edtFornec->setFocus();
            Aviso(QStringLiteral("Fornecedor não encontrado."));
        }
    }
    // This comes after the supplier is settled because the password belongs to that supplier. With
    // the buyer the first condition is false and no password is compared.
    if (ModoFornecedor() && !SenhaCotacaoConfere(fornecedor_, edtSenha->text())) {
        edtSenha->setFocus();
        edtSenha->selectAll();
        Aviso(QStringLiteral("Senha inválida."));
    }
    // The items are read before the grid is cleared and before lancando_ is set, so a failing read
    // leaves the screen in the header stage.
    const QList<tItemPrecoCotacao> itens = ItensPrecoCotacao(Tag(), fornecedor_);
    grid->Limpar();
    // The best price stays blank when an item has no winner, which keeps "no price yet" apart from
    // a price of 0.00.
    for (const tItemPrecoCotacao &it : itens)
        grid->Adicionar({QString::number(it.codprod), it.nome, CurrToStr2(it.qt, 3), preco2(it.preco), it.nomeGanhador,
                         it.temGanhador ? preco2(it.melhorPreco) : QString()});
    lancando_ = true;
    mostraCabecalho();
    btnF5->setVisible(!ModoFornecedor());
    btnF6->setVisible(true);
    btnF7->setVisible(true);
    grid->Primeiro();
    grid->setFocus();
}

// Shows the prices quoted for the current item. The mode is tested here as well as in the button's
// visibility, so a call by another route still shows nothing to the supplier's seller.
void TFormCompraCotacaoLanctoPreco::btnF5Click()
{
    if (!lancando_ || ModoFornecedor()) return;
    if (grid->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int linha = grid->Row();
    // The query is declared before the browser window that displays it, so it is destroyed after
    // the window. Labels and display format are set before the window is built on it.
    TQuery q;
    if (ConsultaPrecosDoItemCotacao(Tag(), StrToInt2(grid->Cells(cCodigo, linha)), q) == 0)
        Aviso(QStringLiteral("Item não se encontra cotado."));
    q.FieldByName(QStringLiteral("descricao")).SetDisplayLabel(QStringLiteral("Fornecedor"));
    q.FieldByName(QStringLiteral("preco")).SetDisplayLabel(QStringLiteral("Preço"));
    q.FieldByName(QStringLiteral("preco")).SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    TFormBrowser janela(q, {}, this);
    janela.setWindowTitle(grid->Cells(cCodigo, linha) + QStringLiteral(" - ") + grid->Cells(cDescricao, linha));
    Dialogos::Executa(janela);
    grid->setFocus();
}

// Copies the current row into the item panel; the grid itself is unchanged until
// btnProcessaPrecoClick.
void TFormCompraCotacaoLanctoPreco::btnF6Click()
{
    if (!lancando_) return;
    if (grid->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int linha = grid->Row();
    pnlCodigoItem->setText(grid->Cells(cCodigo, linha));
    pnlDescricaoItem->setText(grid->Cells(cDescricao, linha));
    getPreco->SetValor(StrToCurr2(grid->Cells(cPreco, linha)));
    const bool mostra = mostraMelhorPreco();
    lblMelhorPreco->setVisible(mostra);
    pnlMelhorPreco->setVisible(mostra);
    pnlMelhorPreco->setText(mostra ? grid->Cells(cMelhorPreco, linha) : QString());
    pnlPrecoItem->setVisible(true);
    getPreco->setFocus();
    getPreco->selectAll();
}

void TFormCompraCotacaoLanctoPreco::btnProcessaPrecoClick()
{
    if (!pnlPrecoItem->isVisible()) return;
    const int linha = grid->Row();
    // The grid remains reachable while the panel is open, so the current row may no longer be the
    // item being priced. The code is compared so that the price is never written to another item;
    // on a mismatch it is dropped.
    if (linha >= 1 && grid->Cells(cCodigo, linha) == pnlCodigoItem->text()) grid->SetCells(cPreco, linha, preco2(getPreco->Valor()));
    fechaPainel();
    // Row 0 holds the titles and RowCount includes it. With 3 items RowCount is 4: from row 2 the
    // selection moves to 3, and from row 3 it stays, as 4 < 4 is false.
    if (linha + 1 < grid->RowCount()) grid->SetRow(linha + 1);
    grid->setFocus();
}

// Sends every row, not only the edited ones, so untouched prices are saved again as they stand. An
// empty grid still calls the save, with an empty list.
void TFormCompraCotacaoLanctoPreco::btnF7Click()
{
    if (!lancando_) return;
    QList<tPrecoDigitado> precos;
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l) precos << tPrecoDigitado{StrToInt2(grid->Cells(cCodigo, l)), StrToCurr2(grid->Cells(cPreco, l))};
    {
        // The inner block ends the status message before the screen is reset. If the save throws,
        // Novo is not reached and the typed prices remain in the grid.
        MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
        SalvaPrecosCotacao(Tag(), fornecedor_, precos);
    }
    Novo();
}

bool TFormCompraCotacaoLanctoPreco::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Tested before the base class sees the key, so Esc with the panel open drops only the price
    // being typed and does not reach the form's own handling.
    if (tecla == Qt::Key_Escape && pnlPrecoItem->isVisible()) {
        fechaPainel();
        grid->setFocus();
        return true;
    }
    if (enter && pnlPrecoItem->isVisible() && VerificaFoco({getPreco})) {
        ExecutaProtegido([this] { btnProcessaPrecoClick(); });
        return true;
    }
    if (enter && lancando_ && VerificaFoco({grid})) {
        ExecutaProtegido([this] { btnF6Click(); });
        return true;
    }
    return TFormPadrao::FormKeyDown(tecla, modificadores);
}

// During entry the answer is false either way: a yes returns to the header stage, and it takes a
// second close request to leave the screen.
bool TFormCompraCotacaoLanctoPreco::FormCloseQuery()
{
    if (!lancando_) return true;
    if (pergunta(QStringLiteral("Deseja iniciar outro processo?"))) Novo();
    return false;
}
