// A second whole new database beside the fixture's, for the tests that carry
// a package from one branch to another: SQLite in a folder of its own, or a
// new database on the PostgreSQL server of ORVAN_TEST_DATABASE (dropped at
// the end).
#pragma once

#include "frame/db/Dados.h"
#include "frame/lookup/ModelosFrame.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

class OutroBanco
{
public:
    // Creates it (with the schema) and leaves the current module as it was.
    bool cria(bool postgres)
    {
        TDados *anterior = DadosAtual();
        if (postgres) {
            QString erro;
            if (!ConfigConexao::DeTexto(qEnvironmentVariable("ORVAN_TEST_DATABASE").trimmed(), admin_, &erro)) return false;
            TDados admin(admin_);
            if (!admin.Conecta()) return false;
            nome_ = QStringLiteral("orvan_r_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->bounded(100000000));
            for (int i = 0;; ++i) {
                QSqlQuery q(admin.dbConnect());
                if (q.exec(QStringLiteral("CREATE DATABASE %1").arg(nome_))) break;
                if (i > 600) return false;
                QThread::msleep(100);
            }
            cfg_ = admin_;
            cfg_.banco = nome_;
        } else {
            cfg_.motor = Motor::SQLite;
            cfg_.arquivo = dir_.filePath(QStringLiteral("outro.db"));
        }
        dados_ = std::make_unique<TDados>(cfg_);
        if (!dados_->Conecta()) return false;
        SetDadosAtual(dados_.get());
        CriaBancoNovo(*dados_);
        InstalaEsquemaNoFrame(*dados_);
        dados_->EsqueceColunas();
        RegistraModelosDoFrame(*dados_);
        SetDadosAtual(anterior);
        return true;
    }
    ~OutroBanco()
    {
        if (DadosAtual() == dados_.get()) SetDadosAtual(nullptr);
        dados_.reset();
        if (nome_.isEmpty()) return;
        TDados admin(admin_);
        if (!admin.Conecta()) return;
        QSqlQuery q(admin.dbConnect());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    }
    TDados &dados() { return *dados_; }

private:
    QTemporaryDir dir_;
    ConfigConexao cfg_, admin_;
    QString nome_;
    std::unique_ptr<TDados> dados_;
};

// Makes a module current while it lives.
class NoBanco
{
public:
    explicit NoBanco(TDados &d) : anterior_(SetDadosAtual(&d)) {}
    ~NoBanco() { SetDadosAtual(anterior_); }

private:
    TDados *anterior_;
};
