// The component's configuration: the settings check in its order, folders and
// templates by manual version, schema validation by Mapping.txt, the refresh
// of the server lists from the configured https addresses only, and the
// diagnostic lines that stay local and never carry a secret.
#include "AutoridadeTeste.h"

#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"
#include "nfce/component/nfcNFCeException.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

class ConfiguracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        Configurar(c, pasta, autoridade);
    }
    // Turns the outcome into one text, class name and message, so a table can compare both at
    // once; an empty text means nothing was thrown. Exceptions outside the EnfcException family
    // pass through and fail the test.
    QString Mensagem(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EnfcException &e) {
            return e.ClassName() + QStringLiteral(": ") + e.Message();
        }
        return {};
    }
    QTemporaryDir pasta;
    AutoridadeTeste autoridade;
    TnfcNFCe c;
};

// Moves the modification time back and leaves the content alone; 5 hours means 18000 seconds. The
// file must be open for setFileTime to work. The ASSERT returns only from this helper, not from
// the calling test.
void Envelhecer(const QString &arquivo, int horas)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-horas * 3600), QFileDevice::FileModificationTime);
}

} // namespace

TEST_F(ConfiguracaoTest, ChecagemDosParametrosEmOrdem)
{
    const QString check = QStringLiteral("EnfcNFCeCheckParamsException: ");
    const QString sem = pasta.filePath(QStringLiteral("nao-existe.ini"));
    // Each row changes a freshly configured component. The first clears UF and CNPJ together, and
    // the UF message proves which is checked first. The impossible folders lie beneath a regular
    // file, where no directory can be created. With both server lists missing, homologation
    // complains only about its own.
    struct Caso
    {
        const char *nome;
        std::function<void(TnfcNFCe &)> muda;
        QString mensagem;
    } casos[] = {
        {"UF vazia", [](TnfcNFCe &x) { x.SetUF({}); x.CNPJ.clear(); }, check + QStringLiteral("O campo UF está vazio.")},
        {"CNPJ vazio", [](TnfcNFCe &x) { x.CNPJ.clear(); }, check + QStringLiteral("O campo CNPJ está vazio.")},
        {"CNPJ de 13", [](TnfcNFCe &x) { x.CNPJ = QStringLiteral("1234567800019"); },
         check + QStringLiteral("O CNPJ não possui 14 digitos. 1234567800019")},
        {"pasta de log impossível", [&](TnfcNFCe &x) { x.DiretorioLog = c.ArquivoServidoresHom + QStringLiteral("/Log"); },
         check + QStringLiteral("O diretório para salvar os Logs, é inválido. %1/Log/").arg(c.ArquivoServidoresHom)},
        {"servidores de homologação", [&](TnfcNFCe &x) { x.ArquivoServidoresHom = sem; x.ArquivoServidoresProd = sem; },
         check + QStringLiteral("Caminho dos servidores de Homologação inválido. %1").arg(sem)},
        {"servidores de produção em produção",
         [&](TnfcNFCe &x) { x.ArquivoServidoresProd.clear(); x.Ambiente = akProducao; },
         check + QStringLiteral("Caminho dos servidores de Produção inválido. ")},
        {"pasta do destinatário impossível",
         [&](TnfcNFCe &x) { x.DiretorioXmlDestinatario = c.ArquivoServidoresHom + QStringLiteral("/Xml"); },
         check + QStringLiteral("O caminho configurado para salvar o XMLDestinatario é inválido. %1/Xml/").arg(c.ArquivoServidoresHom)},
        {"lote máximo zero", [](TnfcNFCe &x) { x.MaxSizeLoteEnvio = 0; },
         check + QStringLiteral("O tamanho máximo para o lote está com valor menor que um.")},
    };
    for (const Caso &k : casos) {
        TnfcNFCe x;
        Configurar(x, pasta, autoridade);
        k.muda(x);
        EXPECT_EQ(Mensagem([&] { x.ChecarParametros(); }), k.mensagem) << k.nome;
        // The same check opens every web-service operation.
        EXPECT_EQ(Mensagem([&] { x.StatusDoServico(); }), k.mensagem) << k.nome;
    }
    // An empty production list is fine in homologation.
    c.ArquivoServidoresProd.clear();
    EXPECT_NO_THROW(c.ChecarParametros());
    EXPECT_TRUE(autoridade.Pedidos().isEmpty());

    EXPECT_EQ(Mensagem([&] { c.SetUF(QStringLiteral("XX")); }), check + QStringLiteral("a sigla da UF XX, é inválida."));
    // A refused UF leaves the previous one in place.
    EXPECT_EQ(c.UF(), QStringLiteral("SP"));
    EXPECT_EQ(Mensagem([&] { c.SetVersaoManual(4); }),
              QStringLiteral("EnfcNFCeVersaoManualException: O componente NFCe só aceita VersaoManual = vm50, vm50a, vm50b ou vm60"));
}

