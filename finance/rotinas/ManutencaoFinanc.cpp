/*
 * Searches, settles, edits, transfers and groups receivables and payables, and issues cheques
 * against payables. A receber flag or the kind of write-off picks between receber and pagar and
 * their operation and line tables. Settlements load documents into a tCtrlFinanc, select them and
 * call its Quita; the other changes issue their own SQL. Changes run through emTransacao, and
 * those that depend on values read earlier read the rows again first. The position column links
 * the sections: AB is open, and a transfer or a cheque moves the documents it takes over to TR or
 * CH.
 */
#include "finance/rotinas/ManutencaoFinanc.h"

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Util.h"

#include <QHash>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }
QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// An invalid date becomes a null QVariant and so is stored as NULL. A valid one is bound as
// midnight, which makes it the lower end of the BETWEEN ranges.
QVariant dia(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
// The upper end of the BETWEEN ranges. With plain midnight, rows stamped later on the last day
// would fall out of the period.
QVariant fimDoDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }
QString tabDoc(bool receber) { return receber ? QStringLiteral("receber") : QStringLiteral("pagar"); }
// The dialect's row-lock text, appended as the last piece of a SELECT. The queries that use it run
// inside emTransacao, so what they read still holds when the updates follow.
QString bloqueia() { return Dados().dialeto().bloqueiaLinhas(); }
// Drops seconds and milliseconds: 14:37:52 becomes 14:37:00.
QDateTime aoMinuto(const QDateTime &t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }

// A LIKE pattern matching texts that begin (or end) with `texto` literally.
QString escapaLike(const QString &texto)
{
    // Puts '!' before each wildcard and before '!' itself, so "5%_a!" becomes "5!%!_a!!". The
    // query must declare ESCAPE '!', and the caller adds its own '%' at the side that may vary.
    QString s;
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) s += QLatin1Char('!');
        s += c;
    }
    return s;
}

void periodo(const QDate &d1, const QDate &d2)
{
    // Equal dates pass and give a one-day period, because the end is bound as 23:59:59.
    if (d1 > d2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
}

QString nomeDocto(const QString &docto, const QString &parcela)
{
    return docto.trimmed() + QStringLiteral(" parcela ") + parcela.trimmed();
}

// Reads the document again under the transaction's lock: it must still be
// open with the open value read before.
void confereAberto(bool receber, int codigo, Currency valorAbLido)
{
    // Must run inside emTransacao and before the first UPDATE of the rows it covers. Screens hold
    // a document for minutes between load and save, and this is the step that notices a settlement
    // or edit made meanwhile.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT docto, parcela, posicao, valorab FROM ") + tabDoc(receber) +
                     QStringLiteral(" WHERE codigo = :c") + bloqueia(),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Documento de código ") + QString::number(codigo) + QStringLiteral(" não encontrado."));
    const QString nome = nomeDocto(q.FieldByName(QStringLiteral("docto")).AsString(),
                                   q.FieldByName(QStringLiteral("parcela")).AsString());
    if (q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("AB"))
        MsgAlertaAborta(QStringLiteral("O documento ") + nome + QStringLiteral(" não está mais em aberto."));
    // The open value serves as the change mark: a partial settlement or a value edit by someone
    // else shows up here, while a change to the due date or the note alone doesn't stop the save.
    if (q.FieldByName(QStringLiteral("valorab")).AsCurrency() != valorAbLido)
        MsgAlertaAborta(QStringLiteral("O documento ") + nome +
                        QStringLiteral(" foi alterado por outra estação depois de carregado.\nPesquise-o novamente."));
}

// Runs `passo` in one transaction; a failure rolls back and passes on.
template <typename F> auto emTransacao(F &&passo)
{
    // Confirma is reached only when passo returns normally. An abort message inside passo leaves
    // by exception, so t is destroyed unconfirmed.
    TransacaoSql t;
    // A void step has no result to hold, so the two cases need separate branches. In both,
    // Confirma comes after the step, and a result is handed back only once the transaction is
    // confirmed.
    if constexpr (std::is_void_v<decltype(passo())>) {
        passo();
        t.Confirma();
    } else {
        auto r = passo();
        t.Confirma();
        return r;
    }
}

}  // namespace

// ---- manual settlement -------------------------------------------------------

void PesquisaQuitacaoManual(bool receber, const QString &numero, TQuery *q)
{
    const QString n = numero.trimmed();
    // The digits alone, padded to six, because document numbers such as "CH-000123" end that way:
    // typing 123 searches for texts ending in 000123. Seven or more digits aren't cut.
    const QString seis = QStringLiteral("%1").arg(tUtil::SoNumeros(n).toLongLong(), 6, 10, QLatin1Char('0'));
    const QString t = tabDoc(receber);
    QString sql = QStringLiteral("SELECT d.codigo, ") +
                  Dados().dialeto().concatena({QStringLiteral("RTRIM(d.docto)"), QStringLiteral("'/'"),
                                               QStringLiteral("RTRIM(d.parcela)")}) +
                  QStringLiteral(" AS documento, d.refcia, d.emissao, d.vencto, ");
    // A subquery rather than a join, so a receivable with several slips still gives one row; it
    // shows the highest nossonum among slips not in position C.
    if (receber) sql += QStringLiteral("(SELECT MAX(b.nossonum) FROM recbo b WHERE b.codrec = d.codigo AND b.posicao <> 'C') AS nossonum, ");
    sql += QStringLiteral("d.valor, d.taxa, d.valorab, d.resp, ") +
           Dados().dialeto().concatena({QStringLiteral("CAST(c.codigo AS VARCHAR(10))"), QStringLiteral("'.'"),
                                        QStringLiteral("c.nome")}) +
           QStringLiteral(" AS nome, d.portador FROM ") + t +
           QStringLiteral(" d LEFT JOIN cliente c ON c.codigo = d.resp WHERE d.posicao = 'AB' AND "
                          "(RTRIM(d.docto) LIKE :fim ESCAPE '!' OR RTRIM(d.refcia) LIKE :ref ESCAPE '!'");
    // Two endings are tried: the padded digits against docto, and the text as typed against
    // refcia. Both columns go through RTRIM in the query, since trailing blanks would defeat a
    // match on the end of the text.
    ParametrosSql p{{QStringLiteral("fim"), QStringLiteral("%") + escapaLike(seis)},
                    {QStringLiteral("ref"), QStringLiteral("%") + escapaLike(n)}};
    // The slip number is compared as a number, so this branch needs input made of digits only. For
    // payables, or for input such as "BO-12", the parameter nn must not be added because the SQL
    // doesn't mention it.
    if (receber && !tUtil::SoNumeros(n).isEmpty() && tUtil::SoNumeros(n) == n) {
        sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM recbo b WHERE b.codrec = d.codigo AND b.posicao <> 'C' AND b.nossonum = :nn)");
        p.append({QStringLiteral("nn"), n.toLongLong()});
    }
    sql += QStringLiteral(") ORDER BY d.vencto, d.codigo");
    SQL_Consulta(sql, p, q, 60);
}

