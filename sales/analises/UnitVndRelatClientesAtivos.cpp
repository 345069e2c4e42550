/*
 * Ranks the customers of a period in the main grid and shows a detail of the selected one in a
 * second grid. btnPesquisarClick freezes the edits in `par_` and builds `tabelas_` from it; the
 * ranking, the detail views and the person listing work from those two, so changing an edit does
 * not affect them until the next search. `visao_` remembers the detail view on screen, which lets
 * a double click repeat it for another customer, and returns to Nenhuma on show, search and close.
 * `detalhe_` keeps the title and totals that the detail's print needs.
 */
#include "sales/analises/UnitVndRelatClientesAtivos.h"
#include "sales/analises/FiltroAnaliseTela.h"

#include "registers/pessoas/UnitRelatPessoa.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using V = VisaoClienteAtivo;

// The time of a time edit as typed, blanks read as zeros; invalid when
// nothing or nothing readable was typed.
QTime HoraDe(const QLineEdit *e)
{
    // displayText keeps the blanks of an input mask, which text() drops, so each digit stays in
    // its place: "1 :30" reads as 10:30 and " 9:30" as 09:30.
    QString s = e->displayText();
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    return QTime::fromString(s, QStringLiteral("HH:mm"));
}

} // namespace

TFormVndRelatClientesAtivos::TFormVndRelatClientesAtivos(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndRelatClientesAtivos"));
    setWindowTitle(QStringLiteral("Clientes Ativos"));
    tQry.CampoChave = QStringLiteral("Codigo");
    tQry2.Name = QStringLiteral("tQry2");
    SetCamposTotais(QStringLiteral("Valor"));

    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Data/Hora Inicial:"), p), 0, 0);
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    g->addWidget(edtDt1, 0, 1);
    edtH1 = NovoEditHora(p, "edtH1");
    g->addWidget(edtH1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data/Hora Final:"), p), 0, 3);
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    g->addWidget(edtDt2, 0, 4);
    edtH2 = NovoEditHora(p, "edtH2");
    g->addWidget(edtH2, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Ranking:"), p), 0, 6);
    edtRanking = NovoEditDigitos(p, "edtRanking", 4);
    edtRanking->setAlignment(Qt::AlignRight);
    edtRanking->setMaximumWidth(60);
    g->addWidget(edtRanking, 0, 7);

    // The options depend on the configuration, so a position may not mean the same filter
    // everywhere; parametros sends the text of the choice instead.
    boxFiltro = ListaNaGrade(g, 1, 0, QStringLiteral("Filtro:"), "boxFiltro",
                             OpcoesFiltroClientesAtivos(tConfig::UsaVendedor(), tConfig::MODATACADO()));
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código: "));
    g->addWidget(lblCodigo, 1, 2);
    edtCodFiltro = NovoEditDigitos(p, "edtCodFiltro", 6);
    edtCodFiltro->setMaximumWidth(80);
    g->addWidget(edtCodFiltro, 1, 3);
    edtNome = NovoPainel(p, "edtNome", 200);
    g->addWidget(edtNome, 1, 4, 1, 3);
    // Lies over the same cells as the code and its name (columns 3 to 6 of this row).
    // MostraFiltroAnalise receives all of them whenever the filter changes.
    edtDescricao = NovoEdit(p, "edtDescricao", 40);
    g->addWidget(edtDescricao, 1, 3, 1, 4);
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    g->addWidget(btnPesquisar, 1, 7);
    g->setColumnStretch(8, 1);

    // the detail grid beside the ranking
    DBGrid2 = NovoControle<TDbGrid>(this, "DBGrid2");
    DBGrid2->SetDataSet(&tQry2);
    // The splitter takes the grid's place in the base layout. The position has to be read before
    // the grid moves into the splitter, because the move takes it out of the layout and indexOf
    // would then give -1.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout())) {
        auto *divisao = new QSplitter(Qt::Horizontal, this);
        divisao->setObjectName(QStringLiteral("splDetalhe"));
        lay->insertWidget(lay->indexOf(dbGrid()), divisao, 1);
        divisao->addWidget(dbGrid());
        divisao->addWidget(DBGrid2);
    }

    QWidget *nav = Controle("toolBar_Nav");
    auto *vendas = new TBotaoMenu(QStringLiteral("Detalhes"), nav);
    vendas->setObjectName(QStringLiteral("btnVendas"));
    vendas->setAutoDefault(false);
    btnVendas = vendas;
    btnVendas->setToolTip(QStringLiteral("Opções do relatório"));
    btnPrintRelat = NovoBotao(nav, "btnPrintRelat", QStringLiteral("Imprimir Detalhe"));
    btnListPessoa = NovoBotao(nav, "btnListPessoa", QStringLiteral("Pessoas"));
    btnListPessoa->setToolTip(QStringLiteral("Listagem de Pessoas"));
    for (QPushButton *b : {btnVendas, btnPrintRelat, btnListPessoa}) {
        b->setFocusPolicy(Qt::NoFocus);
        nav->layout()->addWidget(b);
    }
    popupVendas = new QMenu(this);
    popupVendas->setObjectName(QStringLiteral("popupVendas"));
    vendas->SetMenu(popupVendas);
    // FormShow finds the items entry by the object name mExibiritens1, so the two must change
    // together. Dev_SemCupom is read again on each show and hides the entry when it says TRUE, in
    // upper or lower case.
    NovosItensDeMenu(popupVendas, {{"mExibirVendas1", "Exibir Vendas", [this] { mExibirVendas1Click(); }},
                                   {"mExibiritens1", "Exibir Itens", [this] { mExibiritens1Click(); }},
                                   {"mAnalisedeProcura", "Análise da Procura Individual", [this] { mAnalisedeProcuraClick(); }},
                                   {"mAnaliseDeProcuradeGeral", "Análise da Procura Geral", [this] { mAnaliseDeProcuradeGeralClick(); }}});

    AoClicarProtegido(btnPesquisar, this, &TFormVndRelatClientesAtivos::btnPesquisarClick);
    AoClicarProtegido(btnVendas, this, &TFormVndRelatClientesAtivos::btnVendasClick);
    AoClicarProtegido(btnPrintRelat, this, &TFormVndRelatClientesAtivos::btnPrintRelatClick);
    AoClicarProtegido(btnListPessoa, this, &TFormVndRelatClientesAtivos::btnListPessoaClick);
    btnCtrlL = BotaoFilial(this, "btnCtrlL");
    AoClicarProtegido(btnCtrlL, this, &TFormVndRelatClientesAtivos::btnCtrlLClick);
    // the base's close, and the detail view back to none
    if (auto *fechar = Controle<QPushButton>("btnFechar")) {
        // Drops every connection from the button to this form, so the new one has to come after it
        // or it would go too.
        fechar->disconnect(this);
        AoClicarProtegido(fechar, this, &TFormVndRelatClientesAtivos::btnFecharClick);
    }
    // Connected only after the list was filled, so filling it does not run the handler; the
    // constructor calls boxFiltroClick itself at the end to match the controls to the first
    // filter.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });
    for (QLineEdit *h : {edtH1, edtH2})
        connect(h, &QLineEdit::editingFinished, this, [this, h] { horaExit(h); });
    connect(dbGrid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { dbGridDblClick(); }); });

    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    edtH1->setText(QStringLiteral("00:00"));
    edtH2->setText(QStringLiteral("23:59"));
    boxFiltroClick();
}

