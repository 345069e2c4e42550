/*
 * Drives the note register and its item form without a user: tests fill the controls, call the
 * handlers that leaving a field or pressing a button would run, and read back grid lines, totals
 * and database rows. A line enters through cadGrade(), which completes its CFOP and taxes, and
 * Linha() returns the result. Saving goes through btnF7Click(), and a saved note is reopened by
 * setting its code with SetTag() before show(). Notes generated from other documents arrive
 * through process-wide variables such as NfeNota, NfeItens and OcultarTributos, which the register
 * reads on opening, so the order of filling them and showing the form matters. Tests that replace
 * hooks or switches put them back afterwards.
 */
#include "FiscalTeste.h"

#include "fiscal/UnitFisco_NfRegItem.h"
#include "fiscal/UnitFisco_nfRegReferenciada.h"

#include "fiscal/AcoesFiscal.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/NFeTexto.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/controls/Grade.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCoreApplication>
#include <memory>

// Shared by the register tests and, through NfItemTeste, by those of the item form. In the cases
// below customer 10 is in SP like the firm, customer 30 is in RJ, and branch 3 is under the
// Simples regime.
class NfRegTeste : public FiscalTeste
{
protected:
    std::unique_ptr<TFormFisco_NfReg> nota(int resp, const char *modelo = "55")
    {
        // The item list and note data are global; without this a list left by an earlier step
        // would be loaded into the new register.
        fisco_IniciaNfeItens();   // as the note consult opens an empty register
        auto f = std::make_unique<TFormFisco_NfReg>();
        TFormPadrao::ComboBoxLocate(f->edtModelo, QString::fromLatin1(modelo));
        // Setting a control's value from code does not run the handler a user would trigger, so
        // the handlers for model and recipient are called by hand, each after its value.
        f->edtModeloClick();
        f->edtResp->setText(QString::number(resp));
        f->edtRespExit();
        f->edtEmissao->SetData(QDate::currentDate());
        return f;
    }
    // A line with harmless defaults (IPI 53, PIS and COFINS 07), so that a test sets only the tax
    // it is about.
    static tLinhaNf linha(int produto, Currency quant, Currency unitario, int cfop, const char *cst, Currency aliq = Currency())
    {
        tLinhaNf l;
        l.codigo = produto;
        l.descricao = QStringLiteral("ITEM");
        l.un = QStringLiteral("UN");
        l.quant = quant;
        l.unitario = unitario;
        l.cfop = cfop;
        l.cst = QString::fromLatin1(cst);
        l.aliqIcms = aliq;
        // The ICMS base is filled only when there is a rate: 2 pieces at 10 with 18 % get a base
        // of 20, and without a rate the base stays 0.
        l.baseIcms = aliq > Currency() ? quant * unitario : Currency();
        l.ipiTributo = QStringLiteral("53");
        l.cstPis = l.cstCofins = QStringLiteral("07");
        l.codPisCof = 1;
        l.ncm = QStringLiteral("21069090");
        return l;
    }
    // Reads the amount from text so that values such as 33.33 do not pass through a binary
    // fraction.
    static Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }
    // F7 as the person presses it; true when the note was saved. A refusal's
    // text is left in `aviso` (the base form adds its rollback notice after it).
    bool salva(TFormFisco_NfReg &f)
    {
        mensagens.limpa();
        aviso.clear();
        // Only EAbort counts as a refusal. A database error passes through to the test, which has
        // to expect it itself.
        try {
            f.btnF7Click();
        } catch (const EAbort &) {
            aviso = mensagens.textos().value(0);
            // Reconnects after the aborted save, so the queries that follow in the test do not run
            // on what it left behind.
            dados().Conecta();
            return false;
        }
        return true;
    }
    // Holds the first message of the last refusal; the next call of salva() empties it.
    QString aviso;
};

TEST_F(NfRegTeste, CfopCompletadoPeloEstadoEOperacao)
{
    struct Caso { int resp; int entrada; int cfop; int esperado; };
    // A three-digit CFOP gets its first digit from direction and state: 102 becomes 5102 within
    // SP, 6102 to RJ and 2102 for an entry from RJ. The substitution codes also switch their core,
    // 405 to 6404 for RJ and 404 to 5405 within SP. A full code keeps its first digit, yet 5405
    // still turns into 5404 for customer 30.
    const Caso casos[] = {
        {30, 0, 405, 6404}, {30, 0, 5405, 5404}, {10, 0, 404, 5405}, {30, 1, 102, 2102},
        {30, 0, 6108, 6108}, {30, 0, 102, 6102}, {10, 0, 102, 5102},
    };
    for (const Caso &k : casos) {
        auto f = nota(k.resp);
        // Index 0 of the operation list is entry and index 1 is exit. It is set before the line is
        // placed, because the CFOP is completed at that point.
        f->edtOperacao->setCurrentIndex(k.entrada ? 0 : 1);
        f->cadGrade(linha(1, Currency(1), Currency(10), k.cfop, "000"));
        EXPECT_EQ(f->Linha(1).cfop, k.esperado) << k.cfop << " para " << k.resp;
    }
}

TEST_F(NfRegTeste, ImpostosDaLinha)
{
    auto f = nota(10);
    // deferral: 18 % of 100 less a third deferred
    tLinhaNf d = linha(1, Currency(1), Currency(100), 5101, "051", Currency(18));
    d.percDiferimento = c("33.33");
    f->cadGrade(d);
    // The full ICMS is 18.00; 33.33 % of it is 5.9994, kept as 6.00 deferred, which leaves 12.00
    // due.
    EXPECT_EQ(f->Linha(1).valorIcms, Currency(12));
    EXPECT_EQ(f->Linha(1).valorDiferimento, Currency(6));

    // ST over the line with its IPI
    tLinhaNf st = linha(3, Currency(1), Currency(100), 5401, "010", Currency(18));
    st.mva = Currency(40);
    st.valorIpi = Currency(10);
    f->cadGrade(st);
    // The IPI joins the base before the margin: (100 + 10) x 1.40 = 154. At 18 % that is 27.72,
    // less the line's own ICMS of 18.00, which leaves 9.72.
    EXPECT_EQ(f->Linha(2).baseSt, Currency(154));
    EXPECT_EQ(f->Linha(2).valorSt, c("9.72"));

    // CST 30: exempt itself, so no ICMS of its own on the line, only the ST
    {
        auto g = nota(10);
        tLinhaNf isenta = linha(3, Currency(1), Currency(100), 5403, "030", Currency(18));
        isenta.mva = Currency(40);
        g->cadGrade(isenta);
        EXPECT_EQ(g->Linha(1).baseIcms, Currency());
        EXPECT_EQ(g->Linha(1).valorIcms, Currency());
        EXPECT_EQ(g->Linha(1).baseSt, Currency(140));
        // 140 at 18 % with nothing deducted, because the exempt line has no ICMS of its own.
        EXPECT_EQ(g->Linha(1).valorSt, c("25.20"));
    }

    // PIS/COFINS 01 over the line, freight included; 03 by quantity
    tLinhaNf p = linha(1, Currency(19), Currency(10), 5102, "000");
    p.frete = Currency(10);
    p.cstPis = QStringLiteral("01");
    p.aliqPis = c("1.65");
    p.aliqCofins = c("7.6");
    p.unitario = Currency(10) + c("0.0001");   // another price: a row of its own
    f->cadGrade(p);
    // 19 x 10.0001 is 190.0019; with the freight of 10 the base is kept as 200.00, so the odd
    // price does not show in the taxes.
    EXPECT_EQ(f->Linha(3).basePis, Currency(200));
    EXPECT_EQ(f->Linha(3).valorPis, c("3.30"));
    EXPECT_EQ(f->Linha(3).valorCofins, c("15.20"));
    tLinhaNf q = linha(3, Currency(10), Currency(2), 5102, "000");
    q.cstPis = QStringLiteral("03");
    q.aliqPis = c("0.5");
    f->cadGrade(q);
    // For code 03 the base is the number of pieces and the rate an amount per piece: 10 x 0.50 =
    // 5.00. The price of 2 plays no part.
    EXPECT_EQ(f->Linha(4).basePis, Currency(10));
    EXPECT_EQ(f->Linha(4).valorPis, Currency(5));

    // x929 for a taxpayer: no ICMS, "Outros"
    f->cadGrade(linha(3, Currency(1), Currency(7), 929, "000", Currency(18)));
    // The given code 000 and the 18 % are overridden by the CFOP alone.
    EXPECT_EQ(f->Linha(5).cst, QStringLiteral("090"));
    EXPECT_EQ(f->Linha(5).valorIcms, Currency());
    EXPECT_EQ(f->Linha(5).cfop, 5929);

    // CSOSN 203 on a Simples branch: the exempt bracket with ST, no ICMS of its own either
    {
        auto g = nota(10);
        g->SetCodfil(3);
        tLinhaNf isenta = linha(3, Currency(1), Currency(100), 5403, "203", Currency(18));
        isenta.mva = Currency(40);
        g->cadGrade(isenta);
        EXPECT_EQ(g->Linha(1).baseIcms, Currency());
        EXPECT_EQ(g->Linha(1).valorIcms, Currency());
        EXPECT_EQ(g->Linha(1).baseSt, Currency(140));
        // Only the sign is checked here; the exact amount for code 203 is covered by the next
        // test, which fills the table of internal rates.
        EXPECT_GT(g->Linha(1).valorSt, Currency());
    }
}

