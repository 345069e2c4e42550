/*
 * Runs a stock movement, a cost or a sale price through its stored procedure and then writes what
 * has to follow: last sale or purchase dates, kit parts, branch rows or change-log rows.
 * est_AtuEstoque calls itself once for each part of a kit. The routines share the connection's
 * StoredProc object and tQry3, so a previous value or a returned key is copied to a local before
 * the next call can replace it. The batch cost routine repeats the single one's results with its
 * own SQL instead of the procedure.
 */
#include "stock/posting/AtuEstoque.h"

#include "stock/posting/EmTransacao.h"
#include "stock/posting/Locais.h"
#include "stock/posting/RotinasEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHash>
#include <array>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// The last-sale or last-purchase date of the product and of its branch row
// (the day only), skipped where the posting just read that it is right.
void marcaData(bool venda, int codigo, const QDateTime &data)
{
    const QDateTime dia = InicioDoDia(data.date());
    const ProdutoPostado &p = UltimoProdutoPostado();
    // What is remembered counts only when product, day and kind all match. On any mismatch nothing
    // is known, so both the product and the branch row are written.
    const bool conhecido = p.valido && p.codigo == codigo && p.dia == dia &&
                           p.movto == (venda ? QLatin1String("VE") : QLatin1String("CO"));
    const bool produto = !conhecido || !p.produtoEmDia;
    // A product known to have no branch row needs no second update, hence the temAux test.
    const bool aux = !conhecido || (p.temAux && !p.auxEmDia);
    if (produto || aux) {
        const QString coluna = venda ? QStringLiteral("dtultve") : QStringLiteral("dtultco");
        const ParametrosSql par{{QStringLiteral("d"), dia}, {QStringLiteral("c"), codigo}};
        if (produto) SQL_Executa(QStringLiteral("UPDATE estoque SET %1 = :d WHERE codigo = :c").arg(coluna), par);
        if (aux) {
            ParametrosSql pa = par;
            pa << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial));
            SQL_Executa(QStringLiteral("UPDATE estoque_aux SET %1 = :d WHERE codigo = :c AND codfil = :f").arg(coluna), pa);
        }
    }
    // Called even when both updates were skipped, so what is remembered of the product agrees with
    // its rows from here on.
    ProdutoFicaEmDia(Dados(), codigo, SessaoAtual().codFilial, venda, dia);
}

} // namespace

