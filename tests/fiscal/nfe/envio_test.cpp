// Sending a note's text file through the UniNFe stand-in: key, batch,
// receipt and protocol stored as they come, each stage's failure.
#include "TrocaNFeTeste.h"
#include "common/Povoado.h"

#include "fiscal/UnitFisco_NfReg.h"
#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/GanchosNf.h"

#include <stdexcept>

namespace {

// The name stops at the dot so that each use adds its own extension. The request and the key
// answer share the resulting txt name, which is why the tests look one up through envio() and the
// other through retorno().
const QString kBase = QStringLiteral("000002_11222333000181_001_30_12_2026-nfe.");
const QString kRecibo = QStringLiteral("351000012345678");

}  // namespace

// Povoa() leaves a note file ready to send and responde() queues the answers UniNFe would give, so
// a test chooses how far the exchange gets by the number of stages it passes.
class EnvioNFeTeste : public Povoado<TrocaNFeTeste>
{
protected:
    void Povoa() override
    {
        // A successful sending takes this file away, so a test that sends twice has to write it
        // again before the second call.
        grava(arquivo(), "NOTA FISCAL|1|\r\n");
    }
    QString arquivo() const { return pasta() + QStringLiteral("/nfe.txt"); }
    static QByteArray respostaChave(const QString &chaveNota)
    {
        // The key comes with "NFe" in front, while the tests expect nfe_key to hold it without
        // that prefix.
        return "cStat=01\r\nxMotivo=Convertido com sucesso\r\nChaveNFe=NFe" + chaveNota.toLatin1() + "\r\nnNF=124\r\n";
    }
    static QByteArray protocolo(const char *cStat, const char *motivo)
    {
        // There are two cStat values here: the outer 104 speaks for the batch and stays the same,
        // the inner one speaks for the note. With "539" passed in, the batch still reads as
        // processed and the note as rejected.
        return QByteArray("<retConsReciNFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protNFe><infProt><cStat>") + cStat +
               "</cStat><xMotivo>" + motivo + "</xMotivo><nProt>135260000055555</nProt></infProt></protNFe></retConsReciNFe>";
    }
    // UniNFe answering every stage at once, up to `estagios` of them.
    void responde(int estagios, const QByteArray &chaveTexto, const QByteArray &pro = protocolo("100", "Autorizado o uso da NF-e"))
    {
        const QString k = chave(124);
        // The list follows the order of the stages, and estagios cuts it short: 1 gives the key
        // alone, 3 stops at the receipt and leaves the protocol unanswered.
        QList<QPair<QString, QByteArray>> r = {{kBase + QStringLiteral("txt"), chaveTexto}};
        // The 321 given here comes back in the name of the next answer, padded with zeros to
        // fifteen digits (000000000000321-rec.xml). Changing one without the other breaks the
        // chain.
        if (estagios > 1) r << qMakePair(k + QStringLiteral("-num-lot.xml"), QByteArray("<DadosLoteNfe><NumeroLoteGerado>321</NumeroLoteGerado></DadosLoteNfe>"));
        // The blanks around the receipt number are deliberate input: the tests expect nfe_rec to
        // equal kRecibo, so they must be trimmed before the number is stored or used in the
        // protocol's file name.
        if (estagios > 2)
            r << qMakePair(QStringLiteral("000000000000321-rec.xml"),
                           ("<retEnviNFe><cStat>103</cStat><infRec><nRec> " + kRecibo + " </nRec></infRec></retEnviNFe>").toLatin1());
        if (estagios > 3) r << qMakePair(kRecibo + QStringLiteral("-pro-rec.xml"), pro);
        servico->responde(kBase + QStringLiteral("txt"), r);
    }
};

