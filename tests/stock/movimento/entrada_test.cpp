// The entry screen driven by control name: launching items (summing or
// replacing a repeated one), saving, the review of short imported items
// and a closed movement opened read-only with its reversal.
#include "MovIntTest.h"
#include "common/Povoado.h"

#include "stock/movimento/DialogosMovInterna.h"
#include "stock/movimento/FormEstMovInterna.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"

#include <QLineEdit>
#include <QPushButton>

// Drives the entry screen without a person. The hooks it sets (origin chooser, import buttons,
// report output, dialog script, list of deleted items) live outside the form and outlast a test,
// so Povoa installs a known state and TearDown clears what was set before the base class takes
// down its own part.
class EntradaMovIntTest : public Povoado<MovIntTest>
{
protected:
    void Povoa() override
    {
        // The menu registrations of an earlier test in this program install the
        // import buttons and the origin chooser; these tests install their own.
        SetOrigemMovInterna({});
        est_LimpaImportacoesMovInterna();
        RegistraModelosDoFrame(dados());
        RegistraPesquisaEstoque();
        // Printing is replaced by a counter, so a save that prints can be checked without a
        // printer. The function holds this fixture's address, which is why TearDown must remove
        // it.
        TFormRelat::DefineSaida([this](const RelDocumento &, bool, const QString &) { ++impressos; });
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (7, 'JOSE')"));
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        TFormRelat::DefineSaida({});
        SetFabricaDialogoPesquisa(nullptr);
        tItensApagados().clear();
        flagItensApagados() = false;
        MovIntTest::TearDown();
    }
    // Setting the text does not make the person leave the field, so cabecalho and lanca call the
    // matching Exit handler right after it; the product and the type are taken up there.
    static void digita(TFormEstMovInterna &f, const char *nome, const QString &texto)
    {
        f.Controle<QLineEdit>(QString::fromLatin1(nome))->setText(texto);
    }
    void cabecalho(TFormEstMovInterna &f, int tipo)
    {
        digita(f, "edtResp", QStringLiteral("7"));
        f.edtRespExit();
        digita(f, "edtMovto", QString::number(tipo));
        f.edtMovtoExit();
    }
    // Follows the order of the keyboard: product, quantity, include. The handlers are called
    // directly, so a refusal thrown by one of them reaches the test as an exception.
    void lanca(TFormEstMovInterna &f, int produto, const QString &quant)
    {
        digita(f, "edtCodigo", QString::number(produto));
        f.edtCodigoExit();
        digita(f, "edtQuant", quant);
        f.edtQuantExit();
        f.btnIncluirClick();
    }
    int impressos = 0;
};

TEST_F(EntradaMovIntTest, ItemRepetidoSomaOuSubstituiESalvarGravaEImprime)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    Tipo(2, QStringLiteral("S"), QStringLiteral("A"), {QStringLiteral("substitem")});
    struct Caso { int tipo; const char *esperado; };
    // Product 1 is launched twice, as 2 and as 3. Type 1 sums them to 5; type 2 carries the
    // substitem option and keeps the last, 3. The grid then has three rows: the heading, product 1
    // once and product 2.
    for (const Caso c : {Caso{1, "5"}, Caso{2, "3"}}) {
        SCOPED_TRACE(c.tipo);
        TFormEstMovInterna f;
        f.show();
        cabecalho(f, c.tipo);
        lanca(f, 1, QStringLiteral("2"));
        lanca(f, 1, QStringLiteral("3"));
        lanca(f, 2, QStringLiteral("1"));
        tGrade *g = f.grid();
        ASSERT_EQ(g->RowCount(), 3);
        ASSERT_TRUE(g->Locate(TFormEstMovInterna::cCodigo, QStringLiteral("1")));
        EXPECT_EQ(g->Cells(TFormEstMovInterna::cQuant, g->Row()), QString::fromLatin1(c.esperado));
        mensagens.limpa();
        f.btnF7Click();
        EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Processo de finalização concluído com êxito.")));
        const int n = Int(QStringLiteral("SELECT MAX(codigo) FROM movintc"));
        EXPECT_EQ(Posicao(n), QStringLiteral("A"));
        EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM movint_tmp WHERE codigo = %1 AND codprod = 1").arg(n)),
                  StrToCurr2(QString::fromLatin1(c.esperado)));
        EXPECT_EQ(Valor(QStringLiteral("SELECT resp FROM movintc WHERE codigo = %1").arg(n)).toInt(), 7);
    }
    EXPECT_EQ(impressos, 2);
}

