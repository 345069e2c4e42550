/*
 * Settles a truck's manifest customer by customer and then closes the load list, with the
 * quantities kept as rows of the ledger razaloja. Loading shows there as negative MF rows under
 * the load list's text; what happens at a customer adds MF rows or CS rows on the consignment,
 * told apart by the mark in info. fman_Itens reads those marks back, so each customer starts from
 * what the earlier ones left on the truck. fman_ChecaLancamento and fman_Calcula work on that list
 * in memory and fman_SalvaCliente posts it. fman_Encerra comes last, since saving and closing both
 * demand a load list still open.
 */
#include "logistics/documento/FechamentoManifesto.h"

#include "logistics/documento/FechamentoRomaneio.h"
#include "logistics/documento/Romaneio.h"
#include "logistics/documento/CamposRomaneio.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/DataSet.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "stock/posting/AtuEstoque.h"

namespace {

using romaneio::inteiro;
using romaneio::txt;
using romaneio::moeda;

// Drops the seconds, so 14:35:42 becomes 14:35:00; fman_Encerra stamps dtstatus this way.
QDateTime aoMinuto(const QDateTime &d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); }

const QString kSoAberto = QStringLiteral("Disponível somente para romaneios em posição \"Aberto\".");

// Inside the caller's transaction: the load list must still be open.
void checaAberto(int romaneio)
{
    // The position is read with the dialect's row-lock clause, so this belongs after the
    // transaction starts and before its first posting.
    const QString p = rom_PosicaoBloqueada(romaneio);
    // Tested first because "?" also differs from "A" and would otherwise get the message about the
    // position.
    if (p == QLatin1String("?")) Aviso(QStringLiteral("Registro não encontrado."));
    if (p != QLatin1String("A")) Aviso(kSoAberto);
}

// The highest consignment number the customer has in one position, within the session's branch.
int maiorConsignacao(int resp, const char *posicao)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MAX(codigo) AS codigo FROM at_consig WHERE resp = :r AND posicao = :p AND codfil = :f"),
                 {{QStringLiteral("r"), resp}, {QStringLiteral("p"), QString::fromLatin1(posicao)}, {QStringLiteral("f"), SessaoAtual().codFilial}},
                 &q);
    // MAX without GROUP BY gives one row even when nothing matches, so a missing consignment shows
    // as a null code rather than as an empty query.
    return q.IsEmpty() ? 0 : inteiro(q, "codigo");
}

} // namespace

int fman_Consignacao(int resp, QString *aviso)
{
    // Cleared first, so that a text left from an earlier customer does not outlive the finding of
    // an open consignment. A caller that wants no text passes null.
    if (aviso) aviso->clear();
    if (const int aberta = maiorConsignacao(resp, "A"); aberta > 0) return aberta;
    // Reached only when nothing is open. The closed number is returned just like an open one, and
    // fman_SalvaCliente puts that consignment back in position A.
    const int fechada = maiorConsignacao(resp, "F");
    if (aviso)
        *aviso = fechada > 0 ? QStringLiteral("Será utilizado para referência a consignação nº ") + QString::number(fechada) +
                                   QStringLiteral(", já Fechado.")
                             : QStringLiteral("Registro de consignação do cliente não encontrado.");
    return fechada;
}

