// The maintenance scripts form driven offscreen and its reference-table,
// tax-file and fiscal-book scripts on a whole new database.

#include "common/BancoCompletoTest.h"

#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/scripts/UnitScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class ScriptsTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        programaAntes = Pastas().programa;
        Pastas().programa = pasta.path();
        TFormScripts::SetAbreArquivoTexto([this](const QString &c) { abertos << c; });
    }
    void TearDown() override
    {
        TFormScripts::SetAbreArquivoTexto({});
        TFormScripts::SetEscolheArquivo({});
        Pastas().programa = programaAntes;
        BancoCompletoTest::TearDown();
    }
    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }
    QVariant valor(const QString &sql, const ParametrosSql &p = {})
    {
        TQuery q;
        return SQL_Consulta(sql, p, &q) > 0 ? q.Fields(0).Value() : QVariant();
    }
    int conta(const char *sql) { return Currency::fromVariant(valor(QString::fromUtf8(sql))).toInt(); }
    QString texto(const char *sql) { return valor(QString::fromUtf8(sql)).toString().trimmed(); }
    QStringList arquivo(const QString &nome)
    {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? LinhasDeArquivo(f.readAll()) : QStringList();
    }
    // A button's click: a refusal ends the script, as on the screen.
    static bool roda(TFormScripts &f, const char *botao)
    {
        bool r = false;
        ExecutaProtegido([&] { r = f.Executa(QString::fromLatin1(botao)); });
        return r;
    }
    QTemporaryDir pasta;
    QString programaAntes;
    QStringList abertos;
};

TEST_F(ScriptsTeste, FormularioBotoesEExecucao)
{
    TFormScripts f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Scripts de Comando"));
    EXPECT_EQ(f.size(), QSize(751, 427));
    ASSERT_EQ(f.Botoes().size(), 46);
    EXPECT_TRUE(f.lblStatus->text().isEmpty());
    // tab order as listed: down the first column, then the exceptions
    QWidget *w = f.Botoes().first();
    QStringList ordem;
    for (int i = 0; i < 46; ++i, w = w->nextInFocusChain())
        while (!qobject_cast<QPushButton *>(w)) w = w->nextInFocusChain();
    EXPECT_EQ(f.Botoes()[20]->objectName(), QStringLiteral("Button8"));
    EXPECT_EQ(f.Botoes()[20]->geometry(), QRect(563, 226, 177, 25));
    EXPECT_EQ(f.Botao(QStringLiteral("btnPrecoEmbFil"))->geometry(), QRect(191, 345, 177, 25));

    // the per-branch buttons follow their settings
    const struct
    {
        const char *custo, *embalagem;
        bool a, b;
    } casos[] = {{"FALSE", "FALSE", false, false}, {"TRUE", "FALSE", true, false}, {"TRUE", "TRUE", true, true}};
    for (const auto &c : casos) {
        GravaConfig(QStringLiteral("CompraCustoPorFilial"), QString::fromLatin1(c.custo));
        GravaConfig(QStringLiteral("EstEmbalagemPorItem"), QString::fromLatin1(c.embalagem));
        TFormScripts g;
        g.show();
        EXPECT_EQ(g.Botao(QStringLiteral("btnCustoPorFilial"))->isEnabled(), c.a) << c.custo << c.embalagem;
        EXPECT_EQ(g.Botao(QStringLiteral("btnPrecoEmbFil"))->isEnabled(), c.b) << c.custo << c.embalagem;
    }

    // the two buttons without a script do nothing
    mensagens.limpa();
    EXPECT_TRUE(roda(f, ("Button18")));
    EXPECT_TRUE(roda(f, ("btnAjsutaDescAcresPedVenda")));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // "Nao" writes nothing
    mensagens.respostas = {false};
    roda(f, ("btnGenerosItens"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estgen"), 0);
    // a click while a script runs does nothing
    bool segundo = true;
    TFormScripts::SetAbreArquivoTexto([&](const QString &) { segundo = roda(f, ("btnIcmsInterUF")); });
    exec("INSERT INTO sys_tefadmc (codigo, tefadm, administradora) VALUES (900, 'SEM CADASTRO', 'SEM CADASTRO')");
    roda(f, ("Button21"));
    EXPECT_FALSE(segundo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf"), 0);
    EXPECT_TRUE(f.Botao(QStringLiteral("btnIcmsInterUF"))->isEnabled());
}

TEST_F(ScriptsTeste, MatrizIcmsInterestadual)
{
    TFormScripts f;
    f.show();
    exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('XX', 'YY', 1)");
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        roda(f, ("btnIcmsInterUF"));
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf"), 729);
    }
    EXPECT_EQ(texto("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 12"), QStringLiteral("576"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 7"), 126);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 18"), 15);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 17"), 11);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 17.5"), 1);
    const struct
    {
        const char *o, *d;
        Currency a;
    } pares[] = {{"SP", "BA", Currency(7)},  {"BA", "SP", Currency(12)}, {"ES", "BA", Currency(12)}, {"SP", "ES", Currency(7)},
                 {"MG", "RJ", Currency(12)}, {"RO", "RO", Currency::fromRaw(175000)}, {"SP", "SP", Currency(18)}};
    for (const auto &p : pares)
        EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT aliquota FROM sys_icmsinteruf WHERE uforigem = :o AND ufdestino = :d"),
                                              {{QStringLiteral("o"), QString::fromLatin1(p.o)}, {QStringLiteral("d"), QString::fromLatin1(p.d)}})),
                  p.a)
            << p.o << p.d;
}

