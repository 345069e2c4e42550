/*
 * Prepares two sales reports. The sales listing copies a query with one row per product into an
 * in-memory source, groups it by sale and prints the items between a header and a footer. The
 * totals for the whole listing are added up during that copy and placed in the summary as fixed
 * text. The cost comparison reads a single sale, spreads the sale's discount or surcharge over its
 * items and hands the lines to a separate form. Both entry functions run their query first and
 * then preview a report object that lives until the preview returns.
 */
#include "sales/consultas/UnitRelatVndVenda.h"

#include "sales/dav/UnitDavConRelat.h"
#include "sales/documento/VendasVarejo.h"
#include "sales/pedidos/ImpressaoAtacado.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

namespace {

struct Coluna
{
    const char *nome, *titulo;
    double x, largura;
    bool direita;
};

// Adds a fixed label under exactly the given name, which is also the name Remove() needs later.
TControleRelat &texto(TFormRelat &r, TBandaRelat &b, const QString &nome, const QString &t, double x, double y, double w,
                      bool negrito = false, bool direita = false)
{
    TControleRelat &c = r.Adiciona(b, nome, TipoControleRelat::Rotulo, t, QRectF(x, y, w, 4));
    c.fonte = RelFontePadrao(8, negrito);
    if (direita) c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// Adds a control that takes its value from the source column called nome. The control itself is
// named with the prefix dbt, so VENDEDOR becomes dbtVENDEDOR. The name is captured by value
// because the calculation runs after this function has returned.
TControleRelat &campo(TFormRelat &r, TBandaRelat &b, const QString &nome, double x, double y, double w, bool direita = false)
{
    TControleRelat &c = r.Adiciona(b, QStringLiteral("dbt") + nome, TipoControleRelat::Calculado, QString(), QRectF(x, y, w, 4));
    c.calculo = [nome](const RelContexto &ctx) { return ctx.valor(nome).toString(); };
    if (direita) c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

QString moeda(Currency v) { return CurrToStr2(v); }

} // namespace

TFormRelatVndVenda::TFormRelatVndVenda(TDataSet &dados, const QString &titulo)
{
    ChaveImpressora = QStringLiteral("RelatVndVenda");
    const QStringList empresa = LinhasEnderecoFilial();
    SetTitulo(titulo);
    // value() gives an empty string for a missing index, so an address with fewer than three lines
    // leaves blanks.
    texto(*this, bndTitulo, QStringLiteral("lblEndereco1"), empresa.value(0), 0, 0, 190);
    texto(*this, bndTitulo, QStringLiteral("lblEndereco2"), empresa.value(1), 0, 4, 190);
    texto(*this, bndTitulo, QStringLiteral("lblEndereco3"), empresa.value(2), 0, 8, 190);
    bndTitulo.Height = 13;

    // The order must match the values given to adicionaLinha below. TOTITEM is formatted text for
    // display, while VTOTITEM carries the same amount as a number that the group footer can add
    // up.
    const QStringList nomes{QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("VENDEDOR"), QStringLiteral("NOMEPLANOVE"),
                            QStringLiteral("CLIENTE"), QStringLiteral("CODPROD"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                            QStringLiteral("UNITARIO"), QStringLiteral("DESCACRESITEM"), QStringLiteral("TOTITEM"),
                            QStringLiteral("DESCACRES"), QStringLiteral("VALORTOT"), QStringLiteral("VTOTITEM"), QStringLiteral("VBRUTO")};
    for (const QString &n : nomes)
        fonte_.adicionaColuna(RelColuna{n});
    // These two readers accept a query without the column, giving empty text or 0. Codigo and Data
    // are read with FieldByName instead, as columns the query is expected to have.
    const auto txt = [&dados](const char *c) {
        const TField *f = dados.FindField(QString::fromLatin1(c));
        return f ? f->AsString().trimmed() : QString();
    };
    const auto cur = [&dados](const char *c) {
        const TField *f = dados.FindField(QString::fromLatin1(c));
        return f ? f->AsCurrency() : Currency(0);
    };
    // Relies on the rows of a sale being next to each other, because just the previous code is
    // remembered. Rows for sales 7, 7 and 9 with VALORTOT 50, 50 and 20 count 2 sales and total
    // 70, not 120.
    int anterior = -1;
    Currency bruto;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const int venda = dados.FieldByName(QStringLiteral("Codigo")).AsInteger();
        // each sale once, although it has one row per product
        if (venda != anterior) {
            ++vendas_;
            descAcres_ += cur("DescAcres");
            total_ += cur("VALORTOT");
            anterior = venda;
        }
        const Currency quant = cur("quant"), unitario = cur("unitario"), totItem = cur("totItem");
        // The gross amount is quantity times unit price, rounded item by item: 3 x 0.333 is 0.999
        // and counts as 1.00, so two such items add 2.00.
        bruto += (quant * unitario).rounded(2);
        fonte_.adicionaLinha({QString::number(venda), dados.FieldByName(QStringLiteral("Data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                              txt("Vendedor"), txt("nomePlanove"), txt("Cliente"), txt("codprod"), txt("nome"),
                              fCurrStr(3, quant), moeda(unitario), moeda(cur("descAcresItem")), moeda(totItem),
                              moeda(cur("DescAcres")), moeda(cur("VALORTOT")), totItem.toDouble(), (quant * unitario).toDouble()});
    }
    dados.First();
    // The source is a member, so the pointer stays valid for as long as the report exists.
    SetFonte(&fonte_);

    // The group breaks on the sale's code, which again needs each sale's rows to be adjacent.
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("CODIGO"));
    texto(*this, g.cabecalho, QStringLiteral("lblNumero"), QStringLiteral("Número:"), 0, 0.5, 14, true);
    campo(*this, g.cabecalho, QStringLiteral("CODIGO"), 15, 0.5, 20);
    texto(*this, g.cabecalho, QStringLiteral("lblEmissao"), QStringLiteral("Emissão:"), 40, 0.5, 14, true);
    campo(*this, g.cabecalho, QStringLiteral("DATA"), 55, 0.5, 20);
    texto(*this, g.cabecalho, QStringLiteral("lblVendedor"), QStringLiteral("Vendedor:"), 80, 0.5, 16, true);
    campo(*this, g.cabecalho, QStringLiteral("VENDEDOR"), 97, 0.5, 50);
    texto(*this, g.cabecalho, QStringLiteral("lblPlano"), QStringLiteral("Plano:"), 150, 0.5, 11, true);
    campo(*this, g.cabecalho, QStringLiteral("NOMEPLANOVE"), 162, 0.5, 28);
    texto(*this, g.cabecalho, QStringLiteral("lblCliente"), QStringLiteral("Cliente:"), 0, 5, 14, true);
    campo(*this, g.cabecalho, QStringLiteral("CLIENTE"), 15, 5, 175);
    const QList<Coluna> colunas{{"CODPROD", "Código", 0, 18, false},          {"NOME", "Descrição", 20, 80, false},
                                {"QUANT", "Quantidade", 102, 20, true},       {"UNITARIO", "Unitário", 124, 20, true},
                                {"DESCACRESITEM", "Desc./Acrés.", 146, 20, true}, {"TOTITEM", "Subtotal", 168, 22, true}};
    // The column titles go in the group header and so repeat for each sale, while the values go in
    // the detail band at the same position and width.
    for (const Coluna &c : colunas) {
        texto(*this, g.cabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), QString::fromUtf8(c.titulo), c.x, 10, c.largura, true,
              c.direita);
        campo(*this, bndDetalhe, QString::fromLatin1(c.nome), c.x, 0, c.largura, c.direita);
    }
    g.cabecalho.Height = 15;
    bndDetalhe.Height = 4;
    TControleRelat &itens = Adiciona(g.rodape, QStringLiteral("expTotalItens"), TipoControleRelat::Calculado, QString(), QRectF(100, 0.5, 90, 4));
    // Adds the numeric column and finds it by name, so moving columns in the source does not
    // affect the footer.
    itens.calculo = [](const RelContexto &c) {
        return QStringLiteral("Total de Itens:  ") + RelFormataMoeda(c.soma(c.fonte->indiceColuna(QStringLiteral("VTOTITEM"))), 2);
    };
    itens.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TControleRelat &desc = Adiciona(g.rodape, QStringLiteral("expDescAcres"), TipoControleRelat::Calculado, QString(), QRectF(100, 4.5, 90, 4));
    // The sale's discount or surcharge is repeated on each of its rows, so the footer shows the
    // value as it is; adding it up would count it once per item. The sale's total below works the
    // same way.
    desc.calculo = [](const RelContexto &c) { return QStringLiteral("Desc./Acrésc.:  ") + c.valor(QStringLiteral("DESCACRES")).toString(); };
    desc.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TControleRelat &tot = Adiciona(g.rodape, QStringLiteral("expTotal"), TipoControleRelat::Calculado, QString(), QRectF(100, 8.5, 90, 4));
    tot.calculo = [](const RelContexto &c) { return QStringLiteral("Total:  ") + c.valor(QStringLiteral("VALORTOT")).toString(); };
    tot.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    tot.fonte = RelFontePadrao(8, true);
    g.rodape.Height = 14;

    // The summary texts are fixed here, so these lines must come after the loop that fills the
    // counters.
    texto(*this, bndSumario, QStringLiteral("lblSumTotalItens"), QStringLiteral("Total de Itens: ") + moeda(bruto), 100, 1, 90, true, true);
    texto(*this, bndSumario, QStringLiteral("lblSumDescAcres"), QStringLiteral("Desc./Acrés.: ") + moeda(descAcres_), 100, 5, 90, true, true);
    texto(*this, bndSumario, QStringLiteral("lblSumTotal"), QStringLiteral("Total: ") + moeda(total_), 100, 9, 90, true, true);
    texto(*this, bndSumario, QStringLiteral("lblTotalRegistros"), QString::number(vendas_) + QStringLiteral(" Registro(s)"), 0, 1, 90, true);
    bndSumario.Height = 14;

    // The controls are created first and then taken out by name, so a renamed label or column has
    // to be changed here as well. The column stays in the source and is just not shown.
    if (!tConfig::UsaVendedor()) {
        Remove(QStringLiteral("lblVendedor"));
        Remove(QStringLiteral("dbtVENDEDOR"));
    }
    // The plan stays visible if either setting is on; both must be off for it to be removed.
    if (!tConfig::MODATACADO() && !tConfig::PlanoVendaAtivo()) {
        Remove(QStringLiteral("lblPlano"));
        Remove(QStringLiteral("dbtNOMEPLANOVE"));
    }
}

void ImprimirListagemAnaliticaVendas(const SqlConsulta &sql, const QString &titulo)
{
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo limpa;
    // Uses the shared tQry1, so whatever result it held before is replaced. The report copies the
    // rows while it is being built and does not read the query afterwards.
    TQuery &q = Dados().tQry1;
    SQL_Consulta(sql.sql, sql.params, &q);
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TFormRelatVndVenda r(q, titulo);
    r.Visualizar();
}

void ImprimirComparativoCustoVenda(int venda)
{
    MsgStatus(QStringLiteral("Aguarde Processando..."));
    MsgStatusEscopo limpa;
    TQuery q;
    AbreComparativoCustoVenda(venda, q);
    // Relies on Aviso leaving the function by an exception, since the reads below need a row.
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The sale's own discount and total are read once, before the loop, because they belong to the
    // sale and not to an item.
    const Currency descVenda = q.FieldByName(QStringLiteral("DescAcresDav")).AsCurrency();
    const Currency valorVenda = q.FieldByName(QStringLiteral("total")).AsCurrency();
    QList<TFormVndDavRelatComparativoCusto::Linha> linhas;
    QList<Currency> bases;
    for (q.First(); !q.Eof(); q.Next()) {
        TFormVndDavRelatComparativoCusto::Linha l;
        l.codigo = q.FieldByName(QStringLiteral("Codigo")).AsInteger();
        l.nome = q.FieldByName(QStringLiteral("nomeItem")).AsString().trimmed();
        l.un = q.FieldByName(QStringLiteral("UN")).AsString().trimmed();
        l.quant = q.FieldByName(QStringLiteral("Quant")).AsCurrency();
        l.unitario = q.FieldByName(QStringLiteral("Unitario")).AsCurrency();
        l.descAcres = q.FieldByName(QStringLiteral("descAcres")).AsCurrency();
        l.custo = q.FieldByName(QStringLiteral("Custo")).AsCurrency();
        l.custoTotal = q.FieldByName(QStringLiteral("CustoTotal")).AsCurrency();
        l.lucroV = q.FieldByName(QStringLiteral("LUCROV")).AsCurrency();
        l.lucroC = q.FieldByName(QStringLiteral("LUCROC")).AsCurrency();
        // The base for sharing is the item's value after its own discount or surcharge: 2 x 10.00
        // with -1.00 gives 19.00. One base is added per line, so both lists keep the same order
        // and length.
        bases << l.quant * l.unitario + l.descAcres;
        linhas << l;
    }
    // The loop below pairs results and lines by index, so one part is needed for each base, in the
    // same order.
    const QList<Currency> partes = PartesDescAcresVenda(bases, descVenda, valorVenda);
    // Joins the item's own discount with its share of the sale's: -1.00 and a share of -0.50 give
    // -1.50. The original descAcres of the line is kept beside it.
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].descAcresItem = linhas[i].descAcres + partes[i];
    // The loop left the query past its last row, so it goes back to the first one before the title
    // fields are read.
    q.First();
    const QString titulo = QStringLiteral("Relatório de Comparativo de Custos da Venda \n\rNumero: ") +
                           q.FieldByName(QStringLiteral("codDav")).AsString().trimmed() + QStringLiteral(" - Emissão: ") +
                           q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" - Vendedor: ") + q.FieldByName(QStringLiteral("Vendedor")).AsString().trimmed() +
                           QStringLiteral(" - Cliente: ") + q.FieldByName(QStringLiteral("Cliente")).AsString().trimmed();
    TFormVndDavRelatComparativoCusto r(linhas, titulo);
    r.Visualizar();
}
