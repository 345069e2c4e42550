/*
 * Builds a query from the dates, position and filter on the top panel, shows the quotations found
 * in the base class's grid and acts on the selected row or on the whole list. Parametros() turns
 * the controls into a parameter object, SqlConsultaOrcamentos makes the SQL from it, and
 * tQryAfterOpen then labels the columns and writes the total in the status bar. Actions on rows
 * need an open, non-empty query and return silently otherwise. Viewing and cancelling refresh the
 * list afterwards, and printing goes through a hook that can be replaced.
 */
#include "sales/consultas/UnitAt_OrcPedConsulta.h"

#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/pedidos/UnitAt_OrcPedLancto.h"

#include "stock/motivos/InfoMotivo.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/config/Impressoras.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/EscolhaImpressora.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

namespace {

// Indexed by boxPosicao, so the order must follow the items of that list: index 1, \"Aberto\",
// gives A, index 2, \"Fechado\", gives F and index 3, \"Cancelado\", gives C.
const char *const kPosicoes[] = {"", "A", "F", "C"};
// One hook for the whole program, not one per form. While it is empty, imprime() falls back to
// ImprimirOrcamento.
TFormAt_OrcPedConsulta::Impressao impressao;

void imprime(int codigo, bool visualiza)
{
    if (impressao)
        impressao(codigo, visualiza);
    else
        ImprimirOrcamento(codigo, visualiza ? 1 : 0);
}

} // namespace

// Passing an empty function brings the normal print back.
void TFormAt_OrcPedConsulta::SetImpressaoOrcamento(Impressao f) { impressao = std::move(f); }

TFormAt_OrcPedConsulta::TFormAt_OrcPedConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormAt_OrcPedConsulta"));
    setWindowTitle(QStringLiteral("Orçamentos"));
    SetExibeF5(true);
    SetExibeF6(true);
    SetTabelaCores(QString());
    QFrame *p = pnlTop();
    auto *l = new QHBoxLayout(p);
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Faixa de Valores")});
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    edtCodigo = NovoEdit(p, "edtCodigo");
    edtCodigo->setMaxLength(6);
    // With at most six digits typed, the toInt() in Parametros() cannot overflow; an empty field
    // gives 0.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodigo));
    edtCodNome = NovoRotulo(p, "edtCodNome");
    edtCodNome->setFrameShape(QFrame::Panel);
    edtCodNome->setMinimumWidth(180);
    edtV1 = NovoEditMoeda(p, "edtV1");
    edtV2 = NovoEditMoeda(p, "edtV2");
    boxPosicao = NovaLista(p, "boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    l->addWidget(new QLabel(QStringLiteral("Data Inicial:"), p));
    l->addWidget(edtDt1);
    l->addWidget(new QLabel(QStringLiteral("Data Final:"), p));
    l->addWidget(edtDt2);
    l->addWidget(new QLabel(QStringLiteral("Posição:"), p));
    l->addWidget(boxPosicao);
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), p));
    l->addWidget(boxFiltro);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, edtCodNome, edtV1, edtV2, btnPesquisar})
        l->addWidget(w);
    l->addStretch();

    QWidget *nav = Controle("toolBar_Nav");
    btnEmit = new QPushButton(QStringLiteral("Emitir"), nav);
    btnEmit->setObjectName(QStringLiteral("btnEmit"));
    btnEmit->setToolTip(QStringLiteral("Emitir orçamento."));
    btnF3 = new QPushButton(QStringLiteral("F3 - Cancelar"), nav);
    btnF3->setObjectName(QStringLiteral("btnF3"));
    btnF3->setToolTip(QStringLiteral("F3 - Cancelar Orçamento."));
    // These buttons take neither the Enter key nor the focus, so clicking one leaves the focus in
    // the field being edited.
    for (QPushButton *b : {btnEmit, btnF3}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        if (QLayout *lay = nav->layout()) lay->addWidget(b);
    }
    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    QAction *um = popupOp->addAction(QStringLiteral("Orçamento"));
    um->setObjectName(QStringLiteral("Oramento1"));
    QAction *todos = popupOp->addAction(QStringLiteral("Todos Listados"));
    todos->setObjectName(QStringLiteral("odosListados1"));
    connect(um, &QAction::triggered, this, [this] { ExecutaProtegido([this] { Oramento1Click(); }); });
    connect(todos, &QAction::triggered, this, [this] { ExecutaProtegido([this] { odosListados1Click(); }); });
    connect(btnEmit, &QPushButton::clicked, this, [this] { popupOp->popup(QCursor::pos()); });
    AoClicarProtegido(btnF3, [this] { btnF3Click(); });
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the connections already made from this signal to the form, so that a click goes
    // through btnPrintClick below, which sets the title and columns before it calls the base
    // class.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, [this] { btnPrintClick(); });
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    // A change of position takes the same path as a change of filter, so it also empties the code
    // and the value range.
    connect(boxPosicao, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    // editingFinished comes on Enter and again when the focus leaves. The modified flag limits the
    // lookup to text the user has really edited, and edtCodigoExit clears it.
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (edtCodigo->isModified()) ExecutaProtegido([this] { edtCodigoExit(); });
    });
    // Colours rows just while \"Geral\" is selected, since the other choices ask for a single
    // position: A is blue, C is red and anything else keeps the default. The position is read by
    // row number because the row being painted need not be the current record.
    dbGrid()->SetCorCelula([this](const TDataSet &ds, int linha, const TField &) {
        if (boxPosicao->currentIndex() != 0) return QColor();
        const TField *c = ds.FindField(QStringLiteral("posicao"));
        const QString p = c ? ds.Bruto(linha, c->Index()).toString().trimmed() : QString();
        if (p == QLatin1String("A")) return QColor(Qt::blue);
        if (p == QLatin1String("C")) return QColor(Qt::red);
        return QColor();
    });
    // Puts the filter fields in step with the initial choice, as nothing has changed in the list
    // yet to trigger it.
    boxFiltroClick();
}

