// Received documents that are not goods notes: utility bills (C500 family,
// from goods receipts of models 06, 28 and 29), transport documents (D100)
// and communication service notes (D500), both from the entry ledger.

// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/SpedGeracao.h"

#include "fiscal/sped/SpedComum.h"

#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

using namespace SpedComum;

namespace {

// The ledger rows of the period's entry records of some species, one row per
// record line, ordered by record.
const char *const SqlEntradas =
    "SELECT r.codigo AS pk, r.resp, c.cpfcgc, r.especie, cid.ibge AS munorig, cidd.ibge AS mundest, "
    "CASE WHEN COALESCE(TRIM(r.serie), '') = '' THEN '0' ELSE r.serie END AS serie, r.numero, r.dtentrada, r.dtemissao, r.vcontabil, "
    "i.codfisco AS cfop, i.aliq AS aliqicm, i.basecalc AS baseicm, r.chv_ref, i.basecalc + i.isento + i.outros + i.ipi AS vl_opr "
    "FROM fc_rege r LEFT JOIN filiais f ON f.codigo = r.codfil JOIN cliente c ON c.codigo = r.resp "
    "LEFT JOIN cidades cid ON cid.codigo = c.municipio LEFT JOIN cidades cidd ON cidd.codigo = f.cidade "
    "JOIN fc_regei i ON i.codigo = r.codigo WHERE r.dtentrada BETWEEN :i AND :t AND r.posicao = 'F' AND r.codfil = :f "
    "AND r.especie IN (%1) ORDER BY r.codigo";

} // namespace

// --- C500 -----------------------------------------------------------------------------------

