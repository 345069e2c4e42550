// The schema update form ("Utilitário para Atualização") and the start-up's
// entry points: a thin dialog over tAtuBancoDados, which does the work.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

#include <functional>

class TDados;

namespace esquema {
class tAtuBancoDados;
}

class TFormSuporteAtuBancoDados : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormSuporteAtuBancoDados(QWidget *parent = nullptr);
    ~TFormSuporteAtuBancoDados() override;

    // The run of "Processar" after the confirmation "Dados OK?": the update on
    // the current data module (a new database when it holds no tables yet),
    // the closing message, then the end of the program. Its first error
    // propagates: the form stays open and the flags keep their values.
    void ProcessarRelat() override;
    // Sets the on-line tables label.
    void lblTabOnLine(const QString &texto, const QColor &cor);

    // Called after the closing message. The default closes the form, marks
    // `encerrar` and asks the application to quit (the start-up, which opens
    // the form before the main loop runs, ends on the mark).
    std::function<void()> terminaAplicacao;
    bool encerrar = false;
    // Lets the caller adjust the run (settings, Internet test) before it starts.
    std::function<void(esquema::tAtuBancoDados &)> preparaExecucao;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QLabel *lblTabelasInternasOnLine = nullptr;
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
// Hands the start-up its schema pieces: the creation of a new database,
// the update form for an old one, the per-branch product table. The program
// calls it once before the start-up runs.
void InstalaEsquemaNaInicializacao();
