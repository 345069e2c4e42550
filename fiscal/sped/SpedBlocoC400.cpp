// The fiscal-printer reductions of block C: per ECF a C400, per Z reduction a
// C405 with its partial totalizers, its coupons fitted to the totalizers
// (what the totalizers hold beyond the coupons goes on item 999999) and its
// analytic or PIS/COFINS lines.

// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/SpedGeracao.h"

#include "fiscal/sped/SpedComum.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"

using namespace SpedComum;

namespace {

// CST of an item by its totalizer letter; empty for an unknown one.
QString cstPorAliquota(const QString &aliquota, Currency &aliqIcms)
{
    // The rate is cleared before any test, so the I, F and N branches and the unknown case return
    // with it at zero and not with whatever the caller's variable held.
    aliqIcms = Currency();
    if (aliquota.startsWith(u'I')) return QStringLiteral("040");
    if (aliquota.startsWith(u'F')) return QStringLiteral("060");
    if (aliquota.startsWith(u'N')) return QStringLiteral("041");
    if (aliquota.startsWith(u'T')) {
        // Characters 2 to 5 are the rate in hundredths: "T1800" gives 1800 / 100 = 18.00 and
        // "T0700" gives 7.00. pC400 builds its T codes in the same four-digit form. Text that is
        // not a number converts to 0 and so yields a zero rate, still with CST 000.
        aliqIcms = Currency(aliquota.mid(1, 4).toInt()) / Currency(100);
        return QStringLiteral("000");
    }
    // Callers detect an unknown letter by the empty result; a code starting with S, for instance,
    // ends here.
    return {};
}

// Books one item everywhere it counts: the used part of its totalizer, the coupon's sums, the
// reduction's C490 group and its C481 group. Both the coupon loop and the remainder loop of pC400
// go through here, which keeps the analytic lines in step with the items. The item must arrive
// with value, CST, rates and PIS/COFINS already set; only the CFOP is decided here.
void acumulaItemCupom(tC405 &z, tC420 &tot, tC460 &cupom, tC470 item)
{
    // pC400 compares the next item against this sum, so it has to grow before another item of the
    // same totalizer is fitted.
    tot.usado += item.VL_ITEM;
    // CST 060, which comes from the letter F, takes CFOP 5405; the other CSTs take 5102. It must
    // be set before the C490 search below, because the CFOP is part of that key.
    item.CFOP = item.CST_ICMS.contains(QLatin1String("60")) ? 5405 : 5102;
    cupom.VL_DOC += item.VL_ITEM;
    cupom.VL_PIS += item.VL_PIS;
    cupom.VL_COFINS += item.VL_COFINS;

    // One C490 line per CST, CFOP and ICMS rate within the reduction, whatever coupon the item is
    // on.
    tC490 *a = nullptr;
    for (tC490 &x : z.c490)
        if (x.CST_ICMS == item.CST_ICMS && x.CFOP == item.CFOP && x.ALIQ_ICMS == item.ALIQ_ICMS) a = &x;
    if (!a) {
        z.c490.append({item.CST_ICMS, item.CFOP, item.ALIQ_ICMS, {}, {}, {}, {}});
        // The pointer is taken after the append, since growing the vector may move its elements.
        a = &z.c490.last();
    }
    a->VL_OPR += item.VL_ITEM;
    // A group without a rate keeps base and tax at zero and only its operation value grows.
    if (a->ALIQ_ICMS > Currency()) {
        a->VL_BC_ICMS += item.VL_ITEM;
        // Assigned from the accumulated base, not added per item: items of 10.00 and 20.00 at 18%
        // leave a base of 30.00 and a tax of 5.40.
        a->VL_ICMS = percentual(a->VL_BC_ICMS, a->ALIQ_ICMS);
    }

    // PIS/COFINS lines are grouped by product as well as by CST and both rates, so the same
    // product sold on several coupons of the day shares one line.
    tC481 *p = nullptr;
    for (tC481 &x : z.c481)
        if (x.CST == item.cstPisCofins && x.COD_ITEM == item.COD_ITEM && x.ALIQ_PIS == item.ALIQ_PIS && x.ALIQ_COFINS == item.ALIQ_COFINS)
            p = &x;
    if (!p) {
        tC481 x;
        x.CST = item.cstPisCofins;
        x.COD_ITEM = item.COD_ITEM;
        x.ALIQ_PIS = item.ALIQ_PIS;
        x.ALIQ_COFINS = item.ALIQ_COFINS;
        z.c481.append(x);
        p = &z.c481.last();
    }
    p->VL_ITEM += item.VL_ITEM;
    p->VL_BC += item.VL_BC_PIS;
    if (p->ALIQ_PIS > Currency()) p->VL_PIS = percentual(p->VL_BC, p->ALIQ_PIS);
    if (p->ALIQ_COFINS > Currency()) p->VL_COFINS = percentual(p->VL_BC, p->ALIQ_COFINS);
    // The item is moved into the coupon, so this has to stay the last step: the groups above still
    // read its fields.
    cupom.c470.append(std::move(item));
}

// PIS and COFINS of a coupon item: the base is the item's value when the rate is above 0.
void pisCofins(tC470 &i)
{
    // Reads VL_ITEM, so it must run after the value has been cut to the totalizer's balance;
    // otherwise the tax would be computed on more than the item declares.
    i.VL_BC_PIS = i.ALIQ_PIS > Currency() ? i.VL_ITEM : Currency();
    i.VL_PIS = percentual(i.VL_BC_PIS, i.ALIQ_PIS);
    i.VL_BC_COFINS = i.ALIQ_COFINS > Currency() ? i.VL_ITEM : Currency();
    i.VL_COFINS = percentual(i.VL_BC_COFINS, i.ALIQ_COFINS);
}

} // namespace

