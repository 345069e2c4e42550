/*
 * Runs two finance listings from dialog to output: open receivables or payables, and slips
 * discounted by the bank. Each dialog prepares its fields in FormShow; ProcessarRelat then checks
 * them, has a query fill `resultado`, sets the display of its fields and shows the rows. The first
 * listing goes to TFormRelatFinanc, which lays out columns, groups and sums according to the
 * options, while the second is handed to SQL_Totaliza. Several combo boxes are read by position
 * and cast to enums, so the order of their items is part of the logic.
 */
#include "finance/relatorios/UnitFinancRelat.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace relatfinanc;
using gerencial::AoSair;

namespace {

// The sums take their mask from the default argument of SomasRelat, which holds the same text;
// change both together or totals and rows will differ in format.
const char *const kMascara = "###,###,##0.00";

}  // namespace

// Builds only what is the same for receivables and payables. The items of boxPeriodo and boxFiltro
// depend on Receber() and the configuration, so FormShow fills them.
TFormFinancRelat::TFormFinancRelat(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRelat"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lblTitulo = gerencial::Titulo(p, "lblTitulo", QString());
    lay->addWidget(lblTitulo);
    auto *f = new QFormLayout;
    boxPeriodo = NovoControle<QComboBox>(p, "boxPeriodo");
    f->addRow(QStringLiteral("Opção Período:"), boxPeriodo);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxFiltro = NovoControle<QComboBox>(p, "boxFiltro");
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, CodigoComNome(p, edtCodigo, "edtCodigo", lblNome, "lblNome"));
    lblRota = NovoRotulo(p, "lblRota", QStringLiteral("Rota (0 - Geral):"));
    f->addRow(lblRota, CodigoComNome(p, edtRota, "edtRota", lblRotaNome, "lblRotaNome", 4));
    f->addRow(QStringLiteral("Portador (0 - Geral):"), CodigoComNome(p, edtPortador, "edtPortador", lblPortador, "lblPortador", 4));
    boxOrdem = NovoControle<QComboBox>(p, "boxOrdem");
    // ProcessarRelat casts the index to OrdemListagem, so these items must keep the order of that
    // enum.
    boxOrdem->addItems({QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Espécie"), QStringLiteral("Nome"),
                        QStringLiteral("Valor"), QStringLiteral("Cidade"), QStringLiteral("Portador")});
    f->addRow(QStringLiteral("Ordenar por:"), boxOrdem);
    lay->addLayout(f);
    pnlEspecies = new TPainelEspecies(p);
    lay->addWidget(pnlEspecies);
    boxObs = NovaCaixa(p, "boxObs", QStringLiteral("Exibir nota de Observação."));
    boxObs->setChecked(true);
    boxDescontados = NovaCaixa(p, "boxDescontados", QStringLiteral("Exibir os documentos descontados."));
    lay->addWidget(boxObs);
    lay->addWidget(boxDescontados);
    lay->addWidget(BotaoFiliais(this, p), 0, Qt::AlignLeft);
    lay->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    connect(boxDescontados, &QCheckBox::toggled, this, [this] { boxDescontadosClick(); });
    // `activated` fires only on a choice made by the user, so setting the order from code would
    // not move the focus to the OK button.
    connect(boxOrdem, &QComboBox::activated, this, [this] {
        if (QWidget *ok = Controle("btnOK")) ok->setFocus();
    });
    AoSair(edtCodigo, [this] { edtCodigoExit(); });
    AoSair(edtRota, [this] { edtRotaExit(); });
    AoSair(edtPortador, [this] { edtPortadorExit(); });
}

