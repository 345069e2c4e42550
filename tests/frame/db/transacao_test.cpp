// The transaction guard on a fresh database (SQLite, and PostgreSQL in the second run).
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

namespace {

class Transacao : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE itens (codigo INT NOT NULL PRIMARY KEY)"));
    }

    void insere(int codigo)
    {
        SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (:c)"), {{QStringLiteral("c"), codigo}});
    }

    QList<int> codigos(TDados &d)
    {
        QList<int> r;
        for (const QVariantList &l : d.LinhasDiretas(QStringLiteral("SELECT codigo FROM itens ORDER BY codigo")))
            r << l.first().toInt();
        return r;
    }
};

} // namespace

TEST_F(Transacao, ConfirmaGravaESairDoEscopoDesfaz)
{
    {
        TransacaoSql t;
        insere(1);
        EXPECT_TRUE(dados().EmTransacao());
        t.Confirma();
    }
    EXPECT_FALSE(dados().EmTransacao());

    EXPECT_THROW(
        {
            TransacaoSql t;
            insere(2);
            insere(1);  // duplicate key: the scope is left by the exception
            t.Confirma();
        },
        ESqlErro);
    EXPECT_FALSE(dados().EmTransacao());

    auto semConfirmar = [&] {
        TransacaoSql t;
        insere(3);
    };
    semConfirmar();
    EXPECT_FALSE(dados().EmTransacao());
    EXPECT_EQ(codigos(*SegundaConexao()), QList<int>({1}));
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(Transacao, GuardaInternaSeJuntaAAbertaEDesfazTudo)
{
    auto outra = SegundaConexao();
    {
        TransacaoSql externa;
        insere(1);
        {
            TransacaoSql interna;
            insere(2);
            interna.Confirma();  // commits nothing yet
        }
        EXPECT_EQ(codigos(*outra), QList<int>());
        {
            TransacaoSql interna;
            insere(3);
        }  // not confirmed: the whole transaction goes
        EXPECT_FALSE(dados().EmTransacao());
        externa.Confirma();  // nothing left to commit
    }
    EXPECT_EQ(codigos(*outra), QList<int>());
}

TEST_F(Transacao, PontoDeSalvamentoDesfazSoOQueVeioDepoisDele)
{
    const auto ponto = TransacaoSql::Aninhamento::PontoDeSalvamento;
    {
        TransacaoSql externa;
        insere(1);
        {
            TransacaoSql interno(ponto);
            insere(2);
            interno.Confirma();
        }
        try {
            TransacaoSql interno(ponto);
            insere(3);
            insere(1);  // fails; on PostgreSQL the transaction survives only through the savepoint
            interno.Confirma();
        } catch (const ESqlErro &) {
        }
        EXPECT_EQ(dados().NivelTransacao(), 1);
        insere(4);
        externa.Confirma();
    }
    EXPECT_FALSE(dados().EmTransacao());
    EXPECT_EQ(codigos(*SegundaConexao()), QList<int>({1, 2, 4}));

    {
        TransacaoSql sozinho(ponto);  // with nothing open it is the transaction itself
        insere(5);
    }
    EXPECT_EQ(codigos(dados()), QList<int>({1, 2, 4}));
}

// A caller's own savepoint through SQL_Executa(..., false): the layer's
// guard for ignored failures must not release or swallow it.
TEST_F(Transacao, PontoDeSalvamentoDoChamadorSobreviveAoExecutaSemLevantar)
{
    TransacaoSql t;
    insere(1);
    EXPECT_GE(SQL_Executa(QStringLiteral("SAVEPOINT do_chamador"), false), 0);
    insere(2);
    EXPECT_EQ(SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (1)"), false), -1);   // ignored failure
    insere(3);
    EXPECT_GE(SQL_Executa(QStringLiteral("ROLLBACK TO SAVEPOINT do_chamador"), false), 0);
    EXPECT_GE(SQL_Executa(QStringLiteral("RELEASE SAVEPOINT do_chamador"), false), 0);
    insere(4);
    t.Confirma();
    EXPECT_EQ(codigos(*SegundaConexao()), QList<int>({1, 4}));
}

TEST_F(Transacao, CancelaMostraAFalhaQuandoPedido)
{
    TransacaoSql t;
    insere(1);
    t.Cancela(true);
    EXPECT_FALSE(t.Aberta());
    EXPECT_FALSE(dados().EmTransacao());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));
    t.Confirma();  // already closed: nothing happens
    EXPECT_EQ(codigos(dados()), QList<int>());
}
