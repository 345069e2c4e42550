// Lots and size/colour: the launched-item lists, the lot dialog's split and
// release rules, the lot registration, the size/colour dialog and barcode.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/AcoesEstoque.h"
#include "stock/gradecor/UnitEstInformaGradeCor_Refcia.h"
#include "frame/controls/Grade.h"

#include "stock/dialogos/DialogosLote.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "registers/labels/Etiq.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Product 1 has two lots: 10 expires first and holds 3, 11 expires later and holds 4. An item is
// opened with est_IndiceItemLanc, its quantity is divided among lots either by
// est_ConcluiDivisaoLote directly or through the dialog of est_SolicitaLote, and the result is
// read from itensLancados and loteAtual. Those lists and the current item are shared, so Povoa
// empties them and TearDown removes the installed dialogs. Outgoing quantities are negative and
// are compared by absolute value.
class LotesTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
        Produto(1, QStringLiteral("IOGURTE"));
        // Lot control is switched on twice, by the EST_LOTE setting and by this flag on the
        // product.
        Exec(QStringLiteral("UPDATE estoque SET lote = '1'"));
        lote(10, "CEDO", "2026-03-01", 3);
        lote(11, "TARDE", "2026-06-01", 4);
        est_LimpaItensLancados();
        loteAtual() = b_LoteItem{};
        CheckCadEstoque() = b_CheckCadEstoque{};
        CheckCadEstoque().codigo = 1;
        // Set by hand because no look-up fills the current item here; est_SolicitaLote skips the
        // dialog when this is false.
        CheckCadEstoque().controlaLote = true;
        InstalaDialogosLote();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        TFormLiberacaoSupervisor::SetValidador(nullptr);
        SetDialogoLote(nullptr);
        SetDialogoGradeCorComposto(nullptr);
        EstoqueTest::TearDown();
    }
    // Creates the lot and its balance together. The whole balance goes to the store of branch 1,
    // so a deposit request starts from zero.
    void lote(int c, const char *nome, const char *validade, int saldo)
    {
        Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt, inativar, flagbloqvenda) "
                            "VALUES (%1, '%2', '%3 00:00:00', '2026-01-01 00:00:00', 1, 0, '0')")
                 .arg(c)
                 .arg(QLatin1String(nome), QLatin1String(validade)));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (1, 1, %1, 0, %2)").arg(saldo).arg(c));
    }
    // The person types the quantities row by row (rows from 1) in the dialog.
    void Digita(const QList<std::pair<int, int>> &linhas)
    {
        // The script runs later, when the dialog opens, so it keeps its own copy of the rows. The
        // cast assumes that the lot dialog is the one opened; a test that also meets the
        // supervisor dialog needs a script of its own.
        Dialogos::SetRoteiro([linhas](QDialog &d) {
            auto &f = static_cast<TFormEstInformaLote &>(d);
            for (const auto &[linha, qt] : linhas) {
                // The dialog finishes by itself once the typed quantities reach the total, so no
                // further row may be typed after that.
                if (f.Finalizado()) break;
                f.grid()->SetRow(linha);
                f.EnterNaLinha();
                // A refused quantity raises EAbort inside the script. It is swallowed here, and
                // the test judges the refusal by the result of est_SolicitaLote and the message.
                try {
                    f.InformaQuantidade(Currency(qt));
                } catch (const EAbort &) {
                }
            }
        });
    }
};

