/*
 * Checks the program's shared state: folder settings, the logged-in user's session and rights, and
 * the values loaded from the configuration at start-up. That state is global, so the SessaoTeste
 * fixture gives each of its tests a temporary program folder and cleared settings, and puts
 * folders and environment back afterwards. Messages go to a recording sink while a
 * ScopedMessageSink is alive, so a test can compare the text the user would see. Settings have to
 * be written before the call that loads them.
 */
#include <gtest/gtest.h>

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/SessaoSql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QTemporaryDir>

namespace {

// A program folder of its own, a fresh session, and the environment
// variables of the folders put back afterwards.
class SessaoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A copy of the whole folder record is kept, because Pastas() hands out the shared one
        // that the next line changes.
        pastas_ = Pastas();
        Pastas().programa = dir_.path();
        tConfig::Limpa();
        LimpaSessao();
        // The values are read before the variables are removed. Without the removal, a PATHONLINE
        // set on the machine would reach the tests that expect none.
        envOnLine_ = qgetenv("PATHONLINE");
        envServidor_ = qgetenv("PATHSERVIDOR");
        qunsetenv("PATHONLINE");
        qunsetenv("PATHSERVIDOR");
    }
    void TearDown() override
    {
        // This runs before dir_ is destroyed along with the fixture, so the shared record does not
        // go on pointing at a deleted folder.
        Pastas() = pastas_;
        tConfig::Limpa();
        LimpaSessao();
        // An empty reader takes away the one a test installed, so another user's rights do not
        // leak into the next test.
        SetLeitorDireitos({});
        restaura("PATHONLINE", envOnLine_);
        restaura("PATHSERVIDOR", envServidor_);
    }
    static void restaura(const char *nome, const QByteArray &valor)
    {
        // qgetenv returns a null array for an unset variable and an empty, non-null one for a
        // variable set to nothing; testing isNull restores both cases as they were.
        if (valor.isNull()) qunsetenv(nome); else qputenv(nome, valor);
    }

    QTemporaryDir dir_;
    PastasDoSistema pastas_;
    QByteArray envOnLine_, envServidor_;
    RecordingMessageSink sink_;
};

} // namespace

// The drive letter goes, backslashes become slashes, repeated and closing slashes are dropped and
// ".." is resolved. "d:online" becomes an absolute path, a lone "/" stays the root and an empty
// value stays empty rather than turning into "/". ComBarra does the reverse at the end: exactly
// one closing slash, and none added to an empty path.
TEST(Pastas, WindowsSettingsBecomeLinuxPaths)
{
    const struct { const char *de; const char *para; } casos[] = {
        {"C:\\Orvan\\OnLine\\", "/Orvan/OnLine"},
        {"\\\\servidor\\dados\\online", "/servidor/dados/online"},
        {" /mnt/online// ", "/mnt/online"},
        {"d:online", "/online"},
        {"/srv/a/../b/", "/srv/b"},
        {"", ""},
        {"/", "/"},
    };
    for (const auto &c : casos) EXPECT_EQ(NormalizaCaminho(QString::fromLatin1(c.de)), QString::fromLatin1(c.para)) << c.de;
    EXPECT_EQ(ComBarra(QStringLiteral("/srv/x")), QStringLiteral("/srv/x/"));
    EXPECT_EQ(ComBarra(QStringLiteral("/srv/x//")), QStringLiteral("/srv/x/"));
    EXPECT_EQ(ComBarra(QString()), QString());
}

