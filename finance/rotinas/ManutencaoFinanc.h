// The rules under the finance maintenance screens: the manual settlement of
// one document, the settlement operations consult, the automatic write-offs
// of payables, card and cheque receivables, the edit of an open document and
// the service fee of loose documents, the transfer of documents into new
// ones, the payables bordereaux and the cheques issued to pay payables.
//
// Every write runs in one transaction opened here and rolled back whole on
// failure. A document read before the transaction is changed only when its
// row, read again under the lock, still holds what was read; otherwise the
// step is refused naming the document.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <functional>

class TQuery;
class tCtrlFinanc;

// ---- manual settlement -------------------------------------------------------

// The open documents whose docto ends with the number in six digits, whose
// reference ends with the typed text or (receivables) whose live bank slip
// carries it as its own number; ordered by due date.
void PesquisaQuitacaoManual(bool receber, const QString &numero, TQuery *q);
// Loads the person's open documents with their late charge on `data` and
// selects `codigo` ("Falha na seleção do registro." when it is not among them).
void CarregaQuitacaoManual(tCtrlFinanc &e, int pessoa, int codigo, const QDate &data);
// Settles the selected document with `descAcres` in place of its late charge,
// its bearer set to `portador`, paying `total` in cash (origin "M").
int QuitaManual(tCtrlFinanc &e, Currency descAcres, int portador, const QDate &data, Currency total);

// ---- settlement operations consult ---------------------------------------------

struct tFiltroOperacoes
{
    QDate dt1, dt2;
    int pessoa = 0;       // 0: all
    int documento = 0;    // a document code; 0: all
    QString localOp;      // an origin letter; empty: all
};
// One row per operation of the period (see the consult's columns).
void ConsultaOperacoes(bool receber, const tFiltroOperacoes &f, TQuery *q);
// The same statement and its values, for a consult screen to open.
QString SqlConsultaOperacoes(bool receber, const tFiltroOperacoes &f, QList<QPair<QString, QVariant>> &p);
// The origin letter of each item of the consult's operation combo ("" for "Geral").
const QStringList &LetrasOperacao();
const QStringList &TextosOperacao();
// The lines of one operation for its detail report.
void DetalheOperacao(bool receber, int operacao, TQuery *q);
// Whether the detail shows the "Nosso Número" column.
bool DetalheTemNossoNumero(bool receber, TQuery &linhas);
QString TituloDetalheOperacao(bool receber, TQuery &linhas);
// The bank line of a bank-return operation, else empty.
QString SubtituloDetalheOperacao(bool receber, TQuery &linhas);

// ---- automatic write-offs -------------------------------------------------------

enum class tBaixa { Pagar, Cartao, Cheque };

struct tFiltroBaixa
{
    QDate dt1, dt2;
    int resp = 0;          // payables: supplier, 0 all
    int portador = 0;      // payables: bearer, 0 all
    QString docto;         // payables: document prefix
    int admc = 0;          // cards: administrator, 0 all
};
// The codes of the documents to write off. Refuses a reversed period, an
// administrator that is not registered and an empty selection.
QList<int> SelecionaBaixa(tBaixa tipo, const tFiltroBaixa &f, int filial);
// Loads and selects the documents for payment in full, without late charge.
void CarregaBaixa(tCtrlFinanc &e, tBaixa tipo, const QList<int> &codigos, int usuario, int filial);
QString PerguntaBaixa(tBaixa tipo, int registros, Currency total);
QString LetraBaixa(tBaixa tipo);
// Settles everything loaded in one operation; its number.
int EfetuaBaixa(tCtrlFinanc &e, tBaixa tipo);

// ---- document edit and loose documents ------------------------------------------

struct tEdicaoDocto
{
    int codigo = 0;
    QDate vencto;
    int portador = 0;
    int vendor = 0;
    Currency valor;       // face value
    Currency valorAb;     // open value
    QString obs;
};
// The open document of the branch with that document, instalment and person.
bool CarregaEdicaoDocto(bool receber, const QString &docto, const QString &parcela, int resp, int filial,
                        tEdicaoDocto &d);
// Whether saving `novoValor` changes the value (and so needs the confirmation).
inline bool EdicaoMudaValor(const tEdicaoDocto &lido, Currency novoValor) { return novoValor != lido.valorAb; }
// Saves due date, bearer, salesman and observation of `novo`; with
// `mudaValor` the open value becomes `novoValor` and the face value moves by
// the same difference, so the settlements stay as they were.
void SalvaEdicaoDocto(bool receber, const tEdicaoDocto &lido, const tEdicaoDocto &novo, Currency novoValor,
                      bool mudaValor, int usuario);
// The open receivables of the document (when typed) and of the customer
// (when not 0) for the loose-document printout.
void PesquisaDocAvulso(const QString &docto, int cliente, TQuery *q);
// Adds the fee to the open receivables among `codigos` that carry none yet;
// how many got it.
int AtribuiTaxaDocAvulso(const QList<int> &codigos, Currency taxa);

// ---- transfer --------------------------------------------------------------------

