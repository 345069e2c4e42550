#include "sales/documento/Orcamento.h"

#include "sales/documento/Etapas.h"

#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QVariant>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

void gravaItens(int codigo, const QList<ItemOrcamento> &itens, const QString &posicao, bool embalagem)
{
    int seq = 0;
    for (const ItemOrcamento &i : itens) {
        ++seq;
        Currency fator = i.fator.isZero() ? Currency(1) : i.fator;
        Currency unitBase = i.unitario, correcao;
        if (embalagem) {
            fator = Currency(1);
        } else if (fator != Currency(1)) {
            unitBase = (i.unitario / fator).rounded(2);
            correcao = (i.unitario - unitBase * fator) * i.quant;
        }
        SQL_Executa(QStringLiteral("INSERT INTO at_orcpedi (codigo, codprod, quant, unitario, descacres, seq, unemb, eanemb, "
                                   "fatorean, posicao, motivo) VALUES (:c, :p, :q, :u, :d, :s, :un, :ean, :f, :pos, :m)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), i.produto},
                     {QStringLiteral("q"), moeda(i.quant * fator)}, {QStringLiteral("u"), moeda(unitBase)},
                     {QStringLiteral("d"), moeda(i.subtotal - i.bruto + correcao)}, {QStringLiteral("s"), seq},
                     {QStringLiteral("un"), i.un.trimmed().left(2)}, {QStringLiteral("ean"), i.ean.trimmed()},
                     {QStringLiteral("f"), moeda(i.fator)}, {QStringLiteral("pos"), posicao},
                     {QStringLiteral("m"), posicao == QLatin1String("C") ? QVariant(i.motivo) : QVariant()}});
    }
}

} // namespace

int at_GravaOrcamento(const Orcamento &o)
{
    return EmEtapas(QStringLiteral("A gravação do orçamento"), [&](Etapas &etapa) {
        etapa(QStringLiteral("Registros anteriores"));
        MsgStatus(QStringLiteral("Apagando registros anteriores..."));
        const int codigo = o.codigo > 0 ? o.codigo : SQL_PegaNumero(QStringLiteral("ORCPED"));
        SQL_Executa(QStringLiteral("DELETE FROM at_orcped WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        SQL_Executa(QStringLiteral("DELETE FROM at_orcpedi WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        etapa(QStringLiteral("Orçamento"));
        const QDate emissao = o.emissao.isValid() ? o.emissao : QDate::currentDate();
        SQL_Executa(QStringLiteral("INSERT INTO at_orcped (codigo, emissao, resp, funario, planove, dtstatus, useratu, posicao, "
                                   "descacres, total, dtvalid, obs, codfil, reptante_orc) VALUES (:c, :e, :r, :f, :p, :t, :u, 'A', "
                                   ":d, :tot, :v, :o, :fil, :rep)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))},
                     {QStringLiteral("r"), o.cliente}, {QStringLiteral("f"), o.vendedor}, {QStringLiteral("p"), o.plano},
                     {QStringLiteral("t"), QDateTime::currentDateTime()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("d"), moeda(o.total - o.totalItens)}, {QStringLiteral("tot"), moeda(o.total)},
                     {QStringLiteral("v"), o.validade.isValid() ? QVariant(QDateTime(o.validade, QTime(0, 0))) : QVariant()},
                     {QStringLiteral("o"), o.obs}, {QStringLiteral("fil"), o.filial},
                     {QStringLiteral("rep"), o.representante}});
        etapa(QStringLiteral("Itens do orçamento"));
        MsgStatus(QStringLiteral("Aguarde, salvando itens..."));
        gravaItens(codigo, o.itens, QStringLiteral("A"), o.embalagemPorItem);
        etapa(QStringLiteral("Itens cancelados"));
        gravaItens(codigo, o.cancelados, QStringLiteral("C"), o.embalagemPorItem);
        return codigo;
    });
}

std::optional<QString> at_TextoDaObservacao(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT o.obs FROM obs o WHERE o.codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName(QStringLiteral("obs")).AsString();
}
