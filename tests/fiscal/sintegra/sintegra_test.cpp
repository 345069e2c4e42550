// The SINTEGRA file read back field by field against the published layout
// of each record (Convênio ICMS 57/95), and the participants file.

#include "fiscal/FiscalTeste.h"
#include "fiscal/sintegra/LeiauteSintegra.h"
#include "common/Povoado.h"

#include "fiscal/arquivos/UnitFisco_InutilizaNFCe.h"
#include "fiscal/arquivos/UnitFisco_Sintegra.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/sintegra/Sintegra.h"

#include "stock/posting/AtuEstoque.h"

#include "bank_slips/BolTexto.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace LeiauteSintegra;

// The record types of the lines, in order.
std::string Tipos(const QStringList &linhas)
{
    QStringList t;
    for (const QString &s : linhas) t << Le(s).value(QStringLiteral("tipo")).trimmed();
    return t.join(u' ').toStdString();
}

// Returns the field as it stands in the line, padding included: numeric fields are compared with
// their leading zeros, while text fields such as ie or produto need trimmed() first.
QString campo(const Linha &l, const char *nome) { return l.value(QString::fromLatin1(nome)); }

} // namespace

// Fixture that writes purchases, notes and ledger records straight into the tables and has
// tSintegra turn them into lines. The helpers do not check each other, so a test must pair them
// itself: a goods entry needs compra, itemCompra and entrada joined by the purchase code, and an
// exit needs notaSaida and itemNota with the same note code. gera() reads the state as it is at
// that moment, so the rows have to be in place before it is called.
class SintegraTeste : public FiscalTeste
{
protected:
    void SetUp() override
    {
        FiscalTeste::SetUp();
        // A fatal failure in the base SetUp merely returns from it, so without this check the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        SessaoAtual().codFilial = 1;
        tContribuinte::Dados d;
        d.razaoSocial = QStringLiteral("COMERCIO EXEMPLO LTDA");
        d.cnpj = QStringLiteral("01.222.333/0001-81");   // a leading zero the CNPJ field must keep
        d.inscEst = QStringLiteral("110.042.490.114");
        d.cidade = QStringLiteral("SAO PAULO");
        d.uf = QStringLiteral("SP");
        d.fone = QStringLiteral("(11) 3333-4444");
        d.endereco = QStringLiteral("RUA DAS FLORES");
        d.numero = QStringLiteral("S/N");
        d.bairro = QStringLiteral("CENTRO");
        d.cep = QStringLiteral("01001-000");
        d.codFilial = 1;
        SessaoAtual().contribuinte.Preenche(d);
        // Customer 40 has a CNPJ but no state registration, an 11-digit phone and no street
        // number. The participants file has a rule for each of these cases: "ISENTO", the last ten
        // digits and "1".
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, tpcad, naocontribuinte, fone1, numero, site) VALUES "
             "(40, 'ATACADO SEM IE', '44.555.666/0001-99', '', 1, 'F', '0', '(11) 98765-4321', NULL, 'WWW.ATACADO.COM.BR')");
        exec("UPDATE cliente SET numero = '120', site = 'www.fornecedor.com.br', fone1 = '1133334444' WHERE codigo = 10");
        // The default dates of entrada and notaSaida, the 5th and the 6th, fall inside this
        // period, so a test names a date only to move a record or to leave it out.
        params.inicio = QDate(2024, 3, 1);
        params.fim = QDate(2024, 3, 31);
    }

    // An entry-ledger record linked to purchase `compra`, with one line.
    void entrada(int codigo, int compra, int resp, const char *especie, qlonglong numero, int cfop, Currency base, Currency aliq,
                 Currency isento = Currency(), Currency outros = Currency(), const char *data = "2024-03-05")
    {
        exec("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, dtentrada, resp, vcontabil, posicao, codfil, useratu, "
             "codvinculado) VALUES (:c, :e, '1', :n, :d, :d, :r, 0, 'F', 1, 1, :v)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), QString::fromLatin1(especie)}, {QStringLiteral("n"), numero},
              {QStringLiteral("d"), QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0))},
              {QStringLiteral("r"), resp}, {QStringLiteral("v"), compra}});
        exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
             "(:c, :f, 'I', :b, :a, :t, :i, :o, 0, '1')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), cfop}, {QStringLiteral("b"), QVariant::fromValue(base)},
              {QStringLiteral("a"), QVariant::fromValue(aliq)},
              {QStringLiteral("t"), QVariant::fromValue((base * aliq / Currency(100)).rounded(2))},
              {QStringLiteral("i"), QVariant::fromValue(isento)}, {QStringLiteral("o"), QVariant::fromValue(outros)}});
    }
    // refcia is the species and the number joined by a hyphen, as in "NF-1234567". The tests keep
    // it in step with the especie and numero they give to entrada for the same purchase.
    void compra(int codigo, int fornecedor, const char *refcia)
    {
        exec("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, codfil, emissao, dtentrada) VALUES "
             "(:c, :f, :r, '1', 'F', 0, 1, '2024-03-04 00:00:00', '2024-03-05 00:00:00')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), fornecedor}, {QStringLiteral("r"), QString::fromLatin1(refcia)}});
    }
    // desconto is a percentage and fator the number of stock units in one purchase unit. The
    // stored cst is '000' on each row, so the CST expected in record 54 has to come from codre: 1
    // gives 020, 2 gives 040 and 3 gives 060, for a branch that is not set to enquadfisco '1'.
    void itemCompra(int compra, int produto, Currency quant, Currency unitario, int codre, Currency desconto = Currency(),
                    Currency fator = Currency(1))
    {
        exec("INSERT INTO icompra (codigo, codprod, quant, fator, unitario, desconto, cfop, cfop_dest, cst, basecalc, icms, codre, "
             "frete, seguro, outros, basest, aliqst, vipi, ipi, valorfcp, fc_descrateio) VALUES (:c, :p, :q, :fa, :u, :d, 5102, "
             "1102, '000', :b, 18, :r, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {{QStringLiteral("c"), compra}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), QVariant::fromValue(quant)},
              {QStringLiteral("fa"), QVariant::fromValue(fator)}, {QStringLiteral("u"), QVariant::fromValue(unitario)},
              {QStringLiteral("d"), QVariant::fromValue(desconto)},
              {QStringLiteral("b"), QVariant::fromValue(quant * unitario)}, {QStringLiteral("r"), codre}});
    }
    // An own note of model 55 with its exit-ledger record.
    void notaSaida(int codigo, qlonglong numero, int resp, const char *data = "2024-03-06")
    {
        exec("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, nfe_sit, posicao) "
             "VALUES (:c, 'SA', :n, '55', '1', :d, :r, 0, 1, '3', 'A', 'F')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("r"), resp},
              {QStringLiteral("d"), QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0))}});
        // The ledger record takes the note's codigo and repeats it in codvinculado, so a test
        // reaches head, items and ledger with one code.
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, codvinculado, "
             "veratu, useratu) VALUES (:c, '55', '1', :n, :d, :r, 0, 'F', 1, :c, '01', 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("r"), resp},
              {QStringLiteral("d"), QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0))}});
        // This row is fixed at base 20 and 18 % = 3,60 for each note. It does not follow the items
        // that itemNota adds, whose own amounts feed record 54.
        exec("INSERT INTO fc_regsi (codigo, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, ipi) VALUES (:c, 5102, "
             "'I', 20, 18, 3.6, 0, 0, 0)",
             {{QStringLiteral("c"), codigo}});
    }
    // The row holds base = quant × unitario and 18 % even for an exempt cst such as '040', so it
    // is up to the generator to clear them in record 54.
    void itemNota(int nota, int produto, const char *cst, Currency quant, Currency unitario)
    {
        exec("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, bicms, aicms, "
             "mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES (:c, :n, :p, :q, :u, 0, 0, 0, 0, 5102, :s, :b, "
             "18, 0, 0, 0, 0, 1, 0, 0, 0)",
             {{QStringLiteral("c"), nota}, {QStringLiteral("n"), ++seqItem}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), QVariant::fromValue(quant)},
              {QStringLiteral("u"), QVariant::fromValue(unitario)}, {QStringLiteral("s"), QString::fromLatin1(cst)},
              {QStringLiteral("b"), QVariant::fromValue(quant * unitario)}});
    }

    QStringList gera(tSintegra **saida = nullptr)
    {
        // The generator is kept in the fixture so that the lines and the participants can be read
        // from one run. A new call replaces it, which ends the life of a pointer handed out
        // through saida earlier.
        gerador = std::make_unique<tSintegra>(params);
        if (saida) *saida = gerador.get();
        return gerador->Registros();
    }

    tSintegraParametros params;
    std::unique_ptr<tSintegra> gerador;
    // Runs on across the notes of a test: notes 500 and 501 store 1, 2 and 3, yet record 54 must
    // show 001, 002 and 001, so the generator has to number the items itself.
    int seqItem = 0;
};