TEST_F(EntradaMovIntTest, RevisaoDeItensSemSaldoTiraDaGradeOsApagados)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("F"), {QStringLiteral("bloqsemest")});
    Produto(3, QStringLiteral("BORRACHA"));
    Produto(4, QStringLiteral("REGUA"));
    TFormEstMovInterna f;
    f.show();
    cabecalho(f, 1);
    // rows as an import brings them: not checked at launch
    for (int p : {1, 2, 3, 4}) {
        // A row is built by column position, with empty text elsewhere, and goes straight into the
        // grid, past the checks of btnIncluirClick. With the import flag set below, the balance is
        // checked at the save instead.
        QStringList linha(TFormEstMovInterna::nColunas, QString());
        linha[TFormEstMovInterna::cCodigo] = QString::number(p);
        linha[TFormEstMovInterna::cDescricao] = QStringLiteral("ITEM %1").arg(p);
        linha[TFormEstMovInterna::cQuant] = QStringLiteral("2");
        linha[TFormEstMovInterna::cUnitario] = QStringLiteral("1,00");
        linha[TFormEstMovInterna::cFator] = QStringLiteral("1");
        f.grid()->Adicionar(linha);
    }
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (4, 1, 10, 0)"));
    f.SetFlagImportacao(true);
    // the person deletes the first three short rows one by one and closes
    int mostrados = 0;
    // The save opens the review window and waits for it, so the script has to be in place before
    // btnF7Click. Products 1, 2 and 3 have no balance row and are short; product 4 has 10 for the
    // 2 asked.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto *rev = qobject_cast<TFormEstMovInternaChecaItem *>(&d);
        ASSERT_NE(rev, nullptr);
        ++mostrados;
        EXPECT_EQ(rev->grid()->RowCount() - 1, 3);   // product 4 has the balance
        for (int i = 0; i < 3; ++i) {
            // Row 0 is the heading. Deleting row 1 moves the next item up into its place, so the
            // same index reaches the three items in turn.
            rev->grid()->SetRow(1);
            rev->btnF3Click();
        }
        d.close();
    });
    // Closing the review ends this save with an exception even though the short items were
    // deleted: nothing is stored, but the entry grid already lacks them. The person has to save
    // again, and then product 4 passes with its 2 units.
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movintc")), 0);
    tGrade *g = f.grid();
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(TFormEstMovInterna::cCodigo, 1), QStringLiteral("4"));
    // saving again checks again and now goes through
    f.btnF7Click();
    EXPECT_EQ(Razao(Int(QStringLiteral("SELECT MAX(codigo) FROM movintc"))), QStringList{QStringLiteral("MI 4 -2 L")});
}

TEST_F(EntradaMovIntTest, MovimentoFechadoAbreSemF7EEstornaComF3)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("F"));
    int n = 0;
    {
        TransacaoSql t;
        n = est_GravaMovInterna(Cab(1), {Item(1, Currency(2)), Item(2, Currency(1))});
        t.Confirma();
    }
    TFormEstMovInterna f;
    f.SetTag(n);
    f.show();
    EXPECT_FALSE(f.Controle(QStringLiteral("btnF7"))->isVisible());
    EXPECT_FALSE(f.Controle(QStringLiteral("btnIncluir"))->isVisible());
    // a closed movement is reversed only with the user's right
    EXPECT_FALSE(f.Controle(QStringLiteral("btnF3"))->isVisible());
    ASSERT_EQ(f.grid()->RowCount(), 3);

    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar, estorno) VALUES (1, 1, '1', '1', '1')"));
    // This form is opened after the right is granted; f was shown before the movintu row existed.
    // Reversing product 1 adds one MIX row of 2 against the posted -2, takes the row out of the
    // main grid and brings the balance to 0.
    TFormEstMovInterna g;
    g.SetTag(n);
    g.show();
    ASSERT_TRUE(g.Controle(QStringLiteral("btnF3"))->isVisible());
    g.grid()->Locate(TFormEstMovInterna::cCodigo, QStringLiteral("1"));
    g.btnF3Click();
    EXPECT_EQ(g.grid()->RowCount(), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MIX'")), 1);
    EXPECT_TRUE(g.Controle(QStringLiteral("gridEstornados"))->isVisible());
    EXPECT_EQ(Loja(1), Currency(0));
}

