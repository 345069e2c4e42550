/*
 * Composes the SQL of the cash audit and of the return view and classifies movement kinds; nothing
 * is executed here. SqlAuditoriaCaixa grows its WHERE clause and the parameter list side by side,
 * so the caller must bind the list it gets back with the text returned. The three return
 * statements leave their key, :c or :p, for the caller to bind.
 */
#include "sales/documento/AuditoriaCaixa.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"

#include <QDateTime>

namespace {

// Code 12 and name ANA come out as 12.ANA. Both arguments are SQL expressions, not values.
QString codigoNome(const QString &codigo, const QString &nome)
{
    return Dialeto::concatena({codigo, QStringLiteral("'.'"), nome});
}

} // namespace

QString SqlAuditoriaCaixa(const ParametrosAuditoriaCaixa &p, QList<QPair<QString, QVariant>> &params)
{
    // The sale is joined only for sale movements, so a return whose process number equals a sale's
    // code does not pick up that sale's off-line number. The process is compared as text, hence
    // the conversion of v.codigo. The operator's join is an inner one, so a movement without a
    // matching user is left out, while a missing supervisor gives an empty text.
    QString sql = QStringLiteral("SELECT CASE WHEN v.codoff > 0 THEN ") + Dialeto::comoTexto(QStringLiteral("v.codoff")) +
                  QStringLiteral(" ELSE m.processo END AS process, m.processo, m.controle, m.data, m.movto, m.ncaixa, m.especie, "
                                 "m.valor, m.motivo, m.coduser, ") +
                  codigoNome(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
                  QStringLiteral(" AS Operador, CASE WHEN u2.codigo IS NULL THEN '' ELSE ") +
                  codigoNome(QStringLiteral("u2.codigo"), QStringLiteral("u2.nome")) +
                  QStringLiteral(" END AS Supervisor FROM movpdv m JOIN usuario u ON u.codigo = m.coduser "
                                 "LEFT JOIN usuario u2 ON u2.codigo = m.codsup "
                                 "LEFT JOIN venda v ON m.processo = ") +
                  Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
                  QStringLiteral(" AND (m.movto LIKE 'VE%' OR m.movto = 'V-') WHERE m.codfil = :fil");
    params << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    if (p.caixa != 0) {
        sql += QStringLiteral(" AND m.ncaixa = :cx");
        params << qMakePair(QStringLiteral("cx"), QVariant(p.caixa));
    }
    if (p.operador != 0) {
        sql += QStringLiteral(" AND m.coduser = :op");
        params << qMakePair(QStringLiteral("op"), QVariant(p.operador));
    }
    // Indexed by MovimentoAuditoria, so the order must follow the enum. The null entry for Geral
    // adds no condition.
    static const char *kinds[] = {nullptr, "SA", "SU", "RE", "VE", "GA"};
    if (const char *k = kinds[int(p.movimento)]) {
        sql += QStringLiteral(" AND m.movto = :mv");
        params << qMakePair(QStringLiteral("mv"), QVariant(QString::fromLatin1(k)));
    }
    switch (p.opcao) {
    case OpcaoAuditoria::Nenhum: break;
    case OpcaoAuditoria::Data:
        // The upper limit is the next midnight, excluded: 10/03 takes 10/03 00:00 up to, but not
        // including, 11/03 00:00, so fractions of the last second are not lost.
        sql += QStringLiteral(" AND m.data >= :d1 AND m.data < :d2");
        params << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(p.data, QTime(0, 0))))
               << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(p.data.addDays(1), QTime(0, 0))));
        break;
    case OpcaoAuditoria::Controle:
        sql += QStringLiteral(" AND m.controle = :n");
        params << qMakePair(QStringLiteral("n"), QVariant(p.numero));
        break;
    case OpcaoAuditoria::Processo:
        // The same number is bound twice, as text for processo and as a number for codoff.
        sql += QStringLiteral(" AND (m.processo = :np OR v.codoff = :n)");
        params << qMakePair(QStringLiteral("np"), QVariant(QString::number(p.numero)))
               << qMakePair(QStringLiteral("n"), QVariant(p.numero));
        break;
    }
    return sql + QStringLiteral(" ORDER BY m.data, m.ncaixa, m.processo, m.controle");
}

bool MovimentoDeVenda(const QString &movto)
{
    const QString m = movto.trimmed().toUpper();
    return m.startsWith(QLatin1String("VE")) || m == QLatin1String("V-");
}

DocumentoMovimento DocumentoDoMovimento(const QString &movto)
{
    // Trimming and upper-casing let "re " match "RE". Kinds without a document, such as "SA", "SU"
    // and "GA", give Nenhum.
    const QString m = movto.trimmed().toUpper();
    if (m == QLatin1String("RE")) return DocumentoMovimento::Quitacao;
    if (m == QLatin1String("DV")) return DocumentoMovimento::Devolucao;
    if (MovimentoDeVenda(m)) return DocumentoMovimento::Venda;
    if (m == QLatin1String("FE")) return DocumentoMovimento::Fechamento;
    return DocumentoMovimento::Nenhum;
}

QString SqlCabecalhoDevolucaoPdv()
{
    return QStringLiteral("SELECT d.codigo, d.dtstatus, d.valor, ") + codigoNome(QStringLiteral("d.resp"), QStringLiteral("c.nome")) +
           QStringLiteral(" AS Cliente, ") + codigoNome(QStringLiteral("d.coduser"), QStringLiteral("u.nome")) +
           QStringLiteral(" AS USUARIO FROM devoluc d LEFT JOIN cliente c ON c.codigo = d.resp "
                          "LEFT JOIN usuario u ON u.codigo = d.coduser WHERE d.codigo = :c");
}

// descacres is added with its own sign and null counts as 0: a quantity of -2 at 10.00 with
// descacres -1.50 shows 2 and a subtotal of 18.50.
QString SqlItensDevolucaoPdv()
{
    // the program posts a return's goods back with positive quantities; a
    // ledger written the other way round shows the same
    return QStringLiteral("SELECT r.codigo, e.nome, ABS(r.quant) AS QUANT, r.unitario, r.descacres, "
                          "(ABS(r.quant) * r.unitario) + COALESCE(r.descacres, 0) AS SUBTOTAL FROM razaloja r "
                          "LEFT JOIN estoque e ON e.codigo = r.codigo WHERE r.processo = :p AND r.movto = 'DV' ORDER BY e.nome");
}

QString SqlAcordoDevolucaoPdv()
{
    // The sign is turned for display, so -50.00 in movpdv shows as 50.00; chavepri fixes the order
    // of the species.
    return QStringLiteral("SELECT especie, valor * -1 AS valor FROM movpdv WHERE processo = :p AND movto = 'DV' ORDER BY chavepri");
}
