// The DAV entry driven as a person would: header look-ups, items under the
// operation's stock treatment, the document's adjustments, the save and the
// print after it, and the modes the consult opens it in.
#include "DavTest.h"
#include "common/Povoado.h"

#include "sales/dav/UnitDavReg.h"
#include "sales/documento/Regras.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test opens the DAV form on a seeded database and calls the same handlers a person's keys
// and clicks would reach, then compares the form, the ve_Venda() working sale and the davpre and
// davpre_i rows. The usual path is Abre, Cabecalho, one or more Item calls and F7. Item and F7
// hand back the refusal's text, so an empty string means the step went through. Settings and table
// changes are written before the form that has to see them is opened, and answers to message boxes
// are queued before the call that raises them.
class EntradaDavTest : public Povoado<DavTest>
{
protected:
    // Print option "2" goes straight to the A4 page. A blank or "1" would open the format choice,
    // which the saves here do not script. The stock row gives product 1 a reach of 5 + 1 = 6
    // units, the border the stock treatment cases are built around.
    void Povoa() override
    {
        Config(QStringLiteral("OpPrintDav"), QStringLiteral("2"));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, qtl, qtd) VALUES (1, 1, 0, 0, 5, 1)"));
    }
    // Tag 0 starts a new DAV; another value is the code of the DAV to load. The tag and both modes
    // are set before show(), so the form has them when it opens. show() does not block, which
    // leaves the test in control, and the caller owns the form.
    std::unique_ptr<TFormDavReg> Abre(int tag = 0, bool alteracao = false, bool replica = false)
    {
        auto f = std::make_unique<TFormDavReg>();
        f->SetTag(tag);
        f->SetModoAlteracao(alteracao);
        f->SetModoReplica(replica);
        f->show();
        return f;
    }
    void Cabecalho(TFormDavReg &f, int op = 1, int cliente = 3)
    {
        // setText moves no focus, so the exit handler is called by hand after each field; the
        // look-up behind the field runs there. The operation is entered before the customer.
        f.edtOp->setText(QString::number(op));
        f.edtOpExit();
        f.edtResp->setText(QString::number(cliente));
        f.edtRespExit();
    }
    // Types a product line and clicks "Incluir"; the refusal's text, empty when included.
    QString Item(TFormDavReg &f, int produto, Currency quant, Currency desconto = Currency(0), Currency acrescimo = Currency(0))
    {
        // The product is looked up first. Discount and surcharge are in their boxes before
        // edtQuantExit runs, so that handler already sees the whole line.
        f.edtCodProd->setText(QString::number(produto));
        f.edtCodProdExit();
        f.edtQuant->SetValor(quant);
        f.edtDescItem->SetValor(desconto);
        f.edtAcresItem->SetValor(acrescimo);
        f.edtQuantExit();
        return Recusa([&] { f.btnIncluirClick(); });
    }
    // When the save is expected to reach the print confirmation, its answer has to be queued with
    // Respostas beforehand.
    QString F7(TFormDavReg &f) { return Recusa([&] { f.btnF7Click(); }); }
    // Takes the highest code as the latest DAV, so it is read right after a save and kept in a
    // variable if more DAVs follow.
    int UltimoDav() { return Int(QStringLiteral("SELECT MAX(codigo) FROM davpre")); }
};

