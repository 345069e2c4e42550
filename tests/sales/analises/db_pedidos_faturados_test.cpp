// The wholesale orders invoiced in a period and the position of the others.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "sales/documento/PedidosFaturados.h"
#include "sales/analises/UnitAt_VndFaturada.h"

#include "frame/controls/Edits.h"

#include <gtest/gtest.h>

namespace {

// Checks the list of invoiced wholesale orders, the counts and totals of the open and cancelled
// ones, and the screen that prints both. Povoa creates orders in several positions and months; the
// tests then call the query functions directly or go through the form and read the captured
// report. Invoiced orders belong to the period of their position date, not of their issue date.
class PedidosFaturadosTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3, QStringLiteral("CLIENTE"));
        Produto(1);
        // issued in February, invoiced in March: three items, 10,00 off the sale and 1,00 off one item
        faturado_ = pedido(QDate(2024, 2, 20), QDate(2024, 3, 10), QStringLiteral("F"), 90, -10);
        // The three items add up to 40 + 40 + 21 = 101; less 1 on the last item and 10 on the
        // sale, that gives the sale's 90.
        Razao(QStringLiteral("VE"), faturado_, 1, -1, 40, 1);
        Razao(QStringLiteral("VE"), faturado_, 1, -1, 40, 1);
        Razao(QStringLiteral("VE"), faturado_, 1, -1, 21, 1, {}, {}, -1);
        // Two payments of the same kind, so a query that joins the payments without summing them
        // would repeat the order or lose 20.
        Exec(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (%1, 'DN', 50), (%1, 'DN', 20), (%1, 'CT', 20)")
                 .arg(faturado_));
        pedido(QDate(2024, 3, 5), QDate(2024, 3, 5), QStringLiteral("A"), 40, 0);
        pedido(QDate(2024, 3, 6), QDate(2024, 3, 6), QStringLiteral("C"), 25, 0);
        // Its position is invoiced but the sale itself is cancelled, so it must appear neither in
        // the list nor among the cancelled orders.
        pedido(QDate(2024, 3, 6), QDate(2024, 3, 7), QStringLiteral("F"), 30, 0, QStringLiteral("S"));
        // April: only an open and a cancelled order
        pedido(QDate(2024, 4, 2), QDate(2024, 4, 2), QStringLiteral("A"), 15, 0);
        pedido(QDate(2024, 4, 3), QDate(2024, 4, 3), QStringLiteral("C"), 16, 0);
    }

    int pedido(const QDate &emissao, const QDate &status, const QString &posicao, double valor, double descAcres,
               const QString &cancelado = {})
    {
        // The sale comes first because its number is also the order's code in the two steps below.
        const int v = Venda(QDateTime(emissao, QTime(9, 0)), valor, descAcres, cancelado);
        Pedido(v, QVariant(), QVariant(), posicao);
        // Sets the position date apart from the issue date, which is what lets an order be issued
        // in February and invoiced in March.
        Exec(QStringLiteral("UPDATE at_pedido SET dtstatus = '%1 11:00:00' WHERE codigo = %2").arg(status.toString(Qt::ISODate)).arg(v));
        return v;
    }

    static ParametrosPedidosFaturados Par(int mes)
    {
        ParametrosPedidosFaturados p;
        p.inicio = QDate(2024, mes, 1);
        // Going one month ahead and one day back finds the last day for any month length: 1 March,
        // 1 April, 31 March.
        p.fim = QDate(2024, mes, 1).addMonths(1).addDays(-1);
        return p;
    }

    // Number of the one order that must be listed. It is the first sale created, and the printed
    // report expects it as 101.
    int faturado_ = 0;
};

