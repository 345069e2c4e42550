/*
 * Loads the lists of a person's financial statement, for a customer from receber and recebido or
 * for a supplier from pagar and pago, as the cliente flag selects. The document loaders build
 * their SQL from shared column and join texts, add the conditions of the filter held in
 * FiltroExtrato, and turn rows into a Lista that fills the caller's data set while totals are
 * summed. The filter is one shared object, so it has to be set before a load. Cancelling, deleting
 * a person and changing a portador write to the database, each inside its own transaction.
 */
#include "finance/rotinas/ExtratoFinanc.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHash>

namespace extrato {

namespace {

// Table names cannot be bound as SQL parameters, so these fixed names are joined into the query
// text while the values travel as parameters.
QString tabDoc(bool cliente) { return cliente ? QStringLiteral("receber") : QStringLiteral("pagar"); }
QString tabLinha(bool cliente) { return cliente ? QStringLiteral("recebido") : QStringLiteral("pago"); }
QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// An invalid date becomes a null variant, so the cell stays empty instead of holding an invalid
// date.
QVariant dia(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A list computed in code: its columns and kinds, then the rows.
struct Lista {
    // nomes and tipos grow together, one entry per column. A row in linhas must hold its values in
    // that same order and number.
    QStringList nomes;
    QList<TipoCampo> tipos;
    QList<QVector<QVariant>> linhas;
    Lista(std::initializer_list<std::pair<const char *, TipoCampo>> cols)
    {
        for (const auto &c : cols) {
            nomes << QString::fromLatin1(c.first);
            tipos << c.second;
        }
    }
    void carrega(TDataSet &ds) const { ds.CarregaLinhas(nomes, tipos, linhas); }
};
constexpr auto T = TipoCampo::Texto;
constexpr auto I = TipoCampo::Inteiro;
constexpr auto M = TipoCampo::Moeda;
constexpr auto D = TipoCampo::Data;
constexpr auto DH = TipoCampo::DataHora;

// The filter's conditions on a document (d) and, with `comQuitacao`, on its
// settlement line (l).
QString condicoes(bool comQuitacao, ParametrosSql &p)
{
    // The text starts with AND, so the caller's query must already have a WHERE and must use the
    // aliases d and l. Values go to p as fini, ffim and fdoc, names the caller must not use
    // itself. An inactive filter gives an empty text and leaves p as it was.
    const Filtro &f = FiltroExtrato();
    if (!f.Aplicar) return QString();
    QString s;
    // For the periods by day the chosen times are dropped and both ends are inclusive: 1 to 31
    // March runs from 00:00:00 on the 1st to 23:59:59 on the 31st.
    const QDateTime ini(f.DataInicial.date(), QTime(0, 0));
    const QDateTime fim(f.DataFinal.date(), QTime(23, 59, 59));
    switch (f.TipoPeriodo) {
    case 0:
        s += QStringLiteral(" AND d.emissao >= :fini AND d.emissao <= :ffim");
        p.append({QStringLiteral("fini"), ini});
        p.append({QStringLiteral("ffim"), fim});
        break;
    case 1:
        s += QStringLiteral(" AND d.vencto >= :fini AND d.vencto <= :ffim");
        p.append({QStringLiteral("fini"), ini});
        p.append({QStringLiteral("ffim"), fim});
        break;
    case 2:
        // Open and other documents are queried without a settlement line, so this period adds no
        // date condition there and those lists are not narrowed by date.
        if (comQuitacao) {
            s += QStringLiteral(" AND l.dtquitado >= :fini AND l.dtquitado <= :ffim");
            p.append({QStringLiteral("fini"), ini});
            p.append({QStringLiteral("ffim"), fim});
        }
        break;
    case 3: {
        // This period keeps the chosen time of day. Milliseconds are dropped from the start, and
        // the end is stretched to second 59 of its minute: 14:30:10 becomes 14:30:59, which takes
        // in changes made later in that minute.
        QDateTime a = f.DataInicial;
        a.setTime(QTime(a.time().hour(), a.time().minute(), a.time().second()));
        QDateTime b = f.DataFinal;
        b.setTime(QTime(b.time().hour(), b.time().minute(), 59));
        // With settlement lines the moment compared is the line's own status change, not the
        // document's.
        s += comQuitacao ? QStringLiteral(" AND l.dtstatus >= :fini AND l.dtstatus <= :ffim")
                         : QStringLiteral(" AND d.dtstatus >= :fini AND d.dtstatus <= :ffim");
        p.append({QStringLiteral("fini"), a});
        p.append({QStringLiteral("ffim"), b});
        break;
    }
    default:
        break;
    }
    // The document number lies outside the switch, so it is combined with whatever period was
    // chosen.
    if (f.TipoFiltro == 1) CondicaoIgual(s, p, u"d.docto", u"fdoc", f.Documento.trimmed());
    return s;
}

// The highest instalment number of each document number the person has.
QHash<QString, int> maioresParcelas(bool cliente, int pessoa)
{
    // There is no test on posicao, so paid and cancelled instalments count too. An open list can
    // therefore still show 3/12 when instalment 12 was paid early.
    const QString t = tabDoc(cliente);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT x.docto, x.parcela FROM ") + t + QStringLiteral(" x WHERE x.docto IN (SELECT docto FROM ") + t +
                     QStringLiteral(" WHERE resp = :r)"),
                 {{QStringLiteral("r"), pessoa}}, &q);
    QHash<QString, int> r;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString doc = q.Fields(0).AsString().trimmed();
        // The instalment is text but is compared as a number: between 2 and 10 a text comparison
        // would keep 2. Text that is not a number converts to 0 and does not raise the maximum;
        // value also gives 0 for a document met for the first time.
        r[doc] = std::max(r.value(doc), q.Fields(1).AsString().trimmed().toInt());
    }
    return r;
}

QString parcelas(const QHash<QString, int> &maiores, const QString &docto, const QString &parcela)
{
    // docto must come trimmed, since the keys of the map are. Instalment 3 of a document whose
    // highest is 12 gives 3/12; a number that is not in the map gives 3/0.
    return parcela + QStringLiteral("/") + QString::number(maiores.value(docto));
}

QString codigoNome(TQuery &q, const char *codigo, const char *nome, const QString &sep = QStringLiteral("."))
{
    // Joins code and name as in 12.CAIXA. Code 0 counts as no record and gives an empty text
    // rather than a lone 0 and separator.
    const int c = q.FieldByName(QString::fromLatin1(codigo)).AsInteger();
    if (c == 0) return QString();
    return QString::number(c) + sep + q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

const QString &colunasComuns()
{
    // Needs the document aliased as d and the joins of juncoesComuns, which supply p, u and f. The
    // text ends without comma or space, so whatever follows must bring its own.
    static const QString s = QStringLiteral(
        "d.codigo, d.docto, d.parcela, d.refcia, d.emissao, d.vencto, d.dtstatus, d.valor, d.valorab, d.processo, "
        "d.fprocesso, d.obs, d.taxa, d.protesto, d.portador, p.nome AS nport, d.useratu, u.nome AS nuser, d.codfil, "
        "f.nome AS nfilial");
    return s;
}

const QString &juncoesComuns()
{
    // LEFT JOIN keeps documents that have no portador, user or branch record. The text begins and
    // ends with a space because callers attach it straight to a table alias or condition and to
    // the next JOIN or WHERE.
    static const QString s = QStringLiteral(" LEFT JOIN portador p ON p.codigo = d.portador "
                                            "LEFT JOIN usuario u ON u.codigo = d.useratu "
                                            "LEFT JOIN filiais f ON f.codigo = d.codfil ");
    return s;
}

QString colunasCliente()
{
    // The salesperson alias v is not joined here; the caller has to join at_funario as v. A sale
    // may have several invoices in posicao F, and MAX reduces them to one value so that the
    // document is not repeated for each invoice.
    return QStringLiteral(", d.vendor, v.nome AS nvendor, "
                          "(SELECT MAX(n.numero) FROM fc_nf n JOIN fc_nfref r ON r.codnf = n.codigo "
                          "WHERE r.codvnd = d.processo AND n.posicao = 'F' AND n.resp = d.resp) AS numeronf, "
                          "(SELECT MAX(n.codigo) FROM fc_nf n JOIN fc_nfref r ON r.codnf = n.codigo "
                          "WHERE r.codvnd = d.processo AND n.posicao = 'F' AND n.resp = d.resp) AS pk_nf");
}

// When the session does not work with several branches the column still exists in the lists, but
// its cells are empty.
QString filial(TQuery &q) { return SessaoAtual().variasFiliais ? codigoNome(q, "codfil", "nfilial") : QString(); }

}  // namespace

Filtro &FiltroExtrato()
{
    // A function-local static is created on the first call and lives until the program ends.
    // Callers change it through the reference, and a change takes effect at the next load that
    // calls condicoes.
    static Filtro f;
    return f;
}

TotaisAbertos CarregaAbertos(bool cliente, int pessoa, const tCtrlFinanc &ctrl, const QDate &hoje, TDataSet &ds)
{
    ParametrosSql p{{QStringLiteral("r"), pessoa}};
    QString sql = QStringLiteral("SELECT ") + colunasComuns();
    // The supplier query lacks the sale, cheque, invoice and dependant columns, so each read of
    // them in the loop below is guarded by cliente.
    if (cliente)
        sql += colunasCliente() +
               QStringLiteral(", (SELECT MAX(l.dtquitado) FROM recebido l WHERE l.codigo = d.codigo) AS dtultquitacao, "
                              "ch.banco, ch.conta, ch.devoluc, dep.nome AS dependente FROM receber d") +
               juncoesComuns() +
               QStringLiteral("LEFT JOIN at_funario v ON v.codigo = d.vendor "
                              "LEFT JOIN chrec ch ON ch.codreceber = d.codigo "
                              "LEFT JOIN venda vd ON vd.codigo = d.processo "
                              "LEFT JOIN clidep dep ON dep.codigo = vd.clidep ");
    else
        sql += QStringLiteral(" FROM pagar d") + juncoesComuns();
    // condicoes adds its values to p while this text is built, so the query can run only after
    // this statement.
    sql += QStringLiteral("WHERE d.resp = :r AND d.posicao = 'AB'") + condicoes(false, p) +
           QStringLiteral(" ORDER BY d.vencto, d.emissao, d.codigo");
    TQuery q;
    SQL_Consulta(sql, p, &q);

    QHash<int, const tFinanc *> docs;
    // The raw pointers are borrowed from ctrl.Doctos and are valid only while ctrl keeps those
    // documents. If a code occurred twice, the last one would win.
    for (const auto &d : ctrl.Doctos) docs.insert(d->Codigo, d.get());
    const QHash<QString, int> maiores = maioresParcelas(cliente, pessoa);

    // The values appended for each row follow this column order; a column inserted here needs its
    // value inserted at the same place below.
    Lista l({{"CODIGO", I}, {"DOCUMENTO", T}, {"REFCIA", T}, {"NUMERONF", I}, {"EMISSAO", D}, {"DTULTQUITACAO", D},
             {"VENCTO", D}, {"PROTESTO", I}, {"DTPROTESTO", D}, {"DIAS", I}, {"TAXA", M}, {"ORIGEM", T}, {"VALOR", M},
             {"VALORAB", M}, {"JUROS", M}, {"SUBTOTAL", M}, {"DTSTATUS", DH}, {"PARCELAS", T}, {"PROCESSO", I},
             {"BANCO", I}, {"CONTA", T}, {"DEVOLUC", T}, {"DEPENDENTE", T}, {"OPERADOR", T}, {"FILIAL", T}, {"NPORT", T},
             {"PK_NF", I}, {"VENDEDOR", T}, {"OBS", T}});
    TotaisAbertos t;
    for (q.First(); !q.Eof(); q.Next()) {
        const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        const QString docto = q.FieldByName(QStringLiteral("docto")).AsString().trimmed();
        const QString parcela = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
        const QDate vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
        const Currency aberto = q.FieldByName(QStringLiteral("valorab")).AsCurrency();
        // Interest is not computed here: it is the DescAcres already held by ctrl, so ctrl must
        // have been prepared for the same person beforehand. A document that ctrl does not hold is
        // listed without interest.
        const tFinanc *doc = docs.value(codigo);
        const Currency juros = doc ? doc->DescAcres : Currency();
        const Currency subtotal = aberto + juros;
        const QDate ultima = cliente ? q.FieldByName(QStringLiteral("dtultquitacao")).AsDate() : hoje;
        // days to the due date, or to the last settlement made on or after it
        QDate referencia = vencto;
        // With today 20 March and a due date of 10 March, no settlement gives -10 days and a
        // settlement on 15 March gives -5. One made on 8 March came before the due date and is
        // ignored, so the result is -10 again. Supplier documents count to the due date in every
        // case.
        if (cliente && ultima.isValid() && ultima >= vencto) referencia = ultima;
        const int dias = int(hoje.daysTo(referencia));
        const int protesto = cliente ? 0 : q.FieldByName(QStringLiteral("protesto")).AsInteger();
        const int processo = q.FieldByName(QStringLiteral("processo")).AsInteger();
        QString origem;
        // Without a process number the document counts as entered by hand. The test for F has to
        // come before the last branch, which would otherwise label a document made by a settlement
        // as a sale or purchase.
        if (processo == 0)
            origem = QStringLiteral("Manual");
        else if (q.FieldByName(QStringLiteral("fprocesso")).AsString().trimmed() == QLatin1String("F"))
            origem = QStringLiteral("Quitação");
        else
            origem = cliente ? QStringLiteral("Venda") : QStringLiteral("Compra");
        const QString devoluc = cliente ? q.FieldByName(QStringLiteral("devoluc")).AsString().trimmed() : QString();
        const int numeroNf = cliente ? q.FieldByName(QStringLiteral("numeronf")).AsInteger() : 0;
        const QString refcia = q.FieldByName(QStringLiteral("refcia")).AsString().trimmed();
        // Zero invoice numbers and zero protest days become null cells. DTPROTESTO is the due date
        // plus the protest days: due on 10 March with 5 days gives 15 March.
        l.linhas.append({codigo, docto + QStringLiteral("/") + parcela, refcia, numeroNf > 0 ? QVariant(numeroNf) : QVariant(),
                         dia(q.FieldByName(QStringLiteral("emissao")).AsDate()), cliente ? dia(ultima) : QVariant(),
                         dia(vencto), protesto > 0 ? QVariant(protesto) : QVariant(),
                         protesto > 0 ? dia(vencto.addDays(protesto)) : QVariant(), dias,
                         moeda(q.FieldByName(QStringLiteral("taxa")).AsCurrency()), origem,
                         moeda(q.FieldByName(QStringLiteral("valor")).AsCurrency()), moeda(aberto), moeda(juros),
                         moeda(subtotal), q.FieldByName(QStringLiteral("dtstatus")).Value(), parcelas(maiores, docto, parcela),
                         processo, cliente ? q.FieldByName(QStringLiteral("banco")).Value() : QVariant(),
                         cliente ? q.FieldByName(QStringLiteral("conta")).AsString().trimmed() : QString(), devoluc,
                         cliente ? q.FieldByName(QStringLiteral("dependente")).AsString().trimmed() : QString(),
                         codigoNome(q, "useratu", "nuser"), filial(q), q.FieldByName(QStringLiteral("nport")).AsString().trimmed(),
                         cliente ? q.FieldByName(QStringLiteral("pk_nf")).Value() : QVariant(),
                         cliente ? codigoNome(q, "vendor", "nvendor") : QString(),
                         q.FieldByName(QStringLiteral("obs")).AsString().trimmed()});
        // A document due today is not yet overdue. A row's subtotal goes to exactly one side, so
        // vencido and vencer together equal subtotal: 100 overdue and 50 to come give 150.
        if (vencto < hoje)
            t.vencido += subtotal;
        else
            t.vencer += subtotal;
        t.subtotal += subtotal;
        t.juros += juros;
        // Cheques are recognised by the prefix CH of the document number, not by the chrec join.
        // Returned ones are counted only among these, and never for suppliers, whose devoluc is
        // empty.
        if (docto.startsWith(QLatin1String("CH"))) {
            ++t.cheques;
            t.subtotalCheques += subtotal;
            if (devoluc == QLatin1String("S")) ++t.devolvidos;
        }
        // Once a row sets one of these flags it stays set for the whole list.
        t.temReferencia = t.temReferencia || !refcia.isEmpty();
        t.temNota = t.temNota || numeroNf > 0;
    }
    l.carrega(ds);
    return t;
}

Currency CarregaQuitados(bool cliente, int pessoa, TDataSet &ds)
{
    ParametrosSql p{{QStringLiteral("r"), pessoa}};
    // Document and settlement line share column names such as valor and dtstatus. The aliases keep
    // them apart, so that a read by name reaches the intended one.
    QString sql = QStringLiteral("SELECT ") + colunasComuns() +
                  QStringLiteral(", l.dtquitado, l.dtstatus AS ldtstatus, l.valor AS lvalor, l.descacres AS ldescacres, "
                                 "l.codop, l.useratu AS luser, lu.nome AS nluser, l.codfil AS lcodfil");
    if (cliente) sql += colunasCliente();
    sql += QStringLiteral(" FROM ") + tabLinha(cliente) + QStringLiteral(" l JOIN ") + tabDoc(cliente) +
           QStringLiteral(" d ON d.codigo = l.codigo") + juncoesComuns() +
           QStringLiteral("LEFT JOIN usuario lu ON lu.codigo = l.useratu ");
    if (cliente) sql += QStringLiteral("LEFT JOIN at_funario v ON v.codigo = d.vendor ");
    // There is no test on posicao, so a document still open after a part payment appears here with
    // the part paid and in CarregaAbertos with the rest. Each settlement line gives its own row,
    // newest status first.
    sql += QStringLiteral("WHERE d.resp = :r AND l.dtquitado IS NOT NULL") + condicoes(true, p) +
           QStringLiteral(" ORDER BY l.dtstatus DESC, l.codop DESC, d.vencto, d.emissao, d.docto");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    const QHash<QString, int> maiores = maioresParcelas(cliente, pessoa);
    Lista l({{"CODIGO", I}, {"DOCUMENTO", T}, {"PARCELAS", T}, {"REFCIA", T}, {"PK_NF", I}, {"NUMERONF", I}, {"CODPORT", I},
             {"NPORT", T}, {"VENDEDOR", T}, {"EMISSAO", D}, {"VENCTO", D}, {"DTQUITADO", D}, {"DIAS", I}, {"VALOR", M},
             {"DESCACRES", M}, {"DTSTATUS", DH}, {"QUITADO", M}, {"TOTAL", M}, {"PROCESSO", I}, {"PROCESSO2", I},
             {"OPERADOR", T}, {"OBS", T}, {"FILIAL", T}, {"ATRASADO", T}});
    Currency pago;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString docto = q.FieldByName(QStringLiteral("docto")).AsString().trimmed();
        const QString parcela = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
        const QDate vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
        const QDate quitado = q.FieldByName(QStringLiteral("dtquitado")).AsDate();
        const QDateTime status = q.FieldByName(QStringLiteral("ldtstatus")).AsDateTime();
        const Currency valor = q.FieldByName(QStringLiteral("lvalor")).AsCurrency();
        const Currency ajuste = q.FieldByName(QStringLiteral("ldescacres")).AsCurrency();
        // A negative adjustment lowers the total: 100 with -5 counts as 95, and 100 with 3 as 103.
        const Currency total = valor + ajuste;
        pago += total;
        const int numeroNf = cliente ? q.FieldByName(QStringLiteral("numeronf")).AsInteger() : 0;
        const int port = q.FieldByName(QStringLiteral("portador")).AsInteger();
        // DIAS counts from the line's status date to the due date, so a line recorded on 12 March
        // for a document due on the 10th gives -2. ATRASADO instead compares dtquitado with the
        // due date and is S only when it is later. QUITADO shows zero for a negative value, while
        // TOTAL and the returned sum keep it: -5 with an adjustment of 2 gives 0 and -3.
        l.linhas.append({q.FieldByName(QStringLiteral("codigo")).AsInteger(), docto + QStringLiteral("/") + parcela,
                         parcelas(maiores, docto, parcela), q.FieldByName(QStringLiteral("refcia")).AsString().trimmed(),
                         cliente ? q.FieldByName(QStringLiteral("pk_nf")).Value() : QVariant(),
                         numeroNf > 0 ? QVariant(numeroNf) : QVariant(), port,
                         port > 0 ? QString::number(port) + QStringLiteral(".") + q.FieldByName(QStringLiteral("nport")).AsString().trimmed()
                                  : QString(),
                         cliente ? codigoNome(q, "vendor", "nvendor") : QString(),
                         dia(q.FieldByName(QStringLiteral("emissao")).AsDate()), dia(vencto), dia(quitado),
                         int(status.date().daysTo(vencto)), moeda(q.FieldByName(QStringLiteral("valor")).AsCurrency()),
                         moeda(ajuste), status.isValid() ? QVariant(status) : QVariant(),
                         moeda(std::max(valor, Currency())), moeda(total), q.FieldByName(QStringLiteral("codop")).AsInteger(),
                         q.FieldByName(QStringLiteral("processo")).AsInteger(), codigoNome(q, "luser", "nluser"),
                         q.FieldByName(QStringLiteral("obs")).AsString().trimmed(), filial(q),
                         quitado.isValid() && quitado > vencto ? QStringLiteral("S") : QStringLiteral("N")});
    }
    l.carrega(ds);
    return pago;
}

Currency CarregaOutros(bool cliente, int pessoa, TDataSet &ds)
{
    // A reason is found by document code and table name together, as the same code may exist in
    // both receber and pagar. The name is compared in capitals, RECEBER or PAGAR.
    ParametrosSql p{{QStringLiteral("r"), pessoa}, {QStringLiteral("tab"), tabDoc(cliente).toUpper()}};
    QString sql = QStringLiteral("SELECT ") + colunasComuns() +
                  QStringLiteral(", d.posicao, d.codsup, s.nome AS nsup, "
                                 "(SELECT MAX(m.motivo) FROM motivos m WHERE m.codvinculo = d.codigo AND m.tabela = :tab) AS motivo");
    if (cliente) sql += QStringLiteral(", d.vendor, v.nome AS nvendor");
    sql += QStringLiteral(" FROM ") + tabDoc(cliente) + QStringLiteral(" d") + juncoesComuns() +
           QStringLiteral("LEFT JOIN usuario s ON s.codigo = d.codsup ");
    if (cliente) sql += QStringLiteral("LEFT JOIN at_funario v ON v.codigo = d.vendor ");
    // Takes what is neither open nor paid, such as the CA that CancelaDocumento writes. A
    // comparison with null is not true in SQL, so a document without posicao is left out.
    sql += QStringLiteral("WHERE d.resp = :r AND d.posicao <> 'AB' AND d.posicao <> 'PG'") + condicoes(false, p) +
           QStringLiteral(" ORDER BY d.vencto, d.emissao, d.codigo");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    const QHash<QString, int> maiores = maioresParcelas(cliente, pessoa);
    Lista l({{"CODIGO", I}, {"DOCUMENTO", T}, {"PARCELAS", T}, {"REFCIA", T}, {"POSICAO", T}, {"EMISSAO", D}, {"VENCTO", D},
             {"VALOR", M}, {"DTSTATUS", DH}, {"PROCESSO", I}, {"VENDEDOR", T}, {"NPORT", T}, {"OPERADOR", T},
             {"SUPERVISOR", T}, {"OBS", T}, {"MOTIVO", T}});
    Currency total;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString docto = q.FieldByName(QStringLiteral("docto")).AsString().trimmed();
        const QString parcela = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
        const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        total += valor;
        // Operator and supervisor are written with a space after the point, as in 7. CAIXA, unlike
        // in the other lists. The reason is cut to 300 characters.
        l.linhas.append({q.FieldByName(QStringLiteral("codigo")).AsInteger(), docto + QStringLiteral("/") + parcela,
                         parcelas(maiores, docto, parcela), q.FieldByName(QStringLiteral("refcia")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(),
                         dia(q.FieldByName(QStringLiteral("emissao")).AsDate()), dia(q.FieldByName(QStringLiteral("vencto")).AsDate()),
                         moeda(valor), q.FieldByName(QStringLiteral("dtstatus")).Value(),
                         q.FieldByName(QStringLiteral("processo")).AsInteger(),
                         cliente ? codigoNome(q, "vendor", "nvendor") : QString(),
                         q.FieldByName(QStringLiteral("nport")).AsString().trimmed(), codigoNome(q, "useratu", "nuser", QStringLiteral(". ")),
                         codigoNome(q, "codsup", "nsup", QStringLiteral(". ")), q.FieldByName(QStringLiteral("obs")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("motivo")).AsString().trimmed().left(300)});
    }
    l.carrega(ds);
    return total;
}

void CarregaDependentes(int pessoa, TDataSet &ds)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, cpf, liberado, cadastro FROM clidep WHERE resp = :r ORDER BY nome"),
                 {{QStringLiteral("r"), pessoa}}, &q);
    Lista l({{"CODIGO", I}, {"NOME", T}, {"CPF", T}, {"LIBERADO", T}, {"CADASTRO", D}});
    // Fields are read by position, so the order of the SELECT list above must not change without
    // this loop.
    for (q.First(); !q.Eof(); q.Next())
        l.linhas.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                         q.Fields(3).AsString().trimmed(), dia(q.Fields(4).AsDate())});
    l.carrega(ds);
}

