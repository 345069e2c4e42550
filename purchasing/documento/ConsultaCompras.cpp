/*
 * Builds the search over purchase receipts, and cancels, rewrites into the entry book and checks
 * receipts stored in compra. The cancellation and the checks start from leCompra, which reads the
 * receipt's row, and decide mainly by its one-letter position. Refusals go through Aviso, and the
 * code after each of them relies on it not returning. CancelarRecebimento and ReescriturarCompras
 * make their writes inside one TransacaoSql and confirm it last, so a refusal midway leaves
 * nothing confirmed. SqlConsultaCompras runs nothing itself: it returns the statement and fills
 * the parameter list for its caller.
 */
#include "purchasing/documento/ConsultaCompras.h"

#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/documento/Recebimento.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/Tributos.h"
#include "stock/posting/Abate.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

namespace {

// The columns of one compra row that the cancellation and the checks decide by. Text columns are
// trimmed when read, so comparisons with one-letter codes also hold when the database pads them.
struct tCompraLida
{
    int codigo = 0;
    QString posicao, estoque, refcia, chave, pagto;
    int fornec = 0, pedido = 0, frete = 0;
    Currency valorTot;
};

// Reads one receipt by its key and refuses when there is none, so callers do not go on with a
// default-filled struct. With bloqueia the dialect's row-locking clause is appended to the SELECT;
// the lock is of use only inside an open transaction, which is how CancelarRecebimento asks for
// it.
tCompraLida leCompra(int codigo, bool bloqueia = false)
{
    tCompraLida c;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, posicao, estoque, refcia, chavenfe, fornec, npedido, fc_regfrete, pagto, "
                                "valortot FROM compra WHERE codigo = :c") +
                     (bloqueia ? Dados().dialeto().bloqueiaLinhas() : QString()),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Fields are taken by position, so this block has to keep the column order of the SELECT
    // above.
    c.codigo = q.Fields(0).AsInteger();
    c.posicao = q.Fields(1).AsString().trimmed();
    c.estoque = q.Fields(2).AsString().trimmed();
    c.refcia = q.Fields(3).AsString().trimmed();
    c.chave = q.Fields(4).AsString().trimmed();
    c.fornec = q.Fields(5).AsInteger();
    c.pedido = q.Fields(6).AsInteger();
    c.frete = q.Fields(7).AsInteger();
    c.pagto = q.Fields(8).AsString().trimmed();
    c.valorTot = q.Fields(9).AsCurrency();
    return c;
}

// Shared by the check made before the question and by the cancellation itself, so both refuse the
// same cases. Position "C" is not among the accepted ones, which keeps a second cancellation from
// reversing the stock again.
void checaCancelavel(const tCompraLida &c)
{
    // Without per-location stock only "L" and "D" pass; with EST_QUANTLOC on, the receipt's own
    // stock side is not examined.
    if (!tConfig::EST_QUANTLOC() && c.estoque != QLatin1String("L") && c.estoque != QLatin1String("D"))
        Aviso(QStringLiteral("Parâmetro inválido do estoque: '%1'.").arg(c.estoque));
    if (!QStringList{QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("R")}.contains(c.posicao))
        Aviso(QStringLiteral("Não é possível apagar lançamentos em posição %1.").arg(TextoPosicaoCompra(c.posicao)));
}

}  // namespace

