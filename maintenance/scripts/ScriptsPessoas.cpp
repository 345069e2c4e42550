/*
 * Merges duplicate persons, suppliers and carriers into the `cliente` table and tidies the person
 * data. The merges from another register share one technique: `codfor` temporarily holds the old
 * register's code on the person's row, and the referring columns are then translated through it
 * from old code to person number. That column therefore has to be cleared before a merge, filled
 * for the whole register, and only then used. Tables of references list the columns to redirect,
 * so a new column that names a person must be added there.
 */
#include "maintenance/scripts/ScriptsPessoas.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

using scripts_param::P;
using scripts_param::par;

// `condicao` is raw SQL appended to a WHERE clause, so it starts with " AND" or stays empty. The
// supplier merge applies it; the merge of repeated documents does not read it, and the entries of
// its list leave it empty.
struct Referencia
{
    const char *tabela, *coluna, *condicao;
};

// Every column that names a person, with the rows it applies to.
const Referencia kReferenciasCliente[] = {
    {"venda", "resp", ""},     {"receber", "resp", ""}, {"davpre", "resp", ""},  {"fc_nf", "resp", ""},
    {"credito", "resp", ""},   {"clidep", "resp", ""},  {"cliref", "resp", ""},  {"devoluc", "resp", ""},
    {"entrega", "resp", ""},   {"recibos", "resp", ""}, {"pagar", "resp", ""},   {"compra", "fornec", ""},
    {"cotitens", "fganhador", ""}, {"cotpreco", "fornec", ""}, {"pedido", "fornec", ""}, {"estoque", "fornec", ""},
    {"fc_rege", "resp", ""},   {"fc_nf", "transport", ""},
};
// The columns that named a supplier of the old register.
const Referencia kReferenciasFornecedor[] = {
    {"pagar", "resp", ""},        {"compra", "fornec", ""},  {"cotitens", "fganhador", ""}, {"cotpreco", "fornec", ""},
    {"pedido", "fornec", ""},     {"estoque", "fornec", ""}, {"fc_rege", "resp", ""},
    {"recibos", "resp", " AND op = 'P'"},
};

// Decides whether a document may be used to match two persons. Blank texts and zero-filled masks
// are turned down, since many unrelated rows can carry them and would be joined into one. Check
// digits are not verified.
bool documentoValido(const QString &documento)
{
    const QString d = documento.trimmed();
    return !d.isEmpty() && d != QLatin1String("00.000.000/0000-00") && d != QLatin1String("000.000.000-00");
}

// Null and blank both come out as an empty text; where the difference matters, the callers test
// IsNull themselves.
QString texto(const TField &f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

// The reference set to the person whose codfor is its old value (null when none).
void reaponta(const Referencia &r)
{
    const QString t = QString::fromLatin1(r.tabela), c = QString::fromLatin1(r.coluna);
    // MIN gives the subquery a single value when several persons carry the same old code. A column
    // must go through this once per merge: afterwards it holds person numbers, and a second pass
    // would read them as old codes. For `recibos` the condition limits the change to rows with op
    // = 'P'.
    SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = (SELECT MIN(p.codigo) FROM cliente p WHERE p.codfor = %1.%2) "
                               "WHERE %2 IS NOT NULL%3")
                    .arg(t, c, QString::fromLatin1(r.condicao)));
}

} // namespace