TEST_F(ConfiguracaoTest, PastasDeModelosEEsquemasPorVersaoDoManual)
{
    // Untouched by Configurar, so it shows the built-in defaults.
    TnfcNFCe padrao;
    EXPECT_EQ(padrao.VersaoManual(), vm50);
    EXPECT_TRUE(padrao.PastaTemplates().endsWith(QStringLiteral("/Templates/vm50/")));
    EXPECT_TRUE(padrao.PastaEsquemas().endsWith(QStringLiteral("/Esquemas/vm50/")));
    EXPECT_TRUE(padrao.PastaLog().endsWith(QStringLiteral("/Log/")));
    EXPECT_TRUE(QDir::isAbsolutePath(padrao.PastaXmlDestinatario()));

    const QString raiz = c.PastaTemplates();
    // This path already ends in the version folder. The component must recognise that and not
    // append vm60 a second time, so the result equals the one from the parent folder.
    c.DiretorioTemplates = Fonte(QStringLiteral("nfce/component/Templates/vm60"));
    EXPECT_EQ(c.PastaTemplates(), raiz);
    EXPECT_EQ(c.PastaTemplatesUF(), raiz + QStringLiteral("SP/"));
    EXPECT_TRUE(c.LoadTemplate(QStringLiteral("pedido_status.xml")).startsWith(QStringLiteral("<consStatServ")));
    EXPECT_TRUE(Mensagem([&] { c.LoadTemplate(QStringLiteral("nao_existe.xml")); })
                    .startsWith(QStringLiteral("EnfcTemplateNotFoundException: Arquivo de template não encontrado: ") + raiz));
}

TEST_F(ConfiguracaoTest, ValidacaoPeloMapeamento)
{
    const QString status = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                          "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    EXPECT_NO_THROW(c.Validar(status, QStringLiteral("STATUS")));
    QString errado = status;
    // Still well-formed XML; only the schema's list of UF codes rejects it.
    errado.replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>AB</cUF>"));
    EXPECT_THROW(c.Validar(errado, QStringLiteral("STATUS")), EnfcSchemaValidationException);
    // The details remain on the component after the throw, for callers that want to show them.
    EXPECT_FALSE(c.ErrosValidador.isEmpty());
    EXPECT_EQ(Mensagem([&] { c.Validar(status, QStringLiteral("OUTRO")); }),
              QStringLiteral("EnfcNFCeCheckParamsException: Não foi encontrado mapeamento de XSD para o comando OUTRO "));
    // The temporary folder has no vm60/Mapping.txt, so the lookup fails on the mapping file before
    // any schema is opened.
    c.DiretorioEsquemas = pasta.path();
    EXPECT_EQ(Mensagem([&] { c.Validar(status, QStringLiteral("STATUS")); }),
              QStringLiteral("EnfcFileNotFoundException: Arquivo %1/vm60/Mapping.txt utilizado na validação de esquema, não foi encontrado")
                  .arg(pasta.path()));
}

TEST_F(ConfiguracaoTest, ListasDeServidoresSoDeEnderecosHttpsConfigurados)
{
    // The download server asks for no client certificate.
    AutoridadeTeste download(false);
    // The two server files start with the same content, so this one copy serves to check both of
    // them later.
    const QString original = Le(c.ArquivoServidoresHom);
    const QString nova = ListaServidores(autoridade, QStringLiteral("NfeConsulta2=https://outro.exemplo/consulta\n"));
    QString resposta = nova;
    // The lambda reads resposta by reference, so assigning to that variable is enough to change
    // what the server sends next.
    download.Responder([&](const PedidoHttp &) { return resposta.toUtf8(); });
    c.AtualizarArquivoServidores = true;

    // No address configured: nothing is fetched, however old the files.
    Envelhecer(c.ArquivoServidoresHom, 5);
    Envelhecer(c.ArquivoServidoresProd, 5);
    c.UpdateIniServidores();
    EXPECT_TRUE(download.Pedidos().isEmpty());

    // Three hours old: still fresh.
    c.EnderecoServidoresHom = download.Endereco(QStringLiteral("hom.ini"));
    c.EnderecoServidoresProd = download.Endereco(QStringLiteral("prod.ini"));
    // Three hours count as fresh and five as stale, so the limit lies between them.
    Envelhecer(c.ArquivoServidoresHom, 3);
    Envelhecer(c.ArquivoServidoresProd, 3);
    c.UpdateIniServidores();
    EXPECT_TRUE(download.Pedidos().isEmpty());

    // A list with a plain-http address leaves both files as they were.
    Envelhecer(c.ArquivoServidoresHom, 5);
    // The plain-http line belongs to RS, while the component is set to SP: one such address
    // anywhere refuses the whole list.
    resposta = nova + QStringLiteral("[RS]\nNfeRecepcao4=http://inseguro.exemplo/aut\n");
    c.UpdateIniServidores();
    EXPECT_EQ(download.Pedidos().size(), 1); // the first refused stops the refresh
    EXPECT_EQ(Le(c.ArquivoServidoresHom), original);
    EXPECT_EQ(Le(c.ArquivoServidoresProd), original);
    // The old time must survive a refused download; a touched file would look fresh and the next
    // refresh would be skipped.
    EXPECT_LT(QFileInfo(c.ArquivoServidoresHom).lastModified(), QDateTime::currentDateTime().addSecs(-4 * 3600));

    // A sound list replaces both; no client certificate is sent for it.
    resposta = nova;
    download.Limpar();
    c.UpdateIniServidores();
    EXPECT_EQ(Le(c.ArquivoServidoresHom), nova);
    // Only the homologation file was aged to five hours this time; the production file is still at
    // three. One stale file therefore refreshes both.
    EXPECT_EQ(Le(c.ArquivoServidoresProd), nova);
    EXPECT_FALSE(download.Pedidos().value(0).comCertificado);
    EXPECT_GT(QFileInfo(c.ArquivoServidoresHom).lastModified(), QDateTime::currentDateTime().addSecs(-60));
}

