// Bank slips of receivables: the slip account, the "nosso número", the
// shared slip title filled from a receivable, the slip recorded in `recbo`
// with the receivable renamed "BO-", and the preview, print, reprint and
// cancel of slips. Barcode, check digits, layout and files are the slip
// classes' (bank_slips). No routine opens a transaction.
#pragma once

#include <QDate>
#include <QString>

#include "frame/core/Currency.h"

class TBolTitulo;

// The one slip title of the program, whose print set collects the slips
// prepared since the last emission.
TBolTitulo &BolTitulo1();

// The slip account loaded last (CarregarContaBoleto, GerarBoleto).
struct tContaBoleto
{
    int codigo = 0;
    QString nbanco, agencia, dvAgencia, conta, dvConta, infoAux, instrucao, cedente, carteira, localPag;
};
const tContaBoleto &ContaBoletoAtual();

// Non-zero when a slip was prepared since the last emission.
int &BoletosPreparados();

QString ProximoNossoNumero(int conta);
void CancelarBoleto(int receber, const QString &nossoNumero);
bool ExisteBoleto(int receber);
int BancoPreferidoCliente(int receber);
int BancoDoBoleto(int receber);
bool CarregarContaBoleto(int conta);
int PrepararBoletosProcesso(const QString &conta, int processo);
int PrepararBoletoBancoPref(int receber);
void EmitirBoletosPreparados(bool visualizar);
void ReimprimirBoleto(const QString &nossoNumero, const QString &conta);
int GerarBoleto(const QString &conta, int receber, bool reimpressao);
// The late charges of a slip on `base`: the fine from the due date plus the
// grace days (as money; bank 756 takes the percentage itself), daily interest
// as money from the same day, or from the day after the due date when there
// are no grace days; no other expenses.
void EncargosBoleto(TBolTitulo &t, const QString &nbanco, Currency base);
QString GravarBoleto(const QString &conta, const QString &nossoNumero, const QString &seuNumero, const QDate &data);