Currency CarregaVendasAVista(int pessoa, TDataSet &ds)
{
    // Only the exact text TRUE, in capitals, turns wholesale mode on.
    const bool atacado = LeConfig(QStringLiteral("MODATACADO")).trimmed() == QLatin1String("TRUE");
    // wholesale orders by their payments, other sales by their cash movements
    const QString colunas = QStringLiteral(
        "SELECT v.codigo, v.codoff, v.data, v.valor, v.descacres, v.flagvnd, v.codfil, f.nome AS nfilial, "
        "%1 AS especie, %2 AS vespecie, a.posicao, a.funario AS vendor, fu.nome AS nvendor, a.coduser, u.nome AS nuser, "
        "(SELECT MAX(n.codigo) FROM fc_nf n JOIN fc_nfref r ON r.codnf = n.codigo WHERE r.codvnd = v.codigo "
        "AND n.posicao = 'F') AS pk_nf FROM venda v ");
    // Both halves of the query use these joins. They are LEFT joins so that a sale without an
    // at_pedido row is still listed.
    const QString juncoes = QStringLiteral(
        "LEFT JOIN at_pedido a ON a.codigo = v.codigo LEFT JOIN at_funario fu ON fu.codigo = a.funario "
        "LEFT JOIN usuario u ON u.codigo = a.coduser LEFT JOIN filiais f ON f.codigo = v.codfil ");
    // The two placeholders take the payment kind and amount, from at_pedpg here and from movpdv in
    // the second half. Both halves thus give the same columns in the same order, as a UNION
    // requires.
    QString sql = colunas.arg(QStringLiteral("g.especie"), QStringLiteral("g.valor")) +
                  QStringLiteral("JOIN at_pedpg g ON g.codigo = v.codigo ") + juncoes +
                  QStringLiteral("WHERE v.resp = :r AND v.flagvnd = 'PE' AND g.especie IN ('CT', 'DN', 'CR') AND g.valor > 0");
    // In wholesale mode an order counts only when at_pedido has it in posicao F. This also drops
    // orders without an at_pedido row, which the LEFT JOIN alone would keep.
    if (atacado) sql += QStringLiteral(" AND a.posicao = 'F'");
    // UNION ALL keeps identical rows, so two equal payments of one sale both remain, where a plain
    // UNION would merge them. The sale code is turned into text by the dialect because processo is
    // compared as text. COALESCE is there for a null flagvnd, which a bare comparison would drop.
    sql += QStringLiteral(" UNION ALL ") + colunas.arg(QStringLiteral("m.especie"), QStringLiteral("m.valor")) +
           QStringLiteral("JOIN movpdv m ON m.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
           QStringLiteral(" ") + juncoes +
           QStringLiteral("WHERE v.resp = :r AND COALESCE(v.flagvnd, '') <> 'PE' AND m.movto = 'VE' "
                          "AND m.especie IN ('DN', 'CT', 'CR')");
    // The sort of a UNION is given by column position: 3 is the sale date and 1 its code, so
    // moving columns in the list above would change the order.
    sql += QStringLiteral(" ORDER BY 3, 1");
    TQuery q;
    // The name :r stands in both halves and one entry serves both.
    SQL_Consulta(sql, {{QStringLiteral("r"), pessoa}}, &q);
    Lista l({{"CODIGO", I}, {"PK_NF", I}, {"CODOFF", I}, {"DATA", DH}, {"VALORESPECIE", M}, {"VALORTOTAL", M},
             {"DESCACRES", M}, {"ESPECIE", T}, {"VENDEDOR", T}, {"OPERADOR", T}, {"FILIAL", T}, {"POSICAO", T},
             {"FLAGVND", T}});
    Currency total;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        total += valor;
        l.linhas.append({q.FieldByName(QStringLiteral("codigo")).AsInteger(), q.FieldByName(QStringLiteral("pk_nf")).Value(),
                         q.FieldByName(QStringLiteral("codoff")).Value(), q.FieldByName(QStringLiteral("data")).Value(),
                         moeda(q.FieldByName(QStringLiteral("vespecie")).AsCurrency()), moeda(valor),
                         moeda(q.FieldByName(QStringLiteral("descacres")).AsCurrency()),
                         q.FieldByName(QStringLiteral("especie")).AsString().trimmed(), codigoNome(q, "vendor", "nvendor"),
                         codigoNome(q, "coduser", "nuser"), filial(q), q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("flagvnd")).AsString().trimmed()});
    }
    l.carrega(ds);
    return total;
}

