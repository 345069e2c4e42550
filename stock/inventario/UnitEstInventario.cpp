/*
 * Builds the stock inventory screen, runs its search and produces its prints and XML file. The
 * widgets and the filter grid are gathered by parametros, est_PreparaInventario turns them into
 * SQL with parameters, and ConsultaSQL opens the result in tQry, whose opening leads to
 * tQryAfterOpen for labels, formats and totals. The prepared search is kept in ultima_, and Print
 * runs it again in another order, so a print needs a search first. Several combo positions and
 * grid columns act as codes shared between methods.
 */
#include "stock/inventario/UnitEstInventario.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The register each coded filter kind is looked up in, with its restriction.
struct Registro { const char *tipo; const char *modelo; const char *restricao; };
// The first text must equal the entry shown in boxOp, as registro matches on it. Supplier and
// maker both use tPessoa and differ only in the restriction, which limits the lookup to people
// that some product refers to; subgroup and location are limited in the same way.
const Registro kRegistros[] = {
    {"Item", "tEstoque", nullptr},
    {"Grupo", "tGrupo", nullptr},
    {"Subgrupo", "tSubgrupo", " WHERE (subgrupo.codigo IN (SELECT subgrupo FROM estoque)) "},
    {"Grade", "tGrade", nullptr},
    {"Cor", "tCor", nullptr},
    {"Local", "tLocais", " WHERE (locais.codigo IN (SELECT local FROM estoque)) "},
    {"Fornecedor", "tPessoa", " WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) "},
    {"Fabricante", "tPessoa", " WHERE (cliente.codigo IN (SELECT fabric FROM estoque)) "},
    {"Setor/Local de Depósito", "tEstloc", nullptr},
    {"Linha", "tLinha", nullptr},
    {"Artigo", "tArtigo", nullptr},
    {"Coleção", "tColecao", nullptr},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a kind without a
// register such as "Descrição". The kinds hold accented letters, hence fromUtf8 in the comparison.
const Registro *registro(const QString &tipo)
{
    for (const Registro &r : kRegistros)
        if (QString::fromUtf8(r.tipo) == tipo) return &r;
    return nullptr;
}

// Whole quantities lose their decimals and others keep three: 12.000 gives 12, while 12.5 is
// written with three decimals.
QString quantTexto(Currency v) { return v.rounded(0) == v ? QString::number(v.rounded(0).toInt()) : CurrToStr2(v, 3); }

} // namespace

