// Collection set and letters, returned cheques, cheque bordereaux, card
// receivables with their fees and the card administrator's rules.
#include "FinanceTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "finance/UnitFinancCtConsulta.h"

#include "finance/rotinas/CartoesFinanc.h"
#include "finance/rotinas/ChequesRecebidos.h"
#include "finance/rotinas/CobrancaClientes.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/messages/Mensagens.h"

#include <QFile>

namespace {

// Returns the whole file as text. Latin-1 maps each byte to one character, so comparing two
// results compares the files byte for byte. A file that cannot be opened gives the same empty
// string as an empty file.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll());
}

// Fixture for the collection set: two customers in one city and the late-charge settings that the
// amounts in the tests are worked out from.
class CobrancaClientesTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'SÃO JOSÉ', 'SC')"));
        // The braces are control characters in RTF and the accent lies outside ASCII, so this name
        // puts the letters' escaping to work. The plain name of customer 11 is the contrast.
        cliente(10, QStringLiteral("JOSÉ {FILHO}"), QStringLiteral("123.456.789-09"));
        cliente(11, QStringLiteral("MARIA"), QStringLiteral("987.654.321-00"));
        // Without a WHERE clause this gives both customers city 1, so it has to come after they
        // are inserted. The letters take the city and state from that row.
        exec(QStringLiteral("UPDATE cliente SET municipio = 1"));
        // Settings are text with a decimal comma. Here interest is 0,1 % a day, the fine 2 % and
        // the grace zero days, so 100 that is ten days late is charged 1 of interest plus 2 of
        // fine.
        Config(QStringLiteral("RECJUROS"), QStringLiteral("0,1"));
        Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
        Config(QStringLiteral("RECCARENCIA"), QStringLiteral("0"));
    }
    // Counts the marked receivables. The mark is the text '1', the same value the tests pass as
    // first argument to GerarRegistroCobranca, and the column is null on a row that has been
    // unmarked.
    int marcados() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE cobranca = '1'")); }
};

// Each run of GerarRegistroCobranca replaces the marks of the run before and returns how many
// documents it marked. The consults then read the set through the marks left in receber.
TEST_F(CobrancaClientesTest, RegistroDeCobrancaGuardaSoOUltimoPeriodo)
{
    receber(1, QStringLiteral("NT-000001"), 10, D(2025, 3, 10), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, D(2025, 4, 10), R("100"));
    receber(3, QStringLiteral("NT-000003"), 11, D(2025, 4, 12), R("100"));
    // This one is due in April like documents 2 and 3 but is already settled, which is why the
    // April run counts 2 and not 3.
    receber(4, QStringLiteral("NT-000004"), 11, D(2025, 4, 12), R("100"), R("0"), QStringLiteral("PG"));
    // Only document 3 gets bearer 2. The later run with bearer 2 therefore marks one document,
    // while the runs with bearer 0 take documents whatever their bearer.
    exec(QStringLiteral("UPDATE receber SET portador = 2 WHERE codigo = 3"));
    EXPECT_EQ(GerarRegistroCobranca(1, D(2025, 3, 1), D(2025, 3, 31), 0), 1);
    // Marks documents 2 and 3 and clears the mark that the March run had put on document 1.
    EXPECT_EQ(GerarRegistroCobranca(1, D(2025, 4, 1), D(2025, 4, 30), 0), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(cobranca, '-') FROM receber WHERE codigo = 1")), QStringLiteral("-"));
    EXPECT_EQ(GerarRegistroCobranca(1, D(2025, 4, 1), D(2025, 4, 30), 2), 1);   // one bearer only
    EXPECT_EQ(marcados(), 1);
    // The reversed period has to be refused before the old marks are cleared. The count checked
    // after it is still the 1 left by the run for bearer 2.
    EXPECT_EQ(Recusa([&] { GerarRegistroCobranca(1, D(2025, 5, 1), D(2025, 4, 1), 0); }),
              QStringLiteral("Data inicial não pode ser maior que final."));
    EXPECT_EQ(marcados(), 1);

    // A period over both months marks documents 1, 2 and 3 again, so customer 10 has two debts in
    // the set and customer 11 has one.
    GerarRegistroCobranca(1, D(2025, 3, 1), D(2025, 4, 30), 0);
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    // The builder returns the SQL text and fills p with the values to bind, so the same list has
    // to go to SQL_Consulta together with the text.
    SQL_Consulta(SqlClientesCobranca(1, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOSÉ {FILHO}"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Documentos")).AsInteger(), 2);
    // Documents 1 and 2 at 100 each. The consult adds the open values and leaves the late charge
    // out.
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), R("200"));

    // the debts with the letters' late charge: due date and open value
    TQuery d;
    // At 20 March document 1 is ten days late: 100 × 0,1 % × 10 = 1 of interest, plus 2 % = 2 of
    // fine, gives 3. The rows come by due date, so document 1 is the first one.
    ASSERT_TRUE(DebitosCobranca(10, 1, &d, D(2025, 3, 20)));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Juros")).AsCurrency(), R("3"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Total")).AsCurrency(), R("103"));
    d.Next();
    EXPECT_EQ(d.FieldByName(QStringLiteral("Juros")).AsCurrency(), R("0"));   // not due yet
    // Takes one customer out of the set. Afterwards DebitosCobranca answers false for customer 10
    // and the debt is zero, while customer 11 keeps the mark and the 100.
    RetiraClienteCobranca(10, 1);
    EXPECT_FALSE(DebitosCobranca(10, 1, &d));
    EXPECT_EQ(DebitoEmCobranca(10, 1), R("0"));
    EXPECT_EQ(DebitoEmCobranca(11, 1), R("100"));
}

