/*
 * Runs external orders through the restriction rules and saves those that pass as open orders.
 * ConfirmaPedidosExternos walks the list and calls GeraPedido, which loads each order into the
 * shared sale document, checks it and saves it. Restrictions go to a text log, and the run judges
 * its outcome by whether that file exists at the end. The rules read the shared document, so an
 * order must be loaded and its totals updated before they are called.
 */
#include "sales/wholesale/PedidosExternos.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Coletor.h"

#include <QDir>
#include <QFile>

namespace {

const QString kCabecalho = QStringLiteral("Pedidos Externos com restrição na Confirmação.");

bool liga(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed() == QLatin1String("TRUE"); }

// Pads with zeros to six digits: 42 becomes 000042, and longer numbers are not cut.
QString numero6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

} // namespace

QString ArquivoRestricaoPedidos() { return ComBarra(DiretorioTemp()) + QStringLiteral("Restrição de Pedidos.txt"); }

void registra(const QString &linha)
{
    QDir().mkpath(DiretorioTemp());
    QFile f(ArquivoRestricaoPedidos());
    // Must be asked before the file is opened, because opening for append creates it and the
    // heading would never be written.
    const bool novo = !f.exists();
    QString texto;
    if (novo) texto = kCabecalho + QStringLiteral("\r\n") + QString(kCabecalho.size(), QLatin1Char('=')) + QStringLiteral("\r\n\r\n");
    texto += linha + QStringLiteral("\r\n");
    const QByteArray bytes = texto.toLatin1();
    // a restriction that cannot be logged ends the run: otherwise the run
    // would end saying that no order is restricted
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() || !f.flush())
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoRestricaoPedidos() + u'.');
}

QStringList RestricoesPedido()
{
    tve_Venda &v = ve_Venda();
    QStringList r;
    if (tConfig::AtImpedirVndEstNeg()) {
        const QString tipo = tConfig::AtPedDep() ? QStringLiteral("D")
                             : tConfig::EST_ESTOQUEDEPOSITO() ? QStringLiteral("A")
                                                              : QStringLiteral("L");
        if (!ve_CheckEstoqueDoDavPre(tipo, false)) r << QStringLiteral("Saldo em Estoque");
    }
    // Runs first because the figures are read right after through ConsultaCreditoCliente().
    ChecarCreditoCliente(v.cliente.codigo);
    const tConsultaCreditoCliente &cred = ConsultaCreditoCliente();
    const Currency total = v.valorTotal;
    if (cred.VencidoCliente > Currency(0)) r << QStringLiteral("Débito Vencido");
    const bool soDinheiro = v.pagtoDn && !v.pagtoCh && !v.pagtoCc && !v.pagtoBo && !v.pagtoCt && !v.pagtoCr;
    // Open debts count against the limit together with this order: a limit of 1000 with 200
    // overdue, 600 falling due and an order of 300 is exceeded, as the sum is 1100. An exact match
    // passes. Orders paid only in cash skip this rule, but not the one on overdue debt.
    if (!soDinheiro && v.cliente.limite < total + cred.VencidoCliente + cred.AVencerCliente)
        r << QStringLiteral("Limite de Crédito do Cliente");
    // Returned cheques matter only when the payment plan accepts cheque or carteira.
    if (cred.ChDevolucCliente > Currency(0) && (v.plano.ch || v.plano.cc)) r << QStringLiteral("Cheque Devolvido");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), v.cliente.codigo}}, &q, 60);
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("B"))
        r << QStringLiteral("Cliente Bloqueado");
    // Without a payment plan there is nothing to compare the payment forms and instalments with,
    // so these rules are skipped.
    if (v.plano.codigo > 0) {
        if ((v.pagtoBo || v.pagtoCc) && !v.plano.cc) r << QStringLiteral("Forma de Pagamento inválida (Carteira ou Boleto)");
        if (v.pagtoCh && !v.plano.ch) r << QStringLiteral("Forma de Pagamento inválida (Cheque)");
        if (v.nParcelas > v.plano.nParcelas) r << QStringLiteral("Número de Parcelas acima do Permitido.");
    }
    // an order without instalments is paid at once: one instalment
    const Currency parcela = total / Currency(std::max(1, v.nParcelas));
    tDaoFilial filial;
    filial.Carrega(v.codFil);
    // One setting turns on both the boleto and the carteira minimum. The minimums are compared
    // with the value of one instalment: 900.00 in 3 gives 300.00, which passes a minimum of 300.00
    // but not one of 350.00.
    const bool minBOCC = liga("AtAtivarValorMinBOCC");
    if (minBOCC && v.pagtoBo && filial.GetValorMinBO() > parcela)
        r << QStringLiteral("Valor abaixo do mínimo configurado para pedidos em Boleto.");
    if (minBOCC && v.pagtoCc && filial.GetValorMinCC() > parcela)
        r << QStringLiteral("Valor abaixo do mínimo configurado para pedidos em Carteira.");
    if (liga("AtAtivarValorMinCH") && v.pagtoCh && filial.GetValorMinCH() > parcela)
        r << QStringLiteral("Valor abaixo do mínimo configurado para pedidos em Cheque.");
    if (liga("AtAtivarValorMinCT") && v.pagtoCt && filial.GetValorMinCT() > parcela)
        r << QStringLiteral("Valor abaixo do mínimo configurado para pedidos em Cartão.");
    // Credit is the exception here: its minimum is compared with the whole order and not with an
    // instalment.
    if (liga("AtAtivarValorMinCr") && v.pagtoCr && filial.GetValorMinCR() > total)
        r << QStringLiteral("Valor abaixo do mínimo configurado para pedidos em Crédito.");
    return r;
}