void tSpedGeracao::pC500()
{
    // Gathers the period's utility bills. The query only finds the receipts; the amounts come from
    // the record that CarregaCompra loads for each, and are then summed into PIS, COFINS and ICMS
    // groups for sC500 to write.
    t0140 &e = estabAtual();
    TQuery q;
    // The document model is the first two characters of refcia, so the filter works on that text
    // and not on a separate model column.
    const int total = SQL_Consulta(QStringLiteral("SELECT c.codigo, c.refcia FROM compra c WHERE c.dtentrada BETWEEN :i AND :t AND "
                                                  "c.posicao = 'F' AND c.codfil = :f AND SUBSTR(c.refcia, 1, 2) IN ('06', '29', '28') "
                                                  "ORDER BY c.dtentrada, c.codigo"),
                                   {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), inicioDia(p_.inicio)},
                                    {QStringLiteral("t"), fimDia(p_.fim)}},
                                   &q, 60);
    for (int k = 1; !q.Eof(); q.Next(), ++k) {
        const QString refcia = q.Fields(1).AsString().trimmed();
        progresso(QStringLiteral("Registro C500 (Terceiros) - ") + refcia + QStringLiteral(" - "), k, total);
        // Must succeed before escritRegistro() is read below, since that is the record it fills;
        // the load is repeated for each receipt.
        if (!CarregaCompra(q.Fields(0).AsInteger()))
            Aviso(QStringLiteral("Falha ao acessar Escrituração do Documento de Entrada ") + refcia + u'.' + u'\n' +
                  QStringLiteral("Não é possível continuar."));
        const tEscrit_Registro &r = escritRegistro();
        IncPessoa(r.resp.codigo);
        tC500 c;
        c.IND_OPER = QStringLiteral("0");
        c.IND_EMIT = QStringLiteral("1");
        // The participant code is the tax number reduced to its digits, the same form pD100 and
        // pD500 use.
        c.COD_PART = digitos(r.resp.cpfcgc);
        c.COD_MOD = r.especie.trimmed();
        c.COD_SIT = QStringLiteral("00");
        c.SER = r.serie.trimmed();
        c.COD_CONS = QStringLiteral("01");
        c.NUM_DOC = r.numero;
        c.DT_DOC = r.dtEmissao.date();
        c.DT_E_S = r.dtEntrada.date();
        c.VL_DOC = r.vContabil;
        c.VL_DESC = r.vDesc;
        // A booked value of 200.00 with a discount of 10.00 gives a supply value of 190.00, while
        // VL_DOC keeps the 200.00.
        c.VL_FORN = r.vContabil - r.vDesc;
        // Freight, other charges, insurance, ST and IPI have no field of their own on this record
        // and go together into the additional charges.
        c.VL_DA = r.vFrete + r.vOutras + r.vSeguro + r.vSt + r.vIpi;
        c.VL_BC_ICMS = r.vBcIcms;
        c.VL_ICMS = r.vIcms;
        c.VL_PIS = r.vPis;
        c.VL_COFINS = r.vCofins;
        c.COD_GRUPO_TENSAO = QStringLiteral("02");
        // an electricity bill is booked on 1253; water and gas bills on their
        // first item's entry CFOP
        if (c.COD_MOD == QLatin1String("06")) c.CFOP = 1253;
        else if (!r.itens.isEmpty() && r.itens.first().cfop > 0) c.CFOP = r.itens.first().cfop;
        else Aviso(QStringLiteral("CFOP não identificado para o documento ") + c.COD_MOD + u'-' + n(c.NUM_DOC) + u'.');
        // One credit nature serves the whole document, chosen by model; every PIS and COFINS line
        // opened below receives it.
        const QString natureza = c.COD_MOD == QLatin1String("06") ? QStringLiteral("04") : QStringLiteral("13");
        for (const tEscrit_Itens &it : r.itens) {
            // An account of 0 means none and is written as an empty field.
            const QString conta = it.codPlanoConta ? n(it.codPlanoConta) : QString();
            // Shared by PIS and COFINS, which differ only in list, CST, rate and base. linha
            // yields the line that satisfies the test, or one built by the second function. CST
            // and rate are the whole key, so nature and account are those of the item that opened
            // the line.
            auto acumula = [&](QVector<tC501> &lista, const QString &cst, Currency aliq, Currency base) {
                tC501 &l = linha(
                    lista, [&](const tC501 &x) { return x.CST == cst && x.ALIQ == aliq; },
                    [&] { return tC501{cst, {}, natureza, {}, aliq, {}, conta}; });
                l.VL_ITEM += it.vTotal;
                l.VL_BC += base;
                // Recomputed from the summed base on each pass: bases of 100.00 and 50.00 at 1.65%
                // end as 150.00 and 2.475 before any rounding, not as two taxes added together.
                l.VL = percentual(l.VL_BC, l.ALIQ);
            };
            acumula(c.c501, cst2(it.cstPis), it.aliqPis, it.bcPis);
            acumula(c.c505, cst2(it.cstCofins), it.aliqCofins, it.bcCofins);
            // The ICMS summary is grouped separately, by CST, CFOP and rate, so one item can open
            // a new line here while joining an existing one in the PIS or COFINS list.
            tC590 &a = linha(
                c.c590, [&](const tC590 &x) { return x.CST_ICMS == it.cst && x.CFOP == it.cfop && x.ALIQ_ICMS == it.aicms; },
                [&] {
                    tC590 x;
                    x.CST_ICMS = it.cst;
                    x.CFOP = it.cfop;
                    x.ALIQ_ICMS = it.aicms;
                    return x;
                });
            // The product is rounded to cents before the other amounts enter: 3 units at 1.2345
            // give 3.70, and with a 0.20 discount and 1.00 freight the item adds 4.50.
            a.VL_OPR += (it.unitario * it.quant).rounded(2) - it.desconto + it.vst + it.frete + it.seguro + it.outros + it.vipi;
            a.VL_BC_ICMS += it.bicms;
            a.VL_ICMS = percentual(a.VL_BC_ICMS, a.ALIQ_ICMS);
        }
        // The bill is moved into the list only when its groups are complete; c must not be used
        // after this.
        e.lC500.append(std::move(c));
    }
}

