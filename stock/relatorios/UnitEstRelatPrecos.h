// "Itens Alterados" (the products whose record or sale price changed in a
// period) and "Tabela de Preço" (the price list).
#pragma once

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

#include <memory>

class TFormRelat;
class TDataSet;

class TFormEstRelatItensAlterados : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatItensAlterados(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtCodigoExit();
    void boxOpClick();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxFiltro, *boxOp, *boxOrdem, *boxTabela;
    QLabel *lblOp, *edtNomeOp, *lblTabela;
    QLineEdit *edtCodigo, *edtDescricao;
    QCheckBox *boxCusto, *boxAgrupGrupo, *boxEan, *boxExibePromoc, *boxItemSaldo, *boxVndAlterado;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The changed items' print over the rows of `ds`.
std::unique_ptr<TFormRelat> RelatorioItensAlterados(TDataSet &ds, bool custo, bool ean, bool agrupa, bool precoVenda,
                                                    bool tabela, const QString &titulo);

class TFormEstRelatTabelaPreco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatTabelaPreco(QWidget *parent = nullptr);

    QComboBox *boxOp, *boxSit, *boxTributo, *boxEstoque, *boxOrdem;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo, *edtDescricao;
    QCheckBox *boxCusto;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    FiltroGrupoSubgrupo filtro_{};
};
