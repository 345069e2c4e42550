// The transactions by operator and the cash movement of a register: the
// sums on small fixtures and the screens driven by control name.
#include "PdvTest.h"

#include "sales/documento/MovimentoCaixa.h"
#include "sales/pdv/UnitVndRelatMovimentacaoCaixa.h"
#include "sales/pdv/UnitVndRelatTransacoesNoPDV.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Posts cash movements and sales, then checks the sums of the two calculations and the text of the
// two screens. M writes one movement with defaults for register, operator, control, process and
// day, so a test names just what matters to it. The operator test reads its lines through Linha,
// while Totais runs the register's movement query and adds it up in cells named after the screen's
// fields. The screens refuse with a message when nothing is selected or found, and Recusa captures
// it.
class MovimentoCaixaTest : public PdvTest
{
protected:
    ParametrosTransacoesPdv Periodo() { return Dezembro<ParametrosTransacoesPdv>(); }
    // Gives a pointer into the lines of t, or null when the operator has no line for the species.
    // It is valid only while t lives, so a result that is read later needs a named t.
    const LinhaTransacaoPdv *Linha(const TransacoesPdv &t, int user, const char *especie)
    {
        for (const LinhaTransacaoPdv &l : t.linhas)
            if (l.coduser == user && l.especie == QLatin1String(especie)) return &l;
        return nullptr;
    }
    void M(const char *movto, const char *especie, double valor, int ncaixa = 1, int user = 2, qint64 controle = 1,
           const QString &processo = QStringLiteral("0"), int dia = 10)
    {
        Movimento({.processo = processo, .movto = QString::fromLatin1(movto), .especie = QString::fromLatin1(especie), .valor = C(valor),
                   .data = Dia(dia), .ncaixa = ncaixa, .coduser = user, .controle = controle});
    }
    ParametrosMovimentoCaixa Caixa(int caixa = 1)
    {
        ParametrosMovimentoCaixa p = Dezembro<ParametrosMovimentoCaixa>();
        p.caixa = caixa;
        return p;
    }
    TotaisMovimentoCaixa Totais(const ParametrosMovimentoCaixa &p)
    {
        TQuery q;
        QList<QPair<QString, QVariant>> ps;
        SQL_Consulta(SqlMovimentoCaixa(p, {}, ps), ps, &q);
        return TotalizaMovimentoCaixa(q);
    }
};

TEST_F(MovimentoCaixaTest, TransacoesPorOperadorEEspecie)
{
    M("VE", "DN", 50);
    M("VE", "TR", 20);                  // a transfer counts as cash
    M("VE", "CR", 30);
    M("RE", "CR", -5);                  // a negative credit is left out
    M("SA", "DN", 15);                  // in its species and under "Sangria"
    M("SU", "DN", 7);
    M("V-", "DN", 99);                  // reversals never count
    M("VE", "NN", 12);
    M("VE", "CS", 4, 1, 3);
    M("VE", "XX", 1, 1, 3);
    M("VE", "CH", 40, 2);               // another register
    const TransacoesPdv t = TransacoesNoPdv(Periodo());
    const LinhaTransacaoPdv *dn = Linha(t, 2, "DN");
    ASSERT_NE(dn, nullptr);
    EXPECT_EQ(dn->valor, C(92));        // 50 + 15 + 7 + 20
    EXPECT_EQ(dn->sa, C(15));
    EXPECT_EQ(dn->su, C(7));
    ASSERT_NE(Linha(t, 2, "CR"), nullptr);
    EXPECT_EQ(Linha(t, 2, "CR")->valor, C(30));
    EXPECT_EQ(Linha(t, 2, "NN"), nullptr);
    EXPECT_EQ(Linha(t, 2, "TR"), nullptr);
    // Over all operators: 92 from operator 2 plus the 4 in CS from operator 3.
    EXPECT_EQ(t.especies[0], C(96));    // with "CS"
    EXPECT_EQ(t.especies[3], C(40));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Espécie não identificada:  'XX'.")));
    // the work table never stays behind
    EXPECT_FALSE(dados().EmTransacao());
    ParametrosTransacoesPdv p = Periodo();
    p.excluidos = {2};
    EXPECT_EQ(Linha(TransacoesNoPdv(p), 2, "CH"), nullptr);
    // the screen: every register selected, then none
    TFormVndRelatTransacoesNoPDV f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 12, 1));
    f.edtDt2->SetData(QDate(2026, 12, 31));
    // One heading row and one row for each of the registers 1 and 2, so the data rows start at 1.
    ASSERT_EQ(f.dbGrid->RowCount(), 3);
    f.btnOkClick();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Terminais Selecionados:  1/2")));
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Total em 3 Espécie(s):")));
    // A double click flips the mark of the current row. The rows start marked, so one pass clears
    // them and the report is refused.
    for (int r = 1; r <= 2; ++r) {
        f.dbGrid->SetRow(r);
        f.dbGridDblClick();
    }
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
}

