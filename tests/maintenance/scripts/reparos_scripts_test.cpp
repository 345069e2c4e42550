// The sales and fiscal record repairs of the scripts form.

#include "ScriptsBancoTeste.h"

#include "maintenance/scripts/ScriptsFiscais.h"
#include "maintenance/scripts/ScriptsVendas.h"

#include "frame/db/Ambiente.h"
#include "frame/messages/EntradaTexto.h"

#include <QLocale>

namespace {

// Runs the sales and fiscal repair buttons on seeded tables and compares the rows, and the
// messages gathered in mensagens, with exact expected lists. A test inserts its rows through exec,
// presses a button with roda and reads the result back with linhas or valor. Several tests press
// the same button again to show that a second run changes nothing more, or rename a table so that
// the script fails midway. The text prompt, the default locale and the branch record outlive a
// test, so TearDown puts them back before the base class finishes.
class ReparosScriptsTeste : public ScriptsBancoTeste
{
protected:
    // The prompt handler set by the subtotals test captures that test's locals by reference, so it
    // must be gone before another test can reach it.
    void TearDown() override
    {
        Dialogos::SetEntradaTexto({});
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        tMdlFilial f = tAmbiente::Instancia().GetFilial();
        // 3 is the value simples(false) writes, so a test that switched to 1 does not leave the
        // next one in the Simples Nacional.
        f.enquadFisco = 3;
        tAmbiente::Instancia().SetFilial(f);
        ScriptsBancoTeste::TearDown();
    }
    // With selink left out an empty QVariant is bound and the product is linked to no other. The
    // name follows the code: produto(2) is stored as "P2".
    void produto(int codigo, const QVariant &selink = {})
    {
        exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, situacao, selink) VALUES (:c, :n, '00', 'A', :s)"),
             {par("c", codigo), par("n", QStringLiteral("P%1").arg(codigo)), par("s", selink)});
    }
    // f is a copy of the branch record, so the change takes effect only once SetFilial hands it
    // back.
    void simples(bool sim)
    {
        tMdlFilial f = tAmbiente::Instancia().GetFilial();
        f.enquadFisco = sim ? 1 : 3;
        tAmbiente::Instancia().SetFilial(f);
    }
};

} // namespace

TEST_F(ReparosScriptsTeste, SubtotaisDosItensDeVenda)
{
    const QDate d(2026, 5, 10);
    // The three sales sit around the start of 10/05/2026: sale 1 one second after midnight, sale 2
    // at 23:59 the day before, sale 3 at midnight exactly. Only sale 1 is repaired, so the lower
    // limit is exclusive.
    exec(QStringLiteral("INSERT INTO venda (codigo, data, resp) VALUES (1, :a, 1), (2, :b, 1), (3, :c, 1)"),
         {par("a", QDateTime(d, QTime(0, 0, 1))), par("b", QDateTime(d.addDays(-1), QTime(23, 59))), par("c", QDateTime(d, QTime(0, 0)))});
    // A NULL or zero subtotal is computed, one already filled is left. Item 1 gives 1.5 x 3.33 =
    // 4.995, stored as 5; item 3 gives 3 x 2.5 = 7.5; item 2 keeps 9.99 although 2 x 5 is 10.
    exec(QStringLiteral("INSERT INTO vendai (nvenda, seq, quant, unitario, subtotal) VALUES "
                        "(1, 1, 1.5, 3.33, NULL), (1, 2, 2, 5, 9.99), (1, 3, 3, 2.5, 0), (2, 1, 1, 1, NULL), (3, 1, 1, 1, NULL)"));
    const QString sql = QStringLiteral("SELECT nvenda, seq, subtotal FROM vendai ORDER BY nvenda, seq");
    const QStringList antes = linhas(sql);

    // One answer is taken per prompt, in order: empty for a cancel, a month 13, then a valid day.
    // The list must hold as many answers as there are presses of Button1, as takeFirst needs a
    // non-empty list.
    QStringList respostas = {QString(), QStringLiteral("32/13/2026"), QStringLiteral("10/05/2026")};
    QStringList rotulos;
    Dialogos::SetEntradaTexto([&](const QString &titulo, const QString &rotulo, QString &v) {
        rotulos << titulo + u'|' + rotulo;
        v = respostas.takeFirst();
        // False stands for the cancelled prompt, so the empty answer ends the script before any
        // date is read.
        return !v.isEmpty();
    });
    roda("Button1");   // cancelled
    EXPECT_EQ(rotulos, QStringList{QStringLiteral("Atenção|Informe a data inicial para processamento:")});
    EXPECT_EQ(linhas(sql), antes);
    mensagens.limpa();
    roda("Button1");
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("'32/13/2026' não é uma data válida.")});
    EXPECT_EQ(linhas(sql), antes);

    mensagens.limpa();
    roda("Button1");
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Concluído.")});
    // the day's sales after 00:00:00 count, a subtotal already there stays
    EXPECT_EQ(linhas(sql), (QStringList{QStringLiteral("1|1|5"), QStringLiteral("1|2|9.99"), QStringLiteral("1|3|7.5"),
                                        QStringLiteral("2|1|"), QStringLiteral("3|1|")}));

    // The run above filled the other items of sale 1, so this new one is the only item still
    // pending and the count returned below is 1.
    exec(QStringLiteral("INSERT INTO vendai (nvenda, seq, quant, unitario) VALUES (1, 4, 1, 2)"));
    QStringList status;
    EXPECT_EQ(AtualizaSubtotaisVendai(d, [&](const QString &t) { status << t; }), 1);
    // The progress text joins the sale, the item padded to three digits and the sale's time: sale
    // 1, item 4 gives "1.004". The closing empty text clears the status.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Acessando base de dados..."), QStringLiteral("1.004 em 10/05/2026 00:00:01..."), QString()}));
}

