/*
 * Adds up PIS and COFINS amounts by CFOP, CST and rates, carries them through a bar-separated text
 * file and turns that file into report data. pRelPisCof fills the list, sRelPisCof writes it with
 * the totals, LeArquivoApuracaoPisCof reads both back, and MontaRelApuracaoPisCof loads a
 * temporary table that the query from SqlRelApuracaoPisCof then reads. Writer and reader share
 * column positions and line markers, so a change to one needs the same change in the other. The
 * rates are not written: rows read back carry the computed taxes but no rate.
 */
#include "fiscal/sped/ApuracaoPisCofins.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QSaveFile>

// Adds one amount to the row with the same CFOP, CST and both rates, or starts that row. Rows keep
// the order in which their keys first appeared.
void pRelPisCof(QVector<tEscrit_ApuracaoPisCof> &lista, int cfop, const QString &cst, Currency aliqCofins, Currency aliqPis,
                Currency base, Currency valorOperacao, Currency valorContabil)
{
    tEscrit_ApuracaoPisCof *l = nullptr;
    // Iterates by reference, because the address taken below must be that of the list's own
    // element and not of a copy.
    for (tEscrit_ApuracaoPisCof &e : lista)
        if (e.CFOP == cfop && e.CST == cst && e.ALIQ_PIS == aliqPis && e.ALIQ_COFINS == aliqCofins) {
            l = &e;
            break;
        }
    if (!l) {
        tEscrit_ApuracaoPisCof n;
        n.CFOP = cfop;
        n.CST = cst;
        n.ALIQ_PIS = aliqPis;
        n.ALIQ_COFINS = aliqCofins;
        lista.append(n);
        l = &lista.last();
    }
    l->VL_CONTABIL = l->VL_CONTABIL + valorContabil;
    l->VL_OPR = l->VL_OPR + valorOperacao;
    l->BASECALC = l->BASECALC + base;
    // The tax is worked out again from the accumulated base instead of adding rounded taxes. Two
    // bases of 10.10 at 1.65% give 20.20 and 0.33, while rounding each one first would give 0.17
    // twice, or 0.34.
    l->VPIS = RoundTo(2, l->BASECALC * l->ALIQ_PIS / Currency(100));
    l->VCOF = RoundTo(2, l->BASECALC * l->ALIQ_COFINS / Currency(100));
}

