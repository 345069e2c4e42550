// The order closing dialog over the current sale document, and the item
// change dialog's arithmetic.
#include "AtacadoTest.h"
#include "common/Povoado.h"

#include "sales/wholesale/UnitAt_PedLancto_AlteraItem.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

// Runs the closing dialog and the item change dialog, the former over the sale kept behind
// ve_Venda(). Povoa gives that sale customer 3, plan 2 and one item; a test then changes tables or
// the sale and builds its dialog afterwards, so that it opens on the changed state. Dialogo shows
// the dialog with today as delivery date, and Processa runs its OK step and returns the refusal
// text, empty when the closing was accepted.
class PedFechtoTest : public Povoado<AtacadoTest>
{
protected:
    void Povoa() override
    {
        ve_CarregaCliente(3);
        ve_CarregaPlano(2);
        ve_Venda().operacao = QStringLiteral("PE");
        // 500 units at 2,00 make the total on which the entry and instalment limits of the tests
        // rest; another quantity or price here changes their expected results.
        ve_IncluiItem(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), QStringLiteral("T"), Currency(500), Currency(1),
                      0, 0, Currency(2), Currency(2), QStringLiteral("$"), Currency(0), false, QString(), 0);
        ve_AtualizaTotais();   // 1.000,00
    }
    std::unique_ptr<TFormAt_PedFechto> Dialogo()
    {
        auto f = std::make_unique<TFormAt_PedFechto>();
        f->show();
        f->edtDtEntrega->SetData(QDate::currentDate());
        return f;
    }
    QString Processa(TFormAt_PedFechto &f)
    {
        return Recusa([&] { f.btnOkClick(); });
    }
};

TEST_F(PedFechtoTest, RestricoesDoPlanoESegmento)
{
    Exec(QStringLiteral("UPDATE at_planove SET ch = '0' WHERE codigo = 2"));
    // The flags read in opposite senses: '1' in clisegto blocks a form of payment and '0' leaves
    // it open, while '0' in at_planove means the plan does not have it.
    Exec(QStringLiteral("INSERT INTO clisegto (codigo, nome, bo, cc, ch, ct) VALUES (5, 'SEG', '1', '1', '0', '0')"));
    Exec(QStringLiteral("UPDATE cliente SET segto = 5 WHERE codigo = 3"));
    // Povoa loaded the customer before the segment existed, so it is loaded again for the sale to
    // see it.
    ve_CarregaCliente(3);
    auto f = Dialogo();
    // slip blocked by the segment, cheque allowed again by it although the plan has none
    EXPECT_FALSE(f->boxBo->isEnabled());
    EXPECT_EQ(f->lblLogBo->text(), QStringLiteral("(3) - Restrições:  Bloqueio no SEGMENTO |"));
    EXPECT_TRUE(f->lblWarnBo->isVisibleTo(f.get()));
    EXPECT_TRUE(f->boxCh->isEnabled());
    EXPECT_FALSE(f->lblWarnCh->isVisibleTo(f.get()));
    // no plan discount: the discount stays disabled
    EXPECT_FALSE(f->edtDescAcres->isEnabled());
}

