/*
 * Runs the program's SQL on the current data module: consults that fill a dataset or a row store,
 * statements that write, transactions, and helpers that build literals, table names and stock
 * expressions. A consult's text goes through SQL_Normaliza and then comoConsulta, which logs,
 * shows and rethrows a failure; a write goes to executaSql with its text as given. Both log
 * through SQL_GravaErro, which lists the parameters by name only. The error they throw is marked
 * as registered, so MensagemParaUsuario does not write it to sql.err a second time.
 */
#include "frame/db/Sql.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Arquivos.h"
#include "frame/db/Ambiente.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Executor.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/SessaoSql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"

#include <QAtomicInt>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTime>
#include <array>

namespace {

const QString kFalhaConsulta = QStringLiteral("Falha ao validar a seguinte instrução SQL: \n\n");

// Whether the first word of the statement is one of `palavras`. Every
// statement passes here, so it is a plain scan, not a regular expression.
bool comecaCom(const QString &sql, std::initializer_list<QLatin1String> palavras)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    for (const QLatin1String palavra : palavras) {
        // The word must end where the match ends: "CREATE TABLE" counts as CREATE, while "CREATED"
        // or "CREATE_X" does not. The first word of the list that matches as a prefix settles the
        // answer, so a list should not hold one word that begins another.
        const qsizetype fim = i + palavra.size();
        if (fim > sql.size() || QStringView(sql).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) != 0)
            continue;
        if (fim == sql.size()) return true;
        const QChar c = sql[fim];
        return !(c.isLetterOrNumber() || c == QLatin1Char('_'));
    }
    return false;
}

bool ehDdl(const QString &sql)
{
    return comecaCom(sql, {QLatin1String("CREATE"), QLatin1String("ALTER"), QLatin1String("DROP")});
}

// A caller's own savepoint statement: wrapping it in one of ours would
// release or roll back the caller's savepoint with ours.
bool ehPontoDeSalvamento(const QString &sql)
{
    return comecaCom(sql, {QLatin1String("SAVEPOINT"), QLatin1String("RELEASE"), QLatin1String("ROLLBACK")});
}

bool identificadorValido(const QString &nome)
{
    // One plain name, or two joined by a dot: "clientes" and "public.clientes" pass, "a.b.c",
    // "1abc" and names with blanks or quotes do not. Callers use it before placing a name in the
    // statement text, where it cannot be bound as a parameter.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(nome).hasMatch();
}

// Splits a batch of statements at ";" outside quoted text, "$$" bodies and
// "--" comments.
QStringList divideComandos(const QString &sql)
{
    QStringList partes;
    QString atual;
    // The scanner is in one state at a time, and ";" splits only in Normal. The quotes, dollars
    // and comments themselves are copied to the part, so each statement keeps its text apart from
    // the blanks trimmed at its ends.
    enum { Normal, Aspas, Dolar, Comentario } estado = Normal;
    QChar aspas;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        const QChar prox = i + 1 < sql.size() ? sql[i + 1] : QChar();
        switch (estado) {
        case Aspas:
            // A doubled quote needs no case of its own: in 'a'';b' the second quote closes the
            // text and the third opens it again at once, so the ";" is still seen inside it.
            if (ch == aspas) estado = Normal;
            break;
        case Dolar:
            // The first "$" is added here and the second by the common append after the switch,
            // because ++i has already stepped over it. The opening "$$" in Normal is copied the
            // same way.
            if (ch == QLatin1Char('$') && prox == QLatin1Char('$')) { atual += ch; ++i; estado = Normal; }
            break;
        case Comentario:
            if (ch == QLatin1Char('\n')) estado = Normal;
            break;
        case Normal:
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) { aspas = ch; estado = Aspas; }
            else if (ch == QLatin1Char('$') && prox == QLatin1Char('$')) { atual += ch; ++i; estado = Dolar; }
            else if (ch == QLatin1Char('-') && prox == QLatin1Char('-')) estado = Comentario;
            else if (ch == QLatin1Char(';')) {
                // A part of blanks only is dropped, so "a;;b;" gives two statements. The continue
                // skips the append below, which keeps the ";" out of both parts.
                if (!atual.trimmed().isEmpty()) partes << atual.trimmed();
                atual.clear();
                continue;
            }
            break;
        }
        atual += ch;
    }
    if (!atual.trimmed().isEmpty()) partes << atual.trimmed();
    return partes;
}

std::function<QString(const QString &)> &expressaoEstoque()
{
    // Created on first use, so a provider can be installed at any point of start-up without
    // depending on the order in which globals are built. It tests false until
    // SetExpressaoEstoqueFilial is called.
    static std::function<QString(const QString &)> f;
    return f;
}

// The statement as sql.err and the debug aid show it: its placeholders and
// the names of the bound parameters, never a value (a password bound as
// ":nova" or ":chave" is as secret as one named ":senha").
QString comParametros(const QString &sql, const ParametrosSql &params)
{
    if (params.isEmpty()) return sql;
    QStringList nomes;
    for (const auto &p : params) {
        // Names given with and without the colon are written alike, so "codigo" and ":codigo"
        // appear once in the list.
        const QString n = p.first.startsWith(QLatin1Char(':')) ? p.first : QLatin1Char(':') + p.first;
        if (!nomes.contains(n)) nomes << n;
    }
    return sql + QStringLiteral("\n-- parâmetros: ") + nomes.join(QStringLiteral(", "));
}

