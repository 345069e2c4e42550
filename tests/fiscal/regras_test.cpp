#include "FiscalTeste.h"

#include "fiscal/RegrasFiscais.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

class RegrasTeste : public FiscalTeste {};

TEST_F(RegrasTeste, TiposValidadosEOrdenados)
{
    tFisco_RegraTipo tipos;
    EXPECT_THROW(tipos.Adicionar({QStringLiteral("20"), 1, 102, 0}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Regra fiscal aplicada no Registro de Tipos é inválido.\n")));
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("Verificar o(s) seguinte(s) campo(s):\n   Tipo")));
    EXPECT_THROW(tipos.Adicionar({QStringLiteral("09"), 4, 5102, 0}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("campo(s):\n   Tributo\n   CFOP Tributado")));
    EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("    Tipo: '09'\n")));
    for (const char *t : {"10", "00", "05"})
        tipos.Adicionar({QString::fromLatin1(t), 1, 102, 0});
    ASSERT_EQ(tipos.Quantidade(), 3);
    EXPECT_EQ(tipos.Item(0).Tipo, QStringLiteral("00"));
    EXPECT_EQ(tipos.Item(1).Tipo, QStringLiteral("05"));
    EXPECT_EQ(tipos.Item(2).Tipo, QStringLiteral("10"));
    EXPECT_EQ(Recusa([&] { tipos.Apagar(3); }),
              QStringLiteral("Indice no método Delete nas definições de regras fiscais de Tipos está inválido."));
    tipos.Apagar(1);
    EXPECT_EQ(tipos.Quantidade(), 2);
    EXPECT_EQ(tipos.Localizar(QStringLiteral(" 10 ")).CfopTributado, 102);
    EXPECT_EQ(Recusa([&] { tipos.Localizar(QStringLiteral("05")); }),
              QStringLiteral("Não foi possível encontrar o Registro de Tipos para o Tipo '05'."));
}

TEST_F(RegrasTeste, ParesDeCfopPeloNucleo)
{
    tFisco_RegraCfop pares;
    pares.Adicionar({102, 1102});
    EXPECT_EQ(pares.Localizar(6102).CfopDestino, 1102);
    tFisco_RegraCfop so5102;
    so5102.Adicionar({5102, 1102});
    EXPECT_EQ(Recusa([&] { so5102.Localizar(6102); }), QStringLiteral("Não é possível definir o CFOP nº 6102 no Registro de Regras."));
    EXPECT_THROW(pares.Adicionar({99, 1102}), EAbort);
    EXPECT_TRUE(mensagens.ultimo().endsWith(QStringLiteral("   CFOP Origem")));
}

TEST_F(RegrasTeste, RegrasGuardadasLidasDoBanco)
{
    // the stored rows are the substituted plain lines; Carregar undoes it
    exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("05301020910"))}});
    exec("INSERT INTO fc_regraw1 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("01101020000"))}});
    exec("INSERT INTO fc_regraw2 (conteudo) VALUES (:c)", {{QStringLiteral("c"), tFisco_RegraUtils::Guarda(QStringLiteral("51021102"))}});
    tFisco_RegraTipo tipos;
    tipos.Carregar();
    ASSERT_EQ(tipos.Quantidade(), 2);
    EXPECT_EQ(tipos.Item(0).Tipo, QStringLiteral("01"));
    const tRegistroTipo r = tipos.Localizar(QStringLiteral("05"));
    EXPECT_EQ(r.Tributo, 3);
    EXPECT_EQ(r.CfopTributado, 102);
    EXPECT_EQ(r.CfopOutros, 910);
    tFisco_RegraCfop pares;
    pares.Carregar();
    EXPECT_EQ(pares.Localizar(5102).CfopDestino, 1102);
    EXPECT_EQ(tFisco_RegraTipo::TextoPlano(r), QStringLiteral("05301020910"));

    QTemporaryDir dir;
    tipos.Gravar(dir.path());
    QFile f(dir.filePath(tFisco_RegraTipo::NomeArquivo()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(tFisco_RegraUtils::Le(linhas[1]), QStringLiteral("05301020910"));
}

TEST_F(RegrasTeste, TabelaIbpt)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("IBPTax.csv"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\r\n"
            "01012100;0;0;CAVALOS REPRODUTORES;4.20;6.30\r\n"
            "1012900;0;0;OUTROS CAVALOS;4.20;6.30\r\n"
            "123456789;0;0;LONGO DEMAIS;1;1\r\n"
            "01012100;0;0;CAVALOS (REVISTO);5.00;7.00\r\n");
    f.close();
    exec("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES ('99999999', 'ANTIGO', 1, 1)");
    CarregaTabelaIBPT(arquivo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ibpt_ncm")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT aliqimp FROM ibpt_ncm WHERE ncm = '01012900'")).value<Currency>(),
              Currency::fromRaw(63000));
    // a later line of the same NCM replaces the earlier one
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao FROM ibpt_ncm WHERE ncm = '01012100'")).toString().trimmed(),
              QStringLiteral("CAVALOS (REVISTO)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT aliqnac FROM ibpt_ncm WHERE ncm = '01012100'")).value<Currency>(), Currency(5));
}
