/*
 * Computes each item's share of a period's sales and previews it in one of two layouts.
 * ProcessarRelat checks the dates, builds one PercentualContribuicao for the period and derives
 * from it the SQL of either print, which runs on the shared query. The tick of boxSintetico at
 * that moment picks both the SQL and the layout class, so the two must be changed together.
 */
#include "sales/analises/UnitVndRelatPercentualContribuicao.h"

#include "sales/analises/UnitRelatVndPercentualContribuicao.h"
#include "sales/documento/PercentualContribuicao.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormVndRelatPercentualContribuicao::TFormVndRelatPercentualContribuicao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatPercentualContribuicao"));
    setWindowTitle(QStringLiteral("Percentual de Contribuição"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = NovoTitulo(p, "", QStringLiteral("Relação do Percentual de Contribuição de Itens."));
    lay->addWidget(titulo);
    auto *h = new QHBoxLayout;
    auto *rot = new QLabel(QStringLiteral("Data Inicial/Final:"), p);
    edtD1 = NovoControle<TEditDate>(p, "edtD1");
    edtD2 = NovoControle<TEditDate>(p, "edtD2");
    rot->setBuddy(edtD1);
    h->addWidget(rot);
    h->addWidget(edtD1);
    h->addWidget(edtD2);
    h->addStretch();
    lay->addLayout(h);
    boxSintetico = NovaCaixa(p, "boxSintetico", QStringLiteral("Visualização Sintética"));
    boxAgrupaSintetico = NovaCaixa(p, "boxAgrupaSintetico", QStringLiteral("Agrupar Linha/Artigo/Coleção"));
    lay->addWidget(boxSintetico);
    lay->addWidget(boxAgrupaSintetico);
    lay->addStretch();
    connect(boxSintetico, &QCheckBox::toggled, this, [this] { boxSinteticoClick(); });
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
}

void TFormVndRelatPercentualContribuicao::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    // shown with the size/colour grid; it groups nothing in either print
    boxAgrupaSintetico->setEnabled(false);
    // Visibility depends on the configuration alone, while the enabled state follows boxSintetico
    // through the call below, which is needed because toggled does not fire when the form opens.
    boxAgrupaSintetico->setVisible(tConfig::Est_GradeCor());
    boxSinteticoClick();
}

void TFormVndRelatPercentualContribuicao::boxSinteticoClick() { boxAgrupaSintetico->setEnabled(boxSintetico->isChecked()); }

void TFormVndRelatPercentualContribuicao::ProcessarRelat()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    const QString recusa = ValidaPercentualContribuicao(edtD1->Data(), edtD2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    // A local object, so its destructor runs however the method is left, by an exception in the
    // calculation too.
    MsgStatusEscopo fecha(QStringLiteral("Calculando total de vendas..."));
    const PercentualContribuicao pc = MontaPercentualContribuicao(edtD1->Data(), edtD2->Data());
    MsgStatus(QStringLiteral("Calculando percentual..."));
    const QString periodo = edtD1->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                            edtD2->Data().toString(QStringLiteral("dd/MM/yyyy"));
    TQuery &q = Dados().tQry1;
    // The base class pointer lets the two layouts share the preview call at the end; the one
    // chosen must outlive its branch, hence the declaration out here.
    std::unique_ptr<TFormRelat> relat;
    if (boxSintetico->isChecked()) {
        // The synthetic layout also receives pc.total, the period's total from the calculation;
        // the analytic one gets only the rows and the title.
        SQL_Consulta(SqlContribuicaoSintetica(pc), &q);
        relat = std::make_unique<TFormRelatVndPercentualContribuicaoSintetico>(
            q, QStringLiteral("Percentual de Contribuição (Sintético) em Vendas entre ") + periodo, pc.total);
    } else {
        // This SQL comes with parameters, so its text and c.params have to be passed together.
        const ClausulaSql c = SqlContribuicaoAnalitica(pc);
        SQL_Consulta(c.texto, c.params, &q);
        relat = std::make_unique<TFormRelatVndPercentualContribuicao>(q, QStringLiteral("Percentual de Contribuição em Vendas entre ") + periodo);
    }
    MsgStatus();
    relat->Visualizar();
}
