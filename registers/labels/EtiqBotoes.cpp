/*
 * Builds a row of push buttons in list order and links each click to its action through
 * ExecutaProtegido.
 */
#include "registers/labels/EtiqBotoes.h"

#include "frame/forms/Protegido.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *BarraBotoesEtiq(QWidget *janela, std::initializer_list<BotaoEtiq> botoes)
{
    auto *barra = new QHBoxLayout;
    for (const auto &a : botoes) {
        auto *b = new QPushButton(QString::fromUtf8(a.texto), janela);
        b->setObjectName(QString::fromLatin1(a.nome));
        // Keeps Enter in a dialog from pressing the button.
        b->setAutoDefault(false);
        // The action is copied, because the initializer list is gone once this function returns.
        QObject::connect(b, &QPushButton::clicked, janela, [acao = a.acao] { ExecutaProtegido(acao); });
        barra->addWidget(b);
    }
    barra->addStretch();
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), janela);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setAutoDefault(false);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QWidget::close);
    barra->addWidget(fechar);
    return barra;
}
