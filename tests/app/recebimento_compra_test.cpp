// A supplier's NF-e received on a new database through the real screens and
// routines, nothing put in their place and nothing written beside them: the
// city, supplier and product registered, a purchase order, the receipt filled
// from the typed order's number, its items completed in the item dialog, the
// totals taken from the items, F7, and the payable in the portfolio the new
// database carries, under the note's plain number.
#include "ProgramaTest.h"

#include "fiscal/nfe/ServicosNFe.h"
#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"
#include "purchasing/recebimento/UnitCompraRecebtoEditarItens.h"
#include "purchasing/recebimento/UnitCompraRecebtoPagar.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/produtos/RegSimples.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class RecebimentoCompraTest : public ProgramaTest
{
protected:
    // Keys typed into an edit, then the focus leaves it.
    static void digita(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        for (QChar c : t) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &k);
        }
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &saida);
    }
};

} // namespace

TEST_F(RecebimentoCompraTest, NotaDoFornecedorEntraNoEstoqueComSuaConta)
{
    // the city, the supplier and the product, each in its register
    {
        TFormRegCidade f;
        f.SetTag(-1);
        f.show();
        f.Controle<QLineEdit>("edtUF")->setText("SP");
        f.Controle<QLineEdit>("edtNOME")->setText("SAO PAULO");
        f.Controle<QLineEdit>("edtIBGE")->setText("3550308");
        ASSERT_EQ(salva(f).toStdString(), "");
    }
    const int cidade = inteiro("SELECT codigo FROM cidades WHERE nome = 'SAO PAULO'");
    ASSERT_GT(cidade, 0);
    int fornecedor = 0;
    {
        TFormRegCliente f;
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText("DISTRIBUIDORA PAULISTA LTDA");
        f.edtENDERECO->setText("RUA DA MOOCA");
        f.edtBAIRRO->setText("MOOCA");
        f.edtMUNICIPIO->setText(QString::number(cidade));
        f.edtMunicipioExit();
        f.edtCEP->setText("03.103-000");
        f.edtCPFCGC->setText("61.585.865/0001-51");
        f.edtINSCESTRG->setText("110.042.490.114");
        ASSERT_EQ(salva(f).toStdString(), "");
        fornecedor = TFormReg::getUltValorChavePri().toInt();
    }
    ASSERT_GT(fornecedor, 0);
    const int produto = cadastraCafe();
    ASSERT_GT(produto, 0);

    // the purchase order of 20 at 6,00
    tPedidoForm pedido;
    pedido.fornec = fornecedor;
    pedido.entrega = QDate::currentDate();
    pedido.linhas = {tLinhaPedidoForm{produto, QStringLiteral("CAFE TORRADO 500G"), Currency(20), Currency(6), Currency(1), {}, {}}};
    ChecaPedidoForm(pedido);
    const int numeroPedido = GravaPedidoForm(pedido);
    ASSERT_GT(numeroPedido, 0);

    // the receipt: the order's number brings supplier and items; the item
    // dialog completes each item's taxes; the totals come from the items
    QStringList janelas;
    bool pagarVisto = false;
    Dialogos::SetRoteiro([&](QDialog &d) {
        janelas << d.objectName();
        if (auto *it = qobject_cast<TFormCompraRecebtoEditarItens *>(&d)) {
            d.show();
            it->edtCFOPItem->setText("5102");
            it->edtCST->setText("000");
            it->edtBaseCalc->SetValor(Currency(120));
            it->edtICMS->SetValor(Currency(18));
            it->Controle<QPushButton>("btnOK")->click();
            return;
        }
        if (auto *p = qobject_cast<TFormCompraRecebtoPagar *>(&d)) {
            pagarVisto = true;
            d.show();
            EXPECT_EQ(p->getPort->text().toStdString(), "1");
            EXPECT_EQ(p->edtNomePort->text().trimmed().toStdString(), "CARTEIRA");
            digita(p->edtDocto, "4521");
            EXPECT_EQ(p->edtDocto->text().toStdString(), "4521");
            p->edtParcela->setText("1");
            p->edtVencto->SetData(QDate::currentDate().addDays(30));
            p->Controle<QPushButton>("btnIncluir")->click();   // the whole amount: F7 runs at once
            return;
        }
        d.reject();
    });
    const qint64 numeroNota = 4521;
    const QString cnpj = QStringLiteral("61585865000151");
    const QDate hoje = QDate::currentDate();
    QString chave = QStringLiteral("35") + hoje.toString(QStringLiteral("yyMM")) + cnpj + QStringLiteral("55001") +
                    QStringLiteral("%1").arg(numeroNota, 9, 10, QLatin1Char('0')) + QStringLiteral("100000001");
    chave += DigitoModulo11(chave);
    {
        TFormCompraRecebimento f;
        f.show();
        f.edtPedido->setText(QString::number(numeroPedido));
        ASSERT_EQ(recusa([&] { f.pedidoDigitado(); }).toStdString(), "");
        ASSERT_EQ(f.gridItens->RowCount(), 2) << "the order's one item";
        EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cCodigo, 1).toInt(), produto);
        EXPECT_EQ(f.edtFornec->text().toInt(), fornecedor);
        EXPECT_EQ(f.edtUfFornec->text().toStdString(), "SP");
        f.gridItens->SetRow(1);
        ASSERT_EQ(recusa([&] { f.Controle<QPushButton>("btnF4")->click(); }).toStdString(), "") << janelas.join(u',').toStdString();
        EXPECT_EQ(f.gridItens->Cells(TFormCompraRecebimento::cCfop, 1).toStdString(), "5102");
        // the line's CFOP and CST are read whole
        for (int coluna : {int(TFormCompraRecebimento::cCfop), int(TFormCompraRecebimento::cCst)})
            EXPECT_GE(f.gridItens->columnWidth(coluna),
                      f.gridItens->fontMetrics().horizontalAdvance(f.gridItens->Cells(coluna, 1)) + 8)   // with the cell's margins
                << f.gridItens->Cells(coluna, 1).toStdString();
        f.edtTipoNota->setCurrentIndex(f.edtTipoNota->findText(QStringLiteral("55 - NF-e")));
        f.edtNumero->setText(QString::number(numeroNota));
        f.edtSerie->setText("1");
        f.edtEmissao->SetData(hoje);
        f.edtDtEntrada->SetData(hoje);
        f.boxFormaPagto->setCurrentIndex(f.boxFormaPagto->findText(QStringLiteral("Prazo")));
        f.edtChaveNfe->setText(chave);
        f.Controle<QPushButton>("btnTotaisItens")->click();
        EXPECT_EQ(f.edtValorItens->Valor(), Currency(120));
        EXPECT_EQ(f.edtValorIcms->Valor(), Currency::fromDecimalText(QStringLiteral("21.60")).value());
        EXPECT_EQ(f.edtTotalNota->Valor(), Currency(120));
        mensagens.respostas = {true, true};   // finish, then the payables
        ASSERT_EQ(recusa([&] { f.Controle<QPushButton>("btnF7")->click(); }).toStdString(), "") << janelas.join(u',').toStdString();
    }
    EXPECT_TRUE(pagarVisto) << janelas.join(u',').toStdString();

    // received into stock, the order closed, the payable in the portfolio
    const int compra = inteiro("SELECT MAX(codigo) FROM compra");
    ASSERT_GT(compra, 0);
    EXPECT_EQ(texto("SELECT posicao FROM compra WHERE codigo = :c", {{"c", compra}}), "F");
    EXPECT_EQ(inteiro("SELECT npedido FROM compra WHERE codigo = :c", {{"c", compra}}), numeroPedido);
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = :p AND codfil = 1", {{"p", produto}}), Currency(20));
    EXPECT_EQ(moeda("SELECT quant FROM razaloja WHERE movto = 'CO' AND codigo = :p", {{"p", produto}}), Currency(20));
    EXPECT_EQ(texto("SELECT posicao FROM pedido WHERE codigo = :n", {{"n", numeroPedido}}), "F");
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM pagar WHERE processo = :c", {{"c", compra}}), 1);
    EXPECT_EQ(texto("SELECT docto FROM pagar WHERE processo = :c", {{"c", compra}}), "4521");
    EXPECT_EQ(inteiro("SELECT portador FROM pagar WHERE processo = :c", {{"c", compra}}), 1);
    EXPECT_EQ(inteiro("SELECT resp FROM pagar WHERE processo = :c", {{"c", compra}}), fornecedor);
    EXPECT_EQ(moeda("SELECT valorab FROM pagar WHERE processo = :c", {{"c", compra}}), Currency(120));
    EXPECT_EQ(texto("SELECT posicao FROM pagar WHERE processo = :c", {{"c", compra}}), "AB");
}