// Refills the combo boxes at each showing, clearing them first so that items do not pile up, and
// ends by bringing the code and route fields into line with the filter.
void TFormFinancRelat::FormShow()
{
    TFormConfRelat2::FormShow();
    const bool rec = Receber();
    setWindowTitle(rec ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar"));
    lblTitulo->setText(QStringLiteral("Relação de ") + windowTitle());
    AtuCaptionMultiAnalise();
    boxPeriodo->clear();
    // The index is cast to PeriodoListagem. "Protesto", offered for payables only, comes last so
    // that the other three keep their positions.
    boxPeriodo->addItems({QStringLiteral("Vencimento"), QStringLiteral("Emissão"), QStringLiteral("Dt.Status")});
    if (!rec) boxPeriodo->addItem(QStringLiteral("Protesto"));
    // clear and addItems change the current index and would call boxFiltroChange while
    // idxVendedor_ and idxRota_ are out of date. Signals stay blocked until the list is complete,
    // and the handler is called once at the end.
    boxFiltro->blockSignals(true);
    boxFiltro->clear();
    boxFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Segmento"), QStringLiteral("Cidade")});
    // The two optional items have no fixed position: with both present the salesman is at 4 and
    // the route at 5, without the salesman the route moves to 4. -1 marks an absent item and
    // matches no index that filtro() compares.
    idxVendedor_ = idxRota_ = -1;
    if (rec && tConfig::UsaVendedor()) {
        idxVendedor_ = boxFiltro->count();
        boxFiltro->addItem(QStringLiteral("Vendedor"));
    }
    if (tConfig::MODATACADO()) {
        idxRota_ = boxFiltro->count();
        boxFiltro->addItem(QStringLiteral("Rota"));
    }
    boxFiltro->blockSignals(false);
    boxDescontados->setVisible(rec);
    // Setting the text does not run the exit handler, so it is called by hand to show "Geral".
    edtPortador->setText(QStringLiteral("0"));
    edtPortadorExit();
    boxFiltroChange();
}

// Turns the position in boxFiltro into the enum. Positions 1 to 3 equal the enum values and are
// cast; the optional items must be compared first, since a route at position 4 would otherwise be
// cast to another filter. An empty box gives -1 and counts as no filter.
FiltroListagem TFormFinancRelat::filtro() const
{
    const int i = boxFiltro->currentIndex();
    if (i <= 0) return FiltroListagem::Nenhum;
    if (i == idxVendedor_) return FiltroListagem::Vendedor;
    if (i == idxRota_) return FiltroListagem::Rota;
    return static_cast<FiltroListagem>(i);   // Pessoa, Segmento, Cidade
}

// A code belongs to one kind of filter, so every change empties the code and its name rather than
// let a person's number be taken for, say, a city. The route is a second filter offered only under
// the salesman, and only with MODATACADO; it then starts at "0", every route.
void TFormFinancRelat::boxFiltroChange()
{
    const FiltroListagem f = filtro();
    const bool codigo = f != FiltroListagem::Nenhum;
    lblCodigo->setText(boxFiltro->currentText() + u':');
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, lblNome}) w->setVisible(codigo);
    const bool rota = f == FiltroListagem::Vendedor && tConfig::MODATACADO();
    for (QWidget *w : std::initializer_list<QWidget *>{lblRota, edtRota, lblRotaNome}) w->setVisible(rota);
    edtCodigo->clear();
    lblNome->clear();
    edtRota->setText(rota ? QStringLiteral("0") : QString());
    lblRotaNome->setText(rota ? QStringLiteral("Geral") : QString());
}

void TFormFinancRelat::edtCodigoExit()
{
    // Indexed by the value of FiltroListagem, so a new or moved enum value needs its dataset name
    // at the same position. The empty first entry stands for no filter and is never looked up, as
    // the function returns before that.
    static const char *modelos[] = {"", "tPessoa", "tCliSegto", "tCidades", "tFunario", "tRota"};
    const FiltroListagem f = filtro();
    if (f == FiltroListagem::Nenhum) return;
    // Only persons are restricted, to those with documents on the side being listed; the
    // restriction refers to the `cliente` table and would not fit the other datasets.
    ProcuraCodigo(QString::fromLatin1(modelos[int(f)]), edtCodigo, lblNome,
                  f == FiltroListagem::Pessoa ? RestricaoComDocumentos(Receber() ? QStringLiteral("receber") : QStringLiteral("pagar"))
                                              : QString());
}

void TFormFinancRelat::edtRotaExit() { ProcuraCodigo(QStringLiteral("tRota"), edtRota, lblRotaNome); }
void TFormFinancRelat::edtPortadorExit() { ProcuraCodigo(QStringLiteral("tPort"), edtPortador, lblPortador); }

// The discounted listing takes no species filter, so ticking the box empties and disables the
// panel.
void TFormFinancRelat::boxDescontadosClick() { pnlEspecies->SetAtivo(!boxDescontados->isChecked()); }