QList<ItemManifestoConsig> fman_Itens(int romaneio, int consignacao)
{
    QList<ItemManifestoConsig> itens;
    // Finds the product's row or appends a blank one, so a product has a single row whichever
    // query brings it. The reference points into the list and may dangle after the next append, so
    // hold it only within one pass of a loop.
    const auto linha = [&](int produto) -> ItemManifestoConsig & {
        for (ItemManifestoConsig &i : itens)
            if (i.codigo == produto) return i;
        ItemManifestoConsig n;
        n.codigo = produto;
        itens << n;
        return itens.last();
    };
    TQuery c;
    // Goods left with a customer are negative CS rows, hence the minus: -6 and then +2 for a
    // return give a balance of 4. The ledger keys its rows by text, so the consignment number is
    // bound as a string.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, -SUM(r.quant) AS quant, MAX(r.unitario) AS unitario FROM razaloja r "
                                "WHERE r.movto = 'CS' AND r.processo = :p GROUP BY r.codigo ORDER BY r.codigo"),
                 {{QStringLiteral("p"), QString::number(consignacao)}}, &c);
    for (c.First(); !c.Eof(); c.Next()) {
        // A product given back in full is left out here, but still gets a row below, with nothing
        // consigned, if the truck carries it.
        if (moeda(c, "quant") <= Currency(0)) continue;
        ItemManifestoConsig &i = linha(inteiro(c, "codigo"));
        i.consignado = moeda(c, "quant");
        i.unitario = moeda(c, "unitario").rounded(2);
    }
    const QString doc = rom_Processo(romaneio);
    TQuery m;
    // MF rows are taken whatever their info, so loading and effected sales net out. CS rows are
    // taken by their mark and not by consignment, which brings in the returns and inclusions of
    // every customer saved under this load list.
    SQL_Consulta(QStringLiteral("SELECT codigo, movto, SUM(quant) AS quant, MAX(unitario) AS unitario FROM razaloja "
                                "WHERE (movto = 'MF' AND processo = :doc) OR (movto = 'CS' AND info IN (:d, :i)) "
                                "GROUP BY codigo, movto ORDER BY codigo, movto"),
                 {{QStringLiteral("doc"), doc}, {QStringLiteral("d"), QStringLiteral("D-") + doc}, {QStringLiteral("i"), QStringLiteral("I-") + doc}},
                 &m);
    for (m.First(); !m.Eof(); m.Next()) {
        const int produto = inteiro(m, "codigo");
        // Must be settled before linha() runs, because linha() adds the product and would make it
        // look already known.
        bool nova = true;
        for (const ItemManifestoConsig &i : itens)
            if (i.codigo == produto) nova = false;
        ItemManifestoConsig &i = linha(produto);
        // A product already on the consignment keeps the consignment's price; only one known from
        // the truck alone takes the price found here.
        if (nova) i.unitario = moeda(m, "unitario").rounded(2);
        // With 10 loaded (-10), 3 effected (+3), 2 returned (+2 on CS) and 4 included (-4 on CS),
        // the MF group adds 7 and the CS group -2, leaving 5 on the truck.
        i.manifesto += txt(m, "movto") == QLatin1String("CS") ? moeda(m, "quant") : -moeda(m, "quant");
    }
    TQuery e;
    for (ItemManifestoConsig &i : itens) {
        SQL_Consulta(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), i.codigo}}, &e);
        i.nome = txt(e, "nome");
        i.un = txt(e, "un");
        // On loading, the subtotal is the value of everything at hand, consigned plus truck;
        // fman_Calcula later replaces it with the value effected.
        i.subtotal = (i.unitario * (i.consignado + i.manifesto)).rounded(2);
        // The starting balances stay untouched from here on, so fman_Calcula can run after every
        // change without piling one result on another.
        i.consignadoInicial = i.consignado;
        i.manifestoInicial = i.manifesto;
    }
    return itens;
}

void fman_ChecaLancamento(const ItemManifestoConsig &item, Currency efetivado, Currency devolvido, Currency inclusao)
{
    // Checks against the starting balances, not the recomputed ones. With 5 consigned and 10 on
    // the truck, returning 2 allows up to 12 to be included; including 4 then leaves at most 8 to
    // be effected. Equal quantities pass, so the truck may end at zero but not below.
    const Currency c = item.consignadoInicial, m = item.manifestoInicial;
    if (c < devolvido) Aviso(QStringLiteral("Quantidade informada na devolução não pode ser maior que a consignada."));
    if (inclusao > m + devolvido) Aviso(QStringLiteral("Quantidade para inclusão não pode ser maior que o Manifesto."));
    if (efetivado > m + devolvido - inclusao) Aviso(QStringLiteral("Não é possível efetivar uma quantidade superior ao manifesto."));
}

