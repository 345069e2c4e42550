// What the note register and the note screens call of the NF-e routines;
// each is installed at start-up by the code that owns it.
#pragma once

#include <QString>
#include <functional>

// EscriturarNFe runs inside the save's transaction; GerarNFeTxt writes the
// note's NF-e text into a file (false or an abort refuses the note);
// EnviarNFe hands the file to UniNFe. CaminhoDoMenu gives the menu path of
// an action, for a message that says where a register is filled.
// InutilizarFaixaNFCe asks the tax authority, through the NFC-e component
// of the configured branch, to void a range of never-issued NFC-e numbers
// of a series in a year ("26" for 2026); the component shows the outcome.
struct tGanchosNf
{
    std::function<QString(const QString &acao)> CaminhoDoMenu;
    std::function<void(int codigo)> EscriturarNFe;
    std::function<void(int codigo, const QString &arquivo)> GerarNFeTxt;
    std::function<void(int codigo, const QString &arquivo, bool mostraErros)> EnviarNFe;
    std::function<void(const QString &ano, int serie, qint64 inicial, qint64 final, const QString &justificativa)>
        InutilizarFaixaNFCe;
};
tGanchosNf &GanchosNf();
