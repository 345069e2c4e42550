// Builders the consult screens (TFormConsultaModulos) share: a button of
// the result state's bar, F5 "Incluir" and F6 "Visualizar" wired to the
// screen's steps, the selected row's code, and the top panel's period row
// with its search button. Each control keeps the name the screen gives it.
#pragma once

#include "frame/forms/ControlesTela.h"

#include "frame/forms/Construcao.h"

#include <QAnyStringView>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <functional>
#include <initializer_list>

class TFormConsultaModulos;
class QTimer;

// A button of the result state's bar ("toolBar_Nav"): Enter in the edits
// does not press it, and with `semFoco` it takes no focus (is left out of
// the tab order). Its click runs `acao` protected when one is given.
QPushButton *BotaoDoResultado(TFormConsultaModulos *form, QAnyStringView nome, const QString &texto,
                              const QString &dica = QString(), std::function<void()> acao = {}, bool semFoco = true);

// F5 "Incluir" and F6 "Visualizar" shown and wired (protected) to the
// screen's steps; a step not given leaves its button as it was.
void LigaIncluirVisualizar(TFormConsultaModulos *form, std::function<void()> incluir, std::function<void()> visualizar);

// The CODIGO of the result's selected row; with no row "Registro não
// encontrado.".
int CodigoSelecionado(const TFormConsultaModulos *form);

// The period filter that opens most consults' top panel: the caption
// `rotulo`, the date edits edtDt1 and edtDt2 and the button btnPesquisar
// ("Pesquisar", its click runs `pesquisar` protected), laid from column 0 of
// row `linha` of the grid. The column after the button.
struct PeriodoDePesquisa
{
    TEditDate *edtDt1, *edtDt2;
    QPushButton *btnPesquisar;
    int coluna;
};
PeriodoDePesquisa NovoPeriodoDePesquisa(QWidget *painel, QGridLayout *g, int linha, std::function<void()> pesquisar,
                                        const QString &rotulo = QStringLiteral("Data Inicial/Final:"));

// The period's bound values of a consult's statement: ":d1" the first day
// from 00:00, ":d2" the last one up to 23:59:59.
QList<QPair<QString, QVariant>> ParametrosDoPeriodo(const TEditDate *inicial, const TEditDate *final);

// The steps as items of `menu` in their order (each action named so).
void NovosItensDeMenu(QMenu *menu, std::initializer_list<TAcaoDaTela> itens);
// The consult's options menu ("popupOp", which "F11 - Opções" opens) holding
// the items.
QMenu *NovoMenuDeOpcoes(TFormConsultaModulos *form, std::initializer_list<TAcaoDaTela> itens);

// A filter's code-and-name row after the code was typed: the statement
// (the code bound as ":c") gives the name in its first column; no row
// clears the name and stops with "Registro não encontrado.".
void MostraNomeDoCodigo(QLabel *nome, const QString &sql, int codigo);

// The automatic refresh of a consult that watches documents others change:
// a timer named `nome`, started now, that every `segundos` seconds runs
// `passo` protected (the screen's step, which calls
// AtualizaResultadoAberto); the refresh button's tip says so.
QTimer *NovaAtualizacaoAutomatica(TFormConsultaModulos *form, QAnyStringView nome, std::function<void()> passo, int segundos = 15);
// Reopens the result in place when one is shown and its query open;
// otherwise does nothing.
void AtualizaResultadoAberto(TFormConsultaModulos *form);