// Writes the bills of the current establishment in one of two layouts. The contributions file has
// a shorter C500 followed by C501 and C505; the other has the full C500 followed by C590.
void tSpedGeracao::sC500()
{
    for (const tC500 &c : estabAtual().lC500) {
        // An empty series is written as 0, the same default the entry ledger query applies in SQL.
        const QString ser = c.SER.isEmpty() ? QStringLiteral("0") : c.SER;
        if (p_.contribuicoes) {
            // Layout codes are compared as text, which orders them correctly as long as they are
            // three digits with leading zeros. From 006 on, the single extra bar adds one empty
            // field at the end.
            w(QStringLiteral("C500|") + c.COD_PART + u'|' + c.COD_MOD + u'|' + c.COD_SIT + u'|' + ser + u'|' + c.SUB + u'|' + n(c.NUM_DOC) + u'|' +
              fd(c.DT_DOC) + u'|' + fd(c.DT_E_S) + u'|' + v2(c.VL_DOC) + u'|' + v2(c.VL_ICMS) + u'|' + c.COD_INF + u'|' + v2(c.VL_PIS) + u'|' +
              v2(c.VL_COFINS) + u'|' + (codVer_ >= QLatin1String("006") ? QStringLiteral("|") : QString()));
            for (const tC501 &l : c.c501)
                w(QStringLiteral("C501|") + l.CST + u'|' + v2(l.VL_ITEM) + u'|' + l.NAT_BC_CRED + u'|' + v2(l.VL_BC) + u'|' + v4(l.ALIQ) + u'|' +
                  v2(l.VL) + u'|' + l.COD_CTA + u'|');
            for (const tC501 &l : c.c505)
                w(QStringLiteral("C505|") + l.CST + u'|' + v2(l.VL_ITEM) + u'|' + l.NAT_BC_CRED + u'|' + v2(l.VL_BC) + u'|' + v4(l.ALIQ) + u'|' +
                  v2(l.VL) + u'|' + l.COD_CTA + u'|');
            // Keeps the full C500 and its C590 lines out of the contributions file.
            continue;
        }
        // The last expression pads the line with empty fields, one per bar: 13 from layout 016, 6
        // from 014, none before. The 016 test has to come first, because a 016 code also passes
        // the 014 test and would get only 6.
        w(QStringLiteral("C500|") + c.IND_OPER + u'|' + c.IND_EMIT + u'|' + c.COD_PART + u'|' + c.COD_MOD + u'|' + c.COD_SIT + u'|' + ser + u'|' +
          c.SUB + u'|' + c.COD_CONS + u'|' + n(c.NUM_DOC) + u'|' + fd(c.DT_DOC) + u'|' + fd(c.DT_E_S) + u'|' + v2(c.VL_DOC) + u'|' +
          v2(c.VL_DESC) + u'|' + v2(c.VL_FORN) + u'|' + v2(c.VL_SERV_NT) + u'|' + v2(c.VL_TERC) + u'|' + v2(c.VL_DA) + u'|' +
          v2(c.VL_BC_ICMS) + u'|' + v2(c.VL_ICMS) + u'|' + v2(c.VL_BC_ICMS_ST) + u'|' + v2(c.VL_ICMS_ST) + u'|' + c.COD_INF + u'|' +
          v2(c.VL_PIS) + u'|' + v2(c.VL_COFINS) + u'|' + n(c.TP_LIGACAO) + u'|' + c.COD_GRUPO_TENSAO + u'|' +
          // the electronic bill's fields (014) and the referenced document's and
          // injected energy's (016), empty for the paper bills gathered here
          (codVer_ >= QLatin1String("016")   ? QString(13, u'|')
           : codVer_ >= QLatin1String("014") ? QString(6, u'|')
                                             : QString()));
        for (const tC590 &a : c.c590)
            w(QStringLiteral("C590|") + a.CST_ICMS + u'|' + n(a.CFOP) + u'|' + v2(a.ALIQ_ICMS) + u'|' + v2(a.VL_OPR) + u'|' + v2(a.VL_BC_ICMS) +
              u'|' + v2(a.VL_ICMS) + u'|' + v2(a.VL_BC_ICMS_ST) + u'|' + v2(a.VL_ICMS_ST) + u'|' + v2(a.VL_RED_BC) + u'|' + a.COD_OBS + u'|');
    }
}

