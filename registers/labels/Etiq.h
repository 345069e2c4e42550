// The label engine: prints one stored layout (etiq_cad with its components
// in etiq_comp) over a list of selected records, either as a page of the
// report engine (labels across and down a sheet, document bands) or as a
// text file or printer device through a line template.
//
// A caller fills Etiq_ListaRegistros (and optionally Etiq_GradesCor), sets
// Etiq_Copias / Etiq_SemVisualizacao and calls Etiq_Emite. The scratch work
// (the work table of the records and its fillers) never stays in the
// database: it runs under a savepoint when the caller has a transaction
// open, so the caller's own work survives the emission.
#pragma once

#include "frame/db/DataSet.h"
#include "registers/dados/EtiqSql.h"
#include "frame/reportengine/Relatorio.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// One pre-selected record of the ad-hoc label screen.
struct t_etiq_RegistrosPre
{
    int codigo = 0;
    int quant = 1;
    int cor = 0;
    int grade = 0;
    QString texto;
};

// The pre-selected records, emptied by the ad-hoc label screen.
extern QList<t_etiq_RegistrosPre> Etiq_RegistrosPre;
// The records to print: the code in the first six characters, the number of
// labels from the seventh (blank or below 1: one). Sales, DAVs and
// receivables carry the whole code. Emptied by Etiq_Emite.
extern QStringList Etiq_ListaRegistros;
// One (grade, colour) pair per entry of Etiq_ListaRegistros, or empty.
extern QList<QPair<int, int>> Etiq_GradesCor;
extern int Etiq_Copias;              // 0 counts as 1
extern bool Etiq_SemVisualizacao;    // print without preview
extern QString Etiq_TabelaLayout;    // source letter of the layout printed last

// Appends a pre-selected record; the count is kept positive (0 becomes 1)
// and the text trimmed. Returns the new index.
int Etiq_AdicionaRegistroPre(int codigo, int quant, const QString &texto, int grade = 0, int cor = 0);

// The source name of a kind letter ("P" → "estoque"); empty when unknown.
QString Etiq_Fonte(const QString &tipo);


// The rows of fillers before the first label for a sheet position: line +
// rows per column x (column - 1) - 1. Raises "Linha informada está
// inválida." or "Coluna informada está inválida." (EAbort after the message).
int Etiq_Preenchimentos(int linhasPorColuna, int colunas, int coluna, int linha);
// Rows per column of a layout: whole part of the usable length over the
// label height, 0 when the height is not above 0.
int Etiq_LinhasPorColuna(double comprimento, double margemSup, double margemInf, double altura);
// The number of records written for a label count: at least one; in text
// mode with several columns count div columns + count mod columns.
int Etiq_QuantidadeRegistros(const QString &contagem, bool texto, int colunas);

// One template line of the text mode with its functions replaced, over the
// current row of `ds`; `agora` is the moment of the date functions.
QString Etiq_InterpretaLinha(const QString &linha, const TDataSet &ds, const QDateTime &agora = QDateTime::currentDateTime());

// Prints the layout over Etiq_ListaRegistros. `coluna` and `linha` are the
// first free label position (0 = the first).
void Etiq_Emite(int layout, const QString &tipo, int coluna, int linha);

// Where a report-mode emission goes. The default previews the document (or
// prints it on the printer when direct); tests and unattended runs set one.
struct SaidaEtiqueta
{
    QString impressora;   // empty: the default printer
    bool direto = false;  // print without preview
    int copias = 1;
};
using DestinoEtiquetas = std::function<void(const RelDocumento &doc, const SaidaEtiqueta &saida)>;
void SetDestinoEtiquetas(DestinoEtiquetas destino);

// The size/colour barcode of a product (installed by the stock side);
// without it the work table's eanSistema stays empty.
void SetCodBarGradeCor(std::function<QString(int produto, int grade, int cor)> montagem);

// The customer-card barcode of a customer code, installed by the sales side;
// without it the column's value is drawn as it is.
void SetCodBarrasCliente(std::function<QString(const QString &valor)> conversao);

// Files a layout may read (templates, pictures) and write (text output):
// inside the program, data, temporary or on-line folder or the folder of the
// setting EtiqPasta; devices only when listed in EtiqDispositivos
// (";"-separated). Relative names are taken from the program folder.
QString Etiq_CaminhoPermitido(const QString &caminho, bool saida);
