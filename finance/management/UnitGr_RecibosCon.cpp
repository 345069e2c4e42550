/*
 * Builds a search form over receipts and runs actions on the row selected in its result. The
 * period, the operation and an optional person are checked and turned into SQL with bound
 * parameters, which goes to the base form to be run; once the query is open, its columns get their
 * titles and formats. Showing, printing and cancelling a receipt take its number from the current
 * row, so they need a search with at least one row first.
 */
#include "finance/management/UnitGr_RecibosCon.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_RecibosReg.h"
#include "finance/management/razao/Recibos.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

TFormGr_RecibosCon::TFormGr_RecibosCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormGr_RecibosCon"));
    setWindowTitle(QStringLiteral("Recibos"));
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Pagamento"), QStringLiteral("Recebimento")});
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Pessoa")});
    lblFiltro = NovoRotulo(p, "lblFiltro", QStringLiteral("Código:"));
    edtFiltro = EditDigitos(p, "edtFiltro", 6);
    lblFiltroNome = NovoRotulo(p, "lblFiltroNome");
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                           {QStringLiteral("Operação:"), {boxOp}},
                           {QStringLiteral("Filtro:"), {boxFiltro}}});
    g->addWidget(lblFiltro, 1, 0);
    g->addWidget(edtFiltro, 1, 1);
    g->addWidget(lblFiltroNome, 1, 2, 1, 4);
    g->addWidget(btnPesquisar, 1, 6);
    g->setColumnStretch(7, 1);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSair(edtFiltro, [this] { edtFiltroExit(); });
    // btnF5 and btnF6 are looked up by name instead of being created here, so their handlers are
    // wrapped in ExecutaProtegido by hand.
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    btnEmitir = NovoBotaoProtegido(this, "btnEmitir", QStringLiteral("Emitir"), [this] { btnEmitirClick(); });
    btnEmitir->setToolTip(QStringLiteral("Emissão do recibo selecionado."));
    btnCancelar = NovoBotaoProtegido(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { btnCancelarClick(); });
    btnCancelar->setToolTip(QStringLiteral("Cancelar"));
    nav->addWidget(btnEmitir);
    nav->addWidget(btnCancelar);
    SetCamposTotais(QStringLiteral("VALOR"));
    SetCamposOcultos(QStringLiteral("Usuario;dtstatus"));
    // Filling the list emitted nothing to this form, as the signal was connected afterwards; this
    // call hides the person controls for the initial "Nenhum".
    boxFiltroChange();
}

void TFormGr_RecibosCon::boxFiltroChange()
{
    const bool pessoa = boxFiltro->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{lblFiltro, edtFiltro, lblFiltroNome}) w->setVisible(pessoa);
    // Emptying code and name on every change keeps a person chosen earlier from reappearing when
    // the filter is switched back.
    edtFiltro->clear();
    lblFiltroNome->clear();
}

void TFormGr_RecibosCon::edtFiltroExit()
{
    if (edtFiltro->text().trimmed().isEmpty()) {
        lblFiltroNome->clear();
        return;
    }
    // The field list and the target controls are matched by position: CODIGO goes to edtFiltro and
    // NOME to lblFiltroNome.
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPessoa")), edtFiltro->text(), QStringLiteral("CODIGO;NOME"),
                {edtFiltro, lblFiltroNome});
}

void TFormGr_RecibosCon::btnPesquisarClick()
{
    const bool pessoa = boxFiltro->currentIndex() == 1;
    // campos and rotulos run in parallel, so a control added to one needs its caption at the same
    // place in the other. The person's code is checked only while that filter is chosen.
    QList<QWidget *> campos{edtDt1, edtDt2};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")};
    if (pessoa) {
        campos << edtFiltro;
        rotulos << QStringLiteral("Código");
    }
    VerificaEdits(campos, rotulos);
    // Equal dates pass, which gives a search of a single day.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    QString titulo = QStringLiteral("Recibos Emitidos entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                     QStringLiteral(" p/ Operação de ") + boxOp->currentText() + QStringLiteral("\nFiltro: ") +
                     boxFiltro->currentText();
    if (pessoa) titulo += QStringLiteral(" - ") + edtFiltro->text().trimmed() + QStringLiteral(" :: ") + lblFiltroNome->text().trimmed();
    SetTituloRelatorio(titulo);
    ParametrosSql ps;
    // The operation travels as the first letter of the list's text, "Pagamento" giving P and
    // "Recebimento" giving R, so rewording these entries changes the query. A person code of 0
    // stands for no person filter.
    const QString sql = SqlConsultaRecibos(edtDt1->Data(), edtDt2->Data(), boxOp->currentText().left(1),
                                           pessoa ? StrToInt2(edtFiltro->text()) : 0, SessaoAtual().codFilial, ps);
    ConsultaSQL(sql, true, ps);
}

void TFormGr_RecibosCon::tQryAfterOpen()
{
    // The settings of the tRecibos model are copied first, so that the titles and formats set
    // below are applied over them and not the reverse.
    SQL_CopiaCampos(*Dados().Modelo(QStringLiteral("tRecibos")), tQry);
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Número"}, {"data", "Data"}, {"posicao", "Posição"}, {"valor", "Valor"},
                        {"Usuario", "Usuário"}, {"dtstatus", "Dt.Status"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("#,##0.00"));
    FormataCampos(tQry, {"data"}, QStringLiteral("dd/MM/yyyy"));
    // The handler changes how the position is shown; btnCancelarClick still compares the field
    // with the letter F. A result without this column is accepted.
    if (TField *f = tQry.FindField(QStringLiteral("posicao")))
        f->SetOnGetText(TextoPosicao());
}

// Gives the number of the current receipt to the actions. The read after the check relies on Aviso
// not returning, since there is no row to read when the result is closed or empty.
int TFormGr_RecibosCon::selecionado() const
{
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// Tag 0 makes the register start a new receipt.
void TFormGr_RecibosCon::btnF5Click() { AbrirForm<TFormGr_RecibosReg>(0); }

void TFormGr_RecibosCon::btnF6Click()
{
    AbrirForm<TFormGr_RecibosReg>(selecionado());
    refreshInterno();
}

void TFormGr_RecibosCon::btnEmitirClick() { TFormGr_RecibosReg::emiteReciboRec(selecionado()); }

void TFormGr_RecibosCon::btnCancelarClick()
{
    // The number is taken before anything is asked, so a missing selection stops the action first.
    // Then come the position, which must be F, and the user's confirmation; a "no" leaves the
    // receipt untouched and the list as it was.
    const int numero = selecionado();
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != u"F")
        Aviso(QStringLiteral("Disponível somente para recibos Fechados."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    CancelaRecibo(numero, SessaoAtual().codUsuario);
    refreshInterno();
}
