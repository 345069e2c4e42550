/*
 * Lets the user list documents for a load by period and filter, mark rows and hand the marked ones
 * back through Selecionados. TFormSelecaoRomaneio runs the shared path: checaCampos, then limpa,
 * then pesquisar with the values from filtro, then escreve for the rows found. The derived pickers
 * for orders, deliveries, internal movements, consignments and customer returns give it their
 * columns, their place for the mark and their own conditions for F7. Grid row n stands for
 * position n - 1 in linhas_ and marcas_, so the three must change together. A row is identified by
 * the document's codigo, not by the number shown. The orders picker also reads and changes the
 * shared state behind rom_Transferencia.
 */
#include "logistics/romaneio/UnitAt_RomaneioLanctoSelecao.h"

#include "logistics/entregas/UnitVndEntregaReg.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dataHora(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy hh:mm")); }
QString dia(const QDateTime &d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
// Guards the typed numbers before toInt: an empty text, a sign, an inner blank or a letter gives
// false, so "12a" and "-5" are refused while "125" passes. Callers trim the text first.
bool soDigitos(const QString &t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

// The mark is text in column colunaMarca, counted from 0, showing marcaSim or marcaNao. The real
// state is kept in marcas_, so the wording can differ between pickers without touching the logic.
TFormSelecaoRomaneio::TFormSelecaoRomaneio(QWidget *parent, const QString &titulo, const QStringList &filtros,
                                           const QStringList &colunas, int colunaMarca, const QString &marcaSim,
                                           const QString &marcaNao)
    : TFormPadrao(parent), colunaMarca_(colunaMarca), marcaSim_(marcaSim), marcaNao_(marcaNao)
{
    resize(900, 520);
    auto *lay = new QVBoxLayout(this);
    lblTitulo = NovoRotulo(this, "lblTitulo", titulo);
    lay->addWidget(lblTitulo);
    // Kept as a member because derived constructors add their own controls to this bar. They use
    // fixed positions or count() - 1, so a change in the order below moves those controls too.
    barra_ = new QHBoxLayout;
    barra_->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), this));
    edtDtIni = NovoControle<TEditDate>(this, "edtDtIni");
    edtDtFim = NovoControle<TEditDate>(this, "edtDtFim");
    barra_->addWidget(edtDtIni);
    barra_->addWidget(edtDtFim);
    barra_->addWidget(new QLabel(QStringLiteral("Filtro:"), this));
    // "Nenhum" is put in front of the caller's filters, so index 0 means no filter and the first
    // filter passed in sits at index 1.
    cbFiltro = NovaLista(this, "cbFiltro", QStringList{QStringLiteral("Nenhum")} + filtros);
    barra_->addWidget(cbFiltro);
    lblCodigo = NovoRotulo(this, "lblCodigo");
    edtCodigo = NovoEditDigitos(this, "edtCodigo", 6);
    lblCodigo->setBuddy(edtCodigo);
    lblNome = NovoPainel(this, "lblNome", 180);
    barra_->addWidget(lblCodigo);
    barra_->addWidget(edtCodigo);
    barra_->addWidget(lblNome);
    btnPesquisar = NovoBotao(this, "btnPesquisar", QStringLiteral("Pesquisar"));
    barra_->addWidget(btnPesquisar);
    // The stretch must stay the last item: derived pickers insert at count() - 1 to land just
    // before it, after the search button.
    barra_->addStretch();
    lay->addLayout(barra_);
    grid = NovoControle<tGrade>(this, "grid");
    grid->SetColunas(colunas);
    lay->addWidget(grid, 1);
    auto *botoes = botoes_ = new QHBoxLayout;
    btnSelecionar = NovoBotao(this, "btnSelecionar", QStringLiteral("Selecionar"));
    btnF6 = NovoBotao(this, "btnF6", QStringLiteral("F6 - Selec. Todos"));
    btnF7 = NovoBotao(this, "btnF7", QStringLiteral("F7 - Finalizar"));
    btnCancelar = NovoBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    for (QPushButton *b : {btnSelecionar, btnF6, btnF7, btnCancelar}) botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);
    // Called by hand because the signal is connected only below. It hides the code label, box and
    // name while the list still stands at "Nenhum".
    cbFiltroChange();

    connect(cbFiltro, &QComboBox::currentIndexChanged, this, [this] { cbFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(btnSelecionar, [this] { btnSelecionarClick(); });
    AoClicarProtegido(btnF6, [this] { btnF6Click(); });
    AoClicarProtegido(btnF7, [this] { btnF7Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnSelecionarClick(); }); });
}

