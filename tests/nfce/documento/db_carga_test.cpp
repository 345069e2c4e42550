// A sale turned into its signed NFC-e: the fields each block takes from the
// sale, the branch and the settings; every note valid against the 4.00
// schema, its signature verified and its QR code of version 2.
#include "EmissaoTeste.h"

#include "common/FusoDoProcesso.h"

#include "frame/config/Config.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "sales/documento/Venda.h"

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

class CargaTeste : public EmissaoTeste
{
protected:
    // Prepares (loads, writes, signs) the sale's note and checks it as the
    // authority would see it.
    QString Nota(int venda)
    {
        // A sale is paid: in cash when the test gave no payment.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM movpdv WHERE processo = '%1'").arg(venda)).toInt() == 0)
            Pagamento(venda, "DN", 1000);
        auto c = Controlador();
        c->PrepararNFCe(venda, false);
        const QString nota = c->DocumentoAtual();
        EXPECT_EQ(nfc::gov::ValidarEsquema(nota, EsquemaNFe400("nfe_v4.00.xsd")).join(QLatin1Char('\n')).toStdString(), "")
            << nota.toStdString();
        EXPECT_EQ(VerificaAssinatura(nota, QStringLiteral("infNFe")), QString());
        EXPECT_TRUE(nota.contains(QStringLiteral("?p=") + c->ChaveAcesso() + QStringLiteral("|2|2|"))) << nota.toStdString();
        // The change is what the payments exceed the note by, to the cent.
        Currency pagos;
        for (const QString &v : Elementos(nota, QStringLiteral("vPag"))) pagos += *Currency::fromDecimalText(v);
        const Currency total = *Currency::fromDecimalText(Tag(nota, "vNF"));
        const Currency troco = *Currency::fromDecimalText(Tag(nota, "vTroco"));
        EXPECT_EQ(troco, pagos > total ? pagos - total : Currency(0)) << nota.toStdString();
        // The note's total is the sale's: the net values of its goods lines.
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT SUM(i.basenfce) AS liquido FROM vendai i JOIN estoque e ON e.codigo = i.codprod "
                                    "WHERE i.nvenda = %1 AND i.aliquota <> 'CANC' AND e.tipo <> '09'")
                         .arg(venda),
                     &q);
        EXPECT_EQ(total, q.FieldByName(QStringLiteral("liquido")).AsCurrency()) << nota.toStdString();
        return nota;
    }
    static QString Tag(const QString &xml, const char *tag) { return Elementos(xml, QLatin1String(tag)).value(0); }
    // Each element of `xml` named in `esperados` holds the text beside it.
    static void Campos(const QString &xml, std::initializer_list<std::pair<const char *, const char *>> esperados)
    {
        for (const auto &[tag, texto] : esperados) EXPECT_EQ(Tag(xml, tag), QString::fromUtf8(texto)) << tag;
    }
};

} // namespace

