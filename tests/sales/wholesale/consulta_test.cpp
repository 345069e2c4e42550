/*
 * Drives the wholesale order list and the dialogs behind its actions with nobody at the screen,
 * then checks the rows each action leaves. The fixture writes three orders, confirms the first and
 * installs a script that answers dialogs from the fixture's fields, so a test sets those fields
 * before it calls an action. The usual path is Consulta to fill the list, Seleciona to mark rows,
 * then the action, with refusals read as text through Recusa. The list can be older than the
 * tables, so results are read back by SQL.
 */
#include "PedidosAtacadoTest.h"
#include "common/Povoado.h"

#include "sales/devolucao/AcoesDevolucao.h"
#include "sales/documento/Devolucao.h"
#include "sales/wholesale/PedidosExternos.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "sales/wholesale/UnitAt_PedFaturamento.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "sales/wholesale/UnitVndAlteraCliVendor.h"

#include "frame/config/Pastas.h"
#include "frame/db/Ambiente.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "stock/motivos/InfoMotivo.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/controls/Grade.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

class ConsultaPedidosTest : public Povoado<PedidosAtacadoTest>
{
protected:
    void Povoa() override
    {
        Cliente(10);
        Cliente(20);
        Produto(100);
        Saldo(100, Currency(50));
        // The three orders are worth 10, 30 and 50 and belong to customers 10, 20 and 10; the
        // expected counts and totals in the tests rest on these figures.
        aberto = PedidoExterno(10, {{100, Currency(1), Currency(10)}});
        externo = PedidoExterno(20, {{100, Currency(3), Currency(10)}});
        cancelado = PedidoExterno(10, {{100, Currency(5), Currency(10)}}, QStringLiteral("dn"), 0, QStringLiteral("C"));
        // Confirming takes the first order from external to open ('A') and posts its line to
        // stock. The other two remain plain rows without postings.
        ASSERT_TRUE(GeraPedido(aberto, false));
        // The script holds the fixture's pointer, which is why TearDown removes it.
        Dialogos::SetRoteiro([this](QDialog &d) { roteiro(d); });
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        // The validator is static and would otherwise go on approving in later tests.
        TFormLiberacaoSupervisor::SetValidador({});
        PedidosAtacadoTest::TearDown();
    }
    // The person at the dialogs: the option in `opcao`, the row with code
    // `codigoConsulta`, the supervisor 7, the reason "CLIENTE DESISTIU".
    void roteiro(QDialog &d)
    {
        // Casts to each known dialog type in turn; a dialog that matches none is left unanswered.
        if (auto *e = dynamic_cast<TFormEscolheOpcao *>(&d)) {
            // A negative option leaves the choice unmade, which the calling action treats as
            // giving up.
            if (opcao < 0) return;
            e->Marca(opcao);
            e->btnOkClick();
        } else if (auto *c = dynamic_cast<TFormConsulta *>(&d)) {
            // The dialog is answered only if the wanted code is in its list. The data set moves
            // first and the grid is reloaded after it, so that Escolhe takes that row.
            if (c->dbGrid()->DataSet()->Locate(QStringLiteral("CODIGO"), codigoConsulta)) {
                c->dbGrid()->Recarrega();
                c->Escolhe();
            }
        } else if (dynamic_cast<TFormLiberacaoSupervisor *>(&d)) {
            // With `supervisor` false the dialog goes unanswered and the action must refuse.
            if (!supervisor) return;
            d.findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->setText(QStringLiteral("7"));
            // Any text will do as the password: the validators set in these tests look only at the
            // code.
            d.findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("x"));
            static_cast<TFormLiberacaoSupervisor &>(d).btnOkClick();
        } else if (auto *l = dynamic_cast<TFormAt_PedLancto *>(&d)) {
            // The entry form is not operated; its tag, the code of the order it was opened for, is
            // all that is kept.
            aberta = l->Tag();
        } else if (auto *m = dynamic_cast<TFormInfoMotivo *>(&d)) {
            m->edtMotivo()->setText(QStringLiteral("CLIENTE DESISTIU"));
            m->btnSalvarClick();
        }
    }
    // The orders are dated now. Starting the period yesterday keeps them in range even if midnight
    // passes between creating and listing them. Filters and position stay as the test set them.
    void Consulta(TFormAt_PedConsulta &f)
    {
        f.edtDt1->SetData(QDate::currentDate().addDays(-1));
        f.edtDt2->SetData(QDate::currentDate());
        f.EfetuaConsulta();
    }
    void Seleciona(TFormAt_PedConsulta &f, const QList<int> &codigos)
    {
        // Clearing first makes an empty list mean that nothing is selected.
        f.dbGrid()->selectionModel()->clearSelection();
        for (int c : codigos) {
            ASSERT_TRUE(f.tQry.Locate(QStringLiteral("CODPK"), c));
            // RecNo counts from 1 and model rows from 0, hence the minus 1. LinhaDoModelo then
            // gives the grid's own row, which is the one the selection needs.
            const int linha = f.dbGrid()->Modelo()->LinhaDoModelo(f.tQry.RecNo() - 1);
            // Select without a clear adds this row to those already marked, which lets several
            // orders be chosen.
            f.dbGrid()->selectionModel()->select(f.dbGrid()->Modelo()->index(linha, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Reads the table and not the list, which may still show the position from before the action.
    QString Posicao(int c) { return Txt(QStringLiteral("SELECT posicao FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), c}}); }

    int aberto = 0, externo = 0, cancelado = 0;
    // Both the choice of an option and the choice of a code are set by the test just before the
    // action that opens the dialog.
    int opcao = 0;
    int codigoConsulta = 0;
    bool supervisor = false;
    int aberta = 0;
};

} // namespace

TEST_F(ConsultaPedidosTest, FiltersBecomeConditionsAndTheStatusBarTotalsTheResult)
{
    struct Caso { int posicao, filtro; const char *codigo; Currency v1, v2; int linhas; };
    // Customer 10 owns two of the orders, and only the one worth 30 lies between 20 and 40. The
    // last case matches nothing, to cover an empty result.
    const Caso casos[] = {
        {0, FiltroPedidos::Nenhum, "", {}, {}, 3},
        {1, FiltroPedidos::Nenhum, "", {}, {}, 1},
        {2, FiltroPedidos::Nenhum, "", {}, {}, 1},
        {5, FiltroPedidos::Nenhum, "", {}, {}, 1},
        {0, FiltroPedidos::Cliente, "10", {}, {}, 2},
        {0, FiltroPedidos::FaixaValores, "", Currency(20), Currency(40), 1},
        {0, FiltroPedidos::NumPedido, "2", {}, {}, 1},
        {0, FiltroPedidos::Item, "100", {}, {}, 1},   // only the confirmed order has posted lines
        {4, FiltroPedidos::Nenhum, "", {}, {}, 0},
    };
    for (const Caso &c : casos) {
        // A new form for each case keeps filters from carrying over to the next.
        TFormAt_PedConsulta f;
        f.boxPosicao->setCurrentIndex(c.posicao);
        // The filter is chosen before the code is typed, because changing the filter empties the
        // code, as the end of this test shows.
        f.boxFiltro->setCurrentIndex(c.filtro);
        f.edtCodigo->setText(QString::fromLatin1(c.codigo));
        f.edtV1->SetValor(c.v1);
        f.edtV2->SetValor(c.v2);
        Consulta(f);
        EXPECT_EQ(f.tQry.RecordCount(), c.linhas) << c.posicao << " " << c.filtro;
        // 10 + 30 + 50 = 90,00; the cancelled order counts in the total as long as it is listed.
        if (c.linhas == 3) {
            EXPECT_EQ(f.StatusTexto(), QStringLiteral(" Total de 90,00 em 3 Registro(s)."));
        }
        if (c.linhas == 0) {
            EXPECT_EQ(f.StatusTexto(), QStringLiteral(" Total de 0,00 em 0 Registro(s)."));
        }
    }
    TFormAt_PedConsulta f;
    f.boxFiltro->setCurrentIndex(FiltroPedidos::Cliente);
    f.edtCodigo->setText(QStringLiteral("10"));
    // Setting the text does not leave the field, so the exit handler that looks up the name is
    // called by hand.
    f.edtCodigoExit();
    EXPECT_EQ(f.edtCodNome->text(), QStringLiteral("CLIENTE 10"));
    // A customer code means nothing as a district, so the change must empty the field and rename
    // its label.
    f.boxFiltro->setCurrentIndex(FiltroPedidos::Bairro);
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());
    EXPECT_EQ(f.lblCodigo->text(), QStringLiteral("Bairro:"));
}

// Dates of the list are shown dd/mm/yyyy on both engines (on SQLite MAX() of
// a date is text), the weights under their titles.
TEST_F(ConsultaPedidosTest, ColumnsAreTitledAndDatesShownDayMonthYear)
{
    TFormAt_PedConsulta f;
    Consulta(f);
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("CODPK"), aberto));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const char *campo : {"DATA", "dtStatus"}) {
        // Only the start is compared, since a time may follow the date.
        const QString texto = f.tQry.FieldByName(QString::fromLatin1(campo)).DisplayText();
        EXPECT_TRUE(texto.startsWith(hoje)) << campo << ": " << texto.toStdString();
    }
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("at_pesob")).DisplayLabel(), QStringLiteral("Peso Bruto"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("at_pesol")).DisplayLabel(), QStringLiteral("Peso Líquido"));
}

