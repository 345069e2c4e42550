// Collection through the banks: the remittance file of an account's slips
// (name, folder, sequence, layout by bank, records and amounts as the CNAB
// layouts place them, marks written with the file or not at all), its
// withdrawal, the return files (".BBT" columns, ".RET" read by the slip
// classes) settling in one transaction, and the bank account's rules.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolTitulo.h"
#include "bank_slips/bancos/BolCob104.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "finance/rotinas/UnitBoleto.h"
#include "frame/config/Pastas.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Tests bank collection from both ends: slips planted in receber and recbo are sent in a
// remittance file that is read back by column, and return files built here are processed to see
// which slips are settled. The helpers before the fixture read and build these fixed-width files,
// and the fixture supplies accounts, slips and short status queries. A settled title shows in two
// places, PG in receber and F in recbo, while one that is refused must stay unchanged and be
// listed with its reason. Questions asked along the way take their answers from
// mensagens.respostas.
QStringList linhasDe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Latin-1 gives one character per byte, so a string index is the file column less one.
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    // The file ends in a line break, which would otherwise count as an extra empty record.
    return l;
}

// Builds a record of n blanks with texts laid in at 1-based columns, as layouts number them: {77,
// "341"} fills columns 77 to 79. A later piece overwrites an earlier one, and a piece that runs
// past column n makes the record longer than n.
QString linhaCom(int n, std::initializer_list<std::pair<int, QString>> trechos)
{
    QString l(n, u' ');
    for (const auto &[pos, texto] : trechos) l.replace(pos - 1, texto.size(), texto);
    return l;
}

// An amount in cents as thirteen digits with leading zeros: 10000, which is 100,00, gives
// 0000000010000.
QString n13(qint64 centavos) { return QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0')); }

// One title of a return of bank 341, with amounts in cents. The tests fill it by position, so the
// order of the fields matters: in {"", "123", "06", 10000, 0, 9900} the last number is the amount
// received and the zero before it is the discount.
struct Titulo341
{
    QString seu, nosso, ocorrencia = QStringLiteral("06");
    qint64 documento = 10000, desconto = 0, recebido = 10000, juros = 0;
    QString conta = QStringLiteral("12345"), carteira = QStringLiteral("1");
};

// A CNAB 400 return of bank 341 holding `titulos`, written to `arquivo`.
QString retorno341(const QString &arquivo, const QList<Titulo341> &titulos, bool emprestimo = false)
{
    QStringList l;
    // The header carries the bank in 77-79, and its opening text tells a collection return from a
    // loan one.
    l << linhaCom(400, {{1, emprestimo ? QStringLiteral("02RETORNO04EMPRESTIMO") : QStringLiteral("02RETORNO01COBRANCA")},
                        {47, QStringLiteral("LOJA MATRIZ")}, {77, QStringLiteral("341")}, {95, QStringLiteral("120325")},
                        {109, QStringLiteral("00042")}});
    // The account lands in columns 24-28, after 21 characters of registration and branch and two
    // zeros. From column 215 the amounts follow in thirteens, with the discount in 241-253, the
    // received amount in 254-266 and the interest in 267-279.
    for (const Titulo341 &t : titulos)
        l << linhaCom(400, {{1, QStringLiteral("102112223330001810057") + QStringLiteral("00") + t.conta + QStringLiteral("7")},
                            {38, t.seu}, {63, t.nosso}, {108, t.carteira}, {109, t.ocorrencia}, {111, QStringLiteral("110325")},
                            {147, QStringLiteral("220225") + n13(t.documento)}, {174, QStringLiteral("01") + n13(150)},
                            {215, n13(0) + QString(13, u' ') + n13(t.desconto) + n13(t.recebido) + n13(t.juros) +
                                      QStringLiteral("     00000000")},
                            {296, QStringLiteral("120325")}, {325, QStringLiteral("JOAO DA SILVA")}});
    l << linhaCom(400, {{1, QStringLiteral("9")}});
    if (emprestimo)   // a loan return carries its rate
        for (int i = 1; i + 1 < l.size(); ++i) l[i].replace(30, 7, QStringLiteral("0012500"));
    // Numbers the records from 1 in columns 395-400, last of all, so that header, titles and
    // trailer share one unbroken sequence.
    for (int i = 0; i < l.size(); ++i) l[i].replace(394, 6, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return arquivo;
}

// Writes `l` as a return file: CNAB 400 records numbered in 395-400, CNAB
// 240 trailers counted (one batch).
QString gravaRetorno(const QString &arquivo, QStringList l)
{
    // Works on its own copy of the lines and tells the layout by their length, so lines of any
    // other size are written as they came.
    for (int i = 0; i < l.size(); ++i) {
        if (l[i].size() == 400) l[i].replace(394, 6, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        // In the batch trailer, index i equals the number of records from the batch header to the
        // trailer, because the file header at index 0 lies outside the batch. A trailer at index 6
        // closes a batch of 6.
        if (l[i].size() == 240 && l[i].at(7) == u'5') l[i].replace(17, 6, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        // The file trailer declares one batch and the total of records, itself included: at index
        // 7 that is 8.
        if (l[i].size() == 240 && l[i].at(7) == u'9')
            l[i].replace(17, 12, QStringLiteral("000001%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return arquivo;
}

// Gives the tests a branch, a customer and three accounts: 1 at bank 341, and 2 and 3 at bank 756
// with CNAB 240 and 400. Other accounts are added by the tests that need them. Settlements are
// read back with posicao for the receivable and slip for the slip, which change separately and so
// are checked separately.
class CobrancaBancariaTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'FLORIANOPOLIS', 'SC')"));
        // The slash in the trade name is deliberate: the remittance folder is named after it, and
        // the slash must not create a second level.
        exec(QStringLiteral("UPDATE filiais SET nome = 'LOJA MATRIZ', fantasia = 'LOJA/CENTRO', cnpj = '11.222.333/0001-81', "
                            "endereco = 'AV BRASIL', numero = 100, bairro = 'CENTRO', cidade = 1, cep = '88010-000' WHERE codigo = 1"));
        clienteJoao();
        // The customer gets a city as well, so that the payer has a full address for the
        // remittance.
        exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 10"));
        conta(1, "341", "0057", "", "12345", "7", "123457", "109", "400");
        conta(2, "756", "4321", "0", "98765", "4", "987654", "1", "240");
        conta(3, "756", "4321", "0", "98766", "4", "987664", "1", "400");
        // The list of problem titles would be opened for the user; here just its file name is
        // kept, in the order of opening.
        SetAbreListaRetorno([this](const QString &a) { listas << QFileInfo(a).fileName(); });
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it is removed before the fixture goes away.
        SetAbreListaRetorno(nullptr);
        FinanceTest::TearDown();
    }
    // Adds an account, where c is its code in this program and nbanco the bank's own number. Slips
    // refer to c, which is why accounts 2 and 3 can both belong to bank 756.
    void conta(int c, const char *nbanco, const char *ag, const char *dvag, const char *conta, const char *dv, const char *cedente,
               const char *carteira, const char *cnab)
    {
        exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco, agencia, dvagencia, conta, dvconta, cedente, carteira, cnab, "
                            "instrucao, infoaux) VALUES (:c, :n, :b, :a, :da, :ct, :dv, :ce, :ca, :cn, 'NAO RECEBER APOS 30 DIAS', '')"),
             {{QStringLiteral("c"), c}, {QStringLiteral("n"), QStringLiteral("CONTA %1").arg(c)},
              {QStringLiteral("b"), QString::fromLatin1(nbanco)}, {QStringLiteral("a"), QString::fromLatin1(ag)},
              {QStringLiteral("da"), QString::fromLatin1(dvag)}, {QStringLiteral("ct"), QString::fromLatin1(conta)},
              {QStringLiteral("dv"), QString::fromLatin1(dv)}, {QStringLiteral("ce"), QString::fromLatin1(cedente)},
              {QStringLiteral("ca"), QString::fromLatin1(carteira)}, {QStringLiteral("cn"), QString::fromLatin1(cnab)}});
    }
    // A receivable of customer 10 with its open slip.
    void boleto(int receberCod, int contaBol, const QString &nosso, Currency v, const QString &posicao = QStringLiteral("A"),
                const QDate &vencto = QDate::currentDate().addDays(20))
    {
        // The document is built from the receivable's code, so code 1 gives BO-000001, which the
        // messages and the remittance are later compared with.
        receber(receberCod, QStringLiteral("BO-%1").arg(receberCod, 6, 10, QLatin1Char('0')), 10, vencto, v);
        // The remittance columns are left out and stay null, which marks the slip as not yet sent.
        // The slip's position comes from the caller, so a test can plant one that is cancelled or
        // closed.
        exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao) "
                            "VALUES (:r, :b, :n, '', '', 1, :p)"),
             {{QStringLiteral("r"), receberCod}, {QStringLiteral("b"), contaBol}, {QStringLiteral("n"), nosso},
              {QStringLiteral("p"), posicao}});
    }
    QString posicao(int r) { return texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), r}}); }
    QString slip(int r) { return texto(QStringLiteral("SELECT posicao FROM recbo WHERE codrec = :c"), {{QStringLiteral("c"), r}}); }
    int remessaDe(int r) { return inteiro(QStringLiteral("SELECT remessa FROM recbo WHERE codrec = :c"), {{QStringLiteral("c"), r}}); }
    // Path of a return file in the test's own folder, so that files of different tests do not
    // meet.
    QString ret(const QString &nome) { return QDir(pasta()).filePath(nome); }

    // Names of the lists opened during a test; a test that processes a second return clears it
    // first.
    QStringList listas;
};

