/*
 * Holds query results in memory as rows of QVariant and builds navigation, typed field access and
 * table editing on top of them. An open runs the SQL, describes the columns through montaCampos
 * and hands the rows to abreLinhas, which puts the cursor on the first one. A TField keeps no
 * value of its own: it reads the dataset's current row by column index and converts on the way
 * out. The state in estado_ and the position in pos_ steer the rest: Edit or an insert has to come
 * before SetValue, and Post or Cancel ends it. Post updates a row only while the database still
 * holds the values that were read.
 */
#include "frame/db/DataSet.h"

#include "frame/core/Conversoes.h"

#include "frame/db/Dados.h"
#include "frame/db/Executor.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/SqlErro.h"
#include "frame/messages/Mensagens.h"

#include <QLocale>

namespace {

// The form under which column names are stored and looked up, so " Nome " and "NOME" reach the
// same entry. Properties and field indexes both depend on it.
QString chave(const QString &nome) { return nome.trimmed().toUpper(); }

// Reads n ASCII digits starting at de, or gives -1 at the first character that is not one. The
// caller must have checked that de + n lies within the text. A month, day, hour, minute or second
// of -1 then makes QDate or QTime invalid, so callers test the finished value instead of each
// part.
int digitos(QStringView t, int de, int n)
{
    int v = 0;
    for (int i = de; i < de + n; ++i) {
        // The subtraction is unsigned, so a character below '0' wraps to a huge number and the one
        // test "> 9" rejects both sides of the digit range.
        const unsigned c = unsigned(t[i].unicode()) - unsigned('0');
        if (c > 9) return -1;
        v = v * 10 + int(c);
    }
    return v;
}

// Declared ahead because textoParaData calls it before its definition, for text that carries more
// than a date.
QDateTime textoParaDataHora(const QString &s);

// The date of ISO text. A bare "yyyy-MM-dd" (how DATE columns are kept)
// becomes a date without passing through a local date-time.
QDate textoParaData(const QString &s)
{
    const QStringView t = QStringView(s).trimmed();
    // Text of another length, such as "2024-03-05 14:30", goes through the full reader and gives
    // up its time part; text shorter than ten characters comes back as an invalid date.
    if (t.size() != 10) return textoParaDataHora(s).date();
    if (t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return {};
    return QDate(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
}

QDateTime textoParaDataHora(const QString &s)
{
    // ISO text as SQLite keeps it: "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]"
    // ("T" between date and time, and a zone suffix, also read).
    const QStringView t = QStringView(s).trimmed();
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return {};
    const QDate d(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
    if (!d.isValid()) return {};
    if (t.size() == 10) return QDateTime(d, QTime(0, 0));
    // Past the date at least " hh:mm" is required, hence 16 characters. Something between 11 and
    // 15 long is rejected as a whole, not read as a bare date.
    if (t.size() < 16 || (t[10] != QLatin1Char(' ') && t[10] != QLatin1Char('T')) || t[13] != QLatin1Char(':')) return {};
    int seg = 0, ms = 0;
    // Seconds are optional: without a second colon at position 16 they stay at 0.
    if (t.size() >= 19 && t[16] == QLatin1Char(':')) {
        seg = digitos(t, 17, 2);
        if (t.size() > 20 && t[19] == QLatin1Char('.')) {
            int casas = 0;
            // Takes at most three fraction digits, so ".1234567" gives 123 ms and the remainder is
            // dropped, not rounded.
            for (int i = 20; i < t.size() && casas < 3 && t[i].isDigit(); ++i, ++casas) ms = ms * 10 + t[i].digitValue();
            // Scales a short fraction up to milliseconds: ".5" is read as 5 with one digit, then
            // becomes 50 and 500.
            for (; casas < 3 && casas > 0; ++casas) ms *= 10;
        }
    }
    const QTime tm(digitos(t, 11, 2), digitos(t, 14, 2), seg, ms);
    if (!tm.isValid()) return {};
    return QDateTime(d, tm);
}

} // namespace

// --- TField ------------------------------------------------------------------

namespace {

// The first "(p)" or "(p, s)" of a declared type (blanks allowed around the
// numbers): false, and both left alone, when there is none.
bool medidaDeclarada(const QString &t, int &precisao, int &escala)
{
    const qsizetype n = t.size();
    const auto brancos = [&t, n](qsizetype &i) {
        while (i < n && (t[i] == u' ' || (t[i] >= u'\t' && t[i] <= u'\r'))) ++i;
    };
    // Reads a run of digits at i and moves i past it. With no digit there it returns false and
    // leaves v as it was, which is how a missing number is told from a zero.
    const auto numero = [&t, n](qsizetype &i, int &v) {
        const qsizetype ini = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        if (i == ini) return false;
        v = t.mid(ini, i - ini).toInt();
        return true;
    };
    // Tries each opening parenthesis in turn, because the first may hold something other than a
    // size. "NUMERIC( 15 , 2 )" yields 15 and 2; "VARCHAR(MAX)" has no number after its
    // parenthesis, so the search runs out and returns false.
    for (qsizetype abre = t.indexOf(QLatin1Char('(')); abre >= 0; abre = t.indexOf(QLatin1Char('('), abre + 1)) {
        qsizetype i = abre + 1;
        int p = 0, s = 0;
        brancos(i);
        if (!numero(i, p)) continue;
        brancos(i);
        if (i < n && t[i] == QLatin1Char(',')) {
            // The scale is read with its own index. If it fails, i still stands on the comma, the
            // test for ")" below fails too, and the search moves on to the next parenthesis.
            qsizetype j = i + 1;
            brancos(j);
            int e = 0;
            if (numero(j, e)) {
                brancos(j);
                if (j < n && t[j] == QLatin1Char(')')) {
                    precisao = p;
                    escala = e;
                    return true;
                }
            }
        }
        if (i < n && t[i] == QLatin1Char(')')) {
            precisao = p;
            escala = s;
            return true;
        }
    }
    return false;
}

} // namespace

// Maps a declared SQL type to a TipoCampo by name fragments, so the order of the tests matters:
// the first match wins. Either output pointer may be null; otherwise it receives the declared
// size, or 0 when none is written.
TipoCampo TField::TipoDeclarado(const QString &tipo, int *precisao, int *escala)
{
    const QString t = tipo.trimmed().toUpper();
    int p = 0, s = 0;
    const bool medida = medidaDeclarada(t, p, s);
    if (precisao) *precisao = p;
    if (escala) *escala = s;
    // Must come before the DATE and TIME tests: "DATETIME" also starts with "DATE" and "TIMESTAMP"
    // with "TIME", and would lose half of its value there.
    if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATETIME"))
        || t.startsWith(QLatin1String("SMALLDATETIME")))
        return TipoCampo::DataHora;
    if (t.startsWith(QLatin1String("DATE"))) return TipoCampo::Data;
    if (t.startsWith(QLatin1String("TIME"))) return TipoCampo::Hora;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) {
        // An exact numeric counts as an integer only when a size is declared with scale 0:
        // NUMERIC(10) and NUMERIC(10,0) are Inteiro, NUMERIC(15,2) is Moeda. A plain NUMERIC has
        // no declared scale, so it stays Moeda and keeps its decimals.
        if (medida && s == 0) return TipoCampo::Inteiro;
        return TipoCampo::Moeda;
    }
    if (t.contains(QLatin1String("MONEY"))) return TipoCampo::Moeda;
    // A fragment test, so INTEGER, BIGINT and SMALLINT all match.
    if (t.contains(QLatin1String("INT"))) return TipoCampo::Inteiro;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return TipoCampo::Texto;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return TipoCampo::Real;
    if (t.startsWith(QLatin1String("BOOL"))) return TipoCampo::Logico;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA"))) return TipoCampo::Binario;
    return TipoCampo::Desconhecido;
}

// Brings a raw value to the one variant type that stands for its TipoCampo, so that two normalised
// values of a field can be compared directly. Locate, Post and the As... readers rely on this.
// Values already in the right type are returned as they are, and types without a case of their own
// pass through untouched.
QVariant TField::Normaliza(TipoCampo tipo, const QVariant &v)
{
    if (!v.isValid()) return v;
    // Null takes one form whatever the column type: a null variant typed as QString. Code that
    // receives the result must test isNull() before looking at the type.
    if (v.isNull()) return QVariant(QMetaType::fromType<QString>());
    switch (tipo) {
    case TipoCampo::Moeda:
        if (v.metaType().id() == qMetaTypeId<Currency>()) return v;
        return QVariant::fromValue(MoedaDe(v));
    case TipoCampo::Inteiro:
        switch (v.metaType().id()) {
        case QMetaType::LongLong: return v;
        case QMetaType::Int: case QMetaType::UInt: return QVariant(v.toLongLong());
        // Rounds to the nearest integer, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        case QMetaType::Double: return QVariant(qlonglong(std::llround(v.toDouble())));
        default:
            if (v.metaType().id() == qMetaTypeId<Currency>()) return QVariant(qlonglong(v.value<Currency>().rounded(0).toInt()));
            {
                bool ok = false;
                const QString s = v.toString().trimmed();
                // Whole text is tried first as a 64-bit integer, because a detour through double
                // would lose digits above 2^53. Text such as "12.6" then goes through double and
                // rounds to 13; text that is no number gives 0.
                qlonglong n = s.toLongLong(&ok);
                if (ok) return QVariant(n);
                double d = s.toDouble(&ok);
                if (ok) return QVariant(qlonglong(std::llround(d)));
                return QVariant(qlonglong(0));
            }
        }
    case TipoCampo::Real:
        if (v.metaType().id() == qMetaTypeId<Currency>()) return QVariant(v.value<Currency>().toDouble());
        return QVariant(v.toDouble());
    case TipoCampo::Data:
        switch (v.metaType().id()) {
        case QMetaType::QDate: return v;
        case QMetaType::QDateTime: return QVariant(v.toDateTime().date());
        default: {
            const QDate d = textoParaData(v.toString());
            // Unreadable text becomes a null date, not an invalid QDate inside a non-null variant,
            // so later isNull() tests catch it.
            return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
        }
        }
    case TipoCampo::DataHora:
        switch (v.metaType().id()) {
        case QMetaType::QDateTime: return v;
        case QMetaType::QDate: return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        default: {
            const QDateTime d = textoParaDataHora(v.toString());
            return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
        }
        }
    case TipoCampo::Hora:
        if (v.metaType().id() == QMetaType::QTime) return v;
        if (v.metaType().id() == QMetaType::QDateTime) return QVariant(v.toDateTime().time());
        // Keeps the first eight characters, "hh:mm:ss", so a fraction or zone after the seconds is
        // ignored: "14:30:05.250" is read as 14:30:05.
        return QVariant(QTime::fromString(v.toString().trimmed().left(8), Qt::ISODate));
    case TipoCampo::Logico:
        if (v.metaType().id() == QMetaType::Bool) return v;
        {
            // True for 1, S, T and TRUE in upper or lower case, and for any other non-zero integer
            // such as "-1". Remaining text, "N" or an empty string included, converts to 0 and is
            // false.
            const QString s = v.toString().trimmed().toUpper();
            return QVariant(s == QLatin1String("1") || s == QLatin1String("S") || s == QLatin1String("T")
                            || s == QLatin1String("TRUE") || (s.toLongLong() != 0));
        }
    case TipoCampo::Texto:
        if (v.metaType().id() == QMetaType::QString) return v;
        if (v.metaType().id() == qMetaTypeId<Currency>()) return QVariant(v.value<Currency>().toDecimalText(4));
        return QVariant(v.toString());
    default:
        return v;
    }
}

bool TField::EhNumerico() const
{
    return tipo_ == TipoCampo::Inteiro || tipo_ == TipoCampo::Moeda || tipo_ == TipoCampo::Real;
}

// Gives an invalid variant when there is no current row and a null one when the column is null, so
// the two cases can be told apart.
QVariant TField::Value() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    if (!v) return {};
    // Goes straight to MoedaDe instead of through Normaliza because only this call passes the
    // column name on to the out-of-range message.
    if (tipo_ == TipoCampo::Moeda && !v->isNull() && v->metaType().id() != qMetaTypeId<Currency>())
        return QVariant::fromValue(MoedaDe(*v, FieldName()));
    return Normaliza(tipo_, *v);
}

