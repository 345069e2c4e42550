// The person register scripts of the scripts form: customers of one CPF/CNPJ
// made one, the old supplier and carrier registers merged into the persons,
// the document masks and the DAV's salesman on the order.

#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "maintenance/scripts/ScriptsPessoas.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

namespace {

// Runs the person register scripts by button name on a complete database and checks both the
// persons left and the rows that point to them. Each test seeds customers, old register tables and
// one or more references per table, queues the answer to the script's question where one is
// needed, and then reads the tables back. Answers must be queued before the run, since the script
// asks while it executes. A script that fails must report false and leave the data as it was.
class PessoasScriptsTeste : public BancoCompletoTest
{
protected:
    void exec(const char *sql) { SQL_Executa(QString::fromUtf8(sql)); }
    QVariant valor(const QString &sql) { return ValorDaConsulta(sql); }
    // Where NULL is the expected result the tests use valor with isNull instead, because an int
    // cannot tell NULL from zero.
    int inteiro(const char *sql) { return Currency::fromVariant(valor(QString::fromUtf8(sql))).toInt(); }
    // NULL and blank text both come out as an empty string, so a comparison with QString() accepts
    // either.
    QString texto(const char *sql) { return valor(QString::fromUtf8(sql)).toString().trimmed(); }
    bool roda(TFormScripts &f, const char *botao)
    {
        // The result starts as false, so a script that leaves through an exception inside
        // ExecutaProtegido counts as failed.
        bool r = false;
        ExecutaProtegido([&] { r = f.Executa(QString::fromLatin1(botao)); });
        return r;
    }
    // a DAV with only what the table requires
    void dav(int codigo, int resp, const char *nvenda, const char *vendor)
    {
        // nvenda and vendor go into the statement as text, not as bound values, so that "NULL"
        // becomes a real NULL and "100" a number. The callers pass literals.
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, emissao, dtstatus, resp, posicao, operacao, condicao, descacres, total, "
                                   "coduser, codfil, nvenda, vendor) VALUES (:c, :c, :d, :d, :r, 'A', 'DAV', 'V', 0, 0, 1, 1, %1, %2)")
                        .arg(QString::fromLatin1(nvenda), QString::fromLatin1(vendor)),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(QDate(2024, 5, 2), QTime(10, 0))},
                     {QStringLiteral("r"), resp}});
    }
    void fornecedores()
    {
        exec("CREATE TABLE fornec (codigo int, nome varchar(40), endereco varchar(40), numero varchar(6), bairro varchar(20), "
             "cep varchar(10), fone1 varchar(17), fone2 varchar(17), fax varchar(17), email varchar(60), contato varchar(40), "
             "inscest varchar(18), cpfcnpj varchar(18), morad numeric(4,2), senha numeric(6,0), complem varchar(10), municipio int, "
             "url varchar(50), obs varchar(60))");
        // The three suppliers stand for the three cases of the merge: a real CNPJ that a customer
        // may share, a mask of zeros, and no document at all.
        exec("INSERT INTO fornec (codigo, nome, cpfcnpj, inscest, senha, url, morad) VALUES "
             "(1, ' ALFA LTDA ', '11.222.333/0001-81', '123', 4321, 'alfa.com.br', 1.5), "
             "(2, 'BETA', '000.000.000-00', '', NULL, NULL, NULL), (3, 'GAMA', '', NULL, NULL, NULL, NULL)");
    }
};

}  // namespace

