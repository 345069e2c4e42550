// Receivables in collection: the collection set of a branch (receivables
// marked `cobranca` "1"), its customers and debts, and the collection
// letters: the template's tags replaced in its RTF text, one letter per page
// in one RTF file handed to the configured editor or print command.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TQuery;

// The late charge of a debt on `hoje` (base date, value): the fine and the
// daily interest once the grace days are past.
Currency AcrescimoCobranca(const QDate &base, Currency valor, const QDate &hoje = QDate::currentDate());

// Clears the branch's collection set and marks its open receivables due in
// the period (of the bearer, unless 0), in one transaction; how many.
int GerarRegistroCobranca(int filial, const QDate &d1, const QDate &d2, int portador);
// One row per customer of the branch in collection: resp, NOME, Documentos, VALOR.
QString SqlClientesCobranca(int filial, QList<QPair<QString, QVariant>> &p);
// Takes the customer's receivables out of the collection set.
void RetiraClienteCobranca(int cliente, int filial);
// The customer's receivables in collection, with "Multa/Juros" and "Total"
// on `hoje`; false when there is none.
bool DebitosCobranca(int cliente, int filial, TQuery *q, const QDate &hoje = QDate::currentDate());

struct tClienteCarta
{
    int codigo = 0;
    QString nome, cpfCgc;
};
// The open value of the customer's receivables in collection.
Currency DebitoEmCobranca(int cliente, int filial);
// Every customer of the branch with an open receivable in collection, by name.
QList<tClienteCarta> ClientesEmCobranca(int filial);

// The text as it must stand inside RTF: "\", "{" and "}" escaped, every
// character outside ASCII as its code.
QString TextoRtf(const QString &texto);
// The "#DEBITOS#" table of the customer on `hoje` (RTF).
QString TabelaDebitosRtf(int cliente, int filial, const QDate &hoje);
// The letters of the customers made from the template's text, one per page,
// as one RTF document.
QString MontaCartasCobranca(const QString &modelo, const QList<tClienteCarta> &clientes, int filial, const QDate &hoje);
// Reads the template file and writes the letters to the temporary folder,
// then hands the file to the editor (setting CobrancaEditorCarta, program and
// arguments without a shell; else the text files' editor); the file's path.
QString GerarCartasCobranca(const QString &arquivoModelo, const QList<tClienteCarta> &clientes, int filial,
                            const QDate &hoje = QDate::currentDate());
// Tests install their own.
void SetAbreCartasCobranca(std::function<void(const QString &arquivo)> abre);
// The labels' lines: code in six digits followed by the name.
QStringList LinhasEtiquetasCobranca(const QList<tClienteCarta> &clientes);
// The help text of "Configuração da Carta".
QString AjudaCartaCobranca();