TEST_F(EnvioNFeTeste, ChaveLoteReciboEProtocoloFicamNaNota)
{
    responde(4, respostaChave(chave(124)));
    EXPECT_TRUE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(servico->pedido(kBase + QStringLiteral("txt")), QStringLiteral("NOTA FISCAL|1|\r\n"));
    EXPECT_FALSE(QFileInfo::exists(arquivo()));
    EXPECT_EQ(nf("nfe_key", 2), chave(124));
    EXPECT_EQ(nf("nfe_lot", 2).toInt(), 321);
    EXPECT_EQ(nf("nfe_rec", 2), kRecibo);
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("A"));
    EXPECT_EQ(nf("nfe_protid", 2), QStringLiteral("135260000055555"));
    // The shared state must agree with what was written to the note's record, field by field.
    const tNFeAmbiente &a = AmbienteNFe();
    EXPECT_EQ(a.Chave, chave(124));
    EXPECT_EQ(a.Lote, 321);
    EXPECT_EQ(a.Recibo, kRecibo);
    EXPECT_EQ(a.Protocolo, QStringLiteral("135260000055555"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // the key and batch answers are consumed, receipt and protocol stay
    EXPECT_FALSE(QFileInfo::exists(retorno(kBase + QStringLiteral("txt"))));
    EXPECT_FALSE(QFileInfo::exists(retorno(chave(124) + QStringLiteral("-num-lot.xml"))));
    EXPECT_TRUE(QFileInfo::exists(retorno(kRecibo + QStringLiteral("-pro-rec.xml"))));
}

// The note register leaves a note waiting for the authority out of the exit
// book; its authorisation brings it in, and a book that cannot be written
// does not undo the authorisation.
TEST_F(EnvioNFeTeste, AutorizadaEntraNoLivroDeSaidasSemDependerDele)
{
    // The hook is global. The destructor puts the former one back however the test ends, so
    // neither lambda below, one of which throws, is left for the next test.
    struct Volta { std::function<void(int)> antes = GanchosNf().EscriturarNFe; ~Volta() { GanchosNf().EscriturarNFe = antes; } } volta;
    QList<int> escrituradas;
    GanchosNf().EscriturarNFe = [&](int c) {
        escrituradas << c;
        // Checked inside the hook to pin the order: the note must already be stored as authorised
        // when the exit book is called.
        EXPECT_EQ(nf("nfe_sit", c), QStringLiteral("A"));
    };
    responde(4, respostaChave(chave(124)));
    EXPECT_TRUE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(escrituradas, QList<int>{2});
    EXPECT_TRUE(mensagens.textos().isEmpty());

    // Clears the first outcome, so that the "A" and the protocol checked below can come only from
    // the second sending.
    exec("UPDATE fc_nf SET nfe_sit = NULL, nfe_key = NULL, nfe_protid = NULL WHERE codigo = 2");
    grava(arquivo(), "NOTA FISCAL|1|\r\n");
    GanchosNf().EscriturarNFe = [](int) { throw std::runtime_error("livro"); };
    responde(4, respostaChave(chave(124)));
    EXPECT_TRUE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("A"));
    EXPECT_EQ(nf("nfe_protid", 2), QStringLiteral("135260000055555"));
    EXPECT_TRUE(mostrou(QStringLiteral("A NF-e foi autorizada, mas não entrou no livro de saídas.")));
}

TEST_F(EnvioNFeTeste, ChaveSemSucessoParaAntesDeGuardarQualquerCoisa)
{
    // The answer carries a ChaveNFe field in spite of its failing cStat, so the test also shows
    // that the key is not taken from a refused conversion.
    responde(1, "cStat=99\r\nxMotivo=Falha na conversao: campo cMun invalido\r\nChaveNFe=NFe35\r\n");
    EXPECT_FALSE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\n"
                                                 "cStat=99\nxMotivo=Falha na conversao: campo cMun invalido\nChaveNFe=NFe35\n"));
    EXPECT_EQ(nf("nfe_key", 2), QString());
    EXPECT_FALSE(QFileInfo::exists(retorno(kBase + QStringLiteral("txt"))));
}

TEST_F(EnvioNFeTeste, ErroNoLoteMostraEGuardaSoAChave)
{
    // Built by hand because responde() knows successful batch answers only: here the key succeeds
    // and an .err file named after it takes the place of the batch number.
    servico->responde(kBase + QStringLiteral("txt"), {{kBase + QStringLiteral("txt"), respostaChave(chave(124))},
                                                      {chave(124) + QStringLiteral("-nfe.err"), "Erro de schema: tag cEAN"}});
    EXPECT_FALSE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha na obtenção do Número de Lote da NF-e.\nSegue os detalhes: \n\nErro de schema: tag cEAN\n"));
    // The key was stored as soon as it arrived, so it outlives the failure of the next stage.
    EXPECT_EQ(nf("nfe_key", 2), chave(124));
    EXPECT_EQ(nf("nfe_lot", 2), QString());
    EXPECT_FALSE(QFileInfo::exists(retorno(chave(124) + QStringLiteral("-nfe.err"))));
}