// The split rules without the dialog: the lots offered and the closing.
TEST_F(LotesTest, DivisaoSemDialogoReservaOsLotesEOSegundoItemVeOQueSobrou)
{
    // Opens the slot of item 77, at index 0 after the clearing in Povoa; the split is stored
    // there.
    est_IndiceItemLanc(77);
    QList<tLinhaLote> linhas = est_LotesParaDivisao(1, QStringLiteral("L"), true, 77);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].lote, 10);   // earliest expiry first
    EXPECT_EQ(linhas[0].validade, QDate(2026, 3, 1));
    EXPECT_EQ(linhas[0].estoque, Currency(3));
    EXPECT_EQ(linhas[1].estoque, Currency(4));
    linhas[0].lancado = Currency(3);
    linhas[1].lancado = Currency(2);
    // 3 + 2 matches the 5 leaving. The argument after the rows is the zero-based current row, here
    // lot 11, which becomes loteAtual. No release callback is needed although lot 11 expires
    // later, because lot 10 is used up.
    est_ConcluiDivisaoLote(1, Currency(-5), 77, linhas, 1, nullptr);
    ASSERT_EQ(itensLancados()[0].lotes.size(), 2);
    EXPECT_EQ(itensLancados()[0].lotes[0].codigo, 10);
    EXPECT_EQ(itensLancados()[0].lotes[1].quantidade, Currency(2));
    EXPECT_EQ(loteAtual().codigo, 11);
    EXPECT_EQ(loteAtual().dtValid, QStringLiteral("01/06/2026"));
    EXPECT_EQ(est_LoteItemLanc(1, 11, Currency(0)).quantidade, Currency(2));

    // the item's own split comes back when it is edited
    EXPECT_EQ(est_LotesParaDivisao(1, QStringLiteral("L"), true, 77)[1].lancado, Currency(2));
    // another item sees what this one took
    const QList<tLinhaLote> outro = est_LotesParaDivisao(1, QStringLiteral("L"), true, 78);
    // For item 78 the 3 taken by item 77 appear as confirmed and are subtracted: 3 - 3 = 0. The
    // row is still listed.
    EXPECT_EQ(outro[0].confirmado, Currency(3));
    EXPECT_EQ(outro[0].estoque, Currency(0));
    // stock coming in offers every lot, deposit balances with "D"
    Exec(QStringLiteral("UPDATE estqt SET qtl = 0, qtd = 6 WHERE lote = 11"));
    // The third argument tells whether stock leaves. For stock coming in, lot 10 is offered
    // although its deposit balance is 0.
    const QList<tLinhaLote> entrada = est_LotesParaDivisao(1, QStringLiteral("D"), false, 0);
    ASSERT_EQ(entrada.size(), 2);
    EXPECT_EQ(entrada[0].estoque, Currency(0));
    EXPECT_EQ(entrada[1].estoque, Currency(6));
    // Lot 11 has no store balance now and drops out of an outgoing request. Lot 10 remains,
    // because the table still has 3 even though item 77 has taken them all.
    EXPECT_TRUE(est_LotesParaDivisao(1, QStringLiteral("L"), true, 0).size() == 1);
}

