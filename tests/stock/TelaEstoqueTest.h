// The base of the stock screen tests: the printed pages land in `impresso`
// instead of a preview and, for TelaEstoqueTest, the product search dialog
// picks the product whose code (or name start) was typed.
#pragma once

#include "EstoqueTest.h"
#include "PesquisaPorCodigo.h"

#include "frame/datareports/FormRelat.h"

#include <QStringList>

class ImpressaoEstoqueTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) {
            for (int p = 0; p < d.quantidadePaginas(); ++p) impresso << d.textos(p);
        });
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        EstoqueTest::TearDown();
    }
    QStringList impresso;
};

class TelaEstoqueTest : public ImpressaoEstoqueTest
{
protected:
    void SetUp() override
    {
        ImpressaoEstoqueTest::SetUp();
        PesquisaPorCodigo::Instala();
    }
    void TearDown() override
    {
        PesquisaPorCodigo::Remove();
        ImpressaoEstoqueTest::TearDown();
    }
};
