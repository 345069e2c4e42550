#include "stock/movimento/AcoesMovInterna.h"
#include "stock/movimento/UnitEstMovInterna.h"
#include "stock/movimento/UnitRegMovint.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

namespace {

void registra(const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa = {})
{
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = QString::fromUtf8(caption);
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    RegistroAcoes::instancia().registra(a);
}

} // namespace

void RegistraAcoesMovInterna()
{
    registra("nEstMovLancto", "&Lançamento de Movimentação Interna", "nEst", 20, [] { est_AbreMovInterna(0); });
    registra("nCadMovInt", "&Movimentação Interna", "nCad", 70, [] { AbrirForm<TFormRegMovint>(0, true); });
}