TFormEstInventario::TFormEstInventario(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstInventario"));
    setWindowTitle(QStringLiteral("Inventário do Estoque"));
    auto *g = new QGridLayout(pnlTop());
    // The positions in these three lists are passed on as numbers by parametros, and boxQuantClick
    // and titulo test boxQuant for 4. Inserting or reordering entries changes the meaning of those
    // numbers.
    boxSituacao = NovaLista(pnlTop(), "boxSituacao", {QStringLiteral("Geral"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    boxEstoque = NovaLista(pnlTop(), "boxEstoque", {QStringLiteral("Geral"), QStringLiteral("Loja"), QStringLiteral("Depósito")});
    boxQuant = NovaLista(pnlTop(), "boxQuant", {QStringLiteral("Geral"), QStringLiteral("Positivo"), QStringLiteral("Negativo"),
                                                QStringLiteral("Zerado"), QStringLiteral("Informar")});
    EdtQt1 = NovoControle<TEditNum>(pnlTop(), "EdtQt1");
    EdtQt2 = NovoControle<TEditNum>(pnlTop(), "EdtQt2");
    // Balances can be below zero and fractional, so both ends of the range accept a sign and three
    // decimals.
    for (TEditNum *e : {EdtQt1, EdtQt2}) {
        e->SetDecimais(3);
        e->SetNegativo(true);
    }
    edtData = NovoControle<TEditDate>(pnlTop(), "edtData");
    auto *processar = NovoBotao(pnlTop(), "btnProcessar", QStringLiteral("Processar"));
    // Counts the columns of the first row and then serves as the span of the rows below. Three
    // label and combo pairs take 0 to 5, the quantities 6 and 7, the date with its label 8 and 9,
    // and the button 10, so c ends at 11.
    int c = 0;
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Situação Itens:", boxSituacao}, {"Estoque:", boxEstoque}, {"Saldo:", boxQuant}}) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlTop()), 0, c++);
        g->addWidget(w, 0, c++);
    }
    g->addWidget(EdtQt1, 0, c++);
    g->addWidget(EdtQt2, 0, c++);
    g->addWidget(new QLabel(QStringLiteral("Data Base:"), pnlTop()), 0, c++);
    g->addWidget(edtData, 0, c++);
    g->addWidget(processar, 0, c++);

    // "Configuração de Filtro"
    boxOp = NovaLista(pnlTop(), "boxOp", est_TiposFiltroInventario());
    edtCodFiltro = NovoEditDigitos(pnlTop(), "edtCodFiltro", 6);
    edtNomeFiltro = NovoPainel(pnlTop(), "edtNomeFiltro", 180);
    edtDescFiltro = NovoEdit(pnlTop(), "edtDescFiltro", 40);
    auto *incluir = NovoBotao(pnlTop(), "btnIncluiFiltro", QStringLiteral("Incluir"));
    auto *apagar = NovoBotao(pnlTop(), "btnApagaFiltro", QStringLiteral("Apagar"));
    auto *limpar = NovoBotao(pnlTop(), "btnLimpaFiltro", QStringLiteral("Limpar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Configuração de Filtro"), pnlTop()));
    for (QWidget *w : std::initializer_list<QWidget *>{boxOp, edtCodFiltro, edtNomeFiltro, edtDescFiltro, incluir, apagar, limpar})
        linha->addWidget(w);
    g->addLayout(linha, 1, 0, 1, c);
    gFiltro = NovoControle<tGrade>(pnlTop(), "gFiltro");
    // Column 1 holds the text for the user and column 3 the bare value. The duplicate test and
    // parametros read column 3, so it must stay filled although it is hidden.
    gFiltro->SetColunas({QStringLiteral("Filtro"), QStringLiteral("Descrição"), QStringLiteral("Index"), QStringLiteral("Valor")});
    gFiltro->setColumnHidden(2, true);
    gFiltro->setColumnHidden(3, true);
    gFiltro->setMaximumHeight(110);
    g->addWidget(gFiltro, 2, 0, 1, c);
    boxRevenda = NovaCaixa(pnlTop(), "boxRevenda", QStringLiteral("Emitir itens de tipo revenda."));
    boxLote = NovaCaixa(pnlTop(), "boxLote", QStringLiteral("Distinguir Lote."));
    boxValidade = NovaCaixa(pnlTop(), "boxValidade", QStringLiteral("Com validade entre:"));
    edtVal1 = NovoControle<TEditDate>(pnlTop(), "edtVal1");
    edtVal2 = NovoControle<TEditDate>(pnlTop(), "edtVal2");
    // the check box names the period; each date says which end it is
    edtVal1->setAccessibleName(QStringLiteral("Data Inic. Validade"));
    edtVal2->setAccessibleName(QStringLiteral("Data Fim Validade"));
    auto *opcoes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{boxRevenda, boxLote, boxValidade, edtVal1, edtVal2}) opcoes->addWidget(w);
    opcoes->addStretch();
    g->addLayout(opcoes, 3, 0, 1, c);

    AoClicarProtegido(processar, [this] { EfetuaConsulta(); });
    AoClicarProtegido(incluir, [this] { btnIncluiFiltroClick(); });
    AoClicarProtegido(apagar, [this] { btnApagaFiltroClick(); });
    AoClicarProtegido(limpar, [this] { btnLimpaFiltroClick(); });
    connect(boxQuant, &QComboBox::currentIndexChanged, this, [this] { boxQuantClick(); });
    // A description filter is typed as free text, the others as a code with its looked-up name.
    // The fields are emptied on each change because a code entered for one kind means nothing in
    // another register.
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] {
        const bool desc = boxOp->currentText() == QStringLiteral("Descrição");
        edtCodFiltro->setVisible(!desc);
        edtNomeFiltro->setVisible(!desc);
        edtDescFiltro->setVisible(desc);
        edtCodFiltro->clear();
        edtNomeFiltro->clear();
        edtDescFiltro->clear();
    });
    // Hiding the validity controls does not untick boxValidade, so parametros tests both boxes.
    connect(boxLote, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{boxValidade, edtVal1, edtVal2}) w->setVisible(on);
    });
    connect(boxValidade, &QCheckBox::toggled, this, [this](bool on) {
        edtVal1->setEnabled(on);
        edtVal2->setEnabled(on);
    });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });

    btnCtrlL = BotaoFilial(this, "btnCtrlL");
    // the row's balances: a result-state button, beside "Imprimir"
    btnSaldoItens = BotaoDoResultado(this, "btnSaldoItens", QStringLiteral("Saldo"), QStringLiteral("Visualizar o saldo em estoque."),
                                     [this] { btnSaldoItensClick(); });
    AoClicarProtegido(btnCtrlL, [this] { btnCtrlLClick(); });

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popupOp"));
    // The number is the argument of Print and its index into the grouping tables there. An entry
    // whose option is switched off in tConfig is left out of the menu, without renumbering the
    // rest.
    const struct { const char *texto; int grupo; bool mostra; } prints[] = {
        {"Listagem", 0, true},
        {"Por Grupo/Subgrupo", 1, true},
        {"Por Fabricante", 2, tConfig::Est_InfoFabricItem()},
        {"Por Fornecedor", 3, tConfig::Est_InfoFornecItem()},
        {"Por Local de Depósito", 4, tConfig::Est_InfoLoc()},
    };
    for (const auto &p : prints) {
        if (!p.mostra) continue;
        // Captured by value, since the action runs long after the local prints table is gone.
        const int grupo = p.grupo;
        menu->addAction(QString::fromUtf8(p.texto), this, [this, grupo] { ExecutaProtegido([this, grupo] { Print(grupo); }); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Gerar XML de Inventário."), this, [this] { ExecutaProtegido([this] { btnXmlIventarioClick(); }); })
        ->setObjectName(QStringLiteral("btnXmlIventario"));
    if (auto *f11 = Controle<QPushButton>("btnF11")) f11->setText(QStringLiteral("Relatórios..."));
}

void TFormEstInventario::FormShow()
{
    TFormConsultaModulos::FormShow();
    // Only an empty date is filled with today, so a date that is already set survives.
    if (edtData->Vazia()) edtData->SetData(QDate::currentDate());
    for (QWidget *w : std::initializer_list<QWidget *>{boxValidade, edtVal1, edtVal2}) w->setVisible(boxLote->isChecked());
    gFiltro->ExpandirColuna(1);
    edtVal1->setEnabled(false);
    edtVal2->setEnabled(false);
    // Sent by hand so that the connected slot runs once for the initial kind; otherwise the code
    // and description fields would both keep their default visibility until the user changed the
    // list. The call below does the same for the quantity range.
    emit boxOp->currentIndexChanged(boxOp->currentIndex());
    boxQuantClick();
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    // The balance button is offered only where a product's stock can be split: by branch, lot,
    // location, or grade and colour.
    btnSaldoItens->setVisible(SessaoAtual().variasFiliais || tConfig::EST_LOTE() || tConfig::EST_QUANTLOC() || tConfig::Est_GradeCor());
    AtuCaptionMultiAnalise();
}

void TFormEstInventario::btnCtrlLClick()
{
    TrocaFilial(this, btnCtrlL, [this] { EfetuaConsulta(); });
}

void TFormEstInventario::btnSaldoItensClick()
{
    // The tests run left to right, so IsEmpty is asked only of an open query. The field read below
    // counts on Aviso not returning.
    if (!EmResultado() || !tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    est_MostraSaldoItem(tQry.FieldByName(QStringLiteral("CODPROD")).AsInteger());
}

void TFormEstInventario::boxQuantClick()
{
    // 4 is "Informar", the fifth entry. For the other choices the range is set back to zero, so a
    // range typed earlier is not carried unseen into parametros.
    const bool informar = boxQuant->currentIndex() == 4;
    if (!informar) {
        EdtQt1->SetValor(Currency(0));
        EdtQt2->SetValor(Currency(0));
    }
    EdtQt1->setVisible(informar);
    EdtQt2->setVisible(informar);
}

void TFormEstInventario::edtCodFiltroExit()
{
    // r is null for a kind without a register, which gives an empty model. A register without
    // restriction holds a null pointer, and fromLatin1 turns that into an empty QString.
    const Registro *r = registro(boxOp->currentText());
    ProcuraCodigo(r ? QString::fromLatin1(r->modelo) : QString(), edtCodFiltro, edtNomeFiltro,
                  r ? QString::fromLatin1(r->restricao) : QString());
}

void TFormEstInventario::btnIncluiFiltroClick()
{
    const QString tipo = boxOp->currentText();
    const bool desc = tipo == QStringLiteral("Descrição");
    QLineEdit *campo = desc ? edtDescFiltro : edtCodFiltro;
    // The chosen kind doubles as the field's name for the check.
    VerificaEdits({campo}, {tipo});
    const QString valor = campo->text().trimmed();
    // Data rows start at 1, as row 0 is the heading. The same value may appear under two kinds;
    // only kind and value together count as a duplicate, and the value is compared as text.
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (gFiltro->Cells(0, l) == tipo && gFiltro->Cells(3, l) == valor) Aviso(QStringLiteral("Filtro já informado."));
    // For a coded kind the shown text joins code and name, so code 12 named ABC appears as 12.ABC
    // while column 3 keeps just 12. A description is shown as typed, without the outer spaces.
    gFiltro->Adicionar({tipo, desc ? valor : valor + u'.' + edtNomeFiltro->text().trimmed(), QString::number(boxOp->currentIndex()), valor});
    campo->clear();
    edtNomeFiltro->clear();
}

void TFormEstInventario::btnApagaFiltroClick()
{
    if (gFiltro->Vazia()) Aviso(QStringLiteral("Registro de filtro não informado."));
    const int l = gFiltro->Row();
    if (!pergunta(QStringLiteral("Deseja apagar o filtro selecionado?\n   Filtro: ") + gFiltro->Cells(0, l) + QStringLiteral("\n   Descrição: ") +
                  gFiltro->Cells(1, l)))
        return;
    gFiltro->ExcluirLinha();
}

void TFormEstInventario::btnLimpaFiltroClick()
{
    if (gFiltro->Vazia()) Aviso(QStringLiteral("Registro de filtro não informado."));
    if (pergunta(QStringLiteral("Deseja apagar todos os lançamentos?"))) gFiltro->Limpar();
}

// Takes a snapshot of the screen, so later changes to the widgets do not affect a search already
// prepared.
ParametrosInventario TFormEstInventario::parametros() const
{
    ParametrosInventario p;
    p.situacao = boxSituacao->currentIndex();
    p.estoque = boxEstoque->currentIndex();
    p.saldo = boxQuant->currentIndex();
    p.qt1 = EdtQt1->Valor();
    p.qt2 = EdtQt2->Valor();
    p.data = edtData->Data();
    // Hands over the kind and the bare value, not the text with the name. A row with an empty kind
    // is skipped, as it holds no filter.
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (!gFiltro->Cells(0, l).isEmpty()) p.filtros << qMakePair(gFiltro->Cells(0, l), gFiltro->Cells(3, l));
    p.revenda = boxRevenda->isChecked();
    p.distinguirLote = boxLote->isChecked();
    // The period counts only while lots are told apart. With boxValidade ticked and boxLote then
    // unticked, this gives false although the hidden box is still ticked. The two dates are copied
    // in either case.
    p.comValidade = boxLote->isChecked() && boxValidade->isChecked();
    p.validade1 = edtVal1->Data();
    p.validade2 = edtVal2->Data();
    return p;
}

// ultima_ is assigned before the query opens and keeps both the SQL and its parameters, which
// belong together when Print uses them again.
void TFormEstInventario::EfetuaConsulta()
{
    VerificaEdits({edtData}, {QStringLiteral("Data Base")});
    ultima_ = est_PreparaInventario(parametros());
    ConsultaSQL(ultima_.sql, true, ultima_.params);
}

void TFormEstInventario::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"CODPROD", "Código"}, {"EAN", "Cód.Barras"}, {"PESOLIQ", "Peso Liq."}, {"PESOLIQTOTAL", "Peso Liq. Total"},
                        {"PESOBRUTO", "Peso Bruto"}, {"PESOBRUTOTOTAL", "Peso Bruto Total"}, {"LUCROC", "Mrg.Custo"},
                        {"LUCROV", "Mrg.Venda"}, {"CODGRUPO", "Cód.Grupo"}, {"CODSUBGRUPO", "Cód.Subgrupo"},
                        {"CODFABRIC", "Cód.Fabricante"}, {"CODFORNEC", "Cód.Fornecedor"}, {"CODLOCAL", "Cód.Local"},
                        {"QTL", "Qt.Loja"}, {"QTD", "Qt.Depósito"}, {"CUSTOTOT", "Custo Total"}, {"CUSTOL", "Custo Loja"},
                        {"CUSTOD", "Custo Dep."}, {"VENDATOT", "Venda Total"}, {"VENDAL", "Venda Loja"}, {"VENDAD", "Venda Dep."},
                        {"DTENTRADA", "Dt.Últ.Compra"}, {"QTULTCOMPRA", "Qt.Últ.Compra"}, {"CST_PIS", "CST Pis/Cofins"},
                        {"ALIQPIS", "Aliq.PIS"}, {"ALIQCOFINS", "Aliq.Cofins"}, {"NATUREZAPIS", "Nat. Pis/Cofins"},
                        {"CODLINHA", "Cód.Linha"}, {"CODARTIGO", "Cód.Artigo"}, {"CODCOLECAO", "Cód.Coleção"}});
    FormataCampos(tQry, {"QUANT", "QTL", "QTD", "PESOLIQ", "PESOLIQTOTAL", "PESOBRUTO", "PESOBRUTOTOTAL", "QTULTCOMPRA"},
                  QStringLiteral("###,###,##0.000"));
    FormataCampos(tQry, {"CUSTO", "VENDA", "CUSTOTOT", "CUSTOL", "CUSTOD", "VENDATOT", "VENDAL", "VENDAD"}, QStringLiteral("###,###,##0.00"));
    FormataCampos(tQry, {"LUCROC", "LUCROV"}, QStringLiteral("#,##0.00%"));
    FormataCampos(tQry, {"ALIQPIS", "ALIQCOFINS"}, QStringLiteral("#,##0.00"));
    // Four columns start visible and the rest hidden. Print copies these flags to its own query,
    // so whatever is visible in the grid at that time decides the printed columns.
    for (int i = 0; i < tQry.FieldCount(); ++i) {
        TField &f = tQry.Fields(i);
        const QString n = f.FieldName().toUpper();
        f.SetVisible(n == QLatin1String("CODPROD") || n == QLatin1String("NOME") || n == QLatin1String("UN") || n == QLatin1String("QUANT"));
    }
    // Cost and sale are unit values and are multiplied by the row's quantity: 3 units at a cost of
    // 10.00 and 2 at 5.50 add up to a quantity of 5 and a cost of 41.00. Negative balances reduce
    // the sums.
    Currency quant, custo, venda;
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        const Currency q = tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        quant += q;
        custo += q * tQry.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
        venda += q * tQry.FieldByName(QStringLiteral("VENDA")).AsCurrency();
    }
    // The summing loop leaves the query at its end, so it is put back on the first row for the
    // grid.
    tQry.First();
    totais_ = QStringLiteral(" Registros:  %1  |  Quantidade:  %2  |  Custo:  %3  |  Venda:  %4")
                  .arg(tQry.RecordCount())
                  .arg(quantTexto(quant), CurrToStr2(custo, 2), CurrToStr2(venda, 2));
    SetStatusTexto(totais_);
}

