/*
 * Tests single price changes along their two routes: written to the product at once, or stored in
 * estarq as a request to be posted later from a sheet. The first fixture prepares products, two of
 * them similar, and scripts the confirmation dialog. Its tests cover the immediate route and the
 * step that stores requests. The second fixture builds on it with requests from two users, then
 * searches, marks, posts and removes them on the sheet, checking the product, the log and the
 * remaining requests after each operation.
 */
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/ArquivoSolicitacao.h"
#include "stock/precificacao/PrecificacaoAvulsa.h"
#include "stock/precificacao/UnitEstArquivoSolicitacao.h"
#include "stock/precificacao/UnitEstPrecificacaoManualCodbar.h"
#include "stock/posting/Utilitarios.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Products 1 and 2 share similar group 7 and product 3 has none, so a price change on 1 brings up
// the question about similar items.
class PrecificacaoAvulsaTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the seeding would go on against a base that isn't ready.
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        Produto(1, "ARROZ", "00", "UN", c("6"), c("10"));
        Produto(2, "ARROZ PARBOILIZADO", "00", "UN", c("6"), c("11"));
        Produto(3, "FEIJAO", "00", "UN", c("4"), c("8"));
        // The column name is quoted because SIMILAR is a reserved word in PostgreSQL.
        Exec("UPDATE estoque SET \"similar\" = 7 WHERE codigo IN (1, 2)");
        Exec("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T18', 18)");
        Exec("UPDATE estoque SET aliquota = 1");
        Exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')");
        Exec("INSERT INTO usuario (codigo, nome) VALUES (2, 'MARIA')");
        // the deliberate confirmation answers as `confirma` says
        Dialogos::SetRoteiro([this](QDialog &d) {
            if (auto *f = dynamic_cast<TFormConfirmaOperacaoUsuario *>(&d)) {
                d.findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setText(confirma ? f->Codigo() : QStringLiteral("x"));
                d.findChild<QPushButton *>(QString::fromLatin1(confirma ? "btnOk" : "btnCancelar"))->click();
            }
        });
    }
    void TearDown() override
    {
        // The script holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        Dialogos::SetRoteiro(nullptr);
        EstoqueTest::TearDown();
    }
    // Counts the questions recorded since the log was last cleared, so a test clears it right
    // before the action it measures.
    int perguntas() const
    {
        int n = 0;
        for (const auto &r : mensagens.registros_)
            n += r.tipo == TipoMensagem::Pergunta;
        return n;
    }
    void produto(TFormEstPrecificacaoManualCodbar &f, const char *codbar)
    {
        f.show();
        f.edtCodbar->setText(QString::fromLatin1(codbar));
        f.edtCodbarExit();
    }
    bool confirma = true;
};

}  // namespace

TEST_F(PrecificacaoAvulsaTest, CodigoDeBarrasMostraOProdutoEPrecoIgualNaoPerguntaNada)
{
    TFormEstPrecificacaoManualCodbar f;
    produto(f, "7891000100103");
    EXPECT_EQ(f.edtCodigo->text(), "1");
    EXPECT_TRUE(f.edtCodbar->text().isEmpty());
    EXPECT_EQ(f.edtNome->text().trimmed(), "ARROZ");
    EXPECT_EQ(f.edtVendaAtu->text().trimmed(), "10,00");
    f.edtVenda->SetValor(c("10"));
    // Drops the messages from loading the product, leaving the click below as the one source of
    // questions.
    mensagens.limpa();
    f.btnOkClick();
    EXPECT_EQ(perguntas(), 1);   // only "Dados OK?"
    // The typed price equals the current 10.00, so there is neither a log entry nor a question
    // about the similar item.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM logcad"), 0);
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());

    produto(f, "999");
    EXPECT_EQ(mensagens.ultimo(), "Não há mercadoria registrada com o código '999'.");
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());
}

