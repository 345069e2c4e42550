// The customer and supplier statement driven by control name: its tabs,
// totals, colours and chart, the filter of one load, the close request, and
// the toolbar's actions with their refusals.
#include "FinanceTest.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "finance/AcoesFinanceiro.h"
#include "finance/UnitFinancExtrato.h"
#include "finance/UnitFinancQuitacaoLtReg.h"
#include "finance/UnitRegCredito.h"
#include "finance/rotinas/ExtratoFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"
#include "registers/dados/GanchosPessoas.h"
#include "stock/motivos/InfoMotivo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Exercises the customer and supplier statement form, its filter dialog and its toolbar actions
// against a small seeded database. A typical test seeds documents, opens the form with abre, calls
// its button handlers directly and then checks grids, labels and tables. Modal dialogs are
// answered by a script installed through Dialogos::SetRoteiro, which must be in place before the
// click that opens them. Scripts, the supervisor validator, the report output and the statement
// filter live outside the fixture object, so Povoa and TearDown set or reset them around each
// test.
class ExtratoTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        // The browser used to pick a new bearer works on these registered models.
        RegistraModelosDoFrame(dados());
        hoje = QDate::currentDate();
        // The last argument, 1000, is the credit limit from which the available amount is worked
        // out.
        cliente(10, QStringLiteral("JOAO DA SILVA"), QStringLiteral("123.456.789-09"), 0, 1000);
        exec(QStringLiteral("INSERT INTO portador (codigo, nome) VALUES (2, 'BANCO X')"));  // 1 is CARTEIRA
        // FiltroExtrato returns a reference to shared state, so a filter left by an earlier test
        // would otherwise restrict the first load of the next one.
        extrato::FiltroExtrato() = extrato::Filtro();
        // Accepts any user and hands back the code typed, so typing 7 in the supervisor dialog
        // must end up as 7 in the codsup column.
        TFormLiberacaoSupervisor::SetValidador([](int codigo, const QString &) { return codigo; });
        SessaoAtual().DefineUsuario(1, QStringLiteral("ADMIN"), QStringLiteral(";SUPVND=S;"), false);
    }
    // The scripts and outputs are lambdas that capture locals of the test body by reference. They
    // are dropped here, before the base class tears down, so nothing can call them once those
    // locals are gone.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        TFormLiberacaoSupervisor::SetValidador({});
        TFormRelat::DefineSaida({});
        FinanceTest::TearDown();
    }

    // The fixture customer: an overdue document, a returned cheque, three
    // instalments to come, one settled document and one cancelled with its
    // reason; a dependent, a register note, a cash sale.
    void fixture()
    {
        Config(QStringLiteral("RECJUROS"), QStringLiteral("1"));
        receber(1, QStringLiteral("NT-000001"), 10, hoje.addDays(-10), R("100"));
        receber(2, QStringLiteral("CH-000050"), 10, hoje.addDays(-3), R("40"));
        // This row, tied to document 2 by codreceber and marked 'S' in devoluc, is what makes it a
        // returned cheque.
        exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) VALUES (2, 1, 1, '123', '', 'S')"));
        // Creates codes 3, 4 and 5 under one document number, due in 30, 60 and 90 days, so code 4
        // is shown as instalment 2/3.
        for (int i = 1; i <= 3; ++i)
            receber(2 + i, QStringLiteral("NT-000007"), 10, hoje.addDays(30 * i), R("50"), Currency::fromRaw(-1),
                    QStringLiteral("AB"), QString::number(i));
        receber(6, QStringLiteral("NT-000008"), 10, hoje.addDays(-20), R("80"));
        receber(7, QStringLiteral("NT-000009"), 10, hoje.addDays(5), R("25"), Currency::fromRaw(-1), QStringLiteral("CA"));
        // The reason is tied to its document by table name plus code, since codvinculo alone does
        // not say which table it refers to.
        exec(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (7, 'RECEBER', 'LANCADO EM DOBRO')"));
        // Due 20 days ago and settled 2 days ago, so it counts as settled late. The operation
        // number is kept to compare with the PROCESSO column.
        operacao = quita(6, R("80"), hoje.addDays(-2));
        exec(QStringLiteral("INSERT INTO clidep (resp, codigo, nome, cpf, liberado) VALUES (10, 1, 'FILHO', '', 'N')"));
        // The note lives in its own table and the customer holds only its code, so both statements
        // are needed for the notes tab to show.
        exec(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (5, 'PAGA SEMPRE NO DIA 10')"));
        exec(QStringLiteral("UPDATE cliente SET obs = 5 WHERE codigo = 10"));
        // The only cash sale. The chart expects 60 both as total and as monthly average, so the
        // average is not spread over twelve months.
        exec(QStringLiteral("INSERT INTO venda (codigo, data, resp, valor, condicao, flagvnd) VALUES (300, :d, 10, 60, '1', 'VE')"),
             {{QStringLiteral("d"), QDateTime(hoje, QTime(9, 0))}});
        // The payment kind shown on the cash sales tab, DN, comes from this till movement, tied to
        // the sale through processo.
        exec(QStringLiteral("INSERT INTO movpdv (processo, movto, valor, data, ncaixa, coduser, especie, codfil) "
                            "VALUES ('300', 'VE', 60, :d, 1, 1, 'DN', 1)"),
             {{QStringLiteral("d"), QDateTime(hoje, QTime(9, 0))}});
    }
    // Settles document `codigo` on `dia` with `valor` in cash.
    int quita(int codigo, Currency valor, const QDate &dia, bool receber = true, int pessoa = 10)
    {
        // Follows the order the engine needs: side, user and branch first, then load the person's
        // open documents, select one, set the dates, apportion discount and surcharge (zero here)
        // and settle. A value below the balance leaves the document open: 30 and then 20 on a
        // document of 100 are two partial settlements.
        tCtrlFinanc e;
        e.SetReceber(receber);
        e.SetUsuario(1);
        e.SetFilial(1);
        e.Extrato(pessoa, QStringLiteral("AB"), QDateTime(dia, QTime(0, 0)));
        e.Seleciona(codigo, true);
        // The date goes to every loaded document, although only the selected one is being settled.
        for (auto &d : e.Doctos) d->DtQuitado = dia;
        e.RateiaDescAcres(Currency());
        // The settlement runs inside a transaction and is confirmed before its operation number is
        // returned.
        TransacaoSql t;
        const int op = e.Quita(QStringLiteral("P"), QString(), valor, Currency(), Currency());
        t.Confirma();
        return op;
    }
    // Opens the statement for one person; tag 1 is the customer mode and 2 the supplier mode. The
    // tag is set before show. The person is either handed over in PessoaInicial before show or
    // typed afterwards, in which case leaving the field is what loads the statement.
    std::unique_ptr<TFormFinancExtrato> abre(int tag = 1, int pessoa = 10, bool preset = false)
    {
        auto f = std::make_unique<TFormFinancExtrato>();
        f->SetTag(tag);
        if (preset) f->PessoaInicial = pessoa;
        f->show();
        if (!preset) {
            f->edtResp->setText(QString::number(pessoa));
            f->edtRespExit();
        }
        return f;
    }
    static QString aba(TFormFinancExtrato &f, QWidget *w) { return f.pgControl->tabText(f.pgControl->indexOf(w)); }
    static bool abaVisivel(TFormFinancExtrato &f, QWidget *w) { return f.pgControl->isTabVisible(f.pgControl->indexOf(w)); }
    // Reads the current record, so callers first position the dataset with Locate or rely on the
    // row it already stands on.
    static QVariant valor(TDataSet &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).Value(); }
    // Asks the grid's own colour callback about the current record. RecNo counts from 1 and the
    // callback's row from 0, hence the subtraction. An invalid colour means the row has no special
    // colour.
    static QColor cor(TDbGrid *g, TDataSet &ds) { return g->corCelula()(ds, ds.RecNo() - 1, ds.Fields(0)); }

    // Read once per test, so due dates and expectations are counted from the same day.
    QDate hoje;
    // Filled by fixture() with the settlement of document 6; tests that skip fixture() leave it at
    // 0.
    int operacao = 0;
};

