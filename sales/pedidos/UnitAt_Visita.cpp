/*
 * Plans customer visits, lists them for consultation and prints one plan's detail. The entry
 * screen gathers route, salesperson, city, segment, product and receivables criteria into one
 * shared FiltroVisita, uses it to decide which customers may enter the grid, and on F7 turns
 * header and grid into a Visita for at_GravaVisita. The consult screen builds its SQL from the
 * chosen filters, opens the entry screen with Tag 0 for a new visit or the visit code for an
 * existing one, and keeps its last statement so that customer removal works on the same set of
 * visits. The report class only lays out bands and named controls; btnImprimirClick fills in the
 * header and the totals by control name.
 */
#include "sales/pedidos/UnitAt_Visita.h"

#include "sales/documento/DadosVisitas.h"

#include "sales/documento/Venda.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

using ParamsSql = QList<QPair<QString, QVariant>>;

// An invalid date becomes an empty cell, and textoData turns an empty cell back into an invalid
// QDate, so "no date" survives the trip through the grid. Both functions must keep the same
// dd/MM/yyyy pattern, because processaF7 parses the text that carrega and btnIncluirClick wrote.
QString dataTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate textoData(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Tolerates blanks and lower case: " a" is looked up as "A" and gives "Aberto". A letter outside
// the table gives an empty string. The texts start with their own letter, and processaF7 depends
// on that to get the stored letter back, so a new status has to keep to it.
QString TextoStatusVisita(const QString &letra)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("A"), QStringLiteral("Aberto")},    {QStringLiteral("F"), QStringLiteral("Fechado")},
        {QStringLiteral("C"), QStringLiteral("Cancelado")}, {QStringLiteral("V"), QStringLiteral("Visitado")},
        {QStringLiteral("E"), QStringLiteral("Efetivado")}, {QStringLiteral("T"), QStringLiteral("Transferido")},
        {QStringLiteral("P"), QStringLiteral("Parcial")}};
    return textos.value(letra.trimmed().toUpper());
}

// Returns a reference to a single function-level static, so callers read and change the same
// criteria. The field handlers write to it piece by piece, and edtRespExit and btnIncluirClick
// pass it to the customer query. FormShow empties it, which keeps the choices of one opening out
// of the next.
FiltroVisita &FiltroVisitaAtual()
{
    static FiltroVisita f;
    return f;
}

// ---- entry screen -------------------------------------------------------------------

