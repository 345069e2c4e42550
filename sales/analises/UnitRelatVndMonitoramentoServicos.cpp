/*
 * Prints a service monitoring report: a table of days with counts, revenue and averages, followed
 * by a summary. The table's rows come from the data set, while the summary's figures arrive
 * already computed in `resumo` and are written as fixed texts. All controls are created in the
 * constructor. The columns come first, because the totals copy their positions, and the height of
 * the summary is set last, once the number of visible lines is known.
 */
#include "sales/analises/UnitRelatVndMonitoramentoServicos.h"

#include "finance/relatorios/ColunasRelat.h"

#include "frame/datareports/ExpressaoRelat.h"
#include "frame/db/DataSet.h"

namespace {

// The money columns below repeat this mask as a literal, so a change here must be made there too
// for rows and totals to look alike.
const QString kMascara = QStringLiteral("#,###,###,##0.00");

// Also formats averages and projections that are not money, such as services per day, which
// therefore show two decimals.
QString Valor(Currency v) { return FormataNumeroMascara(kMascara, v.toDouble()); }

} // namespace

TFormRelatVndMonitoramentoServicos::TFormRelatVndMonitoramentoServicos(TDataSet &dados, const QString &titulo,
                                                                       const ResumoMonitoramento &resumo, int servCtrl)
{
    ChaveImpressora = QStringLiteral("RelatVndMonitoramentoServicos");
    SetDataSet(dados);
    SetTitulo(titulo);
    // The value 1 selects the captions for vehicles and any other value those for animals; the
    // figures are the same either way.
    const bool veiculos = servCtrl == 1;
    const char *objetos = veiculos ? "Automóveis" : "Animais";
    QList<TControleRelat *> cols = ColunasRelat(*this, 0,
                                                {{"diascorridos", "Dias Corridos", 24},
                                                 {"dia", "Dias", 16},
                                                 {"objetos", objetos, 22, true},
                                                 {"servicos", "Serviços", 22, true},
                                                 {"faturamento", "Faturamento", 32, true, "#,###,###,##0.00"},
                                                 {"precomedio", "Preço Médio", 32, true, "#,###,###,##0.00"},
                                                 {"ticketmedio", "Ticket Médio", 32, true, "#,###,###,##0.00"}});
    for (const char *n : {"lbldiascorridos", "dbtdiascorridos", "lbldia", "dbtdia"})
        Controle(QString::fromLatin1(n))->alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    // the day as "dd/" and the month's first three letters
    TControleRelat &dia = *cols[1];
    // The type must change along with the function, so that the column prints the computed text
    // instead of the raw date.
    dia.tipo = TipoControleRelat::Calculado;
    dia.calculo = [](const RelContexto &c) { return DiaMonitoramento(c.valor(QStringLiteral("dia")).toDate()); };

    // the totals under their columns: the sums, revenue per service and per object
    const auto soma = [&](const char *campo, const QString &texto) {
        // Takes the left edge and width of the column's data control, so the name must be one of
        // the columns created above.
        const TControleRelat *d = Controle(QStringLiteral("dbt") + QString::fromLatin1(campo));
        TControleRelat &s = Adiciona(bndSumario, QStringLiteral("txtTotal") + QString::fromLatin1(campo), TipoControleRelat::Rotulo, texto,
                                     QRectF(d->Left(), 1, d->Width(), 4));
        s.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        s.fonte = RelFontePadrao(8, true);
    };
    TControleRelat &total = Adiciona(bndSumario, QStringLiteral("txtTOTAL"), TipoControleRelat::Rotulo, QStringLiteral("TOTAL:"),
                                     QRectF(0, 1, 40, 4));
    total.fonte = RelFontePadrao(8, true);
    soma("objetos", QString::number(resumo.objetos.toInt()));
    soma("servicos", QString::number(resumo.servicos.toInt()));
    soma("faturamento", Valor(resumo.faturamento));
    // The last two are averages over the whole period; adding up the daily averages of the column
    // would give a different and wrong figure.
    soma("precomedio", Valor(resumo.faturamentoPorServico));
    soma("ticketmedio", Valor(resumo.faturamentoPorObjeto));

    // caption and value pairs, one per line
    double y = 7;
    const auto linha = [&](const char *nome, const QString &rotulo, const QString &valor, bool visivel = true) {
        TControleRelat &r = Adiciona(bndSumario, QStringLiteral("lbl") + QString::fromLatin1(nome), TipoControleRelat::Rotulo, rotulo,
                                     QRectF(0, y, 80, 4));
        TControleRelat &v = Adiciona(bndSumario, QStringLiteral("txt") + QString::fromLatin1(nome), TipoControleRelat::Rotulo, valor,
                                     QRectF(82, y, 32, 4));
        v.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        r.Visible = v.Visible = visivel;
        // A hidden line takes no room, so the next one uses the same place. The control still
        // exists and can be found by name.
        if (visivel) y += 4.5;
    };
    linha("FaturamentoDiario", QStringLiteral("Faturamento médio diário: "), Valor(resumo.faturamentoDiario));
    linha("ServicosDia", QStringLiteral("Média de serviços realizados por dia:"), Valor(resumo.servicosPorDia));
    linha("ObjetosDia", veiculos ? QStringLiteral("Média de automóveis atendidos por dia:") : QStringLiteral("Média de animais atendidos por dia:"),
          Valor(resumo.objetosPorDia));
    linha("ServicosObjeto", veiculos ? QStringLiteral("Média de Serviços por automóvel:") : QStringLiteral("Média de Serviços por animal:"),
          Valor(resumo.servicosPorObjeto));
    // The nine lines from here on print only when the summary carries a projection.
    const bool p = resumo.projecao;
    linha("DiasUteis", QStringLiteral("Dias úteis:"), QString::number(resumo.diasUteis), p);
    linha("DiasRestantes", QStringLiteral("Dias restantes:"), QString::number(resumo.diasRestantes), p);
    linha("Planejado", QStringLiteral("Valor planejado:"), Valor(resumo.planejado), p);
    linha("ProjObjetos", veiculos ? QStringLiteral("Projeção de automóveis:") : QStringLiteral("Projeção de animais:"),
          Valor(resumo.objetosProjetados), p);
    linha("ProjServicos", QStringLiteral("Projeção de serviços:"), Valor(resumo.servicosProjetados), p);
    linha("ProjFaturamento", QStringLiteral("Projeção de faturamento:"), Valor(resumo.faturamentoProjetado), p);
    linha("ProjTicket", QStringLiteral("Projeção de ticket médio:"), Valor(resumo.ticketProjetado), p);
    linha("Diferenca", QStringLiteral("Diferença:"), Valor(resumo.diferenca), p);
    linha("Meta", QStringLiteral("% Meta:"), QString::number(resumo.percentualMeta.toInt()) + u'%', p);
    // Follows the visible lines: four of them end at 7 + 4 * 4.5 = 25, for a height of 26; with
    // the projection there are thirteen and the height is 66.5.
    bndSumario.Height = y + 1;
}
