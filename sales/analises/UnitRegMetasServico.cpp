/*
 * Edits the goals per service in a register form: the constructor builds the fields, FormShow
 * attaches the tMetasServico model, and two hooks tie the controls to the record. Scrolling turns
 * the stored type into its list entry, and ProcSetValueFields checks the typed quantity against
 * the rule for goals.
 */
#include "sales/analises/UnitRegMetasServico.h"

#include "sales/documento/RelatoriosServico.h"

#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TFormRegMetasServico::TFormRegMetasServico(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegMetasServico"));
    setWindowTitle(QStringLiteral("Cadastro de Metas Por Serviço"));
    auto *f = new QFormLayout(pnlCampos());
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    edtCODIGO = NovoPainel(pnlCampos(), "edtCODIGO", 80);
    f->addRow(QStringLiteral("Código:"), edtCODIGO);
    edtNOME = NovoEdit(pnlCampos(), "edtNOME", 30);
    edtNOME->setMinimumWidth(300);
    f->addRow(QStringLiteral("Descrição:"), edtNOME);
    edtTIPO = NovaLista(pnlCampos(), "edtTIPO", TiposMetaServico());
    edtTIPO->setCurrentIndex(-1);
    edtTIPO->setMinimumWidth(160);
    f->addRow(QStringLiteral("Tipo:"), edtTIPO);
    edtQUANT = NovoEditDigitos(pnlCampos(), "edtQUANT", 3);
    edtQUANT->setMaximumWidth(80);
    f->addRow(QStringLiteral("Quant:"), edtQUANT);
    edtVALOR = NovoControle<TEditNum>(pnlCampos(), "edtVALOR");
    edtVALOR->setMaximumWidth(120);
    f->addRow(QStringLiteral("Valor:"), edtVALOR);
    SetValueFields();
}

void TFormRegMetasServico::FormShow()
{
    // The model is attached first because the labels and required flags below are set on it; the
    // base FormShow runs last, with them in place.
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tMetasServico")), QStringLiteral("CODIGO"));
    for (const auto &[campo, rotulo] : {std::pair{"CODIGO", "Código"}, std::pair{"NOME", "Descrição"}, std::pair{"TIPO", "Tipo"},
                                        std::pair{"QUANT", "Quant"}, std::pair{"VALOR", "Valor"}})
        cliDtSet().Propriedades(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(rotulo);
    for (const char *campo : {"NOME", "TIPO", "QUANT"}) cliDtSet().Propriedades(QString::fromLatin1(campo)).required = true;
    TFormReg::FormShow();
}

void TFormRegMetasServico::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const TTabela &ds = cliDtSet();
    const TField *tipo = ds.Active() && !ds.IsEmpty() ? ds.FindField(QStringLiteral("TIPO")) : nullptr;
    // The stored value is translated to its displayed text and searched for in the list. A text
    // not found gives -1, which shows no choice, the same as with a closed or empty dataset.
    edtTIPO->setCurrentIndex(tipo ? TiposMetaServico().indexOf(TextoTipoMetaServico(tipo->AsString())) : -1);
}

void TFormRegMetasServico::ProcSetValueFields()
{
    // an empty quantity is refused as a required field
    if (!edtQUANT->text().trimmed().isEmpty()) {
        try {
            ValidaQuantidadeMetaServico(edtQUANT->text().trimmed().toLongLong());
        } catch (...) {
            // The cursor goes back to the quantity and the exception is passed on, so the caller
            // still sees the refusal.
            edtQUANT->setFocus();
            throw;
        }
    }
}
