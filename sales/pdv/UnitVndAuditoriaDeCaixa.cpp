/*
 * Searches the register movements of the session's branch and opens the document or voucher of the
 * selected row. The choice in boxOp decides which filter input is shown; btnPesquisarClick gathers
 * the inputs into ParametrosAuditoriaCaixa, has SqlAuditoriaCaixa build the query and runs it
 * through ConsultaSQL. tQryAfterOpen sets up the columns of tQry, from which btnF6Click and
 * btnComprovanteClick read the movement code and the process number. A return is shown by
 * TFormVndDevoluc, which takes the process number as its Tag and loads its header, items and
 * agreement when shown.
 */
#include "sales/pdv/UnitVndAuditoriaDeCaixa.h"

#include "sales/TelasVendas.h"
#include "sales/documento/AuditoriaCaixa.h"
#include "sales/documento/Receber.h"
#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/pdv/CamposPdv.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

TFormVndAuditoriaDeCaixa::TFormVndAuditoriaDeCaixa(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndAuditoriaDeCaixa"));
    setWindowTitle(QStringLiteral("Auditoria de Caixa"));
    SetExibeF6(true);
    SetCamposTotais(QStringLiteral("VALOR"));
    setMinimumSize(900, 480);
    QFrame *p = pnlTop();
    auto *lay = new QHBoxLayout(p);
    // The order of these entries is part of the search: btnPesquisarClick casts the index straight
    // to MovimentoAuditoria, so the list and the enum must change together.
    boxMovto = NovaLista(p, "boxMovto", {QStringLiteral("Geral"), QStringLiteral("Sangria"), QStringLiteral("Suprimento"),
                                         QStringLiteral("Recebimento"), QStringLiteral("Venda"), QStringLiteral("Gaveta")});
    edtNCaixa = NovoEditDigitos(p, "edtNCaixa", 3);
    edtOperador = NovoEditDigitos(p, "edtOperador", 3);
    edtNomeOperador = NovoPainel(p, "edtNomeOperador", 160);
    // The index of this list is cast to OpcaoAuditoria and also drives boxOpClick, so an entry
    // inserted in the middle shifts the meaning of those after it.
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Data"), QStringLiteral("Nº Controle"),
                                   QStringLiteral("Nº Processo")});
    lblFiltro = NovoRotulo(p, "lblFiltro");
    edtData = NovoControle<TEditDate>(p, "edtData");
    edtControle = NovoEditDigitos(p, "edtControle", 11);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    const auto rotulo = [p](const char *nome, const QString &texto, QWidget *w) {
        QLabel *l = NovoRotulo(p, nome, texto);
        l->setBuddy(w);
        return l;
    };
    // The list order is the order on screen. A braced list is evaluated from left to right, so
    // each label is created just before its input is placed.
    for (QWidget *w : std::initializer_list<QWidget *>{rotulo("lblMovto", QStringLiteral("Movimento:"), boxMovto), boxMovto,
                                                       rotulo("lblNCaixa", QStringLiteral("Nº Cx. (0-Geral):"), edtNCaixa), edtNCaixa,
                                                       rotulo("lblOperador", QStringLiteral("Operador (0-Geral):"), edtOperador),
                                                       edtOperador, edtNomeOperador,
                                                       rotulo("lblOp", QStringLiteral("Opção de Filtro:"), boxOp), boxOp, lblFiltro,
                                                       edtData, edtControle, btnPesquisar})
        lay->addWidget(w);
    lay->addStretch();
    QWidget *nav = Controle("toolBar_Nav");
    btnComprovante = NovoBotao(nav, "btnComprovante", QStringLiteral("Comprovante"));
    // Without focus on click, the keyboard focus stays where it was when the voucher is asked for.
    btnComprovante->setFocusPolicy(Qt::NoFocus);
    nav->layout()->addWidget(btnComprovante);
    AoClicarProtegido(btnPesquisar, this, &TFormVndAuditoriaDeCaixa::btnPesquisarClick);
    AoClicarProtegido(Controle<QPushButton>("btnF6"), this, &TFormVndAuditoriaDeCaixa::btnF6Click);
    AoClicarProtegido(btnComprovante, this, &TFormVndAuditoriaDeCaixa::btnComprovanteClick);
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the connections from this button to the form before adding the form's own.
    // btnPrintClick calls the base method itself at the end, so a base connection left in place
    // would print a second time.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, this, &TFormVndAuditoriaDeCaixa::btnPrintClick);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtOperador, [this] { edtOperadorExit(); });
}

