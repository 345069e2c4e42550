/*
 * Turns the choices of the options window into two sets of settings, one for the query that
 * gathers the load and one for the layout that prints it. FormShow fills the captions that depend
 * on the selected load list, so Tag(), Filtro and DescricaoFiltro have to be set before the window
 * is shown. boxRelatSimpClick keeps the other options consistent with the simplified version.
 * ProcessarRelat then reads the controls, opens the shared query, builds the layout and previews
 * it while the query is still open.
 */
#include "logistics/romaneio/UnitAt_RomaneioResumoCarga.h"

#include "logistics/romaneio/UnitAt_RomaneioCon_RelatResumoCarga.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// The display label of the product's first auxiliary code.
QString rotuloCodAux()
{
    TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"));
    const QString r = m && m->TemPropriedades(QStringLiteral("CODAUX1")) ? m->Propriedades(QStringLiteral("CODAUX1")).displayLabel.trimmed()
                                                                          : QString();
    // Covers a model that is not found, a field without properties and a blank label alike, so the
    // caption and the report heading never come out empty.
    return r.isEmpty() ? QStringLiteral("Cód.Aux.") : r;
}

// Case and surrounding blanks do not matter, but the word does: "true" switches it on, while "1"
// or an empty setting counts as off.
bool fatorMultiplo() { return LeConfig(QStringLiteral("Est_FatorMultiplo")).trimmed().toUpper() == QLatin1String("TRUE"); }

} // namespace