// Goes from the marked documents to the customers, then to the finished RTF file and the label
// lines. The customer list from ClientesEmCobranca feeds both outputs.
TEST_F(CobrancaClientesTest, CartasEmRtfComOsDebitosEAsEtiquetas)
{
    receber(1, QStringLiteral("BO-000123"), 10, D(2025, 3, 10), R("100"));
    receber(2, QStringLiteral("BO-000124"), 11, D(2025, 3, 15), R("50"));
    receber(3, QStringLiteral("BO-000125"), 11, D(2025, 3, 25), R("40"));   // within the grace: no charge
    // All three documents fall due in March, so customer 10 gets one debt and customer 11 gets
    // two.
    GerarRegistroCobranca(1, D(2025, 3, 1), D(2025, 3, 31), 0);
    const QList<tClienteCarta> clientes = ClientesEmCobranca(1);
    ASSERT_EQ(clientes.size(), 2);
    EXPECT_EQ(clientes[0].nome, QStringLiteral("JOSÉ {FILHO}"));

    QString aberto;
    // Replaces the step that opens the finished letters, so the test only records the path it is
    // handed. The lambda holds a reference to the local variable, so it has to be taken off again
    // before that variable goes out of scope.
    SetAbreCartasCobranca([&](const QString &a) { aberto = a; });
    // The reference date is fixed at 20 March so the charges in the letters don't depend on the
    // day of the run. Documents 1 and 2 are then ten and five days late, and document 3 falls due
    // five days later.
    const QString arquivo = GerarCartasCobranca(QStringLiteral(ORVAN_DADOS_TESTE "/carta.rtf"), clientes, 1, D(2025, 3, 20));
    SetAbreCartasCobranca(nullptr);
    EXPECT_EQ(aberto, arquivo);
    // The comparison covers the whole file, so a change to the template, the settings, the
    // fixture's customers or the formatting of amounts also needs a new expected file.
    EXPECT_EQ(leArquivo(arquivo), leArquivo(QStringLiteral(ORVAN_DADOS_TESTE "/carta-esperada.rtf")));

    // Backslash and braces get a backslash in front. A Latin-1 character becomes its hexadecimal
    // byte, ã being e3. The euro sign is outside Latin-1, so it is written as its decimal code
    // point 8364 with a question mark for readers that don't know Unicode.
    EXPECT_EQ(TextoRtf(QStringLiteral("a\\b{c}ã€")), QStringLiteral("a\\\\b\\{c\\}\\'e3\\u8364?"));
    // A label line is the customer's code padded with zeros to six digits, followed directly by
    // the name. The name stays unescaped because this output is not RTF.
    EXPECT_EQ(LinhasEtiquetasCobranca(clientes), (QStringList{QStringLiteral("000010JOSÉ {FILHO}"), QStringLiteral("000011MARIA")}));
    EXPECT_EQ(Recusa([&] { GerarCartasCobranca(QStringLiteral("/nao/existe.rtf"), clientes, 1); }),
              QStringLiteral("Arquivo de configuração de carta não encontrado."));
    // The template exists here, so it is the empty customer list that is refused.
    EXPECT_EQ(Recusa([&] { GerarCartasCobranca(QStringLiteral(ORVAN_DADOS_TESTE "/carta.rtf"), {}, 1); }),
              QStringLiteral("Registro não encontrado."));

    // a template without the debts' tag still gets the address
    const QString simples = MontaCartasCobranca(QStringLiteral("{\\rtf1\\ansi \\pard #ENDERECO# #CIDADE#-#ESTADO#\\par }"), {clientes[1]}, 1,
                                                D(2025, 3, 20));
    // The tags are replaced with escaped text, à becoming c3 and É becoming c9, and the rest of
    // the template is kept as it was.
    EXPECT_EQ(simples, QStringLiteral("{\\rtf1\\ansi \\pard RUA DAS FLORES S\\'c3O JOS\\'c9-SC\\par }"));
}

