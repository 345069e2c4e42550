/*
 * Lists the transfers between stock points, finishes them and reports what was moved. A search
 * fills the result of the base class, and the handlers act on the number selected there, reloading
 * the list after a change. Confirming takes two steps: the consult checks the number and opens the
 * assistant with it, and the assistant posts through tre_Confirma with the remarks as edited. The
 * report form runs its own query and hands it to a TFormRelat that breaks the rows into groups and
 * subgroups, with a total for both.
 */
#include "stock/transferencia/UnitEstTransferenciaConsulta.h"

#include "stock/dialogos/ColunasRelatEstoque.h"
#include "stock/posting/TransferenciaEstoque.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/transferencia/UnitEstTransfLojaCon.h"
#include "stock/transferencia/UnitEstTransferenciaReg.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

// ---- consult -------------------------------------------------------------------------

TFormEstTransferenciaConsulta::TFormEstTransferenciaConsulta(QWidget *parent) : TFormConsultaPeriodoPosicao(parent, "edtFiltro", true)
{
    setObjectName(QStringLiteral("FormEstTransferenciaConsulta"));
    setWindowTitle(QStringLiteral("Transferência de Estoque"));
    edtFiltro = edtNumero();

    btnEmit = BotaoDoResultado(this, "btnEmit", QStringLiteral("Emitir"), QStringLiteral("Emite a transferência selecionada."),
                               [this] { btnEmitClick(); });
    btnEtiq = BotaoDoResultado(this, "btnEtiq", QStringLiteral("Etiquetas"),
                               QStringLiteral("Emite etiquetas dos itens da transferência selecionada."), [this] { btnEtiqClick(); });
    mObs = BotaoDoResultado(this, "mObs", QStringLiteral("Observação"), QStringLiteral("Nota de Observação."), [this] { mObsClick(); });
    mEstConfirm = BotaoDoResultado(this, "mEstConfirm", QStringLiteral("Confirmar"), QStringLiteral("Confirmar Transferência Selecionada."),
                                   [this] { mEstConfirmClick(); });
    btnCancelar = BotaoDoResultado(this, "btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), [this] { btnCancelarClick(); });
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
}

void TFormEstTransferenciaConsulta::btnPesquisarClick()
{
    // Edits and captions are paired by position, so the two lists must stay in step. The third
    // caption is the chosen filter's name.
    VerificaEdits({edtDt1, edtDt2, edtFiltro}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText()});
    // Equal dates pass, so one day is a valid period; just a start after the end is refused, and
    // the refusal aborts before the query is built.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial maior que final."));
    const int numero = boxFiltro->currentIndex() > 0 ? StrToInt2(edtFiltro->text()) : 0;
    // The title is fixed at search time from the choices that produce the rows, so later changes
    // to the lists do not alter the heading of a result already open. With no filter, numero is 0
    // and the last part is left blank instead of printing 0.
    SetTituloRelatorio(QStringLiteral("Transferências do Estoque entre %1 a %2 :: Posição: %3\nFiltro: %4 %5")
                           .arg(edtDt1->text(), edtDt2->text(), boxPosicao->currentText(), boxFiltro->currentText(),
                                numero > 0 ? QString::number(numero) : QString()));
    ParametrosSql p;
    const QString sql = tre_SqlConsulta(edtDt1->Data(), edtDt2->Data(), LetraPosicao(boxPosicao->currentIndex()), numero, p);
    ConsultaSQL(sql, true, p);
}

void TFormEstTransferenciaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TTabela *m = Dados().Modelo(QStringLiteral("tTransest"))) SQL_CopiaCampos(*m, tQry);
}

void TFormEstTransferenciaConsulta::btnF5Click() { AbrirForm<TFormEstTransferenciaReg>(0, true); }

void TFormEstTransferenciaConsulta::btnF6Click() { AbrirForm<TFormEstTransferenciaReg>(selecionado(), true); }

void TFormEstTransferenciaConsulta::btnEmitClick() { TFormEstTransferenciaReg::RelatSimples(selecionado()); }

