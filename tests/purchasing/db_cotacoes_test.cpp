// Quotations: save and load, the items' sources (hand-over list, collector,
// minimum stock), the winners, the cancellation and the spreadsheet
// exchanged with the suppliers.
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "purchasing/documento/Cotacoes.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

using P = ParametroSql;

// Exercises the quotation functions against a test database, from saving and reopening a quotation
// to choosing winners, cancelling it and exchanging its spreadsheet with a supplier. The fixture
// seeds four products and two suppliers, and its helpers write prices straight into cotpreco or
// build the workbook a supplier would send back. The tests then call the purchasing functions and
// check both the returned structures and the stored rows. Refusals are compared by message through
// Recusa. Position matters throughout: saving and importing need an open quotation, so
// ApuraCotacao comes last wherever a test checks that they are refused afterwards.
class CotacoesTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        // The import compares cell A1 with this name: a sheet starting with MINHA LOJA is accepted
        // and one starting with OUTRA is refused.
        SessaoAtual().nomeEmpresa = QStringLiteral("MINHA LOJA");
        exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
        exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
        // Each product has minimum 10 and maximum 25, except product 3, whose maximum is 0 so that
        // its suggested quantity comes out as zero. Product 2 is sold by KG, which suits the
        // fractional quantity nova() gives it.
        for (int p = 1; p <= 4; ++p)
            exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, situacaocompra, subgrupo, quantm, quantmax) "
                                "VALUES (:c, :n, :u, 'A', 'A', 1, 10, :m)"),
                 {P{"c", p}, P{"n", QStringLiteral("PRODUTO %1").arg(p)}, P{"u", p == 2 ? QStringLiteral("KG") : QStringLiteral("UN")},
                  P{"m", p == 3 ? 0 : 25}});
        exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')"));
        // Stored with punctuation, while the import test sends the same number as bare digits, so
        // the supplier lookup has to match across both forms.
        exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (40, 'FORNECEDOR A', '61.585.865/0001-51')"));
        exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (41, 'FORNECEDOR B', '11.222.333/0001-81')"));
    }
    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    QVariant valor(const QString &sql, const ParametrosSql &p = {}) { return ValorDaConsulta(sql, p); }
    Currency moeda(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)); }

    static tItemCotacao item(int p, Currency qt)
    {
        tItemCotacao it;
        it.codprod = p;
        it.qt = qt;
        return it;
    }
    // Code 0 asks for a new quotation, and its code is returned. Currency keeps four decimals in
    // its raw value, so fromRaw(25000) is 2.5: the default items are 5 of product 1 and 2.5 of
    // product 2.
    int nova(QList<tItemCotacao> itens = {item(1, Currency(5)), item(2, Currency::fromRaw(25000))})
    {
        return SalvaCotacao(0, QStringLiteral("TESTE"), itens, {});
    }
    // Writes the supplier's price directly, so the winner tests don't depend on the spreadsheet
    // import.
    void preco(int cot, int prod, int fornec, Currency p)
    {
        exec(QStringLiteral("INSERT INTO cotpreco (codigo, codprod, fornec, preco) VALUES (:c, :p, :f, :v)"),
             {P{"c", cot}, P{"p", prod}, P{"f", fornec}, P{"v", QVariant::fromValue(p)}});
    }
    Currency cotado(int cot, int prod, int fornec)
    {
        return moeda(QStringLiteral("SELECT preco FROM cotpreco WHERE codigo = :c AND codprod = :p AND fornec = :f"),
                     {P{"c", cot}, P{"p", prod}, P{"f", fornec}});
    }

    // The spreadsheet as a supplier's Excel returns it: shared strings, the
    // supplier's document in D2 and its prices in column F.
    QString retornada(const QString &a1, int numero, const QString &documento,
                      const QList<std::tuple<QString, QString>> &linhas)
    {
        // The counter gives each workbook of a test its own name, so a later sheet doesn't
        // overwrite an earlier one.
        const QString arq = pasta() + QStringLiteral("/retorno%1.xlsx").arg(++retornos_);
        lxw_workbook *wb = workbook_new(QFile::encodeName(arq).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Planilha1");
        worksheet_write_string(ws, 0, 0, a1.toUtf8().constData(), nullptr);
        // libxlsxwriter counts rows and columns from zero: (1, 1) is B2, which carries the
        // quotation number, and (1, 3) is D2.
        worksheet_write_number(ws, 1, 1, numero, nullptr);
        worksheet_write_string(ws, 1, 3, documento.toUtf8().constData(), nullptr);
        // Items start at index 3, the fourth row of the sheet.
        int r = 3;
        for (const auto &[codigo, valor] : linhas) {
            // An empty code or price leaves its cell unwritten instead of writing 0, yet the row
            // counter still advances. The pair {"", ""} therefore becomes a truly blank row
            // between two filled ones.
            if (!codigo.isEmpty()) worksheet_write_number(ws, lxw_row_t(r), 0, codigo.toDouble(), nullptr);
            if (!valor.isEmpty()) worksheet_write_number(ws, lxw_row_t(r), 5, valor.toDouble(), nullptr);
            ++r;
        }
        // The file is written to disk only here, and the call also frees the workbook, so wb and
        // ws can't be used afterwards.
        workbook_close(wb);
        return arq;
    }
    // The callback answers true to whatever the import asks, so a refusal seen in these tests
    // comes from the import's own checks.
    int importa(const QString &arq) { return ImportaPlanilhaCotacao(arq, [](const QString &) { return true; }); }
    int retornos_ = 0;
};