TEST_F(ExtratoTest, ExtratoDoClienteComAbasTotaisECores)
{
    fixture();
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Extrato por Cliente  -  Segmento:  "));
    // The person field is locked while a statement is loaded.
    EXPECT_FALSE(f->edtResp->isEnabled());
    // Documents 1 to 5 are open, 6 is settled and 7 is cancelled, which gives the counts in the
    // captions.
    EXPECT_EQ(aba(*f, f->tabAB), QStringLiteral("Aberto (5)"));
    EXPECT_EQ(aba(*f, f->tabPG), QStringLiteral("Quitados (1)"));
    EXPECT_EQ(aba(*f, f->tabCA), QStringLiteral("Outros (1)"));
    EXPECT_EQ(aba(*f, f->tabDep), QStringLiteral("Dependentes (1)"));
    EXPECT_TRUE(abaVisivel(*f, f->tabObs));
    EXPECT_EQ(f->memoObs->toPlainText(), QStringLiteral("PAGA SEMPRE NO DIA 10"));
    EXPECT_EQ(aba(*f, f->tabAVista), QStringLiteral("Vendas a vista (1)"));

    // open: today's interest (1 % a day), instalments n/m, colours
    TDataSet &ab = f->tQryAB;
    ASSERT_TRUE(ab.Locate(QStringLiteral("CODIGO"), 1));
    // 100 at 1 % a day for 10 days gives 10; the subtotal adds it to the face value.
    EXPECT_EQ(valor(ab, "JUROS").value<Currency>(), R("10"));
    EXPECT_EQ(valor(ab, "SUBTOTAL").value<Currency>(), R("110"));
    // Days are counted towards the due date, so an overdue document is negative.
    EXPECT_EQ(valor(ab, "DIAS").toInt(), -10);
    EXPECT_EQ(valor(ab, "ORIGEM").toString(), QStringLiteral("Manual"));
    EXPECT_EQ(cor(f->dbGridAB, ab), QColor(Qt::red));
    ASSERT_TRUE(ab.Locate(QStringLiteral("CODIGO"), 2));
    EXPECT_EQ(cor(f->dbGridAB, ab), QColor(Qt::darkGreen));   // returned cheque, though overdue
    ASSERT_TRUE(ab.Locate(QStringLiteral("CODIGO"), 4));
    EXPECT_EQ(valor(ab, "PARCELAS").toString(), QStringLiteral("2/3"));
    // A document not yet due keeps the default colour.
    EXPECT_FALSE(cor(f->dbGridAB, ab).isValid());
    // The cheque of 40 is 3 days late: 40 x 1 % x 3 = 1,20.
    EXPECT_EQ(f->lblJuros->text(), QStringLiteral("11,20"));        // 10,00 + 1,20 on the cheque
    EXPECT_EQ(f->lblSubtotal->text(), QStringLiteral("301,20"));
    // 100 + 40 + 3 x 50 = 290; with the 11,20 of interest the subtotal is 301,20.
    EXPECT_EQ(f->lblValorBruto->text(), QStringLiteral("290,00"));
    EXPECT_EQ(f->lblVencer->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f->lblObs->text(), QStringLiteral("    Subtotal de R$ 41,20 em 1 cheque(s) - 1 devolvido."));
    // The limit of 1000 less the 301,20 owed, interest included.
    EXPECT_EQ(f->lblDisponivel->text(), QStringLiteral("698,80"));

    // settled and other tabs with their panels and the reason
    TDataSet &pg = f->tQryPG;
    ASSERT_EQ(pg.RecordCount(), 1);
    EXPECT_EQ(valor(pg, "TOTAL").value<Currency>(), R("80"));
    EXPECT_EQ(valor(pg, "PROCESSO").toInt(), operacao);
    EXPECT_EQ(cor(f->dbGridPG, pg), QColor(Qt::red));   // settled after its due date
    // The overdue part counts interest too: 110 for document 1 plus 41,20 for the cheque.
    EXPECT_TRUE(f->pnlPG->text().startsWith(QStringLiteral("Quitado: 80,00 | Vencido: 151,20 | Vencer: 150,00")));
    EXPECT_EQ(f->lblVencido->text(), QStringLiteral("151,20 | Quitado: 80,00"));
    EXPECT_EQ(valor(f->tQryCA, "MOTIVO").toString(), QStringLiteral("LANCADO EM DOBRO"));
    EXPECT_TRUE(f->pnlCA->text().startsWith(QStringLiteral("Outros: 25,00 | Quitado: 80,00")));
    // dependents and cash sales
    EXPECT_EQ(valor(f->tQryDep, "NOME").toString(), QStringLiteral("FILHO"));
    // The dependent was inserted with liberado 'N', and its row is expected in red.
    EXPECT_EQ(cor(f->gridDep, f->tQryDep), QColor(Qt::red));
    EXPECT_EQ(valor(f->tQryAVista, "ESPECIE").toString(), QStringLiteral("DN"));
    EXPECT_TRUE(f->pnlAvista->text().startsWith(QStringLiteral("A vista: 60,00 | ")));
    // the chart of the last twelve months
    EXPECT_EQ(f->TituloGrafico(), QStringLiteral("Porporção dos últimos 12 meses - Total: R$ 60,00 - Média Mensal: R$ 60,00"));
    EXPECT_TRUE(f->btnRegAvulso->isVisible());
}

