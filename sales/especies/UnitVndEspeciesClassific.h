// "Classificação de Espécies": a cash-register closing's totals by movement
// kind and by payment species, filled by the caller and shown modally, with
// its printed form.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

struct tTotaisEspeciesCaixa;

class TFormVndEspeciesClassific : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormVndEspeciesClassific(QWidget *parent = nullptr);

    // The panels from a session's totals: money with two decimals and a
    // trailing blank, the general totals group shown when they were wanted.
    void Preenche(int caixa, const QString &controle, const tTotaisEspeciesCaixa &totais);
    // Modal; through the dialog script in tests.
    void Exibe();
    // "Imprimir": the printed form with the panels' texts.
    void btnPrintClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *painel(const QString &nome);
    QGroupBox *boxTotGeral;
    bool encolhido_ = false;
};

class TFormRelatVndEspeciesClassific : public TFormRelat
{
public:
    // Built from the screen's texts; without the general totals their title,
    // labels and values are left out.
    explicit TFormRelatVndEspeciesClassific(const TFormVndEspeciesClassific &tela);
};
