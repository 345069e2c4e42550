/*
 * Searches the filed price requests, lets the user mark some of them and then posts or removes the
 * marked ones. The grid is the only store between those steps: the search writes each request as
 * text, the last column holds the mark, and one helper turns the marked rows back into requests
 * for both posting and removal. A new search replaces the rows and with them the marks.
 */
#include "stock/precificacao/UnitEstArquivoSolicitacao.h"

#include "stock/posting/ArquivoSolicitacao.h"

#include "stock/precificacao/ControlesPrecificacao.h"

#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both the text shown and the value compared, so each place that marks a row has to write exactly
// this constant.
const QString kSelecionado = QStringLiteral("Selecionado");
// Used to write the dates and to read them back, so seconds do not survive the grid: 14:35:50
// comes back as 14:35:00.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy hh:mm");

// An invalid date becomes an empty cell, which fromString turns into an invalid date again; a
// request without a period keeps that state on its way through the grid.
QString textoData(const QDateTime &d) { return d.isValid() ? d.toString(kFormatoData) : QString(); }

}  // namespace

TFormEstArquivoSolicitacao::TFormEstArquivoSolicitacao(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstArquivoSolicitacao"));
    setWindowTitle(QStringLiteral("Planilha de Solicitações"));
    auto *h = new QHBoxLayout(pnlCampos());
    h->addWidget(new QLabel(QStringLiteral("Solicitação:"), pnlCampos()));
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Geral"), QStringLiteral("Custo"), QStringLiteral("Venda"),
                                             QStringLiteral("Promoção")});
    h->addWidget(boxOp);
    h->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlCampos()));
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Usuário")});
    h->addWidget(boxFiltro);
    lblResp = NovoRotulo(pnlCampos(), "lblResp", QStringLiteral("Usuário:"));
    h->addWidget(lblResp);
    edtResp = NovoEditDigitos(pnlCampos(), "edtResp", 4);
    edtResp->setAccessibleName(QStringLiteral("Usuário"));
    edtResp->setMaximumWidth(70);
    h->addWidget(edtResp);
    edtNomeResp = NovoPainel(pnlCampos(), "edtNomeResp", 180);
    h->addWidget(edtNomeResp);
    btnPesquisar = NovoBotaoProtegido(pnlCampos(), "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    h->addWidget(btnPesquisar);
    h->addStretch();
    h->addWidget(NovoBotaoProtegido(pnlCampos(), "btnF6", QStringLiteral("F6 - Selecionar"), [this] { btnF6Click(); }));
    h->addWidget(NovoBotaoProtegido(pnlCampos(), "ToolButton1", QStringLiteral("Selec. Todos"), [this] { ToolButton1Click(); }));
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    // a double click marks the row, as F6 does; it never posts the requests
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // This must follow the disconnect, which removes every connection of this signal to the form
    // and would take the new one as well.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    DesativaEncerramentoDatabaseEmErro();
}

void TFormEstArquivoSolicitacao::FormShow()
{
    TFormRegLancto::FormShow();
    grid()->SetColunas({QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Vl. Venda"),
                        QStringLiteral("Dt. Solicitação"), QStringLiteral("Operação"), QStringLiteral("Valor"),
                        QStringLiteral("Parâmetro 1"), QStringLiteral("Parâmetro 2"), QStringLiteral("Campo"),
                        QStringLiteral("CodUser"), QStringLiteral("Usuário"), QStringLiteral("Status")});
    grid()->setMinimumSize(960, 360);
    grid()->ExpandirColuna(cDescricao);
    // These two columns are hidden but still filled, because the helper that rebuilds the requests
    // reads the field and the user's code from them.
    grid()->setColumnHidden(cCampo, true);
    grid()->setColumnHidden(cCodUser, true);
    // The signal comes only when the index changes, so the first display needs this call to hide
    // the user fields.
    boxFiltroChange();
}

void TFormEstArquivoSolicitacao::boxFiltroChange()
{
    const bool usuario = boxFiltro->currentIndex() == 1;
    // Cleared on each change, so that a user typed earlier is not still there when the filter is
    // chosen again.
    edtResp->clear();
    edtNomeResp->clear();
    AcessarVisible({lblResp, edtResp, edtNomeResp}, usuario);
}

