#include "logistics/trocas/PrecosLazzuril.h"

#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The reference as the start of a LIKE pattern, its own "%" and "_" taken
// literally ("!" is the escape character).
QString prefixo(const QString &referencia)
{
    QString p = referencia;
    p.replace(u'!', QStringLiteral("!!"));
    p.replace(u'%', QStringLiteral("!%"));
    p.replace(u'_', QStringLiteral("!_"));
    return p + u'%';
}

// The largest sale price a product holds (estoque.venda, numeric(9,2)).
const Currency kMaiorPreco = Currency::fromRaw(99999999900LL);   // 9.999.999,99

// A price of the file: a number, not negative, that the product can hold.
Currency preco(const QString &texto, int linha)
{
    bool ok = false;
    const Currency v = StrToCurr2(texto, &ok);
    const auto recusa = [&](const char *motivo) {
        MsgAlertaAborta(QStringLiteral("Preço %1 na linha %2 do arquivo: '%3'.\nNenhum preço foi alterado.")
                            .arg(QString::fromUtf8(motivo))
                            .arg(linha)
                            .arg(texto));
    };
    if (!ok && ForaDoLimite(texto)) recusa("acima do limite de 9.999.999,99");
    if (!ok) recusa("inválido");
    if (v < Currency()) recusa("negativo");
    if (v.rounded(2) > kMaiorPreco) recusa("acima do limite de 9.999.999,99");
    return v;
}

} // namespace

PrecoLazzuril RegraPrecoLazzuril(const QString &campo8, const QString &campo10)
{
    PrecoLazzuril r;
    const bool sem8 = campo8 == QLatin1String("0"), sem10 = campo10 == QLatin1String("0");
    // both "0": the product has no price in the file, not a price of zero
    if (sem8 && sem10) return r;
    r.altera = true;
    if (sem8 || sem10) {
        r.todos = true;
        r.preco = StrToCurr2(sem8 ? campo10 : campo8);
    } else {
        r.precoLC = StrToCurr2(campo8);
        r.precoLD = StrToCurr2(campo10);
    }
    return r;
}

int ImportaPrecosLazzuril(const QString &arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        MsgAlertaAborta(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
    const QStringList linhas = TextoUtf8OuLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // the status window closes whatever ends the run
    MsgStatusEscopo status;
    MsgStatus(QStringLiteral("Processando arquivo..."));
    TransacaoSql tr;
    int lidas = 0;
    for (int n = 0; n < linhas.size(); ++n) {
        const QString &linha = linhas.at(n);
        if (linha.trimmed().isEmpty()) continue;
        QStringList c = linha.split(u';');
        // a separator at the very end adds no field
        if (linha.endsWith(u';')) c.removeLast();
        if (c.size() < 11)
            MsgAlertaAborta(QStringLiteral("A linha %1 do arquivo tem menos de onze campos.\nNenhum preço foi alterado.").arg(n + 1));
        ++lidas;
        const QString campo8 = c.at(8).trimmed(), campo10 = c.at(10).trimmed();
        for (const QString &p : {campo8, campo10})
            if (p != QLatin1String("0")) preco(p, n + 1);
        const QString referencia = c.at(0).trimmed();
        const PrecoLazzuril r = RegraPrecoLazzuril(campo8, campo10);
        // an empty reference would be the start of every code
        if (!r.altera || referencia.isEmpty()) continue;
        const QString onde = QStringLiteral(" WHERE codaux1 LIKE :ref ESCAPE '!'");
        if (r.todos) {
            SQL_Executa(QStringLiteral("UPDATE estoque SET venda = :v") + onde,
                        {{QStringLiteral("v"), QVariant::fromValue(r.preco)}, {QStringLiteral("ref"), prefixo(referencia)}});
        } else {
            for (const auto &[un, v] : {std::pair{"LC", r.precoLC}, std::pair{"LD", r.precoLD}})
                SQL_Executa(QStringLiteral("UPDATE estoque SET venda = :v") + onde + QStringLiteral(" AND un = :un"),
                            {{QStringLiteral("v"), QVariant::fromValue(v)}, {QStringLiteral("ref"), prefixo(referencia)},
                             {QStringLiteral("un"), QString::fromLatin1(un)}});
        }
    }
    tr.Confirma();
    return lidas;
}
