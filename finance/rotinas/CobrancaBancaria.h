// Collection through the banks: the slips consult's statement, the
// remittance file of an account's slips and its withdrawal, the bank's
// return file (".RET" read by the slip classes, ".BBT" fixed columns)
// settling the paid slips, and the bank account register's rules.
//
// The remittance and the return each run in one transaction: the remittance
// writes its file under a temporary name and renames it only once the slips
// are marked, so a failed file marks nothing; a return settles every slip of
// the file or none.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TBolTitulo;
class TQuery;

// ---- slips consult ------------------------------------------------------------

struct tFiltroBoletos
{
    QDate dt1, dt2;
    bool porEmissao = false;     // else the due date
    int posicao = 0;             // 0 Geral, 1 Aberto, 2 Fechado, 3 Cancelado, 4 Sem Remessa
    int filtro = 0;              // 0 Nenhum, 1 Sacado, 2 Linha Digitável, 3 Cód. Barras,
                                 // 4 Nosso Número, 5 Remessa, 6 Banco, 7 Valor
    int codigo = 0;
    QString texto;
    Currency v1, v2;
    bool multiAnalise = false;
    int filial = 0;
};
// The statement of the consult "Boletos de Cobrança"; refuses a reversed
// period or value range.
QString SqlConsultaBoletos(const tFiltroBoletos &f, QList<QPair<QString, QVariant>> &p);

// The open receivables of the branch that can get a slip (no live slip, not
// a cheque or card receivable), of the customer (when not 0), whose document
// ends with the number (when not 0) and of the instalment (when given).
void ReceberParaBoleto(int filial, int resp, int numero, const QString &parcela, TQuery *q);

// ---- remittance -----------------------------------------------------------------

// The folder of a branch's remittance files: the program folder's
// "boleto/" + the branch's trade name (characters a path cannot hold
// replaced) + "/".
QString PastaRemessa(int filial);
// "cb" + the number in six digits + ".REM".
QString NomeArquivoRemessa(int numero);
// The next remittance number, one sequence for the whole database.
int ProximaRemessa();
// The checks before a remittance: the consult filtered by account, no
// multi-analysis.
void ConfereRemessa(bool filtroBanco, bool multiAnalise);
// Fills a title of the remittance from the slip of `nossoNumero` on account
// `conta` of branch `filial`; false when there is no such slip.
bool PreencheTituloRemessa(TBolTitulo &t, int conta, const QString &nossoNumero, int filial);

struct tRemessaGerada
{
    int numero = 0;
    int titulos = 0;
    QString arquivo;     // empty when nothing was written
};
// Writes the remittance of the slips `nossosNumeros` (in that order) of the
// account, skipping those already sent or cancelled; marks them with the
// remittance number in the same transaction. Nothing to send writes nothing.
tRemessaGerada GerarRemessaBoletos(int conta, const QStringList &nossosNumeros, int filial);
// The supervisor's text of a withdrawal.
QString TextoCancelaRemessa(int remessa);
// Clears the remittance number of every slip of that remittance and account;
// how many.
int CancelarRemessa(int remessa, int conta);

// The supervisor's release the finance rules ask for: the supervisor's user
// code, 0 when refused. The screens install it at start-up; without it no
// one releases.
using LiberacaoSupervisorFinanc = std::function<int(const QString &mensagem)>;
void SetLiberacaoSupervisorFinanc(LiberacaoSupervisorFinanc f);
// The withdrawal of a remittance: its text released by a supervisor and then
// confirmed by the user, else nothing; true when withdrawn.
bool RetirarRemessa(int remessa, int conta);

// ---- return -----------------------------------------------------------------------

// The receivable of the open slip with that nosso número on the return's
// bank (when given) and account (its number begins with `conta`, or `conta`
// is the number with its check digit), its receivable open; with
// `valorCentavos` >= 0 its value within 10 centavos of it; with more than
// one, the one whose wallet (a known wallet, bank other than "104") is
// `carteira`. 0 when none: a slip on another account is never taken.
int LocalizarBoleto(const QString &nossoNumero, const QString &conta, const QString &carteira, const QString &banco,
                    qint64 valorCentavos = -1);

struct tRetornoProcessado
{
    bool desconto = false;
    int operacao = 0;        // 0: nothing settled
    int quitados = 0;
    QString mensagem;        // "Concluído." or the discount file's message
    QString diferencas1, diferencas2;   // the lists' texts (empty: none)
    // every title of the file not settled: "Título 3 - Nosso Número: … -
    // Valor Recebido: R$… - " and the reason ("Linha 3 …" for ".BBT")
    QStringList naoBaixados;
};
// Processes a return file in one transaction: asks "Confirma baixa dos
// documentos?" (false when answered No); refuses an unreadable or damaged
// file before anything is written. The difference lists are written to the
// program folder after the commit and shown; every title not settled is
// named with its reason in the closing message and in "boletoscomdif.txt".
bool ProcessarRetornoBoleto(const QString &arquivo, int usuario, int filial, tRetornoProcessado *resultado = nullptr);
// Shows a list written by the return (tests install their own).
void SetAbreListaRetorno(std::function<void(const QString &arquivo)> abre);
// Shows the remittance's folder (tests install their own).
void SetAbrePastaRemessa(std::function<void(const QString &pasta)> abre);
void AbrePastaRemessa(const QString &pasta);

// ---- bank accounts -----------------------------------------------------------------

// The checks and the CNAB layout of an account before it is saved: bank 104
// needs 15 to 99 days; the layout stored is the chosen one for bank 756 and
// "400" for every other bank.
QString ConfereContaBancaria(const QString &nbanco, int diasBaixa, const QString &cnabEscolhido);
// "Segue os Códigos de Bancos Disponíveis:" and the list.
QString TextoBancosDisponiveis();
