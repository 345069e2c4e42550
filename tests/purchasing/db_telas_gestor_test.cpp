// The purchase manager screen driven offscreen: the search's checks, the
// quick filter, "Listar Todos" with its rounding, the list file, the export
// assistant with its three choices (and closing it), into a quotation and
// into an existing order.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "purchasing/AcoesCompras.h"
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/gestor/UnitCompraGestor.h"
#include "purchasing/pedidos/UnitCompraPedido.h"

#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/EntradaTexto.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using P = ParametroSql;

// The fixture seeds products whose sales and stock give known purchase suggestions, and pesquisa()
// brings a form to its result over the same dates. Dialogs, file choices, typed text and the
// screens opened by an export go through static hooks, which a test replaces and TearDown clears.
class TelaGestorTeste : public Povoado<BancoCompletoTest>
{
protected:
    // Taken once per test, so the seeded sales and the dates typed later count from the same day.
    const QDate hoje = QDate::currentDate();

    void Povoa() override
    {
        RegistraPesquisaEstoque();
        // Sold over the 30 days to today, the stock lasting 30 days more:
        // the suggestion is the quantity sold, the replacement that less the
        // stock (2,5 / 3,5 / 0,4 for the three "UN" products).
        const struct
        {
            int codigo;
            const char *nome, *un;
            int vendido;
            const char *estoque;
        } produtos[] = {{1, "ARROZ", "UN", 3, "0.5"}, {2, "FEIJAO", "UN", 4, "0.5"}, {3, "SAL", "UN", 1, "0.6"},
                        {4, "OLEO", "KG", 6, "2.5"}, {5, "ACUCAR", "UN", 1, "10"}};
        int venda = 100;
        // ARROZ sold 3 in 30 days, so 30 more days need 3, less 0,5 in stock: 2,5. ACUCAR needs 1
        // and has 10, so it is the one product of the five with nothing to buy and stays out of
        // the suggestions.
        for (const auto &p : produtos) {
            SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, un, tipo, situacao, situacaocompra, cadastro, fatorc, custo, "
                                       "venda, pesol, pesob) VALUES (:c, :n, :u, '00', 'A', 'A', '2020-01-01 00:00:00', 1, 4, 8, 1.5, 2)"),
                        {P{"c", p.codigo}, P{"n", QString::fromLatin1(p.nome)}, P{"u", QString::fromLatin1(p.un)}});
            // StrToCurr2 reads a decimal comma, hence the point in the table's text is replaced
            // first.
            SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (:c, 1, :q, 0)"),
                        {P{"c", p.codigo}, P{"q", QVariant::fromValue(StrToCurr2(QString::fromLatin1(p.estoque).replace('.', ',')))}});
            // Five days back lies inside the period pesquisa() types, so the whole seeded sale
            // counts.
            const QDateTime quando(hoje.addDays(-5), QTime(10, 0));
            SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil) VALUES (:v, :d, 1, 1)"), {P{"v", ++venda}, P{"d", quando}});
            // The stock move leaves with a negative quantity and refers to its sale through
            // processo, the sale's number as text.
            SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, codfil) VALUES (:p, :d, 'VE', :k, :q, 1)"),
                        {P{"p", p.codigo}, P{"d", quando}, P{"k", QString::number(venda)}, P{"q", -p.vendido}});
        }
        // Questions are answered yes unless a test queues its own answers in respostas; the search
        // needs this for its "Dados OK?".
        mensagens.respostaPadrao = true;
    }
    void TearDown() override
    {
        // These hooks are static and several hold references to locals of the test, so they are
        // cleared before the base class takes the rest down.
        Dialogos::SetRoteiro({});
        Dialogos::SetSeletorArquivo({});
        Dialogos::SetEntradaTexto({});
        TFormCompraGestor::SetTelas({});
        ListaItensPedidoTemp().clear();
        BancoCompletoTest::TearDown();
    }

    void pesquisa(TFormCompraGestor &f)
    {
        // From 29 days ago to today is 30 days counting both ends, the same length as the 30 days
        // up to the deadline. That is why the suggestion equals the quantity sold.
        f.edtDtInicial->SetData(hoje.addDays(-29));
        f.edtDtFinal->SetData(hoje);
        f.edtDtLimite->SetData(hoje.addDays(30));
        f.btnPesquisarClick();
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(f.EmResultado());
    }
    static QList<int> codigos(const QList<LinhaListaGestor> &l)
    {
        QList<int> r;
        for (const auto &x : l) r << x.codigo;
        return r;
    }
};

}  // namespace

