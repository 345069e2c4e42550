/*
 * Two printed reports are built here, both by filling an in-memory source, fonte_, and then laying
 * out heading, detail and summary controls over it. The listing copies the rows of a dataset it is
 * handed and groups them by operation and payment condition. The cost comparison works on a list
 * of item lines, either queried for one DAV or handed in ready, and both of its constructors end
 * in monta, which derives the amounts and builds the layout. Columns are tied to the source by
 * name, so a name in the layout has to exist in fonte_.
 */
#include "sales/dav/UnitDavConRelat.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

namespace {

QString moeda(Currency v) { return CurrToStr2(v); }

QString texto(const RelContexto &c, const char *coluna) { return c.valor(QString::fromLatin1(coluna)).toString(); }


// One printed column. nome is the source column that the detail reads and also the suffix of the
// control names; x and largura place heading and detail alike, so the two stay aligned.
struct Coluna
{
    const char *nome;
    const char *titulo;
    double x, largura;
    bool direita;
};

// Puts a fixed heading in the header band and a calculated control in the detail band for each
// column. The value is looked up by name when the calculation runs, so the source may hold extra
// columns that are not printed.
void colunas(TFormRelat &r, const QList<Coluna> &cs)
{
    for (const Coluna &c : cs) {
        TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(c.nome), TipoControleRelat::Rotulo,
                                       QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.largura, 4));
        t.fonte = RelFontePadrao(8, true);
        if (c.direita) t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // The name is copied and captured by value because the calculation outlives this loop and
        // the temporary list the callers pass.
        const QString nome = QString::fromLatin1(c.nome);
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("dbt") + nome, TipoControleRelat::Calculado, QString(),
                                       QRectF(c.x, 0, c.largura, 4));
        d.calculo = [nome](const RelContexto &ctx) { return ctx.valor(nome).toString(); };
        if (c.direita) d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    r.bndCabecalho.Height = 5;
    r.bndDetalhe.Height = 4;
}

} // namespace

// ---- listing ---------------------------------------------------------------------------

TFormDavConAnalitico::TFormDavConAnalitico(TDataSet &dados, const QString &titulo)
{
    // The last three columns are not printed in the detail: GRUPO drives the grouping, and the two
    // V columns carry as numbers what DESCACRES and TOTAL hold as text, so the group footer can
    // add them up. The rows below must give their values in this same order.
    for (const char *c : {"CODOFF", "EMISSAO", "POSICAO", "NOME", "DESCACRES", "TOTAL", "GRUPO", "VDESCACRES", "VTOTAL"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    for (dados.First(); !dados.Eof(); dados.Next()) {
        auto campo = [&](const char *n) { return dados.FieldByName(QString::fromLatin1(n)); };
        // The group's key is its printed title: operation "VENDA" with condition P gives "VENDA -
        // A PRAZO". Any other condition, an empty one included, counts as "A VISTA".
        const QString grupo = campo("DESC_OPERACAO").AsString().trimmed() +
                              (campo("condicao").AsString().trimmed() == QLatin1String("P") ? QStringLiteral(" - A PRAZO")
                                                                                             : QStringLiteral(" - A VISTA"));
        const Currency da = campo("descacres").AsCurrency(), total = campo("total").AsCurrency();
        fonte_.adicionaLinha({campo("codoff").AsString().trimmed(),
                              campo("emissao").AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                              campo("posicao").AsString().trimmed(), campo("Nome").AsString().trimmed(), moeda(da), moeda(total),
                              grupo, da.toDouble(), total.toDouble()});
    }
    // The dataset belongs to the caller and the loop left it at its end. This puts it on the first
    // row, not on the row where it stood before.
    dados.First();
    SetTitulo(titulo);
    SetFonte(&fonte_);
    colunas(*this, {{"CODOFF", "Número", 0, 20, true},
                    {"EMISSAO", "Emissão", 24, 28, false},
                    {"POSICAO", "Posição", 54, 14, false},
                    {"NOME", "Nome", 70, 80, false},
                    {"DESCACRES", "Desc./Acrés.", 152, 18, true},
                    {"TOTAL", "Total", 172, 18, true}});
    // one group per operation and condition, in the order the rows come
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("GRUPO"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("lblGrupo"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 150, 4.5));
    cab.calculo = [](const RelContexto &c) { return texto(c, "GRUPO"); };
    cab.fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5.5;
    TControleRelat &conta = Adiciona(g.rodape, QStringLiteral("lblContaGrupo"), TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 140, 4));
    // The count covers the group's own rows, and the title is read from the group's first row,
    // c.inicio.
    conta.calculo = [](const RelContexto &c) {
        return QStringLiteral("%1 Registro(s) em %2").arg(c.quantidade()).arg(c.fonte->valor(c.inicio, c.fonte->indiceColuna(QStringLiteral("GRUPO"))).toString());
    };
    // The positions 152 and 172 repeat those of the DESCACRES and TOTAL columns, so the sums print
    // right under the values they add.
    for (const auto &s : {qMakePair(QStringLiteral("VDESCACRES"), 152.0), qMakePair(QStringLiteral("VTOTAL"), 172.0)}) {
        const QString coluna = s.first;
        TControleRelat &t = Adiciona(g.rodape, QStringLiteral("exp") + coluna, TipoControleRelat::Calculado, QString(),
                                     QRectF(s.second, 0.5, 18, 4));
        t.calculo = [coluna](const RelContexto &c) {
            return RelFormataMoeda(c.soma(c.fonte->indiceColuna(coluna)), 2);
        };
        t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        t.fonte = RelFontePadrao(8, true);
    }
    g.rodape.Height = 6;
    // The summary gives just the number of records; the amounts are totalled by group and not for
    // the whole listing.
    TControleRelat &total = Adiciona(bndSumario, QStringLiteral("lblTotalGeral"), TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 1, 120, 4.5));
    total.calculo = [](const RelContexto &c) { return QStringLiteral("Total de %1 Registro(s).").arg(c.quantidade()); };
    total.fonte = RelFontePadrao(8, true);
}

