/*
 * Lets the user choose a period, a filter and an origin, runs the query of received items and
 * shows its rows, which can then be printed or written to a file. The search keeps its criteria in
 * parametros_ and its heading in titulo_; the grouped prints build their own query from these, so
 * a search has to come first. Opening the query labels and formats the columns and picks the
 * visible ones, and the grouped prints take both over from the list on screen. Changing the filter
 * empties the code, name and description fields and shows those that suit it.
 */
#include "purchasing/relatorios/UnitCompraItensRecebidos.h"

#include "frame/config/Config.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Field names of the query's result, joined by semicolons. The list on screen and the grouped
// prints share them, so both add up the same columns.
const QString kTotais = QStringLiteral("QUANT;CUSTOATU;VENDAATU;PESOL;PESOB;CUSTOTOT;VENDATOT");

// The list's filter entries, in the order shown ("Fabricante" only when
// products carry their maker).
const FiltroItensRecebidos kFiltros[] = {FiltroItensRecebidos::Nenhum,     FiltroItensRecebidos::Fornecedor,
                                         FiltroItensRecebidos::Grupo,      FiltroItensRecebidos::Subgrupo,
                                         FiltroItensRecebidos::Mercadoria, FiltroItensRecebidos::SegmentoFornecedor,
                                         FiltroItensRecebidos::LocalDeposito, FiltroItensRecebidos::Fabricante};

}  // namespace

TFormCompraItensRecebidos::TFormCompraItensRecebidos(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormCompraItensRecebidos"));
    setWindowTitle(QStringLiteral("Itens Recebidos em Compra"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    for (TEditDate *d : {edtDt1, edtDt2}) d->setMaximumWidth(100);
    QStringList filtros{QStringLiteral("Nenhum"), QStringLiteral("Fornecedor"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                        QStringLiteral("Mercadoria"), QStringLiteral("Segmento Forn."), QStringLiteral("Local no Depósito")};
    // "Fabricante" comes last because filtro() reads kFiltros by position: leaving it out does not
    // shift the other entries. A new entry needs its counterpart at the same place in both lists.
    if (tConfig::Est_InfoFabricItem()) filtros << QStringLiteral("Fabricante");
    boxFiltro = NovaLista(p, "boxFiltro", filtros);
    boxOrigem = NovaLista(p, "boxOrigem", {QStringLiteral("Todos"), QStringLiteral("Filial(Interno)"), QStringLiteral("Fornec.(Externo)")});
    lblCodigo = NovoRotulo(p, "lblCodigo");
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 8);
    pnlNome = NovoPainel(p, "pnlNome", 240);
    edtDescricao = NovoEdit(p, "edtDescricao", 40);
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}}, {QStringLiteral("Origem:"), {boxOrigem}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Filtro:"), {boxFiltro, lblCodigo, edtCodigo, pnlNome}}});
    // the description edit stands over the code and the name (one shows at a time)
    g->addWidget(edtDescricao, 1, 3, 1, 2);
    g->addWidget(NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); }), 1, 5);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });

    popupImpressao = new QMenu(this);
    popupImpressao->setObjectName(QStringLiteral("popupImpressao"));
    NovosItensDeMenu(popupImpressao, {{"mImprimir", "Imprimir", [this] { btnPrintClick(); }},
                                      {"mFornecedor", "Agrupado por Fornecedor", [this] { Imprime(AgrupamentoItensRecebidos::Fornecedor); }},
                                      {"mGrupo", "Agrupado por Grupo/Subgrupo", [this] { Imprime(AgrupamentoItensRecebidos::GrupoSubgrupo); }}});
    if (tConfig::Est_InfoFabricItem())
        NovosItensDeMenu(popupImpressao, {{"mFabricante", "Agrupado por Fabricante", [this] { Imprime(AgrupamentoItensRecebidos::Fabricante); }}});
    NovosItensDeMenu(popupImpressao, {{"mDeposito", "Gerar arquivo de itens para Depósito", [this] { GeraArquivoDeposito(); }}});
    // the print button opens the menu (only over an open list)
    if (auto *imprimir = Controle<QPushButton>(QStringLiteral("btnPrint"))) {
        // Drops the handlers already tied to the button's click. Without this, one connected by
        // the base class would run along with the menu.
        disconnect(imprimir, &QPushButton::clicked, nullptr, nullptr);
        connect(imprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
        if (auto *b = qobject_cast<TBotaoMenu *>(imprimir)) b->SetMenu(popupImpressao);
    }
    PeriodoDoMes(edtDt1, edtDt2);
    // The list was filled before its signal was connected, so the first state of the filter fields
    // has to be set by an explicit call.
    boxFiltroChange();
    resize(1000, 560);
}

