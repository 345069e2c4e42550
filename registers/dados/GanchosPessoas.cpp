/*
 * Keeps one replaceable callback per screen and forwards each open request to it. The setters
 * store into variables private to this unit; the openers test the stored callback first, so an
 * empty slot ends in the abort message instead of a call through an empty std::function, which
 * would throw.
 */
#include "registers/dados/GanchosPessoas.h"

#include "frame/messages/Mensagens.h"

namespace GanchosPessoas {
namespace {

std::function<void(int, int)> extrato, vendedores;
std::function<void(int)> cupons, pedidos;

// MsgAlertaAborta must not return: leaving a [[noreturn]] function normally is undefined
// behaviour.
[[noreturn]] void indisponivel()
{
    MsgAlertaAborta(QStringLiteral("Função indisponível neste momento."));
}

} // namespace

void SetAbreExtrato(std::function<void(int, int)> f) { extrato = std::move(f); }
void AbreExtrato(int modo, int pessoa)
{
    if (!extrato)
        indisponivel();
    extrato(modo, pessoa);
}

void SetAbreCupons(std::function<void(int)> f) { cupons = std::move(f); }
void AbreCupons(int pessoa)
{
    if (!cupons)
        indisponivel();
    cupons(pessoa);
}

void SetAbrePedidos(std::function<void(int)> f) { pedidos = std::move(f); }
void AbrePedidos(int pessoa)
{
    if (!pedidos)
        indisponivel();
    pedidos(pessoa);
}

void SetAbreVendedoresAdicionais(std::function<void(int, int)> f) { vendedores = std::move(f); }
void AbreVendedoresAdicionais(int pessoa, int vendedor)
{
    if (!vendedores)
        indisponivel();
    vendedores(pessoa, vendedor);
}

void Limpa()
{
    extrato = vendedores = nullptr;
    cupons = pedidos = nullptr;
}

} // namespace GanchosPessoas
