// Building and reading fixed-width CNAB records (400 and 240 characters).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "bank_slips/BolMoeda.h"
#include "bank_slips/BolTipos.h"

class TBolRemessa;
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
// The same for a code as read from a file: two blanks give an empty text,
// anything else that is not a number the conversion message.
QString TextoDoCodigoLido(std::span<const TBolTextoCodigo> tabela, const QString &codigo);

// A bank's return reader of one record length.
using TBolLeitorRetorno = std::function<bool(TBolRemessa &remessa, const QStringList &linhas)>;
// The start of a bank's LerRetorno: clears the titles, refuses an empty
// file, sets the layout from the first record's length and hands the file
// to the reader of that length; a length without a reader is refused with
// "Tamanho de registro inválido".
bool LerRetornoPorTamanho(TBolRemessa &remessa, const QStringList &linhas, const TBolLeitorRetorno &ler240,
                          const TBolLeitorRetorno &ler400);
// The checks at the head of a CNAB 400 return, each bank making them in
// its own order.
// Clears the titles and refuses an empty file; the header line.
const QString &CabecalhoRetorno400(TBolRemessa &remessa, const QStringList &linhas);
// A header that is not 400 long sets the layout laOutro and is refused;
// otherwise the layout is laCNAB400.
void ConferirTamanho400(TBolRemessa &remessa, const QString &cabecalho);
// "<file> não é um arquivo de retorno de cobrança" (`citarLayout`: "… com
// layout CNAB400") unless the header starts with "02RETORNO01COBRANCA".
void ConferirMarcaRetorno400(const TBolRemessa &remessa, const QString &cabecalho, bool citarLayout);
// "Este não é um retorno de cobrança do banco …" unless positions 77-79
// hold `codigo`.
void ConferirBancoRetorno400(const QString &cabecalho, const QString &codigo, const QString &nome);

// A bank's remittance writer of one layout.
using TBolGeradorRemessa = std::function<bool(const TBolRemessa &remessa, QStringList &linhas)>;
// A bank's GerarRemessa: the writer of the remittance's layout; false, with
// nothing written, for a layout the bank has no writer for.
bool GerarRemessaPorLayout(const TBolRemessa &remessa, QStringList &linhas, const TBolGeradorRemessa &gerar240,
                           const TBolGeradorRemessa &gerar400);

// For a bank without a CNAB 240 return: the file is recognised and left unread.
bool RetornoNaoLido(TBolRemessa &remessa, const QStringList &linhas);
