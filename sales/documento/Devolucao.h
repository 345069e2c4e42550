// Customer returns of sold goods: the return being made (a work list of the
// sale's lines with the quantities requested and five header values) and
// every step of a return on the database — goods back to stock at once or
// when collected, cash and customer credit, the sale's deliveries and
// special orders adjusted — and its cancellation, collection and guide.
//
// No routine opens a transaction: the caller's (the return form's F7, the
// counter closing, the order cancellation, the returns consult) holds them,
// so that any refusal or failure leaves nothing of the return written.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;
class TQuery;

// One line of the work list.
struct t_ItensDev
{
    int seq = 0;            // 1-based position for lines without a sale; 0 for lines of a sale
    int codprod = 0;
    int grade = 0;          // 0 without size/colour control
    int cor = 0;
    int lote = 0;           // the special order's batch for a line of a special order
    int codEncomenda = 0;   // special order (estencomenda), 0 none
    QString nome;
    QString unemb;          // unit of the sale: the packaging unit, else the product's
    QString descLote;
    QString locest;         // deposit location of the sale line (deposit-location mode), else empty
    QString eanemb;         // packaging barcode (packaging per item), else empty
    Currency quant;         // requested now, in sale units
    Currency unitario;      // per sale unit, net of the line's and the sale's discounts
    Currency descacres;
    Currency fatorve = Currency(1);
    Currency qtVendida;
    Currency qtDevolvida;   // returned by earlier closed returns of the sale
    bool recolher = false;  // the goods stay at the customer's until collected
};

// The return in the making: one for the whole program.
struct EstadoDevolucao
{
    QList<t_ItensDev> ItensDev;
    int DevNVenda = 0;      // sale code; -1 without a sale
    int DevResp = 0;        // customer (required to finish)
    int DevFunario = 0;     // salesperson
    int DevRefcia = 0;      // reference typed by the user, 0 none
    int DevCodCredito = 0;  // customer credit of the last finish, 0 none
};
EstadoDevolucao &Devolucao();

// The sale to return: the number typed (0 = browse the sales); the sale's
// code, 0 when none was chosen, -1 in returns without a sale.
int LocalizaVendaDevolucao(int numero);
// Fills the work list with the sale's lines, the quantities sold and those
// already returned, the customer and the salesperson.
void CarregaItensVendaDevolucao(int venda);
// Requests `quant` of the sale line that matches (the batch is the current
// batch of the item, loteAtual()); without a sale appends a free line. The
// line's index.
int IncluiItemDevolucao(int codprod, int grade, int cor, Currency quant, Currency unitario, Currency descacres,
                        bool recolher, const QString &local, const QString &eanemb, const QString &marcador);
// Clears the requests of the product, grade and colour; with `lote` >= 0
// only the lines of that batch. True when a line matched.
bool CancelaItemDevolucao(int codprod, int grade, int cor, int lote = -1);
// Quantity times unit value plus discount/surcharge, each line to 2 decimals.
Currency TotalItensDevolucao();
// Writes the return of the requested lines (stock, collection, deliveries,
// credit); the new return number.
int FinalizaDevolucao(bool doPedido, Currency credito, Currency dinheiro, Currency descAcres, const QDate &data);

// The shared steps.
void AtualizaEntregaDevolucao(int devolucao, int venda, int entrega, bool cancela);
void ReduzProgramacaoEntrega(int entrega, int seq, Currency quant);
void BaixaEncomendaDevolucao(int encomenda, int indice);

// Undoes a closed return: reverses its posted lines, cancels it and its
// credit, gives its deliveries their quantities back. A return already
// cancelled is left as it is.
void CancelaDevolucao(int devolucao, int cliente, bool vendaPedido);
// Posts the goods of the return that waited for collection and forgets them.
void MovimentaRecolhidosDevolucao(int devolucao);
// Prints the list of the goods to collect; nothing without such goods.
void ImprimeGuiaRecolhimento(int devolucao);

// The guide's rows, title, totals and hidden fields; false without goods to
// collect. The print itself goes through the installed print hook.
struct GuiaRecolhimento
{
    QString titulo;
    QString totais;
    QString ocultos;
};
bool MontaGuiaRecolhimento(int devolucao, TQuery &linhas, GuiaRecolhimento &guia);

// What the person answers, installed by the sales screens:
// the sales look-up (number 0) restricted by the given condition: the chosen
// sale code, 0 when none;
using NavegaVendasDevolucao = std::function<int(const QString &restricao, const QList<QPair<QString, QVariant>> &params)>;
void SetNavegaVendasDevolucao(NavegaVendasDevolucao f);
// the choice among several sales found by a number: the chosen code, 0 none;
using EscolheVendaDevolucao = std::function<int(TDataSet &vendas, const QString &titulo)>;
void SetEscolheVendaDevolucao(EscolheVendaDevolucao f);
// the generic print of a dataset (title lines, totals, hidden fields).
using ImprimeDadosDevolucao = std::function<void(const QString &titulo, TDataSet &dados, const QString &totais,
                                                 const QString &ocultos)>;
void SetImprimeDadosDevolucao(ImprimeDadosDevolucao f);
// Prints through the hook ("Função indisponível neste momento." without it).
void ImprimeDevolucao(const QString &titulo, TDataSet &dados, const QString &totais, const QString &ocultos);

// A return as shown or printed: its header and its lines in sale units.
struct CabecalhoDevolucao
{
    int codigo = 0, codfil = 0, nvenda = 0, resp = 0, funario = 0, refcia = 0;
    QString posicao, recolher, nomeResp, nomeFunario;
    QDateTime emissao;
    Currency valor, descAcres, dinheiro, credito;
};
struct LinhaDevolucao
{
    int codprod = 0, lote = 0;
    QString nome, unemb, nomeGrade, nomeCor, nomeLote, eanemb, locest;
    QDate validade;
    Currency quant, unitario, descacres;
    bool recolher = false;
};
// The sale a return is made on: its visible number, customer, kind and the
// order's salesperson; false when not found (cancelled sales only with
// `incluiCancelada`; `filial` 0 is the current branch).
struct VendaDevolucao
{
    int codigo = 0, codoff = 0, resp = 0, funario = 0;
    QString nomeResp, flagVnd;
};
bool LeVendaDevolucao(int venda, bool incluiCancelada, int filial, VendaDevolucao &v);
// False when there is no such return.
bool LeCabecalhoDevolucao(int devolucao, CabecalhoDevolucao &cab);
// The lines still waiting for collection (idevoluc_tmp), or, when there are
// none or `soRazao`, the "DV" ledger lines divided back into sale units.
QList<LinhaDevolucao> LinhasDevolucao(int devolucao, bool soRazao);
// The print of a return: its lines (the ones waiting, else the ledger's)
// and the title; false when there is no such return.
bool MontaRelatorioDevolucao(int devolucao, TQuery &linhas, QString &titulo);

// The text of a return's position ("F" Fechado, "C" Cancelado).
QString TextoPosicaoDevolucao(const QString &posicao);