TEST_F(TelaGestorTeste, ConferenciasDaPesquisa)
{
    TFormCompraGestor f;
    f.show();
    const struct
    {
        // Days relative to today. In each row one rule is broken: the start after the end (-3
        // against -5), a deadline equal to today (0), or an end of tomorrow (1).
        int d1, d2, limite;
        const char *mensagem;
    } casos[] = {{-3, -5, 30, "Data inicial não pode ser maior que final."},
                 {-30, 0, 0, "Data Limite não pode ser menor ou igual a data atual."},
                 {-30, 1, 30, "Data final não pode ser maior que data atual."}};
    for (const auto &c : casos) {
        f.edtDtInicial->SetData(hoje.addDays(c.d1));
        f.edtDtFinal->SetData(hoje.addDays(c.d2));
        f.edtDtLimite->SetData(hoje.addDays(c.limite));
        // Recusa runs the action and gives back the text of its refusal; the form must still be on
        // its parameters afterwards.
        EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QString::fromUtf8(c.mensagem)) << c.mensagem;
        EXPECT_FALSE(f.EmResultado());
    }
    // the period's label counts D2 - D1, the deadline's the days to it plus one
    f.edtDtInicial->SetData(hoje.addDays(-29));
    f.edtDtFinal->SetData(hoje);
    f.edtDtLimite->SetData(hoje.addDays(30));
    // This filter works on an item code, so leaving the code empty is refused before any question
    // is asked.
    f.boxFiltro->setCurrentIndex(3);
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar o campo \"Código Item\"."));
    f.boxFiltro->setCurrentIndex(0);
    // One queued answer takes the place of the default yes for the next question.
    mensagens.respostas = {false};  // "Dados OK?" answered no
    f.btnPesquisarClick();
    EXPECT_FALSE(f.EmResultado());
    // Declining keeps the form on its parameters, but both labels are filled: 0 - (-29) = 29, and
    // 30 + 1 = 31.
    EXPECT_EQ(f.lblDias->text(), QStringLiteral("29 dia(s)"));
    EXPECT_EQ(f.lblDiasLimite->text(), QStringLiteral("31 dia(s)"));
}

