/*
 * Drives the salesperson and carrier screens directly, with no user, and checks what they leave in
 * the database. Each test writes its rows with SQL, opens a form or builds the transfer dialog,
 * sets widgets, calls the event handlers by hand and then reads tables and captured messages back.
 * The salesperson tests share three people seeded by the fixture, and the carrier test runs on the
 * plain base fixture. Two tests drop a table half-way to force a failure, so whatever needs that
 * table has to come before the drop.
 */
#include "CadastrosVendasTest.h"
#include "common/Povoado.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Protegido.h"
#include "sales/documento/RegrasCadastros.h"
#include "sales/cadastros/UnitRegAtFunario.h"
#include "sales/cadastros/UnitRegAtTransportadora.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Matches the whole text, not a part of it, and gives null when no row has it. Several callers
// dereference the result at once, so their seed data must produce that exact label.
QListWidgetItem *entrada(QListWidget *l, const QString &texto)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == texto) return l->item(i);
    return nullptr;
}

// Returns the labels in list order, so comparing against a QStringList checks both which rows are
// ticked and that no other is.
QStringList marcadas(QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
    return r;
}

// Of the three, only ANA (1) has supafv '1'. BETO (2) and CAIO (3) are the plain salespeople that
// the tests link, delete or move customers between.
struct VendedorTest : Povoado<CadastrosVendasTest>
{
    void Povoa() override
    {
        Config("ATIVAAFV", "TRUE");
        SQL_Executa("INSERT INTO at_funario (codigo, nome, supafv, endereco, bairro, cep) VALUES (1, 'ANA', '1', 'RUA A', 'CENTRO', "
                    "'01.001-000'), (2, 'BETO', '0', 'RUA B', 'CENTRO', '01.001-000'), (3, 'CAIO', '0', 'RUA C', 'CENTRO', '01.001-000')");
    }
};

} // namespace

TEST_F(VendedorTest, ListasMarcamSoAEntradaInteira)
{
    SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (1, 'BEBIDAS')");
    // The names are chosen to collide: "12.CAFE TORRADO" contains "2.CAFE", so a match by
    // substring would tick both rows for the single link to subgroup 2.
    SQL_Executa("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (2, 'CAFE', 1), (12, 'CAFE TORRADO', 1)");
    SQL_Executa("INSERT INTO at_funario_sgrupoafv (codvendor, subgrupo) VALUES (2, 2)");
    // The link points from supervisor 1 to salesperson 3, so BETO is offered in ANA's team list
    // but must stay unticked.
    SQL_Executa("INSERT INTO at_funario_equipesupervisor (codsupervisor, codvendor) VALUES (1, 3)");
    auto f = abre<TFormRegAtFunario>(2);
    EXPECT_EQ(marcadas(f->chkSubgrupos), QStringList{"2.CAFE"});
    EXPECT_NE(entrada(f->chkSubgrupos, "12.CAFE TORRADO"), nullptr);
    EXPECT_TRUE(f->chkEquipe->isHidden()) << "not a supervisor";
    auto s = abre<TFormRegAtFunario>(1);
    EXPECT_FALSE(s->chkEquipe->isHidden());
    EXPECT_EQ(marcadas(s->chkEquipe), QStringList{"3.CAIO"});
    EXPECT_EQ(entrada(s->chkEquipe, "1.ANA"), nullptr) << "a supervisor is no team member";
}

