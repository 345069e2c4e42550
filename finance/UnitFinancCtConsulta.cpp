/*
 * Builds the query screen for card receivables and prints its listings. The controls are packed
 * into a tFiltroCartao, SQL helpers turn that into the main query, and the result goes to the tQry
 * of the base form. From the current row, F6 opens a second query, qLote, in a panel at the
 * bottom, and from a row of that panel the instalments of one transaction can be shown. The filter
 * of the last search is kept in periodo_, which both listings use, so a search has to come before
 * printing. Moving to another row closes the panel, because its contents belong to the row it was
 * opened from.
 */
#include "finance/UnitFinancCtConsulta.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>


namespace {
// The order must match the items given to boxFiltro in the constructor, since currentIndex() is
// compared with these values: picking "Operador", the fifth item, gives index 4, which is
// fOperador.
enum Filtro { fNenhum, fAdministradora, fModalidade, fBanco, fOperador, fAutorizacao };
QString textoData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

TFormFinancCtConsulta::TFormFinancCtConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancCtConsulta"));
    setWindowTitle(QStringLiteral("Consulta de Transações em Cartão"));
    SetExibeF6(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxRefciaDt = NovaLista(p, "boxRefciaDt", {QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    boxPosicao = NovaLista(p, "boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Quitado"), QStringLiteral("Cancelado")});
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Administradora"), QStringLiteral("Modalidade"),
                                           QStringLiteral("Banco"), QStringLiteral("Operador"), QStringLiteral("Autorização")});
    lblAdmc = NovoRotulo(p, "lblAdmc", QStringLiteral("Administradora (0 - Geral):"));
    edtAdmc = NovoEditDigitos(p, "edtAdmc", 10);
    lblAdmc->setBuddy(edtAdmc);
    lblNome = NovoPainel(p, "lblNome", 200);
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                           {QStringLiteral("Referência:"), {boxRefciaDt}},
                           {QStringLiteral("Posição:"), {boxPosicao}}});
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Filtro:"), {boxFiltro, lblAdmc, edtAdmc, lblNome}, 2}, {{}, {btnPesquisar}}});
    // The menu is a local object: exec() blocks until the user chooses or dismisses it, so the
    // actions run while it still exists. Each action has its own ExecutaProtegido around the
    // listing it starts.
    btnListagem = NovoBotaoProtegido(this, "btnListagem", QStringLiteral("Listagem"), [this] {
        QMenu m(this);
        m.addAction(QStringLiteral("Sintético"), this, [this] { ExecutaProtegido([this] { ImprimeSintetico(); }); });
        m.addAction(QStringLiteral("Analítico"), this, [this] { ExecutaProtegido([this] { ImprimeAnalitico(); }); });
        m.exec(QCursor::pos());
    });
    btnListagem->setToolTip(QStringLiteral("Listagem analítica."));
    // Adding the button to the layout of the base form's toolbar also moves it there from the form
    // it was created on.
    Controle("toolBar_Nav")->layout()->addWidget(btnListagem);

    // the batch panel, at the bottom
    pnlLote = NovoControle<QFrame>(this, "pnlLote");
    auto *v = new QVBoxLayout(pnlLote);
    auto *topo = new QHBoxLayout;
    lblLote = NovoPainel(pnlLote, "lblLote", 300);
    topo->addWidget(lblLote, 1);
    btnParcelamento = NovoBotaoProtegido(pnlLote, "btnParcelamento", QStringLiteral("Parcelamento"), [this] { btnParcelamentoClick(); });
    topo->addWidget(btnParcelamento);
    auto *fechar = NovoBotaoProtegido(pnlLote, "btnFechaLote", QStringLiteral("X"), [this] { fechaLote(); });
    fechar->setAccessibleName(QStringLiteral("Fechar lote"));
    topo->addWidget(fechar);
    v->addLayout(topo);
    grdLote = NovoControle<TDbGrid>(pnlLote, "grdLote");
    // The grid is bound once to the qLote member. Each F6 reopens that same query and then calls
    // Recarrega(), so the binding isn't repeated.
    grdLote->SetDataSet(&qLote);
    // The column index is ignored, so a row with posicao "C" gets red in whichever cell is asked
    // for. The invalid QColor() stands for no special colour.
    grdLote->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        return ds.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C") ? QColor(Qt::red) : QColor();
    });
    v->addWidget(grdLote);
    if (QLayout *l = layout()) l->addWidget(pnlLote);
    pnlLote->setVisible(false);

    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtAdmc, [this] { edtAdmcExit(); });
    // The button is looked up by name among the controls of the form; if there is none, the
    // connection is skipped.
    if (auto *f6 = Controle<QPushButton>("btnF6"))
        connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnVisualizarClick(); }); });
    connect(dbGrid(), &TDbGrid::linhaAlterada, this, [this] { fechaLote(); });
    SetCamposTotais(QStringLiteral("VALOR;Liquido;VALORTAXA"));
    // The column is hidden from the user but stays in the dataset, where btnVisualizarClick()
    // reads it as the key of the batch.
    SetCamposOcultos(QStringLiteral("CODRECEBER"));
    // The signal connected above fires only when the index changes, so the first state of the
    // label and the code field has to be set by hand.
    boxFiltroChange();
}

