#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"

#include <QDateTime>
#include <QHash>
#include <mutex>

namespace {

using P = QList<QPair<QString, QVariant>>;

ParametroRotina texto(const char *nome, int tamanho) { return {QString::fromLatin1(nome), TipoParametro::Texto, tamanho, false}; }
ParametroRotina inteiro(const char *nome, bool saida = false) { return {QString::fromLatin1(nome), TipoParametro::Inteiro, 0, saida}; }
ParametroRotina numerico(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::Numerico, 0, false}; }
ParametroRotina dataHora(const char *nome) { return {QString::fromLatin1(nome), TipoParametro::DataHora, 0, false}; }

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// The product table as the routine sees it for branch :codfil.
QString tabelaProdutos()
{
    return tConfig::CompraCustoPorFilial() ? SQL_TabelaEstoqueParam() : QStringLiteral(" estoque ");
}

QDateTime agoraSegundos()
{
    QDateTime d = QDateTime::currentDateTime();
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return d;
}

// ---------------------------------------------------------------- usp_AtuEstoque

thread_local ProdutoPostado g_ultimoProduto;

// Statement texts built once per shape (they are long, and the prepared
// statements are found by their text).
template <class F>
const QString &textoMemo(const QString &chave, F &&monta)
{
    thread_local QHash<QString, QString> cache;
    auto it = cache.constFind(chave);
    if (it == cache.constEnd()) it = cache.insert(chave, monta());
    return *it;
}

QString semTiposSemEstoque(const QString &alias)
{
    return QStringLiteral("(%1.tipo IS NULL OR %1.tipo NOT IN ('07', '08', '09'))").arg(alias);
}

// The product table of the routine's branch, its parameter renamed so that
// it does not meet the statement's own :codfil.
QString tabelaProdutosComo(const QString &parametro)
{
    QString t = tabelaProdutos();
    return t.replace(QStringLiteral(":codfil"), QLatin1Char(':') + parametro);
}

// On PostgreSQL, the lock of the product in the branch: postings that must
// create a balance row queue up behind each other until the first one's
// transaction ends. (An existing row is locked by its own UPDATE; SQLite
// takes the database's write lock when the transaction begins.)
void travaProduto(ChamadaRotina &c, qlonglong codigo, qlonglong codfil)
{
    if (c.dados.motor() != Motor::PostgreSQL) return;
    c.ValorUnico(QStringLiteral("SELECT CAST(pg_advisory_xact_lock(:k1, :k2) AS TEXT)"),
                 {{QStringLiteral("k1"), qlonglong(31010000) + codfil}, {QStringLiteral("k2"), codigo}});
}

