/*
 * Checks how settings are scrambled, written to config.ini, read back and cached. GravaConfig and
 * RemoveConfig change the file and are seen at once by the tConfig getters, while LeConfig goes to
 * the file on each call. An edit made behind their back reaches the getters only after
 * tConfig::Carrega or Limpa. The fixture moves the program folder to a temporary directory, and
 * plain ini files and the printer choices are tested there too.
 */
#include <gtest/gtest.h>

#include "frame/config/Config.h"
#include "frame/config/Impressoras.h"
#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// config.ini in a folder of its own; the program folder and the settings
// cache come back as they were.
class ConfigIni : public ::testing::Test
{
protected:
    // The folder changes before the cache is cleared, so the next value asked for comes from the
    // temporary config.ini.
    void SetUp() override
    {
        anterior_ = Pastas().programa;
        Pastas().programa = dir_.path();
        tConfig::Limpa();
    }
    void TearDown() override
    {
        Pastas().programa = anterior_;
        tConfig::Limpa();
    }
    // Returns the raw bytes on disk, before any unscrambling, or nothing when the file cannot be
    // opened.
    QByteArray conteudo() const
    {
        QFile f(ArquivoConfig());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString anterior_;
};

} // namespace

TEST(Embaralha, RoundTripsEveryPrintableTextAtAnyStart)
{
    QString todos;
    // Codes 32 to 126 are the 95 printable ASCII characters; the accented ones added next show
    // that the scramble copes with text beyond ASCII.
    for (char16_t c = 32; c < 127; ++c) todos += QChar(c);
    todos += QStringLiteral("ção ÁÉ º");
    // The start has to be the same for both directions. A negative one is allowed as well, so the
    // position arithmetic must cope with values below zero.
    for (int inicio : {0, 1, 7, 23, -3}) {
        const QString guardado = Embaralha(todos, true, inicio);
        EXPECT_EQ(guardado.size(), todos.size());
        EXPECT_NE(guardado, todos);
        EXPECT_EQ(Embaralha(guardado, false, inicio), todos) << inicio;
    }
    // The stored form stays safe inside ini lines and SQL literals: the
    // characters that mean something there pass unchanged and are never produced.
    const QString especiais = QStringLiteral("'\"=[]#\\;` ");
    // The special characters pass unchanged, so they must leave the input first; otherwise finding
    // one in the output would not prove that another character had turned into it.
    QString semEspeciais = todos;
    for (QChar c : especiais) semEspeciais.remove(c);
    for (int inicio : {0, 5}) {
        // Three repeats put each character at three different positions, since the stored form
        // depends on the position counted from the start.
        const QString g = Embaralha(semEspeciais.repeated(3), true, inicio);
        for (QChar c : especiais) EXPECT_FALSE(g.contains(c)) << g.toStdString();
    }
    // Counting from 0, the ';' of "nCad;VENDOR=12;" is at 4 and its '=' at 11, and both stay where
    // they were.
    EXPECT_EQ(Embaralha(QStringLiteral("nCad;VENDOR=12;"), true, 0).mid(4, 1), QStringLiteral(";"));
    EXPECT_EQ(Embaralha(QStringLiteral("nCad;VENDOR=12;"), true, 0).mid(11, 1), QStringLiteral("="));
    // The same text at another start has another stored form.
    EXPECT_NE(Embaralha(QStringLiteral("MODATACADO"), true, 0), Embaralha(QStringLiteral("MODATACADO"), true, 1));
}

TEST_F(ConfigIni, WrittenSettingsAreScrambledOnDiskAndReadBack)
{
    ASSERT_TRUE(GravaConfig(QStringLiteral("MODATACADO"), QStringLiteral("TRUE")));
    ASSERT_TRUE(GravaConfig(QStringLiteral("RazaoSocial"), QStringLiteral("Comércio Ávila Ltda.  ")));
    ASSERT_TRUE(GravaConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine"), QStringLiteral("/srv/online")));

    const QByteArray disco = conteudo();
    // Section names are kept in the clear, while keys and values are both scrambled.
    EXPECT_TRUE(disco.contains("[CONFIG]"));
    EXPECT_TRUE(disco.contains("[OUTROS]"));
    EXPECT_FALSE(disco.contains("MODATACADO"));
    EXPECT_FALSE(disco.contains("TRUE"));
    EXPECT_FALSE(disco.contains("PathOnLine"));

    // Key case and blanks around it do not matter; the value comes back as stored.
    EXPECT_EQ(LeConfig(QStringLiteral(" modatacado ")), QStringLiteral("TRUE"));
    // The two blanks at the end belong to the value: only keys are trimmed, not what is stored
    // under them.
    EXPECT_EQ(LeConfig(QStringLiteral("RAZAOSOCIAL")), QStringLiteral("Comércio Ávila Ltda.  "));
    EXPECT_EQ(LeConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("pathonline")), QStringLiteral("/srv/online"));
    EXPECT_EQ(LeConfig(QStringLiteral("PathOnLine")), QString());   // another section
    EXPECT_EQ(LeConfig(QStringLiteral("NaoExiste")), QString());

    // Rewriting a key replaces it instead of adding a second line.
    ASSERT_TRUE(GravaConfig(QStringLiteral("modatacado"), QStringLiteral("FALSE")));
    EXPECT_EQ(LeConfig(QStringLiteral("MODATACADO")), QStringLiteral("FALSE"));
    // The two entries are MODATACADO, written twice, and RazaoSocial; PathOnLine is counted in its
    // own section.
    EXPECT_EQ(IniFile::carrega(ArquivoConfig()).secao(QStringLiteral("CONFIG"))->entradas.size(), 2);

    // A value with a line break would be read back as a key of its own.
    EXPECT_FALSE(GravaConfig(QStringLiteral("CIDADE"), QStringLiteral("X\nMODATACADO=TRUE")));
    EXPECT_EQ(LeConfig(QStringLiteral("CIDADE")), QString());
}

