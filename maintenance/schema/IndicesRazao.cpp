// The keys the management ledger relies on: one daily balance row per
// account, day, cost centre and branch, and one line number per batch. An
// older database may hold rows that break a key (two workstations once
// posted at the same time): the key is then left for a later run, after the
// balances are generated again, and the ledger's own lock keeps new rows
// from breaking it meanwhile.
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Dialeto.h"

namespace esquema {

namespace {

struct ChaveRazao {
    const char *nome;
    const char *tabela;
    const char *colunas;
};

constexpr ChaveRazao kChaves[] = {
    {"UX_GR_SALDO_CONTA_DIA", "GR_SALDO", "CONTA,DIA,CNTCUSTO,CODFIL"},
    {"UX_GR_ARQI_SEQ", "GR_ARQI", "CODIGO,SEQ"},
};

}  // namespace

void tAtuBancoDados::chavesDoRazao()
{
    const Motor m = banco_.motor();
    for (const auto &c : kChaves) {
        const QString nome = QString::fromLatin1(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QStringList colunas = QString::fromLatin1(c.colunas).split(QLatin1Char(','));
        ProcessaTable(tabela);
        bool falta = false;
        for (const QString &col : colunas) falta = falta || !temColuna(tabela, col);
        if (falta || cat_.existeIndice(nome))
            continue;
        QStringList ids, preenchidas;
        for (const QString &col : colunas) {
            ids << ident(m, col);
            preenchidas << ident(m, col) + QStringLiteral(" IS NOT NULL");
        }
        const QString lista = ids.join(QStringLiteral(", "));
        // rows with an empty column never clash in a unique key
        const QString repetidas =
            QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING count(*) > 1) r")
                .arg(lista, ident(m, tabela), preenchidas.join(QStringLiteral(" AND ")));
        if (banco_.valor(repetidas).toInt() > 0)
            continue;
        cat_.executaDdl(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(nome, ident(m, tabela), lista));
    }
}

// One line of a branch's count sheet per product, place, lot, size and
// colour: entries of the same line from two workstations add into it. Lines
// that already clash (entered before the key) leave the key for a run after
// the sheet is posted.
void tAtuBancoDados::chaveDoBalanco()
{
    const Motor m = banco_.motor();
    const QString nome = QStringLiteral("UX_IBALANCO_LINHA");
    const QString tabela = QStringLiteral("IBALANCO");
    ProcessaTable(tabela);
    for (const char *col : {"CODFIL", "CODIGO", "ESTOQUE", "LOTE", "GRADE", "COR"})
        if (!temColuna(tabela, QString::fromLatin1(col))) return;
    if (cat_.existeIndice(nome)) return;
    const QString lista = QStringLiteral("%1, %2, %3, COALESCE(%4, 0), COALESCE(%5, 0), COALESCE(%6, 0)")
                              .arg(ident(m, QStringLiteral("CODFIL")), ident(m, QStringLiteral("CODIGO")),
                                   ident(m, QStringLiteral("ESTOQUE")), ident(m, QStringLiteral("LOTE")),
                                   ident(m, QStringLiteral("GRADE")), ident(m, QStringLiteral("COR")));
    const QString repetidas =
        QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2 GROUP BY %1 HAVING count(*) > 1) r").arg(lista, ident(m, tabela));
    if (banco_.valor(repetidas).toInt() > 0) return;
    cat_.executaDdl(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(nome, ident(m, tabela), lista));
}

}  // namespace esquema
