// The export of registers at the origin branch: one table file per register
// set into the "sinc" folder, the settings file with the application
// indicator, origin, sequence and date, signed with the secret SincChave
// (nothing is exported while it is blank),
// the archive "expcad.zip", then a disk folder or the firm's FTP folder.
// Nothing in the database changes.
#pragma once

#include "frame/db/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The fixed product column list (with its trailing blank).
QString GetCamposExpEstoque();

// The columns of the sets that send a fixed list (cliente, clidep, aliquota,
// grupo, subgrupo, estcod), in their order; empty for the others.
QStringList ColunasFixas(const QString &tabela);

// The product columns that travel: the setting ExportEstoquePerso when not
// blank, else GetCamposExpEstoque(); names trimmed, in order.
QStringList CamposExpEstoque();

struct OpcoesExportacao
{
    bool pessoas = true, vendedores = true, estoque = true, usuarios = true;
    bool embalagens = false;          // "Sincronizar Embalagens e Fórmulas"
    QDate inicio, fim;                // product change period
    bool disco = false;               // storage "Disco", else "Internet"
    QString pasta;                    // the disk folder
};

// One register set as written: file name (prefix and table) and its SELECT.
struct ConjuntoExportado
{
    QString arquivo;
    QString sql;
    ParametrosSql parametros;
};

// The sets of a run, in the order they are written, the period's dates
// bound. Raises the structure message when a custom product column is not a
// column of estoque.
QList<ConjuntoExportado> ConjuntosExportacao(const OpcoesExportacao &o);

// Runs the whole export (ExportTables). Every failure ends it with its
// message (the silent abort); "Concluído." only when the package reached its
// place.
void ExportTables(const OpcoesExportacao &o);

// Writes sinc/<arquivo>.idb from the open query; the structure messages end
// the export. `tabela` is the file name from its third character.
void ExportarTabela(const QString &arquivo, TQuery &qry);

// The files written by the last ExportTables (table files and conf.ini).
QStringList ArquivosExportados();
