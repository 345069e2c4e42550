// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/SpedContribuicoes.h"

#include "fiscal/sped/SpedComum.h"
#include "fiscal/sped/SpedGeracao.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>

using namespace SpedComum;

namespace {

QString aspas(const QString &t) { return u'\'' + t + u'\''; }

// "01" to "09" as a number 1..9, else 0; 49 and two-digit codes as they are.
// Plain digits are read here; anything else as QString::toInt reads it.
int cstNumero(QStringView cst)
{
    // The view is trimmed first, so a padded " 01" still gives 1. Up to nine digits are summed by
    // hand, as 999999999 still fits an int; empty or longer text goes to toInt, which gives 0 for
    // what it can't read. Callers rely on that 0: it falls in none of the CST ranges they test.
    cst = cst.trimmed();
    if (cst.isEmpty() || cst.size() > 9) return cst.toInt();
    int n = 0;
    for (const QChar c : cst) {
        if (c < u'0' || c > u'9') return cst.toInt();
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString v3(Currency v) { return tSpedArquivo::fValor(v, 3); }
// A base or rate field written only when above 0.
QString seMaior(Currency v, int casas) { return v > Currency() ? tSpedArquivo::fValor(v, casas) : QString(); }

} // namespace

// --- block M ---------------------------------------------------------------------------

const QString &tBlocoM::NaturezaDoCfop(int cfop)
{
    // Index 0 is the empty string, meaning a CFOP with no credit nature. The strings are static
    // because the function returns a reference, which callers keep while they work.
    static const QString naturezas[] = {QString(), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("12"),
                                        QStringLiteral("13")};
    // the CFOPs of each nature, 1000..3999 looked up by position
    static const auto porCfop = [] {
        // The position of a group here decides its nature: the group at index g is stored as g +
        // 1, which indexes naturezas. So 1124, in the third group, gets 3 and reads "03", and
        // 1201, in the fourth, reads "12". Adding or moving a group means changing naturezas in
        // step.
        static const std::initializer_list<int> grupos[] = {
            {1102, 1113, 1117, 1118, 1121, 1251, 1403, 1652, 2102, 2113, 2117, 2118, 2121, 2251, 2403, 2652, 3102, 3251, 3652},
            {1101, 1111, 1116, 1120, 1122, 1126, 1128, 1401, 1407, 1556, 1651, 1653, 2101, 2111, 2116, 2120, 2122, 2126, 2128, 2401,
             2407, 2556, 2651, 2653, 3101, 3126, 3128, 3556, 3651, 3653},
            {1124, 1125, 1933, 2124, 2125, 2933},
            {1201, 1202, 1203, 1204, 1410, 1411, 1660, 1661, 1662, 2201, 2202, 2410, 2411, 2660, 2661, 2662},
            {1922, 2922},
        };
        // One byte per CFOP from 1000 to 3999, zero-filled, so that a code in no group points at
        // the empty nature. The fill below has no bounds check: a code listed outside that range
        // would be written outside the array.
        std::array<quint8, 3000> t{};
        for (quint8 g = 0; g < std::size(grupos); ++g)
            for (const int c : grupos[g]) t[c - 1000] = g + 1;
        return t;
    }();
    // The range test comes before the lookup because the CFOP can be anything, including the 0
    // that stands for unreadable text. 1102 reads slot 102 and gives "01"; 5102 is out of range
    // and gives the empty nature.
    return cfop >= 1000 && cfop < 4000 ? naturezas[porCfop[cfop - 1000]] : naturezas[0];
}

// Rates are in percent, and fromRaw takes ten-thousandths: 16500 is 1.65 and 76000 is 7.60. pM200
// compares an item's rate with these for exact equality to tell the two regimes apart, so they
// must stay exact values.
Currency tBlocoM::AliquotaBasica(QChar tipo, bool cumulativo)
{
    if (tipo == u'P') return cumulativo ? Currency::fromRaw(6500) : Currency::fromRaw(16500);
    return cumulativo ? Currency(3) : Currency::fromRaw(76000);
}

// Takes the CFOP as text. Text that isn't a number becomes 0, which has no nature, so the call
// then gives no credit and returns false.
bool tBlocoM::IncCreditoM100(QChar tipo, const QString &cfop, const QString &cst, const QString &natureza, Currency base, Currency aliquota)
{
    bool ok = false;
    const int n = cfop.trimmed().toInt(&ok);
    return IncCreditoM100(tipo, ok ? n : 0, cst, natureza, base, aliquota);
}

// Both conditions must hold: a CST in 50..56 or 60..66, and a CFOP with a nature. CFOP 1102 with
// CST "50" gives credit; 1102 with "70" doesn't, nor does 5102 with "50". IncCreditoM100 and
// ItensC170 both decide through here, so an item marked as giving no credit is one that block M
// refuses too.
bool tBlocoM::DaCredito(int cfop, const QString &cst)
{
    const int n = cstNumero(cst);
    return ((n >= 50 && n <= 56) || (n >= 60 && n <= 66)) && !NaturezaDoCfop(cfop).isEmpty();
}

// Adds a base to the credit lines of one tax, 'P' or 'C', and returns false with nothing changed
// when DaCredito refuses the item. The PIS-named fields serve COFINS as well, told apart by tipo.
// For instance CFOP 1102, CST "50", base 1000 at 1.65 makes or finds the M100 line "101" of that
// rate, with a credit of 16.50, and under it the M105 line of nature "01" and CST "50".
bool tBlocoM::IncCreditoM100(QChar tipo, int cfop, const QString &cstArg, const QString &natureza, Currency base, Currency aliquota)
{
    if (tipo != u'P' && tipo != u'C') Aviso(QStringLiteral("Tipo de Registro inválido no Bloco M100: ") + aspas(tipo) + u'.');
    const QString cst = cst2(cstArg);
    if (!DaCredito(cfop, cst)) return false;
    const int n = cstNumero(cst);
    const QString &natCfop = NaturezaDoCfop(cfop);
    // A nature given by the caller wins over the one of the CFOP. The F100 rows use this, while
    // the document items pass an empty one.
    const QString nat = natureza.trimmed().isEmpty() ? natCfop : natureza.trimmed();
    QString cod;
    switch (n) {
    case 50: cod = QStringLiteral("101"); break;
    case 51: cod = QStringLiteral("201"); break;
    case 52: cod = QStringLiteral("301"); break;
    case 60: cod = QStringLiteral("107"); break;
    case 61: cod = QStringLiteral("207"); break;
    case 62: cod = QStringLiteral("307"); break;
    default:
        Aviso(QStringLiteral("Parâmetro(s) desconhecido(s) para a composição do Bloco M100.\n") + QStringLiteral("CST: ") + aspas(cst));
    }
    // A credit line is identified by code, rate and tax together, so the same code at two rates
    // makes two lines. The reference points into listaM100 and holds only until something is
    // appended to that list; the append to m105 below doesn't touch it.
    tM100 &m = linha(
        listaM100, [&](const tM100 &x) { return x.COD_CRED == cod && x.ALIQ_PIS == aliquota && x.tipo == tipo; },
        [&] {
            tM100 x;
            x.COD_CRED = cod;
            x.ALIQ_PIS = aliquota;
            x.tipo = tipo;
            return x;
        });
    m.VL_BC_PIS += base;
    // The credit is worked out again from the whole base and not added up item by item, so cents
    // don't drift. Two bases of 10.10 at 1.65 give 0.33 on 20.20, where two credits rounded apart
    // would give 0.34.
    m.VL_CRED = percentual(m.VL_BC_PIS, m.ALIQ_PIS);
    m.VL_CRED_DISP = m.VL_CRED + m.VL_AJUS_ACRES - m.VL_AJUS_REDUC - m.VL_CRED_DIF;
    // Until Fecha runs, the whole available credit counts as used and the balance is zero. Only
    // Fecha knows the contributions that limit it.
    m.VL_CRED_DESC = m.VL_CRED_DISP;
    m.SLD_CRED = m.VL_CRED_DISP - m.VL_CRED_DESC;
    tM105 &b = linha(
        m.m105, [&](const tM105 &x) { return x.NAT_BC_CRED == nat && x.CST == cst; },
        [&] {
            tM105 x;
            x.NAT_BC_CRED = nat;
            x.CST = cst;
            if (nat == QLatin1String("13")) x.DESC_CRED = QStringLiteral("CREDITO");
            return x;
        });
    // The total takes the base, and the non-cumulative part is what remains after the cumulative
    // one. Every call derives both again, so the three figures stay consistent.
    b.VL_BC_PIS_TOT += base;
    b.VL_BC_PIS_NC = b.VL_BC_PIS_TOT - b.VL_BC_PIS_CUM;
    b.VL_BC_PIS = b.VL_BC_PIS_NC;
    return true;
}

// Finds the contribution line of a tax or creates it, so pM200 keeps one line per tax however many
// items arrive. The reference is invalid once listaM200 grows.
tM200 &tBlocoM::m200(QChar tipo)
{
    return linha(listaM200, [&](const tM200 &x) { return x.tipo == tipo; },
                 [&] {
                     tM200 x;
                     x.tipo = tipo;
                     return x;
                 });
}

// Splits the period's contribution between the two regimes according to the code of each M210
// line.
void tBlocoM::totalizaM200(tM200 &m)
{
    // the contribution codes of each regime ("32" counts as non-cumulative)
    auto regime = [](const QString &c) {
        auto digito = [](QChar x) { return x >= u'0' && x <= u'9'; };
        // Anything but two ASCII digits belongs to neither regime, which includes the empty code
        // of an item pM200 couldn't classify. Its line stays in m210 but adds to no total.
        if (c.size() != 2 || !digito(c[0]) || !digito(c[1])) return 0;
        switch ((c[0].unicode() - u'0') * 10 + (c[1].unicode() - u'0')) {
        case 1: case 2: case 3: case 4: case 32: case 71: return 1;
        case 31: case 51: case 52: case 53: case 54: case 72: return 2;
        default: return 0;
        }
    };
    // Both totals start again from zero, as pM200 calls this after every item; without the reset,
    // earlier lines would be counted again each time.
    m.VL_TOT_CONT_NC_PER = m.VL_TOT_CONT_CUM_PER = Currency();
    for (const tM210 &l : m.m210) {
        const int r = regime(l.COD_CONT);
        if (r == 1) m.VL_TOT_CONT_NC_PER += l.VL_CONT_PER;
        else if (r == 2) m.VL_TOT_CONT_CUM_PER += l.VL_CONT_PER;
    }
}

// Adds one item, or a batch of equal ones, to the contribution of one tax. The item's CST, its
// rate and codIncTrib choose the contribution code, and each pair of code and rate has its own
// M210 line. The M200 totals are refreshed before returning, so they match the lines after each
// call.
void tBlocoM::pM200(const QString &cstArg, QChar tipo, Currency base, Currency valorItem, Currency aliquota)
{
    if (tipo != u'P' && tipo != u'C') Aviso(QStringLiteral("Tipo de Registro inválido em pM200: ") + aspas(tipo) + u'.');
    const QString cst = cst2(cstArg);
    // With codIncTrib 3 both flags are true, and the rate settles CST "01": for PIS, 1.65 gives
    // code "01" and 0.65 gives "51". With 1 or 2 only the basic rate of that one regime is
    // recognised.
    const bool nc = codIncTrib == 1 || codIncTrib == 3, cumul = codIncTrib == 2 || codIncTrib == 3;
    QString cod;
    if (cst == QLatin1String("01")) {
        if (nc && aliquota == AliquotaBasica(tipo, false)) cod = QStringLiteral("01");
        else if (cumul && aliquota == AliquotaBasica(tipo, true)) cod = QStringLiteral("51");
    } else if (cst == QLatin1String("02")) {
        // For CST "02" and "03" the rate can't tell the regimes apart, so with codIncTrib 3 the
        // non-cumulative code is taken.
        if (nc) cod = QStringLiteral("02");
        else if (codIncTrib == 2) cod = QStringLiteral("52");
    } else if (cst == QLatin1String("03") && aliquota > Currency()) {
        if (nc) cod = QStringLiteral("03");
        else if (codIncTrib == 2) cod = QStringLiteral("53");
    }
    if (cod.isEmpty())
        Aviso(QStringLiteral("Não foi possível identificar COD_CONT do Bloco M200.\n   CST: ") + aspas(cst) + u'\n' + QStringLiteral("   Alíquota: ") +
              CurrToStr2(aliquota) + u'\n' + QStringLiteral("   COD_INC_TRIB: ") + QString::number(codIncTrib));
    tM200 &m = m200(tipo);
    tM210 &l = linha(
        m.m210, [&](const tM210 &x) { return x.COD_CONT == cod && x.ALIQ == aliquota; },
        [&] {
            tM210 x;
            x.COD_CONT = cod;
            x.ALIQ = aliquota;
            return x;
        });
    l.VL_REC_BRT += valorItem;
    l.VL_BC_CONT += base;
    // Rounded from the accumulated base, like the credits in IncCreditoM100. The period's value
    // then adds the increases and the deferred amount of earlier periods, and takes off the
    // reductions and the amount deferred now.
    l.VL_CONT_APUR = percentual(l.VL_BC_CONT, l.ALIQ);
    l.VL_CONT_PER = l.VL_CONT_APUR + l.VL_AJUS_ACRES - l.VL_AJUS_REDUC - l.VL_CONT_DIFER + l.VL_CONT_DIFER_ANT;
    totalizaM200(m);
}

// Adds revenue that bears no contribution, grouped by CST and, below it, by revenue nature. There
// is no tax argument: the same list is written for PIS as M400 and for COFINS as M800.
void tBlocoM::pM400(const QString &cstArg, const QString &natureza, int conta, Currency valor)
{
    const QString cst = cst2(cstArg), nat = natureza.trimmed();
    // Account 0 means none and leaves the field empty. The account is set only when a line is
    // created and isn't part of its key, so a line keeps the account of the first item that
    // reached it.
    const QString cta = conta == 0 ? QString() : QString::number(conta);
    tM400 &m = linha(listaM400, [&](const tM400 &x) { return x.CST == cst; },
                     [&] {
                         tM400 x;
                         x.CST = cst;
                         x.COD_CTA = cta;
                         return x;
                     });
    m.VL_TOT_REC += valor;
    tM410 &l = linha(m.m410, [&](const tM410 &x) { return x.NAT_REC == nat; },
                     [&] {
                         tM410 x;
                         x.NAT_REC = nat;
                         x.COD_CTA = cta;
                         return x;
                     });
    l.VL_REC += valor;
}

namespace {

// Works out what is due and what is to be paid, in that order, since each step reads the one
// before. With semNegativos each result below zero becomes zero: a cumulative contribution of 50
// with deductions of 80 gives 0, not -30. The total is added after the clamping, so a negative
// regime can't lower the other one.
void recalculaM200(tM200 &m, bool semNegativos)
{
    auto z = [&](Currency v) { return semNegativos && v < Currency() ? Currency() : v; };
    m.VL_TOT_CONT_NC_DEV = z(m.VL_TOT_CONT_NC_PER - m.VL_TOT_CRED_DESC - m.VL_TOT_CRED_DESC_ANT);
    m.VL_CONT_NC_REC = z(m.VL_TOT_CONT_NC_DEV - m.VL_RET_NC - m.VL_OUT_DED_NC);
    m.VL_CONT_CUM_REC = z(m.VL_TOT_CONT_CUM_PER - m.VL_RET_CUM - m.VL_OUT_DED_CUM);
    m.VL_TOT_CONT_REC = m.VL_CONT_NC_REC + m.VL_CONT_CUM_REC;
}

} // namespace

// Closes the apuration once all items and the prior credits are in: it limits the period's credits
// to the contributions, then lets the prior credits cover what is left. It is meant to run once
// per gathered block, as the used credits are added to fields that already hold a value, and a
// second run would count them again.
void tBlocoM::Fecha()
{
    auto credDesc = [&](QChar tipo) {
        Currency s;
        for (const tM100 &c : listaM100)
            if (c.tipo == tipo) s += c.VL_CRED_DESC;
        return s;
    };
    for (tM200 &m : listaM200) {
        m.VL_TOT_CRED_DESC += credDesc(m.tipo);
        recalculaM200(m, false);
    }
    // credits above the contributions: only what the contributions take is
    // used, the rest stays as balance
    for (QChar tipo : {u'P', u'C'}) {
        // The balance of a tax is its non-cumulative contribution less its credits; cumulative
        // contributions take no credits. Zero or above means every credit fits, and the lines keep
        // the full use set by IncCreditoM100.
        Currency saldo;
        for (const tM200 &m : listaM200)
            if (m.tipo == tipo) saldo += m.VL_TOT_CONT_NC_PER;
        for (const tM100 &c : listaM100)
            if (c.tipo == tipo) saldo -= c.VL_CRED;
        if (saldo >= Currency()) continue;
        for (tM100 &c : listaM100) {
            if (c.tipo != tipo || saldo >= Currency()) continue;
            // The excess is taken from the lines in list order. With contributions of 10 and
            // credits of 40 and 50 the balance is -80: the first line is used for 0 and leaves
            // -40, the second is used for 50 - 40 = 10. The credits used then add up to the
            // contributions.
            const Currency excesso = -saldo;
            if (c.VL_CRED_DISP >= excesso) {
                c.VL_CRED_DESC = c.VL_CRED_DISP - excesso;
                saldo = Currency();
            } else {
                c.VL_CRED_DESC = Currency();
                saldo += c.VL_CRED_DISP;
            }
            // Marks a line that isn't used in full, and moves the unused part to its balance.
            // Lines after the point where the excess runs out are skipped and keep full use.
            c.IND_DESC_CRED = QStringLiteral("1");
            c.SLD_CRED = c.VL_CRED_DISP - c.VL_CRED_DESC;
        }
        for (tM200 &m : listaM200)
            if (m.tipo == tipo) m.VL_TOT_CRED_DESC = credDesc(tipo);
    }
    // the prior credits take what is still due
    for (t1100 &c : lista1100) {
        for (tM200 &m : listaM200) {
            if (m.tipo != c.tipo) continue;
            Currency devido = m.VL_TOT_CONT_NC_PER - m.VL_TOT_CRED_DESC - m.VL_TOT_CRED_DESC_ANT;
            // Without this floor, credits above the contribution would make the prior credit's use
            // negative and so increase its balance.
            if (devido < Currency()) devido = Currency();
            // Each prior credit takes the smaller of its balance and what is still due. With 100
            // of contribution, 60 of current credits and prior ones of 25 and 30, the first gives
            // 25 and the second 15, keeping 15 as its final balance. A prior credit with no M200
            // line of its tax isn't touched and keeps its loaded balance.
            c.VL_CRED_DESC_EFD = std::min(c.SD_CRED_DISP_EFD, devido);
            c.SLD_CRED_FIM = c.SD_CRED_DISP_EFD - c.VL_CRED_DESC_EFD - c.VL_CRED_PER_EFD - c.VL_CRED_DCOMP_EFD - c.VL_CRED_TRANS - c.VL_CRED_OUT;
            // Raised at once so that the next prior credit of the same tax sees only what remains
            // due.
            m.VL_TOT_CRED_DESC_ANT += c.VL_CRED_DESC_EFD;
            break;
        }
    }
    // The used credits have changed since the first calculation, so the amounts due are worked out
    // again. Negative values are still allowed here; AplicaDeducoes clears them.
    for (tM200 &m : listaM200) recalculaM200(m, false);
}

// Runs after Fecha, whose used credits it reads. Deductions count only in the purely cumulative
// regime, codIncTrib 2, but every line is recalculated with its negatives turned to zero. The
// deductions are assigned, so calling it again doesn't add them twice.
void tBlocoM::AplicaDeducoes(Currency pis, Currency cofins)
{
    for (tM200 &m : listaM200) {
        if (codIncTrib == 2) m.VL_OUT_DED_CUM = m.tipo == u'P' ? pis : cofins;
        recalculaM200(m, true);
    }
}

// Sums the apuration by tax for the report. The period's credits are given whole, before the limit
// Fecha puts on their use, while the prior credits are given both as used and as available.
tTotaisApuracaoPisCof tBlocoM::Totais(Currency deducPis, Currency deducCofins) const
{
    tTotaisApuracaoPisCof t;
    for (const tM200 &m : listaM200) (m.tipo == u'P' ? t.contribPis : t.contribCofins) += m.VL_TOT_CONT_NC_PER + m.VL_TOT_CONT_CUM_PER;
    for (const tM100 &c : listaM100) (c.tipo == u'P' ? t.credPis : t.credCofins) += c.VL_CRED;
    for (const t1100 &c : lista1100) {
        (c.tipo == u'P' ? t.credAntUsadoPis : t.credAntUsadoCofins) += c.VL_CRED_DESC_EFD;
        (c.tipo == u'P' ? t.credAntDispPis : t.credAntDispCofins) += c.SD_CRED_DISP_EFD;
    }
    t.deducPis = deducPis;
    t.deducCofins = deducCofins;
    return t;
}

// Reads the credits declared for the month before the period and returns them as 1100 lines, still
// unused; Fecha sets how much of each is taken. Each table row yields two results, one for PIS and
// one for COFINS.
QVector<t1100> CarregaCreditosAnteriores(const QDate &inicio, const QList<int> &filiais)
{
    QVector<t1100> r;
    // With no branch the list would be an empty IN (), which isn't valid SQL, so the answer is an
    // empty result without a query.
    if (filiais.isEmpty()) return r;
    QStringList codigos;
    for (int f : filiais) codigos << QString::number(f);
    const QString em = QStringLiteral(" AND codfil IN (") + codigos.join(u',') + u')';
    // The day before the start always falls in the preceding month when the period starts on day
    // 1, and the year follows: a start on 1 January looks for month 12 of the year before.
    const QDate anterior = inicio.addDays(-1);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT mes, ano, pis AS valor, cod, 'P' AS tipo FROM fc_credant_i WHERE ano = :a AND mes = :m") + em +
                     QStringLiteral(" UNION ALL SELECT mes, ano, cofins AS valor, cod, 'C' AS tipo FROM fc_credant_i WHERE ano = :a "
                                    "AND mes = :m") + em,
                 {{QStringLiteral("a"), anterior.year()}, {QStringLiteral("m"), anterior.month()}}, &q, 60);
    for (; !q.Eof(); q.Next()) {
        // The month is padded to two digits and followed by the year, so March 2024 becomes
        // "032024".
        const QString per = QString::number(q.FieldByName(QStringLiteral("mes")).AsInteger()).rightJustified(2, u'0') +
                            QString::number(q.FieldByName(QStringLiteral("ano")).AsInteger());
        const QString cod = q.FieldByName(QStringLiteral("cod")).AsString().trimmed();
        const QChar tipo = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed() == QLatin1String("C") ? u'C' : u'P';
        const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        // the firm's credit of one code is one line, whichever branches declared it
        auto igual = std::find_if(r.begin(), r.end(), [&](const t1100 &c) { return c.tipo == tipo && c.COD_CRED == cod && c.PER_APU_CRED == per; });
        // The pointer is taken afresh for each row, because an append can move the vector's
        // elements.
        t1100 *c = igual != r.end() ? &*igual : nullptr;
        if (!c) {
            r.append(t1100());
            c = &r.last();
            c->PER_APU_CRED = per;
            c->ORIG_CRED = QStringLiteral("01");
            c->COD_CRED = cod;
            c->tipo = tipo;
        }
        // Only the value accumulates; the total, the available balance and the final balance are
        // copied from it after each row, so they match however many branches share the line.
        c->VL_CRED_APU += valor;
        c->VL_TOT_CRED_APU = c->VL_CRED_APU;
        c->SD_CRED_DISP_EFD = c->VL_TOT_CRED_APU;
        c->SLD_CRED_FIM = c->SD_CRED_DISP_EFD;
    }
    // the PIS lines first, then the COFINS ones, each in the declared order
    std::stable_sort(r.begin(), r.end(), [](const t1100 &a, const t1100 &b) { return a.tipo == u'P' && b.tipo == u'C'; });
    return r;
}

// --- writers ---------------------------------------------------------------------------

QStringList LinhasBlocoM(const tBlocoM &m, const QString &codVer)
{
    QStringList l;
    const bool comDados = !m.listaM100.isEmpty() || !m.listaM200.isEmpty() || !m.listaM400.isEmpty();
    l << QStringLiteral("M001|") + (comDados ? u'0' : u'1') + u'|';
    // A text comparison, which orders versions correctly only while they are zero-padded to the
    // same width, such as "004" and "005".
    const bool novo = codVer >= QLatin1String("005");
    for (QChar tipo : {u'P', u'C'}) {
        const bool pis = tipo == u'P';
        const QString r100 = pis ? QStringLiteral("M100") : QStringLiteral("M500"), r105 = pis ? QStringLiteral("M105") : QStringLiteral("M505"),
                      r200 = pis ? QStringLiteral("M200") : QStringLiteral("M600"), r205 = pis ? QStringLiteral("M205") : QStringLiteral("M605"),
                      r210 = pis ? QStringLiteral("M210") : QStringLiteral("M610"), r400 = pis ? QStringLiteral("M400") : QStringLiteral("M800"),
                      r410 = pis ? QStringLiteral("M410") : QStringLiteral("M810");
        bool escreveuM100 = false;
        // Credit lines are written only for codIncTrib 1. With any other value those held in
        // listaM100 stay out of the text.
        if (m.codIncTrib == 1)
            for (const tM100 &c : m.listaM100) {
                if (c.tipo != tipo) continue;
                escreveuM100 = true;
                l << QStringList{r100, c.COD_CRED, c.IND_CRED_ORI, seMaior(c.VL_BC_PIS, 2), seMaior(c.ALIQ_PIS, 4), seMaior(c.QUANT_BC_PIS, 3),
                                 seMaior(c.ALIQ_PIS_QUANT, 4), v2(c.VL_CRED), v2(c.VL_AJUS_ACRES), v2(c.VL_AJUS_REDUC), v2(c.VL_CRED_DIF),
                                 v2(c.VL_CRED_DISP), c.IND_DESC_CRED, v2(c.VL_CRED_DESC), v2(c.SLD_CRED), QString()}
                         .join(u'|');
                for (const tM105 &b : c.m105)
                    l << QStringList{r105, b.NAT_BC_CRED, b.CST, v2(b.VL_BC_PIS_TOT), v2(b.VL_BC_PIS_CUM), v2(b.VL_BC_PIS_NC), v2(b.VL_BC_PIS),
                                     seMaior(b.QUANT_BC_PIS_TOT, 3), seMaior(b.QUANT_BC_PIS, 3), b.DESC_CRED, QString()}
                             .join(u'|');
            }
        const bool temM200 = std::any_of(m.listaM200.begin(), m.listaM200.end(), [&](const tM200 &x) { return x.tipo == tipo; });
        // A tax with credits or untaxed revenue but no contribution still gets its M200 or M600
        // record, filled with twelve zeros. That is the number of amounts in the regular record
        // below, and the two must change together.
        if (!temM200 && (escreveuM100 || !m.listaM400.isEmpty())) {
            QStringList z{r200};
            for (int i = 0; i < 12; ++i) z << QStringLiteral("0,00");
            l << z.join(u'|') + u'|';
        }
        for (const tM200 &c : m.listaM200) {
            if (c.tipo != tipo) continue;
            l << QStringList{r200,
                             v2(c.VL_TOT_CONT_NC_PER),
                             v2(c.VL_TOT_CRED_DESC),
                             v2(c.VL_TOT_CRED_DESC_ANT),
                             v2(c.VL_TOT_CONT_NC_DEV),
                             v2(c.VL_RET_NC),
                             v2(c.VL_OUT_DED_NC),
                             v2(c.VL_CONT_NC_REC),
                             v2(c.VL_TOT_CONT_CUM_PER),
                             v2(c.VL_RET_CUM),
                             v2(c.VL_OUT_DED_CUM),
                             v2(c.VL_CONT_CUM_REC),
                             v2(c.VL_TOT_CONT_REC),
                             QString()}
                     .join(u'|');
            // The amount to be paid is detailed by code only when there is one. The field number
            // and revenue code depend on the regime and, for the code, on the tax.
            if (c.VL_TOT_CONT_REC > Currency()) {
                const bool cumul = m.codIncTrib == 2;
                const QString codRec = cumul ? (pis ? QStringLiteral("810902") : QStringLiteral("217208"))
                                             : (pis ? QStringLiteral("691201") : QStringLiteral("585601"));
                l << QStringList{r205, cumul ? QStringLiteral("12") : QStringLiteral("08"), codRec, v2(c.VL_TOT_CONT_REC), QString()}.join(u'|');
            }
            for (const tM210 &d : c.m210) {
                const bool comAliq = d.ALIQ > Currency(), comQuant = d.ALIQ_QUANT > Currency();
                // A line apurated by percentage rate shows its base, and one with a rate per
                // quantity shows the quantity fields; whichever doesn't apply is left empty and
                // not written as zero.
                const QString bc = comAliq ? v2(d.VL_BC_CONT) : QString();
                QStringList f{r210, d.COD_CONT, v2(d.VL_REC_BRT), bc};
                // From layout "005" on the record has three more fields after the base: two base
                // adjustments, written as zero, and the adjusted base, which therefore equals the
                // base.
                if (novo) f << QStringLiteral("0,00") << QStringLiteral("0,00") << bc;
                f << (comAliq ? v4(d.ALIQ) : QString()) << (comQuant ? v3(d.QUANT_BC) : QString()) << (comQuant ? v4(d.ALIQ_QUANT) : QString())
                  << v2(d.VL_CONT_APUR) << v2(d.VL_AJUS_ACRES) << v2(d.VL_AJUS_REDUC) << v2(d.VL_CONT_DIFER) << v2(d.VL_CONT_DIFER_ANT)
                  << v2(d.VL_CONT_PER) << QString();
                l << f.join(u'|');
            }
        }
        for (const tM400 &c : m.listaM400) {
            l << QStringList{r400, c.CST, v2(c.VL_TOT_REC), c.COD_CTA, c.DESC_COMPL, QString()}.join(u'|');
            for (const tM410 &d : c.m410) l << QStringList{r410, d.NAT_REC, v2(d.VL_REC), d.COD_CTA, d.DESC_COMPL, QString()}.join(u'|');
        }
    }
    // The closing record counts itself, hence the + 1: a block with only M001 before it is closed
    // with 2.
    l << QStringLiteral("M990|") + QString::number(l.size() + 1) + u'|';
    return l;
}

// One list holds both taxes, and the record number tells them apart: 1100 for PIS and 1500 for
// COFINS. Going through it once per tax keeps the records of each together whatever the order of
// the list.
QStringList Linhas1100(const QVector<t1100> &lista)
{
    QStringList l;
    for (QChar tipo : {u'P', u'C'})
        for (const t1100 &c : lista) {
            if (c.tipo != tipo) continue;
            l << QStringList{tipo == u'P' ? QStringLiteral("1100") : QStringLiteral("1500"),
                             c.PER_APU_CRED,
                             c.ORIG_CRED,
                             c.CNPJ_SUC,
                             c.COD_CRED,
                             v2(c.VL_CRED_APU),
                             v2(c.VL_CRED_EXT_APU),
                             v2(c.VL_TOT_CRED_APU),
                             v2(c.VL_CRED_DESC_PA_ANT),
                             v2(c.VL_CRED_PER_PA_ANT),
                             v2(c.VL_CRED_DCOMP_PA_ANT),
                             v2(c.SD_CRED_DISP_EFD),
                             v2(c.VL_CRED_DESC_EFD),
                             v2(c.VL_CRED_PER_EFD),
                             v2(c.VL_CRED_DCOMP_EFD),
                             v2(c.VL_CRED_TRANS),
                             v2(c.VL_CRED_OUT),
                             v2(c.SLD_CRED_FIM),
                             QString()}
                     .join(u'|');
        }
    return l;
}

// Bases and rates go out with four decimals and the amounts with two. The field order is that of
// the record, and the last empty entry gives the closing bar.
QString LinhaF100(const tF100 &f)
{
    return QStringList{QStringLiteral("F100"), f.IND_OPER, f.COD_PART, QString::number(f.COD_ITEM), fd(f.DT_OPER), v2(f.VL_OPER), f.CST_PIS,
                       v4(f.VL_BC_PIS), v4(f.ALIQ_PIS), v2(f.VL_PIS), f.CST_COFINS, v4(f.VL_BC_COFINS), v4(f.ALIQ_COFINS), v2(f.VL_COFINS),
                       f.NAT_BC_CRED, f.IND_ORIG_CRED, f.COD_CTA, f.COD_CCUS, f.DESC_DOC_OPER, QString()}
        .join(u'|');
}

QString LinhaF700(const tF700 &f)
{
    // The origin indicator takes two digits, so 5 would be written "05", and the complementary
    // text is cut at 90 characters.
    return QStringList{QStringLiteral("F700"), QString::number(f.IND_ORI_DED).rightJustified(2, u'0'), QString::number(f.IND_NAT_DED),
                       v2(f.VL_DED_PIS), v2(f.VL_DED_COFINS), v2(f.VL_BC_OPER), f.CNPJ, f.INF_COMP.left(90), QString()}
        .join(u'|');
}

// --- the run's parts ---------------------------------------------------------------------

namespace {

// Gives typed access to a list kept in a std::any. An any that is empty or holds another type is
// replaced by an empty list, so the cast after it can't throw; asking with the wrong T therefore
// discards what was stored.
template <typename T> QVector<T> &lista(std::any &a)
{
    if (!a.has_value() || a.type() != typeid(QVector<T>)) a = QVector<T>();
    return std::any_cast<QVector<T> &>(a);
}

} // namespace

// The establishment index isn't checked, so it must be a valid one. Even a mere reading creates
// the empty list on first use.
QVector<tF100> &ListaF100(tSpedGeracao &g, int estab) { return lista<tF100>(g.listaEstabelecimentos()[estab].lF100); }
QVector<tF700> &ListaF700(tSpedGeracao &g, int estab) { return lista<tF700>(g.listaEstabelecimentos()[estab].lF700); }

// Gives the one block M of a run, created at the first request, so the gathering, closing and
// writing steps all work on the same object. The shared pointer keeps it at a fixed address, and
// copies of the std::any would still refer to it.
tBlocoM &BlocoM(tSpedGeracao &g)
{
    std::any &a = g.extras()[QStringLiteral("blocoM")];
    if (!a.has_value()) {
        auto m = std::make_shared<tBlocoM>();
        m->codIncTrib = g.codIncTrib();
        a = m;
    }
    return *std::any_cast<std::shared_ptr<tBlocoM> &>(a);
}

namespace {

// The F100 rows of the establishment being gathered.
void pF110_fEscrit(tSpedGeracao &g)
{
    const t0140 &e = g.estabAtual();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT i.resp, c.cpfcgc, c.nome AS nomeResp, i.item, i.dt_oper, i.tipoop, i.vl_oper, p.entrada AS cstEntrada, "
                                "p.saida AS cstSaida, p.aliqpis, p.aliqcofins, i.nat_bc_cred, i.ind_orig_cred, i.desc_doc_oper "
                                "FROM fc_f100 i LEFT JOIN estoque e ON e.codigo = i.item LEFT JOIN piscof p ON p.codigo = e.piscof "
                                "LEFT JOIN cliente c ON c.codigo = i.resp WHERE i.posicao = 'F' AND i.dt_oper BETWEEN :i AND :t "
                                "AND i.codfil = :f ORDER BY i.dt_oper, i.seq"),
                 {{QStringLiteral("i"), inicioDia(g.dtInicial())}, {QStringLiteral("t"), fimDia(g.dtFinal())}, {QStringLiteral("f"), e.COD_EST}},
                 &q, 60);
    auto s = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto v = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    QVector<tF100> &lst = ListaF100(g, g.indiceEstabAtual());
    for (; !q.Eof(); q.Next()) {
        g.IncPessoa(q.FieldByName(QStringLiteral("resp")).AsInteger());
        g.IncItem(q.FieldByName(QStringLiteral("item")).AsInteger());
        // A purchase, type "C", takes the product's entry CST and everything else its exit CST. A
        // product without a PIS/COFINS registration gives empty text, hence 0, which ends in the
        // warning below.
        const int cst = (s("tipoop") == QLatin1String("C") ? s("cstEntrada") : s("cstSaida")).toInt();
        tF100 f;
        // The CST decides the kind of operation: taxed revenue gives "1", revenue without
        // contribution or other exits "2", and credit operations, 50 to 66, "0".
        if ((cst >= 1 && cst <= 3) || cst == 5) f.IND_OPER = QStringLiteral("1");
        else if (cst == 4 || (cst >= 6 && cst <= 9) || cst == 49 || cst == 99) f.IND_OPER = QStringLiteral("2");
        else if (cst >= 50 && cst <= 66) f.IND_OPER = QStringLiteral("0");
        else
            Aviso(QStringLiteral("CST inválido em registro F100.\n   Pessoa: ") + s("nomeResp") + u'\n' + QStringLiteral("   Data: ") +
                  q.FieldByName(QStringLiteral("dt_oper")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) + u'\n' + QStringLiteral("   Valor: ") +
                  CurrToStr2(v("vl_oper")));
        f.COD_PART = digitos(s("cpfcgc"));
        f.COD_ITEM = q.FieldByName(QStringLiteral("item")).AsInteger();
        f.DT_OPER = q.FieldByName(QStringLiteral("dt_oper")).AsDate();
        f.VL_OPER = v("vl_oper");
        // PIS and COFINS share one CST, padded to two digits: 1 becomes "01".
        f.CST_PIS = f.CST_COFINS = QString::number(cst).rightJustified(2, u'0');
        // The whole value of the operation is the base of both taxes, and each amount is worked
        // out from it with the product's rate.
        f.VL_BC_PIS = f.VL_BC_COFINS = f.VL_OPER;
        f.ALIQ_PIS = v("aliqpis");
        f.ALIQ_COFINS = v("aliqcofins");
        f.VL_PIS = percentual(f.VL_BC_PIS, f.ALIQ_PIS);
        f.VL_COFINS = percentual(f.VL_BC_COFINS, f.ALIQ_COFINS);
        const QString nat = s("nat_bc_cred");
        // An empty nature stays empty and isn't padded to "00", since IncCreditoM100 falls back to
        // the CFOP's nature only when it gets empty text.
        f.NAT_BC_CRED = nat.isEmpty() ? QString() : nat.rightJustified(2, u'0');
        f.IND_ORIG_CRED = s("ind_orig_cred");
        f.DESC_DOC_OPER = s("desc_doc_oper");
        lst.append(f);
    }
}

