/*
 * These tests call the fisco_ functions with fixed inputs and compare the results, the
 * database-dependent cases and the wording of the messages. A refusal shows up in two ways: as a
 * text recorded in mensagens beside an empty or false result, or as the text Recusa returns after
 * running a lambda. Several functions work on state outside their arguments, namely
 * ModoEscrituracao, the text behind fisco_TextoXml(), NfeNota and NfeItens, so a test sets that
 * state before it reads results. Tests that need records insert them with exec before the call
 * under test.
 */
#include "FiscalTeste.h"

#include "fiscal/EdicoesFiscais.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

class TributosTeste : public FiscalTeste {};

TEST_F(TributosTeste, CstTributacaoPorRegimeEOperacao)
{
    struct Caso { const char *cst; int regime; const char *op; const char *letra; };
    const Caso casos[] = {
        {"000", 3, "S", "T"}, {"051", 3, "E", "I"}, {"051", 3, "S", "T"}, {"141", 3, "S", "N"}, {"060", 3, "E", "F"},
        {"040", 2, "S", "I"}, {"900", 1, "S", "T"}, {"400", 1, "S", "N"}, {"102", 1, "E", "I"}, {"500", 1, "S", "F"},
        {"", 3, "S", ""},
    };
    for (const Caso &c : casos) {
        // Clearing in each round ties the isEmpty check below to the current case; a message left
        // by an earlier one would otherwise fail it.
        mensagens.limpa();
        EXPECT_EQ(fisco_CstTributacao(QString::fromLatin1(c.cst), c.regime, QString::fromLatin1(c.op)), QString::fromLatin1(c.letra))
            << c.cst << " regime " << c.regime << " " << c.op;
        EXPECT_TRUE(mensagens.textos().isEmpty()) << c.cst;
    }
    // regime 0 is the current branch's (normal regime)
    EXPECT_EQ(fisco_CstTributacao(QStringLiteral("010"), 0, QStringLiteral("S")), QStringLiteral("F"));
}

TEST_F(TributosTeste, CstTributacaoRecusas)
{
    // while the books are written every code is a CST: 900 has an invalid origin
    {
        // The mode lasts as long as this object, so the inner braces matter: the check after the
        // block expects ModoEscrituracao back at 0, and the later CSOSN cases rely on that.
        tModoEscrituracao modo;
        EXPECT_EQ(fisco_CstTributacao(QStringLiteral("900"), 1, QStringLiteral("S")), QString());
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Primeiro dígito do CST é inválido:  '9'."));
    }
    EXPECT_EQ(ModoEscrituracao, 0);
    // The leading 0 passes as origin, so the refusal concerns the remaining two digits and quotes
    // only '99'. A CSOSN is quoted whole, as '999'.
    EXPECT_EQ(fisco_CstTributacao(QStringLiteral("099"), 3, QStringLiteral("S")), QString());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro de CST inválido:  '99'"));
    EXPECT_EQ(fisco_CstTributacao(QStringLiteral("999"), 1, QStringLiteral("S")), QString());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro de CSOSN inválido: '999'"));
    // The fourth argument changes how the same refusal is delivered: Recusa catches it, where the
    // call above recorded a message and returned an empty string. A bad operation letter reaches
    // Recusa even without that argument.
    EXPECT_EQ(Recusa([] { fisco_CstTributacao(QStringLiteral("999"), 1, QStringLiteral("S"), true); }),
              QStringLiteral("Parâmetro de CSOSN inválido: '999'"));
    EXPECT_EQ(Recusa([] { fisco_CstTributacao(QStringLiteral("000"), 3, QStringLiteral("X")); }),
              QStringLiteral("Parâmetro inválido fisco_CstTributacao.op."));
}

