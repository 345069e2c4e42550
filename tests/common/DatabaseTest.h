// Fixture for every test that touches the database: a fresh database of its
// own, made the current data module, with the frame's tables created.
//   ORVAN_TEST_DATABASE unset or "sqlite"       a new SQLite file in a temporary folder
//   ORVAN_TEST_DATABASE=postgresql://u@h:p/db   CREATE DATABASE with a unique name on that
//                                               server, dropped at the end
// It also points Pastas() at a temporary folder (config.ini, sql.err and the
// data folder live there), installs a RecordingMessageSink (`mensagens`)
// and can open a second connection to the same database.
#pragma once

#include "frame/db/Dados.h"
#include "frame/messages/Mensagens.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    bool postgres() const { return cfg_.motor == Motor::PostgreSQL; }
    TDados &dados() { return *dados_; }
    const ConfigConexao &config() const { return cfg_; }
    QString pasta() const { return dir_->path(); }

    // Another connection to the same database (not current, connected).
    std::unique_ptr<TDados> SegundaConexao() const;
    // Writes one setting of config.ini (the tConfig cache follows).
    void Config(const QString &chave, const QString &valor);

    // The session values the SQL layer reads.
    int usuario = 0;
    int modoExecucao = 0;

    RecordingMessageSink mensagens;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScopedMessageSink> sink_;
    ConfigConexao cfg_;
    ConfigConexao admin_;
    QString bancoCriado_;
    std::unique_ptr<TDados> dados_;
    TDados *anterior_ = nullptr;
};

// The database the tests run on, as ORVAN_TEST_DATABASE chooses.
bool TestesEmPostgres();