// The ST of a line is computed with the destination's internal rate, kept
// as the line's ST rate, less the seller's own ICMS (a Simples seller's as
// a seller outside the Simples would charge it): base x rate less the own
// ICMS gives the amount on every line, and the note saves the rate.
TEST_F(NfRegTeste, SubstituicaoPelaAliquotaInternaDoDestino)
{
    // Rows with the same state as origin and destination hold that state's internal rate, 18 % for
    // SP and 20 % for RJ. The expected amounts below rest on these two.
    exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('SP', 'SP', 18), ('RJ', 'RJ', 20)");
    struct Caso
    {
        int filial, resp, cfop;
        const char *cst;
        double aliq, aliqSt, valorSt;
    };
    // The base is 140 in every case, 100 plus the 40 % margin. Within SP 25.20 less 18.00 leaves
    // 7.20; to RJ 28.00 less 12.00 leaves 16.00. The rate given in the line does not change this
    // for the Simples cases: 3, 18 and 0 stand for very different lines, and the deduction still
    // follows the rate a seller outside the Simples would use.
    const Caso casos[] = {
        {1, 10, 5403, "010", 18, 18, 7.20},    // within SP: 140 x 18 % less the own 18
        {1, 30, 6403, "010", 12, 20, 16.00},   // to RJ: 140 x RJ's 20 % less the interstate 12
        {1, 10, 5403, "070", 18, 18, 7.20},
        {3, 10, 5403, "201", 3, 18, 7.20},     // the 3 % credit rate is no ST rate: 140 x 18 % less 100 x 18 %
        {3, 30, 6403, "202", 18, 20, 16.00},   // to RJ: 140 x 20 % less 100 at the interstate 12 %
        {3, 10, 5403, "203", 0, 18, 7.20},
    };
    for (const Caso &k : casos) {
        auto f = nota(k.resp);
        // The branch is chosen before the line is placed, since its regime decides how the line is
        // computed.
        f->SetCodfil(k.filial);
        tLinhaNf l = linha(1, Currency(1), Currency(100), k.cfop, k.cst, c(QByteArray::number(k.aliq).constData()));
        l.mva = Currency(40);
        f->cadGrade(l);
        const tLinhaNf r = f->Linha(1);
        EXPECT_EQ(r.baseSt, Currency(140)) << k.cst;
        EXPECT_EQ(r.aliqSt, Currency::fromDouble(k.aliqSt)) << k.cst << " para " << k.resp;
        EXPECT_EQ(r.valorSt, Currency::fromDouble(k.valorSt)) << k.cst << " para " << k.resp;
    }
    // the rate is saved with the line, and read back with it
    auto f = nota(30);
    tLinhaNf l = linha(1, Currency(1), Currency(100), 6403, "010", Currency(12));
    l.mva = Currency(40);
    f->cadGrade(l);
    f->edtTransport_MODE->setCurrentIndex(3);
    f->edtTransport_MODEClick();
    ASSERT_TRUE(salva(*f)) << aviso.toStdString();
    // 20 is RJ's internal rate from the table, not the 12 % typed into the line.
    EXPECT_EQ(valor(QStringLiteral("SELECT aliq_icmsst FROM fc_nfi")).value<Currency>(), Currency(20));
    EXPECT_EQ(valor(QStringLiteral("SELECT vst FROM fc_nfi")).value<Currency>(), Currency(16));
    TFormFisco_NfReg g;
    // The tag carries the code of the note to load and is read when the form is shown, so it must
    // be set first.
    g.SetTag(conta(QStringLiteral("SELECT codigo FROM fc_nf")));
    g.show();
    EXPECT_EQ(g.Linha(1).aliqSt, Currency(20));
    EXPECT_EQ(g.Linha(1).valorSt, Currency(16));
}

TEST_F(NfRegTeste, MesmoProdutoEPrecoSomaNaLinha)
{
    auto f = nota(10);
    f->cadGrade(linha(1, Currency(2), Currency(10), 5102, "000"));
    // Product and price both match the first line, so the quantity is added there: 2 + 3 = 5, for
    // 50.00. A price of 11 is enough to open a second line.
    f->cadGrade(linha(1, Currency(3), Currency(10), 5102, "000"));
    EXPECT_EQ(f->Linhas(), 1);
    EXPECT_EQ(f->Linha(1).quant, Currency(5));
    EXPECT_EQ(f->Linha(1).subtotal, Currency(50));
    f->cadGrade(linha(1, Currency(1), Currency(11), 5102, "000"));
    EXPECT_EQ(f->Linhas(), 2);

    // 900 lines is the most a note takes
    f->grid()->SetRowCount(901);
    // Row 0 is the heading, so 901 rows mean 900 items. The codes are written straight into the
    // cells, 101 to 1000, so none equals product 1 and the new line cannot be merged into an
    // existing one instead of being refused.
    for (int r = 1; r <= 900; ++r)
        f->grid()->SetCells(ColNf::Codigo, r, QString::number(r + 100));
    EXPECT_EQ(Recusa([&] { f->cadGrade(linha(1, Currency(1), Currency(12), 5102, "000")); }),
              QStringLiteral("Não pode ser lançado mais que 900 itens em Nota Fiscal."));
}

// The lines the register wrote read back as the grid holds them after any
// change made to it since: a cell written, a row removed, rows sorted, the
// grid cleared.
TEST_F(NfRegTeste, LinhaLidaSegueAGrade)
{
    auto f = nota(10);
    // Product and quantity are the same number in each line, so a line read from the wrong row
    // shows up at once.
    for (int p = 1; p <= 3; ++p) f->cadGrade(linha(p, Currency(p), Currency(10), 5102, "000"));
    ASSERT_EQ(f->Linhas(), 3);
    EXPECT_EQ(f->Linha(2).quant, Currency(2));
    // Written past cadGrade(), directly into the grid: a copy of the line kept by the register
    // would now be out of date, and Linha() must not return it.
    f->grid()->SetCells(ColNf::Desconto, 2, CurrToStr2(Currency(3), 2));
    f->grid()->SetCells(ColNf::Descricao, 3, QStringLiteral("OUTRO"));
    EXPECT_EQ(f->Linha(2).desconto, Currency(3));
    EXPECT_EQ(f->Linha(3).descricao, QStringLiteral("OUTRO"));
    f->grid()->SetRow(1);
    // Rows below the removed one move up, and the values typed into their cells must move with
    // them: the discount of 3 now belongs to row 1.
    f->grid()->ExcluirLinha();
    ASSERT_EQ(f->Linhas(), 2);
    EXPECT_EQ(f->Linha(1).codigo, 2);
    EXPECT_EQ(f->Linha(1).desconto, Currency(3));
    EXPECT_EQ(f->Linha(2).codigo, 3);
    EXPECT_EQ(f->Linha(2).descricao, QStringLiteral("OUTRO"));
    f->cadGrade(linha(9, Currency(9), Currency(10), 5102, "000"));
    EXPECT_EQ(f->Linha(3).codigo, 9);
    // ordered by the description: the two ITEMs in their order, then OUTRO
    f->grid()->Ordenar(ColNf::Descricao);
    // Compares with the cells themselves, row by row, so the check does not depend on which order
    // the sort produces; the three lines after the loop fix that order.
    for (int r = 1; r < f->grid()->RowCount(); ++r) {
        EXPECT_EQ(f->Linha(r).codigo, StrToInt2(f->grid()->Cells(ColNf::Codigo, r))) << r;
        EXPECT_EQ(f->Linha(r).descricao, f->grid()->Cells(ColNf::Descricao, r)) << r;
        EXPECT_EQ(f->Linha(r).quant, StrToCurr2(f->grid()->Cells(ColNf::Quant, r))) << r;
    }
    EXPECT_EQ(f->Linha(1).codigo, 2);
    EXPECT_EQ(f->Linha(2).codigo, 9);
    EXPECT_EQ(f->Linha(3).codigo, 3);
    f->grid()->Limpar();
    EXPECT_EQ(f->Linhas(), 0);
    // Reading a line of an emptied grid gives a blank line with code 0, not the one that stood
    // there before.
    EXPECT_EQ(f->Linha(1).codigo, 0);
    f->cadGrade(linha(5, Currency(1), Currency(10), 5102, "000"));
    EXPECT_EQ(f->Linha(1).codigo, 5);
    EXPECT_EQ(f->Linha(1).subtotal, Currency(10));
}

