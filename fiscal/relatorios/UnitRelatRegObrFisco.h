// "Relatório de Análise de Cadastro para emissão de NF-e/NFC-e": the findings
// of the register fields NF-e and NFC-e documents require
// (fiscal/escrituracao/ObrigacoesCadastro.h), grouped by table and record.
#pragma once

#include "frame/datareports/FormRelat.h"

class TFormRelatRegObrFisco : public TFormRelat
{
public:
    TFormRelatRegObrFisco();
};

// Runs the checks and previews the findings; none: the message that says so.
void ExecutaRelatRegObrFisco();