// Having no current row also counts as null, so callers need no separate test for an empty
// dataset.
bool TField::IsNull() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return !v || v->isNull() || !v->isValid();
}

QString TField::AsString() const
{
    const QVariant *r = ds_->valorAtualOuNulo(indice_);
    return r ? TextoDe(tipo_, *r, FieldName()) : QString();
}

// Turns a raw value into plain text for the given type, without needing a field or a current row.
// AsString is this applied to the current row. Null, and text that cannot be read as the column's
// date, give an empty string.
QString TField::TextoDe(TipoCampo tipo, const QVariant &bruto, const QString &coluna)
{
    if (bruto.isNull()) return QString();
    // Shortcut for the usual text column: the string is returned without going through Normaliza.
    if (tipo == TipoCampo::Texto && bruto.metaType().id() == QMetaType::QString) return bruto.toString();
    const QVariant v = tipo == TipoCampo::Moeda ? QVariant::fromValue(MoedaDe(bruto, coluna)) : Normaliza(tipo, bruto);
    if (!v.isValid() || v.isNull()) return QString();
    switch (tipo) {
    case TipoCampo::Moeda: {
        QString s = v.value<Currency>().toDecimalText(4);
        // Strips trailing zeros after the decimal point: "12.5000" becomes "12.5", and "12.0000"
        // becomes "12." and then "12". The test for a point protects whole numbers, since "100"
        // would otherwise shrink to "1".
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        return s;
    }
    case TipoCampo::Data: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::DataHora: {
        const QDateTime d = v.toDateTime();
        // A time of exactly midnight is taken as "no time given" and left out, so a DataHora
        // column holding bare dates reads like a date column.
        if (d.time() == QTime(0, 0)) return d.toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case TipoCampo::Hora: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case TipoCampo::Logico: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

qlonglong TField::AsLargeInt() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? InteiroDe(*v) : 0;
}

// Integers are returned directly, and only other types pay for Normaliza. Null counts as 0, as in
// the other static readers for numbers.
qlonglong TField::InteiroDe(const QVariant &bruto)
{
    if (bruto.isNull()) return 0;
    switch (bruto.metaType().id()) {
    case QMetaType::LongLong: case QMetaType::Int: return bruto.toLongLong();
    default: return Normaliza(TipoCampo::Inteiro, bruto).toLongLong();
    }
}

int TField::AsInteger() const { return int(AsLargeInt()); }

Currency TField::AsCurrency() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? MoedaDe(*v, FieldName()) : Currency();
}

// Converts a raw value to Currency, choosing the reader by the variant's actual type rather than
// by the column's. Null and blank text give a default Currency. A value out of range throws
// EConversao, with coluna used for the message; other readings return c as the reader left it.
Currency TField::MoedaDe(const QVariant &bruto, const QString &coluna)
{
    if (bruto.isNull()) return Currency();
    Currency c;
    Currency::Leitura l;
    switch (bruto.metaType().id()) {
    case QMetaType::LongLong: case QMetaType::Int: l = Currency::fromWhole(bruto.toLongLong(), c); break;
    case QMetaType::Double: l = Currency::fromDoubleRead(bruto.toDouble(), c); break;
    case QMetaType::QString: {
        // exact numerics arrive as text: read in place when plain
        const QString &s = *static_cast<const QString *>(bruto.constData());
        // Without a comma the string is parsed where it lies, through a reference into the
        // variant, with no copy made. The cast is valid because the case label has just
        // established that the variant holds a QString.
        if (!s.contains(QLatin1Char(','))) {
            if (const auto lido = Currency::fromDecimalText(s)) return *lido;
        }
        const QString t = s.trimmed();
        if (t.isEmpty()) return Currency();
        // Second try for text with blanks or a decimal comma: " 12,5 " is trimmed and read as
        // "12.5". What still fails is left to the general reader, which is also the one able to
        // report out of range here.
        if (const auto lido = Currency::fromDecimalText(QString(t).replace(QLatin1Char(','), QLatin1Char('.')))) return *lido;
        l = Currency::readVariant(bruto, c);
        break;
    }
    default: l = Currency::readVariant(bruto, c); break;
    }
    if (l == Currency::Leitura::ForaDoLimite) throw EConversao(MensagemLidoForaDoLimite(bruto, coluna).toStdString());
    return c;
}

double TField::AsFloat() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? RealDe(*v) : 0.0;
}