TEST_F(TributosTeste, LetrasDescricoesETabelas)
{
    EXPECT_EQ(fisco_CheckDescTributo(QStringLiteral("F")), QStringLiteral("Subst. Tributária"));
    EXPECT_EQ(fisco_CheckDescTributo(QString()), QString());
    EXPECT_EQ(Recusa([] { fisco_CheckDescTributo(QStringLiteral("X")); }),
              QStringLiteral("Parâmetro inválido em fisco_CheckDescTributo: 'X'."));
    EXPECT_EQ(fisco_CheckCodTributo(QStringLiteral("Não Tributado")), QStringLiteral("N"));

    EXPECT_EQ(fisco_TipoDocFiscal(QStringLiteral("55")), QStringLiteral("Nota Fiscal Eletrônica"));
    // With an empty code the function lists types, and the second argument narrows the list to the
    // codes separated by semicolons. Each entry ends in a newline, so counting newlines counts
    // entries: 32 when no filter is given.
    EXPECT_EQ(fisco_TipoDocFiscal(QString(), QStringLiteral("01;55")),
              QStringLiteral("01 - Nota Fiscal\n55 - Nota Fiscal Eletrônica\n"));
    EXPECT_EQ(fisco_TipoDocFiscal(QString()).count(u'\n'), 32);
    EXPECT_EQ(Recusa([] { fisco_TipoDocFiscal(QStringLiteral("99")); }),
              QStringLiteral("Tipo de Código do Documento Fiscal é inválido: '99'."));

    EXPECT_EQ(fisco_DescCstPisCofins(50),
              QStringLiteral("Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno."));
    // A code without a description yields an empty string here, unlike the unknown document type
    // above, which is refused.
    EXPECT_EQ(fisco_DescCstPisCofins(10), QString());
}

TEST_F(TributosTeste, ValidaCstPorRegime)
{
    EXPECT_TRUE(fisco_CstValido(QStringLiteral("101"), 1));
    EXPECT_FALSE(fisco_CstValido(QStringLiteral("000"), 1));
    // 251 splits into origin 2 and tax code 51. Four digits are rejected, while a blank code
    // counts as valid.
    EXPECT_TRUE(fisco_CstValido(QStringLiteral("251"), 3));
    EXPECT_FALSE(fisco_CstValido(QStringLiteral("955"), 3));
    EXPECT_FALSE(fisco_CstValido(QStringLiteral("0000"), 2));
    EXPECT_TRUE(fisco_CstValido(QStringLiteral("  "), 3));
    // an invalid code in an edit shows the legend (answered by the script) and clears the edit
    bool legenda = false;
    // The script must be in place before the validation call, because the legend dialog opens and
    // is answered inside it.
    Dialogos::SetRoteiro([&](QDialog &d) { legenda = d.windowTitle() == QStringLiteral("Código de Regimes Tributários"); });
    QLineEdit e;
    e.setText(QStringLiteral("099"));
    EXPECT_FALSE(fisco_ValidaCstEdit(&e, 3));
    EXPECT_TRUE(legenda);
    EXPECT_TRUE(e.text().isEmpty());
    EXPECT_EQ(mensagens.textos().value(0), QStringLiteral("Código tributário informado é inválido."));
}

TEST_F(TributosTeste, ValorTagXml)
{
    // Conversion follows the tag, not the look of the content: vProd 1234.50 becomes 1.234,50, but
    // cProd 12.3 stays as written because it is a code. A missing tag gives an empty string.
    fisco_TextoXml() = QStringLiteral("<nfe><ide><dhEmi>2019-03-05</dhEmi></ide><prod><cProd>12.3</cProd><vProd>1234.50</vProd>"
                                      "<qCom>10.50</qCom></prod></nfe>");
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("dhEmi")}), QStringLiteral("05/03/2019"));
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("prod"), QStringLiteral("qCom")}), QStringLiteral("10,50"));
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("vProd")}), QStringLiteral("1.234,50"));
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("cProd")}), QStringLiteral("12.3"));
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("xNome")}), QString());
    // the portal's text form: "|" followed by the tag
    fisco_TextoXml() = QStringLiteral("|NUMERO|123|SERIE|1|");
    // The result is not cut at the next bar: it keeps the leading one and runs to the end of the
    // text.
    EXPECT_EQ(fisco_ValorTagXml({QStringLiteral("NUMERO|")}), QStringLiteral("|123|SERIE|1|"));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("n.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<a>\n  <b>7</b>\n</a>\n");
    // Closing flushes the buffered text to disk, which the load by path below depends on.
    f.close();
    // The second argument is put before each line after its indentation and line break are
    // dropped, so three lines become one string.
    EXPECT_TRUE(fisco_CarregaXml(arquivo, QStringLiteral(">")));
    EXPECT_EQ(fisco_TextoXml(), QStringLiteral("><a>><b>7</b>></a>"));
    EXPECT_FALSE(fisco_CarregaXml(dir.filePath(QStringLiteral("falta.xml"))));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Arquivo XML informado para carregamento em memória inexistente."));
}

