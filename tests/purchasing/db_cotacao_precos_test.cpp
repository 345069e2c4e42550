// One supplier's prices of a quotation: the winner moving only to a strictly
// lower price, a supplier's prices replaced as a whole, the items with their
// quantities, and the entry screen driven offscreen in both modes from the
// quotation consult (the sellers' mode handing the workstation back through
// a new login).
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "purchasing/cotacao/UnitCompraCotacaoConsulta.h"

#include "stock/posting/PrecosCotacao.h"
#include "stock/cotacao/UnitCompraCotacaoLanctoPreco.h"

#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using P = ParametroSql;

class PrecosCotacaoTeste : public Povoado<BancoCompletoTest>
{
protected:
    void Povoa() override
    {
        exec("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'CAMPINAS', 'SP'), (2, 'UBERABA', 'MG')");
        exec("INSERT INTO cliente (codigo, nome, municipio, tpcad, senhacot) VALUES (40, 'ALFA', 1, 'F', 1234), "
             "(41, 'BETA', 2, 'F', NULL), (42, 'GAMA', 1, 'C', 99)");
        exec("INSERT INTO estoque (codigo, nome, un, situacao) VALUES (1, 'CAFE', 'UN', 'A'), (2, 'ARROZ', 'UN', 'A'), "
             "(3, 'BOLACHA', 'UN', 'A')");
        exec("INSERT INTO cotacao (codigo, data, obs, posicao) VALUES (1, '2024-05-02 10:00:00', 'MENSAL', NULL)");
        exec("INSERT INTO cotitens (codigo, codprod, qt) VALUES (1, 1, 10), (1, 2, 5), (1, 3, 2)");
        // product 3's quantity comes from its destinations
        exec("INSERT INTO estrota (codprod, cotacao, quant) VALUES (3, 1, 4), (3, 1, 3)");
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        TFormPrin::SetDialogoLogin({});
        GravaConfig(QStringLiteral("Compra_MelhorPrecoCot"), QString());
        BancoCompletoTest::TearDown();
    }
    void exec(const char *sql) { SQL_Executa(QString::fromUtf8(sql)); }
    QVariant valor(const QString &sql) { return ValorDaConsulta(sql); }
    QString ganhador(int produto)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT fganhador, pganhador FROM cotitens WHERE codigo = 1 AND codprod = :p"),
                     {P{QStringLiteral("p"), produto}}, &q);
        return q.Fields(0).AsString() + u'@' + CurrToStr2(q.Fields(1).AsCurrency(), 2);
    }
    static Currency c(const char *v) { return StrToCurr2(QString::fromLatin1(v)); }
};

}  // namespace

TEST_F(PrecosCotacaoTeste, OVencedorSoMudaParaUmPrecoEstritamenteMenor)
{
    SalvaPrecosCotacao(1, 40, {{1, c("10,00")}});
    EXPECT_EQ(ganhador(1), QStringLiteral("40@10,00"));
    // a tie keeps the supplier that saved first
    SalvaPrecosCotacao(1, 41, {{1, c("10,00")}});
    EXPECT_EQ(ganhador(1), QStringLiteral("40@10,00"));
    SalvaPrecosCotacao(1, 41, {{1, c("9,99")}});
    EXPECT_EQ(ganhador(1), QStringLiteral("41@9,99"));
    // the winner saving a higher price, or none, keeps the mark at its earlier price
    SalvaPrecosCotacao(1, 41, {{1, c("12,00")}});
    EXPECT_EQ(ganhador(1), QStringLiteral("41@9,99"));
    SalvaPrecosCotacao(1, 41, {});
    EXPECT_EQ(ganhador(1), QStringLiteral("41@9,99"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cotpreco WHERE codigo = 1 AND fornec = 41")).toInt(), 0);
    EXPECT_FALSE(valor(QStringLiteral("SELECT dtstatus FROM cotacao WHERE codigo = 1")).isNull());
}

TEST_F(PrecosCotacaoTeste, UmNovoLancamentoSubstituiOsPrecosDoFornecedor)
{
    SalvaPrecosCotacao(1, 40, {{1, c("5,00")}, {2, c("3,00")}, {3, c("0")}});
    SalvaPrecosCotacao(1, 41, {{2, c("2,50")}});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cotpreco WHERE codigo = 1 AND fornec = 40")).toInt(), 2);
    // product 2 left at zero loses its earlier row; the other supplier's rows stay
    SalvaPrecosCotacao(1, 40, {{1, c("4,80")}, {2, c("0")}});
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codprod, fornec, preco FROM cotpreco WHERE codigo = 1 ORDER BY fornec, codprod"), &q);
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString() + u'/' + q.Fields(1).AsString() + u'/' + CurrToStr2(q.Fields(2).AsCurrency(), 2);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1/40/4,80"), QStringLiteral("2/41/2,50")}));

    // the items by name, the destinations' quantity, this supplier's earlier price
    const QList<tItemPrecoCotacao> itens = ItensPrecoCotacao(1, 40);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].nome, QStringLiteral("ARROZ"));
    EXPECT_EQ(itens[0].nomeGanhador, QStringLiteral("BETA"));
    EXPECT_EQ(itens[0].preco, Currency());
    EXPECT_EQ(itens[1].nome, QStringLiteral("BOLACHA"));
    EXPECT_EQ(itens[1].qt, c("7"));
    EXPECT_FALSE(itens[1].temGanhador);
    EXPECT_EQ(itens[2].qt, c("10"));
    EXPECT_EQ(itens[2].preco, c("4,80"));

}

