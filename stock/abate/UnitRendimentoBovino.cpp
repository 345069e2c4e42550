/*
 * Drives three slaughter-yield screens: the register of the parts a carcass item breaks into, the
 * consult of posted movements, and the view of one movement. In the register, leaving a field
 * recalculates the weights, btnAcessarClick loads the stored parts and locks the code,
 * btnIncluirClick adds rows, and btnF7Click checks the total percentage before the base form saves
 * through processaF7. The grid's cell text is the working copy of the parts, so totals and saving
 * read it back. The consult hands the NUMERO of its current row to the view, which loads header
 * and parts when shown.
 */
#include "stock/abate/UnitRendimentoBovino.h"

#include "stock/dialogos/RotulosAcima.h"
#include "stock/posting/Abate.h"
#include "stock/posting/RendimentoAbate.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// a product name is read whole in its panel
constexpr int LarguraDescricao = 180;
} // namespace

namespace {

const Currency cem(100);

// Rounds to two places before formatting. What it writes to the edits and the grid is parsed again
// later, so the two decimals shown are also the ones added up and saved.
QString dois(Currency v) { return CurrToStr2(v.rounded(2), 2); }

} // namespace

TFormRegRendimentoBovino::TFormRegRendimentoBovino(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormRegRendimentoBovino"));
    setWindowTitle(QStringLiteral("Lançamento de Rendimento Bovino"));
    SetModePrint();
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *cab = new QGridLayout;
    edtCodigo = NovoEdit(p, "edtCodigo");
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblUn = NovoPainel(p, "lblUn");
    edtPesoBruto = NovoEdit(p, "edtPesoBruto");
    edtMargem = NovoEdit(p, "edtMargem");
    edtPesoLiquido = NovoEdit(p, "edtPesoLiquido");
    // Net weight and loss are results of calculaPesos, so the user changes them only through the
    // gross weight and the margin.
    edtPesoLiquido->setReadOnly(true);
    edtPerda = NovoEdit(p, "edtPerda");
    edtPerda->setReadOnly(true);
    btnAcessar = NovoBotao(p, "btnAcessar", QStringLiteral("Acessar"));
    const QList<QPair<QString, QWidget *>> cabecalho = {
        {QStringLiteral("Código:"), edtCodigo}, {QStringLiteral("Descrição:"), lblDescricao}, {QStringLiteral("Un.:"), lblUn},
        {QStringLiteral("Peso Bruto Estimado (KG) :"), edtPesoBruto}, {QStringLiteral("Margem de Perda:"), edtMargem},
        {QStringLiteral("Peso Estimado (KG) :"), edtPesoLiquido}, {QStringLiteral("Perda (KG) :"), edtPerda}};
    // RotulosAcima returns the column that the button takes, so adding a pair to the list moves
    // the button along with it.
    cab->addWidget(btnAcessar, 1, RotulosAcima(cab, p, 0, cabecalho));
    // the name panels take the room left over
    cab->setColumnStretch(1, 1);
    lay->addLayout(cab);
    lblAjuda = new QLabel(QStringLiteral("Os valores em quilos(KG) inseridos aqui são apenas para serem utilizados como exemplo. "
                                         "O que será aplicado ao lançar a nota de compra serão os percentuias de Rendimento "
                                         "de cada parte e a Margem de Perda."), p);
    lblAjuda->setObjectName(QStringLiteral("lblAjuda"));
    lblAjuda->setWordWrap(true);
    lay->addWidget(lblAjuda);

    pnlPartes = NovoControle<QFrame>(p, "pnlPartes");
    auto *lp = new QGridLayout(pnlPartes);
    lp->addWidget(new QLabel(QStringLiteral("Lançamento de Rendimento das Partes do Bovino"), pnlPartes), 0, 0, 1, 4);
    lp->addWidget(new QLabel(QStringLiteral("( Os rendimentos lançados representam um valor aproximado.)"), pnlPartes), 0, 4, 1, 4);
    edtCodParte = NovoEdit(pnlPartes, "edtCodParte");
    edtCodParte->setMaxLength(6);
    lblDescParte = NovoPainel(pnlPartes, "lblDescParte");
    lblDescParte->setMinimumWidth(LarguraDescricao);
    edtPercParte = NovoEdit(pnlPartes, "edtPercParte");
    lblUnParte = NovoPainel(pnlPartes, "lblUnParte");
    lblCustoParte = NovoPainel(pnlPartes, "lblCustoParte");
    edtPesoParte = NovoEdit(pnlPartes, "edtPesoParte");
    btnIncluir = NovoBotao(pnlPartes, "btnIncluir", QStringLiteral("Incluir"));
    const QList<QPair<QString, QWidget *>> partes = {
        {QStringLiteral("Código:"), edtCodParte}, {QStringLiteral("Descrição:"), lblDescParte},
        {QStringLiteral("Rendimento(%):"), edtPercParte}, {QStringLiteral("Un.:"), lblUnParte},
        {QStringLiteral("Custo:"), lblCustoParte}, {QStringLiteral("Peso Estimado (KG) :"), edtPesoParte}};
    lp->addWidget(btnIncluir, 2, RotulosAcima(lp, pnlPartes, 1, partes));
    lp->setColumnStretch(1, 1);
    lay->addWidget(pnlPartes);
    chkAtuCusto = NovaCaixa(p, "chkAtuCusto", QStringLiteral("Atualizar Custo das partes automaticamente ao lançar nota de compra."));
    lay->addWidget(chkAtuCusto);

    // The titles must stay in the order of the Coluna enum: the totals, the duplicate check and
    // the save all find their cells by ColPerc, ColPeso and ColCodigo.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Peso(KG)"),
                        QStringLiteral("Rendimento(%)"), QStringLiteral("Custo")});
    grid()->ExpandirColuna(ColDescricao);
    lblTotais = NovoTitulo(this, "lblTotais", QString());
    // The totals line belongs to the form itself, not to pnlCampos. It is placed only when the
    // form's own layout is a vertical box.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) l->addWidget(lblTotais);

    AoSairProtegido(edtCodigo, [this] { SaiCodigo(); });
    AoSairProtegido(edtMargem, [this] { SaiMargem(); });
    // Gross weight and margin share one handler because either of them changes both the loss and
    // the net weight.
    AoSairProtegido(edtPesoBruto, [this] { SaiMargem(); });
    AoSairProtegido(edtPercParte, [this] { SaiPercParte(); });
    AoSairProtegido(edtPesoParte, [this] { SaiPesoParte(); });
    AoSairProtegido(edtCodParte, [this] { SaiCodParte(); });
    AoClicarProtegido(btnAcessar, [this] { btnAcessarClick(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
}

int TFormRegRendimentoBovino::codigo() const { return StrToInt2(edtCodigo->text()); }
Currency TFormRegRendimentoBovino::PesoBruto() const { return StrToCurr2(edtPesoBruto->text()); }
Currency TFormRegRendimentoBovino::Margem() const { return StrToCurr2(edtMargem->text()); }

// Brings the form back to its first stage: header blank, code open for typing, parts panel hidden.
// FormCloseQuery also uses it to step back from the parts.
void TFormRegRendimentoBovino::novo()
{
    edtCodigo->clear();
    lblDescricao->clear();
    lblUn->clear();
    edtPesoBruto->setText(dois(Currency(0)));
    edtMargem->setText(dois(Currency(0)));
    // The remembered values are zeroed together with the edits, so that btnAcessarClick compares
    // against this blank state and not against the previous item.
    brutoLido_ = margemLida_ = Currency(0);
    // Must come after the two edits are set, since it reads gross weight and margin from their
    // text.
    calculaPesos();
    chkAtuCusto->setChecked(false);
    for (QLineEdit *e : {edtCodParte, edtPercParte, edtPesoParte}) e->clear();
    for (QLabel *l : {lblDescParte, lblUnParte, lblCustoParte}) l->clear();
    AcessarEnabled({edtCodigo, btnAcessar}, true);
    pnlPartes->setVisible(false);
    lblAjuda->setVisible(false);
    TFormRegLancto::novo();
    // Follows the base's novo so that the line is computed from the grid as the base leaves it.
    atualizaTotais();
    edtCodigo->setFocus();
}

// Derives loss and net weight from the header edits. A gross weight of 250.00 with a margin of
// 4.00 gives 4 / 100 * 250 = 10.00 of loss and 240.00 net. Only the loss is rounded and the net is
// the difference, so the two add up to the gross weight.
void TFormRegRendimentoBovino::calculaPesos()
{
    perda_ = (Margem() / cem * PesoBruto()).rounded(2);
    liquido_ = PesoBruto() - perda_;
    edtPerda->setText(dois(perda_));
    edtPesoLiquido->setText(dois(liquido_));
}

void TFormRegRendimentoBovino::SaiMargem() { calculaPesos(); }

void TFormRegRendimentoBovino::SaiPercParte()
{
    edtPesoParte->setText(dois(StrToCurr2(edtPercParte->text()) / cem * liquido_));
}

// The inverse of SaiPercParte: with 240.00 net, a part of 30.00 gives 30 * 100 / 240 = 12.50 %.
// The percentage is rewritten with two decimals, so it may differ slightly from the one typed
// before.
void TFormRegRendimentoBovino::SaiPesoParte()
{
    // A blank weight leaves the percentage as it is, since the user may fill in only that one.
    if (edtPesoParte->text().trimmed().isEmpty()) return;
    // a part's share is a share of the net weight: without one there is nothing to divide by
    if (liquido_ <= Currency(0))
        Aviso(QStringLiteral("Peso Estimado (KG) não calculado.\nInforme o Peso Bruto Estimado e a Margem de Perda antes do peso da parte."));
    edtPercParte->setText(dois(StrToCurr2(edtPesoParte->text()) * cem / liquido_));
}

// Looks up the carcass item and brings in its stored margin, gross weight and cost flag. The parts
// themselves wait for btnAcessarClick.
void TFormRegRendimentoBovino::SaiCodigo()
{
    // Once the parts are open the code is disabled, and reading the item again would overwrite a
    // margin or weight already edited.
    if (!edtCodigo->isEnabled() || edtCodigo->text().trimmed().isEmpty()) return;
    if (!est_PesquisaItem(edtCodigo->text())) {
        // On a refused lookup the header shows whatever item CheckCadEstoque holds, or blanks when
        // its code is not positive. The stored yield is not read, so margin and weights stay as
        // they were.
        const b_CheckCadEstoque &i = CheckCadEstoque();
        edtCodigo->setText(i.codigo > 0 ? QString::number(i.codigo) : QString());
        lblDescricao->setText(i.codigo > 0 ? QStringLiteral(" ") + i.nome : QString());
        lblUn->setText(i.un);
        return;
    }
    const b_CheckCadEstoque &i = CheckCadEstoque();
    edtCodigo->setText(QString::number(i.codigo));
    lblDescricao->setText(QStringLiteral(" ") + i.nome);
    lblUn->setText(i.un);
    TQuery q;
    est_LeRendimentoAbate(i.codigo, q);
    // The values read are kept beside the edits so that btnAcessarClick can tell whether the user
    // has changed them since.
    margemLida_ = q.FieldByName(QStringLiteral("PERDA")).AsCurrency();
    brutoLido_ = q.FieldByName(QStringLiteral("PESO")).AsCurrency();
    edtMargem->setText(dois(margemLida_));
    edtPesoBruto->setText(dois(brutoLido_));
    // Only a trimmed "1" ticks the box; a blank or other value leaves it clear.
    chkAtuCusto->setChecked(q.FieldByName(QStringLiteral("FLAGATUCUSTO")).AsString().trimmed() == QLatin1String("1"));
    calculaPesos();
}

// Moves the form to its second stage: checks the header, fills the grid with the stored parts and
// opens the panel for adding more.
void TFormRegRendimentoBovino::btnAcessarClick()
{
    VerificaEdits({edtCodigo, edtPesoBruto, edtMargem},
                  {QStringLiteral("Código"), QStringLiteral("Peso Bruto"), QStringLiteral("Margem de Perda")});
    if (codigo() == 0) Aviso(QStringLiteral("Código do item é inválido."));
    MsgStatus(QStringLiteral("Aguarde, acessando..."));
    // Run again so that liquido_, used below for the parts, agrees with the header text at this
    // moment.
    calculaPesos();
    // Stored part weights hold only for the stored header. If it was 250.00 at 4 %, a 12.50 % part
    // weighs 30.00; with the gross weight raised to 300.00 the net becomes 288.00 and the part is
    // shown as 36.00. With an unchanged header the stored QUANT is shown as it is. The percentage
    // stays the same in both cases.
    const bool recalcula = PesoBruto() != brutoLido_ || Margem() != margemLida_;
    TQuery q;
    est_PartesRendimentoAbate(codigo(), q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency perc = q.FieldByName(QStringLiteral("PERC_RENDIMENTO")).AsCurrency();
        const Currency peso = recalcula ? (perc / cem * liquido_).rounded(2) : q.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        grid()->Adicionar({q.FieldByName(QStringLiteral("CODPARTE")).AsString(), q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("UN")).AsString().trimmed(), dois(peso), dois(perc),
                           dois(q.FieldByName(QStringLiteral("CUSTO")).AsCurrency())});
    }
    MsgStatus();
    // An item without parts gets a notice but is still opened, so that its first parts can be
    // entered.
    if (q.IsEmpty()) Alo(QStringLiteral("Itens de rendimetno não encontrado."));
    // processaF7 takes the item from this edit, so the code is locked while the grid holds that
    // item's parts.
    AcessarEnabled({edtCodigo, btnAcessar}, false);
    pnlPartes->setVisible(true);
    lblAjuda->setVisible(true);
    for (QLineEdit *e : {edtCodParte, edtPercParte, edtPesoParte}) e->clear();
    for (QLabel *l : {lblDescParte, lblUnParte, lblCustoParte}) l->clear();
    atualizaTotais();
    edtCodParte->setFocus();
}

// Fills the part's panels from the item lookup and proposes a share. It does nothing while the
// parts panel is hidden or the code is blank.
void TFormRegRendimentoBovino::SaiCodParte()
{
    if (!pnlPartes->isVisible() || edtCodParte->text().trimmed().isEmpty()) return;
    if (!est_PesquisaItem(edtCodParte->text())) return;
    const b_CheckCadEstoque &i = CheckCadEstoque();
    edtCodParte->setText(QString::number(i.codigo));
    lblDescParte->setText(QStringLiteral(" ") + i.nome);
    lblUnParte->setText(i.un);
    // The cost is copied to a member because btnIncluirClick needs it later, when CheckCadEstoque
    // may already hold another item.
    custoParte_ = i.custo;
    lblCustoParte->setText(dois(i.custo));
    // A share of 1.00 % is proposed and SaiPercParte fills in the matching weight, 2.40 for a net
    // weight of 240.00. It also replaces a percentage typed before the code.
    edtPercParte->setText(dois(Currency(1)));
    SaiPercParte();
}

// Adds up the percentage column from the cell text. Row 0 holds the titles, so the rows start at
// 1.
Currency TFormRegRendimentoBovino::TotalPercentual() const
{
    Currency t;
    for (int l = 1; l < grid()->RowCount(); ++l) t += StrToCurr2(grid()->Cells(ColPerc, l));
    return t;
}

Currency TFormRegRendimentoBovino::TotalPeso() const
{
    Currency t;
    for (int l = 1; l < grid()->RowCount(); ++l) t += StrToCurr2(grid()->Cells(ColPeso, l));
    return t;
}

QString TFormRegRendimentoBovino::TextoTotais() const
{
    return QStringLiteral("      Porcentagem total: ") + dois(TotalPercentual()) + QStringLiteral(" %") +
           QStringLiteral("   |   Total de Rendimento: ") + dois(TotalPeso()) + QStringLiteral(" KG");
}

// The line does not follow the grid by itself: call this after each change to the rows.
void TFormRegRendimentoBovino::atualizaTotais() { lblTotais->setText(TextoTotais()); }

// Moves the part typed into a new grid row. Nothing reaches the database until the save.
void TFormRegRendimentoBovino::btnIncluirClick()
{
    VerificaEdits({edtCodParte, edtPercParte}, {QStringLiteral("Código"), QStringLiteral("Rendimento(%)")});
    const int parte = StrToInt2(edtCodParte->text());
    // A carcass cannot be listed as a part of itself.
    if (parte == codigo()) Aviso(QStringLiteral("Código da Peça e da parte não podem ser iguais."));
    // The code goes through StrToInt2 and back to text, the same plain form the new row stores, so
    // that the comparison of texts finds a part already in the grid.
    if (grid()->Locate(ColCodigo, QString::number(parte))) Aviso(QStringLiteral("Item já informado."));
    // Rounded before the check, so that the sum tested is the one the grid will show once the row
    // is in.
    const Currency perc = StrToCurr2(edtPercParte->text()).rounded(2);
    // The limit itself is accepted: with 98.00 in the grid a part of 2.50 reaches 100.50 and goes
    // in, while 2.51 is refused.
    if (TotalPercentual() + perc > kRendimentoMaximo) Aviso(QStringLiteral("Percentual permitido ultrapassou 100%."));
    grid()->Adicionar({QString::number(parte), lblDescParte->text().trimmed(), lblUnParte->text().trimmed(),
                       dois(StrToCurr2(edtPesoParte->text())), dois(perc), dois(custoParte_)});
    for (QLineEdit *e : {edtCodParte, edtPercParte, edtPesoParte}) e->clear();
    for (QLabel *l : {lblDescParte, lblUnParte, lblCustoParte}) l->clear();
    // Cleared with the panels, so the cost of this part cannot pass to the next row.
    custoParte_ = Currency(0);
    atualizaTotais();
    edtCodParte->setFocus();
}

void TFormRegRendimentoBovino::btnF3Click()
{
    TFormRegLancto::btnF3Click();
    // The base's handling may change the rows, so the totals are written again after it.
    atualizaTotais();
}

// Guards the save by the total percentage. An empty grid skips both checks, so an item can be
// saved without parts.
void TFormRegRendimentoBovino::btnF7Click()
{
    // the totals are refused before the save starts, so a refusal is not a failed transaction
    if (!grid()->Vazia()) {
        // Both limits are inclusive, 99.50 to 100.50, which leaves room for rounding: three parts
        // of 33.33 add up to 99.99 and pass. The upper limit is tested here as well because rows
        // loaded by btnAcessarClick did not go through btnIncluirClick.
        const Currency total = TotalPercentual();
        if (total > kRendimentoMaximo) Aviso(QStringLiteral("Percentual permitido ultrapassou 100%."));
        if (total < kRendimentoMinimo) Aviso(QStringLiteral("Percentual total abaixo dos 100%."));
    }
    TFormRegLancto::btnF7Click();
}

// The save step: rebuilds the list of parts from the grid text and hands it over with the header
// values. Cost is only shown in the grid and is not part of what is passed.
void TFormRegRendimentoBovino::processaF7()
{
    MsgStatus(QStringLiteral("Aguarde, salvando os registros..."));
    QList<ParteRendimentoAbate> partes;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        // Rows without a code are not parts. If no row has one, the list goes on empty.
        if (grid()->Cells(ColCodigo, l).trimmed().isEmpty()) continue;
        partes.append({StrToInt2(grid()->Cells(ColCodigo, l)), StrToCurr2(grid()->Cells(ColPerc, l)),
                       StrToCurr2(grid()->Cells(ColPeso, l))});
    }
    est_GravaRendimentoAbate(codigo(), partes, Margem(), PesoBruto(), chkAtuCusto->isChecked());
}

