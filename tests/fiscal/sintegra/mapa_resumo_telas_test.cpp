// The summary map screens driven offscreen: entry with its tax lines and
// F7, reopening, the validator, the consult with cancellation and the
// analytic report.

#include "fiscal/FiscalTeste.h"

#include "fiscal/ecf/UnitFisco_MapaResumoEcf.h"
#include "fiscal/ecf/UnitFisco_MapaResumoEcfConsulta.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Gives the tests one registered ECF and two helpers that work the entry form as a user would:
// preenche fills in the heading, and imposto then adds a tax line.
class MapaResumoTelasTeste : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        SessaoAtual().codFilial = 1;
        // The ECF that preenche chooses by its code 1; its serial must then appear on the form.
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0910', 2)");
    }
    void TearDown() override
    {
        // The dialog script outlives the test, so it is removed here before the base class cleans
        // up.
        Dialogos::SetRoteiro(nullptr);
        FiscalTeste::TearDown();
    }
    QString impresso() const { return relatorios.ultimo(u'|'); }
    void preenche(TFormFisco_MapaResumoEcf &f, const char *numero)
    {
        f.edtDtEmissao->SetData(QDate(2024, 3, 5));
        f.edtCodEcf->setText(QStringLiteral("1"));
        // Setting the text does not leave the field, so the exit handler, which brings the ECF's
        // serial, is called by hand.
        f.edtCodEcfExit();
        f.edtNumero->setText(QString::fromLatin1(numero));
        f.edtCont1->setText(QStringLiteral("100"));
        f.edtCont2->setText(QStringLiteral("150"));
        f.edtEcfCRZ->setText(QString::fromLatin1(numero));
        f.edtEcfCRO->setText(QStringLiteral("1"));
        f.edtEcfDtMovto->SetData(QDate(2024, 3, 5));
        f.edtGT->SetValor(Currency(5000));
        // Gross sales of 160 less 10 cancelled give the accounting value of 150 that the tax lines
        // have to match. recalcula works it out after the fields are set.
        f.edtVndBruta->SetValor(Currency(160));
        f.edtCanc_ICM->SetValor(Currency(10));
        f.recalcula();
    }
    // op is the number shown in front of the operation, starting at 1, while the combo box counts
    // from 0: op 5 selects index 4, "5.Subst.Tributária".
    void imposto(TFormFisco_MapaResumoEcf &f, int op, Currency v, Currency aliq = Currency(), bool iss = false)
    {
        f.boxOp->setCurrentIndex(op - 1);
        f.boxTipoAliq->setCurrentIndex(iss ? 1 : 0);
        f.edtBaseCalc->SetValor(v);
        f.edtAliq->SetValor(aliq);
        f.btnIncluirImpostoClick();
    }
    RelatoriosCapturados relatorios;
    QList<RelDocumento> &docs = relatorios.documentos;
};

