/*
 * Brings a database's schema and a few fixed rows up to the program's version, or builds a new
 * database with that schema. ProcessarRelat is the ordinary run: it reads the stored version,
 * creates missing tables, adds columns in numbered batches, drops retired columns and writes the
 * new version last. criaBancoNovo wraps that same run, but first merges the later additions into
 * the table definitions, so that many steps then find their work done. ProcessaTable loads one
 * table's columns for temTabela and temColuna, and versao_ keeps the starting version that the
 * gates compare with. The sets filled while tables are made tell CriaCampo, executa and
 * executaSeguintes what already exists or was left out.
 */
#include "maintenance/schema/AtuBancoDados.h"

#include "frame/app/Senha.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Segredos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QRegularExpression>
#include <cctype>

namespace esquema {

// Written to the VERSAO flag at the end of a finished run and read back as versao_ by the next
// one. Gates compare it as text, so a gate of 9.5.1 still opens for a database at 9.5.
const QString tAtuBancoDados::versaoPrograma = QStringLiteral("9.5");
const QString tAtuBancoDados::numeroCompilacao = QStringLiteral("2");

bool versaoAteh(const QString &versaoBanco, const QString &versao)
{
    return QString::compare(versaoBanco, versao, Qt::CaseSensitive) <= 0;
}

namespace {

// SQLite checks foreign keys row by row and cascades them on a DROP TABLE;
// a table rebuild must run with them off. The setting can only change
// outside a transaction, so the run turns them off for its whole length.
class ChavesEstrangeirasDesligadas
{
public:
    explicit ChavesEstrangeirasDesligadas(Banco &b) : b_(b)
    {
        // Inside an open transaction the guard does nothing, and ligadas_ stays false. That is the
        // case of the guard ProcessarRelat makes while criaBancoNovo is running: the outer guard
        // has already turned the keys off and is the one to turn them on again.
        if (b_.motor() != Motor::SQLite || b_.nivelTransacao() > 0)
            return;
        // Only a setting found on is turned off and later restored; a connection that works with
        // the keys off keeps them off.
        ligadas_ = b_.valor(QStringLiteral("PRAGMA foreign_keys")).toInt() != 0;
        if (ligadas_)
            b_.executa(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~ChavesEstrangeirasDesligadas()
    {
        if (ligadas_ && b_.nivelTransacao() == 0)
            b_.tenta(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

private:
    Banco &b_;
    bool ligadas_ = false;
};

}  // namespace

// Fills the hooks with their working defaults, so that a caller can replace single ones before the
// run. The lambdas made here for the frame's tables keep a pointer into the database object, which
// must outlive this one.
tAtuBancoDados::tAtuBancoDados(Banco &banco) : banco_(banco), cat_(banco)
{
    leConfig = [](const QString &chave) { return LeConfig(chave); };
    leFlag = [](const QString &nome) { return SQL_FlagDB(nome); };
    gravaFlag = [](const QString &nome, const QString &valor) {
        QString saida;
        SQL_FlagDB(nome, valor, saida);
    };
    // Only a BancoDados carries the frame's data module. For another kind of Banco the hook stays
    // empty, which is why execDiversos and criaBancoNovo test it before calling.
    if (auto *bd = dynamic_cast<BancoDados *>(&banco)) {
        TDados *d = &bd->dados();
        criaTabelasProprias = [d] { CriaTabelasDoFrame(*d); };
    }
    rotinaRegistrada = [](const QString &nome) { return BuscaRotina(nome) != nullptr; };
    embaralha = [](const QString &texto) { return Embaralha(texto, true, 0); };
    desembaralha = [](const QString &texto) { return Embaralha(texto, false, 0); };
    // Answers no until the hook is replaced, so by default a run skips the on-line tables and its
    // closing text says there was no connection.
    internetDisponivel = [] { return false; };
    // Takes a copy of the loader as it stands now: one registered after this object is built is
    // not seen by it.
    carregaTabelasOnLine = CarregadorTabelasOnLine();
    gravaSegredoFilial = [](const QString &nome, int filial, const QString &valor) {
        return GravaSegredoFilial(nome, filial, valor);
    };
    leSegredoFilial = [](const QString &nome, int filial) { return LeSegredoFilial(nome, filial); };
}

// Returns a reference that can be assigned to, so the loader is registered by writing through it.
// Being a local static, it is built on first use, and code that registers during start-up does not
// depend on the order in which files are initialised.
std::function<void()> &CarregadorTabelasOnLine()
{
    static std::function<void()> carregador;
    return carregador;
}

void tAtuBancoDados::alo(const QString &texto)
{
    // Kept in mensagens besides being shown, so that the messages of a run can still be read after
    // it.
    mensagens << texto;
    Alo(texto);
}

void tAtuBancoDados::status(const QString &texto)
{
    MsgStatus(texto);
}

// ---------------------------------------------------------------- primitives

void tAtuBancoDados::ProcessaTable(const QString &tabela)
{
    // Loads the one table that temTabela, temColuna and cacheColunas answer for. Each call
    // replaces the previous table, so a step has to call it again after another method has read a
    // different one, and after changing the columns if it means to test them anew.
    tabelaLida_ = tabela.trimmed().toUpper();
    colunasLidas_ = cat_.colunas(tabelaLida_);
    cache_.clear();
    cacheFeito_ = false;
}

const QString &tAtuBancoDados::cacheColunas() const
{
    // the text is put together only when asked for: most steps only test
    // for a table or a column
    if (!cacheFeito_) {
        // Builds one line per column in the form TABLE|COLUMN|TYPE|PRECISION|SCALE. The flag is a
        // member of its own because a table that does not exist gives an empty text, which could
        // not be told from one not built yet.
        cacheFeito_ = true;
        for (const auto &c : colunasLidas_)
            cache_ += tabelaLida_ + QLatin1Char('|') + c.nome + QLatin1Char('|') + c.tipo.nome + QLatin1Char('|')
                      + c.tipo.precisao + QLatin1Char('|') + c.tipo.escala + QLatin1Char('\n');
    }
    return cache_;
}

bool tAtuBancoDados::temTabela(const QString &tabela) const
{
    // An empty column list is how a missing table shows. The answer is also false for a table
    // other than the last one read, even if that table exists.
    return !colunasLidas_.isEmpty() && tabela.trimmed().compare(tabelaLida_, Qt::CaseInsensitive) == 0;
}

bool tAtuBancoDados::temColuna(const QString &tabela, const QString &coluna) const
{
    if (!temTabela(tabela))
        return false;
    // The argument is brought to upper case and then compared exactly, which relies on the
    // catalogue's column names being in upper case.
    const QString c = coluna.trimmed().toUpper();
    for (const auto &x : colunasLidas_)
        if (x.nome == c)
            return true;
    return false;
}

QString tAtuBancoDados::substitui(const QString &sql)
{
    // Statements without a brace skip the configuration reads. The placeholders are matched in the
    // exact case written here, and an unknown one stays in the text as it is.
    if (!sql.contains(QLatin1Char('{')))
        return sql;
    QString s = sql;
    // Goes in as a bare number: a configuration value that is empty or not a number becomes 0.
    if (s.contains(QLatin1String("{IDESTABELECIMENTO}")))
        s.replace(QLatin1String("{IDESTABELECIMENTO}"),
                  QString::number(leConfig(QStringLiteral("IDESTABELECIMENTO")).trimmed().toInt()));
    if (s.contains(QLatin1String("{fiscoEnquadrado}")))
        // the framing code read as a number (0 when empty), written as text
        s.replace(QLatin1String("{fiscoEnquadrado}"),
                  literal(QString::number(leConfig(QStringLiteral("fiscoEnquadrado")).trimmed().toInt())));
    // Unlike the two values above, this one is not read as a number: the trimmed text goes in
    // through literal().
    if (s.contains(QLatin1String("{OpEstoquePre}")))
        s.replace(QLatin1String("{OpEstoquePre}"), literal(leConfig(QStringLiteral("OpEstoquePre")).trimmed()));
    return s;
}

namespace {
const QRegularExpression &reAdicionaRestricao();
QString tabelaDoUpdate(const QString &stmt);
}  // namespace

void tAtuBancoDados::executa(const QString &sql)
{
    // Group 1 is the table and group 2 the clause from the word CONSTRAINT to the end. The dot
    // also matches line breaks, so a constraint written over several lines is recognised whole.
    static const QRegularExpression restricao(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ADD\s+(CONSTRAINT\s+.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The placeholders are filled in before the match, so the constraint test and the catalogue
    // see the final text.
    const QString s = substitui(sql);
    const auto m = restricao.match(s);
    if (m.hasMatch()) {
        // a new SQLite database got it with the table already
        if (bancoNovo_ && banco_.motor() == Motor::SQLite) {
            // The longer pattern also captures the constraint's name. It is looked up among those
            // ddlDaTabela wrote into the CREATE TABLE, then in the catalogue; adding it a second
            // time would fail or make a duplicate.
            const auto n = reAdicionaRestricao().match(s);
            if (n.hasMatch()
                && (restricoesNaTabela_.contains(n.captured(3).toUpper()) || cat_.existeObjeto(n.captured(3))))
                return;
        }
        // Constraints go to the catalogue as table and clause instead of being run as written, so
        // the way of adding one is left to it.
        cat_.adicionaRestricao(m.captured(1), m.captured(2).trimmed());
        return;
    }
    cat_.executaDdl(s);
}

void tAtuBancoDados::executaSeguintes(const QString &texto)
{
    QString resto = texto.trimmed();
    while (!resto.trimmed().isEmpty()) {
        // The text is cut at each semicolon without regard to quotes, so a follow-up statement
        // must not hold a semicolon inside a literal.
        const int p = resto.indexOf(QLatin1Char(';'));
        const QString stmt = p < 0 ? resto : resto.left(p);
        resto = p < 0 ? QString() : resto.mid(p + 1).trimmed();
        // Two semicolons in a row or one at the end give an empty piece, which is passed over. So
        // is an UPDATE that only concerns columns the new database was made without.
        if (stmt.trimmed().isEmpty() || dispensavelNoBancoNovo(stmt.trimmed()))
            continue;
        // The target list is filled only while campos runs on a new PostgreSQL database; elsewhere
        // this whole block is skipped and each remaining statement runs.
        if (!alvosDoLote_.isEmpty()) {
            const QString alvo = tabelaDoUpdate(stmt.trimmed());
            // An UPDATE of a table without rows changes nothing, so it is not sent. A table that
            // does not exist is not in the set, and its UPDATE still runs and reports the error.
            if (!alvo.isEmpty() && alvosDoLote_.contains(alvo) && semLinhasNoLote(alvo))
                continue;
            // what runs may write rows: any statement but an index, a change
            // of a table's structure, a drop or an UPDATE (an UPDATE too
            // where a trigger may write elsewhere)
            static const QRegularExpression estrutura(
                QStringLiteral(R"(^\s*(CREATE\s+(UNIQUE\s+)?INDEX|ALTER\s+TABLE|DROP\s+(INDEX|TABLE|VIEW|TRIGGER|FUNCTION))\b)"),
                QRegularExpression::CaseInsensitiveOption);
            // Forgets the list of empty tables before a statement that may put rows in one, so the
            // next UPDATE asks again. An INSERT clears it, a CREATE INDEX does not, and an UPDATE
            // clears it only when the database has triggers. Without this, an UPDATE after an
            // INSERT into its table could be skipped wrongly.
            if (alvo.isEmpty() ? !estrutura.match(stmt).hasMatch() : alvosComGatilhos_) alvosSabidos_ = false;
        }
        executa(stmt.trimmed());
    }
}

bool tAtuBancoDados::semLinhasNoLote(const QString &tabela)
{
    // The answer for the whole batch is fetched in one query and kept until executaSeguintes or
    // the end of campos marks it as out of date, which saves a query per UPDATE.
    if (!alvosSabidos_) {
        // every target at once: those that exist and have no row
        QStringList nomes;
        for (const QString &t : std::as_const(alvosDoLote_))
            nomes << literal(t);
        // In the query, to_regclass drops the names that are not tables yet, and query_to_xml runs
        // a one-row SELECT on each of the others: an empty text means no row was found. The second
        // SELECT adds the marker row when a trigger exists that is not an internal one, such as
        // those behind foreign keys.
        alvosSemLinhas_.clear();
        alvosComGatilhos_ = false;
        // (a name in lower case cannot be a table's: it marks the triggers)
        for (const auto &l : banco_.linhas(
                 QStringLiteral("SELECT t FROM unnest(ARRAY[%1]::text[]) t WHERE to_regclass(lower(t)) IS NOT NULL AND "
                                "query_to_xml(format('SELECT 1 FROM %I LIMIT 1', lower(t)), false, true, '')::text = '' "
                                "UNION ALL SELECT 'gatilhos' WHERE EXISTS (SELECT 1 FROM pg_trigger WHERE NOT tgisinternal)")
                     .arg(nomes.join(QLatin1Char(','))))) {
            const QString t = l.value(0).toString();
            if (t == QLatin1String("gatilhos")) alvosComGatilhos_ = true;
            else alvosSemLinhas_.insert(t.toUpper());
        }
        alvosSabidos_ = true;
    }
    // True only for a table that existed and was empty when the list was read; an unknown name
    // gives false, and the statement runs.
    return alvosSemLinhas_.contains(tabela);
}

// Adds one column and runs the statements that follow it, as a unit. Returns true when the column
// is new, including one that came with its table on a new database, and false when it was there
// before or is left out on purpose. The follow-ups are therefore not repeated on a database that
// already has the column.
bool tAtuBancoDados::CriaCampo(const QString &tabela, const QString &coluna, const QString &tipo,
                               const QString &precisao, const QString &seguintes, const QString &sufixo)
{
    const QString t = tabela.trimmed().toUpper();
    const QString c = coluna.trimmed().toUpper();
    const QString ty = tipo.trimmed().toUpper();
    status(QStringLiteral("Implementação de Campo - %1.%2.%3").arg(t, c, ty));
    ProcessaTable(t);
    const QString chave = t + QLatin1Char('|') + c;
    // comAdicoes decided that this column would be dropped again at the end of the run; adding it
    // here would only give apagaCamposRetirados something to remove.
    if (bancoNovo_ && omitidas_.contains(chave))
        return false;
    const bool tem = temColuna(t, c);
    // remove() takes the mark away and tells whether it was there, so a pre-made column counts as
    // new once. A second step for the same column finds no mark and returns false.
    const bool preCriada = tem && preCriadas_.remove(chave);
    if (tem && !preCriada)
        return false;
    // made with its table and nothing to follow: nothing to run
    if (preCriada && seguintes.trimmed().isEmpty())
        return true;
    // Column and follow-ups succeed or fail together. If a follow-up failed and the column stayed,
    // the next run would find the column and never run the follow-ups.
    try {
        // A new database made in a transaction of its own, which any failure
        // undoes whole: a savepoint here would keep nothing.
        TransacaoSql transacao(banco_.dados(), bancoNovo_ && transacaoPropria_
                                                   ? TransacaoSql::Aninhamento::Junta
                                                   : TransacaoSql::Aninhamento::PontoDeSalvamento);
        // A column made with its table skips only the ADD; its follow-ups, such as an index or a
        // fill of values, still have to run.
        if (!preCriada)
            cat_.adicionaColuna(t, c, leTipo(ty, precisao), sufixo);
        executaSeguintes(seguintes);
        transacao.Confirma();
    } catch (...) {
        // The transaction object has been destroyed by the time this handler runs, so the alert is
        // shown after it has ended. The error goes on and stops the run.
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    return true;
}

void tAtuBancoDados::ApagaCampo(const QString &tabela, const QStringList &colunas)
{
    status(QStringLiteral("Apagando campos de ") + tabela);
    const QString t = tabela.trimmed().toUpper();
    // The columns are read once, before the loop, and the list is not refreshed after a drop, so a
    // column should appear only once in the list given.
    ProcessaTable(t);
    for (const auto &col : colunas) {
        const QString c = col.trimmed().toUpper();
        status(QStringLiteral("Apagando %1 de %2").arg(c, t));
        // Columns already gone are passed over, so the step can be repeated and does nothing on a
        // database made without them.
        if (!temColuna(t, c))
            continue;
        cat_.removeColuna(t, c);
        // The rows about a dropped column go with it, so that FIELDSCON does not describe a column
        // that no longer exists. The table is tested first because a database may lack it.
        if (cat_.existeTabela(QStringLiteral("FIELDSCON")))
            banco_.linhas(QStringLiteral("DELETE FROM FIELDSCON WHERE TABELA = ? AND CAMPO = ?"), {t, c});
    }
}

bool tAtuBancoDados::checaStored(const QString &nome)
{
    // The stored routines are C++ routines of the frame's registry.
    return rotinaRegistrada && rotinaRegistrada(nome.trimmed());
}

void tAtuBancoDados::ApagaStored(const QString &)
{
    // Registered routines are part of the program: nothing to drop.
}

bool tAtuBancoDados::checaObjeto(const QString &nome)
{
    return cat_.existeObjeto(nome);
}

bool tAtuBancoDados::st(const QString &versao)
{
    // The gate opens when the database's version is at or before the given one. At 8.5 the gate
    // 8.1.1 stays shut and 8.9.1 opens. The unset version 0.00.00 opens each gate used here, and
    // versao_ does not change during the run, so later steps see the same starting point.
    if (!versaoAteh(versao_, versao))
        return false;
    status(QStringLiteral("Efetivando ajustes anterior a versão %1 ...").arg(versao));
    return true;
}

void tAtuBancoDados::ExecutaAlteracao(const QString &sql, bool levanta)
{
    // Goes through the other overload, so a single statement gets the same treatment of savepoints
    // and failures as a group.
    ExecutaAlteracao([&] { executa(sql); }, levanta);
}

// Runs an action whose failure may be tolerated. With levanta true an error reaches the caller;
// with false an ErroSql is swallowed, while other exceptions still pass through.
void tAtuBancoDados::ExecutaAlteracao(const std::function<void()> &acao, bool levanta)
{
    // A new database made in a transaction of its own, which a failure that
    // stops the run undoes whole: a savepoint here would keep nothing.
    if (levanta && bancoNovo_ && transacaoPropria_) {
        acao();
        return;
    }
    if (levanta || banco_.nivelTransacao() > 0) {
        // under a savepoint so that a skipped failure leaves the transaction usable
        try {
            // In PostgreSQL a failed statement makes the rest of the transaction unusable until it
            // goes back to a savepoint, so swallowing the error alone would not be enough.
            TransacaoSql ponto(banco_.dados(), TransacaoSql::Aninhamento::PontoDeSalvamento);
            acao();
            ponto.Confirma();
        } catch (const ErroSql &) {
            if (levanta)
                throw;
        }
        return;
    }
    // Reached only outside a transaction and with failures tolerated. No transaction is opened
    // here, so what the action finished before its failure is not undone by this method.
    try {
        acao();
    } catch (const ErroSql &) {
    }
}

void tAtuBancoDados::lblTabOnLine(const QString &texto, const QColor &cor)
{
    // Text and colour are kept even without a listener, so a window attached later can still read
    // the last state.
    rotuloTexto = texto.trimmed();
    rotuloCor = cor;
    if (rotuloOnLine)
        rotuloOnLine(rotuloTexto, cor);
}

// ---------------------------------------------------------------- table steps

void tAtuBancoDados::criaSeFalta(const Tabela &t, const QString &texto)
{
    // An empty text means that no status is shown, which is how reconstroi avoids announcing the
    // same table twice.
    if (!texto.isEmpty())
        status(texto);
    // Creates one table from its definition, or completes one that is there. It does not compare
    // columns: new columns on an old table are the work of the numbered batches in campos.
    const QString nome = QString::fromLatin1(t.nome);
    ProcessaTable(nome);
    // The table, its indexes and constraints and its first rows land
    // together or not at all; a table found (left by an earlier run) gets
    // whatever of its indexes and constraints it lacks.
    TransacaoSql transacao(banco_.dados());
    if (temTabela(nome)) {
        for (const ObjetoDaTabela &o : objetosDaTabela(banco_.motor(), t)) {
            // Constraints and indexes are looked up by name, so one that exists under the same
            // name but with other columns is left as it is.
            if (o.restricao ? cat_.existeObjeto(o.nome) : cat_.existeIndice(o.nome))
                continue;
            if (o.restricao)
                cat_.adicionaRestricao(nome, o.ddl);
            else
                cat_.executaDdl(o.ddl);
        }
        // Done for a table found too, since its counter may be missing or lag behind the codes in
        // use.
        if (nome == QLatin1String("GR_CNTCUSTO"))
            contadorDosCentros();
        transacao.Confirma();
        return;
    }
    // On a new database this uses the definition with the later additions merged in; on an old one
    // it uses the definition as it stands, and the batches add the rest.
    criaDaDefinicao(t);
    // Seeds the digits 1 to 9, each mapped to itself; arg() puts the same digit in both places of
    // the statement. The rows are written only when the table is created, so later changes to them
    // are kept.
    if (nome == QLatin1String("SYS_ARREDONDAPRECO")) {
        for (int d = 1; d <= 9; ++d)
            executa(QStringLiteral("INSERT INTO SYS_ARREDONDAPRECO (VALOR, VALOR_ARREDONDADO) VALUES ('%1', '%1')").arg(d));
    } else if (nome == QLatin1String("GR_CNTCUSTO")) {
        // the default cost centre, which the ledger items fall back to
        executa(QStringLiteral("INSERT INTO GR_CNTCUSTO (CODIGO, NOME) VALUES (1, 'GERAL')"));
        contadorDosCentros();
    }
    transacao.Confirma();
}

// The register numbers new cost centres from the table's counter (its name
// cut to the counter's 8 characters), which holds the next number to hand
// out: it must lie past every centre already there, GERAL included, or the
// register's first save collides with one and can never succeed.
void tAtuBancoDados::contadorDosCentros()
{
    if (!cat_.existeTabela(QStringLiteral("ULTREG")))
        return;
    // A missing counter starts one past the highest code: with only GERAL, code 1, it becomes 2.
    // COALESCE covers an empty table, where MAX gives NULL and the counter starts at 1.
    executa(QStringLiteral("INSERT INTO ULTREG (TABELA, CODIGO) SELECT 'GR_CNTCU', m.proximo "
                           "FROM (SELECT COALESCE(MAX(CODIGO), 0) + 1 AS proximo FROM GR_CNTCUSTO) m "
                           "WHERE NOT EXISTS (SELECT 1 FROM ULTREG WHERE TABELA = 'GR_CNTCU')"));
    // A counter that lags is raised, never lowered: with centres up to 5, a counter of 3 becomes 6
    // and one of 9 stays. A NULL counter is treated as 1. With no centres the comparison gives
    // NULL and nothing is updated.
    executa(QStringLiteral("UPDATE ULTREG SET CODIGO = (SELECT MAX(CODIGO) + 1 FROM GR_CNTCUSTO) "
                           "WHERE TABELA = 'GR_CNTCU' AND COALESCE(CODIGO, 1) <= (SELECT MAX(CODIGO) FROM GR_CNTCUSTO)"));
}

// Payables and receivables name a bearer, and the purchases' payables
// refuse to go without one: a database with no bearer at all (a new one, or
// one whose bearers were all removed) gets the firm's own portfolio, and
// the register's counter lies past it.
void tAtuBancoDados::portadorPadrao()
{
    if (!cat_.existeTabela(QStringLiteral("PORTADOR")))
        return;
    // One bearer of any kind is enough to leave the table alone, so the fixed code 1 below cannot
    // collide with an existing row.
    if (banco_.valor(QStringLiteral("SELECT count(*) FROM PORTADOR")).toInt() > 0)
        return;
    ProcessaTable(QStringLiteral("PORTADOR"));
    // RELANCPAG is a column that a database may or may not have at this point, so the INSERT names
    // it only when it is there.
    if (temColuna(QStringLiteral("PORTADOR"), QStringLiteral("RELANCPAG")))
        executa(QStringLiteral("INSERT INTO PORTADOR (CODIGO, NOME, RELANCPAG) VALUES (1, 'CARTEIRA', '0')"));
    else
        executa(QStringLiteral("INSERT INTO PORTADOR (CODIGO, NOME) VALUES (1, 'CARTEIRA')"));
    if (!cat_.existeTabela(QStringLiteral("ULTREG")))
        return;
    executa(QStringLiteral("INSERT INTO ULTREG (TABELA, CODIGO) SELECT 'PORTADOR', 2 "
                           "WHERE NOT EXISTS (SELECT 1 FROM ULTREG WHERE TABELA = 'PORTADOR')"));
    // An existing counter is raised only from NULL, 1 or less. Where earlier bearers were removed
    // and the counter stands at 40, it stays at 40 and old codes are not handed out again.
    executa(QStringLiteral("UPDATE ULTREG SET CODIGO = 2 WHERE TABELA = 'PORTADOR' AND COALESCE(CODIGO, 1) <= 1"));
}

void tAtuBancoDados::reconstroi(const char *tabela, const QString &gate, const QString &status1, const QString &status2)
{
    // Replaces a table whose layout changed, for databases up to the gate version. The old table
    // is dropped with its rows, so this suits only tables whose contents may be lost. Above the
    // gate nothing happens, not even the creation of a missing table.
    if (!st(gate))
        return;
    const QString t = QString::fromLatin1(tabela);
    status(status1);
    ProcessaTable(t);
    bool refaz = temTabela(t);
    // The service log is filled by outside services and its gate lies above
    // the version a finished run writes: only a database older than this
    // version gets the table anew, a current one keeps its rows.
    if (t == QLatin1String("SYS_LOGSERVICE") && QString::compare(versao_, versaoPrograma, Qt::CaseSensitive) >= 0)
        refaz = false;
    // After the drop, criaSeFalta reads the columns again, finds no table and creates it. When the
    // drop was held back, it only adds missing indexes and constraints.
    if (refaz)
        executa(QStringLiteral("DROP TABLE ") + t);
    // The result of tabelaPorNome is dereferenced directly, so a name passed here needs a table
    // definition.
    criaSeFalta(*tabelaPorNome(t), status2);
}

void tAtuBancoDados::novasTabelas()
{
    struct E { const char *tabela; const char *texto; };
    // A table named here needs a definition that tabelaPorNome can find. The list is gone through
    // on each run, whatever the version, since criaSeFalta leaves the rows of existing tables
    // alone.
    static const E lista[] = {
        {"AT_RNEIO_DEV", "Criando AT_RNEIO_DEV..."},
        {"AT_VISITA", "Criando AT_VISITAS..."},
        {"AT_VISITAI", "Criando AT_VISITAI..."},
        {"RAZALOJA_IDEV", "Criando RAZALOJA_IDEV..."},
        {"ESTCFOP", "Criando ESTCFOP..."},
        {"SYS_ICMSINTERUF", "Criando SYS_ICMSINTERUF..."},
        {"SYS_NFCE", "Criando SYS_NFCE..."},
        {"ESTICMSINTERUF", "Criando ESTICMSINTERUF..."},
        {"SYS_INTEGRA", "Criando SYS_INTEGRA..."},
        {"SYS_TEFADMC", "Criando SYS_TEFADMC..."},
        {"SIMILAR", "Criando SIMILAR..."},
        {"ESTNATRECPISCOF", "Criando ESTNATRECPISCOF..."},
        {"AT_FUNARIO_SGRUPOAFV", "Criando AT_FUNARIO_SGRUPOAFV..."},
        {"AT_FUNARIO_VENDORADICAFV", "Criando AT_FUNARIO_VENDORADICAFV..."},
        {"EVENTOS_NFCE", "Criando EVENTOS_NFCE..."},
        {"METASSERVICO", "Criando METASSERVICO..."},
        {"EST_PRECOPORQUANT", "Criando EST_PRECOPORQUANT..."},
    };
    for (const auto &e : lista)
        criaSeFalta(*tabelaPorNome(QString::fromLatin1(e.tabela)), QString::fromUtf8(e.texto));
    // Both rebuilds are gated: a database at 8.5 keeps its CURVAABC but gets
    // FC_MDFE_LOCAL_CHAVEMANUAL anew, and one at 9.5 keeps both.
    reconstroi("CURVAABC", QStringLiteral("8.1.1"), QStringLiteral("Verificando CURVAABC..."),
               QStringLiteral("Criando Tabela CURVAABC..."));
    reconstroi("FC_MDFE_LOCAL_CHAVEMANUAL", QStringLiteral("8.9.1"),
               QStringLiteral("Verificando FC_MDFE_LOCAL_CHAVEMANUAL..."),
               QStringLiteral("Criando Tabela FC_MDFE_LOCAL_CHAVEMANUAL..."));
}

void tAtuBancoDados::novasTabelas2()
{
    struct E { const char *tabela; const char *texto; };
    static const E lista1[] = {
        {"SYS_PDVLOG", "Criando SYS_PDVLOG..."},
        {"SYS_REFPRODCOMPRA", "Criando SYS_REFPRODCOMPRA..."},
        {"ESTENCOMENDA", "Criando ESTENCOMENDA..."},
        {"FISCO_PLANOCONTACONTABIL", "Criando tabela FISCO_PLANOCONTACONTABIL..."},
        {"VEICULOTRANSPORTE", "Criando VEICULOTRANSPORTE..."},
        {"FC_MDFE", "Criando FC_MDFE..."},
        {"FC_MDFE_LOCALCARREGAMENTOS", "Criando FC_MDFE_LOCALCARREGAMENTOS..."},
        {"FC_MDFE_CONDUTORES", "Criando FC_MDFE_CONDUTORES..."},
        {"FC_MDFE_NFS", "Criando FC_MDFE_NFS..."},
        {"FC_MDFE_CTES", "Criando FC_MDFE_CTES..."},
        {"FC_MDFE_PERCURSOS", "Criando FC_MDFE_PERCURSOS..."},
        {"SYS_ARREDONDAPRECO", "Criando SYS_ARREDONDAPRECO..."},
        {"IDEVOLUC_TMP", "Criando IDEVOLUC_TMP..."},
        {"EST_COMISSAOPORDESC", "Criando EST_COMISSAOPORDESC..."},
        {"ESTOQUE_AUX", "Criando ESTOQUE_AUX..."},
        {"ESTCODEMB", "Criando Tabela EstCodEmb..."},
        {"FC_ESTORNOCREDITODEBITO", "Criando FC_ESTORNOCREDITODEBITO..."},
    };
    for (const auto &e : lista1)
        criaSeFalta(*tabelaPorNome(QString::fromLatin1(e.tabela)), QString::fromUtf8(e.texto));
    // The empty second text leaves a single status line for this table, here and in the last
    // rebuild of this method.
    reconstroi("STATUS_PROCESSAMENTO_VENDA_CONCILIADOR", QStringLiteral("9.2.1"),
               QStringLiteral("Criando STATUS_PROCESSAMENTO_VENDA_CONCILIADOR..."), QString());
    static const E lista2[] = {
        {"GR_RATEIOPLACON", "Criando GR_RATEIOPLACON..."},
        {"RECIBOS", "Criando RECIBOS..."},
        {"CHPAG", "Criando CHPAG..."},
        {"BORDCH", "Criando BORDCH..."},
        {"ESTROTA", "Criando ESTROTA..."},
        {"AT_FUNARIO_EQUIPESUPERVISOR", "Criando AT_FUNARIO_EQUIPESUPERVISOR..."},
        {"AT_FUNARIO_FILIAL", "Criando AT_FUNARIO_FILIAL..."},
        {"EST_RENDIMENTO_ABATE", "Criando EST_RENDIMENTO_ABATE..."},
        {"EST_MOV_ABATE", "Criando Tabela EST_MOV_ABATE..."},
        {"FC_PARAMSIMPLES", "Criando FC_PARAMSIMPLES..."},
        {"AT_LOCENTREG", "Criando AT_LOCENTREG..."},
        {"COTACAO", "Criando COTACAO..."},
        {"VNDCAMP_V", "Criando VNDCAMP_V..."},
        {"VNDCAMP_I", "Criando VNDCAMP_I..."},
        {"VNDCAMP_P", "Criando VNDCAMP_P..."},
    };
    for (const auto &e : lista2)
        criaSeFalta(*tabelaPorNome(QString::fromLatin1(e.tabela)), QString::fromUtf8(e.texto));
    reconstroi("SYS_LOGSERVICE", QStringLiteral("9.5.1"), QStringLiteral("Criando tabela SYS_LOGSERVICE..."), QString());
}

void tAtuBancoDados::execDiversos()
{
    // Runs ungated, so user 1 is named ADMIN again by each run even if renamed in between.
    executa(QStringLiteral("UPDATE USUARIO SET NOME = 'ADMIN' WHERE CODIGO = 1"));
    if (QString::compare(versao_, QStringLiteral("2.02.55"), Qt::CaseSensitive) < 0) {
        // ExecutaAlteracao swallows the error, so the action notes it here first and then throws
        // again; without the second throw the savepoint would be confirmed instead of undone.
        bool ok = true;
        ExecutaAlteracao([&] {
            try {
                executa(QStringLiteral("UPDATE FC_NF SET OPERACAO = 'SA'"));
            } catch (const ErroSql &) {
                ok = false;
                throw;
            }
        }, false);
        if (!ok)
            alo(QStringLiteral("Falha ao efetivar atualizações gerais."));
    }
    novasTabelas();

    // A group of 0 marks a table to be dropped if found and not created again. The other groups
    // only choose the wording of the status when no text is given.
    struct E { const char *tabela; int grupo; const char *texto; };
    static const E lista[] = {
        {"COMPRADV", 1, nullptr}, {"ITEMSE", 1, nullptr}, {"RAZALOJA_FU", 1, nullptr}, {"DAVPRE_IF", 1, nullptr},
        {"FC_ECFX", 1, nullptr}, {"LOGVND1", 1, nullptr}, {"LOGDEVOLUC", 1, nullptr}, {"IBPT_NCM", 1, nullptr}, {"FC_REGRAW1", 1, nullptr}, {"FC_REGRAW2", 1, nullptr},
        {"FISCOCEST", 1, nullptr}, {"AT_PEDIDOI", 1, "Criando AT_PEDIDOI e vinculados..."},
        {"INDEXADOR", 1, nullptr}, {"FC_NFOP", 1, nullptr}, {"FC_NFOPI", 1, nullptr}, {"FILTRO", 1, nullptr},
        {"ENTREGA", 1, nullptr}, {"ENTREGA_I", 1, nullptr}, {"ENTREGA_P", 1, nullptr}, {"FC_F100", 1, nullptr},
        {"CONFCOR", 1, nullptr}, {"LOGCAD", 1, nullptr}, {"FC_CREDANT_I", 1, nullptr},
        {"DAVOP", 1, "Criando Tabela DAVOP..."}, {"DAVPRE", 1, nullptr}, {"DAVPRE_I", 1, nullptr},
        {"ESTLOTE", 1, nullptr}, {"VENDA_ENT", 1, nullptr}, {"NCM", 1, nullptr}, {"RECOP", 1, nullptr},
        {"PAGOP", 1, nullptr}, {"ESTATU_PAF", 1, nullptr}, {"EMBALAGEM", 1, nullptr}, {"FC_CCE", 1, nullptr},
        {"GR_CNTCUSTO", 1, nullptr}, {"REPLIC", 1, nullptr}, {"MOVINTU", 1, nullptr}, {"PAG_ESTORNO", 1, nullptr},
        {"MOVINT_TMP", 2, nullptr}, {"ARTIGO", 2, nullptr}, {"LINHA", 2, nullptr}, {"COLECAO", 2, nullptr},
        {"PRODUCAO", 2, nullptr}, {"COR", 2, nullptr}, {"GRADE", 2, nullptr}, {"PROCEND", 2, nullptr},
        {"CLIEND", 2, nullptr}, {"RAZALOCDEP", 2, nullptr}, {"ITEMSETIPO", 2, nullptr}, {"ITP", 2, nullptr},
        {"REGR", 2, nullptr}, {"ESTINC", 2, nullptr}, {"TR_FIL", 2, nullptr}, {"TRANSEST", 2, nullptr},
        {"GR_SALDO", 2, nullptr}, {"PISCOF", 2, "Criando Tabela PISCOFINS..."}, {"ESTOUT", 2, nullptr},
        {"FC_CREDANT", 3, ""},
        {"FC_NFREF", 4, nullptr}, {"CIDADES", 4, nullptr}, {"AT_PRECO", 4, nullptr},
        {"FLAGS_IN", 5, "Criando Tabela FLAGS_IN..."},
        {"AT_CONSIG", 6, "Criando tabela AT_CONSIG..."},
        {"ESTSIT", 7, nullptr}, {"MOTIVOS", 7, nullptr}, {"ESTGEN", 7, nullptr}, {"ESTLOC", 7, nullptr},
        {"ESTLOCDEP", 0, "Verificando ESTLOCDEP..."},
        {"ESTLOCQT", 9, "Criando Tabela EstLocQt..."},
        {"ESTQTLOCDEP", 0, "Verificando ESTQTLOCDEP..."},
        {"FIELDSCON", 11, "Criando Tabela FieldsCon..."},
        {"CLISEGTO_TAB", 12, "Criando Tabela CliSegto_Tab..."},
        {"CREDITOPG", 13, nullptr}, {"RECEBIDO_LT", 13, nullptr}, {"RECBO", 13, nullptr},
        {"RAZALOJA_EMB", 14, "Criando RAZALOJA_EMB..."},
    };
    for (const auto &e : lista) {
        const QString t = QString::fromLatin1(e.tabela);
        QString texto;
        // A null text and an empty one differ: COMPRADV with null and group 1 gives "Criando
        // COMPRADV...", CIDADES in group 4 gives "Criando tabela CIDADES...", while the empty text
        // of FC_CREDANT is kept and shows no status.
        if (e.texto)
            texto = QString::fromUtf8(e.texto);
        else if (e.grupo == 1)
            texto = QStringLiteral("Criando %1...").arg(t);
        else if (e.grupo == 4)
            texto = QStringLiteral("Criando tabela %1...").arg(t);
        else
            texto = QStringLiteral("Criando Tabela %1...").arg(t);
        // The table is read first because the DROP carries no IF EXISTS and would fail on a
        // database without it.
        if (e.grupo == 0) {
            status(texto);
            ProcessaTable(t);
            if (temTabela(t))
                executa(QStringLiteral("DROP TABLE ") + t);
            continue;
        }
        if (t == QLatin1String("FLAGS_IN") || t == QLatin1String("LOGCAD")) {
            // the frame's own tables: the frame creates what is missing
            status(texto);
            ProcessaTable(t);
            if (!temTabela(t) && criaTabelasProprias) {
                criaTabelasProprias();
                // The catalogue keeps the columns it has read during a run, and these tables were
                // created without passing through it; what it remembers about them would still say
                // they are missing.
                cat_.esqueceColunas();
            }
            continue;
        }
        criaSeFalta(*tabelaPorNome(t), texto);
    }
    // The remaining tables come after the list above, and the structure changes after both passes.
    novasTabelas2();
    AlteraEstruturaTabelas();
}

// ---------------------------------------------------------------- column batches

void tAtuBancoDados::campos(int de, int ate)
{
    // Runs the column steps numbered from de to ate, both included, in the order in which they
    // stand in the list.
    const bool pg = banco_.motor() == Motor::PostgreSQL;
    struct Lote
    {
        // Clears the target list when the method is left, by an exception too. If it stayed
        // filled, executaSeguintes would go on skipping UPDATEs outside the batches.
        tAtuBancoDados &r;
        ~Lote()
        {
            r.alvosDoLote_.clear();
            r.alvosSabidos_ = false;
        }
    } lote{*this};
    // Gathers beforehand the tables that the follow-ups of this range update, so that
    // semLinhasNoLote can ask about them in one query. The text is chosen and cut in the same way
    // as when the steps run, so both see the same statements.
    if (pg && bancoNovo_ && !registrando_)
        for (const auto &e : entradasCampos())
            if (e.numero >= de && e.numero <= ate)
                for (const auto &stmt : QString::fromLatin1(e.seguintesPg ? e.seguintesPg : e.seguintes).split(QLatin1Char(';')))
                    if (const QString alvo = tabelaDoUpdate(stmt.trimmed()); !alvo.isEmpty()) alvosDoLote_.insert(alvo);
    for (const auto &e : entradasCampos()) {
        if (e.numero < de || e.numero > ate)
            continue;
        // The PostgreSQL text replaces the common one whenever it is present, even if it is empty:
        // an empty text means that nothing follows on that engine.
        const char *seg = pg && e.seguintesPg ? e.seguintesPg : e.seguintes;
        const bool criou = CriaCampo(QString::fromLatin1(e.tabela), QString::fromLatin1(e.coluna),
                                     QString::fromLatin1(e.tipo), QString::fromLatin1(e.precisao),
                                     QString::fromLatin1(seg), QString::fromLatin1(e.sufixo));
        // A new database has no balances to regenerate: only an upgrade asks for it.
        if (criou && !bancoNovo_ && qstrcmp(e.tabela, "GR_SALDO") == 0 && qstrcmp(e.coluna, "SEQ") == 0)
            alo(QStringLiteral("É necessário a atualização de Saldos Gerenciais para esta versão.\n"
                               "Acesse Orvan/Utilitários/Scripts, e clique em \"Geração Saldos \"Cx. Gerencial\"."));
    }
}

// The first batch ends where the second begins; moving one bound without the other would skip
// steps or run them twice.
void tAtuBancoDados::primeiroLoteCampos() { campos(1, 193); }
// the second batch runs to the last step there is
void tAtuBancoDados::segundoLoteCampos() { campos(194, entradasCampos().back().numero); }

void tAtuBancoDados::lotesDeCampos()
{
    // Only databases older than 2.03.10 go through the first batch, which includes a new one with
    // its version of 0.00.00. The second runs each time and passes over the columns that exist.
    if (QString::compare(versao_, QStringLiteral("2.03.10"), Qt::CaseSensitive) < 0)
        primeiroLoteCampos();
    segundoLoteCampos();
}

// ---------------------------------------------------------------- retired columns, rights

namespace {

// The same table may appear in more than one entry, as ESTOQUE does: entries are handled one after
// the other, and each reads the table's columns again.
struct Retiradas { const char *tabela; std::vector<const char *> colunas; };

// The retired columns, in the order the run drops them.
const std::vector<Retiradas> &camposRetirados()
{
    static const std::vector<Retiradas> lista = {
        {"AT_TRANSPORT", {"TIPO"}},
        {"CLIENTE", {"CIDADE", "ESTADO"}},
        {"CLISEGTO", {"PDN", "PTK", "PCH", "PCT", "PCC", "TABELA"}},
        {"CREDITO", {"VNDPAGTO"}},
        {"ESTOQUE", {"PISCOFINS", "FOTO", "VARVENDA", "CSTPIS", "CSTCOFINS"}},
        {"ESTOUT", {"CSTPIS", "ALIQPIS", "CSTCOFINS", "ALIQCOFINS", "DESCCOMP"}},
        {"GRUPO", {"TESTEI"}},
        {"ICARTAO", {"PARCELA"}},
        {"ICOMPRA", {"LOTE", "VARIACAO"}},
        {"ESTOQUE", {"CUSTOUNIT", "CUSTOOUT"}},
        {"SYS_ICMSINTERUF", {"FECP"}},
        {"ESTENCOMENDA", {"CODCOMPRA"}},
    };
    return lista;
}

// Whether a key, index or constraint of the table's own definition names the column.
bool nomeadaNaDefinicao(const Tabela &t, const char *coluna)
{
    // A list may be null when the definition has no such key; that counts as naming nothing.
    // comAdicoes keeps a retired column for which this is true, since the table's own DDL would
    // otherwise refer to a column it lacks.
    auto nomeia = [&](const char *lista) {
        if (!lista)
            return false;
        for (const auto &c : separaColunas(lista))
            if (c.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (nomeia(t.colunasChave))
        return true;
    for (const auto &i : t.indices)
        if (nomeia(i.colunas))
            return true;
    for (const auto &i : t.unicas)
        if (nomeia(i.colunas))
            return true;
    for (const auto &f : t.estrangeiras)
        if (nomeia(f.colunas))
            return true;
    return false;
}

// Whether `palavra` stands in `texto` as a whole word (both in upper case).
bool temPalavra(const QByteArray &texto, QByteArrayView p)
{
    // Letters, digits and the underscore continue a name, so CST is found in "SET CST = 1" but not
    // in CSTPIS or VAR_CST. The cast matters because isalnum is undefined for a negative char.
    auto parteDeNome = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    // After a hit inside a longer name the search goes on one character further: in "CSTPIS, CST"
    // the first hit is refused and the second accepted.
    for (qsizetype i = texto.indexOf(p); i >= 0; i = texto.indexOf(p, i + 1)) {
        const qsizetype fim = i + p.size();
        if ((i == 0 || !parteDeNome(texto[i - 1])) && (fim == texto.size() || !parteDeNome(texto[fim])))
            return true;
    }
    return false;
}

// The table an UPDATE statement changes (upper case); empty for any other statement.
QString tabelaDoUpdate(const QString &stmt)
{
    // Reads a plain name right after UPDATE: "update estoque set ..." gives ESTOQUE. A quoted name
    // gives an empty result, so callers treat that statement like one that is not an UPDATE.
    static const QRegularExpression re(QStringLiteral(R"(^\s*UPDATE\s+([A-Za-z_][A-Za-z0-9_]*)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(stmt);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Whether the statement names the column of that table (both as words, all in upper case).
bool nomeiaColuna(const QByteArray &stmt, QByteArrayView tabela, QByteArrayView coluna)
{
    // Only looks for both words somewhere in the statement, so it may also say yes when the column
    // belongs to another table named there. Callers can bear that: the column is then kept in the
    // table, or the UPDATE is skipped only if its target has no rows.
    return temPalavra(stmt, tabela) && temPalavra(stmt, coluna);
}

// The follow-up statements of every addition (either engine's), upper case.
const std::vector<QByteArray> &comandosSeguintes()
{
    // Built once and kept. It takes the texts of both engines, so a column needed by a statement
    // of either one is not considered dispensable.
    static const std::vector<QByteArray> r = [] {
        std::vector<QByteArray> v;
        for (const auto &e : entradasCampos())
            for (const char *texto : {e.seguintes, e.seguintesPg})
                if (texto)
                    for (const auto &stmt : QByteArray(texto).toUpper().split(';'))
                        if (!stmt.trimmed().isEmpty())
                            v.push_back(stmt.trimmed());
        return v;
    }();
    return r;
}

// The retired columns that a new database can do without: those that no
// follow-up statement names but an UPDATE, which on a new database finds its
// table empty and is passed over (executaSeguintes). Besides the list the
// run drops at its end, the final fixes drop ESTOQUE.CST.
const QSet<QString> &retiradasDispensaveis()
{
    static const QSet<QString> r = [] {
        std::vector<Retiradas> candidatas = camposRetirados();
        candidatas.push_back({"ESTOQUE", {"CST"}});
        QSet<QString> s;
        for (const auto &ret : candidatas)
            for (const char *c : ret.colunas) {
                bool soUpdates = true;
                const QByteArray tabela = QByteArray(ret.tabela).toUpper(), coluna = QByteArray(c).toUpper();
                // One statement that names the column and is not an UPDATE, such as a CREATE
                // INDEX, is enough to keep it: that statement runs even on an empty table and
                // would fail without the column.
                for (const auto &stmt : comandosSeguintes())
                    if (nomeiaColuna(stmt, tabela, coluna)
                        && tabelaDoUpdate(QString::fromLatin1(stmt)).isEmpty()) {
                        soUpdates = false;
                        break;
                    }
                if (soUpdates)
                    s.insert(QString::fromLatin1(ret.tabela) + QLatin1Char('|') + QString::fromLatin1(c));
            }
        return s;
    }();
    return r;
}

// The tables that have a retired column a new database can do without.
const QSet<QString> &tabelasComRetiradas()
{
    static const QSet<QString> r = [] {
        QSet<QString> s;
        for (const auto &k : retiradasDispensaveis())
            s.insert(k.section(QLatin1Char('|'), 0, 0).toUpper());
        return s;
    }();
    return r;
}

}  // namespace

namespace {

const QRegularExpression &reAdicionaRestricao()
{
    // Like the pattern in executa, with the constraint's name as a third group. Something must
    // follow the name, so a statement with the name alone does not match.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ADD\s+(CONSTRAINT\s+(\S+)\s+.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Table (upper case) -> the constraints that the additions' follow-ups and
// the final fixes add to it, in their order.
const QHash<QString, QStringList> &restricoesAdicionadas()
{
    static const QHash<QString, QStringList> r = [] {
        QHash<QString, QStringList> h;
        auto nota = [&](const QString &stmt) {
            const auto m = reAdicionaRestricao().match(stmt.trimmed());
            if (m.hasMatch())
                h[m.captured(1).toUpper()] << m.captured(2).trimmed();
        };
        // Reads the common follow-ups and not the PostgreSQL ones, because ddlDaTabela uses this
        // map only for SQLite.
        for (const auto &e : entradasCampos())
            for (const auto &s : QString::fromLatin1(e.seguintes).split(QLatin1Char(';')))
                nota(s);
        for (const auto &f : restricoesFinais())
            nota(QString::fromLatin1(f.sql));
        return h;
    }();
    return r;
}

}  // namespace

QStringList tAtuBancoDados::ddlDaTabela(const Tabela &t, QList<ColunaCatalogo> *colunas)
{
    // Gives the statements that create a table, with CREATE TABLE first. On a new database the
    // later additions are merged in; on SQLite the constraints that later steps would add, and the
    // identity columns, are written into the CREATE TABLE too, which spares a rebuild of the table
    // for each. comAdicoes also notes what it merged or left out, so this call changes the
    // object's state.
    const Tabela definicao = bancoNovo_ ? comAdicoes(t) : t;
    QStringList s = criaTabela(banco_.motor(), definicao);
    if (!bancoNovo_ || banco_.motor() != Motor::SQLite || s.isEmpty())
        return s;
    // Gives the catalogue the columns as defined, so it need not ask the database for them. The
    // list stays empty in the other cases, which criaDaDefinicao reads as nothing to hand over.
    if (colunas)
        *colunas = colunasSqliteDaDefinicao(definicao);
    const QString nome = QString::fromLatin1(t.nome).toUpper();
    // an identity column the run adds, first, as the catalogue's addition writes it
    const QString prefixo = nome + QLatin1Char('|');
    for (const auto &k : identidades_) {
        if (!k.startsWith(prefixo))
            continue;
        const QString c = k.mid(prefixo.size());
        // (each item of the text is one of the definition's columns or a constraint)
        bool tem = false;
        for (const auto &col : definicao.colunas)
            tem = tem || QString::fromLatin1(col.nome).toUpper() == c;
        // Looked at again for each identity, because a column written in by the previous turn may
        // have brought the primary key. A table can have only one, so a further identity becomes a
        // plain INTEGER.
        const bool temChave = s.first().contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive);
        if (tem)
            continue;
        // The first parenthesis opens the column list, so the new column lands in front of the
        // others; the list for the catalogue gets it at the front as well to keep the same order.
        const int ini = s.first().indexOf(QLatin1Char('('));
        s.first().insert(ini + 1, QStringLiteral("\n  ") + c
                                      + (temChave ? QStringLiteral(" INTEGER,") : QStringLiteral(" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,")));
        if (colunas)
            colunas->prepend({c, tipoDoCatalogo(Motor::SQLite, QStringLiteral("INTEGER")), !temChave, QString()});
    }
    const auto it = restricoesAdicionadas().constFind(nome);
    if (it == restricoesAdicionadas().constEnd())
        return s;
    QString &create = s.first();
    // The last parenthesis closes the body of the table, and constraints have to stand after the
    // columns, just before it.
    const int fim = create.lastIndexOf(QLatin1Char(')'));
    if (fim < 0)
        return s;
    QString extra;
    for (const auto &r : *it) {
        extra += QStringLiteral(",\n  ") + r;
        // The clause is wrapped in an ALTER TABLE again only to let the same pattern pick out the
        // name. The name is noted so that executa passes over the statement when its step comes.
        const auto m = reAdicionaRestricao().match(QStringLiteral("ALTER TABLE %1 ADD %2").arg(nome, r));
        if (m.hasMatch())
            restricoesNaTabela_.insert(m.captured(3).toUpper());
    }
    // When the closing parenthesis stands on a line of its own, the text goes in before that line
    // break, so the comma directly follows the last item.
    create.insert(fim > 0 && create.at(fim - 1) == QLatin1Char('\n') ? fim - 1 : fim, extra);
    return s;
}

void tAtuBancoDados::criaDaDefinicao(const Tabela &t)
{
    QList<ColunaCatalogo> colunas;
    const QStringList ddl = ddlDaTabela(t, &colunas);
    // Only the first statement, the CREATE TABLE, carries the column list; the indexes and others
    // after it pass null, as does a table whose list is empty.
    for (qsizetype i = 0; i < ddl.size(); ++i)
        cat_.executaDdl(ddl[i], i == 0 && !colunas.isEmpty() ? &colunas : nullptr);
}

bool tAtuBancoDados::retirada(const char *tabela, const char *coluna) const
{
    return retiradasDispensaveis().contains(QString::fromLatin1(tabela).toUpper() + QLatin1Char('|')
                                            + QString::fromLatin1(coluna).toUpper());
}

bool tAtuBancoDados::dispensavelNoBancoNovo(const QString &stmt)
{
    // Applies only where columns were left out. Elsewhere the tables are complete, and an UPDATE
    // has to run as written.
    if (!bancoNovo_ || deixadas_.isEmpty())
        return false;
    const QString alvo = tabelaDoUpdate(stmt);
    if (alvo.isEmpty())
        return false;
    const QByteArray texto = stmt.toUpper().toLatin1();
    // the columns left out as (table, column), split once for every statement
    if (deixadasPares_.size() != deixadas_.size()) {
        // The split pairs are rebuilt when the counts differ. That is enough to notice a change
        // because deixadas_ only grows while tables are made, and criaBancoNovo empties both
        // together.
        deixadasPares_.clear();
        for (const auto &k : deixadas_)
            deixadasPares_.append({k.section(QLatin1Char('|'), 0, 0).toUpper().toLatin1(),
                                   k.section(QLatin1Char('|'), 1).toUpper().toLatin1()});
    }
    bool nomeia = false;
    for (const auto &[tabela, coluna] : deixadasPares_)
        if (nomeiaColuna(texto, tabela, coluna)) {
            nomeia = true;
            break;
        }
    // an UPDATE of a table without rows changes nothing; with rows it runs,
    // and fails on the column the table was made without
    return nomeia && banco_.linhas(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(alvo)).isEmpty();
}

void tAtuBancoDados::apagaCamposRetirados()
{
    for (const auto &r : camposRetirados()) {
        QStringList colunas;
        for (const char *c : r.colunas)
            colunas << QString::fromLatin1(c);
        // On a new database many of these columns were never made, and ApagaCampo passes over
        // them; those kept for a key or a follow-up are dropped here.
        ApagaCampo(QString::fromLatin1(r.tabela), colunas);
    }
}

void tAtuBancoDados::direitoSupervisor()
{
    // The rights entry is meant for old databases only. The part before the first point is the
    // major version: 9.5 gives 9, which is above 7 and ends the step, while 2.02.55 gives 2 and
    // goes on.
    const int p = versao_.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int maior = versao_.left(p < 0 ? versao_.size() : p).toInt(&ok);
    // A version text that does not start with a number stops the run with an error instead of
    // being taken as 0.
    if (!ok)
        throw ErroSql(QStringLiteral("'%1' is not a valid integer value").arg(versao_.left(p)), versao_);
    if (maior > 7)
        return;
    const int menor = versao_.mid(2, p + 1).toInt(&ok);
    if (!ok)
        throw ErroSql(QStringLiteral("'%1' is not a valid integer value").arg(versao_.mid(2, p + 1)), versao_);
    if (menor > 7)
        return;
    // Each user's whole rights text is rebuilt: read plain, given the entry
    // once, stored again (the stored form depends on each character's
    // position, so an entry cannot be appended to it). Users without any
    // rights text get the denial too. One transaction: a rerun after a kill
    // finds every user either done or untouched, and adds nothing twice.
    const QString entrada = QStringLiteral("nSuperPermiteDescAcimaSupervisorPlano");
    TransacaoSql transacao(banco_.dados());
    for (const QVariantList &l : banco_.linhas(QStringLiteral("SELECT CODIGO, COD1 FROM USUARIO WHERE CODIGO <> 1"))) {
        const QString guardada = l.value(1).toString();
        QString plano = desembaralha ? desembaralha(guardada) : guardada;
        // Semicolons are put around both texts so that only a whole entry matches: in "A;BC" the
        // search for ";B;" finds nothing, while ";BC;" is found even at the end. Users who have
        // the entry are left untouched.
        if ((u';' + plano + u';').contains(u';' + entrada + u';', Qt::CaseInsensitive))
            continue;
        // Closes the last entry first if the text lacks its semicolon, or the new entry would run
        // into it. An empty text gets no semicolon in front.
        if (!plano.isEmpty() && !plano.endsWith(u';'))
            plano += u';';
        plano += entrada + u';';
        // Stored through the same hook pair that read it. Without the hooks the text is taken and
        // stored plain, so both directions stay in step.
        banco_.linhas(QStringLiteral("UPDATE USUARIO SET COD1 = ? WHERE CODIGO = ?"),
                      {embaralha ? embaralha(plano) : plano, l.value(0)});
    }
    transacao.Confirma();
}

void tAtuBancoDados::segredosDasFiliais()
{
    // Moves two secrets of each branch from the FILIAIS table to the secrets file. It reads the
    // columns anew and takes only those that exist, so a database without them has nothing to do.
    ProcessaTable(QStringLiteral("FILIAIS"));
    QStringList colunas;
    for (const char *c : {"CERT_PIN", "TOKEN_NFCE"})
        if (temColuna(QStringLiteral("FILIAIS"), QString::fromLatin1(c))) colunas << QString::fromLatin1(c);
    if (colunas.isEmpty())
        return;
    TransacaoSql transacao(banco_.dados());
    for (const QString &coluna : std::as_const(colunas)) {
        // Columns that are null or blank are not fetched, which makes a repeated run pass over the
        // branches already moved.
        const QList<QVariantList> guardados = banco_.linhas(
            QStringLiteral("SELECT CODIGO, %1 FROM FILIAIS WHERE %1 IS NOT NULL AND TRIM(%1) <> '' ORDER BY CODIGO").arg(coluna));
        for (const QVariantList &l : guardados) {
            const int filial = l.value(0).toInt();
            const QString valor = l.value(1).toString().trimmed();
            // A value already in the file wins and is not overwritten; the one in the table is
            // then just cleared. The write is tried only when the file has none.
            if (leSegredoFilial(coluna, filial).isEmpty() && !gravaSegredoFilial(coluna, filial, valor)) {
                // Asked right after the failed write, so that the message can give the reason. The
                // exception leaves the transaction unconfirmed; secrets written to the file before
                // it stay there, and the next run finds them and goes on.
                const QString problema = ProblemaSegredos();
                throw std::runtime_error(
                    QStringLiteral("Não foi possível guardar %1 da filial %2 no arquivo de segredos %3; a base não foi "
                                   "alterada.%4")
                        .arg(coluna == QLatin1String("CERT_PIN") ? QStringLiteral("o PIN do certificado A3")
                                                                  : QStringLiteral("o token (CSC) da NFC-e"))
                        .arg(filial)
                        .arg(ArquivoSegredos(), problema.isEmpty() ? QString() : u'\n' + problema)
                        .toStdString());
            }
            // Cleared only once the file holds a value. In the reverse order a failed write could
            // lose the secret.
            banco_.linhas(QStringLiteral("UPDATE FILIAIS SET %1 = NULL WHERE CODIGO = ?").arg(coluna), {l.value(0)});
        }
    }
    transacao.Confirma();
}

// ---------------------------------------------------------------- the run

void tAtuBancoDados::esqueceColunasDoModulo()
{
    // the data module's own column lists describe the old structure
    if (auto *bd = dynamic_cast<BancoDados *>(&banco_))
        bd->dados().EsqueceColunas();
}

namespace {

// The catalogue keeps the columns it read for the length of a run; a run
// inside a new database's creation goes on with what that one read.
struct ColunasGuardadas
{
    explicit ColunasGuardadas(Catalogo &c) : c_(c), jaGuardava_(c.guardandoColunas())
    {
        // Only the guard that turned the keeping on turns it off, so the run inside criaBancoNovo
        // does not end it for the outer one.
        if (!jaGuardava_)
            c_.guardaColunas(true);
    }
    ~ColunasGuardadas()
    {
        if (!jaGuardava_)
            c_.guardaColunas(false);
    }
    Catalogo &c_;
    bool jaGuardava_;
};

}  // namespace

QString tAtuBancoDados::ProcessarRelat()
{
    // Keeps the catalogue's columns for the run only: the destructor drops the setting when the
    // method is left, also by an exception.
    ColunasGuardadas guardadas(cat_);
    lblTabOnLine(QString(), QColor(Qt::black));
    versao_ = leFlag(QStringLiteral("VERSAO")).trimmed();
    // A database without a stored version counts as older than any gate, since its text sorts
    // before versions that begin with a higher digit.
    if (versao_.isEmpty())
        versao_ = QStringLiteral("0.00.00");
    ChavesEstrangeirasDesligadas fk(banco_);
    QString fechamento;
    try {
        // Clears what an earlier run of the same object left behind. The text cache is marked as
        // built while empty, so that cacheColunas gives an empty text as long as no table has been
        // read.
        tabelaLida_.clear();
        colunasLidas_.clear();
        cache_.clear();
        cacheFeito_ = true;
        pendentes_.clear();
        // The order matters: tables come before the columns added to them, and the retired columns
        // go after the follow-ups that may still read them. On an existing database the steps
        // commit on their own, so a run that stops leaves the earlier ones in place, and the next
        // run starts again from the first.
        execDiversos();
        lotesDeCampos();
        // type changes that waited for the batches to create their column
        if (!pendentes_.isEmpty())
            aplicaMudancas(true);
        AtualizaStored();
        AtualizaStored2();
        indicesDePesquisa();
        chavesDoRazao();
        chaveDoBalanco();
        execDiversosFinal();
        apagaCamposRetirados();
        direitoSupervisor();
        segredosDasFiliais();
        regrasFiscaisPadrao();
        cidadesPadrao();
        status(QStringLiteral("Atualizando tabelas de conteúdo on-line..."));
        if (internetDisponivel()) {
            // Reached only with a connection. Having no loader is not an error: the label turns
            // red and the run goes on to the version.
            if (carregaTabelasOnLine) {
                status(QStringLiteral("Atualizando regras de tabelas on-line 1/2..."));
                carregaTabelasOnLine();
                lblTabOnLine(QStringLiteral("Tabelas Internas atualizada!"), QColor(Qt::blue));
            } else {
                lblTabOnLine(QStringLiteral("Tabelas Internas não atualizada."), QColor(Qt::red));
            }
        }
        status(QStringLiteral("Atualizando versão..."));
        // Version and build together: a database never shows the new
        // version with the build missing.
        TransacaoSql flags(banco_.dados());
        // Written after all other steps, so a run that failed leaves the old version and the next
        // one finds the same gates open.
        gravaFlag(QStringLiteral("VERSAO"), versaoPrograma);
        gravaFlag(QStringLiteral("MD5_Orvan"), numeroCompilacao);
        flags.Confirma();
        fechamento = QStringLiteral("Concluído.");
    } catch (...) {
        status(QString());
        // Done after a failure too, since steps finished before it may already have changed the
        // structure.
        esqueceColunasDoModulo();
        throw;
    }
    status(QString());
    esqueceColunasDoModulo();
    if (!internetDisponivel())
        fechamento += QStringLiteral("\nSem conexão com Internet: alguns recursos não puderam ser atualizados.");
    return fechamento;
}

namespace {

// The additions of each table (upper case), in their order.
const QList<const EntradaCampo *> &entradasDaTabela(const QString &tabela)
{
    // Grouped once, so that making a table does not go through the whole list. The map holds
    // pointers into entradasCampos(), whose entries must therefore stay in place for as long as
    // the program runs.
    static const QHash<QString, QList<const EntradaCampo *>> porTabela = [] {
        QHash<QString, QList<const EntradaCampo *>> h;
        for (const auto &e : entradasCampos())
            h[QString::fromLatin1(e.tabela).toUpper()] << &e;
        return h;
    }();
    static const QList<const EntradaCampo *> nenhuma;
    const auto it = porTabela.constFind(tabela);
    return it == porTabela.constEnd() ? nenhuma : *it;
}

}  // namespace

Tabela tAtuBancoDados::comAdicoes(const Tabela &t)
{
    // Returns a copy of the definition as it should look at the end of the run: later columns
    // added, retired ones left out, final types and defaults applied. What it decides is noted in
    // preCriadas_, omitidas_, deixadas_ and semChave_, on which the later steps rely.
    Tabela r = t;
    QSet<QByteArray> tem;  // upper case
    const QString nomeTabela = QString::fromLatin1(t.nome).toUpper();
    // most tables have no addition, no retired column and no final type:
    // their columns are taken as they stand
    const QList<const EntradaCampo *> &adicoes = entradasDaTabela(nomeTabela);
    const bool temRetiradas = tabelasComRetiradas().contains(nomeTabela);
    // The sum of both sizes shows whether the set of tables is out of date. criaBancoNovo puts the
    // count at -1, which no sum can equal, so the first table made rebuilds it.
    if (finaisContados_ != tiposFinais_.size() + padroesFinais_.size()) {
        tabelasComFinais_.clear();
        for (auto it = tiposFinais_.cbegin(); it != tiposFinais_.cend(); ++it)
            tabelasComFinais_.insert(it.key().section(QLatin1Char('|'), 0, 0));
        for (auto it = padroesFinais_.cbegin(); it != padroesFinais_.cend(); ++it)
            tabelasComFinais_.insert(it.key().section(QLatin1Char('|'), 0, 0));
        finaisContados_ = tiposFinais_.size() + padroesFinais_.size();
    }
    const bool tabelaComFinais = tabelasComFinais_.contains(nomeTabela);
    r.colunas.clear();
    r.colunas.reserve(t.colunas.size() + size_t(adicoes.size()));
    for (const auto &c : t.colunas) {
        if (!adicoes.isEmpty())
            tem.insert(QByteArray(c.nome).toUpper());
        // A retired column stays if a key, index or constraint of the definition names it; it is
        // then dropped at the end like on an old database. One that is left out is noted, so that
        // UPDATEs naming it can be passed over.
        if (!temRetiradas || !retirada(t.nome, c.nome) || nomeadaNaDefinicao(t, c.nome))
            r.colunas.push_back(c);
        else
            deixadas_.insert(nomeTabela + QLatin1Char('|') + QString::fromLatin1(c.nome).toUpper());
    }
    for (const EntradaCampo *pe : adicoes) {
        const EntradaCampo &e = *pe;
        const QByteArray coluna = QByteArray::fromRawData(e.coluna, qstrlen(e.coluna));
        // The table's own definition wins over an addition of the same name. Such a column gets no
        // mark, so CriaCampo later treats it as existing and does not run its follow-ups. The
        // addition's name is compared as written, against names in upper case.
        if (tem.contains(coluna))
            continue;
        tem.insert(coluna);
        // a retired addition with nothing to follow it is never made
        if (temRetiradas && retirada(e.tabela, e.coluna) && !*e.seguintes && !(e.seguintesPg && *e.seguintesPg)) {
            // Two notes with different uses: omitidas_ keeps CriaCampo from adding the column
            // after all, and deixadas_ lets executaSeguintes skip UPDATEs that name it.
            omitidas_.insert(nomeTabela + QLatin1Char('|') + QString::fromLatin1(e.coluna).toUpper());
            deixadas_.insert(nomeTabela + QLatin1Char('|') + QString::fromLatin1(e.coluna).toUpper());
            continue;
        }
        Coluna c{e.coluna, nullptr};
        if (*e.precisao) {
            // The definition holds bare pointers, so the composed text is kept in textos_, which
            // must outlive the table returned. A type numeric with precision 12,2 becomes
            // numeric(12,2).
            textos_.push_back(QByteArray(e.tipo) + '(' + e.precisao + ')');
            c.tipo = textos_.back().constData();
        } else {
            c.tipo = e.tipo;
        }
        const QByteArray sufixo = QByteArray(e.sufixo).trimmed();
        if (sufixo.startsWith("DEFAULT ")) {
            // Cuts the eight characters of "DEFAULT " and keeps the value alone: "DEFAULT '0'"
            // gives '0'.
            textos_.push_back(sufixo.mid(8).trimmed());
            c.padrao = textos_.back().constData();
        }
        r.colunas.push_back(c);
        // Tells CriaCampo that the column came with its table, so that its follow-ups still run
        // and it is reported as new.
        preCriadas_.insert(nomeTabela + QLatin1Char('|') + QString::fromLatin1(e.coluna));
    }
    // one key written over for each column: "TABLE|COLUMN"
    QString k = nomeTabela + QLatin1Char('|');
    // Everything after this position is overwritten for each column, so one buffer serves the
    // whole table instead of a new key per column.
    const qsizetype inicioDaColuna = k.size();
    for (auto &c : r.colunas) {
        if (!tabelaComFinais)
            break;
        k.truncate(inicioDaColuna);
        k += QLatin1String(c.nome);
        for (qsizetype i = inicioDaColuna; i < k.size(); ++i)
            k[i] = k.at(i).toUpper();
        const auto it = tiposFinais_.constFind(k);
        if (it != tiposFinais_.constEnd()) {
            // The pointers lead into the values of tiposFinais_ and, below, padroesFinais_. Both
            // must stay unchanged while the returned table is in use.
            c.tipo = it->tipo.constData();
            c.nulo = it->naoNulo ? Nulo::NaoNulo : Nulo::Padrao;
        }
        const auto p = padroesFinais_.constFind(k);
        // A default that the column already has is kept; the final one only fills a gap.
        if (p != padroesFinais_.constEnd() && !c.padrao) {
            c.padrao = p->first.constData();
            c.nomePadrao = p->second.constData();
        }
    }
    // A key listed as retired is not created at all, and semChave_ notes the table. All three key
    // fields are cleared together, so that no part of the key remains in the definition.
    if (r.nomeChave && chavesRetiradas_.contains(nomeTabela + QLatin1Char('|') + QString::fromLatin1(r.nomeChave).toUpper())) {
        semChave_.insert(nomeTabela);
        r.tipoChave = TipoChave::Nenhuma;
        r.nomeChave = nullptr;
        r.colunasChave = nullptr;
    }
    return r;
}

void tAtuBancoDados::criaBase()
{
    for (const auto &t : tabelasBase()) {
        ProcessaTable(QString::fromLatin1(t.nome));
        // Tables made before this point, for example by criaTabelasProprias, are kept as they are.
        if (temTabela(QString::fromLatin1(t.nome)))
            continue;
        criaDaDefinicao(t);
    }
}

void tAtuBancoDados::sementes()
{
    // The administrator with the default password, in the schema's own
    // transaction: no database ever holds an administrator without one.
    if (banco_.valor(QStringLiteral("SELECT count(*) FROM USUARIO WHERE CODIGO = 1")).toInt() == 0) {
        const QString direitos = DireitosIniciaisAdministrador();
        // The rights text is stored through the same hook as in direitoSupervisor, and plain when
        // there is none.
        banco_.linhas(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, COD1) VALUES (1, 'ADMIN', ?)"),
                      {embaralha ? embaralha(direitos) : direitos});
    }
    if (banco_.valor(QStringLiteral("SELECT count(*) FROM FILIAIS")).toInt() == 0) {
        int filial = leConfig(QStringLiteral("IDESTABELECIMENTO")).trimmed().toInt();
        // A configuration that is empty, not a number or negative gives branch 1. The counter
        // below starts one further: for branch 3 it holds 4.
        if (filial <= 0)
            filial = 1;
        banco_.linhas(QStringLiteral("INSERT INTO FILIAIS (CODIGO, NOME) VALUES (?, 'MATRIZ')"), {filial});
        // the branch register numbers new branches from this counter
        if (banco_.valor(QStringLiteral("SELECT count(*) FROM ULTREG WHERE TABELA = 'FILIAIS'")).toInt() == 0)
            banco_.linhas(QStringLiteral("INSERT INTO ULTREG (TABELA, CODIGO) VALUES ('FILIAIS', ?)"), {filial + 1});
    }
}

QString tAtuBancoDados::criaBancoNovo()
{
    // Has to come before the transaction, inside which the setting cannot change. Being declared
    // first it is also destroyed last, when the transaction has ended and the keys can be turned
    // on again.
    ChavesEstrangeirasDesligadas fk(banco_);
    bancoNovo_ = true;
    // Read before the transaction below is opened, or the level would no longer show whether a
    // caller had one. When it is ours alone, CriaCampo and ExecutaAlteracao do without their
    // savepoints.
    transacaoPropria_ = banco_.nivelTransacao() == 0;
    // Ends the special treatment of a new database however the method is left, so that a later run
    // of the same object works like one on an old database.
    struct Fim { bool &b; ~Fim() { b = false; } } fim{bancoNovo_};
    TransacaoSql transacao(banco_.dados(), TransacaoSql::Aninhamento::PontoDeSalvamento);
    ColunasGuardadas guardadas(cat_);
    // on SQLite the catalogue takes the columns of each table made here from
    // its definition, and knows what was made without asking
    struct Conhece { Catalogo &c; ~Conhece() { c.conheceOQueCria(false); } } conhece{cat_};
    cat_.conheceOQueCria(banco_.motor() == Motor::SQLite);
    // Empties what an earlier creation may have left, since the tables made below are built from
    // these sets and add to them.
    tiposFinais_.clear();
    padroesFinais_.clear();
    finaisContados_ = -1;
    chavesRetiradas_.clear();
    semChave_.clear();
    identidades_.clear();
    omitidas_.clear();
    deixadas_.clear();
    deixadasPares_.clear();
    restricoesNaTabela_.clear();
    // Comes after the sets are emptied and before the first table is made, because comAdicoes and
    // ddlDaTabela read them for each table. The flag is lowered again before anything is created.
    registrando_ = true;
    aplicaMudancas(false);
    registrando_ = false;
    // the card administrator code that AtualizaStored2 narrows on an old database
    tiposFinais_.insert(QStringLiteral("ADMC|CODIGO"), TipoFinal{QByteArray("numeric(3,0)"), true});
    tiposFinais_.insert(QStringLiteral("ICARTAO|ADMC"), TipoFinal{QByteArray("numeric(3,0)"), false});
    if (criaTabelasProprias)
        criaTabelasProprias();
    // The frame's tables were created outside the catalogue, so its remembered columns are dropped
    // before criaBase asks which tables exist.
    cat_.esqueceColunas();
    criaBase();
    sementes();
    // The ordinary run goes over the fresh schema: it creates the tables that are not in the base
    // list, runs the follow-ups and writes the version. The confirmation below comes only after
    // it, so a failure leaves no half-made database.
    const QString r = ProcessarRelat();
    transacao.Confirma();
    return r;
}

}  // namespace esquema
