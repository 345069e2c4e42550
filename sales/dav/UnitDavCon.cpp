/*
 * Lists the DAVs of the session's branch by date, position and one optional filter, and runs the
 * actions on the selected row: edit, replicate, print, change position, cancel, deliver and
 * compare costs. btnPesquisarClick builds the SQL and keeps it in sql_ and params_, from which
 * btnPrintClick later makes the listing report. Most actions take the key from CodigoDaLinha(),
 * check the position or a right, do their work through the entry form or the dav_ and ve_
 * routines, and then call refreshInterno. The handlers are connected through protected wrappers,
 * because a refusal leaves a method by Aviso or Abort.
 */
#include "sales/dav/UnitDavCon.h"

#include "sales/documento/DadosDav.h"

#include "sales/dav/ImprimirDav.h"
#include "sales/dav/UnitDavConRelat.h"
#include "sales/dav/UnitDavReg.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "stock/motivos/InfoMotivo.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

namespace {

// Opens the delivery screen; it stays empty until SetAberturaEntregaDav is called, and
// btnCtrlEClick tests it before use. One value serves every instance of the form.
AberturaEntregaDav aberturaEntrega;

// These values are the indexes of the entries in boxFiltro, so their order must follow the list in
// the constructor. The salesperson and representative entries are missing here because FormShow
// adds them at run time and keeps their indexes in members.
enum Filtro { fNenhum, fCliente, fValores, fNumero, fOperador };

// Position letters by index of cbxPosicao: entry 4, "Replicado", gives "L". Index 0, "Geral", has
// no letter and adds no condition. A change in either list must be made in both.
const char *const kPosicoes[] = {"", "A", "E", "F", "L", "D", "P", "C"};

// Only the text TRUE, in any case, turns a setting on; an empty or different value reads as off.
bool ligado(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("TRUE"); }

} // namespace

void SetAberturaEntregaDav(AberturaEntregaDav abre) { aberturaEntrega = std::move(abre); }