// --- D100 / D500 -----------------------------------------------------------------------------

void tSpedGeracao::pD100()
{
    // Builds one tD100 per ledger record from the joined rows: the header comes from the record's
    // first row, and each row, the first included, then adds to the D190 groups and the ICMS
    // totals.
    t0140 &e = estabAtual();
    TQuery q;
    // The species go into the SQL text through arg() because a bound parameter holds one value,
    // not a list. They are fixed literals here.
    SQL_Consulta(QString::fromLatin1(SqlEntradas).arg(QStringLiteral("'07', '08', '8B', '09', '10', '11', '26', '27', '57'")),
                 {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), inicioDia(p_.inicio)}, {QStringLiteral("t"), fimDia(p_.fim)}},
                 &q, 60);
    // Starts at a value meant to match no record, so the first row opens a document.
    int pk = -1;
    for (; !q.Eof(); q.Next()) {
        const int atual = q.FieldByName(QStringLiteral("pk")).AsInteger();
        const int cfop = q.FieldByName(QStringLiteral("cfop")).AsInteger();
        // Detecting a new record by a change of pk relies on the query's ORDER BY r.codigo; with
        // rows out of order a record would be split into several documents.
        if (atual != pk) {
            pk = atual;
            IncPessoa(q.FieldByName(QStringLiteral("resp")).AsInteger());
            tD100 d;
            d.IND_OPER = QStringLiteral("0");
            d.IND_EMIT = QStringLiteral("1");
            d.COD_PART = digitos(q.FieldByName(QStringLiteral("cpfcgc")).AsString());
            d.COD_MOD = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
            d.COD_SIT = QStringLiteral("00");
            d.SER = q.FieldByName(QStringLiteral("serie")).AsString().trimmed();
            d.NUM_DOC = q.FieldByName(QStringLiteral("numero")).AsCurrency().toInt();
            d.CHV_CTE = q.FieldByName(QStringLiteral("chv_ref")).AsString().trimmed();
            d.DT_DOC = q.FieldByName(QStringLiteral("dtemissao")).AsDateTime().date();
            d.DT_A_P = q.FieldByName(QStringLiteral("dtentrada")).AsDateTime().date();
            d.VL_DOC = q.FieldByName(QStringLiteral("vcontabil")).AsCurrency();
            d.IND_FRT = QStringLiteral("1");
            // The account is looked up by the first row's CFOP and the establishment; 0 means none
            // was found and leaves the field empty.
            const int conta = PlanoContaPorCfop(n(cfop), n(e.COD_EST));
            d.COD_CTA = conta ? n(conta) : QString();
            d.COD_MUN_ORIG = q.FieldByName(QStringLiteral("munorig")).AsInteger();
            d.COD_MUN_DEST = q.FieldByName(QStringLiteral("mundest")).AsInteger();
            d.CFOP = cfop;
            // One line per document with its full value and with base, rate and tax left at zero.
            // It copies VL_DOC and COD_CTA, so both must be set before this point. The PIS and
            // COFINS lists start from the same content.
            const tD101 pis{QStringLiteral("2"), d.VL_DOC, QStringLiteral("70"), QStringLiteral("01"), {}, {}, {}, d.COD_CTA};
            d.d101.append(pis);
            d.d105.append(pis);
            e.lD100.append(std::move(d));
        }
        // Fetched again on each row because d was moved into the list. The last element is the
        // current record's, since rows of one record are adjacent.
        tD100 &d = e.lD100.last();
        const Currency aliq = q.FieldByName(QStringLiteral("aliqicm")).AsCurrency();
        const Currency base = q.FieldByName(QStringLiteral("baseicm")).AsCurrency();
        // CST is the constant 090 on these lines, so CFOP and rate are enough to tell the groups
        // apart.
        tD190 &a = linha(
            d.d190, [&](const tD190 &x) { return x.CFOP == cfop && x.ALIQ_ICMS == aliq; },
            [&] {
                tD190 x;
                x.CST_ICMS = QStringLiteral("090");
                x.CFOP = cfop;
                x.ALIQ_ICMS = aliq;
                return x;
            });
        a.VL_OPR += q.FieldByName(QStringLiteral("vl_opr")).AsCurrency();
        a.VL_BC_ICMS += base;
        a.VL_ICMS = percentual(a.VL_BC_ICMS, a.ALIQ_ICMS);
        d.VL_BC_ICMS += base;
        // The document's tax is a sum of row taxes, while the group above recomputes its tax from
        // the accumulated base. If percentual rounds, the two can differ by cents when several
        // rows share a group.
        d.VL_ICMS += percentual(base, aliq);
    }
}

