// Bank slips of receivables: numbering per account and bank, what goes into
// the slip title, the recorded slip and the renamed receivable, cancel,
// reprint, and a slip printed to PDF through the slip classes.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolTitulo.h"
#include "finance/rotinas/UnitBoleto.h"
#include "frame/config/Pastas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Util.h"

#include <QFileInfo>

namespace {

class BoletoTest : public Povoado<FinanceTest>
{
protected:
    // Two accounts with different rules: 1 belongs to bank 001 and has an agreement number in
    // infoaux and an instruction, 2 belongs to bank 341 and has neither. The city row supplies the
    // city name for both the customer's and the branch's address. bancobol 0 leaves the branch
    // without an account of its own until a case sets one.
    void Povoa() override
    {
        exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'FLORIANOPOLIS', 'SC')"));
        exec(QStringLiteral("UPDATE filiais SET nome = 'LOJA MATRIZ', cnpj = '11.222.333/0001-81', endereco = 'AV BRASIL', "
                            "numero = 100, bairro = 'CENTRO', cidade = 1, cep = '88010-000', bancobol = 0 WHERE codigo = 1"));
        clienteJoao();
        exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 10"));
        exec(QStringLiteral("INSERT INTO chpagb (codigo, nbanco, agencia, dvagencia, conta, dvconta, infoaux, instrucao, cedente, "
                            "carteira, localpag) VALUES (1, '001', '1234', '5', '00012345', '6', '2468024', 'NAO RECEBER APOS 30 DIAS', "
                            "'123456', '18', 'PAGAVEL EM QUALQUER BANCO')"));
        exec(QStringLiteral("INSERT INTO chpagb (codigo, nbanco, agencia, dvagencia, conta, dvconta, infoaux, instrucao, cedente, "
                            "carteira, localpag) VALUES (2, '341', '0057', '', '12345', '7', '', '', '123457', '109', 'ATE O VENCIMENTO')"));
        // The title and the counter outlive a case, so what an earlier one prepared must be
        // dropped.
        BolTitulo1().LiberarImpressao();
        BoletosPreparados() = 0;
    }
    // Leaves out cancelled slips, and texto reads just the first row, so it suits a receivable
    // with one live slip.
    QString nosso(int receberCod)
    {
        return texto(QStringLiteral("SELECT nossonum FROM recbo WHERE codrec = :c AND posicao <> 'C'"), {{QStringLiteral("c"), receberCod}});
    }
};

TEST_F(BoletoTest, NossoNumeroDoBanco001ENumericoNosOutros)
{
    receber(1, QStringLiteral("NT-000001"), 10, QDate::currentDate().addDays(30), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, QDate::currentDate().addDays(30), R("100"));
    EXPECT_EQ(GerarBoleto(QStringLiteral("1"), 1, false), 1);
    // The account's agreement, 2468024, followed by a ten-digit sequence: 2468024 + 0000000001.
    EXPECT_EQ(nosso(1), QStringLiteral("24680240000000001"));
    GerarBoleto(QStringLiteral("1"), 2, false);
    EXPECT_EQ(nosso(2), QStringLiteral("24680240000000002"));
    // The next number comes from the numbers recorded in recbo: raising the recorded one to 42
    // makes the next 43.
    exec(QStringLiteral("UPDATE recbo SET nossonum = '24680240000000042' WHERE codrec = 2"));
    CarregarContaBoleto(1);
    EXPECT_EQ(ProximoNossoNumero(1), QStringLiteral("24680240000000043"));

    CarregarContaBoleto(2);
    EXPECT_EQ(ProximoNossoNumero(2), QStringLiteral("1"));
    // Compared as text, "9" would rank above "10" and 10 would be drawn twice; compared as numbers
    // the next is 11. Both rows are cancelled, so a cancelled slip still uses up its number.
    for (const char *n : {"9", "10"})
        exec(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao) "
                            "VALUES (99, 2, :n, '', '', 1, 'C')"), {{QStringLiteral("n"), QString::fromLatin1(n)}});
    EXPECT_EQ(ProximoNossoNumero(2), QStringLiteral("11"));

    // a number already recorded for the account is drawn again
    receber(3, QStringLiteral("NT-000003"), 10, QDate::currentDate().addDays(30), R("5"));
    GerarBoleto(QStringLiteral("2"), 3, false);
    EXPECT_EQ(nosso(3), QStringLiteral("11"));
    // The 10 passed in is taken, so the number returned is the one really recorded: 12, after the
    // 11 just used. Callers must use the result, not their argument.
    EXPECT_EQ(GravarBoleto(QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("3"), QDate::currentDate()), QStringLiteral("12"));
}