// Prints the stored composition, not what is on screen, so unsaved changes do not appear. The
// query is the shared tQry1 of Dados, so its contents must not be counted on across this call.
void TFormRegRendimentoBovino::ImprimirRelatorio()
{
    TQuery &q = Dados().tQry1;
    est_RelatorioRendimentoAbate(codigo(), q);
    if (q.IsEmpty()) return;
    const Currency bruto = q.FieldByName(QStringLiteral("PESO")).AsCurrency();
    const Currency margem = q.FieldByName(QStringLiteral("PERDA")).AsCurrency();
    // Same formula and rounding as calculaPesos, so the report's loss and net weight match the
    // form for the same header.
    const Currency perda = (bruto * margem / cem).rounded(2);
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayLabel(QStringLiteral("Rendimento(%)"));
    q.FieldByName(QStringLiteral("PERCPARTE")).SetDisplayWidth(20);
    q.FieldByName(QStringLiteral("CUSTOTOT")).SetDisplayLabel(QStringLiteral("Custo Total"));
    // Weight, loss and margin go into the title because they belong to the whole carcass. The
    // yield percentage is what the margin leaves: a margin of 4.00 prints as 96.00.
    const QString titulo =
        QStringLiteral("Composição do Rendimento do Abate Bovino \rProduto: ") + q.FieldByName(QStringLiteral("PRODUTO")).AsString() +
        QStringLiteral(".") + q.FieldByName(QStringLiteral("NOMEPROD")).AsString().trimmed() + QStringLiteral("\n") +
        QStringLiteral("Peso Bruto Estimado: ") + dois(bruto) + QStringLiteral("KG - Perda: ") + dois(perda) +
        QStringLiteral("KG -  Peso Estimado: ") + dois(bruto - perda) + QStringLiteral("KG\n") + QStringLiteral("Margem de Perda: ") +
        dois(margem) + QStringLiteral("% - Percentual de Rendimento: ") + dois(cem - margem) + QStringLiteral("%");
    // Totals quantity and total cost; the last list names the fields that the title already shows.
    SQL_Totaliza(titulo, q, QStringLiteral("QUANT;CUSTOTOT"), QString(), QStringLiteral("PRODUTO;NOMEPROD;PERDA;PESO"));
    q.Close();
}

