// Sales campaigns: the entry's work list, the save and the apuration.
#include "AnaliseTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "common/RoteiroDialogos.h"

#include "sales/documento/CampanhasVendas.h"

#include <gtest/gtest.h>

namespace {

// Three salespeople and three products, of which the campaign takes all the products but leaves
// CAIO out, so his sales can show what must not be counted.
class CampanhasTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        // Customer 3 is the default resp of Venda and Devolucao.
        Cliente(3, QStringLiteral("CLIENTE"));
        Funario(5, QStringLiteral("ANA"));
        Funario(6, QStringLiteral("BIA"));
        Funario(7, QStringLiteral("CAIO"));
        Produto(1, QStringLiteral("ARROZ"));
        Produto(2, QStringLiteral("FEIJAO"));
        Produto(3, QStringLiteral("MILHO"));
    }

    // One sale of one product at 10 a unit, dated inside the campaign's period. Venda goes first:
    // it gives the code for the order and the ledger row, and the date Razao uses. Units sold go
    // into the ledger as a negative quantity.
    void vende(int funario, int produto, double quant)
    {
        const int v = Venda(QDateTime(QDate(2024, 3, 10), QTime(9, 0)), quant * 10, 0);
        Pedido(v, funario);
        Razao(QStringLiteral("VE"), v, produto, -quant, 10, 4);
    }

    // Targets and prizes per unit are 5 and 2 for ARROZ, 0 and 1 for FEIJAO, 10 and 1 for MILHO.
    // The include methods answer with an empty text when they accept and with the refusal
    // otherwise.
    CampanhaVendas campanha()
    {
        CampanhaVendas c;
        c.emissao = QDate(2024, 2, 28);
        c.dt1 = QDate(2024, 3, 1);
        c.dt2 = QDate(2024, 3, 31);
        c.descricao = QStringLiteral("MARÇO");
        EXPECT_EQ(c.incluiVendedor(5, QStringLiteral("ANA")), QString());
        EXPECT_EQ(c.incluiVendedor(6, QStringLiteral("BIA")), QString());
        EXPECT_EQ(c.incluiItem(1, QStringLiteral("ARROZ"), QStringLiteral("UN"), Currency(5), Currency(2)), QString());
        EXPECT_EQ(c.incluiItem(2, QStringLiteral("FEIJAO"), QStringLiteral("UN"), Currency(0), Currency(1)), QString());
        EXPECT_EQ(c.incluiItem(3, QStringLiteral("MILHO"), QStringLiteral("UN"), Currency(10), Currency(1)), QString());
        // ANA's own prize for MILHO, her target left at 0: the default target holds
        c.personaliza(3, 5, false, Currency(0), Currency(3));
        return c;
    }

    // salesperson * 10 + product -> {resultado, totPremio}
    QMap<int, QPair<double, double>> Apuracao(qint64 codigo)
    {
        QDate d1, d2;
        // ApuracaoCampanha returns the SELECT to run and receives the two dates to fill; the
        // campaign's number is bound here.
        const QString sql = ApuracaoCampanha(codigo, d1, d2);
        TQuery q;
        SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q);
        QMap<int, QPair<double, double>> r;
        // Salesperson 5 with product 3 becomes key 53. The key is unique only while product codes
        // stay below 10; above that, one row could overwrite another in the map.
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(QStringLiteral("funario")).AsInteger() * 10 + q.FieldByName(QStringLiteral("codprod")).AsInteger(),
                     {Currency::fromVariant(q.FieldByName(QStringLiteral("resultado")).Value()).toDouble(),
                      Currency::fromVariant(q.FieldByName(QStringLiteral("totPremio")).Value()).toDouble()});
        return r;
    }
};

TEST_F(CampanhasTest, WorkListKeepsRemovedEntriesInactive)
{
    CampanhaVendas c = campanha();
    EXPECT_EQ(c.incluiVendedor(5, QStringLiteral("ANA")), QStringLiteral("Vendedor já incluído."));
    EXPECT_EQ(c.incluiItem(1, QStringLiteral("ARROZ"), QStringLiteral("UN"), Currency(1), Currency(1)), QStringLiteral("Item já incluído."));
    c.personaliza(1, 5, false, Currency(8), Currency(4));
    c.personaliza(1, 6, false, Currency(9), Currency(5));
    // removing ANA keeps BIA's customisation
    c.removeVendedor(5);
    // Removing a salesperson also drops the customisations made for him, here that of product 1.
    EXPECT_EQ(c.personalizacao(1, 5), nullptr);
    ASSERT_NE(c.personalizacao(1, 6), nullptr);
    EXPECT_EQ(c.personalizacao(1, 6)->meta, Currency(9));
    // removed and added again: the new values, no customisations
    c.removeItem(1);
    EXPECT_FALSE(c.temItem(1));
    EXPECT_EQ(c.incluiItem(1, QStringLiteral("ARROZ"), QStringLiteral("UN"), Currency(7), Currency(3)), QString());
    // Still three entries: adding the removed product again takes up its old entry instead of
    // appending a fourth.
    EXPECT_EQ(c.itens.size(), 3);
    EXPECT_EQ(c.itens[c.SeekCodItem(1)].meta, Currency(7));
    EXPECT_EQ(c.personalizacao(1, 6), nullptr);
    // back to the defaults
    c.personaliza(3, 6, true, Currency(1), Currency(1));
    // The true flag asks for the defaults, so the target and prize of 1 passed with it are not
    // kept.
    EXPECT_EQ(c.personalizacao(3, 6), nullptr);
}