TEST_F(BoletoTest, TituloPreenchidoEBoletoGravado)
{
    // Percentages are stored as text with a decimal comma.
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,33"));
    Config(QStringLiteral("RECCARENCIA"), QStringLiteral("5"));
    const QDate vencto = QDate::currentDate().addDays(20);
    // Three instalments of process 500, the last one already paid. It still counts in the total,
    // hence "2/3" below.
    receber(1, QStringLiteral("NT-000122"), 10, vencto, R("50"), R("50"), QStringLiteral("AB"), QStringLiteral("1"), 500);
    receber(2, QStringLiteral("NT-000123"), 10, vencto, R("150"), R("150"), QStringLiteral("AB"), QStringLiteral("2"), 500);
    receber(3, QStringLiteral("NT-000124"), 10, vencto, R("50"), R("50"), QStringLiteral("PG"), QStringLiteral("3"), 500);
    // This is the 7 that appears in brackets after the payment place.
    exec(QStringLiteral("UPDATE receber SET vendor = 7 WHERE codigo = 2"));

    GerarBoleto(QStringLiteral("1"), 2, false);
    const TBolTitulo &t = BolTitulo1();
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("000123 2/3"));
    // Issuing the slip also renames the receivable: the prefix becomes BO and the digits stay, so
    // a later search by the NT number finds nothing.
    EXPECT_EQ(texto(QStringLiteral("SELECT docto FROM receber WHERE codigo = 2")), QStringLiteral("BO-000123"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("2"));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("10.JOAO DA SILVA"));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, QStringLiteral("12345678909"));
    EXPECT_EQ(t.Sacado.Endereco.Rua, QStringLiteral("RUA DAS FLORES, 12-CENTRO"));
    EXPECT_EQ(t.Sacado.Endereco.CEP, QStringLiteral("88000000"));
    EXPECT_EQ(t.Sacado.Endereco.Cidade, QStringLiteral("FLORIANOPOLIS"));
    // Taken from the account number 00012345 without its leading zeros, not from the cedente
    // column, which holds 123456.
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("6"));
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Convenio, QStringLiteral("2468024"));
    EXPECT_EQ(t.LayoutNN, lnC7_N10);
    EXPECT_EQ(t.ValorDocumento, TBolMoeda::DeCentavos(15000));
    // The five grace days move the start of interest; the due date itself is not changed.
    EXPECT_EQ(t.DataMoraJuros, vencto.addDays(5));
    // The exact product is 0.495, so the daily interest is rounded to whole cents.
    EXPECT_EQ(t.ValorMoraJuros, TBolMoeda::DeCentavos(50));     // 150 × 0,33 % a day
    EXPECT_EQ(t.ValorMulta, TBolMoeda::DeCentavos(300));        // money, not the percentage
    EXPECT_EQ(t.ValorOutrasDespesas, TBolMoeda());
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGAVEL EM QUALQUER BANCO   [7]"));
    // The order matters in this comparison: the fine, the branch's address on two lines, then the
    // account's own instruction.
    EXPECT_EQ(t.Instrucoes, (QStringList{QStringLiteral("Multa de 2,00% (R$3,00)"), QStringLiteral("End.:AV BRASIL,100"),
                                         QStringLiteral("CENTRO-FLORIANOPOLIS-SC"), QStringLiteral("NAO RECEBER APOS 30 DIAS")}));
    // GerarBoleto only fills the title and records the slip; it does not add to the prepared
    // count.
    EXPECT_EQ(BoletosPreparados(), 0);   // the caller keeps the result

    // the recorded digitable line is the one of the recorded barcode
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM recbo WHERE codrec = 2"), &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("banco")).AsInteger(), 1);
    // The status time is a fixed 00:01, not the clock, which makes an exact comparison possible.
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtstatus")).AsDateTime(), QDateTime(QDate::currentDate(), QTime(0, 1)));
    // Rebuilds the digitable line from the stored barcode, so that the two columns cannot drift
    // apart unnoticed. The stored line holds digits only, hence SoNumeros on the rebuilt one.
    TBolCobCodBar cb;
    cb.Codigo = q.FieldByName(QStringLiteral("barras")).AsString().trimmed();
    ASSERT_EQ(cb.Codigo.size(), 44);
    // The bank code 001 followed by 9, the currency digit for the real.
    EXPECT_TRUE(cb.Codigo.startsWith(QStringLiteral("0019")));
    EXPECT_EQ(tUtil::SoNumeros(cb.GetLinhaDigitavel()), q.FieldByName(QStringLiteral("digitavel")).AsString().trimmed());
    EXPECT_EQ(t.MontarCodigoBarra()->Codigo, cb.Codigo);

    const QString pdf = pasta() + QStringLiteral("/boleto.pdf");
    BolTitulo1().GerarPDF(pdf);
    // The size only shows that the PDF has content; the layout is not checked.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // a reprint takes the recorded number and records nothing more
    GerarBoleto(QStringLiteral("1"), 2, true);
    // The last argument, true, asks for a reprint: the number is the first one drawn, and recbo
    // still has one row.
    EXPECT_EQ(BolTitulo1().NossoNumero, QStringLiteral("24680240000000001"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo")), 1);
}

// The opposite of the case above: no fine, interest or grace is configured, and the account comes
// from the branch instead of the caller.
TEST_F(BoletoTest, SemMultaSemCarenciaEBancoDaFilial)
{
    exec(QStringLiteral("UPDATE filiais SET bancobol = 2 WHERE codigo = 1"));
    const QDate vencto = QDate::currentDate().addDays(3);
    receber(1, QStringLiteral("NT-000042"), 10, vencto, R("80"));
    GerarBoleto(QString(), 1, false);     // no account given: the branch's
    const TBolTitulo &t = BolTitulo1();
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("000042 1/1"));
    EXPECT_EQ(t.DataMoraJuros, vencto.addDays(1));   // no grace days: interest from the next day
    EXPECT_EQ(t.DataMulta, vencto);
    // Account 2 has no instruction and there is no fine, and the branch's address lines are absent
    // too.
    EXPECT_EQ(t.Instrucoes, QStringList());
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT banco FROM recbo WHERE codrec = 1")), 2);
    EXPECT_EQ(BancoDoBoleto(1), 2);
    EXPECT_TRUE(ExisteBoleto(1));
    EXPECT_TRUE(CarregarContaBoleto(1));
    EXPECT_FALSE(CarregarContaBoleto(0));
    // An existing account is not enough: with an empty carteira it is refused just like code 0.
    exec(QStringLiteral("UPDATE chpagb SET carteira = '' WHERE codigo = 2"));
    EXPECT_FALSE(CarregarContaBoleto(2));
}

