// One line per goal and engine, the same in every benchmark:
//   goal <nome> <motor>: <medido> (raw <bruto>, <razão>×) met
// or "… missed". A goal is met when the measured value is within
// `limiteRazao` times its raw reference (0: no ratio goal) and, when
// `limite` is above 0, within that bound too. A value below 0 means the arm
// could not run: the goal is missed.
#pragma once

#include <cstdio>

inline bool ImprimeMeta(const char *nome, const char *motor, double medido, double bruto, double limiteRazao, double limite = 0,
                        const char *unidade = "ms")
{
    const bool rodou = medido >= 0 && bruto >= 0;
    const double razao = rodou && bruto > 0 ? medido / bruto : 0;
    const bool atingida = rodou && (limiteRazao <= 0 || (bruto > 0 && razao <= limiteRazao)) && (limite <= 0 || medido <= limite);
    if (rodou)
        std::printf("goal %s %s: %.2f %s (raw %.2f %s, %.2f×) %s\n", nome, motor, medido, unidade, bruto, unidade, razao,
                    atingida ? "met" : "missed");
    else
        std::printf("goal %s %s: not run (raw %s) missed\n", nome, motor, bruto >= 0 ? "run" : "not run");
    std::fflush(stdout);
    return atingida;
}
