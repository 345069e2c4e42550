/*
 * Prints the cash bulletin of one account and cost centre over a period. The dialog resolves the
 * account by number or shortcut, fills a ParametrosBoletim and passes the result of BoletimCaixa
 * to the report. The report copies the lines into its memory source for the detail band, then
 * builds the summary once, in the constructor, as fixed labels placed by coordinates: first the
 * totals and balances, then a table with one row per account.
 */
#include "finance/management/UnitGr_MovtoBoletim.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/PlanoContas.h"
#include "finance/relatorios/ColunasRelat.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace gerencial;

TFormGr_MovtoBoletim::TFormGr_MovtoBoletim(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_MovtoBoletim"));
    setWindowTitle(QStringLiteral("Módulo Gerencial"));
    RegistraModelosGerencial();
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(Titulo(p, "lblTitulo", QStringLiteral("Listagem do Boletim de Caixa")));
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    auto *hc = new QHBoxLayout;
    edtAtalho = EditDigitos(p, "edtAtalho", 4);
    edtConta = EditConta(p, "edtConta");
    edtConta->setAccessibleName(QStringLiteral("Conta"));
    lblConta = NovoRotulo(p, "lblConta");
    hc->addWidget(edtAtalho);
    hc->addWidget(edtConta);
    hc->addWidget(lblConta, 1);
    f->addRow(QStringLiteral("Atalho/Conta:"), hc);
    auto *hk = new QHBoxLayout;
    edtCntCusto = EditDigitos(p, "edtCntCusto", 4);
    lblCntCustoNome = NovoRotulo(p, "lblCntCustoNome");
    hk->addWidget(edtCntCusto);
    hk->addWidget(lblCntCustoNome, 1);
    f->addRow(QStringLiteral("Centro de Custos (0 - Geral):"), hk);
    boxAnalitico = NovaCaixa(p, "boxAnalitico", QStringLiteral("Visualização Analítica"));
    f->addRow(boxAnalitico);
    lay->addLayout(f);
    lay->addStretch();
    // All three handlers run when input leaves the edit, so the names are not looked up while the
    // user is still typing.
    AoSair(edtAtalho, [this] { edtAtalhoExit(); });
    AoSair(edtConta, [this] { ProcuraConta(edtConta, lblConta); });
    AoSair(edtCntCusto, [this] { ProcuraCentro(edtCntCusto, lblCntCustoNome); });
}

// The shortcut is just a quick way to fill in the account: it is emptied on each exit, whether
// found or not. One that gives no account leaves the number and name as they were, and no look-up
// window opens, unlike with ProcuraAtalho.
void TFormGr_MovtoBoletim::edtAtalhoExit()
{
    const int atalho = StrToInt2(edtAtalho->text());
    edtAtalho->clear();
    const QString conta = ContaDoAtalho(atalho);
    if (conta.isEmpty()) return;
    edtConta->setText(conta);
    lblConta->setText(NomeDaConta(conta));
}

void TFormGr_MovtoBoletim::ProcessarRelat()
{
    // Widgets and captions are paired by position, so the two lists must be changed together.
    VerificaEdits({edtDt1, edtDt2, edtConta, edtCntCusto},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Conta"),
                   QStringLiteral("Centro de Custo")});
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // A number with digits still missing comes back empty, so "1.01" with the rest blank is
    // refused by the next line and never reaches the query.
    const QString conta = ContaDigitada(edtConta);
    if (conta.isEmpty()) Aviso(QStringLiteral("Favor informar a Conta."));
    // The title prints both names, and either label can still be empty if its exit handler has not
    // run or found nothing, so they are filled here before the title is built.
    if (lblConta->text().isEmpty()) lblConta->setText(NomeDaConta(conta));
    if (lblCntCustoNome->text().isEmpty()) ProcuraCentro(edtCntCusto, lblCntCustoNome);
    ParametrosBoletim p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.conta = conta;
    // Centre 0 is the general one, for which ProcuraCentro shows " Geral"; trimmed in the title,
    // it reads "0 - Geral".
    p.centro = StrToInt2(edtCntCusto->text());
    p.codfil = SessaoAtual().codFilial;
    const Boletim b = BoletimCaixa(p);
    MsgStatus();
    // The line break splits the title in two, period and account above and cost centre below.
    const QString titulo = QStringLiteral("Boletim de Caixa entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                           QStringLiteral(" :: Conta:  ") + conta + QLatin1Char(' ') + lblConta->text().trimmed() +
                           QStringLiteral("\nCentro de Custos:  ") + QString::number(p.centro) + QStringLiteral(" - ") +
                           lblCntCustoNome->text().trimmed();
    TFormRelat_Gr_MovtoBoletim r(b, titulo, boxAnalitico->isChecked());
    r.Visualizar();
}

// ---- report ------------------------------------------------------------------------------------

