/*
 * Builds an ABC curve of products, clients or suppliers over a period, shows it in the grid,
 * prints it and can store the classes of the products. btnPesquisarClick gathers dates, hours and
 * the filter grid into ParametrosCurva and keeps the answer of est_CurvaABC in resultado_. The
 * grid's SQL, the printed versions and the saving of classes all work from that one result, so a
 * search has to come first. tQryAfterOpen sums and labels the columns, and Imprime copies those
 * labels to its own query. A second dialog edits the A, B and C percentages of one kind of curve.
 */
#include "stock/relatorios/UnitEstRelatCurvaABC.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The positions are used as numbers: boxOpClick tests them, edtCodExit indexes its two arrays with
// them, and the hidden grid column carries them into the search. A new filter in the middle would
// shift all of these. Position 3 is the one typed as free text; the others after 0 take a code.
const QStringList kFiltros = {QStringLiteral("Nenhum"),     QStringLiteral("Grupo"),      QStringLiteral("Subgrupo"),
                              QStringLiteral("Descrição"),  QStringLiteral("Cidade"),     QStringLiteral("Vendedor"),
                              QStringLiteral("Fabricante"), QStringLiteral("Representante"), QStringLiteral("Fornecedor"),
                              QStringLiteral("Cliente")};

// Reads an hour typed in a masked edit and reports through ok whether it is a real time. "25:00"
// gives an invalid QTime and ok false.
QTime leHora(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    // Blanks left inside the text count as zeros, so "12: 5" is read as 12:05. Blanks at the ends
    // are already gone by then.
    t.replace(u' ', u'0');
    const QTime h = QTime::fromString(t, QStringLiteral("hh:mm"));
    *ok = h.isValid();
    return h;
}

} // namespace