TEST_F(LotesTest, DivisaoSemDialogoRecusas)
{
    // Each case has the quantities typed in the two lots, the current row, the supervisor's answer
    // (0 refuses), the message, and the quantities left in the rows. The request is for 4. 1 + 1
    // does not add up, and the typed figures stay for correction; 4 in lot 10 exceeds its 3 and is
    // zeroed; 4 in lot 11 skips lot 10, needs a release and is zeroed when that is refused.
    const struct
    {
        const char *caso;
        int qtCedo, qtTarde, atual, supervisor;
        const char *mensagem;
        int cedoDepois, tardeDepois;
    } casos[] = {
        {"the lots do not add up", 1, 1, 0, 0, "Quantidade lançada não confere com o movimentado.", 1, 1},
        {"more than the lot holds", 4, 0, 0, 0, "Quantidade lançada maior que a disponível.", 0, 0},
        {"a later lot, release refused", 0, 4, 1, 0, "Operação não confirmada.", 0, 0},
    };
    for (const auto &c : casos) {
        // The shared list is emptied for each case so that a reservation cannot reduce the
        // balances seen by the next one.
        est_LimpaItensLancados();
        est_IndiceItemLanc(77);
        QList<tLinhaLote> linhas = est_LotesParaDivisao(1, QStringLiteral("L"), true, 77);
        linhas[0].lancado = Currency(c.qtCedo);
        linhas[1].lancado = Currency(c.qtTarde);
        QStringList pedidos;
        EXPECT_THROW(est_ConcluiDivisaoLote(1, Currency(-4), 77, linhas, c.atual,
                                            [&](const QString &m) {
                                                pedidos << m;
                                                return c.supervisor;
                                            }),
                     EAbort)
            << c.caso;
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(linhas[0].lancado, Currency(c.cedoDepois)) << c.caso;
        EXPECT_EQ(linhas[1].lancado, Currency(c.tardeDepois)) << c.caso;
        // A refusal must not leave anything half done: no lot is stored in the item, and nothing
        // is reserved for others.
        EXPECT_TRUE(itensLancados()[0].lotes.isEmpty()) << c.caso;
        EXPECT_EQ(est_LoteItemLanc(1, 10, Currency(0)).quantidade, Currency(0)) << c.caso;
    }
    // released by a supervisor, the later lot goes
    est_LimpaItensLancados();
    est_IndiceItemLanc(77);
    QList<tLinhaLote> linhas = est_LotesParaDivisao(1, QStringLiteral("L"), true, 77);
    linhas[1].lancado = Currency(2);
    QString pedido;
    // The callback returns a supervisor's code; a value other than 0, here 5, releases the
    // operation.
    est_ConcluiDivisaoLote(1, Currency(-2), 77, linhas, 1, [&](const QString &m) {
        pedido = m;
        return 5;
    });
    EXPECT_EQ(pedido, QStringLiteral("Há lote com vencimento anterior ao selecionado."));
    EXPECT_EQ(itensLancados()[0].lotes.size(), 1);
    // a showroom lot chosen over an earlier one: the showroom text is the one asked
    est_LimpaItensLancados();
    est_IndiceItemLanc(77);
    linhas = est_LotesParaDivisao(1, QStringLiteral("L"), true, 77);
    // The flag is set on the row in memory, without touching the database. Lot 10 still has stock,
    // so both reasons for a release apply and the showroom one wins.
    linhas[1].mostruario = true;
    linhas[1].lancado = Currency(2);
    pedido.clear();
    EXPECT_THROW(est_ConcluiDivisaoLote(1, Currency(-2), 77, linhas, 1, [&](const QString &m) {
                     pedido = m;
                     return 0;
                 }),
                 EAbort);
    EXPECT_EQ(pedido, QStringLiteral("Lote de mostruário, bloqueado para venda."));
    // the row above its balance is told, not the one that was current
    linhas = est_LotesParaDivisao(1, QStringLiteral("L"), true, 77);
    linhas[0].lancado = Currency(4);
    // Starts at -1 so that the expected 0 can come from nothing but the call. Row 1 is passed as
    // current while row 0 holds 4 against a balance of 3.
    int recusada = -1;
    EXPECT_THROW(est_ConcluiDivisaoLote(1, Currency(-4), 77, linhas, 1, nullptr, &recusada), EAbort);
    EXPECT_EQ(recusada, 0);
    // without the dialog installed the request says so
    SetDialogoLote(nullptr);
    // With no dialog to open, the request returns false with a message instead of throwing.
    EXPECT_FALSE(est_SolicitaLote(1, QStringLiteral("L"), 0, Currency(-1)));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
}

