// The SQL layer on a fresh database (SQLite, and PostgreSQL in the second run).
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/db/Executor.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Protegido.h"

#include <QFile>
#include <QSet>
#include <thread>

namespace {

class SqlLayer : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE itens (codigo INT NOT NULL PRIMARY KEY, nome VARCHAR(60), "
                                   "valor NUMERIC(18,4), emissao DATE, dtstatus TIMESTAMP)"));
    }

    int conta(TDados &d, const QString &tabela = QStringLiteral("itens"))
    {
        TQuery q(&d);
        q.SetSQL(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    QString lerSqlErr()
    {
        QFile f(SQL_ArquivoErro());
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(SqlLayer, FailedQueryWritesSqlErrShowsExactMessageAndRaises)
{
    const QString sql = QStringLiteral("SELECT nada FROM tabela_que_nao_existe");
    EXPECT_THROW(SQL_Consulta(sql), ESqlErro);
    EXPECT_TRUE(lerSqlErr().startsWith(sql));
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos().first(), QStringLiteral("Falha ao validar a seguinte instrução SQL: \n\n") + sql);

    // Quiet run mode: the same failure shows nothing but still raises.
    mensagens.limpa();
    modoExecucao = 5;
    EXPECT_THROW(SQL_Consulta(sql), ESqlErro);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(SqlLayer, FailedStatementRaisesInstrucaoSqlTextOrReturnsMinusOne)
{
    const QString sql = QStringLiteral("INSERT INTO itens (codigo, coluna_errada) VALUES (1, 2)");
    try {
        SQL_Executa(sql, true);
        FAIL() << "no exception";
    } catch (const ESqlErro &e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Instrução SQL - "))) << e.what();
        EXPECT_TRUE(e.texto().endsWith(QStringLiteral("\n--\n") + sql)) << e.what();
        EXPECT_FALSE(e.erroBanco().isEmpty());
    }
    EXPECT_TRUE(lerSqlErr().startsWith(sql));
    EXPECT_EQ(SQL_Executa(sql, false), -1);
    EXPECT_TRUE(mensagens.textos().isEmpty());
    // The statement is logged with the names of its parameters, no value.
    SQL_Executa(QStringLiteral("UPDATE nada SET senha = :senha WHERE codigo = :codigo"),
                {{QStringLiteral("senha"), QStringLiteral("s3gr3d0")}, {QStringLiteral("codigo"), 9}}, false);
    EXPECT_TRUE(lerSqlErr().startsWith(QStringLiteral("UPDATE nada SET senha = :senha WHERE codigo = :codigo\n"
                                                      "-- parâmetros: :senha, :codigo\n")))
        << lerSqlErr().toStdString();
    EXPECT_FALSE(lerSqlErr().contains(QStringLiteral("s3gr3d0")));
    EXPECT_EQ(SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (1)")), 1);
    EXPECT_EQ(SQL_Executa(QStringLiteral("UPDATE itens SET nome = 'x'")), 1);
}

TEST_F(SqlLayer, ABatchOfStatementsRunsWhole)
{
    EXPECT_EQ(SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (1, 'a;b'); "
                                         "INSERT INTO itens (codigo, nome) VALUES (2, 'c');")),
              2);
    EXPECT_EQ(conta(dados()), 2);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE nome = 'a;b'")), 1);
    EXPECT_EQ(SQL_Executa(QStringLiteral("UPDATE itens SET nome = 'x' WHERE codigo = 1 -- ; nada\n;")), 1);
    if (postgres()) {
        // A function body between "$$" is one statement.
        SQL_Executa(QStringLiteral("CREATE FUNCTION dobro(n INT) RETURNS INT AS $$ SELECT n * 2; $$ LANGUAGE SQL"));
        SQL_Consulta(QStringLiteral("SELECT dobro(21) AS v"));
        EXPECT_EQ(Dados().tQry1.Fields(0).AsInteger(), 42);
    }
}

TEST_F(SqlLayer, IgnoredFailureInsideTransactionKeepsTheTransactionUsable)
{
    SQL_IniciaTransacao();
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (1)"));
    EXPECT_EQ(SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (1)"), false), -1);  // duplicate key
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (2)"));
    SQL_ConfirmaTransacao();
    EXPECT_EQ(conta(dados()), 2);
}

TEST_F(SqlLayer, RollbackLeavesNoRowAndNestedBeginJoinsTheOpenTransaction)
{
    SQL_IniciaTransacao();
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (1)"));
    SQL_IniciaTransacao();  // joins
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (2)"));
    SQL_ConfirmaTransacao();  // the inner confirm commits nothing yet
    EXPECT_TRUE(dados().EmTransacao());
    auto outra = SegundaConexao();
    EXPECT_EQ(conta(*outra), 0);
    SQL_CancelaTransacao(true);
    EXPECT_FALSE(dados().EmTransacao());
    EXPECT_EQ(conta(dados()), 0);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));

    SQL_IniciaTransacao();
    SQL_IniciaTransacao();
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo) VALUES (3)"));
    SQL_ConfirmaTransacao();
    SQL_ConfirmaTransacao();
    EXPECT_EQ(conta(*outra), 1);
    SQL_CancelaTransacao();  // nothing open: harmless
}

