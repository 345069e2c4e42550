// The movement entry form: analytic choices, apportioned and linked lines,
// the refusals of "Incluir", removal of lines with their linked ones, the
// settlement of an attached receivable and its reversal, and F7 writing
// nothing when the settlement is refused.
#include "GerencialTest.h"
#include "common/Povoado.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/UnitGr_MovtoDialogos.h"
#include "finance/management/UnitGr_MovtoReg.h"
#include "finance/management/UnitGr_RecibosReg.h"
#include "finance/management/razao/PlanoContas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

namespace {

// The fixture holds a small chart of accounts and helpers that drive the form the way a user
// would: type into a field, then run its exit handler. Tests read the outcome either from the grid
// with coluna, before saving, or from the database with linhas, after F7. The class sits in an
// unnamed namespace, yet the tests placed after its end can still use it, being in the same source
// file.
class LancamentoGerencialTest : public Povoado<GerencialTest>
{
protected:
    void Povoa() override
    {
        // The codes form a tree, and only accounts with nothing below them accept entries. Here
        // those are 4, 5 and 7 to 10; account 3 is a parent of 4 although it looks as detailed as
        // 5. Tests refer to accounts by number in SQL and by code in the form.
        conta(1, QStringLiteral("1.00.00.00.00"), QStringLiteral("ATIVO"));
        conta(2, QStringLiteral("1.01.00.00.00"), QStringLiteral("DISPONIVEL"));
        conta(3, QStringLiteral("1.01.01.00.00"), QStringLiteral("CAIXAS"));
        conta(4, QStringLiteral("1.01.01.01.01"), QStringLiteral("CAIXA LOJA"));
        conta(5, QStringLiteral("1.01.02.00.00"), QStringLiteral("BANCOS"));
        conta(6, QStringLiteral("3.00.00.00.00"), QStringLiteral("RESULTADO"));
        // The 250 is the shortcut typed in the first test to reach this account. Its number, 7, is
        // used for the apportionments and for the receivable's account.
        conta(7, QStringLiteral("3.01.00.00.00"), QStringLiteral("VENDAS"), 250);
        conta(8, QStringLiteral("3.02.00.00.00"), QStringLiteral("DESCONTOS"), 300, QStringLiteral("D"));
        conta(9, QStringLiteral("3.03.00.00.00"), QStringLiteral("JUROS"));
        conta(10, QStringLiteral("3.04.00.00.00"), QStringLiteral("MULTAS"));
        // Only centres 2 and 3 are added here. The tests also count on centre 1, shown as 1.GERAL,
        // being there already.
        centro(2, QStringLiteral("LOJA"));
        centro(3, QStringLiteral("DEPOSITO"));
        cliente(10, QStringLiteral("JOAO DA SILVA"));
        hoje = QDate::currentDate();
    }
    void abre(TFormGr_MovtoReg &f, int lote)
    {
        // The tag carries the batch number and must be set before the form is shown.
        f.SetTag(lote);
        f.show();
    }
    void inicial(TFormGr_MovtoReg &f, const char *c)
    {
        // Setting the text from code does not move the focus, so the exit handler is called by
        // hand. It is what looks up the account and fills the analytic choices.
        f.edtConta1->setText(QString::fromLatin1(c));
        f.edtConta1Exit();
    }
    // Receivable 1 (NT-000001, 100,00, of customer 10, on the sales account 7)
    // and the batch of `data` open in the form, its first account the store's
    // cash.
    void documentoNoLote(TFormGr_MovtoReg &f, const QDate &data)
    {
        receber(1, QStringLiteral("NT-000001"), 10, hoje, R("100"));
        // This account is what the attachment dialog proposes for the document, so tests need not
        // type the line's account.
        exec(QStringLiteral("UPDATE receber SET grconta = 7 WHERE codigo = 1"));
        // The date of the batch decides whether the settlement at F7 is accepted: today passes, a
        // future day is refused.
        lote(1, data);
        abre(f, 1);
        inicial(f, "1.01.01.01.01");
    }
    void contaLinha(TFormGr_MovtoReg &f, const char *c, const char *centroCod = "1")
    {
        f.edtConta2->setText(QString::fromLatin1(c));
        f.edtConta2Exit();
        // An account with an apportionment disables the centre field, since its centres come from
        // the shares. The centre is therefore typed only where the form allows it, and an empty
        // code skips it.
        if (*centroCod && f.edtCntCusto->isEnabled()) {
            f.edtCntCusto->setText(QString::fromLatin1(centroCod));
            f.edtCntCustoExit();
        }
    }
    void extra(QLineEdit *e, const char *c)
    {
        e->setText(QString::fromLatin1(c));
    }
    QString linhas(int lote)
    {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT i.seq, p1.conta, p2.conta, i.movto, i.valor, i.cntcusto, i.posicao, i.flagdesc, "
                                    "COALESCE(v.seq, 0) FROM gr_arqi i LEFT JOIN gr_placon p1 ON p1.codigo = i.conta1 "
                                    "LEFT JOIN gr_placon p2 ON p2.codigo = i.conta2 "
                                    "LEFT JOIN gr_arqi v ON v.id = i.id_vinc WHERE i.codigo = :c ORDER BY i.seq"),
                     {{QStringLiteral("c"), lote}}, &q);
        QStringList s;
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("%1 %2>%3 %4 %5 k%6 %7 d%8 v%9")
                     .arg(q.Fields(0).AsInteger())
                     .arg(q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed(),
                          q.Fields(4).AsCurrency().toDecimalText(2))
                     .arg(q.Fields(5).AsInteger())
                     .arg(q.Fields(6).AsString().trimmed(), q.Fields(7).AsString().trimmed())
                     .arg(q.Fields(8).AsInteger());
        return s.join(u'\n');
    }
    QStringList coluna(TFormGr_MovtoReg &f, int c)
    {
        QStringList s;
        // An empty grid is answered first, and the loop starts at 1 because row 0 holds the
        // titles.
        if (f.grid()->Vazia()) return s;
        for (int r = 1; r < f.grid()->RowCount(); ++r) s << f.grid()->Cells(c, r);
        return s;
    }
    QDate hoje;
};

