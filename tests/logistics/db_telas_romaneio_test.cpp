// The load list screens driven offscreen by control name: a delivery sent
// from the delivery consult to a new load list, the entry form's header and
// manifest, the pickers' finishing rules and the target dialog.
#include "RomaneioTest.h"
#include "TelasLogisticaTest.h"
#include "common/Povoado.h"

#include "logistics/AcoesLogistica.h"
#include "logistics/romaneio/AberturaRomaneio.h"
#include "logistics/romaneio/UnitAt_RomaneioLancto.h"
#include "logistics/romaneio/UnitAt_RomaneioLanctoSelecao.h"
#include "logistics/romaneio/UnitAt_RomaneioRelat1.h"
#include "logistics/romaneio/UnitVndEntregaEnviaRneio.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/reportengine/Relatorio.h"
#include "frame/messages/EntradaTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Drives the load list entry, its pickers and the target dialog. The entry may open other dialogs
// while it is itself being shown, so scripts are often queued from inside a running script, and
// their order in roteiros has to match the order in which the dialogs appear.
class TelasRomaneioTest : public Povoado<TelasLogisticaTest<RomaneioTest>>
{
protected:
    void Povoa() override
    {
        RegistraAcoesLogistica();
    }
    // The entry form, with `f` run on it while it is shown.
    void naEntrada(std::function<void(TFormAt_RomaneioLancto &)> f)
    {
        // f is copied into the script, which runs after this method has returned. Whatever f
        // itself holds by reference still has to live until the entry form closes.
        roteiros << [f](QDialog &d) { f(dynamic_cast<TFormAt_RomaneioLancto &>(d)); };
    }
    // The next returns dialog searches May 2026 and takes what it found,
    // all of it marked first when `marca`.
    void devolucoesDeMaio(bool marca)
    {
        roteiros << [marca](QDialog &d) {
            auto &s = dynamic_cast<TFormAt_RomaneioLanctoDevoluc &>(d);
            s.edtDtIni->SetData(QDate(2026, 5, 1));
            s.edtDtFim->SetData(QDate(2026, 5, 31));
            s.btnPesquisarClick();
            // F6 marks every row found and F7 finishes the dialog. Finishing with nothing marked
            // is allowed here and returns an empty choice.
            if (marca) s.btnF6Click();
            s.btnF7Click();
        };
    }
    // Fills the minimum header. The exit handlers are called by hand because setText does not
    // leave a field; leaving the carrier also brings in the freight mode and the vehicle data that
    // some tests check.
    static void cabecalho(TFormAt_RomaneioLancto &f)
    {
        f.edtRota->setText(QStringLiteral("2"));
        f.edtRotaExit();
        f.edtTransport->setText(QStringLiteral("9"));
        f.edtTransportExit();
    }
    static void salva(TFormAt_RomaneioLancto &f) { f.Controle<QPushButton>(QStringLiteral("btnF7"))->click(); }
};

} // namespace

