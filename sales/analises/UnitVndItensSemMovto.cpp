/*
 * Searches for items without sales in a period, shows them in the base form's grid, and offers
 * prints, item dialogs and a bulk inactivation over the result. btnPesquisarClick turns the boxes
 * into parameters, keeps them in par_ and opens tQry; tQryAfterOpen then labels and hides the
 * columns. RelatGroup repeats the search from par_ in the shared query Dados().tQry1, so a grouped
 * print follows the last search and not the boxes as they stand now. The row actions and
 * btnInativarClick read tQry directly and do nothing while it is closed or empty.
 */
#include "sales/analises/UnitVndItensSemMovto.h"
#include "sales/analises/FiltroAnaliseTela.h"

#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/dialogos/TelasEstoque.h"
#include "stock/posting/Coletor.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Reads the other way round from the function it calls: a true result from DireitoNegado for this
// entry means the user may see costs. It decides both the cost parameter of the search and whether
// btnF4 is shown.
bool VeCusto() { return DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd")); }

} // namespace

// Builds the controls first and connects them afterwards, so filling boxOp does not run boxOpClick
// on fields that do not exist yet. The closing call to boxOpClick sets the first state by hand.
TFormVndItensSemMovto::TFormVndItensSemMovto(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndItensSemMovto"));
    setWindowTitle(QStringLiteral("Itens Não Vendidos"));
    tQry.CampoChave = QStringLiteral("CODIGO");
    // RelatGroup passes the same column list to SQL_Totaliza; change both together, or the plain
    // and the grouped print will total different columns.
    SetCamposTotais(QStringLiteral("QTL;QTD;QT;"));

    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    PeriodoNaGrade(g, 0, 0, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxEst = NovaCaixa(p, "boxEst", QStringLiteral("Listar itens com estoque positivo."));
    boxNovosCadastros = NovaCaixa(p, "boxNovosCadastros", QStringLiteral("Ignorar itens cadastrados após o período."));
    cboxDistLotes = NovaCaixa(p, "cboxDistLotes", QStringLiteral("Distinguir Lotes"));
    for (QCheckBox *c : {boxEst, boxNovosCadastros, cboxDistLotes}) c->setChecked(true);
    g->addWidget(boxEst, 0, 3, 1, 2);
    g->addWidget(boxNovosCadastros, 0, 5, 1, 2);
    g->addWidget(cboxDistLotes, 0, 7);
    boxOp = ListaNaGrade(g, 1, 0, QStringLiteral("Filtro:"), "boxOp", OpcoesFiltroItensSemMovto());
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    g->addWidget(lblCodigo, 1, 2);
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 6);
    edtCodigo->setMaximumWidth(80);
    g->addWidget(edtCodigo, 1, 3);
    edtNome = NovoPainel(p, "edtNome", 200);
    g->addWidget(edtNome, 1, 4, 1, 3);
    edtDesc = NovoEdit(p, "edtDesc", 40);
    // Takes row 1, columns 3 to 6, the same cells as edtCodigo and edtNome. They would overlap if
    // shown together, so boxOpClick hands all three to MostraFiltroAnalise whenever the option
    // changes.
    g->addWidget(edtDesc, 1, 3, 1, 4);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    g->addWidget(btnPesquisar, 1, 7);
    g->setColumnStretch(8, 1);

    QWidget *nav = Controle("toolBar_Nav");
    btnF4 = NovoBotao(nav, "btnF4", QStringLiteral("Editar"));
    btnSaldoItens = NovoBotao(nav, "btnSaldoItens", QStringLiteral("Ver Saldo"));
    btnEstatistica = NovoBotao(nav, "btnEstatistica", QStringLiteral("Estatística"));
    btnInativar = NovoBotao(nav, "btnInativar", QStringLiteral("Inativar Produtos"));
    for (QPushButton *b : {btnF4, btnSaldoItens, btnEstatistica, btnInativar}) {
        // Clicking one of these buttons leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        nav->layout()->addWidget(b);
    }
    // The object names given to the entries are more than labels: FormShow finds the supplier and
    // maker entries by them to hide those the settings do not offer.
    popupPrint = new QMenu(this);
    popupPrint->setObjectName(QStringLiteral("popupPrint"));
    popupPrint->addAction(QStringLiteral("Imprimir"), this, [this] { ExecutaProtegido([this] { mPrintClick(); }); })
        ->setObjectName(QStringLiteral("mPrint"));
    popupPrint->addAction(QStringLiteral("Agrupar por Grupo/Subgrupo"), this,
                          [this] { ExecutaProtegido([this] { RelatGroup(QStringLiteral("Grupo/Subgrupo")); }); })
        ->setObjectName(QStringLiteral("mPrintGrupo"));
    popupPrint->addAction(QStringLiteral("Agrupar por Fabricante"), this,
                          [this] { ExecutaProtegido([this] { RelatGroup(QStringLiteral("Fabricante")); }); })
        ->setObjectName(QStringLiteral("mPrintFabric"));
    popupPrint->addAction(QStringLiteral("Agrupar por Fornecedor"), this,
                          [this] { ExecutaProtegido([this] { RelatGroup(QStringLiteral("Fornecedor")); }); })
        ->setObjectName(QStringLiteral("mPrintFornec"));
    // the base print button opens the print menu
    if (auto *imprimir = Controle<QPushButton>("btnPrint")) {
        // Removes the connections from the button to this form, the inherited ones included.
        // Without this a click would also run what the base had connected, besides opening the
        // menu.
        imprimir->disconnect(this);
        connect(imprimir, &QPushButton::clicked, this, [this] { popupPrint->popup(QCursor::pos()); });
        if (auto *b = qobject_cast<TBotaoMenu *>(imprimir)) b->SetMenu(popupPrint);
    }

    AoClicarProtegido(btnPesquisar, this, &TFormVndItensSemMovto::btnPesquisarClick);
    AoClicarProtegido(btnF4, this, &TFormVndItensSemMovto::btnF4Click);
    AoClicarProtegido(btnSaldoItens, this, &TFormVndItensSemMovto::btnSaldoItensClick);
    AoClicarProtegido(btnEstatistica, this, &TFormVndItensSemMovto::btnEstatisticaClick);
    AoClicarProtegido(btnInativar, this, &TFormVndItensSemMovto::btnInativarClick);
    btnCtrlL = BotaoFilial(this, "btnCtrlL");
    AoClicarProtegido(btnCtrlL, this, &TFormVndItensSemMovto::btnCtrlLClick);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // addMonths stops at the end of a shorter month: on 31 May the period starts on 30 April.
    edtDt1->SetData(QDate::currentDate().addMonths(-1));
    edtDt2->SetData(QDate::currentDate());
    boxOpClick();
}

