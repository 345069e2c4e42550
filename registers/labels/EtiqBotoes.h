// The button row at the foot of the label screens.
#pragma once

#include "frame/forms/ControlesDaTela.h"

#include <functional>
#include <initializer_list>

struct BotaoEtiq
{
    const char *nome;   // object name
    const char *texto;  // caption, UTF-8
    std::function<void()> acao;
};

// One button for each of `botoes`, its action run protected, then a stretch
// and "Fechar", which closes `janela`.
QHBoxLayout *BarraBotoesEtiq(QWidget *janela, std::initializer_list<BotaoEtiq> botoes);