TEST_F(ExtratoTest, FornecedorFiltroDeUmaCargaEFechamento)
{
    cliente(20, QStringLiteral("FORNECEDOR UM"));
    pagar(1, QStringLiteral("NF-000010"), 20, hoje.addDays(10), R("300"));
    pagar(2, QStringLiteral("NF-000011"), 20, hoje.addDays(-40), R("100"));
    // The protest date is the due date plus these 5 days: due in 10 days, protest in 15.
    exec(QStringLiteral("UPDATE pagar SET protesto = 5 WHERE codigo = 1"));
    // The false argument settles on the payable side. One document is settled 30 days ago and the
    // other today, so a short period can tell them apart.
    quita(2, R("100"), hoje.addDays(-30), false, 20);
    pagar(3, QStringLiteral("NF-000012"), 20, hoje.addDays(-5), R("70"));
    quita(3, R("70"), hoje, false, 20);

    auto f = abre(2, 20);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Extrato por Fornecedor"));
    EXPECT_FALSE(abaVisivel(*f, f->tabAVista));
    EXPECT_FALSE(abaVisivel(*f, f->tabDep));
    EXPECT_FALSE(f->btnVenda->isVisible());
    ASSERT_EQ(f->tQryAB.RecordCount(), 1);
    // A supplier document shows no interest.
    EXPECT_EQ(valor(f->tQryAB, "JUROS").value<Currency>(), Currency());   // payables carry no charge
    EXPECT_EQ(valor(f->tQryAB, "DTPROTESTO").toDate(), hoje.addDays(15));
    EXPECT_EQ(f->tQryPG.RecordCount(), 2);

    // a "Quitação" period restricts the settled tab only, and for one load
    Dialogos::SetRoteiro([this](QDialog &d) {
        auto &fl = static_cast<TFormFinancFiltroExtrato &>(d);
        fl.boxPeriodo->setCurrentIndex(2);
        // Yesterday to today takes in only the settlement of document 3.
        fl.edtDt1->SetData(hoje.addDays(-1));
        fl.edtDt2->SetData(hoje);
        fl.btnOkClick();
    });
    // The script runs inside this click: it fills the filter dialog and confirms it, and the
    // statement is loaded again with the filter.
    f->btnFiltraExtratoClick();
    EXPECT_EQ(f->tQryPG.RecordCount(), 1);
    EXPECT_EQ(f->tQryAB.RecordCount(), 1);
    EXPECT_FALSE(extrato::FiltroExtrato().Aplicar);
    // Aplicar was switched off by the filtered load, so loading again brings back both settled
    // documents.
    f->edtRespExit();
    EXPECT_EQ(f->tQryPG.RecordCount(), 2);

    // closing clears the loaded statement first, then closes
    EXPECT_FALSE(f->close());
    // The first close was refused and only cleared the form: the person field is free again and
    // the caption has lost its count.
    EXPECT_TRUE(f->edtResp->isEnabled());
    EXPECT_EQ(aba(*f, f->tabAB), QStringLiteral("Aberto"));
    EXPECT_TRUE(f->close());
}

