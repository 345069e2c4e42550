/*
 * Builds and reads the work table from which labels are emitted, and loads and edits the layouts
 * stored in etiq_cad and etiq_comp. An emission first clones the source table's columns, then adds
 * extra columns, inserts copied records and filler rows numbered in etiq_ordem, and finally opens
 * a dataset over the result. The steps share nothing but the temporary table's name, which the
 * caller passes from one to the next. The sale columns come after the copy, because their values
 * are worked out from the row already in the table. The layout functions work directly on the
 * stored tables and need no work table.
 */
#include "registers/dados/EtiqTrabalho.h"

#include "registers/dados/EtiqSql.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QRegularExpression>

namespace {

// A missing column and a null value both give 0, so a caller can't tell them from a stored zero.
double num(const TDataSet &q, const char *nome)
{
    const TField *f = q.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsCurrency().toDouble() : 0.0;
}
QString txt(const TDataSet &q, const char *nome)
{
    const TField *f = q.FindField(QString::fromLatin1(nome));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Reads the whole row with SELECT * and picks the fields by name through num and txt, so a column
// absent from the table loads as 0 or empty text instead of failing.
EtiqLayout Etiq_LeLayout(int codigo)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT * FROM etiq_cad WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q) == 0)
        MsgAlertaAborta(QStringLiteral("Modelo de etiqueta não encontrado."));
    EtiqLayout l;
    l.trat = txt(q, "TRAT").toUpper();
    l.tabela = txt(q, "TABELA").toUpper();
    l.impressora = txt(q, "IMPRESSORA");
    l.sqlPerso = txt(q, "SQLPERSO");
    // Flags are stored as text: only "1" counts as true, while null, empty or any other value
    // gives false.
    l.flagSql = txt(q, "FLAGSQLPERSO") == QStringLiteral("1");
    l.bloqPreview = txt(q, "FLAGBLOQPREVIEW") == QStringLiteral("1");
    l.sumario = txt(q, "SUMARIO") == QStringLiteral("1");
    l.cabecalho1 = txt(q, "RELATCABEC") == QStringLiteral("1");
    l.left = num(q, "PLEFTMARGIN");
    l.right = num(q, "PRIGHTMARGIN");
    l.top = num(q, "PTOPMARGIN");
    l.bottom = num(q, "PBOTTONMARGIN");
    l.length = num(q, "PLENGTH");
    l.width = num(q, "PWIDTH");
    l.colSpace = num(q, "PCOLUMNSPACE");
    l.altura = num(q, "QSIZEHEIGHT");
    // The cast drops decimals, and a null column count arrives as 0, so code that divides by it or
    // loops over it must allow for that.
    l.colunas = int(num(q, "PCOLUMNS"));
    l.cabecalho = num(q, "CABECALHO");
    l.rodape = num(q, "RODAPE");
    l.orientacao = txt(q, "PORIENTATION").toUpper();
    return l;
}

// Returns the name of the new table, which the other steps need. The condition 1 = 0 matches no
// row, so only the structure is copied; etiq_ordem is then added to hold the print position, since
// the source table has no such column.
QString Etiq_CriaTrabalho(const QString &tabela)
{
    const QString tmp = SQL_NomeTabelaTemp();
    // Same columns and types as the source (domains included), no rows.
    SQL_Executa(Dialeto::criaTemporariaComo(tmp, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)));
    SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD etiq_ordem INTEGER").arg(tmp));
    return tmp;
}

// Adds a row that takes up a position without standing for a record. Code 0 is what marks it:
// Etiq_ColunasDaVenda looks for codigo > 0 and so passes over these rows.
void Etiq_IncluiPreenchimento(const QString &tmp, int ordem)
{
    SQL_Executa(QStringLiteral("INSERT INTO %1 ( CODIGO, etiq_ordem ) VALUES ( 0, :o )").arg(tmp), {{QStringLiteral("o"), ordem}});
}

