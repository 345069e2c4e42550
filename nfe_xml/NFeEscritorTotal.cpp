// Writer of the totals group: the values the model holds, unchecked
// against the items.
#include "nfe_xml/NFeEscritor.h"

namespace nfe {

// Opens the group, lets the three writers fill it in turn, then closes it with the slash form of
// the name. The order of the calls is the order of the elements in the XML. The first writer puts
// its group out whatever the amounts are; the other two write nothing when they find no positive
// amount. All of them read through NFe, so the model must be in place before the call.
void TNFeEscritor::GerarTotal()
{
    Gerador.GerarGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    GerarICMSTot();
    GerarISSQNtot();
    GerarRetTrib();
    Gerador.GerarGrupo(QStringLiteral("/total"), QString());
}

void TNFeEscritor::GerarICMSTot()
{
    // Amounts are not tested here: a document whose totals are all zero still gets the group. The
    // fields pass 1 in the argument before the value, where the two optional groups below pass 0.
    const TICMSTot &t = NFe->Total.ICMSTot;
    Gerador.GerarGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
    campo(tdDec2, "W03", "vBC", 1, 15, 1, t.vBC, QStringLiteral("Base de Cálculo do ICMS"));
    campo(tdDec2, "W04", "vICMS", 1, 15, 1, t.vICMS, QStringLiteral("Valor Total do ICMS"));
    campo(tdDec2, "W05", "vBCST", 1, 15, 1, t.vBCST, QStringLiteral("Base de Cálculo do ICMS ST"));
    campo(tdDec2, "W06", "vST", 1, 15, 1, t.vST, QStringLiteral("Valor Total do ICMS ST"));
    campo(tdDec2, "W07", "vProd", 1, 15, 1, t.vProd, QStringLiteral("Valor Total dos produtos e serviços"));
    campo(tdDec2, "W08", "vFrete", 1, 15, 1, t.vFrete, QStringLiteral("Valor Total do Frete"));
    campo(tdDec2, "W09", "vSeg", 1, 15, 1, t.vSeg, QStringLiteral("Valor Total do Seguro"));
    campo(tdDec2, "W10", "vDesc", 1, 15, 1, t.vDesc, QStringLiteral("Valor Total do Desconto"));
    campo(tdDec2, "W11", "vII", 1, 15, 1, t.vII, QStringLiteral("Valor Total do II"));
    campo(tdDec2, "W12", "vIPI", 1, 15, 1, t.vIPI, QStringLiteral("Valor Total do IPI"));
    campo(tdDec2, "W13", "vPIS", 1, 15, 1, t.vPIS, QStringLiteral("Valor do PIS"));
    campo(tdDec2, "W14", "vCOFINS", 1, 15, 1, t.vCOFINS, QStringLiteral("Valor do COFINS"));
    campo(tdDec2, "W15", "vOutro", 1, 15, 1, t.vOutro, QStringLiteral("Outras Despesas acessórias"));
    campo(tdDec2, "W16", "vNF", 1, 15, 1, t.vNF, QStringLiteral("Valor Total da NF-e"));
    Gerador.GerarGrupo(QStringLiteral("/ICMSTot"), QString());
}

void TNFeEscritor::GerarISSQNtot()
{
    const TISSQNtot &t = NFe->Total.ISSQNtot;
    // One amount above zero brings in the whole group: with only vISS at 12.50, all five campo
    // calls run, the other four with 0. Zero and negative amounts do not count. Returning before
    // GerarGrupo matters, as an opened group must also be closed.
    if (!(t.vServ > 0 || t.vBC > 0 || t.vISS > 0 || t.vPIS > 0 || t.vCOFINS > 0))
        return;
    Gerador.GerarGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W17"));
    campo(tdDec2, "W18", "vServ", 1, 15, 0, t.vServ, QStringLiteral("Valor Total dos Serviços sob não-incidência ou não tributados pelo ICMS"));
    campo(tdDec2, "W19", "vBC", 1, 15, 0, t.vBC, QStringLiteral("Base de Cálculo do ISS"));
    campo(tdDec2, "W20", "vISS", 1, 15, 0, t.vISS, QStringLiteral("Valor Total do ISS"));
    campo(tdDec2, "W21", "vPIS", 1, 15, 0, t.vPIS, QStringLiteral("Valor do PIS sobre serviços"));
    campo(tdDec2, "W22", "vCOFINS", 1, 15, 0, t.vCOFINS, QStringLiteral("Valor do COFINS sobre serviços"));
    Gerador.GerarGrupo(QStringLiteral("/ISSQNtot"), QString());
}

void TNFeEscritor::GerarRetTrib()
{
    const TretTrib &t = NFe->Total.retTrib;
    // The same rule over seven amounts. Bases count as well as taxes, so a vBCIRRF of 100 with
    // vIRRF at 0 still writes the group.
    if (!(t.vRetPIS > 0 || t.vRetCOFINS > 0 || t.vRetCSLL > 0 || t.vBCIRRF > 0 || t.vIRRF > 0 || t.vBCRetPrev > 0
          || t.vRetPrev > 0))
        return;
    Gerador.GerarGrupo(QStringLiteral("retTrib"), QStringLiteral("W23"));
    campo(tdDec2, "W24", "vRetPIS", 1, 15, 0, t.vRetPIS, QStringLiteral("Valor Retido de PIS"));
    campo(tdDec2, "W25", "vRetCOFINS", 1, 15, 0, t.vRetCOFINS, QStringLiteral("Valor Retido de COFINS"));
    campo(tdDec2, "W26", "vRetCSLL", 1, 15, 0, t.vRetCSLL, QStringLiteral("Valor Retido de CSLL"));
    campo(tdDec2, "W27", "vBCIRRF", 1, 15, 0, t.vBCIRRF, QStringLiteral("Base de Cálculo do IRRF"));
    campo(tdDec2, "W28", "vIRRF", 1, 15, 0, t.vIRRF, QStringLiteral("Valor Retido do IRRF"));
    campo(tdDec2, "W29", "vBCRetPrev", 1, 15, 0, t.vBCRetPrev, QStringLiteral("Base de Cálculo da Retenção da Previdência Social"));
    campo(tdDec2, "W30", "vRetPrev", 1, 15, 0, t.vRetPrev, QStringLiteral("Valor da Retenção da Previdência Social"));
    Gerador.GerarGrupo(QStringLiteral("/retTrib"), QString());
}

} // namespace nfe
