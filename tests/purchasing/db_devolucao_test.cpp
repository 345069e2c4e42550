// Returns to the supplier: what a receipt still offers, the quantity
// checks, the save and the cancellation with their stock moves, the view of
// a stored return and the items of the exit note.
#include "CompraTeste.h"
#include "common/Povoado.h"

#include "purchasing/devolucao/UnitCompraDevolucReg.h"
#include "purchasing/documento/DevolucaoCompra.h"

#include "fiscal/NfeHandoff.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/session/Sessao.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

// Follows goods returned to a supplier from the finished receipt through the stock ledger to the
// exit note. Each return saved here starts from the receipt loaded by CarregaCompraDevolucao, gets
// quantities on its items and goes to SalvarDevolucaoCompra, which writes negative DF rows in
// razaloja and lowers the balance in estqt. Those rows are what later loads total as already
// returned, and a cancellation offsets them with DF- rows. The note test inserts its receipts and
// returns directly to control boxes, taxes and sizes, and the last test drives the same steps
// through the forms.
class DevolucaoTeste : public Povoado<CompraTeste>
{
protected:
    void Povoa() override
    {
        SessaoAtual().codUsuario = 1;
        SessaoAtual().codFilial = 1;
        // Deleting first lets the insert work whether or not the base fixture already created user
        // 1.
        exec("DELETE FROM usuario WHERE codigo = 1");
        exec("INSERT INTO usuario (codigo, nome) VALUES (1, 'ADMIN')");
    }
    // A finished receipt of 10 x product 1 at 10,00 (document 1234).
    int recebeDez()
    {
        tRecebimento r = recebimento();
        return SalvarRecebimento(r, false);
    }
    // Fills in only the first item, which is enough because the receipt from recebeDez() has a
    // single line. Returns the code of the new return.
    int devolve(int compra, Currency quant)
    {
        tDevolucaoCompra d = CarregaCompraDevolucao(compra);
        d.itens[0].devolvido = quant;
        // The save runs inside a transaction opened by its caller, so the return, its ledger rows
        // and the balance are committed together by Confirma().
        TransacaoSql t;
        const int n = SalvarDevolucaoCompra(d);
        t.Confirma();
        return n;
    }
};

