/*
 * Turns the parts of a sold-items search into further statements and texts: grouped listings,
 * totals, a deposit CSV, and sales by hour with their summary. The grouping functions combine an
 * ItensVendidos, which carries the search's select, joins, condition and parameters, with one
 * entry of a fixed grouping table. The hourly chart instead builds its own statement from the
 * filter and reads razaloja directly, needing the search's work table for sizes and colours alone.
 * ResumeHoras then condenses the hourly rows into display texts.
 */
#include "sales/documento/ItensVendidosSaidas.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QSaveFile>

// Entries are separated by semicolons, as a field name alone or as "field|expression". Ratios are
// computed from the summed columns rather than by averaging row ratios: sales of 100 at a cost of
// 80 give LUCROC 25.000% and LUCROV 20.000%. dias is used as a divisor, so it must not be 0.
QString TotaisRelatorioItens(int dias)
{
    const QString d = QString::number(dias);
    return QStringLiteral("VND;CUSTO;LUCROB;"
                          "LUCROC|FORMATNUMERIC('0.000', (SUM(VND) - SUM(CUSTO)) / SUM(CUSTO) * 100) + '%';"
                          "LUCROV|FORMATNUMERIC('0.000', (SUM(VND) - SUM(CUSTO)) / SUM(VND) * 100) + '%';"
                          "ESTOQUE;ESTQT;ESTQTL;"
                          "PESOBTOT|FORMATNUMERIC('0.000', SUM(PESOBTOT));PESOLTOT|FORMATNUMERIC('0.000', SUM(PESOLTOT));"
                          "VLMEDIO|FORMATNUMERIC('0.00', SUM(vnd) / SUM(qtv));"
                          "QTV|if( INT(SUM(QTV)) = SUM(QTV), SUM(QTV), FORMATNUMERIC('0.000', SUM(QTV)) );") +
           QStringLiteral("MEDQTVDIARIO|if( INT(SUM(QTV) / %1) = (SUM(QTV) / %1), SUM(QTV) / %1, "
                          "FORMATNUMERIC('0.000', SUM(QTV) / %1) )")
               .arg(d);
}

