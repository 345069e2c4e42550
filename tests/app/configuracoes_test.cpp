// Every setting the program reads is registered: the sources of every library
// are searched for the keys handed to the settings readers (LeConfig, tConfig
// and the small helpers a file builds on them), and each must be known to the
// registry once every library has registered its own.
#include <gtest/gtest.h>

#include "app/Configuracoes.h"
#include "frame/app/LinhaComando.h"
#include "frame/app/UnitConfig.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/config/RegistroConfig.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Searches the program's C++ sources for the setting names handed to the readers and holds them
// against the registry, then checks the registered items, the settings screen and the command
// line. The search goes from this starting list through leitoresDoArquivo, which adds a file's own
// helpers, to chavesLidas, which gathers key and file for the first test. The fixture fills the
// registry once and takes the source root from the environment. The two tests that touch saved
// settings point Pastas().programa at a temporary folder and put the old path back at the end.
const QStringList kLeitores = {
    QStringLiteral("LeConfig"),     QStringLiteral("LeConfigInteiro"), QStringLiteral("LerConfig"),
    QStringLiteral("leConfig"),     QStringLiteral("tConfig::Valor"),  QStringLiteral("tConfig::Liga"),
    QStringLiteral("tConfig::Inteiro"), QStringLiteral("tConfig::Moeda"), QStringLiteral("LeSegredo"),
};

// Gives the inside of a regular expression group, with the signs in names such as tConfig::Liga
// escaped. LeConfig and LeSegredo become LeConfig|LeSegredo, so the caller must wrap the result in
// (?: ), or the bar would split its whole pattern in two.
QString alternativas(const QStringList &nomes)
{
    QStringList e;
    for (const QString &n : nomes) e << QRegularExpression::escape(n);
    return e.join(u'|');
}

// The readers of one file: the frame's, the unqualified getters inside the
// settings cache itself, and every function or lambda of the file that hands
// a parameter of its own to one of them (found again until none is added).
QStringList leitoresDoArquivo(const QString &caminho, const QString &texto)
{
    // A copy for this file alone: a helper found here must not count as a reader in another file
    // that has a function of the same name.
    QStringList leitores = kLeitores;
    // Inside the cache the getters call each other without the class name. Anywhere else these
    // bare names would also match unrelated functions, so they are added for this one path only.
    if (caminho.contains(QLatin1String("frame/config/Config.")))
        leitores << QStringLiteral("Liga") << QStringLiteral("Valor") << QStringLiteral("Inteiro") << QStringLiteral("Moeda");
    // Capture 1 is the name and capture 2 the parameter list, both for a function, as in QString
    // Le(const char *k) {, and for a lambda, as in le = [&](const char *k) {. A parameter list
    // that itself holds parentheses does not match.
    static const QRegularExpression definicao(
        QStringLiteral("\\b(\\w+)\\s*(?:=\\s*\\[[^\\]]*\\])?\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?(?:->\\s*[\\w:]+\\s*)?\\{"));
    // Only keys taken as const char * or const QString & are followed; a helper with another
    // parameter type needs its form added here.
    static const QRegularExpression parametro(QStringLiteral("const\\s+(?:char\\s*\\*|QString\\s*&)\\s*(\\w+)"));
    // Repeats because a helper may stand above the one it calls. If B calls A, A calls LeConfig
    // and B comes first, the first pass adds only A and the second adds B. A name already listed
    // is skipped, so the passes come to an end.
    for (bool novo = true; novo;) {
        novo = false;
        for (auto d = definicao.globalMatch(texto); d.hasNext();) {
            const auto m = d.next();
            if (leitores.contains(m.captured(1))) continue;
            // A fixed stretch after the opening brace stands in for the body, since the pattern
            // does not pair nested braces. A helper has to hand its key on within these 300
            // characters to be found.
            const QString corpo = texto.mid(m.capturedEnd(), 300);
            for (auto p = parametro.globalMatch(m.captured(2)); p.hasNext();) {
                // The lookbehind keeps a reader's name from matching as the tail of a longer or
                // qualified one, and the closing \b keeps a parameter k from matching key. The
                // p.next() in here is also what moves the loop on, so it must run exactly once in
                // each turn.
                const QRegularExpression passa(
                    QStringLiteral("(?<![\\w:])(?:%1)\\(\\s*(?:QString::fromLatin1\\(|QLatin1String\\()?%2\\b")
                        .arg(alternativas(leitores), p.next().captured(1)));
                if (passa.match(corpo).hasMatch()) {
                    leitores << m.captured(1);
                    novo = true;
                    // One parameter handed on is enough; going on could add the same name twice.
                    break;
                }
            }
        }
    }
    return leitores;
}

