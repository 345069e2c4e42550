/*
 * Writes the sale document held in the shared record ve_Venda() to the database, as an order or as
 * a DAV/pre-sale, and keeps the positions of deliveries and special orders. Both saves replace the
 * stored rows under the same code instead of updating them. An order writes its header first and
 * then its items, which either post to stock or are kept as order lines; a DAV runs its checks,
 * writes its items and ends with the header, with no stock posting. Codes, numbers and posting
 * keys are written back to the shared record, so a later save recognises what already exists.
 */
#include "sales/documento/Gravacao.h"

#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "stock/posting/AtuEstoque.h"

#include <QVariant>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QString um(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
// Text columns get "" rather than NULL for an empty value.
QString t(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
// An invalid date becomes a null that still carries the date-time type, so the parameter is bound
// with a type and not as an untyped null.
QVariant dataOuNulo(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }
// Codes start at 1 here: zero or a negative value means "none" and is stored as NULL.
QVariant inteiroOuNulo(int v) { return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); }
// Date-time to the minute, as the order header keeps it.
QDateTime aoMinuto(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
}
// "no date": a null or the 30/12/1899 of the record.
bool semData(const QDateTime &d) { return !d.isValid() || d.date() <= QDate(1899, 12, 30); }
// Stands for "no forecast" in the DAV header. It lies one minute after midnight so that a strict
// comparison separates it from real forecasts, which are later.
const QDateTime kSemPrevisao(QDate(1900, 1, 1), QTime(0, 1));

// The session branch is the document's while its items post, back afterwards.
struct FilialDoDocumento
{
    // A branch of zero or less leaves the session as it is. The destructor restores the earlier
    // branch on exceptions too, so the object must be a named local that lives as long as the
    // postings.
    explicit FilialDoDocumento(int filial) : anterior(SessaoAtual().codFilial)
    {
        if (filial > 0) SessaoAtual().codFilial = filial;
    }
    ~FilialDoDocumento() { SessaoAtual().codFilial = anterior; }
    int anterior;
};

} // namespace

// ---- orders --------------------------------------------------------------------