// An xlsx file is a zip archive, so this returns the raw bytes of one entry. An archive or entry
// that can't be opened gives an empty array, which makes the caller's contains() checks fail.
QByteArray daPlanilha(const QString &arquivo, const char *entrada)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return {};
    QByteArray b;
    if (zip_file_t *f = zip_fopen(z, entrada, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) b.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    // The archive was only read, so it is released without writing anything back.
    zip_discard(z);
    return b;
}

}  // namespace

TEST_F(CotacoesTeste, NovoSalvamentoRenovaDataEGanhadoresEGuardaPrecos)
{
    const int n = nova();
    ASSERT_GT(n, 0);
    // An old date makes the renewal visible: a save that kept it would leave the year at 2020.
    exec(QStringLiteral("UPDATE cotacao SET data = '2020-01-01 00:00:00'"));
    exec(QStringLiteral("UPDATE cotitens SET fganhador = 40, pganhador = 3"));
    preco(n, 1, 40, Currency(3));
    tCotacao c = CarregaCotacao(n);
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_EQ(c.itens[1].qt, Currency::fromRaw(25000));
    EXPECT_EQ(SalvaCotacao(n, QStringLiteral("DE NOVO"), c.itens, {}), n);
    c = CarregaCotacao(n);
    EXPECT_EQ(c.obs, QStringLiteral("DE NOVO"));
    EXPECT_GT(c.data.date().year(), 2020);
    // MAX skips nulls, so a null result means no item kept a winner. The price row in cotpreco
    // must outlive the same save.
    EXPECT_TRUE(valor(QStringLiteral("SELECT MAX(fganhador) FROM cotitens")).isNull());
    EXPECT_EQ(cotado(n, 1, 40), Currency(3));
    EXPECT_EQ(TextoPosicaoCotacao(c.posicao), QStringLiteral("Aberto"));

    // Settling moves the quotation out of Aberto, which is what makes the next save fail.
    ApuraCotacao(n);
    EXPECT_EQ(Recusa([&] { SalvaCotacao(n, QString(), c.itens, {}); }),
              QStringLiteral("Função disponível apenas para cotação em Aberto."));
}

TEST_F(CotacoesTeste, ReferenciasColetorEListaDeOutrasTelas)
{
    // A product typed with quantity 0 takes its references' total.
    tRegistro_CompraListRota a{1, QStringLiteral("LOJA 2"), Currency(4)}, b{1, QString(), Currency(6)};
    // The typed quantity is 0, so the two references supply it: 4 + 6 = 10. The second has no
    // reference name and is expected to be stored as LOCAL.
    const int n = SalvaCotacao(0, QString(), {item(1, Currency())}, {a, b});
    const tCotacao c = CarregaCotacao(n);
    EXPECT_EQ(c.itens.value(0).qt, Currency(10));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM estrota WHERE cotacao = :c AND refcia = 'LOCAL'"), {P{"c", n}}).toInt(), 1);

    QList<tItemCotacao> itens;
    tEst_ItensColetor r1, r2, r3;
    r1.codigo = r2.codigo = 2;
    r1.quantidade = Currency(3);
    r2.quantidade = Currency(4);
    r3.codigo = 1;
    r3.quantidade = Currency(1);
    // Product 2 is read twice with product 1 in between, so merging can't rely on neighbouring
    // rows. Its line keeps first place with 3 + 4 = 7.
    ImportaItensColetor(itens, {r1, r3, r2});
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].qt, Currency(7));
    EXPECT_EQ(Recusa([&] { IncluiItemCotacao(itens, 2, Currency(1), false); }), QStringLiteral("Item já informado."));

    // The hand-over list is shared beyond this test, so it is emptied before use and again after
    // it is applied.
    ListaItensPedidoTemp().clear();
    // "A" adds to the quantity already there, 7 + 10 = 17. "S" replaces it, so product 1 goes from
    // 1 to 9, and a product not yet listed, such as 4, is included with its own quantity.
    IncluirItemPedidoTemp(2, QStringLiteral("A"), Currency(), Currency(10));
    IncluirItemPedidoTemp(1, QStringLiteral("S"), Currency(), Currency(9));
    IncluirItemPedidoTemp(4, QStringLiteral("S"), Currency(), Currency(2));
    AplicaItensPedidoTemp(itens);
    ListaItensPedidoTemp().clear();
    // Indexed by product so the checks don't depend on the order of the list.
    QMap<int, Currency> qt;
    for (const tItemCotacao &it : itens) qt[it.codprod] = it.qt;
    EXPECT_EQ(qt.value(2), Currency(17));
    EXPECT_EQ(qt.value(1), Currency(9));
    EXPECT_EQ(qt.value(4), Currency(2));
}

