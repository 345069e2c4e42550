// One-off receivables and payables: the instalments of a series, the
// document-number rule, the rate, the duplicate that writes nothing, and
// the screen driven by control name.
#include "FinanceTest.h"
#include "common/Povoado.h"
#include "common/RegistroTest.h"

#include "finance/UnitFinancRegAvulso.h"
#include "finance/rotinas/LancamentoAvulso.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class AvulsoTest : public Povoado<FinanceTest>
{
protected:
    // The datasets must be registered before a case opens the screen. PORTCC names bearer 1, which
    // is why the screen case can expect CARTEIRA and portador 1 without ever typing a bearer.
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        cliente(10, QStringLiteral("JOAO DA SILVA"));
        // bearer 1, CARTEIRA, is the new database's own
        Config(QStringLiteral("PORTCC"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The script is set through a static call and would outlive the case, answering dialogs of
        // later cases in the same process.
        Dialogos::SetRoteiro({});
        FinanceTest::TearDown();
    }
    // The tag selects the screen's variant: with 1 the case below finds its rows in receber, with
    // 2 the rate field is hidden.
    std::unique_ptr<TFormFinancRegAvulso> abre(int tag = 1) { return AbreTela<TFormFinancRegAvulso>(tag); }
    // Turns a refusal into a value that can be compared: "recusado" when f throws EAbort, empty
    // when it returns. Any other exception passes through and fails the case.
    static QString recusa(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EAbort &) {
            return QStringLiteral("recusado");
        }
        return QString();
    }
};

TEST_F(AvulsoTest, ParcelasDivididasFixasEAdicionais)
{
    const QDate jan20(2025, 1, 20), jan31(2025, 1, 31);
    auto p = avulso::GeraParcelas(3, jan20, false, 30, R("100"), true);
    ASSERT_EQ(p.size(), 3);
    // Split evenly, 100 / 3 is cut to 33.33 and the last instalment takes the rest: 100 - 2 ×
    // 33.33 = 33.34.
    EXPECT_EQ(p[0].valor, R("33.33"));
    EXPECT_EQ(p[1].valor, R("33.33"));
    EXPECT_EQ(p[2].valor, R("33.34"));

    // With a fixed day the fourth argument is a day of the month, not an interval: from 20 January
    // the series runs on the 10th of February, March and April. Without splitting, each instalment
    // carries the full 50.
    p = avulso::GeraParcelas(3, jan20, true, 10, R("50"), false);
    EXPECT_EQ(p[0].vencto, QDate(2025, 2, 10));
    EXPECT_EQ(p[1].vencto, QDate(2025, 3, 10));
    EXPECT_EQ(p[2].vencto, QDate(2025, 4, 10));
    EXPECT_EQ(p[2].valor, R("50"));
    // 28 is the last day that every month has, so 29 is refused.
    EXPECT_EQ(recusa([&] { avulso::GeraParcelas(3, jan20, true, 29, R("50"), false); }), QStringLiteral("recusado"));
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Parâmetro inválido na operação com vencimento.\nDia fixo não pode ser maior que dia 28."));

    // An interval counts calendar days, not months: 31 January + 30 is 2 March in 2025, and 1
    // March in 2024 because of 29 February.
    p = avulso::GeraParcelas(2, jan31, false, 30, R("50"), false);
    EXPECT_EQ(p[0].vencto, QDate(2025, 3, 2));
    EXPECT_EQ(p[1].vencto, QDate(2025, 4, 1));
    EXPECT_EQ(avulso::GeraParcelas(1, QDate(2024, 1, 31), false, 30, R("1"), false)[0].vencto, QDate(2024, 3, 1));
    EXPECT_EQ(recusa([&] { avulso::GeraParcelas(0, jan31, false, 30, R("50"), false); }), QStringLiteral("recusado"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Para lançamento sem parcelas, utilize a opção \"Avulso\"."));
}