TEST_F(TributosTeste, NotaVinculadaEContribuinte)
{
    exec("INSERT INTO fc_nf (codigo, numero, emissao, posicao, modelo) VALUES (5, 42, '2024-03-05 00:00:00', 'F', '55')");
    // Note 6 differs from note 5 in posicao, C instead of F, and that alone makes its link to 200
    // not count.
    exec("INSERT INTO fc_nf (codigo, numero, emissao, posicao, modelo) VALUES (6, 43, '2024-03-06 00:00:00', 'C', '55')");
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (5, 100, 'V')");
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (6, 200, 'V')");
    EXPECT_EQ(fisco_NfVinculada(100, QStringLiteral("V ")), 5);
    EXPECT_EQ(fisco_NfVinculada(100, QStringLiteral("D")), 0);
    EXPECT_EQ(fisco_NfVinculada(200, QStringLiteral("V")), 0);   // only issued notes count
    EXPECT_TRUE(fisco_ChecaNfVinculada(100, QStringLiteral("V"), false));
    // The last argument turns the true answer into a refusal, whose text pads number 42 to six
    // digits.
    EXPECT_EQ(Recusa([] { fisco_ChecaNfVinculada(100, QStringLiteral("V"), true); }),
              QStringLiteral("Nota Fiscal já vinculada a esta transação.\n\n     Número: 000042\n     Emissão: 05/03/2024"));
    EXPECT_TRUE(fisco_ClienteNaoContribuinte(20));
    EXPECT_FALSE(fisco_ClienteNaoContribuinte(10));
}

TEST_F(TributosTeste, FecpDoPeriodo)
{
    EXPECT_EQ(fisco_CalculaFecp(QDate(2024, 3, 1), QDate(2024, 3, 31)), Currency());
    Config(QStringLiteral("fiscoFecp"), QStringLiteral("2"));
    exec("INSERT INTO fc_regs (codigo, numero, serie, dtemissao, posicao, codfil) VALUES (1, 1, '1', '2024-03-10 00:00:00', 'F', 1)");
    exec("INSERT INTO fc_regsi (codigo, codfisco, basecalc) VALUES (1, 5102, 1000)");
    // Both items sit in the same register, but 5102 adds its base while 1202 subtracts it.
    exec("INSERT INTO fc_regsi (codigo, codfisco, basecalc) VALUES (1, 1202, 100)");
    // This April record lies outside the period; if its 5000 were counted, the result would be 110
    // instead of 10.
    exec("INSERT INTO fc_regs (codigo, numero, serie, dtemissao, posicao, codfil) VALUES (2, 2, '1', '2024-04-10 00:00:00', 'F', 1)");
    exec("INSERT INTO fc_regsi (codigo, codfisco, basecalc) VALUES (2, 5102, 5000)");
    exec("INSERT INTO fc_rege (codigo, numero, serie, dtentrada, posicao, codfil) VALUES (1, 1, '1', '2024-03-11 00:00:00', 'F', 1)");
    exec("INSERT INTO fc_regei (codigo, codfisco, basecalc) VALUES (1, 1102, 400)");
    // (1000 - 100 - 400) x 2 %
    EXPECT_EQ(fisco_CalculaFecp(QDate(2024, 3, 1), QDate(2024, 3, 31)), Currency(10));
}

