// The finance routines other subsystems call, and the database routines
// behind them: card sales, customer credit, the credit check, cheques, the
// document search, the CMC7 line and the reference code.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/EdicoesFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QLineEdit>

namespace {

// Exercises the finance routines by calling them and then reading back the rows they leave in
// receber, icartao, credito, creditopg, chrec and recebido. Operator input comes from a handler
// given to Dialogos::SetEntradaTexto, and the messages shown are read back through mensagens. The
// fixture supplies the card setting and drops the input handler when a test ends. Within a test
// the order of statements matters, because balances, return dates, loaded results and the
// installed handler carry over from one step to the next.
class FuncoesFinancTest : public Povoado<CartoesTest>
{
protected:
    void Povoa() override
    {
        // The card sale test expects this 4 back in receber.portador, so the two values have to
        // change together.
        Config(QStringLiteral("PORTCT"), QStringLiteral("4"));
    }
    void TearDown() override
    {
        // Some handlers capture locals of the test body by reference, such as linha and vezes. The
        // hook is cleared here so that no later dialog can call a handler whose captures are gone.
        Dialogos::SetEntradaTexto({});
        CartoesTest::TearDown();
    }
};

TEST_F(FuncoesFinancTest, VendaNoCartaoEmParcelasEMesmoLote)
{
    const QDate venda(2024, 3, 5);
    {
        TransacaoSql t;
        // The batch is passed as 0, so it is derived from the sale date: 5 March 2024 gives batch
        // 240305 and document CT-240305.
        ASSERT_TRUE(RegistrarVendaCartao(77, 0, QStringLiteral("123456"), venda, 3, R("100"), QStringLiteral("2"), 3, 5, 1));
        t.Confirma();
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.parcela, r.vencto, r.valor, r.valorab, r.resp, r.refcia, r.portador, "
                                "r.emissao, i.condicao, i.lote, i.nvenda, i.posicao, i.vendor, i.guidvenda "
                                "FROM icartao i JOIN receber r ON r.codigo = i.codreceber ORDER BY r.parcela"), &q);
    // A fatal check, since the loop below reads exactly three rows.
    ASSERT_EQ(q.RecordCount(), 3);
    // 100 split in three gives 33.33 each, and the last instalment takes the leftover cent: 33.33
    // + 33.33 + 33.34 = 100.
    const char *valores[] = {"33.33", "33.33", "33.34"};
    QStringList guids;
    for (int i = 0; i < 3; ++i, q.Next()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.FieldByName(QStringLiteral("docto")).AsString().trimmed(), QStringLiteral("CT-240305"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(), QString::number(i + 1));
        // Instalments fall due at fixed steps of 30 days, not on the same day of each month: 4
        // April, 4 May and 3 June for this sale.
        EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDate(), venda.addDays(30 * (i + 1)));
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R(valores[i]));
        EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R(valores[i]));
        EXPECT_EQ(q.FieldByName(QStringLiteral("emissao")).AsDate(), venda);
        EXPECT_EQ(q.FieldByName(QStringLiteral("resp")).AsInteger(), 900);
        // The administrator code 3 padded with zeros to five digits behind the prefix.
        EXPECT_EQ(q.FieldByName(QStringLiteral("refcia")).AsString().trimmed(), QStringLiteral("ADM00003"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("portador")).AsInteger(), 4);
        EXPECT_EQ(q.FieldByName(QStringLiteral("condicao")).AsString().trimmed(), QStringLiteral("2"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("lote")).AsString().trimmed(), QStringLiteral("240305"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("nvenda")).AsInteger(), 77);
        EXPECT_EQ(q.FieldByName(QStringLiteral("vendor")).AsInteger(), 5);
        guids << q.FieldByName(QStringLiteral("guidvenda")).AsString();
        EXPECT_EQ(guids.last().size(), 30);
    }
    // Three distinct values remain only if each instalment row got an identifier of its own,
    // rather than one shared by the whole sale.
    guids.removeDuplicates();
    EXPECT_EQ(guids.size(), 3);
    // an update keeps the identifier
    const QString antes = texto(QStringLiteral("SELECT guidvenda FROM icartao WHERE nvenda = 77 AND valor = 33.34"));
    exec(QStringLiteral("UPDATE icartao SET autorizacao = '654321' WHERE nvenda = 77"));
    EXPECT_EQ(texto(QStringLiteral("SELECT guidvenda FROM icartao WHERE nvenda = 77 AND valor = 33.34")), antes);

    // a second sale of the same batch adds to the open receivable of each instalment
    {
        TransacaoSql t;
        // Here the batch is given explicitly, so the sale joins batch 240305 although it was made
        // a day later.
        RegistrarVendaCartao(78, 240305, QStringLiteral("999"), venda.addDays(1), 3, R("10"), QStringLiteral("1"), 1, 0, 1);
        t.Confirma();
    }
    // Still three receivables: the new sale was merged into instalment 1 instead of opening a
    // fourth row.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto = 'CT-240305'")), 3);
    // 33.33 from the first sale plus 10 from this one. The due date moves as well, to 30 days
    // after the second sale, which is 31 days after the first.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE docto = 'CT-240305' AND parcela = '1'")), R("43.33"));
    EXPECT_EQ(valor(QStringLiteral("SELECT vencto FROM receber WHERE docto = 'CT-240305' AND parcela = '1'")).toDate(),
              venda.addDays(31));
    EXPECT_EQ(texto(QStringLiteral("SELECT condicao FROM icartao WHERE nvenda = 78")), QStringLiteral("1"));

    // the point of sale's operation goes into codop_dopaf, not the sale number
    RegistrarVendaCartao(55, 0, QStringLiteral("1"), venda, 3, R("20"), QStringLiteral("R"), 2, 0, 1);
    // The call above passes R as its condition where the others pass a digit. Its two instalments
    // make the two rows, found by codop_dopaf = 55 with nvenda left at 0.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM icartao WHERE codop_dopaf = 55 AND nvenda = 0")), 2);

    // An unknown administrator aborts the sale, and the message naming the code has already been
    // shown when the exception leaves the routine.
    EXPECT_THROW(RegistrarVendaCartao(79, 0, QStringLiteral("1"), venda, 8, R("10"), QStringLiteral("1"), 1, 0, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi encontrado o Administrador do Cartão correspondente ao código 8."));
}

// The amount and the due date go each to its column; the batch's instalment
// receives the next sale's amount and its due date.
TEST_F(FuncoesFinancTest, ParcelaDoLoteRecebeValorEVencimento)
{
    const int cod = LancarReceberCartao(QStringLiteral("250110"), 3, 2, R("12.34"), QDate(2025, 3, 1));
    const ParametrosSql p = {{QStringLiteral("c"), cod}};
    const QString de = QStringLiteral(" FROM receber WHERE codigo = :c");
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor") + de, p), R("12.34"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab") + de, p), R("12.34"));
    EXPECT_EQ(valor(QStringLiteral("SELECT vencto") + de, p).toDate(), QDate(2025, 3, 1));
    // The issue date is read out of the batch number as year, month and day: 250110 becomes 10
    // January 2025.
    EXPECT_EQ(valor(QStringLiteral("SELECT emissao") + de, p).toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(texto(QStringLiteral("SELECT parcela") + de, p), QStringLiteral("2"));
    // Same batch, administrator and instalment, so the existing code comes back. The amount
    // accumulates, 12.34 + 1.66 = 14, while the due date is replaced by the newer one.
    EXPECT_EQ(LancarReceberCartao(QStringLiteral("250110"), 3, 2, R("1.66"), QDate(2025, 4, 1)), cod);
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab") + de, p), R("14"));
    EXPECT_EQ(valor(QStringLiteral("SELECT vencto") + de, p).toDate(), QDate(2025, 4, 1));
}