Currency fman_Calcula(QList<ItemManifestoConsig> &itens)
{
    Currency total;
    for (ItemManifestoConsig &i : itens) {
        // With 5 consigned, 10 on the truck, 2 returned, 4 included and 3 effected, the customer
        // ends with 7 and the truck with 5.
        i.consignado = i.consignadoInicial - i.devolvido + i.inclusao;
        i.manifesto = (i.manifestoInicial + i.devolvido - i.inclusao - i.efetivado).rounded(3);
        // Each row is rounded to cents before it is added, so the total equals the sum of the
        // subtotals shown: 3 at 7.50 gives 22.50.
        i.subtotal = (i.efetivado * i.unitario).rounded(2);
        total += i.subtotal;
    }
    return total;
}

void fman_SalvaCliente(int romaneio, int consignacao, const QList<ItemManifestoConsig> &itens, const QString &obs)
{
    // Both refusals need no database, so they come before the transaction. Quantities are posted
    // as they stand in the list, so the limits of fman_ChecaLancamento must already hold on entry.
    if (itens.isEmpty()) Aviso(QStringLiteral("Não é possível finalizar.\nItens da transação não encontrado."));
    if (consignacao <= 0)
        Aviso(QStringLiteral("Não há registro de consignação em Aberto para o cliente selecionado.\nNão é possível concluir a solicitação."));
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, iniciando transação..."));
    TransacaoSql t;
    // another workstation may have closed the load list since the screen opened
    checaAberto(romaneio);
    MsgStatus(QStringLiteral("Processando..."));
    // Read once, so that all postings of this customer carry the same moment.
    const QDateTime agora = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    const QString doc = rom_Processo(romaneio), processo = QString::number(consignacao);
    for (const ItemManifestoConsig &i : itens) {
        // The sign is the effect on stock: a return is positive and lowers the consigned balance.
        // The "D-" mark is what lets fman_Itens and the report credit these goods to this truck.
        if (i.devolvido > Currency(0))
            est_AtuEstoque(i.codigo, QStringLiteral("CS"), processo, agora, i.devolvido, 0, 0, 0, i.unitario, Currency(0), QStringLiteral("L"),
                           usuario, QStringLiteral("D-") + doc);
        // Negative, as goods going out to the customer; the "I-" mark makes fman_Itens take them
        // off the truck.
        if (i.inclusao > Currency(0))
            est_AtuEstoque(i.codigo, QStringLiteral("CS"), processo, agora, -i.inclusao, 0, 0, 0, i.unitario, Currency(0), QStringLiteral("L"),
                           usuario, QStringLiteral("I-") + doc);
        // Posted on the load list and not on the consignment: the positive row reduces the
        // negative load. The report finds effected goods by exactly this "E".
        if (i.efetivado > Currency(0))
            est_AtuEstoque(i.codigo, QStringLiteral("MF"), doc, agora, i.efetivado, 0, 0, 0, i.unitario, Currency(0), QStringLiteral("L"), usuario,
                           QStringLiteral("E"));
    }
    // The note is overwritten, not appended to. It is written even when no product has a quantity.
    SQL_Executa(QStringLiteral("UPDATE at_consig SET obs = :o, posicao = 'A' WHERE codigo = :c"),
                {{QStringLiteral("o"), obs}, {QStringLiteral("c"), consignacao}});
    t.Confirma();
}