TEST_F(PrecificacaoAvulsaTest, AplicaAgoraComSimilaresOuSemEles)
{
    // declining the deliberate confirmation spares the similar item
    confirma = false;
    // The values are product, current cost, current price, new cost, new price and whether to
    // store a request instead of writing. A zero among the new values means not typed. The
    // callback decides about the similar items alone: even when it says no, product 1 goes to 12.
    GravaPrecoAvulso({1, c("6"), c("10"), c("0"), c("12"), false},
                     [](const QString &p) { return pergunta(p) && ConfirmaOperacaoUsuario(); });
    // The count is 1 because the product itself isn't counted among its similar items.
    EXPECT_TRUE(mensagens.textos().contains("O item selecionado possui 1 produtos similares. \n Gostaria de alterar seus preços também?!"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("12"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 2"), c("11"));
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("6"));   // no cost typed

    confirma = true;
    // The current price passed is now 12, as the call above left it.
    GravaPrecoAvulso({1, c("6"), c("12"), c("7"), c("13"), false},
                     [](const QString &p) { return pergunta(p) && ConfirmaOperacaoUsuario(); });
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 2"), c("13"));
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("7"));

    // only a cost: the price stays, nobody is asked
    mensagens.limpa();
    // The callback throws if it is ever called, which turns an unexpected question into a failure.
    GravaPrecoAvulso({3, c("4"), c("8"), c("5"), c("0"), false}, [](const QString &) -> bool { throw EAbort(); });
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 3"), c("5"));
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 3"), c("8"));

    // With neither value typed the change is refused.
    EXPECT_EQ(Recusa([] { GravaPrecoAvulso({3, c("4"), c("8"), c("0"), c("0"), false}, {}); }),
              "Favor informar um dos parâmetros solicitados (Custo ou Venda).");
}

TEST_F(PrecificacaoAvulsaTest, ComACaixaOCadastroFicaESolicitacoesVaoParaAPlanilha)
{
    TFormEstPrecificacaoManualCodbar f;
    f.show();
    f.edtCodigo->setText("1");
    f.edtCodigoExit();
    f.edtCusto->SetValor(c("6.50"));
    f.edtVenda->SetValor(c("12.90"));
    f.boxArquivo->setChecked(true);
    f.btnOkClick();
    // With the box checked the product keeps 10 and 6, and the typed values appear only as
    // requests, one flagged V for the price and one C for the cost.
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("10"));
    EXPECT_EQ(Moeda("SELECT custo FROM estoque WHERE codigo = 1"), c("6"));
    EXPECT_EQ(Moeda("SELECT valor FROM estarq WHERE codprod = 1 AND flagop = 'V'"), c("12.90"));
    EXPECT_EQ(Moeda("SELECT valor FROM estarq WHERE codprod = 1 AND flagop = 'C'"), c("6.50"));
    EXPECT_TRUE(Valor("SELECT dt1 FROM estarq WHERE codprod = 1 AND flagop = 'C'").isNull());
    // The scripted dialog accepts here, so product 2 gets a request of its own at the same price.
    EXPECT_EQ(Moeda("SELECT valor FROM estarq WHERE codprod = 2 AND flagop = 'V'"), c("12.90"));   // the similar item's request

    TFormEstArquivoSolicitacao a;
    a.show();
    a.boxOp->setCurrentIndex(SolicitacaoVenda);
    a.btnPesquisarClick();
    // The title row and two price requests, for products 1 and 2. The cost request is left out by
    // the chosen operation.
    ASSERT_EQ(a.grid()->RowCount(), 3);
    EXPECT_EQ(a.grid()->Cells(TFormEstArquivoSolicitacao::cOperacao, 1), "Venda");
    EXPECT_EQ(a.grid()->Cells(TFormEstArquivoSolicitacao::cValor, 1), "12,90");
    EXPECT_EQ(a.grid()->Cells(TFormEstArquivoSolicitacao::cUsuario, 1), "1." + Valor("SELECT nome FROM usuario WHERE codigo = 1").toString().trimmed());
}

