/*
 * Holds the register forms for customer segments, a segment's price tables, delivery routes and
 * delivery places. The segment form opens the price table form with the segment's code, which that
 * form reads back through Tag() to load and save its list. The places form depends on a model
 * whose query joins the route, registered by RegistraModelosSegmentosRotas before its data is
 * shown. Lookups run when a code field is left and fill a name panel beside it.
 */
#include "sales/registros/UnitRegClienteSegto.h"

#include "sales/documento/Regras.h"
#include "sales/documento/Segmentos.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "stock/posting/Coletor.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Creates a named button and runs its action through AoClicarProtegido, so the handlers can break
// off through Aviso.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoControle<QPushButton>(pai, nome);
    b->setText(texto);
    AoClicarProtegido(b, std::move(f));
    return b;
}

// Accepts up to tamanho digits and also an empty field; 4 allows 0 to 9999. The validator is a
// child of the edit and is deleted with it.
void digitos(QLineEdit *e, int tamanho)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
}

}  // namespace

// Can be called repeatedly: once tLocEntreg exists it returns at once. The left join keeps places
// whose route is empty or missing, with a null nomerota.
void RegistraModelosSegmentosRotas()
{
    TDados &d = Dados();
    if (d.Modelo(QStringLiteral("tLocEntreg")))
        return;
    // the delivery places show their route's name
    d.RegistraModelo(QStringLiteral("tLocEntreg"), QStringLiteral("at_locentreg"), QStringLiteral("codigo"),
                     QStringLiteral("SELECT at_locentreg.*, at_rota.nome AS nomerota FROM at_locentreg "
                                    "LEFT JOIN at_rota ON at_rota.codigo = at_locentreg.rota"));
}

// ---- segments ------------------------------------------------------------------------

