/*
 * Implements the entry of one quotation, where the grid itself holds the items. The tag decides
 * the start in FormShow: -2 takes the products left by the minimum-stock selection, and a positive
 * number loads that quotation. Each change reads the rows into a list with itens(), alters the
 * list and writes it back with mostra(). Quantities asked per reference are kept apart, in a
 * shared list that must be cleared or trimmed along with the items. processaF7 gathers both lists
 * and saves them together.
 */
#include "purchasing/cotacao/UnitCompraCotacaoLancto.h"

#include "purchasing/pedidos/UnitCompraPedido.h"

#include "stock/posting/Coletor.h"
#include "stock/posting/Pesquisa.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Set by SetEncomenda before the save, passed once to SalvaCotacao and then put back to 0, so that
// it does not pass to the next quotation.
int g_encomenda = 0;

QString q3(Currency c) { return CurrToStr2(c, 3); }
// Drops the decimals when the value is whole: 12.000 shows as "12", while 12.5 differs from its
// rounded 12 or 13 and goes to CurrToStr2 with the given number of places.
QString inteiroOuDecimal(Currency c, int decimais) { return c.rounded(0) == c ? QString::number(c.toInt()) : CurrToStr2(c, decimais); }

}  // namespace

// One list for the whole program, returned by reference. The selection dialog fills it before the
// entry opens, and FormShow takes the contents and empties it.
QList<tItemCotacao> &TFormCompraCotacaoLancto::ItensQtMinimoPendentes()
{
    static QList<tItemCotacao> itens;
    return itens;
}

void TFormCompraCotacaoLancto::SetEncomenda(int encomenda) { g_encomenda = encomenda; }

TFormCompraCotacaoLancto::TFormCompraCotacaoLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoLancto"));
    setWindowTitle(QStringLiteral("Módulo de Cotação"));
    auto *f = new QFormLayout(pnlCampos());
    auto *cab = new QHBoxLayout;
    pnlNumero = NovoPainel(pnlCampos(), "pnlNumero", 80);
    pnlData = NovoPainel(pnlCampos(), "pnlData", 140);
    cab->addWidget(pnlNumero);
    cab->addWidget(new QLabel(QStringLiteral("Data:"), pnlCampos()));
    cab->addWidget(pnlData);
    cab->addStretch();
    f->addRow(QStringLiteral("Número:"), cab);
    edtObs = NovoEdit(pnlCampos(), "edtObs", 40);
    f->addRow(QStringLiteral("Observação:"), edtObs);
    auto *item = new QHBoxLayout;
    edtCodBarras = NovoEdit(pnlCampos(), "edtCodBarras", 13);
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    item->addWidget(edtCodBarras);
    item->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()));
    item->addWidget(edtCodigo);
    item->addStretch();
    f->addRow(QStringLiteral("Cód. Barras:"), item);
    pnlDescricao = NovoPainel(pnlCampos(), "pnlDescricao", 300);
    f->addRow(QStringLiteral("Descrição:"), pnlDescricao);
    auto *info = new QHBoxLayout;
    pnlSituacao = NovoPainel(pnlCampos(), "pnlSituacao", 60);
    pnlUn = NovoPainel(pnlCampos(), "pnlUn", 40);
    pnlEstAtual = NovoPainel(pnlCampos(), "pnlEstAtual", 80);
    pnlQtMinimo = NovoPainel(pnlCampos(), "pnlQtMinimo", 80);
    edtQuantidade = NovoControle<TEditNum>(pnlCampos(), "edtQuantidade");
    // Three decimals, the same as q3 writes to the grid, so a typed quantity keeps its value when
    // itens() reads it back.
    edtQuantidade->SetDecimais(3);
    edtQuantidade->setMaxLength(10);
    btnIncluir = NovoBotaoProtegido(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    info->addWidget(pnlSituacao);
    info->addWidget(new QLabel(QStringLiteral("Un.:"), pnlCampos()));
    info->addWidget(pnlUn);
    info->addWidget(new QLabel(QStringLiteral("Est. Atual:"), pnlCampos()));
    info->addWidget(pnlEstAtual);
    info->addWidget(new QLabel(QStringLiteral("Qt. Mínimo:"), pnlCampos()));
    info->addWidget(pnlQtMinimo);
    info->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlCampos()));
    info->addWidget(edtQuantidade);
    info->addWidget(btnIncluir);
    info->addStretch();
    f->addRow(QStringLiteral("Situação:"), info);
    auto *acoes = new QHBoxLayout;
    btnF6 = NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6 - Preços."),
                               QStringLiteral("F6 - Preços."), [this] { btnF6Click(); });
    btnColetor = NovoBotaoProtegido(pnlCampos(), "btnColetor", QStringLiteral("Importar de Coletor de Dados."),
                                    QStringLiteral("Importar de Coletor de Dados."), [this] { btnColetorClick(); });
    btnF2 = NovoBotaoProtegido(pnlCampos(), "btnF2", QStringLiteral("F2 - Pesquisar nos itens lançados."),
                               QStringLiteral("F2 - Pesquisar nos itens lançados."), [this] { btnF2Click(); });
    btnF4 = NovoBotaoProtegido(pnlCampos(), "btnF4", QStringLiteral("F4 - Solicitações de Quantidades."),
                               QStringLiteral("F4 - Solicitações de Quantidades."), [this] { btnF4Click(); });
    acoes->addWidget(btnF2);
    acoes->addWidget(btnF4);
    acoes->addWidget(btnF6);
    acoes->addWidget(btnColetor);
    acoes->addStretch();
    f->addRow(acoes);
    // Leaving either field looks the product up. The barcode handler ends by calling the code
    // handler, so both ways fill the same panels.
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    AoSairProtegido(edtCodBarras, [this] { edtCodBarrasExit(); });
    SetModeDelete();
}

