// Ending a note's life: the consult decides between the cancellation event
// and the voiding, the cancelled note's files move to the month's
// "cancelados" folder, the voiding of a sale or of a free range, and the
// refusals.
#include "EmissaoTeste.h"

#include "common/FusoDoProcesso.h"
#include "common/Povoado.h"
#include "nfce/component/nfcNFCeUtils.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

class CancelamentoTeste : public Povoado<EmissaoTeste>
{
protected:
    void Povoa() override
    {
        Venda(50, 10, 123, 1, {{}});
        c = Controlador();
    }
    std::unique_ptr<tNFCeDao> c;
};

} // namespace

TEST_F(CancelamentoTeste, NotaAutorizadaECanceladaEArquivosVaoParaCancelados)
{
    // The authorised note kept in its month folder of the backup.
    const QString mes = c->PastaBackup() + QStringLiteral("2024-06/");
    QDir().mkpath(mes);
    Escreve(mes + kChaveTeste + QStringLiteral("-nfce.xml"), QStringLiteral("<nfeProc/>"));
    Escreve(c->PastaDestinatario() + kChaveTeste + QStringLiteral("-caneve.xml"), QStringLiteral("<procEventoNFe/>"));

    // Asked as a voiding, the consult's 100 makes it a cancellation.
    EXPECT_TRUE(c->CancelarOuInutilizar(50, kChaveTeste, 1, 123, 123, QStringLiteral("Venda cancelada pelo cliente")));
    EXPECT_TRUE(UltimoPedido("Evento4").contains(QStringLiteral("<tpEvento>110111</tpEvento>")));
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT registro FROM eventos_nfce WHERE codvnd = 50")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE codvnd = 50")).toString(), QStringLiteral("135"));
    EXPECT_TRUE(QFileInfo::exists(mes + QStringLiteral("cancelados/") + kChaveTeste + QStringLiteral("-nfce.xml")));
    EXPECT_FALSE(QFileInfo::exists(mes + kChaveTeste + QStringLiteral("-nfce.xml")));
    EXPECT_TRUE(QFileInfo::exists(mes + QStringLiteral("cancelados/") + kChaveTeste + QStringLiteral("-caneve.xml")));

    // A refused event: the message, no event.
    Exec(QStringLiteral("DELETE FROM eventos_nfce"));
    cStatEvento = QStringLiteral("573");
    EXPECT_FALSE(c->CancelarPorChave(50, kChaveTeste, QStringLiteral("135240000000001"), QStringLiteral("Venda cancelada pelo cliente")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível confirmar o processamento da NFC-e.\nEvento registrado (cStat 573)."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")).toInt(), 0);
    EXPECT_TRUE(Le(pastaNFCe + QStringLiteral("Resp.xml")).contains(QStringLiteral("<cStat>573</cStat>")));
}

// Authorised in a later month than issued: the note lies under its month of
// issue, and its "cancelados" folder is made there.
TEST_F(CancelamentoTeste, NotaAutorizadaNoMesSeguinteCanceladaNoMesDaEmissao)
{
    dhConsulta = QStringLiteral("2024-07-01T00:00:05-03:00");
    const QString mes = c->PastaBackup() + QStringLiteral("2024-06/");
    QDir().mkpath(mes);
    Escreve(mes + kChaveTeste + QStringLiteral("-nfce.xml"), QStringLiteral("<nfeProc/>"));
    EXPECT_TRUE(c->CancelarPorChave(50, kChaveTeste, QStringLiteral("135240000000001"), QStringLiteral("Venda cancelada pelo cliente")));
    EXPECT_TRUE(QFileInfo::exists(mes + QStringLiteral("cancelados/") + kChaveTeste + QStringLiteral("-nfce.xml")));
    EXPECT_FALSE(QFileInfo::exists(mes + kChaveTeste + QStringLiteral("-nfce.xml")));
}

TEST_F(CancelamentoTeste, EventoDatadoComOFusoDaMaquina)
{
    FusoDoProcesso fuso("America/Manaus");
    const QDateTime antes = QDateTime::currentDateTimeUtc().addMSecs(-1000);
    EXPECT_TRUE(c->CancelarPorChave(50, kChaveTeste, QStringLiteral("135240000000001"), QStringLiteral("Venda cancelada pelo cliente")));
    const QString dh = nfc::ExtrairTag(QStringLiteral("dhEvento"), UltimoPedido("Evento4"));
    EXPECT_TRUE(dh.endsWith(QLatin1String("-04:00"))) << dh.toStdString();
    const QDateTime instante = QDateTime::fromString(dh, Qt::ISODate).toUTC();
    EXPECT_GE(instante, antes) << dh.toStdString();
    EXPECT_LE(instante, QDateTime::currentDateTimeUtc()) << dh.toStdString();
}