TEST_F(CobrancaBancariaTest, RemessaNomeSequenciaLeiauteERegistros)
{
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    // The decimal comma is how the setting is stored.
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,1"));
    const QDate vencto = QDate::currentDate().addDays(20);
    boleto(1, 1, QStringLiteral("1"), R("150"), QStringLiteral("A"), vencto);
    boleto(2, 1, QStringLiteral("2"), R("80.50"), QStringLiteral("A"), vencto);
    boleto(3, 1, QStringLiteral("3"), R("10"), QStringLiteral("C"), vencto);       // cancelled: never sent

    // With no slip sent yet the sequence starts at 1.
    EXPECT_EQ(ProximaRemessa(), 1);
    // Three slips are asked for, but slip 3 is cancelled, so the result counts two titles.
    const tRemessaGerada r = GerarRemessaBoletos(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 1);
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(r.titulos, 2);
    // the trade name names one folder under "boleto", its slash made harmless
    EXPECT_EQ(r.arquivo, ComBarra(Pastas().programa) + QStringLiteral("boleto/LOJA_CENTRO/cb000001.REM"));
    // No temporary file may stay beside the finished remittance.
    EXPECT_FALSE(QFileInfo::exists(r.arquivo + QStringLiteral(".tmp")));
    const QStringList l = linhasDe(r.arquivo);
    ASSERT_EQ(l.size(), 4);   // header, two titles, trailer
    // Each record is exactly 400 characters and ends in its own number from 1; one shifted field
    // would break the length or the number.
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].size(), 400);
        EXPECT_EQ(l[i].mid(394, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("01REMESSA01")));
    EXPECT_EQ(l[1].left(1), QStringLiteral("1"));
    EXPECT_EQ(l[1].mid(62, 8), QStringLiteral("00000001"));          // nosso número, 63-70
    // Thirteen digits of cents: 150,00 is written as 0000000015000.
    EXPECT_EQ(l[1].mid(126, 13), QStringLiteral("0000000015000"));   // value, 127-139: the face value
    EXPECT_EQ(l[2].mid(62, 8), QStringLiteral("00000002"));
    EXPECT_EQ(l[2].mid(126, 13), QStringLiteral("0000000008050"));
    EXPECT_EQ(l[3].left(1), QStringLiteral("9"));
    EXPECT_EQ(remessaDe(1), 1);
    EXPECT_EQ(remessaDe(2), 1);
    // Just the cancelled slip remains unmarked, which shows that being asked for is not enough to
    // be marked.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa IS NULL")), 1);

    // sent rows are skipped: nothing left for this account writes nothing
    const tRemessaGerada vazia = GerarRemessaBoletos(1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 1);
    // An empty result has no file name, so callers can tell that nothing was written.
    EXPECT_EQ(vazia.titulos, 0);
    EXPECT_TRUE(vazia.arquivo.isEmpty());

    // one sequence for every account; bank 756 with "240" writes CNAB 240
    boleto(5, 2, QStringLiteral("5"), R("99.90"), QStringLiteral("A"), vencto);
    const tRemessaGerada c240 = GerarRemessaBoletos(2, {QStringLiteral("5")}, 1);
    // The number is 2 although this is another account, and the empty attempt before it used up no
    // number.
    EXPECT_EQ(c240.numero, 2);
    EXPECT_TRUE(c240.arquivo.endsWith(QStringLiteral("/cb000002.REM")));
    const QStringList m = linhasDe(c240.arquivo);
    // The smallest file has a file header, a batch header, one detail record and two trailers.
    ASSERT_GE(m.size(), 5);
    for (const QString &x : m) EXPECT_EQ(x.size(), 240);
    EXPECT_EQ(m[0].mid(7, 1), QStringLiteral("0"));
    EXPECT_EQ(m[1].mid(7, 1), QStringLiteral("1"));
    // The first detail record follows the two headers; column 8 holds the record type and column
    // 14 the segment letter.
    const QString p = m[2];
    EXPECT_EQ(p.mid(7, 1), QStringLiteral("3"));
    EXPECT_EQ(p.mid(13, 1), QStringLiteral("P"));
    // Here the amount takes fifteen digits: 99,90 is 9990 cents, filled with zeros on the left.
    EXPECT_EQ(p.mid(85, 15), QStringLiteral("000000000009990"));   // value, 86-100
    EXPECT_EQ(m.last().mid(7, 1), QStringLiteral("9"));
    // Columns 24-29 of the file trailer hold the number of records in the file, so the expected
    // text is taken from the lines read back.
    EXPECT_EQ(m.last().mid(23, 6), QStringLiteral("%1").arg(m.size(), 6, 10, QLatin1Char('0')));

    // bank 756 on "400" writes CNAB 400
    boleto(6, 3, QStringLiteral("6"), R("20"), QStringLiteral("A"), vencto);
    const tRemessaGerada c400 = GerarRemessaBoletos(3, {QStringLiteral("6")}, 1);
    for (const QString &x : linhasDe(c400.arquivo)) EXPECT_EQ(x.size(), 400);

    // the withdrawal frees that remittance of that account only
    EXPECT_EQ(TextoCancelaRemessa(1), QStringLiteral("A REMESSA No.1 SERÁ CANCELADA. ESTA OPERAÇÃO É IRREVERSÍVEL."));
    // Remittance 1 belongs to account 1, so cancelling it for account 2 frees no slip; the next
    // line frees both.
    EXPECT_EQ(CancelarRemessa(1, 2), 0);
    EXPECT_EQ(CancelarRemessa(1, 1), 2);
    // Three slips are without a remittance: the two just freed and the cancelled one that was
    // never sent. Those of accounts 2 and 3 keep theirs.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa IS NULL AND dtremessa IS NULL")), 3);
    // Number 0 stands for a slip with no remittance and is refused instead of answering with a
    // count of 0.
    EXPECT_EQ(Recusa([] { CancelarRemessa(0, 1); }), QStringLiteral("Não há registro de remessa enviada para este boleto."));
}

