// Lots and size/colour of the items a document launches: the in-memory
// lists in which the entry screen keeps each item's split, the lot data
// reader, the dialogs that ask the split, and the EAN-13 barcode that
// carries product, size and colour.
#pragma once

#include "frame/core/Currency.h"

#include <QList>
#include <QString>
#include <functional>

struct b_LoteItem
{
    int codigo = 0;
    QString nome;
    QString dtValid;          // as shown
    Currency saldo;
    Currency quantidade;
    bool bloqVenda = false;   // showroom lot, blocked for sale
};

struct b_GradesCorItem
{
    int grade = 0;
    int cor = 0;
    QString nomeGrade;
    QString nomeCor;
    Currency quantidade;
};

struct b_ItensLancSeq
{
    int codigo = 0;
    QList<b_LoteItem> lotes;
    QList<b_GradesCorItem> gradesCor;
};

struct tEst_CodbarGradeCor
{
    QString codBar;
    QString prefixo;
    int posCodigo = 0, tamCodigo = 0, posGrade = 0, tamGrade = 0, posCor = 0, tamCor = 0;
    int codigo = 0, grade = 0, cor = 0;
};

QList<b_ItensLancSeq> &itensLancados();
QList<b_ItensLancSeq> &lotesLancados();
b_LoteItem &loteAtual();
QList<b_GradesCorItem> &gradesCorLancadas();
tEst_CodbarGradeCor &codBarGradeCor();
bool &saldoGradeCorInsuficiente();
Currency &saldoGradeCorTotal();
// A new document: the launched items and lots are forgotten.
void est_LimpaItensLancados();

// Reads the barcode layout from the settings (Grd_CodInicial, Grd_Item1/2,
// Grd_Grade1/2, Grd_Cor1/2); the start-up calls it.
void est_CarregaLayoutGradeCor();

int est_IndiceItemLanc(int codigo);
b_LoteItem est_LoteItemLanc(int codigo, int lote, Currency quantidade);
void est_BaixaLoteItemLanc(int codigo, int lote, Currency quantidade);
bool est_DadosLote(int lote);
// Asks the lot split of the current item (`flagQt` "L" store, "D" deposit;
// a negative quantity when stock leaves).
bool est_SolicitaLote(int codigo, const QString &flagQt, int codLancado, Currency quantidade);
bool est_SolicitaGradeCorComposto(int codigo, Currency quantidade);
// The size/colour reference dialog of the stock control screens; they
// install it. Without it the request says "Função indisponível neste momento.".
using DialogoGradeCorRefcia = std::function<bool(int codigo, Currency quantidade)>;
void SetDialogoGradeCorRefcia(DialogoGradeCorRefcia dialogo);
bool est_SolicitaGradeCorRefcia(int codigo, Currency quantidade);

// The 13-digit size/colour barcode (empty without Est_GradeCor).
QString est_MontaCodBarGradeCor(int codigo, int grade, int cor);
// Decodes a size/colour barcode into codBarGradeCor().
void est_LeCodBarGradeCor(const QString &texto);
