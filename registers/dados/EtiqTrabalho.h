// The work of one label emission in the database: the layout read from
// etiq_cad, the work table the labels are printed from (a temporary copy of
// the source's columns, its fillers, the size/colour and price-step columns
// of products, the instalment and payment columns of a sale) and the rows
// read back from it. The caller holds the savepoint that undoes all of it.
#pragma once

#include "frame/db/DataSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// A label layout (etiq_cad): treatment ("E" text), source letter, printer
// or output file, own statement, page and label measures (centimetres).
struct EtiqLayout
{
    QString trat, tabela, impressora, sqlPerso;
    bool flagSql = false, bloqPreview = false, sumario = false, cabecalho1 = false;
    double left = 0, right = 0, top = 0, bottom = 0, length = 0, width = 0, colSpace = 0, altura = 0;
    int colunas = 0;
    double cabecalho = 0, rodape = 0;
    QString orientacao;
};

// Reads a layout; raises "Modelo de etiqueta não encontrado.".
EtiqLayout Etiq_LeLayout(int codigo);

// Creates the work table as `tabela` with no rows plus the column
// etiq_ordem (the order the labels were put in, which the engines do not
// keep by themselves); returns its name.
QString Etiq_CriaTrabalho(const QString &tabela);
// One blank label (code 0) at position `ordem`.
void Etiq_IncluiPreenchimento(const QString &tmp, int ordem);
// Adds the columns a product's labels carry (size, colour, system barcode;
// with the price steps, quantity, price and discount 1 to 6) and returns
// their names in order.
QStringList Etiq_ColunasExtras(const QString &tmp, bool produto, bool precoPorQuantidade);
// The table the products' rows come from (the branch's stock view).
QString Etiq_TabelaDosProdutos();
// Copies the record :codigo of `origem` into the work table at `ordem`:
// the source columns `lista` go into `destinoCols` with the extra values
// `valores` (bound by `params`).
void Etiq_CopiaRegistro(const QString &tmp, const QString &destinoCols, const QString &lista, const QString &valores,
                        const QString &origem, const QList<QPair<QString, QVariant>> &params, int ordem);
// Sale layouts: instalments of the plan, receivables and payments as
// columns of the work table.
void Etiq_ColunasDaVenda(const QString &tmp);

// The rows of a text-mode emission: the layout's own statement (with
// "#netiq" naming the work table) when given, else the source's statement
// for customers and products, else the work table with the current moment.
void Etiq_AbreTrabalhoTexto(const QString &sqlPerso, const QString &fonte, const QString &tmp, TQuery &ds);
// The template file named by the first component of a text layout.
QString Etiq_ModeloTexto(int layout);
// The rows of a page emission: the work table for suppliers, else the
// source's statement (the price steps' one with `precoPorQuantidade`).
void Etiq_AbreTrabalhoPagina(const QString &fonte, bool precoPorQuantidade, const QString &tmp, TQuery &ds);

// The layout designer's statements: the source letter of a layout, its
// components (etiq_comp rows, by id), a component written (a new one, id 0,
// gets the next ETIQCOMP number, which is returned) or removed, and the
// rows a source shows for one record.
QString Etiq_TabelaDoLayout(int layout);
void Etiq_Componentes(int layout, TQuery &q);
int Etiq_GravaComponente(int layout, int id, const QList<QPair<QString, QVariant>> &valores);
void Etiq_ExcluiComponente(int id);
void Etiq_AbreAmostra(const QString &fonte, int codigo, TQuery &q);
