/*
 * Builds the sold-items analysis: it gathers sales and returns of a period into temporary tables
 * and composes the SELECT that lists them by product. FiltroItensVendidos holds the chosen filter
 * rows, and clausula turns the rows of one option into an SQL condition with named parameters.
 * PesquisaItensVendidos places each condition in the query whose table aliases it names, fills the
 * tables in a fixed order, and returns the final statement as text and parameters without running
 * it. The small text builders in between share the alias r, which is the ledger while the tables
 * are filled and the temporary items table in the final SELECT.
 */
#include "sales/documento/VendasAnalise.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

namespace {

// For display only: "12.500" becomes "12,500". The margin condition binds valor1 and valor2
// themselves, never this text.
QString Num(Currency v)
{
    QString t = v.toDecimalText(3);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// The code of a shown value "code.name".
QString CodigoDe(const LinhaFiltroItens &l)
{
    // A purchase row is identified by its key, because its description need not begin with the
    // code. For the other options "12.Centro" gives "12", and a text without a dot is returned
    // whole.
    if (l.posicao == FiltroNfCompra) return l.chave.trimmed();
    const QString d = l.descricao.trimmed();
    const qsizetype ponto = d.indexOf(QLatin1Char('.'));
    return (ponto < 0 ? d : d.left(ponto)).trimmed();
}

// Adds a condition and its parameters together, so that a placeholder never ends up without its
// value. An empty condition changes nothing, which lets callers pass the clause of an unused
// filter without testing it. No parentheses are added here, so a piece containing OR must bring
// its own.
void Junta(ClausulaSql &dest, const ClausulaSql &c, const QString &ligacao = QStringLiteral(" AND "))
{
    if (c.vazia()) return;
    dest.texto += dest.texto.isEmpty() ? c.texto : ligacao + c.texto;
    dest.params += c.params;
}

} // namespace

// --- sales and returns -------------------------------------------------------------

QString FatorRateioAnalise(const QString &doc)
{
    // Spreads the document's own discount or surcharge over its rows. With valor 90 and descacres
    // -10 the rows came to 100, so the factor is 90 / 100 = 0.9. A null quotient counts as 1,
    // leaving the row value as it is.
    return QStringLiteral("COALESCE(%1, 1)")
        .arg(Dialeto::divide(QStringLiteral("%1.valor").arg(doc),
                             QStringLiteral("%1.valor - COALESCE(%1.descacres, 0)").arg(doc)));
}

// Value of a sale row after its own and the document's discount. Sales leave the ledger with
// negative quantities, hence the minus sign: quant -2, unitario 10 and descacres -1 give 20 - 1 =
// 19, and a document factor of 0.9 brings it to 17.1.
QString ValorVendaAnalise(const QString &r, const QString &v)
{
    return QStringLiteral("(((-%1.quant) * %1.unitario + COALESCE(%1.descacres, 0)) * %2)").arg(r, FatorRateioAnalise(v));
}

// Mirror of the sale value, with descacres subtracted so that it still works against the amount.
// Quant 2, unitario 10 and descacres -1 give -20 + 1 = -19 before the factor, which cancels an
// equal sale row when both are summed.
QString ValorDevolucaoAnalise(const QString &r, const QString &d)
{
    return QStringLiteral("(((-%1.quant) * %1.unitario - COALESCE(%1.descacres, 0)) * %2)").arg(r, FatorRateioAnalise(d));
}

// The ledger's column goes on the left of the comparison: on SQLite the
// left operand's collation decides, and only the ledger's own (that of its
// process index) lets each document find its rows by that index instead of
// an index built over the whole ledger on every run; on PostgreSQL the code
// is cast to the column's own text kind, against which the index serves.
// Codes are digits, so the result is the same either way.
QString OrigemVendasAnalise()
{
    // The inner join drops ledger rows that have no sale. Conditions combined with this source
    // must use the aliases r and v.
    return QStringLiteral("razaloja r JOIN venda v ON r.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"));
}

QString CondicaoVendasAnalise()
{
    // The null test on info is needed because in SQL a null compared with <> is not true, so rows
    // without info would be lost. Only sales whose cancelado is null count.
    return QStringLiteral("r.movto LIKE 'VE%' AND (r.info IS NULL OR r.info <> 'RET') AND v.cancelado IS NULL");
}

