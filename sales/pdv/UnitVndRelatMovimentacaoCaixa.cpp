/*
 * Screen and report for the movements of one cash register, taken over a date range or for one
 * control number. ProcessarRelat checks the fields, fills `controle_` and then runs the movement
 * query twice into the same `tQry`: once with every kind for the totals, once with the ticked
 * kinds for the detail. The totals are worked out between the two runs, because the second
 * replaces the rows of the first. The report then receives the totals and, when the second query
 * is open, the dataset to list; without rows it prints the grid of totals alone.
 */
#include "sales/pdv/UnitVndRelatMovimentacaoCaixa.h"

#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

namespace {

const char *kMascara = "###,###,##0.00";

// TRUE in whatever letter case turns the option on; an empty or different setting leaves it off.
// The query parameters and the report heading both ask here, so the COO is fetched and shown under
// the same condition.
bool cooNoCaixa() { return LeConfig(QStringLiteral("Ecf_COO_AuditCaixa")).trimmed().toUpper() == QLatin1String("TRUE"); }

} // namespace

TFormVndRelatMovimentacaoCaixa::TFormVndRelatMovimentacaoCaixa(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatMovimentacaoCaixa"));
    setWindowTitle(QStringLiteral("Movimentação do Caixa"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p, QStringLiteral("Movimento do Caixa"), "lblTitulo", false);
    edtNCaixa = NovoEditDigitos(p, "edtNCaixa", 6);
    f->addRow(QStringLiteral("Nº Caixa:"), edtNCaixa);
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Data"), QStringLiteral("Nº Controle")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    lblOp = NovoRotulo(p, "lblOp");
    auto *h = new QHBoxLayout;
    edtControle = NovoEditDigitos(p, "edtControle", 11);
    auto *datas = ParDeDatas(p, edtD1, "edtD1", edtD2, "edtD2");
    h->addWidget(edtControle);
    h->addLayout(datas);
    f->addRow(lblOp, h);
    auto *grupo = new QGroupBox(QStringLiteral(" Discriminar os seguintes movimentos: "), p);
    grupo->setObjectName(QStringLiteral("grpMovimentos"));
    auto *g = new QGridLayout(grupo);
    const struct
    {
        // A reference to the form's own pointer, so that the loop below stores the new check box
        // in the member. With a plain pointer the members would stay unset and tiposMarcados would
        // read garbage.
        QCheckBox *&caixa;
        const char *nome, *texto;
    } caixas[] = {{boxAbertura, "boxAbertura", "Abertura"},       {boxSangria, "boxSangria", "Sangria"},
                  {boxSuprimento, "boxSuprimento", "Suprimento"}, {boxRecebimento, "boxRecebimento", "Recebimento"},
                  {boxVendas, "boxVendas", "Vendas"},             {boxDevolucao, "boxDevolucao", "Devolução"},
                  {boxFechamento, "boxFechamento", "Fechamento"}};
    int i = 0;
    for (const auto &c : caixas) {
        c.caixa = NovaCaixa(grupo, c.nome, QString::fromUtf8(c.texto));
        // Four boxes to a row: Vendas, at index 4, opens the second row at column 0.
        g->addWidget(c.caixa, i / 4, i % 4);
        ++i;
    }
    lay->addWidget(grupo);
    lay->addStretch();
    // Connected last, when the number field, both dates and the label that boxOpClick touches
    // already exist.
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtControle, [this] { edtControleExit(); });
}

void TFormVndRelatMovimentacaoCaixa::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
    // Called directly because currentIndexChanged is emitted just on a change of index; showing
    // the form with the first option already current would otherwise leave the fields of both
    // options visible.
    boxOpClick();
}