double TField::RealDe(const QVariant &bruto)
{
    if (bruto.isNull()) return 0.0;
    return Normaliza(TipoCampo::Real, bruto).toDouble();
}

QDateTime TField::AsDateTime() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? DataHoraDe(*v) : QDateTime();
}

// The static readers take a raw value, so code holding a value outside the current row gets the
// same conversion as the field methods.
QDateTime TField::DataHoraDe(const QVariant &bruto)
{
    if (bruto.isNull()) return {};
    return Normaliza(TipoCampo::DataHora, bruto).toDateTime();
}

QDate TField::AsDate() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? DataDe(*v) : QDate();
}

QDate TField::DataDe(const QVariant &bruto)
{
    if (bruto.isNull()) return {};
    return Normaliza(TipoCampo::Data, bruto).toDate();
}

bool TField::AsBoolean() const
{
    const QVariant *v = ds_->valorAtualOuNulo(indice_);
    return v ? LogicoDe(*v) : false;
}

bool TField::LogicoDe(const QVariant &bruto)
{
    if (bruto.isNull()) return false;
    return Normaliza(TipoCampo::Logico, bruto).toBool();
}

// Text for the screen, in Brazilian notation. The order is: the onGetText handler, then null as
// empty text, then displayFormat, then two decimals for Moeda, then AsString. A format set on a
// type that is neither a date nor numeric is ignored.
QString TField::DisplayText() const
{
    // The handler comes before the null test, so it is also called for null fields and can supply
    // a text for them. A handler that calls DisplayText on the same field would recurse; it should
    // read AsString or a typed value.
    if (props_->onGetText) return props_->onGetText(*this);
    if (IsNull()) return QString();
    const QString &f = props_->displayFormat;
    if (!f.isEmpty()) {
        if (tipo_ == TipoCampo::Data || tipo_ == TipoCampo::DataHora) return AsDateTime().toString(f);
        if (EhNumerico()) {
            // "#,##0.00" style: decimals after the point, grouping when "," appears.
            const int ponto = f.indexOf(QLatin1Char('.'));
            // Counts the characters after the point, leaving out percent signs: "#,##0.00%" has
            // three characters there, one of them "%", so two decimals. 1234.5 then shows as
            // "1.234,50%"; the value itself is not multiplied by 100.
            const int casas = ponto < 0 ? 0 : int(f.size() - ponto - 1 - f.mid(ponto + 1).count(QLatin1Char('%')));
            const bool agrupa = f.contains(QLatin1Char(','));
            QLocale br(QLocale::Portuguese, QLocale::Brazil);
            if (!agrupa) br.setNumberOptions(QLocale::OmitGroupSeparator);
            // Moeda is rounded as Currency, to at most four places, before it becomes a double, so
            // the rounding is decided on the exact amount and the double serves for formatting.
            QString s = tipo_ == TipoCampo::Moeda ? br.toString(AsCurrency().rounded(qMin(casas, 4)).toDouble(), 'f', casas)
                                                  : br.toString(AsFloat(), 'f', casas);
            if (f.endsWith(QLatin1Char('%'))) s += QLatin1Char('%');
            return s;
        }
    }
    if (tipo_ == TipoCampo::Moeda) {
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        return br.toString(AsCurrency().rounded(2).toDouble(), 'f', 2);
    }
    return AsString();
}