int ve_GravaPedido()
{
    // Saves the order in the shared record and returns its code. The record is both input and
    // output: user, type, codes and item keys may change in it.
    tve_Venda &v = ve_Venda();
    const QDateTime agora = SQL_AcertaRelogio();
    if (v.codUser == 0) v.codUser = SessaoAtual().codUsuario;
    int codigo = v.codigo;
    int codOff = v.codOff;
    // A code already present means a repeated save: both header rows are deleted and inserted
    // again under the same code, and codOff is kept. The stock postings are not deleted here;
    // ve_GravaItensPedido matches them by their keys.
    if (codigo != 0) {
        SQL_Executa(QStringLiteral("DELETE FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, true, 60);
        SQL_Executa(QStringLiteral("DELETE FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, true, 60);
    } else {
        codigo = SQL_PegaNumero(QStringLiteral("VENDA"));
        // Only a document with an operation draws an ATPED number; otherwise codOff stays as the
        // record brought it.
        if (!v.operacao.isEmpty()) codOff = SQL_PegaNumero(QStringLiteral("ATPED"));
    }
    SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, codfil, flagvnd, "
                               "condicao, obs, codsup) VALUES (:c, :off, :data, :resp, :valor, :da, :fil, :flag, "
                               ":cond, :obs, :sup)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("off"), codOff},
                 {QStringLiteral("data"), aoMinuto(v.emissao)}, {QStringLiteral("resp"), v.cliente.codigo},
                 {QStringLiteral("valor"), moeda(v.valorTotal)}, {QStringLiteral("da"), moeda(v.descAcres)},
                 {QStringLiteral("fil"), v.codFil}, {QStringLiteral("flag"), t(v.operacao)},
                 {QStringLiteral("cond"), t(v.condicao)}, {QStringLiteral("obs"), t(v.obs)}, {QStringLiteral("sup"), v.codSup}},
                true, 60);
    // a later save of an older sale never moves the last purchase back
    SQL_Executa(QStringLiteral("UPDATE cliente SET dtultvnd = :t WHERE codigo = :c AND (dtultvnd IS NULL OR dtultvnd < :t2)"),
                {{QStringLiteral("t"), agora}, {QStringLiteral("c"), v.cliente.codigo}, {QStringLiteral("t2"), agora}}, true, 60);
    // The plan is remembered on the customer only when one was chosen, so a sale without a plan
    // does not erase the previous one.
    if (v.plano.codigo > 0)
        SQL_Executa(QStringLiteral("UPDATE cliente SET planove = :p WHERE codigo = :c"),
                    {{QStringLiteral("p"), v.plano.codigo}, {QStringLiteral("c"), v.cliente.codigo}}, true, 60);
    // The linked at_orcped row is closed and receives the code of this sale, which is why the code
    // has to be settled before this step.
    if (!v.operacao.isEmpty() && v.vinculado > 0)
        SQL_Executa(QStringLiteral("UPDATE at_orcped SET posicao = 'F', dtstatus = :t, npedido = :n WHERE codigo = :c"),
                    {{QStringLiteral("t"), agora}, {QStringLiteral("n"), codigo}, {QStringLiteral("c"), v.vinculado}},
                    true, 60);
    QString local = v.estoque.trimmed();
    // A two-character deposit is reduced to one letter: "00" becomes "L" and another code, such as
    // "03", becomes "D". A value of another length passes unchanged, and at_pedido keeps its first
    // character.
    if (local.size() == 2) local = local == QLatin1String("00") ? QStringLiteral("L") : QStringLiteral("D");
    // Without operation, seller or plan there is no at_pedido row. As the old row was deleted
    // above, a repeated save that clears all three also removes it.
    if (!v.operacao.isEmpty() || v.vendedor.codigo > 0 || v.plano.codigo > 0) {
        const QString cnpjFilial = soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ());
        // A sale to the branch itself is typed "O". Only digits are compared, so punctuation does
        // not matter, and the empty test stops a branch without CNPJ from matching a customer
        // without a document.
        if (!cnpjFilial.isEmpty() && soNumero(v.cliente.cpfCgc) == cnpjFilial) v.tipo = QStringLiteral("O");
        SQL_Executa(
            QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, coduser, dtstatus, posicao, "
                           "dtentrega, obsnf, entrega, estoque, tipo, pagtodn, pagtoch, pagtocc, pagtobo, pagtoct, "
                           "pagtocr, reptante, frete, codpedweb, codpedafv, entrada, parcela) VALUES (:c, :fun, :pl, :usr, "
                           ":t, :pos, :dte, :obsnf, :entrega, :est, :tipo, :dn, :ch, :cc, :bo, :ct, :cr, :rep, :frete, "
                           ":web, :afv, :ent, :parc)"),
            {{QStringLiteral("c"), codigo}, {QStringLiteral("fun"), inteiroOuNulo(v.vendedor.codigo)},
             {QStringLiteral("pl"), inteiroOuNulo(v.plano.codigo)}, {QStringLiteral("usr"), inteiroOuNulo(v.codUser)},
             {QStringLiteral("t"), agora},
             {QStringLiteral("pos"), v.posicao}, {QStringLiteral("dte"), semData(v.dtEntrega) ? dataOuNulo({}) : QVariant(v.dtEntrega)},
             {QStringLiteral("obsnf"), t(v.obsNf)}, {QStringLiteral("entrega"), sn(v.entrega)},
             {QStringLiteral("est"), local.left(1)}, {QStringLiteral("tipo"), t(v.tipo)}, {QStringLiteral("dn"), um(v.pagtoDn)},
             {QStringLiteral("ch"), um(v.pagtoCh)}, {QStringLiteral("cc"), um(v.pagtoCc)},
             {QStringLiteral("bo"), um(v.pagtoBo)}, {QStringLiteral("ct"), um(v.pagtoCt)},
             {QStringLiteral("cr"), um(v.pagtoCr)}, {QStringLiteral("rep"), inteiroOuNulo(v.reptante.codigo)},
             {QStringLiteral("frete"), moeda(v.frete)}, {QStringLiteral("web"), v.codPedWeb},
             {QStringLiteral("afv"), v.codPedAfv}, {QStringLiteral("ent"), moeda(v.entrada)},
             {QStringLiteral("parc"), v.parcela}},
            true, 60);
    }
    // The items are read from the shared record again, so only the code, the movement "VE" and the
    // deposit are handed over for use.
    ve_GravaItensPedido(codigo, QStringLiteral("VE"), local, v.emissao);
    // Stored back only once everything is written. If a step throws, a new order still has code 0
    // in the record and the next attempt draws a fresh number.
    v.codigo = codigo;
    v.codOff = codOff;
    return codigo;
}

