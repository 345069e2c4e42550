#include "frame/db/Executor.h"

#include "frame/core/Conversoes.h"

#include <QSqlDriver>
#include <libpq-fe.h>

#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/SqlErro.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace db_interno {

namespace {

// SQLite's declared column types are not exposed by the Qt driver: read
// from the statement handle (the driver uses the same system library).
sqlite3_stmt *stmtSqlite(const QSqlQuery &q)
{
    const QSqlResult *r = q.result();
    if (!r) return nullptr;
    QVariant h = r->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt *const *>(h.constData());
}

TipoCampo tipoPostgres(const QSqlField &f, int &precisao, int &escala)
{
    precisao = f.length() > 0 ? int(f.length()) : 0;
    escala = f.precision() > 0 ? int(f.precision()) : 0;
    const TipoCampo t = TipoPostgres(f.typeID(), int(f.length()), int(f.precision()));
    if (t != TipoCampo::Desconhecido) return t;
    switch (f.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: return TipoCampo::Inteiro;
    case QMetaType::Double: return TipoCampo::Real;
    case QMetaType::Bool: return TipoCampo::Logico;
    case QMetaType::QDate: return TipoCampo::Data;
    case QMetaType::QDateTime: return TipoCampo::DataHora;
    case QMetaType::QTime: return TipoCampo::Hora;
    case QMetaType::QByteArray: return TipoCampo::Binario;
    default: return TipoCampo::Texto;
    }
}

} // namespace

TipoCampo TipoPostgres(int oid, int tamanho, int escala)
{
    switch (oid) {
    case 16: return TipoCampo::Logico;
    case 20: case 21: case 23: case 26: return TipoCampo::Inteiro;
    case 700: case 701: return TipoCampo::Real;
    case 1700:
        // numeric(p,0) is a code or a count; numeric without typmod (sums) and
        // numeric(p,s>0) are money/quantities.
        if (tamanho > 0 && escala == 0) return TipoCampo::Inteiro;
        return TipoCampo::Moeda;
    case 1082: return TipoCampo::Data;
    case 1114: case 1184: return TipoCampo::DataHora;
    case 1083: case 1266: return TipoCampo::Hora;
    case 17: return TipoCampo::Binario;
    case 18: case 19: case 25: case 1042: case 1043: return TipoCampo::Texto;
    default: return TipoCampo::Desconhecido;
    }
}

void RecusaTextoNaoGravavel(const QString &texto)
{
    // U+0000 is a character that cannot be stored: PostgreSQL refuses it in
    // any text (the driver even cuts the statement there), and SQLite would
    // keep it where every reader stops. Nor can half of a UTF-16 pair, which
    // no UTF-8 text holds: PostgreSQL would get "?" and SQLite lose the next
    // character. Tabs, line breaks and the other control characters are
    // stored as they are (memo fields hold them).
    const char16_t *p = reinterpret_cast<const char16_t *>(texto.utf16());
    const char16_t *const fim = p + texto.size();
    for (; p < fim; ++p) {
        const char16_t c = *p;
        // one comparison for the usual characters: 1 to U+D7FF and past the pairs
        if (Q_LIKELY(char16_t(c - 1) < 0xD7FF || c >= 0xE000)) continue;
        if (c == 0)
            throw ETextoNaoGravavel(QStringLiteral("O texto informado contém um caractere nulo (código 0), que não pode "
                                                   "ser gravado na base de dados. Apague o valor e digite-o de novo."));
        if (c < 0xDC00 && p + 1 < fim && p[1] >= 0xDC00 && p[1] < 0xE000) {
            ++p;   // a whole pair: a character past U+FFFF
            continue;
        }
        throw ETextoNaoGravavel(QStringLiteral("O texto informado contém um caractere incompleto (código %1, metade de "
                                               "um par UTF-16), que não pode ser gravado na base de dados. Apague o "
                                               "valor e digite-o de novo.")
                                    .arg(QString::number(unsigned(c), 16).toUpper()));
    }
}

QString MensagemMoedaNaoGravavel(Currency valor)
{
    return QStringLiteral("O valor %1 tem mais algarismos do que a base de dados SQLite guarda com exatidão (até 15 "
                          "num valor com casas decimais) e não foi gravado. Arredonde o valor.")
        .arg(CurrToStr2(4, valor));
}

const QVariant &ValorParaBind(Motor motor, const QVariant &v, QVariant &convertido)
{
    // Most values go to the driver as they are: no copy for them.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        RecusaTextoNaoGravavel(*static_cast<const QString *>(v.constData()));
        return v;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
        return v;
    default:
        convertido = ValorParaBind(motor, v);
        return convertido;
    }
}

