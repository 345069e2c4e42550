// Building and reading fixed-width CNAB records (400 and 240 characters).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>

#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolMoeda.h"
#include "bank_slips/BolTipos.h"

class TBolContaBancaria;
class TBolRemessa;
class TBolTitulo;

// One record, field after field; Linha() checks the record's length.
class TBolRegistro
{
public:
    explicit TBolRegistro(int tamanho) : m_tamanho(tamanho) { m_texto.reserve(tamanho); }

    // Right-aligned, zero-filled on the left; never cut (NumeroSemCorte).
    TBolRegistro &Numero(const QString &valor, int n);
    TBolRegistro &Numero(qint64 valor, int n) { return Numero(QString::number(valor), n); }
    // Left-aligned, blank-filled on the right, first characters kept.
    TBolRegistro &Texto(const QString &valor, int n);
    // A document field (the firm's own number, the document number):
    // left-aligned, blank-filled on the right, never cut — the return gives
    // it back to find the receivable.
    TBolRegistro &Documento(const QString &valor, int n);
    // Left-aligned, zero-filled on the right; never cut.
    TBolRegistro &TextoZeros(const QString &valor, int n);
    // Right-aligned, blank-filled on the left.
    TBolRegistro &NumeroBrancos(const QString &valor, int n);
    // Written as given.
    TBolRegistro &Literal(const QString &valor);
    TBolRegistro &Brancos(int n) { return Literal(QString(n, u' ')); }
    TBolRegistro &Zeros(int n) { return Literal(QString(n, u'0')); }
    // Whole cents with leading zeros; a negative amount or one longer than
    // the field fails with EBolNumeroLongo.
    TBolRegistro &Valor(TBolMoeda valor, int n);
    // "ddmmyy", or "000000" for an empty date.
    TBolRegistro &Data6(const QDate &data);
    // "ddmmyyyy", or "00000000" for an empty date.
    TBolRegistro &Data8(const QDate &data);
    // The account as CNAB 240 headers and segments carry it: agency (5),
    // its digit (1), account (12), its digit (1).
    TBolRegistro &Conta240(const TBolContaBancaria &conta);
    // Positions 73 to 157 of a CNAB 240 file header: the assignor's name,
    // `nomeBanco`, blanks, "1" (a remittance), the file's date, `hora` (six
    // places) and the file's number.
    TBolRegistro &GeracaoArquivo240(const TBolRemessa &remessa, const TBolTitulo &primeiro, const QString &nomeBanco,
                                    const QString &hora);
    // Positions 74 to 199 of a CNAB 240 batch header: the assignor's name,
    // two messages of 40 places (blank when not given), the file's number
    // and date.
    TBolRegistro &CedenteELote240(const TBolRemessa &remessa, const TBolTitulo &primeiro, const QString &mensagem1 = {},
                                  const QString &mensagem2 = {});
    // Positions 78 to 117 of a CNAB 240 P segment: due date, value, the
    // collecting agency with its digit (`agenciaCobradora`, six places), the
    // kind's code (`especie`), acceptance and issue date.
    TBolRegistro &VencimentoEEmissao240(const TBolTitulo &titulo, const QString &agenciaCobradora, const QString &especie);
    // Positions 118 to 141 of a P segment, interest by the day: "1", its
    // date and amount when the title has interest, else `semJuros` and zeros.
    TBolRegistro &JurosDiarios240(const TBolTitulo &titulo, const QString &semJuros);
    // Positions 142 to 220 of a P segment: the discount ("1", date and
    // amount, or "0" and zeros), IOF, rebate and the firm's own number.
    TBolRegistro &DescontoEAbatimento240(const TBolTitulo &titulo);
    // Positions 221 to 227 of a P segment, counted in days after the due
    // date: protest ("1" and two digits, else `semProtesto` and "00") and
    // write-off ("1" and three digits, else "2" and "000").
    TBolRegistro &ProtestoEBaixa240(const TBolTitulo &titulo, const QString &semProtesto);
    // Positions 47 to 100 of a CNAB 400 remittance header: the assignor's
    // name of the first title, its account's bank code, `nomeBanco` and
    // the date.
    TBolRegistro &CedenteEBanco400(const TBolTitulo &primeiro, const QString &nomeBanco, const QDate &data);
    // Positions 161 to 234 of a CNAB 400 detail: interest per day, discount
    // date and amount, IOF, rebate, and the payer's inscription kind and number.
    TBolRegistro &EncargosESacado400(const TBolTitulo &titulo);