// Follows a delivery from the consult to a saved load list through three dialogs: the target, the
// entry and the kind of map. What is checked at the end is the database, where the delivery and
// its schedule must point to the new number.
TEST_F(TelasRomaneioTest, EntregaEnviadaAUmNovoRomaneioQueSalvaEImprimeOMapa)
{
    // The delivery has 6 units and 2 of them are scheduled. The load takes the 2, as the summary
    // line shows.
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}});
    roteiros << [](QDialog &d) {
        auto &e = dynamic_cast<TFormVndEntregaEnviaRneio &>(d);
        // The dialog starts on a new load list, for which no number can be typed.
        EXPECT_FALSE(e.edtNumero->isEnabled());
        e.btnOkClick();
    };
    // Expectations inside a script that never runs would pass unnoticed, so viu records that the
    // entry form was really shown.
    bool viu = false;
    naEntrada([&](TFormAt_RomaneioLancto &f) {
        viu = true;
        EXPECT_EQ(f.gridEntrega->Cells(0, 1), QStringLiteral("60"));
        EXPECT_EQ(f.grid()->Cells(4, 1), QStringLiteral("2,000"));   // the delivery's line is on the summary
        EXPECT_FALSE(f.lblAddEntrega->isVisibleTo(&f));
        cabecalho(f);
        EXPECT_EQ(f.edtTransModo->currentIndex(), 1);   // "Sem Frete" became CIF with the carrier's vehicle
        EXPECT_EQ(f.edtTransPlaca->text(), QStringLiteral("ABC1D23"));
        EXPECT_EQ(f.edtTransUF->text(), QStringLiteral("SC"));
        EXPECT_EQ(f.edtTransRNTC->text(), QStringLiteral("00012345"));
        // Saving asks for the kind of map before it returns, so the answer is queued ahead of the
        // click.
        roteiros << [](QDialog &d) { dynamic_cast<TFormEscolheOpcao &>(d).btnOkClick(); };   // the map's kind
        salva(f);
    });
    EXPECT_TRUE(EnviaEntregaParaRomaneio(60));
    EXPECT_TRUE(viu);
    // The new load list is the one with the highest code.
    const int n = Int(QStringLiteral("SELECT MAX(codigo) FROM at_rneio"));
    // The combo box index is not what is stored: index 1 on the screen is '0' in the table.
    EXPECT_EQ(Txt(QStringLiteral("SELECT transmodo FROM at_rneio WHERE codigo = %1").arg(n)), QStringLiteral("0"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT transplaca FROM at_rneio WHERE codigo = %1").arg(n)), QStringLiteral("ABC1D23"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = 60")), QStringLiteral("T"));
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 60")), n);
    ASSERT_EQ(impressos.size(), 1);
    // The number is printed with six digits, so a load list 7 would read 000007.
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Romaneio nº %1").arg(n, 6, 10, QLatin1Char('0')))) << qPrintable(impressos[0]);
}

TEST_F(TelasRomaneioTest, NovoRomaneioDoMenuGuardaCabecalhoEAbertoNaoFechado)
{
    // Both returns are waiting to be collected, but 30 is put on the closed load list 50 next. The
    // search must then offer 31 alone, which is why it is expected on the first row.
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, resp, valor, recolher) VALUES (30, '2026-05-04', 3, 15, 'P'), "
                        "(31, '2026-05-04', 3, 20, 'P')"));
    Romaneio(50, "F", {{30, "D"}});
    TFormAt_RomaneioLancto f;
    f.SetTag(0);
    f.FormShow();
    cabecalho(f);
    f.edtObs->setText(QStringLiteral("SAIR CEDO"));
    // The header is complete at this point, so the refusal is about the missing documents.
    EXPECT_EQ(Recusa([&] { f.btnF7Click(); }), QStringLiteral("Registro não lançado."));   // nothing to carry
    devolucoesDeMaio(true);
    f.Label26Click();
    ASSERT_EQ(f.gridDevoluc->Cells(0, 1), QStringLiteral("31"));
    // picking again replaces the tab: nothing marked this time
    devolucoesDeMaio(false);
    f.Label26Click();
    EXPECT_TRUE(f.Atual().devolucoes.isEmpty());
    devolucoesDeMaio(true);
    f.Label26Click();
    ASSERT_EQ(f.Atual().devolucoes.size(), 1);
    // As in the other saves, the kind of map is asked for during F7 and accepted as it stands.
    roteiros << [](QDialog &d) { dynamic_cast<TFormEscolheOpcao &>(d).btnOkClick(); };
    f.btnF7Click();
    // Load list 50 is closed and does not count, so this is the one just saved.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_rneio WHERE posicao = 'A'")), 1);
    // ready for the next one: documents gone, header kept
    EXPECT_TRUE(f.gridDevoluc->Vazia());
    EXPECT_EQ(f.edtPosicao->text(), QStringLiteral("Aberto"));
    EXPECT_EQ(f.edtRota->text(), QStringLiteral("2"));
    EXPECT_EQ(f.edtTransport->text(), QStringLiteral("9"));
    EXPECT_EQ(f.edtObs->text(), QStringLiteral("SAIR CEDO"));
    EXPECT_EQ(f.edtTransModo->currentIndex(), 1);

    // A form with the number of an existing load list in its tag loads it on FormShow. A closed
    // one can be seen, but its header and its save button are disabled.
    TFormAt_RomaneioLancto fechado;
    fechado.SetTag(50);
    fechado.FormShow();
    EXPECT_EQ(fechado.edtPosicao->text(), QStringLiteral("Fechado"));
    EXPECT_EQ(fechado.gridDevoluc->Cells(0, 1), QStringLiteral("30"));
    EXPECT_FALSE(fechado.edtRota->isEnabled());
    EXPECT_FALSE(fechado.Controle<QPushButton>(QStringLiteral("btnF7"))->isEnabled());
}