TEST_F(LancamentoGerencialTest, EscolhasAnaliticasERecusasDoIncluir)
{
    lote(1, hoje);
    TFormGr_MovtoReg f;
    abre(f, 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Módulo Gerencial :: Arquivo nº 0001"));
    inicial(f, "1.01.00.00.00");
    // Account 1.01 is a parent, so the box offers the accounts below it that take entries. 1.01.01
    // is left out because it has 1.01.01.01.01 beneath it.
    EXPECT_EQ(f.boxAnaliticaCnt, QStringList({"1.01.01.01.01", "1.01.02.00.00"}));
    EXPECT_EQ(f.boxAnalitica->itemText(1), QStringLiteral("BANCOS"));
    EXPECT_FALSE(f.boxAnalitica->isHidden());
    inicial(f, "1.01.01.01.01");
    // An account that already takes entries is its own single choice, and the box is hidden
    // because there is nothing to choose.
    EXPECT_EQ(f.boxAnaliticaCnt, QStringList({"1.01.01.01.01"}));
    EXPECT_TRUE(f.boxAnalitica->isHidden());

    // shortcuts fill the accounts
    f.edtAtalho2->setText(QStringLiteral("250"));
    // The argument tells which shortcut field was left, here that of the line account. Shortcut
    // 250 leads to account 3.01, whose name also becomes the history.
    f.edtAtalhoExit(2);
    EXPECT_EQ(ContaDigitada(f.edtConta2), QStringLiteral("3.01.00.00.00"));
    EXPECT_EQ(f.edtHistorico->text(), QStringLiteral("VENDAS"));
    // Emptied so that VENDAS does not stay behind as the history of the line included further
    // down.
    f.edtHistorico->clear();

    // a synthetic line account, the initial account itself
    contaLinha(f, "1.01.01.00.00");
    f.edtValor->SetValor(R("10"));
    // Recusa runs the action and returns the text of the refusal; an empty string, as for the
    // opening balance below, means it was accepted.
    EXPECT_EQ(Recusa([&] { f.btnIncClick(); }), QStringLiteral("O lançamento só pode ser realizado em Conta Analítica."));
    contaLinha(f, "1.01.01.01.01");
    f.edtValor->SetValor(R("10"));
    EXPECT_EQ(Recusa([&] { f.btnIncClick(); }), QStringLiteral("Conta inicial e de lançamento não podem ser iguais."));
    // the opening-balance counterpart passes
    contaLinha(f, "0.00.00.00.00");
    EXPECT_EQ(f.edtNomeConta2->text(), QStringLiteral(" Saldo para aplicação inicial."));
    f.edtValor->SetValor(R("10"));
    EXPECT_EQ(Recusa([&] { f.btnIncClick(); }), QString());
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cConta), QStringList({"0.00.00.00.00"}));
    // The account name on screen has a leading space, but the history written to the line does
    // not.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cHistorico), QStringList({"Saldo para aplicação inicial."}));
    // leaving with a line not saved asks
    mensagens.respostas = {false};
    // The answer "no" was queued beforehand, so closing is given up and the form must still be on
    // screen.
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Deseja abandonar o lançamento?"));

    // a closed batch only shows
    lote(2, hoje, QStringLiteral("F"));
    TFormGr_MovtoReg g;
    abre(g, 2);
    EXPECT_TRUE(g.pnlEntrada->isHidden());
    EXPECT_TRUE(g.findChild<QPushButton *>(QStringLiteral("btnF7"))->isHidden());
}