TEST_F(DevolucaoTeste, OfereceOQueFaltaDevolverERecusaOExcesso)
{
    const int compra = recebeDez();
    EXPECT_EQ(LocalizaCompraDevolucao(QStringLiteral("1234")), compra);
    // An unknown document number gives 0 instead of a refusal.
    EXPECT_EQ(LocalizaCompraDevolucao(QStringLiteral("999")), 0);
    tDevolucaoCompra d = CarregaCompraDevolucao(compra);
    ASSERT_EQ(d.itens.size(), 1);
    EXPECT_EQ(d.fornec, kFornecedor);
    EXPECT_EQ(d.itens[0].quant, Currency(10));
    EXPECT_EQ(d.itens[0].custo, Currency(10));
    EXPECT_EQ(d.itens[0].seq, QStringLiteral("001"));

    const int primeira = devolve(compra, Currency(4));
    // The ledger stores the return's code as text that may carry padding, hence the TRIM on
    // processo. Goods going out are negative: -4 here, taking the balance from 10 to 6.
    EXPECT_EQ(moeda("SELECT quant FROM razaloja WHERE movto = 'DF' AND TRIM(processo) = :p", {{"p", QString::number(primeira)}}),
              Currency(-4));
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = 1 AND codfil = 1"), Currency(6));
    d = CarregaCompraDevolucao(compra);
    EXPECT_EQ(d.itens[0].totalDevolvido, Currency(4));
    // The second argument is the stock balance. With 10 received and 4 returned, the proposal is
    // the remaining 6.
    EXPECT_EQ(PropostaDevolucao(d.itens[0], Currency(6)), Currency(6));
    EXPECT_EQ(Recusa([&] { ChecaQuantidadeDevolucao(d.itens[0], Currency(7), Currency(6)); }),
              QStringLiteral("Quantidade acima do registrado."));
    EXPECT_EQ(Recusa([&] { ChecaQuantidadeDevolucao(d.itens[0], Currency(-1), Currency(6)); }),
              QStringLiteral("Quantidade não informada ou inválida."));
    // An empty text means nothing was refused, so returning exactly what remains is allowed while
    // 7 was too many.
    EXPECT_EQ(Recusa([&] { ChecaQuantidadeDevolucao(d.itens[0], Currency(6), Currency(6)); }), QString());

    // the balance: with the setting a return above it is refused
    exec("UPDATE estqt SET qtl = 2, qtd = 0 WHERE codprod = 1");
    // A return of 3 fits the remaining 6 but exceeds the balance of 2. It passes while the setting
    // is off and is refused once it is on.
    EXPECT_EQ(Recusa([&] { ChecaQuantidadeDevolucao(d.itens[0], Currency(3), Currency(2)); }), QString());
    Config(QStringLiteral("Compra_DevolucSaldoInsuficiente"), QStringLiteral("TRUE"));
    EXPECT_EQ(Recusa([&] { ChecaQuantidadeDevolucao(d.itens[0], Currency(3), Currency(2)); }),
              QStringLiteral("Produto com saldo insuficiente."));
    // With the setting on, a zero balance already stops the proposal, before any quantity is
    // typed.
    EXPECT_EQ(Recusa([&] { PropostaDevolucao(d.itens[0], Currency()); }), QStringLiteral("Produto com saldo insuficiente."));

    // nothing typed, no receipt
    tDevolucaoCompra vazia = CarregaCompraDevolucao(compra);
    EXPECT_EQ(Recusa([&] { SalvarDevolucaoCompra(vazia); }), QStringLiteral("Registro de devolução não informado."));
    // No quantity has been typed here either, so getting this message shows that the missing
    // receipt is checked before the empty items.
    vazia.codcompra = 0;
    EXPECT_EQ(Recusa([&] { SalvarDevolucaoCompra(vazia); }), QStringLiteral("Documento fiscal não selecionado."));

    // everything returned: nothing more to offer
    Config(QStringLiteral("Compra_DevolucSaldoInsuficiente"), QStringLiteral("FALSE"));
    // The balance is still 2, so the setting has to be off for 6 to go out. Then 4 + 6 covers all
    // 10 received, and the next proposal is refused for that reason even though the balance passed
    // in is 2.
    devolve(compra, Currency(6));
    d = CarregaCompraDevolucao(compra);
    EXPECT_EQ(Recusa([&] { PropostaDevolucao(d.itens[0], Currency(2)); }), QStringLiteral("Já foi devolvido o total disponível."));
}

// Ledger rows kept as an older database stored them, each code padded with
// blanks to the column's width: the receipt, its returns and the
// cancellation still find them.
TEST_F(DevolucaoTeste, LinhasDoRazaoComCodigoPreenchidoSaoAchadas)
{
    const int compra = recebeDez();
    const int dev = devolve(compra, Currency(4));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT chavepri, processo FROM razaloja"), &q);
    // Without this check an empty ledger would skip the loop and the test would prove nothing
    // about padding.
    ASSERT_FALSE(q.IsEmpty());
    for (; !q.Eof(); q.Next())
        exec("UPDATE razaloja SET processo = :p WHERE chavepri = :c",
             {{"p", q.Fields(1).AsString().trimmed().leftJustified(12)}, {"c", q.Fields(0).AsInteger()}});
    const tDevolucaoCompra d = CarregaCompraDevolucao(compra);
    ASSERT_EQ(d.itens.size(), 1);
    EXPECT_EQ(d.itens[0].totalDevolvido, Currency(4));
    EXPECT_EQ(CarregaDevolucaoCompra(dev).itens[0].devolvido, Currency(4));
    CancelaDevolucaoCompra(dev);
    // The cancellation has to find the padded rows to know what to give back: 6 + 4 = 10.
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = 1 AND codfil = 1"), Currency(10));
    EXPECT_EQ(CarregaCompraDevolucao(compra).itens[0].totalDevolvido, Currency());
}

