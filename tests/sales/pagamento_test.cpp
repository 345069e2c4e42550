// The "em Carteira" payment dialog of an order, driven by control name.
#include "VendaTest.h"
#include "common/Povoado.h"

#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "sales/pagamento/UnitAtPedPagtoCC.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Each test starts with an empty installment list and a dialog for 100 in three installments.
// Prepara is left to the tests, because they change the list or the terms before the dialog reads
// them.
class PagamentoCarteiraTest : public Povoado<VendaTest>
{
protected:
    void Povoa() override
    {
        Cliente(3);
        Exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (4, 'CARTEIRA')"));
        // Set before the dialog is used, this is the holder that the generated installments
        // receive, shown as "4.CARTEIRA".
        SessaoAtual().inicio.portCC = 4;
        // The list is shared by the whole program, so installments left by an earlier test would
        // be taken as an existing list and nothing would be generated.
        ParcelasPedido().clear();
        f = std::make_unique<TFormAt_PedPagtoCC>();
        f->cliente = 3;
        f->nParcelas = 3;
        f->diasPrazo = 30;
        f->diasIntervalo = 30;
        f->dataBase = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        f->valor = Currency(100);
    }
    tGrade *grid() { return f->Controle<tGrade>(QStringLiteral("grid")); }
    std::unique_ptr<TFormAt_PedPagtoCC> f;
};

TEST_F(PagamentoCarteiraTest, GeraParcelasEConfirma)
{
    f->Prepara();
    // The header counts as a row: three installments make four.
    ASSERT_EQ(grid()->RowCount(), 4);
    // The first due date is 1 March plus 30 days, and the others follow every 30 days: 31 March,
    // 30 April, 30 May. 100 / 3 is cut to 33.33, and the last installment takes the missing cent,
    // 33.34.
    EXPECT_EQ(grid()->Linha(1), (QStringList{"31/03/2026", "33,33", "4.CARTEIRA"}));
    EXPECT_EQ(grid()->Linha(3), (QStringList{"30/05/2026", "33,34", "4.CARTEIRA"}));
    // The dialog is never shown, so isVisible would be false for any button. isVisibleTo tells
    // whether the button would appear along with the form.
    EXPECT_FALSE(f->Controle<QPushButton>(QStringLiteral("btnF3"))->isVisibleTo(f.get()));
    // the list is full: one more is refused
    f->Controle<TEditDate>(QStringLiteral("edtVencto"))->SetData(QDate(2026, 6, 1));
    f->Controle<TEditNum>(QStringLiteral("edtValor"))->SetValor(Currency(1));
    f->Controle<QLineEdit>(QStringLiteral("edtPort"))->setText(QStringLiteral("4"));
    // Cleared before the click, so that the message checked next can only come from it.
    mensagens.limpa();
    f->ClicaBotao(QStringLiteral("btnIncluir"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor lançado supera ao informado."));
    f->ClicaBotao(QStringLiteral("btnF7"));
    EXPECT_TRUE(f->confirmado);
    ASSERT_EQ(ParcelasPedido().size(), 3);
    EXPECT_EQ(ParcelasPedido()[2].valor, C(33.34));
    EXPECT_EQ(ParcelasPedido()[2].portador, 4);
    EXPECT_EQ(ParcelasPedido()[0].vencto.date(), QDate(2026, 3, 31));
}

TEST_F(PagamentoCarteiraTest, ListaExistenteLimitesEBoleto)
{
    t_ParcelaPedido p;
    p.vencto = QDateTime(QDate(2026, 4, 10), QTime(0, 0));
    p.valor = Currency(90);
    p.portador = 4;
    ParcelasPedido() = {p};
    f->diasPrazo = 0;
    f->Prepara();
    ASSERT_EQ(grid()->RowCount(), 2);   // kept as it was, nothing generated
    EXPECT_TRUE(f->Controle<QPushButton>(QStringLiteral("btnF3"))->isVisibleTo(f.get()));
    // The dialog proposes what is still missing: 100 - 90 = 10.
    EXPECT_EQ(f->Controle<TEditNum>(QStringLiteral("edtValor"))->Valor(), Currency(10));
    f->Controle<TEditDate>(QStringLiteral("edtVencto"))->SetData(QDate(2026, 5, 10));
    // 90 + 20 would pass 100, so this is refused, while the 10 entered afterwards completes the
    // amount exactly and is accepted.
    f->Controle<TEditNum>(QStringLiteral("edtValor"))->SetValor(Currency(20));
    f->Controle<QLineEdit>(QStringLiteral("edtPort"))->setText(QStringLiteral("4"));
    mensagens.limpa();
    f->ClicaBotao(QStringLiteral("btnIncluir"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor lançado supera ao informado."));
    f->Controle<TEditNum>(QStringLiteral("edtValor"))->SetValor(Currency(10));
    f->ClicaBotao(QStringLiteral("btnIncluir"));
    EXPECT_EQ(grid()->RowCount(), 3);
    f->nParcelas = 2;
    f->Controle<TEditDate>(QStringLiteral("edtVencto"))->SetData(QDate(2026, 6, 10));
    f->Controle<TEditNum>(QStringLiteral("edtValor"))->SetValor(Currency(0));
    f->Controle<QLineEdit>(QStringLiteral("edtPort"))->setText(QStringLiteral("4"));
    // Raising the amount to 200 takes the value limit out of the way: 100 + 5 fits, so only the
    // limit of two installments can refuse the entry.
    f->valor = Currency(200);
    f->Controle<TEditNum>(QStringLiteral("edtValor"))->SetValor(Currency(5));
    mensagens.limpa();
    f->ClicaBotao(QStringLiteral("btnIncluir"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Lançamento supera número de parcelas permitido (2)."));
    // slips asked without a complete bank account
    f->Controle<QCheckBox>(QStringLiteral("cbEmitirBoleto"))->setChecked(true);
    mensagens.limpa();
    f->ClicaBotao(QStringLiteral("btnF7"));
    // The list adds up to 100 of 200 at this point, yet the bank is what gets asked for. The
    // dialog stays unconfirmed.
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Por favor informe o banco referente ao boleto."));
    EXPECT_FALSE(f->confirmado);
}