// A cumulative firm's own entry note: its sales returns deduct through
// F700, one line per customer CNPJ.
void pF700_fEscrit(tSpedGeracao &g)
{
    const tEscrit_Registro &r = escritRegistro();
    // a cancelled, voided or denied return note returned nothing
    if (r.situacao != QLatin1String("A")) return;
    const QString cnpj = digitos(r.resp.cpfcgc.trimmed());
    // Only a 14-digit number, a CNPJ, goes on; an 11-digit CPF, or an empty one, leaves the note
    // without deductions.
    if (cnpj.size() != 14) return;
    QVector<tF700> &lst = ListaF700(g, g.indiceEstabAtual());
    for (const tEscrit_Itens &i : r.itens) {
        // The first CFOP digit is dropped, so 1202 and 2202 both compare as "202" and the two
        // origins need no separate test. Items without a PIS base have nothing to deduct.
        const QString op = QString::number(i.cfop).mid(1);
        if ((op != QLatin1String("411") && op != QLatin1String("202")) || i.bcPis <= Currency()) continue;
        tF700 &f = linha(lst, [&](const tF700 &x) { return x.CNPJ == cnpj; },
                         [&] {
                             tF700 x;
                             x.IND_ORI_DED = 99;
                             x.IND_NAT_DED = g.codIncTrib() == 2 ? 1 : 0;
                             x.CNPJ = cnpj;
                             return x;
                         });
        f.VL_DED_PIS += i.vPis;
        f.VL_DED_COFINS += i.vCofins;
        f.VL_BC_OPER += i.bcPis;
    }
}