QVariant ValorParaBind(Motor motor, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QString>());
    const int id = v.metaType().id();
    if (id == qMetaTypeId<Currency>()) {
        const Currency c = v.value<Currency>();
        // SQLite: a number, so that comparisons with expressions stay numeric
        // (exact for the amounts the program handles); PostgreSQL: exact text.
        if (motor == Motor::SQLite) {
            if (c.raw() % Currency::Scale == 0) return QVariant(qlonglong(c.raw() / Currency::Scale));
            // A NUMERIC column of SQLite keeps a fraction as a double (a text
            // too: the engine converts it), which holds 15 significant digits
            // exactly and no more: an amount with more is refused, never
            // stored changed.
            if (!c.cabeEmReal()) throw EMoedaNaoGravavel(MensagemMoedaNaoGravavel(c));
            return QVariant(c.nearestDouble());
        }
        return QVariant(c.toDecimalText(4));
    }
    switch (id) {
    case QMetaType::QDate:
        return QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        const QDate dia = d.date();
        const QTime t = d.time();
        // "yyyy-MM-dd hh:mm:ss[.zzz]" written out: QDateTime::toString goes
        // through the calendar and the locale, a cost every bound date paid
        const int a = dia.year();
        if (!d.isValid() || a < 1000 || a > 9999)
            return QVariant(d.toString(t.msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        char16_t b[23];
        const auto dois = [&b](int i, int n) {
            b[i] = char16_t(u'0' + n / 10);
            b[i + 1] = char16_t(u'0' + n % 10);
        };
        dois(0, a / 100);
        dois(2, a % 100);
        b[4] = u'-';
        dois(5, dia.month());
        b[7] = u'-';
        dois(8, dia.day());
        b[10] = u' ';
        dois(11, t.hour());
        b[13] = u':';
        dois(14, t.minute());
        b[16] = u':';
        dois(17, t.second());
        qsizetype n = 19;
        if (const int ms = t.msec()) {
            b[19] = u'.';
            b[20] = char16_t(u'0' + ms / 100);
            dois(21, ms % 100);
            n = 23;
        }
        return QVariant(QString(reinterpret_cast<const QChar *>(b), n));
    }
    case QMetaType::QTime:
        return QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    case QMetaType::Bool:
        if (motor == Motor::SQLite) return QVariant(v.toBool() ? 1 : 0);
        return v;
    case QMetaType::QString:
        RecusaTextoNaoGravavel(*static_cast<const QString *>(v.constData()));
        return v;
    case QMetaType::QChar:
        RecusaTextoNaoGravavel(QString(v.toChar()));
        return v;
    default:
        return v;
    }
}

namespace {

const QString kPerdida = QStringLiteral("A conexão com a base de dados foi perdida (o servidor parou ou a rede caiu): "
                                        "a operação não foi concluída. A próxima operação reconecta.");

} // namespace

void GaranteConexao(TDados &dados, const QString &sql)
{
    if (dados.GaranteConexao()) return;
    throw ESqlErro(QStringLiteral("Sem conexão com a base de dados: ")
                       + MotivoFalhaConexao(dados.Config(), dados.UltimoErro()),
                   sql, dados.UltimoErro());
}

// A dead connection is closed and said in Portuguese (the driver's text
// goes to the log).
[[noreturn]] void Falha(TDados &dados, const QSqlError &e, const QString &sql)
{
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty()) msg = e.text().trimmed();
    // An SQLite file has no connection to lose.
    if (dados.motor() == Motor::PostgreSQL) FalhaPostgres(dados, msg, e.text(), e.type() == QSqlError::ConnectionError, sql);
    throw ESqlErroServidor(msg, sql, msg);
}

[[noreturn]] void FalhaPostgres(TDados &dados, const QString &texto, const QString &textoDriver, bool erroDeConexao,
                                const QString &sql)
{
    if (TDados::EhConexaoPerdida(textoDriver, erroDeConexao)) {
        // sql.err and the screen get the reason; the driver's text is in the log.
        dados.PerdeuConexao(textoDriver.trimmed());
        throw ESqlErro(kPerdida, sql, kPerdida);
    }
    throw ESqlErroServidor(texto, sql, texto);
}

