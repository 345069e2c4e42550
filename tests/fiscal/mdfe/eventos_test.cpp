/*
 * Tests the two events of an authorised manifest, cancellation (110111) and closing (110112), from
 * the generated XML to the state stored in fc_mdfe. A test first arms the played UniNFe with an
 * answer, then generates the event into a work file, and then sends it; the sending hands the file
 * over, waits for the answer and updates manifest 1. The order matters, since the answer timer
 * only works while the sending waits and the sending needs the work file. The generated documents
 * are also checked against the event schemas, without sending them.
 */
#include "MdfeTest.h"
#include "common/Povoado.h"

#include "ValidacaoXsd.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// The event block under detEvento is opaque to the event schema; it has its own.
QString bloco(const QString &xml, const QString &tag)
{
    // Cuts the block out together with its closing tag and writes a new opening tag with the
    // namespace, which the block inherited from its parent and would lose on its own. For
    // <ab>x</ab>, i = 0 and f = 5: the cut starts at 4 and takes 6 characters, x</ab>.
    const int i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    const int f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + tag +
           QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") + xml.mid(i + tag.size() + 2, f - i + 1);
}

} // namespace

class MdfeEventos : public Povoado<MdfeTest>
{
protected:
    void Povoa() override
    {
        // Both events start from an authorised manifest, position A and status F, and refer to its
        // protocol. Tests that expect no change compare against this same pair.
        exec("UPDATE fc_mdfe SET posicao = 'A', status = 'F', mdfe_key = :k, mdfe_protid = '942260000012345' WHERE codigo = 1",
             {{QStringLiteral("k"), chaveMDFe()}});
    }

    // Plays UniNFe: once the request shows in the send folder, its answer
    // (stale answers of an earlier attempt are already waiting) appears.
    void responde(const QString &tipo, const QByteArray &resposta)
    {
        const QString base = chaveMDFe() + QLatin1Char('-') + tipo;
        // The old error file is planted so that every answered test also proves that leftovers are
        // cleared before the request goes out.
        grava(retorno(base + QStringLiteral("-eve.err")), "resposta antiga");
        auto *t = new QTimer(&servico);
        QObject::connect(t, &QTimer::timeout, [this, base, resposta] {
            // The timer is not stopped after answering, so the second condition keeps it from
            // writing the answer again while the file is there.
            if (QFileInfo::exists(envio(base + QStringLiteral("-ped-eve.xml"))) &&
                !QFileInfo::exists(retorno(base + QStringLiteral("-eve.xml")))) {
                // The request is copied before the answer is written: once the answer is seen, the
                // code under test is free to remove the file.
                pedido = le(envio(base + QStringLiteral("-ped-eve.xml")));
                grava(retorno(base + QStringLiteral("-eve.xml")), resposta);
            }
        });
        t->start(10);
    }
    static QByteArray retEvento(const char *cStat, const char *motivo, const char *prot = "")
    {
        // The default empty protocol serves the refusals and the duplicate, where no new one is
        // granted.
        return QByteArray("<retEventoMDFe><infEvento><tpAmb>2</tpAmb><cStat>") + cStat + "</cStat><xMotivo>" + motivo +
               "</xMotivo><nProt>" + prot + "</nProt></infEvento></retEventoMDFe>";
    }
    QString linha(const char *colunas) { return texto(QStringLiteral("SELECT %1 FROM fc_mdfe WHERE codigo = 1").arg(QLatin1String(colunas)).toUtf8().constData()); }
    QString trabalho() const { return pasta() + QStringLiteral("/mdfe_evento.txt"); }

    // Owns the timers, which therefore stop when the fixture is destroyed.
    QObject servico;
    QString pedido;
};

TEST_F(MdfeEventos, DocumentosDosEventosValidamNoEsquema)
{
    ASSERT_TRUE(GerarEventoCancelamentoMDFe(1, trabalho()));
    QString xml = le(trabalho());
    // The Id is made of ID, the event type, the key of the manifest and the sequence number 01.
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"ID110111") + chaveMDFe() + QStringLiteral("01\"")));
    // The event schema asks for a signature, which the generated file does not have yet, so one is
    // added before validating.
    EXPECT_EQ(ErrosXsd(assinado(xml, chaveMDFe(), QStringLiteral("eventoMDFe")), QStringLiteral("../mdfe-3.00/eventoMDFe_v3.00.xsd")), QString())
        << xml.toStdString();
    // The outer schema does not look into this block, so an error in it would only show up here.
    EXPECT_EQ(ErrosXsd(bloco(xml, QStringLiteral("evCancMDFe")), QStringLiteral("../mdfe-3.00/evCancMDFe_v3.00.xsd")), QString())
        << xml.toStdString();
    // The same work file is written again, and the cancellation text must be gone from it.
    ASSERT_TRUE(GerarEventoEncerramentoMDFe(1, trabalho()));
    xml = le(trabalho());
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cMun>4205407</cMun>")));
    EXPECT_EQ(ErrosXsd(assinado(xml, chaveMDFe(), QStringLiteral("eventoMDFe")), QStringLiteral("../mdfe-3.00/eventoMDFe_v3.00.xsd")), QString())
        << xml.toStdString();
    EXPECT_EQ(ErrosXsd(bloco(xml, QStringLiteral("evEncMDFe")), QStringLiteral("../mdfe-3.00/evEncMDFe_v3.00.xsd")), QString())
        << xml.toStdString();
}