// Changing the filter discards the code and name, since a code typed for a route means nothing as
// a customer or a city. Code that sets both must therefore choose the filter first and fill in the
// code afterwards.
void TFormSelecaoRomaneio::cbFiltroChange()
{
    const bool com = cbFiltro->currentIndex() > 0;
    lblCodigo->setText(com ? cbFiltro->currentText() + QStringLiteral(": ") : QString());
    for (QWidget *w : QList<QWidget *>{lblCodigo, edtCodigo, lblNome}) w->setVisible(com);
    edtCodigo->clear();
    lblNome->clear();
}

// Resolves the typed code to a name when the box loses focus. The old name goes first, so an
// emptied box or a missing model does not leave it beside another code.
void TFormSelecaoRomaneio::edtCodigoExit()
{
    lblNome->clear();
    if (cbFiltro->currentIndex() <= 0 || edtCodigo->text().trimmed().isEmpty()) return;
    const QString tipo = cbFiltro->currentText();
    // The text of the filter picks the model to look in. "Cliente" has no test of its own and
    // reaches tPessoa through the last branch.
    const char *modelo = tipo == QLatin1String("Rota")       ? "tRota"
                         : tipo == QLatin1String("Vendedor") ? "tFunario"
                         : tipo == QLatin1String("Cidade")   ? "tCidades"
                                                             : "tPessoa";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    // The target controls follow the order of the field list: CODIGO goes to edtCodigo and NOME to
    // lblNome. When the lookup fails both are emptied, so an unresolved code does not stay in the
    // filter.
    if (!SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, lblNome})) {
        edtCodigo->clear();
        lblNome->clear();
    }
}

FiltroSelecao TFormSelecaoRomaneio::filtro() const
{
    FiltroSelecao f;
    f.inicio = edtDtIni->Data();
    f.fim = edtDtFim->Data();
    const QString t = cbFiltro->currentText();
    // Matches by text and not by index because the pickers offer different lists. "Nenhum", or a
    // filter added without a branch here, ends as FiltroSelecao::Nenhum and its code would not be
    // tied to a type.
    f.tipo = t == QLatin1String("Rota")       ? FiltroSelecao::Rota
             : t == QLatin1String("Cliente")  ? FiltroSelecao::Cliente
             : t == QLatin1String("Vendedor") ? FiltroSelecao::Vendedor
             : t == QLatin1String("Cidade")   ? FiltroSelecao::Cidade
                                              : FiltroSelecao::Nenhum;
    f.codigo = StrToInt2(edtCodigo->text());
    return f;
}

// The code box is checked under the name of the chosen filter, "Rota" for instance. Derived
// pickers replace this check when their fields differ.
void TFormSelecaoRomaneio::checaCampos()
{
    VerificaEdits({edtDtIni, edtDtFim, edtCodigo},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), cbFiltro->currentText()});
}

// Empties the grid and both lists in one place, so that row numbers and positions start again in
// step.
void TFormSelecaoRomaneio::limpa()
{
    grid->Limpar();
    linhas_.clear();
    marcas_.clear();
}

// The fields are checked before anything is cleared, so a search refused there keeps the earlier
// rows and marks. Once past the check, the old selection is lost even if nothing is found.
void TFormSelecaoRomaneio::btnPesquisarClick()
{
    checaCampos();
    limpa();
    // The query runs inside a lambda so that the status scope ends with it, before the
    // empty-result message can be shown.
    const QList<DocRomaneio> l = [&] {
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        return pesquisar(filtro());
    }();
    if (l.isEmpty()) {
        // An empty mensagemVazio_ means that a search without results ends silently; the returns
        // picker uses this.
        if (!mensagemVazio_.isEmpty()) Aviso(mensagemVazio_);
        return;
    }
    for (const DocRomaneio &d : l) escreve(d, false);
    grid->SetRow(1);
}

