/*
 * Turns an order's balance into instalments, stores them in receber, rewrites them after a return,
 * and writes and reads orders as .REQ text files. GerarParcelasCarteira fills one shared list;
 * IncluirReceberPedido and AjustarReceberDevolucaoPedido read it, so it must hold the right
 * order's amounts before either runs. List position k is stored as parcela k + 1, which together
 * with the sale's code finds a receivable again. The other functions are look-ups and two screen
 * hooks, which only warn until SetTelasAtacado installs them.
 */
#include "sales/documento/Receber.h"

#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Parcelas.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "finance/rotinas/UnitBoleto.h"

#include <QFile>
#include <QVariant>

namespace {

QList<t_ParcelaPedido> parcelas;
AbridorVendaOuPedido abridorVenda;
ConsultaTabelaPrecos consultaTabela;

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// Plain number text: "," decimals, no grouping, no decimals when whole.
QString numeroREQ(Currency v)
{
    // 12.5000 becomes "12,5" and 3.0000 becomes "3". Zeros are stripped only when there is a
    // point, or a whole 100 would turn into 1.
    QString s = v.toDecimalText(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A number of line `linha` of a ".REQ" file, "," or "." as the decimal
// separator; an empty field is 0 and a negative one is kept (a removed
// item's line). What is no number ("nan", "inf", text) or lies beyond the
// money limit refuses the file with its line.
Currency lerNumeroREQ(const QString &campo, int linha, const QString &nome, const QString &invalido)
{
    const QString t = campo.trimmed();
    if (t.isEmpty()) return Currency(0);
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    Currency v;
    switch (Currency::readDecimalText(s, v)) {
    case Currency::Leitura::Ok: return v;
    case Currency::Leitura::ForaDoLimite:
        // The file's own text is filled in last, so a "%1" inside it is not taken for a
        // placeholder; it is cut to 40 characters.
        MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo do pedido com %2 acima do limite de %3: \"%4\".")
                            .arg(linha)
                            .arg(nome, Currency::maximoTexto(), t.left(40)));
    case Currency::Leitura::NaoNumero: break;
    }
    MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo do pedido com %2: \"%3\".").arg(linha).arg(invalido, t.left(40)));
}

} // namespace

QList<t_ParcelaPedido> &ParcelasPedido() { return parcelas; }

void GerarParcelasCarteira(const QDate &hoje)
{
    const tve_Venda &v = ve_Venda();
    const int n = v.nParcelas;
    // Refused before the clear, so a failed call leaves the earlier list as it was.
    if (n < 1) MsgAlertaAborta(QStringLiteral("Número de parcelas para aplicação em Carteira não informado."));
    parcelas.clear();
    const Currency total = v.valorTotal - v.entrada;
    const QList<Currency> valores = DivideEmParcelas(total, n);
    // A plan brings its own terms; without one the first term comes from PdvNDias and the later
    // ones are 30 days.
    const int primeiro = v.plano.codigo > 0 ? v.plano.diasPrazo : LeConfigInteiro(QStringLiteral("PdvNDias"));
    const int intervalo = v.plano.codigo > 0 ? v.plano.nDiasParc : 30;
    QDate vencto = hoje;
    for (int k = 1; k <= n; ++k) {
        // Each later date counts from the one before, not from today. With 10 days to the first
        // and 30 between, 1 March gives 11 March, 10 April and 10 May.
        vencto = vencto.addDays(k == 1 ? primeiro : intervalo);
        t_ParcelaPedido p;
        p.vencto = QDateTime(vencto, QTime(0, 0));
        p.valor = valores[k - 1];
        p.portador = SessaoAtual().inicio.portCC;
        parcelas << p;
    }
}

QString DoctoReceberPedido(const QString &prefixoPlano, int codOff)
{
    // Only a prefix of exactly two characters after trimming replaces "PE". Code 123 with prefix
    // "CR" gives "CR-000123"; a longer code is not cut, as 6 is a minimum width.
    const QString prefixo = prefixoPlano.trimmed().size() == 2 ? prefixoPlano.trimmed() : QStringLiteral("PE");
    return QStringLiteral("%1-%2").arg(prefixo).arg(codOff, 6, 10, QLatin1Char('0'));
}

