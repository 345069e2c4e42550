/*
 * Drives a form that saves the rows of its grid with F7 and checks what is left in the database,
 * in the captured messages and on the form. The derived form inserts one record per grid row and
 * can be told to break on the second one, so the first insert is there to be rolled back. A
 * database error, a refusal, a success and a missing connection each get their own test, and the
 * last test covers F3 and the question asked on closing. The fixture creates the empty item table
 * and counts the records that reached it.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/controls/Grade.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

namespace {

class TFormLanctoTeste : public TFormRegLancto
{
public:
    explicit TFormLanctoTeste(QWidget *parent = nullptr) : TFormRegLancto(parent)
    {
        grid()->SetColunas({"Código", "Quantidade"});
    }
    void processaF7() override
    {
        // Row 0 holds the column headings, so the documents rows start at 1 and RowCount() is one
        // more than their number.
        for (int l = 1; l < grid()->RowCount(); ++l) {
            SQL_Executa("INSERT INTO item (codigo, quant) VALUES (:c, :q)",
                        {{"c", grid()->Cells(0, l).toInt()}, {"q", grid()->Cells(1, l).toInt()}});
            // Both breaks come after the insert of row 2, so two records are pending when the
            // exception leaves and a count of 0 proves that both were undone.
            if (falharNoSegundo && l == 2)
                throw ESqlErro("falha simulada");
            if (recusarNoSegundo && l == 2)
                MsgAlertaAborta("Quantidade inválida.");
        }
    }
    void procPosFinalizacao() override { ++posFinalizacoes; }
    void ImprimirRelatorio() override { ++impressoes; }
    void procDelete() override { ++apagados; }

    bool falharNoSegundo = false, recusarNoSegundo = false;
    int posFinalizacoes = 0, impressoes = 0, apagados = 0;
};

struct FormRegLanctoTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        SQL_Executa("CREATE TABLE item (codigo INT NOT NULL, quant INT)");
    }
    // Counts through the shared query tQry1, which replaces the result it held, and needs an open
    // connection.
    int itens()
    {
        SQL_Consulta("SELECT COUNT(*) FROM item");
        return Dados().tQry1.Fields(0).AsInteger();
    }
};

} // namespace

TEST_F(FormRegLanctoTest, FalhaNoF7DesfazTudoEFechaAConexao)
{
    TFormLanctoTeste f;
    f.show();
    f.grid()->Adicionar({"1", "10"});
    f.grid()->Adicionar({"2", "20"});
    f.falharNoSegundo = true;
    EXPECT_THROW(f.btnF7Click(), ESqlErro);
    EXPECT_TRUE(mensagens.textos().contains("Falha no processamento da transação atual."));
    EXPECT_FALSE(dados().Conectado()) << "the connection is closed after a failed save";
    EXPECT_FALSE(f.Salvo());
    EXPECT_FALSE(f.grid()->Vazia()) << "the document stays on screen";

    // The failed save closed the connection, so it must be opened again before itens() can count.
    ASSERT_TRUE(dados().Conecta());
    EXPECT_EQ(itens(), 0) << "the first insert was rolled back too";

    // through the key the failure is shown, not thrown
    mensagens.limpa();
    // With this switch the same failure leaves the connection open, and the count below needs no
    // Conecta().
    f.DesativaEncerramentoDatabaseEmErro();
    EXPECT_TRUE(f.FormKeyDown(Qt::Key_F7));
    EXPECT_TRUE(dados().Conectado());
    EXPECT_TRUE(mensagens.textos().contains("falha simulada"));
    EXPECT_EQ(itens(), 0);
}

TEST_F(FormRegLanctoTest, RecusaNoF7DesfazSemDizerQueATransacaoFalhou)
{
    TFormLanctoTeste f;
    f.show();
    f.grid()->Adicionar({"1", "10"});
    f.grid()->Adicionar({"2", "20"});
    f.recusarNoSegundo = true;
    EXPECT_THROW(f.btnF7Click(), EAbort);
    // The whole list is compared, so the transaction failure text of the test above must be absent
    // as well.
    EXPECT_EQ(mensagens.textos(), QStringList{"Quantidade inválida."});
    EXPECT_TRUE(dados().Conectado()) << "a refusal leaves the connection open";
    EXPECT_EQ(itens(), 0) << "the first insert was rolled back";
    EXPECT_FALSE(f.Salvo());
}

TEST_F(FormRegLanctoTest, F7GravaNumaTransacaoEComecaOutroDocumento)
{
    TFormLanctoTeste f;
    f.SetModePrint();
    f.SetModePosFinalizacao();
    f.show();
    f.grid()->Adicionar({"1", "10"});
    f.grid()->Adicionar({"2", "20"});
    f.btnF7Click();
    EXPECT_EQ(itens(), 2);
    EXPECT_EQ(mensagens.ultimo(), "Processo de finalização concluído com êxito.");
    EXPECT_EQ(f.impressoes, 1);
    EXPECT_EQ(f.posFinalizacoes, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.grid()->Vazia()) << "a new document started";
    EXPECT_FALSE(dados().EmTransacao());
    EXPECT_TRUE(mensagens.statusTextos().contains("Aguarde, gerando relatório..."));

    // The save emptied the grid, so a second F7 on the same form has nothing to write and is
    // refused.
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível finalizar.\nNenhum item foi lançado no documento.");
}

TEST_F(FormRegLanctoTest, ComTagFechaDepoisDeGravar)
{
    TFormLanctoTeste f;
    f.SetTag(3);
    f.show();
    f.grid()->Adicionar({"1", "1"});
    f.btnF7Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(itens(), 1);
}

TEST_F(FormRegLanctoTest, ConexaoQueNaoAbreRecusaOF7)
{
    TFormLanctoTeste f;
    f.show();
    f.grid()->Adicionar({"1", "1"});
    // The previous object must be put back before itens() runs, since that reads through the
    // current one. EXPECT_THROW catches whatever is thrown, so the restoring line is always
    // reached.
    TDados *anterior = SetDadosAtual(nullptr);
    EXPECT_THROW(f.btnF7Click(), EAbort);
    SetDadosAtual(anterior);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível concluir a solicitação.\nFalha ao estabelecer a conexão com a Base de Dados.");
    EXPECT_EQ(itens(), 0);
}

TEST_F(FormRegLanctoTest, F3EPerguntaAoAbandonar)
{
    TFormLanctoTeste f;
    f.SetModeDelete();
    f.show();
    EXPECT_THROW(f.btnF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro para exclusão não encontrado.");
    f.grid()->Adicionar({"1", "1"});
    f.grid()->Adicionar({"2", "2"});
    f.btnF3Click();
    EXPECT_EQ(mensagens.ultimo(), "Confirma exclusão?");
    EXPECT_EQ(f.apagados, 1);
    // Heading plus two rows is 3, less the deleted row gives 2.
    EXPECT_EQ(f.grid()->RowCount(), 2);

    // The single queued No is used up by the first close(), which leaves the form open.
    mensagens.respostas = {false};
    f.close();
    EXPECT_EQ(mensagens.ultimo(), "Tem certeza de que deseja abandonar o lançamento?");
    EXPECT_TRUE(f.isVisible());
    f.close();   // default answer Yes
    EXPECT_FALSE(f.isVisible());
}
