// The consults: customers paying on time and the cheques received.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/UnitFinancChCon.h"
#include "finance/UnitVndRelatAdimplentes.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// One customer for each outcome: always on time, late once, and with nothing settled.
class ConsultasTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        cliente(10, QStringLiteral("JOAO PONTUAL"));
        cliente(11, QStringLiteral("MARIA ATRASA UMA"));
        cliente(12, QStringLiteral("PEDRO SEM QUITACAO"));
    }
    // Creates a settled document with its settlement line. The gap between the two dates is what
    // the query compares with the grace.
    void quitado(int cod, int resp, const QDate &vencto, const QDate &quitado)
    {
        receber(cod, QStringLiteral("NT-%1").arg(cod), resp, vencto, R("10"), R("0"), QStringLiteral("PG"));
        exec(QStringLiteral("INSERT INTO recebido (codigo, codop, valor, descacres, transferido, dtquitado) VALUES (:c, 1, 10, 0, 0, :q)"),
             {{QStringLiteral("c"), cod}, {QStringLiteral("q"), QDateTime(quitado, QTime(0, 0))}});
    }
    // Runs the query for March 2024 with no customer given and returns the codes in the order of
    // the result, so the tests vary only the days of grace.
    QList<int> adimplentes(int carencia)
    {
        QList<QPair<QString, QVariant>> p;
        TQuery q;
        SQL_Consulta(SqlAdimplentes(QDate(2024, 3, 1), QDate(2024, 3, 31), 0, 0, carencia, 0, p), p, &q);
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("Codigo")).AsInteger();
        return r;
    }
};

TEST_F(ConsultasTest, ClientesAdimplentesDentroDaCarencia)
{
    const QDate v(2024, 3, 10);
    quitado(1, 10, v, v);                 // on the due date
    quitado(2, 10, v.addDays(5), v.addDays(5));
    quitado(3, 11, v, v.addDays(2));      // within 2 days of grace
    quitado(4, 11, v, v.addDays(3));      // one day after the grace
    receber(5, QStringLiteral("NT-5"), 12, v, R("10"));
    // One late document excludes the whole customer, so customer 11 comes in only when the grace
    // reaches 3 days. Customer 12 has no settlement and appears in none of the lists.
    EXPECT_EQ(adimplentes(2), QList<int>{10});
    EXPECT_EQ(adimplentes(3), (QList<int>{10, 11}));
    EXPECT_EQ(adimplentes(0), QList<int>{10});

    QList<QPair<QString, QVariant>> p;
    TQuery q;
    SQL_Consulta(SqlAdimplentes(QDate(2024, 3, 1), QDate(2024, 3, 31), 0, 0, 0, 10, p), p, &q);
    // With a customer given the result has a row for each of documents 1 and 2, where the call
    // without one gave customer 10 a single row.
    EXPECT_EQ(q.RecordCount(), 2);

    // The setting may carry words after the number, which is still read as 3.
    Config(QStringLiteral("RECCARENCIA"), QStringLiteral("3 dias"));
    EXPECT_EQ(CarenciaAdimplentes(), 3);

    TFormVndRelatAdimplentes f;
    f.edtDt1->SetData(QDate(2024, 3, 31));
    f.edtDt2->SetData(QDate(2024, 3, 1));
    // The form shows the message and then stops with EAbort, so both are checked.
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    f.btnPesquisarClick();
    // The form takes its grace from the setting written above. With 3 days both customers 10 and
    // 11 qualify.
    EXPECT_EQ(f.tQry.RecordCount(), 2);
    EXPECT_EQ(f.TituloRelatorio(),
              QStringLiteral("Relação de Clientes Adimplentes entre as datas 01/03/2024 e 31/03/2024\nFiltro: Nenhum."));
}

// Drives the form through its controls, with Comecar called before each new search.
TEST_F(ConsultasTest, ConsultaDeChequesPorNumeroESituacao)
{
    receber(1, QStringLiteral("CH-000123"), 10, QDate(2024, 4, 5), R("100"));
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) VALUES (1, 341, 12, '12345-6', '1', 'N')"));
    receber(2, QStringLiteral("CH-000124"), 11, QDate(2024, 4, 6), R("50"));
    exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) VALUES (2, 1, 1, '1-1', '2', 'S')"));
    receber(3, QStringLiteral("CH-000125"), 11, QDate(2024, 4, 7), R("20"));   // no cheque row

    TFormFinancChCon f;
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 3);   // "Geral" lists the receivable without a cheque row too
    f.Comecar();
    // Situation 1 keeps the cheque that was not returned and situation 2 the returned one. Both
    // leave out document 3, which has no cheque row to compare.
    f.cbxSituacao->setCurrentIndex(1);
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 1);
    f.Comecar();
    f.cbxSituacao->setCurrentIndex(2);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    // The table stores S, and the grid's display text turns it into the word.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Devoluc")).DisplayText(), QStringLiteral("Devolvido"));
    f.Comecar();
    f.cbxSituacao->setCurrentIndex(0);
    f.cbxFiltro->setCurrentIndex(4);   // Número Cheque
    // The plain number is enough: 123 finds the document CH-000123.
    f.edtCodigo->setText(QStringLiteral("123"));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("docto")).AsString().trimmed(), QStringLiteral("CH-000123"));
    EXPECT_EQ(f.TituloRelatorio(), QStringLiteral("Relação de Cheques em posição \"Geral\" na situação \"Geral\" por Ordem de "
                                                  "\"Emissão\"\nFiltro: Número Cheque - 123"));
    // the customer filter names the customer, on screen and in the title
    f.Comecar();
    f.cbxFiltro->setCurrentIndex(1);   // Cliente
    f.edtCodigo->setText(QStringLiteral("10"));
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.lblNome->text(), QStringLiteral("JOAO PONTUAL"));
    EXPECT_TRUE(f.TituloRelatorio().endsWith(QStringLiteral("Filtro: Cliente - 10.JOAO PONTUAL")));
    // printed grouped by customer, with the CPF/CNPJ in the group's label
    QString grupos, ocultos;
    // Takes the place of printing and keeps the grouping and the hidden columns it is given. It
    // writes to locals by reference, so it is removed right after the print.
    TFormConsultaModulos::SetImpressao([&](const QString &, TDataSet &, const QString &, const QString &g, const QString &o) {
        grupos = g;
        ocultos = o;
    });
    f.Comecar();
    f.cbxFiltro->setCurrentIndex(0);
    f.cbxOrdem->setCurrentIndex(2);
    f.btnPesquisarClick();
    f.btnPrintClick();
    TFormConsultaModulos::SetImpressao({});
    // The field to group by stands before the bar and the expression for the group's label after
    // it. Order 2, by customer, brings this grouping.
    EXPECT_EQ(grupos, QStringLiteral("Cliente|Cliente + '  ::  ' + cpfcgc"));
    EXPECT_EQ(ocultos, QStringLiteral("Cliente;cpfcgc;nomecliente"));
    // The column joins code and name with a dot, and customer 10 comes first in this order.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Cliente")).AsString(), QStringLiteral("10.JOAO PONTUAL"));

    f.Comecar();
    f.cbxOrdem->setCurrentIndex(0);
    // Filter 3 is the range of values, and 60 to 10 is refused before searching.
    f.cbxFiltro->setCurrentIndex(3);
    f.edtValor1->SetValor(R("60"));
    f.edtValor2->SetValor(R("10"));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor inicial não pode ser maior que valor final."));
}

}  // namespace
