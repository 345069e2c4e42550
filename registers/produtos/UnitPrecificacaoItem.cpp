/*
 * Builds the pricing screen in code and drives it around one tPrecificacao object, which holds the
 * product, its last purchase and the three price compositions. FormShow has that object load and
 * compute, copies the results into the fields and paints the grid through mostra. From then on the
 * fields are the input, and btnCalcularClick hands them back for a new calculation. btnOkClick
 * closes the form and, when a changed price is to be kept, writes it with its log entry in one
 * transaction. The handlers rely on Aviso not returning, so a refused value ends the method at
 * that line.
 */
#include "registers/produtos/UnitPrecificacaoItem.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Only the cost asks for four decimals; the sale price and the rates keep the default of two.
TEditNum *numero(QWidget *pai, const char *nome, bool percentual, int decimais = 2)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (percentual)
        e->SetPercentual(true);
    e->SetDecimais(decimais);
    return e;
}

QString d2(Currency v) { return CurrToStr2(2, v); }

}  // namespace

TFormPrecificacaoItem::TFormPrecificacaoItem(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Precificação de Item"));
    auto *v = new QVBoxLayout(this);
    auto *produto = new QLabel(this);
    produto->setObjectName(QStringLiteral("lblProduto"));
    v->addWidget(produto);
    auto *compra = new QLabel(this);
    compra->setObjectName(QStringLiteral("lblCompra"));
    v->addWidget(compra);
    auto *f = new QFormLayout;
    edtCusto = numero(this, "edtCusto", false, 4);
    edtCustoFixo = numero(this, "edtCustoFixo", true);
    edtIcms = numero(this, "edtIcms", true);
    edtPis = numero(this, "edtPis", true);
    edtCofins = numero(this, "edtCofins", true);
    edtLucro = numero(this, "edtLucro", true);
    edtVenda = numero(this, "edtVenda", false);
    f->addRow(QStringLiteral("Custo:"), edtCusto);
    f->addRow(QStringLiteral("Custo Fixo:"), edtCustoFixo);
    f->addRow(QStringLiteral("ICMS:"), edtIcms);
    f->addRow(QStringLiteral("PIS:"), edtPis);
    f->addRow(QStringLiteral("COFINS:"), edtCofins);
    f->addRow(QStringLiteral("Lucro:"), edtLucro);
    f->addRow(QStringLiteral("Preço de Venda:"), edtVenda);
    v->addLayout(f);
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These ten headings are matched by position with the values that mostra adds to a row, so a
    // column added or moved here must be added or moved there too.
    grid->SetColunas({QStringLiteral("Composição"), QStringLiteral("Preço"), QStringLiteral("Custo"),
                      QStringLiteral("Custo Fixo"), QStringLiteral("ICMS"), QStringLiteral("PIS"), QStringLiteral("COFINS"),
                      QStringLiteral("Lucro"), QStringLiteral("Mrg.Custo"), QStringLiteral("Mrg.Venda")});
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    const QList<QPair<const char *, QString>> b = {{"btnCalcular", QStringLiteral("Calcular")},
                                                   {"btnSugerido", QStringLiteral("Aplicar Sugerido")},
                                                   {"btnOk", QStringLiteral("OK")},
                                                   {"btnCancelar", QStringLiteral("Cancelar")}};
    // The buttons get their object names here because the connections below find them by name; the
    // loop has to run before them. With autoDefault off, Enter in a field does not press one of
    // these buttons.
    for (const auto &[nome, texto] : b) {
        auto *btn = new QPushButton(texto, this);
        btn->setObjectName(QString::fromLatin1(nome));
        btn->setAutoDefault(false);
        h->addWidget(btn);
    }
    v->addLayout(h);
    connect(Controle<QPushButton>(QStringLiteral("btnCalcular")), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnCalcularClick(); }); });
    connect(Controle<QPushButton>(QStringLiteral("btnSugerido")), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnSugeridoClick(); }); });
    connect(Controle<QPushButton>(QStringLiteral("btnOk")), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnOkClick(); }); });
    // Cancelling only closes the window. ok_ is set nowhere but in btnOkClick, which is how isOk()
    // tells a confirmed price from a dropped one.
    connect(Controle<QPushButton>(QStringLiteral("btnCancelar")), &QPushButton::clicked, this, &QWidget::close);
    resize(820, 420);
}

