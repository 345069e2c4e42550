/*
 * Edits the summary map of a fiscal printer (ECF) and, in a second dialog, compares its figures
 * with those of the system. The tax lines are held twice, in linhas_ and in the grid, and the code
 * depends on both having the same order. Mapa gathers the fields and linhas_ into one tMapaResumo,
 * which serves both the recalculation and the saving; carrega goes the opposite way and fills the
 * screen from a stored map. Tag() carries the code of the map being edited, and a value above zero
 * makes FormShow load it.
 */
#include "fiscal/ecf/UnitFisco_MapaResumoEcf.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// For fields that only carrega fills: the user can read them but neither type in them nor reach
// them with Tab or the mouse.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QString dinheiroTexto(Currency c) { return CurrToStr2(c, 2); }
// Turns the code character into a list position: '3' minus '1' is 2, which gives "3.Outros". A
// character outside '1' to '5', such as '0' with position -1, comes back as it is, so an
// unexpected stored code stays visible in the grid. The names hold accented letters, hence
// fromUtf8.
QString operacaoTexto(QChar op)
{
    static const char *const nomes[] = {"1.Tributada", "2.Isentos ", "3.Outros", "4.Não Incidência", "5.Subst.Tributária"};
    const int i = op.unicode() - u'1';
    return i >= 0 && i < 5 ? QString::fromUtf8(nomes[i]) : QString(op);
}

} // namespace

