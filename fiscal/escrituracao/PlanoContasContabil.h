// The accounting chart of the fiscal files (FISCO_PLANOCONTACONTABIL): the
// lists its register offers and the display of its codes. The gatherers
// pick an account of it by operation reference and branch.
#pragma once

#include <QString>
#include <QStringList>

// The nature texts, "01 - Contas de Ativo" to "09 - Outras"; the stored code
// is the first two characters.
QStringList NaturezasContaContabil();
// A stored nature as shown: its text, or the value itself in quotes.
QString TextoNaturezaConta(const QString &natureza);
// "Analítica" for "A", "Sintética" for "S", else the value.
QString TextoTipoConta(const QString &tipo);

// The operation references, "01- COMPRAS" to "74- SAÍDAS NÃO ESPECIDICADAS
// (CFOP X949)"; the stored code is the first two characters.
QStringList OperacoesReferenciaConta();