QString OrigemDevolucoesAnalise()
{
    // Here p is the return document, while in the sales query p is the order. A column written as
    // p.something is therefore read from a different table in each query.
    return QStringLiteral("razaloja r JOIN devoluc p ON r.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("p.codigo")) +
           QStringLiteral(" AND p.posicao = 'F'");
}

QString CondicaoDevolucoesAnalise() { return QStringLiteral("r.movto = 'DV'"); }

// Counts started days, both end minutes included, and never returns less than 1, so the result can
// serve as a divisor. From 00:00 to 23:59:59 is 1439 + 1 = 1440 minutes, one day; ending at
// 00:00:59 of the next day makes 1441 minutes, two days.
int DiasAnalise(const QDateTime &inicio, const QDateTime &fim)
{
    const qint64 minutos = inicio.secsTo(fim) / 60 + 1;
    return qMax<qint64>(1, (minutos + 1439) / 1440);
}

// --- the filter list -----------------------------------------------------------------

FiltroItensVendidos::FiltroItensVendidos(int fixas)
{
    // The order matters: the Filtro constants are used as indexes into this list, so a new label
    // cannot be put in the middle without changing them too.
    opcoes_ = {QStringLiteral("Nenhum"),           QStringLiteral("Grupo"),          QStringLiteral("Subgrupo"),
               QStringLiteral("Mercadoria"),       QStringLiteral("Descrição"),      QStringLiteral("NF-Compra"),
               QStringLiteral("Cliente"),          QStringLiteral("Seguimento Cliente"), QStringLiteral("Cidade"),
               QStringLiteral("Cotação"),          QStringLiteral("Local de Depósito"), QStringLiteral("Num. Caixa"),
               QStringLiteral("Modelo de Nota"),   QStringLiteral("Romaneio")};
    // However small fixas is, the list keeps everything up to "Cotação"; a larger value is capped
    // at FiltrosFixos. Options added later take the positions after this cut.
    opcoes_ = opcoes_.mid(0, qBound(int(FiltroCotacao) + 1, fixas, int(FiltrosFixos)));
}

// Appends only, so positions already stored in filter rows stay valid. Adding a label twice gives
// back its first position rather than a second entry.
int FiltroItensVendidos::adicionaOpcao(const QString &opcao)
{
    const int existente = posicao(opcao);
    if (existente >= 0) return existente;
    opcoes_.append(opcao);
    return int(opcoes_.size() - 1);
}

// Exact match, accents and case included; -1 when the list lacks the option. Callers pass that -1
// straight to tem and clausula, which treat it as "no filter".
int FiltroItensVendidos::posicao(const QString &opcao) const { return int(opcoes_.indexOf(opcao)); }

bool FiltroItensVendidos::tem(int posicao) const
{
    if (posicao < 0) return false;
    for (const auto &l : linhas_)
        if (l.posicao == posicao) return true;
    return false;
}

// Each column carries the alias of the table it lives in, so a clause is valid only in a query
// that joins that alias: p, fu and s while the sales are collected, e in the product join, g, cli
// and q in the final SELECT. An option not in the map gives an empty string.
QString ColunaFiltroItens(const QString &opcao)
{
    static const QMap<QString, QString> colunas = {
        {QStringLiteral("Grupo"), QStringLiteral("g.codigo")},
        {QStringLiteral("Subgrupo"), QStringLiteral("e.subgrupo")},
        {QStringLiteral("Mercadoria"), QStringLiteral("e.codigo")},
        {QStringLiteral("NF-Compra"), QStringLiteral("c.codigo")},
        {QStringLiteral("Cliente"), QStringLiteral("r.resp")},
        {QStringLiteral("Seguimento Cliente"), QStringLiteral("cli.segto")},
        {QStringLiteral("Cidade"), QStringLiteral("cli.municipio")},
        {QStringLiteral("Cotação"), QStringLiteral("cot.codigo")},
        {QStringLiteral("Local de Depósito"), QStringLiteral("e.local")},
        {QStringLiteral("Romaneio"), QStringLiteral("rneioi.codigo")},
        {QStringLiteral("Vendedor"), QStringLiteral("p.funario")},
        {QStringLiteral("Fornecedor"), QStringLiteral("e.fornec")},
        {QStringLiteral("Fabricante"), QStringLiteral("e.fabric")},
        {QStringLiteral("Representante"), QStringLiteral("p.reptante")},
        {QStringLiteral("Linha"), QStringLiteral("e.linha")},
        {QStringLiteral("Artigo"), QStringLiteral("e.artigo")},
        {QStringLiteral("Coleção"), QStringLiteral("e.colecao")},
        {QStringLiteral("Grade"), QStringLiteral("q.grade")},
        {QStringLiteral("Cor"), QStringLiteral("q.cor")},
        {QStringLiteral("Rota"), QStringLiteral("cli.at_rota")},
        {QStringLiteral("Funcionário Serv."), QStringLiteral("fu.funario")},
        {QStringLiteral("Veículo"), QStringLiteral("s.codigo")},
        {QStringLiteral("Animal"), QStringLiteral("s.codigo")},
    };
    // value() returns an empty string for an unknown option without inserting it, and clausula
    // relies on that to recognise an option that has no column.
    return colunas.value(opcao);
}

// Validates a row and stores it; the text returned is the message for the user. An empty text
// means stored, but also comes back when the position is "Nenhum" or outside the list, where
// nothing is stored.
QString FiltroItensVendidos::inclui(LinhaFiltroItens linha)
{
    if (linha.posicao <= FiltroNenhum || linha.posicao >= opcoes_.size()) return {};
    linha.filtro = opcoes_.at(linha.posicao);
    const bool caixa = linha.filtro == QLatin1String("Num. Caixa");
    const bool modelo = linha.filtro == QLatin1String("Modelo de Nota");
    const bool margem = linha.filtro == QLatin1String("Mrg.Lucro") || linha.filtro == QLatin1String("Mrg.Venda");
    const QString falta = QStringLiteral("Favor informar o campo \"%1\".").arg(linha.filtro);
    if (margem) {
        // A bound of exactly zero counts as not filled in. Equal bounds are accepted, as the range
        // is inclusive.
        if (linha.valor1.isZero() || linha.valor2.isZero()) return falta;
        if (linha.valor2 < linha.valor1) return QStringLiteral("Faixa de valor inicial não pode ser maior que final.");
        // The description is built from the bounds, so the duplicate check and the title lines
        // work for margins as for other rows.
        linha.descricao = Num(linha.valor1) + QStringLiteral(" a ") + Num(linha.valor2) + QStringLiteral("%");
    } else {
        linha.descricao = linha.descricao.trimmed();
        if (linha.descricao.isEmpty() || (linha.posicao == FiltroNfCompra && linha.chave.trimmed().isEmpty()))
            return falta;
        if (caixa) {
            for (const QChar c : linha.descricao)
                if (!c.isDigit()) return QStringLiteral("Número de caixa inválido: informe apenas dígitos.");
        }
        if (modelo && linha.descricao != QLatin1String("55") &&
            linha.descricao != QLatin1String("65"))
            return falta;
        // Every option not excluded here ends up as a numeric code in an IN list, so the part
        // before the dot must convert to a number: "12.Centro" passes, "Centro" does not.
        if (linha.posicao != FiltroDescricao && !caixa && !modelo) {
            bool ok = false;
            CodigoDe(linha).toLongLong(&ok);
            if (!ok) return falta;
        }
    }
    // A second quotation would join a product's rows once for each quotation that holds it and so
    // double its sums. A margin takes a single range.
    if ((linha.posicao == FiltroCotacao || margem) && tem(linha.posicao))
        return QStringLiteral("Não é possível mais de 1 ocorrência para esta opção de filtro.");
    // Duplicates are compared without regard to case, and only within the same option: code 5 may
    // stand under both "Grupo" and "Cidade".
    for (const auto &l : linhas_)
        if (l.posicao == linha.posicao && l.descricao.trimmed().toUpper() == linha.descricao.trimmed().toUpper())
            return QStringLiteral("Registro de filtro já declarado.");
    linhas_.append(linha);
    return {};
}

// Turns the rows of one option into a single condition. Codes share an IN list: rows "1.A" and
// "3.B" of "Grupo", at position 1, give "g.codigo IN ( :f1_0 , :f1_1 )" with the values 1 and 3.
// The other kinds are joined with OR. An option that is absent or has no rows gives an empty
// clause.
ClausulaSql FiltroItensVendidos::clausula(int posicao, const QString &coluna) const
{
    ClausulaSql c;
    if (posicao <= FiltroNenhum) return c;
    const QString opc = opcoes_.value(posicao);
    // The position is part of the parameter name, so clauses of different options can meet in one
    // statement without their names clashing. Using the same option twice in one statement would
    // repeat the names.
    const QString base = QStringLiteral("f%1_").arg(posicao);
    QStringList partes, codigos;
    int n = 0;
    for (const auto &l : linhas_) {
        if (l.posicao != posicao) continue;
        const QString nome = base + QString::number(n++);
        if (opc == QLatin1String("Num. Caixa")) {
            // Needs the alias m, the register table that is built only when this filter is
            // present, unless the caller names another column.
            partes << QStringLiteral(" ( %1 = :%2  ) ").arg(coluna.isEmpty() ? QStringLiteral("m.ncaixa") : coluna, nome);
            c.params.append({nome, l.descricao.trimmed().toLongLong()});
        } else if (opc == QLatin1String("Modelo de Nota")) {
            // Model 65 is recognised by the NFC-e number on the sale itself, model 55 by a
            // reference row in fc_nfref. Both need the sale under the alias v and bind no
            // parameter.
            partes << (l.descricao.trimmed() == QLatin1String("65")
                           ? QStringLiteral(" ( v.nfce_num is not null ) ")
                           : QStringLiteral(" v.codigo in( SELECT codvnd FROM fc_nfref WHERE tipo = 'V' )"));
        } else if (posicao == FiltroDescricao) {
            partes << QStringLiteral(" ( e.nome LIKE( :%1 ) ) ").arg(nome);
            c.params.append({nome, QStringLiteral("%") + l.descricao.trimmed() + QStringLiteral("%")});
        } else if (opc == QLatin1String("Mrg.Lucro") || opc == QLatin1String("Mrg.Venda")) {
            const QString divisor = opc == QLatin1String("Mrg.Lucro") ? QStringLiteral("SUM( r.custo )")
                                                                        : QStringLiteral("SUM( r.total )");
            // Made of aggregates, so it belongs in HAVING and not in WHERE. The tests for positive
            // cost and total come first, since a margin over a zero or negative sum has no
            // meaning.
            partes << QStringLiteral(" ( SUM( r.custo ) > 0 ) AND ( SUM( r.total ) > 0 )  AND ( %1 * 100 ) BETWEEN :%2a AND :%2b")
                          .arg(Dialeto::divide(QStringLiteral("SUM( r.total ) - SUM( r.custo )"), divisor), nome);
            c.params.append({nome + QStringLiteral("a"), l.valor1.toDouble()});
            c.params.append({nome + QStringLiteral("b"), l.valor2.toDouble()});
        } else {
            codigos << QStringLiteral(":") + nome;
            c.params.append({nome, CodigoDe(l).toLongLong()});
        }
    }
    if (!codigos.isEmpty()) {
        const QString col = coluna.isEmpty() ? ColunaFiltroItens(opc) : coluna;
        // Returns a fresh clause rather than c, so that the parameters gathered above are dropped
        // along with the missing text.
        if (col.isEmpty()) return {};
        c.texto = col + QStringLiteral(" IN ( ") + codigos.join(QStringLiteral(" , ")) + QStringLiteral(" )");
    } else {
        c.texto = partes.join(QStringLiteral(" OR "));
    }
    // The outer parentheses keep an OR list together when Junta later links it to other conditions
    // with AND.
    if (!c.texto.isEmpty()) c.texto = QStringLiteral(" ( ") + c.texto + QStringLiteral(" ) ");
    return c;
}

// One title line per option, in the order the options were first chosen. Rows "1.A" of "Grupo",
// "5.X" of "Cidade" and "2.B" of "Grupo" give "Grupo: 1.A / 2.B" and then "Cidade: 5.X". The
// separate list keeps that order, because QMap sorts by position.
QStringList LinhasTituloFiltro(const FiltroItensVendidos &filtro)
{
    QList<int> ordem;
    QMap<int, QStringList> valores;
    for (const auto &l : filtro.linhas()) {
        if (!valores.contains(l.posicao)) ordem << l.posicao;
        valores[l.posicao] << l.descricao;
    }
    QStringList res;
    for (int p : ordem) res << filtro.opcao(p) + QStringLiteral(": ") + valores.value(p).join(QStringLiteral(" / "));
    return res;
}

// A subquery for the column given as text, such as "r.codigo". MAX reduces several barcodes to
// one, so the product still takes a single row; without a code the result is null.
QString CodBarrasAnalise(const QString &produto)
{
    return QStringLiteral("(SELECT MAX(cd.ean) FROM estcod cd WHERE cd.codigo = %1 AND cd.ean NOT LIKE 'F%')").arg(produto);
}

// Percentage of profit over the column named by sobre. With total 150 and cost 100, "custo" gives
// 50 / 100 * 100 = 50 and "total" gives about 33.3. When either sum is not positive the result is
// 0, which also keeps the divisor away from zero.
QString MargemAnalise(const QString &sobre)
{
    const QString v = QStringLiteral("SUM(r.total)"), c = QStringLiteral("SUM(r.custo)");
    return QStringLiteral("CASE WHEN %1 > 0 AND %2 > 0 THEN %3 * 100 ELSE 0 END")
        .arg(c, v, Dialeto::divide(v + QStringLiteral(" - ") + c, QStringLiteral("SUM(r.%1)").arg(sobre)));
}

// Joins the latest purchase of a product, taken as the highest code among purchases with posicao
// 'F', not the latest date. The highest seq inside it picks one line when the product appears
// there more than once; otherwise the extra rows would multiply the sums of the outer query. A
// product never purchased stays in the result with nulls.
QString JuncaoUltimaCompraAnalise(const QString &produto)
{
    return QStringLiteral(
               " LEFT JOIN icompra ic ON ic.codprod = %1 AND ic.codigo = (SELECT MAX(c2.codigo) FROM compra c2 "
               "JOIN icompra i2 ON i2.codigo = c2.codigo WHERE c2.posicao = 'F' AND i2.codprod = %1) "
               "AND ic.seq = (SELECT MAX(i3.seq) FROM icompra i3 WHERE i3.codigo = ic.codigo AND i3.codprod = %1) "
               "LEFT JOIN compra cm ON cm.codigo = ic.codigo LEFT JOIN cliente ff ON ff.codigo = cm.fornec ")
        .arg(produto);
}

// --- the search --------------------------------------------------------------------

QString ValidaPeriodoItensVendidos(const QDateTime &inicio, const QDateTime &fim)
{
    // Validity comes first, so the comparison below only sees real dates. Equal start and end
    // pass: the search stretches the end to second 59, which covers that one minute.
    if (!inicio.isValid() || !fim.isValid()) return QStringLiteral("Informe a data inicial e a data final.");
    if (inicio > fim) return QStringLiteral("Data/Hora inicial não pode ser maior que final.");
    return {};
}

// Creates and fills a balance table with one row per product, or per product, size and colour, so
// that joining it on those columns finds one balance. The condition must not be empty, as it
// follows WHERE directly, and it must refer to estqt as s.
void SaldoEstoqueAnalise(const QString &tabela, const ClausulaSql &w, bool gradeCor)
{
    SQL_Executa(Dialeto::criaTemporaria(tabela, QStringLiteral("codprod INTEGER, quant %1%2")
                                                    .arg(Dialeto::tipoMoeda(),
                                                         gradeCor ? QStringLiteral(", grade INTEGER, cor INTEGER") : QString())));
    const QString chave = gradeCor ? QStringLiteral(", s.grade, s.cor") : QString();
    // Each part is coalesced on its own, because a null in either column would make the whole sum
    // null and lose the other quantity.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, quant%2) SELECT s.codprod, SUM(COALESCE(s.qtl, 0) + COALESCE(s.qtd, 0))%3 "
                               "FROM estqt s WHERE %4 GROUP BY s.codprod%3")
                    .arg(tabela, gradeCor ? QStringLiteral(", grade, cor") : QString(), chave, w.texto),
                w.params);
}