TEST_F(DevolucaoTeste, CancelamentoDevolveOEstoqueENaoContaMais)
{
    // Not named compra, because a local variable of that name would hide the fixture's compra()
    // function called below.
    const int recebida = recebeDez();
    const int dev = devolve(recebida, Currency(4));
    // a return of another model's note with the same number and supplier
    // is not one of this receipt's
    compra(900, kFornecedor, Currency(50), "55-000001234");
    // Return 50 takes 5 of the same product. If receipts were matched by number and supplier
    // alone, the total checked after the cancellation would be 5 instead of 0.
    exec("INSERT INTO compradv (codigo, data, codcompra, posicao, codfil, usuario) VALUES (50, '2024-03-10 00:00:00', 900, 'F', 1, 1)");
    exec("INSERT INTO razaloja (codigo, movto, processo, data, codfil, quant, unitario, tipo) VALUES "
         "(1, 'DF', '50', '2024-03-10 00:00:00', 1, -5, 10, 'L')");
    CancelaDevolucaoCompra(dev);
    EXPECT_EQ(texto("SELECT posicao FROM compradv WHERE codigo = :n", {{"n", dev}}), QStringLiteral("C"));
    // Cancelling adds an opposite movement of +4 under its own type, DF-, which brings the balance
    // back to 10.
    EXPECT_EQ(moeda("SELECT quant FROM razaloja WHERE movto = 'DF-' AND TRIM(processo) = :p", {{"p", QString::number(dev)}}),
              Currency(4));
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = 1 AND codfil = 1"), Currency(10));
    EXPECT_EQ(CarregaCompraDevolucao(recebida).itens[0].totalDevolvido, Currency());
    // Only a return in position F can be cancelled, so a second attempt can't put the goods in
    // stock twice.
    EXPECT_EQ(Recusa([&] { CancelaDevolucaoCompra(dev); }),
              QStringLiteral("Cancelamento disponível para devolução em posição \"Fechado\"."));
    // viewing it shows what it returned
    const tDevolucaoCompra v = CarregaDevolucaoCompra(dev);
    EXPECT_EQ(v.posicao, QStringLiteral("C"));
    // The cancelled return still shows its 4 units, although they no longer count against the
    // receipt.
    EXPECT_EQ(v.itens[0].devolvido, Currency(4));
}