TEST_F(ReparosScriptsTeste, RegistroDePromocoes)
{
    for (int p : {1, 2, 3}) produto(p);
    // Plan 1 is the only one registered, which leaves the price row of plan 99 without a plan.
    exec(QStringLiteral("INSERT INTO at_planove (codigo, nome) VALUES (1, 'AVISTA')"));
    const QDateTime agora = SQL_AcertaRelogio();
    const QDateTime inicio = agora.addDays(-10);
    // Of the five prices only product 2 on plan 1 qualifies. The others drop out because the
    // promotion ended yesterday, the promotional price is zero, plan 99 is not registered, or
    // product 999 does not exist.
    exec(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda, promocv, promocdt1, promocdt2) VALUES "
                        "(1, 1, 10, 5, :i, :ontem), (2, 1, 10, 4, :i, :depois), (3, 1, 10, 0, :i, :depois), "
                        "(2, 99, 10, 4, :i, :depois), (999, 1, 10, 4, :i, :depois)"),
         {par("i", inicio), par("ontem", QDateTime(agora.date().addDays(-1), QTime(23, 59))), par("depois", agora.addSecs(3600))});
    // An old register row that no current price supports: it must survive a refusal and a failure,
    // and vanish when the rebuild succeeds.
    exec(QStringLiteral("INSERT INTO ipromoc (codigo, codprod, data1, data2, promocv, flag_promo) VALUES (7, 1, :i, :i, 9, '1')"),
         {par("i", inicio)});
    const QString sql = QStringLiteral("SELECT codigo, codprod, promocv, quant, quantvnd, cod_atpreco, flag_promo, coduser FROM ipromoc");

    mensagens.respostas = {false};
    roda("Button23");
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("7|1|9||||1|")});

    // a failure keeps the old register
    exec(QStringLiteral("ALTER TABLE at_planove RENAME TO at_planove_fora"));
    mensagens.limpa();
    roda("Button23");
    // With no answer queued the question counts as accepted, so the script goes on and fails on
    // the renamed table. Row 7 still being there shows that the removal of old rows and the new
    // inserts stand or fall together.
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma?"), FalhaTransacao()}));
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("7|1|9||||1|")});
    // The table must have its name back before the next press, which is the run that has to
    // succeed.
    exec(QStringLiteral("ALTER TABLE at_planove_fora RENAME TO at_planove"));

    mensagens.limpa();
    roda("Button23");
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma?"), QStringLiteral("Concluído.")}));
    // ended yesterday: gone; ending later today: carried
    EXPECT_EQ(linhas(sql), QStringList{QStringLiteral("1|2|4|0|0|1|0|1")});
    // numbered by the register's counter, which then goes past them
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("IPROMOC")), 2);
    // Only the day is compared, taken from the same clock reading that seeded the price row, so a
    // run that crosses midnight still agrees.
    EXPECT_EQ(valor(QStringLiteral("SELECT data2 FROM ipromoc")).toDateTime().date(), agora.addSecs(3600).date());
    EXPECT_FALSE(valor(QStringLiteral("SELECT dtlancto FROM ipromoc")).isNull());
}

