// The sell-out of one manufacturer's products for an outside data firm:
// products, stores, stock position, sales, customers and purchases as six
// "H"/"V"/"E" files for a date range, and a summary for the user, written
// into "AcceraGuabi/" of the on-line folder. Nothing is written to the
// database.
//
// Settings: AccCodFabricante (the manufacturer's register code), AccFiliais
// (branches exported), AccSubgruposExcluidos (subgroups never exported),
// AccCnpjFabricante, AccRazaoFabricante.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

struct TotaisSellOut
{
    int operacoes = 0;
    Currency vendas, bonificacoes, devolucoes, cancelamentos;
    Currency total() const { return vendas + bonificacoes - cancelamentos - devolucoes; }
};

class ExportacaoAccera
{
public:
    // One step of the run: its text and, when there is one, a detail.
    std::function<void(const QString &texto, const QString &detalhe)> status;

    // The whole export; stops with a message on a range or setting that
    // makes no sense. Files already saved stay when a later one fails.
    void Executa(const QDate &inicio, const QDate &fim);

    const TotaisSellOut &Totais() const { return totais_; }
    QString Pasta() const { return pasta_; }
    // The summary file written (RESULTADO_<last date>.txt).
    QString ArquivoResumo() const { return resumo_; }

private:
    void passo(const QString &texto, const QString &detalhe = QString()) const;

    TotaisSellOut totais_;
    QString pasta_, resumo_;
};

// The output folder: the on-line folder + "AcceraGuabi/".
QString PastaAccera();
