// The finance routines other subsystems call without opening a finance
// screen: customer credit, card sales as receivables of the administrator,
// cheque look-ups and the returned-cheque mark, the document search, the
// CMC7 line of a cheque, the customer statement, the stand-alone late charge,
// the reference code of a slip receivable and the earlier-instalment test;
// and the finance printouts (duplicate, booklet, receipt voucher). They run in
// the caller's transaction (only InformarRefciaReceber opens its own).
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class tCtrlFinanc;
class TDataSet;

// The CMC7 line last read by LerCMC7Cheque.
struct tFinanc_CMC7
{
    QString Banco;        // 3
    QString Agencia;      // 4
    QString Compensacao;  // 3
    QString Numero;       // 6
    QString Conta;        // 10
    QString Digito;       // 1
};
tFinanc_CMC7 &Financ_CMC7();

// What the last ChecarCreditoCliente found.
struct tConsultaCreditoCliente
{
    int RespCliente = 0;
    Currency VencidoCliente;
    Currency AVencerCliente;
    Currency LimiteCliente;
    Currency ChDevolucCliente;
    QString PosicaoCliente;
};
tConsultaCreditoCliente &ConsultaCreditoCliente();

int IncluirCreditoCliente(int cliente, int usuario, const QString &processo, Currency valor, const QString &refcia);
bool QuitarCreditoCliente(int credito, const QString &operacao, Currency valor);
// The customer's total open value (overdue + not yet due).
Currency ChecarCreditoCliente(int cliente);

// The open receivable "CT-<lote>" of one instalment of the administrator's
// batch: the amount is added to it (and its due date moved) when it exists.
int LancarReceberCartao(const QString &lote, int admc, int parcela, Currency valor, const QDate &vencto);
// One icartao row: the card sale's share of the instalment receivable.
struct ItemCartao
{
    int receber = 0;
    int nvenda = 0;  // the sale or order (0: none, or the point of sale's operation in codopDopaf)
    QString condicao;
    QString lote;
    QString autorizacao;
    int admc = 0;
    Currency valor;
    int usuario = 0;
    int vendedor = 0;
    int codopDopaf = 0;
};
void IncluirItemCartao(const ItemCartao &i);
// A card sale in `parcelas` instalments of the administrator's batch (`lote`
// 0: the sale's date as yyMMdd), each falling the administrator's days apart,
// the last taking the rounding; an unknown administrator stops it.
bool RegistrarVendaCartao(int nvenda, int lote, const QString &autorizacao, const QDate &data, int admc, Currency total,
                          const QString &tipo, int parcelas, int vendedor, int usuario);

// Leaves the data module's stored-procedure dataset open on the matching
// cheque receivables.
void ConsultarChequeCadastrado(const QString &numero, const QString &banco, const QString &agencia, const QString &conta);
void SetarChequeDevolvido(int receber, int portador, Currency taxa, const QDate &devolucao1, const QDate &devolucao2);
bool AchaDocto(const QString &docto, const QString &parcela, const QString &pessoa, const QString &posicao,
               const QString &tabela);
void InformarRefciaReceber(int receber);
bool LerCMC7Cheque();
// Splits a CMC7 line into Financ_CMC7(); false (no message) when it is not 34 characters.
bool SeparaCMC7(const QString &linha);

// The customer statement ("Administração Financeira") is a screen of the
// batch settlement side; it installs the opener at start-up.
using AbridorExtrato = std::function<void(int tag, const QString &cliente)>;
void SetAbridorExtratoCliente(AbridorExtrato f);
void AbrirExtratoCliente(bool modo, const QString &cliente);

// The batch settlement entry ("Quitação de Documentos") showing one
// operation; installed by the batch settlement side.
using AbridorQuitacaoLote = std::function<void(bool receber, int operacao)>;
void SetAbridorQuitacaoLote(AbridorQuitacaoLote f);
void AbrirQuitacaoLote(bool receber, int operacao);

Currency CalculaAcrescimo(int carencia, Currency valor, Currency juros, Currency multa, const QDate &vencto,
                          const QDate &hoje = QDate::currentDate());
bool ExisteParcelaAnteriorAberta(const QString &docto, const QString &data, const tCtrlFinanc &ctrl);

// Printouts. ImprimirCarne takes a dataset with one row per instalment
// (DOCTO, PARCELA, VENCTO, EMISSAO, VALOR, NOME, RESP, CPFCGC, ENDERECO,
// BAIRRO, CIDADE, ESTADO, CEP, VENDORNOME).
void ImprimirDuplicataVenda(int venda, bool visualizar);
void ImprimirCarne(TDataSet &parcelas, bool visualizar);
void ImprimirComprovanteRecebimento(int operacao);