// Enters manifest lines first by quantity and then by percentage of a listed line. A code entered
// again refers to the existing row, so the number of rows stays at 2 throughout.
TEST_F(TelasRomaneioTest, ManifestoPorQuantidadeEPercentual)
{
    TFormAt_RomaneioLancto f;
    f.FormShow();
    f.pgcPrincipal()->setCurrentIndex(TFormAt_RomaneioLancto::abaManifesto);
    EXPECT_TRUE(f.btnManifestAnexaItemConsig->isVisibleTo(&f));
    // Leaving the code loads the product with its price, so quantity and price are set after that.
    // Without unitario the loaded price stays; with it, the price is overwritten.
    auto inclui = [&f](const char *codigo, const char *quant, const char *unitario = nullptr) {
        f.edtManifestCod->setText(QString::fromLatin1(codigo));
        f.edtManifestCodExit();
        f.edtManifestQt->SetValor(*Currency::fromDecimalText(QString::fromLatin1(quant)));
        if (unitario) f.edtManifestUnitario->SetValor(*Currency::fromDecimalText(QString::fromLatin1(unitario)));
        f.btnManifestIncluirClick();
    };
    inclui("1", "2");
    ASSERT_EQ(f.Atual().manifesto.size(), 1);
    EXPECT_EQ(f.Atual().manifesto[0].quant, Currency(2));
    EXPECT_EQ(f.edtManifestQt->Decimais(), 0);   // a "UN" item in whole units
    EXPECT_EQ(f.Atual().manifesto[0].valor, Currency(10));      // the sale price
    // 10 units at 3 make a subtotal of 30, which the rejected entry that follows has to leave as
    // it is.
    inclui("2", "10", "3");
    mensagens.respostas = {false};
    inclui("2", "4");   // No keeps the listed row
    EXPECT_EQ(f.Atual().manifesto[1].quant, Currency(10));
    EXPECT_EQ(f.Atual().manifesto[1].subtotal, Currency(30));
    f.optPercentual->setChecked(true);
    EXPECT_EQ(f.lblManifestQt->text(), QStringLiteral("Percentual:"));
    // 50 per cent is taken of the 10 units already listed and gives 5. The percentage replaces the
    // quantity and is not added to it.
    inclui("2", "50", "3");
    EXPECT_EQ(f.Atual().manifesto[1].quant, Currency(5));
    // Product 3 is not on the manifest, so there is no quantity to take the percentage of, and no
    // row is created.
    EXPECT_EQ(Recusa([&] { inclui("3", "50"); }), QStringLiteral("O lançamento em percentual deve ser efetivado em item já informado."));
    EXPECT_EQ(f.Atual().manifesto.size(), 2);
    // Product 1 has 2 units at its sale price of 10 and product 2 now has 5 at 3: 20 + 15 = 35.
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("35,00 "));
    f.pgcPrincipal()->setCurrentIndex(TFormAt_RomaneioLancto::abaPedidos);
    EXPECT_FALSE(f.btnManifestAnexaItemConsig->isVisibleTo(&f));
}

