// The DAV consult: the search and its filters, replication, emission with
// the copies flag left alone, positions by hand, cancellation with a
// supervisor and a reason, and its two reports.
#include "DavTest.h"
#include "common/Povoado.h"

#include "sales/AcoesVendas.h"
#include "sales/dav/UnitDavCon.h"
#include "sales/dav/UnitDavConRelat.h"
#include "sales/dav/UnitDavReg.h"

#include "frame/app/Acoes.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Escolhas.h"
#include "stock/motivos/InfoMotivo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Works mostly through the real consult window: Abre builds it for March 2026, Pesquisa runs the
// search and Seleciona picks the row that the buttons act on. Supervisor, Emissao and Motivo queue
// the dialog answers, which must be queued in the order the dialogs will open.
class ConsultaDavTest : public Povoado<DavTest>
{
protected:
    void Povoa() override
    {
        // User 5 carries nSuperCancelarVenda and the others carry nothing. The right works as a
        // denial: in the cancellation test 5 is refused and 6 is accepted.
        SetLeitorDireitos([](int u) { return u == 5 ? QStringLiteral(";nSuperCancelarVenda;") : QString(); });
    }
    // The two hooks set by this class are taken out before the fixture below it tears down the
    // rest.
    void TearDown() override
    {
        SetLeitorDireitos({});
        Dialogos::SetEntradaTexto({});
        DavTest::TearDown();
    }
    // The dates are set after show, so they replace whatever the window fills in when it opens.
    // The period covers 10 March 2026, the day Dav uses unless told otherwise.
    std::unique_ptr<TFormDavCon> Abre()
    {
        auto f = std::make_unique<TFormDavCon>();
        f->show();
        f->edtData1->SetData(QDate(2026, 3, 1));
        f->edtData2->SetData(QDate(2026, 3, 31));
        return f;
    }
    // The codes listed, in the grid's order.
    QList<int> Listados(TFormDavCon &f)
    {
        QList<int> r;
        if (!f.tQry.Active()) return r;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next())
            r << f.tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
        f.tQry.First();
        return r;
    }
    // Comecar takes the window back to its filters, so a second search can run in the same window.
    // The filters a test has set survive it. The result is the refusal text, empty when the search
    // went through.
    QString Pesquisa(TFormDavCon &f)
    {
        f.Comecar();
        return Recusa([&] { f.btnPesquisarClick(); });
    }
    // ASSERT_TRUE can be used only in a function returning void, and it leaves this helper, not
    // the test; a missing code is recorded as a failure and the test goes on.
    void Seleciona(TFormDavCon &f, int codigo) { ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), codigo)); }
    // The emission choice: option `opcao` with the copies box holding `vias`.
    void Emissao(int opcao, const QString &vias = QString(), QString *titulo = nullptr, QStringList *opcoes = nullptr)
    {
        // Everything is captured by copy, including the two pointers, so the variables they point
        // to must outlive the dialog.
        roteiros << [=](QDialog &d) {
            auto &f = dynamic_cast<TFormEscolheOpcao &>(d);
            if (titulo) *titulo = f.windowTitle();
            // The buttons are read from number 0 until one is missing. This happens before the
            // copies box is changed, so the captions are those the dialog opened with. They are
            // appended, which means a list used twice has to be cleared in between.
            if (opcoes)
                for (int i = 0; f.Controle(QStringLiteral("rbOpcao%1").arg(i)); ++i)
                    *opcoes << f.Controle<QAbstractButton>(QStringLiteral("rbOpcao%1").arg(i))->text();
            // An empty text leaves the box with the number the dialog proposed.
            if (!vias.isEmpty()) f.edtTexto()->setText(vias);
            f.Marca(opcao);
            f.btnOkClick();
        };
        Roteiro();
    }
    // Queued after Supervisor in a cancellation, since the release is asked for before the reason.
    void Motivo(const QString &texto)
    {
        roteiros << [texto](QDialog &d) {
            auto &f = dynamic_cast<TFormInfoMotivo &>(d);
            f.edtMotivo()->setText(texto);
            f.btnSalvarClick();
        };
        Roteiro();
    }
};

