// The three point-of-sale audit listings on small fixtures: cancelled items
// once per sale, unfinished and cancelled coupons with their reasons, and the
// sales a supervisor released against the discount limits.
#include "PdvTest.h"

#include "sales/documento/ListagensPdv.h"
#include "sales/pdv/UnitVndRelatListagensPdv.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QLineEdit>

// Fills small fixtures, runs each listing's SQL builder and checks the rows, and for two of the
// listings also drives the screen and reads the text it prints. A builder takes the December
// parameters, returns the SQL and fills the bind list handed to it; Abre then opens the query and
// gives its row count. A bind list that serves a second run is emptied first. Ultima gives the
// text of the last report, so it is read after btnOkClick.
class ListagensPdvTest : public PdvTest
{
protected:
    ParametrosListagemPdv Periodo() { return Dezembro<ParametrosListagemPdv>(); }
    // The list comes in by reference, so the values a builder adds in the same call expression are
    // there when the query runs, whichever argument is evaluated first.
    int Abre(TQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &ps) { return SQL_Consulta(sql, ps, &q); }
};

TEST_F(ListagensPdvTest, ItemCanceladoUmaVezMesmoComDoisMovimentos)
{
    Produto(10, QStringLiteral("ARROZ"));
    Cliente(4, QStringLiteral("MARIA"));
    Venda({.codigo = 1, .valor = C(30), .resp = 4});
    Paga(1, QStringLiteral("DN"), C(10));
    Paga(1, QStringLiteral("CT"), C(20));
    // The cancelled item hangs on sale 1, which has two payments. A plain join to the movements
    // would give two rows where one is expected.
    Exec(QStringLiteral("INSERT INTO prodcave (codigo, nvenda, quant, unitario, codsup) VALUES (10, 1, 1, 5, 9)"));
    TQuery q;
    QList<QPair<QString, QVariant>> ps;
    ParametrosListagemPdv p = Periodo();
    ASSERT_EQ(Abre(q, SqlItensCanceladosPdv(p, ps), ps), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Item")).AsString(), QStringLiteral("10.ARROZ"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Supervisor")).AsString(), QStringLiteral("9.SUPER"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Operador")).AsString(), QStringLiteral("2.ANA"));
    ps.clear();
    p.supervisor = 3;
    EXPECT_EQ(Abre(q, SqlItensCanceladosPdv(p, ps), ps), 0);
    // the screen, its customer left empty, prints the item once
    TFormVndRelatItensCanceladosPDV f;
    f.setPergunta(QString());
    f.show();
    f.edtDt1->SetData(QDate(2026, 12, 1));
    f.edtDt2->SetData(QDate(2026, 12, 31));
    f.edtResp->clear();
    f.btnOkClick();
    EXPECT_EQ(Ultima().count(QStringLiteral("10.ARROZ")), 1);
    EXPECT_TRUE(Ultima().contains(QStringLiteral("1 Registro(s)")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Supervisor: 0.Geral")));
}

TEST_F(ListagensPdvTest, CupomNaoFinalizadoOuCanceladoEMotivoRegistradoVence)
{
    Venda({.codigo = 1, .valor = C(10), .cancelado = QStringLiteral("S")});
    Movimento({.processo = QStringLiteral("1"), .especie = QStringLiteral("NN"), .valor = C(10), .motivo = QStringLiteral("DESISTIU")});
    Venda({.codigo = 2, .valor = C(20), .cancelado = QStringLiteral("S"), .codsup = 9});
    Movimento({.processo = QStringLiteral("2"), .movto = QStringLiteral("V-"), .valor = C(20), .motivo = QStringLiteral("ERRO")});
    // Sale 2 has a reason on its movement, ERRO, and another here. The one in motivos must win, so
    // the listing shows PRECO ERRADO.
    Exec(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (2, 'VENDA', 'PRECO ERRADO')"));
    Venda({.codigo = 3, .valor = C(30), .cancelado = QStringLiteral("S")});   // no movement at all
    Venda({.codigo = 4, .valor = C(40)});                                      // standing: never listed
    // paid in two species, then cancelled: one coupon, one line, its value once
    Venda({.codigo = 5, .valor = C(50), .cancelado = QStringLiteral("S")});
    Paga(5, QStringLiteral("DN"), C(20));
    Paga(5, QStringLiteral("CT"), C(30));
    // One reversal for each species, and only the second carries a reason. The listing must merge
    // both into one line of 50 and still find TROCOU.
    Movimento({.processo = QStringLiteral("5"), .movto = QStringLiteral("V-"), .valor = C(-20)});
    Movimento({.processo = QStringLiteral("5"), .movto = QStringLiteral("V-"), .especie = QStringLiteral("CT"), .valor = C(-30),
               .motivo = QStringLiteral("TROCOU")});
    TQuery q;
    QList<QPair<QString, QVariant>> ps;
    ASSERT_EQ(Abre(q, SqlCuponsNaoFinalizados(Periodo(), ps), ps), 4);
    // Sale 1 counts as unfinished because its movement has the species NN. Sale 3 has no movement
    // to tell more, so it is listed as cancelled with an empty reason.
    const struct
    {
        const char *valor, *observacao, *motivo, *supervisor;
    } esperado[] = {{"10", "Não Finalizado", "DESISTIU", ""}, {"20", "Cancelado", "PRECO ERRADO", "9.SUPER"}, {"30", "Cancelado", "", ""},
                    {"50", "Cancelado", "TROCOU", ""}};
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.valor);
        // Each sale has its own value, so the value picks the row and no row order is assumed.
        ASSERT_TRUE(q.Locate(QStringLiteral("valor"), QString::fromLatin1(e.valor).toInt()));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Observacao")).AsString(), QString::fromUtf8(e.observacao));
        EXPECT_EQ(q.FieldByName(QStringLiteral("motivo")).AsString().trimmed(), QString::fromLatin1(e.motivo));
        // An empty expected name skips the check, so the supervisor is compared for sale 2 alone.
        if (*e.supervisor) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("Supervisor")).AsString(), QString::fromLatin1(e.supervisor));
        }
    }
    ps.clear();
    ParametrosListagemPdv p = Periodo();
    p.supervisor = 9;
    EXPECT_EQ(Abre(q, SqlCuponsNaoFinalizados(p, ps), ps), 1);
}

