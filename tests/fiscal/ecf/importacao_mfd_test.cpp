// Import of an ECF detail-memory file: a small hand-made file with two Z
// reductions of one ECF, three coupons and their items.
#include "fiscal/FiscalTeste.h"
#include "common/Povoado.h"

#include "fiscal/escrituracao/UnitFuncoesFisco_TDM.h"
#include "fiscal/ecf/UnitSupImportMovEcfMFD.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The path starts from the ORVAN_SOURCE_DIR variable. If it is not set, the path becomes relative
// to the working directory and opening the fixture is likely to fail.
QString fixture() { return QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/fiscal/ecf/dados/movimento.txt")); }
// Exactly 20 characters, the width of the serial field. It has to equal the serial in the fixture,
// since the import finds the ECF in fc_ecf by it.
const QString kSerial = QStringLiteral("BE091010100011223344");

// The E12 header of the fixture's ECF, for lines built in a test.
QString cabecalho(const char *tipo, const QString &serial = kSerial)
{
    // Fixed-width layout: 3 for the type, 20 for the serial, a space, 20 for the model and 2 more,
    // so a test's own data starts at column 47. leftJustified pads but does not cut; a serial
    // longer than 20 would shift each later field.
    return QString::fromLatin1(tipo) + serial.leftJustified(20) + QLatin1Char(' ') + QStringLiteral("MP-4000 TH FI").leftJustified(20) +
           QStringLiteral("01");
}

}  // namespace

// Seeds one registered ECF and the products that the fixture's items should resolve to, and offers
// helpers to extend the fixture, count rows and look up a sale by its coupon.
class ImportacaoMfdTest : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        // The ECF gets code 7, which the imported reductions and coupons must carry; vendaDoCupom
        // filters on it.
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (7, :s, 1)", {{QStringLiteral("s"), kSerial}});
        exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895')");
        // Two products start with ARROZ so that the search by description has to choose between
        // them; code 6 is expected to win over 8.
        produto(6, "ARROZ TIPO 1", "PC", "F", 10);
        produto(8, "ARROZ INTEGRAL", "PC", "F", 12);
        // The catch-all product, which the import uses for an item it cannot match by barcode,
        // code or description.
        produto(999999, "DIVERSOS", "UN", "T", 0);
    }

    // The fixture with `extra` lines appended, in the test's folder.
    QString variante(const QStringList &extra)
    {
        QFile orig(fixture());
        EXPECT_TRUE(orig.open(QIODevice::ReadOnly));
        QByteArray dados = orig.readAll();
        // Records end in CR LF and are Latin-1, one byte per character, so that fixed columns keep
        // their positions. The fixture must itself end with a line break, or the first extra
        // record would run into its last line.
        for (const QString &l : extra) dados += l.toLatin1() + "\r\n";
        // The same name is reused on each call and truncated, so a variant holds the fixture plus
        // the latest extra lines and nothing from an earlier call.
        const QString nome = QDir(pasta()).filePath(QStringLiteral("variante.txt"));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
        return nome;
    }

    // The table name is joined into the SQL because a name cannot be bound as a parameter; pass
    // literals only.
    int linhas(const char *tabela) { return conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)); }
    void nadaGravado()
    {
        // The tables an import writes to: reductions and their totalizers, sales, coupons and
        // items. A failed import must leave them all empty, and the trace names the table that is
        // not.
        for (const char *t : {"fc_regs", "fc_regsecf", "fc_regsi", "venda", "fc_ecfops", "vendai"})
            EXPECT_EQ(linhas(t), 0) << t;
    }
    // A null value comes back as an empty string, so this cannot tell null from blank; the test
    // for a sale that is not cancelled uses valor and isNull instead.
    QString texto(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toString().trimmed(); }
    Currency dinheiro(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)); }
    // Coupon numbers belong to one ECF, so the lookup needs the ECF code as well as the coo. The
    // sale code is generated by the import and cannot be written into a test.
    int vendaDoCupom(int coo) { return conta(QStringLiteral("SELECT codvnd FROM fc_ecfops WHERE coo = :c AND ecfcod = 7"), {{QStringLiteral("c"), coo}}); }
};

