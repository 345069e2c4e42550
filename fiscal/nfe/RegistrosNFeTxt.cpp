#include "fiscal/nfe/RegistrosNFeTxt.h"

#include <QHash>
#include <stdexcept>

namespace {

// One record as "id tag close: name:format name:format ...". Formats: T text,
// N digits, N? digits or empty, G GTIN, 2 3 4 decimals, 2? two decimals or
// empty, 2|0 two decimals or "0", S SQL number, DH date-time, DH? date-time or
// empty, D date, E always empty.
struct Definicao
{
    const char *id;
    const char *tag;
    bool fecha;
    const char *campos;
};

const Definicao kDefinicoes[] = {
    {"NOTA FISCAL", "NOTA FISCAL", true, "qtd:N"},
    {"A", "A", true, "versao:T Id:T"},
    {"B", "B", true,
     "cUF:N cNF:E natOp:T mod:N serie:T nNF:N dhEmi:DH dhSaiEnt:DH? tpNF:N idDest:N cMunFG:N tpImp:T tpEmis:N cDV:E "
     "tpAmb:N finNFe:N indFinal:N indPres:N procEmi:N verProc:T dhCont:E xJust:E"},
    {"BA02", "BA02", true, "refNFe:N"},
    {"BA20", "BA20", true, "mod:T nECF:N nCOO:N"},
    {"B13", "B13", true, "refNFe:N"},
    {"B14", "B14", true, "cUF:N AAMM:N CNPJ:N? mod:N serie:T nNF:T"},
    {"B20j", "B20j", true, "mod:T nECF:N nCOO:N"},
    {"C", "C", true, "xNome:T xFant:T IE:T IEST:E IM:N? CNAE:E CRT:N"},
    {"C02", "C02", true, "CNPJ:N"},
    {"C05", "C05", true, "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T CEP:N? cPais:N xPais:T fone:N?"},
    {"E", "E", true, "xNome:T indIEDest:N IE:T ISUF:E IM:E email:T"},
    {"E02", "E02", true, "CNPJ:N"},
    {"E03", "E03", true, "CPF:N"},
    {"E05", "E05", true, "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T CEP:N? cPais:N xPais:T fone:N?"},
    {"G", "G", true, "xLgr:T nro:T xCpl:T xBairro:T cMun:N? xMun:T UF:T"},
    {"G02", "G02", false, "CNPJ:N?"},
    {"G02a", "G02a", false, "CPF:N"},
    {"H", "H", true, "nItem:N infAdProd:T"},
    {"I", "I", true,
     "cProd:T cEAN:G xProd:T NCM:T NVE:E CEST:T indEscala:T CNPJFab:E cBenef:E EXTIPI:E CFOP:N uCom:T qCom:4 vUnCom:4 "
     "vProd:2 cEANTrib:G uTrib:T qTrib:4 vUnTrib:4 vFrete:2? vSeg:2? vDesc:2? vOutro:2? indTot:N xPed:E nItemPed:E nFCI:E"},
    {"LA", "LA", true, "cProdANP:T descANP:T pGLP:4 pGNn:4 pGNi:4 vPart:2 CODIF:E qTemp:E UFCons:T"},
    {"M", "M", true, "vTotTrib:2"},
    {"N", "N", true, ""},
    {"N02", "N02", true, "orig:N CST:N modBC:N vBC:2 pICMS:2 vICMS:2 pFCP:2|0 vFCP:2|0"},
    {"N03", "N03", true,
     "orig:N CST:N modBC:N vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 pICMSST:2 "
     "vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N04", "N04", true, "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2"},
    {"N06", "N06", true, "orig:N CST:N vICMSDeson:E motDesICMS:E"},
    {"N07", "N07", true,
     "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMSOp:2 pDif:2 vICMSDif:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2"},
    {"N08", "N08", true,
     "orig:N CST:N vBCSTRet:2 pST:2 vICMSSubstituto:E vICMSSTRet:2 vBCFCPSTRet:2 pFCPSTRet:2 vFCPSTRet:2"},
    {"N09", "N09", true,
     "orig:N CST:N modBC:N pRedBC:2 vBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 "
     "pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N10", "N10", true,
     "orig:N CST:N modBC:N vBC:2 pRedBC:2 pICMS:2 vICMS:2 vBCFCP:2 pFCP:2 vFCP:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 "
     "pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N10b", "N10b", true, "orig:N CST:N vBCSTRet:2 vICMSSTRet:2 vBCSTDest:2 vICMSSTDest:2"},
    {"N10c", "N10c", true, "orig:N CSOSN:N pCredSN:2 vCredICMSSN:2"},
    {"N10d", "N10d", true, "orig:N CSOSN:N"},
    {"N10e", "N10e", true,
     "orig:N CSOSN:N modBCST:N pMVAST:2 pRedBCST:2 vBCST:2 pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2 pCredSN:2 "
     "vCredICMSSN:2"},
    {"N10f", "N10f", true,
     "orig:N CSOSN:N modBCST:N pMVAST:2 pRedBCST:2 vBCST:2 pICMSST:2 vICMSST:2 vBCFCPST:2 pFCPST:2 vFCPST:2"},
    {"N10g", "N10g", true,
     "orig:N CSOSN:N vBCSTRet:2 pST:2 vICMSSubstituto:E vICMSSTRet:2 vBCFCPSTRet:2 pFCPSTRet:2 vFCPSTRet:2"},
    {"N10h", "N10h", true,
     "orig:N CSOSN:N modBC:N vBC:2 pRedBC:2 pICMS:2 vICMS:2 modBCST:N pMVAST:2 pRedBCST:E vBCST:2 pICMSST:2 vICMSST:2 "
     "vBCFCPST:2 pFCPST:2 vFCPST:2 pCredSN:2 vCredICMSSN:2"},
    {"O", "O", true, "clEnq:E CNPJProd:E cSelo:E qSelo:E cEnq:N"},
    {"O07", "O07", true, "CST:N vIPI:2"},
    {"O08", "O08", true, "CST:N"},
    {"O10", "O10", true, "vBC:2 pIPI:2"},
    {"O11", "O11", true, "qUnid:4 vUnid:4"},
    {"Q", "Q", true, ""},
    {"Q02", "Q02", false, "CST:N vBC:2 pPIS:2 vPIS:2"},
    {"Q03", "Q03", false, "CST:N qBCProd:4 vAliqProd:4 vPIS:2"},
    {"Q04", "Q04", true, "CST:N"},
    {"Q05", "Q05", true, "CST:N vPIS:2"},
    {"Q07", "Q07", true, "vBC:2 pPIS:2"},
    {"S", "S", true, ""},
    {"S02", "S02", false, "CST:N vBC:2 pCOFINS:2 vCOFINS:2"},
    {"S03", "S03", false, "CST:N qBCProd:4 vAliqProd:4 vCOFINS:2"},
    {"S04", "S04", true, "CST:N"},
    {"S05", "S05", true, "CST:N vCOFINS:2"},
    {"S07", "S07", true, "vBC:2 pCOFINS:2"},
    {"NA", "NA", true,
     "vBCUFDest:S vBCFCPUFDest:S pFCPUFDest:S pICMSUFDest:S pICMSInter:S pICMSInterPart:S vFCPUFDest:S vICMSUFDest:S "
     "vICMSUFRemet:S"},
    {"NA-SN", "NA", false,
     "vBCUFDest:2 vBCFCPUFDest:2 pFCPUFDest:2 pICMSUFDest:2 pICMSInter:S pICMSInterPart:S vFCPUFDest:2 vICMSUFDest:2 "
     "vICMSUFRemet:2"},
    {"W", "W", true, ""},
    {"W02", "W02", true,
     "vBC:2 vICMS:2 vICMSDeson:2 vFCP:2 vFCPUFDest:2 vICMSUFDest:2 vICMSUFRemet:2 vBCST:2 vST:2 vFCPST:2 vFCPSTRet:2 "
     "vProd:2 vFrete:2 vSeg:2 vDesc:2 vII:2 vIPI:2 vIPIDevol:N vPIS:2 vCOFINS:2 vOutro:2 vNF:2 vTotTrib:2"},
    {"X", "X", true, "modFrete:T"},
    {"X03", "X03", true, "xNome:T IE:N? xEnder:T xMun:T UF:T"},
    {"X04", "X04", true, "CNPJ:N"},
    {"X05", "X05", true, "CPF:N"},
    {"X18", "X18", true, "placa:T UF:T RNTC:T"},
    {"X26", "X26", true, "qVol:T esp:T marca:T nVol:T pesoL:3 pesoB:3"},
    {"Y", "Y", true, ""},
    {"Y02", "Y02", true, "nFat:T vOrig:2 vDesc:2 vLiq:2"},
    {"Y07", "Y07", true, "nDup:N dVenc:D vDup:2"},
    {"YA", "YA", true, "tPag:N vPag:2"},
    {"YA-SP", "YA", true, "tPag:N"},
    {"Z", "Z", true, "infAdFisco:T infCpl:T"},
};

FormatoCampoNFe formato(const QString &f)
{
    static const QHash<QString, FormatoCampoNFe> m = {
        {QStringLiteral("T"), FormatoCampoNFe::Texto},        {QStringLiteral("N"), FormatoCampoNFe::Digitos},
        {QStringLiteral("N?"), FormatoCampoNFe::DigitosOuVazio}, {QStringLiteral("G"), FormatoCampoNFe::Gtin},
        {QStringLiteral("2"), FormatoCampoNFe::Dec2},         {QStringLiteral("3"), FormatoCampoNFe::Dec3},
        {QStringLiteral("4"), FormatoCampoNFe::Dec4},         {QStringLiteral("2?"), FormatoCampoNFe::Dec2OuVazio},
        {QStringLiteral("2|0"), FormatoCampoNFe::Dec2OuZero}, {QStringLiteral("S"), FormatoCampoNFe::Numero},
        {QStringLiteral("DH"), FormatoCampoNFe::DataHora},    {QStringLiteral("DH?"), FormatoCampoNFe::DataHoraOuVazio},
        {QStringLiteral("D"), FormatoCampoNFe::Data},         {QStringLiteral("E"), FormatoCampoNFe::Vazio},
    };
    const auto i = m.find(f);
    if (i == m.end()) throw std::logic_error("formato de campo desconhecido: " + f.toStdString());
    return *i;
}

QList<tRegistroNFeTxt> monta()
{
    QList<tRegistroNFeTxt> r;
    for (const Definicao &d : kDefinicoes) {
        tRegistroNFeTxt reg;
        reg.id = QString::fromLatin1(d.id);
        reg.tag = QString::fromLatin1(d.tag);
        reg.fechaComBarra = d.fecha;
        for (const QString &c : QString::fromLatin1(d.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype p = c.indexOf(QLatin1Char(':'));
            reg.campos.append({c.left(p), formato(c.mid(p + 1))});
        }
        r.append(reg);
    }
    return r;
}

} // namespace

const QList<tRegistroNFeTxt> &RegistrosNFeTxt()
{
    static const QList<tRegistroNFeTxt> r = monta();
    return r;
}

const tRegistroNFeTxt &RegistroNFeTxt(const QString &id)
{
    static const QHash<QString, qsizetype> indice = [] {
        QHash<QString, qsizetype> h;
        const auto &r = RegistrosNFeTxt();
        for (qsizetype i = 0; i < r.size(); ++i) h.insert(r[i].id, i);
        return h;
    }();
    const auto i = indice.find(id);
    if (i == indice.end()) throw std::logic_error("registro NF-e desconhecido: " + id.toStdString());
    return RegistrosNFeTxt()[*i];
}

QString LinhaNFeTxt(const QString &id, const QStringList &valores)
{
    const tRegistroNFeTxt &r = RegistroNFeTxt(id);
    if (valores.size() != r.campos.size())
        throw std::logic_error("registro NF-e " + id.toStdString() + ": " + std::to_string(valores.size()) +
                               " valores para " + std::to_string(r.campos.size()) + " campos");
    QString linha = r.tag + QLatin1Char('|');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // a "|" inside a value would shift every later field of the line
        QString v = valores[i];
        v.replace(QLatin1Char('|'), QLatin1Char(' '));
        linha += v;
        if (i + 1 < valores.size() || r.fechaComBarra) linha += QLatin1Char('|');
    }
    return linha;
}
