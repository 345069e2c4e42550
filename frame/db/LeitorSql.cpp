#include "frame/db/LeitorSql.h"

#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Executor.h"
#include "frame/db/Sql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <cstring>
#include <iterator>
#include <libpq-fe.h>
#include <exception>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace db_interno {

// One statement text of the readers on an SQLite connection: prepared once,
// run again by each reader of the same text (one at a time: a reader that
// finds it running prepares a statement of its own).
struct LeituraSqlite
{
    sqlite3_stmt *stmt = nullptr;
    bool emUso = false;
    QVector<QString> nomes;
    QVector<TipoCampo> tipos;
    QVector<int> precisoes, escalas;
    QHash<QString, int> porNome;   // upper-cased name -> column (the first of that name)
    // Whether a column declared as text gives only texts, nulls and blobs
    // (a text column keeps nothing else): not in a compound statement,
    // whose later parts may give numbers under the first part's column.
    bool textosDeclarados = true;

    ~LeituraSqlite() { finaliza(); }
    void finaliza()
    {
        if (stmt) sqlite3_finalize(stmt);
        stmt = nullptr;
    }
};

void CacheSql::fecha()
{
    limpa();
    // a reader still running keeps its entry, without the statement
    for (auto &l : leituras) l.second->finaliza();
    leituras.clear();
}

} // namespace db_interno

using db_interno::LeituraSqlite;

namespace {

sqlite3 *conexaoSqlite(TDados &d)
{
    const QVariant h = d.dbConnect().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// The name a column takes, as the Qt driver gives it: no quotes, the part
// after the last dot.
QString nomeColuna(const char *nome)
{
    QString n = QString::fromUtf8(nome ? nome : "").remove(QLatin1Char('"'));
    const qsizetype ponto = n.lastIndexOf(QLatin1Char('.'));
    return ponto < 0 ? n : n.mid(ponto + 1);
}

// A failure of a statement run through the PostgreSQL client library
// written to sql.err, as a failed consult's, and raised again as one whose
// text is already written there.
template <class F> void registraFalhaPostgres(const QString &sql, const QList<QPair<QString, QVariant>> &params, F &&f)
{
    try {
        f();
    } catch (const ESqlErro &e) {
        SQL_GravaErro(sql, params, e.erroBanco());
        if (!dynamic_cast<const ESqlErroServidor *>(&e)) throw;
        throw ESqlErroServidor(e.texto(), e.sql(), e.erroBanco(), true);
    }
}

} // namespace

struct tLeitorSql::Implementacao
{
    TDados &dados;
    QString sql;
    Motor motor;

    // SQLite
    sqlite3 *db = nullptr;
    std::shared_ptr<LeituraSqlite> leitura;
    bool propria = false;   // a statement of its own, not the kept one

    // PostgreSQL
    std::optional<db_interno::Execucao> execucao;
    db_interno::ColunasDeclaradas proprias;
    db_interno::ColunasDeclaradas *colunas = nullptr;
    QHash<QString, int> porNome;
    QVector<QVariant> linha;

    bool fim = false;

    // The last short texts of each column, as the engine gave them and
    // trimmed (SQLite), for TextoAparado.
    struct Lembrado
    {
        int tamanho = -1;
        char bruto[16];
        QString texto;
    };
    struct LembradosDaColuna
    {
        Lembrado textos[4];
        unsigned proximo = 0;
    };
    std::vector<LembradosDaColuna> lembrados;

    Implementacao(TDados &d, const QString &s) : dados(d), sql(s), motor(d.motor()) {}

