#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolBancoClasse.h"

TEST(BolRegistro, BancosRegistradosPorNome)
{
    const QStringList r = TBolRegistroBancos::Registrados();
    EXPECT_TRUE(r.contains(QStringLiteral("TBolBanco000")));
    EXPECT_TRUE(r.contains(QStringLiteral("TBolBanco001")));
    EXPECT_NE(LocalizarBolBanco(QStringLiteral("1")), nullptr);
    EXPECT_NE(LocalizarBolBanco(QString()), nullptr);   // the generic bank
    EXPECT_EQ(LocalizarBolBanco(QStringLiteral("999")), nullptr);
}

TEST(BolRemessa, GerarRemessaFalhasEMovimento)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("vazia.rem"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    TBolTitulo t;
    PreencherTitulo001(t);
    r.Titulos.IncluirCopia(t);
    struct Caso { TTipoMovimento antes, depois; };
    for (const Caso c : {Caso{tmRemessaTeste, tmRemessaTeste}, Caso{tmRetorno, tmRemessa}, Caso{tmRetornoTeste, tmRemessa},
                         Caso{tmOutro, tmRemessa}}) {
        r.TipoMovimento = c.antes;
        r.LayoutArquivo = laOutro;   // the bank writes nothing for it
        EXPECT_FALSE(r.GerarRemessa());
        EXPECT_EQ(r.TipoMovimento, c.depois);
    }
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    r.Titulos.GetTitulo(0).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    EXPECT_FALSE(MensagemDe([&] { r.Titulos.GetTitulo(5); }).isEmpty());
}

TEST(BolRemessa, ReconheceOLayoutPelaPrimeiraLinha)
{
    QTemporaryDir dir;
    TBolRemessa r;
    const QString trailer400 = LinhaCom(400, {{1, QStringLiteral("9")}});

    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("nao-existe.ret"));
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(r.NomeArquivo));

    // Two lines: false, nothing read, no message.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("curto.ret"), {QString(400, u' '), trailer400});
    EXPECT_FALSE(r.LerRetorno());
    EXPECT_TRUE(r.Titulos.Vazia());

    struct Caso { QString primeira; TLayoutArquivo layout; QString final; };
    const Caso casos[] = {
        {LinhaCom(240, {{1, QStringLiteral("001")}, {143, QStringLiteral("1")}}), laCNAB240,
         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240")},
        {LinhaCom(400, {{1, QStringLiteral("02REMESSA01COBRANCA")}, {77, QStringLiteral("001")}}), laCNAB400,
         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")},
        {QString(399, u' '), laOutro, QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400")},
    };
    for (const Caso &c : casos) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("x.ret"), {c.primeira, trailer400, trailer400});
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), r.NomeArquivo + c.final);
        EXPECT_EQ(r.LayoutArquivo, c.layout);
    }

    // Accepted headers go on to the bank named in them.
    const QString semBanco = QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
    for (const QString &inicio : {QStringLiteral("02RETORNO01COBRANCA"), QStringLiteral("02RETORNO01COBRANÇA"),
                                  QStringLiteral("02RETORNO04EMPRESTIMO")}) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("y.ret"),
                                      {LinhaCom(400, {{1, inicio}, {77, QStringLiteral("999")}}), trailer400, trailer400});
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), semBanco) << inicio.toStdString();
    }
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("z.ret"),
                                  {LinhaCom(240, {{1, QStringLiteral("999")}, {143, QStringLiteral("2")}}), trailer400, trailer400});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), semBanco);
    EXPECT_EQ(r.TipoMovimento, tmRetorno);
}