void CarregaQuitacaoManual(tCtrlFinanc &e, int pessoa, int codigo, const QDate &data)
{
    // The selection comes last because it looks the document up among those Extrato has just
    // loaded for the person. If the document was settled since the search, it is no longer in the
    // AB list and the selection fails.
    e.SetDataQuitacao(data);
    e.Extrato(pessoa, QStringLiteral("AB"), QDateTime(data, QTime(0, 0)));
    if (!e.Seleciona(codigo, true)) MsgAlertaAborta(QStringLiteral("Falha na seleção do registro."));
}

int QuitaManual(tCtrlFinanc &e, Currency descAcres, int portador, const QDate &data, Currency total)
{
    // Needs a document selected beforehand, normally by CarregaQuitacaoManual. The discount or
    // surcharge, bearer and date are set on the objects in memory before the transaction starts,
    // so a failed Quita rolls back the database but leaves these values in e; load again before a
    // new attempt.
    if (e.IndiceSel < 0) MsgAlertaAborta(QStringLiteral("Falha na seleção do registro."));
    e.RateiaDescAcres(descAcres);
    tFinanc &d = e.Docto(e.IndiceSel);
    d.Portador = portador;
    d.DtQuitado = data;
    return emTransacao([&] { return e.Quita(QStringLiteral("M"), QString(), total, Currency(), Currency()); });
}

// ---- settlement operations consult ---------------------------------------------

namespace {

// The origin letter shown as its text (fixed texts, no input).
QString casoLocalOp()
{
    // Builds one WHEN for each letter so that the query itself returns the readable origin. A
    // letter outside the list falls to ELSE and appears as stored. The texts are pasted into the
    // SQL between quotes, so a text from TextoLocalOp must not contain an apostrophe.
    QString s = QStringLiteral("CASE o.localop");
    for (const char *c : {"B", "C", "E", "F", "G", "L", "M", "O", "P", "R", "T"}) {
        const QString l = QString::fromLatin1(c);
        s += QStringLiteral(" WHEN '") + l + QStringLiteral("' THEN '") + TextoLocalOp(l) + QStringLiteral("'");
    }
    return s + QStringLiteral(" ELSE o.localop END");
}

}  // namespace

const QStringList &TextosOperacao()
{
    // Runs parallel to LetrasOperacao: position 1 here, "Borderô", belongs to "B" there, and
    // position 10, "Conciliador", to "O". Insert, remove or reorder entries in both lists
    // together, or a chosen text will filter by another origin's letter.
    static const QStringList t = {L("Geral"), L("Borderô"), L("Baixa Auto. Cheque"), L("Baixa por PAF-ECF"),
                                  L("Contas Gerenciais"), L("Baixa Automática"), L("Quitação Manual"),
                                  L("Quitação por Pessoa"), L("Arq.Remessa Bancário"), L("Baixa Auto. Cartão"),
                                  L("Conciliador"), L("Baixa Gerencial Automatizado")};
    return t;
}

const QStringList &LetrasOperacao()
{
    // The empty first entry stands beside "Geral" and makes the consult add no condition on the
    // origin.
    static const QStringList l = {QString(), "B", "C", "E", "F", "G", "M", "P", "R", "T", "O", "L"};
    return l;
}

void ConsultaOperacoes(bool receber, const tFiltroOperacoes &f, TQuery *q)
{
    ParametrosSql p;
    // SqlConsultaOperacoes fills p along with the text, so it has to finish before the query runs;
    // the two must be used as a pair.
    const QString sql = SqlConsultaOperacoes(receber, f, p);
    SQL_Consulta(sql, p, q);
}