// Two DAVs go through one form: the first is confirmed and printed, the second is saved but its
// printing is declined. Going on with the same form also shows that a save leaves it ready for a
// new document.
TEST_F(EntradaDavTest, NovoDavSalvoEImpresso)
{
    Exec(QStringLiteral("UPDATE davop SET dtvalid = '1', diasvalid = 5 WHERE codigo = 1"));
    auto f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Processo Auxiliar (DAV)"));
    EXPECT_EQ(f->edtPosicao->text(), QStringLiteral("Aberto"));
    // The customer box is filled before anything is typed; Cabecalho then replaces this default
    // with customer 3.
    EXPECT_EQ(f->edtResp->text(), QStringLiteral("999999"));
    // without plan settings the plan panel is hidden and the condition combo shows
    EXPECT_FALSE(f->pnlPlano->isVisibleTo(f.get()));
    EXPECT_TRUE(f->edtCondicao->isVisibleTo(f.get()));
    Cabecalho(*f);
    // the operation asks a validity date and offers its default days
    EXPECT_TRUE(f->edtDtValid->isVisibleTo(f.get()));
    EXPECT_EQ(f->edtDtValid->Data(), QDate::currentDate().addDays(5));
    EXPECT_EQ(f->lblCpfCnpj->text(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(Item(*f, 1, Currency(2)), QString());
    EXPECT_EQ(Item(*f, 2, Currency(3)), QString());
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cDescricao, 2), QStringLiteral("LAPIS"));
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cSubtotal, 2), QStringLiteral("12,00"));
    // 2 x 10,00 + 3 x 4,00 = 32,00. The label's text ends with a blank, which is part of the
    // comparison.
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("32,00 "));
    EXPECT_EQ(f->StatusTexto(), QStringLiteral("  2 Registros confirmados. "));
    f->edtCondicao->setCurrentIndex(1);
    f->edtObs->setText(QStringLiteral("RETIRA AMANHA"));
    Respostas({true});   // "Confirma emissão do DAV?"
    EXPECT_EQ(F7(*f), QString());
    // Kept now because the second save further down changes what UltimoDav returns.
    const int dav = UltimoDav();
    EXPECT_EQ(Txt(QStringLiteral("SELECT condicao FROM davpre WHERE codigo = %1").arg(dav)), QStringLiteral("P"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT total FROM davpre WHERE codigo = %1").arg(dav)), Currency(32));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM davpre WHERE codigo = %1").arg(dav)), QStringLiteral("RETIRA AMANHA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtvalid FROM davpre WHERE codigo = %1").arg(dav)).toDateTime().date(),
              QDate::currentDate().addDays(5));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre_i WHERE codigo = %1").arg(dav)), 2);
    // printed right after the save: the confirmation, the A4 page, and the DAV is emitted
    EXPECT_TRUE(mensagens.textos().value(0).startsWith(QStringLiteral("Confirma emissão do DAV?\n\n  Número:  ")));
    // ASSERT rather than EXPECT: with no output the index on the next check would be out of range.
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].doc.textos(0).join(u'\n').contains(QStringLiteral("QUANTIDADE")));
    EXPECT_EQ(Posicao(dav), QStringLiteral("E"));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Processo de finalização concluído com êxito.")));
    // and the next DAV starts
    EXPECT_TRUE(f->grid()->Vazia());
    EXPECT_EQ(f->edtPosicao->text(), QStringLiteral("Aberto"));

    // "No" to the confirmation prints nothing and the DAV stays open
    Cabecalho(*f);
    EXPECT_EQ(Item(*f, 2, Currency(1)), QString());
    Respostas({false});
    EXPECT_EQ(F7(*f), QString());
    // Still the one page of the first DAV, so the declined confirmation added no output.
    EXPECT_EQ(saidas.size(), 1);
    EXPECT_EQ(Posicao(UltimoDav()), QStringLiteral("A"));
}

