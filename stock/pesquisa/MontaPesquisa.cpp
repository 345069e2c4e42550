#include "stock/pesquisa/MontaPesquisa.h"

#include "frame/core/Conversoes.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Lookup fields of the product catalogue: column, joined table, result, key.
struct CampoLookup
{
    const char *campo;
    const char *tabela;
    const char *resultado;
    const char *chave;
};
constexpr CampoLookup kLookups[] = {
    {"NOMESUB", "SUBGRUPO", "NOME", "SUBGRUPO"},
    {"QNTINT", "SUBGRUPO", "QNTINT", "SUBGRUPO"},
    {"VALORALIQ", "ALIQUOTA", "VALOR", "ALIQUOTA"},
    {"ALIQ_FCP", "ALIQUOTA", "ALIQ_FCP", "ALIQUOTA"},
    {"FORNECNOME", "CLIENTE", "NOME", "FORNEC"},
    {"FABRICNOME", "CLIENTE", "NOME", "FABRIC"},
    {"LOCALNOME", "LOCAIS", "NOME", "LOCAL"},
    {"PISCOFDESC", "PISCOF", "DESCRICAO", "PISCOF"},
    {"CST_PISCOFINS", "PISCOF", "SAIDA", "PISCOF"},
    {"ALIQ_PIS", "PISCOF", "ALIQPIS", "PISCOF"},
    {"ALIQ_COFINS", "PISCOF", "ALIQCOFINS", "PISCOF"},
    {"ARTIGONOME", "ARTIGO", "NOME", "ARTIGO"},
    {"LINHANOME", "LINHA", "NOME", "LINHA"},
    {"COLECAONOME", "COLECAO", "NOME", "COLECAO"},
    {"INDEXADORNOME", "INDEXADOR", "NOME", "INDEXADOR"},
    {"INDEXADORVALOR", "INDEXADOR", "VALOR", "INDEXADOR"},
    {"INDEXADORPESOL", "INDEXADOR", "PESOL", "INDEXADOR"},
    {"SELINKNOME", "ESTOQUE", "NOME", "SELINK"},
    {"SIMILARNOME", "SIMILAR", "NOME", "SIMILAR"},
    {"NOMEPLANOCONTASAIDA", "FISCO_PLANOCONTACONTABIL", "NOME", "PLANOCONTASAIDA"},
    {"NOMEPLANOCONTAENT", "FISCO_PLANOCONTACONTABIL", "NOME", "PLANOCONTAENT"},
};

QString r2(const QString &expr) { return QStringLiteral("ROUND(CAST(%1 AS NUMERIC(18,4)), 2)").arg(expr); }

// The range values from the filter's "v1 AND v2" text.
bool faixa(const QString &texto, Currency &v1, Currency &v2)
{
    const QStringList partes = texto.split(QStringLiteral(" AND "));
    if (partes.size() != 2) return false;
    const auto a = Currency::fromDecimalText(partes[0].trimmed());
    const auto b = Currency::fromDecimalText(partes[1].trimmed());
    if (!a || !b) return false;
    v1 = *a;
    v2 = *b;
    return true;
}

} // namespace