TEST_F(SqlLayer, CounterStartsAtOneAndAdvancesByOne)
{
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral(" venda ")), 1);
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo FROM ultreg WHERE tabela = :t"));
    q.Param(QStringLiteral("t"), QStringLiteral("VENDA"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);  // the next number to hand out
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("VENDA")), 2);
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("ATPED")), 1);
    // A counter reset by a script to NULL starts again at 1.
    SQL_Executa(QStringLiteral("UPDATE ultreg SET codigo = NULL WHERE tabela = 'ATPED'"));
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("ATPED")), 1);
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("ATPED")), 2);
    // Names longer than the routine's parameter are cut to 8 characters.
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("AT_FUNARIO")), 1);
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("AT_FUNAR")), 2);
}

TEST_F(SqlLayer, TwoConnectionsDrawingAtOnceGetDistinctConsecutiveNumbers)
{
    constexpr int porThread = 40;
    const ConfigConexao cfg = config();
    std::vector<int> a, b;
    std::atomic<int> prontos{0};
    auto trabalho = [&](std::vector<int> &saida) {
        TDados d(cfg);
        if (!d.Conecta()) return;
        SetDadosDaThread(&d);
        ++prontos;
        while (prontos.load() < 2) std::this_thread::yield();
        for (int i = 0; i < porThread; ++i) {
            // Half of them inside a transaction of the caller.
            if (i % 2) SQL_IniciaTransacao();
            saida.push_back(SQL_PegaNumero(QStringLiteral("MOVINTC")));
            if (i % 2) SQL_ConfirmaTransacao();
        }
        SetDadosDaThread(nullptr);
    };
    std::thread t1(trabalho, std::ref(a)), t2(trabalho, std::ref(b));
    t1.join();
    t2.join();
    ASSERT_EQ(int(a.size()), porThread);
    ASSERT_EQ(int(b.size()), porThread);
    QSet<int> todos;
    for (int n : a) todos.insert(n);
    for (int n : b) todos.insert(n);
    EXPECT_EQ(todos.size(), 2 * porThread);
    for (int n = 1; n <= 2 * porThread; ++n) EXPECT_TRUE(todos.contains(n)) << n;
    EXPECT_EQ(SQL_PegaNumero(QStringLiteral("MOVINTC")), 2 * porThread + 1);
}

TEST_F(SqlLayer, FlagsWrittenEmptyNullAndTwice)
{
    tStoredProc sp;
    // Never written: an empty result set.
    sp.SetProcedureName(QStringLiteral("usp_rflagdb"));
    sp.SetParam(0, QStringLiteral("VERSAO"));
    sp.Open();
    EXPECT_EQ(sp.DataSet().RecordCount(), 0);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QString());

    QString lido;
    SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("3.09"), lido);
    SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("9.5"), lido);  // twice: replaced
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT * FROM flags_in")), 1);

    // NULL changes nothing.
    sp.SetProcedureName(QStringLiteral("usp_wflagdb"));
    sp.SetParams({QStringLiteral("VERSAO"), QVariant()});
    sp.ExecProc();
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));

    // An empty text is stored: the row is there, its value blank.
    sp.SetProcedureName(QStringLiteral("usp_wflagdb"));
    sp.SetParams({QStringLiteral("VERSAO"), QString(QLatin1String(""))});
    sp.ExecProc();
    sp.SetProcedureName(QStringLiteral("usp_rflagdb"));
    sp.SetParam(0, QStringLiteral("VERSAO"));
    sp.Open();
    ASSERT_EQ(sp.DataSet().RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("valor")).AsString(), QString());  // CHAR read unpadded on both engines
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QString());
    SQL_Consulta(QStringLiteral("SELECT codigo FROM flags_in"));
    EXPECT_EQ(Dados().tQry1.Fields(0).AsString(), QStringLiteral("VERSAO"));
}

