/*
 * Builds notes in the test database, has them written as NF-e text files and compares the
 * resulting lines, field by field, with the expected ones. A typical test creates a note with
 * nota() and item(), lets totaliza() bring the header into line with the items, and reads the file
 * back through gera(). Tests of refusals compare the message shown to the user instead. Settings,
 * the current branch and the database rows all steer the writer, so they have to be in place
 * before the file is generated.
 */
#include "LeitorNFeTxt.h"
#include "NFeTxtTeste.h"

#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <sys/resource.h>
#include <csignal>

namespace {

// The tax lines of each item: from its "N|" line up to its PIS group.
QList<QStringList> gruposIcms(const QStringList &l)
{
    // One list per item, in file order. The "N|" marker is dropped and the IPI lines that follow
    // the ICMS group are kept, so a list holds the ICMS line first and mid(1) gives the IPI lines.
    QList<QStringList> r;
    bool dentro = false;
    for (const QString &x : l) {
        if (x == QLatin1String("N|")) {
            r.append(QStringList());
            dentro = true;
        } else if (x.startsWith(QLatin1String("Q|"))) {
            dentro = false;
        } else if (dentro) {
            // last() needs a non-empty list. That holds because dentro turns true only right after
            // a list was appended.
            r.last() << x;
        }
    }
    return r;
}

} // namespace

class GruposNFe : public NFeTxtTeste
{
};