TEST_F(CobrancaBancariaTest, TituloDaRemessaEncargos)
{
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,5"));
    const QDate vencto = QDate::currentDate().addDays(20);
    // Two equal slips on different banks, so that any difference in the charges comes from the
    // bank and the settings.
    boleto(1, 1, QStringLiteral("1"), R("200"), QStringLiteral("A"), vencto);
    boleto(2, 2, QStringLiteral("2"), R("200"), QStringLiteral("A"), vencto);
    TBolTitulo t;
    ASSERT_TRUE(PreencheTituloRemessa(t, 1, QStringLiteral("1"), 1));
    EXPECT_EQ(t.DataMoraJuros, vencto.addDays(1));   // no grace days: interest from the next day
    EXPECT_EQ(t.DataMulta, vencto);
    // At bank 341 the charges go as amounts: 2% of 200,00 is 4,00, and 0,5% of 200,00 is 1,00.
    EXPECT_EQ(t.ValorMulta, TBolMoeda::DeCentavos(400));
    EXPECT_EQ(t.ValorMoraJuros, TBolMoeda::DeCentavos(100));
    EXPECT_TRUE(t.ValorOutrasDespesas.Zero());        // the fine is no "other expense"
    // The title's own number is the code of the receivable, by which a return can name the slip,
    // while the document text goes in a separate field.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("1"));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("BO-000001"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("123457"));   // differs from the account: the whole code
    EXPECT_EQ(t.Sacado.Endereco.Rua, QStringLiteral("RUA DAS FLORES, 12"));
    EXPECT_EQ(t.Instrucoes, QStringList{QStringLiteral("NAO RECEBER APOS 30 DIAS")});

    // Five days of grace move both dates to the due date plus 5. Without grace, interest began one
    // day after the due date and the fine on the due date itself.
    Config(QStringLiteral("RECCARENCIA"), QStringLiteral("5"));
    TBolTitulo s;
    ASSERT_TRUE(PreencheTituloRemessa(s, 2, QStringLiteral("2"), 1));
    EXPECT_EQ(s.DataMoraJuros, vencto.addDays(5));
    EXPECT_EQ(s.DataMulta, vencto.addDays(5));
    // bank 756 takes both percentages themselves
    EXPECT_EQ(s.ValorMulta, TBolMoeda::DeCentavos(200));
    // The percentages pass through the same money type, so 2% is held as 2,00 and 0,5% as 0,50,
    // whatever the slip's value.
    EXPECT_EQ(s.ValorMoraJuros, TBolMoeda::DeCentavos(50));
    // The assignor code 987654 is split here, and its last figure becomes the digit.
    EXPECT_EQ(s.Cedente.DigitoCodigoCedente, QStringLiteral("4"));
    EXPECT_FALSE(PreencheTituloRemessa(s, 1, QStringLiteral("2"), 1));   // not a slip of that account
}

