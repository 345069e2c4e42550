/*
 * Builds the service report in two steps: a query gathers orders, items and execution records,
 * then each row is judged in C++ and stored in a temporary table. StatusServico and Prazo work on
 * an ExecucaoServico filled from the current row, with missing dates turned into invalid QDateTime
 * values so that validity is the only test they need. The caller receives a SELECT over that
 * table, already filtered by status, so the table must still exist when the statement is run.
 */
#include "sales/documento/AnaliticoServicos.h"

#include "sales/documento/FracoesServico.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

namespace {

// The order's promised time is kept as 01/01/1900 00:01 when there is none.
const QDateTime kSemPrevisao(QDate(1900, 1, 1), QTime(0, 1));
constexpr qint64 kAlertaSegundos = 15 * 60;

// Null, invalid and placeholder dates all come out invalid. The comparison is strict, so
// 01/01/1900 00:01 itself counts as no date.
QDateTime DataHora(const TField &f)
{
    if (f.IsNull()) return {};
    const QDateTime d = f.AsDateTime();
    return d.isValid() && d > kSemPrevisao ? d : QDateTime();
}

// An invalid date is bound as a null that still carries the date-time type, not as an untyped
// null.
QVariant DataOuNulo(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }

// "E" past the promised time, "A" within its last 15 minutes, else `antes`;
// an order without a promised time is `antes`.
QChar Prazo(const ExecucaoServico &x, const QDateTime &agora, QChar antes)
{
    // With a promise of 10:00:00, 09:44:59 keeps `antes`, 09:45:00 gives "A", 10:00:00 is still
    // "A" with 0 seconds left, and 10:00:01 gives "E". The late test must come first, because
    // secsTo turns negative after the promise and would also pass the alert test.
    if (!x.previsto.isValid()) return antes;
    if (agora > x.previsto) return u'E';
    if (agora.secsTo(x.previsto) <= kAlertaSegundos) return u'A';
    return antes;
}

// The team of a fraction: "<< N/D >>" when the product has no standard
// duration for it, the executor's name, or "Nao Informado".
QString Equipe(bool duracao, int funario, const QString &nome)
{
    if (!duracao) return QStringLiteral("<< N/D >>");
    return funario > 0 && !nome.trimmed().isEmpty() ? nome.trimmed() : QStringLiteral("Nao Informado");
}

} // namespace

QStringList OpcoesStatusServicos()
{
    return {QStringLiteral("Todos"), QStringLiteral("Não iniciados"), QStringLiteral("Concluído"), QStringLiteral("Em Andamento"),
            QStringLiteral("Alerta"), QStringLiteral("Atrasado")};
}

QString LetraStatusServicos(const QString &opcao)
{
    static const char *const letras[] = {"", "I", "C", "F", "A", "E"};
    const qsizetype i = OpcoesStatusServicos().indexOf(opcao);
    return i < 0 ? QString() : QString::fromLatin1(letras[i]);
}

// Decides first whether work has begun, then which fractions count towards the end. Conclusion is
// tested before the deadline, so an item finished after its promised time is "C" and not "E".
QChar StatusServico(const ExecucaoServico &x, const QDateTime &agora)
{
    const bool e1 = x.funario1 > 0, e2 = x.funario2 > 0;
    const bool fim1 = x.fim1.isValid(), fim2 = x.fim2.isValid();
    // An item not yet started can still be in alert or late, but only while one of its ends is
    // missing. With both ends recorded it stays "I" whatever the time.
    const bool aberta = !fim1 || !fim2;
    // nothing under way: no executor, or neither fraction started
    if ((!e1 && !e2) || (!x.inicio1.isValid() && !x.inicio2.isValid())) return aberta ? Prazo(x, agora, u'I') : u'I';
    // With two executors both ends are required, whatever standard durations the product has.
    if (e1 && e2) return fim1 && fim2 ? u'C' : Prazo(x, agora, u'F');
    // Only the first fraction has a standard duration, so its executor and its end alone decide.
    // With executor 1 set and fim1 recorded the item is "C" even though fim2 is empty.
    if (x.duracao1 && !x.duracao2) {
        if (!e1) return u'I';
        return fim1 ? u'C' : Prazo(x, agora, u'F');
    }
    // The mirror case: the second fraction alone decides, and without its executor the item counts
    // as not started.
    if (x.duracao2 && !x.duracao1) {
        if (!e2) return u'I';
        return fim2 ? u'C' : Prazo(x, agora, u'F');
    }
    return e1 && fim1 && e2 && fim2 ? u'C' : Prazo(x, agora, u'F');
}

QString RotuloFracaoServico(int fracao)
{
    const QString s = (fracao == 2 ? tConfig::SeFracao2() : tConfig::SeFracao1()).trimmed();
    return s.isEmpty() ? QString::number(fracao) : s;
}

