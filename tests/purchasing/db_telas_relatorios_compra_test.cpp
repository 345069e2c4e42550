// The items received and the pricing list screens driven offscreen: the
// origin of the goods, the CFOPs left out, the grouped print, the deposit
// file from the current row, and the pricing list's print and number field.
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "common/BancoCompletoTest.h"

#include "purchasing/relatorios/UnitCompraItensRecebidos.h"
#include "purchasing/relatorios/UnitCompraRelatPrecific.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using P = ParametroSql;

// The data is built so that each filter leaves out something recognisable: product 1 comes from an
// outside supplier, product 2 from a branch, and one more line of product 1 carries a CFOP that
// must not count. The documents printed during a test gather in one member and are read by
// position.
class TelaRelatoriosCompraTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        exec("INSERT INTO grupo (codigo, nome) VALUES (1, 'MERCEARIA')");
        exec("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'GRAOS', 1), (2, 'MASSAS', 1)");
        // ARROZ gives the figures of the pricing list: 15 over a cost of 10 is a 50% markup, and
        // 10 plus its 40% is 14.
        exec("INSERT INTO estoque (codigo, nome, un, situacao, custo, custoant, venda, lucro, subgrupo) VALUES "
             "(1, 'ARROZ', 'UN', 'A', 10, 8, 15, 40, 1), (2, 'MACARRAO', 'UN', 'A', 10, 10, 0, 40, 2)");
        // Product 1 has two codes, and the query is expected to return the numeric one without
        // listing the product twice.
        exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895'), (1, 'F00040-9')");
        // Supplier 41 has the same CNPJ as branch 2 in filiais, which is what ties it to a branch;
        // supplier 40 matches none.
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, tpcad) VALUES (40, 'FORNECEDOR', '61.585.865/0001-51', 'F'), "
             "(41, 'FILIAL 2', '11.222.333/0002-62', 'F')");
        exec("INSERT INTO filiais (codigo, nome, cnpj) VALUES (2, 'FILIAL 2', '11.222.333/0002-62')");
        exec("INSERT INTO compra (codigo, refcia, emissao, dtentrada, dtstatus, posicao, fornec, codfil, valor) VALUES "
             "(1, '001234', '2024-05-02 00:00:00', '2024-05-02 00:00:00', '2024-05-02 00:00:00', 'F', 40, 1, 60), "
             "(2, '000777', '2024-05-03 00:00:00', '2024-05-03 00:00:00', '2024-05-03 00:00:00', 'F', 41, 1, 50), "
             "(3, '000778', '2024-05-03 00:00:00', '2024-05-03 00:00:00', '2024-05-03 00:00:00', 'F', 40, 1, 50)");
        // Only the CFOP sets the third purchase apart from the first, as both have the same
        // supplier and product. If 5923 were counted, ARROZ would show 6 + 9 = 15 units instead of
        // 6. All lines start with precific at 0.
        exec("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario, cfop, precific) VALUES "
             "(1, 1, 1, 2, 3, 10, 5102, 0), (2, 1, 2, 5, 1, 10, 5152, 0), (3, 1, 1, 9, 1, 10, 5923, 0)");
    }
    void TearDown() override
    {
        // The folder chooser set by a test captures that test's local variables by reference. They
        // are gone once the body ends, so the chooser must not outlive it.
        Dialogos::SetSeletorPasta({});
        BancoCompletoTest::TearDown();
    }
    void exec(const char *sql) { SQL_Executa(QString::fromUtf8(sql)); }
    QString texto(int documento) const { return documentos.texto(documento); }
    RelatoriosCapturados documentos;
};

}  // namespace