QString SqlConsultaOperacoes(bool receber, const tFiltroOperacoes &f, ParametrosSql &p)
{
    periodo(f.dt1, f.dt2);
    const QString op = receber ? QStringLiteral("recop") : QStringLiteral("pagop");
    const QString ln = receber ? QStringLiteral("recebido") : QStringLiteral("pago");
    const auto &dl = Dados().dialeto();
    // LEFT JOINs keep operations that have no person, user or settlement line. For such an
    // operation COUNT(l.codigo) gives 0 and the COALESCE calls turn the missing sums into 0. The
    // valor column is the settled value plus descacres: lines of 100.00 and 50.00 with descacres
    // -5.00 and 0 give 145.00.
    QString sql =
        QStringLiteral("SELECT o.codigo, o.data, o.posicao, ") + casoLocalOp() +
        QStringLiteral(" AS localop, CASE WHEN c.codigo IS NULL THEN 'Não Informado' ELSE ") +
        dl.concatena({QStringLiteral("CAST(c.codigo AS VARCHAR(10))"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) +
        QStringLiteral(" END AS pessoa, COALESCE(SUM(l.descacres), 0) AS descacres, "
                       "COALESCE(SUM(l.valor), 0) + COALESCE(SUM(l.descacres), 0) AS valor, COUNT(l.codigo) AS registros, "
                       "SUBSTR(o.obs, 1, 80) AS obs, o.dtstatus, ") +
        dl.concatena({QStringLiteral("CAST(o.coduser AS VARCHAR(10))"), QStringLiteral("'.'"), QStringLiteral("u.nome")}) +
        QStringLiteral(" AS operador, MAX(d.emissao) AS data_emissao, MAX(d.vencto) AS vencimento FROM ") + op +
        QStringLiteral(" o LEFT JOIN cliente c ON c.codigo = o.resp LEFT JOIN usuario u ON u.codigo = o.coduser "
                       "LEFT JOIN ") + ln + QStringLiteral(" l ON l.codop = o.codigo LEFT JOIN ") + tabDoc(receber) +
        QStringLiteral(" d ON d.codigo = l.codigo WHERE o.data BETWEEN :d1 AND :d2");
    // Assigns rather than appends, so whatever the caller had in p is lost. The optional
    // conditions below append to this base.
    p = {{QStringLiteral("d1"), dia(f.dt1)}, {QStringLiteral("d2"), fimDoDia(f.dt2)}};
    if (f.pessoa > 0) CondicaoIgual(sql, p, u"o.resp", u"r", f.pessoa);
    if (f.documento > 0) {
        // The document is tested with EXISTS instead of a condition on the joined line. Filtering
        // l would reduce the sums and the count to that one document, while the list must show the
        // whole operation's totals.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + ln + QStringLiteral(" x WHERE x.codop = o.codigo AND x.codigo = :doc)");
        p.append({QStringLiteral("doc"), f.documento});
    }
    if (!f.localOp.isEmpty()) CondicaoIgual(sql, p, u"o.localop", u"l", f.localOp);
    // With the sums in the SELECT, each plain column has to appear in GROUP BY. A new column read
    // from o, c or u must be added here too.
    return sql + QStringLiteral(" GROUP BY o.codigo, o.data, o.posicao, o.localop, c.codigo, c.nome, o.obs, o.dtstatus, o.coduser, "
                                "u.nome ORDER BY o.codigo");
}

void DetalheOperacao(bool receber, int operacao, TQuery *q)
{
    const QString op = receber ? QStringLiteral("recop") : QStringLiteral("pagop");
    const QString ln = receber ? QStringLiteral("recebido") : QStringLiteral("pago");
    QString sql = QStringLiteral("SELECT o.codigo, o.data, o.coduser, u.nome AS username, o.posicao, o.localop, d.resp, "
                                 "c.nome AS nomeresp, ");
    // The slip and bank columns exist only for receivables. Payables return the same names as
    // NULL, so the title and subtitle functions and any grid can read one set of columns in both
    // modes.
    if (receber)
        sql += QStringLiteral("b.nossonum, cb.nome AS nomebanco, cb.nbanco, cb.agencia, cb.conta, ");
    else
        sql += QStringLiteral("NULL AS nossonum, NULL AS nomebanco, NULL AS nbanco, NULL AS agencia, NULL AS conta, ");
    // valorpg is the settled value plus descacres, and total adds transferido on top: 100.00 with
    // descacres -5.00 and transferido 20.00 gives 95.00 and 115.00. The COALESCE calls matter
    // because one NULL part would make the whole sum NULL.
    sql += QStringLiteral("d.docto, d.parcela, d.emissao, d.vencto, d.valor, d.valorab, l.descacres, "
                          "COALESCE(l.valor, 0) + COALESCE(l.descacres, 0) AS valorpg, l.transferido, "
                          "COALESCE(l.transferido, 0) + COALESCE(l.valor, 0) + COALESCE(l.descacres, 0) AS total FROM ") + op +
           QStringLiteral(" o JOIN ") + ln + QStringLiteral(" l ON l.codop = o.codigo JOIN ") + tabDoc(receber) +
           QStringLiteral(" d ON d.codigo = l.codigo LEFT JOIN cliente c ON c.codigo = d.resp "
                          "LEFT JOIN usuario u ON u.codigo = o.coduser ");
    // These joins belong with the slip columns chosen above for receivables; change one and the
    // other has to follow. They are LEFT joins so that a document without a slip in position F
    // still appears.
    if (receber)
        sql += QStringLiteral("LEFT JOIN recbo b ON b.codrec = d.codigo AND b.posicao = 'F' "
                              "LEFT JOIN chpagb cb ON cb.codigo = b.banco ");
    sql += QStringLiteral("WHERE o.codigo = :op ORDER BY d.vencto, c.nome, d.emissao");
    SQL_Consulta(sql, {{QStringLiteral("op"), operacao}}, q);
}

bool DetalheTemNossoNumero(bool receber, TQuery &linhas)
{
    if (!receber) return false;
    // Stops at the first line with a usable number; blank and "0" both count as none. Each way out
    // of the scan puts the cursor back on the first line, since the caller goes on to use the same
    // dataset.
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString n = linhas.FieldByName(QStringLiteral("nossonum")).AsString().trimmed();
        if (!n.isEmpty() && n != QLatin1String("0")) {
            linhas.First();
            return true;
        }
    }
    linhas.First();
    return false;
}

QString TituloDetalheOperacao(bool receber, TQuery &linhas)
{
    linhas.First();
    return (receber ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar")) +
           QStringLiteral(" - Registro de Quitação nº ") +
           QStringLiteral("%1").arg(linhas.FieldByName(QStringLiteral("codigo")).AsInteger(), 4, 10, QLatin1Char('0')) +
           QStringLiteral(" em ") + linhas.FieldByName(QStringLiteral("data")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" - Usuário: ") + linhas.FieldByName(QStringLiteral("username")).AsString().trimmed();
}

QString SubtituloDetalheOperacao(bool receber, TQuery &linhas)
{
    linhas.First();
    // Only operations with letter R, the bank file ones, have this subtitle. The other cases
    // return an empty text with the cursor still on the first line.
    if (!receber || linhas.IsEmpty() || linhas.FieldByName(QStringLiteral("localop")).AsString().trimmed() != QLatin1String("R"))
        return QString();
    for (; !linhas.Eof(); linhas.Next()) {
        // Lines without a bank are skipped until one has it, because a document without a joined
        // slip leaves nbanco NULL. The first bank found stands for the whole operation.
        if (linhas.FieldByName(QStringLiteral("nbanco")).AsString().trimmed().isEmpty()) continue;
        const QString s = QStringLiteral("Dados Arq. Bancário:  ") + linhas.FieldByName(QStringLiteral("nbanco")).AsString().trimmed() +
                          QStringLiteral(".") + linhas.FieldByName(QStringLiteral("nomebanco")).AsString().trimmed() +
                          QStringLiteral(" | Ag.") + linhas.FieldByName(QStringLiteral("agencia")).AsString().trimmed() +
                          QStringLiteral(" | C/C ") + linhas.FieldByName(QStringLiteral("conta")).AsString().trimmed();
        linhas.First();
        return s;
    }
    linhas.First();
    return QString();
}

// ---- automatic write-offs -------------------------------------------------------

QString LetraBaixa(tBaixa tipo)
{
    // These letters end up in the operation's localop, so they must be ones that TextosOperacao
    // and LetrasOperacao know: G, T and C lead to the "Baixa Auto." and "Baixa Automática" entries
    // of the consult.
    switch (tipo) {
    case tBaixa::Pagar: return QStringLiteral("G");
    case tBaixa::Cartao: return QStringLiteral("T");
    case tBaixa::Cheque: return QStringLiteral("C");
    }
    return QString();
}

QList<int> SelecionaBaixa(tBaixa tipo, const tFiltroBaixa &f, int filial)
{
    periodo(f.dt1, f.dt2);
    ParametrosSql p{{QStringLiteral("d1"), dia(f.dt1)}, {QStringLiteral("d2"), fimDoDia(f.dt2)}, {QStringLiteral("f"), filial}};
    // Cards and cheques are receivables, so only the Pagar kind reads pagar. Open position, due
    // period and branch apply to the three kinds; the switch below narrows each one further.
    QString sql = QStringLiteral("SELECT d.codigo FROM ") + tabDoc(tipo != tBaixa::Pagar) +
                  QStringLiteral(" d WHERE d.posicao = 'AB' AND d.vencto BETWEEN :d1 AND :d2 AND d.codfil = :f");
    switch (tipo) {
    case tBaixa::Pagar:
        if (!f.docto.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND d.docto LIKE :doc ESCAPE '!'");
            // The typed text is escaped and only then given its '%', so it matches as a prefix:
            // "NF_1" finds "NF_10" but not "NFX10".
            p.append({QStringLiteral("doc"), escapaLike(f.docto.trimmed()) + QStringLiteral("%")});
        }
        FiltroCodigo(sql, p, u"d.resp", u"r", f.resp);
        FiltroCodigo(sql, p, u"d.portador", u"port", f.portador);
        break;
    case tBaixa::Cartao:
        sql += QStringLiteral(" AND d.docto LIKE 'CT-%'");
        if (f.admc != 0) {
            // an unknown administrator must not widen the write-off to every card
            TQuery a;
            SQL_Consulta(QStringLiteral("SELECT resp FROM admc WHERE codigo = :a"), {{QStringLiteral("a"), f.admc}}, &a);
            if (a.IsEmpty())
                MsgAlertaAborta(QStringLiteral("Administradora de cartão ") + QString::number(f.admc) +
                                QStringLiteral(" não cadastrada."));
            // Card receivables carry the administrator's person code in resp, not the
            // administrator code itself, so f.admc is first translated through admc. With f.admc
            // at 0 the cards of all administrators in the period are selected.
            CondicaoIgual(sql, p, u"d.resp", u"r", a.FieldByName(QStringLiteral("resp")).AsInteger());
        }
        break;
    case tBaixa::Cheque:
        // Leaves out cheques marked as returned in chrec. A cheque receivable with no chrec row at
        // all still passes, because NOT EXISTS is true for it.
        sql += QStringLiteral(" AND d.docto LIKE 'CH%' AND NOT EXISTS "
                              "(SELECT 1 FROM chrec c WHERE c.codreceber = d.codigo AND c.devoluc = 'S')");
        break;
    }
    sql += QStringLiteral(" ORDER BY d.vencto, d.codigo");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    // An empty selection aborts, so a caller that gets the list back can count on at least one
    // code, in due-date order.
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("codigo")).AsInteger();
    return r;
}

void CarregaBaixa(tCtrlFinanc &e, tBaixa tipo, const QList<int> &codigos, int usuario, int filial)
{
    // Limpa comes first so that documents and selections of an earlier run don't enter this
    // write-off. User, branch and table side are set before any document is loaded.
    e.Limpa();
    e.SetUsuario(usuario);
    e.SetFilial(filial);
    e.SetReceber(tipo != tBaixa::Pagar);
    const QDateTime agora = QDateTime::currentDateTime();
    for (int c : codigos) {
        const int i = e.AdicionaDocto();
        tFinanc &d = e.Docto(i);
        // A document that can't be loaded is left unselected and the others go on. The number of
        // documents selected can therefore be lower than the number of codes passed in.
        if (!d.Carrega(c, nullptr, QDate())) continue;
        d.DescAcres = Currency();
        e.Seleciona(c, true);
        d.DtQuitado = agora.date();
    }
    // Spreads a zero discount once the selection is complete, so the write-off settles the
    // documents with no discount or surcharge of its own.
    e.RateiaDescAcres(Currency());
}

QString PerguntaBaixa(tBaixa tipo, int registros, Currency total)
{
    QString s;
    switch (tipo) {
    case tBaixa::Pagar: s = QStringLiteral("Confirma baixa dos documentos?"); break;
    case tBaixa::Cartao: s = QStringLiteral("Confirma baixa de Cartões?"); break;
    case tBaixa::Cheque: s = QStringLiteral("Confirma baixa de cheques?"); break;
    }
    return s + QStringLiteral("\n\n    Registros:  ") + QString::number(registros) + QStringLiteral("\n    Valor total:  ") +
           tUtil::FormataMilhar(2, total);
}

int EfetuaBaixa(tCtrlFinanc &e, tBaixa tipo)
{
    // Expects e as CarregaBaixa left it. The amount paid is the open total of the engine at this
    // moment, so the write-off settles in full; LetraBaixa stamps the operation with the origin
    // shown later in the consult.
    return emTransacao([&] { return e.Quita(LetraBaixa(tipo), QString(), e.GetTotalAberto(), Currency(), Currency()); });
}

// ---- document edit and loose documents ------------------------------------------

bool CarregaEdicaoDocto(bool receber, const QString &docto, const QString &parcela, int resp, int filial, tEdicaoDocto &d)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, vencto, portador, valor, valorab, obs") +
                     (receber ? QStringLiteral(", vendor") : QString()) + QStringLiteral(" FROM ") + tabDoc(receber) +
                     QStringLiteral(" WHERE docto = :d AND parcela = :p AND resp = :r AND posicao = 'AB' AND codfil = :f"),
                 {{QStringLiteral("d"), docto.trimmed()}, {QStringLiteral("p"), parcela.trimmed()},
                  {QStringLiteral("r"), resp}, {QStringLiteral("f"), filial}},
                 &q);
    // With no open document of that key in the branch, returns false and leaves d untouched. Only
    // after this test is d reset, so no field of a previously edited document survives.
    if (q.IsEmpty()) return false;
    d = tEdicaoDocto();
    d.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    d.vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    d.portador = q.FieldByName(QStringLiteral("portador")).AsInteger();
    d.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    d.valorAb = q.FieldByName(QStringLiteral("valorab")).AsCurrency();
    d.obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
    // vendor is read only for receivables, where the query asks for it; reading it for a payable
    // would name a column the result doesn't have.
    if (receber) d.vendor = q.FieldByName(QStringLiteral("vendor")).AsInteger();
    return true;
}