void atuEstoque(ChamadaRotina &c)
{
    const bool gradeCor = tConfig::Est_GradeCor();
    const bool custoFilial = tConfig::CompraCustoPorFilial();
    const qlonglong codigo = c.Inteiro(QStringLiteral("@codigo"));
    const qlonglong codfil = c.Inteiro(QStringLiteral("@codfil"));
    const Currency quant = Currency::fromVariant(c.Param(QStringLiteral("@quant")));
    // the server's parameters hold two decimals
    const Currency unitario = Currency::fromVariant(c.Param(QStringLiteral("@unitario"))).rounded(2);
    const Currency descAcres = Currency::fromVariant(c.Param(QStringLiteral("@descAcres"))).rounded(2);
    const bool deposito = c.Texto(QStringLiteral("@tipo")).trimmed().toUpper() == QLatin1String("D");
    const qlonglong lote = c.Inteiro(QStringLiteral("@lote"));
    const qlonglong grade = c.Inteiro(QStringLiteral("@grade"));
    const qlonglong cor = c.Inteiro(QStringLiteral("@cor"));
    const qlonglong estloc = c.Inteiro(QStringLiteral("@estloc"));
    c.SetSaida(QStringLiteral("@PK_RAZA"), qlonglong(-1));
    g_ultimoProduto = ProdutoPostado{};

    const QDateTime agora = agoraSegundos();
    const QString col = deposito ? QStringLiteral("qtd") : QStringLiteral("qtl");
    QString filtro = QStringLiteral(" WHERE codprod = :codigo AND codfil = :codfil AND ") +
                     (lote == 0 ? QStringLiteral("lote IS NULL") : QStringLiteral("lote = :lote"));
    P chave{{QStringLiteral("codigo"), codigo}, {QStringLiteral("codfil"), codfil}};
    if (lote != 0) chave << qMakePair(QStringLiteral("lote"), QVariant(lote));
    if (gradeCor) {
        filtro += QStringLiteral(" AND grade = :grade AND cor = :cor");
        chave << qMakePair(QStringLiteral("grade"), QVariant(grade)) << qMakePair(QStringLiteral("cor"), QVariant(cor));
    }
    const P data{{QStringLiteral("dia"), agora.date().day()},
                 {QStringLiteral("mes"), agora.date().month()},
                 {QStringLiteral("ano"), agora.date().year()}};
    const QString qtlNovo = deposito ? QStringLiteral("COALESCE(qtl, 0)") : QStringLiteral("COALESCE(qtl, 0) + :q2");
    const QString qtdNovo = deposito ? QStringLiteral("COALESCE(qtd, 0) + :q2") : QStringLiteral("COALESCE(qtd, 0)");
    // What the posting needs of the product, read along: its cost and, for a
    // sale or a receipt, whether its last sale (purchase) date and that of
    // its branch row are already the movement's day (NULL: no branch row).
    const QString movto = c.Texto(QStringLiteral("@movto")).trimmed();
    const QString colData = movto == QLatin1String("VE")   ? QStringLiteral("dtultve")
                            : movto == QLatin1String("CO") ? QStringLiteral("dtultco")
                                                           : QString();
    const QDateTime dia(c.Param(QStringLiteral("@data")).toDateTime().date(), QTime(0, 0));
    const QString forma = QStringLiteral("%1%2%3%4%5").arg(deposito).arg(lote == 0).arg(gradeCor).arg(custoFilial).arg(colData) +
                          (custoFilial ? tabelaProdutos() : QString());
    const QString &produto = textoMemo(QStringLiteral("produto") + forma, [&] {
        QString t = QStringLiteral("(SELECT e.custo FROM %1 e WHERE e.codigo = :p1)")
                        .arg(tabelaProdutosComo(QStringLiteral("codfiltab")));
        if (!colData.isEmpty())
            t += QStringLiteral(", (SELECT CASE WHEN t.%1 = :d2 THEN 1 ELSE 0 END FROM estoque t WHERE t.codigo = :p2), "
                                "(SELECT CASE WHEN a.%1 = :d3 THEN 1 ELSE 0 END FROM estoque_aux a WHERE a.codigo = :p3 "
                                "AND a.codfil = :f3)")
                     .arg(colData);
        return t;
    });
    P pprod{{QStringLiteral("p1"), codigo}};
    if (custoFilial) pprod << qMakePair(QStringLiteral("codfiltab"), QVariant(codfil));
    if (!colData.isEmpty()) {
        pprod << qMakePair(QStringLiteral("d2"), QVariant(dia)) << qMakePair(QStringLiteral("p2"), QVariant(codigo))
              << qMakePair(QStringLiteral("d3"), QVariant(dia)) << qMakePair(QStringLiteral("p3"), QVariant(codigo))
              << qMakePair(QStringLiteral("f3"), QVariant(codfil));
    }
    const QString &atualiza = textoMemo(QStringLiteral("atualiza") + forma, [&] {
        return QStringLiteral("UPDATE estqt SET %1 = COALESCE(%1, 0) + :q, dt = :agora, assinatura = %2%3 AND EXISTS (SELECT 1 "
                              "FROM estoque t WHERE t.codigo = :pt AND %4) RETURNING %1, %5")
            .arg(col,
                 SQL_SeloSaldo(QStringLiteral("codprod"), QStringLiteral(":dia"), QStringLiteral(":mes"),
                               QStringLiteral(":ano"), qtlNovo, qtdNovo),
                 filtro, semTiposSemEstoque(QStringLiteral("t")), produto);
    });
    P p = chave + data + pprod;
    p << qMakePair(QStringLiteral("q"), moeda(quant)) << qMakePair(QStringLiteral("q2"), moeda(quant))
      << qMakePair(QStringLiteral("agora"), QVariant(agora)) << qMakePair(QStringLiteral("pt"), QVariant(codigo));

    // The usual case: the balance row exists and the product holds stock.
    QVector<QVariant> linha = c.LinhaUnica(atualiza, p);
    bool moveEstoque = true;
    Currency saldo;
    QVariant custo;
    if (linha.isEmpty()) {
        travaProduto(c, codigo, codfil);
        const QVector<QVariant> prod = c.LinhaUnica(
            QStringLiteral("SELECT t.tipo, %1 FROM estoque t WHERE t.codigo = :pt").arg(produto), pprod + P{{QStringLiteral("pt"), codigo}});
        if (prod.isEmpty())
            throw ESqlErro(QStringLiteral("Produto não cadastrado: código %1.\nO lançamento em estoque não foi efetuado.").arg(codigo));
        moveEstoque = !TipoSemEstoque(prod[0].toString());
        if (moveEstoque) {
            // another workstation may have opened the row meanwhile
            linha = c.LinhaUnica(atualiza, p);
        }
        if (linha.isEmpty()) {
            linha = prod.mid(1);
            linha.prepend(QVariant());
        }
        if (moveEstoque && !linha[0].isValid()) {
            // no balance row yet: it starts with this quantity
            const Currency qtl = deposito ? Currency(0) : quant;
            const Currency qtd = deposito ? quant : Currency(0);
            P ins = data;
            ins << qMakePair(QStringLiteral("codigo"), QVariant(codigo)) << qMakePair(QStringLiteral("codfil"), QVariant(codfil))
                << qMakePair(QStringLiteral("qtl"), moeda(qtl)) << qMakePair(QStringLiteral("qtd"), moeda(qtd))
                << qMakePair(QStringLiteral("qtl2"), moeda(qtl)) << qMakePair(QStringLiteral("qtd2"), moeda(qtd))
                << qMakePair(QStringLiteral("codigo2"), QVariant(codigo))
                << qMakePair(QStringLiteral("agora"), QVariant(agora))
                << qMakePair(QStringLiteral("ativo"), deposito ? QVariant(QStringLiteral("S")) : QVariant())
                << qMakePair(QStringLiteral("lote"), lote == 0 ? QVariant() : QVariant(lote));
            QString colunas = QStringLiteral("codprod, codfil, qtl, qtd, dt, ativo, lote, assinatura");
            QString valores = QStringLiteral(":codigo, :codfil, :qtl, :qtd, :agora, :ativo, :lote, ") +
                              SQL_SeloSaldo(QStringLiteral(":codigo2"), QStringLiteral(":dia"), QStringLiteral(":mes"),
                                            QStringLiteral(":ano"), QStringLiteral("CAST(:qtl2 AS NUMERIC(18,4))"),
                                            QStringLiteral("CAST(:qtd2 AS NUMERIC(18,4))"));
            if (gradeCor) {
                colunas += QStringLiteral(", grade, cor");
                valores += QStringLiteral(", :grade, :cor");
                ins << qMakePair(QStringLiteral("grade"), QVariant(grade)) << qMakePair(QStringLiteral("cor"), QVariant(cor));
            }
            c.Executa(QStringLiteral("INSERT INTO estqt (%1) VALUES (%2)").arg(colunas, valores), ins);
            linha[0] = moeda(quant);
        }
    }
    if (moveEstoque) saldo = Currency::fromVariant(linha[0]);
    custo = linha.value(1);
    g_ultimoProduto.codigo = codigo;
    g_ultimoProduto.movto = movto;
    g_ultimoProduto.dia = dia;
    g_ultimoProduto.produtoEmDia = linha.value(2).toLongLong() == 1;
    g_ultimoProduto.temAux = linha.value(3).isValid() && !linha.value(3).isNull();
    g_ultimoProduto.auxEmDia = linha.value(3).toLongLong() == 1;
    g_ultimoProduto.valido = !colData.isEmpty();

    if (moveEstoque && gradeCor) {
        // every size and colour of the product's lot carries its seal
        const Dialeto &d = c.dados.dialeto();
        c.Executa(QStringLiteral("UPDATE estqt SET assinatura = %1%2")
                      .arg(SQL_SeloSaldo(QStringLiteral("codprod"), d.dia(QStringLiteral("dt")), d.mes(QStringLiteral("dt")),
                                         d.ano(QStringLiteral("dt")), QStringLiteral("COALESCE(qtl, 0)"),
                                         QStringLiteral("COALESCE(qtd, 0)")),
                           filtro.section(QStringLiteral(" AND grade"), 0, 0)),
                  lote != 0 ? P{chave[0], chave[1], chave[2]} : P{chave[0], chave[1]});
    }

    // the ledger line, with the balance this posting produced
    QString colunas = QStringLiteral("codigo, data, movto, processo, quant, saldo, unitario, descacres, coduser, custo, "
                                     "codfil, info, tipo, lote");
    QString valores = QStringLiteral(":codigo, :data, :movto, :processo, :quant, :saldo, :unitario, :descacres, :coduser, "
                                     ":custo, :codfil, :info, :tipo, :lote");
    P lin{{QStringLiteral("codigo"), codigo},
          {QStringLiteral("data"), c.Param(QStringLiteral("@data"))},
          {QStringLiteral("movto"), c.Param(QStringLiteral("@movto"))},
          {QStringLiteral("processo"), c.Param(QStringLiteral("@docto"))},
          {QStringLiteral("quant"), moeda(quant)},
          {QStringLiteral("saldo"), moeda(saldo)},
          {QStringLiteral("unitario"), moeda(unitario)},
          {QStringLiteral("descacres"), moeda(descAcres)},
          {QStringLiteral("coduser"), c.Param(QStringLiteral("@codUser"))},
          {QStringLiteral("custo"), custo},
          {QStringLiteral("codfil"), codfil},
          {QStringLiteral("info"), c.Param(QStringLiteral("@info"))},
          {QStringLiteral("tipo"), c.Param(QStringLiteral("@tipo"))},
          {QStringLiteral("lote"), lote == 0 ? QVariant() : QVariant(lote)}};
    if (gradeCor) {
        colunas += QStringLiteral(", grade, cor");
        valores += QStringLiteral(", :grade, :cor");
        lin << qMakePair(QStringLiteral("grade"), QVariant(grade)) << qMakePair(QStringLiteral("cor"), QVariant(cor));
    }
    // this call's own key, never the table's latest
    const QString &insere = textoMemo(QStringLiteral("razao%1").arg(gradeCor), [&] {
        return QStringLiteral("INSERT INTO razaloja (%1) VALUES (%2) RETURNING chavepri").arg(colunas, valores);
    });
    const qlonglong chaveRazao = c.ValorUnico(insere, lin).toLongLong();
    c.SetSaida(QStringLiteral("@PK_RAZA"), chaveRazao);

    if (moveEstoque && estloc > 0) {
        const P k{{QStringLiteral("codigo"), codigo}, {QStringLiteral("codfil"), codfil},
                  {QStringLiteral("loc"), estloc}, {QStringLiteral("q"), moeda(quant)}};
        const QString soma = QStringLiteral("UPDATE estlocqt SET quantd = COALESCE(quantd, 0) + :q WHERE codprod = :codigo "
                                            "AND codfil = :codfil AND codloc = :loc RETURNING quantd");
        QVariant novo = c.ValorUnico(soma, k);
        if (!novo.isValid()) {
            travaProduto(c, codigo, codfil);
            novo = c.ValorUnico(soma, k);
        }
        Currency saldoLocal = quant;
        if (novo.isValid())
            saldoLocal = Currency::fromVariant(novo);
        else
            c.Executa(QStringLiteral("INSERT INTO estlocqt (codprod, codloc, quantd, codfil) VALUES (:codigo, :loc, :q, :codfil)"), k);
        c.Executa(QStringLiteral("INSERT INTO razalocdep (chavepri, locdep, slocdep) VALUES (:chave, :loc, :saldo)"),
                  {{QStringLiteral("chave"), chaveRazao}, {QStringLiteral("loc"), estloc}, {QStringLiteral("saldo"), moeda(saldoLocal)}});
    }
}

