// Datasets, editable table datasets, stored routines, the environment's
// branch and the small data-access object, on a fresh database.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/config/Config.h"
#include "frame/db/Ambiente.h"
#include "frame/db/DaoAdo.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"

#include <functional>
#include <vector>

namespace {

// Fixture with two cities and two branches. Branch 1 is filled in, while branch 2 has a zero
// number and a null minimum value, and neither has a cadastro date. The tests count on these gaps
// for their null and zero cases.
class DataSets : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE cidades (codigo NUMERIC(6,0) NOT NULL PRIMARY KEY, nome VARCHAR(30) NOT NULL, "
                                   "ibge NUMERIC(9,0), uf CHAR(2))"));
        SQL_Executa(QStringLiteral("CREATE TABLE filiais (codigo NUMERIC(4,0) NOT NULL PRIMARY KEY, nome VARCHAR(80), "
                                   "cnpj CHAR(18), cidade NUMERIC(6,0), numero NUMERIC(6), enquadfisco CHAR(1), "
                                   "valor_min_bo NUMERIC(10,2), cadastro TIMESTAMP)"));
        SQL_Executa(QStringLiteral("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'CURITIBA', 4106902, 'PR'), "
                                   "(2, 'LONDRINA', 4113700, 'PR')"));
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, cnpj, cidade, numero, enquadfisco, valor_min_bo) VALUES "
                                   "(1, 'MATRIZ', '11.222.333/0001-81', 1, 150, '1', 25.5), "
                                   "(2, 'FILIAL LONDRINA', '11.222.333/0002-62', 2, 0, '3', NULL)"));
    }
};

TEST_F(DataSets, NavigationAndTypedFields)
{
    // SQL_Consulta returns the number of rows and, when no dataset is passed, leaves the result in
    // Dados().tQry1.
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT f.codigo, f.nome, f.valor_min_bo, c.nome AS citnome, c.ibge "
                                          "FROM filiais f LEFT JOIN cidades c ON c.codigo = f.cidade ORDER BY f.codigo")),
              2);
    TQuery &q = Dados().tQry1;
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    // Field names are found without regard to case. NUMERIC(4,0) has no decimals and so is of the
    // integer kind.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).Tipo(), TipoCampo::Inteiro);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor_min_bo")).AsCurrency(), *Currency::fromDecimalText(u"25.5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ibge")).AsLargeInt(), 4106902);
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("citnome")).AsString(), QStringLiteral("LONDRINA"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("valor_min_bo")).IsNull());
    // A null reads as zero through the typed getters, so only IsNull tells the two apart.
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor_min_bo")).AsCurrency(), Currency());
    // Next on the last row raises Eof but keeps the cursor there, which is why RecNo is still 2.
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 2);
    q.First();
    // In the same way, Prior on the first row raises Bof without moving.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    // The first flag ignores case, letting 'matriz' find 'MATRIZ'.
    EXPECT_TRUE(q.Locate(QStringLiteral("nome"), QStringLiteral("matriz"), true));
    EXPECT_EQ(q.RecNo(), 1);
    // Several fields are separated by ';' and matched with a list of values in the same order. The
    // second flag accepts the beginning of a text: 'FILIAL' finds 'FILIAL LONDRINA', with codigo 2
    // matching as well.
    EXPECT_TRUE(q.Locate(QStringLiteral("nome;codigo"), {QStringLiteral("FILIAL"), 2}, false, true));
    EXPECT_FALSE(q.Locate(QStringLiteral("nome"), QStringLiteral("NENHUMA")));
    EXPECT_EQ(q.RecNo(), 2);  // stays put
    EXPECT_THROW(q.FieldByName(QStringLiteral("nao_ha")), ESqlErro);

    // An empty result: no row, both ends reached, fields read as empty.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE codigo = 99")), 0);
    EXPECT_TRUE(q.Eof() && q.Bof());
    // The columns are known even without rows, so looking a field up works and gives null instead
    // of raising.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("codigo")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 0);
}