TEST_F(SessaoTeste, OnLineFolderFromOutrosThenEnvironment)
{
    ScopedMessageSink s(&sink_);
    // Neither: tUtil ends the program with its message.
    EXPECT_EQ(LePathOnLine(), QString());
    EXPECT_THROW(tUtil::LerPathOnLine(), EEncerraPrograma);
    EXPECT_EQ(sink_.ultimo(), QStringLiteral("PathOnLine não configurado.\nAplicação será encerrada."));

    qputenv("PATHONLINE", "\\\\srv\\online");
    qputenv("PATHSERVIDOR", "S:\\servidor\\");
    // The variables take effect through this call, which is why it is repeated after the setting
    // is written. DiretorioOnLine has no closing slash, while LerPathOnLine adds one.
    DefinePastasDoAmbiente();
    EXPECT_EQ(DiretorioOnLine(), QStringLiteral("/srv/online"));
    EXPECT_EQ(DiretorioServidor(), QStringLiteral("/servidor"));
    EXPECT_EQ(tUtil::LerPathOnLine(), QStringLiteral("/srv/online/"));

    // The setting wins over the environment.
    ASSERT_TRUE(GravaConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine"), QStringLiteral("C:\\Orvan\\OnLine")));
    DefinePastasDoAmbiente();
    EXPECT_EQ(DiretorioOnLine(), QStringLiteral("/Orvan/OnLine"));
    EXPECT_EQ(tConfig::PastaImagens(), QStringLiteral("/Orvan/OnLine/img/"));

    EXPECT_EQ(tUtil::DiretorioAplicacao(), ComBarra(dir_.path()));
    EXPECT_TRUE(tUtil::DiretorioTemp().endsWith(u'/'));
}

TEST_F(SessaoTeste, RightsOfTheLoggedInUser)
{
    ScopedMessageSink s(&sink_);
    Sessao &se = SessaoAtual();
    // The rights text lists what is denied: nCadEst takes away product registration, while
    // registrations not named remain allowed. An entry of the form NAME=value carries a parameter,
    // here the seller 12.
    se.DefineUsuario(5, QStringLiteral("MARIA"), QStringLiteral("nCadEst;NOUTFILSELECT;VENDOR=12;nSuperCancelarVenda"), false);
    EXPECT_EQ(se.vendedorUsuario, 12);
    EXPECT_FALSE(se.podeCadastrarProduto);
    EXPECT_TRUE(se.podeCadastrarCliente);
    EXPECT_TRUE(se.podeCadastrarServico);

    EXPECT_FALSE(ChecaAcesso(QStringLiteral("nOutFilSelect")));      // case ignored
    EXPECT_FALSE(ChecaAcesso(QStringLiteral("nSuperCancelarVenda"))); // last entry, no closing ";"
    EXPECT_TRUE(ChecaAcesso(QStringLiteral("nCad")));                 // a prefix of an entry is not it
    EXPECT_FALSE(AcessoPermitido(QStringLiteral("nCad")));            // ...but the plain search finds it
    EXPECT_TRUE(sink_.textos().isEmpty());
    // With true as second argument a denial shows the message and throws EAbort; the calls above
    // merely return false, which is why the sink was still empty.
    EXPECT_THROW(ChecaAcesso(QStringLiteral("nCadEst"), true), EAbort);
    ASSERT_EQ(sink_.registros_.size(), 1);
    EXPECT_EQ(sink_.registros_[0].titulo, QStringLiteral("Notificação"));
    EXPECT_EQ(sink_.ultimo(), QStringLiteral("Não é possível atender a solicitação - Área Restrita"));
    EXPECT_EQ(ParametroUsuario(QStringLiteral("vendor")), QStringLiteral("12"));
    EXPECT_EQ(ParametroUsuario(QStringLiteral("OUTRO")), QString());

    // Another user's rights come through the reader the database side installs.
    EXPECT_TRUE(ChecaAcesso(QStringLiteral("nCad"), false, 9));
    SetLeitorDireitos([](int cod) { return cod == 9 ? QStringLiteral("NCAD;") : QString(); });
    EXPECT_FALSE(ChecaAcesso(QStringLiteral("nCad"), false, 9));

    // A new user replaces the previous rights completely: the seller goes back to 0 and products
    // are allowed again. The leading semicolon does no harm.
    se.DefineUsuario(6, QStringLiteral("JOSE"), QStringLiteral(";NCADCLI;"), true);
    EXPECT_TRUE(se.podeCadastrarProduto);
    EXPECT_FALSE(se.podeCadastrarCliente);
    EXPECT_EQ(se.vendedorUsuario, 0);

    ConectaSessaoAoSql();
    // The mode is changed after the connection was made and the SQL side still sees 5, so it reads
    // the live session and not a copy.
    se.modoExecucao = 5;
    EXPECT_EQ(UsuarioSql(), 6);
    EXPECT_EQ(ModoExecucaoSql(), 5);

    se.variasFiliais = true;
    // With several branches the filter stays off as long as multiAnalise is on; the current branch
    // is filtered once it is switched off.
    EXPECT_FALSE(FiltraFilialAtual());   // multi-analysis on
    se.multiAnalise = false;
    EXPECT_TRUE(FiltraFilialAtual());
}

TEST_F(SessaoTeste, StartUpValuesAndTheTaxpayerRecord)
{
    ScopedMessageSink s(&sink_);
    for (const auto &[k, v] : std::initializer_list<std::pair<const char *, const char *>>{
             {"EcfCodificacaoItem", ""}, {"DatabasePacketRecords", "0"}, {"PdvDescMaxVnd", "10"},
             {"PdvDescMaxItem", "0"}, {"ESTADO", " sp "}, {"MODATACADO", "TRUE"}, {"EST_QUANTLOC", "TRUE"},
             {"AtPedirEstoqueDeBaixa", "TRUE"}, {"Est_FatorMultiplo", "TRUE"}, {"Est_NoFatorMultiploVnd", "TRUE"},
             {"Est_GradeCor", "TRUE"}, {"Grd_Item1", "1"}, {"Grd_Item2", "0"}, {"fiscoEnquadrado", "2"},
             {"RazaoSocial", " Casa Azul Ltda "}, {"NUMERO", "nº 120-A"}, {"EMAIL", " Loja@Azul.COM "}})
        ASSERT_TRUE(GravaConfig(QString::fromLatin1(k), QString::fromLatin1(v)));

    ValoresIniciais v;
    v.Carrega();
    // Empty or zero settings are replaced on loading: the blank item coding becomes 3 and a packet
    // size of 0 becomes -1.
    EXPECT_EQ(v.ecfCodificacaoItem, 3);
    EXPECT_EQ(v.databasePacketRecords, -1);
    EXPECT_FALSE(v.limiteDescontoPdv);
    EXPECT_FALSE(v.limiteDescItemAtivo);
    EXPECT_EQ(v.estado, QStringLiteral("SP"));
    EXPECT_TRUE(v.localPorPedido);
    EXPECT_FALSE(v.fatorMultiploVenda);
    // Grd_Item1 is 1 but Grd_Item2 is 0, which makes the grid setting invalid. Carrega reports it
    // with a message and does not throw.
    EXPECT_FALSE(v.gradeValida);
    EXPECT_TRUE(sink_.ultimo().startsWith(QStringLiteral("A configuração do Cód.Barras para Grade/Cor está inválida")));

    tContribuinte c;
    c.PreencheDasConfiguracoes(QStringLiteral("Casa Azul"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("sp"), 1);
    // The name comes from the settings with its spaces trimmed; trade name, CNPJ and state come
    // from the arguments. Of "nº 120-A" the number 120 is kept, and the e-mail is put in lower
    // case.
    EXPECT_EQ(c.GetRazaoSocial(), QStringLiteral("Casa Azul Ltda"));
    EXPECT_EQ(c.GetFantasia(), QStringLiteral("Casa Azul"));
    EXPECT_EQ(c.GetCNPJ(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(c.GetUF(), QStringLiteral("SP"));
    EXPECT_EQ(c.GetNumero(), QStringLiteral("120"));
    EXPECT_EQ(c.GetEmail(), QStringLiteral("loja@azul.com"));
    EXPECT_EQ(c.GetEnquadFisco(), 2);

    tContribuinte::Dados d;
    d.enquadFisco = 9;
    // Preenche replaces the record, so the name loaded above is gone. The getter does not go back
    // to the RazaoSocial setting, although it is still stored, but stops with a message.
    c.Preenche(d);
    EXPECT_EQ(c.GetEnquadFisco(), 2);   // out of range: from the setting
    EXPECT_THROW(c.GetRazaoSocial(), EAbort);
    EXPECT_EQ(sink_.ultimo(), QStringLiteral("Razao Social não configurado."));
}