TEST_F(TelaGestorTeste, AbasFiltroRapidoEVoltaAosParametros)
{
    TFormCompraGestor f;
    f.show();
    // Drops the messages collected so far, so the status texts checked below come from this
    // search.
    mensagens.limpa();
    pesquisa(f);
    EXPECT_EQ(f.Lista(TFormCompraGestor::abaSugestao).RecordCount(), 4);
    for (const char *passo : {"Aguarde, disponibilizando a informação...", "Disponibilizando os Itens Estocados..."})
        EXPECT_TRUE(mensagens.statusTextos().contains(QString::fromUtf8(passo))) << passo;
    // A result tab carries its record count in the caption, while the working list, still empty,
    // shows its bare name.
    EXPECT_EQ(f.pgcResultado->tabText(0), QStringLiteral("Sugestão de Compra (4)"));
    EXPECT_EQ(f.pgcResultado->tabText(3), QStringLiteral("Lista"));
    EXPECT_FALSE(f.pnlCab->isEnabled());
    EXPECT_EQ(f.Lista(0).FieldByName(QStringLiteral("REPOSICAO")).DisplayLabel(), QStringLiteral("Reposição"));
    EXPECT_FALSE(f.Lista(0).FieldByName(QStringLiteral("CODBAR")).Visible());

    // by name, by code, and nothing typed
    const struct
    {
        const char *texto;
        int linhas;
    } casos[] = {{"fei", 1}, {"4", 1}, {"1234567", 0}, {"", 4}};
    // "fei" finds FEIJAO whatever the case, "4" finds the product of that code, an unknown code
    // leaves no rows without a refusal, and an empty text brings all four back.
    for (const auto &c : casos) {
        // This handler plays the input box: it writes the typed text into v and returns true for
        // OK. It refers to the loop's current case, so each pass installs a new one.
        Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) {
            v = QString::fromLatin1(c.texto);
            return true;
        });
        f.btnF2Click();
        EXPECT_EQ(f.LinhasVisiveis(TFormCompraGestor::abaSugestao), c.linhas) << c.texto;
    }
    // Returning false is the user cancelling the input box, which the form reports as an aborted
    // search and not as an empty filter.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &) { return false; });
    EXPECT_EQ(Recusa([&] { f.btnF2Click(); }), QStringLiteral("Pesquisa abortada."));

    // the working list's tab refuses the product actions
    f.pgcResultado->setCurrentIndex(TFormCompraGestor::abaLista);
    EXPECT_EQ(Recusa([&] { f.btnF4Click(); }), QStringLiteral("Função indisponível no momento."));

    // Esc goes back to the parameters, then closes
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(f.EmResultado());
    EXPECT_TRUE(f.pnlCab->isEnabled());
    // The count goes from the caption together with the result, and the quick filter then has
    // nothing to work on.
    EXPECT_EQ(f.pgcResultado->tabText(0), QStringLiteral("Sugestão de Compra"));
    EXPECT_EQ(Recusa([&] { f.btnF2Click(); }), QStringLiteral("Consulta não efetuada para aplicação de filtro."));
}