// Has to run before pM100, whose Fecha consumes these credits. The list is assigned and not
// extended, so running it again doesn't duplicate them.
void p1100(tSpedGeracao &g)
{
    tBlocoM &m = BlocoM(g);
    // the file is the whole firm's: the credits every establishment of it
    // declared (none in a model file, made with no current branch)
    QList<int> filiais;
    if (g.parametros().filial >= 0)
        for (const t0140 &e : g.listaEstabelecimentos()) filiais << e.COD_EST;
    m.lista1100 = CarregaCreditosAnteriores(g.dtInicial(), filiais);
}

QString cstNaoTratado(const QString &origem, const QString &cst)
{
    return QStringLiteral("CST não tratado para os Blocos M200 e M400 (") + origem + QStringLiteral(").\n   CST: ") + aspas(cst) + u'.';
}

// CST 1 to 3 goes to M200 and 4 to 9 to M400. 49 is in neither range, and so is the 0 that
// cstNumero gives for unreadable text.
bool contribui(int n) { return n >= 1 && n <= 3; }
bool isento(int n) { return n >= 4 && n <= 9; }

// The C170 items of the documents as block M takes them: an entry item as
// PIS and COFINS credit (turned to CST "70" with nothing to credit when it
// gives none), an exit item as contribution or as revenue outside it, each
// into the apuration lines. Consecutive items alike in all block M looks at
// reach it as one item of their sums: its lines keep sums and work their
// figures out from them, so one call leaves them as the calls item by item
// would. The items of an exit with a CST block M does not take are refused
// before they come here.
class ItensC170
{
public:
    explicit ItensC170(tBlocoM &m) : m_(m) {}

