// The cancellation event and the voiding of numbers against the loopback
// authority: their parameter checks, the signed requests against their
// schemas, and the recipient files of an accepted event or voiding.
#include "AutoridadeTeste.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDate>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// Exactly the 15 digits the check asks for; the table below cuts it to 14 to cross the limit.
const QString kProtocolo = QStringLiteral("135240000000001");
const QString kJustificativa = QStringLiteral("Venda cancelada a pedido do cliente");

// Every test gets its own folder, loopback authority and component. Members are destroyed in
// reverse order, so the component, which Configurar ties to the other two, goes first; keep it
// declared last.
class CancelamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // folder that was not created.
        ASSERT_TRUE(pasta.isValid());
        Configurar(c, pasta, autoridade);
    }
    QString Destinatario(const QString &nome) const { return pasta.filePath(QStringLiteral("XmlDestinatario/") + nome); }
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
};

} // namespace

TEST_F(CancelamentoTest, ParametrosDoCancelamento)
{
    // Each row breaks one parameter and leaves the others valid or empty, so the message shows
    // which check fired. Date and time zone may be empty, as the later rows get past them. "-3:00"
    // fails because it has five characters where -HH:MM has six, and a key of two blanks counts as
    // empty.
    struct Caso
    {
        const char *nome;
        QString chave, protocolo, justificativa, dataHora, fuso;
        const char *mensagem;
    } casos[] = {
        {"protocolo vazio", kChaveTeste, {}, kJustificativa, {}, {}, "Código do Protocolo não pode ser vazio."},
        {"fuso de cinco caracteres", kChaveTeste, kProtocolo, kJustificativa, {}, QStringLiteral("-3:00"),
         "Fuso Horario do evento inválido, o valor deve ser no formato -HH:MM"},
        {"data ilegível", kChaveTeste, kProtocolo, kJustificativa, QStringLiteral("31/02/2024 99:00"), {}, "Data/Hora do evento inválida"},
        {"chave vazia", QStringLiteral("  "), kProtocolo, kJustificativa, {}, {}, "Chave da NF-e está vazia"},
        {"chave curta", kChaveTeste.left(43), kProtocolo, kJustificativa, {}, {}, "Chave da NF-e deve conter exatamente 44 dígitos"},
        {"justificativa de 14", kChaveTeste, kProtocolo, QStringLiteral("12345678901234"), {}, {},
         "Justificativa deve ter no mínimo 15 dígitos"},
        {"protocolo de 14", kChaveTeste, kProtocolo.left(14), kJustificativa, {}, {}, "Número do protocolo deve ter 15 dígitos"},
        {"chave com letra", kChaveTeste.left(43) + QLatin1Char('A'), kProtocolo, kJustificativa, {}, {},
         "Chave da NF-e deve conter apenas números"},
    };
    for (const Caso &k : casos) {
        try {
            c.CancelarNF(k.chave, k.protocolo, k.justificativa, k.dataHora, 1, k.fuso);
            // Non-fatal, so the remaining rows still run when one call is wrongly accepted.
            ADD_FAILURE() << k.nome;
        } catch (const EnfcNFCeCheckParamsException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.mensagem)) << k.nome;
        }
    }
    // The checks come before any traffic: a refused parameter must not reach the authority.
    EXPECT_TRUE(autoridade.Pedidos().isEmpty());
}