TEST_F(AvulsoTest, PrefixosDeOutrosModulosRecusados)
{
    struct Caso { const char *docto; const char *mensagem; };
    // "12" is refused while "1A" passes below, so a leading digit alone does not reserve a prefix.
    // The blank inside "NT-00 001" fails on the number instead and has its own message.
    const Caso casos[] = {
        {"12-000001", "Documentos de prefixo '12' deve ser lançado em módulos específicos."},
        {"CH-000001", "Documentos de prefixo 'CH' deve ser lançado em módulos específicos."},
        {"BO-000001", "Documentos de prefixo 'BO' deve ser lançado em módulos específicos."},
        {"CT-000001", "Documentos de prefixo 'CT' deve ser lançado em módulos específicos."},
        {"NT-00 001", "Documento inválido."},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(recusa([&] { avulso::ConfereDocumento(QString::fromLatin1(c.docto)); }), QStringLiteral("recusado")) << c.docto;
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(recusa([] { avulso::ConfereDocumento(QStringLiteral("NT-000001")); }).isEmpty());
    EXPECT_TRUE(recusa([] { avulso::ConfereDocumento(QStringLiteral("1A-000001")); }).isEmpty());
}

TEST_F(AvulsoTest, AvulsoComTaxaEMistoComParcelaRepetida)
{
    auto f = abre();
    f->edtDocto->setText(QStringLiteral("NT-55"));
    f->edtParcela->setText(QStringLiteral("1"));
    f->edtResp->setText(QStringLiteral("10"));
    // setText moves no focus, so the exit handler that looks up the customer is called by hand.
    f->edtRespExit();
    EXPECT_EQ(f->lblNome->text().trimmed(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(f->lblPortador->text().trimmed(), QStringLiteral("CARTEIRA"));
    f->edtEmissao->SetData(QDate(2025, 1, 20));
    f->edtVencto->SetData(QDate(2025, 2, 20));
    f->edtValor->SetValor(R("100"));
    f->edtTaxa->SetValor(R("2.50"));
    f->btnOkClick();
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM receber WHERE docto = 'NT-000055'")), R("100"));
    // The rate goes on top of the open amount only; valor keeps the 100 typed. The number typed as
    // NT-55 is stored padded to six digits.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE docto = 'NT-000055'")), R("102.5"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE docto = 'NT-000055'")), 1);
    // ready for the next one with the prefix kept
    EXPECT_EQ(f->edtDocto->displayText().trimmed(), QStringLiteral("NT-"));

    // a series whose second instalment already exists writes none
    receber(50, QStringLiteral("NT-000077"), 10, QDate(2025, 3, 20), R("10"), Currency::fromRaw(-1), QStringLiteral("AB"),
            QStringLiteral("2"));
    // In this mode edtParcela holds the number of instalments, no longer the number of a single
    // one.
    f->boxLancto->setCurrentIndex(1);
    f->boxLanctoClick();
    EXPECT_EQ(f->lblParcela->text(), QStringLiteral("Parcelas:"));
    f->edtDocto->setText(QStringLiteral("NT-77"));
    f->edtParcela->setText(QStringLiteral("3"));
    f->edtResp->setText(QStringLiteral("10"));
    f->edtRespExit();
    f->edtEmissao->SetData(QDate(2025, 1, 20));
    f->edtVenctoParam->setText(QStringLiteral("30"));
    f->edtValorParam->SetValor(R("100"));
    f->btnMostraParcelaMistoClick();
    // Row 0 is the heading, so three instalments make four rows. Cells takes column, then row.
    ASSERT_EQ(f->grid->RowCount(), 4);
    EXPECT_EQ(f->grid->Cells(1, 3), QStringLiteral("33,34"));
    EXPECT_THROW(f->btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Documento já cadastrado."));
    // The one row is the instalment inserted above: instalment 1, which had no duplicate, was not
    // left behind either.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE docto = 'NT-000077'")), 1);

    // an instalment changed by hand must still add up
    Dialogos::SetRoteiro([](QDialog &d) {
        // The cast is unchecked, so the edit form must be the only dialog opened while this script
        // is set.
        auto &e = static_cast<TFormFinancRegAvulsoEdit &>(d);
        e.edtValor->SetValor(R("40"));
        e.btnOkClick();
    });
    f->grid->SetRow(1);
    f->gridDblClick();
    EXPECT_EQ(f->grid->Cells(1, 1), QStringLiteral("40,00"));
    // A new number keeps the duplicate check from refusing first. The rows now add up to 40 +
    // 33.33 + 33.34 = 106.67 against 100 declared.
    f->edtDocto->setText(QStringLiteral("NT-78"));
    EXPECT_THROW(f->btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O somatório do valor das parcelas não confere com o valor declarado."));
}

TEST_F(AvulsoTest, ContaGerencialAnaliticaEAtivaApenas)
{
    exec(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, atalho, inativar, movto) VALUES "
                        "(1, '3.00.00.00.00', 'RECEITAS', 0, '0', 'C'), (2, '3.01.00.00.00', 'VENDAS', 0, '0', 'C'), "
                        "(3, '3.02.00.00.00', 'ANTIGA', 0, '1', 'C')"));
    auto f = abre(2);
    EXPECT_TRUE(f->edtTaxa->isHidden());
    f->edtGrConta->setText(QStringLiteral("3.01.00.00.00"));
    f->edtGrContaExit();
    EXPECT_EQ(f->lblGrConta->text(), QStringLiteral("VENDAS"));
    EXPECT_EQ(f->CodGrConta, 2);
    // synthetic, or inactive (the ledger's list leaves inactive accounts out)
    for (const char *conta : {"3.00.00.00.00", "3.02.00.00.00"}) {
        f->edtGrConta->setText(QString::fromLatin1(conta));
        EXPECT_THROW(f->edtGrContaExit(), EAbort) << conta;
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
        // The accepted account had left 2 here, so a refusal must also clear the earlier code.
        EXPECT_EQ(f->CodGrConta, 0);
    }
    // The all-zero account has no row in gr_placon, yet it is accepted with a fixed label.
    f->edtGrConta->setText(QStringLiteral("0.00.00.00.00"));
    f->edtGrContaExit();
    EXPECT_EQ(f->lblGrConta->text(), QStringLiteral(" Saldo para aplicação inicial."));
}

}  // namespace