TFormAt_VisitaLancto::TFormAt_VisitaLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_VisitaLancto"));
    setWindowTitle(QStringLiteral("Visitas"));
    SetAfterNovo(true);
    SetSubProcesso(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    edtDtEmissao = NovoControle<TEditDate>(p, "edtDtEmissao");
    edtPosicao = NovoControle<QLineEdit>(p, "edtPosicao");
    // These three are filled by code only: carrega sets them from the record, and ProcAfterNovo
    // gives a new visit its position and issue date.
    for (QLineEdit *e : {edtCodigo, static_cast<QLineEdit *>(edtDtEmissao), edtPosicao}) e->setReadOnly(true);
    LinhaDeGrade(g, p, 0,
                 {{QStringLiteral("Número:"), {edtCodigo}}, {QStringLiteral("Emissão:"), {edtDtEmissao}},
                  {QStringLiteral("Posição:"), {edtPosicao}}});
    edtNome = NovoEdit(p, "edtNome", 40);
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Descrição:"), {edtNome}, 3}});
    CodigoENomeNaGrade(g, 2, 0, QStringLiteral("Rota:"), edtCodRota, "edtCodRota", 7, lblNomeRota, "lblNomeRota");
    chkRota = NovoControle<QCheckBox>(p, "chkRota");
    chkRota->setText(QStringLiteral("Clientes da rota selecionada"));
    g->addWidget(chkRota, 2, 3);
    CodigoENomeNaGrade(g, 3, 0, QStringLiteral("Vendedor:"), edtVendor, "edtVendor", 7, lblNomeVendor, "lblNomeVendor");
    chkVendor = NovoControle<QCheckBox>(p, "chkVendor");
    chkVendor->setText(QStringLiteral("Clientes do vendedor selecionado"));
    // Stays hidden but still has a role: edtVendorExit ticks it once a salesperson has been found,
    // and its state decides whether the salesperson enters the filter.
    chkVendor->setVisible(false);
    g->addWidget(chkVendor, 3, 3);
    PeriodoNaGrade(g, 4, 0, edtDtInicio, "edtDtInicio", edtDtFim, "edtDtFim");
    CodigoENomeNaGrade(g, 5, 0, QStringLiteral("Cidade: ( 0 - Todos )"), edtCidade, "edtCidade", 7, lblNomeCidade, "lblNomeCidade");
    CodigoENomeNaGrade(g, 5, 3, QStringLiteral("Segmento de Cliente: ( 0 - Todos )"), edtSegto, "edtSegto", 7, lblNomeSegto,
                       "lblNomeSegto");
    CodigoENomeNaGrade(g, 6, 0, QStringLiteral("Produto: ( 0 - Todos )"), edtProduto, "edtProduto", 7, lblNomeProduto,
                       "lblNomeProduto");
    PeriodoNaGrade(g, 6, 3, edtAnaliseIni, "edtAnaliseIni", edtAnaliseFim, "edtAnaliseFim",
                   QStringLiteral("Análise de Venda Inicial/Final:"));
    cbxReceber = NovaLista(p, "cbxReceber", {QStringLiteral("Todos"), QStringLiteral("Adimplentes"), QStringLiteral("Inadimplentes")});
    edtCarencia = NovoEditDigitos(p, "edtCarencia", 7);
    LinhaDeGrade(g, p, 7, {{QStringLiteral("Receber"), {cbxReceber}}, {QStringLiteral("Carência:"), {edtCarencia}}});
    cbxOpcao = NovoControle<QComboBox>(p, "cbxOpcao");
    cbxOpcao->addItems({QStringLiteral("Pesquisa Individual"), QStringLiteral("Consulta")});
    g->addWidget(cbxOpcao, 8, 0);
    edtResp = NovoEditDigitos(p, "edtResp", 7);
    g->addWidget(edtResp, 8, 1);
    lblNomeResp = NovoControle<QLabel>(p, "lblNomeResp");
    g->addWidget(lblNomeResp, 8, 2);
    edtDtProgramado = NovoControle<TEditDate>(p, "edtDtProgramado");
    g->addWidget(edtDtProgramado, 8, 3);
    auto *incluir = NovoControle<QPushButton>(p, "btnIncluir");
    incluir->setText(QStringLiteral("Incluir"));
    incluir->setAutoDefault(false);
    g->addWidget(incluir, 8, 4);

    // The titles must follow the order of the column constants (cCodigo, cDtPrevista, cStatus,
    // cObs and so on), as must the value lists given to Adicionar in carrega and btnIncluirClick.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Dt. Prevista"),
                        QStringLiteral("Dt. Visitada"), QStringLiteral("Status"), QStringLiteral("Observação"),
                        QStringLiteral("Pedido")});
    grid()->SetLarguras({65, 300, 80, 110, 100, 200, 65});
    grid()->ExpandirColuna(cObs);
    grid()->SetIndexar(-1);

    using F = TFormAt_VisitaLancto;
    AoSairProtegido(edtCodRota, this, &F::edtCodRotaExit);
    AoSairProtegido(edtVendor, this, &F::edtVendorExit);
    AoSairProtegido(edtCidade, this, &F::edtCidadeExit);
    AoSairProtegido(edtSegto, this, &F::edtSegtoExit);
    AoSairProtegido(edtProduto, this, &F::edtProdutoExit);
    AoSairProtegido(edtResp, this, &F::edtRespExit);
    connect(cbxReceber, &QComboBox::currentIndexChanged, this, [this] { cbxReceberChange(); });
    connect(edtCarencia, &QLineEdit::editingFinished, this, [this] { cbxReceberChange(); });
    // Ticking or clearing the box by hand takes effect at once: cleared puts 0 in the filter,
    // ticked puts the route code typed at that moment.
    connect(chkRota, &QCheckBox::toggled, this, [this] { FiltroVisitaAtual().rota = chkRota->isChecked() ? StrToInt2(edtCodRota->text()) : 0; });
    // Connected after the items were added, so it does not run during construction. The list
    // starts at index 0, individual search, which matches the three controls being visible from
    // the start.
    connect(cbxOpcao, &QComboBox::currentIndexChanged, this, [this] {
        const bool individual = cbxOpcao->currentIndex() == 0;
        for (QWidget *w : std::initializer_list<QWidget *>{edtResp, lblNomeResp, edtDtProgramado}) w->setVisible(individual);
    });
    AoClicarProtegido(incluir, [this] { btnIncluirClick(); });
}

// Tag drives the opening: a positive value is the code of a visit to load, 0 and -1 give a new
// one, and only with -1 does the screen not ask to close after inserting. The shared filter is
// reset first, because the handlers that carrega runs write to it. Loading comes after the base
// FormShow so that the base's own preparation cannot overwrite the loaded values.
void TFormAt_VisitaLancto::FormShow()
{
    FiltroVisitaAtual() = FiltroVisita();
    SetFecharAposInserir(Tag() != -1);
    TFormRegLancto::FormShow();
    if (Tag() > 0) carrega();
}

void TFormAt_VisitaLancto::ProcAfterNovo()
{
    // The name labels are cleared one by one next to LimparCampos, as they hold looked-up text
    // that would otherwise still describe the previous visit. "Aberto" is more than display:
    // processaF7 derives the stored position from it.
    LimparCampos();
    for (QLabel *l : {lblNomeRota, lblNomeVendor, lblNomeCidade, lblNomeSegto, lblNomeProduto, lblNomeResp}) l->clear();
    chkRota->setChecked(false);
    chkVendor->setChecked(false);
    edtPosicao->setText(QStringLiteral("Aberto"));
    edtDtEmissao->SetData(QDate::currentDate());
    edtCodRota->setFocus();
}

