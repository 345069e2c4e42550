// Stateless routines of the NFC-e component: the 44-digit access key and its
// check digits, event Ids, state codes, version texts, QR code parameters,
// and the date, folder and XML text helpers the component shares.
//
// Bad input raises the component's exceptions (nfcNFCeException.h); a digit
// expected where a non-digit stands raises std::invalid_argument.
#pragma once

#include "nfce/component/nfcNFCeType.h"

#include <QDate>
#include <QString>

namespace nfc {

// ---- access key, codes and versions ----

struct TnfcDecodeChaveNFCe
{
    QString cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis, cNF, cDV;
};

// dhEmi: "YYYY-MM-DD" or "YYYY-MM-DDThh:mm:ss±hh:mm". Every key piece must
// fit its width (CNPJ 14 and mod 2 digits; serie, nNF and cNF at most 3, 9
// and 8, zero-filled), so the key always has 44 digits.
QString GerarChaveAcesso(const QString &dhEmi, const QString &cUF, const QString &CNPJ, const QString &mod,
                         const QString &serie, const QString &nNF, const QString &tpEmis, const QString &cNF);
// The older layout: cNF of up to 9 digits in place of tpEmis + cNF.
QString GerarChaveAcessoLegada(const QString &dEmi, const QString &cUF, const QString &CNPJ, const QString &mod,
                               const QString &serie, const QString &nNF, const QString &cNF);
QString Modulo11(const QString &digitos, int pesoMaximo = 9, bool restoBruto = false);
TnfcDecodeChaveNFCe DecodificarChave(const QString &chave);
bool ValidarChaveAcesso(const QString &chave);
QString GerarCodBarraDadosNFe(const QString &cUF, const QString &tpEmis, const QString &CNPJ, const QString &vNF,
                              const QString &ICMSp, const QString &ICMSs, const QString &dia);
// kind 0 cancellation, 1 EPEC, 2 cancellation by substitution; other: "".
QString GerarIdEvento(const QString &chave, int sequencia, int tipoEvento);
QString CodigoUF(const QString &uf);
bool CodigoOrgaoValido(int codigo);
QString Modulo10Municipio(const QString &seisDigitos);
bool ValidarCodigoMunicipio(const QString &codigo);
bool ValidarGTIN(const QString &codigo);
QString VersaoEsquemaToStr(TVersaoEsquema v);
TVersaoManual VersaoEsquemaToVersaoManual(TVersaoEsquema v);
QString VersaoManualToStr(TVersaoManual v);
TVersaoManual StrToVersaoManual(const QString &texto);
QString VersaoManualToVersaoLayout(TVersaoManual v);
QString AmbienteToStr(TAmbienteKind a);
// The 44 characters after the first Id="NFe; "" when absent.
QString ChaveDoId(const QString &xml);

// ---- QR code parameters ----

QString TextoParaHex(const QString &texto);
QString DecimalComPonto(const QString &texto);
QString IncluirInterrogacao(const QString &endereco);
QString IncluirParametroP(const QString &endereco);
void ValidarTamanhoCampoQRCode(const QString &campo, const QString &valor, int tamanho);
// The homologation CSC used when none is configured: the CNPJ root, the
// current year and `sufixo` (a setting). Without a suffix there is none:
// EnfcNFCeCheckParamsException.
QString CSCPadraoHomologacao(const QString &cnpjEmitente, const QString &sufixo);
// Version 1 (query string with cHashQRCode). dhEmi already in hexadecimal.
QString GerarParametrosQRCode(const QString &chave, const QString &nVersao, const QString &cDest,
                              const QString &cnpjEmitente, const QString &dhEmiHex, const QString &vNF,
                              const QString &vICMS, const QString &digVal, const QString &tpAmb,
                              const QString &urlHomologacao, const QString &cIdToken, const QString &csc,
                              const QString &urlProducao, const QString &sufixoCscHomologacao = {});
// Version 2 (pipe-separated; on-line for tpEmis 1, off-line for 9).
QString GerarParametrosQRCodeV2(const QString &chave, const QString &nVersao, const QString &cDest,
                                const QString &cnpjEmitente, const QString &dhEmi, const QString &vNF,
                                const QString &vICMS, const QString &digVal, const QString &tpAmb,
                                const QString &urlHomologacao, const QString &cIdToken, const QString &csc,
                                const QString &urlProducao, const QString &tpEmis,
                                const QString &sufixoCscHomologacao = {});

// ---- dates ----

// '#' a digit, '&' a lower-case letter, '@' an upper-case letter.
bool ConfereMascara(const QString &texto, const QString &mascara);
bool EhDataHoraXml(const QString &texto);
bool DataHoraValida(const QString &texto);
QString FormatarDataHoraXml(const QString &texto);
int AnoDaData(const QString &data);
int MesDaData(const QString &data);
int DiaDaData(const QString &data);
QDate XmlParaData(const QString &data);
QString XmlParaDataBr(const QString &texto);
QString XmlParaHora(const QString &texto);
bool DentroDaTolerancia(long double valor, long double referencia, long double tolerancia);

// ---- ini files ----
// One value of an ini file, sections and keys compared without letter case;
// "" when the file, the section or the key is missing.
QString LerIni(const QString &arquivo, const QString &secao, const QString &chave);

// ---- folders (a stored "\" is read as "/") ----

bool DiretorioExiste(const QString &caminho);
// The running program's folder, ending in "/".
QString DiretorioAplicacao();
void IncluirBarra(QString &caminho);
QString ResolverCaminho(const QString &caminho);
QString CaminhoAbsoluto(const QString &caminho);
void RemoverPastaVersao(QString &caminho);

// ---- XML by plain text search ----

QString ExtrairTag(const QString &tag, const QString &texto);
QString ExtrairTagFilha(const QString &pai, const QString &tag, const QString &texto);
QString ExtrairValorTag(const QString &tag, const QString &texto, const QString &pai = {});
bool PossuiAssinatura(const QString &texto);
QString RemoverNamespaceNFe(const QString &texto);
QString RemoverDeclaracaoXml(const QString &texto);

// ---- XML through XPath (a query that fails gives "" or 0) ----

// The document's root element, as XML.
QString XmlRaiz(const QString &xml);
// Event number `indice` (from 0) of the document, as XML; how many there are.
QString ObterInfEvento(int indice, const QString &xml);
int ContarInfEvento(const QString &xml);
// The first Id attribute of the document.
QString IdDoXml(const QString &xml);
// The Id of the note's infNFe (NF-e namespace): whole, or only the 44-digit
// key after "NFe".
QString ChaveDoInfNFe(const QString &xml, bool idInteiro);
// Element number `indice` (from 0) named nfeProc (or infNFe), in the NF-e
// namespace or, with `prefixo` off, in none; ObterNo for any element name.
QString ObterNoNFe(int indice, const QString &xml, bool nfeProc, bool prefixo);
QString ObterNo(int indice, const QString &xml, const QString &elemento, bool prefixo);
int ContarInfNFe(const QString &xml, bool prefixo);
// The signed document's DigestValue equals the protocol's digVal.
bool ConfereDigestValue(const QString &xmlAssinado, const QString &xmlProtocolo);
// The first element of that local name anywhere in the document, without the
// NF-e namespace declarations; with `substituir` each `delimitador` becomes a
// line break reference "&#xD;".
QString ExtrairGrupoXml(const QString &elemento, const QString &xml, const QString &delimitador, bool substituir);

class TnfcStringParse
{
public:
    TnfcStringParse() = default;
    virtual ~TnfcStringParse() = default;
    virtual QString GetDelimitador() const { return FDelimitador; }
    virtual QString GetTexto() const { return FTexto; }
    virtual int ContarDelimitadores() const;
    virtual void SetDelimitador(const QString &d) { FDelimitador = d; }
    virtual void SetTexto(const QString &t);
    virtual QString Extrair(const QString &delimitador, QString texto, int n) const;
    virtual QString Item(int n) const { return Extrair(FDelimitador, FTexto, n); }

private:
    QString FDelimitador = QStringLiteral(";");
    QString FTexto;
};

} // namespace nfc
