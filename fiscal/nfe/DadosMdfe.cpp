/*
 * Reads and writes the rows of an MDF-e manifest through SQL_Consulta and SQL_Executa, with values
 * bound as parameters. The readers fill a query the caller owns, and three of them also hand back
 * the row count so that a missing record can be told from a found one. The note readers share one
 * SELECT and add their own WHERE to it. Saving again means calling mdfe_ExcluiParaRegravar first
 * and then the mdfe_Inclui functions, which insert without looking for an existing row.
 */
#include "fiscal/nfe/DadosMdfe.h"

#include "frame/core/Conversoes.h"
#include "frame/session/Sessao.h"

namespace {

// The weight of a note's items (quantity x the product's gross weight).
const QString PesoItens = QStringLiteral(
    "(SELECT ROUND(SUM(i.quant * COALESCE(e.pesob, 0)), 4) FROM fc_nfi i LEFT JOIN estoque e ON e.codigo = i.codprod "
    "WHERE i.codigo = n.codigo)");
// %1 takes the PesoItens subselect, which relies on the alias n of this statement. Two items of 10
// x 1.5 and 4 x 0.25 give 16; a product without pesob counts as 0, and a note without items gives
// NULL. The LEFT JOINs keep a note whose customer or city is not found, with uf and cidade null.
// The text must end in a space, because callers append "WHERE" directly.
const QString NotaComCidade = QStringLiteral(
    "SELECT n.codigo, n.numero, n.nfe_key, n.totnf, n.pesob, n.nfe_sit, c.uf, c.nome AS cidade, %1 AS pesoitens "
    "FROM fc_nf n LEFT JOIN cliente cl ON cl.codigo = n.resp LEFT JOIN cidades c ON c.codigo = cl.municipio ")
                                  .arg(PesoItens);

} // namespace

QString mdfe_NotaComCidade() { return NotaComCidade; }

void mdfe_Abre(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM fc_mdfe WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

void mdfe_Notas(int codigo, TQuery &n)
{
    // Selecting by IN rather than by a join returns a note once even if fc_mdfe_nfs holds it
    // twice.
    SQL_Consulta(mdfe_NotaComCidade() + QStringLiteral("WHERE n.codigo IN (SELECT codnf FROM fc_mdfe_nfs WHERE codmdfe = :c) ORDER BY n.numero"),
                 {{QStringLiteral("c"), codigo}}, &n, 60);
}

void mdfe_ChavesManuais(int codigo, TQuery &k)
{
    // A key whose city is not in cidades still comes back, with nome and uf null. Only rows
    // flagged '1' are read, the value mdfe_IncluiChaveManual writes.
    SQL_Consulta(QStringLiteral("SELECT k.codcidade, k.nfkeymanual, c.nome, c.uf FROM fc_mdfe_local_chavemanual k "
                                "LEFT JOIN cidades c ON c.codigo = k.codcidade WHERE k.codmdfe = :c AND k.flagmanual = '1'"),
                 {{QStringLiteral("c"), codigo}}, &k, 60);
}

void mdfe_Condutores(int codigo, TQuery &d)
{
    // The inner join leaves out a driver whose codcli has no row in cliente.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome FROM fc_mdfe_condutores m JOIN cliente c ON c.codigo = m.codcli WHERE m.codmdfe = :c"),
                 {{QStringLiteral("c"), codigo}}, &d, 60);
}

void mdfe_Carregamentos(int codigo, TQuery &l)
{
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.uf FROM fc_mdfe_localcarregamentos m JOIN cidades c ON c.codigo = m.cidade "
                                "WHERE m.codmdfe = :c"),
                 {{QStringLiteral("c"), codigo}}, &l, 60);
}

void mdfe_Percursos(int codigo, TQuery &u)
{
    SQL_Consulta(QStringLiteral("SELECT uf FROM fc_mdfe_percursos WHERE codmdfe = :c"), {{QStringLiteral("c"), codigo}}, &u, 60);
}

int mdfe_NotaAutorizada(const QString &numero, TQuery &q)
{
    // 'A' is the situation EnviarNFe stores when the note is authorised with status 100. The
    // branch comes from the session, so the same number in another branch is not found.
    return SQL_Consulta(mdfe_NotaComCidade() + QStringLiteral("WHERE n.numero = :n AND n.nfe_sit = 'A' AND n.codfil = :f"),
                     {{QStringLiteral("n"), StrToInt2(numero)}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q, 60);
}

void mdfe_NotasDosDocumentos(const QString &documentos, const ParametrosSql &p, TQuery &q)
{
    // `documentos` becomes part of the SQL text, so it must be a list or subselect that fits
    // inside IN (...). This function binds nothing itself: `p` has to carry :f for the branch as
    // well as the parameters `documentos` uses. The arg call acts on the WHERE literal alone,
    // before the two texts are joined.
    SQL_Consulta(mdfe_NotaComCidade() + QStringLiteral("WHERE n.codfil = :f AND n.codigo IN (%1) ORDER BY n.numero").arg(documentos), p, &q, 60);
}

int mdfe_Veiculo(int codigo, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT * FROM veiculotransporte WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

int mdfe_NomeDoCondutor(const QString &codigo, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), StrToInt2(codigo)}}, &q, 60);
}

void mdfe_Posicao(int codigo, TQuery &s)
{
    SQL_Consulta(QStringLiteral("SELECT posicao FROM fc_mdfe WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &s, 60);
}

void mdfe_IncluiCondutor(int codigo, int cliente)
{
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe_condutores (codmdfe, codcli) VALUES (:c, :p)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), cliente}});
}

void mdfe_IncluiCarregamento(int codigo, int cidade)
{
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe_localcarregamentos (codmdfe, cidade) VALUES (:c, :p)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), cidade}});
}

void mdfe_IncluiChaveManual(int codigo, int cidade, const QString &chave)
{
    // The flag is fixed at '1' because mdfe_ChavesManuais filters on it; a row without it would be
    // stored but not listed.
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe_local_chavemanual (codmdfe, codcidade, flagmanual, nfkeymanual) "
                               "VALUES (:c, :cid, '1', :k)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("cid"), cidade},
                 {QStringLiteral("k"), chave}});
}

void mdfe_IncluiNota(int codigo, int nota)
{
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe_nfs (codmdfe, codnf) VALUES (:c, :n)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nota}});
}

void mdfe_IncluiPercurso(int codigo, const QString &uf)
{
    SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe_percursos (codmdfe, uf) VALUES (:c, :u)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("u"), uf}});
}

void mdfe_ExcluiParaRegravar(int codigo)
{
    const ParametrosSql pc{{QStringLiteral("c"), codigo}};
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list,
    // while the code stays bound as :c.
    for (const char *t : {"fc_mdfe_percursos", "fc_mdfe_localcarregamentos", "fc_mdfe_condutores", "fc_mdfe_nfs"})
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codmdfe = :c").arg(QLatin1String(t)), pc);
    SQL_Executa(QStringLiteral("DELETE FROM fc_mdfe WHERE codigo = :c"), pc);
    // Removes the manifest's rows here whatever their flagmanual, so the save has to insert the
    // typed keys again too.
    SQL_Executa(QStringLiteral("DELETE FROM fc_mdfe_local_chavemanual WHERE codmdfe = :c"), pc);
}
