/*
 * Validates a period, reads its management summary into a local query and previews it on the daily
 * summary's layout. ProcessarRelat fills the query, builds the layout from it, closes it and only
 * then opens the preview.
 */
#include "sales/analises/UnitVndRelatResumoDiarioVenda.h"

#include "sales/consultas/UnitRelatVndResumoDiario.h"
#include "sales/documento/ResumoDiarioGerencial.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormVndRelatResumoDiarioVenda::TFormVndRelatResumoDiarioVenda(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormVndRelatResumoDiarioVenda"));
    setWindowTitle(QStringLiteral("Resumo Diário de Vendas"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *h = new QHBoxLayout;
    auto *rot = new QLabel(QStringLiteral("Data Inicial/Final:"), pnlCampos());
    edtDt1 = NovoControle<TEditDate>(pnlCampos(), "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pnlCampos(), "edtDt2");
    rot->setBuddy(edtDt1);
    h->addWidget(rot);
    h->addWidget(edtDt1);
    h->addWidget(edtDt2);
    h->addStretch();
    lay->addLayout(h);
    lay->addStretch();
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
}

void TFormVndRelatResumoDiarioVenda::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // Today's date goes in as a third argument, so the rule can weigh the period against it; a
    // non-empty answer is the text of the refusal.
    const QString recusa = ValidaResumoDiarioGerencial(edtDt1->Data(), edtDt2->Data(), QDate::currentDate());
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha;
    TQuery q;
    LeResumoDiarioGerencial(edtDt1->Data(), edtDt2->Data(), q);
    // the layout keeps its own copy of the rows: the transaction is over before the preview
    TFormRelatVndResumoDiario relat(q);
    relat.SetTitulo(QStringLiteral("Resumo Diário entre %1 a %2")
                        .arg(edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")), edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy"))));
    // Has to stay after the layout's constructor, which takes its rows from q, and before the
    // preview, so the query isn't held open while the user reads.
    q.Close();
    MsgStatus();
    relat.Visualizar();
}
