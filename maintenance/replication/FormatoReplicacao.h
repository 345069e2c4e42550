// The register package's table files: one file per table, Windows-1252 text
// with CR LF line ends, every line scrambled whole (Embaralha, start 0).
// Line 1 names the columns with their type letters ("F|CODIGO|N|NOME|C|"),
// the other lines hold whole rows ("R|1|SANTOS|SP|R|2|BAURU|SP|"), a line
// being written once it passes 500 characters. One value form whatever the
// workstation's locale: decimal comma without thousands, dates
// dd/MM/yyyy HH:mm:ss; NULL travels as "null", a "|" inside a value as "¦".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

namespace replicacao {

// Start value of the substitution on both sides.
inline constexpr int kInicioEmbaralha = 0;
// A line is written once it is longer than this.
inline constexpr int kLimiteLinha = 500;

// "òù": the column is not sent for this row (the destination keeps its value).
QString MarcaOmitida();

struct ColunaArquivo
{
    QString nome;   // upper-cased
    QChar letra;    // C, N, I, D, T
};

// The letter of a catalogue type (ODBC DATA_TYPE as SQL_CarregaColunas gives
// it): 1, 12 "C"; 2, 3 "N"; 4, 5, -5 "I"; 11, 9 "D"; -1 "T". A null QChar for
// a type that cannot travel.
QChar LetraDoTipo(int dataType);

// A value as written under its letter: "null" for NULL; text with "|" as "¦"
// (a line break of a "C" value as a blank); "T" trimmed with its line breaks
// as 0xEC (CR LF and LF CR as 0xEC and a blank); numbers with a decimal
// comma; date-times as dd/MM/yyyy HH:mm:ss, dates as dd/MM/yyyy.
QString TextoDoValor(QChar letra, const QVariant &valor);

// A value as read back, before its letter applies: double quotes and
// backquotes become blanks, then trimmed.
QString LimpaValor(const QString &texto);

// What a read value means under its letter.
struct ValorLido
{
    bool omitido = false;   // the skip marker
    QVariant valor;         // null QVariant for NULL
    bool ok = true;         // false: the text does not parse as the letter says
};
ValorLido InterpretaValor(QChar letra, const QString &textoLimpo);

// The column line ("F|NOME|L|..."), unscrambled.
QString LinhaColunas(const QList<ColunaArquivo> &colunas);

// Writes one table file: the column line, then rows packed into lines.
class EscritorTabela
{
public:
    explicit EscritorTabela(QIODevice &saida) : saida_(saida) {}
    void colunas(const QList<ColunaArquivo> &colunas);
    // One row, its values already as written (TextoDoValor or the marker).
    void linha(const QStringList &valores);
    // Writes the row line in progress, if any.
    void termina();
    // False once a write failed.
    bool ok() const { return ok_; }

private:
    void escreve(const QString &linha);
    QIODevice &saida_;
    QString atual_;
    bool ok_ = true;
};

// The lines of a table file, each trimmed and unscrambled.
QStringList LinhasDoArquivo(const QByteArray &conteudo);

// The column line taken apart; false when it is not one ("F|" and pairs).
bool LeColunas(const QString &linha, QList<ColunaArquivo> &colunas);

// The rows of a row line ("R|…"), each a list of raw values in column order.
// False when the line does not begin with "R|" or a row lacks values.
bool LeLinhas(const QString &linha, int nColunas, QList<QStringList> &linhas);

// --- the package settings file and its signature ---------------------------

// "9.5/" + the trimmed build flag MD5_Orvan of this database.
QString IndicadorLocal();

// What conf.ini says of a package besides its signature: the application
// indicator, the origin (its CNPJ digits), the package's number in the
// origin's sequence and its date and time (ISO).
struct CabecalhoPacote
{
    QString indicador;
    QString origem;
    qint64 sequencia = 0;
    QString data;
};

// HMAC-SHA256 under `chave` (hex, lower case) over the whole header and every
// table file of the package: its name and the SHA-256 of its bytes, in
// ascending name order. Files are given by path.
QString AssinaturaPacote(const QString &chave, const CabecalhoPacote &cabecalho, const QStringList &arquivos);
// Compares two signatures in time that does not depend on where they differ.
bool AssinaturasIguais(const QString &a, const QString &b);

} // namespace replicacao