    // Adds one item to the open batch, first sending the batch on if the item differs from it. Two
    // equal items of 100 and 50 followed by one with another CST reach block M as 150 and then the
    // third alone. The caller must call descarrega after the last item, or the final batch is
    // lost. An entry item is also modified in place.
    void inclui(bool entrada, tC170 &i)
    {
        // The comparison has to come before the item is rewritten below: the batch keeps the
        // original CST and rates, and an item already turned to "70" would no longer match its
        // equals.
        if (!(tem_ && mesmo(entrada, i))) {
            descarrega();
            abre(entrada, i);
        }
        if (entrada) {
            if (!creditoPis_) {
                i.CST_PIS = QStringLiteral("70");
                i.VL_BC_PIS = i.ALIQ_PIS = i.VL_PIS = Currency();
            }
            if (!creditoCofins_) {
                i.CST_COFINS = QStringLiteral("70");
                i.VL_BC_COFINS = i.ALIQ_COFINS = i.VL_COFINS = Currency();
            }
            // The credit base comes from the source item because the record's own base may just
            // have been zeroed. The report base, added further down, does use the record's field,
            // so entries without credit count as zero there.
            basePis_ += i.item.bcPis;
            baseCofins_ += i.item.bcCofins;
        } else {
            basePis_ += i.VL_BC_PIS;
            baseCofins_ += i.VL_BC_COFINS;
        }
        baseApuracao_ += i.VL_BC_PIS;
        valorItem_ += i.VL_ITEM;
        bruto_ += i.item.vBruto;
        total_ += i.item.vTotal;
    }

