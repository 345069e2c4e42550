// Register ownership and the replication form, driven offscreen: which
// branch may create registers, the form's defaults and enabling by setting
// and operation, its checks before a run, and a run each way by disk.
#include "ReplicacaoTeste.h"

#include "frame/controls/Edits.h"
#include "maintenance/UnitIntegraCad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

class IntegraCadTeste : public ReplicacaoTeste
{
};

TEST_F(IntegraCadTeste, QuemPodeCadastrar)
{
    const QStringList tipos = {"PESSOAS", "ESTOQUE", "VENDOR", "USUARIO"};
    // no origin: every branch registers everything
    for (const QString &t : tipos) EXPECT_TRUE(checkCadDescart(t)) << t.toStdString();
    // the origin, whatever its punctuation
    for (const char *cnpj : {"11222333000181", "11.222.333/0001-81", " 11 222 333 0001 81 "}) {
        Config("SincCgcOrigem", cnpj);
        for (const QString &t : tipos) EXPECT_TRUE(checkCadDescart(t)) << cnpj << " " << t.toStdString();
    }
    // a destination: only the kinds it keeps itself
    Config("SincCgcOrigem", "99.888.777/0001-00");
    const QList<QPair<QString, QString>> chaves = {
        {"PESSOAS", "SincNoPessoas"}, {"ESTOQUE", "SincNoEst"}, {"VENDOR", "SincNoVendores"}, {"USUARIO", "SincNoUsuarios"}};
    for (const auto &[tipo, chave] : chaves) {
        EXPECT_FALSE(checkCadDescart(tipo)) << tipo.toStdString();
        Config(chave, "TRUE");
        EXPECT_TRUE(checkCadDescart(" " + tipo.toLower())) << tipo.toStdString();
        Config(chave, "true");
        EXPECT_FALSE(checkCadDescart(tipo)) << "only \"TRUE\" turns it on";
    }
    EXPECT_EQ(Recusa([] { checkCadDescart("OUTRO"); }), "Parâmetro inválido em \"checkCadDescart\".");

    // the replicated-tables list: 20 tables while SincReplic is "TRUE"
    EXPECT_TRUE(TabelasReplicadas().isEmpty());
    Config("SincReplic", "TRUE");
    CarregarTabelasReplicadas();
    EXPECT_EQ(TabelasReplicadas().size(), 20);
    EXPECT_TRUE(TabelasReplicadas().contains("PISCOF"));
    EXPECT_TRUE(TabelasReplicadas().contains("ESTOQUE"));
    Config("SincReplic", "FALSE");
    CarregarTabelasReplicadas();
    EXPECT_TRUE(TabelasReplicadas().isEmpty());
}