struct CasoData { int modo; bool manter; QDateTime valor; const char *literal; };

TEST_F(SqlLayer, DateLiteralsOfEveryModeReadBackAsTheSameInstant)
{
    const QDateTime tarde(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime meiaNoite(QDate(2024, 12, 31), QTime(0, 0));
    const CasoData casos[] = {
        {0, false, tarde, "'2024-03-05'"},
        {1, false, tarde, "'2024-03-05 00:00:00'"},
        {2, false, tarde, "'2024-03-05 23:59:59'"},
        {3, false, tarde, "'2024-03-05 14:07:00'"},
        {4, false, tarde, "'2024-03-05 14:07:09'"},
        {5, false, tarde, "'2024-03-05 14:07:59'"},
        {3, false, meiaNoite, "'2024-12-31 00:01:00'"},
        {4, false, meiaNoite, "'2024-12-31 00:01:00'"},
        {5, false, meiaNoite, "'2024-12-31 00:01:59'"},
        {3, true, meiaNoite, "'2024-12-31 00:00:00'"},
        {0, false, meiaNoite, "'2024-12-31'"},
    };
    int codigo = 0;
    for (const CasoData &c : casos) {
        const QString lit = SQL_Data(c.modo, c.valor, c.manter);
        EXPECT_EQ(lit, QString::fromLatin1(c.literal)) << c.modo;
        // Date-only literals go to the DATE column, the others to the TIMESTAMP one.
        const bool soData = c.modo == 0;
        SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, dtstatus, emissao) VALUES (%1, %2, %3)")
                        .arg(++codigo).arg(soData ? QStringLiteral("NULL") : lit, soData ? lit : SQL_Data(0, c.valor)));
        SQL_Consulta(QStringLiteral("SELECT dtstatus, emissao FROM itens WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("emissao")).Value().toDate(), c.valor.date());
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("emissao")).Value().metaType().id(), QMetaType::QDate);
        if (soData) continue;
        const QDateTime esperado = QDateTime::fromString(lit.mid(1, lit.size() - 2), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("dtstatus")).AsDateTime(), esperado) << c.literal;
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("dtstatus")).Value().metaType().id(), QMetaType::QDateTime);
    }
    // Days and minutes added first; the other argument orders give the same.
    EXPECT_EQ(SQL_Data(4, tarde, false, 1, 60), QStringLiteral("'2024-03-06 15:07:09'"));
    EXPECT_EQ(SQL_Data(4, false, 1, 60, tarde), QStringLiteral("'2024-03-06 15:07:09'"));
    EXPECT_EQ(SQL_Data(4, false, 1, tarde, 60), QStringLiteral("'2024-03-06 15:07:09'"));
    EXPECT_EQ(SQL_Data(QDate(2024, 1, 2)), QStringLiteral("'2024-01-02'"));

    // A literal and a bound value of the same instant select the same row.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE dtstatus = '2024-03-05 14:07:09'")), 1);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE dtstatus = :d"), {{QStringLiteral("d"), tarde}}), 1);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE dtstatus >= :d AND dtstatus <= %1")
                               .arg(SQL_Data(2, tarde)),
                           {{QStringLiteral("d"), QDateTime(tarde.date(), QTime(0, 0))}}),
              5);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE emissao = %1").arg(SQL_Data(0, tarde))), 6);
}

// A bound date-time goes as "yyyy-MM-dd hh:mm:ss", with ".zzz" only when it
// has milliseconds, and reads back as the same instant.
TEST_F(SqlLayer, BoundDateTimesGoAsTextAndReadBackTheSame)
{
    const QDateTime casos[] = {
        QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),     QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 7)),
        QDateTime(QDate(1999, 1, 1), QTime(0, 0)),         QDateTime(QDate(2030, 10, 9), QTime(8, 5, 4, 120)),
        QDateTime(QDate(999, 5, 6), QTime(1, 2, 3)),
    };
    int codigo = 0;
    for (const QDateTime &d : casos) {
        SCOPED_TRACE(d.toString(Qt::ISODateWithMs).toStdString());
        const QString formato = d.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss");
        EXPECT_EQ(db_interno::ValorParaBind(dados().motor(), QVariant(d)).toString(), d.toString(formato));
        if (d.date().year() < 1000) continue;
        SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, dtstatus) VALUES (:c, :d)"), {{QStringLiteral("c"), ++codigo}, {QStringLiteral("d"), d}});
        ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo, dtstatus FROM itens WHERE dtstatus = :d"), {{QStringLiteral("d"), d}}), 1);
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("codigo")).AsInteger(), codigo);
        EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("dtstatus")).AsDateTime(), d);
    }
}