TEST_F(CargaTeste, NotaDeHomologacaoCampoACampo)
{
    Venda(50, 10, 123, 1,
          {{.produto = 1, .quant = 2, .unitario = 10, .base = 18, .aliqIcms = 18, .aliqFcp = 2, .reducao = 10},
           {.produto = 3, .quant = 1, .unitario = 30, .base = 30},
           {.produto = 2, .quant = 3, .unitario = 5, .base = 16}});
    Pagamento(50, "DN", 34);
    const QString nota = Nota(50);

    Campos(Tag(nota, "ide"), {{"cUF", "35"}, {"mod", "65"}, {"serie", "1"}, {"nNF", "123"}, {"tpEmis", "1"}, {"tpAmb", "2"},
           {"verProc", "9.5.2"}, {"cMunFG", "3550308"}});

    Campos(Tag(nota, "emit"), {{"CNPJ", "12345678000195"}, {"IE", "123456789012"}, {"CRT", "3"}, {"CEP", "01001000"}});

    // Homologation: the recipient's name and the first item's description;
    // the district's "ª" filtered out.
    Campos(Tag(nota, "dest"), {{"CPF", "52998224725"}, {"xNome", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
           {"xLgr", "RUA DO CLIENTE"}, {"xBairro", "JARDIM"}, {"fone", "11988887777"}, {"indIEDest", "9"}});

    // The service item (type 09) is left out: the written items are 1 and 2.
    const QStringList itens = Elementos(nota, QStringLiteral("det"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_TRUE(nota.contains(QStringLiteral("<det nItem=\"1\">")));
    EXPECT_TRUE(nota.contains(QStringLiteral("<det nItem=\"2\">")));
    EXPECT_EQ(Tag(itens[0], "xProd"), QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(Tag(itens[1], "xProd"), QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(Tag(itens[0], "CFOP"), QStringLiteral("5102"));
    EXPECT_EQ(Tag(itens[1], "CFOP"), QStringLiteral("5405"));
    EXPECT_EQ(Tag(itens[1], "CEST"), QStringLiteral("0300700"));
    EXPECT_EQ(Tag(itens[0], "vDesc"), QStringLiteral("2.00"));
    EXPECT_EQ(Tag(itens[1], "vOutro"), QStringLiteral("1.00"));
    // 18.00 × 10 % national rate; the imported goods (origin 2) at 30 %.
    EXPECT_EQ(Tag(itens[0], "vTotTrib"), QStringLiteral("1.80"));
    EXPECT_EQ(Tag(itens[1], "vTotTrib"), QStringLiteral("4.80"));
    // ICMS 20 with a 10 % base reduction; the FCP on the net value.
    EXPECT_EQ(Tag(itens[0], "ICMS"),
              QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>16.20</vBC>"
                             "<pICMS>18.00</pICMS><vICMS>2.92</vICMS><vBCFCP>16.20</vBCFCP><pFCP>2.00</pFCP>"
                             "<vFCP>0.36</vFCP></ICMS20>"));
    EXPECT_EQ(Tag(itens[1], "ICMS"), QStringLiteral("<ICMS60><orig>2</orig><CST>60</CST></ICMS60>"));
    EXPECT_TRUE(itens[0].contains(QStringLiteral("<PIS><PISAliq><CST>01</CST><vBC>18.00</vBC><pPIS>1.65</pPIS><vPIS>0.30</vPIS>")));

    Campos(Tag(nota, "ICMSTot"), {{"vBC", "16.20"}, {"vICMS", "2.92"}, {"vFCP", "0.36"}, {"vProd", "35.00"}, {"vDesc", "2.00"},
           {"vOutro", "1.00"}, {"vNF", "34.00"}, {"vTotTrib", "6.60"}});
    EXPECT_EQ(Tag(nota, "pag"), QStringLiteral("<detPag><tPag>01</tPag><vPag>34.00</vPag></detPag><vTroco>0.00</vTroco>"));
}

TEST_F(CargaTeste, DestinatarioSoComDocumentoValidoEEnderecoSoDoMesmoEstado)
{
    Cliente(11, QStringLiteral("SEM CPF VALIDO"), QStringLiteral("123.456.789-00"));
    Cliente(12, QString(), QStringLiteral("529.982.247-25"));
    Cliente(999999, QStringLiteral("CONSUMIDOR"), QStringLiteral("529.982.247-25"));
    Cliente(13, QStringLiteral("JOSE DO RIO"), QStringLiteral("11.222.333/0001-81"), 2);
    int venda = 60;
    for (int cliente : {11, 12, 999999}) {
        ++venda;
        Venda(venda, cliente, venda, 1, {{}});
        EXPECT_FALSE(Nota(venda).contains(QStringLiteral("<dest>"))) << cliente;
    }
    Venda(70, 13, 70, 1, {{}});
    const QString dest = Tag(Nota(70), "dest");
    EXPECT_EQ(Tag(dest, "CNPJ"), QStringLiteral("11222333000181"));
    EXPECT_FALSE(dest.contains(QStringLiteral("enderDest")));
    EXPECT_EQ(Tag(dest, "indIEDest"), QStringLiteral("9"));
}

// In production the names and addresses of the registers reach the note:
// a customer without phone or district and texts pasted with typographic
// signs still give a note the layout takes.
TEST_F(CargaTeste, NomesEEnderecosEmProducaoComoOLeiauteAceita)
{
    Controlador()->AcessarNfceIni(QStringLiteral("Ambiente"), QStringLiteral("Producao"));
    Exec(QStringLiteral("UPDATE filiais SET fantasia = 'LOJA D’ÁVILA', endereco = 'RUA DAS FLORES – LOJA 2'"));
    Cliente(14, QStringLiteral("MARIA D’ÁVILA"), QStringLiteral("529.982.247-25"));
    Exec(QStringLiteral("UPDATE cliente SET fone1 = '', bairro = '', endereco = 'RUA SÃO JOÃO – FUNDOS' WHERE codigo = 14"));
    Venda(71, 14, 71, 1, {{}});
    Pagamento(71, "DN", 20);
    auto c = Controlador();
    ASSERT_TRUE(c->EmProducao());
    c->PrepararNFCe(71, false);
    const QString nota = c->DocumentoAtual();
    EXPECT_EQ(nfc::gov::ValidarEsquema(nota, EsquemaNFe400("nfe_v4.00.xsd")).join(QLatin1Char('\n')).toStdString(), "")
        << nota.toStdString();
    Campos(Tag(nota, "emit"), {{"xFant", "LOJA D'AVILA"}, {"xLgr", "RUA DAS FLORES - LOJA 2"}});
    const QString dest = Tag(nota, "dest");
    Campos(dest, {{"xNome", "MARIA DAVILA"}, {"xLgr", "RUA SAO JOAO - FUNDOS"}, {"xBairro", "NAO INFORMADO"}});
    EXPECT_FALSE(dest.contains(QStringLiteral("<fone>")));
}

TEST_F(CargaTeste, AtividadeEEnquadramentoDaFilial)
{
    // IND_ATIV 0: every item 5101 but the one under tax substitution (5405,
    // the only kind the authority takes with CST 60); framing 2 is written as
    // the normal regime.
    GravaConfig(QStringLiteral("IND_ATIV"), QStringLiteral("0"));
    Exec(QStringLiteral("UPDATE filiais SET enquadfisco = 2"));
    Venda(80, 10, 80, 1, {{}, {.produto = 2, .quant = 1, .unitario = 5, .base = 5}, {.produto = 4, .quant = 1, .unitario = 30, .base = 30}});
    const QString nota = Nota(80);
    EXPECT_EQ(Elementos(nota, QStringLiteral("CFOP")), QStringList({"5101", "5405", "5101"}));
    EXPECT_EQ(Tag(nota, "CRT"), QStringLiteral("3"));
    EXPECT_TRUE(nota.contains(QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>")));

    // Simples Nacional: CSOSN by the tax letter, no PIS/COFINS values.
    Exec(QStringLiteral("UPDATE filiais SET enquadfisco = 1"));
    Venda(81, 10, 81, 1, {{}, {.produto = 4, .quant = 1, .unitario = 30, .base = 30}});
    const QString simples = Nota(81);
    EXPECT_EQ(Tag(simples, "CRT"), QStringLiteral("1"));
    EXPECT_EQ(Elementos(simples, QStringLiteral("CSOSN")), QStringList({"102", "300"}));
    EXPECT_FALSE(simples.contains(QStringLiteral("<PIS>")));
}

TEST_F(CargaTeste, PagamentosComOQueFoiEntregueETroco)
{
    // 50,00 in cash and 20,00 by card for a note of 60,00, in either order:
    // each as handed over, the change 10,00; cash first, then the card.
    const QString pag = QStringLiteral("<detPag><tPag>01</tPag><vPag>50.00</vPag></detPag><detPag><tPag>03</tPag>"
                                       "<vPag>20.00</vPag><card><tpIntegra>2</tpIntegra></card></detPag><vTroco>10.00</vTroco>");
    Venda(90, 10, 90, 1, {{.produto = 1, .quant = 6, .unitario = 10, .base = 60}});
    Pagamento(90, "DN", 50, "10:31:00");
    Pagamento(90, "CT", 20, "10:32:00");
    EXPECT_EQ(Tag(Nota(90), "pag"), pag);
    Venda(91, 10, 91, 1, {{.produto = 1, .quant = 6, .unitario = 10, .base = 60}});
    Pagamento(91, "CT", 20, "10:31:00");
    Pagamento(91, "DN", 50, "10:32:00");
    EXPECT_EQ(Tag(Nota(91), "pag"), pag);
}

TEST_F(CargaTeste, VendasQueAAutoridadeAceita)
{
    // Card modalities: credit and debit of one administrator.
    Cliente(20, QStringLiteral("REDE PAGAMENTOS SA"), QStringLiteral("11.222.333/0001-81"));
    Exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, taxa, op) VALUES (1, 'CREDITO', 20, 30, 2, 'C'), "
                        "(2, 'DEBITO', 20, 1, 1, 'D')"));
    struct Pago
    {
        const char *especie;
        double valor;
        int modalidade = 0;
    };
    const QString cartao = QStringLiteral("<card><tpIntegra>2</tpIntegra><CNPJ>11222333000181</CNPJ></card>");
    struct Caso
    {
        const char *nome;
        QList<ItemVenda> itens;
        QList<Pago> pagos;
        const char *vNF;
        QString pag;            // the whole pag group, when given
        QStringList produtos;   // cProd of the written items, when given
        QStringList descontos;  // every vDesc, items then total, when given
        QString xProd2;         // the second item's description, when given
    };
    const Caso casos[] = {
        {"troco em dinheiro", {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}}, {{"DN", 50}}, "40.00",
         QStringLiteral("<detPag><tPag>01</tPag><vPag>50.00</vPag></detPag><vTroco>10.00</vTroco>")},
        {"dois pagamentos com troco", {{.produto = 1, .quant = 6, .unitario = 10, .base = 60}}, {{"CT", 20, 1}, {"DN", 50}}, "60.00",
         QStringLiteral("<detPag><tPag>01</tPag><vPag>50.00</vPag></detPag><detPag><tPag>03</tPag><vPag>20.00</vPag>") + cartao +
             QStringLiteral("</detPag><vTroco>10.00</vTroco>")},
        {"cartão de crédito", {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}}, {{"CT", 40, 1}}, "40.00",
         QStringLiteral("<detPag><tPag>03</tPag><vPag>40.00</vPag>") + cartao + QStringLiteral("</detPag><vTroco>0.00</vTroco>")},
        {"cartão de débito", {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}}, {{"CT", 40, 2}}, "40.00",
         QStringLiteral("<detPag><tPag>04</tPag><vPag>40.00</vPag>") + cartao + QStringLiteral("</detPag><vTroco>0.00</vTroco>")},
        {"outra forma", {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}}, {{"TK", 40}}, "40.00",
         QStringLiteral("<detPag><tPag>99</tPag><xPag>TICKET</xPag><vPag>40.00</vPag></detPag><vTroco>0.00</vTroco>")},
        // each line its own net value: 20,00 to the cent, not 3 x 6,66
        {"três linhas iguais com o desconto repartido",
         {{.produto = 1, .quant = 1, .unitario = 10, .base = 6.67},
          {.produto = 1, .quant = 1, .unitario = 10, .base = 6.67},
          {.produto = 1, .quant = 1, .unitario = 10, .base = 6.66}},
         {{"DN", 20}}, "20.00", QStringLiteral("<detPag><tPag>01</tPag><vPag>20.00</vPag></detPag><vTroco>0.00</vTroco>"),
         {"1", "1", "1"}, {"3.33", "3.33", "3.34", "10.00"}},
        {"linha cancelada no meio",
         {{.produto = 1, .quant = 1, .unitario = 10, .base = 10},
          {.produto = 2, .quant = 1, .unitario = 5, .base = 5, .cancelado = true},
          {.produto = 4, .quant = 1, .unitario = 30, .base = 30}},
         {{"DN", 40}}, "40.00", {}, {"1", "4"}},
        // (in homologation the first written item carries the fixed text)
        {"primeira linha cancelada",
         {{.produto = 2, .quant = 1, .unitario = 5, .base = 5, .cancelado = true},
          {.produto = 1, .quant = 1, .unitario = 10, .base = 10}},
         {{"DN", 10}}, "10.00", {}, {"1"}},
        // the service is paid with the sale but is not in the note
        {"serviço pago junto, sem troco",
         {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}, {.produto = 3, .quant = 1, .unitario = 10, .base = 10}},
         {{"DN", 50}}, "40.00", QStringLiteral("<detPag><tPag>01</tPag><vPag>40.00</vPag></detPag><vTroco>0.00</vTroco>"), {"1"}},
        {"serviço pago junto, com troco",
         {{.produto = 1, .quant = 4, .unitario = 10, .base = 40}, {.produto = 3, .quant = 1, .unitario = 10, .base = 10}},
         {{"CT", 30, 1}, {"DN", 30}}, "40.00",
         QStringLiteral("<detPag><tPag>01</tPag><vPag>30.00</vPag></detPag><detPag><tPag>03</tPag><vPag>20.00</vPag>") + cartao +
             QStringLiteral("</detPag><vTroco>10.00</vTroco>")},
        {"nome com acentos e &",
         {{.produto = 4, .quant = 1, .unitario = 30, .base = 30}, {.produto = 1, .quant = 1, .unitario = 10, .base = 10}},
         {{"DN", 40}}, "40.00", {}, {"4", "1"}, {}, QStringLiteral("CAMISETA ALGODAO &amp; CIA")},
    };
    int venda = 300;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        Venda(venda, 10, venda, 1, c.itens);
        int minuto = 0;
        for (const Pago &p : c.pagos)
            Pagamento(venda, p.especie, p.valor, QStringLiteral("10:3%1:00").arg(++minuto).toLatin1().constData(), p.modalidade);
        const QString nota = Nota(venda);
        EXPECT_EQ(Tag(nota, "vNF"), QLatin1String(c.vNF));
        // The written items are numbered from 1 without gaps.
        const QStringList itens = Elementos(nota, QStringLiteral("det"));
        for (int i = 0; i < itens.size(); ++i) {
            EXPECT_TRUE(nota.contains(QStringLiteral("<det nItem=\"%1\">").arg(i + 1))) << i;
        }
        if (!c.pag.isEmpty()) {
            EXPECT_EQ(Tag(nota, "pag"), c.pag);
        }
        if (!c.produtos.isEmpty()) {
            EXPECT_EQ(Elementos(nota, QStringLiteral("cProd")), c.produtos);
        }
        if (!c.descontos.isEmpty()) {
            EXPECT_EQ(Elementos(nota, QStringLiteral("vDesc")), c.descontos);
        }
        if (!c.xProd2.isEmpty()) {
            EXPECT_EQ(Tag(itens.value(1), "xProd"), c.xProd2);
        }
    }
}

