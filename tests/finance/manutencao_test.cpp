// The finance maintenance rules on a real database: manual settlement, the
// operations consult, automatic write-offs, document edit and service fee,
// transfers, payables bordereaux and cheques issued.
#include "FinanceTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "finance/UnitFinancQuitacaoLtCon.h"

#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

// Fixture for the maintenance rules. The tests insert documents with known codes, call the
// routines that the screens use and compare the rows left in the tables. Refusals are checked
// twice, by the EAbort thrown and by the last message shown, and often also by counting rows to
// prove that nothing was written.
class ManutencaoTest : public Povoado<FinanceTest>
{
protected:
    // The day is taken once per test, so due dates built from it with addDays keep their distance
    // from each other. Person 10 is used for receivables and person 20 for payables.
    void Povoa() override
    {
        cliente(10, QStringLiteral("JOAO DA SILVA"));
        cliente(20, QStringLiteral("FORNECEDOR LTDA"));
        hoje = QDate::currentDate();
    }
    // Position of one document. The values met here are AB for open, PG for settled, TR for
    // transferred and CH for a payable tied to a cheque.
    QString pos(const QString &t, int c)
    {
        // A table name cannot be a bound parameter, so it is joined into the text and must come
        // from a literal in the test; the code is bound.
        return texto(QStringLiteral("SELECT posicao FROM ") + t + QStringLiteral(" WHERE codigo = :c"), {{QStringLiteral("c"), c}});
    }
    Currency col(const QString &t, const QString &coluna, int c)
    {
        return moeda(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE codigo = :c"),
                     {{QStringLiteral("c"), c}});
    }
    int conta(const QString &sql) { return inteiro(sql); }
    // The codes come back in the order of the query, so comparing the lists checks the sorting
    // too. The loop leaves the query at its end, and a caller that wants to read a field
    // afterwards must call First again.
    QList<int> codigos(TQuery &q)
    {
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("codigo")).AsInteger();
        return r;
    }

    QDate hoje;
};

// ---- manual settlement ----

TEST_F(ManutencaoTest, QuitacaoManualAchaPorDocumentoReferenciaENossoNumero)
{
    receber(1, QStringLiteral("NT-000123"), 10, hoje, R("10"));
    receber(2, QStringLiteral("NT-001123"), 10, hoje.addDays(1), R("10"));   // ends "001123", not "000123"
    receber(3, QStringLiteral("NT-000900"), 10, hoje.addDays(2), R("10"));
    // The reference has 4123 and still matches 123, so it is compared without the zero padding
    // that keeps NT-001123 out.
    exec(QStringLiteral("UPDATE receber SET refcia = 'PED-4123' WHERE codigo = 3"));
    receber(4, QStringLiteral("NT-000777"), 10, hoje.addDays(3), R("10"));
    exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao) "
                        "VALUES (4, 1, 123, 'x', 'x', 1, 'F')"));
    receber(5, QStringLiteral("NT-000123"), 10, hoje, R("10"), R("0"), QStringLiteral("PG"));   // settled
    TQuery q;
    PesquisaQuitacaoManual(true, QStringLiteral("123"), &q);
    EXPECT_EQ(codigos(q), (QList<int>{1, 3, 4}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("documento")).AsString(), QStringLiteral("NT-000123/1"));

    // wildcards in the typed text are plain characters
    PesquisaQuitacaoManual(true, QStringLiteral("%"), &q);
    // Taken as a LIKE pattern, the percent sign would have listed the open documents instead of
    // nothing.
    EXPECT_TRUE(q.IsEmpty());

    pagar(7, QStringLiteral("DP-000123"), 20, hoje, R("50"));
    // The first argument chooses the side: true searches receivables and false payables.
    PesquisaQuitacaoManual(false, QStringLiteral("123"), &q);
    EXPECT_EQ(codigos(q), (QList<int>{7}));
}

