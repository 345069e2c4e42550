/*
 * Parses a report expression into a tree once, evaluates that tree for a given row of the report's
 * data and formats numbers for print. The constructor runs Analisador, a recursive descent parser,
 * and keeps the root; avalia walks it with Avaliador, which reads fields from the source in the
 * RelContexto and totals the rows between its inicio and fim. A text that does not parse has no
 * tree and evaluates to itself. Values travel as QVariant, and whether they hold text decides how
 * "+" and the comparisons treat them.
 */
#include "frame/datareports/ExpressaoRelat.h"

#include <QHash>
#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// filhos holds one node for Negativo, two for Binario and the arguments for Funcao; the leaves
// have none. Nodes are const once linked, so one tree can be evaluated again for each row.
struct ExpressaoRelat::No {
    enum Tipo { Numero, Texto, Campo, Negativo, Binario, Funcao };
    Tipo tipo = Numero;
    double numero = 0;
    QString texto;                // literal, field name, operator or function name (upper-cased)
    QList<std::shared_ptr<const No>> filhos;
};

namespace {

using No = ExpressaoRelat::No;
using NoPtr = std::shared_ptr<const No>;

class ErroSintaxe : public std::runtime_error {
public:
    explicit ErroSintaxe(const QString &msg) : std::runtime_error(msg.toStdString()) {}
};

class Analisador {
public:
    explicit Analisador(const QString &t) : s(t) {}

    NoPtr analisa()
    {
        NoPtr n = comparacao();
        espacos();
        // Text left over after a full expression is an error: in "A B" the field A ends the
        // expression and B is reported at position 3.
        if (p < s.size())
            throw ErroSintaxe(QStringLiteral("Símbolo inesperado na posição %1").arg(p + 1));
        return n;
    }

private:
    void espacos()
    {
        while (p < s.size() && s[p].isSpace())
            ++p;
    }
    bool aceita(const QString &op)
    {
        espacos();
        if (s.mid(p, op.size()) == op) {
            p += int(op.size());
            return true;
        }
        return false;
    }
    static NoPtr binario(const QString &op, NoPtr a, NoPtr b)
    {
        auto n = std::make_shared<No>();
        n->tipo = No::Binario;
        n->texto = op;
        n->filhos = {std::move(a), std::move(b)};
        return n;
    }

