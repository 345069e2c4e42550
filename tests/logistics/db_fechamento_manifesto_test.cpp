// The load list closed along a route of consignment customers: the
// customer's consignment and rows, the limits of a line, the customer's
// save, the closing and its report.
#include "ConsignacaoTest.h"
#include "common/Povoado.h"

#include "logistics/documento/FechamentoManifesto.h"
#include "logistics/documento/FechamentoRomaneio.h"

#include "frame/db/DataSet.h"

namespace {

// Every test starts from the same load list 40 and consignment 70, whose figures the expected
// values are worked out from. A test reads rows with fman_Itens, edits them through Linha, and
// saves them with fman_SalvaCliente before fman_Encerra closes the list. That order matters, as a
// closed list refuses both calls.
class FechamentoManifestoTest : public Povoado<ConsignacaoTest>
{
protected:
    void Povoa() override
    {
        // load list 40 on route 2 carries 10 of product 1 and 6 of product 2;
        // customer 3 (on the route) holds 5 of product 1 on consignment 70
        Romaneio(40, "A", {});
        // The issue date is fixed because the report's title prints it.
        Exec(QStringLiteral("UPDATE at_rneio SET emissao = '2026-05-04 08:00:00' WHERE codigo = 40"));
        // Goods loaded on the truck are negative ledger quantities, tied to the list by the text
        // from rom_Processo. Later postings of the opposite sign reduce what the manifest holds.
        Posta(1, "MF", rom_Processo(40), -10);
        Posta(2, "MF", rom_Processo(40), -6, "", 8);
        Consignacao(70, {{1, 5, 10}});
    }
    // Returns a reference into the caller's list, so assigning to the result edits the row itself.
    // The list must not be empty: a missing product is reported as a failure and the first row is
    // returned in its place.
    static ItemManifestoConsig &Linha(QList<ItemManifestoConsig> &itens, int produto)
    {
        for (ItemManifestoConsig &i : itens)
            if (i.codigo == produto) return i;
        ADD_FAILURE() << "no row for " << produto;
        return itens[0];
    }
    Currency Saldo(int produto) { return Soma(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(produto)); }
    // Customer 3 buys 4 and 1, gives back 2 and takes 3 more of product 1 from the truck.
    void SalvaCliente3()
    {
        // For product 1 this leaves the customer with 5 - 2 + 3 = 6 and the truck with 10 + 2 - 4
        // - 3 = 5, since returned goods go onto the truck. For product 2 the truck keeps 6 - 1 =
        // 5. The tests below use these results.
        QList<ItemManifestoConsig> itens = fman_Itens(40, 70);
        Linha(itens, 1).efetivado = Currency(4);
        Linha(itens, 1).devolvido = Currency(2);
        Linha(itens, 1).inclusao = Currency(3);
        Linha(itens, 2).efetivado = Currency(1);
        fman_Calcula(itens);
        fman_SalvaCliente(40, 70, itens, QStringLiteral("ROTA"));
    }
};

} // namespace

