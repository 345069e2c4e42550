// "Relação do Resumo de Carga": the options of the load summary of the
// selected load list or of every load list of the consult's search, then
// its preview ("Resumo de Carga do Romaneio de Entrega").
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/ResumoCarga.h"

class TFormAt_RomaneioResumoCarga : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioResumoCarga(QWidget *parent = nullptr);

    // Set by the consult before showing.
    FiltroRomaneios Filtro;
    QString DescricaoFiltro;

    void FormShow() override;
    void boxRelatSimpClick();

    QRadioButton *RadioOp1, *RadioOp2;
    QCheckBox *boxRelatSimp, *boxCodAux, *boxPrecoCompra, *boxAgrupaQt, *boxPrecoMedido, *boxOcultarFabric, *boxVolume, *boxOBS,
        *boxListaPed;
    QComboBox *boxAgrup, *boxOrdem;

protected:
    void ProcessarRelat() override;
};
