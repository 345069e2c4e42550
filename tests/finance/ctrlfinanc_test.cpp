// The settlement engine on a real database: settlement amounts and
// tolerance, insufficient cash, cheques, reversal, payables re-posted by
// their bearer, late charges, and two workstations settling one document.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

// Fixture for the settlement engine. Its helpers do what a workstation does, load, select, settle
// and confirm, with a new engine each time so that nothing is carried over from an earlier call.
class CtrlFinancTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        clienteJoao();
        hoje = QDate::currentDate();
    }

    // Loads customer 10's open documents, selects `codigos` and settles with `dinheiro`.
    int quita(const QList<int> &codigos, Currency dinheiro, Currency cheque = Currency(), bool receberMode = true)
    {
        // The mode, user and branch are set before Extrato, because the mode decides whether
        // receivables or payables are loaded.
        tCtrlFinanc e;
        e.SetReceber(receberMode);
        e.SetUsuario(1);
        e.SetFilial(1);
        e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
        for (int c : codigos) e.Seleciona(c, true);
        for (auto &d : e.Doctos)
            if (d->Selecionado) d->DtQuitado = hoje;
        // A refusal leaves Quita by exception, so Confirma isn't reached and the transaction is
        // dropped with what it had written.
        TransacaoSql t;
        const int op = e.Quita(QStringLiteral("M"), QString(), dinheiro, cheque, Currency());
        t.Confirma();
        return op;
    }
    // Reverses an operation in its own transaction. The result is false when the operation has no
    // lines, and an operation already reversed raises EAbort.
    bool estorna(int op, bool rec = true)
    {
        tCtrlFinanc e;
        e.SetReceber(rec);
        e.SetUsuario(1);
        e.SetFilial(1);
        TransacaoSql t;
        const bool r = e.Estorna(op, rec);
        t.Confirma();
        return r;
    }
    QString posicao(int cod) { return texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), cod}}); }
    Currency aberto(int cod) { return moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), cod}}); }
    // Table names can't be bound as parameters, so the name is joined to the text.
    int linhas(const QString &tabela) { return inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }

    QDate hoje;
};

