// The maintenance scripts form driven offscreen and its reference-table,
// tax-file and fiscal-book scripts on a whole new database.

#include "ScriptsBancoTeste.h"
#include "common/Povoado.h"

#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/reparos/UnitScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

// Presses the buttons of the scripts form by name and checks the tables, the messages and the text
// files they leave in the temporary folder pasta. A test seeds its tables, builds a TFormScripts,
// calls roda and then reads back through conta, texto or arquivo. Opening a report and choosing a
// file are replaced by hooks on the form class, so no outside program or dialog is needed; the
// paths of opened reports collect in abertos. These hooks are shared by every form instance and
// capture the fixture, so TearDown clears them before the base class cleans up.
class ScriptsTeste : public Povoado<ScriptsPastaTeste>
{
protected:
    void Povoa() override
    {
        // Reports are noted instead of opened. The hook holds this fixture, so it must not outlive
        // it.
        TFormScripts::SetAbreArquivoTexto([this](const QString &c) { abertos << c; });
    }
    void TearDown() override
    {
        TFormScripts::SetAbreArquivoTexto({});
        TFormScripts::SetEscolheArquivo({});
        ScriptsPastaTeste::TearDown();
    }
    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }
    // The value ends as an int, so this suits counts and whole numbers; rates with decimals are
    // compared as Currency instead.
    int conta(const char *sql) { return Currency::fromVariant(valor(QString::fromUtf8(sql))).toInt(); }
    // Blanks at the ends are dropped, so padding in a column does not matter to the comparison.
    QString texto(const char *sql) { return valor(QString::fromUtf8(sql)).toString().trimmed(); }
    // A file that cannot be opened gives an empty list, so a test that needs to know a file is
    // absent asks QFile::exists.
    QStringList arquivo(const QString &nome)
    {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? LinhasDeArquivo(f.readAll()) : QStringList();
    }
    // A button's click: a refusal ends the script, as on the screen.
    static bool roda(TFormScripts &f, const char *botao)
    {
        // r stays false when Executa is left by an exception, so a refused script and one that
        // returns false look the same to the caller.
        bool r = false;
        ExecutaProtegido([&] { r = f.Executa(QString::fromLatin1(botao)); });
        return r;
    }
    QStringList abertos;
};

