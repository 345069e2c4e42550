/*
 * Carries out the wholesale order's saves as runs of named steps: the operations wrapped in
 * EmEtapas announce a step through `etapa` before doing it, so the last name announced belongs to
 * the step that raised. Cheque receivables hang on the order by its key in receber.processo, the
 * same column at_GeraReceberCarteira searches before generating new ones. The batch closing uses
 * both the key it is given and the document held by ve_Venda(), so that document must already be
 * the same order.
 */
#include "sales/documento/GravacaoAtacado.h"

#include "sales/documento/Etapas.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/DadosFaturamentoPedido.h"
#include "sales/documento/DadosFechamentoPedido.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QVariant>

#include <algorithm>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// Pads with zeros to at least six digits, 45 giving "000045"; a longer number is kept whole.
QString num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
// The same for text, trimmed first; rightJustified does not cut here, so a cheque number over six
// characters stays complete.
QString num6(const QString &t) { return t.trimmed().rightJustified(6, QLatin1Char('0')); }

// at_GravaPedido writes this flag and at_FechamentoAposLanctoLembrado reads it back, so both must
// use the same name.
const QString kFlagFechamento = QStringLiteral("at_fechtoPed");

} // namespace

// ---- the order ------------------------------------------------------------------

int at_GravaPedido(const GravacaoPedidoAtacado &g)
{
    return EmEtapas(QStringLiteral("A gravação do pedido"), [&](Etapas &etapa) {
        etapa(QStringLiteral("Pedido e itens"));
        // The order goes first: the freight UPDATE below needs its at_pedido row and key, and a
        // key of zero or less skips the freight.
        const int codigo = ve_GravaPedido();
        if (codigo > 0 && g.gravaFrete) {
            etapa(QStringLiteral("Dados do frete"));
            const FretePedido &f = g.frete;
            SQL_Executa(QStringLiteral("UPDATE at_pedido SET at_nfe_vol = :vol, at_nfe_esp = :esp, at_nfe_marca = :marca, "
                                       "at_nfe_numeracao = :num, at_transportplaca = :placa, at_transportuf = :uf, "
                                       "at_transportrntc = :rntc, at_pesob = :pb, at_pesol = :pl, at_transport = :t, "
                                       "at_transport_mode = :modo WHERE codigo = :c"),
                        {{QStringLiteral("vol"), moeda(f.volumes)}, {QStringLiteral("esp"), f.especie.trimmed()},
                         {QStringLiteral("marca"), f.marca.trimmed()}, {QStringLiteral("num"), f.numeracao.trimmed()},
                         {QStringLiteral("placa"), f.placa.trimmed()}, {QStringLiteral("uf"), f.uf.trimmed().toUpper()},
                         {QStringLiteral("rntc"), f.rntc.trimmed()}, {QStringLiteral("pb"), moeda(f.pesoBruto)},
                         {QStringLiteral("pl"), moeda(f.pesoLiquido)},
                         {QStringLiteral("t"), std::max(0, f.transportador)}, {QStringLiteral("modo"), f.modo},
                         {QStringLiteral("c"), codigo}},
                        true, 60);
        }
        etapa(QStringLiteral("Opção de fechamento"));
        QString saida;
        // Runs whether or not freight was saved; `saida` only fills the output argument and is not
        // read.
        SQL_FlagDB(kFlagFechamento, g.fechamentoAposLancto ? QStringLiteral("T") : QStringLiteral("F"), saida);
        return codigo;
    });
}

bool at_FechamentoAposLanctoLembrado()
{
    QString flag;
    SQL_FlagDB(kFlagFechamento, QString(), flag);
    // Anything other than "T" counts as no.
    return flag.trimmed() == QLatin1String("T");
}

// ---- the closing's cheques and cards ---------------------------------------------------

