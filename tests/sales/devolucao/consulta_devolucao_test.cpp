// The returns consult driven by control name: the search by number or
// reference, product and note, the close of a pickup, the cancellation, the
// entry note's items and the view of a return without a sale.
#include "DevolucaoTest.h"
#include "common/Povoado.h"

#include "sales/devolucao/UnitDevolucaoCli.h"
#include "sales/devolucao/UnitVndConsultaDevolucao.h"
#include "sales/documento/ConsultaDevolucoes.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

// Drives the returns consult by calling its click handlers and compares what the grid shows with
// what the database holds. A test writes closed returns straight into the tables, opens the form
// and searches, because the handlers act on the row the search has found. Refusals come back as
// text, with an empty string meaning that the action went through, and questions are answered from
// mensagens.respostas. The note tests also read the shared NfeItens, NfeNota and RateioPendente
// that the preparation fills.
class ConsultaDevolucaoTest : public Povoado<DevolucaoTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
    }
    // The dialog script, the mode without a sale and the pending apportionment outlive a test, so
    // they are put back before the base class tears down; otherwise the next test would inherit
    // them.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        tConfig::SetDev_SemCupom(false);
        RateioPendente = false;
        DevolucaoTest::TearDown();
    }
    // A closed return of the customer with these ledger lines.
    int Retorno(const QList<Linha> &linhas, const QString &recolher = QStringLiteral("N"), int refcia = 0, int venda = 0)
    {
        const int d = DevolucaoAnterior(venda, linhas);
        // Sets what the consult filters and checks. The value 20 and the discount -2 are fixed and
        // do not follow from the lines passed in.
        SQL_Executa(QStringLiteral("UPDATE devoluc SET recolher = :r, refcia = :f, valor = 20, descacres = -2 WHERE codigo = :c"),
                    {{QStringLiteral("r"), recolher}, {QStringLiteral("f"), refcia}, {QStringLiteral("c"), d}});
        return d;
    }
    // Writes an item that still waits to be collected, without going through the return itself.
    // Several rows of one return are told apart by seq, and locest can be given a value the
    // posting refuses, to force a failure.
    void Espera(int devolucao, int produto, Currency quant, const QString &locest = QStringLiteral("L"), int seq = 1)
    {
        SQL_Executa(QStringLiteral("INSERT INTO idevoluc_tmp (codigo, codprod, seq, quant, unitario, descacres, grade, cor, lote, "
                                   "recolher, locest) VALUES (:c, :p, :s, :q, 5, 0, 0, 0, 0, 'S', :l)"),
                    {{QStringLiteral("c"), devolucao}, {QStringLiteral("p"), produto}, {QStringLiteral("s"), seq},
                     {QStringLiteral("q"), QVariant::fromValue(quant)}, {QStringLiteral("l"), locest}});
    }
    // Shown and not run modally, so control comes back to the test, which owns the form.
    std::unique_ptr<TFormVndConsultaDevolucao> Tela()
    {
        auto f = std::make_unique<TFormVndConsultaDevolucao>();
        f->show();
        return f;
    }
    // Searches today's returns with a filter (index of boxFiltro) and value.
    QString Pesquisa(TFormVndConsultaDevolucao &f, int filtro = 0, int valor = 0)
    {
        // A form already showing results is sent back to the search first, so one form can serve
        // many searches in a test.
        if (f.EmResultado()) f.Comecar();
        f.boxFiltro->setCurrentIndex(filtro);
        // Filter 0 takes no value; 1 looks for a number or reference and 3 for a product.
        if (filtro > 0) f.edtResp->setText(QString::number(valor));
        return Recusa([&] { f.btnPesquisarClick(); });
    }
    // Reads the current row of the form's own query, so it shows what the grid holds and goes
    // stale if the form does not refresh.
    QString Em(TFormVndConsultaDevolucao &f, const char *campo) { return f.tQry.FieldByName(QString::fromLatin1(campo)).AsString(); }
    // Reads the table and not the grid, so a status changed only on screen would be noticed.
    QString Recolher(int d) { return Txt(QStringLiteral("SELECT recolher FROM devoluc WHERE codigo = %1").arg(d)); }
};

