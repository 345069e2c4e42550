// The fiscal ledgers' document record and its writers. A gatherer reads one
// source document (a goods receipt, an own fiscal note, an NFC-e sale)
// through its stored routines into the one document record of the run,
// works out each item's fiscal figures and ends with TotalizaRegistro, which
// groups the items into ledger lines per CFOP and ICMS rate. A writer then
// replaces the document's record in the entry ledger (fc_rege / fc_regei) or
// the exit ledger (fc_regs / fc_regsi). The SPED writers gather documents and
// read the record without writing the ledger.
#pragma once

#include "fiscal/escrituracao/RegrasTabelas.h"
#include "frame/core/Currency.h"
#include "frame/db/Ambiente.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The participant of a document: names and address parts trimmed; numero,
// cep, cpfcgc and inscestrg keep only their digits.
struct tEscrit_Resp
{
    int codigo = 0;
    QString nome, endereco, numero, complem, bairro, cidade, uf, cep, cpfcgc, inscestrg;
};

struct tEscrit_Itens
{
    int seq = 0;                // row of the item in the routine's result, from 1
    int codprod = 0;
    QString nome, un, tipo;
    QString icms_sai;           // "T", "I", "N" or "F"
    Currency aliqicms_cad;      // registered rate; 0 unless icms_sai is "T"
    QString codncm;
    Currency quant, unitario;
    Currency desconto, seguro, frete, outros;
    int cfop = 0;
    QString cst;                // ICMS CST or CSOSN
    Currency bicms, aicms, vicms;
    Currency mvast, basest, vst;
    QString cstPis, cstCofins;
    Currency bcPis, aliqPis, bcCofins, aliqCofins, vPis, vCofins;
    Currency vFcp;
    Currency reducaoBase;
    QString naturezaPis;
    Currency vipi;
    int codre = 0;              // 1 taxed with credit, 2 exempt, 3 other; 0 own documents
    Currency vBruto, vTotal;
    int codPlanoConta = 0;
};

// One ledger line: one pair of CFOP and ICMS rate, in order of first appearance.
struct tEscrit_Totalizadores
{
    int codfisco = 0;
    QString tipoAliq = QStringLiteral("I");
    Currency baseCalc, aliq, tributado, isento, outros, ipi;
};

struct tEscrit_Registro
{
    int codigo = 0;             // purchase, note or sale code
    tMdlFilial filial;          // the document's branch
    int crt = 0;                // issuer's regime: 1 Simples, 2 Simples over the sub-limit, 3 normal
    QString tpEmissao;          // "T" issued by the supplier, "P" own document
    QString operacao;           // "E" entry, "S" exit
    qlonglong numero = 0;
    QString especie, serie;
    QDateTime dtEmissao, dtEntrada;
    Currency vContabil;
    QString chave, situacao, posicao;
    Currency vBcIcms, vIcms, vBcSt, vSt, vIpi;
    Currency vDesc, vOutras, vFrete, vSeguro, vProd;
    Currency vBcPis, vPis, vBcCofins, vCofins;
    tEscrit_Resp resp;
    QVector<tEscrit_Itens> itens;
    QVector<tEscrit_Totalizadores> totalizadores;

    void Limpa() { *this = tEscrit_Registro(); }
};

// The document record of the run, overwritten by every gathering: a reader
// takes what it needs before the next one.
tEscrit_Registro &escritRegistro();
// Totalization failures of gatherings told not to raise (the SPED writer
// saves them to its error file).
QStringList &escritListaErros();

// Item totals, PIS/COFINS, the ledger lines and the document sums of the
// record, then the calculated total against vContabil: a difference raises
// the totalization message (`levanta`) or lists it in escritListaErros.
bool TotalizaRegistro(bool levanta);

// --- gatherers -----------------------------------------------------------------

