/*
 * Searches consignments and runs the actions on the listed rows: entry, printing, item totals,
 * closing, cancelling and price update. btnPesquisarClick checks the fields, stores the criteria
 * in pesquisado_ and opens tQry through the base class, whose tQryAfterOpen hook sets labels and
 * display texts. Actions on one row get its code from codigoSelecionado, and those that may change
 * data refresh the list afterwards. The batch print and the item totals read pesquisado_ rather
 * than the controls, which may have been edited since the search.
 */
#include "logistics/consignacao/UnitAt_ConsigCon.h"

#include "logistics/consignacao/UnitAt_ConsigFE.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/wholesale/UnitAt_Consig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

TFormAt_ConsigCon::TFormAt_ConsigCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormAt_ConsigCon"));
    setWindowTitle(QStringLiteral("Consignações"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetExibeF5(true);
    SetExibeF6(true);
    SetCamposTotais(QStringLiteral("VALOR"));
    SetCamposOcultos(QStringLiteral("DTSTATUS;USUARIO"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    PeriodoNaGrade(g, 0, 0, edtDt1, "edtDt1", edtDt2, "edtDt2");
    // Filtro() casts the index of this list straight to FiltroConsig::Posicao, so the order of the
    // texts must follow that enum.
    boxPosicao = ListaNaGrade(g, 0, 3, QStringLiteral("Posição:"), "boxPosicao",
                              {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"),
                               QStringLiteral("Cancelado")});
    // The same holds here for FiltroConsig::Tipo. btnAnaliticoClick also goes the other way, using
    // the stored type as an index to get the text back.
    boxFiltro = ListaNaGrade(g, 0, 5, QStringLiteral("Filtro:"), "boxFiltro",
                             {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Rota")});
    lblFiltro = NovoRotulo(p, "lblFiltro");
    g->addWidget(lblFiltro, 1, 0);
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 6);
    g->addWidget(edtCodigo, 1, 1);
    pnlNome = NovoPainel(p, "pnlNome", 200);
    g->addWidget(pnlNome, 1, 2, 1, 4);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    g->addWidget(btnPesquisar, 1, 6);

    QLayout *nav = Controle(QStringLiteral("toolBar_Nav"))->layout();
    auto botao = [&](const char *nome, const QString &texto, const QString &dica) {
        return NovoBotaoDeBarra(this, nav, nome, texto, dica);
    };
    btnEmit = botao("btnEmit", QStringLiteral("Emitir"), QStringLiteral("Emite a consignação selecionada."));
    btnEmitLote = botao("btnEmitLote", QStringLiteral("Emitir em Lote"), QStringLiteral("Emissão das consignações em lote."));
    btnAnalitico = botao("btnAnalitico", QStringLiteral("Analítico"), QStringLiteral("Analítico dos Itens da Consulta"));
    btnFechto = botao("btnFechto", QStringLiteral("Fechamento"), QStringLiteral("Fechamento da consignação selecionada."));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    btnAtualizaPreco = botao("btnAtualizaPreco", QStringLiteral("Atualizar preços"), QStringLiteral("Atualizar preços"));
    // The setting is trimmed and compared without regard to case: " true " shows the batch button,
    // while an empty value or "1" hides it.
    btnEmitLote->setVisible(LeConfig(QStringLiteral("AtFechtoDurlo")).trimmed().toUpper() == QLatin1String("TRUE"));

    using F = TFormAt_ConsigCon;
    AoClicarProtegido(btnPesquisar, this, &F::btnPesquisarClick);
    AoClicarProtegido(btnEmit, this, &F::btnEmitClick);
    AoClicarProtegido(btnEmitLote, this, &F::mEmitLoteClick);
    AoClicarProtegido(btnAnalitico, this, &F::btnAnaliticoClick);
    AoClicarProtegido(btnFechto, this, &F::btnFechtoClick);
    AoClicarProtegido(btnCancelar, this, &F::btnCancelarClick);
    AoClicarProtegido(btnAtualizaPreco, this, &F::btnAtualizaPrecoClick);
    // The F5 and F6 buttons come from the base form, so they are looked up by name and connected
    // only when found.
    if (auto *f5 = Controle<QPushButton>(QStringLiteral("btnF5"))) AoClicarProtegido(f5, this, &F::btnF5Click);
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) AoClicarProtegido(f6, this, &F::btnF6Click);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });

    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    // Setting up the filter list before the connection above raised no call, so the code field and
    // its label are put in their starting state here.
    boxFiltroClick();
}

// The code field and the name panel are of use only with a customer or route filter; the same flag
// drives both. btnPesquisarClick later relies on the field being hidden to know that no code is
// required.
void TFormAt_ConsigCon::boxFiltroClick()
{
    const bool codigo = boxFiltro->currentIndex() != FiltroConsig::Nenhum;
    MostraCodigoDoFiltro(boxFiltro, lblFiltro, edtCodigo, codigo, pnlNome, codigo);
}

// Resolves the typed code when the field loses focus. The old name is cleared first, so an emptied
// field or a missing model never leaves the name of an earlier code on screen.
void TFormAt_ConsigCon::edtCodigoExit()
{
    pnlNome->clear();
    if (edtCodigo->text().trimmed().isEmpty()) return;
    const bool cliente = boxFiltro->currentIndex() == FiltroConsig::Cliente;
    TTabela *m = Dados().Modelo(cliente ? QStringLiteral("tPessoa") : QStringLiteral("tRota"));
    if (!m) return;
    bool achou;
    if (cliente) {
        // Limits the customer search to those who appear in at_consig. The restriction object
        // lives until the end of this block, so the search has to run inside it; routes are
        // searched without it.
        RestricaoConsulta r(QStringLiteral(" WHERE cliente.codigo IN (SELECT resp FROM at_consig)"));
        achou = SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
    } else {
        achou = SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
    }
    // A code with no match is wiped, so the field does not keep a number without a name beside it.
    if (!achou) {
        edtCodigo->clear();
        pnlNome->clear();
    }
}

// Takes a snapshot of the controls. The branch is not a choice on screen: it comes from the
// session.
FiltroConsig TFormAt_ConsigCon::Filtro() const
{
    FiltroConsig f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    f.posicao = FiltroConsig::Posicao(boxPosicao->currentIndex());
    f.tipo = FiltroConsig::Tipo(boxFiltro->currentIndex());
    f.codigo = StrToInt2(edtCodigo->text());
    f.filial = SessaoAtual().codFilial;
    return f;
}

void TFormAt_ConsigCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // isHidden is true only when the field itself was hidden, whatever the state of its parents,
    // so it tells whether the current filter asks for a code. The filter's own text names the
    // field in the message.
    if (!edtCodigo->isHidden()) VerificaEdits({edtCodigo}, {boxFiltro->currentText()});
    // Equal dates pass, which gives a one-day search; only a start later than the end is refused.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // Stored after the checks, so a refused search leaves the criteria of the list still on screen
    // untouched.
    pesquisado_ = Filtro();
    ParametrosSql p;
    const QString sql = consig_SqlConsulta(pesquisado_, p);
    SetTituloRelatorio(windowTitle());
    ConsultaSQL(sql, true, p);
}

