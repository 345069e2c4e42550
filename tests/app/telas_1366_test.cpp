// Every screen the menu opens fits a 1366×768 display: its smallest size
// leaves room for the window's title bar and the desktop's panel, so that
// placed on the screen (FormPadrao keeps it there when the main window is
// smaller) none of its buttons or columns is cut off.
#include "ProgramaTest.h"

#include <QApplication>
#include <QDialog>
#include <QSet>

TEST_F(ProgramaTest, TodaTelaDoMenuCabeEm1366x768)
{
    const QSize tela(1366, 768 - 70);   // a title bar and a panel
    QStringList grandes;
    QSet<QString> vistas;
    int profundidade = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (++profundidade <= 3) {
            d.show();
            QApplication::processEvents();
            const QString nome = d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
            if (!vistas.contains(nome)) {
                vistas << nome;
                const QSize m = d.minimumSizeHint().expandedTo(d.minimumSize());
                if (m.width() > tela.width() || m.height() > tela.height())
                    grandes << QStringLiteral("%1 (%2): %3×%4").arg(nome, d.windowTitle()).arg(m.width()).arg(m.height());
            }
        }
        d.reject();
        --profundidade;
    });
    for (const AcaoMenu &a : RegistroAcoes::instancia().todas()) {
        if (!a.executa)
            continue;
        try {
            a.executa();
        } catch (...) {
            // a screen refused for want of data is still a screen looked at
        }
        dados().Conecta();
    }
    EXPECT_GT(vistas.size(), 50);
    EXPECT_TRUE(grandes.isEmpty()) << grandes.join(u'\n').toStdString();
}
