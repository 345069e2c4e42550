// The frame shared by the SPED Fiscal (EFD ICMS/IPI) and EFD-Contribuições
// files: the period checks, the layout version of the period, the line writer
// with its buffer, the per-block line counters, the tally of lines per record
// and block 9.
//
// Every record writer builds its line as the record id and its fields joined
// by "|" and hands it to `w`, which normalises the line, counts it and keeps
// it in the buffer; the buffer goes to the file 1,000 lines at a time and, once
// block 9 has begun, line by line. The file is written in ISO-8859-1 with
// CR LF under a temporary name beside the chosen one and takes its name only
// when the run is concluded, so a run that stops keeps the previous file.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

// Layout version (COD_VER) in force for a file whose period ends on `fim`;
// empty when this program does not write that layout (one it has no table
// of, or a period after the newest layout it knows).
QString CodVerSped(bool contribuicoes, const QDate &fim);
// Why no file can be written for a period ending on `fim`: the layout
// missing, or the newest period known; empty when the layout is written.
QString MotivoSemLeiauteSped(bool contribuicoes, const QDate &fim);

// The checks made before any file is touched: "Data inicial não pode ser
// maior que data atual.", "Data inicial não pode ser maior que final.", and
// the layout of the period (MotivoSemLeiauteSped).
void ValidaPeriodoSped(bool contribuicoes, const QDate &inicio, const QDate &fim);

class tSpedArquivo
{
public:
    // The block letters, in the order of `contadorBloco`.
    static constexpr const char *Blocos = "019ABCDEFGHIKMP";

    tSpedArquivo() = default;
    ~tSpedArquivo();
    tSpedArquivo(const tSpedArquivo &) = delete;
    tSpedArquivo &operator=(const tSpedArquivo &) = delete;

    // Progress of the writer: the text and whether the status window shows it
    // too (without it only the form's label does).
    std::function<void(const QString &texto, bool janela)> aoStatus;

    // Starts the output under a temporary name beside `caminho`; a file that
    // cannot be created stops the run ("Não foi possível gerar o arquivo que
    // receberá as informações.\nPressione \"OK\" e tente novamente.").
    void Abre(const QString &caminho);
    // Writes what is buffered and gives the file its name, replacing an
    // earlier one. A failure stops the run with its message.
    void Conclui();
    // Drops the temporary file; the file of the chosen name stays as it was.
    void Descarta();

    // Normalises, counts and buffers one line; `posicao` -1 appends, another
    // inserts it there. An id of no known block stops the run.
    void w(const QString &linha, int posicao = -1);
    // Takes out the buffered line at `posicao` (not yet in the file) and
    // uncounts it.
    void RetiraLinha(int posicao);
    // Writes the buffered lines to the file and tallies them per record.
    void limpaListaEmArquivo();
    // Block 9: 9001, one 9900 per record written, 9990 and 9999.
    void p9999();

    // The line as `w` puts it in the file.
    static QString Normaliza(const QString &linha);
    static QString fData(const QDate &data);
    static QString fStr(const QString &texto);
    // Amount with `casas` decimals, "," as the separator and no thousands
    // separator, as both layouts ask whatever the workstation's locale.
    static QString fValor(Currency valor, int casas = 2);
    // The same text written at `saida` (which moves past it): at most
    // 22 + `casas` characters.
    static void EscreveValor(Currency valor, int casas, QChar *&saida);

    int contadorBloco(QChar bloco) const;
    // Lines per record id already in the file, ordered by id.
    const QMap<QString, int> &gradeRegistros() const { return grade_; }
    const QStringList &listaLinhas() const { return linhas_; }
    int linhasGravadas() const { return gravadas_; }
    int totalLinhas() const { return gravadas_ + int(linhas_.size()); }
    bool fimArquivo() const { return fim_; }
    // How many times the buffer went to the file.
    int descargas() const { return descargas_; }
    // The temporary file being written (empty before Abre).
    QString arquivoTemporario() const;

private:
    static int indiceBloco(QChar bloco);
    void status(const QString &id);

    std::unique_ptr<QSaveFile> arquivo_;
    QString caminho_;
    QStringList linhas_;
    int gravadas_ = 0;
    int descargas_ = 0;
    bool fim_ = false;
    std::array<int, 15> contadores_{};
    QMap<QString, int> grade_;
};