// Builds the header, the money values, the software data and the tax entry row, then connects
// them. pnlCampos() and the group boxes own the widgets through Qt's parent rule.
TFormFisco_MapaResumoEcf::TFormFisco_MapaResumoEcf(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFisco_MapaResumoEcf"));
    setWindowTitle(QStringLiteral("Mapa Resumo"));
    QWidget *p = pnlCampos();
    auto *raiz = new QVBoxLayout(p);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto *cab = new QGridLayout;
    edtDtEmissao = NovoControle<TEditDate>(p, "edtDtEmissao");
    edtCodEcf = NovoEditDigitos(p, "edtCodEcf", 4);
    edtSerial = NovoRotulo(p, "edtSerial");
    edtNCaixa = NovoRotulo(p, "edtNCaixa");
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtCont1 = NovoEditDigitos(p, "edtCont1", 6);
    edtCont2 = NovoEditDigitos(p, "edtCont2", 6);
    edtEcfCRZ = NovoEditDigitos(p, "edtEcfCRZ", 6);
    edtEcfCRO = NovoEditDigitos(p, "edtEcfCRO", 6);
    edtEcfDtMovto = NovoControle<TEditDate>(p, "edtEcfDtMovto");
    int c = 0;
    // Puts the label in column c and the control in the next one. It captures c by reference, so
    // the value set just before each call counts: with c = 2 and row 0 the label goes to column 2
    // and the control to column 3.
    auto campo = [&](const QString &rotulo, QWidget *w, int linha) {
        cab->addWidget(new QLabel(rotulo, p), linha, c);
        cab->addWidget(w, linha, c + 1);
    };
    campo(QStringLiteral("Emissão:"), edtDtEmissao, 0);
    c = 2;
    campo(QStringLiteral("ECF:"), edtCodEcf, 0);
    c = 4;
    campo(QStringLiteral("Serial:"), edtSerial, 0);
    cab->addWidget(edtNCaixa, 0, 6);
    c = 0;
    campo(QStringLiteral("Nº Redução:"), edtNumero, 1);
    c = 2;
    // The two counters share a single cell, so this pair is placed by hand instead of through
    // campo.
    cab->addWidget(new QLabel(QStringLiteral("Contador Inicial/Final:"), p), 1, 2);
    auto *conts = new QHBoxLayout;
    conts->addWidget(edtCont1);
    conts->addWidget(edtCont2);
    cab->addLayout(conts, 1, 3);
    c = 4;
    campo(QStringLiteral("CRZ:"), edtEcfCRZ, 1);
    c = 0;
    campo(QStringLiteral("CRO:"), edtEcfCRO, 2);
    c = 2;
    campo(QStringLiteral("Data Movto.:"), edtEcfDtMovto, 2);
    raiz->addLayout(cab);

    auto *valores = new QGroupBox(QStringLiteral("Valores"), p);
    auto *gv = new QGridLayout(valores);
    edtGT = NovoEditNum(valores, "edtGT", 2);
    edtVndBruta = NovoEditNum(valores, "edtVndBruta", 2);
    edtCanc_ICM = NovoEditNum(valores, "edtCanc_ICM", 2);
    edtCanc_ISS = NovoEditNum(valores, "edtCanc_ISS", 2);
    edtDesc_ICM = NovoEditNum(valores, "edtDesc_ICM", 2);
    edtDesc_ISS = NovoEditNum(valores, "edtDesc_ISS", 2);
    edtAcres_ICM = NovoEditNum(valores, "edtAcres_ICM", 2);
    edtAcres_ISS = NovoEditNum(valores, "edtAcres_ISS", 2);
    edtOPNF = NovoEditNum(valores, "edtOPNF", 2);
    edtOPNF->setToolTip(QStringLiteral("Operação Não Fiscal"));
    edtVContabil = NovoEditNum(valores, "edtVContabil", 2);
    // This value is always computed by recalcula, so typing is blocked and the field is left out
    // of the Tab order.
    edtVContabil->setReadOnly(true);
    edtVContabil->setFocusPolicy(Qt::NoFocus);
    // The order of the list decides the position on screen: two pairs a row, each pair using two
    // columns. Entry 5, "Desc. ISS:", lands in row 2, columns 2 and 3.
    const QList<QPair<QString, TEditNum *>> dinheiros{
        {QStringLiteral("Grande Total:"), edtGT},   {QStringLiteral("Venda Bruta:"), edtVndBruta},
        {QStringLiteral("Canc. ICMS:"), edtCanc_ICM}, {QStringLiteral("Canc. ISS:"), edtCanc_ISS},
        {QStringLiteral("Desc. ICMS:"), edtDesc_ICM}, {QStringLiteral("Desc. ISS:"), edtDesc_ISS},
        {QStringLiteral("Acrés. ICMS:"), edtAcres_ICM}, {QStringLiteral("Acrés. ISS:"), edtAcres_ISS},
        {QStringLiteral("OP.NF.:"), edtOPNF},       {QStringLiteral("Valor Contábil:"), edtVContabil}};
    for (int i = 0; i < dinheiros.size(); ++i) {
        gv->addWidget(new QLabel(dinheiros[i].first, valores), i / 2, (i % 2) * 2);
        gv->addWidget(dinheiros[i].second, i / 2, (i % 2) * 2 + 1);
        // Every amount except the computed one triggers a new calculation when its editing ends;
        // edtVContabil is the result, not an input.
        if (dinheiros[i].second != edtVContabil)
            connect(dinheiros[i].second, &QLineEdit::editingFinished, this, [this] { recalcula(); });
    }
    raiz->addWidget(valores);

    auto *sb = new QHBoxLayout;
    edtEcfVersaoSB = somenteLeitura(p, "edtEcfVersaoSB");
    edtEcfVersaoSbDt = somenteLeitura(p, "edtEcfVersaoSbDt");
    edtEcfMfAdicional = somenteLeitura(p, "edtEcfMfAdicional");
    edtEcfNUsuario = somenteLeitura(p, "edtEcfNUsuario");
    for (const auto &[rotulo, w] : QList<QPair<QString, QLineEdit *>>{{QStringLiteral("Versão SB.:"), edtEcfVersaoSB},
                                                                     {QStringLiteral("Data SB.:"), edtEcfVersaoSbDt},
                                                                     {QStringLiteral("MF Adicional:"), edtEcfMfAdicional},
                                                                     {QStringLiteral("Nº Usuário:"), edtEcfNUsuario}}) {
        sb->addWidget(new QLabel(rotulo, p));
        sb->addWidget(w);
    }
    raiz->addLayout(sb);

    auto *impostos = new QGroupBox(QStringLiteral("Impostos"), p);
    auto *li = new QHBoxLayout(impostos);
    boxOp = NovoControle<QComboBox>(impostos, "boxOp");
    // The item at index n must be the operation with code '1' + n. btnIncluirImpostoClick derives
    // the code from the index, and operacaoMudou takes index 0 as the taxed operation.
    for (QChar op : {u'1', u'2', u'3', u'4', u'5'}) boxOp->addItem(operacaoTexto(op));
    // Index 1 means ISS when the line is included, so the order matters here as well.
    boxTipoAliq = NovaLista(impostos, "boxTipoAliq", {QStringLiteral("ICMS"), QStringLiteral("ISS")});
    edtBaseCalc = NovoEditNum(impostos, "edtBaseCalc", 2);
    edtAliq = NovoEditNum(impostos, "edtAliq", 2);
    edtVImposto = NovoEditNum(impostos, "edtVImposto", 2);
    edtVImposto->setReadOnly(true);
    edtVImposto->setFocusPolicy(Qt::NoFocus);
    edtIndice = NovoEdit(impostos, "edtIndice");
    edtIndice->hide();
    lblBaseCalc = new QLabel(QStringLiteral("Base Cálc.:"), impostos);
    btnIncluirImposto = new QPushButton(QStringLiteral("Incluir"), impostos);
    btnIncluirImposto->setObjectName(QStringLiteral("btnIncluirImposto"));
    // Keeps Enter, pressed in a field of a dialog, from triggering the inclusion of a line.
    btnIncluirImposto->setAutoDefault(false);
    CelulasEmLinha(li, impostos, {{QStringLiteral("Operação:"), {boxOp}},
                                  {QStringLiteral("Tipo:"), {boxTipoAliq, lblBaseCalc, edtBaseCalc}},
                                  {QStringLiteral("Alíquota (%):"), {edtAliq}},
                                  {QStringLiteral("Valor:"), {edtVImposto}},
                                  {{}, {btnIncluirImposto}}});
    raiz->addWidget(impostos);

    btnF2 = new QPushButton(QStringLiteral("F2 - Validador de Dados"), this);
    btnF2->setObjectName(QStringLiteral("btnF2"));
    btnF2->setAutoDefault(false);
    btnF2->setFocusPolicy(Qt::NoFocus);
    btnF2->setShortcut(Qt::Key_F2);
    // Puts the button first in the row that holds btnF7. If that button or the expected box layout
    // is not found, btnF2 stays a plain child of the form outside any layout.
    if (auto *b = Controle<QPushButton>("btnF7"); b && b->parentWidget() && b->parentWidget()->layout())
        if (auto *lay = qobject_cast<QBoxLayout *>(b->parentWidget()->layout()->itemAt(0)->layout())) lay->insertWidget(0, btnF2);

    // adicionaLinha supplies its cells in exactly this order. The last column, the index, is
    // filled like the others but hidden from the user.
    grid()->SetColunas({QStringLiteral("Operação"), QStringLiteral("Tipo"), QStringLiteral("Base Cálculo"), QStringLiteral("Alíquota (%)"),
                        QStringLiteral("Valor"), QStringLiteral("Índice")});
    grid()->setColumnHidden(5, true);

    connect(edtCodEcf, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodEcfExit(); }); });
    connect(edtBaseCalc, &QLineEdit::editingFinished, this, [this] { recalcula(); });
    connect(edtAliq, &QLineEdit::editingFinished, this, [this] { recalcula(); });
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { operacaoMudou(); });
    connect(btnIncluirImposto, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirImpostoClick(); }); });
    connect(btnF2, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF2Click(); }); });
}

