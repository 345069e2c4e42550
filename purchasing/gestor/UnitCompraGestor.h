// TFormCompraGestor ("Módulo de Apoio"): the purchase manager. The buyer
// gives a sales period, a stock deadline and a filter, browses the three
// result lists of the search, and gathers the products to buy in a working
// list ("Lista") that is saved to a text file, printed and exported into a
// quotation or a purchase order.
#pragma once

#include "purchasing/documento/GestorCompras.h"

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/FormPadrao.h"

#include <functional>

// "Gestor de Compras - Lista de Processamento": one working-list line.
class TFormCompraGestor_EditarLista : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraGestor_EditarLista(QWidget *parent = nullptr);
    // Fills the dialog (the weights are read from the product).
    void Carrega(const LinhaListaGestor &linha);
    LinhaListaGestor Linha() const;
    bool Confirmado() const { return confirmado_; }
    void AtuTotal();

    QLabel *pnlCodigo, *pnlDescricao, *pnlTotal;
    TEditNum *edtQuantidade, *edtUnitario;

protected:
    void ProcessarRelat() override;

private:
    LinhaListaGestor linha_;
    bool confirmado_ = false;
};

// "Gestor de Compras": a new document or an existing one, for the export of
// the working list.
class TFormCompraGestor_ExportarPedido : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormCompraGestor_ExportarPedido(DestinoExportacao destino, QWidget *parent = nullptr);
    // -1: a new document (also when the dialog was closed without
    // "Processar"); else the existing document's number.
    int Numero() const { return numero_; }
    bool Confirmado() const { return confirmado_; }
    void OpcaoChange();
    void edtNumeroExit();

    QRadioButton *rbtNovo, *rbtExistente;
    QLineEdit *edtNumero;
    QLabel *pnlInfo, *pnlValor, *pnlPosicao;

protected:
    void ProcessarRelat() override;

private:
    DestinoExportacao destino_;
    int numero_ = -1;
    bool confirmado_ = false;
};

class TFormCompraGestor : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraGestor(QWidget *parent = nullptr);
    ~TFormCompraGestor() override;

    enum Aba { abaSugestao, abaEstocados, abaNaoApurados, abaLista };
    enum ColunaLista { lCodigo, lDescricao, lQuantidade, lUnitario, lSubtotal, lPesoL, lStPesoL, lPesoB, lStPesoB };

    // The product to locate after the search (the order item search's
    // "F7 - Gestor"): the filter starts on "Descrição" with the text given,
    // or on "Código Item" without one.
    void SetProdutoLocalizar(int codigo, const QString &descricao = QString())
    {
        localizar_ = codigo;
        descricaoInicial_ = descricao;
    }

    void btnPesquisarClick();
    void boxFiltroChange();
    void edtCodigoExit();
    void btnF2Click();
    void btnF4Click();
    void btnF5Click();
    void btnF6Click();
    void btnHistMovClick();
    void btnF11Click();
    void btnListarTodosClick();
    void btnPrintClick();
    // One of the print menu's entries: 0 ungrouped, 1 by supplier, 2 by
    // maker, 3 "Não Apurados com Mov. Interna", 4 "Itens Recentes no Não Apurados".
    void Imprime(int opcao);
    void btnCtrlLClick();
    void btnSaldoClick();
    void btnFecharClick();
    void btnSalvarListaClick();
    void btnAbrirListaClick();
    void btnExcluirLinhaClick();
    void btnEditarLinhaClick();
    void btnLimparListaClick();
    void SelectDestino(DestinoExportacao destino);
    // Double-click on a cell of the suggestion or stocked list.
    void gridDblClick(int aba, const QString &campo);
    // A title click: with Ctrl the list is reordered by that field, else
    // the field selection opens.
    void gridTitleClick(int aba, const QString &campo, bool ctrl);

    // Puts a product in the working list through the dialog (shown or not).
    void EditaLista(const LinhaListaGestor &linha, bool mostrar);

    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;

    bool EmResultado() const { return emResultado_; }
    TQuery &Lista(int aba) { return *listas_[aba]; }
    TDbGrid *Grid(int aba) const { return grids_[aba]; }
    // Rows of a list that the quick filter lets through.
    int LinhasVisiveis(int aba) const;
    const QList<LinhaListaGestor> &ListaTrabalho() const { return lista_; }
    QString TotalListaTexto() const;
    GestorCompras &Gestor() { return gestor_; }

    TEditDate *edtDtInicial, *edtDtFinal, *edtDtLimite;
    QComboBox *boxFiltro;
    QLabel *lblCodigo, *pnlNome, *lblDias, *lblDiasLimite, *lblTotalLista, *lblLegenda;
    QLineEdit *edtCodigo, *edtDescricao;
    QPushButton *btnPesquisar;
    QWidget *pnlCab;
    QTabWidget *pgcResultado;
    tGrade *gradeLista;

    // The screens the manager opens; the library installs them at start-up.
    struct Telas
    {
        std::function<void(int numero)> cotacao;                         // the quotation entry (-1: new)
        std::function<void(int numero, int fornecedor)> pedido;          // the purchase order entry (-1: new)
    };
    static void SetTelas(Telas t);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    FiltroGestor filtro() const;
    int abaAtual() const;
    int produtoSelecionado(bool histMov = false);
    void abreListas();
    void abreLista(int aba, const QString &ordem = QString());
    void configuraCampos(int aba);
    void aplicaLayout(int aba);
    void aplicaFiltroRapido();
    void atuCaptions();
    void atuLista();
    void voltaParametros();
    QString tituloImpressao(const QString &agrupamento) const;
    QString textoFiltro() const;
    void imprimeLista(int agrupamento);

    GestorCompras gestor_;
    TQuery *listas_[3];
    TDbGrid *grids_[3];
    QString sql_[3];
    ParametrosSql params_[3];
    QString ordem_[3];
    tPosicaoCamposGrid layouts_[3];
    QList<LinhaListaGestor> lista_;
    QString filtroRapido_;
    bool filtrado_ = false;
    bool emResultado_ = false;
    bool aplicando_ = false;
    int localizar_ = 0;
    QString descricaoInicial_;
    int indiceFornec_ = -1, indiceFabric_ = -1;
    qint64 codigoFiltro_ = 0;
    QString nomeFiltro_;
};