TFormEstRelatCurvaABC::TFormEstRelatCurvaABC(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstRelatCurvaABC"));
    setWindowTitle(QStringLiteral("Relatório de Curva ABC"));
    auto *g = new QGridLayout(pnlTop());
    // The position is cast straight to TipoCurva, so these texts must keep the order of that
    // enumeration.
    boxTipoCurva = NovaLista(pnlTop(), "boxTipoCurva", {QStringLiteral("Produtos"), QStringLiteral("Clientes"), QStringLiteral("Fornecedores")});
    BoxCurvaABC = NovaLista(pnlTop(), "BoxCurvaABC", {QStringLiteral("Valor"), QStringLiteral("Quantidade")});
    edtDt1 = NovoControle<TEditDate>(pnlTop(), "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pnlTop(), "edtDt2");
    edtH1 = NovoEdit(pnlTop(), "edtH1", 5);
    edtH2 = NovoEdit(pnlTop(), "edtH2", 5);
    // The mask accepts digits only but does not check the range; ValidaHora does that.
    edtH1->setInputMask(QStringLiteral("99:99;_"));
    edtH2->setInputMask(QStringLiteral("99:99;_"));
    auto *pesquisar = NovoBotao(pnlTop(), "btnPesquisar", QStringLiteral("Pesquisar"));
    auto *config = NovoBotao(pnlTop(), "btnOK", QStringLiteral("Configuração"));
    config->setToolTip(QStringLiteral("Configurar Curva ABC"));
    // c counts the cells of the first row, and the filter line and the grid below span that many
    // columns. A widget added to the row with c++ keeps them at full width.
    int c = 0;
    g->addWidget(new QLabel(QStringLiteral("Modalidade:"), pnlTop()), 0, c++);
    g->addWidget(boxTipoCurva, 0, c++);
    g->addWidget(new QLabel(QStringLiteral("Curva:"), pnlTop()), 0, c++);
    g->addWidget(BoxCurvaABC, 0, c++);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlTop()), 0, c++);
    g->addWidget(edtDt1, 0, c++);
    g->addWidget(edtH1, 0, c++);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlTop()), 0, c++);
    g->addWidget(edtDt2, 0, c++);
    g->addWidget(edtH2, 0, c++);
    g->addWidget(pesquisar, 0, c++);
    g->addWidget(config, 0, c++);
    boxOp = NovaLista(pnlTop(), "boxOp", kFiltros);
    lblCod = NovoRotulo(pnlTop(), "lblCod", QStringLiteral("Código:"));
    edtCod = NovoEditDigitos(pnlTop(), "edtCod", 6);
    edtNome = NovoPainel(pnlTop(), "edtNome", 180);
    edtDescricao = NovoEdit(pnlTop(), "edtDescricao", 40);
    btnIncFiltro = NovoBotao(pnlTop(), "btnIncFiltro", QStringLiteral("Incluir"));
    auto *apaga = NovoBotao(pnlTop(), "btnDelFiltro", QStringLiteral("Apagar"));
    auto *limpa = NovoBotao(pnlTop(), "btlLimpaFiltro", QStringLiteral("Limpar"));
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlTop()));
    for (QWidget *w : std::initializer_list<QWidget *>{boxOp, lblCod, edtCod, edtNome, edtDescricao, btnIncFiltro, apaga, limpa}) l->addWidget(w);
    l->addStretch();
    g->addLayout(l, 1, 0, 1, c);
    gFiltro = NovoControle<tGrade>(pnlTop(), "gFiltro");
    gFiltro->setMaximumHeight(100);
    g->addWidget(gFiltro, 2, 0, 1, c);
    btnGravarCurva = NovoBotao(pnlTop(), "btnGravarCurva", QStringLiteral("Gravar"));
    btnGravarCurva->setToolTip(QStringLiteral("Gravar Classificação do Produto?"));
    // There is nothing to store until btnPesquisarClick has produced a product curve.
    btnGravarCurva->setEnabled(false);
    g->addWidget(btnGravarCurva, 3, 0);

    // activated fires only on a choice by the user, not when code sets the index. boxOp uses
    // currentIndexChanged instead, so it also reacts to changes made by code.
    connect(boxTipoCurva, &QComboBox::activated, this, [this] { boxTipoCurvaClick(); });
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCod, [this] { edtCodExit(); });
    // editingFinished comes on Enter as well as on leaving the field, so a wrong hour is reported
    // before the search is pressed.
    for (QLineEdit *h : {edtH1, edtH2}) connect(h, &QLineEdit::editingFinished, this, [this, h] { ValidaHora(h); });
    AoClicarProtegido(btnIncFiltro, [this] { btnIncFiltroClick(); });
    AoClicarProtegido(apaga, [this] { btnDelFiltroClick(); });
    AoClicarProtegido(limpa, [this] { btlLimpaFiltroClick(); });
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(config, [this] { btnOKClick(); });
    AoClicarProtegido(btnGravarCurva, [this] { btnGravarCurvaClick(); });

    ToolButton5 = BotaoFilial(this, "ToolButton5");
    AoClicarProtegido(ToolButton5, [this] { ToolButton5Click(); });

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popupOp"));
    const char *itens[] = {"Emitir Relatório", "Somente Classificados", "Apenas Classificação A", "Apenas Classificação B",
                           "Apenas Classificação C"};
    // The position in the list is the option handed to Imprime and from there to
    // est_SqlImpressaoCurva, so the order of the texts matters. i is captured by value because the
    // loop goes on changing it.
    for (int i = 0; i < 5; ++i) menu->addAction(QString::fromUtf8(itens[i]), this, [this, i] { ExecutaProtegido([this, i] { Imprime(i); }); });
    if (auto *f11 = Controle<QPushButton>("btnF11")) f11->setText(QStringLiteral("Imprimir"));
}