// Follows one sale through item discount, item surcharge, document adjustments and a cancelled
// item, then saves it and loads it again. The running totals are 20, 16, 15 and 10.
TEST_F(EntradaDavTest, AjustesDoItemEDoDocumento)
{
    // Both limits are set before the form opens and are wide enough for the discounts of 5 and 4
    // used below to be accepted.
    Config(QStringLiteral("PdvDescMaxVnd"), QStringLiteral("50"));
    Config(QStringLiteral("PdvDescMaxItem"), QStringLiteral("50"));
    auto f = Abre();
    ASSERT_TRUE(f->edtDescItem->isVisibleTo(f.get()));
    Cabecalho(*f);
    // A discount and a surcharge on the same line are refused as a pair, and the grid stays empty.
    // Each of them alone is accepted in the next two lines.
    EXPECT_EQ(Item(*f, 1, Currency(1), Currency(5), Currency(3)),
              QStringLiteral("Não é possível haver desconto e acréscimo simultâneo no lançamento do item."));
    EXPECT_TRUE(f->grid()->Vazia());
    EXPECT_EQ(Item(*f, 1, Currency(2), Currency(5)), QString());
    EXPECT_EQ(Item(*f, 2, Currency(1), Currency(0), Currency(1)), QString());
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cDesconto, 1), QStringLiteral("5,00"));
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cAcrescimo, 2), QStringLiteral("1,00"));
    // (2 x 10 - 5) + (1 x 4 + 1) = 15 + 5 = 20.
    EXPECT_EQ(ve_Venda().valorTotal, Currency(20));
    // a document discount clears the surcharge box and is saved with the DAV
    f->edtAcres->SetValor(Currency(2));
    f->edtAcresExit();
    f->edtDesc->SetValor(Currency(4));
    f->edtDescExit();
    EXPECT_TRUE(f->edtAcres->Valor().isZero());
    // 20 - 4 = 16. Had the surcharge of 2 survived, the total would be 18.
    EXPECT_EQ(ve_Venda().valorTotal, Currency(16));
    // cancelling an item clears the document's adjustment
    f->grid()->SetRow(2);
    Respostas({true});
    Recusa([&] { f->btnF3Click(); });
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cPosicao, 2), QStringLiteral("C"));
    EXPECT_EQ(f->grid()->Cells(TFormDavReg::cDescricao, 2), QStringLiteral("Item Cancelado :: LAPIS"));
    EXPECT_TRUE(f->edtDesc->Valor().isZero());
    // Only the first line's 15 is left. The earlier document discount of 4 is gone too, otherwise
    // this would read 11.
    EXPECT_EQ(ve_Venda().valorTotal, Currency(15));
    f->edtDesc->SetValor(Currency(5));
    f->edtDescExit();
    Respostas({false});
    EXPECT_EQ(F7(*f), QString());
    const int dav = UltimoDav();
    // 15 - 5 = 10. The document's adjustment is stored in one signed column, a discount as a
    // negative value, hence -5 in descacres.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT total FROM davpre WHERE codigo = %1").arg(dav)), Currency(10));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM davpre WHERE codigo = %1").arg(dav)), Currency(-5));
    // A cancelled item is still saved, marked "C" and keeping its sequence number, instead of
    // being dropped from the document.
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM davpre_i WHERE codigo = %1 AND seq = 2").arg(dav)), QStringLiteral("C"));

    // loaded again, the total below the gross shows the difference in the discount box, positive
    auto v = Abre(dav);
    EXPECT_EQ(v->edtDesc->Valor(), Currency(5));
    EXPECT_TRUE(v->edtAcres->Valor().isZero());
    EXPECT_EQ(v->lblTotal->text(), QStringLiteral("10,00 "));
}

