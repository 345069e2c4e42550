/*
 * Writes and checks the rows that hang from a customer, plus the colour conditions kept per
 * register. Each function stands alone and holds no state: values go in as bound parameters, and
 * only the database's own "now" expression is spliced into the text. New dependants, references
 * and addresses take their code from a named counter through SQL_PegaNumero.
 */
#include "registers/dados/Pessoas.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

void Cliente_IncluiDependente(int resp, const QString &nome, const QString &cpf, int usuario, const QDateTime &cadastro,
                              const QString &liberado)
{
    // The CLIDEP number is taken while the parameter list is built, so before the insert runs. It
    // is not handed back to the caller.
    SQL_Executa(QStringLiteral("INSERT INTO clidep (resp, codigo, nome, cpf, codop, cadastro, liberado) "
                               "VALUES (:resp, :codigo, :nome, :cpf, :codop, :cadastro, :liberado)"),
                {{QStringLiteral("resp"), resp},
                 {QStringLiteral("codigo"), SQL_PegaNumero(QStringLiteral("CLIDEP"))},
                 {QStringLiteral("nome"), nome},
                 {QStringLiteral("cpf"), cpf},
                 {QStringLiteral("codop"), usuario},
                 {QStringLiteral("cadastro"), cadastro},
                 {QStringLiteral("liberado"), liberado}},
                true, 60);
}

// The row is found by the dependant's own code, not the customer's; a code that matches nothing
// changes nothing.
void Cliente_LiberaDependente(int codigo, const QString &liberado)
{
    SQL_Executa(QStringLiteral("UPDATE clidep SET liberado = :liberado WHERE codigo = :codigo"),
                {{QStringLiteral("liberado"), liberado}, {QStringLiteral("codigo"), codigo}}, true, 60);
}

void Cliente_IncluiReferencia(int resp, const QString &tipo, const QString &nome, const QString &fone)
{
    SQL_Executa(QStringLiteral("INSERT INTO cliref (codigo, resp, tipo, nome, fone) "
                               "VALUES (:codigo, :resp, :tipo, :nome, :fone)"),
                {{QStringLiteral("codigo"), SQL_PegaNumero(QStringLiteral("CLIREF"))},
                 {QStringLiteral("resp"), resp},
                 {QStringLiteral("tipo"), tipo},
                 {QStringLiteral("nome"), nome},
                 {QStringLiteral("fone"), fone}},
                true, 60);
}

void Cliente_ExcluiReferencia(int codigo)
{
    SQL_Executa(QStringLiteral("DELETE FROM cliref WHERE codigo = :codigo"), {{QStringLiteral("codigo"), codigo}}, true, 60);
}

bool Cliente_TemVisitasAbertas(int cliente)
{
    TQuery q;
    // The null test is needed because NULL <> 'C' is not true in SQL, so a visit list without a
    // position would otherwise drop out. Example: item status 'A' with a list position of null or
    // 'F' counts, with 'C' it does not.
    return SQL_Consulta(
               QStringLiteral("SELECT i.resp FROM at_visitai i JOIN at_visita v ON v.codigo = i.codvisita "
                              "WHERE i.status = 'A' AND i.resp = :resp AND (v.posicao IS NULL OR v.posicao <> 'C')"),
               {{QStringLiteral("resp"), cliente}}, &q) > 0;
}

// The value is stored as received, so the scrambling must be done before the call.
void Cliente_GravaSenhaLibCompra(int cliente, const QString &embaralhada, int usuario, int operacao)
{
    SQL_Executa(QStringLiteral("UPDATE cliente SET senha = :s WHERE codigo = :c"),
                {{QStringLiteral("s"), embaralhada}, {QStringLiteral("c"), cliente}});
    // One row is added per change, so earlier entries stay as history. The log keeps user, moment
    // and operation, not the password.
    SQL_Executa(QStringLiteral("INSERT INTO clisenha (cliente, coduser, data, op) VALUES (:c, :u, %1, :op)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("c"), cliente}, {QStringLiteral("u"), usuario}, {QStringLiteral("op"), operacao}});
}

void Cliente_IncluiEndereco(const EnderecoCliente &e)
{
    // agora() gives SQL text, so it goes in through arg() as an expression; bound as a parameter
    // it would be stored as plain text instead of being evaluated by the database.
    SQL_Executa(QStringLiteral("INSERT INTO cliend (codigo, resp, tipo, endereco, numero, compto, bairro, municipio, "
                               "cep, coduser, dtstatus, posicao) VALUES (:codigo, :resp, :tipo, :endereco, :numero, "
                               ":compto, :bairro, :municipio, :cep, :coduser, %1, 'F')")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("codigo"), SQL_PegaNumero(QStringLiteral("CLIEND"))},
                 {QStringLiteral("resp"), e.resp},
                 {QStringLiteral("tipo"), e.tipo},
                 {QStringLiteral("endereco"), e.endereco},
                 {QStringLiteral("numero"), e.numero},
                 {QStringLiteral("compto"), e.compto},
                 {QStringLiteral("bairro"), e.bairro},
                 {QStringLiteral("municipio"), e.municipio},
                 {QStringLiteral("cep"), e.cep},
                 {QStringLiteral("coduser"), e.usuario}});
}

void Cliente_PosicaoEndereco(int codigo, const QString &posicao)
{
    SQL_Executa(QStringLiteral("UPDATE cliend SET posicao = :p WHERE codigo = :c"),
                {{QStringLiteral("p"), posicao}, {QStringLiteral("c"), codigo}});
}

// Only the column is upper-cased, so `tabela` must arrive in capitals: "cliente" would match no
// row, "CLIENTE" matches any spelling stored.
void ConfCor_Limpa(const QString &tabela)
{
    SQL_Executa(QStringLiteral("DELETE FROM confcor WHERE UPPER(tabela) = :t"), {{QStringLiteral("t"), tabela}});
}

// Adds one row per call without looking for an equal one. To replace a register's whole set, call
// ConfCor_Limpa first, or the former conditions remain beside the new ones.
void ConfCor_IncluiCondicao(const QString &tabela, const QString &operador, const QString &campo, const QString &condicao,
                            const QString &cor)
{
    SQL_Executa(QStringLiteral("INSERT INTO confcor (tabela, operador, campo, condicao, cor) "
                               "VALUES (:tabela, :operador, :campo, :condicao, :cor)"),
                {{QStringLiteral("tabela"), tabela}, {QStringLiteral("operador"), operador},
                 {QStringLiteral("campo"), campo}, {QStringLiteral("condicao"), condicao}, {QStringLiteral("cor"), cor}});
}