TEST_F(CampanhasTest, ASaveKeepsTheNumberAndWritesOnlyActiveEntries)
{
    CampanhaVendas c = campanha();
    // The removed product stays in the list as inactive, so two of the three items may reach
    // vndcamp_i.
    c.removeItem(2);
    const qint64 n = GravaCampanha(c, 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM vndcamp_i WHERE codigo = %1").arg(n)), 2);
    CampanhaVendas lida = CarregaCampanha(n);
    EXPECT_EQ(lida.descricao, QStringLiteral("MARÇO"));
    EXPECT_EQ(lida.vendedores.size(), 2);
    ASSERT_NE(lida.personalizacao(3, 5), nullptr);
    lida.obs = QStringLiteral("Segunda gravação");
    // Saving a campaign that was loaded keeps its number and replaces its rows: still one header
    // and one customisation, not two of each.
    EXPECT_EQ(GravaCampanha(lida, 1), n);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM vndcamp")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM vndcamp WHERE codigo = %1").arg(n)), QStringLiteral("Segunda gravação"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM vndcamp_p WHERE codigo = %1").arg(n)), 1);
    // A campaign with nothing in it is refused. Recusa runs the call and returns the message it
    // was refused with.
    CampanhaVendas vazia;
    EXPECT_EQ(Recusa([&] { GravaCampanha(vazia, 1); }), QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
}

TEST_F(CampanhasTest, ApurationNetsReturnsAndPaysOnlyAtTheTarget)
{
    CampanhaVendas c = campanha();
    const qint64 n = GravaCampanha(c, 1);
    // ANA sells 12 of ARROZ against a target of 5 and is paid for all the units, not only those
    // above it: 12 x 2 = 24. BIA's 4 stay under 5 and earn nothing.
    vende(5, 1, 12);
    vende(6, 1, 4);
    vende(5, 3, 10);
    vende(7, 1, 50);  // not in the campaign
    Devolucao(1, QStringLiteral("F"), 20, QDateTime(QDate(2024, 3, 12), QTime(0, 0)), 3, 6);
    // The date is passed because quando_ still holds that of the last sale. The document number 1
    // ties this row to the return above, which belongs to salesperson 6.
    Razao(QStringLiteral("DV"), 1, 3, 2, 10, 4, {}, QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    const auto r = Apuracao(n);
    // Two salespeople times three products: pairs without any movement are listed too, and CAIO's
    // sale adds no row.
    EXPECT_EQ(r.size(), 6);
    EXPECT_EQ(r[51], qMakePair(12.0, 24.0));
    EXPECT_EQ(r[61], qMakePair(4.0, 0.0));   // under the target
    EXPECT_EQ(r[52], qMakePair(0.0, 0.0));   // target 0, nothing moved
    EXPECT_EQ(r[63], qMakePair(-2.0, 0.0));  // only returns
    EXPECT_EQ(r[53], qMakePair(10.0, 30.0)); // her prize, the default target
    QDate d1, d2;
    // Called again for the dates it fills in, which the title needs.
    ApuracaoCampanha(n, d1, d2);
    // The number is padded to four digits, so campaign 1 reads 0001.
    EXPECT_EQ(TituloApuracaoCampanha(n, d1, d2),
              QStringLiteral("Apuração da Campanha de Vendas nº %1 - Período: 01/03/2024 a 31/03/2024").arg(n, 4, 10, QLatin1Char('0')));
}

} // namespace

#include "sales/analises/UnitVndCampanha.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Takes a campaign from entry to printed apuration through the forms, with the customisation
// dialog answered by a function.
TEST_F(CampanhasTest, ScreensEnterCustomiseSaveAndApurate)
{
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    int chamadas = 0;
    // Answers in place of the dialog. The counter rises inside the check, so the box must be
    // checked on the first call and unchecked on the second. Returning true confirms the values
    // typed.
    TFormVndCampanhaReg::SetPersonalizacao([&chamadas](TFormVndCampanhaRegPerso &d) {
        // the first time the default holds; after it, the salesperson's own
        EXPECT_EQ(d.boxAtivo->isChecked(), ++chamadas == 1);
        d.boxAtivo->setChecked(false);
        d.edtMeta->SetValor(Currency(2));
        d.edtPremio->SetValor(Currency(9));
        return true;
    });
    {
        TFormVndCampanhaReg f;
        f.show();
        f.edtDt1->SetData(QDate(2024, 3, 1));
        f.edtDt2->SetData(QDate(2024, 3, 31));
        f.edtDescricao->setText(QStringLiteral("MARÇO"));
        // The name label is filled by hand, as a successful look-up would leave it. The refusal
        // for code 99 below starts from an empty label.
        for (const char *v : {"5", "6"}) {
            f.edtVendor->setText(QString::fromLatin1(v));
            f.lblVendorNome->setText(QStringLiteral("X"));
            f.btnIncluirVendorClick();
        }
        f.edtVendor->setText(QStringLiteral("5"));
        f.lblVendorNome->setText(QStringLiteral("X"));
        EXPECT_EQ(Recusa([&] { f.btnIncluirVendorClick(); }), QStringLiteral("Vendedor já incluído."));
        // a code the look-up does not find (its search window given up) is not listed
        {
            RoteiroDialogos roteiro;
            f.edtVendor->setText(QStringLiteral("99"));
            f.lblVendorNome->clear();
            EXPECT_EQ(Recusa([&] { f.btnIncluirVendorClick(); }), QStringLiteral("Vendedor não encontrado ou inativo para vendas."));
            // The header and the two salespeople: the refused code added no row.
            EXPECT_EQ(f.gridVendor->RowCount(), 3);
            f.edtVendor->clear();
        }
        f.edtCodItem->setText(QStringLiteral("1"));
        f.edtMeta->SetValor(Currency(5));
        f.edtPremio->SetValor(Currency(2));
        f.btnIncluirItemClick();
        ASSERT_EQ(f.grid()->RowCount(), 2);
        EXPECT_EQ(f.grid()->Cells(1, 1).trimmed(), QStringLiteral("ARROZ"));
        // No salesperson has been picked for customisation yet, so there is nobody to set a target
        // for.
        EXPECT_EQ(Recusa([&] { f.mPersoMetaClick(); }), QStringLiteral("Favor selecionar o vendedor para personalização."));
        // Picks ANA for the customisations that follow. This opens no dialog: the count is 2 after
        // Enter and the double click.
        f.gridVendor->SetRow(1);
        f.mPersoVendorClick();
        // Enter on the products grid customises its row
        f.grid()->setFocus();
        EXPECT_TRUE(f.FormKeyDown(Qt::Key_Return));
        EXPECT_EQ(f.grid()->Cells(6, 1), QStringLiteral("9,00"));
        // a double click customises again and saves nothing
        emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
        EXPECT_EQ(chamadas, 2);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM vndcamp")), 0);
        EXPECT_EQ(f.grid()->RowCount(), 2);
        // Up to here the campaign exists only in the form; F7 is what writes it.
        f.btnF7Click();
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo de finalização concluído com êxito."));
    }
    // The function holds a reference to the local counter, so it is removed before the test ends.
    TFormVndCampanhaReg::SetPersonalizacao({});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM vndcamp_p")), 1);
    // Three units are under the default target of 5 but reach ANA's own target of 2, so a prize
    // can only come from her customisation.
    vende(5, 1, 3);
    {
        TFormVndCampanhaCon c;
        c.show();
        // The campaign is found under today's date although its period is March 2024, so the
        // search does not go by that period.
        c.edtDt1->SetData(QDate::currentDate());
        c.edtDt2->SetData(QDate::currentDate());
        c.btnPesquisarClick();
        ASSERT_EQ(c.tQry.RecordCount(), 1);
        c.btnApuracaoClick();
        ASSERT_EQ(impressos.size(), 1);
        // ANA's own target of 2 reached with 3: 3 x 9,00
        TDataSet &q = Dados().tQry1;
        q.First();
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("totPremio")).AsFloat(), 27.0);
        // quantities summed without decimals, the prize with two, under "TOTALIZADORES:"
        const QString texto = impressos[0].textos(0).join(u'|');
        // BIA sold nothing, so the totals equal ANA's row.
        EXPECT_TRUE(texto.contains(QStringLiteral("|TOTALIZADORES:\t3\t0\t3\t27,00|"))) << texto.toStdString();
    }
}

} // namespace
