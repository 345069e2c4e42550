/*
 * Drives the point-of-sale settings form against its INI file, going from the controls to the file
 * and back. The helpers write a starting file and read the result from disk, so the checks do not
 * rely on what the form holds in memory. The cases cover a station without a file, values the form
 * has to normalise, and saves that are cancelled or fail.
 */
#include "RegistrosVendasTeste.h"

#include "frame/config/Ini.h"
#include "registers/dados/Comprovante.h"
#include "sales/registros/UnitConfPDV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using ConfPdvTest = RegistrosVendasTeste;

namespace {

// Loads the file anew on each call, so a check made after a save sees what was really written.
IniFile lido() { return IniFile::carrega(ArquivoPrnConf()); }

// Starts from an empty IniFile, so a test's file holds just the keys it lists and the form must
// find a default for the rest.
void grava(const QList<QPair<QString, QString>> &chaves)
{
    IniFile ini;
    for (const auto &[k, v] : chaves)
        ini.define(QStringLiteral("PDV"), k, v);
    ASSERT_TRUE(ini.grava(ArquivoPrnConf()));
}

}  // namespace

// With no file the form shows its defaults, and saving writes them all out along with the one
// edited value.
TEST_F(ConfPdvTest, EstacaoNovaMostraOsPadroesEGravaTodasAsChaves)
{
    ASSERT_FALSE(QFile::exists(ArquivoPrnConf()));
    TFormConfPDV f;
    f.show();
    EXPECT_EQ(f.Controle<QComboBox>("edtBalanca")->currentText(), "Sim");
    EXPECT_EQ(f.Controle<QComboBox>("edtTef706")->currentText(), "0 - Nenhuma");
    EXPECT_FALSE(f.Controle<QCheckBox>("edtTef")->isChecked());
    f.Controle<QLineEdit>("edtNCaixa")->setText("3");
    f.btnSalvarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const IniFile ini = lido();
    const QStringList chaves = {"NCAIXA", "BALANCA", "PORTABALANCA", "BITSSEGUNDOBALANCA", "BITSDADOSBALANCA",
                                "PARIDADEBALANCA", "BALANCADLL", "NDECIMAISBALANCA", "LOGOPDV", "LOGOPDV2",
                                "TEFDIRREQ", "TEFDIRRESP", "TEF", "TEFCHQ", "TEF1VIAREIMPRESSAOVISA", "TEFDISCADO",
                                "TEF706", "TEFCUPOMRESUMIDO", "PDVSCOPE", "PRINTCHEQUE", "PRINTCHEQUEPORTA",
                                "PDVTECLADO", "TABPRECOPADRAO", "ALTERARDATAMOVTO", "ABERTURADIAANT", "CHEQUEREC",
                                "PRINTNAOFISCO"};
    for (const QString &k : chaves)
        EXPECT_TRUE(ini.contem("PDV", k)) << k.toStdString();
    // Together with the loop above, equal counts mean the section holds exactly these 27 keys and
    // no extra one.
    EXPECT_EQ(ini.secao("PDV")->entradas.size(), chaves.size());
    EXPECT_EQ(ini.valor("PDV", "BITSSEGUNDOBALANCA"), "2400");
    EXPECT_EQ(ini.valor("PDV", "PARIDADEBALANCA"), "Even");
    EXPECT_EQ(ini.valor("PDV", "TEF"), "FALSE");
    EXPECT_EQ(ini.valor("PDV", "NCAIXA"), "3");
    // the scale settings were reloaded from the new file
    EXPECT_EQ(ConfigDaBalanca().paridade, "Even");
}

TEST_F(ConfPdvTest, ValoresDoArquivoSemDiferencaDeCaixaEOsDoComprovanteIntactos)
{
    // Mixes spellings on purpose. Key names and list items match without regard to case, so "none"
    // selects None, but a check box is set only by the exact text TRUE, so "True" leaves edtTef
    // clear.
    grava({{"paridadebalanca", "none"}, {"TEF", "True"}, {"TEFCHQ", "TRUE"}, {"BITSDADOSBALANCA", "3"},
           {"TEFDIRREQ", "c:\\Tef\\Req"}, {"BALANCADLL", "urano(udc)"}, {"MODOIMP", "2"}});
    TFormConfPDV f;
    f.show();
    EXPECT_EQ(f.edtParidadeBalanca->currentText(), "None");
    EXPECT_FALSE(f.Controle<QCheckBox>("edtTef")->isChecked());
    EXPECT_TRUE(f.Controle<QCheckBox>("edtTefChq")->isChecked());
    EXPECT_EQ(f.edtBitsDadosBalanca->currentText(), "8");   // no such item: the first
    EXPECT_EQ(f.edtTefDirReq->text(), "c:\\Tef\\Req");
    // the serial lists follow the loaded method, and any other method frees them
    EXPECT_FALSE(f.edtParidadeBalanca->isEnabled());
    // The handler is called by hand after the index changes, as it is what enables the serial
    // lists again.
    f.edtBalancaDll->setCurrentIndex(0);
    f.edtBalancaDllClick();
    EXPECT_TRUE(f.edtParidadeBalanca->isEnabled());

    f.btnSalvarClick();
    const IniFile ini = lido();
    // Saving writes the form's own spelling, so none becomes None, True becomes FALSE, and the
    // unlisted 3 becomes 8, the first item. MODOIMP has no control here and must survive the save.
    EXPECT_EQ(ini.valor("PDV", "PARIDADEBALANCA"), "None");
    EXPECT_EQ(ini.valor("PDV", "TEF"), "FALSE");
    EXPECT_EQ(ini.valor("PDV", "TEFCHQ"), "TRUE");
    EXPECT_EQ(ini.valor("PDV", "BITSDADOSBALANCA"), "8");
    EXPECT_EQ(ini.valor("PDV", "MODOIMP"), "2");
}

TEST_F(ConfPdvTest, ConfigPadraoDoTefCancelarEArquivoSomenteLeitura)
{
    {
        TFormConfPDV f;
        f.show();
        f.edtTefDirReq->setText("X");
        f.btnTefConfigPadraoClick();
        EXPECT_EQ(f.edtTefDirReq->text(), "C:\\TEF_DIAL\\REQ");
        EXPECT_EQ(f.edtTefDirResp->text(), "C:\\TEF_DIAL\\RESP");
        // Answers no to the confirmation; the save then aborts before a file is created.
        mensagens.respostas = {false};
        EXPECT_THROW(f.btnSalvarClick(), EAbort);
        EXPECT_FALSE(QFile::exists(ArquivoPrnConf()));
    }
    grava({{"NCAIXA", "1"}});
    // A file that can be read but not written lets the form load normally and makes only the save
    // fail. The form must stay open with the typed value, and the file must keep its old 1.
    QFile::setPermissions(ArquivoPrnConf(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    TFormConfPDV f;
    f.show();
    f.Controle<QLineEdit>("edtNCaixa")->setText("9");
    EXPECT_THROW(f.btnSalvarClick(), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith("Não foi possível gravar o arquivo")) << mensagens.ultimo().toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(lido().valor("PDV", "NCAIXA"), "1");
    // Gives write access back so that later steps can replace or remove the file.
    QFile::setPermissions(ArquivoPrnConf(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