    [[noreturn]] void falhaSqlite(int codigo)
    {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo)).trimmed();
        solta();
        SQL_GravaErro(sql, {}, msg);
        throw ESqlErroServidor(msg, sql, msg, true);
    }

    // Lets the statement go: reset for the next reader, or finalized when
    // it was this reader's own.
    void solta()
    {
        if (!leitura) return;
        if (propria) leitura->finaliza();
        else if (leitura->stmt) sqlite3_reset(leitura->stmt);
        leitura->emUso = false;
        leitura.reset();
    }

    sqlite3_stmt *stmt() const { return leitura->stmt; }

    void abreSqlite(const QList<QPair<QString, QVariant>> &params)
    {
        db = conexaoSqlite(dados);
        if (!db) throw ESqlErro(QStringLiteral("Sem conexão com a base de dados."), sql);
        auto &leituras = dados.cacheSql().leituras;
        auto it = leituras.find(sql);
        if (it != leituras.end() && !it->second->emUso) {
            leitura = it->second;
        } else {
            auto nova = std::make_shared<LeituraSqlite>();
            const QByteArray texto = sql.toUtf8();
            const int rc = sqlite3_prepare_v3(db, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &nova->stmt,
                                              nullptr);
            if (rc != SQLITE_OK) {
                const QString msg = QString::fromUtf8(sqlite3_errmsg(db)).trimmed();
                SQL_GravaErro(sql, params, msg);
                throw ESqlErroServidor(msg, sql, msg, true);
            }
            static const QRegularExpression composta(QStringLiteral("\\b(UNION|INTERSECT|EXCEPT)\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
            nova->textosDeclarados = !composta.match(sql).hasMatch();
            const int n = sqlite3_column_count(nova->stmt);
            nova->nomes.resize(n);
            nova->tipos.resize(n);
            nova->precisoes.resize(n);
            nova->escalas.resize(n);
            for (int i = 0; i < n; ++i) {
                nova->nomes[i] = nomeColuna(sqlite3_column_name(nova->stmt, i));
                const char *dt = sqlite3_column_decltype(nova->stmt, i);
                nova->tipos[i] = dt && *dt ? TField::TipoDeclarado(QString::fromUtf8(dt), &nova->precisoes[i], &nova->escalas[i])
                                           : TipoCampo::Desconhecido;
                const QString chave = nova->nomes[i].toUpper();
                if (!nova->porNome.contains(chave)) nova->porNome.insert(chave, i);
            }
            if (it == leituras.end()) {
                if (leituras.size() >= 64)
                    for (auto j = leituras.begin(); j != leituras.end();)
                        j = j->second->emUso ? std::next(j) : leituras.erase(j);
                leituras.emplace(sql, nova);
            } else {
                propria = true;
            }
            leitura = std::move(nova);
        }
        leitura->emUso = true;
        sqlite3_stmt *s = stmt();
        sqlite3_clear_bindings(s);
        QVariant convertido;
        for (const auto &p : params) {
            const QByteArray marca = (p.first.startsWith(QLatin1Char(':')) ? p.first : QLatin1Char(':') + p.first).toUtf8();
            const int i = sqlite3_bind_parameter_index(s, marca.constData());
            if (i <= 0) continue;
            const QVariant &v = db_interno::ValorParaBind(Motor::SQLite, p.second, convertido);
            int rc;
            if (v.isNull()) {
                rc = sqlite3_bind_null(s, i);
            } else {
                switch (v.metaType().id()) {
                case QMetaType::Int: case QMetaType::Bool: rc = sqlite3_bind_int(s, i, v.toInt()); break;
                case QMetaType::LongLong: case QMetaType::UInt: rc = sqlite3_bind_int64(s, i, v.toLongLong()); break;
                case QMetaType::Double: rc = sqlite3_bind_double(s, i, v.toDouble()); break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QString t = v.toString();
                    rc = sqlite3_bind_text16(s, i, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
                }
                }
            }
            if (rc != SQLITE_OK) falhaSqlite(rc);
        }
    }

    // A failure of the PostgreSQL path written to sql.err, as a failed consult's.
    template <class F> void registrando(const QList<QPair<QString, QVariant>> &params, F &&f)
    {
        registraFalhaPostgres(sql, params, [&] {
            try {
                f();
            } catch (const ESqlErro &) {
                execucao.reset();
                throw;
            }
        });
    }

    void abrePostgres(const QList<QPair<QString, QVariant>> &params)
    {
        registrando(params, [&] { execucao.emplace(dados, sql, params); });
        colunas = execucao->colunas() ? execucao->colunas() : &proprias;
        db_interno::LeColunas(motor, execucao->q(), *colunas);
        for (int i = 0; i < colunas->colunas.size(); ++i) {
            const QString chave = colunas->colunas[i].nome.toUpper();
            if (!porNome.contains(chave)) porNome.insert(chave, i);
        }
    }

    int tipoSqlite(int c) const { return sqlite3_column_type(leitura->stmt, c); }

    // The current SQLite value as the Qt driver gives it.
    QVariant brutoSqlite(int c) const
    {
        sqlite3_stmt *s = leitura->stmt;
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, c)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, c));
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)));
        default: return QVariant(textoSqlite(c));
        }
    }
    QString textoSqlite(int c) const
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(leitura->stmt, c));
        return QString::fromUtf8(t, sqlite3_column_bytes(leitura->stmt, c));
    }

    QVariant bruto(int c) const { return motor == Motor::SQLite ? brutoSqlite(c) : linha.value(c); }

    TipoCampo tipo(int c) const
    {
        if (motor != Motor::SQLite) return colunas->colunas[c].tipo;
        const TipoCampo t = leitura->tipos[c];
        if (t != TipoCampo::Desconhecido) return t;
        switch (tipoSqlite(c)) {
        case SQLITE_INTEGER: return TipoCampo::Inteiro;
        case SQLITE_FLOAT: return TipoCampo::Real;
        case SQLITE_BLOB: return TipoCampo::Binario;
        default: return TipoCampo::Texto;
        }
    }
};

tLeitorSql::tLeitorSql(const QString &sql, const QList<QPair<QString, QVariant>> &params, TDados *dados)
{
    TDados &d = dados ? *dados : Dados();
    d_ = std::make_unique<Implementacao>(d, sql);
    db_interno::GaranteConexao(d, sql);
    if (d.motor() == Motor::SQLite)
        d_->abreSqlite(params);
    else
        d_->abrePostgres(params);
}

tLeitorSql::~tLeitorSql() { d_->solta(); }

bool tLeitorSql::Proxima()
{
    Implementacao &d = *d_;
    if (d.fim) return false;
    if (d.motor == Motor::SQLite) {
        if (!d.leitura || !d.leitura->stmt) {
            d.fim = true;
            throw ESqlErro(QStringLiteral("Sem conexão com a base de dados."), d.sql);
        }
        const int rc = sqlite3_step(d.stmt());
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            d.fim = true;
            d.falhaSqlite(rc);
        }
        d.fim = true;
        d.solta();
        return false;
    }
    QSqlQuery &q = d.execucao->q();
    bool temLinha = false;
    d.registrando({}, [&] {
        temLinha = q.next();
        if (!temLinha && q.lastError().isValid()) db_interno::Falha(d.dados, q.lastError(), d.sql);
    });
    if (!temLinha) {
        d.fim = true;
        d.linha.clear();
        db_interno::TerminaResultadoPostgres(q);
        d.execucao.reset();
        return false;
    }
    const int n = int(d.colunas->colunas.size());
    d.linha.resize(n);
    for (int i = 0; i < n; ++i) d.linha[i] = q.value(i);
    db_interno::AparaFixos(d.linha, d.colunas->fixos);
    return true;
}

int tLeitorSql::Colunas() const
{
    if (d_->motor == Motor::SQLite) return d_->leitura ? int(d_->leitura->nomes.size()) : 0;
    return d_->colunas ? int(d_->colunas->colunas.size()) : 0;
}