// A dataset opened again, by the same prepared statement or another one,
// has the columns of that run: the kinds the engine declares, and those of
// expression columns taken from the values of that run.
TEST_F(DataSets, ReopenedDatasetHasTheColumnsOfEachRun)
{
    TQuery q;
    // :c appears twice in the statement but is given once by name. The column x is an expression,
    // so its kind comes from the value bound to :v in each run.
    q.SetSQL(QStringLiteral("SELECT codigo, CASE WHEN codigo = :c THEN :v END AS x FROM filiais WHERE codigo = :c"));
    // Both runs go through the same query object and the same SQL text, and only the parameters
    // differ.
    const auto abre = [&q](int c, const QVariant &v) {
        q.Param(QStringLiteral("c"), c).Param(QStringLiteral("v"), v);
        q.Open();
        EXPECT_EQ(q.RecordCount(), 1);
    };
    abre(1, 5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).Tipo(), TipoCampo::Inteiro);
    EXPECT_EQ(q.FieldByName(QStringLiteral("x")).AsInteger(), 5);
    abre(2, QStringLiteral("LONDRINA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    // x held an integer in the first run. A kind remembered from then would misread 'LONDRINA'.
    EXPECT_EQ(q.FieldByName(QStringLiteral("x")).Tipo(), TipoCampo::Texto);
    EXPECT_EQ(q.FieldByName(QStringLiteral("x")).AsString(), QStringLiteral("LONDRINA"));

    // the same names from other columns
    q.SetSQL(QStringLiteral("SELECT nome AS codigo, cadastro AS x FROM filiais WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), 1);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).Tipo(), TipoCampo::Texto);
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsString(), QStringLiteral("MATRIZ"));
    // cadastro is null in this row, so the date-time kind can only come from the column's
    // declaration.
    EXPECT_EQ(q.FieldByName(QStringLiteral("x")).Tipo(), TipoCampo::DataHora);
    // The new columns take the place of the old ones and are not added to them.
    EXPECT_EQ(q.FieldCount(), 2);
}

TEST_F(DataSets, DisplayPropertiesSurviveReopenAndAreCopied)
{
    TTabela &modelo = dados().RegistraModelo(QStringLiteral("tFiliais"), QStringLiteral("filiais"), QStringLiteral("codigo"));
    // Properties are set before the dataset is opened, hence before any field exists, and are
    // matched to the fields by name without regard to case.
    modelo.Propriedades(QStringLiteral("ENQUADFISCO")).displayLabel = QStringLiteral("Enquadramento");
    // onGetText supplies the text shown while the stored value stays '1' or '3'. Branch 1 shows
    // "Simples Nacional" and branch 2 "Normal".
    modelo.Propriedades(QStringLiteral("ENQUADFISCO")).onGetText = [](const TField &f) {
        return f.AsString() == QLatin1String("1") ? QStringLiteral("Simples Nacional") : QStringLiteral("Normal");
    };
    modelo.Propriedades(QStringLiteral("VALOR_MIN_BO")).displayFormat = QStringLiteral("#,##0.00");
    modelo.OpenWhere(QStringLiteral("ORDER BY codigo"));
    EXPECT_EQ(modelo.FieldByName(QStringLiteral("enquadfisco")).DisplayText(), QStringLiteral("Simples Nacional"));
    EXPECT_EQ(modelo.FieldByName(QStringLiteral("valor_min_bo")).DisplayText(), QStringLiteral("25,50"));
    modelo.Close();

    SQL_Consulta(QStringLiteral("SELECT codigo, enquadfisco FROM filiais ORDER BY codigo"), &Dados().tQry2);
    // The model is closed at this point, so what is copied are the properties kept by the dataset,
    // not those of open rows. They reach the fields of the same name in tQry2.
    SQL_CopiaCampos(modelo, Dados().tQry2);
    EXPECT_EQ(Dados().tQry2.FieldByName(QStringLiteral("enquadfisco")).DisplayLabel(), QStringLiteral("Enquadramento"));
    Dados().tQry2.Next();
    EXPECT_EQ(Dados().tQry2.FieldByName(QStringLiteral("enquadfisco")).DisplayText(), QStringLiteral("Normal"));

    SQL_FechaDataSets();
    EXPECT_FALSE(Dados().tQry2.Active());
}

TEST_F(DataSets, TableDatasetInsertsEditsAndDeletesThroughBoundStatements)
{
    TTabela t(QStringLiteral("filiais"), QStringLiteral("codigo"));
    // The join adds citnome to the rows read, though it is not a column of filiais. Post has to
    // tell the two apart when it builds the UPDATE.
    t.SelectBase = QStringLiteral("SELECT filiais.*, cidades.nome AS citnome FROM filiais "
                                  "LEFT JOIN cidades ON cidades.codigo = filiais.cidade");
    t.OpenWhere(QStringLiteral("WHERE filiais.codigo = :c"), {{QStringLiteral("c"), 1}});
    ASSERT_EQ(t.RecordCount(), 1);

    t.Edit();
    // The apostrophe and the semicolon would break a statement put together as text. They arrive
    // intact because the value is bound.
    t.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("MATRIZ D'OESTE; CENTRO"));
    // A text with a decimal comma is accepted for a money field: "30,75" is stored as 30.75.
    t.FieldByName(QStringLiteral("valor_min_bo")).SetValue(QStringLiteral("30,75"));
    t.FieldByName(QStringLiteral("citnome")).SetAsString(QStringLiteral("IGNORADA"));  // joined column: never written
    t.Post();
    EXPECT_EQ(t.State(), EstadoDataSet::Navegando);

    t.Append();
    // The counter gives 1 on its first use, so the new branch gets code 11, clear of the existing
    // 1 and 2.
    t.FieldByName(QStringLiteral("codigo")).SetAsInteger(SQL_PegaNumero(QStringLiteral("FILIAIS")) + 10);
    t.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("NOVA"));
    t.FieldByName(QStringLiteral("cadastro")).SetAsDateTime(QDateTime(QDate(2025, 6, 1), QTime(8, 30)));
    t.Post();

    SQL_Consulta(QStringLiteral("SELECT codigo, nome, valor_min_bo, cadastro FROM filiais ORDER BY codigo"));
    TQuery &q = Dados().tQry1;
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("MATRIZ D'OESTE; CENTRO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor_min_bo")).AsCurrency(), *Currency::fromDecimalText(u"30.75"));
    EXPECT_TRUE(q.Locate(QStringLiteral("codigo"), 11));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cadastro")).AsDateTime(), QDateTime(QDate(2025, 6, 1), QTime(8, 30)));
    // The name typed into the joined column must not have reached the cities table either.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM cidades WHERE nome = 'IGNORADA'")), 0);

    // Cancel puts the row back; delete removes it from the table.
    t.Edit();
    t.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("DESCARTADO"));
    t.Cancel();
    // The cursor is still on the row appended above, so Cancel brings back "NOVA" and the Delete
    // that follows removes branch 11.
    EXPECT_EQ(t.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("NOVA"));
    t.Delete();
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais")), 2);
    EXPECT_THROW(t.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("x")), ESqlErro);  // not editing

    // A refused post raises and keeps the row in edit.
    t.OpenWhere(QStringLiteral("ORDER BY filiais.codigo"));
    t.Append();
    t.FieldByName(QStringLiteral("codigo")).SetAsInteger(1);  // duplicate key
    // The duplicate is found by the database, not by the dataset. The row stays in insert state,
    // and Cancel then drops it, leaving the two stored rows.
    EXPECT_THROW(t.Post(), ESqlErro);
    EXPECT_EQ(t.State(), EstadoDataSet::Inserindo);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 2);
}