// ---------------------------------------------------------------- cost and price

void atuCustoEstoque(ChamadaRotina &c)
{
    c.Executa(QStringLiteral("UPDATE estoque SET custoant = custo, custo = :custo, alterado = :agora, useratu = :u "
                             "WHERE codigo = :codigo"),
              {{QStringLiteral("custo"), moeda(Currency::fromVariant(c.Param(1)).rounded(2))},
               {QStringLiteral("agora"), agoraSegundos()},
               {QStringLiteral("u"), c.Param(2)},
               {QStringLiteral("codigo"), c.Param(0)}});
}

void atuVendaEstoque(ChamadaRotina &c)
{
    const QVariant venda = moeda(Currency::fromVariant(c.Param(1)).rounded(2));
    // the old price moves to ultVenda only when the price really changes
    c.Executa(QStringLiteral("UPDATE estoque SET ultvenda = venda, usrultvnd = :u, dtultvnd = :agora, venda = :venda, "
                             "alterado = :agora2, useratu = :u2 WHERE codigo = :codigo AND (venda IS NULL OR venda <> :venda2)"),
              {{QStringLiteral("u"), c.Param(3)},
               {QStringLiteral("agora"), agoraSegundos()},
               {QStringLiteral("venda"), venda},
               {QStringLiteral("agora2"), agoraSegundos()},
               {QStringLiteral("u2"), c.Param(3)},
               {QStringLiteral("codigo"), c.Param(0)},
               {QStringLiteral("venda2"), venda}});
    c.Executa(QStringLiteral("UPDATE icompra SET precific = :venda WHERE codigo = :compra AND codprod = :codigo"),
              {{QStringLiteral("venda"), venda}, {QStringLiteral("compra"), c.Param(2)}, {QStringLiteral("codigo"), c.Param(0)}});
}

