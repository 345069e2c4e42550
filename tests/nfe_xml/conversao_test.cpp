// Code texts of the NF-e enumerations, both directions.
#include "nfe_xml/nfConversao.h"

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// E has to be named in the call, because a nested brace list gives the compiler nothing to deduce
// it from, while F follows from the function passed. This checks the writing direction alone, for
// codes whose reader is not under test. On a mismatch the message prints the member as its number.
template <class E, class F>
void esperarCodigos(F paraTexto, std::initializer_list<std::pair<E, const char *>> pares)
{
    for (const auto &[m, c] : pares)
        EXPECT_EQ(paraTexto(m), QString::fromLatin1(c)) << int(m);
}

// Every member written and read back gives itself; an unknown text gives the
// first member with ok false.
template <class E>
void idaEVolta(QString (*paraTexto)(E), E (*deTexto)(bool &, const QString &), int membros, E primeiro)
{
    // Members are reached by casting 0 to membros - 1, so the enumeration must number its members
    // from zero without gaps. A member added at the end stays untested until the count in the
    // caller is raised.
    for (int i = 0; i < membros; ++i) {
        const E m = static_cast<E>(i);
        // ok starts with the opposite of the expected result, here and in the loop below, so a
        // reader that forgets to set it is caught.
        bool ok = false;
        EXPECT_EQ(deTexto(ok, paraTexto(m)), m) << i;
        EXPECT_TRUE(ok) << i;
    }
    // None of these texts may become a code of an enumeration passed to this helper. The empty
    // text matters most, since an absent tag could look like that.
    for (const char *desconhecido : {"", "X", "77"}) {
        bool ok = true;
        EXPECT_EQ(deTexto(ok, QString::fromLatin1(desconhecido)), primeiro);
        EXPECT_FALSE(ok);
    }
}

} // namespace

// The last argument is the member returned for an unknown text. It is a real member, so a caller
// can tell a failed read from a good one through ok alone.
TEST(NFeConversao, IdaEVoltaDasEnumeracoesLidas)
{
    idaEVolta(IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento, 3, ipVista);
    idaEVolta(TipoNFeParaTexto, TextoParaTipoNFe, 2, tnEntrada);
    idaEVolta(TipoEmissaoParaTexto, TextoParaTipoEmissao, 7, teNormal);
    idaEVolta(FinalidadeNFeParaTexto, TextoParaFinalidadeNFe, 3, fnNormal);
    idaEVolta(ProcessoEmissaoParaTexto, TextoParaProcessoEmissao, 4, peAplicativoContribuinte);
    idaEVolta(OrigemMercadoriaParaTexto, TextoParaOrigemMercadoria, 3, oeNacional);
    idaEVolta(CstIpiParaTexto, TextoParaCstIpi, 14, ipi00);
    idaEVolta(ModalidadeFreteParaTexto, TextoParaModalidadeFrete, 4, mfContaEmitente);
}

// Reading and writing do not mirror each other for this enumeration, so the generic round trip
// cannot be used and the exceptions are pinned one by one.
TEST(NFeConversao, CstIcmsTemTabelasProprias)
{
    // Plain codes read back to themselves.
    for (TnfCSTIcms m : {cst00, cst10, cst20, cst30, cst40, cst41, cst50, cst51, cst60, cst70, cst80, cst81, cst90}) {
        bool ok = false;
        EXPECT_EQ(TextoParaCSTIcms(ok, CSTIcmsParaTexto(m)), m);
        EXPECT_TRUE(ok);
    }
    bool ok = false;
    // "91" is accepted on reading, yet the member is written as "90". That text then reads back as
    // cst90, so this member does not survive a round trip.
    EXPECT_EQ(TextoParaCSTIcms(ok, "91"), cstICMSOutraUF);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CSTIcmsParaTexto(cstICMSOutraUF), "90");
    // Here too the two directions differ: "92" is read, "SN" is written, and "SN" is not a text
    // the reader knows. It therefore yields cst00 with ok false, which must not be taken for a
    // real "00".
    EXPECT_EQ(TextoParaCSTIcms(ok, "92"), cstICMSSN);
    EXPECT_EQ(CSTIcmsParaTexto(cstICMSSN), "SN");
    EXPECT_EQ(TextoParaCSTIcms(ok, "SN"), cst00);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaCSTIcms(ok, "10"), cst10);
    // cstPart10, cstPart90 and cstRep41 share their text with the plain codes. The reader returns
    // the plain member, so the special ones have to be chosen from other data of the item.
    EXPECT_EQ(CSTIcmsParaTexto(cstPart10), "10");
    EXPECT_EQ(CSTIcmsParaTexto(cstPart90), "90");
    EXPECT_EQ(CSTIcmsParaTexto(cstRep41), "41");
    // Both members have no code of their own and give an empty text instead of an error.
    EXPECT_EQ(CSTIcmsParaTexto(cst45), "");
    EXPECT_EQ(CSTIcmsParaTexto(cstVazio), "");
}

