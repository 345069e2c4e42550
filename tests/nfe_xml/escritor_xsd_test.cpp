// Whole documents written from small models, checked against the published
// NF-e 2.00 schema.
#include "Fixtures.h"
#include "ValidacaoXsd.h"

#include "nfe_xml/NFeEscritor.h"

#include <functional>
#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Pairs a label, printed when an expectation fails, with a function that edits the note returned
// by NotaVendaNormal(). Holding it as std::function lets the table mix an empty lambda, which
// leaves the note as it is, with the plain functions below.
struct Cenario {
    const char *nome;
    std::function<void(TNFe &)> ajustar;
};

// Runs the writer once over the note and copies the text out of its generator before the local
// writer goes away. The result of GerarXmlNFe() is not kept, so a caller that cares about alerts
// has to pass a list.
QString escrever(TNFe &nota, QStringList *alertas = nullptr)
{
    TNFeEscritor w(nota);
    w.GerarXmlNFe();
    if (alertas)
        *alertas = w.Gerador.ListaDeAlertas;
    return w.Gerador.ArquivoFormatoXML;
}

// Turns the fixture's item into a 101 with credit and adds a 500 with values retained earlier.
// Each item reference is finished with before AdicionarItem() runs again, here and in the
// functions below, so nothing depends on references surviving growth of the list.
void simplesNacional(TNFe &n)
{
    n.Emit.CRT = crtSimplesNacional;
    TICMS &a = n.Det[0].Imposto.ICMS;
    a.CSOSN = csosn101;
    a.pCredSN = Currency(2.56);
    // Credit of 2.56% on the item's 100.00 gives 2.56.
    a.vCredICMSSN = Currency(2.56);
    TICMS &b = AdicionarItem(n, 2, 50).Imposto.ICMS;
    b.CSOSN = csosn500;
    b.vBCSTRet = Currency(40);
    b.vICMSSTRet = Currency(7.2);
    // Neither item has an ICMS base or value of its own now, so the totals for them go back to
    // zero.
    n.Total.ICMSTot.vBC = 0;
    n.Total.ICMSTot.vICMS = 0;
}

// The other Simples Nacional groups: 102, 201, 202 and 900.
void simplesNacionalOutros(TNFe &n)
{
    n.Emit.CRT = crtSimplesNacional;
    n.Det[0].Imposto.ICMS.CSOSN = csosn102;
    int item = 2;
    // The same values go into all three codes, although the schema's group for 202 has no credit
    // fields. The writer has to choose what to write by CSOSN, or that item fails validation.
    for (TnfCSOSNIcms c : {csosn201, csosn202, csosn900}) {
        TICMS &a = AdicionarItem(n, item++, 10).Imposto.ICMS;
        a.CSOSN = c;
        a.modBCST = dbisMargemValorAgregado;
        a.vBCST = Currency(14);
        a.pICMSST = Currency(18);
        // 18% of the 14.00 base is 2.52; less the 1.80 of the item's own 10.00 at 18%, 0.72 is
        // left.
        a.vICMSST = Currency(0.72);
        a.pCredSN = Currency(1.25);
        // 1.25% of 10.00 is 0.125, entered as 0.13.
        a.vCredICMSSN = Currency(0.13);
    }
    n.Total.ICMSTot.vBC = 0;
    n.Total.ICMSTot.vICMS = 0;
}

// Covers tax substitution in three forms: charged now (10), retained earlier (60) and combined
// with a reduced base (70).
void substituicao(TNFe &n)
{
    TICMS &a = n.Det[0].Imposto.ICMS;
    a.CST = cst10;
    a.modBCST = dbisMargemValorAgregado;
    a.pMVAST = Currency(40);
    // 100.00 plus the 40% margin gives a base of 140.00. 18% of that is 25.20, and taking off the
    // item's own 18.00 leaves the 7.20 of vICMSST.
    a.vBCST = Currency(140);
    a.pICMSST = Currency(18);
    a.vICMSST = Currency(7.2);
    TICMS &b = AdicionarItem(n, 2, 80).Imposto.ICMS;
    b.CST = cst60;
    b.vBCSTRet = Currency(80);
    b.vICMSSTRet = Currency(3.5);
    TICMS &c = AdicionarItem(n, 3, 30).Imposto.ICMS;
    c.CST = cst70;
    c.pRedBC = Currency(10);
    c.modBCST = dbisPauta;
    // Only the first item feeds these totals: the amounts of the 60 were retained earlier, and the
    // 70 is given no substitution base or value.
    n.Total.ICMSTot.vBCST = Currency(140);
    n.Total.ICMSTot.vST = Currency(7.2);
}