// Fixture for received cheques. A cheque is two rows, the receivable that holds value and position
// and the chrec row that holds the bank data, the return mark and the bordereau number.
class ChequesRecebidosTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        cliente(10, QStringLiteral("JOAO"));
        // The tests refer to these two rows by code: bearer 7 takes over the returned cheque, and
        // account 2 supplies the bank line in the bordereau's title.
        exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (7, 'COBRANCA')"));
        exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco) VALUES (2, 'CONTA DEPOSITO', '341')"));
    }
    void cheque(int codigo, int numero, Currency v, const QString &posicao = QStringLiteral("AB"))
    {
        // The number is padded to six digits, so 101 becomes CH-000101, the form that shows up in
        // the bordereau's messages. A settled cheque gets no open value, another one is open in
        // full.
        receber(codigo, QStringLiteral("CH-%1").arg(numero, 6, 10, QLatin1Char('0')), 10, hoje.addDays(5), v,
                posicao == QLatin1String("PG") ? Currency() : v, posicao);
        // Links the bank data to the receivable through codreceber. The cheque starts as not
        // returned, and bordereau 0 means it is free.
        exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc, bordero) "
                            "VALUES (:c, 1, 12, '12345-6', '123', 'N', 0)"),
             {{QStringLiteral("c"), codigo}});
    }
    // Builds the bordereau entry from a search, so it carries the bordereau number the cheque had
    // at that moment. The count is only an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    tChequeBordero daPesquisa(int numero)
    {
        TQuery q;
        PesquisaChequeBordero(numero, 1, &q);
        EXPECT_EQ(q.RecordCount(), 1);
        return ChequeBorderoDaLinha(q);
    }
    // Read once for each fixture object, so rows and expectations agree even if the test runs past
    // midnight.
    const QDate hoje = QDate::currentDate();
};