TEST_F(TelaGestorTeste, ListarTodosArredondaUNESubstituiNaSegundaVez)
{
    TFormCompraGestor f;
    f.show();
    pesquisa(f);
    f.btnListarTodosClick();
    // 2,5 -> 2 and 3,5 -> 4 (a half to the even), 0,4 -> 0 skipped; "KG" keeps 3,5
    QMap<int, Currency> q;
    // Keyed by product code, so the checks do not depend on the order of the working list; keys()
    // comes back sorted.
    for (const auto &l : f.ListaTrabalho()) q[l.codigo] = l.quant;
    EXPECT_EQ(q.keys(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(q[1], Currency(2));
    EXPECT_EQ(q[2], Currency(4));
    // fromRaw takes ten-thousandths: 35000 is 3,5.
    EXPECT_EQ(q[4], Currency::fromRaw(35000));
    // Listing again replaces the lines. Were they added up, product 1 would go from 2 to 4 and the
    // comparison with q would fail.
    f.btnListarTodosClick();
    ASSERT_EQ(f.ListaTrabalho().size(), 3);
    for (const auto &l : f.ListaTrabalho()) EXPECT_EQ(l.quant, q[l.codigo]) << l.codigo;
    EXPECT_EQ(f.pgcResultado->tabText(3), QStringLiteral("Lista (3)"));
    // 2 x 4 + 4 x 4 + 3,5 x 4
    EXPECT_EQ(f.TotalListaTexto(), QStringLiteral("R$ 38,00 em 3 registro(s)."));
    // The column holds the line's weight: 2 units of ARROZ at 1,5 each.
    EXPECT_EQ(f.gradeLista->Cells(TFormCompraGestor::lStPesoL, 1), QStringLiteral("3,000"));

    f.pgcResultado->setCurrentIndex(TFormCompraGestor::abaEstocados);
    EXPECT_EQ(Recusa([&] { f.btnListarTodosClick(); }), QStringLiteral("Função indisponível para essa lista."));
}

TEST_F(TelaGestorTeste, F11PelaColunaEArquivoDaLista)
{
    TFormCompraGestor f;
    f.show();
    pesquisa(f);
    TQuery &s = f.Lista(TFormCompraGestor::abaSugestao);
    // F11 works on the current record, so the query is placed on FEIJAO and the grid reloaded to
    // follow it.
    ASSERT_TRUE(s.Locate(QStringLiteral("CODIGO"), 2));
    f.Grid(0)->Recarrega();
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &e = dynamic_cast<TFormCompraGestor_EditarLista &>(d);
        EXPECT_EQ(e.edtQuantidade->Valor(), Currency::fromRaw(35000));  // REPOSICAO
        // The typed cost, 1,23, must win over the product's own cost of 4.
        e.edtUnitario->SetValor(Currency::fromRaw(12300));
        e.btnOkClick();
    });
    f.btnF11Click();
    ASSERT_EQ(f.ListaTrabalho().size(), 1);
    EXPECT_EQ(f.ListaTrabalho()[0].unitario, Currency::fromRaw(12300));
    // The line keeps the weight of one unit, 2, and not 2 x 3,5.
    EXPECT_EQ(f.ListaTrabalho()[0].pesob, Currency(2));

    // The folder and the file in it are removed when this object goes out of scope, and the first
    // save finds no file there to ask about.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lista.txt"));
    // The same handler answers both the save and the open, so both must show this title.
    Dialogos::SetSeletorArquivo([&](const QString &titulo, const QString &, const QString &) {
        EXPECT_EQ(titulo, QStringLiteral("Lista de Itens - Gestor de Compras"));
        return arquivo;
    });
    f.btnSalvarListaClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído."));
    // Opening never merges: the list has to be cleared first, and clearing asks for a
    // confirmation, which is why a yes is queued next.
    EXPECT_EQ(Recusa([&] { f.btnAbrirListaClick(); }), QStringLiteral("Não é possível abrir arquivo com lista preenchida."));
    mensagens.respostas = {true};
    f.btnLimparListaClick();
    EXPECT_EQ(f.TotalListaTexto(), QStringLiteral("--"));
    f.btnAbrirListaClick();
    ASSERT_EQ(f.ListaTrabalho().size(), 1);
    const LinhaListaGestor &l = f.ListaTrabalho()[0];
    // What comes back was read from the file, as the list was empty just before: code, name,
    // quantity and cost survive the round trip.
    EXPECT_EQ(l.codigo, 2);
    EXPECT_EQ(l.nome, QStringLiteral("FEIJAO"));
    EXPECT_EQ(l.quant, Currency::fromRaw(35000));
    EXPECT_EQ(l.unitario, Currency::fromRaw(12300));
    EXPECT_EQ(l.pesob, Currency());                   // weights are not in the file
    // a second save over the file asks first; no keeps it
    mensagens.respostas = {false};
    f.btnSalvarListaClick();
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Há um arquivo com este nome.\nConfirma substituição?")));
}

