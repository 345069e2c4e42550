/*
 * Builds and wires the parts that consult screens have in common, on top of the controls
 * TFormConsultaModulos creates. Controls are found by object name, so the names used here must
 * match those of the form. The steps a screen passes in run through the protected wrappers when a
 * button, menu item or timer fires. NovaAtualizacaoAutomatica and AtualizaResultadoAberto work as
 * a pair: the timer runs the screen's step, and that step reopens the result.
 */
#include "frame/dataforms/ConstrucaoConsulta.h"

#include "frame/controls/Edits.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

QPushButton *BotaoDoResultado(TFormConsultaModulos *form, QAnyStringView nome, const QString &texto, const QString &dica,
                              std::function<void()> acao, bool semFoco)
{
    QWidget *barra = form->Controle(QStringLiteral("toolBar_Nav"));
    auto *b = NovoBotao(barra, nome, texto);
    if (!dica.isEmpty()) b->setToolTip(dica);
    if (semFoco) b->setFocusPolicy(Qt::NoFocus);
    barra->layout()->addWidget(b);
    if (acao) AoClicarProtegido(b, std::move(acao));
    return b;
}

void LigaIncluirVisualizar(TFormConsultaModulos *form, std::function<void()> incluir, std::function<void()> visualizar)
{
    if (incluir) {
        form->SetExibeF5(true);
        if (auto *f5 = form->Controle<QPushButton>(QStringLiteral("btnF5"))) AoClicarProtegido(f5, std::move(incluir));
    }
    if (visualizar) {
        form->SetExibeF6(true);
        if (auto *f6 = form->Controle<QPushButton>(QStringLiteral("btnF6"))) AoClicarProtegido(f6, std::move(visualizar));
    }
}

int CodigoSelecionado(const TFormConsultaModulos *form)
{
    // Aviso stops the step here, so the field below is read only when there is a row.
    if (!form->tQry.Active() || form->tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    return form->tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

PeriodoDePesquisa NovoPeriodoDePesquisa(QWidget *painel, QGridLayout *g, int linha, std::function<void()> pesquisar,
                                        const QString &rotulo)
{
    PeriodoDePesquisa p{};
    NovoPeriodo(painel, p.edtDt1, "edtDt1", p.edtDt2, "edtDt2");
    p.btnPesquisar = NovoBotaoProtegido(painel, "btnPesquisar", QStringLiteral("Pesquisar"), std::move(pesquisar));
    p.coluna = LinhaDeGrade(g, painel, linha, {{rotulo, {p.edtDt1, p.edtDt2, p.btnPesquisar}}});
    return p;
}

QList<QPair<QString, QVariant>> ParametrosDoPeriodo(const TEditDate *inicial, const TEditDate *final)
{
    // Equal dates cover one whole day, from 00:00:00 to 23:59:59.
    return {{QStringLiteral("d1"), QDateTime(inicial->Data(), QTime(0, 0))},
            {QStringLiteral("d2"), QDateTime(final->Data(), QTime(23, 59, 59))}};
}

void NovosItensDeMenu(QMenu *menu, std::initializer_list<TAcaoDaTela> itens)
{
    for (const TAcaoDaTela &i : itens) {
        QAction *a = menu->addAction(QString::fromUtf8(i.texto));
        a->setObjectName(QLatin1String(i.nome));
        // The step is copied into the connection because the initializer list ends with the call,
        // long before the item is clicked.
        QObject::connect(a, &QAction::triggered, menu, [f = i.acao] { ExecutaProtegido(f); });
    }
}

QMenu *NovoMenuDeOpcoes(TFormConsultaModulos *form, std::initializer_list<TAcaoDaTela> itens)
{
    auto *menu = new QMenu(form);
    // The form looks the menu up by this name, in FormShow and again at each click on F11, so it
    // must exist by the time FormShow looks.
    menu->setObjectName(QStringLiteral("popupOp"));
    NovosItensDeMenu(menu, itens);
    return menu;
}

void MostraNomeDoCodigo(QLabel *nome, const QString &sql, int codigo)
{
    TQuery q;
    SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) {
        // Cleared before the warning, which stops the step; otherwise the previous name would stay
        // beside the new code.
        nome->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    nome->setText(q.Fields(0).AsString().trimmed());
}

QTimer *NovaAtualizacaoAutomatica(TFormConsultaModulos *form, QAnyStringView nome, std::function<void()> passo, int segundos)
{
    if (QWidget *r = form->Controle(QStringLiteral("btnRefresh")))
        r->setToolTip(QStringLiteral("Atualiza a Consulta (Refresh automático em %1 seg.).").arg(segundos));
    auto *t = NovoControle<QTimer>(form, nome);
    t->setInterval(segundos * 1000);
    // The timer also ticks while the filter is shown; the test in AtualizaResultadoAberto makes
    // those ticks do nothing.
    QObject::connect(t, &QTimer::timeout, form, [passo = std::move(passo)] { ExecutaProtegido(passo); });
    t->start();
    return t;
}

void AtualizaResultadoAberto(TFormConsultaModulos *form)
{
    if (!form->EmResultado() || !form->tQry.Active()) return;
    // The row is kept by its number, not its key: others may have taken the record out of the
    // result, and a search by key would then raise an alert at every tick.
    form->refreshInterno(true);
}