// Builds the filter row, the extra buttons and the position menu over the base consult form, then
// connects them. The visibility that depends on settings and rights is left to FormShow.
TFormDavCon::TFormDavCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormDavCon"));
    setWindowTitle(QStringLiteral("Processos Auxiliares (DAV)"));
    SetExibeF5(true);
    SetExibeF6(true);
    SetTabelaCores(QString());
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    edtData1 = NovoControle<TEditDate>(p, "edtData1");
    edtData2 = NovoControle<TEditDate>(p, "edtData2");
    cbxPosicao = NovaLista(p, "cbxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Emitido"), QStringLiteral("Fechado"),
                          QStringLiteral("Replicado"), QStringLiteral("Devolvido"), QStringLiteral("Pendente"),
                          QStringLiteral("Cancelado")});
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Faixa de Valores"),
                         QStringLiteral("Número"), QStringLiteral("Operador")});
    lblCodFiltro = NovoRotulo(p, "lblCodFiltro");
    edtCodFiltro = NovoEdit(p, "edtCodFiltro");
    // Digits only, so the search never gets a sign or a letter to convert; an empty text is still
    // accepted.
    edtCodFiltro->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodFiltro));
    lblNomeFiltro = NovoRotulo(p, "lblNomeFiltro");
    edtValor1 = NovoControle<TEditNum>(p, "edtValor1");
    edtValor2 = NovoControle<TEditNum>(p, "edtValor2");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    int col = 0;
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), p), 0, col++);
    g->addWidget(edtData1, 0, col++);
    g->addWidget(edtData2, 0, col++);
    g->addWidget(new QLabel(QStringLiteral("Posição:"), p), 0, col++);
    g->addWidget(cbxPosicao, 0, col++);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 0, col++);
    g->addWidget(boxFiltro, 0, col++);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodFiltro, edtCodFiltro, lblNomeFiltro, edtValor1, edtValor2, btnPesquisar})
        g->addWidget(w, 0, col++);

    // F7 stays beside the filters (replicating asks the number when nothing is listed)
    auto *barra = layout() && layout()->count() > 0 ? qobject_cast<QHBoxLayout *>(layout()->itemAt(0)->layout()) : nullptr;
    btnF7 = NovoBotao(this, "btnF7", QStringLiteral("F7 - Replicar"));
    // Clicking F7 does not take the keyboard focus from the grid or from the filter being typed.
    btnF7->setFocusPolicy(Qt::NoFocus);
    // Without the expected bar the button still exists as a child of the form, so the code that
    // shows or renames it needs no null test.
    if (barra) barra->insertWidget(2, btnF7);
    QWidget *nav = Controle("toolBar_Nav");
    QLayout *layNav = nav->layout();
    btnEmit = NovoBotaoDeBarra(this, layNav, "btnEmit", QStringLiteral("Emitir"));
    btnEmit->setToolTip(QStringLiteral("Emite o DAV vinculado ao registro selecionado."));
    btnCtrlE = NovoBotaoDeBarra(this, layNav, "btnCtrlE", QStringLiteral("Ctrl+E - Entrega"));
    btnSituacao = NovoBotaoDeBarra(this, layNav, "btnSituacao", QStringLiteral("Posição"));
    btnCancelar = NovoBotaoDeBarra(this, layNav, "btnCancelar", QStringLiteral("Cancelar Dav"));
    btnRelatdeCustos = NovoBotaoDeBarra(this, layNav, "btnRelatdeCustos", QStringLiteral("Custos"));
    btnRelatdeCustos->setToolTip(QStringLiteral("Relatório de Comparativo de Custo do DAV."));
    popupSituacao = new QMenu(this);
    popupSituacao->setObjectName(QStringLiteral("popupSituacao"));
    if (auto *b = qobject_cast<TBotaoMenu *>(btnSituacao)) b->SetMenu(popupSituacao);
    // Only these three positions can be set by hand, and SetPosicao accepts the same three as the
    // starting point. Emitted and cancelled come from printing and from btnCancelarClick.
    const QList<QPair<QString, QString>> posicoes{{QStringLiteral("Aberto"), QStringLiteral("A")},
                                                  {QStringLiteral("Pendente"), QStringLiteral("P")},
                                                  {QStringLiteral("Devolvido"), QStringLiteral("D")}};
    for (const auto &ps : posicoes) {
        QAction *a = popupSituacao->addAction(ps.first);
        a->setObjectName(ps.first + QStringLiteral("1"));
        // The letter is copied for the lambda, which runs long after the loop and its list are
        // gone.
        const QString letra = ps.second;
        connect(a, &QAction::triggered, this, [this, letra] { ExecutaProtegido([this, letra] { SetPosicao(letra); }); });
    }
    // Either branch creates lblTotal, so novo and tQryAfterOpen can use it without a test.
    if (auto *status = findChild<QStatusBar *>(QStringLiteral("BarraStatus"))) {
        lblTotal = NovoRotulo(status, "lblTotal");
        status->addWidget(lblTotal, 2);
    } else {
        lblTotal = new QLabel(this);
    }

    AoClicarProtegido(btnPesquisar, this, &TFormDavCon::btnPesquisarClick);
    AoClicarProtegido(Controle<QPushButton>("btnF5"), this, &TFormDavCon::btnF5Click);
    AoClicarProtegido(Controle<QPushButton>("btnF6"), this, &TFormDavCon::btnF6Click);
    AoClicarProtegido(btnF7, this, &TFormDavCon::btnF7Click);
    AoClicarProtegido(btnEmit, this, &TFormDavCon::btnEmitClick);
    AoClicarProtegido(btnCtrlE, this, &TFormDavCon::btnCtrlEClick);
    AoClicarProtegido(btnSituacao, this, &TFormDavCon::btnSituacaoClick);
    AoClicarProtegido(btnCancelar, this, &TFormDavCon::btnCancelarClick);
    AoClicarProtegido(btnRelatdeCustos, this, &TFormDavCon::btnRelatdeCustosClick);
    // the listing report takes the place of the generic print
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the connections from the button's click to this form, the inherited print among them;
    // otherwise one click would run both prints. It has to come before the new connection, which
    // it could remove as well.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, this, &TFormDavCon::btnPrintClick);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });

    // Reads the position from the row being painted, not from the current record, which can be
    // another one. An invalid QColor leaves the default colour, as for open, returned and pending
    // DAVs.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *f = ds.FindField(QStringLiteral("posicao"));
        if (!f) return QColor();
        const QString p = ds.Bruto(linha, f->Index()).toString().trimmed();
        if (p == QLatin1String("F")) return QColor(Qt::blue);
        if (p == QLatin1String("E")) return QColor(Qt::red);
        if (p == QLatin1String("L")) return QColor(Qt::darkGreen);
        if (p == QLatin1String("C")) return QColor(128, 0, 128);
        return QColor();
    });
    boxFiltroClick();
}

