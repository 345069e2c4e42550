#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>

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

void FiltroPeriodoPosicao::MostraNumero(TFormConsultaModulos *form, bool limpaSempre) const
{
    const bool numero = boxFiltro->currentIndex() > 0;
    lblFiltro->setText(boxFiltro->currentText() + QLatin1Char(':'));
    if (limpaSempre || !numero) edtNumero->clear();
    lblFiltro->setVisible(numero);
    edtNumero->setVisible(numero);
    form->ajustaBtnPesq(btnPesquisar);
}

void FiltroPeriodoPosicao::Inicia(TFormConsultaModulos *form, bool limpaSempre) const
{
    boxFiltro->setCurrentIndex(0);
    MostraNumero(form, limpaSempre);
    SugerePeriodo(edtDt1, edtDt2);
}

QString LetraPosicao(int indice)
{
    switch (indice) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("F");
    case 3: return QStringLiteral("C");
    default: return QString();
    }
}

QPushButton *BotaoFilial(TFormConsultaModulos *form, const char *nome)
{
    auto *b = NovoBotao(form, nome, QStringLiteral("Filial"));
    b->setToolTip(QStringLiteral("Ctrl+L - Alternar entre Filiais."));
    b->setFocusPolicy(Qt::NoFocus);
    // the bar holding "F11 - Opções"
    QWidget *f11 = form->Controle(QStringLiteral("btnF11"));
    const auto barras = form->findChildren<QBoxLayout *>();
    for (QBoxLayout *barra : barras)
        if (const int i = barra->indexOf(f11); i >= 0) {
            barra->insertWidget(i, b);
            break;
        }
    b->setVisible(SessaoAtual().variasFiliais);
    return b;
}

void TrocaFilial(TFormConsultaModulos *form, QPushButton *botao, const std::function<void()> &repete)
{
    if (!botao->isVisible()) return;
    if (TFormPrin *prin = TFormPrin::Instancia()) prin->nUtlFilExecute();
    form->AtuCaptionMultiAnalise();
    if (!form->EmResultado()) return;
    form->Comecar();
    repete();
}