TEST_F(ListagensPdvTest, LiberadasPorSupervisorContraOsLimitesDeDesconto)
{
    Cliente(4, QStringLiteral("MARIA"));
    // A NULL maximum means the plan sets no limit of its own, and the general limit applies
    // instead.
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descmaxp) VALUES (1, 'COM LIMITE', 5), (2, 'SEM LIMITE', NULL)"));
    // without discount: only under "Geral"
    Venda({.codigo = 1, .valor = C(100), .resp = 4, .codsup = 9});
    // 10% off on a plan allowing 5%
    Venda({.codigo = 2, .valor = C(90), .descAcres = C(-10), .resp = 4, .codsup = 9});
    // The sale value is already net, so the percentage is taken on 90 + 10 = 100. The third
    // argument ties the order to plan 1.
    Pedido(2, 0, 1);
    // 4% off on a plan without maximum: against the setting (3%)
    Venda({.codigo = 3, .valor = C(96), .descAcres = C(-4), .resp = 4, .codsup = 9});
    Pedido(3, 0, 2);
    // 2% off on a plan without maximum: within the setting
    Venda({.codigo = 4, .valor = C(98), .descAcres = C(-2), .resp = 4, .codsup = 9});
    Pedido(4, 0, 2);
    // cancelled, or without a supervisor: never
    Venda({.codigo = 5, .valor = C(50), .cancelado = QStringLiteral("S"), .descAcres = C(-50), .resp = 4, .codsup = 9});
    Venda({.codigo = 6, .valor = C(50), .descAcres = C(-50), .resp = 4});
    const auto codigos = [&](bool acima) {
        TQuery q;
        QList<QPair<QString, QVariant>> ps;
        ParametrosListagemPdv p = Periodo();
        p.descontosAcima = acima;
        Abre(q, SqlVendasLiberadasSupervisor(p, QVariant::fromValue(C(3)), ps), ps);
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("codigo")).AsInteger();
        // Sorted so that the comparison does not depend on the order the query returns.
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_EQ(codigos(false), (QList<int>{1, 2, 3, 4}));
    // Sale 2 has 10% against 5% and sale 3 has 4% against 3%. Sale 4 stays out with 2% against 3%,
    // and sale 1 has no discount at all.
    EXPECT_EQ(codigos(true), (QList<int>{2, 3}));
    // the screen reads the limit from the setting and prints per customer
    Config(QStringLiteral("PdvDescMaxVnd"), QStringLiteral("3"));
    TFormVndRelatVendaLiberadaPorSupervisor f;
    f.setPergunta(QString());
    f.show();
    f.edtD1->SetData(QDate(2026, 12, 1));
    f.edtD2->SetData(QDate(2026, 12, 31));
    f.boxOp->setCurrentIndex(1);
    f.btnOkClick();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Total de 2 Registro(s)"))) << Ultima().toStdString();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Opção:  Descontos acima do permitido.")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral("4 - MARIA")));
}