TEST_F(FechamentoManifestoTest, ConsignacaoDoClienteAbertaFechadaOuNenhuma)
{
    QString aviso;
    // An open consignment is taken without a notice.
    EXPECT_EQ(fman_Consignacao(3, &aviso), 70);
    EXPECT_TRUE(aviso.isEmpty());
    Exec(QStringLiteral("UPDATE at_consig SET posicao = 'F' WHERE codigo = 70"));
    // Consignment 71 is cancelled, so the closed 70 is chosen although its number is lower, and
    // the notice tells the user so.
    Consignacao(71, {{2, 1, 8}}, 3, "C");
    EXPECT_EQ(fman_Consignacao(3, &aviso), 70);
    EXPECT_EQ(aviso, QStringLiteral("Será utilizado para referência a consignação nº 70, já Fechado."));
    // the closed one named is reopened by the save
    QList<ItemManifestoConsig> itens = fman_Itens(40, 70);
    Linha(itens, 1).devolvido = Currency(1);
    fman_SalvaCliente(40, 70, itens, QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_consig WHERE codigo = 70")), QStringLiteral("A"));
    EXPECT_EQ(fman_Consignacao(5, &aviso), 0);
    EXPECT_EQ(aviso, QStringLiteral("Registro de consignação do cliente não encontrado."));
    // without a consignment only the truck's products, and no save
    const QList<ItemManifestoConsig> truck = fman_Itens(40, 0);
    // With consignment 0 the rows can still be read, each with nothing consigned; it is the save
    // that refuses.
    ASSERT_EQ(truck.size(), 2);
    EXPECT_EQ(truck[0].consignado, Currency(0));
    EXPECT_EQ(Recusa([&] { fman_SalvaCliente(40, 0, truck, QString()); }),
              QStringLiteral("Não há registro de consignação em Aberto para o cliente selecionado.\nNão é possível concluir a solicitação."));
    EXPECT_EQ(Recusa([&] { fman_SalvaCliente(40, 70, {}, QString()); }),
              QStringLiteral("Não é possível finalizar.\nItens da transação não encontrado."));
}

TEST_F(FechamentoManifestoTest, LimitesDoLancamento)
{
    QList<ItemManifestoConsig> itens = fman_Itens(40, 70);
    ItemManifestoConsig &p1 = Linha(itens, 1);
    EXPECT_EQ(p1.consignado, Currency(5));
    EXPECT_EQ(p1.manifesto, Currency(10));
    EXPECT_EQ(p1.unitario, Currency(10));
    // The subtotal covers both quantities: (5 + 10) × 10 = 150.
    EXPECT_EQ(p1.subtotal, Currency(150));
    struct Caso { int e, d, i; const char *recusa; };
    // The values are effected, returned and included. A return may not exceed the 5 consigned, and
    // effected plus included may not exceed the manifest's 10 plus what is returned. So 10/2/3
    // fails with 13 against 12, while 9/2/3 and 12/2/0 reach 12 and pass. 0/1/11 passes because
    // the returned unit can be included again.
    for (const Caso &c : {Caso{0, 6, 0, "Quantidade informada na devolução não pode ser maior que a consignada."},
                          Caso{0, 0, 11, "Quantidade para inclusão não pode ser maior que o Manifesto."},
                          Caso{0, 1, 11, ""},
                          Caso{10, 2, 3, "Não é possível efetivar uma quantidade superior ao manifesto."},
                          Caso{9, 2, 3, ""},
                          Caso{12, 2, 0, ""},
                          Caso{0, 0, 0, ""}})
        EXPECT_EQ(Recusa([&] { fman_ChecaLancamento(p1, Currency(c.e), Currency(c.d), Currency(c.i)); }), QString::fromUtf8(c.recusa))
            << c.e << "/" << c.d << "/" << c.i;
    p1.efetivado = Currency(4);
    p1.devolvido = Currency(2);
    p1.inclusao = Currency(3);
    // The total counts effected goods only, 4 × 10 = 40. The call also updates the rows in place,
    // and p1, a reference into itens, shows the new balances.
    EXPECT_EQ(fman_Calcula(itens), Currency(40));
    EXPECT_EQ(p1.consignado, Currency(6));
    EXPECT_EQ(p1.manifesto, Currency(5));
}

TEST_F(FechamentoManifestoTest, SalvarClientePostaNaConsignacaoENoManifesto)
{
    SalvaCliente3();
    TQuery q;
    // The postings made by the fixture have no info text, so this filter leaves just those written
    // by the save.
    SQL_Consulta(QStringLiteral("SELECT codigo, movto, processo, info, quant FROM razaloja WHERE info IS NOT NULL AND info <> '' ORDER BY chavepri"), &q);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(q.Fields(0).AsInteger())
                      .arg(q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed())
                      .arg(q.Fields(4).AsCurrency().toDouble());
    // Two ledgers are written. On the consignment (CS) the returned goods come in as +2 and the
    // included ones go out as -3. On the manifest (MF) only the effected goods are posted, as
    // positive quantities that reduce the load.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 CS 70 D-RO-000040 2"), QStringLiteral("1 CS 70 I-RO-000040 -3"),
                                   QStringLiteral("1 MF RO-000040 E 4"), QStringLiteral("2 MF RO-000040 E 1")}));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM at_consig WHERE codigo = 70")), QStringLiteral("ROTA"));
    // the next opening starts from what is left on the truck and at the customer's
    QList<ItemManifestoConsig> depois = fman_Itens(40, 70);
    EXPECT_EQ(Linha(depois, 1).consignado, Currency(6));
    EXPECT_EQ(Linha(depois, 1).manifesto, Currency(5));
    EXPECT_EQ(Linha(depois, 2).manifesto, Currency(5));
}