TEST_F(LancamentoGerencialTest, RateioEmTresCentrosEDescontoVinculadoPeloId)
{
    // The shares are percentages and add up to exactly 100, the odd hundredth going to the last
    // centre. On a value of 100,00 they give 33,33, 33,33 and 33,34. They must be stored before
    // the line is included.
    GravaRateioConta(7, {{*Currency::fromDecimalText(u"33.33"), 1, {}},
                         {*Currency::fromDecimalText(u"33.33"), 2, {}},
                         {*Currency::fromDecimalText(u"33.34"), 3, {}}});
    lote(1, hoje);
    linha(1, "1.01.01.01.01", "3.02.00.00.00", "C", "1");   // a line saved before
    TFormGr_MovtoReg f;
    abre(f, 1);
    QStringList titulos;
    // The script is called for the dialogs the form opens and acts in place of the user. Recording
    // the title also proves that the confirmation appeared exactly once.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *r = qobject_cast<TFormGr_ConfirmaRateio *>(&d)) {
            titulos << r->lblTitulo->text();
            r->btnOkClick();
        }
    });
    inicial(f, "1.01.01.01.01");
    contaLinha(f, "3.01.00.00.00");
    EXPECT_FALSE(f.edtCntCusto->isEnabled());
    f.edtValor->SetValor(R("100"));
    f.btnIncClick();
    EXPECT_EQ(titulos, QStringList({"Confirme valores de Rateio para Conta de Movimentação"}));
    // Row 1 is the line saved before the form was opened, so the first element is skipped to look
    // at the three parts only.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cValor).mid(1), QStringList({"33,33", "33,33", "33,34"}));
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cCentro).mid(1), QStringList({"1.GERAL", "2.LOJA", "3.DEPOSITO"}));

    // a manual line of 100,00 with 5,00 off: a discount line beside it
    contaLinha(f, "3.03.00.00.00");
    f.edtValor->SetValor(R("100"));
    // For a typed line the main value stays at the full 100, and the discount becomes a second
    // line of 5 with the opposite movement, on the account given in edtConta3.
    f.edtVlDescAcres->SetValor(R("-5"));
    f.edtVlDescAcresExit();
    extra(f.edtConta3, "3.02.00.00.00");
    f.btnIncClick();
    const QStringList valores = coluna(f, TFormGr_MovtoReg::cValor);
    ASSERT_EQ(valores.size(), 6);
    EXPECT_EQ(valores.mid(4), QStringList({"100,00", "5,00"}));
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cMov).mid(4), QStringList({"C", "D"}));
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cFlagDesc).value(5), QStringLiteral("1"));
    // At this point the grid holds the saved line, three parts, the main line in row 5 and its
    // discount in row 6. The link is shown as the main line's number on screen, which is
    // provisional until F7.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cVinc).value(5), QStringLiteral("5"));   // the main line as shown

    // meanwhile another workstation adds a line: the numbers shift, the link holds
    linha(1, "1.01.01.01.01", "3.02.00.00.00", "C", "2");
    // a line keeps the time it was entered, not the time of F7
    f.grid()->SetCells(TFormGr_MovtoReg::cDtProc, 5, QStringLiteral("02/01/2026 08:15"));
    f.btnF7Click();
    TQuery e;
    // The line in grid row 5 is saved as number 6, because the line added meanwhile took number 2
    // and pushed the new ones up by one.
    SQL_Consulta(QStringLiteral("SELECT dtstatus FROM gr_arqi WHERE codigo = 1 AND seq = 6"), &e);
    EXPECT_EQ(e.Fields(0).AsDateTime(), QDateTime(QDate(2026, 1, 2), QTime(8, 15)));
    // The discount pointed to 5 on screen and must point to 6 once saved. A link kept as the
    // number seen on screen would now lead to the third apportioned part.
    EXPECT_EQ(linhas(1), QStringLiteral("1 1.01.01.01.01>3.02.00.00.00 C 1.00 k1 F d0 v0\n"
                                        "2 1.01.01.01.01>3.02.00.00.00 C 2.00 k1 F d0 v0\n"
                                        "3 1.01.01.01.01>3.01.00.00.00 C 33.33 k1 F d0 v0\n"
                                        "4 1.01.01.01.01>3.01.00.00.00 C 33.33 k2 F d0 v0\n"
                                        "5 1.01.01.01.01>3.01.00.00.00 C 33.34 k3 F d0 v0\n"
                                        "6 1.01.01.01.01>3.03.00.00.00 C 100.00 k1 F d0 v0\n"
                                        "7 1.01.01.01.01>3.02.00.00.00 D 5.00 k1 F d1 v6"));
}

