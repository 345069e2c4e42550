// The DANFCE component: reads its settings from a parameter text, loads the
// DANFCE data record from the note's XML, builds the QR code content and
// draws the DANFCE on the frame's report engine (an 80 mm roll), for the
// printer, the preview or a PDF file.
#pragma once

#include "frame/reportengine/Relatorio.h"
#include "nfce/component/nfcNFCeDanfceDados.h"
#include "nfce/component/nfcNFCeType.h"

#include <functional>
#include <memory>

namespace nfc {

// What the print engine is handed: the layout file, the printer, the file
// to save as, the note, the parameter text, the copies, the data as JSON,
// the export format and the logo.
struct TnfcConfiguracaoImpressao
{
    QString ArquivoModelo;
    QString Impressora;
    QString SalvarComo;
    QString Xml;
    QString Parametros;
    int Copias = 1;
    QString DadosRelatorio;
    int FormatoExportacao = 1;
    QString Logotipo;
};

class TnfcNFCeDanfce
{
public:
    TnfcNFCeDanfce();

    TVersaoManual Versao() const { return versao_; }
    // Recreates the data record (vm60: its own class) with the default
    // contingency and homologation phrases.
    void SetVersao(TVersaoManual versao);
    TnfcNFCeDanfceDados &Dados() { return *dados_; }

    QString XML() const { return impressao_.Xml; }
    void SetXML(const QString &xml) { impressao_.Xml = xml; }
    QString Params() const { return impressao_.Parametros; }
    void SetParams(const QString &params) { impressao_.Parametros = params; }
    QString DiretorioLogErro;
    // Where the QR model is looked up when the parameters hold none (the
    // program folder's qrcode.ini when empty), and the homologation CSC
    // suffix used when no CSC is given.
    QString ArquivoQrCodeIni;
    QString SufixoCSCHomologacao;
    const TnfcConfiguracaoImpressao &Impressao() const { return impressao_; }

    void AplicarParametros();
    void PrepararDados();
    // The QR code content of the note in row `linha` of "Dados" (the
    // current, last row when -1).
    QString GerarUrlQRCode(int linha = -1);
    QString GerarJsonDados() const;
    void EncerrarDados();

    // The DANFCE of the loaded data as laid out for the roll.
    RelDocumento Documento() const;

    // Print: on the printer, or into the PDF named by SalvarComo. Preview:
    // the preview window (tests replace it). Either raises EnfcException
    // with the original message on any failure.
    void Imprimir();
    void Visualizar();

    using TVisualizador = std::function<void(const RelDocumento &, const QString &impressora)>;
    static void DefinirVisualizador(TVisualizador visualizador);

private:
    template <class Fn> void Executar(Fn saida);
    QString Parametro(const QString &nome) const;

    TVersaoManual versao_ = vm60;
    std::unique_ptr<TnfcNFCeDanfceDados> dados_;
    TnfcConfiguracaoImpressao impressao_;
    QString modeloNormal_, modeloMensagem_, urlProducao_, urlHomologacao_, token_, idToken_;
};

// The QR code of `texto` as a picture, `modulo` pixels per module with the
// four-module quiet zone; a null image when it cannot be encoded.
QImage ImagemQRCode(const QString &texto, int modulo = 8);

} // namespace nfc
