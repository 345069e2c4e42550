// Filling the current sale document from the database: a saved order with
// its posted lines, a DAV or pre-sale with its lines and staff shares, a
// quotation. Each loader starts a new document; the items come in without
// the entry checks.
#pragma once

#include "sales/documento/Venda.h"

#include <QString>

// Into the document given, or the screens' one.
void ve_CarregaPedido(tve_Documento &d, int codigo);
// "ORCAMENTO" reads the quotation lines; any other kind the sale's ledger
// lines of that movement kind (the order lines when there are none).
void ve_CarregaItensVenda(tve_Documento &d, int codigo, const QString &tipo);
void ve_CarregaDavPre(tve_Documento &d, int codigo);
void ve_CarregaOrcamento(tve_Documento &d, int codigo);

inline void ve_CarregaPedido(int codigo) { ve_CarregaPedido(ve_Documento(), codigo); }
inline void ve_CarregaItensVenda(int codigo, const QString &tipo) { ve_CarregaItensVenda(ve_Documento(), codigo, tipo); }
inline void ve_CarregaDavPre(int codigo) { ve_CarregaDavPre(ve_Documento(), codigo); }
inline void ve_CarregaOrcamento(int codigo) { ve_CarregaOrcamento(ve_Documento(), codigo); }
