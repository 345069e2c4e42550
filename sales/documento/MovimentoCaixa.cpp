/*
 * Sums and describes the movements stored in movpdv, in two separate ways. For the operators'
 * report, TransacoesNoPdv does everything itself: it fills a work table, reads it back, rolls back
 * and returns finished lines and totals. For one register the work is split: SqlMovimentoCaixa
 * only builds the statement and its parameters, the caller runs it, and TotalizaMovimentoCaixa
 * walks the resulting rows by the column names chosen there, so aliases must change in both.
 * Whatever is selected by days goes through the same half-open range. The sale indicators also
 * rely on the rows of one sale standing next to each other.
 */
#include "sales/documento/MovimentoCaixa.h"

#include "sales/documento/RotinasVendas.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>
#include <QSet>

namespace {

using Params = QList<QPair<QString, QVariant>>;

// The middle piece is an SQL literal with its own quotes, so code 12 and name MARIA come out of
// the database as 12.MARIA.
QString cn(const QString &codigo, const QString &nome) { return Dialeto::concatena({codigo, QStringLiteral("'.'"), nome}); }

// Adds d1 and d2 as a half-open range: d2 is midnight after the last day, so a query must compare
// with < :d2. For 1 to 31 March, d2 is 1 April 00:00, and a movement at 23:59:59 on the 31st still
// counts.
void periodo(const QDate &inicio, const QDate &fim, Params &ps)
{
    ps << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(inicio, QTime(0, 0))))
       << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(fim.addDays(1), QTime(0, 0))));
}

} // namespace

QList<int> ExibirNCaixa()
{
    RegistraRotinasVendas();
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_ExibirNCaixa"));
    sp.Open();
    QList<int> r;
    for (sp.DataSet().First(); !sp.DataSet().Eof(); sp.DataSet().Next()) r << sp.FieldByName(QStringLiteral("ncaixa")).AsInteger();
    return r;
}

int EspecieDasTransacoes(const QString &especie)
{
    const QString e = especie.trimmed().toUpper();
    // The length test matters because contains looks for any substring: an empty or one-letter
    // text would otherwise pass as cash.
    if (e.size() == 2 && QStringLiteral("DN;TR;CS").contains(e)) return 0;
    static const char *outras[] = {"TK", "CR", "CH", "CT", "CC"};
    // Position 0 belongs to cash, so the others are shifted by one: CH, at index 2, returns 3. The
    // result indexes especies[6] directly, so a new species here also needs a larger array.
    for (int i = 0; i < 5; ++i)
        if (e == QLatin1String(outras[i])) return i + 1;
    return -1;
}