    // The items kept so far into block M.
    void descarrega()
    {
        if (!tem_) return;
        // Cleared first, so a second call in a row does nothing and the next item opens a new
        // batch.
        tem_ = false;
        if (entrada_) {
            // Batches without credit are passed on too: IncCreditoM100 refuses them by the same
            // DaCredito test. The report gets them as CST "70" with a zero rate for the tax
            // concerned.
            m_.IncCreditoM100(u'P', cfop_, cstPis_, QString(), basePis_, aliqPis_);
            m_.IncCreditoM100(u'C', cfop_, cstCofins_, QString(), baseCofins_, aliqCofins_);
            m_.pRelPisCof(cfopItem_, creditoPis_ ? cst2(cstPis_) : QStringLiteral("70"), creditoCofins_ ? aliqCofins_ : Currency(),
                          creditoPis_ ? aliqPis_ : Currency(), baseApuracao_, bruto_, total_);
            return;
        }
        const int n = cstNumero(cstPis_);
        // The PIS CST alone decides where an exit goes, for both taxes. CST 49 reaches neither
        // M200 nor M400 and appears only in the report.
        if (contribui(n)) {
            m_.pM200(cstPis_, u'P', basePis_, valorItem_, aliqPis_);
            m_.pM200(cstCofins_, u'C', baseCofins_, valorItem_, aliqCofins_);
        } else if (isento(n)) {
            m_.pM400(cstPis_, natureza_, conta_, valorItem_);
        }
        m_.pRelPisCof(cfopItem_, cst2(cstPis_), aliqCofins_, aliqPis_, baseApuracao_, bruto_, total_);
    }

private:
    bool mesmo(bool entrada, const tC170 &i) const
    {
        // The account and the revenue nature are compared only for exits, since pM400 is the one
        // that uses them. Comparing them for entries would split batches to no effect.
        return entrada == entrada_ && i.CFOP == cfop_ && i.item.cfop == cfopItem_ && i.ALIQ_PIS == aliqPis_ && i.ALIQ_COFINS == aliqCofins_ &&
               i.CST_PIS == cstPis_ && i.CST_COFINS == cstCofins_ && (entrada || (i.item.codPlanoConta == conta_ && i.item.naturezaPis == natureza_));
    }
    void abre(bool entrada, const tC170 &i)
    {
        tem_ = true;
        entrada_ = entrada;
        cfop_ = i.CFOP;
        cfopItem_ = i.item.cfop;
        cstPis_ = i.CST_PIS;
        cstCofins_ = i.CST_COFINS;
        aliqPis_ = i.ALIQ_PIS;
        aliqCofins_ = i.ALIQ_COFINS;
        natureza_ = i.item.naturezaPis;
        conta_ = i.item.codPlanoConta;
        // Decided once per batch, as it depends only on the CFOP and CSTs that all its items
        // share. The two taxes are tested apart, because an item may give credit for one and not
        // for the other.
        creditoPis_ = entrada && tBlocoM::DaCredito(cfop_, cstPis_);
        creditoCofins_ = entrada && tBlocoM::DaCredito(cfop_, cstCofins_);
        basePis_ = baseCofins_ = baseApuracao_ = valorItem_ = bruto_ = total_ = Currency();
    }