const QString &tLeitorSql::Nome(int coluna) const
{
    if (d_->motor == Motor::SQLite) return d_->leitura->nomes[coluna];
    return d_->colunas->colunas[coluna].nome;
}

int tLeitorSql::Coluna(const QString &nome) const
{
    const QHash<QString, int> &h = d_->motor == Motor::SQLite ? d_->leitura->porNome : d_->porNome;
    return h.value(nome.toUpper(), -1);
}

TipoCampo tLeitorSql::TipoDeclarado(int coluna) const
{
    if (d_->motor == Motor::SQLite) return d_->leitura->tipos[coluna];
    return d_->colunas->colunas[coluna].tipo;
}

TipoCampo tLeitorSql::Tipo(int coluna) const { return d_->tipo(coluna); }

int tLeitorSql::Precisao(int coluna) const
{
    return d_->motor == Motor::SQLite ? d_->leitura->precisoes[coluna] : d_->colunas->colunas[coluna].precisao;
}

int tLeitorSql::Escala(int coluna) const
{
    return d_->motor == Motor::SQLite ? d_->leitura->escalas[coluna] : d_->colunas->colunas[coluna].escala;
}

QVariant tLeitorSql::Bruto(int coluna) const { return d_->bruto(coluna); }

bool tLeitorSql::Nulo(int coluna) const
{
    if (d_->motor == Motor::SQLite) return d_->tipoSqlite(coluna) == SQLITE_NULL;
    return d_->linha.value(coluna).isNull();
}

QVariant tLeitorSql::Valor(int coluna) const
{
    const TipoCampo t = d_->tipo(coluna);
    if (t == TipoCampo::Moeda) {
        const QVariant v = d_->bruto(coluna);
        if (v.isNull()) return TField::Normaliza(t, v);
        return QVariant::fromValue(TField::MoedaDe(v, Nome(coluna)));
    }
    return TField::Normaliza(t, d_->bruto(coluna));
}

QString tLeitorSql::Texto(int coluna) const
{
    const Implementacao &d = *d_;
    if (d.motor == Motor::SQLite) {
        if (d.leitura->tipos[coluna] == TipoCampo::Texto && d.leitura->textosDeclarados) {
            // a text column holds texts, nulls and blobs (read as their
            // UTF-8 text) only, so the value's kind need not be asked
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(d.stmt(), coluna));
            return t ? QString::fromUtf8(t, sqlite3_column_bytes(d.stmt(), coluna)) : QString();
        }
        const int t = d.tipoSqlite(coluna);
        if (t == SQLITE_NULL) return QString();
        if (t == SQLITE_TEXT && d.tipo(coluna) == TipoCampo::Texto) return d.textoSqlite(coluna);
    }
    return TField::TextoDe(d.tipo(coluna), d.bruto(coluna), Nome(coluna));
}

QString tLeitorSql::TextoAparado(int coluna) const
{
    Implementacao &d = *d_;
    if (d.motor != Motor::SQLite) return Texto(coluna).trimmed();
    // (a text column's value is read without asking its kind, as in Texto)
    const TipoCampo declarado = d.leitura->textosDeclarados ? d.leitura->tipos[coluna] : TipoCampo::Desconhecido;
    if (declarado != TipoCampo::Texto && (d.tipo(coluna) != TipoCampo::Texto || d.tipoSqlite(coluna) != SQLITE_TEXT))
        return Texto(coluna).trimmed();
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(d.stmt(), coluna));
    if (!t) return QString();
    const int n = sqlite3_column_bytes(d.stmt(), coluna);
    if (n > int(sizeof Implementacao::Lembrado::bruto)) return QString::fromUtf8(t, n).trimmed();
    if (d.lembrados.empty()) d.lembrados.resize(size_t(sqlite3_column_count(d.stmt())));
    Implementacao::LembradosDaColuna &c = d.lembrados[size_t(coluna)];
    for (const Implementacao::Lembrado &l : c.textos)
        if (l.tamanho == n && std::memcmp(l.bruto, t, size_t(n)) == 0) return l.texto;
    Implementacao::Lembrado &l = c.textos[c.proximo++ % std::size(c.textos)];
    l.tamanho = n;
    std::memcpy(l.bruto, t, size_t(n));
    l.texto = QString::fromUtf8(t, n).trimmed();
    return l.texto;
}

qlonglong tLeitorSql::Inteiro(int coluna) const
{
    const Implementacao &d = *d_;
    if (d.motor == Motor::SQLite) {
        switch (d.tipoSqlite(coluna)) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: return sqlite3_column_int64(d.stmt(), coluna);
        default: break;
        }
    }
    return TField::InteiroDe(d.bruto(coluna));
}

Currency tLeitorSql::Moeda(int coluna) const
{
    const Implementacao &d = *d_;
    if (d.motor == Motor::SQLite) {
        switch (d.tipoSqlite(coluna)) {
        case SQLITE_NULL: return Currency();
        case SQLITE_INTEGER: {
            Currency c;
            if (Currency::fromWhole(qlonglong(sqlite3_column_int64(d.stmt(), coluna)), c) == Currency::Leitura::Ok) return c;
            break;
        }
        case SQLITE_FLOAT: {
            Currency c;
            if (Currency::fromDoubleRead(sqlite3_column_double(d.stmt(), coluna), c) == Currency::Leitura::Ok) return c;
            break;
        }
        default: break;
        }
    }
    // (what the count cannot hold is refused there, naming the column)
    return TField::MoedaDe(d.bruto(coluna), Nome(coluna));
}

double tLeitorSql::Real(int coluna) const
{
    const Implementacao &d = *d_;
    if (d.motor == Motor::SQLite) {
        switch (d.tipoSqlite(coluna)) {
        case SQLITE_NULL: return 0.0;
        case SQLITE_INTEGER: case SQLITE_FLOAT: return sqlite3_column_double(d.stmt(), coluna);
        default: break;
        }
    }
    return TField::RealDe(d.bruto(coluna));
}

