// Sending a manifest through UniNFe's folders (batch, receipt, protocol),
// the situation query and the DAMDFE command; the tests play UniNFe.
#include "MdfeTest.h"
#include "common/Povoado.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"

#include <QFileInfo>
#include <QTimer>

class MdfeEnvio : public Povoado<MdfeTest>
{
protected:
    // The key is stored first because the status query and the printing look the manifest up by
    // it. The wait is limited so that an answer that does not come ends the test instead of
    // hanging it.
    void Povoa() override
    {
        exec("UPDATE fc_mdfe SET mdfe_key = :k WHERE codigo = 1", {{QStringLiteral("k"), chaveMDFe()}});
        SetEsperaMaximaNFe(3000);
    }
    void TearDown() override
    {
        // Both settings are held outside the fixture and would otherwise carry over into the next
        // tests.
        SetEsperaMaximaNFe(0);
        SetIniciadorProgramaNFe(nullptr);
        MdfeTest::TearDown();
    }

    // Plays UniNFe: when `pedido` shows in the send folder, `resposta` is
    // written under `nome` in the return folder (once).
    void quando(const QString &pedido, const QString &nome, const QByteArray &resposta)
    {
        // The timer belongs to servico, so one that never fired dies with the fixture, before its
        // lambda could use a destroyed object. It runs only while events are processed, which
        // means that the code under test has to keep the event loop turning as it waits. Call this
        // before the action being tested.
        auto *t = new QTimer(&servico);
        QObject::connect(t, &QTimer::timeout, [this, pedido, nome, resposta, t] {
            if (QFileInfo::exists(pedido)) {
                grava(retorno(nome), resposta);
                t->stop();
            }
        });
        t->start(10);
    }
    // The whole sending answered: batch 77, receipt, then the protocol answer.
    void respondeEnvio(const QByteArray &cStat, const QByteArray &motivo)
    {
        const QString chave = chaveMDFe();
        // The answers form a chain: only the first watches the send folder, and each later one
        // waits for the previous answer to show in the return folder. The batch number padded to
        // 15 digits names the receipt file, 77 giving 000000000000077, and the receipt number
        // names the protocol file.
        quando(envio(chave + QStringLiteral("-mdfe.xml")), chave + QStringLiteral("-num-lot.xml"),
               "<r><NumeroLoteGerado>77</NumeroLoteGerado></r>");
        quando(retorno(chave + QStringLiteral("-num-lot.xml")), QStringLiteral("000000000000077-rec.xml"),
               "<retEnviMDFe><infRec><nRec>421000012345678</nRec></infRec></retEnviMDFe>");
        // There are two cStat values here. The outer 104 speaks of the batch, the inner one of the
        // manifest, and the tests expect the inner one to decide.
        quando(retorno(QStringLiteral("000000000000077-rec.xml")), QStringLiteral("421000012345678-pro-rec.xml"),
               "<retConsReciMDFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protMDFe><infProt><nProt>"
               "942260000099999</nProt><cStat>" + cStat + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protMDFe>"
               "</retConsReciMDFe>");
    }
    static QByteArray retSit(const QByteArray &cStat, const QByteArray &prot = "")
    {
        // The protocol element is present even when prot is empty, so a reader must cope with an
        // nProt that has no text.
        return "<retConsSitMDFe><tpAmb>2</tpAmb><cStat>" + cStat + "</cStat><xMotivo>Motivo</xMotivo><cUF>42</cUF>"
               "<protMDFe><infProt><nProt>" + prot + "</nProt></infProt></protMDFe></retConsSitMDFe>";
    }
    QString linha(const char *colunas)
    {
        // The argument is pasted into the SELECT as it is, so callers may pass an SQL expression
        // as well as column names.
        return texto(QStringLiteral("SELECT %1 FROM fc_mdfe WHERE codigo = 1").arg(QLatin1String(colunas)).toUtf8().constData());
    }


    QObject servico;
};

