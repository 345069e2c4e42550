/*
 * Keeps a registry of C++ routines under lower-case names and runs them for tStoredProc. ExecProc
 * looks the routine up, converts the positional values to the declared types and hands them to the
 * body in a ChamadaRotina, whose helpers run SQL on the same TDados. Outputs come back into
 * valores_, the status into retorno_ and rows into the component's own resultado_. The registry is
 * shared under g_mutex, held for a lookup or a change but not while a body runs. Set the procedure
 * name before its parameters, since naming it clears them.
 */
#include "frame/db/StoredProc.h"

#include "frame/db/Dados.h"
#include "frame/db/Executor.h"
#include "frame/db/SqlErro.h"
#include "frame/db/TabelasFrame.h"

#include <QMutex>
#include <QSqlRecord>
#include <QMutexLocker>
#include <map>
#include <mutex>

namespace {

QMutex g_mutex;

std::map<QString, RotinaArmazenada> &mapa()
{
    static std::map<QString, RotinaArmazenada> m;
    return m;
}

void garanteRotinasDoFrame()
{
    static std::once_flag once;
    // Ends in RegistraRotina, which takes g_mutex itself, so callers must come here before they
    // lock: a QMutex is not recursive and would deadlock.
    std::call_once(once, [] { RegistraRotinasDoFrame(); });
}

QVariant coage(const ParametroRotina &p, const QVariant &v)
{
    // A NULL of whatever declared type becomes an invalid QVariant, which the body sees through
    // Nulo().
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (p.tipo) {
    case TipoParametro::Texto: {
        // Currency is written with four decimals before the cut. With tamanho 3, "abcde" becomes
        // "abc"; tamanho 0 cuts nothing.
        QString s = v.metaType().id() == qMetaTypeId<Currency>() ? v.value<Currency>().toDecimalText(4) : v.toString();
        if (p.tamanho > 0 && s.size() > p.tamanho) s.truncate(p.tamanho);
        return s;
    }
    case TipoParametro::Inteiro:
        if (v.metaType().id() == qMetaTypeId<Currency>()) return QVariant(qlonglong(v.value<Currency>().toInt()));
        return TField::Normaliza(TipoCampo::Inteiro, v);
    case TipoParametro::Numerico: return TField::Normaliza(TipoCampo::Moeda, v);
    case TipoParametro::DataHora: return TField::Normaliza(TipoCampo::DataHora, v);
    case TipoParametro::Logico: return TField::Normaliza(TipoCampo::Logico, v);
    }
    return v;
}

} // namespace

void RegistraRotina(const QString &nome, const QVector<ParametroRotina> &parametros, CorpoRotina corpo)
{
    QMutexLocker l(&g_mutex);
    // The key is trimmed and lower-cased exactly as BuscaRotina does it, while nome keeps the
    // caller's spelling for messages and listings.
    mapa()[nome.trimmed().toLower()] = RotinaArmazenada{nome.trimmed(), parametros, std::move(corpo)};
}

const RotinaArmazenada *BuscaRotina(const QString &nome)
{
    garanteRotinasDoFrame();
    QMutexLocker l(&g_mutex);
    auto it = mapa().find(nome.trimmed().toLower());
    // The pointer is used after the lock is gone: std::map keeps an element's address when others
    // are inserted.
    return it == mapa().end() ? nullptr : &it->second;
}

QStringList RotinasRegistradas()
{
    garanteRotinasDoFrame();
    QMutexLocker l(&g_mutex);
    QStringList r;
    for (const auto &[k, v] : mapa()) r << v.nome;
    return r;
}

// --- ChamadaRotina -------------------------------------------------------------

ChamadaRotina::ChamadaRotina(TDados &d, const RotinaArmazenada &r, QVector<QVariant> valores, TDataSet &resultado)
    : dados(d), rotina(r), valores_(std::move(valores)), resultado_(resultado)
{
}

int ChamadaRotina::indice(const QString &nome) const
{
    // Declared names must start with "@", as it is added to the name sought: "codigo" and
    // "@codigo" find the same parameter. Throwing when none matches keeps a bad index away from
    // valores_.
    const QString n = nome.startsWith(QLatin1Char('@')) ? nome : QLatin1Char('@') + nome;
    for (int i = 0; i < rotina.parametros.size(); ++i)
        if (rotina.parametros[i].nome.compare(n, Qt::CaseInsensitive) == 0) return i;
    throw ESqlErro(QStringLiteral("%1: parâmetro %2 não declarado.").arg(rotina.nome, nome));
}

const QVariant &ChamadaRotina::Param(const QString &nome) const { return valores_[indice(nome)]; }

void ChamadaRotina::SetSaida(const QString &nome, const QVariant &valor) { valores_[indice(nome)] = valor; }

int ChamadaRotina::Executa(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    db_interno::Execucao e(dados, sql, params, CommandTimeout);
    return e.q().numRowsAffected();
}