QDate tLeitorSql::Data(int coluna) const { return TField::DataDe(d_->bruto(coluna)); }

QDateTime tLeitorSql::DataHora(int coluna) const { return TField::DataHoraDe(d_->bruto(coluna)); }

bool tLeitorSql::Logico(int coluna) const { return TField::LogicoDe(d_->bruto(coluna)); }

// --- tLinhasSql ------------------------------------------------------------------------

namespace {

// Whether `texto` holds the UTF-8 bytes `b` (`n` of them); false for any
// byte outside ASCII, which then takes a text of its own.
bool mesmoTexto(const QString &texto, const unsigned char *b, int n)
{
    if (texto.size() != n) return false;
    const QChar *t = texto.constData();
    for (int i = 0; i < n; ++i)
        if (b[i] >= 0x80 || t[i].unicode() != b[i]) return false;
    return true;
}

// A statement for the client library: the named marks (":nome") written as
// the server's numbered ones ("$1"), one number for each mark as the Qt
// driver binds them (found as it finds them: outside quotes, not after
// another colon), and the values as text.
struct ComandoPostgres
{
    QByteArray sql;
    std::vector<QByteArray> valores;
    std::vector<bool> nulos;
};

bool marcaDeNome(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

constexpr size_t kMaisValoresPostgres = 65535;

// False when the statement must go through the driver: a mark with no
// value, a "?" or "$" of its own, a value the text form would not give as
// the driver does (a real number, bytes), more values than the protocol
// carries for one statement (the library would refuse to send it, and a
// batch cut there would never get its end).
bool comandoPostgres(const QString &sql, const QList<QPair<QString, QVariant>> &params, ComandoPostgres &c)
{
    QString texto;
    texto.reserve(sql.size() + 16);
    QChar fecha;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar ch = sql.at(i);
        if (!fecha.isNull()) {
            if (ch == fecha) fecha = QChar();
            texto += ch;
            ++i;
            continue;
        }
        if (ch == u':' && (i == 0 || sql.at(i - 1) != u':') && i + 1 < n && marcaDeNome(sql.at(i + 1))) {
            qsizetype fim = i + 2;
            while (fim < n && marcaDeNome(sql.at(fim))) ++fim;
            const QStringView nome = QStringView(sql).mid(i + 1, fim - i - 1);
            const QVariant *valor = nullptr;
            for (const auto &p : params) {
                const QStringView pn = p.first.startsWith(u':') ? QStringView(p.first).mid(1) : QStringView(p.first);
                if (pn == nome) {
                    valor = &p.second;
                    break;
                }
            }
            if (!valor || c.valores.size() == kMaisValoresPostgres) return false;
            QVariant convertido;
            const QVariant &v = db_interno::ValorParaBind(Motor::PostgreSQL, *valor, convertido);
            QByteArray b;
            const bool nulo = !v.isValid() || v.isNull();
            if (!nulo) {
                switch (v.metaType().id()) {
                case QMetaType::Bool: b = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); break;
                case QMetaType::Int: case QMetaType::LongLong: b = QByteArray::number(v.toLongLong()); break;
                case QMetaType::UInt: case QMetaType::ULongLong: b = QByteArray::number(v.toULongLong()); break;
                case QMetaType::QString: b = static_cast<const QString *>(v.constData())->toUtf8(); break;
                default: return false;
                }
            }
            c.valores.push_back(std::move(b));
            c.nulos.push_back(nulo);
            texto += u'$' + QString::number(c.valores.size());
            i = fim;
            continue;
        }
        if (ch == u'?' || ch == u'$') return false;
        if (ch == u'\'' || ch == u'"' || ch == u'`') fecha = ch;
        texto += ch;
        ++i;
    }
    c.sql = texto.toUtf8();
    return true;
}

// How a PostgreSQL column's cells are kept: as the Qt driver reads its type.
enum class LeituraPg { Texto, Fixo, Inteiro, Real, Logico, Data, DataHora, Outra };
LeituraPg leituraPostgres(Oid tipo)
{
    switch (tipo) {
    case 16: return LeituraPg::Logico;
    case 20: case 21: case 23: return LeituraPg::Inteiro;
    case 700: case 701: return LeituraPg::Real;
    case 1042: return LeituraPg::Fixo;
    case 1082: return LeituraPg::Data;
    case 1114: return LeituraPg::DataHora;
    // read otherwise by the driver (other whole numbers, times, zoned
    // times, bytes): through the driver
    case 17: case 24: case 26: case 28: case 29: case 702: case 703: case 1083: case 1184: case 1266: return LeituraPg::Outra;
    default: return LeituraPg::Texto;   // numeric as its text, as the driver's high precision gives it
    }
}

// The connection put in the client library's pipeline mode, the ends of
// the driver's last statement left unread first dropped (as a statement of
// the library's own does).
bool entraNaFila(PGconn *pg)
{
    while (PGresult *r = PQgetResult(pg)) PQclear(r);
    return PQenterPipelineMode(pg) == 1;
}

} // namespace

tLinhasSql::tLinhasSql(const QString &sql, const QList<QPair<QString, QVariant>> &params, TDados *dados)
{
    Acrescenta(sql, params, dados);
}

// Whether a statement is a plain read, beginning with SELECT: only such a
// statement takes the direct path, because one whose columns that path does
// not convert runs again through the driver, and a statement that writes
// (an INSERT … RETURNING, a data-modifying WITH) must never run twice.
static bool soLeitura(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    return t.size() > 6 && t.left(6).compare(u"select", Qt::CaseInsensitive) == 0 && !t.at(6).isLetterOrNumber() && t.at(6) != u'_';
}

