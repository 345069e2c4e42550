/*
 * Shows the cost history of one product in a grid and prints it. The product comes from SetProduto
 * or from the code field; both ways end in ExibirHistoricoCusto, which fills linhas_ and then the
 * grid from it. After a search that found rows the code field stays disabled, and FormCloseQuery
 * reads that state to tell a finished search from an empty form. Printing takes its values from
 * linhas_ but its titles and hidden columns from the grid, so the Coluna enum, the grid titles and
 * the print arrays must keep one order.
 */
#include "purchasing/historico/UnitCompraHistoricoCusto.h"

#include "stock/posting/Pesquisa.h"

#include "frame/controls/Grade.h"
#include "frame/db/StoredProc.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the function that opens a receipt. As a local static it is built on first use, so start-up
// code can set it whatever the initialisation order. It is empty until SetAbreRecebimento is
// called.
std::function<void(int)> &abreRecebimento()
{
    static std::function<void(int)> f;
    return f;
}

QString v(Currency c, int d = 2) { return CurrToStr2(c, d); }

}  // namespace

// One function serves all instances of the form, so a later call replaces it for forms already
// open too.
void TFormCompraHistoricoCusto::SetAbreRecebimento(std::function<void(int)> abre) { abreRecebimento() = std::move(abre); }

TFormCompraHistoricoCusto::TFormCompraHistoricoCusto(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraHistoricoCusto"));
    setWindowTitle(QStringLiteral("Histórico de Custos"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto *prod = new QHBoxLayout;
    edtCodigo = NovoEdit(this, "edtCodigo", 14);
    pnlNome = NovoPainel(this, "pnlNome", 300);
    btnPesquisar = NovoBotaoProtegido(this, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    prod->addWidget(edtCodigo);
    prod->addWidget(pnlNome, 1);
    prod->addWidget(btnPesquisar);
    f->addRow(QStringLiteral("Código:"), prod);
    auto *info = new QHBoxLayout;
    pnlUltVenda = NovoPainel(this, "pnlUltVenda", 120);
    pnlQtVenda = NovoPainel(this, "pnlQtVenda", 100);
    info->addWidget(pnlUltVenda);
    auto *rotuloQt = new QLabel(QStringLiteral("Qnt. Venda:"), this);
    rotuloQt->setObjectName(QStringLiteral("lblQtVenda"));
    info->addWidget(rotuloQt);
    info->addWidget(pnlQtVenda);
    info->addStretch();
    f->addRow(QStringLiteral("Últ. Venda:"), info);
    v->addLayout(f);
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Cells are written by position and read back by Coluna value, so the titles follow the enum:
    // "Custo Final" is the fourteenth title and cCusto is 13.
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Emissão"), QStringLiteral("Dt. Entrada"),
                      QStringLiteral("Fornecedor"), QStringLiteral("Quantidade"), QStringLiteral("Preço Item"), QStringLiteral("Outros"),
                      QStringLiteral("Desconto"), QStringLiteral("Seguro"), QStringLiteral("Frete"), QStringLiteral("IPI"),
                      QStringLiteral("Subst. Tributária"), QStringLiteral("Custo Final"), QStringLiteral("Subtotal"),
                      QStringLiteral("Filial")});
    // Hidden, not left out: btnF6Click reads the receipt number from this column.
    grid->setColumnHidden(cCodigo, true);
    v->addWidget(grid, 1);
    auto *barra = new QHBoxLayout;
    btnF6 = NovoBotaoProtegido(this, "btnF6", QStringLiteral("F6 - Visualizar"), [this] { btnF6Click(); });
    btnImprimir = NovoBotaoProtegido(this, "btnPrint", QStringLiteral("Imprimir"), [this] { btnImprimirClick(); });
    barra->addWidget(btnF6);
    barra->addWidget(btnImprimir);
    barra->addStretch();
    barra->addWidget(NovoBotaoProtegido(this, "btnFechar", QStringLiteral("Fechar"), [this] { close(); }));
    v->addLayout(barra);
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    resize(1000, 500);
}

void TFormCompraHistoricoCusto::SetProduto(int produto, const QDate &mes, bool porFilial)
{
    produto_ = produto;
    mes_ = mes;
    porFilial_ = porFilial;
}

void TFormCompraHistoricoCusto::FormShow()
{
    TFormPadrao::FormShow();
    // The tag is a second way to pass the product; one given through SetProduto wins.
    if (produto_ == 0 && Tag() > 0) produto_ = Tag();
    if (porFilial_) {
        setWindowTitle(QStringLiteral("Último Custo por Filial"));
        // the branch first, then reference, dates, quantity and final cost
        for (int c : {cPrecoi, cSt, cOutros, cFornecedor, cFrete, cIpi, cValor, cDesconto, cSeguro}) grid->setColumnHidden(c, true);
        // moveSection takes visual positions while Coluna values are logical ones, so each is
        // looked up again. The first move takes the branch from 15 to 1 and shifts the rest right;
        // the final cost is then at 14 and goes to 7, just after the quantity at 6. Cells and
        // hidden flags still go by the logical index.
        QHeaderView *h = grid->horizontalHeader();
        h->moveSection(h->visualIndex(cFilial), h->visualIndex(cRefcia));
        h->moveSection(h->visualIndex(cCusto), h->visualIndex(cQuant) + 1);
    }
    grid->setColumnHidden(cFilial, !SessaoAtual().variasFiliais && !porFilial_);
    // AbrirHistoricoCusto passes 01/01/1900 for "no month". That is a valid date, so the year has
    // to be tested as well.
    const bool doMes = mes_.isValid() && mes_.year() > 1900;
    pnlQtVenda->setVisible(doMes);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblQtVenda"))) l->setVisible(doMes);
    // With a product given the search runs at once, without the question btnPesquisarClick asks.
    // Setting the text from code does not leave the field, so the name lookup is called directly.
    if (produto_ > 0) {
        edtCodigo->setText(QString::number(produto_));
        edtCodigoExit();
        ExecutaProtegido([this] { ExibirHistoricoCusto(); });
    }
}

void TFormCompraHistoricoCusto::edtCodigoExit()
{
    const QString t = edtCodigo->text().trimmed();
    pnlNome->clear();
    if (t.isEmpty()) return;
    // Twelve characters or more are looked up through est_PegaProduto, and the field is rewritten
    // with the product's CODIGO. ExibirHistoricoCusto converts this field to an int, so it needs
    // that code here.
    if (t.size() > 11) {
        if (est_PegaProduto(t, 0, false)) {
            edtCodigo->setText(Dados().StoredProc().FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
            pnlNome->setText(Dados().StoredProc().FieldByName(QStringLiteral("NOME")).AsString().trimmed());
        }
        return;
    }
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), StrToInt2(t)}}, &q) > 0)
        pnlNome->setText(q.Fields(0).AsString().trimmed());
}

