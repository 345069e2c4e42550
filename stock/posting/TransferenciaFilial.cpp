/*
 * Records, lists, confirms, cancels and prints the transfers between branches kept in tr_fil. The
 * header holds the position and both branches; the quantities exist only as "TF" ledger rows, tied
 * to it by the transfer's number written as text in processo. trf_Grava posts the stock at once,
 * so trf_Confirma only changes the position and trf_Cancela posts the opposite quantities as
 * "TF-". Both changes need position "A" and the branch that recorded the transfer, tested again
 * under a row lock inside their transaction. The reading routines start from the ledger rows and
 * turn the signs where they show plain quantities.
 */
#include "stock/posting/TransferenciaFilial.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/EmTransacao.h"
#include "stock/posting/Motivos.h"
#include "stock/posting/TransferenciaEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QMap>

namespace {

// Cuts the seconds off: 10:27:45 becomes 10:27:00.
QDateTime aoMinuto(const QDateTime &d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); }

// The ledger rows of a transfer's own document, joined to its header.
QString juncaoTrFil() { return QStringLiteral("INNER JOIN tr_fil t ON r.processo = ") + Dados().dialeto().comoTextoDeColuna(QStringLiteral("t.codigo")); }

// Position and recording branch come from one read of the row, so both checks judge the same state
// of it.
struct Situacao
{
    QString posicao;
    int filial = 0;   // the branch that recorded it
};

// Inside a transaction the row stays locked until its end: a second
// workstation's confirmation or cancellation waits and then reads the new
// position.
Situacao situacao(int numero, bool trava = false)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, op, fil_o, fil_d FROM tr_fil WHERE codigo = :n") +
                     (trava ? Dados().dialeto().bloqueiaLinhas() : QString()),
                 {{QStringLiteral("n"), numero}}, &q);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    // The values follow the order of the struct's fields. The position is trimmed because it is
    // compared with a single letter.
    return {q.FieldByName(QStringLiteral("POSICAO")).AsString().trimmed(),
            trf_FilialDoDocumento(q.FieldByName(QStringLiteral("OP")).AsString().trimmed(), q.FieldByName(QStringLiteral("FIL_O")).AsInteger(),
                                  q.FieldByName(QStringLiteral("FIL_D")).AsInteger())};
}

void checaFilialDoDocumento(const Situacao &s)
{
    // the postings go into the branch the user works in: only the branch
    // that recorded the transfer may change it
    if (s.filial != SessaoAtual().codFilial)
        MsgAlertaAborta(QStringLiteral("Operação disponível somente na filial %1.").arg(s.filial));
}

} // namespace

// The recording branch is the receiving one for an entry and the sending one otherwise: from
// branch 2 to branch 5, "E" gives 5 and "S" gives 2. This must agree with how trf_Grava fills
// fil_o and fil_d.
int trf_FilialDoDocumento(const QString &op, int origem, int destino) { return op == QLatin1String("E") ? destino : origem; }

// Refuses the current branch as the other side of a transfer; the caller supplies the wording.
void trf_ChecaFilial(int filial, const QString &mensagem)
{
    if (filial == SessaoAtual().codFilial) MsgAlertaAborta(mensagem);
}

