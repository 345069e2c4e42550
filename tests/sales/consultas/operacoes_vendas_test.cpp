// The consult's operations on its selected rows: the selection rule, the
// cancellation with its NFC-e step, the sale discount shared over the lines
// of the cost comparison, and the fiscal note from the selected sales
// (items, CFOP, each sale's discount shared over its own lines, the checks
// that stop it).
#include "VendasVarejoTest.h"

#include "sales/consultas/UnitVndConsulta.h"
#include "sales/documento/NotaVendas.h"
#include "sales/documento/VendasVarejo.h"

#include "stock/motivos/InfoMotivo.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class OperacoesVendasTest : public VendasVarejoTest
{
protected:
    // The consult's result for March, with the given sale-code rows selected.
    void Pesquisa(TFormVndConsulta &f)
    {
        f.show();
        f.edtDt1->SetData(QDate(2026, 3, 1));
        f.edtDt2->SetData(QDate(2026, 3, 31));
        f.btnPesquisarClick();
    }
    void Seleciona(TFormVndConsulta &f, const QList<int> &vendas)
    {
        f.dbGrid()->clearSelection();
        for (int l = 0; l < f.tQry.RecordCount(); ++l) {
            const int venda = f.Linha(l).venda;
            if (!vendas.contains(venda)) continue;
            const QModelIndex i = f.dbGrid()->model()->index(f.dbGrid()->Modelo()->LinhaDoModelo(l), 0);
            f.dbGrid()->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            f.dbGrid()->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        }
    }
    // A plain counter sale of customer `resp` with lines (product, value).
    void VendaSimples(int codigo, int resp, const char *valor, const char *desc, const QList<QPair<int, const char *>> &linhas)
    {
        Venda(codigo, codigo + 400, "2026-03-20 09:00:00", resp, valor, desc, "", 0, 0);
        for (const auto &l : linhas)
            Linha(codigo, l.first, "-1", l.second, "0");
    }
    static VendaParaNota ParaNota(int venda, int resp, const QString &uf = QStringLiteral("SC"))
    {
        VendaParaNota v;
        v.venda = venda;
        v.resp = resp;
        v.uf = uf;
        v.numero = venda + 400;
        return v;
    }
};

TEST_F(OperacoesVendasTest, RegraDeSelecao)
{
    TFormVndConsulta f;
    Pesquisa(f);
    Seleciona(f, {});
    EXPECT_EQ(Recusa([&] { f.UmaVenda(); }), QStringLiteral("Selecione pelo menos uma venda da lista."));
    Seleciona(f, {101, 103});
    EXPECT_EQ(Recusa([&] { f.UmaVenda(); }), QStringLiteral("Para esta função selecione apenas uma venda."));
    EXPECT_EQ(Recusa([&] { f.btnF6Click(); }), QStringLiteral("Para esta função selecione apenas uma venda."));
    Seleciona(f, {103});
    EXPECT_EQ(f.UmaVenda().venda, 103);
    EXPECT_EQ(f.UmaVenda().chave, Chave(9002));
}

TEST_F(OperacoesVendasTest, ConsultaCabeNumaTelaDe1366Pontos)
{
    // with a result and every operation shown, the widest the form may be
    TFormVndConsulta f;
    Pesquisa(f);
    for (QPushButton *b : f.findChildren<QPushButton *>()) b->show();
    f.adjustSize();
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_TRUE(f.Controle("toolBar_Operacoes")->isVisible());
    // the operations go with the navigation when the result is cleared
    f.Controle("toolBar_Nav")->hide();
    EXPECT_FALSE(f.Controle("toolBar_Operacoes")->isVisible());
}

