/*
 * Runs the store for invoice operation types against a test database: saving a type with its tax
 * rules, loading the list into memory, and a text file export and import. Types live in fc_nfop
 * and their rules in fc_nfopi, joined by codigo. The tests write through the fixture's grava, then
 * check the tables by SQL and the list through OperacoesNFe(), which is filled by
 * CarregaOperacoesNFe() once NfeCadOp is TRUE.
 */
#include "FiscalTeste.h"

#include "frame/db/Transacao.h"

#include <QFile>
#include <QTemporaryDir>

class OperacoesTeste : public FiscalTeste
{
protected:
    // Wraps the save in its own transaction and confirms it, so later queries and loads see the
    // result. Code 0 asks for a new code, which is returned; another value is used as given, so 7
    // is stored as 7.
    int grava(int codigo, const char *desc, QList<tNfe_OpTributos> regras)
    {
        TransacaoSql t;
        const int c = GravaOperacaoNFe(codigo, QString::fromUtf8(desc), 5102, 6102, regras);
        t.Confirma();
        return c;
    }
};

TEST_F(OperacoesTeste, GravarSubstituiOTipoInteiro)
{
    const int venda = grava(0, "VENDA", {});
    EXPECT_GT(venda, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfopi")), 0);
    grava(venda, "VENDA", {{QStringLiteral("10,60"), QStringLiteral("201,202"), 5405, 6404}, {QStringLiteral("00"), QString(), 5102, 6102}});
    // Saving the same code again replaces the type and its rules: one type and two rules remain,
    // not four, and seq runs 1 to 2 again. The trailing space is deliberate, since the loaded
    // description must come back as "VENDA".
    grava(venda, "VENDA ", {{QStringLiteral("10,60"), QStringLiteral("201,202"), 5405, 6404}, {QStringLiteral("00"), QString(), 5102, 6102}});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfop")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfopi WHERE codigo = :c"), {{QStringLiteral("c"), venda}}), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(seq) FROM fc_nfopi")), 2);

    Config(QStringLiteral("NfeCadOp"), QStringLiteral("TRUE"));
    CarregaOperacoesNFe();
    ASSERT_EQ(OperacoesNFe().size(), 1);
    EXPECT_EQ(OperacoesNFe()[0].descricao, QStringLiteral("VENDA"));
    ASSERT_EQ(OperacoesNFe()[0].tributos.size(), 2);
    EXPECT_EQ(OperacoesNFe()[0].tributos[1].csosn, QString());
    EXPECT_EQ(OperacoesNFe()[0].tributos[0].cfop2, 6404);
}

TEST_F(OperacoesTeste, ExportarEImportarRenumera)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("op.txt"));
    // With no type stored yet, the export is refused instead of leaving an empty file.
    EXPECT_EQ(Recusa([&] { ExportaOperacoesNFe(arquivo); }), QStringLiteral("Registro de Operação para Nota Fiscal não encontrado."));
    grava(7, "VENDA", {{QStringLiteral("10,60"), QStringLiteral("201,202,203,500"), 5405, 6404}});
    grava(9, "TRANSFERENCIA", {});
    Config(QStringLiteral("NfeCadOp"), QStringLiteral("TRUE"));
    ExportaOperacoesNFe(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An A line carries a type and the B lines after it carry its rules, in Latin-1 with CRLF
    // endings.
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("A|7|VENDA|5102|6102|\r\nB|10,60|201,202,203,500|5405|6404|\r\nA|9|TRANSFERENCIA|5102|6102|\r\n"));
    f.close();

    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The X line, the B line that precedes any type and the blank line leave no rows. The line
    // with an empty first field still counts as a type, and the B line after it becomes its rule.
    g.write("X|lixo|\r\nB|10|||5405|\r\n|7|VENDA|5102|6102\r\nB|10,60||5405|6404|\r\n\r\nA|9|DEVOLUCAO|5202|6202|\r\n");
    g.close();
    ImportaOperacoesNFe(arquivo);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // Import drops the stored types and numbers from 1 in file order: 7 becomes 1 and 9 becomes 2,
    // and TRANSFERENCIA is gone.
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM fc_nfop WHERE codigo = 1")).toString().trimmed(), QStringLiteral("VENDA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM fc_nfop WHERE codigo = 2")).toString().trimmed(), QStringLiteral("DEVOLUCAO"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfop")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfopi")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(csosn, '') FROM fc_nfopi WHERE codigo = 1")).toString().trimmed(), QString());
    // The in-memory list is empty after the import, although the table holds two types.
    EXPECT_TRUE(OperacoesNFe().isEmpty());

    // the counter knows nothing of the imported codes: a new type still gets a free one
    const int nova = grava(0, "REMESSA", {});
    EXPECT_GT(nova, 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM fc_nfop WHERE codigo = 1")).toString().trimmed(), QStringLiteral("VENDA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfop")), 3);
}
