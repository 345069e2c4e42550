// Issuing a sale end to end against the loopback authority: the event row
// and the recipient file of an authorised note, off-line contingency and the
// series kept apart from NFC-e (the signed note stored, later sent as the
// same note under the same key), one retry only with a connection, and a
// send that never reached the authority recorded nowhere.
#include "EmissaoTeste.h"
#include "common/Povoado.h"

#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/db/Sql.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

class ProcessamentoTeste : public Povoado<EmissaoTeste>
{
protected:
    void Povoa() override
    {
        Venda(50, 10, 123, 1, {{}}, QStringLiteral("2024-06-15 10:30:00"));
        Pagamento(50, "DN", 20);
    }
    int Envios()
    {
        int n = 0;
        for (const PedidoHttp &p : autoridade->Pedidos())
            if (p.caminho.contains("Recepcao4")) ++n;
        return n;
    }
};

} // namespace

TEST_F(ProcessamentoTeste, NotaAutorizadaGravaEventoEArquivoDoDestinatario)
{
    auto c = Controlador();
    ASSERT_TRUE(c->ProcessarNFCe(50));
    const QString chave = c->ChaveAcesso();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(Envios(), 1);
    EXPECT_TRUE(QFileInfo::exists(c->PastaDestinatario() + chave + QStringLiteral("-nfce.xml")));
    EXPECT_TRUE(Le(pastaNFCe + QStringLiteral("Req.xml")).contains(QStringLiteral("<infNFe Id=\"NFe") + chave));
    EXPECT_TRUE(Le(pastaNFCe + QStringLiteral("Resp.xml")).contains(QStringLiteral("<cStat>100</cStat>")));

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT ambiente, chave, cstat, registro, numero, serie, nprot, datahora, codvnd FROM eventos_nfce"), &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ambiente")).AsString(), QStringLiteral("H"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("chave")).AsString(), chave);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cstat")).AsString(), QStringLiteral("100"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("registro")).AsString(), QStringLiteral("V"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero")).AsInteger(), 123);
    EXPECT_EQ(q.FieldByName(QStringLiteral("serie")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nprot")).AsString(), QStringLiteral("135240000000001"));
    // dated by the sale, not by the authority's receipt
    EXPECT_EQ(q.FieldByName(QStringLiteral("datahora")).AsDateTime(), QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("codvnd")).AsInteger(), 50);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nfce_chv FROM venda WHERE codigo = 50")).toString().trimmed(), chave);
}

TEST_F(ProcessamentoTeste, RejeicaoFicaRegistradaComoVendaEAvisa)
{
    cStatEnvio = QStringLiteral("225");
    auto c = Controlador();
    EXPECT_FALSE(c->ProcessarNFCe(50));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível confirmar a NFC-e.\nRejeicao: motivo 225 (cStat225)."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT registro FROM eventos_nfce WHERE codvnd = 50")).toString(), QStringLiteral("V"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE codvnd = 50")).toString(), QStringLiteral("225"));
}

TEST_F(ProcessamentoTeste, ContingenciaGuardaANotaEDepoisEnviaAMesmaComAMesmaChave)
{
    QList<bool> avisos;
    tNFCe::AvisoContingencia() = [&](bool ligada) { avisos += ligada; };
    internet = false;
    QString chave, assinatura;
    {
        auto c = Controlador();
        ASSERT_TRUE(c->ProcessarNFCe(50));
        EXPECT_TRUE(c->EmContingencia());
        chave = c->ChaveAcesso();
        EXPECT_EQ(chave.mid(34, 1), QStringLiteral("9"));   // tpEmis in the key
        const QString guardada = Le(c->PastaContingencia() + chave + QStringLiteral(".xml"));
        EXPECT_TRUE(guardada.contains(QStringLiteral("<xJust>Sem conexao com Internet.</xJust>")));
        assinatura = nfc::ExtrairTag(QStringLiteral("SignatureValue"), guardada);
        EXPECT_TRUE(c->ExisteXmlContingencia(chave));
    }
    EXPECT_EQ(Envios(), 0);
    EXPECT_EQ(avisos, QList<bool>({true}));
    // the sale keeps the key of the note stored, so the next issue finds it
    EXPECT_EQ(Valor(QStringLiteral("SELECT nfce_chv FROM venda WHERE codigo = 50")).toString().trimmed(), chave);

    internet = true;
    auto c = Controlador();
    ASSERT_TRUE(c->ProcessarNFCe(50));
    EXPECT_EQ(c->ChaveAcesso(), chave);
    const QString lote = UltimoPedido("Recepcao4");
    EXPECT_EQ(nfc::ChaveDoId(lote), chave);
    EXPECT_EQ(nfc::ExtrairTag(QStringLiteral("SignatureValue"), lote), assinatura);
    EXPECT_FALSE(c->ExisteXmlContingencia(chave));
    EXPECT_EQ(Valor(QStringLiteral("SELECT chave FROM eventos_nfce WHERE codvnd = 50")).toString(), chave);
}