// Takes one of two paths, chosen by ve_DocumentoNaoImportado(): when true, items are posted to
// stock and cancelled ones reversed; when false, they are only stored in at_pedidoi. The last
// parameter is unnamed because postings use the server's time instead.
void ve_GravaItensPedido(int codigo, const QString &movto, const QString &localInicial, const QDateTime &)
{
    tve_Venda &v = ve_Venda();
    // posted at the server's time; the workstation clock is left alone
    const QDateTime agora = SQL_AcertaRelogio();
    // est_AtuEstoque is given no branch below, so the document's branch has to be in the session
    // until the last item is done.
    FilialDoDocumento filial(v.codFil);
    const QString docto = QString::number(codigo);
    const bool localPorPedido = SessaoAtual().inicio.localPorPedido;
    QString local = localInicial;
    SQL_Executa(QStringLiteral("DELETE FROM at_pedidoi WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, true, 60);
    if (ve_DocumentoNaoImportado()) {
        // The products are gathered and announced together before the loop makes its first
        // posting. Cancelled items are left out, although their reversals are posted further down.
        QList<int> produtos;
        for (const auto &it : v.itens)
            if (!it.cancelado) produtos << it.codProd;
        est_AnunciaPostagens(produtos, movto, agora);
    }
    for (auto &it : v.itens) {
        // A zero factor would wipe out the quantity and divide the price by zero, so it becomes 1,
        // in the shared item as well.
        if (it.fator.isZero()) it.fator = Currency(1);
        // A deposit given on an item stays in force for the following items that name none.
        if (localPorPedido && !it.localDep.trimmed().isEmpty()) local = it.localDep.trimmed().left(2);
        // Stock works in base units: 2 packages of factor 12 at 60.00 each become 24 units at
        // 5.00.
        const Currency base = it.quant * it.fator;
        const Currency unitBase = it.unitario / it.fator;
        if (!ve_DocumentoNaoImportado()) {
            // The lines were all deleted above, so leaving a cancelled item out is enough to
            // remove it from the order.
            if (it.cancelado) continue;
            SQL_Executa(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres, fatorve, "
                                       "unemb, eanemb) VALUES (:c, :p, :q, :u, :d, :f, :un, :ean)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), it.codProd}, {QStringLiteral("q"), moeda(base)},
                         {QStringLiteral("u"), moeda(it.unitario)}, {QStringLiteral("d"), moeda(it.descAcres)},
                         {QStringLiteral("f"), moeda(it.fator)}, {QStringLiteral("un"), it.un.left(2)},
                         {QStringLiteral("ean"), t(it.eanEmb)}},
                        true, 60);
            continue;
        }
        // The row count decides: an update that touches no row means the key no longer points to a
        // posting of this movement, and the item goes on to be posted anew.
        if (!it.cancelado) {
            // an item whose posting is still there only gets its price refreshed
            if (it.chavePri > 0 &&
                SQL_Executa(QStringLiteral("UPDATE razaloja SET unitario = :u WHERE chavepri = :k AND movto = :m"),
                            {{QStringLiteral("u"), moeda(unitBase)}, {QStringLiteral("k"), it.chavePri},
                             {QStringLiteral("m"), movto}},
                            true, 60) > 0)
                continue;
            // Batches are chosen automatically only when the item names none; an item with its own
            // batch takes the plain posting below.
            if (tConfig::EST_LOTE() && it.lote == 0 && ve_ProdutoUsaLote(it.codProd)) {
                // Quantity, factor and price go in as sold, because the callee does the conversion
                // itself; passing base and unitBase would convert them twice.
                const QList<qint64> chaves =
                    ve_BaixaEstoquePorLote(it.codProd, movto, docto, agora, it.quant, it.fator, it.grade, it.cor,
                                           it.unitario, it.descAcres, local, v.codUser, it.info, v.codFil);
                // The list is empty when the quantity is not above zero, since nothing was posted
                // then.
                it.chavePri = chaves.isEmpty() ? 0 : chaves.first();
                continue;
            }
            // The minus sign takes the goods out of stock. The returned key is kept in the item so
            // that a later save can refresh or reverse this same posting.
            it.chavePri = est_AtuEstoque(it.codProd, movto, docto, agora, -base, it.grade, it.cor, it.lote, unitBase,
                                         it.descAcres, local, v.codUser, it.info);
            // The packaging row refers to the posting by its key, so it can only be written after
            // est_AtuEstoque has returned.
            if (tConfig::EstEmbalagemPorItem() && !it.eanEmb.trimmed().isEmpty()) {
                SQL_Executa(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (:k, :e)"),
                            {{QStringLiteral("k"), it.chavePri}, {QStringLiteral("e"), it.eanEmb.trimmed()}}, true, 60);
                SQL_Executa(QStringLiteral("UPDATE razaloja SET unemb = :u, fatorve = :f WHERE chavepri = :k"),
                            {{QStringLiteral("u"), it.un.left(2)}, {QStringLiteral("f"), moeda(it.fator)},
                             {QStringLiteral("k"), it.chavePri}},
                            true, 60);
            }
        } else if (it.chavePri > 0) {
            // reversed once: only while its posting is still a live sale line
            TQuery q;
            // Matching the movement as well as the key is what limits the reversal to one: after
            // it the row reads "VE-" for an order, and a further save finds nothing.
            SQL_Consulta(QStringLiteral("SELECT tipo FROM razaloja WHERE chavepri = :k AND movto = :m"),
                         {{QStringLiteral("k"), it.chavePri}, {QStringLiteral("m"), movto}}, &q, 60);
            if (q.IsEmpty()) continue;
            // The goods go back to the deposit recorded on the original posting, unless deposits
            // are set per order and the item names one.
            QString localItem = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
            if (localPorPedido && !it.localDep.trimmed().isEmpty()) localItem = it.localDep.trimmed();
            // The quantity is positive here, the opposite of the sale, and goes in under the
            // movement with a "-" added.
            est_AtuEstoque(it.codProd, movto + QStringLiteral("-"), docto, agora, base, it.grade, it.cor, it.lote,
                           unitBase, it.descAcres, localItem, v.codUser, QStringLiteral("RET"));
            // Renaming the original's movement also takes it out of reach of the price refresh
            // above, which looks for the plain movement.
            SQL_Executa(QStringLiteral("UPDATE razaloja SET info = 'RET', movto = :m WHERE chavepri = :k"),
                        {{QStringLiteral("m"), movto + QStringLiteral("-")}, {QStringLiteral("k"), it.chavePri}}, true, 60);
        }
    }
}

// Spreads one item over the product's batches in order of validity and returns the keys of the
// postings in the order made. With factor 1, a quantity of 10 against batches holding 4 and 3
// gives postings of -4, -3 and a last -3 with batch 0.
QList<qint64> ve_BaixaEstoquePorLote(int codProd, const QString &movto, const QString &docto, const QDateTime &data,
                                     Currency quant, Currency fator, int grade, int cor, Currency unitario,
                                     Currency descAcres, const QString &local, int codUser, const QString &info,
                                     int codFil)
{
    if (fator.isZero()) fator = Currency(1);
    QString sql = QStringLiteral("SELECT q.lote, q.qtl FROM estqt q JOIN estlote l ON l.codigo = q.lote "
                                 "WHERE q.codprod = :p AND q.codfil = :f AND q.lote > 0");
    ParametrosSql p{{QStringLiteral("p"), codProd}, {QStringLiteral("f"), codFil}};
    // With the block on, a batch must be valid beyond the present moment, which also excludes one
    // whose dtvalid is NULL. Its balance is not drawn on, so the sale may end up partly without a
    // batch.
    if (tConfig::Est_LoteVencidoBloquear()) {
        sql += QStringLiteral(" AND l.dtvalid > :agora");
        p << ParametroSql(QStringLiteral("agora"), QDateTime::currentDateTime());
    }
    // The batch number breaks ties, so batches with the same validity are used in a fixed order.
    sql += QStringLiteral(" ORDER BY l.dtvalid, q.lote");
    TQuery q;
    SQL_Consulta(sql, p, &q, 60);
    const Currency unitBase = unitario / fator;
    QList<qint64> chaves;
    Currency resto = quant;
    for (q.First(); !q.Eof() && resto > Currency(0); q.Next()) {
        const Currency qtl = q.FieldByName(QStringLiteral("qtl")).AsCurrency();
        if (qtl <= Currency(0)) continue;   // an empty batch gives nothing
        // Takes the smaller of the balance and what is still missing, so resto reaches exactly
        // zero and cannot go below it.
        const Currency tirado = qtl < resto ? qtl : resto;
        resto -= tirado;
        chaves << est_AtuEstoque(codProd, movto, docto, data, -(tirado * fator), grade, cor,
                                 q.FieldByName(QStringLiteral("lote")).AsInteger(), unitBase, descAcres, local, codUser,
                                 info);
    }
    // what no batch covers still leaves the stock, without a batch
    if (resto > Currency(0))
        chaves << est_AtuEstoque(codProd, movto, docto, data, -(resto * fator), grade, cor, 0, unitBase, descAcres,
                                 local, codUser, info);
    return chaves;
}

// ---- DAV / pre-sale ----------------------------------------------------------------

void ve_GravaDavPre()
{
    // Saves the DAV or pre-sale in the shared record. The refusals come before the first delete,
    // so a rejected document leaves its stored rows alone; each relies on MsgAlertaAborta not
    // returning, as no branch has a return of its own.
    tve_Venda &v = ve_Venda();
    // "DAV" and "DD" take their customer blocks from the operation's own settings, the others from
    // the general configuration.
    const bool daOperacao = v.operacao == QLatin1String("DAV") || v.operacao == QLatin1String("DD");
    const bool bloqVencido = daOperacao ? v.davOp.bloqVencido : tConfig::Liga(QStringLiteral("Ecf_BloqueioCliVencido"));
    const bool bloqBloqueado = daOperacao ? v.davOp.bloqBloqueado : tConfig::Ecf_BloqueioCliBloq();
    // The customer's situation matters only for plans of modality "P"; with others neither block
    // is looked at.
    if ((bloqVencido || bloqBloqueado) && v.plano.modalidade == QLatin1String("P")) {
        // Loaded again before the tests, which read the blocked flag and the overdue amount right
        // afterwards.
        ve_CarregaCliente(v.cliente.codigo);
        // Both reasons are collected first, so a customer who is blocked and overdue gets them in
        // a single message.
        QString linhas;
        if (bloqBloqueado && v.cliente.bloqueado) linhas += QStringLiteral("    - Verificação do Cadastro.\n");
        if (bloqVencido && ConsultaCreditoCliente().VencidoCliente > Currency(0))
            linhas += QStringLiteral("    - Posição Financeira.");
        if (!linhas.isEmpty())
            MsgAlertaAborta(QStringLiteral("Solicite Supervisão para análise cadastral do cliente.\n\n") + linhas);
    }
    if (v.itens.isEmpty())
        MsgAlertaAborta(QStringLiteral("Não é possível finalizar a operação.\nRegistro de Item não encontrado."));
    // a staff share is kept under its first member: one without it cannot be stored
    for (int k = 0; k < v.itens.size(); ++k)
        for (const auto &f : v.itens[k].funcionarios)
            if (f.funario < 1)
                MsgAlertaAborta(QStringLiteral("Não é possível finalizar a operação.\nO item %1 - %2 tem funcionário do serviço "
                                               "sem o primeiro funcionário informado.\nInforme o primeiro funcionário e tente novamente.")
                                    .arg(k + 1)
                                    .arg(v.itens[k].nome.trimmed()));
    // Only the days are compared, so a document may expire on the day it is issued whatever the
    // hour.
    if (v.davOp.usaValidade && v.dtValid.isValid() && v.dtValid.date() < v.emissao.date())
        MsgAlertaAborta(QStringLiteral("Data de validade não pode ser menor que emissão."));
    const QStringList operacoes{QStringLiteral("DAV"), QStringLiteral("PRE"), QStringLiteral("DEV"), QStringLiteral("DP"),
                                QStringLiteral("DD")};
    if (!operacoes.contains(v.operacao))
        MsgAlertaAborta(QStringLiteral("Descrição da operação inválida: \"%1\".").arg(v.operacao));
    // A pre-sale number may be held by one open pre-sale of the branch at a time. Excluding the
    // document's own code lets it be saved again under its number, and zero means no number to
    // check.
    if (v.operacao == QLatin1String("PRE") && v.comanda > 0) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codoff, emissao FROM davpre WHERE codfil = :f AND operacao = 'PRE' AND "
                                    "posicao = 'A' AND comanda = :t AND codigo <> :c"),
                     {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("t"), v.comanda},
                      {QStringLiteral("c"), v.codigo}},
                     &q, 60);
        if (!q.IsEmpty())
            MsgAlertaAborta(QStringLiteral("Número da pré-venda em uso.\nVerificar registro nº %1 emitido em %2.")
                                .arg(q.FieldByName(QStringLiteral("codoff")).AsString(),
                                     q.FieldByName(QStringLiteral("emissao")).DisplayText()));
    }
    if (v.operacao == QLatin1String("DAV") && soNumero(v.cliente.cpfCgc).isEmpty())
        MsgAlertaAborta(QStringLiteral("Não é possível finalizar um DAV sem registro de CPF/CNPJ.\nFavor atualizar o cadastro."));
    if (v.codigo != 0) {
        TQuery q;
        // The position is read from the database and not from the record, which may be out of
        // date. If no row exists the position is empty and the save goes on.
        SQL_Consulta(QStringLiteral("SELECT posicao FROM davpre WHERE codigo = :c"), {{QStringLiteral("c"), v.codigo}}, &q, 60);
        const QString pos = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
        // A finished document may be saved again only while AtivaSeTempoTamanho is on; cancelled
        // and replicated ones are refused in either case.
        if (pos == QLatin1String("F") && !tConfig::AtivaSeTempoTamanho())
            MsgAlertaAborta(QStringLiteral("Operação em DAV/Pré-Venda já Finalizado.\nNão é possível continuar."));
        if (pos == QLatin1String("C"))
            MsgAlertaAborta(QStringLiteral("Operação em DAV/Pré-Venda Cancelado.\nNão é possível continuar."));
        if (pos == QLatin1String("L") || pos == QLatin1String("R"))
            MsgAlertaAborta(QStringLiteral("Operação em DAV/Pré-Venda Replicada.\nNão é possível continuar."));
    } else {
        // The seller is checked for new documents only, so an existing one can still be saved
        // after its seller became inactive.
        ve_ChecaVendedorAtivo(v.vendedor.codigo);
        // Goes straight into the shared record, so if a later step fails the next attempt reuses
        // this code instead of drawing another.
        v.codigo = SQL_PegaNumero(QStringLiteral("DAVPRE"));
    }
    // For a DAV or pre-sale this runs once: the number drawn stays in the record, and later saves
    // keep both it and the comanda derived from it.
    if (v.codOff == 0) {
        if (v.operacao == QLatin1String("DAV")) v.codOff = SQL_PegaNumero(QStringLiteral("DAV"));
        else if (v.operacao == QLatin1String("PRE")) v.codOff = SQL_PegaNumero(QStringLiteral("PREVND"));
        const bool pre = v.operacao == QLatin1String("PRE") || v.operacao == QLatin1String("DP");
        if ((pre && LeConfig(QStringLiteral("Prevnd_ComandaAuto")).trimmed().toUpper() == QLatin1String("TRUE")) ||
            (daOperacao && LeConfig(QStringLiteral("Dav_ComandaAuto")).trimmed().toUpper() == QLatin1String("TRUE")))
            v.comanda = v.codOff;
    }
    MsgStatus(QStringLiteral("Aguarde, salvando os itens..."));
    // All three tables are cleared because they are filled again in full below; a removed item or
    // staff share would otherwise survive from the previous save.
    for (const char *t : {"davpre", "davpre_i", "davpre_if"})
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(QLatin1String(t)), {{QStringLiteral("c"), v.codigo}},
                    true, 60);
    for (int k = 0; k < v.itens.size(); ++k) {
        const tve_Itens &it = v.itens[k];
        const Currency fator = it.fator.isZero() ? Currency(1) : it.fator;
        Currency desc = it.descAcres;
        // Adds back the cents lost when the base unit price is rounded to two decimals. For 2
        // packages of factor 3 at 10.00: 10 / 3 rounds to 3.33, 3.33 * 3 is 9.99, and the missing
        // 0.01 times 2 adds 0.02.
        if (fator != Currency(1)) desc += (it.unitario - (it.unitario / fator).rounded(2) * fator) * it.quant;
        // A cancelled item is stored with position "C" and not left out, so seq remains the item's
        // place in the record. The staff rows below use the same k + 1 to refer to their item.
        SQL_Executa(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, descplano, quant, unitario, "
                                   "descacres, grade, cor, lote, embalagem, codsup, recolher, encomenda, descricao_aux) "
                                   "VALUES (:c, :s, :p, :pos, :dp, :q, :u, :d, :g, :cor, :l, :e, :sup, :rec, :enc, :aux)"),
                    {{QStringLiteral("c"), v.codigo}, {QStringLiteral("s"), k + 1}, {QStringLiteral("p"), it.codProd},
                     {QStringLiteral("pos"), it.cancelado ? QStringLiteral("C") : QStringLiteral("F")},
                     {QStringLiteral("dp"), um(it.descPlano)}, {QStringLiteral("q"), moeda(it.quant * fator)},
                     {QStringLiteral("u"), moeda(it.unitario / fator)}, {QStringLiteral("d"), moeda(desc)},
                     {QStringLiteral("g"), it.grade}, {QStringLiteral("cor"), it.cor},
                     {QStringLiteral("l"), inteiroOuNulo(it.lote)}, {QStringLiteral("e"), it.embalagem},
                     {QStringLiteral("sup"), it.codSup}, {QStringLiteral("rec"), sn(it.recolher)},
                     {QStringLiteral("enc"), sn(it.encomenda)}, {QStringLiteral("aux"), t(it.descricaoAux)}},
                    true, 60);
        for (const auto &f : it.funcionarios) {
            // A fraction without an employee has its times dropped even if they are filled in, and
            // a time without a real date becomes NULL.
            auto dt = [](int funario, const QDateTime &d) {
                return funario < 1 || semData(d) ? dataOuNulo({}) : QVariant(aoMinuto(d));
            };
            auto fun = [](int funario) { return inteiroOuNulo(funario); };
            auto fr = [](int funario, const QString &s) { return funario < 1 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
            // The first employee is bound as it is, because the check above has already refused a
            // code below 1; the second is optional and may be NULL.
            SQL_Executa(QStringLiteral("INSERT INTO davpre_if (codigo, seq, funario, fracao, dtinifracao, dtfimfracao, "
                                       "funario2, fracao2, dtinifracao2, dtfimfracao2) VALUES (:c, :s, :f1, :fr1, :i1, "
                                       ":e1, :f2, :fr2, :i2, :e2)"),
                        {{QStringLiteral("c"), v.codigo}, {QStringLiteral("s"), k + 1},
                         {QStringLiteral("f1"), f.funario}, {QStringLiteral("fr1"), fr(f.funario, f.fracao)},
                         {QStringLiteral("i1"), dt(f.funario, f.dtIniFracao)}, {QStringLiteral("e1"), dt(f.funario, f.dtFimFracao)},
                         {QStringLiteral("f2"), fun(f.funario2)}, {QStringLiteral("fr2"), fr(f.funario2, f.fracao2)},
                         {QStringLiteral("i2"), dt(f.funario2, f.dtIniFracao2)},
                         {QStringLiteral("e2"), dt(f.funario2, f.dtFimFracao2)}},
                        true, 60);
        }
    }
    MsgStatus(QStringLiteral("Aguarde, finalizando..."));
    // Missing or zero dates are brought to the one sentinel, in the record too, so the comparison
    // with kSemPrevisao in the insert covers every form of "no date".
    if (!v.dtPrevEntrega.isValid() || v.dtPrevEntrega <= QDateTime(QDate(1900, 1, 1), QTime(0, 0))) v.dtPrevEntrega = kSemPrevisao;
    if (!v.previsto.isValid() || v.previsto < QDateTime(QDate(1900, 1, 1), QTime(0, 0))) v.previsto = kSemPrevisao;
    // Each save records the session user, unlike ve_GravaPedido, which keeps a user already
    // present.
    v.codUser = SessaoAtual().codUsuario;
    const QDateTime agora = SQL_AcertaRelogio();
    // The three fiscal numbers are stored only for a finished document; until then their columns
    // stay NULL, whatever the record holds.
    const bool finalizado = v.posicao == QLatin1String("F");
    // descacres is the difference between total and items: 95.00 against 100.00 stores -5.00. The
    // branch is the session's, the same one used by the pre-sale number check. A missing delivery
    // forecast is stored as NULL, while previsto keeps the sentinel date.
    SQL_Executa(
        QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, planove, resp, vendor, posicao, operacao, "
                       "davop, obs, pagtodn, pagtotk, pagtoch, pagtoct, pagtocc, nparcelas, ecfcod, ecfcoo, ecfccf, "
                       "descacres, total, produc, vinculado, codsup, coduser, codfil, condicao, dtstatus, dtvalid, "
                       "reptante, itemse, previsto, userdelivery, dtpreventrega) VALUES (:c, :off, :com, :em, :pl, :resp, "
                       ":vend, :pos, :op, :davop, :obs, :dn, :tk, :ch, :ct, :cc, :np, :ecf, :coo, :ccf, :da, :tot, 0, "
                       ":vinc, :sup, :usr, :fil, :cond, :t, :val, :rep, :se, :prev, 0, :dtprev)"),
        {{QStringLiteral("c"), v.codigo}, {QStringLiteral("off"), v.codOff}, {QStringLiteral("com"), v.comanda},
         {QStringLiteral("em"), v.emissao}, {QStringLiteral("pl"), v.plano.codigo}, {QStringLiteral("resp"), v.cliente.codigo},
         {QStringLiteral("vend"), v.vendedor.codigo}, {QStringLiteral("pos"), t(v.posicao)}, {QStringLiteral("op"), t(v.operacao)},
         {QStringLiteral("davop"), inteiroOuNulo(v.davOp.codigo)}, {QStringLiteral("obs"), t(v.obs.trimmed())},
         {QStringLiteral("dn"), um(v.pagtoDn)}, {QStringLiteral("tk"), um(v.pagtoTk)}, {QStringLiteral("ch"), um(v.pagtoCh)},
         {QStringLiteral("ct"), um(v.pagtoCt)}, {QStringLiteral("cc"), um(v.pagtoCc)}, {QStringLiteral("np"), v.nParcelas},
         {QStringLiteral("ecf"), finalizado ? QVariant(v.ecfCod) : inteiroOuNulo(0)},
         {QStringLiteral("coo"), finalizado ? QVariant(v.ecfCoo) : inteiroOuNulo(0)},
         {QStringLiteral("ccf"), finalizado ? QVariant(v.ecfCcf) : inteiroOuNulo(0)},
         {QStringLiteral("da"), moeda(v.valorTotal - v.valorItens)}, {QStringLiteral("tot"), moeda(v.valorTotal)},
         {QStringLiteral("vinc"), v.vinculado}, {QStringLiteral("sup"), v.codSup}, {QStringLiteral("usr"), v.codUser},
         {QStringLiteral("fil"), SessaoAtual().codFilial}, {QStringLiteral("cond"), t(v.condicao)},
         {QStringLiteral("t"), agora},
         {QStringLiteral("val"), v.davOp.usaValidade && v.dtValid.isValid() ? QVariant(QDateTime(v.dtValid.date(), QTime(0, 0))) : dataOuNulo({})},
         {QStringLiteral("rep"), inteiroOuNulo(v.reptante.codigo)}, {QStringLiteral("se"), inteiroOuNulo(v.itemSe.codigo)},
         {QStringLiteral("prev"), aoMinuto(v.previsto)},
         {QStringLiteral("dtprev"), v.dtPrevEntrega > kSemPrevisao ? QVariant(v.dtPrevEntrega) : dataOuNulo({})}},
        true, 60);
    // Comes after the new header is written. The old document is marked "L", which the position
    // check above refuses from then on, only when a DAV replaces it; its deliveries are cancelled
    // for every operation.
    if (ve_DavSubstituido > 0) {
        if (v.operacao == QLatin1String("DAV"))
            SQL_Executa(QStringLiteral("UPDATE davpre SET posicao = 'L' WHERE codigo = :c"),
                        {{QStringLiteral("c"), ve_DavSubstituido}}, true, 60);
        SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'C' WHERE davpre = :c"),
                    {{QStringLiteral("c"), ve_DavSubstituido}}, true, 60);
    }
    MsgStatus();
}

