// The batch settlement entry driven by control name: the surcharge offered
// from the selection, the adjustment and its shares, payment checks, the
// bearer change, the view of an operation, and the posting into the
// management ledger with its dialogs answered by a script.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "finance/UnitFinancQuitacaoGr.h"
#include "finance/UnitFinancQuitacaoLtReg.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs batch settlements from the selection of documents to the rows written, checking amounts on
// the screen and then in receber, recebido, recop and gr_arqi. A test usually inserts documents
// due relative to hoje, loads them with abre, marks rows with seleciona, sets the payment and
// calls btnF7Click. For the management ledger, plano and lote must come first and roteiro must be
// installed before F7, because the dialogs open inside that call. linhasRazao then reads the
// posted lines back and checks how they are linked.
class QuitacaoLoteTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // Read once, so due dates, batches and the screen's date agree within a test; the expected
        // interest depends on the number of days between them.
        hoje = QDate::currentDate();
        clienteJoao();
        exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (2, 'BANCO X'), (3, 'COBRANCA')"));  // 1 is CARTEIRA
    }
    void TearDown() override
    {
        // The dialog script and the register opener are not held by the fixture and would outlive
        // the test, while their lambdas point into it or into its local variables. Both are
        // cleared before the base class tears down.
        Dialogos::SetRoteiro({});
        TFormFinancQuitacaoLtReg::SetAbridorRegistroLote({});
        FinanceTest::TearDown();
    }

    // The screen shown, customer 10's open documents loaded.
    std::unique_ptr<TFormFinancQuitacaoLtReg> abre(bool receber = true, int pessoa = 10)
    {
        auto f = std::make_unique<TFormFinancQuitacaoLtReg>();
        // Receber has to be set before show; customer and date are filled in before the search,
        // which loads the grid from them.
        f->Receber = receber;
        f->show();
        f->edtResp->setText(QString::number(pessoa));
        f->edtData->SetData(hoje);
        f->btnPesquisarClick();
        return f;
    }
    // F6 works on the current row and toggles it, so a second call for the same row unselects it.
    // Rows count from 1, below the heading.
    static void seleciona(TFormFinancQuitacaoLtReg &f, int linha)
    {
        f.grid()->SetRow(linha);
        f.btnF6Click();
    }

    // The chart the posting uses: 1.01 cash (fixed account of batch 1), 3.01 sales,
    // 3.02 interest, 3.03 fines, 4.01 discounts; the x.00 groups are synthetic.
    void plano()
    {
        // The tests check several accounts by their number rather than their dotted code: cash is
        // 2, sales 4 and discounts 8. The shortcut 41 also leads to 8.
        exec(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, atalho, inativar, movto) VALUES "
                            "(1, '1.00.00.00.00', 'ATIVO', 0, '0', 'C'), (2, '1.01.00.00.00', 'CAIXA', 0, '0', 'C'), "
                            "(3, '3.00.00.00.00', 'RECEITAS', 0, '0', 'C'), (4, '3.01.00.00.00', 'VENDAS', 0, '0', 'C'), "
                            "(5, '3.02.00.00.00', 'JUROS RECEBIDOS', 32, '0', 'C'), "
                            "(6, '3.03.00.00.00', 'MULTAS RECEBIDAS', 33, '0', 'C'), "
                            "(7, '4.00.00.00.00', 'DESPESAS', 0, '0', 'D'), (8, '4.01.00.00.00', 'DESCONTOS', 41, '0', 'D')"));
        // the new database comes with cost centre 1 "GERAL"
        Config(QStringLiteral("GrBaixaAutomatizada"), QStringLiteral("TRUE"));
    }
    // Inserts a batch of today, open (A), for branch 1. An empty cntfixo makes a batch without a
    // fixed account, for which the batch choice demands one.
    void lote(int codigo, const QString &cntfixo = QStringLiteral("1.01.00.00.00"))
    {
        exec(QStringLiteral("INSERT INTO gr_arq (codigo, data, posicao, codfil, diario, obs, cntfixo) "
                            "VALUES (:c, :d, 'A', 1, :d, 'LOTE DO DIA', :f)"),
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))}, {QStringLiteral("f"), cntfixo}});
    }

    // Plays the person at the posting's dialogs: the single batch confirmed,
    // every document on 3.01 / centre 1, and, per document row, the
    // adjustment dialog answered with `ajustes` (first account, value,
    // second account, fine).
    struct Ajuste { QString conta1; const char *valor; QString conta2; const char *multa; };
    // The script is called for each dialog that opens and picks its part by the dialog's type.
    // Option 0 confirms the batch, 1 cancels and a negative value marks nothing. The arguments are
    // captured by copy, so the script stays valid after this method returns.
    void roteiro(const QList<Ajuste> &ajustes = {}, int opcao = 0, const QString &contaDocumento = QStringLiteral("3.01.00.00.00"))
    {
        Dialogos::SetRoteiro([=, this](QDialog &d) {
            if (auto *e = qobject_cast<TFormEscolheOpcao *>(&d)) {
                // Kept so that a test can check which questions came up and how often.
                titulos << e->windowTitle();
                if (opcao >= 0) {
                    e->Marca(opcao);
                    e->btnOkClick();
                }
            } else if (auto *s = qobject_cast<TFormFinancGrSelecionaConta *>(&d)) {
                for (int r = 1; r < s->grid->RowCount(); ++r) {
                    // The account and centre buttons write to the current row, so the row is set
                    // before either is clicked.
                    s->grid->SetRow(r);
                    s->edtConta->setText(contaDocumento);
                    s->btnContaClick();
                    s->edtCentroCusto->setText(QStringLiteral("1"));
                    s->btnCentroCustoClick();
                    // Rows start at 1 and the list at 0, hence r - 1. The button opens the
                    // adjustment dialog, which comes back into this same script through the branch
                    // below; documents beyond the list get no adjustment.
                    if (r - 1 < ajustes.size()) s->btnDescAcresClick();
                }
                // A refusal raised by OK is contained here instead of passing out through the
                // script.
                ExecutaProtegido([s] { s->btnOkClick(); });
            } else if (auto *a = qobject_cast<TFormFinancGrSelecionaContaAcrescimoDesconto *>(&d)) {
                // Counts adjustment dialogs over the whole test, not per script: installing a new
                // script does not set it back to zero.
                const Ajuste &x = ajustes.value(ajusteAtual++);
                a->edtConta3->setText(x.conta1);
                a->edtJuros->SetValor(R(x.valor));
                // The second account and the fine are optional; a discount uses just the first
                // pair.
                if (!x.conta2.isEmpty()) a->edtConta4->setText(x.conta2);
                if (x.multa) a->edtMulta->SetValor(R(x.multa));
                ExecutaProtegido([a] { a->btnOkClick(); });
            }
        });
    }
    struct Linha { QString conta2; QString movto; QString historico; Currency valor; int codfinanc; bool vinculada; QString flag; };
    // Reads the lines of batch 1 in posting order. On the way it checks that each one is on the
    // cash account, number 2, and on centre 1, and that a linked line points to the unlinked line
    // before it, so a main line must precede its interest, fine or discount.
    QList<Linha> linhasRazao()
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT i.id, i.conta1, p.conta, i.movto, i.historico, i.valor, i.codfinanc, i.id_vinc, "
                                    "i.flagdesc, i.cntcusto FROM gr_arqi i JOIN gr_placon p ON p.codigo = i.conta2 "
                                    "WHERE i.codigo = 1 ORDER BY i.seq"),
                     &q);
        QList<Linha> r;
        int principal = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_EQ(q.FieldByName(QStringLiteral("conta1")).AsInteger(), 2);
            EXPECT_EQ(q.FieldByName(QStringLiteral("cntcusto")).AsInteger(), 1);
            const int vinc = q.FieldByName(QStringLiteral("id_vinc")).AsInteger();
            // An id_vinc of zero marks a main line; its id becomes the one that the following
            // linked lines must carry.
            if (vinc == 0)
                principal = q.FieldByName(QStringLiteral("id")).AsInteger();
            else
                EXPECT_EQ(vinc, principal);
            r.append({q.FieldByName(QStringLiteral("conta")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("movto")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("historico")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("valor")).AsCurrency(), q.FieldByName(QStringLiteral("codfinanc")).AsInteger(),
                      vinc != 0, q.FieldByName(QStringLiteral("flagdesc")).AsString().trimmed()});
        }
        return r;
    }
    // In these tests L means settled and posted, P settled without posting. MAX picks the highest
    // letter, so this suits a test with a single operation.
    QString localOp() { return texto(QStringLiteral("SELECT MAX(localop) FROM recop")); }
    // The argument is appended as it stands, so callers may add a WHERE after the table name.
    int contagem(const QString &tabela) { return inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }
    Currency aberto(int cod) { return moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), cod}}); }

    QDate hoje;
    mutable QStringList titulos;
    mutable int ajusteAtual = 0;
};