TEST_F(ConsultaDevolucaoTest, NumeroAchaPelaReferenciaMercadoriaMostraOProdutoENotaSoValida)
{
    const int a = Retorno({{.produto = 10, .quant = Currency(1), .unitario = Currency(10)},
                           {.produto = 11, .quant = Currency(1), .unitario = Currency(10)}},
                          QStringLiteral("N"), 777);
    const int b = Retorno({{.produto = 12, .quant = Currency(1), .unitario = Currency(10)}});
    // Return a gets the cancelled note 501 and return b the valid note 502, so only b may show a
    // note number.
    Exec(QStringLiteral("INSERT INTO fc_nf (codigo, numero, posicao) VALUES (1, 501, 'C'), (2, 502, 'F')"));
    Exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, %1, 'D'), (2, %2, 'D')").arg(a).arg(b));
    auto f = Tela();
    // 777 is the reference of return a, not its number; the same filter has to find it.
    EXPECT_EQ(Pesquisa(*f, 1, 777), QString());
    ASSERT_EQ(f->tQry.RecordCount(), 1);
    EXPECT_EQ(f->tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), a);
    EXPECT_EQ(Em(*f, "NF"), QString());                      // its note was cancelled
    EXPECT_EQ(Pesquisa(*f, 1, b), QString());
    EXPECT_EQ(Em(*f, "NF"), QStringLiteral("502"));
    // Return a holds products 10 and 11. The product column must show the one searched for,
    // FEIJAO, and not simply the return's first line.
    EXPECT_EQ(Pesquisa(*f, 3, 11), QString());
    ASSERT_EQ(f->tQry.RecordCount(), 1);
    EXPECT_EQ(Em(*f, "Mercadoria").trimmed(), QStringLiteral("FEIJAO"));
    EXPECT_EQ(Pesquisa(*f), QString());
    EXPECT_EQ(f->tQry.RecordCount(), 2);
    EXPECT_EQ(Pesquisa(*f, 1, 999), QStringLiteral("Registro não encontrado."));
}

TEST_F(ConsultaDevolucaoTest, RecolhimentoSoDePendenteESemAjusteSoMudaOStatus)
{
    auto f = Tela();
    // Not to collect, already collected and cancelled: each must be refused, and its status must
    // stay as it was.
    for (const char *r : {"N", "F", "C"}) {
        const int d = Retorno({{.quant = Currency(1), .unitario = Currency(10)}}, QString::fromLatin1(r));
        ASSERT_EQ(Pesquisa(*f, 1, d), QString());
        EXPECT_EQ(Recusa([&] { f->ToolButton8Click(); }), QStringLiteral("Atualização disponível apenas para posição \"Pendente\"."))
            << r;
        EXPECT_EQ(Recolher(d), QString::fromLatin1(r));
    }
    const int p = Retorno({{.quant = Currency(1), .unitario = Currency(10)}}, QStringLiteral("P"));
    // A row is waiting, but the setting that holds such items back from stock is not switched on
    // here, so closing the pickup must not post it.
    Espera(p, 11, Currency(2));
    ASSERT_EQ(Pesquisa(*f, 1, p), QString());
    // Only one answer is queued. The first click uses it as a no and leaves 'P'; the second finds
    // the queue empty and is taken as a yes.
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { f->ToolButton8Click(); }), QString());
    EXPECT_EQ(Recolher(p), QStringLiteral("P"));
    EXPECT_EQ(Recusa([&] { f->ToolButton8Click(); }), QString());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Deseja confirmar o status de recolhimento?\nObs.: Operação não poderá ser desfeita."));
    EXPECT_EQ(Recolher(p), QStringLiteral("F"));
    EXPECT_EQ(Em(*f, "recolher"), QStringLiteral("F"));      // the grid was refreshed
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE codigo = 11")), 0);
    // The waiting row is still there, since closing changed the status and nothing else.
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp")), 1);
}