// Each case settles a new document of 100. A rest of one cent closes it, and a rest of two cents
// stays open.
TEST_F(CtrlFinancTest, ToleranciaDeUmCentavoEExcessoIgnorado)
{
    struct Caso { const char *dinheiro; const char *aberto; const char *posicao; };
    const Caso casos[] = {
        {"99.99", "0", "PG"},      // 0,01 left over is dropped
        {"99.98", "0.02", "AB"},
        {"150", "0", "PG"},        // cash above the total: only the total is applied
        {"30", "70", "AB"},
    };
    // Each case gets its own code, so a document left open by an earlier case is loaded again but
    // not selected.
    int cod = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dinheiro);
        ++cod;
        receber(cod, QStringLiteral("NT-%1").arg(cod), 10, hoje.addDays(10), R("100"));
        const int op = quita({cod}, R(c.dinheiro));
        EXPECT_EQ(posicao(cod), QString::fromLatin1(c.posicao));
        EXPECT_EQ(aberto(cod), R(c.aberto));
        // Cash beyond the document isn't recorded: for 150 the settlement line holds 100.
        const Currency aplicado = std::min(R(c.dinheiro), R("100"));
        EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codop = :o"), {{QStringLiteral("o"), op}}), aplicado);
        // The header of the operation is written as closed, with the origin given to Quita and the
        // customer of the documents.
        EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM recop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("F"));
        EXPECT_EQ(texto(QStringLiteral("SELECT localop FROM recop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("M"));
        EXPECT_EQ(inteiro(QStringLiteral("SELECT resp FROM recop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), 10);
    }
}

// Cash is used up in order of due date. A document that gets part of its value stays open with the
// rest, but one that would get nothing makes the whole settlement fail.
TEST_F(CtrlFinancTest, DinheiroInsuficienteParaOSegundoDocumentoDesfazTudo)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("100"));
    // The first document takes all of the 100 and the second would get nothing. What was done for
    // the first must be undone as well, so both tables are still empty.
    EXPECT_THROW(quita({1, 2}, R("100")), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Valor informado para pagamento é insuficiente para baixa do(s) registro(s) selecionado(s)."));
    EXPECT_EQ(posicao(1), QStringLiteral("AB"));
    EXPECT_EQ(aberto(1), R("100"));
    EXPECT_EQ(linhas(QStringLiteral("recebido")), 0);
    EXPECT_EQ(linhas(QStringLiteral("recop")), 0);

    quita({1, 2}, R("150"));
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(posicao(2), QStringLiteral("AB"));
    // Of the 150 the first document takes 100 and the second gets 50, which is allowed as a
    // partial payment.
    EXPECT_EQ(aberto(2), R("50"));
}

// Goes through the refusals in the order a user could meet them: person, position filter,
// settlement date, selection and amount.
TEST_F(CtrlFinancTest, RecusasAntesDeGravar)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    tCtrlFinanc e;
    EXPECT_THROW(e.Extrato(99, QStringLiteral("AB"), QDateTime::currentDateTime()), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível gerar o Extrato por não localizar Pessoa de Cód. 99 na base de dados."));
    // only whole position codes pass
    for (const char *f : {"B", "AB;PG", "G;C"}) {
        SCOPED_TRACE(f);
        EXPECT_THROW(e.Extrato(10, QString::fromLatin1(f), QDateTime::currentDateTime()), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro inválido em \"filtroPos\" no método Extrato em tCtrlFinanc."));
    }
    EXPECT_THROW(e.SetDataQuitacao(QDateTime::currentDateTime().addDays(1)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data de quitação não pode ser maior que data atual."));

    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    TransacaoSql t;
    // Code 999 isn't among the loaded documents. Selecting it raises nothing, and the missing
    // selection is noticed only by Quita.
    e.Seleciona(999, true);   // nothing selected: the totals are 0
    EXPECT_THROW(e.Quita(QStringLiteral("M"), QString(), R("10"), Currency(), Currency()), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Soma total de itens não informado ou os Documentos já foram Quitados."));
    e.Seleciona(1, true);
    // Now the selection has a total but neither cash nor cheques are given. The selection is
    // checked before the amount, which is why the message differs from the one above.
    EXPECT_THROW(e.Quita(QStringLiteral("M"), QString(), Currency(), Currency(), Currency()), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor total que será quitado não informado."));
}

// The part paid by cheque counts as transferred, and each cheque becomes a receivable of its own.
// The reversal has to undo both sides.
TEST_F(CtrlFinancTest, ChequesViramReceberEEstornoDevolveTudoUmaVez)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("200"));
    // Stands in for the cheque dialog and fills in two cheques, 100 + 50, which have to add up to
    // the 150 passed to Quita. Returning true means the dialog was confirmed.
    tCtrlCheque::SetDialogo([](tCtrlCheque &c, Currency) {
        c.cheques.append({341, QStringLiteral("0012"), QStringLiteral("12345-6"), 123, QDate::currentDate(),
                          QDate::currentDate().addDays(30), *Currency::fromDecimalText(u"100"), QStringLiteral("123.456.789-09"),
                          QStringLiteral("R1"), QStringLiteral("OBS")});
        c.cheques.append({1, QStringLiteral("0001"), QStringLiteral("999-1"), 124, QDate::currentDate(),
                          QDate::currentDate().addDays(60), *Currency::fromDecimalText(u"50"), QString(), QString(), QString()});
        return true;
    });
    const int op = quita({1}, R("50"), R("150"));
    // The dialog is shared by later engines, so it is removed once the settlement is done.
    tCtrlCheque::SetDialogo({});
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    // The 200 is split on the settlement line: 50 received in cash and 150 transferred to the
    // cheques.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codigo = 1")), R("50"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 1")), R("0"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT transferido FROM recebido WHERE codigo = 1")), R("150"));
    // The new receivables carry the number of the operation in processo, with F in fprocesso, and
    // that ties them to the settlement they came from.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto LIKE 'CH-%' AND processo = :o AND fprocesso = 'F' "
                                     "AND resp = 10 AND posicao = 'AB'"), {{QStringLiteral("o"), op}}), 2);
    const int ch = inteiro(QStringLiteral("SELECT codigo FROM receber WHERE docto = 'CH-000123'"));
    EXPECT_EQ(aberto(ch), R("100"));
    // The branch is stored as a number, so 0012 reads back as 12, while the account keeps its text
    // form.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT agencia FROM chrec WHERE codreceber = :c"), {{QStringLiteral("c"), ch}}), 12);
    EXPECT_EQ(texto(QStringLiteral("SELECT conta FROM chrec WHERE codreceber = :c"), {{QStringLiteral("c"), ch}}), QStringLiteral("12345-6"));
    EXPECT_EQ(texto(QStringLiteral("SELECT devoluc FROM chrec WHERE codreceber = :c"), {{QStringLiteral("c"), ch}}), QStringLiteral("N"));

    EXPECT_TRUE(estorna(op));
    EXPECT_EQ(posicao(1), QStringLiteral("AB"));
    EXPECT_EQ(aberto(1), R("200"));
    // The line isn't deleted: its 50 moves over to the 150 already transferred, and its date is
    // cleared.
    EXPECT_EQ(moeda(QStringLiteral("SELECT transferido FROM recebido WHERE codigo = 1")), R("200"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codigo = 1")), R("0"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT dtquitado FROM recebido WHERE codigo = 1")).isNull());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM recop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), QStringLiteral("C"));
    // Both cheque receivables are cancelled, because the debt they replaced is open again.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto LIKE 'CH-%' AND posicao = 'CA'")), 2);

    // a second reversal would reopen the amounts again
    EXPECT_THROW(estorna(op), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Operação nº %1 já foi estornada.").arg(op));
    // The refused second reversal left the open value at 200 and did not add to it.
    EXPECT_EQ(aberto(1), R("200"));
    EXPECT_FALSE(estorna(op + 100));   // no lines: nothing to reverse
}

