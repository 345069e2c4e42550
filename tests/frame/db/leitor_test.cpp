// The row reader against the dataset on the same statements: every kind of
// column, reads inside an open transaction, statements run again with other
// values, and failures.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

#include <QFile>
#include <functional>
#include <optional>

namespace {

// A money getter's amount, or nothing when it refuses the value (a whole
// number beyond the amounts Currency holds, read as money).
std::optional<Currency> moedaOuRecusa(const std::function<Currency()> &f)
{
    try {
        return f();
    } catch (const EConversao &) {
        return std::nullopt;
    }
}

class Leitor : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE tipos (codigo NUMERIC(6,0) NOT NULL PRIMARY KEY, nome VARCHAR(30), sigla CHAR(4), "
                                   "valor NUMERIC(12,2), quant NUMERIC(15,4), taxa DOUBLE PRECISION, grande NUMERIC(18,0), "
                                   "inteiro INT, dia DATE, momento TIMESTAMP, ativo CHAR(1))"));
        SQL_Executa(QStringLiteral(
            "INSERT INTO tipos (codigo, nome, sigla, valor, quant, taxa, grande, inteiro, dia, momento, ativo) VALUES "
            "(1, 'PRODUTO', 'AB', 10.5, 1.2345, 1.65, 9007199254740993, 7, '2024-03-05', '2024-03-05 14:30:15', 'S'), "
            "(2, '5102', '0102', 100, 0.285, 0.1, -123456789012345678, -1, '2019-12-31', '2019-12-31 00:00:00', 'N'), "
            "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(4, ' com espaços ', 'X', -0.01, 0, 7.6, 0, 0, '2000-02-29', '2000-02-29 23:59:59', '1')"));
    }

    // Every getter of the reader equals the dataset's field on every row and column.
    void comparaComDataSet(const QString &sql, const ParametrosSql &params = {})
    {
        TQuery q;
        SQL_Consulta(sql, params, &q);
        tLeitorSql l(sql, params);
        ASSERT_EQ(l.Colunas(), q.FieldCount());
        int linha = 0;
        for (; l.Proxima(); q.Next(), ++linha) {
            ASSERT_FALSE(q.Eof()) << "the reader gave more rows than the dataset";
            for (int c = 0; c < l.Colunas(); ++c) {
                const TField &f = q.Fields(c);
                SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(linha).arg(f.FieldName()).toStdString());
                EXPECT_EQ(l.Nome(c), f.FieldName());
                EXPECT_EQ(l.Coluna(f.FieldName().toUpper()), c);
                EXPECT_EQ(l.Nulo(c), f.IsNull());
                EXPECT_EQ(l.Texto(c), f.AsString());
                EXPECT_EQ(l.TextoAparado(c), f.AsString().trimmed());
                EXPECT_EQ(l.Inteiro(c), f.AsLargeInt());
                EXPECT_EQ(moedaOuRecusa([&] { return l.Moeda(c); }), moedaOuRecusa([&] { return f.AsCurrency(); }));
                EXPECT_EQ(l.Real(c), f.AsFloat());
                EXPECT_EQ(l.Data(c), f.AsDate());
                EXPECT_EQ(l.DataHora(c), f.AsDateTime());
                EXPECT_EQ(l.Logico(c), f.AsBoolean());
                EXPECT_EQ(l.Valor(c), f.Value());
                // an expression column takes each value's own kind (a whole
                // number of a computed column is an integer, not a real)
                if (l.TipoDeclarado(c) != TipoCampo::Desconhecido) {
                    EXPECT_EQ(l.Valor(c).metaType(), f.Value().metaType());
                }
            }
        }
        EXPECT_TRUE(q.Eof());
        EXPECT_EQ(linha, q.RecordCount());
        EXPECT_FALSE(l.Proxima());

        // a dataset opened through the reader holds the very same fields and values
        TQuery direto;
        direto.SetSQL(sql);
        direto.AcrescentaParams(params);
        direto.OpenDireto();
        ASSERT_EQ(direto.FieldCount(), q.FieldCount());
        ASSERT_EQ(direto.RecordCount(), q.RecordCount());
        for (int c = 0; c < q.FieldCount(); ++c) {
            EXPECT_EQ(direto.Fields(c).FieldName(), q.Fields(c).FieldName());
            EXPECT_EQ(direto.Fields(c).Tipo(), q.Fields(c).Tipo()) << q.Fields(c).FieldName().toStdString();
            EXPECT_EQ(direto.Fields(c).Precisao(), q.Fields(c).Precisao());
            EXPECT_EQ(direto.Fields(c).Escala(), q.Fields(c).Escala());
            for (int r = 0; r < q.RecordCount(); ++r) {
                EXPECT_EQ(direto.Bruto(r, c), q.Bruto(r, c));
                EXPECT_EQ(direto.Bruto(r, c).metaType(), q.Bruto(r, c).metaType());
            }
        }
    }

    QList<int> codigos(const QString &sql, const ParametrosSql &params = {})
    {
        QList<int> r;
        tLeitorSql l(sql, params);
        while (l.Proxima()) r << int(l.Inteiro(0));
        return r;
    }
};

} // namespace