// Runs the same line of 7 units under each value of tratestoque. A refused case must leave the
// sale empty; an accepted one must leave one line carrying the right marks.
TEST_F(EntradaDavTest, TratamentosDeEstoque)
{
    // product 1: 5 in store and 1 in the deposit; 7 is more than both
    struct Caso
    {
        // As the cases below show: 1 accepts the line without asking, 2 refuses it, 3 asks for a
        // supervisor's release, and 4 accepts it and flags it as lacking stock.
        int tratamento;
        int supervisor;   // -1: no release asked
        // Text the inclusion must answer with; empty means the line goes in.
        QString recusa;
        // Supervisor code expected on the included line, 0 when nobody released it.
        int codSup;
    };
    const QList<Caso> casos{{1, -1, QString(), 0},
                            {2, -1, QStringLiteral("Saldo em estoque indisponível."), 0},
                            {3, 0, QStringLiteral("Operação não confirmada por Supervisor."), 0},
                            {3, 5, QString(), 5},
                            {4, -1, QString(), 0}};
    for (const Caso &c : casos) {
        Exec(QStringLiteral("UPDATE davop SET tratestoque = %1 WHERE codigo = 1").arg(c.tratamento));
        // A fresh form for each case, because the checks below count the lines of the working sale
        // from zero.
        auto f = Abre();
        Cabecalho(*f);
        QString pedido;
        // The dialog's answer is queued only for treatment 3. Code 0 stands for a release that was
        // not given and leads to the refusal; code 5 releases the line. pedido receives the reason
        // shown to the supervisor.
        if (c.supervisor >= 0) Supervisor(c.supervisor, &pedido);
        EXPECT_EQ(Item(*f, 1, Currency(7)), c.recusa) << c.tratamento;
        // Nothing may be left in the queue of dialog scripts once the line has been handled.
        EXPECT_TRUE(roteiros.isEmpty());
        if (c.supervisor >= 0) {
            EXPECT_EQ(pedido, QStringLiteral("Saldo em estoque indisponível."));
        }
        if (!c.recusa.isEmpty()) {
            EXPECT_TRUE(ve_Venda().itens.isEmpty());
            continue;
        }
        ASSERT_EQ(ve_Venda().itens.size(), 1);
        EXPECT_EQ(ve_Venda().itens[0].codSup, c.codSup);
        EXPECT_EQ(ve_Venda().itens[0].semEstoque, c.tratamento == 4);
        // 6 fits in store plus deposit
        EXPECT_EQ(Item(*f, 1, Currency(6)), QString());
    }
    // a service is never tested
    Exec(QStringLiteral("UPDATE davop SET tratestoque = 2 WHERE codigo = 1"));
    // Treatment 2 refuses without offering a release, so a line of 3 going in means the stock test
    // was skipped for this product.
    Produto(9, QStringLiteral("INSTALACAO"), Currency(50), QStringLiteral("09"));
    auto s = Abre();
    Cabecalho(*s);
    EXPECT_EQ(Item(*s, 9, Currency(3)), QString());
}

// Under treatment 4 the line enters freely and the release is asked for at the save. The first F7
// is denied and the second allowed, on the same form and with the same item.
TEST_F(EntradaDavTest, Tratamento4PedeLiberacaoAntesDaTransacao)
{
    Exec(QStringLiteral("UPDATE davop SET tratestoque = 4 WHERE codigo = 1"));
    int pedidos = 0;
    bool libera = false;
    // The callback stands in for the release dialog, counts its calls and checks that no
    // transaction is open. A dialog waiting for a person inside a transaction would hold its locks
    // for as long as the answer takes.
    SetDialogosItensVenda([&](bool, bool) { ++pedidos; EXPECT_FALSE(dados().EmTransacao()); return libera; }, {});
    auto f = Abre();
    Cabecalho(*f);
    EXPECT_EQ(Item(*f, 1, Currency(7)), QString());
    // No print answer is queued for this call, because the refused save ends before the
    // confirmation. The empty davpre table below confirms that nothing was written.
    EXPECT_EQ(F7(*f), QStringLiteral("Supervisão para movimentação dos itens não confirmada."));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 0);
    libera = true;
    Respostas({false});
    EXPECT_EQ(F7(*f), QString());
    // The earlier denial is not remembered: each save asks again, so the counter goes from 1 to 2.
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 1);
}

// A replica loads an existing DAV but saves as a new one. The original is 2 x 10 + 1 x 4 - 4 = 20,
// and the copy has to reach the same total with the same signed discount.
TEST_F(EntradaDavTest, ReplicaSalvaNovoDavEMarcaOOriginal)
{
    Dav(120, QStringLiteral("E"), {{1, Currency(2), Currency(10), Currency(0)}, {2, Currency(1), Currency(4), Currency(0)}},
        Currency(-4));
    auto f = Abre(120, false, true);
    EXPECT_EQ(f->edtPosicao->text(), QStringLiteral("Replicação"));
    // The tag goes back to 0, the value of a new DAV, while ve_DavSubstituido keeps the original's
    // code so the save can mark that one "L".
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_TRUE(f->Controle("btnF7")->isVisibleTo(f.get()));
    EXPECT_EQ(ve_DavSubstituido, 120);
    Respostas({false});
    EXPECT_EQ(F7(*f), QString());
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 2);
    const int novo = Int(QStringLiteral("SELECT codigo FROM davpre WHERE codigo <> 120"));
    EXPECT_EQ(Posicao(120), QStringLiteral("L"));
    EXPECT_EQ(Posicao(novo), QStringLiteral("A"));
    // the same content, the header discount included
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre_i WHERE codigo = %1").arg(novo)), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT total FROM davpre WHERE codigo = %1").arg(novo)), Currency(20));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM davpre WHERE codigo = %1").arg(novo)), Currency(-4));
    // The test DAVs get a codoff of 1000 plus their code, so 1120 belongs to the original; the
    // copy must carry a number of its own.
    EXPECT_NE(Int(QStringLiteral("SELECT codoff FROM davpre WHERE codigo = %1").arg(novo)), 1120);
}

