// orvan: the back-office program.
#include "frame/app/Aplicacao.h"

int main(int argc, char **argv)
{
    TAplicacao app(argc, argv);
    return ExecutaOrvan(app);
}
