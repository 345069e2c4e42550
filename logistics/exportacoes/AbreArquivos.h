// Showing what an exchange wrote: a text file in the configured editor, a
// folder in the desktop's file manager (nothing when no desktop is there).
#pragma once

#include <QString>

void AbreArquivoTroca(const QString &arquivo);
void AbrePastaTroca(const QString &pasta);