// Adds a document or refreshes the one with the same codigo, so a document never takes two rows.
// With codes 10, 20 and 30 listed, writing 20 again stops at i = 1 and rewrites grid row 2;
// writing 40 leaves i = 3 and appends row 4.
void TFormSelecaoRomaneio::escreve(const DocRomaneio &d, bool marcado)
{
    int i = 0;
    while (i < linhas_.size() && linhas_[i].codigo != d.codigo) ++i;
    QStringList c = colunas(d);
    // Fills the slot that colunas leaves blank for the mark. The list returned by colunas must
    // therefore have more than colunaMarca_ entries, or this index is out of range.
    c[colunaMarca_] = marcado ? marcaSim_ : marcaNao_;
    // For a document already listed, both the data and the mark are replaced by the new ones, and
    // the cursor moves to its row.
    if (i < linhas_.size()) {
        linhas_[i] = d;
        marcas_[i] = marcado;
        for (int k = 0; k < c.size(); ++k) grid->SetCells(k, i + 1, c[k]);
        grid->SetRow(i + 1);
        return;
    }
    linhas_ << d;
    marcas_ << marcado;
    grid->Adicionar(c);
}

void TFormSelecaoRomaneio::marca(int linha, bool marcado)
{
    // Rows count from 1. The heading row, an empty list or a row past the end is ignored, so
    // callers can pass grid->Row() unchecked.
    if (linha < 1 || linha > marcas_.size()) return;
    marcas_[linha - 1] = marcado;
    grid->SetCells(colunaMarca_, linha, marcado ? marcaSim_ : marcaNao_);
}

// Has the same range rule as marca and answers false outside it.
bool TFormSelecaoRomaneio::Marcado(int linha) const { return linha >= 1 && linha <= marcas_.size() && marcas_[linha - 1]; }

// Flips the mark of the current row. It is also the double-click action, except in the deliveries
// picker, which replaces that connection.
void TFormSelecaoRomaneio::btnSelecionarClick()
{
    if (linhas_.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    marca(grid->Row(), !Marcado(grid->Row()));
}

void TFormSelecaoRomaneio::btnF6Click()
{
    for (int i = 1; i <= marcas_.size(); ++i) marca(i, true);
}

// Needs listed rows but no marked ones: with nothing marked the dialog is still accepted and
// Selecionados is empty. Pickers with stricter needs have their own version.
void TFormSelecaoRomaneio::btnF7Click()
{
    if (linhas_.isEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    // Set before accept() so that a close query raised while the dialog closes already sees the
    // confirmation.
    confirmado_ = true;
    accept();
}

// Gives the documents in list order, as copies, so the result does not depend on the dialog
// staying open.
QList<DocRomaneio> TFormSelecaoRomaneio::Selecionados() const
{
    QList<DocRomaneio> l;
    for (int i = 0; i < linhas_.size(); ++i)
        if (marcas_[i]) l << linhas_[i];
    return l;
}

bool TFormSelecaoRomaneio::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Enter on the grid flips the current row and is reported as handled even when the list is
    // empty. The base form then does not get the key and cannot give it another meaning.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grid->hasFocus()) {
        if (!linhas_.isEmpty()) ExecutaProtegido([this] { marca(grid->Row(), !Marcado(grid->Row())); });
        return true;
    }
    return TFormPadrao::FormKeyDown(tecla, modificadores);
}

// ---- orders ---------------------------------------------------------------------

