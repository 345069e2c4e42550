// The records of the NF-e text layout 4.00 as this program writes them: for
// each record its tag and its fields in order, named as the layout names
// them, with their formats. The sending service picks a line's field list by
// its tag and its number of fields, so the writer builds every line through
// this table: a line can never have a field more or less than its record.
#pragma once

#include "frame/core/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <iterator>
#include <span>
#include <string_view>

enum class FormatoCampoNFe {
    Texto,          // any text without "|", may be empty
    Digitos,        // one or more digits
    DigitosOuVazio,
    Gtin,           // digits or "SEM GTIN"
    Dec2, Dec3, Dec4,  // exactly that many decimals, "." separator, no sign
    Dec2OuVazio,
    Dec2OuZero,     // two decimals, or "0"
    Numero,         // as SQL_Valor writes it: "18", "7.5", "0"
    DataHora,       // YYYY-MM-DDThh:mm:ss-03:00 (or -02:00)
    DataHoraOuVazio,
    Data,           // YYYY-MM-DD
    Vazio           // always empty
};

struct tCampoNFeTxt
{
    QString nome;
    FormatoCampoNFe formato;
};

struct tRegistroNFeTxt
{
    QString tag;             // what the line begins with
    QList<tCampoNFeTxt> campos;
    QByteArray inicio;       // the tag and its "|", as the file's bytes
    std::string_view TagLatin1() const { return {inicio.constData(), size_t(inicio.size() - 1)}; }
};

// One record as its tag and "name:format name:format ...", the names as the
// layout names the fields. Formats: T text, N digits, N? digits or empty,
// G GTIN, 2 3 4 decimals, 2? two decimals or empty, 2|0 two decimals or "0",
// S SQL number, DH date-time, DH? date-time or empty, D date, E always empty.
struct tDefinicaoNFeTxt
{
    std::string_view tag;
    const char *campos;
};

