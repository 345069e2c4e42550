// Building and reading fixed-width CNAB records (400 and 240 characters).
#pragma once

#include <QDate>
#include <QString>
#include <span>

#include "bank_slips/BolMoeda.h"
#include "bank_slips/BolTipos.h"

class TBolTitulo;

// One record, field after field; Linha() checks the record's length.
class TBolRegistro
{
public:
    explicit TBolRegistro(int tamanho) : m_tamanho(tamanho) { m_texto.reserve(tamanho); }

    // Right-aligned, zero-filled on the left, last characters kept.
    TBolRegistro &Numero(const QString &valor, int n);
    TBolRegistro &Numero(qint64 valor, int n) { return Numero(QString::number(valor), n); }
    // Left-aligned, blank-filled on the right, first characters kept.
    TBolRegistro &Texto(const QString &valor, int n);
    // Left-aligned, zero-filled on the right.
    TBolRegistro &TextoZeros(const QString &valor, int n);
    // Right-aligned, blank-filled on the left.
    TBolRegistro &NumeroBrancos(const QString &valor, int n);
    // Written as given.
    TBolRegistro &Literal(const QString &valor);
    TBolRegistro &Brancos(int n) { return Literal(QString(n, u' ')); }
    TBolRegistro &Zeros(int n) { return Literal(QString(n, u'0')); }
    // Whole cents with leading zeros.
    TBolRegistro &Valor(TBolMoeda valor, int n);
    // "ddmmyy", or "000000" for an empty date.
    TBolRegistro &Data6(const QDate &data);
    // "ddmmyyyy", or "00000000" for an empty date.
    TBolRegistro &Data8(const QDate &data);

    // Next position, counted from 1.
    int Posicao() const { return int(m_texto.size()) + 1; }
    QString Linha() const;

private:
    int m_tamanho;
    QString m_texto;
};

// Positions `de` to `ate` of a line, counted from 1; shorter when the line is.
inline QString Campo(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// Shared codes of many banks.
QString CodigoInscricao400(TTipoInscricao tipo);   // "01", "02", "03"
TTipoInscricao InscricaoDeCodigo(const QString &codigo, const QString &fisica, const QString &juridica);
QString CodigoAceite(TAceiteDocumento aceite);      // "A" or "N"
// "Titulo não pertence ao banco %s - %s" unless the title's bank is `codigo`.
void ExigirBancoDoTitulo400(const TBolTitulo &titulo, const QString &codigo, const QString &nome);
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void FalharOcorrenciaRemessa(const TBolTitulo &titulo);

// The short code of a document kind that most slips print ("DM", "NP" …);
// empty for kinds without one.
QString SiglaEspecie(TEspecieDocumento especie);
// "ddmmyyyy" of a return file; eight zeros (a date the bank has not set yet)
// give an empty date.
QDate LerData8OuVazia(const QString &texto);

// Texts of a bank's occurrence and rejection codes.
struct TBolTextoCodigo {
    int codigo;
    const char16_t *texto;
};
// Empty for a code not in the table.
QString TextoDoCodigo(std::span<const TBolTextoCodigo> tabela, int codigo);
