// The sale view: its captions by fiscal document, when the item
// replacement is offered, what a replacement leaves (the removed item, the
// stock of both products, the old line kept reversed), the cancellation
// reason and the per-user columns; the consult opens it for a counter sale.
#include "VendasVarejoTest.h"

#include "sales/consultas/UnitVndVenda.h"
#include "sales/documento/Receber.h"
#include "sales/documento/VendasVarejo.h"
#include "sales/wholesale/AcoesAtacado.h"

#include "stock/posting/ItemCorrente.h"

#include "frame/controls/DbGrid.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// Saldo reads qtl from estqt for branch 1 alone, so a change to the qtd column of the same row
// would not show in these balance checks.
class VendaViewTest : public VendasVarejoTest
{
protected:
    Currency Saldo(int produto)
    {
        return Currency::fromVariant(Valor(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = %1 AND codfil = 1").arg(produto)));
    }
};

// The captions depend on the kind of fiscal document: 101 shows number and series, 102 shows COO
// with the serial box filled. The first view lives in its own block, so it is destroyed before the
// second one opens.
TEST_F(VendaViewTest, RotulosPeloDocumentoFiscal)
{
    {
        TFormVndVenda f;
        f.CodVenda = 101;
        f.show();
        EXPECT_EQ(f.lblCodOff->text(), QStringLiteral("Número:"));
        EXPECT_EQ(f.lblSerialECF->text(), QStringLiteral("Série:"));
        EXPECT_EQ(f.edtCodOff->text(), QStringLiteral("9001 "));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Venda Cupom Eletrônico - Chave ") + Chave(9001));
        // 2 × 10 − 1 and 1 × 12, the sale's −2: the total is the sale's value
        EXPECT_EQ(f.lblDescAcresItem->text(), QStringLiteral("-1,00"));
        EXPECT_EQ(f.pnlTotal->text(), QStringLiteral("30,00 "));
    }
    TFormVndVenda f;
    f.CodVenda = 102;
    f.show();
    EXPECT_EQ(f.lblCodOff->text(), QStringLiteral("COO:"));
    EXPECT_EQ(f.edtCodOff->text(), QStringLiteral("777 "));
    EXPECT_EQ(f.edtSerialECF->text(), QStringLiteral(" 03 | BE0908SC56"));
}

// The replacement button needs the setting on and a sale that qualifies. Sale 108 runs twice, with
// the setting on and off, to show the setting alone can hide the button; 101, 102 and 104 stay
// without it even with the setting on.
TEST_F(VendaViewTest, QuandoASubstituicaoEOferecida)
{
    // Sale 104 is cancelled here and given a razaloja line of its own, so the last case tries a
    // cancelled sale that does have an item.
    Exec("UPDATE venda SET cancelado = 'S' WHERE codigo = 104");
    Exec("INSERT INTO razaloja (codigo, movto, processo, quant, unitario, descacres) VALUES (1, 'VE', '104', -1, 5, 0)");
    struct Caso { int venda; bool ligado; bool oferece; };
    const QList<Caso> casos{{108, true, true}, {108, false, false}, {101, true, false}, {102, true, false}, {104, true, false}};
    for (const Caso &c : casos) {
        // The setting is written before the view of each case is built, and a new view is built
        // per case, so no button state carries over from the case before.
        Config(QStringLiteral("PermitirSubstItemVnd"), c.ligado ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        TFormVndVenda f;
        f.CodVenda = c.venda;
        f.show();
        EXPECT_EQ(f.btnF3->isVisible(), c.oferece) << c.venda << " " << c.ligado;
    }
}

// Three attempts run on one open view: a product with another unit is refused, a declined
// confirmation changes nothing, and a confirmed one replaces the item. The results are then read
// from the tables and from a second view, which has to load them from the database.
TEST_F(VendaViewTest, SubstituicaoDoItem)
{
    Config(QStringLiteral("PermitirSubstItemVnd"), QStringLiteral("TRUE"));
    // User 7 needs a name because the removed item later shows its supervisor as code and name,
    // "7.GERENTE".
    Exec("INSERT INTO usuario (codigo, nome) VALUES (7, 'GERENTE')");
    // The key of the old line is taken before the replacement. Afterwards the sale also has the
    // line of the new product, and the same query could return either one.
    const qint64 antiga = Valor(QStringLiteral("SELECT chavepri FROM razaloja WHERE processo = '108'")).toLongLong();
    b_CheckCadEstoque novo;
    novo.codigo = 2;
    novo.nome = QStringLiteral("LAPIS");
    novo.un = QStringLiteral("UN");
    novo.vendaPadrao = Currency(12);
    {
        TFormVndVenda f;
        f.CodVenda = 108;
        f.show();
        // The copy differs from the accepted product in its unit alone, so the refusal can come
        // from nothing else.
        b_CheckCadEstoque outraUnidade = novo;
        outraUnidade.un = QStringLiteral("KG");
        EXPECT_EQ(Recusa([&] { f.SubstituiItem(7, outraUnidade); }),
                  QStringLiteral("Não é possível efetuar substituição. Produtos com UNIDADE DE MEDIDA diferente."));
        // The single "no" is used up by the first confirmation, which is why product 1 still has
        // 50 after it. The next call finds no scripted answer left and goes through.
        mensagens.respostas = {false};
        f.SubstituiItem(7, novo);
        EXPECT_EQ(Saldo(1), Currency(50));
        f.SubstituiItem(7, novo);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    }
    // the old product back, the new one out, the old line kept reversed
    EXPECT_EQ(Saldo(1), Currency(51));
    // One unit was sold, so product 1 goes from 50 to 51 and product 2 gives one up.
    EXPECT_EQ(Saldo(2), Currency(49));
    // The old line is kept under its own key: its movto turns from VE into "VE-" and its info is
    // set to RET. In vendai the sale's item now points to product 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT movto FROM razaloja WHERE chavepri = %1").arg(antiga)).toString().trimmed(), QStringLiteral("VE-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT info FROM razaloja WHERE chavepri = %1").arg(antiga)).toString().trimmed(), QStringLiteral("RET"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT codprod FROM vendai WHERE nvenda = 108")).toInt(), 2);

    TFormVndVenda f;
    f.CodVenda = 108;
    f.show();
    EXPECT_TRUE(f.gridItensCa->isVisible());
    ASSERT_EQ(f.tItensCa.RecordCount(), 1);
    EXPECT_EQ(f.tItensCa.FieldByName(QStringLiteral("codigo")).AsInteger(), 1);
    EXPECT_EQ(f.tItensCa.FieldByName(QStringLiteral("Supervisor")).AsString(), QStringLiteral("7.GERENTE"));
    EXPECT_FALSE(f.tItensCa.FieldByName(QStringLiteral("dtstatus")).IsNull());
    ASSERT_EQ(f.tItens.RecordCount(), 1);
    EXPECT_EQ(f.tItens.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    // The total reads 10,00 although the new product's vendaPadrao is 12, so the replacement does
    // not bring the new product's list price into the sale.
    EXPECT_EQ(f.pnlTotal->text(), QStringLiteral("10,00 "));
}

// With no vendai row to change, the replacement must end in the error with nothing left behind:
// the stock stays at 50, prodcave stays empty and the sale keeps its single razaloja line. A
// partly written replacement would break one of these three checks.
TEST_F(VendaViewTest, SubstituicaoSemItemDaVendaNadaGrava)
{
    Exec("DELETE FROM vendai");
    TFormVndVenda f;
    f.CodVenda = 108;
    f.show();
    b_CheckCadEstoque novo;
    novo.codigo = 2;
    novo.un = QStringLiteral("UN");
    EXPECT_EQ(Recusa([&] { f.SubstituiItem(7, novo); }),
              QStringLiteral("Não foi possível efetuar operação. Erro ao alterar ítem de venda."));
    EXPECT_EQ(Saldo(1), Currency(50));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM prodcave")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '108'")).toInt(), 1);
}

// The other replacement tests hand SubstituiItem a supervisor code directly. This one goes through
// the button, where the release comes first, and with supervisor at 0 the click ends in the
// refusal.
TEST_F(VendaViewTest, SubstituicaoSemLiberacao)
{
    supervisor = 0;
    TFormVndVenda f;
    f.CodVenda = 108;
    f.show();
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Sem autorização para alterar item da venda."));
}

// The reason text has three sources, tried one after the other here: the first payment's reason,
// the "NÃO INFORMADO." text when neither place has one, and the row in motivos. Each step opens a
// new view, so the label is worked out again from the tables.
TEST_F(VendaViewTest, MotivoDoCancelamento)
{
    // 102 cancelled without a stored reason: its first payment's reason
    Exec("UPDATE movpdv SET motivo = 'DESISTIU' WHERE chavepri = 1020");
    {
        TFormVndVenda f;
        f.CodVenda = 102;
        f.show();
        EXPECT_TRUE(f.lblVendaCancelada1->isVisible());
        EXPECT_EQ(f.lblVendaCancelada1->text(), QStringLiteral("Venda Cancelada em S."));
        EXPECT_EQ(f.lblVendaCancelada2->text(), QStringLiteral("Motivo: DESISTIU"));
    }
    Exec("UPDATE movpdv SET motivo = NULL");
    {
        TFormVndVenda f;
        f.CodVenda = 102;
        f.show();
        EXPECT_EQ(f.lblVendaCancelada2->text(), QStringLiteral("Motivo: NÃO INFORMADO."));
    }
    // A motivos row is tied to its owner by two columns, the number in codvinculo and the table
    // name in tabela; the number alone would not say that it belongs to a sale.
    Exec("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (102, 'VENDA', 'ERRO DE DIGITACAO')");
    TFormVndVenda f;
    f.CodVenda = 102;
    f.show();
    EXPECT_EQ(f.lblVendaCancelada2->text(), QStringLiteral("Motivo: ERRO DE DIGITACAO"));
}

TEST_F(VendaViewTest, ColunasEscolhidasPorUsuario)
{
    {
        TFormVndVenda f;
        f.CodVenda = 101;
        f.show();
        EXPECT_FALSE(f.tItens.FieldByName(QStringLiteral("UN")).Visible());
        QAction *un = f.findChild<QAction *>(QStringLiteral("mFieldUN"));
        ASSERT_NE(un, nullptr);
        // The handler is called by hand after the tick is set, because it takes the action and
        // works from its checked state.
        un->setChecked(true);
        f.mFieldClick(un);
        EXPECT_TRUE(f.tItens.FieldByName(QStringLiteral("UN")).Visible());
    }
    // The stored list is read after the first view is gone, and the second view must then start
    // with both the column shown and its menu entry ticked.
    EXPECT_EQ(CamposEscolhidos(QStringLiteral("ViewVendaItem")), QStringList{QStringLiteral("UN")});
    TFormVndVenda f;
    f.CodVenda = 101;
    f.show();
    EXPECT_TRUE(f.tItens.FieldByName(QStringLiteral("UN")).Visible());
    EXPECT_TRUE(f.findChild<QAction *>(QStringLiteral("mFieldUN"))->isChecked());
}

TEST_F(VendaViewTest, AbrirVendaQueNaoEPedido)
{
    // The wholesale actions are registered before AbrirVendaOuPedido is called; 101 is a sale, so
    // the sale view is the dialog expected to open.
    RegistraAcoesAtacado();
    int aberta = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // Another kind of dialog fails the cast and leaves aberta at 0, which fails the check
        // below. The reject ends the modal dialog so that the call can return.
        if (auto *f = dynamic_cast<TFormVndVenda *>(&d)) aberta = f->CodVenda;
        d.reject();
    });
    AbrirVendaOuPedido(101);
    EXPECT_EQ(aberta, 101);
}

} // namespace
