// Data-collector files: one scanned code and quantity a line (separated by
// "," or ";", or in fixed columns). Each line becomes an item of the shared
// list when its code resolves to a product; the others go to the not-found
// list "ItensNaoEncontrado.txt" in the program folder, shown to the user.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>
#include <functional>

struct tEst_ItensColetor
{
    int codigo = 0;
    QString codBar;      // the code as read
    QString nome;
    QString un;
    Currency quantidade;
};

QList<tEst_ItensColetor> &itensColetor();
// Path of the not-found list.
QString est_ArquivoItensNaoEncontrados();

// True when at least one line was recognised. A missing file, a quantity
// that is not a number and a No to "continue without the codes not found"
// stop the operation.
bool est_ImportaColetor(const QString &arquivo, const QString &separador);
void est_RegistraItemNaoEncontrado(const QString &codigo);

// Shows a text file to the user: the command of the setting EDITORTEXTO
// (program and arguments, no shell; the file's path is added), else the
// desktop's viewer. Tests install their own.
void SetAbreArquivoTexto(std::function<void(const QString &caminho)> abre);
void est_AbreArquivoTexto(const QString &caminho);