TEST_F(NfRegTeste, RateioDeDesconto)
{
    auto f = nota(10);
    f->cadGrade(linha(1, Currency(6), Currency(10), 5102, "000"));
    f->cadGrade(linha(3, Currency(4), Currency(10), 5102, "000"));
    f->atuTotal();
    // A negative value is a discount and is shared by line value: of 100 in all, 60 and 40 take 6
    // and 4.
    f->RateioDesconto(Currency(-10));
    EXPECT_EQ(f->Linha(1).desconto, Currency(6));
    EXPECT_EQ(f->Linha(2).desconto, Currency(4));
    EXPECT_EQ(f->Linha(1).subtotal, Currency(54));
    EXPECT_EQ(f->Linha(2).subtotal, Currency(36));
    EXPECT_EQ(f->Totais().desconto, Currency(10));
    EXPECT_EQ(f->Totais().nota, Currency(90));
    // Apportioning zero takes back the previous discount, so the first line returns to 60.
    f->RateioDesconto(Currency());
    EXPECT_EQ(f->Linha(1).subtotal, Currency(60));
    // A discount equal to the whole item total of 100 is already refused.
    EXPECT_EQ(Recusa([&] { f->RateioDesconto(Currency(-100)); }),
              QStringLiteral("O valor do desconto não pode ser maior do que o total dos itens."));
    // a surcharge goes to the other expenses; the last line takes the rest
    f->RateioDesconto(Currency(10));
    EXPECT_EQ(f->Linha(1).outros + f->Linha(2).outros, Currency(10));

    // shares that do not fall on cents still add up to the value in the lines
    auto g = nota(10);
    for (int preco : {10, 12, 5}) g->cadGrade(linha(1, Currency(1), Currency(preco), 5102, "000"));
    g->atuTotal();
    g->RateioDesconto(Currency(-10));
    EXPECT_EQ(g->Linha(1).desconto + g->Linha(2).desconto + g->Linha(3).desconto, Currency(10));
    // The lines are 10, 12 and 5, 27 in all. The first two shares round to 3.70 and 4.44, and the
    // last line takes what remains of 10, which is 1.86, where its own share would round to 1.85.
    EXPECT_EQ(g->Linha(3).desconto, Currency(186) / Currency(100));
    EXPECT_EQ(g->Totais().desconto, Currency(10));
}

// The apportionment dialog closed without a value leaves the lines as they
// were (a discount brought by the source document stays); a value spreads.
TEST_F(NfRegTeste, RateioSemValorNaoMexeNasLinhas)
{
    // Clears the script whichever way the test ends. The script refers to a local variable and
    // must not be called after the test has returned.
    struct Volta { ~Volta() { Dialogos::SetRoteiro(nullptr); } } volta;
    auto f = nota(10);
    tLinhaNf l = linha(1, Currency(10), Currency(10), 5102, "000");
    l.desconto = Currency(5);
    l.outros = Currency(2);
    f->cadGrade(l);
    f->atuTotal();
    Currency desconto;
    // The value is captured by reference, so one script serves both openings: zero the first time
    // and 10 the second. The dialog is closed by reject() in both, so it is the value in the field
    // that decides, not how the dialog ends.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &r = static_cast<TFormFiscoNFRateioDescAcres &>(d);
        r.edtDesc->SetValor(desconto);
        d.reject();
    });
    f->btnRateioClick();
    EXPECT_EQ(f->Linha(1).desconto, Currency(5));
    EXPECT_EQ(f->Linha(1).outros, Currency(2));
    // 100 less the discount of 5; the other expenses of 2 are not part of the line's subtotal.
    EXPECT_EQ(f->Linha(1).subtotal, Currency(95));
    desconto = Currency(10);
    f->btnRateioClick();
    // The apportioned 10 is added to the 5 the line already had.
    EXPECT_EQ(f->Linha(1).desconto, Currency(15));
}

TEST_F(NfRegTeste, ChecagensDosItens)
{
    struct Caso { int filial; const char *cfop; const char *cst; const char *ipi; bool ok; const char *msg; };
    // CFOP and tax code have to agree on substitution. On the Simples branch 500 does not go with
    // 5102, nor 102 with 5405, while 5405 with 500 passes; on branch 1 code 060 is refused with
    // 5102. The other refusals concern an IPI code of entries on an exit, an entry CFOP on an
    // exit, and a fuel CFOP without a freight mode.
    const Caso casos[] = {
        {3, "5102", "500", "53", false, "Operação com CFOP/CST informado é inválido.\n    CFOP: 5102\n    CST: 500"},
        {3, "5405", "102", "53", false, "Operação com CFOP/CST informado é inválido.\n    CFOP: 5405\n    CST: 102"},
        {3, "5405", "500", "53", true, ""},
        {1, "5102", "060", "53", false, "Operação com CFOP/CST informado é inválido.\n    CFOP: 5102\n    CST: 060"},
        {1, "5102", "000", "03", false, "CST declarado no IPI é inválido para a operação de Saída."},
        {1, "5102", "000", "53", true, ""},
        {1, "1102", "000", "53", false, "Para operações de Saída, o CFOP deve iniciar com \"5\" ou \"6\"."},
        {1, "5656", "060", "53", false, "Existe(m) CFOP(s) de Combustivel na NF-e. \né obrigatório definir uma modalidade de Frete."},
    };
    for (const Caso &k : casos) {
        auto f = nota(10);
        f->SetCodfil(k.filial);
        tLinhaNf l = linha(1, Currency(1), Currency(10), QString::fromLatin1(k.cfop).toInt(), k.cst);
        l.ipiTributo = QString::fromLatin1(k.ipi);
        f->cadGrade(l);
        // Placing the line may leave messages of its own; clearing them makes sure the last one
        // comes from the check.
        mensagens.limpa();
        if (k.ok) {
            EXPECT_NO_THROW(f->verificaInfoGrid()) << k.cfop << "/" << k.cst;
        } else {
            EXPECT_THROW(f->verificaInfoGrid(), EAbort) << k.cfop << "/" << k.cst;
            EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(k.msg));
        }
    }
    // a return note takes only return CFOPs
    auto f = nota(10);
    f->cadGrade(linha(1, Currency(1), Currency(10), 5202, "000"));
    f->cadGrade(linha(3, Currency(1), Currency(10), 5102, "000"));
    EXPECT_THROW(f->verificaInfoGrid(), EAbort);
    // Only the beginning of the text is compared, as one return line next to an ordinary sale line
    // is enough to refuse the note.
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Foi encontrado item em operação de Devolução/Retorno")));
}

TEST_F(NfRegTeste, NumeracaoPorFilialEModelo)
{
    auto f = nota(10);
    f->SetCodfil(3);
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "102"));
    ASSERT_TRUE(salva(*f)) << mensagens.ultimo().toStdString();
    const int codigo = conta(QStringLiteral("SELECT MAX(codigo) FROM fc_nf"));
    EXPECT_EQ(conta(QStringLiteral("SELECT codfil FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT crt FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}).toString(), QStringLiteral("1"));
    // The first number of branch 3 is read instead of assumed, so the test does not depend on
    // where the numbering starts.
    const int n3 = conta(QStringLiteral("SELECT numero FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
    // the next note of branch 1 does not move branch 3's numbers
    auto g = nota(10);
    g->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    ASSERT_TRUE(salva(*g));
    auto h = nota(10);
    h->SetCodfil(3);
    h->cadGrade(linha(1, Currency(1), Currency(10), 5102, "102"));
    ASSERT_TRUE(salva(*h));
    // The note of branch 1 was saved in between; a numbering shared by the branches would leave a
    // gap here.
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(numero) FROM fc_nf WHERE codfil = 3")), n3 + 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT codigo) FROM fc_nf")), 3);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("ESP_NF")), QStringLiteral("55"));
}

TEST_F(NfRegTeste, NumeroRepetidoPorModeloEPosicao)
{
    // An issued note with the same model and number as the one typed below.
    exec("INSERT INTO fc_nf (codigo, numero, modelo, posicao) VALUES (900, 15, '01', 'F')");
    auto f = nota(10, "01");
    f->edtNumero->setText(QStringLiteral("15"));
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    EXPECT_FALSE(salva(*f));
    EXPECT_EQ(aviso, QStringLiteral("Nota Fiscal já lançada."));
    // Position C frees the number: the same form, still filled in after the refusal, can now be
    // saved with 15.
    exec("UPDATE fc_nf SET posicao = 'C' WHERE codigo = 900");
    EXPECT_TRUE(salva(*f)) << mensagens.ultimo().toStdString();
    exec("UPDATE fc_nf SET posicao = 'F', modelo = '02' WHERE codigo = 900");
    auto g = nota(10, "01");
    g->edtNumero->setText(QStringLiteral("16"));
    g->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    EXPECT_TRUE(salva(*g));
    // a note without items says so
    auto h = nota(10, "01");
    h->edtNumero->setText(QStringLiteral("17"));
    EXPECT_FALSE(salva(*h));
    EXPECT_EQ(aviso, QStringLiteral("Não é possível finalizar.\nA Nota Fiscal não possui itens lançados."));
}

