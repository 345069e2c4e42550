// The chart of accounts, cost centres and apportionment: the code proposed
// for a new account, a code locked by balances, the shortcut taken from
// another account, the apportionment's total and its copy onto others.
#include "GerencialTest.h"
#include "common/Povoado.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_Placon.h"
#include "finance/management/razao/PlanoContas.h"
#include "frame/controls/Grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

namespace {

// Drives the chart-of-accounts register and the apportionment screens by filling their fields and
// calling their click handlers directly, then reads the tables back with SQL to see what was
// stored. Povoa supplies the accounts and cost centres that the expected codes and totals rest on,
// so changing its list changes those results. Refusals are compared by their message text,
// followed in places by a check that the stored rows stayed as they were.
class PlanoContasTest : public Povoado<GerencialTest>
{
protected:
    void Povoa() override
    {
        int c = 1;
        // Account numbers follow the list order: 1.01.00.00.00 is 2, 1.01.01.00.00 is 3,
        // 1.01.03.00.00 is 4 and 1.01.02.03.04 is 5. The last has no 1.01.02.00.00 above it, which
        // leaves that code free to be proposed.
        for (const char *n : {"1.00.00.00.00", "1.01.00.00.00", "1.01.01.00.00", "1.01.03.00.00", "1.01.02.03.04"})
            conta(c++, QString::fromLatin1(n));
        centro(2, QStringLiteral("LOJA"));
        centro(3, QStringLiteral("DEPOSITO"));
    }
    // Flattens an account's shares into text such as "33@1 33@2 34@3", percentage then centre, in
    // the order RateioDaConta returns them. An account without shares gives an empty string.
    QString rateio(int codPlacon)
    {
        QStringList s;
        for (const ParteRateio &p : RateioDaConta(codPlacon)) s << p.porcentagem.toDecimalText(0) + u'@' + QString::number(p.centro);
        return s.join(u' ');
    }
};

TEST_F(PlanoContasTest, CodigoPropostoEhOPrimeiroLivreAbaixoDaContaMostrada)
{
    struct Caso { const char *mostrada, *proposta; };
    const Caso casos[] = {
        {"1.01.00.00.00", "1.01.02.00.00"},   // 01 and 03 taken
        {"1.00.00.00.00", "1.02.00.00.00"},   // 01 taken
        {"1.01.02.03.04", "1.01.02.03.01"},   // a level-5 account: its first free sibling
        {"2.00.00.00.00", "2.01.00.00.00"},
        {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ContaProposta(QString::fromLatin1(c.mostrada)), QString::fromLatin1(c.proposta)) << c.mostrada;

    // the register proposes it on F5 from the account shown
    TFormGr_Placon f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(2));
    // The proposal starts from the account on screen, so record 2 has to be loaded before F5:
    // below 1.01.00.00.00, 01 is taken and 02 is the first gap.
    f.mF5Click();
    EXPECT_EQ(f.edtCONTA->text(), QStringLiteral("1.01.02.00.00"));
    f.edtNOME->setText(QStringLiteral("BANCOS"));
    // Queues the yes for the question asked on saving; it has to be set before F7, and each later
    // save queues its own.
    mensagens.respostas = {true};
    f.mF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM gr_placon WHERE conta = '1.01.02.00.00'")), QStringLiteral("BANCOS"));
    // The test leaves edtMOVTO alone, so this C is the value a new account gets by default.
    EXPECT_EQ(texto(QStringLiteral("SELECT movto FROM gr_placon WHERE conta = '1.01.02.00.00'")), QStringLiteral("C"));
}

TEST_F(PlanoContasTest, CodigoTravadoComSaldosEAtalhoTomadoDeOutraConta)
{
    exec(QStringLiteral("UPDATE gr_placon SET atalho = 12 WHERE codigo = 2"));
    // The balance row names its account by the code text, not by its number, so it is tied to
    // account 3 through 1.01.01.00.00. That is what locks the code field below.
    exec(QStringLiteral("INSERT INTO gr_saldo (seq, conta, dia, debito, credito, saldo, codfil, cntcusto) "
                        "VALUES (1, '1.01.01.00.00', '2026-03-01', 0, 10, 10, 1, 1)"));
    TFormGr_Placon f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(3));
    f.mF4Click();
    EXPECT_FALSE(f.edtCONTA->isEnabled());
    // the rest of it can change; the shortcut leaves the account that had it
    f.edtNOME->setText(QStringLiteral("CAIXA"));
    f.edtATALHO->setText(QStringLiteral("12"));
    // Index 1 of the box is stored as D, as the joined text below shows.
    f.edtMOVTO->setCurrentIndex(1);
    f.edtINATIVAR->setChecked(true);
    mensagens.respostas = {true};
    f.mF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT nome || '|' || atalho || '|' || movto || '|' || inativar FROM gr_placon "
                                   "WHERE codigo = 3")),
              QStringLiteral("CAIXA|12|D|1"));
    // The account that loses the shortcut is left with null, not zero.
    EXPECT_TRUE(valor(QStringLiteral("SELECT atalho FROM gr_placon WHERE codigo = 2")).isNull());

    // without balances the code is free, but not another account's
    ASSERT_TRUE(f.CarregaRegistro(4));
    f.mF4Click();
    EXPECT_TRUE(f.edtCONTA->isEnabled());
    f.edtCONTA->setText(QStringLiteral("1.01.00.00.00"));
    // The whole save runs inside Recusa, which hands back the refusal's text for comparison.
    // Account 2 already owns this code, so account 4 must keep its own.
    EXPECT_EQ(Recusa([&] {
                  mensagens.respostas = {true};
                  f.mF7Click();
              }),
              QStringLiteral("O código da conta informada está em uso."));
    EXPECT_EQ(texto(QStringLiteral("SELECT conta FROM gr_placon WHERE codigo = 4")), QStringLiteral("1.01.03.00.00"));
}

