/*
 * Lists settled and cancelled receivables or payables through two filter dialogs and a printed
 * report for the settled ones. FormShow fits titles, labels and choices to the side given by
 * Receber() and puts the code fields back to 0, which means no restriction. ProcessarRelat then
 * reads the controls into a parameter struct, has the query fill resultado and passes the rows on,
 * settled ones to TFormRelatFinancQuitado and cancelled ones to SQL_Totaliza. In the settled
 * dialog the visibility of some fields decides whether their values count, and combo positions are
 * cast to enums, so hiding and item order are part of the logic.
 */
#include "finance/relatorios/UnitFinancRelatQuitado.h"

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

const char *const kMascara = "###,###,##0.00";

// Names the table whose documents the person lookups of both dialogs are restricted by.
QString tabelaDoTag(bool receber) { return receber ? QStringLiteral("receber") : QStringLiteral("pagar"); }

}  // namespace

TFormFinancRelatQuitado::TFormFinancRelatQuitado(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRelatQuitado"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Relação de Documentos Quitados"));
    lay->addWidget(titulo);
    auto *f = new QFormLayout;
    // The position is cast to PeriodoQuitados, and boxPeriodoChange takes position 0 for the
    // settlement date, so a change to the items has to keep both in step.
    boxPeriodo = NovaLista(p, "boxPeriodo", {QStringLiteral("Dt.Quitação"), QStringLiteral("Processamento"), QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    f->addRow(QStringLiteral("Opção Período:"), boxPeriodo);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxFiltroEmissao = NovaCaixa(p, "boxFiltroEmissao", QStringLiteral("Filtrar por Data de Emissão:"));
    boxFiltroEmissao->setToolTip(QStringLiteral("Considerar somente os documentos quitados e emitidos no período selecionado."));
    auto *he = ParDeDatas(p, edtEmissao1, "edtEmissao1", edtEmissao2, "edtEmissao2");
    he->insertWidget(0, boxFiltroEmissao);
    f->addRow(he);
    f->addRow(QStringLiteral("Operador (0 - Geral):"), CodigoComNome(p, edtOperador, "edtOperador", lblOperador, "lblOperador", 3));
    lblPessoaRotulo = NovoRotulo(p, "lblPessoaRotulo", QStringLiteral("Cliente (0 - Geral):"));
    f->addRow(lblPessoaRotulo, CodigoComNome(p, edtPessoa, "edtPessoa", lblPessoa, "lblPessoa"));
    f->addRow(QStringLiteral("Portador (0 - Geral):"), CodigoComNome(p, edtPortador, "edtPortador", lblPortador, "lblPortador", 4));
    lblVendedorRotulo = NovoRotulo(p, "lblVendedorRotulo", QStringLiteral("Vendedor (0 - Geral):"));
    f->addRow(lblVendedorRotulo, CodigoComNome(p, edtVendedor, "edtVendedor", lblVendedor, "lblVendedor"));
    lblRotaRotulo = NovoRotulo(p, "lblRotaRotulo", QStringLiteral("Rota (0 - Geral):"));
    f->addRow(lblRotaRotulo, CodigoComNome(p, edtRota, "edtRota", lblRota, "lblRota", 4));
    // Stays empty here: its items depend on the side and are put in by FormShow together with
    // their codes in locais_.
    boxOperacional = NovoControle<QComboBox>(p, "boxOperacional");
    f->addRow(QStringLiteral("Operacional:"), boxOperacional);
    boxOrdem = NovoControle<QComboBox>(p, "boxOrdem");
    // These positions become OrdemQuitados in ProcessarRelat and pick the row of grupos in the
    // report, so the items, the enum and that array must share one order.
    boxOrdem->addItems({QStringLiteral("Nome"), QStringLiteral("Dt.Quitação"), QStringLiteral("Dt.Vencimento"), QStringLiteral("Dt.Emissão"),
                        QStringLiteral("Portador")});
    f->addRow(QStringLiteral("Ordenar Por:"), boxOrdem);
    boxPortador = NovaCaixa(p, "boxPortador", QStringLiteral("Exibir o  Portador. "));
    f->addRow(boxPortador);
    lay->addLayout(f);
    pnlEspecies = new TPainelEspecies(p);
    lay->addWidget(pnlEspecies);
    lay->addWidget(BotaoFiliais(this, p), 0, Qt::AlignLeft);
    lay->addStretch();
    connect(boxPeriodo, &QComboBox::currentIndexChanged, this, [this] { boxPeriodoChange(); });
    connect(boxFiltroEmissao, &QCheckBox::toggled, this, [this] { boxFiltroEmissaoClick(); });
    AoSair(edtOperador, [this] { ProcuraCodigo(QStringLiteral("tUsers"), edtOperador, lblOperador); });
    AoSair(edtPessoa, [this] {
        // Receber() is asked when the field is left, not when the form is built, so the lookup
        // follows the side the form has by then.
        ProcuraCodigo(QStringLiteral("tPessoa"), edtPessoa, lblPessoa, RestricaoComDocumentos(tabelaDoTag(Receber())));
    });
    AoSair(edtPortador, [this] { ProcuraCodigo(QStringLiteral("tPort"), edtPortador, lblPortador); });
    AoSair(edtVendedor, [this] { ProcuraCodigo(QStringLiteral("tFunario"), edtVendedor, lblVendedor); });
    AoSair(edtRota, [this] { ProcuraCodigo(QStringLiteral("tRota"), edtRota, lblRota); });
}

// Fits the form to its side. A form can be shown more than once, so boxOperacional is cleared and
// refilled, which keeps its items from doubling. The closing call to boxPeriodoChange is needed
// because the emission filter depends on the side too.
void TFormFinancRelatQuitado::FormShow()
{
    TFormConfRelat2::FormShow();
    const bool rec = Receber();
    setWindowTitle(rec ? QStringLiteral("Contas Recebidas") : QStringLiteral("Contas Pagas"));
    AtuCaptionMultiAnalise();
    lblPessoaRotulo->setText(rec ? QStringLiteral("Cliente (0 - Geral):") : QStringLiteral("Fornecedor (0 - Geral):"));
    boxOperacional->clear();
    // Runs parallel to the items of boxOperacional: an item added to one needs its code at the
    // same place in the other. Position 3 is M for receivables but P for payables, which have no
    // manual item.
    locais_ = {QString(), QStringLiteral("C"), QStringLiteral("E")};
    boxOperacional->addItems({QStringLiteral("Geral"), QStringLiteral("Baixa Auto. Cheque"), QStringLiteral("Baixa por PAF-ECF")});
    if (rec) {
        boxOperacional->addItem(QStringLiteral("Quitação Manual"));
        locais_ << QStringLiteral("M");
    }
    boxOperacional->addItem(QStringLiteral("Quitação por Pessoa"));
    locais_ << QStringLiteral("P");
    // Salesman and route come and go together, and ProcessarRelat later reads this visibility back
    // to decide whether they count.
    const bool vendedor = rec && tConfig::UsaVendedor();
    for (QWidget *w : std::initializer_list<QWidget *>{lblVendedorRotulo, edtVendedor, lblVendedor, lblRotaRotulo, edtRota, lblRota})
        w->setVisible(vendedor);
    for (QLineEdit *e : {edtOperador, edtPessoa, edtPortador, edtVendedor, edtRota}) e->setText(QStringLiteral("0"));
    for (QLabel *l : {lblOperador, lblPessoa, lblPortador, lblVendedor, lblRota}) l->setText(QStringLiteral("Geral"));
    boxPeriodoChange();
}

void TFormFinancRelatQuitado::boxPeriodoChange()
{
    // the emission filter serves receivables by settlement date only
    const bool oferece = Receber() && boxPeriodo->currentIndex() == 0;
    boxFiltroEmissao->setVisible(oferece);
    boxFiltroEmissao->setChecked(false);
    // setChecked emits toggled only on a change. When the box was already clear no signal comes,
    // so the date fields are brought up to date by a direct call.
    boxFiltroEmissaoClick();
}

void TFormFinancRelatQuitado::boxFiltroEmissaoClick()
{
    // The dates show only while the box is both offered and ticked, and ProcessarRelat takes their
    // being visible as the sign that the filter is on.
    const bool datas = boxFiltroEmissao->isVisible() && boxFiltroEmissao->isChecked();
    edtEmissao1->setVisible(datas);
    edtEmissao2->setVisible(datas);
}

void TFormFinancRelatQuitado::ProcessarRelat()
{
    const bool rec = Receber();
    VerificaEdits({edtDt1, edtDt2, edtEmissao1, edtEmissao2, edtOperador, edtPessoa, edtPortador, edtVendedor, edtRota},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Data Inicial"),
                   QStringLiteral("Data Final"), QStringLiteral("Operador"), QStringLiteral("Código"), QStringLiteral("Portador"),
                   QStringLiteral("Vendedor"), QStringLiteral("Rota")});
    ChecaPeriodo(edtDt1, edtDt2);
    ParametrosQuitados p;
    p.receber = rec;
    p.periodo = static_cast<PeriodoQuitados>(boxPeriodo->currentIndex());
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    // The second period is checked and passed on only when its fields are on screen; otherwise
    // emissao1 and emissao2 are left as the struct was created.
    p.filtroEmissao = edtEmissao1->isVisible();
    if (p.filtroEmissao) {
        ChecaPeriodo(edtEmissao1, edtEmissao2);
        p.emissao1 = edtEmissao1->Data();
        p.emissao2 = edtEmissao2->Data();
    }
    p.operador = StrToInt2(edtOperador->text());
    p.pessoa = StrToInt2(edtPessoa->text());
    p.portador = StrToInt2(edtPortador->text());
    const bool vendedor = edtVendedor->isVisible();
    // A hidden field counts as 0, no restriction. In Qt isVisible also needs the parents to be
    // shown, so a run without the form on screen would ignore salesman and route.
    p.vendedor = vendedor ? StrToInt2(edtVendedor->text()) : 0;
    p.rota = vendedor ? StrToInt2(edtRota->text()) : 0;
    // value() gives an empty string for a position outside the list, such as -1 for no selection,
    // which equals the entry for Geral.
    p.localOp = locais_.value(boxOperacional->currentIndex());
    p.ordem = static_cast<OrdemQuitados>(boxOrdem->currentIndex());
    p.especies = pnlEspecies->Especies();
    p.excluiEspecies = pnlEspecies->Exclui();
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    DocumentosQuitados(p, resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The models' display settings are copied before the masks below are set, so that this
    // listing's masks win. A model that is not found is skipped.
    for (const char *m : {"tReceber", "tRecebido"})
        if (TTabela *t = Dados().Modelo(QString::fromLatin1(m))) SQL_CopiaCampos(*t, resultado);
    FormataCampos(resultado, {"TOTAL", "VALOR", "DESCACRES"}, QStringLiteral("#,##0.00"));
    FormataCampos(resultado, {"vencto", "dtquitado", "emissao"}, QStringLiteral("dd/MM/yyyy"));

    QString titulo = QStringLiteral("Documentos Quitados entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() +
                     QStringLiteral(" (") + boxPeriodo->currentText() + u')' + pnlEspecies->TextoTitulo();
    // Only codes other than 0 enter the title: bearer 5 alone adds " - Portador: 5", and with
    // every code at 0 the title ends after the period and the text from pnlEspecies.
    if (p.portador != 0) titulo += QStringLiteral(" - Portador: ") + QString::number(p.portador);
    if (p.pessoa != 0) titulo += QStringLiteral(" - Cliente: ") + lblPessoa->text().trimmed();
    if (p.vendedor != 0) titulo += QStringLiteral(" - Vendedor: ") + QString::number(p.vendedor) + u'.' + lblVendedor->text().trimmed();
    if (p.rota != 0) titulo += QStringLiteral(" - Rota: ") + QString::number(p.rota) + u'.' + lblRota->text().trimmed();
    if (p.operador != 0) titulo += QStringLiteral(" - Operador: ") + QString::number(p.operador);
    OpcoesRelatQuitado o;
    // Has to be the same order the query was given, as the report groups on the field that belongs
    // to it.
    o.ordem = p.ordem;
    o.portador = boxPortador->isChecked();
    o.filiais = SessaoAtual().variasFiliais && SessaoAtual().multiAnalise;
    o.filtroEmissao = p.filtroEmissao;
    TFormRelatFinancQuitado r(resultado, titulo, o);
    r.Visualizar();
}

// ---- report ------------------------------------------------------------------------------------

TFormRelatFinancQuitado::TFormRelatFinancQuitado(TDataSet &ds, const QString &titulo, const OpcoesRelatQuitado &o)
{
    SetDataSet(ds);
    SetTitulo(titulo);
    const char *m = kMascara;
    // The full set of columns is laid out first, then some are hidden or pointed at another field.
    // Each has a control named dbt plus its field and a heading named lbl plus its field; col and
    // titulo_ find them by these names, which stay the same when the text changes.
    QList<TControleRelat *> cols = ColunasRelat(
        *this, 0,
        {{"DOCTO", "Documento", 16}, {"PARCELA", "Parc.", 6}, {"VENCTO", "Vencimento", 17}, {"DTQUITADO", "Dt.Quitação", 17},
         {"NDIAS", "Nº Dias", 9, true}, {"VALOR", "Valor", 16, true, m}, {"DESCACRES", "Desc./Acrés.", 14, true, m},
         {"TOTAL", "Total", 16, true, m}, {"PROCESSO", "Nº Processo", 13, true}, {"REFCIA", "Referência", 17},
         {"OPERADOR", "Operador", 23}, {"DTSTATUS", "Dt.Process.", 15}, {"FILIAL", "Filial", 20}, {"PORTADOR", "Portador", 25}});
    const auto col = [this](const char *nome) { return Controle(QStringLiteral("dbt") + QLatin1String(nome)); };
    const auto titulo_ = [this](const char *nome) { return Controle(QStringLiteral("lbl") + QLatin1String(nome)); };
    papel = RelPapel::A4();
    // The declared widths add up to 224, or 179 without FILIAL and PORTADOR. The sheet is turned
    // to landscape as soon as either of these two is shown.
    if (o.filiais) {
        papel.paisagem = true;
        if (!o.portador) col("PORTADOR")->Visible = false;
    } else {
        col("FILIAL")->Visible = false;
        if (!o.portador) col("PORTADOR")->Visible = false;
        papel.paisagem = o.portador;
    }
    // Grouped by name, the group heading already carries the person, so this column can show the
    // operator. In the other orders the heading holds a date or the bearer, so the column prints
    // NOME and the operator is left out.
    if (o.ordem != OrdemQuitados::Nome) {
        col("OPERADOR")->texto = QStringLiteral("NOME");
        titulo_("OPERADOR")->texto = QStringLiteral("Fornecedor");
    }
    if (o.ordem == OrdemQuitados::Quitacao || o.ordem == OrdemQuitados::Vencimento) col("DTQUITADO")->Visible = false;
    // The column keeps its control name but prints the issue date in place of the processing date.
    // The emission filter brings this about in whatever order the report is sorted.
    if (o.ordem == OrdemQuitados::Emissao || o.ordem == OrdemQuitados::Portador || o.filtroEmissao) {
        col("DTSTATUS")->texto = QStringLiteral("EMISSAO");
        titulo_("DTSTATUS")->texto = QStringLiteral("Dt. Emissão");
    }

    struct Grupo { const char *campo, *cabecalho; };
    // Indexed by OrdemQuitados: position 3 of boxOrdem, Dt.Emissão, gives the group on EMISSAO. A
    // new order needs its row here at the matching place.
    static const Grupo grupos[] = {{"NOME", "RESP + '.' + NOME"},
                                   {"DTQUITADO", "'Dt.Quitação:  ' + DTQUITADO"},
                                   {"VENCTO", "'Dt.Vencimento:  ' + VENCTO"},
                                   {"EMISSAO", "'Dt.Emissão:  ' + EMISSAO"},
                                   {"PORTADOR", "'Portador:  ' + PORTADOR"}};
    const Grupo &gr = grupos[int(o.ordem)];
    TGrupoRelat &g = AdicionaGrupo(QString::fromLatin1(gr.campo));
    // The headings hold accented letters, hence fromUtf8; fromLatin1 would turn the ç of Quitação
    // into two characters. The field names above are plain ASCII.
    Adiciona(g.cabecalho, QStringLiteral("lblGrupo"), TipoControleRelat::Expressao, QString::fromUtf8(gr.cabecalho),
             QRectF(0, 0.5, 150, 4.5))
        .fonte = RelFontePadrao(8, true);
    g.cabecalho.Height = 5.5;
    // One list feeds the group footers and the summary alike; the prefixes exp and expGeral keep
    // the two sets of controls apart.
    const QStringList somas{QStringLiteral("VALOR"), QStringLiteral("DESCACRES"), QStringLiteral("TOTAL")};
    Adiciona(g.rodape, QStringLiteral("txtRegistrosGrupo"), TipoControleRelat::Expressao, QStringLiteral("COUNT() + ' registro(s).'"),
             QRectF(0, 0.5, 40, 4));
    SomasRelat(*this, g.rodape, QStringLiteral("exp"), somas, QString::fromLatin1(m));
    Adiciona(bndSumario, QStringLiteral("txtRegistros"), TipoControleRelat::Expressao, QStringLiteral("COUNT() + ' Registro(s).'"),
             QRectF(0, 0.5, 40, 4))
        .fonte = RelFontePadrao(8, true);
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"), somas, QString::fromLatin1(m));
    // Comes last, once the visible columns are settled and the sums are in place.
    FechaColunas(*this, cols);
}

// ---- cancelled documents -----------------------------------------------------------------------

TFormFinancRelatCancelado::TFormFinancRelatCancelado(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRelatCancelado"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Registros Cancelados."));
    lay->addWidget(titulo);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    f->addRow(QStringLiteral("Operador (0 - Geral):"), CodigoComNome(p, edtOperador, "edtOperador", lblOperador, "lblOperador", 4));
    lblPessoaRotulo = NovoRotulo(p, "lblPessoaRotulo", QStringLiteral("Cliente (0 - Geral):"));
    f->addRow(lblPessoaRotulo, CodigoComNome(p, edtPessoa, "edtPessoa", lblPessoa, "lblPessoa"));
    f->addRow(QStringLiteral("Supervisor (0 - Geral):"), CodigoComNome(p, edtSupervisor, "edtSupervisor", lblSupervisor, "lblSupervisor", 4));
    lay->addLayout(f);
    lay->addStretch();
    AoSair(edtOperador, [this] { ProcuraCodigo(QStringLiteral("tUsers"), edtOperador, lblOperador); });
    AoSair(edtSupervisor, [this] { ProcuraCodigo(QStringLiteral("tUsers"), edtSupervisor, lblSupervisor); });
    AoSair(edtPessoa, [this] {
        ProcuraCodigo(QStringLiteral("tPessoa"), edtPessoa, lblPessoa, RestricaoComDocumentos(tabelaDoTag(Receber())));
    });
}