TEST_F(NfRegTeste, RegravarMantemCodigoNumeroEReferencias)
{
    auto f = nota(10, "01");
    f->edtNumero->setText(QStringLiteral("15"));
    f->incReferencia(77, QStringLiteral("M"));
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    ASSERT_TRUE(salva(*f));
    const int codigo = conta(QStringLiteral("SELECT codigo FROM fc_nf"));
    // The house number 0 is deliberate: the address line has to show it as S/N.
    exec("INSERT INTO cliend (codigo, resp, tipo, endereco, numero, bairro, municipio, posicao) VALUES (5, 10, 'E', 'RUA A', 0, 'CENTRO', 1, 'F')");

    TFormFisco_NfReg g;
    // Set before show(), so the form opens on the saved note and a later save replaces that note
    // instead of adding another.
    g.SetTag(codigo);
    g.show();
    EXPECT_EQ(g.Numero(), 15);
    EXPECT_EQ(g.Linhas(), 1);
    g.SetarEnderecoEntrega(5);
    // The text starts with a blank, which the expected value has to include.
    EXPECT_EQ(g.edtEnderecoEntrega->text(), QStringLiteral(" RUA A S/N - CENTRO - SAO PAULO/SP"));
    g.cadGrade(linha(3, Currency(2), Currency(5), 5102, "000"));
    ASSERT_TRUE(salva(g)) << mensagens.ultimo().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nf")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT codigo FROM fc_nf")), codigo);
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_nf")), 15);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfi")), 2);
    // The delivery address is not kept in the note but in procend, in a row of type N.
    EXPECT_EQ(conta(QStringLiteral("SELECT codend FROM procend WHERE tipo = 'N'")), 5);
    // The second form never called incReferencia(), so the link to 77 survives only if it is
    // loaded with the note and written again.
    EXPECT_EQ(conta(QStringLiteral("SELECT codvnd FROM fc_nfref WHERE codnf = :c"), {{QStringLiteral("c"), codigo}}), 77);
}

TEST_F(NfRegTeste, StCobradoAntesNoSimples)
{
    auto f = nota(10);
    f->SetCodfil(3);
    tLinhaNf l = linha(3, Currency(1), Currency(100), 5405, "500");
    // With code 500 these two fields stand for ST charged at an earlier stage. They are saved in
    // bstant and vstant, and bst stays 0 so that the note does not charge the tax again.
    l.baseSt = Currency(100);
    l.valorSt = Currency(18);
    f->cadGrade(l);
    f->edtTransport_MODE->setCurrentIndex(3);
    f->edtTransport_MODEClick();
    f->edtNFE_VOL->setText(QStringLiteral("12"));
    ASSERT_TRUE(salva(*f)) << mensagens.ultimo().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT bstant FROM fc_nfi")).value<Currency>(), Currency(100));
    EXPECT_EQ(valor(QStringLiteral("SELECT vstant FROM fc_nfi")).value<Currency>(), Currency(18));
    EXPECT_EQ(valor(QStringLiteral("SELECT bst FROM fc_nfi")).value<Currency>(), Currency());
    // The stored mode is not the list position: index 3 is saved as 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT transport_mode FROM fc_nf")).toString(), QStringLiteral("2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT nfe_vol FROM fc_nf")), 12);
    // loading shows the ST charged earlier again
    TFormFisco_NfReg g;
    g.SetTag(conta(QStringLiteral("SELECT codigo FROM fc_nf")));
    g.show();
    EXPECT_EQ(g.Linha(1).baseSt, Currency(100));
    EXPECT_EQ(g.Linha(1).valorSt, Currency(18));
}

// The NF-e text reads a CST 20 line's base reduction (pRedBC) from mSubst;
// other lines keep it at 0.
TEST_F(NfRegTeste, ReducaoDaBaseDoCst20VaiParaMSubst)
{
    auto f = nota(10);
    tLinhaNf reduzida = linha(1, Currency(1), Currency(100), 5102, "020", Currency(18));
    reduzida.reducao = c("33.33");
    // The reduced base that goes with the rate: 100 less 33.33 %.
    reduzida.baseIcms = c("66.67");
    tLinhaNf cheia = linha(3, Currency(1), Currency(50), 5102, "000", Currency(18));
    // A reduction left on a line with code 000 must not reach msubst, although the line carries
    // one.
    cheia.reducao = c("10");
    f->cadGrade(reduzida);
    f->cadGrade(cheia);
    ASSERT_TRUE(salva(*f)) << mensagens.ultimo().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT msubst FROM fc_nfi WHERE codprod = 1")).value<Currency>(), c("33.33"));
    EXPECT_EQ(valor(QStringLiteral("SELECT msubst FROM fc_nfi WHERE codprod = 3")).value<Currency>(), Currency());
}

TEST_F(NfRegTeste, TextoAproximadoDosTributos)
{
    exec("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES ('21069090', 'X', 10, 20)");
    // Takes product 3 out of the table. Both lines are built with NCM 21069090, so this has an
    // effect only because the NCM is looked up in the product register, not in the line.
    exec("UPDATE estoque SET codncm = '30049099' WHERE codigo = 3");
    auto f = nota(10);
    f->SetVlrAproxIbpt();
    f->edtObsF->setPlainText(QStringLiteral("OBS"));
    f->cadGrade(linha(1, Currency(10), Currency(10), 5102, "000"));
    f->cadGrade(linha(3, Currency(5), Currency(10), 5102, "000"));
    ASSERT_TRUE(salva(*f)) << mensagens.ultimo().toStdString();
    // Product 1 gives 10 % of 100, which is 10.00; product 3 has no rate and adds nothing. The
    // percentage is taken over both lines: 10 of 150 is 6.67 %. The sentence is added after the
    // text already typed.
    EXPECT_EQ(valor(QStringLiteral("SELECT obsf FROM fc_nf")).toString().trimmed(),
              QStringLiteral("OBS Valor Aproximado dos Tributos 10,00 (6,67%) Fonte: IBPT."));
}

TEST_F(NfRegTeste, FalhaDepoisDoCabecalhoDesfazTudo)
{
    // Stands in for the fiscal book and aborts, which happens after the note's own rows were
    // written, so the save has something to undo.
    GanchosNf().EscriturarNFe = [](int) { MsgAlertaAborta(QStringLiteral("Falha ao efetuar Escrituração Fiscal código 1.")); };
    auto f = nota(10);
    f->incReferencia(5, QStringLiteral("V"));
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    EXPECT_FALSE(salva(*f));
    // Reached even after the failure, because salva() catches the abort. The second save below
    // needs the hook gone.
    GanchosNf().EscriturarNFe = nullptr;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nf")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfi")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfref")), 0);
    // the typed note is still on the screen and saves once the book can be written
    EXPECT_EQ(f->Linhas(), 1);
    // The reference was added only once, before the failed save; finding it stored afterwards
    // shows that the form kept it.
    EXPECT_TRUE(salva(*f));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nfref")), 1);
}