// Gathers the conditions in onde and appends a parameter for each placeholder they name. Filter
// values travel as parameters; what is spliced into the text is fixed column names and dialect
// fragments.
QString SqlConsultaCompras(const tFiltroCompras &f, ParametrosSql &p)
{
    if (f.inicio > f.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    static const char *datas[] = {"c.dtentrada", "c.emissao", "c.dtstatus"};
    // Clamped because it indexes a three-entry array: a tipoData of 7 searches by "c.dtstatus" and
    // -1 by "c.dtentrada".
    const QString data = QString::fromLatin1(datas[std::clamp(f.tipoData, 0, 2)]);
    // In refcia the model takes the first two characters and the note number starts at the fourth.
    // SUBSTR counts from 1, so this is the same slice as refcia.mid(3, 9) in
    // RegistroEntradaDaNota.
    const QString numero = Dialeto::comoInteiro(QStringLiteral("SUBSTR(c.refcia, 4, 9)"));
    QString sql = QStringLiteral(
                      "SELECT c.codigo AS codPk, c.refcia, %1 AS numero, SUBSTR(c.refcia, 1, 2) AS especie, c.posicao AS posdoc, "
                      "c.emissao, c.dtentrada, c.estoque, c.npedido, %2 AS cpfcnpj, f.cpfcgc AS socnpj, %3 AS fornecedor, "
                      "c.valor, c.desconto, c.baseicms, c.valoricms, c.basesubst, c.valorsubst, c.seguro, c.outros, c.ipi, "
                      "c.valortot, c.precificuser, %4 AS operador, c.dtstatus, "
                      "CASE WHEN c.precificuser > 0 THEN %5 END AS userprecific, c.precificdt AS dtprecific, "
                      "c.fornec, c.pagto, c.chavenfe, c.fc_regfrete, c.fretec, c.freten, c.pis, c.cofins, c.valorfcp "
                      "FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec LEFT JOIN cidades m ON m.codigo = f.municipio "
                      "LEFT JOIN usuario u ON u.codigo = c.useratu LEFT JOIN usuario up ON up.codigo = c.precificuser")
                      .arg(numero,
                           Dialeto::concatena({QStringLiteral("f.cpfcgc"), QStringLiteral("' - '"), QStringLiteral("m.uf")}),
                           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.fornec")), QStringLiteral("'.'"),
                                               QStringLiteral("f.nome")}),
                           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.useratu")), QStringLiteral("'.'"),
                                               QStringLiteral("u.nome")}),
                           Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.precificuser")), QStringLiteral("'.'"),
                                               QStringLiteral("up.nome")}));
    QStringList onde;
    // The join has to be added here, before the WHERE text. A receipt that holds the product on
    // three lines now comes out three times, which the DISTINCT wrapper further down undoes.
    if (f.filtro == 5) {
        sql += QStringLiteral(" INNER JOIN icompra i ON i.codigo = c.codigo");
        onde << QStringLiteral("i.codprod = :valor");
    }
    onde << data + QStringLiteral(" BETWEEN :inicio AND :fim") << QStringLiteral("c.codfil = :filial");
    p.append({QStringLiteral("inicio"), QDateTime(f.inicio, QTime(0, 0))});
    // The status date is saved with a time of day, so its period runs to the last millisecond of
    // the final day. The other two dates are bounded by midnight, which takes in the final day for
    // values stored without a time.
    p.append({QStringLiteral("fim"), QDateTime(f.fim, f.tipoData == 2 ? QTime(23, 59, 59, 999) : QTime(0, 0))});
    p.append({QStringLiteral("filial"), SessaoAtual().codFilial});
    if (!f.modelo.trimmed().isEmpty()) {
        onde << QStringLiteral("c.refcia LIKE :modelo");
        p.append({QStringLiteral("modelo"), f.modelo.left(2) + u'%'});
    }
    // Indexed by f.pagamento; the empty first entry only keeps the positions aligned, since values
    // outside 1 to 3 add no condition.
    static const char *pagamentos[] = {"", "V", "P", "B"};
    if (f.pagamento >= 1 && f.pagamento <= 3) {
        onde << QStringLiteral("c.pagto = :pagto");
        p.append({QStringLiteral("pagto"), QString::fromLatin1(pagamentos[f.pagamento])});
    }
    switch (f.posicao) {
    case 1: onde << QStringLiteral("c.posicao = 'A'"); break;
    case 2: onde << QStringLiteral("c.posicao = 'F'"); break;
    case 3: onde << QStringLiteral("c.posicao IN ('P', 'R')"); break;
    case 4: onde << QStringLiteral("c.posicao = 'C'"); break;
    default: break;
    }
    switch (f.filtro) {
    case 1:
        onde << QStringLiteral("c.refcia LIKE :nota");
        // Matches the end of the reference, so 123 finds note 123 and also note 5123.
        p.append({QStringLiteral("nota"), u'%' + QString::number(f.valor)});
        break;
    case 2: onde << QStringLiteral("c.npedido = :valor"); break;
    case 3: onde << QStringLiteral("c.fornec = :valor"); break;
    case 4:
        onde << QStringLiteral("c.valortot BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), QVariant::fromValue(f.valorInicial)});
        p.append({QStringLiteral("v2"), QVariant::fromValue(f.valorFinal)});
        break;
    default: break;
    }
    // Added just for the filters whose condition names :valor, so the parameter list matches the
    // placeholders in the statement.
    if (f.filtro == 2 || f.filtro == 3 || f.filtro == 5) p.append({QStringLiteral("valor"), f.valor});
    sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    if (f.filtro == 5) sql = QStringLiteral("SELECT DISTINCT * FROM (%1) x").arg(sql);
    // Outside the wrapper the alias c no longer exists, so the order uses the bare output names:
    // data.mid(2) turns "c.emissao" into "emissao".
    sql += f.filtro == 5 ? QStringLiteral(" ORDER BY %1, SUBSTR(refcia, 4, 6)").arg(data.mid(2))
                         : QStringLiteral(" ORDER BY %1, SUBSTR(c.refcia, 4, 6)").arg(data);
    return sql;
}