TEST_F(Leitor, CadaTipoDeColunaComoODataSet)
{
    comparaComDataSet(QStringLiteral("SELECT * FROM tipos ORDER BY codigo"));
    // joined, renamed and computed columns, with bound values of each kind
    comparaComDataSet(QStringLiteral("SELECT t.codigo AS chave, t.valor * 2 AS dobro, COALESCE(t.valor, 0) + t.quant AS soma, "
                                     "u.nome AS outro, COUNT(*) AS linhas FROM tipos t LEFT JOIN tipos u ON u.codigo = t.codigo + 1 "
                                     "WHERE t.codigo >= :c AND (t.momento IS NULL OR t.momento <= :m) AND :v > 0.25 "
                                     "GROUP BY t.codigo, t.valor, t.quant, u.nome ORDER BY t.codigo"),
                      {{QStringLiteral("c"), 1},
                       {QStringLiteral("m"), QDateTime(QDate(2030, 1, 1), QTime(0, 0))},
                       {QStringLiteral("v"), QVariant::fromValue(*Currency::fromDecimalText(u"0.5"))}});
    comparaComDataSet(QStringLiteral("SELECT codigo FROM tipos WHERE codigo > 99"));

    // the values themselves, not only their agreement
    tLeitorSql l(QStringLiteral("SELECT codigo, nome, sigla, valor, grande, dia, momento FROM tipos ORDER BY codigo"));
    ASSERT_TRUE(l.Proxima());
    EXPECT_EQ(l.Tipo(0), TipoCampo::Inteiro);
    EXPECT_EQ(l.Tipo(3), TipoCampo::Moeda);
    EXPECT_EQ(l.Texto(2), QStringLiteral("AB"));   // CHAR(4) unpadded on both engines
    EXPECT_EQ(l.Moeda(3), *Currency::fromDecimalText(u"10.5"));
    EXPECT_EQ(l.Texto(3), QStringLiteral("10.5"));
    EXPECT_EQ(l.Inteiro(4), Q_INT64_C(9007199254740993));   // beyond a double's digits
    EXPECT_EQ(l.Data(5), QDate(2024, 3, 5));
    EXPECT_EQ(l.DataHora(6), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_EQ(l.Texto(6), QStringLiteral("05/03/2024 14:30:15"));
    ASSERT_TRUE(l.Proxima());
    EXPECT_EQ(l.Texto(1), QStringLiteral("5102"));
    EXPECT_EQ(l.Texto(2), QStringLiteral("0102"));
    EXPECT_EQ(l.Inteiro(4), Q_INT64_C(-123456789012345678));
    ASSERT_TRUE(l.Proxima());
    EXPECT_TRUE(l.Nulo(1));
    EXPECT_TRUE(l.Valor(1).isNull());
    EXPECT_EQ(l.Texto(3), QString());
    EXPECT_EQ(l.Moeda(3), Currency());
    EXPECT_FALSE(l.Data(5).isValid());
    EXPECT_EQ(l.Coluna(QStringLiteral("Momento")), 6);
    EXPECT_EQ(l.Coluna(QStringLiteral("nenhuma")), -1);
}

// Codes repeated down a long read are given again without a copy: each
// row still reads its own text, whatever came before it.
TEST_F(Leitor, TextoAparadoDeValoresRepetidosEAlternados)
{
    const QStringList valores = {QStringLiteral("5102"), QStringLiteral("6102"), QStringLiteral("5102"), QStringLiteral(" 5102"),
                                 QStringLiteral("5102 "), QStringLiteral("5405"), QStringLiteral("6108"), QStringLiteral("PÇ"),
                                 QStringLiteral("5102"), QStringLiteral("PÇ"), QString(), QStringLiteral("5102"),
                                 QStringLiteral("CADERNO ESPIRAL 96 FOLHAS"), QStringLiteral("CADERNO ESPIRAL 96 FOLHAX"),
                                 QStringLiteral("CADERNO ESPIRAL 96 FOLHAS"), QStringLiteral(""), QStringLiteral("6102")};
    SQL_Executa(QStringLiteral("DELETE FROM tipos"));
    for (int i = 0; i < valores.size(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (:c, :n)"),
                    {{QStringLiteral("c"), i}, {QStringLiteral("n"), valores[i].isNull() ? QVariant() : QVariant(valores[i])}});
    tLeitorSql l(QStringLiteral("SELECT nome FROM tipos ORDER BY codigo"));
    int linha = 0;
    for (; l.Proxima(); ++linha) {
        ASSERT_LT(linha, valores.size());
        EXPECT_EQ(l.TextoAparado(0), valores[linha].trimmed()) << linha;
        EXPECT_EQ(l.TextoAparado(0), l.Texto(0).trimmed()) << linha;
    }
    EXPECT_EQ(linha, valores.size());
}

// SQLite keeps in a text column whatever bytes were bound as a blob: they
// read as their text, as the dataset reads them, among texts and nulls; and
// the numbers a compound statement's later part gives under a text column
// read as the dataset reads them too.
TEST_F(Leitor, BlobNumaColunaDeTextoLidoComoTexto)
{
    if (Dados().motor() != Motor::SQLite) GTEST_SKIP() << "only SQLite keeps a blob in a text column";
    SQL_Executa(QStringLiteral("DELETE FROM tipos"));
    const QList<QVariant> nomes = {QByteArray(" PÇ 12 "), QByteArray(), QString(), QStringLiteral(" 5102"), QVariant(),
                                   QByteArray("CADERNO ESPIRAL 96 FOLHAS ")};
    for (int i = 0; i < nomes.size(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (:c, :n)"), {{QStringLiteral("c"), i}, {QStringLiteral("n"), nomes[i]}});
    tLeitorSql k(QStringLiteral("SELECT typeof(nome) FROM tipos WHERE codigo = 0"));
    ASSERT_TRUE(k.Proxima());
    ASSERT_EQ(k.Texto(0), QStringLiteral("blob"));
    comparaComDataSet(QStringLiteral("SELECT codigo, nome FROM tipos ORDER BY codigo"));
    comparaComDataSet(QStringLiteral("SELECT codigo, nome FROM tipos WHERE codigo = 3 UNION ALL SELECT 7, 0.1 + 0.2 "
                                     "UNION ALL SELECT 8, 5.0 UNION ALL SELECT 9, 12"));
}

// The rows kept in memory read as the reader reads the same statements: every
// kind of column, computed columns, texts and dates repeated, alternated and
// outside ASCII down a column, and the rows of a second statement added
// after them.
TEST_F(Leitor, LinhasGuardadasLidasComoPeloLeitor)
{
    const QStringList nomes = {QStringLiteral("5102"), QStringLiteral("5102"), QStringLiteral("PÇ"), QStringLiteral("PÇ"),
                               QStringLiteral("5102 "), QStringLiteral("6102"), QStringLiteral("5102")};
    for (int i = 0; i < nomes.size(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO tipos (codigo, nome, sigla, valor, momento) VALUES (:c, :n, :n, :v, :m)"),
                    {{QStringLiteral("c"), 10 + i},
                     {QStringLiteral("n"), nomes[i]},
                     {QStringLiteral("v"), i % 2 ? 1.25 : 3.0},
                     {QStringLiteral("m"), QDateTime(QDate(2024, 1, 1 + i / 2), QTime(8, 0))}});
    auto compara = [](const tLinhasSql &g, int desde, const QString &sql, const ParametrosSql &params) {
        tLeitorSql l(sql, params);
        int linha = desde;
        for (; l.Proxima(); ++linha) {
            ASSERT_LT(linha, g.Linhas());
            for (int c = 0; c < l.Colunas(); ++c) {
                SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(linha).arg(l.Nome(c)).toStdString());
                EXPECT_EQ(g.Coluna(l.Nome(c)), l.Coluna(l.Nome(c)));
                EXPECT_EQ(g.Nulo(linha, c), l.Nulo(c));
                EXPECT_EQ(g.Texto(linha, c), l.Texto(c));
                EXPECT_EQ(g.TextoAparado(linha, c), l.Texto(c).trimmed());
                EXPECT_EQ(g.Inteiro(linha, c), l.Inteiro(c));
                EXPECT_EQ(moedaOuRecusa([&] { return g.Moeda(linha, c); }), moedaOuRecusa([&] { return l.Moeda(c); }));
                EXPECT_EQ(g.DataHora(linha, c), l.DataHora(c));
            }
        }
        EXPECT_EQ(linha, g.Linhas());
    };
    const QString todas = QStringLiteral("SELECT * FROM tipos WHERE codigo >= :c ORDER BY codigo");
    tLinhasSql g(todas, {{QStringLiteral("c"), 0}});
    compara(g, 0, todas, {{QStringLiteral("c"), 0}});
    const int antes = g.Linhas();
    EXPECT_EQ(antes, 4 + int(nomes.size()));
    g.Acrescenta(todas, {{QStringLiteral("c"), 11}});
    compara(g, antes, todas, {{QStringLiteral("c"), 11}});
    EXPECT_EQ(g.Texto(antes, 1), QStringLiteral("5102"));
    EXPECT_EQ(g.Texto(antes + 1, 1), QStringLiteral("PÇ"));
    EXPECT_EQ(g.Coluna(QStringLiteral("Momento")), 9);
    EXPECT_EQ(g.Coluna(QStringLiteral("nenhuma")), -1);

    const QString calculadas = QStringLiteral("SELECT t.codigo AS chave, t.valor * 2 AS dobro, COALESCE(t.valor, 0) + t.quant AS soma, "
                                              "CASE WHEN t.codigo > 10 THEN t.sigla ELSE NULL END AS sigla_ou_nada, u.nome AS outro "
                                              "FROM tipos t LEFT JOIN tipos u ON u.codigo = t.codigo + 1 ORDER BY t.codigo");
    compara(tLinhasSql(calculadas), 0, calculadas, {});
    EXPECT_EQ(tLinhasSql(QStringLiteral("SELECT codigo FROM tipos WHERE codigo > 99")).Linhas(), 0);

    // marks beside quoted colons, a mark used twice, a bound text with
    // quotes and colons, a null bound; on PostgreSQL casts and a truth value
    const QString marcas = QStringLiteral("SELECT codigo, ':c' AS literal, CAST(:n AS VARCHAR(20)) AS dado, CAST(:z AS VARCHAR(5)) AS nada "
                                          "FROM tipos WHERE codigo >= :c OR codigo = :c ORDER BY codigo");
    const ParametrosSql valores{{QStringLiteral("c"), 11}, {QStringLiteral("n"), QStringLiteral("it's :c \\ \"x\"")}, {QStringLiteral("z"), QVariant()}};
    const tLinhasSql m(marcas, valores);
    compara(m, 0, marcas, valores);
    ASSERT_GT(m.Linhas(), 0);
    EXPECT_EQ(m.Texto(0, 1), QStringLiteral(":c"));
    EXPECT_EQ(m.Texto(0, 2), QStringLiteral("it's :c \\ \"x\""));
    EXPECT_TRUE(m.Nulo(0, 3));
    if (postgres()) {
        const QString pg = QStringLiteral("SELECT codigo::text AS texto, codigo > :c AS maior, momento::date AS dia, "
                                          "CAST(valor AS NUMERIC) AS solto FROM tipos ORDER BY codigo");
        compara(tLinhasSql(pg, {{QStringLiteral("c"), 2}}), 0, pg, {{QStringLiteral("c"), 2}});
    }
}

// Several reads at once give each rows what one read at a time gives, in
// order: right after a read of the driver's, and with a statement whose
// rows go through the driver (a time column) among those into one rows; a
// failing one fails as it would alone.
TEST_F(Leitor, LeiturasJuntasComoUmaAUma)
{
    const QString maiores = QStringLiteral("SELECT codigo, nome, valor, momento FROM tipos WHERE codigo > :c ORDER BY codigo");
    const QString horas = postgres() ? QStringLiteral("SELECT codigo, CAST(momento AS TIME) AS nome, valor, momento FROM tipos "
                                                      "WHERE codigo = :c")
                                     : QStringLiteral("SELECT codigo, nome, valor, momento FROM tipos WHERE codigo = :c");
    const QList<std::pair<QString, ParametrosSql>> consultas{{maiores, {{QStringLiteral("c"), 0}}},
                                                             {maiores, {{QStringLiteral("c"), 2}}},
                                                             {horas, {{QStringLiteral("c"), 1}}},
                                                             {maiores, {{QStringLiteral("c"), 3}}}};
    const auto texto = [](const tLinhasSql &g) {
        QStringList r;
        for (int l = 0; l < g.Linhas(); ++l) {
            QStringList c;
            for (int k = 0; k < g.Colunas(); ++k) c << g.Texto(l, k) << g.Moeda(l, k).toDecimalText(4) << g.DataHora(l, k).toString();
            r << c.join(u'|');
        }
        return r.join(u'\n').toStdString();
    };
    tLinhasSql umaAUma, outra;
    for (int k = 1; k < consultas.size(); ++k) umaAUma.Acrescenta(consultas[k].first, consultas[k].second);
    outra.Acrescenta(consultas[0].first, consultas[0].second);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM tipos ORDER BY codigo"), &q);
    tLinhasSql juntas, primeira;
    SQL_ConsultaLinhasJuntas(consultas, {&primeira, &juntas, &juntas, &juntas});
    EXPECT_EQ(texto(juntas), texto(umaAUma));
    EXPECT_EQ(texto(primeira), texto(outra));
    tLinhasSql a, b;
    try {
        SQL_ConsultaLinhasJuntas({{maiores, {{QStringLiteral("c"), 0}}}, {QStringLiteral("SELECT codigo FROM inexistente"), {}}}, {&a, &b});
        FAIL() << "a missing table was read";
    } catch (const ESqlErroServidor &e) {
        EXPECT_TRUE(e.erroBanco().contains(QLatin1String("inexistente"), Qt::CaseInsensitive)) << e.erroBanco().toStdString();
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT codigo FROM inexistente"));
        EXPECT_TRUE(e.registrado());
    }
    // the connection goes on
    EXPECT_EQ(tLinhasSql(maiores, {{QStringLiteral("c"), 3}}).Linhas(), 1);
    if (!postgres()) return;
    // the connection lost amid the reads: said as lost, the next read opens it again
    tLinhasSql antes, perde, depois;
    try {
        SQL_ConsultaLinhasJuntas({{maiores, {{QStringLiteral("c"), 0}}},
                                  {QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), {}},
                                  {maiores, {{QStringLiteral("c"), 1}}}},
                                 {&antes, &perde, &depois});
        FAIL() << "a lost connection was read";
    } catch (const ESqlErro &erro) {
        EXPECT_TRUE(erro.texto().contains(QLatin1String("perdida"))) << erro.texto().toStdString();
    }
    EXPECT_EQ(tLinhasSql(maiores, {{QStringLiteral("c"), 3}}).Linhas(), 1);
}

// A statement that writes and gives back a column the direct path does not
// convert (bytes) runs once: its row is written once and read back.
TEST_F(Leitor, EscritaComRetornoRodaUmaVezSo)
{
    const QString bytes = postgres() ? QStringLiteral("nome::bytea") : QStringLiteral("CAST(nome AS BLOB)");
    const tLinhasSql g(QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (50, 'UMA VEZ') RETURNING codigo, %1 AS b").arg(bytes));
    ASSERT_EQ(g.Linhas(), 1);
    EXPECT_EQ(g.Inteiro(0, 0), 50);
    tLeitorSql n(QStringLiteral("SELECT COUNT(*) FROM tipos WHERE codigo = 50"));
    ASSERT_TRUE(n.Proxima());
    EXPECT_EQ(n.Inteiro(0), 1);
}

TEST_F(Leitor, VeATransacaoAbertaEReexecutaComOutrosValores)
{
    const QString sql = QStringLiteral("SELECT codigo FROM tipos WHERE codigo >= :c ORDER BY codigo");
    {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (5, 'NOVO')"));
        EXPECT_EQ(codigos(sql, {{QStringLiteral("c"), 4}}), QList<int>({4, 5}));
        // the same text again, with another value: the kept statement takes it
        EXPECT_EQ(codigos(sql, {{QStringLiteral("c"), 3}}), QList<int>({3, 4, 5}));
        // two readers of one text at once, and a write while one is open
        tLeitorSql a(sql, {{QStringLiteral("c"), 5}});
        ASSERT_TRUE(a.Proxima());
        EXPECT_EQ(codigos(sql, {{QStringLiteral("c"), 2}}), QList<int>({2, 3, 4, 5}));
        EXPECT_EQ(a.Inteiro(0), 5);
        EXPECT_FALSE(a.Proxima());
        // rows kept in memory read while a reader is halfway through its
        // rows (PostgreSQL then reads them through the driver)
        tLeitorSql b(sql, {{QStringLiteral("c"), 1}});
        ASSERT_TRUE(b.Proxima());
        const tLinhasSql g(sql, {{QStringLiteral("c"), 3}});
        ASSERT_EQ(g.Linhas(), 3);
        EXPECT_EQ(g.Inteiro(2, 0), 5);
        t.Cancela();
    }
    EXPECT_EQ(codigos(sql, {{QStringLiteral("c"), 4}}), QList<int>({4}));
    // a value left out reads as NULL (no row), not as the last run's value
    if (!postgres()) {
        EXPECT_EQ(codigos(sql), QList<int>());
    }
    // a reader left before its last row lets its table go
    SQL_Executa(QStringLiteral("CREATE TABLE passageira (codigo INT)"));
    SQL_Executa(QStringLiteral("INSERT INTO passageira (codigo) VALUES (1), (2)"));
    {
        tLeitorSql l(QStringLiteral("SELECT codigo FROM passageira WHERE codigo > :c"), {{QStringLiteral("c"), 0}});
        ASSERT_TRUE(l.Proxima());
    }
    EXPECT_NO_THROW(SQL_Executa(QStringLiteral("DROP TABLE passageira")));
    // the kept statements go with the connection and come back with it
    dados().Desconecta();
    ASSERT_TRUE(dados().Conecta());
    EXPECT_EQ(codigos(sql, {{QStringLiteral("c"), 2}}), QList<int>({2, 3, 4}));
}

// Writes sent without waiting (PostgreSQL): their ends read before the
// next statement, which sees them; a batch that fails is undone whole and
// its handler runs then, the transaction going on; a rollback drops a batch
// unread, its handler never run.
TEST_F(Leitor, EscritasSemEsperar)
{
    using Comandos = QList<std::pair<QString, ParametrosSql>>;
    const QString insere = QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (:c, :n)");
    const auto comandos = [&](std::initializer_list<int> codigos) {
        Comandos c;
        for (int k : codigos) c.append({insere, {{QStringLiteral("c"), k}, {QStringLiteral("n"), QStringLiteral("N%1").arg(k)}}});
        return c;
    };
    const QString todos = QStringLiteral("SELECT codigo FROM tipos WHERE codigo >= :c ORDER BY codigo");
    int falhas = 0;
    const auto conta = [&falhas] { ++falhas; };
    // no transaction open, or SQLite: nothing sent
    EXPECT_FALSE(SQL_EnviaSemEsperar(dados(), comandos({60}), conta));
    if (!postgres()) {
        TransacaoSql t;
        EXPECT_FALSE(SQL_EnviaSemEsperar(dados(), comandos({60}), conta));
        EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 10}}), QList<int>());
        return;
    }
    {
        TransacaoSql t;
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({60, 61}), conta));
        // read by the next statement, of any kind
        EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 10}}), QList<int>({60, 61}));
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({62}), conta));
        SQL_Executa(QStringLiteral("UPDATE tipos SET nome = 'OUTRO' WHERE codigo = 62"));
        // the second statement fails (a key already there): the first one
        // undone with it, the handler run before the next statement
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({63, 60, 64}), conta));
        EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 10}}), QList<int>({60, 61, 62}));
        EXPECT_EQ(falhas, 1);
        // a batch that cannot go so (a parameter not given) reads the ends
        // of the one before it first: its caller's own writes then never
        // start with a failure of the earlier batch pending
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({66, 60}), conta));
        EXPECT_FALSE(SQL_EnviaSemEsperar(dados(), Comandos{{insere, {{QStringLiteral("c"), 67}}}}, conta));
        EXPECT_EQ(falhas, 2);
        SQL_Executa(insere, {{QStringLiteral("c"), 65}, {QStringLiteral("n"), QStringLiteral("N65")}});
        t.Confirma();
    }
    EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 10}}), QList<int>({60, 61, 62, 65}));
    EXPECT_EQ(codigos(QStringLiteral("SELECT codigo FROM tipos WHERE nome = :n"), {{QStringLiteral("n"), QStringLiteral("OUTRO")}}),
              QList<int>({62}));
    {
        // a rollback with a batch not read (failing or not)
        TransacaoSql t;
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({70}), conta));
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({71, 60}), conta));
        t.Cancela();
    }
    EXPECT_EQ(falhas, 2);
    EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 66}}), QList<int>());
    {
        // a handler's failure comes out of the end's read
        TransacaoSql t;
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({60}), [] { throw ESqlErro(QStringLiteral("documento 7")); }));
        try {
            SQL_TerminaEnvio(dados());
            FAIL() << "the handler's failure was lost";
        } catch (const ESqlErro &e) {
            EXPECT_EQ(e.texto(), QStringLiteral("documento 7"));
        }
        // nor is it taken for the failure of a statement whose own one is ignored
        ASSERT_TRUE(SQL_EnviaSemEsperar(dados(), comandos({74, 60}), [] { throw ESqlErro(QStringLiteral("documento 8")); }));
        try {
            SQL_Executa(QStringLiteral("UPDATE tipos SET nome = 'N60' WHERE codigo = 60"), false);
            FAIL() << "the handler's failure was lost";
        } catch (const ESqlErro &e) {
            EXPECT_EQ(e.texto(), QStringLiteral("documento 8"));
        }
        SQL_Executa(insere, {{QStringLiteral("c"), 72}, {QStringLiteral("n"), QStringLiteral("N72")}});
        t.Confirma();
    }
    EXPECT_EQ(codigos(todos, {{QStringLiteral("c"), 66}}), QList<int>({72}));
}

