// The indexes the product search finds its rows by: the upper-cased name,
// manufacturer name and auxiliary codes for prefixes, the products that
// have a manufacturer, a trigram index for
// a word inside the name (pg_trgm on PostgreSQL, also for the person's
// name; on SQLite an FTS5 table with the trigram tokenizer, kept in step
// with ESTOQUE by triggers), and
// the plain keys the per-item reads look products up by and the per-document
// reads look a document's rows up by. Every run makes
// what is missing; a server that refuses the extension keeps the search
// working, only without that index.
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Dialeto.h"

#include "frame/messages/Mensagens.h"

namespace esquema {

namespace {

struct IndicePesquisa {
    const char *nome;
    const char *tabela;
    const char *coluna;
    bool maiusculas;               // on UPPER(coluna), ordered byte by byte
    const char *seguintes = "";    // further columns, so that the search reads the index alone
    const char *onde = "";         // only the rows of this condition
};

constexpr IndicePesquisa kIndices[] = {
    {"IX_ESTOQUE_NOME_PESQ", "ESTOQUE", "NOME", true, "NOME, SITUACAO, CODIGO"},
    // the names in the order shown, the code the tiebreak: a page of every
    // product (the first, the next, the last) reads the index from its key
    {"IX_ESTOQUE_NOME_ORDEM", "ESTOQUE", "NOME", false, "CODIGO, SITUACAO"},
    // the sale price, the code the tiebreak: a page of the search sorted by
    // the price reads the index from its key
    {"IX_ESTOQUE_VENDA_ORDEM", "ESTOQUE", "VENDA", false, "CODIGO"},
    // the cost, likewise
    {"IX_ESTOQUE_CUSTO_ORDEM", "ESTOQUE", "CUSTO", false, "CODIGO"},
    {"IX_ESTOQUE_CODAUX1_UPPER", "ESTOQUE", "CODAUX1", true},
    {"IX_ESTOQUE_CODAUX2_UPPER", "ESTOQUE", "CODAUX2", true},
    {"IX_ESTOQUE_CODAUX3_UPPER", "ESTOQUE", "CODAUX3", true},
    {"IX_CLIENTE_NOME_UPPER", "CLIENTE", "NOME", true},
    // a manufacturer's products, a supplier's and a subgroup's, by their
    // codes: a sort by the manufacturer's, the supplier's or the subgroup's
    // name reads each one's products in turn, the products without one in
    // the code's order
    {"IX_ESTOQUE_FABRIC_ORDEM", "ESTOQUE", "FABRIC", false, "CODIGO"},
    {"IX_ESTOQUE_FORNEC_ORDEM", "ESTOQUE", "FORNEC", false, "CODIGO"},
    {"IX_ESTOQUE_SUBGRUPO_ORDEM", "ESTOQUE", "SUBGRUPO", false, "CODIGO"},
    // a manufacturer's products and a subgroup's in the names' order: the
    // search under the filter of one reads its page from the range of a name
    {"IX_ESTOQUE_FABRIC_NOME", "ESTOQUE", "FABRIC", false, "NOME, CODIGO"},
    {"IX_ESTOQUE_SUBGRUPO_NOME", "ESTOQUE", "SUBGRUPO", false, "NOME, CODIGO"},
    // the persons and the subgroups in the order of their names, for that sort
    {"IX_CLIENTE_NOME_ORDEM", "CLIENTE", "NOME", false, "CODIGO"},
    {"IX_SUBGRUPO_NOME_ORDEM", "SUBGRUPO", "NOME", false, "CODIGO"},
    // the products that have a manufacturer, most often the few: the search
    // by the manufacturer's name reads these alone, and the statistics of
    // this index are not those of the many products without one
    {"IX_ESTOQUE_FABRIC_PESQ", "ESTOQUE", "FABRIC", false, "", "FABRIC > 0"},
    {"IX_ESTOQUE_SIMILAR", "ESTOQUE", "SIMILAR", false},
    {"IX_ESTCOD_CODIGO", "ESTCOD", "CODIGO", false},
    // the rows of one document: a sale's or return's ledger rows, a sale's
    // receivables, what a receipt operation settled
    {"IX_RAZALOJA_PROCESSO", "RAZALOJA", "PROCESSO", false, "MOVTO"},
    {"IX_RECEBER_PROCESSO", "RECEBER", "PROCESSO", false},
    {"IX_RECEBIDO_CODIGO", "RECEBIDO", "CODIGO", false},
    {"IX_RECEBIDO_CODOP", "RECEBIDO", "CODOP", false},
    // a branch's balances in their order (as the search shows them, none
    // counted as zero), the product the tiebreak: a page of the search
    // sorted by the balance reads it from its key
    {"IX_ESTQT_SALDO_ORDEM", "ESTQT", "CODFIL", false, "(COALESCE(QTL, 0) + COALESCE(QTD, 0)), CODPROD"},
    // a product's row of one price table, a product's promotion of one period
    {"IX_AT_PRECO_PRODUTO_PLANO", "AT_PRECO", "CODPROD", false, "PLANOVE"},
    {"IX_IPROMOC_CODPROD", "IPROMOC", "CODPROD", false, "DATA1, DATA2"},
};

const char *const kTrigramaSqlite = "ESTOQUE_NOME_TRGM";

}  // namespace

void tAtuBancoDados::indicesDePesquisa()
{
    MsgStatus(QStringLiteral("Criando índices de pesquisa de produtos..."));
    const Motor m = banco_.motor();
    // the indexes there are, asked once: this step alone makes or drops them here
    QSet<QString> indices = cat_.nomesDosIndices();
    const auto existe = [&indices](const QString &nome) { return indices.contains(nome.toUpper()); };
    for (const auto &i : kIndices) {
        const QString nome = QString::fromLatin1(i.nome);
        const QString tabela = QString::fromLatin1(i.tabela);
        ProcessaTable(tabela);
        if (!temColuna(tabela, QString::fromLatin1(i.coluna)) || existe(nome))
            continue;
        const QString coluna = ident(m, QString::fromLatin1(i.coluna));
        QString expr = coluna;
        if (i.maiusculas)
            expr = m == Motor::PostgreSQL ? QStringLiteral("UPPER(%1) COLLATE \"C\"").arg(coluna) : QStringLiteral("UPPER(%1)").arg(coluna);
        if (*i.seguintes)
            expr += QStringLiteral(", ") + QString::fromLatin1(i.seguintes);
        const QString onde = *i.onde ? QStringLiteral(" WHERE ") + QString::fromLatin1(i.onde) : QString();
        cat_.executaDdl(QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4").arg(nome, ident(m, tabela), expr, onde));
        indices.insert(nome.toUpper());
    }
    // the name's first index, without the further columns, and the
    // manufacturer's, without the code
    for (const char *velho : {"IX_ESTOQUE_NOME_UPPER", "IX_ESTOQUE_FABRIC"})
        if (existe(QLatin1String(velho))) {
            cat_.executaDdl(QStringLiteral("DROP INDEX %1").arg(QLatin1String(velho)));
            indices.remove(QLatin1String(velho));
        }

    if (m == Motor::PostgreSQL) {
        // the product's name and the person's (a manufacturer's, found by
        // a word inside it)
        const struct { const char *nome; const char *tabela; } trigramas[] = {
            {"IX_ESTOQUE_NOME_TRGM", "ESTOQUE"},
            {"IX_CLIENTE_NOME_TRGM", "CLIENTE"},
        };
        bool faltam = false;
        for (const auto &g : trigramas) faltam = faltam || !existe(QLatin1String(g.nome));
        if (!faltam)
            return;
        // the extension's objects live apart from the system's own routines
        if (banco_.valor(QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = 'pg_trgm'")).toInt() == 0) {
            banco_.tenta(QStringLiteral("CREATE SCHEMA IF NOT EXISTS orvan_ext"));
            banco_.tenta(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA orvan_ext"));
        }
        const QString esquemaExt = banco_.valor(QStringLiteral("SELECT n.nspname FROM pg_opclass c JOIN pg_namespace n ON "
                                                               "n.oid = c.opcnamespace WHERE c.opcname = 'gin_trgm_ops'"))
                                       .toString();
        if (esquemaExt.isEmpty()) {
            alo(QStringLiteral("A extensão pg_trgm não está disponível neste servidor: a pesquisa de produtos por "
                               "palavra do nome funcionará sem o índice de trigramas."));
            return;
        }
        for (const auto &g : trigramas)
            if (!existe(QLatin1String(g.nome)))
                cat_.executaDdl(QStringLiteral("CREATE INDEX %1 ON %2 USING gin (NOME \"%3\".gin_trgm_ops)")
                                    .arg(QLatin1String(g.nome), QLatin1String(g.tabela), esquemaExt));
        return;
    }

    const QString t = QString::fromLatin1(kTrigramaSqlite);
    if (banco_.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE upper(name) = ?"), {t}).toInt() == 0) {
        cat_.executaDdl(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(NOME, tokenize = 'trigram')").arg(t));
        banco_.executa(QStringLiteral("INSERT INTO %1 (rowid, NOME) SELECT CODIGO, NOME FROM ESTOQUE").arg(t));
    }
    // the triggers are made again on every run
    const QString apagaNovo = QStringLiteral("DELETE FROM %1 WHERE rowid = NEW.CODIGO; ").arg(t);
    const QString insere = QStringLiteral("INSERT INTO %1 (rowid, NOME) VALUES (NEW.CODIGO, NEW.NOME); ").arg(t);
    const QString apagaVelho = QStringLiteral("DELETE FROM %1 WHERE rowid = OLD.CODIGO; ").arg(t);
    const struct { const char *nome; const char *evento; QString corpo; } gatilhos[] = {
        {"trigger_EstoqueTrigrama_Ins", "INSERT", apagaNovo + insere},
        {"trigger_EstoqueTrigrama_Alt", "UPDATE OF CODIGO, NOME", apagaVelho + apagaNovo + insere},
        {"trigger_EstoqueTrigrama_Exc", "DELETE", apagaVelho},
    };
    for (const auto &g : gatilhos) {
        banco_.tenta(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(g.nome)));
        banco_.executa(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON ESTOQUE FOR EACH ROW BEGIN %3END")
                    .arg(QLatin1String(g.nome), QLatin1String(g.evento), g.corpo));
    }
}

}  // namespace esquema