// Six DAVs are written and four belong in the list: 13 is moved to branch 2 and 14 is dated in
// April. Each filter is then tried on the same window, with the earlier one put back to its
// neutral value where it would narrow the next result.
TEST_F(ConsultaDavTest, PesquisaEFiltros)
{
    Dav(10, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(11, QStringLiteral("E"), {{1, Currency(2), Currency(10), Currency(0)}});
    Dav(12, QStringLiteral("C"), {{2, Currency(1), Currency(4), Currency(0)}});
    Dav(13, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Exec(QStringLiteral("UPDATE davpre SET codfil = 2 WHERE codigo = 13"));
    Dav(14, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(0), 0, QStringLiteral("2026-04-02 10:00:00"));
    // Ten minutes before midnight on the last day of the period: it is listed, so the end date has
    // to take in the whole day. Its salesperson is 8 instead of 7.
    Dav(15, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(0), 0,
        QStringLiteral("2026-03-31 23:50:00"), 8);
    // Turns 15 into a return for customer 4, which gives the operation text and the customer
    // filter something to tell apart.
    Exec(QStringLiteral("UPDATE davpre SET operacao = 'DD', resp = 4 WHERE codigo = 15"));
    Cliente(4, QStringLiteral("MARIA"), QStringLiteral("98765432100"));
    auto f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Processos Auxiliares (DAV)"));
    // "Geral": every position of the branch's period, DAV and DD
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), (QList<int>{10, 11, 12, 15}));
    Seleciona(*f, 15);
    EXPECT_EQ(f->tQry.FieldByName(QStringLiteral("DESC_OPERACAO")).AsString(), QStringLiteral("Devolução"));
    EXPECT_EQ(f->tQry.FieldByName(QStringLiteral("Nome")).AsString().trimmed(), QStringLiteral("4.MARIA"));
    // 10 + 20 + 4 + 10 = 44, so the cancelled DAV 12 counts in the total of the general list.
    EXPECT_EQ(f->TotalTexto(), QStringLiteral(" Total em 4 registro(s):  44,00"));
    // a position
    f->cbxPosicao->setCurrentIndex(2);
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), QList<int>{11});
    f->cbxPosicao->setCurrentIndex(0);
    // customer, number and value range
    f->boxFiltro->setCurrentIndex(1);
    // A customer filter without a code is refused rather than taken as "all customers".
    EXPECT_EQ(Pesquisa(*f), QStringLiteral("Favor informar o campo \"Cliente\"."));
    f->edtCodFiltro->setText(QStringLiteral("4"));
    // The exit handler is called by hand because setting the text does not move the focus; it is
    // what looks up and shows the name.
    f->edtCodFiltroExit();
    EXPECT_EQ(f->lblNomeFiltro->text().trimmed(), QStringLiteral("MARIA"));
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), QList<int>{15});
    f->boxFiltro->setCurrentIndex(3);
    EXPECT_FALSE(f->lblNomeFiltro->isVisibleTo(f.get()));
    // The number filter works on codoff, not on the code: 1011 finds DAV 11.
    f->edtCodFiltro->setText(QStringLiteral("1011"));
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), QList<int>{11});
    f->boxFiltro->setCurrentIndex(2);
    // Both DAVs worth exactly 10,00 are found, so the upper limit is included; 11 with 20,00 and
    // 12 with 4,00 fall outside.
    f->edtValor1->SetValor(Currency(5));
    f->edtValor2->SetValor(Currency(10));
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), (QList<int>{10, 15}));
    // dates in the wrong order
    f->boxFiltro->setCurrentIndex(0);
    // The end date is still 31 March, so a start on 1 April puts the period in the wrong order and
    // the search is refused.
    f->edtData1->SetData(QDate(2026, 4, 1));
    EXPECT_EQ(Pesquisa(*f), QStringLiteral("Data inicial não pode ser maior que final."));
}