TEST_F(IntegraCadTeste, PadroesEHabilitacao)
{
    {
        // no origin set: the form opens on the import, the options closed,
        // a firm without a CNPJ too; no key yet
        SessaoAtual().cnpjEmpresa.clear();
        Config("SincChave", "");
        TFormIntegraCad f;
        f.show();
        EXPECT_EQ(f.windowTitle(), "Utilitário");
        EXPECT_EQ(f.boxOp->currentText(), "Importação");
        EXPECT_EQ(f.boxGrav->currentText(), "Internet");
        EXPECT_FALSE(f.edtLocal->isVisible());
        for (QCheckBox *c : {f.boxPessoas, f.boxVendores, f.boxEstoque, f.boxUsuario}) {
            EXPECT_TRUE(c->isChecked());
            EXPECT_FALSE(c->isEnabled());
        }
        EXPECT_FALSE(f.edtDt1->isEnabled());
        EXPECT_FALSE(f.boxTintometrico->isVisible()) << "packaging off";
        EXPECT_TRUE(f.lblChave->isVisible()) << "warned while the key is blank";
        f.boxGrav->setCurrentIndex(1);
        EXPECT_TRUE(f.edtLocal->isVisible());
        f.edtLocal->setText("/tmp/Pasta");
        emit f.edtLocal->textEdited(f.edtLocal->text());
        EXPECT_EQ(f.edtLocal->text(), "/tmp/Pasta") << "a path keeps its case";
        f.boxGrav->setCurrentIndex(0);
        EXPECT_TRUE(f.edtLocal->text().isEmpty());
    }
    SessaoAtual().cnpjEmpresa = "11222333000181";
    Config("SincCgcOrigem", "11.222.333/0001-81");
    Config("SincNoVendores", "TRUE");
    Config("Dav_EmbalagemProdAcab", "TRUE");
    Config("SincChave", "k");
    TFormIntegraCad f;
    f.show();
    EXPECT_EQ(f.boxOp->currentText(), "Exportação");
    EXPECT_EQ(f.indicador, "9.5/2");
    EXPECT_FALSE(f.lblChave->isVisible());
    EXPECT_TRUE(f.boxPessoas->isEnabled());
    EXPECT_FALSE(f.boxVendores->isChecked()) << "a kind the branch keeps itself is not sent";
    EXPECT_FALSE(f.boxVendores->isEnabled());
    EXPECT_TRUE(f.boxTintometrico->isVisible());
    EXPECT_TRUE(f.edtDt1->isEnabled());
    f.boxTintometrico->setChecked(true);
    f.boxEstoque->click();
    EXPECT_FALSE(f.boxTintometrico->isChecked());
    EXPECT_FALSE(f.edtDt1->isEnabled());
    EXPECT_FALSE(f.lblData->isEnabled());
    f.boxEstoque->click();
    f.boxOp->setCurrentIndex(1);
    EXPECT_FALSE(f.boxPessoas->isEnabled());
    EXPECT_FALSE(f.edtDt2->isEnabled());
    EXPECT_FALSE(f.boxTintometrico->isEnabled());

    // products kept by this branch: "Estoque" is unticked and its period goes with it
    Config("SincNoEst", "TRUE");
    TFormIntegraCad g;
    g.show();
    EXPECT_FALSE(g.boxEstoque->isChecked());
    EXPECT_FALSE(g.lblData->isEnabled());
    EXPECT_FALSE(g.edtDt1->isEnabled());
    EXPECT_FALSE(g.boxTintometrico->isEnabled());
}

TEST_F(IntegraCadTeste, ConferenciasAntesDaExportacao)
{
    Config("SincCgcOrigem", "11222333000181");
    TFormIntegraCad f;
    f.show();
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), "Favor informar o campo \"Data Inicial\".");
    f.edtDt1->SetData(QDate(2024, 1, 11));
    f.edtDt2->SetData(QDate(2024, 1, 10));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), "Data inicial não pode ser maior que final.");
    f.edtDt1->SetData(QDate(2024, 1, 10));
    f.boxGrav->setCurrentIndex(1);
    f.edtLocal->setText("/nao/existe");
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), "Diretório local para armazenagem é inválido.");
    // without "Estoque" neither check applies: the copy then says it failed
    f.boxEstoque->click();
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }),
              "Falha ao copiar o pacote de exportação para a pasta '/nao/existe'.\nO pacote não foi gravado.");
}

TEST_F(IntegraCadTeste, ExportaEImportaPeloDisco)
{
    Config("SincCgcOrigem", "11222333000181");
    SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (1, 'AZUL')");
    QTemporaryDir pasta;
    {
        TFormIntegraCad f;
        f.show();
        f.edtDt1->SetData(QDate(2024, 1, 10));
        f.edtDt2->SetData(QDate(2024, 1, 10));
        f.boxGrav->setCurrentIndex(1);
        f.edtLocal->setText("  " + pasta.path() + "  ");
        f.btnOkClick();
        EXPECT_EQ(mensagens.ultimo(), "Concluído.");
        EXPECT_EQ(f.edtLocal->text(), pasta.path()) << "the folder is shown trimmed";
    }
    SQL_Executa("UPDATE cor SET nome = 'MUDOU'");
    Config("SincCgcOrigem", "99888777000100");
    TFormIntegraCad f;
    f.show();
    ASSERT_EQ(f.boxOp->currentText(), "Importação");
    f.boxGrav->setCurrentIndex(1);
    f.edtLocal->setText(QDir(pasta.path()).filePath("expcad.zip"));
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), "Concluído.");
    EXPECT_EQ(texto("SELECT nome FROM cor WHERE codigo = 1"), "AZUL");
}