// Gathers the dialog into one parameter record, runs the query and opens the report. The checks
// come first, so a refused field or period leaves `resultado` as it was.
void TFormFinancRelat::ProcessarRelat()
{
    // Edits and captions are matched by position: a field added to one list must be added at the
    // same place in the other.
    QList<QWidget *> campos{edtDt1, edtDt2, edtCodigo, edtPortador, edtRota};
    VerificaEdits(campos, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código"),
                           QStringLiteral("Portador"), QStringLiteral("Rota")});
    ChecaPeriodo(edtDt1, edtDt2);
    ParametrosListagem p;
    p.receber = Receber();
    p.periodo = static_cast<PeriodoListagem>(boxPeriodo->currentIndex());
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = filtro();
    p.codigo = StrToInt2(edtCodigo->text());
    // The route counts only while its edit is shown; under any other filter 0 is passed.
    p.rota = edtRota->isVisible() ? StrToInt2(edtRota->text()) : 0;
    p.portador = StrToInt2(edtPortador->text());
    p.ordem = static_cast<OrdemListagem>(boxOrdem->currentIndex());
    // The tick box is hidden for payables but may still be ticked, so the side is tested as well.
    p.descontados = p.receber && boxDescontados->isChecked();
    // A discounted listing passes no species even if the panel held some, in keeping with
    // SetAtivo.
    p.especies = p.descontados ? QStringList() : pnlEspecies->Especies();
    p.excluiEspecies = pnlEspecies->Exclui();
    p.usaVendedor = tConfig::UsaVendedor();
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    p.juros = tConfig::RECJUROS();
    p.multa = tConfig::RECMULTA();
    p.carencia = tConfig::RECCARENCIA();
    p.hoje = QDate::currentDate();
    ListagemFinanc(p, resultado);
    MsgStatus();
    // An empty result must stop here, as the code below would go on to build a report without
    // rows.
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Movimento não encontrado."));
    // Takes over field settings from the model datasets, each one only if it exists. The mask for
    // JUROS and SUBTOTAL is set after both copies, so neither of them can replace it.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPessoa"))) SQL_CopiaCampos(*m, resultado);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tReceber"))) SQL_CopiaCampos(*m, resultado);
    FormataCampos(resultado, {"JUROS", "SUBTOTAL"}, QString::fromLatin1(kMascara));

    QString titulo = p.descontados ? QStringLiteral("Relação de Contas a Vencer que foram descontadas pelo banco e não foram quitadas.")
                                   : QStringLiteral("Relação de Contas a Vencer.");
    // The heading repeats the choices made, so that a printed copy explains itself: period option
    // and dates, bearer if one was chosen, species, order, and on a second line the filter with
    // the name looked up.
    titulo += QStringLiteral(" - ") + boxPeriodo->currentText() + QStringLiteral(": ") + edtDt1->Texto() + QStringLiteral(" a ") +
              edtDt2->Texto();
    if (p.portador > 0) titulo += QStringLiteral(" - Portador: ") + QString::number(p.portador) + u' ' + lblPortador->text().trimmed();
    titulo += pnlEspecies->TextoTitulo() + QStringLiteral(" | Ordenado por: ") + boxOrdem->currentText();
    titulo += QStringLiteral("\nFiltro: ") + boxFiltro->currentText();
    if (p.filtro != FiltroListagem::Nenhum) titulo += QStringLiteral(" :: ") + lblNome->text().trimmed();
    OpcoesRelatFinanc o;
    o.receber = p.receber;
    o.ordem = p.ordem;
    // True when one bearer was chosen: the column would then repeat the same value on every row,
    // and the title already names it.
    o.semPortador = p.portador != 0;
    o.observacao = boxObs->isChecked();
    o.filiais = SessaoAtual().variasFiliais;
    TFormRelatFinanc r(resultado, titulo, o);
    r.Visualizar();
}

// ---- report ------------------------------------------------------------------------------------