namespace {

// Four requests are waiting: from user 1 a price for product 1 and a promotion for product 3, from
// user 2 an inactivation of product 2 and a cost for product 3.
class PlanilhaTest : public Povoado<PrecificacaoAvulsaTest>
{
protected:
    void Povoa() override
    {
        est_ArquivaSolicitacao(1, "V", c("12.90"), QDateTime(), QDateTime());
        // The start has 40 seconds, so that a test can see them dropped.
        est_ArquivaSolicitacao(3, "P", c("7.49"), QDateTime(QDate(2026, 3, 1), QTime(8, 15, 40)), QDateTime(QDate(2026, 3, 9), QTime(18, 45)));
        // The request is stored under the session's current user, so the user is switched for the
        // next two and then put back. Posting in the tests is therefore done by user 1.
        SessaoAtual().codUsuario = 2;
        // The value carries its own quotes, as an SQL literal.
        est_ArquivaCampo(2, "situacao", "'I'");
        est_ArquivaSolicitacao(3, "C", c("4.10"), QDateTime(), QDateTime());
        SessaoAtual().codUsuario = 1;
    }
    // Without a user the filter box isn't touched, so a form that was already filtered stays
    // filtered.
    void pesquisa(TFormEstArquivoSolicitacao &f, int op = SolicitacaoGeral, const char *usuario = nullptr)
    {
        f.show();
        f.boxOp->setCurrentIndex(op);
        if (usuario) {
            f.boxFiltro->setCurrentIndex(1);
            f.edtResp->setText(QString::fromLatin1(usuario));
            f.edtRespExit();
        }
        f.btnPesquisarClick();
    }
    // Row 0 holds the titles, so the search starts at 1. The first match wins, and -1 means the
    // operation isn't on the sheet.
    int linha(TFormEstArquivoSolicitacao &f, const QString &operacao)
    {
        for (int l = 1; l < f.grid()->RowCount(); ++l)
            if (f.grid()->Cells(TFormEstArquivoSolicitacao::cOperacao, l) == operacao) return l;
        return -1;
    }
    // F6 toggles, so calling this on a marked row would unmark it. The operation must be on the
    // sheet, since a -1 from the search isn't caught here.
    void seleciona(TFormEstArquivoSolicitacao &f, const QString &operacao)
    {
        f.grid()->SetRow(linha(f, operacao));
        f.btnF6Click();
    }
};

}  // namespace

TEST_F(PlanilhaTest, PostaVendaComLogPromocaoAoMinutoEInativacao)
{
    TFormEstArquivoSolicitacao f;
    pesquisa(f);
    ASSERT_EQ(f.grid()->RowCount(), 5);
    const int inativa = linha(f, "Situação");
    ASSERT_GT(inativa, 0);
    EXPECT_EQ(f.grid()->Cells(TFormEstArquivoSolicitacao::cValor, inativa), "Inativo");
    EXPECT_EQ(f.grid()->Cells(TFormEstArquivoSolicitacao::cParam1, linha(f, "Promoção")), "01/03/2026 08:15");
    // a double click marks the row, as F6 does, and posts nothing
    const int venda = linha(f, "Venda");
    f.grid()->SetRow(venda);
    emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.grid()->Cells(TFormEstArquivoSolicitacao::cStatus, venda), "Selecionado");
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("10"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq"), 4);
    // The price row is already marked by the double click and isn't repeated here, as F6 would
    // clear it. The cost row is left unmarked on purpose.
    for (const char *op : {"Promoção", "Situação"})
        seleciona(f, QString::fromUtf8(op));
    f.btnF7Click();

    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("12.90"));
    // The log stores values as formatted text, hence 10,00 with a comma.
    EXPECT_EQ(Valor("SELECT vant FROM logcad WHERE pk = '1' AND campo = 'venda'").toString(), "10,00");
    // The request was made for 08:15:40, and the promotion is posted at 08:15:00.
    EXPECT_EQ(Valor("SELECT promocdt1 FROM estoque WHERE codigo = 3").toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(8, 15)));
    EXPECT_EQ(Valor("SELECT promocdt2 FROM estoque WHERE codigo = 3").toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(18, 45)));
    EXPECT_EQ(Moeda("SELECT promocv FROM estoque WHERE codigo = 3"), c("7.49"));
    EXPECT_EQ(Valor("SELECT vatu FROM logcad WHERE pk = '3' AND campo = 'PROMOCDT2'").toString(), "09/03/2026 18:45");
    EXPECT_EQ(Valor("SELECT situacao FROM estoque WHERE codigo = 2").toString().trimmed(), "I");
    // The change is credited to user 1, who posted it, not to user 2, who asked for it.
    EXPECT_EQ(Int("SELECT useratu FROM estoque WHERE codigo = 2"), 1);
    // the posted requests are gone, the cost request stays
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq"), 1);
    EXPECT_EQ(Valor("SELECT flagop FROM estarq").toString(), "C");
    EXPECT_TRUE(f.grid()->Vazia());
}