TEST_F(LotesTest, SaidaDe5EmLotesDe3E4)
{
    const int item = est_IndiceItemLanc(77);
    ASSERT_EQ(item, 0);
    // Grid rows count from 1 below the heading, so row 1 is lot 10 and row 2 is lot 11. The second
    // entry brings the total to 5 and the dialog closes.
    Digita({{1, 3}, {2, 2}});
    ASSERT_TRUE(est_SolicitaLote(1, QStringLiteral("L"), 77, Currency(-5)));
    ASSERT_EQ(itensLancados()[0].lotes.size(), 2);
    EXPECT_EQ(itensLancados()[0].lotes[0].codigo, 10);
    EXPECT_EQ(itensLancados()[0].lotes[0].quantidade, Currency(3));
    EXPECT_EQ(itensLancados()[0].lotes[1].quantidade, Currency(2));
    EXPECT_EQ(loteAtual().codigo, 11);
    EXPECT_EQ(est_LoteItemLanc(1, 10, Currency(0)).quantidade, Currency(3));

    // a second item of the same document sees what the first one took: lot 10 has nothing left
    est_IndiceItemLanc(78);
    mensagens.limpa();
    Digita({{1, 1}});
    // Row 1 is still lot 10, but item 77 holds its 3, so even 1 is more than what is left.
    EXPECT_FALSE(est_SolicitaLote(1, QStringLiteral("L"), 78, Currency(-1)));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade lançada maior que a disponível."));
}

TEST_F(LotesTest, MaisQueODisponivelEAVencerAntes)
{
    est_IndiceItemLanc(77);
    // 4 in the first lot: the dialog finishes by itself at 4 of 4 and refuses
    Digita({{1, 4}});
    EXPECT_FALSE(est_SolicitaLote(1, QStringLiteral("L"), 77, Currency(-4)));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Quantidade lançada maior que a disponível.")));

    // negative lot balances allowed: accepted
    Config(QStringLiteral("Est_LoteNegativo"), QStringLiteral("TRUE"));
    mensagens.limpa();
    // The script installed above is still active and types 4 in the first lot again; only the
    // setting has changed.
    EXPECT_TRUE(est_SolicitaLote(1, QStringLiteral("L"), 77, Currency(-4)));
    // Cleared so that the part below runs under the strict rules again.
    Config(QStringLiteral("Est_LoteNegativo"), QString());

    // the later lot while the earlier one has stock: a supervisor must release
    est_LimpaItensLancados();
    est_IndiceItemLanc(77);
    QString pedido;
    // Returning 0 recognises no supervisor, whatever is typed; the script below also rejects the
    // dialog.
    TFormLiberacaoSupervisor::SetValidador([](int, const QString &) { return 0; });
    // One script serves both dialogs, because the supervisor's opens while the lot dialog is still
    // being worked. The type has to be tested first: the static_cast further down is valid for the
    // lot dialog alone.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *lib = qobject_cast<TFormLiberacaoSupervisor *>(&d)) {
            pedido = lib->Titulo();
            d.reject();
            return;
        }
        auto &f = static_cast<TFormEstInformaLote &>(d);
        // Row 2 is lot 11, chosen while lot 10 still has its 3.
        f.grid()->SetRow(2);
        f.EnterNaLinha();
        try {
            f.InformaQuantidade(Currency(2));
        } catch (const EAbort &) {
        }
    });
    mensagens.limpa();
    EXPECT_FALSE(est_SolicitaLote(1, QStringLiteral("L"), 77, Currency(-2)));
    EXPECT_EQ(pedido, QStringLiteral("Há lote com vencimento anterior ao selecionado."));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Operação não confirmada.")));
}

