/*
 * Translates NF-e enumeration members into their code texts and back. Two macros generate the
 * functions of the single types, each passing a pair of parallel lists to one of two shared
 * searches; a code and a member belong together by their place in the lists, not by the member's
 * numeric value. Types converted both ways give the same lists to both macros, except the ICMS
 * situation, whose reading table differs, so some of its members do not survive a round trip. A
 * few writing tables yield group or ID suffixes instead of codes. Nothing here keeps state.
 */
#include "nfe_xml/nfConversao.h"

namespace nfe {

// Returns the text standing at the member's place in the other list. A member absent from the
// table is no error but gives an empty string, as cst45 does in CSTIcmsParaTexto. Empty can also
// be a real entry, such as that of ECFModRefVazio, so the text alone does not tell the two cases
// apart.
QString MembroParaCodigo(int membro, std::initializer_list<const char *> codigos, std::initializer_list<int> membros)
{
    QString resultado;
    auto c = codigos.begin();
    // Both iterators advance together and the shorter list ends the loop. A surplus entry at the
    // end of one list is ignored, and one inserted in the middle shifts the pairs after it;
    // neither causes a compile error.
    for (auto m = membros.begin(); m != membros.end() && c != codigos.end(); ++m, ++c)
        if (*m == membro)
            resultado = QString::fromUtf8(*c);
    return resultado;
}

// Reads a code back. The whole text must match, with only letter case ignored: there is no
// trimming and no numeric reading, so TextoParaCstIpi accepts "01" but neither "1" nor " 01".
int CodigoParaMembro(bool &ok, const QString &texto, std::initializer_list<const char *> codigos,
                     std::initializer_list<int> membros)
{
    // -1 can mark "not found" because the enumerations start at 0 and hold no negative value.
    int resultado = -1;
    auto c = codigos.begin();
    for (auto m = membros.begin(); m != membros.end() && c != codigos.end(); ++m, ++c)
        if (QString::compare(texto, QString::fromUtf8(*c), Qt::CaseInsensitive) == 0)
            resultado = *m;
    ok = resultado != -1;
    // A failed read still yields a member, the first of the table. In TextoParaModalidadeFrete "9"
    // gives mfSemFrete with ok true, while "5" gives mfContaEmitente with ok false; a caller that
    // ignores ok would take the second for a genuine "0".
    if (!ok)
        resultado = membros.size() ? *membros.begin() : 0;
    return resultado;
}

// Defines one writing function. The value turns into int without a cast, which works because the
// enumerations are unscoped.
#define NFE_PARA_TEXTO(Nome, Tipo, CODIGOS, MEMBROS)                                                             \
    QString Nome(Tipo v) { return MembroParaCodigo(v, CODIGOS, MEMBROS); }
// Defines one reading function. The cast from int stays within the enumeration, since
// CodigoParaMembro returns an entry of MEMBROS, or 0 when the table is empty.
#define NFE_DE_TEXTO(Nome, Tipo, CODIGOS, MEMBROS)                                                               \
    Tipo Nome(bool &ok, const QString &s) { return static_cast<Tipo>(CodigoParaMembro(ok, s, CODIGOS, MEMBROS)); }
// Carries a list through the macros as a single argument: commas inside parentheses do not
// separate macro arguments, commas inside bare braces do. On expansion it becomes the braced list
// that the initializer_list parameters take.
#define L(...) {__VA_ARGS__}

// In these tables the order of entries is free as long as both lists agree, and codes need not
// follow enum positions: itSomaTotalNFe is position 0 but writes "1". For reading, the first entry
// matters as well, being the result for an unknown text. Repeated codes do no harm in a writing
// table, which is searched by member.
NFE_PARA_TEXTO(IndicadorPagamentoParaTexto, TnfIndicadorPagamento, L("0", "1", "2"), L(ipVista, ipPrazo, ipOutras))
NFE_DE_TEXTO(TextoParaIndicadorPagamento, TnfIndicadorPagamento, L("0", "1", "2"), L(ipVista, ipPrazo, ipOutras))
NFE_PARA_TEXTO(TipoNFeParaTexto, TnfTipoNFe, L("0", "1"), L(tnEntrada, tnSaida))
NFE_DE_TEXTO(TextoParaTipoNFe, TnfTipoNFe, L("0", "1"), L(tnEntrada, tnSaida))
NFE_PARA_TEXTO(TipoImpressaoParaTexto, TnfTipoImpressao, L("1", "2"), L(tiRetrato, tiPaisagem))

#define TE_CODIGOS L("1", "2", "3", "4", "5", "7", "8")
#define TE_MEMBROS L(teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCRS, teSVCSP)
NFE_PARA_TEXTO(TipoEmissaoParaTexto, TnfTipoEmissao, TE_CODIGOS, TE_MEMBROS)
NFE_DE_TEXTO(TextoParaTipoEmissao, TnfTipoEmissao, TE_CODIGOS, TE_MEMBROS)

NFE_PARA_TEXTO(TipoAmbienteParaTexto, TnfTipoAmbiente, L("1", "2"), L(taProducao, taHomologacao))
NFE_PARA_TEXTO(FinalidadeNFeParaTexto, TnfFinalidadeNFe, L("1", "2", "3"), L(fnNormal, fnComplementar, fnAjuste))
NFE_DE_TEXTO(TextoParaFinalidadeNFe, TnfFinalidadeNFe, L("1", "2", "3"), L(fnNormal, fnComplementar, fnAjuste))

#define PE_MEMBROS L(peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco)
NFE_PARA_TEXTO(ProcessoEmissaoParaTexto, TnfProcessoEmissao, L("0", "1", "2", "3"), PE_MEMBROS)
NFE_DE_TEXTO(TextoParaProcessoEmissao, TnfProcessoEmissao, L("0", "1", "2", "3"), PE_MEMBROS)

NFE_PARA_TEXTO(ECFModRefParaTexto, TnfECFModRef, L("", "2B", "2C", "2D"),
               L(ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D))
NFE_PARA_TEXTO(CRTParaTexto, TnfCRT, L("1", "2", "3"), L(crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal))
NFE_PARA_TEXTO(IndicadorTotalParaTexto, TnfIndicadorTotal, L("1", "0"), L(itSomaTotalNFe, itNaoSomaTotalNFe))
NFE_PARA_TEXTO(TipoOperacaoParaTexto, TnfTipoOperacao, L("1", "2", "3", "0"),
               L(toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros))
NFE_PARA_TEXTO(CondicaoVeiculoParaTexto, TnfCondicaoVeiculo, L("1", "2", "3"), L(cvAcabado, cvInacabado, cvSemiAcabado))
NFE_PARA_TEXTO(TipoArmaParaTexto, TnfTipoArma, L("0", "1"), L(taUsoPermitido, taUsoRestrito))

#define OE_MEMBROS L(oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil)
NFE_PARA_TEXTO(OrigemMercadoriaParaTexto, TnfOrigemMercadoria, L("0", "1", "2"), OE_MEMBROS)
NFE_DE_TEXTO(TextoParaOrigemMercadoria, TnfOrigemMercadoria, L("0", "1", "2"), OE_MEMBROS)

// Writing: cst45 and cstVazio have no code; the three sub-group selectors
// write the code they stand for.
NFE_PARA_TEXTO(CSTIcmsParaTexto, TnfCSTIcms,
               L("00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "80", "81", "90", "10", "90", "41",
                 "90", "SN"),
               L(cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
                 cstPart10, cstPart90, cstRep41, cstICMSOutraUF, cstICMSSN))
// Reading: "91" and "92" are the codes other document kinds use for the
// other-state and Simples Nacional situations.
NFE_DE_TEXTO(TextoParaCSTIcms, TnfCSTIcms,
             L("00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "80", "81", "90", "91", "92"),
             L(cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
               cstICMSOutraUF, cstICMSSN))

NFE_PARA_TEXTO(CSOSNIcmsParaTexto, TnfCSOSNIcms,
               L("0", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"),
               L(csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400,
                 csosn500, csosn900))
NFE_PARA_TEXTO(DeterminacaoBaseIcmsParaTexto, TnfDeterminacaoBaseIcms, L("0", "1", "2", "3"),
               L(dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao))
NFE_PARA_TEXTO(DeterminacaoBaseIcmsSTParaTexto, TnfDeterminacaoBaseIcmsST, L("0", "1", "2", "3", "4", "5"),
               L(dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado,
                 dbisPauta))
NFE_PARA_TEXTO(MotivoDesoneracaoICMSParaTexto, TnfMotivoDesoneracaoICMS,
               L("1", "2", "3", "4", "5", "6", "7", "8", "9"),
               L(mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
                 mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros))

#define IPI_CODIGOS L("00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54", "55")
#define IPI_MEMBROS                                                                                              \
    L(ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55)
NFE_PARA_TEXTO(CstIpiParaTexto, TnfCstIpi, IPI_CODIGOS, IPI_MEMBROS)
NFE_DE_TEXTO(TextoParaCstIpi, TnfCstIpi, IPI_CODIGOS, IPI_MEMBROS)

#define PC_CODIGOS                                                                                               \
    L("01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56", "60",  \
      "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99")
NFE_PARA_TEXTO(CstPisParaTexto, TnfCstPis, PC_CODIGOS,
               L(pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53,
                 pis54, pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72,
                 pis73, pis74, pis75, pis98, pis99))
NFE_PARA_TEXTO(CstCofinsParaTexto, TnfCstCofins, PC_CODIGOS,
               L(cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53,
                 cof54, cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72,
                 cof73, cof74, cof75, cof98, cof99))

NFE_PARA_TEXTO(ISSQNcSitTribParaTexto, TnfISSQNcSitTrib, L("", "N", "R", "S", "I"),
               L(ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA,
                 ISSQNcSitTribISENTA))

#define MF_MEMBROS L(mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfSemFrete)
NFE_PARA_TEXTO(ModalidadeFreteParaTexto, TnfModalidadeFrete, L("0", "1", "2", "9"), MF_MEMBROS)
NFE_DE_TEXTO(TextoParaModalidadeFrete, TnfModalidadeFrete, L("0", "1", "2", "9"), MF_MEMBROS)

NFE_PARA_TEXTO(IndicadorProcessoParaTexto, TnfIndicadorProcesso, L("0", "1", "2", "3", "9"),
               L(ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros))

NFE_PARA_TEXTO(CSTIcmsParaIdGrupo, TnfCSTIcms,
               L("02", "03", "04", "05", "06", "06", "06", "07", "08", "09", "10", "11", "10", "10a", "10a", "10b"),
               L(cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
                 cstPart10, cstPart90, cstRep41))

#define SN_MEMBROS                                                                                               \
    L(csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500,     \
      csosn900)
NFE_PARA_TEXTO(CSOSNIcmsParaGrupo, TnfCSOSNIcms,
               L("", "101", "102", "102", "201", "202", "202", "102", "102", "500", "900"), SN_MEMBROS)
NFE_PARA_TEXTO(CSOSNIcmsParaIdGrupo, TnfCSOSNIcms,
               L("", "10c", "10d", "10d", "10e", "10f", "10f", "10d", "10d", "10g", "10h"), SN_MEMBROS)

} // namespace nfe