TEST_F(VendedorTest, SalvarReescreveOsVinculosNaMesmaTransacao)
{
    Config("EST_ESTOQUEDEPOSITO", "TRUE");
    SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (1, 'BEBIDAS')");
    SQL_Executa("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (5, 'SUCOS', 1)");
    SQL_Executa("INSERT INTO at_funario_equipesupervisor (codsupervisor, codvendor) VALUES (1, 2), (1, 3)");
    // The branch comes from the base data, so its code and name are read rather than assumed. With
    // no branch, MIN gives no usable code and the test stops here instead of failing on labels.
    const int filial = conta("SELECT MIN(codigo) FROM filiais");
    ASSERT_GT(filial, 0);
    const QString nome = texto(QStringLiteral("SELECT nome FROM filiais WHERE codigo = %1").arg(filial));
    auto f = abre<TFormRegAtFunario>(1);
    // With the setting above on, one branch yields two rows, told apart only by the suffix after
    // its name.
    QListWidgetItem *loja = entrada(f->chkFiliais, QStringLiteral("%1.%2 - Loja").arg(filial).arg(nome));
    QListWidgetItem *deposito = entrada(f->chkFiliais, QStringLiteral("%1.%2 - Depósito").arg(filial).arg(nome));
    ASSERT_TRUE(loja && deposito);
    loja->setCheckState(Qt::Checked);
    // The order matters: the store is ticked first, so ticking the deposit has to untick it. That
    // leaves "D" as the one value expected in localestoque after the save.
    deposito->setCheckState(Qt::Checked);
    EXPECT_EQ(loja->checkState(), Qt::Unchecked) << "one stock place a branch";
    entrada(f->chkSubgrupos, "5.SUCOS")->setCheckState(Qt::Checked);
    f->edtSUPAFV->setChecked(false);   // the team goes with the role
    // setChecked does not emit clicked, so the click handler is called by hand after the state it
    // reads is in place.
    f->edtSupAFVClick();
    EXPECT_EQ(salva(*f), "");
    // Both seeded team rows, (1, 2) and (1, 3), must be gone, although nobody unticked them in the
    // list.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_funario_equipesupervisor"), 0);
    EXPECT_EQ(texto("SELECT localestoque FROM at_funario_filial WHERE codvendor = 1"), "D");
    EXPECT_EQ(texto("SELECT subgrupo FROM at_funario_sgrupoafv WHERE codvendor = 1"), "5");
    EXPECT_EQ(texto("SELECT supafv FROM at_funario WHERE codigo = 1"), "0");
    EXPECT_EQ(texto("SELECT cpf FROM at_funario WHERE codigo = 1"), "NULL") << "a blank CPF is no mask literals";

    // a failing save takes its links back with it
    SQL_Executa("DROP TABLE logcad");
    auto g = abre<TFormRegAtFunario>(1);
    // Unticking should delete the link during the save. The row still being there afterwards shows
    // that the delete was undone along with the failed record.
    entrada(g->chkSubgrupos, "5.SUCOS")->setCheckState(Qt::Unchecked);
    g->edtNOME->setText("ANA MARIA");
    EXPECT_NE(salva(*g), "");
    EXPECT_EQ(texto("SELECT subgrupo FROM at_funario_sgrupoafv WHERE codvendor = 1"), "5");
}

TEST_F(VendedorTest, ApagarRecusaComPedidoOuQualquerReceber)
{
    // Each person covers one case: 2 has an order, 3 has only a receivable already paid with
    // nothing open, and 4 has neither. The paid one matters because a check on open amounts alone
    // would let 3 be deleted.
    SQL_Executa("INSERT INTO at_pedido (codigo, funario, posicao) VALUES (1, 2, 'C')");
    SQL_Executa("INSERT INTO receber (codigo, vendor, posicao, valor, valorab) VALUES (1, 3, 'PG', 10, 0)");
    SQL_Executa("INSERT INTO at_funario (codigo, nome) VALUES (4, 'DIVA')");
    for (int v : {2, 3, 4}) {
        auto f = abre<TFormRegAtFunario>();
        ASSERT_TRUE(f->CarregaRegistro(v));
        f->FormKeyDown(Qt::Key_F3);
    }
    // Exactly two refusals are expected, one for 2 and one for 3. A third would mean that 4 was
    // refused as well.
    EXPECT_EQ(mensagens.textos().count(
                  "Vendedor não pode ser apagado, pois existem movimentos vinculados. Utilize a opção INATIVAR PARA VENDAS."),
              2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_funario WHERE codigo IN (2, 3)"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_funario WHERE codigo = 4"), 0);
}

