/*
 * Exercises the registry of bank classes and the remittance object that writes and reads bank
 * files. A bank code leads to a class registered by name, and a bank, operation or file that
 * cannot be served must end in its own message, with no remittance file written or no title kept.
 * Return files are built here from lines of fixed positions; LerRetorno judges them by number of
 * lines, first line and record length before the bank's class reads the titles. Two small banks,
 * 997 and 998, exist only to show what happens when operations are absent.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolImpressao.h"

namespace {

// Two classes of these tests only: one offers nothing, the other just the
// digit and the free field a slip needs.
class TBolBancoSemOperacoes : public TBolBancoClasse
{
public:
    // The set given to the base class declares which operations the bank offers. It is empty here,
    // so each request ends in that operation's "não está disponível" message.
    TBolBancoSemOperacoes() : TBolBancoClasse({}) {}
};

class TBolBancoSoCodigoBarra : public TBolBancoClasse
{
public:
    // An overridden method has to be declared in this set as well. The two listed are what a
    // barcode needs from the bank: the digit of the nosso número and the 25 digits of the free
    // field.
    TBolBancoSoCodigoBarra() : TBolBancoClasse({TBolOperacao::CalcularDigitoNossoNumero, TBolOperacao::GetCampoLivreCodigoBarra}) {}
    QString CalcularDigitoNossoNumero(const TBolTitulo &) const override { return QStringLiteral("7"); }
    QString GetCampoLivreCodigoBarra(const TBolTitulo &) const override { return QString(25, u'1'); }
};

// Constructing these objects registers the classes during static initialisation, before any test
// runs. The name carries the three-digit code by which a title finds its bank, so 997 and 998 must
// not be used by a real bank class.
const TBolRegistroBanco<TBolBancoSemOperacoes> registroSemOperacoes(QStringLiteral("TBolBanco997"));
const TBolRegistroBanco<TBolBancoSoCodigoBarra> registroSoCodigoBarra(QStringLiteral("TBolBanco998"));

} // namespace

TEST(BolRegistro, BancosRegistradosPorNome)
{
    const QStringList r = TBolRegistroBancos::Registrados();
    EXPECT_TRUE(r.contains(QStringLiteral("TBolBanco000")));
    EXPECT_TRUE(r.contains(QStringLiteral("TBolBanco001")));
    // A short code is completed with zeros, so "1" finds TBolBanco001.
    EXPECT_NE(LocalizarBolBanco(QStringLiteral("1")), nullptr);
    EXPECT_NE(LocalizarBolBanco(QString()), nullptr);   // the generic bank
    // Code 999 has no class, and the tests below rely on that to provoke the missing bank message.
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
    // Only tmRemessaTeste survives GerarRemessa; the other values tried become tmRemessa. The
    // change is made even though nothing is written and the result is false, so a caller finds its
    // TipoMovimento altered.
    for (const Caso c : {Caso{tmRemessaTeste, tmRemessaTeste}, Caso{tmRetorno, tmRemessa}, Caso{tmRetornoTeste, tmRemessa},
                         Caso{tmOutro, tmRemessa}}) {
        r.TipoMovimento = c.antes;
        r.LayoutArquivo = laOutro;   // the bank writes nothing for it
        EXPECT_FALSE(r.GerarRemessa());
        EXPECT_EQ(r.TipoMovimento, c.depois);
    }
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // The collection holds a copy, so the bank is changed in the title inside it; changing t would
    // have no effect on r.
    r.Titulos.GetTitulo(0).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    // The collection holds one title: an index past its end raises an error with a message.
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
    // Fewer than three lines cannot hold a header, a record and a trailer, which is why every
    // other file here has at least three.
    EXPECT_FALSE(r.LerRetorno());
    EXPECT_TRUE(r.Titulos.Vazia());

    struct Caso { QString primeira; TLayoutArquivo layout; QString final; };
    // The length of the first line picks the layout and its content must then say "return":
    // position 143 is "2" in CNAB 240, where "1" marks a remittance, and the CNAB 400 header
    // begins with 02RETORNO. A line of 399 characters fits neither layout.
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
        // LayoutArquivo is set even though the file is refused, and laOutro replaces the value
        // left by the previous case.
        EXPECT_EQ(r.LayoutArquivo, c.layout);
    }

    // Accepted headers go on to the bank named in them.
    const QString semBanco = QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
    for (const QString &inicio : {QStringLiteral("02RETORNO01COBRANCA"), QStringLiteral("02RETORNO01COBRANÇA"),
                                  QStringLiteral("02RETORNO04EMPRESTIMO")}) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("y.ret"),
                                      {LinhaCom(400, {{1, inicio}, {77, QStringLiteral("999")}}), trailer400, trailer400});
        // The message about bank 999 proves that the header was accepted, because the bank is
        // looked up only after that check. CNAB 400 names the bank at positions 77-79, CNAB 240 at
        // 1-3.
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), semBanco) << inicio.toStdString();
    }
    const QString trailer240 = LinhaCom(240, {{1, QStringLiteral("99999999")}});
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("z.ret"),
                                  {LinhaCom(240, {{1, QStringLiteral("999")}, {143, QStringLiteral("2")}}), trailer240, trailer240});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), semBanco);
    EXPECT_EQ(r.TipoMovimento, tmRetorno);
}

TEST(BolRegistro, OperacaoAusenteTemSuaMensagem)
{
    QTemporaryDir dir;
    TBolTitulo t;
    PreencherTitulo001(t);
    // Only the bank's code changes; the rest of the title is still the valid data of bank 001, so
    // the missing operation is the one cause of failure.
    t.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("997"));
    EXPECT_EQ(MensagemDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), QStringLiteral("O nome do banco 997 não está disponível"));
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 997 não está disponível"));
    // The message speaks of the barcode, not of the free field, although it is
    // GetCampoLivreCodigoBarra that the bank lacks.
    EXPECT_EQ(MensagemDe([&] { t.MontarCodigoBarra(); }),
              QStringLiteral("A geração de código de barras para títulos do banco 997 não está disponível"));

    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("997.rem"));
    r.Titulos.IncluirCopia(t);
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("A geração de arquivo remessa para o banco 997 não está disponível"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("997.ret"),
                                  {LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("997")}}), trailer, trailer});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), QStringLiteral("O processamento de arquivo retorno do banco 997 não está disponível"));

    // Without FormatarBoleto and GetImagem the slip keeps the title's own
    // texts and the first logo.
    t.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("998"));
    t.PrepararImpressao();
    const TBolDadosImpressao &d = *t.DadosImpressao();
    EXPECT_EQ(d.Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("1234/1234567"));
    // The 7 is what TBolBancoSoCodigoBarra returns as digit, joined to the title's number with a
    // hyphen.
    EXPECT_EQ(d.Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("12345-7"));
    EXPECT_EQ(d.Texto(0, QStringLiteral("Carteira")), QStringLiteral("18"));
    EXPECT_TRUE(d.Texto(0, QStringLiteral("EspecieDoc")).isEmpty());
    EXPECT_EQ(d.Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("0"));
    // Bank 998, currency 9 and the first five digits of the free field, 11111, form 998911111.
    // Modulo 10 adds up to 42, and 8 more reach 50, so the check digit is 8.
    EXPECT_TRUE(d.Texto(0, QStringLiteral("LinhaDigitavel")).startsWith(QStringLiteral("99891.11118")));
}

TEST(BolRemessa, RetornoComRegistroDeOutroTamanhoRecusado)
{
    QTemporaryDir dir;
    // A good bank 001 CNAB 400 return: header, one detail, trailer.
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("001")},
                                          {95, QStringLiteral("0503250000077")}});
    // The nineteen digits at 147 are two fields: six zeros for the due date (147-152) and the
    // value in centavos (153-165), 0000000124456, or 1.244,56.
    const QString detalhe = LinhaCom(400, {{1, QStringLiteral("1")}, {109, QStringLiteral("06110325")},
                                           {147, QStringLiteral("0000000000000124456")}, {182, QStringLiteral("0000000")},
                                           {215, QString(78, u'0')}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    // Writes raw bytes, so that each case chooses its own line ends. The file is closed when the
    // lambda returns, before LerRetorno opens it, and every call replaces the same r.ret.
    const auto gravar = [&](const QByteArray &conteudo) {
        const QString caminho = QDir(dir.path()).filePath(QStringLiteral("r.ret"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    };
    const auto bytes = [](const QStringList &linhas, const char *fim) {
        QByteArray b;
        // Windows-1252 takes one byte per character, so a position in the line is also a position
        // in the record; the two bytes UTF-8 uses for an accented letter would shift the fields
        // after it.
        for (const QString &l : ComoDoBanco(linhas))
            b += ParaWindows1252(l) + fim;
        return b;
    };

    TBolRemessa r;
    // CR LF or LF, and an empty line at the end, read alike.
    for (const QByteArray &conteudo : {bytes({header, detalhe, trailer}, "\r\n"), bytes({header, detalhe, trailer}, "\n"),
                                       bytes({header, detalhe, trailer}, "\r\n") + "\r\n"}) {
        r.NomeArquivo = gravar(conteudo);
        ASSERT_TRUE(r.LerRetorno());
        // The same r reads three files in a row and still holds one title: a new reading replaces
        // the collection instead of adding to it.
        ASSERT_EQ(r.Titulos.Count(), 1);
        EXPECT_EQ(r.Titulos.GetTitulo(0).ValorDocumento, TBolMoeda::DeCentavos(124456));
    }

    // A detail one character short or long would shift every field after
    // the fault (1.244,56 read as 124,45): refused with its line, no title.
    struct Caso { QStringList linhas; QString mensagem; };
    const QString cnab240 = LinhaCom(240, {{1, QStringLiteral("00100000")}, {143, QStringLiteral("2")}});
    const QString lote240 = LinhaCom(240, {{1, QStringLiteral("00100011")}, {9, QStringLiteral("T01")}});
    // Index 100 lies before the value field, so one extra character there pushes the final 6 out
    // of 153-165. Lines count from 1 with the header included, and the trailer is measured too, as
    // the 241 case shows. An empty line between records is refused with 0 positions, while one
    // after the trailer is accepted.
    const Caso casos[] = {
        {{header, QString(detalhe).remove(100, 1), trailer},
         QStringLiteral("Linha 2: o registro tem 399 posições, e não 400 como os do layout CNAB400; o arquivo de retorno está danificado e não foi lido")},
        {{header, detalhe, QString(detalhe).insert(100, u'0'), trailer},
         QStringLiteral("Linha 3: o registro tem 401 posições, e não 400 como os do layout CNAB400; o arquivo de retorno está danificado e não foi lido")},
        {{header, detalhe, QString(), trailer},
         QStringLiteral("Linha 3: o registro tem 0 posições, e não 400 como os do layout CNAB400; o arquivo de retorno está danificado e não foi lido")},
        {{cnab240, lote240, QString(239, u' '), QString(240, u' ')},
         QStringLiteral("Linha 3: o registro tem 239 posições, e não 240 como os do layout CNAB240; o arquivo de retorno está danificado e não foi lido")},
        {{cnab240, lote240, QString(240, u' '), QString(241, u' ')},
         QStringLiteral("Linha 4: o registro tem 241 posições, e não 240 como os do layout CNAB240; o arquivo de retorno está danificado e não foi lido")},
    };
    for (const Caso &c : casos) {
        r.NomeArquivo = gravar(bytes(c.linhas, "\r\n"));
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), c.mensagem);
        // r still held the title of the last good file when this loop began, so a refused file
        // also clears what was read before.
        EXPECT_TRUE(r.Titulos.Vazia());
    }
}

TEST(BolRemessa, TituloDeValorNegativoRecusadoSemArquivo)
{
    QTemporaryDir dir;
    // The first title is valid and the second is not: the whole remittance is refused, in both
    // layouts, and no file is left with just the first record. The limit quoted is the barcode's,
    // ten digits of centavos.
    for (TLayoutArquivo layout : {laCNAB400, laCNAB240}) {
        TBolRemessa r;
        TBolTitulo t;
        PreencherTitulo001(t, 1);
        r.Titulos.IncluirCopia(t);
        PreencherTitulo001(t, 2);
        // The value is set after filling, which would overwrite it, and before the copy is added,
        // since later changes to t do not reach the collection.
        t.ValorDocumento = TBolMoeda::DeCentavos(-100);
        r.Titulos.IncluirCopia(t);
        r.LayoutArquivo = layout;
        r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("negativo.rem"));
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
                  QStringLiteral("Valor do documento R$ -1,00 fora do limite do código de barras (0,00 a 99.999.999,99)"));
        EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    }
}