// Sets a taxed item (50) at 10% of 100.00 beside an untaxed one (53) that gets nothing but its
// code, so both shapes of the IPI group are written.
void ipi(TNFe &n)
{
    TIPI &a = n.Det[0].Imposto.IPI;
    a.CST = ipi50;
    a.vBC = Currency(100);
    a.pIPI = Currency(10);
    a.vIPI = Currency(10);
    TIPI &b = AdicionarItem(n, 2, 20).Imposto.IPI;
    b.CST = ipi53;
    n.Total.ICMSTot.vIPI = Currency(10);
}

// Turns the sale into an entry from abroad, with one import declaration holding one addition.
void importacao(TNFe &n)
{
    n.Ide.tpNF = tnEntrada;
    n.Ide.natOp = QStringLiteral("IMPORTACAO");
    TDest &d = n.Dest;
    // A foreign supplier has neither document nor state registration. For country 2496 the
    // generator writes an empty CNPJ element and raises no alert, as the CNPJouCPF test in
    // gerador_test.cpp shows.
    d.CNPJCPF.clear();
    d.IE.clear();
    d.xNome = QStringLiteral("FORNECEDOR EXTERIOR INC");
    d.EnderDest.cPais = 2496;
    d.EnderDest.xPais = QStringLiteral("ESTADOS UNIDOS");
    d.EnderDest.UF = QStringLiteral("EX");
    d.EnderDest.CEP = 0;
    TDetCollectionItem &it = n.Det[0];
    it.Prod.CFOP = QStringLiteral("3102");
    TDICollectionItem &di = it.Prod.DI.Add();
    di.nDi = QStringLiteral("1234567890");
    di.dDi = QDateTime(QDate(2012, 2, 20), QTime(0, 0));
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = QDateTime(QDate(2012, 2, 25), QTime(0, 0));
    di.cExportador = QStringLiteral("EXP001");
    // The schema wants at least one addition inside each declaration, so a DI without this entry
    // would not validate.
    TAdiCollectionItem &ad = di.adi.Add();
    ad.nAdicao = 1;
    ad.nSeqAdic = 1;
    ad.cFabricante = QStringLiteral("FAB01");
    it.Imposto.II.vBc = Currency(100);
    it.Imposto.II.vII = Currency(12);
    n.Total.ICMSTot.vII = Currency(12);
}

// Fills the carrier, its vehicle, one trailer and one volume. Add() returns the new entry by
// reference, and it is filled in place.
void transporte(TNFe &n)
{
    TTransp &t = n.Transp;
    t.modFrete = mfContaEmitente;
    t.Transporta.CNPJCPF = QStringLiteral("11222333000181");
    t.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS LTDA");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.xEnder = QStringLiteral("RODOVIA BR 116 KM 10");
    t.Transporta.xMun = QStringLiteral("SAO PAULO");
    t.Transporta.UF = QStringLiteral("SP");
    t.veicTransp.placa = QStringLiteral("ABC1234");
    t.veicTransp.UF = QStringLiteral("SP");
    TreboqueCollectionItem &r = t.Reboque.Add();
    r.placa = QStringLiteral("XYZ9876");
    r.UF = QStringLiteral("SP");
    TVolCollectionItem &v = t.Vol.Add();
    v.qVol = 3;
    v.esp = QStringLiteral("CAIXA");
    v.marca = QStringLiteral("ORVAN");
    v.nVol = QStringLiteral("1 A 3");
    v.pesoL = Currency(12.5);
    v.pesoB = Currency(13.25);
    // Two seals under a single volume check that the nested list repeats inside its parent.
    v.Lacres.Add().nLacre = QStringLiteral("L001");
    v.Lacres.Add().nLacre = QStringLiteral("L002");
}