// A replica keeps the loaded plan's discount limits (and its title), as if
// the plan had been typed: the next document discount is checked against it.
TEST_F(EntradaDavTest, ReplicaUsaOsLimitesDoPlanoCarregado)
{
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    // descmaxi (3) becomes the limit per item and descmaxp (7) the limit for the document. The two
    // values differ so that a swap would show in the checks.
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, descmaxi, descmaxp) VALUES (4, 'ATACADO', 'V', 3, 7)"));
    Dav(121, QStringLiteral("E"), {{1, Currency(2), Currency(10), Currency(0)}});
    Exec(QStringLiteral("UPDATE davpre SET planove = 4 WHERE codigo = 121"));
    auto f = Abre(121, false, true);
    EXPECT_EQ(LimiteDescPdv, Currency(7));
    EXPECT_EQ(LimiteDescItemPdv, Currency(3));
    // The plan's code is padded to two digits in front of its name, so 4 gives "04.ATACADO".
    EXPECT_EQ(f->pnlPlano->title(), QStringLiteral("Lançamento :: 04.ATACADO"));
}

// Covers two DAVs that open for viewing only: a cancelled one, with its author, time and reason on
// the panel, and an open one requested in alter mode while the setting is off.
TEST_F(EntradaDavTest, DavExistenteSoVisualizaESemAlteracao)
{
    Dav(130, QStringLiteral("C"), {{1, Currency(1), Currency(10), Currency(0)}});
    // The name ends with a blank on purpose; the label expected below shows it trimmed, directly
    // followed by " em".
    Exec(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (5, 'SUPERVISORA ')"));
    Exec(QStringLiteral("UPDATE davpre SET codsup = 5, dtstatus = '2026-03-11 14:20:05' WHERE codigo = 130"));
    // The reason is found by the DAV's code together with the table name 'DAVPRE'.
    Exec(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (130, 'DAVPRE', 'CLIENTE DESISTIU')"));
    auto c = Abre(130);
    EXPECT_EQ(c->edtPosicao->text(), QStringLiteral("Cancelado"));
    EXPECT_TRUE(c->pnlCancelado->isVisibleTo(c.get()));
    EXPECT_EQ(c->lblCancelado->text(), QStringLiteral("DAV Cancelado por 5.SUPERVISORA em 11/03/2026 14:20:05."));
    EXPECT_EQ(c->lblMotivo->text(), QStringLiteral("Motivo: CLIENTE DESISTIU"));
    EXPECT_FALSE(c->Controle("btnF7")->isVisibleTo(c.get()));
    // an open DAV is a view too, even in alter mode, unless Dav_AlterarEmitido is on
    Dav(131, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}, {2, Currency(1), Currency(4), Currency(0)}});
    // This note has 62 characters, so it is cut after "MARIN" and ends in three dots. The second
    // item's short note appears whole and without dots.
    Exec(QStringLiteral("UPDATE davpre_i SET descricao_aux = 'gravar nome na tampa com letra de forma azul marinho e dourado' "
                        "WHERE codigo = 131 AND seq = 1"));
    Exec(QStringLiteral("UPDATE davpre_i SET descricao_aux = 'embrulhar' WHERE codigo = 131 AND seq = 2"));
    auto v = Abre(131, true);
    // the item's note, upper-cased and cut at 50 characters, follows its name
    EXPECT_EQ(v->grid()->Cells(TFormDavReg::cDescricao, 1),
              QStringLiteral("CANETA AZUL - GRAVAR NOME NA TAMPA COM LETRA DE FORMA AZUL MARIN..."));
    EXPECT_EQ(v->grid()->Cells(TFormDavReg::cDescricao, 2), QStringLiteral("LAPIS - EMBRULHAR"));
    EXPECT_FALSE(v->pnlCancelado->isVisibleTo(v.get()));
    EXPECT_FALSE(v->Controle("btnF7")->isVisibleTo(v.get()));
    EXPECT_FALSE(v->pnlItem->isVisibleTo(v.get()));
    EXPECT_FALSE(v->pnlCabecalho->isEnabled());
}