    tBlocoM &m_;
    bool tem_ = false, entrada_ = false, creditoPis_ = false, creditoCofins_ = false;
    // Two CFOPs are kept: cfop_, of the record, decides the credit, and cfopItem_, of the source
    // item, goes to the report. Both are part of the batch's identity.
    int cfop_ = 0, cfopItem_ = 0, conta_ = 0;
    QString cstPis_, cstCofins_, natureza_;
    Currency aliqPis_, aliqCofins_, basePis_, baseCofins_, baseApuracao_, valorItem_, bruto_, total_;
};

// Feeds block M from every kind of document of every establishment, then closes it and applies the
// deductions. It also rewrites entry items and C501/C505 lines that give no credit, so whatever
// should show those changes must be written after it. It needs the F100 and F700 lists and the
// prior credits loaded beforehand.
void pM100(tSpedGeracao &g)
{
    if (!g.modoContribuicoes()) return;
    tBlocoM &m = BlocoM(g);
    // BlocoM copies this value only when it creates the block. One created earlier, as p1100 may
    // do, gets the current value here, before pM200 and Fecha depend on it.
    m.codIncTrib = g.codIncTrib();
    const bool enquadramento2 = tAmbiente::Instancia().GetFilial().GetEnquadFisco() == 2;
    Currency dedPis, dedCofins;
    ItensC170 itens(m);
    // the products whose revenue outside the contributions has no nature:
    // M410 and M810 require one
    QSet<int> semNatureza;
    const auto natureza = [&](int produto, const QString &nat) {
        if (nat.trimmed().isEmpty()) semNatureza.insert(produto);
    };
    for (int e = 0; e < g.listaEstabelecimentos().size(); ++e) {
        t0140 &est = g.listaEstabelecimentos()[e];
        for (tC100 &c : est.lC100) {
            const bool eletronico = c.COD_MOD == QLatin1String("55") || c.COD_MOD == QLatin1String("65");
            // Electronic documents count only with status "00". Other models aren't filtered by
            // status here.
            if (eletronico && c.COD_SIT != QLatin1String("00")) continue;
            auto naoTratado = [&](const QString &cst) {
                Aviso(cstNaoTratado(QStringLiteral("C100"), cst) + QStringLiteral("\n   Documento: ") + QString::number(c.NUM_DOC) +
                      QStringLiteral("\n   Emissão: ") + c.DT_DOC.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n   Valor: ") +
                      CurrToStr2(c.VL_DOC));
            };
            if (c.COD_MOD != QLatin1String("65")) {
                const bool entrada = c.IND_OPER == QLatin1String("0");
                for (tC170 &i : c.c170) {
                    if (!entrada) {
                        const int n = cstNumero(i.CST_PIS);
                        if (!contribui(n) && !isento(n) && n != 49) naoTratado(i.CST_PIS);
                        // The product code of the record is used when there is one, else that of
                        // the source item, so the warning can name the product even when COD_ITEM
                        // is 0.
                        if (isento(n)) natureza(i.COD_ITEM ? i.COD_ITEM : i.item.codprod, i.item.naturezaPis);
                    }
                    itens.inclui(entrada, i);
                }
            } else {
                // Model 65 goes straight to block M, so the pending batch is sent first. Block M
                // creates its lines in order of arrival, and the lines thus keep the order of the
                // documents.
                itens.descarrega();
                for (const tC175 &i : c.c175) {
                    const int n = cstNumero(i.CST_PIS);
                    if (contribui(n)) {
                        m.pM200(i.CST_PIS, u'P', i.VL_BC_PIS, i.VL_OPR, i.ALIQ_PIS);
                        m.pM200(i.CST_COFINS, u'C', i.VL_BC_COFINS, i.VL_OPR, i.ALIQ_COFINS);
                    } else if (isento(n)) {
                        for (int produto : i.semNatureza) natureza(produto, QString());
                        m.pM400(i.CST_PIS, i.naturezaPis, i.COD_CTA.trimmed().toInt(), i.VL_OPR);
                    } else if (n != 49) {
                        naoTratado(i.CST_PIS);
                    }
                    // Reported for every line, whichever branch it took above: the gross value
                    // first and, as the total, that value less the discount.
                    m.pRelPisCof(i.CFOP, cst2(i.CST_PIS), i.ALIQ_COFINS, i.ALIQ_PIS, i.VL_BC_PIS, i.VL_OPR, i.VL_OPR - i.VL_DESC);
                }
            }
        }
        // A batch may run over several documents of an establishment but ends here, before its
        // other records, so that the last items aren't lost and the order of arrival holds.
        itens.descarrega();
        for (const tC350 &c : est.lC350)
            for (const tC370 &l : c.c370) {
                const tEscrit_Itens &i = l.item;
                const int n = cstNumero(i.cstPis);
                if (contribui(n)) {
                    m.pM200(i.cstPis, u'P', i.bcPis, l.VL_ITEM, i.aliqPis);
                    m.pM200(i.cstCofins, u'C', i.bcCofins, l.VL_ITEM, i.aliqCofins);
                } else if (isento(n)) {
                    natureza(l.COD_ITEM ? l.COD_ITEM : i.codprod, i.naturezaPis);
                    m.pM400(i.cstPis, i.naturezaPis.trimmed(), i.codPlanoConta, l.VL_ITEM);
                } else {
                    Aviso(QStringLiteral("CST não tratado para os Blocos M200 e M400 (C300).\nCST: ") + aspas(i.cstPis) + u'.');
                }
                m.pRelPisCof(i.cfop, cst2(i.cstPis), i.aliqCofins, i.aliqPis, i.bcPis, i.vBruto, i.vTotal);
            }
        for (tC500 &c : est.lC500) {
            for (int k = 0; k < c.c501.size(); ++k) {
                tC501 &i = c.c501[k];
                // The credit call must remain the first operand: it has the effect of adding the
                // credit, and behind enquadramento2 it would be skipped for other firms. Only a
                // refused line is turned to CST "70" with zero amounts.
                if (!m.IncCreditoM100(u'P', c.CFOP, i.CST, QString(), i.VL_ITEM, i.ALIQ) && enquadramento2) {
                    i.CST = QStringLiteral("70");
                    i.VL_BC = i.ALIQ = i.VL = Currency();
                }
                // The COFINS line is paired with the PIS one by position, and its rate is zero
                // when there is none. It is read here, before the loop over c505 below may zero
                // it.
                const Currency aliqCofins = k < c.c505.size() ? c.c505[k].ALIQ : Currency();
                m.pRelPisCof(c.CFOP, cst2(i.CST), aliqCofins, i.ALIQ, i.VL_BC, i.VL_ITEM, i.VL_ITEM);
            }
            for (tC501 &i : c.c505)
                if (!m.IncCreditoM100(u'C', c.CFOP, i.CST, QString(), i.VL_ITEM, i.ALIQ) && enquadramento2) {
                    i.CST = QStringLiteral("70");
                    i.VL_BC = i.ALIQ = i.VL = Currency();
                }
        }
        for (const tC400 &c : est.lC400)
            for (const tC405 &r : c.c405)
                for (const tC460 &cupom : r.c460)
                    for (const tC470 &i : cupom.c470) {
                        const int n = cstNumero(i.cstPisCofins);
                        // A taxed coupon item with a zero PIS rate adds no contribution line and
                        // goes only to the report.
                        if (contribui(n) && i.ALIQ_PIS > Currency()) {
                            m.pM200(i.cstPisCofins, u'P', i.VL_BC_PIS, i.VL_ITEM, i.ALIQ_PIS);
                            m.pM200(i.cstPisCofins, u'C', i.VL_BC_COFINS, i.VL_ITEM, i.ALIQ_COFINS);
                        } else if (isento(n)) {
                            natureza(i.COD_ITEM, i.naturezaPis);
                            // coupon items carry no account
                            m.pM400(i.cstPisCofins, i.naturezaPis.trimmed(), 0, i.VL_ITEM);
                        }
                        m.pRelPisCof(i.CFOP, cst2(i.cstPisCofins), i.ALIQ_COFINS, i.ALIQ_PIS, i.VL_BC_PIS, i.VL_ITEM, i.VL_ITEM);
                    }
        for (const tF100 &f : ListaF100(g, e)) {
            // F100 rows have no CFOP, so 1922 is given for them. Its nature, "13", lets DaCredito
            // accept the row and serves when the row has no nature of its own. Rows whose CST
            // gives no credit are refused there.
            m.IncCreditoM100(u'P', 1922, f.CST_PIS, f.NAT_BC_CRED, f.VL_OPER, f.ALIQ_PIS);
            m.IncCreditoM100(u'C', 1922, f.CST_COFINS, f.NAT_BC_CRED, f.VL_OPER, f.ALIQ_COFINS);
            m.pRelPisCof(1922, f.CST_PIS, f.ALIQ_COFINS, f.ALIQ_PIS, f.VL_BC_PIS, f.VL_OPER, f.VL_OPER);
        }
        for (const tD100 &d : est.lD100) {
            for (int k = 0; k < d.d101.size(); ++k) {
                const tD101 &i = d.d101[k];
                // Freight credits follow the same pattern as C500, PIS and COFINS paired by
                // position, but refused lines are left as they are.
                m.IncCreditoM100(u'P', d.CFOP, i.CST, QString(), i.VL_ITEM, i.ALIQ);
                const Currency aliqCofins = k < d.d105.size() ? d.d105[k].ALIQ : Currency();
                m.pRelPisCof(d.CFOP, cst2(i.CST), aliqCofins, i.ALIQ, i.VL_BC, i.VL_ITEM, i.VL_ITEM);
            }
            for (const tD101 &i : d.d105) m.IncCreditoM100(u'C', d.CFOP, i.CST, QString(), i.VL_ITEM, i.ALIQ);
        }
        for (const tF700 &f : ListaF700(g, e)) {
            dedPis += f.VL_DED_PIS;
            dedCofins += f.VL_DED_COFINS;
        }
    }
    if (!semNatureza.isEmpty()) {
        // The set has no fixed order, so the codes are sorted to give the same message every time.
        // Each product is named once however many items it had; a product not found in the table
        // is listed with its code alone.
        QList<int> produtos(semNatureza.cbegin(), semNatureza.cend());
        std::sort(produtos.begin(), produtos.end());
        QString lista;
        for (int p : produtos) {
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), p}}, &q);
            lista += QStringLiteral(" | ") + QString::number(p) + u'.' + (q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed()) + u'\n';
        }
        Aviso(QStringLiteral("Os seguintes produtos não têm natureza da receita de PIS/Cofins cadastrada, exigida nos registros "
                             "M410 e M810 para as receitas sem contribuição:\n") +
              lista);
    }
    // The order matters: Fecha settles the credits, and AplicaDeducoes recalculates from them with
    // the deductions and without negative values.
    m.Fecha();
    m.AplicaDeducoes(dedPis, dedCofins);
    // Kept for gravaApuracao, which reads it back by this key. The cast there needs exactly this
    // pair type and throws on any other.
    g.extras()[QStringLiteral("deducoes")] = std::make_pair(dedPis, dedCofins);
}