// Closing takes two steps while the parts are open: the first attempt resets the form and is
// refused, and since novo hides the panel, the next one goes through. The base is asked first and
// can refuse on its own.
bool TFormRegRendimentoBovino::FormCloseQuery()
{
    if (!TFormRegLancto::FormCloseQuery()) return false;
    if (pnlPartes->isVisible()) {
        // closing from the parts returns to a new carcass first
        novo();
        return false;
    }
    return true;
}

// ---- consult ------------------------------------------------------------------


TFormRendimentoBovinoCon::TFormRendimentoBovinoCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormRendimentoBovinoCon"));
    setWindowTitle(QStringLiteral("Consulta de Movimetnação de Abate"));
    SetTabelaCores(QStringLiteral("EST_MOV_ABATE"));
    // The helper builds the two date edits and the search button and ties the button to the
    // search; the form keeps the pointers to read the period later.
    const PeriodoDePesquisa periodo = NovoPeriodoDePesquisa(pnlTop(), new QGridLayout(pnlTop()), 0, [this] { btnPesquisarClick(); });
    edtDt1 = periodo.edtDt1;
    edtDt2 = periodo.edtDt2;
    btnPesquisar = periodo.btnPesquisar;
    btnImprimirMov = BotaoDoResultado(this, "btnImprimirMov", QStringLiteral("Imprimir Movimentação"), QString(),
                                      [this] { btnImprimirMovClick(); }, false);
    // No handler is given for including, only for viewing: movements are posted from goods
    // receipts, not typed here.
    LigaIncluirVisualizar(this, {}, [this] { btnF6Click(); });
    // a cancelled movement is drawn red, an open one blue
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        // Without a POSICAO column, or for other values of it, an invalid QColor is returned,
        // which names no colour of its own.
        const TField *f = ds.FindField(QStringLiteral("POSICAO"));
        if (!f) return QColor();
        // Reads the value of the row being painted, which need not be the current record. Trimming
        // and upper case let a padded or lower-case letter match.
        const QString posicao = ds.Bruto(linha, f->Index()).toString().trimmed().toUpper();
        return posicao == QLatin1String("C") ? QColor(Qt::red) : posicao == QLatin1String("A") ? QColor(Qt::blue) : QColor();
    });
}