TEST_F(SqlLayer, MoneyRoundTripsExactlyThroughNumeric)
{
    const char *valores[] = {"0.0001", "-0.5", "12.3456", "1234567.8901", "99999999999.9999", "-7", "0"};
    Currency soma;
    int codigo = 0;
    for (const char *t : valores) {
        const Currency c = *Currency::fromDecimalText(QString::fromLatin1(t));
        soma += c;
        SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, valor) VALUES (:c, :v)"),
                    {{QStringLiteral("c"), ++codigo}, {QStringLiteral("v"), QVariant::fromValue(c)}});
        // The same amount written as a literal.
        SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, valor) VALUES (%1, %2)").arg(1000 + codigo).arg(SQL_Valor(c)));
    }
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo, valor FROM itens WHERE codigo < 1000 ORDER BY codigo")), codigo);
    TQuery &q = Dados().tQry1;
    for (const char *t : valores) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsCurrency(), *Currency::fromDecimalText(QString::fromLatin1(t))) << t;
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).Tipo(), TipoCampo::Moeda);
        q.Next();
    }
    SQL_Consulta(QStringLiteral("SELECT SUM(valor) AS total FROM itens WHERE codigo > 1000"));
    EXPECT_EQ(q.Fields(0).AsCurrency(), soma);
    // Rows selected by a bound amount.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE valor = :v"),
                           {{QStringLiteral("v"), QVariant::fromValue(*Currency::fromDecimalText(u"12.3456"))}}),
              2);
    EXPECT_EQ(SQL_Valor(*Currency::fromDecimalText(u"-1234.5000")), QStringLiteral("-1234.5"));
    EXPECT_EQ(SQL_Valor(Currency(10)), QStringLiteral("10"));
}

TEST_F(SqlLayer, BoundParametersCarryQuotesAndSemicolonsUnharmed)
{
    const QString perigoso = QStringLiteral("O'Brien'; DROP TABLE itens; -- \"x\" ;;  dois  espaços");
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (:c, :n)"),
                {{QStringLiteral("c"), 1}, {QStringLiteral("n"), perigoso}});
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM itens WHERE nome = :n"), {{QStringLiteral("n"), perigoso}}), 1);
    EXPECT_EQ(Dados().tQry1.Fields(0).AsString(), perigoso);
    EXPECT_TRUE(dados().ExisteTabela(QStringLiteral("itens")));
    // One name used twice in a statement takes the same value in both places.
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM itens WHERE (nome = :n AND codigo = :c) OR (nome = :n AND codigo > :c)"),
                           {{QStringLiteral("n"), perigoso}, {QStringLiteral("c"), 1}}),
              1);
}