// This setting changes what F7 does: on, it edits the listed DAV; off, it replicates an emitted
// one. FormShow, novo and btnF7Click all ask here.
bool TFormDavCon::editaEmitido() const { return ligado("Dav_AlterarEmitido"); }

void TFormDavCon::FormShow()
{
    btnCtrlE->setVisible(tConfig::Dav_Entrega());
    btnF7->setText(editaEmitido() ? QStringLiteral("F7 - Editar") : QStringLiteral("F7 - Replicar"));
    // A user tied to a salesperson does not get this filter, since the search already limits the
    // rows to that salesperson. The test of the index below 0 stops a second show of the form from
    // adding the entry again.
    if ((tConfig::MODATACADO() || tConfig::ecf_Vendor()) && SessaoAtual().vendedorUsuario <= 0 && idxVendedor_ < 0) {
        boxFiltro->addItem(QStringLiteral("Vendedor"));
        idxVendedor_ = boxFiltro->count() - 1;
    }
    if (tConfig::AtPedInfoRep() && idxRepresentante_ < 0) {
        boxFiltro->addItem(QStringLiteral("Representante"));
        // The index depends on what was added before: 6 when the salesperson entry exists, 5 when
        // it does not. It must be taken from the count and not from a constant.
        idxRepresentante_ = boxFiltro->count() - 1;
    }
    // Both conditions are required: the first right has to be denied and the second one granted.
    btnRelatdeCustos->setVisible(DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd")) &&
                                 AcessoPermitido(QStringLiteral("nOutVisualizarCompCustoDav")));
    TFormConsultaModulos::FormShow();
    boxFiltro->setCurrentIndex(fNenhum);
    // Called directly because setCurrentIndex sends no signal when the index is already fNenhum,
    // and the fields would keep their old state.
    boxFiltroClick();
}

// When F7 edits, the button is shown only while EmResultado() holds. When it replicates, it stays
// visible because btnF7Click can ask for the number; btnPesquisarClick shows it again after a
// search.
void TFormDavCon::novo()
{
    // "F7 - Editar" works on a listed DAV only
    btnF7->setVisible(!editaEmitido() || EmResultado());
    lblTotal->clear();
}

void TFormDavCon::boxFiltroClick()
{
    const int f = boxFiltro->currentIndex();
    // The test f >= 0 matters because both member indexes are below 0 until their entries are
    // added: with no current entry, -1 would match them and show the code field.
    const bool codigo = f == fCliente || f == fNumero || f == fOperador || (f >= 0 && (f == idxVendedor_ || f == idxRepresentante_));
    lblCodFiltro->setVisible(codigo);
    edtCodFiltro->setVisible(codigo);
    lblNomeFiltro->setVisible(codigo && f != fNumero);
    edtValor1->setVisible(f == fValores);
    edtValor2->setVisible(f == fValores);
    lblCodFiltro->setText(boxFiltro->currentText() + QStringLiteral(":"));
    // A DAV number may have 10 digits, the other codes 6. Both texts are then cleared, so that a
    // code typed for one filter is not searched under another.
    edtCodFiltro->setMaxLength(f == fNumero ? 10 : 6);
    edtCodFiltro->clear();
    lblNomeFiltro->clear();
}