void TFormVndRelatClientesAtivos::FormShow()
{
    TFormConsultaModulos::FormShow();
    novo();
    if (QWidget *f11 = Controle("btnF11")) f11->setVisible(false);
    visao_ = V::Nenhuma;
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    // returns without a receipt: the items view would show what the ledger cannot tie to a sale
    for (QAction *a : popupVendas->actions())
        if (a->objectName() == u"mExibiritens1")
            a->setVisible(LeConfig(QStringLiteral("Dev_SemCupom")).trimmed().toUpper() != QLatin1String("TRUE"));
}

void TFormVndRelatClientesAtivos::btnCtrlLClick()
{
    TrocaFilial(this, btnCtrlL, [this] { btnPesquisarClick(); });
}

// Empties the detail grid alone: the filter, the ranking and `visao_` keep their values.
void TFormVndRelatClientesAtivos::novo()
{
    tQry2.Close();
    DBGrid2->Recarrega();
}

void TFormVndRelatClientesAtivos::boxFiltroClick()
{
    MostraFiltroAnalise(boxFiltro, lblCodigo, edtCodFiltro, edtNome, edtDescricao, QStringLiteral(": "));
}

void TFormVndRelatClientesAtivos::edtCodFiltroExit()
{
    ProcuraCodigoFiltroAnalise(boxFiltro, edtCodFiltro, edtNome);
}

// Also called by the search, which stops on false; on leaving the edit the result is ignored and
// only the message and the focus count. A blank time passes here. A readable one is rewritten with
// two digits for each part, so " 9:30" becomes "09:30".
bool TFormVndRelatClientesAtivos::horaExit(QLineEdit *edt)
{
    QString typed = edt->text();
    if (typed.remove(QLatin1Char(':')).trimmed().isEmpty()) return true;
    const QTime h = HoraDe(edt);
    if (!h.isValid()) {
        MsgInformacao(QStringLiteral("Hora informada está inválida: '%1'.\nVerifique e tente novamente.").arg(edt->displayText()));
        edt->setFocus();
        return false;
    }
    edt->setText(h.toString(QStringLiteral("hh:mm")));
    return true;
}

