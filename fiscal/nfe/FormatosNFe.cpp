#include "fiscal/nfe/FormatosNFe.h"

#include "bank_slips/BolTexto.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <memory>
#include <string_view>

namespace {

// The file being written: QSaveFile keeps the lines in a temporary file in
// the same folder and renames it over the final name on commit, after
// forcing it to the disk. A scratch file goes the same way through a
// temporary file of its own, without the forcing.
struct ArquivoSaida
{
    std::unique_ptr<QSaveFile> arquivo;
    std::unique_ptr<QTemporaryFile> rascunho;
    QFileDevice *aberto() const { return arquivo ? static_cast<QFileDevice *>(arquivo.get()) : rascunho.get(); }
    QString nome;
    qint64 escritos = 0;
    bool falhou = false;
    // lines not yet handed to the file, written out a block at a time
    QByteArray pendente;
};

constexpr qsizetype kBloco = 64 * 1024;

// Hands the pending lines to the file; false (and the file marked failed)
// when the write fell short.
bool despeja(ArquivoSaida &s)
{
    if (s.pendente.isEmpty()) return !s.falhou;
    if (!s.falhou && s.aberto()->write(s.pendente) == s.pendente.size())
        s.escritos += s.pendente.size();
    else
        s.falhou = true;
    // emptied keeping its room: the next block fills the same buffer
    s.pendente.truncate(0);
    return !s.falhou;
}

// After a line has been appended to the pending ones (with its line end).
bool linhaAcrescentada(ArquivoSaida &s) { return s.pendente.size() < kBloco ? !s.falhou : despeja(s); }

constexpr std::string_view kFimDeLinha = "\r\n";

ArquivoSaida &saida()
{
    static ArquivoSaida s;
    return s;
}

const char *const kTabelaIBGE = "AC12;AL27;AM13;AP16;BA29;CE23;DF53;ES32;GO52;MA21;MT51;MS50;MG31;PA15;PB25;PR41;PE26;PI22;"
                                "RN24;RS43;RJ33;RO11;RR14;SC42;SE28;SP35;TO17;";

} // namespace

bool AbreArquivoNFe(const QString &arquivo, bool rascunho)
{
    DescartaArquivoNFe();
    ArquivoSaida &s = saida();
    s.nome = arquivo;
    s.escritos = 0;
    s.falhou = false;
    s.pendente.clear();
    s.pendente.reserve(kBloco + 4096);
    bool aberto = false;
    if (rascunho) {
        s.rascunho = std::make_unique<QTemporaryFile>(arquivo + QStringLiteral(".XXXXXX"));
        aberto = s.rascunho->open();
    } else {
        s.arquivo = std::make_unique<QSaveFile>(arquivo);
        // the rename replaces the file even where the folder is shared with UniNFe
        s.arquivo->setDirectWriteFallback(false);
        aberto = s.arquivo->open(QIODevice::WriteOnly);
    }
    if (!aberto) {
        s.arquivo.reset();
        s.rascunho.reset();
        s.nome.clear();
        return false;
    }
    return true;
}

bool EscreveLinhaNFe(const QString &linha)
{
    ArquivoSaida &s = saida();
    if (!s.aberto() || s.falhou) return false;
    AcrescentaWindows1252(s.pendente, linha);
    s.pendente.append(kFimDeLinha.data(), qsizetype(kFimDeLinha.size()));
    return linhaAcrescentada(s);
}

bool EscreveLinhaNFe(const tRegistroNFeTxt &registro, std::span<const tValorNFeTxt> valores)
{
    ArquivoSaida &s = saida();
    if (!s.aberto() || s.falhou) return false;
    AcrescentaLinhaNFeTxt(s.pendente, registro, valores, kFimDeLinha);
    return linhaAcrescentada(s);
}

bool FechaArquivoNFe()
{
    ArquivoSaida &s = saida();
    if (!s.aberto()) return false;
    despeja(s);
    // a short write can go unreported until the data reaches the disk: the
    // size on disk must be every byte written
    if (!s.falhou && (!s.aberto()->flush() || s.aberto()->size() != s.escritos)) s.falhou = true;
    bool ok = false;
    if (s.rascunho) {
        // (an older file of the name is replaced; a failed one is removed with its object)
        if (!s.falhou) {
            s.rascunho->close();
            QFile::remove(s.nome);
            ok = s.rascunho->rename(s.nome);
            if (ok) s.rascunho->setAutoRemove(false);
        }
    } else if (s.falhou) {
        s.arquivo->cancelWriting();
    } else {
        ok = s.arquivo->commit();
    }
    if (ok && QFileInfo(s.nome).size() != s.escritos) {
        QFile::remove(s.nome);
        ok = false;
    }
    s.arquivo.reset();
    s.rascunho.reset();
    s.nome.clear();
    s.escritos = 0;
    s.falhou = false;
    s.pendente.clear();
    return ok;
}

void DescartaArquivoNFe()
{
    ArquivoSaida &s = saida();
    if (s.arquivo) s.arquivo->cancelWriting();
    s.arquivo.reset();
    s.rascunho.reset();
    s.nome.clear();
    s.falhou = false;
    s.pendente.clear();
}

QString ArquivoNFeAberto() { return saida().nome; }

QString ValorNFe(int decimais, Currency valor)
{
    return valor.abs().toDecimalText(decimais);
}

QString FusoHorarioDe(const QDateTime &momento)
{
    const int segundos = momento.toLocalTime().offsetFromUtc();
    const int minutos = qAbs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString DataHoraComFuso(const QDateTime &momento)
{
    // (a moment read as UTC or with an offset is written in local time)
    const QDateTime local = momento.toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + FusoHorarioDe(local);
}

QString DataHoraNFe(const QDateTime &dataHora)
{
    if (!dataHora.isValid() || dataHora == QDateTime(QDate(1900, 1, 1), QTime(0, 0))) return QString();
    return DataHoraComFuso(dataHora);
}

QString DataNFe(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DataAtualNFe() { return DataNFe(QDate::currentDate()); }

QString HoraNFe(const QTime &hora) { return hora.toString(QStringLiteral("HH:mm:ss")); }

int CodigoIBGEdaUF(const QString &uf)
{
    const QString sigla = uf.trimmed();
    // whole entries only: a one-letter or odd text must not land inside another state's entry
    if (sigla.size() == 2) {
        const QString tabela = QString::fromLatin1(kTabelaIBGE);
        for (qsizetype i = 0; i + 4 <= tabela.size(); i += 5)
            if (tabela.mid(i, 2) == sigla) return tabela.mid(i + 2, 2).toInt();
    }
    MsgAlerta(QStringLiteral("Estado desconhecido na tabela interna do IBGE: '") + sigla + QStringLiteral("'."));
    return 0;
}

QString UFdoCodigoIBGE(int codigo)
{
    const QString tabela = QString::fromLatin1(kTabelaIBGE);
    for (qsizetype i = 0; i + 4 <= tabela.size(); i += 5)
        if (tabela.mid(i + 2, 2).toInt() == codigo) return tabela.mid(i, 2);
    MsgAlerta(QStringLiteral("Estado desconhecido na tabela interna do IBGE com código ") + QString::number(codigo) +
              QStringLiteral("."));
    return QString();
}
