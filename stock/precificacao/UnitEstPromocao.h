// "Promoção": the promotion entry (a period and the products with their
// promotional prices) and its selection by description.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormEstPromocao : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormEstPromocao(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cDescricao, cQuant, cVenda, cPromocao };

    void edtCodigoExit();
    void edtHoraExit(QLineEdit *hora);
    void btnIncluirClick();
    void ToolButton1Click();
    void LimparLancto();
    // A row of the selection dialog: an earlier row of the product goes.
    void AdicionaItem(int codigo, const QString &nome, Currency quant, Currency venda, Currency promocao, bool substitui);

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtH1, *edtH2;
    QLabel *lblPlanove;
    QComboBox *boxPlanove;
    QCheckBox *boxIncluirNaSincronizacao, *boxArq;
    QLineEdit *edtCodigo;
    QLabel *edtNomeProd, *edtCusto, *edtVenda, *edtLucro, *edtPromocao;
    TEditNum *edtQuant, *edtPreco;
    QPushButton *btnIncluir, *ToolButton1;

protected:
    void FormShow() override;
    void procSubProcesso() override;
    void processaF7() override;
    void ProcAfterNovo() override;

private:
    QDateTime periodo(TEditDate *d, QLineEdit *h) const;
};

// "Filtro por Descrição": products found by a part of their name (or through
// the frame's search), marked, and given one price or one discount.
class TFormEstPromocaoFiltroDescricao : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormEstPromocaoFiltroDescricao(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cDescricao, cVenda, cPosicao };

    void boxOpChange();
    void btnPesquisarClick();
    void btnF6Click();
    void btnSelecTodosClick();
    void boxDescItemChange();
    void btnProcessarClick();
    bool Confirmado() const { return confirmado_; }
    bool EtapaSelecao() const { return selecao_; }
    // The promotional price of a row's sale price.
    Currency PrecoPromocional(Currency venda) const;

    QComboBox *boxOp, *boxDescItem;
    QLineEdit *edtNome;
    QLabel *lblNome, *lblValorPromoc;
    QPushButton *btnPesquisar, *btnF6, *btnSelecTodos, *btnProcessar;
    tGrade *gridFiltro;
    TEditNum *edtValorPromoc;
    QWidget *pnlSelecao;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) override;

private:
    void etapa(bool selecao);
    bool confirmado_ = false, selecao_ = false, todos_ = false;
};