// Writes sent without waiting on a connection the server drops (before
// the batch, or while it waits for a row another connection holds): the
// loss is said as such by the send or by the reading of their ends, or the
// batch is dropped with the rollback; either way the connection is marked
// lost and the next action opens it again. A statement with more values
// than the protocol carries is not sent so (its batch would never end).
TEST_F(Leitor, EscritasSemEsperarNumaConexaoPerdida)
{
    if (!postgres()) GTEST_SKIP() << "a server connection";
    using Comandos = QList<std::pair<QString, ParametrosSql>>;
    const QString insere = QStringLiteral("INSERT INTO tipos (codigo, nome) VALUES (:c, :n)");
    const QString escritas = QStringLiteral("SELECT codigo FROM tipos WHERE codigo >= :c OR nome = 'ESPERA'");
    const ParametrosSql desde{{QStringLiteral("c"), 1000}};
    auto outra = SegundaConexao();
    // a third connection watches, outside any transaction: a transaction
    // keeps the server's list of processes it read first
    auto vigia = SegundaConexao();
    qlonglong pid = 0;
    const auto lePid = [&] { pid = tLinhasSql(QStringLiteral("SELECT pg_backend_pid()"), {}).Inteiro(0, 0); };
    // the server's process ended, and gone from its list
    const auto derruba = [&] {
        vigia->LinhasDiretas(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        while (!vigia->LinhasDiretas(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isEmpty()) {
        }
    };
    const auto perdida = [](const std::function<void()> &f) {
        try {
            f();
            ADD_FAILURE() << "reported as done";
        } catch (const ESqlErro &e) {
            EXPECT_TRUE(e.texto().contains(QLatin1String("perdida"))) << e.texto().toStdString();
        }
    };
    int falhas = 0;
    const auto conta = [&falhas] { ++falhas; };
    {
        // lost before a batch long enough that the library finds it while sending
        Comandos muitas;
        for (int k = 0; k < 5000; ++k)
            muitas.append({insere, {{QStringLiteral("c"), 1000 + k}, {QStringLiteral("n"), QString(40, u'x')}}});
        TransacaoSql t;
        lePid();
        derruba();
        perdida([&] {
            SQL_EnviaSemEsperar(dados(), muitas, conta);
            SQL_TerminaEnvio(dados());
        });
    }
    EXPECT_EQ(codigos(escritas, desde), QList<int>());
    for (const bool desfaz : {false, true}) {
        SCOPED_TRACE(desfaz ? "rolled back" : "ends read");
        {
            TransacaoSql t;
            lePid();
            outra->ExecutaDireto(QStringLiteral("BEGIN"));
            outra->ExecutaDireto(QStringLiteral("UPDATE tipos SET nome = 'TRAVA' WHERE codigo = 1"));
            ASSERT_TRUE(SQL_EnviaSemEsperar(dados(),
                                            Comandos{{insere, {{QStringLiteral("c"), 1000}, {QStringLiteral("n"), QStringLiteral("N")}}},
                                                     {QStringLiteral("UPDATE tipos SET nome = 'ESPERA' WHERE codigo = 1"), {}}},
                                            conta));
            while (vigia->LinhasDiretas(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"), {pid})
                       .isEmpty()) {
            }
            derruba();
            outra->ExecutaDireto(QStringLiteral("ROLLBACK"));
            if (!desfaz) perdida([this] { SQL_TerminaEnvio(dados()); });
        }
        EXPECT_EQ(codigos(escritas, desde), QList<int>());
    }
    EXPECT_EQ(falhas, 0);
    {
        TransacaoSql t;
        const QStringList marcas(65536, QStringLiteral(":v"));
        EXPECT_FALSE(SQL_EnviaSemEsperar(dados(),
                                         Comandos{{QStringLiteral("DELETE FROM tipos WHERE codigo IN (%1)").arg(marcas.join(u',')),
                                                   {{QStringLiteral("v"), 1}}}},
                                         conta));
        EXPECT_EQ(codigos(QStringLiteral("SELECT codigo FROM tipos WHERE codigo < :c"), {{QStringLiteral("c"), 3}}), QList<int>({1, 2}));
        t.Confirma();
    }
}

TEST_F(Leitor, FalhaComOTextoDoBancoERegistraEmSqlErr)
{
    const QString sql = QStringLiteral("SELECT codigo FROM inexistente WHERE codigo = :c");
    try {
        tLeitorSql l(sql, {{QStringLiteral("c"), 1}});
        while (l.Proxima()) {
        }
        FAIL() << "a missing table was read";
    } catch (const ESqlErroServidor &e) {
        EXPECT_TRUE(e.erroBanco().contains(QLatin1String("inexistente"), Qt::CaseInsensitive)) << e.erroBanco().toStdString();
        EXPECT_EQ(e.sql(), sql);
        EXPECT_TRUE(e.registrado());
    }
    QFile err(SQL_ArquivoErro());
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(err.readAll()).contains(QLatin1String("inexistente")));
    err.close();

    // a consult read through the reader, into a dataset or into kept rows,
    // fails as a consult does: the statement shown, the error written once
    const std::function<void()> consultas[] = {
        [&] { SQL_ConsultaDireta(sql, {{QStringLiteral("c"), 1}}); },
        [&] {
            tLinhasSql linhas;
            SQL_ConsultaLinhas(sql, {{QStringLiteral("c"), 1}}, linhas);
        }};
    for (const auto &consulta : consultas) {
        ASSERT_TRUE(QFile::remove(SQL_ArquivoErro()));
        mensagens.limpa();
        EXPECT_THROW(consulta(), ESqlErroServidor);
        ASSERT_EQ(mensagens.textos().size(), 1);
        EXPECT_TRUE(mensagens.textos().first().startsWith(QStringLiteral("Falha ao validar a seguinte instrução SQL:")));
        ASSERT_TRUE(err.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(err.readAll()).count(QLatin1String("FROM inexistente")), 1);
        err.close();
    }
    // the connection goes on (on PostgreSQL outside a transaction too)
    EXPECT_EQ(codigos(QStringLiteral("SELECT codigo FROM tipos WHERE codigo < :c ORDER BY codigo"), {{QStringLiteral("c"), 3}}),
              QList<int>({1, 2}));
}
