// "Assistente da Gráficos": the window that shows a bar chart of its query's
// rows (x = `coluna`, y = `valor`) with the labels its caller fills.
#pragma once

#include "frame/forms/FormConfRelat.h"

class QChartView;
class QLabel;

class TFormRelatGraficos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormRelatGraficos(QWidget *parent = nullptr);

    // One bar per row of tQry, one colour each, the values as "R$ #,##0.##".
    void MontaGrafico(const QString &titulo);

    QChartView *graficoPesq;
    QLabel *edtTotalVendas, *edtTotalQuantidadeVendas, *edtMaiorPico, *edtMenorPico, *edtMediaVendas;
};