// Writes to the row in memory; the database sees it at Post. Throws ESqlErro unless the dataset is
// in edit or insert. The value is normalised on entry, so reading it back gives the column's own
// type.
void TField::SetValue(const QVariant &valor)
{
    ds_->exigeEdicao();
    // The row is a shared QVector that detaches when written. That is what keeps the copy in
    // original_, and rows shared with the caller of CarregaLinhas, unchanged by this assignment.
    QVariant &destino = ds_->valorAtual(indice_);
    if (!valor.isValid() || valor.isNull()) {
        destino = QVariant(QMetaType::fromType<QString>());
        return;
    }
    destino = tipo_ == TipoCampo::Desconhecido ? valor : Normaliza(tipo_, valor);
}

// --- TDataSet ----------------------------------------------------------------

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

// Drops the rows but sets the field objects aside in guardados_, where montaCampos can take them
// up again. A TField pointer held by other code therefore survives a close and reopen, provided
// the columns come back the same.
void TDataSet::Close()
{
    estado_ = EstadoDataSet::Inativo;
    // Closing a dataset that is already closed must not overwrite the saved fields with an empty
    // list.
    if (!campos_.empty()) {
        guardados_.campos = std::move(campos_);
        guardados_.indicePorNome = std::move(indicePorNome_);
        guardados_.indicePorNomeDado = std::move(indicePorNomeDado_);
    }
    campos_.clear();
    indicePorNome_.clear();
    indicePorNomeDado_.clear();
    linhas_.clear();
    original_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
}

// Creates the entry on first use, so properties can be set before the dataset is opened. Entries
// are held by pointer, and Close does not touch them: that is why a TField may keep the address
// and why formats outlast a reopen.
PropriedadesCampo &TDataSet::Propriedades(const QString &campo)
{
    auto &p = props_[chave(campo)];
    if (!p) p = std::make_unique<PropriedadesCampo>();
    return *p;
}

// Also true for each column montaCampos has built a field for, since it calls Propriedades for
// them; it does not mean that someone set a property.
bool TDataSet::TemPropriedades(const QString &campo) const { return props_.count(chave(campo)) > 0; }

// Builds the field list for a result, or takes back the one Close saved. When the columns differ,
// the saved fields are destroyed on return, and pointers to them must no longer be used.
void TDataSet::montaCampos(const QVector<DefCampo> &defs)
{
    campos_.clear();
    indicePorNome_.clear();
    indicePorNomeDado_.clear();
    // the same columns as the last open: its fields serve as they are
    // (their display properties live in the dataset, not in them)
    CamposGuardados g = std::move(guardados_);
    guardados_ = {};
    const auto mesmo = [&](int i) {
        const TField &f = *g.campos[size_t(i)];
        const DefCampo &d = defs[i];
        return f.nome_ == d.nome && f.tipo_ == d.tipo && f.precisao_ == d.precisao && f.escala_ == d.escala;
    };
    // The sizes are compared first because mesmo indexes both lists with the same i. Name, type,
    // precision and scale all have to match, in the same order; one difference rebuilds the whole
    // list.
    bool iguais = g.campos.size() == size_t(defs.size());
    for (int i = 0; iguais && i < defs.size(); ++i) iguais = mesmo(i);
    if (iguais && !defs.isEmpty()) {
        campos_ = std::move(g.campos);
        indicePorNome_ = std::move(g.indicePorNome);
        indicePorNomeDado_ = std::move(g.indicePorNomeDado);
        return;
    }
    for (int i = 0; i < defs.size(); ++i) {
        auto f = std::make_unique<TField>();
        f->ds_ = this;
        f->nome_ = defs[i].nome;
        f->tipo_ = defs[i].tipo;
        f->indice_ = i;
        f->precisao_ = defs[i].precisao;
        f->escala_ = defs[i].escala;
        f->props_ = &Propriedades(defs[i].nome);
        const QString k = chave(defs[i].nome);
        // With duplicate column names, as from a join, the first one is found by name; later ones
        // remain reachable by index.
        if (!indicePorNome_.contains(k)) indicePorNome_.insert(k, i);
        campos_.push_back(std::move(f));
    }
}

// Last step of an open, after montaCampos, since row values are matched to fields purely by
// position. Takes the rows over without copying them.
void TDataSet::abreLinhas(std::vector<QVector<QVariant>> &&linhas)
{
    linhas_ = std::move(linhas);
    estado_ = EstadoDataSet::Navegando;
    original_.clear();
    First();
}

// Moves the rows of outro to the end of this dataset and closes outro. Both must be open with the
// same number of columns; names and types are not compared. On false, neither has been changed.
bool TDataSet::AcrescentaLinhas(TDataSet &outro)
{
    if (!Active() || !outro.Active() || outro.FieldCount() != FieldCount())
        return false;
    const bool vazio = linhas_.empty();
    linhas_.reserve(linhas_.size() + outro.linhas_.size());
    for (auto &l : outro.linhas_)
        linhas_.push_back(std::move(l));
    outro.Close();
    // An empty dataset has no position yet, so it goes to its first new row. Otherwise the cursor
    // stays put and a set Eof is lifted: after a loop ended on row 100, the next call to Next
    // lands on row 101.
    if (vazio && !linhas_.empty())
        First();
    else if (eof_ && pos_ + 1 < int(linhas_.size()))
        eof_ = false;
    return true;
}

// Puts the rows of outro in front and closes outro, under the same conditions as AcrescentaLinhas.
// A new vector is filled with moved rows in two passes, which avoids shifting the existing ones.
bool TDataSet::AntepoeLinhas(TDataSet &outro)
{
    if (!Active() || !outro.Active() || outro.FieldCount() != FieldCount())
        return false;
    const int n = int(outro.linhas_.size());
    std::vector<QVector<QVariant>> novas;
    novas.reserve(linhas_.size() + outro.linhas_.size());
    for (auto &l : outro.linhas_)
        novas.push_back(std::move(l));
    for (auto &l : linhas_)
        novas.push_back(std::move(l));
    const bool vazio = linhas_.empty();
    linhas_ = std::move(novas);
    outro.Close();
    if (vazio) {
        if (!linhas_.empty())
            First();
    } else {
        // The current row has moved down by n, and the index follows it: with 50 rows put in
        // front, index 3 becomes 53 and the user stays on the same record. It can no longer be the
        // beginning once rows precede it.
        pos_ += n;
        bof_ = false;
    }
    return true;
}