// Carries the whole filter, code and description alike, and leaves the choice between them to the
// code that reads `filtro`. A blank ranking becomes 0.
ParametrosClientesAtivos TFormVndRelatClientesAtivos::parametros() const
{
    ParametrosClientesAtivos p;
    p.inicio = QDateTime(edtDt1->Data(), HoraDe(edtH1));
    p.fim = QDateTime(edtDt2->Data(), HoraDe(edtH2));
    p.ranking = edtRanking->text().trimmed().toInt();
    p.filtro = boxFiltro->currentText();
    p.codigo = edtCodFiltro->text().trimmed().toLongLong();
    p.descricao = edtDescricao->text();
    p.nomeFiltro = edtNome->text();
    return p;
}

void TFormVndRelatClientesAtivos::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtH1, edtDt2, edtH2, edtRanking, edtCodFiltro, edtDescricao},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Hora Inicial"), QStringLiteral("Data Final"),
                   QStringLiteral("Hora Final"), QStringLiteral("Ranking"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    if (!horaExit(edtH1) || !horaExit(edtH2)) Abort();
    const ParametrosClientesAtivos p = parametros();
    const QString recusa = ValidaPeriodoClientesAtivos(p.inicio, p.fim);
    if (!recusa.isEmpty()) Aviso(recusa);
    // The detail goes before the question, so answering no leaves the ranking on screen without
    // it. `par_` is set only after a yes and so keeps describing that ranking.
    visao_ = V::Nenhuma;
    novo();
    if (!MsgPergunta(QStringLiteral("Dados OK?"))) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    par_ = p;
    // ResultadoClientesAtivos reads what this call returns, so it has to come first; the details
    // and the person listing reuse it later.
    tabelas_ = MontaClientesAtivos(par_);
    SetTituloRelatorio(TituloClientesAtivos(par_));
    ConsultaSQL(ResultadoClientesAtivos(tabelas_));
    dbGrid()->setFocus();
}

void TFormVndRelatClientesAtivos::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TField *f = tQry.FindField(QStringLiteral("Valor"))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TFormVndRelatClientesAtivos::btnFecharClick()
{
    visao_ = V::Nenhuma;
    novo();
    close();
}

void TFormVndRelatClientesAtivos::btnVendasClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    popupVendas->popup(QCursor::pos());
}

void TFormVndRelatClientesAtivos::exibe(VisaoClienteAtivo visao)
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    const qint64 cliente = tQry.FieldByName(QStringLiteral("Codigo")).AsInteger();
    const QString nome = QString::number(cliente) + QStringLiteral(".") + tQry.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
    tQry2.Close();
    DBGrid2->Recarrega();
    detalhe_ = DetalheClientesAtivos(visao, par_, tabelas_, cliente, nome);
    SQL_Consulta(detalhe_.consulta.texto, detalhe_.consulta.params, &tQry2);
    // One table of captions serves all the views; FindField skips the fields a view does not
    // bring. The captions hold accents and go through UTF-8, the field names through Latin-1.
    static const QList<QPair<const char *, const char *>> titulos = {
        {"codigo", "Código"}, {"data", "Data"}, {"valor", "Valor"}, {"NOME", "Descrição"}, {"QUANT", "Quantidade"},
        {"UNITARIO", "Unitário"}, {"DESCACRES", "Desc./Acrés."}, {"TOTAL", "Subtotal"}, {"ncupons", "Nº Vendas"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = tQry2.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    for (const char *c : {"valor", "UNITARIO", "DESCACRES", "TOTAL"})
        if (TField *f = tQry2.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    DBGrid2->Recarrega();
    // Focus goes to the detail only when the view changes. Repeating the same view by double click
    // leaves it on the ranking, ready for the next customer. The test therefore has to come before
    // `visao_` is updated.
    if (visao != visao_) DBGrid2->setFocus();
    visao_ = visao;
    btnPrintRelat->setToolTip(detalhe_.dica);
}

void TFormVndRelatClientesAtivos::dbGridDblClick()
{
    // Nenhuma means no view has been picked since the last search, so there is nothing to repeat.
    if (visao_ != V::Nenhuma) exibe(visao_);
}

void TFormVndRelatClientesAtivos::btnPrintRelatClick()
{
    if (!tQry2.Active() || tQry2.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado"));
    SQL_Totaliza(detalhe_.titulo, tQry2, detalhe_.totais);
}

void TFormVndRelatClientesAtivos::btnListPessoaClick()
{
    if (!tQry.Active()) return;
    // Borrows a query of the common data module, replacing what it held; it has to stay open until
    // Visualizar returns, since the report reads from it.
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(PessoasClientesAtivos(tabelas_), &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatPessoa rel;
    rel.SetDataSet(q);
    rel.Controle(QStringLiteral("lblTitleRelat"))->texto = TituloPessoasClientesAtivos(par_);
    rel.Controle(QStringLiteral("lblTitleRelat2"))->texto = Titulo2PessoasClientesAtivos(par_);
    rel.Remove(QStringLiteral("lblDebito"));
    rel.Remove(QStringLiteral("edtDebito"));
    rel.Visualizar();
}