// Three cases of manual settlement, each with its own control object so that no loaded document
// passes from one block to the next.
TEST_F(ManutencaoTest, QuitacaoManualComAcrescimoEParcial)
{
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    // The setting is text with a decimal comma. On 100 that is ten days late, the 2% fine gives 2
    // and 0.1% a day gives 1, hence the 3 expected below; with no grace days the whole delay
    // counts.
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,1"));
    Config(QStringLiteral("RECCARENCIA"), QStringLiteral("0"));
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(-10), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(5), R("100"));
    {
        tCtrlFinanc e;
        e.SetUsuario(1);
        e.SetFilial(1);
        CarregaQuitacaoManual(e, 10, 1, hoje);
        // CarregaQuitacaoManual leaves the chosen document selected, and IndiceSel is its place in
        // the list.
        const tFinanc &d = e.Docto(e.IndiceSel);
        EXPECT_EQ(d.DescAcres, R("3"));
        EXPECT_EQ(d.ValorAb + d.DescAcres, R("103"));
        // The amount paid includes the addition, 100 + 3. The 7 is the bearer, which the
        // settlement writes to the document.
        const int op = QuitaManual(e, d.DescAcres, 7, hoje, R("103"));
        EXPECT_EQ(pos(QStringLiteral("receber"), 1), QStringLiteral("PG"));
        EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 1")), 7);
        EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codop = :o"), {{QStringLiteral("o"), op}}), R("3"));
        // The 103 is stored in two parts, 100 as the value and 3 as the addition, so the face
        // amount stays apart from the charges.
        EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codop = :o"), {{QStringLiteral("o"), op}}), R("100"));
        EXPECT_EQ(texto(QStringLiteral("SELECT localop FROM recop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("M"));
    }
    {   // partial: the rest stays open; the other open document is untouched
        tCtrlFinanc e;
        e.SetUsuario(1);
        e.SetFilial(1);
        CarregaQuitacaoManual(e, 10, 2, hoje);
        // Paying 40 of 100 with no addition leaves 60 open. The document is not yet due, so the
        // fine and interest set above do not apply.
        QuitaManual(e, Currency(), 1, hoje, R("40"));
        EXPECT_EQ(pos(QStringLiteral("receber"), 2), QStringLiteral("AB"));
        EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valorab"), 2), R("60"));
    }
    {   // a document settled meanwhile is not found among the open ones
        tCtrlFinanc e;
        // The load itself refuses, before any amount is handled, since it searches among open
        // documents.
        EXPECT_THROW(CarregaQuitacaoManual(e, 10, 1, hoje), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha na seleção do registro."));
    }
}

// ---- operations consult ----

TEST_F(ManutencaoTest, ConsultaDeOperacoesComEstornoEFiltros)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje, R("50"));
    tCtrlFinanc e;
    e.SetUsuario(1);
    e.SetFilial(1);
    CarregaQuitacaoManual(e, 10, 1, hoje);
    const int op1 = QuitaManual(e, Currency(), 1, hoje, R("100"));
    // The same object is loaded again for the second document, so the first one, already settled,
    // must not enter this operation.
    CarregaQuitacaoManual(e, 10, 2, hoje);
    const int op2 = QuitaManual(e, Currency(), 1, hoje, R("50"));
    {
        TransacaoSql t;
        e.Estorna(op1, true);
        t.Confirma();
    }
    TQuery q;
    tFiltroOperacoes f{hoje, hoje, 0, 0, QString()};
    ConsultaOperacoes(true, f, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), op1);
    // A reversed operation is kept and marked C rather than deleted, and it still counts its one
    // line although the value is now 0.
    EXPECT_EQ(q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R("0"));   // as the reversal left the line
    EXPECT_EQ(q.FieldByName(QStringLiteral("registros")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("pessoa")).AsString(), QStringLiteral("10.JOAO DA SILVA"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), R("50"));

    f.documento = 1;     // the reversed operation settled document 1
    ConsultaOperacoes(true, f, &q);
    EXPECT_EQ(codigos(q), (QList<int>{op1}));
    // Zero switches this filter off. Each filter is put back before the next is set, so an empty
    // result can be blamed on a single condition.
    f.documento = 0;
    f.localOp = QStringLiteral("G");
    ConsultaOperacoes(true, f, &q);
    // Both operations were manual and carry M, so asking for origin G finds none.
    EXPECT_TRUE(q.IsEmpty());
    f.localOp.clear();
    f.pessoa = 99;
    ConsultaOperacoes(true, f, &q);
    EXPECT_TRUE(q.IsEmpty());
    // The end is set one day before the start, which is refused with an error instead of giving an
    // empty list.
    f = {hoje, hoje.addDays(-1), 0, 0, QString()};
    EXPECT_THROW(ConsultaOperacoes(true, f, &q), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));

    // detail: no slip, no "Nosso Número"; no bank line for a manual operation
    DetalheOperacao(true, op2, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_FALSE(DetalheTemNossoNumero(true, q));
    EXPECT_TRUE(SubtituloDetalheOperacao(true, q).isEmpty());
    // The operation number is padded to four digits, so operation 12 would read 0012.
    EXPECT_TRUE(TituloDetalheOperacao(true, q).startsWith(QStringLiteral("Contas a Receber - Registro de Quitação nº %1 em ")
                                                               .arg(op2, 4, 10, QLatin1Char('0'))));
    // The capture object has to exist before the print call, because the text is read from it
    // afterwards.
    RelatoriosCapturados saida;
    ImprimeDetalheOperacao(true, q);
    const QString detalhe = saida.ultimo();
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Subtotal de 1 Registro(s) em %1.").arg(hoje.toString(QStringLiteral("dd/MM/yyyy")))))
        << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains(QStringLiteral("Total de 1 Registro(s).")));
    EXPECT_FALSE(detalhe.contains(QStringLiteral("Nosso Número")));
}

