// TFormEtiq_Avulso: the ad-hoc label screen. Its callers hand it the labels
// to print by Tag:
//   1   the lines of Etiq_ListaAvulso (code as six digits, then the name), one label each
//   3   the pre-selected records of Etiq_RegistrosPre (emptied on show)
//   34  the items sold in a period: one line per product of TDados::tQry1, one label per row
//   35  the items of a transfer between branches (tQry1: CODIGO, QUANT, NOME)
//   36  the items of a transfer between stock places (the same)
// The user picks a layout and the first free column and line, then prints.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QDate>
#include <QStringList>

// The hand-over list of Tag 1, filled by the caller and cleared by it afterwards.
extern QStringList Etiq_ListaAvulso;

class TFormEtiq_Avulso : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormEtiq_Avulso(QWidget *parent = nullptr);

    // The report's first and last dates (Tag 34) and the document number (Tags 35, 36).
    void SetPeriodo(const QDate &inicio, const QDate &fim);
    void SetDocumento(int numero) { documento_ = numero; }

    // Prints the grid's labels with the chosen layout.
    void btnImprimirClick();
    void btnExcluirClick();
    void btnLimparClick();
    // Chooses a layout of the list by its code; false when it is not offered.
    bool EscolheLayout(int codigo);

    tGrade *grid = nullptr;
    QComboBox *cbLayout = nullptr;
    QLineEdit *edtColuna = nullptr;
    QLineEdit *edtLinha = nullptr;
    QWidget *pnlPeriodo = nullptr;
    QLineEdit *edtDataIni = nullptr;
    QLineEdit *edtDataFim = nullptr;
    QWidget *pnlDocumento = nullptr;
    QLabel *lblTitulo = nullptr;

protected:
    void FormShow() override;

private:
    void carregaLayouts();
    void adiciona(int codigo, const QString &nome, int quant, int grade = 0, int cor = 0);
    void somaDoConsulta(bool porLinha);

    QDate inicio_, fim_;
    int documento_ = 0;
};