// A settled cheque comes back: it is entered in a list, its dates are checked on saving, and the
// receivable is reopened with the bank's fee added.
TEST_F(ChequesRecebidosTest, DevolvidoReabertoComTaxaEDatasConferidas)
{
    cheque(1, 101, R("200"), QStringLiteral("PG"));
    // The settlement line of the cheque. Saving the return later writes its note on this row.
    exec(QStringLiteral("INSERT INTO recebido (codigo, valor, descacres, dtquitado) VALUES (1, 200, 0, :d)"),
         {{QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))}});
    TQuery q;
    PesquisaChequeDevolvido(101, 1, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    tLancamentoChDev l;
    // The two dates are the first and second return, in that order. The first (10 March) is
    // deliberately later than the second (5 March) so that the first save is refused.
    tChequeDevolvido c{q.FieldByName(QStringLiteral("codigo")).AsInteger(), QStringLiteral("101"), R("12.50"), D(2025, 3, 10),
                       D(2025, 3, 5), 7};
    l.Inclui(c);
    // The list is keyed by cheque. The refused second entry leaves one cheque in it, which the
    // lines below correct through index 0.
    EXPECT_EQ(Recusa([&] { l.Inclui(c); }), QStringLiteral("Registro de cheque já lançado."));
    // Grava takes the current date as an argument, so the date checks can be tested against a
    // fixed 20 March.
    EXPECT_EQ(Recusa([&] { l.Grava(D(2025, 3, 20)); }), QStringLiteral("Data da 1ª devolução não pode ser maior que a 2ª devolução."));
    // Now the two dates are in order, 10 and 21 March, but the second is one day after the given
    // current date.
    l.cheques[0].devDt2 = D(2025, 3, 21);
    EXPECT_EQ(Recusa([&] { l.Grava(D(2025, 3, 20)); }), QStringLiteral("Data da 2ª devolução não pode ser maior que atual."));
    l.cheques[0].devDt1 = D(2025, 3, 22);
    // A null second date means the cheque was returned once. The comparison between the two dates
    // no longer applies, so the check of the first date against the current one is reached.
    l.cheques[0].devDt2 = QDate();
    EXPECT_EQ(Recusa([&] { l.Grava(D(2025, 3, 20)); }), QStringLiteral("Data da 1ª devolução não pode ser maior que atual."));
    // None of the refused saves may have touched the receivable, which is still settled.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    l.cheques[0].devDt1 = D(2025, 3, 10);
    // With valid dates the receivable opens again at 200 + 12,50 = 212,50 under bearer 7, and the
    // chrec row is marked as returned.
    l.Grava(D(2025, 3, 20));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("212.50"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 1")), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT devoluc FROM chrec WHERE codreceber = 1")), QStringLiteral("S"));
    // The missing second return has to reach the database as null, not as some default date.
    EXPECT_TRUE(valor(QStringLiteral("SELECT devdt2 FROM chrec WHERE codreceber = 1")).isNull());
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM recebido WHERE codigo = 1 AND obs IS NOT NULL")), QStringLiteral("CHEQUE DEVOLVIDO"));

    // the report lists it by its issue date
    tFiltroChDev f;
    f.dt1 = hoje.addDays(-40);
    f.dt2 = hoje;
    f.filial = 1;
    QList<QPair<QString, QVariant>> p;
    TQuery r;
    SQL_Consulta(SqlRelatChequeDevolvido(f, p), p, &r);
    EXPECT_EQ(r.RecordCount(), 1);
    f.tipo = 1;   // "Vista": issue date = due date
    // The list is reused and has to be emptied, or the values bound for the previous query would
    // still be in it.
    p.clear();
    SQL_Consulta(SqlRelatChequeDevolvido(f, p), p, &r);
    // The cheque falls due five days after today while the issue dates searched end today, so the
    // two dates can't be equal and the list is empty.
    EXPECT_EQ(r.RecordCount(), 0);
}