TEST_F(ImportacaoMfdTest, ScreenImportsReductionsAndTheirTotalizers)
{
    TFormSupImportMovEcfMFD form;
    form.show();
    form.Controle<QLineEdit>(QStringLiteral("edtArq"))->setText(fixture());
    form.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Importação concluída com sucesso."));
    // The screen asks this before it imports and the test harness answers yes unless told
    // otherwise, so the question shows up among the messages.
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Dados OK?")));

    ASSERT_EQ(linhas("fc_regs"), 2);
    // The key is generated, so the reduction is found by its counter, 101. The second reduction of
    // the file is checked by count alone.
    const int z = conta(QStringLiteral("SELECT r.codigo FROM fc_regs r JOIN fc_regsecf e ON e.codigo = r.codigo WHERE e.ecfcrz = 101"));
    const ParametrosSql pz{{QStringLiteral("z"), z}};
    EXPECT_EQ(texto(QStringLiteral("SELECT especie || '/' || serie || '/' || obs || '/' || posicao FROM fc_regs WHERE codigo = :z"), pz),
              QStringLiteral("2D/ECF/CONVERSAO TDM/F"));
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_regs WHERE codigo = :z"), pz), 50);
    EXPECT_EQ(conta(QStringLiteral("SELECT resp FROM fc_regs WHERE codigo = :z"), pz), 999999);
    // The emission carries the time the reduction was printed, while ecfdtmovto below is compared
    // as a plain date.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtemissao FROM fc_regs WHERE codigo = :z"), pz).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(23, 30)));
    EXPECT_EQ(conta(QStringLiteral("SELECT codecf FROM fc_regsecf WHERE codigo = :z"), pz), 7);
    EXPECT_EQ(conta(QStringLiteral("SELECT ecfcro FROM fc_regsecf WHERE codigo = :z"), pz), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT ecfdtmovto FROM fc_regsecf WHERE codigo = :z"), pz).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vndbruta FROM fc_regsecf WHERE codigo = :z"), pz), Currency(250));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT canc_icm FROM fc_regsecf WHERE codigo = :z"), pz), Currency(7));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT desc_icm FROM fc_regsecf WHERE codigo = :z"), pz), Currency(3));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT acres_icm + canc_iss + desc_iss + acres_iss + opnf FROM fc_regsecf WHERE codigo = :z"), pz),
              Currency(0));

    // One row per valued fiscal totalizer: OPNF, DT, CAN-T and the zero total give none.
    struct Linha {
        // The fields stand in the order of the SELECT below, so that the loop can compare them by
        // position; ipi has no field because it is expected to be zero in each row.
        int codfisco;
        const char *tipoop, *tipoaliq;
        Currency base, aliq;
        // Position of the rate in the ECF's table, 0 where the totalizer has no rate. It is also
        // the last sort key of the query.
        int indice;
        Currency tributado, isento, outros;
    };
    // Taxed rows carry base, rate and tax: 50 at 18 % gives 9 and 150 at 12 % gives 18. The others
    // leave base and rate at zero and put their value under isento or outros. The list must stay
    // in the query's sort order, since both are walked in step.
    const QList<Linha> esperado{
        {5102, "1", "I", Currency(50), Currency(18), 1, Currency(9), Currency(0), Currency(0)},
        {5102, "1", "I", Currency(150), Currency(12), 3, Currency(18), Currency(0), Currency(0)},
        {5102, "2", "I", Currency(0), Currency(0), 0, Currency(0), Currency(20), Currency(0)},
        {5102, "4", "I", Currency(0), Currency(0), 0, Currency(0), Currency(0), Currency(5)},
        {5405, "5", "I", Currency(0), Currency(0), 0, Currency(0), Currency(0), Currency(30)},
        {5405, "5", "S", Currency(0), Currency(0), 0, Currency(0), Currency(0), Currency(10)},
    };
    TQuery q;
    // SQL_Consulta returns the number of rows. This is an ASSERT because with fewer rows the loop
    // would go on reading past the end of the result.
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT codfisco, tipoop, tipoaliq, basecalc, aliq, indicealiq, tributado, isento, outros, ipi "
                                          "FROM fc_regsi WHERE codigo = :z ORDER BY codfisco, tipoop, tipoaliq, indicealiq"),
                           pz, &q),
              esperado.size());
    for (const Linha &e : esperado) {
        // Without this trace a failure in the loop would not say which of the six totalizers it
        // belongs to.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(e.codfisco).arg(QString::fromLatin1(e.tipoop), QString::fromLatin1(e.tipoaliq)).toStdString());
        EXPECT_EQ(q.Fields(0).AsInteger(), e.codfisco);
        // The text is trimmed because a fixed-length column comes back padded with blanks.
        EXPECT_EQ(q.Fields(1).AsString().trimmed(), QString::fromLatin1(e.tipoop));
        EXPECT_EQ(q.Fields(2).AsString().trimmed(), QString::fromLatin1(e.tipoaliq));
        EXPECT_EQ(Currency::fromVariant(q.Fields(3).Value()), e.base);
        EXPECT_EQ(Currency::fromVariant(q.Fields(4).Value()), e.aliq);
        EXPECT_EQ(q.Fields(5).AsInteger(), e.indice);
        EXPECT_EQ(Currency::fromVariant(q.Fields(6).Value()), e.tributado);
        EXPECT_EQ(Currency::fromVariant(q.Fields(7).Value()), e.isento);
        EXPECT_EQ(Currency::fromVariant(q.Fields(8).Value()), e.outros);
        EXPECT_EQ(Currency::fromVariant(q.Fields(9).Value()), Currency(0));
        q.Next();
    }
}

