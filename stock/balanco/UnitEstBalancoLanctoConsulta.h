// "Balanço": the counts posted in a period, the open sheet or a posted count
// opened from it, and the count's listings and reports; "Listagem para
// Balanço", the list a count is written on by hand.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstBalancoLanctoConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormEstBalancoLanctoConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    // "Geral": the general listing of the selected count.
    void RelatorioGeral();
    // "Itens com Diferença" (1) / "Itens não Lançados" (2).
    void AbreRelatorio(int tipo);
    // The selected document ("BL-000042"), empty without a row.
    QString Documento() const;

    TEditDate *edtDt1, *edtDt2;

protected:
    void FormShow() override;
};

class TFormEstBalancoLanctoRelat1 : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstBalancoLanctoRelat1(QWidget *parent = nullptr);
    // The count the report is about.
    QString documento;

    QComboBox *boxOp;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo, *edtDescricao;
    QCheckBox *boxZerado, *boxCusto, *boxVenda;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    FiltroGrupoSubgrupo filtro_{};
};

class TFormEstRelatParaBalanco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatParaBalanco(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodigoExit();

    QComboBox *boxOp, *boxOrdem, *boxSituacao;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo;
    QCheckBox *boxQuant;
    QWidget *grpLotes;
    QRadioButton *rbLoteGeral, *rbSemMostruario, *rbSoMostruario;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