// Follows one bordereau from entry to closing. Bordereau 3 stands beside it as the other owner of
// cheques, needed for the conflict checks and for the cancelling at the end.
TEST_F(ChequesRecebidosTest, BorderoGravaEditaFechaECancela)
{
    cheque(1, 101, R("150"));
    cheque(2, 102, R("80"), QStringLiteral("PG"));
    cheque(3, 103, R("30"));
    // Bordereau 3 is open and already holds cheque 103. Both sides of the link are written by
    // hand: the header here and the number on the chrec row below.
    exec(QStringLiteral("INSERT INTO bordch (codigo, emissao, posicao, banco, total, codfil) VALUES (3, :e, 'A', 2, 30, 1)"),
         {{QStringLiteral("e"), QDateTime(hoje, QTime(0, 0))}});
    exec(QStringLiteral("UPDATE chrec SET bordero = 3 WHERE codreceber = 3"));
    // The counter row holds the number to be given next: the first bordereau saved below gets
    // exactly 7.
    exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('BORDCH', 7)"));

    tBorderoCheque b;
    b.emissao = hoje;
    b.banco = 2;
    // A bordereau without cheques can't be saved, and the refusal uses up no number, since the
    // next save still gets 7.
    EXPECT_EQ(Recusa([&] { b.Grava(1, 1); }), QStringLiteral("Registro de cheque não lançado não pode ser finalizado."));
    b.Inclui(daPesquisa(101));
    // Inclui checks two things, that the cheque isn't in this list yet and that the search didn't
    // find it in another bordereau. The number in the message is padded to four digits.
    EXPECT_EQ(Recusa([&] { b.Inclui(daPesquisa(101)); }), QStringLiteral("Cheque já informado."));
    EXPECT_EQ(Recusa([&] { b.Inclui(daPesquisa(103)); }), QStringLiteral("Cheque já lançado no borderô nº 0003."));
    // A settled cheque is accepted too, and its 80 counts in the total: 150 + 80 = 230.
    b.Inclui(daPesquisa(102));
    const int n = b.Grava(1, 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(moeda(QStringLiteral("SELECT total FROM bordch WHERE codigo = 7")), R("230"));

    // editing bordereau 7 keeps its number and replaces its cheques
    tBorderoCheque e;
    ASSERT_TRUE(e.Carrega(7));
    ASSERT_EQ(e.cheques.size(), 2);
    // The cheques load in the order they were entered, so index 1 is cheque 102.
    e.cheques.removeAt(1);
    EXPECT_EQ(e.Grava(1, 1), 7);
    // Still two headers, 3 and 7, because saving a loaded bordereau updates it. The cheque taken
    // out goes back to 0 and can be entered elsewhere.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM bordch")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bordero FROM chrec WHERE codreceber = 2")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bordero FROM chrec WHERE codreceber = 1")), 7);

    // a cheque found free when added but taken by bordereau 3 meanwhile
    tBorderoCheque outro;
    outro.emissao = hoje;
    outro.banco = 2;
    outro.Inclui(daPesquisa(102));
    // Plays the part of another workstation between Inclui and Grava. The entry in memory still
    // says the cheque is free, so Grava has to look at the database again.
    exec(QStringLiteral("UPDATE chrec SET bordero = 3 WHERE codreceber = 2"));
    EXPECT_EQ(Recusa([&] { outro.Grava(1, 1); }),
              QStringLiteral("Cheque(s) lançado(s) em outro borderô enquanto este era editado: CH-000102 (borderô nº 0003)."));
    // The conflict is found without leaving a new header behind: the count is the same as before.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM bordch")), 2);

    // closing: one "BC" line for the open cheque, the settled one kept
    exec(QStringLiteral("UPDATE chrec SET bordero = 7 WHERE codreceber = 2"));
    // Bordereau 7 now holds cheque 101, open with 150, and cheque 102, already settled. Closing
    // settles the first and must not write a second settlement for the other.
    FechaBorderoCheques(7, 1, 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recebido WHERE flagprocess = 'BC'")), 1);
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recebido WHERE flagprocess = 'BC' AND codigo = 1")), R("150"));
    // The closing line belongs to no settlement operation. Its codop is null and recop stays
    // empty, so processo is what leads back to the bordereau.
    EXPECT_TRUE(valor(QStringLiteral("SELECT codop FROM recebido WHERE flagprocess = 'BC'")).isNull());
    // the line carries its bordereau's number
    EXPECT_EQ(inteiro(QStringLiteral("SELECT processo FROM recebido WHERE flagprocess = 'BC'")), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM bordch WHERE codigo = 7")), QStringLiteral("F"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recop")), 0);
    // Each lambda has its own type, so both are wrapped in std::function to share one list.
    // Closing again and cancelling are refused alike, since both need an open bordereau.
    for (auto acao : {std::function<void()>([] { FechaBorderoCheques(7, 1, 1); }), std::function<void()>([] { CancelaBorderoCheques(7, 1); })})
        EXPECT_EQ(Recusa(acao), QStringLiteral("Disponível somente para borderôs em Aberto."));

    // cancelling frees the cheques
    CancelaBorderoCheques(3, 1);
    // Bordereau 3 was never closed, so it may be cancelled. Its cheque goes back to 0 while the
    // header row stays, with position C.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bordero FROM chrec WHERE codreceber = 3")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM bordch WHERE codigo = 3")), QStringLiteral("C"));
    // The issue date in the middle changes with the day of the run, so the title is checked by its
    // start and its end.
    EXPECT_TRUE(TituloBorderoCheques(7).startsWith(QStringLiteral("Borderô de Cheques nº 0007 emitido em ")));
    EXPECT_TRUE(TituloBorderoCheques(7).endsWith(QStringLiteral(":: Posição: Fechado\nBanco: 341 - CONTA DEPOSITO")));
}