TEST_F(PedidosFaturadosTest, InvoicedByTheirPositionDateWithPaymentsSummed)
{
    const ClausulaSql c = ConsultaPedidosFaturados(Par(3));
    TQuery q;
    // The single row also shows that the open, cancelled and cancelled-sale orders of March are
    // left out.
    ASSERT_EQ(SQL_Consulta(c.texto, c.params, &q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero")).AsInteger(), faturado_);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("3.CLIENTE"));
    // Joins the discount on the sale with the one on the item: -10 + -1 = -11.
    EXPECT_EQ(Currency::fromVariant(q.FieldByName(QStringLiteral("descacres")).Value()), Currency(-11));
    EXPECT_EQ(Currency::fromVariant(q.FieldByName(QStringLiteral("dinheiro")).Value()), Currency(70));
    EXPECT_EQ(Currency::fromVariant(q.FieldByName(QStringLiteral("cartao")).Value()), Currency(20));
    EXPECT_EQ(Currency::fromVariant(q.FieldByName(QStringLiteral("cheque")).Value()), Currency(0));

    const PosicaoPedidos pos = PosicaoPedidosFaturados(Par(3));
    EXPECT_EQ(TextoPosicaoPedidos(pos.abertos, pos.totalAbertos), QStringLiteral("1 Pedido(s) Totalizando R$ 40,00"));
    EXPECT_EQ(TextoPosicaoPedidos(pos.cancelados, pos.totalCancelados), QStringLiteral("1 Pedido(s) Totalizando R$ 25,00"));
    const PosicaoPedidos vazio = PosicaoPedidosFaturados(Par(5));
    // No orders in the period gives a dash text instead of a zero count.
    EXPECT_EQ(TextoPosicaoPedidos(vazio.abertos, vazio.totalAbertos), QStringLiteral("--"));
    EXPECT_EQ(TituloPedidosFaturados(Par(3)), QStringLiteral("Relação de Pedidos Faturados entre 01/03/2024 a 31/03/2024 - Filtro: Nenhum"));
}

TEST_F(PedidosFaturadosTest, ScreenPrintsOrRefusesAPeriodWithoutInvoicedOrders)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    {
        TFormAt_VndFaturada f;
        f.show();
        f.edtDt1->SetData(QDate(2024, 4, 1));
        f.edtDt2->SetData(QDate(2024, 4, 30));
        // April has an open and a cancelled order, but these alone do not justify a report.
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
        EXPECT_TRUE(impressos.isEmpty());
        // Only the start changes; the end stays at 30 April, so the report covers two months.
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.btnOkClick();
        // Must be fatal, because the first captured document is read next.
        ASSERT_EQ(impressos.size(), 1);
        // March and April: the open and cancelled orders of both months
        const QStringList linhas = impressos[0].textos(0);
        // Cells are joined by tabs. The position lines add both months: 40 + 15 = 55 open and 25 +
        // 16 = 41 cancelled.
        for (const char *l : {"Número\tEmissão\tCliente\tDesc./Acrés.\tTotal\tFaturado em\tDinheiro\tCheque\tCarteira\tCartão",
                              "101\t20/02/2024\t3.CLIENTE\t-11,00\t90,00\t10/03/2024\t70,00\t0,00\t0,00\t20,00",
                              "1 Registro(s)\t-11,00\t90,00\t70,00\t0,00\t0,00\t20,00", "Posição de Outros Pedidos",
                              "Aberto:\t2 Pedido(s) Totalizando R$ 55,00", "Cancelado:\t2 Pedido(s) Totalizando R$ 41,00"})
            EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l << "\n" << linhas.join(u'\n').toStdString();
        // by branch: its heading and its sums
        TFormRelat_At_VndFaturada rel(QStringLiteral("T"), Dados().tQry1, PosicaoPedidos{}, true);
        // This report is built on the query the screen has just filled, so it has to run after the
        // successful print.
        const QStringList filiais = rel.Gera().textos(0);
        EXPECT_TRUE(filiais.filter(QStringLiteral("Total de 1.")).size() == 1) << filiais.join(u'\n').toStdString();
        // An empty position was passed in, so the open orders show the dash text.
        EXPECT_EQ(rel.Controle(QStringLiteral("edtAberto"))->texto, QStringLiteral("--"));
    }
}

} // namespace
