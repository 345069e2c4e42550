/*
 * Builds the quotation screen and the small dialog that picks products by minimum stock. A search
 * opens tQry for a period, and the actions on one quotation take its number from
 * CotacaoSelecionada, which stops them when no row is there. The entry form is reached through one
 * replaceable function, and its tag tells it what to load. Actions that change data show a status
 * message while they work, then run the search again so that the grid shows the new position. The
 * checks depend on Aviso not returning: the code after a failed check would otherwise run with no
 * valid row.
 */
#include "purchasing/cotacao/UnitCompraCotacaoConsulta.h"

#include "purchasing/cotacao/UnitCompraCotacaoLancto.h"
#include "purchasing/cotacao/UnitCompraCotacaoRelat.h"
#include "purchasing/documento/Cotacoes.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "stock/cotacao/UnitCompraCotacaoLanctoPreco.h"

#include "frame/app/FormPrin.h"

#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The function that opens the quotation entry lives in a function-local static and is returned by
// reference, so SetAbreLancamento can replace it for the whole program. Until then the default
// opens TFormCompraCotacaoLancto with the tag it receives.
std::function<void(int)> &abreLancamento()
{
    static std::function<void(int)> f = [](int tag) { AbrirForm<TFormCompraCotacaoLancto>(tag); };
    return f;
}

// Pads with zeros to four digits: 7 gives "0007", while 12345 is already wider and stays "12345".
QString quatro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}  // namespace

// --- minimum-stock selection -------------------------------------------------------

TFormCompraCotacaoLancto_ItensQtMinimo::TFormCompraCotacaoLancto_ItensQtMinimo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoLancto_ItensQtMinimo"));
    setWindowTitle(QStringLiteral("Cotação"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Relação de Itens com Quantidade Mínima Atingido.")));
    auto *f = new QFormLayout;
    boxEstoque = NovaLista(pnlCampos(), "boxEstoque", {QStringLiteral("Geral"), QStringLiteral("Positivo"), QStringLiteral("Zerado e Positivo")});
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    f->addRow(QStringLiteral("Estoque:"), boxEstoque);
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    auto *codigo = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 8);
    pnlNome = NovoPainel(pnlCampos(), "pnlNome", 240);
    codigo->addWidget(edtCodigo);
    codigo->addWidget(pnlNome, 1);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, codigo);
    lay->addLayout(f);
    // The signal reports later changes only, so the constructor also calls boxFiltroChange at its
    // end to hide the code fields for the initial choice, "Nenhum".
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    boxFiltroChange();
}

// Clears the code and name at every change of filter, since a group code means nothing as a
// subgroup code. Index 0 is "Nenhum", which needs no code, so the three controls show only for
// index 1 or 2.
void TFormCompraCotacaoLancto_ItensQtMinimo::boxFiltroChange()
{
    edtCodigo->clear();
    pnlNome->clear();
    AcessarVisible({lblCodigo, edtCodigo, pnlNome}, boxFiltro->currentIndex() > 0);
}