TEST_F(CobrancaBancariaTest, RemessaQueFalhaNaoMarcaNada)
{
    boleto(1, 1, QStringLiteral("1"), R("150"));
    // a payer without a valid CPF is refused by the file's checks
    exec(QStringLiteral("UPDATE cliente SET cpfcgc = '111.111.111-11' WHERE codigo = 10"));
    // Only the fact of a refusal is checked, not its wording, and then that neither remittance
    // column was touched.
    EXPECT_FALSE(Recusa([] { GerarRemessaBoletos(1, {QStringLiteral("1")}, 1); }).isEmpty());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa IS NOT NULL OR dtremessa IS NOT NULL")), 0);

    // a folder that cannot be made: nothing written, nothing marked
    exec(QStringLiteral("UPDATE cliente SET cpfcgc = '123.456.789-09' WHERE codigo = 10"));
    // A new trade name means a new folder, which the next lines make impossible to create.
    exec(QStringLiteral("UPDATE filiais SET fantasia = 'OUTRA' WHERE codigo = 1"));
    // A plain file under the folder's name stops the folder from being created, with no need to
    // change permissions.
    QFile bloqueio(ComBarra(Pastas().programa) + QStringLiteral("boleto/OUTRA"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_FALSE(Recusa([] { GerarRemessaBoletos(1, {QStringLiteral("1")}, 1); }).isEmpty());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa IS NOT NULL")), 0);

    // The first argument tells whether the query is filtered by bank, and the second whether
    // multiple analyses are on; each call fails one of the two conditions.
    EXPECT_EQ(Recusa([] { ConfereRemessa(false, false); }),
              QStringLiteral("Para gerar a remessa é obrigatório filtrar a consulta pelo Banco."));
    EXPECT_EQ(Recusa([] { ConfereRemessa(true, true); }),
              QStringLiteral("Não é permitido gerar remessa de boletos em Multi-Análises.\nDesabilite para prosseguir."));
}

TEST_F(CobrancaBancariaTest, RetornoBBT)
{
    // The account is stored with leading zeros, while the ".BBT" line has it in a twelve-digit
    // field; the match must not depend on how many zeros there are.
    exec(QStringLiteral("UPDATE chpagb SET conta = '0012345' WHERE codigo = 1"));
    // Three candidates for one paid line: slip 5 matches, slip 6 has the same number on another
    // account with another value, and slip 7 has the same value under number 43.
    boleto(5, 1, QStringLiteral("42"), R("123.45"));
    boleto(6, 3, QStringLiteral("42"), R("99"));   // same number, value out of range
    boleto(7, 1, QStringLiteral("43"), R("123.45"));
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(QStringLiteral(ORVAN_DADOS_TESTE "/retorno.bbt"), 1, 1, &r));
    // An operation number above zero means that a settlement was recorded; it is used below to
    // find the row in recop.
    EXPECT_GT(r.operacao, 0);
    EXPECT_EQ(posicao(5), QStringLiteral("PG"));
    EXPECT_EQ(slip(5), QStringLiteral("F"));
    EXPECT_EQ(posicao(6), QStringLiteral("AB"));
    EXPECT_EQ(slip(6), QStringLiteral("A"));
    EXPECT_EQ(posicao(7), QStringLiteral("AB"));
    // paid 124,45 against a second amount of 123,45: 1,00 of interest, paid on 11/03/2025
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 5")), R("1"));
    // The payment date comes from the file and not from the day of processing.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtquitado FROM recebido WHERE codigo = 5")).toDate(), D(2025, 3, 11));
    EXPECT_EQ(texto(QStringLiteral("SELECT localop FROM recop WHERE codigo = :c"), {{QStringLiteral("c"), r.operacao}}), QStringLiteral("R"));
    EXPECT_EQ(r.mensagem, QStringLiteral("Concluído."));

    // a damaged line stops the file before anything is written
    const QString ruim = ret(QStringLiteral("ruim.bbt"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A hand-made line of 185 columns with account, slip number and date in order, so that the
    // amount is the first thing wrong with it.
    QString linha(185, u' ');
    linha.replace(6, 12, QStringLiteral("000000012345"));
    linha.replace(41, 5, QStringLiteral("00043"));
    linha.replace(106, 8, QStringLiteral("11032025"));
    // The X among the digits makes the amount unreadable; taking just the digits before it would
    // settle a wrong value.
    linha.replace(120, 13, QStringLiteral("00000000123X5"));
    f.write(linha.toLatin1() + "\r\n" + QByteArray(40, 'x') + "\r\n");
    f.close();
    const QString msg = Recusa([&] { ProcessarRetornoBoleto(ruim, 1, 1); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Linha 1 do arquivo de retorno: o valor do boleto"))) << msg.toStdString();
    EXPECT_EQ(posicao(7), QStringLiteral("AB"));
    // This file does not exist either; the extension is what the message speaks of.
    EXPECT_EQ(Recusa([&] { ProcessarRetornoBoleto(ret(QStringLiteral("nada.txt")), 1, 1); }),
              QStringLiteral("O arquivo de retorno deve ter a extensão .RET ou .BBT."));
}

TEST_F(CobrancaBancariaTest, RetornoRETContaSeuNumeroEDiferencas)
{
    // Gives the existing accounts the carteira that the built titles carry by default, since
    // account 1 starts with 109.
    exec(QStringLiteral("UPDATE chpagb SET carteira = '1'"));
    conta(4, "341", "0057", "", "54321", "7", "543217", "1", "400");
    boleto(1, 1, QStringLiteral("12345678"), R("100"));   // same nosso número on two accounts
    boleto(2, 4, QStringLiteral("12345678"), R("100"));
    receber(3, QStringLiteral("NT-000003"), 10, QDate::currentDate().addDays(5), R("100"));   // no slip
    boleto(4, 1, QStringLiteral("12345679"), R("100"));
    boleto(5, 1, QStringLiteral("12345680"), R("100"));   // paid 0
    boleto(6, 1, QStringLiteral("12345681"), R("100"));   // paid 99,00
    boleto(7, 4, QStringLiteral("12345682"), R("100"));   // no account matches
    boleto(8, 1, QStringLiteral("12345682"), R("100"));
    QList<Titulo341> t;
    // The account in the file, 12345, has to decide between slips 1 and 2, which share this
    // number.
    t << Titulo341{QString(), QStringLiteral("12345678")};
    t << Titulo341{QStringLiteral("3"), QStringLiteral("12345679")};   // the 3 it names has no slip here: looked up
    // Received 0: the title is listed as having no amount received and the slip stays open.
    t << Titulo341{QString(), QStringLiteral("12345680"), QStringLiteral("06"), 10000, 0, 0};
    // Received 99,00 on a document of 100,00: by default this settles the slip and also reports
    // the difference.
    t << Titulo341{QString(), QStringLiteral("12345681"), QStringLiteral("06"), 10000, 0, 9900};
    Titulo341 outra{QString(), QStringLiteral("12345682")};
    // Account 99999 fits neither slip 7 nor slip 8, so the title settles none of them even though
    // its number exists twice.
    outra.conta = QStringLiteral("99999");
    t << outra;
    // The answer to the confirmation, set in advance; a later block of this test answers no.
    mensagens.respostas = {true};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(retorno341(ret(QStringLiteral("cob.ret")), t), 1, 1, &r));
    // The question counts the titles in the file, 5, and not the three that end up settled.
    EXPECT_EQ(mensagens.textos().first(), QStringLiteral("Confirma baixa dos documentos?\nRegistros:  5"));
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(slip(1), QStringLiteral("F"));
    EXPECT_EQ(posicao(2), QStringLiteral("AB"));
    // The file names 3 as the title's own number, but that receivable has no slip; the bank's
    // number leads to slip 4, which is settled instead.
    EXPECT_EQ(posicao(3), QStringLiteral("AB"));
    EXPECT_EQ(posicao(4), QStringLiteral("PG"));
    EXPECT_EQ(posicao(5), QStringLiteral("AB"));
    EXPECT_EQ(slip(5), QStringLiteral("A"));
    EXPECT_EQ(posicao(6), QStringLiteral("PG"));   // paid with another value: settled, and listed
    EXPECT_EQ(posicao(7), QStringLiteral("AB"));
    EXPECT_EQ(posicao(8), QStringLiteral("AB"));
    // Two separate lists: titles that were not settled, then titles whose received value differs
    // from the document.
    EXPECT_EQ(listas, (QStringList{QStringLiteral("boletoscomdif.txt"), QStringLiteral("boletoscomdif2.txt")}));
    EXPECT_EQ(r.naoBaixados,
              (QStringList{QStringLiteral("Título 3 - Nosso Número: 12345680 - Valor Recebido: R$0,00 - nenhum valor recebido"),
                           QStringLiteral("Título 5 - Nosso Número: 12345682 - Valor Recebido: R$100,00 - o boleto deste nosso "
                                          "número é de outra conta")}));
    const QStringList dif = linhasDe(ComBarra(Pastas().programa) + QStringLiteral("boletoscomdif2.txt"));
    // One heading and one title: the slip paid with 99,00 is the only settlement that differed.
    ASSERT_EQ(dif.size(), 2);
    EXPECT_EQ(dif[0], QStringLiteral("Lista de boletos com valor recebido diferente do documento."));
    EXPECT_EQ(dif[1], QStringLiteral("Cliente: 10 - Documento: BO-000006/1 - Valor Recebido: R$99,00 - Valor do Documento: R$100,00 - "
                                     "Vencimento: ") +
                          QDate::currentDate().addDays(20).toString(QStringLiteral("dd/MM/yyyy")));

    // with QuitacaoBoletoRetorno the different value is listed and left open
    Config(QStringLiteral("QuitacaoBoletoRetorno"), QStringLiteral("TRUE"));
    boleto(9, 1, QStringLiteral("12345690"), R("100"));
    // Drops the names noted for the first return, so that the comparison below covers the second
    // alone.
    listas.clear();
    ASSERT_TRUE(ProcessarRetornoBoleto(
        retorno341(ret(QStringLiteral("cob2.ret")), {Titulo341{QString(), QStringLiteral("12345690"), QStringLiteral("06"), 10000, 0, 9900}}),
        1, 1, &r));
    EXPECT_EQ(posicao(9), QStringLiteral("AB"));
    EXPECT_EQ(slip(9), QStringLiteral("A"));
    // Nothing was settled, so no operation was created and the number stays 0.
    EXPECT_EQ(r.operacao, 0);
    // The one title now appears in both lists: its value differs, and for that reason it was left
    // open.
    EXPECT_EQ(listas, (QStringList{QStringLiteral("boletoscomdif.txt"), QStringLiteral("boletoscomdif2.txt")}));
    EXPECT_EQ(r.naoBaixados, QStringList{QStringLiteral("Título 1 - Nosso Número: 12345690 - Valor Recebido: R$99,00 - valor "
                                                        "recebido de R$99,00 diferente do valor em aberto de R$100,00 do "
                                                        "documento BO-000009/1")});

    // answered No: nothing happens
    boleto(10, 1, QStringLiteral("12345691"), R("100"));
    mensagens.respostas = {false};
    // Refusing the confirmation returns false and leaves the slip open, though the title itself
    // would have been settled.
    EXPECT_FALSE(ProcessarRetornoBoleto(retorno341(ret(QStringLiteral("cob3.ret")), {Titulo341{QString(), QStringLiteral("12345691")}}), 1, 1));
    EXPECT_EQ(posicao(10), QStringLiteral("AB"));
}

// After a return every title of the file is settled or listed with its
// reason, in the closing message and in "boletoscomdif.txt"; a slip is
// settled only from a return of its own bank and account, even when it is
// the only slip of that nosso número.
TEST_F(CobrancaBancariaTest, RetornoListaCadaTituloNaoBaixadoComOMotivo)
{
    // The built titles carry carteira 1, so the existing accounts are given it too and a refusal
    // below cannot come from that field.
    exec(QStringLiteral("UPDATE chpagb SET carteira = '1'"));
    conta(4, "341", "0057", "", "54321", "7", "543217", "1", "400");
    // Same branch and account number as account 1 but at bank 237, so that comparing the account
    // without the bank would settle the wrong slip.
    conta(5, "237", "0057", "", "12345", "7", "123457", "1", "400");
    boleto(1, 1, QStringLiteral("100"), R("100"));                 // settled
    boleto(2, 4, QStringLiteral("200"), R("100"));                 // its only slip is on account 54321
    boleto(3, 5, QStringLiteral("300"), R("100"));                 // same account number, another bank
    boleto(4, 1, QStringLiteral("400"), R("100"));                 // discount above the title
    boleto(5, 1, QStringLiteral("500"), R("100"), QStringLiteral("F"));   // slip already closed
    boleto(6, 1, QStringLiteral("600"), R("100"));
    exec(QStringLiteral("UPDATE receber SET posicao = 'PG' WHERE codigo = 6"));   // document already paid
    boleto(7, 1, QStringLiteral("700"), R("100"));                 // an entry confirmation only
    // The order matters: the messages number the titles by their place in the file, so the first
    // entry is Título 1 and the last Título 9.
    QList<Titulo341> t;
    t << Titulo341{QString(), QStringLiteral("100")};
    t << Titulo341{QString(), QStringLiteral("999")};
    t << Titulo341{QString(), QStringLiteral("200")};
    t << Titulo341{QString(), QStringLiteral("300")};
    // A discount of 150,00 on a title of 100,00, with 1,00 received; the discount is the reason
    // reported, not the difference in value.
    t << Titulo341{QString(), QStringLiteral("400"), QStringLiteral("06"), 10000, 15000, 100};
    t << Titulo341{QString(), QStringLiteral("500")};
    t << Titulo341{QString(), QStringLiteral("600")};
    t << Titulo341{QString(), QStringLiteral("700"), QStringLiteral("02")};
    // The first title once more. The slip is closed by then, yet the reason given is the
    // repetition within the file.
    t << Titulo341{QString(), QStringLiteral("100")};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(retorno341(ret(QStringLiteral("motivos.ret")), t), 1, 1, &r));
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(slip(1), QStringLiteral("F"));
    // Titles refused for four different reasons leave the receivable and the slip open alike.
    // Slips 5 and 6 are left out because they were planted in other positions.
    for (int c : {2, 3, 4, 7}) {
        EXPECT_EQ(posicao(c), QStringLiteral("AB")) << c;
        EXPECT_EQ(slip(c), QStringLiteral("A")) << c;
    }
    // One settlement in all, so the repeated title did not pay the document twice.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recebido")), 1);
    const QString v = QStringLiteral(" - Valor Recebido: R$100,00 - ");
    const QStringList esperado = {
        QStringLiteral("Título 2 - Nosso Número: 999") + v + QStringLiteral("nenhum boleto com este nosso número"),
        QStringLiteral("Título 3 - Nosso Número: 200") + v + QStringLiteral("o boleto deste nosso número é de outra conta"),
        QStringLiteral("Título 4 - Nosso Número: 300") + v + QStringLiteral("o boleto deste nosso número é de outra conta"),
        QStringLiteral("Título 5 - Nosso Número: 400 - Valor Recebido: R$1,00 - desconto de R$150,00 maior que o valor em "
                       "aberto de R$100,00 do documento BO-000004/1"),
        QStringLiteral("Título 6 - Nosso Número: 500") + v + QStringLiteral("o boleto já foi baixado ou cancelado"),
        QStringLiteral("Título 7 - Nosso Número: 600") + v + QStringLiteral("o documento do boleto não está em aberto"),
        QStringLiteral("Título 8 - Nosso Número: 700") + v + QStringLiteral("ocorrência 02, que não é liquidação"),
        QStringLiteral("Título 9 - Nosso Número: 100") + v + QStringLiteral("título repetido no arquivo"),
    };
    EXPECT_EQ(r.naoBaixados, esperado);
    // one settled, the other eight listed: every title of the file accounted for
    EXPECT_EQ(1 + r.naoBaixados.size(), t.size());
    ASSERT_FALSE(mensagens.textos().isEmpty());
    // The closing message and the file hold the same lines in the same order; only their headings
    // differ.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído.\n\n8 título(s) do arquivo não baixado(s):\n") + esperado.join(u'\n') +
                                      QStringLiteral("\nA lista está também em \"boletoscomdif.txt\"."));
    EXPECT_EQ(linhasDe(ComBarra(Pastas().programa) + QStringLiteral("boletoscomdif.txt")),
              QStringList{QStringLiteral("Títulos do arquivo não baixados:")} + esperado);

    // a ".BBT" line is named by its line, its account alone deciding
    exec(QStringLiteral("UPDATE chpagb SET conta = '0012345' WHERE codigo = 1"));
    // Slip 2 takes the number found in the ".BBT" file but stays on account 54321, which is not
    // the account of that line.
    exec(QStringLiteral("UPDATE recbo SET nossonum = '42', banco = 4 WHERE codrec = 2"));
    // Its value is made to fit the payment as well, so the account is the one thing left that can
    // refuse it.
    exec(QStringLiteral("UPDATE receber SET valor = 123.45, valorab = 123.45 WHERE codigo = 2"));
    ASSERT_TRUE(ProcessarRetornoBoleto(QStringLiteral(ORVAN_DADOS_TESTE "/retorno.bbt"), 1, 1, &r));
    EXPECT_EQ(posicao(2), QStringLiteral("AB"));
    EXPECT_EQ(r.naoBaixados, QStringList{QStringLiteral("Linha 1 - Nosso Número: 42 - Valor Pago: R$124,45 - o boleto deste "
                                                        "nosso número é de outra conta")});
}

TEST_F(CobrancaBancariaTest, RetornoDeDescontoSoRegistraOcorrencia48)
{
    exec(QStringLiteral("UPDATE chpagb SET carteira = '1'"));
    boleto(1, 1, QStringLiteral("12345678"), R("100"));
    boleto(2, 1, QStringLiteral("12345679"), R("100"));
    // Occurrence 48 with 95,00 as the document amount, which is the value expected in valordesc
    // although the receivable is worth 100,00.
    Titulo341 d48{QStringLiteral("1"), QStringLiteral("12345678"), QStringLiteral("48"), 9500};
    d48.carteira = QStringLiteral("R");
    // Another occurrence in the same loan return, which must leave its receivable as it was.
    Titulo341 outro{QString(), QStringLiteral("12345679"), QStringLiteral("02")};
    tRetornoProcessado r;
    // The last argument of retorno341 makes it a loan file, which changes the header text and puts
    // a rate in the title records.
    ASSERT_TRUE(ProcessarRetornoBoleto(retorno341(ret(QStringLiteral("desc.ret")), {d48, outro}, true), 1, 1, &r));
    EXPECT_TRUE(r.desconto);
    // The discount is recorded with a date as well as a value, but the receivable stays AB, since
    // discounting a title is not the customer paying it.
    EXPECT_EQ(r.operacao, 0);
    EXPECT_EQ(moeda(QStringLiteral("SELECT valordesc FROM receber WHERE codigo = 1")), R("95"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT dtdesconto FROM receber WHERE codigo = 1")).isNull());
    EXPECT_EQ(posicao(1), QStringLiteral("AB"));
    EXPECT_EQ(posicao(2), QStringLiteral("AB"));
    // No settlement operation exists, in agreement with the operation number 0 in the result.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recop")), 0);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Arquivo de Empréstimo/Desconto analisado com sucesso!")));
}

TEST_F(CobrancaBancariaTest, RetornoDanificadoRecusado)
{
    boleto(1, 1, QStringLiteral("12345678"), R("100"));
    const QString arquivo = retorno341(ret(QStringLiteral("dano.ret")), {Titulo341{QString(), QStringLiteral("12345678")}});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll();
    f.close();
    // The first record and its line break take 402 bytes, so byte 500 is column 99 of the title
    // record. Losing it shortens that record to 399 and moves the fields after it, which would
    // then be read from the wrong columns.
    b.remove(500, 1);   // one character lost
    // Truncates, because the new content is one byte shorter than the old.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    f.close();
    EXPECT_TRUE(Recusa([&] { ProcessarRetornoBoleto(arquivo, 1, 1); }).contains(QStringLiteral("danificado")));
    EXPECT_EQ(posicao(1), QStringLiteral("AB"));
    // The extension is right but the file is absent, so the message is about the path instead.
    EXPECT_EQ(Recusa([&] { ProcessarRetornoBoleto(ret(QStringLiteral("naoha.ret")), 1, 1); }),
              QStringLiteral("O arquivo ") + ret(QStringLiteral("naoha.ret")) + QStringLiteral(" não foi localizado"));
}

// A Caixa (104, SIGCB) slip numbered here as "1" is, to the bank, the
// registered slip 14000000000000001: the slip, the remittance and the bank's
// returns (CNAB 240 and 400) carry that number, and the returns settle the
// slips stored in the old short form and in the bank's seventeen digits.
TEST_F(CobrancaBancariaTest, Caixa104BoletoRemessaERetornoComUmNossoNumero)
{
    // The assignor code has seven figures; the remittance below is expected to carry the first
    // six.
    conta(6, "104", "1234", "", "98765", "4", "1234567", "RG", "400");
    // The text in infoaux selects the numbering tested here, and the account also gets its 30 days
    // before withdrawal.
    exec(QStringLiteral("UPDATE chpagb SET infoaux = 'SIGCB', diasbaixa = 30 WHERE codigo = 6"));
    // These two get no planted slip, because GerarBoleto must number them itself.
    for (int r : {1, 2}) receber(r, QStringLiteral("NT-%1").arg(r, 6, 10, QLatin1Char('0')), 10, QDate::currentDate().addDays(20), R("100"));
    BolTitulo1().LiberarImpressao();
    GerarBoleto(QStringLiteral("6"), 1, false);
    GerarBoleto(QStringLiteral("6"), 2, false);
    // The stored number is the short sequence; the seventeen-digit form is made when the slip, the
    // barcode or the remittance needs it.
    EXPECT_EQ(texto(QStringLiteral("SELECT nossonum FROM recbo WHERE codrec = 1")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nossonum FROM recbo WHERE codrec = 2")), QStringLiteral("2"));
    // a slip of the bank's own seventeen digits (unregistered, modality 24)
    boleto(3, 6, QStringLiteral("24000000011136997"), R("100"));
    // and one that stays open
    boleto(4, 6, QStringLiteral("3"), R("100"));

    // the slip: its text and the barcode recorded with it
    QString ag, nn, cart, esp;
    // The shared title still holds the slip generated last, receivable 2, which is why the number
    // below ends in 2 and not in 1.
    TBolBanco104().FormatarBoleto(BolTitulo1(), ag, nn, cart, esp);
    EXPECT_EQ(nn, QStringLiteral("14000000000000002-") + Modulo11(QStringLiteral("14000000000000002"), 9));
    // The bank's free field is the last 25 of the 44 figures of the barcode, so it starts at index
    // 19.
    const QString livre = texto(QStringLiteral("SELECT barras FROM recbo WHERE codrec = 1")).mid(19);
    ASSERT_EQ(livre.size(), 25);
    EXPECT_EQ(livre.left(7), QStringLiteral("1234567"));
    // The free field scatters the number: its first figure is at index 10, the second at 14, the
    // next three at 7-9, three more at 11-13 and the last nine at 15-23. Put back in order, these
    // 1 + 1 + 3 + 3 + 9 figures must give the seventeen of slip 1.
    EXPECT_EQ(livre.mid(10, 1) + livre.mid(14, 1) + livre.mid(7, 3) + livre.mid(11, 3) + livre.mid(15, 9),
              QStringLiteral("14000000000000001"));

    // the remittance: the bank's number and the assignor code without its digit
    const tRemessaGerada rem = GerarRemessaBoletos(6, {QStringLiteral("1"), QStringLiteral("2")}, 1);
    ASSERT_EQ(rem.titulos, 2);
    const QStringList l = linhasDe(rem.arquivo);
    ASSERT_EQ(l.size(), 4);
    // Columns 18-27 hold branch 1234 followed by 123456, the code without its final 7.
    EXPECT_EQ(l[1].mid(17, 10), QStringLiteral("1234123456"));
    // The bank's number sits in columns 57-73 of the title record; the returns below reuse the
    // very text read here.
    EXPECT_EQ(l[1].mid(56, 17), QStringLiteral("14000000000000001"));
    EXPECT_EQ(l[2].mid(56, 17), QStringLiteral("14000000000000002"));

    // the bank's CNAB 240 return: the assignor by its code, the number in
    // T 40-56, slip 1 named by its seu número too
    const QString ontem8 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    // The same day in both forms: CNAB 240 uses eight figures for a date and CNAB 400 six.
    const QString ontem6 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyy"));
    // Builds segment T, which identifies the title: the number from column 40, the title's own
    // number from 59 and the face value of 100,00 in 82-96. The sequence in columns 9-13 is given
    // by the caller and keeps T and U in order.
    const auto segT = [](int seq, const QString &nosso, const QString &seu) {
        return linhaCom(240, {{1, QStringLiteral("10400013%1T 06").arg(seq, 5, 10, QLatin1Char('0'))}, {18, QStringLiteral("012340123456")},
                              {40, nosso}, {58, QStringLiteral("1") + seu}, {74, QStringLiteral("01012027") + QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))}});
    };
    // Builds segment U, which belongs to the T before it and carries the money: the amount paid in
    // 78-92 and two dates from column 138.
    const auto segU = [&](int seq) {
        return linhaCom(240, {{1, QStringLiteral("10400013%1U 06").arg(seq, 5, 10, QLatin1Char('0'))}, {18, QString(60, u'0')},
                              {78, QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))}, {108, QString(30, u'0')},
                              {138, ontem8 + ontem8}, {201, QStringLiteral("CAIXA")}});
    };
    const QStringList r240 = {
        linhaCom(240, {{1, QStringLiteral("10400000")}, {18, QStringLiteral("211222333000181")}, {53, QStringLiteral("012340")},
                       {59, QStringLiteral("12345600000000LOJA MATRIZ")}, {143, QStringLiteral("2") + ontem8}}),
        linhaCom(240, {{1, QStringLiteral("10400011T01")}, {184, QStringLiteral("00000001")}}),
        segT(1, l[1].mid(56, 17), QStringLiteral("00000000001")), segU(2),
        segT(3, QStringLiteral("24000000011136997"), QString(11, u' ')), segU(4),
        linhaCom(240, {{1, QStringLiteral("10400015")}}), linhaCom(240, {{1, QStringLiteral("10499999")}})};
    mensagens.respostas = {true};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QStringLiteral("caixa240.ret")), r240), 1, 1, &r));
    EXPECT_TRUE(r.naoBaixados.isEmpty()) << r.naoBaixados.join(u'\n').toStdString();
    // Both stored forms are settled: slip 1, kept as 1, and slip 3, kept with all seventeen
    // figures.
    EXPECT_EQ(r.quitados, 2);
    for (int c : {1, 3}) {
        EXPECT_EQ(posicao(c), QStringLiteral("PG")) << c;
        EXPECT_EQ(slip(c), QStringLiteral("F")) << c;
    }

    // the bank's CNAB 400 return: the number in 57-73, a liquidation coded
    // "21"; its "06" is a change of data and settles nothing
    const auto detalhe = [&](const QString &nosso, const QString &ocorrencia, const QString &credito) {
        return linhaCom(400, {{1, QStringLiteral("102112223330001811234123456")}, {57, nosso},
                              {107, QStringLiteral("01") + ocorrencia + ontem6}, {147, QStringLiteral("010127") + n13(10000)},
                              {254, n13(10000)}, {294, credito}});
    };
    // Title 1 uses the number sent for slip 2 with code 21; title 2 names slip 4, stored as 3,
    // with code 06 and no credit date.
    const QStringList r400 = {linhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA MATRIZ")},
                                             {77, QStringLiteral("104")}, {95, ontem6}, {390, QStringLiteral("00001")}}),
                              detalhe(l[2].mid(56, 17), QStringLiteral("21"), ontem6),
                              detalhe(QStringLiteral("14000000000000003"), QStringLiteral("06"), QStringLiteral("000000")),
                              linhaCom(400, {{1, QStringLiteral("9")}})};
    ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QStringLiteral("caixa400.ret")), r400), 1, 1, &r));
    EXPECT_EQ(posicao(2), QStringLiteral("PG"));
    EXPECT_EQ(slip(2), QStringLiteral("F"));
    // Slip 4 was found, since the message speaks of the occurrence and not of an unknown number,
    // and it stays open because 06 is no settlement for this bank.
    EXPECT_EQ(posicao(4), QStringLiteral("AB"));
    EXPECT_EQ(r.naoBaixados, QStringList{QStringLiteral("Título 2 - Nosso Número: 14000000000000003 - Valor Recebido: R$100,00 - "
                                                        "ocorrência 06, que não é liquidação")});
}