// Adds the columns and returns their names in the order they were added, for the caller to build
// its insert list. With both flags on that is 3 + 6 * 3 = 21 names. Call it once per work table
// and before the rows that fill these columns are inserted, as adding an existing column fails.
QStringList Etiq_ColunasExtras(const QString &tmp, bool produto, bool precoPorQuantidade)
{
    QStringList extras;
    if (produto) {
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD grade NUMERIC(4)").arg(tmp));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD cor NUMERIC(3)").arg(tmp));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD eanSistema VARCHAR(14)").arg(tmp));
        extras << QStringLiteral("grade") << QStringLiteral("cor") << QStringLiteral("eanSistema");
    }
    if (precoPorQuantidade) {
        for (int n = 1; n <= 6; ++n) {
            SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD quant%2 NUMERIC(11,4)").arg(tmp).arg(n));
            SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD valorPorQt%2 NUMERIC(7,2)").arg(tmp).arg(n));
            SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD percDesc%2 NUMERIC(5,2)").arg(tmp).arg(n));
            extras << QStringLiteral("quant%1").arg(n) << QStringLiteral("valorPorQt%1").arg(n) << QStringLiteral("percDesc%1").arg(n);
        }
    }
    return extras;
}

QString Etiq_TabelaDosProdutos() { return SQL_TabelaEstoque().trimmed(); }

// Copies one record by position: the columns in destinoCols must match, in number and order, those
// of lista followed by valores. As valores is glued directly to lista, it must start with its own
// comma, like the text " , 2 as quant1". The caller's params must include "codigo"; only "ordem"
// is added here.
void Etiq_CopiaRegistro(const QString &tmp, const QString &destinoCols, const QString &lista, const QString &valores,
                        const QString &origem, const QList<QPair<QString, QVariant>> &params, int ordem)
{
    // All the texts go into a single arg call, so a percent marker inside one of the column lists
    // is not replaced by a later argument.
    const QString sql = QStringLiteral("INSERT INTO %1 ( %2, etiq_ordem ) SELECT %3%4, :ordem FROM %5 x WHERE x.codigo = :codigo")
                            .arg(tmp, destinoCols, lista, valores, origem);
    ParametrosSql p = params;
    p << qMakePair(QStringLiteral("ordem"), QVariant(ordem));
    SQL_Executa(sql, p);
}