// Loads the current establishment's reductions for the period. Each Z is filled in a fixed order:
// totalizers, then coupon items deducted from them, then the balance on item 999999. The later
// steps depend on the earlier ones, and the finished Z is moved into its printer at the end. sC400
// writes the result.
void tSpedGeracao::pC400()
{
    t0140 &e = estabAtual();
    status(QStringLiteral("Verificando Reduções Z ..."));
    TQuery q;
    // The row count returned here serves only the progress percentage; the loop itself runs until
    // Eof.
    const int total = SQL_Consulta(
        QStringLiteral("SELECT p.codigo AS codecf, p.serial, p.ncaixa, i.ecfdtmovto, i.ecfcro, i.ecfcrz, r.numero - 1 AS coofinal, i.gt, "
                       "i.vndbruta, r.codigo AS pk, p.modelo FROM fc_regs r JOIN fc_regsecf i ON i.codigo = r.codigo AND i.ecfdtmovto BETWEEN :i "
                       "AND :t JOIN fc_ecf p ON p.codigo = i.codecf WHERE r.posicao = 'F' AND r.serie = 'ECF' AND r.codfil = :f "
                       "ORDER BY p.serial, p.ncaixa, r.numero, i.ecfdtmovto"),
        {{QStringLiteral("f"), e.COD_EST}, {QStringLiteral("i"), inicioDia(p_.inicio)}, {QStringLiteral("t"), fimDia(p_.fim)}}, &q, 60);
    for (int feitas = 0; !q.Eof(); q.Next(), ++feitas) {
        const QString serial = q.Fields(1).AsString().trimmed();
        const QString modelo = q.Fields(10).AsString().trimmed();
        // Shows the printer and the share of reductions done, with an optional second line of
        // text. The product is formed in 64 bits, and qMax keeps the divisor at 1 or more.
        auto statusZ = [&](const QString &texto) {
            status(QStringLiteral("(Reduções Z) - ECF: ") + serial + (texto.isEmpty() ? QString() : u'\n' + texto) + QStringLiteral(" [") +
                       n(qint64(feitas) * 100 / qMax(total, 1)) + QStringLiteral("%]"),
                   true);
        };
        statusZ(QString());
        // A printer is identified by serial and model together, and later reductions of the same
        // one join the existing entry. The pointer stays valid for the rest of the pass because
        // lC400 is not appended to again before the next row.
        tC400 *ecf = nullptr;
        for (tC400 &x : e.lC400)
            if (x.ECF_FAB == serial && x.ECF_MOD == modelo) ecf = &x;
        if (!ecf) {
            tC400 x;
            x.ECF_MOD = modelo;
            x.ECF_FAB = serial;
            x.ECF_CX = q.Fields(2).AsInteger();
            e.lC400.append(x);
            ecf = &e.lC400.last();
        }
        tC405 z;
        z.DT_DOC = q.Fields(3).AsDateTime().date();
        z.CRO = q.Fields(4).AsInteger();
        z.CRZ = q.Fields(5).AsInteger();
        // The query has already subtracted 1 from the ledger number, so a record numbered 501
        // gives 500 here.
        z.NUM_COO_FIN = q.Fields(6).AsCurrency().toInt();
        z.GT_FIN = q.Fields(7).AsCurrency();
        z.VL_BRT = q.Fields(8).AsCurrency();
        const int pk = q.Fields(9).AsInteger();
        const int codEcf = q.Fields(0).AsInteger();

        // partial totalizers
        TQuery t;
        // The join repeats the fc_regsecf columns on each totalizer row, which is why the
        // cancellation, discount and surcharge amounts can be read from the first row alone.
        SQL_Consulta(QStringLiteral("SELECT t.tipoaliq, t.tipoop, t.aliq, t.indicealiq, t.basecalc + t.isento + t.outros AS t_acumulado, "
                                    "i.canc_icm, i.canc_iss, i.desc_icm, i.desc_iss, i.acres_icm, i.acres_iss FROM fc_regsecf i JOIN "
                                    "fc_regsi t ON t.codigo = i.codigo WHERE i.codigo = :c ORDER BY t.tipoop, t.indicealiq, i.ecfdtmovto"),
                     {{QStringLiteral("c"), pk}}, &t, 60);
        // Zero totalizers are left out of c420. A coupon item with that rate then finds no
        // totalizer and ends in the warning further down.
        auto inclui = [&z](const QString &codigo, int numero, Currency valor) {
            if (valor.isZero()) return;
            tC420 x;
            x.COD_TOT_PAR = codigo;
            x.NR_TOT = numero;
            x.VLR_ACUM_TOT = valor;
            z.c420.append(x);
        };
        // These six codes carry -1 as number, which sC400 prints as an empty field. Their first
        // letters C, D and A also keep them out of the remainder step.
        if (!t.Eof()) {
            inclui(QStringLiteral("Can-T"), -1, t.Fields(5).AsCurrency());
            inclui(QStringLiteral("Can-S"), -1, t.Fields(6).AsCurrency());
            inclui(QStringLiteral("DT"), -1, t.Fields(7).AsCurrency());
            inclui(QStringLiteral("DS"), -1, t.Fields(8).AsCurrency());
            inclui(QStringLiteral("AT"), -1, t.Fields(9).AsCurrency());
            inclui(QStringLiteral("AS"), -1, t.Fields(10).AsCurrency());
        }
        for (; !t.Eof(); t.Next()) {
            const QString tipoOp = t.Fields(1).AsString().trimmed();
            QString tipoAliq = t.Fields(0).AsString().trimmed();
            if (tipoAliq.isEmpty()) tipoAliq = QStringLiteral("I");
            const bool icms = tipoAliq == QLatin1String("I");
            // The rate as four zero-padded digits, in hundredths: 18 becomes "1800" and 7 becomes
            // "0700". Coupon items at a T rate must match this text exactly.
            const QString quatro = QStringLiteral("%1").arg((t.Fields(2).AsCurrency() * Currency(100)).rounded(0).toInt(), 4, 10, QLatin1Char('0'));
            QString codigo;
            if (tipoOp == QLatin1String("1")) codigo = (icms ? QStringLiteral("T") : QStringLiteral("S")) + quatro;
            else if (tipoOp == QLatin1String("2")) codigo = icms ? QStringLiteral("I1") : QStringLiteral("I2");
            else if (tipoOp == QLatin1String("4")) codigo = icms ? QStringLiteral("N1") : QStringLiteral("N2");
            else if (tipoOp == QLatin1String("5")) codigo = icms ? QStringLiteral("F1") : QStringLiteral("FS1");
            else
                Aviso(QStringLiteral("Falha na geração de registro C420 do ECF '") + serial + QStringLiteral("' em ") +
                      z.DT_DOC.toString(QStringLiteral("dd/MM/yyyy")) + u'.' + u'\n' +
                      QStringLiteral("Não foi possível determinar o Código do totalizador, conforme Tabela 4.4.6 do Ato COTEPE/ICMS.") +
                      u'\n' + u'\n' + QStringLiteral("     Tipo Operação:  '") + tipoOp + QStringLiteral("'\n     Tipo Alíquota:  '") +
                      tipoAliq + u'\'');
            inclui(codigo, t.Fields(3).AsInteger(), t.Fields(4).AsCurrency());
        }

        // coupons
        TQuery c;
        // Coupons are picked by the printer and by the whole day of the reduction's movement date;
        // cancelled sales are excluded.
        const int cupons = SQL_Consulta(QStringLiteral("SELECT v.codigo AS pk, o.coo, o.dthorafinal, v.valor FROM venda v JOIN fc_ecfops o ON "
                                                       "o.codvnd = v.codigo AND o.dthorafinal BETWEEN :i AND :t AND o.ecfcod = :e "
                                                       "WHERE v.cancelado IS NULL ORDER BY o.coo"),
                                        {{QStringLiteral("i"), inicioDia(z.DT_DOC)}, {QStringLiteral("t"), fimDia(z.DT_DOC)},
                                         {QStringLiteral("e"), codEcf}},
                                        &c, 60);
        for (int k = 1; !c.Eof(); c.Next(), ++k) {
            // Qt numbers Monday 1 to Sunday 7; the expression turns that into Sunday 1, Monday 2,
            // up to Saturday 7.
            statusZ(QStringLiteral("Cupons Fiscais [dia ") + n(z.DT_DOC.day()) + QStringLiteral(" - ") + RetornarSemana(z.DT_DOC.dayOfWeek() % 7 + 1) +
                    QStringLiteral("] - ") + n(qint64(k) * 100 / qMax(cupons, 1)) + QStringLiteral("% ..."));
            tC460 cupom;
            cupom.NUM_DOC = c.Fields(1).AsCurrency().toInt();
            cupom.DT_DOC = c.Fields(2).AsDateTime();
            z.c460.append(cupom);
            // The reference is taken after the append and used while this coupon's items are read;
            // nothing is added to c460 in that time.
            tC460 &atual = z.c460.last();
            tStoredProc sp;
            sp.SetProcedureName(QStringLiteral("usp_r460"));
            sp.SetParams({c.Fields(0).AsInteger()});
            sp.Open();
            TDataSet &d = sp.DataSet();
            for (; !d.Eof(); d.Next()) {
                const QString aliquota = d.FieldByName(QStringLiteral("aliquota")).AsString().trimmed();
                const int codprod = d.FieldByName(QStringLiteral("codprod")).AsInteger();
                const Currency quant = d.FieldByName(QStringLiteral("quant")).AsCurrency();
                // An item finds its totalizer by first letter, and the first match in query order
                // wins. T is stricter: the full code must agree, so a "T0700" item is not charged
                // to "T1800". An item with an empty rate matches nothing.
                tC420 *tot = nullptr;
                for (tC420 &x : z.c420) {
                    if (aliquota.isEmpty() || !x.COD_TOT_PAR.startsWith(aliquota.front())) continue;
                    if (aliquota.front() == u'T' && x.COD_TOT_PAR != aliquota) continue;
                    tot = &x;
                    break;
                }
                // The lines below dereference tot, so they count on this warning not returning to
                // them.
                if (!tot)
                    Aviso(QStringLiteral("Alíquota registrado em item no Cupom Fiscal desconhecido na Redução Z.\nVerifique o registro e "
                                         "tente novamente.\n    COO: ") +
                          n(cupom.NUM_DOC) + u'\n' + QStringLiteral("    Código Item: ") + n(codprod) + u'\n' +
                          QStringLiteral("    Quantidade: ") + quant.toDecimalText(3).replace(u'.', u',') + u'\n' +
                          QStringLiteral("    Alíquota: ") + aliquota);
                Currency valor = d.FieldByName(QStringLiteral("vl_item")).AsCurrency().rounded(2);
                // The item is cut to what the totalizer still holds: with 100.00 accumulated and
                // 95.00 used, an item of 10.00 goes in as 5.00.
                if (tot->VLR_ACUM_TOT < tot->usado + valor) valor = tot->VLR_ACUM_TOT - tot->usado;
                // Once the totalizer is used up, further items are dropped before they reach
                // IncItem or any sum.
                if (valor <= Currency()) continue;
                tC470 i;
                i.CST_ICMS = cstPorAliquota(aliquota, i.ALIQ_ICMS);
                if (i.CST_ICMS.isEmpty())
                    Aviso(QStringLiteral("Alíquota em item de cupom fiscal desconhecido: '") + aliquota + QStringLiteral("'."));
                IncItem(codprod);
                i.COD_ITEM = codprod;
                i.QTD = quant;
                i.UNID = d.FieldByName(QStringLiteral("un")).AsString().trimmed();
                i.VL_ITEM = valor;
                i.cstPisCofins = cst2(d.FieldByName(QStringLiteral("cst_piscof")).AsString());
                i.naturezaPis = d.FieldByName(QStringLiteral("naturezapis")).AsString().trimmed();
                i.ALIQ_PIS = d.FieldByName(QStringLiteral("aliqpis")).AsCurrency();
                i.ALIQ_COFINS = d.FieldByName(QStringLiteral("aliqcof")).AsCurrency();
                pisCofins(i);
                acumulaItemCupom(z, *tot, atual, std::move(i));
            }
        }
        // The remainder step needs a coupon to hang its items on, so a day without sales gets one
        // at noon, numbered one below the reduction's final COO. If no remainder follows, its
        // value stays zero and sC400 does not print it.
        if (z.c460.isEmpty()) {
            tC460 cupom;
            cupom.NUM_DOC = z.NUM_COO_FIN - 1;
            cupom.DT_DOC = QDateTime(z.DT_DOC, QTime(12, 0));
            z.c460.append(cupom);
        }

        // what the totalizers hold beyond the coupons
        for (tC420 &tot : z.c420) {
            // With 100.00 accumulated and 80.00 used by coupons, 20.00 goes on item 999999.
            // Afterwards the positive I, N, F and T totalizers equal the items booked to them.
            const Currency resto = tot.VLR_ACUM_TOT - tot.usado;
            const QChar letra = tot.COD_TOT_PAR.isEmpty() ? QChar() : tot.COD_TOT_PAR.front();
            if (resto <= Currency() || !(letra == u'I' || letra == u'N' || letra == u'F' || letra == u'T')) continue;
            IncItem(999999);
            TQuery perfil;
            SQL_Consulta(QStringLiteral("SELECT p.saida AS cst_piscof, p.aliqpis, p.aliqcofins, e.natrecpiscof FROM estoque e INNER JOIN "
                                        "piscof p ON p.codigo = e.piscof WHERE e.codigo = 999999"),
                         &perfil, 60);
            tC470 i;
            i.COD_ITEM = 999999;
            i.QTD = Currency(1);
            i.UNID = QStringLiteral("UN");
            i.VL_ITEM = resto;
            // T needs the whole code because the rate is read from its digits; for the others the
            // letter decides.
            i.CST_ICMS = cstPorAliquota(letra == u'T' ? tot.COD_TOT_PAR : QString(letra), i.ALIQ_ICMS);
            // Without a profile row the rates stay zero, and pisCofins then gives a zero base and
            // no tax.
            if (!perfil.Eof()) {
                i.cstPisCofins = cst2(perfil.Fields(0).AsString());
                i.ALIQ_PIS = perfil.Fields(1).AsCurrency();
                i.ALIQ_COFINS = perfil.Fields(2).AsCurrency();
                i.naturezaPis = perfil.Fields(3).AsString().trimmed();
            }
            pisCofins(i);
            acumulaItemCupom(z, tot, z.c460.last(), std::move(i));
        }
        ecf->c405.append(std::move(z));
    }
}