// The person with the lowest number survives: if 12, 30 and 45 share a document, the references to
// 30 and 45 move to 12 and those two rows are deleted. The other fields of the deleted rows are
// not copied to the survivor. Documents are compared as stored, so the same number with and
// without punctuation forms two groups.
void UneClientesCpfCnpjRepetido()
{
    TransacaoSql t;
    TQuery g;
    // The largest groups come first. The first row thus tells whether there is anything to merge,
    // and the loop can stop at the first group of one.
    SQL_Consulta(QStringLiteral("SELECT cpfcgc, MIN(codigo) AS manter, COUNT(*) AS qtd FROM cliente "
                                "WHERE cpfcgc IS NOT NULL AND TRIM(cpfcgc) <> '' GROUP BY cpfcgc ORDER BY COUNT(*) DESC, MIN(codigo)"),
                 &g);
    if (g.IsEmpty() || g.FieldByName(QStringLiteral("qtd")).AsInteger() <= 1) Aviso(QStringLiteral("Registro não encontrado."));
    for (g.First(); !g.Eof() && g.FieldByName(QStringLiteral("qtd")).AsInteger() > 1; g.Next()) {
        const qint64 manter = g.FieldByName(QStringLiteral("manter")).AsLargeInt();
        TQuery outros;
        SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente WHERE cpfcgc = :d AND codigo <> :m ORDER BY codigo"),
                     {par("d", g.FieldByName(QStringLiteral("cpfcgc")).AsString()), par("m", manter)}, &outros);
        for (outros.First(); !outros.Eof(); outros.Next()) {
            const qint64 codigo = outros.Fields(0).AsLargeInt();
            // References are moved before the person is deleted, so that no row is left naming a
            // person who no longer exists.
            for (const Referencia &r : kReferenciasCliente)
                SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = :m WHERE %2 = :c").arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.coluna)),
                            {par("m", manter), par("c", codigo)});
            SQL_Executa(QStringLiteral("DELETE FROM cliente WHERE codigo = :c"), {par("c", codigo)});
        }
    }
    t.Confirma();
}

// Runs in two passes. The first gives each supplier a person, either one found by document or a
// new one, and notes the supplier's code in `codfor`; the second translates the referring columns
// through that note. The second cannot start earlier, because a reference whose supplier has no
// person yet would be set to null.
void MesclaFornecedoresClientes(const StatusPessoas &status)
{
    const auto mostra = [&](const QString &s) {
        if (status) status(s);
    };
    TransacaoSql t;
    // Codes left by an earlier merge could equal a supplier's code and send its references to the
    // wrong person.
    SQL_Executa(QStringLiteral("UPDATE cliente SET codfor = NULL"));
    TQuery f;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, endereco, numero, bairro, cep, fone1, fone2, fax, email, contato, inscest, "
                                "cpfcnpj, morad, senha, complem, municipio, url, obs FROM fornec ORDER BY codigo"),
                 &f);
    for (f.First(); !f.Eof(); f.Next()) {
        const auto campo = [&](const char *n) -> const TField & { return f.FieldByName(QString::fromLatin1(n)); };
        const qint64 codigo = campo("codigo").AsLargeInt();
        mostra(QStringLiteral("Convertendo Fornecedor '") + texto(campo("nome")) + QStringLiteral("' ..."));
        const QString documento = texto(campo("cpfcnpj"));
        TQuery c;
        // With a usable document that is already registered, the person with the lowest number is
        // linked and marked as supplier, and keeps the name, address and other data already there.
        // A supplier without a usable document gets a new person.
        if (documentoValido(documento) &&
            SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente WHERE cpfcgc = :d ORDER BY codigo"), {par("d", documento)}, &c) > 0) {
            SQL_Executa(QStringLiteral("UPDATE cliente SET codfor = :f, tpcad = 'F' WHERE codigo = :c"),
                        {par("f", codigo), par("c", c.Fields(0).AsLargeInt())});
            continue;
        }
        // Keeps null as null instead of turning it into an empty text, and trims the rest.
        const auto valor = [&](const char *n) { return campo(n).IsNull() ? QVariant() : QVariant(texto(campo(n))); };
        // Some columns change name on the way: `url` goes to `site`, `inscest` to `inscestrg` and
        // `cpfcnpj` to `cpfcgc`. The supplier's `senha` is written unchanged to both `senha` and
        // `senhacot`.
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, numero, bairro, cep, fone1, fone2, fax, email, contato, "
                                   "complem, municipio, obs, inscestrg, cpfcgc, morad, senha, site, codfor, tpcad, senhacot) VALUES "
                                   "(:codigo, :nome, :endereco, :numero, :bairro, :cep, :fone1, :fone2, :fax, :email, :contato, "
                                   ":complem, :municipio, :obs, :inscest, :cpfcnpj, :morad, :senha, :url, :codfor, 'F', :senhacot)"),
                    {par("codigo", SQL_PegaNumero(QStringLiteral("CLIENTE"))), par("nome", valor("nome")), par("endereco", valor("endereco")),
                     par("numero", valor("numero")), par("bairro", valor("bairro")), par("cep", valor("cep")),
                     par("fone1", valor("fone1")), par("fone2", valor("fone2")), par("fax", valor("fax")),
                     par("email", valor("email")), par("contato", valor("contato")), par("complem", valor("complem")),
                     par("municipio", campo("municipio").IsNull() ? QVariant() : QVariant(campo("municipio").AsLargeInt())),
                     par("obs", valor("obs")), par("inscest", valor("inscest")), par("cpfcnpj", valor("cpfcnpj")),
                     par("morad", QVariant::fromValue(campo("morad").AsCurrency())), par("senha", campo("senha").Value()),
                     par("url", valor("url")), par("codfor", codigo), par("senhacot", campo("senha").Value())});
    }
    // every reference follows its supplier, whatever keys the tables have
    static const char *const kEtapas[] = {"Ajustando Contas a Pagar...", "Ajustando Compras...", "Ajustando cotação...",
                                          "Ajustando cotação...", "Ajustando Pedido de Compra...", "Ajustando ficha do estoque...",
                                          "Ajustando Registro de Entrada...", "Ajustando Recibos (Gerencial)..."};
    // The status texts are matched to the references by position, eight of each. A reference added
    // to the list needs its text at the same place, or the index runs past the end of the array.
    int i = 0;
    for (const Referencia &r : kReferenciasFornecedor) {
        mostra(QString::fromUtf8(kEtapas[i++]));
        reaponta(r);
    }
    mostra(QStringLiteral("Desativando tabela de fornecedores..."));
    // Comes after the last use of the table. With `fornec` gone under that name, a second run
    // fails when it reads the suppliers, before any reference could be translated twice.
    SQL_Executa(QStringLiteral("ALTER TABLE fornec RENAME TO fornec_ant"));
    mostra(QStringLiteral("Aplicando commit..."));
    t.Confirma();
    mostra(QString());
}