// Works like pD100, except that ledger records with the same participant, number and model are
// merged into one document. The header then stays that of the first record, while the later ones
// still add their lines and their ICMS base and tax.
void tSpedGeracao::pD500()
{
    t0140 &e = estabAtual();
    TQuery q;
    SQL_Consulta(QString::fromLatin1(SqlEntradas).arg(QStringLiteral("'21', '22'")),
                 {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), inicioDia(p_.inicio)}, {QStringLiteral("t"), fimDia(p_.fim)}},
                 &q, 60);
    int pk = -1;
    // Keeps pointing at the current document between rows. It is set on the first row, because pk
    // starts at -1, and again whenever the record changes.
    tD500 *d = nullptr;
    for (; !q.Eof(); q.Next()) {
        IncPessoa(q.FieldByName(QStringLiteral("resp")).AsInteger());
        const int atual = q.FieldByName(QStringLiteral("pk")).AsInteger();
        const Currency vlOpr = q.FieldByName(QStringLiteral("vl_opr")).AsCurrency();
        if (atual != pk) {
            pk = atual;
            const QString part = digitos(q.FieldByName(QStringLiteral("cpfcgc")).AsString());
            const qlonglong numero = q.FieldByName(QStringLiteral("numero")).AsCurrency().toInt();
            const QString modelo = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
            d = nullptr;
            // The whole list is searched, not just its last entry, because records of the same
            // document need not be adjacent in an order by record code.
            for (tD500 &x : e.lD500)
                if (x.COD_PART == part && x.NUM_DOC == numero && x.COD_MOD == modelo) d = &x;
            if (!d) {
                tD500 x;
                x.IND_OPER = QStringLiteral("0");
                x.IND_EMIT = QStringLiteral("1");
                x.COD_PART = part;
                x.COD_MOD = modelo;
                x.COD_SIT = QStringLiteral("00");
                x.SER = q.FieldByName(QStringLiteral("serie")).AsString().trimmed();
                x.NUM_DOC = numero;
                x.DT_DOC = q.FieldByName(QStringLiteral("dtemissao")).AsDateTime().date();
                x.DT_A_P = q.FieldByName(QStringLiteral("dtentrada")).AsDateTime().date();
                x.VL_DOC = q.FieldByName(QStringLiteral("vcontabil")).AsCurrency();
                // the document's value against its first line: a shortfall is a
                // discount, an excess an additional charge
                const Currency dif = x.VL_DOC - vlOpr;
                if (dif >= Currency()) x.VL_DESC = dif;
                else x.VL_DA = -dif;
                e.lD500.append(std::move(x));
                // Taken after the append, which may move the elements; the pointer then holds
                // until another document is appended.
                d = &e.lD500.last();
            }
        }
        const int cfop = q.FieldByName(QStringLiteral("cfop")).AsInteger();
        const Currency aliq = q.FieldByName(QStringLiteral("aliqicm")).AsCurrency();
        const Currency base = q.FieldByName(QStringLiteral("baseicm")).AsCurrency();
        // The ledger query supplies no CST, so it follows from the rate: 020 for a taxed row, 040
        // for one at zero. It is part of the group key below, although the rate alone would
        // already separate the two cases.
        const QString cst = aliq > Currency() ? QStringLiteral("020") : QStringLiteral("040");
        tD590 &a = linha(
            d->d590, [&](const tD590 &x) { return x.CST_ICMS == cst && x.CFOP == cfop && x.ALIQ_ICMS == aliq; },
            [&] {
                tD590 x;
                x.CST_ICMS = cst;
                x.CFOP = cfop;
                x.ALIQ_ICMS = aliq;
                return x;
            });
        // Runs for the first row too, so the operation values of a document's groups cover all its
        // ledger rows.
        a.VL_OPR += vlOpr;
        a.VL_BC_ICMS += base;
        a.VL_ICMS = percentual(a.VL_BC_ICMS, a.ALIQ_ICMS);
        d->VL_BC_ICMS += base;
        d->VL_ICMS += percentual(base, aliq);
    }
}