// A person's documents load in one statement, each with its cheque, its
// last settlement and the number of its sale's note, as a document loaded
// alone.
TEST_F(CtrlFinancTest, ExtratoCarregaChequeUltimaQuitacaoENota)
{
    receber(1, QStringLiteral("CH-000050"), 10, hoje.addDays(5), R("40"));
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) VALUES (1, 341, 12, '123', '', 'S')"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(-10), R("100"));
    receber(3, QStringLiteral("NT-000003"), 10, hoje.addDays(20), R("30"), Currency::fromRaw(-1), QStringLiteral("AB"),
            QStringLiteral("1"), 300);
    // Two notes refer to sale 300. The cancelled one has the higher code and number, so picking
    // the latest note would give the wrong answer.
    exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, posicao) VALUES (1, 1234, 'F'), (2, 1300, 'C')"));
    exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, 300, 'V'), (2, 300, 'V')"));
    // Pays 30 of the 100, which leaves 70 open and gives document 2 today as its last settlement.
    quita({2}, R("30"));

    tCtrlFinanc e;
    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    ASSERT_EQ(e.Count(), 3);
    EXPECT_EQ(e.Docto(0).Codigo, 2);   // by due date
    EXPECT_EQ(e.Docto(0).DtUltQuitacao, hoje);
    EXPECT_EQ(e.Docto(0).ValorAb, R("70"));
    EXPECT_EQ(e.Docto(1).Codigo, 1);
    EXPECT_EQ(e.Docto(1).Banco, 341);
    EXPECT_EQ(e.Docto(1).Agencia, QStringLiteral("12"));
    EXPECT_EQ(e.Docto(1).Conta, QStringLiteral("123"));
    EXPECT_TRUE(e.Docto(1).ChequeDevolvido);
    // An invalid date stands for a document without any settlement.
    EXPECT_FALSE(e.Docto(1).DtUltQuitacao.isValid());
    EXPECT_EQ(e.Docto(2).NumeroNF, 1234);   // the cancelled note is not the sale's
    EXPECT_EQ(e.Docto(2).Pessoa.nome, QStringLiteral("JOAO DA SILVA"));
    // Loads each document again by itself and compares, so the joint query of Extrato and the
    // single load can't drift apart.
    for (int i = 0; i < e.Count(); ++i) {
        tFinanc so;
        ASSERT_TRUE(so.Carrega(e.Docto(i).Codigo, nullptr, QDate::currentDate()));
        EXPECT_EQ(so.DtUltQuitacao, e.Docto(i).DtUltQuitacao);
        EXPECT_EQ(so.NumeroNF, e.Docto(i).NumeroNF);
        EXPECT_EQ(so.DescAcres, e.Docto(i).DescAcres);
        EXPECT_EQ(so.Banco, e.Docto(i).Banco);
    }
}