TEST_F(MdfeEventos, CancelamentoAceitoMarcaOManifestoCancelado)
{
    responde(QStringLiteral("110111"), retEvento("135", "Evento registrado e vinculado a MDF-e", "942260000099999"));
    ASSERT_TRUE(GerarEventoCancelamentoMDFe(1, trabalho()));
    EXPECT_TRUE(CancelarMDFe(1, trabalho()));
    EXPECT_TRUE(pedido.contains(QStringLiteral("<evCancMDFe>")));
    // The work file is moved to the send folder, so it must not be left behind for a second
    // sending.
    EXPECT_FALSE(QFileInfo::exists(trabalho()));
    EXPECT_EQ(linha("posicao"), QStringLiteral("C"));
    EXPECT_EQ(linha("status"), QStringLiteral("C"));
}

TEST_F(MdfeEventos, EncerramentoGuardaOProtocoloDaResposta)
{
    responde(QStringLiteral("110112"), retEvento("135", "Evento registrado", "942260000077777"));
    ASSERT_TRUE(GerarEventoEncerramentoMDFe(1, trabalho()));
    // Closing changes only the position, from A to E; the status stays F. The protocol of the
    // closing has its own column, apart from that of the authorisation.
    EXPECT_TRUE(EncerrarMDFe(1, trabalho()));
    EXPECT_EQ(linha("posicao"), QStringLiteral("E"));
    EXPECT_EQ(linha("status"), QStringLiteral("F"));
    EXPECT_EQ(linha("mdfe_protenc"), QStringLiteral("942260000077777"));
}

TEST_F(MdfeEventos, EncerramentoJaRegistradoTambemEncerra)
{
    // Code 631 means that the event was registered before, for instance when an earlier answer was
    // lost. The manifest is already closed at the service, so the row must follow.
    responde(QStringLiteral("110112"), retEvento("631", "Duplicidade de evento"));
    ASSERT_TRUE(GerarEventoEncerramentoMDFe(1, trabalho()));
    EXPECT_TRUE(EncerrarMDFe(1, trabalho()));
    EXPECT_EQ(linha("posicao"), QStringLiteral("E"));
    EXPECT_EQ(linha("status"), QStringLiteral("F"));
}

TEST_F(MdfeEventos, RecusaMostraOMotivoENaoMudaNada)
{
    responde(QStringLiteral("110111"), retEvento("218", "MDF-e ja encerrado"));
    ASSERT_TRUE(GerarEventoCancelamentoMDFe(1, trabalho()));
    // The result is true even for a refused event, so callers learn the outcome from the message
    // and the row, not from this value.
    EXPECT_TRUE(CancelarMDFe(1, trabalho()));
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na emissão da MDF-e.\n218 - MDF-e ja encerrado")));
    EXPECT_EQ(linha("posicao"), QStringLiteral("A"));
    EXPECT_EQ(linha("status"), QStringLiteral("F"));
}

TEST_F(MdfeEventos, SemRespostaNaoGuardaNada)
{
    SetEsperaMaximaNFe(200);
    // Only the leftover error file is there and no answer is armed. If it were not cleared it
    // would be read as the service's reply.
    grava(retorno(chaveMDFe() + QStringLiteral("-110112-eve.err")), "resposta antiga");
    ASSERT_TRUE(GerarEventoEncerramentoMDFe(1, trabalho()));
    EXPECT_TRUE(EncerrarMDFe(1, trabalho()));
    EXPECT_EQ(linha("posicao"), QStringLiteral("A"));
    // the stale answer of an earlier attempt was cleared before the request went out
    EXPECT_FALSE(QFileInfo::exists(retorno(chaveMDFe() + QStringLiteral("-110112-eve.err"))));
}