void SalvaEdicaoDocto(bool receber, const tEdicaoDocto &lido, const tEdicaoDocto &novo, Currency novoValor, bool mudaValor,
                      int usuario)
{
    emTransacao([&] {
        // lido is the copy taken at load time and is used for the code and for the comparison; the
        // values to write come from novo. Swapping them would compare the row with the edited data
        // instead of with what was read.
        confereAberto(receber, lido.codigo, lido.valorAb);
        QString sql = QStringLiteral("UPDATE ") + tabDoc(receber) +
                      QStringLiteral(" SET vencto = :v, portador = :p, useratu = :u, obs = :o, dtstatus = :s");
        ParametrosSql p{{QStringLiteral("v"), dia(novo.vencto)}, {QStringLiteral("p"), novo.portador},
                        {QStringLiteral("u"), usuario}, {QStringLiteral("o"), novo.obs},
                        {QStringLiteral("s"), AgoraServidor()}, {QStringLiteral("c"), lido.codigo}};
        if (receber) {
            sql += QStringLiteral(", vendor = :vd");
            p.append({QStringLiteral("vd"), novo.vendor});
        }
        if (mudaValor && novoValor != lido.valorAb) {
            // the settled part stays settled: the face value moves with the open value
            sql += QStringLiteral(", valorab = :ab, valor = valor + :dif");
            // Both columns move by the same difference. Face 100.00 with 60.00 open means 40.00
            // settled; a new open value of 50.00 gives a difference of -10.00 and a face value of
            // 90.00, and 40.00 is still settled.
            p.append({QStringLiteral("ab"), moeda(novoValor)});
            p.append({QStringLiteral("dif"), moeda(novoValor - lido.valorAb)});
        }
        SQL_Executa(sql + QStringLiteral(" WHERE codigo = :c"), p);
    });
}

void PesquisaDocAvulso(const QString &docto, int cliente, TQuery *q)
{
    // At least one of the two filters is required, otherwise the query would list the open
    // receivables of all customers.
    if (docto.trimmed().isEmpty() && cliente == 0) MsgAlertaAborta(QStringLiteral("Favor informar o código do cliente."));
    QString sql = QStringLiteral("SELECT r.codigo, r.docto, r.parcela, r.vencto, r.resp, c.nome, r.valorab, '' AS status "
                                 "FROM receber r JOIN cliente c ON c.codigo = r.resp WHERE r.posicao = 'AB'");
    ParametrosSql p;
    if (!docto.trimmed().isEmpty()) CondicaoIgual(sql, p, u"r.docto", u"d", docto.trimmed());
    FiltroCodigo(sql, p, u"r.resp", u"r", cliente);
    SQL_Consulta(sql + QStringLiteral(" ORDER BY c.nome, r.vencto, r.codigo"), p, q);
    if (q->IsEmpty()) MsgAlertaAborta(QStringLiteral("Documento não encontrado."));
}

