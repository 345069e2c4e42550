// The exchange screens driven offscreen by control name.
#include "TrocasTest.h"
#include "common/Povoado.h"

#include "logistics/afv/UnitAt_AFV.h"
#include "logistics/exportacoes/UnitAt_IntegracaoAcceraGuabi.h"
#include "logistics/exportacoes/UnitEstBCE.h"
#include "logistics/exportacoes/UnitEstImpPrecoLazzuril.h"
#include "logistics/trocas/SellOutAccera.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "stock/posting/Coletor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

namespace {

// Each test opens its screens for real and works them through their controls, while the fixture
// stands in for the user: dialogs and text files go to hooks, and the rows the screens read are
// laid down beforehand.
class TelasTrocasTest : public Povoado<TrocasTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // Rejects a dialog handed to the script at once, since offscreen there is nobody to close
        // it and the test would hang.
        Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
        // Paths that would open in the editor are noted in abertos instead, so a test can compare
        // what was opened.
        SetAbreArquivoTexto([this](const QString &c) { abertos << c; });
        // The table is emptied first so that the row below is the one branch a CNPJ can match.
        Exec(QStringLiteral("DELETE FROM filiais"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inativo, expafv) VALUES "
                            "(1, 'LOJA CENTRO', 'CENTRO', '12.345.678/0001-99', '0', '1')"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, supafv, expafv) VALUES (7, 'ANA', '0', '1'), (8, 'BETO', '0', '1')"));
        Config(QStringLiteral("FTPHOST"), QString());
    }
    void TearDown() override
    {
        // Both hooks go before the base teardown. The text file one captures this, so leaving it
        // set would let a later call write into a destroyed fixture.
        Dialogos::SetRoteiro({});
        SetAbreArquivoTexto({});
        TrocasTest::TearDown();
    }
    // Set the configuration and the session before calling this: the tests read labels and lists
    // right after it returns. The caller owns the screen, which is destroyed when the test body
    // ends, before TearDown clears the hooks.
    template <class F>
    std::unique_ptr<F> abre()
    {
        auto f = std::make_unique<F>();
        f->show();
        return f;
    }
    QStringList abertos;
    // Takes the common base of these screens, so one helper presses OK on each of them. click()
    // runs the handler before returning, which lets the checks follow directly.
    static void processa(TFormConfRelat2 &f) { f.Controle<QPushButton>(QStringLiteral("btnOK"))->click(); }
};

} // namespace

TEST_F(TelasTrocasTest, ComunicaAfvListaOsVendedoresEExportaOsMarcados)
{
    // Matches the CNPJ of the branch from Povoa, so the title can be built from its code, fantasia
    // and CNPJ: 1.CENTRO - 12.345.678/0001-99.
    Config(QStringLiteral("AtCnpjAfv"), QStringLiteral("12.345.678/0001-99"));
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    SessaoAtual().codFilial = 1;
    auto f = abre<TFormAt_AFV>();
    EXPECT_EQ(f->Controle<QLabel>(QStringLiteral("lblTitulo2"))->text(), QStringLiteral("1.CENTRO - 12.345.678/0001-99"));
    // isHidden() looks at the panel's own state, whatever its parents' visibility.
    EXPECT_FALSE(f->Controle(QStringLiteral("pnlAviso"))->isHidden());
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral("Os preços que serão aplicados são os da filial ativa 1.CENTRO"));
    QListWidget *l = f->Controle<QListWidget>(QStringLiteral("VndCheckListBox"));
    // Stops the test here if the list is short, because item(0) and item(1) are dereferenced
    // below.
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("ANA - 7"));
    f->Controle<QPushButton>(QStringLiteral("btnTodos"))->click();
    EXPECT_EQ(l->item(1)->checkState(), Qt::Checked);
    // Clears both ticks so that the next line leaves just the second salesperson marked.
    f->Controle<QPushButton>(QStringLiteral("btnNenhum"))->click();
    l->item(1)->setCheckState(Qt::Checked);
    f->Controle<QCheckBox>(QStringLiteral("cbxExportar"))->setChecked(false);
    EXPECT_FALSE(l->isEnabled());
    f->Controle<QCheckBox>(QStringLiteral("cbxExportar"))->setChecked(true);
    // Export is back on and import off, so the log compared below holds the export steps alone.
    f->Controle<QCheckBox>(QStringLiteral("cbxImportar"))->setChecked(false);
    processa(*f);
    // no FTP server set: the package of the one salesperson ticked stays here
    EXPECT_EQ(f->Controle<QPlainTextEdit>(QStringLiteral("mLog"))->toPlainText(),
              QStringLiteral("Gerando arquivos de movimento...\nFalha ao enviar o arquivo.\n"
                             "Verifique a conexão com a internet e tente novamente.\nProcesso concluído..."));
    EXPECT_TRUE(QFileInfo::exists(Temp(QStringLiteral("EXPORTAR.zip"))));
}

