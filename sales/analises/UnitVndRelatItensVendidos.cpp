/*
 * Builds the parameter screen of the items sold report, keeps its filter list and turns both into
 * a query whose result leaves by one of three ways. The option chosen in boxOp decides which value
 * fields show; edtCodExit resolves a typed code, btnIncFiltroClick adds the line to filtro_, and
 * mostraFiltros redraws the grid from it. ProcessarRelat gathers the screen through Parametros,
 * validates, and runs the SQL into the shared query Dados().tQry1. From there the rows go to the
 * printed report, the label form or the minimum stock form.
 */
#include "sales/analises/UnitVndRelatItensVendidos.h"

#include "sales/analises/FiltroAnaliseTela.h"
#include "sales/analises/UnitVndRelatItensVendidos_ExportEstMinimo.h"

#include "registers/labels/UnitEtiq_Avulso.h"

#include "fiscal/nfe/Tributos.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// One destination for the whole process, shared by every instance of the form. It starts as an
// empty function, which ProcessarRelat tests before calling it.
std::function<void(TFormRelatVndItensVendidos &)> &Destino()
{
    static std::function<void(TFormRelatVndItensVendidos &)> d;
    return d;
}

// The two options whose value is a range rather than a code. They are recognised by their label,
// so the texts here must stay equal to the ones filtro_.opcoes() puts in boxOp.
bool Margem(const QString &op) { return op == QLatin1String("Mrg.Lucro") || op == QLatin1String("Mrg.Venda"); }

TEditNum *Numero(QWidget *p, const char *nome, int decimais)
{
    auto *e = NovoEditNum(p, nome, decimais);
    e->setMaximumWidth(100);
    return e;
}

} // namespace

// Replaces the destination for all later reports. Passing an empty function brings the preview
// back.
void TFormVndRelatItensVendidos::SetDestinoRelatorio(std::function<void(TFormRelatVndItensVendidos &)> destino)
{
    Destino() = std::move(destino);
}

