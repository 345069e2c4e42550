// Entry point of every test program: an offscreen QApplication so that
// forms, fonts and painting work without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const auto padrao = [](const char *nome, const char *valor) {
        if (qgetenv(nome).isEmpty()) qputenv(nome, valor);
    };
    padrao("QT_QPA_PLATFORM", "offscreen");
    padrao("ORVAN_SOURCE_DIR", ORVAN_SOURCE_DIR_PADRAO);
    padrao("ORVAN_SCHEMAS_DIR", ORVAN_SCHEMAS_DIR_PADRAO);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