TEST_F(ReparosScriptsTeste, PedidosDasVendasPeloDav)
{
    // Sales 10 and 13 have a coupon and a DAV and must get an order. Sale 11 has neither and gets
    // none, and sale 12 already has an order that must stay as it is.
    exec(QStringLiteral("INSERT INTO venda (codigo, codoff, resp, valor) VALUES (10, 500, 7, 50), (11, 0, 8, 20), (12, 0, 7, 5), (13, 0, 7, 9)"));
    exec(QStringLiteral("INSERT INTO fc_ecfops (codvnd, coo, ecfcod) VALUES (10, 123, 2), (13, 77, 0)"));
    // The DAVs differ only in the bound values. Salesperson and plan are unlike in the three, so
    // the order shows which DAV it was built from.
    const QString dav = QStringLiteral("INSERT INTO davpre (codigo, codoff, dtstatus, resp, vendor, planove, posicao, operacao, condicao, "
                                       "descacres, total, coduser, codfil, ecfcoo, ecfcod) VALUES (:c, 0, :d, :r, :v, :p, 'F', :o, 'V', 0, 0, 1, 1, :coo, :e)");
    // The DAVs carry today's status date while the orders are expected with 01/01/2013 12:00:00,
    // which shows that the date is not copied from the DAV.
    const QDateTime hoje = QDateTime::currentDateTime();
    // sale 10: its coupon is on a printer, so the DAV holds the sale's own number
    exec(dav, {par("c", 40), par("d", hoje), par("r", 7), par("v", 33), par("p", 4), par("o", QStringLiteral("DAV")), par("coo", 500), par("e", 2)});
    // sale 13: no printer, the coupon's COO; a pre-sale of the same coupon does not count
    exec(dav, {par("c", 41), par("d", hoje), par("r", 7), par("v", 34), par("p", 5), par("o", QStringLiteral("PRE")), par("coo", 77), par("e", 0)});
    // Same coupon and printer as the pre-sale 41, so only the operation tells them apart: sale 13
    // must get salesperson 35 and plan 6, not 34 and 5.
    exec(dav, {par("c", 42), par("d", hoje), par("r", 7), par("v", 35), par("p", 6), par("o", QStringLiteral("DAV")), par("coo", 77), par("e", 0)});
    exec(QStringLiteral("INSERT INTO at_pedido (codigo, funario, meiospg) VALUES (12, 1, 'DN')"));
    const QString sql = QStringLiteral("SELECT codigo, funario, planove, dtstatus, meiospg FROM at_pedido ORDER BY codigo");
    // An order made by the script takes its salesperson and plan from the DAV and "ZZ" as means of
    // payment. Order 12 keeps "DN" and its empty plan and date.
    const QStringList esperado{QStringLiteral("10|33|4|01/01/2013 12:00:00|ZZ"), QStringLiteral("12|1|||DN"),
                               QStringLiteral("13|35|6|01/01/2013 12:00:00|ZZ")};
    // The second pass finds the orders of the first one and must neither duplicate nor rewrite
    // them.
    for (int vez = 0; vez < 2; ++vez) {
        mensagens.limpa();
        ASSERT_TRUE(roda("Button7"));
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Concluído.")});
        EXPECT_EQ(linhas(sql), esperado) << vez;
    }
    // Compares the stored value with the constant itself, as the text in the expected rows depends
    // on how linhas formats a date.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtstatus FROM at_pedido WHERE codigo = 10")).toDateTime(), DataStatusPedidosDoDav());
}