    // Positions 275 to 351 of most CNAB 400 details: the payer's address
    // (40 places), district (12), CEP, city and state.
    TBolRegistro &Endereco400(const TBolTitulo &titulo);
    // Positions 235 to 351 of the CNAB 400 detail that 001 has and 748 and
    // 756 follow: the payer's name, his address, `bairro` (15 places), CEP,
    // city and state.
    TBolRegistro &NomeEEndereco400(const TBolTitulo &titulo, const QString &bairro);

    // Next position, counted from 1.
    int Posicao() const { return int(m_texto.size()) + 1; }
    QString Linha() const;

private:
    int m_tamanho;
    QString m_texto;
};

// A CNAB 400 remittance header written up to position 26: "0", "1",
// "REMESSA", "01", "COBRANCA" and blanks.
TBolRegistro CabecalhoRemessa400();

// Positions `de` to `ate` of a line, counted from 1; shorter when the line is.
inline QString Campo(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// One record of a return file as its reader sees it: the fields by
// position and, when a field does not read, a message that names the
// record's line and the field ("Linha 3, campo ValorDocumento (posições
// 153 a 165): …"), so a damaged file is found and mended at the bank.
class TBolLinha
{
public:
    // `indice`: the record's place in the file, from 0.
    TBolLinha(const QString &texto, qsizetype indice) : m_texto(texto), m_numero(indice + 1) {}

    const QString &Texto() const { return m_texto; }
    qsizetype Numero() const { return m_numero; }
    QString Campo(int de, int ate) const { return ::Campo(m_texto, de, ate); }

    // `ler` applied to the field's text; its failure carries line and field.
    template <class F>
    auto Ler(int de, int ate, const char16_t *nome, F &&ler) const -> decltype(ler(QString()))
    {
        try {
            return ler(Campo(de, ate));
        } catch (const EBolErro &e) {
            Falhar(de, ate, nome, e.Mensagem());
        }
    }
    qint64 Inteiro(int de, int ate, const char16_t *nome) const { return Ler(de, ate, nome, LerInteiro); }
    TBolMoeda Valor(int de, int ate, const char16_t *nome) const { return Ler(de, ate, nome, LerValorCentavos); }
    // Blanks give zero; anything else must be a number.
    TBolMoeda ValorOuZero(int de, int ate, const char16_t *nome) const;
    QDate Data6(int de, int ate, const char16_t *nome) const { return Ler(de, ate, nome, LerData6); }
    QDate Data8(int de, int ate, const char16_t *nome) const { return Ler(de, ate, nome, LerData8); }

    [[noreturn]] void Falhar(int de, int ate, const char16_t *nome, const QString &motivo) const;

private:
    const QString &m_texto;
    qsizetype m_numero;
};

inline QString Campo(const TBolLinha &linha, int de, int ate) { return linha.Campo(de, ate); }

// Shared codes of many banks.
QString CodigoInscricao400(TTipoInscricao tipo);   // "01", "02", "03"
TTipoInscricao InscricaoDeCodigo(const QString &codigo, const QString &fisica, const QString &juridica);
QString CodigoAceite(TAceiteDocumento aceite);      // "A" or "N"
// "Titulo não pertence ao banco %s - %s" unless the title's bank is `codigo`.
void ExigirBancoDoTitulo400(const TBolTitulo &titulo, const QString &codigo, const QString &nome);
// The code of a command that every layout here writes alike: "01"
// register, "02" write off, "04" and "05" grant and cancel a rebate, "06"
// change the due date, "09" protest; empty for any other, which each bank
// codes itself.
QString CodigoOcorrenciaComum(TTipoOcorrencia ocorrencia);
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void FalharOcorrenciaRemessa(const TBolTitulo &titulo);
// One command a bank codes itself, and its code.
struct TBolCodigoOcorrencia
{
    TTipoOcorrencia ocorrencia;
    const char *codigo;
};
// The code of the title's command in a bank's file: the common one, else the
// bank's own from `proprios`; a command with neither fails
// (FalharOcorrenciaRemessa) rather than reach the bank as another one.
QString CodigoOcorrenciaDoBanco(const TBolTitulo &titulo, std::initializer_list<TBolCodigoOcorrencia> proprios);

// The title's instruction lines as one text, each followed by CR LF.
QString InstrucoesEmTexto(const TBolTitulo &titulo);

// The trailer of a CNAB 400 remittance: "9", blanks and the record's
// number (the file's line count).
QString TrailerRemessa400(qsizetype numero);

// The short code of a document kind that most slips print ("DM", "NP" …);
// empty for kinds without one.
QString SiglaEspecie(TEspecieDocumento especie);
// "ddmmyyyy" of a return file; eight zeros (a date the bank has not set yet)
// give an empty date.
QDate LerData8OuVazia(const QString &texto);
// "ddmmyy" alike: six zeros, and with `brancoVazio` blanks too, give an
// empty date.
QDate LerData6OuVazia(const QString &texto, bool brancoVazio = false);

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
// to the reader of that length. A file of 240 or 400 whose length has no
// reader while the other has one is refused saying which layout the
// program reads for the bank (`codigo`, `nome`); any other length with
// "Tamanho de registro inválido".
bool LerRetornoPorTamanho(TBolRemessa &remessa, const QStringList &linhas, const TBolLeitorRetorno &ler240,
                          const TBolLeitorRetorno &ler400, const QString &codigo = {}, const QString &nome = {});
// How a bank checks the header of its CNAB 400 return; the banks differ in
// the order of the checks and in what their messages say.
struct TBolRegrasRetorno400 {
    QString Codigo;   // positions 77-79 must hold it ("Este não é um retorno de cobrança do banco …")
    QString Nome;     // the bank's name in that message
    // The header's length (400, else laOutro and "Tamanho de registro
    // diferente de 400 bytes…") checked before or after the return mark, or
    // not at all where the bank's entry has already refused other lengths.
    enum TTamanho { TamanhoAntesDaMarca, TamanhoDepoisDaMarca, SemTamanho } Tamanho = TamanhoAntesDaMarca;
    bool CitarLayout = false;        // the mark's message ends "… com layout CNAB400"
    bool AceitarCedilha = false;     // "02RETORNO01COBRANÇA" is a mark as well
    bool AceitarEmprestimo = false;  // so is "02RETORNO04EMPRESTIMO"; the first 26 characters, trimmed, go to TipoRetorno
    int MinimoLinhas = 1;            // fewer lines give the empty-return message
    bool LerData = true;             // the file's date from positions 95-100 ("ddmmyy")
    bool DataVaziaSeZeros = false;   // "000000" there is no date rather than a bad one
};

// The header of a CNAB 400 return and the assignor name it carries (47-76, trimmed).
struct TBolCabecalho400 {
    TBolLinha Linha;
    QString NomeCedente;
};

// Every record of a CNAB 400 file carries its place in positions 395-400
// (the header 1, then on without gaps): a record lost, doubled or moved is
// refused with its line.
void ConferirSequencia400(const QStringList &linhas);

// The head of every CNAB 400 return reader: clears the titles, refuses an
// empty file, checks the header as `regras` say (length, return mark,
// bank) and the records' sequence, sets the layout and reads the file's date.
TBolCabecalho400 LerCabecalhoRetorno400(TBolRemessa &remessa, const QStringList &linhas, const TBolRegrasRetorno400 &regras);

// The assignor of a CNAB 400 return detail as every bank reads it: the kind
// (2-3, "01" person, "02" company) and number (4-17) of its inscription,
// the header's bank (77-79) and the header's assignor name.
void LerCedenteRetorno400(const TBolLinha &detalhe, const TBolCabecalho400 &cabecalho, TBolTitulo &titulo);

// The details of a CNAB 400 return: each line between the header and the
// trailer whose record type (its first character) is one of `tipos`, handed
// to `ler` with a new title whose assignor is already read
// (LerCedenteRetorno400); `ler` adds the title to the return where it keeps it.
void LerDetalhesRetorno400(const QStringList &linhas, const TBolCabecalho400 &cabecalho,
                           const std::function<void(const TBolLinha &detalhe, TBolTitulo &titulo)> &ler,
                           QStringView tipos = u"1");

// The amounts that CNAB 400 returns carry in the same places; each bank
// reads its own choice of them.
enum TBolValorRetorno400 : unsigned {
    vrDocumento = 1u << 0,        // 153-165 ValorDocumento
    vrDespesaCobranca = 1u << 1,  // 176-188 ValorDespesaCobranca
    vrIOF = 1u << 2,              // 215-227 ValorIOF
    vrAbatimento = 1u << 3,       // 228-240 ValorAbatimento
    vrDesconto = 1u << 4,         // 241-253 ValorDesconto
    vrRecebido = 1u << 5,         // 254-266 ValorRecebido
    vrMoraJuros = 1u << 6,        // 267-279 ValorMoraJuros
    vrOutrosCreditos = 1u << 7,   // 280-292 ValorOutrosCreditos
};
// Reads the amounts named in `valores`; those also in `brancoEhZero` are
// zero when blank.
void LerValoresRetorno400(const TBolLinha &detalhe, TBolTitulo &titulo, unsigned valores, unsigned brancoEhZero = 0);

// Positions 111 to 351 of the CNAB 400 detail that banks 341 (and with it
// 000) and 409 write alike: document number, due date, value, bank,
// "00000", kind, acceptance, issue date, the four digits of the two
// instructions, interest, discount date and value, IOF, rebate, and the
// payer: inscription, name, ten places of `preenchimento`, address,
// district, CEP, city and state.
void DocumentoESacado400(TBolRegistro &registro, const TBolTitulo &titulo, const QString &especie, const QString &instrucoes,
                         QChar preenchimento);

// How a bank writes its CNAB 400 remittance.
struct TBolLayoutRemessa400 {
    QString Codigo;   // every title must be of this bank (ExigirBancoDoTitulo400)
    QString Nome;
    // The header, from the first title.
    std::function<QString(const TBolTitulo &primeiro)> Cabecalho;
    // Adds the records of the title at `indice` to `arquivo`, the file so far.
    std::function<void(const TBolTitulo &titulo, int indice, QStringList &arquivo)> Detalhes;
    // The trailer, line `numero` of the file; TrailerRemessa400 when not set.
    std::function<QString(qsizetype numero)> Trailer;
};
// "Título 2 (nosso número 12346, seu número 1002)": the title at `indice`
// of a remittance as its messages name it.
QString IdentificacaoTitulo(const TBolTitulo &titulo, int indice);
// Runs `escrever`, which writes the records of the title at `indice`; a
// number or amount too long for its field fails naming the title and,
// when it is one of the title's own, the field.
void EscreverTitulo(const TBolTitulo &titulo, int indice, const std::function<void()> &escrever);

// A bank's CNAB 400 remittance: the header, the records of each title
// (checked to be of the bank first) and the trailer. The file is built
// aside and handed over whole, so a title refused half-way leaves
// `linhas` empty.
bool MontarRemessa400(const TBolRemessa &remessa, QStringList &linhas, const TBolLayoutRemessa400 &layout);

// A bank's remittance writer of one layout.
using TBolGeradorRemessa = std::function<bool(const TBolRemessa &remessa, QStringList &linhas)>;
// A bank's GerarRemessa: the writer of the remittance's layout; false, with
// nothing written, for a layout the bank has no writer for.
bool GerarRemessaPorLayout(const TBolRemessa &remessa, QStringList &linhas, const TBolGeradorRemessa &gerar240,
                           const TBolGeradorRemessa &gerar400);

// The CNAB 240 reader of a bank that has none: "A leitura de arquivo de
// retorno do banco <codigo> - <nome> não está disponível para o layout
// CNAB240", rather than a file taken as read with no title in it.
TBolLeitorRetorno RetornoCnab240Indisponivel(const QString &codigo, const QString &nome);