int AtribuiTaxaDocAvulso(const QList<int> &codigos, Currency taxa)
{
    return emTransacao([&] {
        int n = 0;
        // The condition on taxa makes the step repeatable: a document that already has one is
        // passed over, so a second run, or a code listed twice, doesn't add a nonzero taxa again.
        // With 100.00 open and a taxa of 3.00 the row becomes taxa 3.00 and 103.00 open. The sum
        // returned is the number of rows changed.
        for (int c : codigos)
            n += SQL_Executa(QStringLiteral("UPDATE receber SET taxa = :t, valorab = valorab + :t "
                                            "WHERE codigo = :c AND posicao = 'AB' AND COALESCE(taxa, 0) = 0"),
                             {{QStringLiteral("t"), moeda(taxa)}, {QStringLiteral("c"), c}});
        return n;
    });
}

// ---- transfer --------------------------------------------------------------------

bool tTransferencia::BuscaOrigem(const QString &docto, const QString &parcela, Origem &o) const
{
    TQuery q;
    // Only open documents of this transfer's person are found. The open value read here is what
    // Grava later compares with the row, so it must reach origens unchanged.
    SQL_Consulta(QStringLiteral("SELECT codigo, emissao, vencto, valor, valorab FROM ") + tabDoc(receber_) +
                     QStringLiteral(" WHERE resp = :r AND docto = :d AND parcela = :p AND posicao = 'AB'"),
                 {{QStringLiteral("r"), pessoa_}, {QStringLiteral("d"), docto.trimmed()}, {QStringLiteral("p"), parcela.trimmed()}},
                 &q);
    if (q.IsEmpty()) return false;
    o = Origem();
    o.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    o.docto = docto.trimmed();
    o.parcela = parcela.trimmed();
    o.emissao = q.FieldByName(QStringLiteral("emissao")).AsDate();
    o.vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    o.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    o.valorAb = q.FieldByName(QStringLiteral("valorab")).AsCurrency();
    return true;
}

void tTransferencia::IncluiOrigem(const Origem &o)
{
    // The same document twice would count its open value twice in Subtotal and let the
    // destinations exceed what is really transferred.
    for (const auto &x : origens)
        if (x.codigo == o.codigo) MsgAlertaAborta(QStringLiteral("Documento já cadastrado."));
    origens.append(o);
}

bool tTransferencia::LancaOrigens(bool porEmissao, const QDate &d1, const QDate &d2, int portador)
{
    periodo(d1, d2);
    // The column name is picked from two fixed texts, as a column can't be bound as a parameter.
    // The dates and codes are bound.
    const QString col = porEmissao ? QStringLiteral("emissao") : QStringLiteral("vencto");
    QString sql = QStringLiteral("SELECT codigo, docto, parcela, emissao, vencto, valor, valorab FROM ") + tabDoc(receber_) +
                  QStringLiteral(" WHERE resp = :r AND posicao = 'AB' AND ") + col + QStringLiteral(" BETWEEN :d1 AND :d2");
    ParametrosSql p{{QStringLiteral("r"), pessoa_}, {QStringLiteral("d1"), dia(d1)}, {QStringLiteral("d2"), fimDoDia(d2)}};
    FiltroCodigo(sql, p, u"portador", u"p", portador);
    TQuery q;
    SQL_Consulta(sql + QStringLiteral(" ORDER BY vencto, codigo"), p, &q);
    if (q.IsEmpty()) return false;
    // The found documents replace the list instead of adding to it, which is why no duplicate test
    // is needed here. It is cleared only after the query has found something: on false, the
    // origins chosen before are still there.
    origens.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        Origem o;
        o.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        o.docto = q.FieldByName(QStringLiteral("docto")).AsString().trimmed();
        o.parcela = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
        o.emissao = q.FieldByName(QStringLiteral("emissao")).AsDate();
        o.vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
        o.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        o.valorAb = q.FieldByName(QStringLiteral("valorab")).AsCurrency();
        origens.append(o);
    }
    return true;
}

void tTransferencia::ApagaOrigem(int i)
{
    if (i >= 0 && i < origens.size()) origens.removeAt(i);
}

Currency tTransferencia::Subtotal() const
{
    Currency s;
    // Sums open values, not face values: a document of 100.00 with 60.00 still open brings 60.00
    // to the transfer.
    for (const auto &o : origens) s += o.valorAb;
    return s;
}

Currency tTransferencia::Restante() const
{
    // Recomputed from the lists at each call, so removing an origin or a destination needs no
    // other update.
    Currency s = Total();
    for (const auto &d : destinos) s -= d.valor;
    return s;
}

bool tTransferencia::DestinoCheque(const QString &docto) const
{
    // Only received cheques need bank details in chrec, so a payable numbered "CH-..." isn't a
    // cheque destination. Blanks and case are ignored: " ch-10" counts.
    return receber_ && docto.trimmed().toUpper().startsWith(QLatin1String("CH"));
}

bool tTransferencia::IncluiDestino(const Destino &d)
{
    // Tested before the append, so the remainder can't go negative through this method. With
    // 300.00 to transfer, a destination of 200.00 returns false and a second one of 100.00 returns
    // true, telling the caller that nothing is left to distribute.
    if (d.valor > Restante()) MsgAlertaAborta(QStringLiteral("Valor informado ultrapassa a transferência."));
    destinos.append(d);
    return Restante() <= Currency();
}