TEST_F(TelasRomaneioTest, EscolhaDoRomaneioDeDestino)
{
    Romaneio(40, "A", {});
    Romaneio(41, "F", {});
    TFormVndEntregaEnviaRneio d;
    // The second option aims at an existing load list and frees the number field. Leaving the
    // field with the open load list 40 shows the name of its route.
    d.opt2->setChecked(true);
    EXPECT_TRUE(d.edtNumero->isEnabled());
    d.edtNumero->setText(QStringLiteral("40"));
    d.edtNumeroExit();
    EXPECT_EQ(d.edtRota->text(), QStringLiteral("NORTE"));
    d.btnOkClick();
    EXPECT_TRUE(d.Confirmado);
    EXPECT_EQ(d.Numero(), 40);

    // the source of a transfer and a closed one are not taken; the look-up window is closed
    TFormVndEntregaEnviaRneio t;
    // In a transfer the source is given in edtRneio and may not be its own target. 40 is turned
    // down for that reason and 41 because it is closed, and in both cases the number is emptied.
    t.ModoTransferencia = true;
    t.edtRneio->setText(QStringLiteral("40"));
    t.opt2->setChecked(true);
    for (const char *n : {"40", "41"}) {
        t.edtNumero->setText(QString::fromLatin1(n));
        t.edtNumeroExit();
        EXPECT_TRUE(t.edtNumero->text().isEmpty()) << n;
    }
    t.opt1->setChecked(true);
    t.btnOkClick();
    // The number 0 stands for a new load list, the same value the entry form takes in its tag to
    // start one.
    EXPECT_EQ(t.Numero(), 0);
}

// The transfer state is shared by the screens through rom_Transferencia, so the test first checks
// that giving up clears it and then runs the whole transfer from one load list to another.
TEST_F(TelasRomaneioTest, TransferenciaCanceladaOuSemMarcaNaoConfirma)
{
    Pedido(1000, 501, "A", "100", {{1, 4}});
    Romaneio(40, "A", {{1000, "P"}}, "100");
    Romaneio(41, "A", {});
    // Active, with 40 as the source. It has to be set before FormShow, which then lists the orders
    // of that load list at once instead of waiting for a search.
    rom_Transferencia() = {true, 40};
    TFormAt_RomaneioLanctoPedidos p;
    p.FormShow();
    ASSERT_EQ(p.Linhas().size(), 1);
    EXPECT_FALSE(p.btnPesquisar->isEnabled());
    p.btnF7Click();   // nothing marked
    EXPECT_FALSE(p.Confirmado());
    // Leaving the picker has to switch the shared state off as well; otherwise a picker opened
    // later would still be in transfer mode.
    p.reject();
    EXPECT_FALSE(rom_Transferencia().ativa);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo cancelado pelo usuário!"));

    // through the consult's route: target 41, the order marked and saved
    roteiros << [](QDialog &d) {
        auto &e = dynamic_cast<TFormVndEntregaEnviaRneio &>(d);
        e.opt2->setChecked(true);
        e.edtNumero->setText(QStringLiteral("41"));
        e.edtNumeroExit();
        e.btnOkClick();
    };
    naEntrada([this](TFormAt_RomaneioLancto &f) {
        EXPECT_FALSE(f.Label6->isEnabled());
        ASSERT_EQ(f.Atual().pedidos.size(), 1);
        roteiros << [](QDialog &d) { dynamic_cast<TFormEscolheOpcao &>(d).btnOkClick(); };
        salva(f);
    });
    // The picker appears after the target dialog and before the entry form, whose scripts are
    // already queued at 0 and 1. Inserting at 1 puts this one between them.
    roteiros.insert(1, [](QDialog &d) {
        auto &s = dynamic_cast<TFormAt_RomaneioLanctoPedidos &>(d);
        s.grid->SetRow(1);
        s.btnSelecionarClick();
        s.btnF7Click();
    });
    EXPECT_TRUE(TransferePedidosDoRomaneio(40));
    EXPECT_EQ(Int(QStringLiteral("SELECT codigo FROM at_rneioi WHERE pedido = 1000")), 41);
    // The order was worth 100 and was the only one on load list 40, so its value falls to 0.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM at_rneio WHERE codigo = 40")), Currency(0));
    EXPECT_FALSE(rom_Transferencia().ativa);
}

