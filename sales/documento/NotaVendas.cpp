#include "sales/documento/NotaVendas.h"

#include "sales/documento/VendasVarejo.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QMap>

namespace {

struct LinhaNota
{
    int venda = 0, produto = 0;
    Currency quant, unitario, valor, parte;
    int coo = 0;
    QString icms, tipo;
};

} // namespace

QList<ItemNotaVenda> ItensNotaDeVendas(const QList<int> &vendas)
{
    if (vendas.isEmpty()) return {};
    QStringList marcas;
    ParametrosSql p;
    for (int i = 0; i < vendas.size(); ++i) {
        marcas << QStringLiteral(":p%1").arg(i);
        p << ParametroSql{QStringLiteral("p%1").arg(i), QString::number(vendas[i])};
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT v.codigo AS venda, r.codigo AS produto, -r.quant AS quant, r.unitario, "
                                "ROUND(-r.quant * r.unitario, 2) + COALESCE(r.descacres, 0) AS valor, v.valor AS valorvenda, "
                                "COALESCE(v.descacres, 0) AS descvenda, e.icms_sai, e.tipo, "
                                "(SELECT MAX(o.coo) FROM fc_ecfops o WHERE o.codvnd = v.codigo) AS coo FROM razaloja r "
                                "JOIN venda v ON r.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
                     QStringLiteral(" LEFT JOIN ") + SQL_TabelaEstoque() +
                     QStringLiteral(" e ON e.codigo = r.codigo WHERE r.movto = 'VE' AND COALESCE(r.info, '') <> 'RET' "
                                    "AND r.processo IN (") + marcas.join(QStringLiteral(", ")) +
                     QStringLiteral(") AND (v.cancelado IS NULL OR v.cancelado = '') ORDER BY e.nome, r.codigo, r.unitario, r.chavepri"),
                 p, &q);
    // each sale's share over its own lines first
    QList<LinhaNota> linhas;
    QMap<int, QList<int>> daVenda;
    QMap<int, Currency> descDaVenda;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaNota l;
        l.venda = q.FieldByName(QStringLiteral("venda")).AsInteger();
        l.produto = q.FieldByName(QStringLiteral("produto")).AsInteger();
        l.quant = q.FieldByName(QStringLiteral("quant")).AsCurrency();
        l.unitario = q.FieldByName(QStringLiteral("unitario")).AsCurrency();
        l.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        l.coo = q.FieldByName(QStringLiteral("coo")).AsInteger();
        l.icms = q.FieldByName(QStringLiteral("icms_sai")).AsString().trimmed();
        l.tipo = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
        const Currency valorVenda = q.FieldByName(QStringLiteral("valorvenda")).AsCurrency();
        const Currency desc = q.FieldByName(QStringLiteral("descvenda")).AsCurrency();
        const Currency liquido = valorVenda - desc;
        const Currency razao = liquido.isZero() ? Currency(1) : (valorVenda / liquido).rounded(2);
        l.parte = (l.valor * razao - l.valor).rounded(2);
        daVenda[l.venda] << static_cast<int>(linhas.size());
        descDaVenda[l.venda] = desc;
        linhas << l;
    }
    for (auto it = daVenda.cbegin(); it != daVenda.cend(); ++it) {
        QList<Currency> partes;
        for (int i : it.value())
            partes << linhas[i].parte;
        AjustaResiduo(partes, descDaVenda.value(it.key()));
        for (int k = 0; k < partes.size(); ++k)
            linhas[it.value()[k]].parte = partes[k];
    }
    // then one item per product and unit value, in the lines' order
    struct Grupo { int produto; Currency unitario, quant, valor, parte; int coo; QString icms, tipo; };
    QList<Grupo> grupos;
    for (const LinhaNota &l : linhas) {
        auto g = std::find_if(grupos.begin(), grupos.end(), [&l](const Grupo &x) { return x.produto == l.produto && x.unitario == l.unitario; });
        if (g == grupos.end()) {
            grupos << Grupo{l.produto, l.unitario, {}, {}, {}, 0, l.icms, l.tipo};
            g = grupos.end() - 1;
        }
        g->quant += l.quant;
        g->valor += l.valor;
        g->parte += l.parte;
        g->coo = std::max(g->coo, l.coo);
    }
    QList<ItemNotaVenda> itens;
    for (const Grupo &g : grupos) {
        if (g.quant.rounded(4).isZero()) continue;
        ItemNotaVenda it;
        it.produto = g.produto;
        it.cfop = g.coo >= 1 ? 929 : g.icms == QLatin1String("F") ? 405 : g.tipo == QLatin1String("04") ? 101 : 102;
        it.quant = g.quant.rounded(4);
        it.unitario = g.valor.isZero() ? Currency(0) : g.valor / it.quant;
        if (g.parte > Currency(0))
            it.acrescimo = g.parte;
        else
            it.desconto = -g.parte;
        itens << it;
    }
    return itens;
}

