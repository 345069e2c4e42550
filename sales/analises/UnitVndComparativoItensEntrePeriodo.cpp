/*
 * Collects a list of periods and an optional filter, compares the sales of those periods, and
 * prints the result product by product or as a summary of the periods. The periods live only as
 * text in the table gPeriodos: btnIncluirDataClick writes them there and Periodos parses them back
 * when the report is run. ProcessarRelat builds work tables inside a transaction, loads two
 * queries from them, rolls the transaction back and hands the queries to a print. The analytic
 * print draws product rows through callbacks that read the current row, while its period lines are
 * fixed texts made in the constructor.
 */
#include "sales/analises/UnitVndComparativoItensEntrePeriodo.h"
#include "sales/analises/ControlesRelatVendas.h"
#include "sales/analises/FiltroAnaliseTela.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kMascara = QStringLiteral("###,###,##0.00");
// Three decimals, shared by the quantities and by the profit percentage.
const QString kQuantidade = QStringLiteral("###,###,##0.000");
// Height of one text line; the band heights and the vertical steps below are built from it.
constexpr double kLinha = 4.5;

// A null field counts as 0, so LucroPct prints "--" for a missing cost or sale instead of a
// figure.
double Numero(const QVariant &v) { return v.isNull() ? 0 : v.toDouble(); }

// "--" when the cost or the sale is 0, else the profit over the cost with three decimals.
QString LucroPct(double custo, double venda)
{
    // The cost is the divisor, so 0 must leave here.
    if (custo == 0 || venda == 0) return QStringLiteral("--");
    // Cost 80 and sale 100 give (100 - 80) / 80 * 100 = 25; cost 100 and sale 80 give -20.
    return FormataNumeroMascara(kQuantidade, (venda - custo) / custo * 100);
}

QString Datas(const QVariant &d1, const QVariant &d2)
{
    return RelFormataData(d1.toDate()) + QStringLiteral(" a ") + RelFormataData(d2.toDate());
}

// The columns: x and width in millimetres.
struct Coluna { double x, w; };
// Header, detail, product footer and summary all take their positions from these constants, so a
// change here moves a whole column. Neighbours are 2 mm apart (kDatas ends at 42, kCusto starts at
// 44) and the last ends at 162 + 28 = 190, the width also used by the full-width texts.
constexpr Coluna kDatas{0, 42}, kCusto{44, 28}, kVenda{74, 28}, kQuant{104, 26}, kLucro{132, 28}, kPct{162, 28};

} // namespace