// The delivery picker has two uses: with limits given by the caller, which the period must
// respect, and free, where the user's dates are taken as whole days.
TEST_F(TelasRomaneioTest, PickersDeEntregaERetorno)
{
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}});
    TFormAt_RomaneioLanctoEntrega e;
    // Menor and Maior have to be set before FormShow, which fills the date and time fields from
    // them.
    e.Menor = Momento(10, 8);
    e.Maior = Momento(12, 17);
    e.FormShow();
    EXPECT_EQ(e.edtHrIni->text(), QStringLiteral("08:00"));
    // The 11th is later than the earliest scheduled item, 10/05 at 08:00, so the search would miss
    // it. The picker refuses and puts the date back to the 10th, after which the same click works.
    e.edtDtIni->SetData(QDate(2026, 5, 11));
    EXPECT_EQ(Recusa([&] { e.btnPesquisarClick(); }),
              QStringLiteral("Data/Hora inicial não pode ser maior que a data do menor ítem programado ( 10/05/2026 08:00)."));
    EXPECT_EQ(e.edtDtIni->Data(), QDate(2026, 5, 10));
    e.btnPesquisarClick();
    ASSERT_EQ(e.Linhas().size(), 1);
    // A row found is not yet a row chosen: F7 is refused until F6 has marked it.
    EXPECT_EQ(Recusa([&] { e.btnF7Click(); }),
              QStringLiteral("Não é possível finalizar sem que haja registro de entrega selecionado."));
    e.btnF6Click();
    EXPECT_EQ(e.grid->Cells(5, 1), QStringLiteral("Sim"));
    e.btnF7Click();
    EXPECT_TRUE(e.Confirmado());
    EXPECT_EQ(e.Inicio(), Momento(10, 8));

    TFormAt_RomaneioLanctoEntrega livre;
    livre.FormShow();
    livre.edtDtIni->SetData(QDate(2026, 5, 10));
    livre.edtDtFim->SetData(QDate(2026, 5, 10));
    livre.btnPesquisarClick();
    EXPECT_EQ(livre.Inicio(), Momento(10, 0));
    // Without a time the last day counts to 23:59, so a single day as both ends covers the whole
    // of it.
    EXPECT_EQ(livre.Fim(), Momento(10, 23, 59));
    livre.ckbRota->setChecked(true);
    EXPECT_EQ(Recusa([&] { livre.btnPesquisarClick(); }), QStringLiteral("Rota não selecionada!"));
}

