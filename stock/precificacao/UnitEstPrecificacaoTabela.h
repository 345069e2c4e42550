// "Precificação do Tabelamento de Preço": reprices a selection of products
// from a base plan (0: the register price) into a target plan (0: the
// register price), by one percentage or row by row.
#pragma once

#include "frame/db/Sql.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstPrecificacaoTabela : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstPrecificacaoTabela(QWidget *parent = nullptr);
    ~TFormEstPrecificacaoTabela() override;

    enum Coluna { cCodigo, cDescricao, cUn, cCodAux, cVenda, cResultado, cSelec };

    void edtPlano1Exit();
    void edtPlano2Exit();
    void btnSelectItemClick();
    // The selection from a statement with the columns CODIGO and SITUACAO.
    void CarregaSelecao(const QString &sql, const ParametrosSql &params);
    void btnAplicClick();
    void btnF6Click();
    // Enter on the grid: the manual price of the current row when it stands
    // in the "Venda" column.
    void gridEnter();
    void ativarFunc(bool ativa);
    void novo();
    bool SegundaEtapa() const { return ativa_; }

    QLineEdit *edtPlano1, *edtPlano2;
    QLabel *edtNomePlano1, *edtNomePlano2;
    QPushButton *btnSelectItem;
    QWidget *pnlAplic, *pnlNavegacao;
    TEditNum *edtAplic;
    QPushButton *btnAplic, *btnF6;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) override;

private:
    void planoExit(QLineEdit *codigo, QLabel *nome);
    bool ativa_ = false;
};

// "Precificação Manual": the unit price of one row.
class TFormEstPrecificacaoTabelaManu : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormEstPrecificacaoTabelaManu(const QString &produto, Currency venda, QWidget *parent = nullptr);
    TEditNum *edtUnitario;
    bool Confirmado() const { return confirmado_; }

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};
