/*
 * Lays out a report with a second title line, a detail band that gives one person four rows of
 * text, and a summary line with the record count. The constructor builds the whole layout once and
 * prints nothing itself. The values come later, when the stored lambdas are called with the
 * RelContexto of the record at hand. They read the columns by name, mostly through textoDe and
 * dataDe, which turn a null into an empty string, so a null text or date leaves its place blank.
 */
#include "registers/pessoas/UnitRelatPessoa.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"

namespace {

// Trims the value, which also keeps the padding of fixed-width columns out of the joined address
// line and out of the comparison of POSICAO.
QString textoDe(const RelContexto &ctx, const char *coluna)
{
    const QVariant v = ctx.valor(QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Chooses the format by the type the value arrives with, since the same column may come as a date,
// a date with time or plain text.
QString dataDe(const RelContexto &ctx, const char *coluna)
{
    const QVariant v = ctx.valor(QString::fromLatin1(coluna));
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Text is cut to ten characters and not reordered: "05/03/2024 10:20" prints as "05/03/2024".
    return v.toString().left(10);
}

} // namespace

TFormRelatPessoa::TFormRelatPessoa()
{
    TControleRelat &t2 = Adiciona(bndTitulo, QStringLiteral("lblTitleRelat2"), TipoControleRelat::Rotulo,
                                  QStringLiteral("Relatório de Sistema"), QRectF(0, 11.5, 0, 4.5));
    t2.fonte = RelFontePadrao(9, true);
    t2.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;

    // Adds a detail control whose text is worked out per record by f. It returns a reference so
    // that the caller can go on to set font, colour or alignment.
    auto calculado = [this](const char *nome, const QRectF &ret, std::function<QString(const RelContexto &)> f) -> TControleRelat & {
        TControleRelat &c = Adiciona(bndDetalhe, QString::fromLatin1(nome), TipoControleRelat::Calculado, QString(), ret);
        c.calculo = std::move(f);
        return c;
    };
    // Adds a fixed bold caption. The text goes through fromUtf8 because captions such as "DÉBITO:
    // " carry accents.
    auto rotulo = [this](const char *nome, const char *texto, const QRectF &ret) -> TControleRelat & {
        TControleRelat &c = Adiciona(bndDetalhe, QString::fromLatin1(nome), TipoControleRelat::Rotulo, QString::fromUtf8(texto), ret);
        c.fonte = RelFontePadrao(7, true);
        return c;
    };
    TControleRelat &marca = calculado("lblPosicao", QRectF(0, 1, 4, 4), [](const RelContexto &) { return QStringLiteral("●"); });
    marca.fonte = RelFontePadrao(8, true);
    // green while the person is not blocked, red when he is (the position
    // comes as its letter or, with the register's display, as "Bloqueado")
    marca.corTexto = [](const RelContexto &ctx) {
        const QString posicao = textoDe(ctx, "POSICAO");
        const bool bloqueado = posicao == QLatin1String("B") || posicao == QLatin1String("Bloqueado");
        return bloqueado ? QColor(255, 0, 0) : QColor(0, 128, 0);
    };
    calculado("lblNome", QRectF(5, 1, 120, 4), [](const RelContexto &ctx) {
        return lStr(6, QString::number(ctx.valor(QStringLiteral("CODIGO")).toLongLong()), u'0') + QStringLiteral(" - ") +
               textoDe(ctx, "NOME");
    }).fonte = RelFontePadrao(8, true);
    calculado("lblEndereco", QRectF(5, 5.5, 185, 4), [](const RelContexto &ctx) {
        return textoDe(ctx, "ENDERECO") + QStringLiteral(" - ") + textoDe(ctx, "CIDADE") + QStringLiteral(" - ") +
               textoDe(ctx, "UF") + QStringLiteral(" - CEP: ") + textoDe(ctx, "CEP");
    });
    rotulo("lblCpf", "CPF/CNPJ:", QRectF(5, 10, 16, 4));
    calculado("edtCpf", QRectF(21, 10, 35, 4), [](const RelContexto &ctx) { return textoDe(ctx, "CPFCGC"); });
    rotulo("lblFone", "CONTATO:", QRectF(58, 10, 15, 4));
    calculado("edtFone", QRectF(73, 10, 45, 4), [](const RelContexto &ctx) { return textoDe(ctx, "FONE"); });
    rotulo("lblNascimento", "NASCIMENTO:", QRectF(120, 10, 20, 4));
    calculado("edtNascimento", QRectF(140, 10, 20, 4), [](const RelContexto &ctx) { return dataDe(ctx, "NASCIMENTO"); });
    rotulo("lblEmail", "E-mail:", QRectF(5, 14.5, 12, 4));
    calculado("edtEmail", QRectF(17, 14.5, 70, 4), [](const RelContexto &ctx) { return textoDe(ctx, "EMAIL"); });
    rotulo("lblUltCompra", "DATA ÚLT. COMPRA:", QRectF(90, 14.5, 28, 4));
    calculado("edtUltCompra", QRectF(118, 14.5, 20, 4), [](const RelContexto &ctx) { return dataDe(ctx, "DTULTVND"); });
    rotulo("lblDebito", "DÉBITO: ", QRectF(140, 14.5, 14, 4));
    // A null or absent DEBITO becomes a zero Currency. Other values pass through Normaliza first,
    // so that value<Currency>() finds a Currency whatever numeric type the query gave.
    TControleRelat &debito = calculado("edtDebito", QRectF(154, 14.5, 30, 4), [](const RelContexto &ctx) {
        const QVariant v = ctx.valor(QStringLiteral("DEBITO"));
        return CurrToStr2(v.isNull() || !v.isValid() ? Currency() : TField::Normaliza(TipoCampo::Moeda, v).value<Currency>());
    });
    debito.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // The last row starts at 14.5 and is 4 high, so it ends at 18.5 and leaves 1 free before the
    // next person. A row added below needs a larger height.
    bndDetalhe.Height = 19.5;

    TControleRelat &total = Adiciona(bndSumario, QStringLiteral("lblTotal"), TipoControleRelat::Calculado, QString(),
                                     QRectF(5, 1, 80, 4.5));
    total.calculo = [](const RelContexto &ctx) { return QString::number(ctx.quantidade()) + QStringLiteral(" Registro(s)."); };
    total.fonte = RelFontePadrao(8, true);
}
