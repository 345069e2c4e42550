/*
 * Posts the stock movements that break a received carcass into its parts, and later reprices or
 * reverses them. est_GeraMovAbate inserts one est_mov_abate row, then posts an "RA" entry per part
 * and one "PA" exit for the carcass, all tied to that row's number. The repricing and the
 * cancellation find those ledger lines again by that number through est_LinhasDoAbate, and reach
 * the receipt through the ledger's info text. No transaction is opened here, so the caller must
 * hold one for the row and its ledger lines to stand or fall together.
 */
#include "stock/posting/Abate.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "registers/dados/Precificacao.h"

#include <QDateTime>

namespace {

// Cuts the milliseconds off. Callers take the value once and reuse it, so that all lines of one
// movement carry the same moment.
QDateTime agora()
{
    const QDateTime d = QDateTime::currentDateTime();
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

} // namespace

// The number is converted to text on the ab side, which leaves the ledger's processo column bare
// for its index. Both arguments are pasted into the statement, so pass only fixed literals such as
// "r" and "RA".
QString est_LinhasDoAbate(const QString &razao, const QString &movto)
{
    return QStringLiteral("%1.processo = %2 AND %1.movto = '%3'")
        .arg(razao, Dados().dialeto().comoTextoDeColuna(QStringLiteral("ab.codigo")), movto);
}

void est_GeraMovAbate(int codigo, const QString &tipo, Currency quantidade, int compra, Currency custo, int resp)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT ab.codparte, ab.perc_rendimento, ab.percent_perda, ab.flagatucusto, e.custo "
                            "FROM est_rendimento_abate ab INNER JOIN estoque e ON e.codigo = ab.codparte "
                            "WHERE ab.codigo = :c ORDER BY ab.codparte"));
    q.Param(QStringLiteral("c"), codigo);
    q.CommandTimeout = 60;
    q.Open();
    if (q.IsEmpty()) return;
    const Currency bruto = quantidade;
    // The loss comes from the first yield row and applies to the whole carcass. For 100 kg at
    // 10.00 with a loss of 2 percent, liquido is 98, perda is 2 and the derived cost is 1000 / 98
    // = 10.20. With a loss of 100 percent liquido is zero, and the received cost is used instead
    // of dividing by it.
    const Currency liquido = bruto - bruto * q.FieldByName(QStringLiteral("PERCENT_PERDA")).AsCurrency() / Currency(100);
    const Currency perda = bruto - liquido;
    // The carcass's cost is spread over the kilograms of parts that remain
    // after the loss, so a part's cost is per kilogram of part.
    const Currency custoDerivado = liquido.isZero() ? custo.rounded(2) : (custo * bruto / liquido).rounded(2);
    const QDateTime momento = agora();
    const int usuario = SessaoAtual().codUsuario;
    const int filial = SessaoAtual().codFilial;

    // this insert's own number (another workstation may record one meanwhile)
    const QVariant numero = [&] {
        TQuery ins;
        ins.SetSQL(QStringLiteral("INSERT INTO est_mov_abate (data, posicao, resp, coduser, dtstatus, codfil, processo, perda) "
                                  "VALUES (:d, 'F', :r, :u, :d2, :f, :p, :perda) RETURNING codigo"));
        ins.Param(QStringLiteral("d"), momento).Param(QStringLiteral("r"), resp).Param(QStringLiteral("u"), usuario);
        ins.Param(QStringLiteral("d2"), momento).Param(QStringLiteral("f"), filial).Param(QStringLiteral("p"), compra);
        ins.ParamMoeda(QStringLiteral("perda"), perda);
        // Opened as a query, not executed, because RETURNING hands the new number back as a row.
        ins.Open();
        return ins.Fields(0).Value();
    }();
    const QString movimento = QString::number(numero.toLongLong());
    const QString info = QString::number(compra);

    bool reprecifica = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const int parte = q.FieldByName(QStringLiteral("CODPARTE")).AsInteger();
        const bool atualizaCusto = q.FieldByName(QStringLiteral("FLAGATUCUSTO")).AsString().trimmed() == QLatin1String("1");
        // The yield is a percentage of the weight after the loss: with 98 kg left, a part of 50
        // percent enters with 49 kg.
        const Currency qt = liquido * q.FieldByName(QStringLiteral("PERC_RENDIMENTO")).AsCurrency() / Currency(100);
        // A part not flagged to update its cost enters at the cost it already has in estoque, and
        // that cost stays as it is.
        const Currency unit = atualizaCusto ? custoDerivado : q.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
        est_AtuEstoque(parte, QStringLiteral("RA"), movimento, momento, qt, 0, 0, 0, unit, Currency(0), tipo, usuario, info);
        if (atualizaCusto) {
            est_AtuCustoEstoque(parte, unit);
            reprecifica = true;
        }
    }
    // Must come after the loop, since the repricing reads back the "RA" lines just posted. It is
    // skipped when no part had its cost changed.
    if (reprecifica) est_ComprasMovAbate(numero.toInt());
    // The carcass leaves with its gross weight, so the loss leaves stock with it and is not posted
    // as a line of its own.
    est_AtuEstoque(codigo, QStringLiteral("PA"), movimento, momento, -bruto, 0, 0, 0, custo, Currency(0), tipo, usuario, info);
}