// Checks the period, then sets the totalled fields and the report title before opening the query,
// so both belong to the result about to be shown. The rows are tied to the session's branch by
// parameter f.
void TFormRendimentoBovinoCon::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2);
    SetCamposTotais(QStringLiteral("QUANT;PERDA;VALOR"));
    SetTituloRelatorio(QStringLiteral("Movimentação de Abate Bovino entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto());
    ConsultaSQL(est_SqlConsultaAbate(false), true, ParametrosDoPeriodo(edtDt1, edtDt2) << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial)));
}

// Gives the columns readable titles each time the query opens. Each field is looked for first, so
// a result without it is accepted.
void TFormRendimentoBovinoCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TField *f = tQry.FindField(QStringLiteral("NUMERO"))) f->SetDisplayLabel(QStringLiteral("Número"));
    if (TField *f = tQry.FindField(QStringLiteral("PRODUTO"))) f->SetDisplayLabel(QStringLiteral("Cód. Produto"));
    if (TField *f = tQry.FindField(QStringLiteral("PERDA"))) f->SetDisplayLabel(QStringLiteral("Qt. Perda"));
}

void TFormRendimentoBovinoCon::btnF6Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    // The number travels as the form's tag; TFormRendimentoBovinoLancto::FormShow reads it back to
    // load the movement.
    AbrirForm<TFormRendimentoBovinoLancto>(tQry.FieldByName(QStringLiteral("NUMERO")).AsInteger());
}

