// The management-ledger and receivables jobs of the scripts form: the
// default chart of accounts, a chart imported from an accounting firm's file,
// the account balances rebuilt by closing every open batch again, and the
// "BO-" prefix of receivables that have a bank slip.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

using StatusScript = std::function<void(const QString &)>;

// What the balance rebuild needs of the management ledger (finance, a library
// above this one), installed at start-up: the wait for a branch's ledger lock
// and the posting of one batch into the balances.
struct RazaoParaScripts
{
    std::function<void(int codfil)> travaFilial;
    std::function<void(int lote, bool encerrar)> encerraLote;
};
void SetRazaoParaScripts(RazaoParaScripts razao);
bool RazaoParaScriptsInstalada();

// The 41 accounts of the default chart, code (five levels) and name as
// stored, in the order they are numbered.
struct ContaPadrao
{
    QString conta, nome;
};
QList<ContaPadrao> PlanoContasPadrao();

// Fills an empty chart with the default accounts numbered from 1 through the
// chart's counter, in one transaction; `status` gets "code :: name ..." per
// account. Refused (abort after the message) unless the chart is empty.
void MontaPlanoContasPadrao(const StatusScript &status = {});

// An account code of the accounting firm's file in the chart's form: "-" as
// ".", non-breaking spaces dropped, every level after the first in two
// digits, three or four levels completed to five ("1-1-2" -> "1.01.02.00.00").
QString NormalizaContaPlano(const QString &codigo);

// The text of a chart file: UTF-8, or Latin-1 when it is not valid UTF-8,
// as lines.
QStringList LinhasDoArquivoPlano(const QString &caminho);

// Replaces the chart by the accounts of the file's lines (the first is its
// header): one transaction, accounts numbered by line, the chart's counter
// then after the highest number. Refused while batch lines, balances or
// payables name an account of the current chart; a line with fewer than three
// fields, a shortcut that is not a whole number or a repeated code fails the
// whole import and the old chart stays.
void ImportaPlanoContas(const QStringList &linhas);
// The refusal's reason when the current chart is in use; empty when it may be
// replaced.
QString PlanoContasEmUso();

// Empties the balances and posts every batch that is not cancelled again, in
// day order, each ending closed; one transaction. `progresso` gets the
// status window's text and percentage per batch. A batch line with an invalid
// movement stops it (the ledger's message) and nothing changes. Without the
// ledger installed: "Função indisponível neste momento.".
void GeraSaldosGerenciais(const std::function<void(const QString &, int)> &progresso = {});

// Clears the "BO", "CT" and "CH" prefixes of the sale plans and gives every
// receivable that has a bank slip the document "BO-" and the six characters
// after its old prefix; one transaction. Returns the receivables changed.
int PrefixaReceberComBoleto();
