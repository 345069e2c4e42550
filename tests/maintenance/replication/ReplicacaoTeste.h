// The replication tests' fixture: a whole new database with the firm at
// branch 1, the replication settings registered and the signing key set,
// and helpers that read what
// an export left in the "sinc" folder or a package.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/Sql.h"
#include "frame/net/Compactacao.h"
#include "maintenance/ConfiguracoesManutencao.h"
#include "maintenance/replication/FormatoReplicacao.h"
#include "maintenance/replication/Replicacao.h"

#include <QDir>
#include <QFile>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class ReplicacaoTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraConfiguracoesManutencao();
        // without the key nothing is exported nor imported
        Config(QStringLiteral("SincChave"), QStringLiteral("chave de teste das filiais"));
        SessaoAtual().cnpjEmpresa = QStringLiteral("11.222.333/0001-81");
        CarregarTabelasReplicadas();
    }
    void TearDown() override
    {
        QDir(PastaSinc()).removeRecursively();
        QDir(PastaImp()).removeRecursively();
        BancoCompletoTest::TearDown();
    }

    // The unscrambled lines of a table file.
    static QStringList linhas(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
        return replicacao::LinhasDoArquivo(f.readAll());
    }
    static QStringList linhasSinc(const QString &nome) { return linhas(QDir(PastaSinc()).filePath(nome + QStringLiteral(".idb"))); }

    // The files of a package, in name order, unpacked into "confere" below
    // the temporary folder.
    static QStringList conteudoPacote(const QString &zip, QString *pasta = nullptr)
    {
        const QString alvo = QDir(DiretorioTemp()).filePath(QStringLiteral("confere"));
        QDir(alvo).removeRecursively();
        if (!DescompactaArquivo(QStringLiteral("confere"), zip)) return {QStringLiteral("<danificado>")};
        if (pasta) *pasta = alvo;
        return QDir(alvo).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }

    int conta(const QString &sql) { return InteiroDaConsulta(sql); }
    QString texto(const QString &sql)
    {
        TQuery q;
        return SQL_Consulta(sql, &q) > 0 ? q.Fields(0).AsString() : QStringLiteral("<nenhuma>");
    }
};