// Follows the supplier merge's technique with a single column to translate, the carrier of
// `fc_nf`. The old register is left in place.
void MesclaTransportadorasClientes()
{
    TransacaoSql t;
    // Supplier and carrier codes are numbered separately and may coincide, so a supplier's code
    // left here could be mistaken for a carrier's.
    SQL_Executa(QStringLiteral("UPDATE cliente SET codfor = NULL"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, cgccpf, nome, endereco, numero, complem, bairro, municipio, cep, fone1, fone2, fax, "
                                "email, site, contato, inscest FROM at_transport ORDER BY codigo"),
                 &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const auto campo = [&](const char *n) -> const TField & { return q.FieldByName(QString::fromLatin1(n)); };
        const qint64 codigo = campo("codigo").AsLargeInt();
        const QString documento = texto(campo("cgccpf"));
        // The update itself is the search: a count above zero means that the carrier is already
        // registered. It marks all persons with that document, where the supplier merge marks one.
        if (documentoValido(documento) &&
            SQL_Executa(QStringLiteral("UPDATE cliente SET codfor = :t, tpcad = 'T' WHERE cpfcgc = :d"), {par("t", codigo), par("d", documento)}) > 0)
            continue;
        const auto valor = [&](const char *n) { return campo(n).IsNull() ? QVariant() : QVariant(texto(campo(n))); };
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, numero, complem, bairro, municipio, cep, cpfcgc, fone1, "
                                   "fone2, fax, email, site, contato, inscestrg, codfor, tpcad) VALUES (:codigo, :nome, :endereco, "
                                   ":numero, :complem, :bairro, :municipio, :cep, :cgccpf, :fone1, :fone2, :fax, :email, :site, "
                                   ":contato, :inscest, :codfor, 'T')"),
                    {par("codigo", SQL_PegaNumero(QStringLiteral("CLIENTE"))), par("nome", valor("nome")),
                     par("endereco", valor("endereco")), par("numero", valor("numero")), par("complem", valor("complem")),
                     par("bairro", valor("bairro")),
                     par("municipio", campo("municipio").IsNull() ? QVariant() : QVariant(campo("municipio").AsLargeInt())),
                     par("cep", valor("cep")), par("cgccpf", valor("cgccpf")), par("fone1", valor("fone1")), par("fone2", valor("fone2")),
                     par("fax", valor("fax")), par("email", valor("email")), par("site", valor("site")),
                     par("contato", valor("contato")), par("inscest", valor("inscest")), par("codfor", codigo)});
    }
    // MAX settles on one person when several carry the carrier's code. Zero and null mean that
    // there is nothing to translate and stay as they are; a code without a person becomes null.
    SQL_Executa(QStringLiteral("UPDATE fc_nf SET transport = (SELECT MAX(p.codigo) FROM cliente p WHERE p.codfor = fc_nf.transport) "
                               "WHERE transport > 0"));
    t.Confirma();
}

