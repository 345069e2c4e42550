/*
 * Offers three print options and turns them into a preview of one load list, whose number comes
 * from the form's Tag. Confirming the dialog runs ProcessarRelat, which hands the Tag to
 * at_RelatRomaneio; that method opens the query, fills the report's heading from the first row and
 * shows it.
 */
#include "logistics/romaneio/UnitAt_RomaneioEmissao.h"

#include "logistics/documento/FechamentoRomaneio.h"
#include "logistics/romaneio/UnitAt_RomaneioRelat1.h"

#include "frame/db/DataSet.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QVBoxLayout>

TFormAt_RomaneioEmissao::TFormAt_RomaneioEmissao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioEmissao"));
    setWindowTitle(QStringLiteral("Emissão de Romaneio"));
    auto *l = new QVBoxLayout(pnlCampos());
    auto caixa = [&](const char *nome, const QString &texto) {
        auto *b = new QCheckBox(texto, pnlCampos());
        b->setObjectName(QString::fromLatin1(nome));
        l->addWidget(b);
        return b;
    };
    boxValorRomaneio = caixa("boxValorRomaneio", QStringLiteral("Valor do Romaneio"));
    boxFormasRecebimento = caixa("boxFormasRecebimento", QStringLiteral("Formas de recebimento"));
    boxPeso = caixa("boxPeso", QStringLiteral("Peso dos produtos a entregar"));
}

void TFormAt_RomaneioEmissao::ProcessarRelat()
{
    // Declared before the first status message, so it is destroyed after the report call has
    // returned or thrown.
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    at_RelatRomaneio(Tag());
}

void TFormAt_RomaneioEmissao::at_RelatRomaneio(int codigo)
{
    // Read once and used both for the query and for the report, so the columns shown match the
    // data fetched.
    const bool valor = boxValorRomaneio->isChecked(), peso = boxPeso->isChecked();
    rom_AbreEmissao(codigo, valor, peso, tQry);
    // A field absent from the result is skipped, so the formats can be set whatever the options
    // were.
    if (TField *f = tQry.FindField(QStringLiteral("valor"))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    if (TField *f = tQry.FindField(QStringLiteral("pesobruto"))) f->SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TFormAt_RomaneioRelat1 r;
    tQry.First();
    // With no rows there is no record to read the heading from: the title gets a null date and the
    // other texts stay blank.
    const bool vazio = tQry.IsEmpty();
    r.SetTitulo(rom_TituloEmissao(codigo, vazio ? QDateTime() : tQry.FieldByName(QStringLiteral("data")).AsDateTime()));
    r.SetObs(vazio ? QString() : tQry.FieldByName(QStringLiteral("obs")).AsString().trimmed());
    r.SetTransportadora(vazio ? QString() : tQry.FieldByName(QStringLiteral("transportadora")).AsString().trimmed());
    // Number and name joined by a dot, as in "7.Centro".
    r.SetRota(vazio ? QString()
                    : tQry.FieldByName(QStringLiteral("rota")).AsString().trimmed() + QStringLiteral(".") +
                          tQry.FieldByName(QStringLiteral("local")).AsString().trimmed());
    r.MostraValor(valor);
    r.MostraRecebimento(boxFormasRecebimento->isChecked());
    r.MostraPeso(peso);
    r.SetDataSet(tQry);
    r.Visualizar();
}
