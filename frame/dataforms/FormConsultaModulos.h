// TFormConsultaModulos: the consult base. Filters on the panel `pnlTop`, the
// result in the grid `dbGrid` over the form's query `tQry`. Two states: the
// filter state (panel enabled, F5 "Incluir" when allowed) and the result
// state (panel disabled, result buttons, F6 "Visualizar" when allowed);
// closing from the result state goes back to the filter state.
#pragma once

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormPadrao.h"

#include <functional>

class TFormConsultaModulos : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConsultaModulos(QWidget *parent = nullptr);
    ~TFormConsultaModulos() override;

    QFrame *pnlTop() const { return pnlTop_; }
    TDbGrid *dbGrid() const { return grid_; }
    TQuery tQry;

    // Opens the statement (values bound as parameters) and enters the result
    // state. An empty result shows "Registro não encontrado." and aborts,
    // unless empty results are allowed. A failing statement shows "Falha na
    // seguinte instrução SQL: \n" + statement and re-raises when
    // `mostraFalha`, else aborts silently.
    void ConsultaSQL(const QString &sql, bool mostraFalha = true, const QList<QPair<QString, QVariant>> &params = {});
    // Reopens the result and goes back to the same row (by key). A row that
    // is no longer there is a failure, unless the action just took it out of
    // the result (`linhaSaiu`): the grid then stands on the row in its place.
    void refreshInterno(bool linhaSaiu = false);
    void btnRefreshClick() { refreshInterno(); }
    // Prints the result (title, ";"-lists of summed, grouped and left-out fields).
    void btnPrintClick();
    // Back to the filter state.
    void Comecar();
    bool EmResultado() const { return emResultado_; }
    // The column "codigo" of the result's current row; 0 with no result or
    // no row.
    int CodigoDaLinha() const;

    // The descendant's switches, set when created.
    void SetExibeF5(bool on) { exibeF5_ = on; }
    void SetExibeF6(bool on) { exibeF6_ = on; }
    void SetPermiteResultadoVazio(bool on) { permiteVazio_ = on; }
    void DesativarUltDados() { restauraUltDados_ = false; }
    void SetTituloRelatorio(const QString &t) { tituloRelat_ = t; }
    void SetCamposTotais(const QString &c) { totais_ = c; }
    void SetCamposGrupos(const QString &c) { grupos_ = c; }
    void SetCamposOcultos(const QString &c) { ocultos_ = c; }
    // The table whose colour conditions (confcor) paint the result grid.
    void SetTabelaCores(const QString &tabela) { tabelaCores_ = tabela; }

    // Moves a button 6 pixels right of the rightmost visible filter control.
    void ajustaBtnPesq(QWidget *botao);
    // The count panel of the status bar.
    QString StatusTexto() const;

    // Replaces the generic print (SQL_Totaliza), e.g. for tests.
    using Impressao = std::function<void(const QString &titulo, TDataSet &ds, const QString &totais,
                                         const QString &grupos, const QString &ocultos)>;
    static void SetImpressao(Impressao f);
    // The generic print of any dataset, through that replacement when set.
    static void Imprime(const QString &titulo, TDataSet &ds, const QString &totais = {}, const QString &grupos = {},
                        const QString &ocultos = {});

    // Field choice for the grid (TFormConsultaDispFields); user 1, or a
    // rights string without "nOutSelectFieldCon".
    bool PodeEscolherCampos() const;
    void EscolheCampos();

    // "F11 - Opções" opens the screen's options menu, the child QMenu named
    // "popupOp"; a screen without one (or with an empty one) shows no F11.
    void btnF11Click();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    // After the query opened: every field visible, the count in the status
    // bar. Descendants call it first, then set captions and widths.
    virtual void tQryAfterOpen();
    // Resets the filters (also when a new search starts).
    virtual void novo() {}
    // Puts a screen's own text (its totals) in the count panel, after
    // tQryAfterOpen; a new search clears it.
    void SetStatusTexto(const QString &texto);

private:
    void estadoResultado(bool resultado);

    QFrame *pnlTop_;
    TDbGrid *grid_;
    QString tabelaCores_;
    QStatusBar *barra_;
    QLabel *contagem_;
    tPosicaoCamposGrid posicao_;
    bool exibeF5_ = false, exibeF6_ = false, permiteVazio_ = false, restauraUltDados_ = true;
    bool emResultado_ = false;
    QString tituloRelat_, totais_, grupos_, ocultos_;
};

// "Seleção de Campos": which fields of a dataset the grid shows.
class TFormConsultaDispFields : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConsultaDispFields(TDataSet &ds, QWidget *parent = nullptr);
    // Marks a field (tests and the list's check boxes).
    void Marca(const QString &campo, bool visivel);
    // Applies the marks to the fields' visibility and closes; true.
    bool btnOkClick();
    // Shows the dialog; true when the user confirmed.
    static bool Executa(TDataSet &ds);

private:
    TDataSet &ds_;
    class QListWidget *lista_;
};

// "Consulta": the modal lookup window over a dataset; the chosen row stays
// current.
class TFormConsulta : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConsulta(TDataSet &ds, const QString &titulo, QWidget *parent = nullptr);
    TDbGrid *dbGrid() const { return grid_; }
    // Chooses the current row and closes.
    void Escolhe();
    bool Escolhido() const { return escolhido_; }
    // Offers "Imprimir" (Ctrl+P): the rows through SQL_Totaliza with that
    // title and the ";"-list of fields totalled.
    void SetImpressao(const QString &titulo, const QString &totais);
    void btnPrintClick();

private:
    TDbGrid *grid_;
    bool escolhido_ = false;
    QString tituloImpressao_, totaisImpressao_;
};

// The small read-only result window, placed at the mouse position.
class TFormConsultaPequeno : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConsultaPequeno(TDataSet &ds, const QString &titulo, QWidget *parent = nullptr);
    TDbGrid *dbGrid() const { return grid_; }

private:
    TDbGrid *grid_;
};

// Shows an open dataset in the lookup window; true when a row was chosen.
bool SQL_ExibeConsulta(TDataSet &ds, const QString &titulo = QStringLiteral("Consulta"));
// Shows an open dataset in the small result window.
void SQL_ExibeResultado(TDataSet &ds, const QString &titulo = QString());