// A typed text holding U+0000, or half of a UTF-16 pair (which PostgreSQL
// stored as "?" and SQLite with the next character lost), never reaches the
// driver, whichever routine binds it (a search, a flag, a counter, a table's
// post, a plain statement): refused with the reason and nothing written.
// Tabs, line breaks, the other control characters and whole pairs are
// stored and read back as they are.
TEST_F(DataSets, TextWithNulIsRefusedAtTheBindingOtherControlCharactersAreStored)
{
    // Builds the expected message with the hexadecimal code of the lone half, such as D83D.
    const auto incompleto = [](const char *codigo) {
        return QStringLiteral("O texto informado contém um caractere incompleto (código %1, metade de um par UTF-16), que "
                              "não pode ser gravado na base de dados. Apague o valor e digite-o de novo.")
            .arg(QString::fromLatin1(codigo));
    };
    // The broken pairs cover a first half followed by a letter, a first half at the end of the
    // text, a second half at the beginning, and both halves in the wrong order. In the last one
    // the message names DE00, the first faulty unit met.
    const struct { QString texto; QString mensagem; } recusados[] = {
        {QStringLiteral("MATRIZ") + QChar(u'\0') + QStringLiteral("'; --"),
         QStringLiteral("O texto informado contém um caractere nulo (código 0), que não pode ser gravado na base "
                        "de dados. Apague o valor e digite-o de novo.")},
        {QStringLiteral("MATRIZ") + QChar(u'\xD83D') + QStringLiteral("X"), incompleto("D83D")},
        {QStringLiteral("MATRIZ") + QChar(u'\xD83D'), incompleto("D83D")},
        {QChar(u'\xDE00') + QStringLiteral("MATRIZ"), incompleto("DE00")},
        {QStringLiteral("MA") + QChar(u'\xDE00') + QChar(u'\xD83D') + QStringLiteral("TRIZ"), incompleto("DE00")},
    };
    for (const auto &recusado : recusados) {
        const QString &nulo = recusado.texto;
        // The trace shows the bytes in hexadecimal because these texts can't be printed as they
        // are.
        SCOPED_TRACE(nulo.toUtf8().toHex().toStdString());
        TTabela modelo(QStringLiteral("filiais"), QStringLiteral("codigo"));
        QString lido;
        // The lambdas hold references to modelo, nulo and lido, so they must run within this same
        // pass. "post" comes last since it is the one that opens the model and leaves it in edit.
        const std::vector<std::pair<const char *, std::function<void()>>> rotinas = {
            {"pesquisa", [&] { SQL_Pesquisa(modelo, QStringLiteral("nome"), nulo); }},
            {"consulta", [&] { SQL_Consulta(SQL_CODIGO(modelo) + QStringLiteral(" WHERE nome = :n"), {{QStringLiteral("n"), nulo}}); }},
            {"flag lida", [&] { SQL_FlagDB(nulo); }},
            {"flag gravada", [&] { SQL_FlagDB(QStringLiteral("VERSAO"), nulo, lido); }},
            {"contador", [&] { SQL_PegaNumero(nulo); }},
            {"instrução", [&] { SQL_Executa(QStringLiteral("UPDATE filiais SET nome = :n WHERE codigo = 1"), {{QStringLiteral("n"), nulo}}); }},
            {"post", [&] {
                 modelo.OpenWhere(QStringLiteral("WHERE filiais.codigo = :c"), {{QStringLiteral("c"), 1}});
                 modelo.Edit();
                 modelo.FieldByName(QStringLiteral("nome")).SetAsString(nulo);
                 modelo.Post();
             }},
        };
        for (const auto &[nome, rotina] : rotinas) {
            SCOPED_TRACE(nome);
            // A try block is used instead of EXPECT_THROW because the text of the exception is
            // checked too. Any other type of exception escapes and fails the test.
            try {
                rotina();
                ADD_FAILURE() << "accepted";
            } catch (const ETextoNaoGravavel &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), recusado.mensagem);
            }
        }
        // The refused Post leaves the model in edit, so the edit is cancelled before the table is
        // read back.
        if (modelo.State() != EstadoDataSet::Navegando) modelo.Cancel();
        // the connection is sound and nothing was written
        EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QString());
        // Two routines tried to change the name of branch 1. It must still be 'MATRIZ'.
        ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = 1")), 1);
        EXPECT_EQ(Dados().tQry1.Fields(0).AsString(), QStringLiteral("MATRIZ"));
    }

    QString memo = QStringLiteral("linha 1\r\nlinha 2\tcoluna");
    // Adds the control characters 1 to 31, which include tab and both line break characters a
    // second time. Zero is left out, being the one that is refused.
    for (char16_t c = 1; c < 0x20; ++c) memo += QChar(c);
    memo += QChar(u'\x7f');
    // The face is a whole pair and must pass. U+D7FF and U+E000 are the neighbours just outside
    // the range of pair halves, so a range check off by one would refuse them.
    memo += QStringLiteral(" \U0001F600 fim") + QChar(u'\xFFFD') + QChar(u'\xD7FF') + QChar(u'\xE000');
    SQL_Executa(QStringLiteral("UPDATE filiais SET nome = :n WHERE codigo = 2"), {{QStringLiteral("n"), memo}});
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = 2")), 1);
    EXPECT_EQ(Dados().tQry1.Fields(0).AsString(), memo);
}