// Works from the ledger, not from the yield table: it takes the distinct parts of the movement's
// "RA" lines with the receipt named in their info. A line whose receipt or product is not found
// drops out of the inner joins.
void est_ComprasMovAbate(int codigo)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT DISTINCT r.codigo AS codigo, c.codigo AS idcompra FROM est_mov_abate ab "
                            "INNER JOIN razaloja r ON %1 "
                            "INNER JOIN compra c ON c.codigo = %2 "
                            "INNER JOIN estoque e ON e.codigo = r.codigo WHERE ab.codigo = :c ORDER BY 1")
                 .arg(est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("RA")), SQL_CodigoInfoRazao()));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int parte = q.Fields(0).AsInteger();
        const int compra = q.Fields(1).AsInteger();
        tPrecificacao p;
        try {
            p.CalculaPorCompra(parte, compra);
        } catch (const EPrecificacao &) {
            // A part that can't be priced keeps its sale price and the others go on. A false
            // result from Calcula below has the same effect.
            continue;
        }
        const tEstoquePreco &e = p.GetEstoque();
        if (!p.Calcula(e.venda, e.lucro, e.aliqCofins, e.aliqPis, e.icmsPreco(), e.custoFixo, e.custo)) continue;
        est_AtuVendaEstoque(parte, compra, p.GetSugerido().venda);
    }
}

// With porCompra, codigo is a receipt number and may reach several movements; otherwise it is the
// number of one movement. Only movements not yet marked 'C', whose receipt is in posicao 'F', are
// reversed, so a second call finds nothing to do.
void est_CancelaMovAbate(int codigo, bool porCompra)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT r.codigo, ab.codigo AS pk, r.quant, r.tipo, c.codigo AS codnf, r.unitario "
                            "FROM razaloja r INNER JOIN est_mov_abate ab ON %2 "
                            "AND %1 AND ab.posicao <> 'C' "
                            "INNER JOIN compra c ON c.codigo = %3 AND c.posicao = 'F' "
                            "ORDER BY ab.codigo, r.chavepri")
                 .arg(porCompra ? QStringLiteral("TRIM(r.info) = :v") : QStringLiteral("ab.codigo = :v"),
                      est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("RA")), SQL_CodigoInfoRazao()));
    // The receipt number is bound as text because it is compared with the ledger's info column,
    // the movement number as an integer.
    q.Param(QStringLiteral("v"), porCompra ? QVariant(QString::number(codigo)) : QVariant(codigo));
    q.CommandTimeout = 60;
    q.Open();
    if (q.IsEmpty()) return;
    const QDateTime momento = agora();
    const int usuario = SessaoAtual().codUsuario;
    // a receipt may have several carcass items, each with its movement
    QList<int> movimentos;
    for (q.First(); !q.Eof(); q.Next()) {
        const int mov = q.FieldByName(QStringLiteral("PK")).AsInteger();
        // The query gives one row per part, so a movement with three parts comes up three times
        // but is listed once, and its carcass is returned once.
        if (!movimentos.contains(mov)) movimentos << mov;
        // Posts the opposite quantity at the unit cost of the original line. The code "RA-" keeps
        // the reversal out of later searches, which ask for 'RA' exactly.
        est_AtuEstoque(q.Fields(0).AsInteger(), QStringLiteral("RA-"), QString::number(mov), momento,
                       -q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 0, 0, 0,
                       q.FieldByName(QStringLiteral("UNITARIO")).AsCurrency(), Currency(0),
                       q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), usuario,
                       q.FieldByName(QStringLiteral("CODNF")).AsString());
    }
    for (int mov : movimentos) {
        TQuery c;
        c.SetSQL(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.tipo, r.info FROM est_mov_abate ab INNER JOIN "
                                "razaloja r ON %1 WHERE ab.codigo = :c")
                     .arg(est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("PA"))));
        c.Param(QStringLiteral("c"), mov);
        c.Open();
        for (c.First(); !c.Eof(); c.Next())
            est_AtuEstoque(c.Fields(0).AsInteger(), QStringLiteral("PA-"), QString::number(mov), momento,
                           -c.Fields(1).AsCurrency(), 0, 0, 0, c.Fields(2).AsCurrency(), Currency(0),
                           c.Fields(3).AsString().trimmed(), usuario, c.Fields(4).AsString().trimmed());
        // Marks the movement only after its reversal lines are posted; this mark is what shuts it
        // out of the next cancellation.
        SQL_Executa(QStringLiteral("UPDATE est_mov_abate SET posicao = 'C', dtstatus = %1 WHERE codigo = :c")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("c"), mov}}, true, 60);
    }
}