TEST_F(PrecosCotacaoTeste, TelaManualLancaListaEFinaliza)
{
    TFormCompraCotacaoLanctoPreco f;
    f.SetTag(1);
    f.SetModo(0);
    f.show();
    EXPECT_EQ(f.pnlObs->text(), QStringLiteral("MENSAL"));
    EXPECT_FALSE(f.edtSenha->isVisible());
    EXPECT_EQ(Recusa([&] { f.btnIniciarClick(); }), QStringLiteral("Favor informar o campo \"Fornecedor\"."));
    // a customer is no supplier: the suppliers' look-up opens, nothing chosen
    QStringList janelas;
    Dialogos::SetRoteiro([&](QDialog &d) { janelas << QString::fromLatin1(d.metaObject()->className()); });
    f.edtFornec->setText(QStringLiteral("42"));
    EXPECT_EQ(Recusa([&] { f.btnIniciarClick(); }), QStringLiteral("Fornecedor não encontrado."));
    EXPECT_EQ(janelas, QStringList{QStringLiteral("TFormBrowser")});
    SalvaPrecosCotacao(1, 41, {{1, c("6,00")}});

    f.edtFornec->setText(QStringLiteral("40"));
    f.edtFornecExit();
    EXPECT_EQ(f.pnlNomeFornec->text(), QStringLiteral("ALFA"));
    EXPECT_EQ(f.pnlEstado->text(), QStringLiteral("SP"));
    f.btnIniciarClick();
    ASSERT_TRUE(f.EmLancamento());
    EXPECT_FALSE(f.edtFornec->isEnabled());
    EXPECT_TRUE(f.btnF5->isVisible());
    EXPECT_EQ(f.grid->Cells(TFormCompraCotacaoLanctoPreco::cDescricao, 1), QStringLiteral("ARROZ"));
    EXPECT_EQ(f.grid->Cells(TFormCompraCotacaoLanctoPreco::cPreco, 1), QStringLiteral("0,00"));

    // ARROZ has no prices yet; CAFE (row 3) has BETA's
    EXPECT_EQ(Recusa([&] { f.btnF5Click(); }), QStringLiteral("Item não se encontra cotado."));
    f.grid->SetRow(3);
    QStringList lista;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto *b = qobject_cast<TFormBrowser *>(&d);
        ASSERT_NE(b, nullptr);
        lista << QStringLiteral("aberta");
    });
    f.btnF5Click();
    EXPECT_EQ(lista.size(), 1);
    TQuery q;
    ASSERT_EQ(ConsultaPrecosDoItemCotacao(1, 1, q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("41.BETA  (MG)"));

    // F6 opens the item with the winning price; Processar writes it and moves on
    f.grid->SetRow(1);
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F6));
    ASSERT_TRUE(f.pnlPrecoItem->isVisible());
    EXPECT_EQ(f.pnlDescricaoItem->text(), QStringLiteral("ARROZ"));
    f.getPreco->SetValor(c("3,10"));
    f.btnProcessaPrecoClick();
    EXPECT_FALSE(f.pnlPrecoItem->isVisible());
    EXPECT_EQ(f.grid->Row(), 2);
    f.grid->SetRow(3);
    f.btnF6Click();
    EXPECT_TRUE(f.pnlMelhorPreco->isVisible());
    EXPECT_EQ(f.pnlMelhorPreco->text(), QStringLiteral("6,00"));
    f.getPreco->SetValor(c("5,50"));
    // Esc closes the panel without change
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(f.grid->Cells(TFormCompraCotacaoLanctoPreco::cPreco, 3), QStringLiteral("0,00"));
    f.btnF6Click();
    f.getPreco->SetValor(c("5,50"));
    f.btnProcessaPrecoClick();

    f.btnF7Click();
    EXPECT_FALSE(f.EmLancamento());
    EXPECT_TRUE(f.edtFornec->isEnabled());
    EXPECT_TRUE(f.edtFornec->text().isEmpty());
    EXPECT_FALSE(f.btnF7->isVisible());
    EXPECT_EQ(ganhador(1), QStringLiteral("40@5,50"));
    EXPECT_EQ(ganhador(2), QStringLiteral("40@3,10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM cotpreco WHERE codigo = 1 AND fornec = 40")).toInt(), 2);

    // the earlier prices come back for the same supplier
    f.edtFornec->setText(QStringLiteral("40"));
    f.btnIniciarClick();
    EXPECT_EQ(f.grid->Cells(TFormCompraCotacaoLanctoPreco::cPreco, 1), QStringLiteral("3,10"));
    EXPECT_EQ(f.grid->Cells(TFormCompraCotacaoLanctoPreco::cPreco, 2), QStringLiteral("0,00"));

    // closing during the entry asks; "No" stays, "Yes" goes back to the header
    mensagens.respostas = {false};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.EmLancamento());
    mensagens.respostas = {true};
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.EmLancamento());
    EXPECT_TRUE(f.close());
}

