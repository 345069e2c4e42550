/*
 * Two report screens for quotations. The first takes two quotation numbers, checks that both exist
 * and differ, runs the comparison query and passes the result to SQL_Totaliza. The second works on
 * the quotation in its Tag: FormShow fills the supplier list, and ProcessarRelat prints the
 * winners for the chosen entry. Its F7 button turns one supplier's winners into an order through a
 * callback that must have been installed with SetAbrePedido. The checks in both screens count on
 * Aviso not returning, since the lines after each one use the value just tested.
 */
#include "purchasing/cotacao/UnitCompraCotacaoRelat.h"

#include "purchasing/documento/RelatoriosItensCompra.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = ParametroSql;

// The callback lives in a function-local static, so it exists whenever SetAbrePedido is first
// called, whatever the start-up order. Until then it is empty, which btnF7Click tests before
// calling it.
std::function<void(int, int)> &abrePedido()
{
    static std::function<void(int, int)> f;
    return f;
}

// The list entry with this text carries 0 as its data, so Fornecedor() returns 0 and
// ProcessarRelat builds the report for the quotation as a whole.
const QString kGeral = QStringLiteral("::: GERAL :::");

}  // namespace

// --- comparison ---------------------------------------------------------------------

TFormCompraCotacaoRelatComparativo::TFormCompraCotacaoRelatComparativo(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoRelatComparativo"));
    setWindowTitle(QStringLiteral("Comparativo de Preços"));
    auto *f = new QFormLayout(pnlCampos());
    // Addresses of the member pointers, so that one loop can create and assign the widgets of both
    // rows.
    QLineEdit **edits[] = {&edtCotacao1, &edtCotacao2};
    QLabel **datas[] = {&pnlData1, &pnlData2};
    QLabel **obs[] = {&pnlObs1, &pnlObs2};
    for (int i = 0; i < 2; ++i) {
        *edits[i] = NovoEditDigitos(pnlCampos(), QStringLiteral("edtCotacao%1").arg(i + 1), 6);
        *datas[i] = NovoPainel(pnlCampos(), QStringLiteral("pnlData%1").arg(i + 1), 110);
        *obs[i] = NovoPainel(pnlCampos(), QStringLiteral("pnlObs%1").arg(i + 1), 260);
        auto *linha = new QHBoxLayout;
        linha->addWidget(*edits[i]);
        linha->addWidget(new QLabel(QStringLiteral("Data:"), pnlCampos()));
        linha->addWidget(*datas[i]);
        linha->addWidget(*obs[i], 1);
        f->addRow(QStringLiteral("Cotação %1:").arg(i + 1), linha);
        // i is captured by value because the handler runs long after the loop has ended; it passes
        // 1 or 2.
        AoSairProtegido(*edits[i], [this, i] { edtCotacaoExit(i + 1); });
    }
}

// Clears the date and note before looking up the number, so a field that was emptied, or a number
// that is not found, does not keep the details of the previous quotation.
void TFormCompraCotacaoRelatComparativo::edtCotacaoExit(int qual)
{
    QLineEdit *e = qual == 1 ? edtCotacao1 : edtCotacao2;
    QLabel *d = qual == 1 ? pnlData1 : pnlData2;
    QLabel *o = qual == 1 ? pnlObs1 : pnlObs2;
    d->clear();
    o->clear();
    if (e->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QStringLiteral("tCotacao"));
    // Columns and widgets pair up by position: CODIGO goes to the edit, DATA to the date panel and
    // OBS to the note panel.
    if (m) SQL_Browser(*m, e->text(), QStringLiteral("CODIGO;DATA;OBS"), {e, d, o});
}

