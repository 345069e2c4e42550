// Items without movement and their deactivation; the minimum stock, zeroed
// items and internal movement reports.
#include "EstoqueTest.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/RelatoriosNivelEstoque.h"
#include "stock/relatorios/AcoesRelatoriosEstoque.h"
#include "stock/relatorios/UnitEstRelatoriosNivel.h"

#include "common/AcoesMenuTest.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"

#include <iostream>
#include "frame/lookup/ModelosFrame.h"

namespace {

class NivelTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
        Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
        Produto(1, QStringLiteral("MOVIDO"));
        Produto(2, QStringLiteral("NUNCA"));
        Produto(3, QStringLiteral("INATIVO"));
        Exec(QStringLiteral("UPDATE estoque SET subgrupo = 1"));
        Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 3"));
    }
    void TearDown() override
    {
        if (HasFailure()) std::cerr << qPrintable(mensagens.textos().join(QStringLiteral(" | "))) << std::endl;
        EstoqueTest::TearDown();
    }
    void posta(int codigo, Currency q, const QDateTime &quando, const QString &movto = QStringLiteral("MI"), const QString &doc = QStringLiteral("1"),
               Currency unitario = Currency(0), const QString &info = QString())
    {
        est_AtuEstoque(codigo, movto, doc, quando, q, 0, 0, 0, unitario, Currency(0), QStringLiteral("L"), 1, info);
    }
    QList<int> codigos(const QString &sql, const ParametrosSql &p)
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        QList<int> l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        return l;
    }
};

} // namespace

TEST_F(NivelTest, SemMovimentoEInativacao)
{
    const QDate ref = QDate::currentDate().addDays(-1);
    // a movement on the reference day itself counts
    posta(1, Currency(1), QDateTime(ref, QTime(10, 0)));
    ParametrosSql p;
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref, 0, 0, p), p), QList<int>({2}));
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref.addDays(-1), 0, 0, p), p), QList<int>({2}));
    EXPECT_EQ(codigos(est_SqlItensSemMovimento(ref.addDays(1), 0, 0, p), p), QList<int>({1, 2}));

    TFormEstInativarItensSemMovimento f;
    f.show();
    f.edtDt->SetData(ref.addDays(1));
    f.btnOKClick();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(3, 1), QStringLiteral("MI"));
    EXPECT_TRUE(f.grid()->Cells(3, 2).isEmpty());   // never moved
    // nothing marked: nothing changes
    f.btnF7Click();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE situacao = 'I'")), 1);
    f.btnOKClick();
    f.grid()->SetRow(2);
    f.btnF6Click();
    f.btnF7Click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 2")).toString(), QStringLiteral("I"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = 1")).toString(), QStringLiteral("A"));
}

TEST_F(NivelTest, EstoqueMinimoEZerados)
{
    Exec(QStringLiteral("UPDATE estoque SET quantm = 10 WHERE codigo = 1"));
    Exec(QStringLiteral("UPDATE estoque SET quantm = 1 WHERE codigo = 2"));
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (50, 'FORN'), (51, 'FABR')"));
    Exec(QStringLiteral("UPDATE estoque SET fornec = 50, fabric = 51 WHERE codigo = 1"));
    posta(1, Currency(4), QDateTime::currentDateTime());
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(6), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("D"), 1, QString());
    ParametrosSql p;
    EXPECT_EQ(codigos(est_SqlEstoqueMinimo(0, 0, p), p), QList<int>({1, 2}));
    TQuery q;
    SQL_Consulta(est_SqlEstoqueMinimo(3, 51, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANTTOT")).AsCurrency(), Currency(10));
    EXPECT_EQ(codigos(est_SqlEstoqueMinimo(3, 50, p), p), QList<int>({1}));

    // zeroed by a movement: listed; zeroed by a count: not
    posta(1, Currency(-4), QDateTime::currentDateTime());
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(-6), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("D"), 1, QString());
    posta(2, Currency(3), QDateTime::currentDateTime());
    posta(2, Currency(-3), QDateTime::currentDateTime(), QStringLiteral("BL"), QStringLiteral("ZE-000001"));
    EXPECT_EQ(codigos(est_SqlItensZerados(QDate::currentDate(), QDate::currentDate(), 0, 0, p), p), QList<int>({1}));
}

TEST_F(NivelTest, ListagemDeMovimentacaoInterna)
{
    Exec(QStringLiteral("INSERT INTO movint (codigo, nome) VALUES (4, 'AJUSTE')"));
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 0"));
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, codfil) VALUES (100, 4, 'F', 1)"));
    const QDateTime agora = QDateTime::currentDateTime();
    posta(1, Currency(-2), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(5));
    posta(1, Currency(-3), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(7));
    posta(2, Currency(-1), agora, QStringLiteral("MI"), QStringLiteral("100"), Currency(1), QStringLiteral("TRANSF"));
    FiltroMovInterna f;
    f.d1 = f.d2 = QDate::currentDate();
    f.movimento = 4;
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(2));
    // the purchase factor of 0 counts as 1
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANTFATOR")).AsCurrency(), Currency(2));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(10));
    // a cost changed twice still counts the quantities once
    Exec(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, dtstatus, coduser) VALUES ('ESTOQUE', 'CUSTO', '1', CURRENT_TIMESTAMP, 1), "
                        "('ESTOQUE', 'CUSTO', '1', CURRENT_TIMESTAMP, 1)"));
    f.custoAlterado = true;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(2));
}

TEST_F(NivelTest, CadaAcaoAbreSuaTela)
{
    RegistraAcoesRelatoriosEstoque();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nEstInventario", "nEst", "FormEstInventario"},
                                      {"nEstCurvaABCProd", "nEst", "FormEstRelatCurvaABC"},
                                      {"nEstInativarItens", "nEst", "FormEstInativarItensSemMovimento"},
                                      {"nEstRelatEstMinimo", "nEstRel", "FormEstRelatEstoqueMinimo"},
                                      {"nEstRelatZerados", "nEstRel", "FormEstRelatEstoqueZeradoNoDia"},
                                      {"nEstRelatMovInterna", "nEstRel", "FormEstRelatMovintInterna"},
                                      {"nEstRelatItensAlterados", "nEstRel", "FormEstRelatItensAlterados"},
                                      {"nEstRelatTabelaPreco", "nEstRel", "FormEstRelatTabelaPreco"},
                                  });
}