FiltroItensRecebidos TFormCompraItensRecebidos::filtro() const
{
    // Qt gives -1 for a combo box without a selection; that counts as no filter, as does an index
    // past the table. Index 2, "Grupo", gives FiltroItensRecebidos::Grupo.
    const int i = boxFiltro->currentIndex();
    return i >= 0 && i < int(std::size(kFiltros)) ? kFiltros[i] : FiltroItensRecebidos::Nenhum;
}

void TFormCompraItensRecebidos::boxFiltroChange()
{
    // A code typed for one filter means nothing under another: supplier 12 must not be searched as
    // group 12.
    edtCodigo->clear();
    pnlNome->clear();
    edtDescricao->clear();
    const FiltroItensRecebidos f = filtro();
    lblCodigo->setText(boxFiltro->currentText() + u':');
    lblCodigo->setVisible(f != FiltroItensRecebidos::Nenhum);
    const bool codigo = f != FiltroItensRecebidos::Nenhum && f != FiltroItensRecebidos::Mercadoria;
    AcessarVisible({edtCodigo, pnlNome}, codigo);
    edtDescricao->setVisible(f == FiltroItensRecebidos::Mercadoria);
}

void TFormCompraItensRecebidos::edtCodigoExit()
{
    // Cleared before the lookup, so that an emptied or changed code does not keep the name of the
    // previous one.
    pnlNome->clear();
    if (edtCodigo->text().trimmed().isEmpty()) return;
    QString modelo;
    // Suppliers and makers come from the same model, so each case adds its own condition:
    // suppliers by their type, makers by being named in some product. The pointer is declared
    // outside the switch so that the condition lives until the browse below has run.
    std::unique_ptr<RestricaoConsulta> r;
    switch (filtro()) {
    case FiltroItensRecebidos::Fornecedor:
        modelo = QStringLiteral("tPessoa");
        r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE ( cliente.tpcad = 'F' ) "));
        break;
    case FiltroItensRecebidos::Grupo: modelo = QStringLiteral("tGrupo"); break;
    case FiltroItensRecebidos::Subgrupo: modelo = QStringLiteral("tSubgrupo"); break;
    case FiltroItensRecebidos::SegmentoFornecedor: modelo = QStringLiteral("tCliSegto"); break;
    case FiltroItensRecebidos::LocalDeposito: modelo = QStringLiteral("tLocais"); break;
    case FiltroItensRecebidos::Fabricante:
        modelo = QStringLiteral("tPessoa");
        r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT fabric FROM estoque ) ) "));
        break;
    default: Aviso(QStringLiteral("Opção inválida."));
    }
    if (TTabela *m = Dados().Modelo(modelo)) SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
}

void TFormCompraItensRecebidos::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2, {edtCodigo, edtDescricao}, {boxFiltro->currentText(), boxFiltro->currentText()});
    ParametrosItensRecebidos p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = filtro();
    p.codigo = edtCodigo->text().trimmed().toLongLong();
    p.descricao = edtDescricao->text().trimmed();
    // The cast relies on the entries of boxOrigem standing in the order of the enum's values;
    // reordering either one changes what is searched.
    p.origem = static_cast<OrigemItensRecebidos>(boxOrigem->currentIndex());
    // Kept so that a later grouped print uses the criteria of the last search, even if the user
    // has changed the fields on screen since then.
    parametros_ = p;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    titulo_ = QStringLiteral("Relação de Itens Recebidos entre ") + p.inicio.toString(formato) + QStringLiteral(" a ") +
              p.fim.toString(formato) + u'.';
    // With the filter "Grupo", code 12 and the name "Tintas", the second line of the title reads
    // "Filtro por Grupo: 12 Tintas".
    if (p.filtro != FiltroItensRecebidos::Nenhum)
        titulo_ += QStringLiteral("\nFiltro por ") + boxFiltro->currentText() + QStringLiteral(": ") +
                   (p.filtro == FiltroItensRecebidos::Mercadoria ? p.descricao
                                                                 : edtCodigo->text().trimmed() + u' ' + pnlNome->text().trimmed());
    SetTituloRelatorio(titulo_);
    SetCamposTotais(kTotais);
    const ConsultaGestor c = SqlItensRecebidos(p);
    ConsultaSQL(c.sql, true, c.params);
}

