// The few places where SQLite 3.40 and PostgreSQL 15 differ. Everything else
// is written once in plain SQL; code outside frame/db asks here instead of
// writing an engine's own syntax.
#pragma once

#include <QString>
#include <QStringList>

enum class Motor { SQLite, PostgreSQL };

class Dialeto
{
public:
    explicit Dialeto(Motor motor = Motor::SQLite) : motor_(motor) {}
    Motor motor() const { return motor_; }
    bool sqlite() const { return motor_ == Motor::SQLite; }
    bool postgres() const { return motor_ == Motor::PostgreSQL; }

    // Current local date and time / date, as SQL expressions.
    QString agora() const;
    QString hoje() const;
    // Date part of a date-time expression, as a date.
    QString soData(const QString &expr) const;
    // expr plus n days (n may be a bound parameter or a number).
    QString somaDias(const QString &expr, const QString &dias) const;
    // Year / month / day of a date expression as integers.
    QString ano(const QString &expr) const;
    QString mes(const QString &expr) const;
    QString dia(const QString &expr) const;

    // `select` limited to n rows (appends LIMIT; TOP is not portable).
    static QString limite(const QString &select, int n);
    // Text concatenation of the given expressions ("||" on both engines, with
    // NULLs taken as empty text, as the program expects).
    static QString concatena(const QStringList &partes);
    // True when a date-time column still holds the value read from it and
    // bound as `marca` (":o1"). PostgreSQL keeps microseconds where the
    // program reads milliseconds: equal within a millisecond there; SQLite
    // gets back the very text it holds.
    QString mesmaDataHora(const QString &coluna, const QString &marca) const;
    // Case-insensitive text match (LIKE on SQLite, ILIKE on PostgreSQL).
    QString likeSemCaixa() const;
    // A text expression compared byte by byte (code point order), as an
    // index over it was made: the expression itself on SQLite, whose
    // default collation already is binary; COLLATE "C" on PostgreSQL.
    QString binario(const QString &expr) const;
    // `expr` as a term no index is chosen for, so that the planner reads
    // the rows by another term's index: SQLite's unary "+" (a no-op on any
    // value); the expression itself on PostgreSQL, whose planner weighs the
    // terms by their statistics.
    QString semIndice(const QString &expr) const;
    // A text column as the key of an ORDER BY that gives the column's own
    // order (its case-insensitive comparison): the column itself on SQLite;
    // on PostgreSQL the column's text lowered, as its citext comparison
    // lowers both texts at every comparison of a sort, this key once per row.
    QString ordemDeTexto(const QString &coluna) const;
    // Suffix of a SELECT that locks the rows read until the end of the
    // transaction: " FOR UPDATE" on PostgreSQL; empty on SQLite, whose
    // transactions already hold the write lock from their start.
    QString bloqueiaLinhas() const;
    // A statement, run inside a transaction, that waits for and holds until
    // its end the database-wide lock named by `chave` (an advisory lock on
    // PostgreSQL); empty on SQLite, whose transaction already holds the
    // write lock.
    QString travaExclusiva(qint64 chave) const;
    // Expression as text / as integer.
    static QString comoTexto(const QString &expr);
    // Expression as text of the kind the text columns hold, for comparing
    // with a column so that the column's own index serves: CAST AS VARCHAR
    // on SQLite (the column's collation applies); CAST AS citext on
    // PostgreSQL, whose text columns are citext domains (against plain text
    // the column would be compared as text, past its index).
    QString comoTextoDeColuna(const QString &expr) const;
    // Condition: the text column `coluna`, declared CHAR(`largura`), holds
    // the text `texto` as written or padded with blanks to the column's
    // width (as rows brought over from older databases keep it). Both forms
    // are looked up through the column's own index, which TRIM over the
    // column would keep out.
    QString mesmoTextoDeColuna(const QString &coluna, const QString &texto, int largura) const;
    // The whole number that the text `texto` writes the way a code is cast
    // to text (digits only, no leading zero), else NULL: compared with an
    // integer key, it finds through the key's index the row whose key reads
    // as `texto`, where casting the key to text would scan the table.
    QString inteiroDoTexto(const QString &texto) const;
    static QString comoInteiro(const QString &expr);
    // `dividendo` divided by `divisor` in real arithmetic, the same on both
    // engines: SQLite keeps a whole value of a NUMERIC column as an integer
    // and divides 7 by 2 as 3, as both engines do with integer operands. A
    // zero divisor gives NULL on both (PostgreSQL would fail the statement).
    static QString divide(const QString &dividendo, const QString &divisor);

    // Column type of an auto-numbered integer key.
    QString tipoIdentidade() const;
    // Column type of a temporary table's text of `largura` characters that
    // compares as the schema's text columns do, without regard to case (a
    // join or grouping with them agrees): VARCHAR COLLATE NOCASE on SQLite,
    // citext on PostgreSQL.
    QString tipoTextoSemCaixa(int largura) const;
    // Column types written the same way on both engines.
    static QString tipoMoeda() { return QStringLiteral("NUMERIC(18,4)"); }
    static QString tipoDataHora() { return QStringLiteral("TIMESTAMP"); }
    static QString tipoData() { return QStringLiteral("DATE"); }

    // A connection-local table: CREATE TEMPORARY TABLE name (...) / AS select.
    static QString criaTemporaria(const QString &nome, const QString &definicao);
    static QString criaTemporariaComo(const QString &nome, const QString &select);

    // INSERT ... ON CONFLICT (chave) DO UPDATE SET ... (both engines read it).
    static QString upsert(const QString &tabela, const QStringList &colunas,
                          const QStringList &chave, const QStringList &atualiza);

    // Catalogue queries. Names are compared without regard to case.
    // Rows: one column `nome`, the user tables (temporary tables excluded).
    QString sqlTabelas() const;
    // Rows: nome, tipo (declared type, e.g. "NUMERIC(18,4)"), tamanho,
    // precisao, escala, nulo ("1"/"0"), posicao; bind :tabela (lower case).
    QString sqlColunas() const;
    // Rows: nome; the server-side functions (PostgreSQL) — the program's own
    // stored routines are C++ and are listed by the routine registry.
    QString sqlRotinas() const;

private:
    Motor motor_;
};