TEST_F(QuitacaoLoteTest, SelecaoOfereceJurosComoAcrescimoEPercentualZera)
{
    Config(QStringLiteral("RECJUROS"), QStringLiteral("1"));
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(-5), R("100"));   // 5 % interest + 2 % fine = 7,00
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(-2), R("50"));    // 1,00 + 1,00
    receber(3, QStringLiteral("NT-000003"), 10, hoje.addDays(10), R("30"));
    auto f = abre();
    // One heading row plus three documents.
    EXPECT_EQ(f->grid()->RowCount(), 4);
    EXPECT_EQ(f->pnlValorDeb->text(), QStringLiteral("180,00 "));
    // The panel adds up the charges of the loaded documents, 7,00 + 2,00, before anything is
    // selected; the third is not due yet and adds nothing.
    EXPECT_EQ(f->pnlAcres->text(), QStringLiteral("9,00 "));
    EXPECT_FALSE(f->edtResp->isEnabled());

    seleciona(*f, 1);
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cSelecionado, 1), QStringLiteral("*"));
    EXPECT_EQ(f->edtVSelect->Valor(), R("100"));
    EXPECT_EQ(f->edtDescAcres->Valor(), R("7"));
    EXPECT_EQ(f->edtValorTot->Valor(), R("107"));
    seleciona(*f, 2);
    EXPECT_EQ(f->edtDescAcres->Valor(), R("9"));
    EXPECT_EQ(f->edtValorTot->Valor(), R("159"));

    // Index 1 turns the adjustment into a percentage. The offered 9,00 is cleared with the switch,
    // otherwise it would be read as 9 percent.
    f->boxDescAcres->setCurrentIndex(1);
    f->boxDescAcresClick();
    EXPECT_EQ(f->edtDescAcres->Valor(), Currency());
    EXPECT_EQ(f->edtValorTot->Valor(), R("150"));

    // unselecting gives its interest back out of the offer
    seleciona(*f, 1);
    EXPECT_EQ(f->edtVSelect->Valor(), R("50"));
    // Only the second document is still selected, so the offer is its own 2,00, in money again.
    EXPECT_EQ(f->edtDescAcres->Valor(), R("2"));
}

