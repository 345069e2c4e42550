/*
 * Works on the tItem objects the caller hands in: each item's quantity to deliver and the schedule
 * lines that split it over dates. Selection comes first, because new lines are measured against
 * qtEntregar; a line is then found by its values, and the index obtained serves to cancel or
 * confirm it. The line's posicao decides what may happen to it: an "A" line can become "C" or "F",
 * and "C" lines stop counting when another is added. Checks and questions come before the change,
 * so a refused or declined call leaves the data as it was.
 */
#include "logistics/documento/ProgramacaoEntrega.h"

#include "frame/core/Conversoes.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"

namespace {

QString qtTexto(Currency v) { return fCurrStr(3, v); }
QString momentoTexto(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }
// Drops the milliseconds, so that dtProgramado still compares equal in ent_LocalizaProgramacao
// when the caller holds it in whole seconds.
QDateTime aoSegundo(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

void marca(tProgramacao &p, const QString &posicao, int usuario, const QString &nome)
{
    p.posicao = posicao;
    p.codUser = usuario;
    p.nomeUsuario = nome;
}

tProgramacao novaLinha(const QDateTime &momento, Currency qt, int usuario, const QString &nome)
{
    tProgramacao p;
    p.dtProgramado = aoSegundo(QDateTime::currentDateTime());
    p.qt = qt;
    p.posicao = QStringLiteral("A");
    p.dtEntrega = momento;
    p.codUser = usuario;
    p.nomeUsuario = nome;
    return p;
}

} // namespace

void ent_SelecionaTodos(QList<tItem> &itens, bool marcar, int usuario)
{
    for (tItem &i : itens) {
        if (i.flagEncomenda) continue;
        const Currency q = marcar ? i.Disponivel() : Currency();
        // Only an item whose quantity really changes takes the user; repeating the same selection
        // leaves the earlier user in place.
        if (q != i.qtEntregar) {
            i.qtEntregar = q;
            i.codUser = usuario;
        }
    }
}

bool ent_SelecionaItem(tItem &item, int usuario)
{
    if (item.flagEncomenda) MsgAlertaAborta(QStringLiteral("Não é possível selecionar um ítem de encomenda."));
    // An earlier selection is offered again for editing; an item still at 0 starts from
    // Disponivel(), and when that is 0 too there is nothing to select.
    Currency proposta = item.qtEntregar.isZero() ? item.Disponivel() : item.qtEntregar;
    if (proposta.isZero())
        MsgAlertaAborta(QStringLiteral("Quantidade a ser entregue não está disponível para esse ítem."));
    QString texto = qtTexto(proposta);
    for (;;) {
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe a Quantidade a ser entregue:"), texto))
            return false;
        bool ok = false;
        Currency q = StrToCurr2(texto, &ok);
        // Empty, unreadable or negative input counts as 0 after the warning; only a quantity above
        // the available one asks again.
        if (!ok || texto.trimmed().isEmpty() || q < Currency()) {
            MsgAlerta(QStringLiteral("Quantidade a ser entregue não informada ou inválido."));
            q = Currency();
        }
        if (q > item.Disponivel()) {
            MsgAlerta(QStringLiteral("Quantidade informada não pode ser maior que da quantidade fonte MENOS(-) quantidade "
                                     "devolvida.\nPressione \"OK\" e tente novamente."));
            continue;
        }
        item.qtEntregar = q;
        item.codUser = usuario;
        return true;
    }
}

Currency ent_PropostaProgramacao(const tItem &item)
{
    // With 10 to deliver, SomaViva() 7 and Soma("F") 4, the lines still pending hold 3 and the
    // proposal is 7.
    return item.qtEntregar - (item.SomaViva() - item.Soma(QStringLiteral("F")));
}

QString ent_ObservacaoProgramacao(const tProgramacao &p)
{
    if (p.romaneio <= 0) return QString();
    QString s = QStringLiteral("Romaneio nº %1").arg(p.romaneio);
    // Adding devoluc back to qt gives the scheduled quantity: qt 7 with devoluc 3 reads as 10
    // scheduled and 3 returned. The singular word is used for exactly 1.
    if (!p.devoluc.isZero())
        s += QStringLiteral("  ::  Qt. Programado: ") + qtTexto(p.qt + p.devoluc) + QStringLiteral(" - ") +
             (p.devoluc == Currency(1) ? QStringLiteral("Devolução") : QStringLiteral("Devoluções")) +
             QStringLiteral(": ") + qtTexto(p.devoluc);
    return s + u'.';
}

void ent_IncluiProgramacao(tItem &item, const QDateTime &momento, Currency qt, int usuario, const QString &nomeUsuario)
{
    Currency soma;
    for (const tProgramacao &p : item.programacoes) {
        // A cancelled line frees both its quantity and its moment, while a delivered one keeps
        // both.
        if (p.posicao == QLatin1String("C")) continue;
        soma += p.qt;
        if (p.dtEntrega == momento) MsgAlertaAborta(QStringLiteral("Já existe uma ocorrência de entrega neste horário."));
    }
    // Reaching the total exactly is allowed: with 10 to deliver and 4 already scheduled, 6 more
    // passes (10 < 10 is false) and 7 is refused.
    if (item.qtEntregar < soma + qt)
        MsgAlertaAborta(QStringLiteral("A quantidade informada para entrega ultrapassa o total.\n\n   Qt. a Entregar: ") +
                        qtTexto(item.qtEntregar) + QStringLiteral("\n   Qt. já Lançado: ") + qtTexto(soma) +
                        QStringLiteral("\n   Qt. Disponível: ") + qtTexto(item.qtEntregar - soma));
    item.programacoes.append(novaLinha(momento, qt, usuario, nomeUsuario));
}

int ent_LocalizaProgramacao(const tItem &item, const QDateTime &dtEntrega, const QDateTime &dtProgramado, Currency qt)
{
    for (int i = 0; i < item.programacoes.size(); ++i) {
        const tProgramacao &p = item.programacoes.at(i);
        // All three values must match exactly; of identical lines the first index wins, and it
        // holds only until the list changes.
        if (p.dtEntrega == dtEntrega && p.dtProgramado == dtProgramado && p.qt == qt) return i;
    }
    MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
}

bool ent_CancelaProgramacao(tItem &item, int indice, int usuario, const QString &nomeUsuario)
{
    // The index is not checked here, so it must come from the item's current list, as
    // ent_LocalizaProgramacao returns it.
    tProgramacao &p = item.programacoes[indice];
    const QString detalhe = QStringLiteral("\n\n   Dt./Hora a Entregar:  ") + momentoTexto(p.dtEntrega) +
                            QStringLiteral("\n   Quantidade:  ") + qtTexto(p.qt);
    if (p.posicao == QLatin1String("I")) {
        if (!MsgPergunta(QStringLiteral("Confirma exclusão do lançamento?") + detalhe)) return false;
        // Removal ends the life of `p` and shifts later indexes down by one, so nothing may use
        // either afterwards; `detalhe` was built beforehand.
        item.programacoes.removeAt(indice);
        return true;
    }
    // An empty position is treated as open here, whereas ent_ConfirmaProgramacao accepts "A"
    // alone.
    if (!p.posicao.isEmpty() && p.posicao != QLatin1String("A")) {
        MsgInformacao(QStringLiteral("Não é possível efetuar cancelamento de Programação cancelada ou fechada."));
        return false;
    }
    if (!MsgPergunta(QStringLiteral("Confirma cancelamento do lançamento?") + detalhe)) return false;
    marca(p, QStringLiteral("C"), usuario, nomeUsuario);
    return true;
}

bool ent_ConfirmaProgramacao(tItem &item, int indice, int usuario, const QString &nomeUsuario)
{
    tProgramacao &p = item.programacoes[indice];
    if (p.posicao != QLatin1String("A"))
        MsgAlertaAborta(QStringLiteral("A confirmação de entrega está disponível para itens em \"Aberto\"."));
    // A line on a load list is finished by that list's closing, which also records what came back.
    if (p.romaneio > 0)
        MsgAlertaAborta(QStringLiteral("Item vinculado ao Romaneio nº %1.\nA confirmação de entrega se dará por este processo.")
                            .arg(p.romaneio));
    if (!MsgPergunta(QStringLiteral("Confirma entrega do lançamento?\n\n   Dt./Hora:  ") + momentoTexto(p.dtEntrega) +
                     QStringLiteral("\n   Quantidade:  ") + qtTexto(p.qt)))
        return false;
    marca(p, QStringLiteral("F"), usuario, nomeUsuario);
    return true;
}

bool ent_ProgramaTodos(QList<tItem> &itens, const QDateTime &momento, int usuario, const QString &nomeUsuario)
{
    if (!MsgPergunta(QStringLiteral("Confirma a programação para todos os itens?"))) return false;
    for (tItem &i : itens) {
        // An item with 10 to deliver and 4 in live lines gets one line of 6; a fully scheduled
        // item gets none, so a second run adds nothing.
        const Currency resto = i.qtEntregar - i.SomaViva();
        if (resto > Currency()) i.programacoes.append(novaLinha(momento, resto, usuario, nomeUsuario));
    }
    return true;
}

bool ent_LimpaProgramacoes(QList<tItem> &itens, int usuario, const QString &nomeUsuario)
{
    if (!MsgPergunta(QStringLiteral("Deseja cancelar todas as programações estabelecidas?"))) return false;
    for (tItem &i : itens)
        for (tProgramacao &p : i.programacoes)
            if (p.posicao == QLatin1String("A")) marca(p, QStringLiteral("C"), usuario, nomeUsuario);
    // True means the question was accepted, even when no line was open.
    return true;
}