void TFormVndAuditoriaDeCaixa::FormShow()
{
    TFormConsultaModulos::FormShow();
    boxOp->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when the list already stands at
    // 0, and the filter inputs would then keep their earlier state.
    boxOpClick();
}

void TFormVndAuditoriaDeCaixa::boxOpClick()
{
    const int i = boxOp->currentIndex();
    lblFiltro->setText(boxOp->currentText() + u':');
    // Both inputs are emptied on each change of option. btnPesquisarClick copies the date and the
    // number whichever option is chosen, so a value typed under the former option would otherwise
    // travel along unseen.
    edtData->Limpa();
    edtControle->clear();
    // Index 0 hides the label and both inputs, 1 shows the date, and 2 and 3 share the number
    // field.
    lblFiltro->setVisible(i >= 1);
    edtData->setVisible(i == 1);
    edtControle->setVisible(i >= 2);
    // A process number takes 6 digits and a control number 11. The length and the validator's
    // pattern are changed together, since the stricter of the two wins: going from process to
    // control with the old pattern would still stop at 6 digits.
    edtControle->setMaxLength(i == 3 ? 6 : 11);
    // validator() returns a pointer to const, hence the cast to change the pattern in place. With
    // another kind of validator, or none, the block is skipped and the length limit remains.
    if (auto *v = qobject_cast<const QRegularExpressionValidator *>(edtControle->validator()))
        const_cast<QRegularExpressionValidator *>(v)->setRegularExpression(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(i == 3 ? 6 : 11)));
    lblFiltro->setBuddy(i == 1 ? static_cast<QWidget *>(edtData) : edtControle);
    ajustaBtnPesq(btnPesquisar);
}

void TFormVndAuditoriaDeCaixa::edtOperadorExit() { ProcuraCodigoGeral(QStringLiteral("tUsers"), edtOperador, edtNomeOperador); }

void TFormVndAuditoriaDeCaixa::btnPesquisarClick()
{
    VerificaEdits({edtNCaixa, edtOperador}, {QStringLiteral("Nº Caixa"), QStringLiteral("Cód. Operador")});
    const int op = boxOp->currentIndex();
    // The extra check follows the option: the date for 1, the number for 2 and 3, nothing more for
    // 0.
    if (op == 1) VerificaEdits({edtData}, {QStringLiteral("Data")});
    if (op >= 2) VerificaEdits({edtControle}, {QStringLiteral("Número")});
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando solicitação..."));
    ParametrosAuditoriaCaixa p;
    // currentIndex() is -1 when nothing is selected; max turns that into 0, "Geral", before the
    // cast. The filter option below is treated the same way.
    p.movimento = static_cast<MovimentoAuditoria>(std::max(0, boxMovto->currentIndex()));
    p.caixa = StrToInt2(edtNCaixa->text());
    p.operador = StrToInt2(edtOperador->text());
    p.opcao = static_cast<OpcaoAuditoria>(std::max(0, op));
    p.data = edtData->Data();
    // Read as 64 bits because a control number of 11 digits, such as 12345678901, does not fit an
    // int. An empty field gives 0.
    p.numero = edtControle->text().trimmed().toLongLong();
    p.codfil = SessaoAtual().codFilial;
    QList<QPair<QString, QVariant>> params;
    // params is filled by reference while the SQL text is built, so this has to stay a statement
    // of its own ahead of ConsultaSQL.
    const QString sql = SqlAuditoriaCaixa(p, params);
    ConsultaSQL(sql, true, params);
}

void TFormVndAuditoriaDeCaixa::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // The settings copied from the tMovpdv model come first, so that the labels and formats given
    // below prevail over them.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tMovpdv"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"process", "Processo"}, {"controle", "Controle"}, {"data", "Data"}, {"movto", "Movimento"},
                        {"ncaixa", "Nº Caixa"}, {"especie", "Espécie"}, {"valor", "Valor"}, {"motivo", "Motivo"},
                        {"Operador", "Operador"}, {"Supervisor", "Supervisor"}});
    FormataCampos(tQry, {"valor"}, QStringLiteral("#,##0.00"));
    FormataCampos(tQry, {"data"}, QStringLiteral("dd/MM/yyyy hh:mm"));
    // Everything is made visible first and the two internal fields are hidden afterwards; the
    // other way round they would show again. Hidden fields stay readable, and btnF6Click and
    // btnComprovanteClick depend on "processo".
    for (int i = 0; i < tQry.FieldCount(); ++i) tQry.Fields(i).SetVisible(true);
    OcultaCampos(tQry, {"processo", "coduser"});
}