TEST_F(QuitacaoLoteTest, PercentualEDescontoRepartido)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("33.33"));
    receber(3, QStringLiteral("NT-000003"), 10, hoje.addDays(7), R("50"));
    auto f = abre();
    seleciona(*f, 1);
    seleciona(*f, 2);
    f->boxDescAcres->setCurrentIndex(1);
    f->boxDescAcresClick();
    f->edtDescAcres->SetValor(R("10"));
    f->edtDescAcresExit();
    EXPECT_EQ(f->edtValorTot->Valor(), R("146.66"));   // 13,333 rounded to 13,33

    // 10,00 off 100,00 and 50,00: shares of -6,67 and -3,33
    seleciona(*f, 2);
    seleciona(*f, 3);
    // The -10 is taken as money: 150 - 10 = 140, where 10 percent would give 135. Changing the
    // selection has taken the box out of percentage mode.
    f->edtDescAcres->SetValor(R("-10"));
    f->edtDescAcresExit();
    EXPECT_EQ(f->edtValorTot->Valor(), R("140"));
    // Paying exactly the adjusted total is what lets both documents close below.
    f->edtDinheiro->SetValor(R("140"));
    f->btnF7Click();
    // 10,00 x 100 / 150 rounds to 6,67, and the second document takes the remaining 3,33.
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 1")), R("-6.67"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 3")), R("-3.33"));
    EXPECT_EQ(contagem(QStringLiteral("receber WHERE posicao = 'PG'")), 2);
    // Document 2 was unselected before the payment and must keep its full open amount.
    EXPECT_EQ(aberto(2), R("33.33"));
    EXPECT_EQ(localOp(), QStringLiteral("P"));
    // a new entry follows the committed one
    EXPECT_TRUE(f->edtResp->isEnabled());
    EXPECT_TRUE(f->grid()->Vazia());
}

TEST_F(QuitacaoLoteTest, DescontoSobreSeteDocumentosQuitaTodos)
{
    // 1,00 over seven documents of 10,00: each share rounds to 0,14 and two
    // cents would be left open on the last one without the remainder
    for (int i = 1; i <= 7; ++i)
        receber(i, QStringLiteral("NT-%1").arg(i, 6, 10, QLatin1Char('0')), 10, hoje.addDays(i), R("10"));
    auto f = abre();
    f->btnSelectTodosClick();
    EXPECT_EQ(f->edtVSelect->Valor(), R("70"));
    f->edtDescAcres->SetValor(R("-1"));
    f->edtDescAcresExit();
    // The payment is taken from the screen's total, 70,00 - 1,00 = 69,00.
    f->edtDinheiro->SetValor(f->edtValorTot->Valor());
    f->btnF7Click();
    EXPECT_EQ(contagem(QStringLiteral("receber WHERE posicao = 'PG' AND valorab = 0")), 7);
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(descacres) FROM recebido")), R("-1"));
    // Six shares of 0,14 make 0,84, so the seventh takes 1,00 - 0,84 = 0,16 and closes at 9,84.
    EXPECT_EQ(moeda(QStringLiteral("SELECT descacres FROM recebido WHERE codigo = 7")), R("-0.16"));
}

