/*
 * Searches the returns of a typed period and opens the entry form to add or show one. The
 * constructor builds the date row and wires the buttons; the search checks the dates and hands its
 * statement to the base class, and tQryAfterOpen then sets the titles and display texts of the
 * opened query. Both key buttons open the same form and differ only in the tag passed: 0 starts a
 * new return, the row's code shows a stored one.
 */
#include "logistics/devolucoes/UnitDevoluc_Con.h"

#include "logistics/devolucoes/UnitDevoluc_Reg.h"
#include "logistics/documento/DevolucaoEstoque.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Edits.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/lookup/TextosCampos.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFormDevoluc_Con::TFormDevoluc_Con(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormDevoluc_Con"));
    setWindowTitle(QStringLiteral("Devoluções"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetTituloRelatorio(QStringLiteral("Devoluções"));
    SetExibeF5(true);
    SetExibeF6(true);
    setMinimumSize(760, 420);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    auto *rotulo = new QLabel(QStringLiteral("Data Inicial/Final:"), p);
    g->addWidget(rotulo, 0, 0);
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    rotulo->setBuddy(edtDt1);
    g->addWidget(edtDt1, 0, 1);
    g->addWidget(edtDt2, 0, 2);
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(pesquisar, 0, 3);
    g->setColumnStretch(4, 1);
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    // The F5 and F6 buttons are not created here but looked up by object name, so each one is
    // wired only if it is found.
    if (auto *f5 = Controle<QPushButton>(QStringLiteral("btnF5")))
        AoClicarProtegido(f5, [this] { btnF5Click(); });
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6")))
        AoClicarProtegido(f6, [this] { btnF6Click(); });
}

void TFormDevoluc_Con::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // Only a start later than the end is refused, so a single day is a valid period: 10/05 to
    // 10/05 searches, 11/05 to 10/05 does not.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    ConsultaSQL(SqlDevolucoesPeriodo(), true, ParametrosDevolucoesPeriodo(edtDt1->Data(), edtDt2->Data()));
}

void TFormDevoluc_Con::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Número"}, {"emissao", "Emissão"}, {"op", "Operação"}, {"pessoa", "Pessoa"},
                        {"valor", "Valor"}, {"posicao", "Posição"}, {"recolher", "Recolher"}, {"nvenda", "Venda"}});
    OcultaCampos(tQry, {"codfil"});
    // The stored code stays in the field and only its displayed text changes. A column the query
    // lacks is passed over, because FindField is tested for null.
    if (TField *f = tQry.FindField(QStringLiteral("posicao"))) f->SetOnGetText(TextoPosicao());
    if (TField *f = tQry.FindField(QStringLiteral("recolher"))) f->SetOnGetText(TextoRecolherDevolucao());
    if (TField *f = tQry.FindField(QStringLiteral("op")))
        f->SetOnGetText(TextoDeCodigos({{"C", "Devolução de Cliente"}, {"F", "Devolução para Fornecedor"}}, QStringLiteral("Cliente"), true));
}

void TFormDevoluc_Con::btnF5Click()
{
    AbrirForm<TFormDevoluc_Reg>(0);
    // Rereads the list so that a return just entered can appear. Before the first search there is
    // no result to reread.
    if (EmResultado()) refreshInterno();
}

void TFormDevoluc_Con::btnF6Click()
{
    // Without a current row there is no code to pass on as the tag.
    if (!EmResultado() || tQry.IsEmpty()) return;
    AbrirForm<TFormDevoluc_Reg>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
}