// Splits an invoice of 100.00 into three instalments and adds free text and one named observation.
void cobranca(TNFe &n)
{
    n.Ide.indPag = ipPrazo;
    n.Cobr.Fat.nFat = QStringLiteral("1234");
    n.Cobr.Fat.vOrig = Currency(100);
    n.Cobr.Fat.vLiq = Currency(100);
    for (int i = 1; i <= 3; ++i) {
        TDupCollectionItem &d = n.Cobr.Dup.Add();
        d.nDup = QStringLiteral("1234/%1").arg(i);
        // Months 3 + i give due dates of 5 April, 5 May and 5 June 2012.
        d.dVenc = QDateTime(QDate(2012, 3 + i, 5), QTime(0, 0));
        // The last instalment takes the odd cent: 33.33 + 33.33 + 33.34 = 100.00.
        d.vDup = Currency(i < 3 ? 33.33 : 33.34);
    }
    n.InfAdic.infCpl = QStringLiteral("PAGAMENTO EM 3 PARCELAS");
    TobsContCollectionItem &o = n.InfAdic.obsCont.Add();
    o.xCampo = QStringLiteral("Pedido");
    o.xTexto = QStringLiteral("PED-77");
}

// One item per situation code that has a group of its own, beyond 00.
void gruposDeICMS(TNFe &n)
{
    // Numbering starts at 2 because the fixture's note already holds its first item in Det[0].
    int item = 2;
    // Adds an item of 10.00 under the given code and hands back its ICMS for further edits. The
    // explicit reference return type matters: without it the lambda would return a copy and the
    // edits would not reach the note.
    const auto novo = [&](TnfCSTIcms cst) -> TICMS & {
        TICMS &a = AdicionarItem(n, item++, 10).Imposto.ICMS;
        a.CST = cst;
        return a;
    };
    TICMS &c20 = novo(cst20);
    c20.pRedBC = Currency(10);
    TICMS &c30 = novo(cst30);
    c30.modBCST = dbisMargemValorAgregado;
    c30.pMVAST = Currency(40);
    TICMS &c40 = novo(cst40);
    // 1.80 is 18% of the item's 10.00, the tax relieved, and it goes together with the reason in
    // motDesICMS.
    c40.vICMS = Currency(1.8);
    c40.motDesICMS = mdiSuframa;
    // The counterpart of the 40 above: no relieved value and no reason given.
    novo(cst41).vICMS = 0;
    TICMS &c51 = novo(cst51);
    c51.vBC = c51.pICMS = c51.vICMS = 0;
    novo(cst90);
    // In the schema UFST and pBCOp belong to a separate group for ICMS shared between states,
    // which uses the same codes 10 and 90 as the ordinary groups. The CST alone therefore does not
    // settle which group is right.
    TICMS &p10 = novo(cst10);
    p10.UFST = QStringLiteral("SP");
    p10.pBCOp = Currency(40);
    TICMS &p90 = novo(cst90);
    p90.UFST = QStringLiteral("RJ");
    p90.pBCOp = Currency(60);
    // Code 41 a second time, now with retained substitution values. The schema has these in
    // another group than the plain 41 added earlier.
    TICMS &r41 = novo(cst41);
    r41.vBCSTRet = Currency(10);
    r41.vICMSSTRet = Currency(1.8);
}

