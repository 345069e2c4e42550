#include "fiscal/nfe/RegistrosNFeTxt.h"

#include "bank_slips/BolTexto.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// One record as its tag and "name:format name:format ...", the names as the
// layout names the fields. Formats: T text,
// N digits, N? digits or empty, G GTIN, 2 3 4 decimals, 2? two decimals or
// empty, 2|0 two decimals or "0", S SQL number, DH date-time, DH? date-time or
// empty, D date, E always empty.
struct Definicao
{
    const char *tag;
    const char *campos;
};

const Definicao kDefinicoes[] = {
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
        reg.tag = QString::fromLatin1(d.tag);
        for (const QString &c : QString::fromLatin1(d.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype p = c.indexOf(QLatin1Char(':'));
            reg.campos.append({c.left(p), formato(c.mid(p + 1))});
        }
        reg.inicio = QByteArray(d.tag) + '|';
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

namespace {

// The records by their tags (the table's literals).
const std::unordered_map<std::string_view, qsizetype> &indice()
{
    static const std::unordered_map<std::string_view, qsizetype> h = [] {
        std::unordered_map<std::string_view, qsizetype> m;
        qsizetype i = 0;
        for (const Definicao &d : kDefinicoes) m.emplace(d.tag, i++);
        return m;
    }();
    return h;
}

void confereValores(const tRegistroNFeTxt &r, qsizetype valores)
{
    if (valores != r.campos.size())
        throw std::logic_error("registro NF-e " + r.tag.toStdString() + ": " + std::to_string(valores) + " valores para " +
                               std::to_string(r.campos.size()) + " campos");
}

} // namespace

const tRegistroNFeTxt &RegistroNFeTxt(std::string_view tag)
{
    const auto i = indice().find(tag);
    if (i == indice().end()) throw std::logic_error("registro NF-e desconhecido: " + std::string(tag));
    return RegistrosNFeTxt()[i->second];
}

const tRegistroNFeTxt &RegistroNFeTxt(const QString &tag) { return RegistroNFeTxt(std::string_view(tag.toLatin1())); }

QString LinhaNFeTxt(const QString &tag, const QStringList &valores)
{
    const tRegistroNFeTxt &r = RegistroNFeTxt(tag);
    confereValores(r, valores.size());
    qsizetype tamanho = r.tag.size() + 1;
    for (const QString &v : valores) tamanho += v.size() + 1;
    QString linha;
    linha.reserve(tamanho);
    linha += r.tag;
    linha += QLatin1Char('|');
    for (const QString &v : valores) {
        const qsizetype inicio = linha.size();
        linha += v;
        // a "|" inside a value would shift every later field of the line
        for (qsizetype k = inicio; k < linha.size(); ++k)
            if (linha.at(k) == QLatin1Char('|')) linha[k] = QLatin1Char(' ');
        linha += QLatin1Char('|');
    }
    return linha;
}

tValorNFeTxt tValorNFeTxt::Numero(Currency valor, int decimais, bool vazioSeZero)
{
    tValorNFeTxt v;
    v.numero_ = true;
    if (vazioSeZero && valor.isZero()) return v;
    v.valor_ = valor.abs().rounded(decimais);
    v.inicio_ = static_cast<unsigned char>(v.valor_.toDecimalChars(decimais, v.digitos_) - v.digitos_);
    return v;
}

Currency tValorNFeTxt::ComoNumero() const
{
    return numero_ ? valor_ : Currency::fromDecimalText(texto_).value_or(Currency());
}

tValorNFeTxt::operator QString() const
{
    if (!numero_) return texto_.toString();
    const std::string_view d = Digitos();
    return QString::fromLatin1(d.data(), qsizetype(d.size()));
}

void AcrescentaLinhaNFeTxt(QByteArray &destino, const tRegistroNFeTxt &r, std::span<const tValorNFeTxt> valores,
                           std::string_view fim)
{
    confereValores(r, qsizetype(valores.size()));
    qsizetype tamanho = r.inicio.size() + qsizetype(fim.size());
    for (const tValorNFeTxt &v : valores) tamanho += v.Tamanho() + 1;
    const qsizetype inicio = destino.size();
    destino.resize(inicio + tamanho);
    char *b = std::copy(r.inicio.cbegin(), r.inicio.cend(), destino.data() + inicio);
    for (const tValorNFeTxt &v : valores) {
        if (v.EhNumero()) {
            b = std::copy(v.Digitos().begin(), v.Digitos().end(), b);
        } else {
            char *const valor = b;
            AcrescentaWindows1252(b, v.Texto());
            b += v.Texto().size();
            // a "|" inside a value would shift every later field of the line
            std::replace(valor, b, '|', ' ');
        }
        *b++ = '|';
    }
    std::copy(fim.begin(), fim.end(), b);
}