TEST_F(DataSets, InsertLeavesUnsetColumnsToTheTableAndReadsAnIdentityKeyBack)
{
    // The text for a self-numbering key differs between databases, so the dialect supplies it.
    SQL_Executa(QStringLiteral("CREATE TABLE notas (codigo ") + dados().dialeto().tipoIdentidade()
                + QStringLiteral(", texto VARCHAR(20), situacao CHAR(1) DEFAULT 'A' NOT NULL)"));
    TTabela t(QStringLiteral("notas"), QStringLiteral("codigo"));
    t.OpenWhere();
    for (const char *txt : {"primeira", "segunda"}) {
        t.Append();
        // Neither codigo nor situacao is set. If the INSERT sent null for situacao, the NOT NULL
        // rule would refuse it. Leaving the column out lets the default 'A' apply.
        t.FieldByName(QStringLiteral("texto")).SetAsString(QString::fromLatin1(txt));
        t.Post();
    }
    // The key was given by the database during the insert and read back into the current row, so
    // the second row shows 2 without being opened again.
    EXPECT_EQ(t.FieldByName(QStringLiteral("codigo")).AsInteger(), 2);
    SQL_Consulta(QStringLiteral("SELECT codigo, situacao FROM notas ORDER BY codigo"));
    EXPECT_EQ(Dados().tQry1.RecordCount(), 2);
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("situacao")).AsString(), QStringLiteral("A"));
}

