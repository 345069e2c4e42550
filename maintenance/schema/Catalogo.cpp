/*
 * Reads what a database holds and changes its tables, with one set of calls for SQLite and
 * PostgreSQL. Columns are read per table, or all at once into a cache whose stale entries are read
 * again on demand. Objects created in the current transaction can be remembered, which spares
 * existence checks a query. PostgreSQL gets ALTER TABLE statements; on SQLite, most changes split
 * the table's CREATE text into items, edit them and rebuild the table around its rows. Code that
 * changes a table must mark it stale and drop remembered names that may be gone.
 */
#include "maintenance/schema/Catalogo.h"

#include "frame/db/Transacao.h"

#include <QRegularExpression>

namespace esquema {

// Splits the body of a CREATE TABLE text at its top-level commas into column and constraint items,
// each trimmed. "CREATE TABLE T (A NUMERIC(15,2), B TEXT DEFAULT 'x,y')" gives "A NUMERIC(15,2)"
// and "B TEXT DEFAULT 'x,y'": the first inner comma is at depth 1, the second within quotes. A
// text without a parenthesised body, the empty one of a missing table included, gives an empty
// list.
QStringList itensCreateTable(const QString &sql)
{
    const int ini = sql.indexOf(QLatin1Char('('));
    const int fim = sql.lastIndexOf(QLatin1Char(')'));
    QStringList r;
    if (ini < 0 || fim <= ini)
        return r;
    int nivel = 0;
    QChar aspas;
    QString atual;
    for (int i = ini + 1; i < fim; ++i) {
        const QChar c = sql.at(i);
        if (!aspas.isNull()) {
            // A doubled quote closes the literal and the next character opens it again, so 'it''s,
            // ok' stays in one item.
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            aspas = c;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (c == QLatin1Char(',') && nivel == 0) {
            r << atual.trimmed();
            atual.clear();
            // The separating comma itself is left out of both items.
            continue;
        }
        atual += c;
    }
    // The last item has no comma after it, so it is added here.
    if (!atual.trimmed().isEmpty())
        r << atual.trimmed();
    return r;
}

// Gives the upper-case column name an item defines, or an empty string for a table constraint.
// Callers use the empty result to tell the two kinds of item apart.
QString colunaDoItem(const QString &item)
{
    const QString primeiro = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    static const QStringList restricoes = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                           QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                           QStringLiteral("CHECK")};
    if (restricoes.contains(primeiro))
        return {};
    QString n = primeiro;
    // Quotes come off only after the keyword test, so a column written as "UNIQUE" in quotes still
    // counts as a column.
    n.remove(QLatin1Char('"'));
    return n;
}

// Works out from the definition alone, without a query, the column list in the form colunas
// returns. Names are upper case, types pass through tipoMotor and tipoDoCatalogo as a read from
// the engine would, and defaults are cut to the text the engine reports.
QList<ColunaCatalogo> colunasSqliteDaDefinicao(const Tabela &t)
{
    // the type text up to its collation, as each type is written (a schema
    // writes a few dozen types over thousands of columns)
    thread_local QHash<QByteArray, TipoSql> tipos[2];
    QList<ColunaCatalogo> r;
    r.reserve(qsizetype(t.colunas.size()));
    QStringList chave;
    // The key columns are split only when the table has a primary key and an identity column, as
    // only the identity test below needs them.
    if (t.tipoChave == TipoChave::Primaria)
        for (const Coluna &c : t.colunas)
            if (c.identidade) {
                chave = separaColunas(t.colunasChave);
                break;
            }
    for (const Coluna &c : t.colunas) {
        ColunaCatalogo x;
        x.nome = QString::fromLatin1(c.nome).trimmed().toUpper();
        const char *tipo = c.tipo ? c.tipo : "";
        // fromRawData wraps the text without copying it, which is enough for the lookup; the
        // insert makes a QByteArray of its own because the key outlives this call. Identity
        // columns have a separate map, since tipoMotor is given that flag too and the same type
        // text may not lead to the same result.
        auto it = tipos[c.identidade].constFind(QByteArray::fromRawData(tipo, qstrlen(tipo)));
        if (it == tipos[c.identidade].constEnd()) {
            const QString texto = tipoMotor(Motor::SQLite, leTipo(QString::fromLatin1(tipo)), c.identidade);
            it = tipos[c.identidade].insert(QByteArray(tipo),
                                            tipoDoCatalogo(Motor::SQLite, texto.section(QLatin1String(" COLLATE "), 0, 0)));
        }
        x.tipo = *it;
        // the identity key is the table's rowid: INTEGER NOT NULL, no default
        const bool chaveIdentidade = c.identidade && chave.size() == 1 && chave.first() == QLatin1String(c.nome);
        // An identity column counts as NOT NULL even where its definition does not say so.
        x.naoNulo = c.nulo == Nulo::NaoNulo || c.identidade;
        if (c.padrao && !chaveIdentidade) {
            // the engine keeps a default's text within its parentheses, without a plus sign
            QString p = QString::fromLatin1(c.padrao).trimmed();
            // So "(0)" becomes "0", "( 'A' )" becomes "'A'" and "+1" becomes "1".
            if (p.startsWith(QLatin1Char('(')) && p.endsWith(QLatin1Char(')')))
                p = p.mid(1, p.size() - 2).trimmed();
            else if (p.startsWith(QLatin1Char('+')))
                p = p.mid(1).trimmed();
            x.padrao = p;
        }
        r << x;
    }
    return r;
}

// Gives the upper-case name of an item that begins with CONSTRAINT, or an empty string. The
// pattern is anchored at the start, so a named default inside a column item is not taken for a
// table constraint.
static QString nomeRestricao(const QString &item)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*CONSTRAINT\s+(\S+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(item);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Switches the column cache on or off. Either way it starts empty, so nothing read under the
// earlier setting is used again.
void Catalogo::guardaColunas(bool guarda)
{
    guarda_ = guarda;
    esqueceColunas();
}

// With an empty name the whole cache is dropped and the next colunas call reads every table again.
// With a name only that table is marked stale.
void Catalogo::esqueceColunas(const QString &tabela)
{
    if (tabela.isEmpty()) {
        lidas_ = false;
        colunas_.clear();
        vencidas_.clear();
        return;
    }
    mudou(tabela);
}

// Switches the memory of created objects on or off, starting it empty in both cases.
void Catalogo::conheceOQueCria(bool conhece)
{
    conhece_ = conhece;
    esqueceCriados();
}

void Catalogo::esqueceCriados()
{
    criados_.clear();
}

// Tells whether the object was noted as created and may still be relied on to exist. The kinds are
// 't' for a table, 'i' for an index and 'k' for a constraint; 0 accepts any of them. False means
// only that nothing is known here, so callers must then ask the database.
bool Catalogo::criadoAqui(const QString &nome, char tipo)
{
    if (!conhece_)
        return false;
    // what was made in a transaction since ended, or before a rollback, may be gone
    TDados &d = banco_.dados();
    if (transacaoDosCriados_ != d.Transacao() || desfeitasDosCriados_ != d.Desfeitas()) {
        esqueceCriados();
        transacaoDosCriados_ = d.Transacao();
        desfeitasDosCriados_ = d.Desfeitas();
    }
    // An empty name is a call made just for the check above; notaCriacao uses it so before noting
    // something new.
    if (nome.isEmpty())
        return false;
    const auto it = criados_.constFind(nome.trimmed().toUpper());
    return it != criados_.constEnd() && (tipo == 0 || *it == tipo);
}

// Notes what a CREATE statement that has just run made, and returns true when nothing is left for
// mudouPeloTexto to do. False covers statements of another form, ones that cannot be read with
// certainty, and PostgreSQL, where nothing is noted. A colunas list, if given, must describe the
// table as the engine would, because it goes into the cache in place of a read.
bool Catalogo::notaCriacao(const QString &sql, const QList<ColunaCatalogo> *colunas)
{
    if (!conhece_ || motor() != Motor::SQLite)
        return false;
    const QStringView texto = QStringView(sql).trimmed();
    // most statements here are no CREATE, DROP or ALTER
    const char16_t inicial = texto.isEmpty() ? u' ' : texto.at(0).toUpper().unicode();
    if (inicial != u'C' && inicial != u'D' && inicial != u'A')
        return false;
    criadoAqui(QString());  // drops what may be gone
    auto palavras = [&](QLatin1StringView inicio) { return texto.startsWith(inicio, Qt::CaseInsensitive); };
    // the plain name at that place, up to a space or a parenthesis (empty for any other)
    auto nomeApos = [&](qsizetype de) {
        qsizetype fim = de;
        while (fim < texto.size() && (texto.at(fim).isLetterOrNumber() || texto.at(fim) == u'_'))
            ++fim;
        // Anything but a space or a parenthesis after the name, such as a quote or a dot, makes
        // the name uncertain, and it is refused.
        if (fim < texto.size() && !texto.at(fim).isSpace() && texto.at(fim) != u'(')
            return QString();
        return texto.mid(de, fim - de).toString().toUpper();
    };
    using namespace Qt::Literals::StringLiterals;
    // the statements the schema writes: "CREATE TABLE X (", "CREATE [UNIQUE] INDEX X ON"
    for (const QLatin1StringView inicio : {"CREATE INDEX "_L1, "CREATE UNIQUE INDEX "_L1})
        if (palavras(inicio)) {
            const QString nome = nomeApos(inicio.size());
            if (nome.isEmpty())
                return false;
            // An index changes no column, so true is returned without marking a table stale.
            criados_.insert(nome, 'i');
            return true;
        }
    if (!palavras("CREATE TABLE "_L1)) {
        // a drop or an ALTER (a rename, a dropped column) may take away what was noted
        if (palavras("DROP TABLE "_L1) || palavras("DROP INDEX "_L1) || palavras("ALTER "_L1))
            esqueceCriados();
        return false;
    }
    // 13 is the length of "CREATE TABLE " with its final space. From "CREATE TABLE PEDIDO (ID
    // INTEGER)" the name is PEDIDO and the rest starts with a parenthesis. "CREATE TABLE IF NOT
    // EXISTS X (" yields IF followed by NOT, so it is refused and left to mudouPeloTexto.
    const QString t = nomeApos(13);
    if (t.isEmpty() || !texto.mid(13 + t.size()).trimmed().startsWith(u'('))
        return false;
    criados_.insert(t, 't');
    // its constraints, as existeObjeto finds them in the table's text
    const QLatin1StringView restricao = "CONSTRAINT "_L1;
    // "CONSTRAINT PK_PEDIDO PRIMARY KEY" notes PK_PEDIDO as 'k'. existeObjeto then finds it, while
    // existeIndice, which asks for 'i', does not.
    for (qsizetype i = texto.indexOf(restricao); i >= 0; i = texto.indexOf(restricao, i + 1)) {
        const QString nome = nomeApos(i + restricao.size());
        if (!nome.isEmpty())
            criados_.insert(nome, 'k');
    }
    // The given columns may only join a cache that is still valid. Otherwise the table is marked
    // stale, which does nothing if no full read has been made.
    if (colunas && colunasLidasValem()) {
        colunas_.insert(t, *colunas);
        // The entry is fresh now; left in the stale set, it would be read from the database again.
        vencidas_.remove(t);
    } else {
        mudou(t);
    }
    return true;
}

// Marks a table's cached columns as stale. Before the first full read there is nothing to mark, as
// that read will see the change anyway.
void Catalogo::mudou(const QString &tabela)
{
    if (guarda_ && lidas_)
        vencidas_.insert(tabela.trimmed().toUpper());
}

// The table a CREATE, ALTER or DROP TABLE statement changes (and the new
// name of a rename); other statements change no table's columns.
void Catalogo::mudouPeloTexto(const QString &sql)
{
    if (!guarda_ || !lidas_ || !sql.contains(QLatin1String("TABLE"), Qt::CaseInsensitive))
        return;
    static const QRegularExpression re(
        QStringLiteral(R"re(^\s*(?:CREATE|ALTER|DROP)\s+(?:TEMP(?:ORARY)?\s+)?TABLE\s+(?:IF\s+(?:NOT\s+)?EXISTS\s+)?"?([A-Za-z0-9_]+)"?)re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return;
    // A rename touches two cache entries: after "ALTER TABLE A RENAME TO B" both A and B are
    // stale, so A is found missing and B is read when next asked for.
    mudou(m.captured(1));
    static const QRegularExpression renomeia(QStringLiteral(R"re(\bRENAME\s+TO\s+"?([A-Za-z0-9_]+)"?)re"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto n = renomeia.match(sql);
    if (n.hasMatch())
        mudou(n.captured(1));
}

// Fills the cache with the columns of every table in one query. The stale set is emptied with it,
// since all entries are new.
void Catalogo::leTodasAsColunas()
{
    colunas_.clear();
    vencidas_.clear();
    const QString sql =
        motor() == Motor::SQLite
            ? QStringLiteral("SELECT upper(m.name), p.name, p.type, p.\"notnull\", p.dflt_value FROM sqlite_master m "
                             "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid")
            : QStringLiteral("SELECT upper(c.relname), a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                             "pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a "
                             "JOIN pg_class c ON c.oid = a.attrelid AND c.relkind IN ('r', 'p') "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
                             "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                             "WHERE a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum");
    for (const auto &l : banco_.linhas(sql)) {
        ColunaCatalogo c;
        c.nome = l.value(1).toString().trimmed().toUpper();
        c.tipo = tipoDoCatalogo(motor(), l.value(2).toString());
        // SQLite reports the NOT NULL flag as a number, PostgreSQL as a boolean.
        c.naoNulo = motor() == Motor::SQLite ? l.value(3).toInt() != 0 : l.value(3).toBool();
        c.padrao = l.value(4).toString();
        // Rows arrive ordered by table and column position, so appending keeps each table's own
        // column order.
        colunas_[l.value(0).toString()] << c;
    }
    lidas_ = true;
    // The count of rollbacks at the time of reading is kept; once it differs, colunasLidasValem
    // rejects the whole cache.
    desfeitasAoLer_ = banco_.dados().Desfeitas();
}

bool Catalogo::colunasLidasValem() const
{
    return guarda_ && lidas_ && desfeitasAoLer_ == banco_.dados().Desfeitas();
}

// Gives a table's columns in their order, or an empty list for a table that does not exist. With
// the cache on, the first call reads all tables; later ones query again only for a stale table or
// after a rollback.
QList<ColunaCatalogo> Catalogo::colunas(const QString &tabela)
{
    if (!guarda_)
        return leColunas(tabela);
    // what was read inside a transaction that has since been rolled back
    // may describe tables that are no longer so
    if (!colunasLidasValem())
        lidas_ = false;
    if (!lidas_)
        leTodasAsColunas();
    const QString k = tabela.trimmed().toUpper();
    // many tables to be read again (a run creating them one after another):
    // on the server one query for all of them costs less than one each
    // (SQLite's table pragmas cost little)
    if (motor() == Motor::PostgreSQL && vencidas_.size() >= 6 && vencidas_.contains(k))
        leTodasAsColunas();
    // remove returns true only if the table was stale, so the test and the clearing of the mark
    // are one step.
    if (vencidas_.remove(k)) {
        const auto r = leColunas(tabela);
        // An empty result means the table is gone. Its entry is removed rather than stored empty,
        // because existeTabela takes the presence of an entry as proof that the table exists.
        if (r.isEmpty())
            colunas_.remove(k);
        else
            colunas_.insert(k, r);
        return r;
    }
    return colunas_.value(k);
}

// Reads one table's columns straight from the database, past the cache.
QList<ColunaCatalogo> Catalogo::leColunas(const QString &tabela)
{
    QList<ColunaCatalogo> r;
    const QString t = tabela.trimmed();
    if (motor() == Motor::SQLite) {
        // table_info on a missing table returns no rows
        QString nome = t;
        nome.remove(QLatin1Char('\''));
        for (const auto &l : banco_.linhas(QStringLiteral("PRAGMA table_info('%1')").arg(nome))) {
            ColunaCatalogo c;
            c.nome = l.value(1).toString().trimmed().toUpper();
            c.tipo = tipoDoCatalogo(Motor::SQLite, l.value(2).toString());
            c.naoNulo = l.value(3).toInt() != 0;
            c.padrao = l.value(4).toString();
            r << c;
        }
        return r;
    }
    // one round trip: the name is the program's own, written as a literal
    const auto linhas = banco_.linhas(
        QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                       "pg_get_expr(d.adbin, d.adrelid) FROM pg_attribute a "
                       "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                       "WHERE a.attrelid = (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "AND n.nspname = current_schema() WHERE c.relname = %1 AND c.relkind IN ('r', 'p')) "
                       "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")
            .arg(literal(t.toLower())));
    for (const auto &l : linhas) {
        ColunaCatalogo c;
        c.nome = l.value(0).toString().trimmed().toUpper();
        c.tipo = tipoDoCatalogo(Motor::PostgreSQL, l.value(1).toString());
        c.naoNulo = l.value(2).toBool();
        c.padrao = l.value(3).toString();
        r << c;
    }
    return r;
}

// Memory and cache are used only for a positive answer. A table found in neither may still exist,
// so the database has the last word.
bool Catalogo::existeTabela(const QString &tabela)
{
    // made here, or read with every table's columns (and not changed since)
    if (criadoAqui(tabela, 't'))
        return true;
    // A stale entry proves nothing, as the table may have been dropped since it was read.
    if (conhece_ && colunasLidasValem()) {
        const QString k = tabela.trimmed().toUpper();
        if (!vencidas_.contains(k) && colunas_.contains(k))
            return true;
    }
    if (motor() == Motor::SQLite)
        return banco_.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                           "upper(name) = upper(?)"),
                            {tabela.trimmed()})
                   .toInt()
               > 0;
    return banco_.valor(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                       "c.relnamespace AND n.nspname = current_schema() WHERE c.relkind IN "
                                       "('r','p') AND c.relname = lower(?)"),
                        {tabela.trimmed()})
               .toInt()
           > 0;
}

// Lists the table names in upper case and sorted, without SQLite's own sqlite_ tables.
QStringList Catalogo::tabelas()
{
    QStringList r;
    const QString sql = motor() == Motor::SQLite
                            ? QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = 'table' AND name NOT "
                                             "LIKE 'sqlite_%' ORDER BY 1")
                            : QStringLiteral("SELECT upper(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                             "c.relnamespace AND n.nspname = current_schema() WHERE c.relkind = 'r' "
                                             "ORDER BY 1");
    for (const auto &l : banco_.linhas(sql))
        r << l.value(0).toString();
    return r;
}

bool Catalogo::existeIndice(const QString &nome)
{
    // SQLite's index pragma finds the name in the schema's own tables
    // (case-insensitive, as its names are), where a query on sqlite_master
    // reads every object; an index lists at least its row key
    if (criadoAqui(nome, 'i'))
        return true;
    if (motor() == Motor::SQLite)
        return banco_.valor(QStringLiteral("SELECT count(*) FROM pragma_index_xinfo(?)"), {nome.trimmed()}).toInt() > 0;
    return banco_.valor(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                       "c.relnamespace AND n.nspname = current_schema() WHERE c.relkind = 'i' AND "
                                       "c.relname = lower(?)"),
                        {nome.trimmed()})
               .toInt()
           > 0;
}

// Reads all index names at once, in upper case, for callers with many names to test; a name must
// be put in upper case before it is looked up in the set.
QSet<QString> Catalogo::nomesDosIndices()
{
    QSet<QString> r;
    const QString sql = motor() == Motor::SQLite
                            ? QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = 'index'")
                            : QStringLiteral("SELECT upper(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                             "c.relnamespace AND n.nspname = current_schema() WHERE c.relkind = 'i'");
    for (const auto &l : banco_.linhas(sql))
        r.insert(l.value(0).toString());
    return r;
}

// Tells whether a name is already taken by a table, index, constraint, trigger or view, and on
// PostgreSQL also by a routine. The SQLite side goes from the cheap lookups to a search through
// the table texts, so that search runs only when the others found nothing.
bool Catalogo::existeObjeto(const QString &nome)
{
    const QString n = nome.trimmed();
    if (criadoAqui(n))
        return true;
    if (motor() == Motor::SQLite) {
        if (existeIndice(n)
            || banco_.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {n}).toInt() > 0)
            return true;
        // constraints live only in their table's text (LIKE ignores case;
        // what it lets through is checked below)
        for (const auto &l : banco_.linhas(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                          "sql LIKE ?"),
                                           {QStringLiteral("%CONSTRAINT ") + n + QLatin1Char('%')})) {
            const QString sql = l.value(0).toString();
            static const QRegularExpression re(QStringLiteral(R"(CONSTRAINT\s+(\S+))"),
                                               QRegularExpression::CaseInsensitiveOption);
            // LIKE lets through more than the name: for FK_A the underscore matches any character
            // and the final % any ending, so a table holding FK_AB is returned too. Comparing each
            // whole captured name rules those out.
            auto it = re.globalMatch(sql);
            while (it.hasNext())
                if (it.next().captured(1).compare(n, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    }
    // The counts of the four system tables are added up, so one query answers for all kinds. The
    // name is bound once for each, hence four equal parameters.
    return banco_.valor(QStringLiteral("SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace s ON s.oid = "
                                       "c.relnamespace AND s.nspname = current_schema() WHERE c.relname = lower(?)) "
                                       "+ (SELECT count(*) FROM pg_constraint WHERE conname = lower(?)) "
                                       "+ (SELECT count(*) FROM pg_trigger WHERE tgname = lower(?)) "
                                       "+ (SELECT count(*) FROM pg_proc p JOIN pg_namespace s ON s.oid = "
                                       "p.pronamespace AND s.nspname = current_schema() WHERE p.proname = lower(?))"),
                        {n, n, n, n})
               .toInt()
           > 0;
}

// Gives each index of a table with its columns in index order, all in upper case. Indexes that the
// engine made for a key or a unique constraint are included; callers that cannot use them must
// leave them out.
QList<QPair<QString, QStringList>> Catalogo::indices(const QString &tabela)
{
    QList<QPair<QString, QStringList>> r;
    if (motor() == Motor::SQLite) {
        QString t = tabela.trimmed();
        t.remove(QLatin1Char('\''));
        for (const auto &l : banco_.linhas(QStringLiteral("PRAGMA index_list('%1')").arg(t))) {
            const QString nome = l.value(1).toString();
            QStringList cols;
            QString n = nome;
            n.remove(QLatin1Char('\''));
            for (const auto &c : banco_.linhas(QStringLiteral("PRAGMA index_info('%1')").arg(n)))
                cols << c.value(2).toString().toUpper();
            r << qMakePair(nome.toUpper(), cols);
        }
        return r;
    }
    // The columns are joined by their position in the index, not in the table: an index on (B, A)
    // comes back as "B,A" and is split into B and A.
    for (const auto &l : banco_.linhas(
             QStringLiteral("SELECT upper(i.relname), upper(string_agg(a.attname, ',' ORDER BY k.n)) FROM pg_index x "
                            "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                            "JOIN pg_namespace s ON s.oid = t.relnamespace AND s.nspname = current_schema() "
                            "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(att, n) "
                            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.att "
                            "WHERE t.relname = lower(?) GROUP BY i.relname ORDER BY 1"),
             {tabela.trimmed()}))
        r << qMakePair(l.value(0).toString(), l.value(1).toString().split(QLatin1Char(',')));
    return r;
}

QStringList Catalogo::retrato()
{
    QStringList r;
    for (const auto &t : tabelas()) {
        // A NOT NULL column TOTAL of PEDIDO, read as NUMERIC with 15 and 2 and without a default,
        // gives "C|PEDIDO|TOTAL|NUMERIC|15|2|NN|". For a default only its presence is written, as
        // D, since the engines word the same expression differently.
        for (const auto &c : colunas(t))
            r << QStringLiteral("C|%1|%2|%3|%4|%5|%6|%7")
                     .arg(t, c.nome, c.tipo.nome, c.tipo.precisao, c.tipo.escala,
                          c.naoNulo ? QStringLiteral("NN") : QString(), c.padrao.isEmpty() ? QString() : QStringLiteral("D"));
        // SQLite makes up the names of its automatic indexes; the constraints behind them appear
        // as K lines instead.
        for (const auto &[nome, cols] : indices(t))
            if (!nome.startsWith(QLatin1String("SQLITE_AUTOINDEX")))
                r << QStringLiteral("I|%1|%2|%3").arg(t, nome, cols.join(QLatin1Char(',')));
    }
    if (motor() == Motor::SQLite) {
        // SQLite has no system table for constraint names, so they are taken from the CREATE
        // texts. Only named ones of these three kinds are found, the same kinds the PostgreSQL
        // query selects.
        static const QRegularExpression re(QStringLiteral(R"(CONSTRAINT\s+(\S+)\s+(PRIMARY|UNIQUE|FOREIGN))"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const auto &l : banco_.linhas(QStringLiteral("SELECT upper(name), sql FROM sqlite_master WHERE type = 'table'"))) {
            auto it = re.globalMatch(l.value(1).toString());
            while (it.hasNext()) {
                const auto m = it.next();
                r << QStringLiteral("K|%1|%2|%3").arg(l.value(0).toString(), m.captured(1).toUpper(), m.captured(2).toUpper());
            }
        }
        // With the suffix removed, triggers TG_A and TG_A_UPD both give "T|TG_A", and
        // removeDuplicates below leaves one line.
        for (const auto &l : banco_.linhas(QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type IN ('trigger', 'view')")))
            r << QStringLiteral("T|%1").arg(l.value(0).toString().remove(QStringLiteral("_UPD")));
    } else {
        for (const auto &l : banco_.linhas(QStringLiteral(
                 "SELECT upper(t.relname), upper(k.conname), CASE k.contype WHEN 'p' THEN 'PRIMARY' WHEN 'u' THEN "
                 "'UNIQUE' WHEN 'f' THEN 'FOREIGN' ELSE k.contype::text END FROM pg_constraint k JOIN pg_class t ON "
                 "t.oid = k.conrelid JOIN pg_namespace s ON s.oid = t.relnamespace AND s.nspname = current_schema() "
                 "WHERE k.contype IN ('p','u','f')")))
            r << QStringLiteral("K|%1|%2|%3").arg(l.value(0).toString(), l.value(1).toString(), l.value(2).toString());
        for (const auto &l : banco_.linhas(QStringLiteral(
                 "SELECT upper(tgname) FROM pg_trigger g JOIN pg_class t ON t.oid = g.tgrelid JOIN pg_namespace s ON "
                 "s.oid = t.relnamespace AND s.nspname = current_schema() WHERE NOT g.tgisinternal")))
            r << QStringLiteral("T|%1").arg(l.value(0).toString());
        for (const auto &l : banco_.linhas(QStringLiteral(
                 "SELECT t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace AND "
                 "n.nspname = current_schema() WHERE t.typtype = 'd'")))
            r << QStringLiteral("D|%1").arg(l.value(0).toString());
    }
    r.sort();
    // Removing duplicates keeps the sorted order.
    r.removeDuplicates();
    return r;
}

// Creates the PostgreSQL text domains a statement names, such as ci_varchar_40, which must exist
// before the statement runs. The first call goes on even if the statement names none: it creates
// the citext extension and loads the domains already there.
void Catalogo::garanteDominios(const QString &sql)
{
    if (motor() != Motor::PostgreSQL)
        return;
    // most statements name no text domain
    if (dominiosLidos_ && !sql.contains(QLatin1String("ci_")))
        return;
    static const QRegularExpression re(QStringLiteral(R"(\bci_(?:char|varchar)_\d+\b)"));
    auto it = re.globalMatch(sql);
    QStringList faltam;
    while (it.hasNext()) {
        const QString d = it.next().captured(0);
        // A domain named several times in one statement is listed once, as a second CREATE would
        // fail.
        if (!dominios_.contains(d) && !faltam.contains(d))
            faltam << d;
    }
    if (faltam.isEmpty() && dominiosLidos_)
        return;
    if (!dominiosLidos_) {
        banco_.executa(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        for (const auto &l : banco_.linhas(QStringLiteral("SELECT t.typname FROM pg_type t JOIN pg_namespace n ON "
                                                          "n.oid = t.typnamespace AND n.nspname = current_schema() "
                                                          "WHERE t.typtype = 'd' AND t.typname LIKE 'ci\\_%'")))
            dominios_.insert(l.value(0).toString());
        dominiosLidos_ = true;
    }
    for (const auto &d : faltam)
        if (!dominios_.contains(d)) {
            banco_.executa(criaDominioPg(d));
            dominios_.insert(d);
        }
}

// Drops the text domains that nothing uses any more.
void Catalogo::removeDominiosSemUso()
{
    // A column moved to another length leaves its old domain behind; a new
    // database never had it. A normal dependency is a column (of a table or
    // view) or a routine using the domain.
    const auto sobras = banco_.linhas(QStringLiteral(
        "SELECT t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace AND n.nspname = current_schema() "
        "WHERE t.typtype = 'd' AND t.typname LIKE 'ci\\_%' AND NOT EXISTS "
        "(SELECT 1 FROM pg_depend d WHERE d.refclassid = 'pg_type'::regclass AND d.refobjid = t.oid AND d.deptype = 'n')"));
    for (const auto &l : sobras) {
        const QString d = l.value(0).toString();
        banco_.executa(QStringLiteral("DROP DOMAIN %1").arg(d));
        // The set must follow the drop; otherwise garanteDominios would take the domain as present
        // and a later statement naming it would fail.
        dominios_.remove(d);
    }
}

// Runs a schema statement and keeps the records in step with it. Domains come first because the
// statement may name them, and the notes come last, so a statement that throws leaves nothing
// noted. The colunas pointer may be null and matters only for a CREATE TABLE.
void Catalogo::executaDdl(const QString &sql, const QList<ColunaCatalogo> *colunas)
{
    garanteDominios(sql);
    banco_.executa(sql);
    if (!notaCriacao(sql, colunas))
        mudouPeloTexto(sql);
}

// Gives the CREATE TABLE text SQLite keeps for the table, or an empty string if there is no such
// table.
QString Catalogo::sqlTabelaSqlite(const QString &tabela)
{
    return banco_
        .valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)"),
               {tabela.trimmed()})
        .toString();
}

// Rebuilds a SQLite table from a new list of items: creates it under a temporary name, copies the
// rows, drops the old table and renames the new one. Columns in both versions keep their values,
// and a new one takes its default, or NULL if it is named in vazia. The names in verificar are
// foreign keys to check against the existing rows.
void Catalogo::reconstroiSqlite(const QString &tabela, const QStringList &itens, const QStringList &verificar,
                                const QString &vazia)
{
    // The new items may lack constraints that were noted as created, so the whole memory is
    // dropped.
    esqueceCriados();
    const QString t = tabela.trimmed().toUpper();
    const QString novo = t + QStringLiteral("__NOVO");
    QStringList anexos;  // indexes and triggers of the table, re-created afterwards
    // These texts must be read before the DROP TABLE, which takes the indexes and triggers with
    // it. SQLite keeps no text for its automatic indexes; they come back with the constraints in
    // the new CREATE TABLE.
    for (const auto &l : banco_.linhas(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', "
                                                      "'trigger') AND upper(tbl_name) = upper(?) AND sql IS NOT NULL"),
                                       {t}))
        anexos << l.value(0).toString();
    QStringList comuns;
    QSet<QString> novas;
    for (const auto &i : itens) {
        const QString c = colunaDoItem(i);
        if (!c.isEmpty())
            novas.insert(c);
    }
    // Only columns in both versions can be copied. For old A, B, C and new A, C, D the copy names
    // A and C, and D is filled by its default.
    for (const auto &c : colunas(t))
        if (novas.contains(c.nome))
            comuns << c.nome;
    const bool legado = banco_.valor(QStringLiteral("PRAGMA legacy_alter_table")).toInt() != 0;
    // Without the legacy behaviour the RENAME below also goes through views and triggers, and a
    // view that names the table just dropped would make it fail.
    banco_.executa(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        TransacaoSql transacao(banco_.dados(), TransacaoSql::Aninhamento::PontoDeSalvamento);
        banco_.executa(QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(novo, itens.join(QLatin1String(",\n  "))));
        // A column left out of the INSERT gets its default. To keep the existing rows empty, vazia
        // is therefore named with an explicit NULL: for columns A, B and vazia D the copy selects
        // A, B, NULL.
        if (vazia.isEmpty())
            banco_.executa(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                               .arg(novo, comuns.join(QLatin1String(", ")), t));
        else
            banco_.executa(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, NULL FROM %4")
                               .arg(novo, comuns.join(QLatin1String(", ")), vazia, t));
        banco_.executa(QStringLiteral("DROP TABLE %1").arg(t));
        banco_.executa(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(novo, t));
        // The stored texts name the table by its final name, so they can run only after the
        // rename.
        for (const auto &a : anexos)
            banco_.executa(a);
        for (const auto &f : verificar) {
            // a constraint added to a table with rows checks them, as the server does
            if (!banco_.linhas(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(t)).isEmpty())
                throw ErroSql(QStringLiteral("The ALTER TABLE statement conflicted with the FOREIGN KEY constraint "
                                             "\"%1\".")
                                  .arg(f),
                              QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2").arg(t, f));
        }
        transacao.Confirma();
    } catch (...) {
        if (!legado)
            banco_.executa(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    // The statements above went straight to banco_, so nothing else has marked the cache.
    mudou(t);
    if (!legado)
        banco_.executa(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

// Adds a column, with sufixo holding what follows the type, such as a default. SQLite rebuilds the
// table for an identity column or a default that depends on the moment; PostgreSQL takes a moment
// default in two statements. Everything else is a plain ALTER TABLE.
void Catalogo::adicionaColuna(const QString &tabela, const QString &coluna, const TipoSql &tipo,
                              const QString &sufixo, bool identidade)
{
    const QString t = tabela.trimmed().toUpper();
    const QString c = coluna.trimmed().toUpper();
    if (motor() == Motor::SQLite) {
        const bool constante = !sufixo.contains(QLatin1String("CURRENT_"), Qt::CaseInsensitive);
        if (identidade) {
            QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
            // A table can have only one primary key. If it has one, the new column is a plain
            // INTEGER; if not, it becomes the key and SQLite numbers the existing rows as they are
            // copied, because the INSERT does not name it.
            bool temChave = false;
            for (const auto &i : itens)
                if (i.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
                    temChave = true;
            itens.prepend(c + (temChave ? QStringLiteral(" INTEGER") : QStringLiteral(" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT")));
            reconstroiSqlite(t, itens);
            return;
        }
        if (!constante) {
            // SQLite adds no column whose default is not a constant: the
            // table is made again, the rows already there copied with the
            // column empty
            QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
            // SQLite wants all columns before the table constraints, so the new one goes right
            // after the last column. With the items ID, NOME and CONSTRAINT PK_T, pos ends at 2.
            int pos = 0;
            for (int i = 0; i < itens.size(); ++i)
                if (!colunaDoItem(itens[i]).isEmpty())
                    pos = i + 1;
            itens.insert(pos, QStringLiteral("%1 %2 %3").arg(c, tipoMotor(motor(), tipo), sufixo).trimmed());
            reconstroiSqlite(t, itens, {}, c);
            return;
        }
    } else if (!identidade && sufixo.contains(QLatin1String("CURRENT_"), Qt::CaseInsensitive)) {
        // A column added with a default fills the rows already there with
        // it; the moment of the update run is no value of theirs, so the
        // column comes in empty and takes its default afterwards, for the
        // rows written from then on.
        static const QRegularExpression padrao(QStringLiteral(R"(^\s*DEFAULT\s+(.+?)\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
        // From "DEFAULT CURRENT_TIMESTAMP" the first group takes CURRENT_TIMESTAMP. A sufixo that
        // does not begin with DEFAULT falls through to the single statement below.
        const auto m = padrao.match(sufixo);
        if (m.hasMatch()) {
            // Goes through executaDdl because the type may name a text domain that has to be
            // created first.
            executaDdl(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                           .arg(ident(motor(), t), ident(motor(), c), tipoMotor(motor(), tipo)));
            banco_.executa(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                               .arg(ident(motor(), t), ident(motor(), c), m.captured(1)));
            mudou(t);
            return;
        }
    }
    executaDdl(QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4")
                   .arg(ident(motor(), t), ident(motor(), c), tipoMotor(motor(), tipo, identidade), sufixo)
                   .trimmed());
}

// Drops a column, and on SQLite first the indexes that contain it. The database itself refuses a
// column that does not exist, and the error reaches the caller.
void Catalogo::removeColuna(const QString &tabela, const QString &coluna)
{
    const QString t = tabela.trimmed().toUpper();
    const QString c = coluna.trimmed().toUpper();
    if (motor() == Motor::SQLite) {
        // SQLite refuses to drop an indexed column; the server drops such
        // indexes with it only when asked, the steps never index these.
        for (const auto &[nome, cols] : indices(t))
            if (cols.contains(c) && !nome.startsWith(QLatin1String("SQLITE_AUTOINDEX")))
                banco_.executa(QStringLiteral("DROP INDEX %1").arg(nome));
    }
    // The dropped indexes may be among the remembered names, and these statements do not pass
    // through notaCriacao.
    esqueceCriados();
    banco_.executa(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, c));
    mudou(t);
}

// Compares two types after bringing equal spellings to one form, so that alteraTipo does not
// change a column for nothing. NVARCHAR counts as VARCHAR, NUMERIC(10) as NUMERIC(10,0), and a
// character type without a length as length 1, so CHAR equals CHAR(1). TEXT has no length and is
// left alone.
static bool mesmoTipo(const TipoSql &a, const TipoSql &b)
{
    auto norm = [](TipoSql t) {
        if (t.nome == QLatin1String("NVARCHAR"))
            t.nome = QStringLiteral("VARCHAR");
        if (t.nome == QLatin1String("NUMERIC") && t.escala.isEmpty() && !t.precisao.isEmpty())
            t.escala = QStringLiteral("0");
        if (t.caractere() && t.nome != QLatin1String("TEXT") && t.precisao.isEmpty())
            t.precisao = QStringLiteral("1");
        return t;
    };
    const TipoSql x = norm(a), y = norm(b);
    return x.nome == y.nome && x.precisao == y.precisao && x.escala == y.escala;
}

// Gives a column a new type and NOT NULL setting. Returns false only if the column or its table is
// not found; a column that is already as asked returns true without any statement.
bool Catalogo::alteraTipo(const QString &tabela, const QString &coluna, const TipoSql &tipo, bool naoNulo)
{
    const QString t = tabela.trimmed().toUpper();
    const QString c = coluna.trimmed().toUpper();
    const auto cols = colunas(t);
    // Points into cols, so that copy must stay alive for as long as atual is used.
    const ColunaCatalogo *atual = nullptr;
    for (const auto &x : cols)
        if (x.nome == c)
            atual = &x;
    if (!atual)
        return false;
    if (mesmoTipo(atual->tipo, tipo) && atual->naoNulo == naoNulo)
        return true;
    if (motor() == Motor::PostgreSQL) {
        const QString alvo = tipoMotor(motor(), tipo);
        QString usando;
        // When the present or the new type is a character type, the value is converted by way of
        // text. Between two other types no USING is written and PostgreSQL applies its own
        // conversion.
        if (atual->tipo.caractere() != tipo.caractere() || atual->tipo.caractere())
            usando = QStringLiteral(" USING CAST(CAST(%1 AS text) AS %2)").arg(c, alvo);
        // When only the NOT NULL setting differs, the type statement is skipped. After a type
        // change the old length's domain may have lost its last user, so unused ones are removed.
        if (!mesmoTipo(atual->tipo, tipo)) {
            executaDdl(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3%4").arg(t, c, alvo, usando));
            removeDominiosSemUso();
        }
        if (atual->naoNulo != naoNulo)
            banco_.executa(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL")
                               .arg(t, c, naoNulo ? QStringLiteral("SET") : QStringLiteral("DROP")));
        mudou(t);
        return true;
    }
    QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
    // Finds a default with its optional constraint name. The value may be a quoted text, a
    // parenthesised expression or a single word, tried in that order, so that 'a b' is not cut at
    // its space.
    static const QRegularExpression padrao(QStringLiteral(R"(((?:CONSTRAINT\s+\S+\s+)?DEFAULT\s+(?:'[^']*'|\([^)]*\)|\S+)))"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto &i : itens) {
        if (colunaDoItem(i) != c)
            continue;
        // The item is written anew, and only the default clause and PRIMARY KEY are carried over
        // from the old text. "NOME VARCHAR(10) CONSTRAINT DF_T_NOME DEFAULT 'A'" moved to length
        // 20 keeps "CONSTRAINT DF_T_NOME DEFAULT 'A'" after its new type.
        QString novo = c + QLatin1Char(' ') + tipoMotor(motor(), tipo);
        const auto m = padrao.match(i);
        if (m.hasMatch())
            novo += QLatin1Char(' ') + m.captured(1);
        if (i.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
            novo += QLatin1String(" PRIMARY KEY");
        if (naoNulo)
            novo += QLatin1String(" NOT NULL");
        i = novo;
    }
    reconstroiSqlite(t, itens);
    return true;
}

// Adds a table constraint given as its full clause. PostgreSQL takes it directly; SQLite cannot
// add one to an existing table, so the table is rebuilt with the clause as its last item.
void Catalogo::adicionaRestricao(const QString &tabela, const QString &restricao)
{
    const QString t = tabela.trimmed().toUpper();
    if (motor() == Motor::PostgreSQL) {
        banco_.executa(QStringLiteral("ALTER TABLE %1 ADD %2").arg(t, restricao));
        mudou(t);  // a primary key makes its columns NOT NULL
        return;
    }
    QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
    // No items means the table has no stored text; stopping here keeps the rebuild from creating a
    // table that holds nothing but the constraint.
    if (itens.isEmpty())
        throw ErroSql(QStringLiteral("no such table: %1").arg(t), QStringLiteral("ALTER TABLE %1 ADD %2").arg(t, restricao));
    itens << restricao;
    QStringList verificar;
    // Only a foreign key needs the extra check. A primary key, UNIQUE or CHECK is enforced while
    // the rebuild copies the rows, and its failure comes from the INSERT.
    if (restricao.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
        verificar << nomeRestricao(restricao);
    reconstroiSqlite(t, itens, verificar);
}

// Removes a constraint or a named default, and raises ErroSql if the table has none of that name.
// The statement in sql runs only on PostgreSQL; on SQLite it just gives the error its text.
void Catalogo::removeRestricao(const QString &tabela, const QString &nome)
{
    const QString t = tabela.trimmed().toUpper();
    const QString n = nome.trimmed().toUpper();
    const QString sql = QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(t, n);
    if (motor() == Motor::PostgreSQL) {
        if (banco_.valor(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = lower(?)"), {n}).toInt() > 0) {
            banco_.executa(sql);
            mudou(t);
            return;
        }
        // defaults carry no name here: DF_<table>_<column> names the column's default
        const QString prefixo = QStringLiteral("DF_") + t + QLatin1Char('_');
        // For table PEDIDO the name DF_PEDIDO_TOTAL has the prefix DF_PEDIDO_ and leaves the
        // column TOTAL. It counts as found only if that column has a default.
        if (n.startsWith(prefixo)) {
            const QString c = n.mid(prefixo.size());
            for (const auto &x : colunas(t))
                if (x.nome == c && !x.padrao.isEmpty()) {
                    banco_.executa(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(t, c));
                    mudou(t);
                    return;
                }
        }
        throw ErroSql(QStringLiteral("constraint \"%1\" does not exist").arg(n), sql);
    }
    QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
    bool achou = false;
    // Runs from the end because removeAt moves the later items down; going backwards, those still
    // to be visited keep their index.
    for (int i = itens.size() - 1; i >= 0; --i) {
        if (nomeRestricao(itens[i]) == n) {
            itens.removeAt(i);
            achou = true;
            continue;
        }
        // A named default sits inside its column item, so only the clause is cut out: "TOTAL
        // NUMERIC(15,2) CONSTRAINT DF_PEDIDO_TOTAL DEFAULT 0 NOT NULL" becomes "TOTAL
        // NUMERIC(15,2) NOT NULL". The name is escaped so that none of its characters acts as a
        // pattern.
        const QRegularExpression df(QStringLiteral(R"(\s+CONSTRAINT\s+%1\s+DEFAULT\s+(?:'[^']*'|\([^)]*\)|\S+))")
                                        .arg(QRegularExpression::escape(n)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (df.match(itens[i]).hasMatch()) {
            itens[i].remove(df);
            achou = true;
        }
    }
    // Nothing has been changed in the database yet, so an unknown name costs no rebuild.
    if (!achou)
        throw ErroSql(QStringLiteral("no such constraint: %1").arg(n), sql);
    reconstroiSqlite(t, itens);
}

// Gives an existing column a default. A missing column, or one that already has a default, raises
// ErroSql before anything is changed. Rows already there keep their values on both engines.
void Catalogo::adicionaPadrao(const QString &tabela, const QString &coluna, const QString &nome,
                              const QString &expressao)
{
    const QString t = tabela.trimmed().toUpper();
    const QString c = coluna.trimmed().toUpper();
    // This form is never run; it is only the statement quoted in the errors.
    const QString sql = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 DEFAULT %3 FOR %4").arg(t, nome, expressao, c);
    const ColunaCatalogo *atual = nullptr;
    const auto cols = colunas(t);
    for (const auto &x : cols)
        if (x.nome == c)
            atual = &x;
    if (!atual)
        throw ErroSql(QStringLiteral("Invalid column name '%1'.").arg(c), sql);
    if (!atual->padrao.isEmpty())
        throw ErroSql(QStringLiteral("Column already has a DEFAULT bound to it."), sql);
    if (motor() == Motor::PostgreSQL) {
        // PostgreSQL stores no name for a default, so nome is not used here; removeRestricao later
        // finds the column through the DF_ form of the name.
        banco_.executa(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(t, c, expressao));
        mudou(t);
        return;
    }
    QStringList itens = itensCreateTable(sqlTabelaSqlite(t));
    for (auto &i : itens)
        if (colunaDoItem(i) == c) {
            static const QRegularExpression nn(QStringLiteral(R"(\s+(NOT\s+NULL|NULL)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
            const auto m = nn.match(i);
            const QString clausula = QStringLiteral(" CONSTRAINT %1 DEFAULT %2").arg(nome, expressao);
            // The clause goes in front of the null setting when there is one: "QTD INTEGER NOT
            // NULL" becomes "QTD INTEGER CONSTRAINT DF_T_QTD DEFAULT 0 NOT NULL". Both the match
            // and the clause begin with a space, so the words stay apart.
            if (m.hasMatch())
                i.insert(m.capturedStart(), clausula);
            else
                i += clausula;
        }
    reconstroiSqlite(t, itens);
}

// Drops an index by name; one that does not exist raises ErroSql. The remembered names go first,
// or existeIndice could still report the index as present.
void Catalogo::removeIndice(const QString &tabela, const QString &nome)
{
    esqueceCriados();
    banco_.executa(QStringLiteral("DROP INDEX %1").arg(nome.trimmed()));
}

}  // namespace esquema