// ---------------------------------------------------------------- usp_PegaProduto

// Columns shared by the three cases, after the first ones of each case.
QString colunasComuns()
{
    return QStringLiteral("e.lote, e.origem, pc.aliqpis AS aliqPis, pc.aliqcofins AS aliqCofins, pc.saida AS cstSaida, "
                          "a.aliq_fcp, a.reducaobasecalculo, e.curva_abc, e.cesta_basica, e.codfil_aux, e.descanp, "
                          "e.pglp, e.pgnn, e.pgni, e.vlpart, e.flag_comparapeso AS flag_comparaPeso, "
                          "CASE WHEN e.origem IN ('1', '2', '6', '7') THEN n.aliqimp ELSE n.aliqnac END AS ibpt_apox");
}

// The joins of every case but the barcode ones.
QString juncoes()
{
    return QStringLiteral(" LEFT JOIN aliquota a ON a.codigo = e.aliquota"
                          " LEFT JOIN subgrupo s ON s.codigo = e.subgrupo"
                          " LEFT JOIN grupo g ON g.codigo = s.grupo"
                          " LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :codfil2"
                          " LEFT JOIN ibpt_ncm n ON n.ncm = e.codncm"
                          " LEFT JOIN piscof pc ON pc.codigo = e.piscof"
                          " LEFT JOIN ipromoc ip ON ip.codprod = e.codigo AND ip.data1 <= :agora1 AND ip.data2 >= :agora2%1")
        .arg(tConfig::CompraCustoPorFilial() ? QStringLiteral(" AND ip.codfil = :codfil3") : QString());
}