QList<MesVenda> VendasDozeMeses(int pessoa, const QDate &hoje)
{
    // The first of the month exists in every year, so stepping back from it needs no adjustment:
    // from 29 February 2024 the start is 1 February 2023.
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addYears(-1);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT data, valor FROM venda WHERE resp = :r AND cancelado IS NULL AND data >= :d "
                                "ORDER BY data"),
                 {{QStringLiteral("r"), pessoa}, {QStringLiteral("d"), QDateTime(inicio, QTime(0, 0))}}, &q);
    QList<MesVenda> meses;
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate d = q.Fields(0).AsDate();
        // Relies on ORDER BY data, which puts the sales of a month next to each other. The year is
        // compared too, because the same month can occur at both ends of the period. Months
        // without sales get no entry.
        if (meses.isEmpty() || meses.last().mes != d.month() || meses.last().ano != d.year())
            meses.append({d.month(), d.year(), d, Currency()});
        // Rows come in rising date order, so after the last one of a month this holds its latest
        // sale date.
        meses.last().ultima = d;
        meses.last().total += q.Fields(1).AsCurrency();
    }
    return meses;
}

QString TituloGrafico(const QList<MesVenda> &meses)
{
    // This return also keeps the average below from dividing by zero.
    if (meses.isEmpty()) return TituloGraficoVazio();
    Currency total;
    for (const auto &m : meses) total += m.total;
    // The average divides by the entries in the list, which are the months with sales: 900 over 3
    // entries gives 300, whatever the length of the period.
    return QStringLiteral("Porporção dos últimos 12 meses - Total: R$ ") + CurrToStr2(total) +
           QStringLiteral(" - Média Mensal: R$ ") + CurrToStr2(RoundTo(2, total / Currency(int(meses.size()))));
}

