/*
 * Takes bank 748 titles from number to file and back: check digit, free field, printed texts,
 * remittance and return in 400 columns. PreencherTitulo748 supplies the title, whose document year
 * becomes part of its number. The remittance test writes titles to a temporary file and compares
 * it column by column. The return test goes the other way, first with a file through TBolRemessa,
 * then with lines in memory through the bank class. Refused input is recognised by its message
 * and, for remittances, by no file being left behind.
 */
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob748.h"

namespace {

// A bank 748 title: agency 0100-02, account 54321, a document of 2010.
void PreencherTitulo748(TBolTitulo &t, int n = 1)
{
    // The shared filler runs first and hands back the account inside t, so the values set below
    // replace its own and not the other way round.
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QStringLiteral("748"));
    c.CodigoAgencia = QStringLiteral("0100");
    c.DigitoAgencia = QStringLiteral("02");
    c.NumeroConta = QStringLiteral("54321");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QString::number(n);
    // The number takes its year from this date: 2010 gives the 10 in front of 200001. The
    // processing year is 2025, so using the wrong date would change the expected digits.
    t.DataDocumento = QDate(2010, 6, 1);
    t.DataProcessamento = QDate(2025, 3, 4);
}

} // namespace

TEST(BolBanco748, DigitoECampoLivre)
{
    struct Caso { const char *nn; const char *digito; const char *campo; };
    // The base is agency 0100, 02, account 54321, year 10, a 2 and the number in five digits. With
    // weights 2 to 9 from the right the first row adds up to 112, remainder 2, digit 11 - 2 = 9.
    // Remainders 1 and 0 would give 10 and 11, so both become 0: number 6 adds up to 122 and
    // number 14 to 121.
    const Caso casos[] = {
        // A registered slip ("1" first, then the simple wallet "1").
        {"1", "9", "1110200001901000254321100"},    // base 0100025432110200001, remainder 2; free field remainder 0
        {"6", "0", "1110200006001000254321101"},    // remainder 1
        {"14", "0", "1110200014001000254321108"},   // remainder 0
        {"18", "3", "1110200018301000254321100"},   // free field remainder 1
        {"2", "7", "1110200002701000254321106"},
    };
    TBolBanco748 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo748(t);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(S(t.CalcularDigitoNossoNumero()), c.digito) << c.nn;
        // Behind the two leading ones come year, 2, number and digit (102000019), then 0100, 02,
        // 54321 and 10. The last position is a modulo 11 digit over those 24: the first row adds
        // up to 231, remainder 0, digit 0; number 14 adds up to 201, remainder 3, digit 8.
        EXPECT_EQ(S(b.GetCampoLivreCodigoBarra(t)), c.campo) << c.nn;
    }

    TBolTitulo t;
    PreencherTitulo748(t);
    ConferirCodigoBarra(t, QStringLiteral("1110200001901000254321100"), QStringLiteral("7489"));

    // Without a document date the number has no year.
    t.DataDocumento = QDate();
    // The barcode contains the digit of the number, so both calls stop at the missing date. Only
    // the start of the message is compared; the rest is left open.
    EXPECT_TRUE(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }).startsWith(QStringLiteral("Data do documento não informada")));
    EXPECT_TRUE(MensagemDe([&] { t.MontarCodigoBarra(); }).startsWith(QStringLiteral("Data do documento não informada")));
}

TEST(BolBanco748, TextosDoBoleto)
{
    TBolTitulo t;
    PreencherTitulo748(t);
    t.PrepararImpressao();
    const TBolDadosImpressao *d = t.DadosImpressao();
    ASSERT_NE(d, nullptr);
    // These are the nine digits 102000019 of the free field, with a slash after the year and a
    // dash before the digit.
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("NossoNumero"))), "10/200001-9");
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("CodigoCedente"))), "0100.02/12345");
    // The wallet is padded with blanks on the left to three characters.
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("Carteira"))), "  1");
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("EspecieDoc"))), "DM");
    // Modulo 11 over the bank code: 8x2 + 4x3 + 7x4 = 56, remainder 1, and 11 - 1 = 10 is printed
    // as X.
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("NumeroBanco"))), "748-X");
    EXPECT_EQ(S(d->Texto(0, QStringLiteral("ImagemBanco"))), "19");
    // d was obtained from t and is not read past this call; the loop below asks the bank class
    // directly.
    t.LiberarImpressao();

    TBolBanco748 b;
    // A kind without an abbreviation, such as edFatura, gives an empty text. Callers get no error
    // for it.
    const std::pair<TEspecieDocumento, const char *> especies[] = {
        {edNotaPromissoriaRural, "NR"}, {edOutros, "OS"}, {edFatura, ""}, {edDuplicataServicoIndicacao, ""}, {edRecibo, "RC"},
    };
    for (const auto &[especie, sigla] : especies) {
        t.EspecieDocumento = especie;
        // Declared inside the loop, so the abbreviation of the previous kind cannot linger where
        // an empty one is expected.
        QString ag, nn, cart, esp;
        b.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_EQ(S(esp), sigla);
    }
}