TEST_F(ExtratoTest, FiltroRecusaPeriodoInvertidoEProcuraODocumento)
{
    receber(1, QStringLiteral("NT-000045"), 10, hoje, R("10"));
    // Set by hand because the filter dialog is opened here without a statement form behind it.
    extrato::FiltroExtrato().ModoExtrato = 1;
    TFormFinancFiltroExtrato fl;
    fl.boxPeriodo->setCurrentIndex(0);
    fl.edtDt1->SetData(hoje);
    fl.edtDt2->SetData(hoje.addDays(-1));
    EXPECT_THROW(fl.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    // The dates are still inverted, but this choice means no period (TipoPeriodo -1), so they no
    // longer block the confirmation.
    fl.boxPeriodo->setCurrentIndex(4);
    fl.boxFiltro->setCurrentIndex(1);
    // A short number is completed on leaving the field: NT-45 becomes NT-000045, the document
    // stored above.
    fl.edtDocumento->setText(QStringLiteral("NT-45"));
    fl.edtDocumentoExit();
    EXPECT_EQ(fl.pnlDocumento->text(), QStringLiteral("NT-000045"));
    fl.btnOkClick();
    EXPECT_TRUE(extrato::FiltroExtrato().Aplicar);
    EXPECT_EQ(extrato::FiltroExtrato().TipoPeriodo, -1);
    EXPECT_EQ(extrato::FiltroExtrato().Documento, QStringLiteral("NT-000045"));
}

TEST_F(ExtratoTest, CancelamentoRecusasEmOrdemELinhaCancelada)
{
    fixture();
    // Worth 90 with 60 still open, so 30 counts as already paid and cancelling must be refused.
    receber(8, QStringLiteral("NT-000020"), 10, hoje.addDays(9), R("90"), R("60"));
    auto f = abre();
    // The tab is checked first: on the settled tab the action is refused whatever the row.
    f->pgControl->setCurrentWidget(f->tabPG);
    EXPECT_THROW(f->btnF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cancelamento de documento disponível apenas para documentos em Aberto."));
    f->pgControl->setCurrentWidget(f->tabAB);
    ASSERT_TRUE(f->tQryAB.Locate(QStringLiteral("CODIGO"), 8));
    EXPECT_THROW(f->btnF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Nota parcialmente quitada não pode ser cancelada."));

    // the supervisor comes before the reason; no supervisor, nothing changes
    ASSERT_TRUE(f->tQryAB.Locate(QStringLiteral("CODIGO"), 1));
    QStringList dialogos;
    // One script serves both attempts. While this is false the supervisor dialog is rejected; once
    // true, user 7 is typed and confirmed.
    bool libera = false;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // The dialog's type tells which step is being asked, and the list records the order in
        // which the steps came.
        if (auto *s = dynamic_cast<TFormLiberacaoSupervisor *>(&d)) {
            dialogos << QStringLiteral("supervisor");
            if (!libera) return s->reject();
            s->Controle<QLineEdit>("edtUsuario")->setText(QStringLiteral("7"));
            s->btnOkClick();
        } else if (auto *m = dynamic_cast<TFormInfoMotivo *>(&d)) {
            dialogos << QStringLiteral("motivo");
            m->edtMotivo()->setText(QStringLiteral("CLIENTE DESISTIU"));
            m->btnSalvarClick();
        }
    });
    EXPECT_THROW(f->btnF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível concluir a solicitação.\nUsuário para liberação não informado."));
    // The refused release leaves the document open in the database.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    libera = true;
    // Emptied so that the list holds only the dialogs of the second, successful attempt.
    dialogos.clear();
    f->btnF3Click();
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("supervisor"), QStringLiteral("motivo")}));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("CA"));
    // The code that the validator returned is stored on the document as the supervisor.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT codsup FROM receber WHERE codigo = 1")), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = 1")), QStringLiteral("CLIENTE DESISTIU"));
    EXPECT_TRUE(f->edtResp->isEnabled());   // the statement cleared
}

