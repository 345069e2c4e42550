/*
 * Asks for a coming period and, optionally, a past sales period, then prints a day by day cash
 * forecast with a running balance. The dialog validates the dates, gets one daily sales figure
 * from PrevisaoVendas and hands it to PrevisaoCaixa, which returns the lines. The report class
 * copies those lines into an in-memory source, accumulating the balance on the way, and then lays
 * out the columns. The lines must therefore arrive in date order, since the balance is built in
 * the order they are read.
 */
#include "finance/relatorios/UnitGerRelatPrevisaoCaixa.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace relatfinanc;

TFormGerRelatPrevisaoCaixa::TFormGerRelatPrevisaoCaixa(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGerRelatPrevisaoCaixa"));
    setWindowTitle(QStringLiteral("Previsão de Caixa"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxPrevisao = NovaCaixa(p, "boxPrevisao", QStringLiteral("Incluir Previsão de Venda"));
    // Checked before the signal is connected below, so this initial state does not run
    // boxPrevisaoClick.
    boxPrevisao->setChecked(true);
    f->addRow(boxPrevisao);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDtVnd1, "edtDtVnd1", edtDtVnd2, "edtDtVnd2"));
    lay->addLayout(f);
    lay->addStretch();
    connect(boxPrevisao, &QCheckBox::toggled, this, [this] { boxPrevisaoClick(); });
}

// Enables the sales period along with the box. ProcessarRelat reads the box itself, so dates left
// in the disabled edits are neither checked nor used.
void TFormGerRelatPrevisaoCaixa::boxPrevisaoClick()
{
    AcessarEnabled({edtDtVnd1, edtDtVnd2}, boxPrevisao->isChecked());
}

