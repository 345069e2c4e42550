// Writing NF-e documents: 1 000 documents of 10 items each, beside parsing
// the same documents with libxml2 ("raw", what xmllint does with a file).
// Goal: the writing within 1.5 times the parse.
#include "nfe_xml/NFeEscritor.h"

#include "bench/common/LadoALado.h"

#include <libxml/parser.h>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace nfe;

namespace {

// Fills one document in memory. numero goes into both nNF and cNF, so the 1 000 documents differ
// in their numbers while the parties and the items repeat.
std::unique_ptr<TNFe> nota(int numero, int itens)
{
    auto n = std::make_unique<TNFe>();
    n->Ide.cUF = 35;
    n->Ide.cNF = 10000000 + numero;
    n->Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    n->Ide.modelo = 55;
    n->Ide.serie = 1;
    n->Ide.nNF = numero;
    n->Ide.dEmi = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
    n->Ide.tpNF = tnSaida;
    n->Ide.cMunFG = 3550308;
    n->Ide.verProc = QStringLiteral("Orvan");
    n->Emit.CNPJCPF = QStringLiteral("11222333000181");
    n->Emit.xNome = QStringLiteral("COMERCIAL ORVAN LTDA");
    n->Emit.IE = QStringLiteral("110042490114");
    n->Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
    n->Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    n->Emit.EnderEmit.cMun = 3550308;
    n->Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    n->Emit.EnderEmit.UF = QStringLiteral("SP");
    // Held as a number, so the leading zero of the postal code is left out; written with it, the
    // literal would be read as octal.
    n->Emit.EnderEmit.CEP = 1001000;
    n->Dest.CNPJCPF = QStringLiteral("33009911002506");
    n->Dest.xNome = QStringLiteral("CLIENTE ATACADISTA S/A");
    n->Dest.IE = QStringLiteral("99999993");
    n->Dest.EnderDest.xLgr = QStringLiteral("AVENIDA RIO BRANCO");
    n->Dest.EnderDest.xBairro = QStringLiteral("CENTRO");
    n->Dest.EnderDest.cMun = 3304557;
    n->Dest.EnderDest.xMun = QStringLiteral("RIO DE JANEIRO");
    n->Dest.EnderDest.UF = QStringLiteral("RJ");
    for (int i = 1; i <= itens; ++i) {
        // d refers into the collection and is filled completely before the next Add, so no
        // reference is held while the collection grows.
        TDetCollectionItem &d = n->Det.Add();
        d.Prod.nItem = i;
        d.Prod.cProd = QString::number(i);
        d.Prod.xProd = QStringLiteral("PRODUTO %1").arg(i);
        d.Prod.NCM = QStringLiteral("84713012");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
        d.Prod.qCom = d.Prod.qTrib = Currency(2);
        d.Prod.vUnCom = d.Prod.vUnTrib = 5.25;
        // The amounts agree with each other: 2 x 5.25 = 10.50, of which 18% is 1.89 (ICMS) and 10%
        // is 1.05 (IPI).
        d.Prod.vProd = Currency(10.5);
        d.Imposto.ICMS.vBC = Currency(10.5);
        d.Imposto.ICMS.pICMS = Currency(18);
        d.Imposto.ICMS.vICMS = Currency(1.89);
        d.Imposto.IPI.CST = ipi50;
        d.Imposto.IPI.vBC = Currency(10.5);
        d.Imposto.IPI.pIPI = Currency(10);
        d.Imposto.IPI.vIPI = Currency(1.05);
        d.Imposto.PIS.vBC = d.Imposto.COFINS.vBC = Currency(10.5);
    }
    n->Transp.modFrete = mfSemFrete;
    return n;
}

std::vector<std::unique_ptr<TNFe>> notas1000()
{
    std::vector<std::unique_ptr<TNFe>> notas;
    for (int i = 1; i <= 1000; ++i)
        notas.push_back(nota(i, 10));
    return notas;
}

void BM_Escrever1000NotasDe10Itens(benchmark::State &state)
{
    // Built before the loop, so that filling the documents is not timed.
    const auto notas = notas1000();
    qint64 bytes = 0;
    for (auto _ : state) {
        for (auto &n : notas) {
            // A new writer for each document: its construction and release are part of the
            // measured time, and no text carries over from the document before.
            TNFeEscritor w(*n);
            w.GerarXmlNFe();
            bytes += w.Gerador.ArquivoFormatoXML.size();
            benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML.constData());
        }
    }
    // size() counts UTF-16 units of two bytes each, so the rate is of text in memory, not of the
    // UTF-8 file. bytes already adds up all iterations and is not multiplied by them, unlike the
    // items below.
    state.SetBytesProcessed(bytes * 2);
    state.SetItemsProcessed(state.iterations() * 1000);
}

// The same documents, written once, parsed into a tree and freed.
void BM_LerComLibxml2(benchmark::State &state)
{
    std::vector<QByteArray> xmls;
    for (auto &n : notas1000()) {
        TNFeEscritor w(*n);
        w.GerarXmlNFe();
        // The parser takes bytes, so the conversion to UTF-8 is done here, outside the timed loop.
        xmls.push_back(w.Gerador.ArquivoFormatoXML.toUtf8());
    }
    for (auto _ : state)
        for (const QByteArray &x : xmls) {
            xmlDocPtr doc = xmlReadMemory(x.constData(), int(x.size()), "nfe.xml", nullptr, XML_PARSE_NONET);
            // On failure there is no tree to free, and the error set on the state allows leaving
            // the loop early.
            if (!doc) {
                state.SkipWithError("libxml2 did not parse a written document");
                return;
            }
            // The caller owns the tree. Freeing it is timed too, and without it each pass would
            // leave 1 000 trees in memory.
            xmlFreeDoc(doc);
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK(BM_Escrever1000NotasDe10Itens)->Name("NFe1000/escrita")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerComLibxml2)->Name("NFe1000/raw")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Both names must match the registered ones letter for letter. With a parse of 20 ms the goal
    // allows 30 ms of writing.
    MetaRazao(QStringLiteral("nfe_xml1000"), QStringLiteral("none"), "NFe1000/escrita", "NFe1000/raw", 1.5);
    return ExecutaLadoALado(argc, argv, {"raw"});
}