QSqlQuery NovaQuery(TDados &dados)
{
    QSqlQuery q(dados.dbConnect());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

void Executa(TDados &dados, QSqlQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &params,
             int timeout)
{
    Q_UNUSED(timeout);
    GaranteConexao(dados, sql);
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const auto &p : params) {
                const QString marca = p.first.startsWith(QLatin1Char(':')) ? p.first : QLatin1Char(':') + p.first;
                q.bindValue(marca, ValorParaBind(dados.motor(), p.second));
            }
            ok = q.exec();
        }
    }
    if (!ok) Falha(dados, q.lastError(), sql);
}

Execucao::Execucao(TDados &dados, const QString &sql, const QList<QPair<QString, QVariant>> &params, int timeout)
    : Execucao(dados, sql, std::span<const QPair<QString, QVariant>>(params.constData(), size_t(params.size())), timeout)
{
}

Execucao::Execucao(TDados &dados, const QString &sql, std::span<const QPair<QString, QVariant>> params, int timeout)
{
    if (params.empty()) {
        local_.emplace(NovaQuery(dados));
        q_ = &*local_;
        Executa(dados, *local_, sql, {}, timeout);
        return;
    }
    GaranteConexao(dados, sql);
    CacheSql &cache = dados.cacheSql();
    Preparada *achada = cache.procura(sql);
    if (!achada) {
        auto nova = std::make_shared<QSqlQuery>(NovaQuery(dados));
        nova->setForwardOnly(true);
        if (!nova->prepare(sql)) Falha(dados, nova->lastError(), sql);
        achada = &cache.guarda(sql, Preparada{std::move(nova), {}});
    }
    Preparada &prep = *achada;
    guardada_ = prep.q;
    colunas_ = prep.colunas;
    q_ = guardada_.get();
    QStringList &marcas = prep.marcas;
    if (size_t(marcas.size()) != params.size()) marcas = QStringList(qsizetype(params.size()));
    const Motor motor = dados.motor();
    QVariant convertido;
    for (size_t i = 0; i < params.size(); ++i) {
        const QString &nome = params[i].first;
        QString &marca = marcas[qsizetype(i)];
        if (nome.startsWith(QLatin1Char(':'))) {
            if (marca != nome) marca = nome;
        } else if (marca.size() != nome.size() + 1 || QStringView(marca).mid(1) != nome) {
            marca = QLatin1Char(':') + nome;
        }
        q_->bindValue(marca, ValorParaBind(motor, params[i].second, convertido));
    }
    if (!q_->exec()) {
        const QSqlError e = q_->lastError();
        // A statement prepared before a change of the table may be stale:
        // the next use prepares it again.
        cache.esquece(sql);
        q_ = nullptr;
        guardada_.reset();
        colunas_.reset();
        Falha(dados, e, sql);
    }
    if (motor == Motor::PostgreSQL && !q_->isSelect()) TerminaResultadoPostgres(*q_);
}

pg_conn *ConexaoPostgres(const QSqlDriver *driver)
{
    const QVariant h = driver ? driver->handle() : QVariant();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0)) return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

void TerminaResultadoPostgres(QSqlQuery &q)
{
    PGconn *pg = ConexaoPostgres(q.driver());
    if (pg && PQtransactionStatus(pg) == PQTRANS_ACTIVE)
        while (PGresult *r = PQgetResult(pg)) PQclear(r);
}

Preparada *CacheSql::procura(const QString &sql)
{
    if (ultima != preparadas.end()) {
        const QString &k = ultima->first;
        if ((k.constData() == sql.constData() && k.size() == sql.size()) || k == sql) return &ultima->second;
    }
    for (auto it : recentes)
        if (it != preparadas.end() && it->first.constData() == sql.constData() && it->first.size() == sql.size()) {
            ultima = it;
            return &it->second;
        }
    auto it = preparadas.find(sql);
    if (it == preparadas.end()) return nullptr;
    ultima = it;
    lembra(it);
    return &it->second;
}

void CacheSql::lembra(std::map<QString, Preparada>::iterator it)
{
    recentes[size_t(proximaRecente)] = it;
    proximaRecente = (proximaRecente + 1) % kRecentes;
}

Preparada &CacheSql::guarda(const QString &sql, Preparada p)
{
    if (preparadas.size() >= 128) limpa();
    ultima = preparadas.emplace(sql, std::move(p)).first;
    lembra(ultima);
    return ultima->second;
}

void CacheSql::esquece(const QString &sql)
{
    auto it = preparadas.find(sql);
    if (it == preparadas.end()) return;
    if (it == ultima) ultima = preparadas.end();
    for (auto &r : recentes)
        if (r == it) r = preparadas.end();
    preparadas.erase(it);
}

