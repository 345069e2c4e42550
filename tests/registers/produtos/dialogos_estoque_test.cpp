/*
 * Opens the stock dialogs on a seeded database and works them through their grids, edits and click
 * handlers, checking what they show and what they leave in the tables. A test inserts its rows,
 * gives the dialog its product or search text, calls show, acts, and then reads the grid, the
 * message recorder or the database. Refusals raise EAbort after recording their message.
 * Currency::fromRaw counts ten-thousandths, so 16500 is 1,65, and row 0 of a grid is its heading,
 * so data starts at row 1.
 */
#include "ProdutosTeste.h"
#include "common/Povoado.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitPrecificacaoItem.h"

#include <QLineEdit>

namespace {

class DialogosEstoque : public Povoado<ProdutosTeste>
{
protected:
    // The expected figures below rest on these products. Number 1 sells at 4,00 with a cost of
    // 2,00 and a profit of 20; its link LATA is the one the packaging row of product 2 carries,
    // and product 2 sells at 1,50.
    void Povoa() override
    {
        SQL_Executa("INSERT INTO estoque (codigo, nome, un, situacao, venda, custo, lucro, emblink, icms_sai) "
                    "VALUES (1, 'CERVEJA LATA', 'UN', 'A', 4, 2, 20, 'LATA', 'N')");
        SQL_Executa("INSERT INTO estoque (codigo, nome, un, situacao, venda, tipo) VALUES (2, 'FARDO 12', 'FD', 'A', 1.5, '02')");
    }
    void TearDown() override
    {
        // The callback is static and outlives the test, and the one set below captures local
        // variables by reference, so it must be gone before another test can reach it.
        TFormEstEstatist::SetAbreHistoricoCusto({});
        ProdutosTeste::TearDown();
    }
};

}  // namespace

TEST_F(DialogosEstoque, EmbalagensPorVinculoEPorCodigoDeBarrasComAcrescimoDoPlano)
{
    SQL_Executa("INSERT INTO embalagem (codigo, codprod, nome, quant, unrel, emblink) VALUES (7, 2, 'FARDO', 12, 'FD', 'LATA')");
    SQL_Executa("INSERT INTO estcod (codigo, ean, fator, un, difvenda) VALUES (1, '7890000000001', 1, 'UN', 0)");
    SQL_Executa("INSERT INTO estcod (codigo, ean, fator, un, difvenda, obs) VALUES (1, '17890000000008', 6, 'CX', -5, 'CAIXA 6')");
    SQL_Executa("INSERT INTO estcod (codigo, ean, fator, un, difvenda) VALUES (1, '27890000000005', 12, 'FD', 0)");
    SQL_Executa("INSERT INTO estcodemb (codprod, ean, venda, difvenda, codfil) VALUES (1, '27890000000005', 40, 0, 1)");

    TFormRegEstoque_EmbalagemSelect v;
    // The 10 is a percentage put on product 2's own price. The result, 1,65, is per unit: the
    // factor 12 is returned beside it and not multiplied in.
    v.SetParametros("LATA", TFormRegEstoque_EmbalagemSelect::PorVinculo, Currency(10));
    v.show();
    ASSERT_EQ(v.grid->Cells(0, 1), "7");
    v.btnSelecionarClick();
    ASSERT_TRUE(v.Escolhido());
    EXPECT_EQ(v.Escolhida().codigo, 7);
    EXPECT_EQ(v.Escolhida().nome, "FARDO");
    EXPECT_EQ(v.Escolhida().preco, Currency::fromRaw(16500)) << "1,50 + 10%";
    EXPECT_EQ(v.Escolhida().fator, Currency(12));
    EXPECT_EQ(v.Escolhida().un, "FD");

    TFormRegEstoque_EmbalagemSelect c;
    c.SetParametros("1", TFormRegEstoque_EmbalagemSelect::PorCodigoBarras, Currency());
    c.show();
    // The heading plus the three barcodes of product 1.
    ASSERT_EQ(c.grid->RowCount(), 4);
    EXPECT_EQ(c.grid->Cells(2, 2), "22,80") << "6 × 4,00 less 5%";
    // 12 × 4,00 would give 48,00, but the estcodemb row of branch 1 sets 40,00 for this barcode
    // and takes precedence.
    EXPECT_EQ(c.grid->Cells(2, 3), "40,00") << "the branch's packaging price";
    c.grid->SetRow(2);
    c.btnSelecionarClick();
    EXPECT_EQ(c.Escolhida().ean, "17890000000008");
    EXPECT_EQ(c.Escolhida().nome, "CAIXA 6");
    EXPECT_EQ(c.Escolhida().un, "CX");

    TFormRegEstoque_EmbalagemSelect nada;
    nada.SetParametros("OUTRO", TFormRegEstoque_EmbalagemSelect::PorVinculo, Currency());
    nada.show();
    // No packaging has this link, so there is no row to take: the click refuses, and Escolhido
    // stays false for the caller to test.
    EXPECT_THROW(nada.btnSelecionarClick(), EAbort);
    EXPECT_FALSE(nada.Escolhido());
}

