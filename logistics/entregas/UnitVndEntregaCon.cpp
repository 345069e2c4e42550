/*
 * Runs the deliveries window: it searches by period, position and filter, then acts on the
 * selected row or prints. The controls are gathered by Filtro() into a FiltroEntregas, which feeds
 * both the grid query and the analytic list. The row actions take their target from
 * codigoSelecionado() and, where they change data, refresh the grid afterwards. Typed DAV and
 * coupon numbers are first translated into an internal code, kept in the hidden edtCodInterno. The
 * report class at the end lays out the analytic list from whatever data set it is handed.
 */
#include "logistics/entregas/UnitVndEntregaCon.h"

#include "sales/documento/DadosImpressaoAtacado.h"

#include "logistics/romaneio/AberturaRomaneio.h"

#include "logistics/documento/Entrega.h"
#include "logistics/entregas/ColunasEntrega.h"
#include "logistics/entregas/UnitVndEntregaReg.h"

#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "registers/labels/Etiq.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Letters without an entry, such as 'A', yield an invalid default QColor, the same value the grid
// callback returns when there is no position column.
QColor corPosicao(const QString &p)
{
    static const QHash<QString, QColor> cores{{QStringLiteral("F"), QColor(0, 0, 128)},   {QStringLiteral("C"), QColor(Qt::red)},
                                              {QStringLiteral("N"), QColor(0, 128, 0)},   {QStringLiteral("B"), QColor(128, 0, 128)},
                                              {QStringLiteral("E"), QColor(128, 128, 0)}, {QStringLiteral("T"), QColor(128, 0, 0)}};
    return cores.value(p);
}

} // namespace

TFormVndEntregaCon::TFormVndEntregaCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndEntregaCon"));
    setWindowTitle(QStringLiteral("Entregas"));
    tQry.CampoChave = QStringLiteral("codigo");
    SetExibeF6(true);
    SetCamposOcultos(QStringLiteral("operador"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    PeriodoNaGrade(g, 0, 0, edtData1, "edtData1", edtData2, "edtData2");
    // The index of this list is cast straight to FiltroEntregas::Tipo, so the order of the entries
    // must follow that enum.
    cbxFiltro = ListaNaGrade(g, 0, 3, QStringLiteral("Filtro:"), "cbxFiltro",
                             {QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Pré-Venda/DAV"),
                              QStringLiteral("Nº Cupom"), QStringLiteral("Usuário"), QStringLiteral("Número Entrega")});
    // Only the index is used, through ent_LetraPosicaoLista, so reordering or inserting entries
    // here requires the same change there.
    cbxPosicao = ListaNaGrade(g, 0, 5, QStringLiteral("Posição:"), "cbxPosicao",
                              {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("A Entregar"),
                               QStringLiteral("Entregue"), QStringLiteral("Não Entregar"), QStringLiteral("Cancelado"),
                               QStringLiteral("Encomenda")});
    const LinhaDeCodigo codigo = CodigoNaGrade(g, 1, 0, "lblCodFiltro", "edtCodFiltro", 6, "lblNomeFiltro", 4);
    lblCodFiltro = codigo.rotulo;
    edtCodFiltro = codigo.codigo;
    lblNomeFiltro = codigo.nome;
    // Never shown: it holds the record code found by edtCodFiltroExit, while edtCodFiltro keeps
    // the number the user typed.
    edtCodInterno = NovoEdit(p, "edtCodInterno");
    edtCodInterno->setVisible(false);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 1, 6);

    // the result's own actions, beside the navigation buttons
    QLayout *nav = Controle(QStringLiteral("toolBar_Nav"))->layout();
    auto botao = [&](const char *nome, const QString &texto) {
        return NovoBotaoDeBarra(this, nav, nome, texto);
    };
    btnImpressao = botao("btnImpressao", QStringLiteral("Impressão"));
    btnExportar = botao("btnExportar", QStringLiteral("Enviar a Romaneio"));
    btnFinalizar = botao("btnFinalizar", QStringLiteral("Finalizar"));
    btnTransito = botao("btnTransito", QStringLiteral("Em Trânsito"));
    btnTransito->setToolTip(QStringLiteral("Alterar posição para Em trânsito."));
    popupImpressao = new QMenu(this);
    popupImpressao->setObjectName(QStringLiteral("popupImpressao"));
    using F = TFormVndEntregaCon;
    NovosItensDeMenu(popupImpressao, {{"mEmissao", "Emissão", [this] { btnEmissaoClick(); }},
                                      {"mExpedicao", "Expedição", [this] { btnExpedicaoClick(); }},
                                      {"mAnalitico", "Analítico", [this] { btnAnaliticoClick(); }}});
    btnImpressao->setMenu(popupImpressao);

    AoClicarProtegido(btnPesquisar, this, &F::btnPesquisarClick);
    AoClicarProtegido(btnExportar, this, &F::btnExportarClick);
    AoClicarProtegido(btnFinalizar, this, &F::btnFinalizarClick);
    AoClicarProtegido(btnTransito, this, &F::btnTransitoClick);
    // The button is looked up by name and wired only if it is found.
    if (auto *f6 = Controle<QPushButton>(QStringLiteral("btnF6"))) AoClicarProtegido(f6, this, &F::btnF6Click);
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });

    // The colours are keyed by the position letter, while the column displays a description, so
    // the callback reads the stored value. The column is located by name on each call because the
    // result set may not contain it.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const int c = ds.FieldNames().indexOf(QStringLiteral("posicao"));
        return c < 0 ? QColor() : corPosicao(ds.Bruto(linha, c).toString().trimmed());
    });

    tmrRefresh = NovaAtualizacaoAutomatica(this, "tmrRefresh", [this] { tmrRefreshTimer(); });

    edtData1->SetData(QDate::currentDate());
    edtData2->SetData(QDate::currentDate());
    // Called directly because the signal was connected after the list had been filled; this puts
    // the code and name fields in the state that matches the initial filter.
    cbxFiltroChange();
}