// Fixture for card receivables: one administrator with 30 days per instalment and two fee rates.
// Its customer, number 50, is the one the listings show.
class CartoesFinancTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        cliente(50, QStringLiteral("REDE CARTOES"));
        // The two rates are 2,50 and 3,80. The tests expect the first on sales with condition 1
        // and the second on sales with condition 2, the instalment plan.
        exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, taxa, taxap, banco, codfil, op) "
                            "VALUES (1, 'CREDITO', 50, 30, 2.50, 3.80, 0, 0, 'C')"));
        exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('SEQCT', 0)"));
    }
    QList<QVector<QVariant>> linhas(const QString &sql, const QList<QPair<QString, QVariant>> &p, const QStringList &campos)
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        QList<QVector<QVariant>> r;
        for (q.First(); !q.Eof(); q.Next()) {
            QVector<QVariant> l;
            for (const QString &c : campos) l << q.FieldByName(c).Value();
            r << l;
        }
        return r;
    }
    // The filter shared by the tests: March 2025 for branch 1. Position 0 takes everything, 1
    // finds nothing once the receivables are settled, and 2 finds the settled ones.
    tFiltroCartao filtro(int posicao = 0)
    {
        tFiltroCartao f;
        f.dt1 = D(2025, 3, 1);
        f.dt2 = D(2025, 3, 31);
        f.posicao = posicao;
        f.filial = 1;
        return f;
    }
};

// Registers two sales and follows their fee through both listings, which show the same instalments
// one by one and grouped by authorisation.
TEST_F(CartoesFinancTest, TaxaPorCondicaoValoresEArredondamento)
{
    // three instalments on an instalment plan, one single payment; 30 days each
    ASSERT_TRUE(RegistrarVendaCartao(1, 250310, QStringLiteral("1111"), D(2025, 3, 10), 1, R("99.99"), QStringLiteral("2"), 3, 0, 1));
    ASSERT_TRUE(RegistrarVendaCartao(2, 250310, QStringLiteral("2222"), D(2025, 3, 10), 1, R("100"), QStringLiteral("1"), 1, 0, 1));
    TQuery v;
    // The join keeps only receivables that have card rows. Four instalments give three dates,
    // because the single payment falls due on 9 April together with the first instalment of the
    // other sale.
    SQL_Consulta(QStringLiteral("SELECT DISTINCT r.vencto FROM receber r JOIN icartao i ON i.codreceber = r.codigo ORDER BY r.vencto"), &v);
    QList<QDate> venctos;
    for (v.First(); !v.Eof(); v.Next()) venctos << v.Fields(0).AsDate();
    EXPECT_EQ(venctos, (QList<QDate>{D(2025, 4, 9), D(2025, 5, 9), D(2025, 6, 8)}));

    // issued on the sale date: the receivables of 10/03
    exec(QStringLiteral("UPDATE receber SET emissao = :e"), {{QStringLiteral("e"), QDateTime(D(2025, 3, 10), QTime(0, 0))}});
    QList<QPair<QString, QVariant>> p;
    const tFiltroCartao f = filtro();
    TQuery a;
    SQL_Consulta(SqlCartaoAnalitico(f, p), p, &a);
    // One row per instalment: three of authorisation 1111 and one of 2222.
    ASSERT_EQ(a.RecordCount(), 4);
    // Counting the rows in each branch proves that both rates really turned up, since the checks
    // inside the loop would also pass on a listing without one of the sales.
    int prazo = 0, vista = 0;
    for (a.First(); !a.Eof(); a.Next()) {
        const Currency taxa = a.FieldByName(QStringLiteral("taxa")).AsCurrency();
        if (a.FieldByName(QStringLiteral("autorizacao")).AsInteger() == 1111) {
            EXPECT_EQ(taxa, R("3.8"));
            EXPECT_EQ(a.FieldByName(QStringLiteral("VALORTAXA")).AsCurrency().rounded(2), R("1.27"));   // 33,33 × 3,8 %
            ++prazo;
        } else {
            EXPECT_EQ(taxa, R("2.5"));
            EXPECT_EQ(a.FieldByName(QStringLiteral("VALORTAXA")).AsCurrency().rounded(2), R("2.5"));
            ++vista;
        }
    }
    EXPECT_EQ(prazo, 3);
    EXPECT_EQ(vista, 1);

    // the synthetic printout rounds each instalment's fee first: 3 × 1,27;
    // the consult sums first (one receivable per instalment here)
    p.clear();
    TQuery s;
    SQL_Consulta(SqlCartaoSintetico(f, p), p, &s);
    // One row per transaction here, so the three instalments of 1111 become a single row.
    ASSERT_EQ(s.RecordCount(), 2);
    // Locate leaves the cursor on the row it found, and the two checks below read from that row.
    ASSERT_TRUE(s.Locate(QStringLiteral("Autorizacao"), 1111));
    // Three fees of 1,26654 are rounded to 1,27 each and give 3,81. The fee on the whole 99,99
    // would have been 3,80.
    EXPECT_EQ(s.FieldByName(QStringLiteral("vTaxa")).AsCurrency().rounded(2), R("3.81"));
    EXPECT_EQ(s.FieldByName(QStringLiteral("Parcela")).AsInteger(), 3);
}