void TFormVndAuditoriaDeCaixa::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const QString movto = tQry.FieldByName(QStringLiteral("movto")).AsString().trimmed();
    // Blank or non-numeric text gives 0 here, since toInt() returns 0 when it cannot convert.
    const int processo = tQry.FieldByName(QStringLiteral("processo")).AsString().trimmed().toInt();
    switch (DocumentoDoMovimento(movto)) {
    case DocumentoMovimento::Quitacao: AbrirQuitacaoLote(true, processo); break;
    case DocumentoMovimento::Devolucao:
        if (processo == 0) Aviso(QStringLiteral("Registro de devolução não vinculado ao movimento."));
        AbrirForm<TFormVndDevoluc>(processo);
        break;
    case DocumentoMovimento::Venda: AbrirVendaOuPedido(processo); break;
    case DocumentoMovimento::Fechamento:
        // A closing is found by register and control number, not by process number. The control
        // number is read as 64 bits, for it may have 11 digits.
        ExibirEspeciesCaixa(tQry.FieldByName(QStringLiteral("ncaixa")).AsInteger(),
                            QString::number(tQry.FieldByName(QStringLiteral("controle")).AsLargeInt()));
        break;
    case DocumentoMovimento::Nenhum: Aviso(QStringLiteral("Visualização não disponível para esta transação."));
    }
}

void TFormVndAuditoriaDeCaixa::btnComprovanteClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const QString movto = tQry.FieldByName(QStringLiteral("movto")).AsString().trimmed();
    const int processo = tQry.FieldByName(QStringLiteral("processo")).AsString().trimmed().toInt();
    // A sale (VE) prints at once, a receipt (RE) after a confirmation, and any other movement code
    // just gets the message.
    if (movto == QLatin1String("VE")) {
        ImprimirComprovanteVenda(processo);
    } else if (movto == QLatin1String("RE")) {
        if (pergunta(QStringLiteral("Confirma emissão do comprovante?"))) ImprimirComprovanteRecebimento(processo);
    } else {
        Alo(QStringLiteral("Comprovante não disponível."));
    }
}

void TFormVndAuditoriaDeCaixa::btnPrintClick()
{
    QString titulo = QStringLiteral("Listagem dos Registros de PDV - Movimento: ") + boxMovto->currentText().trimmed() + u'\n' +
                     QStringLiteral("Operador: ") + edtOperador->text() + QStringLiteral(" :: ") + edtNomeOperador->text().trimmed() +
                     QStringLiteral(" - Filtro: ") + boxOp->currentText();
    if (boxOp->currentIndex() > 0) {
        titulo += QStringLiteral(" - ");
        // boxOpClick leaves one of the two inputs visible, so visibility picks the value to add.
        // With control number 12345 the title ends in "Filtro: Nº Controle - 12345"; with "Nenhum"
        // it ends at the option's name.
        if (edtData->isVisible()) titulo += edtData->Texto();
        if (edtControle->isVisible()) titulo += edtControle->text();
    }
    // The title has to be set before the base method prints.
    SetTituloRelatorio(titulo);
    TFormConsultaModulos::btnPrintClick();
}

// ---- the return view ----------------------------------------------------------------------------