TEST_F(DialogosEstoque, SaldoPorDepositoEscolhidoComEnter)
{
    SQL_Executa("INSERT INTO estloc (codigo, nome, codfil) VALUES (1, 'DEPOSITO', 1)");
    SQL_Executa("INSERT INTO estloc (codigo, nome, codfil) VALUES (12, 'MEZANINO', 1)");
    SQL_Executa("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'OUTRA FILIAL', 2)");
    SQL_Executa("INSERT INTO estlocqt (codprod, codloc, quantd, codfil) VALUES (1, 12, 7.5, 1)");
    TFormRegEstoqueSaldoDep f;
    f.SetTag(1);
    f.show();
    // The heading plus two deposits. Number 3 belongs to branch 2 and stays out, while DEPOSITO is
    // listed although it has no balance row.
    ASSERT_EQ(f.grid->RowCount(), 3);
    EXPECT_EQ(f.grid->Cells(0, 1), "01.DEPOSITO");
    EXPECT_EQ(f.grid->Cells(1, 2), "7,500");
    f.grid->SetRow(2);
    // Enter chooses the current row. Local() then gives the code and name in the grid's form, with
    // the code padded to two digits as in 01.DEPOSITO.
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
    EXPECT_TRUE(f.Escolhido());
    EXPECT_EQ(f.Local(), "12.MEZANINO");
}

TEST_F(DialogosEstoque, TabelaDePrecoMostraAcrescimoEGravaPrecoProprio)
{
    // A tabpreco of '1' makes the plan a price table. On the sale price of 4,00, ATACADO gives
    // 3,60 and PRAZO 4,40.
    SQL_Executa("INSERT INTO at_planove (codigo, nome, descacresi, tabpreco) VALUES (1, 'ATACADO', -10, '1')");
    SQL_Executa("INSERT INTO at_planove (codigo, nome, descacresi, tabpreco) VALUES (2, 'PRAZO', 10, '1')");
    SQL_Executa("INSERT INTO at_planove (codigo, nome, descacresi, tabpreco) VALUES (3, 'BALCAO', 0, '0')");
    // The product's own price of 4,90 in plan 2 takes the place of the 4,40 that the surcharge
    // would give.
    SQL_Executa("INSERT INTO at_preco (codprod, planove, venda) VALUES (1, 2, 4.9)");
    {
        TFormRegEstoqueTabpreco f;
        f.SetTag(1);
        f.show();
        ASSERT_EQ(f.grid->RowCount(), 3) << "plans that are not tables stay out";
        EXPECT_EQ(f.grid->Cells(3, 1), "3,60");
        EXPECT_EQ(f.grid->Cells(3, 2), "4,90");
        // 3,50 differs from the plan's 3,60, so it has to be stored as the product's own price.
        ASSERT_TRUE(f.DefinePreco(1, Currency::fromRaw(35000)));
        ASSERT_TRUE(f.DefinePreco(2, Currency::fromRaw(44000)));   // back to the surcharge's price
        f.btnSalvarClick();
    }
    EXPECT_EQ(valor("SELECT venda FROM at_preco WHERE codprod = 1 AND planove = 1").value<Currency>(), Currency::fromRaw(35000));
    // Passes for a stored zero as well as for no row at all, since valor returns an empty QVariant
    // when the query finds nothing. Either way the plan has no price of its own left.
    EXPECT_TRUE(valor("SELECT venda FROM at_preco WHERE codprod = 1 AND planove = 2").value<Currency>().isZero());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_preco WHERE planove = 3"), 0);
}

