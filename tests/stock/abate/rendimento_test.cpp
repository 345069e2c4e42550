// The beef yield register (weights, bounds of the total, save and report),
// the slaughter consult and its movement view.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/abate/UnitRendimentoBovino.h"
#include "stock/posting/Abate.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Drives the real beef yield form, the slaughter consult and its detail dialog by filling in
// fields and calling their handlers directly. The helpers put in a carcass and then its parts, and
// the checks read the form's fields, the message log, the captured print and the
// est_rendimento_abate table. The carcass must come first, since each part's weight is worked out
// from the net weight it leaves. Refusals surface as EAbort, with the text to check last in the
// message log.
class RendimentoTest : public Povoado<TelaEstoqueTest>
{
protected:
    // The last argument is the product's cost. Code 100 is the carcass and the others are parts
    // that can be cut from it.
    void Povoa() override
    {
        Produto(100, QStringLiteral("BOI CASADO"), QStringLiteral("00"), QStringLiteral("KG"), Currency(15));
        Produto(201, QStringLiteral("PICANHA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(40));
        Produto(202, QStringLiteral("ALCATRA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(30));
        Produto(203, QStringLiteral("OSSO"), QStringLiteral("00"), QStringLiteral("KG"), Currency(1));
    }
    void TearDown() override
    {
        // The last test installs a script that refers to its own local variables, so it has to be
        // dropped before anything else can open a dialog.
        Dialogos::SetRoteiro({});
        TelaEstoqueTest::TearDown();
    }
    // The code goes first because leaving it loads the saved gross weight and flag, which would
    // overwrite weights typed earlier. Leaving the margin then works out loss and net weight.
    void Carcaca(TFormRegRendimentoBovino &f, const QString &bruto, const QString &margem)
    {
        f.edtCodigo->setText(QStringLiteral("100"));
        f.SaiCodigo();
        f.edtPesoBruto->setText(bruto);
        f.edtMargem->setText(margem);
        f.SaiMargem();
    }
    // Leaving the percentage fills in the part's weight before the line is included. An EAbort
    // raised on the way passes through to the caller, which is how the tests check refusals.
    void Parte(TFormRegRendimentoBovino &f, int codigo, const QString &perc)
    {
        f.edtCodParte->setText(QString::number(codigo));
        f.SaiCodParte();
        f.edtPercParte->setText(perc);
        f.SaiPercParte();
        f.btnIncluirClick();
    }
};

TEST_F(RendimentoTest, PesosDoExemploEPesoDaParteSemPesoLiquido)
{
    TFormRegRendimentoBovino f;
    f.show();
    Carcaca(f, QStringLiteral("500"), QStringLiteral("4"));
    // 4 % of 500 is a loss of 20, which leaves 480 net. The shares below are taken of the 480, not
    // of the 500.
    EXPECT_EQ(f.Perda(), Currency(20));
    EXPECT_EQ(f.PesoLiquido(), Currency(480));
    EXPECT_EQ(f.edtPesoLiquido->text(), QStringLiteral("480,00"));
    f.edtPercParte->setText(QStringLiteral("25"));
    f.SaiPercParte();
    // The conversion works both ways: 25 % of 480 gives 120, and a typed weight of 60 gives 60 /
    // 480 = 12,5 %.
    EXPECT_EQ(f.edtPesoParte->text(), QStringLiteral("120,00"));
    f.edtPesoParte->setText(QStringLiteral("60"));
    f.SaiPesoParte();
    EXPECT_EQ(f.edtPercParte->text(), QStringLiteral("12,50"));

    // with no net weight a part's weight cannot give a share
    f.edtPesoBruto->setText(QStringLiteral("0"));
    // Recalculates with a gross weight of 0, so the net weight drops to 0 as well and can no
    // longer serve as a divisor.
    f.SaiMargem();
    f.edtPercParte->setText(QStringLiteral("7"));
    f.edtPesoParte->setText(QStringLiteral("60"));
    EXPECT_THROW(f.SaiPesoParte(), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Peso Estimado (KG) não calculado.")));
    // The share typed before the refusal is left as it was.
    EXPECT_EQ(f.edtPercParte->text(), QStringLiteral("7"));
}

TEST_F(RendimentoTest, TotalDosPercentuaisAceitoEntre995E1005)
{
    struct Caso { const char *segundo; bool aceito; const char *msg; };
    // Added to the first part's 50, these give totals of 99,6 and 100,4, which pass, and 99,4 and
    // 100,6, which do not.
    const Caso casos[] = {{"49,6", true, ""}, {"50,4", true, ""},
                          {"49,4", false, "Percentual total abaixo dos 100%."},
                          {"50,6", false, "Percentual permitido ultrapassou 100%."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.segundo);
        // An accepted case leaves two rows behind. They would be loaded into the next case and
        // would spoil its count of 0.
        Exec(QStringLiteral("DELETE FROM est_rendimento_abate"));
        mensagens.limpa();
        TFormRegRendimentoBovino f;
        f.show();
        Carcaca(f, QStringLiteral("500"), QStringLiteral("4"));
        f.btnAcessarClick();
        Parte(f, 201, QStringLiteral("50"));
        if (QString::fromLatin1(c.segundo) == QLatin1String("50,6")) {
            // "Incluir" itself refuses a total above the bound
            EXPECT_THROW(Parte(f, 202, QStringLiteral("50,6")), EAbort);
            EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.msg));
            // Puts the row straight into the grid, past the check in "Incluir", so that F7 has to
            // apply the upper bound by itself. The cells are code, name, unit, weight, share and
            // cost.
            f.grid()->Adicionar({QStringLiteral("202"), QStringLiteral("ALCATRA"), QStringLiteral("KG"), QStringLiteral("1"),
                                 QStringLiteral("50,60"), QStringLiteral("30,00")});
        } else {
            Parte(f, 202, QString::fromLatin1(c.segundo));
        }
        if (c.aceito) {
            f.btnF7Click();
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM est_rendimento_abate WHERE codigo = 100")), 2);
        } else {
            EXPECT_THROW(f.btnF7Click(), EAbort);
            EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.msg));
            // A refused save writes no row at all, not even for the parts that were valid.
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM est_rendimento_abate")), 0);
        }
    }
}

// Three forms take turns on one carcass: the first saves it, the second reads it back unchanged,
// and the third opens it with another margin and saves over it.
TEST_F(RendimentoTest, GravaSubstituiETrazDeVoltaComPesosRecalculadosQuandoAMargemMuda)
{
    {
        TFormRegRendimentoBovino f;
        f.show();
        Carcaca(f, QStringLiteral("500"), QStringLiteral("4"));
        f.btnAcessarClick();
        // A carcass with no saved parts only brings a message. The form stays usable and parts can
        // be added to it.
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Itens de rendimetno não encontrado."));
        Parte(f, 203, QStringLiteral("10"));
        // The refused duplicate leaves the first entry of 10 alone, so the total below is 10 + 25
        // + 65 = 100.
        EXPECT_THROW(Parte(f, 203, QStringLiteral("5")), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item já informado."));
        EXPECT_THROW(Parte(f, 100, QStringLiteral("5")), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código da Peça e da parte não podem ser iguais."));
        Parte(f, 201, QStringLiteral("25"));
        Parte(f, 202, QStringLiteral("65"));
        f.chkAtuCusto->setChecked(true);
        // The three weights are 48, 120 and 312, which add up to the whole net weight of 480.
        EXPECT_EQ(f.TextoTotais(), QStringLiteral("      Porcentagem total: 100,00 %   |   Total de Rendimento: 480,00 KG"));
        f.btnF7Click();
        // F7 prints the composition as well as saving it. filter finds the title inside a longer
        // text, while contains needs the whole text to match.
        EXPECT_FALSE(impresso.filter(QStringLiteral("Composição do Rendimento do Abate Bovino")).isEmpty());
        EXPECT_TRUE(impresso.contains(QStringLiteral("Peso Bruto Estimado: 500,00KG - Perda: 20,00KG -  Peso Estimado: 480,00KG")));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Margem de Perda: 4,00% - Percentual de Rendimento: 96,00%")));
        EXPECT_TRUE(f.edtCodigo->isEnabled());
    }
    // The weight is stored along with the share: 25 % of 480.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM est_rendimento_abate WHERE codparte = 201")), Currency(120));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(flagatucusto) FROM est_rendimento_abate")).toString(), QStringLiteral("1"));

    TFormRegRendimentoBovino f;
    f.show();
    f.edtCodigo->setText(QStringLiteral("100"));
    // Leaving the code is enough to bring back the gross weight and the cost flag. The parts come
    // only with btnAcessarClick.
    f.SaiCodigo();
    EXPECT_EQ(f.edtPesoBruto->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(f.chkAtuCusto->isChecked());
    f.btnAcessarClick();
    // Locate also makes the found line the current one, which Row and ExcluirLinha rely on below.
    ASSERT_TRUE(f.grid()->Locate(TFormRegRendimentoBovino::ColCodigo, QStringLiteral("201")));
    EXPECT_EQ(f.grid()->Cells(TFormRegRendimentoBovino::ColPeso, f.grid()->Row()), QStringLiteral("120,00"));

    TFormRegRendimentoBovino g;
    g.show();
    Carcaca(g, QStringLiteral("500"), QStringLiteral("10"));
    g.btnAcessarClick();
    ASSERT_TRUE(g.grid()->Locate(TFormRegRendimentoBovino::ColCodigo, QStringLiteral("201")));
    // Shares are kept and weights follow the margin: 10 % off 500 leaves 450, and 25 % of that is
    // 112,50 instead of the stored 120.
    EXPECT_EQ(g.grid()->Cells(TFormRegRendimentoBovino::ColPeso, g.grid()->Row()), QStringLiteral("112,50"));
    // saving replaces the carcass's table: a part taken out is gone
    g.grid()->ExcluirLinha();
    // The share goes from 25 to 35 to take over the 10 of part 203, which is removed next. With 65
    // for part 202 the total stays at 100 and F7 accepts it.
    g.grid()->Adicionar({QStringLiteral("201"), QStringLiteral("PICANHA"), QStringLiteral("KG"), QStringLiteral("112,50"),
                         QStringLiteral("35,00"), QStringLiteral("40,00")});
    ASSERT_TRUE(g.grid()->Locate(TFormRegRendimentoBovino::ColCodigo, QStringLiteral("203")));
    g.grid()->ExcluirLinha();
    g.btnF7Click();
    // Appending to the three rows saved earlier would give five.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM est_rendimento_abate WHERE codigo = 100")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT MAX(percent_perda) FROM est_rendimento_abate")), Currency(10));
}

TEST_F(RendimentoTest, ConsultaDoAbateEVisualizacaoDoMovimento)
{
    Exec(QStringLiteral("INSERT INTO est_rendimento_abate (codigo, codparte, perc_rendimento, percent_perda, flagatucusto, "
                        "peso_total_estimado, quant) VALUES (100, 201, 40, 5, '0', 0, 0), (100, 202, 60, 5, '0', 0, 0)"));
    Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia) VALUES (70, 'F', 'NF 123')"));
    est_GeraMovAbate(100, QStringLiteral("L"), Currency(200), 70, Currency(15), 0);
    // Only one movement exists, so no filter is needed. The number is compared later with the
    // dialog's Tag.
    const int numero = Int(QStringLiteral("SELECT codigo FROM est_mov_abate"));

    TFormRendimentoBovinoCon c;
    c.show();
    c.edtDt1->SetData(QDate::currentDate());
    c.edtDt2->SetData(QDate::currentDate().addDays(-1));
    EXPECT_THROW(c.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(200));
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("REFCIA")).AsString().trimmed(), QStringLiteral("NF 123"));
    // the row's colour by its position: done plain, cancelled red, open blue
    const TField *pos = c.tQry.FindField(QStringLiteral("POSICAO"));
    ASSERT_NE(pos, nullptr);
    // An invalid QColor means that the cell has no colour of its own.
    EXPECT_FALSE(c.dbGrid()->corCelula()(c.tQry, 0, *pos).isValid());
    for (const auto &[posicao, cor] : {std::pair{"C", QColor(Qt::red)}, std::pair{"A", QColor(Qt::blue)}}) {
        Exec(QStringLiteral("UPDATE est_mov_abate SET posicao = '%1'").arg(QLatin1String(posicao)));
        // The colour is worked out from the query's current row, so the changed position has to be
        // read again first.
        c.btnPesquisarClick();
        EXPECT_EQ(c.dbGrid()->corCelula()(c.tQry, 0, *c.tQry.FindField(QStringLiteral("POSICAO"))), cor) << posicao;
    }

    // Stays at -1 if the dialog never opens, which tells that case apart from an empty grid.
    int linhas = -1;
    QString nf;
    // Runs while btnF6Click has the dialog open. The cast to a reference throws if any other
    // dialog appears, and the values are copied out because the dialog is gone afterwards.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &v = dynamic_cast<TFormRendimentoBovinoLancto &>(d);
        // RowCount includes the heading row, hence the 1 taken off.
        linhas = v.grid()->Vazia() ? 0 : v.grid()->RowCount() - 1;
        nf = v.lblNfEntrada->text();
        EXPECT_EQ(v.Tag(), numero);
    });
    c.btnF6Click();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(nf, QStringLiteral("NF 123"));
}