TEST_F(CancelamentoTeste, MesDaAutorizacaoSoDeDigitos)
{
    // A date from the reply that is no "yyyy-mm" names no folder: the file stays.
    dhConsulta = QStringLiteral("../../x-06-15T10:31:00");
    const QString arquivo = c->PastaDestinatario() + kChaveTeste + QStringLiteral("-caneve.xml");
    Escreve(arquivo, QStringLiteral("<procEventoNFe/>"));
    EXPECT_TRUE(c->CancelarPorChave(50, kChaveTeste, QString(), QStringLiteral("Venda cancelada pelo cliente")));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    QDirIterator pastas(pastaOnline, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (pastas.hasNext()) EXPECT_NE(QFileInfo(pastas.next()).fileName(), QStringLiteral("cancelados"));
}

TEST_F(CancelamentoTeste, NotaDesconhecidaEInutilizadaPeloCnpjDoComponente)
{
    // 217: the number is voided for the component's CNPJ and model 65.
    cStatConsulta = QStringLiteral("217");
    const QString chaveOutroCnpj = QStringLiteral("35240699999999000191650010000001231000045671");
    EXPECT_TRUE(c->CancelarOuInutilizar(50, chaveOutroCnpj, 1, 123, 123, QStringLiteral("Numero nao utilizado na venda")));
    const QString pedido = UltimoPedido("Inutilizacao4");
    EXPECT_TRUE(pedido.contains(QStringLiteral("<CNPJ>12345678000195</CNPJ><mod>65</mod><serie>1</serie><nNFIni>123</nNFIni>"
                                               "<nNFFin>123</nNFFin>"))) << pedido.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT registro FROM eventos_nfce WHERE codvnd = 50")).toString(), QStringLiteral("I"));

    // Already recorded as voided (102): no second record, the failure shown.
    EXPECT_FALSE(c->CancelarOuInutilizar(50, chaveOutroCnpj, 1, 123, 123, QStringLiteral("Numero nao utilizado na venda")));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível confirmar o processamento da NFC-e.\n")));

    // A sale without key: the series and numbers given.
    Venda(51, 10, 0, 1, {{}});
    autoridade->Limpar();
    EXPECT_TRUE(c->CancelarOuInutilizar(51, QString(), 1, 130, 131, QStringLiteral("Numero nao utilizado na venda")));
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").contains(QStringLiteral("<nNFIni>130</nNFIni><nNFFin>131</nNFFin>")));
    EXPECT_TRUE(UltimoPedido("Consulta4").isEmpty());

    // 241 counts for a free range only.
    cStatInutilizacao = QStringLiteral("241");
    Venda(52, 10, 0, 1, {{}});
    EXPECT_FALSE(c->CancelarOuInutilizar(52, QString(), 1, 140, 140, QStringLiteral("Numero nao utilizado na venda")));
    EXPECT_TRUE(c->InutilizarFaixa(QStringLiteral("24"), 1, 140, 150, QStringLiteral("Numeros nao utilizados")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Status: 241 - Inutilizacao de numero homologado"));
    // the range's own year goes in the request, not the current one
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").contains(QStringLiteral("<ano>24</ano>"))) << UltimoPedido("Inutilizacao4").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce WHERE codvnd = 52")).toInt(), 0);
}

TEST_F(CancelamentoTeste, Recusas)
{
    EXPECT_EQ(Recusa([&] { c->InutilizarFaixa(QStringLiteral("24"), 1, 20, 10, QStringLiteral("Numeros nao utilizados")); }),
              QStringLiteral("Número final não pode ser menor do que o inicial."));
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").isEmpty());
    try {
        c->CancelarPorChave(50, QStringLiteral("123"), QString(), QStringLiteral("Venda cancelada pelo cliente"));
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Chave para cancelamento de NFC-e não informada ou inválida."));
    }
    try {
        c->CancelarOuInutilizar(50, QStringLiteral("351"), 1, 1, 1, QStringLiteral("Venda cancelada pelo cliente"));
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Falha ao determinar parâmetros de Chave NFC-e.\n351"));
    }
    // A series kept apart from NFC-e is never touched.
    tConfig::SetSeriesForaNFCe(QStringLiteral("7"));
    EXPECT_FALSE(c->CancelarOuInutilizar(50, kChaveTeste, 7, 1, 1, QStringLiteral("Venda cancelada pelo cliente")));
    tConfig::SetSeriesForaNFCe(QString());
    EXPECT_TRUE(autoridade->Pedidos().isEmpty());
}