TEST_F(EntradaMovIntTest, NotaVinculadaRestringeOsProdutosDaPesquisa)
{
    // a return CFOP shows the referenced-document panel
    Tipo(6, QStringLiteral("E"), QStringLiteral("A"));
    Exec(QStringLiteral("UPDATE movint SET cfoptribe = 1202 WHERE codigo = 6"));
    Exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, posicao, resp, totnf) VALUES (40, 123, 'F', 7, 10)"));
    // The note belongs to client 7, the one cabecalho enters, and holds product 2 alone. Product 1
    // is then not accepted on leaving the code field: the search opens once, the script closes it
    // without a choice, and the code is cleared.
    Exec(QStringLiteral("INSERT INTO fc_nfi (codigo, seq, codprod) VALUES (40, 1, 2)"));
    int pesquisas = 0;
    Dialogos::SetRoteiro([&](QDialog &d) { ++pesquisas; d.close(); });
    TFormEstMovInterna f;
    f.show();
    cabecalho(f, 6);
    ASSERT_TRUE(f.Controle(QStringLiteral("PageCtrlNFeRef"))->isVisible());
    digita(f, "edtNumVinculado", QStringLiteral("123"));
    f.edtNumVinculadoExit();
    // the note's other products are not offered; its own item is
    digita(f, "edtCodigo", QStringLiteral("1"));
    f.edtCodigoExit();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_TRUE(f.Controle<QLineEdit>(QStringLiteral("edtCodigo"))->text().isEmpty());
    lanca(f, 2, QStringLiteral("1"));
    EXPECT_EQ(f.grid()->Cells(TFormEstMovInterna::cCodigo, 1), QStringLiteral("2"));
    // with an item launched the note can no longer be swapped
    EXPECT_FALSE(f.Controle<QLineEdit>(QStringLiteral("edtNumVinculado"))->isEnabled());
    f.btnF7Click();
    EXPECT_EQ(Int(QStringLiteral("SELECT nfvinculado FROM movintc")), 40);
}

TEST_F(EntradaMovIntTest, ImportacoesNaBarraEOrigemExigidaPeloTipo)
{
    int importou = 0;
    // The registered action holds a reference to a local variable of this test, so the list is
    // emptied again at the end; a button of a later form would otherwise call into a variable that
    // no longer exists.
    est_RegistraImportacaoMovInterna({QStringLiteral("Importar itens da Compra"), {}, [&](TFormEstMovInterna &) { ++importou; }});
    Tipo(7, QStringLiteral("E"), QStringLiteral("F"), {QStringLiteral("moventprereq")});
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil) VALUES (60, 7, 'T', 'S', 2)"));
    {
        TFormEstMovInterna f;
        f.show();
        auto *b = f.Controle<QPushButton>(QStringLiteral("btnImportacao1"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QStringLiteral("Importar itens da Compra"));
        b->click();
        EXPECT_EQ(importou, 1);
        // without the chooser the type that needs an origin cannot be used
        EXPECT_THROW(cabecalho(f, 7), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
        // The type is not taken over when its origin cannot be chosen, so the form is left with no
        // valid type after the exception.
        EXPECT_FALSE(f.TipoAtual().valido());
    }
    // the chooser runs until it brings the origin
    int vezes = 0;
    // The first call answers false, so the screen must ask again; the second hands over movement
    // 60 and answers true. The entry saved afterwards closes that movement.
    SetOrigemMovInterna([&](TFormEstMovInterna &f) {
        if (++vezes < 2)
            return false;
        f.SetCodOrigem(60);
        return true;
    });
    TFormEstMovInterna f;
    f.show();
    cabecalho(f, 7);
    EXPECT_EQ(vezes, 2);
    lanca(f, 1, QStringLiteral("1"));
    f.btnF7Click();
    EXPECT_EQ(Posicao(60), QStringLiteral("F"));
    SetOrigemMovInterna({});
    est_LimpaImportacoesMovInterna();
}

// A saved open movement loaded again: its rows' lots count as launched (the
// lot dialog offers only what is left), and deleting a row gives its lot back.
TEST_F(EntradaMovIntTest, MovimentoCarregadoRegistraOsLotesDasLinhas)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (3, 'L-03', '2026-01-01 00:00:00', 1)"));
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    int n = 0;
    {
        TransacaoSql t;
        tMovIntItem comLote = Item(1, Currency(2));
        comLote.lote = 3;
        n = est_GravaMovInterna(Cab(1), {comLote, Item(2, Currency(1))});
        t.Confirma();
    }
    est_LoteItemLanc(9, 4, Currency(7));   // left over from another document
    // Returns -1 for a lot that is not registered and its quantity otherwise. The difference
    // matters at the end: deleting the row leaves the entry in place with 0, while the lots of
    // product 9 are gone altogether and give -1.
    auto lancado = [](int produto, int lote) {
        for (const b_ItensLancSeq &i : lotesLancados())
            if (i.codigo == produto)
                for (const b_LoteItem &l : i.lotes)
                    if (l.codigo == lote) return l.quantidade;
        return Currency(-1);
    };
    TFormEstMovInterna f;
    f.SetTag(n);
    f.show();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(lancado(1, 3), Currency(2));
    EXPECT_EQ(lancado(9, 4), Currency(-1)) << "another document's lots are forgotten";
    ASSERT_TRUE(f.grid()->Locate(TFormEstMovInterna::cCodigo, QStringLiteral("1")));
    mensagens.respostas = {true};
    f.btnF3Click();
    EXPECT_EQ(lancado(1, 3), Currency(0));
}