TEST_F(ImportacaoMfdTest, CouponsBecomeSalesWithTheirItems)
{
    // Calls the import directly, without the screen and its question.
    ASSERT_TRUE(tdm_ImportaArquivo(fixture()));
    ASSERT_EQ(linhas("venda"), 3);
    const int v40 = vendaDoCupom(40), v41 = vendaDoCupom(41), v60 = vendaDoCupom(60);
    const ParametrosSql p40{{QStringLiteral("v"), v40}};
    // The coupon number is kept in codoff, while codigo is the generated sale code that the items
    // refer to.
    EXPECT_EQ(conta(QStringLiteral("SELECT codoff FROM venda WHERE codigo = :v"), p40), 40);
    EXPECT_EQ(valor(QStringLiteral("SELECT data FROM venda WHERE codigo = :v"), p40).toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
    // The sale's value is net: its items add up to 15 + 80 + 10 = 105, and the discount of 5,
    // stored as -5 in descacres, brings it to 100.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM venda WHERE codigo = :v"), p40), Currency(100));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT descacres FROM venda WHERE codigo = :v"), p40), Currency(-5));
    EXPECT_EQ(texto(QStringLiteral("SELECT condicao || flagvnd FROM venda WHERE codigo = :v"), p40), QStringLiteral("1CF"));
    EXPECT_EQ(conta(QStringLiteral("SELECT resp FROM venda WHERE codigo = :v"), p40), 999999);
    EXPECT_TRUE(valor(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = :v"), p40).isNull());
    // Coupon 41 was cancelled. It is still imported as a sale, with cancelado filled in and its
    // item marked "CANC", where a valid sale has null.
    EXPECT_FALSE(texto(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = :v"), {{QStringLiteral("v"), v41}}).isEmpty());
    // the coupon row carries the receipt counter, the operation and its time
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(ccf AS INT) || '/' || CAST(gnf AS INT) || '/' || CAST(grg AS INT) || '/' || "
                                   "CAST(cdc AS INT) || '/' || flagop FROM fc_ecfops WHERE coo = 40"), {}),
              QStringLiteral("10/0/0/0/RV"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dthorafinal FROM fc_ecfops WHERE coo = 40"), {}).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(12, 0)));

    // Barcode, short product code, description prefix (the lowest code of
    // the ARROZ products) and nothing found; 3 quantity decimals.
    struct Item {
        int venda, seq, produto;
        // Compared as Currency and not as double, so the fractional quantity and the amounts match
        // exactly.
        Currency quant, unitario, subtotal;
        const char *aliquota;
    };
    // Currency counts in ten-thousandths, so raw 15000 is 1.5 and 1.5 x 10 gives the subtotal of
    // 15. The list follows the query's order by sale and sequence, which relies on coupons 40, 41
    // and 60 getting rising sale codes.
    const QList<Item> itens{
        {v40, 1, 1, Currency::fromRaw(15000), Currency(10), Currency(15), "T1200"},
        {v40, 2, 2, Currency(1), Currency(80), Currency(80), "T1800"},
        {v40, 3, 6, Currency(1), Currency(10), Currency(10), "F"},
        {v41, 1, 999999, Currency(2), Currency(10), Currency(20), "CANC"},
        {v60, 1, 1, Currency(2), Currency(10), Currency(20), "T1800"},
    };
    TQuery q;
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT nvenda, seq, codprod, quant, unitario, subtotal, aliquota FROM vendai ORDER BY nvenda, seq"),
                           {}, &q),
              itens.size());
    for (const Item &e : itens) {
        SCOPED_TRACE(e.aliquota);
        EXPECT_EQ(q.Fields(0).AsInteger(), e.venda);
        EXPECT_EQ(q.Fields(1).AsInteger(), e.seq);
        EXPECT_EQ(q.Fields(2).AsInteger(), e.produto);
        EXPECT_EQ(Currency::fromVariant(q.Fields(3).Value()), e.quant);
        EXPECT_EQ(Currency::fromVariant(q.Fields(4).Value()), e.unitario);
        EXPECT_EQ(Currency::fromVariant(q.Fields(5).Value()), e.subtotal);
        EXPECT_EQ(q.Fields(6).AsString().trimmed(), QString::fromLatin1(e.aliquota));
        q.Next();
    }
}

TEST_F(ImportacaoMfdTest, RunningTheFileAgainBooksNothingTwice)
{
    ASSERT_TRUE(tdm_ImportaArquivo(fixture()));
    const int v40 = vendaDoCupom(40);
    // Spoils the stored quantities so that the second run can be told apart from one that merely
    // skips sales it already knows.
    exec("UPDATE vendai SET quant = 99 WHERE nvenda = :v", {{QStringLiteral("v"), v40}});
    ASSERT_TRUE(tdm_ImportaArquivo(fixture()));
    EXPECT_EQ(linhas("fc_regs"), 2);
    // Six totalizers from reduction 101, as listed in the screen test, and one from the other
    // reduction.
    EXPECT_EQ(linhas("fc_regsi"), 7);
    EXPECT_EQ(linhas("venda"), 3);
    EXPECT_EQ(linhas("fc_ecfops"), 3);
    // The sale keeps its code when it is imported again, so whatever refers to it stays valid.
    EXPECT_EQ(vendaDoCupom(40), v40);
    // The items of a sale already imported are written again from the file.
    EXPECT_EQ(linhas("vendai"), 5);
    // Together with the unchanged count of five this shows that the items were replaced: appended
    // ones would make ten, and skipped ones would still hold 99.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM vendai WHERE quant = 99")), 0);
}

TEST_F(ImportacaoMfdTest, BadRecordWritesNothingAndNamesTheLine)
{
    // nome labels the case in a failure, linha is the record added to the good file, and inicio is
    // the message text expected before that record is quoted.
    struct Caso {
        const char *nome;
        QString linha;
        QString inicio;
    };
    const QString mf = QStringLiteral("MP-4000 TH FI");
    // The first three are records whose parent is not in the file: a totalizer without its
    // reduction, a coupon without its E12, an item without its coupon. The fourth has a letter
    // inside a number, so the text of the failed conversion is reported instead.
    const QList<Caso> casos{
        {"E13 sem reducao", cabecalho("E13") + QStringLiteral("00099901T18000000000001000"),
         QStringLiteral("Falha ao escriturar registro E13 do TDM em processo.\nLinha: ")},
        {"E14 apos meia-noite", cabecalho("E14") + QStringLiteral("00001300004520261203000000000010000000000000000V0000000000000V00000000001000N"),
         QStringLiteral("Falha ao escriturar registro E14 do TDM em processo.\nE12 correspondente não encontrado.\n--\nLinha: ")},
        {"E15 sem cupom", cabecalho("E15") + QStringLiteral("0000700000120011             CANETA                                                                                              0000002UN 0000100000000000000000000000000000200001T1800N000000000000000000000000000000000T02"),
         QStringLiteral("Falha ao escriturar regisro E15 do TDM em processo.\nLinha: ")},
        {"numero invalido", cabecalho("E12") + QStringLiteral("0001A3000090000002202612032026120322100000000000002000N"),
         QStringLiteral("'0001A3' não é um valor inteiro válido.\nLinha: ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.limpa();
        // The bad record comes after the whole good fixture, so plenty of valid data has been read
        // by the time it fails.
        EXPECT_FALSE(tdm_ImportaArquivo(variante({c.linha})));
        const QString msg = mensagens.ultimo();
        // The message quotes the record in full, right after the reason.
        EXPECT_TRUE(msg.startsWith(c.inicio + c.linha)) << msg.toStdString();
        // Lines are counted from 1: the fixture has 23, so the added one is number 24.
        EXPECT_TRUE(msg.endsWith(QStringLiteral("(linha nº 24 do arquivo)"))) << msg.toStdString();
        // Checked inside the loop, which also keeps the cases independent: each one starts from
        // empty tables.
        nadaGravado();
    }
    // A missing file is reported through the return value and a message that names the path, not
    // through an exception.
    EXPECT_FALSE(tdm_ImportaArquivo(QDir(pasta()).filePath(QStringLiteral("falta.txt"))));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Arquivo TDM informado não encontrado: '") + QDir(pasta()).filePath(QStringLiteral("falta.txt")) +
                                      QStringLiteral("'."));
}

TEST_F(ImportacaoMfdTest, UnregisteredEcfLaterInTheFileUndoesTheWholeImport)
{
    // Also 20 characters, so the added E12 is well formed. What is wrong is not the record but
    // that no fc_ecf row has this serial.
    const QString outro = QStringLiteral("ZZ000000000000000001");
    const QString arq = variante({cabecalho("E12", outro) + QStringLiteral("000001000010000001202612012026120123000000000000001000N")});
    EXPECT_FALSE(tdm_ImportaArquivo(arq));
    const QString msg = mensagens.ultimo();
    // This failure arises while writing, so its text opens with the transaction notice, and the
    // cause is looked for further on with contains.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Falha no processamento da transação atual."))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("ECF com nº fabricação '") + outro + QStringLiteral("' não encontrado.\nEfetue o cadastramento e tente novamente.")))
        << msg.toStdString();
    // The reductions and coupons of the registered ECF come earlier in the file and are undone
    // too; an import is stored whole or not at all.
    nadaGravado();

    // Once the ECF is registered the same file goes through.
    exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (8, :s, 2)", {{QStringLiteral("s"), outro}});
    EXPECT_TRUE(tdm_ImportaArquivo(arq));
    // Two reductions from the fixture plus the one of the ECF just registered. Nothing left by the
    // failed run gets in the way.
    EXPECT_EQ(linhas("fc_regs"), 3);
}

TEST_F(ImportacaoMfdTest, StockPostingOfImportedSalesRunsOnce)
{
    // The sales have to be imported first, because the stock postings are tied to the codes of the
    // sales they come from.
    ASSERT_TRUE(tdm_ImportaArquivo(fixture()));
    // Known codes only: the balance routine cannot yet take product 999999 on
    // PostgreSQL (its balance seal overflows an integer).
    produto(999, "AVULSO", "UN", "T", 0);
    exec("INSERT INTO estcod (codigo, ean) VALUES (6, '7890000000001')");
    TFormSupImportMovEcfMFD form;
    form.show();
    form.Controle<QLineEdit>(QStringLiteral("edtArq"))->setText(fixture());
    mensagens.limpa();
    form.btnAtuEstoqueTDMClick();
    // A question first, then the closing message; the exact list also shows that no warning was
    // raised in between.
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma atualização do Estoque dos itens discriminados no arquivo informado?"),
                                               QStringLiteral("Concluído.")}));
    const int v40 = vendaDoCupom(40);
    // As many postings as the file has items, with the cancelled coupon's item counted among them.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'VE'")), 5);
    TQuery q;
    // A posting is traced to its item by two texts: processo holds the sale code and info the
    // item's sequence in brackets, here "(1)". That is why the code is turned into a string for
    // the parameter.
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo, quant, unitario, data FROM razaloja WHERE processo = :p AND info = '(1)'"),
                           {{QStringLiteral("p"), QString::number(v40)}}, &q),
              1);
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    // Goods sold leave the stock, so the 1.5 of the item is posted as -1.5.
    EXPECT_EQ(Currency::fromVariant(q.Fields(1).Value()), -Currency::fromRaw(15000));
    EXPECT_EQ(Currency::fromVariant(q.Fields(2).Value()), Currency(10));
    // The posting takes the date and time of the coupon, not the moment the button was pressed.
    EXPECT_EQ(q.Fields(3).AsDateTime(), QDateTime(QDate(2026, 12, 1), QTime(12, 0)));

    // A second run skips the items already posted; a declined question posts nothing.
    form.btnAtuEstoqueTDMClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'VE'")), 5);
    // Queues a "no" for the next question; until now the questions were accepted.
    mensagens.respostas = {false};
    mensagens.limpa();
    form.btnAtuEstoqueTDMClick();
    // Only the question appears. After a refusal the routine stops without "Concluído."
    EXPECT_EQ(mensagens.textos().size(), 1);
}

