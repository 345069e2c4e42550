// Spreadsheet export of an open dataset (.xlsx, through libxlsxwriter).
#pragma once

#include <QString>

class TDataSet;

// Writes the dataset's visible fields into a workbook: A1 the title with the
// firm's name, address, CEP, phone and e-mail; row 3 the column titles; one
// row per record from row 4 (text as text, integers as numbers, money and
// other decimals as numbers formatted "#.###.###.##0,00;-#.###.###.##0,00",
// shown with "%" when the field's display text holds one; dates as dates).
// A name ending in ".xls" or without an extension gets ".xlsx", the format
// the file really has; `gravado` receives the name written. The dataset is
// back on its row afterwards. False, after a warning, when it cannot be saved.
bool SQL_ExportaExcel(TDataSet &ds, const QString &titulo, const QString &arquivo, QString *gravado = nullptr);

// The plain layout other programs read back: row 1 the display labels of
// every field (hidden ones too), one row per record from row 2, numbers
// without a mask, text as its plain value; the sheet named `planilha` and
// the workbook's title property `tituloDocumento`; no title block. The file
// name rules and the result are those of SQL_ExportaExcel.
bool SQL_ExportaExcelSimples(TDataSet &ds, const QString &arquivo, const QString &planilha,
                             const QString &tituloDocumento, QString *gravado = nullptr);

// One-shot values for the next export, cleared by it: a title that replaces
// the caller's, and ";"-separated columns printed in bold.
void SQL_ExportaExcelDefineTitulo(const QString &titulo);
void SQL_ExportaExcelDefineDestaque(const QString &colunas);
QString SQL_ExportaExcelTitulo();
