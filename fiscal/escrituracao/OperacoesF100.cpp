/*
 * Loads, stores, cancels and lists the rows of fc_f100, and supplies the credit base texts whose
 * leading number is what gets stored. A store replaces the whole row instead of updating it, and a
 * cancellation only changes the row's position, so cancelled operations stay available to the
 * listing. The listing is not run here: its SQL text and its parameters are returned together for
 * the caller to execute. The user and branch come from the current session, not from the caller.
 */
#include "fiscal/escrituracao/OperacoesF100.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

// An entry's place is its code, the first being 1, so inserting or reordering entries would change
// the meaning of numbers already stored in nat_bc_cred. The seventeenth entry is two adjacent
// literals joined into one text; a comma between them would shift the last code to 19.
const char *const kBasesCredito[] = {
    "Aquisição de bens para revenda",
    "Aquisição de bens utilizados como insumo",
    "Aquisição de serviços utilizados como insumo",
    "Energia elétrica e térmica, inclusive sob a forma de vapor",
    "Aluguéis de prédios",
    "Aluguéis de máquinas e equipamentos",
    "Armazenagem de mercadoria e frete na operação de venda",
    "Contraprestações de arrendamento mercantil",
    "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito sobre encargos de depreciação).",
    "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado (crédito com base no valor de aquisição).",
    "Amortização e Depreciação de edificações e benfeitorias em imóveis",
    "Devolução de Vendas Sujeitas à Incidência Não-Cumulativa",
    "Outras Operações com Direito a Crédito",
    "Atividade de Transporte de Cargas - Subcontratação",
    "Atividade Imobiliária - Custo Incorrido de Unidade Imobiliária",
    "Atividade Imobiliária - Custo Orçado de unidade não concluída",
    "Atividade de Prestação de Serviços de Limpeza, Conservação e Manutenção - vale-transporte, vale-refeição ou "
    "vale-alimentação, fardamento ou uniforme.",
    "Estoque de abertura de bens",
};

}  // namespace

QStringList ItensBaseCreditoF100()
{
    QStringList itens;
    int codigo = 0;
    // The increment comes before the use, so the first item reads "1 - Aquisição de bens para
    // revenda".
    for (const char *d : kBasesCredito) itens << QString::number(++codigo) + QStringLiteral(" - ") + QString::fromUtf8(d);
    return itens;
}

// Two characters are enough for codes up to 99: "1 - …" gives "1 ", which must be trimmed to "1",
// and "10 - …" gives "10". Text that is no number makes toInt return 0.
int CodigoDoItemF100(const QString &item) { return item.left(2).trimmed().toInt(); }

std::optional<tOperacaoF100> CarregaOperacaoF100(int seq)
{
    TQuery q;
    // Zero rows found is the only case that returns no value; a cancelled operation is loaded like
    // any other, with its position in op.posicao.
    if (SQL_Consulta(QStringLiteral("SELECT seq, resp, item, dt_oper, vl_oper, tipoop, nat_bc_cred, ind_orig_cred, desc_doc_oper, "
                                    "posicao FROM fc_f100 WHERE seq = :s"),
                     {{QStringLiteral("s"), seq}}, &q) == 0)
        return std::nullopt;
    tOperacaoF100 op;
    op.seq = q.FieldByName(QStringLiteral("seq")).AsInteger();
    op.resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
    op.item = q.FieldByName(QStringLiteral("item")).AsInteger();
    op.data = q.FieldByName(QStringLiteral("dt_oper")).AsDate();
    op.valor = q.FieldByName(QStringLiteral("vl_oper")).AsCurrency();
    op.tipoOp = q.FieldByName(QStringLiteral("tipoop")).AsString().trimmed();
    op.natBcCred = q.FieldByName(QStringLiteral("nat_bc_cred")).AsInteger();
    op.indOrigCred = q.FieldByName(QStringLiteral("ind_orig_cred")).AsString().trimmed();
    op.descricao = q.FieldByName(QStringLiteral("desc_doc_oper")).AsString();
    op.posicao = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    return op;
}

