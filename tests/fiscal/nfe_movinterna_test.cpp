// The note of an internal movement: the register opens with the movement's
// items, its reference and its texts; a movement with a note already issued
// is refused.
#include "FiscalTeste.h"

#include "fiscal/NfeMovInterna.h"
#include "stock/consulta/UnitEstMovInternaConsulta.h"
#include "stock/posting/AtuEstoque.h"

#include <QLineEdit>

class NfeMovInternaTeste : public FiscalTeste
{
protected:
    // Both hooks outlive a test, and the script captures the test's local variables by reference.
    // Left in place, it would write to variables that no longer exist as soon as a later test
    // opened a dialog.
    void TearDown() override
    {
        SetGeradorNfeMovInterna({});
        Dialogos::SetRoteiro({});
        FiscalTeste::TearDown();
    }
};

TEST_F(NfeMovInternaTeste, RegistroAbreComOsItensDoMovimento)
{
    exec("INSERT INTO movint (codigo, nome, movto, cfoptribe, cfopste, cfoptribi, cfopsti, cst1, cst2, piscof, transf) "
         "VALUES (1, 'REMESSA PARA CONSERTO', 'S', 5915, 5916, 6915, 6916, '000', '060', 1, '0')");
    exec("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil, resp, dtstatus, emissao, coduser, est, ocultar_tributos) "
         "VALUES (100, 1, 'F', 'S', 1, 30, '2026-03-02 10:00:00', '2026-03-02', 1, 'L', '1')");
    // Two items leave stock under movement 100, product 1 and then product 3; they are the two
    // lines expected in the register.
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("100"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), Currency(-2), 0, 0, 0,
                   Currency(10), Currency(0), QStringLiteral("L"), 1, QString());
    est_AtuEstoque(3, QStringLiteral("MI"), QStringLiteral("100"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), Currency(-1), 0, 0, 0,
                   Currency(5), Currency(0), QStringLiteral("L"), 1, QString());
    InstalaNfeMovInterna();
    int linhas = -1, cfop3 = 0;
    QString natureza;
    bool oculta = false;
    // Runs when the register opens, which is the only moment its contents can be seen. The cast to
    // a reference throws if some other dialog comes up.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormFisco_NfReg &>(d);
        linhas = f.Linhas();
        for (int r = 1; r <= f.Linhas(); ++r)
            if (f.Linha(r).codigo == 3) cfop3 = f.Linha(r).cfop;
        natureza = f.edtNatureza->text();
        oculta = OcultarTributos;
    });
    gerarNfe(100);
    EXPECT_EQ(linhas, 2);
    // Of the movement's four CFOPs, 6916 is the one in cfopsti.
    EXPECT_EQ(cfop3, 6916) << "a customer of another state and a substitution item";
    EXPECT_EQ(natureza, QStringLiteral("REMESSA PARA CONSERTO"));
    EXPECT_TRUE(oculta);
    EXPECT_FALSE(OcultarTributos);

    // A note linked to the movement through a reference of type M is what blocks a second one.
    exec("INSERT INTO fc_nf (codigo, numero, posicao, emissao) VALUES (9, 321, 'F', '2026-03-03')");
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (9, 100, 'M')");
    // Back to -1, so the last check proves that the register did not open at all.
    linhas = -1;
    EXPECT_THROW(gerarNfe(100), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Nota Fiscal já vinculada a esta transação.")));
    EXPECT_EQ(linhas, -1);
}