// Fills the header, then the grid, then locks the screen according to the position. The city,
// segment, product and receivables criteria are not read from the record; they only serve to
// choose customers during the current session.
void TFormAt_VisitaLancto::carrega()
{
    TQuery h;
    at_AbreVisita(Tag(), h);
    if (h.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    edtCodigo->setText(QString::number(Tag()));
    edtDtEmissao->SetData(h.FieldByName(QStringLiteral("dtemissao")).AsDateTime().date());
    edtNome->setText(h.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    edtCodRota->setText(h.FieldByName(QStringLiteral("codrota")).AsString().trimmed());
    edtVendor->setText(h.FieldByName(QStringLiteral("vendor")).AsString().trimmed());
    edtDtInicio->SetData(h.FieldByName(QStringLiteral("dtinicio")).AsDateTime().date());
    edtDtFim->SetData(h.FieldByName(QStringLiteral("dtfim")).AsDateTime().date());
    edtPosicao->setText(TextoStatusVisita(h.FieldByName(QStringLiteral("posicao")).AsString()));
    // Running the exit handlers does more than show the names: they tick the two boxes and put
    // route and salesperson in the shared filter, so customers added to a loaded visit obey the
    // same criteria as in a new one. Each has its own ExecutaProtegido, so a code no longer found
    // in one table does not keep the rest of the visit from loading.
    ExecutaProtegido([this] { edtCodRotaExit(); });
    ExecutaProtegido([this] { edtVendorExit(); });
    TQuery i;
    at_ClientesDaVisita(Tag(), i);
    grid()->Limpar();
    for (i.First(); !i.Eof(); i.Next()) {
        // Tests for null before converting, so a customer not yet visited gets an empty cell and
        // not some default date.
        auto data = [&i](const char *c) {
            const TField &f = i.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? QString() : dataTexto(f.AsDateTime().date());
        };
        grid()->Adicionar({i.FieldByName(QStringLiteral("resp")).AsString().trimmed(),
                           i.FieldByName(QStringLiteral("nome")).AsString().trimmed(), data("dtprogramado"), data("dtvisitado"),
                           TextoStatusVisita(i.FieldByName(QStringLiteral("status")).AsString()),
                           i.FieldByName(QStringLiteral("obs")).AsString(), i.FieldByName(QStringLiteral("codpedido")).AsString().trimmed()});
    }
    // Only an open visit can be changed. The comparison uses the translated text, so "Parcial",
    // "Fechado" and "Cancelado" alike disable the fields, the include button and F7, and the visit
    // can then only be looked at.
    const bool aberto = edtPosicao->text() == QLatin1String("Aberto");
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodRota, edtVendor, edtDtInicio, edtDtFim, edtNome, edtResp,
                                                       edtDtProgramado, Controle(QStringLiteral("btnIncluir"))})
        if (w) w->setEnabled(aberto);
    if (QWidget *f7 = Controle(QStringLiteral("btnF7"))) f7->setEnabled(aberto);
}