// Works in three stages: settle place and size, run the procedure, then stamp the date or post the
// kit's parts. The refusals stand before ExecProc, so a refused call has written nothing of its
// own.
qint64 est_AtuEstoque(int codigo, const QString &movtoArg, const QString &docto, const QDateTime &data, Currency quant,
                      int grade, int cor, int lote, Currency unitario, Currency descAcres, const QString &tipoArg,
                      int codUser, const QString &info)
{
    GaranteRotinasEstoque();
    const QString movto = movtoArg.trimmed();
    QString tipo = tipoArg.trimmed();
    if (tipo.isEmpty()) MsgAlertaAborta(QStringLiteral("Tipo para lançamento em estoque não informado."));

    // Stays -1, meaning no location, when locations are not in use or the caller passed a plain
    // "L".
    int local = -1;
    if (tConfig::EST_QUANTLOC()) {
        if (tipo == QLatin1String("D"))
            MsgAlertaAborta(QStringLiteral("Informação do local de estoque depósito não informado."));
        if (tipo != QLatin1String("L")) {
            const int codLocal = est_CodigoLocal(tipo);
            // A negative code means the text could not be read as a location; 0 is valid and
            // stands for the store.
            if (codLocal < 0)
                MsgAlertaAborta(QStringLiteral("Tipo para lançamento em estoque inválido: '%1'.").arg(tipo));
            // a location the branch does not have would leave a balance nobody sees
            if (codLocal > 0 && est_NomeLocal(QString::number(codLocal)).isEmpty()) {
                // The name may be missing only because the remembered locations are older than the
                // table, so they are dropped and looked up once more before refusing.
                est_LimpaCacheLocais();
                if (est_NomeLocal(QString::number(codLocal)).isEmpty())
                    MsgAlertaAborta(QStringLiteral("Local de estoque não cadastrado nesta filial: '%1'.").arg(tipo));
            }
            // For a text like "05.NAME" with code 5 the procedure gets kind "D" and location 5;
            // code 0 becomes kind "L" with location 0.
            local = codLocal;
            tipo = codLocal == 0 ? QStringLiteral("L") : QStringLiteral("D");
        }
    } else {
        // Without locations just the first character decides, so "00" becomes "0" and then "L". A
        // first character other than 0, L or D is refused below. tipoDoLugar in the stock count
        // repeats this rule and has to change with it.
        tipo = tipo.left(1);
        if (tipo == QLatin1String("0")) tipo = QStringLiteral("L");
    }
    if (tipo != QLatin1String("L") && tipo != QLatin1String("D"))
        MsgAlertaAborta(QStringLiteral("Tipo para lançamento em estoque inválido: '%1'.").arg(tipo));

    const bool gradeCor = tConfig::Est_GradeCor();
    if (gradeCor && grade == 0)
        MsgAlertaAborta(QStringLiteral("Grade não declarada no item cód. %1 do dia %2 do movimento '%3' de número %4.")
                            .arg(codigo)
                            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), movto, docto));

    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuEstoque"));
    // The order is the procedure's parameter order. Position 12 is sent empty and read back below
    // as the new ledger key, and the lot follows it at 13.
    sp.SetParams({codigo, data, movto, docto, moeda(quant), moeda(unitario), moeda(descAcres), tipo, codUser,
                  SessaoAtual().codFilial, info, local, QVariant(), lote});
    // Size and colour go in at positions 14 and 15 only under that control; otherwise the call
    // ends at the lot.
    if (gradeCor) {
        sp.SetParam(14, grade);
        sp.SetParam(15, cor);
    }
    sp.ExecProc();
    bool ok = false;
    const qint64 chave = sp.Param(12).toLongLong(&ok);
    // The key is taken now because posting a kit's parts reuses the same StoredProc object. A
    // result that is not a number gives 0.
    const qint64 resultado = ok ? chave : 0;

    if (movto == QLatin1String("VE")) {
        marcaData(true, codigo, data);
    } else if (movto == QLatin1String("CO")) {
        // "IT" is excluded so that a part's own posting ends the recursion: a kit inside a kit is
        // not opened further. A stock count ("BL") moves the kit's own balance alone. A third
        // character "-" marks a reversal, which takes the parts along even with a positive
        // quantity. The lookup for parts comes last, so it runs only when the kind and sign call
        // for it.
        marcaData(false, codigo, data);
    } else if (movto.left(2) != QLatin1String("IT") && movto.left(2) != QLatin1String("BL") &&
               (quant < Currency(0) || movto.mid(2, 1) == QLatin1String("-")) && ProdutoTemPartes(Dados(), codigo)) {
        // A kit leaves (or is taken back) with its parts; the join is on the
        // kit's own code, so each part line carries the kit's cost.
        TQuery partes;
        partes.SetSQL(QStringLiteral("SELECT i.codprod, i.quant, e.custo FROM itp i LEFT JOIN %1 e ON e.codigo = i.codigo "
                                     "WHERE i.codigo = :c")
                          .arg(SQL_TabelaEstoque()));
        partes.Param(QStringLiteral("c"), codigo);
        // The branch parameter belongs to the per-branch cost table text, so it is bound only when
        // that setting selects it.
        if (tConfig::CompraCustoPorFilial()) partes.Param(QStringLiteral("codfil"), SessaoAtual().codFilial);
        partes.CommandTimeout = 60;
        partes.Open();
        // A reversed kit posts its parts under the reversed kind, so "VE-" gives "IT-".
        const QString kindParte = movto.mid(2, 1) == QLatin1String("-") ? QStringLiteral("IT-") : QStringLiteral("IT");
        for (partes.First(); !partes.Eof(); partes.Next()) {
            // A kit leaving with -2 and a part quantity of 1,5 posts -3 of that part. Parts move
            // in the store without size, colour or lot, whatever place the kit used, and the kit's
            // own kind goes into their info text.
            est_AtuEstoque(partes.Fields(0).AsInteger(), kindParte, docto, data,
                           (partes.Fields(1).AsCurrency() * quant).rounded(4), 0, 0, 0, partes.Fields(2).AsCurrency(),
                           Currency(0), QStringLiteral("L"), SessaoAtual().codUsuario, movto);
        }
    }
    return resultado;
}