TEST_F(GruposNFe, IcmsPorCstComIpiEPis)
{
    // The first digit of cst is the origin of the goods and the other two are the situation: "141"
    // is written as N06|1|41.
    struct Caso { const char *cst; int produto; const char *cfop; QStringList linhas; };
    // The ST figures follow from the item values: 140.00 at 18 % is 25.20, less the item's own
    // 18.00 leaves 7.20. In CST 051, 33.33 % of 18.00 is 6.00 deferred, leaving 12.00. The base
    // reduction has two sources: CST 020 shows msubst (20.00), while 051, 070 and 090 show reducbc
    // (10.00).
    const QList<Caso> casos = {
        {"000", 1, "5102", {"N02|0|00|0|100.00|18.00|18.00|2.00|2.00|"}},
        {"010", 1, "5102", {"N03|0|10|0|100.00|18.00|18.00|100.00|2.00|2.00|4|40.00||140.00|18.00|7.20|140.00|2.00|0.80|"}},
        {"020", 1, "5102", {"N04|0|20|0|20.00|100.00|18.00|18.00|100.00|2.00|2.00|||"}},
        // exempt itself with ST: no ICMS of its own in the group
        {"030", 1, "5102", {"N05|0|30|4|40.00||140.00|18.00|7.20|140.00|2.00|0.80|||"}},
        {"040", 1, "5102", {"N06|0|40|||"}},
        {"141", 1, "5102", {"N06|1|41|||"}},
        {"050", 1, "5102", {"N06|0|50|||"}},
        {"051", 1, "5102", {"N07|0|51|0|10.00|100.00|18.00|18.00|33.33|6.00|12.00|100.00|2.00|2.00|"}},
        // a fuel of the ANP list reports the retention and the ST to the destination in its one
        // group; the next item, not a fuel, has the plain retained group
        {"060", 3, "5656", {"N10b|0|60|140.00|18.00||7.20|0.00|0.00|0.00|140.00|1.10|||||"}},
        {"060", 1, "5405", {"N08|0|60|140.00|18.00||7.20|0.00|0.00|0.00|"}},
        {"070", 1, "5102", {"N09|0|70|0|10.00|100.00|18.00|18.00|100.00|2.00|2.00|4|40.00||140.00|18.00|7.20|140.00|2.00|0.80|||"}},
        // 90 keeps the item's origin like every other situation
        {"290", 1, "5102", {"N10|2|90|1|100.00|10.00|18.00|18.00|100.00|2.00|2.00|0|40.00||140.00|18.00|7.20|140.00|2.00|0.80|||"}},
    };
    nota(10);
    // The five pairs are dealt out in turn, so items 1 to 5 meet each of them once and item 6
    // starts over. Reordering them, or the first five cases, changes what the IPI checks on g[0]
    // to g[4] must expect.
    const QList<QPair<const char *, const char *>> ipis = {{"", ""}, {"52", "P"}, {"50", "P"}, {"99", "V"}, {"53", ""}};
    int seq = 0;
    for (const Caso &c : casos) {
        ++seq;
        const auto &ipi = ipis[(seq - 1) % ipis.size()];
        // Every item gets the same full set of values, whatever its CST. A group that picked up a
        // field not meant for it would therefore show it in its line.
        item(10, seq, c.produto, c.cfop, c.cst,
             {{"aliq_fcp", 2}, {"base_fcp", 100}, {"vl_fcp", 2}, {"mvast", 40}, {"bst", 140}, {"vst", 7.2}, {"base_fcpst", 140},
              {"aliq_fcpst", 2}, {"vl_fcpst", 0.8}, {"reducbc", 10}, {"msubst", 20}, {"percdiferimento", 33.33},
              {"valordiferimento", 6}, {"pst", 18}, {"icmsstdest", 1.1}, {"ipitribut", ipi.first}, {"calcipi", ipi.second},
              {"baseipi", 100}, {"aliqipi", 5}, {"vipi", 5}, {"cstpis", seq == 1 ? "03" : "01"}, {"basepis", 10},
              {"aliqpis", 0.5}, {"cstcofins", "01"}, {"basecofins", 100}, {"aliqcofins", 7.6}});
    }
    // Has to come after the last item, since the writer refuses a note whose header totals do not
    // match its items.
    totaliza(10);
    const QStringList l = gera(10);
    EXPECT_EQ(ErrosNFeTxt(arquivo()), QString());
    const QList<QStringList> g = gruposIcms(l);
    // Stops here on a wrong count, because the loop below indexes g with the positions of casos.
    ASSERT_EQ(g.size(), casos.size());
    for (qsizetype i = 0; i < casos.size(); ++i) {
        QStringList icms;
        for (const QString &x : g[i])
            if (x.startsWith(QLatin1Char('N'))) icms << x;
        EXPECT_EQ(icms, casos[i].linhas) << casos[i].cst;
    }
    // IPI: nothing for none and 52, the rate groups by percentage and by unit, O08 otherwise
    EXPECT_FALSE(g[0].join(QLatin1Char(' ')).contains(QLatin1String("O|")));
    EXPECT_FALSE(g[1].join(QLatin1Char(' ')).contains(QLatin1String("O|")));
    // (by unit: the base holds the quantity, the rate the IPI per unit)
    EXPECT_EQ(g[2].mid(1), (QStringList{"O||||999|", "O07|50|5.00|", "O10|100.00|5.00|"}));
    // Item 4 is the one by unit: quantity 100 and rate 5 are written with four decimals, and the
    // amount is the item's vipi.
    EXPECT_EQ(g[3].mid(1), (QStringList{"O||||999|", "O07|99|5.00|", "O11|100.0000|5.0000|5.00|"}));
    EXPECT_EQ(g[4].mid(1), (QStringList{"O||||999|", "O08|53|"}));
    // PIS by quantity (03) and by rate (01); the fuel item has its LA group
    EXPECT_TRUE(l.contains(QStringLiteral("Q03|03|10.0000|0.5000|5.00|")));
    // By rate, 10.00 at 0.50 % gives 0.05. The same base and rate in item 1 count as a quantity
    // and an amount per unit, 10 x 0.50, and give 5.00.
    EXPECT_EQ(comTag(l, QStringLiteral("Q02")).value(0), QStringLiteral("Q02|01|10.00|0.50|0.05|"));
    EXPECT_EQ(comTag(l, QStringLiteral("LA")), QStringList{"LA|320102001|GASOLINA C COMUM|0.0000|0.0000|0.0000|0.00|||SP|"});
    // PIS totals: 5.00 by quantity + eleven items of 0.05; COFINS twelve of 7.60
    EXPECT_EQ(comTag(l, QStringLiteral("W02")).value(0).split(QLatin1Char('|')).mid(19, 2), (QStringList{"5.55", "91.20"}));
}