// Cancels the document and all its deliveries whatever their present position, so a caller that
// must spare finished ones has to check beforehand. The user goes into codsup on the document but
// into coduser on the deliveries.
void ve_CancelaDavPre(int codigo, int usuario)
{
    const QDateTime agora = SQL_AcertaRelogio();
    SQL_Executa(QStringLiteral("UPDATE davpre SET posicao = 'C', codsup = :u, dtstatus = :t WHERE codigo = :c"),
                {{QStringLiteral("u"), usuario}, {QStringLiteral("t"), agora}, {QStringLiteral("c"), codigo}}, true, 60);
    SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = 'C', dtstatus = :t, coduser = :u WHERE davpre = :c"),
                {{QStringLiteral("u"), usuario}, {QStringLiteral("t"), agora}, {QStringLiteral("c"), codigo}}, true, 60);
}

// Works out a delivery's position from its lines and their scheduled parts, so it must run after
// those rows are changed. A missing delivery is ignored, and a cancelled one stays cancelled.
void ve_AtualizaPosicaoEntrega(int codigo)
{
    TQuery e;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM entrega WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &e, 60);
    if (e.IsEmpty()) return;
    const QString atual = e.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    if (atual == QLatin1String("C")) return;
    TQuery q;
    // One row per line, with its scheduled quantity summed. The "C" test sits in the join
    // condition because in the WHERE clause it would drop lines that have nothing scheduled.
    // MIN(posicao) gives "F" only if no part has a position sorting before it, such as "A".
    SQL_Consulta(QStringLiteral("SELECT i.seq, MAX(i.qtentregar) AS e, MAX(i.flagencomenda) AS enc, "
                                "MAX(i.qtdevolvida) AS dev, MAX(i.qtfonte) AS fonte, SUM(p.qt) AS q, "
                                "MIN(p.posicao) AS pos FROM entrega_i i LEFT JOIN entrega_p p ON p.codigo = i.codigo "
                                "AND p.seq = i.seq AND p.posicao <> 'C' WHERE i.codigo = :c GROUP BY i.seq"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    // Stands when the delivery has no lines at all.
    QString nova = QStringLiteral("C");
    if (!q.IsEmpty()) {
        // Each flag starts true and is narrowed line by line, so one line that fails the test
        // settles it for the whole delivery.
        bool devolvido = true, encomendas = true, nada = true, programado = true, feito = true;
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency ent = q.FieldByName(QStringLiteral("e")).AsCurrency();
            const Currency prog = q.FieldByName(QStringLiteral("q")).AsCurrency();
            devolvido = devolvido && q.FieldByName(QStringLiteral("fonte")).AsCurrency() ==
                                         q.FieldByName(QStringLiteral("dev")).AsCurrency();
            encomendas = encomendas && q.FieldByName(QStringLiteral("enc")).AsString().trimmed() == QLatin1String("S");
            nada = nada && ent.isZero();
            programado = programado && ent == prog;
            // A line of 5 scheduled as 3 in "F" and 2 in "A" is fully scheduled but not done,
            // which gives "A"; with only the 3 scheduled the result is "B".
            feito = feito && programado && q.FieldByName(QStringLiteral("pos")).AsString().trimmed() == QLatin1String("F");
        }
        // The order decides, as several flags can hold together. A full return wins over
        // everything, and nothing to deliver is asked before done and scheduled, so such a
        // delivery is "N" whatever its schedule.
        nova = devolvido ? QStringLiteral("C")
               : encomendas ? QStringLiteral("E")
               : nada       ? QStringLiteral("N")
               : feito      ? QStringLiteral("F")
               : programado ? QStringLiteral("A")
                            : QStringLiteral("B");
    }
    // The row is written only when the position changes, which spares an update on repeated calls.
    if (nova != atual)
        SQL_Executa(QStringLiteral("UPDATE entrega SET posicao = :p WHERE codigo = :c"),
                    {{QStringLiteral("p"), nova}, {QStringLiteral("c"), codigo}}, true, 60);
}

// Sets the special order to "C" whatever its status was; from then on ve_EncomendaPendente answers
// false for it. No stock is posted and the delivery line is left untouched.
void ve_AtualizaStatusEncomenda(int codigo, int usuario)
{
    SQL_Executa(QStringLiteral("UPDATE estencomenda SET status = 'C', dtstatus = :t, useratu = :u WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), usuario}, {QStringLiteral("c"), codigo}},
                true, 60);
}

// Refuses only a registered seller whose inativo is "1". A code that is not in at_funario, such as
// 0 for no seller, passes.
void ve_ChecaVendedorAtivo(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, inativo FROM at_funario WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("inativo")).AsString().trimmed() == QLatin1String("1"))
        MsgAlertaAborta(QStringLiteral("Vendedor Inativo!\nNão é possível finalizar a solicitação.\n\n   Código: %1\n   Nome: %2")
                            .arg(codigo)
                            .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed()));
}
