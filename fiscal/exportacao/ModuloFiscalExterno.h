// The eight XML documents handed to an outside fiscal module that builds the
// SPED files elsewhere: products, supplier code links, the accountant, the
// accounting chart, received NF-e, PIS/COFINS situations, own NF-e and NFC-e
// events. Each is UTF-8, with a root in the module's namespace (a setting,
// declared as the root's default namespace) carrying versao "1.00", one
// information element with the branch's CNPJ digits and an `item` per row.
// Numbers are written with a decimal comma and no thousands separator,
// dates "dd/mm/yyyy" (with " hh:mm:ss" when the value has a time), the same
// on every engine.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The setting that holds the module's namespace and its default.
extern const char *const ChaveNamespaceModuloFiscal;
extern const char *const NamespaceModuloFiscalPadrao;

struct tDocumentoModuloFiscal
{
    QString arquivo;   // the file name, in the program folder
    QByteArray xml;
};

// The documents in the order they are written; `inicio`/`fim` limit only
// the receipts, links, notes and events.
tDocumentoModuloFiscal XmlCadProdutos();
tDocumentoModuloFiscal XmlRelCodigoFornecedores(const QDate &inicio, const QDate &fim);
tDocumentoModuloFiscal XmlContabilista();
tDocumentoModuloFiscal XmlPlanoContas();
tDocumentoModuloFiscal XmlConfereCompras(const QDate &inicio, const QDate &fim);
tDocumentoModuloFiscal XmlCadastroPisCofins();
tDocumentoModuloFiscal XmlConfereNFes(const QDate &inicio, const QDate &fim);
tDocumentoModuloFiscal XmlConfereNFCes(const QDate &inicio, const QDate &fim);

// "Data inicial não pode ser maior que final."
void ValidaPeriodoModuloFiscal(const QDate &inicio, const QDate &fim);

// Builds and saves the eight documents in `pasta`, each replacing an older
// one; a failing one stops the rest with its message. `aoStatus` follows
// the work.
void ExportaModuloFiscalExterno(const QDate &inicio, const QDate &fim, const QString &pasta,
                                const std::function<void(const QString &)> &aoStatus = {});