QString fValorApuracao(Currency valor)
{
    QString s = valor.toDecimalText(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

Currency LeValorApuracao(const QString &texto)
{
    QString s = texto.trimmed();
    // A comma marks the Brazilian form, where dots separate thousands: "1.234,56" becomes 1234.56.
    // Without a comma a dot is taken as the decimal point, so "1.234" is a little over one.
    // Unreadable text gives a default Currency.
    if (s.contains(u',')) s = s.remove(u'.').replace(u',', u'.');
    return Currency::fromDecimalText(s).value_or(Currency());
}

QStringList LinhasApuracaoPisCof(const QVector<tEscrit_ApuracaoPisCof> &lista, const tTotaisApuracaoPisCof &t)
{
    auto v = fValorApuracao;
    QStringList l;
    for (const tEscrit_ApuracaoPisCof &e : lista)
        l << QString::number(e.CFOP) + u'|' + e.CST + u'|' + v(e.VL_CONTABIL) + u'|' + v(e.VL_OPR) + u'|' + v(e.BASECALC) + u'|' + v(e.VPIS) +
                 u'|' + v(e.VCOF) + u'|';
    // Written even when the totals are zero, unlike the next two lines, which need at least one
    // value above zero. Available prior credit therefore reaches the file only when some prior
    // credit was used.
    l << QStringLiteral("BLOCOM_TOT|") + v(t.contribPis) + u'|' + v(t.contribCofins) + u'|' + v(t.credPis) + u'|' + v(t.credCofins) + u'|';
    if (t.credAntUsadoPis > Currency() || t.credAntUsadoCofins > Currency())
        l << QStringLiteral("CREDITO_ANT|") + v(t.credAntUsadoPis) + u'|' + v(t.credAntUsadoCofins) + u'|' + v(t.credAntDispPis) + u'|' +
                 v(t.credAntDispCofins) + u'|';
    if (t.deducPis > Currency() || t.deducCofins > Currency())
        l << QStringLiteral("OUTRAS_DEDUC|") + v(t.deducPis) + u'|' + v(t.deducCofins) + u'|';
    return l;
}

void sRelPisCof(const QString &arquivo, const QVector<tEscrit_ApuracaoPisCof> &lista, const tTotaisApuracaoPisCof &totais)
{
    // QSaveFile replaces the target only on commit, so a failed open or write leaves the previous
    // file in place.
    QSaveFile f(arquivo);
    const QByteArray b = LinhasParaArquivo(LinhasApuracaoPisCof(lista, totais));
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
}

tArquivoApuracaoPisCof LeArquivoApuracaoPisCof(const QString &arquivo)
{
    tArquivoApuracaoPisCof a;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) Aviso(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral("."));
    for (const QString &linha : LinhasDeArquivo(f.readAll())) {
        const QStringList c = linha.split(u'|');
        // A column missing from a short line reads as a default Currency instead of indexing past
        // the end.
        auto campo = [&](int i) { return i < c.size() ? LeValorApuracao(c[i]) : Currency(); };
        tTotaisApuracaoPisCof &t = a.totais;
        if (linha.contains(QLatin1String("CREDITO_ANT"))) {
            // Repeated prior-credit and deduction lines add up, whereas a repeated BLOCOM_TOT line
            // replaces the earlier totals.
            t.credAntUsadoPis = t.credAntUsadoPis + campo(1);
            t.credAntUsadoCofins = t.credAntUsadoCofins + campo(2);
            t.credAntDispPis = t.credAntDispPis + campo(3);
            t.credAntDispCofins = t.credAntDispCofins + campo(4);
        } else if (linha.contains(QLatin1String("OUTRAS_DEDUC"))) {
            t.deducPis = t.deducPis + campo(1);
            t.deducCofins = t.deducCofins + campo(2);
        } else if (linha.contains(QLatin1String("BLOCOM_TOT"))) {
            t.contribPis = campo(1);
            t.contribCofins = campo(2);
            t.credPis = campo(3);
            t.credCofins = campo(4);
        } else if (c.size() >= 7) {
            // A written row splits into eight pieces, the last one empty because of the closing
            // bar; seven are enough here. Shorter lines without a marker are skipped silently.
            tEscrit_ApuracaoPisCof e;
            e.CFOP = c[0].trimmed().toInt();
            e.CST = c[1].trimmed();
            e.VL_CONTABIL = campo(2);
            e.VL_OPR = campo(3);
            e.BASECALC = campo(4);
            e.VPIS = campo(5);
            e.VCOF = campo(6);
            a.linhas.append(e);
        }
    }
    return a;
}

QString ArquivoApuracaoPisCof() { return DiretorioTemp() + QStringLiteral("/AP_PISCOF.TXT"); }

QString ArquivoSpedApuracao() { return DiretorioTemp() + QStringLiteral("/SPED_APURACAO.TXT"); }

tRelApuracaoPisCof MontaRelApuracaoPisCof(const tArquivoApuracaoPisCof &arquivo, const QDate &inicio)
{
    tRelApuracaoPisCof r;
    r.t = arquivo.totais;
    r.tabela = SQL_NomeTabelaTemp() + QStringLiteral("_AP_PISCOF");
    TransacaoSql tr;
    // ORDEM separates detail rows ("A") from the totals per CST ("Z"). CFOP1 holds the CFOP's
    // first digit in detail rows, 5102 / 1000 = 5, but in totals it is 0 for exits and 1 for the
    // rest.
    SQL_Executa(Dialeto::criaTemporaria(r.tabela, QStringLiteral("ORDEM VARCHAR(1), CFOP1 INTEGER, CFOP NUMERIC(4), CST VARCHAR(2), "
                                                                 "VL_CONTABIL NUMERIC(16,2), VL_OPR NUMERIC(16,2), BASECALC NUMERIC(16,2), "
                                                                 "VPIS NUMERIC(14,2), VCOF NUMERIC(14,2)")));
    const QString insere = QStringLiteral("INSERT INTO %1 (ordem, cfop1, cfop, cst, vl_contabil, vl_opr, basecalc, vpis, vcof) "
                                          "VALUES (:o, :g, :c, :s, :vc, :vo, :b, :p, :f)")
                               .arg(r.tabela);
    struct Soma
    {
        QString cst;
        Currency contabil, opr, base, pis, cofins;
    };
    QVector<Soma> porCst;
    for (const tEscrit_ApuracaoPisCof &e : arquivo.linhas) {
        // Trimmed before the text comparison, since a leading blank sorts before "5" and would
        // turn " 50" into an exit. An empty CST also counts as an exit.
        const QString cst = e.CST.trimmed();
        SQL_Executa(insere, {{QStringLiteral("o"), QStringLiteral("A")}, {QStringLiteral("g"), e.CFOP / 1000}, {QStringLiteral("c"), e.CFOP},
                             {QStringLiteral("s"), cst}, {QStringLiteral("vc"), QVariant::fromValue(e.VL_CONTABIL)},
                             {QStringLiteral("vo"), QVariant::fromValue(e.VL_OPR)}, {QStringLiteral("b"), QVariant::fromValue(e.BASECALC)},
                             {QStringLiteral("p"), QVariant::fromValue(e.VPIS)}, {QStringLiteral("f"), QVariant::fromValue(e.VCOF)}});
        // a CST below "50" (compared as text) is an exit
        if (cst < QLatin1String("50")) {
            r.saidaContabil = r.saidaContabil + e.VL_CONTABIL;
            r.saidaOpr = r.saidaOpr + e.VL_OPR;
            r.saidaBase = r.saidaBase + e.BASECALC;
        } else {
            r.entradaContabil = r.entradaContabil + e.VL_CONTABIL;
            r.entradaOpr = r.entradaOpr + e.VL_OPR;
            r.entradaBase = r.entradaBase + e.BASECALC;
        }
        auto it = std::find_if(porCst.begin(), porCst.end(), [&](const Soma &s) { return s.cst == cst; });
        if (it == porCst.end()) {
            porCst.append(Soma{cst, {}, {}, {}, {}, {}});
            // Taken again after the append, which may move the elements and invalidate the old
            // iterator.
            it = porCst.end() - 1;
        }
        it->contabil = it->contabil + e.VL_CONTABIL;
        it->opr = it->opr + e.VL_OPR;
        it->base = it->base + e.BASECALC;
        it->pis = it->pis + e.VPIS;
        it->cofins = it->cofins + e.VCOF;
    }
    // One total row per CST, with a null CFOP because it spans several.
    for (const Soma &s : porCst)
        SQL_Executa(insere, {{QStringLiteral("o"), QStringLiteral("Z")}, {QStringLiteral("g"), s.cst < QLatin1String("50") ? 0 : 1},
                             {QStringLiteral("c"), QVariant()}, {QStringLiteral("s"), s.cst},
                             {QStringLiteral("vc"), QVariant::fromValue(s.contabil)}, {QStringLiteral("vo"), QVariant::fromValue(s.opr)},
                             {QStringLiteral("b"), QVariant::fromValue(s.base)}, {QStringLiteral("p"), QVariant::fromValue(s.pis)},
                             {QStringLiteral("f"), QVariant::fromValue(s.cofins)}});
    tr.Confirma();

    // the prior credits declared for the month before the period, of every
    // branch: the contributions are worked out for the whole firm
    const QDate anterior = inicio.addDays(-1);
    TQuery q;
    // A sum without grouping returns one row even when nothing matches, and COALESCE makes it
    // zero, so the fields are read without testing for an empty result.
    SQL_Consulta(QStringLiteral("SELECT COALESCE(SUM(pis), 0) AS pis, COALESCE(SUM(cofins), 0) AS cofins FROM fc_credant_i "
                                "WHERE mes = :m AND ano = :a"),
                 {{QStringLiteral("m"), anterior.month()}, {QStringLiteral("a"), anterior.year()}}, &q, 60);
    r.credAntDeclPis = q.FieldByName(QStringLiteral("pis")).AsCurrency();
    r.credAntDeclCofins = q.FieldByName(QStringLiteral("cofins")).AsCurrency();

    const tTotaisApuracaoPisCof &t = r.t;
    // The result subtracts the prior credit used, while the balance below adds the prior credit
    // declared. With contribution 100, credit 60, used 10, declared 50 and deductions 5, the
    // result is 25 and the balance 15. Neither is cut at zero, so both can be negative.
    r.resultadoPis = t.contribPis - t.credPis - t.credAntUsadoPis - t.deducPis;
    r.resultadoCofins = t.contribCofins - t.credCofins - t.credAntUsadoCofins - t.deducCofins;
    r.saldoPis = t.credPis - t.contribPis + r.credAntDeclPis + t.deducPis;
    r.saldoCofins = t.credCofins - t.contribCofins + r.credAntDeclCofins + t.deducCofins;
    return r;
}

QString SqlRelApuracaoPisCof(const QString &tabela)
{
    // Sorting by ordem first puts the "Z" totals after every detail row. The table name goes in as
    // text because SQL cannot bind an identifier as a parameter.
    return QStringLiteral("SELECT ordem, cfop1, cfop, cst, vl_contabil, vl_opr, basecalc, vpis, vcof FROM %1 ORDER BY ordem, cfop, cst").arg(tabela);
}

void ValidaPeriodoApuracaoPisCof(const QDate &inicio, const QDate &fim)
{
    // Equal dates pass, so a period of a single day is accepted.
    if (inicio > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}