// Reversing one operation moves only its own lines (another operation's
// line of the same document stays settled), each line's amount and discount
// into what it transferred, stored as the amount the program would write.
TEST_F(CtrlFinancTest, EstornoMoveSoAsLinhasDaOperacao)
{
    // Both documents are already settled. Document 1 was paid by two operations, 66.67 in number 7
    // and 33.33 in number 8, and only the first is reversed.
    receber(1, QStringLiteral("NT-1"), 10, hoje.addDays(5), R("100"), R("0"), QStringLiteral("PG"));
    receber(2, QStringLiteral("NT-2"), 10, hoje.addDays(5), R("50"), R("0"), QStringLiteral("PG"));
    exec(QStringLiteral("INSERT INTO recop (codigo, data, resp, coduser, dtstatus, codfil, posicao) VALUES "
                        "(7, :d, 10, 1, :d, 1, 'F'), (8, :d, 10, 1, :d, 1, 'F')"),
         {{QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))}});
    // The expected transfers come from these lines: 66.67 − 6.67 + 0.01 = 60.01 for document 1,
    // and 50 + 3.33 = 53.33 for document 2, where the null counts as zero.
    exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido, dtquitado, codfil) VALUES "
                        "(1, 7, 66.67, -6.67, 0.01, :d, 1), (1, 8, 33.33, 0, 0, :d, 1), (2, 7, 50, 3.33, NULL, :d, 1)"),
         {{QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))}});

    EXPECT_TRUE(estorna(7));

    // Returns the raw value so that null can be told from zero. The column name goes into the text
    // because a column can't be bound.
    const auto linha = [this](int doc, int op, const char *coluna) {
        return valor(QStringLiteral("SELECT %1 FROM recebido WHERE codigo = :c AND codop = :o").arg(QLatin1String(coluna)),
                     {{QStringLiteral("c"), doc}, {QStringLiteral("o"), op}});
    };
    // compared in the database: a sum of binary fractions could miss the literal by its last bit
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recebido WHERE codop = 7 AND ((codigo = 1 AND transferido = 60.01) OR "
                                     "(codigo = 2 AND transferido = 53.33))")),
              2);
    // Both lines of operation 7 are emptied: amount and discount zero, no date and branch 0.
    for (int doc : {1, 2}) {
        EXPECT_EQ(Currency::fromVariant(linha(doc, 7, "valor")), Currency());
        EXPECT_EQ(Currency::fromVariant(linha(doc, 7, "descacres")), Currency());
        EXPECT_TRUE(linha(doc, 7, "dtquitado").isNull());
        EXPECT_EQ(linha(doc, 7, "codfil").toInt(), 0);
    }
    EXPECT_EQ(Currency::fromVariant(linha(1, 8, "valor")), R("33.33"));
    EXPECT_FALSE(linha(1, 8, "dtquitado").isNull());
    EXPECT_EQ(linha(1, 8, "codfil").toInt(), 1);
    // the documents reopen by what the operation took
    EXPECT_EQ(aberto(1), R("66.68"));
    // The documents reopen by amount plus earlier transfer, without the discount or surcharge:
    // 66.67 + 0.01 = 66.68 and 50.
    EXPECT_EQ(aberto(2), R("50"));
    EXPECT_EQ(posicao(1), QStringLiteral("AB"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM recop WHERE codigo = 8")), QStringLiteral("F"));
}

// Three ways a payment by cheque can fail, each leaving no operation behind: a total that doesn't
// match, a dialog closed without confirming, and a payable.
TEST_F(CtrlFinancTest, ChequeQueNaoConfereOuEmContasAPagar)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("200"));
    tCtrlCheque::SetDialogo([](tCtrlCheque &c, Currency) {
        // A single cheque of 99,5 against the 150 announced.
        c.cheques.append({1, QStringLiteral("1"), QStringLiteral("1-1"), 7, QDate::currentDate(), QDate::currentDate(),
                          *Currency::fromDecimalText(u"99.5"), QString(), QString(), QString()});
        return true;
    });
    EXPECT_THROW(quita({1}, R("50"), R("150")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Total lançado em cheque não confere com o valor informado.\n\n"
                                                 "    Valor Informado:  150\n    Total Lançado:  99,5"));
    tCtrlCheque::SetDialogo([](tCtrlCheque &, Currency) { return false; });
    // Clears the earlier messages, or the check that cancelling stays silent would find the
    // previous text.
    mensagens.limpa();
    EXPECT_THROW(quita({1}, R("50"), R("150")), EAbort);
    EXPECT_TRUE(mensagens.textos().isEmpty());   // closed without a cheque: silent
    tCtrlCheque::SetDialogo({});
    EXPECT_EQ(linhas(QStringLiteral("recop")), 0);

    pagar(5, QStringLiteral("NF-5"), 10, hoje.addDays(5), R("80"));
    EXPECT_THROW(quita({5}, R("10"), R("70"), false), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é permitido quitação com Cheque em Contas a Pagar."));
}