TEST_F(NfRegTeste, SalvarEscrituraOLivroDeSaidas)
{
    struct Desinstala
    {
        // Empties the hooks however the test ends, so the real fiscal actions do not stay
        // installed for later tests.
        ~Desinstala() { GanchosNf() = tGanchosNf(); }
    } desinstala;
    RegistraAcoesFiscal();
    auto f = nota(10, "01");
    f->edtNumero->setText(QStringLiteral("15"));
    f->cadGrade(linha(1, Currency(2), Currency(10), 5102, "000", Currency(18)));
    ASSERT_TRUE(salva(*f)) << aviso.toStdString();
    const int codigo = conta(QStringLiteral("SELECT codigo FROM fc_nf"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE codvinculado = :c"), {{QStringLiteral("c"), codigo}}), 1);
    // 2 x 10 at 18 %.
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT tributado FROM fc_regsi"))), c("3.6"));

    // a ledger that cannot be written keeps the note from being saved
    exec("ALTER TABLE fc_regsi RENAME TO fc_regsi_fora");
    // The table layout has just changed, so remembered column lists are dropped here and again
    // after the table gets its name back.
    dados().EsqueceColunas();
    auto g = nota(10, "01");
    g->edtNumero->setText(QStringLiteral("16"));
    g->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    // Called directly because salva() would not catch a database error.
    EXPECT_THROW(g->btnF7Click(), ESqlErro);
    dados().Conecta();
    exec("ALTER TABLE fc_regsi_fora RENAME TO fc_regsi");
    dados().EsqueceColunas();
    // Still one note and one ledger entry: both are left from the first save, and the failed one
    // added neither.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nf")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs")), 1);
}

TEST_F(NfRegTeste, NotaGeradaDeUmaVenda)
{
    // Clears the global note and item list before they are filled. The register reads them in
    // show(), so everything up to that call prepares its input.
    fisco_IniciaNfeItens();
    NfeNota.Operacao = QStringLiteral("S");
    NfeNota.Natureza = QStringLiteral("VENDA");
    NfeNota.CodPessoa = 20;          // final consumer in RJ
    NfeNota.ObsContribuinte = QStringLiteral("PAGTO A VISTA");
    // Returns the item's position in NfeItens, through which the fields the call does not take are
    // set.
    int i = fisco_AddNfeItem(1, 102, 0, Currency(2), Currency(10), Currency(), Currency(), Currency());
    NfeItens[i].Cst = QStringLiteral("000");
    NfeItens[i].AliqIcms = Currency(18);
    fisco_AddNfeItem(2, 102, 0, Currency(1), Currency(50), Currency(), Currency(), Currency());   // service: left out
    fisco_AddNfeItem(3, 405, 0, Currency(1), Currency(5), Currency(), Currency(), Currency());    // CST from the tribute code
    TFormFisco_NfReg f;
    f.incReferencia(100, QStringLiteral("V"));
    f.show();
    ASSERT_EQ(f.Linhas(), 2);
    EXPECT_EQ(f.edtOperacao->currentText(), QStringLiteral("Saída"));
    EXPECT_EQ(f.edtNatureza->text(), QStringLiteral("VENDA"));
    EXPECT_TRUE(f.edtObsC->toPlainText().endsWith(QStringLiteral("PAGTO A VISTA")));
    const tLinhaNf a = f.Linha(1);
    // CFOP 102 becomes 6108 and not 6102, because the buyer in the other state is a final
    // consumer.
    EXPECT_EQ(a.cfop, 6108);
    // The 18 % given with the item gives way to the interstate rate of 12 %, so the ICMS is 2.40
    // on a base of 20.
    EXPECT_EQ(a.aliqIcms, Currency(12));
    EXPECT_EQ(a.baseIcms, Currency(20));
    EXPECT_EQ(a.valorIcms, c("2.40"));
    EXPECT_EQ(a.ipiTributo, QStringLiteral("53"));
    const tLinhaNf b = f.Linha(2);
    // The item was added without a CST, so this one comes from the product, and its CFOP 405
    // becomes 6404 for the other state.
    EXPECT_EQ(b.cst, QStringLiteral("060"));
    EXPECT_EQ(b.cfop, 6404);
    // the fixture sale gets its note and cannot get a second one
    f.edtEmissao->SetData(QDate::currentDate());
    mensagens.respostaPadrao = false;   // "process the NF-e now?": no
    ASSERT_TRUE(salva(f)) << mensagens.ultimo().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT codvnd FROM fc_nfref")), 100);
    EXPECT_TRUE(CodAnexos.isEmpty());
    // Saving stored the link to sale 100, which is what this query finds.
    EXPECT_TRUE(fisco_ChecaNfVinculada(100, QStringLiteral("V"), false));
}

// Sending a generated NF-e right after the save: the text is written for
// UniNFe (not for the government emitter) and the DANFE is shown after the
// authorisation; the DANFE switch does not outlive the sending.
TEST_F(NfRegTeste, EnvioLogoAposSalvarNotaGerada)
{
    struct Volta
    {
        // Copied when the object is made, before the test replaces two of the hooks, and put back
        // when it goes out of scope.
        tGanchosNf antes = GanchosNf();
        ~Volta() { GanchosNf() = antes; }
    } volta;
    // Each starts with the opposite of what is expected, so a hook that is never called fails the
    // test instead of passing unnoticed.
    bool governoAoGerar = true, danfeAoEnviar = false;
    int enviada = 0;
    GanchosNf().GerarNFeTxt = [&](int, const QString &arquivo) {
        // The switch is read while the hook runs, since its value after the save would not tell
        // what the generator saw.
        governoAoGerar = NFeTxtEstado().GerarParaEmissorGoverno;
        QFile a(arquivo);
        // Inside the lambda a failing ASSERT ends only the lambda; the test itself goes on.
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("NOTAFISCAL|1\n");
    };
    GanchosNf().EnviarNFe = [&](int codigo, const QString &, bool) {
        danfeAoEnviar = AmbienteNFe().ExibirDanfeAposEnvio;
        enviada = codigo;
    };
    fisco_IniciaNfeItens();
    NfeNota.Operacao = QStringLiteral("S");
    NfeNota.Natureza = QStringLiteral("VENDA");
    NfeNota.CodPessoa = 10;
    int i = fisco_AddNfeItem(1, 102, 0, Currency(2), Currency(10), Currency(), Currency(), Currency());
    NfeItens[i].Cst = QStringLiteral("000");
    TFormFisco_NfReg f;
    f.incReferencia(101, QStringLiteral("V"));
    f.show();
    ASSERT_EQ(f.Linhas(), 1);
    f.edtEmissao->SetData(QDate::currentDate());
    NFeTxtEstado().GerarParaEmissorGoverno = true;   // left on by an earlier generation
    mensagens.respostaPadrao = true;                 // "process the NF-e now?": yes
    ASSERT_TRUE(salva(f)) << mensagens.ultimo().toStdString();
    EXPECT_EQ(enviada, conta(QStringLiteral("SELECT codigo FROM fc_nf")));
    EXPECT_FALSE(governoAoGerar);
    EXPECT_TRUE(danfeAoEnviar);
    // It was on while the hook ran and is off again afterwards, so a note sent later by other
    // means does not inherit it.
    EXPECT_FALSE(AmbienteNFe().ExibirDanfeAposEnvio);
    EXPECT_TRUE(CodAnexos.isEmpty());
}

TEST_F(NfRegTeste, PessoaSoLeituraComLinhas)
{
    auto f = nota(10);
    // The event is sent by hand because the form is not shown and its fields cannot take the real
    // focus. The lock is decided on entering the field, so placing a line takes effect only at the
    // next focus event.
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->edtResp, &entra);
    EXPECT_FALSE(f->edtResp->isReadOnly());
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    QCoreApplication::sendEvent(f->edtResp, &entra);
    EXPECT_TRUE(f->edtResp->isReadOnly());
}

TEST_F(NfRegTeste, NotaGeradaDeUmaDevolucao)
{
    fisco_IniciaNfeItens();
    NfeNota.Operacao = QStringLiteral("E");
    NfeNota.CodPessoa = 10;
    int i = fisco_AddNfeItem(1, 202, 0, Currency(6), Currency(10), Currency(), Currency(), Currency());
    NfeItens[i].Cst = QStringLiteral("000");
    NfeItens[i].AliqIcms = Currency(18);
    i = fisco_AddNfeItem(3, 202, 0, Currency(4), Currency(10), Currency(), Currency(), Currency());
    // A value waiting for the next register to open: the items are worth 60 and 40, so the 10 is
    // split into 6 and 4 while the form loads.
    RateioPendente = true;
    ValorRateioPendente = Currency(-10);
    {
        TFormFisco_NfReg f;
        f.show();
        // Operation E gives an entry, so 202 is completed to 1202 and the default IPI code is 03,
        // where an exit would have 53.
        EXPECT_EQ(f.edtOperacao->currentText(), QStringLiteral("Entrada"));
        ASSERT_EQ(f.Linhas(), 2);
        EXPECT_EQ(f.Linha(1).cfop, 1202);
        EXPECT_EQ(f.Linha(1).desconto, Currency(6));
        EXPECT_EQ(f.Linha(2).desconto, Currency(4));
        EXPECT_EQ(f.Linha(1).ipiTributo, QStringLiteral("03"));
    }
    // Opening the register uses up the request. The item list is still filled, so the second form
    // loads the same items and would show a discount if the flag had stayed on.
    EXPECT_FALSE(RateioPendente);
    // a second note is not touched by the first one's apportionment
    TFormFisco_NfReg g;
    g.show();
    EXPECT_EQ(g.Linha(1).desconto, Currency());
}

TEST_F(NfRegTeste, DevolucaoDeCompraMantemOsImpostosDados)
{
    fisco_IniciaNfeItens();
    NfeNota.CodPessoa = 10;
    const int i = fisco_AddNfeItem(1, 5202, 0, Currency(1), Currency(100), Currency(), Currency(), Currency());
    NfeItens[i].Cst = QStringLiteral("000");
    NfeItens[i].AliqIcms = Currency(12);
    // Deliberately not the line's value of 100: a base computed again would give itself away.
    NfeItens[i].BaseIcms = Currency(80);
    NfeItens[i].ValorIpi = Currency(5);
    NfeItens[i].AliqIpi = Currency(5);
    ModoDevolucaoCompra = true;
    TFormFisco_NfReg f;
    f.show();
    // Turned off right after loading and before any check, because it is global and the next
    // register would take it over.
    ModoDevolucaoCompra = false;
    const tLinhaNf l = f.Linha(1);
    // An IPI amount that comes with the return makes the line taxed, code 50, computed by
    // percentage.
    EXPECT_EQ(l.ipiTributo, QStringLiteral("50"));
    EXPECT_EQ(l.calcIpi, QStringLiteral("P"));
    EXPECT_EQ(l.valorIpi, Currency(5));
    EXPECT_EQ(l.baseIcms, Currency(80));
    EXPECT_EQ(l.aliqIcms, Currency(12));
}

TEST_F(NfRegTeste, SemTabelaDePisCofinsNaoAbreANota)
{
    // Product 1 loses its PIS/COFINS table, which the register needs for each item it loads.
    exec("UPDATE estoque SET piscof = NULL WHERE codigo = 1");
    fisco_IniciaNfeItens();
    NfeNota.CodPessoa = 10;
    fisco_AddNfeItem(1, 102, 0, Currency(1), Currency(10), Currency(), Currency(), Currency());
    TFormFisco_NfReg f;
    f.show();
    // Lets pending events run before the checks, so a close that was queued during show() has
    // taken effect.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Linhas(), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código da Tabela de PIS/COFINS não informado ou inválido.\nVerifique o cadastro do item "
                                                 "\"1.CANETA\" e tente novamente."));
}