    // Operands read by `operando` joined left to right by the operators
    // `ops`, tried in their order (two-character ones before their first
    // character alone).
    NoPtr cadeia(const QStringList &ops, NoPtr (Analisador::*operando)())
    {
        NoPtr a = (this->*operando)();
        for (;;) {
            bool achou = false;
            for (const QString &op : ops)
                if (aceita(op)) {
                    // The node made so far becomes the left operand, so 10-4-3 is (10-4)-3 = 3.
                    a = binario(op, a, (this->*operando)());
                    achou = true;
                    break;
                }
            if (!achou)
                return a;
        }
    }
    // Lowest precedence, and the entry point for parentheses and arguments. Each level reads its
    // operands from the next tighter one, so 2+3*4=14 groups as (2+(3*4))=14.
    NoPtr comparacao()
    {
        static const QStringList ops = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                        QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")};
        return cadeia(ops, &Analisador::soma);
    }
    NoPtr soma()
    {
        static const QStringList ops = {QStringLiteral("+"), QStringLiteral("-")};
        return cadeia(ops, &Analisador::produto);
    }
    NoPtr produto()
    {
        static const QStringList ops = {QStringLiteral("*"), QStringLiteral("/")};
        return cadeia(ops, &Analisador::unario);
    }
    // The sign binds tighter than * and /, and may repeat: --5 is 5. A plus leaves no node, so it
    // does not turn a text into a number as a minus does.
    NoPtr unario()
    {
        if (aceita(QStringLiteral("-"))) {
            auto n = std::make_shared<No>();
            n->tipo = No::Negativo;
            n->filhos = {unario()};
            return n;
        }
        if (aceita(QStringLiteral("+")))
            return unario();
        return primario();
    }
    NoPtr primario()
    {
        espacos();
        if (p >= s.size())
            throw ErroSintaxe(QStringLiteral("Expressão incompleta"));
        const QChar c = s[p];
        if (c == QLatin1Char('(')) {
            ++p;
            NoPtr n = comparacao();
            if (!aceita(QStringLiteral(")")))
                throw ErroSintaxe(QStringLiteral("Falta \")\""));
            return n;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++p;
            QString t;
            for (;;) {
                if (p >= s.size())
                    throw ErroSintaxe(QStringLiteral("Texto sem fim"));
                if (s[p] == c) {
                    if (p + 1 < s.size() && s[p + 1] == c) { // doubled quote inside the text
                        t += c;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                t += s[p++];
            }
            auto n = std::make_shared<No>();
            n->tipo = No::Texto;
            n->texto = t;
            return n;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && p + 1 < s.size() && s[p + 1].isDigit())) {
            const int ini = p;
            while (p < s.size() && (s[p].isDigit() || s[p] == QLatin1Char('.')))
                ++p;
            bool ok = false;
            const double v = s.mid(ini, p - ini).toDouble(&ok);
            if (!ok)
                throw ErroSintaxe(QStringLiteral("Número inválido"));
            auto n = std::make_shared<No>();
            n->tipo = No::Numero;
            n->numero = v;
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int ini = p;
            while (p < s.size() && (s[p].isLetterOrNumber() || s[p] == QLatin1Char('_') || s[p] == QLatin1Char('.')))
                ++p;
            QString nome = s.mid(ini, p - ini);
            espacos();
            auto n = std::make_shared<No>();
            if (p < s.size() && s[p] == QLatin1Char('(')) {
                ++p;
                n->tipo = No::Funcao;
                n->texto = nome.toUpper();
                if (!aceita(QStringLiteral(")"))) {
                    do {
                        n->filhos << comparacao();
                    } while (aceita(QStringLiteral(",")));
                    if (!aceita(QStringLiteral(")")))
                        throw ErroSintaxe(QStringLiteral("Falta \")\""));
                }
                static const QStringList conhecidas = {QStringLiteral("SUM"), QStringLiteral("COUNT"),
                                                       QStringLiteral("INT"), QStringLiteral("IF"),
                                                       QStringLiteral("FORMATNUMERIC")};
                // Refused while parsing, so a label such as "Total (geral)" has no tree and prints
                // as written. The number of arguments is not checked; funcao gives a missing one
                // an empty value.
                if (!conhecidas.contains(n->texto))
                    throw ErroSintaxe(QStringLiteral("Função desconhecida: ") + nome);
                return n;
            }
            // A table prefix ("tQry1.VALOR") names the same field.
            if (nome.contains(QLatin1Char('.')))
                nome = nome.section(QLatin1Char('.'), -1);
            n->tipo = No::Campo;
            n->texto = nome;
            return n;
        }
        throw ErroSintaxe(QStringLiteral("Símbolo inesperado na posição %1").arg(p + 1));
    }

    QString s;
    int p = 0;
};

// Text is read with a decimal comma only when it holds one: "1.234,56" gives 1234.56 and "12,5%"
// gives 12.5, while "12.5" keeps its dot as the decimal sign. Text that is no number gives 0.
double comoNumero(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (RelEhNumero(v))
        return v.toDouble();
    QString t = v.toString().trimmed();
    t.remove(QLatin1Char('%'));
    if (t.contains(QLatin1Char(','))) { // "1.234,56" as shown
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return t.toDouble();
}

QString comoTexto(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (RelEhNumero(v))
        return FormataNumeroGeral(v.toDouble());
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

bool verdadeiro(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (RelEhNumero(v))
        return v.toDouble() != 0;
    // Only these three texts count as true, in upper or lower case; an empty text, a null or
    // another word is false.
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("TRUE") || t == QLatin1String("S") || t == QLatin1String("1");
}

// Money kept exact in ten-thousandths while rows are added up.
double arredonda4(double v) { return double(std::llround(v * 10000.0)) / 10000.0; }

// Keeps a reference to the context, which must outlive it; avalia makes an evaluator for each call
// and drops it.
class Avaliador {
public:
    Avaliador(const RelContexto &c) : ctx(c) {}

    QVariant valor(const No &n, int linha) const
    {
        switch (n.tipo) {
        case No::Numero: return n.numero;
        case No::Texto: return n.texto;
        case No::Campo: return campo(n.texto, linha);
        case No::Negativo: return -comoNumero(valor(*n.filhos[0], linha));
        case No::Binario: return binario(n, linha);
        case No::Funcao: return funcao(n, linha);
        }
        return {};
    }

private:
    QVariant campo(const QString &nome, int linha) const
    {
        // No source, an unknown column or a row out of range gives an empty text and not an error;
        // it counts as 0 in arithmetic but makes "+" join texts.
        if (!ctx.fonte)
            return QString();
        const int c = ctx.fonte->indiceColuna(nome);
        if (c < 0 || linha < 0 || linha >= ctx.fonte->linhas())
            return QString();
        const QVariant v = ctx.fonte->valor(linha, c);
        if (RelEhNumero(v))
            return v.toDouble();
        const QList<RelColuna> colunas = ctx.fonte->colunas();
        const RelColuna &col = colunas[c];
        // In a number column even a null or a text becomes a number, so "+" adds there and a null
        // counts as 0.
        if (col.formato == RelFormato::Moeda || col.formato == RelFormato::Decimal || col.formato == RelFormato::Inteiro)
            return comoNumero(v);
        const int tipo = v.metaType().id();
        // Dates leave here as formatted text, so they can be joined to a label and are compared as
        // that text.
        if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
            return RelFormataValor(v);
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    }

    QVariant binario(const No &n, int linha) const
    {
        const QVariant a = valor(*n.filhos[0], linha), b = valor(*n.filhos[1], linha);
        const QString &op = n.texto;
        // One text operand is enough to make "+" and the comparisons textual. Going left to right,
        // 1+2+'x' gives "3x" and 'x'+1+2 gives "x12".
        const bool numeros = !(a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString);
        if (op == QLatin1String("+"))
            return numeros ? QVariant(comoNumero(a) + comoNumero(b)) : QVariant(comoTexto(a) + comoTexto(b));
        if (op == QLatin1String("-"))
            return comoNumero(a) - comoNumero(b);
        if (op == QLatin1String("*"))
            return comoNumero(a) * comoNumero(b);
        if (op == QLatin1String("/")) {
            // A footer over rows that add up to zero prints 0 instead of
            // stopping the whole report.
            const double d = comoNumero(b);
            return d == 0 ? 0.0 : comoNumero(a) / d;
        }
        int cmp;
        if (numeros) {
            const double x = comoNumero(a), y = comoNumero(b);
            // The tolerance makes 0.1+0.2 equal to 0.3, although the two differ in their last
            // binary digits.
            cmp = std::abs(x - y) < 1e-9 ? 0 : (x < y ? -1 : 1);
        } else {
            cmp = QString::compare(comoTexto(a), comoTexto(b));
        }
        if (op == QLatin1String("="))
            return cmp == 0;
        if (op == QLatin1String("<>"))
            return cmp != 0;
        if (op == QLatin1String("<"))
            return cmp < 0;
        if (op == QLatin1String(">"))
            return cmp > 0;
        if (op == QLatin1String("<="))
            return cmp <= 0;
        return cmp >= 0;
    }

    QVariant funcao(const No &n, int linha) const
    {
        const QString &f = n.texto;
        // Evaluates on demand, so IF works out only the branch it returns; a missing argument is
        // an invalid QVariant, which reads as 0, empty or false.
        const auto arg = [&](int i) { return i < n.filhos.size() ? valor(*n.filhos[i], linha) : QVariant(); };
        if (f == QLatin1String("SUM")) {
            if (n.filhos.isEmpty())
                return 0.0;
            // Puts each row from inicio to fim, both included, in place of the current one, so
            // SUM(A*B) adds row products. Each is rounded to ten-thousandths and added as an
            // integer: three rows of 0.1 give 3000, returned as 0.3. An empty range gives 0.
            qint64 total = 0;
            for (int l = ctx.inicio; l <= ctx.fim; ++l)
                total += std::llround(comoNumero(valor(*n.filhos[0], l)) * 10000.0);
            return double(total) / 10000.0;
        }
        // Counts the rows of the range whatever its argument, nulls included: inicio 0 and fim 4
        // give 5.
        if (f == QLatin1String("COUNT"))
            return double(std::max(0, ctx.fim - ctx.inicio + 1));
        // Rounding first keeps 2.99999999 from becoming 2; the cut is towards zero, so -2.7 gives
        // -2.
        if (f == QLatin1String("INT"))
            return std::trunc(arredonda4(comoNumero(arg(0))));
        if (f == QLatin1String("IF"))
            return verdadeiro(arg(0)) ? arg(1) : arg(2);
        // FORMATNUMERIC
        return FormataNumeroMascara(comoTexto(arg(0)), comoNumero(arg(1)));
    }

    const RelContexto &ctx;
};

} // namespace

ExpressaoRelat::ExpressaoRelat(const QString &texto) : texto_(texto)
{
    try {
        raiz_ = Analisador(texto).analisa();
    } catch (const ErroSintaxe &e) {
        erro_ = QString::fromStdString(e.what());
        raiz_.reset();
    }
}

ExpressaoRelat::~ExpressaoRelat() = default;

QVariant ExpressaoRelat::avalia(const RelContexto &ctx, int linha) const
{
    // A lone word such as Total does parse, as a field, and so evaluates to an empty text when no
    // column has that name.
    if (!raiz_)
        return texto_;
    return Avaliador(ctx).valor(*raiz_, linha);
}

QString ExpressaoRelat::avaliaTexto(const RelContexto &ctx, int linha) const
{
    return comoTexto(avalia(ctx, linha));
}

// At most four decimals and no thousands separator: 1234.5 gives "1234,5", 2.0 gives "2" and
// 0.00004 gives "0".
QString FormataNumeroGeral(double valor)
{
    const double v = arredonda4(valor);
    if (v == std::trunc(v))
        return QString::number(qint64(v));
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

namespace {

// One section of a display mask, read once.
struct SecaoMascara {
    QString prefixo, sufixo;     // the text around the digits
    bool semDigitos = false;     // no digit place: the number as the expressions print it
    int casasMax = 0, casasMin = 0, digitosMin = 0;
    bool milhares = false;
};

// "R$ #,##0.00" gives the prefix "R$ ", two fixed decimals, one fixed digit and thousands
// grouping; "0.0#" gives one to two decimals. A dot or comma already counts as part of the number,
// so the text around the digits must not hold one.
SecaoMascara leSecao(const QString &mascara)
{
    SecaoMascara s;
    const auto ehDigito = [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    int ini = 0;
    while (ini < mascara.size() && !ehDigito(mascara[ini]))
        ++ini;
    int fim = int(mascara.size()) - 1;
    while (fim >= ini && !ehDigito(mascara[fim]))
        --fim;
    s.prefixo = mascara.left(ini);
    s.sufixo = mascara.mid(fim + 1);
    s.prefixo.remove(QLatin1Char('"'));
    s.sufixo.remove(QLatin1Char('"'));
    s.semDigitos = ini > fim;
    if (s.semDigitos)
        return s;
    const QString numero = mascara.mid(ini, fim - ini + 1);
    const int ponto = int(numero.indexOf(QLatin1Char('.')));
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    const QString decimal = ponto < 0 ? QString() : numero.mid(ponto + 1);
    s.casasMax = int(decimal.count(QLatin1Char('0')) + decimal.count(QLatin1Char('#')));
    s.casasMin = int(decimal.count(QLatin1Char('0')));
    s.digitosMin = int(inteira.count(QLatin1Char('0')));
    s.milhares = inteira.contains(QLatin1Char(','));
    return s;
}

// temNegativa is false when the second section is missing or empty; the formatter then writes the
// minus itself.
struct MascaraLida {
    SecaoMascara positiva, negativa;
    bool temNegativa = false;
};

// A report formats every row with the same few masks: each is read once.
const MascaraLida &mascaraLida(const QString &mascaraCompleta)
{
    // One cache per thread, so no lock is needed. The returned reference is good only until the
    // next call, which may clear or rehash the table.
    thread_local QHash<QString, MascaraLida> lidas;
    auto it = lidas.constFind(mascaraCompleta);
    if (it == lidas.constEnd()) {
        // "positive;negative" sections: the negative one brings its own sign.
        const QStringList secoes = mascaraCompleta.split(QLatin1Char(';'));
        MascaraLida m;
        m.positiva = leSecao(secoes.value(0));
        m.temNegativa = secoes.size() > 1 && !secoes[1].isEmpty();
        if (m.temNegativa)
            m.negativa = leSecao(secoes[1]);
        if (lidas.size() > 256)
            lidas.clear();
        it = lidas.insert(mascaraCompleta, m);
    }
    return *it;
}

} // namespace

// With "#,##0.00;(#,##0.00)", -1234.5 picks the second section and gives "(1.234,50)"; with the
// first section alone it gives "-1.234,50".
QString FormataNumeroMascara(const QString &mascaraCompleta, double valor)
{
    const MascaraLida &m = mascaraLida(mascaraCompleta);
    const bool negativa = valor < 0 && m.temNegativa;
    const SecaoMascara &s = negativa ? m.negativa : m.positiva;
    const bool sinal = valor < 0 && !negativa;
    if (s.semDigitos)
        return s.prefixo + FormataNumeroGeral(valor) + s.sufixo;
    const int casasMax = s.casasMax, casasMin = s.casasMin, digitosMin = s.digitosMin;

    const double absoluto = std::abs(valor);
    // Scaling puts all the digits into one integer: 1234.5 at two decimals is 123450. As the value
    // is brought to four decimals first, a mask with more shows zeros after the fourth.
    const double escala = std::pow(10.0, casasMax);
    // Half away from zero, on the value first brought to four decimals so
    // that 2.675 stored as 2.67499… still rounds up.
    const qint64 inteiro = std::llround(std::floor(arredonda4(absoluto) * escala + 0.5 + 1e-9));
    const qint64 pot = qint64(escala);
    // Written into a buffer from the right: the decimals (down to the mask's
    // fixed ones), the comma, the whole part padded to the mask's fixed
    // digits and grouped by thousands, the sign.
    const int tamanho = casasMax + 2 + (std::max(digitosMin, 20) * 4) / 3 + 2;
    QVarLengthArray<char16_t, 96> buffer(tamanho);
    char16_t *b = buffer.data();
    int i = tamanho;
    qint64 decimais = inteiro % pot;
    int casas = casasMax;
    // Drops trailing zeros down to the fixed places: 2.50 under "0.0#" gives "2,5", and 3 under
    // "#.##" gives "3" with no comma.
    while (casas > casasMin && decimais % 10 == 0) {
        decimais /= 10;
        --casas;
    }
    for (int k = 0; k < casas; ++k) {
        b[--i] = char16_t(u'0' + decimais % 10);
        decimais /= 10;
    }
    if (casas > 0)
        b[--i] = u',';
    qint64 parte = inteiro / pot;
    int digitos = 0;
    const auto poeDigito = [&](char16_t c) {
        // The dot goes in just before a fourth or seventh digit and not after the third, so 123
        // gets none.
        if (s.milhares && digitos > 0 && digitos % 3 == 0)
            b[--i] = u'.';
        b[--i] = c;
        ++digitos;
    };
    // Under "#.00" a zero whole part writes no digit, so 0.5 gives ",50".
    if (parte > 0 || digitosMin > 0) {
        do {
            poeDigito(char16_t(u'0' + parte % 10));
            parte /= 10;
        } while (parte > 0);
    }
    while (digitos < digitosMin)
        poeDigito(u'0');
    // Zero under "#" has written nothing so far and still has to show a 0.
    if (i == tamanho)
        b[--i] = u'0';
    // A value that rounds to zero gets no minus here: -0.001 at two decimals is "0,00".
    if (sinal && inteiro != 0)
        b[--i] = u'-';
    const QStringView numero(b + i, tamanho - i);
    if (s.prefixo.isEmpty() && s.sufixo.isEmpty())
        return numero.toString();
    QString r;
    r.reserve(s.prefixo.size() + numero.size() + s.sufixo.size());
    r += s.prefixo;
    r += numero;
    r += s.sufixo;
    return r;
}