// Looks the typed code up in the table the filter calls for: index 1 reads tGrupo, otherwise
// tSubgrupo. The name is cleared first, so that an emptied code does not keep the name of the
// previous one.
void TFormCompraCotacaoLancto_ItensQtMinimo::edtCodigoExit()
{
    pnlNome->clear();
    if (edtCodigo->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(boxFiltro->currentIndex() == 1 ? QStringLiteral("tGrupo") : QStringLiteral("tSubgrupo"));
    if (m) SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
}

// Leaves the chosen products in the list shared with the entry form and only then marks the dialog
// as confirmed. The order matters: mQtMinimoClick opens the entry when Confirmado() is true, and
// by then the list must be filled. An empty result stops at the message with the dialog
// unconfirmed.
void TFormCompraCotacaoLancto_ItensQtMinimo::ProcessarRelat()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // The two list positions go on as plain numbers, so reordering the texts of boxEstoque or
    // boxFiltro changes what is selected. An empty code becomes 0 through toInt.
    const QList<tItemCotacao> itens =
        ItensQtMinimo(boxEstoque->currentIndex(), boxFiltro->currentIndex(), edtCodigo->text().trimmed().toInt());
    if (itens.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormCompraCotacaoLancto::ItensQtMinimoPendentes() = itens;
    confirmado_ = true;
    accept();
}

// --- the consult ----------------------------------------------------------------------

void TFormCompraCotacaoConsulta::SetAbreLancamento(std::function<void(int)> abre)
{
    // An empty function is ignored, which keeps the current opener; calling an empty std::function
    // would throw.
    if (abre) abreLancamento() = std::move(abre);
}

TFormCompraCotacaoConsulta::TFormCompraCotacaoConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoConsulta"));
    setWindowTitle(QStringLiteral("Módulo de Cotação"));
    SetExibeF5(true);
    SetExibeF6(true);
    auto *g = new QGridLayout(pnlTop());
    const PeriodoDePesquisa periodo = NovoPeriodoDePesquisa(pnlTop(), g, 0, [this] { btnPesquisarClick(); });
    edtDt1 = periodo.edtDt1;
    edtDt2 = periodo.edtDt2;
    for (TEditDate *d : {edtDt1, edtDt2}) d->setMaximumWidth(100);
    g->setColumnStretch(periodo.coluna, 1);

    // Ties a button or a menu action to a method and runs it inside ExecutaProtegido, so that a
    // handler cut short by a message ends there and not in Qt's event loop. An object that is
    // neither kind is silently left unconnected.
    auto liga = [this](QObject *fonte, void (TFormCompraCotacaoConsulta::*f)()) {
        if (auto *b = qobject_cast<QPushButton *>(fonte))
            connect(b, &QPushButton::clicked, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
        else if (auto *a = qobject_cast<QAction *>(fonte))
            connect(a, &QAction::triggered, this, [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); });
    };
    auto *incluir = new QMenu(this);
    incluir->setObjectName(QStringLiteral("popupIncluir"));
    NovosItensDeMenu(incluir, {{"mAvulso", "Avulso", [this] { mAvulsoClick(); }},
                               {"mQtMinimo", "Itens com Quantidade Mínima Informada", [this] { mQtMinimoClick(); }}});
    // The F5 and F6 buttons come from the base form and are looked up by name, so each is tested
    // for null before it is used. F5 opens a menu because a quotation can start in two ways.
    if (auto *f5 = Controle<QPushButton>(QStringLiteral("btnF5")))
        connect(f5, &QPushButton::clicked, this, [incluir] { incluir->popup(QCursor::pos()); });
    if (auto *b = Controle<TBotaoMenu>(QStringLiteral("btnF5"))) b->SetMenu(incluir);
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) liga(f6, &TFormCompraCotacaoConsulta::btnF6Click);

    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("toolBar_Cotacao"));
    // two rows, so that the window fits beside the long captions
    auto *lb = new QGridLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    int posicao = 0;
    // Places the next button by its running position, four to a row: position 3 goes to row 0,
    // column 3, and position 4 to row 1, column 0. The eight buttons added below fill exactly two
    // rows; a ninth would start a third.
    const auto poe = [&](QWidget *w) {
        lb->addWidget(w, posicao / 4, posicao % 4);
        ++posicao;
    };
    // Name, caption and handler of the plain buttons, in the order they appear. The captions are
    // UTF-8 literals, hence fromUtf8 below; the names are plain ASCII.
    const struct
    {
        const char *nome, *texto;
        void (TFormCompraCotacaoConsulta::*f)();
    } botoes[] = {{"btnImprimeCotacao", "Imprime a cotação selecionada.", &TFormCompraCotacaoConsulta::btnImprimeCotacaoClick},
                  {"btnListaPrecos", "Emite a listagem para informar os preços.", &TFormCompraCotacaoConsulta::btnListaPrecosClick},
                  {"btnGanhadores", "Listagem de Ganhadores", &TFormCompraCotacaoConsulta::btnGanhadoresClick},
                  {"btnNaoCotados", "Itens não cotados.", &TFormCompraCotacaoConsulta::btnNaoCotadosClick},
                  {"btnComparativo", "Comparativo entre cotações.", &TFormCompraCotacaoConsulta::btnComparativoClick}};
    for (const auto &b : botoes) {
        QPushButton *w = NovoBotao(barra, QLatin1String(b.nome), QString::fromUtf8(b.texto));
        liga(w, b.f);
        poe(w);
    }
    auto *precos = new QMenu(this);
    precos->setObjectName(QStringLiteral("popupPrecos"));
    NovosItensDeMenu(precos, {{"mManual", "Manual", [this] { mManualClick(); }}, {"mVendedores", "Vendedores", [this] { mVendedoresClick(); }}});
    NovosItensDeMenu(precos->addMenu(QStringLiteral("Integração com MS-Excel")),
                     {{"mExportar", "Exportar", [this] { mExportarClick(); }}, {"mImportar", "Importar", [this] { mImportarClick(); }}});
    auto *lancto = new TBotaoMenu(QStringLiteral("Lançamento de Preços..."), barra);
    lancto->setObjectName(QStringLiteral("btnLanctoPrecos"));
    lancto->setAutoDefault(false);
    lancto->SetMenu(precos);
    connect(lancto, &QPushButton::clicked, this, [precos] { precos->popup(QCursor::pos()); });
    poe(lancto);
    QPushButton *apura = NovoBotao(barra, "btnApura", QStringLiteral("Apuração"));
    liga(apura, &TFormCompraCotacaoConsulta::btnApuraClick);
    poe(apura);
    QPushButton *cancelar = NovoBotao(barra, "btnCancelar", QStringLiteral("Cancelar"));
    liga(cancelar, &TFormCompraCotacaoConsulta::btnCancelarClick);
    poe(cancelar);
    // Column 4 holds no button and takes the spare width, which keeps the buttons together on the
    // left.
    lb->setColumnStretch(4, 1);
    // Index 1 puts the bar right after the first item of the base form's vertical layout. If that
    // layout is of another kind, the bar is not inserted.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(1, barra);

    PeriodoDoMes(edtDt1, edtDt2);
    resize(1000, 560);
}