// Items saved out of their order are written by their number; a plain item
// read before an item with ST still lets the ST item carry its values.
TEST_F(GruposNFe, ItensPeloNumeroEGruposComSTDepoisDeItensSimples)
{
    nota(11);
    // Item 3 is saved first on purpose. In the order of saving the products would read 1, 1, 3; by
    // item number they read 1, 3, 1.
    item(11, 3, 1, "5405", "060", {{"bst", 140}, {"pst", 18}, {"vst", 7.2}});
    item(11, 1, 1, "5102", "000");
    item(11, 2, 3, "5102", "000");
    totaliza(11);
    const QStringList l = gera(11);
    EXPECT_EQ(ErrosNFeTxt(arquivo()), QString());
    QStringList produtos;
    for (const QString &x : comTag(l, QStringLiteral("I"))) produtos << x.section(QLatin1Char('|'), 1, 1);
    EXPECT_EQ(produtos, (QStringList{"1", "3", "1"}));
    EXPECT_EQ(comTag(l, QStringLiteral("H")).value(2), QStringLiteral("H|3|       |"));
    EXPECT_EQ(comTag(l, QStringLiteral("N08")), QStringList{"N08|0|60|140.00|18.00||7.20|0.00|0.00|0.00|"});
}

TEST_F(GruposNFe, SimplesNacionalPorCsosnComCreditoNasInformacoes)
{
    tAmbiente::Instancia().CarregaFilial(2);
    // CSOSN 900 takes its credit from this rate, 2.75 on a base of 100.00, and the additional
    // information quotes it. CSOSN 101 and 201 use the 3 % of the item's own aicms instead.
    exec("INSERT INTO fc_paramsimples (codigo, codfil, aliqcredicms) VALUES (1, 2, 2.75)");
    struct Caso { const char *csosn; const char *linha; };
    // All ten items are given the same values, so the differences between these lines come from
    // the CSOSN alone. In 500 the retained tax is taken from the earlier ST: 50.00 at 18 % is
    // 9.00.
    const Caso casos[] = {
        {"101", "N10c|0|101|3.00|3.00|"},
        {"102", "N10d|0|102|"},
        {"103", "N10d|0|103|"},
        {"300", "N10d|0|300|"},
        {"400", "N10d|0|400|"},
        // the ST at its own rate (18, SP's internal), the credit at the line's 3 %
        {"201", "N10e|0|201|4|40.00|0.00|140.00|18.00|7.20|0.00|0.00|0.00|3.00|3.00|"},
        {"202", "N10f|0|202|4|40.00|0.00|140.00|18.00|7.20|0.00|0.00|0.00|"},
        {"203", "N10f|0|203|4|40.00|0.00|140.00|18.00|7.20|0.00|0.00|0.00|"},
        {"500", "N10g|0|500|50.00|18.00||9.00|0.00|0.00|0.00|"},
        {"900", "N10h|0|900|0|100.00|0.00|3.00|3.00|4|40.00||140.00|18.00|7.20|0.00|0.00|0.00|2.75|2.75|"},
    };
    nota(11, {{"codfil", 2}, {"crt", "1"}});
    int seq = 0;
    for (const Caso &c : casos)
        item(11, ++seq, 1, "5102", c.csosn,
             {{"aicms", 3}, {"mvast", 40}, {"bst", 140}, {"aliq_icmsst", 18}, {"vst", 7.2}, {"bstant", 50}, {"pst", 18},
              {"vstant", 9}});
    totaliza(11);
    const QStringList l = gera(11);
    EXPECT_EQ(ErrosNFeTxt(arquivo()), QString());
    const QList<QStringList> g = gruposIcms(l);
    ASSERT_EQ(g.size(), qsizetype(std::size(casos)));
    // The whole group is compared, not just its N lines, so this also shows that no IPI line was
    // written for these items.
    for (qsizetype i = 0; i < g.size(); ++i) EXPECT_EQ(g[i], QStringList{QString::fromLatin1(casos[i].linha)}) << casos[i].csosn;
    // credits of 101, 201 and 900: 3.00 + 3.00 + 2.75
    EXPECT_TRUE(comTag(l, QStringLiteral("Z")).value(0).contains(QLatin1String("ICMS NO VALOR DE R 8,75 CORRESPONDENTE A ALIQUOTA DE 2,75%")))
        << comTag(l, QStringLiteral("Z")).value(0).toStdString();
    EXPECT_EQ(comTag(l, QStringLiteral("C")).value(0).split(QLatin1Char('|')).value(7), QStringLiteral("1"));
}