TEST_F(ConsultaDevolucaoTest, RecolhimentoPostaOsItensEUmaFalhaDeixaADevolucaoComoEstava)
{
    // Now the waiting items do count as unposted, and closing the pickup has to move them.
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    const int p = Retorno({{.quant = Currency(1), .unitario = Currency(10)}}, QStringLiteral("P"));
    Espera(p, 11, Currency(2));
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f, 1, p), QString());
    EXPECT_EQ(Recusa([&] { f->ToolButton8Click(); }), QString());
    // The question carries an extra sentence in this mode, warning that the stock will move.
    EXPECT_TRUE(mensagens.textos().join(u'|').contains(QStringLiteral(" O saldo dos itens recolhidos serão movimentados.")));
    EXPECT_EQ(Recolher(p), QStringLiteral("F"));
    // 1 from the line already posted with the return plus the 2 collected now makes 3.
    EXPECT_EQ(Soma(QStringLiteral("DV"), p), Currency(3));
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp")), 0);
    // an item that cannot be posted: nothing of the close is kept
    const int q = Retorno({{.quant = Currency(1), .unitario = Currency(10)}}, QStringLiteral("P"));
    // 'X' is not a stock location type the posting accepts, so the close fails while moving this
    // item.
    Espera(q, 12, Currency(1), QStringLiteral("X"));
    ASSERT_EQ(Pesquisa(*f, 1, q), QString());
    EXPECT_TRUE(Recusa([&] { f->ToolButton8Click(); }).startsWith(QStringLiteral("Tipo para lançamento em estoque inválido")));
    // The status, the ledger and the waiting row are all as before, so the posting and the change
    // of status stand or fall together and the user can try again.
    EXPECT_EQ(Recolher(q), QStringLiteral("P"));
    EXPECT_EQ(Conta(QStringLiteral("razaloja WHERE codigo = 12")), 0);
    EXPECT_EQ(Conta(QStringLiteral("idevoluc_tmp WHERE codigo = %1").arg(q)), 1);
}

TEST_F(ConsultaDevolucaoTest, CancelamentoPerguntaAntesESoDeFechada)
{
    const int d = Retorno({{.quant = Currency(1), .unitario = Currency(10)}});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f, 1, d), QString());
    // The first click is answered no and must leave the return closed; the second, with no answer
    // queued, goes ahead.
    mensagens.respostas = {false};
    EXPECT_EQ(Recusa([&] { f->btnF3Click(); }), QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc WHERE codigo = %1").arg(d)), QStringLiteral("F"));
    EXPECT_EQ(Recusa([&] { f->btnF3Click(); }), QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM devoluc WHERE codigo = %1").arg(d)), QStringLiteral("C"));
    EXPECT_EQ(Soma(QStringLiteral("DV-"), d), Currency(-1));
    // The row on screen was read again after the cancellation, which the next click depends on to
    // see 'C'.
    EXPECT_EQ(Em(*f, "posicao"), QStringLiteral("C"));
    // Clears the earlier messages so that first() below is the question of this click.
    mensagens.limpa();
    EXPECT_EQ(Recusa([&] { f->btnF3Click(); }), QStringLiteral("Cancelamento disponível para devolução em posição \"Fechado\"."));
    // The question comes before the position is checked, so even a cancelled return asks first and
    // is refused afterwards.
    EXPECT_EQ(mensagens.textos().first(), QStringLiteral("Confirma cancelamento?"));
    // Still -1: the refused attempt posted no second reversal.
    EXPECT_EQ(Soma(QStringLiteral("DV-"), d), Currency(-1));
    EXPECT_EQ(Recusa([&] { f->btnNfeClick(); }), QStringLiteral("Não é possível gerar NF-e de devolução cancelada."));
}

TEST_F(ConsultaDevolucaoTest, NotaDeDevolucaoPendenteVemDosItensARecolher)
{
    Config(QStringLiteral("Dev_ItensRecolherNaoMovEst"), QStringLiteral("TRUE"));
    // Gives product 11 another tax situation than product 10, so the two lines must come out with
    // different CFOPs, 411 and 202.
    Exec(QStringLiteral("UPDATE estoque SET icms_sai = 'F' WHERE codigo = 11"));
    const int p = Retorno({{.produto = 12, .quant = Currency(4), .unitario = Currency(10)}}, QStringLiteral("P"));
    Espera(p, 10, Currency(2), QStringLiteral("L"), 1);
    Espera(p, 11, Currency(3), QStringLiteral("L"), 2);
    // A quantity of zero must not reach the note, so three waiting rows give two items.
    Espera(p, 12, Currency(0), QStringLiteral("L"), 3);
    // The status passed in, not the stored one, decides where the items come from: 'P' takes the
    // waiting rows and leaves out product 12 of the ledger.
    TFormVndConsultaDevolucao::PreparaNfeDevolucao(p, QStringLiteral("P"), 3, QStringLiteral("-2"));
    ASSERT_EQ(NfeItens.size(), 2);
    EXPECT_EQ(NfeItens[0].CodProduto, 10);
    EXPECT_EQ(NfeItens[0].Cfop, 202);
    EXPECT_EQ(NfeItens[0].Quantidade, Currency(2));
    EXPECT_EQ(NfeItens[1].Cfop, 411);
    EXPECT_EQ(NfeNota.Operacao, QStringLiteral("E"));
    EXPECT_EQ(NfeNota.Natureza, QStringLiteral("DEVOLUÇÃO DE CONSUMIDOR"));
    EXPECT_EQ(NfeNota.ObsContribuinte, QStringLiteral("Referente a(s) devolução(ões) nº %1.").arg(p));
    // The discount of -2 is left pending, to be spread over the note's items later.
    EXPECT_TRUE(RateioPendente);
    EXPECT_EQ(ValorRateioPendente, Currency(-2));
    // once collected, the ledger's lines (positive quantities)
    TFormVndConsultaDevolucao::PreparaNfeDevolucao(p, QStringLiteral("F"), 3, QStringLiteral("0"));
    // The list is rebuilt and not added to, so the two items of the first call are gone, and a
    // discount of 0 also clears the pending flag.
    ASSERT_EQ(NfeItens.size(), 1);
    EXPECT_EQ(NfeItens[0].CodProduto, 12);
    EXPECT_EQ(NfeItens[0].Quantidade, Currency(4));
    EXPECT_FALSE(RateioPendente);
}

TEST_F(ConsultaDevolucaoTest, VisualizarDevolucaoSemVendaVoltaOModo)
{
    const int semVenda = Retorno({{.quant = Currency(1), .unitario = Currency(10)}});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f, 1, semVenda), QString());
    bool modo = false, canceladas = false;
    int tag = 0;
    // The script stands in for the user while the modal form is open. The two modes hold only
    // during that time, so they are captured here, and the reject lets btnF6Click return.
    Dialogos::SetRoteiro([&](QDialog &d) {
        modo = tConfig::dev_SemCupom();
        canceladas = TFormDevolucaoCli::IncluiVendaCancelada;
        if (auto *r = qobject_cast<TFormDevolucaoCli *>(&d)) tag = r->Tag();
        d.reject();
    });
    f->btnF6Click();
    EXPECT_TRUE(modo);
    EXPECT_TRUE(canceladas);
    EXPECT_EQ(tag, semVenda);
    // Both modes are global; left on, they would change the next return opened from elsewhere.
    EXPECT_FALSE(tConfig::dev_SemCupom());
    EXPECT_FALSE(TFormDevolucaoCli::IncluiVendaCancelada);
}