TEST_F(VendedorTest, TransferenciaDaCarteira)
{
    SQL_Executa("INSERT INTO obs (codigo, obs) VALUES (50, 'BOM PAGADOR')");
    // Customer 10 has a note and 11 has none, which exercises both ways of recording the change.
    // Customer 12 is already with the target, and 13 has salesperson 0, the value an empty origin
    // could be mistaken for.
    SQL_Executa("INSERT INTO cliente (codigo, nome, at_funario, obs) VALUES (10, 'X', 2, 50), (11, 'Y', 2, NULL), (12, 'Z', 3, NULL), "
                "(13, 'SEM', 0, NULL)");
    SQL_Executa("INSERT INTO receber (codigo, vendor, posicao, valor, valorab) VALUES (1, 2, 'AB', 30, 30), (2, 2, 'PG', 20, 0)");

    // The constructor argument is the salesperson who receives the customers; the origin is typed
    // in the dialog.
    TFormRegSelectFunario semOrigem(3);
    ExecutaProtegido([&] { semOrigem.btnOkClick(); });
    EXPECT_EQ(mensagens.ultimo(), "Informe o vendedor de origem dos clientes.");
    EXPECT_EQ(conta("SELECT at_funario FROM cliente WHERE codigo = 13"), 0) << "salesperson 0's customers stay";

    TFormRegSelectFunario f(3);
    f.edtVendor->setText("2");
    // Setting the text does not leave the field, so the exit handler is run by hand. Origem() is
    // checked before going on because the later steps depend on it.
    ExecutaProtegido([&] { f.edtVendorExit(); });
    ASSERT_EQ(f.Origem(), 2);
    // The box is ticked before its handler runs, as a real click would do. The question quotes
    // 30,00 because only receivable 1 is open; number 2 is paid.
    f.chkFlagFinanc->setChecked(true);
    mensagens.limpa();
    ExecutaProtegido([&] { f.chkFlagFinancClick(); });
    EXPECT_EQ(mensagens.ultimo(), "Deseja passar o valor em aberto de R$ 30,00 para o vendedor 2.BETO?");
    EXPECT_TRUE(f.chkFlagFinanc->isChecked());
    ExecutaProtegido([&] { f.btnOkClick(); });
    EXPECT_EQ(mensagens.ultimo(), "Concluído com Sucesso.");
    // Customers 10 and 11 join 12, which was there from the start, making 3.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE at_funario = 3"), 3);
    EXPECT_EQ(texto("SELECT vendor FROM receber WHERE codigo = 1"), "3");
    EXPECT_EQ(texto("SELECT vendor FROM receber WHERE codigo = 2"), "2") << "only open receivables move";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = 'CLIENTE' AND campo = 'AT_FUNARIO' AND vant = '2' AND vatu = '3' "
                    "AND coduser = 7 AND pk IN (10, 11)"),
              2);
    // An existing note is extended on a new line, keeping its text and its code. Customer 11 had
    // no note, so a new row is created and its code stored in the customer.
    EXPECT_EQ(texto("SELECT obs FROM obs WHERE codigo = 50"), "BOM PAGADOR\n Vendedor alterado de 2 para 3.");
    const int nova = conta("SELECT obs FROM cliente WHERE codigo = 11");
    EXPECT_GT(nova, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM obs WHERE codigo = %1").arg(nova)), "Vendedor alterado de 2 para 3.");

    // a failure half-way leaves everything as it was
    SQL_Executa("DROP TABLE obs");
    // The move is now from 3 to 1. Customers and log rows are both checked, since either could
    // have been written before the missing table stopped the run.
    TFormRegSelectFunario falha(1);
    falha.edtVendor->setText("3");
    ExecutaProtegido([&] { falha.edtVendorExit(); });
    ExecutaProtegido([&] { falha.btnOkClick(); });
    // the reason, never the server's text with the statement and its values
    EXPECT_EQ(mensagens.ultimo(), "Falha no processamento da transação atual.\nNão foi possível concluir a operação na base de "
                                  "dados.\nOs detalhes foram registrados no arquivo \"sql.err\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE at_funario = 3"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE vatu = '1'"), 0);
}

TEST_F(VendedorTest, SemReceberEmAbertoDesmarcaOFinanceiro)
{
    // The row is paid yet still carries 20 in valorab, so this pins that posicao decides what is
    // open, not the amount.
    SQL_Executa("INSERT INTO receber (codigo, vendor, posicao, valor, valorab) VALUES (1, 2, 'PG', 20, 20)");
    TFormRegSelectFunario f(3);
    f.edtVendor->setText("2");
    ExecutaProtegido([&] { f.edtVendorExit(); });
    f.chkFlagFinanc->setChecked(true);
    ExecutaProtegido([&] { f.chkFlagFinancClick(); });
    EXPECT_EQ(mensagens.ultimo(), "Registros em abertos não encontrados");
    EXPECT_FALSE(f.chkFlagFinanc->isChecked());
}

TEST_F(CadastrosVendasTest, TransportadoraNovaComEnderecoDaEmpresaECnpjVazioNulo)
{
    Config("CADCIDADE", "2");
    Config("BAIRRO", "CENTRO");
    Config("CEP", "80.000-000");
    // Code -1 opens a new record. The configured city is a code, 2, which the form must show as a
    // name and state.
    auto f = abre<TFormRegAtTransportadora>(-1);
    EXPECT_EQ(f->edtCIDADE->text().trimmed(), "CURITIBA");
    EXPECT_EQ(f->edtESTADO->text().trimmed(), "PR");
    f->edtENDERECO->setText("RUA A");
    // The refusal is returned as text and must come before any insert. The same form is then
    // completed and saved.
    EXPECT_EQ(salva(*f), "Favor informar o campo \"Nome\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM at_transport"), 0);
    f->edtNOME->setText("RAPIDO SUL");
    EXPECT_EQ(salva(*f), "");
    // In SQL, joining text with NULL gives NULL, so COALESCE keeps an empty cgccpf from blanking
    // the whole result. The city is stored as its code, 2, not as the name on screen.
    EXPECT_EQ(texto("SELECT COALESCE(cgccpf, 'NULL') || '|' || municipio || '|' || bairro || '|' || cep FROM at_transport"),
              "NULL|2|CENTRO|80.000-000");
}