TEST_F(QuitacaoLoteTest, PagamentoAcimaDoTotalRecusadoEAbaixoQuitaNaOrdem)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("50"));
    auto f = abre();
    f->btnSelectTodosClick();
    // A single cent over the total is enough for a refusal, and the recop count below shows that
    // it comes before anything is written.
    f->edtDinheiro->SetValor(R("150.01"));
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Valor informado é maior que o valor total.\n\n  Total:          R$ 150,00\n"
                                                 "  Informado: R$ 150,01"));
    EXPECT_EQ(contagem(QStringLiteral("recop")), 0);

    // The refused attempt leaves the selection in place, so only the payment is changed. Of
    // 120,00, the first document takes 100,00 and the second 20,00, which leaves 30,00 open.
    f->edtDinheiro->SetValor(R("120"));
    f->btnF7Click();
    EXPECT_EQ(aberto(1), Currency());
    EXPECT_EQ(aberto(2), R("30"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 2")), QStringLiteral("AB"));
}

TEST_F(QuitacaoLoteTest, FinalizacaoRecusadaDevolveJurosEAjustesDosDocumentos)
{
    Config(QStringLiteral("RECJUROS"), QStringLiteral("1"));
    Config(QStringLiteral("RECMULTA"), QStringLiteral("2"));
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(-5), R("100"));   // 7,00 of interest and fine
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(-2), R("50"));    // 2,00
    auto f = abre();
    seleciona(*f, 1);
    // Replaces the 7,00 of charges offered with a discount, so the total is 90,00 and the payment
    // of 200,00 is refused.
    f->edtDescAcres->SetValor(R("-10"));
    f->edtDescAcresExit();
    f->edtDinheiro->SetValor(R("200"));
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Valor informado é maior que o valor total.")));
    // the refused finalization leaves the late charges as loaded
    seleciona(*f, 2);
    // 7,00 + 2,00 offered again. If the refused attempt had left the -10,00 on the document or
    // dropped its charges, this sum would differ.
    EXPECT_EQ(f->edtDescAcres->Valor(), R("9"));
}

TEST_F(QuitacaoLoteTest, GerencialRecusadoDepoisDosDialogosNaoLevaODescontoAdiante)
{
    plano();
    lote(1);
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    auto f = abre();
    seleciona(*f, 1);
    f->edtDescAcres->SetValor(R("-10"));
    f->edtDescAcresExit();
    // With the discount the total is 90,00, so 95,00 is too much, although it is below the
    // document's 100,00.
    f->edtDinheiro->SetValor(R("95"));
    roteiro({{QStringLiteral("4.01.00.00.00"), "10", QString(), nullptr}});
    // the discount is given an account, then the payment is refused
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Valor informado é maior que o valor total.")));
    EXPECT_EQ(contagem(QStringLiteral("gr_arqi")), 0);

    // finalized again without the discount: no discount line is posted
    f->edtDescAcres->SetValor(Currency());
    f->edtDescAcresExit();
    f->edtDinheiro->SetValor(R("100"));
    // The new script gives no adjustment, so a discount line in the ledger could only be left over
    // from the refused attempt.
    roteiro();
    f->btnF7Click();
    const auto l = linhasRazao();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].valor, R("100"));
    EXPECT_FALSE(l[0].vinculada);
}