void TFormEstRelatCurvaABC::FormShow()
{
    TFormConsultaModulos::FormShow();
    BoxCurvaABC->setCurrentIndex(0);
    gFiltro->SetColunas({QStringLiteral("Filtro"), QStringLiteral("Descrição"), QStringLiteral("Index")});
    // Column 2 keeps the filter's number, which btnPesquisarClick needs and the user has no use
    // for.
    gFiltro->setColumnHidden(2, true);
    gFiltro->ExpandirColuna(1);
    // Dates already filled in are kept. The default start is one month back, cut to the month's
    // length: on 31 March it is the last day of February.
    if (edtDt1->Vazia()) edtDt1->SetData(QDate::currentDate().addMonths(-1));
    if (edtDt2->Vazia()) edtDt2->SetData(QDate::currentDate());
    boxOp->setCurrentIndex(0);
    // Setting position 0 again emits no signal, hence the direct call that hides the code and
    // description edits.
    boxOpClick();
    ToolButton5->setVisible(SessaoAtual().variasFiliais);
    AtuCaptionMultiAnalise();
}

void TFormEstRelatCurvaABC::ToolButton5Click()
{
    // The callback runs the complete search, with its checks of dates and hours, so the curve is
    // calculated again for the new choice.
    TrocaFilial(this, ToolButton5, [this] { btnPesquisarClick(); });
}

void TFormEstRelatCurvaABC::boxTipoCurvaClick()
{
    // Rebuilt from scratch at each choice, because suppliers (2) have no profit curve. "Lucro"
    // comes last so that the positions of the other two, cast to BaseCurva in the search, stay the
    // same.
    BoxCurvaABC->clear();
    BoxCurvaABC->addItems({QStringLiteral("Valor"), QStringLiteral("Quantidade")});
    if (boxTipoCurva->currentIndex() != 2) BoxCurvaABC->addItem(QStringLiteral("Lucro"));
    BoxCurvaABC->setCurrentIndex(0);
}

void TFormEstRelatCurvaABC::boxOpClick()
{
    const int k = boxOp->currentIndex();
    lblCod->setText(boxOp->currentText() + u':');
    // Position 3 shows the description edit, 0 hides everything, and the rest show the code with
    // its name.
    const bool codigo = k == 1 || k == 2 || k >= 4;
    edtCod->setVisible(codigo);
    edtNome->setVisible(codigo);
    edtDescricao->setVisible(k == 3);
    lblCod->setVisible(k > 0);
    btnIncFiltro->setVisible(k > 0);
    // What was typed belongs to the previous filter; a group's code must not be taken for a
    // city's.
    edtCod->clear();
    edtNome->clear();
    edtDescricao->clear();
}

void TFormEstRelatCurvaABC::edtCodExit()
{
    const int k = boxOp->currentIndex();
    // Both arrays run parallel to kFiltros. Positions 6 to 9 all search tPessoa, and only the
    // restriction tells them apart: 8, for example, accepts just the people named as fornec in
    // estoque. The null entries turn into null strings, and 0 and 3 have no code edit on screen.
    const char *modelos[] = {nullptr, "tGrupo", "tSubgrupo", nullptr, "tCidades", "tFunario", "tPessoa", "tPessoa", "tPessoa", "tPessoa"};
    const char *restricoes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                " WHERE (cliente.codigo IN (SELECT fabric FROM estoque)) ",
                                " WHERE (cliente.codigo IN (SELECT distinct reptante FROM at_pedido)) ",
                                " WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) ", " WHERE (cliente.tpcad = 'C') "};
    const bool escolhido = k > 0 && k <= 9;
    ProcuraCodigo(escolhido ? QString::fromLatin1(modelos[k]) : QString(), edtCod, edtNome,
                  escolhido ? QString::fromLatin1(restricoes[k]) : QString());
}

void TFormEstRelatCurvaABC::btnIncFiltroClick()
{
    const int k = boxOp->currentIndex();
    if (k == 0) return;
    QLineEdit *campo = k == 3 ? edtDescricao : edtCod;
    VerificaEdits({campo}, {boxOp->currentText()});
    // A code is stored together with its name, as in "12.BEBIDAS", so one text serves the grid,
    // the printed title and the search. Descriptions are trimmed and put in capitals, which also
    // makes "arroz" and "ARROZ" the same filter in the test below.
    const QString valor = k == 3 ? edtDescricao->text().trimmed().toUpper() : edtCod->text().trimmed() + u'.' + edtNome->text().trimmed();
    // Row 0 holds the headings, so the filters start at 1.
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (gFiltro->Cells(1, l) == valor) Aviso(QStringLiteral("Registro de filtro já declarado."));
    gFiltro->Adicionar({boxOp->currentText(), valor, QString::number(k)});
    edtCod->clear();
    edtNome->clear();
    edtDescricao->clear();
}