QString SequenciaTotais(const TotaisAbertos &t)
{
    // Expects the totals returned by CarregaAbertos. Interest is already inside Vencido and
    // Vencer, so it must not be added to them again to reach Subtotal.
    return QStringLiteral("Vencido: ") + CurrToStr2(t.vencido) + QStringLiteral(" | Vencer: ") + CurrToStr2(t.vencer) +
           QStringLiteral(" | Valor Bruto: ") + CurrToStr2(t.bruto()) + QStringLiteral(" | Juros: ") + CurrToStr2(t.juros) +
           QStringLiteral(" | Subtotal: ") + CurrToStr2(t.subtotal);
}

QString LinhaCheques(const TotaisAbertos &t)
{
    if (t.cheques == 0) return QStringLiteral("    Não há registro de cheque.");
    // The cheque subtotal includes interest, since CarregaAbertos adds the open amount plus
    // interest to it.
    return QStringLiteral("    Subtotal de R$ ") + CurrToStr2(t.subtotalCheques) + QStringLiteral(" em ") +
           QString::number(t.cheques) + QStringLiteral(" cheque(s) - ") + QString::number(t.devolvidos) +
           QStringLiteral(" devolvido.");
}

Currency CreditoDisponivel(int pessoa)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(valorab) FROM credito WHERE resp = :r AND posicao = 'AB'"),
                 {{QStringLiteral("r"), pessoa}}, &q);
    // SUM without GROUP BY returns one row even when nothing matches, so the field is read without
    // an IsEmpty test; its database value is then null.
    return q.Fields(0).AsCurrency();
}