// The server's message without what echoes the values it was given:
// PostgreSQL repeats them in DETAIL ("Key (s)=(…) already exists.",
// "Failing row contains (…)"), CONTEXT (the bound parameters), the LINE
// of the executed text with its caret, and in quoted text of the message
// itself ('invalid input syntax for type integer: "…"'). Quoted names of
// objects (constraint "pk_x", column "nome") stay: they say what failed.
QString semValoresDoServidor(const QString &erro)
{
    static const QRegularExpression linhaEco(
        QStringLiteral("^\\s*(DETAIL|DETALHE|CONTEXT|CONTEXTO|QUERY|HINT|DICA|LINE\\s+\\d+|LINHA\\s+\\d+)\\s*:|^\\s*\\^\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the word right before the quoted text, if only blanks lie between them. In
    // 'column "nome"' it is "column"; in 'type integer: "abc"' the colon breaks the match and it
    // stays empty. A doubled quote inside the text does not end it.
    static const QRegularExpression citado(QStringLiteral("(\\b\\w+\\s+)?\"((?:[^\"]|\"\")*)\""));
    static const QStringList objetos = {
        QStringLiteral("constraint"), QStringLiteral("relation"), QStringLiteral("column"), QStringLiteral("table"),
        QStringLiteral("index"), QStringLiteral("type"), QStringLiteral("function"), QStringLiteral("schema"),
        QStringLiteral("database"), QStringLiteral("role"), QStringLiteral("sequence"), QStringLiteral("view"),
        QStringLiteral("trigger"), QStringLiteral("domain"), QStringLiteral("operator"), QStringLiteral("near"),
        QStringLiteral("savepoint"), QStringLiteral("statement"), QStringLiteral("cursor"), QStringLiteral("portal")};
    QStringList linhas;
    for (const QString &linha : erro.split(QLatin1Char('\n'))) {
        // An echo line is dropped whole. The remaining lines are rebuilt piece by piece below,
        // with `de` marking the end of what was already copied.
        if (linhaEco.match(linha).hasMatch()) continue;
        QString limpa;
        qsizetype de = 0;
        auto it = citado.globalMatch(linha);
        while (it.hasNext()) {
            const auto m = it.next();
            limpa += linha.mid(de, m.capturedStart() - de);
            // The word decides what happens to the quoted text: 'constraint "pk_x"' is copied as
            // it stands, since "constraint" is in the list, while 'integer: "abc"' becomes
            // 'integer: "***"'. The comparison is made in lower case.
            const QString antes = m.captured(1).trimmed().toLower();
            limpa += objetos.contains(antes) ? m.captured(0) : m.captured(1) + QStringLiteral("\"***\"");
            de = m.capturedEnd();
        }
        limpa += linha.mid(de);
        linhas << limpa;
    }
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

// --- error log and debug aid ---------------------------------------------------

QString SQL_ArquivoErro() { return DiretorioTemp() + QStringLiteral("/sql.err"); }

void SQL_GravaErro(const QString &sql, const ParametrosSql &params, const QString &erro)
{
    QString texto = comParametros(sql, params);
    const QString motivo = semValoresDoServidor(erro);
    // Each line of the reason gets its own "-- ", so a message of several lines stays an SQL
    // comment below the statement and the file can still be read as SQL.
    if (!motivo.isEmpty()) texto += QStringLiteral("\n-- ") + QString(motivo).replace(QLatin1Char('\n'), QStringLiteral("\n-- "));
    // Owner-only and never through a link planted in its place.
    GravaArquivoPrivado(SQL_ArquivoErro(), texto.toUtf8() + '\n');
}

QString MotivoErroBanco(const QString &erroBanco)
{
    // The rows are tried from top to bottom and the first sign contained in the text wins, so a
    // new sign that may occur together with an older one must be placed with the order in mind. A
    // text with none of the signs gets the general sentence at the end.
    const struct { std::initializer_list<const char *> sinais; const char *motivo; } motivos[] = {
        {{"duplicate key", "unique constraint", "UNIQUE constraint failed"},
         "Registro já existente: a chave informada já está em uso."},
        {{"null value in column", "NOT NULL constraint failed"}, "Campo obrigatório não informado."},
        {{"foreign key", "FOREIGN KEY constraint failed"}, "O registro está vinculado a outro registro."},
        {{"value too long", "check constraint", "CHECK constraint failed", "invalid input syntax"},
         "Valor inválido para o campo."},
        {{"numeric field overflow", "out of range"}, "Valor numérico fora do limite do campo."},
        {{"database is locked", "deadlock", "could not serialize", "lock timeout", "canceling statement"},
         "A base de dados está ocupada por outra operação. Tente novamente."},
    };
    for (const auto &m : motivos)
        for (const char *sinal : m.sinais)
            if (erroBanco.contains(QLatin1String(sinal), Qt::CaseInsensitive)) return QString::fromUtf8(m.motivo);
    return QStringLiteral("Não foi possível concluir a operação na base de dados.");
}

QString MensagemParaUsuario(const std::exception &e)
{
    // Only an engine failure is translated; any other exception is shown with its own text. The
    // parameter list is empty here because the exception carries the statement but not its
    // parameters.
    const auto *s = dynamic_cast<const ESqlErroServidor *>(&e);
    if (!s) return QString::fromUtf8(e.what());
    if (!s->registrado()) SQL_GravaErro(s->sql(), {}, s->erroBanco());
    return MotivoErroBanco(s->erroBanco()) + QStringLiteral("\nOs detalhes foram registrados no arquivo \"sql.err\".");
}

void SQL_MostraDebug(const QString &sql, const ParametrosSql &params)
{
    // Both conditions are needed: the session's user code must be 1 and the DEBUG setting must be
    // on. Before the session installs its providers the user is 0, so nothing is shown.
    if (UsuarioSql() != 1 || !tConfig::DEBUG()) return;
    CurrentMessageSink().mostra(TipoMensagem::Informacao, QStringLiteral("SQL"), comParametros(sql, params));
}

namespace {

QString normaliza(const QString &sql);

} // namespace

QString SQL_Normaliza(const QString &sql)
{
    // a screen repeats its statements: the last few texts are kept with
    // their results (a text compares far faster than it normalises)
    struct Par
    {
        QString entrada, saida;
    };
    // The four slots are used in turn, the oldest being overwritten, and each thread has its own
    // set, so no lock is needed. The test for a null saida passes over a slot not yet filled,
    // whose empty entrada would otherwise equal an empty statement.
    thread_local std::array<Par, 4> feitos;
    thread_local size_t proximo = 0;
    for (const Par &p : feitos)
        if (p.entrada.size() == sql.size() && !p.saida.isNull() && p.entrada == sql) return p.saida;
    Par &p = feitos[proximo];
    proximo = (proximo + 1) % feitos.size();
    p.entrada = sql;
    p.saida = normaliza(sql);
    return p.saida;
}

namespace {

QString normaliza(const QString &sql)
{
    // Quoted text and comments are left alone: only the statement's own
    // blanks are collapsed. A comment ("--" to the end of the line, or
    // "/* … */") is skipped whole, so an apostrophe inside it opens no text.
    static const QRegularExpression whereAnd(QStringLiteral("\\bWHERE\\s+AND\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString t = sql.trimmed();
    QString out;
    out.reserve(t.size());
    QString fora;
    auto despeja = [&] {
        // `fora` holds the text gathered since the last literal or comment, so the replacement
        // cannot touch either. It lets callers write a bare WHERE and append conditions that start
        // with AND: "FROM t WHERE  AND a = 1" becomes "FROM t WHERE a = 1".
        fora.replace(whereAnd, QStringLiteral("WHERE"));
        out += fora;
        fora.clear();
    };
    // Copies t[i…] up to and including `fim` (or to the end) as it stands.
    auto copiaAte = [&](qsizetype i, QStringView fim) {
        // Returns the position after the copied stretch, where the main loop goes on. When the
        // terminator is not found, the rest of the text is copied untouched.
        const qsizetype j = t.indexOf(fim, i);
        const qsizetype ate = j < 0 ? t.size() : j + fim.size();
        out += QStringView(t).mid(i, ate - i);
        return ate;
    };
    for (qsizetype i = 0; i < t.size();) {
        const QChar ch = t[i];
        const QChar prox = i + 1 < t.size() ? t[i + 1] : QChar();
        // In 'it''s' the search stops at the first inner quote, and the next turn of the loop
        // opens a new text there, so the two halves are copied in sequence with nothing changed
        // between them.
        if (ch == QLatin1Char('\'')) {
            despeja();
            out += ch;
            i = copiaAte(i + 1, u"'");
            continue;
        }
        if (ch == QLatin1Char('-') && prox == QLatin1Char('-')) {
            despeja();
            i = copiaAte(i, u"\n");
            continue;
        }
        if (ch == QLatin1Char('/') && prox == QLatin1Char('*')) {
            despeja();
            i = copiaAte(i, u"*/");
            continue;
        }
        ++i;
        // Only the space character is collapsed; tabs and line breaks stay. The check looks at
        // `fora`, which is empty right after a literal or comment, so one space following either
        // is kept.
        if (ch == QLatin1Char(' ') && fora.endsWith(QLatin1Char(' '))) continue;
        fora += ch;
    }
    despeja();
    return out;
}

} // namespace

// --- queries and statements ------------------------------------------------------

int SQL_Consulta(const QString &sql, TQuery *qry, int timeout) { return SQL_Consulta(sql, {}, qry, timeout); }

namespace {

// Runs `abre` on the normalised text `s` as a consult fails: sql.err written
// once, the statement shown, the failure thrown on.
// The failure `e` of the consult `s` thrown on as a consult's (to be called
// in its catch block).
[[noreturn]] void falhaDeConsulta(const ESqlErro &e, const QString &s, const ParametrosSql &params)
{
    // Must run while the exception is being handled, as the bare throw below rethrows the current
    // one. An error that did not come from the server keeps its type; a server error is rebuilt
    // with its last argument true, which marks it as already in sql.err. Run mode 5 suppresses the
    // message on the screen but neither the log nor the exception.
    const auto *servidor = dynamic_cast<const ESqlErroServidor *>(&e);
    // the row reader writes sql.err itself
    if (!servidor || !servidor->registrado()) SQL_GravaErro(s, params, e.erroBanco());
    if (ModoExecucaoSql() != 5) MsgErro(kFalhaConsulta + s);
    if (!servidor) throw;
    throw ESqlErroServidor(e.texto(), e.sql(), e.erroBanco(), true);
}

template <class Abre> void comoConsulta(const QString &s, const ParametrosSql &params, Abre &&abre)
{
    // The debug aid comes before the run, so the statement is seen even when it fails or takes
    // long. Exceptions other than ESqlErro pass through without being logged here.
    SQL_MostraDebug(s, params);
    try {
        abre();
    } catch (const ESqlErro &e) {
        falhaDeConsulta(e, s, params);
    }
}

int consulta(const QString &sql, const ParametrosSql &params, TQuery *qry, int timeout, bool direta)
{
    // Without a query from the caller the rows go to the shared tQry1, so the next consult made
    // without one replaces them. A caller that must keep its rows while other code runs consults
    // should pass its own TQuery.
    TQuery &q = qry ? *qry : Dados().tQry1;
    const QString s = SQL_Normaliza(sql);
    q.SetSQL(s);
    q.AcrescentaParams(params);
    q.CommandTimeout = timeout;
    comoConsulta(s, params, [&] {
        if (direta)
            q.OpenDireto();
        else
            q.Open();
    });
    // The caller receives the dataset on its first row, and the count as the result, 0 for an
    // empty one.
    q.First();
    return q.RecordCount();
}

} // namespace

int SQL_Consulta(const QString &sql, const ParametrosSql &params, TQuery *qry, int timeout)
{
    return consulta(sql, params, qry, timeout, false);
}

int SQL_ConsultaDireta(const QString &sql, const ParametrosSql &params, TQuery *qry, int timeout)
{
    return consulta(sql, params, qry, timeout, true);
}

int SQL_ConsultaLinhas(const QString &sql, const ParametrosSql &params, tLinhasSql &linhas)
{
    // `linhas` may already hold rows from earlier reads, so the result is the difference: with 100
    // rows before and 125 after, it returns 25.
    const int antes = linhas.Linhas();
    const QString s = SQL_Normaliza(sql);
    comoConsulta(s, params, [&] { linhas.Acrescenta(s, params); });
    return linhas.Linhas() - antes;
}

void SQL_ConsultaLinhasJuntas(const QList<std::pair<QString, ParametrosSql>> &consultas, const QList<tLinhasSql *> &linhas)
{
    // The texts are normalised before they are handed over, because the catch block finds the
    // failed read by comparing these same texts with the one in the exception. The order stays
    // that of `consultas`, which pairs each read with its entry in `linhas`.
    QList<std::pair<QString, ParametrosSql>> normais;
    normais.reserve(consultas.size());
    for (const auto &c : consultas) normais.append({SQL_Normaliza(c.first), c.second});
    for (const auto &c : normais) SQL_MostraDebug(c.first, c.second);
    try {
        tLinhasSql::AcrescentaJuntas(normais, linhas);
    } catch (const ESqlErro &e) {
        // as the consult that failed fails
        ParametrosSql params;
        // When two reads share one text, the parameters of the later one are taken. The log needs
        // only their names.
        for (const auto &c : normais)
            if (c.first == e.sql()) params = c.second;
        falhaDeConsulta(e, e.sql(), params);
    }
}

int SQL_Executa(const QString &sql, bool levanta, int timeout) { return SQL_Executa(sql, {}, levanta, timeout); }

namespace {

int executaSql(const QString &sql, std::span<const ParametroSql> params, bool levanta, int timeout)
{
    TDados &d = Dados();
    // The user is tested here as well as in SQL_MostraDebug so that the parameter list is copied
    // only for the user who may see it, not on each statement run.
    if (UsuarioSql() == 1) SQL_MostraDebug(sql, ParametrosSql(params.begin(), params.end()));
    // A failure that the caller chose to ignore must not spoil PostgreSQL's
    // open transaction: such a statement runs under a savepoint.
    const bool savepoint = !levanta && d.EmTransacao() && d.motor() == Motor::PostgreSQL && !ehPontoDeSalvamento(sql);
    // the ends of writes sent without waiting read first: their failure is
    // not this statement's, which the caller may choose to ignore
    db_interno::TerminaEnvioPostgres(d);
    try {
        if (savepoint) { db_interno::Execucao sp(d, QStringLiteral("SAVEPOINT orvan_executa"), ParametrosSql(), timeout); }
        int n = 0;
        bool ddl = false;
        auto executa = [&](const QString &c) {
            const bool esteDdl = ehDdl(c);
            // Once one statement of a batch is DDL the flag stays set, and the caches are emptied
            // a single time after the last one.
            ddl = ddl || esteDdl;
            db_interno::Execucao e(d, c, params, timeout);
            // The driver reports -1 when it has no count, and qMax turns that into 0. A batch with
            // a CREATE and two UPDATEs touching 3 and 2 rows returns 5, because DDL adds nothing.
            if (!esteDdl) n += qMax(0, e.q().numRowsAffected());
        };
        // A batch runs statement by statement (the Qt SQLite driver would run
        // only the first one), and its count is the sum on both engines. A
        // statement with parameters is one statement.
        if (params.empty()) {
            for (const QString &c : divideComandos(sql)) executa(c);
        } else {
            executa(sql);
        }
        // A changed table: forget its columns and the statements prepared on it.
        if (ddl) {
            d.EsqueceColunas();
            d.cacheSql().limpa();
        }
        if (savepoint) { db_interno::Execucao sp(d, QStringLiteral("RELEASE SAVEPOINT orvan_executa"), ParametrosSql(), timeout); }
        return n;
    } catch (const ESqlErro &e) {
        // On PostgreSQL an error leaves the whole transaction refusing further statements until it
        // is rolled back to a point before the error. This returns to the savepoint, so the
        // caller's earlier work survives. It uses a bare QSqlQuery and ignores the outcome, so the
        // statement's own error remains the one reported.
        if (savepoint) {
            QSqlQuery r = db_interno::NovaQuery(d);
            r.exec(QStringLiteral("ROLLBACK TO SAVEPOINT orvan_executa"));
        }
        SQL_GravaErro(sql, ParametrosSql(params.begin(), params.end()), e.erroBanco());
        if (levanta)
            throw ESqlErroServidor(QStringLiteral("Instrução SQL - ") + e.erroBanco() + QStringLiteral("\n--\n") + sql, sql,
                                   e.erroBanco(), true);
        // Reached only when the caller asked for no exception. The -1 tells a failure from a
        // statement that ran and touched no row, which gives 0.
        return -1;
    }
}

} // namespace

int SQL_Executa(const QString &sql, const ParametrosSql &params, bool levanta, int timeout)
{
    return executaSql(sql, std::span<const ParametroSql>(params.constData(), size_t(params.size())), levanta, timeout);
}

int SQL_Executa(const QString &sql, std::initializer_list<ParametroSql> params, bool levanta, int timeout)
{
    return executaSql(sql, std::span<const ParametroSql>(params.begin(), params.size()), levanta, timeout);
}

void SQL_IniciaTransacao() { Dados().IniciaTransacao(); }
void SQL_ConfirmaTransacao() { Dados().ConfirmaTransacao(); }

void SQL_CancelaTransacao(bool mostra)
{
    // Nothing is rolled back when there is no current data module. A failure of the rollback
    // itself is swallowed, so calling this while handling another error does not replace that
    // error.
    try {
        if (TDados *d = DadosAtual()) d->CancelaTransacao();
    } catch (...) {
    }
    if (mostra) MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
}

bool SQL_Conectar()
{
    TDados &d = Dados();
    // Already connected returns at once, without a status message. Otherwise the attempts go on
    // until one succeeds or the user declines to retry, which is the only way to get false.
    if (d.Conectado()) return true;
    for (;;) {
        MsgStatus(QStringLiteral("Aguarde, conectando a base de dados..."));
        const bool ok = d.Conecta();
        MsgStatus();
        if (ok) return true;
        if (!MsgPergunta(QStringLiteral("Falha ao estabelecer conexão a Base de Dados.\nDeseja tentar novamente?"))) return false;
    }
}

// --- literals ---------------------------------------------------------------------

QString SQL_Data(int modo, const QDateTime &data, bool manterMeiaNoite, int dias, int minutos)
{
    // An invalid date gives the bare word NULL, without quotes. That suits an INSERT or a SET, but
    // in a comparison such as "data = NULL" SQL matches no row.
    if (!data.isValid()) return QStringLiteral("NULL");
    // The offsets are applied before the midnight test, so 23:50 with minutos = 10 lands on 00:00
    // of the next day and is then treated as midnight.
    const QDateTime d = data.addDays(dias).addSecs(qint64(minutos) * 60);
    QString s = d.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QTime t = d.time();
    // Midnight is written as one minute past unless manterMeiaNoite is set, and only modes 3, 4
    // and 5 use the result. Modes 1 and 2 carry fixed times.
    const bool meiaNoite = !manterMeiaNoite && t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    const QString hm = meiaNoite ? QStringLiteral("00:01") : t.toString(QStringLiteral("hh:mm"));
    // For 2024-03-05 14:30:15, mode 1 gives '2024-03-05 00:00:00', mode 2 ends in 23:59:59, mode 3
    // in 14:30:00, mode 4 in 14:30:15 and mode 5 in 14:30:59. Any other mode gives the date alone,
    // '2024-03-05'. Modes 1 and 2 together bound a whole day.
    switch (modo) {
    case 1: s += QStringLiteral(" 00:00:00"); break;
    case 2: s += QStringLiteral(" 23:59:59"); break;
    // Hours and minutes, written with ":00" seconds: SQLite compares the
    // stored ISO text, so every date-time literal carries the same width.
    case 3: s += QLatin1Char(' ') + hm + QStringLiteral(":00"); break;
    case 4: s += QLatin1Char(' ') + (meiaNoite ? QStringLiteral("00:01:00") : t.toString(QStringLiteral("hh:mm:ss"))); break;
    case 5: s += QLatin1Char(' ') + hm + QStringLiteral(":59"); break;
    default: break;
    }
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString SQL_Data(int modo, const QDate &data, bool manterMeiaNoite, int dias, int minutos)
{
    // A plain date counts as midnight, so modes 3 to 5 give it the 00:01 time unless
    // manterMeiaNoite is set: mode 3 turns 2024-03-05 into '2024-03-05 00:01:00'.
    return SQL_Data(modo, QDateTime(data, QTime(0, 0)), manterMeiaNoite, dias, minutos);
}

QString SQL_Data(const QDateTime &data, int modo, bool manterMeiaNoite) { return SQL_Data(modo, data, manterMeiaNoite); }
QString SQL_Data(const QDate &data, int modo, bool manterMeiaNoite) { return SQL_Data(modo, data, manterMeiaNoite); }

QString SQL_Data(int modo, bool manterMeiaNoite, int dias, int minutos, const QDateTime &data)
{
    return SQL_Data(modo, data, manterMeiaNoite, dias, minutos);
}

QString SQL_Data(int modo, bool manterMeiaNoite, int dias, const QDateTime &data, int minutos)
{
    return SQL_Data(modo, data, manterMeiaNoite, dias, minutos);
}

QString SQL_Valor(Currency valor)
{
    // Trailing zeros go first and then a point left at the end: "12.5000" becomes "12.5", and
    // "100.0000" becomes "100." and then "100". The point is what stops the loop from eating the
    // zeros of the whole part, so the text must have its decimals when it gets here.
    QString s = valor.toDecimalText(4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// --- flags, counters, temporary tables -------------------------------------------

void SQL_FlagDB(const QString &nome, const QString &valor, QString &saida)
{
    tStoredProc sp(&Dados());
    // An empty valor means read and any other means write. Writing leaves `saida` as it was;
    // reading sets it to the trimmed flag, or to an empty text when the procedure returns no row.
    if (!valor.isEmpty()) {
        sp.SetProcedureName(QStringLiteral("usp_wflagdb"));
        sp.SetParam(0, nome.trimmed());
        sp.SetParam(1, valor);
        sp.ExecProc();
        return;
    }
    sp.SetProcedureName(QStringLiteral("usp_rflagdb"));
    sp.SetParam(0, nome.trimmed());
    sp.Open();
    saida = sp.DataSet().IsEmpty() ? QString() : sp.DataSet().Fields(0).AsString().trimmed();
}

QString SQL_FlagDB(const QString &nome)
{
    QString v;
    SQL_FlagDB(nome, QString(), v);
    return v;
}

int SQL_PegaNumero(const QString &contador)
{
    tStoredProc sp(&Dados());
    sp.SetProcedureName(QStringLiteral("usp_PegaNumero"));
    // Trimmed and upper-cased, so " nf " and "NF" draw from the same counter. The number comes
    // back as the procedure's return value, not as a row.
    sp.SetParam(0, contador.trimmed().toUpper());
    sp.ExecProc();
    return sp.ReturnInt();
}

QString SQL_NomeTabelaTemp()
{
    static QAtomicInt contador;
    int n;
    // A compare-and-swap loop: if another thread changed the counter between the load and the
    // swap, the swap fails and the turn is repeated with the new value. Two threads therefore
    // cannot take the same step. The number runs from 1 to 999999 and then starts again at 1.
    for (;;) {
        int atual = contador.loadRelaxed();
        n = atual >= 999999 ? 1 : atual + 1;
        if (contador.testAndSetRelaxed(atual, n)) break;
    }
    const QTime t = QTime::currentTime();
    // The time parts are not padded: 14:05:09.037 with counter 12 and user 3 gives
    // "tmp_t145937_12_3". Different times can thus write the same digits, and it is the counter
    // that keeps names of one process apart. The "tmp_" prefix is what SQL_EhTabelaTemp looks for.
    return QStringLiteral("tmp_t%1%2%3%4_%5_%6")
        .arg(t.hour()).arg(t.minute()).arg(t.second()).arg(t.msec()).arg(n).arg(UsuarioSql());
}

bool SQL_EhTabelaTemp(const QString &nome)
{
    const QString n = nome.trimmed();
    return n.startsWith(QLatin1String("tmp_"), Qt::CaseInsensitive) || n.startsWith(QLatin1Char('#'));
}

void SQL_CriaTabelaComo(const QString &origem, const QString &destino)
{
    TDados &d = Dados();
    // Only the column names and types are copied; rows, keys, defaults and constraints are not.
    // Both names go into the statement text, hence the check before anything runs.
    const QString o = origem.trimmed(), t = destino.trimmed();
    if (!identificadorValido(o) || !identificadorValido(t))
        throw ESqlErro(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(identificadorValido(o) ? t : o));
    db_interno::Execucao e(d, d.dialeto().sqlColunas(), {{QStringLiteral("tabela"), o.toLower()}});
    QSqlQuery &q = e.q();
    QStringList cols;
    while (q.next()) {
        // A column of a domain (PostgreSQL's case-insensitive texts) is
        // declared with the domain: its base type may be one the catalogue
        // names only as user-defined.
        QString tipo = q.value(4).toString().trimmed();
        if (tipo.isEmpty()) tipo = q.value(1).toString().trimmed();
        if (tipo.isEmpty()) tipo = QStringLiteral("TEXT");
        cols << q.value(0).toString() + QLatin1Char(' ') + tipo;
    }
    // The catalogue query does not fail for an unknown table, it just returns no columns, so an
    // empty list is taken as a missing table.
    if (cols.isEmpty()) throw ESqlErro(QStringLiteral("Tabela \"%1\" não encontrada.").arg(o));
    const QString def = cols.join(QStringLiteral(", "));
    // The destination's name alone decides between a temporary and a permanent table: a "tmp_" or
    // "#" prefix gives a temporary one.
    SQL_Executa(SQL_EhTabelaTemp(t) ? Dialeto::criaTemporaria(t, def) : QStringLiteral("CREATE TABLE %1 (%2)").arg(t, def), true);
}

// --- product table -------------------------------------------------------------------

void SetExpressaoEstoqueFilial(std::function<QString(const QString &)> expressao) { expressaoEstoque() = std::move(expressao); }

QString SQL_TabelaEstoque()
{
    // Without cost per branch the plain table is enough. Otherwise the text is an expression for
    // the current branch, from the installed provider or, failing that, a call to the database
    // function. The branch code is written into the text, so it must be rebuilt after a change of
    // branch.
    if (!tConfig::CompraCustoPorFilial()) return QStringLiteral(" estoque ");
    const QString fil = QString::number(tAmbiente::Instancia().GetFilial().GetCodigo());
    if (expressaoEstoque()) return expressaoEstoque()(fil);
    return QStringLiteral("function_estoque_auxiliar(") + fil + QLatin1Char(')');
}

QString SQL_TabelaEstoqueParam()
{
    // Like SQL_TabelaEstoque, but with the marker ":codfil" in place of the branch code, so the
    // text does not change with the branch. The caller must bind codfil; when the setting is off
    // the text has no such marker.
    if (!tConfig::CompraCustoPorFilial()) return QStringLiteral(" estoque ");
    if (expressaoEstoque()) return expressaoEstoque()(QStringLiteral(":codfil"));
    return QStringLiteral("function_estoque_auxiliar( :codfil )");
}

namespace {
QString &joinEstoqueCodigo()
{
    static QString j;
    return j;
}
} // namespace

void SQL_JoinEstoqueCodigo()
{
    // The branch code is fixed in the text at this call. JoinEstoqueCodigo returns an empty text
    // until it has been made, and the old branch afterwards if the branch changes without a new
    // call.
    joinEstoqueCodigo() = QStringLiteral("LEFT JOIN estqt ON estqt.codprod = estoque.codigo AND estqt.codfil = ")
                          + QString::number(tAmbiente::Instancia().GetFilial().GetCodigo()) + QLatin1Char(';')
                          + QStringLiteral("LEFT JOIN estcod ON estcod.codigo = estoque.codigo AND ( NOT ( estcod.ean LIKE( ")
                          + QStringLiteral("'F%'") + QStringLiteral(" ) ) ) ");
}

QString JoinEstoqueCodigo() { return joinEstoqueCodigo(); }

QString SQL_ColunaLocDep()
{
    // The statement using this must name its tables r and c. A row of tipo 'L' gives '0', and one
    // with a locdep gives that number as text. A NULL locdep gives '0' when EST_QUANTLOC is on and
    // 'D' otherwise. Each branch is text, so the column has one type.
    return QStringLiteral("CASE WHEN r.tipo = 'L' THEN '0' WHEN c.locdep IS NOT NULL THEN ")
           + Dialeto::comoTexto(Dialeto::comoInteiro(QStringLiteral("c.locdep")))
           + (tConfig::EST_QUANTLOC() ? QStringLiteral(" ELSE '0' END AS locdep") : QStringLiteral(" ELSE 'D' END AS locdep"));
}

QString SQL_ProcessoRazao(const QString &texto)
{
    return Dados().dialeto().mesmoTextoDeColuna(QStringLiteral("r.processo"), texto, 12);
}

QString SQL_CodigoInfoRazao() { return Dados().dialeto().inteiroDoTexto(QStringLiteral("TRIM(r.info)")); }

void SQL_AtualizaEstoqueAux(int codigo, bool venda, bool custo, bool custoFixo, bool lucro)
{
    // Carries one product's values from estoque to its estoque_aux row of the current branch. A
    // missing row is inserted with all the shared columns; an existing one has only the columns of
    // the requested groups updated, and each change is logged.
    TDados &d = Dados();
    const int codfil = tAmbiente::Instancia().GetFilial().GetCodigo();
    // The columns a new row receives. The groups below are subsets of this list, which lets the
    // later comparison read any chosen column from the two SELECTs. DTULTVE and DTULTCO belong to
    // no group, so they are copied only on insertion.
    static const QStringList todas = {QStringLiteral("CUSTOANT"), QStringLiteral("CUSTO"), QStringLiteral("LUCRO"),
                                      QStringLiteral("VENDA"), QStringLiteral("ULTVENDA"), QStringLiteral("USRULTVND"),
                                      QStringLiteral("DTULTVND"), QStringLiteral("DTULTVE"), QStringLiteral("DTULTCO"),
                                      QStringLiteral("CUSTOFIXO")};
    QStringList grupos;
    if (venda) grupos << QStringLiteral("VENDA") << QStringLiteral("ULTVENDA") << QStringLiteral("USRULTVND") << QStringLiteral("DTULTVND");
    if (custo) grupos << QStringLiteral("CUSTO") << QStringLiteral("CUSTOANT");
    if (custoFixo) grupos << QStringLiteral("CUSTOFIXO");
    if (lucro) grupos << QStringLiteral("LUCRO");
    const QStringList emEstoque = d.ColunasDe(QStringLiteral("estoque"));
    const QStringList emAux = d.ColunasDe(QStringLiteral("estoque_aux"));
    // A column takes part only when both tables have it, so a database lacking one of them still
    // works. The names are compared in upper case, as ColunasDe is expected to give them, and
    // lowered afterwards for the SQL.
    auto existe = [&](const QString &c) { return emEstoque.contains(c) && emAux.contains(c); };
    QStringList copiadas, escolhidas;
    for (const QString &c : todas)
        if (existe(c)) copiadas << c.toLower();
    for (const QString &c : grupos)
        if (existe(c)) escolhidas << c.toLower();
    if (copiadas.isEmpty()) return;

    const ParametrosSql chave = {{QStringLiteral("codigo"), codigo}, {QStringLiteral("codfil"), codfil}};
    TQuery prod(&d);
    prod.SetSQL(QStringLiteral("SELECT %1 FROM estoque WHERE codigo = :codigo").arg(copiadas.join(QStringLiteral(", "))));
    prod.Param(QStringLiteral("codigo"), codigo);
    prod.Open();
    if (prod.IsEmpty()) return;

    TQuery aux(&d);
    aux.SetSQL(QStringLiteral("SELECT %1 FROM estoque_aux WHERE codigo = :codigo AND codfil = :codfil").arg(copiadas.join(QStringLiteral(", "))));
    aux.Param(QStringLiteral("codigo"), codigo).Param(QStringLiteral("codfil"), codfil);
    aux.Open();
    // The flags play no part here: a first row takes all the shared columns even if the caller
    // asked for one group. No change is logged, as there was no earlier value.
    if (aux.IsEmpty()) {
        QStringList marcas;
        ParametrosSql p = chave;
        for (const QString &c : copiadas) {
            marcas << QLatin1Char(':') + c;
            // Each column name serves as its own marker, which keeps the column list, the VALUES
            // list and the parameters in step.
            p.append({c, prod.FieldByName(c).Value()});
        }
        SQL_Executa(QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, %1) VALUES (:codigo, :codfil, %2)")
                        .arg(copiadas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    p, true);
        return;
    }
    QStringList sets;
    ParametrosSql p = chave;
    QList<std::pair<QString, std::pair<QString, QString>>> mudancas;
    for (const QString &c : escolhidas) {
        const TField &novo = prod.FieldByName(c);
        const TField &velho = aux.FieldByName(c);
        // The null flags are compared along with the texts, so a change between NULL and a value
        // counts even if both read the same. Unchanged columns are left out of the UPDATE and of
        // the log.
        if (novo.IsNull() == velho.IsNull() && novo.AsString() == velho.AsString()) continue;
        // With venda asked for and a price going from 10 to 12, this adds "venda = :venda", binds
        // 12 and keeps VENDA with 10 and 12 for the log.
        sets << QStringLiteral("%1 = :%1").arg(c);
        p.append({c, novo.Value()});
        mudancas.append({c.toUpper(), {velho.AsString(), novo.AsString()}});
    }
    if (sets.isEmpty()) return;
    SQL_Executa(QStringLiteral("UPDATE estoque_aux SET %1 WHERE codigo = :codigo AND codfil = :codfil").arg(sets.join(QStringLiteral(", "))), p, true);
    // Runs only after the UPDATE went through, since SQL_Executa throws on failure here. There is
    // one log entry per changed column, with the old value before the new one.
    for (const auto &m : mudancas) {
        tStoredProc sp(&d);
        sp.SetProcedureName(QStringLiteral("usp_IncluiLogCad"));
        sp.SetParams({QStringLiteral("ESTOQUE_AUX"), m.first, codigo, m.second.first, m.second.second, UsuarioSql()});
        sp.ExecProc();
    }
}

// --- datasets ------------------------------------------------------------------------

void SQL_FechaDataSets()
{
    // DadosAtual() may give no data module, and then there is nothing to close.
    if (TDados *d = DadosAtual()) d->FechaDataSets();
}

void SQL_Refresh(TQuery &ds) { ds.Refresh(); }

int SQL_Pesquisa(TTabela &modelo, const QString &campo, const QVariant &valor)
{
    TDados &d = Dados();
    try {
        const QString c = campo.trimmed();
        // The field name becomes part of the statement, so it must be a plain name and also a real
        // column of the model's table. The value is bound as a parameter instead.
        if (!identificadorValido(c) || !d.ColunasDe(modelo.Tabela).contains(c.toUpper()))
            throw ESqlErro(QStringLiteral("Campo inválido: %1").arg(c));
        const QString base = modelo.SelectPadrao();
        static const QRegularExpression temWhere(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        // The caller picks the kind of search through the value: "%SILVA%" is searched with LIKE,
        // "SILVA" with equality. Only a leading "%" is looked at, so "SILVA%" is compared as it
        // stands.
        const QString op = valor.toString().startsWith(QLatin1Char('%')) ? QStringLiteral("LIKE") : QStringLiteral("=");
        const QString sql = QStringLiteral("%1 %2 %3.%4 %5 :valor")
                                .arg(base, base.contains(temWhere) ? QStringLiteral("AND") : QStringLiteral("WHERE"),
                                     modelo.Tabela, c, op);
        // The rows found stay in the data module's shared tSeek, where the caller reads them,
        // until the next search replaces them.
        d.tSeek.SetSQL(sql);
        d.tSeek.Param(QStringLiteral("valor"), valor);
        d.tSeek.Open();
        return d.tSeek.RecordCount();
    } catch (const ESqlErro &e) {
        SQL_GravaErro(d.tSeek.SQL(), d.tSeek.Params(), e.erroBanco());
        // No value is returned after this line, so MsgAlertaAborta has to leave by an exception
        // and must not come back.
        MsgAlertaAborta(QStringLiteral("Não foi possível efetuar a pesquisa."));
    }
}

void SQL_CarregaColunas(const QString &tabela)
{
    TDados &d = Dados();
    TQuery q(&d);
    q.SetSQL(d.dialeto().sqlColunas());
    q.Param(QStringLiteral("tabela"), tabela.trimmed().toLower());
    q.Open();
    QList<QVector<QVariant>> linhas;
    for (q.First(); !q.IsEmpty() && !q.Eof(); q.Next()) {
        const QString declarado = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed().toUpper();
        int p = 0, s = 0;
        const TipoCampo tipo = TField::TipoDeclarado(declarado, &p, &s);
        // The type name without its size, "VARCHAR(60)" giving "VARCHAR". The branches below
        // compare it with whole names where the field kind alone does not tell two types apart,
        // such as NUMERIC and DECIMAL.
        QString nomeTipo = declarado.section(QLatin1Char('('), 0, 0).trimmed();
        int odbc = 12;
        // Defaults for types that no branch below changes: the declared size serves as both
        // precision and length, and the scale stays NULL.
        QVariant precisao = p, escala;
        int tamanho = p;
        if (nomeTipo == QLatin1String("CHAR") || nomeTipo == QLatin1String("CHARACTER")) odbc = 1;
        else if (nomeTipo == QLatin1String("NUMERIC")) { odbc = 2; escala = s; tamanho = p + 2; }
        else if (nomeTipo == QLatin1String("DECIMAL")) { odbc = 3; escala = s; tamanho = p + 2; }
        else if (tipo == TipoCampo::Inteiro) {
            // The integer's width comes from its name: BIGINT gives code -5, precision 19 and
            // length 8, SMALLINT gives 5, 5 and 2, and the rest give 4, 10 and 4. The two lines on
            // precision and length depend on the code chosen here.
            odbc = nomeTipo.contains(QLatin1String("BIG")) ? -5 : nomeTipo.contains(QLatin1String("SMALL")) ? 5 : 4;
            precisao = odbc == -5 ? 19 : odbc == 5 ? 5 : 10;
            escala = 0;
            tamanho = odbc == -5 ? 8 : odbc == 5 ? 2 : 4;
        } else if (tipo == TipoCampo::Real) { odbc = 8; precisao = 15; tamanho = 8; }
        else if (tipo == TipoCampo::DataHora) { odbc = 11; precisao = 23; tamanho = 16; escala = 3; }
        else if (tipo == TipoCampo::Data) { odbc = 9; precisao = 10; tamanho = 6; }
        else if (nomeTipo == QLatin1String("TEXT")) { odbc = -1; precisao = 2147483647; tamanho = 2147483647; }
        linhas << QVector<QVariant>{q.FieldByName(QStringLiteral("nome")).AsString(), nomeTipo, odbc, precisao,
                                    escala, tamanho, q.FieldByName(QStringLiteral("nulo")).AsInteger(),
                                    q.FieldByName(QStringLiteral("posicao")).AsInteger()};
    }
    tStoredProc &sp = d.StoredProc();
    // No procedure is executed: the rows built above are loaded straight into the shared
    // StoredProc() dataset under the column names of sp_columns, so code that reads that result
    // finds it there. The values in each row must keep the order of this name list.
    sp.SetProcedureName(QStringLiteral("sp_columns"));
    sp.DataSet().CarregaLinhas({QStringLiteral("COLUMN_NAME"), QStringLiteral("TYPE_NAME"), QStringLiteral("DATA_TYPE"),
                                QStringLiteral("PRECISION"), QStringLiteral("SCALE"), QStringLiteral("LENGTH"),
                                QStringLiteral("NULLABLE"), QStringLiteral("ORDINAL_POSITION")},
                               {TipoCampo::Texto, TipoCampo::Texto, TipoCampo::Inteiro, TipoCampo::Inteiro,
                                TipoCampo::Inteiro, TipoCampo::Inteiro, TipoCampo::Inteiro, TipoCampo::Inteiro},
                               linhas);
}

void SQL_InformaProcessados(const TQuery &qry)
{
    // Meant to be called after the statement has run on `qry`. Zero, or a negative count from the
    // driver, is reported as no record found.
    const int n = qry.RowsAffected();
    if (n > 0)
        MsgInformacao(QStringLiteral("Solicitação processada em %1 registro(s).").arg(n));
    else
        MsgAlerta(QStringLiteral("Não foi possível processar a solicitação.\nRegistro não encontrado."));
}

void SQL_CopiaPropriedadesCampo(const TField &origem, TField &destino) { destino.Propriedades() = origem.Propriedades(); }

void SQL_CopiaCampos(const TDataSet &modelo, TDataSet &destino)
{
    // The cast is needed because the property calls are made on a non-const dataset; only reads
    // are done on `modelo`. Fields are matched by name, and those without properties in the model
    // keep what they had.
    auto &m = const_cast<TDataSet &>(modelo);
    for (const QString &n : destino.FieldNames())
        if (m.TemPropriedades(n)) destino.Propriedades(n) = m.Propriedades(n);
}

QString SQL_CODIGO(const TTabela &modelo) { return modelo.SelectPadrao(); }

// --- clock -------------------------------------------------------------------------------

QDateTime SQL_AcertaRelogio()
{
    TDados &d = Dados();
    TQuery q(&d);
    // Asks the database engine for the time and returns it; no clock is set here. An invalid
    // QDateTime means that no row came back.
    q.SetSQL(QStringLiteral("SELECT ") + d.dialeto().agora() + QStringLiteral(" AS agora"));
    q.Open();
    if (q.IsEmpty()) return {};
    // The raw value is converted as a DataHora explicitly, because on SQLite an expression column
    // has no declared kind and its value may arrive as text.
    return TField::Normaliza(TipoCampo::DataHora, q.Bruto(0, 0)).toDateTime();
}