// The period is checked before the SQL is built from it. The dates are handed over with the
// parameter set p, which must go to ConsultaSQL together with the text that SqlConsultaCotacoes
// made for it.
void TFormCompraCotacaoConsulta::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2);
    ParametrosSql p;
    const QString sql = SqlConsultaCotacoes(p, edtDt1->Data(), edtDt2->Data());
    SetTituloRelatorio(QStringLiteral("Cotações entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")));
    ConsultaSQL(sql, true, p);
}

// Prepares the columns after each opening of the query. The base class runs first and the field
// settings of the tCotacao model are copied next; the labels and widths come last so that this
// screen's own values prevail. Each field is tested for null, so a column absent from the SELECT
// is skipped.
void TFormCompraCotacaoConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    if (TTabela *m = Dados().Modelo(QStringLiteral("tCotacao"))) SQL_CopiaCampos(*m, tQry);
    const struct
    {
        const char *campo, *rotulo;
    } rotulos[] = {{"codigo", "Número"}, {"data", "Data"}, {"posicao", "Posição"}, {"obs", "Observação"},
                   {"dtstatus", "Dt. Status"}, {"operador", "Operador"}};
    for (const auto &r : rotulos)
        if (TField *c = tQry.FindField(QLatin1String(r.campo))) c->SetDisplayLabel(QString::fromUtf8(r.rotulo));
    for (const char *d : {"data", "dtstatus"})
        if (TField *c = tQry.FindField(QLatin1String(d))) c->SetDisplayWidth(17);
    if (TField *c = tQry.FindField(QStringLiteral("obs"))) c->SetDisplayWidth(40);
    // Changes only the text displayed. AsString still gives the stored letter, which is what the
    // checks for "A" and "C" in the handlers compare.
    if (TField *c = tQry.FindField(QStringLiteral("posicao")))
        c->SetOnGetText([](const TField &f) { return TextoPosicaoCotacao(f.AsString()); });
    // Colours a whole row by its stored position, read by row number because the grid paints rows
    // other than the current one. "C" gives red and a blank position gives blue; any other letter
    // returns an invalid QColor, which sets no colour of its own.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *f = ds.FindField(QStringLiteral("posicao"));
        const QString p = f ? ds.Bruto(linha, f->Index()).toString().trimmed().toUpper() : QString();
        if (p == QLatin1String("C")) return QColor(Qt::red);
        if (p.isEmpty()) return QColor(Qt::blue);
        return QColor();
    });
    // Reloads the grid because labels, widths and colours were changed after the query had opened.
    dbGrid()->Recarrega();
}