// A receipt without a key passes on its model alone. When there is a key, a supplier without
// digits has to be turned down explicitly, because contains() is true for an empty text and would
// accept every key.
bool CompraEscrituravel(const QString &modelo, const QString &chave, const QString &digitosFornecedor)
{
    const QString m = modelo.trimmed().left(2);
    if (m == QLatin1String("99") || m == QLatin1String("65") || m == QLatin1String("00")) return false;
    const QString k = chave.trimmed();
    return k.isEmpty() || (!digitosFornecedor.isEmpty() && k.contains(digitosFornecedor));
}

// Codes that are not found, not in position "F" or not eligible for the entry book are passed over
// without a message, so the list may mix receipts of different kinds. The single Confirma comes
// after the loop: an exception from one receipt leaves the rewrites of the earlier ones
// unconfirmed too.
void ReescriturarCompras(const QList<int> &codigos)
{
    // the regime-normal CST mode of the rules while the run lasts
    tModoEscrituracao modo;
    TransacaoSql t;
    for (int codigo : codigos) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT c.posicao, c.refcia, c.chavenfe, f.cpfcgc FROM compra c LEFT JOIN cliente f ON "
                                    "f.codigo = c.fornec WHERE c.codigo = :c"),
                     {{QStringLiteral("c"), codigo}}, &q);
        if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("F")) continue;
        if (!CompraEscrituravel(ModeloDaRefcia(q.Fields(1).AsString()), q.Fields(2).AsString(),
                                soNumero(q.Fields(3).AsString())))
            continue;
        EscriturarEntrada(codigo);
    }
    t.Confirma();
}

// Reads without a lock, so its answer may be out of date by the time the user has confirmed;
// CancelarRecebimento repeats the check on the locked row.
void ChecaCancelamentoCompra(int codigo) { checaCancelavel(leCompra(codigo)); }