QList<PendenciaTransf> trf_Pendencias(int produto, int filial)
{
    // Open exits from the current branch to the given one. Exits stand negative in the ledger, so
    // the factor -1 makes the pending quantity positive.
    const QString parte = QStringLiteral("SELECT r.processo AS numero, MAX(t.emissao) AS emissao, SUM(r.quant * -1) AS quant FROM %1 r ") +
                          juncaoTrFil() +
                          QStringLiteral(" AND t.posicao = 'A' AND t.op = 'S' AND t.fil_o = :f AND t.fil_d = :d "
                                         "WHERE r.movto = 'TF' AND r.codigo = :p GROUP BY r.processo");
    TQuery q;
    // UNION ALL is needed: if a transfer has 3 units in each ledger the two rows are identical,
    // and a plain UNION would drop one and give 3 instead of 6.
    SQL_Consulta(parte.arg(QStringLiteral("razadepo")) + QStringLiteral(" UNION ALL ") + parte.arg(QStringLiteral("razaloja")) +
                     QStringLiteral(" ORDER BY 1"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("d"), filial}, {QStringLiteral("p"), produto}}, &q, 60);
    // one line per transfer: the two ledgers' parts added up
    QMap<int, PendenciaTransf> porNumero;
    // The number comes as text, which the database sorts with "10" before "9". The map's integer
    // key puts the result in numeric order, and its first access creates the entry that later rows
    // add to.
    for (q.First(); !q.Eof(); q.Next()) {
        const int n = q.FieldByName(QStringLiteral("NUMERO")).AsString().trimmed().toInt();
        PendenciaTransf &p = porNumero[n];
        p.numero = n;
        if (!p.emissao.isValid()) p.emissao = q.FieldByName(QStringLiteral("EMISSAO")).AsDateTime();
        p.quant += q.FieldByName(QStringLiteral("QUANT")).AsCurrency();
    }
    return porNumero.values();
}

// No transaction is opened in this body, so header and postings stand or fall together only within
// one that the caller holds.
int trf_Grava(const TransfFilial &t)
{
    trf_ChecaFilial(t.filial, QStringLiteral("Não é possível finalizar o processo com sua própria filial."));
    // Whatever is not "E" is handled as an exit and stored as "S".
    const bool entrada = t.op == QLatin1String("E");
    const int atual = SessaoAtual().codFilial;
    // Drawn before anything is written, since both the header and every ledger row carry it.
    const int numero = SQL_PegaNumero(QStringLiteral("TR_FIL"));
    const QDateTime emissao = aoMinuto(t.emissao);
    const int usuario = SessaoAtual().codUsuario;
    // The current branch is the destination of an entry and the origin of an exit: working in
    // branch 1 with branch 4 as the other side, an entry stores 4 to 1 and an exit 1 to 4.
    SQL_Executa(QStringLiteral("INSERT INTO tr_fil (codigo, emissao, posicao, op, fil_o, fil_d, requerente, obs, dtstatus, coduser) "
                               "VALUES (:n, :e, 'A', :op, :o, :d, :r, :obs, %1, :u)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("n"), numero},
                 {QStringLiteral("e"), emissao},
                 {QStringLiteral("op"), entrada ? QStringLiteral("E") : QStringLiteral("S")},
                 {QStringLiteral("o"), entrada ? t.filial : atual},
                 {QStringLiteral("d"), entrada ? atual : t.filial},
                 {QStringLiteral("r"), t.requerente.left(30)},
                 {QStringLiteral("obs"), t.obs.left(60)},
                 {QStringLiteral("u"), usuario}});
    const QString docto = QString::number(numero);
    // The operation gives the sign: an item of 4 units posts +4 for an entry and -4 for an exit.
    // The document number passed here is what the other routines look for in processo.
    for (const ItemTransfFilial &i : t.itens)
        est_AtuEstoque(i.codigo, QStringLiteral("TF"), docto, emissao, entrada ? i.quant : -i.quant, 0, 0, 0, Currency(0), Currency(0),
                       i.local.trimmed(), usuario, QString());
    return numero;
}

namespace {

void checaConfirmacao(int numero, bool trava)
{
    const Situacao s = situacao(numero, trava);
    if (s.posicao != QLatin1String("A")) MsgAlertaAborta(QStringLiteral("A confirmação só pode ser efetuada em posição \"Aberto\"."));
    checaFilialDoDocumento(s);
}

// Only an open transfer can be cancelled here, unlike one between stock points, which may also be
// closed.
void checaCancelamento(int numero, bool trava)
{
    const Situacao s = situacao(numero, trava);
    if (s.posicao != QLatin1String("A")) MsgAlertaAborta(QStringLiteral("O cancelamento só pode ser efetuado em posição \"Aberto\"."));
    checaFilialDoDocumento(s);
}

} // namespace