// PIS and COFINS in every form, their ST groups, IPI by the unit and an
// item of services under ISSQN.
void contribuicoesEServicos(TNFe &n)
{
    // One item mixes the two ways of charging: PIS by quantity and COFINS by percentage, then the
    // reverse for their ST groups. By quantity, 2 x 0.50 = 1.00 and 2 x 0.30 = 0.60; by
    // percentage, 3% of 10.00 = 0.30 and 1.65% of 10.00 = 0.165, entered as 0.17.
    TImposto &q = AdicionarItem(n, 2, 10).Imposto;
    q.PIS.CST = pis03;
    q.PIS.qBCProd = Currency(2);
    q.PIS.vAliqProd = Currency(0.5);
    q.PIS.vPIS = Currency(1);
    q.COFINS.CST = cof99;
    q.COFINS.vBC = Currency(10);
    q.COFINS.pCOFINS = Currency(3);
    q.COFINS.vCOFINS = Currency(0.3);
    q.PISST.vBc = Currency(10);
    q.PISST.pPis = Currency(1.65);
    q.PISST.vPIS = Currency(0.17);
    q.COFINSST.qBCProd = Currency(2);
    q.COFINSST.vAliqProd = Currency(0.3);
    q.COFINSST.vCOFINS = Currency(0.6);
    // IPI by the unit: 2 x 1.50 = 3.00, with no base or percentage set.
    q.IPI.CST = ipi99;
    q.IPI.qUnid = Currency(2);
    q.IPI.vUnid = Currency(1.5);
    q.IPI.vIPI = Currency(3);
    // For these codes the contribution groups get only the CST, with no base, rate or value.
    TImposto &nt = AdicionarItem(n, 3, 10).Imposto;
    nt.PIS.CST = pis07;
    nt.COFINS.CST = cof06;
    // In the schema an item carries either ISSQN or the ICMS, IPI and II groups, so services need
    // an item of their own. The tax is 5% of 50.00 = 2.50, repeated in ISSQNtot.
    TDetCollectionItem &s = AdicionarItem(n, 4, 50);
    s.Prod.CFOP = QStringLiteral("5933");
    s.Imposto.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
    s.Imposto.ISSQN.vBC = Currency(50);
    s.Imposto.ISSQN.vAliq = Currency(5);
    s.Imposto.ISSQN.vISSQN = Currency(2.5);
    s.Imposto.ISSQN.cMunFG = 3550308;
    s.Imposto.ISSQN.cListServ = 1401;
    s.infAdProd = QStringLiteral("SERVICO DE MANUTENCAO");
    n.Total.ISSQNtot.vServ = Currency(50);
    n.Total.ISSQNtot.vBC = Currency(50);
    n.Total.ISSQNtot.vISS = Currency(2.5);
    n.Total.retTrib.vRetPIS = Currency(0.33);
}

// References, pick-up and delivery places, the carrier's retained ICMS, a
// wagon, export, purchase and the additional information groups.
void referenciasELocais(TNFe &n)
{
    // This single entry holds two kinds of reference at once, while the schema allows one kind per
    // NFref element. To keep both, the writer has to open an element for each.
    TNFrefCollectionItem &r = n.Ide.NFref.Add();
    r.refNFe = QStringLiteral("35120311222333000181550010000012341123456780");
    r.RefNF.cUF = 35;
    r.RefNF.AAMM = QStringLiteral("1202");
    r.RefNF.CNPJ = QStringLiteral("11222333000181");
    r.RefNF.modelo = 1;
    r.RefNF.serie = 1;
    r.RefNF.nNF = 77;
    TNFrefCollectionItem &e = n.Ide.NFref.Add();
    e.RefECF.modelo = ECFModRef2D;
    e.RefECF.nECF = QStringLiteral("1");
    e.RefECF.nCOO = QStringLiteral("123");
    n.Retirada.CNPJCPF = QStringLiteral("11222333000181");
    n.Retirada.xLgr = QStringLiteral("RUA DO DEPOSITO");
    n.Retirada.nro = QStringLiteral("5");
    n.Retirada.xBairro = QStringLiteral("INDUSTRIAL");
    n.Retirada.cMun = 3550308;
    n.Retirada.xMun = QStringLiteral("SAO PAULO");
    n.Retirada.UF = QStringLiteral("SP");
    // Copies the whole pick-up place, so Retirada must be complete by now. The lines below replace
    // the document, city and state; street, number and district stay the same.
    n.Entrega = n.Retirada;
    n.Entrega.CNPJCPF = QStringLiteral("33009911002506");
    n.Entrega.cMun = 3304557;
    n.Entrega.xMun = QStringLiteral("RIO DE JANEIRO");
    n.Entrega.UF = QStringLiteral("RJ");
    TTransp &t = n.Transp;
    t.modFrete = mfContaDestinatario;
    t.retTransp.vServ = Currency(50);
    t.retTransp.vBCRet = Currency(50);
    t.retTransp.pICMSRet = Currency(12);
    // 12% of the 50.00 base is 6.00.
    t.retTransp.vICMSRet = Currency(6);
    t.retTransp.CFOP = QStringLiteral("5353");
    t.retTransp.cMunFG = 3550308;
    // The wagon stands in for the vehicle and trailer, which the transporte scenario covers.
    t.vagao = QStringLiteral("VAGAO 12");
    n.exporta.UFembarq = QStringLiteral("SP");
    n.exporta.xLocEmbarq = QStringLiteral("PORTO DE SANTOS");
    n.compra.xPed = QStringLiteral("PED-1");
    n.InfAdic.infAdFisco = QStringLiteral("REGIME ESPECIAL 123");
    TobsFiscoCollectionItem &f = n.InfAdic.obsFisco.Add();
    f.xCampo = QStringLiteral("Regime");
    f.xTexto = QStringLiteral("123");
    TprocRefCollectionItem &pr = n.InfAdic.procRef.Add();
    pr.nProc = QStringLiteral("0001234-56");
    pr.indProc = ipJusticaFederal;
}

