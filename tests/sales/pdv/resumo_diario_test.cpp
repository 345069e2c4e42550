// The daily sales summary, its synthetic analysis and its day-by-day lists:
// the floor's sums on small fixtures and the screen driven by control name.
#include "PdvTest.h"

#include "sales/analises/UnitVndRelatResumoDiario.h"
#include "sales/documento/ResumoDiario.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Checks three calculations over small sets of sales: the daily summary with its species and
// columns, the synthetic analysis, and the lists grouped by salesperson or branch. Each test
// inserts sales with the payments, orders or returns it needs, then compares the sums with values
// worked out by hand. Tela builds the screen for November and December, and the tests press its OK
// button and read the printed text. Settings written with Config decide which fields and sections
// the screen offers.
class ResumoDiarioTest : public PdvTest
{
protected:
    ParametrosResumoDiario Periodo(int de = 1, int ate = 31)
    {
        ParametrosResumoDiario p;
        p.inicio = QDate(2026, 12, de);
        p.fim = QDate(2026, 12, ate);
        return p;
    }
    // Qt widgets cannot be copied or moved, so the ready form is handed over by pointer and dies
    // with the test's variable.
    std::unique_ptr<TFormVndRelatResumoDiario> Tela()
    {
        auto f = std::make_unique<TFormVndRelatResumoDiario>();
        f->setPergunta(QString());
        f->show();
        f->edtDt1->SetData(QDate(2026, 11, 1));
        f->edtDt2->SetData(QDate(2026, 12, 31));
        return f;
    }
};

TEST_F(ResumoDiarioTest, EspeciesUmaVezECadaVendaUmaVezPorColuna)
{
    Venda({.codigo = 1, .valor = C(100)});
    Paga(1, QStringLiteral("DN"), C(60));
    Paga(1, QStringLiteral("CT"), C(40));
    Venda({.codigo = 2, .valor = C(10)});
    Paga(2, QStringLiteral("TR"), C(10));
    Venda({.codigo = 3, .valor = C(5)});
    Paga(3, QStringLiteral("XX"), C(5));
    // cancelled: only its reversed payment counts, under "Vendas Canceladas"
    Venda({.codigo = 4, .valor = C(30), .cancelado = QStringLiteral("S")});
    Paga(4, QStringLiteral("DN"), C(30), QStringLiteral("V-"));
    // an unfinished coupon
    Venda({.codigo = 5, .valor = C(7), .cancelado = QStringLiteral("S")});
    Paga(5, QStringLiteral("NN"), C(7));
    // an order not accepted yet never counts
    Venda({.codigo = 6, .valor = C(1000)});
    Pedido(6, 0, 0, QStringLiteral("X"));
    Paga(6, QStringLiteral("DN"), C(1000));
    Devolucao(C(15), Dia(11));
    // The same kind of return but marked C, which must not reach the 15 expected below.
    Devolucao(C(99), Dia(11), 0, QStringLiteral("C"));
    const ResumoDiario r = CalculaResumoDiario(Periodo(), false, false);
    // 60 from sale 1 plus the 10 of sale 2, whose TR is summed as cash.
    EXPECT_EQ(r.especies[Dinheiro], C(70));
    EXPECT_EQ(r.especies[Cartao], C(40));
    EXPECT_EQ(r.especiesDesconhecidas, QStringList{QStringLiteral("XX")});
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Espécie desconhecida:  'XX'.")));
    ASSERT_EQ(r.dias.size(), 2);
    // 100 + 10 + 5: the sale paid in the unknown species still counts here.
    EXPECT_EQ(r.dias[0].v1, C(115));
    EXPECT_EQ(r.total(), C(115));
    EXPECT_EQ(r.dias[1].devolucao, C(15));
    EXPECT_EQ(r.devolucoes, C(15));
    EXPECT_EQ(r.liquido(), C(100));
    EXPECT_EQ(r.nCanceladas, 1);
    EXPECT_EQ(r.canceladas, C(30));
    EXPECT_EQ(r.nNaoFinalizadas, 1);
    EXPECT_EQ(r.naoFinalizadas, C(7));
    // The base is the 110 in recognised species, not the 115 of sales: 70 / 110 = 63.6364%.
    EXPECT_EQ(r.percentual(Dinheiro), C(63.6364));
    EXPECT_EQ(r.percentual(Cheque), Currency());
}