// Writes what pC400 gathered for the current establishment and changes nothing in it. The detail
// under each C405 depends on which of the two files is being generated.
void tSpedGeracao::sC400()
{
    for (const tC400 &ecf : estabAtual().lC400) {
        w(QStringLiteral("C400|") + ecf.COD_MOD + u'|' + ecf.ECF_MOD + u'|' + ecf.ECF_FAB + u'|' + n(ecf.ECF_CX) + u'|');
        for (const tC405 &z : ecf.c405) {
            w(QStringLiteral("C405|") + fd(z.DT_DOC) + u'|' + n(z.CRO) + u'|' + n(z.CRZ) + u'|' + n(z.NUM_COO_FIN) + u'|' + v2(z.GT_FIN) + u'|' +
              v2(z.VL_BRT) + u'|');
            // The contributions file takes only the PIS and COFINS summaries; the continue skips
            // totalizers, coupons and C490 lines.
            if (p_.contribuicoes) {
                for (const tC481 &l : z.c481)
                    w(QStringLiteral("C481|") + l.CST + u'|' + v2(l.VL_ITEM) + u'|' + v2(l.VL_BC) + u'|' + v4(l.ALIQ_PIS) + QStringLiteral("|||") +
                      v2(l.VL_PIS) + u'|' + n(l.COD_ITEM) + u'|' + l.COD_CTA + u'|');
                // The same list is walked a second time, so all C481 lines of a reduction come
                // before its C485 lines.
                for (const tC481 &l : z.c481)
                    w(QStringLiteral("C485|") + l.CST + u'|' + v2(l.VL_ITEM) + u'|' + v2(l.VL_BC) + u'|' + v4(l.ALIQ_COFINS) + QStringLiteral("|||") +
                      v2(l.VL_COFINS) + u'|' + n(l.COD_ITEM) + u'|' + l.COD_CTA + u'|');
                continue;
            }
            for (const tC420 &t : z.c420)
                w(QStringLiteral("C420|") + t.COD_TOT_PAR + u'|' + v2(t.VLR_ACUM_TOT) + u'|' + (t.NR_TOT > 0 ? n(t.NR_TOT) : QString()) + u'|' +
                  t.DESCR_NR_TOT + u'|');
            for (const tC460 &c : z.c460) {
                if (c.VL_DOC <= Currency()) continue;
                w(QStringLiteral("C460|") + c.COD_MOD + u'|' + c.COD_SIT + u'|' + n(c.NUM_DOC) + u'|' + fd(c.DT_DOC.date()) + u'|' + v2(c.VL_DOC) +
                  u'|' + v2(c.VL_PIS) + u'|' + v2(c.VL_COFINS) + u'|' + c.CPF_CNPJ + u'|' + c.NOM_ADQ + u'|');
                for (const tC470 &i : c.c470)
                    w(QStringLiteral("C470|") + n(i.COD_ITEM) + u'|' + tSpedArquivo::fValor(i.QTD, 3) + u'|' + tSpedArquivo::fValor(i.QTD_CANC, 3) +
                      u'|' + i.UNID + u'|' + v2(i.VL_ITEM) + u'|' + i.CST_ICMS + u'|' + n(i.CFOP) + u'|' + v2(i.ALIQ_ICMS) + u'|' +
                      v2(i.VL_PIS) + u'|' + v2(i.VL_COFINS) + u'|');
            }
            for (const tC490 &a : z.c490)
                w(QStringLiteral("C490|") + a.CST_ICMS + u'|' + n(a.CFOP) + u'|' + v2(a.ALIQ_ICMS) + u'|' + v2(a.VL_OPR) + u'|' + v2(a.VL_BC_ICMS) +
                  u'|' + v2(a.VL_ICMS) + u'|' + a.COD_OBS + u'|');
        }
    }
}