TEST_F(ConfiguracaoTest, DiagnosticoLocalSemSegredos)
{
    // a log of this test's own: other test programs write theirs meanwhile
    const PastasDoSistema pastasAntes = ::Pastas();
    ::Pastas().dados = pasta.path();
    // Puts the global folders back however the test ends, including the early return of a failed
    // ASSERT. It holds a copy, because Pastas() hands out the live object.
    struct Volta
    {
        PastasDoSistema p;
        ~Volta() { ::Pastas() = p; }
    } volta{pastasAntes};
    c.SenhaCertificado = QStringLiteral("teste1234");
    c.PinCode = QStringLiteral("pin-secreto");
    c.Senha = QStringLiteral("proxy-secreto");
    // Taken after the folders were redirected, since the log path depends on them. A log that does
    // not exist yet has size 0, and the seek below then starts at the beginning.
    const qint64 antes = QFileInfo(ArquivoLog()).size();
    // A one-digit CNPJ makes the operation fail in its parameter check, which gives a start line
    // and an error line without any network traffic.
    c.CNPJ = QStringLiteral("1");
    EXPECT_THROW(c.StatusDoServico(), EnfcNFCeCheckParamsException);
    QFile log(ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(antes);
    const QString novas = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(novas.contains(QStringLiteral("StatusDoServico: início")));
    EXPECT_TRUE(novas.contains(QStringLiteral("StatusDoServico: erro EnfcNFCeCheckParamsException: O CNPJ não possui 14 digitos. 1")));
    for (const char *segredo : {"teste1234", "pin-secreto", "proxy-secreto"})
        EXPECT_FALSE(novas.contains(QLatin1String(segredo))) << segredo;

    c.DiagnosticMode = false;
    const qint64 depois = QFileInfo(ArquivoLog()).size();
    EXPECT_THROW(c.StatusDoServico(), EnfcNFCeCheckParamsException);
    // A new QFileInfo is built for each reading because an existing one may return a cached size.
    EXPECT_EQ(QFileInfo(ArquivoLog()).size(), depois);
}

// Redirects both global folders to the temporary one, so the secrets written here do not touch the
// station's own store.
TEST_F(ConfiguracaoTest, SegredosNoArmazemDaEstacao)
{
    const PastasDoSistema antes = ::Pastas();
    ::Pastas().programa = pasta.path();
    ::Pastas().dados = pasta.path();
    c.SenhaCertificado = QStringLiteral("teste1234");
    c.PinCode = QStringLiteral("4321");
    // The equals sign is deliberate: the value has to come back whole even though it contains a
    // character often used as a separator.
    c.Senha = QStringLiteral("proxy=1");
    c.EmailSettings.SetSenha(QStringLiteral("smtp"));
    ASSERT_TRUE(c.GravarSegredos());
    // The mask leaves only the read bits of group and others, and none of them may be set.
    EXPECT_EQ(QFileInfo(ArquivoSegredos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // A separate component that starts without these values, so what it holds after loading can
    // only have come from the store.
    TnfcNFCe outro;
    outro.CarregarSegredos();
    EXPECT_EQ(outro.SenhaCertificado, QStringLiteral("teste1234"));
    EXPECT_EQ(outro.PinCode, QStringLiteral("4321"));
    EXPECT_EQ(outro.Senha, QStringLiteral("proxy=1"));
    EXPECT_EQ(outro.EmailSettings.GetSenha(), QStringLiteral("smtp"));
    ::Pastas() = antes;
}