TEST_F(SqlLayer, ConsultaTidiesTheStatementButNotQuotedText)
{
    EXPECT_EQ(SQL_Normaliza(QStringLiteral("  SELECT  a   FROM t WHERE   AND b = 'x  y'  ")),
              QStringLiteral("SELECT a FROM t WHERE b = 'x  y'"));
    EXPECT_EQ(SQL_Normaliza(QStringLiteral("SELECT 'where  and' FROM t where and x=1")),
              QStringLiteral("SELECT 'where  and' FROM t WHERE x=1"));
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (1, 'a  b')"));
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT  nome FROM itens WHERE  AND nome = 'a  b'")), 1);

    // An apostrophe inside a comment opens no quoted text: the literal after
    // it keeps its blanks, and the comments stay as written.
    struct Caso { const char *de, *para; };
    for (const Caso &c : {Caso{"SELECT  1 -- it's a note\nFROM t WHERE  x = 'a;b  c'",
                               "SELECT 1 -- it's a note\nFROM t WHERE x = 'a;b  c'"},
                          Caso{"SELECT /* o'clock  */  x FROM t WHERE  AND y = 'p  q'",
                               "SELECT /* o'clock  */ x FROM t WHERE y = 'p  q'"},
                          Caso{"SELECT 'it''s  here' --  tail", "SELECT 'it''s  here' --  tail"},
                          Caso{"SELECT 'a--b  c'  FROM t", "SELECT 'a--b  c' FROM t"}})
        EXPECT_EQ(SQL_Normaliza(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (2, 'a;b  c')"));
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM itens -- the user's pick\nWHERE nome = 'a;b  c'")), 1);
}

TEST_F(SqlLayer, DebugAidShowsStatementsOnlyToUserOneWithDebugOn)
{
    const QString sql = QStringLiteral("SELECT codigo FROM itens");
    usuario = 1;
    SQL_Consulta(sql);
    EXPECT_TRUE(mensagens.textos().isEmpty());
    Config(QStringLiteral("DEBUG"), QStringLiteral("TRUE"));
    SQL_Consulta(sql);
    SQL_Executa(QStringLiteral("DELETE FROM itens WHERE codigo = :c"), {{QStringLiteral("c"), 5}});
    ASSERT_EQ(mensagens.textos().size(), 2);
    EXPECT_EQ(mensagens.textos()[0], sql);
    EXPECT_EQ(mensagens.textos()[1], QStringLiteral("DELETE FROM itens WHERE codigo = :c\n-- parâmetros: :c"));
    mensagens.limpa();
    usuario = 2;
    SQL_Consulta(sql);
    Config(QStringLiteral("DEBUG"), QStringLiteral("true"));  // only exactly "TRUE"
    usuario = 1;
    SQL_Consulta(sql);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(SqlLayer, TemporaryTableLikeAnotherLivesOnItsConnection)
{
    const QString a = SQL_NomeTabelaTemp(), b = SQL_NomeTabelaTemp();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("tmp_t")));
    EXPECT_TRUE(SQL_EhTabelaTemp(a));
    SQL_CriaTabelaComo(QStringLiteral("itens"), a);
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, valor) VALUES (1, 2.5)").arg(a));
    SQL_CarregaColunas(a);
    TDataSet &cols = Dados().StoredProc().DataSet();
    ASSERT_EQ(cols.RecordCount(), 5);
    ASSERT_TRUE(cols.Locate(QStringLiteral("COLUMN_NAME"), QStringLiteral("valor"), true));
    EXPECT_EQ(cols.FieldByName(QStringLiteral("TYPE_NAME")).AsString(), QStringLiteral("NUMERIC"));
    EXPECT_EQ(cols.FieldByName(QStringLiteral("PRECISION")).AsInteger(), 18);
    EXPECT_EQ(cols.FieldByName(QStringLiteral("SCALE")).AsInteger(), 4);
    SQL_CarregaColunas(QStringLiteral("nao_existe"));
    EXPECT_EQ(Dados().StoredProc().DataSet().RecordCount(), 0);
    auto outra = SegundaConexao();
    EXPECT_FALSE(outra->ExisteTabela(a));
    EXPECT_THROW(SQL_CriaTabelaComo(QStringLiteral("itens; DROP TABLE itens"), b), ESqlErro);
}

// PostgreSQL keeps the schema's texts in case-insensitive domains; a copy of
// such a table takes the domain (the catalogue calls its type user-defined).
TEST_F(SqlLayer, TableLikeAnotherKeepsDomainColumns)
{
    if (postgres()) {
        SQL_Executa(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        SQL_Executa(QStringLiteral("CREATE DOMAIN ci_varchar_12 AS citext CHECK (char_length(VALUE) <= 12)"));
    }
    SQL_Executa(QStringLiteral("CREATE TABLE com_dominio (codigo INT, nome %1)")
                    .arg(postgres() ? QStringLiteral("ci_varchar_12") : QStringLiteral("VARCHAR(12) COLLATE NOCASE")));
    const QString t = SQL_NomeTabelaTemp();
    SQL_CriaTabelaComo(QStringLiteral("com_dominio"), t);
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome) VALUES (1, 'Maria')").arg(t));
    TQuery q;
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM %1 WHERE nome = 'Maria'").arg(t), &q), 1);
    if (postgres()) {
        // the domain's rules come along: case ignored, length checked
        EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT codigo FROM %1 WHERE nome = 'MARIA'").arg(t), &q), 1);
        EXPECT_EQ(SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome) VALUES (2, 'nome longo demais')").arg(t), false), -1);
    }
}

