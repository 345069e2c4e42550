// Lots and size/colour of the items a document launches: the in-memory
// lists in which the entry screen keeps each item's split, the lot data
// reader, the rules of a lot split and the dialogs that ask it, and the EAN-13 barcode that
// carries product, size and colour.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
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

// One lot a split offers, as the lot dialog lists it.
struct tLinhaLote
{
    int lote = 0;
    QString descricao;
    QDate validade;
    Currency estoque;       // the balance less what earlier items took (confirmado)
    Currency lancado;       // what this split gives the lot
    Currency confirmado;    // what earlier items of the document took from it (leaving stock)
    bool mostruario = false;
};
// The lots of product `codigo` open to a split, earliest expiry first, with
// the store ("L") or deposit ("D") balance of this branch (of every branch
// with Est_exibeQuantConAuxTotFil); leaving stock (`sai`) without
// Est_LoteNegativo, only lots that hold some. `codLancado`: the launched item
// whose split is edited, its quantities in `lancado` (0 for none).
QList<tLinhaLote> est_LotesParaDivisao(int codigo, const QString &flagQt, bool sai, int codLancado);
// Closes the split of `quantidade` (negative when stock leaves) of product
// `codigo` over `linhas`, `atual` the index of the chosen row (-1 for none).
// The quantities given must add up to the quantity moved; leaving stock, a
// lot gives no more than it holds (unless Est_LoteNegativo: the row goes
// back to 0), and a showroom lot, or a later lot while an earlier one keeps
// stock, needs a supervisor's release (`liberacao` asks it with the reason
// and gives the supervisor's code, 0 when refused; refused, the chosen row
// goes back to 0). A refusal aborts with its message and `linhas` as
// changed. Done: the lots given are booked on the document's launched lots,
// the chosen row becomes the current lot, and the launched item
// `codLancado` keeps the split.
// A row refused for going above its balance is told in `linhaRecusada`
// (from 0), so the dialog can make it current.
void est_ConcluiDivisaoLote(int codigo, Currency quantidade, int codLancado, QList<tLinhaLote> &linhas, int atual,
                            const std::function<int(const QString &motivo)> &liberacao, int *linhaRecusada = nullptr);
// Asks the lot split of the current item (`flagQt` "L" store, "D" deposit;
// a negative quantity when stock leaves) in the dialog the stock screens
// install; without it "Função indisponível neste momento.". True when the
// split was closed, or the item keeps no lots.
using DialogoLote =
    std::function<bool(int codigo, Currency quantidade, const QString &flagQt, int preSelecionado, int codLancado)>;
void SetDialogoLote(DialogoLote dialogo);
bool est_SolicitaLote(int codigo, const QString &flagQt, int codLancado, Currency quantidade);
// The same for the size/colour split of a product without sizes of its own.
using DialogoGradeCorComposto = std::function<bool(int codigo, Currency quantidade)>;
void SetDialogoGradeCorComposto(DialogoGradeCorComposto dialogo);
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