bool checaRestricao()
{
    const QStringList r = RestricoesPedido();
    if (r.isEmpty()) return false;
    const tve_Venda &v = ve_Venda();
    registra(QStringLiteral("Pedido n° ") + numero6(v.codOff) + QStringLiteral(" - ") + v.cliente.nome + QStringLiteral(" - ") +
             r.join(QLatin1Char('/')));
    return true;
}

bool GeraPedido(int codigo, bool soChecar)
{
    ve_CarregaPedido(codigo);
    tve_Venda &v = ve_Venda();
    // The code comparison catches an order that was not loaded, and the position keeps one that is
    // no longer external from being confirmed again.
    if (v.codigo != codigo || v.posicao.trimmed() != QLatin1String("X")) return false;
    v.posicao = QStringLiteral("A");
    v.operacao = QStringLiteral("PE");
    v.codUser = SessaoAtual().codUsuario;
    v.estoque = tConfig::AtPedDep() ? QStringLiteral("D") : QStringLiteral("L");
    // The credit and minimum value rules use valorTotal, so the totals are refreshed before the
    // check.
    ve_AtualizaTotais();
    const bool restrito = checaRestricao();
    // The new position, operation and user exist only in memory up to here, so a check-only run or
    // a restricted order leaves the stored order external.
    if (soChecar || restrito) return false;
    try {
        TransacaoSql tr;
        ve_GravaPedido();
        // Reached only when the save has returned without an exception.
        tr.Confirma();
        return true;
    } catch (const EAbort &) {
        // An abort is passed on and ends the whole run, while any other error is shown for this
        // order and the run goes on with the next.
        throw;
    } catch (const std::exception &) {
        MsgInformacao(QStringLiteral("Falha ao gerar o Pedido n° ") + QString::number(v.codOff) + QStringLiteral(" de ") +
                      v.cliente.nome + QStringLiteral("."));
        return false;
    }
}

void ConfirmaPedidosExternos(const QList<int> &codigos, bool soChecar, const std::function<void()> &refresca)
{
    if (codigos.isEmpty()) Aviso(QStringLiteral("Registro de Pedido de Venda Externo não encontrado."));
    const QString pergunta =
        (soChecar ? QStringLiteral("Este procedimento apenas verifica as restrições contidas em Pedidos de Vendas Externas, "
                                   "sem confirmação dos mesmos.\nDeseja continuar?")
                  : QStringLiteral("Este procedimento confirma os Pedidos de Vendas Externos, caso não haja restrição.\n"
                                   "Obs.: O processo não poderá ser desfeito.\n\nDeseja continuar?")) +
        QStringLiteral("\n\nQt. Pedidos: ") + QString::number(codigos.size());
    if (!MsgPergunta(pergunta)) Abort();
    // The old log goes only after the user has agreed, so declining keeps it. It must be gone
    // before the first order, or old restrictions would be shown as this run's.
    QFile::remove(ArquivoRestricaoPedidos());
    {
        // The inner block ends the status display before the list is reloaded and the outcome is
        // shown.
        MsgStatusEscopo status;
        const int n = int(codigos.size());
        for (int i = 1; i <= n; ++i) {
            // Counting from 1 makes the last order reach 100; three orders show 33, 66 and 100.
            const int progresso = i * 100 / n;
            MsgStatus(QString::number(progresso) + QStringLiteral("% Concluído..."), progresso);
            // The result is not needed here: restrictions are in the log, and GeraPedido has
            // already shown a failed save.
            GeraPedido(codigos.at(i - 1), soChecar);
        }
    }
    if (refresca) refresca();
    if (QFile::exists(ArquivoRestricaoPedidos()))
        est_AbreArquivoTexto(ArquivoRestricaoPedidos());
    else if (soChecar)
        MsgInformacao(QStringLiteral("Verificação concluída com sucesso.\nNão há registro de restrição nos Pedidos Externos listados."));
    else
        MsgInformacao(QStringLiteral("Processo concluído com éxito."));
}
