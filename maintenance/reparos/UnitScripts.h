// TFormScripts ("Scripts de Comando"): the administrator's repair and loading
// jobs, one button per script, each asking, running and reporting as the
// form's run pattern does (ScriptsTabelas.h holds the scripts' work).
#pragma once

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormPadrao.h"

#include <QHash>
#include <functional>

class TFormScripts : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormScripts(QWidget *parent = nullptr);

    QLabel *lblStatus;
    // The buttons in tab order.
    QList<QPushButton *> Botoes() const { return botoes_; }
    QPushButton *Botao(const QString &nome) const { return porNome_.value(nome.toLower()); }

    // Writes the status line and lets the window show it.
    void Status(const QString &texto);
    // Runs the script of the named button as its click does; false when
    // another script is running (the click is then ignored).
    bool Executa(const QString &botao);
    bool Executando() const { return executando_; }

    // How the files the scripts write are shown (the stock library installs
    // the configured text viewer), and where the import scripts ask for
    // their file (the frame's open dialog; tests answer it).
    static void SetAbreArquivoTexto(std::function<void(const QString &)> abre);
    // Shows a file or a folder through the installed viewer (nothing when none).
    static void AbreArquivoTexto(const QString &caminho);
    // The CSV file path dialog of the stock library ("Importar produtos"),
    // installed at start-up; without it "Função indisponível neste momento.".
    static void SetCaminhoArquivoCsv(std::function<QString()> caminho);
    static QString CaminhoArquivoCsv();
    static void SetEscolheArquivo(std::function<QString(const QString &titulo, const QString &nome)> escolhe);

    // Gives a button its script (the scripts' own files install theirs).
    void DefineScript(const QString &botao, std::function<void()> script) { scripts_.insert(botao, std::move(script)); }

protected:
    void FormShow() override;

private:
    void roda(const QString &nome);
    QList<QPushButton *> botoes_;
    QHash<QString, QPushButton *> porNome_;
    QHash<QString, std::function<void()>> scripts_;
    bool executando_ = false;
};

// The run pattern most scripts share: after `questao` is confirmed (none:
// at once), `acao` runs under the status window showing `espera`, then
// `pronto` is said.
std::function<void()> ScriptConfirmado(const QString &questao, const QString &espera, std::function<void()> acao,
                                       const QString &pronto);
// Runs a one-transaction script; a failure, the ledger's own refusals
// included when `tambemRecusas`, is shown with the rollback message and then
// passed on.
void PassaFalhaDoScript(const std::function<void()> &script, bool tambemRecusas = false);

// A one-transaction script under the status window "Aguarde...": a failure
// shows only the rollback message (the statement's own text is not passed
// on) and ends the script; success shows "Concluído.".
void numaTransacaoSoComAviso(const std::function<void()> &script);