bool temDadosBlocoF(tSpedGeracao &g, int e) { return !ListaF100(g, e).isEmpty() || !ListaF700(g, e).isEmpty(); }

void sA001(tSpedGeracao &g)
{
    // Block A always goes out as having no data: its opening record with indicator 1 and a closing
    // one whose count includes itself.
    g.w(QStringLiteral("A001|1|"));
    g.w(QStringLiteral("A990|") + QString::number(g.arquivo().contadorBloco(u'A') + 1) + u'|');
}

void sF000(tSpedGeracao &g)
{
    bool algum = false;
    for (int e = 0; e < g.listaEstabelecimentos().size(); ++e) algum = algum || temDadosBlocoF(g, e);
    // The indicator precedes the records, so all establishments are checked first: 0 when at least
    // one has F100 or F700 rows, else 1.
    g.w(QStringLiteral("F001|") + (algum ? u'0' : u'1') + u'|');
    for (int e = 0; e < g.listaEstabelecimentos().size(); ++e) {
        if (!temDadosBlocoF(g, e)) continue;
        // Has to come before estabAtual(), which supplies the CNPJ of F010. Establishments without
        // rows get no F010 at all.
        g.SelecionaEstab(e);
        g.w(QStringLiteral("F010|") + g.estabAtual().CNPJ + u'|');
        for (const tF100 &f : ListaF100(g, e)) g.w(LinhaF100(f));
        for (const tF700 &f : ListaF700(g, e)) g.w(LinhaF700(f));
    }
    // Goes back to the first establishment, so the selection made by the loop doesn't carry over
    // to what is written next.
    g.SelecionaEstab(0);
    g.w(QStringLiteral("F990|") + QString::number(g.arquivo().contadorBloco(u'F') + 1) + u'|');
}