TEST_F(ExtratoTest, AlteraPortadorDoQuitadoEHistoricos)
{
    fixture();
    receber(9, QStringLiteral("NT-000030"), 10, hoje.addDays(10), R("100"));
    // 50 of the 100 remain open, so document 9 stays on the open tab with two settlements in its
    // history.
    quita(9, R("30"), hoje.addDays(-1));
    quita(9, R("20"), hoje);
    auto f = abre();
    f->pgControl->setCurrentWidget(f->tabAB);
    ASSERT_TRUE(f->tQryAB.Locate(QStringLiteral("CODIGO"), 9));
    // the partial settlements printed newest first
    RelatoriosCapturados saida;
    QList<RelDocumento> &impressos = saida.documentos;
    // On an open row F4 prints the settlement history; on a settled row, further down, it opens
    // the settlement operation instead.
    f->btnF4Click();
    ASSERT_EQ(impressos.size(), 1);
    for (const char *titulo : {"Dt. Quitação", "Data Operação", "Usuario"})
        EXPECT_TRUE(saida.ultimo().contains(QString::fromUtf8(titulo))) << titulo;
    TDataSet h;
    extrato::HistoricoPagamentos(true, 9, h);
    ASSERT_EQ(h.RecordCount(), 2);
    // The first record is the 20 settled today, ahead of the 30 settled yesterday.
    EXPECT_EQ(valor(h, "VALOR").value<Currency>(), R("20"));
    // Document 1 has never been settled, so there is no history to print and the action aborts.
    ASSERT_TRUE(f->tQryAB.Locate(QStringLiteral("CODIGO"), 1));
    EXPECT_THROW(f->btnF4Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("nao encontrado"));

    // F4 on a settled row opens its operation
    QList<int> abertas;
    f->pgControl->setCurrentWidget(f->tabPG);
    ASSERT_TRUE(f->tQryPG.Locate(QStringLiteral("CODIGO"), 6));
    Dialogos::SetRoteiro([&](QDialog &d) {
        // The settlement form carries the operation number in its tag, which lets the test see
        // which operation was opened.
        if (auto *q = dynamic_cast<TFormFinancQuitacaoLtReg *>(&d)) abertas << q->Tag();
    });
    f->btnF4Click();
    EXPECT_EQ(abertas, QList<int>{operacao});

    // bearer change of the settled row, with a supervisor
    Dialogos::SetRoteiro([&](QDialog &d) {
        // Two dialogs come up in this action: the supervisor release and the browser, where BANCO
        // X is searched and chosen.
        if (auto *s = dynamic_cast<TFormLiberacaoSupervisor *>(&d)) {
            s->Controle<QLineEdit>("edtUsuario")->setText(QStringLiteral("7"));
            s->btnOkClick();
        } else if (auto *b = dynamic_cast<TFormBrowser *>(&d)) {
            b->Pesquisa(QStringLiteral("BANCO X"));
            b->Escolhe();
        }
    });
    // Acts on the current row of the settled tab, still document 6 from the Locate above.
    f->btnAltPortadorClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT portador FROM receber WHERE codigo = 6")), 2);
    // The change also leaves a trace in the document's notes, naming the old and the new bearer
    // with their codes.
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM receber WHERE codigo = 6")),
              QStringLiteral("- Portador alterado de 1.CARTEIRA para 2.BANCO X"));
    // The user stays on the settled tab after the change.
    EXPECT_EQ(f->pgControl->currentWidget(), f->tabPG);
    f->pgControl->setCurrentWidget(f->tabAB);
    EXPECT_THROW(f->btnAltPortadorClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Operação permitida apenas para documentos quitados."));
}