void TFormRendimentoBovinoCon::btnImprimirMovClick()
{
    // With no search done, or an empty result, there is no current row to take the number from.
    if (!tQry.Active() || tQry.IsEmpty()) return;
    est_RelatRendimentoAbate(tQry.FieldByName(QStringLiteral("NUMERO")).AsInteger());
}

// ---- movement view ----------------------------------------------------------------

TFormRendimentoBovinoLancto::TFormRendimentoBovinoLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormRendimentoBovinoLancto"));
    setWindowTitle(QStringLiteral("Movimentação do Abate Bovino"));
    auto *g = new QGridLayout(pnlCampos());
    QWidget *p = pnlCampos();
    lblNumero = NovoPainel(p, "lblNumero");
    lblData = NovoPainel(p, "lblData");
    lblFornecedor = NovoPainel(p, "lblFornecedor");
    lblNfEntrada = NovoPainel(p, "lblNfEntrada");
    lblCodigo = NovoPainel(p, "lblCodigo");
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblPerda = NovoPainel(p, "lblPerda");
    lblQuantidade = NovoPainel(p, "lblQuantidade");
    const QList<QPair<QString, QWidget *>> campos = {
        {QStringLiteral("Número:"), lblNumero}, {QStringLiteral("Data:"), lblData}, {QStringLiteral("Fornecedor:"), lblFornecedor},
        {QStringLiteral("NF de Entrada:"), lblNfEntrada}, {QStringLiteral("Código:"), lblCodigo},
        {QStringLiteral("Descrição:"), lblDescricao}, {QStringLiteral("Perda( KG) .:"), lblPerda},
        {QStringLiteral("Quantidade:"), lblQuantidade}};
    // two rows of four
    RotulosAcima(g, p, 0, campos.mid(0, 4));
    // Starts at row 2 because each group takes two grid rows, the labels and the controls under
    // them.
    RotulosAcima(g, p, 2, campos.mid(4));
    // There is no column enum here: Carrega must add its cells in this same order, and index 1
    // below is the description.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade"),
                        QStringLiteral("Custo")});
    grid()->ExpandirColuna(1);
    // The view only shows a movement, so the base form's F3 and F7 buttons are hidden when
    // present.
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setVisible(false);
}