TFormRegClienteSegto::TFormRegClienteSegto(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegClienteSegto"));
    setWindowTitle(QStringLiteral("Segmentos de Clientes"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    edtCODIGO = NovoPainel(pnlCampos(), "edtCODIGO");
    f->addRow(QStringLiteral("Código:"), edtCODIGO);
    edtNOME = NovoEdit(pnlCampos(), "edtNOME");
    edtNOME->setMaxLength(25);
    f->addRow(QStringLiteral("Descrição:"), edtNOME);

    auto *especies = new QGroupBox(QStringLiteral(" Espécies não permitidas "), pnlCampos());
    auto *he = new QHBoxLayout(especies);
    edtTK = NovaCaixa(especies, "edtTK", QStringLiteral("Ticket"));
    edtCC = NovaCaixa(especies, "edtCC", QStringLiteral("Carteira"));
    edtCH = NovaCaixa(especies, "edtCH", QStringLiteral("Cheque"));
    edtBO = NovaCaixa(especies, "edtBO", QStringLiteral("Boleto"));
    edtCT = NovaCaixa(especies, "edtCT", QStringLiteral("Cartão"));
    for (QCheckBox *c : {edtTK, edtCC, edtCH, edtBO, edtCT})
        he->addWidget(c);
    raiz->addWidget(especies);

    auto *venda = new QGroupBox(QStringLiteral("Outras Configurações em Venda no ECF:"), pnlCampos());
    auto *fv = new QFormLayout(venda);
    edtDESCVND = NovoControle<TEditNum>(venda, "edtDESCVND");
    edtDESCVND->SetPercentual(true);
    fv->addRow(QStringLiteral("Atribuir Descto.:"), edtDESCVND);
    edtVMINDESC = NovoControle<TEditNum>(venda, "edtVMINDESC");
    fv->addRow(QStringLiteral("Valor Mínimo:"), edtVMINDESC);
    lblDescMaxPermitido = NovoRotulo(venda, "lblDescMaxPermitido");
    fv->addRow(QStringLiteral("Desconto Máximo Permitido:"), lblDescMaxPermitido);
    raiz->addWidget(venda);

    edtCARENCIADT = NovoEdit(pnlCampos(), "edtCARENCIADT");
    digitos(edtCARENCIADT, 4);
    auto *fc = new QFormLayout;
    fc->addRow(QStringLiteral("Dias de Carência para Bloqueio:"), edtCARENCIADT);
    raiz->addLayout(fc);

    auto *botoes = new QHBoxLayout;
    btnTabela = botao(pnlCampos(), "btnTabela", QStringLiteral("Tabelamento de Preços :: Configuração"),
                      [this] { btnTabelaClick(); });
    btnEmailCSV = botao(pnlCampos(), "btnEmailCSV", QStringLiteral("Exportar e-mails de clientes do segmento"),
                        [this] { btnEmailCSVClick(); });
    botoes->addWidget(btnTabela);
    botoes->addWidget(btnEmailCSV);
    botoes->addStretch();
    raiz->addLayout(botoes);
}

void TFormRegClienteSegto::FormShow()
{
    SetValueFields();
    // The tCliSegto model has to be registered before the form is shown, since the result of
    // Modelo is dereferenced directly. The labels below are set on the data set this call
    // prepares, ahead of the base FormShow.
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tCliSegto")), QStringLiteral("CODIGO"));
    cliDtSet().Propriedades(QStringLiteral("CODIGO")).displayLabel = QStringLiteral("Código");
    cliDtSet().Propriedades(QStringLiteral("NOME")).displayLabel = QStringLiteral("Descrição");
    cliDtSet().Propriedades(QStringLiteral("CC")).displayLabel = QStringLiteral("Promissória");
    TFormReg::FormShow();
    // Boleto and Cartão are shown only when MODATACADO is on. They are hidden, not removed, so the
    // boxes still exist.
    const bool atacado = tConfig::MODATACADO();
    edtBO->setVisible(atacado);
    edtCT->setVisible(atacado);
    btnTabela->setVisible(tConfig::AtTabPreco());
    // Must run before the next line, which shows LimiteDescPdv. The limit is kept as a negative
    // number and its sign is turned for display: -10 is shown as 10 percent.
    CarregaLimitesPlanoPdv(0);
    lblDescMaxPermitido->setText(CurrToStr2(-LimiteDescPdv, 2) + QStringLiteral(" %"));
}

// The limit itself is checked in ValidaDescontoSegmento; this only hands over the value typed.
void TFormRegClienteSegto::ProcSetValueFields() { ValidaDescontoSegmento(edtDESCVND->Valor()); }

// Zero means that no segment is selected; both buttons refuse to go on in that case.
int TFormRegClienteSegto::segmento() const { return StrToInt2(edtCODIGO->text()); }

void TFormRegClienteSegto::btnTabelaClick()
{
    if (segmento() == 0)
        Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormRegCliSegto_TAB>(segmento());
}

void TFormRegClienteSegto::btnEmailCSVClick()
{
    if (segmento() == 0)
        Aviso(QStringLiteral("Registro não selecionado."));
    const QString arquivo = ExportaEmailsSegmento(segmento(), edtNOME->text().trimmed());
    // The file is opened only if the export left one on disk under the returned name.
    if (QFile::exists(arquivo))
        est_AbreArquivoTexto(arquivo);
    Alo(QStringLiteral("Concluído!"));
}

// ---- the segment's price tables --------------------------------------------------------

TFormRegCliSegto_TAB::TFormRegCliSegto_TAB(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormRegCliSegto_TAB"));
    setWindowTitle(QStringLiteral("Segmentos de Clientes :: Tabelamento de Preços"));
    auto *h = new QHBoxLayout(pnlCampos());
    h->addWidget(new QLabel(QStringLiteral("Tabela:"), pnlCampos()));
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo");
    digitos(edtCodigo, 6);
    h->addWidget(edtCodigo);
    edtNome = NovoPainel(pnlCampos(), "edtNome");
    edtNome->setMinimumWidth(240);
    h->addWidget(edtNome);
    h->addWidget(botao(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); }));
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // An empty grid is a valid state to save: it is how a segment is left without price tables,
    // and processaF7 then passes an empty list.
    SetSalvarComGridVazio();
}

void TFormRegCliSegto_TAB::FormShow()
{
    TFormRegLancto::FormShow();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição")});
    // The description takes the width left over, less 20 pixels, but at least 100. A 600 wide
    // viewport with an 80 wide code column gives 500; at 150 wide the result would be 50 and is
    // raised to 100.
    grid()->setColumnWidth(1, std::max(100, grid()->viewport()->width() - grid()->columnWidth(0) - 20));
    // Emptied before filling, so showing the form again does not repeat the rows.
    grid()->Limpar();
    for (const auto &[codigo, nome] : CarregaTabelasSegmento(Tag()))
        grid()->Adicionar({QString::number(codigo), nome});
}