TEST_F(QuitacaoLoteTest, AlteraPortadorDaLinhaOuDosSelecionados)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("50"));
    receber(3, QStringLiteral("NT-000003"), 10, hoje.addDays(7), R("20"));
    // Gives document 2 another bearer, so that the notes below show whether each row names its own
    // previous bearer.
    exec(QStringLiteral("UPDATE receber SET portador = 3 WHERE codigo = 2"));
    auto f = abre();
    const auto escolhe = [this](const QString &nome) {
        // Answers the lookup by searching for the name and choosing it. The cast is unchecked, so
        // the browser must be the only dialog opened while this script is installed.
        Dialogos::SetRoteiro([nome](QDialog &d) {
            auto &b = static_cast<TFormBrowser &>(d);
            ASSERT_TRUE(b.Pesquisa(nome));
            b.Escolhe();
        });
    };
    // "No": only the current row, though another is selected
    seleciona(*f, 1);
    f->grid()->SetRow(2);
    escolhe(QStringLiteral("BANCO X"));
    // The question is whether the change goes to the selected rows too; with no, row 1 keeps its
    // bearer although it is selected.
    mensagens.respostas = {false};
    f->btnPortadorClick();
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cPortador, 2), QStringLiteral("2.BANCO X"));
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cObs, 2), QStringLiteral(" - Portador alterado de 3.COBRANCA para 2.BANCO X"));
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cPortador, 1), QStringLiteral("1.CARTEIRA"));

    // "Yes": every selected row and the current one, each naming its own previous bearer
    f->grid()->SetRow(3);
    // Row 1 is selected and row 3 is current, so both change. Row 2 is neither and keeps the note
    // from the first change.
    escolhe(QStringLiteral("COBRANCA"));
    mensagens.respostas = {true};
    f->btnPortadorClick();
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cObs, 1), QStringLiteral(" - Portador alterado de 1.CARTEIRA para 3.COBRANCA"));
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cObs, 3), QStringLiteral(" - Portador alterado de 1.CARTEIRA para 3.COBRANCA"));
    EXPECT_EQ(f->grid()->Cells(TFormFinancQuitacaoLtReg::cObs, 2), QStringLiteral(" - Portador alterado de 3.COBRANCA para 2.BANCO X"));

    // the settlement writes bearer and note of the settled documents
    f->edtDinheiro->SetValor(R("100"));
    f->btnF7Click();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 1")), 3);
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM receber WHERE codigo = 1")), QStringLiteral("- Portador alterado de 1.CARTEIRA para 3.COBRANCA"));
    // Row 3 was changed on the grid but not selected for settlement, so its stored bearer is still
    // 1.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 3")), 1);

    // Closing the lookup without a choice must abort the change with its own message.
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    auto g = abre();
    g->grid()->SetRow(1);
    EXPECT_THROW(g->btnPortadorClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Portador não selecionado"));
}

