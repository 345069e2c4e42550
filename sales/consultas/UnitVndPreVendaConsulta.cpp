/*
 * Lists the pre-sales of a period by position, prints the list and opens the current row in its
 * own window. The search turns the dates and the chosen position into a statement that the base
 * class runs, after which tQryAfterOpen dresses the resulting fields. Opening and printing both
 * build on that query and on the filters on screen.
 */
#include "sales/consultas/UnitVndPreVendaConsulta.h"

#include "sales/documento/ConsultasVarejo.h"
#include "sales/pedidos/UnitPreVndVendaReg.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Indexed by the item of boxPosicao, so both lists must keep the same order: "Fechado" is item 2
// and sends "F".
const char *const kPosicoes[] = {"", "A", "F", "C"};
}

TFormVndPreVendaConsulta::TFormVndPreVendaConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndPreVendaConsulta"));
    setWindowTitle(QStringLiteral("Pré-Venda"));
    SetExibeF6(true);
    auto *l = new QHBoxLayout(pnlTop());
    edtD1 = NovoControle<TEditDate>(pnlTop(), "edtD1");
    edtD2 = NovoControle<TEditDate>(pnlTop(), "edtD2");
    boxPosicao = NovaLista(pnlTop(), "boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    btnPesquisa = NovoBotao(pnlTop(), "btnPesquisa", QStringLiteral("Pesquisar"));
    l->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlTop()));
    l->addWidget(edtD1);
    l->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlTop()));
    l->addWidget(edtD2);
    l->addWidget(new QLabel(QStringLiteral("Posição:"), pnlTop()));
    l->addWidget(boxPosicao);
    l->addWidget(btnPesquisa);
    l->addStretch();
    AoClicarProtegido(btnPesquisa, [this] { btnPesquisaClick(); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the click connections this window already has on btnPrint; otherwise one click would
    // also run the earlier handler, besides the one that sets title and totals.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, [this] { btnPrintClick(); });
}

void TFormVndPreVendaConsulta::btnPesquisaClick()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // currentIndex is -1 when nothing is selected; qMax turns that into the first entry instead of
    // reading outside the array.
    const SqlConsulta s = SqlConsultaPreVendas(edtD1->Data(), edtD2->Data(), QString::fromLatin1(kPosicoes[qMax(0, boxPosicao->currentIndex())]),
                                               tConfig::Liga(QStringLiteral("Servico")), tConfig::AtPedInfoRep());
    ConsultaSQL(s.sql, true, s.params);
}

void TFormVndPreVendaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Código"}, {"codoff", "Número"}, {"posicao", "Posição"}, {"Operacao", "Operação"},
                        {"comanda", "Comanda"}, {"emissao", "Emissão"}, {"nome", "Cliente"}, {"CodSe", "Cód.Serviço"},
                        {"Servico", "Serviço"}, {"total", "Total"}, {"ecfcoo", "COO"}, {"ecfccf", "CCF"}, {"serial", "Serial ECF"},
                        {"Usuario", "Usuário"}});
    // codigo is hidden but must stay in the query, as btnF6Click opens the pre-sale by it.
    OcultaCampos(tQry, {"codigo", "CodSe", "Servico"});
    FormataCampos(tQry, {"total"}, QStringLiteral("#,##0.00"));
}

void TFormVndPreVendaConsulta::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    AbrirForm<TFormPreVndVendaReg>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}

QString TFormVndPreVendaConsulta::TituloImpressao() const
{
    // Reads the filters as they stand on screen at the moment of printing.
    return QStringLiteral("Pré-Vendas efetuadas entre ") + edtD1->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") +
           edtD2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :: Posição: ") + boxPosicao->currentText();
}

void TFormVndPreVendaConsulta::btnPrintClick()
{
    // Title and total column have to be set before the base class prints.
    SetTituloRelatorio(TituloImpressao());
    SetCamposTotais(QStringLiteral("TOTAL"));
    TFormConsultaModulos::btnPrintClick();
}