TEST_F(ConfigIni, LeConfigReadsTheFileAfreshTConfigOnce)
{
    ASSERT_TRUE(GravaConfig(QStringLiteral("EstCodAux"), QStringLiteral("TRUE")));
    // This first use loads the value into the cache, which is what makes the later difference from
    // LeConfig visible.
    EXPECT_TRUE(tConfig::EstCodAux());
    // Another workstation (or hand) edits the file: LeConfig sees it, the cache not.
    IniFile ini = IniFile::carrega(ArquivoConfig());
    // An entry read through IniFile still holds the stored form, so the new value must be
    // scrambled by hand. Index 0 is the single key written above.
    ini.secao(QStringLiteral("CONFIG"))->entradas[0].valor = Embaralha(QStringLiteral("FALSE"), true);
    // Saving through IniFile skips GravaConfig, so the cache is not told about the change.
    ASSERT_TRUE(ini.grava(ArquivoConfig()));
    EXPECT_EQ(LeConfig(QStringLiteral("EstCodAux")), QStringLiteral("FALSE"));
    EXPECT_TRUE(tConfig::EstCodAux());
    tConfig::Carrega();
    EXPECT_FALSE(tConfig::EstCodAux());
}

// The cache remembers each spelling of a key a caller used; a write or a
// removal under another spelling must still be seen by all of them.
TEST_F(ConfigIni, EverySpellingOfAKeySeesWritesAndRemovals)
{
    const QString spellings[] = {QStringLiteral("EST_LOTE"), QStringLiteral("est_lote"), QStringLiteral(" Est_Lote ")};
    for (const QString &k : spellings) EXPECT_EQ(tConfig::Valor(k), QString());   // absent, remembered
    ASSERT_TRUE(GravaConfig(QStringLiteral("Est_Lote"), QStringLiteral("TRUE")));
    for (const QString &k : spellings) EXPECT_EQ(tConfig::Valor(k), QStringLiteral("TRUE")) << qPrintable(k);
    ASSERT_TRUE(GravaConfig(QStringLiteral("EST_LOTE"), QStringLiteral("FALSE")));
    for (const QString &k : spellings) EXPECT_EQ(tConfig::Valor(k), QStringLiteral("FALSE")) << qPrintable(k);
    // Removal must also reset the spellings that were remembered with a value, or " Est_Lote "
    // would go on answering FALSE.
    ASSERT_TRUE(RemoveConfig(QStringLiteral("est_lote")));
    for (const QString &k : spellings) EXPECT_EQ(tConfig::Valor(k), QString()) << qPrintable(k);
    ASSERT_TRUE(GravaConfig(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE")));
    // With the cache emptied, the getter can only get TRUE from the file, which proves that the
    // last write reached the disk too.
    tConfig::Limpa();
    EXPECT_TRUE(tConfig::EST_LOTE());
}

TEST_F(ConfigIni, SwitchesAreOnOnlyForExactlyTRUE)
{
    // The comparison is exact in case and blanks. As blanks are stored with the value, " TRUE" and
    // "TRUE " stay different from "TRUE" and count as off.
    const struct { const char *valor; bool liga; } casos[] = {
        {"TRUE", true}, {"true", false}, {"True", false}, {" TRUE", false}, {"TRUE ", false},
        {"1", false}, {"S", false}, {"", false},
    };
    for (const auto &c : casos) {
        // Each pass overwrites the same key, and the getter has to follow without a reload.
        ASSERT_TRUE(GravaConfig(QStringLiteral("MODATACADO"), QString::fromLatin1(c.valor)));
        EXPECT_EQ(tConfig::MODATACADO(), c.liga) << "'" << c.valor << "'";
    }
    EXPECT_FALSE(tConfig::Est_GradeCor());   // absent
}

TEST_F(ConfigIni, DerivedGetters)
{
    // Writes several keys in order. A failed ASSERT_TRUE in here leaves the lambda only, not the
    // test that called it. Values stay set from one step to the next, so each block below starts
    // from what the earlier ones left behind.
    const auto define = [](std::initializer_list<std::pair<const char *, const char *>> pares) {
        for (const auto &[k, v] : pares) ASSERT_TRUE(GravaConfig(QString::fromLatin1(k), QString::fromLatin1(v)));
    };
    // AtPedDep: deposit stock without locations.
    define({{"EST_ESTOQUEDEPOSITO", "TRUE"}, {"EST_QUANTLOC", ""}});
    // Stock by deposit is on and locations are off, which is the one combination of the three
    // tried that gives true.
    EXPECT_TRUE(tConfig::AtPedDep());
    define({{"EST_QUANTLOC", "TRUE"}});
    EXPECT_FALSE(tConfig::AtPedDep());
    define({{"EST_ESTOQUEDEPOSITO", ""}, {"EST_QUANTLOC", ""}});
    EXPECT_FALSE(tConfig::AtPedDep());

    // UsaVendedor: wholesale or retail salespeople.
    define({{"MODATACADO", ""}, {"ecf_Vendor", ""}});
    EXPECT_FALSE(tConfig::UsaVendedor());
    define({{"ecf_Vendor", "TRUE"}});
    EXPECT_TRUE(tConfig::UsaVendedor());
    define({{"MODATACADO", "TRUE"}, {"ecf_Vendor", ""}});
    EXPECT_TRUE(tConfig::UsaVendedor());

    // AtacadoComAFV and PlanoVendaAtivo.
    define({{"AtivaAFV", "TRUE"}});
    // MODATACADO is still TRUE from the step before, so adding AtivaAFV completes the pair.
    // Clearing MODATACADO then turns the getter off although AtivaAFV stays TRUE.
    EXPECT_TRUE(tConfig::AtacadoComAFV());
    define({{"MODATACADO", ""}});
    EXPECT_FALSE(tConfig::AtacadoComAFV());
    EXPECT_FALSE(tConfig::PlanoVendaAtivo());
    define({{"AtTabPreco", "TRUE"}});
    // AtTabPreco is enough by itself here, since MODATACADO was cleared above.
    EXPECT_TRUE(tConfig::PlanoVendaAtivo());

    // The lot is switched off by the size/colour grid.
    define({{"EST_LOTE", "TRUE"}});
    EXPECT_TRUE(tConfig::EST_LOTE());
    define({{"Est_GradeCor", "TRUE"}});
    // EST_LOTE is still TRUE in the file; the getter answers false because of the grid switch.
    EXPECT_FALSE(tConfig::EST_LOTE());

    // Typed and defaulted values.
    EXPECT_EQ(tConfig::SegtoPadrao(), QStringLiteral("0"));
    EXPECT_EQ(tConfig::NfeSerie(), QStringLiteral("1"));
    EXPECT_EQ(tConfig::PdvNMaxParcela(), 1);
    EXPECT_EQ(tConfig::RotuloServCtrlPlural(), QStringLiteral("Automóvel/Animais"));
    // The blanks around some values are deliberate: these text getters trim them, unlike LeConfig
    // and the switches.
    define({{"SegtoPadrao", " 4 "}, {"NfeSerie", " 2 "}, {"PdvNMaxParcela", "6"}, {"ServCtrl", "2"},
            {"RECMULTA", "2,5"}, {"RECJUROS", "0.33"}, {"RECCARENCIA", "x"}, {"EcfTefOperadora", "5"},
            {"TipoIntegracaoFiscal", "3"}, {"EmailNotaSegura", " a@b.c "}});
    EXPECT_EQ(tConfig::SegtoPadrao(), QStringLiteral("4"));
    EXPECT_EQ(tConfig::NfeSerie(), QStringLiteral("2"));
    EXPECT_EQ(tConfig::PdvNMaxParcela(), 6);
    EXPECT_EQ(tConfig::RotuloServCtrl(), QStringLiteral("Animal"));
    EXPECT_EQ(tConfig::RotuloServCtrlPlural(), QStringLiteral("Animais"));
    // A raw Currency counts ten-thousandths: "2,5" is 2.5 and gives 25000, "0.33" gives 3300. Both
    // the comma and the dot are taken as the decimal sign.
    EXPECT_EQ(tConfig::RECMULTA(), Currency::fromRaw(25000));
    EXPECT_EQ(tConfig::RECJUROS(), Currency::fromRaw(3300));
    // Text that is no number gives 0 instead of an error.
    EXPECT_EQ(tConfig::RECCARENCIA(), 0);
    // The stored 5 is not handed on: this getter answers 0 for it, while TipoIntegracaoFiscal
    // returns its 3 as stored.
    EXPECT_EQ(tConfig::EcfTefOperadora(), 0);
    EXPECT_EQ(tConfig::TipoIntegracaoFiscal(), 3);
    EXPECT_EQ(tConfig::EmailNotaSegura(), QStringLiteral("a@b.c"));
    // The e-mail alone is not enough; the password has to be filled in as well.
    EXPECT_FALSE(tConfig::NotaSeguraConfigurada());
    define({{"SenhaNotaSegura", "x"}});
    EXPECT_TRUE(tConfig::NotaSeguraConfigurada());

    // dev_SemCupom's setter changes only the memory.
    define({{"dev_SemCupom", "TRUE"}});
    EXPECT_TRUE(tConfig::dev_SemCupom());
    tConfig::SetDev_SemCupom(false);
    EXPECT_FALSE(tConfig::dev_SemCupom());
    EXPECT_EQ(LeConfig(QStringLiteral("dev_SemCupom")), QStringLiteral("TRUE"));

    // IDESTABELECIMENTO is read afresh.
    define({{"IDESTABELECIMENTO", "7"}});
    EXPECT_EQ(tConfig::IDESTABELECIMENTO(), 7);
}

TEST_F(ConfigIni, SeriesKeptApartFromNFCe)
{
    EXPECT_EQ(tConfig::SeriesForaNFCe(), QStringLiteral("0;0"));
    // Empty pieces are dropped: ";2;;5;" leaves 2 and 5, which are then put between the two
    // padding zeros as "0;2;5;0".
    tConfig::SetSeriesForaNFCe(QStringLiteral(";2;;5;"));
    EXPECT_EQ(tConfig::SeriesForaNFCe(), QStringLiteral("0;2;5;0"));
    EXPECT_TRUE(tConfig::SerieForaNFCe(QStringLiteral("5")));
    // A series has to match a whole piece of the list, so 25 is not found although 2 and 5 are
    // both there.
    EXPECT_FALSE(tConfig::SerieForaNFCe(QStringLiteral("25")));
    EXPECT_TRUE(tConfig::SerieForaNFCe(QStringLiteral(" 2 ")));
    // the padding is no series: series 0 goes to NFC-e like any other
    EXPECT_FALSE(tConfig::SerieForaNFCe(QStringLiteral("0")));
    EXPECT_EQ(tConfig::SeriesForaNFCeVirgulas(), QStringLiteral("0,2,5,0"));
}

TEST_F(ConfigIni, PlainIniFilesAndPrinterChoice)
{
    QString valor = QStringLiteral("padrão");
    // Without the last argument the call reads into valor. A missing file still counts as success.
    EXPECT_TRUE(LeGravaIni(QStringLiteral("regest.ini"), QStringLiteral("geral"), QStringLiteral("ultimo"), valor));
    EXPECT_EQ(valor, QStringLiteral("padrão"));   // no file: the default stays
    // With the last argument the call writes. The section loses its outer blanks and gets the same
    // upper-case form as the key.
    ASSERT_TRUE(LeGravaIni(QStringLiteral("regest.ini"), QStringLiteral(" geral "), QStringLiteral("ultimo"), valor,
                           QStringLiteral("A=B;C")));
    QFile f(dir_.filePath(QStringLiteral("regest.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[GERAL]\r\nULTIMO=A=B;C\r\n"));   // upper-cased, in the clear
    QString lido;
    LeGravaIni(QStringLiteral("regest.ini"), QStringLiteral("Geral"), QStringLiteral("Ultimo"), lido);
    // The line is split at its first '=', so "ULTIMO=A=B;C" gives back the value "A=B;C" whole.
    EXPECT_EQ(lido, QStringLiteral("A=B;C"));

    // No printer chosen yet gives an empty name. Choices are kept per report, and the report name
    // is matched without regard to case.
    EXPECT_EQ(SelecionaImpressoraRelat(QStringLiteral("RelatVenda")), QString());
    ASSERT_TRUE(GravaImpressoraRelat(QStringLiteral("RelatVenda"), QStringLiteral("HP LaserJet 1020")));
    ASSERT_TRUE(GravaImpressoraRelat(QStringLiteral("Etiqueta"), QStringLiteral("Zebra")));
    EXPECT_EQ(SelecionaImpressoraRelat(QStringLiteral("relatvenda")), QStringLiteral("HP LaserJet 1020"));
    EXPECT_EQ(SelecionaImpressoraRelat(QStringLiteral("Etiqueta")), QStringLiteral("Zebra"));
}