// Each INSERT fills one amount column and puts zero in the others, so the closing SUM can merge
// the rows of an operator and species without counting an amount twice. The same filter and
// parameters serve all the inserts from movpdv, which keeps the three columns over the same
// registers and days.
TransacoesPdv TransacoesNoPdv(const ParametrosTransacoesPdv &p)
{
    TransacoesPdv r;
    TransacaoSql tr;   // never confirmed: the work table goes with the rollback
    const QString t = QStringLiteral("TransactPDV");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("CODUSER NUMERIC(6) NOT NULL, ESPECIE CHAR(2), VALOR NUMERIC(12,2), "
                                                          "SA NUMERIC(12,2), SU NUMERIC(12,2), NN NUMERIC(12,2)")),
                ParametrosSql{});
    Params ps;
    periodo(p.inicio, p.fim, ps);
    ps << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    QString filtro = QStringLiteral(" m.data >= :d1 AND m.data < :d2 AND m.codfil = :fil");
    // An empty list must skip this block, since NOT IN () is not valid SQL. Excluding registers 3
    // and 7 gives NOT IN (:cx0, :cx1), with one bound value for each mark.
    if (!p.excluidos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < p.excluidos.size(); ++i) {
            marcas << QStringLiteral(":cx%1").arg(i);
            ps << qMakePair(QStringLiteral("cx%1").arg(i), QVariant(p.excluidos[i]));
        }
        filtro += QStringLiteral(" AND m.ncaixa NOT IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    const QString insere = QStringLiteral("INSERT INTO %1 (CODUSER, ESPECIE, VALOR, SA, SU, NN) ").arg(t);
    // TR is left out here because the next insert brings it in as DN. Movements of kind SA and SU
    // are not left out, so their amounts stand in VALOR as well as in their own columns.
    SQL_Executa(insere + QStringLiteral("SELECT m.coduser, m.especie, SUM(m.valor), 0, 0, 0 FROM movpdv m WHERE") + filtro +
                    QStringLiteral(" AND NOT (m.especie = 'CR' AND m.valor < 0) AND m.especie NOT IN ('TR', 'FE', 'TC', 'NN') "
                                   "AND m.movto NOT LIKE '%-' GROUP BY m.coduser, m.especie"),
                ps);
    // Relabelling TR as DN makes both fall into one group of the final query: 100 in DN and 40 in
    // TR for one operator read back as a single DN line of 140.
    SQL_Executa(insere + QStringLiteral("SELECT m.coduser, 'DN', SUM(m.valor), 0, 0, 0 FROM movpdv m WHERE") + filtro +
                    QStringLiteral(" AND m.especie = 'TR' AND m.movto NOT LIKE '%-' GROUP BY m.coduser"),
                ps);
    // One pass for each kind, with the sum going to that kind's column and a literal 0 to the
    // other. The species is kept as recorded, so a TR amount stays under TR here and is not folded
    // into DN.
    for (const char *k : {"SA", "SU"})
        SQL_Executa(insere + QStringLiteral("SELECT m.coduser, m.especie, 0, %1, %2, 0 FROM movpdv m WHERE")
                                 .arg(QLatin1String(k) == QLatin1String("SA") ? QStringLiteral("SUM(m.valor)") : QStringLiteral("0"),
                                      QLatin1String(k) == QLatin1String("SU") ? QStringLiteral("SUM(m.valor)") : QStringLiteral("0")) +
                        filtro + QStringLiteral(" AND m.movto = '%1' GROUP BY m.coduser, m.especie").arg(QLatin1String(k)),
                    ps);
    // The first insert already skips NN, so only the SA and SU passes can have brought such rows
    // in.
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE ESPECIE = 'NN'").arg(t), ParametrosSql{});
    TQuery q;
    // The name is taken with MAX so that grouping needs only the operator's code. The LEFT JOIN
    // keeps the sums of an operator who has no row in usuario.
    SQL_Consulta(QStringLiteral("SELECT m.coduser, MAX(u.nome) AS nome, m.especie, SUM(m.valor) AS valor, SUM(m.sa) AS sa, "
                                "SUM(m.su) AS su FROM %1 m LEFT JOIN usuario u ON u.codigo = m.coduser "
                                "GROUP BY m.coduser, m.especie ORDER BY MAX(u.nome), m.especie")
                     .arg(t),
                 ParametrosSql{}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaTransacaoPdv l;
        l.coduser = q.FieldByName(QStringLiteral("coduser")).AsInteger();
        l.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        l.especie = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
        l.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        l.sa = q.FieldByName(QStringLiteral("sa")).AsCurrency();
        l.su = q.FieldByName(QStringLiteral("su")).AsCurrency();
        r.linhas << l;
    }
    // The query reads the work table, so it is closed before the rollback removes that table. By
    // now every row has been copied into r.
    q.Close();
    tr.Cancela();
    // Totalling waits until the transaction has ended, so no message is shown while it is still
    // open. Messages go line by line: an unknown species used by two operators is told twice and
    // listed twice.
    for (const LinhaTransacaoPdv &l : r.linhas) {
        const int i = EspecieDasTransacoes(l.especie);
        if (i >= 0) {
            // Only valor enters the species totals; sa and su stay on the lines.
            r.especies[i] += l.valor;
        } else {
            r.desconhecidas << l.especie;
            Alo(QStringLiteral("Espécie não identificada:  '") + l.especie + QStringLiteral("'."));
        }
    }
    return r;
}