TEST_F(CobrancaBancariaTest, ContaBancaria)
{
    // Returns the CNAB layout to store. For bank 104 the days must be from 15 to 99, and both ends
    // are tried; with no layout given the answer is 400.
    EXPECT_EQ(ConfereContaBancaria(QStringLiteral("104"), 15, QString()), QStringLiteral("400"));
    EXPECT_EQ(ConfereContaBancaria(QStringLiteral("104"), 99, QString()), QStringLiteral("400"));
    // One below the range, one above it, and 0, which stands for a field left empty and is refused
    // too.
    for (int dias : {14, 100, 0})
        EXPECT_EQ(Recusa([&] { ConfereContaBancaria(QStringLiteral("104"), dias, QString()); }),
                  QStringLiteral("O número de dias para devolução deve ser entre 15 e 99!"))
            << dias;
    // Bank 341 gets 400 even when 240 is asked for, while bank 756 keeps the choice. The 0 days
    // pass here, so the range belongs to bank 104.
    EXPECT_EQ(ConfereContaBancaria(QStringLiteral("341"), 0, QStringLiteral("240")), QStringLiteral("400"));
    EXPECT_EQ(ConfereContaBancaria(QStringLiteral("756"), 0, QStringLiteral("240")), QStringLiteral("240"));
    EXPECT_TRUE(TextoBancosDisponiveis().endsWith(QStringLiteral("\n     756 - SICOOB")));
}

}  // namespace