// filtro_ is built in the initialiser list because the body already fills boxOp from it. The lists
// that depend on the configuration, such as boxAgrup, stay empty here and are filled in FormShow.
TFormVndRelatItensVendidos::TFormVndRelatItensVendidos(QWidget *parent)
    : TFormConfRelat2(parent),
      filtro_(FiltroRelatItensVendidos(tConfig::UsaVendedor(), tConfig::Est_InfoFornecItem(), tConfig::Est_InfoFabricItem(),
                                       tConfig::Est_Artigo()))
{
    setObjectName(QStringLiteral("FormVndRelatItensVendidos"));
    setWindowTitle(QStringLiteral("Relação de Itens Vendidos"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoTitulo(p, "", QStringLiteral("Relação de Itens Vendidos.")));
    auto *g = new QGridLayout;
    lay->addLayout(g);
    int l = 0;
    // Adds one labelled row and moves l to the next. With a second widget, both share the cell of
    // column 1 through a nested layout, as the two dates do.
    const auto linha = [&](const QString &rotulo, QWidget *w, QWidget *w2 = nullptr) {
        g->addWidget(new QLabel(rotulo, p), l, 0);
        if (w2) {
            auto *h = new QHBoxLayout;
            h->addWidget(w);
            h->addWidget(w2);
            h->addStretch();
            g->addLayout(h, l, 1);
        } else {
            g->addWidget(w, l, 1);
        }
        ++l;
    };
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    linha(QStringLiteral("Data Inicial/Final:"), edtDt1, edtDt2);
    edtQuant = Numero(p, "edtQuant", 3);
    linha(QStringLiteral("Qt. Mínima:"), edtQuant);
    boxSituacao = NovaLista(p, "boxSituacao", {QStringLiteral("Geral"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    linha(QStringLiteral("Situação:"), boxSituacao);
    boxAgrup = NovaLista(p, "boxAgrup", {});
    linha(QStringLiteral("Agrupamento:"), boxAgrup);
    BoxTribICM = NovaLista(p, "BoxTribICM", {});
    linha(QStringLiteral("Tributação ICMS:"), BoxTribICM);
    BoxTribPis = NovaLista(p, "BoxTribPis", {});
    linha(QStringLiteral("Trib. PIS/COFINS:"), BoxTribPis);
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Valor"),
                                         QStringLiteral("Lucro Custo"), QStringLiteral("Lucro Venda")});
    linha(QStringLiteral("Ordenar por:"), boxOrdem);
    // The position in this list is what LinhaFiltroItens stores and what the Filtro constants are
    // compared with, so the options must keep the order filtro_ gives them.
    boxOp = NovaLista(p, "boxOp", filtro_.opcoes());
    linha(QStringLiteral("Filtro:"), boxOp);

    // the value of the filter: a code with its name, a text or a range
    lblCod = NovoRotulo(p, "lblCod");
    auto *valor = new QHBoxLayout;
    edtCod = NovoEditDigitos(p, "edtCod", 6);
    edtCod->setMaximumWidth(80);
    edtNome = NovoPainel(p, "edtNome", 220);
    // Never shown: it carries the key of the purchase note found by edtCodExit until
    // btnIncFiltroClick copies it to the filter line.
    pkCod = NovoEdit(p, "pkCod");
    pkCod->setVisible(false);
    edtDescricao = NovoEdit(p, "edtDescricao", 40);
    // Upper-cases while typing. textEdited fires only for the user's edits, so the setText below
    // does not call this again; setText moves the cursor to the end, which is why the position is
    // kept and restored.
    connect(edtDescricao, &QLineEdit::textEdited, edtDescricao, [this](const QString &t) {
        const int pos = edtDescricao->cursorPosition();
        edtDescricao->setText(t.toUpper());
        edtDescricao->setCursorPosition(pos);
    });
    edtValor1 = Numero(p, "edtValor1", 3);
    edtValor2 = Numero(p, "edtValor2", 3);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCod, edtNome, edtDescricao, edtValor1, edtValor2}) valor->addWidget(w);
    valor->addStretch();
    g->addWidget(lblCod, l, 0);
    g->addLayout(valor, l++, 1);

    auto *botoes = new QHBoxLayout;
    btnIncFiltro = NovoBotao(p, "btnIncFiltro", QStringLiteral("Incluir"));
    btnDelFiltro = NovoBotao(p, "btnDelFiltro", QStringLiteral("Apagar"));
    btlLimpaFiltro = NovoBotao(p, "btlLimpaFiltro", QStringLiteral("Limpar"));
    for (QPushButton *b : {btnIncFiltro, btnDelFiltro, btlLimpaFiltro}) botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);
    gFiltro = NovoControle<tGrade>(p, "gFiltro");
    gFiltro->setMinimumHeight(90);
    lay->addWidget(gFiltro);

    boxSintetico = NovaCaixa(p, "boxSintetico", QStringLiteral("Visualização Sintética (por Agrupamento)."));
    boxPreco = NovaCaixa(p, "boxPreco", QStringLiteral("Incluir preço de Venda e Custo atual."));
    boxDevoluc = NovaCaixa(p, "boxDevoluc", QStringLiteral("Considerar devoluções."));
    boxUltCompra = NovaCaixa(p, "boxUltCompra", QStringLiteral("Incluir dados da últ. compra."));
    boxTotalizador = NovaCaixa(p, "boxTotalizador", QStringLiteral("Incluir indicadores de Totalizador/Margem"));
    BoxMedQt = NovaCaixa(p, "BoxMedQt", QStringLiteral("Incluir Média de Quantidade Diária."));
    boxAgrupGradeCor = NovaCaixa(p, "boxAgrupGradeCor", QStringLiteral("Discriminar Grade/Cor."));
    boxDevoluc->setChecked(true);
    boxTotalizador->setChecked(true);
    // the options in two columns, the ways out below them
    auto *opcoes = new QGridLayout;
    int n = 0;
    for (QCheckBox *c : {boxSintetico, boxPreco, boxDevoluc, boxUltCompra, boxTotalizador, BoxMedQt, boxAgrupGradeCor}) {
        // Fills row by row, two to a row: the fifth box (n = 4) lands in row 2, column 0, and the
        // seventh (n = 6) stands alone in row 3.
        opcoes->addWidget(c, n / 2, n % 2);
        ++n;
    }
    lay->addLayout(opcoes);
    boxRelat = NovoControle<QRadioButton>(p, "boxRelat");
    boxRelat->setText(QStringLiteral("Exibir os dados em Relatório."));
    boxEtiq = NovoControle<QRadioButton>(p, "boxEtiq");
    boxEtiq->setText(QStringLiteral("Exportar para emissão de Etiquetas."));
    RadioButton3 = NovoControle<QRadioButton>(p, "RadioButton3");
    RadioButton3->setText(QStringLiteral("Processar os dados na Quantidade Mínima do Estoque."));
    // Checked before the signals are connected, so boxRelatClick does not run here; FormShow calls
    // it instead. The three buttons exclude each other because they share the same parent. Later,
    // one change of choice fires toggled twice, for the button left and the one taken, which is
    // harmless as boxRelatClick only reads the present state.
    boxRelat->setChecked(true);
    for (QRadioButton *r : {boxRelat, boxEtiq, RadioButton3}) {
        lay->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { boxRelatClick(); });
    }
    btnCtrlL = relatfinanc::BotaoFiliais(this, p);
    lay->addWidget(btnCtrlL, 0, Qt::AlignLeft);
    lay->addStretch();

    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCod, [this] { edtCodExit(); });
    AoClicarProtegido(btnIncFiltro, [this] { btnIncFiltroClick(); });
    AoClicarProtegido(btnDelFiltro, [this] { btnDelFiltroClick(); });
    AoClicarProtegido(btlLimpaFiltro, [this] { btlLimpaFiltroClick(); });
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    setPergunta(QString());
}

