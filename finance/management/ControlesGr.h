// Small builders the management-ledger screens share while they lay out
// their controls (beside the frame's, frame/forms/Construcao.h).
#pragma once

#include "frame/forms/Construcao.h"
#include "frame/forms/ControlesFwd.h"

#include <QString>
#include <functional>

namespace gerencial {

// A line edit named `nome`: digits only, up to `tamanho` of them.
QLineEdit *EditDigitos(QWidget *pai, const char *nome, int tamanho);
// An account-number edit ("9.99.99.99.99").
QLineEdit *EditConta(QWidget *pai, const char *nome);
// A screen's heading: a bold label named `nome`.
QLabel *Titulo(QWidget *pai, const char *nome, const QString &texto);
// The account number typed in an account edit; empty while the mask is
// not filled in (and "incompleta" then true).
QString ContaDigitada(const QLineEdit *e, bool *incompleta = nullptr);
// Runs `f` protected when the edit's input leaves it (a real exit, see
// TFormPadrao::SaidaDoControle).
void AoSair(QLineEdit *e, std::function<void()> f);

// The data module's datasets the ledger screens look accounts up in (the
// chart keyed by number and by shortcut) and the position texts of the
// batches and lines; registered once, when first needed.
void RegistraModelosGerencial();
// Looks the number typed in `conta` up in the chart (with the extra
// condition, e.g. the active accounts only), filling the number, the name
// and, when given, the chart code; a number not found opens the look-up
// window. A blank number clears the others. True when a row was found.
bool ProcuraConta(QLineEdit *conta, QWidget *nome, QWidget *codigo = nullptr, const QString &condicao = QString());
// The same by shortcut: fills shortcut, number, name (and chart code).
bool ProcuraAtalho(QLineEdit *atalho, QLineEdit *conta, QWidget *nome, QWidget *codigo = nullptr);
// Looks the cost centre typed in `centro` up, its name into `nome`: " Geral"
// for 0; a centre that does not exist empties the edit and refuses with
// "Centro de custo não encontrado.". A blank edit clears the name.
void ProcuraCentro(QLineEdit *centro, QLabel *nome);
// The condition of the active accounts.
QString CondicaoContasAtivas();

}  // namespace gerencial