void TFormEstRelatCurvaABC::btnDelFiltroClick()
{
    if (gFiltro->Vazia()) return;
    const int l = gFiltro->Row();
    if (pergunta(QStringLiteral("Deseja remover o filtro declarado?\n\n    Filtro:  ") + gFiltro->Cells(0, l) + QStringLiteral("\n    Descrição:  ") +
                 gFiltro->Cells(1, l)))
        gFiltro->ExcluirLinha();
}

void TFormEstRelatCurvaABC::btlLimpaFiltroClick()
{
    if (!gFiltro->Vazia() && pergunta(QStringLiteral("Deseja limpar o(s) filtro(s) informado(s) ?"))) gFiltro->Limpar();
}

// Accepts a blank hour, which the search fills in later, and rewrites a good one as hh:mm. A bad
// one gets the focus back and a message, and the result is false.
bool TFormEstRelatCurvaABC::ValidaHora(QLineEdit *hora)
{
    const QString t = hora->text();
    // A blank masked edit still returns its ':', so that has to go before the test for emptiness.
    if (QString(t).remove(u':').trimmed().isEmpty()) return true;
    bool ok = false;
    const QTime h = leHora(t, &ok);
    if (ok) {
        hora->setText(h.toString(QStringLiteral("hh:mm")));
        return true;
    }
    hora->setFocus();
    Alo(QStringLiteral("Hora informada está inválida: '") + t + QStringLiteral("'.\nVerifique e tente novamente."));
    return false;
}

void TFormEstRelatCurvaABC::btnOKClick()
{
    // The letter chosen here decides which set of limits the dialog loads and saves. This method
    // starts no search, so the grid keeps its present classes until the next one.
    TFormConfigCurvaABC f(est_LetraCurva(static_cast<TipoCurva>(boxTipoCurva->currentIndex())), this);
    Dialogos::Executa(f);
}

void TFormEstRelatCurvaABC::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    const bool vazia1 = QString(edtH1->text()).remove(u':').trimmed().isEmpty();
    const bool vazia2 = QString(edtH2->text()).remove(u':').trimmed().isEmpty();
    // One blank hour is enough to replace both: 08:00 with a blank end becomes 00:00 to 23:59, the
    // whole day at each end of the period.
    if (vazia1 || vazia2) {
        edtH1->setText(QStringLiteral("00:00"));
        edtH2->setText(QStringLiteral("23:59"));
    }
    // Tested again here because leaving a field with a wrong hour shows a message but does not
    // stop the user from pressing the button.
    if (!ValidaHora(edtH1) || !ValidaHora(edtH2)) Abort();
    bool ok = false;
    ParametrosCurva p;
    p.tipo = static_cast<TipoCurva>(boxTipoCurva->currentIndex());
    p.base = static_cast<BaseCurva>(BoxCurvaABC->currentIndex());
    p.inicio = QDateTime(edtDt1->Data(), leHora(edtH1->text(), &ok));
    p.fim = QDateTime(edtDt2->Data(), leHora(edtH2->text(), &ok));
    // Rows without a filter name are passed over. Group 12 arrives as {1, "12.BEBIDAS"}: the
    // number from the hidden column, then the text with the code before the dot.
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (!gFiltro->Cells(0, l).isEmpty()) p.filtros << FiltroCurva{gFiltro->Cells(2, l).toInt(), gFiltro->Cells(1, l)};
    // Switched off before the calculation, so that if est_CurvaABC throws, the button stays off.
    // Afterwards only a product curve may be stored.
    btnGravarCurva->setEnabled(false);
    resultado_ = est_CurvaABC(p);
    btnGravarCurva->setEnabled(p.tipo == TipoCurva::Produtos);
    ParametrosSql ps;
    // est_SqlGradeCurva fills ps while building the text, so it has to run before ConsultaSQL
    // receives both.
    const QString sql = est_SqlGradeCurva(resultado_, ps);
    ConsultaSQL(sql, true, ps);
}