// Locks and rechecks the row, reverses the stock, marks the receipt and then updates the records
// that depend on it. The steps after the UPDATE still branch on c.posicao, the position as it was
// before cancelling, so c must not be read again in between.
void CancelarRecebimento(int codigo, const QString &motivo)
{
    // One moment serves the whole run, so the stock moves and the status dates of all records
    // touched carry the same time.
    const QDateTime quando = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo fecha;
    TransacaoSql t;
    // as it stands now: another workstation may have cancelled it meanwhile
    const tCompraLida c = leCompra(codigo, true);
    checaCancelavel(c);
    const ParametrosSql chave{{QStringLiteral("c"), codigo}};

    // Receipts in position "A" or "R" skip this block, and no stock is moved for them.
    if (c.posicao == QLatin1String("F") || c.posicao == QLatin1String("P")) {
        MsgStatus(QStringLiteral("Cancelando estoque..."));
        TQuery q;
        // The reversal works from the ledger lines that were posted, not from the items in
        // icompra, so it undoes the quantities, costs and lots that really went in. The receipt's
        // code in info separates receipts that share the same reference.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.tipo, r.lote, r.grade, r.cor, d.locdep FROM razaloja r "
                                    "LEFT JOIN razalocdep d ON d.chavepri = r.chavepri WHERE r.movto = 'CO' AND ") +
                         SQL_ProcessoRazao(QStringLiteral(":r")) +
                         QStringLiteral(" AND TRIM(r.info) = :i ORDER BY r.chavepri"),
                     {{QStringLiteral("r"), c.refcia}, {QStringLiteral("i"), QString::number(codigo)}}, &q);
        // A receipt in "F" or "P" without ledger lines is refused, as it would otherwise be marked
        // cancelled with its stock untouched.
        if (q.IsEmpty()) Aviso(QStringLiteral("Registro de itens não encontrado."));
        const bool porLocal = tConfig::EST_QUANTLOC();
        const bool gradeCor = tConfig::Est_GradeCor();
        for (; !q.Eof(); q.Next()) {
            QString local = q.Fields(3).AsString().trimmed();
            // With per-location stock a line of type "L" stays "L" and any other goes back to its
            // own location: a line of type "D" with locdep 3 is reversed at "3".
            if (porLocal && local != QLatin1String("L")) local = QString::number(q.Fields(7).AsInteger());
            // The same line is posted again as "CO-" with its sign turned: 10 received goes in as
            // -10. Grade and colour are passed as 0 when the setting for them is off.
            est_AtuEstoque(q.Fields(0).AsInteger(), QStringLiteral("CO-"), c.refcia, quando, -q.Fields(1).AsCurrency(),
                           gradeCor ? q.Fields(5).AsInteger() : 0, gradeCor ? q.Fields(6).AsInteger() : 0,
                           q.Fields(4).AsInteger(), q.Fields(2).AsCurrency(), Currency(), local, usuario,
                           QString::number(codigo));
        }
        if (LeConfig(QStringLiteral("EstRendimentoBovino")).trimmed().toUpper() == QLatin1String("TRUE"))
            est_CancelaMovAbate(codigo, true);
    }

    MsgStatus(QStringLiteral("Atualizando registros..."));
    const ParametrosSql marca{{QStringLiteral("c"), codigo}, {QStringLiteral("d"), quando}, {QStringLiteral("u"), usuario}};
    SQL_Executa(QStringLiteral("UPDATE compra SET posicao = 'C', dtstatus = :d, useratu = :u WHERE codigo = :c"), marca);
    // Entry-book records are found here through codvinculado, the receipt they belong to. The
    // freight record further down is a separate one, found by the code kept in the receipt itself.
    if (c.posicao == QLatin1String("F")) {
        MsgStatus(QStringLiteral("Removendo Registros de Entrada..."));
        SQL_Executa(QStringLiteral("UPDATE fc_rege SET posicao = 'C', dtstatus = :d, useratu = :u WHERE codvinculado = :c"), marca);
    }
    MsgStatus(QStringLiteral("Atualizando Contas a Pagar..."));
    // Only payables still in "AB" are changed; those in another position stay as they are.
    SQL_Executa(QStringLiteral("UPDATE pagar SET posicao = 'CA', dtstatus = :d, useratu = :u WHERE processo = :c AND resp = :f "
                               "AND posicao = 'AB'"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), quando}, {QStringLiteral("u"), usuario},
                 {QStringLiteral("f"), c.fornec}});
    // Called after the receipt has become "C", so anything read from compra within this
    // transaction already shows the cancellation.
    if (c.pedido > 0) {
        MsgStatus(QStringLiteral("Atualizando status do Pedido..."));
        AtualizarPosicaoPedidoCompra(c.pedido, 0);
    }
    if (c.frete > 0) {
        MsgStatus(QStringLiteral("Cancelando Nota de Frete..."));
        SQL_Executa(QStringLiteral("UPDATE fc_rege SET posicao = 'C', dtstatus = :d, useratu = :u WHERE codigo = :c"),
                    {{QStringLiteral("c"), c.frete}, {QStringLiteral("d"), quando}, {QStringLiteral("u"), usuario}});
    }
    // The stored reason is removed even when no new one is given, so a blank motivo leaves none,
    // and a receipt does not collect several.
    SQL_Executa(QStringLiteral("DELETE FROM motivos WHERE tabela = 'COMPRA' AND codvinculo = :c"), chave);
    if (!motivo.trimmed().isEmpty())
        SQL_Executa(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (:c, 'COMPRA', :m)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("m"), motivo.trimmed()}});
    if (!c.chave.isEmpty())
        SQL_Executa(QStringLiteral("DELETE FROM sys_refprodcompra WHERE chavenfe = :k"), {{QStringLiteral("k"), c.chave}});
    MsgStatus(QStringLiteral("Aplicando commit..."));
    t.Confirma();
}

// The record is found by its content, not by a link: number, model, supplier and total must all
// agree. MIN takes the lowest code when several match, and returns one null row when none does,
// hence the IsNull test.
int RegistroEntradaDaNota(int codigo)
{
    const tCompraLida c = leCompra(codigo);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo) FROM fc_rege WHERE posicao = 'F' AND numero = :n AND especie = :e AND "
                                "resp = :r AND vcontabil = :v"),
                 {{QStringLiteral("n"), c.refcia.mid(3, 9).toLongLong() % 1000000},
                  {QStringLiteral("e"), c.refcia.left(2)},
                  {QStringLiteral("r"), c.fornec},
                  {QStringLiteral("v"), QVariant::fromValue(c.valorTot)}},
                 &q);
    return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

void ChecaPosicaoFechada(int codigo, const QString &mensagem)
{
    if (leCompra(codigo).posicao != QLatin1String("F")) Aviso(mensagem);
}

