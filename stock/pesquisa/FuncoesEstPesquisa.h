// TFormFuncoesEstPesquisa ("Pesquisa"): the product search window of every
// entry screen, driven by the look-up (est_PesquisaItem). Its result stays
// in the data module's tQry1, the chosen row current; leaving without a
// choice closes tQry1.
#pragma once

#include "stock/pesquisa/MontaPesquisa.h"
#include "stock/posting/Pesquisa.h"

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/forms/FormPadrao.h"

#include <functional>
#include <memory>

class QTimer;

#include "frame/forms/ControlesTela.h"

// Session state the search shares with the calling screens.
bool &PesquisaIncluiInativos();
// A bookmark of a row of the search: its number in the result (from 1) and
// the row itself, by its product and, with the barcode column, its barcode.
struct MarcaPesquisaEstoque
{
    int linha = 0;
    ChavePesquisaEstoque chave;
    bool Valida() const { return linha > 0 && chave.codigo > 0; }
};
// The row of the last selection, for the next look-up with an empty text
// (none when not Valida()); the next search goes back to it, when that row
// is in its result, and clears it.
MarcaPesquisaEstoque &UltimaPesquisaRegistro();
// The price tables of the sale plans, loaded once per run.
const QList<tTabela> &carregaTabelas();
void LimpaTabelasPesquisa();

class TFormFuncoesEstPesquisa : public TFormPadrao, public IDialogoPesquisa
{
    Q_OBJECT
public:
    explicit TFormFuncoesEstPesquisa(QWidget *parent = nullptr);
    ~TFormFuncoesEstPesquisa() override;

    void SetFiltroAuxiliar(const tFiltroAuxiliarPesquisa &filtro) override { filtroAuxiliar_ = filtro; }
    void SetTextoPesquisa(const QString &texto) override;
    QString TextoPesquisa() const override;
    void Pesquisar() override { btnPesqClick(); }
    void SetSelecionarVisivel(bool visivel) override;
    void Executa() override;

    void btnPesqClick();
    void Selecionar();
    void Apagar();
    void Editar();
    void Incluir();
    void Imagem();
    void Similares();
    void Observacao();
    void FabricanteAcabados();
    void SaldoFiliais();
    void Filtro();
    // Ctrl+click on a column title.
    void OrdenaPorCampo(const QString &campo);
    // A plain click on a column title: the field selection, then the layout is saved.
    void SelecionaCampos();
    tPosicaoCamposGrid &Layout() { return layout_; }
    void AtualizaFiltro();

    // Reads the next page of the result into tQry1 (as the grid scrolls);
    // false when every row is already there.
    bool MaisLinhas();
    // Reads the page before the first row in tQry1 (after the last row was
    // reached without reading the rows between); false at the first row.
    bool LinhasAnteriores();
    // The last row ("Último Registro"): the last page read backwards from
    // the end, not every page up to it; the rows before it come as the
    // grid scrolls up. "Primeiro Registro" reads the first page again.
    void Ultimo();
    void Primeiro();
    // Rows of the last search (all of them, read or not yet), once counted:
    // the first page is shown as soon as its rows are read and the count
    // runs apart, when the window is free again, its figure then shown in
    // the status bar.
    int TotalLinhas() const { return total_; }
    bool TotalConhecido() const { return totalConhecido_; }
    static constexpr int kLinhasPorPagina = 100;

    bool Selecionado() const { return selecionado_; }
    QString Status() const;
    QString UltimoSql() const { return ultimoSql_; }
    TDbGrid *dbGrid() const { return grid_; }
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    ParametrosPesquisaEstoque parametros(const QString &texto);
    void aplicaExibicao();
    void detalhe();
    int codigoAtual() const;
    bool vazio() const;
    enum class Pagina { Nova, Seguinte, Primeira };
    bool carregaPagina(Pagina modo);
    // The keys of a page and the sort keys of its first and last rows.
    QList<ChavePesquisaEstoque> leChaves(int quantas, const PosicaoPesquisaEstoque *depois, bool reverso,
                                         PosicaoPesquisaEstoque &primeira, PosicaoPesquisaEstoque &ultima);
    // Reads pages until `basta` holds or nothing is left.
    void carregaAte(const std::function<bool()> &basta);
    // A new search read around the bookmarked row, found by its sort key:
    // the page that ends at it and the one after, whatever its place; false
    // (nothing read) when the row is not in the result or a row limit holds.
    bool carregaEm(const MarcaPesquisaEstoque &marca);
    // The count of all the matching rows of the search in paginada_.
    int conta() const;
    // The count of the search in paginada_ done apart (see TotalLinhas):
    // asked for after its first page, run by contaAgora() once the window
    // is free again; on arrival the rows' place is settled and the figure
    // shown.
    void pedeContagem();
    void contaAgora();
    void mostraTotal();
    // The bookmark of row `linha` of tQry1 (from 1).
    MarcaPesquisaEstoque marcaDaLinha(int linha) const;

    tFiltroAuxiliarPesquisa filtroAuxiliar_;
    QStringList catalogo_;
    QString ordem_;
    QString campoOrdem_;
    bool ordemDesc_ = false;
    int similar_ = 0;
    int fabricanteAcabado_ = 0;
    QString nomeFabricanteAcabado_;
    bool selecionado_ = false;
    QString ultimoSql_;
    // the result read by pages: the search, the rows in tQry1 (from row
    // inicio_ of the result on, with the sort keys of the first and last),
    // of how many
    std::unique_ptr<ParametrosPesquisaEstoque> paginada_;
    int inicio_ = 0;
    bool inicioIncerto_ = false;  // inicio_ only about right: read around a bookmark, neither end reached yet
    int carregadas_ = 0;
    int total_ = 0;
    bool totalConhecido_ = false;
    bool fimLido_ = false;        // the rows in tQry1 reach the result's last row
    QTimer *contagem_ = nullptr;
    PosicaoPesquisaEstoque primeiraChave_, ultimaChave_;
    // a sort by a column keeps the count of the search it sorts again: the
    // search without its order, and that count
    std::unique_ptr<std::pair<ParametrosPesquisaEstoque, int>> contada_;
    // the row the next search goes back to (after an edit or a delete)
    MarcaPesquisaEstoque volta_;
    tPosicaoCamposGrid layout_;

    QLabel *lblPesq_, *lblTitle_, *lblDescFiltro_, *lblUltCompra_, *lblUltVenda_, *imagem_, *descComp_;
    QLineEdit *edtPesq_;
    QCheckBox *cbConsultaRapida_;
    QPushButton *btnF6_, *btnF3_, *btnF4_, *btnF5_, *btnF11_, *btnCtrlE_;
    QWidget *pnlTitleFiltro_;
    QPlainTextEdit *obs_;
    TDbGrid *grid_;
    QStatusBar *status_;
};

// Installs the window as the look-up's search dialog.
void RegistraPesquisaEstoque();
