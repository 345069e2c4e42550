/*
 * Computes check digits and the due-date factor, and turns file text into integers, amounts and
 * dates, throwing EBolErro on input it refuses. The amount and date readers go through LerInteiro,
 * and both date readers end in MontarData, so the sign, digit and calendar checks each sit in one
 * place.
 */
#include "bank_slips/BolCalculo.h"

#include "bank_slips/BolErro.h"

namespace {

int digito(QChar c)
{
    if (c < u'0' || c > u'9')
        throw EBolErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString(c)));
    return c.unicode() - '0';
}

const QDate kBaseFator(1997, 10, 7);

} // namespace

QString Modulo10(const QString &numero)
{
    // For "85", 5*2=10 adds 1+0 and 8*1 adds 8; the sum 9 gives digit 1. A sum ending in 0 would
    // give 10 and is written as 0.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int p = digito(numero[i]) * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return QString::number(d == 10 ? 0 : d);
}

QString Modulo11(const QString &numero, int base, bool resto)
{
    // For "1234" in base 9 the sum is 4*2+3*3+2*4+1*5=30; the remainder is 8, so the digit is 3,
    // or "8" with resto.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += digito(numero[i]) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    if (resto)
        return QString::number(soma % 11);
    const int d = 11 - soma % 11;
    return QString::number(d > 9 ? 0 : d);
}

QString FatorVencimento(const QDate &vencimento)
{
    if (!vencimento.isValid())
        throw EBolErro(QStringLiteral("Data de vencimento não informada: o fator de vencimento não pode ser calculado"));
    const qint64 dias = kBaseFator.daysTo(vencimento);
    if (dias < 0)
        throw EBolErro(QStringLiteral("Data de vencimento %1 anterior a 07/10/1997: o fator de vencimento não pode ser calculado")
                           .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    // The base date itself gives factor 0000, which banks read as "no due date".
    if (dias == 0)
        throw EBolErro(QStringLiteral("Data de vencimento 07/10/1997 dá o fator 0000, que os bancos leem como sem vencimento: o fator de vencimento não pode ser calculado"));
    if (dias <= 9999)
        return QString::number(dias);
    // Day 10000 gives 1000 and day 18999 gives 9999; day 19000 starts again at 1000, so the factor
    // keeps four digits.
    return QString::number((dias - 10000) % 9000 + 1000);
}

qint64 LerInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    // Every number of a bank file is unsigned: a sign there is a damaged
    // record, and "-100" read as such would settle a negative amount.
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        throw EBolErro(QStringLiteral("'%1' traz um sinal, e o campo é um número sem sinal").arg(texto));
    bool ok = false;
    // Blank text fails here too, so a caller with an optional field must test for blanks first.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw EBolErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return v;
}

TBolMoeda LerValorCentavos(const QString &texto)
{
    return TBolMoeda::DeCentavos(LerInteiro(texto));
}

QDate MontarData(int ano, int mes, int dia, const QString &texto)
{
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        throw EBolErro(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

QDate LerData6(const QString &texto)
{
    const int dia = int(LerInteiro(texto.mid(0, 2)));
    const int mes = int(LerInteiro(texto.mid(2, 2)));
    const int aa = int(LerInteiro(texto.mid(4, 2)));
    // 70 becomes 1970 and 69 becomes 2069.
    return MontarData(aa > 69 ? 1900 + aa : 2000 + aa, mes, dia, texto);
}

QDate LerData8(const QString &texto)
{
    const int dia = int(LerInteiro(texto.mid(0, 2)));
    const int mes = int(LerInteiro(texto.mid(2, 2)));
    const int ano = int(LerInteiro(texto.mid(4, 4)));
    return MontarData(ano, mes, dia, texto);
}