// A slip numbered here is stored as numbered (7); the bank's return fills the
// number with zeros to its field (00000007): the slip is found and settled,
// as one stored with the zeros is.
TEST_F(CobrancaBancariaTest, RetornoComZerosAchaOBoletoNumeradoSemEles)
{
    // Matches the carteira of the account to that of the built titles, leaving the zeros as the
    // one difference under test.
    exec(QStringLiteral("UPDATE chpagb SET carteira = '1'"));
    // One slip stored bare and one with its zeros, so that the comparison has to work in both
    // forms within a single file.
    boleto(1, 1, QStringLiteral("7"), R("100"));
    boleto(2, 1, QStringLiteral("00000008"), R("100"));
    mensagens.respostas = {true};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(retorno341(ret(QStringLiteral("zeros.ret")),
                                                  {Titulo341{QString(), QStringLiteral("00000007")},
                                                   Titulo341{QString(), QStringLiteral("00000008")}}),
                                       1, 1, &r));
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(slip(1), QStringLiteral("F"));
    EXPECT_EQ(posicao(2), QStringLiteral("PG"));
    EXPECT_TRUE(r.naoBaixados.isEmpty());
}

// Banco do Brasil numbers its slips with the agreement in front (seven
// digits and ten of sequence); its returns, CNAB 400 type 7 and CNAB 240,
// settle the slips so numbered.
TEST_F(CobrancaBancariaTest, BancoDoBrasilRetornosLiquidamOBoletoDoConvenio)
{
    conta(5, "001", "1234", "5", "98765", "4", "98765", "17", "400");
    // The agreement number lives in infoaux; it is the front part of the slip numbers that follow.
    exec(QStringLiteral("UPDATE chpagb SET infoaux = '1234567' WHERE codigo = 5"));
    boleto(1, 5, QStringLiteral("12345670000000001"), R("100"));
    boleto(2, 5, QStringLiteral("12345670000000002"), R("100"));
    boleto(3, 5, QStringLiteral("3"), R("100"));   // stored with the sequence alone
    const QString ontem6 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyy"));
    const QString ontem8 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy"));

    // In the title record the branch and account start at column 18, the agreement at 32 and the
    // slip number at 64. Columns 107-110 read 1706, which is the account's carteira 17 and
    // occurrence 06.
    const QStringList r400 = {
        linhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA MATRIZ")},
                       {77, QStringLiteral("001BANCO DO BRASIL")}, {95, ontem6}, {101, QStringLiteral("0000001")}}),
        linhaCom(400, {{1, QStringLiteral("70211222333000181") + QStringLiteral("12345000987654") + QStringLiteral("1234567")},
                       {64, QStringLiteral("12345670000000001")}, {107, QStringLiteral("1706") + ontem6 + QStringLiteral("1         ")},
                       {147, QStringLiteral("010127") + n13(10000)}, {176, QStringLiteral("0000000000000")},
                       {189, QString(13 * 8, u'0')}, {254, n13(10000)}}),
        linhaCom(400, {{1, QStringLiteral("9")}})};
    // Set before each of the two returns, as each asks for its own confirmation.
    mensagens.respostas = {true};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QStringLiteral("bb400.ret")), r400), 1, 1, &r));
    EXPECT_TRUE(r.naoBaixados.isEmpty()) << r.naoBaixados.join(u'\n').toStdString();
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));

    // Two T and U pairs. The number starts at column 38 in segment T, after the branch, the
    // account and a blank, and the bank sends it in full for both slips.
    const QStringList r240 = {
        linhaCom(240, {{1, QStringLiteral("00100000")}, {18, QStringLiteral("211222333000181")},
                       {53, QStringLiteral("012345000000098765")}, {73, QStringLiteral("LOJA MATRIZ")}, {143, QStringLiteral("2")}}),
        linhaCom(240, {{1, QStringLiteral("00100011T01")}, {184, QStringLiteral("00000001") + ontem8}}),
        linhaCom(240, {{1, QStringLiteral("0010001300001T 060123450000000987654 12345670000000002")},
                       {58, QStringLiteral("1")}, {74, QStringLiteral("01012027") + QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))},
                       {106, QStringLiteral("2")}, {133, QStringLiteral("1000012345678909JOAO DA SILVA")},
                       {199, QString(15, u'0') + QStringLiteral("0000000000")}}),
        linhaCom(240, {{1, QStringLiteral("0010001300002U 06")}, {18, QString(60, u'0')},
                       {78, QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))}, {108, QString(30, u'0')},
                       {138, ontem8 + ontem8}}),
        linhaCom(240, {{1, QStringLiteral("0010001300003T 060123450000000987654 12345670000000003")},
                       {58, QStringLiteral("1")}, {74, QStringLiteral("01012027") + QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))},
                       {133, QStringLiteral("1000012345678909JOAO DA SILVA")}, {199, QString(15, u'0') + QStringLiteral("0000000000")}}),
        linhaCom(240, {{1, QStringLiteral("0010001300004U 06")}, {18, QString(60, u'0')},
                       {78, QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'))}, {108, QString(30, u'0')},
                       {138, ontem8 + ontem8}}),
        linhaCom(240, {{1, QStringLiteral("00100015")}}), linhaCom(240, {{1, QStringLiteral("00199999")}})};
    mensagens.respostas = {true};
    ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QStringLiteral("bb240.ret")), r240), 1, 1, &r));
    EXPECT_TRUE(r.naoBaixados.isEmpty()) << r.naoBaixados.join(u'\n').toStdString();
    // Slip 3 was stored as a bare 3, so 12345670000000003 had to be recognised by its sequence
    // after the agreement was set aside.
    for (int c : {2, 3}) {
        EXPECT_EQ(posicao(c), QStringLiteral("PG")) << c;
        EXPECT_EQ(slip(c), QStringLiteral("F")) << c;
    }
}