// Name and price of a barcode row (with packaging per item, the packaging's).
QString nomeEmbalagem()
{
    if (!tConfig::EstEmbalagemPorItem()) return QStringLiteral("e.nome");
    return QStringLiteral("CASE WHEN c.fator IS NULL OR c.fator = 0 OR c.fator = 1 THEN e.nome ELSE e.nome || ' (' || "
                          "COALESCE(c.un, '') || '/' || CASE WHEN c.fator = CAST(c.fator AS INTEGER) THEN "
                          "CAST(CAST(c.fator AS INTEGER) AS VARCHAR(12)) ELSE CAST(c.fator AS VARCHAR(12)) END || ')' END");
}

QString vendaEmbalagem()
{
    if (!tConfig::EstEmbalagemPorItem()) return QStringLiteral("e.venda");
    return QStringLiteral("(CASE WHEN c.difvenda IS NULL THEN COALESCE(emb.venda, e.venda) ELSE COALESCE(emb.venda, e.venda) + "
                          "COALESCE(emb.venda, e.venda) * COALESCE(emb.difvenda, c.difvenda) / 100 END) * "
                          "CASE WHEN c.fator IS NULL OR c.fator = 0 THEN 1 ELSE c.fator END");
}

void pegaProduto(ChamadaRotina &c)
{
    const qlonglong codigo = c.Inteiro(QStringLiteral("@codigo"));
    const QString codbar = c.Texto(QStringLiteral("@codbar"));
    const QVariant codfil = c.Param(QStringLiteral("@codfil"));
    const QDateTime agora = agoraSegundos();
    P p{{QStringLiteral("codfil2"), codfil}, {QStringLiteral("agora1"), agora}, {QStringLiteral("agora2"), agora}};
    if (tConfig::CompraCustoPorFilial()) {
        p << qMakePair(QStringLiteral("codfil"), codfil) << qMakePair(QStringLiteral("codfil3"), codfil);
    }
    const QString tab = tabelaProdutos();
    const QString emb = QStringLiteral(" LEFT JOIN estcodemb emb ON emb.ean = c.ean AND emb.codfil = :codfil4");
    QString sql;
    if (codigo > 0 && !codbar.isEmpty()) {
        sql = QStringLiteral("SELECT e.codigo AS Codigo, %1 AS nome, %2 AS Venda, e.codncm, e.codcest, "
                             "COALESCE(c.un, e.un) AS Un, e.icms_sai, e.tipo, a.valor AS ICMS, e.custo, g.codigo AS GRUPO, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, q.qtl AS quantl, q.qtd AS quantd, ip.data1, ip.data2, ip.promocv, "
                             "e.balanca, s.qntint, e.descitem AS descItem, e.descplano AS descPlano, e.iat, e.multiplo, "
                             "s.descmaxitem AS descMaxItem, c.difvenda AS difVenda, c.fator AS FatorEan, %3 "
                             "FROM %4 e LEFT JOIN estcod c ON c.codigo = e.codigo%5%6 "
                             "WHERE e.codigo = :codigo OR c.ean = :codbar ORDER BY e.codigo, c.fator")
                  .arg(nomeEmbalagem(), vendaEmbalagem(), colunasComuns(), tab, emb, juncoes());
        p << qMakePair(QStringLiteral("codigo"), QVariant(codigo)) << qMakePair(QStringLiteral("codbar"), QVariant(codbar))
          << qMakePair(QStringLiteral("codfil4"), codfil);
    } else if (codigo > 0) {
        sql = QStringLiteral("SELECT e.codigo, e.nome AS Nome, e.un AS Un, e.tipo AS Tipo, e.icms_sai, a.valor AS ICMS, e.custo, "
                             "g.codigo AS GRUPO, e.venda AS Venda, q.qtl AS quantl, q.qtd AS quantd, ip.data1, ip.data2, "
                             "ip.promocv, e.balanca, s.qntint, e.descitem AS descItem, e.descplano AS descPlano, e.iat, "
                             "e.multiplo, s.descmaxitem AS descMaxItem, '' AS EAN, 1 AS FatorEan, 0 AS difVenda, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, e.codncm, e.codcest, %1 FROM %2 e%3 WHERE e.codigo = :codigo")
                  .arg(colunasComuns(), tab, juncoes());
        p << qMakePair(QStringLiteral("codigo"), QVariant(codigo));
    } else {
        sql = QStringLiteral("SELECT e.codigo AS Codigo, %1 AS nome, %2 AS Venda, COALESCE(c.un, e.un) AS Un, e.icms_sai, "
                             "e.tipo AS Tipo, a.valor AS ICMS, e.custo, e.venda AS Venda2, g.codigo AS GRUPO, "
                             "e.chkfunariovnd AS CHKFUNARIOVND, e.codncm, e.codcest, q.qtl AS quantl, q.qtd AS quantd, "
                             "ip.data1, ip.data2, ip.promocv, e.balanca, s.qntint, e.descitem AS descItem, "
                             "e.descplano AS descPlano, e.iat, e.multiplo, s.descmaxitem AS descMaxItem, "
                             "c.difvenda AS difVenda, c.fator AS FatorEan, %3 "
                             "FROM %4 e INNER JOIN estcod c ON c.codigo = e.codigo AND c.ean = :codbar "
                             "INNER JOIN aliquota ax ON ax.codigo = e.aliquota%5%6 ORDER BY e.codigo, c.fator")
                  .arg(nomeEmbalagem(), vendaEmbalagem(), colunasComuns(), tab, emb, juncoes());
        p << qMakePair(QStringLiteral("codbar"), QVariant(codbar)) << qMakePair(QStringLiteral("codfil4"), codfil);
    }
    c.AbreResultado(sql, p);
}