TEST_F(ConsultaPedidosTest, SingleOrderActionsWantExactlyOneSelectedRow)
{
    TFormAt_PedConsulta f;
    Consulta(f);
    // With nothing selected every action refuses, including those that accept several orders.
    Seleciona(f, {});
    EXPECT_EQ(Recusa([&] { f.AlteraNatureza(); }), QStringLiteral("Selecione pelo menos um pedido da lista."));
    EXPECT_EQ(Recusa([&] { f.AtualizaStatusEntrega(); }), QStringLiteral("Selecione pelo menos um pedido da lista."));
    // Two rows are one too many for cancelling and for opening the order; the second refusal must
    // come before the entry form opens.
    Seleciona(f, {aberto, externo});
    EXPECT_EQ(Recusa([&] { f.CancelarPedido(); }), QStringLiteral("Para esta função selecione apenas um pedido."));
    EXPECT_EQ(Recusa([&] { f.btnF6Click(); }), QStringLiteral("Para esta função selecione apenas um pedido."));
    Seleciona(f, {aberto});
    f.btnF6Click();
    // `aberta` was filled by the script from the form's tag, which proves that the form opened for
    // the selected order.
    EXPECT_EQ(aberta, aberto);
}

TEST_F(ConsultaPedidosTest, DeliveryStatusNatureAndBranchChanges)
{
    TFormAt_PedConsulta f;
    Consulta(f);
    // The delivery status may be changed for several orders at once: one answer, option 3, writes
    // 'T' to both.
    Seleciona(f, {aberto, externo});
    opcao = 3;
    f.AtualizaStatusEntrega();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE entrega = 'T'")), 2);
    // Leaves the option dialog unanswered, to reach the abort message.
    opcao = -1;
    EXPECT_EQ(Recusa([&] { f.AtualizaStatusEntrega(); }), QStringLiteral("Solicitação abortada."));

    Seleciona(f, {aberto});
    // Option 1 of the nature dialog is stored as 'B'.
    opcao = 1;
    f.AlteraNatureza();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), aberto}}), QStringLiteral("B"));

    // Branch 2 has to exist, since the script can only pick a code that the dialog lists.
    Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'FILIAL 2')"));
    codigoConsulta = 2;
    // The open order is still the selected one, and only external orders may change branch.
    EXPECT_EQ(Recusa([&] { f.AlteraFilialExterno(); }), QStringLiteral("Alteração de filial esté disponível somente a Pedido Externo."));
    Seleciona(f, {externo});
    f.AlteraFilialExterno();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Alteração realizada com sucesso."));
    EXPECT_EQ(Int(QStringLiteral("SELECT codfil FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), externo}}), 2);
    // confirmed by someone else since the listing: nothing changes
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'A' WHERE codigo = :c"), {{QStringLiteral("c"), externo}});
    // The list still holds the order as external while its row is now open, so the action has to
    // check the table again. Asking for branch 1 makes a wrong update visible, because the row
    // must stay at 2.
    codigoConsulta = 1;
    EXPECT_EQ(Recusa([&] { f.AlteraFilialExterno(); }),
              QStringLiteral("Não foi possível efetuar a solicitação.\nA alteração está disponível somente para Pedido Externo."));
    EXPECT_EQ(Int(QStringLiteral("SELECT codfil FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), externo}}), 2);
}

TEST_F(ConsultaPedidosTest, CancellationAsksTheSupervisorStoresTheReasonAndReversesTheStock)
{
    TFormAt_PedConsulta f;
    Consulta(f);
    Seleciona(f, {aberto});
    // `supervisor` is still false, so nobody approves and the order must keep its position.
    EXPECT_EQ(Recusa([&] { f.CancelarPedido(); }), QStringLiteral("Operação abortada.\nSupervisor não informado."));
    EXPECT_EQ(Posicao(aberto), QStringLiteral("A"));

    // The validator returns the approving user's code, or 0 to refuse; only code 7 passes, the one
    // the script types.
    TFormLiberacaoSupervisor::SetValidador([](int cod, const QString &) { return cod == 7 ? 7 : 0; });
    supervisor = true;
    f.CancelarPedido();
    EXPECT_EQ(Posicao(aberto), QStringLiteral("C"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT motivo FROM motivos WHERE tabela = 'AT_PEDIDO' AND codvinculo = 1")),
              QStringLiteral("CLIENTE DESISTIU"));
    // The unit taken when the order was confirmed is back, so the balance is again the 50 it began
    // with.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 100")), Currency(50));

    Seleciona(f, {cancelado});
    EXPECT_EQ(Recusa([&] { f.CancelarPedido(); }), QStringLiteral("Registro já cancelado."));
}

TEST_F(ConsultaPedidosTest, CancellationCancelsEachReturnOfTheOrderOnce)
{
    // Makes the cancelling of returns available to the order's own cancellation; the test empties
    // that callback again after use.
    RegistraAcoesDevolucao();
    // two closed returns of the order and one cancelled before
    auto devolucao = [&](const QString &posicao) {
        // Builds a return as rows and stock postings: one unit comes in as DV, and a return
        // already cancelled also gets its DV- of one unit, so it has no net effect on stock.
        const int n = SQL_PegaNumero(QStringLiteral("DEVOLUC"));
        Exec(QStringLiteral("INSERT INTO devoluc (codigo, emissao, dtstatus, posicao, codfil, nvenda, resp, valor, recolher) "
                            "VALUES (:c, :d, :d, :p, 1, :v, 10, 10, 'N')"),
             {{QStringLiteral("c"), n}, {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("p"), posicao},
              {QStringLiteral("v"), aberto}});
        est_AtuEstoque(100, QStringLiteral("DV"), QString::number(n), QDateTime::currentDateTime(), Currency(1), 0, 0, 0,
                       Currency(10), Currency(0), QStringLiteral("L"), 1, QString());
        if (posicao == QLatin1String("C"))
            est_AtuEstoque(100, QStringLiteral("DV-"), QString::number(n), QDateTime::currentDateTime(), Currency(-1), 0,
                           0, 0, Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
        return n;
    };
    const int primeira = devolucao(QStringLiteral("F"));
    devolucao(QStringLiteral("C"));
    const int terceira = devolucao(QStringLiteral("F"));
    TFormAt_PedConsulta f;
    Consulta(f);
    Seleciona(f, {aberto});
    TFormLiberacaoSupervisor::SetValidador([](int cod, const QString &) { return cod == 7 ? 7 : 0; });
    supervisor = true;
    f.CancelarPedido();
    // Emptied at once so that the callback does not stay set for later tests.
    SetCancelamentoDevolucao({});
    EXPECT_EQ(Posicao(aberto), QStringLiteral("C"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM devoluc WHERE posicao = 'C'")), 3);
    // Each closed return must have exactly one reversal: none would leave its unit in stock, two
    // would take it out twice.
    for (int n : {primeira, terceira})
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'DV-' AND processo = :p"),
                      {{QStringLiteral("p"), QString::number(n)}}),
                  1);
    // Two new reversals plus the one posted with the return cancelled before. A fourth would mean
    // that return had been reversed again.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'DV-'")), 3);
    // Sale, returns and reversals cancel out, which brings the balance back to 50.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 100")), Currency(50));
}

TEST_F(ConsultaPedidosTest, RequestFileExportNamesTheBranchAndOrder)
{
    TFormAt_PedConsulta f;
    Consulta(f);
    Seleciona(f, {aberto});
    // Without the configured CNPJ the export stops with a message that asks for it.
    EXPECT_EQ(Recusa([&] { f.ExportaPedidoREQ(); }),
              QStringLiteral("Não foi encontrada configuração do CNPJ de integrasão do FTP.\nPor favor contacte o suporte."));
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("11.222.333/0001-81"));
    Exec(QStringLiteral("UPDATE filiais SET cnpj = '44.555.666/0001-99' WHERE codigo = 1"));
    // The branch's data is held in memory, so the CNPJ just updated in the table has to be loaded
    // again.
    tAmbiente::Instancia().CarregaFilial(1);
    // Sending fails here, but the file is written before it is sent and stays in the temporary
    // folder, where the test reads it.
    EXPECT_EQ(Recusa([&] { f.ExportaPedidoREQ(); }),
              QStringLiteral("Falha ao enviar o arquivo.\nVerifique a conexão com a internet e tente novamente."));
    // The name joins the branch's CNPJ, reduced to its digits, and the order number 1.
    QFile arq(ComBarra(DiretorioTemp()) + QStringLiteral("pedatacado44555666000199_1.REQ"));
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // Whole amounts are written without decimals, as 1 and 10, and the line ends in \r\n.
    EXPECT_EQ(QString::fromLatin1(arq.readAll()), QStringLiteral("100;PRODUTO 100;1;10\r\n"));
}

TEST_F(ConsultaPedidosTest, CustomerAndSalespersonChangeUpdatesOpenReceivablesAndLogs)
{
    Vendedor(3);
    Vendedor(4);
    // PedidoExterno writes no salesperson, so 3 is set here as the value the change starts from.
    Exec(QStringLiteral("UPDATE at_pedido SET funario = 3 WHERE codigo = :c"), {{QStringLiteral("c"), aberto}});
    // An open receivable tied to the order through `processo`; it has to follow the order's
    // customer and salesperson.
    Exec(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, valor, valorab, processo, vendor) "
                        "VALUES (1, 'PE-000001', 10, 'AB', 10, 10, :c, 3)"),
         {{QStringLiteral("c"), aberto}});
    {
        // Processing the form just as it was loaded is not a change, so the log must stay empty.
        // Each later change uses a new form, which loads the values then stored.
        TFormVndAlteraCliVendor d;
        d.SetTag(aberto);
        d.FormShow();
        EXPECT_EQ(d.edtNomeResp->text(), QStringLiteral("CLIENTE 10"));
        d.ProcessarRelat();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logvnd1")), 0);
    }
    TFormVndAlteraCliVendor d;
    d.SetTag(aberto);
    // FormShow loads the order named by the tag, so it comes after SetTag and before any field is
    // edited.
    d.FormShow();
    d.edtVendor->setText(QStringLiteral("4"));
    d.ProcessarRelat();
    // The log keeps the kind of change, the old value and the new one: V for salesperson, 3 to 4.
    // The later customer change is logged as C.
    EXPECT_EQ(Txt(QStringLiteral("SELECT registro || anterior || '>' || atual FROM logvnd1")), QStringLiteral("V3>4"));
    // Only the salesperson moved; the receivable keeps customer 10.
    EXPECT_EQ(Txt(QStringLiteral("SELECT resp || '/' || vendor FROM receber")), QStringLiteral("10/4"));
    TFormVndAlteraCliVendor e;
    e.SetTag(aberto);
    e.FormShow();
    EXPECT_EQ(e.GradeVendor->Cells(2, 1), QStringLiteral("4"));
    e.edtResp->setText(QStringLiteral("20"));
    e.ProcessarRelat();
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), aberto}}), 20);
    // The customer now follows as well, while salesperson 4 from the earlier change is kept.
    EXPECT_EQ(Txt(QStringLiteral("SELECT resp || '/' || vendor FROM receber")), QStringLiteral("20/4"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logvnd1 WHERE registro = 'C' AND anterior = 10 AND atual = 20")), 1);

    // a sale without an order row: the customer only
    TFormAt_PedDataEntrega dt;
    dt.SetTag(aberto);
    dt.edtDt->SetData(QDate::currentDate().addDays(-1));
    // Yesterday is refused and today accepted, so the limit is the current date itself.
    EXPECT_EQ(Recusa([&] { dt.ProcessarRelat(); }), QStringLiteral("Data de reajuste não pode ser menor que data atual."));
    dt.edtDt->SetData(QDate::currentDate());
    dt.ProcessarRelat();
    // Compared as a date, so that a time stored with it does not matter.
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtentrega FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), aberto}}).toDate(),
              QDate::currentDate());
}