TEST_F(DevolucaoTeste, NotaDeDevolucaoDasQuantidadesDevolvidas)
{
    // receipt 700: 2 boxes of factor 12 of product 1 with IPI 24,00, one line
    // of product 3 (tax substitution); receipt 701 of another supplier
    compra(700, kFornecedor, Currency(300));
    exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator, vipi, ipi, basecalc, icms) VALUES "
         "(700, 1, 2, 120, 12, 24, 10, 240, 18)");
    exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator, vipi) VALUES (700, 3, 10, 5, 1, 0)");
    compra(701, 30, Currency(100), "55-000777");
    exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (701, 1, 10, 10, 1)");
    exec("INSERT INTO piscof (codigo, descricao, entrada, saida) VALUES (7, 'DEVOLUCAO', '98', '07')");
    // Inserts a finished return and its ledger rows without the normal save, so estqt is not
    // touched. Each move is product, size and a positive quantity, negated on the way in because a
    // return leaves stock.
    auto dev = [&](int codigo, int compraDev, std::initializer_list<std::tuple<int, int, int>> moves) {
        exec("INSERT INTO compradv (codigo, data, codcompra, posicao, codfil, usuario) VALUES (:c, '2024-03-10 00:00:00', :k, 'F', 1, 1)",
             {{"c", codigo}, {"k", compraDev}});
        for (const auto &[prod, grade, quant] : moves)
            exec("INSERT INTO razaloja (codigo, movto, processo, data, codfil, quant, unitario, grade, tipo) VALUES "
                 "(:p, 'DF', :d, '2024-03-10 00:00:00', 1, :q, 10, :g, 'L')",
                 {{"p", prod}, {"d", QString::number(codigo)}, {"q", -quant}, {"g", grade}});
    };
    compra(702, kFornecedor, Currency(100), "55-000778");
    exec("INSERT INTO icompra (codigo, codprod, quant, unitario, fator, vipi) VALUES (702, 1, 10, 10, 1, 20)");
    dev(1, 700, {{1, 0, 3}, {3, 0, 2}});
    dev(2, 700, {{3, 0, 1}});
    dev(3, 701, {{1, 0, 1}});
    // One return of product 1 in two sizes, kept as two ledger rows.
    dev(4, 702, {{1, 1, 2}, {1, 2, 2}});
    // Returns 1 and 3 come from receipts of different suppliers, and one note can only address one
    // of them.
    EXPECT_EQ(Recusa([] { PreparaNotaDevolucao({1, 3}); }),
              QStringLiteral("Foram selecionados fornecedores diferentes. Não será possível prosseguir."));

    // Fills the shared NfeItens and NfeNota and returns the supplier. The item list is rebuilt on
    // each call: the later call for return 1 again leaves two items, not four.
    EXPECT_EQ(PreparaNotaDevolucao({1}), kFornecedor);
    ASSERT_EQ(NfeItens.size(), 2);
    // by name: CANETA (1), REFRIGERANTE (3)
    EXPECT_EQ(NfeItens[0].Quantidade, Currency(3));
    EXPECT_EQ(NfeItens[0].Unitario, Currency(10));      // the box price / 12
    EXPECT_EQ(NfeItens[0].ValorIpi, Currency(3));       // 24 / 12 / 2 x 3
    EXPECT_EQ(NfeItens[0].BaseIcms, Currency(30));      // 240 / 12 / 2 x 3
    // The CFOP is chosen per product: 202 for the ordinary one and 411 for the one under tax
    // substitution.
    EXPECT_EQ(NfeItens[0].Cfop, 202);
    EXPECT_EQ(NfeItens[0].CodPisCofins, 7);
    EXPECT_EQ(NfeItens[1].Cfop, 411);
    EXPECT_EQ(NfeItens[1].ValorIpi, Currency());        // no IPI on its receipt line
    EXPECT_EQ(NfeNota.Natureza, QStringLiteral("DEVOLUÇÃO"));
    EXPECT_EQ(NfeNota.CodPessoa, kFornecedor);
    // with costs per branch the branch's own output regime decides
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    // The branch rows reverse the products' own regimes, F for product 1 and T for product 3, so
    // the two CFOPs must change places if the branch is really consulted.
    exec("INSERT INTO estoque_aux (codigo, codfil, icms_sai) VALUES (1, 1, 'F')");
    exec("INSERT INTO estoque_aux (codigo, codfil, icms_sai) VALUES (3, 1, 'T')");
    PreparaNotaDevolucao({1});
    ASSERT_EQ(NfeItens.size(), 2);
    EXPECT_EQ(NfeItens[0].Cfop, 411);
    EXPECT_EQ(NfeItens[1].Cfop, 202);
    // Turned off again so the remaining notes use the products' own regime.
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("FALSE"));

    // two returns of one supplier: the items of both, the product of both twice
    PreparaNotaDevolucao({1, 2});
    // Items are not merged across returns: two from return 1 plus one from return 2, with product
    // 3 appearing in both.
    ASSERT_EQ(NfeItens.size(), 3);
    EXPECT_EQ(NfeItens[2].CodProduto, 3);
    EXPECT_EQ(NfeItens[2].Quantidade, Currency(1));
    // two sizes of one product are one item: 2 + 2 units, IPI 20 / 10 x 4
    PreparaNotaDevolucao({4});
    // Inside one return the sizes are merged. The receipt's IPI of 20 over 10 units is 2 per unit,
    // so 4 units carry 8.
    ASSERT_EQ(NfeItens.size(), 1);
    EXPECT_EQ(NfeItens[0].Quantidade, Currency(4));
    EXPECT_EQ(NfeItens[0].ValorIpi, Currency(8));
    // a return with a closed note cannot be in a group
    exec("INSERT INTO fc_nf (codigo, numero, posicao, emissao) VALUES (1, 321, 'F', '2024-03-11 00:00:00')");
    // Links return 2 to a closed note. The same link gives one message when the return is in a
    // group and another when it is alone.
    exec("INSERT INTO fc_nfref (codvnd, codnf, tipo) VALUES (2, 1, 'F')");
    EXPECT_EQ(Recusa([] { PreparaNotaDevolucao({1, 2}); }), QStringLiteral("Uma das notas selecionadas já tem NF-e referenciada emitida."));
    EXPECT_TRUE(Recusa([] { PreparaNotaDevolucao({2}); }).startsWith(QStringLiteral("Nota Fiscal já vinculada a esta transação.")));
}