// ---------------------------------------------------------------- usp_Inventario

void inventario(ChamadaRotina &c)
{
    const QVariant dt = c.Param(0);
    const qlonglong codfil = c.Inteiro(QStringLiteral("@codfil"));
    const bool agrupaTipo = c.Inteiro(QStringLiteral("@agrupTipo")) == 1;
    const bool gradeCor = tConfig::Est_GradeCor();
    const QString filial = codfil != 0 ? QStringLiteral(" AND codfil = :codfil") : QString();
    const QString gc = gradeCor ? QStringLiteral(", grade, cor") : QString();
    P p{{QStringLiteral("dt"), dt}, {QStringLiteral("dt2"), dt}};
    if (codfil != 0) p << qMakePair(QStringLiteral("codfil"), QVariant(codfil)) << qMakePair(QStringLiteral("codfil2"), QVariant(codfil));

    // The latest line of each balance (product, branch, kind, lot, and size
    // and colour under that control) up to the date. Store and deposit are
    // separate balances, so they stay apart here even when the caller asks
    // for them added together: the latest line of one kind does not carry
    // the other kind's balance.
    const QString ultimas =
        QStringLiteral("WITH u AS (SELECT r.codigo, r.codfil, r.tipo, r.lote, r.grade, r.cor, r.data, r.saldo "
                       "FROM razaloja r WHERE r.chavepri IN (SELECT MAX(chavepri) FROM razaloja WHERE data <= :dt%1 "
                       "GROUP BY codigo, codfil, tipo, lote%2)) ")
            .arg(filial, gc);
    const QString custo = QStringLiteral("(SELECT x.custo FROM razaloja x WHERE x.chavepri = (SELECT MAX(y.chavepri) FROM "
                                         "razaloja y WHERE y.codigo = e.codigo AND y.data <= :dt2%1))")
                              .arg(codfil != 0 ? QStringLiteral(" AND y.codfil = :codfil2") : QString());
    const QString ativos = QStringLiteral(" INNER JOIN estoque e ON e.codigo = u.codigo WHERE e.situacao = 'A' AND "
                                          "(e.tipo IS NULL OR e.tipo NOT IN ('07', '08', '09')) ");
    QString sql;
    if (codfil != 0 && !agrupaTipo) {
        sql = ultimas + QStringLiteral("SELECT e.codigo, e.situacao, e.un, u.data, u.saldo AS qt, %1 AS ct, u.grade, u.cor, "
                                       "u.tipo, u.lote FROM u%2 ORDER BY 1, 7, 8, 10, 9")
                            .arg(custo, ativos);
    } else {
        // rows summed per product (and lot, size and colour for one branch;
        // and kind unless added together)
        QStringList grupo{QStringLiteral("e.codigo"), QStringLiteral("e.situacao"), QStringLiteral("e.un")};
        if (codfil != 0) {
            grupo << QStringLiteral("u.lote");
            if (gradeCor) grupo << QStringLiteral("u.grade") << QStringLiteral("u.cor");
        }
        if (!agrupaTipo) grupo << QStringLiteral("u.tipo");
        const auto col = [&](const char *n) {
            const QString s = QStringLiteral("u.") + QLatin1String(n);
            return grupo.contains(s) ? s : QStringLiteral("MAX(%1) AS %2").arg(s, QLatin1String(n));
        };
        sql = ultimas + QStringLiteral("SELECT e.codigo, e.situacao, e.un, MAX(u.data) AS data, SUM(u.saldo) AS qt, %1 AS ct, "
                                       "%2, %3, %4, %5 FROM u%6 GROUP BY %7 ORDER BY 1, 7, 8, 10, 9")
                            .arg(custo, col("grade"), col("cor"), col("tipo"), col("lote"), ativos, grupo.join(QStringLiteral(", ")));
    }
    c.AbreResultado(sql, p);
}