TEST_F(TelaGestorTeste, ExportaParaCotacaoComAsTresEscolhasEAssistenteFechado)
{
    // Quotation 7 is open and 8 is cancelled ('C'), one to receive items and one to be refused.
    SQL_Executa(QStringLiteral("INSERT INTO cotacao (codigo, data, obs, posicao) VALUES (7, '2024-01-01 00:00:00', 'X', NULL), "
                               "(8, '2024-01-01 00:00:00', 'Y', 'C')"));
    SQL_Executa(QStringLiteral("INSERT INTO cotitens (codigo, codprod, qt) VALUES (7, 1, 5), (7, 2, 5), (7, 4, 5)"));
    TFormCompraGestor f;
    f.show();
    // The empty list is refused before the assistant opens.
    EXPECT_EQ(Recusa([&] { f.SelectDestino(DestinoExportacao::Cotacao); }), QStringLiteral("Item em lista não informado."));
    pesquisa(f);
    f.btnListarTodosClick();
    QStringList entregue;
    // 0 stands for "not opened": a new quotation arrives as -1 and an existing one as its number.
    // It is set back to 0 between exports so an old value cannot pass a check.
    int aberta = 0;
    TFormCompraGestor::Telas t;
    // Stands in for the quotation entry. The item list is copied here because it is emptied as
    // soon as this call returns.
    t.cotacao = [&](int numero) {
        aberta = numero;
        entregue = ListaItensPedidoTemp();
    };
    TFormCompraGestor::SetTelas(t);

    // closed without "Processar": a new quotation with the list's items
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    f.SelectDestino(DestinoExportacao::Cotacao);
    EXPECT_EQ(aberta, -1);
    EXPECT_EQ(entregue.size(), f.ListaTrabalho().size());
    EXPECT_TRUE(ListaItensPedidoTemp().isEmpty());
    aberta = 0;

    // a cancelled quotation is refused by the assistant; closed then, a new one
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &e = dynamic_cast<TFormCompraGestor_ExportarPedido &>(d);
        e.rbtExistente->setChecked(true);
        e.edtNumero->setText(QStringLiteral("8"));
        // The refusal is caught inside the script, so the assistant is still open and can then be
        // closed like the first time.
        EXPECT_EQ(Recusa([&] { e.btnOkClick(); }), QStringLiteral("Solicitação indisponível para Posição 'Cancelado'."));
        d.reject();
    });
    f.SelectDestino(DestinoExportacao::Cotacao);
    EXPECT_EQ(aberta, -1);

    // quotation 7 holds products 1, 2 and 4: ignore, replace, add
    QList<int> escolhas{0, 1, 2};
    // Two kinds of dialog reach this script: the assistant first, then an option dialog for each
    // repeated product.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *e = dynamic_cast<TFormCompraGestor_ExportarPedido *>(&d)) {
            e->rbtExistente->setChecked(true);
            e->edtNumero->setText(QStringLiteral("7"));
            e->btnOkClick();
            return;
        }
        auto &o = dynamic_cast<TFormEscolheOpcao &>(d);
        o.Marca(escolhas.takeFirst());
        o.btnOkClick();
    });
    f.SelectDestino(DestinoExportacao::Cotacao);
    EXPECT_EQ(aberta, 7);
    // Product 1 was ignored and is not handed over, so two of the three lines remain. A line
    // begins with the code padded to six digits and ends with the action, S to replace and A to
    // add.
    ASSERT_EQ(entregue.size(), 2);
    EXPECT_TRUE(entregue[0].startsWith(QStringLiteral("000002")));
    EXPECT_TRUE(entregue[0].endsWith(u'S'));
    EXPECT_TRUE(entregue[1].startsWith(QStringLiteral("000004")));
    EXPECT_TRUE(entregue[1].endsWith(u'A'));
    EXPECT_TRUE(ListaItensPedidoTemp().isEmpty());  // freed after the entry closed
}