// ---- item form ---------------------------------------------------------------------------------

class NfItemTeste : public NfRegTeste
{
protected:
    // The item form on its own, with the context the register would give it. Defaults are a
    // customer in SP and an exit.
    std::unique_ptr<TFormFisco_NfRegItem> item(const char *uf = "SP", const char *op = "S")
    {
        auto f = std::make_unique<TFormFisco_NfRegItem>();
        f->UfDestinatario = QString::fromLatin1(uf);
        f->TipoOperacao = QString::fromLatin1(op);
        f->Destinatario = 10;
        // Comes after the operation type is set, because the IPI list is filled according to it.
        f->limpaBoxTipoIpi();
        return f;
    }
    // isHidden() tells whether the field itself was hidden. isVisible() would be false for every
    // field here, as the form is never shown.
    static bool oculto(QWidget *w) { return w->isHidden(); }
};

TEST_F(NfItemTeste, ValorDaLinha)
{
    auto f = item();
    f->edtQuant->SetValor(Currency(2));
    f->edtUnitario->SetValor(Currency(10));
    // Index 1 reads the discount as a percentage: 2 x 10 less 10 % is 18. Index 0 reads it as an
    // amount, so 3 leaves 17.
    f->boxTipoDescItem->setCurrentIndex(1);
    f->edtDesc->SetValor(Currency(10));
    f->edtQuantExit();
    EXPECT_EQ(f->edtSubtotal->text(), QStringLiteral("18,00 "));
    f->boxTipoDescItem->setCurrentIndex(0);
    f->edtDesc->SetValor(Currency(3));
    f->edtQuantExit();
    EXPECT_EQ(f->edtSubtotal->text(), QStringLiteral("17,00 "));
    f->edtDesc->SetValor(Currency(30));
    f->edtQuantExit();
    // A discount of 30 on 20 stops at zero; the line does not turn negative.
    EXPECT_EQ(f->edtSubtotal->text(), QStringLiteral("0,00 "));
}

TEST_F(NfItemTeste, CamposPeloCst)
{
    auto f = item();
    f->edtQuant->SetValor(Currency(1));
    f->edtUnitario->SetValor(Currency(100));
    f->edtQuantExit();
    // With 060 the ST was charged earlier: the line's own base and rate and the margin disappear,
    // while the ST base and rate stay and are labelled as retained.
    f->edtCST->setText(QStringLiteral("060"));
    f->edtCSTExit();
    EXPECT_TRUE(oculto(f->edtBaseCalc));
    EXPECT_TRUE(oculto(f->edtIcms));
    EXPECT_TRUE(oculto(f->edtMvaSt));
    EXPECT_FALSE(oculto(f->edtBaseSt));
    EXPECT_FALSE(oculto(f->edtPercST));
    EXPECT_EQ(f->lblBaseSt->text(), QStringLiteral("BC ST Ret.Ant.:"));

    // The rate is set before the code, because leaving the code field is what fills the base with
    // 100 and works out the 18,00.
    f->edtIcms->SetValor(Currency(18));
    f->edtCST->setText(QStringLiteral("000"));
    f->edtCSTExit();
    EXPECT_TRUE(f->edtBaseCalc->isEnabled());
    EXPECT_TRUE(oculto(f->edtMvaSt));
    EXPECT_EQ(f->edtBaseCalc->Valor(), Currency(100));
    EXPECT_EQ(f->edtVAliqICMS->text(), QStringLiteral("18,00 "));

    f->edtCST->setText(QStringLiteral("010"));
    f->edtCSTExit();
    EXPECT_FALSE(oculto(f->edtMvaSt));
    EXPECT_TRUE(f->edtMvaSt->isEnabled());
    EXPECT_TRUE(f->edtBaseFCPST->isEnabled());

    f->edtCST->setText(QStringLiteral("040"));
    f->edtCSTExit();
    EXPECT_FALSE(f->edtBaseCalc->isEnabled());
    // Disabling the field is not enough: the base of 100 from the earlier code has to be emptied,
    // or it would go into the line unseen.
    EXPECT_EQ(f->edtBaseCalc->Valor(), Currency());

    // A fresh form, so the fields enabled for 090 cannot be left over from the codes tried before.
    auto g = item();
    g->edtCST->setText(QStringLiteral("090"));
    g->edtCSTExit();
    EXPECT_TRUE(g->edtBaseCalc->isEnabled());
    EXPECT_FALSE(oculto(g->edtMvaSt));
    EXPECT_TRUE(g->edtMvaSt->isEnabled());

    // deferral only for situation 51
    g->edtCST->setText(QStringLiteral("051"));
    g->edtCSTExit();
    EXPECT_TRUE(g->edtPercDiferimento->isEnabled());
}

// The ST and retained ST FCP: the product's rate offered only with a base;
// the value of the base at the rate, and without a base no rate nor value.
TEST_F(NfItemTeste, FcpSubstituicaoPelaBase)
{
    auto f = item();
    // The rate from the product's record, offered when the rate field is entered: 150 at 2 % gives
    // 3,00.
    f->edtAliqFCPCad->setText(QStringLiteral("2,00"));
    f->edtBaseFCPST->SetValor(Currency(150));
    f->edtAliqFCPSTEnter();
    EXPECT_EQ(f->edtAliqFCPST->Valor(), Currency(2));
    f->edtAliqFCPSTExit();
    EXPECT_EQ(f->edtValorFCPST->text(), QStringLiteral("3,00 "));
    f->edtBaseFCPST->SetValor(Currency());
    f->edtAliqFCPSTEnter();
    EXPECT_EQ(f->edtAliqFCPST->Valor(), Currency());
    // Typed by hand this time; leaving the field removes it again, since there is no base to apply
    // it to.
    f->edtAliqFCPST->SetValor(Currency(2));
    f->edtAliqFCPSTExit();
    EXPECT_EQ(f->edtAliqFCPST->Valor(), Currency());
    EXPECT_EQ(f->edtValorFCPST->text(), QStringLiteral("0,00 "));
    f->edtBaseFCPSTRet->SetValor(Currency(50));
    f->edtAliqFCPSTRetEnter();
    EXPECT_EQ(f->edtAliqFCPSTRet->Valor(), Currency(2));
    f->edtBaseFCPSTRet->SetValor(Currency());
    f->edtAliqFCPSTRetEnter();
    EXPECT_EQ(f->edtAliqFCPSTRet->Valor(), Currency());
}

TEST_F(NfItemTeste, CsosnNoSimples)
{
    // Credit rate of branch 3, looked up when a code that passes on ICMS credit is entered.
    exec("INSERT INTO fc_paramsimples (codigo, codfil, aliqcredicms) VALUES (1, 3, 2.56)");
    NfeNota.Filial = std::make_shared<tDaoFilial>();
    // The form takes the issuer's regime from the global note, so the branch has to be loaded
    // before the codes are tried.
    NfeNota.Filial->Carrega(3);
    auto f = item();
    f->edtQuant->SetValor(Currency(1));
    f->edtUnitario->SetValor(Currency(100));
    f->edtQuantExit();
    f->edtCST->setText(QStringLiteral("101"));
    f->edtCSTExit();
    // Code 101 puts the credit rate into the ICMS field. It is a credit for the buyer and not a
    // rate for ST, a difference the substitution test depends on.
    EXPECT_EQ(f->edtIcms->Valor(), c("2.56"));
    f->edtCST->setText(QStringLiteral("102"));
    f->edtCSTExit();
    EXPECT_FALSE(f->edtBaseCalc->isEnabled());
    f->edtCST->setText(QStringLiteral("202"));
    f->edtCSTExit();
    // 202 hides the line's own base but still needs the margin for the ST.
    EXPECT_TRUE(oculto(f->edtBaseCalc));
    EXPECT_FALSE(oculto(f->edtMvaSt));
    f->edtCST->setText(QStringLiteral("500"));
    f->edtCSTExit();
    EXPECT_TRUE(f->edtBaseFCPSTRet->isEnabled());
}

TEST_F(NfItemTeste, CfopDentroEForaDoEstado)
{
    auto f = item("SP");
    f->edtCFOP->setText(QStringLiteral("6102"));
    EXPECT_EQ(Recusa([&] { f->edtCFOPExit(); }),
              QStringLiteral("CFOP informado dentro do estado deve começar com \"1\" para entrada ou \"5\" para saída.\n\n"
                             "    UF Pessoa:  'SP'\n    UF Estabelecimento:  'SP'\n    CFOP:  '6102'"));
    auto g = item("RJ");
    g->edtCFOP->setText(QStringLiteral("5102"));
    EXPECT_TRUE(Recusa([&] { g->edtCFOPExit(); }).startsWith(QStringLiteral("CFOP informado fora do estado")));
    // 5405 is valid within SP, and as a substitution CFOP it brings up the CEST field.
    f->edtCFOP->setText(QStringLiteral("5405"));
    f->edtCFOPExit();
    EXPECT_FALSE(oculto(f->edtCodCest));
    // Three digits are refused here: the item form expects the complete code, while cadGrade()
    // completes a short one.
    f->edtCFOP->setText(QStringLiteral("510"));
    EXPECT_EQ(Recusa([&] { f->edtCFOPExit(); }), QStringLiteral("CFOP informado é inválido."));
}

