// The finance reports' rules and statements, without screens: the listing of
// open receivables and payables with their interest, the bank-discounted
// slips, the cash-desk receipts by species, the cash forecast, the settled
// and the cancelled documents, the overdue customers and the customers
// registered with the credit bureau.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

namespace relatfinanc {

using Parametros = QList<QPair<QString, QVariant>>;

// The species filter of the listings: the first two characters of `docto`
// in the list (or not in it when `exclui`), every code bound. Empty for an
// empty list.
QString CondicaoEspecies(const QString &coluna, const QStringList &especies, bool exclui, Parametros &p);

// ---- open documents ("Contas a Vencer") ------------------------------------------------------

enum class PeriodoListagem { Vencimento, Emissao, DtStatus, Protesto };
enum class FiltroListagem { Nenhum, Pessoa, Segmento, Cidade, Vendedor, Rota };
enum class OrdemListagem { Emissao, Vencimento, Especie, Nome, Valor, Cidade, Portador };

struct ParametrosListagem {
    bool receber = true;
    PeriodoListagem periodo = PeriodoListagem::Vencimento;
    QDate inicio, fim;
    FiltroListagem filtro = FiltroListagem::Nenhum;
    int codigo = 0;          // of the filter
    int rota = 0;            // with the salesman filter: 0 = every route
    int portador = 0;        // 0 = every bearer
    OrdemListagem ordem = OrdemListagem::Emissao;
    QStringList especies;
    bool excluiEspecies = false;
    bool descontados = false;    // receivables the bank discounted
    bool usaVendedor = false;    // the salesman columns of receivables
    bool filtraFilial = false;
    int codfil = 0;
    // late charges of receivables: daily interest and fine (%), grace days
    Currency juros, multa;
    int carencia = 0;
    QDate hoje;
};

// JUROS of one open receivable on `hoje`: never settled, the fine and the
// daily interest after the grace days from the due date; partly settled
// before the due date, the interest from the due date without fine; partly
// settled on or after it, the interest from the last settlement, no fine.
Currency JurosReceber(Currency aberto, const QDate &vencto, const QDate &dtQuitado, Currency juros, Currency multa,
                      int carencia, const QDate &hoje);
// JUROS of one open payable: the open value × the supplier's daily rate
// `morad` / 100 × the days past due; no grace, no fine.
Currency JurosPagar(Currency aberto, const QDate &vencto, Currency morad, const QDate &hoje);

// The listing's rows into `destino`: codigo, Portador, Documento ("doc-2/3"
// and the reference or the cheque's bank account), emissao, vencto,
// dtquitado, dtStatus, nome, obs, CNOME, ncidade, taxa, valor, valorab,
// valordesc, filial, vendNome, vendor, ESPECIE, morad, protesto, Usuario,
// JUROS, SUBTOTAL, dtProtesto. The installment counts go through a
// temporary table dropped afterwards.
void ListagemFinanc(const ParametrosListagem &p, TDataSet &destino);
// The statements of the listing (the benchmark runs them bare beside it):
// `preparo` makes and fills the temporary table `temporaria` of each
// document's installment count, which `sql` joins and the caller drops.
struct ConsultaListagem {
    QStringList preparo;
    QString temporaria;
    QString sql;
    Parametros parametros;
};
ConsultaListagem ConsultaListagemFinanc(const ParametrosListagem &p);
// The column that heads the listing's groups for an order (empty: none).
QString CampoGrupoListagem(OrdemListagem ordem);

// "Boletos descontados": receivables whose slip the bank discounted, by the
// day the discount was imported.
void BoletosDescontados(const QDate &inicio, const QDate &fim, int cliente, bool usaVendedor, bool filtraFilial, int codfil,
                        TDataSet &destino);

// ---- cash-desk receipts ("Movimentação por Espécie") ----------------------------------------

// The species a movement kind ("RE", "VE", "DV") offers, after "Geral".
QStringList EspeciesMovimento(const QString &movto);
// The printed name of a species code (the code itself when unknown).
QString NomeEspecie(const QString &codigo);

struct ParametrosCaixa {
    QDateTime inicio, fim;   // the window, seconds included
    QString movto = QStringLiteral("RE");
    QString especie;         // empty: every species
    int caixa = 0;           // 0: every cash desk
    bool filtraFilial = false;
    int codfil = 0;
};
// One row per species, cash desk and operation, with the largest movement
// value; species "NN" and "FE" never take part. Columns processo, Data,
// Nome, EspecieG, especie, ncaixa, Operador, Filial, ValorRecebido.
void RecebimentoCaixa(const ParametrosCaixa &p, TDataSet &destino);
// The window of the two times typed: an empty time makes it whole days.
QPair<QDateTime, QDateTime> JanelaCaixa(const QDate &d1, const QString &h1, const QDate &d2, const QString &h2);

// ---- cash forecast ("Previsão de Caixa") -----------------------------------------------------

// The daily cash-sales forecast of a past period: the sales not cancelled
// less, per sale, the receivables and card rows it created, summed and
// divided by the days with sales when positive; four decimals.
Currency PrevisaoVendas(const QDate &inicio, const QDate &fim, bool filtraFilial, int codfil);

struct LinhaPrevisao {
    QDate data;
    Currency carteira, cheque, cartao, previsao, pagar;
    Currency total() const { return carteira + cheque + cartao; }
    Currency diferenca() const { return total() + previsao - pagar; }
};
// One row per day of the period with something due, in date order; with
// `comPrevisao` each row carries `previsao`.
QList<LinhaPrevisao> PrevisaoCaixa(const QDate &inicio, const QDate &fim, bool comPrevisao, Currency previsao,
                                   bool filtraFilial, int codfil);

// ---- settled and cancelled documents ---------------------------------------------------------

enum class PeriodoQuitados { Quitacao, Processamento, Emissao, Vencimento };
enum class OrdemQuitados { Nome, Quitacao, Vencimento, Emissao, Portador };

struct ParametrosQuitados {
    bool receber = true;
    PeriodoQuitados periodo = PeriodoQuitados::Quitacao;
    QDate inicio, fim;
    bool filtroEmissao = false;
    QDate emissao1, emissao2;
    int operador = 0, pessoa = 0, portador = 0, vendedor = 0, rota = 0;
    QString localOp;         // "C", "E", "M", "P"; empty = every kind
    OrdemQuitados ordem = OrdemQuitados::Nome;
    QStringList especies;
    bool excluiEspecies = false;
    bool filtraFilial = false;
    int codfil = 0;
};
// One row per settlement row of an operation not reversed, with NDIAS (due
// date minus settlement date).
void DocumentosQuitados(const ParametrosQuitados &p, TDataSet &destino);

struct ParametrosCancelados {
    bool receber = true;
    QDate inicio, fim;
    int operador = 0, pessoa = 0, supervisor = 0;
    int codfil = 0;          // always the current branch
};
// Documento, vencto, Nome, valor, valorab, dtstatus, Operador, Supervisor.
void Cancelados(const ParametrosCancelados &p, TDataSet &destino);

// ---- overdue customers and the credit bureau -------------------------------------------------

enum class FiltroAtraso { Nenhum, Pessoa, Segmento };
struct ParametrosAtraso {
    QDate inicio, fim;
    FiltroAtraso filtro = FiltroAtraso::Nenhum;
    int codigo = 0;
    bool ignoraAVencer = true;
    bool filtraFilial = false;
    int codfil = 0;
};
// One row per customer with open receivables due in the period, by name:
// codigo, NOME, SPC, LIMITE, VENCIDO, ABERTO, VENCER, dtvencido. Built in a
// temporary table inside one transaction, which a failure rolls back.
void ClientesEmAtraso(const ParametrosAtraso &p, TDataSet &destino);

enum class OpcaoSpc { Geral, ComDebito, SemDebito };
// The customers registered with the credit bureau: Resp, NOME, CPFCGC, SPC,
// VENCIDO (open receivables due before the registration) and ULTPAGTO.
void ClientesSpc(OpcaoSpc opcao, TDataSet &destino);

}  // namespace relatfinanc