// Product details: a vehicle, a medicine, a weapon and a fuel, one item each.
void detalhesDoProduto(TNFe &n)
{
    // The schema accepts only one of these detail groups per product, which is why they cannot
    // share an item. Codes such as 0001 and 01 are held as text so that their leading zeros
    // survive.
    TveicProd &v = AdicionarItem(n, 2, 50000).Prod.veicProd;
    v.tpOP = toVendaConcessionaria;
    v.chassi = QStringLiteral("9BWZZZ377VT004251");
    v.cCor = QStringLiteral("0001");
    v.xCor = QStringLiteral("BRANCO");
    v.pot = QStringLiteral("0100");
    v.Cilin = QStringLiteral("1600");
    v.pesoL = QStringLiteral("1000");
    v.pesoB = QStringLiteral("1100");
    v.nSerie = QStringLiteral("123456789");
    v.tpComb = QStringLiteral("16");
    v.nMotor = QStringLiteral("ABC123");
    v.CMT = QStringLiteral("1500.0000");
    v.dist = QStringLiteral("2500");
    v.anoMod = 2012;
    v.anoFab = 2012;
    v.tpPint = QStringLiteral("S");
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = QStringLiteral("N");
    v.cMod = QStringLiteral("123456");
    v.cCorDENATRAN = QStringLiteral("01");
    v.lota = 5;
    // Zero is a real code here and has to reach the document. The generator drops a zero integer
    // when the field's occurrence is 0, so this field depends on being written as mandatory.
    v.tpRest = 0;
    TmedCollectionItem &m = AdicionarItem(n, 3, 20).Prod.med.Add();
    m.nLote = QStringLiteral("L123");
    m.qLote = Currency(10);
    m.dFab = QDateTime(QDate(2012, 1, 10), QTime(0, 0));
    m.dVal = QDateTime(QDate(2014, 1, 10), QTime(0, 0));
    m.vPMC = Currency(12.5);
    TarmaCollectionItem &a = AdicionarItem(n, 4, 3000).Prod.arma.Add();
    a.tpArma = taUsoPermitido;
    a.nSerie = QStringLiteral("S123");
    a.nCano = QStringLiteral("C123");
    a.descr = QStringLiteral("PISTOLA CALIBRE 380");
    TComb &c = AdicionarItem(n, 5, 300).Prod.comb;
    c.cProdANP = 320102001;
    c.UFcons = QStringLiteral("SP");
}