TEST_F(GruposNFe, PagamentoETransportePorTipoDeNota)
{
    // an entry note: no payment; a sale of two orders: no invoice
    nota(12, {{"operacao", "EN"}, {"totnf", 100}});
    item(12, 1, 1, "1102", "000");
    // The total of 250 does not last: totaliza() runs later, and the payment line shows the item's
    // 100.00.
    nota(13, {{"totnf", 250}, {"pesol", 1.5}});
    item(13, 1, 1, "5102", "000");
    totaliza(12);
    totaliza(13);
    // Two sales behind one note are what keeps the invoice out. A receivable does exist for order
    // 901, so the missing invoice lines are not due to missing data.
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (13, 901, 'V'), (13, 902, 'V')");
    exec("INSERT INTO at_pedido (codigo, pagtobo) VALUES (901, '0'), (902, '0')");
    exec("INSERT INTO receber (codigo, docto, parcela, processo, posicao, vencto, valor) VALUES "
         "(81, 'AT-000901', 1, 901, 'AB', '2026-04-05', 250)");

    // Returns everything from the first line with the tag to the end of the file, so the
    // comparison also catches a line too many after it. A tag that is not found gives an empty
    // list and a failed check.
    auto desde = [](const QStringList &l, const char *tag) {
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].startsWith(QString::fromLatin1(tag))) return l.mid(i);
        return QStringList();
    };
    QStringList l = gera(12);
    EXPECT_EQ(desde(l, "Y|"), (QStringList{"Y|", "YA||90||0.00|||||", "Z|||"}));
    EXPECT_EQ(comTag(l, QStringLiteral("B")).value(0).split(QLatin1Char('|')).value(9), QStringLiteral("0"));
    l = gera(13);
    // a blank count of volumes stays blank: the field takes digits only
    EXPECT_EQ(desde(l, "X|"), (QStringList{"X|9|", "X26|||||1.500|0.000|", "Y|", "YA|0|01||100.00|||||", "Z|||"}));
    EXPECT_EQ(ErrosNFeTxt(arquivo()), QString());
}