int GravaOperacaoF100(const tOperacaoF100 &op)
{
    TransacaoSql t;
    // Any seq above 0 is kept as the key; 0 or less draws a new number.
    const int seq = op.seq > 0 ? op.seq : SQL_PegaNumero(QStringLiteral("FC_F100"));
    // The delete and the insert must stay in the same transaction, or a failed insert would lose
    // the stored operation. For a new number there is normally nothing to delete.
    SQL_Executa(QStringLiteral("DELETE FROM fc_f100 WHERE seq = :s"), {{QStringLiteral("s"), seq}});
    // The position is the literal 'F' and op.posicao is not read, so storing an operation that was
    // loaded as "C" confirms it again. The branch is also written anew from the session. The
    // server time is SQL text put in for %1, not a bound value; a blank description is stored as
    // NULL.
    SQL_Executa(QStringLiteral("INSERT INTO fc_f100 (seq, resp, item, dt_oper, vl_oper, tipoop, nat_bc_cred, ind_orig_cred, "
                               "desc_doc_oper, posicao, dtstatus, coduser, codfil) VALUES (:s, :r, :i, :d, :v, :t, :n, :o, :x, 'F', %1, "
                               ":u, :f)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("s"), seq},
                 {QStringLiteral("r"), op.resp},
                 {QStringLiteral("i"), op.item},
                 {QStringLiteral("d"), QDateTime(op.data, QTime(0, 0))},
                 {QStringLiteral("v"), QVariant::fromValue(op.valor)},
                 {QStringLiteral("t"), op.tipoOp.left(1)},
                 {QStringLiteral("n"), op.natBcCred},
                 {QStringLiteral("o"), op.indOrigCred.left(1)},
                 {QStringLiteral("x"), op.descricao.trimmed().isEmpty() ? QVariant() : QVariant(op.descricao.left(150))},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("f"), SessaoAtual().codFilial}});
    t.Confirma();
    return seq;
}

void CancelaOperacaoF100(int seq)
{
    TransacaoSql t;
    // The row keeps its date, value and description; dtstatus and coduser now tell when and by
    // whom it was cancelled.
    SQL_Executa(QStringLiteral("UPDATE fc_f100 SET posicao = 'C', dtstatus = %1, coduser = :u WHERE seq = :s").arg(Dados().dialeto().agora()),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("s"), seq}});
    t.Confirma();
}

tSqlLivro SqlOperacoesF100(const QDate &inicio, const QDate &fim, const QString &posicao)
{
    tSqlLivro r;
    // The left joins keep an operation in the list even when its participant or user is not in the
    // register. Sorting by seq after the date gives operations of the same day a fixed order.
    r.sql = QStringLiteral("SELECT f.seq, f.dt_oper, f.vl_oper, f.tipoop, %1 AS pessoa, f.nat_bc_cred, f.ind_orig_cred, "
                           "f.desc_doc_oper, f.posicao, %2 AS usuario FROM fc_f100 f LEFT JOIN cliente c ON c.codigo = f.resp "
                           "LEFT JOIN usuario u ON u.codigo = f.coduser WHERE f.dt_oper BETWEEN :i AND :t AND f.codfil = :f AND "
                           "f.posicao = :p ORDER BY f.dt_oper, f.seq")
                .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("f.resp")), QStringLiteral("'.'"), QStringLiteral("c.nome")}),
                     Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("f.coduser")), QStringLiteral("'.'"), QStringLiteral("u.nome")}));
    // The names must match the placeholders above. BETWEEN includes both ends, so the period runs
    // from 00:00:00 of the first day to 23:59:59 of the last, and any posicao other than "C" lists
    // the confirmed rows.
    r.params << qMakePair(QStringLiteral("i"), QVariant(QDateTime(inicio, QTime(0, 0))))
             << qMakePair(QStringLiteral("t"), QVariant(QDateTime(fim, QTime(23, 59, 59))))
             << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial))
             << qMakePair(QStringLiteral("p"), QVariant(posicao == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("F")));
    return r;
}