// ---- cost comparison -----------------------------------------------------------------------

TFormVndDavRelatComparativoCusto::TFormVndDavRelatComparativoCusto(int dav, Currency descAcresDav)
{
    // Landscape, because the columns laid out by monta reach 277 across (260 + 17), against 190 in
    // the listing.
    papel.paisagem = true;
    TQuery q;
    // One row per product and sequence, in item order, without the items in position C. MAX only
    // satisfies the GROUP BY for the other columns. The LEFT JOINs keep an item whose product,
    // lot, client, seller, grade, colour or packing is not found.
    SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, i.seq, MAX(e.nome) AS nome, MAX(i.embalagem) AS embalagem, "
                                "MAX(emb.nome) AS nomeemb, MAX(g.nome) AS nomegrade, MAX(cor.nome) AS nomecor, "
                                "MAX(i.lote) AS lote, MAX(lt.nome) AS nomelote, MAX(e.un) AS un, MAX(i.quant) AS quant, "
                                "MAX(i.unitario) AS unitario, MAX(i.descacres) AS descacres, MAX(r.total) AS total, "
                                "MAX(e.custo) AS custo, MAX(e.lucro) AS margem, MAX(r.codoff) AS coddav, "
                                "MAX(r.emissao) AS emissao, MAX(r.resp) AS resp, MAX(c.nome) AS nomecli, "
                                "MAX(r.vendor) AS vendor, MAX(v.nome) AS nomevend "
                                "FROM davpre_i i INNER JOIN davpre r ON r.codigo = i.codigo "
                                "LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estlote lt ON lt.codigo = i.lote "
                                "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN at_funario v ON v.codigo = r.vendor "
                                "LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor ON cor.codigo = i.cor "
                                "LEFT JOIN embalagem emb ON emb.codigo = i.embalagem "
                                "WHERE i.codigo = :c AND i.posicao <> 'C' GROUP BY i.codprod, i.seq ORDER BY i.seq"),
                 {{QStringLiteral("c"), dav}}, &q, 60);
    auto txt = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    auto cur = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsCurrency(); };
    Currency soma;
    QString numero, emissao, vendedor, cliente;
    for (q.First(); !q.Eof(); q.Next()) {
        Linha l;
        l.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        l.seq = q.FieldByName(QStringLiteral("seq")).AsInteger();
        l.nome = txt("nome");
        // The name grows with what tells equal products apart, for instance "Camisa - Caixa
        // [M/Azul] [ L10 ]". Grade and lot depend on the configuration, packing and lot also on a
        // code above 0.
        if (cur("embalagem") > Currency(0)) l.nome += QStringLiteral(" - ") + txt("nomeemb");
        if (tConfig::Est_GradeCor()) l.nome += QStringLiteral(" [") + txt("nomegrade") + QStringLiteral("/") + txt("nomecor") + QStringLiteral("]");
        if (tConfig::EST_LOTE() && cur("lote") > Currency(0)) l.nome += QStringLiteral(" [ ") + txt("nomelote") + QStringLiteral(" ]");
        l.un = txt("un");
        l.quant = cur("quant");
        l.unitario = cur("unitario");
        l.descAcres = cur("descacres");
        l.custo = cur("custo");
        // The DAV's total already includes the header adjustment, so taking it out gives the
        // amount over which it is shared. With total 90.00 and adjustment -10.00 the base is
        // 100.00, and an item of 2 x 15.00 takes -10 x 30 / 100 = -3.00.
        const Currency base = cur("total") - descAcresDav;
        // this item's share of the header adjustment, by its amount
        const Currency parte = base.isZero() ? Currency(0)
                                             : (descAcresDav * (l.quant * (l.descAcres / l.quant + l.unitario)) / base).rounded(2);
        l.descAcresItem = l.descAcres + parte;
        // Keeps what has been handed out, to find the rounding remainder after the loop: 10.00
        // over three equal items gives 3.33 each, soma ends at 9.99 and the last item gets 3.34.
        // With a zero base the shares are all 0 and the last item takes the whole adjustment.
        soma += parte;
        l.custoTotal = (l.custo * l.quant).rounded(2);
        const Currency margem = cur("margem");
        // Unit margins, before any discount or surcharge: price 15.00 and cost 12.00 give 20% over
        // the price here and 25% over the cost below. This one stays 0 unless the product has a
        // margin registered; a zero divisor also gives 0.
        l.lucroV = margem > Currency(0) && !l.unitario.isZero() ? ((l.unitario - l.custo) / l.unitario * Currency(100)).rounded(4) : Currency(0);
        l.lucroC = l.custo > Currency(0) ? ((l.unitario - l.custo) / l.custo * Currency(100)).rounded(4) : Currency(0);
        linhas_ << l;
        // Header data comes repeated on every item row, so the last row read serves. A DAV without
        // listed items leaves these texts empty, and the report is still built.
        numero = txt("coddav");
        emissao = q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        cliente = txt("resp") + QStringLiteral(".") + txt("nomecli");
        vendedor = txt("vendor") + QStringLiteral(".") + txt("nomevend");
    }
    // what the rounding of the shares leaves goes to the last item listed
    if (!linhas_.isEmpty() && soma != descAcresDav) linhas_.last().descAcresItem += descAcresDav - soma;
    // The four texts go in a single arg call, which replaces them in one pass, so a "%1" inside a
    // client's name is printed as it is.
    monta(QStringLiteral("Relatório de Comparativo de Custos do DAV \nNumero: %1 - Emissão: %2 - Vendedor: %3 - Cliente: %4")
              .arg(numero, emissao, vendedor, cliente));
}