void TFormCompraHistoricoCusto::btnPesquisarClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // Declining leaves by exception, so no caller goes on as if the search had run.
    if (!pergunta(QStringLiteral("Dados OK?"))) throw EAbort();
    ExibirHistoricoCusto();
}

void TFormCompraHistoricoCusto::ExibirHistoricoCusto()
{
    // Read from the field and not from produto_, so that typed and preset products share this
    // path.
    const int produto = StrToInt2(edtCodigo->text());
    // Lives until the method ends, so its destructor runs after the last status message, also when
    // a query throws.
    MsgStatusEscopo limpa;
    if (mes_.isValid() && mes_.year() > 1900) {
        MsgStatus(QStringLiteral("Aguarde, processando venda..."));
        pnlQtVenda->setText(CurrToStr2(QuantidadeVendidaNoMes(produto, mes_), 3) + QLatin1Char(' '));
    }
    MsgStatus(QStringLiteral("Aguarde..."));
    const QDateTime ult = UltimaVenda(produto);
    pnlUltVenda->setText(ult.isValid() ? ult.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    MsgStatus(QStringLiteral("Aguarde, acessando os registros..."));
    linhas_ = HistoricoCusto(produto, mes_, porFilial_);
    grid->Limpar();
    for (const tLinhaHistoricoCusto &l : std::as_const(linhas_))
        grid->Adicionar({QString::number(l.codigo), l.refcia, l.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                         l.dtEntrada.toString(QStringLiteral("dd/MM/yyyy")), l.fornecedor, v(l.quantF, 3), v(l.precoi, 4),
                         v(l.outros), v(l.desconto, 4), v(l.seguro, 4), v(l.frete, 4), v(l.ipi, 4), v(l.st), v(l.custo, 4),
                         v(l.valor), l.filial});
    // Has to stay ahead of the two lines that disable the fields: Aviso is relied on not to
    // return, so an empty result leaves the code open for another try.
    if (linhas_.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    edtCodigo->setEnabled(false);
    btnPesquisar->setEnabled(false);
    grid->Primeiro();
    grid->setFocus();
}

void TFormCompraHistoricoCusto::btnF6Click()
{
    if (grid->Vazia()) return;
    const int compra = StrToInt2(grid->Cells(cCodigo, grid->Row()));
    if (compra < 1) return;
    // Aviso must leave the method here, since the next line would otherwise call an empty
    // function.
    if (!abreRecebimento()) Aviso(QStringLiteral("Função indisponível neste momento."));
    abreRecebimento()(compra);
}

void TFormCompraHistoricoCusto::btnImprimirClick()
{
    if (linhas_.isEmpty()) return;
    // The code is padded to four digits: product 57 gives " | 0057." followed by the name.
    QString titulo = windowTitle() + QStringLiteral(" | %1.").arg(StrToInt2(edtCodigo->text()), 4, 10, QLatin1Char('0')) +
                     pnlNome->text();
    if (pnlQtVenda->isVisible()) titulo += QStringLiteral(" | Qnt. Venda:  ") + pnlQtVenda->text();
    // the rows as shown, the quantity and the subtotal summed
    const QStringList nomes{QStringLiteral("CODIGO"),   QStringLiteral("REFCIA"),   QStringLiteral("EMISSAO"), QStringLiteral("DTENTRADA"),
                            QStringLiteral("FORNECEDOR"), QStringLiteral("QUANTF"), QStringLiteral("PRECOI"),  QStringLiteral("OUTROS"),
                            QStringLiteral("DESCONTO"), QStringLiteral("SEGURO"),   QStringLiteral("FRETE"),   QStringLiteral("IPI"),
                            QStringLiteral("ST"),       QStringLiteral("CUSTO"),    QStringLiteral("VALOR"),   QStringLiteral("FILIAL")};
    // Money is the default type; the columns that differ are then set by their Coluna index.
    QList<TipoCampo> tipos(nomes.size(), TipoCampo::Moeda);
    tipos[cCodigo] = TipoCampo::Inteiro;
    for (int c : {cRefcia, cFornecedor, cFilial}) tipos[c] = TipoCampo::Texto;
    for (int c : {cEmissao, cDtEntrada}) tipos[c] = TipoCampo::Data;
    QList<QVector<QVariant>> dados;
    const auto m = [](Currency v) { return QVariant::fromValue(v); };
    // Built from linhas_ and not from the cell texts, so amounts stay numbers that can be summed.
    // The values must follow the order of nomes.
    for (const tLinhaHistoricoCusto &l : std::as_const(linhas_))
        dados << QVector<QVariant>{l.codigo,     l.refcia,        l.emissao.date(), l.dtEntrada.date(), l.fornecedor, m(l.quantF),
                                   m(l.precoi),  m(l.outros),     m(l.desconto),    m(l.seguro),        m(l.frete),   m(l.ipi),
                                   m(l.st),      m(l.custo),      m(l.valor),       l.filial};
    TDataSet ds;
    ds.Name = QStringLiteral("tHistoricoCusto");
    ds.CarregaLinhas(nomes, tipos, dados);
    // Indexed like nomes and equal to the decimals used on screen: 3 for the quantity, 4 for the
    // unit price, 2 for "Outros". The zeros stand for columns that are not money and are not read.
    const int decimais[] = {0, 0, 0, 0, 0, 3, 4, 2, 4, 4, 4, 4, 2, 4, 2, 0};
    // CODIGO is listed up front and skipped in the loop, so it appears once. The rest follows the
    // grid, so the per-branch print drops the same columns as the screen.
    QStringList ocultos{nomes[cCodigo]};
    for (int c = 0; c < nomes.size(); ++c) {
        ds.Fields(c).SetDisplayLabel(grid->Cells(c, 0).trimmed());
        if (tipos[c] == TipoCampo::Moeda)
            ds.Fields(c).SetDisplayFormat(decimais[c] == 3   ? QStringLiteral("###,###,##0.000")
                                          : decimais[c] == 4 ? QStringLiteral("###,###,##0.0000")
                                                             : QStringLiteral("###,###,##0.00"));
        if (c != cCodigo && grid->isColumnHidden(c)) ocultos << nomes[c];
    }
    SQL_Totaliza(titulo, ds, QStringLiteral("QUANTF;VALOR"), QString(), ocultos.join(u';'));
}

// After a typed search the first close only resets the form; the second finds the code field
// enabled and goes through. A preset product closes at once.
bool TFormCompraHistoricoCusto::FormCloseQuery()
{
    // A history typed here gives way to a new search first.
    if (produto_ == 0 && !edtCodigo->isEnabled()) {
        grid->Limpar();
        edtCodigo->clear();
        pnlNome->clear();
        pnlUltVenda->clear();
        edtCodigo->setEnabled(true);
        btnPesquisar->setEnabled(true);
        edtCodigo->setFocus();
        return false;
    }
    return true;
}

void AbrirHistoricoCusto(int produto, bool porFilial)
{
    // Declared outside the protected call but created inside it, so errors from the constructor
    // are covered too. The form is destroyed on return.
    std::unique_ptr<TFormCompraHistoricoCusto> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraHistoricoCusto>(TFormPadrao::JanelaPrincipal());
        // 01/01/1900: no month
        f->SetProduto(produto, QDate(1900, 1, 1), porFilial);
        Dialogos::Executa(*f);
    });
}