void TFormEstArquivoSolicitacao::edtRespExit()
{
    if (edtResp->text().trimmed().isEmpty()) {
        edtNomeResp->clear();
        return;
    }
    // The columns and the target widgets pair up by position: CODIGO goes to the edit and NOME to
    // the panel beside it.
    SQL_Browser(*Dados().Modelo(QStringLiteral("tUsers")), edtResp->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtResp, edtNomeResp});
}

void TFormEstArquivoSolicitacao::btnPesquisarClick()
{
    const bool porUsuario = boxFiltro->currentIndex() == 1;
    // With the user filter on, an empty code is refused here; with it off, 0 is passed in place of
    // a user.
    if (porUsuario)
        VerificaEdits({edtResp}, {QStringLiteral("Usuário")});
    // The list position is cast straight to the enum, so the entries of boxOp must stay in the
    // order of FiltroSolicitacao, from Geral at 0 to Promoção at 3.
    const QList<SolicitacaoPreco> r =
        PesquisaSolicitacoes(FiltroSolicitacao(boxOp->currentIndex()), porUsuario ? StrToInt2(edtResp->text()) : 0);
    grid()->Limpar();
    // The values follow the order of Coluna, and the empty last one makes each row start unmarked.
    for (const SolicitacaoPreco &s : r)
        grid()->Adicionar({s.nome, QString::number(s.codprod), CurrToStr2(s.vendaAtual, 2), textoData(s.dtStatus), s.operacao, s.valor,
                           textoData(s.dt1), textoData(s.dt2), s.campo, QString::number(s.codUser), s.usuario, QString()});
    grid()->Primeiro();
    grid()->setFocus();
}

void TFormEstArquivoSolicitacao::btnF6Click()
{
    if (grid()->Vazia())
        return;
    const int l = grid()->Row();
    grid()->SetCells(cStatus, l, grid()->Cells(cStatus, l) == kSelecionado ? QString() : kSelecionado);
}

void TFormEstArquivoSolicitacao::ToolButton1Click()
{
    if (grid()->Vazia())
        return;
    // Data rows are counted from 1: with a RowCount of 4, rows 1 to 3 are marked.
    for (int l = 1; l < grid()->RowCount(); ++l)
        grid()->SetCells(cStatus, l, kSelecionado);
    grid()->Primeiro();
}

bool TFormEstArquivoSolicitacao::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    // Enter in the grid marks the row and is consumed here, so the base form does not act on it
    // too.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grid()->hasFocus()) {
        ExecutaProtegido([this] { btnF6Click(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, mods);
}

namespace {

// Rebuilds the marked rows from their cell texts. The product name, current price, request date
// and user name are not copied back, so the code that receives the list must not depend on them.
QList<SolicitacaoPreco> selecionadas(const tGrade &g)
{
    using F = TFormEstArquivoSolicitacao;
    QList<SolicitacaoPreco> r;
    for (int l = 1; l < g.RowCount(); ++l) {
        if (g.Cells(F::cStatus, l) != kSelecionado)
            continue;
        SolicitacaoPreco s;
        s.codprod = StrToInt2(g.Cells(F::cCodigo, l));
        s.operacao = g.Cells(F::cOperacao, l);
        s.valor = g.Cells(F::cValor, l);
        s.dt1 = QDateTime::fromString(g.Cells(F::cParam1, l), kFormatoData);
        s.dt2 = QDateTime::fromString(g.Cells(F::cParam2, l), kFormatoData);
        s.campo = g.Cells(F::cCampo, l).trimmed();
        s.codUser = StrToInt2(g.Cells(F::cCodUser, l));
        r << s;
    }
    return r;
}

}  // namespace

void TFormEstArquivoSolicitacao::btnF3Click()
{
    if (grid()->Vazia())
        return;
    // Answering no raises EAbort, which ends the step before anything is removed.
    if (!pergunta(QStringLiteral("Este procedimento remove os registros selecionados.\nDeseja continuar?")))
        throw EAbort();
    try {
        // EAbort passes through without a message because it stands for a deliberate stop; other
        // exceptions first show the alert and then go on to the caller.
        RemoveSolicitacoes(selecionadas(*grid()));
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    // Reached only after a successful removal. The unmarked rows go too, so a new search is needed
    // to see what is left.
    grid()->Limpar();
    FocusPrin();
}

void TFormEstArquivoSolicitacao::processaF7()
{
    // There is no check for an empty selection here: without marked rows PostaSolicitacoes
    // receives an empty list.
    PostaSolicitacoes(selecionadas(*grid()));
}