TEST_F(ImportacaoMfdTest, StockPostingStopsOnMissingFileOrEcf)
{
    TFormSupImportMovEcfMFD form;
    form.show();
    form.Controle<QLineEdit>(QStringLiteral("edtArq"))->setText(QDir(pasta()).filePath(QStringLiteral("falta.txt")));
    // The screen refuses a missing file with an error that ends the click.
    EXPECT_EQ(Recusa([&] { form.btnAtuEstoqueTDMClick(); }), QStringLiteral("Arquivo informado no caminho abaixo não encontrado."));
    // With the table empty, the serial in the fixture no longer matches a registered ECF.
    exec("DELETE FROM fc_ecf");
    mensagens.limpa();
    // Called directly, the routine reports the unknown ECF by returning false with a message, and
    // it posts nothing.
    EXPECT_FALSE(tdm_AtualizaEstoque(fixture()));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de ECF com serial '") + kSerial + QStringLiteral("' não encontrado."));
    EXPECT_EQ(linhas("razaloja"), 0);
}

TEST(AliquotaItemMfd, TotalizerCodes)
{
    // The two leading digits are the totalizer's index and are dropped: "01T1800" gives "T1800".
    // I, F and N totalizers shrink to their letter, so "FS1" gives "F". The CAN- codes become
    // "CANC" in upper or lower case, and "OPNF" and "DT" pass through unchanged.
    const QList<std::pair<const char *, const char *>> casos{
        {"01T1800", "T1800"}, {"02S0500", "S0500"}, {"I1", "I"}, {"FS1", "F"}, {"N1", "N"},
        {"CAN-T", "CANC"},    {"can-s", "CANC"},    {"OPNF", "OPNF"}, {"DT", "DT"},
    };
    for (const auto &[cod, esperado] : casos)
        EXPECT_EQ(tdm_AliquotaItem(QString::fromLatin1(cod)), QString::fromLatin1(esperado)) << cod;
}