TFormRelatFinanc::TFormRelatFinanc(TDataSet &ds, const QString &titulo, const OpcoesRelatFinanc &o)
{
    // The steps below depend on their order: columns are created first, then adapted, removed or
    // hidden, then given sums, and only at the end closed up.
    papel = RelPapel::Carta();
    SetDataSet(ds);
    SetTitulo(titulo);
    const char *m = kMascara;
    // Each column starts 1 mm after the one before: DOCUMENTO at 0, PORTADOR at 31, EMISSAO at 46,
    // and so on to FILIAL at 186.9, which ends at 193.9 mm. A wider column pushes all those to its
    // right, so check the paper width when changing one.
    QList<TControleRelat *> cols =
        ColunasRelat(*this, 0,
                     {{"DOCUMENTO", "Documento", 30}, {"PORTADOR", "Portador", 14}, {"EMISSAO", "Emissão", 17},
                      {"VENCTO", "Vencimento", 18}, {"VALORAB", "Valor", 17, true, m}, {"JUROS", "Juros", 12, true, m},
                      {"SUBTOTAL", "Subtotal", 17, true, m}, {"CNOME", "Nome", 27.9}, {"VENDNOME", "Vendedor", 12},
                      {"USUARIO", "Operador", 12}, {"FILIAL", "Filial", 7}});
    // Gives the detail control of a column by its field name. The result is used without a null
    // test, so the name must be one from the list above and not yet removed.
    const auto col = [this](const char *nome) { return Controle(QStringLiteral("dbt") + QLatin1String(nome)); };
    if (!o.receber) {
        // the protest date in the operator's place; no salesman
        col("USUARIO")->texto = QStringLiteral("DTPROTESTO");
        // Only the texts change. The controls keep their USUARIO names, so heading and detail are
        // still found as a pair when the columns are closed up.
        Controle(QStringLiteral("lblUSUARIO"))->texto = QStringLiteral("A Protesto");
        col("VENDNOME")->Visible = false;
    }
    // Without several branches the column is dropped and its neighbour takes the space: 12 + 7 + 1
    // for the gap makes 20 mm, so USUARIO runs from 173.9 to the same right edge of 193.9.
    if (!o.filiais) {
        TControleRelat *f = col("FILIAL");
        TControleRelat *u = col("USUARIO");
        u->ret.setWidth(u->Width() + f->Width() + 1);
        Controle(QStringLiteral("lblUSUARIO"))->ret.setWidth(u->Width());
        // The pointer leaves the list before the control is removed; FechaColunas would otherwise
        // read a control that is gone.
        cols.removeAll(f);
        Remove(QStringLiteral("lblFILIAL"));
        Remove(QStringLiteral("dbtFILIAL"));
    }
    // the group's own column and, with a bearer chosen, the bearer's
    switch (o.ordem) {
    case OrdemListagem::Emissao:
    // Ordering by value hides the emission date too, sharing this case. Orders that are not listed
    // here hide no column of their own.
    case OrdemListagem::Valor: col("EMISSAO")->Visible = false; break;
    case OrdemListagem::Vencimento: col("VENCTO")->Visible = false; break;
    case OrdemListagem::Nome: col("CNOME")->Visible = false; break;
    default: break;
    }
    if (o.semPortador) col("PORTADOR")->Visible = false;

    const QStringList somas{QStringLiteral("VALORAB"), QStringLiteral("JUROS"), QStringLiteral("SUBTOTAL")};
    const QString grupo = CampoGrupoListagem(o.ordem);
    // An empty field name means that this order has no groups; the report then has only the
    // general sums.
    if (!grupo.isEmpty()) {
        TGrupoRelat &g = AdicionaGrupo(grupo);
        // The header prints the value of the group field itself, so a new group starts with its
        // date or name in bold.
        Adiciona(g.cabecalho, QStringLiteral("lblGrupo"), TipoControleRelat::Campo, grupo, QRectF(0, 0.5, 150, 4.5)).fonte =
            RelFontePadrao(8, true);
        g.cabecalho.Height = 5.5;
        Adiciona(g.rodape, QStringLiteral("txtRegistrosGrupo"), TipoControleRelat::Expressao,
                 QStringLiteral("'Subtotal em ' + COUNT() + ' Registro(s)'"), QRectF(0, 0.5, 60, 4));
        SomasRelat(*this, g.rodape, QStringLiteral("exp"), somas);
    }
    Adiciona(bndSumario, QStringLiteral("txtRegistros"), TipoControleRelat::Expressao, QStringLiteral("'Total em ' + COUNT() + ' Registro(s)'"),
             QRectF(0, 0.5, 60, 4))
        .fonte = RelFontePadrao(8, true);
    // Sums copy the position of their detail controls, so both calls must come before the columns
    // are closed up. The prefixes "exp" and "expGeral" let that step find the sums and move them
    // along with their column.
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"), somas);

    // hidden and removed columns leave no gap
    FechaColunas(*this, cols);

    if (o.observacao) {
        Adiciona(bndDetalhe, QStringLiteral("lblOBS"), TipoControleRelat::Rotulo, QString(), QRectF(5, 4, 180, 4)).fonte =
            RelFontePadrao(7);
        // The column is looked up once, not for each row. Without a data source or an OBS field
        // the index is -1 and each note counts as empty.
        const int colObs = Fonte() ? Fonte()->indiceColuna(QStringLiteral("OBS")) : -1;
        // Runs before each detail row and sets the height both ways, since the band keeps the
        // value of the row before. A note sits at 4 mm and is 4 mm high, so such a row needs 8.5
        // mm; a row without one goes back to 4.5. `colObs` is captured by value because the
        // constructor has ended by then.
        bndDetalhe.BeforePrint = [colObs](TBandaRelat &b, const RelContexto &ctx) {
            const QString obs = colObs < 0 ? QString() : ctx.valor(colObs).toString().trimmed();
            TControleRelat *c = b.Controle(QStringLiteral("lblOBS"));
            c->Visible = !obs.isEmpty();
            c->texto = QStringLiteral("Obs.: ") + obs;
            b.Height = obs.isEmpty() ? 4.5 : 8.5;
            return true;
        };
    }
    // Replaces the height left by ColunasRelat; it is what rows get when notes are switched off
    // and no handler is set.
    bndDetalhe.Height = 4.5;
}