TEST_F(ConsultaDevolucaoTest, NotaDeDevolucaoAbreORegistroDeEntradaComOsItens)
{
    Exec(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (1, 'TRIB', '50', '01', 1.65, 7.6)"));
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (1, 'T18', 18, 'SP', 12)"));
    // Each product gets the same tax rows and NCM, so the lines do not differ in those.
    Exec(QStringLiteral("UPDATE estoque SET piscof = 1, aliquota = 1, codncm = '21069090'"));
    const int d = Retorno({{.produto = 10, .quant = Currency(2), .unitario = Currency(10)},
                           {.produto = 11, .quant = Currency(1), .unitario = Currency(5)}});
    auto f = Tela();
    ASSERT_EQ(Pesquisa(*f, 1, d), QString());
    // Starting values no opened note would give here: if the entry form never appears, the checks
    // below fail instead of passing by accident.
    int linhas = -1;
    bool entrada = false;
    Dialogos::SetRoteiro([&](QDialog &dlg) {
        // The script receives whatever dialog opens; only the note form is measured, but each one
        // is rejected so that none blocks the test.
        if (auto *n = qobject_cast<TFormFisco_NfReg *>(&dlg)) {
            linhas = n->Linhas();
            entrada = n->Entrada();
        }
        dlg.reject();
    });
    EXPECT_EQ(Recusa([&] { f->btnNfeClick(); }), QString()) << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(entrada);
    // Giving up the note leaves the consult on its results, not back at the search.
    EXPECT_TRUE(f->EmResultado());
}