TEST_F(TelasTrocasTest, ComunicaAfvSemFilialDaConfiguracaoNaoComeca)
{
    // No AtCnpjAfv is set in this test. The screen still opens and says so in its title; pressing
    // OK is what gets refused, before a package is written.
    auto f = abre<TFormAt_AFV>();
    EXPECT_EQ(f->Controle<QLabel>(QStringLiteral("lblTitulo2"))->text(), QStringLiteral("Nenhuma filial com o CNPJ da configuração AtCnpjAfv."));
    processa(*f);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Nenhuma filial tem o CNPJ informado na configuração AtCnpjAfv.\nInforme o CNPJ da filial que se comunica com o AFV."));
    EXPECT_FALSE(QFileInfo::exists(Temp(QStringLiteral("EXPORTAR.zip"))));
}

TEST_F(TelasTrocasTest, TelasDeArquivosPedemOQueFalta)
{
    auto a = abre<TFormAt_IntegracaoAcceraGuabi>();
    // The folder has to be there once the screen is open, before OK is pressed.
    EXPECT_TRUE(QFileInfo(ComBarra(DiretorioAplicacao()) + QStringLiteral("AcceraGuabi")).isDir());
    processa(*a);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    // the folder goes to the configured program, without a shell
    const QString marca = pasta() + QStringLiteral("/pasta aberta");
    // The path contains a space, so the quotes around %1 must keep it as one argument. Split in
    // two, mkdir would create other folders and the wait below would run out.
    Config(QStringLiteral("GERENCIADORARQUIVOS"), QStringLiteral("/usr/bin/mkdir -p \"%1\"").arg(marca));
    a->edtData1->SetData(QDate(2026, 3, 1));
    a->edtData2->SetData(QDate(2026, 3, 31));
    processa(*a);
    EXPECT_TRUE(a->mStatus->toPlainText().endsWith(QStringLiteral("Finalizado com sucesso!\n")));
    EXPECT_TRUE(QFileInfo::exists(PastaAccera() + QStringLiteral("ACC_SELLOUT_20260331.txt")));
    // Polls up to 3000 times 20 ms, about a minute, and leaves as soon as the folder appears.
    for (int i = 0; i < 3000 && !QFileInfo(marca).isDir(); ++i) QThread::msleep(20);  // the program starts detached
    EXPECT_TRUE(QFileInfo(marca).isDir());
    // the summary is shown in the editor
    EXPECT_EQ(abertos, QStringList{PastaAccera() + QStringLiteral("RESULTADO_20260331.txt")});

    auto p = abre<TFormEstImpPrecoLazzuril>();
    processa(*p);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Caminho do arquivo\"."));

    // Set before the screen opens, as the filter's entries are counted straight afterwards.
    Config(QStringLiteral("Est_InfoFornecItem"), QStringLiteral("TRUE"));
    auto b = abre<TFormEstBCE>();
    QComboBox *filtro = b->Controle<QComboBox>(QStringLiteral("edtFiltro"));
    EXPECT_EQ(filtro->count(), 4) << "Geral, Grupo, Subgrupo, Fornecedor";
    EXPECT_TRUE(b->edtCodigo->isHidden());
    filtro->setCurrentText(QStringLiteral("Fornecedor"));
    EXPECT_FALSE(b->edtCodigo->isHidden());
    EXPECT_EQ(b->lblCodigo->text(), QStringLiteral("Fornecedor:"));
    processa(*b);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Fornecedor\"."));
    // Geral asks for no code, so the field check passes and the run gets as far as finding no
    // record.
    filtro->setCurrentText(QStringLiteral("Geral"));
    processa(*b);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}