TEST_F(NfItemTeste, IpiPelaOperacao)
{
    auto e = item("SP", "E");
    // Both directions offer six codes, from 00 to 05 for entries and from 50 on for exits. Later
    // tests select 53 by its index 3 and rely on this order.
    ASSERT_EQ(e->boxTipoIPI->count(), 6);
    EXPECT_TRUE(e->boxTipoIPI->itemText(5).startsWith(QStringLiteral("05")));
    auto s = item("SP", "S");
    ASSERT_EQ(s->boxTipoIPI->count(), 6);
    EXPECT_TRUE(s->boxTipoIPI->itemText(0).startsWith(QStringLiteral("50")));
}

TEST_F(NfItemTeste, SubstituicaoTributaria)
{
    auto f = item();
    f->edtQuant->SetValor(Currency(1));
    f->edtUnitario->SetValor(Currency(100));
    f->edtQuantExit();
    f->edtIcms->SetValor(Currency(18));
    f->edtCST->setText(QStringLiteral("010"));
    f->edtCSTExit();
    // The margin gives the base, 100 x 1.40 = 140; the ST is 25.20 less the own 18.00, so 7.20.
    f->edtMvaSt->SetValor(Currency(40));
    f->edtMvaStExit();
    EXPECT_EQ(f->edtBaseSt->Valor(), Currency(140));
    EXPECT_EQ(f->edtValorSt->Valor(), c("7.20"));
    // NFBelcor: interstate ST at 17 % whatever the item's rate
    Config(QStringLiteral("NFBelcor"), QStringLiteral("TRUE"));
    f->UfDestinatario = QStringLiteral("RJ");
    f->edtMvaStExit();
    // 17 % of 140 is 23.80, less the own ICMS of 18.00.
    EXPECT_EQ(f->edtValorSt->Valor(), c("5.80"));
    // Taken back before the next part, whose interstate amount would otherwise also be worked out
    // at 17 %.
    Config(QStringLiteral("NFBelcor"), QString());

    // a Simples seller's CSOSN 201: its 2.56 % credit rate is no ST rate; the
    // ST is at SP's internal 18 %, less the own ICMS at 18 % as outside the Simples
    exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('SP', 'SP', 18), ('RJ', 'RJ', 20)");
    exec("INSERT INTO fc_paramsimples (codigo, codfil, aliqcredicms) VALUES (1, 3, 2.56)");
    NfeNota.Filial = std::make_shared<tDaoFilial>();
    NfeNota.Filial->Carrega(3);
    auto g = item();
    g->edtQuant->SetValor(Currency(1));
    g->edtUnitario->SetValor(Currency(100));
    g->edtQuantExit();
    g->edtCST->setText(QStringLiteral("201"));
    g->edtCSTExit();
    // Makes sure the field really holds the credit rate; otherwise the ST amount below would not
    // prove that this rate is ignored.
    ASSERT_EQ(g->edtIcms->Valor(), c("2.56"));
    g->edtMvaSt->SetValor(Currency(40));
    g->edtMvaStExit();
    EXPECT_EQ(g->edtBaseSt->Valor(), Currency(140));
    // 25.20 less 18.00. To RJ the same base gives 28.00 less 12.00, hence 16.00 after the state is
    // changed and the margin field left again.
    EXPECT_EQ(g->edtValorSt->Valor(), c("7.20"));
    // to RJ: RJ's 20 %, less the own ICMS at the interstate 12 %
    g->UfDestinatario = QStringLiteral("RJ");
    g->edtMvaStExit();
    EXPECT_EQ(g->edtValorSt->Valor(), c("16.00"));
}

TEST_F(NfItemTeste, Cfop929ConfirmacaoELinha)
{
    auto f = item();
    f->edtCodigo->setText(QStringLiteral("1"));
    // Leaving the code field loads the product: description, ICMS rate and the price of 10 seen in
    // the confirmed line.
    f->edtCodigoExit();
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral(" CANETA"));
    EXPECT_EQ(f->edtIcms->Valor(), Currency(18));
    f->edtQuant->SetValor(Currency(1));
    f->edtQuantExit();
    f->edtCFOP->setText(QStringLiteral("5929"));
    f->edtCST->setText(QStringLiteral("000"));
    f->edtCSTExit();
    f->edtCFOPExit();
    EXPECT_EQ(Recusa([&] { f->btnOkClick(); }), QStringLiteral("CFOP com final \"929\" deve ter o CST/CSOSN como \"Outros\"."));
    f->edtCST->setText(QStringLiteral("090"));
    f->edtCSTExit();
    f->edtCFOPExit();
    // an exit's first IPI code (50) is taxed and needs its base; 53 needs none
    EXPECT_EQ(Recusa([&] { f->btnOkClick(); }), QStringLiteral("Favor informar o campo \"Base IPI\"."));
    // Index 3 of the exit list is code 53. The handler is called by hand because changing the
    // index from code does not run it.
    f->boxTipoIPI->setCurrentIndex(3);
    f->boxTipoIPIClick();
    mensagens.limpa();
    f->btnOkClick();
    EXPECT_TRUE(f->Confirmado) << mensagens.ultimo().toStdString();
    const tLinhaNf l = f->LinhaConfirmada();
    EXPECT_EQ(l.subtotal, Currency(10));
    EXPECT_EQ(l.cstPis, QStringLiteral("01"));
    EXPECT_EQ(l.ipiTributo, QStringLiteral("53"));
    // the product keeps the CFOP core of a sale in the firm's state
    EXPECT_EQ(conta(QStringLiteral("SELECT cfop_uf FROM estout WHERE codigo = 1")), 929);
}

// The product's NCM and its fiscal defaults are written together: when the
// defaults cannot be kept the NCM stays as it was.
TEST_F(NfItemTeste, PadroesDoProdutoNumaSoTransacao)
{
    // The value is read beforehand instead of being written into the test, so the comparison holds
    // whatever the fixture uses.
    const QString antes = valor(QStringLiteral("SELECT codncm FROM estoque WHERE codigo = 1")).toString();
    auto f = item();
    f->edtCodigo->setText(QStringLiteral("1"));
    f->edtCodigoExit();
    f->edtQuant->SetValor(Currency(1));
    f->edtQuantExit();
    f->edtNCM->setText(QStringLiteral("85171231"));
    f->edtCFOP->setText(QStringLiteral("5102"));
    f->edtCST->setText(QStringLiteral("000"));
    f->edtCSTExit();
    f->edtCFOPExit();
    f->boxTipoIPI->setCurrentIndex(3);
    f->boxTipoIPIClick();
    // With this table gone the fiscal defaults cannot be written, while the NCM in estoque still
    // could be.
    exec("ALTER TABLE estout RENAME TO estout_fora");
    dados().EsqueceColunas();
    EXPECT_ANY_THROW(f->btnOkClick());
    // Connection, table name and remembered columns are restored before the query, and also for
    // the tests that follow.
    dados().Conecta();
    exec("ALTER TABLE estout_fora RENAME TO estout");
    dados().EsqueceColunas();
    EXPECT_FALSE(f->Confirmado);
    EXPECT_EQ(valor(QStringLiteral("SELECT codncm FROM estoque WHERE codigo = 1")).toString(), antes);
}

TEST_F(NfItemTeste, DialogosDoRegistro)
{
    TFormFiscoNFRateioDescAcres r;
    r.edtDesc->SetValor(Currency(10));
    r.edtAcres->SetValor(Currency(5));
    // Discount and surcharge exclude each other; with the surcharge back at zero the same button
    // accepts.
    EXPECT_EQ(Recusa([&] { r.Button1Click(); }), QStringLiteral("Favor informar somente um valor para o rateio."));
    r.edtAcres->SetValor(Currency());
    EXPECT_NO_THROW(r.Button1Click());

    exec("INSERT INTO fc_ecf (codigo, serial) VALUES (1, 'ECF001')");
    exec("INSERT INTO venda (codigo, data, resp, codfil, valor, descacres) VALUES (70, '2024-03-05 10:00:00', 999999, 1, 30, 0)");
    exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (123, 1, 70)");
    TFormFisco_nfRegReferenciada d;
    d.CodDestinatario = 10;
    d.show();
    d.boxOp2->setChecked(true);
    d.edtCOO->setText(QStringLiteral("123"));
    // The first search adds the coupon and the second, with the same number, must be refused as
    // already listed. The total below still counts one.
    d.btnPesqClick();
    d.btnPesqClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cupom Fiscal já lançado."));
    // The grid holds the code of the sale, 70, not the coupon number 123 that was searched for.
    EXPECT_EQ(d.grid->Cells(0, 1), QStringLiteral("70"));
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Total de 30,00 em 1"));
    d.grid->Limpar();
    EXPECT_EQ(Recusa([&] { d.btnOkClick(); }), QStringLiteral("Registro não selecionado."));
}