TEST_F(MdfeEnvio, AutorizadoGuardaLoteReciboEProtocolo)
{
    // An error file from an earlier attempt is already waiting; if it were taken for the answer to
    // this one, the sending would fail at once.
    grava(retorno(chaveMDFe() + QStringLiteral("-mdfe.err")), "resposta de uma tentativa antiga");
    grava(arquivo(), "<MDFe/>");
    respondeEnvio("100", "Autorizado o uso do MDF-e");
    ASSERT_TRUE(EnviarMDFe(1, arquivo(), true));
    EXPECT_FALSE(QFileInfo::exists(arquivo()));   // handed over, not copied
    // Position A with status F is the authorised state; the batch, receipt and protocol numbers
    // each come from a different answer file.
    EXPECT_EQ(linha("posicao || status || '|' || mdfe_lot || '|' || mdfe_rec || '|' || mdfe_protid"),
              QStringLiteral("AF|77|421000012345678|942260000099999"));
    EXPECT_EQ(ProtocoloMDFeAtual(), QStringLiteral("942260000099999"));
}

TEST_F(MdfeEnvio, RejeitadoMostraOMotivoEConsultaASituacao)
{
    grava(arquivo(), "<MDFe/>");
    respondeEnvio("611", "Rejeicao: existe MDF-e nao encerrado");
    // A rejection is followed by a status query, so that request needs its answer too. The R
    // checked below is the letter that query stores.
    quando(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml")), chaveMDFe() + QStringLiteral("-sit.xml"), retSit("611"));
    // True although the manifest was rejected: the result says that the exchange was completed,
    // not that the manifest was accepted.
    ASSERT_TRUE(EnviarMDFe(1, arquivo(), true));
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na emissão da MDF-e.\n611 - Rejeicao: existe MDF-e nao encerrado")));
    EXPECT_EQ(linha("posicao"), QString());
    EXPECT_EQ(linha("nfe_sit"), QStringLiteral("R"));
}

TEST_F(MdfeEnvio, ErroNoReciboEncerraSemEsperarProtocolo)
{
    grava(arquivo(), "<MDFe/>");
    quando(envio(chaveMDFe() + QStringLiteral("-mdfe.xml")), chaveMDFe() + QStringLiteral("-num-lot.xml"),
           "<r><NumeroLoteGerado>77</NumeroLoteGerado></r>");
    // The error file takes the place of the receipt. Its text must reach the user inside the
    // message, and no protocol answer is set up because the sending has to stop here.
    quando(retorno(chaveMDFe() + QStringLiteral("-num-lot.xml")), QStringLiteral("000000000000077-rec.err"), "Certificado vencido");
    EXPECT_FALSE(EnviarMDFe(1, arquivo(), true));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao receber número do Recibo da MDF-e.\nSegue os detalhes: \n\nCertificado vencido\n"));
    // The numbers are stored as they arrive, so the batch survives a failure in the receipt step.
    EXPECT_EQ(linha("mdfe_lot"), QStringLiteral("77"));   // what came before stays
    EXPECT_EQ(linha("mdfe_rec"), QString());
}

TEST_F(MdfeEnvio, SemRespostaDoUniNFeDesisteComAviso)
{
    // Nothing answers in this test, so the wait is shortened; with the fixture's 3000 it would
    // only take longer to give up.
    SetEsperaMaximaNFe(200);
    grava(arquivo(), "<MDFe/>");
    EXPECT_FALSE(EnviarMDFe(1, arquivo(), true));
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na obtenção do Número de Lote da MDF-e.")));
    EXPECT_TRUE(mostrou(SemRespostaNFe()));
}

TEST_F(MdfeEnvio, SituacaoSemRespostaRetiraOPedidoENaoMudaNada)
{
    SetEsperaMaximaNFe(200);
    // A null in one part would make the whole concatenation null, hence the COALESCE around the
    // column that may be empty.
    const QString antes = linha("TRIM(posicao) || status || '|' || COALESCE(nfe_sit, '')");
    // Zero stands for no answer. An error file gives -1, as checked further on, and a proper
    // answer gives its cStat.
    EXPECT_EQ(ConsultarSituacaoMDFe(chaveMDFe(), true), 0);
    EXPECT_TRUE(mostrou(QStringLiteral("Falha ao consultar a situação da MDF-e.\n") + SemRespostaNFe()));
    EXPECT_EQ(linha("TRIM(posicao) || status || '|' || COALESCE(nfe_sit, '')"), antes);
    // the request the service never took is withdrawn
    EXPECT_FALSE(QFileInfo::exists(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml"))));
}

TEST_F(MdfeEnvio, SituacaoGuardaALetraDoCodigo)
{
    // The expected text is position and status, then protocol, then letter. Every answer carries a
    // protocol, but only code 100 may store it: AF|942260000011111| against A||C for 101.
    const struct
    {
        QByteArray cStat;
        const char *esperado;
    } casos[] = {{"100", "AF|942260000011111|"}, {"101", "A||C"}, {"102", "A||I"},
                 {"110", "A||D"}, {"301", "A||D"}, {"217", "A||R"}};
    for (const auto &c : casos) {
        // Back to an unsent manifest, so that a result left by the previous case cannot pass for
        // this one's.
        exec("UPDATE fc_mdfe SET posicao = ' ', status = 'A', mdfe_protid = NULL, nfe_sit = NULL WHERE codigo = 1");
        quando(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml")), chaveMDFe() + QStringLiteral("-sit.xml"),
               retSit(c.cStat, "942260000011111"));
        EXPECT_EQ(ConsultarSituacaoMDFe(chaveMDFe(), false), c.cStat.toInt());
        EXPECT_EQ(linha("TRIM(posicao) || status || '|' || COALESCE(mdfe_protid, '') || '|' || COALESCE(nfe_sit, '')"),
                  QString::fromLatin1(c.esperado))
            << c.cStat.toStdString();
        // The played service does not take the request away. Left in place, it would trigger the
        // next case's answer before that case had asked.
        QFile::remove(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml")));
    }
    // the request is the consSitMDFe of the environment
    quando(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml")), chaveMDFe() + QStringLiteral("-ped-sit.err"), "Falha de rede");
    mensagens.limpa();
    EXPECT_EQ(ConsultarSituacaoMDFe(chaveMDFe(), true), -1);
    EXPECT_TRUE(mostrou(QStringLiteral("Falha ao consultar a situação da MDF-e.\nFalha de rede")));
    // The request can still be read because nothing removed it after the error answer.
    const QString pedido = le(envio(chaveMDFe() + QStringLiteral("-ped-sit.xml")));
    EXPECT_TRUE(pedido.contains(QStringLiteral("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                               "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><tpEmis>1</tpEmis><chMDFe>") +
                                chaveMDFe()))
        << pedido.toStdString();
    // A key that belongs to no manifest is refused with an error, not reported through the return
    // value.
    EXPECT_EQ(Recusa([] { ConsultarSituacaoMDFe(QStringLiteral("123"), false); }),
              QStringLiteral("Registro de Nota Fiscal de chave \"123\" não encontrado."));
}

TEST_F(MdfeEnvio, DamdfeComListaDeArgumentos)
{
    QString programa;
    QStringList argumentos;
    // Program and arguments are captured instead of starting a process; returning true reports a
    // successful start.
    SetIniciadorProgramaNFe([&](const QString &p, const QStringList &a) {
        programa = p;
        argumentos = a;
        return true;
    });
    const QString utilitario = pasta() + QStringLiteral("/unidanfe");
    grava(utilitario, "#!/bin/sh\n");
    Config(QStringLiteral("NfeUnidanfe"), utilitario);
    exec("UPDATE fc_mdfe SET status = 'F', posicao = 'A' WHERE codigo = 1");
    // the authorised XML is missing: with warn-only the utility still starts
    ImprimirDamdfe(chaveMDFe(), true, false, true);
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na emissão do DANFE.\nArquivo eletrônico XML da MDF-e não encontrado.")));
    EXPECT_EQ(programa, utilitario);
    const QString xml = pasta() + QStringLiteral("/backup/Autorizados/202612/") + chaveMDFe() + QStringLiteral("-procMDFe.xml");
    // Arguments go as a list, one entry each, so a path with spaces would need no quoting. The
    // first two flags of the call become Visualizar=1 and Imprimir=0.
    EXPECT_EQ(argumentos, (QStringList{QStringLiteral("Arquivo=") + xml, QStringLiteral("Visualizar=1"), QStringLiteral("Imprimir=0")}));
    // without warn-only it stops; a manifest not authorised is not found
    programa.clear();
    // The captured program was cleared before this call, so finding it still empty proves that the
    // utility was not started.
    EXPECT_EQ(Recusa([this] { ImprimirDamdfe(chaveMDFe(), true, false, false); }),
              QStringLiteral("Falha na emissão do DANFE.\nArquivo eletrônico XML da MDF-e não encontrado."));
    EXPECT_TRUE(programa.isEmpty());
    mensagens.limpa();
    // The manifest is authorised and not cancelled, so the cancellation print must not find it
    // even though the key exists.
    ImprimirCancelamentoMDFe(chaveMDFe(), true, false, true);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível emitir o DANFE.\nMDF-e da chave ") + chaveMDFe() + QStringLiteral(" não encontrado."));
}