TEST_F(CargaTeste, OMesmoInstanteEmQualquerFusoDaMaquina)
{
    // Off-line, so that the note also carries the moment of contingency.
    internet = false;
    const struct
    {
        const char *zona, *fuso;
    } zonas[] = {{"UTC", "+00:00"}, {"America/Sao_Paulo", "-03:00"}, {"America/Manaus", "-04:00"}};
    int venda = 400;
    for (const auto &z : zonas) {
        SCOPED_TRACE(z.zona);
        FusoDoProcesso fuso(z.zona);
        ++venda;
        Venda(venda, 10, venda, 1, {{}});
        const QDateTime antes = QDateTime::currentDateTimeUtc().addMSecs(-1000);
        const QString ide = Tag(Nota(venda), "ide");
        const QDateTime depois = QDateTime::currentDateTimeUtc();
        for (const char *campo : {"dhEmi", "dhCont"}) {
            const QString texto = Tag(ide, campo);
            EXPECT_TRUE(texto.endsWith(QLatin1String(z.fuso))) << campo << " " << texto.toStdString();
            const QDateTime instante = QDateTime::fromString(texto, Qt::ISODate);
            ASSERT_TRUE(instante.isValid()) << campo;
            EXPECT_GE(instante.toUTC(), antes) << campo << " " << texto.toStdString();
            EXPECT_LE(instante.toUTC(), depois) << campo << " " << texto.toStdString();
        }
    }
}

