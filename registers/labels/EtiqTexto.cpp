// The small function language of the text-mode templates, and the counting
// rules of the label positions.
#include "registers/labels/Etiq.h"

#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// An empty dataset, one past its last row and an unknown field name give null alike, so callers
// test one pointer.
const TField *campo(const TDataSet &ds, const QString &nome)
{
    if (ds.IsEmpty() || ds.Eof()) return nullptr;
    return ds.FindField(nome.trimmed());
}

// (ESTOQUE.PRECOATU.VND): the promotional price while it runs, else the price.
QString precoAtual(const TDataSet &ds, const QDateTime &agora)
{
    const TField *venda = campo(ds, QStringLiteral("VENDA"));
    const TField *promo = campo(ds, QStringLiteral("PROMOCV"));
    const TField *de = campo(ds, QStringLiteral("PROMOCDT1"));
    const TField *ate = campo(ds, QStringLiteral("PROMOCDT2"));
    Currency preco = venda ? venda->AsCurrency() : Currency();
    // The promotion needs its price and both dates, and the price must be above zero. The
    // comparison uses days and includes both ends: a promotion from 10 to 12 March still applies
    // late on the 12th.
    if (promo && de && ate && !promo->IsNull() && promo->AsCurrency() > Currency()) {
        const QDate hoje = agora.date();
        if (!de->IsNull() && !ate->IsNull() && de->AsDate() <= hoje && hoje <= ate->AsDate()) preco = promo->AsCurrency();
    }
    return fCurrStr(2, preco);
}

QString datas(QString linha, const QDateTime &agora)
{
    const struct { const char *nome; QString valor; } funcoes[] = {
        {"(NOW)", agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
        {"(DAYOF)", agora.toString(QStringLiteral("dd"))},
        {"(MONTHOF)", agora.toString(QStringLiteral("MM"))},
        {"(YEAROF)", agora.toString(QStringLiteral("yy"))},
        {"(HOUROF)", agora.toString(QStringLiteral("hh"))},
        {"(MINUTEOF)", agora.toString(QStringLiteral("mm"))},
        {"(SECONDOF)", agora.toString(QStringLiteral("ss"))},
        {"(MILLISECONDOF)", agora.toString(QStringLiteral("zzz"))},
    };
    for (const auto &f : funcoes) linha.replace(QLatin1String(f.nome), f.valor, Qt::CaseInsensitive);
    return linha;
}

} // namespace

// Price and dates go in first, then COPY, then FORMATNUMERIC, so the later functions work on a
// line where the earlier ones are already text.
QString Etiq_InterpretaLinha(const QString &linhaOriginal, const TDataSet &ds, const QDateTime &agora)
{
    QString linha = linhaOriginal;
    linha.replace(QStringLiteral("(ESTOQUE.PRECOATU.VND)"), precoAtual(ds, agora), Qt::CaseInsensitive);
    linha = datas(linha, agora);

    // Values put in are never read again as functions.
    qsizetype proximo = 0;
    static const QRegularExpression copia(QStringLiteral("COPY\\(\\s*([^,()]*?)\\s*,([^,()]*),([^()]*)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto m = copia.match(linha); m.hasMatch(); m = copia.match(linha, proximo)) {
        const TField *f = campo(ds, m.captured(1));
        // Positions count from 1 and a lower start is raised to 1: COPY(NOME,3,5) over PARAFUSO
        // takes mid(2, 5), which is RAFUS. Without the field, rStr gets an empty text and the same
        // width.
        const int inicio = qMax(1, soNumero(m.captured(2)).toInt());
        const int quantos = soNumero(m.captured(3)).toInt();
        const QString valor = rStr(quantos, f ? f->AsString().mid(inicio - 1, quantos) : QString());
        linha.replace(m.capturedStart(), m.capturedLength(), valor);
        proximo = m.capturedStart() + valor.size();
    }

    // The scan starts again at the beginning of the line, so the result of a COPY can be the
    // second argument of a FORMATNUMERIC around it.
    proximo = 0;
    static const QRegularExpression formata(QStringLiteral("FORMATNUMERIC\\(([^,()]*),([^()]*)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto m = formata.match(linha); m.hasMatch(); m = formata.match(linha, proximo)) {
        QString mascara;
        for (QChar ch : m.captured(1))
            if (ch == u'#' || ch == u'.' || ch.isDigit()) mascara += ch;
        const int ponto = mascara.indexOf(u'.');
        int decimais = ponto < 0 ? 0 : int(mascara.size()) - ponto - 1;
        // The mask ###.## has its point at index 3 of 6 characters and gives 2 decimals; a mask
        // with no point, or with nothing after it, falls back to 2 as well.
        if (decimais <= 0) decimais = 2;
        const QString fonte = m.captured(2).trimmed();
        Currency valor;
        // A field of that name wins; otherwise the argument is read as a number with a decimal
        // point, so 12.5 becomes the raw value 125000, with four implied decimals.
        if (const TField *f = campo(ds, fonte)) {
            valor = f->AsCurrency();
        } else {
            bool ok = false;
            const double v = fonte.toDouble(&ok);
            if (!ok) MsgAlertaAborta(QStringLiteral("Falha na conversão de tipos decimais na geração de etiqueta escrita."));
            valor = Currency::fromRaw(qRound64(v * 10000.0));
        }
        const QString texto = lStr(int(mascara.size()), CurrToStr2(decimais, valor));
        linha.replace(m.capturedStart(), m.capturedLength(), texto);
        proximo = m.capturedStart() + texto.size();
    }
    return linha;
}

int Etiq_LinhasPorColuna(double comprimento, double margemSup, double margemInf, double altura)
{
    if (altura <= 0) return 0;
    // The small addend keeps an exact fit from losing a line when the division lands just under a
    // whole number. A length of 100 with margins of 5 and 5 and a height of 30 gives 3.
    return int(std::floor((comprimento - (margemSup + margemInf)) / altura + 1e-9));
}

int Etiq_Preenchimentos(int linhasPorColuna, int colunas, int coluna, int linha)
{
    if (linha < 1) linha = 1;
    if (linhasPorColuna > 0 && linhasPorColuna < linha) MsgAlertaAborta(QStringLiteral("Linha informada está inválida."));
    if (coluna < 1) coluna = 1;
    if (coluna > colunas) MsgAlertaAborta(QStringLiteral("Coluna informada está inválida."));
    return linha + linhasPorColuna * (coluna - 1) - 1;
}

int Etiq_QuantidadeRegistros(const QString &contagem, bool texto, int colunas)
{
    int n = StrToInt2(contagem.trimmed());
    if (n < 1) n = 1;
    if (texto && colunas > 1) n = n / colunas + n % colunas;
    return qMax(1, n);
}