TEST(NFeConversao, TextoNaoEhAparadoNemNormalizado)
{
    bool ok = true;
    // The leading space makes the text unknown, so the result is the first member, ipi00, and not
    // ipi50. Callers have to trim beforehand.
    EXPECT_EQ(TextoParaCstIpi(ok, " 50"), ipi00);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TextoParaCstIpi(ok, "50"), ipi50);
    EXPECT_TRUE(ok);
    // "6" lies in a gap: the codes go from "5" to "7", so a code cannot be computed from the
    // member's position.
    EXPECT_EQ(TextoParaTipoEmissao(ok, "6"), teNormal);
    EXPECT_FALSE(ok);
    // mfSemFrete is one of four members but has the code "9", which is another reason to look
    // codes up in a table.
    EXPECT_EQ(TextoParaModalidadeFrete(ok, "9"), mfSemFrete);
    EXPECT_TRUE(ok);
}

TEST(NFeConversao, CodigosEscritos)
{
    esperarCodigos<TnfTipoEmissao>(TipoEmissaoParaTexto, {{teNormal, "1"}, {teFSDA, "5"}, {teSVCRS, "7"}, {teSVCSP, "8"}});
    // The empty CSOSN writes "0", unlike the empty members in the next two lines, which write an
    // empty text.
    esperarCodigos<TnfCSOSNIcms>(CSOSNIcmsParaTexto, {{csosnVazio, "0"}, {csosn101, "101"}, {csosn500, "500"}, {csosn900, "900"}});
    esperarCodigos<TnfECFModRef>(ECFModRefParaTexto, {{ECFModRefVazio, ""}, {ECFModRef2D, "2D"}});
    esperarCodigos<TnfISSQNcSitTrib>(ISSQNcSitTribParaTexto, {{ISSQNcSitTribVazio, ""}, {ISSQNcSitTribISENTA, "I"}});
    esperarCodigos<TnfIndicadorTotal>(IndicadorTotalParaTexto, {{itSomaTotalNFe, "1"}, {itNaoSomaTotalNFe, "0"}});
    esperarCodigos<TnfTipoOperacao>(TipoOperacaoParaTexto, {{toVendaConcessionaria, "1"}, {toOutros, "0"}});
    esperarCodigos<TnfCstPis>(CstPisParaTexto, {{pis01, "01"}, {pis09, "09"}, {pis49, "49"}, {pis75, "75"}, {pis99, "99"}});
    esperarCodigos<TnfCstCofins>(CstCofinsParaTexto, {{cof05, "05"}, {cof98, "98"}, {cof99, "99"}});
    esperarCodigos<TnfIndicadorProcesso>(IndicadorProcessoParaTexto, {{ipSEFAZ, "0"}, {ipOutros, "9"}});
    esperarCodigos<TnfMotivoDesoneracaoICMS>(MotivoDesoneracaoICMSParaTexto, {{mdiTaxi, "1"}, {mdiOutros, "9"}});
    esperarCodigos<TnfDeterminacaoBaseIcmsST>(DeterminacaoBaseIcmsSTParaTexto, {{dbisPrecoTabelado, "0"}, {dbisPauta, "5"}});
    esperarCodigos<TnfCRT>(CRTParaTexto, {{crtSimplesNacional, "1"}, {crtRegimeNormal, "3"}});
    EXPECT_EQ(CSTIcmsParaIdGrupo(cstPart90), "10a");
    EXPECT_EQ(CSTIcmsParaIdGrupo(cst45), "");
    // Several CSOSN codes share one group, so the group name can differ from the code: 300 is
    // written under 102.
    EXPECT_EQ(CSOSNIcmsParaGrupo(csosn300), "102");
    EXPECT_EQ(CSOSNIcmsParaIdGrupo(csosn203), "10f");
    EXPECT_EQ(CSOSNIcmsParaGrupo(csosnVazio), "");
}

TEST(NFeConversao, BuscaCompartilhadaUltimaPosicaoVence)
{
    bool ok = false;
    // The comparison respects case: "a" passes over "A" at position 0 and matches position 2,
    // giving member 2.
    EXPECT_EQ(CodigoParaMembro(ok, "a", {"A", "B", "a"}, {0, 1, 2}), 2);
    EXPECT_TRUE(ok);
    // When a member is listed twice the later entry wins, so 5 gives "y" and not "x". Reordering a
    // table with duplicates would change what is written.
    EXPECT_EQ(MembroParaCodigo(5, {"x", "y"}, {5, 5}), "y");
    EXPECT_EQ(MembroParaCodigo(9, {"x"}, {5}), "");
}