TFormRelat_Gr_MovtoBoletim::TFormRelat_Gr_MovtoBoletim(const Boletim &b, const QString &titulo, bool analitico)
{
    // The order of these columns is the order of the values in each row added below.
    for (const char *c : {"DOCTO", "HISTORICO", "ENTRADA", "SAIDA", "DTSTATUS_LANCTO", "CONTAS"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    // Entries and exits are stored as numbers so that the column mask can format them, while the
    // date goes in as finished text. The accounts text is built for every line but printed only in
    // the analytic view.
    for (const LinhaBoletim &l : b.linhas)
        fonte_.adicionaLinha({l.docto, l.historico, l.entrada.toDouble(), l.saida.toDouble(),
                              l.dtStatus.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                              l.conta1 + QStringLiteral(" - ") + l.descConta1 + QStringLiteral(" :: ") + l.conta2 +
                                  QStringLiteral(" - ") + l.descConta2 + QStringLiteral(" - [ ") + l.movto + QStringLiteral(" ] ")});
    SetTitulo(titulo);
    SetFonte(&fonte_);
    const char *mascara = "###,###,##0.00";
    ColunasRelat(*this, 0, {{"DOCTO", "Documento", 25}, {"HISTORICO", "Histórico", 80}, {"ENTRADA", "Entradas", 22, true, mascara},
                            {"SAIDA", "Saídas", 22, true, mascara}, {"DTSTATUS_LANCTO", "Lançamento", 28}});
    // The accounts go on a second line, at 4 and 4 high, so the band has to grow to 8 to hold
    // them.
    if (analitico) {
        Adiciona(bndDetalhe, QStringLiteral("dbtCONTAS"), TipoControleRelat::Campo, QStringLiteral("CONTAS"), QRectF(5, 4, 175, 4))
            .fonte = RelFontePadrao(7);
        bndDetalhe.Height = 8;
    }

    // the summary: totals and balances, then the table of accounts
    const auto rotulo = [this](const QString &nome, const QString &texto, double x, double y, double w, bool direita = false,
                               bool negrito = false) {
        // Each summary item is a label whose text is already final, so nothing in this band is
        // computed while printing.
        TControleRelat &c = Adiciona(bndSumario, nome, TipoControleRelat::Rotulo, texto, QRectF(x, y, w, 4));
        if (direita) c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c.fonte = RelFontePadrao(8, negrito);
        return &c;
    };
    const QString m = QString::fromLatin1(mascara);
    // The totals stay in Currency, and the subtraction below is done before the conversion to
    // double, which serves the formatting alone.
    const Currency ent = b.entradas(), sai = b.saidas();
    // Positions are taken from the detail columns so that the totals stand right under them.
    // ColunasRelat must have run before this, and the pointers are used untested, so both columns
    // have to keep their names.
    const double xv = Controle(QStringLiteral("dbtENTRADA"))->Left(), xs = Controle(QStringLiteral("dbtSAIDA"))->Left();
    rotulo(QStringLiteral("lblTotais"), QStringLiteral("Totais do Período:"), 40, 1, 60, true, true);
    rotulo(QStringLiteral("expGeralENTRADA"), FormataNumeroMascara(m, ent.toDouble()), xv, 1, 22, true, true);
    rotulo(QStringLiteral("expGeralSAIDA"), FormataNumeroMascara(m, sai.toDouble()), xs, 1, 22, true, true);
    rotulo(QStringLiteral("lblApurado"), QStringLiteral("Saldo Apurado (Entradas - Saídas):"), 40, 5.5, 60, true);
    // Entries of 500 and exits of 180 print 320 here. The previous balance is not part of this
    // figure.
    rotulo(QStringLiteral("expApurado"), FormataNumeroMascara(m, (ent - sai).toDouble()), xs, 5.5, 22, true);
    rotulo(QStringLiteral("lblSaldoAnterior"), QStringLiteral("Saldo Anterior:"), 40, 10, 60, true);
    rotulo(QStringLiteral("expSaldoAnterior"), FormataNumeroMascara(m, b.saldoAnterior.toDouble()), xs, 10, 22, true);
    rotulo(QStringLiteral("lblApuracaoFinal"), QStringLiteral("Apuração Final:"), 40, 14.5, 60, true, true);
    // The final balance is printed as BoletimCaixa delivered it and is not added up from the lines
    // above.
    rotulo(QStringLiteral("expApuracaoFinal"), FormataNumeroMascara(m, b.saldoFinal.toDouble()), xs, 14.5, 22, true, true);
    rotulo(QStringLiteral("lblDemonstrativo"), QStringLiteral("Demonstrativo dos totais movimentados no diário."), 0, 21, 120,
           false, true);
    rotulo(QStringLiteral("lblSaldoAnt"), QStringLiteral("Saldo Ant."), 110, 25.5, 25, true, true);
    rotulo(QStringLiteral("lblMovimento"), QStringLiteral("Movimento"), 137, 25.5, 25, true, true);
    rotulo(QStringLiteral("lblSaldoAtual"), QStringLiteral("Saldo Atual"), 164, 25.5, 25, true, true);
    // The column headings start at 25.5 and are 4 high, so the first account row at 30 clears
    // them.
    double y = 30;
    int i = 0;
    for (const ContaBoletim &c : b.contas) {
        // The running number keeps the control names of the rows apart: lblConta1, lblConta2 and
        // so on.
        const QString n = QString::number(++i);
        rotulo(QStringLiteral("lblConta") + n, c.conta, 0, y, 25, false, c.negrito);
        rotulo(QStringLiteral("lblNome") + n, c.nome + QLatin1Char(':'), 26, y, 83, false, c.negrito);
        rotulo(QStringLiteral("expSaldoAnt") + n, FormataNumeroMascara(m, c.saldoAnt.toDouble()), 110, y, 25, true, c.negrito);
        // An account without movement shows "--", while a balance of zero is still printed as a
        // number.
        rotulo(QStringLiteral("expMovimento") + n,
               c.movimento == Currency() ? QStringLiteral("--") : FormataNumeroMascara(m, c.movimento.toDouble()), 137, y, 25, true,
               c.negrito);
        rotulo(QStringLiteral("expSaldoAtual") + n, FormataNumeroMascara(m, c.saldoAtual.toDouble()), 164, y, 25, true, c.negrito);
        y += 4;
    }
    // The height follows the number of accounts: three rows stand at 30, 34 and 38, y ends at 42
    // and the band is 43 high; with no accounts it is 31.
    bndSumario.Height = y + 1;
}