void TFormAt_ConsigCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The field settings of the consignment model are copied first; the labels and the format
    // below come after, so they have the last word.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tConsig"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"codigo", "Código"}, {"data", "Data"}, {"posicao", "Posição"}, {"cliente", "Cliente"}, {"valor", "Valor"},
                        {"usuario", "Usuário"}, {"dtstatus", "Dt. Status"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("###,###,##0.00"));
    // Changes only the text shown. F and C have their own words and any other value reads
    // "Aberto". The handlers below compare the stored letter, not this text.
    if (TField *c = tQry.FindField(QStringLiteral("posicao")))
        c->SetOnGetText([](const TField &f) {
            const QString l = f.AsString().trimmed();
            return l == QLatin1String("F") ? QStringLiteral("Fechado") : l == QLatin1String("C") ? QStringLiteral("Cancelado") : QStringLiteral("Aberto");
        });
}

// Gives the code of the current row, taking 0 for a closed or empty query so that the same test
// covers all cases. Callers use the result without testing it, counting on Aviso not returning.
// The const_cast is there because the query is read through calls made on a non-const object.
int TFormAt_ConsigCon::codigoSelecionado() const
{
    auto &q = const_cast<TQuery &>(tQry);
    const int c = q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("codigo")).AsInteger() : 0;
    if (c <= 0) Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    return c;
}

// Opens the entry form with -1 where btnF6Click passes a code. The list may not have been searched
// yet, so it is refreshed only when a result is showing.
void TFormAt_ConsigCon::btnF5Click()
{
    AbrirFormDe<TFormAt_Consig>(this, -1);
    if (EmResultado()) refreshInterno(true);
}