TEST_F(TelasRomaneioTest, ImpressaoDoRomaneioUmBlocoPorDocumento)
{
    TQuery q;
    // The rows are literals, so the report is tested without any table. The first is an order with
    // the fields filled in, and the second a delivery with empty texts and no value.
    SQL_Consulta(QStringLiteral("SELECT 501 AS numero, 'CLIENTE' AS nome, 100.5 AS valor, 'RUA A' AS endereco, 'CENTRO' AS bairro, "
                                "'JOINVILLE' AS cidade, 'PEDRO' AS vendedor, '4733330000' AS fone1, '' AS fone2, "
                                "'Dinheiro Boleto ' AS formapagto, 'A VISTA' AS planovenda, 12.25 AS pesobruto UNION ALL "
                                "SELECT 60, 'OUTRO', 0, 'RUA B', 'VILA', 'JOINVILLE', '', '', '', '', 'Entrega', 3"),
                 &q);
    TFormAt_RomaneioRelat1 r;
    r.SetDataSet(q);
    r.SetTransportadora(QStringLiteral("Transportadora"));
    r.SetRota(QStringLiteral("2.NORTE"));
    r.SetObs(QStringLiteral("SAIR CEDO"));
    RelDocumento doc = r.Gera();
    const QString t = doc.textos(0).join(QLatin1Char('\n'));
    // Cells of a printed line are joined by tabs. The delivery's empty fields still print their
    // separators but no payment part, and the totals are 100,50 + 0 and 12,25 + 3 = 15,25.
    for (const char *linha : {"Transportadora:\tTransportadora\tRota:\t2.NORTE", "Observação:\tSAIR CEDO",
                              "Número\tCliente\tValor\tPeso\tTipo\tDinheiro\tCheque\tCarteira",
                              "501\tCLIENTE\t100,50\t12,25\tA VISTA", "RUA A - CENTRO - JOINVILLE",
                              "Vendedor: PEDRO  |  Telefone: 4733330000 /  | Pagamento: Dinheiro Boleto",
                              "Vendedor:   |  Telefone:  / \n", "Total em 2 Registro(s): \t100,50\t15,25", "Assinatura do Motorista"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << qPrintable(t);
    // The switches take effect on the next Gera, so the document is made again. The value column
    // is gone from the line and not just left blank: the weight follows the name.
    r.MostraValor(false);
    r.MostraRecebimento(false);
    doc = r.Gera();
    const QString sem = doc.textos(0).join(QLatin1Char('\n'));
    EXPECT_FALSE(sem.contains(QStringLiteral("100,50")));
    EXPECT_FALSE(sem.contains(QStringLiteral("Dinheiro\tCheque")));
    EXPECT_TRUE(sem.contains(QStringLiteral("501\tCLIENTE\t12,25\tA VISTA")));
}

// A search lists both orders, and one of them is then looked up again by its number. It must be
// marked where it stands instead of being listed a second time.
TEST_F(TelasRomaneioTest, PedidoAchadoDuasVezesFicaUmaLinha)
{
    Pedido(1000, 501, "A", "100", {});
    Pedido(1001, 502, "A", "50", {});
    TFormAt_RomaneioLanctoPedidos p;
    p.FormShow();
    p.edtDtIni->SetData(QDate(2026, 5, 1));
    p.edtDtFim->SetData(QDate(2026, 5, 31));
    p.btnPesquisarClick();
    ASSERT_EQ(p.Linhas().size(), 2);
    QStringList numeros{QStringLiteral("501")};
    // The prompt is repeated until it is cancelled, so the handler gives 501 once and then returns
    // false. It refers to the local list and is therefore removed right after the click.
    Dialogos::SetEntradaTexto([&numeros](const QString &, const QString &, QString &v) {
        if (numeros.isEmpty()) return false;
        v = numeros.takeFirst();
        return true;
    });
    p.btnIncluirNumeroClick();
    Dialogos::SetEntradaTexto({});
    EXPECT_EQ(p.Linhas().size(), 2);
    EXPECT_TRUE(p.Marcado(1));   // the row found again is marked
    EXPECT_EQ(p.grid->Cells(7, 1), QStringLiteral("Selecionado"));
    p.btnF7Click();
    ASSERT_TRUE(p.Confirmado());
    ASSERT_EQ(p.Selecionados().size(), 1);
    // 501 is the number that was typed and 1000 the code of the same order; the selection carries
    // the code.
    EXPECT_EQ(p.Selecionados()[0].codigo, 1000);
}

TEST_F(TelasRomaneioTest, ApagarNaAbaETerminoDasConsignacoes)
{
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}});
    TFormAt_RomaneioLancto f;
    // Documents may be handed to the form before it is shown. The mark ' e ' puts 60 among the
    // deliveries, and FormShow then loads it.
    f.AddPedidosParaCarregar(QStringLiteral(" e "), 60);
    // The period also has to be set before FormShow and has to cover the day for which the
    // delivery is scheduled.
    f.Dt1Entrega = Momento(1, 0);
    f.Dt2Entrega = Momento(30, 23, 59);
    f.FormShow();
    ASSERT_EQ(f.Atual().entregas.size(), 1);
    EXPECT_EQ(f.Atual().carga.size(), 1);
    // F3 deletes from the tab in front, at its current row, so both are set first.
    f.pgcPrincipal()->setCurrentIndex(TFormAt_RomaneioLancto::abaEntrega);
    f.gridEntrega->SetRow(1);
    f.btnF3Click();
    EXPECT_TRUE(f.Atual().entregas.isEmpty());
    EXPECT_TRUE(f.Atual().carga.isEmpty());   // the summary follows
    EXPECT_EQ(Recusa([&] { f.btnF3Click(); }), QStringLiteral("Registro para exclusão não encontrado."));

    TFormAt_RomaneioLanctoConsig c;
    // The percentage has to be above 0 and at most 100: 0 and 100.01 fall just outside each end.
    // With exactly 100 the refusal changes to the missing selection, which shows that 100 itself
    // is accepted.
    for (const char *p : {"0", "100.01"}) {
        c.edtPercentual->SetValor(*Currency::fromDecimalText(QString::fromLatin1(p)));
        EXPECT_EQ(Recusa([&] { c.btnF7Click(); }), QStringLiteral("Percentual da quantidade para importação não informado ou inválido."))
            << p;
    }
    c.edtPercentual->SetValor(Currency(100));
    EXPECT_EQ(Recusa([&] { c.btnF7Click(); }), QStringLiteral("Registro não selecionado."));
    EXPECT_FALSE(c.Confirmado());
}

