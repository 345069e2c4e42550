// The filters and result buttons the transfer consults share: the period,
// the position ("Geral", "Aberto", "Fechado", "Cancelado") and the filter
// "Nenhum"/"Número" with its number edit, laid out on the consult's panel.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TEditDate;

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
// A button of the result state's bar.
QPushButton *BotaoResultado(QWidget *barra, const char *nome, const QString &texto, const QString &dica);