TEST_F(ExtratoTest, ImpressaoTitulosEOcultosPorAba)
{
    fixture();
    auto f = abre();
    int impressos = 0;
    // Only counts the reports sent out; their content is checked through the title and the hidden
    // columns instead.
    TFormRelat::DefineSaida([&](const RelDocumento &, bool, const QString &) { ++impressos; });
    f->btnPrintClick();
    EXPECT_EQ(impressos, 1);
    // The title's lines are separated by carriage returns. It takes the position from the current
    // tab with its count, and pads the person's code to four digits.
    EXPECT_TRUE(f->TituloImpressao().startsWith(QStringLiteral("Extrato por Cliente  -  Segmento:  - Posição:  ABERTO (5)\r"
                                                               "Código:  0010 JOAO DA SILVA | CPF/CNPJ:  123.456.789-09\r")));
    EXPECT_TRUE(f->TituloImpressao().contains(QStringLiteral("\rEmprego:  NÃO INFORMADO | Renda:  ")));
    // The hidden columns depend on the tab: DTSTATUS is left out of the print of the open tab but
    // not of the settled one.
    EXPECT_TRUE(f->OcultosImpressao().endsWith(QStringLiteral(";FLAGPROCESS;DTSTATUS;")));
    f->pgControl->setCurrentWidget(f->tabPG);
    EXPECT_TRUE(f->OcultosImpressao().endsWith(QStringLiteral(";FLAGPROCESS;")));
    f->btnPrintClick();
    EXPECT_EQ(impressos, 2);
    // The dependents tab has no report, so printing from it aborts.
    f->pgControl->setCurrentWidget(f->tabDep);
    EXPECT_THROW(f->btnPrintClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível imprimir relatório!"));
}

TEST_F(ExtratoTest, DeletarRecusadoComQuitacaoEPermitidoParaFornecedorIntocado)
{
    cliente(20, QStringLiteral("FORNECEDOR PAGO"));
    pagar(1, QStringLiteral("NF-000010"), 20, hoje, R("30"));
    // Supplier 20 now has a settled document, which alone blocks the deletion; supplier 21 has
    // none.
    quita(1, R("30"), hoje, false, 20);
    cliente(21, QStringLiteral("FORNECEDOR NOVO"));
    pagar(2, QStringLiteral("NF-000011"), 21, hoje.addDays(3), R("30"));
    // Gives the supplier a receivable as well, so the deletion has to clear both tables and the
    // log has to count both sides.
    exec(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, valor, valorab) "
                        "VALUES (40, 'NT-000001', 21, 'AB', '1', 5, 5)"));
    QString nada;
    // The flag is set before the form opens, and the delete button is then expected on the
    // supplier statement.
    SQL_FlagDB(QStringLiteral("RAZADEL_1"), QStringLiteral("1"), nada);

    auto f = abre(2, 20);
    ASSERT_TRUE(f->btnDel->isVisible());
    // Answers no to the first confirmation. That click ends without an error, which shows that the
    // question comes before the check for settlements.
    mensagens.respostas = {false};
    f->btnDelClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE codigo = 20")), 1);
    // The second click gets past the question and is stopped by the settled document, leaving
    // person and payable in place.
    EXPECT_THROW(f->btnDelClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível deletar os dados: a pessoa possui documentos com quitação."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE resp = 20")), 1);

    auto g = abre(2, 21);
    g->btnDelClick();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE codigo = 21")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE resp = 21")) +
                  inteiro(QStringLiteral("SELECT COUNT(*) FROM receber WHERE resp = 21")),
              0);
    // The log keeps the name and the number of documents removed on each side, since the rows
    // themselves are gone.
    EXPECT_EQ(texto(QStringLiteral("SELECT vant FROM logcad WHERE tabela = 'CLIENTE' AND pk = '21'")),
              QStringLiteral("FORNECEDOR NOVO (1 a receber, 1 a pagar)"));
    // customers never see it
    auto c = abre(1, 10);
    // The same flag is on, yet the button stays hidden in customer mode.
    EXPECT_FALSE(c->btnDel->isVisible());
}

