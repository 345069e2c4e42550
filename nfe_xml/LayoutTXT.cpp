/*
 * Holds the line templates of the TXT rendition for versions 2.00 and 1.10 and joins them into one
 * text in capitals. LayoutTXTdaVersao picks the blocks by version and juntar strings them
 * together. TGeradorXml copies a group's lines when that group opens, replaces each marker with
 * the field of the same name, and finally drops lines whose markers all stayed unfilled. The
 * output therefore follows the order in which groups are opened, while the order here settles the
 * lines within a group and the columns within a line.
 */
#include "nfe_xml/LayoutTXT.h"

#include <initializer_list>
#include <span>

namespace nfe {

namespace {

// "<group ID>   record|field¨|field¨...": a group's lines are added when
// the writer opens that group; each field fills the first free marker.
// A version's layout is its blocks in order; the blocks both versions
// share are written once.
const char16_t *const kInicio200[] = {
    u"<B01>   NOTA FISCAL|1",
    u"<B01>   A|2.00|^id^",
    u"<B01>   B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|hSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|TpEmis¨|CDV¨|TpAmb¨|FinNFe¨|ProcEmi¨|VerProc¨|dhCont¨|xJust¨",
    u"<B12a>   B13|refNFe¨",
    u"<B14>   B14|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    u"<B20a>   B20a|cUF¨|AAMM¨|IE¨|Mod¨|serie¨|nNF¨",
    u"<B20d>   B20d|CNPJ¨",
    u"<B20e>   B20e|CPF¨",
    u"<B20i>   B20i|refCTe¨",
    u"<B20j>   B20j|mod¨|nECF¨|nCOO¨",
    u"<C01>   C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨|CRT¨",
    u"<C01>   C02|CNPJ¨",
    u"<C01>   C02a|CPF¨",
    u"<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    u"<D01>   D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    u"<E01>   E|XNome¨|IE¨|ISUF¨|EMAIL¨",
    u"<E01>   E02|CNPJ¨",
    u"<E01>   E03|CPF¨",
    u"<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    u"<F01>   F|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    u"<F01>   F02|CNPJ¨",
    u"<F01>   F02a|CPF¨",
    u"<G01>   G|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    u"<G01>   G02|CNPJ¨",
    u"<G01>   G02a|CPF¨",
    u"<H01>   H|NItem¨|InfAdProd¨",
    u"<I01>   I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|VFrete¨|VSeg¨|VDesc¨|VOutro¨|indTot¨|xPed¨|nItemPed¨",
    u"<I18>   I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|CExportador¨",
    u"<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨",
    u"<J01>   J|tpOp¨|chassi¨|cCor¨|xCor¨|pot¨|Cilin¨|pesoL¨|pesoB¨|NSerie¨|TpComb¨|NMotor¨|CMT¨|Dist¨|AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨|cCorDENATRAN¨|lota¨|tpRest¨",
    u"<K01>   K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    u"<L00>   L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    u"<L01>   L01|CProdANP¨|CODIF¨|QTemp¨|UFCons¨",
};

const char16_t *const kInicio110[] = {
    u"<B01>   NOTA FISCAL|1",
    u"<B01>   A|1.10|^id^",
    u"<B01>   B|cUF¨|cNF¨|NatOp¨|indPag¨|mod¨|serie¨|nNF¨|dEmi¨|dSaiEnt¨|tpNF¨|cMunFG¨|TpImp¨|TpEmis¨|CDV¨|TpAmb¨|FinNFe¨|ProcEmi¨|VerProc¨",
    u"<B12a>   B13|refNFe¨",
    u"<B14>   B14|cUF¨|AAMM¨|CNPJ¨|Mod¨|serie¨|nNF¨",
    u"<C01>   C|XNome¨|XFant¨|IE¨|IEST¨|IM¨|CNAE¨",
    u"<C01>   C02|CNPJ¨",
    u"<C01>   C02a|CPF¨",
    u"<C05>   C05|XLgr¨|Nro¨|xCpl¨|xBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    u"<D01>   D|CNPJ¨|XOrgao¨|Matr¨|XAgente¨|Fone¨|UF¨|NDAR¨|DEmi¨|VDAR¨|RepEmi¨|DPag¨",
    u"<E01>   E|XNome¨|IE¨|ISUF¨",
    u"<E01>   E02|CNPJ¨",
    u"<E01>   E03|CPF¨",
    u"<E05>   E05|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨|CEP¨|CPais¨|XPais¨|Fone¨",
    u"<F01>   F|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    u"<G01>   G|CNPJ¨|XLgr¨|Nro¨|XCpl¨|XBairro¨|CMun¨|XMun¨|UF¨",
    u"<H01>   H|NItem¨|InfAdProd¨",
    u"<I01>   I|CProd¨|CEAN¨|XProd¨|NCM¨|EXTIPI¨|Genero¨|CFOP¨|UCom¨|QCom¨|VUnCom¨|VProd¨|CEANTrib¨|UTrib¨|QTrib¨|VUnTrib¨|VFrete¨|VSeg¨|VDesc¨",
    u"<I18>   I18|NDI¨|DDI¨|XLocDesemb¨|UFDesemb¨|DDesemb¨|CExportador¨",
    u"<I25>   I25|NAdicao¨|NSeqAdic¨|CFabricante¨|VDescDI¨",
    u"<J01>   J|TpOp¨|Chassi¨|CCor¨|XCor¨|Pot¨|CM3¨|PesoL¨|PesoB¨|NSerie¨|TpComb¨|NMotor¨|CMKG¨|Dist¨|RENAVAM¨|AnoMod¨|AnoFab¨|TpPint¨|TpVeic¨|EspVeic¨|VIN¨|CondVeic¨|CMod¨",
    u"<K01>   K|NLote¨|QLote¨|DFab¨|DVal¨|VPMC¨",
    u"<L00>   L|TpArma¨|NSerie¨|NCano¨|Descr¨",
    u"<L01>   L01|CProdANP¨|CODIF¨|QTemp¨",
};

// The fuel detail and the first ICMS groups, alike in both versions.
const char16_t *const kCombustivelAteN07[] = {
    u"<L105>   L105|QBCProd¨|VAliqProd¨|VCIDE¨",
    u"<L109>   L109|VBCICMS¨|VICMS¨|VBCICMSST¨|VICMSST¨",
    u"<L114>   L114|VBCICMSSTDest¨|VICMSSTDest¨",
    u"<L117>   L117|VBCICMSSTCons¨|VICMSSTCons¨|UFCons¨",
    u"<M01>   M|",
    u"<N01>   N|",
    u"<N02>   N02|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨",
    u"<N03>   N03|Orig¨|CST¨|ModBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    u"<N04>   N04|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
    u"<N05>   N05|Orig¨|CST¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    u"<N06>   N06|Orig¨|CST¨",
    u"<N07>   N07|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨",
};

// The marker names must match the XML tags apart from capitals, because the filling goes by name:
// N08 waits for VBCSTRet here and for VBCST in 1.10. The names from N10a to N10h differ only in
// the last letter, which is put in capitals when the blocks are joined and turned back by
// FinalizarArquivoTXT.
const char16_t *const kIcms200[] = {
    u"<N08>   N08|Orig¨|CST¨|VBCSTRet¨|VICMSSTRet¨",
    u"<N09>   N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    u"<N10>   N10|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    u"<N10a>   N10a|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨|pBCOp¨|UFST¨",
    u"<N10b>   N10b|Orig¨|CST¨|vBCSTRet¨|vICMSSTRet¨|vBCSTDest¨|vICMSSTDest¨",
    u"<N10c>   N10c|Orig¨|CSOSN¨|pCredSN¨|vCredICMSSN¨",
    u"<N10d>   N10d|Orig¨|CSOSN¨",
    u"<N10e>   N10e|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
    u"<N10f>   N10f|Orig¨|CSOSN¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨",
    u"<N10g>   N10g|Orig¨|CSOSN¨|modBCST¨|vBCSTRet¨|vICMSSTRet¨",
    u"<N10h>   N10h|Orig¨|CSOSN¨|modBC¨|vBC¨|pRedBC¨|pICMS¨|vICMS¨|modBCST¨|pMVAST¨|pRedBCST¨|vBCST¨|pICMSST¨|vICMSST¨|pCredSN¨|vCredICMSSN¨",
};

// There are no records after N10 in this version. In N10 itself VBC stands before PRedBC, the
// reverse of the 2.00 block, and since values land wherever their marker stands, this order
// decides the columns written.
const char16_t *const kIcms110[] = {
    u"<N08>   N08|Orig¨|CST¨|VBCST¨|VICMSST¨",
    u"<N09>   N09|Orig¨|CST¨|ModBC¨|PRedBC¨|VBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
    u"<N10>   N10|Orig¨|CST¨|ModBC¨|VBC¨|PRedBC¨|PICMS¨|VICMS¨|ModBCST¨|PMVAST¨|PRedBCST¨|VBCST¨|PICMSST¨|VICMSST¨",
};

// IPI, import tax, PIS and COFINS, alike in both versions.
const char16_t *const kIpiACofins[] = {
    u"<O01>   O|ClEnq¨|CNPJProd¨|CSelo¨|QSelo¨|CEnq¨",
    u"<O07>   O07|CST¨|VIPI¨",
    u"<O07>   O10|VBC¨|PIPI¨",
    u"<O07>   O11|QUnid¨|VUnid¨",
    u"<O08>   O08|CST¨",
    u"<P01>   P|VBC¨|VDespAdu¨|VII¨|VIOF¨",
    u"<Q01>   Q|",
    u"<Q02>   Q02|CST¨|VBC¨|PPIS¨|VPIS¨",
    u"<Q03>   Q03|CST¨|QBCProd¨|VAliqProd¨|VPIS¨",
    u"<Q04>   Q04|CST¨",
    u"<Q05>   Q05|CST¨|VPIS¨",
    u"<Q05>   Q07|VBC¨|PPIS¨",
    u"<Q05>   Q10|QBCProd¨|VAliqProd¨",
    u"<R01>   R|VPIS¨",
    u"<R01>   R02|VBC¨|PPIS¨",
    u"<R01>   R04|QBCProd¨|VAliqProd¨",
    u"<S01>   S|",
    u"<S02>   S02|CST¨|VBC¨|PCOFINS¨|VCOFINS¨",
    u"<S03>   S03|CST¨|QBCProd¨|VAliqProd¨|VCOFINS¨",
    u"<S04>   S04|CST¨",
    u"<S05>   S05|CST¨|VCOFINS¨",
    u"<S05>   S07|VBC¨|PCOFINS¨",
    u"<S05>   S09|QBCProd¨|VAliqProd¨",
    u"<T01>   T|VCOFINS¨",
    u"<T01>   T02|VBC¨|PCOFINS¨",
    u"<T01>   T04|QBCProd¨|VAliqProd¨",
};

// Kept apart from its neighbours, which both versions share, because CSitTrib is an additional
// last column in 2.00 only.
const char16_t *const kIssqn200[] = {
    u"<U01>   U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨|CSitTrib¨",
};

const char16_t *const kIssqn110[] = {
    u"<U01>   U|VBC¨|VAliq¨|VISSQN¨|CMunFG¨|CListServ¨",
};

// The totals, transport, invoice and additional information.
const char16_t *const kTotaisAObservacoes[] = {
    u"<W01>   W|",
    u"<W02>   W02|VBC¨|VICMS¨|VBCST¨|VST¨|VProd¨|VFrete¨|VSeg¨|VDesc¨|VII¨|VIPI¨|VPIS¨|VCOFINS¨|VOutro¨|VNF¨",
    u"<W17>   W17|VServ¨|VBC¨|VISS¨|VPIS¨|VCOFINS¨",
    u"<W23>   W23|VRetPIS¨|VRetCOFINS¨|VRetCSLL¨|VBCIRRF¨|VIRRF¨|VBCRetPrev¨|VRetPrev¨",
    u"<X01>   X|ModFrete¨",
    u"<X03>   X03|XNome¨|IE¨|XEnder¨|UF¨|XMun¨",
    u"<X03>   X04|CNPJ¨",
    u"<X03>   X05|CPF¨",
    u"<X11>   X11|VServ¨|VBCRet¨|PICMSRet¨|VICMSRet¨|CFOP¨|CMunFG¨",
    u"<X18>   X18|Placa¨|UF¨|RNTC¨",
    u"<X22>   X22|Placa¨|UF¨|RNTC¨",
    u"<X26>   X26|QVol¨|Esp¨|Marca¨|NVol¨|PesoL¨|PesoB¨",
    u"<X33>   X33|NLacre¨",
    u"<Y01>   Y|",
    u"<Y02>   Y02|NFat¨|VOrig¨|VDesc¨|VLiq¨",
    u"<Y07>   Y07|NDup¨|DVenc¨|VDup¨",
    u"<Z01>   Z|InfAdFisco¨|InfCpl¨",
    u"<Z04>   Z04|XCampo¨|XTexto¨",
};

// A block of one line, so that the records before and after it can be shared; 1.10 goes straight
// from Z04 to Z10.
const char16_t *const kObservacaoFisco200[] = {
    u"<Z07>   Z07|XCampo¨|XTexto¨",
};

// The group id and the record name are separate things: opening ZA01 yields a record called ZA.
// FinalizarArquivoTXT removes the id in brackets and leaves the record name at the start of the
// line.
const char16_t *const kProcessoAFim[] = {
    u"<Z10>   Z10|NProc¨|IndProc¨",
    u"<ZA01>   ZA|UFEmbarq¨|XLocEmbarq¨",
    u"<ZB01>   ZB|XNEmp¨|XPed¨|XCont¨",
};

using TBlocoLayout = std::span<const char16_t *const>;

// The blocks are only viewed, not copied, and their order in the list is the order in the result.
QString juntar(std::initializer_list<TBlocoLayout> blocos)
{
    QString r;
    // Capitals are required, since TGeradorXml looks for the group id and for the marker in that
    // form: "<N10c>   N10c|Orig¨" becomes "<N10C>   N10C|ORIG¨". Every line, the last included, is
    // followed by LF and then CR, in that order, which whoever splits the text has to expect.
    for (TBlocoLayout bloco : blocos)
        for (const char16_t *l : bloco)
            r += QString::fromUtf16(l).toUpper() + QStringLiteral("\n\r");
    return r;
}

} // namespace

QString LayoutTXTdaVersao(const QString &versao)
{
    // The version is compared as exact text, so "2.0" or "2.00 " would not match.
    if (versao == QLatin1String("2.00"))
        return juntar({kInicio200, kCombustivelAteN07, kIcms200, kIpiACofins, kIssqn200, kTotaisAObservacoes,
                       kObservacaoFisco200, kProcessoAFim});
    // Takes the same sequence with its own opening, ICMS and ISSQN blocks, and leaves out the Z07
    // block.
    if (versao == QLatin1String("1.10"))
        return juntar({kInicio110, kCombustivelAteN07, kIcms110, kIpiACofins, kIssqn110, kTotaisAObservacoes, kProcessoAFim});
    // An unknown version raises no error; the caller recognises it by the empty result.
    return QString();
}

} // namespace nfe
