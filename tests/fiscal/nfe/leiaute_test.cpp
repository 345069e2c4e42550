// Notes of every tax group the writer knows, each converted by the test
// reader into NF-e XML and validated against the published schema, with the
// access key and the totals line checked against the items.
#include "LeitorNFeTxt.h"
#include "NFeTxtTeste.h"

#include "frame/messages/Mensagens.h"

#include <functional>

namespace {

// What does not add up on the tax lines of a file: every base at its rate
// gives its amount (ICMS, FCP, FCP ST, the Simples credit), and the ST at
// its rate less the seller's own ICMS gives the ST amount. The own ICMS is
// the group's where it carries one, none in CST 30's, and `proprioSimples`
// in the Simples groups, which carry none.
QStringList contasQueNaoFecham(const QStringList &linhas, Currency proprioSimples)
{
    QHash<QString, QStringList> nomes;
    for (const tRegistroNFeTxt &r : RegistrosNFeTxt())
        for (const tCampoNFeTxt &c : r.campos) nomes[r.tag] << c.nome.toLower();
    QStringList erros;
    const Currency cem(100);
    for (const QString &l : linhas) {
        QStringList f = l.split(u'|');
        const QString tag = f.takeFirst();
        if (!tag.startsWith(u'N') || tag == QLatin1String("N") || tag == QLatin1String("NA") || !nomes.contains(tag)) continue;
        QHash<QString, Currency> v;
        for (qsizetype i = 0; i < f.size() && i < nomes[tag].size(); ++i)
            if (const auto n = Currency::fromDecimalText(f[i]); n && !f[i].isEmpty()) v.insert(nomes[tag][i], *n);
        const auto confere = [&](const char *base, const char *taxa, const char *valor, Currency menos = Currency()) {
            if (!v.contains(QLatin1String(base)) || !v.contains(QLatin1String(taxa)) || !v.contains(QLatin1String(valor))) return;
            const Currency esperado = (v[QLatin1String(base)] * v[QLatin1String(taxa)] / cem).rounded(2) - menos;
            if (esperado != v[QLatin1String(valor)])
                erros << l + QStringLiteral(": %1 x %2 dá %3, não %4")
                                 .arg(QLatin1String(base), QLatin1String(taxa), CurrToStr2(esperado, 2), CurrToStr2(v[QLatin1String(valor)], 2));
        };
        confere("vbc", "picms", tag == QLatin1String("N07") ? "vicmsop" : "vicms");
        confere("vbcfcp", "pfcp", "vfcp");
        confere("vbcfcpst", "pfcpst", "vfcpst");
        confere("vbc", "pcredsn", "vcredicmssn");
        const bool simples = tag.startsWith(QLatin1String("N10")) && tag.size() == 4 && tag != QLatin1String("N10b");
        const Currency proprio = simples ? proprioSimples : tag == QLatin1String("N05") ? Currency() : v.value(QStringLiteral("vicms"));
        confere("vbcst", "picmsst", "vicmsst", proprio);
    }
    return erros;
}

} // namespace

class LeiauteNFe : public NFeTxtTeste
{
protected:
    // The item values every ICMS group draws from.
    static QMap<QString, QVariant> valores(QMap<QString, QVariant> extra = {})
    {
        // the ST at SP's internal 18 % less the own 18 of the item's 100 at 18 %
        QMap<QString, QVariant> v = {{"aliq_fcp", 2},     {"base_fcp", 100},  {"vl_fcp", 2},         {"mvast", 40},
                                     {"bst", 140},        {"vst", 7.2},       {"aliq_icmsst", 18},   {"base_fcpst", 140},
                                     {"aliq_fcpst", 2},   {"vl_fcpst", 2.8},
                                     {"reducbc", 10},    {"msubst", 20},        {"percdiferimento", 33.33},
                                     {"valordiferimento", 6}, {"pst", 18},    {"icmsstdest", 1.1},   {"bstant", 50},
                                     {"vstant", 9},       {"cstpis", "01"},   {"basepis", 100},      {"aliqpis", 1.65},
                                     {"cstcofins", "01"}, {"basecofins", 100}, {"aliqcofins", 7.6}};
        for (auto i = extra.begin(); i != extra.end(); ++i) v[i.key()] = i.value();
        return v;
    }
};