// The records' definitions, in the order of the file.
inline constexpr tDefinicaoNFeTxt kDefinicoesNFeTxt[] = {
    {"NOTA FISCAL", "qtd_notas_fiscais:N"},
    {"A", "versao:T Id:T"},
    {"B",
     "cUF:N cNF:E NatOp:T mod:N serie:T nNF:N dhEmi:DH dhSaiEnt:DH? tpNF:N idDest:N cMunFG:N TpImp:T TpEmis:N cDV:E "
     "TpAmb:N FinNFe:N indFinal:N indPres:N ProcEmi:N VerProc:T dhCont:E xJust:E"},
    {"BA02", "refNFe:N"},
    {"BA20", "mod:T nECF:N nCOO:N"},
    {"B13", "refNFe:N"},
    {"BA03", "cUF:N AAMM:N CNPJ:N? mod:N serie:N nNF:N"},
    {"B20j", "mod:T nECF:N nCOO:N"},
    {"C", "xNome:T xFant:T IE:T IEST:E IM:N? CNAE:E CRT:N"},
    {"C02", "CNPJ:N"},
    {"C05", "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T CEP:N? cPais:N xPais:T fone:N?"},
    {"E", "xNome:T indIEDest:N IE:N? ISUF:E IM:E email:T"},
    {"E02", "CNPJ:N"},
    {"E03", "CPF:N"},
    {"E05", "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T CEP:N? cPais:N xPais:T fone:N?"},
    {"G", "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T"},
    {"G02", "CNPJ:N?"},
    {"G02a", "CPF:N"},
    {"H", "nItem:N infAdProd:T"},
    {"I",
     "cProd:T cEAN:G XProd:T NCM:T NVE:E CEST:T indEscala:T CNPJFab:E cBenef:E EXTIPI:E CFOP:N UCom:T QCom:4 VUnCom:4 "
     "VProd:2 CEANTrib:G UTrib:T QTrib:4 VUnTrib:4 VFrete:2? VSeg:2? VDesc:2? vOutro:2? indTot:N xPed:E nItemPed:E nFCI:E"},
    {"LA", "cProdANP:T descANP:T pGLP:4 pGNn:4 pGNi:4 vPart:2 CODIF:E qTemp:E UFCons:T"},
    {"M", "vTotTrib:2"},
    {"N", ""},
    {"N02", "Orig:N CST:N modBC:N vBC:2 pICMS:2 vICMS:2 pFCP:2|0 vFCP:2|0"},
    {"N03",
     "Orig:N CST:N modBC:N vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 pICMSST:2 "
     "vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N04", "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 vICMSDeson:E motDesICMS:E"},
    {"N05",
     "orig:N CST:N modBCST:N pMVAST:2 pRedBCST:E vBCST:2 pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2 vICMSDeson:E "
     "motDesICMS:E"},
    {"N06", "orig:N CST:N vICMSDeson:E motDesICMS:E"},
    {"N07", "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMSOp:2 pDif:2 vICMSDif:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2"},
    {"N08", "Orig:N CST:N vBCSTRet:2 pST:2 vICMSSubstituto:E vICMSSTRet:2 vBCFCPSTRet:2 pFCPSTRet:2 vFCPSTRet:2"},
    {"N09",
     "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 "
     "pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2 vICMSDeson:E motDesICMS:E"},
    {"N10",
     "orig:N CST:N modBC:N vBC:2 pRedBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 "
     "pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2 vICMSDeson:E motDesICMS:E"},
    {"N10b",
     "orig:N CST:N vBCSTRet:2 pST:2 vICMSSubstituto:E vICMSSTRet:2 vBCFCPSTRet:2 pFCPSTRet:2 vFCPSTRet:2 vBCSTDest:2 "
     "vICMSSTDest:2 pRedBCEfet:E vBCEfet:E pICMSEfet:E vICMSEfet:E"},
    {"N10c", "orig:N CSOSN:N pCredSN:2 vCredICMSSN:2"},
    {"N10d", "orig:N CSOSN:N"},
    {"N10e",
     "orig:N CSOSN:N modBCST:N pMVAST:2 pRedBCST:2 vBCST:2 pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2 pCredSN:2 "
     "vCredICMSSN:2"},
    {"N10f", "orig:N CSOSN:N modBCST:N pMVAST:2 pRedBCST:2 vBCST:2 pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N10g", "orig:N CSOSN:N vBCSTRet:2 pST:2 vICMSSubstituto:E vICMSSTRet:2 vBCFCPSTRet:2 pFCPSTRet:2 vFCPSTRet:2"},
    {"N10h",
     "orig:N CSOSN:N modBC:N vBC:2 pRedBC:2 pICMS:2 vICMS:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 pICMSST:2 vICMSST:2 "
     "vBCFCPST:2 pFCPST:2 vFCPST:2 pCredSN:2 vCredICMSSN:2"},
    {"O", "CNPJProd:E cSelo:E qSelo:E cEnq:N"},
    {"O07", "CST:N vIPI:2"},
    {"O08", "CST:N"},
    {"O10", "vBC:2 pIPI:2"},
    {"O11", "qUnid:4 vUnid:4 vIPI:2"},
    {"Q", ""},
    {"Q02", "CST:N VBC:2 PPIS:2 VPIS:2"},
    {"Q03", "CST:N QBCProd:4 VAliqProd:4 VPIS:2"},
    {"Q04", "CST:N"},
    {"Q05", "CST:N vPIS:2"},
    {"Q07", "vBC:2 pPIS:2 vPIS:2"},
    {"S", ""},
    {"S02", "CST:N vBC:2 pCOFINS:2 vCOFINS:2"},
    {"S03", "CST:N QBCProd:4 VAliqProd:4 VCOFINS:2"},
    {"S04", "CST:N"},
    {"S05", "CST:N VCOFINS:2"},
    {"S07", "VBC:2 PCOFINS:2"},
    {"NA",
     "vBCUFDest:2 vBCFCPUFDest:2 pFCPUFDest:2 pICMSUFDest:2 pICMSInter:2 pICMSInterPart:2 vFCPUFDest:2 vICMSUFDest:2 "
     "vICMSUFRemet:2"},
    {"W", ""},
    {"W02",
     "vBC:2 vICMS:2 vICMSDeson:2 vFCP:2 vFCPUFDest:2 vICMSUFDest:2 vICMSUFRemet:2 vBCST:2 vST:2 vFCPST:2 vFCPSTRet:2 "
     "vProd:2 vFrete:2 vSeg:2 vDesc:2 vII:2 vIPI:2 vIPIDevol:2 vPIS:2 vCOFINS:2 vOutro:2 vNF:2 vTotTrib:2"},
    {"X", "modFrete:T"},
    {"X03", "xNome:T IE:N? xEnder:T xMun:T UF:T"},
    {"X04", "CNPJ:N"},
    {"X05", "CPF:N"},
    {"X18", "Placa:T UF:T RNTC:T"},
    {"X26", "QVol:N? Esp:T Marca:T NVol:T PesoL:3 PesoB:3"},
    {"Y", ""},
    {"Y02", "NFat:T VOrig:2 VDesc:2 VLiq:2"},
    {"Y07", "NDup:N DVenc:D VDup:2"},
    {"YA", "indPag:N? tPag:N xPag:E vPag:2 CNPJ:E tBand:E cAut:E tpIntegra:E"},
    {"Z", "InfAdFisco:T InfCpl:T"},
};