// Settling a payable of a bearer marked for re-posting creates the next one by itself, a month
// later and open in full.
TEST_F(CtrlFinancTest, PagarDoPortadorRelancadoNoUltimoDiaDoMesSeguinte)
{
    exec(QStringLiteral("INSERT INTO portador (codigo, nome, relancpag) VALUES (7, 'ALUGUEL', '1')"));
    // Due on 31 January 2024. The next month has no day 31, so the copy falls on its last day, 29
    // February in a leap year.
    exec(QStringLiteral("INSERT INTO pagar (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, dtstatus, "
                        "portador, useratu, taxa, codfil, refcia) VALUES (5, 'ALUG-01', 10, 'AB', '1', '2024-01-01 00:00:00', "
                        "'2024-01-31 00:00:00', 1500, 1500, '2024-01-01 00:00:00', 7, 1, 0, 1, 'CASA')"));
    const int op = quita({5}, R("1500"), Currency(), false);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 5")), QStringLiteral("PG"));
    // Payables have their own header and line tables, pagop and pago, in place of recop and
    // recebido.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagop WHERE codigo = :o"), {{QStringLiteral("o"), op}}), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pago WHERE codop = :o"), {{QStringLiteral("o"), op}}), 1);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM pagar WHERE codigo <> 5"), &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("vencto")).AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName(QStringLiteral("valorab")).AsCurrency(), R("1500"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("AB"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("refcia")).AsString().trimmed(), QStringLiteral("CASA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("obs")).AsString(),
              QStringLiteral("Gerado automaticamente via portador na quitação nº %1.").arg(op));
    // reversing the payment leaves the re-posted payable alone
    EXPECT_TRUE(estorna(op, false));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pagar WHERE codigo = 5")), QStringLiteral("AB"));
    // The original is open again and the re-posted one still is, which makes two.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE posicao = 'AB'")), 2);
}

// With 0,5 % a day, a fine of 2 % and 3 days of grace, each case changes how late the document is
// and when it was last settled. An earlier settlement removes the fine, and one made after the due
// date moves the start of the interest.
TEST_F(CtrlFinancTest, AcrescimoPorAtraso)
{
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,5"));
    Config(QStringLiteral("RECCARENCIA"), QStringLiteral("3"));
    struct Caso { const char *nome; int diasVencido; int diasUltQuitacao; const char *acrescimo; };
    // dias: the due date and the last settlement, in days before today (0 = never settled)
    const Caso casos[] = {
        {"dentro da carência", 3, 0, "0"},
        {"nunca quitado: juros e multa", 10, 0, "7"},           // 100 × 0,5 % × 10 + 2 %
        {"quitado antes do vencimento: só juros", 10, 15, "5"}, // from the due date, no fine
        {"quitado após o vencimento: juros desde a quitação", 10, 6, "3"},
        {"quitado após o vencimento, na carência", 10, 2, "0"},
    };
    int cod = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ++cod;
        receber(cod, QStringLiteral("NT-%1").arg(cod), 10, hoje.addDays(-c.diasVencido), R("100"));
        // The line is written directly, so the document's open value stays at 100 and the expected
        // charges are worked out on that. Operation 0 belongs to no settlement.
        if (c.diasUltQuitacao > 0)
            exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido, dtquitado) VALUES (:c, 0, 10, 0, 0, :d)"),
                 {{QStringLiteral("c"), cod}, {QStringLiteral("d"), QDateTime(hoje.addDays(-c.diasUltQuitacao), QTime(0, 0))}});
        tFinanc f;
        ASSERT_TRUE(f.Carrega(cod, nullptr, hoje));
        EXPECT_EQ(f.DescAcres, R(c.acrescimo));
        EXPECT_EQ(f.Pessoa.nome, QStringLiteral("JOAO DA SILVA"));
    }
    // card receivables and payables carry none
    receber(50, QStringLiteral("CT-240305"), 10, hoje.addDays(-20), R("100"));
    tFinanc ct;
    ct.Carrega(50, nullptr, hoje);
    EXPECT_EQ(ct.DescAcres, Currency());
    pagar(51, QStringLiteral("NF-1"), 10, hoje.addDays(-20), R("100"));
    tFinanc pg;
    // Has to come before Carrega, which would otherwise look for the code among the receivables.
    pg.SetReceber(false);
    pg.Carrega(51, nullptr, hoje);
    EXPECT_EQ(pg.DescAcres, Currency());

    // the settlement takes the charge: 100 open + 7 charge closes with 107
    tCtrlFinanc e;
    e.SetUsuario(1);
    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    e.Seleciona(2, true);
    EXPECT_EQ(e.GetTotalGeral(), R("107"));
    // The overdue total counts the open value alone, while the general total includes the charge
    // of 7.
    EXPECT_EQ(e.GetVencido(), R("100"));
    TransacaoSql t;
    // Closing the document takes 107, not 100. The line keeps the two parts separate: 100 as
    // amount and 7 as surcharge.
    e.Quita(QStringLiteral("M"), QString(), R("107"), Currency(), Currency());
    t.Confirma();
    EXPECT_EQ(posicao(2), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 2")), R("7"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE codigo = 2")), R("100"));
}