void fman_Encerra(int romaneio)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, salvando as informações..."));
    TransacaoSql t;
    checaAberto(romaneio);
    const QDateTime agora = SQL_AcertaRelogio();
    const int usuario = SessaoAtual().codUsuario;
    const QString doc = rom_Processo(romaneio);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, -SUM(quant) AS quant FROM razaloja WHERE movto = 'MF' AND processo = :doc "
                                "GROUP BY codigo ORDER BY codigo"),
                 {{QStringLiteral("doc"), doc}}, &q);
    // Only the MF net is posted here. With 10 loaded, 3 effected, 2 returned and 4 included, 7 go
    // back now; the returns and inclusions already moved +2 and -4, so stock gains 5, the report's
    // retorno.
    for (q.First(); !q.Eof(); q.Next())
        if (moeda(q, "quant") > Currency(0))
            est_AtuEstoque(inteiro(q, "codigo"), QStringLiteral("MF"), doc, agora, moeda(q, "quant"), 0, 0, 0, Currency(0), Currency(0),
                           QStringLiteral("L"), usuario, QStringLiteral("ENCERRADO"));
    SQL_Executa(QStringLiteral("UPDATE at_rneio SET posicao = 'F', dtstatus = :d, coduser = :u WHERE codigo = :r"),
                {{QStringLiteral("d"), aoMinuto(agora)}, {QStringLiteral("u"), usuario}, {QStringLiteral("r"), romaneio}});
    t.Confirma();
}

QString fman_SqlRelatorio(int romaneio, ParametrosSql &params)
{
    const QString doc = rom_Processo(romaneio);
    params.append({QStringLiteral("rom"), romaneio});
    params.append({QStringLiteral("doc"), doc});
    params.append({QStringLiteral("dev"), QStringLiteral("D-") + doc});
    params.append({QStringLiteral("inc"), QStringLiteral("I-") + doc});
    // The typed zero gives a column the same numeric type in every block of the union.
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(14,3))");
    // one block per column: the product and its quantity (and value) in its place
    const auto bloco = [&](int coluna, const QString &quant, const QString &valor, const QString &de) {
        QStringList c(6, zero);
        c[coluna] = quant;
        QString v = coluna == 2 ? valor : zero;
        return QStringLiteral("SELECT r.codigo AS codprod, %1 AS consig, %2 AS manifesto, %3 AS efetivado, %4 AS vefetiv, %5 AS devoluc, "
                              "%6 AS incluso ")
                   .arg(c[0], c[1], c[2], v, c[4], c[5]) +
               de;
    };
    // UNION ALL matters: a plain UNION would merge two equal postings of a product and count them
    // once. The first block covers all open consignments of customers on the load list's route,
    // whichever load list supplied them; the others look at this load list alone.
    const QString blocos = QStringList{
        bloco(0, QStringLiteral("r.quant"), QString(),
              QStringLiteral("FROM razaloja r JOIN at_consig s ON r.processo = ") +
                  Dados().dialeto().comoTextoDeColuna(QStringLiteral("s.codigo")) +
                  QStringLiteral(" JOIN cliente c ON c.codigo = s.resp WHERE r.movto = 'CS' AND s.posicao = 'A' "
                                 "AND c.at_rota = (SELECT rota FROM at_rneio WHERE codigo = :rom)")),
        bloco(1, QStringLiteral("-r.quant"), QString(),
              QStringLiteral("FROM razaloja r WHERE r.movto = 'MF' AND r.processo = :doc AND COALESCE(r.info, '') = ''")),
        bloco(2, QStringLiteral("r.quant"), QStringLiteral("r.quant * COALESCE(r.unitario, 0)"),
              QStringLiteral("FROM razaloja r WHERE r.movto = 'MF' AND r.processo = :doc AND r.info = 'E'")),
        bloco(4, QStringLiteral("r.quant"), QString(), QStringLiteral("FROM razaloja r WHERE r.movto = 'CS' AND r.info = :dev")),
        bloco(5, QStringLiteral("-r.quant"), QString(), QStringLiteral("FROM razaloja r WHERE r.movto = 'CS' AND r.info = :inc")),
    }.join(QStringLiteral(" UNION ALL "));
    // Signs differ between blocks, so each column is summed first and made positive afterwards: -6
    // and +2 consigned show as 4. The left join keeps a product that has no record in estoque.
    const QString s = QStringLiteral("SELECT x.codprod, MAX(e.nome) AS nome, ABS(SUM(x.consig)) AS consig, ABS(SUM(x.manifesto)) AS manifesto, "
                                     "ABS(SUM(x.efetivado)) AS efetivado, ABS(SUM(x.vefetiv)) AS vefetiv, ABS(SUM(x.devoluc)) AS devoluc, "
                                     "ABS(SUM(x.incluso)) AS incluso FROM (") +
                      blocos + QStringLiteral(") x LEFT JOIN estoque e ON e.codigo = x.codprod GROUP BY x.codprod");
    return QStringLiteral("SELECT codprod, nome, consig, manifesto, efetivado, devoluc, incluso, "
                          "manifesto - efetivado + devoluc - incluso AS retorno, vefetiv FROM (") +
           s + QStringLiteral(") t ORDER BY nome, codprod");
}

