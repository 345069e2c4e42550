// "Comissão": the parameters of the commission report and its print grouped
// by salesperson and kind, or, in the "Serviços" mode, by executor, kind and
// sale (TFormVndComissaoServRelat). The rules and the SQL are in Comissao.h.
#pragma once

#include "sales/documento/Comissao.h"

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndComissao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndComissao(QWidget *parent = nullptr);

    void edtVendorExit();
    // The work table of the last run.
    const QString &Tabela() const { return tabela_; }

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxModelo, *boxLayout;
    QLineEdit *edtVendor;
    QLabel *edtVendorNome;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    // "Layout ... - Vendedor: code.name", the second title line.
    QString subtitulo() const;
    // "Serviços": the executors' commission on the service items.
    void pServico(const ParametrosComissao &p);

    QString tabela_;
};