// The analytic line shared by records with this exact field order; the caller passes the record
// name. D590 does not use it because it carries two more amounts before the base reduction.
void tSpedGeracao::wAnaliticoIcms(const char *registro, const tAnaliticoIcms &a)
{
    w(QLatin1String(registro) + u'|' + a.CST_ICMS + u'|' + n(a.CFOP) + u'|' + v2(a.ALIQ_ICMS) + u'|' + v2(a.VL_OPR) + u'|' +
      v2(a.VL_BC_ICMS) + u'|' + v2(a.VL_ICMS) + u'|' + v2(a.VL_RED_BC) + u'|' + a.COD_OBS + u'|');
}

// Writes the whole block D for all establishments, from D001 to the closing count. The lists must
// already have been filled by pD100 and pD500, as nothing is gathered here.
void tSpedGeracao::sD000()
{
    bool tem = false;
    // All establishments are checked before anything is written, because the opening line has to
    // say whether the block holds data: 0 when at least one does, 1 when none does.
    for (const t0140 &e : estab_) tem = tem || e.TemDadosBlocoD();
    w(QStringLiteral("D001|") + (tem ? u'0' : u'1') + u'|');
    for (int i = 0; i < estab_.size(); ++i) {
        const t0140 &e = estab_[i];
        if (!e.TemDadosBlocoD()) continue;
        // Makes this establishment the current one while its lines are written; the index is put
        // back to 0 at the end of the method.
        atual_ = i;
        // In the contributions file each establishment's documents are preceded by its CNPJ; the
        // other file has no such line.
        if (p_.contribuicoes) w(QStringLiteral("D010|") + e.CNPJ + u'|');
        for (const tD100 &d : e.lD100) {
            QString l = QStringLiteral("D100|") + d.IND_OPER + u'|' + d.IND_EMIT + u'|' + d.COD_PART + u'|' + d.COD_MOD + u'|' + d.COD_SIT + u'|' +
                        d.SER + u'|' + d.SUB + u'|' + n(d.NUM_DOC) + u'|' + d.CHV_CTE + u'|' + fd(d.DT_DOC) + u'|' + fd(d.DT_A_P) + u'|' +
                        n(d.TP_CTE) + u'|' + d.CHV_CTE_REF + u'|' + v2(d.VL_DOC) + u'|' + v2(d.VL_DESC) + u'|' + d.IND_FRT + u'|' +
                        v2(d.VL_SERV) + u'|' + v2(d.VL_BC_ICMS) + u'|' + v2(d.VL_ICMS) + u'|' + v2(d.VL_NT) + u'|' + d.COD_INF + u'|' +
                        d.COD_CTA + u'|';
            // the origin and destination cities from layout 012
            if (!p_.contribuicoes && codVer_ >= QLatin1String("012")) l += n(d.COD_MUN_ORIG) + u'|' + n(d.COD_MUN_DEST) + u'|';
            w(l);
            if (p_.contribuicoes) {
                // D101 and D105 have the same fields and differ only in name, so one writer serves
                // both; all D101 lines of a document precede its D105 lines.
                auto escreve = [&](const char *id, const QVector<tD101> &lista) {
                    for (const tD101 &x : lista)
                        w(QLatin1String(id) + u'|' + x.IND_NAT_FRT + u'|' + v2(x.VL_ITEM) + u'|' + x.CST + u'|' + x.NAT_BC_CRED + u'|' +
                          v2(x.VL_BC) + u'|' + v4(x.ALIQ) + u'|' + v2(x.VL) + u'|' + x.COD_CTA + u'|');
                };
                escreve("D101", d.d101);
                escreve("D105", d.d105);
            } else {
                // The ICMS summary goes only to the file that is not for contributions, which in
                // turn gets no D101 or D105.
                for (const tD190 &a : d.d190)
                    wAnaliticoIcms("D190", a);
            }
        }
        for (const tD500 &d : e.lD500) {
            QString l = QStringLiteral("D500|") + d.IND_OPER + u'|' + d.IND_EMIT + u'|' + d.COD_PART + u'|' + d.COD_MOD + u'|' + d.COD_SIT + u'|' +
                        d.SER + u'|' + d.SUB + u'|' + n(d.NUM_DOC) + u'|' + fd(d.DT_DOC) + u'|' + fd(d.DT_A_P) + u'|' + v2(d.VL_DOC) + u'|' +
                        v2(d.VL_DESC) + u'|' + v2(d.VL_SERV) + u'|' + v2(d.VL_SERV_NT) + u'|' + v2(d.VL_TERC) + u'|' + v2(d.VL_DA) + u'|' +
                        v2(d.VL_BC_ICMS) + u'|' + v2(d.VL_ICMS) + u'|' + d.COD_INF + u'|' + v2(d.VL_PIS) + u'|' + v2(d.VL_COFINS) + u'|';
            // Account and subscriber type close the line only outside the contributions file,
            // whose D500 ends at the COFINS value.
            if (!p_.contribuicoes) l += d.COD_CTA + u'|' + n(d.TP_ASSINANTE) + u'|';
            w(l);
            // In the contributions file the D500 stands alone; the groups gathered by pD500 are
            // not printed there.
            if (!p_.contribuicoes)
                for (const tD590 &a : d.d590)
                    w(QStringLiteral("D590|") + a.CST_ICMS + u'|' + n(a.CFOP) + u'|' + v2(a.ALIQ_ICMS) + u'|' + v2(a.VL_OPR) + u'|' +
                      v2(a.VL_BC_ICMS) + u'|' + v2(a.VL_ICMS) + u'|' + v2(a.VL_BC_ICMS_UF) + u'|' + v2(a.VL_ICMS_UF) + u'|' + v2(a.VL_RED_BC) +
                      u'|' + a.COD_OBS + u'|');
        }
    }
    // The count is read before w runs, so 1 is added for the D990 line itself: after 7 lines in
    // the block it states 8. It has to remain the last D line, or later ones would be missing from
    // the total.
    w(QStringLiteral("D990|") + QString::number(arquivo_.contadorBloco(u'D') + 1));
    // Leaves the first establishment as the current one for whatever runs next.
    atual_ = 0;
}