TEST_F(ConsultaPedidosTest, InvoicingAndBatchClosingTakeOnlyTheirPositions)
{
    TFormAt_PedConsulta f;
    // With only the cancelled order listed, invoicing, batch closing and confirming each find
    // nothing to work on and refuse with a text of their own. No row is selected: they go by the
    // list.
    f.boxPosicao->setCurrentIndex(5);   // cancelled only
    Consulta(f);
    EXPECT_EQ(Recusa([&] { f.Faturamento(); }), QStringLiteral("Não há registro de Pedido em Aberto para Faturamento."));
    EXPECT_EQ(Recusa([&] { f.FechamentoEmLote(); }), QStringLiteral("Não Pedidos possíveis para esta função!"));
    EXPECT_EQ(Recusa([&] { f.ConfirmaExternos(true); }), QStringLiteral("Registro de Pedido de Venda Externo não encontrado."));

    // a mixed list opens the invoicing list with the open order, after the information
    TFormAt_PedConsulta g;
    Consulta(g);
    QList<int> listados;
    // Replaces the fixture's script with one that only notes which orders the invoicing dialog
    // received. It refers to a local variable, so it must not be called once this test has ended.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *fat = dynamic_cast<TFormAt_PedFaturamento *>(&d)) listados = fat->Pedidos;
    });
    // Cleared so that the notice checked below can only come from this call.
    mensagens.limpa();
    g.Faturamento();
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Há registro de Pedidos sem ser em posição Aberto na consulta.\n"
                                                           "Somente os Pedidos em Posição Aberto podem ser faturados.")));
    // Of the three listed orders only the open one is passed on; the external and the cancelled
    // ones are left out after the notice.
    EXPECT_EQ(listados, QList<int>{aberto});
}