bool tLinhasSql::acrescentaPostgres(TDados &dados, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    if (!soLeitura(sql)) return false;
    ComandoPostgres c;
    if (!comandoPostgres(sql, params, c)) return false;
    db_interno::GaranteConexao(dados, sql);
    PGconn *pg = db_interno::ConexaoPostgres(dados.dbConnect().driver());
    // a statement of the driver still giving its rows holds the connection
    if (!pg || PQtransactionStatus(pg) == PQTRANS_ACTIVE || PQisBusy(pg)) return false;
    std::vector<const char *> valores(c.valores.size());
    for (size_t i = 0; i < valores.size(); ++i) valores[i] = c.nulos[i] ? nullptr : c.valores[i].constData();
    std::unique_ptr<PGresult, void (*)(PGresult *)> res(
        PQexecParams(pg, c.sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0), &PQclear);
    return acrescentaResultado(dados, res.get(), sql, params);
}

bool tLinhasSql::acrescentaResultado(TDados &dados, PGresult *r, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
        // the server's text as the driver gives it, with the error's code
        PGconn *pg = db_interno::ConexaoPostgres(dados.dbConnect().driver());
        QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : "");
        if (msg.isEmpty() && pg) msg = QString::fromUtf8(PQerrorMessage(pg));
        if (const char *codigo = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr) msg += u'(' + QString::fromLatin1(codigo) + u')';
        const bool caiu = !pg || PQstatus(pg) == CONNECTION_BAD;
        registraFalhaPostgres(sql, params, [&] { db_interno::FalhaPostgres(dados, msg.trimmed(), msg, caiu, sql); });
    }
    const int n = PQnfields(r);
    std::vector<LeituraPg> leituras(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        leituras[size_t(k)] = leituraPostgres(PQftype(r, k));
        if (leituras[size_t(k)] == LeituraPg::Outra) return false;   // run again through the driver
    }
    const int linhas = PQntuples(r);
    if (nomes_.isEmpty() && linhas_ == 0) {
        nomes_.resize(n);
        tipos_.resize(n);
        for (int k = 0; k < n; ++k) {
            nomes_[k] = QString::fromUtf8(PQfname(r, k));
            // a numeric's precision and scale as the driver gives them
            const int mod = PQfmod(r, k);
            const Oid oid = PQftype(r, k);
            const bool numerico = oid == 1700 && mod != -1;
            TipoCampo t = db_interno::TipoPostgres(int(oid), numerico ? mod >> 16 : -1, numerico ? (mod - 4) & 0xffff : -1);
            tipos_[k] = t == TipoCampo::Desconhecido ? TipoCampo::Texto : t;
            const QString chave = nomes_[k].toUpper();
            if (!porNome_.contains(chave)) porNome_.insert(chave, k);
        }
        ultimoTexto_.assign(size_t(n), -1);
        ultimaData_.assign(size_t(n), {-1, QDateTime()});
        ultimaMoeda_.assign(size_t(n), {-1, Currency()});
    }
    postgres_ = true;
    if (linhas == 0) return true;
    if (n != nomes_.size()) throw ESqlErro(QStringLiteral("Colunas diferentes das primeiras linhas lidas."), sql);
    valores_.reserve(valores_.size() + size_t(linhas) * size_t(n));
    formas_.reserve(formas_.size() + size_t(linhas) * size_t(n));
    // per column, the last date value read and its text (a date repeated
    // down a column is read once)
    std::vector<std::pair<QByteArray, qint64>> ultimaDataLida(size_t(n), {QByteArray(), -1});
    for (int l = 0; l < linhas; ++l) {
        for (int k = 0; k < n; ++k) {
            qint64 v = 0;
            Forma f = Nula;
            if (!PQgetisnull(r, l, k)) {
                const char *b = PQgetvalue(r, l, k);
                int bytes = PQgetlength(r, l, k);
                switch (leituras[size_t(k)]) {
                case LeituraPg::Inteiro: {
                    f = Int;
                    v = std::strtoll(b, nullptr, 10);
                    break;
                }
                case LeituraPg::Real: {
                    bool ok = false;
                    double x = QByteArray::fromRawData(b, bytes).toDouble(&ok);
                    if (!ok) {
                        const QByteArray t(b, bytes);
                        x = t == "NaN" ? qQNaN() : t == "Infinity" ? qInf() : t == "-Infinity" ? -qInf() : 0.0;
                    }
                    f = Dupla;
                    std::memcpy(&v, &x, sizeof v);
                    break;
                }
                case LeituraPg::Logico:
                    f = Outro;
                    v = qint64(outros_.size());
                    outros_.push_back(QVariant(bool(b[0] == 't')));
                    break;
                case LeituraPg::Data:
                case LeituraPg::DataHora: {
                    f = Outro;
                    auto &ultima = ultimaDataLida[size_t(k)];
                    if (ultima.second < 0 || ultima.first.size() != bytes || std::memcmp(ultima.first.constData(), b, size_t(bytes)) != 0) {
                        const QString t = QString::fromLatin1(b, bytes);
                        outros_.push_back(leituras[size_t(k)] == LeituraPg::Data ? QVariant(QDate::fromString(t, Qt::ISODate))
                                                                                 : QVariant(QDateTime::fromString(t, Qt::ISODate)));
                        ultima = {QByteArray(b, bytes), qint64(outros_.size()) - 1};
                    }
                    v = ultima.second;
                    break;
                }
                case LeituraPg::Fixo:
                    // CHAR(n) read without the blanks that pad it
                    while (bytes > 0 && b[bytes - 1] == ' ') --bytes;
                    [[fallthrough]];
                default: {
                    f = Txt;
                    int &ultimo = ultimoTexto_[size_t(k)];
                    const auto *u = reinterpret_cast<const unsigned char *>(b);
                    if (ultimo < 0 || !mesmoTexto(textos_[size_t(ultimo)], u, bytes)) {
                        QString t = QString::fromUtf8(b, bytes);
                        if (ultimo < 0 || textos_[size_t(ultimo)] != t) {
                            aparados_.push_back(t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace()));
                            textos_.push_back(std::move(t));
                            ultimo = int(textos_.size()) - 1;
                        }
                    }
                    v = ultimo;
                    break;
                }
                }
            }
            valores_.push_back(v);
            formas_.push_back(f);
        }
        ++linhas_;
    }
    return true;
}

