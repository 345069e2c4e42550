// The CNAB 240 frame shared by the banks that use it: one batch of titles
// between the file and batch headers and trailers, and the return walk over
// T and U segments. A bank module derives a layout from TBolCnab240 and
// fills in its records; the order, counts and checks live here.
#pragma once

#include <QString>
#include <QStringList>

#include "bank_slips/BolCnab.h"
#include "bank_slips/BolTitulo.h"

class TBolRemessa;

class TBolCnab240
{
public:
    virtual ~TBolCnab240() = default;

    // ---- remittance ----
    // Clears `linhas` and adds file header, batch header, the segments of
    // every title, batch trailer and file trailer. Each record must be 240
    // characters long.
    bool GerarRemessa(const TBolRemessa &remessa, QStringList &linhas) const;

    // ---- return ----
    // Clears the titles; refuses an empty file or a first line that is not
    // 240 long; VerificarCabecalhos, LerCabecalhos, then the walk: from the
    // third line up to the file trailer (record type 9, which must follow a
    // batch trailer, type 5; a file without them is refused as incomplete,
    // and so is one whose trailer counts disagree with its records),
    // a T segment starts a fresh title, a U segment right after it
    // completes it (or, alone, fills a fresh one), and a copy joins the
    // list. Any other record is passed over.
    bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const;

protected:
    // "001", written in positions 1-3 and checked on return.
    virtual QString CodigoBanco() const = 0;
    // The name used in the bank messages ("BANCO DO BRASIL").
    virtual QString NomeBanco() const = 0;

    // Fails when the title does not belong to this bank. The first title is
    // checked before anything is written, each title before its segments.
    virtual void VerificarTitulo(const TBolTitulo &titulo) const;

    virtual QString CabecalhoArquivo(const TBolRemessa &remessa, const TBolTitulo &primeiro) const = 0;
    virtual QString CabecalhoLote(const TBolRemessa &remessa, const TBolTitulo &primeiro) const = 0;
    // The segments of the title at `indice` (from 0); `sequencial` is the
    // batch record number of its first segment (1 for the first title).
    virtual QStringList Segmentos(const TBolTitulo &titulo, int indice, int sequencial) const = 0;
    // `linhasAntes`: lines already written (headers and segments).
    virtual QString TrailerLote(const TBolRemessa &remessa, int linhasAntes, int titulos) const = 0;
    // `totalLinhas`: lines of the whole file, this trailer included.
    virtual QString TrailerArquivo(const TBolRemessa &remessa, int totalLinhas, int titulos) const = 0;

    // The checks on the file and batch headers, with the usual messages:
    // position 143 "2", positions 1-3 the bank code, position 8 "0", batch
    // header positions 9-11 "T01".
    virtual void VerificarCabecalhos(const TBolRemessa &remessa, const QStringList &linhas) const;
    // Reads the file-level data: the assignor of the file header into
    // `modelo` and the file's date and number into the remittance object.
    virtual void LerCabecalhos(TBolRemessa &remessa, const QStringList &linhas, TBolTitulo &modelo) const = 0;
    // Fills a fresh title from a T segment; `modelo` holds the file header's data.
    virtual void LerSegmentoT(const TBolLinha &linha, const TBolTitulo &modelo, TBolTitulo &titulo) const = 0;
    virtual void LerSegmentoU(const TBolLinha &linha, TBolTitulo &titulo) const = 0;
    // A U segment this bank does not read (some banks send short ones).
    virtual bool IgnorarSegmentoU(const QString &linha) const { Q_UNUSED(linha); return false; }

    // The counts of a return's trailers up to the file trailer at `fim`:
    // each batch trailer (type 5, 18-23) the records from its batch header
    // to itself, the file trailer the batches (18-23) and all records of
    // the file (24-29). A record lost or doubled is refused with its line.
    static void ConferirContagens(const QStringList &linhas, qsizetype fim);

    // The file header checks of VerificarCabecalhos, without the batch mark.
    void VerificarCabecalhoArquivo(const TBolRemessa &remessa, const QStringList &linhas) const;

    // Helpers for the segments.
    static QString CodigoInscricao(TTipoInscricao tipo, const QString &outro);   // "1", "2" or `outro`
    static QString SegmentoDe(const QString &linha) { return linha.mid(13, 1); }

    // The codes most banks share on this layout.
    static QString CodigoMovimento(const TBolTitulo &titulo);
    // The slip's issuer: `banco` and `cliente` for "bank issues" and
    // "client issues" (banks differ there), "41" and "52" for the others.
    static QString CodigoEmissao(const TBolTitulo &titulo, const QString &banco, const QString &cliente);
    static QString CodigoEspecie(TEspecieDocumento especie);
    static TTipoOcorrencia OcorrenciaRetorno(int codigo);

    // Positions 1-32 of the file header: the bank, batch "0000", record
    // "0", blanks and the assignor's inscription (kind "1", "2" or "3" and
    // its 14 digits).
    TBolRegistro InicioCabecalhoArquivo(const TBolTitulo &primeiro) const;
    // Positions 1-33 of the batch header: the bank, batch "0001", record
    // "1", operation "R", service "01", `versao` (positions 12-17: the
    // bank's layout version between its blanks or zeros) and the assignor's
    // inscription (kind and 15 digits).
    TBolRegistro InicioCabecalhoLote(const TBolTitulo &primeiro, const QString &versao) const;

    // The file's time, "hhmmss", or zeros without a file date.
    static QString HoraDoArquivo(const TBolRemessa &remessa);

    // Positions 1-17 of a segment: the bank, batch "0001", record "3", the
    // record number in the batch, the segment letter, a blank and the
    // movement code.
    TBolRegistro InicioSegmento(int sequencial, QChar segmento, const QString &movimento) const;
    // Positions 1 to 153 of a Q segment: its start (InicioSegmento) and the
    // payer with his address; no guarantor. The bank adds the rest.
    TBolRegistro SegmentoQ(int sequencial, const QString &movimento, const TBolTitulo &titulo) const;
    // Positions 1-23 of the batch trailer: the bank, batch "0001", record
    // "5", blanks and the batch's record count.
    TBolRegistro InicioTrailerLote(int linhasAntes) const;
    // The file trailer of a file with one batch: bank, "9999", "9",
    // blanks, one batch and the file's line count.
    QString TrailerArquivoUmLote(int totalLinhas) const;
    // The assignor of a file header in the usual positions: inscription
    // (18, 19-32), bank (1-3), branch and account with their digits
    // (53-71) and name (73-102). The assignor code is the bank's own.
    static void LerCedenteDoCabecalho(const QString &cabecalho, TBolTitulo &modelo);
    // The file's date (192-199) and number (184-191) from the batch header.
    static void LerDataENumeroDoLote(TBolRemessa &remessa, const QStringList &linhas);

    // The T segment fields in the common positions: the firm's number
    // (106-130), the value (82-96), the file header's assignor from
    // `modelo`, the charges (199-213) and the rejection reasons (214-223).
    static void LerTituloSegmentoT(const TBolLinha &linha, const TBolTitulo &modelo, TBolTitulo &titulo);
    // The values of a U segment in the common positions: interest,
    // discount, rebate, IOF, (paid value, 78-92, when `comValorRecebido`),
    // other expenses and credits and the occurrence date.
    static void LerValoresSegmentoU(const TBolLinha &linha, TBolTitulo &titulo, bool comValorRecebido);
};
