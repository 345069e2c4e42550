// Writers of the item taxes other than ICMS: IPI, II, PIS, PIS-ST, COFINS,
// COFINS-ST and ISSQN.
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"

namespace nfe {

namespace {

// Builds the alert for an item that fills both the percentage and the quantity form: "pPIS" gives
// a text that opens with <vBC> and <pPIS>. GerarIPI replaces the last two tag names, so its search
// text must match this wording exactly.
QString conflito(const char *aliquota)
{
    return QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>")
        .arg(QLatin1String(aliquota));
}
} // namespace

// Writes IPI as IPINT for untaxed codes or as IPITrib for taxed ones. The reference is not const
// because a blank cEnq is filled in on the note itself.
void TNFeEscritor::GerarIPI(int i)
{
    TIPI &ipi = NFe->Det[i].Imposto.IPI;
    // This rests on the order of the enumeration: a member placed before ipi99 would be treated as
    // taxed.
    const bool tributado = ipi.CST <= ipi99; // the first four members are the taxed codes
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado)
        return;
    // A tax with no cEnq, code ipi00 and all amounts zero counts as not filled in. The test has to
    // come before cEnq gets its default below, or it would never hold.
    if (ipi.cEnq.trimmed().isEmpty() && ipi.CST == ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0
        && ipi.pIPI == 0 && ipi.vIPI == 0)
        return;
    Gerador.GerarGrupo(QStringLiteral("IPI"), QStringLiteral("O01"));
    campo(tdTexto, "O02", "clEnq", 5, 5, 0, ipi.clEnq, QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas"));
    campo(tdTexto, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd, QStringLiteral("CNPJ do produtor da mercadoria"));
    campo(tdTexto, "O04", "cSelo", 1, 60, 0, ipi.cSelo, QStringLiteral("Código do selo de controle IPI"));
    campo(tdInteiro, "O05", "qSelo", 1, 12, 0, ipi.qSelo, QStringLiteral("Quantidade de selo de controle"));
    // The default is stored in the note, so code that reads the item after this call sees 999 as
    // well.
    if (ipi.cEnq.trimmed().isEmpty())
        ipi.cEnq = QStringLiteral("999");
    campo(tdTexto, "O06", "cEnq", 3, 3, 1, ipi.cEnq, QStringLiteral("Código de Enquadramento Legal do IPI"));
    const QString dCST = QStringLiteral("Código da situação tributária do IPI");
    if (!tributado) {
        Gerador.GerarGrupo(QStringLiteral("IPINT"), QStringLiteral("O08"));
        campo(tdTexto, "O09", "CST", 2, 2, 1, CstIpiParaTexto(ipi.CST), dCST);
        Gerador.GerarGrupo(QStringLiteral("/IPINT"), QString());
    } else {
        // One of the two values above zero is enough for the quantity form. With both at zero the
        // percentage form is used, even if it writes only zeros.
        const bool porQuantidade = ipi.vUnid + ipi.qUnid > 0;
        // With vBC 100, pIPI 5 and qUnid 10 both forms are filled: the alert is raised, and the
        // quantity form is written without the base and the percentage.
        if (ipi.pIPI + ipi.vBC > 0 && porQuantidade)
            alerta("O07", "IPITrib", QStringLiteral("Grupo do IPI"), conflito("pIPI").replace(QLatin1String("<qBCProd> e <vAliqProd>"), QLatin1String("<qUnid> e <vUnid>")));
        Gerador.GerarGrupo(QStringLiteral("IPITrib"), QStringLiteral("O07"));
        campo(tdTexto, "O09", "CST", 2, 2, 1, CstIpiParaTexto(ipi.CST), dCST);
        if (porQuantidade) {
            campo(tdDec4, "O11", "qUnid", 1, 16, 1, ipi.qUnid, QStringLiteral("Quantidade total na unidade padrão para tributação"));
            campo(tdDec4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, QStringLiteral("Valor por Unidade Tributável"));
        } else {
            campo(tdDec2, "O10", "vBC", 1, 15, 1, ipi.vBC, QStringLiteral("Valor da BC do IPI"));
            campo(tdDec2, "O13", "pIPI", 1, 5, 1, ipi.pIPI, QStringLiteral("Alíquota do IPI"));
        }
        campo(tdDec2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, QStringLiteral("Valor do IPI"));
        Gerador.GerarGrupo(QStringLiteral("/IPITrib"), QString());
    }
    Gerador.GerarGrupo(QStringLiteral("/IPI"), QString());
}

// Writes the import tax when one of its amounts is above zero or the item is an import by its
// CFOP. Any other item gets no group.
void TNFeEscritor::GerarII(int i)
{
    const TDetCollectionItem &item = NFe->Det[i];
    const TII &ii = item.Imposto.II;
    // A CFOP typed as "3.102" becomes 3102 and counts as an import, so the group is written even
    // with all amounts zero. With 5102 and no amounts nothing is written.
    const bool importacao = ApenasDigitos(item.Prod.CFOP).startsWith(QLatin1Char('3'));
    if (!(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0) && !importacao)
        return;
    Gerador.GerarGrupo(QStringLiteral("II"), QStringLiteral("P01"));
    campo(tdDec2, "P02", "vBC", 1, 15, 1, ii.vBc, QStringLiteral("Base da BC do Imposto de Importação"));
    campo(tdDec2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, QStringLiteral("Valor das despesas aduaneiras"));
    campo(tdDec2, "P04", "vII", 1, 15, 1, ii.vII, QStringLiteral("Valor do Imposto de Importação"));
    campo(tdDec2, "P05", "vIOF", 1, 15, 1, ii.vIOF, QStringLiteral("Valor do Imposto sobre Operações Financeiras"));
    Gerador.GerarGrupo(QStringLiteral("/II"), QString());
}

namespace {

// The names and IDs that tell the PIS writer from its COFINS twin.
struct NomesContribuicao {
    // The tables below fill these members by position. All are plain strings, so the compiler
    // would not notice two swapped entries, and a new member needs a value at the same place in
    // both tables.
    const char *grupo, *idGrupo, *aliq, *qtde, *nt, *outr;
    const char *idAliq, *idQtde, *idNT, *idOutr;
    const char *idCST, *idVBC, *tagP, *idP, *tagV, *idV, *idQ, *idVA;
    const char *descricao;
};

const NomesContribuicao kPIS = {"PIS", "Q01", "PISAliq", "PISQtde", "PISNT", "PISOutr", "Q02", "Q03", "Q04", "Q05",
                                "Q06", "Q07", "pPIS", "Q08", "vPIS", "Q09", "Q10", "Q11", "PIS"};
// The ids do not simply mirror those of PIS: the value has the last id here, S11, after quantity
// S09 and rate S10, while in PIS the value Q09 comes before Q10 and Q11.
const NomesContribuicao kCOFINS = {"COFINS", "S01", "COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr",
                                   "S02", "S03", "S04", "S05", "S06", "S07", "pCOFINS", "S08", "vCOFINS", "S11",
                                   "S09", "S10", "COFINS"};

} // namespace

// Shared body of GerarPIS and GerarCOFINS: `posicao` is the CST's position
// in its enumeration (both hold the same codes in the same order).
static void gerarContribuicao(TGeradorXml &g, const NomesContribuicao &n, int posicao, const QString &cst,
                              Currency vBC, Currency aliquota, Currency valor, Currency qBCProd, Currency vAliqProd)
{
    auto L = [](const char *s) { return NomeDoCampo(s); };
    // the descriptions, made once for PIS and once for COFINS
    struct Descricoes
    {
        // The member d must stay first: members are initialised in the order declared, and the
        // other texts are built from it.
        QString d, cst, vBC, aliquota, aliquotaReais, valor;
        explicit Descricoes(const NomesContribuicao &n)
            : d(QString::fromLatin1(n.descricao)), cst(QStringLiteral("Código de Situação Tributária do ") + d),
              vBC(QStringLiteral("Valor da BC do ") + d), aliquota(QStringLiteral("Alíquota do ") + d + QStringLiteral(" (em percentual)")),
              aliquotaReais(QStringLiteral("Alíquota do ") + d + QStringLiteral(" (em reais)")), valor(QStringLiteral("Valor do ") + d)
        {
        }
    };
    // Both sets are built on a thread's first call and then reused for every item, which saves
    // joining the same strings each time and needs no lock between threads.
    thread_local const Descricoes dPIS(kPIS), dCOFINS(kCOFINS);
    // The choice compares addresses, so callers must pass kPIS itself. A copy of it would get the
    // COFINS texts.
    const Descricoes &ds = &n == &kPIS ? dPIS : dCOFINS;
    const QString &d = ds.d;
    auto campoCST = [&] { g.GerarCampo(tdTexto, L(n.idCST), QStringLiteral("CST"), 2, 2, 1, cst, ds.cst); };
    auto porAliquota = [&] {
        g.GerarCampo(tdDec2, L(n.idVBC), QStringLiteral("vBC"), 1, 15, 1, vBC, ds.vBC);
        g.GerarCampo(tdDec2, L(n.idP), L(n.tagP), 1, 5, 1, aliquota, ds.aliquota);
    };
    auto porQuantidade = [&] {
        g.GerarCampo(tdDec4, L(n.idQ), QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, QStringLiteral("Quantidade Vendida"));
        g.GerarCampo(tdDec4, L(n.idVA), QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd, ds.aliquotaReais);
    };
    auto campoValor = [&] { g.GerarCampo(tdDec2, L(n.idV), L(n.tagV), 1, 15, 1, valor, ds.valor); };
    // Opens the inner group, runs the given body and closes it, so the four forms below cannot
    // leave a tag open. The order of the calls in each body is the order of the tags.
    auto sub = [&](const char *tag, const char *id, auto corpo) {
        g.GerarGrupo(L(tag), L(id));
        corpo();
        g.GerarGrupo(QLatin1Char('/') + L(tag), QString());
    };

    g.GerarGrupo(L(n.grupo), L(n.idGrupo));
    // The tests must stay in this order, since each relies on the earlier ones having failed: code
    // 03 would also satisfy the pis09 test and lose its quantities. COFINS positions are compared
    // with the PIS members too.
    if (posicao <= pis02) {
        sub(n.aliq, n.idAliq, [&] { campoCST(); porAliquota(); campoValor(); });
    } else if (posicao == pis03) {
        sub(n.qtde, n.idQtde, [&] { campoCST(); porQuantidade(); campoValor(); });
    } else if (posicao <= pis09) {
        // CST 05 (substitution) sits with the codes that carry no value here;
        // its amounts travel in the ST group, so the group is never empty.
        sub(n.nt, n.idNT, [&] { campoCST(); });
    } else {
        // With vBC 100, a percentage of 1.65 and qBCProd 10, the alert is raised and only the
        // quantity form is written. With everything at zero the percentage form is written with
        // zeros.
        const bool qtde = vAliqProd + qBCProd > 0;
        if (aliquota + vBC > 0 && qtde)
            g.AdicionarAlerta(L(n.idOutr), L(n.outr), QStringLiteral("Outras Operações do ") + d, conflito(n.tagP));
        sub(n.outr, n.idOutr, [&] {
            campoCST();
            if (qtde)
                porQuantidade();
            else
                porAliquota();
            campoValor();
        });
    }
    g.GerarGrupo(QLatin1Char('/') + L(n.grupo), QString());
}

// Shared body of GerarPISST and GerarCOFINSST. The group takes one form
// only: a second group would make the note invalid, so when both forms are
// filled the quantity form wins, as in the other tax groups.
static void gerarContribuicaoST(TGeradorXml &g, const char *grupo, const char *id, const char *tagP,
                                const char *tagV, const char *ids[5], const QString &descricao, Currency vBC,
                                Currency aliquota, Currency qBCProd, Currency vAliqProd, Currency valor)
{
    if (!(vBC > 0 || aliquota > 0 || qBCProd > 0 || vAliqProd > 0 || valor > 0))
        return;
    // As elsewhere, one filled value is enough to select a form.
    const bool porAliquota = aliquota + vBC > 0;
    const bool porQuantidade = vAliqProd + qBCProd > 0;
    auto L = [](const char *s) { return QLatin1String(s); };
    if (porAliquota && porQuantidade)
        g.AdicionarAlerta(L(id), L(grupo), descricao, conflito(tagP));
    // A tax value alone passes the first test but selects neither form, so the group is left out.
    if (!porAliquota && !porQuantidade)
        return;
    g.GerarGrupo(L(grupo), L(id));
    if (porQuantidade) {
        // The places in ids are fixed: 0 base, 1 percentage, 2 quantity, 3 rate in reais, 4 tax
        // value.
        g.GerarCampo(tdDec4, L(ids[2]), QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, QStringLiteral("Quantidade Vendida"));
        g.GerarCampo(tdDec4, L(ids[3]), QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd, QStringLiteral("Alíquota em reais"));
    } else {
        g.GerarCampo(tdDec2, L(ids[0]), QStringLiteral("vBC"), 1, 15, 1, vBC, QStringLiteral("Valor da BC"));
        g.GerarCampo(tdDec2, L(ids[1]), L(tagP), 1, 5, 1, aliquota, QStringLiteral("Alíquota em percentual"));
    }
    g.GerarCampo(tdDec2, L(ids[4]), L(tagV), 1, 15, 1, valor, QStringLiteral("Valor do imposto"));
    g.GerarGrupo(QLatin1Char('/') + L(grupo), QString());
}

void TNFeEscritor::GerarPIS(int i)
{
    const TPIS &p = NFe->Det[i].Imposto.PIS;
    // The CST goes in twice, as a position to choose the group and as the text to write. The tax
    // value comes before the two quantity arguments here but last in gerarContribuicaoST, and
    // since all are Currency a mix-up would compile.
    gerarContribuicao(Gerador, kPIS, p.CST, CstPisParaTexto(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd);
}

void TNFeEscritor::GerarCOFINS(int i)
{
    const TCOFINS &c = NFe->Det[i].Imposto.COFINS;
    // The CST is passed as a plain number and compared with PIS members, so a code added to only
    // one of the enumerations would send COFINS items to the wrong group.
    gerarContribuicao(Gerador, kCOFINS, c.CST, CstCofinsParaTexto(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd,
                      c.vAliqProd);
}

void TNFeEscritor::GerarPISST(int i)
{
    const TPISST &p = NFe->Det[i].Imposto.PISST;
    static const char *ids[5] = {"R02", "R03", "R04", "R05", "R06"};
    // The group and its ids are its own, but the tags pPIS and vPIS are the same as in the
    // ordinary PIS group.
    gerarContribuicaoST(Gerador, "PISST", "R01", "pPIS", "vPIS", ids, QStringLiteral("PIS Substituição Tributária"),
                        p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS);
}

void TNFeEscritor::GerarCOFINSST(int i)
{
    const TCOFINSST &c = NFe->Det[i].Imposto.COFINSST;
    // These follow the same five places as the PIS-ST list, so T04 is the quantity and T06 the tax
    // value.
    static const char *ids[5] = {"T02", "T03", "T04", "T05", "T06"};
    gerarContribuicaoST(Gerador, "COFINSST", "T01", "pCOFINS", "vCOFINS", ids,
                        QStringLiteral("COFINS Substituição Tributária"), c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd,
                        c.vCOFINS);
}

// Writes the service tax when an amount is above zero or when a town or service code is given. An
// item with all amounts zero but cMunFG filled therefore still gets the group.
void TNFeEscritor::GerarISSQN(int i)
{
    const TISSQN &s = NFe->Det[i].Imposto.ISSQN;
    if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0) && s.cMunFG < 1 && s.cListServ < 1)
        return;
    Gerador.GerarGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    campo(tdDec2, "U02", "vBC", 1, 15, 1, s.vBC, QStringLiteral("Valor da BC do ISSQN"));
    campo(tdDec2, "U03", "vAliq", 1, 5, 1, s.vAliq, QStringLiteral("Alíquota do ISSQN"));
    campo(tdDec2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, QStringLiteral("Valor do ISSQN"));
    const QString dMun = QStringLiteral("Código do Município de Ocorrência do Fato Gerador do ISSQN");
    campo(tdInteiro, "U05", "cMunFG", 7, 7, 1, s.cMunFG, dMun);
    // This check does not depend on an option, unlike the one on the service code below.
    if (!CodigoMunicipioValido(s.cMunFG))
        alerta("U05", "cMunFG", dMun, kInvalido);
    const QString dLista = QStringLiteral("Código da Lista de Serviços");
    campo(tdInteiro, "U06", "cListServ", 3, 4, 1, s.cListServ, dLista);
    // A code of 0 is not looked up in the list, so it raises no alert from this check although the
    // field is required.
    if (Opcoes.ValidarListaServicos && s.cListServ != 0 && !ItemListaServicoValido(s.cListServ))
        alerta("U06", "cListServ", dLista, kInvalido);
    // Like CRT in the issuer group, this field is written only for layout 2.
    if (v2())
        campo(tdTexto, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribParaTexto(s.cSitTrib),
              QStringLiteral("Código de Tributação do ISSQN"));
    Gerador.GerarGrupo(QStringLiteral("/ISSQN"), QString());
}

} // namespace nfe