TEST_F(ProcessamentoTeste, NotaDeContingenciaAlteradaEReconstruida)
{
    internet = false;
    QString chave;
    {
        auto c = Controlador();
        ASSERT_TRUE(c->ProcessarNFCe(50));
        chave = c->ChaveAcesso();
        // a changed amount breaks the digest
        const QString arquivo = c->PastaContingencia() + chave + QStringLiteral(".xml");
        Escreve(arquivo, Le(arquivo).replace(QStringLiteral("<vNF>20.00</vNF>"), QStringLiteral("<vNF>2.00</vNF>")));
    }
    SQL_Executa(QStringLiteral("UPDATE venda SET nfce_chv = :k WHERE codigo = 50"), {{QStringLiteral("k"), chave}});
    SessaoAtual().modoExecucao = 1;
    internet = true;
    auto c = Controlador();
    ASSERT_TRUE(c->ProcessarNFCe(50));
    EXPECT_NE(c->ChaveAcesso(), chave);
    EXPECT_EQ(c->ChaveAcesso().mid(34, 1), QStringLiteral("1"));
    EXPECT_FALSE(c->ExisteXmlContingencia(chave));
}

TEST_F(ProcessamentoTeste, NotaDeContingenciaMantidaSemOEsquemaNaEstacao)
{
    internet = false;
    QString chave, assinatura;
    {
        auto c = Controlador();
        ASSERT_TRUE(c->ProcessarNFCe(50));
        chave = c->ChaveAcesso();
        assinatura = nfc::ExtrairTag(QStringLiteral("SignatureValue"), Le(c->PastaContingencia() + chave + QStringLiteral(".xml")));
    }
    SQL_Executa(QStringLiteral("UPDATE venda SET nfce_chv = :k WHERE codigo = 50"), {{QStringLiteral("k"), chave}});
    // This workstation's schema folder lacks the note's schema: the intact,
    // signed note (whose DANFCE went out) is still the one sent.
    const QString esquemas = pastaNFCe + QStringLiteral("Esquemas/vm60");
    ASSERT_TRUE(QFile::remove(esquemas));
    QDir().mkpath(esquemas);
    const QDir origem(PastaEsquemas() + QStringLiteral("/vm60"));
    for (const QString &f : origem.entryList(QDir::Files))
        if (f != QLatin1String("nfe_v4.00.xsd")) {
            ASSERT_TRUE(QFile::copy(origem.filePath(f), esquemas + QLatin1Char('/') + f));
        }
    SessaoAtual().modoExecucao = 1;
    internet = true;
    auto c = Controlador();
    ASSERT_TRUE(c->ProcessarNFCe(50));
    EXPECT_EQ(c->ChaveAcesso(), chave);
    EXPECT_EQ(nfc::ExtrairTag(QStringLiteral("SignatureValue"), UltimoPedido("Recepcao4")), assinatura);
}

TEST_F(ProcessamentoTeste, SerieForaDaNFCeNuncaEnvia)
{
    tConfig::SetSeriesForaNFCe(QStringLiteral("1"));
    auto c = Controlador();
    EXPECT_TRUE(c->ProcessarNFCe(50));
    EXPECT_EQ(Envios(), 0);
    const QString chave = c->ChaveAcesso();
    EXPECT_TRUE(QFileInfo::exists(c->PastaContingencia() + chave + QStringLiteral(".xml")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")).toInt(), 0);
    // issued again (the status update does), the same note is stored again:
    // one note, one key, for the sale
    EXPECT_TRUE(c->ProcessarNFCe(50));
    EXPECT_EQ(c->ChaveAcesso(), chave);
    EXPECT_EQ(QDir(c->PastaContingencia()).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
    tConfig::SetSeriesForaNFCe(QString());
}

TEST_F(ProcessamentoTeste, UmaSoRepeticaoEApenasComConexao)
{
    // The first send fails, the second goes through.
    falhasEnvio = 1;
    {
        auto c = Controlador();
        EXPECT_TRUE(c->ProcessarNFCe(50));
        EXPECT_EQ(Envios(), 2);
        EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("PROCESSANDO NFC-e (2)...")));
    }
    // Both fail: nothing recorded, the failure shown.
    Exec(QStringLiteral("DELETE FROM eventos_nfce"));
    autoridade->Limpar();
    falhasEnvio = 5;
    {
        auto c = Controlador();
        EXPECT_FALSE(c->ProcessarNFCe(50));
        EXPECT_EQ(Envios(), 2);
        EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível enviar a NFC-e.\n")));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")).toInt(), 0);
        EXPECT_FALSE(QFileInfo::exists(pastaNFCe + QStringLiteral("Resp.xml")));
    }
    // The connection drops after the preparation: no retry.
    autoridade->Limpar();
    falhasEnvio = 5;
    int verificacoes = 0;
    tNFCe::VerificadorInternet() = [&] { return ++verificacoes <= 2; };
    auto c = Controlador();
    c->PrepararNFCe(50, false);
    EXPECT_FALSE(c->EnviarNFCe(50, Currency(0), Currency(0)));
    EXPECT_EQ(Envios(), 1);
}

