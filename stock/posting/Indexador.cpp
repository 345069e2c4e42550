#include "stock/posting/Indexador.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

namespace {

// the currency decimals the screens show prices with
constexpr int decimaisMoeda = 2;

}  // namespace

void CalculaSugestaoIndexador(LinhaReajusteIndexador &l, Currency valor, bool porPeso)
{
    l.custoSugerido = porPeso ? l.variacao * l.pesoLiquido * valor : l.variacao * valor;
    l.vendaSugerida = l.custoSugerido * (Currency(1) + l.lucro / Currency(100));
    const Currency custoMostrado = l.custoSugerido.rounded(decimaisMoeda);
    const Currency vendaMostrada = l.vendaSugerida.rounded(decimaisMoeda);
    l.selecionado = !vendaMostrada.isZero()
                    && (custoMostrado != l.custo.rounded(decimaisMoeda) || vendaMostrada != l.venda.rounded(decimaisMoeda));
}

ReajusteIndexador CarregaReajusteIndexador(int indexador, Currency valor, const QString &descricao)
{
    QString sql = QStringLiteral("SELECT e.codigo, e.nome, e.pesol, e.varcompra, e.fatorcusto, e.custo, e.lucro, e.venda, "
                                 "i.pesol AS porpeso FROM estoque e LEFT JOIN indexador i ON i.codigo = e.indexador "
                                 "WHERE e.indexador = :i AND e.situacao = 'A'");
    ParametrosSql p = {{QStringLiteral("i"), indexador}};
    if (!descricao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND e.nome LIKE :d");
        p.append({QStringLiteral("d"), descricao.trimmed() + u'%'});
    }
    sql += QStringLiteral(" ORDER BY e.nome");
    TQuery q;
    const int total = SQL_Consulta(sql, p, &q);
    if (total == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    ReajusteIndexador r;
    r.porPeso = q.FieldByName(QStringLiteral("porpeso")).AsString().trimmed() == QLatin1String("1");
    MsgStatusEscopo fecha;
    for (int n = 1; !q.Eof(); q.Next(), ++n) {
        const int pct = n * 100 / total;
        MsgStatus(QStringLiteral("Aguarde, %1 de %2 - %3% Concluído...").arg(n).arg(total).arg(pct), pct);
        LinhaReajusteIndexador l;
        l.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        l.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        l.pesoLiquido = q.FieldByName(QStringLiteral("pesol")).AsCurrency();
        l.variacao = q.FieldByName(r.porPeso ? QStringLiteral("varcompra") : QStringLiteral("fatorcusto")).AsCurrency();
        l.custo = q.FieldByName(QStringLiteral("custo")).AsCurrency();
        l.lucro = q.FieldByName(QStringLiteral("lucro")).AsCurrency();
        l.venda = q.FieldByName(QStringLiteral("venda")).AsCurrency();
        CalculaSugestaoIndexador(l, valor, r.porPeso);
        r.linhas << l;
    }
    return r;
}

void AplicaReajusteIndexador(const QList<LinhaReajusteIndexador> &linhas, bool atualizaCusto, bool atualizaVenda)
{
    TransacaoSql t;
    for (const LinhaReajusteIndexador &l : linhas) {
        if (!l.selecionado)
            continue;
        if (atualizaVenda)
            est_AtuVendaEstoque(l.codigo, 0, l.vendaSugerida.rounded(decimaisMoeda));
        if (atualizaCusto)
            est_AtuCustoEstoque(l.codigo, l.custoSugerido.rounded(decimaisMoeda));
    }
    t.Confirma();
}