// Tests the position first, then the payment form, then existing payables. The COALESCE makes a
// payable with a null position count as launched; without it NOT IN would yield null and drop that
// row.
void ChecaLancamentoPagar(int codigo)
{
    const tCompraLida c = leCompra(codigo);
    if (c.posicao != QLatin1String("F")) Aviso(QStringLiteral("Só é possível lançar contas a pagar de notas com posição Fechado."));
    if (c.pagto != QLatin1String("P")) Aviso(QStringLiteral("Nota lançada com forma de pagamento a Vista."));
    TQuery q;
    // cancelled payables ("CA") do not count as launched
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE processo = :c AND COALESCE(posicao, '') NOT IN ('C', 'CA')"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.Fields(0).AsInteger() > 0) Aviso(QStringLiteral("Contas a pagar já foram lançadas!"));
}

// The user code in precificuser doubles as the mark of a priced receipt: any value above 0
// refuses.
void ChecaPrecificacao(int codigo)
{
    const tCompraLida c = leCompra(codigo);
    if (c.posicao != QLatin1String("F")) Aviso(QStringLiteral("Disponível somente para registro com posição Fechado."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT precificuser FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.Fields(0).AsInteger() > 0) Aviso(QStringLiteral("Nota já precificada."));
}

// Each batch is a query of its own, so ORDER BY could not sort the whole list; the rows of all
// batches are collected first and sorted in memory.
QList<tItemCustoDiferente> ItensCustoDiferente(const QList<int> &compras)
{
    // Carries the entry date and the bare reference next to the item, because the result type has
    // no fields of its own for these two sort keys.
    struct Lido
    {
        QDateTime entrada;
        QString refcia;
        tItemCustoDiferente item;
    };
    QList<Lido> lidos;
    // the codes go into the statement as numbers, a thousand at a time
    for (qsizetype i = 0; i < compras.size(); i += 1000) {
        // For 2500 receipts this makes three statements, of 1000, 1000 and 500 codes.
        QStringList codigos;
        for (const int c : compras.mid(i, 1000)) codigos << QString::number(c);
        TQuery q;
        // A null fator counts as 1, so 5 with factor 12 gives 60 units and 5 without a factor
        // stays 5. Null costs count as 0 in the comparison, so a null on one side and 0 on the
        // other is no difference.
        SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, e.custo, i.custo, e.venda, i.quant * COALESCE(i.fator, 1), c.refcia, "
                                    "f.nome, c.dtstatus, c.dtentrada, (SELECT MAX(l.dtstatus) FROM logcad l WHERE l.tabela = 'ESTOQUE' "
                                    "AND l.campo = 'CUSTO' AND l.pk = i.codprod) "
                                    "FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo INNER JOIN %1 e ON e.codigo = i.codprod "
                                    "LEFT JOIN cliente f ON f.codigo = c.fornec "
                                    "WHERE c.codigo IN (%2) AND c.posicao = 'F' AND c.codfil = :fil "
                                    "AND COALESCE(i.custo, 0) <> COALESCE(e.custo, 0)")
                         .arg(SQL_TabelaEstoque(), codigos.join(u',')),
                     {{QStringLiteral("fil"), SessaoAtual().codFilial}}, &q);
        for (; !q.Eof(); q.Next()) {
            Lido l;
            l.refcia = q.Fields(6).AsString().trimmed();
            l.entrada = q.Fields(9).AsDateTime();
            tItemCustoDiferente &it = l.item;
            it.codprod = q.Fields(0).AsInteger();
            it.nome = q.Fields(1).AsString().trimmed();
            it.custoCadastro = q.Fields(2).AsCurrency();
            it.custoNota = q.Fields(3).AsCurrency();
            it.venda = q.Fields(4).AsCurrency();
            it.quant = q.Fields(5).AsCurrency();
            it.fornecedor = l.refcia + QStringLiteral(" | ") + q.Fields(7).AsString().trimmed().left(28) + QStringLiteral(" - ") +
                            q.Fields(8).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (!q.Fields(10).IsNull()) it.ultimaAlteracao = q.Fields(10).AsDateTime();
            lidos << l;
        }
    }
    // Stable, so rows equal in all three keys keep the order in which they were read.
    std::stable_sort(lidos.begin(), lidos.end(), [](const Lido &a, const Lido &b) {
        if (a.entrada != b.entrada) return a.entrada < b.entrada;
        if (a.refcia != b.refcia) return a.refcia < b.refcia;
        return a.item.nome < b.item.nome;
    });
    QList<tItemCustoDiferente> r;
    for (const Lido &l : std::as_const(lidos)) r << l.item;
    return r;
}