TEST_F(ResumoDiarioTest, ColunasPorCondicaoEDocumentoFiscal)
{
    // Note 1 is authorised and note 2 is not; cases 5 and 6 point at them through documento - 4.
    Exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, posicao, nfe_sit) VALUES (1, 10, 'F', 'A'), (2, 11, 'F', 'C')"));
    const struct
    {
        const char *caso, *condicao;
        int documento;   // 0 none, 1 coupon, 2 NFC-e 100, 3 NFC-e 150, 4 NFC-e 101, 5 authorised NF-e, 6 other NF-e
        int coluna;      // 1..4
    } casos[] = {
        {"vista sem documento", "1", 0, 1}, {"prazo sem documento", "2", 0, 2}, {"vista com cupom", "1", 1, 3},
        {"prazo com NFC-e 100", "2", 2, 4}, {"vista com NFC-e 150", "1", 3, 3}, {"NFC-e cancelada", "1", 4, 1},
        {"prazo com NF-e autorizada", "2", 5, 4}, {"NF-e não autorizada", "1", 6, 1},
    };
    // The day doubles as the sale's code, and each case is calculated for its own day alone, so
    // earlier cases cannot add to its columns.
    int dia = 1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int v = dia;
        Venda({.codigo = v, .valor = C(10), .data = Dia(dia), .condicao = QString::fromLatin1(c.condicao)});
        switch (c.documento) {
        case 1: Exec(QStringLiteral("INSERT INTO fc_ecfops (codvnd, coo) VALUES (%1, 55)").arg(v)); break;
        case 2: case 3: case 4:
            // The first arg fills each %1 (key, number and sale), the second fills %2 with the
            // status. Statuses 100 and 150 count as a fiscal document, 101 does not.
            Exec(QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, serie, registro, "
                                "coduser, codvnd) VALUES ('1', 'K%1', '2026-12-01', '1', '%2', 'x', %1, 1, 'I', 1, %1)")
                     .arg(v)
                     .arg(c.documento == 2 ? 100 : c.documento == 3 ? 150 : 101));
            break;
        case 5: case 6: Exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (%1, %2, 'V')").arg(c.documento - 4).arg(v)); break;
        default: break;
        }
        const ResumoDiario r = CalculaResumoDiario(Periodo(dia, dia), false, false);
        ASSERT_EQ(r.dias.size(), 1);
        const Currency col[] = {r.dias[0].v1, r.dias[0].v2, r.dias[0].v3, r.dias[0].v4};
        // The columns pair the condition with the document: 1 and 2 without one, 3 and 4 with one.
        // Checking all four also shows that the sale is not counted twice.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(col[i], i + 1 == c.coluna ? C(10) : Currency()) << "V" << i + 1;
        ++dia;
    }
    // a sale without condition is in no column
    Venda({.codigo = 99, .valor = C(10), .data = Dia(20), .condicao = QString()});
    EXPECT_EQ(CalculaResumoDiario(Periodo(20, 20), false, false).total(), Currency());
}

TEST_F(ResumoDiarioTest, AdministradorasSoComAjusteEPlanosUmaVezPorVenda)
{
    Exec(QStringLiteral("INSERT INTO admc (codigo, nome) VALUES (1, 'VISA')"));
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome) VALUES (5, 'PRAZO 30')"));
    Venda({.codigo = 1, .valor = C(80)});
    Pedido(1, 0, 5);
    // Two card payments on one sale. Joining them to the plan would give 160, so the plan must
    // take the sale's 80 once.
    Paga(1, QStringLiteral("CT"), C(50));
    Paga(1, QStringLiteral("CT"), C(30));
    Exec(QStringLiteral("INSERT INTO icartao (nvenda, admc, valor) VALUES (1, 1, 80)"));
    const ResumoDiario r = CalculaResumoDiario(Periodo(), true, true);
    ASSERT_EQ(r.administradoras.size(), 1);
    EXPECT_EQ(r.administradoras[0].valor, C(80));
    ASSERT_EQ(r.planos.size(), 1);
    EXPECT_EQ(r.planos[0].nome, QStringLiteral("5.PRAZO 30"));
    EXPECT_EQ(r.planos[0].valor, C(80));
    // on the screen the administrators' section needs the setting
    Config(QStringLiteral("Ecf_PlanoVeAtivo"), QStringLiteral("TRUE"));
    auto f = Tela();
    f->chkTotPlanos->setChecked(true);
    f->btnOkClick();
    EXPECT_FALSE(Ultima().contains(QStringLiteral("Admin. Cartão")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral("5.PRAZO 30")));
    // The form is already open here, so the setting has to be read when the report is made, not
    // just when the form is built.
    Config(QStringLiteral("Ecf_InformarAdm"), QStringLiteral("TRUE"));
    f->btnOkClick();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Admin. Cartão")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral("VISA")));
}

TEST_F(ResumoDiarioTest, DoisMesesEmOrdemDeDataEUmaFilialSemAgruparPorFilial)
{
    Venda({.codigo = 1, .valor = C(20), .data = Dia(1)});
    // Inserted after the December sale, and as text 01/12 sorts before 30/11, so neither insertion
    // order nor text order passes the check below.
    Venda({.codigo = 2, .valor = C(10), .data = Dia(30, 10, 11)});
    auto f = Tela();
    // With one branch there is nothing to group by, so the choice is not offered.
    EXPECT_EQ(f->cbxTipo->findText(QStringLiteral("Filial")), -1);
    EXPECT_FALSE(f->btnCtrlL->isVisible());
    f->btnOkClick();
    const QString t = Ultima();
    const qsizetype nov = t.indexOf(QStringLiteral("30/11/2026 - Seg.")), dez = t.indexOf(QStringLiteral("01/12/2026 - Ter."));
    ASSERT_GE(nov, 0) << t.toStdString();
    EXPECT_GT(dez, nov);
    EXPECT_TRUE(t.contains(QStringLiteral("Resumo Diário de Vendas entre 01/11/2026 a 31/12/2026")));
    EXPECT_FALSE(f->edtDt1->Vazia());
}