void TFormFinancCtConsulta::novo() { fechaLote(); }

void TFormFinancCtConsulta::boxFiltroChange()
{
    const int f = boxFiltro->currentIndex();
    // A code means something different under each filter: 12 as a bank is not 12 as an operator.
    // The old code and name are therefore dropped when the filter changes.
    edtAdmc->clear();
    lblNome->clear();
    lblAdmc->setText(f == fNenhum ? QStringLiteral("Administradora (0 - Geral):") : boxFiltro->currentText() + QStringLiteral(":"));
    lblAdmc->setVisible(f != fNenhum);
    edtAdmc->setVisible(f != fNenhum);
    // An authorization number has no registered name to look up, so its filter shows the input
    // without the name panel.
    lblNome->setVisible(f != fNenhum && f != fAutorizacao);
}

void TFormFinancCtConsulta::edtAdmcExit()
{
    const int c = StrToInt2(edtAdmc->text());
    // The filter decides which register the code is looked up in. With no filter or with an
    // authorization the label is left alone, as boxFiltroChange() has already cleared it.
    switch (boxFiltro->currentIndex()) {
    case fAdministradora: lblNome->setText(NomeCadastroFinanc(QStringLiteral("cliente"), c)); break;
    case fModalidade: lblNome->setText(NomeCadastroFinanc(QStringLiteral("admc"), c)); break;
    case fBanco: lblNome->setText(NomeCadastroFinanc(QStringLiteral("chpagb"), c)); break;
    case fOperador: {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), c}}, &q);
        // A code with no user gives an empty name rather than reading a field from an empty
        // result.
        lblNome->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
        break;
    }
    default: break;
    }
}

tFiltroCartao TFormFinancCtConsulta::Filtro() const
{
    tFiltroCartao f;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    // List positions carry the meaning here: index 1 of boxRefciaDt is "Vencimento", so the period
    // applies to due dates. The position and the filter are passed on as plain indexes, so
    // reordering those lists would change what the SQL helpers receive.
    f.porVencto = boxRefciaDt->currentIndex() == 1;
    f.posicao = boxPosicao->currentIndex();
    f.filtro = boxFiltro->currentIndex();
    f.codigo = edtAdmc->text();
    f.filtraFilial = FiltraFilialAtual();
    f.filial = SessaoAtual().codFilial;
    return f;
}

QString TFormFinancCtConsulta::SegundaLinha() const
{
    return QStringLiteral("Período ") + boxRefciaDt->currentText() + QStringLiteral(":  ") + textoData(periodo_.dt1) + QStringLiteral(" a ") +
           textoData(periodo_.dt2) + QStringLiteral("  ::  Administradora:  ") + edtAdmc->text().trimmed() + QStringLiteral(".") + lblNome->text();
}

