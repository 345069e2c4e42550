// "Relatório de Monitoramento de Serviços": the day lines of the service
// monitoring with its summary and, when asked, the month's projection.
#pragma once

#include "sales/documento/MonitoramentoServicos.h"

#include "frame/datareports/FormRelat.h"

class TDataSet;

class TFormRelatVndMonitoramentoServicos : public TFormRelat
{
public:
    // `servCtrl` 1 names the objects vehicles ("Automóveis"), else animals.
    TFormRelatVndMonitoramentoServicos(TDataSet &dados, const QString &titulo, const ResumoMonitoramento &resumo, int servCtrl);
};