TEST_F(PessoasScriptsTeste, ClientesDoMesmoCpfCnpjViramUm)
{
    TFormScripts f;
    // Two customers with different documents form no group, so the first run ends with the
    // not-found message.
    exec("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (10, 'JOSE', '123.456.789-09'), (11, 'ANA', '987.654.321-00')");
    mensagens.respostas = {true};
    roda(f, "btnCpfCgcCliRepetido");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));

    // Now 10, 25 and 30 share one document and 11 and 12 another. The lowest code of each group is
    // kept, so 25 and 30 become 10, and 12 becomes 11.
    exec("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (25, 'JOSE 2', '123.456.789-09'), (30, 'JOSE 3', '123.456.789-09'), "
         "(12, 'ANA 2', '987.654.321-00'), (13, 'SEM', ''), (14, 'SEM 2', '')");
    // Sale 2 already points to a customer who stays and must not move. The other references, one
    // in each table, name a customer about to disappear, so a table left out of the script shows
    // up as a wrong code.
    exec("INSERT INTO venda (codigo, resp) VALUES (1, 25), (2, 11)");
    exec("INSERT INTO receber (codigo, resp) VALUES (1, 25)");
    dav(1, 30, "NULL", "NULL");
    exec("INSERT INTO fc_nf (codigo, resp) VALUES (1, 25)");
    exec("INSERT INTO credito (codigo, resp) VALUES (1, 12)");
    exec("INSERT INTO clidep (codigo, resp, nome) VALUES (1, 25, 'FILHO')");
    exec("INSERT INTO devoluc (codigo, resp) VALUES (1, 30)");
    mensagens.respostas = {true};
    ASSERT_TRUE(roda(f, "btnCpfCgcCliRepetido")) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído."));
    // Seven customers less 25, 30 and 12 leave four.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente"), 4) << "10, 11, 13 and 14";
    EXPECT_EQ(inteiro("SELECT resp FROM venda WHERE codigo = 1"), 10);
    EXPECT_EQ(inteiro("SELECT resp FROM venda WHERE codigo = 2"), 11);
    EXPECT_EQ(inteiro("SELECT resp FROM receber"), 10);
    EXPECT_EQ(inteiro("SELECT resp FROM davpre"), 10);
    EXPECT_EQ(inteiro("SELECT resp FROM fc_nf"), 10);
    EXPECT_EQ(inteiro("SELECT resp FROM credito"), 11);
    EXPECT_EQ(inteiro("SELECT resp FROM clidep"), 10);
    EXPECT_EQ(inteiro("SELECT resp FROM devoluc"), 10);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente WHERE codigo IN (13, 14)"), 2) << "an empty CPF/CNPJ is no group";
}

