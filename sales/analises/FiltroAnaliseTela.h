// The code of an analysis filter looked up in its register.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// Looks the typed code of filter `filtro` ("Cliente", "Grupo", ...) up in
// its register and shows the name; an empty or unknown code opens the
// register's search window, customers restricted to those the filter can
// name (customers of a sale, suppliers or makers of a product,
// representatives of an order).
void ProcuraFiltroAnalise(const QString &filtro, QLineEdit *codigo, QLabel *nome);

// "NF-Compra": the finished purchase whose reference ends with the typed
// note number (six digits), the latest when several do. Its code goes into
// `chave`, its supplier's name into `nome`, and the code box keeps the
// digits of the reference from its "::" on; nothing found leaves `chave`
// and `nome` empty.
void ProcuraCompraFiltro(QLineEdit *codigo, QLabel *nome, QLineEdit *chave);

// The items sold analysis: the typed code of option `opcao` looked up in
// its register (customers restricted to the suppliers or makers of a
// product or the representatives of an order, open load lists only; the
// name of a quotation or load list is its note, of a service item its
// model). "NF-Compra" as ProcuraCompraFiltro.
void ProcuraFiltroItensVendidos(const QString &opcao, QLineEdit *codigo, QLabel *nome, QLineEdit *chave);