TEST(BolBanco748, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("sicredi.rem"));
    r.NumeroArquivo = 5;
    for (int n = 1; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo748(t, n);
        // Only the second title gets another command, kind, acceptance, interest and discount. The
        // first shows the same columns without them, so both forms are checked in one file.
        if (n == 2) {
            t.TipoOcorrencia = toRemessaDispensarJuros;
            t.EspecieDocumento = edNotaPromissoria;
            t.AceiteDocumento = adSim;
            t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
            t.DataDesconto = QDate(2025, 2, 15);
            t.ValorDesconto = TBolMoeda::DeCentavos(150);
        }
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    // The agency digit 02 has one column here and goes out as 2 behind 0100, while the free field
    // of the barcode takes both characters.
    EXPECT_EQ(S(Campo(l[0], 1, 46)), "01REMESSA01COBRANCA       01002" "12345          ");
    // 040325 is the processing date of the titles; DataArquivo is not set in this test. The file
    // number takes seven columns.
    EXPECT_EQ(S(Campo(l[0], 77, 107)), "748BANSICREDI     0403250000005");
    EXPECT_EQ(S(Campo(l[1], 1, 37)), "10212345678000195" "0100" "2" "12345          ");
    EXPECT_EQ(S(Campo(l[1], 38, 62)), "0" + std::string(24, ' '));
    EXPECT_EQ(S(Campo(l[1], 63, 110)), "1000000000000000" "    " "AI 019" "0" "00000" "0" "000000" "     " "1 " "01");
    // The amount is in centavos without a separator, 100.00 being 0000000010000, and the document
    // date of 2010 leaves with a two-digit year, 010610.
    EXPECT_EQ(S(Campo(l[1], 111, 160)), "NF1       " "220225" "0000000010000" "748" "00000" "01" "N" "010610" "0000");
    // Interest, discount date and discount amount: what is not set is written as zeros, the date
    // included.
    EXPECT_EQ(S(Campo(l[1], 161, 192)), "0000000000000" "000000" "0000000000000");
    EXPECT_EQ(S(Campo(l[1], 312, 351)), std::string(15, ' ') + "01310100" "SAO PAULO      " "SP");
    EXPECT_EQ(S(Campo(l[2], 109, 110)), "11");
    // Kind 02 followed by the acceptance letter: adSim goes out as A, where the first title has N.
    EXPECT_EQ(S(Campo(l[2], 148, 150)), "02A");
    EXPECT_EQ(S(Campo(l[2], 161, 192)), "0000000000033" "150225" "0000000000150");
    EXPECT_EQ(S(l[4]), "9" + std::string(393, ' ') + "000005");

    // A command without a code, a title of another bank, another layout.
    struct Caso { std::function<void(TBolRemessa &)> mudar; QString mensagem; };
    // Each change touches one title of a copy, so r stays usable after the loop. Index 2 is the
    // third title, hence 3 and 1003 in the message. The good titles ahead of it must not lead to a
    // partly written file.
    const Caso casos[] = {
        {[](TBolRemessa &r) { r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaConcederDesconto; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 3 / Seu número: 1003")},
        {[](TBolRemessa &r) { r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaCancelarDesconto; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 3 / Seu número: 1003")},
        {[](TBolRemessa &r) { r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("756")); },
         QStringLiteral("Titulo não pertence ao banco 748 - BANSICREDI")},
    };
    for (const Caso &c : casos) {
        // The successful remittance above left its file under this name; if it stayed, the check
        // that no file exists would fail for the wrong reason.
        QFile::remove(r.NomeArquivo);
        TBolRemessa copia;
        copia.NomeArquivo = r.NomeArquivo;
        for (int i = 0; i < r.Titulos.Count(); ++i)
            copia.Titulos.IncluirCopia(r.Titulos.GetTitulo(i));
        c.mudar(copia);
        EXPECT_EQ(MensagemDe([&] { copia.GerarRemessa(); }), c.mensagem);
        EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    }
    r.LayoutArquivo = laCNAB240;
    // The unsupported layout gives false without an exception, and it too must not create a file.
    EXPECT_FALSE(r.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // One title: header, detail and trailer.
    TBolRemessa um;
    // um is a fresh object because r has just been switched to laCNAB240 and would be refused.
    um.NomeArquivo = r.NomeArquivo;
    um.Titulos.IncluirCopia(r.Titulos.GetTitulo(0));
    ASSERT_TRUE(um.GerarRemessa());
    l = LerArquivo(um.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    ConferirRegistros400(l);
    EXPECT_EQ(S(Campo(l[1], 63, 70)), "10000000");
    EXPECT_EQ(S(l[2]), "9" + std::string(393, ' ') + "000003");
}

TEST(BolBanco748, RetornoCnab400)
{
    QTemporaryDir dir;
    // The date takes eight digits here, year first, on columns 95 to 102, with 00012 directly
    // behind it on 103 to 107.
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("748")}, {95, QStringLiteral("20250305")}, {103, QStringLiteral("00012")}});
    // Columns not listed stay blank, and the checks for absent amounts rely on that. The
    // occurrence date at 111 is day, month and two-digit year, while credito has the year first in
    // eight digits, or eight blanks for none.
    auto detalhe = [](const QString &ocorrencia, const QString &motivo, const QString &credito) {
        return LinhaCom(400, {{1, QStringLiteral("102123456780001950100")}, {22, QStringLiteral("7")},
                              {48, QStringLiteral("102000019")}, {107, QStringLiteral("1 ")}, {109, ocorrencia},
                              {111, QStringLiteral("060325")}, {117, QStringLiteral("NF1")},
                              {153, QStringLiteral("0000000010000")}, {189, QStringLiteral("0000000000250")},
                              {215, QStringLiteral("0000000000012")}, {254, QStringLiteral("0000000010012")},
                              {319, motivo}, {329, credito}, {347, QStringLiteral("JOSE DA CONCEICAO")}});
    };
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("sicredi.ret"),
                                  {header, detalhe(QStringLiteral("06"), QStringLiteral("AB"), QStringLiteral("        ")),
                                   LinhaCom(400, {{1, QStringLiteral("2")}}),
                                   detalhe(QStringLiteral("28"), QStringLiteral("00"), QStringLiteral("20250310")),
                                   detalhe(QStringLiteral("99"), QStringLiteral("63"), QStringLiteral("20250311")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    // Columns 101 and 102 are the last digits of the date, 05. Read together with 00012 they give
    // 0500012, so another day in the header also changes this number.
    EXPECT_EQ(r.NumeroArquivo, 500012);   // positions 101-107
    // Six lines give three titles: the header, the record of type 2 and the trailer add none.
    ASSERT_EQ(r.Titulos.Count(), 3);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(S(a.Cedente.ContaBancaria.Banco.Codigo()), "748");
    EXPECT_EQ(S(a.Cedente.Nome), "COMERCIO ORVAN");
    EXPECT_EQ(S(a.Cedente.ContaBancaria.CodigoAgencia), "0100");
    EXPECT_EQ(S(a.Cedente.ContaBancaria.DigitoConta), "7");
    EXPECT_EQ(S(a.NossoNumero.trimmed()), "102000019");
    EXPECT_EQ(S(a.SeuNumero.trimmed()), "NF1");
    // Both are filled from the one text at column 117.
    EXPECT_EQ(a.NumeroDocumento, a.SeuNumero);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoDadosAlterados);   // the 756 table
    EXPECT_EQ(S(a.DescricaoOcorrenciaOriginal), "06-Liquidação Normal");
    EXPECT_EQ(S(a.DescricaoMotivoRejeicaoComando), "00-");   // not a number
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    // Eight blanks mean that there is no credit date and leave an invalid QDate. A filled but
    // impossible date is an error, as the table below shows.
    EXPECT_FALSE(a.DataCredito.isValid());
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorIOF, TBolMoeda::DeCentavos(12));
    // The amount received is the document value plus the tax, 10000 + 12, so it cannot be confused
    // with either.
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10012));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_TRUE(a.ValorAbatimento.Zero());   // blanks count as nothing
    EXPECT_TRUE(a.ValorMoraJuros.Zero());
    EXPECT_EQ(S(a.Sacado.Nome.trimmed()), "JOSE DA CONCEICAO");

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(S(b.DescricaoOcorrenciaOriginal), "28-Tarifa");
    EXPECT_EQ(b.TipoOcorrencia, toRetornoProtestoOuSustacaoEstornado);
    EXPECT_EQ(S(b.DescricaoMotivoRejeicaoComando), "00-");
    EXPECT_EQ(b.DataCredito, QDate(2025, 3, 10));   // its own field, not the occurrence date
    const TBolTitulo &c = r.Titulos.GetTitulo(2);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(S(c.DescricaoMotivoRejeicaoComando), "63-DV do nosso número inválido");

    struct Caso { QStringList linhas; QString mensagem; };
    // QString::replace counts from 0, so 76, 152 and 214 are columns 77, 153 and 215, and the new
    // texts have the old length to keep the line at 400. ValorDocumento must be filled, although
    // other amounts may be blank. The bad date 20250230 is reported as 30022025 because it is
    // turned round to day first before it is checked.
    const Caso casos[] = {
        {{QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), trailer},
         r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")},
        {{QString(header).replace(76, 3, QStringLiteral("756")), trailer},
         QStringLiteral("Este não é um retorno de cobrança do banco 748 - BANSICREDI")},
        {{header, detalhe(QStringLiteral("XY"), QStringLiteral("  "), QStringLiteral("        ")), trailer},
         QStringLiteral("Linha 2, campo OcorrenciaOriginal (posições 109 a 110): 'XY' não é um valor inteiro válido")},
        {{header, detalhe(QStringLiteral("02"), QStringLiteral("  "), QStringLiteral("        ")).replace(152, 13, QString(13, u' ')), trailer},
         QStringLiteral("Linha 2, campo ValorDocumento (posições 153 a 165): '             ' não é um valor inteiro válido")},
        // Blank amounts are zero; letters in one are a damaged file, not a zero.
        {{header, detalhe(QStringLiteral("02"), QStringLiteral("  "), QStringLiteral("        ")).replace(214, 13, QStringLiteral("00000000000X1")), trailer},
         QStringLiteral("Linha 2, campo ValorIOF (posições 215 a 227): '00000000000X1' não é um valor inteiro válido")},
        {{header, detalhe(QStringLiteral("02"), QStringLiteral("  "), QStringLiteral("20250230")), trailer},
         QStringLiteral("Linha 2, campo DataCredito (posições 329 a 336): '30022025' não é uma data válida")},
        {{}, QStringLiteral("O retorno está vazio. Não há dados para processar")},
    };
    // The lines go in from memory, but r still matters: its NomeArquivo is part of the first
    // expected message, so the name must not change before this loop is done.
    TBolBanco748 banco;
    for (const Caso &k : casos)
        EXPECT_EQ(S(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco(k.linhas)); })), S(k.mensagem));

    // A CNAB 240 file of this bank reaches the class and is refused there,
    // saying which layout is read.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("sicredi240.ret"),
                                  {LinhaCom(240, {{1, QStringLiteral("74800000")}, {143, QStringLiteral("2")}}), QString(240, u' '),
                                   QString(240, u' ')});
    // In this layout the bank code stands on columns 1 to 3, not 77 to 79, and the 2 on column 143
    // marks a return file.
    EXPECT_EQ(S(MensagemDe([&] { r.LerRetorno(); })),
              "O banco 748 - BANSICREDI: o programa lê os arquivos de retorno no leiaute CNAB 400, e este arquivo é do leiaute CNAB 240.");
    // The good read at the start had set laCNAB400; after a refused file that value must not
    // remain.
    EXPECT_EQ(r.LayoutArquivo, laOutro);
}

