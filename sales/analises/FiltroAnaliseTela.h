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