void TFormVndEntregaCon::tmrRefreshTimer() { AtualizaResultadoAberto(this); }

void TFormVndEntregaCon::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    // The code field goes with every filter but Nenhum. The name label is also left out for a
    // delivery number, which identifies the delivery itself and no person or document.
    MostraCodigoDoFiltro(cbxFiltro, lblCodFiltro, edtCodFiltro, f != FiltroEntregas::Nenhum, lblNomeFiltro,
                         f != FiltroEntregas::Nenhum && f != FiltroEntregas::Numero);
    // A code found under the previous filter must not be searched under the new one.
    edtCodInterno->clear();
}

// Looks up the typed code and fills the hidden code and the name. Both are cleared first, so a
// blank entry, a failed look-up or a cancelled choice leaves nothing stale behind.
void TFormVndEntregaCon::edtCodFiltroExit()
{
    lblNomeFiltro->clear();
    edtCodInterno->clear();
    if (edtCodFiltro->text().trimmed().isEmpty()) return;
    const int f = cbxFiltro->currentIndex();
    // Keeps the index within the enum before the cast below; it also covers -1, which the combo
    // box gives when nothing is selected.
    if (f <= FiltroEntregas::Nenhum || f > FiltroEntregas::Numero) return;
    TQuery q;
    ent_CodigoDoFiltro(FiltroEntregas::Tipo(f), StrToInt2(edtCodFiltro->text()), q);
    if (q.IsEmpty()) {
        // Emptied before the warning, so that the unknown code does not remain in the field. The
        // lines below need a record, so they count on Aviso not returning.
        edtCodFiltro->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    // One match is taken directly. With several, the user picks a row, which becomes the current
    // one read below; refusing to pick aborts before either field is filled.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, cbxFiltro->currentText())) Abort();
    edtCodInterno->setText(q.FieldByName(QStringLiteral("codigo")).AsString().trimmed());
    lblNomeFiltro->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

FiltroEntregas TFormVndEntregaCon::Filtro() const
{
    FiltroEntregas f;
    f.inicio = edtData1->Data();
    f.fim = edtData2->Data();
    f.posicao = ent_LetraPosicaoLista(cbxPosicao->currentIndex());
    f.tipo = FiltroEntregas::Tipo(cbxFiltro->currentIndex());
    // For these two filters the typed number is not the key. If DAV 350 was found under code 9021,
    // f.codigo is 9021; with a person filter, 350 is used as typed.
    const bool interno = f.tipo == FiltroEntregas::Dav || f.tipo == FiltroEntregas::Cupom;
    f.codigo = StrToInt2(interno ? edtCodInterno->text() : edtCodFiltro->text());
    return f;
}

void TFormVndEntregaCon::btnPesquisarClick()
{
    VerificaEdits({edtData1, edtData2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    if (edtCodFiltro->isVisible()) {
        VerificaEdits({edtCodFiltro}, {cbxFiltro->currentText()});
        // The code may not have been resolved yet, and Filtro() would then read an empty internal
        // code for a DAV or coupon. Resolving it here also stops the search when the code does not
        // exist.
        if (edtCodInterno->text().isEmpty()) edtCodFiltroExit();
    }
    ParametrosSql p;
    // The text and `p` are produced together and must be passed on together, since the query
    // refers to the parameters by name.
    const QString sql = ent_SqlConsulta(Filtro(), p);
    SetTituloRelatorio(QStringLiteral("Listagem de Entregas entre %1 a %2 :: Posição: %3")
                           .arg(edtData1->Texto(), edtData2->Texto(), cbxPosicao->currentText()));
    ConsultaSQL(sql, true, p);
}

void TFormVndEntregaCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    struct Rotulo { const char *campo, *texto; int largura; };
    const Rotulo rotulos[] = {{"codigo", "Número", 8},        {"data", "Data", 16},          {"posicao", "Posição", 12},
                              {"origem", "Origem", 16},       {"nomepessoa", "Nome", 40},    {"operador", "Operador", 20},
                              {"romaneio", "Romaneio", 8},    {"obsromaneiro", "Obs. Romaneio", 30},
                              {"transportadora", "Transportadora", 30}, {"pesobruto", "Peso Bruto", 10}};
    // Columns absent from the result are skipped, so the table may list more fields than the query
    // returns.
    for (const Rotulo &r : rotulos)
        if (TField *c = tQry.FindField(QString::fromLatin1(r.campo))) {
            c->SetDisplayLabel(QString::fromUtf8(r.texto));
            c->SetDisplayWidth(r.largura);
        }
    // Changes only what is displayed. AsString still returns the letter, which posicaoSelecionada
    // and its comparisons depend on.
    if (TField *c = tQry.FindField(QStringLiteral("posicao")))
        c->SetOnGetText([](const TField &f) { return ent_TextoPosicao(f.AsString().trimmed()); });
}

// Gate for the row actions: with no open result or no rows it warns, and the callers then count on
// not getting a code back. The const_cast is there because FieldByName is called from a const
// method.
int TFormVndEntregaCon::codigoSelecionado() const
{
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Selecione pelo menos uma venda da lista."));
    return const_cast<TQuery &>(tQry).FieldByName(QStringLiteral("codigo")).AsInteger();
}

// Does not check for a row itself, so codigoSelecionado must be called first, as btnFinalizarClick
// does.
QString TFormVndEntregaCon::posicaoSelecionada() const
{
    return const_cast<TQuery &>(tQry).FieldByName(QStringLiteral("posicao")).AsString().trimmed();
}

void TFormVndEntregaCon::btnF6Click()
{
    const int codigo = codigoSelecionado();
    {
        // The form lives only in this block and is destroyed before the list is refreshed. The
        // mode and the code are set before it is executed.
        std::unique_ptr<TFormVndEntregaReg> form;
        ExecutaProtegido([&] {
            form = std::make_unique<TFormVndEntregaReg>(this);
            form->SetModoProgramacao(true);
            form->CodEntrega = codigo;
            Dialogos::Executa(*form);
        });
    }
    // The dialog's result is not consulted, so the list is reloaded however it was closed.
    refreshInterno(true);
}

// Works in two steps with separate transactions: first the scheduled items are delivered, then, if
// something remains and the user agrees, the whole record is closed. Declining the second question
// keeps the first step, which has already been confirmed.
void TFormVndEntregaCon::btnFinalizarClick()
{
    const int codigo = codigoSelecionado();
    const QString p = posicaoSelecionada();
    if (p == QLatin1String("F") || p == QLatin1String("C") || p == QLatin1String("E"))
        Aviso(QStringLiteral("Não é possível finalizar entrega de registro Fechado, Encomenda ou Cancelado."));
    if (!pergunta(QStringLiteral("Confirma a entrega dos itens programados?"))) return;
    QString nova;
    {
        // The block ends the status message and the transaction before the refresh and the next
        // question, so neither stays open while the user decides.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, processando..."));
        TransacaoSql t;
        nova = ent_FinalizaProgramadas(codigo);
        t.Confirma();
    }
    refreshInterno(true);
    // "F" means that the first step already finished the delivery, leaving nothing to ask about.
    if (nova == QLatin1String("F")) return;
    if (!pergunta(QStringLiteral("O registro contém itens não confirmados em Entrega.\nDeseja encerrar o movimento?"))) return;
    {
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Encerrando Entrega..."));
        TransacaoSql t;
        ent_EncerraEntrega(codigo);
        t.Confirma();
    }
    refreshInterno(true);
}

void TFormVndEntregaCon::btnTransitoClick()
{
    ent_MarcaEmTransito(codigoSelecionado());
    refreshInterno(true);
}

void TFormVndEntregaCon::btnExportarClick()
{
    const int codigo = codigoSelecionado();
    // Checked beforehand so that the user gets a reason instead of an empty load list dialog.
    if (!ent_TemProgramacaoParaRomaneio(codigo))
        Aviso(QStringLiteral("Não foi encontrado item com programação disponível para envio a Romaneio."));
    // The refresh happens only when the delivery was actually sent; a false result leaves the grid
    // as it is.
    if (EnviaEntregaParaRomaneio(codigo)) refreshInterno(true);
}

// Returns the code of the print layout registered for `tabela`, or 0 when there is none; each
// caller decides what 0 means. With several layouts the user chooses, and refusing aborts the
// whole print.
int TFormVndEntregaCon::layout(const QString &tabela)
{
    TQuery q;
    at_LayoutsPersonalizados(tabela, q);
    if (q.IsEmpty()) return 0;
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, QStringLiteral("Modelos"))) Abort();
    return q.FieldByName(QStringLiteral("codigo")).AsInteger();
}

void TFormVndEntregaCon::btnEmissaoClick()
{
    const int codigo = codigoSelecionado();
    const int l = layout(QStringLiteral("I"));
    if (l == 0) Aviso(QStringLiteral("Modelo para Emissão do Relatório de Entrega não encontrado."));
    // The record to print travels in this shared list, not in the arguments of Etiq_Emite, so it
    // has to be replaced before each call.
    Etiq_ListaRegistros = {QString::number(codigo)};
    Etiq_Emite(l, QStringLiteral("I"), 0, 0);
}

// Unlike the emission, a missing layout is no error here: the note is then built below from a
// query, with a generated report.
void TFormVndEntregaCon::btnExpedicaoClick()
{
    const int codigo = codigoSelecionado();
    if (const int l = layout(QStringLiteral("1")); l > 0) {
        Etiq_ListaRegistros = {QString::number(codigo)};
        Etiq_Emite(l, QStringLiteral("1"), 0, 0);
        return;
    }
    TQuery q;
    ent_AbreExpedicao(codigo, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    struct Rotulo { const char *campo, *texto; int largura; };
    const Rotulo rotulos[] = {{"codigo", "Codigo", 8}, {"nome", "nome", 48}, {"codaux3", "codaux3", 30}, {"quant", "Quant", 10},
                              {"un", "un", 4}, {"fabricante", "Fabricante", 24}, {"atual", "Quant. Atual", 10}};
    for (const Rotulo &r : rotulos)
        if (TField *c = q.FindField(QString::fromLatin1(r.campo))) {
            c->SetDisplayLabel(QString::fromUtf8(r.texto));
            c->SetDisplayWidth(r.largura);
        }
    // The title data is read from the current row of the opened query, so this must come after the
    // test for an empty result.
    const int dav = q.FieldByName(QStringLiteral("davpre")).AsInteger();
    const QString op = q.FieldByName(QStringLiteral("opdavpre")).AsString().trimmed();
    // Padded to at least four digits: 57 prints as 0057, while 12345 stays whole.
    QString titulo = QStringLiteral("Nota de Entrega para Expedição nº %1").arg(codigo, 4, 10, QLatin1Char('0'));
    // Deliveries that do not come from a pre-sale or DAV have no number here, and the parenthesis
    // is left out. With DAV 123 it reads "(DAV 0123)".
    if (dav > 0)
        titulo += QStringLiteral(" (%1 %2) ").arg(op == QLatin1String("PRE") ? QStringLiteral("Pré-Venda") : QStringLiteral("DAV"))
                      .arg(dav, 4, 10, QLatin1Char('0'));
    titulo += QStringLiteral(" - Emissão: ") + q.FieldByName(QStringLiteral("data")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral("\rDestinatário:  ") + q.FieldByName(QStringLiteral("codcli")).AsString().trimmed() + QStringLiteral(" - ") +
              q.FieldByName(QStringLiteral("nomecli")).AsString().trimmed();
    const QString vendedor = q.FieldByName(QStringLiteral("nomevendor")).AsString().trimmed();
    if (!vendedor.isEmpty()) titulo += QStringLiteral("\rVendedor: ") + vendedor;
    std::unique_ptr<TFormRelat> r = SQL_TotalizaRelatorio(
        titulo, q, QStringLiteral("QUANT"), QString(), QStringLiteral("DAVPRE;OPDAVPRE;DATA;CODCLI;NOMECLI;CODVENDOR;NOMEVENDOR"));
    r->ChaveImpressora = QStringLiteral("NOTA_EXPEDICAO");
    r->Visualizar();
}

void TFormVndEntregaCon::btnAnaliticoClick()
{
    const int itens = EscolheOpcao(QStringLiteral("Selecione o status de entrega dos Itens"),
                                   {QStringLiteral("&1. Geral"), QStringLiteral("&2. Entrega"), QStringLiteral("&3. Expedição")}, 0);
    // A negative value means that the choice was dismissed; zero is a real option, the general
    // one.
    if (itens < 0) Aviso(QStringLiteral("Operação abortada pelo usuário."));
    TQuery q;
    {
        // Limits the status message to the query, so it is gone before the warning or the preview
        // appears.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde..."));
        // The filter is taken from the controls as they stand now, not from the result in the
        // grid, so the list can differ from the last search.
        ent_AbreAnalitico(Filtro(), itens, q);
    }
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Declared after `q`, and so destroyed before it: the report never outlives the data set it
    // was given.
    TFormVndEntregaRelatAnalitico r;
    QString filtro = QStringLiteral("Filtro: ") + cbxFiltro->currentText();
    if (cbxFiltro->currentIndex() != FiltroEntregas::Nenhum)
        filtro += QStringLiteral("  ") + edtCodFiltro->text() + QStringLiteral("  ") + lblNomeFiltro->text();
    r.SetTitulo(QStringLiteral("Relação de Entregas entre %1 a %2 :: Posição: %3\n%4")
                    .arg(edtData1->Texto(), edtData2->Texto(), cbxPosicao->currentText(), filtro));
    r.SetDataSet(q);
    r.Visualizar();
}

// ---- analytic list -------------------------------------------------------------------------

TFormVndEntregaRelatAnalitico::TFormVndEntregaRelatAnalitico()
{
    ChaveImpressora = QStringLiteral("RelatEntregaAnalitico");
    // Captured by value in the calculations below, because those run when the report is produced,
    // after this constructor has returned.
    const auto texto = [](const RelContexto &c, const char *coluna) { return c.valor(QString::fromLatin1(coluna)).toString().trimmed(); };
    // A null or unreadable moment prints as blank, which suits items without a scheduled date.
    const auto dataHora = [](const RelContexto &c, const char *coluna) {
        const QDateTime d = c.valor(QString::fromLatin1(coluna)).toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    };
    TGrupoRelat &cliente = AdicionaGrupo(QStringLiteral("nomepessoa"));
    TControleRelat &nome = Adiciona(cliente.cabecalho, QStringLiteral("lblCliente"), TipoControleRelat::Calculado, QString(),
                                    QRectF(0, 0.5, 190, 4.5));
    nome.calculo = [texto](const RelContexto &c) { return texto(c, "nomepessoa"); };
    nome.fonte = RelFontePadrao(9, true);
    cliente.cabecalho.Height = 5.5;
    // Second group, inside the person's: each delivery gets its own heading under the name.
    TGrupoRelat &entrega = AdicionaGrupo(QStringLiteral("codigo"));
    TControleRelat &cab = Adiciona(entrega.cabecalho, QStringLiteral("lblEntrega"), TipoControleRelat::Calculado, QString(),
                                   QRectF(4, 0.5, 160, 4.5));
    cab.calculo = [texto, dataHora](const RelContexto &c) {
        // The code is padded to six digits, so delivery 57 starts with "Nº 000057". The
        // salesperson is added below only when there is one, avoiding empty parentheses.
        QString s = QStringLiteral("Nº %1 - %2 :: %3").arg(c.valor(QStringLiteral("codigo")).toInt(), 6, 10, QLatin1Char('0'))
                        .arg(dataHora(c, "data"), texto(c, "origem"));
        if (!texto(c, "vendor").isEmpty()) s += QStringLiteral("    (") + texto(c, "vendor") + u')';
        return s;
    };
    cab.fonte = RelFontePadrao(8, true);
    TControleRelat &pos = Adiciona(entrega.cabecalho, QStringLiteral("lblPosicao"), TipoControleRelat::Calculado, QString(),
                                   QRectF(166, 0.5, 24, 4.5));
    pos.calculo = [texto](const RelContexto &c) { return ent_TextoPosicao(texto(c, "posicao")); };
    pos.fonte = RelFontePadrao(8, true);
    entrega.cabecalho.Height = 5.5;
    // Positions and widths are in millimetres and each column starts after the previous one ends:
    // 4 + 14 = 18 before 20, 20 + 60 = 80 before 81. Widening one means shifting those to its
    // right.
    ColunasEntrega(*this,
                   {{"Código", "codprod", 4, 14, true},          {"Descrição", "descricao", 20, 60, false},
                    {"Quantidade", "quant", 81, 19, true},       {"Saldo", "saldo", 101, 15, true},
                    {"Programado em", "dtprogramado", 118, 28, false}, {"Previsão Entrega", "dtentrega", 147, 28, false},
                    {"Posição", "positem", 176, 18, false}},
                   [texto, dataHora](const RelContexto &c, const QByteArray &campo) {
                       // The "dt" prefix decides the formatting, so a new date column must have a
                       // field name that begins with it, and other fields must not.
                       if (campo.startsWith("dt")) return dataHora(c, campo.constData());
                       if (campo == "positem") return ent_TextoPosicaoProgramacao(texto(c, "positem"));
                       // Quantities pass through Currency and fCurrStr so that both columns share
                       // one number format; fields not caught by these tests print as trimmed
                       // text.
                       if (campo == "quant" || campo == "saldo")
                           return fCurrStr(3, Currency::fromVariant(c.valor(QString::fromLatin1(campo))));
                       return texto(c, campo.constData());
                   },
                   false);
}
