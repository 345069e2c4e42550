/*
 * Handles the requests for product changes waiting in estarq: lists them, drops them, or applies
 * them to estoque. PesquisaSolicitacoes turns the rows into SolicitacaoPreco with display texts,
 * and the other two functions read those texts back to find the request and its new value, so the
 * wording is part of the contract between them. A request with an empty campo changes the cost,
 * the sale price or the promotion; one with campo set changes a column named in
 * CamposSolicitaveis. Removing and applying each run in one transaction, confirmed after the last
 * row.
 */
#include "stock/posting/ArquivoSolicitacao.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// Looks the name up ignoring case and outer blanks, and gives null for a column not in the list.
// The pointer goes into a static list, so it stays valid after the call.
const CampoSolicitado *campoSolicitado(const QString &campo)
{
    for (const CampoSolicitado &c : CamposSolicitaveis())
        if (campo.trimmed().compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The stored value of a field change without the quotes of its literal.
QString semAspas(const QString &v)
{
    const QString s = v.trimmed();
    // Doubled quotes inside the literal become single ones, so 'D''Agua' gives D'Agua. The size
    // test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        return s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

// An invalid date gives an empty text, which is how a missing promotion date appears in the change
// log.
QString dataLog(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString(); }

// The attribute holds only because Aviso doesn't return; the callers go on to use the pointer or
// flag they have just tested.
[[noreturn]] void desconhecida(const QString &nome)
{
    Aviso(QStringLiteral("Operação desconhecida: '%1'.").arg(nome));
}

}  // namespace

// An unknown code comes back unchanged. The first letters of these texts matter, because
// PostaSolicitacoes gets the code back from them.
QString TextoTributacaoIcms(const QString &codigo)
{
    if (codigo == u"N") return QStringLiteral("Não Tributado");
    if (codigo == u"I") return QStringLiteral("Isento");
    if (codigo == u"T") return QStringLiteral("Tributado");
    if (codigo == u"F") return QStringLiteral("Subst. Tributária");
    return codigo;
}

// This is also the list of columns PostaSolicitacoes accepts for a field change. The last value of
// an entry tells how the new value is bound: true for a single letter, false for a number.
const QList<CampoSolicitado> &CamposSolicitaveis()
{
    static const QList<CampoSolicitado> campos = {
        {"situacao", "Situação", true},
        {"icms_sai", "ICMS Saída", true},
        {"lucro", "Lucro", false},
        {"comissao", "Comissão", false},
    };
    return campos;
}

QList<SolicitacaoPreco> PesquisaSolicitacoes(FiltroSolicitacao filtro, int usuario)
{
    QString sql = QStringLiteral("SELECT r.codprod, e.nome, e.venda, r.dtstatus, r.flagop, r.valor, r.dt1, r.dt2, r.campo, "
                                 "r.valorcampo, r.coduser, u.nome AS nomeuser FROM estarq r "
                                 "INNER JOIN %1 e ON e.codigo = r.codprod INNER JOIN usuario u ON u.codigo = r.coduser WHERE 1 = 1")
                      .arg(SQL_TabelaEstoque());
    ParametrosSql p;
    // Indexed by the filter's value, so the order must follow the enum; the null entry is for the
    // general filter, which adds no condition.
    static const char *kinds[] = {nullptr, "C", "V", "P"};
    if (filtro != SolicitacaoGeral) {
        sql += QStringLiteral(" AND r.flagop = :f");
        p.append({QStringLiteral("f"), QString::fromLatin1(kinds[filtro])});
    }
    // Zero or a negative user lists the requests of all users.
    if (usuario > 0) {
        sql += QStringLiteral(" AND r.coduser = :u");
        p.append({QStringLiteral("u"), usuario});
    }
    sql += QStringLiteral(" ORDER BY e.nome, r.codigo");
    TQuery q;
    if (SQL_Consulta(sql, p, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    QList<SolicitacaoPreco> r;
    // There is no First() here: the loop relies on SQL_Consulta leaving the query on its first
    // row.
    for (; !q.Eof(); q.Next()) {
        SolicitacaoPreco s;
        s.codprod = q.Fields(0).AsInteger();
        s.nome = q.Fields(1).AsString().trimmed();
        s.vendaAtual = q.Fields(2).AsCurrency();
        s.dtStatus = q.Fields(3).AsDateTime();
        const QString flag = q.Fields(4).AsString().trimmed().toUpper();
        // A null date leaves the member at its default, and applying the request then writes null
        // again.
        if (!q.Fields(6).IsNull()) s.dt1 = q.Fields(6).AsDateTime();
        if (!q.Fields(7).IsNull()) s.dt2 = q.Fields(7).AsDateTime();
        s.campo = q.Fields(8).AsString().trimmed();
        s.codUser = q.Fields(10).AsInteger();
        s.usuario = QStringLiteral("%1.%2").arg(s.codUser).arg(q.Fields(11).AsString().trimmed());
        if (!s.campo.isEmpty()) {
            const CampoSolicitado *c = campoSolicitado(s.campo);
            // A column outside the list is still shown, under its own name, although
            // PostaSolicitacoes would refuse it.
            s.operacao = c ? QString::fromUtf8(c->rotulo) : s.campo;
            const QString v = semAspas(q.Fields(9).AsString());
            // The stored value isn't looked at for situacao: the text is fixed, and applying it
            // writes its first letter, I.
            if (s.campo.compare(QLatin1String("situacao"), Qt::CaseInsensitive) == 0)
                s.valor = QStringLiteral("Inativo");
            else if (s.campo.compare(QLatin1String("icms_sai"), Qt::CaseInsensitive) == 0)
                s.valor = TextoTributacaoIcms(v.toUpper());
            else
                s.valor = v;
        } else {
            // The initials of these labels must stay C, V and P, since the functions below recover
            // flagop from the first letter of operacao.
            s.operacao = flag == u"C"   ? QStringLiteral("Custo")
                         : flag == u"V" ? QStringLiteral("Venda")
                         : flag == u"P" ? QStringLiteral("Promoção")
                                        : flag;
            s.valor = CurrToStr2(q.Fields(5).AsCurrency(), 2);
        }
        r << s;
    }
    return r;
}

// A field request is found by product and column, a price request by product, kind and amount, so
// duplicates that agree in these go together. The amount is parsed back from the text the list
// shows.
void RemoveSolicitacoes(const QList<SolicitacaoPreco> &linhas)
{
    TransacaoSql t;
    for (const SolicitacaoPreco &s : linhas) {
        if (!s.campo.isEmpty())
            SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND campo = :campo"),
                        {{QStringLiteral("c"), s.codprod}, {QStringLiteral("campo"), s.campo}}, true, 60);
        else
            SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND flagop = :f AND valor = :v"),
                        {{QStringLiteral("c"), s.codprod},
                         {QStringLiteral("f"), s.operacao.left(1).toUpper()},
                         {QStringLiteral("v"), QVariant::fromValue(StrToCurr2(s.valor))}},
                        true, 60);
    }
    t.Confirma();
}

void PostaSolicitacoes(const QList<SolicitacaoPreco> &linhas)
{
    TransacaoSql t;
    const QString agora = Dados().dialeto().agora();
    for (const SolicitacaoPreco &s : linhas) {
        // Read again for each request, before anything is written for it, because the log needs
        // the old values. With two requests for the same column of one product, the second logs
        // the first one's result as its old value.
        TQuery atual;
        SQL_Consulta(QStringLiteral("SELECT * FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), s.codprod}}, &atual, 60);
        if (atual.IsEmpty())
            Aviso(QStringLiteral("Registro não encontrado."));
        const auto anterior = [&](const QString &campo) { return atual.FieldByName(campo).AsString().trimmed(); };
        if (s.campo.isEmpty()) {
            // Taken from the label, so "Venda" gives V. Another letter stops the run before this
            // request is deleted or logged.
            const QString flag = s.operacao.left(1).toUpper();
            if (flag != u"V" && flag != u"C" && flag != u"P")
                desconhecida(s.operacao);
            const Currency valor = StrToCurr2(s.valor);
            SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND flagop = :f AND valor = :v"),
                        {{QStringLiteral("c"), s.codprod}, {QStringLiteral("f"), flag}, {QStringLiteral("v"), QVariant::fromValue(valor)}},
                        true, 60);
            if (flag == u"V") {
                est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("venda"),
                                CurrToStr2(atual.FieldByName(QStringLiteral("VENDA")).AsCurrency(), 2), CurrToStr2(valor, 2));
                est_AtuVendaEstoque(s.codprod, 0, valor);
            } else if (flag == u"C") {
                est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("CUSTO"),
                                CurrToStr2(atual.FieldByName(QStringLiteral("CUSTO")).AsCurrency(), 2), CurrToStr2(valor, 2));
                est_AtuCustoEstoque(s.codprod, valor);
            } else {
                // Drops the seconds, so 14:30:45 is stored as 14:30:00, the same precision the log
                // text shows.
                const auto minuto = [](const QDateTime &d) {
                    return d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())) : QDateTime();
                };
                const QDateTime d1 = minuto(s.dt1), d2 = minuto(s.dt2);
                const auto dataAnt = [&](const QString &c) {
                    return atual.FieldByName(c).IsNull() ? QString() : dataLog(atual.FieldByName(c).AsDateTime());
                };
                est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("PROMOCDT1"), dataAnt(QStringLiteral("PROMOCDT1")),
                                dataLog(d1));
                est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("PROMOCDT2"), dataAnt(QStringLiteral("PROMOCDT2")),
                                dataLog(d2));
                est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("PROMOCV"),
                                CurrToStr2(atual.FieldByName(QStringLiteral("PROMOCV")).AsCurrency(), 2), CurrToStr2(valor, 2));
                // The promotion is written here directly, with the user and time of the change. A
                // date that isn't valid is bound as null and clears the column. The current time
                // is an SQL expression, so it goes into the text instead of being bound.
                SQL_Executa(QStringLiteral("UPDATE estoque SET promocdt1 = :d1, promocdt2 = :d2, promocv = :v, alterado = %1, "
                                           "useratu = :u WHERE codigo = :c")
                                .arg(agora),
                            {{QStringLiteral("d1"), d1.isValid() ? QVariant(d1) : QVariant()},
                             {QStringLiteral("d2"), d2.isValid() ? QVariant(d2) : QVariant()},
                             {QStringLiteral("v"), QVariant::fromValue(valor)},
                             {QStringLiteral("u"), SessaoAtual().codUsuario},
                             {QStringLiteral("c"), s.codprod}},
                            true, 60);
            }
            // Price requests end here; the rest of the loop deals only with field changes.
            continue;
        }
        // a field change: only the columns the pricing screens file, the
        // value bound by the column's kind (never pasted into the statement)
        const CampoSolicitado *c = campoSolicitado(s.campo);
        if (!c)
            desconhecida(s.campo);
        // The column name is pasted into the UPDATE, so it is taken from the fixed list and not
        // from the request's own text.
        const QString coluna = QString::fromLatin1(c->campo);
        QVariant novo;
        QString textoNovo;
        if (c->letra) {
            QString letra = s.valor.trimmed().left(1).toUpper();
            // Undoes the display text of the tax code: "Subst. Tributária" starts with S, but its
            // code is F. The other texts already start with their code, as "Isento" does with I.
            if (letra == u"S") letra = QStringLiteral("F");
            novo = letra;
            textoNovo = letra;
        } else {
            bool ok = false;
            // A decimal point is turned into a comma before parsing, so 12.5 is read as 12,5. Text
            // that is no number stops the run before this request is logged or deleted.
            const Currency v = StrToCurr2(s.valor.trimmed().replace(u'.', u','), &ok);
            if (!ok)
                Aviso(QStringLiteral("Valor inválido para gravação: %1").arg(s.valor));
            novo = QVariant::fromValue(v);
            textoNovo = s.valor.trimmed();
        }
        est_GravaLogCad(s.codprod, QStringLiteral("ESTOQUE"), coluna.toUpper(), anterior(coluna.toUpper()), textoNovo);
        // Uses campo as it came from the request, not the list's spelling, so that it matches the
        // text stored in estarq. Other requests for the same product and column go too.
        SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND campo = :campo"),
                    {{QStringLiteral("c"), s.codprod}, {QStringLiteral("campo"), s.campo}}, true, 60);
        SQL_Executa(QStringLiteral("UPDATE estoque SET %1 = :v, alterado = %2, useratu = :u WHERE codigo = :c").arg(coluna, agora),
                    {{QStringLiteral("v"), novo}, {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), s.codprod}},
                    true, 60);
    }
    // Reached only when no request was refused, since a refusal leaves the function earlier.
    t.Confirma();
}