TEST_F(BoletoTest, CancelamentoEReimpressao)
{
    receber(1, QStringLiteral("NT-000001"), 10, QDate::currentDate().addDays(30), R("100"));
    GerarBoleto(QStringLiteral("1"), 1, false);
    // The receivable changes after the slip was issued for 100. Cancelling copies the current open
    // amount, 60, to the slip and flags it as altered.
    exec(QStringLiteral("UPDATE receber SET valorab = 60 WHERE codigo = 1"));
    CancelarBoleto(1, QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM recbo WHERE codrec = 1")), QStringLiteral("C"));
    EXPECT_EQ(texto(QStringLiteral("SELECT receberalterado FROM recbo WHERE codrec = 1")), QStringLiteral("1"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM recbo WHERE codrec = 1")), R("60"));
    EXPECT_FALSE(ExisteBoleto(1));
    // already flagged: nothing changes
    exec(QStringLiteral("UPDATE receber SET valorab = 10 WHERE codigo = 1"));
    // The flag protects the first copy: the receivable is now at 10, but the slip keeps 60.
    CancelarBoleto(1, QString());
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM recbo WHERE codrec = 1")), R("60"));

    // A cancelled slip only gives a message and the call returns, while an unknown number aborts
    // with EAbort. In neither case is a slip left prepared.
    ReimprimirBoleto(QStringLiteral("24680240000000001"), QStringLiteral("1"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Boleto está cancelado."));
    EXPECT_EQ(BoletosPreparados(), 0);
    EXPECT_THROW(ReimprimirBoleto(QStringLiteral("777"), QStringLiteral("1")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi gerado boleto para esta conta."));

    EmitirBoletosPreparados(true);   // nothing prepared: nothing shown
    EXPECT_EQ(BoletosPreparados(), 0);
}

TEST_F(BoletoTest, BoletosDeUmProcessoEBancoPreferido)
{
    receber(1, QStringLiteral("NT-000010"), 10, QDate::currentDate().addDays(30), R("10"), R("10"), QStringLiteral("AB"), QStringLiteral("1"), 700);
    receber(2, QStringLiteral("NT-000011"), 10, QDate::currentDate().addDays(60), R("10"), R("10"), QStringLiteral("AB"), QStringLiteral("2"), 700);
    receber(3, QStringLiteral("NT-000012"), 10, QDate::currentDate().addDays(90), R("10"), R("0"), QStringLiteral("PG"), QStringLiteral("3"), 700);
    // The result is not the number of slips: it is 1, though two are recorded, one for each open
    // instalment. The paid third gets none.
    EXPECT_EQ(PrepararBoletosProcesso(QStringLiteral("1"), 700), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo")), 2);
    ASSERT_NE(BolTitulo1().DadosImpressao(), nullptr);
    // a second run reprints instead of recording again
    PrepararBoletosProcesso(QStringLiteral("1"), 700);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo")), 2);

    receber(4, QStringLiteral("NT-000013"), 10, QDate::currentDate().addDays(30), R("10"));
    exec(QStringLiteral("UPDATE cliente SET at_banco = 2 WHERE codigo = 10"));
    // The calls above share this counter, so it starts again from zero before the results 0 and 1
    // below.
    BoletosPreparados() = 0;
    EXPECT_EQ(PrepararBoletoBancoPref(4), 0);    // switched off
    // The customer's at_banco has no effect until this setting is on, which is why the first call
    // prepared nothing.
    Config(QStringLiteral("ATIVABANCOPREF"), QStringLiteral("TRUE"));
    EXPECT_EQ(PrepararBoletoBancoPref(4), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT banco FROM recbo WHERE codrec = 4")), 2);
    // Takes the receivable's code, 4, and finds the bank through its customer; it is not the
    // customer code 10.
    EXPECT_EQ(BancoPreferidoCliente(4), 2);
}

}  // namespace