// The entries are filled by position, so the order of the values must follow the struct. Groupings
// with empty select, join and group parts rely on columns the search already selects; the others
// add theirs, taking names through MAX so that grouping by the code is enough. The inner joins to
// at_funario drop rows without a matching employee. An empty last value means the grouping has no
// count.
const QList<AgrupamentoItens> &AgrupamentosItens()
{
    static const QList<AgrupamentoItens> lista = {
        {QStringLiteral("GRUPO"), QStringLiteral("Agrupado por Grupo/Subgrupo"), {}, {}, {},
         QStringLiteral("Grupo, CodGrupo, Subgrupo, CodSubgrupo"),
         QStringLiteral("GRUPO|CODGRUPO + '.' + GRUPO;SUBGRUPO|'    ' + CODSUBGRUPO + '.' + SUBGRUPO;"),
         QStringLiteral("CODSUBGRUPO"), QStringLiteral("SUBGRUPO"), QStringLiteral("Cód. Subgrupo"), QStringLiteral("Subgrupo"),
         QStringLiteral("Agrupado por Grupo/Subgrupo"), {}},
        {QStringLiteral("FABRIC"), QStringLiteral("Agrupado por Fabricante"), {}, {}, {}, QStringLiteral("FABRIC, CODFABRIC"),
         QStringLiteral("FABRIC|CODFABRIC + '.' + FABRIC;"), QStringLiteral("CODFABRIC"), QStringLiteral("FABRIC"),
         QStringLiteral("Cód. Fabricante"), QStringLiteral("Fabricante"), QStringLiteral("Agrupado por Fabricante"), {}},
        {QStringLiteral("FORNEC"), QStringLiteral("Agrupado por Fornecedor"), {}, {}, {}, QStringLiteral("FORNEC, CODFORNEC"),
         QStringLiteral("FORNEC|CODFORNEC + '.' + FORNEC;"), QStringLiteral("CODFORNEC"), QStringLiteral("FORNEC"),
         QStringLiteral("Cód. Fornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("Agrupado por Fornecedor"), {}},
        {QStringLiteral("RESP"), QStringLiteral("Agrupado por Cliente"),
         QStringLiteral("MAX(r.resp) AS RESP, MAX(cli.nome) AS RespNome"), {}, QStringLiteral("r.resp"),
         QStringLiteral("RespNome, RESP"), QStringLiteral("RESP|RESP + '.' + RESPNOME;"), QStringLiteral("RESP"),
         QStringLiteral("RESPNOME"), QStringLiteral("Cód. Cliente"), QStringLiteral("Cliente"),
         QStringLiteral("Agrupado por Cliente"), QStringLiteral("r.resp")},
        {QStringLiteral("VENDOR"), QStringLiteral("Agrupado por Vendedor"),
         QStringLiteral("MAX(r.funario) AS VENDOR, MAX(fu.nome) AS VendorNome"),
         QStringLiteral(" INNER JOIN at_funario fu ON fu.codigo = r.funario"), QStringLiteral("r.funario"),
         QStringLiteral("VendorNome, VENDOR"), QStringLiteral("VENDOR|VENDOR + '.' + VENDORNOME;"), QStringLiteral("VENDOR"),
         QStringLiteral("VENDORNOME"), QStringLiteral("Cód. Vendedor"), QStringLiteral("Vendedor"),
         QStringLiteral("Agrupado por Vendedor"), QStringLiteral("r.funario")},
        {QStringLiteral("FUNARIO_SERV"), QStringLiteral("Agrupado por Funcionário (Serviço)"),
         QStringLiteral("MAX(r.funarioServ) AS funario, MAX(fu.nome) AS funarioNome"),
         QStringLiteral(" INNER JOIN at_funario fu ON fu.codigo = r.funarioServ"), QStringLiteral("r.funarioServ"),
         QStringLiteral("funarioNome, funario"), QStringLiteral("funario|funario + '.' + funarioNome;"), QStringLiteral("funario"),
         QStringLiteral("funarioNome"), QStringLiteral("Cód. Funcionário"), QStringLiteral("Funcionário"),
         QStringLiteral("Agrupado por Funcionário"), {}},
        {QStringLiteral("LINHA"), QStringLiteral("Agrupado por Linha"), {}, {}, {}, QStringLiteral("Linha, NomeLinha"),
         QStringLiteral("NomeLinha|linha + '.' + NomeLinha;"), QStringLiteral("LINHA"), QStringLiteral("NOMELINHA"),
         QStringLiteral("Cód. Linha"), QStringLiteral("Linha"), QStringLiteral("Agrupado por Linha"), {}},
        {QStringLiteral("COLECAO"), QStringLiteral("Agrupado por Coleção"), {}, {}, {}, QStringLiteral("Colecao, NomeColecao"),
         QStringLiteral("NomeColecao|colecao + '.' + NomeColecao;"), QStringLiteral("COLECAO"), QStringLiteral("NOMECOLECAO"),
         QStringLiteral("Cód. Coleção"), QStringLiteral("Coleção"), QStringLiteral("Agrupado por Coleção"), {}},
        {QStringLiteral("ARTIGO"), QStringLiteral("Agrupado por Artigo"), {}, {}, {}, QStringLiteral("Artigo, NomeArtigo"),
         QStringLiteral("NomeArtigo|artigo + '.' + NomeArtigo;"), QStringLiteral("ARTIGO"), QStringLiteral("NOMEARTIGO"),
         QStringLiteral("Cód. Artigo"), QStringLiteral("Artigo"), QStringLiteral("Agrupado por Artigo"), {}},
    };
    return lista;
}

// Case is ignored in the key. The pointer refers to the static list, so it stays valid and must
// not be deleted; an unknown key gives null, which the caller has to test.
const AgrupamentoItens *AgrupamentoItensDe(const QString &chave)
{
    for (const auto &g : AgrupamentosItens())
        if (g.chave.compare(chave, Qt::CaseInsensitive) == 0) return &g;
    return nullptr;
}

// The grouping's own columns go ahead of the search's in GROUP BY and ORDER BY, so groups come out
// together and the usual order applies inside them. Grouped by salesperson, a product sold by two
// people becomes two rows. The condition, grouping and order of iv are inserted unchecked and must
// not be empty.
ClausulaSql ResultadoItensAgrupado(const ItensVendidos &iv, const AgrupamentoItens &g)
{
    ClausulaSql c;
    c.texto = QStringLiteral("SELECT ") + iv.selecao + (g.selecao.isEmpty() ? QString() : QStringLiteral(", ") + g.selecao) +
              QStringLiteral(" FROM ") + iv.tabelaItens + QStringLiteral(" r") + g.juncao + iv.juncoes + QStringLiteral(" WHERE ") +
              iv.condicao + QStringLiteral(" GROUP BY ") + (g.agrupa.isEmpty() ? QString() : g.agrupa + QStringLiteral(", ")) +
              iv.agrupamento + (iv.having.vazia() ? QString() : QStringLiteral(" HAVING ") + iv.having.texto) +
              QStringLiteral(" ORDER BY ") + g.ordem + QStringLiteral(", ") + iv.ordem;
    // The parameters follow their order in the text: source conditions first, HAVING after them.
    c.params = iv.paramsOrigem + iv.having.params;
    return c;
}

ClausulaSql ContagemItensAgrupados(const ItensVendidos &iv, const AgrupamentoItens &g)
{
    // An empty clause tells the caller there is nothing to count. Otherwise two customers with
    // five rows between them count as 2, and rows with a null code do not count.
    if (g.contagem.isEmpty()) return {};
    return {QStringLiteral("SELECT COUNT(DISTINCT %1) AS cnt FROM %2 r%3 WHERE %4").arg(g.contagem, iv.tabelaItens, iv.juncoes, iv.condicao),
            iv.paramsOrigem};
}

ClausulaSql CmvItensVendidos(const ItensVendidos &iv)
{
    // quant, custo and total are summed as they stand, so the last two are amounts per row, not
    // per unit: totals of 100 and costs of 80 give a LucroB of 20. There is no HAVING here, hence
    // the source parameters alone.
    return {QStringLiteral("SELECT SUM(r.quant) AS qtv, SUM(r.custo) AS custo, SUM(r.total) - SUM(r.custo) AS LucroB, "
                           "SUM(r.total) AS vnd FROM %1 r%2 WHERE %3")
                .arg(iv.tabelaItens, iv.juncoes, iv.condicao),
            iv.paramsOrigem};
}

namespace {

// A field's plain text with the decimal comma.
QString Texto(const TField *f)
{
    // A field missing from the result becomes an empty column instead of a crash. Only numeric
    // fields get the comma, 12.5 becoming 12,5, so a dot inside a text code survives.
    if (!f) return {};
    QString t = f->AsString().trimmed();
    if (f->EhNumerico()) t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

QStringList LinhasDepositoItens(TDataSet &resultado)
{
    QStringList linhas{QStringLiteral("CODIGO;QUANT;CUSTO")};
    // The loop moves the caller's cursor, so its position is kept here and restored at the end.
    // The field pointers are fetched once and read the current record at each step.
    const int atual = resultado.RecNo();
    const TField *cod = resultado.FindField(QStringLiteral("codprod")), *qtv = resultado.FindField(QStringLiteral("qtv")),
                 *custo = resultado.FindField(QStringLiteral("custoAtu"));
    for (resultado.First(); !resultado.Eof(); resultado.Next())
        linhas << Texto(cod) + QStringLiteral(";") + Texto(qtv) + QStringLiteral(";") + Texto(custo);
    resultado.SetRecNo(atual);
    return linhas;
}

QString NomeArquivoDepositoItens() { return QStringLiteral("itensvendidosdeposito.csv"); }

bool GravaDepositoItens(const QString &pasta, const QStringList &linhas)
{
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failure leaves
    // the previous CSV intact. A failed write also makes commit return false, which is why the
    // writes are not checked singly. The folder must already exist.
    QSaveFile f(QDir(pasta).filePath(NomeArquivoDepositoItens()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    for (const QString &l : linhas) f.write((l + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

// Returns one row per hour of the day, added up over the whole period: sales at 14:10 on two
// different days both fall in hour 14. Hours without sales have no row.
ClausulaSql GraficoHorasItensVendidos(const ParametrosItensVendidos &par, const QString &tabelaSaldo)
{
    // Stands in for a null par.filtro, so the clauses below can be requested without testing the
    // pointer; it is static because f keeps a reference to it.
    static const FiltroItensVendidos semFiltro;
    const FiltroItensVendidos &f = par.filtro ? *par.filtro : semFiltro;
    auto cl = [&](const QString &opcao, const QString &coluna = {}) { return f.clausula(f.posicao(opcao), coluna); };
    const Dialeto &d = Dados().dialeto();
    // Seconds are cut from the start and set to 59 at the end, so the minutes chosen are covered
    // whole: 08:00 to 18:00 runs from 08:00:00 to 18:00:59.
    const QDateTime ini(par.inicio.date(), QTime(par.inicio.time().hour(), par.inicio.time().minute()));
    const QDateTime fim(par.fim.date(), QTime(par.fim.time().hour(), par.fim.time().minute(), 59));

    // The text starts with a condition that needs no AND, which lets junta put one before each
    // later piece. Empty clauses are skipped, so an unused filter leaves no dangling AND.
    ClausulaSql juncao{QStringLiteral("e.codigo = r.codigo"), {}};
    auto junta = [](ClausulaSql &dest, const ClausulaSql &c) {
        if (c.vazia()) return;
        dest.texto += QStringLiteral(" AND ") + c.texto;
        dest.params += c.params;
    };
    // Conditions in this ON clause can refer to r and e but not to tables joined later. Those
    // needing other aliases go into w below.
    for (const char *o : {"Subgrupo", "Mercadoria", "Descrição", "Linha", "Artigo", "Coleção", "Fornecedor", "Fabricante"})
        junta(juncao, cl(QString::fromUtf8(o)));
    // Text that is not a number is converted to 0 and still filters; a blank one adds no
    // condition.
    if (!par.piscof.trimmed().isEmpty())
        junta(juncao, {QStringLiteral("e.piscof = :piscof"), {{QStringLiteral("piscof"), par.piscof.trimmed().toInt()}}});
    if (!par.icms.trimmed().isEmpty()) junta(juncao, {QStringLiteral("e.icms_sai = :icms"), {{QStringLiteral("icms"), par.icms.trimmed()}}});
    // A null type is turned into '' so that it counts as an item; a bare comparison with null
    // would drop the product. Other values of registroItens keep both kinds.
    if (par.registroItens == QLatin1String("Itens")) junta(juncao, {QStringLiteral("COALESCE(e.tipo, '') <> '09'"), {}});
    if (par.registroItens == QStringLiteral("Serviços")) junta(juncao, {QStringLiteral("e.tipo = '09'"), {}});
    QString cotacao;
    const ClausulaSql cot = f.clausula(FiltroCotacao);
    if (!cot.vazia()) {
        cotacao = QStringLiteral(" JOIN cotitens cot ON cot.codprod = r.codigo AND ") + cot.texto;
        // The quotation text is placed right after the e join, so its parameters join that list
        // and keep the order of the statement.
        juncao.params += cot.params;
    }

    // A sale without a movpdv row has a null especie, which fails the <> test, so it is not
    // counted despite the left join.
    ClausulaSql w{QStringLiteral("r.movto = 'VE' AND r.data BETWEEN :ini AND :fim AND mp.especie <> 'NN'"),
                  {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}}};
    if (FiltraFilialAtual()) junta(w, {QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), SessaoAtual().codFilial}}});
    junta(w, cl(QStringLiteral("Grupo")));
    junta(w, cl(QStringLiteral("Cliente"), QStringLiteral("v.resp")));
    for (const char *o : {"Seguimento Cliente", "Cidade", "Local de Depósito", "Rota"}) junta(w, cl(QString::fromUtf8(o)));
    const ClausulaSql nf = f.clausula(FiltroNfCompra);
    // A sub-select is used instead of a join because a product bought on several invoices would
    // otherwise repeat its sales and inflate the sum.
    if (!nf.vazia())
        junta(w, {QStringLiteral(" ( r.codigo IN ( SELECT DISTINCT( c.codprod ) FROM icompra c  WHERE ") + nf.texto +
                      QStringLiteral(" ) ) "),
                  nf.params});
    // sizes and colours: the stock rows of the search's work table
    QString saldo;
    const ClausulaSql grade = cl(QStringLiteral("Grade")), cor = cl(QStringLiteral("Cor"));
    // The size and colour conditions are added together with this join, whose alias is q; without
    // the work table neither goes in. COALESCE lets a row without size or colour match one stored
    // as 0.
    if ((!grade.vazia() || !cor.vazia()) && !tabelaSaldo.isEmpty()) {
        saldo = QStringLiteral(" JOIN %1 q ON q.codprod = r.codigo AND COALESCE(q.grade, 0) = COALESCE(r.grade, 0) "
                               "AND COALESCE(q.cor, 0) = COALESCE(r.cor, 0)")
                    .arg(tabelaSaldo);
        junta(w, grade);
        junta(w, cor);
    }
    // The cast makes the hour a number on both engines, so SQLite's '08' becomes 8 and sorts
    // before 10.
    const QString hora = d.sqlite() ? QStringLiteral("CAST(strftime('%H', r.data) AS INTEGER)")
                                    : QStringLiteral("CAST(EXTRACT(HOUR FROM r.data) AS INTEGER)");
    ClausulaSql c;
    // MAX(chavepri) limits movpdv to one row per sale; joining several would multiply the value. A
    // sale with lines of 10 and 15 at 14h gives hour 14, value 25 and a count of 1. The eight
    // texts are filled in a single arg call, so percent signs inside them are not taken as
    // markers.
    c.texto = QStringLiteral("SELECT %1 AS coluna, SUM(%2) AS valor, COUNT(DISTINCT r.processo) AS totalQuantidadeVenda "
                             "FROM razaloja r JOIN %3 e ON %4%5 "
                             "LEFT JOIN venda v ON r.processo = %8 "
                             "LEFT JOIN movpdv mp ON mp.chavepri = (SELECT MAX(m2.chavepri) FROM movpdv m2 WHERE m2.processo = r.processo) "
                             "LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = sg.grupo "
                             "LEFT JOIN cliente cli ON cli.codigo = v.resp%6 "
                             "WHERE %7 GROUP BY %1 ORDER BY %1")
                  .arg(hora, ValorVendaAnalise(), SQL_TabelaEstoque(), juncao.texto, cotacao, saldo, w.texto,
                       d.comoTextoDeColuna(QStringLiteral("v.codigo")));
    // The join conditions stand before the WHERE in the text, and their parameters are listed in
    // that same order.
    c.params = juncao.params + w.params;
    return c;
}

ResumoHoras ResumeHoras(const QList<HoraVendas> &linhas)
{
    Currency total;
    int vendas = 0;
    HoraVendas maior, menor;
    bool primeiro = true;
    for (const HoraVendas &l : linhas) {
        total += l.valor;
        vendas += l.vendas;
        // The comparison is strict, so on a tie the hour that comes first in the list keeps the
        // peak.
        if (l.valor > maior.valor) maior = l;
        if (primeiro || l.valor < menor.valor || menor.valor.isZero()) menor = l;
        primeiro = false;
    }
    auto pico = [](const HoraVendas &h) {
        return QString::number(h.hora) + QStringLiteral("h - ") + CurrToStr2(h.valor, 2) + QStringLiteral(" | ") +
               QString::number(h.vendas) + QStringLiteral(" venda(s)");
    };
    ResumoHoras r;
    r.valor = CurrToStr2(total, 2);
    r.vendas = QString::number(vendas);
    // a period without sales has no hour to divide by: zeros
    const int horas = int(linhas.size());
    // The divisor is the number of hours listed, not 24: 300 over 4 hours with 6 sales averages 75
    // and 1.5. The sales are converted to double because integer division would give 1.
    const Currency mediaValor = horas ? Currency::fromDouble(total.toDouble() / horas) : Currency(0);
    const Currency mediaVendas = horas ? Currency::fromDouble(double(vendas) / horas) : Currency(0);
    r.media = CurrToStr2(mediaValor, 2) + QStringLiteral(" | ") + CurrToStr2(mediaVendas, 2) + QStringLiteral(" vendas");
    r.maiorPico = pico(maior);
    r.menorPico = pico(menor);
    return r;
}