void TFormFinancCtConsulta::btnPesquisarClick()
{
    const tFiltroCartao f = Filtro();
    QList<QPair<QString, QVariant>> p;
    // The helper receives p by reference to hand back the parameters, so the SQL text is built
    // before p goes to ConsultaSQL().
    const QString sql = SqlConsultaCartao(f, p);
    // Keeping a copy means that a listing covers the period and filter that were searched, even if
    // the controls are edited afterwards.
    periodo_ = f;
    SetTituloRelatorio(QStringLiteral("Lotes de Transações em Cartão - Posição: ") + boxPosicao->currentText() + QStringLiteral(" entre ") +
                       boxRefciaDt->currentText() + QStringLiteral(" ") + textoData(f.dt1) + QStringLiteral(" a ") + textoData(f.dt2) +
                       QStringLiteral("\n") + QStringLiteral("Filtro: ") + boxFiltro->currentText() + QStringLiteral("  ") +
                       edtAdmc->text().trimmed() + QStringLiteral("  ") + lblNome->text());
    ConsultaSQL(sql, true, p);
}

void TFormFinancCtConsulta::tQryAfterOpen()
{
    // The base class handles the opening first; the titles, formats and hidden columns below are
    // then applied to the fields of the query just opened.
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"EMISSAO", "Emissão"}, {"PARCELA", "Parcela"}, {"VENCTO", "Vencimento"}, {"VALOR", "Valor"}, {"TAXA", "Taxa(%)"},
                        {"VALORTAXA", "Taxa(R$)"}, {"Liquido", "Líquido"}, {"Transacoes", "Transações"}});
    FormataCampos(tQry, {"VALOR", "TAXA", "VALORTAXA", "Liquido"}, QStringLiteral("#,##0.00"));
    // The administrator or modality being filtered by is already named in the report title set by
    // btnPesquisarClick(), so its column is left out of the grid.
    if (boxFiltro->currentIndex() == fAdministradora) OcultaCampos(tQry, {"Administradora"});
    if (boxFiltro->currentIndex() == fModalidade) OcultaCampos(tQry, {"Modalidade"});
}

void TFormFinancCtConsulta::btnVisualizarClick()
{
    // The code below reads the key and the label from the current row, so there must be a result
    // with at least one record.
    if (!EmResultado() || tQry.IsEmpty()) return;
    QList<QPair<QString, QVariant>> p;
    // With the operator filter, its code goes along to the batch query as well; with the other
    // filters the helper receives 0.
    const int operador = boxFiltro->currentIndex() == fOperador ? StrToInt2(edtAdmc->text()) : 0;
    SQL_Consulta(SqlLoteCartao(tQry.FieldByName(QStringLiteral("CODRECEBER")).AsInteger(), operador, p), p, &qLote);
    RotulaCampos(qLote, {{"VALORTAXA", "Taxa(R$)"}, {"TAXA", "Taxa(%)"}, {"LIQUIDO", "Liquido"}});
    OcultaCampos(qLote, {"admc"});
    FormataCampos(qLote, {"valor", "Taxa", "valorTaxa", "Liquido"}, QStringLiteral("#,##0.00"));
    grdLote->Recarrega();
    // btnParcelamentoClick() cuts this text at " a vencer" to get its own title, so the wording
    // here and there must change together.
    lblLote->setText(tQry.FieldByName(QStringLiteral("Administradora")).AsString().trimmed() + QStringLiteral("/") +
                     tQry.FieldByName(QStringLiteral("Modalidade")).AsString().trimmed() + QStringLiteral(" a vencer em ") +
                     textoData(tQry.FieldByName(QStringLiteral("VENCTO")).AsDate()));
    // A hidden panel that is still under 40 high gets a minimum of half the main grid, but at
    // least 120: a grid of 500 gives 250, one of 200 gives 120.
    if (!pnlLote->isVisible() && pnlLote->height() < 40) pnlLote->setMinimumHeight(std::max(120, dbGrid()->height() / 2));
    pnlLote->setVisible(true);
}