// Widens the work table with the payment, plan and receivable columns of a sale. The values come
// from the first row with a code above 0, but the updates have no WHERE, so every row gets them,
// fillers included: the table is meant to hold a single sale.
void Etiq_ColunasDaVenda(const QString &tmp)
{
    // The payment columns are there even for a sale without payments.
    for (const char *k : {"valorDN", "valorCH", "valorCC", "valorBO", "valorCT", "valorCR"})
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD %2 NUMERIC( 10,2 ) DEFAULT 0").arg(tmp, QLatin1String(k)));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT x.codigo, x.resp, x.data, x.valor, p.parcela, p.entrada, pl.nparcelas, pl.diasprazo, "
                                "pl.ndiasparc FROM %1 x "
                                "LEFT JOIN at_pedido p ON p.codigo = x.codigo LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                                "WHERE x.codigo > 0")
                     .arg(tmp),
                 &q);
    // Without a real sale row the table keeps the six payment columns but gets none of the
    // numbered ones.
    if (q.IsEmpty()) return;
    const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    const int resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    const QDate data = q.FieldByName(QStringLiteral("data")).AsDate();
    const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    // A plan without instalments still counts as one, which also keeps the divisor below from
    // being zero.
    const int n = qMax(1, q.FieldByName(QStringLiteral("nparcelas")).AsInteger());
    const int prazo = q.FieldByName(QStringLiteral("diasprazo")).AsInteger();
    const int entre = q.FieldByName(QStringLiteral("ndiasparc")).AsInteger();
    // The instalments share what the down payment leaves, each the order's
    // share (its own count of instalments, the plan's when it has none),
    // the last one taking the rounding: the down payment is not paid again
    // in the last instalment.
    const Currency aParcelar = valor - q.FieldByName(QStringLiteral("entrada")).AsCurrency();
    const int doPedido = q.FieldByName(QStringLiteral("parcela")).AsInteger();
    const int divisor = doPedido > 0 ? doPedido : n;
    const Currency parcela = RoundTo(2, Currency::fromRaw(aParcelar.raw() / divisor));
    // The first due date is the sale date plus the plan's initial term, and each later one adds
    // the interval: with prazo 10 and entre 30 they fall 10, 40 and 70 days after the sale.
    QDate vencto = data.addDays(prazo);
    for (int s = 1; s <= n; ++s) {
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD PARCELA_PLANO%2 NUMERIC(3)").arg(tmp).arg(s));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD VENCTO_PLANO%2 %3").arg(tmp).arg(s).arg(Dialeto::tipoDataHora()));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD VALOR_PLANO%2 NUMERIC(10,2)").arg(tmp).arg(s));
        // For a sale of 110 with 10 down and three instalments, the share is 33.33; the first two
        // take it and the last gets 100 - 66.66 = 33.34, so the total closes.
        const Currency v = (s == n && n > 1) ? aParcelar - Currency::fromRaw(parcela.raw() * (n - 1)) : parcela;
        SQL_Executa(QStringLiteral("UPDATE %1 SET PARCELA_PLANO%2 = :s, VENCTO_PLANO%2 = :d, VALOR_PLANO%2 = :v").arg(tmp).arg(s),
                    {{QStringLiteral("s"), s}, {QStringLiteral("d"), QDateTime(vencto, QTime(0, 0))}, {QStringLiteral("v"), QVariant::fromValue(v)}});
        vencto = vencto.addDays(entre);
    }
    TQuery r;
    SQL_Consulta(QStringLiteral("SELECT parcela, vencto, valor FROM receber WHERE processo = :p AND resp = :r ORDER BY vencto, parcela"),
                 {{QStringLiteral("p"), codigo}, {QStringLiteral("r"), resp}}, &r);
    // The column suffix is the position by due date, not the stored instalment number, which goes
    // in the PARCELA value. The number of columns thus varies with the receivables found.
    for (int s = 1; !r.Eof(); r.Next(), ++s) {
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD PARCELA%2 NUMERIC( 3 )").arg(tmp).arg(s));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD VENCTO%2 %3").arg(tmp).arg(s).arg(Dialeto::tipoDataHora()));
        SQL_Executa(QStringLiteral("ALTER TABLE %1 ADD VALOR%2 NUMERIC( 10 , 2 )").arg(tmp).arg(s));
        SQL_Executa(QStringLiteral("UPDATE %1 SET PARCELA%2 = :p, VENCTO%2 = :d, VALOR%2 = :v").arg(tmp).arg(s),
                    {{QStringLiteral("p"), StrToInt2(r.FieldByName(QStringLiteral("parcela")).AsString())},
                     {QStringLiteral("d"), r.FieldByName(QStringLiteral("vencto")).Value()},
                     {QStringLiteral("v"), r.FieldByName(QStringLiteral("valor")).Value()}});
    }
    if (Dados().ExisteTabela(QStringLiteral("at_pedpg"))) {
        TQuery pg;
        SQL_Consulta(QStringLiteral("SELECT especie, valor FROM at_pedpg WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &pg);
        for (; !pg.Eof(); pg.Next()) {
            const QString especie = pg.FieldByName(QStringLiteral("especie")).AsString().trimmed().toUpper();
            static const QStringList validas = {"DN", "CH", "CC", "BO", "CT", "CR"};
            // The kind becomes part of a column name, and only these six columns were created
            // above; any other value would make the update fail. A stored "ch " is trimmed and
            // raised to CH, and so fills valorCH.
            if (!validas.contains(especie)) continue;
            SQL_Executa(QStringLiteral("UPDATE %1 SET valor%2 = :v").arg(tmp, especie),
                        {{QStringLiteral("v"), pg.FieldByName(QStringLiteral("valor")).Value()}});
        }
    }
}

// A custom statement takes precedence over the source's own. Otherwise cliente and estoque use
// their prepared statement, and any other source reads the work table directly in etiq_ordem
// order, with the current time as DataAtual.
void Etiq_AbreTrabalhoTexto(const QString &sqlPerso, const QString &fonte, const QString &tmp, TQuery &ds)
{
    if (!sqlPerso.isEmpty()) {
        QString sql = sqlPerso;
        // The word boundary limits the swap to the whole marker: "#NETIQ" becomes the table name,
        // while "#netiq2" is left alone.
        sql.replace(QRegularExpression(QStringLiteral("#netiq\\b"), QRegularExpression::CaseInsensitiveOption), tmp);
        SQL_Consulta(sql, &ds);
    } else if (fonte == QLatin1String("cliente") || fonte == QLatin1String("estoque")) {
        const SqlEtiqueta s = Etiq_MontaSQL(fonte, true, 0, tmp);
        SQL_Consulta(s.sql, s.params, &ds);
    } else {
        SQL_Consulta(QStringLiteral("SELECT *, %1 AS DataAtual FROM %2 ORDER BY etiq_ordem").arg(Dados().dialeto().agora(), tmp), &ds);
    }
}

// The text model is the comando of the component with the lowest etiq; a layout without components
// gives an empty string.
QString Etiq_ModeloTexto(int layout)
{
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT comando FROM etiq_comp WHERE codigo = :c ORDER BY etiq"), {{QStringLiteral("c"), layout}}, &c);
    return c.IsEmpty() ? QString() : c.Fields(0).AsString().trimmed();
}

void Etiq_AbreTrabalhoPagina(const QString &fonte, bool precoPorQuantidade, const QString &tmp, TQuery &ds)
{
    if (fonte == QLatin1String("fornec")) {
        SQL_Consulta(QStringLiteral("SELECT * FROM %1 ORDER BY etiq_ordem").arg(tmp), &ds);
    } else {
        // Code 0 leaves out the record filter, so every row of the work table is read. The
        // price-by-quantity statement replaces the source's own, except for fornec, which is
        // tested first.
        const SqlEtiqueta s = Etiq_MontaSQL(precoPorQuantidade ? QStringLiteral("est_precoporquant") : fonte, true, 0, tmp);
        // These statements prepare tables that the main one may read, so they must run before it.
        for (const QString &a : s.antes) SQL_Executa(a);
        SQL_Consulta(s.sql, s.params, &ds);
    }
}

// An unknown layout gives an empty string here, without the message that Etiq_LeLayout shows.
QString Etiq_TabelaDoLayout(int layout)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT tabela FROM etiq_cad WHERE codigo = :c"), {{QStringLiteral("c"), layout}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed().toUpper();
}