TEST_F(ResumoDiarioTest, VendedorNaSinteticaTiraNaoFinalizadasEVendasSemPedido)
{
    Config(QStringLiteral("ecf_Vendor"), QStringLiteral("TRUE"));
    Vendedor(7, QStringLiteral("JOANA"));
    Venda({.codigo = 1, .valor = C(90), .descAcres = C(-10)});
    Pedido(1, 7);
    // 2 x 50 = 100 gross, which with the sale's -10 gives the 90 paid. Sold items are posted as
    // negative quantities.
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, coduser, codfil, tipo) "
                        "VALUES (10, '2026-12-10', 'VE', '1', -2, 50, 0, 1, 1, 'L')"));
    Paga(1, QStringLiteral("DN"), C(90));
    Venda({.codigo = 2, .valor = C(40)});   // counter sale without order
    Paga(2, QStringLiteral("DN"), C(40));
    // its discount only on the item, none recorded on the sale itself
    Exec(QStringLiteral("UPDATE venda SET descacres = NULL WHERE codigo = 2"));
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, coduser, codfil, tipo) "
                        "VALUES (10, '2026-12-10', 'VE', '2', -1, 44, -4, 1, 1, 'L')"));
    Venda({.codigo = 3, .valor = C(5), .cancelado = QStringLiteral("S")});
    Paga(3, QStringLiteral("NN"), C(5));
    Devolucao(C(12), Dia(10), 7);
    Devolucao(C(3), Dia(10), 8);
    AnaliseSintetica todos = CalculaAnaliseSintetica(Periodo());
    EXPECT_EQ(todos.confirmadas.registros, 2);
    EXPECT_EQ(todos.naoFinalizadas.registros, 1);
    EXPECT_EQ(todos.devolucoes.valor, C(-15));
    EXPECT_EQ(todos.comDesconto.registros, 2);
    // -10 recorded on sale 1 and -4 found on the item of sale 2.
    EXPECT_EQ(todos.comDesconto.valor, C(-14));
    ParametrosResumoDiario p = Periodo();
    p.vendedor = 7;
    const AnaliseSintetica a = CalculaAnaliseSintetica(p);
    EXPECT_EQ(a.confirmadas.registros, 1);
    EXPECT_EQ(a.confirmadas.valor, C(100));
    EXPECT_EQ(a.comDesconto.registros, 1);
    EXPECT_EQ(a.comDesconto.valor, C(-10));
    // The unfinished coupon has no order here, and so no salesperson to match.
    EXPECT_EQ(a.naoFinalizadas.registros, 0);
    EXPECT_EQ(a.devolucoes.registros, 1);
    // 100 gross - 10 discount - 12 returned to salesperson 7. The return of 3 belongs to
    // salesperson 8 and stays out.
    EXPECT_EQ(a.liquido.valor, C(78));
    auto f = Tela();
    f->chk_sintetico->setChecked(true);
    ASSERT_TRUE(f->edtVendor->isVisible());
    f->btnOkClick();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Vendas Não Finalizadas")));
    f->edtVendor->setText(QStringLiteral("7"));
    // Setting the text from code does not leave the field, so the exit handler is called by hand
    // as if the person had moved on.
    f->edtVendorExit();
    f->btnOkClick();
    EXPECT_FALSE(Ultima().contains(QStringLiteral("Vendas Não Finalizadas")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral(" - Vendedor: 7 - JOANA")));
}

TEST_F(ResumoDiarioTest, DiaSoDeDevolucoesNaListaPorVendedorENaoPorFilial)
{
    Vendedor(7, QStringLiteral("JOANA"));
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
    Venda({.codigo = 1, .valor = C(50), .data = Dia(1)});
    Pedido(1, 7);
    Devolucao(C(20), Dia(2), 7);
    TDataSet ds;
    ResumoDiarioAgrupado(Periodo(), AgrupamentoResumo::Vendedor, ds);
    // Day 1 has the sale and day 2 nothing but the return, which still gets a row: no sales, one
    // return, net -20.
    ASSERT_EQ(ds.RecordCount(), 2);
    ds.Last();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2026, 12, 2));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VENDEDOR")).AsString(), QStringLiteral("7.JOANA"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VENDAS")).AsInteger(), 0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DEVOLUC")).AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VLLIQUIDO")).AsCurrency(), C(-20));
    ResumoDiarioAgrupado(Periodo(), AgrupamentoResumo::Filial, ds);
    // The list by branch leaves out the day without sales. The count of 1 also shows that the data
    // set is refilled rather than added to.
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VLMEDIO")).AsCurrency(), C(50));
}