void TFormRendimentoBovinoLancto::FormShow()
{
    TFormRegLancto::FormShow();
    Carrega(Tag());
}

// Fills the labels from the movement's header and the grid from its items, using two separate
// queries.
void TFormRendimentoBovinoLancto::Carrega(int numero)
{
    TQuery q;
    est_AbreMovimentoAbate(numero, q);
    // Aviso has to end the load here, since the labels below need a record to read.
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    lblNumero->setText(q.FieldByName(QStringLiteral("NUMERO")).AsString());
    lblData->setText(q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    lblFornecedor->setText(q.FieldByName(QStringLiteral("FORNECNOME")).AsString().trimmed());
    lblNfEntrada->setText(q.FieldByName(QStringLiteral("REFCIA")).AsString().trimmed());
    lblCodigo->setText(q.FieldByName(QStringLiteral("PRODUTO")).AsString());
    lblDescricao->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    lblPerda->setText(dois(q.FieldByName(QStringLiteral("PERDA")).AsCurrency()));
    lblQuantidade->setText(CurrToStr2(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 3));
    TQuery i;
    est_ItensDoAbate(numero, i);
    // Emptied first, so that loading another number does not add to the rows of the previous one.
    grid()->Limpar();
    for (i.First(); !i.Eof(); i.Next())
        grid()->Adicionar({i.FieldByName(QStringLiteral("CODIGO")).AsString(), i.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           i.FieldByName(QStringLiteral("UN")).AsString().trimmed(),
                           CurrToStr2(i.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 3),
                           dois(i.FieldByName(QStringLiteral("CUSTO")).AsCurrency())});
}
