#include "stock/posting/Abate.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "registers/produtos/Precificacao.h"

#include <QDateTime>

namespace {

QDateTime agora()
{
    const QDateTime d = QDateTime::currentDateTime();
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

} // namespace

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
        ins.Open();
        return ins.Fields(0).Value();
    }();
    const QString movimento = QString::number(numero.toLongLong());
    const QString info = QString::number(compra);

    bool reprecifica = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const int parte = q.FieldByName(QStringLiteral("CODPARTE")).AsInteger();
        const bool atualizaCusto = q.FieldByName(QStringLiteral("FLAGATUCUSTO")).AsString().trimmed() == QLatin1String("1");
        const Currency qt = liquido * q.FieldByName(QStringLiteral("PERC_RENDIMENTO")).AsCurrency() / Currency(100);
        const Currency unit = atualizaCusto ? custoDerivado : q.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
        est_AtuEstoque(parte, QStringLiteral("RA"), movimento, momento, qt, 0, 0, 0, unit, Currency(0), tipo, usuario, info);
        if (atualizaCusto) {
            est_AtuCustoEstoque(parte, unit);
            reprecifica = true;
        }
    }
    if (reprecifica) est_ComprasMovAbate(numero.toInt());
    est_AtuEstoque(codigo, QStringLiteral("PA"), movimento, momento, -bruto, 0, 0, 0, custo, Currency(0), tipo, usuario, info);
}

void est_ComprasMovAbate(int codigo)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT DISTINCT r.codigo AS codigo, c.codigo AS idcompra FROM est_mov_abate ab "
                            "INNER JOIN razaloja r ON r.processo = CAST(ab.codigo AS VARCHAR(12)) AND r.movto = 'RA' "
                            "INNER JOIN compra c ON CAST(c.codigo AS VARCHAR(12)) = TRIM(r.info) "
                            "INNER JOIN estoque e ON e.codigo = r.codigo WHERE ab.codigo = :c ORDER BY 1"));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int parte = q.Fields(0).AsInteger();
        const int compra = q.Fields(1).AsInteger();
        tPrecificacao p;
        try {
            p.CalculaPorCompra(parte, compra);
        } catch (const EPrecificacao &) {
            continue;
        }
        const tEstoquePreco &e = p.GetEstoque();
        if (!p.Calcula(e.venda, e.lucro, e.aliqCofins, e.aliqPis, e.icmsPreco(), e.custoFixo, e.custo)) continue;
        est_AtuVendaEstoque(parte, compra, p.GetSugerido().venda);
    }
}

void est_CancelaMovAbate(int codigo, bool porCompra)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT r.codigo, ab.codigo AS pk, r.quant, r.tipo, c.codigo AS codnf, r.unitario "
                            "FROM razaloja r INNER JOIN est_mov_abate ab ON r.processo = CAST(ab.codigo AS VARCHAR(12)) "
                            "AND %1 AND r.movto = 'RA' AND ab.posicao <> 'C' "
                            "INNER JOIN compra c ON CAST(c.codigo AS VARCHAR(12)) = TRIM(r.info) AND c.posicao = 'F' "
                            "ORDER BY ab.codigo, r.chavepri")
                 .arg(porCompra ? QStringLiteral("TRIM(r.info) = :v") : QStringLiteral("ab.codigo = :v")));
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
        if (!movimentos.contains(mov)) movimentos << mov;
        est_AtuEstoque(q.Fields(0).AsInteger(), QStringLiteral("RA-"), QString::number(mov), momento,
                       -q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 0, 0, 0,
                       q.FieldByName(QStringLiteral("UNITARIO")).AsCurrency(), Currency(0),
                       q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), usuario,
                       q.FieldByName(QStringLiteral("CODNF")).AsString());
    }
    for (int mov : movimentos) {
        TQuery c;
        c.SetSQL(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.tipo, r.info FROM est_mov_abate ab INNER JOIN "
                                "razaloja r ON r.processo = CAST(ab.codigo AS VARCHAR(12)) AND r.movto = 'PA' "
                                "WHERE ab.codigo = :c"));
        c.Param(QStringLiteral("c"), mov);
        c.Open();
        for (c.First(); !c.Eof(); c.Next())
            est_AtuEstoque(c.Fields(0).AsInteger(), QStringLiteral("PA-"), QString::number(mov), momento,
                           -c.Fields(1).AsCurrency(), 0, 0, 0, c.Fields(2).AsCurrency(), Currency(0),
                           c.Fields(3).AsString().trimmed(), usuario, c.Fields(4).AsString().trimmed());
        SQL_Executa(QStringLiteral("UPDATE est_mov_abate SET posicao = 'C', dtstatus = %1 WHERE codigo = :c")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("c"), mov}}, true, 60);
    }
}