// Key -> the files that read it.
QHash<QString, QStringList> chavesLidas(const QString &raiz)
{
    QHash<QString, QStringList> lidas;
    // Folders below the source root that are searched, with their subfolders. A library whose
    // folder is not listed here has its keys left unchecked.
    const QStringList pastas = {QStringLiteral("frame"),   QStringLiteral("registers"),   QStringLiteral("stock"),
                                QStringLiteral("finance"), QStringLiteral("fiscal"),      QStringLiteral("sales"),
                                QStringLiteral("nfce"),    QStringLiteral("purchasing"),  QStringLiteral("logistics"),
                                QStringLiteral("maintenance"), QStringLiteral("app")};
    for (const QString &pasta : pastas) {
        QDirIterator it(raiz + u'/' + pasta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString texto = QString::fromUtf8(f.readAll());
            // Skips the root and the slash after it: with the root /src, /src/sales/a.cpp becomes
            // sales/a.cpp. Failure messages show this form.
            const QString relativo = caminho.mid(raiz.size() + 1);
            // Built anew for each file because the readers differ. The key must be a literal in
            // first place, bare or in one of the Qt wrappers: LeConfig(QStringLiteral("ESTADO"))
            // gives ESTADO. A key held in a variable is not seen, which is why kIndiretas exists.
            const QRegularExpression chamada(
                QStringLiteral("(?<![\\w:])(?:%1)\\(\\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString)?\\(?\\s*u?"
                               "\"([A-Za-z_][A-Za-z0-9_]*)\"")
                    .arg(alternativas(leitoresDoArquivo(relativo, texto))));
            for (auto m = chamada.globalMatch(texto); m.hasNext();) lidas[m.next().captured(1)] << relativo;
            // Here the first argument is the section and the second the key, so only the second is
            // captured. The section is dropped: the registry is asked by key alone.
            static const QRegularExpression secao(
                QStringLiteral("LeConfigSecao\\(\\s*QStringLiteral\\(\"\\w+\"\\)\\s*,\\s*QStringLiteral\\(\"(\\w+)\"\\)"));
            for (auto m = secao.globalMatch(texto); m.hasNext();) lidas[m.next().captured(1)] << relativo;
        }
    }
    return lidas;
}

// Keys read through a table of keys or a name built at run time, which the
// search cannot follow; each file must still hold the text, so that the list
// follows the code.
struct LeituraIndireta
{
    const char *arquivo;
    // Texts to look for in that file. One may be just the beginning of a key, as AtPedValorMin is,
    // so the full names are listed once more at the end of the test that uses this table.
    QStringList chaves;
};
const LeituraIndireta kIndiretas[] = {
    {"fiscal/nfe/AmbienteNFe.cpp",
     {QStringLiteral("NfeInstal"), QStringLiteral("NfeEnvio"), QStringLiteral("NfeRetorno"), QStringLiteral("NfeBackup")}},
    {"maintenance/replication/Replicacao.cpp",
     {QStringLiteral("SincNoPessoas"), QStringLiteral("SincNoUsuarios"), QStringLiteral("SincNoEst"),
      QStringLiteral("SincNoVendores")}},
    {"sales/wholesale/UnitAt_PedFinal.cpp", {QStringLiteral("AtPedValorMin")}},
};

class ConfiguracoesDoPrograma : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so each test finds the registry filled even
    // when it is run alone.
    static void SetUpTestSuite() { RegistraConfiguracoesDoPrograma(); }
    // Empty when the variable is not set. The search then starts at /frame, and the first test
    // fails on its known keys instead of passing with nothing read.
    QString raiz_ = qEnvironmentVariable("ORVAN_SOURCE_DIR");
};

} // namespace

