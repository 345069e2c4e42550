// The purge of old movement rows: the ten largest movement tables lose the
// rows dated before a chosen day, only while an archive database stands
// beside this one (the backup is the person's to make; nothing is copied or
// written there).
#pragma once

#include "frame/db/Dados.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The archive beside a database: on SQLite the file "arquivomorto.db" in the
// database file's folder, on PostgreSQL the database "arquivomorto" on the
// same server with the same user; opened to be read only.
ConfigConexao ConexaoArquivoMorto(const ConfigConexao &principal);
// True when the archive opens and holds its customer table.
bool ArquivoMortoExiste(const ConfigConexao &arquivo);

// Only calendar years count: a day two years back or more, by `hoje`'s year.
bool DataLimpezaAceita(const QDate &corte, const QDate &hoje);

// The tables purged, in order (items before their headers).
QStringList TabelasLimpeza();

// Refuses (abort after the message) a recent date, by the server's date,
// and a missing archive; then deletes, in one transaction, every row of the
// ten tables dated before `corte` at 00:00:00 (the chosen day's rows stay).
// `antes` runs between the checks and the deletions (the status window).
void LimpaDadosAnteriores(const QDate &corte, const ConfigConexao &arquivo, const std::function<void()> &antes = {});