void est_RelatRendimentoAbate(int codigo)
{
    TQuery &q = Dados().tQry1;
    SQL_Consulta(
        QStringLiteral(
            "SELECT e.codigo AS codigo, e.un, e.nome, r.quant AS quant, "
            "ROUND((r.quant * 100) / ((r2.quant * -1) - ab.perda), 2) AS percparte, r.unitario AS custo, "
            "ROUND(r.quant * r.unitario, 2) AS custotot, ab.perda, c.refcia, ab.data, "
            "CAST(ab.resp AS VARCHAR(8)) || '.' || COALESCE(f.nome, '') AS fornecnome, e2.codigo AS produto, "
            "e2.nome AS nomeprod, r2.quant * -1 AS peso, ROUND(r2.quant * r2.unitario, 2) * -1 AS valortot "
            "FROM est_mov_abate ab "
            "INNER JOIN razaloja r ON r.processo = CAST(ab.codigo AS VARCHAR(12)) AND r.movto = 'RA' "
            "INNER JOIN razaloja r2 ON r2.processo = CAST(ab.codigo AS VARCHAR(12)) AND r2.movto = 'PA' "
            "INNER JOIN estoque e ON e.codigo = r.codigo INNER JOIN estoque e2 ON e2.codigo = r2.codigo "
            "LEFT JOIN compra c ON CAST(c.codigo AS VARCHAR(12)) = TRIM(r.info) LEFT JOIN cliente f ON f.codigo = ab.resp "
            "WHERE ab.codigo = :c ORDER BY r.chavepri"),
        {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) return;
    const Currency bruto = q.FieldByName(QStringLiteral("PESO")).AsCurrency();
    const Currency perda = q.FieldByName(QStringLiteral("PERDA")).AsCurrency();
    const Currency liquido = bruto - perda;
    const Currency percPerda = bruto.isZero() ? Currency(0) : perda * Currency(100) / bruto;
    const Currency percRend = Currency(100) - percPerda;
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayLabel(QStringLiteral("Rendimento(%)"));
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayWidth(20);
    q.FieldByName(QStringLiteral("CUSTOTOT")).SetDisplayLabel(QStringLiteral("Custo Total"));
    const QString titulo =
        QStringLiteral("Movimentação de Abate Bovino Nº %1\n").arg(codigo, 6, 10, QLatin1Char('0')) +
        QStringLiteral("Produto: %1.%2\n").arg(q.FieldByName(QStringLiteral("PRODUTO")).AsString(),
                                               q.FieldByName(QStringLiteral("NOMEPROD")).AsString().trimmed()) +
        QStringLiteral("Valor Total : R$ %1\n").arg(CurrToStr2(q.FieldByName(QStringLiteral("VALORTOT")).AsCurrency())) +
        QStringLiteral("Peso Bruto: %1KG - Perda: %2KG -  Peso Líquido: %3KG\n")
            .arg(CurrToStr2(bruto), CurrToStr2(perda), CurrToStr2(liquido)) +
        QStringLiteral("Percentual de Perda: %1% - Percentual de Rendimento: %2%\n").arg(CurrToStr2(percPerda), CurrToStr2(percRend)) +
        QStringLiteral("NF de Referência: %1\n").arg(q.FieldByName(QStringLiteral("REFCIA")).AsString().trimmed()) +
        QStringLiteral("Fornecedor: %1\n").arg(q.FieldByName(QStringLiteral("FORNECNOME")).AsString().trimmed()) +
        QStringLiteral("Data: %1").arg(q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    SQL_Totaliza(titulo, q, QStringLiteral("QUANT;CUSTOTOT"), QString(),
                 QStringLiteral("PRODUTO;NOMEPROD;DATA;REFCIA;PERDA;PESO;VALORTOT"));
}