TEST_F(LotesTest, SemItemLancadoEnterAtribuiTudoEParametroInvalido)
{
    // Answers yes to the confirmation asked when Enter gives the whole quantity to one lot.
    mensagens.respostas = {true};
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormEstInformaLote &>(d);
        f.grid()->SetRow(1);
        f.EnterNaLinha();
    });
    // Item 0 means that there is no launched item to divide, so one lot takes all 2: Enter on the
    // row is enough and no quantity is typed. Lot 10 is offered without a deposit balance because
    // stock is coming in.
    EXPECT_TRUE(est_SolicitaLote(1, QStringLiteral("D"), 0, Currency(2)));
    EXPECT_EQ(loteAtual().codigo, 10);
    // A flag other than L or D aborts with an exception, unlike a cancelled dialog, which returns
    // false.
    EXPECT_THROW(est_SolicitaLote(1, QStringLiteral("X"), 0, Currency(2)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Parâmetro inválido em \"FlagQt\" em est_SolicitaLote: 'X'."));
    // an item without lot control needs no dialog
    CheckCadEstoque().controlaLote = false;
    // The script fails the test if a dialog opens at all.
    Dialogos::SetRoteiro([](QDialog &) { ADD_FAILURE() << "no dialog"; });
    EXPECT_TRUE(est_SolicitaLote(1, QStringLiteral("L"), 0, Currency(2)));

    // est_DadosLote fills loteAtual as a side effect; an unknown code gives false.
    EXPECT_TRUE(est_DadosLote(11));
    EXPECT_EQ(loteAtual().nome, QStringLiteral("TARDE"));
    EXPECT_EQ(loteAtual().dtValid, QStringLiteral("01/06/2026"));
    EXPECT_FALSE(est_DadosLote(99));
}

TEST_F(LotesTest, CadastroDeLoteDeOutraFilialSoGanhaOSaldoDaFilial)
{
    // Lot 11 now has its balance in branch 2 alone, so for the current branch it exists without
    // being registered.
    Exec(QStringLiteral("UPDATE estqt SET codfil = 2 WHERE lote = 11"));
    TFormEstInformaLoteReg f(1);
    f.edtDescricao->setText(QStringLiteral("tarde"));
    f.edtValidade->SetData(QDate(2026, 6, 1));
    f.btnOkClick();
    EXPECT_TRUE(f.Gravado());
    // Name, ignoring case, and expiry match the existing lot, so it is reused: estlote keeps 2
    // rows and lot 11 gains a second balance row, for this branch.
    EXPECT_EQ(loteAtual().codigo, 11);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estlote")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE lote = 11")), 2);

    // the same again: already registered here
    TFormEstInformaLoteReg g(1);
    g.edtDescricao->setText(QStringLiteral("TARDE"));
    g.edtValidade->SetData(QDate(2026, 6, 1));
    g.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Lote já cadastrado."));
    // The refusal must not add another balance row, which would count the lot twice in the branch.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE lote = 11")), 2);

    // a new lot takes the counter's number and a showroom flag
    TFormEstInformaLoteReg h(1);
    h.edtDescricao->setText(QStringLiteral("novo"));
    h.chkBloqueia->setChecked(true);
    h.btnOkClick();
    const int novo = loteAtual().codigo;
    EXPECT_GT(novo, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nome FROM estlote WHERE codigo = %1").arg(novo)).toString().trimmed(), QStringLiteral("NOVO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT flagbloqvenda FROM estlote WHERE codigo = %1").arg(novo)).toString().trimmed(),
              QStringLiteral("1"));
    // No expiry was entered, and it has to be stored as null rather than as some default date.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtvalid FROM estlote WHERE codigo = %1").arg(novo)).isNull());
}

// The size/colour barcode layout comes from settings and is kept in memory, so
// est_CarregaLayoutGradeCor must run after the settings change. SetUp installs one layout for the
// tests, which then build and read barcodes, print them on labels or divide a quantity in the
// dialog.
class GradeCorTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        // Each pair gives a start position, counted from 1, and a length: item at 2 with 6 digits,
        // size at 8 with 2, colour at 10 with 3. With the prefix 2 in front they fill 12 digits,
        // and a thirteenth closes the code.
        for (const auto &[k, v] : {std::pair{"Est_GradeCor", "TRUE"}, {"Grd_CodInicial", "2"}, {"Grd_Item1", "2"},
                                   {"Grd_Item2", "6"}, {"Grd_Grade1", "8"}, {"Grd_Grade2", "2"}, {"Grd_Cor1", "10"},
                                   {"Grd_Cor2", "3"}})
            Config(QLatin1String(k), QLatin1String(v));
        est_CarregaLayoutGradeCor();
        CheckCadEstoque() = b_CheckCadEstoque{};
        InstalaDialogosLote();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        EstoqueTest::TearDown();
        // Reloaded after the base TearDown, so that the layout of this fixture does not stay in
        // memory for other tests.
        est_CarregaLayoutGradeCor();
    }
};