TEST_F(FuncoesFinancTest, LoteComDataInvalidaUsaHoje)
{
    // 241399 would mean month 13, day 99, which is no date. The receivable is still created, with
    // a message and today's date as its issue date.
    const int cod = LancarReceberCartao(QStringLiteral("241399"), 3, 1, R("10"), QDate(2025, 1, 1));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data de emissão do lote 241399 não foi reconhecida.\n"
                                                 "Será utilizado a data atual para preenchimento da emissão."));
    EXPECT_EQ(valor(QStringLiteral("SELECT emissao FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), cod}}).toDate(),
              QDate::currentDate());
}

TEST_F(FuncoesFinancTest, CreditoDoClienteIncluiUsaERecusaExcesso)
{
    const int c = IncluirCreditoCliente(10, 1, QStringLiteral("DV-000012"), R("50"), QStringLiteral("REF"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), QStringLiteral("AB"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), R("50"));
    EXPECT_EQ(texto(QStringLiteral("SELECT processo FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), QStringLiteral("DV-000012"));

    // A partial use: 50 - 30 leaves 20 open, so the credit keeps status AB and one creditopg row
    // records the operation.
    EXPECT_TRUE(QuitarCreditoCliente(c, QStringLiteral("123"), R("30")));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), R("20"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), QStringLiteral("AB"));
    EXPECT_EQ(texto(QStringLiteral("SELECT operacao FROM creditopg WHERE codigo = :c"), {{QStringLiteral("c"), c}}), QStringLiteral("123"));

    // more than is open is refused and leaves the credit as it was
    EXPECT_THROW(QuitarCreditoCliente(c, QStringLiteral("124"), R("20.01")), std::exception);
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), R("20"));
    // The refused use left no payment row behind, so the only one is that of operation 123.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM creditopg")), 1);

    // Using exactly what is left brings the balance to zero, and that is what turns the status to
    // PG.
    QuitarCreditoCliente(c, QStringLiteral("125"), R("20"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), c}}), R("0"));

    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_CheckTotalCredito"));
    sp.SetParams({10, QVariant()});
    sp.ExecProc();
    // With no open credit the total comes back as null, not as zero, so a caller has to allow for
    // both.
    EXPECT_TRUE(sp.Param(1).isNull());   // nothing open
}