// Unlocked versions for asking beforehand. Their answer can be outdated by the time of the change,
// which is why the change tests again.
void trf_ChecaConfirmacao(int numero) { checaConfirmacao(numero, false); }
void trf_ChecaCancelamento(int numero) { checaCancelamento(numero, false); }

void trf_Confirma(int numero)
{
    est_EmTransacao([&] {
        // read again inside the transaction: another workstation may have changed it
        checaConfirmacao(numero, true);
        // No stock is posted here: the quantities went into the ledger when the transfer was
        // recorded.
        SQL_Executa(QStringLiteral("UPDATE tr_fil SET posicao = 'F', dtstatus = %1, coduser = :u WHERE codigo = :n")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("n"), numero}});
    });
}

void trf_Cancela(int numero, const QString &motivo)
{
    est_EmTransacao([&] {
        checaCancelamento(numero, true);
        // Written after the check and in the same transaction, so a refused cancellation leaves no
        // reason behind. The table name stored with it is what trf_SqlConsulta joins on.
        est_GravaMotivo(numero, QStringLiteral("TR_FIL"), motivo);
        TQuery q;
        // The check above has made sure that the current branch is the recording one, so the
        // codfil condition selects that branch's own rows. Rows without a location entry still
        // come, with a blank LOCDEP.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.tipo, ") + SQL_ColunaLocDep() +
                         QStringLiteral(" FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                        "WHERE r.movto = 'TF' AND r.processo = :p AND r.codfil = :f ORDER BY r.codigo, r.chavepri"),
                     {{QStringLiteral("p"), QString::number(numero)}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q, 60);
        // Read once, so that all reversals of the document carry the same moment.
        const QDateTime agora = SQL_AcertaRelogio();
        const int usuario = SessaoAtual().codUsuario;
        const QString docto = QString::number(numero);
        // The opposite quantity goes back to the same location: an exit of -4 posts +4. The kind
        // "TF-" keeps these rows out of the statements that select "TF".
        for (q.First(); !q.Eof(); q.Next())
            est_AtuEstoque(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), QStringLiteral("TF-"), docto, agora,
                           -q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 0, 0, 0, Currency(0), Currency(0),
                           q.FieldByName(QStringLiteral("LOCDEP")).AsString().trimmed(), usuario, QString());
        // Leaving position "A" is what stops a second cancellation from reversing the rows again.
        SQL_Executa(QStringLiteral("UPDATE tr_fil SET posicao = 'C', dtstatus = %1, coduser = :u WHERE codigo = :n")
                        .arg(Dados().dialeto().agora()),
                    {{QStringLiteral("u"), usuario}, {QStringLiteral("n"), numero}});
    });
}

// The period applies to the issue date, not to the last change as in tre_SqlConsulta, and
// transfers of all branches are listed.
QString trf_SqlConsulta(const QDate &d1, const QDate &d2, const QString &posicao, int numero, ParametrosSql &p)
{
    p = {{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    const QString w = tr_FiltroPosicaoNumero(posicao, numero, p);
    // The branch column shows the sending branch for an entry and the receiving one for an exit.
    // The test on m.tabela belongs in the join: in the WHERE it would drop the transfers that have
    // no reason recorded.
    return QStringLiteral("SELECT t.codigo, t.emissao, t.op, t.posicao, t.requerente, "
                          "CASE WHEN t.op = 'E' THEN fo.nome ELSE fd.nome END AS filial, t.dtstatus, %1 AS \"Usuário\", m.motivo "
                          "FROM tr_fil t LEFT JOIN filiais fo ON fo.codigo = t.fil_o LEFT JOIN filiais fd ON fd.codigo = t.fil_d "
                          "LEFT JOIN usuario u ON u.codigo = t.coduser "
                          "LEFT JOIN motivos m ON m.codvinculo = t.codigo AND m.tabela = 'TR_FIL' "
                          "WHERE t.emissao BETWEEN :d1 AND :d2%2 ORDER BY t.codigo")
        .arg(tr_ColunaUsuario(), w);
}

// An unknown number is not refused; the header query just comes back empty. The item quantities
// keep the ledger's sign, negative for an exit.
void trf_Carrega(int numero, TQuery &cabecalho, TQuery &itens)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM tr_fil WHERE codigo = :n"), {{QStringLiteral("n"), numero}}, &cabecalho);
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.tipo, e.nome, e.un, ") + SQL_ColunaLocDep() +
                     QStringLiteral(" FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                    "LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                    "WHERE r.movto = 'TF' AND r.processo = :p ORDER BY e.nome, r.codigo"),
                 {{QStringLiteral("p"), QString::number(numero)}}, &itens, 60);
}