TEST_F(NfRegTeste, NotaCarregadaMantemFilialETextoFiscal)
{
    // A standard text for new notes; it must not replace the text saved with an existing one.
    Config(QStringLiteral("NfObsFisco"), QStringLiteral("TEXTO PADRAO"));
    exec("UPDATE cliente SET codfilnf = 3 WHERE codigo = 30");
    auto f = nota(10, "01");
    f->edtNumero->setText(QStringLiteral("20"));
    f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    f->edtObsF->setPlainText(QStringLiteral("TEXTO DESTA NOTA"));
    // a recipient with a branch for notes makes it the issuer of a new note
    f->edtResp->setText(QStringLiteral("30"));
    f->edtRespExit();
    EXPECT_EQ(FilialDaNota().GetCodigo(), 3);
    f->edtResp->setText(QStringLiteral("10"));
    f->edtRespExit();
    // Set explicitly, because customer 30 had just moved the note to branch 3.
    f->SetCodfil(1);
    f->edtObsF->setPlainText(QStringLiteral("TEXTO DESTA NOTA"));
    // Changed after the recipient was entered: from now on customer 10 also points to branch 3. If
    // loading treated the recipient as newly typed, the saved note would change its issuer.
    exec("UPDATE cliente SET codfilnf = 3 WHERE codigo = 10");
    ASSERT_TRUE(salva(*f)) << aviso.toStdString();
    TFormFisco_NfReg g;
    g.SetTag(conta(QStringLiteral("SELECT codigo FROM fc_nf")));
    g.show();
    EXPECT_EQ(FilialDaNota().GetCodigo(), 1);
    EXPECT_EQ(g.edtObsF->toPlainText(), QStringLiteral("TEXTO DESTA NOTA"));
}

TEST_F(NfRegTeste, OcultarTributosValeSoParaANotaDoGerador)
{
    fisco_IniciaNfeItens();
    NfeNota.CodPessoa = 10;
    const int i = fisco_AddNfeItem(1, 5152, 0, Currency(1), Currency(10), Currency(), Currency(), Currency());
    NfeItens[i].Cst = QStringLiteral("000");
    // Meant for the next register only. Set before show(), as a generator would do it.
    OcultarTributos = true;
    {
        TFormFisco_NfReg f;
        f.incReferencia(9, QStringLiteral("M"));
        f.show();
        f.edtEmissao->SetData(QDate::currentDate());
        mensagens.respostaPadrao = false;
        ASSERT_TRUE(salva(f)) << aviso.toStdString();
    }
    // Checked after the block, when the first form has been destroyed; the switch must not reach
    // the note made next.
    EXPECT_FALSE(OcultarTributos);
    // The choice is saved with the note, so it survives the global being reset.
    EXPECT_EQ(valor(QStringLiteral("SELECT flag_ocultar_tributos FROM fc_nf")).toString(), QStringLiteral("1"));
    auto g = nota(10);
    g->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000"));
    ASSERT_TRUE(salva(*g));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_nf WHERE flag_ocultar_tributos = '0'")), 1);
}

TEST_F(NfRegTeste, TotaisAcompanhamAsLinhas)
{
    // each line placed adds its share; a line summed into, taken out or
    // apportioned is counted again
    auto f = nota(10);
    struct Passo
    {
        const char *nome;
        std::function<void()> faz;
        Currency itens, desconto;
    };
    // The steps build on one another in one form, so their order matters. Items go 20, 25, then 35
    // when one more piece joins the first line, 30 without the second line, 40 and finally 41. The
    // discount of 4 does not reduce the item total, only the note's, which ends at 37.
    const Passo passos[] = {
        {"primeira linha", [&] { f->cadGrade(linha(1, Currency(2), Currency(10), 5102, "000")); }, Currency(20), Currency()},
        {"segunda linha", [&] { f->cadGrade(linha(3, Currency(1), Currency(5), 5102, "000")); }, Currency(25), Currency()},
        {"somada na primeira", [&] { f->cadGrade(linha(1, Currency(1), Currency(10), 5102, "000")); }, Currency(35), Currency()},
        {"segunda excluida", [&] { f->grid()->SetRow(2); f->grid()->ExcluirLinha(); }, Currency(30), Currency()},
        {"outra linha", [&] { f->cadGrade(linha(3, Currency(2), Currency(5), 5102, "000")); }, Currency(40), Currency()},
        {"rateio de desconto", [&] { f->RateioDesconto(Currency(-4)); }, Currency(40), Currency(4)},
        {"linha depois do rateio", [&] { f->cadGrade(linha(4, Currency(1), Currency(1), 5102, "000")); }, Currency(41), Currency(4)},
    };
    for (const Passo &p : passos) {
        p.faz();
        f->atuTotal();
        EXPECT_EQ(f->Totais().itens, p.itens) << p.nome;
        EXPECT_EQ(f->Totais().desconto, p.desconto) << p.nome;
        EXPECT_EQ(f->Totais().nota, p.itens - p.desconto) << p.nome;
    }
}

// F3 takes the line out and the panels follow at once: the apportionment
// that comes next works on the lines left, and an emptied grid frees the
// operation type again.
TEST_F(NfRegTeste, F3RecalculaOsTotais)
{
    auto f = nota(10);
    f->cadGrade(linha(1, Currency(2), Currency(10), 5102, "000"));
    f->cadGrade(linha(3, Currency(1), Currency(5), 5102, "000"));
    f->atuTotal();
    mensagens.respostaPadrao = true;   // "Confirma exclusão?"
    f->grid()->SetRow(2);
    f->btnF3Click();
    // atuTotal() is not called after the removal: the button itself has to bring the totals up to
    // date.
    EXPECT_EQ(f->Totais().itens, Currency(20));
    EXPECT_EQ(f->Controle<QLabel>(QStringLiteral("pnlTotalItens"))->text().trimmed(), QStringLiteral("20,00"));
    f->RateioDesconto(Currency(-2));
    // The line left takes the whole 2, from 20 to 18; with stale totals part of it would be
    // counted for the removed line.
    EXPECT_EQ(f->Linha(1).subtotal, Currency(18));
    f->grid()->SetRow(1);
    f->btnF3Click();
    EXPECT_EQ(f->Totais().nota, Currency());
    EXPECT_TRUE(f->edtOp->isEnabled());
}

// The NF-e carries tax substitution only in the ICMS groups of the codes
// that have it: a line of another code brings no ST into the note whatever
// MVA its product or source document had, so the note's ST totals are those
// its NF-e text sums from the lines, on either regime.
TEST_F(NfRegTeste, MvaSemCodigoDeSubstituicaoNaoDaSt)
{
    struct Desinstala
    {
        ~Desinstala() { GanchosNf() = tGanchosNf(); }
    } desinstala;
    // Installs the real actions, so the save at the end also runs the generation of the NF-e text.
    RegistraAcoesFiscal();
    struct Caso { int filial; const char *cst; bool st; };
    const Caso casos[] = {
        {1, "000", false}, {1, "020", false}, {1, "041", false}, {1, "010", true}, {1, "090", true},
        {3, "102", false}, {3, "101", false}, {3, "202", true}, {3, "900", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.cst);
        auto f = nota(10);
        f->SetCodfil(k.filial);
        tLinhaNf l = linha(1, Currency(1), Currency(250), k.st ? 5401 : 5102, k.cst, Currency(18));
        // Given to every case, with or without ST. Where the code has it, the base is 250 x 1.40 =
        // 350 and the FCP is 2 % of that, 7.00.
        l.mva = Currency(40);
        l.aliqFcpSt = Currency(2);
        f->cadGrade(l);
        const tLinhaNf g = f->Linha(1);
        EXPECT_EQ(g.baseSt, k.st ? Currency(350) : Currency());
        // The margin itself is cleared as well, so nothing computed later from the line can bring
        // the ST back.
        EXPECT_EQ(g.mva, k.st ? Currency(40) : Currency());
        EXPECT_EQ(g.valorFcpSt, k.st ? Currency(7) : Currency());
        f->atuTotal();
        EXPECT_EQ(f->Totais().baseSt, g.baseSt);
    }

    // such a note is saved, its NF-e text written and checked on the way
    exec("UPDATE filiais SET fantasia = 'MATRIZ', endereco = 'RUA AUGUSTA', numero = 45, bairro = 'CONSOLACAO', "
         "cep = '01305-000', fone = '(11) 3333-4444', inscest = '110.042.490.114' WHERE codigo = 1");
    // The branch was loaded before its address and registration were filled in; loading it again
    // makes the note use the new data.
    tAmbiente::Instancia().CarregaFilial(1);
    auto f = nota(10);
    tLinhaNf l = linha(1, Currency(1), Currency(250), 5102, "000", Currency(18));
    l.mva = Currency(40);
    f->cadGrade(l);
    f->edtNumero->setText(QStringLiteral("21"));
    ASSERT_TRUE(salva(*f)) << aviso.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT bsubst FROM fc_nf")).value<Currency>(), Currency());
    EXPECT_EQ(valor(QStringLiteral("SELECT bst FROM fc_nfi")).value<Currency>(), Currency());
}