TEST_F(OperacoesVendasTest, CancelamentoDeVendaJaCanceladaNoCaixa)
{
    // cancelled at the counter while its NFC-e stayed authorised
    Venda(111, 511, "2026-03-21 09:00:00", 3, "10", "0", "S", 9007, 1);
    Linha(111, 1, "-1", "10", "0");
    Evento(111, 9007, 1, "V", "100", "2026-03-21 09:00:00");
    TFormVndConsulta f;
    Pesquisa(f);
    Seleciona(f, {111});
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &m = dynamic_cast<TFormInfoMotivo &>(d);
        m.edtMotivo()->setText(QStringLiteral("CLIENTE DESISTIU"));
        m.btnSalvarClick();
    });
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Registro de venda já cancelado."));
    EXPECT_EQ(pedidos.last(), QStringLiteral("cancelar 111 9007 1.ADMIN - Cancelamento via retaguarda."));

    // no release stops before anything
    supervisor = 0;
    pedidos.clear();
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QStringLiteral("Acesso de supervisão não liberado."));
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(OperacoesVendasTest, CancelamentoDeUmCupom)
{
    TFormVndConsulta f;
    Pesquisa(f);
    Exec("UPDATE venda SET cancelado = NULL WHERE codigo = 102");
    f.refreshInterno();
    Seleciona(f, {102});
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &m = dynamic_cast<TFormInfoMotivo &>(d);
        m.edtMotivo()->setText(QStringLiteral("TROCA"));
        m.btnSalvarClick();
    });
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QString()) << mensagens.textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_FALSE(Valor(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = 102")).toString().trimmed().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = 102 AND tabela = 'VENDA'")).toString().trimmed(),
              QStringLiteral("TROCA"));
}