// Fills the dataset from memory, without a query. A type that is missing or Desconhecido is
// inferred from the column's values.
void TDataSet::CarregaLinhas(const QStringList &nomes, const QList<TipoCampo> &tipos, const QList<QVector<QVariant>> &linhas)
{
    Close();
    QVector<DefCampo> defs(nomes.size());
    for (int i = 0; i < nomes.size(); ++i) {
        defs[i].nome = nomes[i];
        defs[i].tipo = i < tipos.size() ? tipos[i] : TipoCampo::Desconhecido;
        if (defs[i].tipo == TipoCampo::Desconhecido) {
            // Text is the fallback, and holds for a column whose values are all null.
            defs[i].tipo = TipoCampo::Texto;
            for (const auto &l : linhas) {
                if (i >= l.size() || l[i].isNull()) continue;
                switch (l[i].metaType().id()) {
                case QMetaType::Int: case QMetaType::LongLong: defs[i].tipo = TipoCampo::Inteiro; break;
                case QMetaType::Double: defs[i].tipo = TipoCampo::Real; break;
                case QMetaType::QDate: defs[i].tipo = TipoCampo::Data; break;
                case QMetaType::QDateTime: defs[i].tipo = TipoCampo::DataHora; break;
                case QMetaType::Bool: defs[i].tipo = TipoCampo::Logico; break;
                default:
                    if (l[i].metaType().id() == qMetaTypeId<Currency>()) defs[i].tipo = TipoCampo::Moeda;
                }
                // Leaves the loop over the rows: the first non-null value decides the type, and
                // later values of another type are not considered. The breaks inside the switch
                // only end the switch.
                break;
            }
        }
    }
    montaCampos(defs);
    std::vector<QVector<QVariant>> rows;
    rows.reserve(size_t(linhas.size()));
    for (auto l : linhas) {
        // a row of the right size stays shared with the caller's (resizing
        // would copy it)
        if (l.size() != nomes.size()) l.resize(nomes.size());
        rows.push_back(std::move(l));
    }
    abreLinhas(std::move(rows));
}

// Takes a record number counted from 1 and clamps it to the rows there are: with five rows, 0 goes
// to the first and 9 to the fifth. On an empty dataset nothing happens.
void TDataSet::SetRecNo(int recNo)
{
    if (linhas_.empty()) return;
    pos_ = qBound(0, recNo - 1, int(linhas_.size()) - 1);
    eof_ = bof_ = false;
}

void TDataSet::First()
{
    pos_ = linhas_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = linhas_.empty();
}

// Eof is set by the attempt to pass the last row, not by reaching it, and the position stays on
// that row. A loop of "while not Eof, read, Next" thus visits the last row once and then stops.
void TDataSet::Next()
{
    if (linhas_.empty()) { eof_ = true; return; }
    bof_ = false;
    if (pos_ + 1 >= int(linhas_.size())) { eof_ = true; return; }
    ++pos_;
}

// Mirror of Next: Bof is set when a step before the first row is tried, and the position remains
// on the first row.
void TDataSet::Prior()
{
    if (linhas_.empty()) { bof_ = true; return; }
    eof_ = false;
    if (pos_ <= 0) { bof_ = true; return; }
    --pos_;
}

void TDataSet::Last()
{
    // As the original datasets: on the last row with Eof set.
    pos_ = int(linhas_.size()) - 1;
    eof_ = true;
    bof_ = linhas_.empty();
}

// Two-level lookup: first the name exactly as given, then its trimmed upper-case form. The result
// is remembered under the given spelling, so a repeated call with the same text skips the
// normalising.
int TDataSet::indiceDoNome(const QString &nome) const
{
    if (auto dado = indicePorNomeDado_.constFind(nome); dado != indicePorNomeDado_.cend()) return *dado;
    auto it = indicePorNome_.constFind(chave(nome));
    const int i = it == indicePorNome_.cend() ? -1 : *it;
    // Misses are remembered too, as -1. The cache therefore belongs to one set of columns and has
    // to be cleared or replaced together with campos_, as Close and montaCampos do.
    indicePorNomeDado_.insert(nome, i);
    return i;
}

TField *TDataSet::FindField(const QString &nome)
{
    const int i = indiceDoNome(nome);
    return i < 0 ? nullptr : campos_[size_t(i)].get();
}

const TField *TDataSet::FindField(const QString &nome) const
{
    const int i = indiceDoNome(nome);
    return i < 0 ? nullptr : campos_[size_t(i)].get();
}

TField &TDataSet::FieldByName(const QString &nome)
{
    TField *f = FindField(nome);
    if (!f) throw ESqlErro(QStringLiteral("%1: Campo '%2' não encontrado.").arg(Name.isEmpty() ? QStringLiteral("DataSet") : Name, nome));
    return *f;
}

const TField &TDataSet::FieldByName(const QString &nome) const
{
    return const_cast<TDataSet *>(this)->FieldByName(nome);
}

QStringList TDataSet::FieldNames() const
{
    QStringList l;
    for (const auto &f : campos_) l << f->FieldName();
    return l;
}

// Gives the raw value in the current row, or nullptr without a current row or such a column. The
// pointer leads into the row itself, so it must not be kept across a change of rows.
const QVariant *TDataSet::valorAtualOuNulo(int coluna) const
{
    if (pos_ < 0 || pos_ >= int(linhas_.size())) return nullptr;
    const auto &l = linhas_[size_t(pos_)];
    if (coluna < 0 || coluna >= l.size()) return nullptr;
    return &l[coluna];
}

// Unchecked access for writing: the caller has to make sure of a current row first, which SetValue
// does through exigeEdicao.
QVariant &TDataSet::valorAtual(int coluna)
{
    return linhas_[size_t(pos_)][coluna];
}

void TDataSet::exigeEdicao() const
{
    if ((estado_ != EstadoDataSet::Editando && estado_ != EstadoDataSet::Inserindo) || pos_ < 0)
        throw ESqlErro(QStringLiteral("%1: o registro não está em edição.").arg(Name.isEmpty() ? QStringLiteral("DataSet") : Name));
}

