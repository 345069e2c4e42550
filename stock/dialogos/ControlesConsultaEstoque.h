// What the stock consults and report dialogs share: the transfer consults'
// filters (the period, the position "Geral", "Aberto", "Fechado",
// "Cancelado" and the filter "Nenhum"/"Número" with its number edit), the
// branch button. The result bar's
// buttons, F5/F6 and the selected row come from the frame's consult builders.
#pragma once

#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/ControlesDaTela.h"

#include <QString>
#include <functional>

class TFormConsultaModulos;

struct FiltroPeriodoPosicao
{
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro;
    QLineEdit *edtNumero;
    QPushButton *btnPesquisar;

    // The number's caption (the filter's name) and edit shown only with
    // "Número"; the edit emptied each time, or only when it hides.
    void MostraNumero(TFormConsultaModulos *form, bool limpaSempre) const;
    // The consult's show step: no filter, and the last 30 days where the
    // period is empty.
    void Inicia(TFormConsultaModulos *form, bool limpaSempre) const;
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
