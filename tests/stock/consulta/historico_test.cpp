// The item movement history: the balance over several branches, the linked
// opening (one branch, newest first, no window when nothing is found) and
// the documents behind the lines.
#include "EstoqueTest.h"
#include "PesquisaPorCodigo.h"
#include "common/Povoado.h"

#include "stock/consulta/UnitEstHistorico.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/transferencia/UnitEstTransferenciaReg.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Product 10 gets three movements a minute apart: +10 in branch 1, +5 in branch 2 and -3 in branch
// 1. The stored balances are therefore 10, 5 and 7, while the sum over both branches runs 10, 15,
// 12, so each test can tell which of the two is shown.
class HistoricoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        PesquisaPorCodigo::Instala();
        Produto(10, QStringLiteral("PARAFUSO"));
        Exec(QStringLiteral("UPDATE filiais SET nome = 'MATRIZ' WHERE codigo = 1"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
        const QDateTime d(QDate(2026, 3, 2), QTime(10, 0));
        posta(1, QStringLiteral("CO"), 10, d);
        posta(2, QStringLiteral("CO"), 5, d.addSecs(60));
        posta(1, QStringLiteral("VE"), -3, d.addSecs(120));
        // posta leaves the session in the last branch it posted to, so the branch is set again
        // here instead of relying on the order of the calls.
        SessaoAtual().codFilial = 1;
        SessaoAtual().variasFiliais = true;
        SessaoAtual().multiAnalise = true;
    }
    void TearDown() override
    {
        // The scripts capture locals of the test by reference and must not outlive it.
        Dialogos::SetRoteiro({});
        PesquisaPorCodigo::Remove();
        EstoqueTest::TearDown();
    }
    // The branch is not an argument of the posting but comes from the session, which this method
    // changes and does not restore.
    void posta(int filial, const QString &movto, int quant, const QDateTime &d)
    {
        SessaoAtual().codFilial = filial;
        est_AtuEstoque(10, movto, QStringLiteral("7"), d, Currency(quant), 0, 0, 0, Currency(2), Currency(0), QStringLiteral("L"), 1,
                       QString());
    }
    // Reads from the first row wherever the query stood and leaves it at the end, so a test that
    // acts on one row has to position the query again afterwards.
    static QList<int> coluna(TQuery &q, const char *campo)
    {
        QList<int> l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName(QString::fromLatin1(campo)).AsCurrency().toInt();
        return l;
    }
    void Pesquisa(TFormEstHistorico &f, int movto = 0)
    {
        f.edtCodigo->setText(QStringLiteral("10"));
        // setText does not make the field lose focus, so the step that follows leaving it is
        // called by hand before the search.
        f.SaiCodigo();
        f.edtDt1->SetData(QDate(2026, 3, 1));
        f.edtDt2->SetData(QDate(2026, 3, 31));
        f.boxMovto->setCurrentIndex(movto);
        f.btnPesquisarClick();
    }
};

TEST_F(HistoricoTest, SaldoSomadoEntreFiliaisOuGuardadoComUmaSoFilial)
{
    TFormEstHistorico f;
    f.show();
    Pesquisa(f);
    EXPECT_EQ(coluna(f.tQry, "QUANT"), QList<int>({10, 5, -3}));
    // Summed over both branches in time order: 10, 10 + 5, 15 - 3. The stored balances would have
    // shown 10, 5, 7.
    EXPECT_EQ(coluna(f.tQry, "SALDO"), QList<int>({10, 15, 12}));
    EXPECT_TRUE(f.tQry.FieldByName(QStringLiteral("DESCFIL")).Visible());
    EXPECT_EQ(f.TituloImpressao(), QStringLiteral("Histórico da Movimentação de Item entre 01/03/2026 e 31/03/2026\n0010 PARAFUSO"));

    // "Compra": the rebuilt balance starts after the last purchase line of each branch
    f.Comecar();
    Pesquisa(f, 1);
    // The sale is filtered out, so only the +10 and +5 purchase lines remain.
    EXPECT_EQ(coluna(f.tQry, "SALDO"), QList<int>({10, 15}));

    // queries limited to the current branch keep the stored balance
    SessaoAtual().multiAnalise = false;
    f.Comecar();
    Pesquisa(f);
    EXPECT_EQ(coluna(f.tQry, "QUANT"), QList<int>({10, -3}));
    // Branch 1 alone: 10 - 3 = 7, without the 5 of branch 2.
    EXPECT_EQ(coluna(f.tQry, "SALDO"), QList<int>({10, 7}));

    f.edtDt1->SetData(QDate(2026, 4, 1));
    f.Comecar();
    f.edtDt1->SetData(QDate(2026, 4, 1));
    // The button is called directly because Pesquisa would put the valid March dates back.
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(HistoricoTest, AberturaVinculadaUmaFilialMaisRecentesPrimeiro)
{
    QList<int> quant, saldo;
    QString titulo;
    bool achou = false;
    // One script serves the three openings below. It copies what it sees into locals, since the
    // checks run after AbreVinculado has returned.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = dynamic_cast<TFormEstHistorico &>(d);
        achou = f.AchouVinculado();
        if (!achou) return;
        quant = coluna(f.tQry, "QUANT");
        saldo = coluna(f.tQry, "SALDO");
        titulo = f.windowTitle();
        EXPECT_EQ(f.edtDt1->Data(), QDate(2000, 1, 1));
    });
    TFormEstHistorico::Vinculo v;
    v.codigo = 10;
    v.filial = 2;
    TFormEstHistorico::AbreVinculado(v);
    EXPECT_TRUE(achou);
    EXPECT_EQ(quant, QList<int>({5}));
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Registros de Movimentação por Item [CENTRO]"))) << titulo.toStdString();

    v.filial = 1;
    TFormEstHistorico::AbreVinculado(v);
    EXPECT_EQ(quant, QList<int>({-3, 10}));
    // Newest first, but each row keeps its stored balance; adding up in the displayed order would
    // give -3 and 7.
    EXPECT_EQ(saldo, QList<int>({7, 10}));

    Produto(11, QStringLiteral("PORCA"));
    v.codigo = 11;
    TFormEstHistorico::AbreVinculado(v);
    // achou was left true by the opening before, so false shows that the script ran again and this
    // form found no movement.
    EXPECT_FALSE(achou);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
}

