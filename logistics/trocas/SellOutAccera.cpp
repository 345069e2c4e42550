/*
 * Queries the database and writes a set of dated text files about one manufacturer's goods:
 * products, branches, stock, sales movements with a totals summary, customers and purchases.
 * Executa checks the period, loads the settings into Filtros once and then runs the blocks in a
 * fixed sequence, each filling an ArquivoTroca before saving it under pasta_. The sell-out block
 * adds up totais_, from which the summary and its status messages are made, and resumo_ keeps the
 * summary's path. A stop halfway leaves the files already saved in the folder.
 */
#include "logistics/trocas/SellOutAccera.h"

#include "logistics/trocas/TextoTroca.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>

#include <functional>

namespace {

using P = ParametrosSql;

// A list of codes of a setting ("1,4") as an SQL list of numbers; every
// entry must be a whole number, so nothing but digits reaches the text.
QStringList codigos(const char *chave)
{
    QStringList r;
    // Empty parts are skipped, so "1,,4" gives 1 and 4, but a part of blanks alone ("1, ,4") fails
    // the number test below and stops the run.
    for (const QString &p : LeConfig(QString::fromLatin1(chave)).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        if (!ok) MsgAlertaAborta(QStringLiteral("Valor inválido na configuração %1: '%2'.").arg(QString::fromLatin1(chave), p.trimmed()));
        // The parsed number is written back, not the setting's own text: " 04" becomes "4".
        r << QString::number(v);
    }
    return r;
}

// An invalid date becomes an empty field, so the record still gets its line.
QString data8(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }
QString data8(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Quantities × 1000 and money × 100, as whole numbers.
QString vezes(Currency valor, int fator) { return NumeroTroca(RoundTo(0, valor * Currency(fator))); }

// The qualifying barcodes of a product: 7 to 13 characters, not an "F" code.
const char *kEan = "c.codigo = e.codigo AND LENGTH(TRIM(c.ean)) BETWEEN 7 AND 13 AND SUBSTR(c.ean, 1, 1) <> 'F'";

// The settings of one run, read before the first file. `filiais` and `subgrupos` are pieces of SQL
// pasted into the queries, which is acceptable only because codigos() builds them from parsed
// integers; text from any other source must be bound as a parameter instead.
struct Filtros
{
    // Bound as :fab: compared with the product's fabric in the product, stock and sell-out
    // queries, and with the purchase's fornec in the last one.
    int fabricante = 0;
    QString filiais;       // "(1,4)"
    QString subgrupos;     // " AND COALESCE(e.subgrupo, -1) NOT IN (9,11)" or empty
    QString cnpjFabricante, razaoFabricante;
};

// Reads the settings and stops on a manufacturer code that is not a whole number, a blank one
// included, since nearly every query depends on it. The two lists may be empty; the CNPJ and name
// are taken as typed, merely trimmed.
Filtros leFiltros()
{
    Filtros f;
    bool ok = false;
    f.fabricante = LeConfig(QStringLiteral("AccCodFabricante")).trimmed().toInt(&ok);
    if (!ok) MsgAlertaAborta(QStringLiteral("Valor inválido na configuração AccCodFabricante: '%1'.").arg(LeConfig(QStringLiteral("AccCodFabricante"))));
    const QStringList fil = codigos("AccFiliais");
    // "IN ()" is not valid SQL, so an empty list becomes "(-1)": the queries still run and select
    // no branch, as long as none has the code -1.
    f.filiais = QStringLiteral("(") + (fil.isEmpty() ? QStringLiteral("-1") : fil.join(u',')) + u')';
    const QStringList sub = codigos("AccSubgruposExcluidos");
    // COALESCE keeps products without a subgroup: NULL NOT IN (9,11) is not true in SQL and would
    // drop them, while -1 NOT IN (9,11) is. With no exclusions the clause is left out altogether.
    if (!sub.isEmpty()) f.subgrupos = QStringLiteral(" AND COALESCE(e.subgrupo, -1) NOT IN (") + sub.join(u',') + u')';
    f.cnpjFabricante = LeConfig(QStringLiteral("AccCnpjFabricante")).trimmed();
    f.razaoFabricante = LeConfig(QStringLiteral("AccRazaoFabricante")).trimmed();
    return f;
}

// The CNPJ for the header lines, digits only: that of the session's branch, or the session
// taxpayer's when the branch has no row or a blank CNPJ.
QString cnpjFilialAtual()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT cnpj FROM filiais WHERE codigo = :c"), {{QStringLiteral("c"), SessaoAtual().codFilial}}, &q);
    const QString cnpj = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    return soNumero(cnpj.trimmed().isEmpty() ? SessaoAtual().contribuinte.GetCNPJ() : cnpj);
}

} // namespace