// A Bradesco account of seven digits is found by the account its return
// carries (30-36), and its liquidation settles the slip.
TEST_F(CobrancaBancariaTest, BradescoRetornoDeContaDeSeteDigitos)
{
    // Seven figures fill the account field of the return completely, leaving no zeros in front of
    // the number.
    conta(5, "237", "0057", "", "1234567", "8", "1234567", "09", "400");
    boleto(1, 5, QStringLiteral("12345"), R("100"));
    const QString ontem6 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyy"));
    // From column 18 the title record has six zeros, a 9, the branch as 00057 in 25-29, the
    // account 1234567 in 30-36 and its digit 8 in 37. The slip number follows in 71-81, filled
    // with zeros, and occurrence 06 stands at 109.
    const QStringList linhas = {
        linhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA MATRIZ")},
                       {77, QStringLiteral("237BRADESCO")}, {95, ontem6}, {109, QStringLiteral("00012")}}),
        linhaCom(400, {{1, QStringLiteral("10211222333000181")}, {18, QStringLiteral("0000009000571234567") + QStringLiteral("8")},
                       {71, QStringLiteral("00000012345")}, {109, QStringLiteral("06") + ontem6 + QStringLiteral("NT-1      ")},
                       {147, QStringLiteral("010127")}, {153, n13(10000) + QString(13 * 2, u'0')}, {176, QString(26, u'0')},
                       {215, QString(78, u'0')}, {254, n13(10000)}, {296, QStringLiteral("000000")}, {319, QStringLiteral("00")}}),
        linhaCom(400, {{1, QStringLiteral("9")}})};
    mensagens.respostas = {true};
    tRetornoProcessado r;
    ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QStringLiteral("bradesco.ret")), linhas), 1, 1, &r));
    // Naming the titles that were left out makes a failure readable: the reason appears in the
    // test output.
    EXPECT_TRUE(r.naoBaixados.isEmpty()) << r.naoBaixados.join(u'\n').toStdString();
    EXPECT_EQ(posicao(1), QStringLiteral("PG"));
    EXPECT_EQ(slip(1), QStringLiteral("F"));
}

