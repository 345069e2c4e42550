// The product search dialog of the screen tests: the typed text is a product
// code (or the start of a name) and the first row found is chosen at once.
#pragma once

#include "stock/posting/Pesquisa.h"

#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"

#include <memory>
#include <utility>

// A search dialog that runs `sql` over the products into tQry1, with :t the
// typed text and :p the typed text as a name prefix; showing it (Executa) is
// left to each kind.
class PesquisaDeProdutosTeste : public IDialogoPesquisa
{
public:
    explicit PesquisaDeProdutosTeste(QString sql) : sql_(std::move(sql)) {}
    void SetFiltroAuxiliar(const tFiltroAuxiliarPesquisa &) override {}
    void SetTextoPesquisa(const QString &t) override { texto_ = t; }
    QString TextoPesquisa() const override { return texto_; }
    void Pesquisar() override
    {
        TQuery &q = Dados().tQry1;
        q.SetSQL(sql_);
        q.Param(QStringLiteral("t"), texto_).Param(QStringLiteral("p"), texto_ + QLatin1Char('%'));
        q.Open();
    }
    void SetSelecionarVisivel(bool) override {}

protected:
    QString texto_;

private:
    QString sql_;
};

class PesquisaPorCodigo : public PesquisaDeProdutosTeste
{
public:
    PesquisaPorCodigo()
        : PesquisaDeProdutosTeste(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.venda, e.venda AS vendapadrao, e.custo, "
                                                 "q.qtl, q.qtd FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = 1 "
                                                 "WHERE CAST(e.codigo AS VARCHAR(10)) = :t OR e.nome LIKE :p ORDER BY e.codigo"))
    {
    }
    void Executa() override
    {
        TQuery &q = Dados().tQry1;
        if (q.Active() && !q.IsEmpty()) q.First(); else q.Close();
    }
    static void Instala() { SetFabricaDialogoPesquisa([] { return std::make_unique<PesquisaPorCodigo>(); }); }
    static void Remove() { SetFabricaDialogoPesquisa(nullptr); }
};