TEST_F(QuitacaoLoteTest, VisualizaOperacaoComChequesECartoes)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("50"));
    // The operation is created through the controller, without the entry screen, so the form under
    // test has only stored rows to rebuild its view from.
    tCtrlFinanc e;
    e.SetUsuario(1);
    e.SetFilial(1);
    e.Extrato(10, QStringLiteral("AB"), QDateTime(hoje, QTime(0, 0)));
    e.Seleciona(1, true);
    e.Seleciona(2, true);
    for (auto &d : e.Doctos) d->DtQuitado = hoje;
    // Shared over 100,00 and 50,00 as -6,67 and -3,33, which explains the 93,33 expected on the
    // grid.
    e.RateiaDescAcres(R("-10"));
    int op = 0;
    {
        // The settlement has to be confirmed before the block ends to be kept; the rows inserted
        // afterwards refer to its number.
        TransacaoSql t;
        op = e.Quita(QStringLiteral("L"), QStringLiteral("PAGO NO BALCAO"), R("140"), Currency(), Currency());
        t.Confirma();
    }
    // a cheque received and a card item paid through the operation
    exec(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, processo, "
                        "fprocesso) VALUES (50, 'CH-000123', 10, 'AB', '1', :d, :d, 40, 40, :op, 'F'), "
                        "(51, 'CT-000777', 10, 'PG', '2', :d, :d, 25, 0, 0, NULL)"),
         {{QStringLiteral("d"), QDateTime(hoje.addDays(30), QTime(0, 0))}, {QStringLiteral("op"), op}});
    exec(QStringLiteral("INSERT INTO admc (codigo, nome, resp, ndias, codfil) VALUES (1, 'VISA', 10, 30, 0)"));
    // The card item is tied to the operation by codop_dopaf and to its receivable, 51, by
    // codreceber. The cheque carries the operation's number in its own processo.
    exec(QStringLiteral("INSERT INTO icartao (nvenda, admc, autorizacao, valor, codreceber, codop_dopaf) "
                        "VALUES (9, 1, 'AUT77', 25, 51, :op)"),
         {{QStringLiteral("op"), op}});

    TFormFinancQuitacaoLtReg f;
    f.Receber = true;
    // A tag set before show makes the form open that operation for viewing instead of starting a
    // new entry.
    f.SetTag(op);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quitação de Documentos nº %1 :: L").arg(op, 4, 10, QLatin1Char('0')));
    ASSERT_EQ(f.gridTransf->RowCount(), 3);
    EXPECT_EQ(f.gridTransf->Cells(0, 1), QStringLiteral("CH-000123"));
    // A card is listed by its authorization and instalment, AUT77 and 2, not by the receivable's
    // own number CT-000777.
    EXPECT_EQ(f.gridTransf->Cells(0, 2), QStringLiteral("CT-AUT77/2"));
    EXPECT_EQ(f.gridTransf->Cells(4, 2), QStringLiteral("0,00 "));
    EXPECT_TRUE(f.pnlTransf->isVisible());
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(TFormFinancQuitacaoLtReg::cAberto, 1), QStringLiteral("93,33 "));
    EXPECT_EQ(f.grid()->Cells(TFormFinancQuitacaoLtReg::cDataQuitacao, 1), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.edtNomeResp->text(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(f.edtObs->toPlainText(), QStringLiteral("PAGO NO BALCAO"));
    EXPECT_EQ(f.edtVSelect->Valor(), R("150"));
    EXPECT_EQ(f.edtDescAcres->Valor(), R("-10"));
    EXPECT_EQ(f.edtDinheiro->Valor(), R("140"));
    EXPECT_EQ(f.edtCheque->Valor(), R("40"));
    EXPECT_EQ(f.edtOutros->Valor(), R("25"));
    // In view mode the total adds up what was received, 140 + 40 + 25 = 205, and not the documents
    // less the discount, which would be 140.
    EXPECT_EQ(f.edtValorTot->Valor(), R("205"));
    EXPECT_TRUE(f.edtOutros->isVisible());
    EXPECT_FALSE(f.Controle(QStringLiteral("btnF7"))->isVisible());
    EXPECT_FALSE(f.btnF6->isVisible());
    // no selection in view mode
    f.grid()->SetRow(1);
    // The button is hidden, but its handler can still be called, so the handler itself must ignore
    // the selection.
    f.btnF6Click();
    EXPECT_TRUE(f.grid()->Cells(TFormFinancQuitacaoLtReg::cSelecionado, 1).isEmpty());
}

TEST_F(QuitacaoLoteTest, GerencialSemPerguntaJurosEMultaVinculados)
{
    plano();
    lote(1);
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    auto f = abre();
    seleciona(*f, 1);
    // The 12,00 is split in the adjustment dialog into 10,00 of interest and 2,00 of fine, which
    // must use up the whole surcharge.
    f->edtDescAcres->SetValor(R("12"));
    f->edtDescAcresExit();
    f->edtDinheiro->SetValor(R("112"));
    roteiro({{QStringLiteral("3.02.00.00.00"), "10", QStringLiteral("3.03.00.00.00"), "2"}});
    f->btnF7Click();
    // Comparing the whole list also proves that the batch was asked for just once.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("1 movimento encontrado, confirma baixa nessa conta?")});
    EXPECT_EQ(localOp(), QStringLiteral("L"));
    const auto l = linhasRazao();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].conta2, QStringLiteral("3.01.00.00.00"));
    EXPECT_EQ(l[0].movto, QStringLiteral("C"));
    EXPECT_EQ(l[0].historico, QStringLiteral("VENDAS"));
    EXPECT_EQ(l[0].valor, R("100"));
    EXPECT_EQ(l[0].codfinanc, 1);
    EXPECT_FALSE(l[0].vinculada);
    // The history joins the kind of adjustment and the account's name, hence the repeated word;
    // the main line has the account's name alone.
    EXPECT_EQ(l[1].historico, QStringLiteral("JUROS JUROS RECEBIDOS"));
    EXPECT_EQ(l[1].valor, R("10"));
    EXPECT_EQ(l[1].movto, QStringLiteral("C"));
    EXPECT_TRUE(l[1].vinculada);
    // The document's number is on the main line only; the interest is traced to it through
    // id_vinc. The three lines, 100,00 + 10,00 + 2,00, make up the 112,00 paid.
    EXPECT_EQ(l[1].codfinanc, 0);
    EXPECT_EQ(l[2].historico, QStringLiteral("MULTA MULTAS RECEBIDAS"));
    EXPECT_EQ(l[2].valor, R("2"));
    EXPECT_TRUE(l[2].vinculada);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
}

TEST_F(QuitacaoLoteTest, GerencialDescontoEDoisDocumentos)
{
    plano();
    lote(1);
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    receber(2, QStringLiteral("NT-000002"), 10, hoje.addDays(6), R("50"));
    {
        // 10,00 off 100,00 paid with 90,00: 90,00 C and a discount line of 10,00 D
        auto f = abre();
        seleciona(*f, 1);
        f->edtDescAcres->SetValor(R("-10"));
        f->edtDescAcresExit();
        f->edtDinheiro->SetValor(R("90"));
        roteiro({{QStringLiteral("4.01.00.00.00"), "10", QString(), nullptr}});
        f->btnF7Click();
        const auto l = linhasRazao();
        ASSERT_EQ(l.size(), 2);
        // The main line carries the 90,00 received, not the document's 100,00. The discount is a
        // debit, marked by flagdesc 1 and linked to it.
        EXPECT_EQ(l[0].valor, R("90"));
        EXPECT_EQ(l[0].movto, QStringLiteral("C"));
        EXPECT_EQ(l[0].flag, QStringLiteral("0"));
        EXPECT_EQ(l[1].valor, R("10"));
        EXPECT_EQ(l[1].movto, QStringLiteral("D"));
        EXPECT_EQ(l[1].flag, QStringLiteral("1"));
        EXPECT_EQ(l[1].historico, QStringLiteral("DESCONTO DESCONTOS"));
        EXPECT_TRUE(l[1].vinculada);
    }
    // linhasRazao reads whatever batch 1 holds, so the lines of the first settlement are removed
    // before the second is checked.
    exec(QStringLiteral("DELETE FROM gr_arqi"));
    // Customer 10 still has document 2 open; a second customer keeps it out of the selection of
    // everything.
    cliente(11, QStringLiteral("MARIA SOUZA"));
    receber(3, QStringLiteral("NT-000003"), 11, hoje.addDays(5), R("100"));
    receber(4, QStringLiteral("NT-000004"), 11, hoje.addDays(6), R("50"));
    {
        // 100,00 + 50,00 paid with 120,00, no adjustment: 100,00 and 20,00
        auto f = abre(true, 11);
        f->btnSelectTodosClick();
        f->edtDinheiro->SetValor(R("120"));
        roteiro();
        f->btnF7Click();
        const auto l = linhasRazao();
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].codfinanc, 3);
        EXPECT_EQ(l[0].valor, R("100"));
        // The first document uses up 100,00 of the payment, so the second is posted with the 20,00
        // left and not with its face value.
        EXPECT_EQ(l[1].codfinanc, 4);
        EXPECT_EQ(l[1].valor, R("20"));
    }
}