TEST_F(DevolucaoTeste, TelasDeDevolucaoEConsulta)
{
    const int compra = recebeDez();
    TFormCompraDevolucReg f;
    f.show();
    EXPECT_EQ(f.lblPosicao->text(), QStringLiteral("Lançamento"));
    // Queues a yes for the next question the form asks; the list is set again before each later
    // step that needs an answer.
    mensagens.respostas = {true};
    f.edtNumero->setText(QStringLiteral("1234"));
    // Called directly because setting the text doesn't move the focus, and leaving the field is
    // what loads the receipt.
    f.edtNumeroExit();
    // Row 0 holds the titles, so two rows mean one item, and its cells are read from row 1.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    EXPECT_EQ(f.getPk->text(), QString::number(compra));
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Registro de devolução não informado."));
    // Stands in for the quantity prompt: it checks that the form proposes the full 10 still
    // returnable, then answers 4.
    Dialogos::SetEntradaTexto([](const QString &, const QString &rotulo, QString &v) {
        EXPECT_EQ(v, QStringLiteral("10"));
        EXPECT_TRUE(rotulo.startsWith(QStringLiteral("Qtde. para devolução de: \n")));
        v = QStringLiteral("4");
        return true;
    });
    f.btnF6Click();
    // The replacement is removed so that it doesn't answer later prompts.
    Dialogos::SetEntradaTexto({});
    EXPECT_EQ(f.grid()->Cells(TFormCompraDevolucReg::cDevolvido, 1), QStringLiteral("4"));
    mensagens.respostas = {true};
    f.btnF7Click();
    EXPECT_EQ(linhas("compradv", "posicao = 'F'"), 1);
    EXPECT_TRUE(f.grid()->Vazia());

    const int dev = conta(QStringLiteral("SELECT MAX(codigo) FROM compradv"));
    TFormCompraDevolucReg v;
    // The tag has to be set before show(): it makes the form open a stored return for viewing,
    // with the document number locked.
    v.SetTag(dev);
    v.show();
    EXPECT_EQ(v.grid()->Cells(TFormCompraDevolucReg::cDevolvido, 1), QStringLiteral("4"));
    EXPECT_EQ(v.grid()->Cells(TFormCompraDevolucReg::cTotalDevolvido, 1), QStringLiteral("4"));
    EXPECT_FALSE(v.edtNumero->isEnabled());

    QList<int> nota;
    // The screen hooks are static and shared by every instance of the form. The second one
    // receives the codes chosen for the note, so the test can capture them without opening the
    // note screen.
    TFormCompraDevolucCon::SetTelas({{}, [&](const QList<int> &d) { nota = d; }});
    TFormCompraDevolucCon c;
    c.show();
    c.edtDt1->SetData(QDate::currentDate().addDays(-1));
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    EXPECT_EQ(c.tQry.FieldByName(QStringLiteral("fornecedor")).AsString().trimmed(), QStringLiteral("FORNECEDOR SP"));
    // Nothing was selected explicitly, so the note takes the one return found.
    c.btnNFeClick();
    EXPECT_EQ(nota, QList<int>{dev});
    // two rows selected: both, in the order they were selected
    const int segunda = devolve(compra, Currency(1));
    c.Comecar();
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    auto *sel = c.dbGrid()->selectionModel();
    sel->clearSelection();
    // Row 1 is selected before row 0 so that the expected order, segunda then dev, differs from
    // the order in the grid.
    sel->select(c.dbGrid()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(c.dbGrid()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    c.btnNFeClick();
    EXPECT_EQ(nota, (QList<int>{segunda, dev}));
    // With the selection cleared, F3 is expected to cancel dev, the return in the first row.
    sel->clearSelection();
    mensagens.respostas = {true};
    c.btnF3Click();
    EXPECT_EQ(texto("SELECT posicao FROM compradv WHERE codigo = :n", {{"n", dev}}), QStringLiteral("C"));
    // The hook holds a reference to the local variable nota, so it must be removed before the test
    // ends.
    TFormCompraDevolucCon::SetTelas({});
}
