// The receipt consult: cancellation of a finished or pre-entered receipt,
// the search filters, the entry-book rewrite and the book record a receipt
// is shown by.
#include "CompraTeste.h"
#include "common/Povoado.h"

#include "purchasing/documento/ConsultaCompras.h"
#include "purchasing/documento/PedidosCompra.h"

// Runs the consult's actions on receipts in a test database and then reads the tables back, since
// one action touches stock, ledger, bills, order and entry book together. Order 5 is seeded open
// and finalizada() ties a receipt to it, so a test can follow the order as it closes and reopens.
// Where exact dates, values or positions matter, the receipts are inserted directly and adjusted
// by SQL. Refusals are compared by their full message, usually followed by a look at what must
// have stayed unchanged.
class ConsultaTeste : public Povoado<CompraTeste>
{
protected:
    // Goes through the real save, so the receipt comes with its stock, ledger lines and entry-book
    // record, which a row inserted by hand would lack. Saving it also moves order 5 to position F.
    int finalizada()
    {
        tRecebimento r = recebimento("55");
        r.pedido = 5;
        return SalvarRecebimento(r, false);
    }
    // The order asks for 10 of product 1, the same quantity the finished receipt brings into
    // stock.
    void Povoa() override
    {
        exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (5, '2024-03-01 00:00:00', 40, 'A', 1)");
        exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (5, 1, 10, 10, 1)");
    }
    // The bill is tied to the receipt through processo; posicao decides whether the actions treat
    // it as open (AB), paid (PG) or cancelled (CA).
    void pagar(int codigo, int compra, const char *posicao)
    {
        exec("INSERT INTO pagar (codigo, processo, resp, posicao, valor, valorab, codfil) VALUES (:c, :p, 40, :s, 50, 50, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), compra}, {QStringLiteral("s"), QString::fromLatin1(posicao)}});
    }
    // The code is bound as :c even where the SQL names no such parameter; those callers pass 0.
    QString pos(const char *sql, int codigo)
    {
        return texto(QString::fromLatin1(sql), {{QStringLiteral("c"), codigo}});
    }
    // SqlConsultaCompras fills the parameters while it builds the text. The codes are sorted here,
    // so the tests compare which receipts were found and not the order of the query.
    QList<int> busca(const tFiltroCompras &f)
    {
        ParametrosSql p;
        TQuery q;
        SQL_Consulta(SqlConsultaCompras(f, p), p, &q);
        QList<int> codigos;
        for (; !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("codpk")).AsInteger();
        std::sort(codigos.begin(), codigos.end());
        return codigos;
    }
};

TEST_F(ConsultaTeste, CancelarFinalizadaDesfazTudo)
{
    const int codigo = finalizada();
    EXPECT_EQ(pos("SELECT posicao FROM pedido WHERE codigo = 5", 0), QStringLiteral("F"));
    exec("INSERT INTO fc_rege (codigo, especie, posicao, codfil) VALUES (900, '57', 'F', 1)");
    // No WHERE is needed, as this is the only receipt in the table. It gives the receipt a second
    // entry-book record, the freight's, which the cancellation must reach through fc_regfrete and
    // not through codvinculado.
    exec("UPDATE compra SET fc_regfrete = 900");
    // One open bill and one paid: the cancellation marks the first CA and leaves the second at PG.
    pagar(1, codigo, "AB");
    pagar(2, codigo, "PG");
    exec("INSERT INTO sys_refprodcompra (chavenfe, codprodfornec, codprodsys, seq) VALUES (:k, 'A1', 1, '1')", {{QStringLiteral("k"), chave(QString::fromLatin1(kCnpj), 1, 1234)}});
    // Read before cancelling, because the proof is the difference: the 10 units received must
    // leave the stock again.
    const Currency saldo = moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1"));
    ChecaCancelamentoCompra(codigo);
    CancelarRecebimento(codigo, QStringLiteral("NOTA DEVOLVIDA"));
    EXPECT_EQ(pos("SELECT posicao FROM compra WHERE codigo = :c", codigo), QStringLiteral("C"));
    EXPECT_EQ(linhas("razaloja", "movto = 'CO-'"), 1);
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1")), saldo - Currency(10));
    EXPECT_EQ(pos("SELECT posicao FROM fc_rege WHERE codvinculado = :c", codigo), QStringLiteral("C"));
    EXPECT_EQ(pos("SELECT posicao FROM fc_rege WHERE codigo = 900", 0), QStringLiteral("C"));
    EXPECT_EQ(pos("SELECT posicao FROM pagar WHERE codigo = 1", 0), QStringLiteral("CA"));
    EXPECT_EQ(pos("SELECT posicao FROM pagar WHERE codigo = 2", 0), QStringLiteral("PG"));
    EXPECT_EQ(pos("SELECT posicao FROM pedido WHERE codigo = 5", 0), QStringLiteral("A"));
    EXPECT_EQ(MotivoCancelamentoCompra(codigo), QStringLiteral("NOTA DEVOLVIDA"));
    EXPECT_EQ(linhas("sys_refprodcompra"), 0);
    // the server's time stamps the cancellation
    EXPECT_EQ(valor(QStringLiteral("SELECT dtstatus FROM compra")).toDateTime().date(), QDate::currentDate());
    // twice: refused by its position
    EXPECT_EQ(Recusa([&] { ChecaCancelamentoCompra(codigo); }),
              QStringLiteral("Não é possível apagar lançamentos em posição Cancelada."));
    // Cancelling repeats the position check by itself, so skipping the separate check does not
    // help. The count of CO- lines staying at 1 shows that the stock was not taken out twice.
    EXPECT_EQ(Recusa([&] { CancelarRecebimento(codigo, QStringLiteral("X")); }),
              QStringLiteral("Não é possível apagar lançamentos em posição Cancelada."));
    EXPECT_EQ(linhas("razaloja", "movto = 'CO-'"), 1);
}

TEST_F(ConsultaTeste, CancelarSemEstoqueOuSemLancamentos)
{
    for (const char *p : {"A", "R"}) {
        tRecebimento r = recebimento("01", p[0] == 'A' ? 1 : 2);
        const int codigo = SalvarRecebimento(r, true);
        // The position is forced after saving, so that A and R run through the same steps. Neither
        // has ledger lines, so cancelling them only changes positions and writes no reversal.
        exec("UPDATE compra SET posicao = :p WHERE codigo = :c", {{QStringLiteral("p"), QString::fromLatin1(p)}, {QStringLiteral("c"), codigo}});
        pagar(codigo * 10, codigo, "AB");
        CancelarRecebimento(codigo, QStringLiteral("ERRO"));
        EXPECT_EQ(pos("SELECT posicao FROM compra WHERE codigo = :c", codigo), QStringLiteral("C")) << p;
        EXPECT_EQ(pos("SELECT posicao FROM pagar WHERE processo = :c", codigo), QStringLiteral("CA")) << p;
    }
    EXPECT_EQ(linhas("razaloja"), 0);
    // a finished receipt whose ledger lines are gone cannot be cancelled
    const int codigo = finalizada();
    exec("DELETE FROM razaloja");
    // The refusal must leave nothing half done: the receipt and its entry-book record both remain
    // at F.
    EXPECT_EQ(Recusa([&] { CancelarRecebimento(codigo, QStringLiteral("X")); }), QStringLiteral("Registro de itens não encontrado."));
    EXPECT_EQ(pos("SELECT posicao FROM compra WHERE codigo = :c", codigo), QStringLiteral("F"));
    EXPECT_EQ(pos("SELECT posicao FROM fc_rege WHERE codvinculado = :c", codigo), QStringLiteral("F"));
}

TEST_F(ConsultaTeste, FiltrosDaConsulta)
{
    compra(1, 40, Currency(10), "55-000000001", "1", "", "P");
    compra(2, 40, Currency(20), "01-000000002", "1", "", "R");
    compra(3, 40, Currency(30), "01-000000003", "1", "", "F");
    // The last minute of 31 March against the first instant of 1 April, to pin down the end of the
    // period.
    exec("UPDATE compra SET dtstatus = '2024-03-31 23:59:00' WHERE codigo = 3");
    exec("UPDATE compra SET dtstatus = '2024-04-01 00:00:00' WHERE codigo <> 3");
    tFiltroCompras f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    // Position filter 3 takes in both P and R and leaves out the finished receipt.
    f.posicao = 3;
    EXPECT_EQ(busca(f), (QList<int>{1, 2}));
    f.posicao = 0;
    // Date type 2 goes by dtstatus. The end date covers its whole day, so 23:59 on the 31st is
    // found and midnight of the next day is not.
    f.tipoData = 2;
    EXPECT_EQ(busca(f), QList<int>{3});
    f.tipoData = 0;
    f.modelo = QStringLiteral("01");
    f.filtro = 4;
    // The range includes its ends: 30 is found along with 20. Receipt 1 falls out both by its
    // model and by its value of 10.
    f.valorInicial = Currency(15);
    f.valorFinal = Currency(30);
    EXPECT_EQ(busca(f), (QList<int>{2, 3}));
    f.inicio = QDate(2024, 4, 1);
    EXPECT_EQ(Recusa([&] { busca(f); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ConsultaTeste, ReescritaERegistroDaCompra)
{
    // a receipt of another firm's key gets no record from the rewrite
    compra(1, 40, Currency(90), "55-123456789", "1", "35240399888777000166550010000012341000000010", "F");
    itemCompra(1, 1, Currency(100), 5102, "000");
    compra(2, 40, Currency(100), "55-123456789", "2", "", "F");
    itemCompra(2, 1, Currency(100), 5102, "000");
    // Receipt 1 is passed over without stopping the rewrite of receipt 2.
    ReescriturarCompras({1, 2});
    EXPECT_EQ(linhas("fc_rege", "codvinculado = 1"), 0);
    EXPECT_EQ(linhas("fc_rege", "codvinculado = 2"), 1);
    // the record is found by the last six digits of the note
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_rege")), 456789);
    EXPECT_EQ(RegistroEntradaDaNota(2), conta(QStringLiteral("SELECT codigo FROM fc_rege")));
    // Both receipts carry the number 123456789, yet receipt 1 answers 0 instead of picking up the
    // record of receipt 2.
    EXPECT_EQ(RegistroEntradaDaNota(1), 0);
}

TEST_F(ConsultaTeste, ChecagensDasAcoes)
{
    const int codigo = finalizada();
    EXPECT_EQ(Recusa([&] { ChecaLancamentoPagar(codigo); }), QStringLiteral("Nota lançada com forma de pagamento a Vista."));
    exec("UPDATE compra SET pagto = 'P'");
    ChecaLancamentoPagar(codigo);
    // A cancelled bill does not count as posted, so the check still passes; the open one added
    // next makes it refuse.
    pagar(1, codigo, "CA");
    ChecaLancamentoPagar(codigo);
    pagar(2, codigo, "AB");
    EXPECT_EQ(Recusa([&] { ChecaLancamentoPagar(codigo); }), QStringLiteral("Contas a pagar já foram lançadas!"));
    exec("UPDATE compra SET precificuser = 3");
    EXPECT_EQ(Recusa([&] { ChecaPrecificacao(codigo); }), QStringLiteral("Nota já precificada."));
}

TEST_F(ConsultaTeste, ItensComCustoDiferenteDoCadastro)
{
    exec("UPDATE cliente SET nome = 'DISTRIBUIDORA DE PAPELARIA PAULISTA LTDA' WHERE codigo = 40");
    compra(1, 40, Currency(30), "55-000001234");
    compra(2, 40, Currency(10), "01-000000077");
    compra(3, 40, Currency(10), "01-000000078", "001", "", "A");
    compra(4, 40, Currency(10), "01-000000079");
    // Receipts 3 and 4 also get an item whose cost differs from the product's, so only the
    // unfinished position of one and the other branch of the other keep them out.
    exec("UPDATE compra SET codfil = 3 WHERE codigo = 4");
    exec("UPDATE compra SET dtentrada = '2024-03-06 00:00:00', dtstatus = '2024-03-06 14:30:05' WHERE codigo = 1");
    exec("UPDATE compra SET dtstatus = '2024-03-05 09:00:00' WHERE codigo <> 1");
    for (int c = 1; c <= 4; ++c) itemCompra(c, 1, Currency(10), 5102, "000");
    itemCompra(1, 3, Currency(10), 5102, "000");
    // the product costs 2: the second item of receipt 1 costs as much
    exec("UPDATE icompra SET custo = 2.5, quant = 2, fator = 6 WHERE codigo = 1 AND codprod = 1");
    exec("UPDATE icompra SET custo = 2 WHERE codigo = 1 AND codprod = 3");
    exec("UPDATE icompra SET custo = 3 WHERE codigo <> 1");
    // The sale-price change and the change to product 2 are both later than the last cost change
    // of product 1. Either would be picked if the field or the product were ignored.
    exec("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) VALUES "
         "('ESTOQUE', 'CUSTO', 1, '1', '1,5', '2024-01-10 08:00:00', 1), ('ESTOQUE', 'CUSTO', 1, '1,5', '2', '2024-02-20 10:15:00', 1), "
         "('ESTOQUE', 'VENDA', 1, '9', '10', '2024-03-01 10:00:00', 1), ('ESTOQUE', 'CUSTO', 2, '1', '2', '2024-02-25 10:00:00', 1)");

    const QList<tItemCustoDiferente> r = ItensCustoDiferente({1, 2, 3, 4});
    // finished receipts of the branch only, the earlier entry first
    ASSERT_EQ(r.size(), 2);
    // The supplier's name is cut after 28 characters, and the time shown is that of dtstatus.
    EXPECT_EQ(r[0].fornecedor, QStringLiteral("01-000000077 | DISTRIBUIDORA DE PAPELARIA P - 05/03/2024 09:00:00"));
    EXPECT_EQ(r[0].custoNota, Currency(3));
    EXPECT_EQ(r[1].fornecedor, QStringLiteral("55-000001234 | DISTRIBUIDORA DE PAPELARIA P - 06/03/2024 14:30:05"));
    EXPECT_EQ(r[1].codprod, 1);
    EXPECT_EQ(r[1].nome, QStringLiteral("CANETA"));
    EXPECT_EQ(r[1].custoCadastro, Currency(2));
    // Currency keeps four decimal places in its raw integer, so 25000 is 2.5.
    EXPECT_EQ(r[1].custoNota, Currency::fromRaw(25000));
    EXPECT_EQ(r[1].venda, Currency(10));
    // The quantity is given in base units: 2 x factor 6 = 12.
    EXPECT_EQ(r[1].quant, Currency(12));
    EXPECT_EQ(r[1].ultimaAlteracao, QDateTime(QDate(2024, 2, 20), QTime(10, 15)));
    exec("DELETE FROM logcad");
    EXPECT_FALSE(ItensCustoDiferente({2}).value(0).ultimaAlteracao.isValid());
    EXPECT_TRUE(ItensCustoDiferente({3, 4}).isEmpty());
}
