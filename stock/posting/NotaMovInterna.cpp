/*
 * Works on an internal movement that is already stored: reads its position, lists its label items,
 * reverses it and gathers the data for its invoice. The header in movintc decides the path through
 * its position: "A" is still open with its items in movint_tmp, "F" is closed with its rows in the
 * stock ledgers, "C" is cancelled. Ledger rows are found by movto 'MI' and the movement number as
 * text in processo. Reversal accepts "F" alone and leaves "C", while the invoice data is read from
 * the working items or from the ledgers according to the position.
 */
#include "stock/posting/NotaMovInterna.h"

#include "stock/posting/AtuEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// Trimmed because the callers compare the result with one-letter codes and test it for emptiness,
// which padding would upset.
QString texto(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); }

} // namespace

// On false the outputs are left untouched, so the caller must test the result before using them.
// Either pointer may be null when that value is not wanted.
bool est_PosicaoMovInterna(int codigo, QString *posicao, int *movint)
{
    TQuery cab;
    SQL_Consulta(QStringLiteral("SELECT posicao, movint FROM movintc WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &cab, 60);
    if (cab.IsEmpty()) return false;
    if (posicao) *posicao = texto(cab, "POSICAO");
    if (movint) *movint = inteiro(cab, "MOVINT");
    return true;
}

// Fills the caller's query from the store ledger. COALESCE matters here: in SQL a null info
// compared with 'TRANSF' is not true, so without it rows with no info would drop out.
void est_ItensEtiquetaMovInterna(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, r.quant, r.grade, r.cor FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                "WHERE r.movto = 'MI' AND r.processo = :p AND COALESCE(r.info, '') <> 'TRANSF' ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &q, 60);
}

// Posts the opposite of each store ledger row, then marks the header cancelled. It opens no
// transaction itself, so the caller's must cover the claim, the postings and the final status
// together. The claiming update changes no value; its row count of 0 is what reveals a header that
// is not in position "F".
void est_EstornaMovInterna(int codigo, const QDateTime &agora)
{
        // the head is claimed first, inside the transaction: a movement that another
        // cancellation closed meanwhile (after the position was read) is not reversed twice
        if (SQL_Executa(QStringLiteral("UPDATE movintc SET posicao = posicao WHERE codigo = :c AND posicao = 'F'"),
                        {{QStringLiteral("c"), codigo}}) == 0)
            MsgAlertaAborta(QStringLiteral("O cancelamento está disponível para operações em posição \"Fechado\"."));
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.info, r.grade, r.cor, r.lote, r.tipo, c.locdep "
                                    "FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                    "WHERE r.movto = 'MI' AND r.processo = :p ORDER BY r.chavepri"),
                     {{QStringLiteral("p"), QString::number(codigo)}}, &q, 60);
        const bool locais = tConfig::EST_QUANTLOC();
        struct Linha { int codigo, grade, cor, lote; Currency quant, unitario; QString info, local; };
        // The rows are copied out first, so the ledger query has been read to its end before the
        // first posting changes stock.
        QList<Linha> linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            const bool loja = texto(q, "TIPO") == QLatin1String("L");
            QString local;
            // Rebuilds the place the row was posted to. With locations in use, a store row goes to
            // "0" and another row to its razalocdep location, or "0" if it has none. Without them,
            // the fallbacks are "L" for the store and "D" for the rest.
            if (loja) local = locais ? QStringLiteral("0") : QStringLiteral("L");
            else if (!q.FieldByName(QStringLiteral("LOCDEP")).IsNull()) local = texto(q, "LOCDEP");
            else local = locais ? QStringLiteral("0") : QStringLiteral("D");
            linhas << Linha{inteiro(q, "CODIGO"), inteiro(q, "GRADE"), inteiro(q, "COR"), inteiro(q, "LOTE"), moeda(q, "QUANT"),
                            moeda(q, "UNITARIO"), texto(q, "INFO"), local};
        }
        const int usuario = SessaoAtual().codUsuario;
        // The sign is flipped, so a row of -5 is given back as +5 at the same unit value, grid,
        // colour, lot and place. The code "MI-" keeps these postings apart from the 'MI' that the
        // queries here select.
        for (const Linha &l : linhas)
            est_AtuEstoque(l.codigo, QStringLiteral("MI-"), QString::number(codigo), agora, -l.quant, l.grade, l.cor, l.lote, l.unitario,
                           Currency(0), l.local, usuario, l.info);
        MsgStatus(QStringLiteral("Finalizando..."));
        // Leaving "F" is what makes a second call stop at the claim above.
        SQL_Executa(QStringLiteral("UPDATE movintc SET posicao = 'C', dtstatus = :d, coduser = :u WHERE codigo = :c"),
                    {{QStringLiteral("d"), agora}, {QStringLiteral("u"), usuario}, {QStringLiteral("c"), codigo}});
}

