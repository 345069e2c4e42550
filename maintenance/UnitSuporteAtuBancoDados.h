// The schema update form ("Utilitário para Atualização") and the start-up's
// entry points: a thin dialog over tAtuBancoDados, which does the work.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TDados;

namespace esquema {
class tAtuBancoDados;
}

class TFormSuporteAtuBancoDados : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSuporteAtuBancoDados(QWidget *parent = nullptr);
    ~TFormSuporteAtuBancoDados() override;

    // The run of "Processar" after the confirmation: the update on the current
    // data module (a new database when it holds no tables yet), the closing
    // message, then the end of the program.
    void ProcessarRelat();
    // Sets the on-line tables label.
    void lblTabOnLine(const QString &texto, const QColor &cor);

    // Called after the closing message; the default quits the application.
    std::function<void()> terminaAplicacao;
    // Lets the caller adjust the run (settings, Internet test) before it starts.
    std::function<void(esquema::tAtuBancoDados &)> preparaExecucao;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *lblTabelasInternasOnLine = nullptr;

private:
    void processarClick();
};

// The start-up opens the form when VERSAO is at or below "3.09" in text
// order, an empty flag included.
bool VersaoPedeAtualizacao(const QString &versao);
// True when the database holds none of the system's tables yet.
bool BancoVazio(TDados &dados);
// Brings an empty database to the current version; returns the closing text.
QString CriaBancoNovo(TDados &dados);
// Engine-specific pieces the SQL layer asks the schema side for (the
// per-branch product table on SQLite).
void InstalaEsquemaNoFrame(TDados &dados);