TEST_F(ExtratoTest, VisualizacoesPelosGanchos)
{
    fixture();
    exec(QStringLiteral("INSERT INTO fc_nf (codigo, resp, posicao, numero) VALUES (70, 10, 'F', 45)"));
    // The link runs from the document's processo to sale 300 and from there to note 70, which is
    // how NUMERONF shows 45 on document 1.
    exec(QStringLiteral("INSERT INTO fc_nfref (codnf, codvnd) VALUES (70, 300)"));
    exec(QStringLiteral("UPDATE receber SET processo = 300 WHERE codigo = 1"));
    QStringList abertos;
    // The hooks record the call instead of opening a form, so the final list shows which hook ran,
    // with which code and in which order.
    SetAbridorVendaOuPedido([&](int v) { abertos << QStringLiteral("venda %1").arg(v); });
    SetAbridorNotaFiscal([&](int n) { abertos << QStringLiteral("nota %1").arg(n); });
    SetAbridorPedidoFinal([&](int p) { abertos << QStringLiteral("pedido %1").arg(p); });
    auto f = abre();
    ASSERT_TRUE(f->tQryAB.Locate(QStringLiteral("CODIGO"), 1));
    EXPECT_EQ(valor(f->tQryAB, "NUMERONF").toInt(), 45);
    f->btnVendaClick();
    // The note is opened by its code, 70, and not by its number, 45.
    f->btnVisualizaNFClick();
    f->pgControl->setCurrentWidget(f->tabAVista);
    f->btnVendaClick();
    // With the flag changed to 'PE' the same record counts as an order, and its payment is taken
    // from at_pedpg.
    exec(QStringLiteral("UPDATE venda SET flagvnd = 'PE' WHERE codigo = 300"));
    exec(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (300, 'DN', 60)"));
    // The statement has to be loaded again for the tab to pick up the new flag; after that the
    // button goes to the order hook.
    f->edtRespExit();
    f->pgControl->setCurrentWidget(f->tabAVista);
    f->btnVendaClick();
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("venda 300"), QStringLiteral("nota 70"), QStringLiteral("venda 300"),
                                    QStringLiteral("pedido 300")}));
    f->pgControl->setCurrentWidget(f->tabCA);
    EXPECT_THROW(f->btnVendaClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível visualizar venda nesta aba!"));
    // The hooks outlive the test and refer to its local list, so they are cleared before it goes
    // away.
    SetAbridorVendaOuPedido({});
    SetAbridorNotaFiscal({});
    SetAbridorPedidoFinal({});
}

