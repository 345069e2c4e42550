/*
 * Screen and report of what the registers took per operator and payment species. The grid itself
 * holds the selection: a register whose second column says "OK" takes part, one with a blank there
 * is left out. ProcessarRelat turns the grid into a list of excluded registers for the query and a
 * list of selected ones for the title. The report copies the result into its own memory source,
 * which its bands then read, and prints the totals per species from the result directly.
 */
#include "sales/pdv/UnitVndRelatTransacoesNoPDV.h"

#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char *kMascara = "###,###,##0.00";

} // namespace

TFormVndRelatTransacoesNoPDV::TFormVndRelatTransacoesNoPDV(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormVndRelatTransacoesNoPDV"));
    setWindowTitle(QStringLiteral("Transações no PDV"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    QLabel *rotulo = NovoRotulo(p, "lblTerminais", QStringLiteral("Selecione os Terminais com duplo clique:"));
    lay->addWidget(rotulo);
    dbGrid = NovoControle<tGrade>(p, "dbGrid");
    dbGrid->SetColunas({QStringLiteral("Nº Caixa"), QStringLiteral("Posição")});
    dbGrid->setMinimumHeight(160);
    rotulo->setBuddy(dbGrid);
    lay->addWidget(dbGrid, 1);
    // Lets eventFilter see the keys pressed in the grid, so that Enter marks a register just as a
    // double click does.
    dbGrid->installEventFilter(this);
    connect(dbGrid, &QTableWidget::cellDoubleClicked, this, [this] { dbGridDblClick(); });
}

void TFormVndRelatTransacoesNoPDV::FormShow()
{
    TFormConfRelat::FormShow();
    // The register list is rebuilt on each showing with everything marked "OK", so earlier
    // exclusions are lost, while dates already filled in are kept.
    dbGrid->Limpar();
    for (int n : ExibirNCaixa()) dbGrid->Adicionar({QString::number(n), QStringLiteral("OK")});
    if (edtDt1->Vazia()) edtDt1->SetData(QDate::currentDate());
    if (edtDt2->Vazia()) edtDt2->SetData(QDate::currentDate());
}

bool TFormVndRelatTransacoesNoPDV::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbGrid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            dbGridDblClick();
            // True ends the handling of the key here; passed on, Enter would also reach the grid's
            // own key handling.
            return true;
        }
    }
    return TFormConfRelat::eventFilter(o, e);
}

void TFormVndRelatTransacoesNoPDV::dbGridDblClick()
{
    const int r = dbGrid->Row();
    // Row 0 holds the headings, so registers start at row 1; a row without a number has nothing to
    // switch.
    if (r < 1 || dbGrid->Cells(0, r).isEmpty()) return;
    dbGrid->SetCells(1, r, dbGrid->Cells(1, r).isEmpty() ? QStringLiteral("OK") : QString());
}

void TFormVndRelatTransacoesNoPDV::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    relatfinanc::ChecaPeriodo(edtDt1, edtDt2);
    ParametrosTransacoesPdv p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.codfil = SessaoAtual().codFilial;
    QStringList selecionados;
    // The query is told which registers to leave out, not which to take. With registers 1, 2 and 3
    // and the mark of 2 removed, `excluidos` gets 2 and the title shows "1/3"; with every register
    // marked the exclusion list is empty.
    for (int r = 1; r < dbGrid->RowCount(); ++r) {
        const QString caixa = dbGrid->Cells(0, r).trimmed();
        if (caixa.isEmpty()) continue;
        if (dbGrid->Cells(1, r).trimmed().isEmpty())
            p.excluidos << caixa.toInt();
        else
            selecionados << caixa;
    }
    const TransacoesPdv t = TransacoesNoPdv(p);
    MsgStatus();
    if (t.linhas.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatVndTransacoesNoPDV r(t, QStringLiteral("Transações no PDV por Operador entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                                          edtDt2->Texto() + QStringLiteral(" - Terminais Selecionados:  ") + selecionados.join(u'/'));
    r.Visualizar();
}

TFormRelatVndTransacoesNoPDV::TFormRelatVndTransacoesNoPDV(const TransacoesPdv &t, const QString &titulo)
{
    for (const char *c : {"CODUSER", "NOME", "ESPECIE", "VALOR", "SA", "SU"}) fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    // The values go in by position and must keep the order of the column names above. Amounts are
    // stored as doubles so that the bands can add them up.
    for (const LinhaTransacaoPdv &l : t.linhas)
        fonte_.adicionaLinha({l.coduser, l.nome, l.especie, l.valor.toDouble(), l.sa.toDouble(), l.su.toDouble()});
    SetTitulo(titulo);
    // The report keeps the address of the source, so `fonte_` has to be a member that lives as
    // long as the report.
    SetFonte(&fonte_);
    ColunasRelat(*this, 20, {{"ESPECIE", "Espécie", 30}, {"VALOR", "Valor", 30, true, kMascara}, {"SA", "Sangria", 30, true, kMascara},
                             {"SU", "Suprimento", 30, true, kMascara}});
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("NOME"));
    Adiciona(g.cabecalho, QStringLiteral("expOperador"), TipoControleRelat::Expressao, QStringLiteral("CODUSER + ' - ' + NOME"),
             QRectF(0, 0.5, 120, 4))
        .fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5;
    TControleRelat &rod = Adiciona(g.rodape, QStringLiteral("txtEspecies"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 50, 4));
    // Counts the rows of the operator's group, each row being one species.
    rod.calculo = [](const RelContexto &ctx) {
        return QStringLiteral("Total em ") + QString::number(ctx.quantidade()) + QStringLiteral(" Espécie(s):  ");
    };
    rod.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    SomasRelat(*this, g.rodape, QStringLiteral("exp"), {QStringLiteral("VALOR"), QStringLiteral("SA"), QStringLiteral("SU")});
    Adiciona(bndSumario, QStringLiteral("txtTotalGeral"), TipoControleRelat::Rotulo, QStringLiteral("Total Geral:  "), QRectF(0, 0.5, 50, 4))
        .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"), {QStringLiteral("VALOR"), QStringLiteral("SA"), QStringLiteral("SU")});
    Adiciona(bndSumario, QStringLiteral("lblGeral"), TipoControleRelat::Rotulo, QStringLiteral("GERAL"), QRectF(0, 7, 40, 4)).fonte =
        RelFontePadrao(8, true);
    // The labels pair with `t.especies` by index, so their order has to be that of the totals:
    // Crédito comes before Cheque here, unlike in the register movement grid.
    const char *rotulos[] = {"Dinheiro:", "Ticket:", "Crédito:", "Cheque:", "Cartão:", "Carteira:"};
    double y = 12;
    for (int i = 0; i < 6; ++i, y += 5) {
        Adiciona(bndSumario, QStringLiteral("txtEsp%1").arg(i), TipoControleRelat::Rotulo, QString::fromUtf8(rotulos[i]), QRectF(0, y, 30, 4));
        Adiciona(bndSumario, QStringLiteral("valEsp%1").arg(i), TipoControleRelat::Rotulo, CurrToStr2(t.especies[i]), QRectF(30, y, 30, 4))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    }
    // Six lines of 5 mm starting at 12 leave `y` at 42, so the band closes at 43.
    bndSumario.Height = y + 1;
}