void TFormAt_ConsigCon::btnF6Click()
{
    const int codigo = codigoSelecionado();
    AbrirFormDe<TFormAt_Consig>(this, codigo);
    refreshInterno(true);
}

void TFormAt_ConsigCon::btnEmitClick() { ImprimirConsignacao(codigoSelecionado()); }

// Prints every row of the current list after a confirmation. For a route search that has a note,
// the note is offered for editing and saved before the first print; cancelling that input stops
// the whole batch.
void TFormAt_ConsigCon::mEmitLoteClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (!pergunta(QStringLiteral("Esta opção imprime direto na impressora (sem visualização) as Consignações expostas na consulta atual.\n"
                                 "Deseja continuar?")))
        return;
    if (pesquisado_.tipo == FiltroConsig::Rota) {
        QString texto;
        if (const int nota = consig_NotaDaRota(pesquisado_.codigo, texto); nota > 0) {
            if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Nota de Observação:"), texto))
                Aviso(QStringLiteral("Nota de observação cancelada.\nNão é possível concluir com a solicitação."));
            consig_GravaNota(nota, texto);
        }
    }
    // The destructor turns direct printing off on every way out, including an exception in the
    // middle of the loop. Without it, later single prints would also skip the preview.
    struct Desliga { ~Desliga() { SetConsignacaoDireta(false); } } desliga;
    SetConsignacaoDireta(true);
    for (tQry.First(); !tQry.Eof(); tQry.Next()) ImprimirConsignacao(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
}

// Opens a query of its own over the stored criteria, so the position in the list is not disturbed.
// tQry needs to be open, since before the first search pesquisado_ holds no criteria, but it may
// be empty.
void TFormAt_ConsigCon::btnAnaliticoClick()
{
    if (!tQry.Active()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    consig_AbreAnalitico(pesquisado_, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(q, {{"codigo", "Código"}, {"nome", "Descrição"}, {"un", "Un."}, {"quant", "Quantidade"}});
    FormataCampos(q, {"quant"}, QStringLiteral("###,##0.###"));
    // Period and filter type come from the stored search, so the heading matches the items even if
    // the controls were changed later.
    QString titulo = QStringLiteral("Relação de Itens Consignados entre ") + pesquisado_.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" e ") + pesquisado_.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\nFiltro: ") +
                     boxFiltro->itemText(pesquisado_.tipo);
    if (pesquisado_.codigo > 0) titulo += QStringLiteral(" - ") + QString::number(pesquisado_.codigo) + QStringLiteral(" :: ") + pnlNome->text();
    SQL_Totaliza(titulo, q, QStringLiteral("QUANT"));
}

void TFormAt_ConsigCon::btnFechtoClick()
{
    // Has to come first: it makes sure there is a current row before posicao is read below. Only
    // cancelled consignments are turned away, so a closed one still opens.
    const int codigo = codigoSelecionado();
    // its balances would show as before the cancellation
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C"))
        Aviso(QStringLiteral("Consignação cancelada não pode ser fechada."));
    AbrirFormDe<TFormAt_ConsigFE>(this, codigo);
    refreshInterno(true);
}

// Stricter than the closing: the stored letter must be exactly A, so both closed and cancelled
// rows are refused before the question is asked.
void TFormAt_ConsigCon::btnCancelarClick()
{
    const int codigo = codigoSelecionado();
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral("Cancelamento disponível apenas para Consignação em Aberto."));
    if (!pergunta(QStringLiteral("Confirma cancelamento?"))) return;
    {
        // The inner block ends the status message before the list is refreshed, also when the
        // cancellation throws.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde..."));
        consig_Cancela(codigo);
    }
    refreshInterno(true);
}

void TFormAt_ConsigCon::btnAtualizaPrecoClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (!pergunta(QStringLiteral("Esta opção atualiza os preços de venda das consignações filtradas abaixo.\nDeseja continuar?"))) return;
    // The codes are collected in full first and handed over in one call, so the update does not
    // depend on the query's position.
    QList<int> codigos;
    for (tQry.First(); !tQry.Eof(); tQry.Next()) codigos << tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    {
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde..."));
        consig_AtualizaPrecos(codigos);
    }
    // The loop left the query past its last row; it goes back to the first before the refresh.
    tQry.First();
    refreshInterno(true);
}