void TFormFinancCtConsulta::btnParcelamentoClick()
{
    if (!qLote.Active() || qLote.IsEmpty()) return;
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // The transaction is identified by batch, authorization and admc together. The last is hidden
    // in the panel's grid but can still be read from qLote.
    SQL_Consulta(SqlParcelamentoCartao(qLote.FieldByName(QStringLiteral("lote")).AsString(),
                                       qLote.FieldByName(QStringLiteral("autorizacao")).AsInteger(),
                                       qLote.FieldByName(QStringLiteral("admc")).AsInteger(), p),
                 p, &q);
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) soma += q.FieldByName(QStringLiteral("valor")).AsCurrency();
    // The sum has run the query to its end, so it is moved back to the first instalment before
    // being shown.
    q.First();
    // The title takes what stands before " a vencer" in the panel label: "ABC/Parcelado a vencer
    // em ..." gives "ABC/Parcelado".
    SQL_ExibeResultado(q, QStringLiteral("Parcelamento de ") + CurrToStr2(soma) + QStringLiteral(" :: ") + lblLote->text().section(
                                                                                                             QStringLiteral(" a vencer"), 0, 0));
}

void TFormFinancCtConsulta::fechaLote()
{
    // Calling this repeatedly is harmless: a closed query is left alone, and pnlLote is tested
    // because it is null until the constructor has built the panel.
    if (qLote.Active()) qLote.Close();
    if (pnlLote) pnlLote->setVisible(false);
}