TEST_F(GruposNFe, RecusasNaoDeixamArquivo)
{
    exec("INSERT INTO filiais (codigo, nome, fantasia, cnpj, endereco, bairro, cep, fone, cidade) VALUES "
         "(5, 'FILIAL INCOMPLETA', '', '11.222.333/0005-05', 'RUA C', 'CENTRO', '01000-000', '(11) 1111-1111', 1)");
    nota(20);
    // CFOP 5202 is a return and the next item's 5102 is not. The note is refused for mixing them.
    item(20, 1, 1, "5202", "000");
    item(20, 2, 1, "5102", "000");
    nota(21, {{"modelo", "65"}});
    item(21, 1, 1, "5102", "000");
    nota(22, {{"codfil", 5}});
    item(22, 1, 1, "5102", "000");
    nota(23, {{"resp", 30}});
    item(23, 1, 1, "5102", "000");
    // Left without items on purpose.
    nota(24);
    nota(25);
    item(25, 1, 1, "5102", "0XX");
    nota(26, {{"codfil", 2}, {"crt", "1"}});
    // 999 is no known CSOSN. The crt of "1" makes the code be read as one rather than as a CST.
    item(26, 1, 1, "5102", "999");
    nota(27);
    item(27, 1, 1, "5102", "000", {{"ipitribut", "00"}, {"calcipi", "X"}});
    nota(28);
    item(28, 1, 1, "5102", "000", {{"cstpis", "33"}});
    nota(29);
    item(29, 1, 1, "5102", "000", {{"cstpis", ""}});
    nota(30, {{"resp", 20}});
    // The product has no tax value registered for a sale to another state, and the message must
    // name it.
    item(30, 1, 2, "6108", "000");

    // inicio is just the start of the message, since some texts go on with details such as the
    // full list of CFOPs.
    struct Caso { int nota; const char *inicio; };
    const Caso casos[] = {
        {20, "Foi encontrado item em operação de Devolução/Retorno no lançamento da Nota.\n\nPara Devolução/Retorno somente os "
             "CFOPs serão aceitos: \n1201,1202,"},
        {21, "Nota fiscal informada não é de modelo 55 (NF-e).\nNão é possível concluir a solicitação."},
        {22, "Falha ao gerar o arquivo magnético com as informações do contribuinte.\nO cadastro da filial atual não está completo"},
        {23, "CPF/CNPJ do Destinatário não informado."},
        {24, "A nota fiscal não possui itens."},
        {25, "Código de Situação Tributária não tratrada no procedimento.\nCST: '0XX'"},
        {26, "Código de Regime Tributário não tratado para transmissão da NF-e.\nCSOSN: '999'"},
        {27, "Cálculo de IPI do item está inválido: 'X'."},
        {28, "CST do PIS não tratado: '33'."},
        {29, "CST do PIS não tratado: ''."},
        {30, "Os seguintes produtos não tem valor de imposto cadastrado para esta operação interestadual.\n | 2.CADERNO 96 FOLHAS\n"},
    };
    for (const Caso &c : casos) {
        // an older file of that name must not be taken for this note's
        QFile velho(arquivo());
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("NOTA FISCAL|1|\r\n");
        // Closed before the note is generated, so that the old text is really on disk and not
        // still in the buffer.
        velho.close();
        const QString m = recusa(c.nota);
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.inicio))) << c.nota << ": " << m.toStdString();
    }
}

TEST_F(GruposNFe, ConfiguracoesQueLeemOComplementoDeCadaItem)
{
    nota(31);
    item(31, 1, 1, "5102", "000", {{"desccomp", "TAMPA AZUL"}});
    item(31, 2, 2, "5102", "000", {{"desccomp", "PAUTADO"}});
    totaliza(31);
    // the complementary description comes before the item's FCP text
    Config(QStringLiteral("DescComplProd"), QStringLiteral("TRUE"));
    // Each description sits in front of the blanks that an item without FCP values has there
    // anyway, as in "H|3|       |" of the earlier test.
    EXPECT_EQ(comTag(gera(31), QStringLiteral("H")), (QStringList{"H|1|TAMPA AZUL       |", "H|2|PAUTADO       |"}));
    // the auxiliary code chosen replaces the product's code; a choice that is no number refuses the note
    Config(QStringLiteral("DescComplProd"), QString());
    tAmbiente::Instancia().CarregaFilial(2);
    // Two settings work together: this one turns the replacement on and the next one selects which
    // auxiliary code is used. Product 1 has such a code, A1; product 2 has none and keeps its own
    // code, 2.
    Config(QStringLiteral("NfeAlterarCodigo"), QStringLiteral("TRUE"));
    Config(QStringLiteral("NfeSelecCodAuxiliar"), QStringLiteral("1"));
    const QStringList i = comTag(gera(31), QStringLiteral("I"));
    ASSERT_EQ(i.size(), 2);
    EXPECT_TRUE(i[0].startsWith(QLatin1String("I|A1|"))) << i[0].toStdString();
    EXPECT_TRUE(i[1].startsWith(QLatin1String("I|2|"))) << i[1].toStdString();
    Config(QStringLiteral("NfeSelecCodAuxiliar"), QStringLiteral("X"));
    EXPECT_EQ(recusa(31), QStringLiteral("'X' não é um valor inteiro válido (configuração NfeSelecCodAuxiliar)."));
}

