// A fresh database with the whole schema, branch 1 and user 1 logged in, and
// every library's menu actions, look-ups and routines registered as the
// program does at start-up.
#pragma once

#include "common/BancoCompletoTest.h"

#include "finance/AcoesFinanceiro.h"
#include "fiscal/AcoesFiscal.h"
#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "maintenance/AcoesManutencao.h"
#include "registers/labels/AcoesEtiquetas.h"
#include "registers/pessoas/AcoesPessoas.h"
#include "registers/produtos/AcoesProdutos.h"
#include "registers/usuarios/AcoesUsuarios.h"
#include "sales/AcoesVendas.h"
#include "stock/AcoesEstoque.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"

class ProgramaTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        RegistroAcoes::instancia().limpa();
        RegistraAcoesManutencao();
        RegistraAcoesPessoas();
        RegistraAcoesProdutos();
        RegistraAcoesUsuarios();
        RegistraAcoesEtiquetas();
        RegistraAcoesEstoque();
        RegistraPesquisaEstoque();
        RegistraAcoesFinanceiro();
        RegistraAcoesFiscal();
        RegistraAcoesVendas();
        mensagens.limpa();
    }
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        RegistroAcoes::instancia().limpa();
        BancoCompletoTest::TearDown();
    }
};
