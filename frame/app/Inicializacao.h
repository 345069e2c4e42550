// The start-up of the program, in its fixed order: folders, the settings
// files from the on-line folder, the settings cache, the connection (a new
// installation gets its database here), the note series kept apart from
// NFC-e, the several-branches flag, the schema version test, the current
// branch and the start-up values. Each step is named in `passos` so tests
// can follow the order.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDados;

// Makes the environment's branch the session's: its code, the firm name and
// CNPJ, the taxpayer record and the product joins. The start-up and the
// branch choice of the main window run it.
void AplicaFilialAtual();

class tInicializacao
{
public:
    // Builds the complete schema of a new, empty database at the program's
    // version (set by the program from the maintenance library). Without it
    // only the frame's own tables are created.
    using CriaBanco = std::function<void(TDados &)>;
    static void SetCriaBancoNovo(CriaBanco f);
    // Opens the schema update form (set by the program).
    static void SetAtualizaSchema(std::function<void()> f);
    // Runs right after the settings are read, before the connection (set by
    // the program: the lists the settings decide).
    static void SetAposConfiguracoes(std::function<void()> f);

    tInicializacao();
    ~tInicializacao();

    // Runs every step. False when the program must end; the message was
    // already shown through the message sink.
    bool Executa();

    // The data module opened by the start-up (owned until taken).
    TDados *dados() const { return dados_.get(); }
    std::unique_ptr<TDados> TomaDados();

    QStringList passos;

    // The individual steps, public for the tests.
    void DefinePastas();
    void CopiaConfiguracoesOnLine();
    bool Conecta();
    void LeSeriesForaNFCe();
    void DefineVariasFiliais();
    void TestaVersao();
    void CarregaFilialAtual();
    void CarregaValoresIniciais();

private:
    std::unique_ptr<TDados> dados_;
};

// A new database: the frame's tables, a first user (code 1, the default
// password, hashed) and a first branch, and the flags VERSAO/MD5_Orvan at the
// program's version. Used when no schema creator is installed, and by tests.
void CriaBancoMinimo(TDados &dados);
// Makes sure user 1 exists and that its password entry is hashed (a new
// database gets the default password).
void GaranteUsuarioAdministrador();
// True when the database holds no table at all (a new one).
bool BancoSemTabelas(TDados &dados);
// The run's own temporary sub-folder is removed at exit; the start-up removes
// those of runs that are no longer alive.
void LimpaPastasTempAbandonadas();
void RemovePastaTempDaExecucao();
// True when `versao` is at or below `limite`, compared as text.
bool VersaoAteh(const QString &versao, const QString &limite);
