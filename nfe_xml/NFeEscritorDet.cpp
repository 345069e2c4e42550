// Writer groups of the items: det, prod with its details, and the imposto
// frame that hands each tax to its own writer.
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"

namespace nfe {

// Writes the det groups, one for each item of the note, and maps ICMS situation codes to the
// sub-group suffixes used by the ICMS writer. GerarDet runs the loop and gives the item index to
// GerarDetProd and GerarDetImposto, which look the item up in the shared model again. Product
// details such as vehicle, medicine, weapon and fuel each decide from the model's content whether
// they appear. Tags, their order and whether they are required depend in places on the layout
// version, so a change has to be checked for 2.00 and for what came before. Limits and invalid
// states are reported as alerts while the data is still written.
bool SufixoGrupoICMS(TnfCSTIcms cst, QString &sufixo)
{
    switch (cst) {
    case cst00: sufixo = QStringLiteral("00"); return true;
    case cst10: sufixo = QStringLiteral("10"); return true;
    case cst20: sufixo = QStringLiteral("20"); return true;
    case cst30: sufixo = QStringLiteral("30"); return true;
    // Three codes share the tag ICMS40; the CST field inside the group is written from the item's
    // own code.
    case cst40: case cst41: case cst50: sufixo = QStringLiteral("40"); return true;
    case cst51: sufixo = QStringLiteral("51"); return true;
    case cst60: sufixo = QStringLiteral("60"); return true;
    case cst70: sufixo = QStringLiteral("70"); return true;
    case cst80: sufixo = QStringLiteral("80"); return true;
    case cst81: sufixo = QStringLiteral("81"); return true;
    case cst90: sufixo = QStringLiteral("90"); return true;
    // Not codes a note has to arrive with: GerarICMS sets them, and cstRep41 below, from 10, 90
    // and 41 when the item's values call for it.
    case cstPart10: case cstPart90: sufixo = QStringLiteral("Part"); return true;
    case cstRep41: sufixo = QStringLiteral("ST"); return true;
    // sufixo is left untouched here; GerarICMS answers false with an alert and an empty ICMS
    // group.
    case cst45: case cstVazio: case cstICMSOutraUF: case cstICMSSN: return false;
    }
    // Reached for a value outside the enumerators above. Without a default label, a compiler that
    // checks enum switches can point out a newly added code.
    return false;
}

void TNFeEscritor::GerarDet()
{
    const int n = NFe->Det.Count();
    for (int i = 0; i < n; ++i) {
        const TDetCollectionItem &item = NFe->Det[i];
        // The number comes from the item itself, not from its place in the list, so the caller is
        // responsible for numbering without gaps or repeats.
        const QString nItem = QString::number(item.Prod.nItem);
        Gerador.GerarGrupo(QStringLiteral("det nItem=\"") + nItem + QLatin1Char('"'), QStringLiteral("H01"));
        GerarDetProd(i);
        GerarDetImposto(i);
        // infAdProd belongs to det, not to the prod and imposto groups just written, so the level
        // is put back to that of det first.
        Gerador.IDNivel = QStringLiteral("H01");
        campo(tdTexto, "V01", "infAdProd", 1, 500, 0, item.infAdProd, QStringLiteral("Informações Adicionais do Produto"));
        Gerador.GerarGrupo(QStringLiteral("/det"), QString());
    }
    // Tested once after the loop: with 991 items all 991 are written and a single alert is added.
    if (n > 990)
        alerta("H02", "nItem", QStringLiteral("Numero do item"), excesso(990));
}

// Writes prod in the layout's element order. In the calls to campo the numbers are minimum length,
// maximum length and oc, where 1 marks a required field and 0 an optional one.
void TNFeEscritor::GerarDetProd(int i)
{
    const TProd &p = NFe->Det[i].Prod;
    Gerador.GerarGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    campo(tdTexto, "I02", "cProd", 1, 60, 1, p.cProd, QStringLiteral("Código do produto ou serviço"));
    // A minimum of 0 together with oc 1 asks for a tag that may have no content, as for goods
    // without a GTIN.
    campo(tdTexto, "I03", "cEAN", 0, 14, 1, p.cEAN, QStringLiteral("GTIN (Global Trade Item Number) do produto"));
    campo(tdTexto, "I04", "xProd", 1, 120, 1, p.xProd, QStringLiteral("Descrição do produto ou serviço"));
    // Required from layout 2.00 on, optional before it.
    campo(tdTexto, "I05", "NCM", 2, 8, v2() ? 1 : 0, p.NCM, QStringLiteral("Código NCM"));
    campo(tdTexto, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, QStringLiteral("EX_TIPI"));
    // Punctuation is removed first, so that a code typed as 5.102 becomes 5102 and fits the exact
    // length of four.
    campo(tdDigitos, "I08", "CFOP", 4, 4, 1, ApenasDigitos(p.CFOP),
          QStringLiteral("Código Fiscal de Operações e Prestações"));
    campo(tdTexto, "I09", "uCom", 1, 6, 1, p.uCom, QStringLiteral("Unidade Comercial"));
    campo(tdDec4, "I10", "qCom", 1, 15, 1, p.qCom, QStringLiteral("Quantidade Comercial"));
    // Unit prices have up to ten decimals from 2.00 on and four before; the same type serves the
    // commercial and the taxable unit, so that both follow the version together.
    const TnfTipoDado unitario = v2() ? tdDec10 : tdDec4;
    campo(unitario, "I10a", "vUnCom", 1, 21, 1, p.vUnCom, QStringLiteral("Valor Unitário de Comercialização"));
    campo(tdDec2, "I11", "vProd", 1, 15, 1, p.vProd, QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
    campo(tdTexto, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, QStringLiteral("GTIN da unidade tributável"));
    campo(tdTexto, "I13", "uTrib", 1, 6, 1, p.uTrib, QStringLiteral("Unidade Tributável"));
    campo(tdDec4, "I14", "qTrib", 1, 15, 1, p.qTrib, QStringLiteral("Quantidade Tributável"));
    campo(unitario, "I14a", "vUnTrib", 1, 21, 1, p.vUnTrib, QStringLiteral("Valor Unitário de tributação"));
    campo(tdDec2, "I15", "vFrete", 1, 15, 0, p.vFrete, QStringLiteral("Valor Total do Frete"));
    campo(tdDec2, "I16", "vSeg", 1, 15, 0, p.vSeg, QStringLiteral("Valor Total do Seguro"));
    campo(tdDec2, "I17", "vDesc", 1, 15, 0, p.vDesc, QStringLiteral("Valor do Desconto"));
    campo(tdDec2, "I17a", "vOutro", 1, 15, 0, p.vOutro, QStringLiteral("Outras despesas acessórias"));
    if (v2())
        campo(tdTexto, "I17b", "indTot", 1, 1, 1, IndicadorTotalParaTexto(p.IndTot),
              QStringLiteral("Indica se valor do Item (vProd) entra no valor total da NF-e"));
    // The import declarations come between the item's values and the purchase order fields; the
    // position is part of the layout.
    GerarDetProdDI(i);
    campo(tdTexto, "I30", "xPed", 1, 15, 0, p.xPed, QStringLiteral("Número do Pedido de Compra"));
    campo(tdInteiro, "I31", "nItemPed", 6, 6, 0, p.nItemPed, QStringLiteral("Item do Pedido de Compra"));
    // Each of these four tests the model for itself and writes nothing when its data is missing.
    // None looks at the others, so an item filled for two of them gets both groups.
    GerarDetProdVeicProd(i);
    GerarDetProdMed(i);
    GerarDetProdArma(i);
    GerarDetProdComb(i);
    Gerador.GerarGrupo(QStringLiteral("/prod"), QString());
}

// Writes a DI group for each import declaration, with its adi groups nested inside. An empty list
// leaves no trace in the XML.
void TNFeEscritor::GerarDetProdDI(int i)
{
    const TDICollection &dis = NFe->Det[i].Prod.DI;
    gruposDe(dis, "DI", "I18", [&](const TDICollectionItem &di) {
        campo(tdTexto, "I19", "nDI", 1, 12, 1, di.nDi, QStringLiteral("Número do Documento de Importação DI/DSI/DA"));
        campo(tdData, "I20", "dDI", 10, 10, 1, di.dDi, QStringLiteral("Data de Registro da DI/DSI/DA"));
        campo(tdTexto, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, QStringLiteral("Local de desembaraço"));
        const QString dUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        campo(tdTexto, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, dUF);
        // The value has already been written; the alert comes in addition and does not remove it.
        if (!UFValida(di.UFDesemb))
            alerta("I22", "UFDesemb", dUF, kInvalido);
        campo(tdData, "I23", "dDesemb", 10, 10, 1, di.dDesemb, QStringLiteral("Data do Desembaraço Aduaneiro"));
        campo(tdTexto, "I24", "cExportador", 1, 60, 1, di.cExportador, QStringLiteral("Código do exportador"));
        gruposDe(di.adi, "adi", "I25", [&](const TAdiCollectionItem &a) {
            campo(tdInteiro, "I26", "nAdicao", 1, 3, 1, a.nAdicao, QStringLiteral("Numero da Adição"));
            campo(tdInteiro, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdic,
                  QStringLiteral("Numero seqüencial do item dentro da Adição"));
            campo(tdTexto, "I28", "cFabricante", 1, 60, 1, a.cFabricante,
                  QStringLiteral("Código do fabricante estrangeiro"));
            campo(tdDec2, "I29", "vDescDI", 1, 15, 0, a.vDescDI, QStringLiteral("Valor do desconto do item da DI – adição"));
        });
        // Inside the DI callback, so the limit applies to each declaration by itself: two
        // declarations with 101 additions each give two alerts, while 60 and 60 give none.
        if (di.adi.Count() > 100)
            alerta("I25", "adi", QStringLiteral("Numero do item"), excesso(100));
    });
    if (dis.Count() > 100)
        alerta("I18", "DI", QStringLiteral("Numero do item"), excesso(100));
}

void TNFeEscritor::GerarDetProdVeicProd(int i)
{
    const TveicProd &v = NFe->Det[i].Prod.veicProd;
    // The chassis number decides whether the item is a vehicle. If it is empty or just spaces, the
    // other vehicle fields are dropped without an alert.
    if (v.chassi.trimmed().isEmpty())
        return;
    Gerador.GerarGrupo(QStringLiteral("veicProd"), QStringLiteral("J01"));
    campo(tdTexto, "J02", "tpOp", 1, 1, 1, TipoOperacaoParaTexto(v.tpOP), QStringLiteral("Tipo da Operação"));
    campo(tdTexto, "J03", "chassi", 17, 17, 1, v.chassi, QStringLiteral("Chassi do veículo"));
    campo(tdTexto, "J04", "cCor", 4, 4, 1, v.cCor, QStringLiteral("Cor do veículo"));
    campo(tdTexto, "J05", "xCor", 1, 40, 1, v.xCor, QStringLiteral("Descrição da cor"));
    campo(tdTexto, "J06", "pot", 4, 4, 1, v.pot, QStringLiteral("Potência do motor"));
    // The same model value under the same id; the tag alone differs between the layouts, and
    // likewise for J13 below.
    if (v2())
        campo(tdTexto, "J07", "cilin", 4, 4, 1, v.Cilin, QStringLiteral("Cilindradas"));
    else
        campo(tdTexto, "J07", "CM3", 4, 4, 1, v.Cilin, QStringLiteral("Cilindradas"));
    campo(tdTexto, "J08", "pesoL", 0, 9, 1, v.pesoL, QStringLiteral("Peso líquido"));
    campo(tdTexto, "J09", "pesoB", 0, 9, 1, v.pesoB, QStringLiteral("Peso bruto"));
    campo(tdTexto, "J10", "nSerie", 0, 9, 1, v.nSerie, QStringLiteral("Serial (série)"));
    campo(tdTexto, "J11", "tpComb", 2, 2, 1, v.tpComb, QStringLiteral("Tipo de combustível"));
    campo(tdTexto, "J12", "nMotor", 0, 21, 1, v.nMotor, QStringLiteral("Número do motor"));
    if (v2())
        campo(tdTexto, "J13", "CMT", 9, 9, 1, v.CMT, QStringLiteral("Capacidade Máxima de Tração"));
    else
        campo(tdTexto, "J13", "CMKG", 9, 9, 1, v.CMT, QStringLiteral("Capacidade Máxima de Tração"));
    campo(tdTexto, "J14", "dist", 0, 4, 1, v.dist, QStringLiteral("Distância entre eixos"));
    campo(tdInteiro, "J16", "anoMod", 0, 4, 1, v.anoMod, QStringLiteral("Ano Modelo de Fabricação"));
    campo(tdInteiro, "J17", "anoFab", 0, 4, 1, v.anoFab, QStringLiteral("Ano de Fabricação"));
    campo(tdTexto, "J18", "tpPint", 0, 1, 1, v.tpPint, QStringLiteral("Tipo de pintura"));
    campo(tdInteiro, "J19", "tpVeic", 0, 2, 1, v.tpVeic, QStringLiteral("Tipo de veículo"));
    campo(tdInteiro, "J20", "espVeic", 0, 1, 1, v.espVeic, QStringLiteral("Espécie de veículo"));
    campo(tdTexto, "J21", "VIN", 0, 1, 1, v.VIN, QStringLiteral("Condição do VIN"));
    campo(tdTexto, "J22", "condVeic", 1, 1, 1, CondicaoVeiculoParaTexto(v.condVeic), QStringLiteral("Condição do veículo"));
    campo(tdTexto, "J23", "cMod", 0, 6, 1, v.cMod, QStringLiteral("Código Marca Modelo"));
    // These three tags are written from layout 2.00 on; values in the model are left out for
    // earlier versions.
    if (v2()) {
        campo(tdTexto, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, QStringLiteral("Código da Cor DENATRAN"));
        campo(tdInteiro, "J25", "lota", 1, 3, 1, v.lota, QStringLiteral("Capacidade máxima de lotação"));
        campo(tdInteiro, "J26", "tpRest", 1, 1, 1, v.tpRest, QStringLiteral("Restrição"));
    }
    Gerador.GerarGrupo(QStringLiteral("/veicProd"), QString());
}

void TNFeEscritor::GerarDetProdMed(int i)
{
    const TmedCollection &meds = NFe->Det[i].Prod.med;
    // gruposDe opens and closes med around the callback, so the callback must write just the
    // fields. No maximum number of lots is checked here.
    gruposDe(meds, "med", "K01", [&](const TmedCollectionItem &m) {
        campo(tdTexto, "K02", "nLote", 1, 20, 1, m.nLote, QStringLiteral("Número do lote do medicamento"));
        campo(tdDec3, "K03", "qLote", 1, 11, 1, m.qLote, QStringLiteral("Quantidade de produtos no lote"));
        campo(tdData, "K04", "dFab", 10, 10, 1, m.dFab, QStringLiteral("Data de Fabricação do medicamento"));
        campo(tdData, "K05", "dVal", 10, 10, 1, m.dVal, QStringLiteral("Data de validade do medicamento"));
        campo(tdDec2, "K06", "vPMC", 1, 15, 1, m.vPMC, QStringLiteral("Preço Máximo ao Consumidor"));
    });
}

void TNFeEscritor::GerarDetProdArma(int i)
{
    const TarmaCollection &armas = NFe->Det[i].Prod.arma;
    // The closing tag again comes from gruposDe, once for each weapon, which lets one item carry
    // several.
    gruposDe(armas, "arma", "L00", [&](const TarmaCollectionItem &a) {
        campo(tdTexto, "L02", "tpArma", 1, 1, 1, TipoArmaParaTexto(a.tpArma), QStringLiteral("Indicador do tipo de arma de fogo"));
        campo(tdTexto, "L03", "nSerie", 1, 9, 1, a.nSerie, QStringLiteral("Número de série da arma"));
        campo(tdTexto, "L04", "nCano", 1, 9, 1, a.nCano, QStringLiteral("Número de série do cano"));
        campo(tdTexto, "L05", "descr", 1, 256, 1, a.descr, QStringLiteral("Descrição completa da arma"));
    });
}

// Writes the fuel details. The two layouts hold the same pieces in a different order, which is why
// CIDE and UFCons are local functions called from both branches.
void TNFeEscritor::GerarDetProdComb(int i)
{
    const TComb &c = NFe->Det[i].Prod.comb;
    // A missing ANP code, zero or less, means the item is not fuel, whatever the other fields
    // contain.
    if (c.cProdANP <= 0)
        return;
    const QString dUF = QStringLiteral("Sigla da UF de Consumo");
    auto gerarCIDE = [&] {
        // One positive value is enough to open the group, and then all three fields are required.
        // With vCIDE at 5 and the rest at 0, the zeros are passed on as well.
        if (c.CIDE.qBCProd > 0 || c.CIDE.vAliqProd > 0 || c.CIDE.vCIDE > 0) {
            Gerador.GerarGrupo(QStringLiteral("CIDE"), QStringLiteral("L105"));
            campo(tdDec4, "L106", "qBCProd", 1, 16, 1, c.CIDE.qBCProd, QStringLiteral("BC do CIDE"));
            campo(tdDec4, "L107", "vAliqProd", 1, 15, 1, c.CIDE.vAliqProd, QStringLiteral("Alíquota do CIDE"));
            campo(tdDec2, "L108", "vCIDE", 1, 15, 1, c.CIDE.vCIDE, QStringLiteral("Valor do CIDE"));
            Gerador.GerarGrupo(QStringLiteral("/CIDE"), QString());
        }
    };
    auto gerarUFCons = [&](const char *id, const QString &uf) {
        // The state is written first and checked afterwards, so an invalid one appears in the XML
        // and in the alerts.
        campo(tdTexto, id, "UFCons", 2, 2, 1, uf, dUF);
        if (!UFValida(uf))
            alerta(id, "UFcons", dUF, kInvalido);
    };
    Gerador.GerarGrupo(QStringLiteral("comb"), QStringLiteral("L01"));
    campo(tdInteiro, "L102", "cProdANP", 9, 9, 1, c.cProdANP, QStringLiteral("Código de produto da ANP"));
    if (!c.CODIF.trimmed().isEmpty())
        campo(tdDigitos, "L103", "CODIF", 0, 21, 1, c.CODIF, QStringLiteral("Código de autorização / registro do CODIF"));
    // Tested against zero, not for a positive value, so a negative quantity is passed on too.
    if (c.qTemp != 0)
        campo(tdDec4, "L104", "qTemp", 1, 16, 1, c.qTemp,
              QStringLiteral("Quantidade de combustível faturada à temperatura ambiente"));
    // Looks at amounts alone. A consumption state given in ICMSCons without any amount does not
    // select the older ICMS form.
    const bool icmsComb = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 || c.ICMS.vICMSST > 0
                          || c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0
                          || c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
    // From 2.00 on the ICMS amounts of the fuel are not written at all, and UFCons stands directly
    // in comb ahead of CIDE. Before 2.00 that form serves fuel without ICMS amounts; a vICMS of
    // 18, for example, leads to the other branch, where CIDE comes first and UFCons moves into
    // ICMSCons.
    if (v2() || !icmsComb) {
        gerarUFCons("L120", c.UFcons);
        gerarCIDE();
    } else {
        gerarCIDE();
        Gerador.GerarGrupo(QStringLiteral("ICMSComb"), QStringLiteral("L109"));
        campo(tdDec2, "L110", "vBCICMS", 1, 15, 1, c.ICMS.vBCICMS, QStringLiteral("BC do ICMS"));
        campo(tdDec2, "L111", "vICMS", 1, 15, 1, c.ICMS.vICMS, QStringLiteral("Valor do ICMS"));
        campo(tdDec2, "L112", "vBCICMSST", 1, 15, 1, c.ICMS.vBCICMSST, QStringLiteral("BC do ICMS ST retido"));
        campo(tdDec2, "L113", "vICMSST", 1, 15, 1, c.ICMS.vICMSST, QStringLiteral("Valor do ICMS ST retido"));
        Gerador.GerarGrupo(QStringLiteral("/ICMSComb"), QString());
        if (c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0) {
            Gerador.GerarGrupo(QStringLiteral("ICMSInter"), QStringLiteral("L114"));
            campo(tdDec2, "L115", "vBCICMSSTDest", 1, 15, 1, c.ICMSInter.vBCICMSSTDest,
                  QStringLiteral("BC do ICMS ST da UF destino"));
            campo(tdDec2, "L116", "vICMSSTDest", 1, 15, 1, c.ICMSInter.vICMSSTDest,
                  QStringLiteral("Valor do ICMS ST da UF destino"));
            Gerador.GerarGrupo(QStringLiteral("/ICMSInter"), QString());
        }
        // Here the state by itself does open the group, unlike in the test for icmsComb; it counts
        // once some other amount has led into this branch.
        if (c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0 || !c.ICMSCons.UFcons.isEmpty()) {
            Gerador.GerarGrupo(QStringLiteral("ICMSCons"), QStringLiteral("L117"));
            campo(tdDec2, "L118", "vBCICMSSTCons", 1, 15, 1, c.ICMSCons.vBCICMSSTCons,
                  QStringLiteral("BC do ICMS ST da UF de consumo"));
            campo(tdDec2, "L119", "vICMSSTCons", 1, 15, 1, c.ICMSCons.vICMSSTCons,
                  QStringLiteral("Valor do ICMS ST da UF de consumo"));
            gerarUFCons("L120", c.ICMSCons.UFcons);
            Gerador.GerarGrupo(QStringLiteral("/ICMSCons"), QString());
        }
    }
    Gerador.GerarGrupo(QStringLiteral("/comb"), QString());
}

void TNFeEscritor::GerarDetImposto(int i)
{
    const TImposto &imp = NFe->Det[i].Imposto;
    Gerador.GerarGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    // Service tax and ICMS, IPI and II exclude each other at this point: an ISSQN situation code
    // makes the item a service. The PIS and COFINS writers below run for both kinds.
    if (imp.ISSQN.cSitTrib != ISSQNcSitTribVazio) {
        GerarISSQN(i);
    } else {
        GerarICMS(i);
        GerarIPI(i);
        GerarII(i);
    }
    GerarPIS(i);
    GerarPISST(i);
    GerarCOFINS(i);
    GerarCOFINSST(i);
    // Before 2.00 an item without an ISSQN situation code also goes through GerarISSQN, at the end
    // of the group. The condition is the reverse of the one above, so GerarISSQN runs once for an
    // item and not twice.
    if (!v2() && imp.ISSQN.cSitTrib == ISSQNcSitTribVazio)
        GerarISSQN(i);
    Gerador.GerarGrupo(QStringLiteral("/imposto"), QString());
}

} // namespace nfe