TFormVndDevoluc::TFormVndDevoluc(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormVndDevoluc"));
    setWindowTitle(QStringLiteral("Devolução"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    itens.Name = QStringLiteral("itens");
    acordo.Name = QStringLiteral("acordo");
    auto *lay = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edtCodigo = NovoPainel(this, "edtCodigo", 80);
    edtDtStatus = NovoPainel(this, "edtDtStatus", 120);
    edtValor = NovoPainel(this, "edtValor", 100);
    edtCliente = NovoPainel(this, "edtCliente", 260);
    edtUsuario = NovoPainel(this, "edtUsuario", 260);
    const struct
    {
        const char *nome, *texto;
        QLabel *painel;
        int l, c;
    } campos[] = {{"lblCodigo", "Número:", edtCodigo, 0, 0}, {"lblDtStatus", "Emissão:", edtDtStatus, 0, 2},
                  {"lblValor", "Valor:", edtValor, 0, 4}, {"lblCliente", "Cliente:", edtCliente, 1, 0},
                  {"lblUsuario", "Operador:", edtUsuario, 2, 0}};
    // Each label goes in column c and its panel in c + 1. The first row fills columns 0 to 5 with
    // three pairs; in the rows below, the panel starts at column 1 and spans 5, so it ends level
    // with the value panel above.
    for (const auto &c : campos) {
        QLabel *r = NovoRotulo(this, c.nome, QString::fromUtf8(c.texto));
        r->setBuddy(c.painel);
        g->addWidget(r, c.l, c.c);
        g->addWidget(c.painel, c.l, c.c + 1, 1, c.l > 0 ? 5 : 1);
    }
    lay->addLayout(g);
    auto grade = [this, lay](const char *nome, const QString &titulo, TQuery &q) {
        auto *box = new QGroupBox(titulo, this);
        auto *l = new QVBoxLayout(box);
        auto *d = NovoControle<TDbGrid>(box, nome);
        // The grid is tied to the query before the query is opened; FormShow opens it and then
        // reloads the grid. The form's destructor undoes this tie.
        d->SetDataSet(&q);
        l->addWidget(d);
        // Both boxes get the same stretch factor, so they share the height left over by the header
        // and the button.
        lay->addWidget(box, 1);
        return d;
    };
    grdItens = grade("grdItens", QStringLiteral("Itens de Troca"), itens);
    grdAcordo = grade("grdAcordo", QStringLiteral("Acordo da Devolução"), acordo);
    btnFechar = NovoBotao(this, "btnFechar", QStringLiteral("Fechar"));
    lay->addWidget(btnFechar, 0, Qt::AlignRight);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(640, 480);
}

TFormVndDevoluc::~TFormVndDevoluc()
{
    // the grids outlive the queries (child widgets go with the base class)
    grdItens->SetDataSet(nullptr);
    grdAcordo->SetDataSet(nullptr);
}

void TFormVndDevoluc::FormShow()
{
    TFormPadrao::FormShow();
    const int n = Tag();
    // The header is read through the shared query tQry1, so its values are copied into the panels
    // and it is closed before the items are loaded. No panel may depend on it after that.
    TQuery &cab = Dados().tQry1;
    SQL_Consulta(SqlCabecalhoDevolucaoPdv(), {{QStringLiteral("c"), n}}, &cab);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tDevoluc"))) SQL_CopiaCampos(*m, cab);
    edtCodigo->setText(cab.FieldByName(QStringLiteral("codigo")).AsString());
    edtDtStatus->setText(cab.FieldByName(QStringLiteral("dtstatus")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtValor->setText(CurrToStr2(cab.FieldByName(QStringLiteral("valor")).AsCurrency()));
    edtCliente->setText(cab.FieldByName(QStringLiteral("Cliente")).AsString());
    edtUsuario->setText(cab.FieldByName(QStringLiteral("USUARIO")).AsString());
    cab.Close();
    // The header query takes the number as an integer, the items and the agreement take it as
    // text.
    const QString processo = QString::number(n);
    SQL_Consulta(SqlItensDevolucaoPdv(), {{QStringLiteral("p"), processo}}, &itens);
    RotulaCampos(itens, {{"codigo", "Código"}, {"nome", "Descrição"}, {"QUANT", "Quant."}, {"unitario", "Unitário"},
                         {"descacres", "Desc./Acrés."}, {"SUBTOTAL", "Subtotal"}});
    FormataCampos(itens, {"unitario", "descacres", "SUBTOTAL"}, QStringLiteral("#,##0.00"));
    SQL_Consulta(SqlAcordoDevolucaoPdv(), {{QStringLiteral("p"), processo}}, &acordo);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tMovpdv"))) SQL_CopiaCampos(*m, acordo);
    RotulaCampos(acordo, {{"especie", "Espécie"}, {"valor", "Valor"}});
    FormataCampos(acordo, {"valor"}, QStringLiteral("#,##0.00"));
    // The reload comes last so that the grids pick up the rows together with the labels and
    // formats set above.
    grdItens->Recarrega();
    grdAcordo->Recarrega();
}
