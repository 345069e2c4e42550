// The reference tax tables, the tax export and import by barcode and the
// fiscal-book scripts of the maintenance scripts form, without the form:
// each runs as its script does (question and messages are the form's) and
// raises on failure.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// The interstate ICMS matrix: the 27 states in their order, each pair
// (origin, destination) once, 729 rows.
struct tLinhaIcmsInterUF
{
    QString origem, destino;
    Currency aliquota;
};
QList<tLinhaIcmsInterUF> MatrizIcmsInterUF();
// Replaces SYS_ICMSINTERUF by the matrix in one transaction.
void MontaIcmsInterUF();

// The SPED item genres ("NN.title"), 00 to 99.
QStringList GenerosItensSped();
// Replaces estgen by the list, row by row (no transaction); `status` sees
// each code and the first 15 characters of its title.
void MontaGenerosItens(const std::function<void(const QString &)> &status = {});

// The CEST codes by NCM prefix, in the order they are applied: the
// door-to-door rows by chapter, then the public CEST table's rows by prefix
// length, prefix and code, so that the longest matching prefix decides and,
// within one prefix, the last code.
struct tParCest
{
    QString cest, prefixo;
};
QList<tParCest> TabelaCest();
// Gives every product under tax substitution (icms_sai "F") the CEST of
// its NCM, one UPDATE per pair in one transaction; products that match no
// prefix keep theirs.
void MontaCodigosCest();

// The PIS/COFINS nature-of-revenue rows by output CST, numbered as the
// product register keeps them, with the texts of the EFD-Contribuições
// tables (a text over 255 characters cut to 252 and "...").
struct tNaturezaReceita
{
    int codigo = 0;
    QString cst, codnatrec, descricao;
};
QList<tNaturezaReceita> TabelaNaturezaReceita();
// Replaces ESTNATRECPISCOF by the list in one transaction.
void MontaNaturezaReceita();

// The card administrators of the card terminal software (code, name).
QList<QPair<int, QString>> AdministradorasTef();
// Reloads SYS_TEFADMC with the list and makes the card administrator
// register hold its names: a listed code keeps its responsible, days, fees
// and branch (the name from the list), a new code gets 999999 and zeros,
// and only unlisted codes are removed. One transaction.
void MontaTefAdmc();
// Links each SYS_TEFADMC name to the register's code of that name and
// returns the lines of those not found ("ADMC: code - name"); with any, the
// file "ADMC_registro.txt" is written in `pasta` and its path returned in
// `arquivo`.
QStringList AjustaTefAdmc(const QString &pasta, QString *arquivo = nullptr);

// The five default rows of an empty PISCOF with the counter at 6, in one
// transaction; "Tabela de Pis/Cofins já montada." when it holds any row.
void MontaPisCofinsPadrao();

// The three tax files of the resale products per barcode
// ("tributoeanICMS.txt", "tributoeanNCM.txt", "tributoeanPISCOFINS.txt")
// in `pasta`, numbers with "." decimals.
void ExportaTributosEan(const QString &pasta);

enum class ImportacaoEan { Ncm, PisCofins, Icms };
// The file's name, report names and the import itself: one update per line
// whose barcode is found, each field bound as its column's type; a field
// that does not convert leaves the line unchanged and goes to the "_erro"
// report. Both reports are written in `pasta` whatever happens.
QString ArquivoImportacaoEan(ImportacaoEan tipo);
struct tImportacaoEan
{
    QStringList ok, erro;
};
tImportacaoEan ImportaTributosEan(ImportacaoEan tipo, const QString &arquivo, const QString &pasta);

// Links the entry-book rows without a document to the finished purchase of
// the same supplier, value and series whose reference ends with "-" and the
// number in six or nine digits.
void AtualizaCodVinculado(const std::function<void(const QString &)> &status = {});
// Sets position "C" on the exit-book rows of the fiscal printers whose
// serial fc_ecfx lists, in one transaction.
void MarcaCodigoX();

// The integrity seal of every product row, through the stock library's
// seal (installed at start-up); `status` sees each product.
using AssinaturaProduto = std::function<QString(int codigo, const QString &nome, const QString &icmsSai, Currency venda,
                                                Currency aliquota)>;
void SetAssinaturaProduto(AssinaturaProduto f);
void AssinaProdutos(const std::function<void(const QString &)> &status = {});
// The 12-digit barcodes beginning with 2 or 3 completed with their EAN-13
// check digit.
void CompletaDigitoCodigosBarras();
// Each counter of ultreg set to the highest code of its table plus one, one
// update per counter and never lower than it stands; a name that is no
// table of the database (or a table without a code) is skipped.
void AtualizaUltreg(const std::function<void(const QString &)> &status = {});
