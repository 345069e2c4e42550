/*
 * Blocks customers with open receivables due up to a reference date and reports how many records
 * were processed. The form checks the date, runs the update inside a transaction, then reports and
 * closes. The update and the report share one static query.
 */
#include "finance/UnitFinancBloqueioAutoCliente.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/db/EmTransacao.h"
#include "frame/forms/Construcao.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The query outlives the call that runs it, because ProcessarRelat hands it to
// SQL_InformaProcessados after the transaction block. A new run overwrites its SQL.
TQuery &ultimaExecucao()
{
    static TQuery q;
    return q;
}

}  // namespace

int BloqueiaClientesEmDebito(const QDate &data)
{
    TQuery &q = ultimaExecucao();
    // COALESCE lets customers with a null position be blocked too; a bare NULL <> 'B' would skip
    // them. EXISTS counts a customer once, however many receivables are open.
    q.SetSQL(QStringLiteral("UPDATE cliente SET posicao = 'B' WHERE COALESCE(posicao, '') <> 'B' AND EXISTS "
                            "(SELECT 1 FROM receber r WHERE r.resp = cliente.codigo AND r.posicao = 'AB' AND r.vencto <= :d)"));
    // The last second of the day includes due times within the reference date, such as 14:00.
    q.Param(QStringLiteral("d"), QDateTime(data, QTime(23, 59, 59)));
    return q.ExecSQL();
}

TFormFinancBloqueioAutoCliente::TFormFinancBloqueioAutoCliente(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormFinancBloqueioAutoCliente"));
    setWindowTitle(QStringLiteral("Contas a Receber"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(NovoTitulo(pnlCampos(), "", QStringLiteral("Bloqueio Automático de Clientes")));
    lay->addWidget(new QLabel(QStringLiteral("O assistente bloqueará os clientes que estiverem em débito até a data especificada:"),
                              pnlCampos()));
    auto *form = new QFormLayout();
    edtData = NovoControle<TEditDate>(pnlCampos(), "edtData");
    form->addRow(QStringLiteral("Data Referência:"), edtData);
    lay->addLayout(form);
    lay->addStretch();
}

void TFormFinancBloqueioAutoCliente::ProcessarRelat()
{
    VerificaEdits({edtData}, {QStringLiteral("Data Referência")});
    EmTransacao([&] {
        BloqueiaClientesEmDebito(edtData->Data());
    });
    MsgStatus();
    SQL_InformaProcessados(ultimaExecucao());
    close();
}