// The bands are only described here. The product values are read later by the callbacks, so
// produtos must outlive this object, whereas periodos is read completely inside this constructor.
TFormRelatVndComparativoEntreItens::TFormRelatVndComparativoEntreItens(const QString &titulo, TDataSet &produtos, TDataSet &periodos)
{
    ChaveImpressora = QStringLiteral("RelatVndComparativoEntreItens");
    SetDataSet(produtos);
    SetTitulo(titulo);
    // Adds a text whose content comes from f when it is drawn. A callback given here must not
    // capture a local of the constructor by reference.
    const auto texto = [this](TBandaRelat &b, const QString &nome, Coluna c, double y, std::function<QString(const RelContexto &)> f,
                              bool negrito, Qt::Alignment a = Qt::AlignRight) -> TControleRelat & {
        return TextoRelatVendas(*this, b, nome, c.x, c.w, std::move(f), negrito, a, y);
    };
    // For texts known now: the value is copied into the callback, so it stays valid after the
    // caller's string is gone.
    const auto fixo = [&](TBandaRelat &b, const QString &nome, Coluna c, double y, const QString &valor, bool negrito,
                          Qt::Alignment a = Qt::AlignRight) -> TControleRelat & {
        return texto(b, nome, c, y, [valor](const RelContexto &) { return valor; }, negrito, a);
    };
    const struct { const char *n, *t; Coluna c; } cabecalhos[] = {
        {"lblDatas", "Data Inicial/Final", kDatas}, {"lblCusto", "Custo", kCusto},       {"lblVenda", "Venda", kVenda},
        {"lblQuant", "Quantidade", kQuant},         {"lblLucro", "Lucro (R$)", kLucro}, {"lblPct", "Lucro (%)", kPct}};
    // Only kDatas starts at x 0, so its title goes left like the dates under it and the other
    // titles go right like their numbers.
    for (const auto &h : cabecalhos)
        fixo(bndCabecalho, QString::fromLatin1(h.n), h.c, 0.5, QString::fromUtf8(h.t), true, h.c.x == 0 ? Qt::AlignLeft : Qt::AlignRight);
    bndCabecalho.Height = kLinha + 1;

    // one line per product and period
    texto(bndDetalhe, QStringLiteral("qrDatas"), kDatas, 0.3,
          [](const RelContexto &x) { return Datas(x.valor(QStringLiteral("d1")), x.valor(QStringLiteral("d2"))); }, false, Qt::AlignLeft);
    const struct { const char *n, *campo; Coluna c; const QString &m; } valores[] = {
        {"qrCusto", "custo", kCusto, kMascara}, {"qrVenda", "venda", kVenda, kMascara},
        {"qrQuant", "quant", kQuant, kQuantidade}, {"qrLucro", "lv", kLucro, kMascara}};
    for (const auto &v : valores) {
        // Copies for the callback below, which outlives the array being looped over.
        const QString campo = QString::fromLatin1(v.campo), mascara = v.m;
        texto(bndDetalhe, QString::fromLatin1(v.n), v.c, 0.3,
              [campo, mascara](const RelContexto &x) { return FormataNumeroMascara(mascara, Numero(x.valor(campo))); }, false);
    }
    // Worked out from the cost and sale of the row, by the same rule that the sums and the period
    // lines use.
    texto(bndDetalhe, QStringLiteral("qrPct"), kPct, 0.3, [](const RelContexto &x) {
        return LucroPct(Numero(x.valor(QStringLiteral("custo"))), Numero(x.valor(QStringLiteral("venda"))));
    }, false);
    bndDetalhe.Height = kLinha + 1;

    // the product: its heading, then its sums and current price, cost and stock
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("codigo"));
    g.cabecalho.Color = QColor(0xE6, 0xE6, 0xE6);
    texto(g.cabecalho, QStringLiteral("qrProduto"), {0, 190}, 0.3, [](const RelContexto &x) {
        return x.valor(QStringLiteral("codigo")).toString().trimmed() + u'.' + x.valor(QStringLiteral("nome")).toString().trimmed();
    }, true, Qt::AlignLeft);
    g.cabecalho.Height = kLinha + 1;
    // The five sums are written once for both the product footer and the summary. The context
    // passed to each callback decides which rows are summed, and the prefix keeps the control
    // names distinct, as in "qrSomaProdutoCusto" and "qrGeralCusto".
    const auto somas = [&](TBandaRelat &b, const QString &prefixo, double y) {
        texto(
            b, prefixo + QStringLiteral("Custo"), kCusto, y,
            [](const RelContexto &x) { return FormataNumeroMascara(kMascara, SomaRelatVendas(x, "custo")); }, true);
        texto(
            b, prefixo + QStringLiteral("Venda"), kVenda, y,
            [](const RelContexto &x) { return FormataNumeroMascara(kMascara, SomaRelatVendas(x, "venda")); }, true);
        texto(
            b, prefixo + QStringLiteral("Quant"), kQuant, y,
            [](const RelContexto &x) { return FormataNumeroMascara(kQuantidade, SomaRelatVendas(x, "quant")); }, true);
        texto(
            b, prefixo + QStringLiteral("Lucro"), kLucro, y,
            [](const RelContexto &x) { return FormataNumeroMascara(kMascara, SomaRelatVendas(x, "lv")); }, true);
        // The percentage comes from the summed cost and sale, not from an average of the rows.
        // Rows of 10 sold at 20 and 90 sold at 99 have 100% and 10%, but together 100 sold at 119
        // gives 19%.
        texto(
            b, prefixo + QStringLiteral("Pct"), kPct, y,
            [](const RelContexto &x) { return LucroPct(SomaRelatVendas(x, "custo"), SomaRelatVendas(x, "venda")); }, true);
    };
    somas(g.rodape, QStringLiteral("qrSomaProduto"), 0.3);
    // Second line of the product footer, below the sums. The current cost, price and stock are
    // taken from the row at hand and are not added up over the periods.
    texto(g.rodape, QStringLiteral("qrAtual"), {0, 190}, kLinha + 0.5, [](const RelContexto &x) {
        return QStringLiteral("Custo Atu.: ") + FormataNumeroMascara(kMascara, Numero(x.valor(QStringLiteral("custoAtu")))) +
               QStringLiteral("    Venda Atu.: ") + FormataNumeroMascara(kMascara, Numero(x.valor(QStringLiteral("vendaAtu")))) +
               QStringLiteral("    Estoque: ") + FormataNumeroMascara(kQuantidade, Numero(x.valor(QStringLiteral("estoque"))));
    }, false, Qt::AlignLeft);
    g.rodape.Height = 2 * kLinha + 2;

    // "Totalizadores:": a line per period under the columns, then the grand sums
    double y = 1;
    fixo(bndSumario, QStringLiteral("lblTotalizadores"), {0, 60}, y, QStringLiteral("Totalizadores:"), true, Qt::AlignLeft);
    y += kLinha + 0.5;
    // Reads a cell of periodos by row number and field name, without moving the query's current
    // record.
    const auto campo = [&](int linha, const char *c) {
        const int i = periodos.FieldByName(QString::fromLatin1(c)).Index();
        return periodos.Bruto(linha, i);
    };
    // One line per period, with the row number added to the control names to keep them unique. The
    // quantity column stays blank on these lines; only the grand sums below fill it.
    for (int i = 0; i < periodos.RecordCount(); ++i) {
        const double custo = Numero(campo(i, "CUSTO")), venda = Numero(campo(i, "VENDA"));
        const QString n = QString::number(i);
        fixo(bndSumario, QStringLiteral("qrPeriodo") + n, kDatas, y, Datas(campo(i, "d1"), campo(i, "d2")), false, Qt::AlignLeft);
        fixo(bndSumario, QStringLiteral("qrPeriodoCusto") + n, kCusto, y, FormataNumeroMascara(kMascara, custo), false);
        fixo(bndSumario, QStringLiteral("qrPeriodoVenda") + n, kVenda, y, FormataNumeroMascara(kMascara, venda), false);
        // The profit in money is read from the query, while the percentage on the next line is
        // worked out from the cost and sale above.
        fixo(bndSumario, QStringLiteral("qrPeriodoLucro") + n, kLucro, y, FormataNumeroMascara(kMascara, Numero(campo(i, "LV"))), false);
        fixo(bndSumario, QStringLiteral("qrPeriodoPct") + n, kPct, y, LucroPct(custo, venda), false);
        y += kLinha;
    }
    somas(bndSumario, QStringLiteral("qrGeral"), y + 1);
    // The height follows the number of periods. With three, y goes 1, 6 and then 19.5; the grand
    // sums stand at 20.5 and the band is 27 high. Nothing may be added below them without raising
    // this.
    bndSumario.Height = y + kLinha + 3;
}