TEST_F(HistoricoTest, DocumentoDaLinhaConformeOMovimento)
{
    SessaoAtual().codFilial = 1;
    est_AtuEstoque(10, QStringLiteral("TR"), QStringLiteral("4"), QDateTime(QDate(2026, 3, 3), QTime(9, 0)), Currency(1), 0, 0, 0,
                   Currency(0), Currency(0), QStringLiteral("L"), 1, QStringLiteral("000001B"));
    est_AtuEstoque(10, QStringLiteral("MI"), QStringLiteral("9"), QDateTime(QDate(2026, 3, 3), QTime(9, 1)), Currency(1), 0, 0, 0,
                   Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
    // Its code matches the document number 4 of the TR movement, which is how the line leads to a
    // transfer that exists.
    Exec(QStringLiteral("INSERT INTO transest (codigo, emissao, posicao, codfil, coduser, dtstatus) VALUES (4, '2026-03-03', 'F', 1, 1, '2026-03-03 09:00:00')"));
    SessaoAtual().multiAnalise = false;
    TFormEstHistorico f;
    f.show();
    Pesquisa(f);
    int aberto = 0;
    // Only the form's Tag is recorded; for the transfer it holds the code of the opened document.
    // The reference cast throws if the dialog is of another kind.
    Dialogos::SetRoteiro([&](QDialog &d) { aberto = dynamic_cast<TFormPadrao &>(d).Tag(); });
    // Leaves the query on the first row of the movement, the row btnF6Click then works on. A kind
    // that is not listed fails the test instead of silently using the end of the query.
    auto vaiPara = [&](const char *movto) {
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next())
            if (f.tQry.FieldByName(QStringLiteral("MOVTO")).AsString().trimmed() == QLatin1String(movto)) return;
        ADD_FAILURE() << movto;
    };
    vaiPara("TR");
    f.btnF6Click();
    EXPECT_EQ(aberto, 4);

    vaiPara("MI");
    // This kind has no opener registered yet, so the click aborts. Once one is set below, it
    // receives the document number as an integer, "9" as 9.
    EXPECT_THROW(f.btnF6Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    int movimento = 0;
    SetAbreDocumentoHistorico(QStringLiteral("MI"), [&](int c) { movimento = c; return true; });
    f.btnF6Click();
    EXPECT_EQ(movimento, 9);
    // The registration outlasts the form and its lambda refers to a local of this test, so it is
    // emptied here.
    SetAbreDocumentoHistorico(QStringLiteral("MI"), {});

    // a purchase line whose receipt is not found
    vaiPara("CO");
    EXPECT_THROW(f.btnF6Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível visualizar o processo do registro selecionado."));
}

TEST_F(HistoricoTest, GradeECorSoComSeusRotulosQuandoAtivos)
{
    auto rotulosVisiveis = [](TFormEstHistorico &f) {
        QStringList r;
        // isVisibleTo asks whether the label would show within the form, so a hidden parent counts
        // as well. The texts are sorted so the comparison does not depend on the order in which
        // the labels were created.
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->isVisibleTo(&f) && (l->text().startsWith(QStringLiteral("Grade")) || l->text().startsWith(QStringLiteral("Cor"))))
                r << l->text();
        r.sort();
        return r;
    };
    {
        // This form is gone before the setting changes; the second one is built afterwards and so
        // starts with size and colour control on.
        TFormEstHistorico f;
        f.show();
        EXPECT_TRUE(rotulosVisiveis(f).isEmpty());
        EXPECT_FALSE(f.edtGrade->isVisibleTo(&f));
    }
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    TFormEstHistorico f;
    f.show();
    EXPECT_EQ(rotulosVisiveis(f), QStringList({QStringLiteral("Cor (0 - Geral):"), QStringLiteral("Grade (0 - Geral):")}));
    EXPECT_TRUE(f.edtGrade->isVisibleTo(&f));
}