TEST_F(ScriptsTeste, FormularioBotoesEExecucao)
{
    TFormScripts f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Scripts de Comando"));
    EXPECT_EQ(f.size(), QSize(751, 427));
    // Fatal on purpose: the checks below index the list directly, up to position 20.
    ASSERT_EQ(f.Botoes().size(), 46);
    EXPECT_TRUE(f.lblStatus->text().isEmpty());
    // tab order as listed: down the first column, then the exceptions
    QList<QPushButton *> ordem;
    QWidget *w = f.Botoes().first();
    // The focus chain is a ring that also passes through widgets other than buttons, so those are
    // skipped. The walk begins at the first button, hence the test at the end of the loop; it
    // stops on coming round again or once 46 buttons are found.
    do {
        if (auto *b = qobject_cast<QPushButton *>(w); b && f.Botoes().contains(b) && !ordem.contains(b)) ordem << b;
        w = w->nextInFocusChain();
    } while (w != f.Botoes().first() && ordem.size() < 46);
    EXPECT_EQ(ordem, f.Botoes());
    EXPECT_EQ(f.Botoes()[1]->objectName(), QStringLiteral("btnGenerosItens"));
    EXPECT_EQ(f.Botoes()[20]->objectName(), QStringLiteral("Button8"));
    EXPECT_EQ(f.Botoes()[20]->geometry(), QRect(563, 226, 177, 25));
    EXPECT_EQ(f.Botao(QStringLiteral("btnPrecoEmbFil"))->geometry(), QRect(191, 345, 177, 25));

    // the per-branch buttons follow their settings
    const struct
    {
        // Settings written before the form is built, with the enabled state then expected: a for
        // btnCustoPorFilial, b for btnPrecoEmbFil. In these cases the second button needs both
        // settings to be TRUE.
        const char *custo, *embalagem;
        bool a, b;
    } casos[] = {{"FALSE", "FALSE", false, false}, {"TRUE", "FALSE", true, false}, {"TRUE", "TRUE", true, true}};
    for (const auto &c : casos) {
        GravaConfig(QStringLiteral("CompraCustoPorFilial"), QString::fromLatin1(c.custo));
        GravaConfig(QStringLiteral("EstEmbalagemPorItem"), QString::fromLatin1(c.embalagem));
        // A new form for each case, built after the settings are saved, because f was created
        // before them.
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
    // The report is opened while Button21 is still running, which makes this hook the place to try
    // a second click. It replaces the one set by Povoa, so nothing is added to abertos here.
    TFormScripts::SetAbreArquivoTexto([&](const QString &) { segundo = roda(f, ("btnIcmsInterUF")); });
    // Without an unregistered administrator there would be no report to open, and the second click
    // would never be tried.
    exec("INSERT INTO sys_tefadmc (codigo, tefadm, administradora) VALUES (900, 'SEM CADASTRO', 'SEM CADASTRO')");
    roda(f, ("Button21"));
    EXPECT_FALSE(segundo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf"), 0);
    // Once the outer script has ended the buttons must be usable again.
    EXPECT_TRUE(f.Botao(QStringLiteral("btnIcmsInterUF"))->isEnabled());
}

TEST_F(ScriptsTeste, MatrizIcmsInterestadual)
{
    TFormScripts f;
    f.show();
    // A pair of states that do not exist: it must be gone after the run, or the count would be
    // 730.
    exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('XX', 'YY', 1)");
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        roda(f, ("btnIcmsInterUF"));
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
        // 27 states by 27 states make 729 pairs. The second pass gives the same count, so the
        // table is replaced and not added to.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf"), 729);
    }
    // The five counts cover the whole table: 576 + 126 = 702 pairs between different states, and
    // 15 + 11 + 1 = 27 pairs within one state.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 12"), QStringLiteral("576"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 7"), 126);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 18"), 15);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 17"), 11);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_icmsinteruf WHERE aliquota = 17.5"), 1);
    const struct
    {
        // Origin, destination and rate. Direction matters: SP to BA is 7, BA to SP is 12. Currency
        // keeps four decimals, so the raw value 175000 is 17.5.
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
    // The second run must leave the table at 100 rows, codes 0 to 99, without duplicates.
    roda(f, ("btnGenerosItens"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estgen"), 100);
    EXPECT_EQ(texto("SELECT nome FROM estgen WHERE codigo = 0"), QStringLiteral("Serviço"));
    EXPECT_TRUE(texto("SELECT nome FROM estgen WHERE codigo = 34").startsWith(QStringLiteral("Sabões, agentes orgânicos")));
    EXPECT_EQ(texto("SELECT nome FROM estgen WHERE codigo = 99"),
              QStringLiteral("Operações especiais (utilizado exclusivamente pelo Brasil para classificar operações especiais na exportação)"));

    // The settings hold a decimal comma: "0,65" must arrive in the table as 0.65, which is 6500 in
    // raw Currency.
    GravaConfig(QStringLiteral("fiscoPis"), QStringLiteral("0,65"));
    GravaConfig(QStringLiteral("fiscoCofins"), QStringLiteral("3,00"));
    // The script refuses a table that already has rows, as the last check of this test shows, so
    // it is emptied first.
    exec("DELETE FROM piscof");
    roda(f, ("btnPisCofins"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM piscof"), 5);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT aliqpis FROM piscof WHERE codigo = 1"))), Currency::fromRaw(6500));
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT aliqcofins FROM piscof WHERE codigo = 1"))), Currency(3));
    // Only profile 1 carries rates; the other four are expected at zero.
    EXPECT_EQ(conta("SELECT SUM(aliqpis) + SUM(aliqcofins) FROM piscof WHERE codigo > 1"), 0);
    // Five profiles were written, so the next number to hand out is 6.
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("PISCOF")), 6);
    // Called directly rather than by the button, so that the text of the refusal itself can be
    // compared.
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
    // The list has 302 entries: code 9 was already there and 309 is removed, so 301 rows are new.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc"), 302);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc WHERE nome = 'VEGAS CARD'"), 3);
    // Rows made by the script carry resp 999999. The one exception is code 9, typed by hand with
    // resp 10, which keeps its 30 days but takes the listed name.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc WHERE resp <> 999999"), 1);
    EXPECT_EQ(texto("SELECT nome FROM admc WHERE codigo = 9"), QStringLiteral("AMEX"));
    EXPECT_EQ(conta("SELECT ndias FROM admc WHERE codigo = 9"), 30);

    // a card sale on an unlisted code: nothing changes, only the rollback message
    exec("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (309, 10, 'FORA DA LISTA', 0, 0, 0, 0)");
    // The sale refers to code 309, which the script would have to remove, and that makes the whole
    // run fail.
    exec("INSERT INTO icartao (nvenda, admc) VALUES (1, 309)");
    // A marker in the reference table: if it survives, the changes to sys_tefadmc were undone
    // along with those to admc.
    exec("UPDATE sys_tefadmc SET administradora = 'X' WHERE codigo = 1");
    mensagens.limpa();
    roda(f, ("Button20"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Falha no processamento da transação atual.")});
    // The 302 rows of the first run plus the 309 put back above.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM admc"), 303);
    EXPECT_EQ(texto("SELECT administradora FROM sys_tefadmc WHERE codigo = 1"), QStringLiteral("X"));
    exec("DELETE FROM icartao");

    // "Ajustar": one "VEGAS CARD" of code 12 links all three rows
    exec("DELETE FROM admc");
    // The match goes by name: three reference rows are called "VEGAS CARD" and all of them end up
    // with code 12.
    exec("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (12, 10, 'VEGAS CARD', 0, 0, 0, 0)");
    mensagens.limpa();
    roda(f, ("Button21"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com Êxito!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM sys_tefadmc WHERE codigo = 12 AND tefadm = 'VEGAS CARD'"), 3);
    const QStringList l = arquivo(QStringLiteral("ADMC_registro.txt"));
    // 302 reference rows less the three linked ones leave 299 to report; the other three lines are
    // not entries.
    ASSERT_EQ(l.size(), 2 + 299 + 1);
    EXPECT_EQ(l[0], QStringLiteral("Lista de administradores não cadastrados na ADMC"));
    EXPECT_TRUE(l.contains(QStringLiteral("ADMC: 1 - AB")));
    EXPECT_EQ(abertos, QStringList{pasta.filePath(QStringLiteral("ADMC_registro.txt"))});
    // nothing missing: no file written
    QFile::remove(pasta.filePath(QStringLiteral("ADMC_registro.txt")));
    // Only the linked rows remain, so there is nothing to list.
    exec("DELETE FROM sys_tefadmc WHERE tefadm <> 'VEGAS CARD'");
    abertos.clear();
    roda(f, ("Button21"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ADMC_registro.txt"))));
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ScriptsTeste, TributosPorCodigoDeBarras)
{
    exec("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (1, 'T17,5', 17.5, 'RO')");
    // Product 3 has type '01' and must stay out of the exports even though its barcode has 13
    // digits. Product 1 has profile 2 with no nature of revenue, the case written as 999.
    exec("INSERT INTO estoque (codigo, nome, tipo, icms_sai, aliquota, codncm, codcest, piscof, natrecpiscof, situacao) VALUES "
         "(1, 'A', '00', 'T', 1, '22021000', '0301900', 2, NULL, 'A'), (2, 'B', '00', 'F', 1, '33051000', '2801100', 1, NULL, 'A'), "
         "(3, 'C', '01', 'T', 1, '11111111', '', 1, NULL, 'A')");
    // Product 1 has three barcodes and only the first may be exported: the second has 8 digits,
    // and the third is 13 characters long but begins with a letter.
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895'), (1, '12345678'), (1, 'F123456789012'), (2, '7890000000017'), "
         "(3, '7890000000024')");
    TFormScripts f;
    f.show();
    mensagens.limpa();
    roda(f, "Button13");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Arquivo expotado com sucesso em: ") + pasta.path());
    // 13 digits only, no "F", resale products only; "." decimals
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanICMS.txt")),
              (QStringList{QStringLiteral("7891234567895,T,17.5"), QStringLiteral("7890000000017,F,17.5")}));
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanNCM.txt")),
              (QStringList{QStringLiteral("7891234567895,22021000,0301900"), QStringLiteral("7890000000017,33051000,2801100")}));
    // profile 2 without nature of revenue goes as 999, profile 1 empty
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanPISCOFINS.txt")),
              (QStringList{QStringLiteral("7891234567895,2,999"), QStringLiteral("7890000000017,1,")}));

    // back into a register that lost them
    exec("UPDATE estoque SET icms_sai = NULL, exp = NULL, codncm = NULL, codcest = NULL, piscof = 5, natrecpiscof = 7");
    // Stands in for the file dialog: the name the script proposes is looked up in the folder of
    // the exports, so the files just written are read back.
    TFormScripts::SetEscolheArquivo([this](const QString &, const QString &nome) { return pasta.filePath(nome); });
    for (const char *b : {"Button8", "Button17", "Button19"}) {
        mensagens.limpa();
        roda(f, b);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processamento concluido.")) << b;
    }
    // Both fields were set to NULL above, so their values can only have come from the file; exp
    // receives the rate.
    EXPECT_EQ(texto("SELECT icms_sai || '/' || exp FROM estoque WHERE codigo = 1"), QStringLiteral("T/17.5"));
    EXPECT_EQ(texto("SELECT codncm || '/' || codcest FROM estoque WHERE codigo = 2"), QStringLiteral("33051000/2801100"));
    // Packs two columns into one number: profile 2 and nature 999 give 2 x 1000 + 999 = 2999.
    EXPECT_EQ(conta("SELECT piscof * 1000 + natrecpiscof FROM estoque WHERE codigo = 1"), 2999);
    // profile "1" leaves the nature of revenue as it was
    EXPECT_EQ(conta("SELECT piscof * 1000 + natrecpiscof FROM estoque WHERE codigo = 2"), 1007);
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanICMS_ok.txt")),
              (QStringList{QStringLiteral("Lista de produto acertados"), QStringLiteral("1/7891234567895 - ICMS (T) - Aliq ICMS (17.5)"),
                           QStringLiteral("2/7890000000017 - ICMS (F) - Aliq ICMS (17.5)")}));

    // unknown barcodes, a text for a number and a quote: reported, nothing written
    QFile e(pasta.filePath(QStringLiteral("tributoeanPISCOFINS.txt")));
    // WriteOnly empties the existing file, so the lines exported before are gone.
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("9999999999999,3,999\r\n7891234567895,X,101\r\n7890000000017,3,1'; DELETE FROM estoque; --\r\n");
    // Closing writes out the buffered text; the script must find the full content when it opens
    // the file.
    e.close();
    QFile i(pasta.filePath(QStringLiteral("tributoeanICMS.txt")));
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write("9999999999999,F,18\r\n");
    i.close();
    roda(f, "Button19");
    roda(f, "Button8");
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanPISCOFINS_erro.txt")),
              (QStringList{QStringLiteral("Lista de produtos não encontrados"),
                           QStringLiteral("EAN: 9999999999999 - PISCOFINS (3) - Nat. Rec. PISCOFINS (999)"),
                           QStringLiteral("EAN: 7891234567895 - PISCOFINS (X) - Nat. Rec. PISCOFINS (101)"),
                           QStringLiteral("EAN: 7890000000017 - PISCOFINS (3) - Nat. Rec. PISCOFINS (1'; DELETE FROM estoque; --)")}));
    // value(1) gives an empty text if the line is missing, so a short report fails the comparison
    // instead of stopping the test.
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanICMS_erro.txt")).value(1), QStringLiteral("EAN: 9999999999999 - ICMS (F/18% )"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque"), 3);
    // The barcode of product 1 is known, but the "X" in place of the profile rejects the whole
    // line and the earlier values stay.
    EXPECT_EQ(conta("SELECT piscof * 1000 + natrecpiscof FROM estoque WHERE codigo = 1"), 2999);
    // an empty file: both reports with their first lines
    QFile n(pasta.filePath(QStringLiteral("tributoeanNCM.txt")));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    // Opened and closed without a write, which leaves a file of zero length.
    n.close();
    mensagens.limpa();
    roda(f, "Button17");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processamento concluido."));
    EXPECT_EQ(arquivo(QStringLiteral("tributoeanNCM_ok.txt")).size(), 1);
}

