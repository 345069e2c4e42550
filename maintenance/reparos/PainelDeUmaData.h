// The panel of the repair forms that ask for one day before they run: a bold
// heading, "Digite a data específica", the date edit and a note on what the
// day bounds.
#pragma once

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"

#include <QLabel>
#include <QVBoxLayout>

// Lays the panel out on `painel`; the date edit is named `nome`.
inline TEditDate *PainelDeUmaData(QWidget *painel, const QString &titulo, QAnyStringView nome, const QString &nota)
{
    auto *raiz = new QVBoxLayout(painel);
    raiz->addWidget(NovoTitulo(painel, "", titulo));
    raiz->addWidget(new QLabel(QStringLiteral("Digite a data específica"), painel));
    auto *data = NovoControle<TEditDate>(painel, nome);
    raiz->addWidget(data);
    raiz->addWidget(new QLabel(nota, painel));
    return data;
}