TEST_F(PlanilhaTest, CampoForaDaListaRecusaAPostagemSemGravarNada)
{
    // Storing accepts any field here; the check against the known operations comes at posting
    // time.
    est_ArquivaCampo(1, "nome", "'OUTRO NOME'");
    TFormEstArquivoSolicitacao f;
    pesquisa(f);
    // Marks all rows, so the good requests are posted together with the bad one.
    f.ToolButton1Click();
    mensagens.limpa();
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Operação desconhecida: 'nome'.");
    // The price request for product 1 was valid, yet it isn't applied either: one unknown field
    // stops the whole posting. The five requests stay and no log is written.
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 1"), c("10"));
    EXPECT_EQ(Valor("SELECT nome FROM estoque WHERE codigo = 1").toString().trimmed(), "ARROZ");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq"), 5);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM logcad"), 0);
    EXPECT_EQ(f.grid()->RowCount(), 6);   // kept for another try
}

TEST_F(PlanilhaTest, FiltroDeUsuarioERemocaoPorProdutoECampo)
{
    TFormEstArquivoSolicitacao f;
    pesquisa(f, SolicitacaoGeral, "2");
    EXPECT_EQ(f.edtNomeResp->text().trimmed(), "MARIA");
    ASSERT_EQ(f.grid()->RowCount(), 3);   // her field change and her cost request
    // User 2 has no price request, so adding the operation to the user filter leaves nothing to
    // show.
    EXPECT_EQ(Recusa([&] { pesquisa(f, SolicitacaoVenda, "2"); }), "Registro não encontrado.");

    pesquisa(f, SolicitacaoGeral, "2");
    f.ToolButton1Click();
    f.btnF3Click();
    // Removal takes just the marked rows on the sheet, so the two requests of user 1, which the
    // filter kept off it, remain.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq"), 2);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq WHERE coduser = 2"), 0);
    EXPECT_TRUE(f.grid()->Vazia());

    // The user filter is still chosen, so an emptied code is refused instead of being read as all
    // users.
    f.edtResp->clear();
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), "Favor informar o campo \"Usuário\".");
}

TEST_F(PlanilhaTest, PrecoCalculadoComMaisCasasPostaOQueAPlanilhaMostraESai)
{
    // a price worked out by a markup carries four decimals; the sheet keeps
    // cents, so the row posts what it shows and leaves the file
    est_ArquivaSolicitacao(2, "V", c("15.4567"), QDateTime(), QDateTime());
    TFormEstArquivoSolicitacao f;
    pesquisa(f, SolicitacaoVenda);
    // The sheet also lists the price request for product 1, so the row is looked up by product
    // code. The bound ends the loop if it isn't there, and the assertion below then stops the test
    // before a wrong row is marked.
    int l = 1;
    while (l < f.grid()->RowCount() && f.grid()->Cells(TFormEstArquivoSolicitacao::cCodigo, l) != "2") ++l;
    ASSERT_LT(l, f.grid()->RowCount());
    EXPECT_EQ(f.grid()->Cells(TFormEstArquivoSolicitacao::cValor, l), "15,46");
    f.grid()->SetRow(l);
    f.btnF6Click();
    f.btnF7Click();
    EXPECT_EQ(Moeda("SELECT venda FROM estoque WHERE codigo = 2"), c("15.46"));
    // A removal that compared the shown 15.46 with a stored 15.4567 would match nothing and leave
    // the request waiting; a count of zero rules that out.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM estarq WHERE codprod = 2 AND flagop = 'V'"), 0);
}