TEST_F(CotacoesTeste, QuantidadeMinima)
{
    // 1: stock 4 of a maximum 25 -> 21; 2: stock -3 -> 25; 3: no maximum -> 0; 4: above its minimum.
    const int saldos[] = {4, -3, 0, 11};
    for (int p = 1; p <= 4; ++p)
        exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (:p, 1, :q, 0)"), {P{"p", p}, P{"q", saldos[p - 1]}});
    struct Caso
    {
        int estoque;
        QList<int> produtos;
    };
    // Filter 0 takes any balance, 1 only those above zero and 2 those not negative. Product 2, at
    // -3, therefore appears only under 0, and product 3, at 0, under 0 and 2.
    for (const Caso &k : {Caso{0, {1, 2, 3}}, Caso{1, {1}}, Caso{2, {1, 3}}}) {
        QList<int> achados;
        for (const tItemCotacao &it : ItensQtMinimo(k.estoque, 1, 1)) achados << it.codprod;
        EXPECT_EQ(achados, k.produtos) << k.estoque;
    }
    const QList<tItemCotacao> itens = ItensQtMinimo(0, 0, 0);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].qt, Currency(21));
    EXPECT_EQ(itens[1].qt, Currency(25));
    EXPECT_EQ(itens[2].qt, Currency());
    // The last two arguments bound a range: 1 to 1 holds the seeded products, 0 and 0 leave it
    // open, and 2 to 9 matches nothing.
    EXPECT_TRUE(ItensQtMinimo(0, 2, 9).isEmpty());

    // With the final argument true, items of quantity 0 are not stored: three go in, and product 3
    // is dropped.
    const int n = SalvaCotacao(0, QString(), itens, {}, 0, true);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cotitens WHERE codigo = :c"), {P{"c", n}}).toInt(), 2);
}