TEST(BolBanco748, TextosDeOcorrenciaEMotivo)
{
    EXPECT_TRUE(TBolBanco748::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(S(TBolBanco748::VerificaOcorrenciaOriginal(QStringLiteral("02"))), "02-Confirmação de Entrada de Título");
    // A code that is not in the table gives an empty text, just like a blank one, so callers
    // cannot tell the two apart by the text.
    EXPECT_TRUE(TBolBanco748::VerificaOcorrenciaOriginal(QStringLiteral("77")).isEmpty());
    EXPECT_TRUE(TBolBanco748::VerificaMotivoRejeicaoComando(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(S(TBolBanco748::VerificaMotivoRejeicaoComando(QStringLiteral("00"))), "00-");
    // A reason that is not a number counts as 0, so X1 gives the same bare 00- as 00 does. Blanks
    // are the exception and stay empty.
    EXPECT_EQ(S(TBolBanco748::VerificaMotivoRejeicaoComando(QStringLiteral("X1"))), "00-");
    EXPECT_EQ(S(TBolBanco748::VerificaMotivoRejeicaoComando(QStringLiteral("99"))), "99-Outros motivos");
    EXPECT_TRUE(TBolBanco748::VerificaMotivoRejeicaoComando(QStringLiteral("67")).isEmpty());
}