QString TextoObs(int numero)
{
    // Zero or a negative number means there is no note and is answered without a query. A code
    // that is not found gives the same empty text.
    if (numero <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT obs FROM obs WHERE codigo = :c"), {{QStringLiteral("c"), numero}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void CancelaDocumento(bool cliente, int codigo, int supervisor)
{
    // The checks in this method have no else branch: Aviso has to leave the method for a refusal
    // to stop the update.
    if (codigo <= 0) Aviso(QStringLiteral("Código do documento inválido."));
    // The transaction opens before the SELECT because a row lock lasts only as long as its
    // transaction. Without the lock, what the checks saw could be out of date when the UPDATE
    // runs.
    TransacaoSql t;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, valor, valorab FROM ") + tabDoc(cliente) + QStringLiteral(" WHERE codigo = :c") +
                     Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    // read again under the lock: another workstation may have settled it meanwhile
    if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("AB"))
        Aviso(QStringLiteral("Cancelamento de documento disponível apenas para documentos em Aberto."));
    // An open amount that differs from the face value means that part was settled: 100 with 60
    // open is refused, 100 with 100 open goes on.
    if (q.Fields(1).AsCurrency() != q.Fields(2).AsCurrency())
        Aviso(QStringLiteral("Nota parcialmente quitada não pode ser cancelada."));
    // From here on the document is absent from CarregaAbertos and listed by CarregaOutros, with
    // useratu as operator and codsup as supervisor. valor and valorab keep their amounts.
    SQL_Executa(QStringLiteral("UPDATE ") + tabDoc(cliente) +
                    QStringLiteral(" SET posicao = 'CA', dtstatus = :s, useratu = :u, codsup = :sup WHERE codigo = :c"),
                {{QStringLiteral("s"), AgoraServidor()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("sup"), supervisor}, {QStringLiteral("c"), codigo}});
    t.Confirma();
}

void ExcluiPessoa(int pessoa)
{
    // Checks, deletes and the log entry share one transaction, so that a person is not removed
    // without a log entry or with only some of the documents gone.
    TransacaoSql t;
    // COUNT returns a row even when nothing matches, so the first field can be read directly. The
    // SQL passed in must use :r for the person.
    const auto conta = [&](const QString &sql) {
        TQuery q;
        SQL_Consulta(sql, {{QStringLiteral("r"), pessoa}}, &q);
        return q.Fields(0).AsInteger();
    };
    // The obstacles are gathered first, so that one message names them together, for example
    // "compras, vendas". Documents block the deletion only through their settlement lines; those
    // without any are deleted further down.
    QStringList motivos;
    if (conta(QStringLiteral("SELECT COUNT(*) FROM recebido l JOIN receber d ON d.codigo = l.codigo WHERE d.resp = :r")) +
            conta(QStringLiteral("SELECT COUNT(*) FROM pago l JOIN pagar d ON d.codigo = l.codigo WHERE d.resp = :r")) >
        0)
        motivos << QStringLiteral("documentos com quitação");
    if (conta(QStringLiteral("SELECT COUNT(*) FROM compra WHERE fornec = :r")) > 0) motivos << QStringLiteral("compras");
    if (conta(QStringLiteral("SELECT COUNT(*) FROM venda WHERE resp = :r")) > 0) motivos << QStringLiteral("vendas");
    if (conta(QStringLiteral("SELECT COUNT(*) FROM fc_nf WHERE resp = :r")) > 0) motivos << QStringLiteral("notas fiscais");
    if (!motivos.isEmpty())
        Aviso(QStringLiteral("Não é possível deletar os dados: a pessoa possui ") + motivos.join(QStringLiteral(", ")) +
              QStringLiteral("."));
    // The counts and the name are read before the deletes because the log entry needs them and the
    // rows are gone afterwards.
    const int receber = conta(QStringLiteral("SELECT COUNT(*) FROM receber WHERE resp = :r"));
    const int pagar = conta(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE resp = :r"));
    TQuery n;
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :r"), {{QStringLiteral("r"), pessoa}}, &n);
    const QString nome = n.IsEmpty() ? QString() : n.Fields(0).AsString().trimmed();
    // Documents go whatever their posicao, open or cancelled, as the checks above looked only for
    // settlement lines.
    SQL_Executa(QStringLiteral("DELETE FROM receber WHERE resp = :r"), {{QStringLiteral("r"), pessoa}});
    SQL_Executa(QStringLiteral("DELETE FROM pagar WHERE resp = :r"), {{QStringLiteral("r"), pessoa}});
    SQL_Executa(QStringLiteral("DELETE FROM cliente WHERE codigo = :r"), {{QStringLiteral("r"), pessoa}});
    // vant keeps a short record of what was removed, such as the name followed by (3 a receber, 1
    // a pagar), cut to 250 characters. arg works on the literal alone, before the name is joined,
    // so a percent sign in the name is not taken for a placeholder.
    SQL_Executa(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) "
                               "VALUES ('CLIENTE', 'EXCLUSAO', :pk, :va, '', :s, :u)"),
                {{QStringLiteral("pk"), QString::number(pessoa)},
                 {QStringLiteral("va"), (nome + QStringLiteral(" (%1 a receber, %2 a pagar)").arg(receber).arg(pagar)).left(250)},
                 {QStringLiteral("s"), AgoraServidor()}, {QStringLiteral("u"), SessaoAtual().codUsuario}});
    t.Confirma();
}