// Completes the typed code through the lookup, which gets the code field and the name label to
// work with. Each filter picks its model and may narrow the choice to people who occur in davpre.
// The DAV number has nothing to look up, and neither has an empty field.
void TFormDavCon::edtCodFiltroExit()
{
    const int f = boxFiltro->currentIndex();
    if (edtCodFiltro->text().trimmed().isEmpty() || f == fNumero) return;
    const QList<QWidget *> controles{edtCodFiltro, lblNomeFiltro};
    QString restricao;
    QList<QPair<QString, QVariant>> params;
    const char *modelo = "tPessoa";
    if (f == idxVendedor_) {
        modelo = "tFunario";
    } else if (f == idxRepresentante_) {
        restricao = QStringLiteral(" WHERE cliente.codigo IN (SELECT reptante FROM davpre)");
    } else if (f == fCliente) {
        restricao = QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT resp FROM davpre ");
        // This runs when the code field is left, when the dates may still be half typed. The
        // period narrows the customers only if both dates are complete, valid and in order;
        // otherwise all customers with a DAV qualify.
        if (edtData1->Completa() && edtData2->Completa() && edtData1->Data().isValid() && edtData2->Data().isValid() &&
            edtData1->Data() <= edtData2->Data()) {
            restricao += QStringLiteral(" WHERE emissao BETWEEN :d1 AND :d2 ");
            params << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(edtData1->Data(), QTime(0, 0))))
                   << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(edtData2->Data(), QTime(23, 59, 59))));
        }
        restricao += QStringLiteral(" ) ) ");
    } else if (f == fOperador) {
        modelo = "tUsers";
    } else {
        return;
    }
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    // The line that calls SQL_Browser dereferences m, so this relies on Aviso not returning.
    if (!m) Aviso(QStringLiteral("Função indisponível neste momento."));
    // The object is not passed to SQL_Browser: the restriction acts by being alive, so it must
    // stay in the same scope as the call.
    RestricaoConsulta r(restricao, params);
    SQL_Browser(*m, edtCodFiltro->text(), QStringLiteral("CODIGO;NOME"), controles);
}

// ---- search ----------------------------------------------------------------------