// Shared lookup for the code fields. An empty code clears the label and returns false without a
// query; a code that is found shows its name and returns true. For an unknown code the field is
// emptied before Aviso, so the bad value does not stay behind, and the lines after it count on
// Aviso not returning, since they read the first row.
bool TFormAt_VisitaLancto::nomePor(const QString &tabela, QLineEdit *codigo, QLabel *nome)
{
    nome->clear();
    if (codigo->text().trimmed().isEmpty()) return false;
    TQuery q;
    at_NomeDoCadastroVisita(tabela, StrToInt2(codigo->text()), q);
    if (q.IsEmpty()) {
        codigo->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    nome->setText(q.Fields(0).AsString().trimmed());
    return true;
}

// For the fields where 0 means everything: a code that converts to 0 skips the lookup, shows "
// Geral" and returns 0. Any other code must exist in the table, and its number is returned after
// nomePor has accepted it.
int TFormAt_VisitaLancto::codigoOuGeral(const QString &tabela, QLineEdit *codigo, QLabel *nome)
{
    if (StrToInt2(codigo->text()) == 0) {
        nome->setText(QStringLiteral(" Geral"));
        return 0;
    }
    nomePor(tabela, codigo, nome);
    return StrToInt2(codigo->text());
}

void TFormAt_VisitaLancto::edtCodRotaExit()
{
    if (nomePor(QStringLiteral("at_rota"), edtCodRota, lblNomeRota)) chkRota->setChecked(true);
    // Set here as well as in the toggled handler, because that signal fires only when the box
    // changes. If route 5 is already ticked and the user types 8, setChecked(true) emits nothing,
    // and without this line the filter would stay at 5.
    FiltroVisitaAtual().rota = chkRota->isChecked() ? StrToInt2(edtCodRota->text()) : 0;
}

void TFormAt_VisitaLancto::edtVendorExit()
{
    if (nomePor(QStringLiteral("at_funario"), edtVendor, lblNomeVendor)) chkVendor->setChecked(true);
    // chkVendor has no toggled handler, so this is where the salesperson gets into the filter. An
    // empty code with the box already ticked still passes through here and stores the converted
    // text.
    FiltroVisitaAtual().vendedor = chkVendor->isChecked() ? StrToInt2(edtVendor->text()) : 0;
}

void TFormAt_VisitaLancto::edtCidadeExit()
{
    // Zeroed before the lookup because codigoOuGeral may leave through Aviso. The assignment below
    // is then never reached, and without this line the previous city would go on filtering
    // customers while the field is empty.
    FiltroVisitaAtual().cidade = 0;
    FiltroVisitaAtual().cidade = codigoOuGeral(QStringLiteral("cidades"), edtCidade, lblNomeCidade);
}

void TFormAt_VisitaLancto::edtSegtoExit()
{
    // Cleared first for the same reason as the city: a rejected code must not leave the old
    // segment active.
    FiltroVisitaAtual().segmento = 0;
    FiltroVisitaAtual().segmento = codigoOuGeral(QStringLiteral("clisegto"), edtSegto, lblNomeSegto);
}

// A product restricts customers by their sales in a period, so the analysis dates have to be valid
// and in order before the code is accepted; equal dates pass. The product is zeroed first, so a
// refused date or an unknown code leaves no product restriction. The dates enter the filter only
// together with a product, after all checks.
void TFormAt_VisitaLancto::edtProdutoExit()
{
    FiltroVisita &f = FiltroVisitaAtual();
    f.produto = 0;
    if (StrToInt2(edtProduto->text()) == 0) {
        lblNomeProduto->clear();
        return;
    }
    if (!edtAnaliseIni->Data().isValid() || !edtAnaliseFim->Data().isValid())
        Aviso(QStringLiteral("Data inválida."));
    if (edtAnaliseIni->Data() > edtAnaliseFim->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    nomePor(QStringLiteral("estoque"), edtProduto, lblNomeProduto);
    f.produto = StrToInt2(edtProduto->text());
    f.analiseIni = edtAnaliseIni->Data();
    f.analiseFim = edtAnaliseFim->Data();
}

// Runs for the list and also when the grace days are edited, and stores both values each time, so
// it does not matter which one the user changes first.
void TFormAt_VisitaLancto::cbxReceberChange()
{
    FiltroVisitaAtual().receber = cbxReceber->currentIndex();
    // the grace days enter the statement only as a whole number
    FiltroVisitaAtual().carencia = StrToInt2(edtCarencia->text());
}

// Looks the customer up through the current filter and not in the plain customer table. A customer
// that exists but belongs to another route, for example, is therefore refused as not found while
// the route filter is on.
void TFormAt_VisitaLancto::edtRespExit()
{
    lblNomeResp->clear();
    if (edtResp->text().trimmed().isEmpty()) return;
    TQuery q;
    at_ClientesDoFiltroVisita(FiltroVisitaAtual(), q, StrToInt2(edtResp->text()));
    if (q.IsEmpty()) {
        edtResp->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    lblNomeResp->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormAt_VisitaLancto::btnIncluirClick()
{
    // The salesperson is required in both modes; the route only while its box is ticked, since an
    // unticked route does not restrict the customers.
    VerificaEdits({edtVendor}, {QStringLiteral("Código do vendedor")});
    if (chkRota->isChecked()) VerificaEdits({edtCodRota}, {QStringLiteral("Código da Rota")});
    if (cbxOpcao->currentIndex() == 0) {
        VerificaEdits({edtResp}, {QStringLiteral("Código do cliente")});
        // Repeated on purpose at the moment of inclusion: the criteria may have changed since the
        // field was left, and the name label copied into the grid below comes from this lookup.
        edtRespExit();
        if (grid()->Locates({cCodigo}, {edtResp->text().trimmed()})) Aviso(QStringLiteral("Cliente já informado."));
        grid()->Adicionar({edtResp->text().trimmed(), lblNomeResp->text().trimmed(), dataTexto(edtDtProgramado->Data()), QString(),
                           QStringLiteral("Aberto"), QString(), QString()});
    } else {
        TQuery q;
        at_ClientesDoFiltroVisita(FiltroVisitaAtual(), q);
        // An empty result and a list the user did not confirm end the same way, before any row
        // reaches the grid.
        if (q.IsEmpty() || !SQL_ExibeConsulta(q, QStringLiteral("Clientes"))) Aviso(QStringLiteral("Solicitação não confirmada."));
        // Adds one open line for each row of the query, with both dates empty; the planned date
        // typed on the screen applies to individual inclusion only.
        for (q.First(); !q.Eof(); q.Next())
            grid()->Adicionar({q.FieldByName(QStringLiteral("codigo")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QString(), QString(),
                               QStringLiteral("Aberto"), QString(), QString()});
    }
    edtResp->clear();
    lblNomeResp->clear();
    edtDtProgramado->Limpa();
    cbxOpcao->setFocus();
}

// Rebuilds the whole visit from what is on the screen, customers included, and hands it over in a
// single call. The order number in the last grid column is display only and is not passed on.
void TFormAt_VisitaLancto::processaF7()
{
    Visita v;
    v.codigo = StrToInt2(edtCodigo->text());
    v.nome = edtNome->text();
    v.emissao = edtDtEmissao->Data();
    // Turns the text back into its letter: "Aberto" gives "A", "Parcial" gives "P". The grid's
    // status, by contrast, is passed on below as the full text.
    v.posicao = edtPosicao->text().left(1);
    v.rota = StrToInt2(edtCodRota->text());
    v.vendedor = StrToInt2(edtVendor->text());
    v.inicio = edtDtInicio->Data();
    v.fim = edtDtFim->Data();
    // Row 0 holds the titles. Rows whose code does not convert to a positive number, such as a
    // blank row, are skipped, so they never become a customer of the visit.
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const int cliente = StrToInt2(grid()->Cells(cCodigo, l));
        if (cliente <= 0) continue;
        v.clientes.append({cliente, textoData(grid()->Cells(cDtPrevista, l)), textoData(grid()->Cells(cDtVisitada, l)),
                           grid()->Cells(cStatus, l), grid()->Cells(cObs, l)});
    }
    at_GravaVisita(v);
}

// Checks the required header fields and the order of the period. A visit that starts and ends on
// the same day is accepted.
void TFormAt_VisitaLancto::procSubProcesso()
{
    VerificaEdits({edtNome, edtCodRota, edtVendor, edtDtInicio, edtDtFim},
                  {QStringLiteral("Descrição da Visita"), QStringLiteral("Código da Rota"), QStringLiteral("Código do Vendedor"),
                   QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtDtInicio->Data() > edtDtFim->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

// ---- consult ---------------------------------------------------------------------------

namespace {
// The values are the item positions of cbxFiltro and also index the table list in the constructor.
// From fcVendedor on, the filters work with a numeric code, which several tests express as ">=
// fcVendedor"; a new text filter has to come before it and a new code filter after it, with the
// lists changed to match.
enum FiltroConsulta { fcNenhum, fcDescricao, fcVendedor, fcRota, fcCliente };
}

TFormAT_VisitaConsulta::TFormAT_VisitaConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormAT_VisitaConsulta"));
    setWindowTitle(QStringLiteral("Consulta de Visitas"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetTituloRelatorio(QStringLiteral("Consulta de Visitas"));
    SetExibeF5(true);
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    PeriodoNaGrade(g, 0, 0, edtData1, "edtData1", edtData2, "edtData2");
    // The order must match the letters in montaSql's posicoes array, which is indexed by this
    // list: item 4, "Parcial", selects "P".
    cbxPosicao = ListaNaGrade(g, 0, 3, QStringLiteral("Posição:"), "cbxPosicao",
                              {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"),
                               QStringLiteral("Cancelado"), QStringLiteral("Parcial")});
    cbxFiltro = ListaNaGrade(g, 0, 5, QStringLiteral("Filtro:"), "cbxFiltro",
                             {QStringLiteral("Nenhum"), QStringLiteral("Descrição"), QStringLiteral("Vendedor"),
                              QStringLiteral("Rota"), QStringLiteral("Cliente")});
    lblFiltro = NovoControle<QLabel>(p, "lblFiltro");
    g->addWidget(lblFiltro, 1, 0);
    edtDescricao = NovoControle<QLineEdit>(p, "edtDescricao");
    g->addWidget(edtDescricao, 1, 1, 1, 2);
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 7);
    g->addWidget(edtCodigo, 1, 3);
    lblNome = NovoControle<QLabel>(p, "lblNome");
    g->addWidget(lblNome, 1, 4, 1, 2);
    auto *pesquisar = NovoControle<QPushButton>(p, "btnPesquisar");
    pesquisar->setText(QStringLiteral("Pesquisar"));
    g->addWidget(pesquisar, 1, 6);
    struct Botao { const char *nome, *texto; void (TFormAT_VisitaConsulta::*acao)(); };
    const Botao botoes[] = {{"btnCancelar", "Cancelar visita", &TFormAT_VisitaConsulta::btnCancelarClick},
                            {"btnExcluirCliente", "Excluir Cliente das Rotas", &TFormAT_VisitaConsulta::btnExcluirClienteClick},
                            {"btnControleVisitas", "Controle de Visitas", &TFormAT_VisitaConsulta::btnImprimirClick}};
    int col = 0;
    for (const Botao &b : botoes) {
        auto *btn = NovoControle<QPushButton>(this, b.nome);
        btn->setText(QString::fromUtf8(b.texto));
        btn->setToolTip(btn->text());
        btn->setAutoDefault(false);
        g->addWidget(btn, 2, col++);
        // Copied out of the array element because the click happens long after the loop and the
        // local array are gone; the lambda must hold the member pointer by value.
        const auto acao = b.acao;
        connect(btn, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
    }
    // Removing a customer makes sense only for a search by customer, so the button stays hidden
    // until btnPesquisarClick has run one.
    Controle(QStringLiteral("btnExcluirCliente"))->setVisible(false);
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        ExecutaProtegido([this] {
            lblNome->clear();
            // Indexed by FiltroConsulta. The first two entries are never used, because the test
            // below returns for filters without a code.
            static const char *tabelas[] = {"", "", "at_funario", "at_rota", "cliente"};
            const int f = cbxFiltro->currentIndex();
            if (f < fcVendedor || edtCodigo->text().trimmed().isEmpty()) return;
            TQuery q;
            at_NomeDoCadastroVisita(QString::fromLatin1(tabelas[f]), StrToInt2(edtCodigo->text()), q);
            if (q.IsEmpty()) {
                edtCodigo->clear();
                Aviso(QStringLiteral("Registro não encontrado."));
            }
            lblNome->setText(q.Fields(0).AsString().trimmed());
        });
    });
    if (auto *f5 = Controle<QPushButton>(QStringLiteral("btnF5")))
        AoClicarProtegido(f5, [this] { btnF5Click(); });
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6")))
        AoClicarProtegido(f6, [this] { btnF6Click(); });
    // Compares with the texts produced by the CASE in montaSql, not with the stored letters, so
    // the two must change together. It reads the row being painted through its index, not the
    // current record. Other columns and "Fechado" get an invalid colour, meaning none of their
    // own.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &campo) {
        if (campo.FieldName().compare(QLatin1String("posicao"), Qt::CaseInsensitive) != 0) return QColor();
        const QString t = ds.Bruto(linha, ds.FieldNames().indexOf(campo.FieldName())).toString();
        return t == QLatin1String("Aberto") ? QColor(Qt::blue) : t == QLatin1String("Cancelado") ? QColor(Qt::red)
             : t == QLatin1String("Parcial") ? QColor(Qt::darkGreen) : QColor();
    });
    edtData1->SetData(QDate::currentDate());
    edtData2->SetData(QDate::currentDate());
    // The lists received their items before the signal was connected, so the handler has to be
    // called once by hand to give the filter fields their initial state.
    cbxFiltroChange();
}

void TFormAT_VisitaConsulta::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    MostraCodigoDoFiltro(cbxFiltro, lblFiltro, edtCodigo, f >= fcVendedor, lblNome, f >= fcVendedor);
    edtDescricao->clear();
    edtDescricao->setVisible(f == fcDescricao);
}

// Returns the statement and replaces p with exactly the parameters it names, so nothing remains
// from an earlier search. Typed values travel as parameters; only fixed text is joined to the SQL.
// Route and salesperson come through LEFT JOIN, so a visit whose codes no longer match is still
// listed, with empty names.
QString TFormAT_VisitaConsulta::montaSql(ParamsSql &p)
{
    QString sql = QStringLiteral(
        "SELECT v.codigo, v.nome, v.dtemissao, r.nome AS rota, CASE v.posicao WHEN 'A' THEN 'Aberto' WHEN 'F' THEN 'Fechado' "
        "WHEN 'P' THEN 'Parcial' ELSE 'Cancelado' END AS posicao, f.nome AS vendedor, v.dtinicio, v.dtfim "
        "FROM at_visita v LEFT JOIN at_rota r ON r.codigo = v.codrota LEFT JOIN at_funario f ON f.codigo = v.vendor "
        "WHERE v.dtemissao BETWEEN :d1 AND :d2");
    // Covers whole days: with the same day in both fields the range runs from 00:00:00 to
    // 23:59:59, so a visit issued at 15:30 is found.
    p = {{QStringLiteral("d1"), QDateTime(edtData1->Data(), QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(edtData2->Data(), QTime(23, 59, 59))}};
    static const char *posicoes[] = {"", "A", "F", "C", "P"};
    if (cbxPosicao->currentIndex() > 0) {
        sql += QStringLiteral(" AND v.posicao = :pos");
        p.append({QStringLiteral("pos"), QString::fromLatin1(posicoes[cbxPosicao->currentIndex()])});
    }
    switch (cbxFiltro->currentIndex()) {
    case fcDescricao:
        sql += QStringLiteral(" AND v.nome LIKE :desc");
        p.append({QStringLiteral("desc"), QStringLiteral("%") + edtDescricao->text().trimmed() + QStringLiteral("%")});
        break;
    case fcVendedor: sql += QStringLiteral(" AND v.vendor = :cod"); break;
    case fcRota: sql += QStringLiteral(" AND v.codrota = :cod"); break;
    // The subquery tests for presence only, so a visit appears once even if the customer has
    // several lines in it.
    case fcCliente: sql += QStringLiteral(" AND v.codigo IN (SELECT codvisita FROM at_visitai WHERE resp = :cod)"); break;
    default: break;
    }
    // One parameter serves the three code filters; it is added only when one of them has put :cod
    // in the statement.
    if (cbxFiltro->currentIndex() >= fcVendedor) p.append({QStringLiteral("cod"), StrToInt2(edtCodigo->text())});
    return sql + QStringLiteral(" ORDER BY v.dtemissao");
}

void TFormAT_VisitaConsulta::btnPesquisarClick()
{
    VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtData1->Data() > edtData2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    if (cbxFiltro->currentIndex() == fcDescricao) VerificaEdits({edtDescricao}, {QStringLiteral("Descrição")});
    if (cbxFiltro->currentIndex() >= fcVendedor) VerificaEdits({edtCodigo}, {cbxFiltro->currentText()});
    // Statement and parameters are kept as a pair, because btnExcluirClienteClick runs them again.
    // Later changes to the filter fields do not alter them until the next search.
    sqlUltimo_ = montaSql(paramsUltimo_);
    Controle(QStringLiteral("btnExcluirCliente"))->setVisible(cbxFiltro->currentIndex() == fcCliente);
    ConsultaSQL(sqlUltimo_, true, paramsUltimo_);
}

void TFormAT_VisitaConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    const char *titulos[][2] = {{"codigo", "Código"}, {"nome", "Descrição"}, {"dtemissao", "Data"}, {"rota", "ROTA"},
                                {"posicao", "Posição"}, {"vendedor", "Vendedor"}, {"dtinicio", "Data Início"}, {"dtfim", "Data Fim"}};
    // FindField may return null, so a column missing from the result is passed over without
    // failing.
    for (const auto &t : titulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(t[0]))) c->SetDisplayLabel(QString::fromUtf8(t[1]));
}

void TFormAT_VisitaConsulta::btnF5Click()
{
    AbrirForm<TFormAt_VisitaLancto>(0);
    // Refreshes only when a result is already on show; F5 can be used before the first search.
    if (EmResultado()) refreshInterno();
}

void TFormAT_VisitaConsulta::btnF6Click()
{
    if (tQry.IsEmpty()) return;
    AbrirForm<TFormAt_VisitaLancto>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
    refreshInterno();
}

// Order of the gates: a selected visit, not yet cancelled, a supervisor's release, then the user's
// confirmation. Nothing is written before all four pass. The release text pads the code to four
// digits, so visit 37 is shown as 0037.
void TFormAT_VisitaConsulta::btnCancelarClick()
{
    if (tQry.IsEmpty()) return;
    if (tQry.FieldByName(QStringLiteral("posicao")).AsString() == QLatin1String("Cancelado")) Aviso(QStringLiteral("Registro já cancelado."));
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (ve_LiberacaoSupervisor(QStringLiteral("Cancelamento de Visitas nº %1.").arg(codigo, 4, 10, QLatin1Char('0'))) <= 0)
        Aviso(QStringLiteral("Operação abortada.\nSupervisor não informado."));
    if (!pergunta(QStringLiteral("Confirma o cancelamento das Visitas?\nObs.: A operação não poderá ser desfeita."))) Abort();
    {
        MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
        TransacaoSql t;
        at_CancelaVisita(codigo);
        t.Confirma();
    }
    refreshInterno();
}

void TFormAT_VisitaConsulta::btnExcluirClienteClick()
{
    if (!ConfirmaOperacaoUsuario()) return;
    const int cliente = StrToInt2(edtCodigo->text());
    TQuery q;
    // Runs the last search again in a query of its own, so the positions tested are the current
    // ones and the record selected in the grid does not move.
    SQL_Consulta(sqlUltimo_, paramsUltimo_, &q);
    int excluidos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString pos = q.FieldByName(QStringLiteral("posicao")).AsString();
        // Customers are taken out of open and partial visits only; closed and cancelled ones keep
        // their lines. The sum of the returned counts decides which message appears.
        if (pos != QLatin1String("Aberto") && pos != QLatin1String("Parcial")) continue;
        excluidos += at_RetiraClienteDaVisita(q.FieldByName(QStringLiteral("codigo")).AsInteger(), cliente);
    }
    Alo(excluidos > 0 ? QStringLiteral("Exclusão de Clientes Concluída!") : QStringLiteral("Sem Rotas Abertas ou Parcias Desse Cliente!"));
}

void TFormAT_VisitaConsulta::btnImprimirClick()
{
    if (tQry.IsEmpty()) return;
    const int codigo = tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
    TQuery c;
    at_StatusDaVisita(codigo, c);
    int abertas = 0, efetivadas = 0, visitadas = 0;
    for (c.First(); !c.Eof(); c.Next()) {
        const QString s = c.FieldByName(QStringLiteral("status")).AsString().trimmed();
        const int n = c.FieldByName(QStringLiteral("n")).AsInteger();
        // Each count is assigned, not added, which relies on the query giving one row per status.
        // Other statuses are left out of the total too: 5 open, 2 visited, 1 carried out and 3
        // cancelled print a total of 8.
        if (s == QLatin1String("A")) abertas = n;
        else if (s == QLatin1String("E")) efetivadas = n;
        else if (s == QLatin1String("V")) visitadas = n;
    }
    TQuery q;
    at_DetalheDaVisita(codigo, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatAt_VisitaAnalitico r;
    r.SetTitulo(QStringLiteral("Detalhe de planejamento de vistias."));
    // Sets a control's text by name and ignores names the report does not have, so a label renamed
    // in the report's constructor would silently keep its initial text.
    auto texto = [&r](const char *nome, const QString &t) {
        if (TControleRelat *c = r.Controle(QString::fromLatin1(nome))) c->texto = t;
    };
    texto("lblNomeRota", q.FieldByName(QStringLiteral("rota")).AsString());
    texto("lblDescricao", q.FieldByName(QStringLiteral("descricao")).AsString());
    texto("lblDtInicio", q.FieldByName(QStringLiteral("dtinicio")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    texto("lblDtFim", q.FieldByName(QStringLiteral("dtfim")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    texto("lblStatusAberto", QString::number(abertas));
    texto("lblStatusVisitado", QString::number(visitadas));
    texto("lblStatusEfetivado", QString::number(efetivadas));
    texto("lblStatusTotal", QString::number(abertas + visitadas + efetivadas));
    // The header texts above were taken from the first row, while the detail band goes through all
    // of them. q is declared before r and so outlives the report that reads from it.
    r.SetDataSet(q);
    r.Visualizar();
}

// ---- printed plan detail ---------------------------------------------------------------

TFormRelatAt_VisitaAnalitico::TFormRelatAt_VisitaAnalitico()
{
    ChaveImpressora = QStringLiteral("RelatAtVisitaAnalitico");
    // Adds a fixed label of uniform height and font to a band. The names given here are what
    // btnImprimirClick looks for.
    auto rot = [this](TBandaRelat &b, const char *nome, const char *texto, double x, double y, double w, bool negrito = false) {
        TControleRelat &c = Adiciona(b, QString::fromLatin1(nome), TipoControleRelat::Rotulo, QString::fromUtf8(texto),
                                     QRectF(x, y, w, 4.5));
        c.fonte = RelFontePadrao(8, negrito);
        return &c;
    };
    rot(bndTitulo, "lblRotulo1", "Rota:", 0, 12, 12, true);
    rot(bndTitulo, "lblNomeRota", "", 13, 12, 70);
    rot(bndTitulo, "lblRotulo2", "Data Inicio    /     Fim:", 90, 12, 38, true);
    rot(bndTitulo, "lblDtInicio", "", 129, 12, 20);
    rot(bndTitulo, "lblDtFim", "", 152, 12, 20);
    rot(bndTitulo, "lblRotulo3", "Descrição:", 0, 16.5, 18, true);
    rot(bndTitulo, "lblDescricao", "", 19, 16.5, 120);
    bndTitulo.Height = 22;
    struct Col { const char *titulo, *campo; double x, w; };
    // Each column starts one unit after the previous one ends: 0 + 30 leads to 31, 31 + 50 to 82,
    // and the last ends at 190, as the remarks line does. Changing a width means moving the
    // columns to its right.
    const Col cols[] = {{"Vendedor", "vendedor", 0, 30}, {"Cliente", "cliente", 31, 50}, {"Cidade/UF", "cidade", 82, 30},
                        {"Bairro", "bairro", 113, 24}, {"Status", "status", 138, 16}, {"Data Visita", "dtvisitado", 155, 17},
                        {"Data Agendada", "dtprogramado", 173, 17}};
    for (const Col &c : cols) {
        rot(bndCabecalho, (QByteArray("lbl") + c.campo).constData(), c.titulo, c.x, 0.5, c.w, true);
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("qr") + QString::fromLatin1(c.campo), TipoControleRelat::Calculado,
                                     QString(), QRectF(c.x, 0.5, c.w, 4));
        const QString campo = QString::fromLatin1(c.campo);
        // The field name is captured by value, since the calculation runs during printing, after
        // this constructor has returned. Date-times are printed as the date alone, and an empty
        // one prints as blank.
        d.calculo = [campo](const RelContexto &ctx) {
            const QVariant v = ctx.valor(campo);
            if (v.userType() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            return v.toString().trimmed();
        };
    }
    bndCabecalho.Height = 5.5;
    rot(bndDetalhe, "lblObs", "Obs:", 31, 4.5, 8, true);
    TControleRelat &obs = Adiciona(bndDetalhe, QStringLiteral("qrobs"), TipoControleRelat::Calculado, QString(), QRectF(40, 4.5, 150, 4));
    // Cut to 40 characters so that the remarks keep to their single line under the customer.
    obs.calculo = [](const RelContexto &ctx) { return ctx.valor(QStringLiteral("obs")).toString().left(40); };
    bndDetalhe.Height = 9;
    rot(bndSumario, "lblResumo", "Resumo de Visitas", 0, 1, 60, true);
    const char *linhas[][2] = {{"Abertas : ........", "lblStatusAberto"}, {"Visitadas: .......", "lblStatusVisitado"},
                               {"Efetivadas:.....", "lblStatusEfetivado"}, {"Total: ............", "lblStatusTotal"}};
    double y = 5.5;
    // Each pass places a caption and its value side by side, at 5.5, 10, 14.5 and 19. The value
    // starts as "0" and carries the plain name, while the caption gets the "lblRot" prefix so the
    // two names stay distinct.
    for (const auto &l : linhas) {
        rot(bndSumario, (QByteArray("lblRot") + l[1]).constData(), l[0], 0, y, 30);
        rot(bndSumario, l[1], "0", 31, y, 20, true);
        y += 4.5;
    }
}