void TFormAt_OrcPedConsulta::FormShow()
{
    AtuCaptionMultiAnalise();
    TFormConsultaModulos::FormShow();
    // Without the right to print wholesale quotations the button is hidden. This is done after the
    // base class's FormShow, so its own handling of the form does not come later.
    Controle<QPushButton>("btnPrint")->setVisible(!DireitoNegado(SessaoAtual().direitos, QStringLiteral("nPrintPermOrcamentoAtacado")));
    boxFiltro->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index is already 0, so the reset is called directly
    // as well.
    boxFiltroClick();
}

// Empties the filter inputs before choosing which to show, so a customer code cannot be taken for
// a salesperson's after a switch. Filters 1 and 2 show the code and name, filter 3 shows the two
// values, and filter 0 shows none of them.
void TFormAt_OrcPedConsulta::boxFiltroClick()
{
    edtV1->SetValor(Currency(0));
    edtV2->SetValor(Currency(0));
    edtCodNome->clear();
    edtCodigo->clear();
    const int f = boxFiltro->currentIndex();
    lblCodigo->setText(boxFiltro->currentText().trimmed() + QStringLiteral(":"));
    lblCodigo->setVisible(f != 0);
    edtCodigo->setVisible(f == 1 || f == 2);
    edtCodNome->setVisible(f == 1 || f == 2);
    edtV1->setVisible(f == 3);
    edtV2->setVisible(f == 3);
}

void TFormAt_OrcPedConsulta::edtCodigoExit()
{
    // Cleared before the lookup: should the lookup take the focus and make editingFinished fire
    // again, the handler finds the text unmodified and does not start a second one.
    edtCodigo->setModified(false);
    if (edtCodigo->text().trimmed().isEmpty()) return;
    // The same field holds two kinds of code. Filter 2, \"Vendedor\", is looked up in tFunario,
    // and the other visible case, \"Cliente\", in tPessoa.
    TTabela *m = Dados().Modelo(boxFiltro->currentIndex() == 2 ? QStringLiteral("tFunario") : QStringLiteral("tPessoa"));
    if (m) SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, edtCodNome});
}

ParametrosOrcamentos TFormAt_OrcPedConsulta::Parametros() const
{
    ParametrosOrcamentos p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    // The list index is cast straight to the enum, so the items of boxFiltro and the values of
    // FiltroOrcamentos must keep the same order. An index of -1, no selection, is treated as 0.
    p.filtro = static_cast<FiltroOrcamentos>(qMax(0, boxFiltro->currentIndex()));
    p.codigo = edtCodigo->text().trimmed().toInt();
    p.valor1 = edtV1->Valor();
    p.valor2 = edtV2->Valor();
    p.posicao = QString::fromLatin1(kPosicoes[qMax(0, boxPosicao->currentIndex())]);
    const bool filtra = FiltraFilialAtual();
    // Branch 0 goes with no filtering by branch. The branch column is asked for when the session
    // has several branches and the list is not restricted to the current one, where it would
    // repeat the same value.
    p.filial = filtra ? SessaoAtual().codFilial : 0;
    p.colunaFilial = SessaoAtual().variasFiliais && !filtra;
    p.representante = tConfig::AtPedInfoRep();
    return p;
}

