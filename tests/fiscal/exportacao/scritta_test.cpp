// The bookkeeping program's movement file, byte-checked at the positions of
// its layout, and its stops.

#include "fiscal/FiscalTeste.h"
#include "common/Povoado.h"

#include "fiscal/arquivos/UnitFisco_Scritta.h"
#include "fiscal/exportacao/ExportaScritta.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"

#include <QFile>
#include <QLineEdit>

namespace {

// The field at a 1-based position of the layout.
QString em(const QString &linha, int pos, int largura) { return linha.mid(pos - 1, largura); }

// Keeps file order, so index 0 of the result is the first record written of that type. The bar is
// part of the prefix, which ties the match to the whole type code at the start of the line.
QStringList DoTipo(const QStringList &linhas, const char *tipo)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String(tipo) + u'|')) r << l;
    return r;
}

// Each test starts from the taxpayer, supplier 10, stock and parameters set in Povoa and adds its
// own receipts with compra, item and saldo. The export then runs with p, or from the form, and its
// lines are compared by position.
class ScrittaTeste : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        SessaoAtual().nomeUsuario = QStringLiteral("OPERADOR");
        tContribuinte::Dados d;
        d.razaoSocial = QStringLiteral("COMERCIO EXEMPLO LTDA");
        d.cnpj = QStringLiteral("11.222.333/0001-81");
        d.inscEst = QStringLiteral("110.042.490.114");
        d.cidade = QStringLiteral("SAO PAULO");
        d.uf = QStringLiteral("SP");
        d.endereco = QStringLiteral("RUA DAS FLORES");
        d.numero = QStringLiteral("120");
        d.bairro = QStringLiteral("CENTRO");
        d.cep = QStringLiteral("01001-000");   // a leading zero to keep
        d.codFilial = 1;
        d.ibge = 3550308;
        SessaoAtual().contribuinte.Preenche(d);
        // The K records are checked on these values: the e-mail comes out in lower case, the CEP
        // without its hyphen, and fone2 'sem', having no digits, yields no K2 line.
        exec("UPDATE cliente SET endereco = 'AV BRASIL', bairro = 'JARDIM', cep = '04567-000', email = 'Vendas@Fornec.COM', "
             "fone1 = '(11) 3333-4444', fone2 = 'sem', fax = '11 5555-6666', contato = 'JOAO' WHERE codigo = 10");
        // There is no WHERE, so the whole stock table gets these prices and weights; a test that
        // needs another value for one product must update that product afterwards.
        exec("UPDATE estoque SET custo = 5.5, lucro = 45.5, venda = 9.9, pesol = 0.25, pesob = 0.3, estgen = 2, codncm = '21069090'");
        // Of these three codes of product 1, only the 13-digit one reaches the barcode field of
        // M1.
        exec("INSERT INTO estcod (codigo, ean) VALUES (1, 'F123'), (1, '12345'), (1, '7891000100103')");
        // The clock is passed in along with the period, so the header's date and time are fixed
        // and A0 can be compared as a whole.
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.agora = QDateTime(QDate(2024, 4, 2), QTime(9, 8, 7));
        p.arquivo = pasta() + QStringLiteral("/Scritta.txt");
    }

    // A goods receipt with its entry-ledger head.
    void compra(int codigo, int fornec, const char *especie, qlonglong numero, const char *chave, Currency desconto = Currency())
    {
        // The receipt is issued on 4 March and the ledger head below on 3 March. B1 is expected to
        // show the 3rd, so the gap proves that the head supplies the date. A null chave is stored
        // as NULL, for a receipt without a key.
        exec("INSERT INTO compra (codigo, fornec, posicao, codfil, emissao, dtentrada, chavenfe, desconto) VALUES "
             "(:c, :f, 'F', 1, '2024-03-04 00:00:00', '2024-03-05 00:00:00', :k, :d)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), fornec},
              {QStringLiteral("k"), chave ? QVariant(QString::fromLatin1(chave)) : QVariant()}, {QStringLiteral("d"), QVariant::fromValue(desconto)}});
        exec("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, dtentrada, resp, posicao, codfil, codvinculado) VALUES "
             "(:c, :e, '1', :n, '2024-03-03 00:00:00', '2024-03-05 00:00:00', :f, 'F', 1, :c)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), QString::fromLatin1(especie)}, {QStringLiteral("n"), numero},
              {QStringLiteral("f"), fornec}});
    }
    void item(int compra, int seq, int produto, int cfop, const char *codre = "1")
    {
        // The fixed amounts are easy to trace: 2 × 10.50 = 21.00 of goods, a discount of 10 taken
        // as a percentage is 2.10, and 2 × factor 6 makes 12 units. Changing one of them moves the
        // values expected in B2.
        exec("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario, desconto, frete, outros, vipi, basecalc, icms, codre, "
             "basest, aliqst, cfop_dest) VALUES (:c, :s, :p, 2, 6, 10.5, 10, 1.25, 0.5, 0.75, 21, 18, :r, 30, 12, :cf)",
             {{QStringLiteral("c"), compra}, {QStringLiteral("s"), seq}, {QStringLiteral("p"), produto},
              {QStringLiteral("r"), QString::fromLatin1(codre)}, {QStringLiteral("cf"), cfop}});
    }
    // Records the balance after a movement, not the quantity moved, so a later row for the same
    // product and tipo supersedes the earlier one.
    void saldo(int produto, const char *data, const char *tipo, const char *valor)
    {
        exec("INSERT INTO razaloja (codigo, data, movto, saldo, codfil, tipo) VALUES (:p, :d, 'CO', :s, 1, :t)",
             {{QStringLiteral("p"), produto}, {QStringLiteral("d"), QString::fromLatin1(data)},
              {QStringLiteral("s"), QString::fromLatin1(valor)}, {QStringLiteral("t"), QString::fromLatin1(tipo)}});
    }
    QStringList arquivo()
    {
        // A file that cannot be opened gives one marker line instead of an empty list, so a
        // missing export is recognisable in a failed comparison.
        QFile f(p.arquivo);
        return f.open(QIODevice::ReadOnly) ? LinhasDeArquivo(f.readAll()) : QStringList{QStringLiteral("(sem arquivo)")};
    }

    tScrittaParametros p;
};