void TFormDavCon::btnPesquisarClick()
{
    // The two lists run in parallel, each label naming the field at the same place; the code field
    // carries the name of the current filter.
    VerificaEdits({edtData1, edtData2, edtCodFiltro, edtValor1, edtValor2},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText(),
                   QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final")});
    if (edtData1->Data() > edtData2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    const bool servico = tConfig::Servico();
    const bool representante = tConfig::AtPedInfoRep();
    // The LEFT joins keep a DAV in the list even when its customer, operation, sale or salesperson
    // is missing. The service and representative columns enter only with their settings. User
    // input goes in as parameters, not as SQL text.
    QString sql = QStringLiteral("SELECT r.codigo, vd.nfce_num, vd.nfce_ser, r.codoff, r.emissao, "
                                 "CASE WHEN r.operacao = 'DD' THEN 'Devolução' ELSE d.nome END AS DESC_OPERACAO, "
                                 "r.posicao, r.condicao, ") +
                  Dialeto::concatena({QStringLiteral("CAST(r.resp AS VARCHAR(6))"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) +
                  QStringLiteral(" AS Nome, ");
    if (servico) sql += QStringLiteral("se.codigo AS CodSe, se.modelo AS Servico, ");
    sql += QStringLiteral("r.descacres, r.total, ");
    if (representante) sql += QStringLiteral("r.reptante, rep.nome AS ReptanteNome, ");
    sql += QStringLiteral("r.ecfcoo, ecf.serial AS ECF, CASE WHEN fu.codigo IS NULL THEN '' ELSE ") +
           Dialeto::concatena({QStringLiteral("CAST(fu.codigo AS VARCHAR(6))"), QStringLiteral("'.'"), QStringLiteral("fu.nome")}) +
           QStringLiteral(" END AS VendedorFinal FROM davpre r LEFT JOIN cliente c ON c.codigo = r.resp "
                          "LEFT JOIN davop d ON d.codigo = r.davop LEFT JOIN fc_ecf ecf ON ecf.codigo = r.ecfcod "
                          "LEFT JOIN cliente rep ON rep.codigo = r.reptante LEFT JOIN at_pedido ve ON ve.codigo = r.nvenda "
                          "LEFT JOIN at_funario fu ON fu.codigo = ve.funario LEFT JOIN itemse se ON se.codigo = r.itemse "
                          "LEFT JOIN venda vd ON vd.codigo = r.nvenda "
                          "WHERE r.emissao BETWEEN :d1 AND :d2 AND r.codfil = :fil AND r.operacao IN ('DAV', 'DD')");
    // The period covers whole days: with the same date in both fields it runs from 00:00:00 to
    // 23:59:59 of that day.
    QList<QPair<QString, QVariant>> p{{QStringLiteral("d1"), QDateTime(edtData1->Data(), QTime(0, 0))},
                                      {QStringLiteral("d2"), QDateTime(edtData2->Data(), QTime(23, 59, 59))},
                                      {QStringLiteral("fil"), SessaoAtual().codFilial}};
    const int posicao = cbxPosicao->currentIndex();
    if (posicao > 0) {
        sql += QStringLiteral(" AND r.posicao = :pos");
        p << qMakePair(QStringLiteral("pos"), QVariant(QString::fromLatin1(kPosicoes[posicao])));
    }
    // Applied on top of the chosen filter, so a user tied to a salesperson sees that salesperson's
    // DAVs only, whatever the filter says.
    if (SessaoAtual().vendedorUsuario > 0) {
        sql += QStringLiteral(" AND r.vendor = :vu");
        p << qMakePair(QStringLiteral("vu"), QVariant(SessaoAtual().vendedorUsuario));
    }
    const int f = boxFiltro->currentIndex();
    const QVariant cod = StrToInt2(edtCodFiltro->text());
    // The added entries are compared with f >= 0 for the same reason as in boxFiltroClick: an
    // index that was not set is negative.
    if (f == idxRepresentante_ && f >= 0) {
        sql += QStringLiteral(" AND r.reptante = :cod");
        p << qMakePair(QStringLiteral("cod"), cod);
    } else if (f == idxVendedor_ && f >= 0) {
        sql += QStringLiteral(" AND r.vendor = :cod");
        p << qMakePair(QStringLiteral("cod"), cod);
    } else if (f == fCliente) {
        sql += QStringLiteral(" AND r.resp = :cod");
        p << qMakePair(QStringLiteral("cod"), cod);
    } else if (f == fValores) {
        // BETWEEN includes both ends, so 10 to 50 also finds totals of exactly 10 and 50.
        sql += QStringLiteral(" AND r.total BETWEEN :v1 AND :v2");
        p << qMakePair(QStringLiteral("v1"), QVariant::fromValue(edtValor1->Valor()))
          << qMakePair(QStringLiteral("v2"), QVariant::fromValue(edtValor2->Valor()));
    } else if (f == fNumero) {
        sql += QStringLiteral(" AND r.codoff = :cod");
        // Ten digits can exceed a 32-bit integer (9999999999 against 2147483647), so this filter
        // converts to 64 bits instead of using cod.
        p << qMakePair(QStringLiteral("cod"), QVariant(edtCodFiltro->text().trimmed().toLongLong()));
    } else if (f == fOperador) {
        sql += QStringLiteral(" AND r.coduser = :cod");
        p << qMakePair(QStringLiteral("cod"), cod);
    }
    // Kept without an ORDER BY, because btnPrintClick appends an order of its own to the same
    // text.
    sql_ = sql;
    params_ = p;
    ConsultaSQL(sql + QStringLiteral(" ORDER BY r.codigo"), true, p);
    btnF7->setVisible(true);
}

// Runs after the list opens: labels, hides and formats the columns and sums the totals. The label
// list also names columns that the search adds only with certain settings.
void TFormDavCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Código"},       {"nfce_num", "Nº Venda"},     {"nfce_ser", "Série"},
                        {"codoff", "Número"},       {"emissao", "Emissão"},       {"DESC_OPERACAO", "Operação"},
                        {"posicao", "Posição"},     {"condicao", "Condição"},     {"Nome", "Cliente"},
                        {"CodSe", "Cód.Serviço"},   {"Servico", "Serviço"},       {"descacres", "Desc./Acrés."},
                        {"total", "Total"},         {"reptante", "Cód.Representante"}, {"ReptanteNome", "Representante"},
                        {"ecfcoo", "COO"},          {"VendedorFinal", "Encerrado por"}});
    // Hidden columns remain in the data set; the key is still there for the code, while the user
    // sees the number in codoff.
    OcultaCampos(tQry, {"codigo", "condicao", "CodSe", "Servico"});
    FormataCampos(tQry, {"descacres", "total"}, QStringLiteral("#,##0.00"));
    // Sums every listed row whatever its position, cancelled ones included. The loop moves the
    // cursor to the end, so First() follows it; without that the row actions would start from the
    // end of the list.
    Currency soma;
    for (tQry.First(); !tQry.Eof(); tQry.Next())
        soma += tQry.FieldByName(QStringLiteral("total")).AsCurrency();
    tQry.First();
    lblTotal->setText(QStringLiteral(" Total em %1 registro(s):  %2").arg(tQry.RecordCount()).arg(CurrToStr2(soma)));
}

QString TFormDavCon::TotalTexto() const { return lblTotal->text(); }

// With no open list or no rows it returns an invalid QVariant, which reads as 0 or as an empty
// text. The comparisons in the callers then need no separate test.
QVariant TFormDavCon::campoSelecionado(const char *campo) const
{
    if (!tQry.Active() || tQry.IsEmpty()) return QVariant();
    return tQry.FieldByName(QString::fromLatin1(campo)).Value();
}

// ---- entry ---------------------------------------------------------------------------

void TFormDavCon::btnF5Click()
{
    // The destructor calls ve_NovaVenda when the entry form has closed, also if it ends with an
    // exception. The same guard is used for F6 and F7.
    struct Nova { ~Nova() { ve_NovaVenda(); } } nova;
    AbrirForm<TFormDavReg>(0);
}

void TFormDavCon::btnF6Click()
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) return;
    {
        // The inner block ends the guard here, so ve_NovaVenda runs before the list is refreshed.
        struct Nova { ~Nova() { ve_NovaVenda(); } } nova;
        AbrirForm<TFormDavReg>(codigo);
    }
    refreshInterno();
}