// Searches from the first row for one that matches in each of the ";"-separated fields and moves
// there. When none matches, when a field is unknown, or when the counts of names and values
// differ, it returns false with position and flags untouched.
bool TDataSet::Locate(const QString &campos, const QVariantList &valores, bool semCaixa, bool parcial)
{
    const QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (nomes.isEmpty() || nomes.size() != valores.size()) return false;
    QVector<TField *> fs;
    QVector<QVariant> procurados;
    for (int i = 0; i < nomes.size(); ++i) {
        TField *f = FindField(nomes[i]);
        if (!f) return false;
        fs << f;
        // The sought values are converted once, to the type of their field, so that the loop
        // compares like with like: "10" finds the integer 10.
        procurados << (valores[i].isNull() ? valores[i] : TField::Normaliza(f->Tipo(), valores[i]));
    }
    const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < int(linhas_.size()); ++r) {
        bool ok = true;
        for (int i = 0; i < fs.size() && ok; ++i) {
            const QVariant &bruto = linhas_[size_t(r)][fs[i]->Index()];
            const QVariant &p = procurados[i];
            // A null sought value matches null and nothing else, and a null in the row matches no
            // other value; an empty string is not the same as null here.
            if (p.isNull() || !p.isValid()) { ok = bruto.isNull(); continue; }
            if (bruto.isNull()) { ok = false; continue; }
            const QVariant v = TField::Normaliza(fs[i]->Tipo(), bruto);
            switch (fs[i]->Tipo()) {
            case TipoCampo::Texto: {
                // Blanks at both ends are ignored, so padded CHAR columns match. With parcial the
                // row's text has to begin with the sought text.
                const QString a = v.toString().trimmed(), b = p.toString().trimmed();
                ok = parcial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
                break;
            }
            case TipoCampo::Moeda: ok = v.value<Currency>() == p.value<Currency>(); break;
            case TipoCampo::Inteiro: ok = v.toLongLong() == p.toLongLong(); break;
            default: ok = v == p;
            }
        }
        if (ok) {
            pos_ = r;
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

// --- TQuery ------------------------------------------------------------------

TQuery::TQuery(TDados *dados) : dados_(dados) {}
TQuery::~TQuery() = default;

// A query built without a connection falls back on the global one, looked up anew at each call.
TDados &TQuery::Dados() const { return dados_ ? *dados_ : ::Dados(); }

// Setting the text also discards the parameters, so Param has to be called after SetSQL.
void TQuery::SetSQL(const QString &sql)
{
    sql_ = sql;
    params_.clear();
}

// Sets a parameter, with or without the leading colon. A name already present, compared without
// regard to case, gets the new value instead of a second entry. Returns the query so calls can be
// chained.
TQuery &TQuery::Param(const QString &nome, const QVariant &valor)
{
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome;
    for (auto &p : params_) {
        if (p.first.compare(n, Qt::CaseInsensitive) == 0) { p.second = valor; return *this; }
    }
    params_.append({n, valor});
    return *this;
}

void TQuery::AcrescentaParams(const QList<QPair<QString, QVariant>> &params)
{
    // Param searches the list from the start each time, which is fine for a few names. Above eight
    // in total, an index by case-folded name replaces the repeated search, with the same result:
    // later values overwrite earlier ones.
    if (params_.size() + params.size() <= 8) {
        for (const auto &p : params) Param(p.first, p.second);
        return;
    }
    QHash<QString, qsizetype> onde;
    onde.reserve(params_.size() + params.size());
    for (qsizetype i = 0; i < params_.size(); ++i) onde.insert(params_[i].first.toCaseFolded(), i);
    params_.reserve(params_.size() + params.size());
    for (const auto &p : params) {
        const QString n = p.first.startsWith(QLatin1Char(':')) ? p.first.mid(1) : p.first;
        const QString chave = n.toCaseFolded();
        const auto it = onde.constFind(chave);
        if (it != onde.cend()) {
            params_[*it].second = p.second;
            continue;
        }
        // The size before the append is the position the new entry is about to take, so this line
        // has to come first.
        onde.insert(chave, params_.size());
        params_.append({n, p.second});
    }
}

QVariant TQuery::ParamValor(const QString &nome) const
{
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome;
    for (const auto &p : params_)
        if (p.first.compare(n, Qt::CaseInsensitive) == 0) return p.second;
    return {};
}

// Runs the SQL and loads the whole result. The dataset is closed beforehand and becomes active
// only in abreLinhas, so if the query throws it stays closed, with its former fields still set
// aside.
void TQuery::Open()
{
    Close();
    TDados &d = Dados();
    db_interno::Execucao e(d, sql_, params_, CommandTimeout);
    QSqlQuery &q = e.q();
    QVector<db_interno::ColunaLida> cols;
    std::vector<QVector<QVariant>> linhas;
    db_interno::LeLinhas(d.motor(), q, cols, linhas, e.colunas());
    QVector<DefCampo> defs(cols.size());
    for (int i = 0; i < cols.size(); ++i) defs[i] = {cols[i].nome, cols[i].tipo, cols[i].precisao, cols[i].escala};
    montaCampos(defs);
    abreLinhas(std::move(linhas));
}

// Same outcome as Open, but fetches row by row through tLeitorSql and keeps the raw values.
void TQuery::OpenDireto()
{
    Close();
    tLeitorSql l(sql_, params_, &Dados());
    const int n = l.Colunas();
    QVector<db_interno::ColunaLida> cols(n);
    for (int i = 0; i < n; ++i) cols[i] = {l.Nome(i), l.TipoDeclarado(i), l.Precisao(i), l.Escala(i)};
    std::vector<QVector<QVariant>> linhas;
    while (l.Proxima()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i) linha[i] = l.Bruto(i);
        linhas.push_back(std::move(linha));
    }
    // Has to wait until the rows are collected, because it is given their values along with the
    // column descriptions.
    db_interno::InfereTipos(cols, linhas);
    QVector<DefCampo> defs(n);
    for (int i = 0; i < n; ++i) defs[i] = {cols[i].nome, cols[i].tipo, cols[i].precisao, cols[i].escala};
    montaCampos(defs);
    abreLinhas(std::move(linhas));
}

// Runs a statement and returns the number of rows it affected. An open result is closed first, so
// the query's rows and position are gone afterwards.
int TQuery::ExecSQL()
{
    Close();
    TDados &d = Dados();
    db_interno::Execucao e(d, sql_, params_, CommandTimeout);
    linhasAfetadas_ = e.q().numRowsAffected();
    return linhasAfetadas_;
}

// Reopens and tries to return to the same record: by key values first, by record number if that
// fails. Changes not yet posted are lost, as Open begins with Close. An inactive dataset is simply
// opened.
void TQuery::Refresh()
{
    if (!Active()) { Open(); return; }
    QStringList k = CamposChave();
    // Without a declared key the first column stands in for one.
    if (k.isEmpty() && FieldCount()) k << Fields(0).FieldName();
    QVariantList valores;
    const int pos = RecNo();
    if (!IsEmpty())
        for (const QString &c : k) {
            const TField *f = FindField(c);
            // A null or missing key part cannot single out a record, so the whole key is given up
            // and the record number is used. The values have to be taken before Open, which
            // discards the rows.
            if (!f || f->IsNull()) { valores.clear(); break; }
            valores << f->Value();
        }
    Open();
    if (!valores.isEmpty() && Locate(k.join(QLatin1Char(';')), valores)) return;
    // SetRecNo clamps, so if the user was on record 8 and five come back, the cursor ends on the
    // fifth.
    if (pos > 0) SetRecNo(pos);
}

// --- TTabela -----------------------------------------------------------------

TTabela::TTabela(const QString &tabela, const QString &chaveCampo, TDados *dados) : TQuery(dados)
{
    Tabela = tabela;
    CampoChave = chaveCampo;
}

QString TTabela::SelectPadrao() const
{
    if (!SelectBase.trimmed().isEmpty()) return SelectBase.trimmed();
    return QStringLiteral("SELECT %1.* FROM %1").arg(Tabela);
}

// Opens the table's select with restricao appended after a blank. The text has to bring its own
// keywords, such as "WHERE" or "ORDER BY". The parameters follow SetSQL because that call clears
// them.
void TTabela::OpenWhere(const QString &restricao, const QList<QPair<QString, QVariant>> &params)
{
    SetSQL(restricao.trimmed().isEmpty() ? SelectPadrao() : SelectPadrao() + QLatin1Char(' ') + restricao.trimmed());
    for (const auto &p : params) Param(p.first, p.second);
    Open();
}

// Asked of the database once and then kept; an empty answer is asked for again. Post looks up
// names in upper case, so the list has to hold them that way.
QStringList TTabela::ColunasDaTabela()
{
    if (colunasTabela_.isEmpty()) colunasTabela_ = Dados().ColunasDe(Tabela);
    return colunasTabela_;
}

// Adds an empty row and enters insert state; nothing reaches the database before Post. All values
// start as null, which Post reads as "not given".
void TTabela::insereLinha(bool noFim)
{
    if (!Active()) throw ESqlErro(QStringLiteral("%1: a tabela não está aberta.").arg(Tabela));
    // A pending edit is written first, because there is a single state and a single original_ for
    // one row at a time. If that Post throws, no row is added.
    if (estado_ == EstadoDataSet::Editando || estado_ == EstadoDataSet::Inserindo) Post();
    QVector<QVariant> nova(FieldCount(), QVariant(QMetaType::fromType<QString>()));
    // Insert places the row at the current position and pushes the current one down; Append, or a
    // dataset without a current row, adds it at the end.
    int onde = noFim || pos_ < 0 ? int(linhas_.size()) : pos_;
    linhas_.insert(linhas_.begin() + onde, std::move(nova));
    pos_ = onde;
    eof_ = bof_ = false;
    estado_ = EstadoDataSet::Inserindo;
}

void TTabela::Insert() { insereLinha(false); }
void TTabela::Append() { insereLinha(true); }

void TTabela::Edit()
{
    if (estado_ == EstadoDataSet::Editando || estado_ == EstadoDataSet::Inserindo) return;
    if (!Active() || pos_ < 0) throw ESqlErro(QStringLiteral("%1: não há registro para editar.").arg(Tabela));
    // Snapshot of the row as read. Cancel restores it, and Post uses it to find the changed
    // columns, the old key and the values the database should still hold.
    original_ = linhas_[size_t(pos_)];
    estado_ = EstadoDataSet::Editando;
}

// Undoes an insert by removing its row and an edit by putting the snapshot back. In other states
// the data stays as it is.
void TTabela::Cancel()
{
    if (estado_ == EstadoDataSet::Inserindo) {
        linhas_.erase(linhas_.begin() + pos_);
        // Erasing the last row leaves the index one past the end: cancelling an Append on three
        // rows leaves pos_ at 3, which becomes 2. With no rows left it becomes -1.
        if (pos_ >= int(linhas_.size())) pos_ = int(linhas_.size()) - 1;
        eof_ = bof_ = linhas_.empty();
    } else if (estado_ == EstadoDataSet::Editando) {
        linhas_[size_t(pos_)] = original_;
    }
    original_.clear();
    if (Active()) estado_ = EstadoDataSet::Navegando;
}

namespace {

const QString kAlteradoPorOutro =
    QStringLiteral("Registro alterado por outro usuário. Atualize os dados e repita a operação.");
const QString kExcluidoPorOutro =
    QStringLiteral("Registro excluído por outro usuário. Atualize os dados e repita a operação.");

} // namespace

QStringList TDataSet::CamposChave() const
{
    QStringList l;
    for (const QString &c : CampoChave.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) l << c.trimmed();
    return l;
}

// "k1 = :k1 AND k2 = :k2" over the key's values as read (`linha`).
QString TTabela::condicaoChave(const QVector<QVariant> &linha, QList<QPair<QString, QVariant>> &params)
{
    const QStringList chave = CamposChave();
    if (chave.isEmpty()) throw ESqlErro(QStringLiteral("%1: dataset sem campo chave.").arg(Tabela));
    QStringList partes;
    for (int i = 0; i < chave.size(); ++i) {
        const TField *k = FindField(chave[i]);
        if (!k) throw ESqlErro(QStringLiteral("%1: campo chave '%2' não encontrado.").arg(Tabela, chave[i]));
        const QVariant &v = linha[k->Index()];
        // "= NULL" is never true in SQL, so a null key part needs IS NULL and takes no parameter.
        if (v.isNull() || !v.isValid()) {
            partes << QStringLiteral("%1 IS NULL").arg(chave[i].toLower());
            continue;
        }
        // The number is the part's place in the key, so with a null first part the second is still
        // k2. The letter k keeps these names apart from the o and v markers that Post puts in the
        // same statement.
        const QString marca = QStringLiteral("k%1").arg(i + 1);
        partes << QStringLiteral("%1 = :%2").arg(chave[i].toLower(), marca);
        params.append({marca, TField::Normaliza(k->Tipo(), v)});
    }
    return partes.join(QStringLiteral(" AND "));
}

// Counts the rows a condition reaches. Post and Delete use it to learn, before writing, whether
// their condition hits one row, none or several.
int TTabela::contaLinhas(const QString &condicao, const QList<QPair<QString, QVariant>> &params)
{
    db_interno::Execucao e(Dados(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(Tabela, condicao), params,
                           CommandTimeout);
    return e.q().next() ? e.q().value(0).toInt() : 0;
}

// Writes the row under edit or insert to the database; in other states it does nothing. The state
// returns to Navegando only after the statement has succeeded, so an exception leaves the edit and
// its values in place.
void TTabela::Post()
{
    if (estado_ != EstadoDataSet::Editando && estado_ != EstadoDataSet::Inserindo) return;
    const QStringList proprias = ColunasDaTabela();
    const QStringList chave = CamposChave();
    QStringList cols, sets, comparados;
    QList<QPair<QString, QVariant>> params;
    const auto &linha = linhas_[size_t(pos_)];
    for (const auto &f : campos_) {
        const QString up = f->FieldName().toUpper();
        // Columns that come from a join or an expression are not the table's own and cannot be
        // written; a column name already taken is not set twice.
        if (!proprias.contains(up) || cols.contains(up)) continue;
        const QVariant &v = linha[f->Index()];
        if (estado_ == EstadoDataSet::Editando) {
            const QVariant &antes = original_[f->Index()];
            // Both sides are normalised before comparing, since the snapshot holds the raw form
            // from the database and v the form SetValue stored. Text "10.50" and the amount 10.5
            // should not count as a change.
            const bool igual = (v.isNull() && antes.isNull())
                               || (!v.isNull() && !antes.isNull()
                                   && TField::Normaliza(f->Tipo(), v) == TField::Normaliza(f->Tipo(), antes));
            if (igual) continue;
            // The row must still hold what was read in each column changed
            // here: the value as it came from the database, compared by the
            // engine itself.
            if (antes.isNull()) {
                comparados << QStringLiteral("%1 IS NULL").arg(up.toLower());
            } else {
                // The column is added to cols further down, so "size + 1" here and "size" there
                // give the same number: the third changed column uses o3 for its old value and v3
                // for its new one.
                const QString marca = QStringLiteral("o%1").arg(cols.size() + 1);
                comparados << (f->Tipo() == TipoCampo::DataHora
                                   ? Dados().dialeto().mesmaDataHora(up.toLower(), QLatin1Char(':') + marca)
                                   : QStringLiteral("%1 = :%2").arg(up.toLower(), marca));
                params.append({marca, antes});
            }
        } else if (v.isNull()) {
            // Unset on insert: the column's default (or identity) applies.
            continue;
        }
        cols << up;
        const QString marca = QStringLiteral("v%1").arg(cols.size());
        sets << QStringLiteral("%1 = :%2").arg(up.toLower(), marca);
        params.append({marca, v.isNull() ? QVariant() : TField::Normaliza(f->Tipo(), v)});
    }
    TDados &d = Dados();
    if (estado_ == EstadoDataSet::Inserindo) {
        if (cols.isEmpty()) throw ESqlErro(QStringLiteral("%1: registro sem valores para incluir.").arg(Tabela));
        QStringList marcas;
        for (int i = 1; i <= cols.size(); ++i) marcas << QStringLiteral(":v%1").arg(i);
        QStringList nomes;
        for (const QString &c : cols) nomes << c.toLower();
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        // A one-column key left empty is given by the table (identity): read it back.
        TField *chaveNova = chave.size() == 1 ? FindField(chave.first()) : nullptr;
        // The read-back is wanted only when the key is empty; a key typed in by the user is sent
        // as a value like the other columns.
        if (chaveNova && !linha[chaveNova->Index()].isNull()) chaveNova = nullptr;
        if (chaveNova) sql += QStringLiteral(" RETURNING ") + chave.first().toLower();
        db_interno::Execucao e(d, sql, params, CommandTimeout);
        if (chaveNova && e.q().next()) linhas_[size_t(pos_)][chaveNova->Index()] = e.q().value(0);
        original_.clear();
        estado_ = EstadoDataSet::Navegando;
        return;
    }
    // Nothing of the table's own changed, so the edit ends without a statement being sent.
    if (cols.isEmpty()) { original_.clear(); estado_ = EstadoDataSet::Navegando; return; }
    QList<QPair<QString, QVariant>> pchave;
    // The key comes from the snapshot, not from the row: if the user changed a key column, the
    // database still has the row under its old value.
    const QString onde = condicaoChave(original_, pchave);
    QList<QPair<QString, QVariant>> pconf = pchave;
    // The count uses the key and the old values but sets nothing, so it gets the o parameters and
    // not the v ones, which have no marker in its text.
    for (const auto &p : params)
        if (p.first.startsWith(QLatin1Char('o'))) pconf.append(p);
    const QString condicao = comparados.isEmpty() ? onde : onde + QStringLiteral(" AND ") + comparados.join(QStringLiteral(" AND "));
    // A key that is not the table's whole key could reach several rows:
    // nothing is written then.
    const int alcance = contaLinhas(condicao, pconf);
    if (alcance > 1)
        throw ESqlErro(QStringLiteral("%1: a chave (%2) não identifica um único registro; nada foi gravado.")
                           .arg(Tabela, chave.join(QStringLiteral(", "))));
    int n = 0;
    if (alcance == 1) {
        params += pchave;
        // The UPDATE repeats the full condition although the count has just checked it: a change
        // made between the two statements then yields zero rows instead of being overwritten.
        db_interno::Execucao e(d, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Tabela, sets.join(QStringLiteral(", ")), condicao),
                               params, CommandTimeout);
        n = e.q().numRowsAffected();
    }
    // Rows found by the key alone mean that the record exists with other values, so it was
    // altered; none means it was deleted. The call has to leave Post by an exception, since the
    // lines after it would end the edit.
    if (n == 0) {
        // Another workstation changed or deleted the row since it was read:
        // its work stays, this edit stays open for the user to cancel.
        MsgAlertaAborta(contaLinhas(onde, pchave) > 0 ? kAlteradoPorOutro : kExcluidoPorOutro);
    }
    original_.clear();
    estado_ = EstadoDataSet::Navegando;
}

// Deletes the current row in the database, then in memory. A row still being inserted exists only
// here, so it is just cancelled.
void TTabela::Delete()
{
    if (estado_ == EstadoDataSet::Inserindo) { Cancel(); return; }
    // Restores the values as read, so the key used for the deletion is the one in the database and
    // not a half-edited one.
    if (estado_ == EstadoDataSet::Editando) Cancel();
    if (!Active() || pos_ < 0) throw ESqlErro(QStringLiteral("%1: não há registro para excluir.").arg(Tabela));
    QList<QPair<QString, QVariant>> params;
    const QString onde = condicaoChave(linhas_[size_t(pos_)], params);
    if (contaLinhas(onde, params) > 1)
        throw ESqlErro(QStringLiteral("%1: a chave (%2) não identifica um único registro; nada foi excluído.")
                           .arg(Tabela, CamposChave().join(QStringLiteral(", "))));
    TDados &d = Dados();
    db_interno::Execucao e(d, QStringLiteral("DELETE FROM %1 WHERE %2").arg(Tabela, onde), params, CommandTimeout);
    // Runs after the statement, so a failed DELETE leaves the list intact. The row that followed
    // takes over the position; after deleting the last one, the cursor steps back to the new last
    // row, or to -1 when none remain.
    linhas_.erase(linhas_.begin() + pos_);
    if (pos_ >= int(linhas_.size())) pos_ = int(linhas_.size()) - 1;
    eof_ = linhas_.empty();
    bof_ = linhas_.empty() || pos_ == 0;
}
