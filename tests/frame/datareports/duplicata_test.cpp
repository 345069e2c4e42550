// tDuplicata: the page as printed.
#include "ReportsTeste.h"

#include "frame/datareports/Duplicata.h"

namespace {

using Duplicata = RelatoriosTeste;

// Only the debtor's document varies, because the number of its digits decides whether the page
// says CNPJ or CPF.
tDuplicata exemplo(const QString &documento)
{
    tDuplicata d;
    d.SetNumero(123);
    d.SetEmissao(QDate(2026, 1, 10));
    d.SetVencimento(QDate(2026, 3, 10));
    d.SetValor(Currency::fromDouble(1500.75));
    d.SetPessoa({QStringLiteral("JOAO DA SILVA"), QStringLiteral("RUA DOS PINHEIROS, 45"), QStringLiteral("CURITIBA"),
                 QStringLiteral("PR"), QStringLiteral("80.010-000"), documento, QStringLiteral("1234567")});
    return d;
}

TEST_F(Duplicata, PageShowsNumberDatesValueInWordsDebtorAndInstalments)
{
    tDuplicata d = exemplo(QStringLiteral("12.345.678/0001-90"));
    // A paid instalment dated 01/01/1900 prints as the down payment, with neither date nor number.
    // Numbering starts after it, so 700,75 is number 1 and 700,00 number 2; the three add up to
    // the 1.500,75 of the document.
    d.AddParcela(true, Currency::fromDouble(100), QDate(1900, 1, 1));
    d.AddParcela(true, Currency::fromDouble(700.75), QDate(2026, 2, 10));
    d.AddParcela(false, Currency::fromDouble(700), QDate(2026, 3, 10));
    d.Visualizar();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_FALSE(saidas[0].imprimir);
    ASSERT_EQ(saidas[0].doc.quantidadePaginas(), 1);
    // A tab separates the texts that share a line, so an expected string with tabs also checks the
    // order of the columns.
    const QString t = saidas[0].doc.textos(0).join(QLatin1Char('\n'));
    for (const QString &esperado : {
             QStringLiteral("DATA DE EMISSÃO\tNº DA DUPLICATA\tVALOR\tVENCIMENTO\tDATA DO ACEITE"),
             QStringLiteral("10/01/2026\t000123\t1.500,75\t10/03/2026\t10/01/2026"),
             QStringLiteral("VALOR POR EXTENSO:\tmil e quinhentos reais e setenta e cinco centavos"),
             QStringLiteral("NOME DO SACADO:  JOAO DA SILVA"),
             QStringLiteral("ENDEREÇO: RUA DOS PINHEIROS, 45"),
             QStringLiteral("CIDADE: CURITIBA\tESTADO: PR\tCEP: 80.010-000"),
             QStringLiteral("INSC. CNPJ: 12.345.678/0001-90\tRG: 1234567"),
             QStringLiteral("100,00 - Entrada (PG)"),
             QStringLiteral("1 - 700,75 - 10/02/2026 (PG)"),
             QStringLiteral("2 - 700,00 - 10/03/2026"),
         })
        EXPECT_TRUE(t.contains(esperado)) << esperado << "\n" << t;
    // The search for instalment 2 above would also match a line ending in (PG), so the mark's
    // absence needs its own check.
    EXPECT_FALSE(t.contains(QStringLiteral("10/03/2026 (PG)")));

    // The same object can be output again; only the print flag differs.
    d.Imprimir();
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_TRUE(saidas[1].imprimir);
}

TEST_F(Duplicata, CpfForElevenDigitsAtMostTenInstalmentsAndCounterPaymentsWithoutDate)
{
    tDuplicata vazia;
    EXPECT_EQ(vazia.GetNumero(), 0);
    EXPECT_EQ(vazia.GetValor(), Currency());
    EXPECT_TRUE(vazia.Parcelas().isEmpty());

    tDuplicata d = exemplo(QStringLiteral("123.456.789-09"));
    // A null date is treated like the 1900 one above.
    d.AddParcela(true, Currency::fromDouble(50), QDate());   // no due date kept at all
    // With the down payment this makes 12 instalments, of which the first 10 are kept: the down
    // payment and numbers 1 to 9. Number 9 is therefore the last, 90,00 due on 05/09/2026.
    for (int i = 1; i <= 11; ++i)
        d.AddParcela(false, Currency::fromDouble(10 * i), QDate(2026, i, 5));
    const QStringList l = d.LinhasParcelas();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l.first(), QStringLiteral("50,00 - Entrada (PG)"));
    EXPECT_EQ(l[1], QStringLiteral("1 - 10,00 - 05/01/2026"));
    EXPECT_EQ(l.last(), QStringLiteral("9 - 90,00 - 05/09/2026"));
    const QString t = d.Documento().textos(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("INSC. CPF: 123.456.789-09")));
    // Number 10 was added but must not reach the page either.
    EXPECT_FALSE(t.contains(QStringLiteral("10 - 100,00")));
    // Unpunctuated numbers count the same.
    EXPECT_TRUE(exemplo(QStringLiteral("12345678000190")).Documento().textos(0).join('\n').contains(QStringLiteral("INSC. CNPJ: ")));
}

} // namespace
