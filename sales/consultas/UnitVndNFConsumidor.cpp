/*
 * Registers a paper consumer note typed by the operator and, in a second window, lists the
 * registered notes by period and customer. In the entry window, leaving the customer or product
 * edit runs a lookup that fills the dependent fields, and Incluir copies the typed item into the
 * grid. The grid is the working store of the items: Nota() rebuilds the whole note from the edits
 * and grid cells, and both the running total and the final save go through it. The list window
 * builds its query from the filters and opens the entry window, either blank or on the selected
 * row.
 */
#include "sales/consultas/UnitVndNFConsumidor.h"

#include "stock/posting/Pesquisa.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Nota Fiscal de Venda a Consumidor");

} // namespace

TFormVndNFConsumidor::TFormVndNFConsumidor(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormVndNFConsumidor"));
    setWindowTitle(kTitulo);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtResp = NovoEditDigitos(p, "edtResp", 6);
    edtNomeResp = NovoPainel(p, "edtNomeResp", 250);
    edtEstadoResp = NovoPainel(p, "edtEstadoResp", 30);
    g->addWidget(new QLabel(QStringLiteral("Número:"), p), 0, 0);
    g->addWidget(edtNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), p), 0, 2);
    g->addWidget(edtEmissao, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), p), 1, 0);
    g->addWidget(edtResp, 1, 1);
    g->addWidget(edtNomeResp, 1, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Estado:"), p), 1, 5);
    g->addWidget(edtEstadoResp, 1, 6);
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 13);
    edtNomeProd = NovoPainel(p, "edtNomeProd", 250);
    edtUN = NovoEdit(p, "edtUN");
    edtUN->setReadOnly(true);
    edtUN->setMaximumWidth(40);
    // The quantity gets no decimals here, because edtCodigoExit sets them from the product's unit;
    // the unit price is fixed at two.
    edtQuant = NovoControle<TEditNum>(p, "edtQuant");
    edtUnitario = NovoEditNum(p, "edtUnitario", 2);
    edtSubtotal = NovoPainel(p, "edtSubtotal", 80);
    // CST and rate are never shown to the operator: the two hidden edits carry them from
    // edtCodigoExit to the grid row written by btnIncluirClick.
    edtCST = NovoEdit(p, "edtCST");
    edtCST->hide();
    edtAliq = NovoEdit(p, "edtAliq");
    edtAliq->hide();
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    const QList<QPair<const char *, QWidget *>> linha{{"Código:", edtCodigo},       {"Descrição:", edtNomeProd}, {"Un.:", edtUN},
                                                      {"Quantidade:", edtQuant},    {"Unitário:", edtUnitario},  {"Subtotal:", edtSubtotal}};
    // The label and its edit share column c in rows 2 and 3; after the six pairs c is 6, which
    // puts the button right after the subtotal.
    int c = 0;
    for (const auto &x : linha) {
        g->addWidget(new QLabel(QString::fromUtf8(x.first), p), 2, c);
        g->addWidget(x.second, 3, c++);
    }
    g->addWidget(btnIncluir, 3, c);
    edtSubtotalGeral = NovoPainel(p, "edtSubtotalGeral", 100);
    edtSubtotalGeral->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(new QLabel(QStringLiteral("Total:"), p), 4, 4);
    g->addWidget(edtSubtotalGeral, 4, 5);
    // The column order is a contract: btnIncluirClick writes the cells in this order, and Nota
    // reads them back by index (0 code, 2 quantity, 3 unit price, 5 CST, 6 rate). Moving a column
    // means changing both, and the hidden indexes in FormShow.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Unitário"),
                        QStringLiteral("Subtotal"), QStringLiteral("CST"), QStringLiteral("Alíquota")});
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    // editingFinished comes both on Enter and on loss of focus, so the modified flag keeps one
    // typed value from being looked up twice. The exit methods clear the flag as their first step.
    connect(edtResp, &QLineEdit::editingFinished, this, [this] {
        if (edtResp->isModified()) ExecutaProtegido([this] { edtRespExit(); });
    });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (edtCodigo->isModified()) ExecutaProtegido([this] { edtCodigoExit(); });
    });
    // No modified test is needed here, as leaving the quantity just recalculates the displayed
    // subtotal.
    AoSairProtegido(edtQuant, [this] { edtQuantExit(); });
}

void TFormVndNFConsumidor::FormShow()
{
    TFormRegLancto::FormShow();
    // The widths come from the entry edits, so that the grid columns follow the edits above them.
    grid()->SetLarguras({edtCodigo->width(), edtNomeProd->width(), edtQuant->width(), edtUnitario->width(), edtSubtotal->width(), 0, 0});
    // Hidden, not removed: Nota still reads CST and rate from these two columns.
    grid()->setColumnHidden(5, true);
    grid()->setColumnHidden(6, true);
    grid()->ExpandirColuna(1);
}