TEST_F(PedFechtoTest, ValorMinimoPorParcelaDaFilial)
{
    Config(QStringLiteral("AtAtivarValorMinBOCC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("UPDATE filiais SET valor_min_bo = 300 WHERE codigo = 1"));
    for (int parcelas : {4, 3}) {
        SCOPED_TRACE(parcelas);
        // 1.000,00 in 4 parts is 250,00 each, under the minimum of 300,00, so the slip is blocked;
        // in 3 parts it is 333,33 and stays allowed.
        ve_Venda().parcela = parcelas;
        auto f = Dialogo();
        EXPECT_EQ(f->boxBo->isEnabled(), parcelas == 3);
        EXPECT_EQ(f->lblWarnBo->isVisibleTo(f.get()), parcelas == 4);
    }
}

TEST_F(PedFechtoTest, RecusasDoProcessar)
{
    Exec(QStringLiteral("UPDATE at_planove SET entrada = 20 WHERE codigo = 2"));
    // The plan was loaded before the update, so it is read again. Its entrada is a percentage: 20%
    // of 1.000,00 gives the 200,00 in the message.
    ve_CarregaPlano(2);
    struct Caso { const char *nome; std::function<void(TFormAt_PedFechto &)> muda; const char *msg; };
    const Caso casos[] = {
        {"entrada minima", [](TFormAt_PedFechto &f) { f.edtEntrada->SetValor(C(199.99)); },
         "Valor mínimo de entrada, para o plano, é de R$200,00."},
        {"parcelas acima do plano", [](TFormAt_PedFechto &f) { f.edtParc->setText(QStringLiteral("5")); },
         "Número de parcelas não deve exceder a 4."},
        {"sem forma de pagamento", [](TFormAt_PedFechto &f) { f.boxDn->setChecked(false); },
         "Não é possível finalizar sem selecionar uma forma de pagamento!"},
        {"boleto e carteira", [](TFormAt_PedFechto &f) { f.boxBo->setChecked(true); f.boxCc->setChecked(true); },
         "Formas de Pagamento Boleto e Carteira não podem estar juntos."},
        {"sem parcelas", [](TFormAt_PedFechto &f) { f.edtParc->clear(); }, "Favor informar o campo \"Parcelas\"."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = Dialogo();
        // Three instalments, cash and an entry of 200,00 are acceptable together, so the refusal
        // that follows comes from the one thing that muda spoils.
        f->edtParc->setText(QStringLiteral("3"));
        f->boxDn->setChecked(true);
        f->edtEntrada->SetValor(Currency(200));
        c.muda(*f);
        // Checking the second box cleared the first, so the slip is checked again with its signals
        // blocked to keep both on. The case is found by its name: renaming it in the table means
        // renaming it here.
        if (QString::fromLatin1(c.nome) == QLatin1String("boleto e carteira")) {
            // the boxes exclude each other when clicked; typed state set directly
            f->boxBo->blockSignals(true);
            f->boxBo->setChecked(true);
            f->boxBo->blockSignals(false);
        }
        EXPECT_EQ(Processa(*f), QString::fromUtf8(c.msg));
        EXPECT_FALSE(f->confirmado);
    }
    // the minimum itself and a single instalment pass
    auto f = Dialogo();
    f->edtParc->setText(QStringLiteral("1"));
    f->boxDn->setChecked(false);
    f->boxCc->setChecked(true);
    // Exactly 20% is accepted while 199,99 was refused, so the limit is inclusive.
    f->edtEntrada->SetValor(Currency(200));
    f->edtFrete->SetValor(Currency(12));
    EXPECT_EQ(Processa(*f), QString());
    EXPECT_TRUE(f->confirmado);
    const tve_Venda &v = ve_Venda();
    EXPECT_EQ(v.parcela, 1);
    EXPECT_EQ(v.entrada, Currency(200));
    EXPECT_TRUE(v.pagtoCc);
    EXPECT_FALSE(v.pagtoDn);
    EXPECT_EQ(v.frete, Currency(12));
    // The freight of 12,00 is kept in its own field and the total stays at the value of the goods.
    EXPECT_EQ(v.valorTotal, Currency(1000));
    EXPECT_EQ(v.dtEntrega.date(), QDate::currentDate());
}

TEST_F(PedFechtoTest, PedidoExternoConfirmadoPassaAAberto)
{
    // The position must be set before the dialog is built, since it decides which of the two boxes
    // is shown.
    ve_Venda().posicao = QStringLiteral("X");
    auto f = Dialogo();
    EXPECT_FALSE(f->boxFechto->isVisibleTo(f.get()));
    ASSERT_TRUE(f->boxConfirmaPedExterno->isVisibleTo(f.get()));
    f->boxConfirmaPedExterno->setChecked(true);
    f->boxDn->setChecked(true);
    f->edtParc->setText(QStringLiteral("1"));
    EXPECT_EQ(Processa(*f), QString());
    EXPECT_EQ(ve_Venda().posicao, QStringLiteral("A"));
}

TEST_F(PedFechtoTest, AlteracaoDoItem)
{
    struct Caso { const char *nome; Currency quant, unit, desc; std::function<void(TFormAt_PedLancto_AlteraItem &)> muda;
                  Currency total, descFinal, unitFinal; };
    // A new quantity drops the discount of -3: 12 x 5 = 60. A typed price of 11 over 10 becomes a
    // surcharge, 3 x 1 = 3, and the unit price goes back to 10. A typed total of 99 is overwritten
    // by 2 x 10 = 20.
    const Caso casos[] = {
        {"so a quantidade", Currency(10), Currency(5), Currency(-3),
         [](TFormAt_PedLancto_AlteraItem &f) { f.edtQuant->SetValor(Currency(12)); f.edtQuantExit(); },
         Currency(60), Currency(0), Currency(5)},
        {"preco digitado", Currency(3), Currency(10), Currency(0),
         [](TFormAt_PedLancto_AlteraItem &f) { f.edtUnitario->SetValor(Currency(11)); f.edtUnitarioExit(); },
         Currency(33), Currency(3), Currency(10)},
        {"percentual", Currency(4), Currency(10), Currency(0),
         [](TFormAt_PedLancto_AlteraItem &f) {
             // Index 1 makes the -5 a percentage: 4 x 10 = 40 less 2 is 38, and the field still
             // shows -5.
             f.BoxTpDescAcres->setCurrentIndex(1);
             f.edtDescAcres->SetValor(Currency(-5));
             f.edtQuantExit();
         },
         Currency(38), Currency(-5), Currency(10)},
        {"total digitado e recalculado", Currency(2), Currency(10), Currency(0),
         [](TFormAt_PedLancto_AlteraItem &f) { f.edtTotal->SetValor(Currency(99)); f.edtUnitarioExit(); },
         Currency(20), Currency(0), Currency(10)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFormAt_PedLancto_AlteraItem f;
        f.SetItem(QStringLiteral("ARROZ"), c.quant, c.unit, c.desc);
        f.show();
        c.muda(f);
        EXPECT_EQ(f.edtTotal->Valor(), c.total);
        EXPECT_EQ(f.edtDescAcres->Valor(), c.descFinal);
        EXPECT_EQ(f.edtUnitario->Valor(), c.unitFinal);
        EXPECT_FALSE(f.isOk);
        f.btnOkClick();
        EXPECT_TRUE(f.isOk);
    }
}

// The value typed last, with the focus still in its field, is what a click on
// OK takes: the field is left first and its exit step runs.
TEST_F(PedFechtoTest, AlteracaoDoItemPeloMouseComOFocoNoCampo)
{
    struct Caso { const char *campo; const char *digitado; Currency total, desc, unit; };
    // All start from 3 x 10 = 30. The -5 is taken here as an amount, giving 25, and the typed
    // total of 99 gives way to the computed 30.
    const Caso casos[] = {
        {"edtQuant", "12", Currency(120), Currency(0), Currency(10)},
        {"edtUnitario", "11", Currency(33), Currency(3), Currency(10)},
        {"edtDescAcres", "-5", Currency(25), Currency(-5), Currency(10)},
        {"edtTotal", "99", Currency(30), Currency(0), Currency(10)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        TFormAt_PedLancto_AlteraItem f;
        f.SetItem(QStringLiteral("ARROZ"), Currency(3), Currency(10), Currency(0));
        f.show();
        f.activateWindow();
        // Qt gives keyboard focus to widgets of the active window, so without this the hasFocus
        // check could fail.
        QApplication::setActiveWindow(&f);
        auto *campo = f.findChild<TEditNum *>(QString::fromLatin1(c.campo));
        ASSERT_TRUE(campo);
        campo->setFocus(Qt::TabFocusReason);
        // If the field never had the focus, moving to the button would not leave it and the exit
        // step would go untested.
        ASSERT_TRUE(campo->hasFocus());
        campo->setText(QString::fromLatin1(c.digitado));
        auto *ok = f.findChild<QPushButton *>(QStringLiteral("btnOK"));
        ASSERT_TRUE(ok);
        // the click: the button takes the focus (as Qt gives it on a press), then is clicked
        ok->setFocus(Qt::MouseFocusReason);
        // click() does not move the focus by itself, which is why the focus was moved first.
        ok->click();
        EXPECT_TRUE(f.isOk) << mensagens.textos().join(u'|').toStdString();
        EXPECT_EQ(f.edtTotal->Valor(), c.total);
        EXPECT_EQ(f.edtDescAcres->Valor(), c.desc);
        EXPECT_EQ(f.edtUnitario->Valor(), c.unit);
    }
}