TEST_F(MovimentoCaixaTest, VendaComDuasEspeciesUmaVezNaVendaLiquidaECanceladaSoNasCelulas)
{
    Venda({.codigo = 1, .valor = C(100), .descAcres = C(-10)});
    Paga(1, QStringLiteral("DN"), C(60));
    Paga(1, QStringLiteral("CR"), C(40));
    Venda({.codigo = 2, .valor = C(30), .cancelado = QStringLiteral("S")});
    Paga(2, QStringLiteral("CT"), C(30));
    // a discount on the item only, none recorded on the sale itself
    Venda({.codigo = 3, .valor = C(45)});
    Exec(QStringLiteral("UPDATE venda SET descacres = NULL WHERE codigo = 3"));
    // One item at 50 with 5 off gives the 45 paid. With the sale's own discount NULL, the 5 must
    // come from this item.
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, coduser, codfil, tipo) "
                        "VALUES (10, '2026-12-10', 'VE', '3', -1, 50, -5, 1, 1, 'L')"));
    Paga(3, QStringLiteral("DN"), C(45));
    M("AB", "DN", 50);
    M("SA", "DN", 20);
    M("FE", "DN", 0);
    M("DV", "CH", 5);                   // a cell the grid does not have
    const TotaisMovimentoCaixa t = Totais(Caixa());
    // Sale 1 counts its 100 once despite two payments, sale 3 adds 45, and the cancelled sale 2
    // adds nothing.
    EXPECT_EQ(t.vendas, C(145));
    EXPECT_EQ(t.descontos, C(-15));
    EXPECT_EQ(t.celula(QStringLiteral("edtVeDn")), C(105));
    EXPECT_EQ(t.celula(QStringLiteral("edtVeCt")), C(30));
    // The cells do keep the cancelled payment: 105 + 40 + 30 = 175.
    EXPECT_EQ(t.celula(QStringLiteral("edtVeTot")), C(175));
    EXPECT_EQ(t.celula(QStringLiteral("edtTotDn")), C(175));
    // 175 of sales + 50 of AB + 20 of SA = 245. The 5 of DV has no cell, so it is not in the total
    // either.
    EXPECT_EQ(t.celula(QStringLiteral("edtTot")), C(245));
    // Gross is 145 + 15 = 160. The last figure is DN 105 + CT 30 = 135, without the 40 in CR.
    EXPECT_EQ(t.indicador(), QStringLiteral("Venda Bruta: 160,00 | Desc./Acr.: -15,00 | Venda Líquida: 145,00 | Vendas em Espécie: 135,00"));
}

TEST_F(MovimentoCaixaTest, PeriodoPorControleOuDatasESemTiposSoAGrade)
{
    M("AB", "DN", 50, 1, 2, 7, QStringLiteral("0"), 3);
    M("SA", "DN", 10, 1, 2, 7, QStringLiteral("0"), 3);
    M("AB", "DN", 40, 1, 2, 8, QStringLiteral("0"), 4);
    ParametrosMovimentoCaixa p = Caixa();
    p.inicio = p.fim = QDate(2026, 12, 3);
    // The heading names what was not asked for: a period by dates shows the controls found in it,
    // and a period by control shows its dates.
    EXPECT_EQ(TextoPeriodoMovimentoCaixa(p), QStringLiteral("Controle Nº 7"));
    p.fim = QDate(2026, 12, 4);
    EXPECT_EQ(TextoPeriodoMovimentoCaixa(p), QStringLiteral("Controles Processados: 7 a 8"));
    p.porControle = true;
    p.controle = 7;
    EXPECT_TRUE(TextoPeriodoMovimentoCaixa(p).startsWith(QStringLiteral("Processado entre 03/12/2026")));
    TFormVndRelatMovimentacaoCaixa f;
    f.setPergunta(QString());
    f.show();
    f.edtNCaixa->setText(QStringLiteral("1"));
    f.edtD1->SetData(QDate(2026, 12, 1));
    f.edtD2->SetData(QDate(2026, 12, 31));
    f.btnOkClick();
    // Kept in a variable because the next report replaces what Ultima gives.
    const QString grade = Ultima();
    EXPECT_TRUE(grade.contains(QStringLiteral("Movimentação do PDV nº 1 | Controles Processados: 7 a 8")));
    EXPECT_TRUE(grade.contains(QStringLiteral("Visualização Sintética:")));
    EXPECT_FALSE(grade.contains(QStringLiteral("Detalhamento")));
    f.boxSangria->setChecked(true);
    f.btnOkClick();
    EXPECT_TRUE(Ultima().contains(QStringLiteral("Detalhamento - Visualização Analítica")));
    EXPECT_NE(Ultima(), grade);
    f.boxSangria->setChecked(false);
    f.boxVendas->setChecked(true);
    // The fixture has no sales, so asking for their detail leaves nothing to print.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado"));
    f.boxOp->setCurrentIndex(1);
    EXPECT_TRUE(f.edtControle->isVisible());
    EXPECT_FALSE(f.edtD1->isVisible());
}