int TFormCompraCotacaoConsulta::CotacaoSelecionada()
{
    // Tests EmResultado first, since before any search there is no result to read. FieldByName
    // below is reached only with a row present.
    if (!EmResultado() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// Gives the position letter trimmed and in upper case, so that callers can compare it directly.
// The call to CotacaoSelecionada is there only for its check; its number is not used.
QString TFormCompraCotacaoConsulta::posicaoSelecionada()
{
    CotacaoSelecionada();
    return tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed().toUpper();
}

// Opens the entry with -1 for a new quotation. It may be used before any search, so the list is
// refreshed only when there is one.
void TFormCompraCotacaoConsulta::mAvulsoClick()
{
    abreLancamento()(-1);
    if (EmResultado()) refreshInterno();
}

// The selected products travel through the static list ItensQtMinimoPendentes, and the tag -2
// tells the entry to read it. The entry empties the list when it shows; clearing it again here
// covers an opener that did not consume it, so that old products do not reach a later quotation.
void TFormCompraCotacaoConsulta::mQtMinimoClick()
{
    TFormCompraCotacaoLancto_ItensQtMinimo d(this);
    Dialogos::Executa(d);
    if (!d.Confirmado()) return;
    abreLancamento()(-2);
    TFormCompraCotacaoLancto::ItensQtMinimoPendentes().clear();
    if (EmResultado()) refreshInterno();
}

void TFormCompraCotacaoConsulta::btnF6Click()
{
    // CotacaoSelecionada stops here when nothing is selected, so the refresh below needs no test
    // of EmResultado.
    abreLancamento()(CotacaoSelecionada());
    refreshInterno();
}

void TFormCompraCotacaoConsulta::btnImprimeCotacaoClick()
{
    const int n = CotacaoSelecionada();
    // Asked before the query because the answer is one of its parameters.
    const bool venda = pergunta(QStringLiteral("Mostrar o preço de venda no relatório?"));
    // The query is declared before the report, so it is destroyed after it and stays valid
    // throughout Visualizar.
    TQuery q;
    if (ConsultaListagemCotacao(n, venda, q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatCompraCotacaoListagem r;
    r.SetDataSet(q);
    r.AjustaVenda(q);
    r.SetTitulo(QStringLiteral("Listagem de Itens para Cotação nº ") + QString::number(n));
    r.Visualizar();
}

void TFormCompraCotacaoConsulta::btnListaPrecosClick()
{
    const int n = CotacaoSelecionada();
    TQuery q;
    // A count of 0 stops with a message before the report is created, so an empty listing is never
    // shown.
    if (ConsultaPrecosCotacao(n, q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatCompraCotacaoPreco r;
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Cotação para Compra nº ") + QString::number(n));
    r.Visualizar();
}

// The number goes as the form's tag. The comparison report below gets none, since it does not
// start from the selected row.
void TFormCompraCotacaoConsulta::btnGanhadoresClick() { AbrirForm<TFormCompraCotacaoRelatGanhadores>(CotacaoSelecionada()); }

void TFormCompraCotacaoConsulta::btnNaoCotadosClick()
{
    const int n = CotacaoSelecionada();
    TQuery q;
    if (ConsultaItensNaoCotados(n, q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    // Copies the field settings of the tEstoque model to the query, then gives the stock column
    // its own three-decimal format, which has to come after the copy to prevail.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, q);
    q.FieldByName(QStringLiteral("ESTOQUE")).SetDisplayFormat(QStringLiteral("###,###,##0.000"));
    SQL_Totaliza(QStringLiteral("Itens não Precificados na Cotação nº ") + quatro(n), q);
}

void TFormCompraCotacaoConsulta::btnComparativoClick() { AbrirForm<TFormCompraCotacaoRelatComparativo>(); }

// Takes the number first, which also checks the selection, then refuses a quotation whose position
// is "A", the one btnApuraClick treats as already computed. The mode is passed on unchanged.
void TFormCompraCotacaoConsulta::lancaPrecos(int modo)
{
    const int n = CotacaoSelecionada();
    if (posicaoSelecionada() == QLatin1String("A")) Aviso(QStringLiteral("Função disponível apenas para cotação em Aberto."));
    TFormCompraCotacaoLanctoPreco::Abrir(n, modo);
}

void TFormCompraCotacaoConsulta::mManualClick() { lancaPrecos(0); }

// Opens the price entry for the suppliers' people in mode -1. It repeats the checks of lancaPrecos
// rather than calling it, because the guard that asks for a new login has to be created between
// the checks and the opening.
void TFormCompraCotacaoConsulta::mVendedoresClick()
{
    struct DevolveEstacao
    {
        // the workstation goes back only to a buyer: the login runs again
        // until the user may open the quotations, whatever ended the entry;
        // a login given up leaves the previous session in place, which must
        // not hand the station back
        ~DevolveEstacao()
        {
            // Without a main form there is no login to run, so the guard does nothing.
            TFormPrin *prin = TFormPrin::Instancia();
            if (!prin) return;
            for (;;) {
                bool liberado = false;
                // Destructors are noexcept by default, so an exception leaving this one would end
                // the program; both steps therefore run inside ExecutaProtegido. If the login or
                // an access check is cut short, liberado keeps its false and the loop asks again.
                ExecutaProtegido([&] {
                    liberado = prin->nUtlLoginExecute() && SessaoAtual().codUsuario > 0 &&
                               ChecaAcesso(QStringLiteral("nCom")) && ChecaAcesso(QStringLiteral("nComCot"));
                });
                if (liberado) break;
                ExecutaProtegido([] { Alo(QStringLiteral("Módulo não liberado.")); });
            }
        }
    };
    const int n = CotacaoSelecionada();
    if (posicaoSelecionada() == QLatin1String("A")) Aviso(QStringLiteral("Função disponível apenas para cotação em Aberto."));
    // Created only after both checks have passed, so a refused quotation does not force a login.
    // From here its destructor runs however Abrir ends, by return or by exception.
    DevolveEstacao devolve;
    TFormCompraCotacaoLanctoPreco::Abrir(n, -1);
}

void TFormCompraCotacaoConsulta::mExportarClick()
{
    const int n = CotacaoSelecionada();
    const QString pasta = Dialogos::SelecionaPasta(QStringLiteral("Selecione a pasta para salvar a planilha da cotação."));
    // An empty folder means that the choice was given up, and nothing is written.
    if (pasta.isEmpty()) return;
    QString caminho;
    {
        // The inner block ends the status scope before the final message appears. The path is
        // declared outside it because that message shows it.
        MsgStatusEscopo status;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        caminho = ExportaPlanilhaCotacao(n, pasta);
    }
    Alo(QStringLiteral("Planilha concluído em ") + caminho);
}

// Needs no selected quotation, since only the file is passed to the import. The import can put
// questions to the user through the callback, and the list is refreshed before the closing message
// if a search is open.
void TFormCompraCotacaoConsulta::mImportarClick()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Importar do MS-Excel"), QStringLiteral("MS-Excel (*.xlsx *.XLSX)"));
    {
        MsgStatusEscopo status;
        ImportaPlanilhaCotacao(arquivo, [](const QString &p) { return TFormPadrao::pergunta(p); });
    }
    if (EmResultado()) refreshInterno();
    Alo(QStringLiteral("Importação concluída com êxito."));
}

void TFormCompraCotacaoConsulta::btnApuraClick()
{
    // The order of the tests matters: posicaoSelecionada would stop with its own message when no
    // row is there, so the first two conditions come before it and one text serves all three
    // cases.
    if (!EmResultado() || tQry.IsEmpty() || posicaoSelecionada() == QLatin1String("A"))
        Aviso(QStringLiteral("Registro de cotação não selecionado ou já apurado."));
    const int n = CotacaoSelecionada();
    if (!pergunta(QStringLiteral("Confirma apuração da cotação?\nObs.: Esta operação não poderá ser desfeita."))) return;
    {
        // The status scope covers only the computation. If ApuraCotacao throws, the scope is still
        // closed, and neither the refresh nor the success message below runs.
        MsgStatusEscopo status;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        ApuraCotacao(n);
    }
    refreshInterno();
    Alo(QStringLiteral("Apuração concluído com êxito."));
}

// Refuses a quotation already marked "C" before asking for confirmation. After CancelaCotacao the
// search runs again, and tQryAfterOpen paints the row red once its position is "C".
void TFormCompraCotacaoConsulta::btnCancelarClick()
{
    const int n = CotacaoSelecionada();
    if (posicaoSelecionada() == QLatin1String("C")) Aviso(QStringLiteral("Cotação já se encontra cancelada."));
    if (!pergunta(QStringLiteral("Deseja cancelar o lançamento?"))) return;
    {
        MsgStatusEscopo status;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        CancelaCotacao(n);
    }
    refreshInterno();
}