NotaDeVendas PreparaNotaDeVendas(const QList<VendaParaNota> &selecionadas, NFCeConsultaVendas &nfce)
{
    if (selecionadas.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos uma venda da lista."));
    NotaDeVendas nota;
    bool liberado = false, confirmado = false;
    QString cupons, pedidos;
    MsgStatus(QStringLiteral("Aguarde, analisando dados das vendas..."));
    MsgStatusEscopo limpa;
    for (const VendaParaNota &v : selecionadas) {
        fisco_ChecaNfVinculada(v.venda, QStringLiteral("V"), true);
        if (nota.vendas.isEmpty()) {
            if (v.uf.trimmed().isEmpty())
                Aviso(QStringLiteral("O cliente não tem o Estado (UF) informado no seu cadastro.\nVerifique a ocorrência e tente novamente."));
            nota.cliente = v.resp;
        } else if (v.resp != nota.cliente) {
            Aviso(QStringLiteral("Selecione as vendas apenas de um cliente."));
        }
        const QString st = v.cstat.trimmed();
        const bool cancela = !v.chave.trimmed().isEmpty() && CStatNaLista(st, kCStatsAutorizados);
        const bool inutiliza = !cancela && !st.isEmpty() && !CStatNaLista(st, kCStatsAutorizados) &&
                               !CStatNaLista(st, "102,110,206,301,303,101,135,136,151,218");
        if ((cancela || inutiliza) && !confirmado) {
            const QString pergunta =
                cancela ? QStringLiteral("Um NFC-e associado está autorizado para esta venda.\nDeseja cancelar esta NFC-e e gerar uma NF-e? ")
                        : QStringLiteral("Um NFC-e não processado está vinculado com esta venda.\n Deseja inutilizar esta NFC-e e gerar uma NF-e? ");
            if (!MsgPergunta(pergunta)) Abort();
            confirmado = true;
        }
        if (cancela) nfce.CancelarNFCe(v, liberado);
        if (inutiliza) nfce.InutilizarNFCe(v.venda);
        const QString numero = QString::number(v.numero);
        if (v.modelo == QLatin1String("2D"))
            cupons += cupons.isEmpty() ? QStringLiteral("Referente aos Cupons Fiscais nº ") + numero : QStringLiteral(" , ") + numero;
        else
            pedidos += pedidos.isEmpty() ? QStringLiteral("Referente aos Pedidos nº ") + numero : QStringLiteral(" , ") + numero;
        nota.vendas << v.venda;
    }
    nota.itens = ItensNotaDeVendas(nota.vendas);
    if (nota.itens.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (selecionadas.size() > 1) {
        nota.obs = cupons + QStringLiteral(". ") + pedidos;
    } else {
        const VendaParaNota &v = selecionadas.first();
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT o.coo, e.serial, v.obs FROM venda v LEFT JOIN fc_ecfops o ON o.codvnd = v.codigo "
                                    "LEFT JOIN fc_ecf e ON e.codigo = o.ecfcod WHERE v.codigo = :v ORDER BY o.coo DESC"),
                     {{QStringLiteral("v"), v.venda}}, &q);
        if (q.FieldByName(QStringLiteral("coo")).AsInteger() >= 1)
            nota.obs = QStringLiteral("Referente ao Cupom Fiscal nº ") + QString::number(v.numero) + QStringLiteral(" da ECF ") +
                       q.FieldByName(QStringLiteral("serial")).AsString().trimmed() + QStringLiteral(".");
        else
            nota.obs = QStringLiteral("Referente ao Pedido nº ") + QString::number(v.numero) + QStringLiteral(".");
        const QString obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
        if (!obs.isEmpty()) nota.obs += (nota.obs.isEmpty() ? QString() : QStringLiteral(" ")) + obs;
    }
    return nota;
}
