/*
 * Files pending product changes in estarq, writes extra product columns in estout and answers
 * small lookups for stock screens. The filing routines delete the earlier matching row before
 * inserting, so a new request replaces the old one. Column names and values that must go into the
 * SQL text pass through the checks in the unnamed namespace first; the rest is bound as
 * parameters. The default rate is the one state kept between calls, and it lasts until
 * est_LimpaAliquotaPadrao drops it.
 */
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QRegularExpression>

namespace {

// -1 means not read yet; a value above 0 is the cached code for the whole process.
int g_aliquotaPadrao = -1;

// Judges the trimmed text, so a caller must also write the trimmed text into its SQL.
bool identificador(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s.trimmed()).hasMatch();
}

// An SQL literal the caller made: a quoted text without stray quotes, a
// number, NULL, or one of the date literals of the SQL layer.
bool literal(const QString &v)
{
    // Accepts exactly three forms: NULL in any case, a plain number and a quoted text. "-12.50"
    // passes, while "12,50", ".5" and "1e3" do not.
    const QString s = v.trimmed();
    if (s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return true;
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (numero.match(s).hasMatch()) return true;
    // Doubled quotes are removed from the inside before looking for a single one: 'D''AGUA' leaves
    // DAGUA and passes, 'D'AGUA' still holds a quote and is refused. The size test keeps a lone
    // quote from counting as both ends.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        return !s.mid(1, s.size() - 2).remove(QStringLiteral("''")).contains(QLatin1Char('\''));
    return false;
}

// Callers go on as if the value were good, so they rely on MsgAlertaAborta not returning.
void exigeLiteral(const QString &v)
{
    if (!literal(v)) MsgAlertaAborta(QStringLiteral("Valor inválido para gravação: %1").arg(v));
}

} // namespace

// The value is checked before the delete, so a refused value leaves the row already filed in
// place. The delete does not look at the user: a second user's change of the same column replaces
// the first one's.
void est_ArquivaCampo(int codigo, const QString &campo, const QString &valorCampo)
{
    exigeLiteral(valorCampo);
    const QString c = campo.trimmed();
    SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND campo = :campo"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("campo"), c}}, true, 60);
    // The two-text form of arg() fills both places in one pass, so a "%1" inside the value stays
    // as it is. Chained arg() calls would replace it.
    SQL_Executa(QStringLiteral("INSERT INTO estarq (codigo, codprod, coduser, dtstatus, flagop, valorcampo, campo, valor) "
                               "VALUES (:k, :c, :u, %1, 'O', %2, :campo, 0)")
                    .arg(Dados().dialeto().agora(), valorCampo.trimmed()),
                {{QStringLiteral("k"), SQL_PegaNumero(QStringLiteral("ESTARQ"))},
                 {QStringLiteral("c"), codigo},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("campo"), c}},
                true, 60);
}

void est_ArquivaSolicitacao(int codigo, const QString &flagOp, Currency valorPedido, const QDateTime &dt1, const QDateTime &dt2)
{
    // the sheet keeps cents on every engine: the request file shows, matches
    // and posts the amount as filed
    const Currency valor = valorPedido.rounded(2);
    // Tested after rounding, so 0.004 becomes 0.00 and is refused as well.
    if (valor.isZero())
        MsgAlertaAborta(QStringLiteral("Valor não informado na solicitação para arquivamento do processo.\n"
                                       "Não é possível continuar."));
    const QString flag = flagOp.trimmed().toUpper();
    const bool promocao = flag == QLatin1String("P");
    // Drops the seconds: 08:30:45 is filed as 08:30:00.
    const auto minuto = [](const QDateTime &d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); };
    SQL_Executa(QStringLiteral("DELETE FROM estarq WHERE codprod = :c AND coduser = :u AND flagop = :f"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("f"), flag}},
                true, 60);
    // Only a "P" request files its period; for other kinds dt1 and dt2 are ignored and stored as
    // null.
    SQL_Executa(QStringLiteral("INSERT INTO estarq (codigo, codprod, coduser, dtstatus, flagop, valor, dt1, dt2) "
                               "VALUES (:k, :c, :u, %1, :f, :v, :d1, :d2)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("k"), SQL_PegaNumero(QStringLiteral("ESTARQ"))},
                 {QStringLiteral("c"), codigo},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("f"), flag},
                 {QStringLiteral("v"), QVariant::fromValue(valor)},
                 {QStringLiteral("d1"), promocao ? QVariant(minuto(dt1)) : QVariant()},
                 {QStringLiteral("d2"), promocao ? QVariant(minuto(dt2)) : QVariant()}},
                true, 60);
}