TEST_F(SqlLayer, ServerTimeIsReportedNotSet)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime servidor = SQL_AcertaRelogio();
    ASSERT_TRUE(servidor.isValid());
    EXPECT_LT(qAbs(servidor.secsTo(agora)), 120);
}

TEST_F(SqlLayer, ConnectAsksAgainUntilDeclined)
{
    ConfigConexao ruim;
    ruim.motor = Motor::PostgreSQL;
    ruim.host = QStringLiteral("127.0.0.1");
    ruim.porta = 1;  // nothing listens there
    ruim.usuario = QStringLiteral("orvan");
    ruim.banco = QStringLiteral("x");
    TDados d(ruim);
    TDados *antes = SetDadosAtual(&d);
    mensagens.respostas = {true, false};
    EXPECT_FALSE(SQL_Conectar());
    SetDadosAtual(antes);
    EXPECT_EQ(mensagens.textos().size(), 2);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao estabelecer conexão a Base de Dados.\nDeseja tentar novamente?"));
    EXPECT_TRUE(SQL_Conectar());  // the fixture's module is connected
}

TEST(ConfigConexaoTexto, ReadsTheDatabaseSetting)
{
    ConfigConexao c;
    ASSERT_TRUE(ConfigConexao::DeTexto(QStringLiteral("postgresql://orvan:segredo@10.0.0.5:5433/loja"), c));
    EXPECT_EQ(c.motor, Motor::PostgreSQL);
    EXPECT_EQ(c.host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(c.porta, 5433);
    EXPECT_EQ(c.usuario, QStringLiteral("orvan"));
    EXPECT_EQ(c.banco, QStringLiteral("loja"));
    EXPECT_TRUE(c.senha.isEmpty());  // never taken from the address
    ASSERT_TRUE(ConfigConexao::DeTexto(QStringLiteral("sqlite:/var/lib/orvan/x.db"), c));
    EXPECT_EQ(c.motor, Motor::SQLite);
    EXPECT_EQ(c.arquivo, QStringLiteral("/var/lib/orvan/x.db"));
    ASSERT_TRUE(ConfigConexao::DeTexto(QString(), c));
    EXPECT_TRUE(c.arquivo.endsWith(QStringLiteral("/orvan.db")));
    QString erro;
    EXPECT_FALSE(ConfigConexao::DeTexto(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x"), c, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace

// An error box never shows the server's text (it may quote the row's
// values): it gives the reason in Portuguese; sql.err keeps the text with
// the values masked, once.
TEST_F(SqlLayer, ErrorBoxGivesTheReasonAndTheLogKeepsTheTextMasked)
{
    SQL_Executa(QStringLiteral("CREATE UNIQUE INDEX ix_itens_nome ON itens (nome)"));
    SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (1, 'CPF 123.456.789-09')"));
    const struct { const char *caso; std::function<void()> falha; const char *motivo; } casos[] = {
        {"layer", [] { SQL_Executa(QStringLiteral("INSERT INTO itens (codigo, nome) VALUES (2, :n)"),
                                   {{QStringLiteral("n"), QStringLiteral("CPF 123.456.789-09")}}); },
         "Registro já existente: a chave informada já está em uso."},
        {"direct", [] { Dados().ExecutaDireto(QStringLiteral("INSERT INTO itens (codigo) VALUES (NULL)")); },
         "Campo obrigatório não informado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(SQL_ArquivoErro());
        mensagens.limpa();
        EXPECT_FALSE(ExecutaProtegido(c.falha));
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.motivo) +
                                          QStringLiteral("\nOs detalhes foram registrados no arquivo \"sql.err\"."));
        const QString log = lerSqlErr();
        EXPECT_FALSE(log.isEmpty());
        EXPECT_FALSE(log.contains(QStringLiteral("123.456.789-09"))) << qPrintable(log);
        EXPECT_EQ(log.count(QStringLiteral("INSERT INTO itens")), 1) << qPrintable(log);
    }
    // the layer's own wording is shown as it stands
    mensagens.limpa();
    EXPECT_FALSE(ExecutaProtegido([] { SQL_CriaTabelaComo(QStringLiteral("nao_existe"), SQL_NomeTabelaTemp()); }));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Tabela \"nao_existe\" não encontrada."));
}