// Each instalment is checked and inserted by itself, so a second call after a partial failure
// fills in just those without a row. An empty list writes nothing.
void IncluirReceberPedido(int venda, int codOff, const QString &docto, int filial, int vendedor, int cliente)
{
    if (parcelas.isEmpty()) return;
    const QDateTime agora = SQL_AcertaRelogio();
    const int grconta = StrToInt2(SessaoAtual().inicio.grCodigoContaEcf);
    const QString refcia = QStringLiteral("PE%1").arg(codOff, 6, 10, QLatin1Char('0'));
    for (int k = 0; k < parcelas.size(); ++k) {
        TQuery q;
        // A receivable in position 'CA' does not count as held, so its instalment is written anew.
        SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :v AND parcela = :p AND posicao <> 'CA'"),
                     {{QStringLiteral("v"), venda}, {QStringLiteral("p"), QString::number(k + 1)}}, &q, 60);
        if (!q.IsEmpty()) continue;
        const t_ParcelaPedido &p = parcelas[k];
        // Here :v is the amount, stored as both valor and valorab, while the sale goes in :proc.
        // The RECEBER number is drawn after the check above, so a skipped instalment uses none.
        SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, "
                                   "valorab, dtstatus, portador, processo, useratu, taxa, refcia, codfil, vendor, grconta) "
                                   "VALUES (:c, :d, :r, 'AB', :p, :em, :ve, :v, :v, :t, :port, :proc, :u, 0, :ref, :f, "
                                   ":vend, :gr)"),
                    {{QStringLiteral("c"), SQL_PegaNumero(QStringLiteral("RECEBER"))}, {QStringLiteral("d"), docto},
                     {QStringLiteral("r"), cliente}, {QStringLiteral("p"), QString::number(k + 1)},
                     {QStringLiteral("em"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                     {QStringLiteral("ve"), QDateTime(p.vencto.date(), QTime(0, 0))}, {QStringLiteral("v"), moeda(p.valor)},
                     {QStringLiteral("t"), agora}, {QStringLiteral("port"), p.portador}, {QStringLiteral("proc"), venda},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("ref"), refcia},
                     {QStringLiteral("f"), filial}, {QStringLiteral("vend"), vendedor}, {QStringLiteral("gr"), grconta}},
                    true, 60);
    }
}

// Expects the shared list to hold the amounts as they stand after the return. Instalments without
// a receivable are passed over, not created.
void AjustarReceberDevolucaoPedido(int venda, bool cancelaBoletos)
{
    const QDateTime agora = SQL_AcertaRelogio();
    for (int k = 0; k < parcelas.size(); ++k) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, valor, obs FROM receber WHERE processo = :v AND parcela = :p"),
                     {{QStringLiteral("v"), venda}, {QStringLiteral("p"), QString::number(k + 1)}}, &q, 60);
        if (q.IsEmpty()) continue;
        const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        if (cancelaBoletos) CancelarBoleto(codigo, QString());
        const Currency novo = parcelas[k].valor;
        const QString obs = q.FieldByName(QStringLiteral("obs")).AsString() + QStringLiteral("Valor de ") +
                            CurrToStr2(q.FieldByName(QStringLiteral("valor")).AsCurrency()) + QStringLiteral(" para ") +
                            CurrToStr2(novo) + QStringLiteral(". Motivo: devolução no pedido ") + QString::number(venda);
        SQL_Executa(QStringLiteral("UPDATE receber SET obs = :o, valor = :v, valorab = :v, dtstatus = :t, useratu = :u "
                                   "WHERE codigo = :c"),
                    {{QStringLiteral("o"), obs.left(200)}, {QStringLiteral("v"), moeda(novo)}, {QStringLiteral("t"), agora},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), codigo}},
                    true, 60);
    }
}

int NumeroNotaDaVenda(int venda)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT n.numero FROM venda v JOIN fc_nfref r ON r.codvnd = v.codigo AND r.tipo = 'V' "
                                "LEFT JOIN fc_nf n ON n.codigo = r.codnf WHERE v.codigo = :v"),
                 {{QStringLiteral("v"), venda}}, &q, 60);
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("numero")).AsInteger();
}

QString NomeArquivoPedidoREQ(const QString &cnpjFilial, int codOff)
{
    // The code is not zero-padded here, unlike in the receivable's document: 123 ends the name in
    // "_123.REQ".
    return QStringLiteral("pedatacado") + soNumero(cnpjFilial) + QStringLiteral("_") + QString::number(codOff) +
           QStringLiteral(".REQ");
}

// Exports the order with the lowest sale code among those with this codOff. When there is none the
// file is still created, empty, and the result is true; an existing file is overwritten.
bool GerarArquivoPedidoREQ(const QString &arquivo, int codOff)
{
    TQuery v;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM venda WHERE flagvnd = 'PE' AND codoff = :o ORDER BY codigo"),
                 {{QStringLiteral("o"), codOff}}, &v, 60);
    QByteArray texto;
    if (!v.IsEmpty()) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, r.quant, r.unitario FROM razaloja r JOIN estoque e ON "
                                    "e.codigo = r.codigo WHERE r.processo = :p ORDER BY r.chavepri"),
                     {{QStringLiteral("p"), v.FieldByName(QStringLiteral("codigo")).AsString()}}, &q, 60);
        // Sold quantities are negative in the ledger, so the sign is turned: -2.5 is written as
        // 2,5.
        for (q.First(); !q.Eof(); q.Next())
            texto += (QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger()) + QLatin1Char(';') +
                      q.FieldByName(QStringLiteral("nome")).AsString() + QLatin1Char(';') +
                      numeroREQ(-q.FieldByName(QStringLiteral("quant")).AsCurrency()) + QLatin1Char(';') +
                      numeroREQ(q.FieldByName(QStringLiteral("unitario")).AsCurrency()) + QStringLiteral("\r\n"))
                         .toLatin1();
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(texto) == texto.size();
}