// The salesperson and representative entries of the filter box move with the settings and the
// user, which is why tests ask for their index instead of fixing it.
TEST_F(ConsultaDavTest, VendedorDoUsuarioERepresentante)
{
    Config(QStringLiteral("ecf_Vendor"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtPedInfoRep"), QStringLiteral("TRUE"));
    Dav(10, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(11, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(0), 0,
        QStringLiteral("2026-03-10 09:30:00"), 8);
    // DAV 11 has salesperson 8 and representative 3, while 10 has salesperson 7 and no
    // representative given here, so each filter can find one of them and not the other.
    Exec(QStringLiteral("UPDATE davpre SET reptante = 3 WHERE codigo = 11"));
    {
        auto f = Abre();
        EXPECT_EQ(f->IndiceVendedor(), 5);
        EXPECT_EQ(f->IndiceRepresentante(), 6);
        // the representative filter limits the representative only
        f->boxFiltro->setCurrentIndex(f->IndiceRepresentante());
        f->edtCodFiltro->setText(QStringLiteral("3"));
        EXPECT_EQ(Pesquisa(*f), QString());
        EXPECT_EQ(Listados(*f), QList<int>{11});
        f->boxFiltro->setCurrentIndex(f->IndiceVendedor());
        f->edtCodFiltro->setText(QStringLiteral("7"));
        EXPECT_EQ(Pesquisa(*f), QString());
        EXPECT_EQ(Listados(*f), QList<int>{10});
    }
    // a user bound to a salesperson sees only that salesperson's DAVs and has no salesperson filter
    SessaoAtual().vendedorUsuario = 8;
    // A new window is needed for the bound user. The salesperson entry is gone, reported as −1,
    // and the representative moves up from 6 to 5. The search then returns DAV 11 without a filter
    // being chosen.
    auto f = Abre();
    EXPECT_EQ(f->IndiceVendedor(), -1);
    EXPECT_EQ(f->IndiceRepresentante(), 5);
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(Listados(*f), QList<int>{11});
}

// The button takes a DAV from the list or, with nothing listed, asks for its number. Of the three
// positions tried, A is refused as not emitted, L as already replicated, and E goes through to the
// entry window.
TEST_F(ConsultaDavTest, ReplicacaoSomenteDeEmitido)
{
    Dav(20, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(21, QStringLiteral("L"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(22, QStringLiteral("E"), {{1, Currency(3), Currency(10), Currency(0)}});
    auto f = Abre();
    EXPECT_EQ(f->btnF7->text(), QStringLiteral("F7 - Replicar"));
    EXPECT_TRUE(f->btnF7->isVisibleTo(f.get()));
    // nothing listed: the number is asked
    QString digitado = QStringLiteral("ABC");
    // The typed text is captured by reference, so changing digitado changes the next answer
    // without installing the hook again. Returning true stands for an accepted input box.
    Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) { v = digitado; return true; });
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QStringLiteral("Número do DAV não informado ou inválido."));
    digitado = QStringLiteral("99");
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QStringLiteral("Registro de DAV nº 99 não encontrado."));
    EXPECT_EQ(Pesquisa(*f), QString());
    Seleciona(*f, 20);
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QStringLiteral("Replicação permitida somente para DAV Emitido."));
    Seleciona(*f, 21);
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QStringLiteral("DAV já replicado."));
    // an emitted DAV: confirmed, the entry opens the copy and saves it as a new DAV
    Seleciona(*f, 22);
    bool replica = false;
    // Plays the entry window: it notes whether it opened as a replication and then saves.
    roteiros << [&](QDialog &d) {
        auto &reg = dynamic_cast<TFormDavReg &>(d);
        replica = reg.edtPosicao->text() == QStringLiteral("Replicação");
        // Set inside the script because the confirmation before the window has to be answered yes
        // first; the print question comes after the save.
        mensagens.respostas = {false};   // no print after the save
        reg.btnF7Click();
    };
    Roteiro();
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("2"));
    Respostas({true});
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QString());
    EXPECT_TRUE(replica);
    // The confirmation shows codoff, 22 + 1000, and not the code.
    EXPECT_TRUE(mensagens.textos().value(0).startsWith(QStringLiteral("Confirma replicação do DAV ?\n\n    Número:  1022\n")));
    // The source DAV moves to L, which is what makes a second replication refusable, and the three
    // DAVs become four. The global ve_DavSubstituido must be back at 0, or the link to the
    // replaced DAV would outlast this replication.
    EXPECT_EQ(Posicao(22), QStringLiteral("L"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM davpre")), 4);
    EXPECT_EQ(ve_DavSubstituido, 0);
    // with the supervision setting, nobody releasing stops it
    Config(QStringLiteral("Dav_SupervisaoReplicar"), QStringLiteral("TRUE"));
    Supervisor(0);
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QStringLiteral("Acesso de supervisão não liberado."));
}