// Picks deliveries twice with periods that do not overlap. Saving works with the period kept by
// the form, so the first choice must still be covered after the second one.
TEST_F(TelasRomaneioTest, SegundaEscolhaDeEntregasEmOutraJanelaNaoSoltaAsPrimeiras)
{
    Gravada(60, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "2", "A", 0}});
    Gravada(61, QStringLiteral("A"), {{1, "6", "6", "0", false}}, {{1, "3", "A", 0}});
    // 60 stays scheduled for 10 May and 61 moves to the 20th, so neither search can find the
    // other's delivery.
    Exec(QStringLiteral("UPDATE entrega_p SET dtentrega = '2026-05-20 09:00:00' WHERE codigo = 61"));
    // dia is copied into the script because the script runs after escolhe has returned. It is
    // queued first, and the click on the link then opens the picker.
    auto escolhe = [this](int dia) {
        roteiros << [dia](QDialog &d) {
            auto &e = dynamic_cast<TFormAt_RomaneioLanctoEntrega &>(d);
            e.edtDtIni->SetData(QDate(2026, 5, dia));
            e.edtDtFim->SetData(QDate(2026, 5, dia));
            e.btnPesquisarClick();
            e.btnCtrlAClick();
            e.btnF7Click();
        };
    };
    TFormAt_RomaneioLancto f;
    f.FormShow();
    cabecalho(f);
    escolhe(10);
    f.lblAddEntregaClick();
    escolhe(20);
    f.lblAddEntregaClick();
    ASSERT_EQ(f.Atual().entregas.size(), 2);
    // The form's period grows to hold both choices, from the start of the 10th to the end of the
    // 20th. Had it become the second choice's period, delivery 60 would lie outside it.
    EXPECT_EQ(f.Atual().dt1Entrega, Momento(10, 0));
    EXPECT_EQ(f.Atual().dt2Entrega, Momento(20, 23, 59));
    roteiros << [](QDialog &d) { dynamic_cast<TFormEscolheOpcao &>(d).btnOkClick(); };   // the map's kind
    salva(f);
    const int n = Int(QStringLiteral("SELECT MAX(codigo) FROM at_rneio"));
    // Both schedules have to carry the new number; the list on the screen alone would not show
    // that the first one was kept.
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 60")), n);
    EXPECT_EQ(Int(QStringLiteral("SELECT romaneio FROM entrega_p WHERE codigo = 61")), n);
}
