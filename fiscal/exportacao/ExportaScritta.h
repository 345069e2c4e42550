// The entry movement of a period for the outside bookkeeping program Scritta:
// blocks A (header and firm), B (goods receipts and their items), K (the
// suppliers of those receipts) and M (their products with the opening
// stock), one record per line, fixed-width fields after the two-character
// code and "|", Windows-1252 with CR LF.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

struct tScrittaParametros
{
    QDate inicio, fim;
    QString arquivo;
    // The export's own date and time (A0, B1); now when not set.
    QDateTime agora;
};

class tExportaScritta
{
public:
    explicit tExportaScritta(const tScrittaParametros &p);

    std::function<void(const QString &)> aoStatus;

    // Field conventions.
    // Trimmed, cut to the width, blank-padded on the right.
    static QString fStr(int largura, const QString &texto);
    // The digits of the amount with `casas` decimals (separators and sign
    // dropped), zero-padded on the left; with 0 decimals the amount in its
    // shortest form (17,5 gives 175). False when the digits do not fit.
    static bool fNum(int largura, int casas, Currency valor, QString &saida);
    static QString fDate(const QDate &data);
    static QString fHora(const QTime &hora);

    // Each block adds its records to Linhas(), in the file's order; B fills
    // the supplier and product lists (in order of first appearance) that K
    // and M walk.
    void BlocoA();
    void BlocoB();
    void BlocoK();
    void BlocoM();

    const QStringList &Linhas() const { return linhas_; }
    const QList<int> &Fornecedores() const { return fornecedores_; }
    const QList<int> &Produtos() const { return produtos_; }
    // True once a number too long for its field stopped the export.
    bool NumeroLongo() const { return numeroLongo_; }

private:
    friend class tRegistroScritta;
    void status(const QString &t) const { if (aoStatus) aoStatus(t); }

    tScrittaParametros p_;
    QStringList linhas_;
    QList<int> fornecedores_, produtos_;
    bool numeroLongo_ = false;
};

// "Data inicial não pode ser maior que final.", "Pasta informada para o
// arquivo é inválida.".
void ValidaParametrosScritta(const tScrittaParametros &p);

// The whole export: the old file is replaced by blocks A, B, K and M. A
// product whose exit tax situation is unknown stops it with what was built
// so far in the file; a number too long for its field stops it naming the
// record, the field and the value, and leaves no file.
void ExportaScritta(const tScrittaParametros &p, const std::function<void(const QString &)> &aoStatus = {});