TEST_F(FuncoesFinancTest, ChecagemDeCreditoComCarencia)
{
    // The check returns the total owed and keeps its breakdown, which ConsultaCreditoCliente hands
    // out without taking a client. The check therefore has to run before the figures are read.
    EXPECT_EQ(ChecarCreditoCliente(10), Currency());
    EXPECT_EQ(ConsultaCreditoCliente().VencidoCliente, Currency());
    EXPECT_EQ(ConsultaCreditoCliente().RespCliente, 10);

    // A segment with 0 grace days does not override the general setting: the 5 days configured
    // below are the ones that apply in the first check.
    exec(QStringLiteral("INSERT INTO clisegto (codigo, nome, carenciadt) VALUES (1, 'VAREJO', 0)"));
    exec(QStringLiteral("UPDATE cliente SET segto = 1, limite = 500 WHERE codigo = 10"));
    Config(QStringLiteral("RecCarenciaParaBloqueio"), QStringLiteral("5"));
    const QDate hoje = QDate::currentDate();
    receber(1, QStringLiteral("NT-1"), 10, hoje.addDays(-5), R("100"));   // on the fifth day: not yet overdue
    receber(2, QStringLiteral("NT-2"), 10, hoje.addDays(-6), R("40"));    // sixth day: overdue
    receber(3, QStringLiteral("NT-3"), 10, hoje.addDays(10), R("7"));
    receber(4, QStringLiteral("CH-000001"), 10, hoje.addDays(10), R("25"));
    // Linking this row to receivable 4 with devoluc = 'S' is what makes it count as a returned
    // cheque.
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, devoluc) VALUES (4, 1, 1, '1-1', 'S')"));
    // Everything open is added up: 100 + 40 + 7 + 25 = 172.
    EXPECT_EQ(ChecarCreditoCliente(10), R("172"));
    EXPECT_EQ(ConsultaCreditoCliente().VencidoCliente, R("40"));
    // 100 + 7 + 25: the item still within its grace days counts as not yet due. The returned
    // cheque is included here and reported again in ChDevolucCliente, so the figures overlap and
    // must not be summed.
    EXPECT_EQ(ConsultaCreditoCliente().AVencerCliente, R("132"));
    EXPECT_EQ(ConsultaCreditoCliente().LimiteCliente, R("500"));
    EXPECT_EQ(ConsultaCreditoCliente().ChDevolucCliente, R("25"));

    // the segment's own grace days win over the setting
    exec(QStringLiteral("UPDATE clisegto SET carenciadt = 10"));
    // The check has to be repeated for the new grace days to reach the stored figures. Ten days
    // now cover the item that is six days late, so nothing is overdue.
    ChecarCreditoCliente(10);
    EXPECT_EQ(ConsultaCreditoCliente().VencidoCliente, Currency());
}

