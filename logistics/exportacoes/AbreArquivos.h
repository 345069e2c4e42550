// Showing what an exchange wrote: a text file in the configured editor
// (EDITORTEXTO), a folder in the configured file manager (GERENCIADORARQUIVOS)
// or else the desktop's (nothing when no desktop is there).
#pragma once

#include <QString>

void AbreArquivoTroca(const QString &arquivo);
void AbrePastaTroca(const QString &pasta);