// A Tag() of zero or less leaves the form as the base class shows it. Loading comes after the base
// FormShow, so the stored values are the last ones written to the fields.
void TFormFisco_MapaResumoEcf::FormShow()
{
    SetSalvarComGridVazio(true);
    SetModeDelete(true);
    TFormRegLancto::FormShow();
    if (Tag() > 0) carrega(Tag());
}

void TFormFisco_MapaResumoEcf::novo()
{
    linhas_.clear();
    // findChildren searches all levels, so the fields inside the group boxes are reached too.
    // Dates and numbers are also QLineEdits but need their own way of being emptied, so the casts
    // must be tried before the plain clear().
    for (QLineEdit *e : pnlCampos()->findChildren<QLineEdit *>()) {
        if (auto *d = qobject_cast<TEditDate *>(e))
            d->Limpa();
        else if (auto *n = qobject_cast<TEditNum *>(e))
            n->SetValor(Currency());
        else
            e->clear();
    }
    // These two are labels, not line edits, so the loop above does not reach them.
    edtSerial->clear();
    edtNCaixa->clear();
    boxOp->setCurrentIndex(0);
    boxTipoAliq->setCurrentIndex(0);
    // setCurrentIndex raises its signal only when the index really changes. If the combo already
    // stood at 0, nothing would have run, so the state of the dependent fields is set explicitly.
    operacaoMudou();
    TFormRegLancto::novo();
    edtDtEmissao->setFocus();
}

