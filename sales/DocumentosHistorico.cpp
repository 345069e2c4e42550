/*
 * Tells the stock history which sales screen to open for each line type; a handler returns true
 * once it has opened the document.
 */
#include "sales/DocumentosHistorico.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_Consig.h"
#include "stock/consulta/UnitEstHistorico.h"

#include "frame/forms/AbrirForm.h"

void InstalaDocumentosHistoricoVendas()
{
    SetAbreDocumentoHistorico(QStringLiteral("VE"), [](int codigo) {
        AbrirVendaOuPedido(codigo);
        return true;
    });
    // The document is loaded first because its operation decides: "PE" returns false and opens
    // nothing. Loading also replaces the current document in ve_Venda().
    SetAbreDocumentoHistorico(QStringLiteral("VE-"), [](int codigo) {
        ve_CarregaPedido(codigo);
        if (ve_Venda().operacao.trimmed().toUpper() == QLatin1String("PE")) return false;
        AbrirVendaOuPedido(codigo);
        return true;
    });
    SetAbreDocumentoHistorico(QStringLiteral("CS"), [](int codigo) {
        AbrirForm<TFormAt_Consig>(codigo);
        return true;
    });
}