void TFormVndNFConsumidor::novo()
{
    TFormRegLancto::novo();
    LimparCampos();
    // The looked-up texts and the subtotal are labels, cleared one by one so that nothing of the
    // previous note stays beside the new one.
    for (QLabel *l : {edtNomeResp, edtEstadoResp, edtNomeProd, edtSubtotal})
        l->clear();
    grid()->Limpar();
    edtSubtotalGeral->setText(CurrToStr2(Currency(0)));
    edtEmissao->SetData(QDate::currentDate());
    edtNumero->setFocus();
}

NotaConsumidor TFormVndNFConsumidor::Nota() const
{
    // Reads the screen afresh on every call and keeps no copy. A blank number or customer becomes
    // 0, since toInt yields 0 for text that is no number; processaF7 therefore checks those edits
    // before saving.
    NotaConsumidor n;
    n.numero = edtNumero->text().trimmed().toInt();
    n.emissao = edtEmissao->Data();
    n.cliente = edtResp->text().trimmed().toInt();
    n.ufCliente = edtEstadoResp->text().trimmed();
    // Item rows start at 1, and a row without a product code is skipped. The subtotal in column 4
    // is not read back: the item carries quantity and unit price instead.
    for (int l = 1; l < grid()->RowCount(); ++l) {
        if (grid()->Cells(0, l).trimmed().isEmpty()) continue;
        ItemNotaConsumidor i;
        i.produto = grid()->Cells(0, l).trimmed().toInt();
        i.quant = StrToCurr2(grid()->Cells(2, l));
        i.unitario = StrToCurr2(grid()->Cells(3, l));
        i.cst = grid()->Cells(5, l).trimmed();
        i.aliquota = StrToCurr2(grid()->Cells(6, l));
        n.itens << i;
    }
    return n;
}

void TFormVndNFConsumidor::totalizar() { edtSubtotalGeral->setText(CurrToStr2(TotalNotaConsumidor(Nota()))); }

void TFormVndNFConsumidor::btnF3Click()
{
    // The base class acts first, so the total is taken from the grid as it leaves it.
    TFormRegLancto::btnF3Click();
    totalizar();
}

void TFormVndNFConsumidor::edtRespExit()
{
    edtResp->setModified(false);
    // Name and state are emptied before the search, so an unknown customer does not keep the data
    // of the previous one.
    edtNomeResp->clear();
    edtEstadoResp->clear();
    if (edtResp->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tPessoa"));
    // The edits stand in the same order as the field names. The state is fetched after the search,
    // from the code then in edtResp, and reaches the note as ufCliente.
    if (m && SQL_Browser(*m, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, edtNomeResp}))
        edtEstadoResp->setText(UFCliente(edtResp->text().trimmed().toInt()));
}