void at_GravaChequesPedido(const ChequesPedido &c)
{
    EmEtapas(QStringLiteral("A gravação dos cheques do pedido"), [&](Etapas &etapa) {
        // One clock reading serves the whole run, so the cheques of one closing share the same
        // dtstatus.
        const QDateTime agora = SQL_AcertaRelogio();
        const int grconta = StrToInt2(SessaoAtual().inicio.grCodigoContaEcf);
        Currency total;
        int parcela = 0;
        for (const ChequePedido &ch : c.cheques) {
            ++parcela;
            etapa(QStringLiteral("Cheque nº ") + ch.numero.trimmed());
            const int codigo = SQL_PegaNumero(QStringLiteral("RECEBER"));
            // A bearer given on the cheque wins; zero or less falls back to the session's.
            const int port = ch.portador > 0 ? ch.portador : SessaoAtual().inicio.portCH;
            total += ch.valor;
            // The value goes in twice, as valor and valorab, so the receivable starts fully open.
            // Cheque 123 of order 45 gets docto "CH-000123" and refcia "PE000045", with the
            // cheque's place in the list as parcela.
            SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, refcia, posicao, parcela, emissao, vencto, "
                                       "valor, valorab, dtstatus, processo, portador, useratu, taxa, codfil, vendor, grconta) "
                                       "VALUES (:c, :d, :r, :ref, 'AB', :p, :em, :ve, :v, :v, :t, :proc, :port, :u, 0, :f, "
                                       ":vend, :gr)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QStringLiteral("CH-") + num6(ch.numero)},
                         {QStringLiteral("r"), c.cliente}, {QStringLiteral("ref"), QStringLiteral("PE") + num6(c.codOff)},
                         {QStringLiteral("p"), QString::number(parcela)},
                         {QStringLiteral("em"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                         {QStringLiteral("ve"), QDateTime(ch.vencto, QTime(0, 0))}, {QStringLiteral("v"), moeda(ch.valor)},
                         {QStringLiteral("t"), agora}, {QStringLiteral("proc"), c.venda}, {QStringLiteral("port"), port},
                         {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("f"), SessaoAtual().codFilial},
                         {QStringLiteral("vend"), c.vendedor}, {QStringLiteral("gr"), grconta}},
                        true, 60);
            SQL_Executa(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) "
                                       "VALUES (:c, :b, :a, :ct, :cpf, 'N')"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("b"), ch.banco.trimmed()},
                         {QStringLiteral("a"), ch.agencia.trimmed()}, {QStringLiteral("ct"), ch.conta.trimmed()},
                         {QStringLiteral("cpf"), ch.cpfCgc.trimmed()}},
                        true, 60);
        }
        // Needs the sum of the whole list, hence its place after the loop: cheques of 300 and 250
        // against 500 leave 50 as credit. Cheques that equal or fall short of the amount create
        // none.
        const Currency troco = total - c.valor;
        if (c.trocoEmCredito && troco > Currency(0)) {
            etapa(QStringLiteral("Crédito do troco"));
            IncluirCreditoCliente(c.cliente, SessaoAtual().codUsuario, QStringLiteral("PE") + num6(c.codOff), troco,
                                  QString());
        }
    });
}

void at_GravaCartoesPedido(const CartoesPedido &c)
{
    EmEtapas(QStringLiteral("A gravação dos cartões do pedido"), [&](Etapas &etapa) {
        // Without a valid date the cards go in with today's.
        const QDate base = c.base.isValid() ? c.base : QDate::currentDate();
        for (const CartaoPedido &ct : c.cartoes) {
            etapa(QStringLiteral("Cartão de autorização ") + ct.autorizacao.trimmed());
            // the batch of the base date; "V" becomes "P" when in instalments
            RegistrarVendaCartao(c.venda, 0, ct.autorizacao.trimmed(), base, ct.admc, ct.total, QStringLiteral("V"),
                                 ct.parcelas, 0, SessaoAtual().codUsuario);
        }
    });
}

void ve_GravaVendaCartao(const VendaCartao &v)
{
    EmEtapas(QStringLiteral("A gravação da venda em cartão"), [&](Etapas &etapa) {
        // 5 March 2024 gives "240305", shared by the receivables and card items of the sale.
        const QString lote = v.data.toString(QStringLiteral("yyMMdd"));
        for (const ParcelaCartao &p : v.parcelas) {
            etapa(QStringLiteral("Parcela %1").arg(p.parcela));
            // The receivable is created first because its key ties the card item to it.
            const int receber = LancarReceberCartao(lote, v.admc, p.parcela, p.bruto, p.vencto);
            IncluirItemCartao({.receber = receber, .condicao = v.condicao, .lote = lote,
                               .autorizacao = v.autorizacao.trimmed(), .admc = v.admc, .valor = p.bruto,
                               .usuario = SessaoAtual().codUsuario});
        }
    });
}

// ---- the batch closing ------------------------------------------------------------

void at_FechaPedidoEmLote(int codigo, const QString &especie)
{
    EmEtapas(QStringLiteral("O fechamento do pedido"), [&](Etapas &etapa) {
        // Tested before the slip is turned into "CC" below: "BO" gets the same payment row but
        // leaves before the receivables.
        const bool carteira = especie == QLatin1String("CC");
        etapa(QStringLiteral("Pagamento do pedido"));
        at_IncluiPagamentoPedido(codigo, carteira || especie == QLatin1String("BO") ? QStringLiteral("CC") : especie,
                                 ve_Venda().valorTotal);
        etapa(QStringLiteral("Posição do pedido"));
        at_FechaPedidoFaturado(codigo);
        // Leaves the lambda only, so the operation ends normally with the payment and position
        // done.
        if (!carteira) return;
        etapa(QStringLiteral("Contas a receber"));
        at_GeraReceberCarteira();
    });
}

void at_GeraReceberCarteira()
{
    // A repeated call finds the earlier receivables and does nothing. Rows in position 'CA' or
    // with fprocesso filled do not count, so an order having just those gets new ones.
    const tve_Venda &v = ve_Venda();
    // the order's receivables not settled by another process
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :c AND fprocesso IS NULL AND posicao <> 'CA'"),
                     {{QStringLiteral("c"), v.codigo}}) > 0)
        return;
    // Takes and returns nothing, so its result travels through shared state; keep it ahead of
    // IncluirReceberPedido.
    GerarParcelasCarteira();
    QString prefixo = v.plano.prefixoRec.trimmed();
    // The prefix must have exactly two characters; an empty one, "P" or "PED" becomes "PE".
    if (prefixo.size() != 2) prefixo = QStringLiteral("PE");
    IncluirReceberPedido(v.codigo, v.codOff, DoctoReceberPedido(prefixo, v.codOff), v.codFil, v.vendedor.codigo,
                         v.cliente.codigo);
}