TEST_F(ReparosScriptsTeste, VendedorDosItensVinculados)
{
    produto(100);
    produto(200, 100);   // the service sold with 100
    produto(300);
    exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (5, 'ANA'), (6, 'BIA')"));
    const QDateTime dia(QDate(2015, 9, 20), QTime(10, 0));
    // Two movements belong together when they share the processo and one product points to the
    // other through selink. The period is the script's own, as no date is asked for here; 00:01 on
    // 31/10/2015 already lies past it.
    exec(QStringLiteral("INSERT INTO razaloja (chavepri, codigo, data, movto, processo, quant) VALUES "
                        "(1, 200, :d, 'VE', '901', -1), (2, 100, :d, 'VE', '901', -1), "   // linked: 1 gets 2's salesperson
                        "(3, 300, :d, 'VE', '902', -1), (4, 100, :d, 'VE', '902', -1), "   // 3 is not linked to 100
                        "(5, 200, :fora, 'VE', '903', -1), (6, 100, :fora, 'VE', '903', -1)"),   // after the period
         {par("d", dia), par("fora", QDateTime(QDate(2015, 10, 31), QTime(0, 1)))});
    // Movement 2 has two salespeople and both must reach movement 1. Movements 4 and 6 have one
    // each, which must not spread to 3 (product not linked) or 5 (outside the period).
    exec(QStringLiteral("INSERT INTO razaloja_fu (razaloja, funario) VALUES (2, 5), (2, 6), (4, 5), (6, 5)"));
    const QString sql = QStringLiteral("SELECT razaloja, funario FROM razaloja_fu ORDER BY razaloja, funario");
    const QStringList esperado{QStringLiteral("1|5"), QStringLiteral("1|6"), QStringLiteral("2|5"), QStringLiteral("2|6"),
                               QStringLiteral("4|5"), QStringLiteral("6|5")};
    // twice, under a month-first and a day-first locale: the same rows
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        // Date text that followed the default locale would swap day and month between the two
        // passes. The second pass also shows that links already copied are not inserted twice.
        QLocale::setDefault(l);
        mensagens.limpa();
        roda("btnAcertaComServ");
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Finalizado!")});
        EXPECT_EQ(linhas(sql), esperado) << l.name().toStdString();
    }
    // told at the end also when it fails
    exec(QStringLiteral("ALTER TABLE razaloja_fu RENAME TO razaloja_fu_fora"));
    mensagens.limpa();
    roda("btnAcertaComServ");
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Finalizado!"))) << mensagens.textos().join(u'#').toStdString();
    // Both messages appear, with the failure last: the closing notice is given while the script is
    // being left, before the error is reported.
    EXPECT_NE(mensagens.ultimo(), QStringLiteral("Finalizado!")) << "the failure is shown too";
    exec(QStringLiteral("ALTER TABLE razaloja_fu_fora RENAME TO razaloja_fu"));
}

TEST_F(ReparosScriptsTeste, CstParaCsosn)
{
    // The order matters, since the expected list is matched by position: 000 and 020 become 102;
    // 040, 050 and 051 become 300; 041 becomes 400, 060 becomes 500 and 090 becomes 900. 010 has
    // no counterpart here and stays, as does 102, already converted.
    const char *csts[] = {"000", "020", "040", "050", "051", "041", "060", "090", "010", "102"};
    int c = 0;
    for (const char *cst : csts) {
        // Codes rise from 1 in the order of the array, so reading by codigo returns the rows in
        // that same order.
        produto(++c);
        exec(QStringLiteral("INSERT INTO estout (codigo, cst) VALUES (:c, :s)"), {par("c", c), par("s", QString::fromLatin1(cst))});
    }
    const QString sql = QStringLiteral("SELECT cst FROM estout ORDER BY codigo");
    const QStringList antes = linhas(sql);

    // outside the Simples Nacional: refused before the question
    simples(false);
    mensagens.limpa();
    roda("Button2");
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Função disponível somente para empresas optante pelo SIMPLES.")});
    EXPECT_EQ(linhas(sql), antes);

    simples(true);
    // a failure keeps every code
    exec(QStringLiteral("ALTER TABLE estout RENAME TO estout_fora"));
    mensagens.limpa();
    roda("Button2");
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma?"), FalhaTransacao()}));
    // The name has to be restored before the comparison, because the query itself reads estout.
    exec(QStringLiteral("ALTER TABLE estout_fora RENAME TO estout"));
    EXPECT_EQ(linhas(sql), antes);

    mensagens.limpa();
    roda("Button2");
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Confirma?"), QStringLiteral("Concluído.")}));
    EXPECT_EQ(linhas(sql), (QStringList{QStringLiteral("102"), QStringLiteral("102"), QStringLiteral("300"), QStringLiteral("300"),
                                        QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("900"),
                                        QStringLiteral("010"), QStringLiteral("102")}));
}