void est_AnunciaPostagens(const QList<int> &produtos, const QString &movtoArg, const QDateTime &data)
{
    const QString movto = movtoArg.trimmed();
    // Just these two kinds go through marcaData, so other kinds, reversals such as "VE-" included,
    // have nothing to prepare.
    if (movto != QLatin1String("VE") && movto != QLatin1String("CO")) return;
    QList<qlonglong> codigos;
    codigos.reserve(produtos.size());
    for (int p : produtos) codigos << p;
    AntecipaProdutosPostados(Dados(), codigos, SessaoAtual().codFilial, movto == QLatin1String("VE"), data);
}

void est_GravaLogCad(int pk, const QString &tabela, const QString &campo, const QString &vAnt, const QString &vAtu)
{
    // The time is the database's own clock expression placed in the SQL text, so workstations with
    // different clocks still log on one time line.
    SQL_Executa(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) "
                               "VALUES (:t, :c, :pk, :va, :vn, %1, :u)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("t"), tabela},
                 {QStringLiteral("c"), campo},
                 {QStringLiteral("pk"), pk},
                 {QStringLiteral("va"), vAnt},
                 {QStringLiteral("vn"), vAtu},
                 {QStringLiteral("u"), SessaoAtual().codUsuario}},
                true, 60);
}