void TFormAt_OrcPedConsulta::btnPesquisarClick()
{
    // The two lists are matched by position, so a field added to one needs its name at the same
    // place in the other.
    VerificaEdits({edtDt1, edtDt2, edtCodigo, edtV1, edtV2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                                                             QStringLiteral("Código"), QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final")});
    const SqlConsulta s = SqlConsultaOrcamentos(Parametros());
    ConsultaSQL(s.sql, true, s.params);
}

// Adds the total column over the loaded rows by row number, which leaves the grid's current record
// where it is. Totals of 100 and 50.50 give 150.50 in 2 records. If the query has no such column
// the sum stays 0 and the records are still counted.
QString TFormAt_OrcPedConsulta::TotalTexto() const
{
    Currency total;
    const TField *t = tQry.FindField(QStringLiteral("total"));
    for (int l = 0; t && l < tQry.RecordCount(); ++l)
        total += Currency::fromVariant(tQry.Bruto(l, t->Index()));
    return QStringLiteral(" Total de ") + CurrToStr2(total) + QStringLiteral(" em ") + QString::number(tQry.RecordCount()) +
           QStringLiteral(" Registro(s).");
}

void TFormAt_OrcPedConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Código"}, {"emissao", "Emissão"}, {"dtValid", "Validade"}, {"posicao", "Posição"},
                        {"PLANOVND", "Plano de Venda"}, {"descacres", "Desc./Acrés."}, {"total", "Total"}, {"npedido", "Pedido"},
                        {"dtstatus", "Dt.Status"}, {"Usuario", "Usuário"}});
    // With one position selected the column would hold the same value on each row, so it is shown
    // just for \"Geral\".
    if (boxPosicao->currentIndex() != 0) OcultaCampos(tQry, {"posicao"});
    if (TField *f = tQry.FindField(QStringLiteral("Cliente"))) f->SetDisplayWidth(30);
    if (TField *f = tQry.FindField(QStringLiteral("PLANOVND"))) f->SetDisplayWidth(15);
    FormataCampos(tQry, {"descacres", "total"}, QStringLiteral("#,##0.00"));
    // Writes over the first label found in the status bar, so it has to run after the base class's
    // tQryAfterOpen.
    if (auto *barra = findChild<QStatusBar *>(QStringLiteral("BarraStatus")))
        if (auto *contagem = barra->findChild<QLabel *>()) contagem->setText(TotalTexto());
}

void TFormAt_OrcPedConsulta::btnF5Click() { AbrirForm<TFormAt_OrcPedLancto>(-1, true); }

void TFormAt_OrcPedConsulta::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    // The destructor refreshes the list however AbrirForm ends, by return or by exception. It goes
    // through ExecutaProtegido because an exception leaving a destructor would end the program.
    struct Atualiza { TFormAt_OrcPedConsulta *f; ~Atualiza() { ExecutaProtegido([this] { f->refreshInterno(); }); } } atualiza{this};
    AbrirForm<TFormAt_OrcPedLancto>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}

void TFormAt_OrcPedConsulta::Oramento1Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    imprime(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}

// Prints each listed quotation without preview, after a confirmation and the choice of a printer.
// The choice is stored before the first print, because the print call takes just the code and the
// preview flag and has no argument for a printer.
void TFormAt_OrcPedConsulta::odosListados1Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    if (!pergunta(QStringLiteral("Confirma emissão dos orçamento(s) listado(s)?") + QStringLiteral("\n") +
                  QStringLiteral("Obs.: Será impresso diretamente na Impressora, sem visualização.")))
        return;
    QString impressora;
    if (!EscolheImpressora(impressora)) Aviso(QStringLiteral("Abortado."));
    // the direct prints go to the printer kept for the quotation print: the
    // one just chosen becomes it
    if (!impressora.trimmed().isEmpty() && !GravaImpressoraRelat(ChaveImpressoraOrcamento(), impressora.trimmed()))
        Aviso(QStringLiteral("Não foi possível gravar a impressora escolhida."));
    const TField *c = tQry.FindField(QStringLiteral("codigo"));
    // Rows are read by number, so printing the list does not move the grid's current record.
    for (int l = 0; l < tQry.RecordCount(); ++l)
        imprime(tQry.Bruto(l, c->Index()).toInt(), false);
}

void TFormAt_OrcPedConsulta::btnF3Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    // Just position A may be cancelled. There is no return after the warning, so stopping here
    // relies on Aviso leaving the method by an exception.
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral("Função disponível para registro em \"Aberto\"."));
    MsgStatus(QStringLiteral("Aguarde..."));
    MsgStatusEscopo limpa;
    // The reason and the cancellation share one transaction, so a quotation is not left cancelled
    // without its reason, nor a reason stored for one still open. Any exception, including one
    // raised while the reason is being asked for, undoes both.
    TransacaoSql t;
    try {
        SolicitaMotivo(codigo, QStringLiteral("AT_ORCPED"));
        CancelaOrcamento(codigo);
        GravaMotivo();
        t.Confirma();
    } catch (...) {
        t.Cancela();
        // Rethrown so that the protected click handler still receives the error; it also skips the
        // refresh below.
        throw;
    }
    // Done after the commit, so the list is read again with the new position.
    refreshInterno();
}

void TFormAt_OrcPedConsulta::btnPrintClick()
{
    // The title, the hidden columns and the totals have to be set before the base class's method
    // is called, since that call does the printing.
    SetTituloRelatorio(QStringLiteral("Orçamentos efetuados entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" a ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Posição: ") +
                       boxPosicao->currentText().trimmed());
    SetCamposOcultos(QStringLiteral("dtValid;Usuário;Filial;dtStatus;nPedido"));
    SetCamposTotais(QStringLiteral("DESCACRES;TOTAL"));
    TFormConsultaModulos::btnPrintClick();
}
