// Received cheques after their entry: the return of a cheque by the bank
// (its receivable reopened with a fee and a new bearer) and its report, and
// the cheque bordereaux handed to a bank account (saved, closed settling
// their open cheques, cancelled freeing them, printed).
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TQuery;

// ---- returned cheques ---------------------------------------------------------

// The branch's cheque receivables "CH-" + number not cancelled, with their
// cheque, bearer and bordereau (codigo, emissao, vencto, valor, nome, cpfcgc,
// banco, agencia, conta, posicao, portador, PortadorNome, devdt1, devdt2,
// bordero, NomeBanco).
void PesquisaChequeDevolvido(int numero, int filial, TQuery *q);
// " 0003 :: CONTA" for a cheque in a bordereau, else empty.
QString TextoBorderoCheque(int bordero, const QString &nomeBanco);

struct tChequeDevolvido
{
    int codigo = 0;          // the receivable
    QString numero;
    Currency taxa;
    QDate devDt1, devDt2;    // invalid: no date
    int portador = 0;
};

// The returned cheques of one entry, saved together.
class tLancamentoChDev
{
public:
    // "Registro de cheque já lançado." for a receivable already listed.
    void Inclui(const tChequeDevolvido &c);
    void Remove(int i) { cheques.removeAt(i); }
    // Checks every cheque's dates against `hoje`, then reopens each with its
    // fee and bearer and marks it returned, in one transaction.
    void Grava(const QDate &hoje = QDate::currentDate()) const;

    QList<tChequeDevolvido> cheques;
};

struct tFiltroChDev
{
    bool porVencto = false;   // else by issue date
    QDate dt1, dt2;
    QString posicao = QStringLiteral("AB");
    int tipo = 0;             // 0 Geral, 1 Vista, 2 Pré
    int cliente = 0;
    int filial = 0;
};
QString SqlRelatChequeDevolvido(const tFiltroChDev &f, QList<QPair<QString, QVariant>> &p);

// ---- cheque bordereaux ----------------------------------------------------------

struct tChequeBordero
{
    int codigo = 0;          // the receivable
    int banco = 0;
    QString agencia, conta, numero, cpfCgc, cliente;
    QDate vencto;
    Currency valor;
    int bordero = 0;         // the bordereau it is in now, 0: none
};

// The branch's cheques open or settled whose document ends with the number,
// by due date then value.
void PesquisaChequeBordero(int numero, int filial, TQuery *q);
tChequeBordero ChequeBorderoDaLinha(const TQuery &q);

class tBorderoCheque
{
public:
    int numero = 0;          // 0: a new bordereau
    QDate emissao;
    int banco = 0;
    QList<tChequeBordero> cheques;

    // Loads bordereau n with its cheques (by due date, then document).
    bool Carrega(int n);
    // "Cheque já informado." / "Cheque já lançado no borderô nº 0003.".
    void Inclui(const tChequeBordero &c);
    Currency Total() const;
    // Saves the bordereau with exactly these cheques (an edited one keeps its
    // number); a cheque taken by another bordereau meanwhile refuses the
    // save naming it. The number.
    int Grava(int usuario, int filial);
};

// Closes bordereau n: its open cheques settled ("BC" lines), the others kept.
void FechaBorderoCheques(int n, int usuario, int filial);
// Cancels bordereau n, freeing its cheques.
void CancelaBorderoCheques(int n, int usuario);
// "Disponível somente para borderôs em Aberto." unless the bordereau is open.
void ExigeBorderoAberto(int n);
QString SqlConsultaBorderoCheques(const QDate &d1, const QDate &d2, int posicao, int filial, QList<QPair<QString, QVariant>> &p);
void ImpressaoBorderoCheques(int n, TQuery *q);
QString TituloBorderoCheques(int n);