TEST_F(ScrittaTeste, ConvencoesDosCampos)
{
    // Outer blanks are removed before padding, so the text starts at the field's first position.
    // Text that is too long is simply cut, whereas a number that is too long is refused.
    EXPECT_EQ(tExportaScritta::fStr(5, QStringLiteral("  AB  ")), QStringLiteral("AB   "));
    EXPECT_EQ(tExportaScritta::fStr(3, QStringLiteral("ABCDE")), QStringLiteral("ABC"));
    struct Caso
    {
        int largura, casas;
        Currency valor;
        const char *saida;   // null: does not fit
    };
    // The raw unit is one ten-thousandth, so fromRaw(12345600) is 1234.56; with two implied
    // decimals it becomes 123456, padded to eight digits. With casas 0 the shortest form is
    // written without its separator, which is why 17.5 turns into the digits 175.
    const Caso casos[] = {
        {8, 2, Currency::fromRaw(12345600), "00123456"},   // 1.234,56 in cents
        {6, 3, Currency::fromRaw(2500), "000250"},         // 0,25 with three decimals
        {5, 2, Currency::fromRaw(-15000), "00150"},        // the sign dropped
        {4, 2, Currency::fromRaw(1055), "0011"},           // rounded to cents
        {5, 0, Currency(18), "00018"},                     // shortest form
        {5, 0, Currency::fromRaw(175000), "00175"},        // 17,5 is written 175
        {3, 2, Currency(10), nullptr},                     // 1000 does not fit in 3
    };
    for (const Caso &c : casos) {
        QString s;
        const bool coube = tExportaScritta::fNum(c.largura, c.casas, c.valor, s);
        EXPECT_EQ(coube, c.saida != nullptr) << c.largura << "/" << c.casas;
        // After a refusal only the returned false is checked; the test promises nothing about the
        // content of s.
        if (c.saida) {
            EXPECT_EQ(s, QString::fromLatin1(c.saida));
        }
    }
    EXPECT_EQ(tExportaScritta::fDate(QDate(2024, 3, 5)), QStringLiteral("05032024"));
    EXPECT_EQ(tExportaScritta::fHora(QTime(9, 8, 7)), QStringLiteral("090807"));
}

