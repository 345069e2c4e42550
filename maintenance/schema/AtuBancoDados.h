// The schema update run: its primitives (column cache, column additions and
// drops, object checks, the version test) and its steps, callable without a
// window. The form TFormSuporteAtuBancoDados is a thin dialog over it.
#pragma once

#include "maintenance/schema/Catalogo.h"

#include <QColor>
#include <functional>
#include <list>

namespace esquema {

class tAtuBancoDados
{
public:
    explicit tAtuBancoDados(Banco &banco);

    // What the run needs from its surroundings; the defaults do the
    // frame's work on the connection itself.
    std::function<QString(const QString &)> leConfig;              // settings of config.ini
    std::function<QString(const QString &)> leFlag;                // database flags
    std::function<void(const QString &, const QString &)> gravaFlag;
    std::function<void()> criaTabelasProprias;                     // the frame's own tables
    std::function<bool(const QString &)> rotinaRegistrada;          // usp_ registry
    std::function<QString(const QString &)> embaralha;             // rights text, storing form
    std::function<QString(const QString &)> desembaralha;          // rights text, plain form
    std::function<bool()> internetDisponivel;                      // default: false
    std::function<void()> carregaTabelasOnLine;                    // empty: loaders not present
    std::function<void(const QString &, const QColor &)> rotuloOnLine;
    // a branch's secret into the secrets store (default: GravaSegredoFilial)
    std::function<bool(const QString &nome, int filial, const QString &valor)> gravaSegredoFilial;
    std::function<QString(const QString &nome, int filial)> leSegredoFilial;

    // --- primitives
    void ProcessaTable(const QString &tabela);
    // The columns ProcessaTable read, one "TABLE|COLUMN|TYPE|PRECISION|SCALE" line each.
    const QString &cacheColunas() const;
    bool temTabela(const QString &tabela) const;
    bool temColuna(const QString &tabela, const QString &coluna) const;
    bool CriaCampo(const QString &tabela, const QString &coluna, const QString &tipo, const QString &precisao,
                   const QString &seguintes, const QString &sufixo = QString());
    void ApagaCampo(const QString &tabela, const QStringList &colunas);
    bool checaStored(const QString &nome);
    void ApagaStored(const QString &nome);
    bool checaObjeto(const QString &nome);
    bool st(const QString &versao);
    void ExecutaAlteracao(const QString &sql, bool levanta);
    void ExecutaAlteracao(const std::function<void()> &acao, bool levanta);
    void lblTabOnLine(const QString &texto, const QColor &cor);

    // --- steps, in the run's order
    void execDiversos();
    void novasTabelas();
    void novasTabelas2();
    void AlteraEstruturaTabelas();
    void primeiroLoteCampos();
    void segundoLoteCampos();
    // Both batches as the run makes them: the first only below "2.03.10".
    void lotesDeCampos();
    void AtualizaStored();
    void AtualizaStored2();
    // The product search's indexes (IndicesPesquisa.cpp).
    void indicesDePesquisa();
    void chavesDoRazao();
    void chaveDoBalanco();
    void execDiversosFinal();
    void apagaCamposRetirados();
    void direitoSupervisor();
    // The branches' A3 PIN and CSC token moved out of `filiais` into the
    // secrets store: each value still in a column is written to the store
    // (unless the store already holds one for that branch) and the column
    // emptied, one transaction; a store that cannot be written stops the
    // run with the column kept.
    void segredosDasFiliais();
    // The built-in entry-CFOP rules, into a rule table found empty.
    void regrasFiscaisPadrao();
    // IBGE's municipalities, into a cities table found empty.
    void cidadesPadrao();

    // The whole run; returns the closing text. Errors propagate (ErroSql);
    // the flags are then left as they were.
    QString ProcessarRelat();
    // A brand-new database: the frame's tables, the base tables and the
    // seeds, then the same run, all in one transaction.
    QString criaBancoNovo();

    QString versaoBanco() const { return versao_; }
    void defineVersaoBanco(const QString &v) { versao_ = v; }
    Catalogo &catalogo() { return cat_; }
    // Texts of the run's information messages (Alo), in order.
    QStringList mensagens;
    QString rotuloTexto;
    QColor rotuloCor;