TEST_F(GruposNFe, NFBelcorReescreveParcelasNaTransacaoDoChamador)
{
    Config(QStringLiteral("NFBelcor"), QStringLiteral("TRUE"));
    nota(40);
    item(40, 1, 1, "5102", "000");
    totaliza(40);
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (40, 950, 'V')");
    exec("INSERT INTO at_pedido (codigo, pagtobo) VALUES (950, '0')");
    // Three open instalments (AB) and one in position CA, 40 each. The note's 100.00 is shared
    // among the open ones in whole amounts, 33 each, and the 1 left over goes to the first, giving
    // 34, 33 and 33. The CA one stays at 40.
    exec("INSERT INTO receber (codigo, docto, parcela, processo, posicao, vencto, valor, valorab) VALUES "
         "(91, 'AT-000950', 1, 950, 'AB', '2026-04-05', 40, 40), (92, 'AT-000950', 2, 950, 'AB', '2026-05-05', 40, 40), "
         "(93, 'AT-000950', 3, 950, 'AB', '2026-06-05', 40, 40), (94, 'AT-000950', 4, 950, 'CA', '2026-07-05', 40, 40)");
    // Reads both columns as "valor/valorab" in instalment order, so a rewrite that changed one and
    // forgot the other would show.
    auto valores = [] {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT valor, valorab FROM receber WHERE processo = 950 ORDER BY parcela"), &q);
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << ValorNFe(2, q.Fields(0).AsCurrency()) + QLatin1Char('/') + ValorNFe(2, q.Fields(1).AsCurrency());
        return r;
    };
    {
        // the caller gives up: the receivables stay as they were
        TransacaoSql t;
        // The transaction is never committed, so leaving the block rolls it back. Inside it the
        // new values are already visible; after it the 40.00 must be back, which would fail if the
        // writer committed by itself.
        EXPECT_TRUE(GerarNFeTxt(40, arquivo()));
        EXPECT_EQ(valores(), (QStringList{"34.00/34.00", "33.00/33.00", "33.00/33.00", "40.00/40.00"}));
    }
    EXPECT_EQ(valores(), (QStringList{"40.00/40.00", "40.00/40.00", "40.00/40.00", "40.00/40.00"}));

    // Drops the messages of the abandoned run, so the notice about order 950 checked below must
    // come from the run that is kept.
    mensagens.limpa();
    const QStringList l = gera(40);
    EXPECT_EQ(valores(), (QStringList{"34.00/34.00", "33.00/33.00", "33.00/33.00", "40.00/40.00"}));
    // The invoice lines carry the rewritten values and the due dates of the receivables. The CA
    // instalment has no line.
    EXPECT_EQ(comTag(l, QStringLiteral("Y07")),
              (QStringList{"Y07|001|2026-04-05|34.00|", "Y07|002|2026-05-05|33.00|", "Y07|003|2026-06-05|33.00|"}));
    EXPECT_TRUE(mensagens.textos().join(QLatin1Char(' ')).contains(QLatin1String("As parcelas do pedido 950 foram ajustadas")));

    // without the setting nothing is rewritten
    Config(QStringLiteral("NFBelcor"), QString());
    // Puts the amounts back to 40, otherwise the earlier rewrite would hide whether this run
    // changed anything.
    exec("UPDATE receber SET valor = 40, valorab = 40 WHERE processo = 950");
    gera(40);
    EXPECT_EQ(valores(), (QStringList{"40.00/40.00", "40.00/40.00", "40.00/40.00", "40.00/40.00"}));
}