// Two actions share the key. In edit mode it opens the selected DAV for alteration; otherwise it
// replicates an emitted DAV, taken from the selected row or from a typed number, after the
// optional supervisor release and a confirmation.
void TFormDavCon::btnF7Click()
{
    struct Nova { ~Nova() { ve_NovaVenda(); } } nova;
    if (editaEmitido()) {
        // The key is read before the refresh, which may move the cursor; the form then works with
        // this copy.
        const int codigo = CodigoDaLinha();
        if (codigo <= 0) Aviso(QStringLiteral("Registro não selecionado."));
        refreshInterno();
        TFormDavReg f(TFormPadrao::JanelaPrincipal());
        // The mode and the key have to be set before Executa, which shows the form and returns
        // when it closes.
        f.SetModoAlteracao(true);
        f.SetTag(codigo);
        Dialogos::Executa(f);
        refreshInterno();
        return;
    }
    if (ligado("Dav_SupervisaoReplicar")) {
        const int supervisor = LiberacaoSupervisor(QStringLiteral("Replicar DAV."));
        if (supervisor < 1) Aviso(QStringLiteral("Acesso de supervisão não liberado."));
        // The right is checked for the supervisor who gave the release, not for the session's
        // user.
        ChecaAcesso(QStringLiteral("nDavPermiteReplicar"), true, supervisor);
    }
    int codigo = CodigoDaLinha();
    QString digitado;
    if (codigo <= 0) {
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o Número do DAV a ser replicado:"), digitado)) Abort();
        bool ok = false;
        codigo = digitado.trimmed().toInt(&ok);
        if (!ok || codigo <= 0) Aviso(QStringLiteral("Número do DAV não informado ou inválido."));
    }
    TQuery q;
    dav_ResumoDoDav(codigo, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro de DAV nº %1 não encontrado.").arg(digitado));
    const QString posicao = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    // The next test would refuse "L" as well; this one comes first to give the more exact message.
    if (posicao == QLatin1String("L")) Aviso(QStringLiteral("DAV já replicado."));
    if (posicao != QLatin1String("E")) Aviso(QStringLiteral("Replicação permitida somente para DAV Emitido."));
    if (!pergunta(QStringLiteral("Confirma replicação do DAV ?\n\n    Número:  %1\n    Emissão:  %2\n    Valor:  %3\n    Nome:  %4")
                      .arg(q.FieldByName(QStringLiteral("codoff")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                           CurrToStr2(q.FieldByName(QStringLiteral("total")).AsCurrency()),
                           q.FieldByName(QStringLiteral("nome")).AsString().trimmed())))
        return;
    {
        TFormDavReg f(TFormPadrao::JanelaPrincipal());
        f.SetTag(codigo);
        f.SetModoReplica(true);
        Dialogos::Executa(f);
    }
    // Replication by typed number works without a search, so there may be no list to refresh.
    if (tQry.Active()) refreshInterno();
}

// ---- emission ------------------------------------------------------------------------

void TFormDavCon::btnEmitClick()
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) Aviso(QStringLiteral("Registro não selecionado."));
    // A DAV with a coupon number (COO) above 0 is already tied to a fiscal coupon and is not
    // printed again.
    if (campoSelecionado("ecfcoo").toInt() > 0)
        Aviso(QStringLiteral("Não é possível re-imprimir DAV já confirmado ao Cupom Fiscal."));
    const int vias = ViasDav();
    QStringList opcoes{QStringLiteral("&1.Imprimir em %1 Via(s).").arg(vias)};
    if (!ligado("Dav_NaoVisualizarImpressao")) opcoes << QStringLiteral("&2.Visualizar");
    const QString titulo = QStringLiteral("DAV nº %1 em %2 de R$ %3")
                               .arg(campoSelecionado("codoff").toString().trimmed(),
                                    tQry.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                                    CurrToStr2(tQry.FieldByName(QStringLiteral("total")).AsCurrency()));
    // Returns the index of the choice: 0 prints, 1 previews, and a negative value means the user
    // gave up. The number of copies is offered for editing and comes back in the session's
    // textoSessao.
    const int escolha = EscolheOpcao(titulo, opcoes, -1, QString::number(vias), 0, 0);
    if (escolha < 0) return;
    // the copies go with this print only: the shared flag is never changed for it
    const bool previa = escolha == 1;
    int copias = vias;
    if (!previa) {
        bool ok = false;
        const int digitadas = SessaoAtual().textoSessao.trimmed().toInt(&ok);
        // With 2 configured copies, typing 3 prints 3; an empty text, 0 or letters fall back to 2.
        copias = ok && digitadas > 0 ? digitadas : vias;
    }
    // Must be set before ImprimirDav, which reads the switch to choose between preview and
    // printer. The guard after it turns the preview on again even if the print throws.
    SessaoAtual().previewImpressao = previa;
    struct Previa { ~Previa() { SessaoAtual().previewImpressao = true; } } volta;
    // The second argument is true for a preview, so custom layouts blocked for preview are left
    // out then but stay available for direct printing.
    ImprimirDav(codigo, previa, copias);
    dbGrid()->setFocus();
    refreshInterno();
}

