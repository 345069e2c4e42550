#include "stock/dialogos/RotulosAcima.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

int RotulosAcima(QGridLayout *g, QWidget *pai, int linha, const QList<QPair<QString, QWidget *>> &campos, bool nomeados, int coluna)
{
    static const QRegularExpression prefixo(QStringLiteral("^[a-z]+"));
    for (const auto &[texto, controle] : campos) {
        auto *rotulo = new QLabel(texto, pai);
        if (nomeados) rotulo->setObjectName(QStringLiteral("lblTit") + controle->objectName().remove(prefixo));
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(controle, linha + 1, coluna++);
    }
    return coluna;
}