TEST_F(ScriptsTeste, GenerosETabelaPisCofins)
{
    TFormScripts f;
    f.show();
    mensagens.respostas = {true};
    roda(f, ("btnGenerosItens"));
    roda(f, ("btnGenerosItens"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estgen"), 100);
    EXPECT_EQ(texto("SELECT nome FROM estgen WHERE codigo = 0"), QStringLiteral("Serviço"));
    EXPECT_TRUE(texto("SELECT nome FROM estgen WHERE codigo = 34").startsWith(QStringLiteral("Sabões, agentes orgânicos")));
    EXPECT_EQ(texto("SELECT nome FROM estgen WHERE codigo = 99"),
              QStringLiteral("Operações especiais (utilizado exclusivamente pelo Brasil para classificar operações especiais na exportação)"));

    GravaConfig(QStringLiteral("fiscoPis"), QStringLiteral("0,65"));
    GravaConfig(QStringLiteral("fiscoCofins"), QStringLiteral("3,00"));
    exec("DELETE FROM piscof");
    roda(f, ("btnPisCofins"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM piscof"), 5);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT aliqpis FROM piscof WHERE codigo = 1"))), Currency::fromRaw(6500));
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT aliqcofins FROM piscof WHERE codigo = 1"))), Currency(3));
    EXPECT_EQ(conta("SELECT SUM(aliqpis) + SUM(aliqcofins) FROM piscof WHERE codigo > 1"), 0);
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("PISCOF")), 6);
    EXPECT_EQ(Recusa([&] { MontaPisCofinsPadrao(); }), QStringLiteral("Tabela de Pis/Cofins já montada."));
}

TEST_F(ScriptsTeste, AdministradorasDeCartao)
{
    TFormScripts f;
    f.show();
    // a listed code typed by hand keeps its fees; an unlisted one leaves
    exec("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (9, 10, 'AMERICAN', 30, 3.5, 1, 0), "
         "(309, 10, 'FORA DA LISTA', 0, 0, 0, 0)");
    mensagens.limpa();
    roda(f, ("Button20"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_tefadmc"), 302);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc"), 302);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc WHERE nome = 'VEGAS CARD'"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc WHERE resp <> 999999"), 1);
    EXPECT_EQ(texto("SELECT nome FROM admc WHERE codigo = 9"), QStringLiteral("AMEX"));
    EXPECT_EQ(conta("SELECT ndias FROM admc WHERE codigo = 9"), 30);

    // a card sale on an unlisted code: nothing changes, only the rollback message
    exec("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (309, 10, 'FORA DA LISTA', 0, 0, 0, 0)");
    exec("INSERT INTO icartao (nvenda, admc) VALUES (1, 309)");
    exec("UPDATE sys_tefadmc SET administradora = 'X' WHERE codigo = 1");
    mensagens.limpa();
    roda(f, ("Button20"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Falha no processamento da transação atual.")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc"), 303);
    EXPECT_EQ(texto("SELECT administradora FROM sys_tefadmc WHERE codigo = 1"), QStringLiteral("X"));
    exec("DELETE FROM icartao");

    // "Ajustar": one "VEGAS CARD" of code 12 links all three rows
    exec("DELETE FROM admc");
    exec("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (12, 10, 'VEGAS CARD', 0, 0, 0, 0)");
    mensagens.limpa();
    roda(f, ("Button21"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com Êxito!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_tefadmc WHERE codigo = 12 AND tefadm = 'VEGAS CARD'"), 3);
    const QStringList l = arquivo(QStringLiteral("ADMC_registro.txt"));
    ASSERT_EQ(l.size(), 2 + 299 + 1);
    EXPECT_EQ(l[0], QStringLiteral("Lista de administradores não cadastrados na ADMC"));
    EXPECT_TRUE(l.contains(QStringLiteral("ADMC: 1 - AB")));
    EXPECT_EQ(abertos, QStringList{pasta.filePath(QStringLiteral("ADMC_registro.txt"))});
    // nothing missing: no file written
    QFile::remove(pasta.filePath(QStringLiteral("ADMC_registro.txt")));
    exec("DELETE FROM sys_tefadmc WHERE tefadm <> 'VEGAS CARD'");
    abertos.clear();
    roda(f, ("Button21"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ADMC_registro.txt"))));
    EXPECT_TRUE(abertos.isEmpty());
}