void TFormEstRelatCurvaABC::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    Currency vendido, quant, lucro, custo;
    // The profit column may be absent from the result; its sum and its part of the status text
    // depend on this test.
    const bool comLucro = tQry.FindField(QStringLiteral("TOTALLUCRO")) != nullptr;
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        vendido += tQry.FieldByName(QStringLiteral("TOTALITEM")).AsCurrency();
        quant += tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        if (comLucro) lucro += tQry.FieldByName(QStringLiteral("TOTALLUCRO")).AsCurrency();
        custo += tQry.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
    }
    // The sums leave the query at its end, so it goes back to the first row for the grid.
    tQry.First();
    TotalVendido = CurrToStr2(vendido, 2);
    TotalQuant = CurrToStr2(quant, 2);
    TotalLucro = comLucro ? CurrToStr2(lucro, 2) : QString();
    TotalCusto = CurrToStr2(custo, 2);
    FormataCampos(tQry, {"PORCENTAGEM", "PORCENTAGEMACUMULADO"}, QStringLiteral("#,##0.00%"));
    FormataCampos(tQry, {"QUANT", "CUSTO", "TOTALLUCRO", "TOTALITEM", "QUANTCOMPRADA", "VALORCOMPRADO", "EST_CUSTO", "VENDA", "QUANTIDADE",
                         "VENDATOTAL", "CUSTOTOTAL"},
                  QStringLiteral("#,##0.00"));
    RotulaCampos(tQry, {{"TOTALITEM", "Valor"}, {"TOTALLUCRO", "Lucro"}, {"PORCENTAGEMACUMULADO", "% Acumulado"}, {"PORCENTAGEM", "% Individual"},
                        {"QUANT", "Quantidade"}, {"CUSTO", "Valor Custo"}, {"ABC", "ABC"}, {"RANKING", "Ranking"}, {"EST_CUSTO", "Custo Atual"},
                        {"VENDA", "Venda Atual"}, {"QUANTIDADE", "Qt. Atual"}, {"CUSTOTOTAL", "Custo Total Atual"},
                        {"VENDATOTAL", "Venda Total Atual"}, {"QUANTCOMPRADA", "Quant. Comprada"}, {"VALORCOMPRADO", "Valor Comprado"}});
    mostraTotais(comLucro);
}

void TFormEstRelatCurvaABC::mostraTotais(bool comLucro)
{
    // The label is made once, and later searches only change its text. Without this test each
    // search would add another label to the status bar.
    if (!lblTotais) {
        lblTotais = NovoRotulo(this, "lblTotais");
        if (auto *barra = findChild<QStatusBar *>(QStringLiteral("BarraStatus")))
            barra->addPermanentWidget(lblTotais);
    }
    QString t = QStringLiteral("Total Vendido: %1   Total Quant: %2").arg(TotalVendido, TotalQuant);
    if (comLucro) t += QStringLiteral("   Total Lucro: ") + TotalLucro;
    t += QStringLiteral("   Total Custo: ") + TotalCusto;
    lblTotais->setText(t);
}

QString TFormEstRelatCurvaABC::tituloImpressao() const
{
    // The first line gives the kind of curve, the period and the base; each filter then adds a
    // line such as "Filtro Grupo - 12.BEBIDAS".
    QString t = QStringLiteral("Relatório de Curva ABC de ") + boxTipoCurva->currentText() + QStringLiteral(" entre ") + edtDt1->Texto() +
                QStringLiteral(" a ") + edtDt2->Texto() + QStringLiteral(" por ") + BoxCurvaABC->currentText() + u'.';
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (!gFiltro->Cells(0, l).isEmpty()) t += QStringLiteral("\nFiltro ") + gFiltro->Cells(0, l) + QStringLiteral(" - ") + gFiltro->Cells(1, l);
    return t;
}