TEST_F(ReparosScriptsTeste, CamposVaziosDaReducaoZ)
{
    exec(QStringLiteral("INSERT INTO fc_regsecf (codigo) VALUES (1)"));
    // Partly filled on purpose: the four values given here must come through unchanged while the
    // gaps around them are filled.
    exec(QStringLiteral("INSERT INTO fc_regsecf (codigo, ecfversaosb, ecfnusuario, ecfcrz, desc_icm) VALUES (2, '01.00.02', 3, 41, 1.5)"));
    ASSERT_TRUE(roda("Button4"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Concluído.")});
    const QString colunas = QStringLiteral("ecfversaosb, ecfmfadicional, ecfparamdesciss, ecfnusuario, canc_iss, desc_icm, desc_iss, acres_icm, "
                                           "acres_iss, ecfversaosbdt, ecfcro, ecfcrz");
    // Missing numbers become 0, the missing date becomes 01/01/1900 and missing texts become
    // empty.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM fc_regsecf ORDER BY codigo")),
              (QStringList{QStringLiteral("||0|0|0|0|0|0|0|01/01/1900|0|0"), QStringLiteral("01.00.02||0|3|0|1.5|0|0|0|01/01/1900|0|41")}));
    // linhas prints NULL and an empty text alike, so the rows above cannot tell them apart; this
    // count can.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM fc_regsecf WHERE ecfversaosb IS NULL OR ecfmfadicional IS NULL")), 0);
}

TEST_F(ReparosScriptsTeste, CuponsDuplicados)
{
    const QString ins = QStringLiteral("INSERT INTO fc_ecfops (coo, ecfcod, codvnd, assinatura, ccf, gnf, grg, cdc, flagop, dthorafinal) "
                                       "VALUES (:coo, :e, :v, :a, 9, 8, 7, 6, 'OK', :t)");
    // The odd 27 seconds would show up if the kept row were rewritten with its time cut to the
    // minute.
    const QDateTime t(QDate(2026, 4, 1), QTime(14, 35, 27));
    // a group of three (one with trailing blanks in its seal), another seal apart, another printer apart
    exec(ins, {par("coo", 100), par("e", 1), par("v", 55), par("a", QStringLiteral("SELO")), par("t", t)});
    // The trailing blanks do not make this a different seal: the row must fall into the same group
    // as its two neighbours.
    exec(ins, {par("coo", 100), par("e", 1), par("v", 55), par("a", QStringLiteral("SELO  ")), par("t", t)});
    exec(ins, {par("coo", 100), par("e", 1), par("v", 55), par("a", QStringLiteral("SELO")), par("t", t)});
    exec(ins, {par("coo", 100), par("e", 1), par("v", 56), par("a", QStringLiteral("OUTRO")), par("t", t)});
    exec(ins, {par("coo", 100), par("e", 2), par("v", 57), par("a", QStringLiteral("SELO")), par("t", t)});
    // The three rows that should remain have sales 55, 56 and 57, so this order is fixed and the
    // lists can be compared line by line.
    const QString sql = QStringLiteral("SELECT coo, ecfcod, codvnd, assinatura, ccf, gnf, grg, cdc, flagop, dthorafinal FROM fc_ecfops "
                                       "ORDER BY coo, ecfcod, codvnd");

    mensagens.respostas = {false};
    roda("Button6");
    EXPECT_EQ(linhas(sql).size(), 5);

    mensagens.limpa();
    roda("Button6");
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Dados OK?"), QStringLiteral("Concluído.")}));
    // the kept row keeps every column, the seconds of its time included
    EXPECT_EQ(linhas(sql), (QStringList{QStringLiteral("100|1|55|SELO|9|8|7|6|OK|01/04/2026 14:35:27"),
                                        QStringLiteral("100|1|56|OUTRO|9|8|7|6|OK|01/04/2026 14:35:27"),
                                        QStringLiteral("100|2|57|SELO|9|8|7|6|OK|01/04/2026 14:35:27")}));
    // twice: no group left
    mensagens.limpa();
    roda("Button6");
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Dados OK?"), QStringLiteral("Concluído.")}));
    EXPECT_EQ(linhas(sql).size(), 3);
}