TEST_F(CargaTeste, RecusasDaPreparacao)
{
    auto c = Controlador();
    EXPECT_EQ([&] {
        try {
            c->PrepararNFCe(404, false);
        } catch (const ENFCe &e) {
            return e.texto();
        }
        return QString();
    }(), QStringLiteral("Falha em tNFCeDao.CarregaDataSet.\nRegistro de Venda nº 404 não encontrado."));

    Venda(95, 10, 95, 1, {{.produto = 3, .quant = 1, .unitario = 30, .base = 30}});
    try {
        c->PrepararNFCe(95, false);
        FAIL();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Não existem itens de produtos válidos para emissão do NFC-e."));
    }

    // A product without NCM, or with one that is no number, is named.
    Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai, codncm, codcest, origem, "
                        "piscof) VALUES (5, 'SEM NCM', '00', 'UN', 1, 10, 'A', 'T', '', '', '0', 1), "
                        "(6, 'NCM ERRADO', '00', 'UN', 1, 10, 'A', 'T', '6109.10', '', '0', 1)"));
    auto falha = [&](int venda) {
        try {
            c->PrepararNFCe(venda, false);
        } catch (const ENFCe &e) {
            return e.texto();
        }
        return QString();
    };
    Venda(97, 10, 97, 1, {{.produto = 5}});
    EXPECT_EQ(falha(97), QStringLiteral("O produto 5 - SEM NCM está sem NCM."));
    Venda(98, 10, 98, 1, {{.produto = 6}});
    EXPECT_EQ(falha(98), QStringLiteral("'6109.10' não é um NCM válido (produto 6 - NCM ERRADO)."));
    // The controller goes on with the next sale.
    Venda(99, 10, 99, 1, {{}});
    Pagamento(99, "DN", 20);
    EXPECT_EQ(falha(99), QString());
    EXPECT_FALSE(c->DocumentoAtual().isEmpty());

    // A state the IBGE table lacks stops the preparation.
    Exec(QStringLiteral("UPDATE cidades SET uf = 'XX' WHERE codigo = 1"));
    Venda(96, 10, 96, 1, {{}});
    EXPECT_EQ(Recusa([&] { c->PrepararNFCe(96, false); }), QStringLiteral("Estado desconhecido na tabela interna do IBGE: 'XX'."));
}

TEST_F(CargaTeste, PedidoAbertoNaTelaSobreviveAEmissao)
{
    Venda(97, 10, 97, 1, {{}});
    ve_NovaVenda();
    ve_Venda().obs = QStringLiteral("PEDIDO EM DIGITAÇÃO");
    ve_IncluiItem(4, QStringLiteral("LIVRO"), QStringLiteral("UN"), QStringLiteral("I"), Currency(3), Currency(1), 0, 0,
                  Currency(30), Currency(30), QStringLiteral("$"), Currency(0), false, QString(), 0);
    Nota(97);
    EXPECT_EQ(ve_Venda().obs, QStringLiteral("PEDIDO EM DIGITAÇÃO"));
    ASSERT_EQ(ve_Venda().itens.size(), 1);
    EXPECT_EQ(ve_Venda().itens[0].codProd, 4);
    EXPECT_EQ(ve_Venda().codigo, 0);
}