TEST_F(ExtratoTest, GanchosAbremOExtratoEAQuitacao)
{
    receber(1, QStringLiteral("NT-000001"), 10, hoje, R("10"));
    cliente(20, QStringLiteral("FORNECEDOR UM"));
    pagar(2, QStringLiteral("NF-000010"), 20, hoje, R("30"));
    // Connects the finance forms to the hooks called below, so it has to come before them.
    RegistraAcoesFinanceiro();
    QList<QPair<int, int>> extratos;   // mode, person
    QList<int> operacoes;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *e = dynamic_cast<TFormFinancExtrato *>(&d)) {
            extratos.append({e->Tag(), StrToInt2(e->edtResp->text())});
            // A locked person field shows that the statement was already loaded for the person
            // passed in.
            EXPECT_FALSE(e->edtResp->isEnabled());
        } else if (auto *q = dynamic_cast<TFormFinancQuitacaoLtReg *>(&d)) {
            operacoes << q->Tag();
            EXPECT_EQ(q->Receber, false);
        }
    });
    GanchosPessoas::AbreExtrato(1, 10);
    GanchosPessoas::AbreExtrato(2, 20);
    AbrirExtratoCliente(true, QStringLiteral("10"));
    // Passing false still opens the customer mode for the same person, hence the pair {1, 10}
    // twice at the end of the list.
    AbrirExtratoCliente(false, QStringLiteral("10"));
    EXPECT_EQ(extratos, (QList<QPair<int, int>>{{1, 10}, {2, 20}, {1, 10}, {1, 10}}));
    // The first argument reaches the form as Receber and the second as its tag.
    AbrirQuitacaoLote(false, 77);
    EXPECT_EQ(operacoes, QList<int>{77});
}

}  // namespace