TEST_F(ScriptsTeste, LivrosFiscais)
{
    // The invoice number follows "55-" in refcia. Purchase 1 has it without padding, purchase 2
    // with six digits and purchase 3 with nine; 1 and 2 are otherwise equal, so only the padding
    // decides between them.
    exec("INSERT INTO compra (codigo, fornec, refcia, serie, posicao, valortot, codfil, emissao, dtentrada) VALUES "
         "(1, 10, '55-123', '1', 'F', 100, 1, '2024-03-04 10:00:00', '2024-03-05 00:00:00'), "
         "(2, 10, '55-000123', '1', 'F', 100, 1, '2024-03-04 10:00:00', '2024-03-05 00:00:00'), "
         "(3, 10, '55-000000777', '1', 'F', 50, 1, '2024-03-06 10:00:00', '2024-03-07 00:00:00')");
    // NULL and 0 both count as not yet linked. Entry 12 has no purchase with number 5 and must
    // keep its 0.
    exec("INSERT INTO fc_rege (codigo, numero, serie, resp, vcontabil, codvinculado, posicao, codfil) VALUES "
         "(10, 123, '1', 10, 100, NULL, 'F', 1), (11, 777, '1', 10, 50, 0, 'F', 1), (12, 5, '1', 10, 10, 0, 'F', 1)");
    TFormScripts f;
    f.show();
    roda(f, "btnCodVinculado");
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Concluído."));
    // six digits or nine, never "-123"
    EXPECT_EQ(conta("SELECT codvinculado FROM fc_rege WHERE codigo = 10"), 2);
    EXPECT_EQ(conta("SELECT codvinculado FROM fc_rege WHERE codigo = 11"), 3);
    EXPECT_EQ(conta("SELECT codvinculado FROM fc_rege WHERE codigo = 12"), 0);
    // Taken from the purchase's issue date, 6 March, and not from its entry date, 7 March.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtemissao FROM fc_rege WHERE codigo = 11")).toDateTime().date(), QDate(2024, 3, 6));
    // A second run must leave an existing link alone.
    roda(f, "btnCodVinculado");
    EXPECT_EQ(conta("SELECT codvinculado FROM fc_rege WHERE codigo = 10"), 2);

    // "Código X" marks the exit-book rows of the listed printers only
    exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'AAA', 1), (2, 'BBB', 2)");
    exec("INSERT INTO fc_ecfx (serial) VALUES ('AAA')");
    exec("INSERT INTO fc_regs (codigo, especie, serie, numero, posicao, codfil) VALUES (1, '2D', 'ECF', 1, 'F', 1), "
         "(2, '2D', 'ECF', 2, 'F', 1)");
    // Ties each exit-book row to its printer. Serial 'AAA' leads to printer 1, from there to
    // record 1, and so to row 1 of fc_regs, the only one to be marked 'C'.
    exec("INSERT INTO fc_regsecf (codigo, codecf) VALUES (1, 1), (2, 2)");
    mensagens.respostas = {false};
    roda(f, "Button15");
    // The answer "no" must leave both rows as they were.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fc_regs WHERE posicao = 'C'"), 0);
    mensagens.respostas = {true};
    roda(f, "Button15");
    EXPECT_EQ(texto("SELECT posicao FROM fc_regs WHERE codigo = 1"), QStringLiteral("C"));
    EXPECT_EQ(texto("SELECT posicao FROM fc_regs WHERE codigo = 2"), QStringLiteral("F"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com sucesso."));
}

TEST_F(ScriptsTeste, CadastroDeProdutos)
{
    exec("INSERT INTO aliquota (codigo, nome, valor, estado) VALUES (1, 'T18', 18, 'SP')");
    // Product 2 has no rate, and 999999 is the generic product, whose code must not push the
    // counter up further below.
    exec("INSERT INTO estoque (codigo, nome, icms_sai, aliquota, venda, situacao) VALUES (1, 'A', 'T', 1, 10, 'A'), "
         "(2, 'B', 'F', NULL, 5, 'A'), (999999, 'GENERICO', 'T', 1, 1, 'A')");
    // Returns its own arguments joined together, so the stored seal shows what the script passed
    // on.
    SetAssinaturaProduto([](int c, const QString &n, const QString &i, Currency v, Currency a) {
        // the seal's own rule is the stock library's; this one shows what it was given
        return QStringLiteral("%1%2%3%4").arg(c).arg(i.trimmed()).arg(v.toInt()).arg(a.toInt()) + n.trimmed().left(1);
    });
    TFormScripts f;
    f.show();
    mensagens.limpa();
    roda(f, "Button5");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    // Code 1, 'T', price 10, rate 18 and the first letter of the name, in that order.
    EXPECT_EQ(texto("SELECT assinatura FROM estoque WHERE codigo = 1"), QStringLiteral("1T1018A"));
    EXPECT_EQ(texto("SELECT assinatura FROM estoque WHERE codigo = 2"), QStringLiteral("2F50B"));   // no rate: zero
    // The fixture's TearDown does not clear this function, so it is taken out here; the checks
    // before it do not end the test when they fail.
    SetAssinaturaProduto({});

    // A 12-digit code gets its EAN-13 check digit appended. For 200000000001 the weighted sum is 2
    // x 1 + 1 x 3 = 5, the digit up to the next ten is 5, and the result is 2000000000015.
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '200000000001'), (1, '789100000001'), "
         "(2, '3000000000024'), (3, '300000000003')");
    roda(f, "Button9");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Colcluído"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE ean = '2000000000015'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE ean = '789100000001'"), 1);    // begins with 7
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE ean = '3000000000024'"), 1);   // 13 digits stay
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estcod WHERE codigo = 3 AND LENGTH(ean) = 13"), 1);

    exec("DELETE FROM ultreg");
    // One counter for each case: ESTOQUE is behind its table, CLIENTE ahead, FC_REGS has an empty
    // table, NAOHA has no table, and the last name is not a plain identifier. None of them may
    // stop the run.
    exec("INSERT INTO ultreg (tabela, codigo) VALUES ('ESTOQUE', 1), ('CLIENTE', 500), ('FC_REGS', 7), ('NAOHA', 3), "
         "('X;DROP', 4)");
    exec("INSERT INTO cliente (codigo, nome) VALUES (20, 'C'), (999999, 'CONSUMIDOR')");
    // The second pass shows that a counter already right is not moved on again.
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        roda(f, "Button3");
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
        // The highest product code below the generic one is 2, so the next number is 3.
        EXPECT_EQ(conta("SELECT codigo FROM ultreg WHERE tabela = 'ESTOQUE'"), 3);     // 999999 does not count
        EXPECT_EQ(conta("SELECT codigo FROM ultreg WHERE tabela = 'CLIENTE'"), 500);   // ahead: not lowered
        EXPECT_EQ(conta("SELECT codigo FROM ultreg WHERE tabela = 'FC_REGS'"), 7);     // empty table: kept
        EXPECT_EQ(conta("SELECT codigo FROM ultreg WHERE tabela = 'NAOHA'"), 3);
    }
    // The products themselves are untouched: 1, 2 and the generic one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM estoque"), 3);
}