QString tTransferencia::Grava(int usuario, int filial)
{
    if (origens.isEmpty() || destinos.isEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    return emTransacao([&] {
        // All origins are verified before a number is taken or a row changed. One that was settled
        // or altered since it was listed stops the whole transfer.
        for (const auto &o : origens) confereAberto(receber_, o.codigo, o.valorAb);
        const QString t = tabDoc(receber_);
        // The counter name takes the table's initial, so receivables use TRANSFR and payables
        // TRANSFP, each with its own sequence.
        const int n = SQL_PegaNumero(QStringLiteral("TRANSF") + t.left(1).toUpper());
        // This reference is written to the origins and to the new documents alike, for example
        // "TR-57", and is the link between the two sides. Position TR takes the origins out of the
        // AB queries, so their value isn't open twice.
        const QString ref = QStringLiteral("TR-") + QString::number(n);
        for (const auto &o : origens)
            SQL_Executa(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET posicao = 'TR', refcia = :r WHERE codigo = :c"),
                        {{QStringLiteral("r"), ref}, {QStringLiteral("c"), o.codigo}});
        const QDateTime agora = AgoraServidor();
        int parcela = 0;
        for (const auto &d : destinos) {
            // Instalments are numbered 1, 2, 3 in the order of the destinations, across the whole
            // transfer and not per document number.
            ++parcela;
            const int cod = SQL_PegaNumero(receber_ ? QStringLiteral("RECEBER") : QStringLiteral("PAGAR"));
            ParametrosSql p{{QStringLiteral("c"), cod},
                            {QStringLiteral("d"), d.docto.trimmed()},
                            {QStringLiteral("r"), pessoa_},
                            {QStringLiteral("pa"), QString::number(parcela)},
                            {QStringLiteral("e"), dia(QDate::currentDate())},
                            {QStringLiteral("v"), dia(d.vencto)},
                            {QStringLiteral("val"), moeda(d.valor)},
                            {QStringLiteral("s"), agora},
                            {QStringLiteral("port"), d.portador},
                            {QStringLiteral("u"), usuario},
                            {QStringLiteral("ref"), ref},
                            {QStringLiteral("f"), filial},
                            {QStringLiteral("o"), d.obs}};
            QString cols = QStringLiteral("codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, dtstatus, "
                                          "portador, processo, useratu, taxa, refcia, codfil, obs");
            // The parameter val serves both valor and valorab: a new document starts fully open,
            // with taxa 0.
            QString vals = QStringLiteral(":c, :d, :r, 'AB', :pa, :e, :v, :val, :val, :s, :port, 0, :u, 0, :ref, :f, :o");
            if (receber_) {
                cols += QStringLiteral(", vendor");
                vals += QStringLiteral(", :vd");
                // Zero or less means no salesman and is stored as NULL, not as code 0.
                p.append({QStringLiteral("vd"), d.vendor > 0 ? QVariant(d.vendor) : QVariant()});
            }
            SQL_Executa(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + cols + QStringLiteral(") VALUES (") + vals +
                            QStringLiteral(")"),
                        p);
            // Uses the code of the receivable just inserted, so it must follow that INSERT.
            // devoluc starts as N; the cheque write-off leaves out those with S. The branch number
            // keeps its digits only: "1234-5" is stored as 12345.
            if (DestinoCheque(d.docto))
                SQL_Executa(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) "
                                           "VALUES (:c, :b, :a, :ct, :cpf, 'N')"),
                            {{QStringLiteral("c"), cod}, {QStringLiteral("b"), d.banco},
                             {QStringLiteral("a"), tUtil::SoNumeros(d.agencia).toInt()}, {QStringLiteral("ct"), d.conta},
                             {QStringLiteral("cpf"), d.cpfCgc}});
        }
        return ref;
    });
}

// ---- payables bordereaux --------------------------------------------------------

namespace {

QString colunaFornecedor()
{
    return Dados().dialeto().concatena({QStringLiteral("CAST(p.resp AS VARCHAR(10))"), QStringLiteral("'.'"), QStringLiteral("c.nome")});
}

QDateTime dataBordero(int n)
{
    TQuery q;
    // The aggregate returns one row even when nothing matches; the date is then NULL, which
    // GravaBordero detects with isValid. MIN gives one date for the whole bordereau.
    SQL_Consulta(QStringLiteral("SELECT MIN(borddt) AS dt FROM pagar WHERE bordero = :n AND borddt IS NOT NULL"),
                 {{QStringLiteral("n"), n}}, &q);
    return q.FieldByName(QStringLiteral("dt")).AsDateTime();
}

}  // namespace

void PesquisaPagarBordero(const tFiltroBordero &f, TQuery *q)
{
    periodo(f.dt1, f.dt2);
    const QString col = f.porVencto ? QStringLiteral("p.vencto") : QStringLiteral("p.emissao");
    QString sql = QStringLiteral("SELECT p.codigo, p.docto, p.parcela, p.emissao, p.vencto, ") + colunaFornecedor() +
                  QStringLiteral(" AS fornecedor, p.valorab AS valor FROM pagar p LEFT JOIN cliente c ON c.codigo = p.resp "
                                 "WHERE p.posicao = 'AB' AND COALESCE(p.bordero, 0) = 0 AND ") +
                  col + QStringLiteral(" BETWEEN :d1 AND :d2");
    ParametrosSql p{{QStringLiteral("d1"), dia(f.dt1)}, {QStringLiteral("d2"), fimDoDia(f.dt2)}};
    // Filter 1 compares the code with the supplier and 2 with the bearer. With another value no
    // parameter is added, in step with the SQL text.
    if (f.filtro == 1 || f.filtro == 2) {
        sql += f.filtro == 1 ? QStringLiteral(" AND p.resp = :c") : QStringLiteral(" AND p.portador = :c");
        p.append({QStringLiteral("c"), f.codigo});
    }
    SQL_Consulta(sql + QStringLiteral(" ORDER BY p.vencto, p.emissao, p.codigo"), p, q);
}

void LeBordero(int n, TQuery *q)
{
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.docto, p.parcela, p.emissao, p.vencto, ") + colunaFornecedor() +
                     QStringLiteral(" AS fornecedor, CASE WHEN COALESCE(p.valorab, 0) = 0 THEN p.valor ELSE p.valorab END "
                                    "AS valor FROM pagar p JOIN cliente c ON c.codigo = p.resp WHERE p.bordero = :n "
                                    "ORDER BY p.vencto, p.emissao, p.codigo"),
                 {{QStringLiteral("n"), n}}, q);
}

QString ObsBordero(int n)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT motivo FROM motivos WHERE tabela = 'BORDPAG' AND codvinculo = :n"),
                 {{QStringLiteral("n"), n}}, &q);
    return q.FieldByName(QStringLiteral("motivo")).AsString().trimmed();
}

int GravaBordero(int n, const QList<int> &codigos, const QString &obs)
{
    if (codigos.isEmpty()) MsgAlertaAborta(QStringLiteral("Não é possível finalizar.\nRegistro não encontrado."));
    return emTransacao([&] {
        // n at 0 means a new bordereau and takes the next number; otherwise the existing one is
        // rewritten with the list given. The number actually used is returned, which the caller
        // needs in the new case.
        const int numero = n != 0 ? n : SQL_PegaNumero(QStringLiteral("BORDPAG"));
        // each document must still be free, or already in this bordereau
        for (int c : codigos) {
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT docto, parcela, posicao, bordero FROM pagar WHERE codigo = :c") + bloqueia(),
                         {{QStringLiteral("c"), c}}, &q);
            if (q.IsEmpty())
                MsgAlertaAborta(QStringLiteral("Documento de código ") + QString::number(c) + QStringLiteral(" não encontrado."));
            const QString nome = nomeDocto(q.FieldByName(QStringLiteral("docto")).AsString(),
                                           q.FieldByName(QStringLiteral("parcela")).AsString());
            const int b = q.FieldByName(QStringLiteral("bordero")).AsInteger();
            // A document already in this bordereau passes without the position test, so an
            // existing bordereau can be saved again after some of its documents were paid. Those
            // entering now must be free and open.
            if (n != 0 && b == n) continue;
            if (b != 0)
                MsgAlertaAborta(QStringLiteral("O documento ") + nome + QStringLiteral(" já pertence ao borderô nº ") +
                                QString::number(b) + QStringLiteral("."));
            if (q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() != QLatin1String("AB"))
                MsgAlertaAborta(QStringLiteral("O documento ") + nome + QStringLiteral(" não está mais em aberto."));
        }
        // Has to be read before the release below, which sets bordero to 0 and would leave the
        // search by number with nothing. Rewriting thus keeps the original date; a new bordereau,
        // or one with no date, takes the server's time.
        QDateTime data = n != 0 ? dataBordero(numero) : QDateTime();
        if (!data.isValid()) data = AgoraServidor();
        // One value cut to the minute goes to all the documents, so those in a bordereau share the
        // same borddt.
        data = aoMinuto(data);
        // Releases the current members first, then marks the codes in the list. A document removed
        // on screen is freed this way: with 1, 2 and 3 stored and 1 and 3 passed, document 2 ends
        // with bordero 0.
        SQL_Executa(QStringLiteral("UPDATE pagar SET bordero = 0 WHERE bordero = :n"), {{QStringLiteral("n"), numero}});
        for (int c : codigos)
            SQL_Executa(QStringLiteral("UPDATE pagar SET bordero = :n, borddt = :d WHERE codigo = :c"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("d"), data}, {QStringLiteral("c"), c}});
        // The note is deleted and written again, so clearing the text removes it and repeated
        // saves don't pile up rows. At most 60 characters are kept.
        SQL_Executa(QStringLiteral("DELETE FROM motivos WHERE tabela = 'BORDPAG' AND codvinculo = :n"), {{QStringLiteral("n"), numero}});
        if (!obs.trimmed().isEmpty())
            SQL_Executa(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (:n, 'BORDPAG', :m)"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("m"), obs.trimmed().left(60)}});
        return numero;
    });
}