// Puts the product conditions into the ON part of the join. Since the search uses an inner join,
// they filter the rows just as WHERE would. Every condition here reads the alias e.
ClausulaSql JuncaoProdutoAnalise(const FiltroItensVendidos &f, const QString &piscof, const QString &icms)
{
    ClausulaSql juncao{QStringLiteral("e.codigo = r.codigo"), {}};
    for (const char *o : {"Subgrupo", "Mercadoria", "Descrição", "Linha", "Artigo", "Coleção", "Fornecedor", "Fabricante"})
        Junta(juncao, f.clausula(f.posicao(QString::fromUtf8(o))));
    // piscof must hold the bare code: toInt gives 0 for a text that is not a whole number. The
    // icms value, in contrast, is compared as text.
    if (!piscof.trimmed().isEmpty())
        Junta(juncao, {QStringLiteral("e.piscof = :piscof"), {{QStringLiteral("piscof"), piscof.trimmed().toInt()}}});
    if (!icms.trimmed().isEmpty()) Junta(juncao, {QStringLiteral("e.icms_sai = :icms"), {{QStringLiteral("icms"), icms.trimmed()}}});
    return juncao;
}

// Runs in an order that later steps depend on: the register table is joined by the sales and
// returns inserts, and the balance table takes its products from the items table. Only then is the
// final SELECT composed. The temporary tables are not dropped here, because the caller still needs
// them to run the result.
ItensVendidos PesquisaItensVendidos(const ParametrosItensVendidos &par)
{
    // Static, so that the reference below stays valid when the caller gives no filter.
    static const FiltroItensVendidos semFiltro;
    const FiltroItensVendidos &f = par.filtro ? *par.filtro : semFiltro;
    // An option missing from the caller's list has position -1 and gives an empty clause, so the
    // code below can ask for all options without checking which ones the screen offers.
    auto cl = [&](const QString &opcao, const QString &coluna = {}) { return f.clausula(f.posicao(opcao), coluna); };

    ItensVendidos res;
    const QString nome = SQL_NomeTabelaTemp();
    res.tabelaMovPdv = nome + QStringLiteral("_MovPdv");
    res.tabelaItens = nome + QStringLiteral("_ItensVendidos");
    res.tabelaSaldo = nome + QStringLiteral("_SaldoEstoque");
    // the start as typed (a sale at 00:00 counts); the end to its last second
    const QDateTime inicio(par.inicio.date(), QTime(par.inicio.time().hour(), par.inicio.time().minute()));
    const QDateTime fim(par.fim.date(), QTime(par.fim.time().hour(), par.fim.time().minute(), 59));
    // Computed from the rounded limits: the 1st at 00:00 to the 10th at 23:59 gives 10 days, the
    // divisor of the daily averages.
    res.dias = DiasAnalise(inicio, fim);
    const ParametrosSql periodo = {{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};

    const bool caixa = f.tem(FiltroNumCaixa);
    const bool romaneio = f.tem(FiltroRomaneio);
    const bool filial = FiltraFilialAtual();
    const int codfil = SessaoAtual().codFilial;
    // a size or colour filter needs the rows of each size and colour
    const bool gc = par.gradeCor || f.tem(f.posicao(QStringLiteral("Grade"))) || f.tem(f.posicao(QStringLiteral("Cor")));
    // Reported back because it can be true although the caller did not ask for sizes and colours.
    // The "Grade" and "Cor" filters read q.grade and q.cor, columns the balance table has only in
    // this mode.
    res.gradeCor = gc;
    const QString moeda = Dialeto::tipoMoeda();

    if (caixa) {
        SQL_Executa(Dialeto::criaTemporaria(res.tabelaMovPdv,
                                            QStringLiteral("processo VARCHAR(12), movto CHAR(2), ncaixa INTEGER")));
        // One row per document and kind, so joining it cannot repeat ledger rows. Everything
        // except 'DV' counts as a sale, and a document paid at registers 2 and 5 is placed under
        // 5.
        SQL_Executa(QStringLiteral("INSERT INTO %1 (processo, movto, ncaixa) ").arg(res.tabelaMovPdv) +
                        QStringLiteral("SELECT processo, CASE WHEN movto = 'DV' THEN 'DV' ELSE 'VE' END AS movto, "
                                       "MAX(ncaixa) AS ncaixa FROM movpdv WHERE data BETWEEN :ini AND :fim "
                                       "GROUP BY processo, CASE WHEN movto = 'DV' THEN 'DV' ELSE 'VE' END"),
                    periodo);
    }

    QString colunas = QStringLiteral("codigo INTEGER, resp INTEGER, funario INTEGER, funarioServ INTEGER, quant %1, total %1, custo %1")
                          .arg(moeda);
    if (gc) colunas += QStringLiteral(", grade INTEGER, cor INTEGER");
    if (par.servico) colunas += QStringLiteral(", coditemse INTEGER, modelo VARCHAR(60)");
    SQL_Executa(Dialeto::criaTemporaria(res.tabelaItens, colunas));
    const QString gradeCor = gc ? QStringLiteral(", r.grade, r.cor") : QString();
    // Both inserts share this column list, so each SELECT must deliver its columns in the same
    // order, with size and colour before the service columns.
    const QString destino = QStringLiteral("INSERT INTO %1 (codigo, resp, funario, funarioServ, quant, total, custo%2%3) ")
                                .arg(res.tabelaItens, gc ? QStringLiteral(", grade, cor") : QString(),
                                     par.servico ? QStringLiteral(", coditemse, modelo") : QString());

    // each step names itself in the status window, closed when the search ends
    MsgStatusEscopo fecha(QStringLiteral("Verificando ocorrência em vendas..."));

    // sales
    {
        ClausulaSql w;
        w.texto = CondicaoVendasAnalise() + QStringLiteral(" AND v.data BETWEEN :ini AND :fim");
        w.params = periodo;
        QString joins = QStringLiteral(" LEFT JOIN at_pedido p ON p.codigo = v.codigo");
        if (romaneio) {
            // the order must be on one of the load lists chosen; an order
            // on two of them (one cancelled, one that took it over) still
            // counts its goods once
            const ClausulaSql rc = cl(QStringLiteral("Romaneio"));
            Junta(w, {QStringLiteral("EXISTS (SELECT 1 FROM at_rneioi rneioi WHERE rneioi.tipo = 'P' AND rneioi.pedido = p.codigo AND ") +
                          rc.texto + QStringLiteral(")"),
                      rc.params});
        }
        // one service employee per ledger row (a row serviced by two counts
        // once, under the highest of them, or of those filtered)
        const ClausulaSql funServ = cl(QStringLiteral("Funcionário Serv."), QStringLiteral("funario"));
        // With an employee filter the join becomes an inner one and the filter acts before MAX: a
        // row serviced by 4 and 9 goes under 9 without a filter, but under 4 when only 4 is
        // chosen.
        joins += QStringLiteral(" %1 (SELECT razaloja, MAX(funario) AS funario FROM razaloja_fu%2 GROUP BY razaloja) fu "
                                "ON fu.razaloja = r.chavepri")
                     .arg(funServ.vazia() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"),
                          funServ.vazia() ? QString() : QStringLiteral(" WHERE ") + funServ.texto);
        // The text of this clause went into the joins and not into w, so its parameters have to be
        // added by hand.
        w.params += funServ.params;
        const ClausulaSql veiculo = cl(QStringLiteral("Veículo")), animal = cl(QStringLiteral("Animal"));
        if (par.servico || !veiculo.vazia() || !animal.vazia()) joins += QStringLiteral(" LEFT JOIN itemse s ON s.codigo = p.itemse");
        if (caixa)
            joins += QStringLiteral(" LEFT JOIN %1 m ON m.processo = r.processo AND m.movto = 'VE'").arg(res.tabelaMovPdv);
        // A sale without a flag counts as retail, hence the COALESCE. Any origin other than these
        // two adds no condition.
        if (par.origem == QLatin1String("Varejo")) Junta(w, {QStringLiteral("COALESCE(v.flagvnd, '') <> 'PE'"), {}});
        if (par.origem == QLatin1String("Atacado")) {
            Junta(w, {QStringLiteral("v.flagvnd = 'PE'"), {}});
            // Only the first letter of the chosen nature is compared with the order's tipo; an
            // empty choice or "Geral" takes all of them.
            if (!par.natureza.trimmed().isEmpty() && par.natureza.trimmed() != QLatin1String("Geral"))
                Junta(w, {QStringLiteral("p.tipo = :natureza"), {{QStringLiteral("natureza"), par.natureza.trimmed().left(1)}}});
        }
        Junta(w, cl(QStringLiteral("Representante")));
        Junta(w, cl(QStringLiteral("Vendedor")));
        Junta(w, animal);
        Junta(w, veiculo);
        if (filial) Junta(w, {QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), codfil}}});
        Junta(w, f.clausula(FiltroNumCaixa));
        Junta(w, f.clausula(FiltroModeloNota));
        // Sums per product, customer, seller and service employee. The customer must stay in the
        // key, because the final SELECT filters by customer, segment, city and route through
        // r.resp. The vehicle is not in the key, so MAX picks one for the group.
        SQL_Executa(destino +
                        QStringLiteral("SELECT r.codigo, v.resp, p.funario, fu.funario, SUM(-r.quant), SUM(%1), SUM((-r.quant) * r.custo)%2%3 "
                                       "FROM %4%5 WHERE %6 GROUP BY r.codigo, v.resp, p.funario, fu.funario%2")
                            .arg(ValorVendaAnalise(), gradeCor,
                                 par.servico ? QStringLiteral(", MAX(s.codigo), MAX(s.modelo)") : QString(), OrigemVendasAnalise(),
                                 joins, w.texto),
                    w.params);
    }

    // returns, unless the load lists were chosen (their goods came back on them)
    if (!romaneio) {
        MsgStatus(QStringLiteral("Verificando ocorrência em devoluções..."));
        ClausulaSql w;
        // Returns are selected by the ledger date, sales by the date of the sale document. A
        // return therefore counts in the period it was posted, even if the sale is older.
        w.texto = CondicaoDevolucoesAnalise() + QStringLiteral(" AND r.data BETWEEN :ini AND :fim");
        w.params = periodo;
        // Left joins, so a return whose original sale is not found still counts unless a filter
        // needs that sale.
        QString joins = QStringLiteral(" LEFT JOIN venda v ON v.codigo = p.nvenda LEFT JOIN at_pedido pv ON pv.codigo = p.nvenda");
        if (caixa)
            joins += QStringLiteral(" JOIN %1 m ON m.processo = r.processo AND m.movto = 'DV'").arg(res.tabelaMovPdv);
        if (par.origem == QLatin1String("Varejo")) Junta(w, {QStringLiteral("COALESCE(v.flagvnd, '') <> 'PE'"), {}});
        if (par.origem == QLatin1String("Atacado")) Junta(w, {QStringLiteral("v.flagvnd = 'PE'"), {}});
        // The column is given explicitly because p is the return here, and the representative is
        // read from the original order, pv. The seller keeps its default p.funario, which is the
        // one on the return.
        Junta(w, cl(QStringLiteral("Representante"), QStringLiteral("pv.reptante")));
        Junta(w, cl(QStringLiteral("Vendedor")));
        if (filial) Junta(w, {QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), codfil}}});
        Junta(w, f.clausula(FiltroNumCaixa));
        Junta(w, f.clausula(FiltroModeloNota));
        // Returned goods enter with negative quantity, total and cost, so the final sums are net:
        // a sale of 3 for 30 and a return of 1 for 10 leave 2 and 20. Service employee and vehicle
        // are null for returns.
        SQL_Executa(destino +
                        QStringLiteral("SELECT r.codigo, p.resp, p.funario, NULL, SUM(-r.quant), SUM(%1), SUM((-r.quant) * r.custo)%2%3 "
                                       "FROM %4%5 WHERE %6 GROUP BY r.codigo, p.resp, p.funario%2")
                            .arg(ValorDevolucaoAnalise(), gradeCor, par.servico ? QStringLiteral(", NULL, NULL") : QString(),
                                 OrigemDevolucoesAnalise(), joins, w.texto),
                    w.params);
    }

    // stock of the products listed
    {
        MsgStatus(QStringLiteral("Calculando o estoque..."));
        // Must follow both inserts, since the products come from the items table. Without the
        // branch condition the balance adds up all branches.
        ClausulaSql w{QStringLiteral("s.codprod IN (SELECT codigo FROM %1)").arg(res.tabelaItens), {}};
        if (filial) Junta(w, {QStringLiteral("s.codfil = :codfil"), {{QStringLiteral("codfil"), codfil}}});
        SaldoEstoqueAnalise(res.tabelaSaldo, w, gc);
    }

    // the result
    ClausulaSql juncao = JuncaoProdutoAnalise(f, par.piscof, par.icms);
    // A product with no type counts as an item and not as a service.
    if (par.registroItens == QLatin1String("Itens")) Junta(juncao, {QStringLiteral("COALESCE(e.tipo, '') <> '09'"), {}});
    if (par.registroItens == QStringLiteral("Serviços")) Junta(juncao, {QStringLiteral("e.tipo = '09'"), {}});

    QString cotacao;
    ClausulaSql cot = f.clausula(FiltroCotacao);
    if (!cot.vazia()) {
        // An inner join: products that are not on the chosen quotation drop out of the result. Its
        // parameters travel with those of the product join, because both texts end up in the
        // joins.
        cotacao = QStringLiteral(" JOIN cotitens cot ON cot.codprod = r.codigo AND ") + cot.texto;
        juncao.params += cot.params;
    }
    // Keeps the condition from ever being empty, so the WHERE below always has something to
    // follow.
    ClausulaSql w{QStringLiteral("r.codigo > 0"), {}};
    for (const char *o : {"Grupo", "Cliente", "Seguimento Cliente", "Cidade", "Local de Depósito", "Rota", "Grade", "Cor"})
        Junta(w, cl(QString::fromUtf8(o)));
    const ClausulaSql nf = f.clausula(FiltroNfCompra);
    if (!nf.vazia())
        Junta(w, {QStringLiteral(" ( r.codigo IN ( SELECT DISTINCT( c.codprod ) FROM icompra c  WHERE ") + nf.texto +
                      QStringLiteral(" ) ) "),
                  nf.params});
    // These conditions test sums, so they can only apply after grouping. The minimum quantity is
    // compared with the net quantity, returns deducted; zero or less sets no minimum.
    ClausulaSql having;
    if (par.qtMinima > Currency(0))
        Junta(having, {QStringLiteral("SUM(r.quant) >= :qtmin"), {{QStringLiteral("qtmin"), par.qtMinima.toDouble()}}});
    Junta(having, cl(QStringLiteral("Mrg.Lucro")));
    Junta(having, cl(QStringLiteral("Mrg.Venda")));

    const QString dias = QString::number(res.dias);
    const QString q = QStringLiteral("SUM(r.quant)"), v = QStringLiteral("SUM(r.total)"), c = QStringLiteral("SUM(r.custo)");
    // Columns outside the grouping are wrapped in MAX to satisfy GROUP BY. For the balance this is
    // essential: it repeats on every joined row, so a stock of 50 on three customer rows would sum
    // to 150, while MAX keeps 50. The 30-day average multiplies before dividing: 60 sold in 20
    // days give 60 * 30 / 20 = 90.
    res.selecao =
        QStringLiteral("r.codigo AS codprod, e.nome AS nome, MAX(e.codaux1) AS codigoFab1, MAX(e.codaux2) AS codigoFab2, "
                       "MAX(e.codaux3) AS codigoFab3, ") +
        (gc ? QStringLiteral("MAX(gr.nome) AS grade, MAX(cr.nome) AS cor, ") : QString()) + QStringLiteral("MAX(e.un) AS un, ") +
        CodBarrasAnalise() +
        QStringLiteral(" AS codbar, MAX(e.codncm) AS NCM, MAX(g.codigo) AS CodGrupo, MAX(g.nome) AS Grupo, MAX(e.subgrupo) AS CodSubgrupo, "
                       "COALESCE(MAX(sg.nome), 'Sem SubGrupo') AS Subgrupo, ") +
        (par.artigo ? QStringLiteral("MAX(e.linha) AS Linha, COALESCE(MAX(li.nome), 'Sem Linha') AS NomeLinha, "
                                     "MAX(e.artigo) AS Artigo, COALESCE(MAX(ar.nome), 'Sem Artigo') AS NomeArtigo, "
                                     "MAX(e.colecao) AS Colecao, COALESCE(MAX(col.nome), 'Sem Coleção') AS NomeColecao, ")
                    : QString()) +
        q + QStringLiteral(" AS qtv, ") + Dialeto::divide(q, dias) + QStringLiteral(" AS MedQtvDiario, ") +
        Dialeto::divide(q + QStringLiteral(" * 30"), dias) +
        QStringLiteral(" AS MedQtv30Dias, MAX(e.pesob) AS pesob, %1 * MAX(e.pesob) AS PesoBTot, MAX(e.pesol) AS pesol, "
                       "%1 * MAX(e.pesol) AS PesoLTot, ")
            .arg(q) +
        v + QStringLiteral(" AS vnd, CASE WHEN %1 = 0 OR %2 = 0 THEN 0 ELSE %3 END AS vlMedio, ").arg(v, q, Dialeto::divide(v, q)) +
        c + QStringLiteral(" AS custo, %1 - %2 AS LucroB, MAX(q.quant) AS QUANT, MAX(e.venda) AS vndAtu, MAX(e.custo) AS custoAtu, "
                           "MAX(e.fornec) AS CODFORNEC, MAX(f.nome) AS FORNEC, MAX(e.fabric) AS CODFABRIC, MAX(fab.nome) AS FABRIC, ")
                .arg(v, c) +
        Dialeto::concatena({QStringLiteral("MAX(pc.codigo)"), QStringLiteral("'.'"), QStringLiteral("MAX(pc.descricao)")}) +
        QStringLiteral(" AS piscof, ") + MargemAnalise(QStringLiteral("custo")) +
        QStringLiteral(" AS LucroC, ") + MargemAnalise(QStringLiteral("total")) +
        QStringLiteral(" AS LucroV, ") + (cotacao.isEmpty() ? QString() : QStringLiteral("MAX(cot.qt) AS QtCot, ")) +
        QStringLiteral("MAX(cm.refcia) AS DoctoCompra, MAX(cm.emissao) AS EmissaoCompra, MAX(cm.dtentrada) AS dtEntradaCompra, "
                       "MAX(ff.nome) AS NomeFornec, MAX(ic.custo) AS CustoCompra") +
        (par.servico ? QStringLiteral(", r.codigo AS codigo, MAX(r.coditemse) AS CODITEMSE, MAX(r.modelo) AS MODELO") : QString());
    // The size and colour text starts with AND and continues the ON of the balance join, so it
    // must stay right after it. COALESCE to 0 lets rows without size or colour match, which null =
    // null would not.
    res.juncoes =
        QStringLiteral(" JOIN %1 e ON %2%3 "
                       "LEFT JOIN piscof pc ON pc.codigo = e.piscof "
                       "LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = sg.grupo "
                       "LEFT JOIN cliente f ON f.codigo = e.fornec LEFT JOIN cliente fab ON fab.codigo = e.fabric "
                       "LEFT JOIN %4 q ON q.codprod = r.codigo ")
            .arg(SQL_TabelaEstoque(), juncao.texto, cotacao, res.tabelaSaldo) +
        (gc ? QStringLiteral("AND COALESCE(q.grade, 0) = COALESCE(r.grade, 0) AND COALESCE(q.cor, 0) = COALESCE(r.cor, 0) "
                             "LEFT JOIN grade gr ON gr.codigo = r.grade LEFT JOIN cor cr ON cr.codigo = r.cor ")
            : QString()) +
        (par.artigo ? QStringLiteral("LEFT JOIN linha li ON li.codigo = e.linha LEFT JOIN artigo ar ON ar.codigo = e.artigo "
                                     "LEFT JOIN colecao col ON col.codigo = e.colecao ")
                    : QString()) +
        JuncaoUltimaCompraAnalise() +
        QStringLiteral(" LEFT JOIN cliente cli ON cli.codigo = r.resp LEFT JOIN cidades cid ON cid.codigo = cli.municipio");
    res.condicao = w.texto;
    // Parameters of the joins and WHERE only, for use without the HAVING; the complete statement
    // adds the HAVING parameters below.
    res.paramsOrigem = juncao.params + w.params;
    res.having = having;
    // a product's sizes and colours on consecutive rows, under the product
    res.agrupamento = QStringLiteral("r.codigo, e.nome") + gradeCor;
    res.ordem = QStringLiteral("e.nome, r.codigo") + gradeCor;
    // The pieces also stay available separately in res; this text is assembled from those same
    // pieces, so a change to one of them must be made before this point.
    res.resultado.texto = QStringLiteral("SELECT ") + res.selecao + QStringLiteral(" FROM ") + res.tabelaItens + QStringLiteral(" r") +
                          res.juncoes + QStringLiteral(" WHERE ") + res.condicao + QStringLiteral(" GROUP BY ") + res.agrupamento +
                          (having.vazia() ? QString() : QStringLiteral(" HAVING ") + having.texto) + QStringLiteral(" ORDER BY ") +
                          res.ordem;
    res.resultado.params = res.paramsOrigem + having.params;
    return res;
}

// Each entry reads "code.description", in code order; an empty table gives an empty list.
QStringList ve_CodigosPisCofins()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, descricao FROM piscof ORDER BY codigo"), {}, &q, 60);
    QStringList codigos;
    for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString().trimmed() + QStringLiteral(".") + q.Fields(1).AsString().trimmed();
    return codigos;
}
