// Tax helpers shared by registers, documents and fiscal files: tribute
// letters and ICMS CST/CSOSN codes, PIS/COFINS CST and document type tables,
// the issued-note check of a document, the FECP amount of a period, the
// pending items before a SPED file, a tag reader over a text loaded into
// memory and the state registration check.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// 1 while the SPED Fiscal file is written or receipts are booked again: every
// ICMS code is then read as a CST, whatever the branch's regime.
extern int ModoEscrituracao;

// Sets ModoEscrituracao to 1 for its lifetime (also when the work fails).
class tModoEscrituracao
{
public:
    tModoEscrituracao() { ModoEscrituracao = 1; }
    ~tModoEscrituracao() { ModoEscrituracao = 0; }
};

// A code belongs to a list of codes when its text occurs in the list text.
inline bool NaLista(QStringView codigo, QStringView lista) { return lista.contains(codigo); }

// "T" Tributado, "I" Isento, "N" Não Tributado, "F" Subst. Tributária.
QString fisco_CheckDescTributo(const QString &letra);
QString fisco_CheckCodTributo(const QString &descricao);
// The descriptions in their order, for a list to choose from.
QStringList fisco_DescricoesTributos();

// Tribute letter of a CST or CSOSN; regime 0 = the current branch's;
// operation "E" or "S" (anything else stops the caller).
QString fisco_CstTributacao(const QString &cst, int regime, const QString &operacao, bool levanta = false);
// The same test without the screen.
bool fisco_CstValido(const QString &codigo, int regime);

QString fisco_DescCstPisCofins(int cst);
// With a code its description; with an empty one the list "NN - desc\n" of
// every type (only the codes that occur in `filtro` when it is not empty).
QString fisco_TipoDocFiscal(const QString &codigo, const QString &filtro = QString());

// The latest issued note (position "F") linked to a document of that kind.
int fisco_NfVinculada(int documento, const QString &tipo);
bool fisco_ChecaNfVinculada(int documento, const QString &tipo, bool bloqueia);

bool fisco_ClienteNaoContribuinte(int cliente);
Currency fisco_CalculaFecp(const QDate &inicio, const QDate &fim);
void fisco_ChecaPendenciasSped(const QDate &inicio, const QDate &fim);

bool fisco_CarregaXml(const QString &arquivo, const QString &prefixo = QString());
QString fisco_ValorTagXml(const QStringList &caminho);
// A value of a note as the tag reader gives it back: a 10-character date
// yyyy-mm-dd as dd/mm/yyyy, a number with "." with the local separators (the
// same decimals), unless `codigoProduto` (a value under cProd).
QString fisco_FormataValorXml(const QString &valor, bool codigoProduto);
// The text fisco_CarregaXml keeps (tests and callers that fill it otherwise).
QString &fisco_TextoXml();

bool fisco_InscEstadualValida(const QString &inscricao, const QString &uf);
// 0 when the registration is valid for the state (the check-digit rules of
// each state), 1 otherwise.
int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf);