void ConsultaBorderos(const QDate &d1, const QDate &d2, TQuery *q)
{
    ParametrosSql p;
    const QString sql = SqlConsultaBorderos(d1, d2, p);
    SQL_Consulta(sql, p, q);
}

QString SqlConsultaBorderos(const QDate &d1, const QDate &d2, ParametrosSql &p)
{
    periodo(d1, d2);
    p = {{QStringLiteral("d1"), dia(d1)}, {QStringLiteral("d2"), fimDoDia(d2)}};
    // Grouping by position as well gives a partly paid bordereau one row per position. With one
    // document of 100.00 open and one of 50.00 paid, the rows are 100.00 open and total 100.00,
    // then 50.00 paid and total 50.00. The total column sums face values in any position.
    return (QStringLiteral("SELECT bordero AS codigo, MAX(borddt) AS data, "
                                "SUM(CASE WHEN posicao = 'AB' THEN valorab ELSE 0 END) AS aberto, "
                                "SUM(CASE WHEN posicao = 'PG' THEN valor ELSE 0 END) AS pago, SUM(valor) AS total "
                                "FROM pagar WHERE borddt BETWEEN :d1 AND :d2 AND bordero > 0 "
                                "GROUP BY bordero, posicao ORDER BY bordero, posicao"));
}

void ImpressaoBordero(int n, TQuery *q)
{
    // The note is bound as a parameter in the SELECT list, so it comes back on every printed row
    // without a join to motivos.
    SQL_Consulta(QStringLiteral("SELECT p.docto, p.parcela, p.vencto, p.posicao, ") + colunaFornecedor() +
                     QStringLiteral(" AS credor, p.valor, p.valorab, p.borddt, :obs AS obs FROM pagar p "
                                    "JOIN cliente c ON c.codigo = p.resp WHERE p.bordero = :n "
                                    "ORDER BY p.vencto, p.docto, p.parcela"),
                 {{QStringLiteral("n"), n}, {QStringLiteral("obs"), ObsBordero(n)}}, q);
}

QString TituloBordero(int n)
{
    const QString obs = ObsBordero(n);
    QString s = QStringLiteral("Borderô de Pagamento nº ") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) +
                QStringLiteral(" em ") + dataBordero(n).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!obs.isEmpty()) s += QStringLiteral("\nObservação: ") + obs;
    return s;
}

int PagaBordero(int n, int usuario, int filial)
{
    TQuery q;
    // Only the documents still open are taken, so a bordereau paid in part can be paid again for
    // the rest. When none is open it is refused before an engine is built.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM pagar WHERE bordero = :n AND posicao = 'AB' ORDER BY vencto, codigo"),
                 {{QStringLiteral("n"), n}}, &q);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Não foi encontrado ocorrência de documento em Aberto no borderô."));
    tCtrlFinanc e;
    e.Limpa();
    e.SetUsuario(usuario);
    e.SetFilial(filial);
    e.SetReceber(false);
    const QDate hoje = QDate::currentDate();
    for (q.First(); !q.Eof(); q.Next()) {
        const int c = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        tFinanc &d = e.Docto(e.AdicionaDocto());
        d.Carrega(c, nullptr, QDate());
        d.DescAcres = Currency();
        d.DtQuitado = hoje;
        e.Seleciona(c, true);
    }
    return emTransacao([&] {
        // The zero discount is spread before the open total is read, since that total is the
        // amount handed to Quita. Letter B marks the operation as a bordereau, and the text
        // carries the number padded to six digits, such as "000012".
        e.RateiaDescAcres(Currency());
        const Currency total = e.GetTotalAberto();
        return e.Quita(QStringLiteral("B"),
                       QStringLiteral("Borderô de Pagamento nº ") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) +
                           QStringLiteral("."),
                       total, Currency(), Currency());
    });
}

// ---- cheques issued ---------------------------------------------------------------

QString DoctoChequePagar(int numero) { return QStringLiteral("CH-") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')); }

bool BuscaAnexoCheque(const QString &docto, const QString &parcela, int resp, tAnexoCheque &a)
{
    TQuery q;
    // The value attached is the open one, and LancaChequePagar compares it again before linking. A
    // supplier missing from cliente doesn't hide the document; its name is then blank.
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.vencto, p.valorab, c.nome FROM pagar p LEFT JOIN cliente c ON c.codigo = p.resp "
                                "WHERE p.posicao = 'AB' AND p.docto = :d AND p.parcela = :p AND p.resp = :r"),
                 {{QStringLiteral("d"), docto.trimmed()}, {QStringLiteral("p"), parcela.trimmed()}, {QStringLiteral("r"), resp}},
                 &q);
    if (q.IsEmpty()) return false;
    a = tAnexoCheque();
    a.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    a.docto = docto.trimmed();
    a.parcela = parcela.trimmed();
    a.resp = resp;
    a.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    a.vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    a.valor = q.FieldByName(QStringLiteral("valorab")).AsCurrency();
    return true;
}

bool ChequeJaLancado(int banco, int numero)
{
    TQuery q;
    // The number is tested together with the bank in chpag, so two banks may have cheques with the
    // same number. With no match the sum is 0 and the result is false.
    SQL_Consulta(QStringLiteral("SELECT COALESCE(SUM(p.valorab), 0) AS aberto FROM pagar p JOIN chpag c ON c.codpagar = p.codigo "
                                "WHERE p.docto = :d AND c.banco = :b AND p.posicao IN ('AB', 'PG')"),
                 {{QStringLiteral("d"), DoctoChequePagar(numero)}, {QStringLiteral("b"), banco}}, &q);
    return q.FieldByName(QStringLiteral("aberto")).AsCurrency() > Currency();
}

Currency TotalAnexos(const QList<tAnexoCheque> &anexos)
{
    Currency t;
    // Adds up the open values read when the documents were attached.
    for (const auto &a : anexos) t += a.valor;
    return t;
}