// Tries the update first and inserts only when it touched no row. The whole list is checked before
// the first statement, so one bad column or value means nothing is written. Empty lists, or lists
// of different lengths, return without writing and without a message.
void est_GravaEstout(int codigo, const QStringList &campos, const QStringList &valores)
{
    if (campos.isEmpty() || campos.size() != valores.size()) return;
    QStringList sets;
    for (int i = 0; i < campos.size(); ++i) {
        if (!identificador(campos[i])) MsgAlertaAborta(QStringLiteral("Campo inválido para gravação: %1").arg(campos[i]));
        exigeLiteral(valores[i]);
        // Name and value become SQL text here, which is why both were checked just above.
        sets << campos[i].trimmed() + QStringLiteral(" = ") + valores[i].trimmed();
    }
    const ParametrosSql p{{QStringLiteral("c"), codigo}};
    if (SQL_Executa(QStringLiteral("UPDATE estout SET %1 WHERE codigo = :c").arg(sets.join(QStringLiteral(" , "))), p, true, 60) > 0)
        return;
    QStringList nomes, vals;
    for (int i = 0; i < campos.size(); ++i) {
        nomes << campos[i].trimmed();
        vals << valores[i].trimmed();
    }
    SQL_Executa(QStringLiteral("INSERT INTO estout (codigo, %1) VALUES (:c, %2)")
                    .arg(nomes.join(QStringLiteral(" , ")), vals.join(QStringLiteral(" , "))),
                p, true, 60);
}

// Uses this machine's date at midnight, not the server's clock. est_PostaBalancoAvulso calls it
// inside its transaction, so the date is kept or dropped with the posting.
void est_AtuDataBalanco(int codigo)
{
    SQL_Executa(QStringLiteral("UPDATE estoque SET dtultbalanco = :d WHERE codigo = :c"),
                {{QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("c"), codigo}}, true, 60);
}

bool est_EmbalagemMovimentada(const QString &ean)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT razaloja FROM razaloja_emb WHERE eanemb = :e"));
    q.Param(QStringLiteral("e"), ean.trimmed());
    q.CommandTimeout = 60;
    q.Open();
    return !q.IsEmpty();
}

// Takes the lowest code with a positive rate for the session's state: with codes 3 and 7 it
// returns 3. Without one it falls back to the lowest positive code of any state.
int est_AliquotaPadrao()
{
    if (g_aliquotaPadrao < 0) {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT codigo FROM aliquota WHERE estado = :uf AND valor > 0 ORDER BY codigo"));
        q.Param(QStringLiteral("uf"), SessaoAtual().inicio.estado);
        q.Open();
        g_aliquotaPadrao = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        if (g_aliquotaPadrao <= 0) {
            q.SetSQL(QStringLiteral("SELECT codigo FROM aliquota WHERE valor > 0 AND codigo > 0 ORDER BY codigo"));
            q.Open();
            g_aliquotaPadrao = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
        }
    }
    if (g_aliquotaPadrao <= 0) {
        // Back to "not read" before the refusal, so that the next call queries again once the
        // table has been filled in.
        g_aliquotaPadrao = -1;
        MsgAlertaAborta(QStringLiteral("Tabela de alíquotas de ICMS não configurada, ou inválida."));
    }
    return g_aliquotaPadrao;
}

// Needed whenever the session's state or the aliquota table changes, since est_AliquotaPadrao does
// not notice either.
void est_LimpaAliquotaPadrao() { g_aliquotaPadrao = -1; }

// The order of the parts and the two decimals are part of the seal: changing either gives another
// text for the same product, which would no longer equal a seal already stored.
QString est_AssinaturaItem(int codigo, const QString &nome, const QString &icmsSai, Currency venda, Currency valorAliq)
{
    const QString texto = venda.toDecimalText(2) + valorAliq.toDecimalText(2) + QString::number(codigo) +
                          icmsSai.trimmed() + nome.trimmed();
    return Embaralha(texto, true).replace(QLatin1Char('|'), QLatin1Char('_')).trimmed();
}

// Only a stored "0" refuses. A type without userchk '1', a user without a movintu row and a blank
// column all give true.
bool est_MovintCheckUserRestrict(int tipo, int codUser, const QString &acao)
{
    const QString a = acao.trimmed().toUpper();
    // The action only chooses between two fixed column names, so the caller's text never enters
    // the SQL.
    QString coluna;
    if (a == QLatin1String("INS"))
        coluna = QStringLiteral("inserir");
    else if (a == QLatin1String("CAN"))
        coluna = QStringLiteral("cancelar");
    else
        MsgAlertaAborta(QStringLiteral("Flag inválida em \"est_MovintCheckUserRestrict\""));
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT f.%1 FROM movintu f INNER JOIN movint m ON m.codigo = f.codigo AND m.userchk = '1' "
                            "WHERE f.codigo = :t AND f.coduser = :u")
                 .arg(coluna));
    q.Param(QStringLiteral("t"), tipo).Param(QStringLiteral("u"), codUser);
    q.CommandTimeout = 60;
    q.Open();
    return q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("0");
}