TEST_F(SintegraTeste, PeriodoVazioTemCabecalhosETotal)
{
    const QStringList l = gera();
    ASSERT_EQ(l.size(), 3);
    const Linha r10 = Le(l[0]), r11 = Le(l[1]), r90 = Le(l[2]);
    EXPECT_EQ(campo(r10, "tipo"), QStringLiteral("10"));
    // the CNPJ takes its 14 positions, the leading zero kept
    EXPECT_EQ(campo(r10, "cnpj"), QStringLiteral("01222333000181"));
    EXPECT_EQ(campo(r10, "ie").trimmed(), QStringLiteral("110042490114"));
    EXPECT_EQ(campo(r10, "fax"), QStringLiteral("1133334444"));
    EXPECT_EQ(campo(r10, "inicio") + campo(r10, "fim"), QStringLiteral("2024030120240331"));
    EXPECT_EQ(campo(r10, "convenio") + campo(r10, "natureza") + campo(r10, "finalidade"), QStringLiteral("331"));
    // "S/N" has no digits
    EXPECT_EQ(campo(r11, "numero"), QStringLiteral("00000"));
    EXPECT_EQ(campo(r11, "cep"), QStringLiteral("01001000"));
    EXPECT_EQ(campo(r90, "cnpj"), QStringLiteral("01222333000181"));
    // Type 99 carries the count of all lines in eight digits, and record 90 counts itself: 10, 11
    // and 90 make 3.
    EXPECT_EQ(campo(r90, "totais"), QStringLiteral("9900000003"));
    EXPECT_EQ(campo(r90, "quantos90"), QStringLiteral("1"));
}