// A finished goods receipt as an entry document of the supplier. Stops with
// a message when the purchase is missing or not finished. Reads only: the
// items' tax codes and entry CFOPs reach icompra when EscriturarEntrada
// stores the record.
bool CarregaCompra(int compra);
// An own fiscal note (entry or exit). Stops with a message when missing.
bool CarregaNfe(int nota);
// An NFC-e sale of a branch (`filial` -1: the current one); false when the
// branch has none.
bool CarregaNfce(int venda, bool levanta, int filial = -1);
void CarregaItensCompra();
void CarregaItensNfe();
void CarregaItensNfce();

// The accounting account of a CFOP (through its operation reference) or of an
// operation reference, for a branch: the branch's own row first, then the
// rows for every branch, the lowest code first; 0 when none.
int PlanoContaPorCfop(const QString &cfop, const QString &filial);
int PlanoContaPorOperacao(const QString &referencia, const QString &filial);
// The operation reference ("01" ... "74") of a CFOP; empty when it has none.
QString ReferenciaOperacaoCfop(const QString &cfop);

// While it lives, the gatherers keep the branches and the accounts they read
// (a run over many documents reads each once).
class tEscritMemoriaRun
{
public:
    tEscritMemoriaRun();
    ~tEscritMemoriaRun();
    tEscritMemoriaRun(const tEscritMemoriaRun &) = delete;
    tEscritMemoriaRun &operator=(const tEscritMemoriaRun &) = delete;

private:
    bool dono_ = false;
};

// While it lives, the gatherers of goods receipts and own notes take the
// heads and items of a branch's documents of a period from four statements
// read at its start, instead of two statements per document; a document
// outside them is read on its own as before. With lists of purchases and
// notes (both, at most 1 000 documents each), those documents alone, by
// their keys.
class tEscritLotePeriodo
{
public:
    tEscritLotePeriodo(int filial, const QDate &inicio, const QDate &fim, const QVector<int> *compras = nullptr,
                       const QVector<int> *notas = nullptr);
    ~tEscritLotePeriodo();
    tEscritLotePeriodo(const tEscritLotePeriodo &) = delete;
    tEscritLotePeriodo &operator=(const tEscritLotePeriodo &) = delete;
};

// Reads the rule tables for the work at hand: once for a whole period run
// (a rewrite of the period's records, a SPED file), otherwise on every call,
// so a rule changed in the database applies to the next receipt or
// document without restarting the program.
void CarregaRegrasFiscais();
// The tables last read (read now when none were).
tFisco_RegraTipo &escritRegrasTipo();
tFisco_RegraCfop &escritRegrasCfop();
// Drops the loaded rule tables: the next gathering reads them again.
void EsqueceRegrasFiscais();

// --- writers ---------------------------------------------------------------------
// Each replaces the document's ledger record in a transaction of its own, or
// under a savepoint of the caller's transaction when one is open: a failure
// leaves the previous record as it was (and the caller's rollback undoes a
// write that succeeded).

// The entry record of a goods receipt (the number cut to its last six
// digits), the items' tax codes and entry CFOPs, and the CFOP of the lines
// of the receipt's freight record.
bool EscriturarEntrada(int compra);
// The exit record of an own note; a model "00" note, or an NF-e not
// authorised, loses its record instead.
bool EscriturarNFe(int nota);
// The exit record (model 65) of the NFC-e of a sale; "C" when the NFC-e is
// not valid.
void EscriturarNFCe(int venda);
// Rewrites the finished entry and note records of the period (current
// taxpayer's branch) written by an older layout. Each document is written
// alone: a failure stops the run there and the records written before stay.
// The records are read and written a batch at a time, so that the memory a
// run holds does not grow with the period.
void AtualizaEscrituracaoPeriodo(const QDate &inicio, const QDate &fim);

// --- hooks installed by purchasing -------------------------------------------------

struct tGanchosEscrituracao
{
    // The manual ledger-record form: mode "S" exit ledger, another value the
    // entry ledger; key 0 for a new record. `somenteLeitura` hides its
    // delete, finish and include buttons.
    std::function<void(const QString &modo, int chave, bool somenteLeitura)> AbreRegistroManual;
    // The goods receipt on a purchase, in its fiscal-adjustment mode.
    std::function<void(int compra)> AbreRecebimentoAcertoFiscal;
};
tGanchosEscrituracao &GanchosEscrituracao();