QString fman_TituloRelatorio(int romaneio)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.rota, ro.nome AS nomerota, r.emissao, r.transport, t.nome AS nometransp FROM at_rneio r "
                                "LEFT JOIN at_rota ro ON ro.codigo = r.rota LEFT JOIN cliente t ON t.codigo = r.transport WHERE r.codigo = :r"),
                 {{QStringLiteral("r"), romaneio}}, &q);
    // Pads to four digits, 40 to "0040"; longer numbers stay whole.
    const auto quatro = [](int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); };
    return QStringLiteral("Fechamento do Manifesto nº ") + quatro(romaneio) + QStringLiteral(" - Emissão: ") +
           q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\nTransportadora: ") +
           quatro(inteiro(q, "transport")) + u'.' + txt(q, "nometransp") + QStringLiteral("\nRota: ") + quatro(inteiro(q, "rota")) + u'.' +
           txt(q, "nomerota");
}

void fman_Cabecalho(int romaneio, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.rota, ro.nome, r.emissao FROM at_rneio r LEFT JOIN at_rota ro ON ro.codigo = r.rota "
                                "WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), romaneio}}, &q);
}

QString fman_ObsConsignacao(int consignacao)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT obs FROM at_consig WHERE codigo = :c"), {{QStringLiteral("c"), consignacao}}, &q);
    return q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
}

void fman_HistoricoItem(int romaneio, int consignacao, int produto, TQuery &q)
{
    // The mark in info names the movement; a null info matches no LIKE and falls to Lançamento.
    // Consignment rows are picked by consignment, so those of other load lists appear too, and
    // quant keeps its ledger sign.
    SQL_Consulta(QStringLiteral("SELECT r.data, r.quant, CASE WHEN r.info LIKE 'D-%' THEN 'Devolução' WHEN r.info LIKE 'I-%' "
                                "THEN 'Inclusão' WHEN r.info LIKE 'E%' THEN 'Efetivado' ELSE 'Lançamento' END AS movimento, ") +
                     Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("r.coduser")), QStringLiteral("'.'"),
                                         QStringLiteral("COALESCE(u.nome, '')")}) +
                     QStringLiteral(" AS usuario FROM razaloja r LEFT JOIN usuario u ON u.codigo = r.coduser WHERE r.codigo = :p AND "
                                    "((r.movto = 'CS' AND r.processo = :c) OR (r.movto = 'MF' AND r.processo = :doc)) "
                                    "ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), produto}, {QStringLiteral("c"), QString::number(consignacao)},
                  {QStringLiteral("doc"), rom_Processo(romaneio)}},
                 &q);
}

int fman_PlanoDoPedido()
{
    TQuery p;
    // MIN over an empty table still yields one row, with a null code.
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo) AS codigo FROM at_planove"), &p);
    return p.FieldByName(QStringLiteral("codigo")).AsInteger();
}

void fman_DadosDoItemNoPedido(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT un, icms_sai, descplano FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &q);
}

int fman_AbreRelatorio(int romaneio, TQuery &q)
{
    ParametrosSql p;
    // Built in its own statement, because fman_SqlRelatorio fills p, which must be complete before
    // the query runs.
    const QString sql = fman_SqlRelatorio(romaneio, p);
    return SQL_Consulta(sql, p, &q);
}
