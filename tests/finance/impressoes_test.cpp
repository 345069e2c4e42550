// The finance printouts against their expected texts: the duplicate of a
// sale, the payment booklet (both layouts) and the receipt voucher.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/ImpressoesFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/datareports/Duplicata.h"
#include "frame/db/Transacao.h"
#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/session/Sessao.h"
#include "registers/dados/Comprovante.h"

#include <QFile>

namespace {

// The seeded rows are what the printouts have in common: customer 10, living in city 1. The sales,
// payments and receivables are added by the tests themselves, because each expected text depends
// on exact amounts and dates.
class ImpressoesTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'FLORIANOPOLIS', 'SC')"));
        clienteJoao();
        // The link to city 1 is what puts FLORIANOPOLIS/SC on the pages. Without it the LEFT JOIN
        // in carneQuery would still return the receivables, but with null CIDADE and ESTADO.
        exec(QStringLiteral("UPDATE cliente SET municipio = 1, inscestrg = '1234567' WHERE codigo = 10"));
    }
    // the booklet's rows as the callers' query gives them
    void carneQuery(TQuery &q)
    {
        // There is no WHERE, so every receivable in the table whose customer exists ends up in the
        // booklet; a test must insert just the ones it wants printed. The aliases are the field
        // names offered to DocumentoCarne, and the order by instalment decides the order of the
        // slips.
        SQL_Consulta(QStringLiteral("SELECT r.docto AS DOCTO, r.parcela AS PARCELA, r.vencto AS VENCTO, r.emissao AS EMISSAO, "
                                    "r.valor AS VALOR, c.nome AS NOME, r.resp AS RESP, c.cpfcgc AS CPFCGC, c.endereco AS ENDERECO, "
                                    "c.bairro AS BAIRRO, m.nome AS CIDADE, m.uf AS ESTADO, c.cep AS CEP, 'PEDRO' AS VENDORNOME "
                                    "FROM receber r JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                                    "ORDER BY r.parcela"), &q);
    }
};

TEST_F(ImpressoesTest, DuplicataComEntradaEParcelaEmAberto)
{
    // Sale 77 is worth 100, split into 30 paid as DN and 70 as CC. The 70 comes back as the open
    // receivable below, whose last argument ties it to the sale.
    exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, codoff) VALUES (77, '2024-03-05 10:00:00', 10, 100, 321)"));
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES ('77', 'VE', 30, '2024-03-05 10:00:00', 'DN', 1)"));
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES ('77', 'VE', 70, '2024-03-05 10:00:00', 'CC', 1)"));
    receber(1, QStringLiteral("NT-000321"), 10, D(2024, 4, 5), R("70"), R("70"), QStringLiteral("AB"), QStringLiteral("1"), 77);
    const tDuplicata d = MontaDuplicataVenda(77);
    // No coupon row exists yet, so the number is the sale's codoff, 321.
    EXPECT_EQ(d.GetNumero(), 321);
    EXPECT_EQ(d.GetValor(), R("100"));
    EXPECT_EQ(d.GetEmissao(), D(2024, 3, 5));
    // The due date is taken from the receivable, while the issue date is the sale's own date
    // without its time.
    EXPECT_EQ(d.GetVencimento(), D(2024, 4, 5));
    EXPECT_EQ(d.GetPessoa().nome, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(d.GetPessoa().cidade, QStringLiteral("FLORIANOPOLIS"));
    // The 30 becomes the paid entry and the 70 is listed through its receivable, so the two lines
    // add up to the sale's 100. The 70 of species CC must not show up as a second entry.
    EXPECT_EQ(d.LinhasParcelas(), (QStringList{QStringLiteral("30,00 - Entrada (PG)"), QStringLiteral("1 - 70,00 - 05/04/2024")}));
    const QString pagina = d.Documento().textos(0).join(u'\n');
    // The page is searched as one joined text, so position and order are not checked here. The
    // number is expected padded to six digits: 321 prints as 000321.
    for (const char *esperado : {"000321", "100,00", "05/03/2024", "05/04/2024", "JOAO DA SILVA", "FLORIANOPOLIS",
                                 "123.456.789-09", "30,00 - Entrada (PG)", "1 - 70,00 - 05/04/2024"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado;

    // the fiscal coupon number wins over the off-line number
    exec(QStringLiteral("INSERT INTO fc_ecfops (coo, codvnd) VALUES (4567, 77)"));
    EXPECT_EQ(MontaDuplicataVenda(77).GetNumero(), 4567);

    // no received value on the first row: no instalment lines
    exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, codoff) VALUES (78, '2024-03-06 10:00:00', 10, 50, 322)"));
    // Both amounts are zero and sale 78 has no movpdv row either, so neither an entry nor an
    // instalment can be listed, although a receivable exists.
    receber(2, QStringLiteral("NT-000322"), 10, D(2024, 4, 6), R("0"), R("0"), QStringLiteral("AB"), QStringLiteral("1"), 78);
    EXPECT_TRUE(MontaDuplicataVenda(78).LinhasParcelas().isEmpty());
}

TEST_F(ImpressoesTest, CarnePadraoECrediario)
{
    // Settings are stored as text with a decimal comma. The rate is a whole number here, which the
    // booklet prints without decimals, as "2%".
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    Config(QStringLiteral("RECJUROS"), QStringLiteral("0,33"));
    Config(QStringLiteral("ObsGeralCarne"), QStringLiteral(" NAO ACEITAMOS CHEQUE "));
    SessaoAtual().nomeEmpresa = QStringLiteral("LOJA MODELO LTDA");
    receber(1, QStringLiteral("CC-000100"), 10, D(2024, 4, 5), R("150"), R("150"), QStringLiteral("AB"), QStringLiteral("1"));
    receber(2, QStringLiteral("CC-000100"), 10, D(2024, 5, 5), R("150"), R("150"), QStringLiteral("AB"), QStringLiteral("2"));
    TQuery q;
    carneQuery(q);
    RelDocumento doc = DocumentoCarne(q);
    // This has to be an ASSERT, since the lines below read page 0 and would make no sense without
    // it. It also shows that two instalments share one page.
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const QStringList t = doc.textos(0);
    for (const char *esperado :
         {"REALIZAR O PAGAMENTO NO ESTABELECIMENTO", "LOJA MODELO LTDA", "CARNÊ", "05/04/2024", "05/05/2024", "150,00",
          "APÓS VECIMENTO, CALCULAR MULTA DE 2%.", "MORA DIÁRIA DE 0,33%.", "NAO ACEITAMOS CHEQUE",
          "JOAO DA SILVA  -  CPF:  123.456.789-09  -  CÓD.:  000010", "RUA DAS FLORES - CENTRO",
          "FLORIANOPOLIS/SC - CEP:  88000-000", "VENDEDOR:  PEDRO"}) {
        EXPECT_TRUE(t.join(u'\n').contains(QString::fromUtf8(esperado))) << esperado;
    }
    EXPECT_EQ(t.filter(QStringLiteral("CARNÊ")).size(), 2);   // one booklet slip per instalment

    Config(QStringLiteral("RECMULTA"), QStringLiteral("2,5"));
    // A fractional rate gets two decimals: "2,5" prints as 2,50%, where "2" gave 2%. The same
    // query object is passed again, so DocumentoCarne must work from the first row wherever the
    // previous call left it.
    EXPECT_TRUE(DocumentoCarne(q).textos(0).join(u'\n').contains(QStringLiteral("MULTA DE 2,50%.")));

    // The layout is chosen at the time of the call, so changing the setting between two calls on
    // the same query is enough to switch it.
    Config(QStringLiteral("CARNECREDIARIO"), QStringLiteral("TRUE"));
    const QStringList c = DocumentoCarne(q).textos(0);
    const QString todo = c.join(u'\n');
    for (const char *esperado : {"Cliente:", "JOAO DA SILVA - 000010", "CPF:  123.456.789-09", "FLORIANOPOLIS/SC",
                                 "Bairro: CENTRO", "CEP: 88000-000", "V. Prestação", "Dt. Pagamento", "NAO ACEITAMOS CHEQUE"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(esperado))) << esperado;
    // The daily interest sentence belongs to the standard layout alone, which proves that the
    // other layout was really used.
    EXPECT_FALSE(todo.contains(QStringLiteral("MORA DIÁRIA")));

    // an empty query prints nothing (and shows nothing)
    TQuery vazia;
    SQL_Consulta(QStringLiteral("SELECT * FROM receber WHERE codigo = -1"), &vazia);
    ImprimirCarne(vazia, true);
}

TEST_F(ImpressoesTest, ComprovanteDeRecebimento)
{
    SessaoAtual().nomeUsuario = QStringLiteral("ADMIN");
    // Due dates are offsets from today, and the expected lines rebuild the first two from the same
    // offsets. Receivable 3 is left out of the settlement so that its 80 becomes the remaining
    // debt.
    receber(1, QStringLiteral("NT-000001"), 10, QDate::currentDate().addDays(10), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, QDate::currentDate().addDays(20), R("1250"));
    receber(3, QStringLiteral("NT-000003"), 10, QDate::currentDate().addDays(40), R("80"));
    tCtrlFinanc e;
    e.SetUsuario(1);
    e.Extrato(10, QStringLiteral("AB"), QDateTime::currentDateTime());
    e.Seleciona(1, true);
    e.Seleciona(2, true);
    // The two chosen receivables make 100 + 1250 = 1350; less 5 that gives 1345, the amount handed
    // to Quita.
    e.RateiaDescAcres(R("-5"));
    int op = 0;
    {
        // The transaction lives only in this block and is confirmed before the receipt is read.
        // The settlement number is declared outside because the rest of the test needs it.
        TransacaoSql t;
        op = e.Quita(QStringLiteral("M"), QString(), R("1345"), Currency(), Currency());
        t.Confirma();
    }
    // The payment is tied to the settlement by its number, stored as text in processo. This row is
    // the source of the "Dinheiro" line.
    exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, especie, codfil) VALUES (:p, 'RE', 1345, :d, 'DN', 1)"),
         {{QStringLiteral("p"), QString::number(op)}, {QStringLiteral("d"), QDateTime::currentDateTime()}});
    const QString v1 = QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy"));
    const QString v2 = QDate::currentDate().addDays(20).toString(QStringLiteral("dd/MM/yyyy"));
    // The whole list is compared, so blank entries, column widths and trailing spaces count too.
    // The title pads the settlement number to four digits, for example 7 to 0007.
    const QStringList esperado = {
        QStringLiteral("RECEBIMENTO No %1").arg(op, 4, 10, QLatin1Char('0')),
        QString(),
        QStringLiteral("Cliente: JOAO DA SILVA"),
        QStringLiteral("CPF/CNPJ: 123.456.789-09"),
        QString(),
        QStringLiteral("DOCUMENTO    VENCIMENTO         VALOR    "),
        QStringLiteral("==============================================="),
        QStringLiteral("NT-000001/1  ") + v1 + QStringLiteral("        100,00"),
        QStringLiteral("NT-000002/1  ") + v2 + QStringLiteral("      1.250,00"),
        QStringLiteral("-----------------------------------------------"),
        QStringLiteral("SUBTOTAL.....:               1.350,00"),
        QStringLiteral("DESC./ACR....:                  -5,00"),
        QStringLiteral("TOTAL QUITADO:               1.345,00"),
        QStringLiteral("Dinheiro:                    1.345,00"),
        QStringLiteral("DÉBITO RESTANTE:          80,00"),
        QString(),
        QStringLiteral("1.ADMIN"),
    };
    EXPECT_EQ(LinhasComprovanteRecebimento(op), esperado);

    QStringList impresso;
    // The callback takes the place of the printer and hands over the lines. It must be reset
    // before the spool check below, or that print would land in this list again; it also refers to
    // a local variable.
    SetImpressoraComprovante([&](const QStringList &l) { impresso = l; });
    ImprimirComprovanteRecebimento(op);
    SetImpressoraComprovante({});
    EXPECT_EQ(impresso, esperado);

    // on the receipt printer: title, body and the operator in the footer
    const QString spool = pasta() + QStringLiteral("/impressora.prn");
    IniFile ini;
    // Output is directed to a file in the test's folder through the printer configuration, which
    // has to be written before printing.
    ini.define(QStringLiteral("PDV"), QStringLiteral("ECF_SPOOL"), spool);
    ASSERT_TRUE(ini.grava(ArquivoPrnConf()));
    ImprimirComprovanteRecebimento(op);
    const QStringList impressas = LinhasComprovante();
    EXPECT_EQ(impressas.filter(esperado.first()).size(), 1);
    EXPECT_TRUE(impressas.contains(QStringLiteral("TOTAL QUITADO:               1.345,00")));
    EXPECT_TRUE(impressas.contains(QStringLiteral("Operador: 1.ADMIN")));
    EXPECT_TRUE(QFile::exists(spool));
    // Both steps are needed to undo the setup: the file is deleted, then the configuration is
    // reloaded so that the spool path does not remain in memory for later tests.
    QFile::remove(ArquivoPrnConf());
    CarregaConfigImpressora();

    // nothing left open: no remaining debt line
    exec(QStringLiteral("UPDATE receber SET posicao = 'PG' WHERE codigo = 3"));
    // The lines are built anew from the database for the same settlement, so the remaining debt
    // reflects the customer's receivables now, not at the time of payment.
    EXPECT_TRUE(LinhasComprovanteRecebimento(op).filter(QStringLiteral("DÉBITO RESTANTE")).isEmpty());
}

}  // namespace