TEST_F(LeiauteNFe, CadaGrupoViraXmlValidoNoEsquema)
{
    exec("INSERT INTO fc_paramsimples (codigo, codfil, aliqcredicms) VALUES (1, 2, 2.75)");
    exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, endereco, numero, bairro, municipio, cep, naocontribuinte, tpcad) "
         "VALUES (60, 'DISTRIBUIDORA CARIOCA LTDA', '33.000.167/0001-01', '81.281.270', 'RUA DO OUVIDOR', 50, 'CENTRO', 2, "
         "'20040-030', '0', 'C')");
    struct Caso
    {
        const char *nome;
        std::function<void(int)> monta;
        double proprioSimples = 18;   // a Simples seller's own ICMS the ST is lowered by
    };
    auto normal = [this](const char *cst, QMap<QString, QVariant> extra = {}) {
        return [this, cst, extra](int n) {
            nota(n);
            item(n, 1, 1, "5102", cst, valores(extra));
        };
    };
    auto simples = [this](const char *csosn) {
        return [this, csosn](int n) {
            nota(n, {{"codfil", 2}, {"crt", "1"}});
            item(n, 1, 1, "5102", csosn, valores({{"aicms", 3}}));
        };
    };
    const QList<Caso> casos = {
        {"ICMS 00, IPI por alíquota", normal("000", {{"ipitribut", "50"}, {"calcipi", "P"}, {"baseipi", 100}, {"aliqipi", 5}, {"vipi", 5}})},
        {"ICMS 10, IPI por unidade", normal("010", {{"ipitribut", "99"}, {"calcipi", "V"}, {"baseipi", 1}, {"aliqipi", 2.5}, {"vipi", 2.5}})},
        {"ICMS 20, IPI isento", normal("020", {{"ipitribut", "53"}})},
        // exempt itself: the ST has no own ICMS to take off
        {"ICMS 30", normal("030", {{"bicms", 0}, {"aicms", 0}, {"vst", 25.2}})},
        {"ICMS 40, PIS por quantidade", normal("040", {{"cstpis", "03"}, {"basepis", 10}, {"aliqpis", 0.5}, {"cstcofins", "03"},
                                                        {"basecofins", 10}, {"aliqcofins", 0.8}})},
        {"ICMS 41, PIS não tributado", normal("141", {{"cstpis", "07"}, {"cstcofins", "06"}})},
        {"ICMS 50, PIS de outras operações", normal("050", {{"cstpis", "99"}, {"cstcofins", "49"}})},
        {"ICMS 51", normal("051")},
        {"ICMS 60", [this](int n) {
             nota(n);
             item(n, 1, 1, "5405", "060", valores({{"vl_fcpstret", 0.9}, {"base_fcpstret", 45}, {"aliq_fcpstret", 2}}));
         }},
        {"ICMS 60 de combustível repassado", [this](int n) {
             nota(n);
             item(n, 1, 3, "5656", "060", valores({{"un", "LT"}}));
         }},
        {"ICMS 70", normal("070")},
        {"ICMS 90", normal("290")},
        {"CSOSN 101", simples("101")},
        {"CSOSN 102", simples("102")},
        {"CSOSN 103", simples("103")},
        {"CSOSN 201", simples("201")},
        {"CSOSN 202", simples("202")},
        {"CSOSN 203", simples("203")},
        {"CSOSN 300", simples("300")},
        {"CSOSN 400", simples("400")},
        {"CSOSN 500", simples("500")},
        {"CSOSN 900", simples("900")},
        // to a contributor in RJ: the ST at RJ's internal 20 %, less the own ICMS at the interstate 12 %
        {"ST interestadual", [this](int n) {
             nota(n, {{"resp", 60}});
             item(n, 1, 1, "6403", "010", valores({{"aicms", 12}, {"bicms", 100}, {"aliq_icmsst", 20}, {"vst", 16}}));
         }},
        {"CSOSN 201 interestadual", [this](int n) {
             nota(n, {{"codfil", 2}, {"crt", "1"}, {"resp", 60}});
             item(n, 1, 1, "6403", "201", valores({{"aicms", 3}, {"aliq_icmsst", 20}, {"vst", 16}}));
         }, 12},
        {"CSOSN 202 interestadual", [this](int n) {
             nota(n, {{"codfil", 2}, {"crt", "1"}, {"resp", 60}});
             item(n, 1, 1, "6403", "202", valores({{"aicms", 12}, {"bicms", 0}, {"aliq_icmsst", 20}, {"vst", 16}}));
         }, 12},
        {"contribuinte de outro estado com frete e volumes", [this](int n) {
             nota(n, {{"resp", 60}, {"transport", 40}, {"transport_mode", "0"}, {"nfe_vol", "3"}, {"nfe_esp", "CAIXA"},
                      {"pesol", 30}, {"pesob", 31.5}});
             item(n, 1, 1, "6102", "000", valores({{"aicms", 12}, {"frete", 15}, {"seguro", 2}, {"outros", 1}}));
             item(n, 2, 2, "6102", "000", valores({{"aicms", 12}, {"descto", 10}}));
         }},
        // the item's FCP goes to the destination share, out of its ICMS line; the header still counts it
        {"consumidor de outro estado com DIFAL e FCP", [this](int n) {
             nota(n, {{"resp", 20}});
             item(n, 1, 1, "6108", "000", valores({{"aicms", 12}, {"cstpis", "07"}, {"cstcofins", "07"}}));
         }},
        {"50 itens", [this](int n) {
             nota(n);
             for (int s = 1; s <= 50; ++s)
                 item(n, s, 1 + s % 2, "5102", "000", valores({{"quant", s}, {"unitario", 1.99}, {"bicms", 1.99 * s}}));
         }},
    };
    exec("INSERT INTO esticmsinteruf (codigo, uf, aliqicms, aliqfcp) VALUES (1, 'RJ', 20, 2)");
    int n = 100;
    for (const Caso &c : casos) {
        tAmbiente::Instancia().CarregaFilial(QString::fromUtf8(c.nome).startsWith(QLatin1String("CSOSN")) ? 2 : 1);
        c.monta(++n);
        totaliza(n);
        mensagens.limpa();
        ASSERT_TRUE(GerarNFeTxt(n, arquivo())) << c.nome << ": " << mensagens.ultimo().toStdString();
        EXPECT_EQ(ErrosNFeTxt(arquivo()), QString()) << c.nome;
        EXPECT_EQ(contasQueNaoFecham(linhas(arquivo()), Currency::fromDouble(c.proprioSimples)), QStringList()) << c.nome;
        if (QString::fromUtf8(c.nome).contains(QLatin1String("DIFAL"))) {
            EXPECT_EQ(comTag(linhas(arquivo()), QStringLiteral("NA")),
                      QStringList{"NA|100.00|100.00|2.00|20.00|12.00|100.00|2.00|8.00|0.00|"});
        }
    }
}