TEST_F(PlanoContasTest, RateioSoComCemPorCentoECopiaSubstitui)
{
    TFormGrRateioPlaCon f;
    // The tag carries the account whose apportionment is edited and has to be set before show.
    f.SetTag(3);
    f.show();
    // Enters one share as a user would: the exit handler of the centre field runs before the
    // include button.
    auto inclui = [&](const char *pct, const char *centroCod) {
        f.edtPorcentagem->setText(QString::fromLatin1(pct));
        f.edtCntCusto->setText(QString::fromLatin1(centroCod));
        f.edtCntCustoExit();
        f.btnIncluirClick();
    };
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Sem Centro de Custo Incluído!"));
    inclui("50", "1");
    inclui("49", "2");
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("2.LOJA"));
    // This share would bring 50 + 49 to exactly 100, yet centre 2 is already listed. Being
    // refused, it leaves the total at 99 for the next check.
    EXPECT_EQ(Recusa([&] { inclui("1", "2"); }), QStringLiteral("Conta já inserida!"));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("A porcentagem do rateio deve conter o total de 100%!"));
    EXPECT_EQ(rateio(3), QString());

    // Row 0 is the heading. Once the first share is deleted the second moves up, so row 1 is
    // deleted twice.
    f.grid->SetRow(1);
    f.btnExcluirClick();
    f.grid->SetRow(1);
    f.btnExcluirClick();
    inclui("33", "1");
    inclui("33", "2");
    inclui("34", "3");
    // Copying to other accounts stays disabled until the apportionment on screen has been saved.
    EXPECT_FALSE(f.btnAplicar->isEnabled());
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Rateio salvo com sucesso!"));
    EXPECT_TRUE(f.btnAplicar->isEnabled());
    EXPECT_EQ(rateio(3), QStringLiteral("33@1 33@2 34@3"));

    // shown again, the saved rows come back
    TFormGrRateioPlaCon g;
    g.SetTag(3);
    g.show();
    EXPECT_EQ(g.grid->Cells(0, 3), QStringLiteral("34,00%"));
    EXPECT_EQ(g.Total(), Currency(100));

    // the copy replaces what account 4 had
    GravaRateioConta(4, {{Currency(100), 2, QString()}});
    // Here the tag is the source account, 3, and the accounts typed into the form are the targets.
    TFormGrSelecionaConta s;
    s.SetTag(3);
    s.show();
    s.edtPlaCon->setText(QStringLiteral("4"));
    s.edtPlaConExit();
    EXPECT_EQ(s.lblPlaConNome->text(), QStringLiteral("1.01.03.00.00 - CONTA 1.01.03.00.00"));
    s.btnIncluirClick();
    s.edtPlaCon->setText(QStringLiteral("4"));
    EXPECT_EQ(Recusa([&] { s.btnIncluirClick(); }), QStringLiteral("Conta já inserida!"));
    // Account 5 is included without the exit handler, so the include button has to work from the
    // typed number alone.
    s.edtPlaCon->setText(QStringLiteral("5"));
    s.btnIncluirClick();
    s.btnOkClick();
    // Account 4 started with 100 on centre 2; a copy that added instead of replacing would show
    // that share here as well.
    EXPECT_EQ(rateio(4), QStringLiteral("33@1 33@2 34@3"));
    EXPECT_EQ(rateio(5), QStringLiteral("33@1 33@2 34@3"));
    EXPECT_EQ(rateio(3), QStringLiteral("33@1 33@2 34@3"));
}

