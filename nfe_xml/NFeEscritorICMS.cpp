// Writer of the ICMS group of one item: the sub-group is chosen by the
// issuer's regime and the item's situation code (CST or CSOSN).
#include "nfe_xml/NFeEscritor.h"

#include <cstring>

namespace nfe {

namespace {

// A tag of an ICMS sub-group; "?" at the end of a name in the lists below
// marks it optional.
struct CampoICMS {
    // tag and id go through NomeDoCampo, which remembers them by address, so they must point to
    // static storage; descricao is UTF-8 and goes through TextoDoCampo instead.
    const char *tag;
    const char *id;
    const char *descricao;
};

// Supplies id and description for each tag. The order here has no effect on the XML, which follows
// the lists in GerarICMS. A new tag needs an entry here and a branch in escrever; with either one
// missing it is skipped without an alert.
const CampoICMS kCampos[] = {
    {"modBC", "N13", "Modalidade de determinação da BC do ICMS"},
    {"pRedBC", "N14", "Percentual de redução da BC"},
    {"vBC", "N15", "Valor da BC do ICMS"},
    {"pICMS", "N16", "Alíquota do ICMS"},
    {"vICMS", "N17", "Valor do ICMS"},
    {"modBCST", "N18", "Modalidade de determinação da BC do ICMS ST"},
    {"pMVAST", "N19", "Percentual da margem de valor Adicionado do ICMS ST"},
    {"pRedBCST", "N20", "Percentual da Redução de BC do ICMS ST"},
    {"vBCST", "N21", "Valor da BC do ICMS ST"},
    {"pICMSST", "N22", "Alíquota do imposto do ICMS ST"},
    {"vICMSST", "N23", "Valor do ICMS ST"},
    {"UFST", "N24", "UF para qual é devido o ICMS ST"},
    {"pBCOp", "N25", "Percentual da BC operação própria"},
    {"vBCSTRet", "N26", "Valor da BC do ICMS Retido Anteriormente"},
    {"vICMSSTRet", "N27", "Valor do ICMS Retido Anteriormente"},
    {"motDesICMS", "N28", "Motivo da desoneração do ICMS"},
    {"pCredSN", "N29", "Alíquota aplicável de cálculo do crédito (Simples Nacional)"},
    {"vCredICMSSN", "N30", "Valor crédito do ICMS que pode ser aproveitado (Simples Nacional)"},
    {"vBCSTDest", "N31", "Valor da BC do ICMS ST da UF destino"},
    {"vICMSSTDest", "N32", "Valor do ICMS ST da UF destino"},
};

// The tax substitution block shared by the CST and the CSOSN groups; a change here reaches all the
// codes that call st.
const char *const kCamposST[] = {"modBCST", "pMVAST?", "pRedBCST?", "vBCST", "pICMSST", "vICMSST"};

} // namespace

// Writes the ICMS group in two steps: the regime and the situation code pick the sub-group, then a
// list of tag names for that code is passed to escrever, which finds value and format. The
// reference is not const because the code in the model may be replaced by a more specific one.
void TNFeEscritor::GerarICMS(int i)
{
    TICMS &icms = NFe->Det[i].Imposto.ICMS;

    auto escrever = [&](const char *nome) {
        QByteArray tag(nome);
        // The mark is cut off before the lookup: "pMVAST?" becomes pMVAST with oc 0, while "vBCST"
        // keeps oc 1.
        const bool opcional = tag.endsWith('?');
        if (opcional)
            tag.chop(1);
        const CampoICMS *def = nullptr;
        for (const CampoICMS &c : kCampos)
            if (tag == c.tag)
                def = &c;
        // An unknown name ends here silently, so a typing error in one of the lists shows up as a
        // missing field.
        if (!def)
            return;
        const int oc = opcional ? 0 : 1;
        const QString desc = TextoDoCampo(def->descricao);
        auto texto = [&](const QString &v, int tamanho) {
            // Passes def->tag rather than the local tag: the name table is keyed by address, and
            // the local bytes are gone after the call. Minimum and maximum are equal, so the text
            // has a fixed length.
            Gerador.GerarCampo(tdTexto, NomeDoCampo(def->id), NomeDoCampo(def->tag), tamanho, tamanho, oc, v, desc);
        };
        auto dec = [&](Currency v, int max) {
            Gerador.GerarCampo(tdDec2, NomeDoCampo(def->id), NomeDoCampo(def->tag), 1, max, oc, v, desc);
        };
        // Picks the model value for the tag. Percentages get a maximum of 5 and amounts 15.
        if (tag == "modBC") texto(DeterminacaoBaseIcmsParaTexto(icms.modBC), 1);
        else if (tag == "modBCST") texto(DeterminacaoBaseIcmsSTParaTexto(icms.modBCST), 1);
        else if (tag == "motDesICMS") texto(MotivoDesoneracaoICMSParaTexto(icms.motDesICMS), 1);
        else if (tag == "UFST") texto(icms.UFST, 2);
        else if (tag == "pRedBC") dec(icms.pRedBC, 5);
        else if (tag == "vBC") dec(icms.vBC, 15);
        else if (tag == "pICMS") dec(icms.pICMS, 5);
        else if (tag == "vICMS") dec(icms.vICMS, 15);
        else if (tag == "pMVAST") dec(icms.pMVAST, 5);
        else if (tag == "pRedBCST") dec(icms.pRedBCST, 5);
        else if (tag == "vBCST") dec(icms.vBCST, 15);
        else if (tag == "pICMSST") dec(icms.pICMSST, 5);
        else if (tag == "vICMSST") dec(icms.vICMSST, 15);
        else if (tag == "pBCOp") dec(icms.pBCOp, 5);
        else if (tag == "vBCSTRet") dec(icms.vBCSTRet, 15);
        else if (tag == "vICMSSTRet") dec(icms.vICMSSTRet, 15);
        else if (tag == "pCredSN") dec(icms.pCredSN, 5);
        else if (tag == "vCredICMSSN") dec(icms.vCredICMSSN, 15);
        else if (tag == "vBCSTDest") dec(icms.vBCSTDest, 15);
        else if (tag == "vICMSSTDest") dec(icms.vICMSSTDest, 15);
    };
    auto lista = [&](std::initializer_list<const char *> tags) {
        for (const char *t : tags)
            escrever(t);
    };
    auto st = [&] {
        for (const char *t : kCamposST)
            escrever(t);
    };
    auto origem = [&] {
        Gerador.GerarCampo(tdTexto, QStringLiteral("N11"), QStringLiteral("orig"), 1, 1, 1,
                           OrigemMercadoriaParaTexto(icms.orig), QStringLiteral("Origem da mercadoria"));
    };

    Gerador.GerarGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    // For this regime CSOSN alone decides and the CST of the item is not looked at; the return
    // below keeps the CST part from adding a second sub-group.
    if (NFe->Emit.CRT == crtSimplesNacional) {
        const QString sufixo = CSOSNIcmsParaGrupo(icms.CSOSN);
        Gerador.GerarGrupo(QStringLiteral("ICMSSN") + sufixo, QStringLiteral("N") + CSOSNIcmsParaIdGrupo(icms.CSOSN));
        origem();
        Gerador.GerarCampo(tdTexto, QStringLiteral("N12a"), QStringLiteral("CSOSN"), 3, 3, 1,
                           CSOSNIcmsParaTexto(icms.CSOSN), QStringLiteral("Código de Situação da Operação – SIMPLES NACIONAL"));
        switch (icms.CSOSN) {
        case csosn101: lista({"pCredSN", "vCredICMSSN"}); break;
        // Credit fields follow the substitution block for 201, while 202 and 203 have the block
        // without credit.
        case csosn201: st(); lista({"pCredSN", "vCredICMSSN"}); break;
        case csosn202: case csosn203: st(); break;
        case csosn500: lista({"vBCSTRet", "vICMSSTRet"}); break;
        case csosn900:
            lista({"modBC", "vBC", "pRedBC?", "pICMS", "vICMS"});
            st();
            lista({"pCredSN", "vCredICMSSN"});
            break;
        // Codes not listed have no values of their own: their group holds just the origin and the
        // CSOSN.
        default: break;
        }
        Gerador.GerarGrupo(QStringLiteral("/ICMSSN") + sufixo, QString());
        Gerador.GerarGrupo(QStringLiteral("/ICMS"), QString());
        return;
    }

    // Any one of the four amounts is enough. A 41 with a vBCSTRet of 100 becomes cstRep41 and is
    // written as ICMSST rather than ICMS40.
    const bool retido = icms.vBCSTRet != 0 || icms.vICMSSTRet != 0 || icms.vBCSTDest != 0 || icms.vICMSSTDest != 0;
    const bool partilha = !icms.UFST.isEmpty() || icms.pBCOp != 0;
    // The replacement stays in the model. Writing the note again gives the same sub-group, but
    // clearing the amounts afterwards does not bring the plain code back.
    if (icms.CST == cst41 && retido)
        icms.CST = cstRep41;
    else if (icms.CST == cst10 && partilha)
        icms.CST = cstPart10;
    else if (icms.CST == cst90 && partilha)
        icms.CST = cstPart90;

    QString sufixo;
    if (!SufixoGrupoICMS(icms.CST, sufixo)) {
        // These codes belong to other documents or select no group of
        // their own; an ICMS nested in ICMS would make the note invalid.
        Gerador.AdicionarAlerta(QStringLiteral("N12"), QStringLiteral("CST"), QStringLiteral("Tributação do ICMS"),
                                QStringLiteral("Código de situação tributária inválido para a NF-e [")
                                    + CSTIcmsParaTexto(icms.CST) + QLatin1Char(']'));
        // Closes the ICMS opened above before leaving, so that the taxes written next do not end
        // up nested in it.
        Gerador.GerarGrupo(QStringLiteral("/ICMS"), QString());
        return;
    }
    Gerador.GerarGrupo(QStringLiteral("ICMS") + sufixo, QStringLiteral("N") + CSTIcmsParaIdGrupo(icms.CST));
    origem();
    Gerador.GerarCampo(tdTexto, QStringLiteral("N12"), QStringLiteral("CST"), 2, 2, 1, CSTIcmsParaTexto(icms.CST),
                       QStringLiteral("Tributação do ICMS"));
    switch (icms.CST) {
    case cst00: lista({"modBC", "vBC", "pICMS", "vICMS"}); break;
    case cst10: lista({"modBC", "vBC", "pICMS", "vICMS"}); st(); break;
    // pRedBC follows vBC here and in the 90 groups, but precedes it in 20 and 70. The lists differ
    // on purpose of the layout and cannot be merged into one.
    case cstPart10: lista({"modBC", "vBC", "pRedBC?", "pICMS", "vICMS"}); st(); lista({"pBCOp", "UFST"}); break;
    case cst20: lista({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"}); break;
    case cst30: st(); break;
    case cst40: case cst41: case cst50:
        escrever("vICMS?");
        // The reason for the exemption goes with an amount: with vICMS at 0 it is left out even if
        // the model has one.
        if (icms.vICMS > 0)
            escrever("motDesICMS?");
        break;
    case cst51: lista({"modBC?", "pRedBC?", "vBC?", "pICMS?", "vICMS?"}); break;
    case cst60:
        // The versions differ in the model fields read, not just in the tags: before 2.00 the
        // retained amounts have to be in vBCST and vICMSST.
        if (v2())
            lista({"vBCSTRet", "vICMSSTRet"});
        else
            lista({"vBCST", "vICMSST"});
        break;
    case cst70: lista({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"}); st(); break;
    case cst90: lista({"modBC", "vBC", "pRedBC?", "pICMS", "vICMS"}); st(); break;
    case cstPart90: lista({"modBC", "vBC", "pRedBC?", "pICMS", "vICMS"}); st(); lista({"pBCOp", "UFST"}); break;
    // All four are required, so amounts left at zero are passed on beside the one that led to this
    // code.
    case cstRep41: lista({"vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}); break;
    default: break;
    }
    // Uses the suffix of the opening tag, which no step in between changes; the inner group has to
    // close before the outer ICMS.
    Gerador.GerarGrupo(QStringLiteral("/ICMS") + sufixo, QString());
    Gerador.GerarGrupo(QStringLiteral("/ICMS"), QString());
}

} // namespace nfe