// A record named where its tag is known when compiling (a literal, as the
// writer names each line): its place in the table is found then, and a tag
// the table lacks does not compile.
class tTagNFeTxt
{
public:
    consteval tTagNFeTxt(const char *tag) : lugar_(lugar(tag)) {}
    qsizetype Lugar() const { return lugar_; }
    const tRegistroNFeTxt &Registro() const;

private:
    static consteval qsizetype lugar(std::string_view tag)
    {
        for (qsizetype i = 0; i < qsizetype(std::size(kDefinicoesNFeTxt)); ++i)
            if (kDefinicoesNFeTxt[i].tag == tag) return i;
        throw "registro NF-e desconhecido";
    }
    qsizetype lugar_;
};

// One value of a line: a text, or a number written as the layout writes
// decimal numbers (its absolute value with exactly `decimais` decimals, "."
// as the separator; blank, when asked, for zero). A text value refers to
// the text it was made from, which must outlive it.
class tValorNFeTxt
{
public:
    tValorNFeTxt() = default;   // the empty text
    tValorNFeTxt(const QString &texto) : texto_(texto) {}
    tValorNFeTxt(QStringView texto) : texto_(texto) {}
    template <size_t N> tValorNFeTxt(const char16_t (&literal)[N]) : texto_(literal) {}
    static tValorNFeTxt Numero(Currency valor, int decimais, bool vazioSeZero = false);

    bool EhNumero() const { return numero_; }
    // The characters of a number (ASCII), of a text.
    std::string_view Digitos() const { return {digitos_ + inicio_, size_t(sizeof digitos_ - inicio_)}; }
    QStringView Texto() const { return texto_; }
    qsizetype Tamanho() const { return numero_ ? qsizetype(sizeof digitos_ - inicio_) : texto_.size(); }
    // The value as a decimal number (a text that is none gives 0).
    Currency ComoNumero() const;
    // The value's text.
    operator QString() const;

private:
    QStringView texto_;
    bool numero_ = false;
    Currency valor_;   // what a number's text says
    char digitos_[24];   // a number's characters, at the end
    unsigned char inicio_ = sizeof digitos_;
};

// Every record, in the order of the file.
const QList<tRegistroNFeTxt> &RegistrosNFeTxt();
// The record of that tag; throws std::logic_error for an unknown one.
const tRegistroNFeTxt &RegistroNFeTxt(const QString &tag);
const tRegistroNFeTxt &RegistroNFeTxt(std::string_view tag);
// The line of record `r` with these field values appended to `destino` in
// Windows-1252: the tag and each value followed by "|", then `fim` (the
// line end, when given). Throws std::logic_error when the number of values
// is not the record's.
void AcrescentaLinhaNFeTxt(QByteArray &destino, const tRegistroNFeTxt &r, std::span<const tValorNFeTxt> valores,
                           std::string_view fim = {});
