// The cash-register audit driven by control name: off-line numbers, the
// general filters, the document each movement opens, the voucher, and the
// return view's two grids.
#include "PdvTest.h"
#include "common/Povoado.h"

#include "sales/documento/Receber.h"
#include "sales/especies/UnitVndEspeciesClassific.h"
#include "sales/pdv/UnitVndAuditoriaDeCaixa.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

// The audit screen reaches other documents through two program-wide hooks: the sale opener, which
// here only notes the number in aberta, and the dialog script, which answers a dialog in place of
// the user. Tests write movements with the helpers of PdvTest, search through Pesquisa, and then
// press the screen's buttons on a chosen row.
class AuditoriaCaixaTest : public Povoado<PdvTest>
{
protected:
    void Povoa() override
    {
        SetTelasAtacado([this](int venda, bool) { aberta = venda; }, nullptr);
    }
    void TearDown() override
    {
        // Both hooks hold references to the fixture or to a test's local variables, so they are
        // emptied before either goes away.
        SetTelasAtacado(nullptr, nullptr);
        Dialogos::SetRoteiro({});
        PdvTest::TearDown();
    }
    std::unique_ptr<TFormVndAuditoriaDeCaixa> Tela()
    {
        auto f = std::make_unique<TFormVndAuditoriaDeCaixa>();
        f->show();
        // Zero in either field means no filter, so a search covers every register and operator
        // unless a test narrows it.
        f->edtNCaixa->setText(QStringLiteral("0"));
        f->edtOperador->setText(QStringLiteral("0"));
        return f;
    }
    // Returns the refusal message, or an empty text when the search ran. Register and operator are
    // not touched, so a filter set by the test stays in force over the following searches until it
    // is changed.
    QString Pesquisa(TFormVndAuditoriaDeCaixa &f, int opcao = 0, const QString &numero = QString())
    {
        // A screen still showing a result has to go back to its filters before a new search.
        if (f.EmResultado()) f.Comecar();
        f.boxOp->setCurrentIndex(opcao);
        f.edtControle->setText(numero);
        return Recusa([&] { f.btnPesquisarClick(); });
    }
    // Puts the grid on the first movement of that kind.
    void Em(TFormVndAuditoriaDeCaixa &f, const QString &movto)
    {
        ASSERT_TRUE(f.tQry.Locate(QStringLiteral("movto"), movto)) << movto.toStdString();
    }
    int aberta = 0;
};

TEST_F(AuditoriaCaixaTest, VendaOffLineMostraONumeroOffLineEAchaPorQualquerUm)
{
    Venda({.codigo = 500, .valor = C(10), .codoff = 77});
    Paga(500, QStringLiteral("DN"), C(10));
    Movimento({.processo = QStringLiteral("0"), .movto = QStringLiteral("SA"), .valor = C(5), .ncaixa = 2, .coduser = 3});
    // This movement belongs to branch 2 and must stay out, so the first search finds two rows out
    // of three.
    Movimento({.processo = QStringLiteral("0"), .movto = QStringLiteral("SU"), .valor = C(5), .codfil = 2});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(f->tQry.RecordCount(), 2);   // every register and operator of this branch
    // The same sale answers to its off-line number 77 and to its key 500, and the grid shows 77 in
    // both cases.
    ASSERT_EQ(Pesquisa(*f, 3, QStringLiteral("77")), QString());
    ASSERT_EQ(f->tQry.RecordCount(), 1);
    EXPECT_EQ(f->tQry.FieldByName(QStringLiteral("process")).AsString().trimmed(), QStringLiteral("77"));
    ASSERT_EQ(Pesquisa(*f, 3, QStringLiteral("500")), QString());
    EXPECT_EQ(f->tQry.RecordCount(), 1);
    f->edtNCaixa->setText(QStringLiteral("2"));
    ASSERT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(f->tQry.FieldByName(QStringLiteral("movto")).AsString().trimmed(), QStringLiteral("SA"));
    f->edtNCaixa->setText(QStringLiteral("0"));
    f->edtOperador->setText(QStringLiteral("3"));
    // Setting the text moves no focus, so the exit handler that looks up the operator's name is
    // called by hand.
    f->edtOperadorExit();
    EXPECT_EQ(f->edtNomeOperador->text().trimmed(), QStringLiteral("BETO"));
    ASSERT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(f->tQry.RecordCount(), 1);
    f->edtOperador->setText(QStringLiteral("2"));
    EXPECT_EQ(Pesquisa(*f, 2, QStringLiteral("99")), QStringLiteral("Registro não encontrado."));
}

