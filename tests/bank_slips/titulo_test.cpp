/*
 * Checks a bank slip from its initial values to the record it prints. A case fills a TBolTitulo
 * through PreencherTitulo001, changes what it is about, calls PrepararImpressao and reads the
 * resulting texts back with campo. The prepared records stay inside the slip object, so repeated
 * preparations add up until LiberarImpressao. The other cases cover instruction lines, failed
 * preparations and what Assign leaves behind.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolImpressao.h"

namespace {
QString campo(const TBolTitulo &t, const char *nome, int registro = 0)
{
    // DadosImpressao() is null until a preparation succeeds, so call this after PrepararImpressao;
    // registro counts from 0.
    return t.DadosImpressao()->Texto(registro, QString::fromLatin1(nome));
}
} // namespace

TEST(BolTitulo, ValoresIniciais)
{
    TBolTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.BoletoLayout, blPadrao);
    EXPECT_TRUE(t.PrintDialog);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.LayoutNN, lnN11);
    EXPECT_EQ(TBolTitulo::Versao(), QStringLiteral("1.0.0"));
    // Null, not an empty list: nothing has been prepared yet.
    EXPECT_EQ(t.DadosImpressao(), nullptr);
}

TEST(BolTitulo, RegistroDeImpressao)
{
    TBolTitulo t;
    PreencherTitulo001(t);
    t.NossoNumero = QStringLiteral("12345");
    t.Referencia = QStringLiteral("REF-1");
    t.PrepararImpressao();
    // Fatal on purpose, since the checks below read record 0.
    ASSERT_EQ(t.DadosImpressao()->Quantidade(), 1);

    // Expected texts of record 0. NossoNumero is 1234567 followed by 12345 padded to ten digits,
    // 0000012345. LinhaDigitavel carries the same digits and the 18 of Carteira, split among its
    // groups and check digits; its last group, 10000000010000, is the due-date factor 1000
    // (22/02/2025) and then 0000010000, the 100,00 in cents.
    const std::pair<const char *, QString> campos[] = {
        {"NumeroBanco", QStringLiteral("001-9")},
        {"ImagemBanco", QStringLiteral("0")},
        {"LocalPagamento", QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")},
        {"DataVencimento", QStringLiteral("22/02/2025")},
        {"NomeCedente", QStringLiteral("COMÉRCIO ORVAN LTDA")},
        {"CpfCnpjCedente", QStringLiteral("12.345.678/0001-95")},
        {"CodigoCedente", QStringLiteral("1234-5/00001234567-0")},
        {"NossoNumero", QStringLiteral("12345670000012345")},   // lnC7_N10: no digit
        {"Carteira", QStringLiteral("18")},
        {"EspecieDoc", QStringLiteral("DM")},
        {"Aceite", QStringLiteral("N")},
        {"ValorDocumento", QStringLiteral("100,00")},
        {"NomeSacado", QStringLiteral("JOSÉ DA CONCEIÇÃO")},
        {"CpfCnpjSacado", QStringLiteral("CPF: 123.456.789-09")},
        {"EnderecoSacado", QStringLiteral("AV. BRASIL, 500   AP 3")},
        {"CidadeSacado", QStringLiteral("01310-100    CENTRO    SÃO PAULO    SP")},
        {"LinhaDigitavel", QStringLiteral("00190.00009 01234.567004 00012.345187 1 10000000010000")},
        {"Referencia", QStringLiteral("REF-1")},
    };
    // The name streamed into the check tells which field differed.
    for (const auto &[nome, valor] : campos)
        EXPECT_EQ(campo(t, nome), valor) << nome;
    EXPECT_EQ(campo(t, "CodigoBaixa"), campo(t, "NossoNumero"));
    for (const char *vazio : {"Quantidade", "ValorMoeda", "Desconto", "MoraMulta", "UsoDoBanco", "ID", "Instrucoes"})
        EXPECT_TRUE(campo(t, vazio).isEmpty()) << vazio;
    EXPECT_EQ(t.DadosImpressao()->CodigoBarra(0).width(), 405);

    // A second slip joins the batch; LiberarImpressao drops it.
    PreencherTitulo001(t, 2);
    t.PrepararImpressao();
    EXPECT_EQ(t.DadosImpressao()->Quantidade(), 2);
    // The same object was filled again, yet record 0 is kept and the new slip becomes record 1.
    EXPECT_EQ(campo(t, "ValorDocumento", 1), QStringLiteral("200,00"));
    t.LiberarImpressao();
    EXPECT_EQ(t.DadosImpressao(), nullptr);
}

TEST(BolTitulo, LinhasDeInstrucao)
{
    // The slip's money and dates are Brazilian whatever the machine's locale.
    const QLocale antes;
    // A locale with the opposite separators and date order makes any formatting that follows the
    // default show up: 1,234.56 instead of 1.234,56.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TBolTitulo t;
    PreencherTitulo001(t);
    // 22/02/2025 plus 7 days is 01/03/2025, as that February has 28 days; the instruction line
    // states the difference, not the date.
    t.DataProtesto = QDate(2025, 3, 1);
    t.ValorAbatimento = TBolMoeda::DeCentavos(123456);
    t.ValorDesconto = TBolMoeda::DeCentavos(150);
    t.DataDesconto = QDate(2025, 2, 15);
    t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias.")};
    t.PrepararImpressao();
    // Generated lines come first and the slip's own Instrucoes last, each ended by CR LF, the
    // final one included.
    EXPECT_EQ(campo(t, "Instrucoes"),
              QStringLiteral("Protestar 7 dias após o vencimento.\r\n"
                             "Conceder abatimento de R$ 1.234,56 para pagamento até 22/02/2025\r\n"
                             "Conceder desconto de R$ 1,50 por dia de antecipação para pagamento até 15/02/2025\r\n"
                             "Cobrar juros de R$ 0,33 por dia de atraso\r\n"
                             "Não receber após 30 dias.\r\n"));
    EXPECT_EQ(campo(t, "ValorDocumento"), QStringLiteral("100,00"));
    EXPECT_EQ(campo(t, "DataVencimento"), QStringLiteral("22/02/2025"));
    // The default locale is shared by the whole process, so later cases would inherit the American
    // one. The checks above are non-fatal, so a failed one still gets here.
    QLocale::setDefault(antes);
}

TEST(BolTitulo, FalhaNaoDeixaBoletoPelaMetade)
{
    TBolTitulo t;
    PreencherTitulo001(t);
    t.PrepararImpressao();
    t.DataVencimento = QDate(1990, 1, 1);
    // The first preparation succeeded, so the refused one must leave its single record and add
    // none.
    EXPECT_FALSE(MensagemDe([&] { t.PrepararImpressao(); }).isEmpty());
    EXPECT_EQ(t.DadosImpressao()->Quantidade(), 1);

    TBolTitulo semBanco;
    PreencherTitulo001(semBanco);
    semBanco.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { semBanco.PrepararImpressao(); }), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    // With no earlier success, the refusal must leave the pointer null rather than an empty list.
    EXPECT_EQ(semBanco.DadosImpressao(), nullptr);
}

TEST(BolTitulo, CopiaDeixaDeFora)
{
    TBolTitulo t;
    PreencherTitulo001(t);
    // Values unlike the initial ones, so that a field Assign skips can be told from one it copies.
    t.BoletoLayout = blCarne;
    t.TaxaJuros = TBolMoeda::DeCentavos(2);
    t.ValorEmprestimoEntregue = TBolMoeda::DeCentavos(3);
    t.Instrucoes = QStringList{QStringLiteral("linha")};
    t.Sacado.Endereco.EMail = QStringLiteral("a@b.com");
    t.PrepararImpressao();

    TBolTitulo c;
    c.Assign(t);
    // Layout, TaxaJuros, ValorEmprestimoEntregue and the prepared records stay behind; c keeps its
    // own initial state for them.
    EXPECT_EQ(c.BoletoLayout, blPadrao);
    EXPECT_TRUE(c.TaxaJuros.Zero());
    EXPECT_TRUE(c.ValorEmprestimoEntregue.Zero());
    EXPECT_EQ(c.DadosImpressao(), nullptr);
    EXPECT_EQ(c.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(c.Cedente.CodigoCedente, t.Cedente.CodigoCedente);
    EXPECT_EQ(c.Sacado.Endereco.EMail, QStringLiteral("a@b.com"));
    EXPECT_EQ(c.Instrucoes, t.Instrucoes);
    EXPECT_EQ(c.ValorDocumento, t.ValorDocumento);
    EXPECT_EQ(c.DataVencimento, t.DataVencimento);
    // The copy must be complete enough to print by itself: every field that Campos() lists has to
    // match the original's text, though the two layouts differ.
    c.PrepararImpressao();
    for (const TBolCampoImpressao &f : TBolDadosImpressao::Campos())
        EXPECT_EQ(c.DadosImpressao()->Texto(0, QString::fromLatin1(f.nome)), campo(t, f.nome)) << f.nome;
}