TEST_F(LancamentoGerencialTest, JurosEMultaConferemERemoverPrincipalLevaAsVinculadas)
{
    lote(1, hoje);
    TFormGr_MovtoReg f;
    abre(f, 1);
    inicial(f, "1.01.01.01.01");
    contaLinha(f, "3.01.00.00.00");
    f.edtValor->SetValor(R("112"));
    // A positive amount is an increase, already contained in the 112. Leaving the field opens the
    // fourth account as well, since an increase is divided between interest and fine.
    f.edtVlDescAcres->SetValor(R("12"));
    f.edtVlDescAcresExit();
    EXPECT_TRUE(f.edtConta4->isEnabled());
    extra(f.edtConta3, "3.03.00.00.00");
    extra(f.edtConta4, "3.04.00.00.00");
    f.edtJuros->SetValor(R("10"));
    f.edtMulta->SetValor(R("3"));
    // Interest and fine must add up to the increase: 10 + 3 = 13 is refused against 12 and leaves
    // the grid empty, while 10 + 2 passes.
    EXPECT_EQ(Recusa([&] { f.btnIncClick(); }), QStringLiteral("Somatório de Juros e Multa diferete do total de acréscimo."));
    EXPECT_TRUE(f.grid()->Vazia());
    f.edtMulta->SetValor(R("2"));
    f.btnIncClick();
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cConta), QStringList({"3.01.00.00.00", "3.03.00.00.00", "3.04.00.00.00"}));
    // The linked line's history is made of the word JUROS and the main line's history, VENDAS.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cHistorico).value(1), QStringLiteral("JUROS VENDAS"));
    // a second line, then the first main line removed with its two linked ones
    contaLinha(f, "3.02.00.00.00");
    f.edtValor->SetValor(R("7"));
    f.btnIncClick();
    // F3 acts on the current row, so the main line is selected first and the confirmation is
    // queued before the click.
    f.grid()->SetRow(1);
    mensagens.respostas = {true};
    f.btnF3Click();
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cConta), QStringList({"3.02.00.00.00"}));
    // the next line follows the highest number left, never repeating one
    contaLinha(f, "3.01.00.00.00");
    f.edtValor->SetValor(R("8"));
    f.btnIncClick();
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cSeq), QStringList({"004", "005"}));

    // saved lines: the main one marked, and its linked one with it
    lote(2, hoje);
    // The id returned here is what the next line stores as its link.
    const int principal = linha(2, "1.01.01.01.01", "3.01.00.00.00", "C", "100");
    linha(2, "1.01.01.01.01", "3.02.00.00.00", "D", "5", 1, QStringLiteral("DESCONTO"), principal, true);
    linha(2, "1.01.01.01.01", "3.03.00.00.00", "C", "9");
    TFormGr_MovtoReg g;
    abre(g, 2);
    g.grid()->SetRow(1);
    mensagens.respostas = {true};
    g.btnF3Click();
    // Lines already saved stay in the grid and are only marked for exclusion, together with the
    // linked one; new lines, as above, simply disappear. The unrelated third line keeps its state.
    EXPECT_EQ(coluna(g, TFormGr_MovtoReg::cPosicao), QStringList({"Exclusão", "Exclusão", "Fechado"}));
    g.btnF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM gr_arqi WHERE codigo = 2 ORDER BY seq")), QStringLiteral("C"));
    // F7 does not delete the excluded lines: they stay in the table with position C.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_arqi WHERE codigo = 2 AND posicao = 'C'")), 2);
}