// Rebuilds the items from the grid text. Row 0 is the header, so reading starts at 1, and rows
// without a positive code are skipped. Values pass through text with three decimals, so anything
// finer would be lost at each round trip.
QList<tItemCotacao> TFormCompraCotacaoLancto::itens() const
{
    QList<tItemCotacao> r;
    if (grid()->Vazia()) return r;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        tItemCotacao it;
        it.codprod = StrToInt2(grid()->Cells(cCodigo, l));
        if (it.codprod <= 0) continue;
        it.nome = grid()->Cells(cDescricao, l);
        it.un = grid()->Cells(cUn, l);
        it.quantm = StrToCurr2(grid()->Cells(cQtMinima, l));
        it.estoque = StrToCurr2(grid()->Cells(cEstoque, l));
        it.qt = StrToCurr2(grid()->Cells(cQuant, l));
        r << it;
    }
    return r;
}

// Replaces the whole grid with the list. The order of the values must follow the headings set in
// FormShow and the column constants that itens() reads; a new column has to be added in all of
// these places. The cursor moves to the first row only when there is one.
void TFormCompraCotacaoLancto::mostra(const QList<tItemCotacao> &lista)
{
    grid()->Limpar();
    for (const tItemCotacao &it : lista)
        grid()->Adicionar({QString::number(it.codprod), it.nome, it.un, q3(it.quantm), q3(it.estoque), q3(it.qt)});
    if (!lista.isEmpty()) grid()->Primeiro();
}

void TFormCompraCotacaoLancto::limpaItem()
{
    for (QLabel *l : {pnlDescricao, pnlSituacao, pnlUn, pnlEstAtual, pnlQtMinimo}) l->clear();
    edtCodigo->clear();
    edtCodBarras->clear();
    edtQuantidade->SetValor(Currency());
    // The multiple belongs to the product just cleared; left behind, it would be applied to the
    // next quantity checked in btnIncluirClick.
    multiplo_ = Currency();
}

// Switches between typing and viewing. F3 and F7 belong to the base form, so they are found by
// name and tested for null. The price button works the other way round and shows only in a view.
// btnF4Click reads the visibility of btnF7 to know which state is on.
void TFormCompraCotacaoLancto::somenteLeitura(bool sim)
{
    for (const char *b : {"btnF3", "btnF7"})
        if (QWidget *w = Controle(QString::fromLatin1(b))) w->setVisible(!sim);
    for (QWidget *w : {static_cast<QWidget *>(edtObs), static_cast<QWidget *>(edtCodBarras), static_cast<QWidget *>(edtCodigo),
                       static_cast<QWidget *>(edtQuantidade), static_cast<QWidget *>(btnIncluir), static_cast<QWidget *>(btnColetor)})
        w->setEnabled(!sim);
    btnF6->setVisible(sim);
}