// ---- discounted slips --------------------------------------------------------------------------

TFormFinancRelatBoletoDescontado::TFormFinancRelatBoletoDescontado(QWidget *parent) : TFormConfRelat2(parent)
{
    // Unlike the other dialog this one has a single use, so its title is fixed here and need not
    // wait for FormShow.
    setObjectName(QStringLiteral("FormFinancRelatBoletoDescontado"));
    setWindowTitle(QStringLiteral("Boletos descontados"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final da Importação:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    f->addRow(QStringLiteral("Cliente (0 - Geral):"), CodigoComNome(p, edtCliente, "edtCliente", lblCliente, "lblCliente"));
    lay->addLayout(f);
    lay->addWidget(BotaoFiliais(this, p), 0, Qt::AlignLeft);
    lay->addStretch();
    // Looks up only persons with receivables, since discounted slips come from that side.
    AoSair(edtCliente, [this] {
        ProcuraCodigo(QStringLiteral("tPessoa"), edtCliente, lblCliente, RestricaoComDocumentos(QStringLiteral("receber")));
    });
}

void TFormFinancRelatBoletoDescontado::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    // Code and name are written together, with the same pair that ProcuraCodigo would give for
    // "0", so no lookup is needed.
    edtCliente->setText(QStringLiteral("0"));
    lblCliente->setText(QStringLiteral("Geral"));
}

// Follows the same path as the main listing, but the rows go to SQL_Totaliza instead of a report
// class of their own. Client "0" is passed on as 0, for every client.
void TFormFinancRelatBoletoDescontado::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCliente}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Cliente")});
    ChecaPeriodo(edtDt1, edtDt2);
    BoletosDescontados(edtDt1->Data(), edtDt2->Data(), StrToInt2(edtCliente->text()), tConfig::UsaVendedor(), FiltraFilialAtual(),
                       SessaoAtual().codFilial, resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Movimento não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tReceber"))) SQL_CopiaCampos(*m, resultado);
    // Labels are set after the copy from tReceber, so that these captions are the ones that
    // remain.
    RotulaCampos(resultado, {{"Documento", "Documento"}, {"nossonum", "Nosso Número"}, {"vencto", "Vencimento"}, {"valor", "Valor"},
                             {"vendNome", "Vendedor"}, {"dtdesconto", "Dt. Importação"}});
    // A field that the result lacks is passed over, so the loop also works when a column such as
    // the salesman's is not there.
    for (const char *c : {"nossonum", "vendNome", "dtdesconto"})
        if (TField *fl = resultado.FindField(QString::fromLatin1(c))) fl->Propriedades().displayWidth = 15;
    SQL_Totaliza(QStringLiteral("Boletos descontados pelo banco. \n- Importados no período de ") + edtDt1->Texto() +
                     QStringLiteral(" a ") + edtDt2->Texto(),
                 resultado, QStringLiteral("VALOR"), QStringLiteral("DTDESCONTO"));
}