TEST_F(PessoasScriptsTeste, FornecedoresMescladosAosClientes)
{
    // Customer 5 shares the CNPJ of supplier 1, and its codfor of 77 must be replaced by 1.
    // Customer 6 has the same mask of zeros as supplier 2 and must still stay a separate person.
    exec("INSERT INTO cliente (codigo, nome, cpfcgc, codfor) VALUES (5, 'ALFA CLIENTE', '11.222.333/0001-81', 77), "
         "(6, 'ZERO', '000.000.000-00', 0)");
    // New persons take their codes from this counter. Set to 101, it puts them above 100, clear of
    // customers 5 and 6; the row is deleted first so that there is just one for the table.
    exec("DELETE FROM ultreg WHERE tabela = 'CLIENTE'");
    exec("INSERT INTO ultreg (tabela, codigo) VALUES ('CLIENTE', 101)");
    fornecedores();
    // Account 3 names supplier 99, who does not exist.
    exec("INSERT INTO pagar (codigo, resp) VALUES (1, 1), (2, 2), (3, 99)");
    exec("INSERT INTO compra (codigo, fornec) VALUES (1, 1), (2, 3)");
    // Both receipts carry code 1, but only the one with op 'P' means a supplier. In the other, 1
    // is a customer's code and must be kept.
    exec("INSERT INTO recibos (codigo, resp, op) VALUES (1, 1, 'P'), (2, 1, 'R')");
    TFormScripts f;
    mensagens.respostas = {false};
    roda(f, "btnMesclaCliFor");
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente WHERE tpcad = 'F'"), 0) << "No ends the script";
    mensagens.respostas = {true};
    ASSERT_TRUE(roda(f, "btnMesclaCliFor")) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // the customer of the same CNPJ is the supplier now; the zero mask and the blank one are new persons
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE codigo = 5"), QStringLiteral("F"));
    EXPECT_EQ(inteiro("SELECT codfor FROM cliente WHERE codigo = 5"), 1);
    // Two customers plus the new persons for suppliers 2 and 3; supplier 1 was joined to customer
    // 5 and adds none.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente"), 4);
    // The new codes are handed out during the run, so they are looked up by the old supplier code
    // kept in codfor.
    const int beta = inteiro("SELECT codigo FROM cliente WHERE codfor = 2");
    const int gama = inteiro("SELECT codigo FROM cliente WHERE codfor = 3");
    EXPECT_GT(beta, 100);
    EXPECT_GT(gama, beta);
    EXPECT_EQ(texto("SELECT cpfcgc FROM cliente WHERE codfor = 2"), QStringLiteral("000.000.000-00"));
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE codigo = 6"), QString()) << "a mask of zeros never matches";
    EXPECT_EQ(inteiro("SELECT codfor FROM cliente WHERE codigo = 6"), 0);
    // every supplier reference follows, with or without a foreign key
    EXPECT_EQ(inteiro("SELECT resp FROM pagar WHERE codigo = 1"), 5);
    EXPECT_EQ(inteiro("SELECT resp FROM pagar WHERE codigo = 2"), beta);
    // A reference to an unknown supplier is cleared. Left at 99 it would be read as a person's
    // code in the joined register.
    EXPECT_TRUE(valor(QStringLiteral("SELECT resp FROM pagar WHERE codigo = 3")).isNull());
    EXPECT_EQ(inteiro("SELECT fornec FROM compra WHERE codigo = 2"), gama);
    EXPECT_EQ(inteiro("SELECT resp FROM recibos WHERE codigo = 1"), 5);
    EXPECT_EQ(inteiro("SELECT resp FROM recibos WHERE codigo = 2"), 1) << "a receipt of a customer stays";
    // The old table is renamed, not emptied: its three rows remain under the new name, and with
    // fornec gone a second run has nothing to read and fails.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM fornec_ant"), 3);
    // run once: the register is gone
    mensagens.respostas = {true};
    EXPECT_FALSE(roda(f, "btnMesclaCliFor"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente"), 4);
}

TEST_F(PessoasScriptsTeste, UmaFalhaNaMesclaDeFornecedoresNaoDeixaNada)
{
    // No customer is seeded here, so any person found after the failed run would be a leftover of
    // it.
    fornecedores();
    exec("INSERT INTO pagar (codigo, resp) VALUES (1, 1)");
    // the rename fails: a table of that name is already there
    exec("CREATE TABLE fornec_ant (codigo int)");
    mensagens.respostas = {true};
    TFormScripts f;
    // Neither new persons nor a moved reference may remain, so the conversion and the rename have
    // to stand or fall together. The account still holds the old supplier code 1.
    EXPECT_FALSE(roda(f, "btnMesclaCliFor"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente"), 0);
    EXPECT_EQ(inteiro("SELECT resp FROM pagar"), 1);
    // With the obstacle removed the same script can run again, because fornec is still there under
    // its own name.
    exec("DROP TABLE fornec_ant");
    mensagens.respostas = {true};
    ASSERT_TRUE(roda(f, "btnMesclaCliFor"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM cliente"), 3) << "a rerun converts each supplier once";
}

TEST_F(PessoasScriptsTeste, TransportadorasDocumentosEVendedorDoDav)
{
    // The customers also serve the mask script further down: a bare CEP, a bare CPF, a
    // registration with dots, the word "isento" and one made of letters.
    exec("INSERT INTO cliente (codigo, nome, cpfcgc, cep, inscestrg, codfor) VALUES "
         "(1, 'CLIENTE TRANSP', '22.333.444/0001-55', '12345678', '110.042.490.114', 9), "
         "(2, 'ISENTA', '12345678909', '12.345-678', 'isento', 0), (3, 'SEM', '', '', 'ABC', 0)");
    exec("DELETE FROM ultreg WHERE tabela = 'CLIENTE'");
    exec("INSERT INTO ultreg (tabela, codigo) VALUES ('CLIENTE', 51)");
    exec("INSERT INTO at_transport (codigo, nome, cgccpf) VALUES (7, 'RAPIDO', '22.333.444/0001-55'), (8, 'SEM CNPJ', '')");
    // One invoice for each case: a carrier matched by CNPJ, one that becomes a new person, zero
    // for no carrier, and a code that does not exist.
    exec("INSERT INTO fc_nf (codigo, transport) VALUES (1, 7), (2, 8), (3, 0), (4, 99)");
    TFormScripts f;
    ASSERT_TRUE(roda(f, "btnMesclaTransport"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE codigo = 1"), QStringLiteral("T"));
    // The previous codfor of 9 gives way to the carrier's old code.
    EXPECT_EQ(inteiro("SELECT codfor FROM cliente WHERE codigo = 1"), 7);
    const int novo = inteiro("SELECT codigo FROM cliente WHERE codfor = 8");
    // The counter was set to 51, so the new person's code is above 50.
    EXPECT_GT(novo, 50);
    EXPECT_EQ(inteiro("SELECT transport FROM fc_nf WHERE codigo = 1"), 1);
    EXPECT_EQ(inteiro("SELECT transport FROM fc_nf WHERE codigo = 2"), novo);
    // Zero is kept as it is, unlike the unknown code 99, which becomes NULL.
    EXPECT_EQ(inteiro("SELECT transport FROM fc_nf WHERE codigo = 3"), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT transport FROM fc_nf WHERE codigo = 4")).isNull());

    // Button10 rewrites the documents: eight CEP digits become 12.345-678, eleven CPF digits get
    // their mask, and the state registration loses its dots. "isento" survives although it has no
    // digits, "ABC" is emptied, and an empty document gets no mask.
    ASSERT_TRUE(roda(f, "Button10"));
    EXPECT_EQ(texto("SELECT cep FROM cliente WHERE codigo = 1"), QStringLiteral("12.345-678"));
    EXPECT_EQ(texto("SELECT inscestrg FROM cliente WHERE codigo = 1"), QStringLiteral("110042490114"));
    EXPECT_EQ(texto("SELECT cpfcgc FROM cliente WHERE codigo = 2"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(texto("SELECT inscestrg FROM cliente WHERE codigo = 2"), QStringLiteral("isento"));
    EXPECT_EQ(texto("SELECT inscestrg FROM cliente WHERE codigo = 3"), QString());
    EXPECT_EQ(texto("SELECT cpfcgc FROM cliente WHERE codigo = 3"), QString());

    exec("INSERT INTO at_pedido (codigo, funario) VALUES (100, 1), (101, 1), (102, 1)");
    dav(1, 10, "100", "5");
    dav(2, 10, "101", "6");
    // This DAV belongs to no order, so its salesman 7 must not reach order 102.
    dav(3, 10, "NULL", "7");
    mensagens.respostas = {true};
    ASSERT_TRUE(roda(f, "Button14"));
    EXPECT_EQ(inteiro("SELECT funario FROM at_pedido WHERE codigo = 100"), 5);
    EXPECT_EQ(inteiro("SELECT funario FROM at_pedido WHERE codigo = 101"), 6);
    EXPECT_EQ(inteiro("SELECT funario FROM at_pedido WHERE codigo = 102"), 1) << "no DAV, no change";
    // two DAVs of one order: refused, nothing changed
    dav(4, 10, "102", "8");
    dav(5, 10, "102", "9");
    // All orders go back to 1, so a sum of 3 proves none was touched. Had the unambiguous DAVs of
    // orders 100 and 101 been applied before the refusal, the sum would be at least 12.
    exec("UPDATE at_pedido SET funario = 1");
    mensagens.respostas = {true};
    EXPECT_FALSE(roda(f, "Button14"));
    EXPECT_EQ(inteiro("SELECT SUM(funario) FROM at_pedido"), 3);
}
