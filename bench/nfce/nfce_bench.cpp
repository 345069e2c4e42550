// Key, signature and QR code of 1 000 NFC-e of 20 items on one core (the
// note's text is a fixed stand-in of the writer's output); goal: 100 notes/s
// or more (counter "notas/s").
#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <benchmark/benchmark.h>

using namespace nfc;

namespace {

QString Nota(const QString &chave)
{
    QString itens;
    for (int i = 1; i <= 20; ++i)
        itens += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO %1</xProd>"
                                "<NCM>84713012</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
                                "<vUnCom>10.00</vUnCom><vProd>20.00</vProd></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
                                "<CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>")
                     .arg(i);
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") + chave +
           QStringLiteral("\"><ide><cUF>35</cUF><tpEmis>1</tpEmis></ide><emit><CNPJ>12345678000195</CNPJ></emit>") +
           itens + QStringLiteral("<total><ICMSTot><vNF>400.00</vNF></ICMSTot></total></infNFe></NFe>");
}

void BM_ChaveAssinaturaEQRCode(benchmark::State &estado)
{
    const auto cert = gov::CertificadoA1::DoArquivo(QStringLiteral(NFCE_CERTIFICADO_TESTE), QStringLiteral("teste1234"));
    const int notas = 1000;
    for (auto _ : estado) {
        for (int n = 1; n <= notas; ++n) {
            const QString chave = GerarChaveAcesso(QStringLiteral("2024-06-15T10:00:00-03:00"), QStringLiteral("35"),
                                                   QStringLiteral("12345678000195"), QStringLiteral("65"),
                                                   QStringLiteral("1"), QString::number(n), QStringLiteral("1"),
                                                   QString::number(10000000 + n));
            const QString assinada = gov::AssinarXml(Nota(chave), QStringLiteral("infNFe"), cert);
            const QString digest = ExtrairTag(QStringLiteral("DigestValue"), assinada);
            benchmark::DoNotOptimize(GerarParametrosQRCodeV2(
                chave, QStringLiteral("2"), QString(), QStringLiteral("12345678000195"),
                QStringLiteral("2024-06-15T10:00:00-03:00"), QStringLiteral("400.00"), QStringLiteral("0.00"),
                TextoParaHex(digest), QStringLiteral("2"), QStringLiteral("https://hom.exemplo/qrcode"),
                QStringLiteral("1"), QStringLiteral("CSCTESTE0123456789ABCDEFGHIJKLMN"),
                QStringLiteral("https://exemplo/qrcode"), QStringLiteral("1")));
        }
    }
    estado.counters["notas/s"] = benchmark::Counter(double(notas) * double(estado.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChaveAssinaturaEQRCode)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