void TFormVndRelatItensVendidos::FormShow()
{
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    // Cleared first so that showing the form again does not repeat the entries. The labels must
    // match the ones agrupamento() compares.
    boxAgrup->clear();
    boxAgrup->addItems({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Cliente")});
    if (tConfig::Est_InfoFornecItem()) boxAgrup->addItem(QStringLiteral("Fornecedor"));
    if (tConfig::UsaVendedor()) boxAgrup->addItem(QStringLiteral("Vendedor"));
    if (tConfig::Est_InfoFabricItem()) boxAgrup->addItem(QStringLiteral("Fabricante"));
    if (tConfig::Est_GradeCor()) boxAgrup->addItem(QStringLiteral("Grade/Cor"));
    boxAgrupGradeCor->setVisible(tConfig::Est_GradeCor());
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    gFiltro->SetColunas({QStringLiteral("Filtro"), QStringLiteral("Descrição"), QStringLiteral("Index"), QStringLiteral("Flags"),
                         QString(), QString()});
    // Position, key and the two range values travel in the grid but are not shown to the user.
    for (int c = 2; c <= 5; ++c) gFiltro->setColumnHidden(c, true);
    gFiltro->ExpandirColuna(1);
    boxOp->setCurrentIndex(FiltroNenhum);
    // Called directly as well, since setting the index emits no signal when it is already the
    // current one, and the value fields would then keep their old visibility.
    boxOpClick();
    PreencheFiltrosTributos(BoxTribICM, BoxTribPis);
    boxRelatClick();
    FocusPrin();
}

// Shows the value fields that fit the chosen option: code and name, free text, or a range.
// btnIncFiltroClick later relies on this visibility to know which of them to check and read.
void TFormVndRelatItensVendidos::boxOpClick()
{
    const int pos = boxOp->currentIndex();
    const QString op = boxOp->currentText();
    // A code is the default kind: whatever is not the empty option, the description or a margin is
    // looked up by code.
    const bool codigo = pos > FiltroNenhum && pos != FiltroDescricao && !Margem(op);
    lblCod->setText(op + QStringLiteral(":"));
    lblCod->setVisible(pos > FiltroNenhum);
    edtCod->setVisible(codigo);
    edtNome->setVisible(codigo);
    edtDescricao->setVisible(pos == FiltroDescricao);
    edtValor1->setVisible(Margem(op));
    edtValor2->setVisible(Margem(op));
    // The old code, name and key are dropped on a change of option, so a key found for a purchase
    // note cannot be stored with a line of another kind.
    edtCod->clear();
    edtNome->clear();
    pkCod->clear();
    edtDescricao->clear();
}

// Resolves the typed code on leaving the field, each option against its own source. Options
// without a code have nothing to look up and return at once.
void TFormVndRelatItensVendidos::edtCodExit()
{
    const int pos = boxOp->currentIndex();
    const QString op = boxOp->currentText();
    if (pos <= FiltroNenhum || pos == FiltroDescricao || Margem(op)) return;
    const QString cod = edtCod->text().trimmed();
    // Purchase notes go apart because they need a third field, pkCod, besides the code and the
    // name.
    if (pos == FiltroNfCompra) {
        ProcuraCompraFiltro(edtCod, edtNome, pkCod);
        return;
    }
    // quotations by their note; customers among every person, suppliers and
    // makers among the persons registered as such
    QString modelo, nome = QStringLiteral("NOME"), restricao;
    // Quotations and customers are told by position, suppliers and makers by label. What matches
    // none of these goes to the general lookup in the last branch.
    if (pos == FiltroCotacao) {
        modelo = QStringLiteral("tCotacao");
        nome = QStringLiteral("OBS");
    } else if (pos == FiltroCliente) {
        modelo = QStringLiteral("tPessoa");
    } else if (op == QLatin1String("Fornecedor") || op == QLatin1String("Fabricante")) {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE ( cliente.tpcad IN ('F', 'B') ) ");
    } else {
        // The segment option carries another spelling in the filter list, so its name is replaced
        // here; the other options are passed with their own label.
        ProcuraFiltroAnalise(pos == FiltroSeguimento ? QStringLiteral("Segmento") : op, edtCod, edtNome);
        return;
    }
    TTabela *m = Dados().Modelo(modelo);
    if (!m) return;
    // Must be a named variable: it has to live until SQL_Browser below has run, and a temporary
    // would be destroyed at the end of this line.
    RestricaoConsulta r(restricao);
    SQL_Browser(*m, cod, QStringList{QStringLiteral("CODIGO"), nome}, {edtCod, edtNome});
}

// Turns the visible value fields into one filter line and offers it to filtro_. The grid is then
// redrawn from the list instead of being given the row directly, so the two cannot differ.
void TFormVndRelatItensVendidos::btnIncFiltroClick()
{
    const int pos = boxOp->currentIndex();
    if (pos <= FiltroNenhum) return;
    const QString op = boxOp->currentText();
    if (edtCod->isVisible()) VerificaEdits({edtCod}, {op});
    if (edtDescricao->isVisible()) VerificaEdits({edtDescricao}, {op});
    LinhaFiltroItens l;
    l.posicao = pos;
    l.valor1 = edtValor1->Valor();
    l.valor2 = edtValor2->Valor();
    if (edtCod->isVisible()) {
        // Code and name are joined by a point: code 15 with the name ARROZ gives "15.ARROZ".
        l.descricao = edtCod->text().trimmed() + QStringLiteral(".") + edtNome->text().trimmed();
        l.chave = pkCod->text().trimmed();
        // For a purchase note the typed code is not enough; the key must have been found by
        // edtCodExit.
        if (pos == FiltroNfCompra && l.chave.isEmpty()) Aviso(QStringLiteral("Nota fiscal de compra não encontrada."));
    } else if (edtDescricao->isVisible()) {
        l.descricao = edtDescricao->text();
    }
    // An empty answer means the line was accepted; otherwise the text is the reason for the
    // refusal.
    const QString recusa = filtro_.inclui(l);
    if (!recusa.isEmpty()) Aviso(recusa);
    mostraFiltros();
    boxOp->setFocus();
}

void TFormVndRelatItensVendidos::btnDelFiltroClick()
{
    const int linha = gFiltro->Row() - 1;
    if (filtro_.linhas().isEmpty() || linha < 0 || linha >= filtro_.linhas().size()) return;
    const LinhaFiltroItens &l = filtro_.linhas().at(linha);
    if (MsgPergunta(QStringLiteral("Deseja remover o filtro declarado?\n    Filtro:  ") + l.filtro + QStringLiteral("\n    Descrição:  ") +
                    l.descricao)) {
        // l refers to the line being removed and must not be used from here on.
        filtro_.remove(linha);
        mostraFiltros();
    }
}

void TFormVndRelatItensVendidos::btlLimpaFiltroClick()
{
    if (filtro_.linhas().isEmpty()) return;
    if (MsgPergunta(QStringLiteral("Deseja limpar o(s) filtro(s) informado(s) ?"))) {
        filtro_.limpa();
        mostraFiltros();
    }
}

// Rewrites the whole grid from filtro_. The values follow the column order set in FormShow, with
// the last four going to the hidden columns.
void TFormVndRelatItensVendidos::mostraFiltros()
{
    gFiltro->Limpar();
    for (const LinhaFiltroItens &l : filtro_.linhas())
        gFiltro->Adicionar({l.filtro, l.descricao, QString::number(l.posicao), l.chave, l.valor1.toDecimalText(3),
                            l.valor2.toDecimalText(3)});
}

// These five options concern the printed report only in their enabled state: disabling a box keeps
// its check mark, and Parametros goes on reading it. The daily average and Grade/Cor boxes stay
// enabled for every way out.
void TFormVndRelatItensVendidos::boxRelatClick()
{
    const bool relat = boxRelat->isChecked();
    for (QCheckBox *c : {boxSintetico, boxPreco, boxDevoluc, boxUltCompra, boxTotalizador}) c->setEnabled(relat);
}

// Decided by text, not by index, because the entries after Cliente depend on the configuration:
// Vendedor is at index 4 when Fornecedor is listed and at 3 when it is not. An unknown or empty
// text means no grouping.
AgrupamentoRelatItens TFormVndRelatItensVendidos::agrupamento() const
{
    const QString a = boxAgrup->currentText();
    if (a == QLatin1String("Grupo")) return AgrupamentoRelatItens::Grupo;
    if (a == QLatin1String("Cliente")) return AgrupamentoRelatItens::Cliente;
    if (a == QLatin1String("Fornecedor")) return AgrupamentoRelatItens::Fornecedor;
    if (a == QLatin1String("Vendedor")) return AgrupamentoRelatItens::Vendedor;
    if (a == QLatin1String("Fabricante")) return AgrupamentoRelatItens::Fabricante;
    if (a == QLatin1String("Grade/Cor")) return AgrupamentoRelatItens::GradeCor;
    return AgrupamentoRelatItens::Nenhum;
}

// Takes a snapshot of the screen, except for the filter, which is passed by address.
ParametrosRelatItens TFormVndRelatItensVendidos::Parametros() const
{
    ParametrosRelatItens par;
    par.inicio = edtDt1->Data();
    par.fim = edtDt2->Data();
    par.qtMinima = edtQuant->Valor();
    // Index 0, Geral, gives an empty text, meaning no choice between active and inactive.
    par.situacao = boxSituacao->currentIndex() == 1 ? QStringLiteral("A") : boxSituacao->currentIndex() == 2 ? QStringLiteral("I") : QString();
    par.agrupamento = agrupamento();
    // The index is converted straight to the enum, so boxOrdem must list its entries in the order
    // of OrdemRelatItens. With nothing selected the index is -1 and becomes 0.
    par.ordem = OrdemRelatItens(qMax(0, boxOrdem->currentIndex()));
    // The first entry of both tax lists stands for no restriction, so the parameter keeps its
    // default.
    if (BoxTribICM->currentIndex() > 0) par.icms = fisco_CheckCodTributo(BoxTribICM->currentText());
    // Only the code before the first point is kept: an entry "01.Texto" gives "01".
    if (BoxTribPis->currentIndex() > 0) par.piscof = BoxTribPis->currentText().section(QLatin1Char('.'), 0, 0).trimmed();
    par.devolucoes = boxDevoluc->isChecked();
    par.ultimaCompra = boxUltCompra->isChecked();
    par.gradeCor = tConfig::Est_GradeCor() && boxAgrupGradeCor->isChecked();
    // Borrowed, not copied: the parameters must not outlive the form, and a later change to the
    // filter list shows through them.
    par.filtro = &filtro_;
    return par;
}

// Gathers what the print needs besides the rows: the title, the filter lines and the choice of
// columns. It reads the screen again, so it must run before the user can change the fields the
// query was made with.
LayoutRelatItens TFormVndRelatItensVendidos::montaTitle() const
{
    LayoutRelatItens l;
    l.titulo = TituloRelatItensVendidos(edtDt1->Data(), edtDt2->Data(), boxOrdem->currentText(), BoxTribICM->currentText(),
                                        BoxTribPis->currentText(), edtQuant->Valor(), edtQuant->text());
    l.filtros = LinhasTituloFiltro(filtro_);
    l.agrupamento = agrupamento();
    l.sintetico = boxSintetico->isChecked();
    l.precoAtual = boxPreco->isChecked();
    l.totalizador = boxTotalizador->isChecked();
    l.media = BoxMedQt->isChecked();
    l.discriminaGradeCor = tConfig::Est_GradeCor() && boxAgrupGradeCor->isChecked();
    l.dias = DiasMediaRelatItens(edtDt1->Data(), edtDt2->Data());
    return l;
}

// Runs in a fixed order: check the dates, validate the combination, query, name the fields, and
// only then hand the open query to the chosen way out.
void TFormVndRelatItensVendidos::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    const ParametrosRelatItens par = Parametros();
    const QString recusa = ValidaRelatItensVendidos(par.inicio, par.fim, boxSintetico->isChecked(), par.agrupamento);
    // No return follows, so holding back the query depends on Aviso not coming back to this point.
    if (!recusa.isEmpty()) Aviso(recusa);
    MsgStatusEscopo fecha(QStringLiteral("Verificando ocorrência em vendas..."));
    const RelatItensVendidos r = PesquisaRelatItensVendidos(par);
    TQuery &q = Dados().tQry1;
    SQL_Consulta(r.resultado.texto, r.resultado.params, &q);
    MsgStatus(QStringLiteral("Gerando relatório..."));
    // Done while the query is open and before the report is built on it, since the labels belong
    // to the fields of this result.
    RotulaCampos(q, {{"qtv", "Qt.Vendida"}, {"vnd", "Venda"}, {"vndAtu", "Vnd.Atual"}, {"custo", "Custo"},
                     {"custoAtu", "Custo Atual"}, {"QUANT", "Estoque Atual"}, {"codbar", "Cód.Barras"}});
    if (boxRelat->isChecked()) {
        TFormRelatVndItensVendidos relat(q, montaTitle());
        MsgStatus();
        if (Destino()) Destino()(relat);
        else relat.Visualizar();
    } else if (boxEtiq->isChecked()) {
        MsgStatus();
        TFormEtiq_Avulso f(this);
        f.SetTag(34);
        f.SetPeriodo(par.inicio, par.fim);
        Dialogos::Executa(f);
    } else {
        MsgStatus();
        // The minimum stock form reads tQry1 from its current row to the end, so the cursor has to
        // be on the first row when it opens.
        q.First();
        AbrirForm<TFormVndRelatItensVendidos_ExportEstMinimo>(0, true);
    }
}
