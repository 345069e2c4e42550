/*
 * Lets the user rework one launched item and keeps its total in step with quantity, price and
 * discount. SetItem() must fill the fields before the dialog shows, because the first showEvent()
 * runs Prepara(), which takes the starting price and quantity from them. After that the exit
 * handlers all end in edtQuantExit(), the one place where the total is worked out.
 * ProcessarRelat() runs it once more and sets isOk, so the caller reads the result from the fields
 * only when isOk is true.
 */
#include "sales/wholesale/UnitAt_PedLancto_AlteraItem.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFormAt_PedLancto_AlteraItem::TFormAt_PedLancto_AlteraItem(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Alteração de Lançamento de Item em Pedido de Venda"));
    auto *lay = new QGridLayout(pnlCampos());
    auto rotulo = [&](const QString &t, int l, int c) { lay->addWidget(new QLabel(t, pnlCampos()), l, c); };
    auto valor = [&](const char *nome, int l, int c) {
        auto *r = NovoControle<QLabel>(pnlCampos(), nome);
        lay->addWidget(r, l, c);
        return r;
    };
    auto edit = [&](const char *nome, int decimais, int l, int c) {
        auto *e = NovoControle<TEditNum>(pnlCampos(), nome);
        e->SetDecimais(decimais);
        // Negative values must be accepted because a discount is a negative amount here and a
        // surcharge a positive one.
        e->SetNegativo(true);
        lay->addWidget(e, l, c);
        return e;
    };
    rotulo(QStringLiteral("Lançamento:"), 0, 0);
    lblTitle1 = valor("lblTitle1", 0, 1);
    rotulo(QStringLiteral("Quantidade:"), 1, 0);
    lblQuant = valor("lblQuant", 1, 1);
    rotulo(QStringLiteral("Unitário:"), 2, 0);
    lblUnitario = valor("lblUnitario", 2, 1);
    rotulo(QStringLiteral("Desc./Acrés.:"), 3, 0);
    lblDescAcres = valor("lblDescAcres", 3, 1);
    rotulo(QStringLiteral("Total:"), 4, 0);
    lblTotal = valor("lblTotal", 4, 1);
    rotulo(QStringLiteral("Quantidade:"), 1, 2);
    edtQuant = edit("edtQuant", 3, 1, 3);
    rotulo(QStringLiteral("Unitário:"), 2, 2);
    edtUnitario = edit("edtUnitario", 2, 2, 3);
    rotulo(QStringLiteral("Desc./Acrés.:"), 3, 2);
    BoxTpDescAcres = NovaLista(pnlCampos(), "BoxTpDescAcres", {QStringLiteral("$"), QStringLiteral("%")});
    lay->addWidget(BoxTpDescAcres, 3, 4);
    edtDescAcres = edit("edtDescAcres", 2, 3, 3);
    rotulo(QStringLiteral("Total:"), 4, 2);
    edtTotal = edit("edtTotal", 2, 4, 3);

    AoSairProtegido(edtQuant, this, &TFormAt_PedLancto_AlteraItem::edtQuantExit);
    AoSairProtegido(edtDescAcres, this, &TFormAt_PedLancto_AlteraItem::edtQuantExit);
    AoSairProtegido(edtUnitario, this, &TFormAt_PedLancto_AlteraItem::edtUnitarioExit);
    AoSairProtegido(edtTotal, this, &TFormAt_PedLancto_AlteraItem::edtUnitarioExit);
    // Goes through ExecutaProtegido like the exit handlers, since a change of the list has no
    // field exit to carry it.
    connect(BoxTpDescAcres, &QComboBox::currentIndexChanged, this,
            [this] { ExecutaProtegido([this] { BoxTpDescAcresChange(); }); });
}

void TFormAt_PedLancto_AlteraItem::SetItem(const QString &descricao, Currency quant, Currency unitario,
                                           Currency descAcres)
{
    lblTitle1->setText(descricao);
    lblQuant->setText(CurrToStr2(3, quant));
    lblUnitario->setText(CurrToStr2(unitario));
    lblDescAcres->setText(CurrToStr2(descAcres));
    edtQuant->SetValor(quant);
    edtUnitario->SetValor(unitario);
    // With signals on, the change handler would clear the discount and recalculate while the item
    // is only half loaded.
    BoxTpDescAcres->blockSignals(true);
    BoxTpDescAcres->setCurrentIndex(0);
    BoxTpDescAcres->blockSignals(false);
    edtDescAcres->SetValor(descAcres);
}

void TFormAt_PedLancto_AlteraItem::showEvent(QShowEvent *e)
{
    TFormConfRelat2::showEvent(e);
    if (!preparado_) ExecutaProtegido([this] { Prepara(); });
}

void TFormAt_PedLancto_AlteraItem::Prepara()
{
    preparado_ = true;
    // From here on this price is fixed: edtUnitarioExit() measures each typed price against it and
    // then puts it back.
    unitarioInicial_ = edtUnitario->Valor();
    // Must be set before edtQuantExit(), which would otherwise see a changed quantity and wipe the
    // discount the item came with.
    quantLembrada_ = edtQuant->Valor();
    edtQuantExit();
    lblTotal->setText(CurrToStr2(edtTotal->Valor()));
}

void TFormAt_PedLancto_AlteraItem::edtUnitarioExit()
{
    const Currency u = edtUnitario->Valor();
    if (u != unitarioInicial_) {
        const Currency q = edtQuant->Valor();
        BoxTpDescAcres->blockSignals(true);
        BoxTpDescAcres->setCurrentIndex(0);
        BoxTpDescAcres->blockSignals(false);
        // The new difference replaces the earlier discount instead of adding to it. With quantity
        // 10, starting price 5.00 and 4.50 typed, it is 45.00 - 50.00 = -5.00, and the total
        // becomes 50.00 - 5.00 = 45.00. Putting the starting price back keeps the next exit from
        // converting the same price again.
        edtDescAcres->SetValor(q * u - q * unitarioInicial_);
        edtUnitario->SetValor(unitarioInicial_);
        // the discount just set belongs to this quantity
        quantLembrada_ = q;
    }
    edtQuantExit();
}

void TFormAt_PedLancto_AlteraItem::edtQuantExit()
{
    const Currency q = edtQuant->Valor();
    // A discount belongs to the quantity it was given for, so a new quantity starts from zero
    // discount.
    if (q != quantLembrada_) {
        edtDescAcres->SetValor(Currency(0));
        quantLembrada_ = q;
    }
    const Currency u = edtUnitario->Valor();
    // The percentage is signed too: 3 x 10.00 with -10 gives -3.00, and the total is 27.00. The
    // amount is rounded to cents before it is added.
    const Currency d = BoxTpDescAcres->currentText() == QLatin1String("%")
                           ? (q * u * edtDescAcres->Valor() / Currency(100)).rounded(2)
                           : edtDescAcres->Valor();
    edtTotal->SetValor(q * u + d);
}

void TFormAt_PedLancto_AlteraItem::BoxTpDescAcresChange()
{
    // The same number would mean something else under the other unit, 5 as money or 5 as percent,
    // so it is dropped.
    edtDescAcres->SetValor(Currency(0));
    edtQuantExit();
}

void TFormAt_PedLancto_AlteraItem::ProcessarRelat()
{
    VerificaEdits({edtQuant, edtUnitario}, {QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    // Brings the total in line with the fields as they stand at confirmation, before the caller
    // reads it.
    edtQuantExit();
    isOk = true;
    accept();
}