TFormAt_RomaneioLanctoPedidos::TFormAt_RomaneioLanctoPedidos(QWidget *parent)
    : TFormSelecaoRomaneio(parent, QStringLiteral("Informe os dados para seleção dos Pedidos."),
                           {QStringLiteral("Rota"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Cidade")},
                           {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Bairro"),
                            QStringLiteral("Cidade"), QStringLiteral("Valor"), QStringLiteral("Rota"), QStringLiteral("Posição"),
                            QStringLiteral("Cód. Vnd")},
                           7, QStringLiteral("Selecionado"), QString())
{
    setObjectName(QStringLiteral("FormAt_RomaneioLanctoPedidos"));
    setWindowTitle(QStringLiteral("Pedidos de Venda"));
    ckbFechados = NovaCaixa(this, "ckbFechados", QStringLiteral("Incluir pedidos Fechados."));
    btnIncluirNumero = NovoBotao(this, "btnIncluirNumero", QStringLiteral("Incluir p/ Número"));
    barra_->insertWidget(barra_->count() - 1, ckbFechados);
    barra_->insertWidget(barra_->count() - 1, btnIncluirNumero);
    grid->SetLarguras({60, 75, 220, 120, 150, 80, 135, 80, -1});
    AoClicarProtegido(btnIncluirNumero, [this] { btnIncluirNumeroClick(); });
}

// During a transfer the user may not search: the orders come from the origin alone, so the search
// controls are disabled and the list is loaded at once, unmarked. Outside a transfer the form
// opens as the base leaves it.
void TFormAt_RomaneioLanctoPedidos::FormShow()
{
    TFormSelecaoRomaneio::FormShow();
    if (!rom_Transferencia().ativa) return;
    for (QWidget *w : QList<QWidget *>{edtDtIni, edtDtFim, cbFiltro, edtCodigo, btnIncluirNumero, btnPesquisar, ckbFechados})
        w->setEnabled(false);
    mensagemVazio_ = QStringLiteral("Registro não encontrado.");
    ExecutaProtegido([this] {
        // Cleared before loading, so showing the form again does not keep marks from an earlier
        // display.
        limpa();
        const QList<DocRomaneio> l = rom_PedidosDaOrigem(rom_Transferencia().origem);
        if (l.isEmpty()) Aviso(mensagemVazio_);
        for (const DocRomaneio &d : l) escreve(d, false);
        grid->SetRow(1);
    });
}

QList<DocRomaneio> TFormAt_RomaneioLanctoPedidos::pesquisar(const FiltroSelecao &f)
{
    return rom_PesquisaPedidos(f, ckbFechados->isChecked());
}

// Position 7 is left blank because the constructor gave 7 as the mark's column. The internal code
// goes last, apart from the order number in the first column.
QStringList TFormAt_RomaneioLanctoPedidos::colunas(const DocRomaneio &d) const
{
    return {QString::number(d.numero), dia(d.data), d.pessoa, d.bairro, d.cidade, CurrToStr2(d.valor), d.rota, QString(),
            QString::number(d.codigo)};
}

void TFormAt_RomaneioLanctoPedidos::btnIncluirNumeroClick()
{
    // Keeps asking for numbers until the prompt, or the choice among several orders, is cancelled.
    // Refusing the confirmation only leads to the next number.
    for (;;) {
        QString texto;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o número do pedido:"), texto)) return;
        texto = texto.trimmed();
        if (!soDigitos(texto)) Aviso(QStringLiteral("Número do pedido não informado ou inválido."));
        const QList<DocRomaneio> l = rom_PedidosPorNumero(texto.toInt(), ckbFechados->isChecked());
        // l.first() below needs a non-empty list, so this step relies on Aviso leaving the
        // function.
        if (l.isEmpty()) Aviso(QStringLiteral("Pedido não encontrado."));
        DocRomaneio d = l.first();
        // A number may match several orders, so the user picks one by number, customer and value.
        // A negative index means the choice was cancelled.
        if (l.size() > 1) {
            QStringList opcoes;
            for (const DocRomaneio &p : l)
                opcoes << QString::number(p.numero) + QStringLiteral(" - ") + p.pessoa + QStringLiteral(" - ") + CurrToStr2(p.valor);
            const int i = EscolheOpcao(QStringLiteral("Pedidos de Venda"), opcoes, 0);
            if (i < 0) return;
            d = l[i];
        }
        if (pergunta(QStringLiteral("Confirma inclusão?\n\n    Pedido:  ") + QString::number(d.numero) + QStringLiteral("\n    Cliente:  ") +
                     d.pessoa + QStringLiteral("\n    Valor:  ") + CurrToStr2(d.valor))) {
            // Looks for the order by codigo before escreve overwrites its row. An order not yet
            // listed, or listed without a mark, ends up marked; one already marked ends up
            // unmarked.
            const bool jaMarcado = [&] {
                for (int i = 0; i < Linhas().size(); ++i)
                    if (Linhas()[i].codigo == d.codigo) return Marcado(i + 1);
                return false;
            }();
            escreve(d, !jaMarcado);
        }
    }
}

// A transfer needs at least one marked order, while normal use needs only a listed one. When the
// condition fails the form simply stays open, without a message.
void TFormAt_RomaneioLanctoPedidos::btnF7Click()
{
    if (rom_Transferencia().ativa) {
        if (Selecionados().isEmpty()) return;
    } else if (Linhas().isEmpty()) {
        return;
    }
    confirmado_ = true;
    accept();
}

// Leaving a transfer without confirming switches off the shared transfer flag, so the code that
// reads it afterwards sees the process as cancelled. The form is allowed to close in either case.
bool TFormAt_RomaneioLanctoPedidos::FormCloseQuery()
{
    if (rom_Transferencia().ativa && !confirmado_) {
        rom_Transferencia().ativa = false;
        Alo(QStringLiteral("Processo cancelado pelo usuário!"));
    }
    return true;
}

// ---- deliveries -------------------------------------------------------------------

TFormAt_RomaneioLanctoEntrega::TFormAt_RomaneioLanctoEntrega(QWidget *parent)
    : TFormSelecaoRomaneio(parent, QStringLiteral("Entregas - Informe os dados para seleção dos Registros"), {},
                           {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Filial"),
                            QStringLiteral("Peso Bruto"), QStringLiteral("Selecionado"), QStringLiteral("Endereço")},
                           5, QStringLiteral("Sim"), QStringLiteral("Não"))
{
    setObjectName(QStringLiteral("FormAt_RomaneioLanctoEntrega"));
    setWindowTitle(QStringLiteral("Entregas - Informe os dados para seleção dos Registros"));
    lblTitulo->clear();
    // the filter list gives way to the hours and the route box
    cbFiltro->setVisible(false);
    if (auto *l = barra_->itemAt(0)->widget()) qobject_cast<QLabel *>(l)->setText(QStringLiteral("Data/Hora Inicial/Final:"));
    // The label was created without a name, so it is found by its text. The stretch has no widget,
    // and qobject_cast turns that null into a null that the condition skips.
    for (int i = 0; i < barra_->count(); ++i)
        if (auto *l = qobject_cast<QLabel *>(barra_->itemAt(i)->widget()); l && l->text() == QLatin1String("Filtro:")) l->setVisible(false);
    edtHrIni = NovoEdit(this, "edtHrIni");
    edtHrFim = NovoEdit(this, "edtHrFim");
    for (QLineEdit *e : {edtHrIni, edtHrFim}) {
        e->setInputMask(QStringLiteral("99:99"));
        e->setMaximumWidth(60);
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ExecutaProtegido([e] { checkHora(e); }); });
    }
    // The bar starts as label, first date, last date. Inserting at 2 puts the first hour after the
    // first date and moves the last date to 3, so 4 is the place right after it. The two calls
    // depend on this order.
    barra_->insertWidget(2, edtHrIni);
    barra_->insertWidget(4, edtHrFim);
    ckbRota = NovaCaixa(this, "ckbRota", QStringLiteral("Filtrar Por Rota."));
    btnIncluirNumero = NovoBotao(this, "btnIncluirNumero", QStringLiteral("Incluir p/ Número"));
    barra_->insertWidget(barra_->count() - 1, ckbRota);
    barra_->insertWidget(barra_->count() - 1, btnIncluirNumero);
    btnF6->setText(QStringLiteral("F6 - Selecionar"));
    btnSelecionar->setVisible(false);
    btnCtrlA = NovoBotao(this, "btnCtrlA", QStringLiteral("Ctrl+A - Selecionar Todos"));
    btnCtrlE = NovoBotao(this, "btnCtrlE", QStringLiteral("Ctrl+E - Visualizar Entrega"));
    // Places Ctrl+A and Ctrl+E between F6 and F7. Position 3 counts the button just inserted at 2.
    botoes_->insertWidget(2, btnCtrlA);
    botoes_->insertWidget(3, btnCtrlE);
    grid->SetLarguras({50, 125, 280, 280, 70, 70, -1});
    AoClicarProtegido(btnIncluirNumero, [this] { btnIncluirNumeroClick(); });
    AoClicarProtegido(btnCtrlA, [this] { btnCtrlAClick(); });
    AoClicarProtegido(btnCtrlE, [this] { btnCtrlEClick(); });
    // The inherited handler also flips the mark. If it stayed connected, a double-click would flip
    // the row twice and leave it unchanged.
    disconnect(grid, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormAt_RomaneioLanctoEntrega::FormShow()
{
    TFormSelecaoRomaneio::FormShow();
    // The period is suggested only when both limits were given before the form is shown; with one
    // missing, the fields stay as they are.
    if (Menor.isValid() && Maior.isValid()) {
        edtDtIni->SetData(Menor.date());
        edtHrIni->setText(Menor.toString(QStringLiteral("hh:mm")));
        edtDtFim->SetData(Maior.date());
        edtHrFim->setText(Maior.toString(QStringLiteral("hh:mm")));
    }
}

void TFormAt_RomaneioLanctoEntrega::checaCampos()
{
    edtDtIni->setFocus();
    // The caller does not test a result, so Abort() has to end the search here. Otherwise
    // pesquisar would run with the inicio_ and fim_ of an earlier window.
    if (!janela()) Abort();
}

// Turns the four fields into the period used by the queries. inicio_ and fim_ are assigned only at
// the end, so a refused window does not replace the last accepted one.
bool TFormAt_RomaneioLanctoEntrega::janela()
{
    for (QLineEdit *e : {edtHrIni, edtHrFim})
        if (e->displayText().trimmed() == QLatin1String(":")) e->setText(e == edtHrIni ? QStringLiteral("00:00") : QStringLiteral("23:59"));
    VerificaEdits({edtDtIni, edtHrIni, edtDtFim, edtHrFim},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Hora Inicial"), QStringLiteral("Data Final"), QStringLiteral("Hora Final")});
    QDateTime i = rom_MomentoJanela(edtDtIni->Data(), edtHrIni->text(), true);
    QDateTime f = rom_MomentoJanela(edtDtFim->Data(), edtHrFim->text(), false);
    if (!i.isValid() || !f.isValid()) {
        Alo(QStringLiteral("Período inicial/final não informado ou inválido."));
        return false;
    }
    const QString msg = rom_ChecaJanela(i, f, Menor, Maior);
    // The fields are rewritten from i and f before the message, so the user sees the limits as
    // they stand after the check.
    if (!msg.isEmpty()) {
        edtDtIni->SetData(i.date());
        edtHrIni->setText(i.toString(QStringLiteral("hh:mm")));
        edtDtFim->SetData(f.date());
        edtHrFim->setText(f.toString(QStringLiteral("hh:mm")));
        Aviso(msg);
    }
    inicio_ = i;
    fim_ = f;
    return true;
}

QList<DocRomaneio> TFormAt_RomaneioLanctoEntrega::pesquisar(const FiltroSelecao &)
{
    if (ckbRota->isChecked() && Rota <= 0) Aviso(QStringLiteral("Rota não selecionada!"));
    // Route 0 is what goes in when the box is unchecked, which is why a checked box without a
    // positive Rota is refused above.
    return rom_PesquisaEntregas(inicio_, fim_, ckbRota->isChecked() ? Rota : 0);
}

QStringList TFormAt_RomaneioLanctoEntrega::colunas(const DocRomaneio &d) const
{
    return {QString::number(d.codigo), dataHora(d.data), d.pessoa, d.filial, CurrToStr2(d.pesoBruto), QString(), d.endereco};
}

void TFormAt_RomaneioLanctoEntrega::btnIncluirNumeroClick()
{
    // The window is validated once, before the loop, because the search by number below also uses
    // inicio_ and fim_.
    if (!janela()) return;
    for (;;) {
        QString texto;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o número do pedido:"), texto)) return;
        // The protection is inside the loop, so a refused number ends only that round and the
        // prompt comes back. Only cancelling the prompt leaves the loop.
        ExecutaProtegido([&] {
            texto = texto.trimmed();
            if (!soDigitos(texto)) Aviso(QStringLiteral("Número do pedido não informado ou inválido."));
            const int codigo = texto.toInt();
            for (const DocRomaneio &d : Linhas())
                if (d.codigo == codigo) Aviso(QStringLiteral("Entrega já incluída!"));
            // Passes route 0 even when the route box is checked: a delivery asked for by number is
            // not filtered by route, but the period is still passed. The row found enters already
            // marked.
            const QList<DocRomaneio> l = rom_PesquisaEntregas(inicio_, fim_, 0, codigo);
            if (l.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
            escreve(l.first(), true);
            grid->setFocus();
        });
    }
}

// Here F6 flips only the current row, unlike the base, where it marks the whole list. Ctrl+A does
// that job in this picker.
void TFormAt_RomaneioLanctoEntrega::btnF6Click()
{
    if (Linhas().isEmpty()) return;
    marca(grid->Row(), !Marcado(grid->Row()));
}

void TFormAt_RomaneioLanctoEntrega::btnCtrlAClick()
{
    for (int i = 1; i <= Linhas().size(); ++i) marca(i, true);
}

void TFormAt_RomaneioLanctoEntrega::btnCtrlEClick()
{
    if (Linhas().isEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    const int linha = grid->Row();
    if (linha < 1 || linha > Linhas().size()) Aviso(QStringLiteral("Registro não selecionado."));
    TFormVndEntregaReg f(this);
    f.CodEntrega = Linhas()[linha - 1].codigo;
    f.SetTag(1);
    // Hides the action buttons of the delivery form, which is opened here for viewing. The lookup
    // by name may find nothing, so the pointer is tested first.
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = f.Controle<QWidget>(QString::fromLatin1(b))) w->setVisible(false);
    f.btnF6->setVisible(false);
    f.btnProgramacao->setVisible(false);
    Dialogos::Executa(f);
}

// Asks for listed rows and for at least one marked, with a separate message for each case, so an
// accepted dialog has a delivery to return.
void TFormAt_RomaneioLanctoEntrega::btnF7Click()
{
    if (Linhas().isEmpty()) Aviso(QStringLiteral("Não é possível finalizar.\nNenhum item foi lançado no documento."));
    if (Selecionados().isEmpty()) Aviso(QStringLiteral("Não é possível finalizar sem que haja registro de entrega selecionado."));
    confirmado_ = true;
    accept();
}

// ---- internal movements -----------------------------------------------------------

TFormAt_RomaneioLanctoMovint::TFormAt_RomaneioLanctoMovint(QWidget *parent)
    : TFormSelecaoRomaneio(parent, QStringLiteral("Informe os dados para seleção dos Registros."),
                           {QStringLiteral("Rota"), QStringLiteral("Cliente")},
                           {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Pessoa"), QStringLiteral("Movimento"),
                            QStringLiteral("Selecionado")},
                           4, QStringLiteral("Sim"), QStringLiteral("Não"))
{
    setObjectName(QStringLiteral("FormAt_RomaneioLanctoMovint"));
    setWindowTitle(QStringLiteral("Movimentação Interna"));
    // Qt calls the slots in the order of connection, so this runs after the base handler and
    // replaces its "Rota: " with "Rota:". At index 0 the label stays empty.
    connect(cbFiltro, &QComboBox::currentIndexChanged, this, [this] {
        if (cbFiltro->currentIndex() > 0) lblCodigo->setText(cbFiltro->currentText() + QStringLiteral(":"));
    });
}

QStringList TFormAt_RomaneioLanctoMovint::colunas(const DocRomaneio &d) const
{
    return {QString::number(d.codigo), dia(d.data), d.pessoa, d.movimento, QString()};
}

// Checks only that rows are listed. Accepting with none marked gives an empty Selecionados.
void TFormAt_RomaneioLanctoMovint::btnF7Click()
{
    if (Linhas().isEmpty()) Aviso(QStringLiteral("Não é possível finalizar o processo.\nRegistro não encontrado."));
    confirmado_ = true;
    accept();
}

// ---- consignments -----------------------------------------------------------------

TFormAt_RomaneioLanctoConsig::TFormAt_RomaneioLanctoConsig(QWidget *parent)
    : TFormSelecaoRomaneio(parent, QStringLiteral("Informe os dados para seleção das Consignações."),
                           {QStringLiteral("Rota"), QStringLiteral("Cliente")},
                           {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Posição"), QStringLiteral("Cliente"),
                            QStringLiteral("Valor"), QStringLiteral("Rota"), QStringLiteral("Posição")},
                           6, QStringLiteral("Selecionado"), QString())
{
    setObjectName(QStringLiteral("FormAt_RomaneioLanctoConsig"));
    setWindowTitle(QStringLiteral("Consignações"));
    edtPercentual = NovoControle<TEditNum>(this, "edtPercentual");
    edtPercentual->SetDecimais(2);
    auto *rotulo = new QLabel(QStringLiteral("Qt. Exportação:"), this);
    rotulo->setBuddy(edtPercentual);
    barra_->insertWidget(barra_->count() - 1, rotulo);
    barra_->insertWidget(barra_->count() - 1, edtPercentual);
    pnlAviso = NovoPainel(this, "pnlAviso");
    pnlAviso->setWordWrap(true);
    pnlAviso->setText(QStringLiteral("Este módulo de seleção não implicará na posição das consignações. Se for necessário Fechá-la ou "
                                     "estabelecer controle gerencial, lance a consignação em módulo específico."));
    // The outer layout holds the title at 0, the filter bar at 1 and the grid at 2, so the notice
    // goes between the bar and the grid. The cast is valid because the base constructor installs a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, pnlAviso);
}

void TFormAt_RomaneioLanctoConsig::FormShow()
{
    TFormSelecaoRomaneio::FormShow();
    if (RotaFixa <= 0) return;
    // Index 1 is "Rota", the first filter given to the base. The choice must come before the code,
    // because the change handler clears the code box.
    cbFiltro->setCurrentIndex(1);
    edtCodigo->setText(QString::number(RotaFixa));
    // Run by hand to show the route's name, since setting the text does not make the box lose
    // focus. The controls are locked only after that.
    ExecutaProtegido([this] { edtCodigoExit(); });
    cbFiltro->setEnabled(false);
    edtCodigo->setEnabled(false);
}

QStringList TFormAt_RomaneioLanctoConsig::colunas(const DocRomaneio &d) const
{
    return {QString::number(d.codigo), dia(d.data), d.posicao, d.pessoa, CurrToStr2(d.valor), d.rota, QString()};
}

void TFormAt_RomaneioLanctoConsig::btnF7Click()
{
    const Currency p = edtPercentual->Valor();
    // Accepts values above 0 and up to 100: 0 is refused, 0.01 and 100 pass, 100.01 is refused.
    // The base check for an empty list comes afterwards.
    if (p <= Currency(0) || p > Currency(100)) {
        edtPercentual->setFocus();
        Aviso(QStringLiteral("Percentual da quantidade para importação não informado ou inválido."));
    }
    TFormSelecaoRomaneio::btnF7Click();
}

// ---- customer returns -------------------------------------------------------------

TFormAt_RomaneioLanctoDevoluc::TFormAt_RomaneioLanctoDevoluc(QWidget *parent)
    : TFormSelecaoRomaneio(parent, QStringLiteral("Informe os dados para seleção das Devoluções."),
                           {QStringLiteral("Rota"), QStringLiteral("Cliente")},
                           {QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Cliente"), QStringLiteral("Nome"),
                            QStringLiteral("Vendedor"), QStringLiteral("Valor"), QStringLiteral("Selecionado")},
                           6, QStringLiteral("Sim"), QStringLiteral("Não"))
{
    setObjectName(QStringLiteral("FormAt_RomaneioLanctoDevoluc"));
    setWindowTitle(QStringLiteral("Devoluções"));
    grid->SetLarguras({55, 65, 55, 180, 120, 65, 72});
    // Leaves the message empty so that a search without returns ends silently.
    mensagemVazio_.clear();
}

void TFormAt_RomaneioLanctoDevoluc::checaCampos()
{
    if (!edtDtIni->Data().isValid() || !edtDtFim->Data().isValid()) Aviso(QStringLiteral("Data inicial/final não informada ou inválida."));
    // isVisibleTo(this) tells whether the filter shows the code box, without depending on the
    // window itself being visible. With "Nenhum" chosen the box is hidden and no code is required.
    if (edtCodigo->isVisibleTo(this) && edtCodigo->text().trimmed().isEmpty())
        Aviso(QStringLiteral("Favor informar o campo ") + cbFiltro->currentText() + QStringLiteral("."));
}

QList<DocRomaneio> TFormAt_RomaneioLanctoDevoluc::pesquisar(const FiltroSelecao &f) { return rom_PesquisaDevolucoes(f); }

QStringList TFormAt_RomaneioLanctoDevoluc::colunas(const DocRomaneio &d) const
{
    return {QString::number(d.codigo), dia(d.data), QString::number(d.cliente), d.pessoa, d.vendedor, CurrToStr2(d.valor), QString()};
}

// As in the base, an empty list is refused but the marks are not examined.
void TFormAt_RomaneioLanctoDevoluc::btnF7Click()
{
    if (Linhas().isEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    confirmado_ = true;
    accept();
}