TEST_F(OperacoesVendasTest, DescontoDaVendaRepartidoNoComparativo)
{
    struct Caso { QList<Currency> bases; Currency desc, valor; QList<Currency> partes; };
    const QList<Caso> casos{
        // −10,00 over three items of 33,33 + 33,33 + 33,34: the residue on the last
        {{Currency::fromRaw(333300), Currency::fromRaw(333300), Currency::fromRaw(333400)}, Currency(-10), Currency(90),
         {Currency::fromRaw(-33300), Currency::fromRaw(-33300), Currency::fromRaw(-33400)}},
        // a surcharge of 1,00 over 10 + 20 + 30
        {{Currency(10), Currency(20), Currency(30)}, Currency(1), Currency(61),
         {Currency::fromRaw(1700), Currency::fromRaw(3300), Currency::fromRaw(5000)}},
    };
    for (const Caso &c : casos) {
        const QList<Currency> p = PartesDescAcresVenda(c.bases, c.desc, c.valor);
        EXPECT_EQ(p, c.partes);
        Currency soma;
        for (const Currency &x : p) soma += x;
        EXPECT_EQ(soma, c.desc);
    }
    // the lines of a sale as the comparison reads them
    TQuery q;
    AbreComparativoCustoVenda(101, q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quant")).AsCurrency(), Currency(2));
    // 2 × 10 − 1 = 19 with its share of −2 over 32: −1,19
    EXPECT_EQ(q.FieldByName(QStringLiteral("SUBTOTAL")).AsCurrency(), Currency::fromRaw(178100));
}

// ---- the fiscal note ---------------------------------------------------------------------

TEST_F(OperacoesVendasTest, NotaRepartePorVenda)
{
    Exec("INSERT INTO estoque (codigo, nome, tipo, un, venda, icms_sai) VALUES (11, 'A ITEM', '00', 'UN', 10, 'T'), "
         "(12, 'B ITEM', '00', 'UN', 20, 'T'), (13, 'C ITEM', '00', 'UN', 30, 'T')");
    // 10 + 20 + 30 for 59,00: the ratio 0,98 and the residue on the last line
    VendaSimples(201, 3, "59", "-1", {{11, "10"}, {12, "20"}, {13, "30"}});
    const QList<ItemNotaVenda> um = ItensNotaDeVendas({201});
    ASSERT_EQ(um.size(), 3);
    EXPECT_EQ(um[0].desconto, Currency::fromRaw(2000));
    EXPECT_EQ(um[1].desconto, Currency::fromRaw(4000));
    EXPECT_EQ(um[2].desconto, Currency::fromRaw(4000));
    EXPECT_EQ(um[2].unitario, Currency(30));

    // two sales with different discounts: one item of product 11 from both,
    // and the discounts handed over add up to the sales' own
    VendaSimples(202, 3, "18", "-2", {{11, "10"}, {12, "10"}});
    const QList<ItemNotaVenda> dois = ItensNotaDeVendas({201, 202});
    Currency desconto, acrescimo;
    for (const ItemNotaVenda &i : dois) {
        desconto += i.desconto;
        acrescimo += i.acrescimo;
    }
    EXPECT_EQ(desconto, Currency(3));
    EXPECT_TRUE(acrescimo.isZero());
    // 10 at 10,00 twice; 20,00 and 10,00 for product 12 are two items
    EXPECT_EQ(dois.size(), 4);
    EXPECT_EQ(dois[0].produto, 11);
    EXPECT_EQ(dois[0].quant, Currency(2));

    // a cancelled sale adds nothing
    Exec("UPDATE venda SET cancelado = 'S' WHERE codigo = 202");
    EXPECT_EQ(ItensNotaDeVendas({201, 202}).size(), 3);
}

TEST_F(OperacoesVendasTest, CfopDosItens)
{
    Exec("INSERT INTO estoque (codigo, nome, tipo, un, venda, icms_sai) VALUES (21, 'SUBST', '00', 'UN', 10, 'F'), "
         "(22, 'INDUSTRIA', '04', 'UN', 10, 'T'), (23, 'REVENDA', '00', 'UN', 10, 'T')");
    VendaSimples(203, 3, "30", "0", {{21, "10"}, {22, "10"}, {23, "10"}});
    QList<int> cfops;
    for (const ItemNotaVenda &i : ItensNotaDeVendas({203})) cfops << i.cfop;
    EXPECT_EQ(cfops, (QList<int>{101, 102, 405}));
    // a coupon sale: 929 for every item
    Exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (888, 1, 203)");
    cfops.clear();
    for (const ItemNotaVenda &i : ItensNotaDeVendas({203})) cfops << i.cfop;
    EXPECT_EQ(cfops, (QList<int>{929, 929, 929}));
}

TEST_F(OperacoesVendasTest, ChecagensDaNota)
{
    Exec("INSERT INTO estoque (codigo, nome, tipo, un, venda, icms_sai) VALUES (11, 'A ITEM', '00', 'UN', 10, 'T')");
    VendaSimples(201, 3, "10", "0", {{11, "10"}});
    VendaSimples(202, 4, "10", "0", {{11, "10"}});
    NFCeConsultaVendas n;
    // two customers: stops at the second
    EXPECT_EQ(Recusa([&] { PreparaNotaDeVendas({ParaNota(201, 3), ParaNota(202, 4)}, n); }),
              QStringLiteral("Selecione as vendas apenas de um cliente."));
    EXPECT_EQ(Recusa([&] { PreparaNotaDeVendas({ParaNota(201, 3, QString())}, n); }),
              QStringLiteral("O cliente não tem o Estado (UF) informado no seu cadastro.\nVerifique a ocorrência e tente novamente."));

    // an authorised NFC-e asks once; "Não" generates nothing and sends nothing
    VendaParaNota autorizada = ParaNota(101, 3);
    autorizada.modelo = QStringLiteral("65");
    autorizada.chave = Chave(9001);
    autorizada.cstat = QStringLiteral("100");
    autorizada.serie = 1;
    autorizada.numero = 9001;
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { PreparaNotaDeVendas({autorizada}, n); }), QString::fromUtf8("Um NFC-e associado está autorizado para esta venda.\nDeseja cancelar esta NFC-e e gerar uma NF-e? "));
    EXPECT_TRUE(pedidos.isEmpty());

    // "Sim": cancelled, then the note's items and references
    const NotaDeVendas nota = PreparaNotaDeVendas({autorizada}, n);
    EXPECT_EQ(pedidos.last(), QStringLiteral("cancelar 101 9001 1.ADMIN - Cancelamento via retaguarda."));
    EXPECT_EQ(nota.cliente, 3);
    EXPECT_EQ(nota.vendas, QList<int>{101});
    EXPECT_EQ(nota.itens.size(), 2);
    EXPECT_EQ(nota.obs, QStringLiteral("Referente ao Pedido nº 9001."));

    // a sale already on a note is refused
    Exec("INSERT INTO fc_nf (codigo, numero, posicao, emissao) VALUES (1, 55, 'F', '2026-03-22')");
    Exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, 201, 'V')");
    EXPECT_TRUE(Recusa([&] { PreparaNotaDeVendas({ParaNota(201, 3)}, n); }).startsWith(QStringLiteral("Nota Fiscal já vinculada a esta transação.")));
}

} // namespace
