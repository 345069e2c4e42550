/*
 * Asks for a date range or, when projecting, for a month with its planned value and working days,
 * and prints the service monitoring from them. FormShow fetches the stored fields, and
 * boxProjecaoClick shows the group of fields that fits the tick. ProcessarRelat turns either mode
 * into one pair of dates, runs the SQL on the shared query, computes the summary from those rows
 * and hands both to the layout. The fields are stored again once the preview call returns.
 */
#include "sales/analises/UnitVndRelatMonitoramentoServicos.h"

#include "sales/analises/UnitRelatVndMonitoramentoServicos.h"
#include "sales/documento/MonitoramentoServicos.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormVndRelatMonitoramentoServicos::TFormVndRelatMonitoramentoServicos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatMonitoramentoServicos"));
    setWindowTitle(QStringLiteral("Formulario de Monitoramento de Serviços"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p);
    lblPeriodo = NovoRotulo(p, "lblPeriodo", QStringLiteral("Data Inicial/Final:"));
    f->addRow(lblPeriodo, ParDeDatas(p, edtD1, "edtD1", edtD2, "edtD2"));
    lblPeriodo->setBuddy(edtD1);
    boxProjecao = NovaCaixa(p, "boxProjecao", QStringLiteral("Projetar Faturamento"));
    f->addRow(boxProjecao);
    lblMes = NovoRotulo(p, "lblMes", QStringLiteral("Mês de Análise:"));
    QStringList meses;
    for (int m = 1; m <= 12; ++m) meses << RetornarMes(m);
    boxMes = NovaLista(p, "boxMes", meses);
    // Starts with no month selected, so the choice is left to the user and to the check in
    // ProcessarRelat.
    boxMes->setCurrentIndex(-1);
    lblMes->setBuddy(boxMes);
    f->addRow(lblMes, boxMes);

    pnlProjecao = NovoControle<QWidget>(p, "pnlProjecao");
    auto *fp = new QFormLayout(pnlProjecao);
    fp->setContentsMargins(0, 0, 0, 0);
    edtValorPlanejado = NovoControle<TEditNum>(pnlProjecao, "edtValorPlanejado");
    edtValorPlanejado->SetDecimais(3);
    fp->addRow(QStringLiteral("Valor planejado:"), edtValorPlanejado);
    edtDiasUteis = NovoEditDigitos(pnlProjecao, "edtDiasUteis", 2);
    edtDiasUteis->setMaximumWidth(50);
    fp->addRow(QStringLiteral("Dias úteis:"), edtDiasUteis);
    lay->addWidget(pnlProjecao);
    lay->addStretch();
    connect(boxProjecao, &QCheckBox::toggled, this, [this] { boxProjecaoClick(); });
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
}

void TFormVndRelatMonitoramentoServicos::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    PegarDadosInfo();
    // a month projected last time opens projected again
    if (!edtDiasUteis->text().trimmed().isEmpty()) boxProjecao->setChecked(true);
    // setChecked emits toggled only when the state changes, so this direct call arranges the
    // panels when the box already had its state. Left unticked, it also clears a planned value
    // that came back without working days.
    boxProjecaoClick();
}

void TFormVndRelatMonitoramentoServicos::boxProjecaoClick()
{
    const bool projeta = boxProjecao->isChecked();
    AcessarVisible({pnlProjecao, lblMes, boxMes}, projeta);
    AcessarVisible({lblPeriodo, edtD1, edtD2}, !projeta);
    if (!projeta) {
        edtDiasUteis->clear();
        edtValorPlanejado->SetValor(Currency());
    }
}

void TFormVndRelatMonitoramentoServicos::ProcessarRelat()
{
    const bool projeta = boxProjecao->isChecked();
    int diasUteis = 0;
    if (projeta) {
        VerificaEdits({boxMes, edtDiasUteis}, {QStringLiteral("Mês de análise"), QStringLiteral("Dias úteis")});
        diasUteis = edtDiasUteis->text().trimmed().toInt();
        if (diasUteis <= 0) {
            MarcaControle(edtDiasUteis);
            Aviso(QStringLiteral("Favor informar o campo \"Dias úteis\"."));
        }
        // The list counts from 0 and the months from 1: March is index 2 and goes in as 3, in the
        // current year. The dates found go into the hidden date fields, so the parameters below
        // are read the same way in both modes.
        const auto [inicio, fim] = PeriodoMesAnalise(QDate::currentDate().year(), boxMes->currentIndex() + 1);
        edtD1->SetData(inicio);
        edtD2->SetData(fim);
    } else {
        VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        relatfinanc::ChecaPeriodo(edtD1, edtD2);
    }
    ParametrosMonitoramentoServicos par;
    par.inicio = edtD1->Data();
    par.fim = edtD2->Data();
    par.todasFiliais = SessaoAtual().multiAnalise;
    // The summary and the layout both take their rows from this shared query, so no other
    // statement may run on tQry1 between them. Without a projection diasUteis is still 0 here.
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(MontaMonitoramentoServicos(par), &q) == 0) Aviso(QStringLiteral("Não foram encontrados dados."));
    const ResumoMonitoramento resumo = ResumeMonitoramento(q, diasUteis, edtValorPlanejado->Valor());
    TFormRelatVndMonitoramentoServicos relat(q, TituloMonitoramento(par.inicio, par.fim, projeta ? boxMes->currentIndex() + 1 : 0),
                                             resumo, tConfig::ServCtrl());
    relat.Visualizar();
    GuardarDadosInfo();
}