TEST_F(ScrittaTeste, RegistrosNasPosicoes)
{
    // an NF-e receipt with its key, an NF-e receipt without one, and a paper
    // note, all from supplier 10; product 1 is named three times
    const char *chave = "35240301222333000181550010000012341000012345";
    // The ledger number 55 differs from the 1234 held in digits 26 to 34 of the key, so the number
    // field of B1 tells which of the two was used.
    compra(100, 10, "55", 55, chave, Currency::fromRaw(123400));
    item(100, 1, 1, 1102);
    item(100, 2, 3, 1403, "2");
    compra(101, 10, "55", 8123, nullptr);
    item(101, 1, 1, 1102);
    // Supplier 30 makes the second K1 block; receipts 100 and 101 share supplier 10 and therefore
    // one block.
    compra(102, 30, "01", 77, nullptr);
    item(102, 1, 1, 2102);
    // product 1: store 4, deposit 6 before the start; product 3 only below 0
    saldo(1, "2024-02-10 00:00:00", "L", "9");
    // The last balance of each kind before the start counts: 4 on the 20th supersedes 9 on the
    // 10th. With the deposit's 6 the opening stock is 10, written as 10000 with three decimals in
    // M2.
    saldo(1, "2024-02-20 00:00:00", "L", "4");
    saldo(1, "2024-02-21 00:00:00", "D", "6");
    saldo(1, "2024-03-02 00:00:00", "L", "100");   // after the start: not counted
    // The balances -2 and 0 add up to a negative stock, so product 3 gets an M1 but no M2.
    saldo(3, "2024-02-20 00:00:00", "L", "-2");
    saldo(3, "2024-02-20 00:00:00", "D", "0");

    ExportaScritta(p);
    const QStringList l = arquivo();
    QStringList tipos;
    for (const QString &s : l) tipos << s.left(2);
    // Checks the nesting in one go: items follow their note, contacts their supplier, and opening
    // stock its product.
    EXPECT_EQ(tipos.join(u' '), QStringLiteral("A0 A1 B1 B2 B2 B1 B2 B1 B2 K1 K2 K2 K3 K1 M1 M2 M1"));

    const QString a0 = l[0];
    EXPECT_EQ(a0, QStringLiteral("A0|0204202409080701032024" "31032024") + tExportaScritta::fStr(40, QStringLiteral("OPERADOR")));
    const QString a1 = l[1];
    // The last field checked starts at 244 and is 8 wide, so it ends at 244 + 8 - 1 = 251, the
    // record's length. The same sum closes B1 at 478 and B2 at 617.
    EXPECT_EQ(a1.size(), 251);
    EXPECT_EQ(em(a1, 4, 8), QStringLiteral("00000001"));
    EXPECT_EQ(em(a1, 12, 70).trimmed(), QStringLiteral("COMERCIO EXEMPLO LTDA"));
    EXPECT_EQ(em(a1, 82, 40).trimmed(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(em(a1, 122, 6), QStringLiteral("000120"));
    EXPECT_EQ(em(a1, 188, 2), QStringLiteral("SP"));
    EXPECT_EQ(em(a1, 190, 8), QStringLiteral("01001000"));
    EXPECT_EQ(em(a1, 198, 18).trimmed(), QStringLiteral("11222333000181"));
    EXPECT_EQ(em(a1, 216, 14).trimmed(), QStringLiteral("110042490114"));
    EXPECT_EQ(em(a1, 244, 8), QStringLiteral("03550308"));

    const QStringList b1 = DoTipo(l, "B1");
    // ASSERT rather than EXPECT, because the indexes used below would run past the end of a
    // shorter list.
    ASSERT_EQ(b1.size(), 3);
    for (const QString &b : b1) {
        EXPECT_EQ(b.size(), 478);
        EXPECT_EQ(em(b, 1, 4), QStringLiteral("B1|E"));
        EXPECT_EQ(em(b, 74, 6), QStringLiteral("N00000"));
        EXPECT_EQ(em(b, 270, 8), QStringLiteral("02042024"));
        EXPECT_EQ(em(b, 278, 7), QStringLiteral("000N0 N"));
        EXPECT_EQ(em(b, 477, 2), QStringLiteral("02"));
    }
    // the NF-e with a key: the key's number and the key itself
    EXPECT_EQ(em(b1[0], 5, 3), QStringLiteral("NE "));
    EXPECT_EQ(em(b1[0], 8, 3), QStringLiteral("1  "));
    EXPECT_EQ(em(b1[0], 13, 9), QStringLiteral("000001234"));
    EXPECT_EQ(em(b1[0], 22, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(em(b1[0], 42, 16), QStringLiteral("0303202405032024"));
    // The note has items under 1102 and 1403; its head carries the code of the first.
    EXPECT_EQ(em(b1[0], 58, 8), QStringLiteral("1102    "));
    EXPECT_EQ(em(b1[0], 163, 14), QStringLiteral("00000000001234"));
    EXPECT_EQ(em(b1[0], 433, 44), QString::fromLatin1(chave));
    // "NE" without a key keeps the ledger number and blank key positions
    EXPECT_EQ(em(b1[1], 5, 3), QStringLiteral("NE "));
    EXPECT_EQ(em(b1[1], 13, 9), QStringLiteral("000008123"));
    EXPECT_EQ(em(b1[1], 433, 44), QString(44, u' '));
    EXPECT_EQ(em(b1[2], 5, 3), QStringLiteral("NF "));
    EXPECT_EQ(em(b1[2], 22, 14), QStringLiteral("11444777000161"));

    const QStringList b2 = DoTipo(l, "B2");
    ASSERT_EQ(b2.size(), 4);
    const QString i1 = b2[0];
    EXPECT_EQ(i1.size(), 617);
    EXPECT_EQ(em(i1, 1, 4) + em(i1, 5, 3) + em(i1, 13, 9), QStringLiteral("B2|ENE 000001234"));
    EXPECT_EQ(em(i1, 36, 8), QStringLiteral("1102    "));
    EXPECT_EQ(em(i1, 44, 13).trimmed(), QStringLiteral("1"));
    // Quantities have three implied decimals and amounts two: 12 units read 12000, while 21.00
    // reads 2100 in the field checked next.
    EXPECT_EQ(em(i1, 107, 14), QStringLiteral("00000000012000"));   // 2 × factor 6
    EXPECT_EQ(em(i1, 142, 14), QStringLiteral("00000000002100"));   // 2 × 10,50
    EXPECT_EQ(em(i1, 156, 14), QStringLiteral("00000000000125"));
    EXPECT_EQ(em(i1, 184, 14), QStringLiteral("00000000000210"));   // 10% of 21,00
    EXPECT_EQ(em(i1, 198, 14), QStringLiteral("00000000000050"));
    EXPECT_EQ(em(i1, 264, 14), QStringLiteral("00000000000075"));
    // The rate has two implied decimals in five positions, so 18 becomes 01800.
    EXPECT_EQ(em(i1, 278, 5), QStringLiteral("01800"));
    EXPECT_EQ(em(i1, 302, 14), QStringLiteral("00000000002100"));
    EXPECT_EQ(em(i1, 316, 14), QStringLiteral("00000000000378"));   // 18% of 21,00
    EXPECT_EQ(em(i1, 344, 2), QStringLiteral("00"));
    EXPECT_EQ(em(i1, 356, 14), QStringLiteral("00000000003000"));
    EXPECT_EQ(em(i1, 370, 14), QStringLiteral("00000000000360"));   // 12% of 30,00
    EXPECT_EQ(em(i1, 548, 70), QString(70, u'0'));
    // tax code 2 carries no ICMS base nor rate
    EXPECT_EQ(em(b2[1], 278, 5) + em(b2[1], 302, 14) + em(b2[1], 316, 14), QString(33, u'0'));

    // one K block per supplier, in order of first appearance
    const QStringList k1 = DoTipo(l, "K1");
    ASSERT_EQ(k1.size(), 2);
    EXPECT_EQ(k1[0].size(), 453);
    EXPECT_EQ(em(k1[0], 4, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(em(k1[0], 18, 60).trimmed(), QStringLiteral("CLIENTE SP"));
    // K1 holds the CNPJ twice: digits only at position 4, and with its punctuation here.
    EXPECT_EQ(em(k1[0], 78, 18).trimmed(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(em(k1[0], 138, 70).trimmed(), QStringLiteral("AV BRASIL"));
    EXPECT_EQ(em(k1[0], 248, 40).trimmed(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(em(k1[0], 288, 8), QStringLiteral("03550308"));
    EXPECT_EQ(em(k1[0], 296, 2), QStringLiteral("SP"));
    EXPECT_EQ(em(k1[0], 298, 8), QStringLiteral("04567000"));
    EXPECT_EQ(em(k1[0], 338, 7), QStringLiteral("0001058"));
    EXPECT_EQ(em(k1[0], 345, 100).trimmed(), QStringLiteral("vendas@fornec.com"));
    // fone2 has no digits: two K2, the fax of kind 3
    const QStringList k2 = DoTipo(l, "K2");
    ASSERT_EQ(k2.size(), 2);
    EXPECT_EQ(k2[0], QStringLiteral("K2|11222333000181") + tExportaScritta::fStr(18, QStringLiteral("1133334444")) + QString(26, u' ') + u'1');
    EXPECT_EQ(k2[1].right(1), QStringLiteral("3"));
    EXPECT_EQ(DoTipo(l, "K3"), QStringList{QStringLiteral("K3|11222333000181") + tExportaScritta::fStr(30, QStringLiteral("JOAO")) +
                                           QString(28, u' ') + u'M'});

    // one M1 per product; M2 only for a positive opening stock
    const QStringList m1 = DoTipo(l, "M1");
    ASSERT_EQ(m1.size(), 2);
    EXPECT_EQ(m1[0].size(), 402);
    EXPECT_EQ(em(m1[0], 4, 13).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(em(m1[0], 17, 13), QStringLiteral("7891000100103"));
    EXPECT_EQ(em(m1[0], 30, 50).trimmed(), QStringLiteral("CANETA"));
    // Two weights side by side, eight digits each with three decimals: 0.25 gives 00000250 and 0.3
    // gives 00000300. Cost and price below also take three decimals, the margin two.
    EXPECT_EQ(em(m1[0], 80, 16), QStringLiteral("0000025000000300"));
    EXPECT_EQ(em(m1[0], 99, 14), QStringLiteral("00000000005500"));
    EXPECT_EQ(em(m1[0], 113, 5), QStringLiteral("04550"));
    EXPECT_EQ(em(m1[0], 118, 14), QStringLiteral("00000000009900"));
    EXPECT_EQ(em(m1[0], 132, 8), QStringLiteral("21069090"));
    EXPECT_EQ(em(m1[0], 148, 4), QStringLiteral("2000"));   // genre and CST "000" of "T"
    EXPECT_EQ(em(m1[0], 157, 5), QStringLiteral("00018"));
    EXPECT_EQ(em(m1[0], 260, 6), QStringLiteral("UN    "));
    EXPECT_EQ(em(m1[0], 276, 2), QStringLiteral("01"));
    EXPECT_EQ(em(m1[1], 17, 13), QString(13, u'0'));   // no barcode that counts
    EXPECT_EQ(em(m1[1], 149, 3), QStringLiteral("060"));
    EXPECT_EQ(DoTipo(l, "M2"), QStringList{QStringLiteral("M2|1            001000000000010000") + QString(30, u'0')});
}

TEST_F(ScrittaTeste, ParadasDaExportacao)
{
    compra(100, 10, "01", 5, nullptr);
    item(100, 1, 1, 1102);
    item(100, 2, 3, 1102);
    // a weight that does not fit its eight positions: no file, the record,
    // field and value named
    {
        // An older export is planted at the target path to show that this stop does not leave it
        // there to be mistaken for a new one. The inner block closes the file before the export
        // runs.
        QFile velho(p.arquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    // With three decimals this weight needs the nine digits 123456789.
    exec("UPDATE estoque SET pesol = 123456.789 WHERE codigo = 3");
    EXPECT_EQ(Recusa([&] { ExportaScritta(p); }),
              QStringLiteral("O valor 123.456,789 do campo \"peso líquido\" do registro M1 não cabe em 8 posições.\nA exportação foi interrompida."));
    EXPECT_FALSE(QFile::exists(p.arquivo));

    // an unknown exit situation stops with what was written
    exec("UPDATE estoque SET pesol = 0, icms_sai = 'X' WHERE codigo = 3");
    EXPECT_EQ(Recusa([&] { ExportaScritta(p); }), QStringLiteral("CST do item cód. 3 não tratado: 'X'."));
    QStringList tipos;
    for (const QString &s : arquivo()) tipos << s.left(2);
    // Unlike the width stop, this one leaves the file in place, ending at the M1 of product 1,
    // just before the product that stopped it. No balances were stored, so there is no M2.
    EXPECT_EQ(tipos.join(u' '), QStringLiteral("A0 A1 B1 B2 B2 K1 K2 K2 K3 M1"));

    tScrittaParametros q = p;
    q.arquivo = pasta() + QStringLiteral("/nao/existe/Scritta.txt");
    EXPECT_EQ(Recusa([&] { ExportaScritta(q); }), QStringLiteral("Pasta informada para o arquivo é inválida."));
    // Starting again from p restores the valid path, so the date order, 1 April after 31 March, is
    // the only cause left for a refusal.
    q = p;
    q.inicio = QDate(2024, 4, 1);
    EXPECT_EQ(Recusa([&] { ExportaScritta(q); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ScrittaTeste, Tela)
{
    TFormFisco_Scritta f;
    f.show();
    EXPECT_EQ(f.edtArq->text(), DiretorioDados() + QStringLiteral("/Scritta.txt"));
    f.edtDt1->SetData(p.inicio);
    f.edtDt2->SetData(p.fim);
    // Cleared so that the last message read below belongs to this click.
    mensagens.limpa();
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // The form writes to the path in its own edit, under the data folder, and not to p.arquivo.
    QFile a(f.edtArq->text());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(LinhasDeArquivo(a.readAll()).size(), 2);   // A0 and A1 of an empty period
}

} // namespace