    static const QString versaoPrograma;  // "9.5"
    static const QString numeroCompilacao; // "2"

private:
    QString substitui(const QString &sql);
    void executaSeguintes(const QString &texto);
    void executa(const QString &sql);
    void criaSeFalta(const Tabela &t, const QString &status);
    void contadorDosCentros();
    void portadorPadrao();
    void reconstroi(const char *tabela, const QString &gate, const QString &status1, const QString &status2);
    void alo(const QString &texto);
    void status(const QString &texto);
    void criaBase();
    void sementes();
    void campos(int de, int ate);
    void esqueceColunasDoModulo();
    void aplicaMudancas(bool soPendentes);

    // A new database gets the columns of the additions with its tables (one
    // CREATE instead of hundreds of ALTERs); their entries still run their
    // follow-up statements as if they had added them. The columns come with
    // the type the type changes give them, and the retired ones are left
    // out, so the steps find nothing to rebuild or drop.
    Tabela comAdicoes(const Tabela &t);
    bool retirada(const char *tabela, const char *coluna) const;
    // The DDL of a table the run creates; on a new SQLite database its
    // CREATE TABLE also carries the constraints the follow-ups and the final
    // fixes add later, which SQLite could only add by rebuilding it.
    // With `colunas`, a new SQLite database's also gives the columns the
    // CREATE TABLE makes, as the engine reports them.
    QStringList ddlDaTabela(const Tabela &t, QList<ColunaCatalogo> *colunas = nullptr);
    // Runs that DDL through the catalogue.
    void criaDaDefinicao(const Tabela &t);

    struct TipoFinal { QByteArray tipo; bool naoNulo = false; };
    QHash<QString, TipoFinal> tiposFinais_;  // "TABLE|COLUMN"
    QSet<QString> omitidas_;                 // retired additions a new database never gets
    QSet<QString> deixadas_;                 // "TABLE|COLUMN": every retired column it is made without
    QList<QPair<QByteArray, QByteArray>> deixadasPares_;  // the same split, upper case
    // A follow-up UPDATE of a new database that names a column left out
    // and finds its table empty: passed over, it would change nothing.
    bool dispensavelNoBancoNovo(const QString &stmt);
    // On a new PostgreSQL database, where every statement is a round trip:
    // the tables a column batch's follow-up UPDATEs change (upper case),
    // those of them found without rows by one query, and whether that is
    // still known (a follow-up that runs may write rows; the next UPDATE
    // asks again). An UPDATE of a table without rows changes nothing.
    QSet<QString> alvosDoLote_;
    QSet<QString> alvosSemLinhas_;
    bool alvosSabidos_ = false;
    bool alvosComGatilhos_ = false;
    bool semLinhasNoLote(const QString &tabela);
    bool registrando_ = false;               // aplicaMudancas only notes the types
    QHash<QString, QPair<QByteArray, QByteArray>> padroesFinais_;  // "TABLE|COLUMN": default, its name
    QSet<QString> tabelasComFinais_;         // the tables of the two above
    qsizetype finaisContados_ = -1;          // their entries when that set was made
    QSet<QString> chavesRetiradas_;          // "TABLE|KEY": keys the run drops
    QSet<QString> semChave_;                 // tables a new database made without such a key
    QSet<QString> identidades_;              // "TABLE|COLUMN": identity columns the run adds
    QSet<QString> restricoesNaTabela_;       // constraints a new SQLite database's CREATE TABLE carries (upper case)

    Banco &banco_;
    Catalogo cat_;
    bool bancoNovo_ = false;
    bool transacaoPropria_ = false;     // the new database's transaction is the outermost one
    QSet<QString> preCriadas_;          // "TABLE|COLUMN"
    std::list<QByteArray> textos_;      // storage of the extended definitions' texts
    QString tabelaLida_;                    // what ProcessaTable read last
    QList<ColunaCatalogo> colunasLidas_;
    mutable QString cache_;                 // their text, made when asked for
    mutable bool cacheFeito_ = true;
    QString versao_ = QStringLiteral("0.00.00");
    QSet<int> pendentes_;   // type changes skipped for a column not yet there
    bool repetindoPendentes_ = false;
};

// The foreign keys the final fixes add when missing: the statement that
// clears the orphans first (or null) and the ALTER TABLE.
struct RestricaoFinal { const char *nome; const char *limpeza; const char *sql; };
const std::vector<RestricaoFinal> &restricoesFinais();

// The loader of the on-line tables that every run starts with (the fiscal
// library installs its rules and IBPT reload at start-up); empty: none.
std::function<void()> &CarregadorTabelasOnLine();

// Text order of two versions: the database version at or below the given one.
bool versaoAteh(const QString &versaoBanco, const QString &versao);

}  // namespace esquema