// The two listings of the card consult: the analytic one groups by
// administrator ("Adm.: ") and modality with their counted footers; the
// synthetic one closes with the count of transactions.
TEST_F(CartoesFinancTest, ListagensAnaliticaESinteticaAgrupadas)
{
    ASSERT_TRUE(RegistrarVendaCartao(1, 250310, QStringLiteral("1111"), D(2025, 3, 10), 1, R("99.99"), QStringLiteral("2"), 3, 0, 1));
    ASSERT_TRUE(RegistrarVendaCartao(2, 250310, QStringLiteral("2222"), D(2025, 3, 10), 1, R("100"), QStringLiteral("1"), 1, 0, 1));
    exec(QStringLiteral("UPDATE receber SET emissao = :e"), {{QStringLiteral("e"), QDateTime(D(2025, 3, 10), QTime(0, 0))}});
    // Collects the printed reports as text while it exists, so it has to be created before the
    // first Imprime.
    RelatoriosCapturados saida;
    QList<QPair<QString, QVariant>> p;
    TQuery a;
    SQL_Consulta(SqlCartaoAnalitico(filtro(), p), p, &a);
    TFormRelatFinancCt1::Imprime(a, QStringLiteral("Transações em Cartão  ::  Posição: Geral"));
    ASSERT_EQ(saida.size(), 1);
    const QString analitico = saida.ultimo();
    // The literals are UTF-8 bytes and need fromUtf8 for the accents. With one administrator and
    // one modality, both the subtotal and the total count the same 4 instalments.
    for (const char *t : {"Adm.: 50.REDE CARTOES", "Subtotal de 4 registro(s) em 1.CREDITO: ", "Total de 4 registro(s) em 50.REDE CARTOES: ",
                          "Taxa(R$)", "Líquido", "Operador"})
        EXPECT_TRUE(analitico.contains(QString::fromUtf8(t))) << t << "\n" << analitico.toStdString();
    p.clear();
    TQuery s;
    SQL_Consulta(SqlCartaoSintetico(filtro(), p), p, &s);
    TFormRelatFinancCt2::Imprime(s, QStringLiteral("Listagem de Transações em Cartão (Sintético) - Posição: Geral"));
    ASSERT_EQ(saida.size(), 2);
    const QString sintetico = saida.ultimo();
    // The footer counts the 2 transactions, not their 4 instalments.
    EXPECT_TRUE(sintetico.contains(QStringLiteral("2 Registro(s)"))) << sintetico.toStdString();
    EXPECT_TRUE(sintetico.contains(QStringLiteral("REDE CARTOES")));
}