void TFormVndItensSemMovto::FormShow()
{
    TFormConsultaModulos::FormShow();
    for (QAction *a : popupPrint->actions()) {
        if (a->objectName() == u"mPrintFornec") a->setVisible(tConfig::Est_InfoFornecItem());
        if (a->objectName() == u"mPrintFabric") a->setVisible(tConfig::Est_InfoFabricItem());
    }
    // The explicit call after it is needed because setCurrentIndex(0) emits no signal when the
    // first option is already selected.
    boxOp->setCurrentIndex(0);
    boxOpClick();
    cboxDistLotes->setVisible(tConfig::EST_LOTE());
    btnF4->setVisible(VeCusto());
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
}

void TFormVndItensSemMovto::btnCtrlLClick()
{
    TrocaFilial(this, btnCtrlL, [this] { btnPesquisarClick(); });
}

void TFormVndItensSemMovto::boxOpClick()
{
    MostraFiltroAnalise(boxOp, lblCodigo, edtCodigo, edtNome, edtDesc);
}

void TFormVndItensSemMovto::edtCodigoExit()
{
    ProcuraCodigoFiltroAnalise(boxOp, edtCodigo, edtNome);
}

void TFormVndItensSemMovto::btnPesquisarClick()
{
    // Captions pair with edits by position; the third is the option's own text, so a message about
    // the code names the filter in use.
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxOp->currentText()});
    const QString recusa = ValidaPeriodoItensSemMovto(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, efetuando pesquisa..."));
    ParametrosItensSemMovto p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = boxOp->currentText();
    // An empty or hidden code box gives 0 here, since toLongLong returns 0 for text it cannot
    // read.
    p.codigo = edtCodigo->text().trimmed().toLongLong();
    p.descricao = edtDesc->text();
    p.estoquePositivo = boxEst->isChecked();
    p.ignorarNovos = boxNovosCadastros->isChecked();
    p.distinguirLotes = cboxDistLotes->isChecked();
    p.fabricante = tConfig::Est_InfoFabricItem();
    p.fornecedor = tConfig::Est_InfoFornecItem();
    p.codAux = tConfig::EstCodAux();
    p.local = tConfig::Est_InfoLoc();
    p.deposito = tConfig::EST_ESTOQUEDEPOSITO();
    p.custo = VeCusto();
    // Kept for RelatGroup, which must repeat this search with the same period, filter and settings
    // even if the boxes are edited afterwards.
    par_ = p;
    const ItensSemMovto r = PesquisaItensSemMovto(p);
    SetTituloRelatorio(TituloItensSemMovto(p.inicio, p.fim));
    ConsultaSQL(r.resultado.texto, true, r.resultado.params);
}