TEST_F(GruposNFe, FalhaDeGravacaoNaoEntregaArquivoTruncado)
{
    nota(41);
    // Forty items make the text longer than the 2048 bytes allowed below, so the limit is reached
    // while items are being written.
    for (int s = 1; s <= 40; ++s) item(41, s, 1, "5102", "000");
    totaliza(41);
    // the file may grow to 2 KB only: the writes fail part-way through the items
    struct Limite
    {
        rlimit antes{};
        void (*sinal)(int) = nullptr;
        Limite()
        {
            getrlimit(RLIMIT_FSIZE, &antes);
            // Must come before the limit is lowered: by default SIGXFSZ ends the process. When it
            // is ignored, the write that goes over the limit returns an error that the writer can
            // report.
            sinal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit r = antes;
            // Lowers the soft limit only. The hard limit stays as it was, so the destructor may
            // raise the soft one again without privileges.
            r.rlim_cur = 2048;
            setrlimit(RLIMIT_FSIZE, &r);
        }
        ~Limite()
        {
            // The limit is lifted before the signal handler returns, so no moment is left in which
            // an oversized write could end the process.
            setrlimit(RLIMIT_FSIZE, &antes);
            std::signal(SIGXFSZ, sinal);
        }
    };
    QString m;
    {
        // The limit applies to the whole process, so it is held just for this call. The message is
        // copied to m and checked once the limit is gone.
        Limite limite;
        mensagens.limpa();
        EXPECT_THROW(GerarNFeTxt(41, arquivo()), EAbort);
        m = mensagens.ultimo();
    }
    EXPECT_TRUE(m.startsWith(QStringLiteral("Falha na gravação do arquivo da NF-e:"))) << m.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo()));
    // The pattern ends in an asterisk so that a partial file left under a longer name, such as
    // nfe.txt with a suffix, is found too.
    EXPECT_EQ(QDir(pasta()).entryList({QStringLiteral("nfe.txt*")}, QDir::Files), QStringList());
    // a folder that does not exist
    mensagens.limpa();
    EXPECT_THROW(GerarNFeTxt(41, pasta() + QStringLiteral("/nao/existe/nfe.txt")), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível criar o arquivo da NF-e:")));
    // After a failed creation no file is open, and writing a line must report that by returning
    // false.
    EXPECT_FALSE(EscreveLinhaNFe(QStringLiteral("X|")));
}

