// The price table consult: prices per table (own or raised by the table's
// surcharge), the stock filter, the answer to the order entry and the
// grouped print's five slots.
#include "AtacadoTest.h"
#include "common/Povoado.h"

#include "sales/wholesale/UnitAt_TabelaPreco.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Dialogos.h"

#include <QDialog>
#include <QHeaderView>
#include <QPalette>

class TabelaPrecoTest : public Povoado<AtacadoTest>
{
protected:
    void Povoa() override
    {
        Produto(30, QStringLiteral("CAFE"), Currency(20));   // no balance row
        Tabela(5, 10);
        Tabela(6, 0);
        Exec(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES (10, 6, 3.5)"));
    }
    void Tabela(int codigo, int acrescimo)
    {
        Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, tabpreco, descacresi, nparcelas) "
                            "VALUES (%1, 'TAB%1', 'V', '1', %2, 1)").arg(codigo).arg(acrescimo));
    }
    std::unique_ptr<TFormAt_TabelaPreco> Tela(int produto = 0)
    {
        auto f = std::make_unique<TFormAt_TabelaPreco>();
        f->produtoEntrada = produto;
        f->show();
        return f;
    }
    Currency Preco(TFormAt_TabelaPreco &f, int produto, int tabela)
    {
        for (f.resultado.First(); !f.resultado.Eof(); f.resultado.Next())
            if (f.resultado.FieldByName(QStringLiteral("codigo")).AsInteger() == produto)
                return f.resultado.FieldByName(QStringLiteral("PLVND_%1").arg(tabela)).AsCurrency();
        return Currency(-1);
    }
};

TEST_F(TabelaPrecoTest, PrecosPorTabelaEFiltroDeEstoque)
{
    auto f = Tela();
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    EXPECT_EQ(Preco(*f, 30, 5), Currency(22));   // 20,00 raised by 10 %
    EXPECT_EQ(Preco(*f, 10, 6), C(3.5));          // its own table price
    EXPECT_EQ(Preco(*f, 10, 5), C(2.2));
    EXPECT_EQ(f->resultado.FieldByName(QStringLiteral("PLVND_5")).DisplayLabel(), QStringLiteral("5.TAB5"));
    EXPECT_EQ(f->resultado.RecordCount(), 2);
    EXPECT_FALSE(f->pnlFiltro->isEnabled());
    f->close();                                    // back to the filter
    EXPECT_TRUE(f->pnlFiltro->isEnabled());
    f->boxEstoque->setCurrentIndex(1);             // "Positivo": the product without balance leaves
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    EXPECT_EQ(f->resultado.RecordCount(), 1);
    EXPECT_EQ(Preco(*f, 30, 5), Currency(-1));
}

TEST_F(TabelaPrecoTest, AbertaPeloPedidoDevolveOProduto)
{
    auto f = Tela(30);
    EXPECT_EQ(f->boxOp->currentText(), QStringLiteral("Código"));
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("30"));
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    f->close();
    EXPECT_EQ(f->produtoResultado, 30);
    EXPECT_FALSE(f->ResultadoAberto());
    EXPECT_TRUE(f->isVisible());
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TabelaPrecoTest, ImpressaoAgrupadaComCincoEspacos)
{
    for (int t = 7; t <= 10; ++t) Tabela(t, 0);   // six tables now
    auto f = Tela();
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    auto r = f->RelatorioAgrupado(1);
    EXPECT_EQ(r->Controle(QStringLiteral("lblPreco1"))->texto, QStringLiteral("5.TAB5"));
    EXPECT_EQ(r->Controle(QStringLiteral("lblPreco5"))->texto, QStringLiteral("9.TAB9"));
    // five tables and the balance: four prices and "Saldo" in the fifth slot
    Exec(QStringLiteral("DELETE FROM at_planove WHERE codigo = 10"));
    f->close();
    f->boxSaldo->setChecked(true);
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    r = f->RelatorioAgrupado(1);
    EXPECT_EQ(r->Controle(QStringLiteral("lblPreco4"))->texto, QStringLiteral("8.TAB8"));
    EXPECT_EQ(r->Controle(QStringLiteral("lblPreco5"))->texto, QStringLiteral("Saldo"));
    EXPECT_EQ(r->Controle(QStringLiteral("edtPreco5"))->texto, QStringLiteral("saldo"));
    const RelDocumento doc = r->Gera();
    EXPECT_TRUE(doc.textos(0).join(u'\n').contains(QStringLiteral("Registro(s) em")));
}

// The grid's layout is the user's: a moved column and a new choice of
// fields are kept under AT_PRECO and come back on the next search; the rows
// alternate their colour.
TEST_F(TabelaPrecoTest, LayoutDaGradeGuardadoERestauradoECoresAlternadas)
{
    auto f = Tela();
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    EXPECT_TRUE(f->grid->alternatingRowColors());
    EXPECT_EQ(f->grid->palette().color(QPalette::AlternateBase), f->grid->palette().color(QPalette::Midlight));
    const QStringList antes = f->grid->CamposVisiveis();
    ASSERT_GE(antes.size(), 4);
    f->grid->horizontalHeader()->moveSection(2, 0);   // the user drags the third column to the front
    QStringList movida = antes;
    movida.move(2, 0);
    ASSERT_EQ(f->grid->CamposVisiveis(), movida);
    f->close();

    auto g = Tela();
    ASSERT_EQ(Recusa([&] { g->btnPesquisarClick(); }), QString());
    EXPECT_EQ(g->grid->CamposVisiveis(), movida);
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &escolha = dynamic_cast<TFormConsultaDispFields &>(d);
        escolha.Marca(movida.at(1), false);
        escolha.btnOkClick();
    });
    g->gridTitleClick();
    Dialogos::SetRoteiro(nullptr);
    QStringList menos = movida;
    menos.removeAt(1);
    EXPECT_EQ(g->grid->CamposVisiveis(), menos);
    g->close();

    auto h = Tela();
    ASSERT_EQ(Recusa([&] { h->btnPesquisarClick(); }), QString());
    EXPECT_EQ(h->grid->CamposVisiveis(), menos);
}

TEST_F(TabelaPrecoTest, FiltroPorFornecedorOuFabricante)
{
    // the person filtered is the product's supplier or its manufacturer; without the filter
    // a product with both is listed once
    Config(QStringLiteral("Est_InfoFabricItem"), QStringLiteral("TRUE"));
    Cliente(70, QStringLiteral("DISTRIBUIDORA"));
    Cliente(71, QStringLiteral("FABRICA"));
    Exec(QStringLiteral("UPDATE estoque SET fornec = 70, fabric = 71 WHERE codigo = 10"));
    Exec(QStringLiteral("UPDATE estoque SET fabric = 70 WHERE codigo = 30"));
    auto f = Tela();
    ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
    EXPECT_EQ(f->resultado.RecordCount(), 2);
    f->close();
    f->boxOp->setCurrentIndex(f->boxOp->count() - 1);
    ASSERT_EQ(f->boxOp->currentText(), QStringLiteral("Fornec./Fabric."));
    for (const auto &[pessoa, produtos] : {std::pair{70, 2}, std::pair{71, 1}}) {
        SCOPED_TRACE(pessoa);
        f->edtCodigo->setText(QString::number(pessoa));
        ASSERT_EQ(Recusa([&] { f->btnPesquisarClick(); }), QString());
        EXPECT_EQ(f->resultado.RecordCount(), produtos);
        f->close();
    }
}