TEST_F(TelaGestorTeste, ExportaParaPedidoExistenteSomandoOuIgnorando)
{
    RegistraAcoesCompras();
    TFormCompraGestor f;
    f.show();
    pesquisa(f);
    f.btnListarTodosClick();  // 1: 2, 2: 4, 4: 3,5
    // the orders come after the search, which would count them as due
    SQL_Executa(QStringLiteral("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (9, '2024-03-01 00:00:00', 0, 'A', 1), "
                               "(10, '2024-03-01 00:00:00', 0, 'F', 1)"));
    // Product 4 is in the list but not in order 9, so it goes in without a question; the two
    // answers below are for products 1 and 2.
    SQL_Executa(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (9, 1, 10, 3, 1), (9, 2, 10, 3, 1)"));

    int numero = 9;
    QList<int> escolhas{2, 0};  // product 1 added to, product 2 left as it was
    QMap<int, Currency> pedido;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *e = dynamic_cast<TFormCompraGestor_ExportarPedido *>(&d)) {
            e->rbtExistente->setChecked(true);
            e->edtNumero->setText(QString::number(numero));
            e->btnOkClick();
            return;
        }
        if (auto *o = dynamic_cast<TFormEscolheOpcao *>(&d)) {
            o->Marca(escolhas.takeFirst());
            o->btnOkClick();
            return;
        }
        // The third dialog is the order form itself. Its rows are read by product code and the
        // form is rejected, so nothing is saved.
        auto &p = dynamic_cast<TFormCompraPedido &>(d);
        for (int l = 1; l < p.grid->RowCount(); ++l)
            pedido[p.grid->Cells(TFormCompraPedido::cCodigo, l).toInt()] = StrToCurr2(p.grid->Cells(TFormCompraPedido::cQuantidade, l));
        d.reject();
    });
    f.SelectDestino(DestinoExportacao::Pedido);
    EXPECT_EQ(pedido.keys(), (QList<int>{1, 2, 4}));
    // 10 in the order plus 2 from the list for product 1, the untouched 10 for product 2, and
    // product 4 new with 3,5.
    EXPECT_EQ(pedido[1], Currency(12));
    EXPECT_EQ(pedido[2], Currency(10));
    EXPECT_EQ(pedido[4], Currency::fromRaw(35000));
    EXPECT_TRUE(ListaItensPedidoTemp().isEmpty());

    // a closed order takes nothing
    numero = 10;
    // Emptied so the last check sees only what this second export would deliver; an order form
    // opening now would fail the reference cast.
    pedido.clear();
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &e = dynamic_cast<TFormCompraGestor_ExportarPedido &>(d);
        e.rbtExistente->setChecked(true);
        e.edtNumero->setText(QString::number(numero));
        EXPECT_EQ(Recusa([&] { e.btnOkClick(); }), QStringLiteral("Solicitação indisponível para Posição 'Fechado'."));
        d.reject();
    });
    f.SelectDestino(DestinoExportacao::Pedido);
    EXPECT_TRUE(pedido.isEmpty());
}

TEST_F(TelaGestorTeste, ProdutoALocalizarForaDasListas)
{
    TFormCompraGestor f;
    // The product to find is given before show(), which then selects the item code filter.
    f.SetProdutoLocalizar(99);
    f.show();
    EXPECT_EQ(f.boxFiltro->currentText(), QStringLiteral("Código Item"));
    // Back to the first filter, so the search covers more than the requested code and then has to
    // find the product in its lists.
    f.boxFiltro->setCurrentIndex(0);
    f.edtDtInicial->SetData(hoje.addDays(-29));
    f.edtDtFinal->SetData(hoje);
    f.edtDtLimite->SetData(hoje.addDays(30));
    // The refusal comes after the search has run: the product is in none of the lists, yet the
    // form stays in its result. The helper pesquisa() cannot be used here, as it does not catch
    // the refusal.
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Registro de código 99 não encontrado."));
    EXPECT_TRUE(f.EmResultado());

    TFormCompraGestor g;
    g.SetProdutoLocalizar(5);
    g.show();
    g.boxFiltro->setCurrentIndex(0);
    pesquisa(g);
    // ACUCAR has stock and needs no purchase, so the form moves to the stocked items' tab and
    // stops on its record.
    EXPECT_EQ(g.pgcResultado->currentIndex(), TFormCompraGestor::abaEstocados);
    EXPECT_EQ(g.Lista(TFormCompraGestor::abaEstocados).FieldByName(QStringLiteral("CODIGO")).AsInteger(), 5);
}