int LancaChequePagar(const tChequePagar &c, const QList<tAnexoCheque> &anexos, int usuario, int filial)
{
    if (ChequeJaLancado(c.banco, c.numero)) MsgAlertaAborta(QStringLiteral("Cheque já lançado."));
    // the server's clock: the workstation's is not set from here
    const QDateTime agora = aoMinuto(SQL_AcertaRelogio());
    return emTransacao([&] {
        // Each attached document must still be open with the value seen when it was attached; this
        // runs before the cheque is created, so a refusal leaves nothing behind.
        for (const auto &a : anexos) confereAberto(false, a.codigo, a.valor);
        const int cod = SQL_PegaNumero(QStringLiteral("PAGAR"));
        // The cheque is itself an open payable, instalment 1, for its full value. From here on it
        // is the cheque that gets settled, in place of the documents it pays.
        SQL_Executa(QStringLiteral("INSERT INTO pagar (codigo, docto, parcela, resp, posicao, emissao, vencto, valor, valorab, "
                                   "dtstatus, portador, useratu, taxa, obs, codfil, grconta, processo) "
                                   "VALUES (:c, :d, '1', :r, 'AB', :e, :v, :val, :val, :s, :p, :u, 0, :o, :f, :g, 0)"),
                    {{QStringLiteral("c"), cod}, {QStringLiteral("d"), DoctoChequePagar(c.numero)}, {QStringLiteral("r"), c.resp},
                     {QStringLiteral("e"), dia(c.emissao)}, {QStringLiteral("v"), dia(c.vencto)},
                     {QStringLiteral("val"), moeda(c.valor)}, {QStringLiteral("s"), agora}, {QStringLiteral("p"), c.portador},
                     {QStringLiteral("u"), usuario}, {QStringLiteral("o"), c.obs.left(40)}, {QStringLiteral("f"), filial},
                     {QStringLiteral("g"), c.grConta}});
        // Ties the cheque to its bank. ChequeJaLancado and the bank filter of the consult both
        // depend on this row.
        SQL_Executa(QStringLiteral("INSERT INTO chpag (codpagar, banco) VALUES (:c, :b)"),
                    {{QStringLiteral("c"), cod}, {QStringLiteral("b"), c.banco}});
        for (const auto &a : anexos)
            SQL_Executa(QStringLiteral("UPDATE pagar SET posicao = 'CH', dtstatus = :s, useratu = :u, cheque = :ch WHERE codigo = :c"),
                        {{QStringLiteral("s"), agora}, {QStringLiteral("u"), usuario}, {QStringLiteral("ch"), cod},
                         {QStringLiteral("c"), a.codigo}});
        return cod;
    });
}

void ConsultaChequesPagar(const tFiltroChequesPagar &f, int filial, TQuery *q)
{
    ParametrosSql p;
    const QString sql = SqlConsultaChequesPagar(f, filial, p);
    SQL_Consulta(sql, p, q);
}

QString SqlConsultaChequesPagar(const tFiltroChequesPagar &f, int filial, ParametrosSql &p)
{
    periodo(f.dt1, f.dt2);
    const auto &dl = Dados().dialeto();
    const QString col = f.porVencto ? QStringLiteral("p.vencto") : QStringLiteral("p.emissao");
    // The bank comes through chpag and then chpagb, with LEFT JOINs so that a payable numbered CH
    // but without a bank row is still listed. The period applies to the due or the issue date,
    // chosen by porVencto.
    QString sql = QStringLiteral("SELECT p.codigo, p.docto, p.emissao, p.vencto, ") + colunaFornecedor() +
                  QStringLiteral(" AS fornecedor, p.valor, ") +
                  dl.concatena({QStringLiteral("b.nome"), QStringLiteral("'.'"), QStringLiteral("b.agencia"),
                                QStringLiteral("' - '"), QStringLiteral("b.conta")}) +
                  QStringLiteral(" AS banco FROM pagar p LEFT JOIN chpag h ON h.codpagar = p.codigo "
                                 "LEFT JOIN chpagb b ON b.codigo = h.banco LEFT JOIN cliente c ON c.codigo = p.resp "
                                 "WHERE p.docto LIKE 'CH%' AND p.codfil = :f AND p.posicao = :pos AND ") +
                  col + QStringLiteral(" BETWEEN :d1 AND :d2");
    p = {{QStringLiteral("f"), filial}, {QStringLiteral("pos"), f.posicao},
         {QStringLiteral("d1"), dia(f.dt1)}, {QStringLiteral("d2"), fimDoDia(f.dt2)}};
    // One field, codigo, serves two filters: in 1 it is the cheque number, formatted as it was
    // stored (15 becomes "CH-000015"), and in 2 the bank code. Filter 3 takes the value range,
    // both ends included.
    if (f.filtro == 1) {
        CondicaoIgual(sql, p, u"p.docto", u"d", DoctoChequePagar(f.codigo));
    } else if (f.filtro == 2) {
        CondicaoIgual(sql, p, u"h.banco", u"b", f.codigo);
    } else if (f.filtro == 3) {
        sql += QStringLiteral(" AND p.valor BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), moeda(f.v1)});
        p.append({QStringLiteral("v2"), moeda(f.v2)});
    }
    return sql + QStringLiteral(" ORDER BY p.vencto, c.nome");
}

void VinculadosCheque(int codigo, TQuery *q)
{
    // codigo is the code of the cheque's own payable, as returned by LancaChequePagar. The
    // documents are found in any position.
    SQL_Consulta(QStringLiteral("SELECT p.docto, p.parcela, p.vencto, p.valorab, c.nome FROM pagar p "
                                "LEFT JOIN cliente c ON c.codigo = p.resp WHERE p.cheque = :c ORDER BY p.vencto, p.codigo"),
                 {{QStringLiteral("c"), codigo}}, q);
}

// ---- names and the state check of the screens -------------------------------------

QString NomeCadastroFinanc(const QString &cadastro, int codigo)
{
    // The table name is pasted into the SQL, so it may only come from this fixed map; the caller's
    // text is just a key. An unknown key or a code of 0 or less gives an empty name without a
    // query. To support another register, add it here.
    static const QHash<QString, QString> tabelas = {{QStringLiteral("cliente"), QStringLiteral("cliente")},
                                                    {QStringLiteral("portador"), QStringLiteral("portador")},
                                                    {QStringLiteral("admc"), QStringLiteral("admc")},
                                                    {QStringLiteral("chpagb"), QStringLiteral("chpagb")},
                                                    {QStringLiteral("vendedor"), QStringLiteral("at_funario")}};
    const QString tabela = tabelas.value(cadastro);
    if (tabela.isEmpty() || codigo <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM ") + tabela + QStringLiteral(" WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                 &q);
    return q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
}

namespace {
ValidadorUF &validadorUF()
{
    // A static inside the function is built on first use, so the check can be registered during
    // program start-up without depending on the order in which files are initialised.
    static ValidadorUF v;
    return v;
}
}  // namespace

void SetValidadorUF(ValidadorUF v) { validadorUF() = std::move(v); }

int ValidaUFFinanc(const QString &uf)
{
    // Until SetValidadorUF has installed a function, any state code gets 1; calling an empty
    // std::function would throw instead.
    return validadorUF() ? validadorUF()(uf) : 1;
}