TEST_F(GruposNFe, SemNomeGravaNfTxtNaPastaDeEnvioDaFilialDaNota)
{
    for (const char *p : {"instal", "envio/11222333000262", "retorno", "backup"}) QDir(pasta()).mkpath(QString::fromLatin1(p));
    Config(QStringLiteral("NfeInstal"), pasta() + QStringLiteral("/instal"));
    // #cnpj stands for the digits of the branch's CNPJ. The folder created above under envio has
    // that name for branch 2, the branch of the note.
    Config(QStringLiteral("NfeEnvio"), pasta() + QStringLiteral("/envio/#cnpj"));
    Config(QStringLiteral("NfeRetorno"), pasta() + QStringLiteral("/retorno"));
    Config(QStringLiteral("NfeBackup"), pasta() + QStringLiteral("/backup"));
    nota(42, {{"codfil", 2}, {"crt", "1"}});
    item(42, 1, 1, "5102", "102");
    totaliza(42);
    // A name made of blanks counts as no name, and the writer then chooses the folder and nf.txt
    // by itself.
    EXPECT_TRUE(GerarNFeTxt(42, QStringLiteral("  ")));
    EXPECT_EQ(NFeTxtEstado().Arquivo, pasta() + QStringLiteral("/envio/11222333000262/nf.txt"));
    EXPECT_EQ(linhas(NFeTxtEstado().Arquivo).value(0), QStringLiteral("NOTA FISCAL|1|"));
    // The state still holds the note's issue date after the file is finished, so a caller can read
    // it from there.
    EXPECT_EQ(NFeTxtEstado().DataEmissao, QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
}

TEST_F(GruposNFe, ReducaoDeBaseDoEspiritoSantoNasInformacoes)
{
    // a branch in ES with a CST 020 item states the reduction; the same note from SP does not
    exec("UPDATE filiais SET cidade = 3 WHERE codigo = 1");
    nota(43, {{"obsc", "Obs"}});
    item(43, 1, 1, "6102", "020", {{"msubst", 20}});
    totaliza(43);
    QString z = comTag(gera(43), QStringLiteral("Z")).value(0);
    EXPECT_EQ(z, QStringLiteral("Z||Obs       REDUCAO BASE DE CALCULO, CONFORME ART 534 Z-Z-A DO RICMS-DEC.1090-R DE 25-10-2002|"));
    // The flag raised by the CST 020 item must be down again after the file is written, or the
    // next note would inherit it.
    EXPECT_FALSE(NFeTxtEstado().TemCst020);
    exec("UPDATE filiais SET cidade = 1 WHERE codigo = 1");
    z = comTag(gera(43), QStringLiteral("Z")).value(0);
    EXPECT_EQ(z, QStringLiteral("Z||Obs       |"));
}

TEST_F(GruposNFe, ReferenciasPorTipoDeDocumento)
{
    nota(44);
    item(44, 1, 1, "5102", "000");
    totaliza(44);
    // a sale without coupons: its NFC-e keys; a return: the authorised NF-e of the returned sale
    exec("INSERT INTO eventos_nfce (codvnd, chave, ambiente, datahora, nprot, cstat, xmotivo, numero, serie, registro, coduser) "
         "VALUES (910, '35260311222333000181650010000009101000009101', 1, '2026-03-01 10:00:00', '1', 100, 'Autorizado', 910, 1, "
         "'V', 1), (910, '35260311222333000181650010000009111000009112', 1, '2026-03-01 10:00:00', '1', 100, 'Autorizado', 911, 1, "
         "'V', 1), (910, ' ', 1, '2026-03-01 10:00:00', '1', 100, 'Autorizado', 912, 1, 'V', 1)");
    // For a return, codvnd in fc_nfref holds the return's code. The path is note 44, return 720,
    // sale 920, and from there the notes 45 and 46 that refer to that sale.
    exec("INSERT INTO devoluc (codigo, nvenda) VALUES (720, 920)");
    nota(45, {{"nfe_sit", "A"}, {"nfe_key", "35260311222333000181550010000010451000010450"}});
    // Refers to the same sale as note 45 but was rejected, so its key must not appear among the
    // B13 lines.
    nota(46, {{"nfe_sit", "R"}, {"nfe_key", "35260311222333000181550010000010461000010461"}});
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (45, 920, 'V'), (46, 920, 'V'), (44, 910, 'V'), (44, 720, 'D')");
    const QStringList l = gera(44);
    // Sale 910 has three NFC-e rows, and the one whose key is blank must not produce an empty BA02
    // line.
    EXPECT_EQ(comTag(l, QStringLiteral("BA02")), (QStringList{"BA02|35260311222333000181650010000009101000009101|",
                                                             "BA02|35260311222333000181650010000009111000009112|"}));
    EXPECT_EQ(comTag(l, QStringLiteral("B13")), QStringList{"B13|35260311222333000181550010000010451000010450|"});
}
