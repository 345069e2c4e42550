// Reading the engine's catalogue and changing structure on either engine.
// SQLite cannot alter a column, add or drop a constraint or a default in
// place: those changes rebuild the table from its own definition (new table,
// copy, drop, rename), keeping its rows, indexes and triggers.
#pragma once

#include "maintenance/schema/Banco.h"
#include "maintenance/schema/Dialeto.h"

#include <QSet>

namespace esquema {

struct ColunaCatalogo {
    QString nome;  // upper case
    TipoSql tipo;
    bool naoNulo = false;
    QString padrao;
};

class Catalogo
{
public:
    explicit Catalogo(Banco &banco) : banco_(banco) {}
    Banco &banco() { return banco_; }
    Motor motor() const { return banco_.motor(); }

    // Columns in the catalogue's order; empty when the table does not exist.
    QList<ColunaCatalogo> colunas(const QString &tabela);
    bool existeTabela(const QString &tabela);
    // Any object of exactly that name (case-insensitive): table, view,
    // index, constraint, trigger or function.
    bool existeObjeto(const QString &nome);
    bool existeIndice(const QString &nome);
    // The names of the schema's indexes (upper case), in one query: a step
    // that checks many indexes of its own and makes the missing ones keeps
    // this set instead of asking for each.
    QSet<QString> nomesDosIndices();
    QStringList tabelas();
    // Names of the indexes of a table (upper case), with their columns.
    QList<QPair<QString, QStringList>> indices(const QString &tabela);

    // The whole structure as sorted text lines (tables with their columns,
    // indexes, constraints, triggers, and on PostgreSQL the domains), for
    // comparing two databases.
    QStringList retrato();

    // Runs DDL, creating first the case-insensitive domains it names
    // (PostgreSQL). With conheceOQueCria on, a CREATE TABLE given the columns
    // it makes (as the engine reports them) keeps those instead of reading
    // them back.
    void executaDdl(const QString &sql, const QList<ColunaCatalogo> *colunas = nullptr);

    // While on (a whole update run), the columns of every table are read in
    // one query and kept, each change made here marks its table to be read
    // again, and a rollback drops them all. Off, every call asks the engine.
    void guardaColunas(bool guarda);
    bool guardandoColunas() const { return guarda_; }
    // A table changed by other means than this catalogue.
    void esqueceColunas(const QString &tabela = QString());
    // While on (a new SQLite database's run): a table created here with its
    // columns given takes those instead of reading them back, and the tables,
    // indexes and constraints created here in the open transaction are known
    // to exist without asking. A name not known so is still asked of the engine.
    void conheceOQueCria(bool conhece);
    // Whether the table was made here while that is on (and is there still).
    bool tabelaCriadaAqui(const QString &tabela) { return criadoAqui(tabela, 't'); }

    void adicionaColuna(const QString &tabela, const QString &coluna, const TipoSql &tipo,
                        const QString &sufixo = QString(), bool identidade = false);
    void removeColuna(const QString &tabela, const QString &coluna);
    // Redefines a column's type; without NOT NULL it becomes nullable. Does
    // nothing when the catalogue already shows that type and nullability.
    // Returns false when the column does not exist.
    bool alteraTipo(const QString &tabela, const QString &coluna, const TipoSql &tipo, bool naoNulo = false);
    // constraint text: "CONSTRAINT FK_X FOREIGN KEY (A) REFERENCES T (B)"
    void adicionaRestricao(const QString &tabela, const QString &restricao);
    void removeRestricao(const QString &tabela, const QString &nome);
    void adicionaPadrao(const QString &tabela, const QString &coluna, const QString &nome, const QString &expressao);
    void removeIndice(const QString &tabela, const QString &nome);

private:
    QList<ColunaCatalogo> leColunas(const QString &tabela);
    void leTodasAsColunas();
    // The columns kept (guardaColunas) were read and no rollback has come
    // since, which may have undone what they describe.
    bool colunasLidasValem() const;
    void mudou(const QString &tabela);
    void mudouPeloTexto(const QString &sql);
    // What a CREATE TABLE or CREATE INDEX run here made (conheceOQueCria);
    // false for any other statement.
    bool notaCriacao(const QString &sql, const QList<ColunaCatalogo> *colunas);
    // Whether an object of that name (and kind, 0 for any) is known to have
    // been made here.
    bool criadoAqui(const QString &nome, char tipo = 0);
    void esqueceCriados();

    void garanteDominios(const QString &sql);
    // Drops the system's text domains that no column or routine uses.
    void removeDominiosSemUso();
    QString sqlTabelaSqlite(const QString &tabela);
    // The table made again with the given items, its rows copied over (the
    // column `vazia`, when given, left empty in them).
    void reconstroiSqlite(const QString &tabela, const QStringList &itens, const QStringList &verificar = {},
                          const QString &vazia = QString());

    Banco &banco_;
    QSet<QString> dominios_;
    bool dominiosLidos_ = false;

    bool guarda_ = false;
    bool lidas_ = false;                          // every table's columns are in colunas_
    quint64 desfeitasAoLer_ = 0;                  // the module's rollbacks when they were read
    QHash<QString, QList<ColunaCatalogo>> colunas_;  // upper-case table name
    QSet<QString> vencidas_;                      // to be read again
    bool conhece_ = false;
    QHash<QString, char> criados_;                // upper-case name: 't' table, 'i' index, 'k' constraint
    quint64 transacaoDosCriados_ = 0;             // the transaction and rollbacks they were made in
    quint64 desfeitasDosCriados_ = 0;
};

// The items of an SQLite CREATE TABLE body, split at top-level commas.
QStringList itensCreateTable(const QString &sql);
// The column name an item defines, upper case, or empty for a constraint.
QString colunaDoItem(const QString &item);
// The columns of the SQLite table that criaTabela(Motor::SQLite, t) makes,
// as the engine's table_info reports them.
QList<ColunaCatalogo> colunasSqliteDaDefinicao(const Tabela &t);

}  // namespace esquema