// Runs on each opening of the query, since labels and visibility belong to the fields of the
// current result. Columns are looked up with FindField because some may be absent from a given
// search.
void TFormVndItensSemMovto::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    for (const char *c : {"un", "CodFabric", "Fabricante", "CodFornec", "Fornecedor", "CodAux1", "CodAux2", "CodAux3", "Local",
                          "Custo", "CodGrupo", "Grupo", "CodSubgrupo", "Subgrupo"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetVisible(false);
    static const QList<QPair<const char *, const char *>> titulos = {
        {"CODIGO", "Código"},       {"NOME", "Descrição"},          {"SaldoAnt", "Saldo no Período"},
        {"Qt", "Quantidade"},        {"QTL", "Qt. Loja"},            {"qtd", "Qt. Depósito"},
        {"VENDA", "Venda"},          {"CUSTO", "Custo"},             {"CodGrupo", "Cód.Grupo"},
        {"CodSubgrupo", "Cód.Subgrupo"}, {"CodFornec", "Cód.Fornecedor"}, {"CodFabric", "Cód.Fabricante"},
        {"cadastro", "Cadastro"},    {"dtultco", "Últ. Compra"},     {"dtultve", "Últ. Venda"},
    };
    // Hidden columns such as CodGrupo get a title as well; RelatGroup copies titles from these
    // fields to its own query.
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"VENDA", "CUSTO"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// The base form's plain print, reached from the menu now that the button itself opens the menu.
void TFormVndItensSemMovto::mPrintClick() { btnPrintClick(); }

// Runs the last search again in the shared query, ordered for the grouping, copies the grid's
// column state onto it and prints it with group headings. A second query is used so that the order
// and position of the grid's own result stay as they are.
void TFormVndItensSemMovto::RelatGroup(const QString &agrupamento)
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery &q = Dados().tQry1;
    const ItensSemMovto r = PesquisaItensSemMovto(par_);
    SQL_Consulta(OrdemAgrupadaItensSemMovto(r.resultado.texto, agrupamento), r.resultado.params, &q);
    // the screen's columns, as the grid shows them
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField &f = q.Fields(i);
        const TField *visto = tQry.FindField(f.FieldName());
        // A column unknown to the grid's query is hidden, so the grouped print shows no more
        // columns than the screen does.
        f.SetVisible(visto && visto->Visible());
        if (visto) f.SetDisplayLabel(visto->DisplayLabel());
    }
    // Each level is written as field, bar, heading expression, and levels are separated by
    // semicolons. Group code 3 with name TINTAS is headed 3.TINTAS; the subgroup level adds four
    // leading spaces to stand under it. The last branch takes any other text as the supplier
    // grouping, so a new menu entry needs its own branch.
    QString grupos;
    if (agrupamento == u"Grupo/Subgrupo")
        grupos = QStringLiteral("GRUPO|CODGRUPO + '.' + GRUPO;SUBGRUPO|'    ' + CODSUBGRUPO + '.' + SUBGRUPO");
    else if (agrupamento == u"Fabricante")
        grupos = QStringLiteral("FABRICANTE|CODFABRIC + '.' + FABRICANTE");
    else
        grupos = QStringLiteral("FORNECEDOR|CODFORNEC + '.' + FORNECEDOR");
    SQL_Totaliza(TituloItensSemMovto(par_.inicio, par_.fim) + QStringLiteral("\nAgrupado por ") + agrupamento, q,
                 QStringLiteral("QTL;QTD;QT;"), grupos);
    q.Close();
}

void TFormVndItensSemMovto::btnF4Click()
{
    // The item is taken from the current row, so there must be one; the same guard opens the other
    // row actions.
    if (!tQry.Active() || tQry.IsEmpty()) return;
    AbrirForm<TFormRegEstoque>(tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

void TFormVndItensSemMovto::btnSaldoItensClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    est_MostraSaldoItem(tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

void TFormVndItensSemMovto::btnEstatisticaClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    AbrirForm<TFormEstEstatist>(tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

// Asks twice, collects the whole result, inactivates, then writes and opens the log. The rows are
// gathered into a list first, so the update does not depend on the grid's query position.
void TFormVndItensSemMovto::btnInativarClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    if (!MsgPergunta(QStringLiteral("A operação a seguir irá INATIVAR os produtos sem saldo e INATIVAR PARA COMPRA os que têm "
                                    "saldo.Confirma a operação?")))
        return;
    if (!ConfirmaOperacaoUsuario()) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, Inativando Itens..."));
    // every row of the result, whichever is selected
    QList<LinhaInativacao> linhas;
    // The walk below moves the query's current record; its number is kept so the user's selected
    // row comes back afterwards.
    const int atual = tQry.RecNo();
    for (tQry.First(); !tQry.Eof(); tQry.Next())
        linhas.append({tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger(), tQry.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                       tQry.FieldByName(QStringLiteral("Qt")).AsFloat()});
    tQry.SetRecNo(atual);
    // Taken before the update, so the log carries the time at which the operation began.
    const QDateTime quando = QDateTime::currentDateTime();
    const ResultadoInativacao r = InativaItensSemMovto(linhas, SessaoAtual().codUsuario);
    // With nothing changed there is no log to write or open.
    if (r.vazio()) return;
    // written after the commit: the products are inactive even when the log cannot be written
    ultimoLog_ = GravaLogInativacao(QDir(Pastas().dados).filePath(QStringLiteral("logs")), quando, r);
    // An empty path means the file was not written. It is told as a warning and not as a failure
    // of the operation, because the inactivation itself stands.
    if (ultimoLog_.isEmpty()) {
        MsgAlerta(QStringLiteral("Os produtos foram inativados, mas não foi possível gravar o arquivo de log na pasta \"logs\"."));
        return;
    }
    est_AbreArquivoTexto(ultimoLog_);
}
