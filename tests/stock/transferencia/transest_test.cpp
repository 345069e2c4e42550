// The consult of stock transfers between stock points: the period of last
// change and the branch, the observation, the confirmation dialog, the
// cancellation's reversals and the report's totals.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/TransferenciaEstoque.h"
#include "stock/transferencia/UnitEstTransferenciaConsulta.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QPlainTextEdit>

// Transfers are seeded straight into the tables, then searched, confirmed, cancelled and printed
// through the forms, with scripted answers in place of the user.
class TransEstTest : public Povoado<ImpressaoEstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(10, QStringLiteral("PARAFUSO"));
    }
    void TearDown() override
    {
        // The scripts are set through static calls and some capture a test's local variables, so
        // they must not survive into the next test.
        Dialogos::SetRoteiro(nullptr);
        Dialogos::SetEntradaTexto(nullptr);
        ImpressaoEstoqueTest::TearDown();
    }
    // A transfer of `quant` of product 10 from `origem` to `destino`, in that position.
    void Transferencia(int numero, const char *posicao, int quant, const char *origem = "L", const char *destino = "D",
                       const QString &quando = QStringLiteral("2026-05-10 09:00:00"), int filial = 1)
    {
        // The same moment goes into the issue date and the last status date, and the consult
        // searches by the latter. The branch given reaches only this header row.
        Exec(QStringLiteral("INSERT INTO transest (codigo, emissao, posicao, codfil, coduser, dtstatus, requerente) "
                            "VALUES (%1, '%2', '%3', %4, 1, '%2', 'ANA')")
                 .arg(numero)
                 .arg(quando, QLatin1String(posicao))
                 .arg(filial));
        const QDateTime d = QDateTime::fromString(quando, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Two stock lines share the transfer's number: the quantity leaves the origin as a
        // negative and enters the destination as a positive. They are written whatever the
        // position, so an open transfer has moved stock here too.
        est_AtuEstoque(10, QStringLiteral("TR"), QString::number(numero), d, Currency(-quant), 0, 0, 0, Currency(2), Currency(0),
                       QLatin1String(origem), 1, QStringLiteral("000001A"));
        est_AtuEstoque(10, QStringLiteral("TR"), QString::number(numero), d, Currency(quant), 0, 0, 0, Currency(2), Currency(0),
                       QLatin1String(destino), 1, QStringLiteral("000001B"));
    }
    QList<int> Consulta(TFormEstTransferenciaConsulta &c, const QDate &d1, const QDate &d2)
    {
        c.Comecar();
        c.edtDt1->SetData(d1);
        c.edtDt2->SetData(d2);
        c.btnPesquisarClick();
        QList<int> n;
        for (c.tQry.First(); !c.tQry.Eof(); c.tQry.Next()) n << c.tQry.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        // Leaves the query on its first row again, so that the clicks that follow have a transfer
        // to work on.
        c.tQry.First();
        return n;
    }
};

TEST_F(TransEstTest, ConsultaPelaUltimaMudancaSomenteDaFilialAtual)
{
    Transferencia(1, "A", 2, "L", "D", QStringLiteral("2026-04-20 10:00:00"));
    // Same month but branch 2, so the search must not bring it.
    Transferencia(2, "A", 1, "L", "D", QStringLiteral("2026-04-21 10:00:00"), 2);
    TFormEstTransferenciaConsulta c;
    c.show();
    EXPECT_EQ(Consulta(c, QDate(2026, 4, 1), QDate(2026, 4, 30)), QList<int>{1});
    // the confirmation dialog writes its memo, cut to 60 characters
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormEstTransferenciaConfirm &>(d);
        EXPECT_EQ(f.edtNumero->text(), QStringLiteral("000001"));
        EXPECT_EQ(f.edtReq->text(), QStringLiteral("ANA"));
        f.edtObs->setPlainText(QString(70, QLatin1Char('x')));
        f.btnOkClick();
    });
    c.mEstConfirmClick();
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM transest WHERE codigo = 1")).toString(), QStringLiteral("F"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT obs FROM transest WHERE codigo = 1")).toString(), QString(60, QLatin1Char('x')));
    // Confirming has moved the last change from April to today, so the April search now finds
    // nothing and is refused, while the one ending today finds the transfer.
    EXPECT_EQ(Recusa([&] { Consulta(c, QDate(2026, 4, 1), QDate(2026, 4, 30)); }), QStringLiteral("Registro não encontrado."));
    EXPECT_EQ(Consulta(c, QDate::currentDate().addDays(-1), QDate::currentDate()), QList<int>{1});
    // The transfer is now in position F, and only an open one can be confirmed.
    EXPECT_EQ(Recusa([&] { c.mEstConfirmClick(); }), QStringLiteral("A confirmação só pode ser efetuada em posição \"Aberto\"."));
}