// A file that cannot be opened returns an empty list, just as an empty file does. A bad code or
// number aborts instead, so no partial list reaches the caller.
QList<LinhaPedidoREQ> LerArquivoPedidoREQ(const QString &arquivo)
{
    QList<LinhaPedidoREQ> linhas;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return linhas;
    int numero = 0;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        // Counted before blank and short lines are skipped, so messages name the line's real place
        // in the file.
        ++numero;
        const QString l = QString::fromLatin1(bruta).trimmed();
        if (l.isEmpty()) continue;
        const QStringList c = l.split(QLatin1Char(';'));
        // A line with fewer than four fields is skipped without a message, while "12;ARROZ;2;" has
        // four and is read with a price of 0.
        if (c.size() < 4) continue;
        LinhaPedidoREQ r;
        bool ok = false;
        r.codProd = c[0].trimmed().toInt(&ok);
        if (!ok || r.codProd <= 0)
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo do pedido com código de produto inválido: \"%2\".")
                                .arg(numero)
                                .arg(c[0].trimmed().left(40)));
        r.nome = c[1];
        r.quant = lerNumeroREQ(c[2], numero, QStringLiteral("quantidade"), QStringLiteral("quantidade inválida"));
        r.unitario = lerNumeroREQ(c[3], numero, QStringLiteral("preço unitário"), QStringLiteral("preço unitário inválido"));
        linhas << r;
    }
    return linhas;
}

QString FiltroTabelasSegmento(int segmento)
{
    // The filter opens with WHERE, so it can only follow a statement that has none yet. It is
    // empty, hence no restriction, when price tables are off or no segment is given.
    if (!tConfig::AtTabPreco() || segmento <= 0) return QString();
    return QStringLiteral(" WHERE codigo IN ( SELECT tabela FROM cliSegto_tab WHERE clisegto = %1 ) ").arg(segmento);
}

int ContarTabelasSegmento(int segmento)
{
    if (!tConfig::AtTabPreco() || segmento <= 0) return 0;
    // Only the returned row count is used, so no query object is passed. A result of 0 stands both
    // for a segment without tables and for the cases where the filter above is empty.
    return SQL_Consulta(QStringLiteral("SELECT tabela FROM clisegto_tab WHERE clisegto = :s"), {{QStringLiteral("s"), segmento}},
                        nullptr, 60);
}

void SetTelasAtacado(AbridorVendaOuPedido abridor, ConsultaTabelaPrecos consulta)
{
    abridorVenda = std::move(abridor);
    consultaTabela = std::move(consulta);
}

void AbrirVendaOuPedido(int venda)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT flagvnd FROM venda WHERE codigo = :v"), {{QStringLiteral("v"), venda}}, &q, 60);
    // A sale that is not found counts as no order, and the opener is still called with its code.
    const bool pedido = !q.IsEmpty() && q.FieldByName(QStringLiteral("flagvnd")).AsString().trimmed() == QLatin1String("PE");
    if (!abridorVenda) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    abridorVenda(venda, pedido);
}

int ConsultarTabelaPrecos(int produto)
{
    if (!consultaTabela) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return 0;
    }
    return consultaTabela(produto);
}

void AbreItensVendidosCliente(int cliente, TQuery &q)
{
    // ultvenda is the net unit price in the customer's latest sale of the product, by sale code:
    // the line's discount or surcharge is spread over its quantity. With unitario 10, descacres -2
    // and quant -4 it is 10 + (-2 / 4) = 9.50. The CASE keeps a zero quantity from dividing by
    // zero.
    SQL_Consulta(QStringLiteral(
                     "SELECT r.codigo, e.nome, e.un, (SELECT r2.unitario + %1 FROM razaloja r2 JOIN venda v2 ON "
                     "r2.processo = %2 WHERE v2.resp = :c AND r2.movto = 'VE' AND r2.codigo = "
                     "r.codigo ORDER BY v2.codigo DESC LIMIT 1) AS ultvenda, r.data, -r.quant AS quant, r.unitario, "
                     "r.custo AS ultcusto FROM razaloja r JOIN venda v ON r.processo = %3 "
                     "JOIN estoque e ON e.codigo = r.codigo WHERE v.resp = :c AND r.movto = 'VE' "
                     "ORDER BY r.data DESC, e.nome")
                     .arg(Dialeto::divide(QStringLiteral("COALESCE(r2.descacres, 0)"),
                                          QStringLiteral("CASE WHEN r2.quant = 0 THEN 1 ELSE -r2.quant END")),
                          Dados().dialeto().comoTextoDeColuna(QStringLiteral("v2.codigo")),
                          Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"))),
                 {{QStringLiteral("c"), cliente}}, &q, 60);
    // The fields exist only once the query is open, so the labels are set after it; q stays open
    // for the caller.
    q.FieldByName(QStringLiteral("ultvenda")).SetDisplayLabel(QStringLiteral("Última Venda"));
    q.FieldByName(QStringLiteral("ultcusto")).SetDisplayLabel(QStringLiteral("Último Custo"));
}