TEST_F(DataSets, RefreshReturnsToTheSameKeyAndSearchFindsRows)
{
    TTabela &modelo = dados().RegistraModelo(QStringLiteral("tFiliais"), QStringLiteral("filiais"), QStringLiteral("codigo"));
    modelo.OpenWhere(QStringLiteral("ORDER BY codigo DESC"));
    // In descending order code 1 is on row 2. Once branch 3 is inserted it moves to row 3, so
    // returning to the old row number would land on code 2. The refresh has to look for the key.
    ASSERT_TRUE(modelo.Locate(QStringLiteral("codigo"), 1));
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (3, 'TERCEIRA')"));
    SQL_Refresh(modelo);
    EXPECT_EQ(modelo.RecordCount(), 3);
    EXPECT_EQ(modelo.FieldByName(QStringLiteral("codigo")).AsInteger(), 1);

    // A text without '%' has to match the whole name, while one with '%' works as a pattern and
    // finds 'FILIAL LONDRINA'.
    EXPECT_EQ(SQL_Pesquisa(modelo, QStringLiteral("nome"), QStringLiteral("MATRIZ")), 1);
    EXPECT_EQ(SQL_Pesquisa(modelo, QStringLiteral("nome"), QStringLiteral("%LONDRINA%")), 1);
    // The quotes are part of the value searched for, so the text matches no name and brings no
    // rows.
    EXPECT_EQ(SQL_Pesquisa(modelo, QStringLiteral("nome"), QStringLiteral("' OR '1'='1")), 0);
    // A column name can't be bound as a parameter. One that isn't a plain field name ends in a
    // message and EAbort, and the queries that follow in a test would show at once if the table
    // were gone.
    EXPECT_THROW(SQL_Pesquisa(modelo, QStringLiteral("nome; DROP TABLE filiais"), 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível efetuar a pesquisa."));
}

TEST_F(DataSets, StoredRoutinesTakePositionalParametersAndGiveOutputsAndResults)
{
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("USP_PEGANUMERO"));  // names without regard to case
    // Parameters are numbered from 0 and outputs share the numbering: 0 is the counter's name, 1
    // the number given. The same output also answers to its declared name, "@codigo".
    sp.SetParam(0, QStringLiteral("OBS"));
    sp.ExecProc();
    EXPECT_EQ(sp.ReturnInt(), 1);
    EXPECT_EQ(sp.Param(1).toInt(), 1);
    EXPECT_EQ(sp.ParamByName(QStringLiteral("@codigo")).toInt(), 1);

    SQL_Executa(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (:c, :o)"),
                {{QStringLiteral("c"), 1}, {QStringLiteral("o"), QStringLiteral("Entregar pela manhã")}});
    // The same object is used for another routine. Open is called instead of ExecProc because this
    // routine gives back rows.
    sp.SetProcedureName(QStringLiteral("usp_OBS"));
    sp.SetParam(0, 1);
    sp.Open();
    ASSERT_EQ(sp.DataSet().RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("obs")).AsString(), QStringLiteral("Entregar pela manhã"));

    // Change log: long texts cut to the parameters' sizes, time of the call.
    usuario = 7;
    // One second of slack keeps the later comparison true if the stored time loses its fraction.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    sp.SetProcedureName(QStringLiteral("usp_IncluiLogCad"));
    // The table name has 13 characters and its parameter holds 10, so 'ESTOQUE_AU' is what gets
    // stored.
    sp.SetParams({QStringLiteral("ESTOQUE_AUX_X"), QStringLiteral("VENDA"), 42, QStringLiteral("10.5"), QStringLiteral("11"), 7});
    sp.ExecProc();
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT * FROM logcad")), 1);
    TQuery &q = Dados().tQry1;
    EXPECT_EQ(q.FieldByName(QStringLiteral("tabela")).AsString(), QStringLiteral("ESTOQUE_AU"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("pk")).AsInteger(), 42);
    EXPECT_EQ(q.FieldByName(QStringLiteral("vatu")).AsString(), QStringLiteral("11"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("coduser")).AsInteger(), 7);
    EXPECT_GE(q.FieldByName(QStringLiteral("dtstatus")).AsDateTime(), antes);

    // The routine runs in the caller's transaction: rolled back with it.
    SQL_IniciaTransacao();
    // This call takes number 2 and is then undone. The next one gets 2 again, since 1 was taken
    // outside the transaction at the start of the test.
    SQL_PegaNumero(QStringLiteral("OBS"));
    SQL_CancelaTransacao();
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("OBS")), 2);

    sp.SetProcedureName(QStringLiteral("usp_NaoExiste"));
    // Setting an unknown name raises nothing by itself. The error comes when the routine is run.
    EXPECT_THROW(sp.ExecProc(), ESqlErro);
}

TEST_F(DataSets, OtherSubsystemsRegisterTheirOwnRoutines)
{
    // Each parameter is declared with its name, kind, size and whether it is an output. The
    // handler reads inputs by position and sets outputs by name.
    RegistraRotina(QStringLiteral("usp_TesteSoma"),
                   {{QStringLiteral("@a"), TipoParametro::Numerico, 0, false},
                    {QStringLiteral("@b"), TipoParametro::Numerico, 0, false},
                    {QStringLiteral("@total"), TipoParametro::Numerico, 0, true}},
                   [](ChamadaRotina &c) {
                       const Currency t = c.Param(0).value<Currency>() + c.Param(1).value<Currency>();
                       c.SetSaida(QStringLiteral("@total"), QVariant::fromValue(t));
                       c.SetRetorno(QVariant::fromValue(t));
                   });
    EXPECT_TRUE(RotinasRegistradas().contains(QStringLiteral("usp_TesteSoma")));
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_TesteSoma"));
    // Only the two inputs are given, one as text and one as Currency, and the handler reads both
    // as Currency: 1.25 + 2.5 = 3.75. The output is then found in position 2.
    sp.SetParams({QStringLiteral("1.25"), QVariant::fromValue(*Currency::fromDecimalText(u"2.5"))});
    sp.ExecProc();
    EXPECT_EQ(sp.Param(2).value<Currency>(), *Currency::fromDecimalText(u"3.75"));
    EXPECT_EQ(sp.ReturnInt(), 3);  // the return status is an integer: fraction cut
}