TEST_F(ProcessamentoTeste, RecusasDaCriacaoEDoEnvio)
{
    // The configured branch is missing: no controller.
    GravaConfig(QStringLiteral("IDESTABELECIMENTO"), QStringLiteral("7"));
    try {
        tNFCeDao d;
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Não foi possível carregar a Filial para emissão da NFC-e.\ntNFCeDao.Create"));
    }
    GravaConfig(QStringLiteral("IDESTABELECIMENTO"), QStringLiteral("1"));

    // A branch without an installed certificate: told once, every
    // preparation refused.
    Exec(QStringLiteral("UPDATE filiais SET cert_nfce = 'OUTRO TITULAR'"));
    mensagens.limpa();
    auto semCertificado = Controlador();
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Certificado para emissão NFC-e não configurado ou inválido.\n")));
    try {
        semCertificado->PrepararNFCe(50, false);
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Certificado para emissão da NFC-e não configurado ou inválido."));
    }
    EXPECT_EQ(Envios(), 0);
    SQL_Executa(QStringLiteral("UPDATE filiais SET cert_nfce = :t"), {{QStringLiteral("t"), titular}});

    // A note of R$ 0,00 is never sent.
    Venda(51, 10, 124, 1, {{.produto = 1, .quant = 1, .unitario = 0, .base = 0}});
    Pagamento(51, "DN", 1);
    auto c = Controlador();
    try {
        c->ProcessarNFCe(51);
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Falha em tNFCeDbf.CarregaDataSet.\nValor de nota R$ 0,00."));
    }
    EXPECT_EQ(Envios(), 0);
}

TEST_F(ProcessamentoTeste, RelogioDaSefazSoFicaNoLog)
{
    // The authority's clock an hour ahead: the difference is logged, the
    // workstation's clock left to the system.
    desvioRelogio = 3600;
    auto c = Controlador();
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_TRUE(c->VerificarServico());
    EXPECT_LT(qAbs(antes.secsTo(QDateTime::currentDateTime())), 60);
    const QString log = Le(ArquivoLog());
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("NFC-e: o relógio da estação difere do horário da SEFAZ em 3(59\\d|600) s"))))
        << log.right(300).toStdString();
}

// A sale weighed in kg: 0.755 kg at 39.90 is 30.12. The taxable quantity
// keeps its grams in the note and the rules compare the product at the
// layout's decimals, so the note is sent and authorised.
TEST_F(ProcessamentoTeste, VendaPesadaEmQuiloPassaNasRegras)
{
    Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai, codncm, codcest, origem, "
                        "piscof) VALUES (5, 'QUEIJO MUSSARELA', '00', 'KG', 20, 39.9, 'A', 'T', '04061010', '', '0', 1)"));
    EmissaoTeste::ItemVenda queijo;
    queijo.produto = 5;
    queijo.quant = 0.755;
    queijo.unitario = 39.9;
    queijo.base = 30.12;
    Venda(51, 10, 124, 1, {queijo});
    Pagamento(51, "DN", 30.12);
    auto c = Controlador();
    ASSERT_TRUE(c->ProcessarNFCe(51)) << mensagens.ultimo().toStdString();
    const QString nota = UltimoPedido("Recepcao4");
    EXPECT_EQ(Elementos(nota, QStringLiteral("qTrib")), QStringList{"0.7550"});
    EXPECT_EQ(Elementos(nota, QStringLiteral("vProd")).value(0), QStringLiteral("30.12"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE codvnd = 51")).toString(), QStringLiteral("100"));
}