// Tells the user the side that was not chosen: a control number is described by its dates, a span
// of days by its control numbers. MIN and MAX without GROUP BY give one row even when nothing
// matches, so the fields are read with no test for an empty result.
QString TextoPeriodoMovimentoCaixa(const ParametrosMovimentoCaixa &p)
{
    TQuery q;
    if (p.porControle) {
        SQL_Consulta(QStringLiteral("SELECT MIN(data) AS d1, MAX(data) AS d2 FROM movpdv WHERE controle = :c AND codfil = :f"),
                     {{QStringLiteral("c"), p.controle}, {QStringLiteral("f"), p.codfil}}, &q);
        const auto dh = [&](const char *c) {
            return q.FieldByName(QString::fromLatin1(c)).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        };
        return QStringLiteral("Processado entre ") + dh("d1") + QStringLiteral(" a ") + dh("d2");
    }
    Params ps;
    periodo(p.inicio, p.fim, ps);
    ps << qMakePair(QStringLiteral("f"), QVariant(p.codfil));
    SQL_Consulta(QStringLiteral("SELECT MIN(controle) AS c1, MAX(controle) AS c2 FROM movpdv WHERE data >= :d1 AND data < :d2 "
                                "AND codfil = :f"),
                 ps, &q);
    const QString c1 = q.FieldByName(QStringLiteral("c1")).AsString(), c2 = q.FieldByName(QStringLiteral("c2")).AsString();
    // Controls 15 to 18 give the plural form with both ends; when 15 is both first and last, the
    // singular form is used.
    return c1 != c2 ? QStringLiteral("Controles Processados: ") + c1 + QStringLiteral(" a ") + c2 : QStringLiteral("Controle Nº ") + c1;
}

