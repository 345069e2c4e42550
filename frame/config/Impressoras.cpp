/*
 * Maps a report key to a printer name through LeGravaIni, which serves both directions: a null new
 * value reads, a non-null one writes. Blank report keys are refused before the file is touched.
 */
#include "frame/config/Impressoras.h"

#include "frame/config/Config.h"

namespace {
const QString kArquivo = QStringLiteral("prints.ini");
const QString kSecao = QStringLiteral("IMPRESSORA");
} // namespace

QString SelecionaImpressoraRelat(const QString &chaveRelatorio)
{
    QString nome;
    if (chaveRelatorio.trimmed().isEmpty()) return nome;
    // When the file or the key is missing, LeGravaIni leaves nome as it was, so the result is
    // empty.
    LeGravaIni(kArquivo, kSecao, chaveRelatorio, nome);
    return nome.trimmed();
}

bool GravaImpressoraRelat(const QString &chaveRelatorio, const QString &impressora)
{
    if (chaveRelatorio.trimmed().isEmpty()) return false;
    QString ignorado;
    // A null text would mean "read"; an empty choice is stored as empty.
    return LeGravaIni(kArquivo, kSecao, chaveRelatorio, ignorado,
                      impressora.isNull() ? QStringLiteral("") : impressora.trimmed());
}