void TFormCompraCotacaoLancto::FormShow()
{
    TFormRegLancto::FormShow();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Qt. Mínima"),
                        QStringLiteral("Estoque"), QStringLiteral("Qnt. a Cotar")});
    grid()->SetLarguras({70, 360, 40, 80, 80, 90});
    // The reference list is shared with the reference dialog, so what an earlier quotation left
    // must go before the saved references are added below.
    ListaPlanilhaReferencial().clear();
    limpaItem();
    // Starts editable; the loading of a saved quotation below may turn this off.
    somenteLeitura(false);
    // only a typed quotation ("Avulso") starts again after its save
    SetFecharAposInserir(Tag() == -2);
    QList<tItemCotacao> lista;
    if (Tag() == -2) {
        MsgStatus(QStringLiteral("Aguarde, incluindo itens com quantidade mínima atingido..."));
        // Copies the list before clearing the shared one, so the products are used by a single
        // opening.
        lista = ItensQtMinimoPendentes();
        ItensQtMinimoPendentes().clear();
        MsgStatus();
    } else if (Tag() > 0) {
        const tCotacao c = CarregaCotacao(Tag());
        // A code of 0 in the loaded record means that the quotation was not found; nothing on the
        // form has been filled from it yet.
        if (c.codigo == 0) Aviso(QStringLiteral("Registro não encontrado."));
        numero_ = c.codigo;
        pnlNumero->setText(QString::number(c.codigo));
        pnlData->setText(c.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        edtObs->setText(c.obs);
        lista = c.itens;
        // Puts the saved references back in the shared list, from which the dialog opened by F4
        // takes its total and processaF7 saves.
        for (const tRegistro_CompraListRota &r : c.referencias) IncluirPlanilhaReferencial(r.CodProd, r.Refcia, r.Quant);
        // Only a quotation still open can be changed; otherwise the form becomes a view with the
        // price button.
        somenteLeitura(!c.aberta());
    }
    // Applied to the list after the tag has been dealt with and before the grid is filled, so its
    // effect shows whichever way the form was opened.
    if (!ListaItensPedidoTemp().isEmpty()) AplicaItensPedidoTemp(lista);
    mostra(lista);
}

// Number 0 marks a quotation not saved yet. The date shown is for the user only: processaF7 does
// not pass it on to the save.
void TFormCompraCotacaoLancto::ProcAfterNovo()
{
    numero_ = 0;
    pnlNumero->clear();
    pnlData->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtObs->clear();
    limpaItem();
    ListaPlanilhaReferencial().clear();
    edtObs->setFocus();
}

// Loads the product into the panels, with the stock of the session's branch. A code that the query
// does not return clears the whole item, code included, so it cannot be added by mistake.
void TFormCompraCotacaoLancto::edtCodigoExit()
{
    const QString t = edtCodigo->text().trimmed();
    if (t.isEmpty()) return;
    // Products blocked for purchase are not offered.
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.situacao, e.quantm, (SELECT SUM(COALESCE(t.qtl, 0) + "
                                    "COALESCE(t.qtd, 0)) FROM estqt t WHERE t.codprod = e.codigo AND t.codfil = :f), e.multiplo FROM estoque e "
                                    "WHERE e.codigo = :c AND e.situacaocompra <> 'I'"),
                     {{QStringLiteral("c"), StrToInt2(t)}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q) == 0) {
        limpaItem();
        return;
    }
    // The fields are read by position, so the indexes below must follow the SELECT: 4 is the
    // minimum quantity, 5 the branch stock and 6 the multiple. The code is written back as a plain
    // number, so "0012" becomes "12".
    edtCodigo->setText(QString::number(q.Fields(0).AsInteger()));
    const QString situacao = q.Fields(3).AsString().trimmed().toUpper();
    pnlDescricao->setText(QLatin1Char(' ') + q.Fields(1).AsString().trimmed());
    pnlUn->setText(q.Fields(2).AsString().trimmed());
    // This text is also data: btnIncluirClick passes it to est_ChecaItemInativo.
    pnlSituacao->setText(situacao == QLatin1String("A") ? QStringLiteral("Ativo") : QStringLiteral("Inativo"));
    pnlEstAtual->setText(inteiroOuDecimal(q.Fields(5).AsCurrency(), 3));
    pnlQtMinimo->setText(inteiroOuDecimal(q.Fields(4).AsCurrency(), 2));
    multiplo_ = q.Fields(6).AsCurrency();
}