TEST_F(LancamentoGerencialTest, DocumentoAnexadoQuitadoExatamenteECancelarEstorna)
{
    TFormGr_MovtoReg f;
    documentoNoLote(f, hoje);
    // One script serves both windows: it picks the record in the query window, and in the
    // attachment dialog it searches, gives the discount and confirms. Exit handlers have to be
    // called here too, as the total is worked out there.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *c = qobject_cast<TFormConsulta *>(&d)) c->Escolhe();
        if (auto *r = qobject_cast<TFormGr_MovtoRegFinanc *>(&d)) {
            r->btnBuscarClick();
            EXPECT_EQ(ContaDigitada(r->edtGrConta), QStringLiteral("3.01.00.00.00"));
            r->edtDescAcres->SetValor(R("-10"));
            r->edtDescAcresExit();
            EXPECT_EQ(r->edtTotal->Valor(), R("90"));
            r->btnOkClick();
        }
    });
    f.btnF2Click();
    // The form receives the net amount, 100 - 10 = 90, unlike a typed line with a discount, where
    // the value entered is the full one.
    EXPECT_EQ(f.edtValor->Valor(), R("90"));
    EXPECT_EQ(f.edtHistorico->text(), QStringLiteral("REC. JOAO DA SILVA."));
    EXPECT_EQ(f.edtDoc->text(), QStringLiteral("NT-000001"));
    EXPECT_EQ(f.edtCodResp->text(), QStringLiteral("10"));
    // Once a document is attached, its number can no longer be edited, which keeps the line
    // matched to the receivable.
    EXPECT_TRUE(f.edtDoc->isReadOnly());
    f.edtCntCusto->setText(QStringLiteral("1"));
    f.edtCntCustoExit();
    extra(f.edtConta3, "3.02.00.00.00");
    // with "RECIBO" the receipt of the money received, to the document's person
    f.cbRecibo->setChecked(true);
    // Report output is replaced by a function that does nothing, so the receipt is recorded
    // without being shown or printed. It is restored right after the inclusion.
    TFormRelat::DefineSaida([](const RelDocumento &, bool, const QString &) {});
    // This replaces the earlier script; from here on only the receipt dialog is expected.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *r = qobject_cast<TFormGr_RecibosReg *>(&d)) r->btnOkClick();
    });
    f.btnIncClick();
    TFormRelat::DefineSaida({});
    EXPECT_EQ(texto(QStringLiteral("SELECT op || '|' || resp || '|' || historico FROM recibos")),
              QStringLiteral("R|10|REC. JOAO DA SILVA."));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valor FROM recibos")), R("90"));
    // The discount is a line of its own, so 90 + 10 accounts for the receivable's full 100.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cValor), QStringList({"90,00", "10,00"}));
    f.btnF7Click();
    // the line carries the money received and the receivable closes
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("0"));
    // The saved line keeps two references: the settlement it caused and the receivable it paid.
    // They are what tie the line to the settlement that a later cancellation reverses.
    const int op = inteiro(QStringLiteral("SELECT codquitacao FROM gr_arqi WHERE codigo = 1 AND seq = 1"));
    EXPECT_GT(op, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT codfinanc FROM gr_arqi WHERE codigo = 1 AND seq = 1")), 1);

    // cancelling the line reverses the settlement
    TFormGr_MovtoReg g;
    // A second form reads the batch back from the database, so the cancellation works on saved
    // lines rather than on what the first form still holds.
    abre(g, 1);
    g.grid()->SetRow(1);
    mensagens.respostas = {true};
    g.btnF3Click();
    g.btnF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    // The open value returns to 100, not 90: the discount is reversed together with the money.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("100"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_arqi WHERE codigo = 1 AND posicao = 'C'")), 2);
}