void trf_DadosImpressao(int numero, TQuery &cabecalho, TQuery &itens)
{
    // the work tables end with this savepoint, whatever happens
    TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
    SQL_Consulta(QStringLiteral("SELECT t.emissao, t.posicao, t.op, t.requerente, "
                                "CASE WHEN t.op = 'E' THEN fo.nome ELSE fd.nome END AS filial, t.dtstatus, t.obs "
                                "FROM tr_fil t LEFT JOIN filiais fo ON fo.codigo = t.fil_o LEFT JOIN filiais fd ON fd.codigo = t.fil_d "
                                "WHERE t.codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &cabecalho);
    // Exits are negated so that the print shows positive quantities: -4 becomes 4. The empty test
    // comes first, so OP is not read when there is no header; the sign is then 1.
    const int sinal = cabecalho.IsEmpty() || cabecalho.FieldByName(QStringLiteral("OP")).AsString().trimmed() == QLatin1String("E") ? 1 : -1;
    const QString tabItens = SQL_NomeTabelaTemp() + QStringLiteral("_trf");
    const QString tabEan = SQL_NomeTabelaTemp() + QStringLiteral("_ean");
    SQL_Executa(Dialeto::criaTemporaria(tabItens, QStringLiteral("codigo NUMERIC(6), quant NUMERIC(12,3)")));
    SQL_Executa(Dialeto::criaTemporaria(tabEan, QStringLiteral("codigo NUMERIC(6), ean VARCHAR(20)")));
    const ParametrosSql p{{QStringLiteral("p"), QString::number(numero)}, {QStringLiteral("s"), sinal}};
    // A product found in both ledgers gets two rows in the work table; the final query adds them
    // up.
    for (const char *razao : {"razaloja", "razadepo"})
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, quant) SELECT r.codigo, SUM(r.quant * :s) FROM %2 r "
                                   "WHERE r.movto = 'TF' AND r.processo = :p GROUP BY r.codigo")
                        .arg(tabItens, QLatin1String(razao)),
                    p);
    // Reduced to one code per product. Joined directly, a product with two codes would appear
    // twice and its quantity of 5 would sum to 10. Codes starting with "F" are left out.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, ean) SELECT c.codigo, MAX(c.ean) FROM estcod c "
                               "WHERE c.codigo IN (SELECT codigo FROM %2) AND c.ean NOT LIKE 'F%' GROUP BY c.codigo")
                    .arg(tabEan, tabItens));
    // The final query groups by product code alone, so the optional columns need an aggregate as
    // well. Each begins with a comma because it is inserted into the middle of the column list.
    QString extras;
    if (tConfig::EstCodAux()) extras += QStringLiteral(", MAX(e.codaux1) AS codaux1");
    if (tConfig::Est_InfoFabricItem()) extras += QStringLiteral(", MAX(f.nome) AS fornecedor");
    SQL_Consulta(QStringLiteral("SELECT t.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, MAX(c.ean) AS ean%1, SUM(t.quant) AS quant "
                                "FROM %2 t INNER JOIN estoque e ON e.codigo = t.codigo LEFT JOIN %3 c ON c.codigo = t.codigo "
                                "LEFT JOIN cliente f ON f.codigo = e.fornec GROUP BY t.codigo ORDER BY MAX(e.nome), t.codigo")
                     .arg(extras, tabItens, tabEan),
                 &itens, 60);
    // Undone only after both queries have run, since the second one reads the work tables.
    t.Cancela();
}