// The returns of Sicoob (CNAB 400 and 240) and Santander (CNAB 240) settle
// the slips numbered here.
TEST_F(CobrancaBancariaTest, SicoobESantanderRetornosLiquidam)
{
    conta(6, "033", "1234", "5", "98765", "4", "1234567", "101", "400");
    // The three slips sit on different accounts, so that each return file has just one slip to
    // settle: 7 on account 3, 8 on account 2 and 9 on account 6.
    boleto(1, 3, QStringLiteral("7"), R("100"));
    boleto(2, 2, QStringLiteral("8"), R("100"));
    boleto(3, 6, QStringLiteral("9"), R("100"));
    const QString ontem6 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyy"));
    const QString ontem8 = QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    const QString v15 = QStringLiteral("%1").arg(10000, 15, 10, QLatin1Char('0'));
    // The paying segment has the same columns in both CNAB 240 files, so only its opening text,
    // with bank and sequence, is passed in.
    const auto segU = [&](const char *inicio) {
        return linhaCom(240, {{1, QString::fromLatin1(inicio)}, {18, QString(60, u'0')}, {78, v15}, {108, QString(30, u'0')},
                              {138, ontem8 + ontem8}});
    };
    // One return file with the receivable that it must settle; the name also serves as the label
    // of a failure.
    struct Caso { const char *nome; QStringList linhas; int receber; };
    // The slip number moves with the layout: column 63 in the CNAB 400 file, 38 in the CNAB 240
    // file of bank 756 and 41 in that of bank 033. The cedilla in the first header takes one byte
    // because the file is written in Latin-1, so the record stays at 400.
    const Caso casos[] = {
        {"sicoob400.ret",
         {linhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANÇA")}, {47, QStringLiteral("LOJA MATRIZ")},
                         {77, QStringLiteral("756BANCOOBCED")}, {95, ontem6 + QStringLiteral("0000001")}}),
          linhaCom(400, {{1, QStringLiteral("10211222333000181") + QStringLiteral("43210")}, {63, QStringLiteral("00000000007")},
                         {107, QStringLiteral("0106") + ontem6 + QStringLiteral("BO-000001 ")}, {147, QStringLiteral("010127")},
                         {153, n13(10000)}, {189, n13(0)}, {215, QString(78, u'0')}, {254, n13(10000)}}),
          linhaCom(400, {{1, QStringLiteral("9")}})},
         1},
        {"sicoob240.ret",
         {linhaCom(240, {{1, QStringLiteral("75600000")}, {18, QStringLiteral("211222333000181")},
                         {53, QStringLiteral("043210000000098765")}, {71, QStringLiteral("4 LOJA MATRIZ")}, {143, QStringLiteral("2")}}),
          linhaCom(240, {{1, QStringLiteral("75600011T01")}, {184, QStringLiteral("00000001") + ontem8}}),
          linhaCom(240, {{1, QStringLiteral("7560001300001T 06")}, {38, QStringLiteral("000000008")}, {82, v15},
                         {106, QStringLiteral("2")}, {133, QStringLiteral("1000012345678909JOAO DA SILVA")},
                         {199, QString(15, u'0') + QStringLiteral("0000000000")}}),
          segU("7560001300002U 06"), linhaCom(240, {{1, QStringLiteral("75600015")}}), linhaCom(240, {{1, QStringLiteral("75699999")}})},
         2},
        {"santander240.ret",
         {linhaCom(240, {{1, QStringLiteral("03300000")}, {17, QStringLiteral("2011222333000181")},
                         {33, QStringLiteral("12345000098765") + QStringLiteral("4")}, {73, QStringLiteral("LOJA MATRIZ")},
                         {143, QStringLiteral("2") + ontem8}, {158, QStringLiteral("000001")}}),
          linhaCom(240, {{1, QStringLiteral("03300011T01")}}),
          linhaCom(240, {{1, QStringLiteral("0330001300001T 06")}, {41, QStringLiteral("000000000009")}, {55, QStringLiteral("3")},
                         {70, QStringLiteral("01012027") + v15}, {128, QStringLiteral("1000012345678909JOAO DA SILVA")},
                         {194, QString(15, u'0')}}),
          segU("0330001300002U 06"), linhaCom(240, {{1, QStringLiteral("03300015")}}), linhaCom(240, {{1, QStringLiteral("03399999")}})},
         3},
    };
    // The cases share one database and run in order, each settling its own receivable. The result
    // is declared inside the loop, so titles listed for one file cannot show up under the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Renewed for each file, since each return brings its own confirmation.
        mensagens.respostas = {true};
        tRetornoProcessado r;
        ASSERT_TRUE(ProcessarRetornoBoleto(gravaRetorno(ret(QString::fromLatin1(c.nome)), c.linhas), 1, 1, &r));
        EXPECT_TRUE(r.naoBaixados.isEmpty()) << r.naoBaixados.join(u'\n').toStdString();
        EXPECT_EQ(posicao(c.receber), QStringLiteral("PG"));
        EXPECT_EQ(slip(c.receber), QStringLiteral("F"));
    }
}