TEST_F(LancamentoGerencialTest, QuitacaoComDataFuturaRecusadaENadaGravado)
{
    TFormGr_MovtoReg f;
    documentoNoLote(f, hoje.addDays(3));
    // An ordinary, valid line goes in ahead of the refused one. The count of zero below then
    // proves that saving is all or nothing, not merely that the refused line was skipped.
    contaLinha(f, "3.03.00.00.00");
    f.edtValor->SetValor(R("5"));
    f.btnIncClick();
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *c = qobject_cast<TFormConsulta *>(&d)) c->Escolhe();
        if (auto *r = qobject_cast<TFormGr_MovtoRegFinanc *>(&d)) {
            r->btnBuscarClick();
            r->edtDescAcresExit();
            r->btnOkClick();
        }
    });
    f.btnF2Click();
    f.edtCntCusto->setText(QStringLiteral("1"));
    f.edtCntCustoExit();
    f.btnIncClick();
    // Including the line was accepted; the date is only checked when F7 settles the document.
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Data de quitação não pode ser maior que data atual."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_arqi")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    // The form stays open after the refusal.
    EXPECT_TRUE(f.isVisible());
}

}  // namespace

// The line is split in two, but both parts come from one document, so F7 must settle it once and
// not once per part.
TEST_F(LancamentoGerencialTest, DocumentoAnexadoEmContaComRateioQuitadoUmaVez)
{
    GravaRateioConta(7, {{*Currency::fromDecimalText(u"50"), 1, {}}, {*Currency::fromDecimalText(u"50"), 2, {}}});
    TFormGr_MovtoReg f;
    documentoNoLote(f, hoje);
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *c = qobject_cast<TFormConsulta *>(&d)) c->Escolhe();
        if (auto *r = qobject_cast<TFormGr_MovtoRegFinanc *>(&d)) {
            r->btnBuscarClick();
            r->edtDescAcres->SetValor(R("-10"));
            r->edtDescAcresExit();
            r->btnOkClick();
        }
        if (auto *r = qobject_cast<TFormGr_ConfirmaRateio *>(&d)) r->btnOkClick();
    });
    f.btnF2Click();
    f.btnIncClick();
    // The apportionment is applied to the net amount: 100 - 10 = 90, and half to either centre
    // gives 45.
    EXPECT_EQ(coluna(f, TFormGr_MovtoReg::cValor), QStringList({"45,00", "45,00"}));
    f.btnF7Click();
    // the two parts settle the receivable once, with its discount once
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recebido WHERE codigo = 1")), 1);
    // The settlement row records the gross 100 with -10 beside it, so the money received is 90,
    // the sum of the two parts. Settling per part would show up as a second row or a doubled
    // discount.
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(valor) FROM recebido WHERE codigo = 1")), R("100"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(descacres) FROM recebido WHERE codigo = 1")), R("-10"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("0"));
    // Lines without a settlement are filtered out and the rest must share a single number; the
    // count of closed lines below confirms that both parts were saved.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(DISTINCT codquitacao) FROM gr_arqi WHERE codigo = 1 AND codquitacao > 0")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM gr_arqi WHERE codigo = 1 AND posicao = 'F'")), 2);
}

TEST_F(LancamentoGerencialTest, TotalNegativoImportadoNaoFicaParaALinhaSeguinte)
{
    lote(1, hoje);
    TFormGr_MovtoReg f;
    abre(f, 1);
    // The script fills in the dialog's result fields directly, standing in for the search, and the
    // form takes the total and the history from there.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *t = qobject_cast<TFormGr_FiltroVendaLancto *>(&d)) {
            t->ValorTotal = R("-50");
            t->Historico = QStringLiteral("Devoluções no período de 01/01/2027 a 01/01/2027.");
        }
    });
    f.btnLancamentoTotalClick();
    EXPECT_EQ(f.edtValor->Valor(), R("-50"));
    // An imported total may be negative, and the field then remembers the sign apart from what is
    // typed.
    EXPECT_TRUE(f.edtValor->Negativo());
    // the next line's value is typed again and takes no sign
    f.limparGets();
    // Clearing the entry fields must also drop that sign; otherwise a plain 10 typed for the next
    // line would be taken as -10.
    EXPECT_FALSE(f.edtValor->Negativo());
}