TEST_F(TransEstTest, ObservacaoCortadaEm60EObrigatoria)
{
    Transferencia(1, "A", 2);
    TFormEstTransferenciaConsulta c;
    c.show();
    ASSERT_EQ(Consulta(c, QDate(2026, 5, 1), QDate(2026, 5, 31)), QList<int>{1});
    QString resposta = QString(80, QLatin1Char('o'));
    // The answer is captured by reference, so changing the variable later changes what the next
    // prompt returns. Returning true means the user confirmed the entry.
    Dialogos::SetEntradaTexto([&](const QString &titulo, const QString &rotulo, QString &valor) {
        EXPECT_EQ(titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(rotulo, QStringLiteral("Observações:"));
        valor = resposta;
        return true;
    });
    c.mObsClick();
    EXPECT_EQ(Valor(QStringLiteral("SELECT obs FROM transest WHERE codigo = 1")).toString(), QString(60, QLatin1Char('o')));
    // Blanks alone count as no observation, even when confirmed; the refusal must leave the 60
    // characters saved before untouched.
    resposta = QStringLiteral("   ");
    EXPECT_EQ(Recusa([&] { c.mObsClick(); }), QStringLiteral("Nota de Observação não confirmada ou não informada."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT obs FROM transest WHERE codigo = 1")).toString(), QString(60, QLatin1Char('o')));
}

TEST_F(TransEstTest, CancelamentoDeUmaConfirmadaReverteAsDuasLinhas)
{
    Transferencia(1, "F", 3);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(-3));
    TFormEstTransferenciaConsulta c;
    c.show();
    ASSERT_EQ(Consulta(c, QDate(2026, 5, 1), QDate(2026, 5, 31)), QList<int>{1});
    // One "no" is queued for the first click, which must leave the transfer as it was. The second
    // click finds no queued answer left and goes through.
    mensagens.respostas = {false};
    c.btnCancelarClick();
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM transest WHERE codigo = 1")).toString(), QStringLiteral("F"));
    c.btnCancelarClick();
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM transest WHERE codigo = 1")).toString(), QStringLiteral("C"));
    TQuery q;
    // The reversal is a new pair of lines under its own movement code; the original ones are not
    // looked at. Sorting by quantity puts the store's +3 first and the deposit's -3 second, the
    // opposite of the transfer, at the same unit value of 2.
    SQL_Consulta(QStringLiteral("SELECT quant, tipo, unitario FROM razaloja WHERE movto = 'TR-' AND processo = '1' ORDER BY quant DESC"), &q);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(3));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), QStringLiteral("L"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("UNITARIO")).AsCurrency(), Currency(2));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(-3));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(), QStringLiteral("D"));
    // The store goes from -3 back to 0 and the deposit from 3 back to 0.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtd FROM estqt WHERE codprod = 10")), Currency(0));
    // the consult's period is the last change: cancelled today
    ASSERT_EQ(Consulta(c, QDate::currentDate(), QDate::currentDate()), QList<int>{1});
    // A second cancellation would reverse the stock twice, so it is refused.
    EXPECT_EQ(Recusa([&] { c.btnCancelarClick(); }), QStringLiteral("Indisponível para transferências em \"Cancelado\"."));
}

TEST_F(TransEstTest, RelatorioPorGrupoESubgrupoComOsTotais)
{
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'FERRAGENS')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (11, 'PARAFUSOS', 1), (12, 'PORCAS', 1)"));
    Exec(QStringLiteral("UPDATE estoque SET subgrupo = 11 WHERE codigo = 10"));
    Produto(20, QStringLiteral("PORCA"));
    Exec(QStringLiteral("UPDATE estoque SET subgrupo = 12 WHERE codigo = 20"));
    Transferencia(1, "F", 2);
    // This one goes the other way, from deposit to store, and is still open. It must stay out of
    // the first print and be the whole of the second.
    Transferencia(2, "A", 5, "D", "L");
    const QDateTime d(QDate(2026, 5, 11), QTime(8, 0));
    // Product 20 gets only its stock lines, with no transfer header, so its total shows that the
    // report takes quantities from those lines.
    est_AtuEstoque(20, QStringLiteral("TR"), QStringLiteral("3"), d, Currency(-3), 0, 0, 0, Currency(0), Currency(0), QStringLiteral("L"), 1,
                   QStringLiteral("000001A"));
    est_AtuEstoque(20, QStringLiteral("TR"), QStringLiteral("3"), d, Currency(3), 0, 0, 0, Currency(0), Currency(0), QStringLiteral("D"), 1,
                   QStringLiteral("000001B"));
    TFormEstRelatTransferencia f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 5, 1));
    f.edtDt2->SetData(QDate(2026, 5, 31));
    f.btnOkClick();
    const QString texto = impresso.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Transferência de Estoque ( Loja/Depósito ) entre 01/05/2026 a 31/05/2026"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Total no Subgrupo (PARAFUSOS): 2,000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total no Subgrupo (PORCAS): 3,000")));
    // The group adds its subgroups, 2 + 3 = 5; the 5 that left the deposit is not part of it.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total no Grupo FERRAGENS: 5,000")));
    // from the deposit: only the transfer of 5
    impresso.clear();
    f.boxOp->setCurrentIndex(1);
    f.btnOkClick();
    const QString deposito = impresso.join(QLatin1Char('\n'));
    // The same figure as before by another route: now it is the single transfer of 5, as product
    // 20 never left the deposit.
    EXPECT_TRUE(deposito.contains(QStringLiteral("Total no Grupo FERRAGENS: 5,000")));
    EXPECT_TRUE(deposito.contains(QStringLiteral("Total no Subgrupo (PARAFUSOS): 5,000")));
    EXPECT_FALSE(deposito.contains(QStringLiteral("PORCAS")));
}
