// orvan: the back-office program.
#include <QApplication>
#include "frame/core/Versao.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvan"));
    QApplication::setApplicationVersion(VersaoPrograma);
    return 0;
}