QString TFormEstInventario::titulo() const
{
    QString saldo = boxQuant->currentText();
    // For "Informar" the two limits replace the entry's name, each with three decimals and joined
    // by " a ".
    if (boxQuant->currentIndex() == 4) saldo = CurrToStr2(EdtQt1->Valor(), 3) + QStringLiteral(" a ") + CurrToStr2(EdtQt2->Valor(), 3);
    QString t = QStringLiteral("Inventário do Estoque  - Saldo: ") + saldo + QStringLiteral(" - Situação Itens: ") +
                boxSituacao->currentText() + QStringLiteral(" - Estoque: ") + boxEstoque->currentText() + QStringLiteral(" - Data Base: ") +
                edtData->Texto();
    for (int l = 1; l < gFiltro->RowCount(); ++l)
        if (!gFiltro->Cells(0, l).isEmpty()) t += u'\n' + gFiltro->Cells(0, l) + u' ' + gFiltro->Cells(1, l);
    return t;
}

// agrupamento must be 0 to 4, as it indexes linhas and grupos without a test; the menu passes no
// other number. Entry 0 is empty in both tables and means no grouping.
void TFormEstInventario::Print(int agrupamento)
{
    if (!EmResultado() || !tQry.Active()) Aviso(QStringLiteral("Registro não encontrado."));
    const char *linhas[] = {"", "Agrupado por Grupo/Subgrupo", "Agrupado por Fabricante", "Agrupado por Fornecedor", "Agrupado por Local"};
    // Each level is a field, a bar and the heading expression, with a semicolon between levels.
    // Only the first grouping has two levels, subgroup inside group.
    const char *grupos[] = {"", "CODGRUPO|'Grupo: ' + CODGRUPO + '.' + GRUPO;CODSUBGRUPO|'   Subgrupo: ' + CODSUBGRUPO + '.' + SUBGRUPO",
                            "CODFABRIC|CODFABRIC + ' - ' + FABRICANTE", "CODFORNEC|CODFORNEC + ' - ' + FORNECEDOR",
                            "CODLOCAL|CODLOCAL + ' - ' + LOCAL"};
    QString t = titulo();
    if (agrupamento > 0) t += u'\n' + QString::fromLatin1(linhas[agrupamento]);
    MsgStatus(QStringLiteral("Aguarde..."));
    // A separate query gets the print's order, so the rows shown in tQry keep theirs. It uses the
    // stored search, so filters edited since then do not change the printed rows.
    TQuery q;
    SQL_Consulta(est_OrdemInventario(ultima_.sql, agrupamento), ultima_.params, &q);
    MsgStatus();
    // the grid's visible columns are the printed ones
    QStringList ocultos;
    for (int i = 0; i < tQry.FieldCount(); ++i) {
        const TField &f = tQry.Fields(i);
        // Columns are matched by name, and one that the second query lacks is skipped.
        if (TField *d = q.FindField(f.FieldName())) {
            d->SetDisplayLabel(f.DisplayLabel());
            d->SetDisplayFormat(f.Propriedades().displayFormat);
            d->SetVisible(f.Visible());
        }
    }
    // the margins of the whole sale and cost values, not the sum of the rows' margins
    const QString venda = QStringLiteral("SUM(VENDA * QUANT)"), custo = QStringLiteral("SUM(CUSTO * QUANT)");
    // %1 is the sale sum and %2 the cost sum. With a sale of 200 and a cost of 150, LUCROV is 50 /
    // 200, or 25.0000%, and LUCROC is 50 / 150, or 33.3333%.
    const QString margens = QStringLiteral(";LUCROV|FORMATNUMERIC('0.0000', (%1 - %2) / %1 * 100) + '%'"
                                           ";LUCROC|FORMATNUMERIC('0.0000', (%1 - %2) / %2 * 100) + '%'")
                                .arg(venda, custo);
    SQL_Totaliza(t, q, QStringLiteral("QUANT;QTL;QTD;CUSTOL;CUSTOD;CUSTOTOT;VENDAL;VENDAD;VENDATOT;PESOLIQTOTAL;PESOBRUTOTOTAL") + margens,
                 QString::fromLatin1(grupos[agrupamento]), ocultos.join(u';'));
}

void TFormEstInventario::btnXmlIventarioClick()
{
    if (!EmResultado() || !tQry.Active()) Aviso(QStringLiteral("Registro não encontrado."));
    // The open query itself is handed over, so a search must have been run; the returned path is
    // shown to the user.
    const QString caminho = est_GravaXmlInventario(tQry, edtData->Data());
    Alo(QStringLiteral("Xml de Inventário criado em ") + caminho + QStringLiteral("!"));
}