// The parts must add up to the total to the cent. For 10, two shares of 33.33 give 3.33 each and
// the last takes 10 - 6.66 = 3.34; rounding 33.34 percent by itself would give 3.33 and lose a
// cent. For 0.01 the first two round to zero and the last takes the whole cent.
TEST(PartesDoRateio, UltimoCentroFicaComORestoEmCentavos)
{
    const QList<ParteRateio> tres = {{*Currency::fromDecimalText(u"33.33"), 1, {}},
                                     {*Currency::fromDecimalText(u"33.33"), 2, {}},
                                     {*Currency::fromDecimalText(u"33.34"), 3, {}}};
    struct Caso { const char *total; QStringList partes; };
    const Caso casos[] = {
        {"100", {"33.33", "33.33", "33.34"}},
        {"10", {"3.33", "3.33", "3.34"}},
        {"0.01", {"0.00", "0.00", "0.01"}},
    };
    for (const Caso &c : casos) {
        QStringList obtido;
        for (Currency v : PartesDoRateio(*Currency::fromDecimalText(QString::fromLatin1(c.total)), tres))
            obtido << v.toDecimalText(2);
        EXPECT_EQ(obtido, c.partes) << c.total;
    }
}

}  // namespace

namespace {

TEST_F(GerencialTest, CentroDeCustoNovo)
{
    TFormGr_CntCusto f;
    f.show();
    f.mF5Click();
    // The refused save leaves the new record open, so the description can be filled in and the
    // same record saved.
    EXPECT_EQ(Recusa([&] {
                  mensagens.respostas = {true};
                  f.mF7Click();
              }),
              QStringLiteral("Favor informar o campo \"Descrição\"."));
    f.edtNOME->setText(QStringLiteral("DEPOSITO"));
    mensagens.respostas = {true};
    f.mF7Click();
    // The new key is not known beforehand; it is taken from the last key value the register kept,
    // so no other save may come between.
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM gr_cntcusto WHERE codigo = :c"), {{QStringLiteral("c"), TFormReg::getUltValorChavePri()}}),
              QStringLiteral("DEPOSITO"));
}

TEST_F(GerencialTest, PrimeiraContaNumPlanoVazio)
{
    TFormGr_Placon f;
    f.show();
    f.mF5Click();
    EXPECT_TRUE(ContaDigitada(f.edtCONTA).isEmpty());
    // Nine bare digits fill the one-digit first level and the four two-digit levels, and are
    // stored with their dots.
    f.edtCONTA->setText(QStringLiteral("100000000"));
    f.edtNOME->setText(QStringLiteral("ATIVO"));
    mensagens.respostas = {true};
    f.mF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT conta FROM gr_placon")), QStringLiteral("1.00.00.00.00"));
}

}  // namespace

namespace {

TEST_F(GerencialTest, AtalhoPreencheONumeroDaConta)
{
    conta(7, QStringLiteral("3.01.00.00.00"), QStringLiteral("VENDAS"), 250);
    // The edits and the label are children of w, which deletes them when it goes out of scope.
    QWidget w;
    QLineEdit *atalho = EditDigitos(&w, "edtAtalho", 4);
    QLineEdit *numero = EditConta(&w, "edtConta");
    QLabel *nome = NovoRotulo(&w, "lblNome");
    atalho->setText(QStringLiteral("250"));
    ASSERT_TRUE(ProcuraAtalho(atalho, numero, nome));
    EXPECT_EQ(ContaDigitada(numero), QStringLiteral("3.01.00.00.00"));
    EXPECT_EQ(nome->text(), QStringLiteral("VENDAS"));
    numero->setText(QStringLiteral("3.01.00.00.00"));
    // Looking up by code goes the other way round from the shortcut and must leave the complete
    // code in the field as it was.
    ASSERT_TRUE(ProcuraConta(numero, nome));
    EXPECT_EQ(ContaDigitada(numero), QStringLiteral("3.01.00.00.00"));
}

}  // namespace
