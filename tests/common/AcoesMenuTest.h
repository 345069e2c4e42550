// Menu actions in a test: which screens they open.
#pragma once

#include <QStringList>
#include <initializer_list>

// While it lives, every dialog a screen shows is noted by its object name in
// `abertas` and closed at once.
class TelasAbertas
{
public:
    TelasAbertas();
    ~TelasAbertas();
    TelasAbertas(const TelasAbertas &) = delete;
    TelasAbertas &operator=(const TelasAbertas &) = delete;

    QStringList abertas;
};

// A registered action, the menu it sits under and the screen it opens.
struct AcaoEsperada
{
    const char *acao, *pai, *tela;
};

// Each action is registered under its menu and, run, opens its screen and
// nothing else.
void ConfereAcoesAbremTelas(TelasAbertas &telas, std::initializer_list<AcaoEsperada> casos);