// With this setting the same button edits the emitted DAV instead of copying it. It is set before
// the window is built, and the caption shows it took effect.
TEST_F(ConsultaDavTest, EditarComDavAlterarEmitido)
{
    Config(QStringLiteral("Dav_AlterarEmitido"), QStringLiteral("TRUE"));
    Dav(70, QStringLiteral("E"), {{1, Currency(1), Currency(10), Currency(0)}});
    auto f = Abre();
    EXPECT_EQ(f->btnF7->text(), QStringLiteral("F7 - Editar"));
    // nothing to edit until a search lists DAVs
    EXPECT_TRUE(f->btnF7->isHidden());
    EXPECT_EQ(Recusa([&] { f->btnEmitClick(); }), QStringLiteral("Registro não selecionado."));
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_FALSE(f->btnF7->isHidden());
    bool alteracao = false;
    roteiros << [&](QDialog &d) {
        auto &reg = dynamic_cast<TFormDavReg &>(d);
        // The entry window must carry the code of the chosen DAV in its tag and have its header
        // enabled, which separates editing from merely viewing. The script only looks and leaves
        // without saving.
        alteracao = reg.Tag() == 70 && reg.Controle(QStringLiteral("btnF7"))->isVisibleTo(&reg) && reg.pnlCabecalho->isEnabled();
    };
    Roteiro();
    EXPECT_EQ(Recusa([&] { f->btnF7Click(); }), QString());
    EXPECT_TRUE(alteracao);
    // An empty queue proves that the window did open; a click that did nothing would leave the
    // script there.
    EXPECT_TRUE(roteiros.isEmpty());
    // back to the filters it hides again
    f->Comecar();
    EXPECT_TRUE(f->btnF7->isHidden());
}

// The number of copies typed for one emission must not become the new default. The flag starts at
// 2, 3 is typed, and the flag must still be 2 after both the print and the preview.
TEST_F(ConsultaDavTest, EmissaoComViasSemMudarOFlag)
{
    Exec(QStringLiteral("INSERT INTO flags_in (codigo, valor) VALUES ('VIASDAV', '2')"));
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("2"));
    Dav(30, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    // Position F with a coupon number, the case where printing again is refused.
    Dav(31, QStringLiteral("F"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(0), 4567);
    auto f = Abre();
    EXPECT_EQ(Pesquisa(*f), QString());
    Seleciona(*f, 31);
    EXPECT_EQ(Recusa([&] { f->btnEmitClick(); }), QStringLiteral("Não é possível re-imprimir DAV já confirmado ao Cupom Fiscal."));
    Seleciona(*f, 30);
    QString titulo;
    QStringList opcoes;
    Emissao(0, QStringLiteral("3"), &titulo, &opcoes);
    EXPECT_EQ(Recusa([&] { f->btnEmitClick(); }), QString());
    // The title is built from the number shown to people, the emission date and the total.
    EXPECT_EQ(titulo, QStringLiteral("DAV nº 1030 em 10/03/2026 de R$ 10,00"));
    EXPECT_EQ(opcoes, (QStringList{QStringLiteral("&1.Imprimir em 2 Via(s)."), QStringLiteral("&2.Visualizar")}));
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].impressa);
    // The session's preview preference must still be on after a direct print, or later reports
    // would go to the printer without being shown.
    EXPECT_TRUE(SessaoAtual().previewImpressao);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VIASDAV")), QStringLiteral("2"));
    // Printing moves the DAV from open to emitted.
    EXPECT_EQ(Posicao(30), QStringLiteral("E"));
    // the preview
    Emissao(1);
    EXPECT_EQ(Recusa([&] { f->btnEmitClick(); }), QString());
    ASSERT_EQ(saidas.size(), 2);
    // The output hook receives the preview too, marked as not printed.
    EXPECT_FALSE(saidas[1].impressa);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VIASDAV")), QStringLiteral("2"));
    // no preview option with Dav_NaoVisualizarImpressao
    Config(QStringLiteral("Dav_NaoVisualizarImpressao"), QStringLiteral("TRUE"));
    opcoes.clear();
    Emissao(0, QString(), nullptr, &opcoes);
    Recusa([&] { f->btnEmitClick(); });
    EXPECT_EQ(opcoes, QStringList{QStringLiteral("&1.Imprimir em 2 Via(s).")});
}