TEST_F(TelaRelatoriosCompraTeste, ItensRecebidosPorOrigemAgrupadosEArquivoDoDeposito)
{
    TFormCompraItensRecebidos f;
    f.show();
    f.edtDt1->SetData(QDate(2024, 5, 1));
    f.edtDt2->SetData(QDate(2024, 5, 31));
    const struct
    {
        int origem;
        // Origin 0 takes every supplier, 1 only the branches and 2 only the outside ones. Keep 2
        // as the last case, because the checks after the loop read the result it leaves loaded.
        QList<int> produtos;
    } casos[] = {{0, {1, 2}}, {1, {2}}, {2, {1}}};
    for (const auto &c : casos) {
        // Every case goes through Comecar before the origin is chosen, so that a search starts
        // afresh and not on top of the previous result.
        f.Comecar();
        f.boxOrigem->setCurrentIndex(c.origem);
        f.btnPesquisarClick();
        QList<int> produtos;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) produtos << f.tQry.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        EXPECT_EQ(produtos, c.produtos) << c.origem;
    }
    // from outside suppliers only: 2 x 3 units; the 5923 line does not count
    f.tQry.First();
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(6));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("EAN")).AsString(), QStringLiteral("7891234567895"));
    // The field is in the query for other uses but stays out of the columns shown.
    EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("EAN")).Visible());

    f.Comecar();
    f.boxOrigem->setCurrentIndex(0);
    f.btnPesquisarClick();
    f.Imprime(AgrupamentoItensRecebidos::GrupoSubgrupo);
    ASSERT_EQ(documentos.size(), 1);
    const QString grupos = texto(0);
    EXPECT_TRUE(grupos.contains(QStringLiteral("Agrupado por Grupo/Subgrupo")));
    const QStringList linhasGrupos = grupos.split(u'\n');
    // Whole lines are counted, so a group heading repeated for its second subgroup would give 2
    // and fail.
    EXPECT_EQ(linhasGrupos.count(QStringLiteral("1 - MERCEARIA")), 1);  // each group once, its subgroups under it
    EXPECT_EQ(linhasGrupos.count(QStringLiteral("   1 - GRAOS")), 1);
    EXPECT_EQ(linhasGrupos.count(QStringLiteral("   2 - MASSAS")), 1);
    EXPECT_FALSE(grupos.contains(QStringLiteral("GRUPO_NOME")));  // the list's columns only

    // from the second row on; a cancelled folder writes nothing
    QTemporaryDir pasta;
    QString escolhida;
    // The chooser returns whatever escolhida holds when it is called. It is empty for the first
    // call, which stands for a cancelled choice, and holds the temporary folder for the second.
    Dialogos::SetSeletorPasta([&](const QString &, const QString &) { return escolhida; });
    // Record 2 is MACARRAO. Starting there leaves ARROZ out, so the file has the heading and one
    // line, 2;5.
    f.tQry.SetRecNo(2);
    f.GeraArquivoDeposito();
    const QString arquivo = pasta.filePath(QStringLiteral("itenscompradosdeposito.csv"));
    EXPECT_FALSE(QFile::exists(arquivo));
    escolhida = pasta.path();
    f.GeraArquivoDeposito();
    QFile csv(arquivo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    // trimmed drops a carriage return that splitting on the line feed alone would leave behind.
    EXPECT_EQ(linhas[0].trimmed(), QStringLiteral("CODIGO;QUANT;CUSTO"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("2;5")));
}

TEST_F(TelaRelatoriosCompraTeste, ListagemDePrecificacaoImpressaENumeroSoDigitos)
{
    TFormCompraRelatPrecific f;
    f.show();
    f.edtDt1->SetData(QDate(2024, 5, 1));
    f.edtDt2->SetData(QDate(2024, 5, 31));
    // Filter 2 narrows the list to one note, the one typed below.
    f.boxFiltro->setCurrentIndex(2);
    f.edtCodigo->setText(QStringLiteral("NF-1.234"));
    // Leaving the field does two things: it keeps only the digits, 1234, and looks up note 001234
    // to show its supplier's name.
    f.edtCodigoExit();
    EXPECT_EQ(f.edtCodigo->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.pnlNome->text(), QStringLiteral("FORNECEDOR"));
    f.btnOkClick();
    ASSERT_EQ(documentos.size(), 1);
    const QString t = texto(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Listagem A Precificar entre 01/05/2024 a 31/05/2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("001234 | FORNECEDOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("50,00")));  // the markup of 15 over 10
    EXPECT_TRUE(t.contains(QStringLiteral("14,00")));  // 10 plus 40 %
    // MACARRAO is on note 000777, inside the same dates, so only the note filter keeps it out.
    EXPECT_FALSE(t.contains(QStringLiteral("MACARRAO")));

    // nothing priced yet
    f.boxOpcao->setCurrentIndex(1);
    f.boxFiltro->setCurrentIndex(0);
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
    // The end date is still 31 May, so a start of 1 June is refused with the date message instead
    // of the empty-result one.
    f.edtDt1->SetData(QDate(2024, 6, 1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data inicial não pode ser maior que final."));
}