Execucao::~Execucao()
{
    // A kept query that read rows must let go of them (SQLite holds a read
    // lock until then); one that wrote nothing needs no finishing.
    if (q_ && !local_ && q_->isSelect()) q_->finish();
}

void LeColunas(Motor motor, QSqlQuery &q, ColunasDeclaradas &d)
{
    if (d.lidas) return;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    d.colunas = QVector<ColunaLida>(n);
    d.fixos.clear();
    sqlite3_stmt *stmt = motor == Motor::SQLite ? stmtSqlite(q) : nullptr;
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        ColunaLida &c = d.colunas[i];
        c.nome = f.name();
        if (motor == Motor::PostgreSQL) {
            c.tipo = tipoPostgres(f, c.precisao, c.escala);
            // CHAR(n) comes blank-padded from PostgreSQL and unpadded
            // from SQLite: read it unpadded on both.
            if (f.typeID() == 1042) d.fixos << i;
        } else {
            const char *dt = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
            if (dt && *dt) c.tipo = TField::TipoDeclarado(QString::fromUtf8(dt), &c.precisao, &c.escala);
        }
    }
    d.lidas = true;
}

void AparaFixos(QVector<QVariant> &linha, const QVector<int> &fixos)
{
    for (int i : fixos) {
        if (linha[i].isNull()) continue;
        QString s = linha[i].toString();
        qsizetype fim = s.size();
        while (fim > 0 && s[fim - 1] == QLatin1Char(' ')) --fim;
        if (fim != s.size()) linha[i] = QVariant(s.left(fim));
    }
}

void LeLinhas(Motor motor, QSqlQuery &q, QVector<ColunaLida> &colunas, std::vector<QVector<QVariant>> &linhas,
              ColunasDeclaradas *declaradas)
{
    ColunasDeclaradas lidas;
    ColunasDeclaradas &d = declaradas ? *declaradas : lidas;
    LeColunas(motor, q, d);
    colunas = d.colunas;
    const int n = int(colunas.size());
    const QVector<int> &fixos = d.fixos;
    while (q.next()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i) linha[i] = q.value(i);
        AparaFixos(linha, fixos);
        linhas.push_back(std::move(linha));
    }
    if (motor == Motor::PostgreSQL) TerminaResultadoPostgres(q);
    InfereTipos(colunas, linhas);
}

void InfereTipos(QVector<ColunaLida> &colunas, const std::vector<QVector<QVariant>> &linhas)
{
    const int n = int(colunas.size());
    // Expression columns on SQLite carry no declared type: take the kind of
    // the first non-null value.
    for (int i = 0; i < n; ++i) {
        ColunaLida &c = colunas[i];
        if (c.tipo != TipoCampo::Desconhecido) continue;
        for (const auto &l : linhas) {
            const QVariant &v = l[i];
            if (v.isNull()) continue;
            switch (v.metaType().id()) {
            case QMetaType::Int: case QMetaType::LongLong:
                // a sum of money stored as whole numbers in its first rows is
                // still money: one fractional value makes the column real
                c.tipo = TipoCampo::Inteiro;
                for (const auto &outra : linhas)
                    if (outra[i].metaType().id() == QMetaType::Double) {
                        c.tipo = TipoCampo::Real;
                        break;
                    }
                break;
            case QMetaType::Double: c.tipo = TipoCampo::Real; break;
            case QMetaType::QByteArray: c.tipo = TipoCampo::Binario; break;
            default: {
                // HighPrecision gives numbers as text: keep them numbers, but
                // only when every value of the column reads as one (a CASE
                // giving '0' or 'D' is text).
                bool inteiros = true, numeros = true;
                for (const auto &outra : linhas) {
                    const QVariant &w = outra[i];
                    if (w.isNull()) continue;
                    const QString s = w.toString();
                    bool ok = false;
                    if (inteiros) s.toLongLong(&ok);
                    // digits led by a zero are a code ("01", "00"): SQLite
                    // never writes a number so
                    if (ok && s.size() > 1 && s.at(0) == QLatin1Char('0')) {
                        numeros = false;
                        break;
                    }
                    if (!ok) {
                        inteiros = false;
                        // digits too many for a whole number are a code (an access key)
                        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
                            numeros = false;
                            break;
                        }
                        s.toDouble(&ok);
                        if (!ok || s.isEmpty()) { numeros = false; break; }
                    }
                }
                c.tipo = !numeros ? TipoCampo::Texto : inteiros ? TipoCampo::Inteiro : TipoCampo::Real;
            }
            }
            break;
        }
        if (c.tipo == TipoCampo::Desconhecido) c.tipo = TipoCampo::Texto;
    }
}

} // namespace db_interno
