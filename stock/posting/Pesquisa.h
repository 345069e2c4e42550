// The product look-up of every entry screen: the typed text (a code, a
// barcode or a name fragment, optionally "quantity*" before it, or the
// prefix "D"/"A" before a numeric code) goes to the product search dialog,
// and the chosen row becomes the current item (ItemCorrente.h). Around it,
// the small helpers the same screens use.
#pragma once

#include "stock/posting/ItemCorrente.h"

#include <QString>
#include <functional>
#include <memory>

// The product search dialog as the look-up drives it. It leaves its result
// in the data module's first shared query (tQry1), the chosen row current;
// when the user leaves without choosing it closes that query.
// A calling screen's restriction of the next look-up, made of typed values
// (never statement text); when set it takes the place of the base condition
// (active products only). Purchase screens leave out products whose
// purchasing is inactive; the internal movement entry keeps to the items of
// its linked fiscal note; the production order to products with a composition.
struct tFiltroAuxiliarPesquisa
{
    int notaFiscal = 0;             // only the items of this fiscal note (fc_nfi)
    bool semCompraInativa = false;  // estoque.situacaocompra other than "I"
    QString tipoProduto;            // only products of this type ("09": services)
    bool comComposicao = false;     // only products with a composition (prodcad)
    bool operator==(const tFiltroAuxiliarPesquisa &) const = default;
    bool Ativo() const { return notaFiscal > 0 || semCompraInativa || !tipoProduto.trimmed().isEmpty() || comComposicao; }
};

class IDialogoPesquisa
{
public:
    virtual ~IDialogoPesquisa() = default;
    virtual void SetFiltroAuxiliar(const tFiltroAuxiliarPesquisa &filtro) = 0;
    virtual void SetTextoPesquisa(const QString &texto) = 0;
    virtual QString TextoPesquisa() const = 0;
    virtual void Pesquisar() = 0;
    virtual void SetSelecionarVisivel(bool visivel) = 0;
    virtual void Executa() = 0;
};
using FabricaDialogoPesquisa = std::function<std::unique_ptr<IDialogoPesquisa>()>;
// The search dialog's screen installs its maker; without one the look-up
// says "Função indisponível neste momento.".
void SetFabricaDialogoPesquisa(FabricaDialogoPesquisa fabrica);
bool DialogoPesquisaInstalado();

// The packaging chooser the screens install: the packagings of a product
// (`vinculo` its packaging link, or its code when `porCodigoBarras`) priced
// with the plan's `acrescimo`; false when none was chosen (or none is
// installed).
struct tEmbalagemEscolhida
{
    int codigo = 0;
    QString nome;
    Currency preco;
    Currency fator;
    QString un;
    QString ean;
};
using EscolhaEmbalagem =
    std::function<bool(const QString &vinculo, bool porCodigoBarras, Currency acrescimo, tEmbalagemEscolhida &escolha)>;
void SetEscolhaEmbalagem(EscolhaEmbalagem escolha);
bool EscolhaEmbalagemInstalada();

// Unit-level state of the look-up, shared with the search dialog and the
// sales screens.
struct EstadoPesquisa
{
    QString ultimaPesquisaTexto;     // kept by the dialog when the user selects
    tFiltroAuxiliarPesquisa filtroAuxiliar;  // for the next look-up (est_DefineFiltroAuxiliarPesquisa)
    bool solicitaEmbalagem = false;  // one-shot packaging request
    bool pesquisaCodigoExato = false;
    int planoVendaAtual = 0;         // sale plan of the document being entered
    bool movInternaAberta = false;   // the internal movement entry is open
    Currency descMaxItemVenda;       // the sale routines' maximum discount of the item (negative)
};
EstadoPesquisa &EstadoDaPesquisa();
// The kind of the current sale document ("PE", "OP", …); the sales library
// installs it.
void SetTipoDocumentoVenda(std::function<QString()> tipo);

// True when a product was chosen and the current item filled (a refused
// whole-unit quantity leaves codigo 0 and still gives true). "0" aborts
// silently.
bool est_PesquisaItem(const QString &texto, bool mostrarSelecionar = true, bool embalagemPorCodBarras = false);
// usp_PegaProduto into the data module's stored-procedure component (open for
// the caller); true when a row came back.
bool est_PegaProduto(const QString &codbar, int codigo, bool mostrarMensagem);
// Asks a barcode when none is given; the product code, 0 when none.
int est_LocalizaCodBarras(const QString &codbar = QString());
bool est_ChecaMultiplo(bool mostrarMensagem, Currency quantidade, Currency multiplo);
bool est_ChecaItemInativo(const QString &situacao);
// 0 when the unit contains "UN" (whole quantities), else 3.
int est_CasasDecimaisQt(const QString &un);
QString est_ObsCodBarras(const QString &ean);
QString est_ArquivoImagemItem(int codigo);
void est_DefineFiltroAuxiliarPesquisa(const tFiltroAuxiliarPesquisa &filtro);

// The search filter of the dialog (set by its filter form).
struct tEst_FiltroPesquisa
{
    bool Ativo = false;
    QString Tipo;
    int Codigo = 0;
    int Fabricante = 0;
    QString Descricao;
    QString NomeFabricante;
    QString FaixaValor;
    bool SaldoPositivo = false;
    bool operator==(const tEst_FiltroPesquisa &) const = default;
};
tEst_FiltroPesquisa &est_FiltroPesquisa();
void est_LimpaFiltroPesquisa();

// The quantity and prefix of a typed text, as the look-up reads them.
struct TextoPesquisa
{
    QString texto;               // what is searched
    Currency quantidade = Currency(1);
    bool desconto = false;       // "D" before a numeric code
    bool acrescimo = false;      // "A" before a numeric code
};
// The quantity before the first "*" (thousand separators and "%" ignored;
// not a number aborts with a message); the prefix only when `aceitaPrefixo`.
TextoPesquisa est_LeTextoPesquisa(const QString &texto, bool aceitaPrefixo);
