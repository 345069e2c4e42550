// One member of a zip file (a workbook is the zip of its XML parts), for the
// tests that open what the program wrote. Header-only: the programs that use
// it link libzip themselves.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <zip.h>

// The bytes of `parte` inside `arquivo`; empty when either is missing.
inline QByteArray parteDoZip(const QString &arquivo, const char *parte)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {};
    QByteArray dados;
    zip_stat_t st;
    if (zip_stat(z, parte, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, parte, 0)) {
            dados.resize(qsizetype(st.size));
            dados.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(f, dados.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return dados;
}