TEST_F(GradeCorTest, CodigoDeBarrasIdaEVolta)
{
    const QString c = est_MontaCodBarGradeCor(123, 4, 15);
    // Product 123, size 4 and colour 15 become 2 + 000123 + 04 + 015. The last digit is left out
    // of this comparison, and the next line checks the total length.
    EXPECT_EQ(c.left(12), QStringLiteral("200012304015"));
    EXPECT_EQ(c.size(), 13);
    est_LeCodBarGradeCor(c);
    EXPECT_EQ(codBarGradeCor().codBar, c);
    EXPECT_EQ(codBarGradeCor().codigo, 123);
    EXPECT_EQ(codBarGradeCor().grade, 4);
    EXPECT_EQ(codBarGradeCor().cor, 15);
    // another prefix, too short or not digits: nothing decoded
    for (const char *t : {"3000123040155", "200012304015", "20001230401A5"}) {
        // Product 123 was decoded just before, so a 0 also shows that a failed reading clears the
        // old result.
        est_LeCodBarGradeCor(QLatin1String(t));
        EXPECT_EQ(codBarGradeCor().codigo, 0) << t;
    }
}

TEST_F(GradeCorTest, EtiquetaDoItemDeGradeLevaOCodigoDaGradeCor)
{
    // the stock registration gives the labels the size/colour barcode
    RegistraAcoesEstoque();
    Produto(123, QStringLiteral("CAMISA"));
    Exec(QStringLiteral("INSERT INTO etiq_cad (codigo, nome, tabela, trat, pleftmargin, prightmargin, ptopmargin, pbottonmargin, "
                        "plength, pwidth, pcolumns, pcolumnspace, porientation, qsizeheight, flagsqlperso, cabecalho, rodape, "
                        "sumario, relatcabec, flagbloqpreview) VALUES (3, 'GRADE', 'P', 'R', 1, 1, 1, 1, 27.94, 21.59, 1, 0.3, "
                        "'R', 2.5, '0', 0, 0, '0', '0', '0')"));
    Exec(QStringLiteral("INSERT INTO etiq_comp (codigo, etiq, comp, ctop, cleft, cwidth, cheight, fonte, tamanho, alinhamento, "
                        "estilo, comando, posicao, cor, autostretch) VALUES (3, 1, '1', 0, 0, 400, 1, 'Arial', 8, 'E', '1', "
                        "'EANSISTEMA', '', 'clBlack', '0')"));
    QList<RelDocumento> etiquetas;
    SetDestinoEtiquetas([&](const RelDocumento &d, const SaidaEtiqueta &) { etiquetas << d; });
    // The two lists go together by position: the first product takes the first pair, size 4 and
    // colour 15.
    Etiq_ListaRegistros = QStringList{QStringLiteral("000123")};
    Etiq_GradesCor = {qMakePair(4, 15)};
    Etiq_Emite(3, QStringLiteral("P"), 0, 0);
    // The destination holds a reference to the local list and is removed before the assertion,
    // which may leave the test early.
    SetDestinoEtiquetas({});
    ASSERT_EQ(etiquetas.size(), 1);
    EXPECT_TRUE(etiquetas[0].textos(0).contains(est_MontaCodBarGradeCor(123, 4, 15)))
        << etiquetas[0].textos(0).join(u'|').toStdString();
}

