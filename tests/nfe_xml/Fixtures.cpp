/*
 * Builds complete NF-e models in memory for tests to write out and check. NotaVendaNormal fills
 * the header, issuer and recipient, then has AdicionarItem append the one item. AdicionarItem also
 * adds the item's amounts to the note's totals, so the totals match the items as long as items
 * enter through it and are not changed afterwards.
 */
#include "Fixtures.h"

#include <cmath>

using namespace nfe;

// Rounds to two decimals: 33.33 * 0.18 = 5.9994 becomes 6.00.
static Currency centavos(double v) { return Currency(std::round(v * 100) / 100); }

// The number n serves as the item number and, padded to four digits, as the code: 1 gives "P0001".
// The returned reference points into the note, so it must not outlive it.
TDetCollectionItem &AdicionarItem(TNFe &nota, int n, double valor)
{
    TDetCollectionItem &d = nota.Det.Add();
    TProd &p = d.Prod;
    p.nItem = n;
    p.cProd = QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'));
    p.xProd = QStringLiteral("PRODUTO DE TESTE %1").arg(n);
    p.NCM = QStringLiteral("84713012");
    p.CFOP = QStringLiteral("5.102");
    p.uCom = p.uTrib = QStringLiteral("UN");
    p.qCom = p.qTrib = Currency(2);
    // The quantity is fixed at 2, so the unit price is half the value: 2 x 50 = 100.
    p.vUnCom = p.vUnTrib = valor / 2;
    p.vProd = Currency(valor);
    TImposto &i = d.Imposto;
    i.ICMS.CST = cst00;
    i.ICMS.modBC = dbiValorOperacao;
    i.ICMS.vBC = Currency(valor);
    i.ICMS.pICMS = Currency(18);
    i.ICMS.vICMS = centavos(valor * 0.18);
    i.PIS.CST = pis01;
    i.PIS.vBC = Currency(valor);
    i.PIS.pPIS = Currency(1.65);
    i.PIS.vPIS = centavos(valor * 0.0165);
    i.COFINS.CST = cof01;
    i.COFINS.vBC = Currency(valor);
    i.COFINS.pCOFINS = Currency(7.6);
    i.COFINS.vCOFINS = centavos(valor * 0.076);
    TICMSTot &t = nota.Total.ICMSTot;
    t.vBC += i.ICMS.vBC;
    t.vICMS += i.ICMS.vICMS;
    t.vProd += p.vProd;
    t.vPIS += i.PIS.vPIS;
    t.vCOFINS += i.COFINS.vCOFINS;
    // The note total grows by the product value alone: the item sets no freight, discount or tax
    // charged on top.
    t.vNF += p.vProd;
    return d;
}

std::unique_ptr<TNFe> NotaVendaNormal()
{
    auto nota = std::make_unique<TNFe>();
    TIde &ide = nota->Ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
    ide.tpNF = tnSaida;
    ide.cMunFG = 3550308;
    ide.verProc = QStringLiteral("Orvan 9.5");

    TEmit &e = nota->Emit;
    // Document numbers and the phone carry punctuation, while the schema takes bare digits in the
    // CNPJ, so the writer has to strip it.
    e.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    e.xNome = QStringLiteral("COMERCIAL ORVAN LTDA");
    e.xFant = QStringLiteral("ORVAN");
    e.IE = QStringLiteral("110.042.490.114");
    e.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
    e.EnderEmit.nro = QStringLiteral("12");
    e.EnderEmit.xBairro = QStringLiteral("CENTRO");
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    e.EnderEmit.UF = QStringLiteral("SP");
    // The postal code 01001000 held as a number loses its leading zero; written with it, the
    // literal would be octal.
    e.EnderEmit.CEP = 1001000;
    e.EnderEmit.fone = QStringLiteral("(11) 3333-4444");

    TDest &d = nota->Dest;
    d.CNPJCPF = QStringLiteral("33.009.911/0025-06");
    d.xNome = QStringLiteral("CLIENTE ATACADISTA S/A");
    d.IE = QStringLiteral("99.999.99-3");
    d.Email = QStringLiteral("compras@cliente.com.br");
    d.EnderDest.xLgr = QStringLiteral("AVENIDA RIO BRANCO");
    d.EnderDest.nro = QStringLiteral("1500");
    d.EnderDest.xCpl = QStringLiteral("SALA 3");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 3304557;
    d.EnderDest.xMun = QStringLiteral("RIO DE JANEIRO");
    d.EnderDest.UF = QStringLiteral("RJ");
    d.EnderDest.CEP = 20040002;

    // With a value of 100 the totals become ICMS 18.00, PIS 1.65, COFINS 7.60 and note 100.00.
    AdicionarItem(*nota, 1, 100.0);
    nota->Transp.modFrete = mfSemFrete;
    return nota;
}