void TFormRegCliSegto_TAB::edtCodigoExit()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        edtNome->clear();
        return;
    }
    // The lookup writes to both widgets, in the order of the two field names, so the code field
    // ends up holding the code of the record found.
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPlanove")), edtCodigo->text(), QStringList{"CODIGO", "NOME"},
                {edtCodigo, edtNome});
}

void TFormRegCliSegto_TAB::btnIncluirClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // Put into the same plain form that FormShow uses for its rows: "007" becomes "7", so the
    // duplicate check below finds a table that is already listed.
    const QString codigo = QString::number(StrToInt2(edtCodigo->text()));
    if (grid()->Locate(0, codigo))
        Aviso(QStringLiteral("Tabela de Preço já informado."));
    // Changes the grid only; the segment's tables are stored by processaF7.
    grid()->Adicionar({codigo, edtNome->text().trimmed()});
    edtCodigo->clear();
    edtNome->clear();
}

void TFormRegCliSegto_TAB::processaF7()
{
    QList<int> planos;
    // Data rows start at 1, as row 0 is the header. Rows whose code does not convert to a number
    // above zero are left out.
    if (!grid()->Vazia())
        for (int linha = 1; linha < grid()->RowCount(); ++linha)
            if (const int plano = StrToInt2(grid()->Cells(0, linha)); plano > 0)
                planos << plano;
    // The full list is passed, not the changes, so a table removed from the grid is simply absent
    // from it.
    GravaTabelasSegmento(Tag(), planos);
}

// ---- routes and delivery places ----------------------------------------------------------

TFormRegAtRotas::TFormRegAtRotas(QWidget *parent)
    : TFormRegSimples(QStringLiteral("Rotas de Entrega"), QStringLiteral("tRota"),
                      {{QStringLiteral("NOME"), QStringLiteral("Descrição:"), 30, true, false}}, parent)
{
    setObjectName(QStringLiteral("FormRegAtRotas"));
}

TFormRegAtLogEntreg::TFormRegAtLogEntreg(QWidget *parent)
    : TFormRegSimples(QStringLiteral("Locais de Entrega"), QStringLiteral("tLocEntreg"),
                      {{QStringLiteral("ROTA"), QStringLiteral("Rota:"), 4, false, true},
                       {QStringLiteral("NOME"), QStringLiteral("Local de Entrega:"), 40, true, false}},
                      parent)
{
    setObjectName(QStringLiteral("FormRegAtLogEntreg"));
    // The base constructor builds this edit from the ROTA entry of the field list, so its name
    // follows that entry, and the lookup works only after the base is constructed.
    edtRota = Controle<QLineEdit>(QStringLiteral("edtROTA"));
    edtNomeRota = NovoPainel(pnlCampos(), "edtNomeRota");
    layoutCampos()->insertRow(2, QString(), edtNomeRota);
    AoSairProtegido(edtRota, [this] { edtRotaExit(); });
    SetModeIns();
}

void TFormRegAtLogEntreg::FormShow()
{
    // The model has to exist before the base FormShow, which works with tLocEntreg by name.
    RegistraModelosSegmentosRotas();
    TFormRegSimples::FormShow();
}

void TFormRegAtLogEntreg::edtRotaExit()
{
    // An emptied route also clears its name, and the lookup is skipped.
    if (edtRota->text().trimmed().isEmpty()) {
        edtNomeRota->clear();
        return;
    }
    // The last argument gives the lookup a way to open the routes form, so a route can be
    // registered from here.
    reg_Browser(*Dados().Modelo(QStringLiteral("tRota")), edtRota->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtRota, edtNomeRota}, [] { AbrirForm<TFormRegAtRotas>(); });
}

void TFormRegAtLogEntreg::cliDtSetAfterScroll()
{
    TFormRegSimples::cliDtSetAfterScroll();
    // The name comes from the joined column, so moving between records needs no extra lookup. The
    // check covers a data set that lacks the column.
    if (cliDtSet().FindField(QStringLiteral("NOMEROTA")))
        edtNomeRota->setText(cliDtSet().FieldByName(QStringLiteral("NOMEROTA")).AsString().trimmed());
}

// The name panel is not in the field list given to the base, so it is cleared here; otherwise a
// new place would show the route name of the previous record.
void TFormRegAtLogEntreg::ProcIns() { edtNomeRota->clear(); }