void TFormCompraCotacaoLancto::edtCodBarrasExit()
{
    const QString t = edtCodBarras->text().trimmed();
    if (t.isEmpty()) return;
    // The product found is read from the shared StoredProc record, so the code must be taken
    // before another call reuses it. limpaItem runs first because it also empties the code field,
    // and edtCodigoExit then fills the panels. When nothing is found, the focus returns to the
    // barcode.
    if (est_PegaProduto(t, 0, !importando_)) {
        limpaItem();
        edtCodigo->setText(Dados().StoredProc().FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
        edtCodigoExit();
    } else {
        edtCodBarras->setFocus();
    }
}

void TFormCompraCotacaoLancto::btnIncluirClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    const int codigo = StrToInt2(edtCodigo->text());
    QList<tItemCotacao> lista = itens();
    Currency quant = edtQuantidade->Valor();
    if (!importando_) {
        if (!pnlSituacao->text().isEmpty()) est_ChecaItemInativo(pnlSituacao->text());
        // the quantity goes by the product's sale multiple where that control is on
        est_ChecaMultiplo(true, quant, multiplo_);
    }
    // With no items in the grid, references still in the shared list belong to no row and must not
    // be saved with the first item.
    if (lista.isEmpty()) ListaPlanilhaReferencial().clear();
    // The duplicate test comes before the reference dialog, so the user is not asked for
    // quantities of a product that will be refused. Each product may appear only once.
    if (!importando_) {
        for (const tItemCotacao &it : lista)
            if (it.codprod == codigo) Aviso(QStringLiteral("Item já informado."));
        // no quantity typed: the quantities asked per reference make it
        if (quant.isZero()) quant = referencias(codigo, false);
    }
    // Only the code and the quantity are handed over; the texts in the panels are not used to make
    // the item. The grid is then rewritten and the focus goes back to the barcode for the next
    // product.
    IncluiItemCotacao(lista, codigo, quant, importando_);
    mostra(lista);
    limpaItem();
    edtCodBarras->setFocus();
}

// Opens the reference dialog for one product and returns the total that the shared list then
// holds. The sign of the tag carries the mode: product 1234 is sent as 1234 for typing and as
// -1234 for consulting. The total is returned however the dialog was closed.
Currency TFormCompraCotacaoLancto::referencias(int produto, bool consulta)
{
    TFormCompraListaRotaEstoque d(this);
    d.SetTag(consulta ? -produto : produto);
    Dialogos::Executa(d);
    return TotalPlanilhaReferencial(produto);
}

void TFormCompraCotacaoLancto::btnF4Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int l = grid()->Row();
    const int produto = StrToInt2(grid()->Cells(cCodigo, l));
    auto *f7 = Controle<QPushButton>(QStringLiteral("btnF7"));
    // A missing or hidden F7 means that the quotation cannot be saved, so the references open for
    // consulting only.
    const Currency total = referencias(produto, !f7 || !f7->isVisible());
    // A total of 0 leaves the quantity in the row as it was, so opening the dialog without filling
    // it does not erase a typed value.
    if (total > Currency()) grid()->SetCells(cQuant, l, q3(total));
}