void TFormGerRelatPrevisaoCaixa::ProcessarRelat()
{
    // Read once, so both date limits below are compared with the same day even if midnight passes
    // during the run.
    const QDate hoje = QDate::currentDate();
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    ChecaPeriodo(edtDt1, edtDt2);
    // Today itself is accepted as the start. The steps below count on Aviso ending the run.
    if (edtDt1->Data() < hoje) Aviso(QStringLiteral("Data inicial não pode ser menor que data atual."));
    const bool previsao = boxPrevisao->isChecked();
    if (previsao) {
        VerificaEdits({edtDtVnd1, edtDtVnd2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        ChecaPeriodo(edtDtVnd1, edtDtVnd2);
        // The sales period looks backwards: it may end today at the latest, while the forecast
        // period may begin today at the earliest.
        if (edtDtVnd2->Data() > hoje) Aviso(QStringLiteral("Data final não pode ser maior que data atual."));
    }
    const bool filtra = FiltraFilialAtual();
    const int codfil = SessaoAtual().codFilial;
    MsgStatus(QStringLiteral("Aguarde, inicializando transação..."));
    // Stays at its default value when no forecast is wanted; previsao is passed along with it to
    // PrevisaoCaixa, which so learns whether the figure counts.
    Currency diaria;
    if (previsao) {
        MsgStatus(QStringLiteral("Processando Previsão de Vendas..."));
        diaria = PrevisaoVendas(edtDtVnd1->Data(), edtDtVnd2->Data(), filtra, codfil);
    }
    MsgStatus(QStringLiteral("Aguarde, processando solicitação..."));
    const QList<LinhaPrevisao> linhas = PrevisaoCaixa(edtDt1->Data(), edtDt2->Data(), previsao, diaria, filtra, codfil);
    if (linhas.isEmpty()) {
        // The status text is cleared before the warning, because nothing after Aviso is expected
        // to run.
        MsgStatus();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    QString titulo = QStringLiteral("Previsão de Caixa entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto();
    if (previsao)
        titulo += QStringLiteral(" - Previsão de Vendas entre ") + edtDtVnd1->Texto() + QStringLiteral(" a ") + edtDtVnd2->Texto();
    MsgStatus();
    // The report owns its data source and is destroyed when this method returns, so the preview
    // has to be finished by the time Visualizar comes back.
    TFormRelatGerPrevisaoCaixa r(linhas, titulo, previsao);
    r.Visualizar();
}

// ---- report ------------------------------------------------------------------------------------

TFormRelatGerPrevisaoCaixa::TFormRelatGerPrevisaoCaixa(const QList<LinhaPrevisao> &linhas, const QString &titulo, bool comPrevisao)
{
    // The order of these names must match the order of the values given to adicionaLinha below,
    // since the values carry no column name.
    for (const char *c : {"DATA", "CARTEIRA", "CHEQUE", "CARTAO", "TOTAL", "PREVISAO_VENDA", "APAGAR", "DIFERENCA", "SALDO"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    Currency saldo;
    for (const LinhaPrevisao &l : linhas) {
        // The balance starts from zero, not from an opening cash balance, and includes the current
        // day: differences of 100, -30 and 50 print balances of 100, 70 and 120.
        saldo += l.diferenca();
        fonte_.adicionaLinha({l.data.toString(QStringLiteral("dd/MM/yyyy")), l.carteira.toDouble(), l.cheque.toDouble(),
                              l.cartao.toDouble(), l.total().toDouble(), l.previsao.toDouble(), l.pagar.toDouble(),
                              l.diferenca().toDouble(), saldo.toDouble()});
    }
    SetTitulo(titulo);
    // The source is a member because the report is given its address; a local one would be gone by
    // the time of the preview.
    SetFonte(&fonte_);
    const char *m = "###,###,##0.00";
    QList<TControleRelat *> cols = ColunasRelat(
        *this, 0,
        {{"DATA", "Data", 20}, {"CARTEIRA", "Carteira", 20, true, m}, {"CHEQUE", "Cheque", 20, true, m}, {"CARTAO", "Cartão", 20, true, m},
         {"TOTAL", "Total", 20, true, m}, {"PREVISAO_VENDA", "Previsão de Venda", 24, true, m}, {"APAGAR", "Pagar", 20, true, m},
         {"DIFERENCA", "Diferença", 20, true, m}, {"SALDO", "Saldo", 22, true, m}});
    // the receivables' heading over their four columns
    for (const auto &c : bndCabecalho.controles) c->ret.translate(0, 4.5);
    // Added after the loop has moved the column titles down by 4.5, otherwise this heading would
    // move with them. It spans 21 to 104: the 83 fits four columns of 20 with three gaps of 1.
    Adiciona(bndCabecalho, QStringLiteral("lblReceber"), TipoControleRelat::Rotulo, QStringLiteral("R E C E B E R"),
             QRectF(21, 0.5, 83, 4))
        .alinhamento = Qt::AlignCenter;
    Controle(QStringLiteral("lblReceber"))->fonte = RelFontePadrao(8, true);
    // Makes room for both rows, the heading and the titles shifted below it.
    bndCabecalho.Height = 9.5;
    Adiciona(bndSumario, QStringLiteral("txtTotais"), TipoControleRelat::Rotulo, QStringLiteral("Totais:"), QRectF(0, 0.5, 20, 4)).fonte =
        RelFontePadrao(8, true);
    // SALDO is left out because it is already cumulative: balances of 100, 70 and 120 would add up
    // to a meaningless 290, while the last line already shows the final 120.
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"),
               {QStringLiteral("CARTEIRA"), QStringLiteral("CHEQUE"), QStringLiteral("CARTAO"), QStringLiteral("TOTAL"),
                QStringLiteral("APAGAR"), QStringLiteral("DIFERENCA")});
    if (!comPrevisao) {
        // The column is hidden first, and FechaColunas is then run over the columns kept in cols.
        Controle(QStringLiteral("dbtPREVISAO_VENDA"))->Visible = false;
        FechaColunas(*this, cols);
    }
}