// The consult works per receivable: what is still open counts as the value, while the fee remains
// that of the whole sale.
TEST_F(CartoesFinancTest, ConsultaComQuitadosEmParte)
{
    ASSERT_TRUE(RegistrarVendaCartao(1, 250310, QStringLiteral("1111"), D(2025, 3, 10), 1, R("200"), QStringLiteral("1"), 1, 0, 1));
    ASSERT_TRUE(RegistrarVendaCartao(2, 250310, QStringLiteral("2222"), D(2025, 3, 10), 1, R("100"), QStringLiteral("1"), 1, 0, 1));
    exec(QStringLiteral("UPDATE receber SET emissao = :e"), {{QStringLiteral("e"), QDateTime(D(2025, 3, 10), QTime(0, 0))}});
    // the two sales share the batch's receivable: 300,00, fee 7,50; part of it settled
    exec(QStringLiteral("UPDATE receber SET valorab = 120"));
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    SQL_Consulta(SqlConsultaCartao(filtro(), p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency(), R("120"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALORTAXA")).AsCurrency().rounded(2), R("7.5"));
    // The fee is still 2,5 % of the full 300, so the net is 120 − 7,50 = 112,50.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Liquido")).AsCurrency().rounded(2), R("112.5"));
    // The rate is the fee over the full value, 7,50 / 300. Taken over the open 120 it would come
    // out as 6,25.
    EXPECT_EQ(q.FieldByName(QStringLiteral("TAXA")).AsCurrency().rounded(2), R("2.5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Transacoes")).AsInteger(), 2);

    // settled: value 0, the whole fee negative
    exec(QStringLiteral("UPDATE receber SET valorab = 0, posicao = 'PG'"));
    p.clear();
    SQL_Consulta(SqlConsultaCartao(filtro(2), p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    // Nothing is open any more, so the net is 0 − 7,50.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Liquido")).AsCurrency().rounded(2), R("-7.5"));
    p.clear();
    // The empty text from Recusa means the query was accepted. It runs and simply finds no row.
    EXPECT_EQ(Recusa([&] { SQL_Consulta(SqlConsultaCartao(filtro(1), p), p, &q); }), QString());
    EXPECT_EQ(q.RecordCount(), 0);

    // a filter without its code is refused naming it; the authorisation is bound
    tFiltroCartao f = filtro();
    // Filter 4 needs a code. The builder refuses by itself, before any query is run.
    f.filtro = 4;
    p.clear();
    EXPECT_EQ(Recusa([&] { SqlConsultaCartao(f, p); }), QStringLiteral("Favor informar o campo \"Operador\"."));
    f.filtro = 5;
    f.codigo = QStringLiteral("2222");
    p.clear();
    SQL_Consulta(SqlConsultaCartao(f, p), p, &q);
    // Filtering by authorisation narrows the count to the one matching sale, although the
    // receivable is shared by two.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Transacoes")).AsInteger(), 1);
    f.dt1 = D(2025, 4, 1);
    EXPECT_EQ(Recusa([&] { SqlConsultaCartao(f, p); }), QStringLiteral("Data inicial não pode ser maior que final."));

    // the transactions behind the receivable and one transaction's instalments
    p.clear();
    TQuery l;
    // The cursor still stands on the row of the filtered query, and the refused call above didn't
    // touch it. The receivable's code leads to both transactions, whatever the earlier filter.
    SQL_Consulta(SqlLoteCartao(q.FieldByName(QStringLiteral("CODRECEBER")).AsInteger(), 0, p), p, &l);
    EXPECT_EQ(l.RecordCount(), 2);
    p.clear();
    SQL_Consulta(SqlParcelamentoCartao(QStringLiteral("250310"), 1111, 1, p), p, &l);
    EXPECT_EQ(l.RecordCount(), 1);
}

TEST_F(CartoesFinancTest, ConsultaSomaAntesDeArredondarListagemArredondaCadaParcela)
{
    // two single-payment sales of 33,36 on the same batch: one receivable
    for (int venda : {1, 2})
        ASSERT_TRUE(RegistrarVendaCartao(venda, 250310, QString::number(1000 + venda), D(2025, 3, 10), 1, R("33.36"), QStringLiteral("1"),
                                         1, 0, 1));
    // The listing filters by issue date, so the receivables are moved to the sale's date to fall
    // within March.
    exec(QStringLiteral("UPDATE receber SET emissao = :e"), {{QStringLiteral("e"), QDateTime(D(2025, 3, 10), QTime(0, 0))}});
    QList<QPair<QString, QVariant>> p;
    TQuery q;
    SQL_Consulta(SqlConsultaCartao(filtro(), p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALORTAXA")).AsCurrency().rounded(2), R("1.67"));   // 66,72 × 2,5 % = 1,668
    p.clear();
    TQuery a;
    SQL_Consulta(SqlCartaoAnalitico(filtro(), p), p, &a);
    // Adds the fees as the listing shows them, each rounded first: 33,36 × 2,5 % = 0,834 becomes
    // 0,83, twice. The consult above gave 1,67, and the difference of one cent is expected.
    Currency soma;
    for (a.First(); !a.Eof(); a.Next()) soma += a.FieldByName(QStringLiteral("VALORTAXA")).AsCurrency().rounded(2);
    EXPECT_EQ(soma, R("1.66"));   // 0,834 rounded twice
}

// With 0 as second argument a description of blanks counts as empty and is refused. With 1 even an
// empty one passes.
TEST_F(CartoesFinancTest, DescricaoDaAdministradora)
{
    EXPECT_EQ(Recusa([] { ConfereDescricaoAdmc(QStringLiteral("  "), 0); }), QStringLiteral("Preencha o campo descrição"));
    EXPECT_EQ(Recusa([] { ConfereDescricaoAdmc(QString(), 1); }), QString());
}

}  // namespace