// ---------------------------------------------------------------- usp_PegaPrecoTabProd, usp_EstLiberaCodbar

void pegaPrecoTabProd(ChamadaRotina &c)
{
    const QVariant produto = c.Param(0), plano = c.Param(1), filial = c.Param(2);
    Currency preco;
    TQuery p(&c.dados);
    p.SetSQL(QStringLiteral("SELECT descplano FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), produto);
    p.Open();
    if (!p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("1")) {
        TQuery t(&c.dados);
        t.SetSQL(QStringLiteral("SELECT venda, promocv, promocdt1, promocdt2 FROM at_preco WHERE codprod = :c AND planove = :p"));
        t.Param(QStringLiteral("c"), produto).Param(QStringLiteral("p"), plano);
        t.Open();
        if (!t.IsEmpty()) {
            const QDateTime agora = QDateTime::currentDateTime();
            const Currency promocao = t.Fields(1).AsCurrency();
            const bool vigente = (t.Fields(2).IsNull() || agora >= t.Fields(2).AsDateTime()) &&
                                 (t.Fields(3).IsNull() || agora <= t.Fields(3).AsDateTime());
            preco = promocao > Currency(0) && vigente ? promocao : t.Fields(0).AsCurrency();
        }
    }
    if (preco.isZero()) {
        TQuery v(&c.dados);
        v.SetSQL(QStringLiteral("SELECT e.venda, (SELECT pl.descacresi FROM at_planove pl WHERE pl.codigo = :p) FROM %1 e "
                                "WHERE e.codigo = :c")
                     .arg(tConfig::CompraCustoPorFilial() ? SQL_TabelaEstoqueParam() : QStringLiteral(" estoque ")));
        v.Param(QStringLiteral("p"), plano).Param(QStringLiteral("c"), produto);
        if (tConfig::CompraCustoPorFilial()) v.Param(QStringLiteral("codfil"), filial);
        v.Open();
        if (!v.IsEmpty()) {
            const Currency venda = v.Fields(0).AsCurrency();
            preco = venda + venda * v.Fields(1).AsCurrency() / Currency(100);
        }
    }
    c.SetSaida(QStringLiteral("@venda"), QVariant::fromValue(preco.rounded(2)));
    c.SetRetorno(QVariant::fromValue(preco.rounded(2)));
}

void estLiberaCodbar(ChamadaRotina &c)
{
    c.Executa(QStringLiteral("DELETE FROM estcod WHERE codigo NOT IN (SELECT codigo FROM estoque)"));
}

} // namespace

QString SQL_SeloSaldo(const QString &codigo, const QString &dia, const QString &mes, const QString &ano, const QString &qtl,
                      const QString &qtd)
{
    // three integers: the code and the day, the store balance, the deposit
    // balance (balances in ten-thousandths), each mixed with the date
    const auto i = [](const QString &e) { return QStringLiteral("CAST(%1 AS INTEGER)").arg(e); };
    // the code is widened first: the generic product 999999 times 3100 does
    // not fit a 32-bit integer on the server
    const QString n1 = QStringLiteral("((CAST(%1 AS BIGINT) * 31 + %2) * 100 + %3)").arg(codigo, i(dia), i(mes));
    const QString n2 = QStringLiteral("CAST(ROUND((%1) * 10000, 0) AS BIGINT) + %2").arg(qtl, i(ano));
    const QString n3 = QStringLiteral("CAST(ROUND((%1) * 10000, 0) AS BIGINT) + %2 * %3").arg(qtd, i(dia), i(mes));
    return QStringLiteral("(CAST(%1 AS VARCHAR(24)) || '.' || CAST(%2 AS VARCHAR(24)) || '.' || CAST(%3 AS VARCHAR(24)))")
        .arg(n1, n2, n3);
}

bool TipoSemEstoque(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("07") || t == QLatin1String("08") || t == QLatin1String("09");
}

void RegistraRotinasEstoque()
{
    RegistraRotina(QStringLiteral("usp_AtuEstoque"),
                   {inteiro("@codigo"), dataHora("@data"), texto("@movto", 3), texto("@docto", 12), numerico("@quant"),
                    numerico("@unitario"), numerico("@descAcres"), texto("@tipo", 1), inteiro("@codUser"),
                    inteiro("@codfil"), texto("@info", 12), inteiro("@estloc"), inteiro("@PK_RAZA", true),
                    inteiro("@lote"), inteiro("@grade"), inteiro("@cor")},
                   atuEstoque);
    RegistraRotina(QStringLiteral("usp_AtuCustoEstoque"), {inteiro("@codigo"), numerico("@custo"), inteiro("@userAtu")},
                   atuCustoEstoque);
    RegistraRotina(QStringLiteral("usp_AtuVendaEstoque"),
                   {inteiro("@codigo"), numerico("@venda"), inteiro("@precific"), inteiro("@userAtu")}, atuVendaEstoque);
    RegistraRotina(QStringLiteral("usp_PegaProduto"), {inteiro("@codigo"), texto("@codbar", 14), inteiro("@codfil")},
                   pegaProduto);
    RegistraRotina(QStringLiteral("usp_PegaPrecoTabProd"),
                   {inteiro("@codprod"), inteiro("@planove"), inteiro("@codfil"), {QStringLiteral("@venda"), TipoParametro::Numerico, 0, true}},
                   pegaPrecoTabProd);
    RegistraRotina(QStringLiteral("usp_EstLiberaCodbar"), {}, estLiberaCodbar);
    RegistraRotina(QStringLiteral("usp_Inventario"), {dataHora("@dt"), inteiro("@codfil"), inteiro("@agrupTipo")},
                   inventario);
}

const ProdutoPostado &UltimoProdutoPostado() { return g_ultimoProduto; }

void GaranteRotinasEstoque()
{
    static std::once_flag once;
    std::call_once(once, [] { RegistraRotinasEstoque(); });
}