TEST_F(PrecosCotacaoTeste, ModoDoFornecedorPedeASenhaENaoMostraOsOutrosPrecos)
{
    GravaConfig(QStringLiteral("Compra_MelhorPrecoCot"), QStringLiteral("TRUE"));
    SalvaPrecosCotacao(1, 41, {{2, c("2,00")}});
    TFormCompraCotacaoLanctoPreco f;
    f.SetTag(1);
    f.SetModo(-1);
    f.show();
    EXPECT_TRUE(f.edtSenha->isVisible());
    f.edtFornec->setText(QStringLiteral("40"));
    EXPECT_EQ(Recusa([&] { f.btnIniciarClick(); }), QStringLiteral("Favor informar o campo \"Senha\"."));
    f.edtSenha->setText(QStringLiteral("4321"));
    EXPECT_EQ(Recusa([&] { f.btnIniciarClick(); }), QStringLiteral("Senha inválida."));
    EXPECT_FALSE(f.EmLancamento());
    // a supplier without a password never enters
    f.edtFornec->setText(QStringLiteral("41"));
    f.edtSenha->setText(QStringLiteral("0"));
    EXPECT_EQ(Recusa([&] { f.btnIniciarClick(); }), QStringLiteral("Senha inválida."));

    f.edtFornec->setText(QStringLiteral("40"));
    f.edtSenha->setText(QStringLiteral(" 1234 "));
    f.btnIniciarClick();
    ASSERT_TRUE(f.EmLancamento());
    EXPECT_FALSE(f.btnF5->isVisible());
    EXPECT_FALSE(f.FormKeyDown(Qt::Key_F5) && f.pnlPrecoItem->isVisible());
    f.btnF6Click();
    // the setting hides the winning price
    EXPECT_FALSE(f.pnlMelhorPreco->isVisible());
    EXPECT_TRUE(f.pnlMelhorPreco->text().isEmpty());
}

TEST_F(PrecosCotacaoTeste, AConsultaAbreOsDoisModosEDevolveAEstacaoAUmComprador)
{
    TFormPrin prin;
    TFormCompraCotacaoConsulta con;
    con.show();
    con.edtDt1->SetData(QDate(2024, 5, 1));
    con.edtDt2->SetData(QDate(2024, 5, 31));
    con.btnPesquisarClick();
    ASSERT_TRUE(con.tQry.Locate(QStringLiteral("codigo"), 1));

    QList<int> modos;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *p = qobject_cast<TFormCompraCotacaoLanctoPreco *>(&d)) modos << (p->ModoFornecedor() ? -1 : 0) << p->Tag();
    });
    con.mManualClick();
    EXPECT_EQ(modos, (QList<int>{0, 1}));

    // the seller's mode: the login comes back until a buyer is in
    // (a login given up, the buyer's session still in place, hands nothing back)
    QList<QPair<int, QString>> entram{{0, QString()}, {7, QStringLiteral(";nComCot;")}, {8, QStringLiteral(";nCom;")}, {9, QString()}};
    int logins = 0;
    TFormPrin::SetDialogoLogin([&](QWidget *) {
        const auto u = entram.value(logins++);
        if (u.first == 0) return false;
        SessaoAtual().DefineUsuario(u.first, QStringLiteral("U"), u.second, false);
        return true;
    });
    modos.clear();
    mensagens.limpa();
    con.mVendedoresClick();
    EXPECT_EQ(modos, (QList<int>{-1, 1}));
    EXPECT_EQ(logins, 4);
    EXPECT_EQ(mensagens.textos().count(QStringLiteral("Módulo não liberado.")), 3);
    EXPECT_EQ(SessaoAtual().codUsuario, 9);
}
