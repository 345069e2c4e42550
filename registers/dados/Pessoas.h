// The person registers' statements: a customer's dependants and references
// (clidep, cliref), addresses (cliend), purchase-release password (clisenha
// keeps who set it), open visits, and the colour conditions of a register's
// consult (confcor).
#pragma once

#include <QDateTime>
#include <QString>

// A new dependant of customer `resp`, under a new CLIDEP code.
void Cliente_IncluiDependente(int resp, const QString &nome, const QString &cpf, int usuario, const QDateTime &cadastro,
                              const QString &liberado);
// Releases ("S") or holds a dependant.
void Cliente_LiberaDependente(int codigo, const QString &liberado);
// A new reference of customer `resp`, under a new CLIREF code.
void Cliente_IncluiReferencia(int resp, const QString &tipo, const QString &nome, const QString &fone);
void Cliente_ExcluiReferencia(int codigo);

// True when the customer has an open visit of a visit list not cancelled.
bool Cliente_TemVisitasAbertas(int cliente);

// Stores the customer's purchase-release password (already scrambled) and
// logs who set it and how (`operacao`).
void Cliente_GravaSenhaLibCompra(int cliente, const QString &embaralhada, int usuario, int operacao);

// One new address of a customer, in position "F" (in force), stamped now.
struct EnderecoCliente
{
    int resp = 0;
    QString tipo;
    QString endereco;
    qlonglong numero = 0;
    QString compto;
    QString bairro;
    qlonglong municipio = 0;
    QString cep;
    int usuario = 0;
};
void Cliente_IncluiEndereco(const EnderecoCliente &e);
// Sets the position of an address ("C" cancelled, "F" in force ...).
void Cliente_PosicaoEndereco(int codigo, const QString &posicao);

// The colour conditions of a register's consult: removed all, one added.
void ConfCor_Limpa(const QString &tabela);
void ConfCor_IncluiCondicao(const QString &tabela, const QString &operador, const QString &campo, const QString &condicao,
                            const QString &cor);
