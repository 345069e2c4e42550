// What the stock consults and report dialogs share: the transfer consults'
// filters (the period, the position "Geral", "Aberto", "Fechado",
// "Cancelado" and the filter "Nenhum"/"Número" with its number edit), the
// branch button, and the period row of a report dialog. The result bar's
// buttons, F5/F6 and the selected row come from the frame's consult builders.
#pragma once

#include "frame/dataforms/ConstrucaoConsulta.h"

#include <QString>
#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TEditDate;
class TFormConsultaModulos;

struct FiltroPeriodoPosicao
{
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro;
    QLineEdit *edtNumero;
    QPushButton *btnPesquisar;
};

// `nomeNumero`: the number edit's name (digits, at most 6).
FiltroPeriodoPosicao MontaFiltroPeriodoPosicao(QWidget *painel, const char *nomeNumero);
// The position letter of the list's entry ("" for "Geral").
QString LetraPosicao(int indice);
// "Filial" on the consult's button bar, before "F11 - Opções", shown only
// when the firm has several branches.
QPushButton *BotaoFilial(TFormConsultaModulos *form, const char *nome);
// The branch choice from that button, the caption's multi-analysis mark,
// and the search again (`repete`) when a result is open.
void TrocaFilial(TFormConsultaModulos *form, QPushButton *botao, const std::function<void()> &repete);
// The row "Data Inicial/Final:" with the two date edits edtDt1 and edtDt2.
void LinhaPeriodo(QFormLayout *layout, QWidget *pai, TEditDate *&dt1, TEditDate *&dt2);
