// Receipts built by the tests that post them.
#pragma once

#include "purchasing/documento/Recebimento.h"

// A line of `quant` x `unitario` of product `produto` ("PRODUTO n") under
// `cfop` and `cst`, with no ICMS.
inline tItemRecebimento ItemRecebimento(int produto, Currency quant, Currency unitario, const char *cfop, const char *cst)
{
    tItemRecebimento it;
    it.codprod = produto;
    it.nome = QStringLiteral("PRODUTO %1").arg(produto);
    it.quant = quant;
    it.unitario = unitario;
    it.cfop = QString::fromLatin1(cfop);
    it.cst = QString::fromLatin1(cst);
    return it;
}

// The header totals of `r` as its items give them, the items numbered from 1.
inline void FechaRecebimento(tRecebimento &r)
{
    r.valorItens = r.baseIcms = r.valorIcms = Currency();
    for (int i = 0; i < r.itens.size(); ++i) {
        r.itens[i].seq = i + 1;
        r.valorItens += (r.itens[i].quant * r.itens[i].unitario).rounded(2);
        r.baseIcms += r.itens[i].baseIcms;
        r.valorIcms += ValorIcmsItem(r.itens[i]);
    }
    r.valorTot = r.valorItens;
}