void TFormFisco_MapaResumoEcf::procDelete()
{
    // the grid shows the lines in the order they were entered
    const int l = grid()->Row();
    // Grid rows count from 1 and the list from 0, so row 3 removes linhas_[2]. The range test
    // leaves the list alone when no tax line is selected. If list and grid got out of step, the
    // wrong line would be deleted and the map saved without it.
    if (l >= 1 && l <= linhas_.size()) linhas_.removeAt(l - 1);
}

// Only the taxed operation has a rate and a tax. For the others the same entry field holds the
// plain value, so its label changes to "Valor:".
void TFormFisco_MapaResumoEcf::operacaoMudou()
{
    const bool tributada = boxOp->currentIndex() == 0;
    lblBaseCalc->setText(tributada ? QStringLiteral("Base Cálc.:") : QStringLiteral("Valor:"));
    edtAliq->setEnabled(tributada);
    edtVImposto->setEnabled(tributada);
    // Clears what was entered while the operation was still taxed, so no old rate or tax stays
    // visible in the disabled fields.
    if (!tributada) {
        edtAliq->SetValor(Currency());
        edtVImposto->SetValor(Currency());
    }
}

// Refreshes both computed fields. The accounting value comes from the whole map as it stands on
// screen; the tax applies to the entry row and only to the taxed operation. A base of 200.00 at
// 18.00 percent gives 200 * 18 / 100 = 36.00, rounded to two places. This tax is a preview, as the
// included line does not take its value from edtVImposto.
void TFormFisco_MapaResumoEcf::recalcula()
{
    edtVContabil->SetValor(ValorContabilMapa(Mapa()));
    if (boxOp->currentIndex() == 0)
        edtVImposto->SetValor((edtBaseCalc->Valor() * edtAliq->Valor() / Currency(100)).rounded(2));
}