TEST_F(DataSets, BranchOfTheEnvironment)
{
    tDaoFilial f;
    ASSERT_TRUE(f.Carrega(1));
    EXPECT_EQ(f.GetNome(), QStringLiteral("MATRIZ"));
    EXPECT_EQ(f.GetNumero(), 150);
    EXPECT_TRUE(f.IsSimplesNacional());
    EXPECT_EQ(f.GetCidade().GetNome(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(f.GetCidade().GetUF(), QStringLiteral("PR"));
    EXPECT_EQ(f.GetCidade().GetIBGE(), 4106902);
    EXPECT_EQ(f.GetValorMinBO(), *Currency::fromDecimalText(u"25.5"));
    // The table here has no column for this value. It reads as zero and the load still succeeds.
    EXPECT_EQ(f.GetValorMinCC(), Currency());  // column absent here
    // A failed load returns false without clearing the object, so callers have to check the
    // result: the data held is still that of branch 1.
    EXPECT_FALSE(f.Carrega(99));
    EXPECT_EQ(f.GetCodigo(), 1);  // keeps what it held

    ASSERT_TRUE(tAmbiente::Instancia().CarregaFilial(2));
    EXPECT_EQ(tAmbiente::Instancia().GetFilial().GetEnquadFisco(), 3);
    // Without the setting, product data comes from the shared table. The spaces around the name
    // are part of the result and matter when it is joined into a statement.
    EXPECT_EQ(SQL_TabelaEstoque(), QStringLiteral(" estoque "));
    Config(QStringLiteral("CompraCustoPorFilial"), QStringLiteral("TRUE"));
    // With costs kept by branch, the current branch's code is written into the text. The variant
    // below leaves it as :codfil for the caller to bind.
    EXPECT_EQ(SQL_TabelaEstoque(), QStringLiteral("function_estoque_auxiliar(2)"));
    EXPECT_EQ(SQL_TabelaEstoqueParam(), QStringLiteral("function_estoque_auxiliar( :codfil )"));
    // The environment is a single instance that outlives the test, so branch 2 is taken out again
    // before other tests run.
    tAmbiente::Instancia().SetFilial(tMdlFilial());
}

TEST_F(DataSets, ExpressionColumnOfDigitsAndLettersStaysText)
{
    TQuery q;
    // In each of these columns the first row looks like a number. Settling the kind from that row
    // alone would lose the 'D' of t, the decimals of n or the leading zero of cst.
    SQL_Consulta(QStringLiteral("SELECT codigo, CASE WHEN codigo = 1 THEN '0' WHEN codigo = 2 THEN 'D' END AS t, "
                                "CASE WHEN codigo = 1 THEN '7' ELSE '2.5' END AS n, "
                                "CAST(CASE WHEN codigo = 1 THEN '01' ELSE '10' END AS VARCHAR(2)) AS cst FROM cidades ORDER BY codigo"),
                 &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("t")).AsString(), QStringLiteral("0"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).AsFloat(), 7.0);
    // a code led by a zero keeps it
    EXPECT_EQ(q.FieldByName(QStringLiteral("cst")).AsString(), QStringLiteral("01"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("t")).AsString(), QStringLiteral("D"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).AsFloat(), 2.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cst")).AsString(), QStringLiteral("10"));
}

TEST_F(DataSets, SumWholeInItsFirstRowKeepsTheCentsOfTheNext)
{
    // SQLite keeps 25 of a NUMERIC column as a whole number: the sums of the
    // first group come back as integers, those of the next as reals
    SQL_Executa(QStringLiteral("UPDATE filiais SET valor_min_bo = 3.6 WHERE codigo = 2"));
    // The whole value goes to the row that is read first. A column taken as integer from it would
    // turn the 3.6 of the next row into 3.
    SQL_Executa(QStringLiteral("UPDATE filiais SET valor_min_bo = 25 WHERE codigo = 1"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, SUM(valor_min_bo) AS v FROM filiais GROUP BY codigo ORDER BY codigo"), &q);
    EXPECT_EQ(q.FieldByName(QStringLiteral("v")).AsCurrency(), Currency(25));
    q.Next();
    // Raw 36000 is 3.6 in ten-thousandths.
    EXPECT_EQ(q.FieldByName(QStringLiteral("v")).AsCurrency(), Currency::fromRaw(36000));
    EXPECT_EQ(q.FieldByName(QStringLiteral("v")).AsString(), QStringLiteral("3.6"));
}

TEST_F(DataSets, ProductJoinsOfTheBranchAndTheLedgerLocationColumn)
{
    // The join text carries the current branch's code, so the branch has to be loaded before
    // SQL_JoinEstoqueCodigo builds it. JoinEstoqueCodigo then returns what was built, two joins
    // separated by ';'.
    ASSERT_TRUE(tAmbiente::Instancia().CarregaFilial(2));
    SQL_JoinEstoqueCodigo();
    EXPECT_EQ(JoinEstoqueCodigo(),
              QStringLiteral("LEFT JOIN estqt ON estqt.codprod = estoque.codigo AND estqt.codfil = 2;"
                             "LEFT JOIN estcod ON estcod.codigo = estoque.codigo AND ( NOT ( estcod.ean LIKE( 'F%' ) ) ) "));
    tAmbiente::Instancia().SetFilial(tMdlFilial());

    SQL_Executa(QStringLiteral("CREATE TABLE razaloja (chavepri INT NOT NULL PRIMARY KEY, tipo CHAR(1))"));
    SQL_Executa(QStringLiteral("CREATE TABLE razalocdep (chavepri INT NOT NULL PRIMARY KEY, locdep NUMERIC(6,0))"));
    SQL_Executa(QStringLiteral("INSERT INTO razaloja (chavepri, tipo) VALUES (1, 'L'), (2, 'D'), (3, 'D')"));
    // Entry 3 gets no location row, so the LEFT JOIN gives it a null locdep.
    SQL_Executa(QStringLiteral("INSERT INTO razalocdep (chavepri, locdep) VALUES (1, 4), (2, 12)"));
    // The column's SQL is asked for on each call, which lets the second call pick up the setting
    // changed in between.
    auto locais = [] {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT r.chavepri, ") + SQL_ColunaLocDep()
                         + QStringLiteral(" FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                          "ORDER BY r.chavepri"),
                     &q);
        QStringList l;
        for (; !q.Eof(); q.Next()) l << q.FieldByName(QStringLiteral("locdep")).AsString().trimmed();
        return l;
    };
    // Entry 1 is of type 'L' and shows 0 although location 4 is recorded for it. Entry 2 is of
    // type 'D' and shows its location, 12. Entry 3, of type 'D' with none recorded, shows the
    // letter.
    EXPECT_EQ(locais(), (QStringList{"0", "12", "D"}));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    // With the setting on, the missing location of entry 3 reads as 0 instead of 'D'.
    EXPECT_EQ(locais(), (QStringList{"0", "12", "0"}));
}

TEST_F(DataSets, SmallDataAccessObject)
{
    tDaoAdo dao;
    EXPECT_EQ(dao.Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE nome = :n"), {{QStringLiteral("n"), QStringLiteral("MATRIZ")}}), 1);
    dao.IniciaTransacao();
    // Executa returns the number of rows changed, both branches here as there is no WHERE. After
    // the rollback no row named 'X' is left.
    EXPECT_EQ(dao.Executa(QStringLiteral("UPDATE filiais SET nome = :n"), {{QStringLiteral("n"), QStringLiteral("X")}}), 2);
    dao.CancelaTransacao();
    EXPECT_EQ(dao.Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE nome = 'X'")), 0);
    try {
        dao.Executa(QStringLiteral("UPDATE nada SET x = 1"));
        // Reached only if the statement on a missing table is accepted, so that the absence of an
        // error can't pass unnoticed.
        FAIL();
    } catch (const ESqlErro &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Falha ao executar a seguinte instrução SQL: UPDATE nada SET x = 1"));
    }
    EXPECT_EQ(dao.PegaNumero(QStringLiteral("pagar")), 1);
    EXPECT_EQ(tDaoAdo::SqlData(QDate(2024, 2, 29)), QStringLiteral("'2024-02-29'"));

    TQuery q;
    q.SetSQL(QStringLiteral("UPDATE filiais SET cnpj = NULL WHERE codigo = 1"));
    q.ExecSQL();
    // The count comes from the query's last ExecSQL, so this must be called before q runs anything
    // else. One row gives the success message and zero rows the "not found" one.
    SQL_InformaProcessados(q);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Solicitação processada em 1 registro(s)."));
    q.SetSQL(QStringLiteral("UPDATE filiais SET cnpj = NULL WHERE codigo = 99"));
    q.ExecSQL();
    SQL_InformaProcessados(q);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não foi possível processar a solicitação.\nRegistro não encontrado."));
}

TEST_F(DataSets, BranchRowOfProductsFollowsTheProductTable)
{
    SQL_Executa(QStringLiteral("CREATE TABLE estoque (codigo INT NOT NULL PRIMARY KEY, venda NUMERIC(18,4), custo NUMERIC(18,4), "
                               "custoant NUMERIC(18,4), lucro NUMERIC(18,4), custofixo NUMERIC(18,4))"));
    SQL_Executa(QStringLiteral("CREATE TABLE estoque_aux (codigo INT NOT NULL, codfil NUMERIC(4,0) NOT NULL, venda NUMERIC(18,4), "
                               "custo NUMERIC(18,4), custoant NUMERIC(18,4), lucro NUMERIC(18,4), custofixo NUMERIC(18,4))"));
    // By column order: sale price 10, cost 6, previous cost 5, profit 40 and fixed cost 1.
    SQL_Executa(QStringLiteral("INSERT INTO estoque VALUES (5, 10, 6, 5, 40, 1)"));
    tMdlFilial fil;
    fil.codigo = 2;
    // The branch is put in place by hand, with only its code, since the update needs to know whose
    // row to write and there is no need to load one.
    tAmbiente::Instancia().SetFilial(fil);
    SQL_AtualizaEstoqueAux(5, true, true, true, true);  // inserts the branch row
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT * FROM estoque_aux WHERE codfil = 2")), 1);
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("venda")).AsCurrency(), Currency(10));
    SQL_Executa(QStringLiteral("UPDATE estoque SET venda = 12.5, custo = 7"));
    // Both sale price and cost have changed in the product, but only the first flag is on. The
    // branch row must take 12.5 and keep its old cost of 6.
    SQL_AtualizaEstoqueAux(5, true, false, false, false);  // only the sale price group
    SQL_Consulta(QStringLiteral("SELECT venda, custo FROM estoque_aux WHERE codigo = 5"));
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("venda")).AsCurrency(), *Currency::fromDecimalText(u"12.5"));
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("custo")).AsCurrency(), Currency(6));
    // One log entry in all: the insertion of the branch row left none, and neither did the cost
    // that was not copied.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT campo, vant, vatu FROM logcad")), 1);
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("campo")).AsString(), QStringLiteral("VENDA"));
    tAmbiente::Instancia().SetFilial(tMdlFilial());
}

} // namespace