class tTransferencia
{
public:
    struct Origem
    {
        int codigo = 0;
        QString docto, parcela;
        QDate emissao, vencto;
        Currency valor, valorAb;
    };
    struct Destino
    {
        QString docto;
        QDate vencto;
        Currency valor;
        int portador = 0;
        int banco = 0;
        QString agencia, conta, cpfCgc;   // conta: account + "-" + digit
        int vendor = 0;
        QString obs;
    };

    tTransferencia(bool receber, int pessoa) : receber_(receber), pessoa_(pessoa) {}
    bool Receber() const { return receber_; }

    // The person's open document with that document and instalment.
    bool BuscaOrigem(const QString &docto, const QString &parcela, Origem &o) const;
    // "Documento já cadastrado." when its code is already there.
    void IncluiOrigem(const Origem &o);
    // Replaces the origins by the person's open documents issued (or due) in
    // the period, of the bearer unless 0; false when none.
    bool LancaOrigens(bool porEmissao, const QDate &d1, const QDate &d2, int portador);
    void ApagaOrigem(int i);
    Currency Subtotal() const;
    void SetDescAcres(Currency v) { descAcres_ = v; }
    Currency Total() const { return Subtotal() + descAcres_; }
    Currency Restante() const;
    // Whether the document needs the cheque's bank fields.
    bool DestinoCheque(const QString &docto) const;
    // Adds a destination; "Valor informado ultrapassa a transferência." when
    // it goes past the total. True when nothing is left to transfer.
    bool IncluiDestino(const Destino &d);
    // Closes the origins and creates the destinations in one transaction;
    // the reference "TR-" + n.
    QString Grava(int usuario, int filial);

    QList<Origem> origens;
    QList<Destino> destinos;

private:
    bool receber_;
    int pessoa_;
    Currency descAcres_;
};

// ---- payables bordereaux --------------------------------------------------------

struct tFiltroBordero
{
    bool porVencto = false;
    QDate dt1, dt2;
    int filtro = 0;    // 0 none, 1 supplier, 2 bearer
    int codigo = 0;
};
// The open payables in no bordereau that match; ordered by due, then issue date.
void PesquisaPagarBordero(const tFiltroBordero &f, TQuery *q);
// Every payable of bordereau n, due then issue date; VALOR is the open value
// (the face value when nothing is open).
void LeBordero(int n, TQuery *q);
QString ObsBordero(int n);
// Saves the bordereau (n 0: a new one) with exactly these payables; its number.
int GravaBordero(int n, const QList<int> &codigos, const QString &obs);
// One row per bordereau and position of the period.
void ConsultaBorderos(const QDate &d1, const QDate &d2, TQuery *q);
QString SqlConsultaBorderos(const QDate &d1, const QDate &d2, QList<QPair<QString, QVariant>> &p);
// The payables of bordereau n for its printout, and its title.
void ImpressaoBordero(int n, TQuery *q);
QString TituloBordero(int n);
// Settles the open payables of bordereau n in one operation of origin "B".
int PagaBordero(int n, int usuario, int filial);

// ---- cheques issued ---------------------------------------------------------------

struct tChequePagar
{
    int banco = 0;        // chPagB.codigo
    int numero = 0;
    QDate emissao, vencto;
    Currency valor;
    int portador = 0;
    int resp = 0;
    QString obs;
    int grConta = 0;
};
struct tAnexoCheque
{
    int codigo = 0;
    QString docto, parcela;
    int resp = 0;
    QString nome;
    QDate vencto;
    Currency valor;
};
QString DoctoChequePagar(int numero);
// The open payable with that document, instalment and creditor.
bool BuscaAnexoCheque(const QString &docto, const QString &parcela, int resp, tAnexoCheque &a);
// Whether the number is still open (or paid in part) on that bank account.
bool ChequeJaLancado(int banco, int numero);
Currency TotalAnexos(const QList<tAnexoCheque> &anexos);
// Records the cheque's payable, its chPag row and the attachments in one
// transaction; the new payable's code.
int LancaChequePagar(const tChequePagar &c, const QList<tAnexoCheque> &anexos, int usuario, int filial);

struct tFiltroChequesPagar
{
    bool porVencto = false;
    QDate dt1, dt2;
    QString posicao = QStringLiteral("AB");
    int filtro = 0;    // 0 none, 1 number, 2 bank account, 3 value range
    int codigo = 0;
    Currency v1, v2;
};
void ConsultaChequesPagar(const tFiltroChequesPagar &f, int filial, TQuery *q);
QString SqlConsultaChequesPagar(const tFiltroChequesPagar &f, int filial, QList<QPair<QString, QVariant>> &p);
void VinculadosCheque(int codigo, TQuery *q);

// ---- names and the state check of the screens -------------------------------------

// The name of a code in one of the registers the finance screens show
// ("cliente", "portador", "admc", "chpagb", "vendedor"); empty when unknown.
QString NomeCadastroFinanc(const QString &cadastro, int codigo);
// The state check of the ICMS-rate register: the state's IBGE code, or 0
// after its own message; the fiscal side installs it at start-up (without it
// every text passes).
using ValidadorUF = std::function<int(const QString &uf)>;
void SetValidadorUF(ValidadorUF v);
int ValidaUFFinanc(const QString &uf);