// A producer's note and a CT-e referenced, an issue by the tax office and
// the sugar-cane supply with its days and deductions.
void produtorAvulsaECana(TNFe &n)
{
    // As in referenciasELocais, one entry carries two kinds of reference. The modelo of RefNFP is
    // text, unlike the number in RefNF, and so keeps the zero of 04.
    TNFrefCollectionItem &r = n.Ide.NFref.Add();
    r.RefNFP.cUF = 35;
    r.RefNFP.AAMM = QStringLiteral("1202");
    r.RefNFP.CNPJCPF = QStringLiteral("12345678909");
    r.RefNFP.IE = QStringLiteral("110042490114");
    r.RefNFP.modelo = QStringLiteral("04");
    r.RefNFP.serie = 1;
    r.RefNFP.nNF = 55;
    r.refCTe = QStringLiteral("35120311222333000181550010000012341123456780");
    n.Ide.procEmi = peAvulsaFisco;
    TAvulsa &a = n.Avulsa;
    a.CNPJ = QStringLiteral("46377222000129");
    a.xOrgao = QStringLiteral("POSTO FISCAL");
    a.matr = QStringLiteral("12345");
    a.xAgente = QStringLiteral("AGENTE FISCAL");
    a.UF = QStringLiteral("SP");
    a.repEmi = QStringLiteral("DRT-1");
    a.dPag = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
    TCana &c = n.cana;
    c.safra = QStringLiteral("2011/2012");
    c.ref = QStringLiteral("03/2012");
    // Two days of 10 make the month's 20; with the earlier 100 the overall total is 120. The value
    // of 100.00 less the 5.00 deduction leaves 95.00.
    for (int dia = 1; dia <= 2; ++dia) {
        TForDiaCollectionItem &f = c.fordia.Add();
        f.dia = dia;
        f.qtde = Currency(10);
    }
    c.qTotMes = 20;
    c.qTotAnt = 100;
    c.qTotGer = 120;
    TDeducCollectionItem &d = c.deduc.Add();
    d.xDed = QStringLiteral("FUNRURAL");
    d.vDed = Currency(5);
    c.vFor = Currency(100);
    c.vTotDed = Currency(5);
    c.vLiqFor = Currency(95);
}

// The document 123 is neither 11 nor 14 digits long. The scenario still has to pass without
// alerts, which holds only if the writer does not use the recipient's own document in this
// environment.
void homologacao(TNFe &n)
{
    n.Ide.tpAmb = taHomologacao;
    n.Dest.CNPJCPF = QStringLiteral("123");
}

} // namespace

