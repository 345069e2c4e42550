/*
 * Builds the period, position and number filter row of the transfer consults, maps its position
 * list to a stored letter, and adds buttons to a result bar. MontaFiltroPeriodoPosicao hands back
 * plain pointers and connects no signals, so the caller wires the controls.
 */
#include "stock/transferencia/ControlesTransferencia.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"

#include <QHBoxLayout>
#include <QLayout>

// The panel must come without a layout, since the row installs its own.
FiltroPeriodoPosicao MontaFiltroPeriodoPosicao(QWidget *painel, const char *nomeNumero)
{
    FiltroPeriodoPosicao f{};
    auto *l = new QHBoxLayout(painel);
    f.edtDt1 = NovoControle<TEditDate>(painel, "edtDt1");
    f.edtDt2 = NovoControle<TEditDate>(painel, "edtDt2");
    f.boxPosicao = NovaLista(painel, "boxPosicao",
                             {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")});
    f.boxFiltro = NovaLista(painel, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número")});
    f.lblFiltro = NovoRotulo(painel, "lblFiltro");
    f.edtNumero = NovoEditDigitos(painel, nomeNumero, 6);
    f.btnPesquisar = NovoBotao(painel, "btnPesquisar", QStringLiteral("Pesquisar"));
    l->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), painel));
    l->addWidget(f.edtDt1);
    l->addWidget(f.edtDt2);
    l->addWidget(new QLabel(QStringLiteral("Posição:"), painel));
    l->addWidget(f.boxPosicao);
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), painel));
    l->addWidget(f.boxFiltro);
    l->addWidget(f.lblFiltro);
    l->addWidget(f.edtNumero);
    l->addWidget(f.btnPesquisar);
    l->addStretch();
    return f;
}

// The cases follow the order of the boxPosicao entries above: index 2, "Fechado", gives "F". Index
// 0 and -1 (nothing selected) give an empty string.
QString LetraPosicao(int indice)
{
    switch (indice) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("F");
    case 3: return QStringLiteral("C");
    default: return QString();
    }
}

// The bar needs its layout set beforehand; NoFocus leaves the keyboard focus where it was on a
// click.
QPushButton *BotaoResultado(QWidget *barra, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = NovoBotao(barra, nome, texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    barra->layout()->addWidget(b);
    return b;
}