TEST_F(LeiauteNFe, CabecalhoQueNaoConfereComOsItensNaoGeraArquivo)
{
    // the header is the register's sum of the lines; one that drifted from
    // them would send totals the items do not add up to
    nota(60, {{"desconto", 0}});
    item(60, 1, 1, "5102", "000", valores({{"frete", 10}}));
    item(60, 2, 1, "5102", "010", valores());
    struct Caso
    {
        const char *coluna;
        double desvio;
        const char *total;  // named in the refusal; null when the file is written
    };
    const Caso casos[] = {
        {"vicms", 0.02, "Valor ICMS (vICMS)"}, {"totnf", -0.02, "Total da Nota (vNF)"}, {"frete", 0.02, "Frete (vFrete)"},
        {"vsubst", 0.02, "Valor Subst. (vST)"}, {"totitens", 0.01, nullptr},        {"vl_fcp", -0.01, nullptr},
    };
    for (const Caso &c : casos) {
        totaliza(60);
        SQL_Executa(QStringLiteral("UPDATE fc_nf SET %1 = %1 + :d WHERE codigo = 60").arg(QString::fromLatin1(c.coluna)),
                    {{QStringLiteral("d"), c.desvio}});
        if (!c.total) {
            EXPECT_TRUE(GerarNFeTxt(60, arquivo())) << c.coluna;
            // the totals line writes the items' sums, not the header's
            EXPECT_EQ(ErrosNFeTxt(arquivo()), QString()) << c.coluna;
            continue;
        }
        const QString m = recusa(60);
        EXPECT_TRUE(m.startsWith(QStringLiteral("O total \"") + QString::fromUtf8(c.total) + QStringLiteral("\" da nota (")))
            << c.coluna << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("O arquivo da NF-e não foi gerado"))) << m.toStdString();
    }
}