TEST_F(CotacoesTeste, ApuracaoEmpateMenorManualECancelada)
{
    const int n = nova({item(1, Currency(5)), item(2, Currency(1)), item(4, Currency(1))});
    // Supplier 41 is inserted first so that insertion order can't explain why 40 wins the tie.
    preco(n, 1, 41, Currency(3));
    preco(n, 1, 40, Currency(3));  // a tie goes to the lower supplier code
    preco(n, 2, 40, Currency(5));
    // The typed winner, 4 from supplier 41, beats the quoted 5 and must survive settling even
    // though cotpreco has no such row.
    exec(QStringLiteral("UPDATE cotitens SET fganhador = 41, pganhador = 4 WHERE codprod = 2"));  // typed lower
    ApuraCotacao(n);
    EXPECT_EQ(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = :c AND codprod = 1"), {P{"c", n}}).toInt(), 40);
    EXPECT_EQ(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = :c AND codprod = 2"), {P{"c", n}}).toInt(), 41);
    EXPECT_EQ(moeda(QStringLiteral("SELECT pganhador FROM cotitens WHERE codigo = :c AND codprod = 2"), {P{"c", n}}), Currency(4));
    // Nobody priced product 4, so it is left without a winner and doesn't stop the settling.
    EXPECT_TRUE(valor(QStringLiteral("SELECT fganhador FROM cotitens WHERE codigo = :c AND codprod = 4"), {P{"c", n}}).isNull());
    EXPECT_EQ(TextoPosicaoCotacao(CarregaCotacao(n).posicao), QStringLiteral("Apurado"));
    EXPECT_EQ(Recusa([&] { ApuraCotacao(n); }), QStringLiteral("Registro de cotação não selecionado ou já apurado."));

    const int m = nova();
    CancelaCotacao(m);
    EXPECT_EQ(Recusa([&] { CancelaCotacao(m); }), QStringLiteral("Cotação já se encontra cancelada."));
    EXPECT_EQ(Recusa([&] { ApuraCotacao(m); }), QStringLiteral("Cotação cancelada não pode ser apurada."));
    EXPECT_EQ(TextoPosicaoCotacao(CarregaCotacao(m).posicao), QStringLiteral("Cancelado"));
}

TEST_F(CotacoesTeste, PlanilhaGravadaELidaDeVolta)
{
    const int n = nova();
    const QString arq = ExportaPlanilhaCotacao(n, pasta());
    // The number is padded to six digits, so quotation 1 gives COT000001.xlsx.
    EXPECT_EQ(QFileInfo(arq).fileName(), QStringLiteral("COT%1.xlsx").arg(n, 6, 10, QLatin1Char('0')));
    tPlanilhaCotacao p;
    ASSERT_TRUE(LePlanilhaCotacao(arq, p));
    EXPECT_EQ(p.nomePlanilha, QStringLiteral("Cotação nº %1").arg(n, 6, 10, QLatin1Char('0')));
    EXPECT_TRUE(p.cabecalho.startsWith(QStringLiteral("MINHA LOJA\n")));
    EXPECT_EQ(p.numero, n);
    // The exported sheet carries a zeroed document for the supplier to replace; the import refuses
    // it if it comes back unchanged.
    EXPECT_EQ(p.documento, QStringLiteral("00.000.000/0000-00"));
    ASSERT_EQ(p.linhas.size(), 2);
    EXPECT_EQ(p.linhas[0].codprod, 1);
    // A price cell not yet filled in reads as zero.
    EXPECT_EQ(p.linhas[0].preco, Currency());
    // The reader returns values only, so number formats, font and column titles are checked in the
    // archive's own XML.
    const QByteArray estilos = daPlanilha(arq, "xl/styles.xml");
    EXPECT_TRUE(estilos.contains("_00000000_);(00000000)"));
    EXPECT_TRUE(estilos.contains("#,###,###,###,##0.000_);(#,###,###,###,##0.000)"));
    EXPECT_TRUE(estilos.contains("#,###,###,###,##0.00_);(#,###,###,###,##0.00)"));
    EXPECT_TRUE(estilos.contains("Tahoma"));
    const QByteArray textos = daPlanilha(arq, "xl/sharedStrings.xml");
    for (const char *t : {"Código", "Cód.Barras", "Descrição", "Un.", "Quantidade", "Preço", "7891000100103", "PRODUTO 2"})
        EXPECT_TRUE(textos.contains(t)) << t;
}

TEST_F(CotacoesTeste, ImportacaoDosPrecosDoFornecedor)
{
    const int n = nova();
    const QString firma = QStringLiteral("MINHA LOJA\nRUA A");
    const QString cnpj = QStringLiteral("61585865000151");
    // Template document, unknown document, another firm's sheet.
    EXPECT_EQ(Recusa([&] { importa(retornada(firma, n, QStringLiteral("00.000.000/0000-00"), {{"1", "3"}})); }),
              QStringLiteral("CPF/CNPJ do fornecedor não informado ou não cadastrado (\"00.000.000/0000-00\")."));
    EXPECT_EQ(Recusa([&] { importa(retornada(firma, n, QStringLiteral("99.999.999/0001-91"), {{"1", "3"}})); }),
              QStringLiteral("CPF/CNPJ do fornecedor não informado ou não cadastrado (\"99.999.999/0001-91\")."));
    EXPECT_EQ(Recusa([&] { importa(retornada(QStringLiteral("OUTRA"), n, cnpj, {{"1", "3"}})); }), QStringLiteral("Arquivo inválido."));

    // Twice the same sheet: one price per product and supplier; a row without
    // a code ends it.
    const QString folha = retornada(firma, n, cnpj, {{"1", "3.5"}, {"", ""}, {"2", "9"}});
    EXPECT_EQ(importa(folha), 1);
    EXPECT_EQ(importa(folha), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cotpreco")).toInt(), 1);
    EXPECT_EQ(cotado(n, 1, 40), Currency::fromRaw(35000));
    // No price keeps the earlier one; a new price replaces.
    EXPECT_EQ(importa(retornada(firma, n, cnpj, {{"1", ""}, {"2", "7"}})), 1);
    EXPECT_EQ(cotado(n, 1, 40), Currency::fromRaw(35000));
    EXPECT_EQ(cotado(n, 2, 40), Currency(7));

    // A product the quotation does not hold is refused, nothing written.
    EXPECT_EQ(Recusa([&] { importa(retornada(firma, n, cnpj, {{"2", "1"}, {"4", "2"}})); }),
              QStringLiteral("Produto 4 não pertence à cotação nº %1.").arg(n));
    // Product 2 came before the refused product 4 in that sheet, so its price still being 7 and
    // not 1 shows that no partial import remains.
    EXPECT_EQ(cotado(n, 2, 40), Currency(7));
    // A quotation no longer open is refused.
    ApuraCotacao(n);
    EXPECT_EQ(Recusa([&] { importa(retornada(firma, n, cnpj, {{"1", "2"}})); }),
              QStringLiteral("Função disponível apenas para cotação em Aberto."));
    EXPECT_EQ(cotado(n, 1, 40), Currency::fromRaw(35000));
}
