// The sales consult screen: the customer register opens it on the customer,
// the filter controls follow the kind, the NFC-e situation follows the sale
// situation, the menu opens it.
#include "ConsultaVendasTest.h"

#include "sales/AcoesVendas.h"
#include "sales/consultas/UnitVndConsulta.h"

#include "common/AcoesMenuTest.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "registers/dados/GanchosPessoas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Fixture for tests that drive the real form. Dialogos and GanchosPessoas hold process-wide hooks,
// so whatever a test installs there has to be removed when it ends.
class FormVendasTest : public ConsultaVendasTest
{
protected:
    // The dialog script captures a test's locals by reference. Left installed, it would outlive
    // them and run in a later test on dead variables.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        GanchosPessoas::SetAbreCupons({});
        ConsultaVendasTest::TearDown();
    }
};

TEST_F(FormVendasTest, CadastroDoClienteAbrePreparadoEPesquisa)
{
    GanchosPessoas::SetAbreCupons(TFormVndConsulta::AbrirCliente);
    QString filtro, codigo, nome;
    QList<int> listados;
    // Runs while AbreCupons has the consult open. The values are copied into locals because the
    // checks come after the dialog is gone, and the reference cast throws if some other dialog
    // appears.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormVndConsulta &>(d);
        filtro = f.boxFiltro->currentText();
        codigo = f.edtResp->text();
        nome = f.edtNome->text().trimmed();
        f.edtDt1->SetData(QDate(2026, 3, 1));
        f.edtDt2->SetData(QDate(2026, 3, 31));
        f.Comecar();
        f.btnPesquisarClick();
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next())
            listados << f.tQry.FieldByName(QStringLiteral("Codigo")).AsInteger();
        d.reject();
    });
    GanchosPessoas::AbreCupons(3);
    EXPECT_EQ(filtro, QStringLiteral("Cliente"));
    EXPECT_EQ(codigo, QStringLiteral("3"));
    EXPECT_EQ(nome, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(listados, (QList<int>{101, 103}));
}

TEST_F(FormVendasTest, ControlesDoFiltroESituacoes)
{
    TFormVndConsulta f;
    // Children of a hidden window report isVisible() as false, so without this the visibility
    // checks below would mean nothing.
    f.show();
    // no "NFC-e" folder beside the program: the period is the sale date only
    EXPECT_EQ(f.boxPeriodo->count(), 1);
    // Kinds are selected through IndiceFiltro, so the test does not depend on their order in the
    // combo.
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(FiltroConsultaVendas::Caixa));
    EXPECT_FALSE(f.lblTitle->isVisible());
    EXPECT_TRUE(f.edtResp->isVisible());
    EXPECT_FALSE(f.edtNome->isVisible());
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(FiltroConsultaVendas::Serie));
    EXPECT_TRUE(f.boxSeries->isVisible());
    EXPECT_FALSE(f.edtResp->isVisible());
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Série:"));
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(FiltroConsultaVendas::FaixaValores));
    EXPECT_TRUE(f.edtValor1->isVisible());

    // A non-zero NFC-e situation is chosen first so the reset can be seen: sale situation 2 must
    // disable the box and bring 5 back to 0, and situation 0 enables it again.
    f.boxPosicaoNFCe->setCurrentIndex(5);
    f.boxPosicao->setCurrentIndex(2);
    EXPECT_FALSE(f.boxPosicaoNFCe->isEnabled());
    EXPECT_EQ(f.boxPosicaoNFCe->currentIndex(), 0);
    f.boxPosicao->setCurrentIndex(0);
    EXPECT_TRUE(f.boxPosicaoNFCe->isEnabled());

    // the visible code filter is required
    f.edtDt1->SetData(QDate(2026, 3, 1));
    f.edtDt2->SetData(QDate(2026, 3, 31));
    // No customer code was typed, so the search must stop with the message naming the field.
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(FiltroConsultaVendas::Cliente));
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar o campo \"Cliente\"."));
}

TEST_F(FormVendasTest, MenuAbreAConsulta)
{
    RegistraAcoesVendas();
    TelasAbertas telas;
    // Three sibling screens are checked along with the consult, one of them under nAtc instead of
    // nVnd.
    ConfereAcoesAbremTelas(telas, {{"nVndCon", "nVnd", "FormVndConsulta"},
                                   {"nVndPre", "nVnd", "FormVndPreVendaConsulta"},
                                   {"nVndConsumidor", "nVnd", "FormVndNFConsumidorConsulta"},
                                   {"nAtcOrc", "nAtc", "FormAt_OrcPedConsulta"}});
}

} // namespace