TEST_F(CancelamentoTest, EventoAceitoGravaArquivoDoDestinatario)
{
    // The answer stays in force for later requests until Responder is called again, which the
    // second half of this test does to switch from status 135 to 573.
    autoridade.Responder([](const PedidoHttp &) { return RespostaSoap(RetornoEvento(QStringLiteral("135"))); });
    QString gravado;
    // The lambda keeps a reference to a local variable, so the component must not raise this event
    // after the test body has ended.
    c.OnXmlCanDestinatario = [&](const QString &f) { gravado = f; };
    // Two conversions are prepared here and checked in the request: the time has no offset and
    // leaves with -03:00 added, and the accents of the reason are dropped, "Devolução" becoming
    // "Devolucao".
    const QString resposta = c.CancelarNF(kChaveTeste, kProtocolo, QStringLiteral("Devolução da mercadoria pelo cliente"),
                                          QStringLiteral("2024-06-15T10:50:00"), 1);
    EXPECT_TRUE(resposta.contains(QStringLiteral("<cStat>135</cStat>")));

    // value(0) yields an empty request when nothing arrived, so the expectations fail normally
    // instead of reading past the end of the list.
    const PedidoHttp p = autoridade.Pedidos().value(0);
    EXPECT_EQ(p.caminho, QByteArray("/nfeRecepcaoEvento4"));
    // SOAP 1.2 names the operation in the action parameter of the content type, not in a separate
    // SOAPAction header.
    EXPECT_TRUE(p.tipo.endsWith(";action=\"http://www.portalfiscal.inf.br/nfe/wsdl/RecepcaoEvento/nfeRecepcaoEvento\""));
    const QString lote = PedidoDoEnvelope(p.corpo);
    // ValidarEsquema returns the list of errors, so an empty list means valid. The request is
    // printed on failure because the errors alone do not show it.
    EXPECT_EQ(gov::ValidarEsquema(lote, EsquemaNFe400("envEventoCancNFe_v1.00.xsd")), QStringList()) << lote.toStdString();
    EXPECT_EQ(VerificaAssinatura(lote, QStringLiteral("infEvento")), QString());
    // The Id is "ID", the event type 110111, the 44-digit key and the sequence number padded to
    // two digits, here 1 as 01.
    EXPECT_TRUE(lote.contains(QStringLiteral("<infEvento Id=\"ID110111") + kChaveTeste + QStringLiteral("01\"><cOrgao>35</cOrgao>")));
    EXPECT_TRUE(lote.contains(QStringLiteral("<dhEvento>2024-06-15T10:50:00-03:00</dhEvento>")));
    EXPECT_TRUE(lote.contains(QStringLiteral("<xJust>Devolucao da mercadoria pelo cliente</xJust>")));

    const QString arquivo = Destinatario(kChaveTeste + QStringLiteral("-caneve.xml"));
    EXPECT_EQ(gravado, arquivo);
    const QString proc = Le(arquivo);
    EXPECT_EQ(gov::ValidarEsquema(proc, EsquemaNFe400("procEventoCancNFe_v1.00.xsd")), QStringList()) << proc.toStdString();
    // Checked again after the event has been wrapped with the authority's answer: canonicalisation
    // takes in inherited namespaces, so a wrapper that changed those in scope would break the
    // signature.
    EXPECT_EQ(VerificaAssinatura(proc, QStringLiteral("infEvento")), QString());

    // Refused by the authority: no file.
    QFile::remove(arquivo);
    // The file of the accepted event was deleted just above; otherwise it would still be there and
    // hide whether this refusal wrote one.
    autoridade.Responder([](const PedidoHttp &) { return RespostaSoap(RetornoEvento(QStringLiteral("573"))); });
    c.CancelarNF(kChaveTeste, kProtocolo, kJustificativa, {}, 1);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST_F(CancelamentoTest, ParametrosDaInutilizacao)
{
    // Two digits padded with zero, so 2031 gives "31". The expected upper bound moves with the
    // clock, as the component's message does.
    const QString anoAtual = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    // Years 05 and 99 lie on either side of the range. "24" is a good year, so its row reaches the
    // count check: 10002 - 1 = 10001, above 10000. "6" has the wrong length, and "2é" has the
    // right length but is caught by the accent check.
    struct Caso
    {
        const char *ano, *inicio, *fim;
        QString mensagem;
    } casos[] = {
        {"05", "1", "2", QStringLiteral("O Ano deve ser entre 06 e %1").arg(anoAtual)},
        {"99", "1", "2", QStringLiteral("O Ano deve ser entre 06 e %1").arg(anoAtual)},
        {"24", "1", "10002", QStringLiteral("[I04]: 201 - Rejeição: Número máximo de numeração a inutilizar ultrapassou o limite (10000).")},
        {"6", "1", "2", QStringLiteral("O Ano informado na Inutilização deve possuir exatamente 2 dígitos.")},
        {"2é", "1", "2", QStringLiteral("O Ano não pode conter acento: 2é")},
    };
    try {
        // The Id gets its own call because the table below has no column for it and passes an
        // empty one.
        c.InutilizarNF(QStringLiteral("Idé"), QStringLiteral("24"), c.CNPJ, QStringLiteral("65"), QStringLiteral("1"),
                       QStringLiteral("1"), QStringLiteral("2"), kJustificativa);
        ADD_FAILURE();
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O Id da Nota não pode conter acento: Idé"));
    }
    for (const Caso &k : casos) {
        try {
            // The year is decoded as UTF-8 because one row holds an accent; the numbers are plain
            // ASCII.
            c.InutilizarNF({}, QString::fromUtf8(k.ano), c.CNPJ, QStringLiteral("65"), QStringLiteral("1"),
                           QLatin1String(k.inicio), QLatin1String(k.fim), kJustificativa);
            ADD_FAILURE() << k.ano << " " << k.fim;
        } catch (const EnfcNFCeCheckParamsException &e) {
            EXPECT_EQ(e.Message(), k.mensagem);
        }
    }
    EXPECT_TRUE(autoridade.Pedidos().isEmpty());
    // The widest range allowed goes.
    autoridade.Responder([](const PedidoHttp &) { return RespostaSoap(RetornoInutilizacao(QStringLiteral("241"))); });
    // The limit applies to the difference, not to the count: 10001 - 1 = 10000 passes, although
    // the range holds 10001 numbers. Only the arrival of the request is tested, so the status
    // answered does not matter.
    c.InutilizarNF({}, QStringLiteral("24"), c.CNPJ, QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("1"),
                   QStringLiteral("10001"), kJustificativa);
    EXPECT_EQ(autoridade.Pedidos().size(), 1);
}

TEST_F(CancelamentoTest, InutilizacaoHomologadaGravaArquivoAPartirDoManual50b)
{
    autoridade.Responder([](const PedidoHttp &) { return RespostaSoap(RetornoInutilizacao(QStringLiteral("102"))); });
    // The Id passed in has no effect; the one in the request is built from the other arguments, as
    // checked below.
    const QString resposta = c.InutilizarNF(QStringLiteral("ignorado"), QStringLiteral("24"), c.CNPJ, QStringLiteral("65"),
                                            QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"), kJustificativa);
    EXPECT_TRUE(resposta.startsWith(QStringLiteral("<retInutNFe")));
    const PedidoHttp p = autoridade.Pedidos().value(0);
    EXPECT_EQ(p.caminho, QByteArray("/NfeInutilizacao4"));
    EXPECT_TRUE(p.tipo.endsWith(";action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao4/nfeInutilizacaoNF4\""));
    const QString pedido = PedidoDoEnvelope(p.corpo);
    EXPECT_EQ(gov::ValidarEsquema(pedido, EsquemaNFe400("inutNFe_v4.00.xsd")), QStringList()) << pedido.toStdString();
    EXPECT_EQ(VerificaAssinatura(pedido, QStringLiteral("infInut")), QString());
    // UF 35, year 24, the CNPJ, model 65, series 001, then first and last number in nine digits
    // each, 000000010 and 000000020: 41 digits after "ID". The file name below uses the same
    // digits without the prefix.
    EXPECT_TRUE(pedido.contains(QStringLiteral("<infInut Id=\"ID35241234567800019565001000000010000000020\">")));

    const QString arquivo = Destinatario(QStringLiteral("35241234567800019565001000000010000000020-inut.xml"));
    const QString proc = Le(arquivo);
    EXPECT_EQ(gov::ValidarEsquema(proc, EsquemaNFe400("procInutNFe_v4.00.xsd")), QStringList()) << proc.toStdString();
    EXPECT_EQ(VerificaAssinatura(proc, QStringLiteral("infInut")), QString());

    // Manual 5.0a (version 3 services): the voiding goes, no file is kept.
    QFile::remove(arquivo);
    const QString modelos = pasta.filePath(QStringLiteral("Templates/vm50a"));
    const QString esquemas = pasta.filePath(QStringLiteral("Esquemas/vm50a"));
    QDir().mkpath(modelos);
    QDir().mkpath(esquemas);
    const QDir vm60(Fonte(QStringLiteral("nfce/component/Templates/vm60")));
    for (const QString &f : vm60.entryList(QDir::Files))
        QFile::copy(vm60.filePath(f), modelos + QLatin1Char('/') + f);
    // QFile::copy does not overwrite an existing file, so the vm60 version has to be removed
    // before the vm50b one can take its place.
    QFile::remove(modelos + QStringLiteral("/pedido_inutilizarnf.soap"));
    QFile::copy(Fonte(QStringLiteral("nfce/component/Templates/vm50b/pedido_inutilizarnf.soap")),
                modelos + QStringLiteral("/pedido_inutilizarnf.soap"));
    // Validation finds the schema through this file by command name; without the INUTILIZACAO
    // entry the call would stop before sending.
    Escreve(esquemas + QStringLiteral("/Mapping.txt"),
            QStringLiteral("[ValidarXML]\nINUTILIZACAO=%1\n").arg(EsquemaNFe400("inutNFe_v4.00.xsd")));
    c.SetVersaoManual(vm50a);
    // The folders are given without the version, because the component appends vm50a itself. That
    // is why the files were laid out under Templates/vm50a and Esquemas/vm50a.
    c.DiretorioTemplates = pasta.filePath(QStringLiteral("Templates"));
    c.DiretorioEsquemas = pasta.filePath(QStringLiteral("Esquemas"));
    // Clears the recorded requests so that value(0) below is the new one; the answer with status
    // 102 remains set.
    autoridade.Limpar();
    c.InutilizarNF({}, QStringLiteral("24"), c.CNPJ, QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("10"),
                   QStringLiteral("20"), kJustificativa);
    EXPECT_EQ(autoridade.Pedidos().value(0).caminho, QByteArray("/NfeInutilizacao3"));
    EXPECT_TRUE(autoridade.Pedidos().value(0).corpo.contains("<cUF>35</cUF>"));
    // The voiding was accepted with the same status as before, so the empty folder is due to the
    // manual version and not to a refusal.
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("XmlDestinatario"))).entryList(QDir::Files), QStringList());
}
