// "Faturamento": invoicing a batch of wholesale orders (receivables, position
// "V", fiscal note); and "Fechamento de Pedidos Em Lote": closing invoiced
// orders paid by one simple kind directly, the others at the counter.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

#include <QList>

class TFormAt_PedConsulta;

class TFormAt_PedFaturamento : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_PedFaturamento(QWidget *parent = nullptr);
    // The order codes handed by the consult.
    QList<int> Pedidos;
    void SetConsulta(TFormAt_PedConsulta *c) { consulta_ = c; }

    void FormShow() override;
    void AtuTotal();
    void ChecaRegistroNf(int linha);
    void btnFaturarClick();
    void btnImprimirClick();
    QString StatusTexto() const;

    QLineEdit *getViasBoleto, *getViasNF, *getViasOutros, *getViasCarne;
    TEditNum *edtReducao;
    QPushButton *btnFaturar, *btnImprimir;

private:
    void geraReceber();
    void geranfe(int linha);
    TFormAt_PedConsulta *consulta_ = nullptr;
    QLabel *status_;
};

class TFormAt_PedFechtoEmLote : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_PedFechtoEmLote(QWidget *parent = nullptr);
    void SetConsulta(TFormAt_PedConsulta *c) { consulta_ = c; }
    // A row for the order loaded in the current sale document.
    void AdicionaPedidoCarregado(const QString &nota);
    int Linhas() const;
    void FormShow() override;
    void btnSelecClick();
    void btnSelecTodosClick();
    // The closing (F7).
    void processaF7() override;

    QPushButton *btnSelec, *btnSelecTodos;

private:
    TFormAt_PedConsulta *consulta_ = nullptr;
    QList<QStringList> linhas_;
    int todos_ = 0;
};
