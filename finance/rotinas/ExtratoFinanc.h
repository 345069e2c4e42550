// The customer and supplier statement ("Administração Financeira") without
// its screen: the filter of the next load, the lists of each tab with their
// computed columns, their totals and panels, the twelve months of sales,
// and the statement's actions that change data (cancelling an open
// document, deleting a supplier, changing the bearer of a settled
// receivable). Customer mode reads receber / recebido, supplier mode pagar /
// pago.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDataSet;
class tCtrlFinanc;

namespace extrato {

// The filter the dialog stores for the next load (one load only).
struct Filtro {
    bool Aplicar = false;
    int TipoPeriodo = -1;   // -1 none, 0 issue, 1 due, 2 settlement, 3 status date and time
    QDateTime DataInicial, DataFinal;
    int TipoFiltro = 0;     // 0 none, 1 document number
    QString Documento;
    int ModoExtrato = 0;    // the statement's Tag
};
Filtro &FiltroExtrato();

// Totals of the open list.
struct TotaisAbertos {
    Currency vencido, vencer, subtotal, juros;
    int cheques = 0, devolvidos = 0;
    Currency subtotalCheques;
    bool temReferencia = false, temNota = false;
    Currency bruto() const { return subtotal - juros; }
};

// The open documents as of `hoje`, one row per document: CODIGO, DOCUMENTO,
// REFCIA, NUMERONF, EMISSAO, DTULTQUITACAO, VENCTO, PROTESTO, DTPROTESTO,
// DIAS, TAXA, ORIGEM, VALOR, VALORAB, JUROS, SUBTOTAL, DTSTATUS, PARCELAS,
// PROCESSO, BANCO, CONTA, DEVOLUC, DEPENDENTE, OPERADOR, FILIAL, NPORT,
// PK_NF, VENDEDOR, OBS. Interest and fine come from `ctrl` (loaded with the
// person's open documents as of `hoje`). Uses and leaves the filter as is.
TotaisAbertos CarregaAbertos(bool cliente, int pessoa, const tCtrlFinanc &ctrl, const QDate &hoje, TDataSet &ds);
// One row per settlement line: CODIGO, DOCUMENTO, PARCELAS, REFCIA, PK_NF,
// NUMERONF, CODPORT, NPORT, VENDEDOR, EMISSAO, VENCTO, DTQUITADO, DIAS,
// VALOR, DESCACRES, DTSTATUS, QUITADO, TOTAL, PROCESSO (the operation),
// PROCESSO2 (the document's sale), OPERADOR, OBS, FILIAL, ATRASADO. Returns
// the paid total (sum of TOTAL).
Currency CarregaQuitados(bool cliente, int pessoa, TDataSet &ds);
// Documents neither open nor settled: CODIGO, DOCUMENTO, PARCELAS, REFCIA,
// POSICAO, EMISSAO, VENCTO, VALOR, DTSTATUS, PROCESSO, VENDEDOR, NPORT,
// OPERADOR, SUPERVISOR, OBS, MOTIVO. Returns the sum of values.
Currency CarregaOutros(bool cliente, int pessoa, TDataSet &ds);
// CODIGO, NOME, CPF, LIBERADO, CADASTRO.
void CarregaDependentes(int pessoa, TDataSet &ds);
// The customer's sales paid in cash, card or credit: CODIGO, PK_NF, CODOFF,
// DATA, VALORESPECIE, VALORTOTAL, DESCACRES, ESPECIE, VENDEDOR, OPERADOR,
// FILIAL, POSICAO, FLAGVND. Returns the total of VALORTOTAL.
Currency CarregaVendasAVista(int pessoa, TDataSet &ds);

// The sales of the last twelve months, by month.
struct MesVenda {
    int mes = 0, ano = 0;
    QDate ultima;
    Currency total;
};
QList<MesVenda> VendasDozeMeses(int pessoa, const QDate &hoje);
QString TituloGrafico(const QList<MesVenda> &meses);
inline QString TituloGraficoVazio() { return QStringLiteral("Proporção de Vendas - Últimos 12 meses"); }

// The panels: "Quitado: ... | Vencido: ... | ..." and the cheque note line.
QString SequenciaTotais(const TotaisAbertos &t);
QString LinhaCheques(const TotaisAbertos &t);

// Open credits of the person (credito, position "AB").
Currency CreditoDisponivel(int pessoa);
// The text of a register note (table obs).
QString TextoObs(int numero);

// Cancels an open document for supervisor `supervisor` with the reason in
// InfoMotivo (one transaction). Refusals: not open, partly settled, bad code.
void CancelaDocumento(bool cliente, int codigo, int supervisor);
// Deletes a person with its documents; refused (with the reason) while a
// document has a settlement or the person has purchases, sales or notes.
// The deletion is logged.
void ExcluiPessoa(int pessoa);
// The bearer of a settled receivable changes, its note naming the old one.
void AlteraPortadorQuitado(int codigo, const QString &anterior, int novo, const QString &nomeNovo);
// The settlement lines of one document, newest first: DOCUMENTO,
// DTQUITADO, DESCACRES, VENCTO, VALORDOC, VALOR, DTSTATUS, USUARIO.
void HistoricoPagamentos(bool cliente, int codigo, TDataSet &ds);
// The bank slips of a receivable: POSICAO, NOSSONUM, BANCO, USUARIO.
void BoletosDoDocumento(int codigo, TDataSet &ds);

}  // namespace extrato