// The kind, precision and scale read from a column's declared type.
TEST(TiposDeclarados, TipoPrecisaoEEscalaDoTipoDeclarado)
{
    // A declared type as text, with the kind, precision and scale expected from it.
    struct Caso
    {
        const char *tipo;
        TipoCampo esperado;
        int precisao, escala;
    };
    // Decimals decide the kind: NUMERIC(6,0) and NUMERIC(9) are integers, while (18,4) and a bare
    // NUMERIC are money. For texts the length comes back as the precision. "(x, 2)" is skipped in
    // favour of the well-formed "(12, 3)" after it, and the incomplete "(10,)" yields no size at
    // all.
    const Caso casos[] = {
        {"NUMERIC(18,4)", TipoCampo::Moeda, 18, 4},
        {"numeric( 10 , 2 )", TipoCampo::Moeda, 10, 2},
        {"NUMERIC(6,0)", TipoCampo::Inteiro, 6, 0},
        {"NUMERIC(9)", TipoCampo::Inteiro, 9, 0},
        {"NUMERIC", TipoCampo::Moeda, 0, 0},
        {"DECIMAL(x, 2)(12, 3)", TipoCampo::Moeda, 12, 3},
        {"NUMERIC(10,)", TipoCampo::Moeda, 0, 0},
        {"VARCHAR(40)", TipoCampo::Texto, 40, 0},
        {"CHAR(2)", TipoCampo::Texto, 2, 0},
        {"TIMESTAMP", TipoCampo::DataHora, 0, 0},
        {"DATE", TipoCampo::Data, 0, 0},
        {"INTEGER", TipoCampo::Inteiro, 0, 0},
        {"DOUBLE PRECISION", TipoCampo::Real, 0, 0},
        {"BLOB", TipoCampo::Binario, 0, 0},
        {"", TipoCampo::Desconhecido, 0, 0},
    };
    for (const Caso &c : casos) {
        // Starting from -1 shows that both outputs are written even when the type declares no
        // size, since 0 is expected there.
        int p = -1, s = -1;
        EXPECT_EQ(TField::TipoDeclarado(QString::fromLatin1(c.tipo), &p, &s), c.esperado) << c.tipo;
        EXPECT_EQ(p, c.precisao) << c.tipo;
        EXPECT_EQ(s, c.escala) << c.tipo;
    }
}