TFormVndComparativoItensEntrePeriodo::TFormVndComparativoItensEntrePeriodo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndComparativoItensEntrePeriodo"));
    setWindowTitle(QStringLiteral("Comparativo de Vendas por Período"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p, QStringLiteral("Comparativo de Vendas por Itens entre Período"));
    QHBoxLayout *datas = ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    auto *incluir = NovoBotao(p, "btnIncluirData", QStringLiteral("Incluir"));
    datas->insertWidget(2, incluir);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    gPeriodos = new QTableWidget(0, 2, p);
    gPeriodos->setObjectName(QStringLiteral("gPeriodos"));
    gPeriodos->setHorizontalHeaderLabels({QStringLiteral("Dt.Inicial"), QStringLiteral("Dt.Final")});
    gPeriodos->horizontalHeader()->setStretchLastSection(true);
    // Periodos parses these cells back into dates, so their text must stay as btnIncluirDataClick
    // wrote it.
    gPeriodos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gPeriodos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gPeriodos->setMaximumHeight(130);
    auto *grade = new QHBoxLayout;
    grade->addWidget(gPeriodos, 1);
    auto *botoes = new QVBoxLayout;
    auto *apagar = NovoBotao(p, "btnApagar", QStringLiteral("Apagar"));
    auto *limpar = NovoBotao(p, "btnLimpaGrid", QStringLiteral("Limpar"));
    botoes->addWidget(apagar);
    botoes->addWidget(limpar);
    botoes->addStretch();
    grade->addLayout(botoes);
    f->addRow(grade);
    boxOp = NovaLista(p, "boxOp", OpcoesComparativoPeriodos(true));
    f->addRow(QStringLiteral("Opções:"), boxOp);
    lblCod = NovoRotulo(p, "lblCod", QStringLiteral("Código:"));
    auto *cod = new QHBoxLayout;
    edtCod = NovoEditDigitos(p, "edtCod", 6);
    edtCod->setMaximumWidth(80);
    // edtCod with the name beside it and edtDesc share one row; boxOpClick decides what is shown
    // for the chosen option.
    edtNome = NovoPainel(p, "edtNome", 200);
    edtDesc = NovoEdit(p, "edtDesc", 40);
    // setText sends the cursor to the end, so its position is kept and put back; otherwise typing
    // in the middle of a word would jump. textEdited is not emitted by setText, so this does not
    // call itself again.
    connect(edtDesc, &QLineEdit::textEdited, edtDesc, [this](const QString &t) {
        const int pos = edtDesc->cursorPosition();
        edtDesc->setText(t.toUpper());
        edtDesc->setCursorPosition(pos);
    });
    cod->addWidget(edtCod);
    cod->addWidget(edtNome, 1);
    cod->addWidget(edtDesc, 1);
    f->addRow(lblCod, cod);
    boxModelo = NovaLista(p, "boxModelo", {QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    f->addRow(QStringLiteral("Modelo:"), boxModelo);
    lay->addStretch();
    AoClicarProtegido(incluir, this, &TFormVndComparativoItensEntrePeriodo::btnIncluirDataClick);
    AoClicarProtegido(apagar, this, &TFormVndComparativoItensEntrePeriodo::btnApagarClick);
    AoClicarProtegido(limpar, this, &TFormVndComparativoItensEntrePeriodo::btnLimpaGridClick);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(boxModelo, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCod, [this] { edtCodExit(); });
}

void TFormVndComparativoItensEntrePeriodo::FormShow()
{
    TFormConfRelat2::FormShow();
    // Each showing starts with an empty list of periods.
    gPeriodos->setRowCount(0);
    if (!tConfig::UsaVendedor()) {
        // The option is looked up by its text because the form can be shown more than once: after
        // the first removal findText gives -1 and nothing else is taken out.
        const int i = boxOp->findText(QStringLiteral("Vendedor"));
        if (i >= 0) boxOp->removeItem(i);
    }
    boxOp->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when the index was already 0, and
    // the filter boxes would keep their old state.
    boxOpClick();
}

void TFormVndComparativoItensEntrePeriodo::boxOpClick()
{
    // every option but "Nenhum" and "Descrição" is a register with a code
    MostraFiltroAnalise(boxOp, lblCod, edtCod, edtNome, edtDesc);
}

void TFormVndComparativoItensEntrePeriodo::edtCodExit()
{
    ProcuraCodigoFiltroAnalise(boxOp, edtCod, edtNome);
}

void TFormVndComparativoItensEntrePeriodo::btnIncluirDataClick()
{
    // The names must follow the order of the boxes, since they are paired by position.
    VerificaEdits({edtDt1, edtDt2, edtCod, edtDesc},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    // An empty text means the period is accepted. The lines below add the row without another
    // test, so a refusal depends on Aviso leaving the method.
    const QString recusa = ValidaPeriodoComparativo(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    // The count before the insertion is the index of the new last row.
    const int r = gPeriodos->rowCount();
    gPeriodos->insertRow(r);
    // The text must read as dd/MM/yyyy, the format Periodos expects.
    gPeriodos->setItem(r, 0, new QTableWidgetItem(edtDt1->Texto()));
    gPeriodos->setItem(r, 1, new QTableWidgetItem(edtDt2->Texto()));
    edtDt1->SetData(QDate());
    edtDt2->SetData(QDate());
}

void TFormVndComparativoItensEntrePeriodo::btnApagarClick()
{
    const int r = gPeriodos->currentRow();
    // Without a current row currentRow gives -1, and item() would return null below.
    if (r < 0) return;
    if (MsgPergunta(QStringLiteral("Confirma exclusão de ") + gPeriodos->item(r, 0)->text() + QStringLiteral(" a ") +
                    gPeriodos->item(r, 1)->text() + QStringLiteral("?")))
        gPeriodos->removeRow(r);
}

void TFormVndComparativoItensEntrePeriodo::btnLimpaGridClick() { gPeriodos->setRowCount(0); }

// Gives the periods in the order of the table. Repeated rows are not merged, and a text that does
// not fit the format becomes an invalid date.
QList<PeriodoComparativo> TFormVndComparativoItensEntrePeriodo::Periodos() const
{
    QList<PeriodoComparativo> l;
    for (int r = 0; r < gPeriodos->rowCount(); ++r)
        l.append({QDate::fromString(gPeriodos->item(r, 0)->text(), QStringLiteral("dd/MM/yyyy")),
                  QDate::fromString(gPeriodos->item(r, 1)->text(), QStringLiteral("dd/MM/yyyy"))});
    return l;
}

// Copies the screen into the parameters, runs both queries while the work tables exist, and prints
// after they are gone.
void TFormVndComparativoItensEntrePeriodo::ProcessarRelat()
{
    ParametrosComparativo p;
    p.periodos = Periodos();
    p.opcao = boxOp->currentText();
    // An empty box gives 0. The box takes at most six digits, so the conversion cannot overflow.
    p.codigo = edtCod->text().trimmed().toLongLong();
    p.descricao = edtDesc->text();
    p.nomeFiltro = edtNome->text();
    p.sintetico = boxModelo->currentIndex() == 1;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, gerando arquivo temporário..."));
    // Declared outside the block because the prints read them after the transaction has ended.
    TQuery produtos, periodos;
    {
        // the work tables go with the rolled-back transaction
        TransacaoSql t;
        const ComparativoPeriodos c = MontaComparativoPeriodos(p);
        MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
        // Runs for "Sintético" too, so finding no product stops that layout as well.
        if (SQL_Consulta(c.produtos, &produtos) == 0) Aviso(QStringLiteral("Registro não encontrado."));
        SQL_Consulta(c.periodos, &periodos);
        // Both queries must be loaded before this point, as the tables they read do not survive
        // it.
        t.Cancela();
    }
    const QString titulo = TituloComparativoPeriodos(p);
    for (TQuery *q : {&produtos, &periodos}) {
        // The same list serves both queries; FindField skips the fields that one of them lacks.
        // The analytic print sets its own titles and masks for its columns, so these labels matter
        // to the totals grid.
        for (const auto &[campo, rotulo] : {std::pair{"d1", "Data Inicial"}, std::pair{"d2", "Data Final"}, std::pair{"custo", "Custo"},
                                            std::pair{"venda", "Venda"}, std::pair{"quant", "Quantidade"}, std::pair{"lv", "Lucro (R$)"},
                                            std::pair{"LP", "Lucro (%)"}, std::pair{"custoAtu", "Custo Atu."},
                                            std::pair{"vendaAtu", "Venda Atu."}, std::pair{"estoque", "Estoque"}})
            if (TField *f = q->FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
        for (const char *c : {"d1", "d2"})
            if (TField *f = q->FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        for (const char *c : {"custo", "venda", "lv", "LP", "custoAtu", "vendaAtu"})
            if (TField *f = q->FindField(QString::fromLatin1(c))) f->SetDisplayFormat(kMascara);
    }
    // The analytic report is a temporary that ends with its own statement, while the produtos it
    // reads lives until the method returns.
    if (p.sintetico) SQL_Totaliza(titulo, periodos, QStringLiteral("CUSTO;VENDA;LV"));
    else TFormRelatVndComparativoEntreItens(titulo, produtos, periodos).Visualizar();
}