void Etiq_Componentes(int layout, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM etiq_comp WHERE codigo = :c ORDER BY etiq"), {{QStringLiteral("c"), layout}}, &q);
}

// An id of 0 inserts with a newly drawn number; any other updates that component. In both cases
// valores must carry all 13 fields from comp to autostretch, as both statements name them all.
// Returns the id in use, which the caller needs after an insert.
int Etiq_GravaComponente(int layout, int id, const QList<QPair<QString, QVariant>> &valores)
{
    ParametrosSql p = valores;
    if (id == 0) {
        id = SQL_PegaNumero(QStringLiteral("ETIQCOMP"));
        p << qMakePair(QStringLiteral("codigo"), QVariant(layout)) << qMakePair(QStringLiteral("etiq"), QVariant(id));
        SQL_Executa(QStringLiteral("INSERT INTO etiq_comp ( codigo, etiq, comp, ctop, cleft, cwidth, cheight, fonte, tamanho, "
                                   "alinhamento, estilo, comando, posicao, cor, autostretch ) VALUES ( :codigo, :etiq, :comp, "
                                   ":ctop, :cleft, :cwidth, :cheight, :fonte, :tamanho, :alinhamento, :estilo, :comando, "
                                   ":posicao, :cor, :autostretch )"),
                    p);
    } else {
        // The update finds the row by etiq alone, so layout is not used and the component stays in
        // its current layout.
        p << qMakePair(QStringLiteral("etiq"), QVariant(id));
        SQL_Executa(QStringLiteral("UPDATE etiq_comp SET comp = :comp, ctop = :ctop, cleft = :cleft, cwidth = :cwidth, "
                                   "cheight = :cheight, fonte = :fonte, tamanho = :tamanho, alinhamento = :alinhamento, "
                                   "estilo = :estilo, comando = :comando, posicao = :posicao, cor = :cor, "
                                   "autostretch = :autostretch WHERE etiq = :etiq"),
                    p);
    }
    return id;
}

void Etiq_ExcluiComponente(int id)
{
    SQL_Executa(QStringLiteral("DELETE FROM etiq_comp WHERE etiq = :e"), {{QStringLiteral("e"), id}});
}

// Opens the source over its own table rather than a work table, so no emission has to be prepared.
// A codigo of 0 leaves the sample unrestricted.
void Etiq_AbreAmostra(const QString &fonte, int codigo, TQuery &q)
{
    const SqlEtiqueta s = Etiq_MontaSQL(fonte, false, codigo);
    for (const QString &a : s.antes) SQL_Executa(a);
    SQL_Consulta(s.sql, s.params, &q);
}