TEST_F(GradeCorTest, DialogoDeGradeCor)
{
    Produto(5, QStringLiteral("CAMISA"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P')"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (7, 'AZUL')"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (5, 1, 1, 0, 1, 7)"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (5, 1, 5, 1, 2, 7)"));
    // An inactive combination, marked N. It must not be offered, so the grid has the heading and
    // two rows.
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor, ativo) VALUES (5, 1, 9, 0, 3, 7, 'N')"));
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormEstInformaGradeCorComposto &>(d);
        EXPECT_EQ(f.grid->RowCount(), 3);
        f.grid->SetRow(1);
        f.InformaQuantidade(Currency(2));
        EXPECT_EQ(f.lblADefinir()->text(), QStringLiteral("| A definir: 1"));
        f.grid->SetRow(2);
        // 2 + 1 reaches the 3 requested, and the dialog ends without the script pressing OK.
        f.InformaQuantidade(Currency(1));
    });
    mensagens.respostas = {true};
    ASSERT_TRUE(est_SolicitaGradeCorComposto(5, Currency(3)));
    ASSERT_EQ(gradesCorLancadas().size(), 2);
    EXPECT_EQ(gradesCorLancadas()[0].grade, 1);
    EXPECT_EQ(gradesCorLancadas()[0].nomeCor, QStringLiteral("AZUL"));
    EXPECT_EQ(gradesCorLancadas()[1].quantidade, Currency(1));
    // size P has 1 for 2 asked: short; M's 6 counts in the covered total
    EXPECT_TRUE(saldoGradeCorInsuficiente());
    EXPECT_EQ(saldoGradeCorTotal(), Currency(6));
    // Both values are shared and outlast the call, so they are reset by hand before the next
    // request.
    saldoGradeCorInsuficiente() = false;
    saldoGradeCorTotal() = Currency(0);

    // a total that differs from the quantity is refused on confirmation
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &f = static_cast<TFormEstInformaGradeCorComposto &>(d);
        f.grid->SetRow(1);
        f.InformaQuantidade(Currency(1));
        // The refusal arrives as EAbort inside the script. It is caught here so that reject() can
        // still close the dialog and let the request return false.
        try {
            f.btnOkClick();
        } catch (const EAbort &) {
        }
        d.reject();
    });
    mensagens.limpa();
    mensagens.respostas = {true};
    EXPECT_FALSE(est_SolicitaGradeCorComposto(5, Currency(3)));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade lançada não confere com a informada.\n       Lançada: 1\n       Informada: 3"));
}

// Builds on the barcode layout of GradeCorTest and adds the dialog that either picks one
// size/colour for the current item or divides a quantity of a launched item. Branch 1 holds P
// alone, 3 in the store and 2 in the deposit; branch 2 holds P and M. That difference shows which
// balances the dialog counts. The shared launched list is emptied first, and TearDown removes the
// dialog before the parent's cleanup.
class GradeCorRefciaTest : public Povoado<GradeCorTest>
{
protected:
    void Povoa() override
    {
        InstalaDialogoGradeCorRefcia();
        est_LimpaItensLancados();
        Produto(5, QStringLiteral("CAMISA"));
        Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P'), (2, 'M')"));
        Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (7, 'AZUL')"));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES "
                            "(5, 1, 3, 2, 1, 7), (5, 2, 8, 0, 1, 7), (5, 2, 4, 0, 2, 7)"));
    }
    void TearDown() override
    {
        SetDialogoGradeCorRefcia({});
        GradeCorTest::TearDown();
    }
    using F = TFormEstInformaGradeCor_Refcia;
};