// The label routine is the one of the branch consult; "TR" makes it pick the items and the form
// tag of this kind of transfer.
void TFormEstTransferenciaConsulta::btnEtiqClick() { TFormEstTransfLojaCon::etiq(selecionado(), QStringLiteral("TR")); }

void TFormEstTransferenciaConsulta::mObsClick()
{
    const int numero = selecionado();
    // The position is read from the row loaded in the list, with no new query. The reload after
    // each posting in this form is what brings it up to date, so keep refreshInterno at the end of
    // any handler that changes a transfer.
    if (tQry.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed() != QLatin1String("A"))
        Aviso(QStringLiteral("Disponível somente para transferências com posição em \"Aberto\"."));
    // The box opens with the present remarks and returns the edited text in the same variable.
    // Leaving it, or confirming a blank text, is refused, so this way the remarks can be replaced
    // but not erased.
    QString obs = tQry.FieldByName(QStringLiteral("OBS")).AsString().trimmed();
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Observações:"), obs) || obs.trimmed().isEmpty())
        Aviso(QStringLiteral("Nota de Observação não confirmada ou não informada."));
    tre_GravaObservacao(numero, obs);
    refreshInterno();
}

void TFormEstTransferenciaConsulta::mEstConfirmClick()
{
    const int numero = selecionado();
    tre_ChecaConfirmacao(numero);
    // The number given here reaches the assistant as its Tag(). The list is reloaded after it
    // closes whether or not it confirmed, so Confirmado() is not consulted.
    AbrirForm<TFormEstTransferenciaConfirm>(numero, true);
    refreshInterno();
}

void TFormEstTransferenciaConsulta::btnCancelarClick()
{
    const int numero = selecionado();
    // The check stands before the question, so that a refused transfer is not offered for
    // cancelling. Answering no leaves the list as it is, with no reload.
    tre_ChecaCancelamento(numero);
    if (!pergunta(QStringLiteral("Confirma cancelamento da transferência?\nObs.: A operação não poderá ser desfeita."))) return;
    tre_Cancela(numero);
    refreshInterno();
}

// ---- confirmation ----------------------------------------------------------------------

