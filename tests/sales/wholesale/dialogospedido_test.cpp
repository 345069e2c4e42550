// The order entry's small dialogs: the quotation confirmation, the last
// prices of a product to a customer and the order's receivables.
#include "AtacadoTest.h"

#include "sales/documento/Gravacao.h"
#include "sales/wholesale/UnitAt_ConsultaUltPrecoItem.h"
#include "sales/wholesale/UnitAt_PedConfirmaOrc.h"
#include "sales/wholesale/UnitAt_ReceberPedido.h"

#include "frame/db/Dados.h"

// Orcamento writes the quotation row directly, so a test chooses its number, position and
// validity. Pedido goes through ve_GravaPedido instead, so that the rest of what a saved order
// leaves behind is there for the price search.
class DialogosPedidoTest : public AtacadoTest
{
protected:
    void Orcamento(int codigo, const QString &posicao, const QDate &validade)
    {
        // Issued five days ago, so a validity of yesterday is past due and still later than the
        // issue date.
        SQL_Executa(QStringLiteral("INSERT INTO at_orcped (codigo, resp, posicao, emissao, dtvalid, total, codfil) "
                                   "VALUES (:c, 3, :p, :e, :v, 10, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("e"), QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0))},
                     {QStringLiteral("v"), QDateTime(validade, QTime(0, 0))}});
    }
    // A saved order of 4 x product 10, in the position given.
    int Pedido(const QString &posicao)
    {
        NovoPedido(Currency(4), [](tve_Venda &v) { v.tipo = QStringLiteral("F"); });
        const int codigo = ve_GravaPedido();
        // The position is overwritten after the save, so the tests don't depend on the one
        // ve_GravaPedido gives.
        SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = :p WHERE codigo = :c"),
                    {{QStringLiteral("p"), posicao}, {QStringLiteral("c"), codigo}});
        return codigo;
    }
};

TEST_F(DialogosPedidoTest, ConfirmacaoDeOrcamentoPorValidadeEPosicao)
{
    Orcamento(1, QStringLiteral("A"), QDate::currentDate());
    Orcamento(2, QStringLiteral("A"), QDate::currentDate().addDays(-1));
    Orcamento(3, QStringLiteral("F"), QDate::currentDate());
    struct Caso { int codigo; const char *recusa; };
    // An empty recusa means the quotation is accepted; it serves both as the expected message and,
    // through !*c.recusa, as the expected confirmado. Validity includes its last day: today
    // passes, yesterday is refused.
    const Caso casos[] = {
        {1, ""},
        {2, "Orçamento se encontra com a data de validade vencido.\nNão é possível processar em pedido."},
        {3, "A confirmação de Orçamento só é possível em posição \"Aberto\"."},   // typed past the filtered look-up
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        TFormAt_PedConfirmaOrc f;
        f.show();
        f.edtCodigo->setText(QString::number(c.codigo));
        // Number 3 goes straight to OK, so the position check made there is the one that answers.
        if (c.codigo != 3) f.edtCodigoExit();
        f.edtCodfil->setText(QStringLiteral("1"));
        EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QString::fromUtf8(c.recusa));
        EXPECT_EQ(f.confirmado, !*c.recusa);
    }
}

TEST_F(DialogosPedidoTest, UltimosPrecosSoDePedidosFechados)
{
    const int aberto = Pedido(QStringLiteral("A"));
    TFormAt_ConsultaUltPrecoItem f;
    f.cliente = 3;
    f.show();
    f.SetProduto(10);
    // The only order is still in position A, so the search finds nothing although customer and
    // product are set.
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro não encontrado."));
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = 'F' WHERE codigo = :c"), {{QStringLiteral("c"), aberto}});
    const int devolvido = Pedido(QStringLiteral("F"));
    // This second order is closed too, but its movement is marked RET. The single record expected
    // below shows that such an order is left out and only the first remains.
    SQL_Executa(QStringLiteral("UPDATE razaloja SET info = 'RET' WHERE processo = :p"),
                {{QStringLiteral("p"), QString::number(devolvido)}});
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QString());
    ASSERT_EQ(f.resultado.RecordCount(), 1);
    EXPECT_EQ(f.resultado.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(4));
    EXPECT_EQ(f.resultado.FieldByName(QStringLiteral("Total")).AsCurrency(), Currency(2));
}

TEST_F(DialogosPedidoTest, ReceberDoPedido)
{
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, parcela, resp, posicao, vencto, valor, valorab, processo) VALUES "
                        "(1, 'PE-000009', '1', 3, 'AB', '2026-02-01', 50, 50, 77), "
                        "(2, 'PE-000009', '2', 3, 'PG', '2026-03-01', 50, 0, 77), "
                        "(3, 'PE-000009', '3', 3, 'CA', '2026-04-01', 50, 50, 77)"));
    // The form gets no process number, only a tag, so its rows come from this shared query, which
    // must be loaded before show. Leaving out the cancelled instalment is the work of this SELECT.
    SQL_Consulta(QStringLiteral("SELECT docto, parcela, vencto, valor, valorab, posicao FROM receber WHERE processo = 77 "
                                "AND posicao <> 'CA' ORDER BY parcela"),
                 &Dados().tQry1);
    TFormAt_ReceberPedido f;
    // The tag 9 differs from process 77 on purpose: the title takes its number from the tag.
    f.SetTag(9);
    f.show();
    // Row 0 is the heading, followed by the two instalments not cancelled.
    ASSERT_EQ(f.grid->RowCount(), 3);
    EXPECT_EQ(f.grid->Linha(1), (QStringList{"PE-000009/1", "01/02/2026", "50,00", "50,00", "Aberto"}));
    // Cells takes column, then row: this is the position of instalment 2, PG in the table.
    EXPECT_EQ(f.grid->Cells(4, 2), QStringLiteral("Quitado"));
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral(" :: Documentos receber do pedido 9 :: "));
}