void TFormCompraItensRecebidos::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TTabela *m = Dados().Modelo(QStringLiteral("tICompra"))) SQL_CopiaCampos(*m, tQry);
    TTabela *estoque = Dados().Modelo(QStringLiteral("tEstoque"));
    if (estoque) SQL_CopiaCampos(*estoque, tQry);
    // Each row gives a column, its heading and the product field whose properties it borrows:
    // CUSTOATU, for example, takes those of "custo". The barcode has no such field and only gets a
    // heading.
    const struct
    {
        const char *campo, *rotulo, *modelo;
    } campos[] = {{"EAN", "Cód.Barras", nullptr},      {"CUSTOATU", "Custo Atual", "custo"}, {"CUSTOTOT", "Custo Total", "custo"},
                  {"VENDATOT", "Venda Total", "venda"}, {"VENDAATU", "Venda Atual", "venda"}, {"LUCRODEF", "Lucro Cad.", "lucro"},
                  {"LUCROATU", "Lucro Atual", "lucro"}};
    for (const auto &c : campos) {
        TField *f = tQry.FindField(QLatin1String(c.campo));
        if (!f) continue;
        if (c.modelo && estoque && estoque->TemPropriedades(QLatin1String(c.modelo)))
            f->Propriedades() = estoque->Propriedades(QLatin1String(c.modelo));
        f->SetDisplayLabel(QString::fromUtf8(c.rotulo));
    }
    for (const char *c : {"QUANT", "PESOL", "PESOB"})
        if (TField *f = tQry.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    const QStringList visiveis{QStringLiteral("CODPROD"),  QStringLiteral("NOME"),     QStringLiteral("UN"),
                               QStringLiteral("VENDAATU"), QStringLiteral("CUSTOATU"), QStringLiteral("QUANT"),
                               QStringLiteral("VENDATOT"), QStringLiteral("CUSTOTOT")};
    // The other columns are hidden, not removed, so code can still read their values. Imprime
    // copies this visibility to the printed columns.
    for (int i = 0; i < tQry.FieldCount(); ++i)
        tQry.Fields(i).SetVisible(visiveis.contains(tQry.Fields(i).FieldName(), Qt::CaseInsensitive));
}

void TFormCompraItensRecebidos::btnImprimirClick()
{
    if (!EmResultado()) return;
    popupImpressao->popup(QCursor::pos());
}

// Runs the last search again with a grouping, in a query of its own, so the list on screen keeps
// its rows and its position.
void TFormCompraItensRecebidos::Imprime(AgrupamentoItensRecebidos grupo)
{
    if (!EmResultado()) Aviso(QStringLiteral("Registro não encontrado."));
    ParametrosItensRecebidos p = parametros_;
    p.grupo = grupo;
    const ConsultaGestor c = SqlItensRecebidos(p);
    TQuery q;
    if (SQL_Consulta(c.sql, c.params, &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_CopiaCampos(tQry, q);
    for (int i = 0; i < q.FieldCount(); ++i) {
        // Columns are matched by name. One that the list on screen lacks finds no match and is
        // hidden in the print.
        const TField *f = tQry.FindField(q.Fields(i).FieldName());
        q.Fields(i).SetVisible(f && f->Visible());
    }
    QString titulo = titulo_, grupos;
    switch (grupo) {
    case AgrupamentoItensRecebidos::Fornecedor:
        titulo += QStringLiteral("\nAgrupado por Fornecedor");
        // Before the bar stands the grouping field, after it the expression for the heading: code
        // 15 and name "Alfa" give "15 - Alfa".
        grupos = QStringLiteral("FORNEC|FORNEC + ' - ' + FORNECNOME");
        break;
    case AgrupamentoItensRecebidos::GrupoSubgrupo:
        titulo += QStringLiteral("\nAgrupado por Grupo/Subgrupo");
        // Two levels, separated by the semicolon; the three leading spaces indent the subgroup's
        // heading under its group.
        grupos = QStringLiteral("GRUPO|GRUPO + ' - ' + GRUPO_NOME;SUBGRUPO|'   ' + SUBGRUPO + ' - ' + SUBGRUPO_NOME");
        break;
    case AgrupamentoItensRecebidos::Fabricante:
        titulo += QStringLiteral("\nAgrupado por Fabricante");
        grupos = QStringLiteral("FABRIC|FABRIC + ' - ' + FABRIC_NOME");
        break;
    case AgrupamentoItensRecebidos::Nenhum: break;
    }
    SQL_Totaliza(titulo, q, kTotais, grupos);
}

void TFormCompraItensRecebidos::GeraArquivoDeposito()
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    QList<tLinhaDeposito> linhas;
    const int atual = tQry.RecNo();
    for (int r = atual; r <= tQry.RecordCount(); ++r) {
        tQry.SetRecNo(r);
        tLinhaDeposito l;
        l.codigo = tQry.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        l.quant = tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        l.custo = tQry.FieldByName(QStringLiteral("CUSTOATU")).AsCurrency();
        linhas << l;
    }
    // Reading the rows moved the list's cursor. It goes back before the folder dialog opens, so a
    // cancelled choice leaves the list in place too.
    tQry.SetRecNo(atual);
    // a cancelled folder choice writes nothing
    const QString pasta = Dialogos::SelecionaPasta(QStringLiteral("Select a directory"));
    if (pasta.isEmpty()) return;
    const QString arquivo = GravaArquivoDeposito(pasta, linhas);
    Alo(QStringLiteral("Arquivo gerado em ") + arquivo + u'.');
}
