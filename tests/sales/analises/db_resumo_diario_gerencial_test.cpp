// The daily management summary over three days of sales, purchases,
// settlements and management ledger lines.
#include "AnaliseTest.h"
#include "common/Povoado.h"

#include "sales/analises/UnitVndRelatResumoDiarioVenda.h"
#include "sales/documento/ResumoDiarioGerencial.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"

#include <gtest/gtest.h>

namespace {

const QDate D1(2024, 4, 1), D2(2024, 4, 2), D3(2024, 4, 3);

class ResumoGerencialTest : public Povoado<AnaliseTest>
{
protected:
    void Povoa() override
    {
        Cliente(3);
        // day 1: a cash and a term sale, a cancelled one; a cash sale of 90 after its discount of 10 and
        // a term one of 25 after its surcharge of 5 count what they took in
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, condicao, cancelado) "
                                   "VALUES (1, 1, :d, 3, 100, 0, 1, 'CF', '1', NULL), (2, 2, :d, 3, 40, 0, 2, 'CF', '2', NULL), "
                                   "(3, 3, :d, 3, 999, 0, 1, 'CF', '1', 'S'), (4, 4, :d, 3, 90, -10, 1, 'CF', '1', NULL), "
                                   "(5, 5, :d, 3, 25, 5, 1, 'CF', '2', NULL)"),
                    {{QStringLiteral("d"), QDateTime(D1, QTime(10, 0))}});
        // day 2: only a receipt
        SQL_Executa(QStringLiteral("INSERT INTO recebido (codigo, dtquitado, valor, descacres, codfil) VALUES (1, :d, 50, 0, 1)"),
                    {{QStringLiteral("d"), QDateTime(D2, QTime(15, 0))}});
        // day 3: purchases at midnight (cash) and in the afternoon (term), a payment, an open purchase
        Compra(1, QDateTime(D3, QTime(0, 0)), QStringLiteral("V"), 30, QStringLiteral("F"));
        Compra(2, QDateTime(D3, QTime(14, 0)), QStringLiteral("P"), 70, QStringLiteral("F"));
        Compra(3, QDateTime(D3, QTime(9, 0)), QStringLiteral("V"), 500, QStringLiteral("A"));
        SQL_Executa(QStringLiteral("INSERT INTO pago (codigo, dtquitado, valor, descacres, codfil) VALUES (1, :d, 20, 0, 1)"),
                    {{QStringLiteral("d"), QDateTime(D3, QTime(0, 0))}});
        // the management ledger: a batch of day 1 with a credit, a debit and a cancelled line
        SQL_Executa(QStringLiteral("INSERT INTO gr_arq (codigo, data, posicao, codfil) VALUES (1, :d, 'F', 1)"),
                    {{QStringLiteral("d"), QDateTime(D1, QTime(0, 0))}});
        Exec(QStringLiteral("INSERT INTO gr_arqi (codigo, seq, movto, valor, posicao) VALUES (1, 1, 'C', 30, 'F'), (1, 2, 'D', 10, 'F'), "
                            "(1, 3, 'C', 999, 'C')"));
    }
    void Compra(int codigo, const QDateTime &entrada, const QString &pagto, double total, const QString &posicao)
    {
        SQL_Executa(QStringLiteral("INSERT INTO compra (codigo, emissao, codfil, resp, posicao, pagto, valortot, dtentrada) "
                                   "VALUES (:c, :d, 1, 3, :p, :pg, :v, :d)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), entrada}, {QStringLiteral("p"), posicao},
                     {QStringLiteral("pg"), pagto}, {QStringLiteral("v"), total}});
    }
    QStringList Linhas()
    {
        TQuery q;
        LeResumoDiarioGerencial(D1, D3, q);
        QStringList res;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char *c : {"VVISTA", "VPRAZO", "TOTAL", "CVISTA", "CPRAZO", "CTOTAL", "RECEBTO", "PAGTO", "GRCRED", "GRDEB", "LUCRO"})
                l << q.FieldByName(QString::fromLatin1(c)).AsCurrency().rounded(2).toDecimalText(0);
            res << l.join(u' ');
        }
        return res;
    }
};

} // namespace

TEST_F(ResumoGerencialTest, OneLinePerDayOfEveryBranch)
{
    const QStringList esperado = {
        // every branch's sales; the ledger's finished lines of the day's batch
        QStringLiteral("190 65 255 0 0 0 0 0 30 10 210"),
        // receipts only: the income is the receipt
        QStringLiteral("0 0 0 0 0 0 50 0 0 0 50"),
        // both purchases of the final date, the midnight one and the afternoon one
        QStringLiteral("0 0 0 30 70 100 0 20 0 0 -50")};
    EXPECT_EQ(Linhas(), esperado);
    // again on the same connection: the work table went with the first run's rollback
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_EQ(ValidaResumoDiarioGerencial(D1, D3.addDays(1), D3), QStringLiteral("Data final não pode ser maior que data atual."));
    EXPECT_EQ(ValidaResumoDiarioGerencial(D1, D3, D3), QString());
    EXPECT_EQ(ValidaResumoDiarioGerencial(D2, D1, D3), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ResumoGerencialTest, ScreenPrintsTheDaysWithTheRunningIncome)
{
    TFormVndRelatResumoDiarioVenda f;
    f.show();
    f.edtDt1->SetData(D1);
    f.edtDt2->SetData(D3);
    QString texto;
    TFormRelat::DefineSaida([&](const RelDocumento &doc, bool, const QString &) { texto = doc.textos(0).join(u'\n'); });
    f.btnOkClick();
    TFormRelat::DefineSaida({});
    for (const char *t : {"Resumo Diário entre 01/04/2024 a 03/04/2024", "01/04/2024", "03/04/2024", "260,00", "210,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    f.edtDt2->SetData(QDate::currentDate().addDays(1));
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Data final não pode ser maior que data atual."));
}