// With the setting on, an emitted DAV opened in alter mode accepts a new item and is saved over
// itself.
TEST_F(EntradaDavTest, AlteracaoSalvaODavExistente)
{
    Config(QStringLiteral("Dav_AlterarEmitido"), QStringLiteral("TRUE"));
    Dav(140, QStringLiteral("E"), {{1, Currency(1), Currency(10), Currency(0)}});
    auto f = Abre(140, true);
    ASSERT_TRUE(f->Controle("btnF7")->isVisibleTo(f.get()));
    EXPECT_TRUE(f->pnlItem->isVisibleTo(f.get()));
    EXPECT_TRUE(f->pnlCabecalho->isEnabled());
    EXPECT_EQ(Item(*f, 2, Currency(2)), QString());
    f->edtObs->setText(QStringLiteral("ALTERADO"));
    EXPECT_EQ(F7(*f), QString());
    // Still one DAV: the save updated row 140 instead of adding another. Its total is 10 + 2 x 4 =
    // 18, its two lines are the loaded one plus the new one, and codoff keeps the original 1140.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 1);
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM davpre WHERE codigo = 140")), QStringLiteral("ALTERADO"));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT total FROM davpre WHERE codigo = 140")), Currency(18));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre_i WHERE codigo = 140")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT codoff FROM davpre WHERE codigo = 140")), 1140);
    // the form closes after saving an existing DAV
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    // a closed DAV stays a view in alter mode
    Dav(141, QStringLiteral("F"), {{1, Currency(1), Currency(10), Currency(0)}});
    auto fechado = Abre(141, true);
    EXPECT_FALSE(fechado->Controle("btnF7")->isVisibleTo(fechado.get()));
}

// ecf_Vendor brings up the seller box and makes it required. Dav_ComandaAuto makes the save fill
// comanda with the DAV's own codoff.
TEST_F(EntradaDavTest, CamposObrigatoriosEComanda)
{
    Config(QStringLiteral("ecf_Vendor"), QStringLiteral("TRUE"));
    Config(QStringLiteral("Dav_ComandaAuto"), QStringLiteral("TRUE"));
    auto f = Abre();
    ASSERT_TRUE(f->edtVendor->isVisibleTo(f.get()));
    Cabecalho(*f);
    // The missing seller is refused when the item is included, not at the save. The same line goes
    // in once seller 7 has been entered.
    EXPECT_EQ(Item(*f, 1, Currency(1)), QStringLiteral("Favor informar o campo \"Vendedor\"."));
    f->edtVendor->setText(QStringLiteral("7"));
    f->edtVendorExit();
    EXPECT_EQ(f->lblVendorNome->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(Item(*f, 1, Currency(1)), QString());
    Respostas({false});
    EXPECT_EQ(F7(*f), QString());
    // No WHERE is needed here, since this test saves a single DAV.
    const int off = Int(QStringLiteral("SELECT codoff FROM davpre"));
    EXPECT_EQ(Int(QStringLiteral("SELECT vendor FROM davpre")), 7);
    EXPECT_EQ(Int(QStringLiteral("SELECT comanda FROM davpre")), off);
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Número DAV decorrente:  %1.").arg(off)));
}

} // namespace
