// "Relatório de Log do Serviço Fiscal": the entries that the outside
// tax-profile service (Alerta Fiscal or ComoTributar, as the setting of the
// tax-profile integration names it) left in SYS_LOGSERVICE, listed.
#pragma once

#include "frame/forms/FormConfRelat.h"

class QComboBox;

class TFormEstLogServico : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstLogServico(QWidget *parent = nullptr);
    QComboBox *boxFiltro;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