// Nothing is executed here. Parameters are appended to params without clearing it, so the caller
// must not already hold cx, fil, ctl, d1, d2 or k0, k1 and so on.
QString SqlMovimentoCaixa(const ParametrosMovimentoCaixa &p, const QStringList &tipos, Params &params)
{
    // The column exists even when the coupon number is not wanted, as the constant '0', so readers
    // of the result find the same fields either way.
    const QString coo = p.coo ? Dialeto::concatena({QStringLiteral("'| '"), Dialeto::comoTexto(QStringLiteral("MAX(coo.coo)"))})
                              : QStringLiteral("'0'");
    // FE is renamed ZZ so that closings sort after the other kinds; ORDER BY 1 points at this
    // column by position, so it must stay first. The filter on tipos compares the stored m.movto,
    // so closings are asked for as FE. MAX keeps an amount single when the joins multiply rows: 50
    // joined to three razaloja lines stays 50.
    QString sql =
        QStringLiteral("SELECT CASE WHEN m.movto = 'FE' THEN 'ZZ' ELSE m.movto END AS movto, m.processo, m.data, ") + coo +
        QStringLiteral(" AS coo, m.especie, MAX(m.valor) AS valor, MAX(m.motivo) AS motivo, MAX(") +
        cn(QStringLiteral("f.codigo"), QStringLiteral("f.nome")) + QStringLiteral(") AS Vendedor, MAX(") +
        cn(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
        QStringLiteral(") AS Operador, MAX(v.valor) AS totve, COALESCE(MAX(v.descacres), 0) + COALESCE(SUM(r.descacres), 0) AS descve, "
                       "MAX(v.cancelado) AS cancelado, MAX(") +
        cn(QStringLiteral("pl.codigo"), QStringLiteral("pl.nome")) +
        // only the sale's own lines: a return or another document of the same number adds nothing
        QStringLiteral(") AS planov FROM movpdv m LEFT JOIN usuario u ON u.codigo = m.coduser "
                       "LEFT JOIN razaloja r ON r.processo = m.processo AND r.movto = 'VE' AND m.movto = 'VE' "
                       "LEFT JOIN venda v ON m.processo = ") +
        Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
        QStringLiteral(" AND m.movto = 'VE' LEFT JOIN fc_ecfops coo ON coo.codvnd = v.codigo "
                       "LEFT JOIN at_pedido p ON p.codigo = v.codigo LEFT JOIN at_funario f ON f.codigo = p.funario "
                       "LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                       "WHERE m.ncaixa = :cx AND NOT (m.movto LIKE '%-' OR m.especie = 'NN') AND m.codfil = :fil");
    params << qMakePair(QStringLiteral("cx"), QVariant(p.caixa)) << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    // A control number replaces the day range altogether: inicio and fim are then not read.
    if (p.porControle) {
        sql += QStringLiteral(" AND m.controle = :ctl");
        params << qMakePair(QStringLiteral("ctl"), QVariant(p.controle));
    } else {
        sql += QStringLiteral(" AND m.data >= :d1 AND m.data < :d2");
        periodo(p.inicio, p.fim, params);
    }
    if (!tipos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < tipos.size(); ++i) {
            marcas << QStringLiteral(":k%1").arg(i);
            params << qMakePair(QStringLiteral("k%1").arg(i), QVariant(tipos[i]));
        }
        sql += QStringLiteral(" AND m.movto IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    return sql + QStringLiteral(" GROUP BY m.processo, m.data, m.especie, m.movto ORDER BY 1, m.data, m.processo");
}

// Built once, on the first call, and shared by reference afterwards. The list is also the filter
// of TotalizaMovimentoCaixa: an amount whose cell is not named here enters no total, so adding or
// renaming a cell changes the sums too.
const QStringList &CelulasMovimentoCaixa()
{
    static const QStringList c = [] {
        QStringList l{QStringLiteral("edtAbDN"), QStringLiteral("edtAbTot")};
        for (const char *k : {"Ve", "Re", "Sa", "Su"}) {
            for (const char *e : {"Dn", "Tk", "Cr", "Ch", "Ct", "Cc"})
                l << QStringLiteral("edt") + QLatin1String(k) + QLatin1String(e);
            l << QStringLiteral("edt") + QLatin1String(k) + QStringLiteral("Tot");
        }
        l << QStringLiteral("edtDvDn") << QStringLiteral("edtDvCr") << QStringLiteral("edtDvTot");
        for (const char *e : {"Dn", "Tk", "Cr", "Ch", "Ct", "Cc"}) l << QStringLiteral("edtTot") + QLatin1String(e);
        l << QStringLiteral("edtTot");
        return l;
    }();
    return c;
}

// Walks the whole dataset from the first row and leaves it at the end. Cell names are compared and
// stored in lower case, which is why celula() lowers the name it is given.
TotaisMovimentoCaixa TotalizaMovimentoCaixa(TDataSet &m)
{
    TotaisMovimentoCaixa t;
    QSet<QString> existe;
    for (const QString &c : CelulasMovimentoCaixa()) existe.insert(c.toLower());
    QString ultimaVenda;
    for (m.First(); !m.Eof(); m.Next()) {
        const QString kind = m.FieldByName(QStringLiteral("movto")).AsString().trimmed().toLower();
        const QString processo = m.FieldByName(QStringLiteral("processo")).AsString().trimmed();
        if (kind == QLatin1String("ve")) {
            // A sale paid in several species has one row for each, all repeating its total. Sale
            // 10 of 100, paid 60 in DN and 40 in CR, must add 100 once, so a row with the same
            // processo as the previous sale row is passed over. The cancelled test guards only
            // these two sums; the cells below take the row either way.
            if (m.FieldByName(QStringLiteral("cancelado")).AsString().trimmed().isEmpty() && processo != ultimaVenda) {
                t.vendas += m.FieldByName(QStringLiteral("totve")).AsCurrency();
                t.descontos += m.FieldByName(QStringLiteral("descve")).AsCurrency();
            }
            ultimaVenda = processo;
        }
        QString especie = m.FieldByName(QStringLiteral("especie")).AsString().trimmed().toLower();
        if (especie == QLatin1String("tr")) especie = QStringLiteral("dn");
        const QString celula = QStringLiteral("edt") + kind + especie;
        // Closings arrive as ZZ and have no cell, so they stop here and do not reach the grand
        // total.
        if (!existe.contains(celula)) continue;
        const Currency v = m.FieldByName(QStringLiteral("valor")).AsCurrency();
        // One amount feeds four cells: 60 of VE in DN goes to edtvedn, edttotdn, edtvetot and
        // edttot.
        for (const QString &c : {celula, QStringLiteral("edttot") + especie, QStringLiteral("edt") + kind + QStringLiteral("tot"),
                                 QStringLiteral("edttot")})
            t.celulas[c] += v;
    }
    return t;
}

QString TotaisMovimentoCaixa::indicador() const
{
    if (vendas <= Currency()) return QString();
    // The stored sale total is already net, so the gross is found by taking the adjustment back
    // out; a discount is negative here. Net 95 with -5 shows a gross of 100. The last figure is
    // the sales total less the CR cell, so it still includes ticket, cheque and card.
    return QStringLiteral("Venda Bruta: ") + CurrToStr2(vendas - descontos) + QStringLiteral(" | Desc./Acr.: ") + CurrToStr2(descontos) +
           QStringLiteral(" | Venda Líquida: ") + CurrToStr2(vendas) + QStringLiteral(" | Vendas em Espécie: ") +
           CurrToStr2(celula(QStringLiteral("edtVeTot")) - celula(QStringLiteral("edtVeCr")));
}