TEST_F(ConfiguracoesDoPrograma, EveryKeyALibraryReadsIsRegistered)
{
    const QHash<QString, QStringList> lidas = chavesLidas(raiz_);
    // The search itself finds the frame's getters, a helper of a file and a
    // key of another section.
    for (const char *k : {"MODATACADO", "AtAlterPedFunario", "PathOnLine", "NfeTempoEspera", "DATABASE_SENHA"})
        EXPECT_TRUE(lidas.contains(QString::fromLatin1(k))) << k;
    // A floor against a search that quietly stops matching: with no keys found, the loop below
    // would check nothing and pass.
    ASSERT_GT(lidas.size(), 150);

    // EXPECT rather than ASSERT, so that one run names each unregistered key together with the
    // files that read it.
    for (auto i = lidas.cbegin(); i != lidas.cend(); ++i)
        EXPECT_NE(ItemDaConfig(i.key()), nullptr)
            << i.key().toStdString() << " is read by " << i.value().join(QStringLiteral(", ")).toStdString()
            << " but no library registers it";

    for (const LeituraIndireta &l : kIndiretas) {
        QFile f(raiz_ + u'/' + QString::fromLatin1(l.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << l.arquivo;
        const QString texto = QString::fromUtf8(f.readAll());
        // Only the opening quote is part of the text sought, which lets the beginning of a key
        // match as well as a whole one.
        for (const QString &k : l.chaves) EXPECT_TRUE(texto.contains(u'"' + k)) << l.arquivo << ": " << k.toStdString();
    }
    for (const char *k : {"NfeInstal", "NfeEnvio", "NfeRetorno", "NfeBackup", "SincNoPessoas", "SincNoUsuarios",
                          "SincNoEst", "SincNoVendores", "AtPedValorMinCH", "AtPedValorMinCT", "AtPedValorMinCR",
                          "AtPedValorMinBO"})
        EXPECT_NE(ItemDaConfig(QString::fromLatin1(k)), nullptr) << k;
}

TEST_F(ConfiguracoesDoPrograma, EveryItemHasAPageACaptionAndAValidDefault)
{
    QSet<QString> chaves;
    for (const ItemConfig &i : RegistroConfig::instancia().itens()) {
        SCOPED_TRACE(i.chave.toStdString());
        // Names are compared in capitals, so two items that differ only in case count as the same
        // key.
        EXPECT_FALSE(chaves.contains(i.chave.toUpper()));
        chaves << i.chave.toUpper();
        EXPECT_FALSE(i.pagina.isEmpty());
        EXPECT_FALSE(i.legenda.isEmpty());
        if (i.tipo == TipoConfig::Chave) {
            EXPECT_TRUE(i.padrao == u"TRUE" || i.padrao == u"FALSE");
        }
        // An empty default means nothing is set and is not validated; a switch, checked above, may
        // not have one.
        if (!i.padrao.isEmpty()) {
            EXPECT_EQ(ValidaConfig(i, i.padrao), QString());
        }
        if (i.tipo == TipoConfig::Escolha) {
            EXPECT_FALSE(i.opcoes.isEmpty());
            // What an absent key reads as is one of the choices.
            bool achou = false;
            // The value of a choice is the part before the first equals sign, or the whole text
            // when there is none.
            for (const QString &o : i.opcoes) achou = achou || o.section(u'=', 0, 0) == i.padrao;
            EXPECT_TRUE(achou);
        }
    }
    // The pages the firm sets up first.
    const QStringList paginas = RegistroConfig::instancia().paginas();
    for (const char *p : {"Sistema", "Empresa", "NF-e", "Sincronização de Cadastros"})
        EXPECT_TRUE(paginas.contains(QString::fromUtf8(p))) << p;
}

// Every number setting has its range: both ends are taken, one past the top
// is refused with the range in the reason.
TEST_F(ConfiguracoesDoPrograma, EveryNumberSettingHasItsRange)
{
    // Writes a number the way a person types it here: 100 becomes "100" for a whole number and
    // "100,00" for a decimal.
    const auto texto = [](double n, TipoConfig t) {
        return t == TipoConfig::Numero ? QString::number(qint64(n)) : QString::number(n, 'f', 2).replace(u'.', u',');
    };
    for (const ItemConfig &i : RegistroConfig::instancia().itens()) {
        if (i.tipo != TipoConfig::Numero && i.tipo != TipoConfig::Decimal) continue;
        SCOPED_TRACE(i.chave.toStdString());
        ASSERT_GT(i.maximo, i.minimo);
        EXPECT_GE(i.minimo, 0);
        if (i.tipo == TipoConfig::Numero) {
            // The top must fit a signed 32-bit integer; the qint64 in texto still holds the value
            // one past it.
            EXPECT_LE(i.maximo, 2147483647.0);
        }
        EXPECT_EQ(ValidaConfig(i, texto(i.minimo, i.tipo)), QString());
        EXPECT_EQ(ValidaConfig(i, texto(i.maximo, i.tipo)), QString());
        // The smallest step over the top in each notation: a limit of 100 is tried with 101 or
        // with 100,01.
        const double passa = i.tipo == TipoConfig::Numero ? i.maximo + 1 : i.maximo + 0.01;
        EXPECT_TRUE(ValidaConfig(i, texto(passa, i.tipo)).contains(QStringLiteral(": o valor vai de ")))
            << ValidaConfig(i, texto(passa, i.tipo)).toStdString();
        // Tried only where the range starts above zero: a minimum of 1 is tested with 0.
        if (i.minimo > 0) {
            EXPECT_FALSE(ValidaConfig(i, texto(i.minimo - 1, i.tipo)).isEmpty());
        }
    }
}

TEST_F(ConfiguracoesDoPrograma, TheReplicationPageFillsTheDefaultProductColumns)
{
    QTemporaryDir dir;
    const QString anterior = Pastas().programa;
    Pastas().programa = dir.path();
    SessaoAtual().codUsuario = 1;
    {
        // The inner block destroys the form before the session is cleared and the program folder
        // is put back.
        TFormConfig f;
        auto *padrao = f.Controle<QPushButton>(QStringLiteral("btnExportEstoquePerso"));
        ASSERT_NE(padrao, nullptr);
        EXPECT_EQ(padrao->text(), QStringLiteral("Padrão"));
        EXPECT_EQ(padrao->toolTip(), QStringLiteral("Lista os campos Padrão utilizados no processo."));
        padrao->click();
        const QString lista = f.ValorDoCampo(QStringLiteral("ExportEstoquePerso"));
        // Only the two ends of the list are fixed, so a column can be added in the middle without
        // touching this test.
        EXPECT_TRUE(lista.startsWith(QStringLiteral("codigo , nome , un , venda ,"))) << lista.toStdString();
        EXPECT_TRUE(lista.endsWith(QStringLiteral("linha , colecao"))) << lista.toStdString();
        // The package's password is masked like every secret.
        ASSERT_NE(f.Controle<QLineEdit>(QStringLiteral("cfgSincSenha")), nullptr);
        EXPECT_EQ(f.Controle<QLineEdit>(QStringLiteral("cfgSincSenha"))->echoMode(), QLineEdit::Password);
    }
    LimpaSessao();
    Pastas().programa = anterior;
}

// --setting as the README tells a newcomer: an empty value of any kind takes
// the setting back to its default; what the setting cannot hold is refused
// with the reason and leaves the value it had.
TEST_F(ConfiguracoesDoPrograma, CommandLineSettingsFollowTheReadme)
{
    QTemporaryDir dir;
    const QString anterior = Pastas().programa;
    Pastas().programa = dir.path();
    const QString pasta = dir.path() + QStringLiteral("/envio");
    ASSERT_TRUE(QDir().mkpath(pasta));
    // par is the text after --setting, codigo the expected return value (0 saved, 2 refused) and
    // trecho a piece the output must contain.
    struct Caso { const char *par; int codigo; const char *trecho; };
    // Values set beforehand, so that the emptied settings have something to lose.
    const Caso antes[] = {
        {"DEBUG=TRUE", 0, ""}, {"nfeAmbiente=1", 0, ""}, {"NfeTempoEspera=180", 0, ""}, {"ESTADO=SP", 0, ""},
    };
    // The order matters, because the cases share one settings file. fiscoPis is emptied, then
    // saved as 1,65, then refused a huge number, and the check at the end expects 1,65.
    const Caso casos[] = {
        // an empty value of each kind
        {"DEBUG=", 0, "Configuração DEBUG gravada"},
        {"nfeAmbiente=", 0, "Configuração nfeAmbiente gravada"},
        {"NfeTempoEspera=", 0, "Configuração NfeTempoEspera gravada"},
        {"fiscoPis=", 0, "Configuração fiscoPis gravada"},
        {"NfeEnvio=", 0, "Configuração NfeEnvio gravada"},
        {"NfeUnidanfe=", 0, "Configuração NfeUnidanfe gravada"},
        {"RazaoSocial=", 0, "Configuração RazaoSocial gravada"},
        // numbers
        {"NfeTempoEspera=-5", 2, "NfeTempoEspera: o valor não pode ser negativo"},
        {"NfeTempoEspera=99999999999", 2, "é grande demais"},
        {"NfeSerie=1.5", 2, "NfeSerie: informe um número inteiro, sem casas decimais"},
        {"RECMULTA=-2", 2, "RECMULTA: o valor não pode ser negativo"},
        {"fiscoPis=1,65", 0, "Configuração fiscoPis gravada"},
        {"ZipLimiteMB=muito", 2, "\"muito\" não é um número"},
        // each number within its range: a wait up to an hour, a rate up to
        // 100 %, a port 1 to 65535, a code within its register's digits
        {"NfeTempoEspera=0", 2, "NfeTempoEspera: o valor vai de 1 a 3600 (\"0\")"},
        {"NfeTempoEspera=2147484", 2, "NfeTempoEspera: o valor vai de 1 a 3600 (\"2147484\")"},
        {"NfeSerie=1000", 2, "NfeSerie: o valor vai de 0 a 999"},
        {"fiscoPis=100000000000000000000000000000000000000", 2, "fiscoPis: o valor vai de 0 a 100"},
        {"fiscoCofins=100,01", 2, "fiscoCofins: o valor vai de 0 a 100"},
        {"fiscoCofins=100", 0, "Configuração fiscoCofins gravada"},
        {"RECJUROS=150", 2, "RECJUROS: o valor vai de 0 a 100"},
        {"PdvDescMaxItem=101", 2, "PdvDescMaxItem: o valor vai de 0 a 100"},
        {"FTPPORTA=99999", 2, "FTPPORTA: o valor vai de 1 a 65535 (\"99999\")"},
        {"FTPPORTA=0", 2, "FTPPORTA: o valor vai de 1 a 65535"},
        {"FTPPORTA=65535", 0, "Configuração FTPPORTA gravada"},
        {"PORTCC=10000", 2, "PORTCC: o valor vai de 0 a 9999"},
        {"CADCIDADE=1000000", 2, "CADCIDADE: o valor vai de 0 a 999999"},
        {"CADCIDADE=355030", 0, "Configuração CADCIDADE gravada"},
        {"IND_ATIV=2", 2, "IND_ATIV: o valor vai de 0 a 1"},
        {"AtPedValorMinCH=10000000", 2, "AtPedValorMinCH: o valor vai de 0 a 9999999,99"},
        // states, switches, choices, folders, names
        {"ESTADO=XX", 2, "ESTADO: \"XX\" não é a sigla de um estado (AC, AL,"},
        {"ESTADO=sp", 0, "Configuração ESTADO gravada"},
        {"DEBUG=sim", 2, "DEBUG: informe TRUE ou FALSE"},
        {"nfeAmbiente=3", 2, "nfeAmbiente: \"3\" não é uma opção (use 1, 2"},
        {"NfeEnvio=/nao/existe/orvan", 2, "a pasta \"/nao/existe/orvan\" não existe"},
        {"NaoExiste=1", 2, "A configuração NaoExiste não existe"},
    };
    const auto roda = [](const Caso &c, QString &saida) {
        saida.clear();
        QTextStream s(&saida);
        return TrataOpcoesBanco({QStringLiteral("--setting"), QString::fromUtf8(c.par)}, s, [] { return std::nullopt; });
    };
    QString saida;
    for (const Caso &c : antes) ASSERT_EQ(roda(c, saida), 0) << c.par << ": " << saida.toStdString();
    for (const Caso &c : casos) {
        const QString chave = QString::fromUtf8(c.par).section(u'=', 0, 0);
        // Read from the file right before the run. The optional tells an absent key from an empty
        // one, so a refusal must not even create the key.
        const std::optional<QString> tinha = LeConfigNoArquivo(QStringLiteral("CONFIG"), chave);
        EXPECT_EQ(roda(c, saida), c.codigo) << c.par << ": " << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.trecho))) << c.par << ": " << saida.toStdString();
        if (c.codigo != 0) {
            EXPECT_EQ(LeConfigNoArquivo(QStringLiteral("CONFIG"), chave), tinha) << c.par;
        }
    }
    // the emptied ones read their defaults again
    tConfig::Limpa();
    EXPECT_FALSE(LeConfigNoArquivo(QStringLiteral("CONFIG"), QStringLiteral("DEBUG")));
    EXPECT_FALSE(tConfig::Liga(QStringLiteral("DEBUG")));
    EXPECT_EQ(LeConfig(QStringLiteral("nfeAmbiente")), QStringLiteral("2"));
    // 180 was saved first and then emptied; the refused -5, 0 and 2147484 left nothing behind, so
    // the default of 120 is read.
    EXPECT_EQ(LeConfigInteiro(QStringLiteral("NfeTempoEspera")), 120);
    // The last accepted input was sp in small letters, and it reads back in capitals.
    EXPECT_EQ(LeConfig(QStringLiteral("ESTADO")), QStringLiteral("SP"));
    EXPECT_EQ(LeConfig(QStringLiteral("fiscoPis")), QStringLiteral("1,65"));
    // The cache is emptied once more before the folder goes back, or a later test could read
    // values kept from the temporary one.
    tConfig::Limpa();
    Pastas().programa = anterior;
}
