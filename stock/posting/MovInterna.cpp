/*
 * Takes internal stock movements from entry to closing, and reverses their lines.
 * est_GravaMovInterna stores the header in movintc and the lines in movint_tmp; EncerraMovInt
 * turns those lines into 'MI' ledger rows, at once unless the type starts open. A transfer posts
 * each line twice, with opposite signs at two stock points, tied together by movint_transf.
 * Reposting a pending movement first cancels its former rows through temporary 'MP' rows, while
 * est_EstornaItemMovInt reverses a single line through a lasting 'MIX' row. The position letter in
 * movintc decides which of these steps may run.
 */
#include "stock/posting/MovInterna.h"
#include "stock/posting/UnitEstMovInterna.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Utilitarios.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// Wraps the amount in its own type, so it is not turned into a floating-point number on the way to
// the SQL parameters.
QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// Zero and negative codes become an integer-typed NULL, so "not informed" is stored as NULL and
// not as code 0.
QVariant ouNulo(int v) { return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant textoOuNulo(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
}
// Flag letters are compared trimmed and in upper case, so "s " and "S" count as the same.
QString letra(const TField &f) { return f.AsString().trimmed().toUpper(); }
// Everything but "L" gives "L". With locations in use the header's letter is stored empty, and
// pontoDe then ignores the result.
QString outraLetra(const QString &est) { return est == QLatin1String("L") ? QStringLiteral("D") : QStringLiteral("L"); }

// The stock point a posting of this movement takes: the location code with
// locations in use (0 is the store), else the stock letter.
QString pontoDe(int local, const QString &letraEst)
{
    // A negative code stands for no location given and falls back to the store.
    if (tConfig::EST_QUANTLOC())
        return QString::number(local < 0 ? 0 : local);
    return letraEst;
}

// Packaging rows of one posted line: the barcode read and the unit and
// factor it was launched with.
void gravaEmbalagem(qint64 chave, const QString &ean, const QString &un, Currency fator)
{
    // Without a barcode nothing is written, so the ledger row's unit and factor stay untouched as
    // well.
    if (ean.trimmed().isEmpty())
        return;
    SQL_Executa(QStringLiteral("INSERT INTO razaloja_emb (razaloja, eanemb) VALUES (:k, :e)"),
                {{QStringLiteral("k"), chave}, {QStringLiteral("e"), ean.trimmed()}});
    SQL_Executa(QStringLiteral("UPDATE razaloja SET unemb = :u, fatorve = :f WHERE chavepri = :k"),
                {{QStringLiteral("u"), un.trimmed().left(2)}, {QStringLiteral("f"), moeda(fator)}, {QStringLiteral("k"), chave}});
}

// Deletes ledger rows with their location and packaging rows.
void apagaLinhasRazao(const QString &condicao, const ParametrosSql &par)
{
    // The dependent tables find their keys through razaloja, so the ledger rows must be deleted
    // last. Deleted earlier, the subquery would find nothing and the dependent rows would be left
    // behind.
    const QString sub = QStringLiteral("(SELECT chavepri FROM razaloja WHERE %1)").arg(condicao);
    SQL_Executa(QStringLiteral("DELETE FROM razalocdep WHERE chavepri IN %1").arg(sub), par);
    SQL_Executa(QStringLiteral("DELETE FROM razaloja_emb WHERE razaloja IN %1").arg(sub), par);
    // A transfer link goes when either of its halves is deleted.
    SQL_Executa(QStringLiteral("DELETE FROM movint_transf WHERE chavepri IN %1 OR chavedest IN %1").arg(sub), par);
    SQL_Executa(QStringLiteral("DELETE FROM razaloja WHERE %1").arg(condicao), par);
}

// Takes back the balance effect of a pending movement's former rows before
// they are deleted: one "MP" row per former row with its own quantity
// negated at its own stock point (a transfer's destination half is a
// former row like any other), so the balances end up holding only the new
// rows whatever the direction, factor or packaging of the former ones.
void compensaPendentes(int codigo)
{
    const QString doc = QString::number(codigo);
    TQuery q;
    // The left join keeps ledger rows that have no location row; their location is then taken as
    // 0.
    q.SetSQL(QStringLiteral("SELECT r.chavepri, r.codigo, r.quant, r.unitario, r.grade, r.cor, r.lote, r.tipo, c.locdep "
                            "FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                            "WHERE r.processo = :p AND r.movto = 'MI' AND r.codfil = :f ORDER BY r.chavepri"));
    q.Param(QStringLiteral("p"), doc).Param(QStringLiteral("f"), SessaoAtual().codFilial);
    q.Open();
    const QDateTime agora = QDateTime::currentDateTime();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString ponto = pontoDe(q.FieldByName(QStringLiteral("locdep")).IsNull() ? 0
                                          : q.FieldByName(QStringLiteral("locdep")).AsInteger(),
                                      letra(q.FieldByName(QStringLiteral("tipo"))));
        // A former row of -5 gets an 'MP' row of +5 at the same stock point, with the same size,
        // colour and lot. The quantity comes from the ledger, where the packaging factor is
        // already included, so it is not applied again.
        est_AtuEstoque(q.FieldByName(QStringLiteral("codigo")).AsInteger(), QStringLiteral("MP"), doc, agora,
                       -q.FieldByName(QStringLiteral("quant")).AsCurrency(), q.FieldByName(QStringLiteral("grade")).AsInteger(),
                       q.FieldByName(QStringLiteral("cor")).AsInteger(), q.FieldByName(QStringLiteral("lote")).AsInteger(),
                       q.FieldByName(QStringLiteral("unitario")).AsCurrency(), Currency(0), ponto,
                       SessaoAtual().codUsuario, QString());
    }
    // Removes just the 'MI' rows. The 'MP' rows stay until EncerraMovInt has posted the new lines.
    apagaLinhasRazao(QStringLiteral("processo = :p AND movto = 'MI' AND codfil = :f"),
                     {{QStringLiteral("p"), doc}, {QStringLiteral("f"), SessaoAtual().codFilial}});
}

} // namespace

// Yes flags are stored either as "S" or as "1"; everything else, empty included, means no.
bool est_SimMovInt(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    return v == QLatin1String("S") || v == QLatin1String("1");
}

// An unknown code returns a default-constructed type, which est_GravaMovInterna detects with
// valido().
tMovIntTipo est_LeTipoMovInt(int codigo)
{
    tMovIntTipo t;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM movint WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    if (q.IsEmpty())
        return t;
    auto s = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed().toUpper(); };
    // Two kinds of flag are read: um accepts just "1", while sim also accepts "S". Swapping them
    // changes how existing registrations are understood.
    auto um = [&](const char *c) { return s(c) == QLatin1String("1"); };
    auto sim = [&](const char *c) { return est_SimMovInt(s(c)); };
    t.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    t.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    t.movto = s("movto");
    t.preco = s("preco");
    t.status = s("status");
    // Kept next to the boolean so that est_GravaMovInterna can tell an invalid content from a
    // plain no.
    t.transfTexto = s("transf");
    t.userChk = um("userchk");
    t.transf = sim("transf");
    t.fil = sim("fil");
    t.vendor = sim("vendor");
    t.reptante = sim("reptante");
    t.bloqSemEst = sim("bloqsemest");
    t.multiplo = sim("multiplo");
    t.etiqItens = sim("etiqitens");
    t.lancRotativo = sim("lancrotativo");
    t.inativos = sim("inativos");
    t.movEntPreReq = um("moventprereq");
    t.substItem = um("substitem");
    t.importPrecoCadastro = um("importprecocadastro");
    t.alterarValor = um("alterarvalor");
    t.alterarCusto = um("alterarcusto");
    t.vinculoSaida = um("vinculosaida");
    t.ocultarTributos = um("ocultar_tributos");
    t.nfeLancto = um("nfelancto");
    t.relat = q.FieldByName(QStringLiteral("relat")).AsInteger();
    t.ordemItens = s("ordemitens");
    // Appended in this fixed order, empty values included, so an index in cfops means the same
    // column for each type.
    for (const char *c : {"cfoptribe", "cfoptribi", "cfopste", "cfopsti"})
        t.cfops << s(c);
    return t;
}

