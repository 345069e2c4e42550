// The save of an internal movement without its screen: the header and the
// working items as the entry screen hands them over, and the type's switches
// as the screens read them.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One movement type (movint) with its switches read as the screens read them.
struct tMovIntTipo
{
    int codigo = 0;
    QString nome;
    QString movto;        // "E" / "S"
    QString preco;        // "V", "C", other: none
    QString status;       // initial position
    QString transfTexto;  // TRANSF as stored
    bool userChk = false, transf = false, fil = false, vendor = false, reptante = false, bloqSemEst = false,
         multiplo = false, etiqItens = false, lancRotativo = false, inativos = false, movEntPreReq = false,
         substItem = false, importPrecoCadastro = false, alterarValor = false, alterarCusto = false,
         vinculoSaida = false, ocultarTributos = false, nfeLancto = false;
    int relat = 0;
    QString ordemItens;
    QStringList cfops;    // CFOPTRIBE, CFOPTRIBI, CFOPSTE, CFOPSTI as text

    bool valido() const { return codigo > 0; }
};

// The type by code; an invalid one (codigo 0) when there is none.
tMovIntTipo est_LeTipoMovInt(int codigo);

// Whether a switch shown as yes/no ("S"/"1") counts as on.
bool est_SimMovInt(const QString &valor);

struct tMovIntItem
{
    int codprod = 0;
    Currency quant;          // in the launched unit
    Currency unitario;       // per launched unit
    int grade = 0, cor = 0, lote = 0;
    int locdep = -1;         // origin location (-1: none)
    int locdep2 = -1;        // destination location of a transfer (-1: none)
    int codUser = 0;
    QDateTime data;
    Currency fatorve = Currency(1);
    QString unemb, eanemb;
};

struct tMovIntCab
{
    int codigo = 0;          // 0: a new movement
    int movint = 0;          // type
    QString est;             // "L" / "D" (empty with locations in use)
    QString obs;
    int resp = 0, vendor = 0, filop = 0, reptante = 0;   // 0: none
    int codOrigem = 0;       // the other branch's movement this one takes in
    int nfVinculado = 0;
    QString nfeRefAvulsas, ufRefNf, anoNf, mesNf, cpfcgcNf, serieNf, numeroRefNf;
    int nPedido = 0;
};

// Writes the movement inside the caller's transaction (header, working
// items, the type's cost switch, the origin's closing) and closes it at once
// when the type's initial position is not "A". The movement number (a new
// one from counter "MOVINTC"). Refusals abort with their message.
int est_GravaMovInterna(const tMovIntCab &cab, const QList<tMovIntItem> &itens);

// What a launched line keeps of the typed quantity and unit value read with
// a packaging barcode of `fator` units. A type "04" product keeps the
// quantity in base units and the unit value per base unit, so its factor
// becomes 1 (the closing multiplies by the factor kept); any other product
// keeps the typed quantity and value with the factor.
struct tMovIntLancado
{
    Currency quant, unitario, fator;
};
tMovIntLancado est_QuantidadeLancadaMovInt(const QString &tipoProduto, Currency quantidade, Currency fator,
                                           Currency unitario);

// ---- the check of imported exit rows against the balances -------------------------
struct tEst_ItemVerificado
{
    int codigo = 0, grade = 0, cor = 0, lote = 0;
    int linha = 0;   // the caller's own row number, handed back as given
    QString nome, un, nomeGrade, nomeCor, textoLote, pontoEstoque;
    Currency quant;  // in stock units (the launched quantity times its factor)
    Currency qtLoja, qtDeposito, saldo;
};
// The rows refused when an exit type blocks without stock (`bloqueia`;
// otherwise none), for products without lot control only (lot control on
// and the product's LOTE "1"): the quantity above the available balance of
// the current branch. The balance is store + deposit of the row's grid and
// colour when it has a grid; else, with location control, that of the row's
// stock point (`pontoEstoque`: "03" or "03. NAME"; none or "00" is the
// store); else store + deposit. The quantity is held against that balance
// with location control, else against the store's or, `deposito`, the
// deposit's. A refused row carries the balances read (store and deposit 0
// with location control).
QList<tEst_ItemVerificado> est_ValidaItemImportacao(bool bloqueia, const QList<tEst_ItemVerificado> &linhas, bool deposito);