// The same two parameters serve both halves of the union. Quantities come with the ledger's sign,
// so an exit's rows are negative.
QString trf_SqlEtiquetas(int numero, const QString &movto, ParametrosSql &p)
{
    p = {{QStringLiteral("m"), movto}, {QStringLiteral("p"), QString::number(numero)}};
    // a stock transfer posts each item twice: its origin rows count it once
    const QString origem = movto == QLatin1String("TR") ? QStringLiteral(" AND r.info LIKE '%A'") : QString();
    const QString parte = QStringLiteral("SELECT r.codigo, r.quant, e.nome FROM %1 r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                         "WHERE r.movto = :m AND r.processo = :p");
    // UNION ALL keeps identical rows, so equal lines of a document are not merged into one. The
    // order is by column position, name and then code.
    return parte.arg(QStringLiteral("razaloja")) + origem + QStringLiteral(" UNION ALL ") + parte.arg(QStringLiteral("razadepo")) + origem +
           QStringLiteral(" ORDER BY 3, 1");
}

void trf_ItensAbertos(const QDate &d1, const QDate &d2, int filtro, int codigo, const QString &texto, TQuery &resultado)
{
    const QString tab = SQL_NomeTabelaTemp() + QStringLiteral("_trfab");
    SQL_Executa(Dialeto::criaTemporaria(tab, QStringLiteral("codigo NUMERIC(6), qt NUMERIC(12,3)")));
    // Drops the work table on every way out, also when a statement below throws. It is declared
    // after the creation, so it exists only once there is a table to drop.
    struct Apaga
    {
        QString t;
        ~Apaga() { SQL_Executa(QStringLiteral("DROP TABLE IF EXISTS ") + t, false); }
    } apaga{tab};
    // Kept apart from the final query's parameters, as that statement has none of these
    // placeholders.
    const ParametrosSql p{{QStringLiteral("f"), SessaoAtual().codFilial},
                          {QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
                          {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    // open exits made here count negative, open entries recorded elsewhere from here positive
    for (const char *razao : {"razadepo", "razaloja"})
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, qt) SELECT r.codigo, SUM(r.quant) FROM %2 r ").arg(tab, QLatin1String(razao)) +
                        juncaoTrFil() +
                        QStringLiteral(" AND t.posicao = 'A' AND t.fil_o = :f AND t.emissao BETWEEN :d1 AND :d2 "
                                       "WHERE r.movto = 'TF' GROUP BY r.codigo"),
                    p);
    // Inserted right after the ON condition of the estoque join, so the name filter can begin with
    // AND and the other two with a further join. Here 3 filters by name, while in tre_SqlRelatorio
    // it means the product code; a value outside 1 to 3 filters nothing.
    QString juncao;
    ParametrosSql pr;
    if (filtro == 3) {
        juncao = QStringLiteral(" AND e.nome LIKE :x");
        // Matches the text anywhere in the name; an empty text becomes "%%", which matches any
        // name that is not null.
        pr << ParametroSql{QStringLiteral("x"), QLatin1Char('%') + texto + QLatin1Char('%')};
    } else if (filtro == 1) {
        juncao = QStringLiteral(" INNER JOIN subgrupo sub ON sub.codigo = e.subgrupo INNER JOIN grupo g ON g.codigo = sub.grupo AND g.codigo = :x");
        pr << ParametroSql{QStringLiteral("x"), codigo};
    } else if (filtro == 2) {
        juncao = QStringLiteral(" INNER JOIN subgrupo sub ON sub.codigo = e.subgrupo AND sub.codigo = :x");
        pr << ParametroSql{QStringLiteral("x"), codigo};
    }
    // Each ledger may have added a row for the same product, and they are summed with their signs:
    // -5 from one and +2 from the other give -3.
    SQL_Consulta(QStringLiteral("SELECT t.codigo, MAX(e.nome) AS nome, SUM(t.qt) AS quant FROM %1 t INNER JOIN estoque e ON e.codigo = t.codigo%2 "
                                "GROUP BY t.codigo ORDER BY MAX(e.nome), t.codigo")
                     .arg(tab, juncao),
                 pr, &resultado, 60);
}