void TFormPrecificacaoItem::FormShow()
{
    TFormPadrao::FormShow();
    // A product given through SetProduto wins; without one the form's tag is taken as the product
    // code.
    if (produto_ <= 0)
        produto_ = Tag();
    // The caller may have put a price in edtVenda before showing the form. It is kept aside here
    // and wins over the stored price below when it is above zero.
    const Currency vendaInformada = edtVenda->Valor();
    precificacao_.CalculaUltimaCompra(produto_);
    const tEstoquePreco &e = precificacao_.GetEstoque();
    const tCompra &c = precificacao_.Compra();
    Controle<QLabel>(QStringLiteral("lblProduto"))->setText(QStringLiteral("%1 - %2").arg(e.codigo).arg(e.nome));
    Controle<QLabel>(QStringLiteral("lblCompra"))
        ->setText(c.codigo > 0 ? QStringLiteral("Última compra: %1 em %2, custo unitário %3")
                                     .arg(c.codigo).arg(c.data.toString(QStringLiteral("dd/MM/yyyy")), d2(c.unitario))
                               : QStringLiteral("Sem compra registrada: custo do cadastro."));
    // With a purchase found, its unit cost is the starting point; otherwise the cost in the
    // product's register is used, in step with the text chosen for lblCompra above.
    edtCusto->SetValor(c.codigo > 0 ? c.unitario : e.custo);
    edtCustoFixo->SetValor(e.custoFixo);
    edtIcms->SetValor(e.icmsPreco());
    edtPis->SetValor(e.aliqPis);
    edtCofins->SetValor(e.aliqCofins);
    edtLucro->SetValor(e.lucro);
    edtVenda->SetValor(vendaInformada > Currency() ? vendaInformada : e.venda);
    // The grid shows the compositions left by CalculaUltimaCompra; the fields enter them only with
    // btnCalcularClick.
    mostra();
}

void TFormPrecificacaoItem::mostra()
{
    grid->Limpar();
    auto linha = [&](const QString &nome, const tComposicaoPreco &k) {
        // A composition that could not be computed shows its name and a dash, so its figures are
        // not mistaken for a real price.
        if (!k.valido) {
            grid->Adicionar({nome, QStringLiteral("-")});
            return;
        }
        grid->Adicionar({nome, d2(k.venda), d2(k.custo), d2(k.custoFixo), d2(k.icms), d2(k.pis), d2(k.cofins), d2(k.lucro),
                         d2(k.margemCusto) + u'%', d2(k.percLucro) + u'%'});
    };
    linha(QStringLiteral("Venda"), precificacao_.GetVenda());
    linha(QStringLiteral("Sugerido"), precificacao_.GetSugerido());
    linha(QStringLiteral("Mínimo"), precificacao_.GetMinimo());
}

void TFormPrecificacaoItem::btnCalcularClick()
{
    // The arguments run from sale price to cost, nearly the reverse of the order on screen. All of
    // them are Currency, so two swapped by mistake would still compile.
    const bool ok = precificacao_.Calcula(edtVenda->Valor(), edtLucro->Valor(), edtCofins->Valor(), edtPis->Valor(),
                                          edtIcms->Valor(), edtCustoFixo->Valor(), edtCusto->Valor());
    // Repainted before the warning, so the grid already reflects this calculation when the message
    // appears.
    mostra();
    if (!ok)
        Aviso(precificacao_.ErroCalculo());
}

void TFormPrecificacaoItem::btnSugeridoClick()
{
    // The first calculation refreshes the suggestion from the fields as they stand, and if it
    // fails Aviso stops the method before the price is overwritten. The second one runs with the
    // suggested price in place, so the grid describes the price now chosen.
    btnCalcularClick();
    edtVenda->SetValor(precificacao_.GetSugerido().venda);
    btnCalcularClick();
}

void TFormPrecificacaoItem::btnOkClick()
{
    const Currency venda = edtVenda->Valor();
    if (venda <= Currency()) {
        edtVenda->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Preço de Venda\"."));
    }
    if (!naoSalvar_) {
        const tEstoquePreco &e = precificacao_.GetEstoque();
        // An unchanged price writes nothing, so ultvenda keeps the last price that really
        // differed. Going from 10.00 to 12.50 stores 10.00 in ultvenda and 12.50 in venda.
        if (venda != e.venda) {
            // The price, its log entry and the branch data belong together: the transaction is
            // confirmed only after all of them went through.
            TransacaoSql transacao;
            SQL_Executa(QStringLiteral("UPDATE estoque SET ultvenda = venda, usrultvnd = :u, dtultvnd = :d, venda = :v, "
                                       "alterado = :d, useratu = :u WHERE codigo = :c"),
                        {{QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("d"), SQL_AcertaRelogio()},
                         {QStringLiteral("v"), QVariant::fromValue(venda)},
                         {QStringLiteral("c"), e.codigo}});
            tStoredProc sp(&Dados());
            sp.SetProcedureName(QStringLiteral("usp_IncluiLogCad"));
            // e still holds the values read when the form opened, so e.venda is the old price here
            // even though the UPDATE has already run.
            sp.SetParams({QStringLiteral("ESTOQUE"), QStringLiteral("VENDA"), e.codigo, e.venda.toDecimalText(4),
                          venda.toDecimalText(4), SessaoAtual().codUsuario});
            sp.ExecProc();
            if (tConfig::CompraCustoPorFilial())
                SQL_AtualizaEstoqueAux(e.codigo, true, false, false, false);
            transacao.Confirma();
        }
    }
    // Reached whether the price was stored, was unchanged or is only handed back, so the caller
    // reads the result from edtVenda in each case.
    ok_ = true;
    accept();
}
