// The remittance or return file of a batch of titles, and its title list.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "bank_slips/BolTipos.h"
#include "bank_slips/BolTitulo.h"

class TBolTituloList
{
public:
    int Count() const { return int(m_titulos.size()); }
    bool Vazia() const { return m_titulos.empty(); }
    // A position outside the list fails.
    TBolTitulo &GetTitulo(int indice);
    const TBolTitulo &GetTitulo(int indice) const;
    // A new title without owner, a copy of `titulo`, added at the end.
    TBolTitulo &IncluirCopia(const TBolTitulo &titulo);
    void Clear() { m_titulos.clear(); }

private:
    std::vector<std::unique_ptr<TBolTitulo>> m_titulos;
};

// The checks every title of a remittance passes before any bank writes a
// line: no negative value; for a title to register, a nosso número not
// repeated in the file and a payer with a valid CPF or CNPJ, an address, a
// CEP of 8 digits, a city and a state. A failure names the title and the
// field.
void ConferirTitulosRemessa(const TBolTituloList &titulos);
// The check digits of a CPF (11 digits) or CNPJ (14), dots, dashes, slashes
// and blanks allowed between them; all digits equal is no document.
bool CPFouCNPJValido(const QString &texto);

class TBolRemessa : public QObject
{
    Q_OBJECT
public:
    explicit TBolRemessa(QObject *owner = nullptr);

    QString NomeArquivo;
    qint32 NumeroArquivo = 0;
    QDateTime DataArquivo;   // the CNAB 240 header also writes its time
    TLayoutArquivo LayoutArquivo = laCNAB400;
    QString TipoRetorno;
    TTipoMovimento TipoMovimento = tmRetorno;
    TBolTituloList Titulos;

    // Writes NomeArquivo from the bank class of the first title; false when
    // the bank made no file.
    bool GerarRemessa();
    // Reads NomeArquivo into Titulos through the bank class named in its
    // header; false for a file of fewer than three lines.
    bool LerRetorno();
};