TEST_F(ConsultaDavTest, PosicaoManualECancelamento)
{
    Dav(40, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(41, QStringLiteral("E"), {{1, Currency(1), Currency(10), Currency(0)}});
    Dav(42, QStringLiteral("F"), {{1, Currency(1), Currency(10), Currency(0)}});
    // Ties a delivery in position A to DAV 41, so the test can see the cancellation reach it.
    Exec(QStringLiteral("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, coduser, codfil, "
                        "davpre) VALUES (1, '2026-03-10', 3, 'R', 'B', 1, '0', '2026-03-10', 'A', 1, 1, 41)"));
    auto f = Abre();
    EXPECT_EQ(Pesquisa(*f), QString());
    // by hand: only from open, returned or pending
    Seleciona(*f, 41);
    // 41 is emitted, and an emitted DAV cannot be moved by hand although it can be cancelled
    // further down.
    EXPECT_EQ(Recusa([&] { f->SetPosicao(QStringLiteral("P")); }),
              QStringLiteral("Disponível somente para DAV em posição Aberto, Devolvido ou Pendente."));
    Seleciona(*f, 40);
    Respostas({true});
    EXPECT_EQ(Recusa([&] { f->SetPosicao(QStringLiteral("P")); }), QString());
    EXPECT_EQ(Posicao(40), QStringLiteral("P"));
    // a closed DAV is refused before any supervisor is asked
    Seleciona(*f, 42);
    EXPECT_EQ(Recusa([&] { f->btnCancelarClick(); }),
              QStringLiteral("Cancelamento disponível apenas para DAV com posição Aberto ou Emitido."));
    Seleciona(*f, 41);
    Supervisor(0);
    EXPECT_EQ(Recusa([&] { f->btnCancelarClick(); }), QStringLiteral("Acesso de supervisão não liberado."));
    QString pedido;
    // User 5 passes the release itself and is refused afterwards because of its right, so the
    // title is captured and the DAV stays in E.
    Supervisor(5, &pedido);
    EXPECT_EQ(Recusa([&] { f->btnCancelarClick(); }), QStringLiteral("Supervisor não autorizado a cancelar DAV"));
    EXPECT_EQ(pedido, QStringLiteral("Cancelamento de DAV."));
    EXPECT_EQ(Posicao(41), QStringLiteral("E"));
    // Two dialogs are queued: the release answered by 6, then the reason. Both must be used up for
    // the queue to be empty afterwards.
    Supervisor(6);
    Motivo(QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(Recusa([&] { f->btnCancelarClick(); }), QString());
    EXPECT_TRUE(roteiros.isEmpty());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral(" Cancelamento concluído "));
    // One cancellation writes in three places: the position and supervisor in davpre, the reason
    // in motivos under DAVPRE, and the delivery, which goes to C with its DAV.
    EXPECT_EQ(Posicao(41), QStringLiteral("C"));
    EXPECT_EQ(Int(QStringLiteral("SELECT codsup FROM davpre WHERE codigo = 41")), 6);
    EXPECT_EQ(Txt(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = 41 AND tabela = 'DAVPRE'")),
              QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 1")), QStringLiteral("C"));
}

// A cancel that fails at one of its writes says so with the status window
// closed, and leaves the DAV, its reason and its delivery as they were.
TEST_F(ConsultaDavTest, CancelamentoQueFalhaNaoGravaNadaEFechaOStatus)
{
    Dav(43, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    auto f = Abre();
    EXPECT_EQ(Pesquisa(*f), QString());
    Seleciona(*f, 43);
    Supervisor(6);
    Motivo(QStringLiteral("CLIENTE DESISTIU"));
    // Dropped after the search, so the window has already listed the DAV and the failure comes
    // from the cancellation's own write to the delivery table.
    Exec(QStringLiteral("DROP TABLE entrega"));
    // Cleared here so that the status texts compared below come from the cancellation alone.
    mensagens.limpa();
    EXPECT_ANY_THROW(f->btnCancelarClick());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));
    // The first text opens the status window and the empty one closes it. The closing entry must
    // be there even though the click ends in an exception.
    EXPECT_EQ(mensagens.statusTextos(), QStringList({QStringLiteral("Aguarde..."), QString()}));
    // The position and the reason are written to tables that still exist, so finding neither
    // changed shows that the failure undid the whole transaction.
    EXPECT_EQ(Posicao(43), QStringLiteral("A"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM motivos WHERE codvinculo = 43")), 0);
}

TEST_F(ConsultaDavTest, RelatorioDeCustosDaORestoAUltimaLinha)
{
    // A cost of 4 against a price of 10 gives margins that can be checked by hand.
    Produto(3, QStringLiteral("BORRACHA"), Currency(10), QStringLiteral("00"), Currency(4));
    // three items left after a cancelled one (sequences 1, 3, 4), a header discount of 10,00
    Dav(50, QStringLiteral("E"),
        {{3, Currency(1), Currency(10), Currency(0), QStringLiteral("F"), 1},
         {3, Currency(1), Currency(10), Currency(0), QStringLiteral("C"), 2},
         {3, Currency(1), Currency(10), Currency(0), QStringLiteral("F"), 3},
         {3, Currency(1), Currency(10), Currency(0), QStringLiteral("F"), 4}},
        Currency(-10));
    // The header discount of 10,00 is shared by the three live items: 10 / 3 gives 3,33 for the
    // first two and the last takes what is left, 3,34, so the shares add up to exactly 10,00.
    // Counting the cancelled item would have made four shares of 2,50.
    TFormVndDavRelatComparativoCusto rel(50, Currency(-10));
    const auto &l = rel.Linhas();
    ASSERT_EQ(l.size(), 3);
    // Raw values carry four decimals, so −33300 is −3,33.
    EXPECT_EQ(l[0].descAcresItem, Currency::fromRaw(-33300));
    EXPECT_EQ(l[1].descAcresItem, Currency::fromRaw(-33300));
    EXPECT_EQ(l[2].descAcresItem, Currency::fromRaw(-33400));
    EXPECT_EQ(l[0].descAcresItem + l[1].descAcresItem + l[2].descAcresItem, Currency(-10));
    EXPECT_EQ(l[2].custoTotal, Currency(4));
    // 10,00 − 3,34 = 6,66 is left of the price, and 6,66 − 4,00 = 2,66.
    EXPECT_EQ(l[2].diferenca, Currency::fromRaw(26600));
    // These two profits ignore the discount share: 6 over the cost of 4 is 150%, and 6 over the
    // price of 10 is 60%.
    EXPECT_EQ(l[0].lucroC, Currency(150));
    EXPECT_EQ(l[0].lucroV, Currency(60));
    const QString pagina = rel.Gera().textos(0).join(u'\n');
    // On the page the percentages do use the discounted price. The last line has 2,66 / 6,66 =
    // 39,94% and 2,66 / 4,00 = 66,50%; the total has 8 / 20 = 40% and 8 / 12 = 66,67%.
    for (const char *esperado : {"Relatório de Comparativo de Custos do DAV", "Numero: 1050 - Emissão: 10/03/2026 - Vendedor: 7.PEDRO - Cliente: 3.JOAO DA SILVA",
                                 "3\tBORRACHA\tUN\t1\t10,00\t-3,34\t6,66\t4,00\t2,66\t39,94%\t66,50%",
                                 "-10,00\t20,00\t12,00\t8,00\t40,00%\t66,67%", "Total em 3 Registro(s)"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pagina.toStdString();

    // the consult's button shows with the cost rights only
    EXPECT_TRUE(Abre()->btnRelatdeCustos->isHidden());
    // The two rights pull in opposite directions: the first makes the button appear, and adding
    // the second hides it again. A new window is opened for each set of rights.
    SessaoAtual().direitos = QStringLiteral(";nOutDesabCustoProd;");
    EXPECT_FALSE(Abre()->btnRelatdeCustos->isHidden());
    SessaoAtual().direitos = QStringLiteral(";nOutDesabCustoProd;nOutVisualizarCompCustoDav;");
    EXPECT_TRUE(Abre()->btnRelatdeCustos->isHidden());
}

// Groups are formed by operation and payment condition together, so three DAVs in two operations
// give three groups, with the operations in order of name.
TEST_F(ConsultaDavTest, ListagemAgrupadaPorOperacaoECondicao)
{
    Exec(QStringLiteral("INSERT INTO davop (codigo, nome, tratestoque) VALUES (2, 'ORCAMENTO', 1)"));
    // The header adjustment of −1 makes the total 9,00, and the group line must show both figures.
    Dav(60, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(-1));
    Dav(61, QStringLiteral("E"), {{1, Currency(2), Currency(10), Currency(0)}});
    Dav(62, QStringLiteral("A"), {{2, Currency(1), Currency(4), Currency(0)}});
    // Moves 61 to A PRAZO, which splits VENDA BALCAO into two groups.
    Exec(QStringLiteral("UPDATE davpre SET condicao = 'P' WHERE codigo = 61"));
    Exec(QStringLiteral("UPDATE davpre SET davop = 2 WHERE codigo = 62"));
    auto f = Abre();
    EXPECT_EQ(Pesquisa(*f), QString());
    // The result is ignored because the check that follows asks for exactly one output, and a
    // refused print would leave none.
    Recusa([&] { f->btnPrintClick(); });
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_FALSE(saidas[0].impressa);
    const QString pagina = saidas[0].doc.textos(0).join(u'\n');
    for (const char *esperado : {"Listagem de Operações em DAV entre 01/03/2026 a 31/03/2026 - Posição: Geral",
                                 "ORCAMENTO - A VISTA", "1 Registro(s) em ORCAMENTO - A VISTA\t0,00\t4,00",
                                 "VENDA BALCAO - A PRAZO", "VENDA BALCAO - A VISTA", "1 Registro(s) em VENDA BALCAO - A VISTA\t-1,00\t9,00",
                                 "Total de 3 Registro(s)."})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pagina.toStdString();
}

TEST_F(ConsultaDavTest, MenuAbreAConsulta)
{
    // The actions have to be registered before the registry can find or run them.
    RegistraAcoesVendas();
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nVndDav"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pai, QStringLiteral("nVnd"));
    QString titulo;
    // The title is noted from the window that the action really opens, so the test fails if the
    // menu entry leads to another dialog.
    roteiros << [&](QDialog &d) { titulo = d.windowTitle(); };
    Roteiro();
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nVndDav")));
    EXPECT_EQ(titulo, QStringLiteral("Processos Auxiliares (DAV)"));
}

} // namespace
