// A load list ("romaneio"): what one vehicle carries along one route. The
// header `at_rneio`, one `at_rneioi` line per document (kind "P" order, "C"
// consignment, "M" internal movement, "E" delivery, "D" customer return),
// the delivery schedule lines it carries (`entrega_p.romaneio`) and the
// loose manifest goods posted to stock as kind "MF" under the document text
// "RO-" + the number in six digits.
//
// The entry form holds one load list as working data (DadosRomaneio) from
// opening to saving; these routines load it, gather its load summary and
// write it back whole inside the caller's transaction.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// One document of a tab (or of a picker's result). Orders keep their
// internal code in `codigo` and the number shown in `numero`; the other
// kinds show `codigo`.
struct DocRomaneio
{
    int codigo = 0;
    int numero = 0;
    QDateTime data;
    QString pessoa;      // the customer / person as shown
    QString posicao;     // consignments
    Currency valor;      // orders, consignments, returns
    QString rota;        // consignments and orders: the route as shown
    QString movimento;   // internal movements: the movement type's name
    QString endereco;    // deliveries
    QString bairro, cidade, filial, vendedor;   // the pickers' extra columns
    Currency pesoBruto;  // deliveries picker: what is still to load
    int cliente = 0;     // returns picker: the customer's code
};

struct ItemManifesto
{
    int codigo = 0;
    QString descricao, un;
    Currency quant;       // in the product's unit
    Currency valor;       // unit value
    Currency subtotal;
    Currency qtDevolvido;
};

// One row of the load summary: a product (and packaging barcode).
struct ItemCarga
{
    int codigo = 0;
    QString codBarras, descricao, un;
    Currency quant, qtDevolvido, qtFinalizada, pesoLiq, pesoBruto;
    Currency pesoLiqUnit, pesoBrutoUnit;   // weights of one unit shown
};

struct DadosRomaneio
{
    int codigo = 0;   // 0: a new load list
    QDateTime emissao;
    QString posicao = QStringLiteral("A");
    int rota = 0;
    QString obs;
    int transport = 0;
    QString transModo = QStringLiteral("S");   // "S" no freight, "0" to "4" the NF-e freight modality
    QString transPlaca, transUF, transRNTC;
    QDateTime dt1Entrega, dt2Entrega;   // the delivery window

    QList<DocRomaneio> pedidos, consignacoes, movimentos, entregas, devolucoes;
    QList<ItemManifesto> manifesto;
    QList<ItemCarga> carga;            // computed by rom_AtualizaCarga
    Currency pesoLiq, pesoBruto;       // sums of the load summary

    // orders brought by a transfer (internal code, value), removed from the
    // source load list at the save
    QList<QPair<int, Currency>> transferidos;
};

// The transfer of orders between load lists: set by the load list consult
// before it opens the entry form on the target, cleared after it closes;
// cancelling the orders picker ends it.
struct TransferenciaRomaneio
{
    bool ativa = false;
    int origem = 0;
};
TransferenciaRomaneio &rom_Transferencia();

// "RO-" + the number in six digits: the document text of a load list's
// stock postings.
QString rom_Processo(int codigo);
// The freight list's letter of a text ("Sem Frete" → "S", "0- Frete ..." → "0").
QString rom_LetraModoFrete(const QString &texto);

// Reads a stored load list: header, documents of every tab (orders of a
// cancelled sale left out) and the manifest, each product once with the net
// quantity still carried, its last posted unit value and what came back.
// "Registro não encontrado." when there is none.
DadosRomaneio rom_Carrega(int codigo);

// The value ("Total:"): orders, consignments and the manifest's subtotals.
Currency rom_Valor(const DadosRomaneio &d);

// Rebuilds the load summary from the stock postings of the orders ("VE"),
// consignments ("CS") and internal movements ("MI", not "TRANSF"), from the
// open schedule lines of the deliveries inside the window and from the
// manifest; sorted by description, with the two weight sums.
void rom_AtualizaCarga(DadosRomaneio &d);
// Adds to the summary: nothing for product 0; a row of the same product and
// barcode takes the quantities, else a row is appended.
void rom_AdicionaItemCarga(QList<ItemCarga> &carga, int codigo, const QString &descricao, const QString &un,
                           Currency fator, const QString &codBarras, Currency devolvido, Currency quant);
// The summary's quantity of a product (all its rows), 0 when not listed.
Currency rom_QuantidadeNaCarga(const DadosRomaneio &d, int codigo);

// Writes a manifest row (the grid's "gridManifestInc"): a whole-unit unit
// ("UN" in it) cuts the quantity to whole units; a quantity of 0 or less
// writes nothing; a listed product takes the new quantity and value, else
// a row is appended. The subtotal is the given one when not 0, else
// quantity × unit value. False when nothing was written.
bool rom_GravaItemManifesto(QList<ItemManifesto> &manifesto, int codigo, const QString &descricao, Currency subtotal,
                            Currency unitario, Currency quant, const QString &un);
// The consigned goods of a route ("Anexar"): per product of the open and
// closed consignments of the route's customers, the quantity still out and
// the largest unit value, by name.
QList<ItemManifesto> rom_ConsignadosDaRota(int rota);

// The save, inside the caller's transaction; returns the number. Refuses
// ("Favor informar o campo ...") a missing carrier or route, an empty load
// list ("Registro não lançado.") and a load list that is no longer open.
// Rebuilds the summary first; the manifest posts, per product, only what
// differs from what the load list already carries.
int rom_Salva(DadosRomaneio &d);

// The earliest and latest moment of the open schedule lines a load list
// carries; false when it carries none.
bool rom_JanelaCarregada(int codigo, QDateTime &menor, QDateTime &maior);

// The delivery as a load list's line shows it: codigo, data, nome (the
// customer's), endereco, bairro.
void rom_EntregaParaRomaneio(int entrega, TQuery &q);
// The names of the route and of the carrier (empty where none).
QPair<QString, QString> rom_NomesRotaETransportador(int rota, int transportador);