TEST_F(DialogosEstoque, GradeCorIncluiInativaEProtegeSaldo)
{
    SQL_Executa("INSERT INTO grade (codigo, nome) VALUES (1, 'P')");
    SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (5, 'AZUL')");
    SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (6, 'VERDE')");
    TFormRegEstoqueConfGradeCor f;
    f.SetTag(1);
    f.show();
    f.Inclui(1, 5);
    // The balance is written behind the open dialog, so the 2,000 expected below also shows that
    // the grid is read again after an inclusion.
    SQL_Executa("UPDATE estqt SET qtl = 2 WHERE codprod = 1 AND cor = 5");
    f.Inclui(1, 6);
    EXPECT_THROW(f.Inclui(1, 5), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Grade/Cor já atribuída ao produto.");
    EXPECT_THROW(f.Inclui(1, 9), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Cor não cadastrada.");
    // The heading plus the two accepted colours: the repeated pair and the unknown colour 9 left
    // no row.
    ASSERT_EQ(f.grid->RowCount(), 3);
    EXPECT_EQ(f.grid->Cells(3, 1), "AZUL");
    EXPECT_EQ(f.grid->Cells(5, 1), "2,000");

    f.grid->SetRow(1);
    EXPECT_THROW(f.btnExcluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Grade/Cor com saldo em estoque não pode ser excluída. Inative-a.");
    // The way out for a combination that still has balance: the row stays in estqt with ativo '0'.
    // The one without balance, in row 2, can be deleted, which leaves a single row.
    f.btnAtivarClick();
    EXPECT_EQ(valor("SELECT ativo FROM estqt WHERE codprod = 1 AND cor = 5").toString(), "0");
    f.grid->SetRow(2);
    f.btnExcluirClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estqt WHERE codprod = 1"), 1);
}

TEST_F(DialogosEstoque, EstatisticaMensalAbreOHistoricoDeCustosDoMes)
{
    const QDate hoje = SQL_AcertaRelogio().date();
    const QString data = SQL_Data(hoje, 1);
    SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, unitario, codfil) VALUES "
                               "(1, 1, %1, 'CO', 24, 2, 1)").arg(data));
    SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, unitario, codfil) VALUES "
                               "(2, 1, %1, 'VE', -3, 4, 1)").arg(data));
    SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, unitario, codfil) VALUES "
                               "(3, 1, %1, 'BL', -1, 0, 1)").arg(data));
    // Dated far back, so its 50 units must not show up in any of the months listed.
    SQL_Executa("INSERT INTO razaloja (chavepri, codigo, data, movto, quant, unitario, codfil) VALUES "
                "(4, 1, '2001-01-10 00:00:00', 'VE', -50, 4, 1)");
    TFormEstEstatist f;
    f.SetTag(1);
    f.show();
    // The heading plus twelve months, with the current one last, in row 12.
    ASSERT_EQ(f.grid->RowCount(), 13);
    EXPECT_EQ(f.grid->Cells(0, 12), QStringLiteral("%1/%2").arg(hoje.month(), 2, 10, QLatin1Char('0')).arg(hoje.year()));
    // Outgoing movements are stored negative and shown positive: the sale of −3 at 4,00 becomes
    // 3,000 and 12,00, and the BL movement of −1 becomes 1,000 in column 5.
    EXPECT_EQ(f.grid->Cells(1, 12), "3,000");
    EXPECT_EQ(f.grid->Cells(2, 12), "12,00");
    EXPECT_EQ(f.grid->Cells(3, 12), "24,000");
    EXPECT_EQ(f.grid->Cells(5, 12), "1,000");
    EXPECT_EQ(f.grid->Cells(1, 1), "0,000") << "older movements stay out";

    // The month has figures, but no callback is set yet, so there is nothing to open and the
    // dialog refuses.
    EXPECT_THROW(f.AbreMes(12, 3), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Função indisponível neste momento.");
    QString caption;
    QDate mes;
    TFormEstEstatist::SetAbreHistoricoCusto([&](int p, const QDate &m, const QString &c) { mes = m; caption = c; EXPECT_EQ(p, 1); });
    f.AbreMes(11, 3);
    EXPECT_TRUE(caption.isEmpty()) << "a month without figures opens nothing";
    f.AbreMes(12, 3);
    // The callback receives the month as its first day, whatever the day of the movements.
    EXPECT_EQ(mes, QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(caption, QStringLiteral("Histórico de Custos - %1 de %2").arg(RetornarMes(hoje.month())).arg(hoje.year()));
}

TEST_F(DialogosEstoque, LegendasTributarias)
{
    TFormRegEstoqueCST cst;
    cst.show();
    EXPECT_EQ(cst.windowTitle(), "Código de Regimes Tributários");
    // The return value tells whether the code has a note: 300 records its text, 301 has none.
    EXPECT_TRUE(cst.MostraNotaCsosn(300));
    EXPECT_EQ(mensagens.ultimo(), "Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional "
                                  "contempladas com imunidade do ICMS.");
    EXPECT_FALSE(cst.MostraNotaCsosn(301));

    TFormRegEstoqueCstPisCofins pis;
    pis.show();
    EXPECT_EQ(pis.windowTitle(), "CST Pis/Cofins");
    // The codes are looked up as text, so the leading zero of 01 counts.
    EXPECT_TRUE(pis.grid->Locate(0, "01"));
    EXPECT_TRUE(pis.grid->Locate(0, "56"));
    EXPECT_TRUE(pis.grid->Locate(0, "99"));
}

TEST_F(DialogosEstoque, PrecificacaoDoItemPelaUltimaCompra)
{
    SQL_Executa("INSERT INTO compra (codigo, posicao, pagto, valor, codfil) VALUES (9, 'F', 'P', 30, 1)");
    SQL_Executa("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (9, 1, 1, 30, 12)");
    {
        TFormPrecificacaoItem f;
        f.SetProduto(1);
        // Makes the dialog a calculator: OK closes it as accepted, but estoque keeps its price, as
        // checked after the block.
        f.SetNaoSalvarVenda();
        f.show();
        EXPECT_EQ(f.edtCusto->Valor(), Currency::fromRaw(25000)) << "30,00 for 12 units";
        EXPECT_EQ(f.edtVenda->Valor(), Currency(4));
        // Only the profit of 20 enters the divisor, as this product carries no ICMS, PIS or
        // Cofins: 1 − 0,20 = 0,80. The result of 3,125 lies on the half cent and goes up to 3,13.
        f.btnSugeridoClick();
        EXPECT_EQ(f.edtVenda->Valor(), Currency::fromRaw(31300)) << "2,50 / 0,80 = 3,125";
        f.btnOkClick();
        EXPECT_TRUE(f.isOk());
    }
    EXPECT_EQ(valor("SELECT venda FROM estoque WHERE codigo = 1").value<Currency>(), Currency(4)) << "shown only";

    TFormPrecificacaoItem f;
    // Without SetNaoSalvarVenda, OK writes the new price to estoque, moves the former one to
    // ultvenda and logs the change.
    f.SetTag(1);
    // Set before show, which must not overwrite it with the registered 4,00.
    f.edtVenda->SetValor(Currency::fromRaw(39900));
    f.show();
    EXPECT_EQ(f.edtVenda->Valor(), Currency::fromRaw(39900)) << "the caller's price is kept";
    // A profit of 100 brings the divisor to zero. The refusal leaves 3,99 in the price field, and
    // that is what OK saves next.
    f.edtLucro->SetValor(Currency(100));
    EXPECT_THROW(f.btnCalcularClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), tPrecificacao::MensagemDivisor);
    f.btnOkClick();
    EXPECT_EQ(valor("SELECT venda FROM estoque WHERE codigo = 1").value<Currency>(), Currency::fromRaw(39900));
    EXPECT_EQ(valor("SELECT ultvenda FROM estoque WHERE codigo = 1").value<Currency>(), Currency(4));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'VENDA' AND pk = 1"), 1);
}