TFormEstTransferenciaConfirm::TFormEstTransferenciaConfirm(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstTransferenciaConfirm"));
    setWindowTitle(QStringLiteral("Transferência do Estoque"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Assistente de Finalização."), pnlCampos()));
    edtNumero = NovoEdit(pnlCampos(), "edtNumero");
    edtEmissao = NovoEdit(pnlCampos(), "edtEmissao");
    edtReq = NovoEdit(pnlCampos(), "edtReq");
    // These three fields just identify the transfer: read-only, and without focus so that Tab
    // skips them. The remarks stay editable because they are posted along with the confirmation.
    for (QLineEdit *e : {edtNumero, edtEmissao, edtReq}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtObs = NovoControle<QPlainTextEdit>(pnlCampos(), "edtObs");
    edtObs->setMaximumHeight(60);
    f->addRow(QStringLiteral("Número:"), edtNumero);
    f->addRow(QStringLiteral("Emissão:"), edtEmissao);
    f->addRow(QStringLiteral("Requerente:"), edtReq);
    f->addRow(QStringLiteral("Observação:"), edtObs);
}

void TFormEstTransferenciaConfirm::FormShow()
{
    TFormConfRelat2::FormShow();
    // The form is filled from the database on every show, for the number held in Tag(). The fields
    // are cleared first so that nothing typed earlier remains.
    LimparCampos();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT emissao, requerente, obs FROM transest WHERE codigo = :n"), {{QStringLiteral("n"), Tag()}}, &q);
    edtNumero->setText(QStringLiteral("%1").arg(Tag(), 6, 10, QLatin1Char('0')));
    edtEmissao->setText(QLocale().toString(q.FieldByName(QStringLiteral("EMISSAO")).AsDateTime(), QStringLiteral("dd/MM/yyyy HH:mm")));
    edtReq->setText(q.FieldByName(QStringLiteral("REQUERENTE")).AsString().trimmed());
    // The stored remarks go into the edit that ProcessarRelat sends back, so confirming without
    // touching them posts the same text, apart from blanks at the ends.
    edtObs->setPlainText(q.FieldByName(QStringLiteral("OBS")).AsString().trimmed());
    edtObs->setFocus();
}

void TFormEstTransferenciaConfirm::ProcessarRelat()
{
    // The posting comes first: if it aborts, confirmado_ stays false and accept is not reached, so
    // the assistant remains open with the remarks as typed.
    tre_Confirma(Tag(), edtObs->toPlainText());
    confirmado_ = true;
    accept();
}

// ---- report ----------------------------------------------------------------------------

TFormEstRelatTransferencia::TFormEstRelatTransferencia(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstRelatTransferencia"));
    setWindowTitle(QStringLiteral("Relação de Transferências"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Relação de Transferências de Estoque."), pnlCampos()));
    LinhaDePeriodo(f, pnlCampos(), edtDt1, edtDt2);
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Loja/Depósito"), QStringLiteral("Depósito/Loja")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Produto")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    // Code and name share one panel, so boxFiltroClick can show or hide them together with a
    // single call, plus one for the label.
    pnlNomeCod = NovoControle<QWidget>(pnlCampos(), "pnlNomeCod");
    auto *cod = new QHBoxLayout(pnlNomeCod);
    cod->setContentsMargins(0, 0, 0, 0);
    edtCodigo = NovoEditDigitos(pnlNomeCod, "edtCodigo", 6);
    edtNomeCod = NovoEdit(pnlNomeCod, "edtNomeCod");
    edtNomeCod->setReadOnly(true);
    edtNomeCod->setFocusPolicy(Qt::NoFocus);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNomeCod, 1);
    lblNomeCod = NovoRotulo(pnlCampos(), "lblNomeCod", QStringLiteral("Código:"));
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNomeCod->setAccessibleName(QStringLiteral("Nome"));
    f->addRow(lblNomeCod, pnlNomeCod);
    // Connected after the label, the panel and both edits exist, because the handler touches all
    // of them.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

void TFormEstRelatTransferencia::FormShow()
{
    TFormConfRelat2::FormShow();
    // The signal comes with a change of the filter and not with opening the form, so the first
    // state of the code line is set by hand.
    boxFiltroClick();
    edtDt1->Limpa();
    edtDt2->Limpa();
    edtDt1->setFocus();
}

void TFormEstRelatTransferencia::boxFiltroClick()
{
    const bool codigo = boxFiltro->currentIndex() > 0;
    // A code belongs to the table of the filter: 12 as a group is not 12 as a subgroup. It is
    // therefore cleared on any change, together with the name found for it.
    edtCodigo->clear();
    edtNomeCod->clear();
    lblNomeCod->setVisible(codigo);
    pnlNomeCod->setVisible(codigo);
}

void TFormEstRelatTransferencia::edtCodigoExit()
{
    const int filtro = boxFiltro->currentIndex();
    // The indexes follow the order of the boxFiltro list: 1 group, 2 subgroup, 3 product. With 0
    // there is no table to look in and the name is empty. A new filter needs its place in the
    // list, here and in tre_SqlRelatorio.
    ProcuraCodigo(filtro == 0   ? QString()
                  : filtro == 1 ? QStringLiteral("tGrupo")
                  : filtro == 2 ? QStringLiteral("tSubgrupo")
                                : QStringLiteral("tEstoque"),
                  edtCodigo, edtNomeCod);
}

void TFormEstRelatTransferencia::ProcessarRelat()
{
    VerificaPeriodo(edtDt1, edtDt2, {edtCodigo}, {QStringLiteral("Código")});
    ParametrosSql p;
    // Both lists go in as indexes, 0 for "Loja/Depósito" and 1 for "Depósito/Loja" in the first,
    // so their order must match what the SQL builder expects.
    const QString sql = tre_SqlRelatorio(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), boxFiltro->currentIndex(),
                                         StrToInt2(edtCodigo->text()), p);
    SQL_Consulta(sql, p, &tQry, 600);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tRazaLoja"))) SQL_CopiaCampos(*m, tQry);
    TFormRelatEstTransferencia r(QStringLiteral("Transferência de Estoque ( %1 ) entre %2 a %3").arg(boxOp->currentText(), edtDt1->text(), edtDt2->text()),
                                 tQry);
    MsgStatus();
    r.Visualizar();
}

namespace {

// "prefixo" + the group's name + separator + its total quantity.
TControleRelat &totalDoGrupo(TFormRelat &r, TBandaRelat &banda, const QString &nome, const QString &prefixo, const char *campoNome,
                             const QString &separador)
{
    TControleRelat &c = r.Adiciona(banda, nome, TipoControleRelat::Calculado, QString(), QRectF(60, 0.5, 130, 4.5));
    const QString campo = QString::fromLatin1(campoNome);
    // The text is worked out when the band is printed, long after this function has returned, so
    // the lambda holds copies; captured references to the parameters would dangle.
    c.calculo = [prefixo, campo, separador](const RelContexto &ctx) {
        // Static, so the expression is built once and serves both the group and the subgroup
        // totals. What it adds up depends on the context passed to avalia, not on the expression.
        static const ExpressaoRelat soma(QStringLiteral("SUM(QUANT)"));
        return prefixo + ctx.valor(campo).toString().trimmed() + separador +
               FormataNumeroMascara(QStringLiteral("###,###,##0.000"), soma.avalia(ctx, ctx.linha).toDouble());
    };
    c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    c.fonte = RelFontePadrao(8, true);
    return c;
}

TControleRelat &cabecalhoDoGrupo(TFormRelat &r, TBandaRelat &banda, const QString &nome, const char *codigo, const char *campoNome, double x)
{
    TControleRelat &c = r.Adiciona(banda, nome, TipoControleRelat::Calculado, QString(), QRectF(x, 0.5, 150, 4.5));
    const QString cod = QString::fromLatin1(codigo), campo = QString::fromLatin1(campoNome);
    // Gives code and name joined by a dot: code 12 with name X prints "12.X". The copies are
    // captured for the same reason as in the totals.
    c.calculo = [cod, campo](const RelContexto &ctx) {
        return ctx.valor(cod).toString().trimmed() + QLatin1Char('.') + ctx.valor(campo).toString().trimmed();
    };
    c.fonte = RelFontePadrao(8, true);
    return c;
}

} // namespace

TFormRelatEstTransferencia::TFormRelatEstTransferencia(const QString &titulo, TDataSet &dados)
{
    SetTitulo(titulo);
    ColunasRelatEstoque(*this, {{"Codigo", "Código", "CODIGO", 0, 18},
                                {"Nome", "Descrição", "NOME", 20, 130},
                                {"Quant", "Quantidade", "QUANT", 160, 30, "###,###,##0.000"}});
    // The group is added before the subgroup, which makes it the outer level. The headings show
    // the nesting too: the subgroup starts at 5, the group at 0.
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("CODGRUPO"));
    cabecalhoDoGrupo(*this, g.cabecalho, QStringLiteral("txtGrupo"), "CODGRUPO", "GRUPO", 0);
    // The total box runs from 60 to 190 and is aligned right, so the sum ends under the quantity
    // column (160 + 30). For a group X the line reads "Total no Grupo X: " and the sum; the
    // subgroup puts its name in brackets.
    totalDoGrupo(*this, g.rodape, QStringLiteral("txtTotalGrupo"), QStringLiteral("Total no Grupo "), "GRUPO", QStringLiteral(": "));
    TGrupoRelat &s = AdicionaGrupo(QStringLiteral("CODSUB"));
    cabecalhoDoGrupo(*this, s.cabecalho, QStringLiteral("txtSubgrupo"), "CODSUB", "SUBGRUPO", 5);
    totalDoGrupo(*this, s.rodape, QStringLiteral("txtTotalSubgrupo"), QStringLiteral("Total no Subgrupo ("), "SUBGRUPO", QStringLiteral("): "));
    SetDataSet(dados);
}