QString est_NomePosicaoMovInt(const QString &posicao)
{
    const QString p = posicao.trimmed().toUpper();
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("P")) return QStringLiteral("Pendente");
    if (p == QLatin1String("T")) return QStringLiteral("Trânsito");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    // An unknown letter is returned as it is, so messages still show something.
    return p;
}

// Stores a movement and returns its number, taking a new one when cab.codigo is not positive. It
// opens no transaction, unlike est_EstornaItemMovInt, and some checks come after the first
// deletes, so an abort midway is undone only by a transaction the caller holds.
int est_GravaMovInterna(const tMovIntCab &cab, const QList<tMovIntItem> &itens)
{
    const tMovIntTipo tipo = est_LeTipoMovInt(cab.movint);
    if (!tipo.valido())
        MsgAlertaAborta(QStringLiteral("Movimento interno nº %1 não cadastrado.").arg(cab.movint));
    const QString tf = tipo.transfTexto;
    // est_SimMovInt would read any other content as no and post a transfer as a one-sided
    // movement, so the entry stops here instead.
    if (!(tf.isEmpty() || tf == QLatin1String("S") || tf == QLatin1String("N") || tf == QLatin1String("1") ||
          tf == QLatin1String("0")))
        MsgAlertaAborta(QStringLiteral("Conteúdo inválido em \"flagTransf\"."));
    const int usuario = SessaoAtual().codUsuario;
    if (!est_MovintCheckUserRestrict(cab.movint, usuario, QStringLiteral("INS")))
        MsgAlertaAborta(QStringLiteral("Inserção/Edição não permitido - Acesso restrito."));

    int codigo = cab.codigo;
    // Stays empty for a new movement; the tests against "P" below therefore treat new and open
    // movements alike.
    QString posicao;
    if (codigo > 0) {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = :c"));
        q.Param(QStringLiteral("c"), codigo);
        q.Open();
        if (q.IsEmpty())
            MsgAlertaAborta(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(codigo));
        posicao = letra(q.Fields(0));
        // another workstation may have closed or cancelled it since it was opened
        if (posicao != QLatin1String("A") && posicao != QLatin1String("P"))
            MsgAlertaAborta(QStringLiteral("A Movimentação Interna nº %1 se encontra em posição \"%2\".\n"
                                           "Não é possível alterar o lançamento.")
                                .arg(codigo)
                                .arg(est_NomePosicaoMovInt(posicao)));
        // An open movement's header is deleted and inserted again under the same number. A pending
        // one keeps its row and goes through the shorter update below.
        if (posicao != QLatin1String("P"))
            SQL_Executa(QStringLiteral("DELETE FROM movintc WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
    } else {
        codigo = SQL_PegaNumero(QStringLiteral("MOVINTC"));
    }
    // Removes the lines of an earlier save, so movint_tmp ends up with exactly the lines passed
    // in.
    SQL_Executa(QStringLiteral("DELETE FROM movint_tmp WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});

    // The first letter of the type's movto is stored as the header's tipo, from which
    // EncerraMovInt derives the sign of each quantity.
    const QString direcao = tipo.movto.left(1);
    if (direcao != QLatin1String("E") && direcao != QLatin1String("S"))
        MsgAlertaAborta(QStringLiteral("Tipo de movimento não identificado (Entrada ou Saída).\nTipo:  \"%1\"").arg(direcao));

    const QDateTime agora = QDateTime::currentDateTime();
    if (posicao != QLatin1String("P")) {
        // The row starts in position 'A' whatever the type's initial status; EncerraMovInt moves
        // it on at the end. With locations in use est is stored empty, because each line carries
        // its own locations.
        SQL_Executa(
            QStringLiteral("INSERT INTO movintc (codigo, movint, emissao, dtstatus, coduser, posicao, tipo, obs, est, codfil, "
                           "resp, vendor, filop, reptante, codorigem, nfvinculado, nferefavulsas, ufrefnf, emissaoanonf, "
                           "emissaomesnf, cpfcgcnf, serienf, numerorefnf, npedido, ocultar_tributos) VALUES (:c, :m, :e, :d, "
                           ":u, 'A', :t, :o, :est, :f, :resp, :vend, :filop, :rep, :orig, :nf, :avul, :uf, :ano, :mes, :cpf, "
                           ":serie, :num, :ped, :oc)"),
            {{QStringLiteral("c"), codigo},
             {QStringLiteral("m"), cab.movint},
             {QStringLiteral("e"), QDateTime(agora.date(), QTime(0, 0))},
             {QStringLiteral("d"), agora},
             {QStringLiteral("u"), usuario},
             {QStringLiteral("t"), direcao},
             {QStringLiteral("o"), cab.obs},
             {QStringLiteral("est"), tConfig::EST_QUANTLOC() ? QVariant(QString()) : QVariant(cab.est.left(1))},
             {QStringLiteral("f"), SessaoAtual().codFilial},
             {QStringLiteral("resp"), ouNulo(cab.resp)},
             {QStringLiteral("vend"), ouNulo(cab.vendor)},
             {QStringLiteral("filop"), ouNulo(cab.filop)},
             {QStringLiteral("rep"), ouNulo(cab.reptante)},
             {QStringLiteral("orig"), ouNulo(cab.codOrigem)},
             {QStringLiteral("nf"), ouNulo(cab.nfVinculado)},
             {QStringLiteral("avul"), cab.nfeRefAvulsas.trimmed().left(256)},
             {QStringLiteral("uf"), textoOuNulo(cab.ufRefNf)},
             {QStringLiteral("ano"), ouNulo(cab.anoNf.toInt())},
             {QStringLiteral("mes"), ouNulo(cab.mesNf.toInt())},
             {QStringLiteral("cpf"), textoOuNulo(cab.cpfcgcNf)},
             {QStringLiteral("serie"), textoOuNulo(cab.serieNf)},
             {QStringLiteral("num"), ouNulo(cab.numeroRefNf.toInt())},
             {QStringLiteral("ped"), ouNulo(cab.nPedido)},
             {QStringLiteral("oc"), tipo.ocultarTributos ? QStringLiteral("1") : QStringLiteral("0")}});
    } else {
        // Type, direction, stock letter, branch, emission date and invoice references keep their
        // first values: changes to them in cab do not reach a pending movement.
        SQL_Executa(QStringLiteral("UPDATE movintc SET obs = :o, dtstatus = :d, coduser = :u, resp = :resp, vendor = :vend, "
                                   "filop = :filop, reptante = :rep WHERE codigo = :c"),
                    {{QStringLiteral("o"), cab.obs},
                     {QStringLiteral("d"), agora},
                     {QStringLiteral("u"), usuario},
                     {QStringLiteral("resp"), ouNulo(cab.resp)},
                     {QStringLiteral("vend"), ouNulo(cab.vendor)},
                     {QStringLiteral("filop"), ouNulo(cab.filop)},
                     {QStringLiteral("rep"), ouNulo(cab.reptante)},
                     {QStringLiteral("c"), codigo}});
    }

    // The movement of origin is closed by this one and receives its number in codorigem, so the
    // link can be followed from the origin to its successor.
    if (cab.codOrigem > 0) {
        TQuery o;
        o.SetSQL(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = :c"));
        o.Param(QStringLiteral("c"), cab.codOrigem);
        o.Open();
        // An origin that is not found gives an empty position and passes the check; the update
        // then matches no row.
        const QString po = o.IsEmpty() ? QString() : letra(o.Fields(0));
        if (po == QLatin1String("F") || po == QLatin1String("C"))
            MsgAlertaAborta(QStringLiteral("A Movimentação Interna de origem nº %1 já se encontra em posição \"%2.\n"
                                           "Não é possível finalizar o processo.")
                                .arg(cab.codOrigem)
                                .arg(est_NomePosicaoMovInt(po)));
        SQL_Executa(QStringLiteral("UPDATE movintc SET posicao = 'F', dtstatus = :d, coduser = :u, codorigem = :n "
                                   "WHERE codigo = :c"),
                    {{QStringLiteral("d"), agora}, {QStringLiteral("u"), usuario}, {QStringLiteral("n"), codigo},
                     {QStringLiteral("c"), cab.codOrigem}});
    }

    for (const tMovIntItem &it : itens) {
        // A zero factor counts as 1, since EncerraMovInt divides the unit price by it.
        const Currency fator = it.fatorve.isZero() ? Currency(1) : it.fatorve;
        if (tipo.alterarCusto) {
            TQuery p;
            p.SetSQL(QStringLiteral("SELECT custo FROM estoque WHERE codigo = :c"));
            p.Param(QStringLiteral("c"), it.codprod);
            p.Open();
            // Compared at two decimals, so a difference below a cent causes no cost change: 10.004
            // against 10.00 leaves the registered cost alone.
            const Currency antes = p.IsEmpty() ? Currency(0) : p.Fields(0).AsCurrency();
            // the shared cost routine keeps the former cost, the branch rows and the change log
            if (!p.IsEmpty() && antes.rounded(2) != it.unitario.rounded(2))
                est_AtuCustoEstoque(it.codprod, it.unitario);
        }
        const bool locais = tConfig::EST_QUANTLOC();
        // Quantity and price are stored as launched, with the factor beside them; EncerraMovInt
        // does the conversion. A negative location becomes NULL, while 0 is kept because it is the
        // store. A line without its own user or date takes those of this save.
        SQL_Executa(QStringLiteral("INSERT INTO movint_tmp (codigo, codprod, quant, unitario, grade, cor, locdep, locdep2, "
                                   "lote, coduser, data, fatorve, unemb, eanemb) VALUES (:c, :p, :q, :v, :g, :cor, :l1, "
                                   ":l2, :lote, :u, :d, :f, :un, :ean)"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("p"), it.codprod},
                     {QStringLiteral("q"), moeda(it.quant)},
                     {QStringLiteral("v"), moeda(it.unitario.rounded(2))},
                     {QStringLiteral("g"), ouNulo(it.grade)},
                     {QStringLiteral("cor"), ouNulo(it.cor)},
                     {QStringLiteral("l1"), locais && it.locdep >= 0 ? QVariant(it.locdep) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("l2"), locais && it.locdep2 >= 0 ? QVariant(it.locdep2) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("lote"), ouNulo(it.lote)},
                     {QStringLiteral("u"), it.codUser > 0 ? it.codUser : usuario},
                     {QStringLiteral("d"), it.data.isValid() ? it.data : agora},
                     {QStringLiteral("f"), moeda(fator)},
                     {QStringLiteral("un"), it.unemb.trimmed().left(2)},
                     {QStringLiteral("ean"), it.eanemb.trimmed()}});
    }

    // A type that starts open leaves its lines in movint_tmp for a later closing; with any other
    // status they are posted right away.
    if (tipo.status != QLatin1String("A"))
        EncerraMovInt(codigo, false);
    return codigo;
}

// Posts the stored lines and moves the movement to its next position. With forca nothing is posted
// and the position simply becomes 'F'. Closed and cancelled movements are refused, so a closed one
// cannot be posted a second time.
void EncerraMovInt(int codigo, bool forca)
{
    TQuery c;
    c.SetSQL(QStringLiteral("SELECT m.posicao, m.tipo, m.est, t.transf, t.status, t.preco FROM movintc m "
                            "LEFT JOIN movint t ON t.codigo = m.movint WHERE m.codigo = :c"));
    c.Param(QStringLiteral("c"), codigo);
    c.Open();
    if (c.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Não foi possível encerrar a movimentação interna nº %1.\nRegistro não encontrado.").arg(codigo));
    const QString posicao = letra(c.FieldByName(QStringLiteral("posicao")));
    if (posicao != QLatin1String("A") && posicao != QLatin1String("T") && posicao != QLatin1String("P"))
        MsgAlertaAborta(QStringLiteral("O encerramento de Movimentação Interna se dá apenas em posição \"Aberta\", "
                                       "\"Trânsito\" ou \"Pendente\".\nNão será possível finalizar o movimento nº %1.")
                            .arg(codigo, 4, 10, QLatin1Char('0')));
    const QString inicial = letra(c.FieldByName(QStringLiteral("status")));
    // The status decides the position reached below. A missing type also ends here, because the
    // left join then gives no status.
    if (inicial.isEmpty())
        MsgAlertaAborta(QStringLiteral("Favor informar a posição inicial no cadastro da Movimentação Interna."));

    // Everything but "E" counts as leaving stock; est_GravaMovInterna stores no letter other than
    // "E" or "S".
    const Currency sinal = letra(c.FieldByName(QStringLiteral("tipo"))) == QLatin1String("E") ? Currency(1) : Currency(-1);
    const QString est = letra(c.FieldByName(QStringLiteral("est")));
    const bool transf = tConfig::EST_ESTOQUEDEPOSITO() && est_SimMovInt(c.FieldByName(QStringLiteral("transf")).AsString());
    const bool embalagem = tConfig::EstEmbalagemPorItem() && letra(c.FieldByName(QStringLiteral("preco"))) == QLatin1String("V");
    const QString doc = QString::number(codigo);

    // A movement in 'T' skips this block: if it got there through this function, its lines were
    // posted at that time.
    if ((posicao == QLatin1String("A") || posicao == QLatin1String("P")) && !forca) {
        TQuery it;
        it.SetSQL(QStringLiteral("SELECT codprod, data, quant, unitario, grade, cor, locdep, locdep2, lote, coduser, eanemb, "
                                 "fatorve, unemb FROM movint_tmp WHERE codigo = :c"));
        it.Param(QStringLiteral("c"), codigo);
        it.Open();
        // Must run before the loop: it deletes the document's 'MI' rows, and afterwards it would
        // remove the new ones as well.
        if (posicao == QLatin1String("P"))
            compensaPendentes(codigo);
        for (it.First(); !it.Eof(); it.Next()) {
            Currency fator = it.FieldByName(QStringLiteral("fatorve")).AsCurrency();
            if (fator.isZero())
                fator = Currency(1);
            const int produto = it.FieldByName(QStringLiteral("codprod")).AsInteger();
            const QDateTime data = it.FieldByName(QStringLiteral("data")).AsDateTime();
            // Converts from packaging to stock units while keeping the line's value: 2 boxes at
            // 24.00 with factor 12, leaving stock, become -24 units at 2.00, still 48.00 in total.
            const Currency quant = sinal * it.FieldByName(QStringLiteral("quant")).AsCurrency() * fator;
            const Currency unitario = it.FieldByName(QStringLiteral("unitario")).AsCurrency() / fator;
            const int grade = it.FieldByName(QStringLiteral("grade")).AsInteger();
            const int cor = it.FieldByName(QStringLiteral("cor")).AsInteger();
            const int lote = it.FieldByName(QStringLiteral("lote")).AsInteger();
            const int usuario = it.FieldByName(QStringLiteral("coduser")).AsInteger();
            const QString ean = it.FieldByName(QStringLiteral("eanemb")).AsString();
            const QString un = it.FieldByName(QStringLiteral("unemb")).AsString();
            // The returned key identifies the new ledger row; the packaging rows and the transfer
            // link below depend on it.
            const qint64 k = est_AtuEstoque(produto, QStringLiteral("MI"), doc, data, quant, grade, cor, lote, unitario,
                                            Currency(0), pontoDe(it.FieldByName(QStringLiteral("locdep")).AsInteger(), est),
                                            usuario, QString());
            if (embalagem)
                gravaEmbalagem(k, ean, un, fator);
            if (transf) {
                // The other half of the transfer: the same quantity with the opposite sign, at
                // locdep2 with locations in use, otherwise at the other stock letter. The text
                // TRANSF marks it, and est_EstornaItemMovInt searches for that mark when a line
                // has no link.
                const qint64 k2 = est_AtuEstoque(produto, QStringLiteral("MI"), doc, data, -quant, grade, cor, lote, unitario,
                                                 Currency(0),
                                                 pontoDe(it.FieldByName(QStringLiteral("locdep2")).AsInteger(), outraLetra(est)),
                                                 usuario, QStringLiteral("TRANSF"));
                if (embalagem)
                    gravaEmbalagem(k2, ean, un, fator);
                // the reversal finds this half through the link, not by key order
                SQL_Executa(QStringLiteral("INSERT INTO movint_transf (chavepri, chavedest, codigo) VALUES (:a, :b, :c)"),
                            {{QStringLiteral("a"), k}, {QStringLiteral("b"), k2}, {QStringLiteral("c"), codigo}});
            }
        }
        // By now the 'MP' rows have cancelled the former effect and can leave the ledger. With a
        // former row of -5, a compensation of +5 and a new line of -3, the balance ends 3 lower
        // and just the -3 row remains.
        if (posicao == QLatin1String("P"))
            apagaLinhasRazao(QStringLiteral("processo = :p AND movto = 'MP' AND codfil = :f"),
                             {{QStringLiteral("p"), doc}, {QStringLiteral("f"), SessaoAtual().codFilial}});
    }

    // A type that starts open goes to 'F'. A type with status 'P' or 'T' brings the movement to
    // that position, and it then takes a call with forca to reach 'F'.
    const QString final = (inicial == QLatin1String("A") || forca) ? QStringLiteral("F") : inicial;
    SQL_Executa(QStringLiteral("UPDATE movintc SET posicao = :p, coduser = :u, dtstatus = :d WHERE codigo = :c"),
                {{QStringLiteral("p"), final}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("c"), codigo}});
    // A pending movement keeps its lines, because another call without forca takes back the posted
    // rows and posts again from movint_tmp. Without them the movement would lose its effect on
    // stock.
    if (final != QLatin1String("P"))
        SQL_Executa(QStringLiteral("DELETE FROM movint_tmp WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
}

// Reverses one posted line. A counter row with the opposite quantity restores the balance, and the
// original is marked 'XX' and stays in the ledger as history. A transfer's other half is reversed
// in the same transaction.
void est_EstornaItemMovInt(int codigo, qint64 chave, const QString &eanemb, const QString &unemb)
{
    TransacaoSql transacao;
    const QString doc = QString::number(codigo);
    // Written on both the counter row and the marked original, so the two can be matched to the
    // movement.
    const QString info = QStringLiteral("MI-") + doc;

    TQuery c;
    c.SetSQL(QStringLiteral("SELECT m.posicao, t.transf, t.preco FROM movintc m LEFT JOIN movint t ON t.codigo = m.movint "
                            "WHERE m.codigo = :c"));
    c.Param(QStringLiteral("c"), codigo);
    c.Open();
    if (c.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    if (letra(c.FieldByName(QStringLiteral("posicao"))) == QLatin1String("C"))
        MsgAlertaAborta(QStringLiteral("Indisponível para movimentação Cancelada."));
    const bool transf = (tConfig::EST_ESTOQUEDEPOSITO() || tConfig::EST_QUANTLOC()) &&
                        est_SimMovInt(c.FieldByName(QStringLiteral("transf")).AsString());
    const bool embalagem = tConfig::EstEmbalagemPorItem() && letra(c.FieldByName(QStringLiteral("preco"))) == QLatin1String("V");

    // Finds just rows still marked 'MI' that belong to this movement. A line already reversed is
    // 'XX', so a second attempt ends as not found and does not return the stock twice.
    auto leLinha = [&](TQuery &q, qint64 k) {
        q.SetSQL(QStringLiteral("SELECT r.codigo, r.quant, r.grade, r.cor, r.lote, r.tipo, r.fatorve, c.locdep "
                                "FROM razaloja r LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                "WHERE r.chavepri = :k AND r.movto = 'MI' AND r.processo = :p"));
        q.Param(QStringLiteral("k"), k).Param(QStringLiteral("p"), doc);
        q.Open();
        return !q.IsEmpty();
    };
    // The stock point is read from the ledger row, not from the header, so the quantity returns to
    // where it was taken.
    auto ponto = [](TQuery &q) {
        return pontoDe(q.FieldByName(QStringLiteral("locdep")).IsNull() ? 0 : q.FieldByName(QStringLiteral("locdep")).AsInteger(),
                       letra(q.FieldByName(QStringLiteral("tipo"))));
    };
    // A row of -24 gets a 'MIX' row of +24 with the same size, colour and lot, and with unit value
    // zero. The ledger quantity already includes the factor, so none is applied.
    auto contraLinha = [&](TQuery &q) {
        const QDateTime agora = QDateTime::currentDateTime();
        const qint64 k = est_AtuEstoque(q.FieldByName(QStringLiteral("codigo")).AsInteger(), QStringLiteral("MIX"), doc, agora,
                                        -q.FieldByName(QStringLiteral("quant")).AsCurrency(),
                                        q.FieldByName(QStringLiteral("grade")).AsInteger(),
                                        q.FieldByName(QStringLiteral("cor")).AsInteger(),
                                        q.FieldByName(QStringLiteral("lote")).AsInteger(), Currency(0), Currency(0), ponto(q),
                                        SessaoAtual().codUsuario, info);
        if (embalagem) {
            // The factor comes from the original row, whereas the barcode and the unit come from
            // the caller.
            Currency fator = q.FieldByName(QStringLiteral("fatorve")).AsCurrency();
            gravaEmbalagem(k, eanemb, unemb, fator.isZero() ? Currency(1) : fator);
        }
    };
    // Changing movto is what takes the row out of leLinha's reach, so each reversed half needs it.
    auto marcaXX = [&](qint64 k) {
        SQL_Executa(QStringLiteral("UPDATE razaloja SET movto = 'XX', info = :i WHERE chavepri = :k"),
                    {{QStringLiteral("i"), info}, {QStringLiteral("k"), k}});
    };

    TQuery linha;
    if (!leLinha(linha, chave))
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    contraLinha(linha);
    marcaXX(chave);

    if (transf) {
        // the destination half: the one linked at the closing; rows posted
        // before the link existed are found as the next half of the same
        // movement and product, never by key + 1 (another workstation may
        // have posted in between)
        TQuery par;
        par.SetSQL(QStringLiteral("SELECT chavedest FROM movint_transf WHERE chavepri = :k"));
        par.Param(QStringLiteral("k"), chave);
        par.Open();
        // The key is 64-bit, hence toLongLong; 0 stands for no link and starts the search below.
        qint64 destino = par.IsEmpty() ? 0 : par.Fields(0).Value().toLongLong();
        if (destino == 0) {
            TQuery busca;
            // MIN picks the closest later half. When nothing matches, the aggregate still returns
            // one row holding NULL, which becomes 0, so no destination is reversed.
            busca.SetSQL(QStringLiteral("SELECT MIN(chavepri) FROM razaloja WHERE processo = :p AND movto = 'MI' AND "
                                        "info = 'TRANSF' AND codigo = :c AND chavepri > :k AND codfil = :f"));
            busca.Param(QStringLiteral("p"), doc)
                .Param(QStringLiteral("c"), linha.FieldByName(QStringLiteral("codigo")).AsInteger())
                .Param(QStringLiteral("k"), chave)
                .Param(QStringLiteral("f"), SessaoAtual().codFilial);
            busca.Open();
            destino = busca.IsEmpty() ? 0 : busca.Fields(0).Value().toLongLong();
        }
        TQuery dest;
        // A destination that is missing or already reversed is skipped without a message, and the
        // reversal of the chosen line still goes through.
        if (destino > 0 && leLinha(dest, destino)) {
            contraLinha(dest);
            marcaXX(destino);
        }
    }
    // Confirmed last, so the counter rows and the marks of both halves take effect together.
    transacao.Confirma();
}

// For product type "04" the factor is applied here and returned as 1, so EncerraMovInt does not
// apply it again: 2 at 24.00 with factor 12 become 24 at 2.00. Other types keep 2, 24.00 and 12,
// and the closing converts them. A zero factor counts as 1, which also avoids dividing by zero.
tMovIntLancado est_QuantidadeLancadaMovInt(const QString &tipoProduto, Currency quantidade, Currency fator,
                                           Currency unitario)
{
    const Currency f = fator.isZero() ? Currency(1) : fator;
    if (tipoProduto.trimmed() == QLatin1String("04"))
        return {quantidade * f, unitario / f, Currency(1)};
    return {quantidade, unitario, f};
}

namespace {
// Empty until the setters below install a routine. A request made before that stops with a
// message, since calling an empty std::function would throw.
RotinaMovInterna g_etiquetas, g_geraNfe;
}

void SetEtiquetasMovInterna(RotinaMovInterna rotina) { g_etiquetas = std::move(rotina); }
void SetGeraNfeMovInterna(RotinaMovInterna rotina) { g_geraNfe = std::move(rotina); }

void est_EtiquetasMovInterna(int codigo)
{
    if (!g_etiquetas)
        MsgAlertaAborta(QStringLiteral("Função indisponível neste momento."));
    g_etiquetas(codigo);
}

void est_GeraNfeMovInterna(int codigo)
{
    if (!g_geraNfe)
        MsgAlertaAborta(QStringLiteral("Função indisponível neste momento."));
    g_geraNfe(codigo);
}

// Returns the lines that ask for more than the balance, in their original order and with the
// balances found filled in. An empty result means nothing was refused, or that bloqueia is off and
// nothing was checked.
QList<tEst_ItemVerificado> est_ValidaItemImportacao(bool bloqueia, const QList<tEst_ItemVerificado> &linhas, bool deposito)
{
    QList<tEst_ItemVerificado> recusados;
    if (!bloqueia)
        return recusados;
    const bool locais = tConfig::EST_QUANTLOC();
    const int filial = SessaoAtual().codFilial;
    // Copied on purpose: the balances are filled in on the copy, and the caller's list stays
    // unchanged.
    for (tEst_ItemVerificado l : linhas) {
        // Lines without a product code are passed over, not refused.
        if (l.codigo <= 0)
            continue;
        TQuery s;
        ParametrosSql par{{QStringLiteral("f"), filial}, {QStringLiteral("c"), l.codigo}};
        // These parameters are added under the same condition as the size/colour filter in the
        // query, so names and placeholders match.
        if (l.grade > 0)
            par << ParametroSql{QStringLiteral("g"), l.grade} << ParametroSql{QStringLiteral("cor"), l.cor};
        // An aggregate without GROUP BY returns one row even when nothing matches, so the fields
        // are read without testing for an empty result.
        SQL_Consulta(QStringLiteral("SELECT SUM(q.qtl), SUM(q.qtd), MAX(e.lote) FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo "
                                    "AND q.codfil = :f%1 WHERE e.codigo = :c")
                         .arg(l.grade > 0 ? QStringLiteral(" AND q.grade = :g AND q.cor = :cor") : QString()),
                     par, &s, 60);
        // Products that keep lots are not checked against the overall balance here.
        if (tConfig::EST_LOTE() && s.Fields(2).AsString().trimmed() == QLatin1String("1"))
            continue;
        l.qtLoja = s.Fields(0).AsCurrency();
        l.qtDeposito = s.Fields(1).AsCurrency();
        l.saldo = l.qtLoja + l.qtDeposito;
        // For a line without a size, the balance is that of its own stock point. An empty text, 0
        // or a text that is no number (-1) all lead to the store. A line with a size keeps the
        // store and deposit sum of that size and colour.
        if (l.grade <= 0 && locais) {
            const int ponto = est_CodigoLocal(l.pontoEstoque);
            l.saldo = est_SaldoEstoque(l.codigo, ponto <= 0 ? QStringLiteral("L") : QString::number(ponto));
        }
        // With locations in use the limit is saldo; otherwise it is the deposit or the store
        // balance, as the caller asked. Asking for exactly the balance is accepted: 5 against 5
        // passes.
        const Currency limite = locais ? l.saldo : deposito ? l.qtDeposito : l.qtLoja;
        if (l.quant <= limite)
            continue;
        // With locations the store and deposit figures are not the limit applied, so they are
        // zeroed and the refused line reports just saldo.
        if (locais)
            l.qtLoja = l.qtDeposito = Currency(0);
        recusados << l;
    }
    return recusados;
}