void est_AtuCustoEstoque(int codigo, Currency custo)
{
    GaranteRotinasEstoque();
    TQuery &q = Dados().tQry3;
    SQL_Consulta(QStringLiteral("SELECT * FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    // The old cost is copied before the procedure overwrites it; an unknown product counts as 0.
    const Currency anterior = q.IsEmpty() ? Currency(0) : q.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuCustoEstoque"));
    sp.SetParams({codigo, moeda(custo), SessaoAtual().codUsuario});
    sp.ExecProc();
    // With costs per branch the branch rows are brought in step and no log row is written here.
    // Comparing this call with the one for sale prices, the first flag picks the price and the
    // second the cost.
    if (tConfig::CompraCustoPorFilial())
        SQL_AtualizaEstoqueAux(codigo, false, true, false, false);
    else
        est_GravaLogCad(codigo, QStringLiteral("ESTOQUE"), QStringLiteral("CUSTO"), CurrToStr2(anterior),
                        CurrToStr2(custo.rounded(2)));
}

void est_AtuCustosEstoque(const QList<QPair<int, Currency>> &custos)
{
    if (tConfig::CompraCustoPorFilial()) {
        for (const auto &[codigo, custo] : custos) est_AtuCustoEstoque(codigo, custo);
        return;
    }
    GaranteRotinasEstoque();
    // Limits the size of each statement: the log insert binds three values a row plus the user, at
    // most 601 for a batch.
    constexpr int kLote = 200;
    // One time in whole seconds serves all batches, so products changed together carry the same
    // time.
    const QDateTime agora = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    const int usuario = SessaoAtual().codUsuario;
    for (qsizetype inicio = 0; inicio < custos.size(); inicio += kLote) {
        // Each batch reads its starting costs after the earlier batches were written, so a product
        // repeated in a later batch finds its newer cost.
        const QList<QPair<int, Currency>> lote = custos.mid(inicio, kLote);
        // the costs as they stand, then each update in turn: the previous
        // cost of a product's second update is its first one
        QStringList marcas;
        ParametrosSql p;
        for (qsizetype i = 0; i < lote.size(); ++i) {
            marcas << QStringLiteral(":k%1").arg(i);
            p << qMakePair(QStringLiteral("k%1").arg(i), QVariant(lote[i].first));
        }
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, custo FROM estoque WHERE codigo IN (%1)").arg(marcas.join(u',')), p, &q, 60);
        QHash<int, Currency> atual;
        for (; !q.Eof(); q.Next()) atual.insert(q.Fields(0).AsInteger(), q.Fields(1).AsCurrency());
        QHash<int, QVariant> anteriorGravado;   // custoant of a product updated twice
        QHash<int, Currency> final;
        QList<int> ordem;
        QList<std::array<QString, 2>> log;
        // With a stored cost of 10 and updates to 12 and then 15, the log gets 10 to 12 and 12 to
        // 15, final holds 15 and anteriorGravado 12. A third update would replace that 12 with 15,
        // so custoant is the cost just before the last one.
        for (const auto &[codigo, custo] : lote) {
            const Currency novo = custo.rounded(2);
            log.append({CurrToStr2(atual.value(codigo)), CurrToStr2(novo)});
            if (final.contains(codigo)) anteriorGravado.insert(codigo, moeda(final.value(codigo)));
            else ordem << codigo;
            final.insert(codigo, novo);
            atual.insert(codigo, novo);
        }
        QString custoCase, anteriorCase, em;
        ParametrosSql u;
        // ordem lists each product once, so CASE and IN have no repeated code although the batch
        // may. Parameters are named after the product code here, not after the position.
        for (int codigo : ordem) {
            const QString n = QString::number(codigo);
            custoCase += QStringLiteral(" WHEN %1 THEN CAST(:c%1 AS NUMERIC(18,4))").arg(n);
            u << qMakePair(QStringLiteral("c") + n, moeda(final.value(codigo)));
            if (anteriorGravado.contains(codigo)) {
                anteriorCase += QStringLiteral(" WHEN %1 THEN CAST(:a%1 AS NUMERIC(18,4))").arg(n);
                u << qMakePair(QStringLiteral("a") + n, anteriorGravado.value(codigo));
            }
            em += (em.isEmpty() ? QString() : QStringLiteral(",")) + n;
        }
        u << qMakePair(QStringLiteral("agora"), QVariant(agora)) << qMakePair(QStringLiteral("u"), QVariant(usuario));
        // The right-hand sides of an UPDATE see the row as it was, so custoant = custo takes the
        // old cost although custo changes in the same statement. The cost CASE needs no ELSE,
        // because the WHERE names exactly the products it lists.
        SQL_Executa(QStringLiteral("UPDATE estoque SET custoant = %1, custo = CASE codigo%2 END, alterado = :agora, useratu = :u "
                                   "WHERE codigo IN (%3)")
                        .arg(anteriorCase.isEmpty() ? QStringLiteral("custo") : QStringLiteral("CASE codigo%1 ELSE custo END").arg(anteriorCase),
                             custoCase, em),
                    u, true, 60);
        // the change-log rows, in order
        QStringList valores;
        ParametrosSql l{{QStringLiteral("u"), usuario}};
        // Log rows follow the position in the batch, not the product, so two updates of one
        // product keep two rows.
        for (qsizetype i = 0; i < lote.size(); ++i) {
            const QString n = QString::number(i);
            valores << QStringLiteral("('ESTOQUE', 'CUSTO', :p%1, :va%1, :vn%1, %2, :u)").arg(n, Dados().dialeto().agora());
            l << qMakePair(QStringLiteral("p") + n, QVariant(lote[i].first)) << qMakePair(QStringLiteral("va") + n, log[i][0])
              << qMakePair(QStringLiteral("vn") + n, log[i][1]);
        }
        SQL_Executa(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) VALUES ") +
                        valores.join(QStringLiteral(", ")),
                    l, true, 60);
    }
}

void est_AtuVendaEstoque(int codigo, int compra, Currency venda)
{
    // A zero price leaves everything alone, including the quantity tiers and the log.
    if (venda.isZero()) return;
    GaranteRotinasEstoque();
    TQuery &q = Dados().tQry3;
    SQL_Consulta(QStringLiteral("SELECT * FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    // Price and its last user are both copied before the procedure replaces them, since both go
    // into the log below.
    const Currency anterior = q.IsEmpty() ? Currency(0) : q.FieldByName(QStringLiteral("VENDA")).AsCurrency();
    const QString usuarioAnterior = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("USRULTVND")).AsString();
    if (tConfig::Liga(QStringLiteral("ECFPRECODIFERENCIADO"))) est_AtuPrecoPorQuant(codigo, venda);
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuVendaEstoque"));
    sp.SetParams({codigo, moeda(venda), compra, SessaoAtual().codUsuario});
    sp.ExecProc();
    // As with costs, the branch rows and the log are alternatives: with costs per branch no log
    // row is written here for the price or its user.
    if (tConfig::CompraCustoPorFilial()) {
        SQL_AtualizaEstoqueAux(codigo, true, false, false, false);
    } else {
        est_GravaLogCad(codigo, QStringLiteral("ESTOQUE"), QStringLiteral("VENDA"), CurrToStr2(anterior),
                        CurrToStr2(venda.rounded(2)));
        est_GravaLogCad(codigo, QStringLiteral("ESTOQUE"), QStringLiteral("USRULTVND"), usuarioAnterior,
                        QString::number(SessaoAtual().codUsuario));
    }
}

namespace {

QList<int> similares(int codigo)
{
    TQuery q;
    // The column name is quoted because SIMILAR is an SQL keyword. A product with a null group
    // matches nothing, since null never equals null, and so has no similar products.
    q.SetSQL(QStringLiteral("SELECT e.codigo FROM estoque e INNER JOIN estoque p ON p.codigo = :c AND p.\"similar\" = e.\"similar\" "
                            "WHERE e.codigo <> :c2 ORDER BY e.codigo"));
    q.Param(QStringLiteral("c"), codigo).Param(QStringLiteral("c2"), codigo);
    q.CommandTimeout = 60;
    q.Open();
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
    return r;
}

} // namespace

void est_AtuVendaSimilares(const QString &modo, int codigo, int compra, Currency venda)
{
    const QString m = modo.trimmed().toUpper();
    // Taken once, so that the requests filed for one group share the same time, which serves as
    // both start and end.
    const QDateTime agora = QDateTime::currentDateTime();
    // The codes are already in a list, so no cursor is open on the products while they are being
    // updated. A mode other than V or A changes nothing.
    for (int outro : similares(codigo)) {
        if (m == QLatin1String("V"))
            est_AtuVendaEstoque(outro, compra, venda);
        else if (m == QLatin1String("A"))
            est_ArquivaSolicitacao(outro, QStringLiteral("V"), venda, agora, agora);
    }
}

// The product itself is not counted, so 0 means it stands alone.
int est_QtSimilares(int codigo) { return int(similares(codigo).size()); }

void est_AtuPrecoPorQuant(int codigo, Currency venda)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT quant, valor, percdesc FROM est_precoporquant WHERE codprod = :c ORDER BY quant"));
    q.Param(QStringLiteral("c"), codigo);
    q.CommandTimeout = 60;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency antigo = q.Fields(1).AsCurrency();
        // A tier of 5 percent at a price of 20 becomes 20 - 20 * 5 / 100 = 19. The discount is
        // kept and only the amount follows the price.
        const Currency novo = venda - venda * q.Fields(2).AsCurrency() / Currency(100);
        // Product and quantity identify the tier; the quantity goes back as the value that was
        // read, so it is not changed by a conversion on the way.
        SQL_Executa(QStringLiteral("UPDATE est_precoporquant SET valor = :v WHERE codprod = :c AND quant = :q"),
                    {{QStringLiteral("v"), moeda(novo)}, {QStringLiteral("c"), codigo},
                     {QStringLiteral("q"), q.Fields(0).Value()}},
                    true, 60);
        est_GravaLogCad(codigo, QStringLiteral("PRECODIF"), QStringLiteral("ALTERAÇÃO"), QString(),
                        QStringLiteral("De '%1' para '%2'").arg(CurrToStr2(antigo), CurrToStr2(novo)));
    }
}

