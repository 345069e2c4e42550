/*
 * Clears old movement rows out of ten tables once a test query has shown that the archive database
 * can be read. LimpaDadosAnteriores drives it: date check, archive check, the caller's hook, then
 * kDelecoes walked from top to bottom inside one transaction. TabelasLimpeza reads the same array,
 * so the names it gives follow the deletions.
 */
#include "maintenance/scripts/LimpaBanco.h"

#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The order of the entries matters: an item row finds its date through its header, so with the
// header deleted first the subquery would miss it and the item would stay behind.
struct Delecao
{
    const char *tabela, *condicao;
};
// Each one statement over its whole table; an item table by its header's date.
const Delecao kDelecoes[] = {
    {"vendai", "nvenda IN (SELECT codigo FROM venda WHERE data < :c)"},
    {"venda", "data < :c"},
    {"fc_regsi", "codigo IN (SELECT codigo FROM fc_regs WHERE dtstatus < :c)"},
    {"fc_regs", "dtstatus < :c"},
    {"fc_nfi", "codigo IN (SELECT codigo FROM fc_nf WHERE emissao < :c)"},
    {"fc_nf", "emissao < :c"},
    {"razaloja", "data < :c"},
    {"movpdv", "data < :c"},
    {"compra", "emissao < :c"},
    {"eventos_nfce", "datahora < :c"},
};

} // namespace

ConfigConexao ConexaoArquivoMorto(const ConfigConexao &principal)
{
    ConfigConexao c = principal;
    c.somenteLeitura = true;
    if (c.motor == Motor::SQLite) {
        const bool emArquivo = !c.arquivo.isEmpty() && c.arquivo != QLatin1String(":memory:");
        // A main file /dados/loja.db gives /dados/arquivomorto.db; an in-memory or unnamed
        // database has no folder to look in, so the file name is left empty.
        c.arquivo = emArquivo ? QFileInfo(principal.arquivo).absoluteDir().filePath(QStringLiteral("arquivomorto.db")) : QString();
    } else {
        c.banco = QStringLiteral("arquivomorto");
    }
    return c;
}

bool ArquivoMortoExiste(const ConfigConexao &arquivo)
{
    TDados arq(arquivo);
    if (!arq.Conecta()) return false;
    try {
        TQuery q(&arq);
        // The condition matches no row: opening the query only proves that the table is there.
        q.SetSQL(QStringLiteral("SELECT codigo FROM cliente WHERE 1 = 0"));
        q.Open();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// In 2024 a day in 2022 passes, even 31 December (2024 - 2022 = 2), while a day in 2023 is
// refused.
bool DataLimpezaAceita(const QDate &corte, const QDate &hoje) { return corte.isValid() && hoje.year() - corte.year() >= 2; }

QStringList TabelasLimpeza()
{
    QStringList l;
    for (const Delecao &d : kDelecoes) l << QString::fromLatin1(d.tabela);
    return l;
}

void LimpaDadosAnteriores(const QDate &corte, const ConfigConexao &arquivo, const std::function<void()> &antes)
{
    if (!DataLimpezaAceita(corte, SQL_AcertaRelogio().date()))
        Aviso(QStringLiteral("Ano selecionado muito atual ou incorreto, selecione uma data anterior."));
    if (!ArquivoMortoExiste(arquivo))
        Aviso(QStringLiteral("Banco de dados ARQUIVOMORTO não existe\rFavor fazer o backup da base antes das remoções"));
    if (antes) antes();
    const QDateTime c(corte, QTime(0, 0));
    // all or nothing: a sale is never left without its items, nor a note
    // without its header
    TransacaoSql t;
    for (const Delecao &d : kDelecoes)
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(d.tabela), QString::fromLatin1(d.condicao)),
                    {{QStringLiteral("c"), c}});
    t.Confirma();
}
