// The register fields NF-e and NFC-e documents require: the customer and
// supplier register (but the consumer placeholder 999999) and the active
// products of types "00" and "04" of the current branch, one finding per
// broken rule.
#pragma once

#include <QList>
#include <QString>

struct tPendenciaCadastro
{
    QString tabela;     // "CLIENTE" or "PRODUTO"
    QString registro;   // code, "." and the first 50 characters of the name
    QString campo;      // the field's label
    QString valor;      // the value found, or "Campo VAZIO"
    QString erro;       // the rule broken
};

// The findings of the person register, then of the products, in the order
// the rules are checked; the status window follows the steps.
QList<tPendenciaCadastro> VerificaPendenciasCadastro();

// Writes the findings into a new temporary table (SQL_NomeTabelaTemp() +
// "pObrFisco": TABELA, REGISTRO, CAMPO, VALOR, ERRO and the order SEQ), each
// value bound; returns its name.
QString GravaPendenciasCadastro(const QList<tPendenciaCadastro> &pendencias);