TEST_F(FechamentoManifestoTest, EncerrarDevolveOQueSobrouUmaVezEORelatorioMostraORetorno)
{
    SalvaCliente3();
    ParametrosSql p;
    TQuery r;
    // fman_SqlRelatorio fills p while it builds the text, and the query then runs with those same
    // parameters.
    SQL_Consulta(fman_SqlRelatorio(40, p), p, &r);
    ASSERT_EQ(r.RecordCount(), 2);
    const auto col = [&](const char *c) { return r.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    EXPECT_EQ(r.FieldByName(QStringLiteral("codprod")).AsInteger(), 1);
    EXPECT_EQ(col("consig"), Currency(6));
    // The report keeps the quantity first loaded, 10, where the screen's rows show the balance of
    // 5. The return column is worked out from it: 10 + 2 - 4 - 3 = 5.
    EXPECT_EQ(col("manifesto"), Currency(10));
    EXPECT_EQ(col("efetivado"), Currency(4));
    EXPECT_EQ(col("vefetiv"), Currency(40));
    EXPECT_EQ(col("devoluc"), Currency(2));
    EXPECT_EQ(col("incluso"), Currency(3));
    EXPECT_EQ(col("retorno"), Currency(5));
    r.Next();
    EXPECT_EQ(col("manifesto"), Currency(6));
    EXPECT_EQ(col("retorno"), Currency(5));
    EXPECT_EQ(fman_TituloRelatorio(40),
              QStringLiteral("Fechamento do Manifesto nº 0040 - Emissão: 04/05/2026\nTransportadora: 0009.TRANSPORTES RAPIDO\nRota: 0002.NORTE"));

    fman_Encerra(40);
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM at_rneio WHERE codigo = 40")), QStringLiteral("F"));
    // the returned and included goods moved the stock when the customer was
    // saved: the closing brings back what the manifest still holds
    EXPECT_EQ(Soma(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE info = 'ENCERRADO' AND codigo = 1")), Currency(6));
    EXPECT_EQ(Soma(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE info = 'ENCERRADO' AND codigo = 2")), Currency(5));
    // the store holds what the truck brought back (5 of product 1) and the
    // effected goods until their order takes them out
    EXPECT_EQ(Saldo(1), Currency(-5 - 10 + 5 + 4));
    EXPECT_EQ(Saldo(2), Currency(-6 + 5 + 1));
    // a second closing (another workstation) and a late save are refused, nothing written
    EXPECT_EQ(Recusa([] { fman_Encerra(40); }), QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    // Reading the rows of a closed list still works; the refusal comes from the save.
    QList<ItemManifestoConsig> itens = fman_Itens(40, 70);
    Linha(itens, 1).devolvido = Currency(1);
    EXPECT_EQ(Recusa([&] { fman_SalvaCliente(40, 70, itens, QString()); }),
              QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    // One closing row per product, and one return row from the save made before the closing:
    // neither refused call left anything.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE info = 'ENCERRADO'")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE info LIKE 'D-%'")), 1);
}

TEST_F(FechamentoManifestoTest, DuasConexoesEncerramUmaVez)
{
    auto outra = SegundaConexao();
    fman_Encerra(40);
    // Makes the second connection the current one and keeps the previous one, so that fman_Encerra
    // runs as another workstation would.
    TDados *atual = SetDadosAtual(outra.get());
    const QString recusa = Recusa([] { fman_Encerra(40); });
    // The first connection must be put back before the checks that follow. Recusa hands the
    // refusal back as text, so this line is reached after it.
    SetDadosAtual(atual);
    EXPECT_EQ(recusa, QStringLiteral("Disponível somente para romaneios em posição \"Aberto\"."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE info = 'ENCERRADO'")), 2);
}