// Searches the column where the grid cursor stands, and only code and description are accepted.
// Giving up the question and answering with blanks end in the same message.
void TFormCompraCotacaoLancto::btnF2Click()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Pesquisar por:"), texto) || texto.trimmed().isEmpty())
        Aviso(QStringLiteral("Item não informado."));
    const int coluna = grid()->currentColumn();
    if (coluna != cCodigo && coluna != cDescricao) Aviso(QStringLiteral("Coluna inválida."));
    texto = texto.trimmed();
    // The code field takes at most six digits, so a longer text is tried as a barcode: 13 digits
    // are exchanged for the product's code, while "1234" is searched as typed. If no product is
    // found, the text stays as it is.
    if (coluna == cCodigo && texto.size() > 6 && est_PegaProduto(texto, 0, false))
        texto = Dados().StoredProc().FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
    grid()->SetIndexar(coluna);
    grid()->PesquisaIncremental(texto.toUpper());
}

// Drops the references of the product in the current row. It reads the code from the grid, so it
// has to run while that row is still there.
void TFormCompraCotacaoLancto::procDelete()
{
    if (!grid()->Vazia()) ExcluirPlanilhaReferencial(StrToInt2(grid()->Cells(cCodigo, grid()->Row())));
}

void TFormCompraCotacaoLancto::btnColetorClick()
{
    const QString arq = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo do Coletor de Dados"), QStringLiteral("txt (*.txt)"));
    if (arq.isEmpty()) return;
    if (!est_ImportaColetor(arq, QStringLiteral(","))) return;
    importando_ = true;
    // Resets the flag and the status message on every way out, exceptions included. A flag left on
    // would make btnIncluirClick skip its checks for inactive, multiple and repeated items.
    struct Volta
    {
        bool &f;
        ~Volta()
        {
            f = false;
            MsgStatus();
        }
    } volta{importando_};
    MsgStatus(QStringLiteral("Importando dados do coletor..."));
    // Starts from an empty list, and mostra clears the grid, so the imported items take the place
    // of the rows shown before.
    QList<tItemCotacao> lista;
    ImportaItensColetor(lista, itensColetor());
    mostra(lista);
}

// Lists the prices given for the product in the current row, cheapest first and then by supplier
// code. The outer joins keep a price even when the supplier or its city is not registered.
void TFormCompraCotacaoLancto::btnF6Click()
{
    if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int produto = StrToInt2(grid()->Cells(cCodigo, grid()->Row()));
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT p.fornec AS codigo, c.nome, cid.uf AS estado, p.preco FROM cotpreco p "
                                    "LEFT JOIN cliente c ON c.codigo = p.fornec LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                                    "WHERE p.codigo = :c AND p.codprod = :p ORDER BY p.preco, p.fornec"),
                     {{QStringLiteral("c"), numero_}, {QStringLiteral("p"), produto}}, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    SQL_Totaliza(QStringLiteral("Cotação nº %1 - Preços para %2.").arg(numero_).arg(produto) + grid()->Cells(cDescricao, grid()->Row()),
                 q);
}

// Saves the quotation. Only one started from the minimum-stock selection asks whether products
// without a quantity should be kept; the others pass false and send all their rows. The question
// comes first, so cancelling it leaves nothing written.
void TFormCompraCotacaoLancto::processaF7()
{
    bool somenteComQuantidade = false;
    if (Tag() == -2) {
        const int op = EscolheOpcao(QStringLiteral("Selecione uma opção:"),
                                    {QStringLiteral("&1 - Salvar itens somente com quantidade informada."),
                                     QStringLiteral("&2 - Salvar todos (incluindo quantidade não informada.")},
                                    0);
        if (op < 0) Aviso(QStringLiteral("Solicitação cancelada."));
        // The answer is the position in the list: 0 is the first option, and a negative value, a
        // cancelled choice, was stopped above.
        somenteComQuantidade = op == 0;
    }
    QList<tRegistro_CompraListRota> refs;
    for (int i = 0; i < ListaPlanilhaReferencial().size(); ++i) {
        // LerPlanilhaReferencial brings row i into a single current record, which has to be copied
        // before the next turn of the loop replaces it.
        LerPlanilhaReferencial(i);
        refs << PlanilhaReferencialAtual();
    }
    // The returned number is kept in numero_, which goes in as 0 for a new quotation. If the save
    // throws, g_encomenda is not reset and another try still sends it.
    numero_ = SalvaCotacao(numero_, edtObs->text(), itens(), refs, g_encomenda, somenteComQuantidade);
    g_encomenda = 0;
}