// Rows are handed out by the running `linha`, so controls appear in the order they are created.
// RadioOp1 and boxCodAux start without a caption because theirs is known only in FormShow.
TFormAt_RomaneioResumoCarga::TFormAt_RomaneioResumoCarga(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioResumoCarga"));
    setWindowTitle(QStringLiteral("Relação do Resumo de Carga"));
    auto *g = new QGridLayout(pnlCampos());
    QWidget *p = pnlCampos();
    int linha = 0;
    RadioOp1 = NovoControle<QRadioButton>(p, "RadioOp1");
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
    boxCodAux = caixa("boxCodAux", QString());
    boxPrecoCompra = caixa("boxPrecoCompra", QStringLiteral("Incluir preço unitário de última compra."));
    boxAgrupaQt = caixa("boxAgrupaQt", QStringLiteral("Agrupar as Quantidades (Paisagem)."));
    boxPrecoMedido = caixa("boxPrecoMedido", QStringLiteral("Incluir Preço Médio dos produtos."));
    boxOcultarFabric = caixa("boxOcultarFabric", QStringLiteral("Ocultar nome do Fabricante."));
    boxVolume = caixa("boxVolume", QStringLiteral("Incluir Volume dos produtos."));
    boxOBS = caixa("boxOBS", QStringLiteral("Visualizar Observação."));
    boxListaPed = caixa("boxListaPed", QStringLiteral("Incluir lista de pedidos no final."));
    g->addWidget(new QLabel(QStringLiteral("Agrupamento:"), p), linha, 0);
    // The order of the entries is part of the logic: ProcessarRelat compares the index with 1 and
    // 2 and also casts it to Agrupamento. The entries of boxOrdem are tied to Ordem in the same
    // way.
    boxAgrup = NovaLista(p, "boxAgrup", {QStringLiteral("Nenhum"), QStringLiteral("Subgrupo"), QStringLiteral("Filial")});
    g->addWidget(boxAgrup, linha++, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por :"), p), linha, 0);
    boxOrdem = NovaLista(p, "boxOrdem", {QStringLiteral("Nenhum"), QStringLiteral("Peso Bruto Crescente"), QStringLiteral("Peso Bruto Decrescente")});
    g->addWidget(boxOrdem, linha++, 1);
    connect(boxRelatSimp, &QCheckBox::toggled, this, [this] { boxRelatSimpClick(); });
}

void TFormAt_RomaneioResumoCarga::FormShow()
{
    TFormConfRelat2::FormShow();
    // Pads the number to four digits: 37 shows as 0037, and 12345 stays whole.
    RadioOp1->setText(QStringLiteral("Apenas o Romaneio de nº %1.").arg(Tag(), 4, 10, QLatin1Char('0')));
    boxCodAux->setText(QStringLiteral("Exibir campo \"") + rotuloCodAux() + QStringLiteral("\" do item."));
    // Nothing has been toggled yet when the window opens, so the enabled states are set by hand.
    boxRelatSimpClick();
}

void TFormAt_RomaneioResumoCarga::boxRelatSimpClick()
{
    const bool simples = boxRelatSimp->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{boxAgrup, boxPrecoCompra, boxCodAux, boxAgrupaQt, boxPrecoMedido, boxOrdem, boxOcultarFabric,
                                                       boxVolume, boxOBS, boxListaPed})
        w->setEnabled(!simples);
    // Has to come after the loop, which has just enabled these two without looking at the
    // configuration. Each needs the full version and its own setting.
    boxCodAux->setEnabled(!simples && tConfig::EstCodAux());
    boxVolume->setEnabled(!simples && fatorMultiplo());
    if (!simples) return;
    // Disabling a box does not untick it, and ProcessarRelat reads the ticks without asking
    // whether a box is enabled. Going back to the full version does not bring the cleared choices
    // back.
    for (QCheckBox *b : {boxPrecoCompra, boxCodAux, boxAgrupaQt, boxPrecoMedido, boxOcultarFabric, boxVolume, boxOBS}) b->setChecked(false);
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
    // At most one of the two flags is set: index 1 groups by subgroup, 2 by branch, and 0 leaves
    // both false.
    o.porSubgrupo = boxAgrup->currentIndex() == 1;
    o.porFilial = boxAgrup->currentIndex() == 2;
    // The simplified version drops the manufacturer by itself, since its box was unticked by
    // boxRelatSimpClick.
    o.semFabricante = boxOcultarFabric->isChecked() || boxRelatSimp->isChecked();
    TQuery &q = Dados().tQry1;
    q.Close();
    rom_AbreResumoCarga(o, q);
    // Closes the shared query on every way out, exceptions included. Being declared before
    // `relat`, it is destroyed after it, so the report is gone by the time the query closes.
    struct Fecha { TQuery &q; ~Fecha() { q.Close(); } } fecha{q};
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));

    LayoutResumoCarga l;
    l.simplificado = boxRelatSimp->isChecked();
    // The configuration is asked again beside the tick, so the column depends on both; the volume
    // below follows the same rule.
    l.codAux = boxCodAux->isChecked() && tConfig::EstCodAux();
    l.rotuloCodAux = rotuloCodAux();
    l.porOrigem = boxAgrupaQt->isChecked();
    l.ultimaCompra = boxPrecoCompra->isChecked();
    l.precoMedio = boxPrecoMedido->isChecked();
    l.volume = boxVolume->isChecked() && fatorMultiplo();
    l.agrupamento = LayoutResumoCarga::Agrupamento(boxAgrup->currentIndex());
    l.titulo = QStringLiteral("Resumo de Carga do Romaneio de Entrega ");
    if (o.todos) {
        // With many load lists there is no single carrier, so the description of the search takes
        // its place, and route and notes are left unset even when boxOBS is ticked.
        l.transportadora = DescricaoFiltro;
    } else {
        l.titulo += QStringLiteral(" nº %1").arg(o.romaneio, 4, 10, QLatin1Char('0'));
        const CabecalhoResumoCarga c = rom_CabecalhoResumoCarga(o.romaneio);
        l.transportadora = c.transportadora;
        l.rota = c.rota;
        if (boxOBS->isChecked()) l.obs = c.obs;
    }
    // Uses the same options as the main query, so the orders are asked for with the same selection
    // of load lists.
    if (boxListaPed->isChecked()) l.pedidos = rom_PedidosDoResumo(o);
    TFormAt_RomaneioCon_RelatResumoCarga relat(q, l);
    relat.Visualizar();
}
