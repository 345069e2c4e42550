// The printed items sold report: one line per product (and, with sizes and
// colours discriminated, one line per size and colour under it), grouped as
// asked, with only the money, margin, current-price, quotation and
// last-purchase columns asked for, laid out from the right so that the
// description takes what they leave. Positions are kept in report units
// (980 across the portrait band) and drawn in millimetres.
#pragma once

#include "sales/documento/RelatItensVendidos.h"

#include "frame/datareports/FormRelat.h"

#include <QStringList>

class TDataSet;

struct LayoutRelatItens
{
    QString titulo;
    QStringList filtros;              // the filter lines under the title
    AgrupamentoRelatItens agrupamento = AgrupamentoRelatItens::Nenhum;
    bool sintetico = false;
    bool precoAtual = false;          // "Incluir preço de Venda e Custo atual."
    bool totalizador = true;          // "Incluir indicadores de Totalizador/Margem"
    bool media = false;               // "Incluir Média de Quantidade Diária."
    bool discriminaGradeCor = false;  // "Discriminar Grade/Cor."
    int dias = 1;                     // what the daily average divides by
};

class TFormRelatVndItensVendidos : public TFormRelat
{
public:
    // `dados`: the report's result rows; it must outlive the report.
    TFormRelatVndItensVendidos(TDataSet &dados, const LayoutRelatItens &layout);

    // The value columns placed, left to right ("qtv", "media", "custo",
    // "vnd", "lucro", "mrgCusto", "mrgVenda", "custoAtu", "vndAtu", "qtCot",
    // "estoque"), and where each ends, in report units.
    QStringList Colunas() const { return colunas_; }
    double DireitaColuna(const QString &coluna) const;
    // Whether the product line / the size and colour lines print.
    bool LinhaProduto() const { return linhaProduto_; }
    bool LinhasGradeCor() const { return detalhe_; }
    bool TemCompra() const { return temCompra_; }
    // The product line's height for result row `linha`, in report units.
    int AlturaLinhaProduto(int linha) const;

    static constexpr double kLarguraRetrato = 980;   // units across the portrait band

private:
    void AjustaComponentes();
    double mm(double unidades) const;

    TDataSet &dados_;
    LayoutRelatItens layout_;
    QStringList colunas_;
    QList<double> direitas_;
    bool temCompra_ = false, temCotacao_ = false, linhaProduto_ = true, detalhe_ = false;
};
