#include "stock/AcoesEstoque.h"

#include "stock/posting/RotinasEstoque.h"

void RegistraAcoesEstoque()
{
    RegistraRotinasEstoque();
}