void TFormFinancRelatCancelado::FormShow()
{
    TFormConfRelat2::FormShow();
    // This is also the start of the printed title, which ProcessarRelat takes from windowTitle(),
    // so the form has to be shown before a run.
    setWindowTitle(Receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar"));
    lblPessoaRotulo->setText(Receber() ? QStringLiteral("Cliente (0 - Geral):") : QStringLiteral("Fornecedor (0 - Geral):"));
    for (QLineEdit *e : {edtOperador, edtPessoa, edtSupervisor}) e->setText(QStringLiteral("0"));
    for (QLabel *l : {lblOperador, lblPessoa, lblSupervisor}) l->setText(QStringLiteral("Geral"));
}

void TFormFinancRelatCancelado::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtOperador, edtPessoa, edtSupervisor},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Operador"),
                   Receber() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), QStringLiteral("Supervisor")});
    ChecaPeriodo(edtDt1, edtDt2);
    ParametrosCancelados p;
    p.receber = Receber();
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.operador = StrToInt2(edtOperador->text());
    p.pessoa = StrToInt2(edtPessoa->text());
    p.supervisor = StrToInt2(edtSupervisor->text());
    p.codfil = SessaoAtual().codFilial;
    Cancelados(p, resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Movimento não encontrado."));
    for (const char *m : {"tPessoa", "tReceber"})
        if (TTabela *t = Dados().Modelo(QString::fromLatin1(m))) SQL_CopiaCampos(*t, resultado);
    RotulaCampos(resultado, {{"vencto", "Vencimento"}, {"valor", "Valor"}, {"valorab", "Aberto"}, {"dtstatus", "Dt.Status"}});
    FormataCampos(resultado, {"valor", "valorab"}, QStringLiteral("#,##0.00"));
    // Unlike in the settled list, the filters are named even when they restrict nothing: an
    // operator left as FormShow set it prints as "0.Geral".
    const QString titulo = windowTitle() + QStringLiteral(" - Contas Canceladas entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                           edtDt2->Texto() + QStringLiteral(" | Operador: ") + QString::number(p.operador) + u'.' +
                           lblOperador->text().trimmed() + QStringLiteral(" | \n | Supervisor: ") + QString::number(p.supervisor) + u'.' +
                           lblSupervisor->text().trimmed() + QStringLiteral(" | \nNome:  ") + QString::number(p.pessoa) + u'.' +
                           lblPessoa->text().trimmed();
    // There is no report class for this listing; SQL_Totaliza gets the rows and the fields to
    // total, as one string parted by semicolons.
    SQL_Totaliza(titulo, resultado, QStringLiteral("VALOR;VALORAB"));
}
