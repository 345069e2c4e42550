/*
 * Converts between customer codes and card barcodes, adds up cash-register movements by species
 * and by kind of movement, and looks up a customer's interstate rate. The last two leave their
 * results in module-wide variables as well: TotalizarEspeciesCaixa adds to the totals that
 * TotaisEspeciesCaixa exposes, and ChecaAliqInterUF overwrites AliqInterUFCliente. A caller must
 * therefore read them before the next call changes them, and ask for a reset when it starts a new
 * total.
 */
#include "sales/documento/Compartilhadas.h"

#include "frame/config/Config.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "stock/posting/Pesquisa.h"
#include "sales/documento/RotinasVendas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "fiscal/nfe/RotinasFiscais.h"

#include <QDate>

namespace {
// Returned by reference, so a caller sees later calls change it.
tTotaisEspeciesCaixa totais;
}

tTotaisEspeciesCaixa &TotaisEspeciesCaixa() { return totais; }

QString CodBarrasCliente(const QString &bruto)
{
    const QString t = bruto.trimmed();
    const int l = int(t.size());
    const int filial = SessaoAtual().codFilial;
    const QString filial3 = QStringLiteral("%1").arg(filial, 3, 10, QLatin1Char('0'));
    if (l <= 7) {
        bool ok = false;
        const int cliente = t.toInt(&ok);
        // Empty, non-numeric or zero input gives "0" without a warning.
        if (!ok || cliente == 0) return QStringLiteral("0");
        const int digito = cliente % 10;
        // Two digits derived from the code's last digit and the branch. For customer 1234 in
        // branch 3, 4 * 3 gives "12", and the text becomes "12" + "003" + "0001234". A product of
        // three digits is cut: 9 * 25 = 225 gives "22".
        const QString prefixo = QStringLiteral("%1").arg(digito * filial, 2, 10, QLatin1Char('0')).left(2);
        return CompletaDigitoEan13(prefixo + filial3 + QStringLiteral("%1").arg(cliente, 7, 10, QLatin1Char('0')));
    }
    if (l <= 11) {
        MsgAlerta(QStringLiteral("Código de Barras de cliente desconhecido."));
        return QStringLiteral("0");
    }
    // In 13 digits the branch starts at index 2 and the customer at index 5. A 12-digit reading
    // has one leading digit fewer, so both move back by one. Longer texts leave fil empty and end
    // in the branch warning.
    const QString fil = l == 13 ? t.mid(2, 3) : l == 12 ? t.mid(1, 3) : QString();
    if (fil != filial3) {
        MsgAlerta(QStringLiteral("Código do cliente não pertencente a este estabelecimento."));
        return QStringLiteral("0");
    }
    return QString::number((l == 13 ? t.mid(5, 7) : t.mid(4, 7)).toInt());
}