void AlteraPortadorQuitado(int codigo, const QString &anterior, int novo, const QString &nomeNovo)
{
    TransacaoSql t;
    TQuery q;
    // obs is read, extended and written back. The lock keeps two workstations from extending the
    // same old text, where the later write would erase the earlier note.
    SQL_Consulta(QStringLiteral("SELECT obs FROM receber WHERE codigo = :c") + Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // With an empty obs, a change from 1.CAIXA to 5.BANCO gives "- Portador alterado de 1.CAIXA
    // para 5.BANCO", the leading space trimmed. The limit of 200 characters cuts at the end: 180
    // characters of older text leave 20 for the new note.
    const QString obs = (q.Fields(0).AsString() + QStringLiteral(" - Portador alterado de ") + anterior +
                         QStringLiteral(" para ") + QString::number(novo) + QStringLiteral(".") + nomeNovo)
                            .trimmed()
                            .left(200);
    // useratu and dtstatus are not touched, so the lists go on showing the earlier operator and
    // status time.
    SQL_Executa(QStringLiteral("UPDATE receber SET obs = :o, portador = :p WHERE codigo = :c"),
                {{QStringLiteral("o"), obs}, {QStringLiteral("p"), novo}, {QStringLiteral("c"), codigo}});
    t.Confirma();
}

void HistoricoPagamentos(bool cliente, int codigo, TDataSet &ds)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT d.docto, d.parcela, l.dtquitado, l.descacres, d.vencto, d.valor, l.valor AS lvalor, "
                                "l.dtstatus, l.useratu, u.nome FROM ") +
                     tabLinha(cliente) + QStringLiteral(" l JOIN ") + tabDoc(cliente) +
                     QStringLiteral(" d ON d.codigo = l.codigo LEFT JOIN usuario u ON u.codigo = l.useratu "
                                    "WHERE l.codigo = :c ORDER BY l.dtstatus DESC, l.dtquitado DESC"),
                 {{QStringLiteral("c"), codigo}}, &q);
    Lista l({{"DOCUMENTO", T}, {"DTQUITADO", D}, {"DESCACRES", M}, {"VENCTO", D}, {"VALORDOC", M}, {"VALOR", M},
             {"DTSTATUS", DH}, {"USUARIO", T}});
    for (q.First(); !q.Eof(); q.Next()) {
        // VALOR is the settled value with the adjustment inside, and DESCACRES shows that
        // adjustment on its own: 95 with 5 gives 100. VALORDOC is the face value of the document
        // and repeats on each row.
        const Currency ajuste = q.FieldByName(QStringLiteral("descacres")).AsCurrency();
        l.linhas.append({q.FieldByName(QStringLiteral("docto")).AsString().trimmed() + QStringLiteral("/") +
                             q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
                         dia(q.FieldByName(QStringLiteral("dtquitado")).AsDate()), moeda(ajuste),
                         dia(q.FieldByName(QStringLiteral("vencto")).AsDate()),
                         moeda(q.FieldByName(QStringLiteral("valor")).AsCurrency()),
                         moeda(q.FieldByName(QStringLiteral("lvalor")).AsCurrency() + ajuste),
                         q.FieldByName(QStringLiteral("dtstatus")).Value(), codigoNome(q, "useratu", "nome")});
    }
    l.carrega(ds);
}

void BoletosDoDocumento(int codigo, TDataSet &ds)
{
    TQuery q;
    // The LEFT JOINs keep a boleto whose bank or user has no record; its bank name then has no
    // source row. Rows come in order of status time, oldest first, the reverse of
    // HistoricoPagamentos.
    SQL_Consulta(QStringLiteral("SELECT b.posicao, b.nossonum, c.nome AS nbanco, b.coduser, u.nome FROM recbo b "
                                "LEFT JOIN chpagb c ON c.codigo = b.banco LEFT JOIN usuario u ON u.codigo = b.coduser "
                                "WHERE b.codrec = :c ORDER BY b.dtstatus"),
                 {{QStringLiteral("c"), codigo}}, &q);
    Lista l({{"POSICAO", T}, {"NOSSONUM", T}, {"BANCO", T}, {"USUARIO", T}});
    for (q.First(); !q.Eof(); q.Next())
        l.linhas.append({q.FieldByName(QStringLiteral("posicao")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("nossonum")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("nbanco")).AsString().trimmed(), codigoNome(q, "coduser", "nome")});
    l.carrega(ds);
}

}  // namespace extrato
