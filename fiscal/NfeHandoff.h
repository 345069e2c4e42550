// The hand-off by which another document becomes a fiscal note: the screen
// that holds the document resets it, fills the header NfeNota and the items
// NfeItens, then opens the note register, whose first show turns them into
// note lines. One hand-off at a time (the register is modal).
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Ambiente.h"

#include <QString>
#include <QVector>
#include <memory>

struct tNfeNota
{
    QString Operacao;           // "E" entry, anything else exit
    QString Natureza;           // at most 40 characters; empty keeps the register's
    int CodPessoa = 0;          // recipient (cliente.codigo), 0 = none
    QString ObsContribuinte;    // appended to the complementary information
    QString ObsFisco;           // appended to the fiscal information
    std::shared_ptr<tDaoFilial> Filial;  // issuing branch: its regime and state
};

// Amounts, quantities and rates are plain values; rates are percentages.
struct tNfeItens
{
    int CodProduto = 0;
    Currency Quantidade, Unitario, Desconto, Frete, Outros;
    Currency MvaSt, AliqIcms, BaseIcms, BaseSt, ValorIpi, AliqIpi;
    Currency PercDiferimento, ValorDiferimento;
    Currency BaseFcp, AliqFcp, ValorFcp;
    Currency BaseFcpSt, AliqFcpSt, ValorFcpSt;
    Currency BaseFcpStRet, AliqFcpStRet, ValorFcpStRet;
    Currency AliqStFcp, ReducaoBase, IcmsStDest;
    int Cfop = 0;               // three-digit core or a whole CFOP; 0 = none
    QString Cst;                // empty = the product's
    QString Un, Ean;            // only with packaging per item
    QString CstIpi;             // empty = the product's
    int CodPisCofins = 0;       // 0 = the product's PIS/COFINS row
};

extern tNfeNota NfeNota;
extern QVector<tNfeItens> NfeItens;

// Starts a hand-off: empty header and items, the current branch as issuer.
void fisco_IniciaNfeItens();
// Appends an item and returns its index; a negative discount is stored as its size.
int fisco_AddNfeItem(int CodProduto, int Cfop, int CodPisCofins, Currency Quantidade, Currency Unitario,
                     Currency Desconto, Currency Frete, Currency Outros);
// The issuing branch of the hand-off (the current branch when none was set).
const tMdlFilial &FilialDaNota();