TEST_F(EnvioNFeTeste, SemRespostaEsperaOLimiteRetiraOPedidoENaoMudaNada)
{
    // No answer is queued, so the wait must run out. The limit of 200 is reported in the message
    // as 1 second.
    SetEsperaMaximaNFe(200);
    EXPECT_FALSE(EnviarNFe(2, arquivo(), true));
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\nO UniNFe não respondeu em 1 segundos."));
    // A request left in the folder could still be picked up after the user was told that it
    // failed.
    EXPECT_FALSE(QFileInfo::exists(envio(kBase + QStringLiteral("txt"))));
    EXPECT_EQ(nf("nfe_key", 2), QString());
    EXPECT_EQ(nf("nfe_sit", 2), QString());
}

TEST_F(EnvioNFeTeste, RejeicaoNoProtocoloMarcaRejeitadaSemCancelar)
{
    responde(4, respostaChave(chave(124)), protocolo("539", "Duplicidade de NF-e com diferenca na Chave"));
    situacao(chave(124), "539", "Duplicidade de NF-e com diferenca na Chave");
    // The result is true for a rejected note as well, so a caller has to read nfe_sit to learn
    // whether it was authorised.
    EXPECT_TRUE(EnviarNFe(2, arquivo(), true));
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na emissão da NF-e.\n539 - Duplicidade de NF-e com diferenca na Chave")));
    EXPECT_TRUE(servico->recebeu(chave(124) + QStringLiteral("-ped-sit.txt")));
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("R"));
    EXPECT_EQ(nf("posicao", 2), QStringLiteral("F"));
    EXPECT_EQ(regs(2), QStringLiteral("F"));
    EXPECT_EQ(nf("nfe_rec", 2), kRecibo);
}

TEST_F(EnvioNFeTeste, SemProtocoloASituacaoDecide)
{
    SetEsperaMaximaNFe(400);
    // Three stages end at the receipt. With no protocol file coming, the situation answer queued
    // below has to settle the note.
    responde(3, respostaChave(chave(124)));
    situacao(chave(124), "100");
    EXPECT_TRUE(EnviarNFe(2, arquivo(), false));
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("A"));
    // This number differs from the one protocolo() writes (135260000055555), which proves that it
    // came from the situation answer.
    EXPECT_EQ(nf("nfe_protid", 2), QStringLiteral("135260000099999"));
}

TEST_F(EnvioNFeTeste, AutorizadaComPreviaAbreODanfe)
{
    const QString programa = pasta() + QStringLiteral("/instal/unidanfe");
    grava(programa, "#!/bin/sh\n");
    Config(QStringLiteral("NfeUnidanfe"), programa);
    grava(pasta() + QStringLiteral("/backup/Autorizados/202612/") + chave(124) + QStringLiteral("-procNFe.xml"), "<nfeProc/>");
    AmbienteNFe().ExibirDanfeAposEnvio = true;
    responde(4, respostaChave(chave(124)));
    EXPECT_TRUE(EnviarNFe(2, arquivo(), true));
    // An assertion, because the checks below index the first program started.
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_EQ(iniciados.at(0).at(2), QStringLiteral("Visualizar=1"));
    EXPECT_EQ(iniciados.at(0).at(3), QStringLiteral("Imprimir=0"));
}

TEST_F(EnvioNFeTeste, RegistroDaNotaUsaOEnvio)
{
    RegistraEnvioNFe();
    ASSERT_TRUE(bool(GanchosNf().EnviarNFe));
    responde(4, respostaChave(chave(124)));
    GanchosNf().EnviarNFe(2, arquivo(), true);
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("A"));
    // Takes the sender out of the global hook again, so that other tests do not send notes through
    // it.
    GanchosNf().EnviarNFe = nullptr;
}