TEST_F(FuncoesFinancTest, ChequeDevolvidoGuardaOHistorico)
{
    receber(4, QStringLiteral("CH-000123"), 10, QDate::currentDate(), R("80"), R("0"), QStringLiteral("PG"));
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) VALUES (4, 341, 12, '12345-6', '1', 'N')"));
    // Settled by operation 9 as 78 received plus 2 of adjustment, together the 80 of the cheque.
    exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido, dtquitado) VALUES (4, 9, 78, 2, 0, '2024-01-10 00:00:00')"));

    // The return reopens the paid cheque with the charge added, 80 + 5.5 = 85.5, and moves it to
    // holder 8. The empty last date means there is no second return yet, so devdt2 stays null.
    SetarChequeDevolvido(4, 8, R("5.5"), QDate(2024, 2, 1), QDate());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 4")), QStringLiteral("AB"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 4")), R("85.5"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 4")), 8);
    EXPECT_EQ(texto(QStringLiteral("SELECT devoluc FROM chrec WHERE codreceber = 4")), QStringLiteral("S"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT devdt2 FROM chrec WHERE codreceber = 4")).isNull());
    const QVariant primeiro = valor(QStringLiteral("SELECT devlancto FROM chrec WHERE codreceber = 4"));
    EXPECT_FALSE(primeiro.isNull());
    // the settlement stays as it was; one line takes it back
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codigo = 4 AND codop = 9")), R("78"));
    // The reversing line carries -80 over both columns and cancels the original 78 + 2. It is told
    // apart by its null codop.
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(valor) + SUM(descacres) FROM recebido WHERE codigo = 4")), R("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM recebido WHERE codigo = 4 AND codop IS NULL")), QStringLiteral("CHEQUE DEVOLVIDO"));

    // A fixed, recognisable time, so that the next call can show whether the moment of the first
    // return is kept.
    exec(QStringLiteral("UPDATE chrec SET devlancto = '2024-02-01 10:00:00' WHERE codreceber = 4"));
    SetarChequeDevolvido(4, 8, R("5.5"), QDate(2024, 2, 1), QDate(2024, 2, 20));   // second return
    EXPECT_EQ(valor(QStringLiteral("SELECT devlancto FROM chrec WHERE codreceber = 4")).toDateTime(),
              QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    EXPECT_EQ(valor(QStringLiteral("SELECT devdt2 FROM chrec WHERE codreceber = 4")).toDate(), QDate(2024, 2, 20));
    // The second return fills devdt2 but adds no further reversal: the settlement and its single
    // reversing line are all there is.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recebido WHERE codigo = 4")), 2);

    // The number 123 finds document CH-000123, and agency 0012 matches the stored 12, so leading
    // zeros do not matter.
    ConsultarChequeCadastrado(QStringLiteral("123"), QStringLiteral("341"), QStringLiteral("0012"), QStringLiteral("12345-6"));
    // The result sits in a shared procedure object, so these rows have to be read before the next
    // search replaces them.
    TDataSet &ds = Dados().StoredProc().DataSet();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DEVOLUC")).AsString().trimmed(), QStringLiteral("S"));
    ConsultarChequeCadastrado(QStringLiteral("123"), QStringLiteral("341"), QStringLiteral("13"), QStringLiteral("12345-6"));
    EXPECT_EQ(Dados().StoredProc().DataSet().RecordCount(), 0);
}

TEST_F(FuncoesFinancTest, AchaDoctoEMaiorParcela)
{
    receber(1, QStringLiteral("NT-000042"), 10, QDate::currentDate(), R("100"));
    receber(2, QStringLiteral("NT-000042"), 10, QDate::currentDate(), R("100"), R("100"), QStringLiteral("AB"), QStringLiteral("10"));
    receber(3, QStringLiteral("NT-000042"), 10, QDate::currentDate(), R("100"), R("100"), QStringLiteral("AB"), QStringLiteral("9"));
    pagar(5, QStringLiteral("NF-77"), 10, QDate::currentDate(), R("30"));
    // The 10 is the client, not the instalment, as the payable below shows; the 1 before it is the
    // instalment. The lower case r is accepted for receivables.
    EXPECT_TRUE(AchaDocto(QStringLiteral("NT-000042"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("AB"), QStringLiteral("r")));
    EXPECT_FALSE(AchaDocto(QStringLiteral("NT-000042"), QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("AB"), QStringLiteral("R")));
    EXPECT_FALSE(AchaDocto(QStringLiteral("NT-000042"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("PG"), QStringLiteral("R")));
    EXPECT_TRUE(AchaDocto(QStringLiteral("NF-77"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("AB"), QStringLiteral("P")));
    // A kind that is neither R nor P still finds the payable.
    EXPECT_TRUE(AchaDocto(QStringLiteral("NF-77"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("AB"), QStringLiteral("X")));

    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_MaiorParcelaRec"));
    sp.SetParams({10, QStringLiteral("NT-000042")});
    sp.Open();
    // Instalments are compared as numbers. Compared as text, 9 would rank above 10.
    EXPECT_EQ(sp.FieldByName(QStringLiteral("parcela")).AsString(), QStringLiteral("10"));
}

TEST_F(FuncoesFinancTest, Cmc7DeTamanhoErradoRecusado)
{
    const QString linha = QStringLiteral("<34100129<0180000215>200123456789:");
    ASSERT_EQ(linha.size(), 34);
    ASSERT_TRUE(SeparaCMC7(linha));
    // The line is cut by position: after the opening mark come 341 and 0012, after the next mark
    // 018 and 000021, and after the third mark one digit is skipped before 0012345678 and 9. The
    // single digits 9, 5 and 2 in between belong to none of these fields.
    EXPECT_EQ(Financ_CMC7().Banco, QStringLiteral("341"));
    EXPECT_EQ(Financ_CMC7().Agencia, QStringLiteral("0012"));
    EXPECT_EQ(Financ_CMC7().Compensacao, QStringLiteral("018"));
    EXPECT_EQ(Financ_CMC7().Numero, QStringLiteral("000021"));
    EXPECT_EQ(Financ_CMC7().Conta, QStringLiteral("0012345678"));
    EXPECT_EQ(Financ_CMC7().Digito, QStringLiteral("9"));

    // One character short and one too many, 33 and 35 against the required 34. A wrong length
    // aborts with a message quoting the line, whereas a cancelled dialog merely returns false.
    for (const QString &ruim : {linha.left(33), linha + QStringLiteral("1")}) {
        Dialogos::SetEntradaTexto([&](const QString &, const QString &rotulo, QString &v) {
            EXPECT_EQ(rotulo, QStringLiteral("Informe o CMC7 abaixo:"));
            v = ruim;
            return true;
        });
        EXPECT_THROW(LerCMC7Cheque(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código CMC7 inválido.\n'") + ruim + QStringLiteral("'"));
    }
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &) { return false; });
    EXPECT_FALSE(LerCMC7Cheque());

    // a cheque entry's CMC7 button: a cancelled read leaves its edits, a good line fills them
    QWidget tela;
    // The edits are declared after their parent, so they are destroyed first and detach from it.
    // In the opposite order the parent would try to delete objects that live on the stack.
    QLineEdit banco(&tela), agencia(&tela), conta(&tela), digito(&tela), numero(&tela), vencto(&tela);
    // The cancelling handler installed above is still active, so this call has to come before the
    // next SetEntradaTexto.
    EXPECT_FALSE(LerCMC7NasEdicoes(&banco, &agencia, &conta, &digito, &numero, &vencto));
    EXPECT_TRUE(banco.text().isEmpty());
    Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) {
        v = linha;
        return true;
    });
    EXPECT_TRUE(LerCMC7NasEdicoes(&banco, &agencia, &conta, &digito, &numero, &vencto));
    EXPECT_EQ((QStringList{banco.text(), agencia.text(), conta.text(), digito.text(), numero.text()}),
              (QStringList{QStringLiteral("341"), QStringLiteral("0012"), QStringLiteral("0012345678"), QStringLiteral("9"),
                           QStringLiteral("000021")}));
}

TEST_F(FuncoesFinancTest, ReferenciaGuardaOsUltimosOitoCaracteres)
{
    receber(1, QStringLiteral("NT-1"), 10, QDate::currentDate(), R("100"));
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = QStringLiteral(" ABCDEFGHIJ "); return true; });
    InformarRefciaReceber(1);
    // Spaces are trimmed before the cut: ten letters remain and the last eight are kept. Cutting
    // first would have kept the trailing space and lost the C.
    EXPECT_EQ(texto(QStringLiteral("SELECT refcia FROM receber WHERE codigo = 1")), QStringLiteral("CDEFGHIJ"));

    // a blank answer asks again; No ends
    int vezes = 0;
    Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) { ++vezes; v.clear(); return true; });
    // The handler never gives anything but a blank, so only the final No can end the loop, after
    // two entries.
    mensagens.respostas = {true, true, false};
    InformarRefciaReceber(1);
    EXPECT_EQ(vezes, 2);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Ocorreu uma falha ao registrar o Código de Referência")));
}

TEST_F(FuncoesFinancTest, AcrescimoAvulsoEParcelaAnterior)
{
    const QDate v(2024, 1, 10);
    EXPECT_EQ(CalculaAcrescimo(3, R("100"), R("0.5"), R("2"), v, v.addDays(3)), Currency());
    // Three days late is still within the grace of 3, but on the fourth day interest runs from the
    // due date: 100 x 0.5% x 4 = 2, plus a penalty of 2.
    EXPECT_EQ(CalculaAcrescimo(3, R("100"), R("0.5"), R("2"), v, v.addDays(4)), R("4"));
    // Without an amount there is no surcharge, however late the payment.
    EXPECT_EQ(CalculaAcrescimo(0, R("0"), R("0.5"), R("2"), v, v.addDays(40)), Currency());
    // 33.33 x 0.33% is 0.109989, rounded to the cent.
    EXPECT_EQ(CalculaAcrescimo(0, R("33.33"), R("0.33"), R("0"), v, v.addDays(1)), R("0.11"));

    // an earlier instalment left unselected holds the later one back
    receber(1, QStringLiteral("NT-1"), 10, v, R("10"));
    receber(2, QStringLiteral("NT-1"), 10, v.addDays(30), R("10"), R("10"), QStringLiteral("AB"), QStringLiteral("2"));
    tCtrlFinanc e;
    // Loads the client's open items into e; the selections made next are kept there and are what
    // the check looks at.
    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    e.Seleciona(2, true);
    EXPECT_TRUE(ExisteParcelaAnteriorAberta(QString(), v.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), e));
    e.Seleciona(1, true);
    // Once the earlier instalment is selected too, nothing older is left out and the later one may
    // go ahead.
    EXPECT_FALSE(ExisteParcelaAnteriorAberta(QString(), v.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), e));
}

}  // namespace