qlonglong ChamadaRotina::InsereNoSqlite(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // Checked before the INSERT runs, so a refusal leaves no row behind.
    if (dados.motor() != Motor::SQLite) throw ESqlErro(QStringLiteral("%1: chave da linha inserida pedida fora do SQLite.").arg(rotina.nome), sql);
    db_interno::Execucao e(dados, sql, params, CommandTimeout);
    return e.q().lastInsertId().toLongLong();
}

QVariant ChamadaRotina::ValorUnico(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    db_interno::Execucao e(dados, sql, params, CommandTimeout);
    if (!e.q().next()) return QVariant();
    return e.q().value(0);
}

QVector<QVariant> ChamadaRotina::LinhaUnica(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    db_interno::Execucao e(dados, sql, params, CommandTimeout);
    QVector<QVariant> r;
    // the columns asked before the row: on a row the record copies its values too
    const int n = e.q().record().count();
    // An empty vector means no row; a row of NULLs still gives n elements.
    if (!e.q().next()) return r;
    r.reserve(n);
    for (int i = 0; i < n; ++i) r << e.q().value(i);
    return r;
}

TDataSet &ChamadaRotina::AbreResultado(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // The query lives only for this call, so names, types and raw values are copied into
    // resultado_, which the component keeps. With no rows the columns are still loaded.
    TQuery q(&dados);
    q.SetSQL(sql);
    q.CommandTimeout = CommandTimeout;
    for (const auto &p : params) q.Param(p.first, p.second);
    q.Open();
    QStringList nomes;
    QList<TipoCampo> tipos;
    for (int i = 0; i < q.FieldCount(); ++i) {
        nomes << q.Fields(i).FieldName();
        tipos << q.Fields(i).Tipo();
    }
    QList<QVector<QVariant>> linhas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        QVector<QVariant> l(q.FieldCount());
        for (int c = 0; c < q.FieldCount(); ++c) l[c] = q.Bruto(r, c);
        linhas << l;
    }
    resultado_.CarregaLinhas(nomes, tipos, linhas);
    return resultado_;
}

// --- tStoredProc ---------------------------------------------------------------

tStoredProc::tStoredProc(TDados *dados) : dados_(dados) { resultado_.Name = QStringLiteral("tStoredProc"); }
tStoredProc::~tStoredProc() = default;

void tStoredProc::SetProcedureName(const QString &nome)
{
    nome_ = nome.trimmed();
    valores_.clear();
    retorno_ = QVariant();
    resultado_.Close();
}

void tStoredProc::SetParam(int indice, const QVariant &valor)
{
    if (indice < 0) return;
    // Positions skipped over are filled with invalid values, which count as NULL: setting index 2
    // first gives a size of 3.
    if (valores_.size() <= indice) valores_.resize(indice + 1);
    valores_[indice] = valor;
}

void tStoredProc::SetParams(const QVariantList &valores) { valores_ = valores; }

QVariant tStoredProc::Param(int indice) const
{
    return indice >= 0 && indice < valores_.size() ? valores_[indice] : QVariant();
}

QVariant tStoredProc::ParamByName(const QString &nome) const
{
    const RotinaArmazenada *r = BuscaRotina(nome_);
    // Unlike ChamadaRotina::indice, an unknown routine or parameter gives an invalid value here,
    // not an exception.
    if (!r) return {};
    const QString n = nome.startsWith(QLatin1Char('@')) ? nome : QLatin1Char('@') + nome;
    for (int i = 0; i < r->parametros.size(); ++i)
        if (r->parametros[i].nome.compare(n, Qt::CaseInsensitive) == 0) return Param(i);
    return {};
}

void tStoredProc::Close() { resultado_.Close(); }

void tStoredProc::ExecProc()
{
    // A failed lookup is not kept: achada_ stays null, so the next call searches again and can
    // find a routine registered meanwhile.
    if (!achada_ || achadaPara_ != nome_) {
        achada_ = BuscaRotina(nome_);
        achadaPara_ = nome_;
    }
    const RotinaArmazenada *r = achada_;
    if (!r) throw ESqlErro(QStringLiteral("Não foi possível encontrar o procedimento armazenado '%1'.").arg(nome_));
    TDados &d = dados_ ? *dados_ : Dados();
    // Sized by the declaration, so surplus values are dropped and missing ones are NULL. On a
    // repeated call the earlier outputs go in again as inputs unless they are reset.
    QVector<QVariant> valores(r->parametros.size());
    for (int i = 0; i < r->parametros.size(); ++i)
        valores[i] = r->parametros[i].saida && i >= valores_.size() ? QVariant() : coage(r->parametros[i], Param(i));
    // Closed before the body runs, so a routine that opens no result does not leave the previous
    // call's rows.
    resultado_.Close();
    ChamadaRotina c(d, *r, std::move(valores), resultado_);
    c.CommandTimeout = CommandTimeout;
    r->corpo(c);
    // Reached only when the body returns: after an exception valores_ and retorno_ keep what they
    // held before the call.
    valores_ = c.valores();
    // The integer return status: fractions cut, NULL as 0.
    const QVariant &ret = c.retorno();
    retorno_ = ret.isNull() || !ret.isValid() ? QVariant(0) : QVariant(qlonglong(Currency::fromVariant(ret).toInt()));
}