void TFormCompraCotacaoRelatComparativo::ProcessarRelat()
{
    VerificaEdits({edtCotacao1, edtCotacao2}, {QStringLiteral("Cotação 1"), QStringLiteral("Cotação 2")});
    const int c1 = edtCotacao1->text().toInt(), c2 = edtCotacao2->text().toInt();
    // The numbers are compared as integers, so "12" and "000012" count as the same quotation.
    if (c1 == c2) Aviso(QStringLiteral("Cotação 1 não pode ser igual a Cotação 2."));
    TQuery cab;
    QStringList linhas;
    // Runs in the order c1, c2 so that the heading lines follow the same order as the columns
    // Preço 1 and Preço 2.
    for (int c : {c1, c2}) {
        SQL_Consulta(QStringLiteral("SELECT data, obs FROM cotacao WHERE codigo = :c"), {P{QStringLiteral("c"), c}}, &cab);
        if (cab.IsEmpty()) Aviso(QStringLiteral("Cotação nº ") + QString::number(c) + QStringLiteral(" não encontrada."));
        linhas << QStringLiteral("Cotação ") + QString::number(c) + QStringLiteral(" de ") +
                      cab.Fields(0).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                      cab.Fields(1).AsString().trimmed();
    }
    MsgStatus(QStringLiteral("Aguarde, processando relatório..."));
    const ConsultaGestor c = SqlComparativoCotacoes(c1, c2);
    TQuery q;
    if (SQL_Consulta(c.sql, c.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    // Must come before the display format of CUSTO is read below, because the product model is
    // where that field gets its properties.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, q);
    const QString formato = q.FieldByName(QStringLiteral("CUSTO")).Propriedades().displayFormat.isEmpty()
                                ? QStringLiteral("###,###,##0.00")
                                : q.FieldByName(QStringLiteral("CUSTO")).Propriedades().displayFormat;
    // Both price columns borrow the format of the cost, or two decimals when the cost has none, so
    // the three values read alike.
    for (int i = 1; i <= 2; ++i) {
        TField &f = q.FieldByName(QStringLiteral("PRECO%1").arg(i));
        f.SetDisplayLabel(QStringLiteral("Preço %1").arg(i));
        f.SetDisplayFormat(formato);
    }
    TField &quant = q.FieldByName(QStringLiteral("QUANTIDADE"));
    quant.SetDisplayLabel(QStringLiteral("Quantidade"));
    quant.SetDisplayWidth(q.FieldByName(QStringLiteral("PRECO1")).Propriedades().displayWidth);
    MsgStatus();
    SQL_Totaliza(QStringLiteral("Listagem Comparativo entre Cotações nº ") + QString::number(c1) + QStringLiteral(" e ") +
                     QString::number(c2) + u'\n' + linhas.join(u'\n'),
                 q);
}

// --- winners ------------------------------------------------------------------------

void TFormCompraCotacaoRelatGanhadores::SetAbrePedido(std::function<void(int, int)> abre) { abrePedido() = std::move(abre); }

TFormCompraCotacaoRelatGanhadores::TFormCompraCotacaoRelatGanhadores(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraCotacaoRelatGanhadores"));
    setWindowTitle(QStringLiteral("Relação de Ganhadores"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = new QFormLayout;
    pnlCotacao = NovoPainel(pnlCampos(), "pnlCotacao", 90);
    boxFornecedor = NovaLista(pnlCampos(), "boxFornecedor", {});
    boxFornecedor->setMinimumWidth(320);
    f->addRow(QStringLiteral("Cotação:"), pnlCotacao);
    f->addRow(QStringLiteral("Fornecedores:"), boxFornecedor);
    lay->addLayout(f);
    auto *vendido = new QHBoxLayout;
    boxVendido = NovaCaixa(pnlCampos(), "boxVendido", QStringLiteral("Exibir Quantidade Vendida - Data Inicial/Final:"));
    edtDt1 = NovoControle<TEditDate>(pnlCampos(), "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pnlCampos(), "edtDt2");
    vendido->addWidget(boxVendido);
    vendido->addWidget(edtDt1);
    vendido->addWidget(edtDt2);
    vendido->addStretch();
    lay->addLayout(vendido);
    boxEstoque = NovaCaixa(pnlCampos(), "boxEstoque", QStringLiteral("Exibir o saldo atual em estoque."));
    boxCusto = NovaCaixa(pnlCampos(), "boxCusto", QStringLiteral("Exibir o custo atual em cadastro."));
    lay->addWidget(boxEstoque);
    lay->addWidget(boxCusto);
    QPushButton *f7 = NovoBotao(pnlCampos(), "btnF7", QStringLiteral("F7 - Gerar Pedido de Compra"));
    lay->addWidget(f7);
    connect(f7, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF7Click(); }); });
    // Keeps the two dates usable only while the sold quantity is asked for.
    connect(boxVendido, &QCheckBox::toggled, this, [this](bool on) { AcessarEnabled({edtDt1, edtDt2}, on); });
}

void TFormCompraCotacaoRelatGanhadores::FormShow()
{
    TFormConfRelat2::FormShow();
    pnlCotacao->setText(QString::number(Tag()));
    boxVendido->setChecked(false);
    // Needed besides the toggled handler: setChecked(false) on a box that is already clear emits
    // no signal, so on the first showing the dates would stay enabled.
    AcessarEnabled({edtDt1, edtDt2}, false);
    boxEstoque->setChecked(true);
    boxCusto->setChecked(true);
    PeriodoDoMes(edtDt1, edtDt2);
    MsgStatusEscopo status;
    MsgStatus(QStringLiteral("Aguarde..."));
    boxFornecedor->clear();
    boxFornecedor->addItem(kGeral, 0);
    TQuery q;
    // DISTINCT gives one entry per supplier however many products it quoted. The LEFT JOIN keeps a
    // supplier with no row in cliente, which then shows its number and an empty name.
    SQL_Consulta(QStringLiteral("SELECT DISTINCT p.fornec, c.nome FROM cotpreco p LEFT JOIN cliente c ON c.codigo = p.fornec "
                                "WHERE p.codigo = :c ORDER BY c.nome, p.fornec"),
                 {P{QStringLiteral("c"), Tag()}}, &q);
    // The number is padded to six digits for display, as 42 in "000042 - ", while the plain
    // integer is stored as the item data that Fornecedor() reads.
    for (; !q.Eof(); q.Next())
        boxFornecedor->addItem(QStringLiteral("%1").arg(q.Fields(0).AsInteger(), 6, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
                                   q.Fields(1).AsString().trimmed(),
                               q.Fields(0).AsInteger());
    boxFornecedor->setCurrentIndex(0);
}

// Returns 0 both for the general entry and for no selection at all. Callers that must tell them
// apart run checaFornecedor first.
int TFormCompraCotacaoRelatGanhadores::Fornecedor() const
{
    return boxFornecedor->currentIndex() < 0 ? 0 : boxFornecedor->currentData().toInt();
}

void TFormCompraCotacaoRelatGanhadores::checaFornecedor()
{
    if (boxFornecedor->currentIndex() < 0) Aviso(QStringLiteral("Favor selecionar um fornecedor."));
}

void TFormCompraCotacaoRelatGanhadores::ProcessarRelat()
{
    checaFornecedor();
    ParametrosGanhadores p;
    p.cotacao = Tag();
    p.fornec = Fornecedor();
    p.filialAtual = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    const bool vendido = boxVendido->isChecked();
    // The period is checked and filled in only when sold quantities are wanted; otherwise a bad
    // date in the disabled fields cannot stop the report.
    if (vendido) {
        VerificaPeriodo(edtDt1, edtDt2);
        p.inicio = edtDt1->Data();
        p.fim = edtDt2->Data();
    }
    const ConsultaGestor c = SqlGanhadores(p);
    TQuery q;
    if (SQL_Consulta(c.sql, c.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    const QString numero = QStringLiteral("%1").arg(Tag(), 6, 10, QLatin1Char('0'));
    // For quotation 37 the title contains "nº 000037", followed by the supplier's list text when
    // one was chosen.
    QString titulo = p.fornec > 0 ? QStringLiteral("Cotação nº ") + numero + QStringLiteral(" - Melhores Opções de ") +
                                        boxFornecedor->currentText()
                                  : QStringLiteral("Relação dos Ganhadores da Cotação nº ") + numero;
    if (vendido)
        titulo += QStringLiteral(" | Apuração em Vendas entre ") + p.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" a ") + p.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // q is declared before this form and so is destroyed after it, which keeps the data alive
    // while the report reads it.
    TFormRelatCompraCotacaoGanhadores r(boxEstoque->isChecked(), vendido, boxCusto->isChecked());
    r.SetDataSet(q);
    r.SetTitulo(titulo);
    MsgStatus();
    r.Visualizar();
}

void TFormCompraCotacaoRelatGanhadores::btnF7Click()
{
    checaFornecedor();
    const int fornec = Fornecedor();
    // The general entry is accepted for the report but not here, because an order is made for a
    // single supplier.
    if (fornec <= 0) Aviso(QStringLiteral("Favor selecionar o Fornecedor."));
    if (!abrePedido()) Aviso(QStringLiteral("Função indisponível neste momento."));
    // Has to run before the order form is opened: a result of 0 means the supplier won nothing,
    // and the form is not shown.
    if (ItensPedidoDosGanhadores(Tag(), fornec) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    abrePedido()(Tag(), fornec);
}