QString MontaAnaliticoServicos(const ParametrosAnaliticoServicos &par)
{
    // Both days are included in full, from 00:00:00 of the first to 23:59:59 of the last.
    ParametrosSql p = {{QStringLiteral("ini"), QDateTime(par.inicio, QTime(0, 0))},
                       {QStringLiteral("fim"), QDateTime(par.fim, QTime(23, 59, 59))}};
    QString onde;
    // Adds the condition and its parameter together, so the SQL text and the bound list cannot
    // drift apart. A code of 0 adds neither.
    const auto filtra = [&](qint64 codigo, const char *condicao, const char *nome) {
        if (codigo == 0) return;
        onde += QString::fromLatin1(condicao);
        p.append({QString::fromLatin1(nome), codigo});
    };
    if (!par.todasFiliais) filtra(SessaoAtual().codFilial, " AND d.codfil = :codfil", "codfil");
    filtra(par.cliente, " AND d.resp = :cli", "cli");
    // Matches the executor of either fraction; the name :fun appears twice in the text but is
    // bound once.
    filtra(par.funario, " AND (f.funario = :fun OR f.funario2 = :fun)", "fun");
    filtra(par.servico, " AND i.codprod = :srv", "srv");
    // The parameter is a model code while itemse keeps the model's name, so the subquery
    // translates one into the other.
    filtra(par.modelo, " AND it.modelo = (SELECT t.nome FROM itemsetipo t WHERE t.codigo = :modelo)", "modelo");
    TQuery q;
    // Execution records, vehicles and executors come through left joins, so an item nobody has
    // taken yet still gives a row. Orders and items at position "C" are left out, while a null
    // position is kept thanks to the COALESCE. The extra conditions enter at %1, before the ORDER
    // BY.
    SQL_Consulta(QStringLiteral("SELECT d.codigo, d.comanda, d.itemse, d.vendor, i.seq, it.placa, it.modelo, d.emissao, d.previsto, "
                                "i.codprod, e.nome AS servico, f.seq AS seqexec, d.posicao, f.funario, f1.nome AS nome1, f.funario2, "
                                "f2.nome AS nome2, f.dtinifracao, f.dtfimfracao, f.dtinifracao2, f.dtfimfracao2, e.temposerv, "
                                "e.temposerv2 FROM davpre d JOIN davpre_i i ON i.codigo = d.codigo "
                                "JOIN estoque e ON e.codigo = i.codprod AND e.tipo = '09' "
                                "LEFT JOIN davpre_if f ON f.codigo = i.codigo AND f.seq = i.seq "
                                "LEFT JOIN itemse it ON it.codigo = d.itemse LEFT JOIN at_funario f1 ON f1.codigo = f.funario "
                                "LEFT JOIN at_funario f2 ON f2.codigo = f.funario2 WHERE COALESCE(d.posicao, '') <> 'C' "
                                "AND COALESCE(i.posicao, '') <> 'C' AND d.emissao BETWEEN :ini AND :fim%1 ORDER BY d.codigo, i.seq")
                     .arg(onde),
                 p, &q);

    const QString tabela = SQL_NomeTabelaTemp() + QStringLiteral("AnServ");
    // One arg call fills every %1 in the column list with the database's own date-time type.
    const QString hora = Dialeto::tipoDataHora();
    SQL_Executa(Dialeto::criaTemporaria(
        tabela, QStringLiteral("codigo INTEGER, comanda INTEGER, itemse INTEGER, vendor INTEGER, seq INTEGER, placa VARCHAR(20), "
                               "modelo VARCHAR(60), emissao %1, previsto %1, codprod INTEGER, servico VARCHAR(100), seqexec INTEGER, "
                               "posicao VARCHAR(1), funario1 INTEGER, equipe1 VARCHAR(60), previsto1 %1, funario2 INTEGER, "
                               "equipe2 VARCHAR(60), previsto2 %1, inicio1 %1, fim1 %1, inicio2 %1, fim2 %1, temposerv %1, "
                               "temposerv2 %1, status VARCHAR(1)")
                    .arg(hora)));
    // Fixed once before the loop, so that all rows are judged at the same instant however long the
    // fill takes.
    const QDateTime agora = par.agora.isValid() ? par.agora : QDateTime::currentDateTime();
    // Keeps a null code null in the work table instead of storing a number in its place.
    const auto inteiro = [&](const char *c) {
        const TField &f = q.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(f.AsInteger());
    };
    const auto texto = [&](const char *c) { return QVariant(q.FieldByName(QString::fromLatin1(c)).AsString().trimmed()); };
    const auto dataHora = [&](const char *c) { return DataHora(q.FieldByName(QString::fromLatin1(c))); };
    const QString insere = QStringLiteral("INSERT INTO %1 (codigo, comanda, itemse, vendor, seq, placa, modelo, emissao, previsto, "
                                          "codprod, servico, seqexec, posicao, funario1, equipe1, previsto1, funario2, equipe2, previsto2, "
                                          "inicio1, fim1, inicio2, fim2, temposerv, temposerv2, status) VALUES (:c, :com, :se, :vend, "
                                          ":seq, :pl, :mod, :em, :prev, :prod, :srv, :sx, :pos, :f1, :e1, :p1, :f2, :e2, :p2, :i1, :t1, "
                                          ":i2, :t2, :d1, :d2, :st)")
                               .arg(tabela);
    // The whole fill is one transaction, confirmed after the last row.
    TransacaoSql t;
    for (q.First(); !q.Eof(); q.Next()) {
        ExecucaoServico x;
        x.funario1 = q.FieldByName(QStringLiteral("funario")).AsInteger();
        x.funario2 = q.FieldByName(QStringLiteral("funario2")).AsInteger();
        x.inicio1 = dataHora("dtinifracao");
        x.fim1 = dataHora("dtfimfracao");
        x.inicio2 = dataHora("dtinifracao2");
        x.fim2 = dataHora("dtfimfracao2");
        const TField &tempo1 = q.FieldByName(QStringLiteral("temposerv")), &tempo2 = q.FieldByName(QStringLiteral("temposerv2"));
        const int minutos1 = MinutosTempoServico(tempo1.Value()), minutos2 = MinutosTempoServico(tempo2.Value());
        // Zero minutes means no standard duration. That one flag then drives the status, the "<<
        // N/D >>" team text and the null stored in temposerv.
        x.duracao1 = minutos1 > 0;
        x.duracao2 = minutos2 > 0;
        x.previsto = dataHora("previsto");
        SQL_Executa(insere,
                    {{QStringLiteral("c"), inteiro("codigo")},
                     {QStringLiteral("com"), inteiro("comanda")},
                     {QStringLiteral("se"), inteiro("itemse")},
                     {QStringLiteral("vend"), inteiro("vendor")},
                     {QStringLiteral("seq"), inteiro("seq")},
                     {QStringLiteral("pl"), texto("placa")},
                     {QStringLiteral("mod"), texto("modelo")},
                     {QStringLiteral("em"), DataOuNulo(dataHora("emissao"))},
                     {QStringLiteral("prev"), DataOuNulo(x.previsto)},
                     {QStringLiteral("prod"), inteiro("codprod")},
                     {QStringLiteral("srv"), texto("servico")},
                     {QStringLiteral("sx"), inteiro("seqexec")},
                     {QStringLiteral("pos"), texto("posicao")},
                     {QStringLiteral("f1"), inteiro("funario")},
                     {QStringLiteral("e1"), Equipe(x.duracao1, x.funario1, q.FieldByName(QStringLiteral("nome1")).AsString())},
                     {QStringLiteral("p1"), DataOuNulo(PrevisaoFracao(x.inicio1, minutos1))},
                     {QStringLiteral("f2"), inteiro("funario2")},
                     {QStringLiteral("e2"), Equipe(x.duracao2, x.funario2, q.FieldByName(QStringLiteral("nome2")).AsString())},
                     {QStringLiteral("p2"), DataOuNulo(PrevisaoFracao(x.inicio2, minutos2))},
                     {QStringLiteral("i1"), DataOuNulo(x.inicio1)},
                     {QStringLiteral("t1"), DataOuNulo(x.fim1)},
                     {QStringLiteral("i2"), DataOuNulo(x.inicio2)},
                     {QStringLiteral("t2"), DataOuNulo(x.fim2)},
                     {QStringLiteral("d1"), DataOuNulo(x.duracao1 ? tempo1.AsDateTime() : QDateTime())},
                     {QStringLiteral("d2"), DataOuNulo(x.duracao2 ? tempo2.AsDateTime() : QDateTime())},
                     {QStringLiteral("st"), QString(StatusServico(x, agora))}});
    }
    t.Confirma();

    const QString letra = LetraStatusServicos(par.status);
    // "Todos" leaves out the concluded items of finished orders
    const QString filtro = letra.isEmpty() ? QStringLiteral("NOT (COALESCE(posicao, '') = 'F' AND status = 'C')")
                                           : QStringLiteral("status = '%1'").arg(letra);
    return QStringLiteral("SELECT codigo, comanda, itemse, vendor, seq, placa, modelo, emissao, previsto, codprod, servico, seqexec, "
                          "posicao, funario1, equipe1, previsto1, funario2, equipe2, previsto2, inicio1, fim1, inicio2, fim2, "
                          "temposerv, temposerv2, status FROM %1 WHERE %2 ORDER BY codigo, seq")
        .arg(tabela, filtro);
}