TEST_F(SintegraTeste, DocumentosItensEFrete)
{
    // purchase 100 from the supplier with a CNPJ and a registration, species "NF"
    compra(100, 10, "NF-1234567");
    // The last argument is 10 %: 2 × 10,00 = 20,00 less 2,00, which is why entry 200 has a base of
    // 18,00.
    itemCompra(100, 1, Currency(2), Currency(10), 1, Currency(10));
    itemCompra(100, 3, Currency(3), Currency(12), 3, Currency(), Currency(6));   // a box of 6 at 12,00
    entrada(200, 100, 10, "NF", 1234567, 1102, Currency(18), Currency(18));
    // purchase 101 from a CNPJ without registration
    compra(101, 40, "55-000200");
    itemCompra(101, 1, Currency(1), Currency(5), 2);
    entrada(201, 101, 40, "55", 200, 1102, Currency(), Currency(), Currency(5));
    // exits: one to a person (CPF), one to the supplier of the entry
    notaSaida(500, 88, 20);
    // Two items that differ in CST alone, so the missing base of the second in record 54 cannot be
    // put down to the product or the price.
    itemNota(500, 1, "000", Currency(1), Currency(10));
    itemNota(500, 1, "040", Currency(1), Currency(10));
    notaSaida(501, 89, 10);
    itemNota(501, 3, "000", Currency(1), Currency(20));
    // its IPI is the gross value at the item's rate, not the stored amount
    exec("UPDATE fc_nfi SET aliqipi = 10, vipi = 1.5 WHERE codigo = 501");
    // a freight document
    entrada(300, 0, 10, "57", 777, 1353, Currency(100), Currency(12));
    // out of the period and cancelled: never listed
    entrada(202, 102, 10, "55", 9, 1102, Currency(1), Currency(18), Currency(), Currency(), "2024-04-01");
    exec("UPDATE fc_rege SET posicao = 'C' WHERE codigo = 202");

    tSintegra *g = nullptr;
    const QStringList l = gera(&g);
    const QList<Linha> r50 = DoTipo(l, QStringLiteral("50"));
    // Entries 200 and 201, then exits 500 and 501. The freight document of species 57 gets record
    // 70 instead of this one.
    ASSERT_EQ(r50.size(), 4);
    // entries first, "NF" written as model 01, a seven-digit number by its last six
    EXPECT_EQ(campo(r50[0], "modelo"), QStringLiteral("01"));
    EXPECT_EQ(campo(r50[0], "numero"), QStringLiteral("234567"));
    EXPECT_EQ(campo(r50[0], "emitente"), QStringLiteral("T"));
    EXPECT_EQ(campo(r50[0], "ie").trimmed(), QStringLiteral("110042490114"));
    EXPECT_EQ(campo(r50[0], "base"), QStringLiteral("0000000001800"));
    EXPECT_EQ(campo(r50[0], "icms"), QStringLiteral("0000000000324"));
    EXPECT_EQ(campo(r50[0], "aliquota"), QStringLiteral("1800"));
    // a CNPJ without registration: "ISENTO"
    EXPECT_EQ(campo(r50[1], "ie").trimmed(), QStringLiteral("ISENTO"));
    EXPECT_EQ(campo(r50[1], "total"), QStringLiteral("0000000000500"));
    // exits: a CPF is "ISENTO" too
    EXPECT_EQ(campo(r50[2], "emitente"), QStringLiteral("P"));
    // A CPF has 11 digits, so three zeros on the left bring it to the field's 14.
    EXPECT_EQ(campo(r50[2], "cnpj"), QStringLiteral("00012345678909"));
    EXPECT_EQ(campo(r50[2], "ie").trimmed(), QStringLiteral("ISENTO"));
    EXPECT_EQ(campo(r50[2], "modelo"), QStringLiteral("55"));

    const QList<Linha> r54 = DoTipo(l, QStringLiteral("54"));
    // Two items of purchase 100, one of 101, two of note 500 and one of note 501; the freight
    // document has none.
    ASSERT_EQ(r54.size(), 6);
    EXPECT_EQ(campo(r54[0], "modelo"), QStringLiteral("01"));
    EXPECT_EQ(campo(r54[0], "cst"), QStringLiteral("020"));
    EXPECT_EQ(campo(r54[0], "item"), QStringLiteral("001"));
    EXPECT_EQ(campo(r54[0], "quantidade"), QStringLiteral("00000002000"));
    EXPECT_EQ(campo(r54[0], "valor"), QStringLiteral("000000002000"));
    // 10 % of 20,00 and not 10,00, as the stored discount is a rate. The valor checked above stays
    // gross.
    EXPECT_EQ(campo(r54[0], "desconto"), QStringLiteral("000000000200"));
    EXPECT_EQ(campo(r54[0], "aliquota"), QStringLiteral("1800"));
    // the box of 6: 18 units at 2,00; tax code 3 with no base
    EXPECT_EQ(campo(r54[1], "item"), QStringLiteral("002"));
    EXPECT_EQ(campo(r54[1], "quantidade"), QStringLiteral("00000018000"));
    EXPECT_EQ(campo(r54[1], "valor"), QStringLiteral("000000003600"));
    EXPECT_EQ(campo(r54[1], "cst"), QStringLiteral("060"));
    EXPECT_EQ(campo(r54[1], "base"), QStringLiteral("000000000000"));
    // the next receipt restarts the item number
    EXPECT_EQ(campo(r54[2], "item"), QStringLiteral("001"));
    EXPECT_EQ(campo(r54[2], "cst"), QStringLiteral("040"));
    // exit items: numbered per note, base and rate dropped for an exempt CST
    EXPECT_EQ(campo(r54[3], "item") + campo(r54[4], "item") + campo(r54[5], "item"), QStringLiteral("001002001"));
    EXPECT_EQ(campo(r54[3], "base"), QStringLiteral("000000001000"));
    EXPECT_EQ(campo(r54[4], "base") + campo(r54[4], "aliquota"), QStringLiteral("0000000000000000"));
    EXPECT_EQ(campo(r54[3], "numero"), QStringLiteral("000088"));
    EXPECT_EQ(campo(r54[3], "ipi"), QStringLiteral("000000000000"));
    EXPECT_EQ(campo(r54[5], "ipi"), QStringLiteral("000000000200"));

    const QList<Linha> r70 = DoTipo(l, QStringLiteral("70"));
    ASSERT_EQ(r70.size(), 1);
    EXPECT_EQ(campo(r70[0], "frete") + campo(r70[0], "situacao"), QStringLiteral("0N"));
    EXPECT_EQ(campo(r70[0], "cfop"), QStringLiteral("1353"));
    EXPECT_EQ(campo(r70[0], "total"), QStringLiteral("0000000010000"));

    // record 75: products 1 and 3, named by the items; product 2 never
    const QList<Linha> r75 = DoTipo(l, QStringLiteral("75"));
    ASSERT_EQ(r75.size(), 2);
    QStringList produtos;
    for (const Linha &x : r75) produtos << campo(x, "produto").trimmed();
    EXPECT_EQ(produtos, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));   // CANETA, REFRIGERANTE by name
    EXPECT_EQ(campo(r75[0], "icms"), QStringLiteral("1800"));

    const Linha r90 = Le(l.last());
    // Two digits of type and eight of count, repeated: four of 50, six of 54, one of 70 and two of
    // 75. The 99 total is those 13 plus records 10, 11 and 90, thus 16.
    EXPECT_EQ(campo(r90, "totais"), QStringLiteral("50000000045400000006700000000175000000029900000016"));

    // the participants: each once, entries first (the supplier of the entry and
    // of a note), 624 characters
    const QStringList t = g->LinhasTerceiros();
    // Supplier 10 appears in entries 200 and 300 and again in exit 501, but gets a single line at
    // its first place. Customers 40 and 20 follow.
    ASSERT_EQ(t.size(), 3);
    for (const QString &x : t) EXPECT_EQ(x.size(), 624);
    // mid() counts from zero, so offset 11 is the 12th column of the line; the same holds for the
    // offsets below.
    EXPECT_EQ(t[0].mid(11, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(t[0].mid(10, 1), QStringLiteral("0"));
    EXPECT_EQ(t[0].mid(175, 10).trimmed(), QStringLiteral("120"));
    EXPECT_EQ(t[0].mid(205, 9), QStringLiteral("00000-000"));
    EXPECT_EQ(t[0].mid(364, 60).trimmed(), QStringLiteral("www.fornecedor.com.br"));
    EXPECT_EQ(t[0].mid(508, 4) + t[0].mid(512, 5), QStringLiteral("105850308"));
    EXPECT_EQ(t[0].right(1), QStringLiteral("S"));
    // no number "1", an 11-digit phone's last ten, no registration "ISENTO"
    EXPECT_EQ(t[1].mid(175, 10).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(t[1].mid(289, 10), QStringLiteral("1987654321"));
    EXPECT_EQ(t[1].mid(424, 20).trimmed(), QStringLiteral("ISENTO"));
    // an exit participant: a person, with a blank site
    EXPECT_EQ(t[2].mid(10, 1), QStringLiteral("1"));
    EXPECT_EQ(t[2].mid(364, 60).trimmed(), QString());
}

TEST_F(SintegraTeste, FilialDoSimplesECodigoDeTributacaoDesconhecido)
{
    compra(100, 10, "55-000100");
    itemCompra(100, 1, Currency(1), Currency(10), 1);
    entrada(200, 100, 10, "55", 100, 1102, Currency(10), Currency(18));
    exec("UPDATE filiais SET enquadfisco = '1' WHERE codigo = 1");
    // The generator sees the branch through the data held by tAmbiente, so the UPDATE needs this
    // reload to take effect.
    tAmbiente::Instancia().CarregaFilial(1);
    const QList<Linha> r54 = DoTipo(gera(), QStringLiteral("54"));
    ASSERT_EQ(r54.size(), 1);
    // In a branch without this setting, codre 1 gives CST 020 with base and rate. With enquadfisco
    // '1' the item comes out as 060, followed by 12 zeros of base and 4 of rate.
    EXPECT_EQ(campo(r54[0], "cst") + campo(r54[0], "base") + campo(r54[0], "aliquota"), QStringLiteral("0600000000000000000"));

    // tax code 4 stops the run and leaves the previous files as they were
    exec("UPDATE icompra SET codre = 4");
    QTemporaryDir pasta;
    params.arquivo = pasta.filePath(QStringLiteral("SINTEGRA.TXT"));
    // The participants' path is derived from the main one, so both files lie in the temporary
    // folder. They get old content first, as only that can show whether a failed run touches them.
    for (const QString &nome : {params.arquivo, ArquivoTerceirosSintegra(params.arquivo)}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    // Recusa returns the text of the refusal, or an empty string when the call goes through.
    EXPECT_EQ(Recusa([&] { GerarSintegra(params); }), QStringLiteral("Operação de tributação nos itens (Cód.RE) desconhecido."));
    for (const QString &nome : {params.arquivo, ArquivoTerceirosSintegra(params.arquivo)}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Opening either file for writing before the lines are complete would empty it, and this
        // comparison would fail.
        EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
    }
    // a sound run replaces both, CR LF after every line
    exec("UPDATE icompra SET codre = 2");
    GerarSintegra(params);
    QFile f(params.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 6);   // 10, 11, 50, 54, 75, 90
    // 126 characters of one byte each plus CR LF make 128 bytes a line.
    EXPECT_EQ(bytes.size(), 6 * 128);
}

TEST_F(SintegraTeste, ParametrosRecusados)
{
    QTemporaryDir pasta;
    // The folder part does not exist. The run has to refuse the path without creating the folder,
    // which the last check of the test confirms.
    params.arquivo = pasta.filePath(QStringLiteral("nao-existe/SINTEGRA.TXT"));
    EXPECT_EQ(Recusa([&] { GerarSintegra(params); }),
              QStringLiteral("O diretório (caminho, pasta) informado no arquivo não existe ou é inválido."));
    params.arquivo = pasta.filePath(QStringLiteral("SINTEGRA.TXT"));
    params.inicio = QDate(2024, 4, 1);
    EXPECT_EQ(Recusa([&] { GerarSintegra(params); }), QStringLiteral("Data inicial não pode ser maior que final."));
    // Start and end are in order and the start is not in the future, so the refusal can come only
    // from the end date, one day past today.
    params.inicio = QDate::currentDate();
    params.fim = QDate::currentDate().addDays(1);
    EXPECT_EQ(Recusa([&] { GerarSintegra(params); }), QStringLiteral("O período informado não pode ser maior que data atual."));
    // the end date may be today
    params.fim = QDate::currentDate();
    EXPECT_EQ(Recusa([&] { GerarSintegra(params); }), QString());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nao-existe"))));
}

// Fixture for the retail records 60 and 61. It seeds one valid Z reduction on 5 March, a cancelled
// one on the 6th, a coupon on the valid day, another later in the month and a cancelled coupon. A
// test changes these rows, or switches record 60 off in params and adds consumer notes of its own.
class SintegraVarejoTeste : public Povoado<SintegraTeste>
{
protected:
    void Povoa() override
    {
        // Records 50 and 54 are off, so the type lists in the tests show just the headers, 60 or
        // 61, 75 and 90.
        params.r50 = params.r54 = false;
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE091010100011200001', 2)");
        // the Z reduction of 05/03: counters, cancellations and discounts, then
        // a taxed line at 18 %, an exempt one and a substitution one
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, useratu) VALUES "
             "(600, '2D', 'ECF', 45, '2024-03-05 00:00:00', 999999, 170, 'F', 1, 1)");
        exec("INSERT INTO fc_regsecf (codigo, codecf, ecfdtmovto, cont1, cont2, gt, vndbruta, ecfcro, canc_icm, canc_iss, desc_icm, "
             "desc_iss, opnf) VALUES (600, 1, '2024-03-05 00:00:00', 100, 150, 5000, 180, 1, 5, 0, 2, 0, 0)");
        // Each operation keeps its amount in a column of its own: basecalc for '1', isento for '2'
        // and outros for '5'. The generator has to look in the right one, and an operation it does
        // not know in outros stops it.
        exec("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros) VALUES "
             "(600, 5102, '1', 'I', 100, 18, 18, 0, 0), (600, 5102, '2', 'I', 0, 0, 0, 50, 0), "
             "(600, 5102, '5', 'I', 0, 0, 0, 0, 20)");
        // a cancelled map leaves the file
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, useratu) VALUES "
             "(601, '2D', 'ECF', 46, '2024-03-06 00:00:00', 999999, 0, 'C', 1, 1)");
        exec("INSERT INTO fc_regsecf (codigo, codecf, ecfdtmovto, cont1, cont2, gt, vndbruta, ecfcro) VALUES "
             "(601, 1, '2024-03-06 00:00:00', 151, 160, 5000, 0, 1)");
        // a coupon of that day: 10,00 at T1800 and 10,00 in substitution, with 2,00 off the sale of 20,00
        venda(700, "CF", "2024-03-05 10:00:00", Currency(18), Currency(-2));
        // The subtotals stay at 10,00 each. The 2,00 off is held on the sale alone and has to be
        // shared out when the items are written.
        itemVenda(700, 1, 1, Currency(1), Currency(10), "T1800");
        itemVenda(700, 2, 3, Currency(2), Currency(5), "F");
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (123, 1, 700)");
        // another coupon in the month, and a cancelled one that never counts
        venda(701, "CF", "2024-03-20 09:00:00", Currency(10), Currency());
        // No map exists for the 20th, so this item gives no record 60I; it counts only in the
        // month's 60R.
        itemVenda(701, 1, 1, Currency(1), Currency(10), "T1800");
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (124, 1, 701)");
        venda(702, "CF", "2024-03-05 11:00:00", Currency(10), Currency());
        exec("UPDATE venda SET cancelado = 'S' WHERE codigo = 702");
        itemVenda(702, 1, 1, Currency(1), Currency(10), "T1800");
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (125, 1, 702)");
    }
    // valor is the net amount and descacres the signed difference to the items: 20 - 2 = 18 for
    // sale 700. condicao stays empty for the coupons and is "D", the series letter, for the sales
    // of consumer notes.
    void venda(int codigo, const char *flag, const char *data, Currency valor, Currency descAcres, const char *condicao = "")
    {
        exec("INSERT INTO venda (codigo, flagvnd, data, resp, codfil, valor, descacres, condicao) VALUES (:c, :f, :d, 10, 1, :v, "
             ":da, :cd)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), QString::fromLatin1(flag)},
              {QStringLiteral("d"), QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)},
              {QStringLiteral("v"), QVariant::fromValue(valor)}, {QStringLiteral("da"), QVariant::fromValue(descAcres)},
              {QStringLiteral("cd"), QString::fromLatin1(condicao)}});
    }
    // subtotal is gross, before the sale's discount. aliquota is a rate code: T1800 for 18 %, F
    // for substitution. The parameter venda hides the method of that name in here.
    void itemVenda(int venda, int seq, int produto, Currency quant, Currency unitario, const char *aliquota)
    {
        exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, aliquota) VALUES (:v, :s, :p, :q, :u, :t, :a)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), produto},
              {QStringLiteral("q"), QVariant::fromValue(quant)}, {QStringLiteral("u"), QVariant::fromValue(unitario)},
              {QStringLiteral("t"), QVariant::fromValue(quant * unitario)}, {QStringLiteral("a"), QString::fromLatin1(aliquota)}});
    }
    // A consumer note (model 02) of series D in the exit ledger.
    void notaConsumidor(int codigo, int numero, const char *data, Currency base, Currency aliq)
    {
        // vcontabil stays 0, so the total of 150,00 expected in record 61 for the notes of the 5th
        // cannot come from the heads; the amounts are in the fc_regsi lines.
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, useratu) VALUES "
             "(:c, '02', 'D', :n, :d, 0, 0, 'F', 1, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero},
              {QStringLiteral("d"), QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0))}});
        exec("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, tributado, isento, outros) VALUES "
             "(:c, 5102, '1', 'I', :b, :a, :t, 0, 0)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("b"), QVariant::fromValue(base)},
              {QStringLiteral("a"), QVariant::fromValue(aliq)},
              {QStringLiteral("t"), QVariant::fromValue((base * aliq / Currency(100)).rounded(2))}});
    }
    // processo ties the movement to its sale, as text. A sale takes goods out, so quant is passed
    // as a negative number: -3 must come out as 3 in record 61R. info holds the rate code.
    void movimento(int chave, int produto, int venda, const char *data, Currency quant, Currency unitario, const char *info)
    {
        exec("INSERT INTO razaloja (chavepri, codigo, data, movto, processo, quant, unitario, info, codfil) VALUES "
             "(:k, :p, :d, 'VE', :v, :q, :u, :i, 1)",
             {{QStringLiteral("k"), chave}, {QStringLiteral("p"), produto},
              {QStringLiteral("d"), QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)},
              {QStringLiteral("v"), QString::number(venda)}, {QStringLiteral("q"), QVariant::fromValue(quant)},
              {QStringLiteral("u"), QVariant::fromValue(unitario)}, {QStringLiteral("i"), QString::fromLatin1(info)}});
    }
};