void TFormVndNFConsumidor::edtCodigoExit()
{
    edtCodigo->setModified(false);
    QString texto = edtCodigo->text().trimmed();
    if (texto.isEmpty()) return;
    // Up to six characters are taken as the product code itself and go straight to the search
    // below. A longer text, such as one of 13 digits, is first resolved by est_PegaProduto, and
    // the CODIGO it leaves in the stored procedure replaces what was typed; both paths then share
    // the same search.
    if (texto.size() > 6) {
        if (!est_PegaProduto(texto, 0, true)) return;
        edtCodigo->setText(Dados().StoredProc().FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
        edtNomeProd->setText(QStringLiteral(" ") + Dados().StoredProc().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    }
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) {
        // A line edit that is never shown: SQL_Browser delivers its fields into edits, and this
        // one receives the sale price just long enough to be converted.
        QLineEdit venda;
        if (SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME;UN;VENDA"), {edtCodigo, edtNomeProd, edtUN, &venda})) {
            edtUnitario->SetValor(StrToCurr2(venda.text()));
            const TributoProduto t = TributoNotaConsumidor(edtCodigo->text().trimmed().toInt());
            edtCST->setText(t.cst);
            edtAliq->setText(CurrToStr2(t.aliquota));
        }
    }
    // Must follow the search, which fills the unit that decides the decimals of the quantity.
    edtQuant->SetDecimais(est_CasasDecimaisQt(edtUN->text()));
}

void TFormVndNFConsumidor::edtQuantExit()
{
    // For display alone: 3 units at 2,50 show 7,50. btnIncluirClick calculates the value again for
    // the grid.
    edtSubtotal->setText(CurrToStr2(edtUnitario->Valor() * edtQuant->Valor()) + QStringLiteral(" "));
}

void TFormVndNFConsumidor::btnIncluirClick()
{
    // Done before the checks, so the focus moves even when one of them ends the method.
    edtCodigo->setFocus();
    VerificaEdits({edtCodigo, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    edtQuantExit();
    // Rounded to cents before the zero test: 0,100 at 0,01 gives 0,001, which rounds to 0,00 and
    // is refused. These refusals have no return of their own and count on Aviso to leave the
    // method.
    const Currency subtotal = (edtUnitario->Valor() * edtQuant->Valor()).rounded(2);
    if (subtotal.isZero()) Aviso(QStringLiteral("Item sem valor não pode ser registrado."));
    // A product may stand in the grid once; the codes are compared as trimmed text.
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (grid()->Cells(0, l).trimmed() == edtCodigo->text().trimmed()) Aviso(QStringLiteral("Item já cadastrado."));
    grid()->Adicionar({edtCodigo->text().trimmed(), edtNomeProd->text().trimmed(), fCurrStr(3, edtQuant->Valor()),
                       CurrToStr2(edtUnitario->Valor()).trimmed(), CurrToStr2(subtotal).trimmed(), edtCST->text().trimmed(),
                       edtAliq->text().trimmed()});
    // Has to come after Adicionar, because the total is calculated from the grid rows.
    totalizar();
    edtSubtotal->setText(QStringLiteral("0,00 "));
    edtUnitario->SetValor(Currency(0));
    edtQuant->SetValor(Currency(0));
    edtNomeProd->clear();
    edtCodigo->clear();
}

void TFormVndNFConsumidor::processaF7()
{
    totalizar();
    // The value is tested before the header fields, so a note without items is refused for that
    // reason even when its number or customer is also blank. Saving comes last, with the note read
    // from the screen once more.
    if (TotalNotaConsumidor(Nota()).isZero()) Aviso(QStringLiteral("Não é possível finalizar Nota de Venda a Consumidor sem valor."));
    VerificaEdits({edtNumero, edtEmissao, edtResp}, {QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Cliente")});
    GravaNotaConsumidor(Nota());
}

// ---- consult ----------------------------------------------------------------------------------

TFormVndNFConsumidorConsulta::TFormVndNFConsumidorConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndNFConsumidorConsulta"));
    setWindowTitle(kTitulo);
    SetExibeF5(true);
    SetExibeF6(true);
    auto *l = new QHBoxLayout(pnlTop());
    edtD1 = NovoControle<TEditDate>(pnlTop(), "edtD1");
    edtD2 = NovoControle<TEditDate>(pnlTop(), "edtD2");
    edtResp = NovoEditDigitos(pnlTop(), "edtResp", 6);
    edtNomeResp = NovoPainel(pnlTop(), "edtNomeResp", 200);
    btnPesquisar = NovoBotao(pnlTop(), "btnPesquisar", QStringLiteral("Pesquisar"));
    l->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlTop()));
    l->addWidget(edtD1);
    l->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlTop()));
    l->addWidget(edtD2);
    l->addWidget(new QLabel(QStringLiteral("Cliente ( 0 - Geral ):"), pnlTop()));
    l->addWidget(edtResp);
    l->addWidget(edtNomeResp);
    l->addWidget(btnPesquisar);
    l->addStretch();
    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    // F5 and F6 are buttons of the base window, found by object name; this class supplies what
    // they do.
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(edtResp, &QLineEdit::editingFinished, this, [this] {
        if (edtResp->isModified()) ExecutaProtegido([this] { edtRespExit(); });
    });
}

void TFormVndNFConsumidorConsulta::edtRespExit()
{
    edtResp->setModified(false);
    // 0 stands for all customers and is answered without a search.
    if (edtResp->text().trimmed() == QLatin1String("0")) {
        edtNomeResp->setText(QStringLiteral(" Geral"));
        return;
    }
    edtNomeResp->clear();
    if (edtResp->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPessoa")))
        SQL_Browser(*m, edtResp->text(), QStringLiteral("CODIGO;NOME"), {edtResp, edtNomeResp});
}

void TFormVndNFConsumidorConsulta::btnPesquisarClick()
{
    // The customer is among the required fields, so a list of all customers is asked for with a
    // typed 0, not with a blank edit.
    VerificaEdits({edtD1, edtD2, edtResp}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Cliente")});
    const SqlConsulta s = SqlConsultaNotasConsumidor(edtD1->Data(), edtD2->Data(), edtResp->text().trimmed().toInt());
    ConsultaSQL(s.sql, true, s.params);
}

void TFormVndNFConsumidorConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codoff", "Número"}, {"data", "Data"}, {"Valor", "Valor"}, {"Usuario", "Usuário"}});
    // Hidden from the grid but still in the dataset: btnF6Click opens the note by this key, while
    // the user sees codoff as its number.
    OcultaCampos(tQry, {"codigo"});
    FormataCampos(tQry, {"Valor"}, QStringLiteral("#,##0.00"));
}

// Passes 0 where btnF6Click passes the key of an existing note.
void TFormVndNFConsumidorConsulta::btnF5Click() { AbrirForm<TFormVndNFConsumidor>(0); }

void TFormVndNFConsumidorConsulta::btnF6Click()
{
    // Without an open query holding rows there is no current note, and the key is silently
    // ignored.
    if (!tQry.Active() || tQry.IsEmpty()) return;
    AbrirForm<TFormVndNFConsumidor>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}
