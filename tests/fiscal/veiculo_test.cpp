// The transport vehicle register: its combos hold the two-digit codes, a new
// vehicle starts without body and wheel types, and the required fields.
#include "FiscalTeste.h"

#include "fiscal/mdfe/UnitRegVeiculoTransporte.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QLineEdit>

class VeiculoTeste : public FiscalTeste
{
};

TEST_F(VeiculoTeste, CombosGuardamOCodigoENovoVeiculoComecaSemCarroceriaNemRodado)
{
    exec("INSERT INTO veiculotransporte (codigo, modelo, placaveiculo, ufveiculo, rodadoveiculo, carroceriaveiculo, "
         "datahora, usuario) VALUES (4, 'SCANIA', 'ABC1234', 'SP', '3', '02', '2024-01-02 10:00:00', 9)");
    TFormRegVeiculoTransporte f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(4));
    // a stored 3 shows as the item of code 03
    EXPECT_EQ(f.boxRodadoVeiculo->currentText(), QStringLiteral("03-Cavalo Mecânico"));
    EXPECT_EQ(f.boxCarroceriaVeiculo->currentText(), QStringLiteral("02-Aberta"));
    EXPECT_EQ(f.boxCarroceriaReboque->currentIndex(), -1);
    mensagens.respostas = {true};
    f.mF4Click();
    f.mF7Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT usuario FROM veiculotransporte WHERE codigo = 4")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT rodadoveiculo FROM veiculotransporte WHERE codigo = 4")).toString().trimmed(),
              QStringLiteral("03"));

    // a new one after browsing: body and wheel types empty, so the save is refused
    f.mF5Click();
    EXPECT_EQ(f.boxCarroceriaVeiculo->currentIndex(), -1);
    EXPECT_EQ(f.boxRodadoVeiculo->currentIndex(), -1);
    f.edtMODELO->setText(QStringLiteral("VOLVO"));
    f.edtPLACAVEICULO->setText(QStringLiteral("XYZ9K87"));
    f.edtUFVEICULO->setText(QStringLiteral("PR"));
    EXPECT_EQ(Recusa([&] {
                  mensagens.respostas = {true};
                  f.mF7Click();
              }),
              QStringLiteral("Favor informar o campo \"Carroceria Veículo\"."));
    f.boxCarroceriaVeiculo->setCurrentIndex(2);
    f.boxRodadoVeiculo->setCurrentIndex(0);
    mensagens.respostas = {true};
    f.mF7Click();
    const int novo = TFormReg::getUltValorChavePri().toInt();
    ASSERT_NE(novo, 4);
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM veiculotransporte")), 2);
    // no trailer: its columns stay empty
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(carroceriareboque, '') || '|' || COALESCE(placareboque, '') || '|' || "
                                   "carroceriaveiculo || '|' || rodadoveiculo FROM veiculotransporte WHERE codigo = :c"),
                    {{QStringLiteral("c"), novo}})
                  .toString()
                  .remove(QLatin1Char(' ')),
              QStringLiteral("||03|01"));
}
