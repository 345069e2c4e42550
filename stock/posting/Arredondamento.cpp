/*
 * Loads, checks, illustrates and saves the table that turns a price's last digit, 1 to 9, into
 * another digit. The list passed between these functions is positional: index d - 1 holds the
 * target of digit d, on loading and on saving alike.
 */
#include "stock/posting/Arredondamento.h"

#include "frame/core/Conversoes.h"
#include "frame/core/Currency.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

QList<int> CarregaArredondamento()
{
    QList<int> novos;
    for (int d = 1; d <= 9; ++d)
        novos << d;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT valor, valor_arredondado FROM sys_arredondapreco ORDER BY valor"), &q);
    for (; !q.Eof(); q.Next()) {
        bool ok1 = false, ok2 = false;
        const int d = q.Fields(0).AsString().trimmed().toInt(&ok1);
        const int r = q.Fields(1).AsString().trimmed().toInt(&ok2);
        // An unreadable or out-of-range row leaves the digit's own value set above; a row 3 to 5
        // puts 5 at index 2.
        if (ok1 && ok2 && d >= 1 && d <= 9 && r >= 0 && r <= 9)
            novos[d - 1] = r;
    }
    return novos;
}

int ValidaDigitoArredondamento(int digito, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return digito;
    const int novo = t.toInt();
    // Digit 9 has no lower limit, because a smaller target there carries into the next ten cents.
    if (digito < 9 && novo < digito)
        Aviso(QStringLiteral("Valor tem que ser maior ou igual a %1").arg(digito));
    return novo;
}

QString ExemploArredondamento(int digito, int novo)
{
    if (digito < 9)
        return QStringLiteral("R$ 1,9%1").arg(novo);
    if (novo == 9)
        return QStringLiteral("R$ 1,99");
    // Raw units are ten-thousandths: new digit 4 gives 19900 + 500 = 20400, shown as 2,04.
    const Currency v = Currency::fromRaw(19900 + int64_t(novo + 1) * 100);
    return QStringLiteral("R$ ") + CurrToStr2(v, 2);
}

void GravaArredondamento(const QList<int> &novos)
{
    TransacaoSql t;
    for (int d = 1; d <= 9 && d <= novos.size(); ++d)
        SQL_Executa(QStringLiteral("UPDATE sys_arredondapreco SET valor_arredondado = :r WHERE valor = :d"),
                    {{QStringLiteral("r"), QString::number(novos[d - 1])}, {QStringLiteral("d"), QString::number(d)}});
    SQL_Executa(QStringLiteral("UPDATE sys_arredondapreco SET dtstatus = %1, useratu = :u").arg(Dados().dialeto().agora()),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}});
    t.Confirma();
}