TEST_F(QuitacaoLoteTest, GerencialCancelamentosNaoGravamNada)
{
    plano();
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    // With this setting on, F7 asks before posting. The last case answers no, which must still
    // leave the documents settled.
    Config(QStringLiteral("GrBaixaAutoPergunta"), QStringLiteral("TRUE"));
    auto f = abre();
    seleciona(*f, 1);
    f->edtDinheiro->SetValor(R("100"));

    // no open batch: the register opens, then the user finalizes again
    int registros = 0;
    // Stands in for the batch register, so the test only counts that it was opened. The lambda
    // refers to a local variable; TearDown removes it.
    TFormFinancQuitacaoLtReg::SetAbridorRegistroLote([&] { ++registros; });
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_EQ(registros, 1);
    // Another message follows this one, so it is searched for among the texts rather than taken as
    // the last.
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Não existe movimento aberto do dia!")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Finalize o processo novamente!"));
    EXPECT_EQ(contagem(QStringLiteral("recop")), 0);

    // "&2.Cancelar" on the single batch
    lote(1);
    // Option 1 is the cancel choice. The same form is used again, as the aborted attempts leave
    // its selection and payment usable.
    roteiro({}, 1);
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Operação Cancelada!"));
    // Counts cannot be negative, so a sum of zero proves that each of the three tables is empty.
    EXPECT_EQ(contagem(QStringLiteral("recop")) + contagem(QStringLiteral("recebido")) + contagem(QStringLiteral("gr_arqi")), 0);

    // the posting refused at the question: settled with "P" and no lines
    mensagens.respostas = {false};
    f->btnF7Click();
    EXPECT_EQ(localOp(), QStringLiteral("P"));
    EXPECT_EQ(contagem(QStringLiteral("gr_arqi")), 0);
}