TEST_F(SintegraVarejoTeste, ReducaoZTotalizadoresEItensDoCupom)
{
    const QStringList l = gera();
    // the map, its cancellations and discounts, then its own lines; then the
    // items of its coupon; then the month's summary
    EXPECT_EQ(Tipos(l), "10 11 60M 60A 60A 60A 60A 60A 60I 60I 60R 75 75 90");
    const QList<Linha> m = DoTipo(l, QStringLiteral("60M"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(campo(m[0], "data") + campo(m[0], "serie").trimmed(), QStringLiteral("20240305BE091010100011200001"));
    // Equipment 002 is the ncaixa of the ECF, not its code 1; 2D is the species of the map.
    EXPECT_EQ(campo(m[0], "equipamento") + campo(m[0], "modelo"), QStringLiteral("0022D"));
    // COO 100 to 150 comes from cont1 and cont2, six digits each. Then follow 45, the number of
    // the ledger head, in six digits and the ecfcro of 1 in three.
    EXPECT_EQ(campo(m[0], "cooInicial") + campo(m[0], "cooFinal") + campo(m[0], "crz") + campo(m[0], "cro"),
              QStringLiteral("000100000150000045001"));
    EXPECT_EQ(campo(m[0], "vendaBruta"), QStringLiteral("0000000000018000"));
    EXPECT_EQ(campo(m[0], "gt"), QStringLiteral("0000000000500000"));
    QStringList a;
    for (const Linha &x : DoTipo(l, QStringLiteral("60A"))) a << campo(x, "totalizador").trimmed() + u'=' + campo(x, "valor");
    EXPECT_EQ(a, (QStringList{QStringLiteral("CANC=000000000500"), QStringLiteral("DESC=000000000200"),
                              QStringLiteral("1800=000000010000"), QStringLiteral("I=000000005000"),
                              QStringLiteral("F=000000002000")}));
    // the items carry their share of the sale's 2,00 off: 9,00 each
    const QList<Linha> i = DoTipo(l, QStringLiteral("60I"));
    ASSERT_EQ(i.size(), 2);
    EXPECT_EQ(campo(i[0], "coo") + campo(i[0], "item"), QStringLiteral("000123001"));
    // The item is half of the gross 20,00 and bears half of the 2,00 off: 10,00 - 1,00 = 9,00.
    EXPECT_EQ(campo(i[0], "valor"), QStringLiteral("0000000000900"));
    EXPECT_EQ(campo(i[0], "base"), QStringLiteral("000000000900"));
    EXPECT_EQ(campo(i[0], "situacao"), QStringLiteral("1800"));
    // The tax follows the net base: 9,00 × 18 % = 1,62, not the 1,80 of the gross price.
    EXPECT_EQ(campo(i[0], "icms"), QStringLiteral("000000000162"));
    EXPECT_EQ(campo(i[1], "situacao"), QStringLiteral("F   "));
    EXPECT_EQ(campo(i[1], "base") + campo(i[1], "icms"), QStringLiteral("000000000000000000000000"));
    // 60R: the month's T1800 items of product 1 (two coupons); "F" never
    const QList<Linha> r = DoTipo(l, QStringLiteral("60R"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(campo(r[0], "mes") + campo(r[0], "ano") + campo(r[0], "produto").trimmed(), QStringLiteral("0320241"));
    EXPECT_EQ(campo(r[0], "quantidade"), QStringLiteral("0000000002000"));
    // Two sales at 10,00 each: unlike 60I, this summary keeps the gross amount and does not take
    // off the discount of coupon 123.
    EXPECT_EQ(campo(r[0], "valor"), QStringLiteral("0000000000002000"));
    EXPECT_EQ(campo(r[0], "situacao"), QStringLiteral("1800"));
    // The count for 60 takes the subtypes together: one 60M, five 60A, two 60I and one 60R make 9.
    // With two of 75 and records 10, 11 and 90 the total is 14.
    EXPECT_EQ(Le(l.last()).value(QStringLiteral("totais")), QStringLiteral("600000000975000000029900000014"));
}

TEST_F(SintegraVarejoTeste, TotalizadorIncompletoParaAGeracao)
{
    // Only the substitution line has outros above 0, so it alone becomes operation '3', for which
    // there is no totalizer.
    exec("UPDATE fc_regsi SET tipoop = '3' WHERE codigo = 600 AND outros > 0");
    EXPECT_EQ(Recusa([&] { gera(); }), QStringLiteral("Tipo de Operação desconhecida em Outros: '3'."));
    // a line without any amount is no totalizer of the map
    exec("UPDATE fc_regsi SET outros = 0 WHERE codigo = 600 AND tipoop = '3'");
    EXPECT_EQ(Recusa([&] { gera(); }), QString());
    EXPECT_EQ(DoTipo(gerador->Registros(), QStringLiteral("60A")).size(), 4);
}

TEST_F(SintegraVarejoTeste, NotasDeConsumidorPorDiaESerie)
{
    params.r60 = params.r60R = false;
    // Notes 10 and 11 share day, series and rate, so they must merge into one record 61. Note 12
    // falls on the next day and needs its own.
    notaConsumidor(800, 10, "2024-03-05", Currency(100), Currency(18));
    notaConsumidor(801, 11, "2024-03-05", Currency(50), Currency(18));
    notaConsumidor(802, 12, "2024-03-06", Currency(30), Currency(18));
    // the notes' sales: product 1 on both days, one cancelled sale that never counts
    venda(900, "02", "2024-03-05 10:00:00", Currency(150), Currency(), "D");
    // Sale 900 answers for both notes of the 5th: 3 × 50,00 = 150,00, the sum of their bases.
    movimento(1, 1, 900, "2024-03-05 10:00:00", Currency(-3), Currency(50), "T1800");
    venda(901, "02", "2024-03-06 10:00:00", Currency(30), Currency(), "D");
    movimento(2, 1, 901, "2024-03-06 10:00:00", Currency(-1), Currency(30), "T1800");
    venda(902, "02", "2024-03-06 11:00:00", Currency(30), Currency(), "D");
    exec("UPDATE venda SET cancelado = 'S' WHERE codigo = 902");
    movimento(3, 1, 902, "2024-03-06 11:00:00", Currency(-1), Currency(30), "T1800");
    const QStringList l = gera();
    // Each day's 61 is followed by the 61R of that day, while product 1 still gets a single record
    // 75.
    EXPECT_EQ(Tipos(l), "10 11 61 61R 61 61R 75 90");
    const QList<Linha> n = DoTipo(l, QStringLiteral("61"));
    ASSERT_EQ(n.size(), 2);
    EXPECT_EQ(campo(n[0], "data") + campo(n[0], "modelo") + campo(n[0], "serie"), QStringLiteral("2024030502D  "));
    EXPECT_EQ(campo(n[0], "inicial") + campo(n[0], "final"), QStringLiteral("000010000011"));
    EXPECT_EQ(campo(n[0], "total") + campo(n[0], "base"), QStringLiteral("00000000150000000000015000"));
    EXPECT_EQ(campo(n[0], "icms") + campo(n[0], "aliquota"), QStringLiteral("0000000027001800"));
    const QList<Linha> r = DoTipo(l, QStringLiteral("61R"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(campo(r[0], "quantidade") + campo(r[0], "valor"), QStringLiteral("00000000030000000000000015000"));
    // The movement of the cancelled sale 902 is also 1 unit at 30,00 on this day; counting it
    // would double both figures.
    EXPECT_EQ(campo(r[1], "quantidade") + campo(r[1], "valor"), QStringLiteral("00000000010000000000000003000"));
    EXPECT_EQ(campo(r[1], "aliquota"), QStringLiteral("1800"));
    EXPECT_EQ(Le(l.last()).value(QStringLiteral("totais")), QStringLiteral("610000000475000000019900000008"));
}

TEST_F(SintegraTeste, NotaCanceladaSoNoRegistro50)
{
    notaSaida(300, 51, 10);
    itemNota(300, 1, "000", Currency(2), Currency(10));
    // a note cancelled after its ledger record was written: both in position
    // "C"; its items give two CFOP/rate pairs
    notaSaida(301, 52, 30, "2024-03-05");
    itemNota(301, 1, "000", Currency(1), Currency(20));
    itemNota(301, 3, "000", Currency(1), Currency(20));
    // The items now stand at 5102 with 18 % and 5405 with 0 %. The ledger row holds only the first
    // pair, so the two records expected for this note have to be read from the items.
    exec("UPDATE fc_nfi SET cfop = 5405, aicms = 0 WHERE codigo = 301 AND codprod = 3");
    CancelaNotaFiscal(301);
    // another branch's cancelled note stays out
    exec("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, nfe_sit, posicao) "
         "VALUES (302, 'SA', 53, '55', '1', '2024-03-05 00:00:00', 30, 40, 3, '3', 'C', 'F')");
    itemNota(302, 1, "000", Currency(1), Currency(20));
    // a denied note ("uso denegado") never enters the ledger: situation "2", its values zeroed
    exec("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, nfe_sit, posicao) "
         "VALUES (303, 'SA', 54, '55', '1', '2024-03-07 00:00:00', 10, 40, 1, '3', 'D', 'F')");
    itemNota(303, 1, "000", Currency(1), Currency(40));
    const QStringList l = gera();
    const QList<Linha> r50 = DoTipo(l, QStringLiteral("50"));
    ASSERT_EQ(r50.size(), 4);
    // by date: the cancelled note of the 5th before the note of the 6th
    EXPECT_EQ(campo(r50[0], "numero") + campo(r50[0], "cfop") + campo(r50[0], "aliquota") + campo(r50[0], "situacao"),
              QStringLiteral("00005251021800S"));
    EXPECT_EQ(campo(r50[1], "numero") + campo(r50[1], "cfop") + campo(r50[1], "aliquota") + campo(r50[1], "situacao"),
              QStringLiteral("00005254050000S"));
    // Both records keep the identity of the note but no value: five amounts of 13 digits make 65
    // zeros.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(campo(r50[i], "cnpj"), QStringLiteral("11444777000161"));
        EXPECT_EQ(campo(r50[i], "uf") + campo(r50[i], "modelo") + campo(r50[i], "emitente"), QStringLiteral("RJ55P"));
        EXPECT_EQ(campo(r50[i], "total") + campo(r50[i], "base") + campo(r50[i], "icms") + campo(r50[i], "isenta") +
                      campo(r50[i], "outras"),
                  QString(65, u'0'));
    }
    EXPECT_EQ(campo(r50[2], "numero") + campo(r50[2], "situacao"), QStringLiteral("000051N"));
    // The denied note comes last by its date, the 7th, and still shows the CFOP and rate of its
    // item.
    EXPECT_EQ(campo(r50[3], "numero") + campo(r50[3], "cfop") + campo(r50[3], "aliquota") + campo(r50[3], "situacao"),
              QStringLiteral("00005451021800" "2"));
    EXPECT_EQ(campo(r50[3], "total") + campo(r50[3], "base") + campo(r50[3], "icms") + campo(r50[3], "isenta") +
                  campo(r50[3], "outras"),
              QString(65, u'0'));
    // record 54 has no situation: the cancelled note's items are not listed
    const QList<Linha> r54 = DoTipo(l, QStringLiteral("54"));
    // Only the item of note 300 is left; the denied note's item stays out as well.
    ASSERT_EQ(r54.size(), 1);
    EXPECT_EQ(campo(r54[0], "numero"), QStringLiteral("000051"));
    EXPECT_EQ(Le(l.last()).value(QStringLiteral("totais")).left(20), QStringLiteral("50000000045400000001"));
}

TEST_F(SintegraTeste, NotaSemSerieNoRegistro50)
{
    // a ledger head whose series was left empty (NULL) is still a note
    notaSaida(310, 61, 10);
    itemNota(310, 1, "000", Currency(2), Currency(10));
    // In SQL a comparison with NULL is never true, so a filter such as serie <> 'ECF' would
    // silently drop this note. The query has to allow for an empty series.
    exec("UPDATE fc_regs SET serie = NULL WHERE codigo = 310");
    const QStringList l = gera();
    const QList<Linha> r50 = DoTipo(l, QStringLiteral("50"));
    ASSERT_EQ(r50.size(), 1);
    EXPECT_EQ(campo(r50[0], "numero") + campo(r50[0], "emitente") + campo(r50[0], "situacao"), QStringLiteral("000061PN"));
    EXPECT_EQ(DoTipo(l, QStringLiteral("54")).size(), 1);
}

TEST_F(SintegraTeste, InventarioDaDataFinal)
{
    // Posts through the stock routine with a date of its own, as the inventory depends on the
    // balance at the end of the period and not on the latest stock.
    auto posta = [](int produto, Currency q, const QDate &d) {
        est_AtuEstoque(produto, QStringLiteral("MI"), QStringLiteral("1"), QDateTime(d, QTime(9, 0)), q, 0, 0, 0, Currency(0),
                       Currency(0), QStringLiteral("L"), 1, QString());
    };
    exec("UPDATE estoque SET situacao = 'A', custo = 2.5");
    posta(1, Currency(3), QDate(2024, 3, 10));
    posta(3, Currency(2), QDate(2024, 3, 10));
    // 2 - 2 = 0: a product with no stock left at the end date gets no record 74.
    posta(3, Currency(-2), QDate(2024, 3, 12));
    posta(1, Currency(5), QDate(2024, 4, 2));   // after the end date
    params.r74 = true;
    const QStringList l = gera();
    const QList<Linha> r74 = DoTipo(l, QStringLiteral("74"));
    ASSERT_EQ(r74.size(), 1);
    // dated with the inventory's date, not the product's last movement
    EXPECT_EQ(campo(r74[0], "data") + campo(r74[0], "produto").trimmed(), QStringLiteral("202403311"));
    // Three decimals for the quantity and two for the value: 3 units × 2,50 = 7,50. Counting
    // April's 5 units would give 20,00.
    EXPECT_EQ(campo(r74[0], "quantidade") + campo(r74[0], "valor"), QStringLiteral("00000000030000000000000750"));
    EXPECT_EQ(campo(r74[0], "posse") + campo(r74[0], "cnpj"), QStringLiteral("100000000000000"));
    // only the counted product gets its record 75
    const QList<Linha> r75 = DoTipo(l, QStringLiteral("75"));
    ASSERT_EQ(r75.size(), 1);
    EXPECT_EQ(campo(r75[0], "produto").trimmed(), QStringLiteral("1"));
}

TEST_F(SintegraTeste, TelaGeraOArquivoEAvisaDaFalha)
{
    QTemporaryDir pasta;
    compra(100, 10, "55-000100");
    itemCompra(100, 1, Currency(1), Currency(10), 1);
    entrada(200, 100, 10, "55", 100, 1102, Currency(10), Currency(18));
    TFormFisco_Sintegra f;
    f.show();
    EXPECT_TRUE(f.edtCaminho->text().endsWith(QStringLiteral("/SINTEGRA.TXT")));
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    // The index counts from zero: the second entry, index 1, must write purpose 2 in record 10.
    f.boxOp->setCurrentIndex(1);
    f.edtCaminho->setText(pasta.filePath(QStringLiteral("SINTEGRA.TXT")));
    SessaoAtual().modoExecucao = 1;
    mensagens.limpa();
    // The answer is queued before the click, since btnOkClick asks "Dados OK?" and takes it from
    // here. Each later run clears the messages and queues it again.
    mensagens.respostas = {true};
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído com êxito."));
    QFile a(f.edtCaminho->text());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QStringList linhas = LinhasDeArquivo(a.readAll());
    EXPECT_EQ(Tipos(linhas), "10 11 50 54 75 90");
    EXPECT_EQ(campo(Le(linhas[0]), "finalidade"), QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("Prosoft_Terceiros.txt"))));
    EXPECT_FALSE(f.barra->isVisible());

    // a failed generation says so after its own message
    exec("UPDATE icompra SET codre = 9");
    mensagens.limpa();
    mensagens.respostas = {true};
    // The generator's refusal reaches the user as a message and the click ends with EAbort. Two
    // texts are expected, so they are looked up in the whole list and not in the last message
    // alone.
    EXPECT_THROW(f.btnOkClick(), EAbort);
    const QStringList t = mensagens.textos();
    EXPECT_TRUE(t.contains(QStringLiteral("Ocorrência de falha durante o processo."))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Operação de tributação nos itens (Cód.RE) desconhecido.")));
    // bad dates stop before the generation, with their own message only
    f.edtDt1->SetData(QDate(2024, 4, 1));
    mensagens.limpa();
    mensagens.respostas = {true};
    EXPECT_THROW(f.btnOkClick(), EAbort);
    // The list is exact: the question comes before the date check, and the failure notice is
    // absent because the generation never began.
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Dados OK?"), QStringLiteral("Data inicial não pode ser maior que final.")}));
    // The mode lives in the session and not in the form, so the test puts it back to 0 itself.
    SessaoAtual().modoExecucao = 0;
}

TEST_F(SintegraTeste, InutilizacaoDeFaixaDeNFCe)
{
    TFormFisco_InutilizaNFCe f;
    f.show();
    EXPECT_EQ(f.edtAno->text(), QDate::currentDate().toString(QStringLiteral("yy")));
    f.edtSerie->setText(QStringLiteral("1"));
    f.edtNfInicial->setText(QStringLiteral("120"));
    f.edtNfFinal->setText(QStringLiteral("125"));
    f.edtMotivo->setText(QStringLiteral("FALHA NA NUMERACAO"));
    // without the NFC-e library the request is not offered
    auto &gancho = GanchosNf().InutilizarFaixaNFCe;
    // gancho is a reference to the shared hook, so the assignments below change what the form
    // calls. This copy keeps the previous hook for the end of the test.
    const auto guardado = gancho;
    gancho = nullptr;
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    // last year's range goes with its year, the justification in lower case,
    // with no question before
    QStringList pedido;
    // Stands in for the request and records its five arguments, so the test can check both their
    // order and that a refused form sent nothing.
    gancho = [&](const QString &ano, int serie, qint64 ini, qint64 fim, const QString &j) {
        pedido << ano << QString::number(serie) << QString::number(ini) << QString::number(fim) << j;
    };
    f.edtAno->setText(QStringLiteral("25"));
    mensagens.limpa();
    f.btnOkClick();
    EXPECT_EQ(pedido.join(u'|').toStdString(), "25|1|120|125|falha na numeracao");
    EXPECT_TRUE(mensagens.textos().isEmpty());
    f.edtMotivo->clear();
    EXPECT_THROW(f.btnOkClick(), EAbort);
    // a justification under 15 characters (blanks at the ends not counted)
    // is refused before any request
    pedido.clear();
    // Trimmed this is 13 characters, though 17 with its blanks, so counting before trimming would
    // let it through.
    f.edtMotivo->setText(QStringLiteral("  NUMERO PULADO  "));
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A justificativa da inutilização deve ter no mínimo 15 caracteres."));
    EXPECT_TRUE(pedido.isEmpty());
    // Exactly 15 characters, the smallest length accepted.
    f.edtMotivo->setText(QStringLiteral("NUMERO PULADO X"));
    f.btnOkClick();
    // value(4) gives an empty string when no request was recorded, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(pedido.value(4), QStringLiteral("numero pulado x"));
    // The lambda refers to the local pedido and would outlive it in the shared hook, so the old
    // hook must be back before the test returns.
    gancho = guardado;
}