// ---- position by hand, cancellation, delivery ----------------------------------------

void TFormDavCon::btnSituacaoClick() { popupSituacao->popup(QCursor::pos()); }

void TFormDavCon::SetPosicao(const QString &nova)
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) return;
    TQuery q;
    // The position is read again from the database, since the list may be older than a change made
    // elsewhere. A DAV that no longer exists gives an empty position and is refused by the next
    // test.
    dav_PosicaoDoDav(codigo, q);
    const QString atual = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    if (atual != QLatin1String("A") && atual != QLatin1String("D") && atual != QLatin1String("P"))
        Aviso(QStringLiteral("Disponível somente para DAV em posição Aberto, Devolvido ou Pendente."));
    if (!pergunta(QStringLiteral("Confirma atualização da posição para DAV nº %1?").arg(codigo))) Abort();
    {
        // The change counts only once Confirma is reached; an exception in dav_MudaPosicao skips
        // it. The block closes the transaction before the list is refreshed.
        TransacaoSql t;
        dav_MudaPosicao(codigo, nova);
        t.Confirma();
    }
    refreshInterno();
}

void TFormDavCon::btnCancelarClick()
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) return;
    const QString posicao = campoSelecionado("posicao").toString().trimmed();
    if (posicao != QLatin1String("A") && posicao != QLatin1String("E"))
        Aviso(QStringLiteral("Cancelamento disponível apenas para DAV com posição Aberto ou Emitido."));
    // The release returns the supervisor's code, and below 1 means none was given. That code is
    // then checked for the right to cancel and passed on to ve_CancelaDavPre.
    const int supervisor = LiberacaoSupervisor(QStringLiteral("Cancelamento de DAV."));
    if (supervisor < 1) Aviso(QStringLiteral("Acesso de supervisão não liberado."));
    if (!AcessoPermitido(QStringLiteral("nSuperCancelarVenda"), supervisor))
        Aviso(QStringLiteral("Supervisor não autorizado a cancelar DAV"));
    // The reason is asked before the transaction starts, so no transaction stays open while the
    // user types. GravaMotivo stores it inside, together with the cancellation, so that neither is
    // saved without the other.
    SolicitaMotivo(codigo, QStringLiteral("DAVPRE"));
    // the status window closes before a failure is said
    EmTransacao([&] {
        MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
        GravaMotivo();
        ve_CancelaDavPre(codigo, supervisor);
    });
    Alo(QStringLiteral(" Cancelamento concluído "));
    refreshInterno();
}