void TFormFinancCtConsulta::ImprimeSintetico()
{
    // btnPesquisarClick() is what fills periodo_, so an invalid start date here also means that no
    // search has been made yet.
    if (!periodo_.dt1.isValid()) Aviso(QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // The listing runs a query of its own instead of walking tQry, so the search grid keeps its
    // result and its current row.
    SQL_Consulta(SqlCartaoSintetico(periodo_, p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatFinancCt2::Imprime(q, QStringLiteral("Listagem de Transações em Cartão (Sintético) - Posição: ") +
                                        TextoPosicaoCartao(periodo_.posicao) + QStringLiteral("\n") + SegundaLinha());
}

void TFormFinancCtConsulta::ImprimeAnalitico()
{
    if (!periodo_.dt1.isValid()) Aviso(QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // The steps match those of the synthetic listing; the SQL helper and the report class are what
    // differ.
    SQL_Consulta(SqlCartaoAnalitico(periodo_, p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatFinancCt1::Imprime(q, QStringLiteral("Transações em Cartão  ::  Posição: ") + TextoPosicaoCartao(periodo_.posicao) +
                                        QStringLiteral("\n") + SegundaLinha());
}

namespace {

// A group of a card listing: its header shows the group's value (after
// `prefixo`); its footer the count, the value and the group's sums.
void grupoCartao(TFormRelat &r, const QString &campo, const QString &prefixo, const QString &rodape, const QStringList &somas)
{
    TGrupoRelat &g = r.AdicionaGrupo(campo);
    TControleRelat &cab = r.Adiciona(g.cabecalho, QStringLiteral("txtGrupo") + campo, TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 150, 4.5));
    cab.fonte = RelFontePadrao(8, true);
    // The strings are captured by value because the calculation runs while the report is being
    // produced, after this function has returned and its arguments may be gone.
    cab.calculo = [campo, prefixo](const RelContexto &c) { return prefixo + c.valor(campo).toString().trimmed(); };
    g.cabecalho.Height = 5.5;
    // Without a footer text the group gets only its sums, and the control for the count and name
    // isn't created.
    if (rodape.isEmpty()) {
        SomasRelat(r, g.rodape, QStringLiteral("exp"), somas);
        return;
    }
    TControleRelat &rod = r.Adiciona(g.rodape, QStringLiteral("txtRodape") + campo, TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 90, 4));
    rod.fonte = RelFontePadrao(8, true);
    rod.calculo = [campo, rodape](const RelContexto &c) {
        // The first placeholder takes the record count and the second the group's value: 12
        // records of ABC turn "Total de %1 registro(s) em %2: " into "Total de 12 registro(s) em
        // ABC: ".
        return rodape.arg(c.quantidade()).arg(c.valor(campo).toString().trimmed());
    };
    // The field name is part of the prefix, so that the sums of two groups in one report have
    // different control names.
    SomasRelat(r, g.rodape, QStringLiteral("exp") + campo, somas);
}

}  // namespace

void TFormRelatFinancCt1::Imprime(TQuery &q, const QString &titulo)
{
    const char *m = "###,###,##0.00";
    // The report is local and reads the caller's query, so both must last until Visualizar() is
    // done with them.
    TFormRelat r;
    r.SetDataSet(q);
    r.SetTitulo(titulo);
    ColunasRelat(r, 0,
                 {{"lote", "Lote", 12}, {"emissao", "Emissão", 17}, {"vencto", "Vencimento", 18}, {"valor", "Valor", 18, true, m},
                  {"VALORTAXA", "Taxa(R$)", 16, true, m}, {"repasse", "Líquido", 18, true, m}, {"Operador", "Operador", 30},
                  {"autorizacao", "Autorização", 20}, {"taxa", "Taxa", 12, true, m}, {"parcela", "Parc.", 9}});
    const QStringList somas{QStringLiteral("valor"), QStringLiteral("VALORTAXA"), QStringLiteral("repasse")};
    // The administrator group is added before the modality group: the first prints totals and the
    // second the subtotals within them.
    grupoCartao(r, QStringLiteral("Administradora"), QStringLiteral("Adm.: "), QStringLiteral("Total de %1 registro(s) em %2: "),
                somas);
    grupoCartao(r, QStringLiteral("Modalidade"), QString(), QStringLiteral("Subtotal de %1 registro(s) em %2: "), somas);
    SomasRelat(r, r.bndSumario, QStringLiteral("expGeral"), somas);
    r.Visualizar();
}

void TFormRelatFinancCt2::Imprime(TQuery &q, const QString &titulo)
{
    const char *m = "###,###,##0.00";
    TFormRelat r;
    r.SetDataSet(q);
    r.SetTitulo(titulo);
    ColunasRelat(r, 0,
                 {{"Lote", "Lote", 14}, {"Autorizacao", "Autorização", 22}, {"Emissao", "Emissão", 18}, {"Parcela", "Parc.", 10, true},
                  {"Valor", "Valor", 22, true, m}, {"vTaxa", "Taxa", 20, true, m}, {"vFinal", "Total", 22, true, m}});
    const QStringList somas{QStringLiteral("Valor"), QStringLiteral("vTaxa"), QStringLiteral("vFinal")};
    // The empty footer text selects the branch of grupoCartao() that prints sums alone, so this
    // report shows its record count once, in the summary band below.
    grupoCartao(r, QStringLiteral("ADM"), QString(), QString(), somas);
    grupoCartao(r, QStringLiteral("Modalidade"), QString(), QString(), somas);
    SomasRelat(r, r.bndSumario, QStringLiteral("expGeral"), somas);
    TControleRelat &n = r.Adiciona(r.bndSumario, QStringLiteral("txtRegistros"), TipoControleRelat::Calculado, QString(),
                                   QRectF(0, 0.5, 40, 4));
    n.fonte = RelFontePadrao(8, true);
    n.calculo = [](const RelContexto &c) { return QString::number(c.quantidade()) + QStringLiteral(" Registro(s)"); };
    r.Visualizar();
}