// Many values at once are bound as one by one would be: a name given again
// (in other case, or with its ':') keeps its first place and takes the last value.
TEST(ParametrosDaConsulta, VariosDeUmaVezComoUmAUm)
{
    QList<QPair<QString, QVariant>> params;
    // Twelve names, p0 to p11, each bound to its own number.
    for (int i = 0; i < 12; ++i) params.append({QStringLiteral("p%1").arg(i), i});
    params.append({QStringLiteral(":P3"), 30});
    params.append({QStringLiteral("novo"), 99});
    params.append({QStringLiteral("p11"), 110});
    // The comparison runs on an empty query and on one already holding p0 and p1 with the value
    // -1, so replacing values bound earlier is covered as well.
    for (const qsizetype antes : {qsizetype(0), qsizetype(2)}) {
        TQuery umAUm, deUmaVez;
        for (qsizetype i = 0; i < antes; ++i) {
            umAUm.Param(params[i].first, -1);
            deUmaVez.Param(params[i].first, -1);
        }
        for (const auto &p : params) umAUm.Param(p.first, p.second);
        deUmaVez.AcrescentaParams(params);
        EXPECT_EQ(deUmaVez.Params(), umAUm.Params());
    }
    TQuery q;
    q.AcrescentaParams(params);
    // Fifteen pairs go in and thirteen remain: ":P3" and the second "p11" fall on existing names,
    // and only "novo" is added to the first twelve.
    ASSERT_EQ(q.Params().size(), 13);
    // The first spelling, "p3", is kept along with its place, and only the value changes from 3 to
    // 30.
    EXPECT_EQ(q.Params()[3], (QPair<QString, QVariant>(QStringLiteral("p3"), 30)));
    EXPECT_EQ(q.Params()[11].second, 110);
    EXPECT_EQ(q.Params()[12].first, QStringLiteral("novo"));
}
