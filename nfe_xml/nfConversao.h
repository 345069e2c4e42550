// NF-e layout 2.00 enumerations and their code texts, in both directions.
// Member order is meaningful: writers compare positions (IPI taxed codes,
// PIS/COFINS sub-groups), so never reorder.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

namespace nfe {

enum TnfSchema : uint8_t { TsPL005c, TsPL006, TsPL_CTe_103, TsPL_CTe_104 };
enum TnfTagAssinatura : uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
// The enumerations are unscoped, so their members share one namespace. The ip prefix also begins
// the members of TnfIndicadorProcesso; a new member must not repeat a name used by another type.
enum TnfIndicadorPagamento : uint8_t { ipVista, ipPrazo, ipOutras };
enum TnfTipoNFe : uint8_t { tnEntrada, tnSaida };
enum TnfTipoImpressao : uint8_t { tiRetrato, tiPaisagem };
// Position and code part ways here: no member has the code "6", so teSVCRS at position 5 is "7"
// and teSVCSP at position 6 is "8". Adding 1 to the position does not give the code.
enum TnfTipoEmissao : uint8_t { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCRS, teSVCSP };
enum TnfTipoAmbiente : uint8_t { taProducao, taHomologacao };
enum TnfFinalidadeNFe : uint8_t { fnNormal, fnComplementar, fnAjuste };
enum TnfProcessoEmissao : uint8_t { peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco };
enum TnfECFModRef : uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum TnfCRT : uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };

// The codes run against the positions: itSomaTotalNFe is 0 but is written "1", itNaoSomaTotalNFe
// is 1 but is written "0".
enum TnfIndicadorTotal : uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum TnfTipoOperacao : uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TnfCondicaoVeiculo : uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum TnfTipoArma : uint8_t { taUsoPermitido, taUsoRestrito };

enum TnfOrigemMercadoria : uint8_t { oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil };
// cstPart10, cstPart90 and cstRep41 are written with the same texts as cst10, cst90 and cst41.
// Only the member tells them apart, so choose a sub-group from the member, not from its code text.
enum TnfCSTIcms : uint8_t {
    cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN
};
enum TnfCSOSNIcms : uint8_t {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
enum TnfDeterminacaoBaseIcms : uint8_t { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao };
enum TnfDeterminacaoBaseIcmsST : uint8_t {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta
};
enum TnfMotivoDesoneracaoICMS : uint8_t {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros
};
// Codes 00, 49, 50 and 99 take positions 0 to 3, ahead of 01 at position 4. A range test on
// members follows this order, not the numeric order of the codes.
enum TnfCstIpi : uint8_t {
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
enum TnfCstPis : uint8_t {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54,
    pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74,
    pis75, pis98, pis99
};
// Keeps the codes and order of TnfCstPis. Both types are written from one shared code list, so a
// code added to one must be added to the other at the same place.
enum TnfCstCofins : uint8_t {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54,
    cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74,
    cof75, cof98, cof99
};
enum TnfISSQNcSitTrib : uint8_t {
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
enum TnfModalidadeFrete : uint8_t { mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfSemFrete };
enum TnfIndicadorProcesso : uint8_t { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };

// Shared lookups over two parallel arrays (code text, member position).
// Both walk the whole table, so when a code stands twice the later one wins.
QString MembroParaCodigo(int membro, std::initializer_list<const char *> codigos, std::initializer_list<int> membros);
// `ok` is false when no code matches; the result is then the first entry of `membros`, or 0 if
// that list is empty.
int CodigoParaMembro(bool &ok, const QString &texto, std::initializer_list<const char *> codigos,
                     std::initializer_list<int> membros);

QString IndicadorPagamentoParaTexto(TnfIndicadorPagamento v);
QString TipoNFeParaTexto(TnfTipoNFe v);
QString TipoImpressaoParaTexto(TnfTipoImpressao v);
QString TipoEmissaoParaTexto(TnfTipoEmissao v);
QString TipoAmbienteParaTexto(TnfTipoAmbiente v);
QString FinalidadeNFeParaTexto(TnfFinalidadeNFe v);
QString ProcessoEmissaoParaTexto(TnfProcessoEmissao v);
QString ECFModRefParaTexto(TnfECFModRef v);
QString CRTParaTexto(TnfCRT v);
QString IndicadorTotalParaTexto(TnfIndicadorTotal v);
QString TipoOperacaoParaTexto(TnfTipoOperacao v);
QString CondicaoVeiculoParaTexto(TnfCondicaoVeiculo v);
QString TipoArmaParaTexto(TnfTipoArma v);
QString OrigemMercadoriaParaTexto(TnfOrigemMercadoria v);
QString CSTIcmsParaTexto(TnfCSTIcms v);
// csosnVazio is written "0" here, while the two suffix functions for this type give an empty text
// for it.
QString CSOSNIcmsParaTexto(TnfCSOSNIcms v);
QString DeterminacaoBaseIcmsParaTexto(TnfDeterminacaoBaseIcms v);
QString DeterminacaoBaseIcmsSTParaTexto(TnfDeterminacaoBaseIcmsST v);
QString MotivoDesoneracaoICMSParaTexto(TnfMotivoDesoneracaoICMS v);
QString CstIpiParaTexto(TnfCstIpi v);
QString CstPisParaTexto(TnfCstPis v);
QString CstCofinsParaTexto(TnfCstCofins v);
QString ISSQNcSitTribParaTexto(TnfISSQNcSitTrib v);
QString ModalidadeFreteParaTexto(TnfModalidadeFrete v);
QString IndicadorProcessoParaTexto(TnfIndicadorProcesso v);

// Test `ok` before using the result of these readers: an unknown text yields the table's first
// member, here ipVista, which looks like a real value.
TnfIndicadorPagamento TextoParaIndicadorPagamento(bool &ok, const QString &s);
TnfTipoNFe TextoParaTipoNFe(bool &ok, const QString &s);
TnfTipoEmissao TextoParaTipoEmissao(bool &ok, const QString &s);
TnfFinalidadeNFe TextoParaFinalidadeNFe(bool &ok, const QString &s);
TnfProcessoEmissao TextoParaProcessoEmissao(bool &ok, const QString &s);
TnfOrigemMercadoria TextoParaOrigemMercadoria(bool &ok, const QString &s);
// Not a full inverse of CSTIcmsParaTexto: "10" comes back as cst10 even when written for
// cstPart10, cstICMSOutraUF is written "90" but read from "91", and "SN" is not recognised.
TnfCSTIcms TextoParaCSTIcms(bool &ok, const QString &s);
TnfCstIpi TextoParaCstIpi(bool &ok, const QString &s);
TnfModalidadeFrete TextoParaModalidadeFrete(bool &ok, const QString &s);

// Suffixes naming the ICMS sub-groups (tag "ICMSSN" + suffix, ID "N" + suffix).
QString CSTIcmsParaIdGrupo(TnfCSTIcms v);
// Several codes share a group: 103, 300 and 400 go to "102", and 203 to "202". So csosn400 belongs
// to tag ICMSSN102 with ID N10d.
QString CSOSNIcmsParaGrupo(TnfCSOSNIcms v);
QString CSOSNIcmsParaIdGrupo(TnfCSOSNIcms v);

} // namespace nfe