void TFormVndRelatMovimentacaoCaixa::boxOpClick()
{
    // Index 1 is "Nº Controle" by its place in the list made in the constructor. The same test
    // stands in parametros and ProcessarRelat, so a new or moved option has to be followed in all
    // three.
    const bool controle = boxOp->currentIndex() == 1;
    edtControle->setVisible(controle);
    edtD1->setVisible(!controle);
    edtD2->setVisible(!controle);
    lblOp->setText(controle ? QStringLiteral("Nº Controle:") : QStringLiteral("Data Inicial/Final:"));
    // One label serves both options, so its buddy follows the field that is visible. The cast
    // gives the two branches of the conditional a common pointer type.
    lblOp->setBuddy(controle ? static_cast<QWidget *>(edtControle) : edtD1);
}

void TFormVndRelatMovimentacaoCaixa::edtControleExit()
{
    const QString c = edtControle->text().trimmed();
    if (c.isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tMovpdv"));
    if (!m) return;
    // Narrows the lookup to rows of kind AB, the code tiposMarcados uses for Abertura. It has to
    // be a named local: an unnamed temporary would be destroyed before the browser on the next
    // line runs.
    RestricaoConsulta r(QStringLiteral("movpdv.movto = 'AB'"));
    SQL_Browser(*m, c, QStringLiteral("CONTROLE"), {edtControle});
}

ParametrosMovimentoCaixa TFormVndRelatMovimentacaoCaixa::parametros() const
{
    ParametrosMovimentoCaixa p;
    p.caixa = edtNCaixa->text().trimmed().toInt();
    p.porControle = boxOp->currentIndex() == 1;
    // Comes from the member and not from the field, so ProcessarRelat must set `controle_` before
    // it calls this; by date it is 0.
    p.controle = controle_;
    p.inicio = edtD1->Data();
    p.fim = edtD2->Data();
    p.codfil = SessaoAtual().codFilial;
    p.coo = cooNoCaixa();
    return p;
}

QStringList TFormVndRelatMovimentacaoCaixa::tiposMarcados() const
{
    QStringList t;
    const std::pair<const QCheckBox *, const char *> caixas[] = {{boxAbertura, "AB"},    {boxSangria, "SA"}, {boxSuprimento, "SU"},
                                                                 {boxRecebimento, "RE"}, {boxVendas, "VE"},  {boxDevolucao, "DV"},
                                                                 {boxFechamento, "FE"}};
    for (const auto &[c, k] : caixas)
        if (c->isChecked()) t << QString::fromLatin1(k);
    return t;
}

void TFormVndRelatMovimentacaoCaixa::EfetuaConsulta(bool todos)
{
    // Closed before the early return below, so that with nothing ticked the rows of the totals run
    // do not remain in `tQry` and get listed as detail.
    tQry.Close();
    // An empty list stands for all kinds in the query. That is why an empty selection has to leave
    // here: passed on, it would list everything instead of nothing.
    const QStringList tipos = todos ? QStringList() : tiposMarcados();
    if (!todos && tipos.isEmpty()) return;
    QList<QPair<QString, QVariant>> params;
    const QString sql = SqlMovimentoCaixa(parametros(), tipos, params);
    SQL_Consulta(sql, params, &tQry);
    // The test applies to both runs, so a register that has movements, but none of the ticked
    // kinds, gets the message too.
    if (tQry.IsEmpty()) {
        MsgStatus();
        Aviso(QStringLiteral("Registro não encontrado"));
    }
    if (TTabela *m = Dados().Modelo(QStringLiteral("tMovpdv"))) SQL_CopiaCampos(*m, tQry);
}

void TFormVndRelatMovimentacaoCaixa::ProcessarRelat()
{
    const bool porControle = boxOp->currentIndex() == 1;
    VerificaEdits({edtNCaixa}, {QStringLiteral("Nº Caixa")});
    if (porControle)
        VerificaEdits({edtControle}, {QStringLiteral("Nº Controle")});
    else {
        VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        relatfinanc::ChecaPeriodo(edtD1, edtD2);
    }
    // Reset first, so a number from an earlier run does not stay in the parameters when the user
    // has since changed to dates.
    controle_ = 0;
    if (porControle) controle_ = edtControle->text().trimmed().toLongLong();
    // Reads the parameters, so it has to come after `controle_` is set.
    const QString periodo = TextoPeriodoMovimentoCaixa(parametros());
    EfetuaConsulta(true);
    // The totals cover every kind, whatever is ticked, and must be taken before the next call
    // closes and refills `tQry`.
    const TotaisMovimentoCaixa t = TotalizaMovimentoCaixa(tQry);
    EfetuaConsulta(false);
    MsgStatus();
    // An inactive query means no kind was ticked; the null pointer makes the report print the grid
    // alone.
    TFormRelatVndMovimentacaoCaixa r(t, tQry.Active() ? &tQry : nullptr,
                                     QStringLiteral("Movimentação do PDV nº ") + edtNCaixa->text().trimmed() + QStringLiteral(" | ") + periodo,
                                     cooNoCaixa());
    r.Visualizar();
}

// ---- the report ---------------------------------------------------------------------------------

TFormRelatVndMovimentacaoCaixa::TFormRelatVndMovimentacaoCaixa(const TotaisMovimentoCaixa &t, TDataSet *detalhe, const QString &titulo,
                                                               bool coo)
{
    papel.paisagem = true;
    SetTitulo(titulo);
    const bool comDetalhe = detalhe && !detalhe->IsEmpty();
    if (comDetalhe) {
        SetDataSet(*detalhe);
    } else {
        for (const char *c : {"MOVTO", "PROCESSO", "DATA", "ESPECIE", "VALOR", "OPERADOR", "VENDEDOR", "MOTIVO", "COO", "PLANOV"})
            vazia_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
        // The report is given the address of the empty source, which is why `vazia_` is a member
        // and not a local of this constructor.
        SetFonte(&vazia_);
    }
    // the synthetic grid and the indicators, then the detail
    Adiciona(bndCabecalho, QStringLiteral("lblSintetica"), TipoControleRelat::Rotulo, QStringLiteral("Visualização Sintética:"),
             QRectF(0, 0, 60, 4))
        .fonte = RelFontePadrao(8, true);
    const struct
    {
        const char *titulo, *especie;
    } colunas[] = {{"Dinheiro", "Dn"}, {"Ticket", "Tk"}, {"Cheque", "Ch"}, {"Crédito", "Cr"}, {"Carteira", "Cc"}, {"Cartão", "Ct"}, {"Total", "Tot"}};
    const struct
    {
        const char *titulo, *kind;
    } linhas[] = {{"Abertura", "Ab"},  {"Vendas", "Ve"},      {"Recebimentos", "Re"}, {"Sangrias", "Sa"},
                  {"Suprimentos", "Su"}, {"Devoluções", "Dv"}, {"TOTAL", "Tot"}};
    QSet<QString> existe;
    // Names of the cells that have a total, in lower case so that the lookup below ignores
    // differences of case.
    for (const QString &c : CelulasMovimentoCaixa()) existe.insert(c.toLower());
    double y = 5;
    for (int c = 0; c < 7; ++c)
        Adiciona(bndCabecalho, QStringLiteral("lblCol%1").arg(c), TipoControleRelat::Rotulo, QString::fromUtf8(colunas[c].titulo),
                 QRectF(32 + c * 26, y, 25, 4))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    for (const auto &l : linhas) {
        y += 4.5;
        Adiciona(bndCabecalho, QStringLiteral("lblLin") + QLatin1String(l.kind), TipoControleRelat::Rotulo, QString::fromUtf8(l.titulo),
                 QRectF(0, y, 30, 4));
        for (int c = 0; c < 7; ++c) {
            // The cell name joins row and species: Vendas in Dinheiro is "edtVeDn", the total of
            // Vendas "edtVeTot". The corner would come out as "edtTotTot", so it is renamed to
            // "edtTot" below.
            QString nome = QStringLiteral("edt") + QLatin1String(l.kind) + QLatin1String(colunas[c].especie);
            if (QLatin1String(l.kind) == QLatin1String("Tot") && QLatin1String(colunas[c].especie) == QLatin1String("Tot"))
                nome = QStringLiteral("edtTot");
            // A combination without a cell of its own is left blank on the grid instead of
            // printing a zero.
            if (!existe.contains(nome.toLower())) continue;
            Adiciona(bndCabecalho, nome, TipoControleRelat::Rotulo, CurrToStr2(t.celula(nome)), QRectF(32 + c * 26, y, 25, 4)).alinhamento =
                Qt::AlignRight | Qt::AlignVCenter;
        }
    }
    y += 6;
    Adiciona(bndCabecalho, QStringLiteral("lblIndicadorVenda"), TipoControleRelat::Rotulo, t.indicador(), QRectF(0, y, 250, 4)).fonte =
        RelFontePadrao(8, true);
    y += 6;
    if (!comDetalhe) {
        bndCabecalho.Height = y;
        bndDetalhe.Enabled = false;
        return;
    }
    Adiciona(bndCabecalho, QStringLiteral("lblDetalhamento"), TipoControleRelat::Rotulo,
             QStringLiteral("Detalhamento - Visualização Analítica"), QRectF(0, y, 80, 4))
        .fonte = RelFontePadrao(8, true);
    // With seven rows of 4.5 mm the last one stands at 36.5, the indicators at 42.5 and the detail
    // title at 48.5, so the column headings go to 53.5 and the band ends at 58.5.
    const double y0 = y + 5;
    // Headings are found again below by name: a label "lblX" that has a detail control "dbtX" is a
    // column heading and moves under the grid, while the grid's own labels have no such partner
    // and stay.
    QList<TControleRelat *> cols = ColunasRelat(
        *this, 0,
        {{"PROCESSO", coo ? "Nº Processo | COO" : "Nº Processo", coo ? 30.0 : 22.0}, {"DATA", "Data", 28}, {"MOTIVO", "Descrição", 50},
         {"ESPECIE", "Espécie", 12}, {"VENDEDOR", "Vendedor", 40}, {"OPERADOR", "Operador", 40}, {"VALOR", "Valor", 22, true, kMascara},
         {"PLANOV", "Plano Vnd.", 40}});
    // the detail's headings under the grid
    for (const auto &c : bndCabecalho.controles)
        if (c->Name.startsWith(QLatin1String("lbl")) && Controle(QStringLiteral("dbt") + c->Name.mid(3))) c->ret.moveTop(y0);
    bndCabecalho.Height = y0 + 5;
    if (TControleRelat *d = Controle(QStringLiteral("dbtPROCESSO")); d && coo) {
        d->tipo = TipoControleRelat::Expressao;
        d->texto = QStringLiteral("PROCESSO + ' ' + COO");
    }
    if (TControleRelat *d = Controle(QStringLiteral("dbtDATA"))) {
        d->tipo = TipoControleRelat::Calculado;
        d->calculo = [](const RelContexto &ctx) { return ctx.valor(QStringLiteral("DATA")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); };
    }
    if (!tConfig::ecf_Vendor()) Controle(QStringLiteral("dbtVENDEDOR"))->Visible = false;
    if (!tConfig::PlanoVendaAtivo()) {
        Controle(QStringLiteral("dbtPLANOV"))->Visible = false;
        // The description takes over the 40 mm of the hidden plan column: 50 + 40 = 90.
        Controle(QStringLiteral("dbtMOTIVO"))->ret.setWidth(90);
    }
    // Comes after the hiding and widening, so that it receives the columns in their final state.
    FechaColunas(*this, cols);
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("MOVTO"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("txtMovto"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 60, 4));
    cab.calculo = [](const RelContexto &ctx) {
        // The closing arrives under the code ZZ and is spelled out; other codes print as they
        // come.
        const QString k = ctx.valor(QStringLiteral("MOVTO")).toString().trimmed();
        return k == QLatin1String("ZZ") ? QStringLiteral("Fechamento") : k;
    };
    cab.fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5;
    SomasRelat(*this, g.rodape, QStringLiteral("exp"), {QStringLiteral("VALOR")});
}