void AcertaDocumentosClientes(const StatusPessoas &status)
{
    TQuery q;
    // An empty table ends the job before any status text is shown or a transaction opened.
    if (SQL_Consulta(QStringLiteral("SELECT codigo, nome, cep, cpfcgc, inscestrg FROM cliente ORDER BY codigo"), &q) == 0) return;
    if (status) status(QStringLiteral("Aguarde, acertando campos..."));
    TransacaoSql t;
    for (q.First(); !q.Eof(); q.Next()) {
        if (status) status(QStringLiteral("Cód.:") + q.Fields(0).AsString() + QStringLiteral(" - ") + texto(q.Fields(1)));
        const QString inscricao = texto(q.FieldByName(QStringLiteral("inscestrg")));
        // a registration "ISENTO" says the person has none: it stays
        const QString novaInscricao = inscricao.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0 ? inscricao : soNumero(inscricao);
        // Document, registration and postal code are written for every person, whether or not the
        // formatting changed them.
        SQL_Executa(QStringLiteral("UPDATE cliente SET cpfcgc = :d, inscestrg = :i, cep = :c WHERE codigo = :k"),
                    {par("d", FormataCpfCnpj(texto(q.FieldByName(QStringLiteral("cpfcgc"))))), par("i", novaInscricao),
                     par("c", FormataCEP(texto(q.FieldByName(QStringLiteral("cep"))))), par("k", q.Fields(0).AsLargeInt())});
    }
    t.Confirma();
}

// The check comes first because the subquery below must give one seller per sale: two DAVs for the
// same sale would return two rows. The message names the lowest such sale. A single statement does
// the whole change, so there is no explicit transaction.
int CopiaVendedorDavParaVenda()
{
    TQuery d;
    if (SQL_Consulta(QStringLiteral("SELECT nvenda FROM davpre WHERE nvenda IS NOT NULL AND nvenda > 0 GROUP BY nvenda "
                                    "HAVING COUNT(*) > 1 ORDER BY nvenda"),
                     &d) > 0)
        Aviso(QStringLiteral("A venda nº %1 está vinculada a mais de um DAV. Nenhuma venda foi alterada.").arg(d.Fields(0).AsInteger()));
    // Without the EXISTS condition, sales that have no DAV would have their `funario` replaced by
    // null.
    return SQL_Executa(QStringLiteral("UPDATE at_pedido SET funario = (SELECT d.vendor FROM davpre d WHERE d.nvenda = at_pedido.codigo) "
                                      "WHERE EXISTS (SELECT 1 FROM davpre d WHERE d.nvenda = at_pedido.codigo)"));
}