void est_AtuDifVendaEmbalagem(int codigo, Currency venda)
{
    est_EmTransacao([&] {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT fator, difvenda, ean FROM estcod WHERE codigo = :c AND un IS NOT NULL AND "
                                "TRIM(un) <> '' ORDER BY ean"));
        q.Param(QStringLiteral("c"), codigo);
        q.CommandTimeout = 60;
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency fator = q.Fields(0).AsCurrency();
            const Currency base = fator * venda;
            // a packaging without quantity or a product without price has no difference to keep
            if (fator <= Currency(0) || base.isZero()) continue;
            // With factor 12, price 1,99 and a difference of -10, base is 23,88 and the package
            // 21,492. The unit price 1,791 rounds to 1,79, which makes 21,48 for the package and a
            // stored difference of about -10,05.
            const Currency precoEmb = base + base * q.Fields(1).AsCurrency() / Currency(100);
            const Currency unitario = (precoEmb / fator).rounded(2);
            const Currency arredondado = fator * unitario;
            const Currency dif = (arredondado - base) * Currency(100) / base;
            SQL_Executa(QStringLiteral("UPDATE estcod SET difvenda = :d WHERE ean = :e"),
                        {{QStringLiteral("d"), moeda(dif)}, {QStringLiteral("e"), q.Fields(2).Value()}}, true, 60);
        }
    });
}