void TFormDavCon::btnCtrlEClick()
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) return;
    TQuery q;
    dav_UltimaEntrega(codigo, q);
    const int entrega = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (!aberturaEntrega) Aviso(QStringLiteral("Função indisponível neste momento."));
    // Exactly one argument is above 0: if the last delivery is 57 the call is (57, 0); if DAV 120
    // has none it is (0, 120), which passes the DAV instead.
    aberturaEntrega(entrega, entrega > 0 ? 0 : codigo);
}

// ---- reports -------------------------------------------------------------------------

void TFormDavCon::btnRelatdeCustosClick()
{
    const int codigo = CodigoDaLinha();
    if (codigo <= 0) return;
    // The discount or surcharge comes from the selected row; the report gets the key for the rest.
    TFormVndDavRelatComparativoCusto rel(codigo, tQry.FieldByName(QStringLiteral("descacres")).AsCurrency());
    SessaoAtual().previewImpressao = true;
    rel.Visualizar();
}

QString TFormDavCon::TituloListagem() const
{
    QString t = QStringLiteral("Listagem de Operações em DAV entre %1 a %2 - Posição: %3")
                    .arg(edtData1->Texto(), edtData2->Texto(), cbxPosicao->currentText());
    if (boxFiltro->currentIndex() > 0) {
        // The outer trim removes the space left when the code or the name is empty, as with the
        // number filter, which has no name.
        t += QStringLiteral(" - Filtro: ") + boxFiltro->currentText() + QStringLiteral(" - ") +
             (edtCodFiltro->text().trimmed() + QStringLiteral(" ") + lblNomeFiltro->text().trimmed()).trimmed();
        if (edtValor1->Valor() > Currency(0))
            t += CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
    }
    return t;
}

void TFormDavCon::btnPrintClick()
{
    // Without listed rows there may be no stored search to run, so nothing is printed.
    if (!tQry.Active() || tQry.IsEmpty()) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery q;
    // Runs the stored search again with the parameters of that moment, so filter fields edited
    // since then do not change the rows. The order by operation and condition keeps equal ones
    // together for the report.
    SQL_Consulta(sql_ + QStringLiteral(" ORDER BY DESC_OPERACAO, r.condicao, r.codigo"), params_, &q, 60);
    // Clears the wait notice before the preview opens; the guard would do so only at the end of
    // the method.
    MsgStatus();
    // q is declared before rel and so is destroyed after it, which keeps the data available for as
    // long as the report exists.
    TFormDavConAnalitico rel(q, TituloListagem());
    SessaoAtual().previewImpressao = true;
    rel.Visualizar();
}