// The counterpart of the manual case: the document has a bank slip and is settled with origin R,
// so the detail must gain the slip number and the bank line.
TEST_F(ManutencaoTest, DetalheDeOperacaoBancariaMostraNossoNumeroEBanco)
{
    receber(1, QStringLiteral("BO-000001"), 10, hoje, R("100"));
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco, agencia, conta) VALUES (3, 'BANCO X', '341', '0123', '45678-9')"));
    // The 3 here is the code of the chpagb row above, not the bank's own number 341, which is what
    // the subtitle shows.
    exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao) "
                        "VALUES (1, 3, 5555, 'x', 'x', 1, 'F')"));
    tCtrlFinanc e;
    e.SetUsuario(1);
    e.SetFilial(1);
    e.Extrato(10, QStringLiteral("AB"), QDateTime(hoje, QTime(0, 0)));
    e.Seleciona(1, true);
    int op = 0;
    {
        // The block ends the transaction before the detail is read, which is why the operation
        // code is declared outside it.
        TransacaoSql t;
        op = e.Quita(QStringLiteral("R"), QString(), R("100"), Currency(), Currency());
        t.Confirma();
    }
    TQuery q;
    DetalheOperacao(true, op, &q);
    EXPECT_TRUE(DetalheTemNossoNumero(true, q));
    // The line is put together from the chpagb row: bank number and name, then branch and account.
    EXPECT_EQ(SubtituloDetalheOperacao(true, q), QStringLiteral("Dados Arq. Bancário:  341.BANCO X | Ag.0123 | C/C 45678-9"));
    RelatoriosCapturados saida;
    ImprimeDetalheOperacao(true, q);
    EXPECT_TRUE(saida.ultimo().contains(QStringLiteral("Nosso Número"))) << saida.ultimo().toStdString();
    EXPECT_TRUE(saida.ultimo().contains(QStringLiteral("5555")));
}

// ---- automatic write-offs ----