TEST_F(TributosTeste, PendenciasAntesDoSped)
{
    // The newer entry is inserted first, while the expected text lists the older one first. Both
    // predate the March period and are still reported.
    exec("INSERT INTO sys_pdvlog (descricao, tipo, datahora, codfil, serie, usuario, supervisor) VALUES ('CAIXA 1 SEM FECHAMENTO', "
         "0, '2024-02-28 10:00:00', 1, '3', 1, 1)");
    exec("INSERT INTO sys_pdvlog (descricao, tipo, datahora, codfil, serie, usuario, supervisor) VALUES ('CAIXA 2 SEM FECHAMENTO', "
         "0, '2024-02-27 10:00:00', 1, '4', 1, 1)");
    // The three sales are reported as a single line with their count, not one line each.
    for (int v = 1; v <= 3; ++v) {
        exec("INSERT INTO venda (codigo, data, codfil, flagvnd, nfce_num, nfce_ser, valor) VALUES (:v, '2024-03-05 10:00:00', 1, 'CF', :v, 1, 10)",
             {{QStringLiteral("v"), v}});
        exec("INSERT INTO razaloja (chavepri, processo, movto, codigo, quant) VALUES (:p, :p, 'VE', 1, 1)", {{QStringLiteral("p"), QString::number(v)}});
        exec("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, serie, registro, "
             "coduser, codvnd) VALUES ('P', 'K', '2024-03-05 10:01:00', '1', '000', 'x', :v, 1, 'N', 1, :v)",
             {{QStringLiteral("v"), v}});
    }
    const QString m = Recusa([] { fisco_ChecaPendenciasSped(QDate(2024, 3, 1), QDate(2024, 3, 31)); });
    EXPECT_EQ(m, QStringLiteral("Existem pendências para gerar o SPED: \nCAIXA 2 SEM FECHAMENTO | Série:  4\n\nCAIXA 1 SEM FECHAMENTO | "
                                "Série:  3\n\nExistem 3 NFC-e pendentes de processamento.\n"));
}

TEST_F(TributosTeste, InscricaoEstadual)
{
    EXPECT_TRUE(fisco_InscEstadualValida(QStringLiteral(" isento "), QStringLiteral("SP")));
    EXPECT_TRUE(fisco_InscEstadualValida(QStringLiteral("110042490114"), QStringLiteral("SP")));
    // Only the last digit differs from the accepted number, so a check of length and digits alone
    // would not pass this test.
    EXPECT_FALSE(fisco_InscEstadualValida(QStringLiteral("110042490115"), QStringLiteral("SP")));
}

TEST_F(TributosTeste, HandOffDeUmaGeracaoParaOutra)
{
    fisco_IniciaNfeItens();
    NfeNota.CodPessoa = 10;
    NfeNota.ObsFisco = QStringLiteral("X");
    // The return value is the item's index. The negative discount is stored as positive 5, and
    // repeating the product appends a second item instead of merging.
    EXPECT_EQ(fisco_AddNfeItem(1, 102, 0, Currency(2), Currency(10), Currency(-5), Currency(), Currency()), 0);
    EXPECT_EQ(fisco_AddNfeItem(1, 102, 0, Currency(1), Currency(10), Currency(), Currency(), Currency()), 1);
    EXPECT_EQ(NfeItens[0].Desconto, Currency(5));
    EXPECT_TRUE(NfeItens[0].Cst.isEmpty());
    fisco_IniciaNfeItens();
    EXPECT_TRUE(NfeItens.isEmpty());
    EXPECT_EQ(NfeNota.CodPessoa, 0);
    EXPECT_TRUE(NfeNota.ObsFisco.isEmpty());
    // Resetting clears the person and the notes but leaves a branch set; the assertion stops the
    // test before a null Filial is dereferenced.
    ASSERT_TRUE(NfeNota.Filial);
    EXPECT_EQ(NfeNota.Filial->GetCodigo(), 1);
}
