/*
 * Lists cash-desk movements for a window of dates and times, filtered by movement, species and
 * desk, and hands the result to SQL_Totaliza for grouping and totals. The choice of movement
 * drives the rest: movto() turns it into a code that both fills the species list and goes into the
 * query. ProcessarRelat completes and checks the times, fills ParametrosCaixa, has
 * RecebimentoCaixa load resultado, and then sets formats and captions before the totals are shown.
 */
#include "finance/relatorios/UnitRecebimentoCaixa.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"
#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace relatfinanc;
using gerencial::AoSair;

namespace {

// The separator is dropped before the test, so a field holding just ":" and blanks counts as
// empty, while a half-typed "12:" does not.
bool horaVazia(const QLineEdit *e) { return e->text().remove(u':').trimmed().isEmpty(); }

}  // namespace

TFormRecebimentoCaixa::TFormRecebimentoCaixa(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormRecebimentoCaixa"));
    setWindowTitle(QStringLiteral("Movimentação por Espécie"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *f = new QFormLayout;
    auto *h1 = ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    edtHr1 = NovoEditHora(p, "edtHr1");
    edtHr1->setAccessibleName(QStringLiteral("Hora Inicial"));
    edtHr2 = NovoEditHora(p, "edtHr2");
    edtHr2->setAccessibleName(QStringLiteral("Hora final"));
    h1->insertWidget(1, edtHr1);
    // Index 3 already counts edtHr1, inserted the line before, so these two insertions cannot be
    // swapped.
    h1->insertWidget(3, edtHr2);
    f->addRow(QStringLiteral("Data Inicial/Final:"), h1);
    boxCaixa = NovaLista(p, "boxCaixa", {QStringLiteral("Geral"), QStringLiteral("Nº do Caixa")});
    f->addRow(QStringLiteral("Opção Caixa:"), boxCaixa);
    lblCaixa = NovoRotulo(p, "lblCaixa", QStringLiteral("Nº Caixa:"));
    edtCaixa = gerencial::EditDigitos(p, "edtCaixa", 4);
    f->addRow(lblCaixa, edtCaixa);
    boxMovimento = NovaLista(p, "boxMovimento", {QStringLiteral("Recebimentos"), QStringLiteral("Vendas"), QStringLiteral("Devoluções")});
    f->addRow(QStringLiteral("Movimento:"), boxMovimento);
    boxEspecie = NovoControle<QComboBox>(p, "boxEspecie");
    f->addRow(QStringLiteral("Espécie:"), boxEspecie);
    lay->addLayout(f);
    lay->addWidget(BotaoFiliais(this, p), 0, Qt::AlignLeft);
    lay->addStretch();
    connect(boxCaixa, &QComboBox::currentIndexChanged, this, [this] { boxCaixaChange(); });
    connect(boxMovimento, &QComboBox::currentIndexChanged, this, [this] { boxMovimentoChange(); });
    // The two fields take different defaults, so leaving both blank covers the day from 00:00 to
    // 23:59.
    AoSair(edtHr1, [this] { edtHoraExit(edtHr1, QStringLiteral("00:00")); });
    AoSair(edtHr2, [this] { edtHoraExit(edtHr2, QStringLiteral("23:59")); });
    // The lists were filled before the signals were connected, so both handlers are called by hand
    // to set the initial state. boxEspecie has to exist by then, because boxMovimentoChange fills
    // it.
    boxCaixaChange();
    boxMovimentoChange();
}

QString TFormRecebimentoCaixa::movto() const
{
    // Follows the order of the items in boxMovimento; adding or moving an item there requires the
    // same change here. With nothing selected the index is -1, which is raised to 0 and gives
    // "RE".
    static const char *codigos[] = {"RE", "VE", "DV"};
    return QString::fromLatin1(codigos[std::max(0, boxMovimento->currentIndex())]);
}

// Shows the desk number just for the second option, and clears it on each change so that an old
// number is not carried over.
void TFormRecebimentoCaixa::boxCaixaChange()
{
    const bool numero = boxCaixa->currentIndex() == 1;
    lblCaixa->setVisible(numero);
    edtCaixa->setVisible(numero);
    edtCaixa->clear();
}

// Reloads the species for the chosen movement and goes back to "Geral", since a species picked for
// the previous movement may not be in the new list. Item 0 has to stay "Geral": ProcessarRelat
// takes index 0 as no filter.
void TFormRecebimentoCaixa::boxMovimentoChange()
{
    boxEspecie->clear();
    boxEspecie->addItem(QStringLiteral("Geral"));
    boxEspecie->addItems(EspeciesMovimento(movto()));
    boxEspecie->setCurrentIndex(0);
}

void TFormRecebimentoCaixa::edtHoraExit(QLineEdit *hora, const QString &vazio)
{
    // A partly typed time is left as it is, to be refused by ProcessarRelat.
    if (horaVazia(hora)) hora->setText(vazio);
}

void TFormRecebimentoCaixa::ProcessarRelat()
{
    VerificaEdits({edtCaixa, edtDt1, edtDt2}, {QStringLiteral("Nº Caixa"), QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // an empty time makes the window whole days
    if (horaVazia(edtHr1) || horaVazia(edtHr2)) {
        // One blank field resets both: 08:00 with a blank end becomes 00:00 to 23:59, not 08:00 to
        // 23:59.
        edtHr1->setText(QStringLiteral("00:00"));
        edtHr2->setText(QStringLiteral("23:59"));
    }
    const auto janela = JanelaCaixa(edtDt1->Data(), edtHr1->text(), edtDt2->Data(), edtHr2->text());
    // A complete but impossible time such as 25:10 does not parse and is refused here.
    if (!QTime::fromString(edtHr1->text(), QStringLiteral("hh:mm")).isValid() ||
        !QTime::fromString(edtHr2->text(), QStringLiteral("hh:mm")).isValid())
        Aviso(QStringLiteral("Hora inválida."));
    // Date and time are compared together, so 14:00 to 09:00 on one day is refused, while the same
    // times are accepted when the end falls on the next day.
    if (janela.first > janela.second) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    ParametrosCaixa p;
    p.inicio = janela.first;
    p.fim = janela.second;
    p.movto = movto();
    // The query takes the first two characters of the item's text as the species code, so the
    // items must begin with it. An empty code stands for all species.
    p.especie = boxEspecie->currentIndex() > 0 ? boxEspecie->currentText().left(2) : QString();
    // Desk 0 stands for all desks, both in the grouping and in the title below.
    p.caixa = boxCaixa->currentIndex() == 1 ? StrToInt2(edtCaixa->text()) : 0;
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    RecebimentoCaixa(p, resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tMovpdv"))) {
        // Display settings come from the tMovpdv model if there is one. VALOR has another name in
        // this result, so its settings are carried over to ValorRecebido separately.
        SQL_CopiaCampos(*m, resultado);
        if (m->TemPropriedades(QStringLiteral("VALOR")))
            resultado.FieldByName(QStringLiteral("ValorRecebido")).Propriedades() = m->Propriedades(QStringLiteral("VALOR"));
    }
    // Comes after the copy from the model, so that these formats and widths replace the copied
    // ones.
    FormataCampos(resultado, {"ValorRecebido"}, QStringLiteral("#,##0.00"));
    FormataCampos(resultado, {"Data"}, QStringLiteral("dd/MM/yyyy hh:mm"));
    RotulaCampos(resultado, {{"processo", "Processo"}, {"Data", "Data"}, {"Nome", "Cliente"}, {"EspecieG", "Espécie"},
                             {"especie", "Espécie"}, {"ncaixa", "Caixa"}, {"Operador", "Operador"}, {"Filial", "Filial"},
                             {"ValorRecebido", "Vl. Recebido"}});
    resultado.FieldByName(QStringLiteral("ValorRecebido")).Propriedades().displayWidth = 12;
    for (const char *c : {"especie", "Operador"}) resultado.FieldByName(QString::fromLatin1(c)).Propriedades().displayWidth = 10;
    // A filter that is already fixed needs no group level. With "Geral" and desk 3 there is one
    // level, by species; with no filter there are two, species and then desk; with both filters
    // set the text is empty.
    QStringList grupos;
    if (p.especie.isEmpty()) grupos << QStringLiteral("ESPECIEG|ESPECIEG");
    if (p.caixa == 0) grupos << QStringLiteral("NCAIXA|'    CAIXA ' + NCAIXA");
    const QString titulo = QStringLiteral("Títulos de ") + boxMovimento->currentText() + QStringLiteral(" do Caixa no período de ") +
                           edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() + QStringLiteral("\nCaixa: ") +
                           (p.caixa == 0 ? QStringLiteral("Geral") : QString::number(p.caixa)) + QStringLiteral(", Espécie: ") +
                           boxEspecie->currentText() + u'.';
    SQL_Totaliza(titulo, resultado, QStringLiteral("VALORRECEBIDO"), grupos.join(u';'), QStringLiteral("NCAIXA;ESPECIEG"));
}