bool est_PareceCodigo(const QString &t)
{
    if (t.isEmpty() || t.size() > 6) return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

QString est_TextoFiltroPesquisa(const tEst_FiltroPesquisa &f)
{
    QString r;
    if (f.Tipo == QLatin1String("S") && f.Codigo > 0) r = QStringLiteral("Subgrupo :: ");
    else if (f.Tipo == QLatin1String("G") && f.Codigo > 0) r = QStringLiteral("Grupo :: ");
    else if (f.Tipo == QLatin1String("F")) r = QStringLiteral("Faixa de Valor :: ");
    else r = QStringLiteral("Filtro ativado - Atenção para as configurações!");
    r += f.Descricao;
    if (f.Fabricante > 0) r += QStringLiteral("  Fabricante :: ") + f.NomeFabricante;
    if (f.SaldoPositivo) r += QStringLiteral(" - Somente saldo Positivo");
    return r;
}

SqlPesquisaEstoque est_MontaSaldoPesquisa(bool todasFiliais, int filial, int produto, int grade, int cor)
{
    SqlPesquisaEstoque r;
    QString s = QStringLiteral("SELECT codprod, SUM(COALESCE(qtl, 0)) AS QTL, SUM(COALESCE(qtd, 0)) AS QTD");
    if (produto > 0)
        s += QStringLiteral(", %1 AS grade, %2 AS cor").arg(grade).arg(cor);
    s += QStringLiteral(" FROM estqt WHERE ");
    if (todasFiliais) {
        s += QStringLiteral("codfil > 0");
    } else {
        s += QStringLiteral("codfil = :filial");
        r.params << ParametroSql{QStringLiteral("filial"), filial};
    }
    if (produto > 0) {
        s += QStringLiteral(" AND codprod = :produto");
        r.params << ParametroSql{QStringLiteral("produto"), produto};
    }
    if (grade > 0) {
        s += QStringLiteral(" AND grade = :grade AND cor = :cor");
        r.params << ParametroSql{QStringLiteral("grade"), grade} << ParametroSql{QStringLiteral("cor"), cor};
    }
    s += QStringLiteral(" GROUP BY codprod");
    r.sql = s;
    return r;
}

SqlPesquisaEstoque est_MontaPesquisa(const ParametrosPesquisaEstoque &p)
{
    SqlPesquisaEstoque r;
    auto bind = [&r](const QString &nome, const QVariant &v) { r.params << ParametroSql{nome, v}; };
    const QString &t = p.texto;
    const bool similar = p.similar > 0;
    const tEst_FiltroPesquisa &f = p.filtro;

    r.codigoExato = p.codigoExato || (est_PareceCodigo(t) && !p.dialogoAtivo);
    const bool b = !r.codigoExato && p.exibeEan && !similar;
    const bool comEmb = p.embalagemPorItem;
    const bool joinS = b || comEmb;
    r.joinEan = b;
    const bool usaPlano = p.plano > 0;

    // columns: the catalogue, then the computed ones
    QStringList cols;
    QString joins;
    for (const QString &c : p.camposCatalogo) {
        if (c == QLatin1String("VENDA")) continue;
        if (c == QLatin1String("NOME") && comEmb) {
            cols << QStringLiteral("CASE WHEN s.fator IS NULL OR s.fator = 0 OR s.fator = 1 THEN e.nome ELSE "
                                   "e.nome || ' (' || COALESCE(s.un, '') || '/' || CAST(s.fator AS VARCHAR(20)) || ')' END AS NOME");
            continue;
        }
        cols << QStringLiteral("e.") + c.toLower() + QStringLiteral(" AS ") + c;
    }
    QStringList aliases;
    for (const CampoLookup &l : kLookups) {
        const QString alias = QLatin1String(l.tabela) + QLatin1Char('_') + QLatin1String(l.chave);
        cols << alias + QLatin1Char('.') + QLatin1String(l.resultado) + QStringLiteral(" AS ") + QLatin1String(l.campo);
        if (!aliases.contains(alias)) {
            aliases << alias;
            // "similar" is a reserved word on PostgreSQL: the table goes quoted
            const QString tabela = qstrcmp(l.tabela, "SIMILAR") == 0 ? QStringLiteral("\"similar\"") : QString::fromLatin1(l.tabela);
            joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.codigo = e.%3").arg(tabela, alias, QLatin1String(l.chave));
        }
    }
    if (b) cols << QStringLiteral("s.ean AS EAN");
    if (comEmb) cols << QStringLiteral("s.fator AS FATOREAN") << QStringLiteral("s.un AS UNEAN");
    cols << QStringLiteral("sub.descmaxitem AS DESCMAXITEM") << QStringLiteral("a.valor AS ALIQICM");

    const QString base = comEmb ? QStringLiteral("COALESCE(emb.venda, e.venda)") : QStringLiteral("e.venda");
    const QString promo = usaPlano
        ? QStringLiteral("(p.promocv > 0 AND :hoje >= p.promocdt1 AND :hoje <= p.promocdt2)")
        : QStringLiteral("(ip.promocv > 0 AND :hoje >= ip.data1 AND :hoje <= ip.data2)");
    const QString precoPromo = usaPlano ? QStringLiteral("p.promocv") : QStringLiteral("ip.promocv");
    QString nucleo = QStringLiteral("CASE WHEN %1 THEN %2 WHEN p.venda IS NOT NULL AND p.venda > 0 THEN p.venda ").arg(promo, precoPromo);
    if (!p.percentualPlano.isZero())
        nucleo += QStringLiteral("WHEN e.descplano = '1' THEN %1 ").arg(r2(base + QStringLiteral(" + ") + base + QStringLiteral(" * :pplano / 100.0")));
    nucleo += QStringLiteral("ELSE ") + base + QStringLiteral(" END");
    auto embalagem = [](const QString &preco) {
        return r2(QStringLiteral("((%1) + CASE WHEN s.difvenda IS NOT NULL THEN (%1) * COALESCE(emb.difvenda, s.difvenda) / 100.0 ELSE 0 END)"
                                 " * CASE WHEN s.fator IS NULL OR s.fator = 0 THEN 1 ELSE s.fator END").arg(preco));
    };
    cols << (comEmb ? embalagem(QStringLiteral("COALESCE(emb.venda, e.venda)")) : QStringLiteral("e.venda")) + QStringLiteral(" AS VENDAPADRAO");
    cols << QStringLiteral("CAST(:pplano AS NUMERIC(18,4)) AS DESCACRESPLANEMB");
    cols << QStringLiteral("ob.obs AS OBS_ITEM");
    if (!p.camposCatalogo.contains(QStringLiteral("SIMILAR"))) cols << QStringLiteral("e.similar AS SIMILAR");
    cols << (usaPlano ? QStringLiteral("p.promocdt1 AS PROMOCDT1, p.promocdt2 AS PROMOCDT2")
                      : QStringLiteral("ip.data1 AS PROMOCDT1, ip.data2 AS PROMOCDT2"));
    cols << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS FLAGPROMOCAO").arg(promo);
    cols << (comEmb ? embalagem(nucleo) : nucleo) + QStringLiteral(" AS VENDA");
    QString joinsTabelas;
    for (const tTabela &tb : p.tabelas) {
        const QString alias = QStringLiteral("tabela_%1").arg(tb.codigo);
        const QString pn = QStringLiteral("ptab%1").arg(tb.codigo);
        cols << QStringLiteral("CASE WHEN %1.venda IS NOT NULL AND %1.venda <> 0 THEN %1.venda ELSE %2 END AS PRECO_TABELA_%3")
                    .arg(alias, r2(QStringLiteral("e.venda + e.venda * :%1 / 100.0").arg(pn)))
                    .arg(tb.codigo);
        joinsTabelas += QStringLiteral(" LEFT JOIN at_preco %1 ON %1.codprod = e.codigo AND %1.planove = %2").arg(alias).arg(tb.codigo);
        bind(pn, QVariant::fromValue(tb.percentual));
    }
    const bool grade = p.gradeCor && p.produtoGrade > 0;
    const bool joinsGrade = p.gradeCor && (p.grade > 0 || p.cor > 0);
    if (grade) {
        cols << QStringLiteral("q.grade AS GRADE") << (joinsGrade ? QStringLiteral("gr.nome AS DESCGRADE") : QStringLiteral("'' AS DESCGRADE"))
             << QStringLiteral("q.cor AS COR") << (joinsGrade ? QStringLiteral("cor.nome AS DESCCOR") : QStringLiteral("'' AS DESCCOR"));
    }
    const bool qtlCatalogo = p.camposCatalogo.contains(QStringLiteral("QTL"));
    cols << QStringLiteral("q.qtl AS ") + (qtlCatalogo ? QStringLiteral("QTL1") : QStringLiteral("QTL"))
         << QStringLiteral("q.qtd AS ") + (qtlCatalogo ? QStringLiteral("QTD1") : QStringLiteral("QTD"))
         << QStringLiteral("COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS QT");

    QString s = QStringLiteral(" SELECT ") + cols.join(QStringLiteral(", "));
    s += QStringLiteral(" FROM ") + p.tabelaEstoque + QStringLiteral(" e ") + joins;
    s += QStringLiteral(" LEFT JOIN aliquota a ON a.codigo = e.aliquota  LEFT JOIN subgrupo sub ON sub.codigo = e.subgrupo "
                        " LEFT JOIN obs ob ON ob.codigo = e.obs ");
    if (b) {
        s += QStringLiteral(" LEFT JOIN estcod s ON s.codigo = e.codigo AND s.ean NOT LIKE 'F%' ");
    } else if (comEmb) {
        s += QStringLiteral(" LEFT JOIN estcod s ON s.codigo = e.codigo AND s.ean = :texto ");
    }
    if (comEmb && p.modoExecucao == 2) s += QStringLiteral(" AND ( s.emb_inativarCaixa != '1' or s.emb_inativarCaixa is null ) ");
    if (comEmb) s += QStringLiteral(" LEFT JOIN estcodemb emb ON s.ean = emb.ean AND emb.codfil = :filial ");
    if (!p.tabelaSaldo.isEmpty()) s += QStringLiteral(" LEFT JOIN ") + p.tabelaSaldo + QStringLiteral(" q ON q.codprod = e.codigo ");
    else s += QStringLiteral(" LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :filial ");
    if (joinsGrade) {
        s += QStringLiteral(" LEFT JOIN grade gr ON gr.codigo = q.grade OR gr.codigo = :grade ");
        s += QStringLiteral(" LEFT JOIN cor ON cor.codigo = q.cor OR cor.codigo = :cor ");
        bind(QStringLiteral("grade"), p.grade);
        bind(QStringLiteral("cor"), p.cor);
    }
    if (f.Ativo && f.Tipo == QLatin1String("G") && f.Codigo > 0) {
        s += QStringLiteral(" INNER JOIN grupo g ON g.codigo = sub.grupo  AND g.codigo = :grupo ");
        bind(QStringLiteral("grupo"), f.Codigo);
    }
    s += QStringLiteral(" LEFT JOIN at_preco p ON p.codprod = e.codigo AND p.planove = :plano ");
    s += QStringLiteral(" LEFT JOIN ipromoc ip ON ip.codprod = e.codigo AND (:hoje >= ip.data1 AND :hoje <= ip.data2) ");
    if (p.compraCustoPorFilial) s += QStringLiteral(" AND ip.codfil = :filial ");
    s += joinsTabelas;
    bind(QStringLiteral("filial"), p.filial);
    bind(QStringLiteral("plano"), usaPlano ? p.plano : -1);
    bind(QStringLiteral("hoje"), QDate::currentDate());
    bind(QStringLiteral("pplano"), QVariant::fromValue(p.percentualPlano));
    if (comEmb || b || r.codigoExato || !similar) bind(QStringLiteral("texto"), t);

    // base condition and filters
    if (p.filtroAuxiliar.Ativo()) {
        const tFiltroAuxiliarPesquisa &a = p.filtroAuxiliar;
        QStringList c;
        if (a.notaFiscal > 0) {
            c << QStringLiteral("e.codigo IN (SELECT codprod FROM fc_nfi WHERE codigo = :auxnota)");
            bind(QStringLiteral("auxnota"), a.notaFiscal);
        }
        if (a.semCompraInativa) c << QStringLiteral("e.situacaocompra <> 'I'");
        if (a.comComposicao) c << QStringLiteral("e.codigo IN (SELECT codigo FROM prodcad)");
        if (!a.tipoProduto.trimmed().isEmpty()) {
            c << QStringLiteral("e.tipo = :auxtipo");
            bind(QStringLiteral("auxtipo"), a.tipoProduto.trimmed());
        }
        s += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    } else if (p.incluiInativos) s += QStringLiteral(" WHERE e.codigo > 0 ");
    else s += QStringLiteral(" WHERE e.situacao = 'A' ");
    if (similar) {
        s += QStringLiteral(" AND e.similar = :similar ");
        bind(QStringLiteral("similar"), p.similar);
    } else {
        if (f.Ativo) {
            if (f.Fabricante > 0) {
                s += QStringLiteral(" AND e.fabric = :fabric ");
                bind(QStringLiteral("fabric"), f.Fabricante);
            }
            if (f.SaldoPositivo) s += QStringLiteral(" AND (COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0) ");
            Currency v1, v2;
            if (f.Tipo == QLatin1String("F") && faixa(f.FaixaValor, v1, v2)) {
                s += QStringLiteral(" AND e.venda BETWEEN :valor1 AND :valor2 ");
                bind(QStringLiteral("valor1"), QVariant::fromValue(v1));
                bind(QStringLiteral("valor2"), QVariant::fromValue(v2));
            }
            if (f.Tipo == QLatin1String("S") && f.Codigo > 0) {
                s += QStringLiteral(" AND e.subgrupo = :subgrupo ");
                bind(QStringLiteral("subgrupo"), f.Codigo);
            }
        }
        if (p.filtroAcabados) {
            if (p.fabricanteAcabado > 0) {
                s += QStringLiteral(" AND e.fabric = :fabacab AND e.tipo = '04' ");
                bind(QStringLiteral("fabacab"), p.fabricanteAcabado);
            } else {
                s += QStringLiteral(" AND e.tipo <> '04' ");
            }
        }
    }

    // search condition
    if (similar) {
    } else if (p.produtoGrade > 0) {
        s += QStringLiteral(" AND e.codigo = :produto ");
        bind(QStringLiteral("produto"), p.produtoGrade);
    } else if (r.codigoExato) {
        bool ok = false;
        const qlonglong cod = t.toLongLong(&ok);
        bind(QStringLiteral("codigo"), ok ? cod : -1);
        s += QStringLiteral(" AND ( ( e.codigo = :codigo ) ");
        if (!p.codigoExato && p.modoCodificacao != 1)
            s += QStringLiteral(" OR ( e.codigo IN ( SELECT codigo FROM estcod WHERE ean = :texto ) ) ");
        s += QStringLiteral(" ) ");
    } else {
        QStringList nome;
        if (p.consultaRapida) {
            QString limpo = t;
            limpo.replace(QLatin1Char('%'), QLatin1Char(' '));
            const QStringList palavras = limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < palavras.size(); ++i) {
                const QString pn = QStringLiteral("palavra%1").arg(i);
                nome << QStringLiteral("e.nome LIKE :") + pn;
                bind(pn, QLatin1Char('%') + palavras[i] + QLatin1Char('%'));
            }
        }
        if (nome.isEmpty()) nome << QStringLiteral("e.nome LIKE :prefixo");
        bind(QStringLiteral("prefixo"), t + QLatin1Char('%'));
        QStringList alt;
        alt << QStringLiteral("(") + nome.join(QStringLiteral(" AND ")) + QStringLiteral(")");
        alt << QStringLiteral("CLIENTE_FABRIC.nome LIKE :prefixo");
        const bool digitos = est_PareceCodigo(t);
        if (digitos && (p.modoCodificacao == 1 || p.modoCodificacao == 3)) {
            alt << QStringLiteral("e.codigo = :codigo");
            bind(QStringLiteral("codigo"), t.toLongLong());
        }
        if (p.modoCodificacao == 2 || p.modoCodificacao == 3)
            alt << (b ? QStringLiteral("s.ean = :texto") : QStringLiteral("e.codigo IN ( SELECT codigo FROM estcod WHERE ean = :texto )"));
        if (p.codAux && t.size() <= 15)
            alt << QStringLiteral("e.codaux1 LIKE :prefixo") << QStringLiteral("e.codaux2 LIKE :prefixo") << QStringLiteral("e.codaux3 LIKE :prefixo");
        s += QStringLiteral(" AND ( ") + alt.join(QStringLiteral(" OR ")) + QStringLiteral(" ) ");
    }

    if (!p.ordem.trimmed().isEmpty()) s += p.ordem;
    else s += QStringLiteral(" ORDER BY e.nome ") + (joinS ? QStringLiteral(",e.codigo,s.fator") : QString());
    if (p.limite > 0) s += QStringLiteral(" LIMIT %1").arg(p.limite);
    r.sql = s;
    // each value once, and only those the statement names
    ParametrosSql usados;
    QStringList nomes;
    for (const ParametroSql &par : r.params) {
        if (nomes.contains(par.first)) continue;
        const QRegularExpression marca(QStringLiteral(":%1\\b").arg(par.first));
        if (!s.contains(marca)) continue;
        nomes << par.first;
        usados << par;
    }
    r.params = usados;
    return r;
}