// Looks the printer up by the typed code and fills code, serial and box number; the column list
// and the control list pair by position. A blank code does nothing, so the previous serial and box
// number remain, and without the table's model the lookup is skipped.
void TFormFisco_MapaResumoEcf::edtCodEcfExit()
{
    if (edtCodEcf->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFc_ECF")))
        SQL_Browser(*m, edtCodEcf->text(), QStringLiteral("CODIGO;SERIAL;NCAIXA"), {edtCodEcf, edtSerial, edtNCaixa});
}

// Adds a row to the grid only; the caller must put the same line into linhas_, at the same
// position. Money and rate are shown with two places, while the list keeps the original values.
void TFormFisco_MapaResumoEcf::adicionaLinha(const tMapaResumoLinha &l)
{
    grid()->Adicionar({operacaoTexto(l.operacao), l.iss ? QStringLiteral("ISS") : QStringLiteral("ICMS"), dinheiroTexto(l.base),
                       dinheiroTexto(l.aliquota), dinheiroTexto(l.valor), QString::number(l.indice)});
}

void TFormFisco_MapaResumoEcf::btnIncluirImpostoClick()
{
    tMapaResumoLinha l;
    // Index 2, "3.Outros", becomes '1' + 2 = '3'.
    l.operacao = QChar(u'1' + boxOp->currentIndex());
    l.iss = boxTipoAliq->currentIndex() == 1;
    // The single amount field feeds different members: base for the taxed operation, valor for all
    // others. The members not set here keep the defaults of tMapaResumoLinha.
    if (l.operacao == u'1') {
        l.base = edtBaseCalc->Valor();
        l.aliquota = edtAliq->Valor();
    } else
        l.valor = edtBaseCalc->Valor();
    // A blank text converts to 0.
    l.indice = edtIndice->text().trimmed().toInt();
    // The list comes first and the grid row is built from linhas_.last(), so the grid shows the
    // line as it was stored rather than as it was typed. Should the inclusion throw, the grid has
    // not been touched and the two still agree.
    IncluiLinhaMapa(linhas_, l);
    adicionaLinha(linhas_.last());
    // Going back to the taxed operation fires operacaoMudou when the index changes, which enables
    // the rate and tax fields again for the next line.
    boxOp->setCurrentIndex(0);
    boxTipoAliq->setCurrentIndex(0);
    edtBaseCalc->SetValor(Currency());
    edtAliq->SetValor(Currency());
    edtVImposto->SetValor(Currency());
    edtIndice->clear();
    boxOp->setFocus();
}

// A snapshot of the screen, with no check of its own. Blank or non-numeric text becomes 0 through
// toInt and toLongLong, so required fields have to be verified before saving, as processaF7 does.
// The accounting value is not part of it, since recalcula derives it from this very result.
tMapaResumo TFormFisco_MapaResumoEcf::Mapa() const
{
    tMapaResumo m;
    // A loaded map keeps the code it was opened with, so saving refers to that same map.
    m.codigo = Tag();
    m.emissao = edtDtEmissao->Data();
    m.codEcf = edtCodEcf->text().trimmed().toInt();
    m.numero = edtNumero->text().trimmed().toLongLong();
    m.cont1 = edtCont1->text().trimmed().toLongLong();
    m.cont2 = edtCont2->text().trimmed().toLongLong();
    m.crz = edtEcfCRZ->text().trimmed().toLongLong();
    m.cro = edtEcfCRO->text().trimmed().toLongLong();
    m.dtMovto = edtEcfDtMovto->Data();
    m.gt = edtGT->Valor();
    m.vndBruta = edtVndBruta->Valor();
    m.cancIcm = edtCanc_ICM->Valor();
    m.cancIss = edtCanc_ISS->Valor();
    m.descIcm = edtDesc_ICM->Valor();
    m.descIss = edtDesc_ISS->Valor();
    m.acresIcm = edtAcres_ICM->Valor();
    m.acresIss = edtAcres_ISS->Valor();
    m.opnf = edtOPNF->Valor();
    m.versaoSb = edtEcfVersaoSB->text().trimmed();
    // Needs the same format that carrega writes. A blank field gives an invalid QDate, which
    // carrega in turn shows as blank.
    m.versaoSbDt = QDate::fromString(edtEcfVersaoSbDt->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    m.mfAdicional = edtEcfMfAdicional->text().trimmed();
    m.nUsuario = edtEcfNUsuario->text().trimmed();
    // The lines come from the list and not from the grid, whose cells hold only formatted text.
    m.linhas = linhas_;
    return m;
}

// Verifies first, then saves what Mapa reads from the fields. The movement date is not among the
// required fields. recalcula only brings the displayed values up to date; it does not change what
// is saved.
void TFormFisco_MapaResumoEcf::processaF7()
{
    VerificaEdits({edtDtEmissao, edtCodEcf, edtNumero, edtCont1, edtCont2, edtEcfCRZ, edtEcfCRO},
                  {QStringLiteral("Data"), QStringLiteral("Nº PDV"), QStringLiteral("Número da ReduçãoZ"),
                   QStringLiteral("Contador Inicial"), QStringLiteral("Contador Final"), QStringLiteral("CRZ"), QStringLiteral("CRO")});
    recalcula();
    SalvarMapaResumo(Mapa());
}

// The reverse of Mapa: each stored member goes back to its field, then the lines are rebuilt and
// the computed fields refreshed.
void TFormFisco_MapaResumoEcf::carrega(int codigo)
{
    tMapaResumo m;
    if (!CarregaMapaResumo(codigo, m)) Aviso(QStringLiteral("Registro não encontrado."));
    edtDtEmissao->SetData(m.emissao);
    edtCodEcf->setText(QString::number(m.codEcf));
    // Setting the text in code does not raise editingFinished, so the lookup is called directly.
    // The map brings only the printer's code; serial and box number come from this lookup.
    edtCodEcfExit();
    edtNumero->setText(QString::number(m.numero));
    edtCont1->setText(QString::number(m.cont1));
    edtCont2->setText(QString::number(m.cont2));
    edtEcfCRZ->setText(QString::number(m.crz));
    edtEcfCRO->setText(QString::number(m.cro));
    edtEcfDtMovto->SetData(m.dtMovto);
    edtGT->SetValor(m.gt);
    edtVndBruta->SetValor(m.vndBruta);
    edtCanc_ICM->SetValor(m.cancIcm);
    edtCanc_ISS->SetValor(m.cancIss);
    edtDesc_ICM->SetValor(m.descIcm);
    edtDesc_ISS->SetValor(m.descIss);
    edtAcres_ICM->SetValor(m.acresIcm);
    edtAcres_ISS->SetValor(m.acresIss);
    edtOPNF->SetValor(m.opnf);
    edtEcfVersaoSB->setText(m.versaoSb);
    edtEcfVersaoSbDt->setText(m.versaoSbDt.isValid() ? m.versaoSbDt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtEcfMfAdicional->setText(m.mfAdicional);
    edtEcfNUsuario->setText(m.nUsuario);
    // List and grid are emptied together and refilled in one loop, which gives them the same order
    // that procDelete relies on. The lines are appended directly, not through IncluiLinhaMapa, so
    // they appear as they were stored.
    linhas_.clear();
    grid()->Limpar();
    for (const tMapaResumoLinha &l : m.linhas) {
        linhas_ << l;
        adicionaLinha(l);
    }
    // SetValor is not an edit by the user, so the totals are calculated once here, after all
    // amounts and lines are in place.
    recalcula();
    // A map with position "C" can be viewed, but its F3 and F7 buttons are disabled. Any other
    // position enables them, so loading a second map undoes the state left by the first.
    const bool cancelado = m.posicao == QLatin1String("C");
    for (const char *b : {"btnF3", "btnF7"})
        if (auto *w = Controle<QPushButton>(b)) w->setEnabled(!cancelado);
}

// Hands over only the printer's code and the date, both therefore required. The amounts on screen
// are not passed, so the comparison does not include changes that have not been saved.
void TFormFisco_MapaResumoEcf::btnF2Click()
{
    VerificaEdits({edtCodEcf, edtDtEmissao}, {QStringLiteral("Nº PDV"), QStringLiteral("Data")});
    TFormFisco_MapaResumoValidadorSintegra v(edtCodEcf->text().trimmed().toInt(), edtDtEmissao->Data(), this);
    Dialogos::Executa(v);
}

// ---------------------------------------------------------------- validator

TFormFisco_MapaResumoValidadorSintegra::TFormFisco_MapaResumoValidadorSintegra(int codEcf, const QDate &emissao, QWidget *parent)
    : TFormConfRelat2(parent), codEcf_(codEcf), emissao_(emissao)
{
    // The dialog only displays a result, so its constructor just prepares an empty grid and two
    // total labels; the figures arrive in FormShow.
    setObjectName(QStringLiteral("FormFisco_MapaResumoValidadorSintegra"));
    setWindowTitle(QStringLiteral("Mapa Resumo ECF"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Validação dos Dados"), pnlCampos()));
    grid = NovoControle<tGrade>(pnlCampos(), "grid");
    grid->SetColunas({QStringLiteral("Alíquota"), QStringLiteral("Sistema"), QStringLiteral("Redução Z"), QStringLiteral("Diferença")});
    grid->SetLarguras({65, 65, 65, 65});
    lay->addWidget(grid, 1);
    auto *totais = new QHBoxLayout;
    lblSistema = NovoRotulo(pnlCampos(), "lblSistema");
    lblEcf = NovoRotulo(pnlCampos(), "lblEcf");
    CelulasEmLinha(totais, pnlCampos(), {{QStringLiteral("Sistema:"), {lblSistema}}, {QStringLiteral("ECF:"), {lblEcf}}});
    totais->addStretch();
    lay->addLayout(totais);
    // The inherited OK button is hidden because there is nothing to process here.
    if (auto *ok = Controle<QPushButton>("btnOK")) ok->hide();
}

void TFormFisco_MapaResumoValidadorSintegra::FormShow()
{
    TFormConfRelat2::FormShow();
    // The comparison runs at each showing, for the printer and date given to the constructor. The
    // grid is emptied next, so a second showing does not repeat the rows.
    const tValidacaoMapa v = ValidaMapaResumo(codEcf_, emissao_);
    grid->Limpar();
    for (const tValidacaoMapaLinha &l : v.linhas) {
        // The cancellation row shows its amounts but no difference. A row without a Z reduction
        // leaves that cell blank, which tells a missing figure apart from a real 0.00.
        const bool canc = l.rotulo == QLatin1String("CANC");
        grid->Adicionar({l.rotulo, CurrToStr2(l.sistema, 2), l.temReducao ? CurrToStr2(l.reducaoZ, 2) : QString(),
                         canc ? QString() : CurrToStr2(l.diferenca, 2)});
    }
    // The totals come ready from ValidaMapaResumo and are not summed from the rows above.
    lblSistema->setText(CurrToStr2(v.totalSistema, 2));
    lblEcf->setText(CurrToStr2(v.totalEcf, 2));
}
