#include "logistics/romaneio/UnitAt_RomaneioResumoCarga.h"

#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

TFormAt_RomaneioResumoCarga::TFormAt_RomaneioResumoCarga(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioResumoCarga"));
    setWindowTitle(QStringLiteral("Relação do Resumo de Carga"));
    auto *g = new QGridLayout(pnlCampos());
    QWidget *p = pnlCampos();
    int linha = 0;
    RadioOp1 = new QRadioButton(p);
    RadioOp1->setObjectName(QStringLiteral("RadioOp1"));
    RadioOp1->setChecked(true);
    g->addWidget(RadioOp1, linha++, 0, 1, 2);
    RadioOp2 = new QRadioButton(QStringLiteral("Todos os Romaneios listados na Consulta."), p);
    RadioOp2->setObjectName(QStringLiteral("RadioOp2"));
    g->addWidget(RadioOp2, linha++, 0, 1, 2);
    auto caixa = [&](const char *nome, const QString &texto) {
        auto *b = new QCheckBox(texto, p);
        b->setObjectName(QString::fromLatin1(nome));
        g->addWidget(b, linha++, 0, 1, 2);
        return b;
    };
    boxRelatSimp = caixa("boxRelatSimp", QStringLiteral("Versão Simplificada (Código, nome e quantidade)"));
    boxPrecoCompra = caixa("boxPrecoCompra", QStringLiteral("Incluir preço unitário de última compra."));
    boxAgrupaQt = caixa("boxAgrupaQt", QStringLiteral("Agrupar as Quantidades (Paisagem)."));
    boxOcultarFabric = caixa("boxOcultarFabric", QStringLiteral("Ocultar nome do Fabricante."));
    boxListaPed = caixa("boxListaPed", QStringLiteral("Incluir lista de pedidos no final."));
    g->addWidget(new QLabel(QStringLiteral("Agrupamento:"), p), linha, 0);
    boxAgrup = new QComboBox(p);
    boxAgrup->setObjectName(QStringLiteral("boxAgrup"));
    boxAgrup->addItems({QStringLiteral("Nenhum"), QStringLiteral("Subgrupo")});
    g->addWidget(boxAgrup, linha++, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por :"), p), linha, 0);
    boxOrdem = new QComboBox(p);
    boxOrdem->setObjectName(QStringLiteral("boxOrdem"));
    boxOrdem->addItems({QStringLiteral("Nenhum"), QStringLiteral("Peso Bruto Crescente"), QStringLiteral("Peso Bruto Decrescente")});
    g->addWidget(boxOrdem, linha++, 1);
    connect(boxRelatSimp, &QCheckBox::toggled, this, [this] { boxRelatSimpClick(); });
}

void TFormAt_RomaneioResumoCarga::FormShow()
{
    TFormConfRelat2::FormShow();
    RadioOp1->setText(QStringLiteral("Apenas o Romaneio de nº %1.").arg(Tag(), 4, 10, QLatin1Char('0')));
}

void TFormAt_RomaneioResumoCarga::boxRelatSimpClick()
{
    const bool simples = boxRelatSimp->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{boxPrecoCompra, boxAgrupaQt, boxOcultarFabric, boxAgrup, boxOrdem}) w->setEnabled(!simples);
    if (!simples) return;
    for (QCheckBox *b : {boxPrecoCompra, boxAgrupaQt, boxOcultarFabric}) b->setChecked(false);
    boxAgrup->setCurrentIndex(0);
    boxOrdem->setCurrentIndex(0);
}

void TFormAt_RomaneioResumoCarga::ProcessarRelat()
{
    OpcoesResumoCarga o;
    o.romaneio = Tag();
    o.todos = RadioOp2->isChecked();
    o.filtro = Filtro;
    o.ordem = OpcoesResumoCarga::Ordem(boxOrdem->currentIndex());
    o.porSubgrupo = boxAgrup->currentIndex() == 1;
    o.semFabricante = boxOcultarFabric->isChecked() || boxRelatSimp->isChecked();
    ParametrosSql p;
    SQL_Consulta(rom_SqlResumoCarga(o, p), p, &tQry);
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(tQry, {{"codigo", "Código"}, {"nome", "Descrição"}, {"un", "Un."}, {"pedido", "Pedido"}, {"consig", "Consignação"},
                        {"movint", "Mov.Interna"}, {"manifest", "Manifesto"}, {"entrega", "Entrega"}, {"quant", "Quantidade"},
                        {"pesob", "Peso Bruto"}, {"pesol", "Peso Líq."}, {"unitario", "Últ. Compra"}, {"nomesub", "Subgrupo"}});
    FormataCampos(tQry, {"pedido", "consig", "movint", "manifest", "entrega", "quant", "pesob", "pesol"}, QStringLiteral("###,##0.###"));
    FormataCampos(tQry, {"unitario"}, QStringLiteral("###,##0.00"));
    QStringList ocultos{QStringLiteral("LOTE"), QStringLiteral("EAN"), QStringLiteral("CODSUB")};
    if (!boxAgrupaQt->isChecked()) ocultos << QStringLiteral("PEDIDO") << QStringLiteral("CONSIG") << QStringLiteral("MOVINT")
                                           << QStringLiteral("MANIFEST") << QStringLiteral("ENTREGA");
    if (!boxPrecoCompra->isChecked()) ocultos << QStringLiteral("UNITARIO");
    if (boxRelatSimp->isChecked()) ocultos << QStringLiteral("UN") << QStringLiteral("PESOB") << QStringLiteral("PESOL");
    if (!o.porSubgrupo) ocultos << QStringLiteral("NOMESUB");
    QString titulo = QStringLiteral("Resumo de Carga do Romaneio de Entrega ");
    if (!o.todos) titulo += QStringLiteral(" nº %1").arg(o.romaneio, 4, 10, QLatin1Char('0'));
    if (o.todos) titulo += QStringLiteral("\n") + DescricaoFiltro;
    if (boxListaPed->isChecked()) {
        const QStringList pedidos = rom_PedidosDoResumo(o);
        if (!pedidos.isEmpty()) titulo += QStringLiteral("\nCarga referente aos pedidos: ") + pedidos.join(QStringLiteral("; "));
    }
    SQL_Totaliza(titulo, tQry, QStringLiteral("QUANT;PESOB;PESOL"), o.porSubgrupo ? QStringLiteral("NOMESUB") : QString(),
                 ocultos.join(u';'));
}