TEST_F(ManutencaoTest, BaixaAutomaticaDePagar)
{
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("10"));
    pagar(2, QStringLiteral("DP-000002"), 20, hoje.addDays(1), R("20"));
    pagar(3, QStringLiteral("NF-000003"), 20, hoje.addDays(2), R("30.30"));
    pagar(4, QStringLiteral("DP-000004"), 20, hoje.addDays(40), R("99"));   // outside the period
    pagar(5, QStringLiteral("DP-000005"), 20, hoje, R("77"));
    exec(QStringLiteral("UPDATE pagar SET codfil = 2 WHERE codigo = 5"));     // another branch
    tFiltroBaixa f;
    f.dt1 = hoje;
    f.dt2 = hoje.addDays(5);
    const QList<int> cods = SelecionaBaixa(tBaixa::Pagar, f, 1);
    EXPECT_EQ(cods, (QList<int>{1, 2, 3}));
    tCtrlFinanc e;
    CarregaBaixa(e, tBaixa::Pagar, cods, 1, 1);
    // 10 + 20 + 30.30 = 60.30. The count and total in the question come from the loaded object, so
    // the user confirms what will be settled.
    EXPECT_EQ(e.GetTotalAberto(), R("60.30"));
    EXPECT_EQ(PerguntaBaixa(tBaixa::Pagar, e.Count(), e.GetTotalAberto()),
              QStringLiteral("Confirma baixa dos documentos?\n\n    Registros:  3\n    Valor total:  60,30"));
    const int op = EfetuaBaixa(e, tBaixa::Pagar);
    EXPECT_EQ(texto(QStringLiteral("SELECT localop FROM pagop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("G"));
    // Three documents give three lines under a single operation, not one operation for each
    // document.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pago WHERE codop = :o"), {{QStringLiteral("o"), op}}), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pagop")), 1);
    for (int c : {1, 2, 3}) EXPECT_EQ(pos(QStringLiteral("pagar"), c), QStringLiteral("PG"));
    EXPECT_EQ(pos(QStringLiteral("pagar"), 4), QStringLiteral("AB"));
    EXPECT_EQ(pos(QStringLiteral("pagar"), 5), QStringLiteral("AB"));

    // the document filter is a prefix, wildcards taken literally
    pagar(6, QStringLiteral("D%-00006"), 20, hoje, R("5"));
    pagar(7, QStringLiteral("DX-00007"), 20, hoje, R("5"));
    // As a pattern, D% would also take DX-00007. Only the document that really begins with those
    // two characters may come back.
    f.docto = QStringLiteral("D%");
    EXPECT_EQ(SelecionaBaixa(tBaixa::Pagar, f, 1), (QList<int>{6}));
    // NF-000003 has this prefix but was settled above, so nothing open is left and the selection
    // aborts.
    f.docto = QStringLiteral("NF");
    EXPECT_THROW(SelecionaBaixa(tBaixa::Pagar, f, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}

// Cheques are written off at face value even when late, and those marked as returned are skipped.
TEST_F(ManutencaoTest, BaixaDeChequesSemAcrescimoEDevolvidosFicam)
{
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    // The rates are set to make a mistake visible: by the sum used for manual settlement, ten days
    // late with no grace would turn 100 into 112.
    Config(QStringLiteral("RECJUROS"), QStringLiteral("1"));
    receber(1, QStringLiteral("CH-000001"), 10, hoje.addDays(-10), R("100"));   // overdue
    receber(2, QStringLiteral("CH-000002"), 10, hoje.addDays(-5), R("50"));     // returned
    receber(3, QStringLiteral("CH-000003"), 10, hoje.addDays(-5), R("40"));
    exec(QStringLiteral("UPDATE receber SET codfil = 2 WHERE codigo = 3"));
    receber(4, QStringLiteral("NT-000004"), 10, hoje.addDays(-5), R("40"));     // not a cheque
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, devoluc) VALUES (1, 1, 1, '1', 'N')"));
    // The S in devoluc is what keeps document 2 out; it matches document 1 in branch and position
    // and falls in the period.
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, devoluc) VALUES (2, 1, 1, '1', 'S')"));
    tFiltroBaixa f;
    f.dt1 = hoje.addDays(-30);
    f.dt2 = hoje;
    const QList<int> cods = SelecionaBaixa(tBaixa::Cheque, f, 1);
    EXPECT_EQ(cods, (QList<int>{1}));
    tCtrlFinanc e;
    CarregaBaixa(e, tBaixa::Cheque, cods, 1, 1);
    EXPECT_EQ(e.GetTotalGeral(), R("100"));
    const int op = EfetuaBaixa(e, tBaixa::Cheque);
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codop = :o"), {{QStringLiteral("o"), op}}), R("0"));
    EXPECT_EQ(pos(QStringLiteral("receber"), 1), QStringLiteral("PG"));
    EXPECT_EQ(pos(QStringLiteral("receber"), 2), QStringLiteral("AB"));
    EXPECT_EQ(pos(QStringLiteral("receber"), 3), QStringLiteral("AB"));
}

// A card company is tied to the person named in resp, and its documents are the ones of that
// person.
TEST_F(ManutencaoTest, BaixaDeCartaoRecusaAdministradoraDesconhecida)
{
    cliente(30, QStringLiteral("ADM CARTOES"));
    exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp) VALUES (5, 'VISA', 30)"));
    receber(1, QStringLiteral("CT-000001"), 30, hoje, R("100"));
    receber(2, QStringLiteral("CT-000002"), 10, hoje, R("80"));    // of another person
    tFiltroBaixa f;
    f.dt1 = hoje;
    f.dt2 = hoje;
    f.admc = 99;
    // The list is emptied first so that the message read below is sure to come from this call.
    mensagens.limpa();
    // An unknown code raises its own error. It is not treated as a filter that finds nothing, nor
    // as no filter.
    EXPECT_THROW(SelecionaBaixa(tBaixa::Cartao, f, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Administradora de cartão 99 não cadastrada."));
    f.admc = 5;
    EXPECT_EQ(SelecionaBaixa(tBaixa::Cartao, f, 1), (QList<int>{1}));
    f.admc = 0;
    // With 0 there is no company filter, so the document of person 10 is listed too.
    EXPECT_EQ(SelecionaBaixa(tBaixa::Cartao, f, 1), (QList<int>{1, 2}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM recop")), 0);   // selecting writes nothing
}

// ---- edit and fee ----

TEST_F(ManutencaoTest, EdicaoMoveValorDeFaceComOAberto)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"), R("60"));
    // The 40 already received explains the gap between the face value of 100 and the 60 open.
    exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido) VALUES (1, 0, 40, 0, 0)"));
    tEdicaoDocto lido;
    ASSERT_TRUE(CarregaEdicaoDocto(true, QStringLiteral("NT-000001"), QStringLiteral("1"), 10, 1, lido));
    EXPECT_EQ(lido.valor, R("100"));
    EXPECT_EQ(lido.valorAb, R("60"));
    EXPECT_FALSE(EdicaoMudaValor(lido, R("60")));   // unchanged: no confirmation
    EXPECT_TRUE(EdicaoMudaValor(lido, R("70")));
    tEdicaoDocto novo = lido;
    novo.vencto = hoje.addDays(9);
    novo.portador = 4;
    novo.vendor = 3;
    novo.obs = QStringLiteral("RENEGOCIADO");
    // The values as read go in together with the new ones. Raising the open amount from 60 to 70
    // adds 10 to the face value, 100 to 110, and 110 - 70 is still the 40 received.
    SalvaEdicaoDocto(true, lido, novo, R("70"), true, 1);
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valorab"), 1), R("70"));
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valor"), 1), R("110"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(valor) FROM recebido WHERE codigo = 1")), R("40"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT vendor FROM receber WHERE codigo = 1")), 3);
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM receber WHERE codigo = 1")), QStringLiteral("RENEGOCIADO"));

    // saved without changing the value: the amounts stay
    tEdicaoDocto l2;
    ASSERT_TRUE(CarregaEdicaoDocto(true, QStringLiteral("NT-000001"), QStringLiteral("1"), 10, 1, l2));
    SalvaEdicaoDocto(true, l2, l2, l2.valorAb, false, 1);
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valor"), 1), R("110"));

    // settled meanwhile at another workstation: refused, nothing written
    exec(QStringLiteral("UPDATE receber SET posicao = 'PG', valorab = 0 WHERE codigo = 1"));
    mensagens.limpa();
    // The position is checked again at saving time, since the values in l2 were read while the
    // document was still open.
    EXPECT_THROW(SalvaEdicaoDocto(true, l2, l2, R("50"), true, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O documento NT-000001 parcela 1 não está mais em aberto."));
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valor"), 1), R("110"));
    // Loading a document that is no longer open returns false and does not throw, unlike saving
    // it.
    EXPECT_FALSE(CarregaEdicaoDocto(true, QStringLiteral("NT-000001"), QStringLiteral("1"), 10, 1, l2));
}

// The fee is added at most once to a document, so running the routine again over the same list
// must change nothing.
TEST_F(ManutencaoTest, TaxaDeServicoUmaVezSo)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
    receber(2, QStringLiteral("NT-000001"), 10, hoje, R("100"), Currency::fromRaw(-1), QStringLiteral("AB"), QStringLiteral("2"));
    // Parcel 2 is made to look already charged: taxa is filled and the open amount is 100 + 1.
    // This update also replaces the open amount given at creation.
    exec(QStringLiteral("UPDATE receber SET taxa = 1, valorab = 101 WHERE codigo = 2"));
    TQuery q;
    PesquisaDocAvulso(QStringLiteral("NT-000001"), 0, &q);
    EXPECT_EQ(codigos(q), (QList<int>{1, 2}));
    // The result is the number of documents changed. Parcel 2 already has a fee and is passed
    // over, so two codes give 1.
    EXPECT_EQ(AtribuiTaxaDocAvulso({1, 2}, R("2.50")), 1);
    EXPECT_EQ(AtribuiTaxaDocAvulso({1, 2}, R("2.50")), 0);
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valorab"), 1), R("102.50"));
    EXPECT_EQ(col(QStringLiteral("receber"), QStringLiteral("valorab"), 2), R("101"));
    // With neither a document nor a client there is nothing to limit the search, so it is refused.
    EXPECT_THROW(PesquisaDocAvulso(QString(), 0, &q), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o código do cliente."));
    EXPECT_THROW(PesquisaDocAvulso(QStringLiteral("XX"), 10, &q), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento não encontrado."));
}

// ---- transfer ----

TEST_F(ManutencaoTest, TransferenciaEmDoisCheques)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("50"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(5), R("70"));
    tTransferencia t(true, 10);
    tTransferencia::Origem o;
    ASSERT_TRUE(t.BuscaOrigem(QStringLiteral("NT-000001"), QStringLiteral("1"), o));
    t.IncluiOrigem(o);
    EXPECT_THROW(t.IncluiOrigem(o), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento já cadastrado."));
    ASSERT_TRUE(t.BuscaOrigem(QStringLiteral("NT-000002"), QStringLiteral("1"), o));
    t.IncluiOrigem(o);
    // An origin that is not found gives false, whereas adding one twice is an error.
    EXPECT_FALSE(t.BuscaOrigem(QStringLiteral("NT-000009"), QStringLiteral("1"), o));
    t.SetDescAcres(R("10"));
    // 50 + 70 + 10 = 130, the amount that the destinations have to cover.
    EXPECT_EQ(t.Total(), R("130"));

    tTransferencia::Destino d;
    d.docto = QStringLiteral("CH-000501");
    d.vencto = hoje.addDays(30);
    d.valor = R("65");
    d.portador = 2;
    d.banco = 341;
    d.agencia = QStringLiteral("0123");
    d.conta = QStringLiteral("4567-8");
    d.cpfCgc = QStringLiteral("123.456.789-09");
    EXPECT_TRUE(t.DestinoCheque(d.docto));
    // False means that an amount is still to be covered: 130 - 65 = 65.
    EXPECT_FALSE(t.IncluiDestino(d));
    tTransferencia::Destino alto = d;
    // One cent above the 65 left is refused. The refused entry must not be kept, or the next 65
    // would not fit.
    alto.valor = R("65.01");
    EXPECT_THROW(t.IncluiDestino(alto), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor informado ultrapassa a transferência."));
    d.docto = QStringLiteral("CH-000502");
    d.vencto = d.vencto.addDays(30);
    EXPECT_TRUE(t.IncluiDestino(d));   // exactly what is left finishes it

    // Nothing is settled until this call. The returned reference is written to the old documents
    // and to the new ones, and links the two sides.
    const QString ref = t.Grava(1, 1);
    EXPECT_TRUE(ref.startsWith(QStringLiteral("TR-")));
    for (int c : {1, 2}) {
        EXPECT_EQ(pos(QStringLiteral("receber"), c), QStringLiteral("TR"));
        EXPECT_EQ(texto(QStringLiteral("SELECT refcia FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), c}}), ref);
    }
    TQuery q;
    // The left join keeps a new document even without its cheque row, so a missing one shows up as
    // a wrong bank below and not as a smaller count.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.parcela, r.valor, r.valorab, r.posicao, h.banco FROM receber r "
                                "LEFT JOIN chrec h ON h.codreceber = r.codigo WHERE r.refcia = :r AND r.posicao = 'AB' "
                                "ORDER BY r.parcela"),
                 {{QStringLiteral("r"), ref}}, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    for (const char *p : {"1", "2"}) {
        // The parcels are numbered from 1 in the order in which the destinations were added.
        EXPECT_EQ(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(), QString::fromLatin1(p));
        EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R("65"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("banco")).AsInteger(), 341);
        q.Next();
    }
    // payables: no cheque row
    EXPECT_FALSE(tTransferencia(false, 20).DestinoCheque(QStringLiteral("CH-1")));
}

// The origin is settled after it was added but before saving, as could happen from another
// workstation.
TEST_F(ManutencaoTest, TransferenciaRecusaOrigemJaQuitada)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("50"));
    tTransferencia t(true, 10);
    // Origins can also be loaded in bulk by date; the result tells whether some were found.
    ASSERT_TRUE(t.LancaOrigens(false, hoje, hoje, 0));
    tTransferencia::Destino d;
    d.docto = QStringLiteral("NT-9");
    d.vencto = hoje;
    d.valor = R("50");
    EXPECT_TRUE(t.IncluiDestino(d));
    exec(QStringLiteral("UPDATE receber SET posicao = 'PG', valorab = 0 WHERE codigo = 1"));
    EXPECT_THROW(t.Grava(1, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O documento NT-000001 parcela 1 não está mais em aberto."));
    // Only the original row is left, so the refusal came without leaving a destination document
    // behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM receber")), 1);
}

// ---- bordereaux ----

TEST_F(ManutencaoTest, BorderoGravadoConsultadoEPago)
{
    pagar(1, QStringLiteral("DP-000001"), 20, hoje.addDays(3), R("100"));
    pagar(2, QStringLiteral("DP-000002"), 20, hoje.addDays(4), R("50"));
    pagar(3, QStringLiteral("DP-000003"), 20, hoje.addDays(5), R("30"));
    tFiltroBordero f;
    f.porVencto = true;
    f.dt1 = hoje;
    f.dt2 = hoje.addDays(10);
    TQuery q;
    PesquisaPagarBordero(f, &q);
    EXPECT_EQ(codigos(q), (QList<int>{1, 2, 3}));
    // Number 0 asks for a new bordereau, and the number given to it is returned. A number passed
    // in is kept.
    const int n = GravaBordero(0, {1, 2}, QStringLiteral("Semana 20"));
    EXPECT_GT(n, 0);
    EXPECT_EQ(ObsBordero(n), QStringLiteral("Semana 20"));
    PesquisaPagarBordero(f, &q);   // another bordereau is not offered these
    EXPECT_EQ(codigos(q), (QList<int>{3}));
    // a second bordereau cannot take them either
    EXPECT_THROW(GravaBordero(0, {3, 1}, QString()), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O documento DP-000001 parcela 1 já pertence ao borderô nº %1.").arg(n));
    // Document 3 was free and came first in the list, yet it must stay out: one taken document
    // cancels the whole save.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COALESCE(bordero, 0) FROM pagar WHERE codigo = 3")), 0);

    // The consult goes by the day the bordereau was made. The documents fall due three and four
    // days later and are found all the same.
    ConsultaBorderos(hoje, hoje, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("aberto")).AsCurrency(), R("150"));
    const int op = PagaBordero(n, 1, 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT localop FROM pagop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("B"));
    // Paying makes one operation with a line for each open document of the bordereau.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pago WHERE codop = :o"), {{QStringLiteral("o"), op}}), 2);
    for (int c : {1, 2}) {
        EXPECT_EQ(pos(QStringLiteral("pagar"), c), QStringLiteral("PG"));
        EXPECT_EQ(col(QStringLiteral("pagar"), QStringLiteral("valorab"), c), R("0"));
    }
    ConsultaBorderos(hoje, hoje, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("aberto")).AsCurrency(), R("0"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("pago")).AsCurrency(), R("150"));
    // A second payment finds nothing open and is refused, so no empty operation is created.
    EXPECT_THROW(PagaBordero(n, 1, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi encontrado ocorrência de documento em Aberto no borderô."));

    // the settled documents stay when the bordereau is saved again
    EXPECT_EQ(GravaBordero(n, {1, 2, 3}, QString()), n);
    // Saving again with a longer list adds document 3 and keeps the two already paid, which shows
    // that being settled does not block a document that belongs to this same bordereau.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE bordero = :n"), {{QStringLiteral("n"), n}}), 3);
    // The note is replaced by what is passed, so an empty text erases the earlier one.
    EXPECT_TRUE(ObsBordero(n).isEmpty());
    // A bordereau cannot be saved without documents.
    EXPECT_THROW(GravaBordero(n, {}, QString()), EAbort);
}

// The bordereau date holds a time as well, so a search for one day has to reach its end; comparing
// with midnight would lose one made at 17:40.
TEST_F(ManutencaoTest, BorderoDaTardeAchadoNoDia)
{
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("10"));
    exec(QStringLiteral("UPDATE pagar SET bordero = 7, borddt = :d WHERE codigo = 1"),
         {{QStringLiteral("d"), QDateTime(D(2026, 5, 15), QTime(17, 40))}});
    TQuery q;
    ConsultaBorderos(D(2026, 5, 15), D(2026, 5, 15), &q);
    // In this consult the codigo column holds the bordereau number, here 7, not a payable's code.
    EXPECT_EQ(codigos(q), (QList<int>{7}));
    ConsultaBorderos(D(2026, 5, 16), D(2026, 5, 16), &q);
    EXPECT_TRUE(q.IsEmpty());
    // keeps its first date when changed
    pagar(2, QStringLiteral("DP-000002"), 20, hoje, R("10"));
    // Document 2 joins today but the bordereau must still be found on May 15, with a total of 10 +
    // 10.
    GravaBordero(7, {1, 2}, QString());
    ConsultaBorderos(D(2026, 5, 15), D(2026, 5, 15), &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("total")).AsCurrency(), R("20"));
}

// ---- cheques issued ----

TEST_F(ManutencaoTest, ChequeEmitidoVinculaPagar)
{
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco, agencia, conta) VALUES (2, 'BANCO X', '341', '0123', '45678-9')"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("120"));
    pagar(2, QStringLiteral("DP-000002"), 20, hoje, R("180"));
    QList<tAnexoCheque> anexos;
    for (const char *d : {"DP-000001", "DP-000002"}) {
        tAnexoCheque a;
        // The lookup runs before the cheque is recorded and fills one attachment by document,
        // parcel and person.
        ASSERT_TRUE(BuscaAnexoCheque(QString::fromLatin1(d), QStringLiteral("1"), 20, a));
        anexos << a;
    }
    EXPECT_EQ(TotalAnexos(anexos), R("300"));
    tChequePagar c;
    c.banco = 2;
    c.numero = 123;
    c.emissao = hoje;
    c.vencto = hoje.addDays(10);
    c.valor = R("300");
    c.portador = 1;
    c.resp = 20;
    c.obs = QStringLiteral("PAGAMENTO");
    const int cod = LancaChequePagar(c, anexos, 1, 1);
    // The document number is built from the cheque number padded to six digits, 123 to 000123.
    EXPECT_EQ(texto(QStringLiteral("SELECT docto FROM pagar WHERE codigo = :c"), {{QStringLiteral("c"), cod}}), QStringLiteral("CH-000123"));
    EXPECT_EQ(pos(QStringLiteral("pagar"), cod), QStringLiteral("AB"));
    EXPECT_EQ(col(QStringLiteral("pagar"), QStringLiteral("valorab"), cod), R("300"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT banco FROM chpag WHERE codpagar = :c"), {{QStringLiteral("c"), cod}}), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COALESCE(grconta, 0) FROM pagar WHERE codigo = :c"), {{QStringLiteral("c"), cod}}), 0);
    for (int p : {1, 2}) {
        EXPECT_EQ(pos(QStringLiteral("pagar"), p), QStringLiteral("CH"));
        // The link holds the code of the new payable, not the number printed on the cheque.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cheque FROM pagar WHERE codigo = :c"), {{QStringLiteral("c"), p}}), cod);
    }
    TQuery q;
    VinculadosCheque(cod, &q);
    EXPECT_EQ(q.RecordCount(), 2);
    tFiltroChequesPagar f;
    // The cheque is due in ten days but is found with today as both limits, so with the other
    // fields untouched the filter does not go by due date.
    f.dt1 = f.dt2 = hoje;
    ConsultaChequesPagar(f, 1, &q);
    ASSERT_EQ(codigos(q), (QList<int>{cod}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("banco")).AsString(), QStringLiteral("BANCO X.0123 - 45678-9"));

    // the number on the same account while open
    EXPECT_TRUE(ChequeJaLancado(2, 123));
    // The same number on another account is a different cheque.
    EXPECT_FALSE(ChequeJaLancado(3, 123));
    // The duplicate check does not depend on attachments; it refuses a cheque with an empty list
    // as well.
    EXPECT_THROW(LancaChequePagar(c, {}, 1, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cheque já lançado."));
    exec(QStringLiteral("UPDATE pagar SET posicao = 'PG', valorab = 0 WHERE codigo = :c"), {{QStringLiteral("c"), cod}});
    // Once the cheque is settled its number is free again on that account.
    EXPECT_FALSE(ChequeJaLancado(2, 123));
}

// The attachment is read while open and then tied to another cheque before this one is recorded,
// so the copy held in memory is out of date.
TEST_F(ManutencaoTest, ChequeRecusaAnexoQueDeixouDeEstarAberto)
{
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome) VALUES (2, 'BANCO X')"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("120"));
    tAnexoCheque a;
    ASSERT_TRUE(BuscaAnexoCheque(QStringLiteral("DP-000001"), QStringLiteral("1"), 20, a));
    exec(QStringLiteral("UPDATE pagar SET posicao = 'CH', cheque = 999 WHERE codigo = 1"));
    tChequePagar c;
    c.banco = 2;
    c.numero = 5;
    c.emissao = c.vencto = hoje;
    c.valor = R("120");
    c.resp = 20;
    EXPECT_THROW(LancaChequePagar(c, {a}, 1, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O documento DP-000001 parcela 1 não está mais em aberto."));
    // Neither the cheque row nor its payable may remain; a cheque without its attachments would be
    // a debt with no origin.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM chpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pagar")), 1);
}

// ---- bearer ----

TEST_F(ManutencaoTest, PortadorSemRelancarNaoGeraNovoPagar)
{
    exec(QStringLiteral("INSERT INTO portador (codigo, nome, relancpag) VALUES (8, 'CARTEIRA', '0')"));
    pagar(1, QStringLiteral("DP-000001"), 20, hoje, R("10"), 8);
    tFiltroBaixa f;
    f.dt1 = f.dt2 = hoje;
    tCtrlFinanc e;
    // The selected codes go straight into the load, which must come before the write-off, since
    // EfetuaBaixa settles what the object holds.
    CarregaBaixa(e, tBaixa::Pagar, SelecionaBaixa(tBaixa::Pagar, f, 1), 1, 1);
    EfetuaBaixa(e, tBaixa::Pagar);
    // The count includes settled rows, so 1 means that the original is still the sole payable.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pagar")), 1);
}

}  // namespace
