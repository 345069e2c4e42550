// Item files for counter scales (Toledo, Filizola with its sector file,
// Urano), written from the product register. No widgets here.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>

enum ModeloBalanca { BalancaToledo = 0, BalancaFilizola = 1, BalancaUrano = 2 };

// One line of an item file: an active KG or UN product of the scale with
// one of its numeric barcodes of up to six digits.
struct ItemBalanca
{
    int produto = 0;
    QString nome;        // trimmed
    bool peso = false;   // sold by weight (unit "KG")
    int codigo = 0;      // the barcode's value
    int validade = 0;    // shelf life in days
    Currency preco;      // promotional price while the promotion runs
};

// Where a model's files go (settings ArqBalanca...).
struct DestinoBalanca
{
    QString itens;
    QString setor;       // Filizola only; may be empty
    QString descricao;   // Filizola sector description
};

// The model's files; "Modelo indisponível." for another index.
DestinoBalanca DestinoDaBalanca(int modelo);
// The files as the screen shows them: the items file, and for Filizola
// ";", the sector file and the description in brackets.
QString TextoDestinoBalanca(int modelo, const DestinoBalanca &d);

// The items to export, by product name. With price tables in use, the plan's
// row gives each price column it holds, the product the others.
QList<ItemBalanca> CarregaItensBalanca(bool tabelas, int plano, const QDateTime &agora);

// The lines of each layout, without the line end. A number wider than its
// field stops with a message naming the product and the field.
QString LinhaToledo(const ItemBalanca &i);
QString LinhaFilizola(const ItemBalanca &i);
QString LinhaSetorFilizola(const QString &descricao, const ItemBalanca &i);
QString LinhaUrano(const ItemBalanca &i);

// The whole export of one model: every line is built before anything is
// written, each file goes through a temporary file renamed over the old one
// (which stays as it was on any failure), and Toledo leaves an empty
// "ARQSOK.TXT" beside its items file. `plano` is used only with price tables
// in use; 0 there stops with the required-field message. Returns the number
// of items written.
int ExportaBalanca(int modelo, int plano, const QDateTime &agora = QDateTime::currentDateTime());

// The scale items list: active products marked for the scale with each of
// their barcodes not beginning with "F" (of any length), by barcode or by
// name; `filtro` 1 a group, 2 a subgroup (`codigo`). Columns CODIGO, EAN,
// NOME, UN, VENDA.
QString SqlListaItensBalanca(bool porNome, int filtro, int codigo, ParametrosSql &p);