// The online folder when one is configured, otherwise the temporary one; Executa creates the
// subfolder.
QString PastaAccera() { return ComBarra(DiretorioOnLine().isEmpty() ? DiretorioTemp() : DiretorioOnLine()) + QStringLiteral("AcceraGuabi/"); }

// The callback is optional: calling an empty std::function throws, so progress is reported through
// here and never by calling `status` directly.
void ExportacaoAccera::passo(const QString &texto, const QString &detalhe) const
{
    if (status) status(texto, detalhe);
}

// Runs the whole export for the period, both days included. The checks come before the folder is
// created or any file is written. Only the sell-out is limited to the period; the other files show
// the data as it stands at the run, even though their names carry the final date.
void ExportacaoAccera::Executa(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    if (!fim.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Final\"."));
    if (SessaoAtual().variasFiliais && SessaoAtual().multiAnalise)
        MsgAlertaAborta(QStringLiteral("O sistema encontra-se com o modo de MultiAnálises ativado. \nFavor desativar antes de prosseguir."));
    if (inicio > fim) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));

    const Filtros f = leFiltros();
    const QString dIni = data8(inicio), dFim = data8(fim);
    const QString cnpj = cnpjFilialAtual();
    // The loop below adds to these totals, so a second run on the same object would otherwise
    // start from the sums of the first.
    totais_ = TotaisSellOut();
    pasta_ = PastaAccera();
    passo(QStringLiteral("Verificando pastas de exportação"));
    // mkpath also succeeds when the folder already exists, so repeated runs pass here.
    if (!QDir().mkpath(pasta_)) MsgAlertaAborta(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta_));

    // Saves under prefix + final date, such as "ACC_PDVS_20240131.txt", and returns the full path.
    // It needs pasta_ set, and a failed write stops the run before "Arquivo salvo" is announced.
    auto salva = [this](const ArquivoTroca &a, const QString &prefixo, const QString &dia) {
        const QString nome = prefixo + dia + QStringLiteral(".txt");
        passo(QStringLiteral("Salvando arquivo"), nome);
        if (!a.Grava(pasta_ + nome)) MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(pasta_ + nome));
        passo(QStringLiteral("Arquivo salvo"), QStringLiteral("OK"));
        return pasta_ + nome;
    };
    // One of the plain files: announced by `titulo`, its header line, the
    // lines `linhas` writes, the closing "E", the count of the lines between
    // them said through `contagem` (its %1) and the file saved under `prefixo`.
    auto arquivo = [&](const QString &titulo, const QStringList &cabecalho, const std::function<void(ArquivoTroca &)> &linhas,
                       const QString &contagem, const QString &prefixo) {
        // The file is saved only after `linhas` returns, so a query that fails inside it leaves no
        // half-filled file. The count leaves out the "H" and "E" lines: a header, three records
        // and the closing line make 5, reported as 3.
        passo(titulo);
        ArquivoTroca a;
        a.Linha(cabecalho);
        linhas(a);
        a.Linha({QStringLiteral("E")});
        passo(contagem.arg(a.Linhas() - 2), QStringLiteral("OK"));
        salva(a, prefixo, dFim);
    };
    // Shared by the queries that mention :fab; the branch query has no such parameter and is
    // called without it.
    const P fab{{QStringLiteral("fab"), f.fabricante}};

    // products, one line per qualifying barcode
    arquivo(QStringLiteral("Processando arquivo de produtos"), {QStringLiteral("H"), cnpj, dFim}, [&](ArquivoTroca &a) {
        TQuery q;
        // The inner join on kEan decides what is listed: a product with two qualifying barcodes
        // gives two lines, and one with none is absent from this file.
        SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.subgrupo, s.nome AS nomesub, c.ean, e.un, e.fatorc, e.situacao, e.cadastro "
                                    "FROM estoque e JOIN estcod c ON %1 LEFT JOIN subgrupo s ON s.codigo = e.subgrupo "
                                    "WHERE e.fabric = :fab AND e.situacao = 'A'%2 ORDER BY e.codigo, c.ean")
                         .arg(QLatin1String(kEan), f.subgrupos),
                     fab, &q);
        // The conversion factor goes out in thousandths, so 12 units per box is written as 12000.
        for (q.First(); !q.Eof(); q.Next())
            a.Linha({QStringLiteral("V"), f.cnpjFabricante, f.razaoFabricante, ValorTroca(q.Fields(0)), ValorTroca(q.Fields(1)),
                     ValorTroca(q.Fields(2)), ValorTroca(q.Fields(3)), QString(), QString(), QString(), QString(), QStringLiteral("E"),
                     q.Fields(4).AsString(), QStringLiteral("CAIXA"), q.Fields(5).AsString(), vezes(q.Fields(6).AsCurrency(), 1000),
                     q.Fields(7).AsString(), data8(q.Fields(8).AsDateTime())});
    }, QStringLiteral("Gerado(s) %1 registro(s) "), QStringLiteral("ACC_CADPROD_"));

    // stores and distribution centres
    arquivo(QStringLiteral("Processando arquivo de CD/Loja"), {QStringLiteral("H"), cnpj, dFim}, [&](ArquivoTroca &a) {
        TQuery q;
        // Lists the configured branches whether active or not; the status goes into the line
        // instead of the filter. A branch with a null state takes that of its city.
        SQL_Consulta(QStringLiteral("SELECT f.cnpj, f.nome, COALESCE(f.estado, ci.uf), ci.nome, f.bairro, f.cep, f.inativo FROM filiais f "
                                    "LEFT JOIN cidades ci ON ci.codigo = f.cidade WHERE f.codigo IN %1 ORDER BY f.codigo")
                         .arg(f.filiais),
                     &q);
        for (q.First(); !q.Eof(); q.Next()) {
            // Blank and "0" both mean active; whatever else the column holds is written as "I".
            const QString inativo = q.Fields(6).AsString().trimmed();
            a.Linha({QStringLiteral("V"), soNumero(q.Fields(0).AsString()), q.Fields(1).AsString(), q.Fields(2).AsString(),
                     q.Fields(3).AsString(), q.Fields(4).AsString(), soNumero(q.Fields(5).AsString()),
                     inativo.isEmpty() || inativo == QLatin1String("0") ? QStringLiteral("A") : QStringLiteral("I")});
        }
    }, QStringLiteral("Gerado(s) %1 registro(s) "), QStringLiteral("ACC_CADSITE_"));

    // stock position, one line per balance row and barcode
    arquivo(QStringLiteral("Processando arquivo de Posição do Estoque"), {QStringLiteral("H"), cnpj, dFim, dFim}, [&](ArquivoTroca &a) {
        TQuery q;
        // Balance rows are not summed: the same barcode appears once for each lot, grade and
        // colour of a branch. Besides the filters of the product file, only items of tipo '00'
        // count.
        SQL_Consulta(QStringLiteral("SELECT fi.cnpj, c.ean, q.qtl, q.qtd FROM estqt q JOIN estoque e ON e.codigo = q.codprod "
                                    "JOIN estcod c ON %1 JOIN filiais fi ON fi.codigo = q.codfil WHERE e.tipo = '00' AND "
                                    "e.fabric = :fab AND e.situacao = 'A'%2 AND q.codfil IN %3 "
                                    "ORDER BY q.codfil, e.codigo, q.lote, q.grade, q.cor, c.ean")
                         .arg(QLatin1String(kEan), f.subgrupos, f.filiais),
                     fab, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            // Both balance columns are added before the floor is applied, so one may offset the
            // other: 5 and -2 give 3, written as 3000, while 2 and -5 give -3, written as 0.
            Currency qt = q.Fields(2).AsCurrency() + q.Fields(3).AsCurrency();
            if (qt < Currency(0)) qt = Currency(0);
            a.Linha({QStringLiteral("V"), soNumero(q.Fields(0).AsString()), f.cnpjFabricante, q.Fields(1).AsString(), QString(), QString(),
                     vezes(qt, 1000), QStringLiteral("H"), dFim});
        }
    }, QStringLiteral("Gerado(s) %1 registro(s) "), QStringLiteral("ACC_POSESTQ_"));

    // the sell-out: sales, bonuses, cancellations and returns of the range
    {
        passo(QStringLiteral("Processando arquivo de Sell Out"));
        // Conditions common to the four parts of the union. COALESCE on r.info keeps lines with a
        // null info, which a bare <> 'RET' would drop. A movement whose salesperson has no name is
        // left out. Each part must therefore define the aliases r, e and fu.
        const QString comum = QStringLiteral(" AND e.fabric = :fab%1 AND e.situacao = 'A'%2 AND COALESCE(r.info, '') <> 'RET' AND "
                                             "r.codfil IN %3 AND fu.nome IS NOT NULL AND TRIM(fu.nome) <> ''")
                                  .arg(QString(), f.subgrupos, f.filiais);
        // The line's value: the quantity without its sign times the unit price, plus the discount
        // or surcharge, nulls counting as zero. A quantity of -2 at 10.00 with -1.50 gives 18.50,
        // so returns and cancellations also come out positive and `tipo` tells them apart.
        const QString linha = QStringLiteral("ABS(r.quant) * COALESCE(r.unitario, 0) + COALESCE(r.descacres, 0)");
        // A left join here, unlike in the product file: a sold item without a qualifying barcode
        // must stay in the sell-out, and its line then carries the product code.
        const QString ean = QStringLiteral(" JOIN estoque e ON e.codigo = r.codigo LEFT JOIN estcod c ON %1").arg(QLatin1String(kEan));
        const QString colunas = QStringLiteral("cl.cpfcgc, cl.nome AS nomecli, cl.cep, fu.codigo AS codfun, fu.nome AS nomefun");
        // razaloja.processo is compared as text, so the sale's code is converted through the
        // dialect to suit the database in use. The inner joins leave out sales without an order or
        // whose order has no salesperson.
        const QString deVenda = QStringLiteral(" FROM venda v JOIN at_pedido p ON p.codigo = v.codigo JOIN at_funario fu ON fu.codigo = p.funario "
                                               "JOIN razaloja r ON r.processo = ") +
                                Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
                                ean + QStringLiteral(" LEFT JOIN cliente cl ON cl.codigo = v.resp");
        // Four parts: V sales, B orders of type 'B', C cancellations and DV returns. Only V is
        // grouped, adding up the repeated lines of a product within a document; in the others
        // UNION ALL keeps identical lines that a plain UNION would merge. V and B are dated by the
        // sale, C and DV by the movement itself, so a January sale cancelled in February has its C
        // line in February. The column names come from the first SELECT, and the loop reads
        // several fields by them.
        const QString sql =
            QStringLiteral("SELECT 'V' AS tipo, r.codfil, r.processo AS doc, r.codigo AS codprod, c.ean, SUM(ABS(r.quant)) AS quant, "
                           "SUM(%1) AS valor, MAX(r.data) AS data, %2").arg(linha, colunas) +
            deVenda +
            QStringLiteral(" WHERE r.movto = 'VE' AND COALESCE(p.tipo, '') <> 'B' AND v.data >= :i1 AND v.data <= :f1") + comum +
            QStringLiteral(" GROUP BY r.codfil, r.processo, r.codigo, c.ean, cl.cpfcgc, cl.nome, cl.cep, fu.codigo, fu.nome") +
            QStringLiteral(" UNION ALL SELECT 'B', r.codfil, r.processo, r.codigo, c.ean, ABS(r.quant), %1, r.data, %2").arg(linha, colunas) +
            deVenda + QStringLiteral(" WHERE r.movto = 'VE' AND p.tipo = 'B' AND v.data >= :i2 AND v.data <= :f2") + comum +
            QStringLiteral(" UNION ALL SELECT 'C', r.codfil, r.processo, r.codigo, c.ean, ABS(r.quant), %1, r.data, %2").arg(linha, colunas) +
            deVenda +
            QStringLiteral(" WHERE r.movto = 'VE-' AND r.data >= :i3 AND r.data <= :f3 AND v.cancelado IS NOT NULL AND v.cancelado <> ''") +
            comum +
            QStringLiteral(" UNION ALL SELECT 'DV', r.codfil, r.processo, r.codigo, c.ean, ABS(r.quant), %1, r.data, %2").arg(linha, colunas) +
            QStringLiteral(" FROM razaloja r JOIN devoluc d ON r.processo = ") +
            Dados().dialeto().comoTextoDeColuna(QStringLiteral("d.codigo")) +
            QStringLiteral(" JOIN at_funario fu ON fu.codigo = d.funario") +
            ean + QStringLiteral(" LEFT JOIN cliente cl ON cl.codigo = d.resp WHERE r.movto = 'DV' AND r.data >= :i4 AND r.data <= :f4") +
            comum + QStringLiteral(" ORDER BY doc, tipo, codprod, ean");
        // The upper bound is the last second of the final day; with midnight instead, movements
        // later that day would be lost.
        const QDateTime de(inicio, QTime(0, 0)), ate(fim, QTime(23, 59, 59));
        P params = fab;
        // Each part of the union has its own pair of names, i1/f1 to i4/f4, all with the same
        // dates; another dated part needs this limit raised.
        for (int i = 1; i <= 4; ++i)
            params << ParametroSql{QStringLiteral("i%1").arg(i), de} << ParametroSql{QStringLiteral("f%1").arg(i), ate};
        TQuery q;
        SQL_Consulta(sql, params, &q);
        ArquivoTroca a;
        a.Linha({QStringLiteral("H"), cnpj, dIni, dFim});
        // CNPJs by branch code, so each branch is looked up once. The test is contains(), hence a
        // branch found without a CNPJ is remembered too and not queried again.
        QHash<int, QString> cnpjs;
        for (q.First(); !q.Eof(); q.Next()) {
            const int fil = q.Fields(1).AsInteger();
            if (!cnpjs.contains(fil)) {
                TQuery c;
                SQL_Consulta(QStringLiteral("SELECT cnpj FROM filiais WHERE codigo = :c"), {{QStringLiteral("c"), fil}}, &c);
                cnpjs[fil] = c.IsEmpty() ? QString() : soNumero(c.Fields(0).AsString());
            }
            // Literals of different lengths in a union may come back padded with blanks; without
            // the trim "V " would fail the comparisons and be added to the returns by the final
            // else.
            const QString tipo = q.Fields(0).AsString().trimmed();
            const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
            if (tipo == QLatin1String("V")) totais_.vendas += valor;
            else if (tipo == QLatin1String("B")) totais_.bonificacoes += valor;
            else if (tipo == QLatin1String("C")) totais_.cancelamentos += valor;
            else totais_.devolucoes += valor;
            const QString ean = q.FieldByName(QStringLiteral("ean")).AsString().trimmed();
            const QString doc = q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed();
            // Quantities go out in thousandths and values in cents: 2 units worth 18.50 become
            // 2000 and 1850. The order of the fields is the file's layout, so the empty ones must
            // stay to hold their places.
            a.Linha({QStringLiteral("V"), cnpjs.value(fil), f.cnpjFabricante,
                     ean.isEmpty() ? ValorTroca(q.FieldByName(QStringLiteral("codprod"))) : ean, QString(), QString(),
                     vezes(q.FieldByName(QStringLiteral("quant")).AsCurrency(), 1000), soNumero(vezes(valor, 100)),
                     QStringLiteral("BRL"), q.FieldByName(QStringLiteral("doc")).AsString(), data8(q.FieldByName(QStringLiteral("data")).AsDateTime()),
                     tipo, QString(), doc.size() == 14 ? QStringLiteral("1") : QStringLiteral("2"), soNumero(doc),
                     q.FieldByName(QStringLiteral("nomecli")).AsString(), soNumero(q.FieldByName(QStringLiteral("cep")).AsString()), QString(),
                     ValorTroca(q.FieldByName(QStringLiteral("codfun"))) + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("nomefun")).AsString().trimmed(),
                     QString()});
        }
        a.Linha({QStringLiteral("E")});
        // Counted after the "E" line, hence the 2 taken off for it and the header. It is the
        // number of lines written, not of documents: a sale of three products counts at least
        // three.
        totais_.operacoes = a.Linhas() - 2;
        passo(QStringLiteral("Geradas %1 operações").arg(totais_.operacoes), QStringLiteral("OK"));
        salva(a, QStringLiteral("ACC_SELLOUT_"), dFim);

        const QString igual(46, u'=');
        ArquivoTroca r;
        // The summary is plain text, written with LinhaLivre and without the "H" and "E" lines. It
        // has to come after the loop above, which completes the totals.
        r.LinhaLivre(QStringLiteral("Geradas %1 operações.").arg(totais_.operacoes));
        r.LinhaLivre(igual);
        r.LinhaLivre(QStringLiteral("(=)Total Geral: ") + CurrToStr2(2, totais_.total()));
        r.LinhaLivre(igual);
        r.LinhaLivre(QStringLiteral("(+) Bonificações totais: ") + CurrToStr2(2, totais_.bonificacoes));
        r.LinhaLivre(QStringLiteral("(-) Devoluções totais: ") + CurrToStr2(2, totais_.devolucoes));
        r.LinhaLivre(QStringLiteral("(-) Cancelamentos totais: ") + CurrToStr2(2, totais_.cancelamentos));
        r.LinhaLivre(QStringLiteral("(+) Vendas totais: ") + CurrToStr2(2, totais_.vendas));
        // The same totals go to the status callback, here with the grand total last instead of
        // first.
        passo(QStringLiteral("(+) Vendas totais: ") + CurrToStr2(2, totais_.vendas), QStringLiteral("."));
        passo(QStringLiteral("(+) Bonificações totais: ") + CurrToStr2(2, totais_.bonificacoes), QStringLiteral("."));
        passo(QStringLiteral("(-) Devoluções totais: ") + CurrToStr2(2, totais_.devolucoes), QStringLiteral("."));
        passo(QStringLiteral("(-) Cancelamentos totais: ") + CurrToStr2(2, totais_.cancelamentos), QStringLiteral("."));
        passo(QStringLiteral("(=) Total Geral: ") + CurrToStr2(2, totais_.total()), QStringLiteral("."));
        // Of all the saved paths only this one is kept, and it is set once the summary has been
        // written.
        resumo_ = salva(r, QStringLiteral("RESULTADO_"), dFim);
    }

    // customers
    arquivo(QStringLiteral("Processando arquivo de Clientes"), {QStringLiteral("H"), cnpj, dFim}, [&](ArquivoTroca &a) {
        TQuery q;
        // Neither the period, the branches nor the manufacturer restrict this list: it takes all
        // records with tpcad 'C'. The left joins keep customers without a city or a salesperson.
        SQL_Consulta(QStringLiteral("SELECT c.cpfcgc, c.nome, c.fantasia, ci.uf, ci.nome, c.bairro, c.endereco, "
                                    "fu.codigo, fu.nome, c.cadastro, c.cep, c.contato, c.posicao FROM cliente c "
                                    "LEFT JOIN cidades ci ON ci.codigo = c.municipio LEFT JOIN at_funario fu ON fu.codigo = c.at_funario "
                                    "WHERE c.tpcad = 'C' ORDER BY c.codigo"),
                     &q);
        for (q.First(); !q.Eof(); q.Next()) {
            // The joined code is tested rather than the customer's own column, so a salesperson
            // code that no longer exists in at_funario also gives "N/D".
            const QString vendedor = q.Fields(7).IsNull() ? QStringLiteral("N/D")
                                                          : ValorTroca(q.Fields(7)) + QStringLiteral(" - ") + q.Fields(8).AsString().trimmed();
            a.Linha({QStringLiteral("V"), soNumero(q.Fields(0).AsString()), q.Fields(1).AsString(), q.Fields(2).AsString(),
                     QStringLiteral("BRA"), QString(), q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                     q.Fields(6).AsString(), QString(), QString(), vendedor, data8(q.Fields(9).AsDateTime()),
                     soNumero(q.Fields(10).AsString()), q.Fields(11).AsString(),
                     q.Fields(12).AsString().trimmed() == QLatin1String("L") ? QStringLiteral("A") : QStringLiteral("I")});
        }
    }, QStringLiteral("Gerado(s) %1 registro(s) de clientes "), QStringLiteral("ACC_PDVS_"));

    // purchases from the manufacturer, whatever their date
    arquivo(QStringLiteral("Processando arquivo de Compras"), {QStringLiteral("H"), cnpj, dIni, dFim}, [&](ArquivoTroca &a) {
        TQuery q;
        // The quantity is added up in a subquery, so a purchase stays one line however many
        // movements it has. The period appears in the header alone and does not filter the
        // purchases.
        SQL_Consulta(QStringLiteral("SELECT fi.cnpj, co.refcia, co.valortot, (SELECT SUM(ABS(r.quant)) FROM razaloja r "
                                    "WHERE r.processo = co.refcia) AS qt, co.dtstatus, co.dtentrada FROM compra co "
                                    "JOIN filiais fi ON fi.codigo = co.codfil WHERE co.fornec = :fab AND co.codfil IN %1 "
                                    "ORDER BY co.codigo")
                         .arg(f.filiais),
                     fab, &q);
        // The first three characters of refcia are cut only for the output ("ABC1234" gives
        // "1234"); the subquery above needs the full reference to find the movements.
        for (q.First(); !q.Eof(); q.Next())
            a.Linha({QStringLiteral("V"), soNumero(q.Fields(0).AsString()), q.Fields(1).AsString().mid(3).trimmed(), QStringLiteral("E"),
                     vezes(q.Fields(2).AsCurrency(), 100), vezes(q.Fields(3).AsCurrency(), 1000), data8(q.Fields(4).AsDateTime()),
                     data8(q.Fields(5).AsDateTime())});
    }, QStringLiteral("Gerado(s) %1 registro(s) de compra "), QStringLiteral("ACC_NFS_"));
    // Reached only when all files were saved, since each failure above stops the run first.
    passo(QStringLiteral("Finalizado com sucesso!"));
}