// Takes lines prepared by the caller. descAcresItem and custoTotal must come filled in, since
// monta reads them and derives just vTotal and diferenca.
TFormVndDavRelatComparativoCusto::TFormVndDavRelatComparativoCusto(const QList<Linha> &linhas, const QString &titulo)
    : linhas_(linhas)
{
    papel.paisagem = true;
    monta(titulo);
}

// Completes the lines in place, fills the source and lays out the report. It appends columns, rows
// and controls without clearing anything, so it is meant to run once per object, after linhas_ is
// ready.
void TFormVndDavRelatComparativoCusto::monta(const QString &titulo)
{
    for (const char *c : {"CODIGO", "NOME", "UN", "QUANT", "UNITARIO", "DESCACRESITEM", "VTOTAL", "CUSTOTOTAL", "DIFTOTAL",
                          "MRGVENDA", "MRGCUSTO"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    Currency sQuant, sDesc, sTotal, sCusto, sDif;
    for (Linha &l : linhas_) {
        // The adjustment is added after rounding the gross amount: 2 x 15.00 - 3.00 = 27.00. With
        // unit cost 12.00 the difference is 27.00 - 24.00 = 3.00, which gives 11.11% over the sale
        // and 12.50% over the cost.
        l.vTotal = (l.unitario * l.quant).rounded(2) + l.descAcresItem;
        l.diferenca = l.vTotal - (l.quant * l.custo).rounded(2);
        const Currency mrgVenda = l.vTotal.isZero() ? Currency(0) : ((l.vTotal - l.custoTotal) / l.vTotal * Currency(100)).rounded(2);
        const Currency mrgCusto = l.custoTotal > Currency(0) ? ((l.vTotal - l.custoTotal) / l.custoTotal * Currency(100)).rounded(2) : Currency(0);
        // Everything goes in as formatted text, in the order the columns were added above, which
        // is why the totals are summed separately here from the unformatted values.
        fonte_.adicionaLinha({QString::number(l.codigo), l.nome, l.un, fCurrStr(3, l.quant), moeda(l.unitario), moeda(l.descAcresItem),
                              moeda(l.vTotal), moeda(l.custoTotal), moeda(l.diferenca), moeda(mrgVenda) + QStringLiteral("%"),
                              moeda(mrgCusto) + QStringLiteral("%")});
        sQuant += l.quant;
        sDesc += l.descAcresItem;
        sTotal += l.vTotal;
        sCusto += l.custoTotal;
        sDif += l.diferenca;
    }
    SetTitulo(titulo);
    SetFonte(&fonte_);
    colunas(*this, {{"CODIGO", "Código", 0, 15, false},
                    {"NOME", "Nome", 16, 80, false},
                    {"UN", "Un.", 97, 10, false},
                    {"QUANT", "Quant.", 108, 18, true},
                    {"UNITARIO", "V. Unitário", 127, 22, true},
                    {"DESCACRESITEM", "Desc./Acr.", 150, 22, true},
                    {"VTOTAL", "V. Total", 173, 22, true},
                    {"CUSTOTOTAL", "Custo", 196, 22, true},
                    {"DIFTOTAL", "Dif. Total", 219, 22, true},
                    {"MRGVENDA", "Mrg. Venda", 242, 17, true},
                    {"MRGCUSTO", "Mrg. Custo", 260, 17, true}});
    // The totals are already known at this point, so they are fixed labels and not calculations.
    // Each is right-aligned in a width of 22; expQuant starts at 104 so that it ends at 126, where
    // the QUANT column ends.
    auto soma_ = [this](const char *nome, double x, const QString &t) {
        TControleRelat &c = Adiciona(bndSumario, QString::fromLatin1(nome), TipoControleRelat::Rotulo, t, QRectF(x, 1, 22, 4));
        c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c.fonte = RelFontePadrao(8, true);
    };
    soma_("expQuant", 104, fCurrStr(3, sQuant));
    soma_("expDescAcres", 150, moeda(sDesc));
    soma_("expTotal", 173, moeda(sTotal));
    soma_("expCusto", 196, moeda(sCusto));
    soma_("expDif", 219, moeda(sDif));
    // The overall margins come from the summed amounts, not from an average of the item
    // percentages, so large items weigh more. A zero total prints "0,00%" instead of dividing.
    soma_("expMrgVenda", 242, (sTotal.isZero() ? QStringLiteral("0,00") : moeda((sDif / sTotal * Currency(100)).rounded(2))) + QStringLiteral("%"));
    soma_("expMrgCusto", 260, (sCusto.isZero() ? QStringLiteral("0,00") : moeda((sDif / sCusto * Currency(100)).rounded(2))) + QStringLiteral("%"));
    TControleRelat &n = Adiciona(bndSumario, QStringLiteral("lblTotalRegistros"), TipoControleRelat::Rotulo,
                                 QStringLiteral("Total em %1 Registro(s)").arg(linhas_.size()), QRectF(0, 1, 80, 4));
    n.fonte = RelFontePadrao(8, true);
}