TEST_F(AuditoriaCaixaTest, CadaMovimentoAbreSeuDocumento)
{
    // Even a cancelled sale opens from its cancellation movement.
    Venda({.codigo = 600, .valor = C(10), .cancelado = QStringLiteral("S")});
    Paga(600, QStringLiteral("DN"), C(10), QStringLiteral("V-"));
    Movimento({.processo = QStringLiteral("0"), .movto = QStringLiteral("DV"), .especie = QStringLiteral("DN"), .valor = C(-3)});
    Movimento({.processo = QStringLiteral("0"), .movto = QStringLiteral("GA")});
    Movimento({.processo = QStringLiteral("0"), .movto = QStringLiteral("FE"), .controle = 12});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f), QString());
    Em(*f, QStringLiteral("V-"));
    f->btnF6Click();
    EXPECT_EQ(aberta, 600);
    EXPECT_EQ(Recusa([&] { f->btnComprovanteClick(); }), QString());
    // The missing voucher is reported as a message and the handler returns normally, which is why
    // Recusa gives an empty text just above.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Comprovante não disponível."));
    Em(*f, QStringLiteral("DV"));
    // Process "0" points to no return, so there is nothing to open.
    EXPECT_EQ(Recusa([&] { f->btnF6Click(); }), QStringLiteral("Registro de devolução não vinculado ao movimento."));
    Em(*f, QStringLiteral("GA"));
    EXPECT_EQ(Recusa([&] { f->btnF6Click(); }), QStringLiteral("Visualização não disponível para esta transação."));
    QString aberto;
    // The script notes which dialog came up and rejects it at once, so that the button handler can
    // return.
    Dialogos::SetRoteiro([&](QDialog &d) {
        aberto = QString::fromLatin1(d.metaObject()->className());
        d.reject();
    });
    Em(*f, QStringLiteral("FE"));
    f->btnF6Click();
    EXPECT_EQ(aberto, QStringLiteral("TFormVndEspeciesClassific"));
}

TEST_F(AuditoriaCaixaTest, DevolucaoAbreAVistaComQuantidadesEValoresPositivos)
{
    Produto(10, QStringLiteral("ARROZ"));
    Cliente(4, QStringLiteral("MARIA"));
    const int d = Devolucao(C(20), Dia(10));
    // Devolucao leaves the return without a client, so client 4 is attached here for the view to
    // show.
    Exec(QStringLiteral("UPDATE devoluc SET resp = 4 WHERE codigo = %1").arg(d));
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, coduser, codfil, tipo) "
                        "VALUES (10, '2026-12-10', 'DV', '%1', 2, 10, 0, 2, 1, 'L')")
             .arg(d));
    // The cash movement of a return is negative, while the view must show the refund as a positive
    // 20.
    Movimento({.processo = QString::number(d), .movto = QStringLiteral("DV"), .especie = QStringLiteral("CR"), .valor = C(-20)});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f), QString());
    QString cliente, quant, subtotal, valor, especie;
    Dialogos::SetRoteiro([&](QDialog &dlg) {
        auto *v = qobject_cast<TFormVndDevoluc *>(&dlg);
        // On failure this leaves only the script, not the test. The texts would stay empty and the
        // comparisons below would fail as well.
        ASSERT_NE(v, nullptr);
        cliente = v->edtCliente->text();
        quant = v->itens.FieldByName(QStringLiteral("QUANT")).AsString();
        subtotal = v->itens.FieldByName(QStringLiteral("SUBTOTAL")).AsString();
        especie = v->acordo.FieldByName(QStringLiteral("especie")).AsString().trimmed();
        valor = v->acordo.FieldByName(QStringLiteral("valor")).AsString();
        dlg.reject();
    });
    f->btnF6Click();
    EXPECT_EQ(cliente, QStringLiteral("4.MARIA"));
    // Compared as amounts, so the number of decimals in the grid's text does not matter. The
    // subtotal is 2 x 10 = 20.
    EXPECT_EQ(Currency::fromVariant(quant), C(2));
    EXPECT_EQ(Currency::fromVariant(subtotal), C(20));
    EXPECT_EQ(especie, QStringLiteral("CR"));
    EXPECT_EQ(Currency::fromVariant(valor), C(20));
}
