/*
 * Prints receipts into a plain file in place of the printer and compares the bytes, then reads the
 * scale settings from the same configuration file. The fixture points the program folder at a
 * temporary directory; a test writes its settings there with prnConf and then loads them with
 * CarregaConfigImpressora or CarregaConfigBalanca. Folders, session and printer settings are
 * shared by the whole process, so TearDown puts them back.
 */
#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "registers/dados/Comprovante.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Comprovante : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Copied before the program folder changes, because Pastas() hands out the shared object
        // itself and TearDown needs the earlier values.
        antes = Pastas();
        Pastas().programa = dir.path();
        LimpaSessao();
        tContribuinte::Dados d;
        d.fantasia = "LOJA MODELO";
        d.cnpj = "11222333000181";
        d.endereco = "RUA A";
        d.numero = "10";
        d.bairro = "CENTRO";
        d.cidade = "LONDRINA";
        d.uf = "PR";
        d.fone = "4333334444";
        SessaoAtual().contribuinte.Preenche(d);
        spool = dir.filePath("impressora.prn");
    }
    void TearDown() override
    {
        LimpaSessao();
        Pastas() = antes;
        // Comes after the folders are restored, so the settings are read from the usual place and
        // not from this test's directory.
        CarregaConfigImpressora();
    }
    void prnConf(const QList<QPair<QString, QString>> &chaves)
    {
        IniFile ini;
        for (const auto &[k, v] : chaves)
            ini.define("PDV", k, v);
        ASSERT_TRUE(ini.grava(ArquivoPrnConf()));
    }
    // A whole receipt in the order the calls need: open with the title and 2 copies, text,
    // closing, emission, cut. The accent in JOSÉ brings the character conversion into the byte
    // comparison.
    void recibo()
    {
        AbreComprovante("RECEBIMENTO No 0001", 2);
        ImprimeTextoComprovante("Cliente: JOSÉ DA SILVA");
        ImprimeTextoComprovante("Valor: R$ 10,00");
        FechaComprovante("1.ADMIN");
        EmiteComprovante();
        CortaPapelComprovante();
    }

    QTemporaryDir dir;
    PastasDoSistema antes;
    QString spool;
    RecordingMessageSink mensagens;
    // Declared after mensagens and so destroyed before it: the sink does not outlive the recorder
    // it points to.
    ScopedMessageSink sink{&mensagens};
};

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(Comprovante, DuasViasComCorteIguaisAoArquivoDeReferencia)
{
    prnConf({{"ECF_SPOOL", spool}, {"ecf_guilhotina", "TRUE"}, {"MODOIMP", "1"}, {"Ecf_Modelo", "ESCPOS"}});
    CarregaConfigImpressora();
    EXPECT_TRUE(ConfigComprovante().guilhotina) << "keys are read without regard to case";
    recibo();
    // __FILE__ is relative when ccache rewrites paths (CCACHE_BASEDIR): the source folder comes from the run
    const QString fixture = qEnvironmentVariable("ORVAN_SOURCE_DIR") + QStringLiteral("/tests/registers/produtos/fixtures/comprovante_duas_vias.bin");
    const QByteArray esperado = le(fixture);
    // A file that cannot be opened reads as empty, so without this check a missing reference and a
    // missing spool would compare equal.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(le(spool), esperado);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(Comprovante, LinhasDe47ColunasESemImpressoraNadaAcontece)
{
    // No prnConf call before this: the temporary folder holds no settings, which leaves the
    // printer unconfigured.
    CarregaConfigImpressora();
    EXPECT_FALSE(ConfigComprovante().Configurada());
    recibo();
    EXPECT_FALSE(QFile::exists(spool));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << "a workstation without a receipt printer says nothing";

    AbreComprovante("T");
    // 50 characters against a width of 47: the first line takes 47 and the other 3 go to the next.
    ImprimeTextoComprovante(QString(50, u'x'));
    ImprimeTextoComprovante("");
    ImprimeLinhaSeparadora(u'=');
    const QStringList l = LinhasComprovante();
    ASSERT_GE(l.size(), 4);
    // Counted from the end, because the lines that AbreComprovante writes come first.
    EXPECT_EQ(l[l.size() - 4], QString(47, u'x'));
    EXPECT_EQ(l[l.size() - 3], "xxx") << "a long text goes on in the next line";
    EXPECT_EQ(l[l.size() - 2], "");
    EXPECT_EQ(l.last(), QString(47, u'='));

    // the second spool and a cutter switched off
    prnConf({{"ECF_SPOOL", dir.filePath("um.prn")}, {"ECF_SPOOL2", spool}});
    // The argument true picks ECF_SPOOL2, so um.prn, named by the first key, must never be
    // created.
    CarregaConfigImpressora(true);
    AbreComprovante("T");
    EXPECT_TRUE(EmiteComprovante());
    CortaPapelComprovante();
    EXPECT_FALSE(QFile::exists(dir.filePath("um.prn")));
    EXPECT_FALSE(le(spool).contains(QByteArray("\x1d\x56", 2))) << "no cut without Ecf_Guilhotina";
}

TEST_F(Comprovante, ConfiguracaoDaBalanca)
{
    // Start and length of the item code come from the session, not from the file; 2 and 5 return
    // below as codInicial and tamanhoItem.
    SessaoAtual().inicio.grade.item1 = 2;
    SessaoAtual().inicio.grade.item2 = 5;
    // 4800 is the fallback: both 1200 and an empty speed end there, while 9600 and 2400 are taken
    // as written.
    for (const auto &[bps, esperado] : QList<QPair<QString, int>>{{"9600", 9600}, {"2400", 2400}, {"1200", 4800}, {"", 4800}}) {
        prnConf({{"BALANCA", "TOLEDO"}, {"balancadll", "Urano(UDC)"}, {"PORTABALANCA", "COM2"},
                 {"BitsSegundoBalanca", bps}, {"BITSDADOSBALANCA", "8"}, {"ParidadeBalanca", "Nenhuma"},
                 {"NDecimaisBalanca", "3"}});
        CarregaConfigBalanca();
        EXPECT_EQ(ConfigDaBalanca().bitsSegundo, esperado) << bps.toStdString();
    }
    const ConfigBalanca &b = ConfigDaBalanca();
    EXPECT_EQ(b.balanca, "TOLEDO");
    EXPECT_EQ(b.metodo, "Urano(UDC)");
    EXPECT_EQ(b.porta, "COM2");
    EXPECT_EQ(b.bitsDados, 8);
    EXPECT_EQ(b.paridade, "Nenhuma");
    EXPECT_EQ(b.decimais, 3);
    EXPECT_EQ(b.codInicial, 2);
    EXPECT_EQ(b.tamanhoItem, 5);
}