void sM100(tSpedGeracao &g)
{
    for (const QString &l : LinhasBlocoM(BlocoM(g), g.codVer())) g.w(l);
}

void s1100(tSpedGeracao &g)
{
    for (const QString &l : Linhas1100(BlocoM(g).lista1100)) g.w(l);
}

// Writes the apuration report from the closed block, so it must follow pM100. When no deductions
// were stored, the pair stays at its default of zero.
void gravaApuracao(tSpedGeracao &g)
{
    const tBlocoM &m = BlocoM(g);
    std::pair<Currency, Currency> d;
    if (auto it = g.extras().find(QStringLiteral("deducoes")); it != g.extras().end()) d = std::any_cast<std::pair<Currency, Currency>>(*it);
    ::sRelPisCof(g.parametros().arquivoApuracao, m.listaApuracao, m.Totais(d.first, d.second));
}

} // namespace

// Registers the functions above as the hooks of the SPED generation. They share their data through
// the tSpedGeracao passed to each, so installing them again only sets the same pointers.
void InstalaSpedContribuicoes()
{
    tSpedGanchos &h = GanchosSped();
    h.pF110_fEscrit = pF110_fEscrit;
    h.pF700_fEscrit = pF700_fEscrit;
    h.p1100 = p1100;
    h.pM100 = pM100;
    h.sA001 = sA001;
    h.sF000 = sF000;
    h.sM100 = sM100;
    // Tells whether there are prior credits to write. Asking creates an empty block M if the run
    // has none yet.
    h.tem1100 = [](tSpedGeracao &g) { return !BlocoM(g).lista1100.isEmpty(); };
    h.s1100 = s1100;
    h.sRelPisCof = gravaApuracao;
}

// Runs a contributions generation in apuration mode for the session's branch and tells whether it
// produced the report file.
bool ExecutaApuracaoPisCofins(const QDate &inicio, const QDate &fim, const std::function<void(const QString &, bool)> &aoStatus)
{
    // The old report is removed first because the result is judged by the file's existence: one
    // left from an earlier run would make a run that wrote nothing look successful.
    QFile::remove(ArquivoApuracaoPisCof());
    tSpedParametros p;
    p.contribuicoes = true;
    p.inicio = inicio;
    p.fim = fim;
    p.caminho = ArquivoSpedApuracao();
    p.filial = SessaoAtual().codFilial;
    p.apuracao = true;
    p.arquivoApuracao = ArquivoApuracaoPisCof();
    tSpedGeracao g(p);
    g.aoStatus = aoStatus;
    g.Processar();
    return QFile::exists(ArquivoApuracaoPisCof());
}