// Each scenario must produce no alerts, fail the schema while unsigned and pass once a placeholder
// signature is added. The schema judges structure and formats, not whether totals agree with the
// items.
TEST(NFeEscritorXsd, DocumentosValidamNoEsquema)
{
    const Cenario cenarios[] = {
        {"venda normal ICMS 00", [](TNFe &) {}},
        {"Simples Nacional 101 e 500", simplesNacional},
        {"Simples Nacional 102, 201, 202 e 900", simplesNacionalOutros},
        {"ICMS ST", substituicao},
        {"IPI", ipi},
        {"importacao com DI", importacao},
        {"transporte com volumes", transporte},
        {"cobranca com parcelas", cobranca},
        {"destinatario em homologacao", homologacao},
        {"grupos de ICMS", gruposDeICMS},
        {"PIS, COFINS, ST, IPI por unidade e ISSQN", contribuicoesEServicos},
        {"referencias, locais, transporte retido e informacoes", referenciasELocais},
        {"veiculo, medicamento, arma e combustivel", detalhesDoProduto},
        {"nota de produtor, CT-e, avulsa e cana", produtorAvulsaECana},
    };
    for (const Cenario &c : cenarios) {
        // A fresh note for each scenario keeps one function's edits out of the next.
        auto nota = NotaVendaNormal();
        c.ajustar(*nota);
        QStringList alertas;
        const QString xml = escrever(*nota, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << c.nome << "\n" << qPrintable(alertas.join('\n'));
        // The model has no signature data here, so the writer must not emit an empty Signature
        // group.
        EXPECT_FALSE(xml.contains(QStringLiteral("<Signature"))) << c.nome;
        // Without a signature the schema refuses it: the validator is live.
        EXPECT_NE(ErrosXsd(xml), QString()) << c.nome;
        // ErrosXsd() returns an empty text for a valid document, so on failure the comparison
        // itself prints the schema's messages.
        EXPECT_EQ(ErrosXsd(ComAssinaturaFicticia(xml)).toStdString(), std::string()) << c.nome << "\n" << qPrintable(xml);
    }
}

// With all three signature fields filled, the writer adds the Signature itself, after infNFe and
// inside NFe. The schema only checks that the values have the right form; nothing is verified
// cryptographically.
TEST(NFeEscritorXsd, ModeloAssinadoPoeSignatureOndeOEsquemaPede)
{
    auto nota = NotaVendaNormal();
    nota->signature.DigestValue = QStringLiteral("DHV1gU+ex4vTrK6u2YRbWxRk2nA=");
    nota->signature.SignatureValue = QStringLiteral("QUJDRA==");
    nota->signature.X509Certificate = QStringLiteral("TUlJQw==");
    TNFeEscritor w(*nota);
    EXPECT_TRUE(w.GerarXmlNFe()) << qPrintable(w.Gerador.ListaDeAlertas.join('\n'));
    const QString xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Signature></NFe>")));
    // The reference must name the Id of infNFe with a leading #, or the signature would not point
    // at the signed element.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#") + nota->infNFe.ID + QStringLiteral("\">")));
    EXPECT_EQ(ErrosXsd(xml), QString()) << qPrintable(xml);

    // The same document with indentation is still valid.
    w.Gerador.Opcoes.IdentarXML = true;
    // Writing again with the same writer must start from empty output; text appended to the first
    // document would give two roots and fail the schema.
    w.GerarXmlNFe();
    EXPECT_EQ(ErrosXsd(w.Gerador.ArquivoFormatoXML), QString()) << qPrintable(w.Gerador.ArquivoFormatoXML);
}

// With protocol data in procNFe the note is wrapped in nfeProc, followed by protNFe, and is
// checked against the schema for processed notes.
TEST(NFeEscritorXsd, NotaProcessadaValidaComProtocolo)
{
    auto nota = NotaVendaNormal();
    nota->signature.DigestValue = QStringLiteral("AAAA");
    nota->signature.SignatureValue = QStringLiteral("AAAA");
    nota->signature.X509Certificate = QStringLiteral("AAAA");
    TProcNFe &p = nota->procNFe;
    p.verAplic = QStringLiteral("SP_NFE_PL_006");
    p.dhRecbto = QDateTime(QDate(2012, 3, 5), QTime(10, 11, 12));
    p.nProt = QStringLiteral("135120000123456");
    p.digVal = QStringLiteral("AAAA");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    TNFeEscritor w(*nota);
    w.GerarXmlNFe();
    const QString xml = w.Gerador.ArquivoFormatoXML;
    // The Id is the access key behind the three letters NFe, so mid(3) leaves the bare key. It is
    // set between two runs of the same writer, which must see the change in the note.
    p.chNFe = nota->infNFe.ID.mid(3);
    w.GerarXmlNFe();
    const QString comChave = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(comChave.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"2.00\"")));
    EXPECT_TRUE(comChave.contains(QStringLiteral("</NFe><protNFe versao=\"2.00\"><infProt><tpAmb>1</tpAmb>")));
    EXPECT_TRUE(comChave.contains(QStringLiteral("<dhRecbto>2012-03-05T10:11:12</dhRecbto>")));
    EXPECT_TRUE(comChave.contains(QStringLiteral("<cStat>100</cStat>")));
    EXPECT_TRUE(comChave.endsWith(QStringLiteral("</infProt></protNFe></nfeProc>")));
    EXPECT_EQ(ErrosXsd(comChave, QStringLiteral("procNFe_v2.00.xsd")), QString()) << qPrintable(comChave);
    // The first text was written before chNFe was set, so equal texts would mean the protocol's
    // key has no effect on the output.
    EXPECT_NE(xml, comChave);
}

// Pins the exact text of the plain sale, since the schema would also accept other valid values in
// these places.
TEST(NFeEscritorXsd, TextoDeUmaVendaNormal)
{
    auto nota = NotaVendaNormal();
    const QString xml = escrever(*nota);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"2.00\" Id=\"NFe")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cNF>12345678</cNF>")));
    // The house number is text, so its leading zero must not be lost.
    EXPECT_TRUE(xml.contains(QStringLiteral("<nro>012</nro>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IE>110042490114</IE>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CFOP>5102</CFOP>")));
    // Quantity, unit price and value have 4, 10 and 2 decimals: 2 x 50 = 100.00.
    EXPECT_TRUE(xml.contains(QStringLiteral("<qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom><vProd>100.00</vProd>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                                            "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<transp><modFrete>9</modFrete></transp>")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</infNFe></NFe>")));
}
