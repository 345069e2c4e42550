#include "stock/posting/ItemCorrente.h"

b_CheckCadEstoque &CheckCadEstoque()
{
    static b_CheckCadEstoque item;
    return item;
}