void TFormEstRelatCurvaABC::Imprime(int opcao)
{
    // Printing needs both a calculated curve and an open result on screen, because the column
    // titles are taken from the grid's query.
    if (resultado_.vazio() || !EmResultado()) return;
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlImpressaoCurva(resultado_, opcao, p), p, &q);
    // Titles and number formats are matched by field name, not position, so the printed query may
    // have other columns or another order. Fields it lacks are skipped.
    for (int i = 0; i < tQry.FieldCount(); ++i)
        if (TField *d = q.FindField(tQry.Fields(i).FieldName())) {
            d->SetDisplayLabel(tQry.Fields(i).DisplayLabel());
            d->SetDisplayFormat(tQry.Fields(i).Propriedades().displayFormat);
        }
    SQL_Totaliza(tituloImpressao(), q, QStringLiteral("QUANT;TOTALLUCRO;TOTALITEM;CUSTO"));
}

void TFormEstRelatCurvaABC::btnGravarCurvaClick()
{
    if (!pergunta(QStringLiteral("Deseja Gravar Classificação do Produto?"))) return;
    // Stores the classes of the last search, not of what the controls show now; choosing another
    // kind of curve without searching leaves resultado_ as it was.
    est_GravaClassesCurvaABC(resultado_);
    Alo(QStringLiteral("Salvo com Sucesso!"));
}

// ---- limits ------------------------------------------------------------------------------

TFormConfigCurvaABC::TFormConfigCurvaABC(QChar letra, QWidget *parent) : TFormPadrao(parent), letra_(letra)
{
    setObjectName(QStringLiteral("FormConfigCurvaABC"));
    setWindowTitle(QStringLiteral("Configuração de Curva ABC"));
    auto *f = new QFormLayout(this);
    // 'E' stands for products and 'C' for clients; every other letter is titled as suppliers.
    const QString titulo = letra == u'E' ? QStringLiteral("Produtos") : letra == u'C' ? QStringLiteral("Clientes") : QStringLiteral("Fornecedores");
    f->addRow(new QLabel(QStringLiteral("Configuração de Curva ABC de ") + titulo, this));
    edtA = NovoEditDigitos(this, "edtA", 6);
    edtB = NovoEditDigitos(this, "edtB", 6);
    edtC = NovoEditDigitos(this, "edtC", 6);
    f->addRow(QStringLiteral("Curva A (%):"), edtA);
    f->addRow(QStringLiteral("Curva B (%):"), edtB);
    f->addRow(QStringLiteral("Curva C (%):"), edtC);
    auto *b = new QHBoxLayout;
    auto *ok = NovoBotao(this, "btnOK", QStringLiteral("Processar"));
    auto *cancela = NovoBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    b->addWidget(ok);
    b->addWidget(cancela);
    f->addRow(b);
    AoClicarProtegido(ok, [this] { btnOKClick(); });
    // Cancelling only closes the dialog, so the stored limits stay as they were.
    connect(cancela, &QPushButton::clicked, this, &QWidget::close);
}

void TFormConfigCurvaABC::FormShow()
{
    TFormPadrao::FormShow();
    // Loaded at each showing under the same letter that btnOKClick saves with, so one curve's
    // limits never overwrite another's.
    const LimitesCurva l = est_LimitesCurvaABC(letra_);
    edtA->setText(QString::number(l.a));
    edtB->setText(QString::number(l.b));
    edtC->setText(QString::number(l.c));
}

void TFormConfigCurvaABC::btnOKClick()
{
    VerificaEdits({edtA, edtB, edtC}, {QStringLiteral("Curva A"), QStringLiteral("C0urva B"), QStringLiteral("Curva C")});
    // The three values go by position as a, b and c, matching the order FormShow reads them in,
    // and are saved together as whole numbers.
    est_GravaLimitesCurvaABC(letra_, {StrToInt2(edtA->text()), StrToInt2(edtB->text()), StrToInt2(edtC->text())});
    Alo(QStringLiteral("Configuração Salva com sucesso!"));
    close();
}