TEST_F(GradeCorRefciaTest, SelecaoPoeAGradeECorNoItemCorrente)
{
    CheckCadEstoque().codigo = 5;
    QStringList saldos;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<F &>(d);
        for (int r = 1; r < f.grid()->RowCount(); ++r) saldos << f.grid()->Cells(F::ColGrade, r) + "=" + f.grid()->Cells(F::ColSaldo, r);
        // No launched item is passed (0), so there is nothing to divide and the launched-quantity
        // column is hidden.
        EXPECT_TRUE(f.grid()->isColumnHidden(F::ColLancado));
        f.grid()->SetRow(1);
        f.EnterNaLinha();
    });
    mensagens.respostas = {true};
    ASSERT_TRUE(est_SolicitaGradeCorRefcia(0, Currency(1)));
    // a combination held only in another branch is listed with no balance
    EXPECT_EQ(saldos, (QStringList{"M=0", "P=5"}));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Confirma seleção?\n\n    Registro:  M / AZUL\n    Código:  ")));
    EXPECT_EQ(CheckCadEstoque().grade, 2);
    EXPECT_EQ(CheckCadEstoque().descCor, QStringLiteral("AZUL"));
    // The balance copied to the current item is the branch's 0 for M, not the 4 held in branch 2.
    EXPECT_EQ(CheckCadEstoque().qtl, Currency(0));
    // with a size fixed the dialog is not asked again
    Dialogos::SetRoteiro([](QDialog &) { ADD_FAILURE() << "dialog shown"; });
    EXPECT_TRUE(est_SolicitaGradeCorRefcia(0, Currency(1)));
}

TEST_F(GradeCorRefciaTest, DistribuicaoFechaSozinhaQuandoCompletaEVoltaComOQueFoiDado)
{
    QString sugerido;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<F &>(d);
        f.grid()->SetRow(1);
        f.EnterNaLinha();
        // Read before anything is typed: the edit proposes the quantity still to be divided, here
        // all 10.
        sugerido = f.edtQuant()->text();
        f.InformaQuantidade(Currency(6));
        f.grid()->SetRow(2);
        f.InformaQuantidade(Currency(4));   // 6 + 4 = 10: done without F7
    });
    ASSERT_TRUE(est_SolicitaGradeCorRefcia(5, Currency(-10)));   // leaving stock: the absolute value counts
    EXPECT_EQ(sugerido, QStringLiteral("10,00"));
    const QList<b_GradesCorItem> &l = itensLancados()[est_IndiceItemLanc(5)].gradesCor;
    ASSERT_EQ(l.size(), 2);
    // The split is stored in grid order, so the first entry is M, code 2.
    EXPECT_EQ(l[0].grade, 2);
    EXPECT_EQ(l[0].quantidade, Currency(6));
    EXPECT_EQ(l[1].nomeGrade, QStringLiteral("P"));

    // reopened, it shows the split; a short total is refused on F7
    QStringList lancados;
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto &f = static_cast<F &>(d);
        // Read before the script changes anything, so these are the quantities restored from the
        // saved split.
        for (int r = 1; r < f.grid()->RowCount(); ++r) lancados << f.grid()->Cells(F::ColLancado, r);
        f.grid()->SetRow(2);
        // Row 2 goes from 4 to 1, which leaves 6 + 1 = 7 of 10.
        f.InformaQuantidade(Currency(1));
        // a double click finalizes as F7 does, and only once
        emit f.grid()->doubleClicked(f.grid()->model()->index(0, 0));
        // The messages were cleared before this request, so a count of 1 shows that the double
        // click reached the finalizing step a single time.
        EXPECT_EQ(mensagens.textos().count(QStringLiteral("Quantidade a movimentar não concluída.")), 1);
        EXPECT_THROW(f.btnF7Click(), EAbort);
        d.reject();
    });
    // Needed for the count inside the script, which has to start from zero.
    mensagens.limpa();
    EXPECT_FALSE(est_SolicitaGradeCorRefcia(5, Currency(10)));
    EXPECT_EQ(lancados, (QStringList{"6", "4"}));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade a movimentar não concluída."));
    EXPECT_EQ(itensLancados()[est_IndiceItemLanc(5)].gradesCor[1].quantidade, Currency(4));   // unchanged
}