TEST_F(QuitacaoLoteTest, LoteEncerradoAntesDaGravacaoDesfazTudo)
{
    plano();
    lote(1);
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    auto f = abre();
    seleciona(*f, 1);
    f->edtDinheiro->SetValor(R("100"));
    // the batch is closed at another workstation while the accounts are chosen
    Dialogos::SetRoteiro([this](QDialog &d) {
        if (auto *s = qobject_cast<TFormFinancGrSelecionaConta *>(&d)) {
            // The batch has already been picked when this runs, so its closing can only be noticed
            // when the line is written.
            exec(QStringLiteral("UPDATE gr_arq SET posicao = 'F' WHERE codigo = 1"));
            s->edtConta->setText(QStringLiteral("3.01.00.00.00"));
            s->btnContaClick();
            s->edtCentroCusto->setText(QStringLiteral("1"));
            s->btnCentroCustoClick();
            s->btnOkClick();
        } else if (auto *e = qobject_cast<TFormEscolheOpcao *>(&d)) {
            e->Marca(0);
            e->btnOkClick();
        }
    });
    EXPECT_THROW(f->btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O lote 1 não está mais aberto: a linha não foi gravada."));
    // The settlement must go back together with the refused ledger line: no operation, no receipt
    // and no posting, with the document still open at 100,00.
    EXPECT_EQ(contagem(QStringLiteral("recop")) + contagem(QStringLiteral("recebido")) + contagem(QStringLiteral("gr_arqi")), 0);
    EXPECT_EQ(aberto(1), R("100"));
}

TEST_F(QuitacaoLoteTest, DialogosDoGerencialRecusam)
{
    plano();
    receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(5), R("100"));
    // The dialogs are opened over a controller of their own, without the entry screen, so what
    // they write to the document can be read straight from it.
    tCtrlFinanc c;
    c.Extrato(10, QStringLiteral("AB"), QDateTime(hoje, QTime(0, 0)));
    c.Seleciona(1, true);

    // a synthetic account is refused for the settlement's lines
    TFormFinancGrSelecionaConta s(c, R("-10"));
    s.grid->SetRow(1);
    s.edtConta->setText(QStringLiteral("3.00.00.00.00"));
    EXPECT_THROW(s.btnContaClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    // The refused group account must leave the row's account cell empty.
    EXPECT_TRUE(s.grid->Cells(6, 1).isEmpty());
    s.edtConta->setText(QStringLiteral("3.01.00.00.00"));
    s.btnContaClick();
    // OK refuses one lack at a time: with the account in place it asks for the cost centre, and
    // after that for the adjustment still to be assigned.
    EXPECT_THROW(s.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Insira centro de custo para todos os registros!"));
    s.edtCentroCusto->setText(QStringLiteral("1"));
    s.btnCentroCustoClick();
    EXPECT_EQ(s.grid->Cells(5, 1), QStringLiteral("1.GERAL"));
    EXPECT_THROW(s.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Faça lançamento de todo o valor de Desconto/Acréscimo!"));
    EXPECT_EQ(s.lblRestante->text(), QStringLiteral("Desconto: 10,00"));

    // reassigning a row gives its earlier amount back first
    const auto desconto = [&](const char *valor) {
        // Enters the discount by shortcut 41, which the exit handler turns into account
        // 4.01.00.00.00. The refusal of too large a value is contained, so the messages can be
        // checked afterwards.
        Dialogos::SetRoteiro([valor](QDialog &d) {
            auto &a = static_cast<TFormFinancGrSelecionaContaAcrescimoDesconto &>(d);
            a.edtAtalho3->setText(QStringLiteral("41"));
            a.edtAtalho3Exit();
            a.edtJuros->SetValor(R(valor));
            ExecutaProtegido([&a] { a.btnOkClick(); });
        });
        s.btnDescAcresClick();
    };
    desconto("4");
    EXPECT_EQ(s.Restante(), R("6"));
    // Only 6,00 is left after the first 4,00, so 10,00 fits just because the row's earlier amount
    // is returned before the new one is taken.
    desconto("10");
    EXPECT_EQ(s.Restante(), Currency());
    EXPECT_EQ(s.grid->Cells(7, 1), QStringLiteral("4.01.00.00.00 - R$ 10,00"));
    // One cent over the 10,00 available. The refusal keeps the earlier assignment, as the
    // document's ValorDesconto of 10,00 shows after OK.
    desconto("10.01");
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("valores são maiores que o total a ser lançado!"));
    s.btnOkClick();
    // These are account numbers, not dotted codes: 4 is 3.01.00.00.00, and the discount's 8 is
    // 4.01.00.00.00.
    EXPECT_EQ(c.Docto(0).GrConta, 4);
    EXPECT_EQ(c.Docto(0).CntCusto, 1);
    EXPECT_EQ(c.Docto(0).ValorDesconto, R("10"));
    EXPECT_EQ(c.Docto(0).ContaDesconto, 8);

    // the batch choice: one mark only, its account of group 1 and analytic
    lote(5);
    // Batch 6 has no fixed account, so it can be marked but not confirmed until an account is
    // given.
    lote(6, QString());
    TFormFinacQuitacaoGrBaixa b(gerencial::LotesAbertosDoDia(hoje, 1));
    ASSERT_EQ(b.grid->RowCount(), 3);
    EXPECT_THROW(b.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Selecione algum movimento!"));
    b.grid->SetRow(2);
    b.gridDblClick();
    b.grid->SetRow(1);
    // Row 2 is already marked, so marking row 1 is refused; the mark stays on batch 6.
    EXPECT_THROW(b.gridDblClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Já existe movimento selecionado!"));
    EXPECT_THROW(b.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Selecione uma conta para o movimento selecionado!"));
    // The account goes to the current row, so the cursor has to return from row 1 to the marked
    // batch first.
    b.grid->SetRow(2);
    b.edtConta->setText(QStringLiteral("1.00.00.00.00"));
    EXPECT_THROW(b.btnContaClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    b.edtConta->setText(QStringLiteral("1.01.00.00.00"));
    b.btnContaClick();
    b.btnOkClick();
    EXPECT_TRUE(b.Confirmado());
    EXPECT_EQ(b.Lote(), 6);
    // The account is handed back by its number: 2 is 1.01.00.00.00.
    EXPECT_EQ(b.CodConta(), 2);
}

}  // namespace
