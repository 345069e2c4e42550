// "Quitação de Documentos": the settlement operations of a period, one row
// per operation (reversed ones in red), with the detail report of one.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TQuery;

// Previews the detail of one operation read by DetalheOperacao.
void ImprimeDetalheOperacao(bool receber, TQuery &q);

class TFormFinancQuitacaoLtCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFinancQuitacaoLtCon(QWidget *parent = nullptr);

    bool Receber() const { return Tag() != 0; }
    void btnPesquisarClick();
    void boxFiltroChange();
    void edtFiltroExit();
    void edtDocFiltroExit();
    // The detail report of the selected operation.
    void btnRelatClick();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *boxFiltro = nullptr, *boxOperacao = nullptr;
    QLineEdit *edtFiltro = nullptr, *edtDocFiltro = nullptr;
    QLabel *lblFiltro = nullptr, *edtNomeFiltro = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnRelat = nullptr, *btnRetorno = nullptr;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
};