// Checks the header, person and type before building anything, and each refusal aborts with its
// message. The later steps rely on that: both CFOPs are nonzero and the list of CSTs has four
// entries.
tEst_NotaMovInterna est_DadosNfeMovInterna(int codigo)
{
    TQuery c;
    // The person and city are left joins, so a missing one still returns the header and is refused
    // below for its empty state, not as a movement that was not found.
    SQL_Consulta(QStringLiteral("SELECT cit.uf, t.resp, t.tipo, t.posicao, t.ocultar_tributos, m.nome, m.cfoptribe, m.cfoptribi, "
                                "m.cfopste, m.cfopsti, m.cst1, m.cst2, m.cst3, m.cst4, m.piscof, m.transf, m.aliqicms, m.flagaliqicms "
                                "FROM movintc t INNER JOIN movint m ON m.codigo = t.movint LEFT JOIN cliente p ON p.codigo = t.resp "
                                "LEFT JOIN cidades cit ON cit.codigo = p.municipio WHERE t.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &c, 60);
    if (c.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Registro de Movimentação Interna nº %1 para geração de Nota Fiscal não encontrada.").arg(codigo));
    const QString uf = texto(c, "UF").toUpper();
    if (uf.isEmpty())
        MsgAlertaAborta(QStringLiteral("UF (Estado) da pessoa informada na movimentação é inválido.\nFavor verificar o cadastro."));
    QStringList cst;
    for (const char *campo : {"CST1", "CST2", "CST3", "CST4"}) {
        const QString v = texto(c, campo);
        if (!v.isEmpty() && v.size() != 3)
            MsgAlertaAborta(QStringLiteral("CST/CSOSN para geração da Nota Fiscal está inválido.\nFavor atualizar o cadastro da Movimentação Interna."));
        // Blank codes are appended too, so that cst[0] to cst[3] keep matching CST1 to CST4.
        cst << v;
    }
    const QString ufFirma = SessaoAtual().inicio.estado.isEmpty() ? tConfig::Valor(QStringLiteral("ESTADO")).trimmed().toUpper()
                                                                  : SessaoAtual().inicio.estado;
    // A person in the firm's own state takes CFOPTRIBE and CFOPSTE, any other state CFOPTRIBI and
    // CFOPSTI. Both codes of the pair are required, even if no item ends up using one of them.
    const bool interno = uf == ufFirma;
    const int cfopTrib = inteiro(c, interno ? "CFOPTRIBE" : "CFOPTRIBI");
    const int cfopSt = inteiro(c, interno ? "CFOPSTE" : "CFOPSTI");
    if (cfopTrib == 0 || cfopSt == 0)
        MsgAlertaAborta(QStringLiteral("CFOP para geração de Nota Fiscal não informado.\nFavor atualizar o cadastro da Movimentação Interna."));
    const int piscof = inteiro(c, "PISCOF");
    if (piscof > 0) {
        TQuery p;
        SQL_Consulta(QStringLiteral("SELECT codigo FROM piscof WHERE codigo = :c"), {{QStringLiteral("c"), piscof}}, &p, 60);
        if (p.IsEmpty())
            MsgAlertaAborta(QStringLiteral("Código da Tabela PIS/COFINS no cadastro da Movimentação Interna é inválido.\n"
                                           "Atualize o cadastro e tente novamente."));
    }
    const bool aliqPropria = texto(c, "FLAGALIQICMS") == QLatin1String("1");
    const Currency aliq = moeda(c, "ALIQICMS");

    tEst_NotaMovInterna nota;
    nota.movimento = codigo;
    nota.operacao = texto(c, "TIPO").left(1);
    nota.pessoa = inteiro(c, "RESP");
    nota.natureza = texto(c, "NOME").left(40);
    nota.texto = QStringLiteral("Referente a Mov.Interna nº %1.").arg(codigo);
    nota.ocultaTributos = texto(c, "OCULTAR_TRIBUTOS") == QLatin1String("1");

    TQuery q;
    if (texto(c, "POSICAO") == QLatin1String("A")) {
        // One line per product at the weighted average price: 2 at 10.00 and 3 at 20.00 give 5 at
        // 16.00.
        SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, SUM(i.quant) AS quant, "
                                    "%1 AS unitario, "
                                    "COALESCE(MAX(i.unemb), MAX(e.un)) AS un, MAX(i.eanemb) AS ean, MAX(e.icms_sai) AS icms "
                                    "FROM movint_tmp i LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                    "GROUP BY i.codprod ORDER BY i.codprod")
                         .arg(Dialeto::divide(QStringLiteral("SUM(i.quant * i.unitario)"), QStringLiteral("SUM(i.quant)"))),
                     {{QStringLiteral("c"), codigo}}, &q, 60);
    } else {
        // For a transfer, the note takes just the rows marked TRANSF, in both ledgers. The text is
        // appended to each WHERE, so it must come before the GROUP BY and relies on both queries
        // using the alias r.
        const QString transf = texto(c, "TRANSF") == QLatin1String("1") ? QStringLiteral(" AND r.info = 'TRANSF'") : QString();
        // ledger quantities are in base units: the note shows the launched packaging
        const QString sel = QStringLiteral(
            "SELECT r.codigo, SUM(%1) AS quant, %2 * COALESCE(MAX(NULLIF(r.fatorve, 0)), 1) AS unitario, "
            "COALESCE(NULLIF(TRIM(MAX(r.unemb)), ''), MAX(e.un)) AS un, MAX(b.eanemb) AS ean, MAX(e.icms_sai) AS icms "
            "FROM razaloja r LEFT JOIN razaloja_emb b ON b.razaloja = r.chavepri LEFT JOIN estoque e ON e.codigo = r.codigo "
            "WHERE r.movto = 'MI' AND r.processo = :p")
                                  .arg(Dialeto::divide(QStringLiteral("r.quant"), QStringLiteral("COALESCE(NULLIF(r.fatorve, 0), 1)")),
                                       Dialeto::divide(QStringLiteral("SUM(r.quant * r.unitario)"), QStringLiteral("SUM(r.quant)"))) +
                              transf + QStringLiteral(" GROUP BY r.codigo");
        // Columns must stay in the order of the first select, since the union matches them by
        // position. Deposit rows are valued at custo, without a factor or barcode.
        const QString depo = QStringLiteral(
            "SELECT r.codigo, SUM(r.quant), %1, MAX(e.un), NULL, MAX(e.icms_sai) "
            "FROM razadepo r LEFT JOIN estoque e ON e.codigo = r.codigo WHERE r.movto = 'MI' AND r.processo = :p2")
                                   .arg(Dialeto::divide(QStringLiteral("SUM(r.quant * r.custo)"), QStringLiteral("SUM(r.quant)"))) +
                               transf +
            QStringLiteral(" GROUP BY r.codigo");
        // UNION ALL keeps a product found in both ledgers as two lines, placed together by the
        // ordering on the code.
        SQL_Consulta(sel + QStringLiteral(" UNION ALL ") + depo + QStringLiteral(" ORDER BY 1"),
                     {{QStringLiteral("p"), QString::number(codigo)}, {QStringLiteral("p2"), QString::number(codigo)}}, &q, 60);
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency quant = q.Fields(1).AsCurrency();
        // Rows that cancel out to zero have no quantity to invoice, and their average would have
        // zero as divisor.
        if (quant.isZero()) continue;
        const QString icms = q.Fields(5).AsString().trimmed().toUpper();
        QString k = icms;
        // With the type's own rate, an "I" product is treated as "T" for its CST, while icms keeps
        // the original letter so that the rate is still set below.
        if (k == QLatin1String("I") && aliqPropria) k = QStringLiteral("T");
        tEst_ItemNotaMovInterna i;
        i.codigo = q.Fields(0).AsInteger();
        // Exits are negative in the ledger. The unit value needs no such step, because in its
        // average the sign cancels between total and quantity.
        i.quant = quant.abs();
        i.unitario = q.Fields(2).AsCurrency();
        i.cfop = k == QLatin1String("F") ? cfopSt : cfopTrib;
        i.pisCofins = piscof;
        i.un = q.Fields(3).AsString().trimmed();
        i.ean = q.Fields(4).AsString().trimmed();
        if (aliqPropria && icms == QLatin1String("I")) {
            i.aliqIcms = aliq;
            i.temAliqIcms = true;
        }
        // A tax letter outside these four leaves the item's cst at its default, though it still
        // gets cfopTrib.
        if (k == QLatin1String("T")) i.cst = cst[0];
        else if (k == QLatin1String("F")) i.cst = cst[1];
        else if (k == QLatin1String("I")) i.cst = cst[2];
        else if (k == QLatin1String("N")) i.cst = cst[3];
        nota.itens << i;
    }
    return nota;
}