void TotalizarEspeciesCaixa(int caixa, int usuario, const QString &controle, bool zera)
{
    // Without zera the species and movement sums continue from the previous call, so several
    // registers can be added together. totaisGerais is read from the settings only on a reset;
    // later calls keep it.
    if (zera) {
        totais = tTotaisEspeciesCaixa();
        totais.totaisGerais = tConfig::Liga(QStringLiteral("Ecf_DadosFechto")) &&
                              tConfig::Liga(QStringLiteral("Ecf_DadosFechtoIndic"));
    }
    const int filialAtual = SessaoAtual().codFilial;
    // 01/01/1950 stands for "no day" and -1 for "no session"; a slash in controle decides which of
    // the two is filled.
    QDate dia(1950, 1, 1);
    qlonglong sessao = -1;
    if (controle.contains(QLatin1Char('/'))) dia = QDate::fromString(controle.trimmed(), QStringLiteral("dd/MM/yyyy"));
    else sessao = controle.trimmed().toLongLong();
    const bool temDia = dia.isValid() && dia > QDate(1950, 1, 1);
    if (totais.totaisGerais) {
        if (sessao < 0 && temDia) {
            TQuery s;
            // The sales are counted by session, so a day is first resolved to the register's
            // highest session with movements from that day on. The session found also narrows the
            // species query below.
            SQL_Consulta(QStringLiteral("SELECT MAX(controle) AS c FROM movpdv WHERE ncaixa = :n AND codfil = :f AND data >= :d"),
                         {{QStringLiteral("n"), caixa}, {QStringLiteral("f"), filialAtual},
                          {QStringLiteral("d"), QDateTime(dia, QTime(0, 0))}}, &s, 60);
            sessao = s.FieldByName(QStringLiteral("c")).IsNull() ? -1 : s.FieldByName(QStringLiteral("c")).AsLargeInt();
        }
        // EXISTS keeps one row per sale however many payments it has: a sale paid in cash and by
        // cheque counts as one coupon.
        const QString vendas = QStringLiteral("SELECT v.codigo FROM venda v WHERE v.codfil = :f AND (v.cancelado IS NULL OR "
                                              "v.cancelado = '') AND EXISTS (SELECT 1 FROM movpdv m WHERE m.processo = %1 "
                                              "AND m.ncaixa = :n AND m.controle = :s AND m.codfil = :f AND m.movto <> 'NN')")
                                   .arg(Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")));
        const ParametrosSql p{{QStringLiteral("f"), filialAtual}, {QStringLiteral("n"), caixa}, {QStringLiteral("s"), sessao}};
        TQuery c;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM (%1) x").arg(vendas), p, &c, 60);
        totais.cupons = c.FieldByName(QStringLiteral("n")).AsInteger();
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT SUM(r.quant) AS q FROM razaloja r WHERE r.processo IN (SELECT %2 FROM (%1) x)")
                         .arg(vendas, Dados().dialeto().comoTextoDeColuna(QStringLiteral("x.codigo"))),
                     p, &q, 60);
        // Sales are negative in the ledger, so the sign is turned. Like cupons, this value
        // replaces the earlier one instead of adding to it.
        totais.quantItens = -q.FieldByName(QStringLiteral("q")).AsCurrency();
    }
    // Movements whose kind ends in "-" are left out, except under species "NN", whose rows the
    // loop then passes over without a warning.
    QString sql = QStringLiteral("SELECT especie, movto, SUM(valor) AS valor FROM movpdv WHERE (movto NOT LIKE '%-' OR "
                                 "especie = 'NN')");
    ParametrosSql p;
    if (caixa >= 0) {
        sql += QStringLiteral(" AND ncaixa = :n");
        p << ParametroSql(QStringLiteral("n"), caixa);
    }
    if (sessao >= 0) {
        sql += QStringLiteral(" AND controle = :s");
        p << ParametroSql(QStringLiteral("s"), sessao);
    }
    if (temDia) {
        sql += QStringLiteral(" AND data >= :d1 AND data <= :d2");
        p << ParametroSql(QStringLiteral("d1"), QDateTime(dia, QTime(0, 0)))
          << ParametroSql(QStringLiteral("d2"), QDateTime(dia, QTime(23, 59, 59)));
    }
    if (usuario >= 0) {
        sql += QStringLiteral(" AND coduser = :u");
        p << ParametroSql(QStringLiteral("u"), usuario);
    }
    sql += QStringLiteral(" GROUP BY especie, movto");
    TQuery q;
    SQL_Consulta(sql, p, &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString esp = q.FieldByName(QStringLiteral("especie")).AsString().trimmed();
        const QString mov = q.FieldByName(QStringLiteral("movto")).AsString().trimmed();
        const Currency v = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        // Each row counts twice, by species and by movement: 50 in "CH" with "VE" raises both ch
        // and ve. "FE" and "TC" have no species total but still reach the movement sums, as does
        // an unknown species after its warning.
        if (esp == QLatin1String("DN") || esp == QLatin1String("TR") || esp == QLatin1String("CS")) totais.dn += v;
        else if (esp == QLatin1String("TK")) totais.tk += v;
        else if (esp == QLatin1String("CR")) totais.cr += v;
        else if (esp == QLatin1String("CH")) totais.ch += v;
        else if (esp == QLatin1String("CT")) totais.ct += v;
        else if (esp == QLatin1String("CC")) totais.cc += v;
        else if (esp != QLatin1String("FE") && esp != QLatin1String("TC") && esp != QLatin1String("NN"))
            MsgAlerta(QStringLiteral("Espécie desconhecida: \"%1\".").arg(esp));
        if (esp == QLatin1String("NN")) continue;
        if (mov == QLatin1String("VE")) totais.ve += v;
        else if (mov == QLatin1String("RE")) totais.re += v;
        else if (mov == QLatin1String("SA")) totais.sa += v;
        else if (mov == QLatin1String("SU")) totais.su += v;
        else if (mov != QLatin1String("FE")) totais.outros += v;
    }
}

Currency AliqInterUFCliente;

Currency ChecaAliqInterUF(int cliente)
{
    // Cleared first, so a null result leaves 0 and not the previous customer's rate.
    AliqInterUFCliente = Currency(0);
    // the routine is the fiscal side's (the highest interstate rate of the state)
    if (!BuscaRotina(QStringLiteral("usp_ChecaAliqInterUF"))) RegistraRotinasFiscais();
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_ChecaAliqInterUF"));
    sp.SetParams({cliente, SessaoAtual().inicio.estado, QVariant()});
    sp.ExecProc();
    if (!sp.ReturnValue().isNull()) AliqInterUFCliente = Currency::fromVariant(sp.ReturnValue());
    return AliqInterUFCliente;
}
