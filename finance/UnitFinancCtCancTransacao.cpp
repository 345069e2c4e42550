/*
 * Cancels card receivables by transaction: a search by issue date, authorization and modality
 * shows the matching lines, and confirming the form cancels them. Search, print and cancel all
 * work on the shared query Dados().tQry1, which must stay open and unchanged between the steps.
 * The visibility of btnImprimir doubles as the mark that a search of this window is on display.
 * After a successful cancellation everything returns to the empty state, so the next one starts
 * with a new search.
 */
#include "finance/UnitFinancCtCancTransacao.h"

#include "finance/rotinas/DadosCartoes.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFormFinancCtCancTransacao::TFormFinancCtCancTransacao(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCtCancTransacao"));
    setWindowTitle(QStringLiteral("Contas a Receber - Módulo de Cartão"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoTitulo(p, "", QStringLiteral("Cancelamento de Cartão por Transação")));
    lay->addWidget(new QLabel(QStringLiteral("Efetua o cancelamento com base no lançamento, englobando todas as parcelas."), p));
    lay->addWidget(NovoTitulo(p, "", QStringLiteral("Atenção Usuários de TEF:")));
    auto *texto = new QLabel(QStringLiteral("Se os registros foram gerados com base em transação TEF, então o cancelamento deverá "
                                            "ser confirmado junto ao Gerenciador Padrão TEF."), p);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    auto *form = new QFormLayout();
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtAutorizacao = NovoEditDigitos(p, "edtAutorizacao", 8);
    edtModalidade = NovoEditDigitos(p, "edtModalidade", 6);
    edtModalidade->installEventFilter(this);
    lblModalidade = NovoRotulo(p, "lblModalidade");
    auto *linhaMod = new QHBoxLayout();
    linhaMod->addWidget(edtModalidade);
    linhaMod->addWidget(lblModalidade, 1);
    LinhasDeFormulario(form, {{QStringLiteral("Emissão:"), edtEmissao},
                              {QStringLiteral("Autorização:"), edtAutorizacao},
                              {QStringLiteral("Modalidade:"), linhaMod}});
    lay->addLayout(form);
    auto *botoes = new QHBoxLayout();
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), p);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    // Hidden until a search finds lines; ProcessarRelat reads this state as well, so showing the
    // button elsewhere would also permit cancelling.
    btnImprimir->setVisible(false);
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    lay->addLayout(botoes);
    dbGrid = NovoControle<TDbGrid>(p, "dbGrid");
    lay->addWidget(dbGrid, 1);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
}

bool TFormFinancCtCancTransacao::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtModalidade && SaidaDoControle(e)) ExecutaProtegido([this] { edtModalidadeExit(); });
    return TFormConfRelat2::eventFilter(o, e);
}

void TFormFinancCtCancTransacao::edtModalidadeExit()
{
    // Cleared before the lookup, so a code that is refused does not keep the name of the one
    // before.
    lblModalidade->clear();
    const int cod = StrToInt2(edtModalidade->text());
    if (cod <= 0) return;
    TQuery q;
    fin_NomeDaAdministradora(cod, q);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    lblModalidade->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormFinancCtCancTransacao::btnPesquisarClick()
{
    VerificaEdits({edtEmissao, edtAutorizacao, edtModalidade},
                  {QStringLiteral("Emissão"), QStringLiteral("Autorização"), QStringLiteral("Modalidade")});
    if (edtEmissao->Data() > QDate::currentDate()) MsgAlertaAborta(QStringLiteral("Emissão não pode ser maior que data atual."));
    // Repeats the modality check even if the field was never left; an unknown code stops the
    // search here.
    edtModalidadeExit();
    TQuery &q = Dados().tQry1;
    // The grid lets go of the query before it is reopened with other lines, and gets it back only
    // when there are lines and the fields are set up.
    dbGrid->SetDataSet(nullptr);
    fin_LinhasDaTransacao(edtEmissao->Data(), edtAutorizacao->text().trimmed(), StrToInt2(edtModalidade->text()), q);
    if (q.IsEmpty()) {
        // Hiding the button withdraws the earlier search, so its result can no longer be printed
        // or cancelled from this window.
        btnImprimir->setVisible(false);
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    }
    // Hidden from the user but still needed: ProcessarRelat reads it to know which receivable each
    // line belongs to.
    q.FieldByName(QStringLiteral("codReceber")).SetVisible(false);
    q.FieldByName(QStringLiteral("Usuario")).SetDisplayLabel(QStringLiteral("Usuário"));
    dbGrid->SetDataSet(&q);
    btnImprimir->setVisible(true);
    dbGrid->setFocus();
}

void TFormFinancCtCancTransacao::btnImprimirClick()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active() || q.IsEmpty()) return;
    SQL_Totaliza(QStringLiteral("Listagem de Transações no Cartão em ") + edtEmissao->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" com Autorização nº ") + edtAutorizacao->text().trimmed() + QStringLiteral(".") +
                     QStringLiteral("\n") + QStringLiteral("Modalidade: ") + edtModalidade->text().trimmed() +
                     QStringLiteral(" :: ") + lblModalidade->text(),
                 q, QStringLiteral("VALOR"), QString(), QString());
}

void TFormFinancCtCancTransacao::ProcessarRelat()
{
    TQuery &q = Dados().tQry1;
    // An open query with rows is not enough, because tQry1 is shared; the button tells whether the
    // rows come from a search made here. isHidden looks at the button's own state, whereas
    // isVisible would also depend on its parents being shown.
    if (!q.Active() || q.IsEmpty() || btnImprimir->isHidden()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    MsgStatus(QStringLiteral("Inicializando transação..."));
    // All the lines go through one transaction, so that a failure halfway does not leave part of
    // the instalments cancelled.
    EmTransacao([&] {
        MsgStatus(QStringLiteral("Processando..."));
        // equal lines of one receivable are cancelled by the first of them
        QSet<QPair<int, qint64>> feitas;
        for (q.First(); !q.Eof(); q.Next()) {
            const int rec = q.FieldByName(QStringLiteral("codReceber")).AsInteger();
            const Currency v = q.FieldByName(QStringLiteral("valor")).AsCurrency();
            // The key pairs the receivable with the raw integer of its value, which compares
            // exactly. If receivable 10 has two lines of 50,00 and one of 30,00, two cancellations
            // are made; a second call for 50,00 would find nothing left, return 0 and abort the
            // whole run.
            const QPair<int, qint64> chave{rec, qint64(v.raw())};
            if (feitas.contains(chave)) continue;
            feitas.insert(chave);
            // Zero means that no stored line matched any more, so the rows on screen are out of
            // date and the run is given up.
            if (fin_CancelaLinhaCartao(edtAutorizacao->text().trimmed(), StrToInt2(edtModalidade->text()), rec,
                                       QVariant::fromValue(v)) == 0)
                MsgAlertaAborta(QStringLiteral("A transação foi alterada por outra estação depois da pesquisa.\n"
                                               "Pesquise-a novamente."));
        }
        MsgStatus(QStringLiteral("Aplicando commit..."));
    });
    reinicia();
}

void TFormFinancCtCancTransacao::reinicia()
{
    // The grid is detached before the query closes, so it is not left showing a closed data set.
    dbGrid->SetDataSet(nullptr);
    Dados().tQry1.Close();
    edtEmissao->Limpa();
    edtAutorizacao->clear();
    edtModalidade->clear();
    lblModalidade->clear();
    btnImprimir->setVisible(false);
}