// A discount is spread over the selected documents in proportion to their open values, and can
// also be set on one document by hand.
TEST_F(CtrlFinancTest, RateioDeDescontoSubstituiOAcrescimo)
{
    receber(1, QStringLiteral("NT-1"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-2"), 10, hoje.addDays(6), R("50"));
    tCtrlFinanc e;
    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    e.Seleciona(1, true);
    e.Seleciona(2, true);
    // Of the 150 selected, document 1 is two thirds and takes 6.67 of the 10, and document 2 takes
    // 3.33. The rounded shares still add up to exactly 10, so the total is 140.
    e.RateiaDescAcres(R("-10"));
    EXPECT_EQ(e.Docto(0).DescAcres, R("-6.67"));
    EXPECT_EQ(e.Docto(1).DescAcres, R("-3.33"));
    EXPECT_EQ(e.GetTotalGeral(), R("140"));
    // a discount above the first document's open value leaves the cash for the next
    e.RateiaDescAcres(Currency());
    e.Docto(0).DescAcres = R("-120");
    // The discount was written straight into the document, so the totals have to be computed
    // again: 100 − 120 + 50 = 30.
    e.Totaliza();
    TransacaoSql t;
    // Document 1 needs no cash and has 20 of its discount left over. Together with the 30 in cash
    // this covers the 50 of document 2, so both close.
    e.Quita(QStringLiteral("M"), QString(), R("30"), Currency(), Currency());
    t.Confirma();
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(posicao(2), QStringLiteral("PG"));
}

// Both workstations load the document with 100 open. The first to settle wins, and the other is
// refused because its copy is out of date.
TEST_F(CtrlFinancTest, DuasEstacoesQuitandoOMesmoDocumento)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    auto outra = SegundaConexao();

    tCtrlFinanc a;
    a.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    a.Seleciona(1, true);
    {
        // The engine works on the current connection, so the second workstation is played by
        // switching that connection. It is put back after the commit, since the rest of the test
        // belongs to the first one.
        TDados *antes = SetDadosAtual(outra.get());
        tCtrlFinanc b;
        b.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
        b.Seleciona(1, true);
        TransacaoSql t;
        b.Quita(QStringLiteral("M"), QString(), R("60"), Currency(), Currency());
        t.Confirma();
        SetDadosAtual(antes);
    }
    {
        TransacaoSql t;
        // This engine still believes 100 is open while the database says 40. It has to notice the
        // change before writing and not overwrite what the other station settled.
        EXPECT_THROW(a.Quita(QStringLiteral("M"), QString(), R("100"), Currency(), Currency()), EAbort);
    }
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("foi alterado por outra estação")));
    // The 40 left over, the single line and the single operation all come from the other station's
    // payment of 60.
    EXPECT_EQ(aberto(1), R("40"));
    EXPECT_EQ(linhas(QStringLiteral("recebido")), 1);
    EXPECT_EQ(linhas(QStringLiteral("recop")), 1);

    // loaded again, the document settles what is left
    const int op = quita({1}, R("40"));
    EXPECT_GT(op, 0);
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
}

// Known codes are turned into their text, and a code without a text is returned as it is.
TEST_F(CtrlFinancTest, TextosDeOrigemEPosicao)
{
    EXPECT_EQ(TextoLocalOp(QStringLiteral("M")), QStringLiteral("Quitação Manual"));
    EXPECT_EQ(TextoLocalOp(QStringLiteral("T")), QStringLiteral("Baixa Auto. Cartão"));
    EXPECT_EQ(TextoLocalOp(QStringLiteral("Z")), QStringLiteral("Z"));
    EXPECT_EQ(TextoPosicaoFinanc(QStringLiteral("PG")), QStringLiteral("Quitado"));
    EXPECT_EQ(TextoPosicaoFinanc(QStringLiteral("XX")), QStringLiteral("XX"));
}

}  // namespace
