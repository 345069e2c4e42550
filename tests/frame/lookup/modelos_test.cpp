/*
 * Checks the dataset models that the frame registers: the texts their columns show for stored
 * letters, number and date formats, captions, tables and keys. Most checks need no table, because
 * one value is loaded into a dataset in memory and the model's field properties are copied onto
 * it. The tests that open a model create its tables first, since the fixture registers models but
 * creates none.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

#include <tuple>

namespace {

// Each test starts with the models registered; the tables are left to the test that opens them.
struct ModelosTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
    }
    // What a grid shows of one stored value in a column of a model dataset.
    QString exibe(const QString &modelo, const QString &campo, const QVariant &valor, TipoCampo tipo = TipoCampo::Texto)
    {
        TTabela *m = dados().Modelo(modelo);
        // A missing model comes back as a text that names it, so the comparison fails with a
        // readable message and the remaining cases still run.
        if (!m) return "<sem modelo " + modelo + ">";
        TDataSet ds;
        // One column, one type and one row, all in memory: the value reaches the formatting
        // without passing through the database.
        ds.CarregaLinhas({campo}, {tipo}, {QVector<QVariant>{valor}});
        // The display rules belong to the model's fields; ds gets them by column name, here its
        // single column.
        SQL_CopiaCampos(*m, ds);
        return ds.Fields(0).DisplayText();
    }
};

} // namespace

TEST_F(ModelosTest, TextosDasColunasDeCodigo)
{
    // The value is a QVariant so that the table can also hold a NULL, which differs from the empty
    // text.
    struct Caso { const char *modelo, *campo; QVariant valor; const char *texto; };
    // The same letter reads differently from one model or column to another, so a shared list of
    // texts would not do: "T" is "Trânsito" in tMovintc.POSICAO and "Transportadora" in
    // tPessoa.TPCAD, and "A" is "Aberto", "Apurado" or "A Entregar". An empty text can have a
    // meaning as well: in tCotacao it shows "Aberto", while a NULL in tAtPedido shows nothing.
    const Caso casos[] = {
        {"tOrcPed", "POSICAO", "A", "Aberto"},
        {"tAtPedido", "POSICAO", "V", "Faturado"},
        {"tAtPedido", "POSICAO", "X", "Externo"},
        {"tAtPedido", "POSICAO", "Z", "Z"},                 // unknown letters as stored
        {"tAtPedido", "ENTREGA", "S", "a Entregar"},
        {"tAtPedido", "ENTREGA", "T", "Em Trânsito"},
        {"tAtPedido", "TIPO", "B", "Bonificação"},
        {"tMovintc", "POSICAO", "T", "Trânsito"},
        {"tMovintc", "TIPO", "S", "Saída"},
        {"tMovintc", "EST", "D", "Depósito"},
        {"tRazaLoja", "TIPO", "L", "Loja"},
        {"tCompra", "POSICAO", "F", "Fechado"},
        {"tAt_Romaneio", "POSICAO", "R", "Pré-Recebto. (AB)"},
        {"tPessoa", "TPCAD", "T", "Transportadora"},
        {"tPessoa", "POSICAO", "B", "Bloqueado"},
        {"tCliRef", "TIPO", "B", "Bancária"},
        {"tCliSenha", "OP", "3", "Desbloqueio"},
        {"tNf", "NFE_SIT", "I", "Inutilizado"},
        {"tMDFe", "POSICAO", "E", "Encerrada"},
        {"tMDFe", "STATUS", "F", "Fechado"},
        {"tAdmc", "OP", "D", "Débito"},
        {"tRecibos", "OP", "R", "Receber"},
        {"tGr_Placon", "INATIVAR", "1", "Sim"},
        {"tGr_Placon", "INATIVAR", "0", "Não"},
        {"tGr_Placon", "MOVTO", "C", "Crédito"},
        {"tCotacao", "POSICAO", "", "Aberto"},
        {"tCotacao", "POSICAO", "A", "Apurado"},
        {"tDevoluc", "RECOLHER", "P", "Pendente"},
        {"tEntrega", "POSICAO", "B", "Aberto"},
        {"tEntrega", "POSICAO", "A", "A Entregar"},
        {"tEntrega", "POSICAO", "N", "Não Entregar"},
        {"tAtPedido", "POSICAO", QVariant(), ""},           // NULL
        {"tRecebido", "FLAGPROCESS", "GE", "Gerencial"},
        {"tRecebido", "FLAGPROCESS", "BC", "Borderô Ch."},
        {"tPago", "FLAGPROCESS", "GE", "Gerencial"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(exibe(c.modelo, c.campo, c.valor), QString::fromUtf8(c.texto)) << c.modelo << "." << c.campo << " "
                                                                                   << c.valor.toString().toStdString();
}

TEST_F(ModelosTest, FormatosERotulos)
{
    // Currency keeps four decimals, so raw 12345678 is 1234.5678 and shows rounded to two as
    // 1.234,57.
    EXPECT_EQ(exibe("tReceber", "VALOR", QVariant::fromValue(Currency::fromRaw(12345678)), TipoCampo::Moeda), "1.234,57");
    EXPECT_EQ(exibe("tReceber", "VENCTO", QDate(2024, 3, 5), TipoCampo::Data), "05/03/2024");
    // The stored number is already the percentage: raw 255000 is 25.5 and only gains the sign,
    // with no multiplication by 100.
    EXPECT_EQ(exibe("tEstoque", "LUCRO", QVariant::fromValue(Currency::fromRaw(255000)), TipoCampo::Moeda), "25,50%");
    // Weights show three decimals: raw 12500 is 1.25, shown as 1,250.
    EXPECT_EQ(exibe("tEstoque", "PESOL", QVariant::fromValue(Currency::fromRaw(12500)), TipoCampo::Moeda), "1,250");
    // A whole quantity shows no decimals; the next case, 3.125, has a fraction and shows all four.
    EXPECT_EQ(exibe("tEstqt", "QTL", QVariant::fromValue(Currency::fromRaw(30000)), TipoCampo::Moeda), "3");
    EXPECT_EQ(exibe("tEstqt", "QTL", QVariant::fromValue(Currency::fromRaw(31250)), TipoCampo::Moeda), "3,1250");
    EXPECT_EQ(dados().Modelo("tRazaLoja")->Propriedades("UNITARIO").displayLabel, "Valor");
    EXPECT_EQ(dados().Modelo("tEntrega")->Propriedades("RESP").displayLabel, "Pessoa");
    EXPECT_EQ(dados().Modelo("tDevoluc")->Propriedades("CODIGO").displayLabel, "Número");
    EXPECT_EQ(dados().Modelo("tCotacao")->Propriedades("POSICAO").displayLabel, "Posição");

    // the settlement lines' process: the automatic kinds by name, else the number
    for (const auto &[modelo, processo, texto] :
         {std::tuple{"tRecebido", -1, "Manual"}, std::tuple{"tRecebido", -2, "Bx Auto Ch"}, std::tuple{"tPago", -3, "Bx Auto"},
          std::tuple{"tRecebido", 57, "57"}, std::tuple{"tRecebido", 0, "0"}})
        EXPECT_EQ(exibe(modelo, "PROCESSO", qlonglong(processo), TipoCampo::Inteiro), QString::fromUtf8(texto)) << processo;
    // NULL shows as empty, unlike the stored 0 above, which shows as "0".
    EXPECT_EQ(exibe("tRecebido", "PROCESSO", QVariant(), TipoCampo::Inteiro), "");
    EXPECT_EQ(exibe("tRecebido", "TRANSFERIDO", QVariant::fromValue(Currency::fromRaw(12345678)), TipoCampo::Moeda), "1.234,57");
    struct Rotulo { const char *modelo, *campo, *rotulo; };
    // Captions belong to the model, not to the column name: PROCESSO is "Nº Processo" in tRecebido
    // and "Processo" in tPago, and DTSTATUS differs between the two as well.
    for (const Rotulo &r : {Rotulo{"tRecebido", "PROCESSO", "Nº Processo"}, Rotulo{"tPago", "PROCESSO", "Processo"},
                            Rotulo{"tRecebido", "FLAGPROCESS", "Tp.Operação"}, Rotulo{"tPago", "FLAGPROCESS", "Tp.Operação"},
                            Rotulo{"tRecebido", "DTSTATUS", "Processamento"}, Rotulo{"tPago", "DTSTATUS", "Dt. Status"},
                            Rotulo{"tRecebido", "DESCACRES", "Desc./Acrésc."}, Rotulo{"tRecebido", "DTQUITADO", "Dt.Quitação"}})
        EXPECT_EQ(dados().Modelo(r.modelo)->Propriedades(r.campo).displayLabel, QString::fromUtf8(r.rotulo)) << r.modelo << "." << r.campo;

    // the bearer's re-posting flag has its caption but no column in the lists
    EXPECT_EQ(dados().Modelo("tPort")->Propriedades("RELANCPAG").displayLabel, QString::fromUtf8("Relançar Doc. Pagar"));
    // The properties can be read although the column is hidden, so a form can still take its
    // caption from them.
    EXPECT_FALSE(dados().Modelo("tPort")->Propriedades("RELANCPAG").visible);
    EXPECT_EQ(dados().Modelo("tPort")->Propriedades("NOME").displayLabel, QString::fromUtf8("Descrição"));
}

TEST_F(ModelosTest, ModelosSobreSuasTabelasEChaves)
{
    // A composite key is one text with its columns separated by semicolons, as in "nvenda;seq".
    struct Caso { const char *modelo, *tabela, *chave; };
    // The model's name does not always give its table: tPessoa reads cliente and tUsers reads
    // usuario.
    for (const Caso &c : {Caso{"tEstoque", "estoque", "codigo"}, Caso{"tPessoa", "cliente", "codigo"},
                          Caso{"tFunario", "at_funario", "codigo"}, Caso{"tFiliais", "filiais", "codigo"},
                          Caso{"tUsers", "usuario", "codigo"}, Caso{"tRazaLoja", "razaloja", "chavepri"},
                          Caso{"tEstcod", "estcod", "ean"}, Caso{"tICartao", "icartao", "nvenda;seq"},
                          Caso{"tEstqt", "estqt", "codprod;codfil"}, Caso{"tMovpdv", "movpdv", "chavepri"},
                          Caso{"tAt_Romaneio", "at_rneio", "codigo"}, Caso{"tCidades", "cidades", "codigo"}}) {
        TTabela *m = dados().Modelo(c.modelo);
        // ASSERT and not EXPECT, because the next lines dereference the model.
        ASSERT_NE(m, nullptr) << c.modelo;
        EXPECT_EQ(m->Tabela, c.tabela);
        EXPECT_EQ(m->CampoChave, c.chave);
    }

    // registering again keeps one dataset per name, with its properties
    TTabela *antes = dados().Modelo("tPessoa");
    RegistraModelosDoFrame(dados());
    // The same pointer as before: whoever kept the address of a model can go on using it after a
    // second registration.
    EXPECT_EQ(dados().Modelo("tPessoa"), antes);
    EXPECT_EQ(exibe("tPessoa", "TPCAD", "C"), "Cliente");

    // the load list reads its route's and carrier's names through joins
    SQL_Executa("CREATE TABLE at_rota (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(40))");
    SQL_Executa("CREATE TABLE cliente (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(60))");
    // The carrier's code is NUMERIC here and INT in cliente, so the join has to match 9 across the
    // two types.
    SQL_Executa("CREATE TABLE at_rneio (codigo INT NOT NULL PRIMARY KEY, posicao CHAR(1), rota INT, transport NUMERIC(6))");
    SQL_Executa("INSERT INTO at_rota VALUES (1, 'NORTE')");
    SQL_Executa("INSERT INTO cliente VALUES (9, 'TRANSPORTES SA')");
    SQL_Executa("INSERT INTO at_rneio VALUES (4, 'A', 1, 9)");
    TTabela &r = *dados().Modelo("tAt_Romaneio");
    // The column is written with its table's name because codigo exists in all three joined
    // tables.
    r.OpenWhere("WHERE at_rneio.codigo = :c", {{"c", 4}});
    // One load must give one row; ASSERT stops before the fields of an empty dataset are read.
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldByName("ROTANOME").AsString(), "NORTE");
    EXPECT_EQ(r.FieldByName("TRANSPORTNOME").AsString(), "TRANSPORTES SA");
    EXPECT_EQ(r.FieldByName("POSICAO").DisplayText(), "Aberto");

    // the services are the products of type "09"
    SQL_Executa("CREATE TABLE estoque (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(40), tipo CHAR(2))");
    SQL_Executa("INSERT INTO estoque VALUES (1, 'LAVAGEM', '09'), (2, 'CERA', '00')");
    TTabela &s = *dados().Modelo("tServico");
    EXPECT_EQ(s.Tabela, "estoque");
    // The condition starts with AND because the model's statement already has a WHERE of its own.
    // Both products have a code above 0, so it is the model's condition on the type that leaves
    // CERA out.
    s.OpenWhere("AND estoque.codigo > :c", {{"c", 0}});
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(s.FieldByName("NOME").AsString(), "LAVAGEM");
}