void tLinhasSql::AcrescentaJuntas(const QList<std::pair<QString, QList<QPair<QString, QVariant>>>> &consultas,
                                  const QList<tLinhasSql *> &linhas, TDados *dados)
{
    TDados &d = dados ? *dados : Dados();
    const size_t n = size_t(std::min(consultas.size(), linhas.size()));
    std::vector<bool> lidas(n, false);
    std::vector<ComandoPostgres> cs(n);
    // those that go together: not one into rows another goes alone into,
    // so that each rows' reads add in their order
    std::vector<size_t> juntas;
    if (d.motor() == Motor::PostgreSQL) {
        QSet<const tLinhasSql *> sozinhas;
        for (size_t i = 0; i < n; ++i)
            if (!soLeitura(consultas[qsizetype(i)].first) ||
                !comandoPostgres(consultas[qsizetype(i)].first, consultas[qsizetype(i)].second, cs[i]))
                sozinhas.insert(linhas[qsizetype(i)]);
        for (size_t i = 0; i < n; ++i)
            if (!sozinhas.contains(linhas[qsizetype(i)])) juntas.push_back(i);
    }
    PGconn *pg = nullptr;
    if (juntas.size() > 1) {
        db_interno::GaranteConexao(d, consultas[qsizetype(juntas.front())].first);
        pg = db_interno::ConexaoPostgres(d.dbConnect().driver());
        // a statement of the driver still giving its rows holds the connection
        if (pg && (PQtransactionStatus(pg) == PQTRANS_ACTIVE || PQisBusy(pg) || !entraNaFila(pg))) pg = nullptr;
    }
    if (pg) {
        // a first statement of no rows takes the row-by-row mode the
        // driver's last statement may have left set for the next one
        bool enviadas = PQsendQueryParams(pg, "SELECT 1 WHERE false", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        for (size_t i : juntas) {
            std::vector<const char *> valores(cs[i].valores.size());
            for (size_t k = 0; k < valores.size(); ++k) valores[k] = cs[i].nulos[k] ? nullptr : cs[i].valores[k].constData();
            enviadas = enviadas &&
                       PQsendQueryParams(pg, cs[i].sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0) == 1;
        }
        enviadas = enviadas && PQpipelineSync(pg) == 1;
        // each statement's results as they come (rows of a statement may
        // come one by one), up to the synchronisation point; the first
        // failure kept. A statement whose rows must go through the driver
        // (nothing of it kept) runs again after, with the later reads into
        // the same rows, in their order.
        std::exception_ptr falha;
        QSet<const tLinhasSql *> deNovo;
        qsizetype atual = -1;   // the statement whose results come: -1 the first one of no rows
        const qsizetype total = qsizetype(juntas.size());
        while (enviadas) {
            std::unique_ptr<PGresult, void (*)(PGresult *)> r(PQgetResult(pg), &PQclear);
            if (!r) {
                // the end of a statement's results
                if (PQstatus(pg) == CONNECTION_BAD || ++atual > total) break;
                continue;
            }
            const ExecStatusType estado = PQresultStatus(r.get());
            if (estado == PGRES_PIPELINE_SYNC) break;
            if (estado == PGRES_PIPELINE_ABORTED || atual < 0 || atual >= total || falha) continue;
            const size_t i = juntas[size_t(atual)];
            tLinhasSql *destino = linhas[qsizetype(i)];
            if (deNovo.contains(destino)) continue;
            const auto &c = consultas[qsizetype(i)];
            try {
                lidas[i] = destino->acrescentaResultado(d, r.get(), c.first, c.second);
                if (!lidas[i]) deNovo.insert(destino);
            } catch (...) {
                // a lost connection is closed already (its library handle
                // gone with it): nothing more to read
                if (!d.Conectado()) throw;
                falha = std::current_exception();
            }
        }
        PQexitPipelineMode(pg);
        if (falha) std::rethrow_exception(falha);
        if (!enviadas || atual < total) {
            const QString msg = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
            const auto &c = consultas[qsizetype(juntas[size_t(std::clamp<qsizetype>(atual, 0, total - 1))])];
            registraFalhaPostgres(c.first, c.second, [&] { db_interno::FalhaPostgres(d, msg, msg, true, c.first); });
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (!lidas[i]) linhas[qsizetype(i)]->Acrescenta(consultas[qsizetype(i)].first, consultas[qsizetype(i)].second, &d);
}

void tLinhasSql::Acrescenta(const QString &sql, const QList<QPair<QString, QVariant>> &params, TDados *dados)
{
    if (TDados &d = dados ? *dados : Dados(); d.motor() == Motor::PostgreSQL && acrescentaPostgres(d, sql, params)) return;
    tLeitorSql r(sql, params, dados);
    const int n = r.Colunas();
    if (nomes_.isEmpty() && linhas_ == 0) {
        nomes_.resize(n);
        tipos_.resize(n);
        for (int c = 0; c < n; ++c) {
            nomes_[c] = r.Nome(c);
            tipos_[c] = r.TipoDeclarado(c);
            const QString chave = nomes_[c].toUpper();
            if (!porNome_.contains(chave)) porNome_.insert(chave, c);
        }
        ultimoTexto_.assign(size_t(n), -1);
        ultimaData_.assign(size_t(n), {-1, QDateTime()});
        ultimaMoeda_.assign(size_t(n), {-1, Currency()});
    }
    const tLeitorSql::Implementacao &d = *r.d_;
    const bool sqlite = d.motor == Motor::SQLite;
    if (!sqlite) postgres_ = true;
    while (r.Proxima()) {
        if (n != nomes_.size()) throw ESqlErro(QStringLiteral("Colunas diferentes das primeiras linhas lidas."), sql);
        for (int c = 0; c < n; ++c) {
            qint64 v = 0;
            Forma f = Outro;
            if (sqlite) {
                sqlite3_stmt *s = d.stmt();
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_NULL: f = Nula; break;
                case SQLITE_INTEGER:
                    f = Int;
                    v = sqlite3_column_int64(s, c);
                    break;
                case SQLITE_FLOAT: {
                    f = Dupla;
                    const double x = sqlite3_column_double(s, c);
                    std::memcpy(&v, &x, sizeof v);
                    break;
                }
                case SQLITE_TEXT: {
                    f = Txt;
                    const auto *b = sqlite3_column_text(s, c);
                    const int bytes = sqlite3_column_bytes(s, c);
                    int &ultimo = ultimoTexto_[size_t(c)];
                    if (ultimo < 0 || !mesmoTexto(textos_[size_t(ultimo)], b, bytes)) {
                        textos_.push_back(QString::fromUtf8(reinterpret_cast<const char *>(b), bytes));
                        const QString &t = textos_.back();
                        aparados_.push_back(t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace()));
                        ultimo = int(textos_.size()) - 1;
                    }
                    v = ultimo;
                    break;
                }
                default: break;
                }
            }
            if (f == Outro) {
                QVariant bruto = r.Bruto(c);
                // a server's text kept once for a run of equal ones, as
                // SQLite's are: the same value comes back (bruto)
                if (!sqlite && bruto.metaType().id() == QMetaType::QString && !bruto.isNull()) {
                    f = Txt;
                    int &ultimo = ultimoTexto_[size_t(c)];
                    const QString *t = static_cast<const QString *>(bruto.constData());
                    if (ultimo < 0 || textos_[size_t(ultimo)] != *t) {
                        textos_.push_back(*t);
                        aparados_.push_back(t->isEmpty() || (!t->front().isSpace() && !t->back().isSpace()));
                        ultimo = int(textos_.size()) - 1;
                    }
                    v = ultimo;
                } else {
                    v = qint64(outros_.size());
                    outros_.push_back(std::move(bruto));
                }
            }
            valores_.push_back(v);
            formas_.push_back(f);
        }
        ++linhas_;
    }
}

int tLinhasSql::Coluna(const QString &nome) const { return porNome_.value(nome.toUpper(), -1); }

// The kind a cell is read with: the column's declared one, or for an
// SQLite expression column the value's own (as tLeitorSql::Tipo).
TipoCampo tLinhasSql::tipo(size_t celula, int coluna) const
{
    const TipoCampo t = tipos_[coluna];
    if (t != TipoCampo::Desconhecido || postgres_) return t;
    switch (formas_[celula]) {
    case Int: return TipoCampo::Inteiro;
    case Dupla: return TipoCampo::Real;
    case Outro: return TipoCampo::Binario;
    default: return TipoCampo::Texto;
    }
}

// The value as the engine gave it (tLeitorSql::Bruto).
QVariant tLinhasSql::bruto(size_t celula) const
{
    const qint64 v = valores_[celula];
    switch (formas_[celula]) {
    case Nula: return QVariant(QMetaType::fromType<QString>());
    case Int: return QVariant(qlonglong(v));
    case Dupla: {
        double x;
        std::memcpy(&x, &v, sizeof x);
        return QVariant(x);
    }
    case Txt: return QVariant(textos_[size_t(v)]);
    default: return outros_[size_t(v)];
    }
}

bool tLinhasSql::Nulo(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    if (formas_[i] == Outro) return outros_[size_t(valores_[i])].isNull();
    return formas_[i] == Nula;
}

QString tLinhasSql::Texto(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    if (formas_[i] == Nula) return QString();
    const TipoCampo t = tipo(i, coluna);
    if (formas_[i] == Txt && t == TipoCampo::Texto) return textos_[size_t(valores_[i])];
    return TField::TextoDe(t, bruto(i), nomes_[coluna]);
}

QString tLinhasSql::TextoAparado(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    if (formas_[i] == Txt && aparados_[size_t(valores_[i])] && tipo(i, coluna) == TipoCampo::Texto)
        return textos_[size_t(valores_[i])];
    return Texto(linha, coluna).trimmed();
}

qlonglong tLinhasSql::Inteiro(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    switch (formas_[i]) {
    case Nula: return 0;
    case Int: return valores_[i];
    default: return TField::InteiroDe(bruto(i));
    }
}

Currency tLinhasSql::Moeda(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    switch (formas_[i]) {
    case Nula: return Currency();
    case Int: {
        Currency c;
        if (Currency::fromWhole(qlonglong(valores_[i]), c) == Currency::Leitura::Ok) return c;
        break;
    }
    case Dupla: {
        double x;
        std::memcpy(&x, &valores_[i], sizeof x);
        Currency c;
        if (Currency::fromDoubleRead(x, c) == Currency::Leitura::Ok) return c;
        break;
    }
    case Txt: {
        // an exact number's text (PostgreSQL's numerics): read once for a
        // run of equal ones down the column, as TField::MoedaDe reads it
        auto &ultima = ultimaMoeda_[size_t(coluna)];
        if (ultima.first == valores_[i]) return ultima.second;
        const Currency c = TField::MoedaDe(bruto(i), nomes_[coluna]);
        ultima = {valores_[i], c};
        return c;
    }
    default: break;
    }
    // (what the count cannot hold is refused there, naming the column)
    return TField::MoedaDe(bruto(i), nomes_[coluna]);
}

QDateTime tLinhasSql::DataHora(int linha, int coluna) const
{
    const size_t i = celula(linha, coluna);
    if (formas_[i] != Txt) return TField::DataHoraDe(bruto(i));
    auto &ultima = ultimaData_[size_t(coluna)];
    if (ultima.first != valores_[i]) ultima = {valores_[i], TField::DataHoraDe(bruto(i))};
    return ultima.second;
}

// --- writes sent without waiting ----------------------------------------------------------

namespace {

// The writes of one connection whose ends are not read yet (one batch at a
// time; a module is used by the thread that created it).
struct EnvioPendente
{
    TDados *dados = nullptr;
    std::function<void()> aoFalhar;
    QString sql;   // the first statement, for the messages
};
thread_local std::optional<EnvioPendente> t_envio;

const char *const kPontoEnvio = "orvan_envio";

} // namespace

bool SQL_EnviaSemEsperar(TDados &dados, const QList<std::pair<QString, QList<QPair<QString, QVariant>>>> &comandos,
                         std::function<void()> aoFalhar)
{
    // the ends of an earlier batch read first, even when this one does not
    // go so: the caller's own path then starts with them handled
    if (t_envio) db_interno::TerminaEnvioPostgres(*t_envio->dados);
    if (dados.motor() != Motor::PostgreSQL || comandos.isEmpty() || !dados.EmTransacao()) return false;
    std::vector<ComandoPostgres> cs(size_t(comandos.size()));
    for (qsizetype i = 0; i < comandos.size(); ++i)
        if (!comandoPostgres(comandos[i].first, comandos[i].second, cs[size_t(i)])) return false;
    // the ends of any earlier ones first (their failure, if any, handled)
    db_interno::GaranteConexao(dados, comandos.first().first);
    PGconn *pg = db_interno::ConexaoPostgres(dados.dbConnect().driver());
    if (!pg || PQtransactionStatus(pg) != PQTRANS_INTRANS || PQisBusy(pg) || !entraNaFila(pg)) return false;
    const auto envia = [pg](const char *sql, const ComandoPostgres *c) {
        std::vector<const char *> valores(c ? c->valores.size() : 0);
        for (size_t i = 0; i < valores.size(); ++i) valores[i] = c->nulos[i] ? nullptr : c->valores[i].constData();
        return PQsendQueryParams(pg, sql, int(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0) == 1;
    };
    bool ok = envia(QByteArray("SAVEPOINT ").append(kPontoEnvio).constData(), nullptr);
    for (const ComandoPostgres &c : cs) ok = ok && envia(c.sql.constData(), &c);
    ok = ok && envia(QByteArray("RELEASE SAVEPOINT ").append(kPontoEnvio).constData(), nullptr) && PQpipelineSync(pg) == 1;
    t_envio = EnvioPendente{&dados, std::move(aoFalhar), comandos.first().first};
    // a send that failed (the connection gone) is said at once
    if (!ok) db_interno::TerminaEnvioPostgres(dados);
    return true;
}

void SQL_TerminaEnvio(TDados &dados) { db_interno::TerminaEnvioPostgres(dados); }

void db_interno::TerminaEnvioPostgres(TDados &dados, bool descarta)
{
    if (!t_envio || t_envio->dados != &dados) return;
    EnvioPendente e = std::move(*t_envio);
    t_envio.reset();
    // the library's connection even when it went bad under the writes (the
    // driver then takes it for closed): its ends still say so
    PGconn *pg = ConexaoPostgres(dados.dbConnect().driver());
    if (!pg || PQpipelineStatus(pg) == PQ_PIPELINE_OFF) return;
    // every end up to the synchronisation point: the first failure kept
    QString erro;
    bool caiu = false;
    for (;;) {
        PGresult *r = PQgetResult(pg);
        if (!r) {
            if (PQstatus(pg) == CONNECTION_BAD) {
                caiu = true;
                if (erro.isEmpty()) erro = QString::fromUtf8(PQerrorMessage(pg));
                break;
            }
            continue;
        }
        const ExecStatusType estado = PQresultStatus(r);
        if (estado == PGRES_FATAL_ERROR && erro.isEmpty()) {
            erro = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            if (const char *codigo = PQresultErrorField(r, PG_DIAG_SQLSTATE)) erro += u'(' + QString::fromLatin1(codigo) + u')';
        }
        PQclear(r);
        if (estado == PGRES_PIPELINE_SYNC) break;
    }
    PQexitPipelineMode(pg);
    // a lost connection is marked so even when the writes are only dropped:
    // the next action opens it again
    if (caiu && descarta) dados.PerdeuConexao(erro.trimmed());
    if (descarta) return;
    if (caiu) FalhaPostgres(dados, erro.trimmed(), erro, true, e.sql);
    if (erro.isEmpty()) return;
    // what the writes did undone, the transaction usable again
    for (const QByteArray &sql : {QByteArray("ROLLBACK TO SAVEPOINT ").append(kPontoEnvio), QByteArray("RELEASE SAVEPOINT ").append(kPontoEnvio)}) {
        std::unique_ptr<PGresult, void (*)(PGresult *)> r(PQexec(pg, sql.constData()), &PQclear);
        if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            const QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(pg)).trimmed();
            FalhaPostgres(dados, msg, msg, PQstatus(pg) == CONNECTION_BAD, QString::fromLatin1(sql));
        }
    }
    if (!e.aoFalhar) throw ESqlErroServidor(erro, e.sql, erro);
    e.aoFalhar();
}