TEST_F(MapaResumoTelasTeste, LancamentoReaberturaEValidador)
{
    {
        TFormFisco_MapaResumoEcf f;
        f.show();
        preenche(f, "45");
        EXPECT_EQ(f.edtSerial->text().trimmed(), QStringLiteral("BE0910"));
        EXPECT_EQ(f.edtVContabil->Valor(), Currency(150));
        imposto(f, 1, Currency(100), Currency(18));
        // Cells takes the column first and then the row, and row 0 is the heading, so this is the
        // first tax line.
        EXPECT_EQ(f.grid()->Cells(4, 1), QStringLiteral("18,00"));
        imposto(f, 2, Currency(45), Currency(), true);
        // The operation alone decides the repeat: this line has another value and is not ISS, yet
        // operation 2 is already in the map.
        EXPECT_THROW(imposto(f, 2, Currency(1)), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Operação já cadastrada."));
        // F3 on the exempt line removes it from the map: it can be entered again
        f.grid()->SetRow(2);
        f.btnF3Click();
        // The heading and the one line left.
        EXPECT_EQ(f.grid()->RowCount(), 2);
        imposto(f, 2, Currency(45), Currency(), true);
        // the lines add up to 145, the accounting value is 150
        EXPECT_THROW(f.btnF7Click(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Os valores lançados em impostos não conferem com Valor Contábil."));
        // Brings the lines to 100 + 45 + 5 = 150, equal to the accounting value, so that F7
        // accepts the map.
        imposto(f, 5, Currency(5));
        f.btnF7Click();
        // a new map leaves the form open for the next one
        EXPECT_TRUE(f.edtNumero->text().isEmpty());
        EXPECT_TRUE(f.grid()->Vazia());
    }
    // A saved map is kept in fc_regs under the series 'ECF'; its code is what reopens it.
    const int codigo = conta(QStringLiteral("SELECT codigo FROM fc_regs WHERE serie = 'ECF'"));
    {
        TFormFisco_MapaResumoEcf f;
        // The tag carries the code of the map to load, so it has to be set before show.
        f.SetTag(codigo);
        f.show();
        EXPECT_EQ(f.edtNumero->text(), QStringLiteral("45"));
        EXPECT_EQ(f.edtCanc_ICM->Valor(), Currency(10));
        // The heading plus the three tax lines.
        ASSERT_EQ(f.grid()->RowCount(), 4);
        EXPECT_EQ(f.grid()->Cells(1, 2), QStringLiteral("ISS"));   // as saved
        EXPECT_EQ(f.grid()->Cells(0, 3), QStringLiteral("5.Subst.Tributária"));
        EXPECT_TRUE(f.Controle<QPushButton>("btnF7")->isEnabled());
    }
    // A sale made on the map's date with a single item of 90 at 18%. The row in fc_ecfops ties it
    // to ECF 1, whose map declared 100 at that rate.
    exec("INSERT INTO venda (codigo, flagvnd, data, resp, codfil, valor, descacres) VALUES (1, 'CF', '2024-03-05 10:00:00', 10, 1, 0, 0)");
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, aliquota) VALUES (1, 1, 1, 1, 90, 90, 'T1800')");
    exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (10, 1, 1)");
    TFormFisco_MapaResumoValidadorSintegra v(1, QDate(2024, 3, 5));
    v.show();
    ASSERT_GE(v.grid->RowCount(), 3);
    // Rate, total from the sales, total from the map and their difference: 100 - 90 = 10.
    EXPECT_EQ(v.grid->Linha(1), (QStringList{QStringLiteral("18,00%"), QStringLiteral("90,00"), QStringLiteral("100,00"),
                                             QStringLiteral("10,00")}));
    EXPECT_EQ(v.lblSistema->text(), QStringLiteral("90,00"));
    EXPECT_EQ(v.lblEcf->text(), QStringLiteral("150,00"));
}

TEST_F(MapaResumoTelasTeste, ConsultaCancelaEAnalitico)
{
    {
        TFormFisco_MapaResumoEcf f;
        f.show();
        preenche(f, "45");
        // A single line of 150 covers the whole accounting value, so the map can be saved at once.
        // The form then clears itself and takes the second map.
        imposto(f, 1, Currency(150), Currency(18));
        f.btnF7Click();
        preenche(f, "46");
        imposto(f, 1, Currency(150), Currency(7));
        f.btnF7Click();
    }
    TFormFisco_MapaResumoEcfConsulta c;
    c.show();
    c.edtDt1->SetData(QDate(2024, 3, 1));
    c.edtDt2->SetData(QDate(2024, 3, 31));
    c.btnPesquisarClick();
    EXPECT_EQ(c.tQry.RecordCount(), 2);
    // Index 2 filters by the field labelled COO. The handler is called by hand, and it is what
    // shows the edit box and changes its label.
    c.boxOp->setCurrentIndex(2);
    c.boxOpClick();
    EXPECT_TRUE(c.edtFiltro->isVisibleTo(&c));
    EXPECT_EQ(c.lblFiltro->text(), QStringLiteral("COO:"));
    // preenche gave this number to the second map only, the one at 7%, so that is the one
    // cancelled below.
    c.edtFiltro->setText(QStringLiteral("46"));
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    mensagens.respostas = {true};
    c.btnCancelarClick();
    // The open query already shows the new posicao, without another search.
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed(), QStringLiteral("C"));
    // a cancelled map opens read-only
    {
        TFormFisco_MapaResumoEcf f;
        f.SetTag(c.tQry.FieldByName(QStringLiteral("codigo")).AsInteger());
        f.show();
        EXPECT_FALSE(f.Controle<QPushButton>("btnF7")->isEnabled());
    }
    // Back to no filter, so that both maps lie within the report's period and only the
    // cancellation can keep the 7% one out.
    c.boxOp->setCurrentIndex(0);
    c.boxOpClick();
    c.btnAnaliticoClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Mapa Resumo de Equipamento entre 01/03/2024 a 31/03/2024 | Filtro: Nenhum"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("18,00%")));
    EXPECT_FALSE(t.contains(QStringLiteral("7,00%")));   // the cancelled map left the report
    EXPECT_TRUE(t.contains(QStringLiteral("Grande Total: 5.000,00")));
}
