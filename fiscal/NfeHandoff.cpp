/*
 * Holds the one global note header and item list that the filling screen and the note register
 * share. The reset has to run before the first append, which just adds to whatever the list
 * already contains.
 */
#include "fiscal/NfeHandoff.h"

tNfeNota NfeNota;
QVector<tNfeItens> NfeItens;

void fisco_IniciaNfeItens()
{
    NfeNota.Operacao.clear();
    NfeNota.Natureza.clear();
    NfeNota.ObsContribuinte.clear();
    NfeNota.ObsFisco.clear();
    NfeNota.CodPessoa = 0;
    auto filial = std::make_shared<tDaoFilial>();
    filial->Carrega(tAmbiente::Instancia().GetFilial().GetCodigo());
    NfeNota.Filial = filial;
    NfeItens.clear();
}

int fisco_AddNfeItem(int CodProduto, int Cfop, int CodPisCofins, Currency Quantidade, Currency Unitario,
                     Currency Desconto, Currency Frete, Currency Outros)
{
    tNfeItens i;
    i.CodProduto = CodProduto;
    i.Cfop = Cfop;
    i.CodPisCofins = CodPisCofins;
    i.Quantidade = Quantidade;
    i.Unitario = Unitario;
    i.Desconto = Desconto.abs();
    i.Frete = Frete;
    i.Outros = Outros;
    NfeItens.append(i);
    return int(NfeItens.size()) - 1;
}

// The reference points into the shared branch object. The next reset swaps that object, so read it
// but don't keep it.
const tMdlFilial &FilialDaNota()
{
    if (NfeNota.Filial)
        return *NfeNota.Filial;
    return tAmbiente::Instancia().GetFilial();
}
