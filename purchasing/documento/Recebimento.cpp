/*
 * Validates, saves and reads back purchase receipts, with the arithmetic, apportionments and tax
 * checks that the entry screens share with the save. SalvarRecebimento is the main path: it checks
 * and asks first, then in one transaction rewrites the header and items, posts stock and costs,
 * updates the linked order and books the entry. Failed checks stop through Aviso, so a step may
 * rely on those before it. Two pieces of state lie outside the receipt: the lots and grades in
 * itensLancados, matched by the item's seq, and the fiscal rule tables, which must be loaded
 * before an entry CFOP is worked out.
 */
#include "purchasing/documento/Recebimento.h"

#include "purchasing/documento/ConsultaCompras.h"
#include "purchasing/documento/PedidosCompra.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/escrituracao/RegrasTabelas.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/nfe/Tributos.h"
#include "registers/dados/Precificacao.h"
#include "stock/posting/Abate.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Lotes.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

// Two workstations saving receipts take turns from the duplicate check to
// the commit.
constexpr qint64 kTravaCompra = qint64(0x434F4D50) << 16;  // "COMP"

const Currency kCem(100);

QVariant m(Currency c) { return QVariant::fromValue(c); }
QString s(const char *t) { return QString::fromUtf8(t); }
QString dinheiro(Currency c) { return CurrToStr2(c); }


// Compares whole entries, so "905" is not found in a list holding "5905". The list is separated by
// semicolons without spaces, because the entries are not trimmed.
bool naLista(const QString &codigo, const char *lista)
{
    return QString::fromLatin1(lista).split(u';').contains(codigo);
}

void exigeValor(Currency valor, const char *rotulo)
{
    if (valor.isZero()) Aviso(QStringLiteral("Favor informar o campo \"%1\".").arg(QString::fromUtf8(rotulo)));
}

// The setting has three outcomes: blank counts as "FALSE", "TRUE" switches to the rules by CFOP,
// and any other text makes postaEstoque post nothing and checaLoteGrade ask for no lot.
QString controleDepFechado()
{
    const QString v = LeConfig(QStringLiteral("ControleDepFechado")).trimmed().toUpper();
    return v.isEmpty() ? QStringLiteral("FALSE") : v;
}

// A duplicate has the same reference, supplier and series. Cancelled purchases do not count, and
// the receipt's own code is left out so that it can be saved again. A new receipt comes here with
// code 0 the first time and with its new number the second.
void checaDuplicado(const tRecebimento &r, const QString &refcia, const QString &serie)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM compra WHERE refcia = :r AND fornec = :f AND TRIM(serie) = :s AND "
                                "COALESCE(posicao, '') <> 'C' AND codigo <> :c"),
                 {{QStringLiteral("r"), refcia},
                  {QStringLiteral("f"), r.fornec},
                  {QStringLiteral("s"), serie},
                  {QStringLiteral("c"), r.codigo}},
                 &q);
    if (q.Fields(0).AsInteger() > 0) Aviso(QStringLiteral("Documento de compra já cadastrado."));
}

QString textoItem(const tItemRecebimento &it) { return QStringLiteral("%1.%2").arg(it.codprod).arg(it.nome.trimmed()); }

// Lots are demanded only when lot control is on, the product is marked for lots and the
// closed-deposit setting asks for them; a fiscal adjustment is exempt. Grade and colour, when
// switched on, are demanded of each item whatever the product. An item with no entry in
// itensLancados counts as having none.
void checaLoteGrade(const tRecebimento &r, const tItemRecebimento &it, const QString &cdf)
{
    if (tConfig::EST_LOTE() && !r.ajusteFiscal) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT lote FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), it.codprod}}, &q);
        bool exige = false;
        if (cdf == QLatin1String("FALSE")) exige = true;
        else if (cdf == QLatin1String("TRUE")) exige = !naLista(it.cfop.trimmed(), "5905;5906;5923;6923");
        if (!q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("1") && exige) {
            const int i = est_IndiceItemLanc(it.seq);
            if (i < 0 || itensLancados().at(i).lotes.isEmpty())
                Aviso(QStringLiteral("Lote não informado para o item %1.").arg(textoItem(it)));
        }
    }
    if (tConfig::Est_GradeCor()) {
        const int i = est_IndiceItemLanc(it.seq);
        if (i < 0 || itensLancados().at(i).gradesCor.isEmpty())
            Aviso(QStringLiteral("Grade/Cor não informado para o item %1.").arg(textoItem(it)));
    }
}

// The posting text of an item: the location number with stock by location,
// else the stock side.
QString localItem(const tRecebimento &r, const tItemRecebimento &it)
{
    if (!tConfig::EST_QUANTLOC()) return r.estoque;
    const QString l = it.local.trimmed();
    if (l.isEmpty()) return QStringLiteral("0");
    // Only the part before the first point counts: "3.Fundos" gives "3". Text that does not start
    // with a number before the point gives "0", the same as a blank location.
    return QString::number(l.section(u'.', 0, 0).trimmed().toInt());
}

// Decides whether and how an item enters stock. With the setting at "FALSE" it posts unless
// naoAtuEstoque is set; at "TRUE" it posts even then, except for CFOP 5906, 5923 and 6923; with
// other values it returns at once. The cost is gated separately by atualizaCustoDoItem, so one may
// change without the other.
void postaEstoque(const tRecebimento &r, const tItemRecebimento &it, const QString &refcia, const QString &local,
                  const tCustoUnitarioItem &cu, const QString &cdf, const QDateTime &agora)
{
    const QString cfop = it.cfop.trimmed();
    const bool cdfLigado = cdf == QLatin1String("TRUE");
    if (!cdfLigado && (r.naoAtuEstoque || cdf != QLatin1String("FALSE"))) return;
    if (cdfLigado && naLista(cfop, "5906;5923;6923")) return;
    const QString info = QString::number(r.codigo);
    const int usuario = SessaoAtual().codUsuario;
    auto posta = [&](Currency quant, int grade, int cor, int lote) {
        est_AtuEstoque(it.codprod, QStringLiteral("CO"), refcia, agora, quant, grade, cor, lote, cu.unitario, Currency(),
                       local, usuario, info);
    };
    if (cdfLigado && cfop == QLatin1String("5905")) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT MIN(codigo) FROM estlote"), &q);
        // MIN over an empty table still returns one row, holding null, so both cases are tested
        // and lot 0 is used when no lot exists.
        posta(it.quant, 0, 0, q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
        return;
    }
    // Lots win over grades, and each is posted with its own quantity. Only an item with neither
    // uses the quantity in base units, so 10 packs with factor 12 post 120 in a single movement.
    const int i = est_IndiceItemLanc(it.seq);
    if (i >= 0 && !itensLancados().at(i).lotes.isEmpty()) {
        for (const b_LoteItem &l : itensLancados().at(i).lotes) posta(l.quantidade, 0, 0, l.codigo);
    } else if (i >= 0 && !itensLancados().at(i).gradesCor.isEmpty()) {
        for (const b_GradesCorItem &g : itensLancados().at(i).gradesCor) posta(g.quantidade, g.grade, g.cor, 0);
    } else {
        posta(cu.quantidade, 0, 0, 0);
    }
}

// Columns and values are two lists paired by position, and the placeholders p0, p1 and so on come
// from the same index. A new column therefore needs its value at the same place in the other list;
// otherwise the values after it land in the wrong columns.
void gravaCabecalho(const tRecebimento &r, const QString &refcia, const QString &posicao, const QString &serie,
                    const QVariant &fcRegFrete, const QVariant &precificUser, const QVariant &precificDt, const QDateTime &agora)
{
    const bool temChave = r.modelo == QLatin1String("55");
    QStringList colunas{QStringLiteral("codigo"),    QStringLiteral("refcia"),     QStringLiteral("posicao"),
                        QStringLiteral("emissao"),   QStringLiteral("dtentrada"),  QStringLiteral("serie"),
                        QStringLiteral("fornec"),    QStringLiteral("valor"),      QStringLiteral("pagto"),
                        QStringLiteral("fretec"),    QStringLiteral("ratfretec"),  QStringLiteral("freten"),
                        QStringLiteral("seguro"),    QStringLiteral("ipi"),        QStringLiteral("baseicms"),
                        QStringLiteral("valoricms"), QStringLiteral("basesubst"),  QStringLiteral("valorsubst"),
                        QStringLiteral("outros"),    QStringLiteral("useratu"),    QStringLiteral("estoque"),
                        QStringLiteral("npedido"),   QStringLiteral("desconto"),   QStringLiteral("icmsret"),
                        QStringLiteral("codfil"),    QStringLiteral("valortot"),   QStringLiteral("crt"),
                        QStringLiteral("chavenfe"),  QStringLiteral("valorfcp"),   QStringLiteral("pis"),
                        QStringLiteral("cofins"),    QStringLiteral("outroscustos"), QStringLiteral("obs"),
                        QStringLiteral("atucustoitem"), QStringLiteral("supfornecped")};
    QVariantList valores{r.codigo,
                         refcia,
                         posicao,
                         QDateTime(r.emissao, QTime(0, 0)),
                         QDateTime(r.dtEntrada, QTime(0, 0)),
                         serie,
                         r.fornec,
                         m(r.valorItens),
                         r.pagto.left(1),
                         m(r.freteC),
                         r.ratFrete.left(1),
                         m(r.freteN),
                         m(r.seguro),
                         m(r.ipi),
                         m(r.baseIcms),
                         m(r.valorIcms),
                         m(r.baseSubst),
                         m(r.valorSubst),
                         m(r.outros),
                         SessaoAtual().codUsuario,
                         tConfig::EST_QUANTLOC() ? QString() : r.estoque.left(1),
                         r.pedido > 0 ? QVariant(r.pedido) : QVariant(QMetaType(QMetaType::Int)),
                         m(r.desconto),
                         m(r.icmsRet),
                         SessaoAtual().codFilial,
                         m(r.valorTot),
                         QString::number(r.crt < 1 || r.crt > 3 ? 1 : r.crt),
                         temChave ? r.chave.trimmed() : QString(),
                         m(r.valorFcp),
                         m(r.pis),
                         m(r.cofins),
                         m(r.outrosCustos),
                         r.obs,
                         r.naoAtuCusto ? QStringLiteral("0") : QStringLiteral("1"),
                         r.supervisorFornecedor > 0 ? QVariant(r.supervisorFornecedor)
                                                    : QVariant(QMetaType(QMetaType::Int))};
    // These columns are written only when the caller passes a valid value. They come from the old
    // row, which the save has deleted by now, and leaving them out here would lose the freight
    // link and the pricing mark.
    if (fcRegFrete.isValid()) {
        colunas << QStringLiteral("fc_regfrete");
        valores << fcRegFrete;
    }
    if (precificUser.isValid()) {
        colunas << QStringLiteral("precificuser") << QStringLiteral("precificdt");
        valores << precificUser << precificDt;
    }
    ParametrosSql p;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString nome = QStringLiteral("p%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        p.append({nome, valores.at(i)});
    }
    // The status time is the one used for the stock movements of the same save, so it is received
    // as a parameter and not read from the clock here.
    p.append({QStringLiteral("agora"), agora});
    SQL_Executa(QStringLiteral("INSERT INTO compra (%1, dtstatus) VALUES (%2, :agora)")
                    .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                p);
}

// What the save reads of each product once: its purchase packing factor
// and its type.
struct tProdutoRecebido
{
    Currency fator;
    QString tipo;
};
// Reads the products in one query for the whole receipt. A product on several lines only repeats
// its code in the IN list. One that is not in the register is absent from the result, and value()
// then gives a zero factor and a blank type.
QHash<int, tProdutoRecebido> produtosDosItens(const QList<tItemRecebimento> &itens)
{
    QHash<int, tProdutoRecebido> produtos;
    QStringList marcas;
    ParametrosSql p;
    for (const auto &it : itens) {
        const QString nome = QStringLiteral("p%1").arg(p.size());
        marcas << QLatin1Char(':') + nome;
        p.append({nome, it.codprod});
    }
    // An empty IN list is not valid SQL, so the query is skipped.
    if (marcas.isEmpty()) return produtos;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, fatorc, tipo FROM estoque WHERE codigo IN (%1)").arg(marcas.join(u',')), p, &q);
    for (; !q.Eof(); q.Next())
        produtos.insert(q.Fields(0).AsInteger(), tProdutoRecebido{q.Fields(1).AsCurrency(), q.Fields(2).AsString()});
    return produtos;
}

// The entry CFOP of an item by the rule tables last read (CarregaRegrasFiscais).
int cfopDestino(const QString &tipo, const tItemRecebimento &item, const QString &ufFornecedor)
{
    // The rule of the product's type comes first, and Tributo 3 picks its CFOP for other
    // operations. Only when that gives 0 does the rule of the item's own CFOP decide.
    const tRegistroTipo regra = escritRegrasTipo().Localizar(tipo);
    int cfop = regra.Tributo == 3 ? regra.CfopOutros : regra.CfopTributado;
    if (cfop == 0) cfop = escritRegrasCfop().Localizar(item.cfop.trimmed().toInt()).CfopDestino;
    // Rules may hold just the last three digits, and the supplier's state supplies the first: 102
    // becomes 1102 within the establishment's state and 2102 outside it. A four-digit value stays
    // as it is, and 0 stays 0 when no rule applies.
    if (cfop > 0 && cfop < 1000)
        cfop += ufFornecedor.trimmed().toUpper() == SessaoAtual().inicio.estado.trimmed().toUpper() ? 1000 : 2000;
    return cfop;
}

// The columns of an icompra row, in the order itemLinha gives the values.
const QStringList &colunasItem()
{
    static const QStringList c = QStringLiteral(
                                     "seq, codigo, codprod, quant, unitario, fator, frete, desconto, outros, cst, basecalc, icms, "
                                     "ipi, vipi, precific, codre, codre_auto, cfop, icmprod, cstprod, cfop_dest, localdep, basest, "
                                     "aliqst, fc_descrateio, desc_comp, seguro, custo, mvast, valorfcp, vpis, reduc_icms, "
                                     "reduc_icmsst, vcofins, percdiferimento, valordiferimento")
                                     .split(QStringLiteral(", "));
    return c;
}

// Turns one item into an icompra row. The values must keep the exact order of colunasItem, since
// insereLinhas pairs them by index. The sale tax goes through fisco_CheckCodTributo here and back
// through fisco_CheckDescTributo in CarregaRecebimento, so the two have to change together.
QVariantList itemLinha(const tRecebimento &r, const tItemRecebimento &it, int seq, int cfopDestino, Currency custo)
{
    // Without stock by location the row stores -1, which CarregaRecebimento reads as no location.
    // With it, a blank location is stored as 0.
    QVariant local = -1;
    if (tConfig::EST_QUANTLOC()) local = it.local.trimmed().section(u'.', 0, 0).trimmed().toInt();
    return {seq,
            r.codigo,
            it.codprod,
            m(it.quant),
            m(it.unitario),
            m(it.fator),
            m(it.frete),
            m(it.descPerc),
            m(it.outros),
            it.cst.trimmed(),
            m(it.baseIcms),
            m(it.aliqIcms),
            m(it.ipiPerc),
            m(it.vIpi),
            0,
            it.codre.trimmed(),
            it.codreAuto.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
            it.cfop.trimmed().toInt(),
            it.icmsVenda.trimmed(),
            fisco_CheckCodTributo(it.cstVenda.trimmed()),
            cfopDestino,
            local,
            m(it.baseSt),
            m(it.aliqSt),
            0,
            it.descComp.trimmed().left(60),
            m(it.seguro),
            m(custo),
            m(it.mvaSt),
            m(it.valorFcp),
            m(it.vPis),
            m(it.reducIcms),
            m(it.reducSt),
            m(it.vCofins),
            m(it.percDif),
            m(it.valorDif)};
}

// Rows written a few dozen at a time, one INSERT each.
void insereLinhas(const QString &tabela, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    // Bounds the parameters of a statement: with the 36 columns of icompra, 40 rows make 1440. A
    // receipt of 85 items goes out as 40, 40 and 5 rows. The names restart with each statement,
    // running from l0c0 to l39c35 in a full one.
    constexpr qsizetype kLote = 40;
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += kLote) {
        const qsizetype n = std::min(kLote, linhas.size() - inicio);
        QStringList valores;
        ParametrosSql p;
        p.reserve(n * colunas.size());
        for (qsizetype l = 0; l < n; ++l) {
            QStringList marcas;
            const QVariantList &linha = linhas.at(inicio + l);
            for (qsizetype c = 0; c < colunas.size(); ++c) {
                const QString nome = QStringLiteral("l%1c%2").arg(l).arg(c);
                marcas << QLatin1Char(':') + nome;
                p.append({nome, linha.at(c)});
            }
            valores << QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                        .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                    p);
    }
}

// The product's purchase packing follows the item.
void atualizaFatorCompra(const tItemRecebimento &it, QHash<int, tProdutoRecebido> &produtos)
{
    // Compares with the factor in the map and writes only on a difference, so an unchanged packing
    // leaves no log entry.
    const Currency anterior = produtos.value(it.codprod).fator;
    if (anterior == it.fator) return;
    SQL_Executa(QStringLiteral("UPDATE estoque SET fatorc = :f WHERE codigo = :c"),
                {{QStringLiteral("f"), m(it.fator)}, {QStringLiteral("c"), it.codprod}});
    est_GravaLogCad(it.codprod, QStringLiteral("ESTOQUE"), QStringLiteral("fatorc"), CurrToStr2(anterior, 3), CurrToStr2(it.fator, 3));
    // Keeps the map in step with the table, so that a later line of the same product compares with
    // this factor and does not update and log it again.
    produtos[it.codprod].fator = it.fator;
}

// The cost stays untouched when the receipt does not update stock or cost, when the payment code
// starts with "B", or when the item's CFOP is 5152. The last is judged per item, so one receipt
// can mix both cases.
bool atualizaCustoDoItem(const tRecebimento &r, const tItemRecebimento &it)
{
    return !r.naoAtuEstoque && r.pagto.left(1) != QLatin1String("B") && !r.naoAtuCusto && it.cfop.trimmed() != QLatin1String("5152");
}

// The setting works in reverse: "TRUE" turns the sale taxes off, and a blank or any other value
// leaves them on.
bool aplicaTributosVenda() { return LeConfig(QStringLiteral("Compra_InativarAplicVnd")).trimmed().toUpper() != QLatin1String("TRUE"); }

// The sale taxes the items give their products ("" keeps the product's own);
// one UPDATE per distinct pair, for products that each come once.
void atualizaTributosVenda(const QList<const tItemRecebimento *> &itens)
{
    // Groups the products by the pair they receive, so three products with the same tax and rate
    // need one UPDATE. The map runs in key order and not in item order, which is why a product
    // must not come twice: with two different pairs, the later line would not be sure to win.
    QMap<std::pair<QString, QString>, QStringList> grupos;
    for (const tItemRecebimento *it : itens) {
        const QString tributo = it->cstVenda.trimmed(), aliquota = it->icmsVenda.trimmed();
        if (tributo.isEmpty() && aliquota.isEmpty()) continue;
        grupos[{tributo, aliquota}] << QString::number(it->codprod);
    }
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
        const auto &[tributo, aliquota] = g.key();
        ParametrosSql p;
        if (!tributo.isEmpty()) p.append({QStringLiteral("t"), fisco_CheckCodTributo(tributo)});
        if (!aliquota.isEmpty()) p.append({QStringLiteral("a"), aliquota.toInt()});
        // A blank half of the pair assigns the column to itself, and its parameter is added only
        // when the placeholder is in the text. Pairs with both halves blank were skipped above.
        SQL_Executa(QStringLiteral("UPDATE estoque SET icms_sai = %1, aliquota = %2 WHERE codigo IN (%3)")
                        .arg(tributo.isEmpty() ? QStringLiteral("icms_sai") : QStringLiteral(":t"),
                             aliquota.isEmpty() ? QStringLiteral("aliquota") : QStringLiteral(":a"), g.value().join(u',')),
                    p);
    }
}

// Stock, cost, sale taxes and slaughter yield of one finalised item.
void efeitosDoItem(const tRecebimento &r, const tItemRecebimento &it, const QString &refcia, const QString &cdf,
                   const QDateTime &agora, Currency novoCusto)
{
    const tCustoUnitarioItem cu = CustoUnitarioItem(it);
    const QString local = localItem(r, it);
    // The catch only names the product to the user. The exception goes on, because
    // SalvarRecebimento must not reach its commit after a partial posting.
    try {
        postaEstoque(r, it, refcia, local, cu, cdf, agora);
        // icompra.custo went in with the row
        if (atualizaCustoDoItem(r, it)) est_AtuCustoEstoque(it.codprod, novoCusto);
    } catch (...) {
        MsgInformacao(QStringLiteral("Falha a atualizar o estoque ou custo de %1.").arg(textoItem(it)));
        throw;
    }
    if (aplicaTributosVenda()) atualizaTributosVenda({&it});
    if (LeConfig(QStringLiteral("EstRendimentoBovino")).trimmed().toUpper() == QLatin1String("TRUE"))
        est_GeraMovAbate(it.codprod, local, cu.quantidade, r.codigo, cu.unitario, r.fornec);
}

// The items' effects in stretches in which no product comes twice: each
// item's stock posting in turn, then the stretch's costs and sale taxes at
// once. A product's second line starts a new stretch, so its posting finds
// the cost its first line left, as one item at a time would. With costs per
// branch or the slaughter yield, one item at a time. The postings are
// announced first with the document's products.
void efeitosDosItens(const tRecebimento &r, const QString &refcia, const QString &cdf, const QDateTime &agora,
                     const QHash<int, tCustoCompra> &custos)
{
    QList<int> doDocumento;
    for (const tItemRecebimento &it : r.itens) doDocumento << it.codprod;
    est_AnunciaPostagens(doDocumento, QStringLiteral("CO"), agora);
    if (tConfig::CompraCustoPorFilial() || LeConfig(QStringLiteral("EstRendimentoBovino")).trimmed().toUpper() == QLatin1String("TRUE")) {
        for (const tItemRecebimento &it : r.itens) efeitosDoItem(r, it, refcia, cdf, agora, custos.value(it.codprod).unitario);
        return;
    }
    const bool tributos = aplicaTributosVenda();
    QList<const tItemRecebimento *> trecho;
    QSet<int> produtos;
    // Closes a stretch: costs first, then sale taxes, then both collections are emptied for the
    // next one. The stretch holds pointers into r.itens, so that list must not change while this
    // runs. A failure here concerns the whole stretch, and the message therefore names all its
    // items.
    const auto fecha = [&] {
        QList<QPair<int, Currency>> novos;
        for (const tItemRecebimento *it : trecho)
            if (atualizaCustoDoItem(r, *it)) novos.append({it->codprod, custos.value(it->codprod).unitario});
        try {
            if (!novos.isEmpty()) est_AtuCustosEstoque(novos);
        } catch (...) {
            QStringList nomes;
            for (const tItemRecebimento *it : trecho) nomes << textoItem(*it);
            MsgInformacao(QStringLiteral("Falha a atualizar o estoque ou custo de %1.").arg(nomes.join(QStringLiteral(", "))));
            throw;
        }
        if (tributos) atualizaTributosVenda(trecho);
        trecho.clear();
        produtos.clear();
    };
    for (const tItemRecebimento &it : r.itens) {
        // The close comes before the posting of the repeated product. With products A, B, A, the
        // costs of A and B are written first, and the second A then starts a stretch of its own.
        if (produtos.contains(it.codprod)) fecha();
        try {
            postaEstoque(r, it, refcia, localItem(r, it), CustoUnitarioItem(it), cdf, agora);
        } catch (...) {
            MsgInformacao(QStringLiteral("Falha a atualizar o estoque ou custo de %1.").arg(textoItem(it)));
            throw;
        }
        trecho << &it;
        produtos.insert(it.codprod);
    }
    // The last stretch has no repeated product to close it, so without this call its costs and
    // sale taxes would never be written.
    fecha();
}

// The purchase cost of each product as the pricing composes it from the
// receipt's lines.
QHash<int, tCustoCompra> custosDoRecebimento(const tRecebimento &r)
{
    // Hands the receipt's value, freight and other costs to the pricing along with the lines. The
    // result is keyed by product, so two lines of the same product share one cost, both in their
    // icompra rows and in the register.
    tCustosDaNota nota;
    nota.valorNota = r.valorItens;
    nota.outrosCustos = r.outrosCustos;
    nota.freteC = r.freteC;
    nota.rateio = r.ratFrete.left(1).toUpper();
    QList<tLinhaCustoCompra> linhas;
    for (const auto &it : r.itens)
        linhas << tLinhaCustoCompra{it.codprod, it.quant, it.unitario, it.descPerc, it.fator, it.outros, it.seguro, it.frete,
                                    it.vIpi, it.baseSt, it.aliqSt, it.valorFcp};
    return CustosDaCompra(nota, linhas);
}

}  // namespace

// --- arithmetic ---------------------------------------------------------------------

Currency SubtotalItem(const tItemRecebimento &item)
{
    // The discount comes off before the cut to cents, and the cut drops digits instead of
    // rounding: 3 x 1.333 = 3.999 gives 3.99. The receipt's item total rounds the same line to
    // 4.00, so the two are not interchangeable.
    Currency v = item.quant * item.unitario;
    if (!item.descPerc.isZero()) v -= v * item.descPerc / kCem;
    return v.truncated(2);
}

Currency ValorIcmsItem(const tItemRecebimento &item)
{
    // In a three-digit CST the code follows the origin digit, hence position 1. For code 51 the
    // deferred part is not due: base 1000 at 18% with 60 deferred gives 120.
    Currency v = item.baseIcms * item.aliqIcms / kCem;
    if (item.cst.trimmed().mid(1, 2) == QLatin1String("51")) v -= item.valorDif;
    return v;
}

QString TributacaoItem(const tItemRecebimento &item)
{
    // Code "1" with the automatic mark reads "Tributado+". An unknown code leaves the text blank,
    // or just the plus sign.
    const QString op = item.codre.trimmed();
    QString t;
    if (op == QLatin1String("1")) t = QStringLiteral("Tributado");
    else if (op == QLatin1String("2")) t = QStringLiteral("Isento");
    else if (op == QLatin1String("3")) t = QStringLiteral("Outros");
    if (item.codreAuto.trimmed() == QLatin1String("1")) t += u'+';
    return t;
}

Currency ValorStItem(const tItemRecebimento &item) { return (item.baseSt * item.aliqSt / kCem).rounded(2); }

namespace {

// The items' sums (every total but `total`); the check at F7 takes each
// item's IPI to cents before adding, the strip adds them as they are.
tTotaisRecebimento somaDosItens(const tRecebimento &r, bool ipiEmCentavos)
{
    // Gross value and discount are rounded separately on each line before being added: 3 x 1.333
    // with 10% adds 4.00 to the items and 0.40 to the discount. The ICMS is added unrounded, and
    // `total` stays zero for the caller to fill.
    tTotaisRecebimento t;
    for (const auto &it : r.itens) {
        const Currency linha = it.quant * it.unitario;
        t.itens += linha.rounded(2);
        t.desconto += (linha * it.descPerc / kCem).rounded(2);
        t.outros += it.outros;
        t.seguro += it.seguro;
        t.frete += it.frete;
        t.baseIcms += it.baseIcms;
        t.valorIcms += ValorIcmsItem(it);
        t.baseSt += it.baseSt;
        t.valorSt += ValorStItem(it);
        t.ipi += ipiEmCentavos ? it.vIpi.rounded(2) : it.vIpi;
        t.fcp += it.valorFcp;
        t.pis += it.vPis;
        t.cofins += it.vCofins;
    }
    t.quantidadeItens = int(r.itens.size());
    return t;
}

}  // namespace

tTotaisRecebimento TotalizaRecebimento(const tRecebimento &r)
{
    tTotaisRecebimento t = somaDosItens(r, false);
    // Items, IPI and FCP come from the lines, while insurance, other charges, ST, freight,
    // withheld ICMS and discount come from the header as entered. The header amounts thus count in
    // the total even before they are spread over the items.
    t.total = t.itens + t.ipi + t.fcp + r.seguro + r.outros + r.valorSubst + r.freteN + r.icmsRet - r.desconto;
    return t;
}

// Works from the header fields alone, so it reflects what was typed even when the items are
// missing or do not yet add up.
Currency TotalNotaProposto(const tRecebimento &r)
{
    return r.valorItens + r.ipi + r.seguro + r.outros + r.valorSubst + r.freteN + r.icmsRet - r.desconto;
}

// Brings the line to base units and divides its full cost by them: 10 boxes at 24.00 with factor
// 12 and 12.00 of IPI give (240 + 12) / 120 = 2.10. A zero factor counts as 1. A zero quantity
// leaves the unit cost at zero and skips the division.
tCustoUnitarioItem CustoUnitarioItem(const tItemRecebimento &item)
{
    tCustoUnitarioItem c;
    c.codprod = item.codprod;
    const Currency fator = item.fator.isZero() ? Currency(1) : item.fator;
    c.quantidade = item.quant * fator;
    if (!c.quantidade.isZero())
        c.unitario = ((SubtotalItem(item) + ValorStItem(item) + item.vIpi + item.outros + item.seguro + item.frete +
                       item.valorFcp) /
                      c.quantidade)
                         .rounded(4);
    return c;
}

// --- the item dialog ------------------------------------------------------------------------

tSubtotalEdicao SubtotalEdicaoItem(Currency quant, Currency unitario, Currency desconto, bool emPercentual)
{
    // Accepts the discount as a percentage or as an amount, but returns it as a percentage in both
    // cases, since that is what the item keeps. An amount of 5 on a gross value of 200 gives a
    // subtotal of 195 and 2.5%.
    tSubtotalEdicao r;
    const Currency bruto = (unitario * quant).rounded(4);
    r.subtotal = bruto;
    r.descPerc = emPercentual ? desconto : Currency();
    if (!desconto.isZero()) {
        if (emPercentual) {
            r.subtotal = bruto * (Currency(1) - desconto / kCem);
        } else {
            r.subtotal = bruto - desconto;
            // A zero gross value has no percentage, so the division is skipped; a positive amount
            // then makes the subtotal negative and is refused below.
            if (!bruto.isZero()) r.descPerc = (desconto * kCem / bruto).rounded(4);
        }
    }
    // Tested on the result, so one check covers both forms: a percentage above 100 and an amount
    // above the gross value.
    if (r.subtotal < Currency()) Aviso(QStringLiteral("Desconto informado é inválido."));
    return r;
}

// For CST ending in 51 the deferred share is rounded to cents and then taken off: base 1000 at 18%
// is 180, a deferral of 33.33% is 59.99, and 120.01 remains. Other codes leave valorDif at zero.
tIcmsEdicao IcmsEdicaoItem(const QString &cst, Currency base, Currency aliq, Currency percDif)
{
    tIcmsEdicao r;
    r.valorIcms = base * aliq / kCem;
    if (cst.trimmed().right(2) == QLatin1String("51")) {
        r.valorDif = (r.valorIcms * percDif / kCem).rounded(2);
        r.valorIcms -= r.valorDif;
    }
    return r;
}

// With CRT 3 the last two CST digits decide. Codes 30, 40, 41, 50 and 60 need neither base nor
// rate, 20, 51 and 90 may leave them at zero, and the others need both; 00 also needs a base no
// smaller than the subtotal. With another CRT only codes 101 and 201 are held to a base and a
// rate. The IPI check at the end applies in both cases.
void ChecaTributosItem(const tItemRecebimento &it, int crt, Currency subtotal)
{
    const QString cst = soNumero(it.cst);
    if (crt == 3) {
        const QString d = cst.right(2);
        if (!naLista(d, "30;40;41;50;60")) {
            if (d == QLatin1String("00")) {
                if (subtotal > it.baseIcms)
                    Aviso(s("Quando as últimas 2 casas do CST do item é \"00\", a Base de Cálculo do ICMS não deve ser menor à soma "
                            "do valor do item ou maior que operação."));
                if (it.aliqIcms.isZero())
                    Aviso(s("Quando as últimas 2 casas do CST do item é \"00\", a Alíquota do ICMS deve ser informada."));
            }
            if ((it.baseIcms.isZero() || it.aliqIcms.isZero()) && !naLista(d, "20;51;90"))
                Aviso(QStringLiteral("A Base de Cálculo e Alíquota de ICMS devem ser informados."));
        }
    } else if ((cst == QLatin1String("101") || cst == QLatin1String("201")) &&
               (it.baseIcms <= Currency() || it.aliqIcms <= Currency())) {
        Aviso(s("O CSOSN 101 ou 201, quando informado, deve vir acompanhado pela Base de Cálculo e Alíquota do ICMS para "
                "liberação do crédito."));
    }
    if (it.vIpi > Currency() && it.ipiPerc <= Currency()) Aviso(QStringLiteral(" Informe o valor da aliquota do IPI."));
}

// Names the item for messages, counting from 1: index 0 with product 15 and name "Arroz" gives
// "item 1 (15 - Arroz)". The index must exist in the list.
QString DescricaoItemRecebimento(const tRecebimento &r, qsizetype indice)
{
    const tItemRecebimento &it = r.itens.at(indice);
    const QString nome = it.nome.trimmed();
    return QStringLiteral("item %1 (%2%3)")
        .arg(indice + 1)
        .arg(it.codprod)
        .arg(nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// Returns the message, or a blank string when the CFOP suits the supplier's state. Only codes
// starting with 5 or 6 are judged. A supplier without a state counts as being outside the
// establishment's.
QString MensagemCfopEstado(const QString &cfop, const QString &ufFornecedor)
{
    const QString estado = SessaoAtual().inicio.estado.trimmed().toUpper();
    const QString uf = ufFornecedor.trimmed().toUpper();
    if (cfop.startsWith(u'5') && uf != estado)
        return QStringLiteral("CFOP disponível para fornecedores do mesmo estado do estabelecimento (%1).").arg(estado);
    if (cfop.startsWith(u'6') && uf == estado)
        return QStringLiteral("CFOP disponível para fornecedores fora do estado do estabelecimento.");
    return QString();
}

void PropoeTributosItem(tItemRecebimento &it, const QList<tItemRecebimento> &itens, int atual, int crt,
                        const QString &ufFornecedor)
{
    // Once either field has content nothing is proposed, so a value already typed is never
    // overwritten.
    if (!it.cfop.trimmed().isEmpty() || !it.cst.trimmed().isEmpty()) return;
    // With items already entered, the proposal follows them without reading the product: the CFOP
    // comes from the last item, while CST and rate come from the item at `atual`. If that index is
    // out of range, only the CFOP is filled.
    if (!itens.isEmpty()) {
        it.cfop = itens.last().cfop;
        if (atual >= 0 && atual < itens.size()) {
            it.cst = itens.at(atual).cst;
            it.aliqIcms = itens.at(atual).aliqIcms;
        }
        return;
    }
    if (it.codprod <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT origem, icms_sai FROM ") + SQL_TabelaEstoque() + QStringLiteral(" e WHERE e.codigo = :c"),
                 {{QStringLiteral("c"), it.codprod}}, &q);
    if (q.IsEmpty()) return;
    // the origin as one digit: the old letters "N" (national) and "I"
    // (imported) are 0 and 1
    QString origem = q.Fields(0).AsString().trimmed().toUpper();
    if (origem == QLatin1String("I"))
        origem = QStringLiteral("1");
    else if (origem.size() != 1 || origem.at(0) < u'0' || origem.at(0) > u'8')
        origem = QStringLiteral("0");
    const QString regime = q.Fields(1).AsString().trimmed().toUpper();
    const bool substituicao = regime == QLatin1String("F") || !naLista(regime, "T;I;N");
    if (crt == 3) {
        // An unknown regime gives a fixed "060", whatever the origin. Known ones put the origin
        // digit in front: origin "I" with regime T gives "100", and origin 0 with regime F gives
        // "060".
        if (!naLista(regime, "T;I;N;F"))
            it.cst = QStringLiteral("060");
        else
            it.cst = origem + (regime == QLatin1String("T")   ? QStringLiteral("00")
                               : regime == QLatin1String("I") ? QStringLiteral("40")
                               : regime == QLatin1String("N") ? QStringLiteral("41")
                                                              : QStringLiteral("60"));
    } else {
        it.cst = regime == QLatin1String("T")   ? QStringLiteral("102")
                 : regime == QLatin1String("I") ? QStringLiteral("300")
                 : regime == QLatin1String("N") ? QStringLiteral("400")
                                                : QStringLiteral("500");
    }
    const bool mesmoEstado = ufFornecedor.trimmed().toUpper() == SessaoAtual().inicio.estado.trimmed().toUpper();
    it.cfop = substituicao ? (mesmoEstado ? QStringLiteral("5405") : QStringLiteral("6404"))
                           : (mesmoEstado ? QStringLiteral("5102") : QStringLiteral("6102"));
}

// The achou flag tells a product that does not exist from one whose fields are zero or blank;
// without it both would look the same to the caller.
tProdutoItemEdicao ProdutoDoItemEdicao(int codprod)
{
    tProdutoItemEdicao r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT custo, icms_sai, aliquota, tipo, fatorc, lote FROM estoque WHERE codigo = :c"),
                 {{QStringLiteral("c"), codprod}}, &q);
    if (q.IsEmpty()) return r;
    r.achou = true;
    r.custo = q.Fields(0).AsCurrency();
    r.icmsSai = q.Fields(1).AsString().trimmed();
    r.aliquota = q.Fields(2).AsInteger();
    r.tipo = q.Fields(3).AsString().trimmed();
    r.fatorc = q.Fields(4).AsCurrency();
    r.lote = q.Fields(5).AsString().trimmed() == QLatin1String("1");
    return r;
}

// The rate is cleared before the query, so a missing code leaves zero and not the caller's old
// value. Only the return value tells that case from a registered rate of zero.
bool AliquotaIcmsDoCodigo(int codigo, Currency &aliquota)
{
    aliquota = Currency();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT valor FROM aliquota WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return false;
    aliquota = q.Fields(0).AsCurrency();
    return true;
}

// --- apportionments ---------------------------------------------------------------------

namespace {

// The gross line value with the same rounding as the receipt's item total, so the bases used for
// the apportionments add up to that total.
Currency linhaItem(const tItemRecebimento &it) { return (it.quant * it.unitario).rounded(2); }

void exigeItens(const tRecebimento &r)
{
    if (r.itens.isEmpty()) Aviso(QStringLiteral("Registro de itens vazio."));
}

// Spreads a header amount by each line's share of valorItens and writes it to the field that
// `campo` points to. An amount of 30 on items of 300 gives factor 0.1, so a line of 100 gets
// 10.00. With valorItens at zero nothing is changed, so the header total has to be filled
// beforehand.
void rateiaPorValor(tRecebimento &r, Currency valor, Currency tItemRecebimento::*campo)
{
    if (r.valorItens.isZero()) return;
    const Currency fator = (valor / r.valorItens).rounded(4);
    for (auto &it : r.itens) it.*campo = (linhaItem(it) * fator).rounded(2);
}

}  // namespace

// Gives the items one common percentage instead of amounts: a discount of 15 on items of 300 makes
// 5% on each. The sum is taken from the lines and not from valorItens. A discount equal to the sum
// is refused as well as a larger one.
void RateiaDesconto(tRecebimento &r)
{
    if (r.desconto.isZero()) Aviso(QStringLiteral("Desconto não informado."));
    exigeItens(r);
    Currency soma;
    for (const auto &it : r.itens) soma += linhaItem(it);
    if (soma <= r.desconto)
        Aviso(QStringLiteral("O valor do desconto informado é superior ao total de itens.\nNão é possível atender a solicitação."));
    const Currency perc = (r.desconto / soma * kCem).rounded(4);
    for (auto &it : r.itens) it.descPerc = perc;
}

// Spreads the note's freight by quantity when ratFrete starts with "Q", otherwise by value. The
// last item takes what is left, so the parts add up exactly to freteN: 10.00 over three items of
// quantity 1 gives 3.33, 3.33 and 3.34. When the base is zero the factor stays zero and the last
// item receives the whole freight.
void RateiaFrete(tRecebimento &r)
{
    if (r.freteN.isZero()) Aviso(QStringLiteral("Frete não informado."));
    exigeItens(r);
    Currency fator;
    const bool porQuantidade = r.ratFrete.left(1) == QLatin1String("Q");
    if (porQuantidade) {
        Currency soma;
        for (const auto &it : r.itens) soma += it.quant;
        if (!soma.isZero()) fator = (r.freteN / soma).rounded(4);
    } else if (!r.valorItens.isZero()) {
        fator = (r.freteN / r.valorItens).rounded(4);
    }
    Currency antes;
    for (int i = 0; i < r.itens.size(); ++i) {
        auto &it = r.itens[i];
        if (i == r.itens.size() - 1) {
            it.frete = r.freteN - antes;
        } else {
            it.frete = ((porQuantidade ? it.quant : linhaItem(it)) * fator).rounded(2);
            antes += it.frete;
        }
    }
}

// Unlike RateiaOutros, a zero amount is accepted here; with valorItens filled it clears the
// insurance of the items.
void RateiaSeguro(tRecebimento &r)
{
    exigeItens(r);
    rateiaPorValor(r, r.seguro, &tItemRecebimento::seguro);
}

void RateiaOutros(tRecebimento &r)
{
    if (r.outros.isZero()) Aviso(QStringLiteral("Valor em Outros não informado."));
    exigeItens(r);
    rateiaPorValor(r, r.outros, &tItemRecebimento::outros);
}

// --- reference and key ------------------------------------------------------------------

QString RefciaCompra(const QString &modelo, qint64 numero)
{
    // Pads the number to nine digits: model 55 and number 123 give "55-000000123". The layout is
    // relied on when reading back, where the model is taken from the first two characters and the
    // number from position 3.
    return modelo.left(2) + u'-' + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
}

// References starting with NT and NF carry letters in place of the model, and are read as 99 and
// 01. Anything else returns its first two characters in capitals, unchecked.
QString ModeloDaRefcia(const QString &refcia)
{
    const QString p = refcia.trimmed().left(2).toUpper();
    if (p == QLatin1String("NT")) return QStringLiteral("99");
    if (p == QLatin1String("NF")) return QStringLiteral("01");
    return p;
}

QString tFornecedorCompra::digitos() const { return soNumero(cpfCnpj); }

// A supplier that is not found comes back with codigo 0 and blank fields, without an error. The
// city comes from an outer join, so a supplier with no valid municipality is still returned, and
// the save then reports the address as missing.
tFornecedorCompra CarregaFornecedorCompra(int codigo)
{
    tFornecedorCompra f;
    if (codigo <= 0) return f;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc, c.inscestrg, c.endereco, d.nome, d.uf FROM cliente c "
                                "LEFT JOIN cidades d ON d.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return f;
    f.codigo = q.Fields(0).AsInteger();
    f.nome = q.Fields(1).AsString().trimmed();
    f.cpfCnpj = q.Fields(2).AsString().trimmed();
    f.inscricao = q.Fields(3).AsString().trimmed();
    f.endereco = q.Fields(4).AsString().trimmed();
    f.cidade = q.Fields(5).AsString().trimmed();
    f.uf = q.Fields(6).AsString().trimmed().toUpper();
    return f;
}

// Proposes the first 25 of the key's 44 digits: state (2), year and month (4), CNPJ (14), model 55
// and series (3). For state code 35, March 2024 and series 1 it starts with 352403 and ends with
// 55001. It returns the key unchanged if one was already typed or if a part is missing, including
// a supplier whose document does not have 14 digits.
QString PrefixoChaveAcesso(const QString &chave, const tFornecedorCompra &fornecedor, const QString &serie,
                           const QDate &emissao)
{
    if (!chave.trimmed().isEmpty() || fornecedor.uf.isEmpty() || fornecedor.digitos().size() != 14 ||
        serie.trimmed().isEmpty() || !emissao.isValid())
        return chave;
    const int uf = CodigoIBGEdaUF(fornecedor.uf);
    if (uf <= 0) return chave;
    return QStringLiteral("%1%2%3%4").arg(uf, 2, 10, QLatin1Char('0')).arg(emissao.year() - 2000, 2, 10, QLatin1Char('0'))
               .arg(emissao.month(), 2, 10, QLatin1Char('0')).arg(fornecedor.digitos()) +
           QStringLiteral("55") + QStringLiteral("%1").arg(soNumero(serie).toInt(), 3, 10, QLatin1Char('0'));
}

// Compares the key's parts with the receipt by position: state at 0, issuer at 6, series at 22,
// number at 25 and the check digit last. The length is tested first because the positions rely on
// it. Series 1 must appear as 001 and number 123 as 000000123.
void ChecaChaveAcesso(const QString &chaveDada, const tFornecedorCompra &fornecedor, const QString &serie, qint64 numero)
{
    if (chaveDada.trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Chave NF-e\"."));
    const QString chave = soNumero(chaveDada);
    if (chave.size() != 44) Aviso(QStringLiteral("A Chave da NF-e é composta por 44 dígitos numérico."));
    if (chave.left(2) != QStringLiteral("%1").arg(CodigoIBGEdaUF(fornecedor.uf), 2, 10, QLatin1Char('0')))
        Aviso(QStringLiteral("A Chave da NF-e informada não é válida para o Estado (UF) do fornecedor."));
    const QString isentos = LeConfig(QStringLiteral("Compra_CnpjSemChecagemChave"));
    // The issuer taken from the key is looked up in the configured text. A match waives only the
    // comparison with the supplier's document and the check digit; state, series and number still
    // have to agree.
    const bool isento = !isentos.trimmed().isEmpty() && isentos.contains(chave.mid(6, 14));
    const QString doc = fornecedor.digitos();
    // The document is searched for anywhere in the key and not compared at a position, so an
    // 11-digit CPF is also found within the 14-digit issuer field.
    if ((doc.isEmpty() || !chave.contains(doc)) && !isento)
        Aviso(QStringLiteral("A Chave da NF-e informada não é válida para o CPF/CNPJ nº %1").arg(fornecedor.cpfCnpj.trimmed()));
    if (chave.mid(22, 3) != QStringLiteral("%1").arg(soNumero(serie).toInt(), 3, 10, QLatin1Char('0')))
        Aviso(QStringLiteral("A Chave da NF-e informada não é válida para a Série informada."));
    if (chave.mid(25, 9) != QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')))
        Aviso(QStringLiteral("A Chave da NF-e informada não é válida para o Número da Nota informado."));
    if (!isento && DigitoModulo11(chave.left(43)) != chave.right(1))
        Aviso(QStringLiteral("A Chave da NF-e informada não é válida (Módulo 11)."));
}

// --- taxes ------------------------------------------------------------------------------

void AplicaTotaisDosItens(tRecebimento &r)
{
    // Sums with the IPI in cents, as ChecaTributos does, so the header filled here matches the
    // comparison made at the save.
    const tTotaisRecebimento t = somaDosItens(r, true);
    r.valorItens = t.itens;
    r.baseIcms = t.baseIcms;
    r.valorIcms = t.valorIcms;
    r.baseSubst = t.baseSt;
    r.valorSubst = t.valorSt;
    r.ipi = t.ipi;
    r.valorFcp = t.fcp;
    r.pis = t.pis;
    r.cofins = t.cofins;
    // These three may have been typed from the note before being spread over the items, so the sum
    // only fills them when they are zero. The fields above are always replaced.
    if (r.desconto.isZero()) r.desconto = t.desconto;
    if (r.outros.isZero()) r.outros = t.outros;
    if (r.seguro.isZero()) r.seguro = t.seguro;
    // Must stay the same formula as the last comparison in ChecaTributos, or a total proposed here
    // would be refused there. The freight comes from the header, as it is not summed from the
    // items.
    r.valorTot = r.valorItens + r.valorSubst + r.freteN + r.seguro + r.outros + r.ipi - r.desconto + t.fcp;
}

// Checks in three stages: CFOP against CST, values demanded by the CST, then header against items.
// The first failure stops the save. Model 99 is exempt from all of it.
void ChecaTributos(const tRecebimento &r, int usuario)
{
    if (r.modelo == QLatin1String("99")) return;
    // This pass over the items comes first because the next one reads the CFOP's second digit and
    // last three digits, which a shorter code would not have.
    for (qsizetype i = 0; i < r.itens.size(); ++i)
        if (const QString cfop = r.itens.at(i).cfop.trimmed(); cfop.size() != 4)
            Aviso(QStringLiteral("O código CFOP é inválido.\n%1: CFOP '%2'.").arg(DescricaoItemRecebimento(r, i), cfop));
    for (qsizetype i = 0; i < r.itens.size(); ++i) {
        const tItemRecebimento &it = r.itens.at(i);
        const QString cst = it.cst.trimmed();
        const QString cfop = it.cfop.trimmed();
        if ((r.crt != 1 && cst.endsWith(QLatin1String("90"))) || (r.crt == 1 && cst == QLatin1String("900"))) continue;
        if (naLista(cfop.right(3), "106;117;119;120")) continue;
        const QString trib = fisco_CstTributacao(cst, r.crt, QStringLiteral("E"));
        const QChar d = cfop.at(1);
        // A CFOP whose second digit is 4, such as 5405, demands a CST that resolves to "F", and
        // one with 1, such as 5102, refuses it. Other second digits are not judged.
        if ((d == u'4' && trib != QLatin1String("F")) || (d == u'1' && trib == QLatin1String("F")))
            Aviso(QStringLiteral("A situação tributária declarada (CST ou CSOSN) é inválida para o CFOP informado.\n%1: CST/CSOSN "
                                 "'%2', CFOP '%3'.")
                      .arg(DescricaoItemRecebimento(r, i), cst, cfop));
    }
    if (r.crt != 1)
        for (const auto &it : r.itens) {
            const QString d = it.cst.trimmed().right(2);
            if (d == QLatin1String("00") && SubtotalItem(it) > it.baseIcms)
                Aviso(s("Quando as últimas 2 casas do CST do item é \"00\", a Base de Cálculo do ICMS não pode ser menor que "
                        "valor do item."));
            if (!QStringLiteral("20,30,40,41,50,60,51,90").contains(d) && ValorIcmsItem(it).isZero())
                Aviso(QStringLiteral("Quando as últimas 2 casas do CST do item é \"%1\" , a Base de Cálculo e Alíquota do "
                                     "ICMS deve ser informado.")
                          .arg(d));
        }

    const tTotaisRecebimento t = somaDosItens(r, true);
    const Currency itens = t.itens, desconto = t.desconto, outros = t.outros, seguro = t.seguro, baseIcms = t.baseIcms,
                   valorIcms = t.valorIcms, baseSt = t.baseSt, valorSt = t.valorSt, ipi = t.ipi, fcp = t.fcp;
    // The comparison is exact, with no tolerance for cents, so the header must have been rounded
    // the way somaDosItens rounds.
    auto confere = [](Currency cabecalho, Currency soma, const QString &texto) {
        if (cabecalho != soma) Aviso(texto.arg(dinheiro(cabecalho), dinheiro(soma)));
    };
    confere(r.valorItens, itens, s("Valor total de itens não confere.\n    Valor Itens: %1\n    Lançado: %2"));
    // User 1 and notes issued up to 30 April 2011 are excused from matching the discount; the
    // other comparisons still apply to them.
    if (usuario != 1 && r.emissao > QDate(2011, 4, 30))
        confere(r.desconto, desconto,
                s("Desconto atribuído na nota não confere com os itens.\n    Desconto Nota: %1\n    Desconto Itens: %2"));
    confere(r.outros, outros, s("O valor discriminado em Outros não confere.\n    Outros Decladaro: %1\n    Outros Lançado: %2"));
    confere(r.seguro, seguro, s("O valor discriminado em Seguro não confere.\n    Seguro Decladaro: %1\n    Seguro Lançado: %2"));
    confere(r.baseIcms, baseIcms, s("Base de Cálculo de ICMS não confere.\n    Base Cálculo ICMS: %1\n    Lançado: %2"));
    confere(r.valorIcms, valorIcms, s("Valor de ICMS não confere.\n    Valor ICMS: %1\n    Lançado: %2"));
    confere(r.baseSubst, baseSt, s("Base de Cálculo da Substituição Tributária não confere.\n    Base Cálculo ST: %1\n    Lançado: %2"));
    confere(r.valorSubst, valorSt, s("Valor de Substituição Tributária não confere.\n    Valor ST: %1\n    Lançado: %2"));
    confere(r.ipi, ipi, s("Valor do IPI não confere.\n    Valor IPI: %1\n    Lançado: %2"));
    // Recomputed from the header fields checked above, except for the FCP, which comes from the
    // items. The header's freight counts here but is not compared with the items' freight.
    confere(r.valorTot, r.valorItens + r.valorSubst + r.freteN + r.seguro + r.outros + r.ipi - r.desconto + fcp,
            s("Valor total da nota não confere.\n   Total: %1\n   Lançado: %2"));
}

int GetCfopDestino(const tItemRecebimento &item, const QString &ufFornecedor)
{
    // The rule tables are reloaded on each call because cfopDestino uses whatever was read last.
    // The save calls cfopDestino directly after a single load, which spares a reload per item.
    CarregaRegrasFiscais();
    return cfopDestino(produtosDosItens({item}).value(item.codprod).tipo, item, ufFornecedor);
}

// --- the save ---------------------------------------------------------------------------

int SalvarRecebimento(tRecebimento &r, bool arquivar, const tInteracaoRecebimento &interacao)
{
    // The questions to the user and most refusals come before the transaction, so no lock is held
    // while a dialog waits. Along the way `r` itself changes: the model is cut to two characters,
    // the key may be reduced to digits, and a supervisor's release is recorded.
    if (!SQL_Conectar())
        Aviso(QStringLiteral("Não é possível concluir a solicitação.\nFalha ao estabelecer a conexão com a Base de Dados."));
    r.modelo = r.modelo.left(2);

    // the linked order as it stands now
    tPedidoCompra pedido;
    // Reading the order again here avoids judging the receipt by an old copy. Without a linked
    // order pedido.codigo stays 0, which later switches off the supplier and difference checks.
    if (r.pedido > 0) {
        pedido = CarregaPedidoCompra(r.pedido);
        if (pedido.codigo == 0) Aviso(QStringLiteral("Pedido nº %1 não encontrado.").arg(r.pedido));
    }
    const QString cdf = controleDepFechado();

    const tFornecedorCompra fornecedor = CarregaFornecedorCompra(r.fornec);
    // The gaps are collected before stopping, so the user sees document and address problems in
    // one message.
    QString faltas;
    const int digitos = int(fornecedor.digitos().size());
    if (digitos != 11 && digitos != 14) faltas += QStringLiteral(" - CPF/CNPJ\n");
    if (fornecedor.endereco.isEmpty() || fornecedor.cidade.isEmpty()) faltas += QStringLiteral(" - Endereço\n");
    if (!faltas.isEmpty())
        Aviso(QStringLiteral("Favor atualizar o cadastro do Emitente e verificar o(s) seguinte(s) campo(s):\n") +
              faltas.trimmed());

    if (r.emissao < QDate(2000, 1, 1)) Aviso(QStringLiteral("A emissão do documento deve ser maior que 01/01/2000."));
    if (r.emissao > r.dtEntrada) Aviso(QStringLiteral("Data de entrada não pode ser menor que emissão."));
    if (r.dtEntrada > QDate::currentDate()) Aviso(QStringLiteral("Data de entrada não pode ser maior que data atual."));
    if (r.itens.isEmpty()) Aviso(QStringLiteral("Item não lançado."));

    QString posicao;
    if (!arquivar) {
        // A supplier other than the order's needs a supervisor, and without a callback the answer
        // counts as a refusal. The supervisor is saved with the header and read back on loading,
        // so a receipt already released does not ask again.
        if (r.supervisorFornecedor == 0 && pedido.codigo > 0 && pedido.fornec != r.fornec) {
            const QString texto = QStringLiteral("Pedido de %1.%2|Alterar para %3.%4")
                                      .arg(pedido.fornec)
                                      .arg(pedido.nomeFornec, QString::number(r.fornec), fornecedor.nome);
            const int supervisor = interacao.liberaSupervisor ? interacao.liberaSupervisor(texto) : 0;
            if (supervisor <= 0) Abort();
            r.supervisorFornecedor = supervisor;
        }
        if (!r.emissao.isValid()) Aviso(QStringLiteral("Favor informar o campo \"Emissão\"."));
        exigeValor(r.valorItens, "Valor Itens");
        exigeValor(r.valorTot, "Total Nota");
        if (!MsgPergunta(QStringLiteral("Confirma finalização do lançamento?"))) Abort();
        posicao = QStringLiteral("F");
    } else {
        if (!MsgPergunta(QStringLiteral("Deseja arquivar o lançamento?"))) Abort();
        // A draft that was in position "I" keeps it; other drafts become "A". Both can be saved
        // again later.
        posicao = r.posicaoOriginal == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A");
    }

    const QString refcia = RefciaCompra(r.modelo, r.numero);
    const QString serieDigitada = r.serie.trimmed();
    // This early check spares the user the remaining steps. It is not enough alone, since another
    // workstation can save the same note before the lock is taken below.
    checaDuplicado(r, refcia, serieDigitada);

    QString serie = serieDigitada;
    if (!arquivar) {
        // Finishing stores only the digits of the series, while a draft keeps what was typed.
        // Models 01, 1B and 04 must have a series other than zero.
        serie = soNumero(serieDigitada);
        if (serie.toInt() == 0 && naLista(r.modelo, "01;1B;04"))
            Aviso(QStringLiteral("Série inválida para o modelo informado."));
        // Only electronic models carry a key to check, and a fiscal adjustment skips it. The key
        // is reduced to digits after passing, so the header stores it without separators.
        if (naLista(r.modelo, "55;65") && !r.ajusteFiscal) {
            ChecaChaveAcesso(r.chave, fornecedor, serie, r.numero);
            r.chave = soNumero(r.chave);
        }
        for (qsizetype i = 0; i < r.itens.size(); ++i) {
            const tItemRecebimento &it = r.itens.at(i);
            if (soNumero(it.cst).size() != 3)
                Aviso(QStringLiteral("CST/CSOSN informado no item é desconhecido: %1\n%2.")
                          .arg(it.cst.trimmed(), DescricaoItemRecebimento(r, i)));
            if (SubtotalItem(it).isZero()) Aviso(QStringLiteral("Há registro de item com subtotal não confirmado."));
            checaLoteGrade(r, it, cdf);
        }
        ChecaTributos(r, SessaoAtual().codUsuario);
        if (pedido.codigo > 0) {
            // Differences from the order do not block the save by themselves: the caller's dialog,
            // or a plain question when there is none, decides whether to go on.
            const QList<tDiferencaPedido> diferencas = AnalisaPedido(pedido, r.itens);
            if (!diferencas.isEmpty()) {
                const bool segue = interacao.confirmaPedido ? interacao.confirmaPedido(pedido.codigo, diferencas)
                                                            : MsgPergunta(QStringLiteral("Deseja continuar?"));
                if (!segue) Abort();
            }
        }
    }

    MsgStatus(QStringLiteral("Aguarde..."));
    MsgStatusEscopo fechaStatus;
    // Restored if the save fails. Otherwise a new receipt would keep a number whose rows were
    // never committed, and the next attempt would treat it as an existing one.
    const int codigoOriginal = r.codigo;
    try {
        TransacaoSql t;
        const QString trava = Dados().dialeto().travaExclusiva(kTravaCompra);
        // The lock has to come before the second duplicate check; otherwise two saves could both
        // find nothing and both insert. The text is blank for a dialect that offers no such lock.
        if (!trava.isEmpty()) SQL_Consulta(trava);

        QVariant fcRegFrete, precificUser, precificDt;
        if (r.codigo > 0) {
            MsgStatus(QStringLiteral("Apagando dados anteriores..."));
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT posicao, precificuser, precificdt, fc_regfrete FROM compra WHERE codigo = :c") +
                             Dados().dialeto().bloqueiaLinhas(),
                         {{QStringLiteral("c"), r.codigo}}, &q);
            if (!q.IsEmpty()) {
                // another workstation may have finished or cancelled it since it was loaded
                const QString guardada = q.Fields(0).AsString().trimmed();
                // Only a draft, in position "A", "I" or blank, may be rewritten, with one
                // exception: a fiscal adjustment may rewrite a finished receipt, since it runs no
                // stock or cost effects.
                const bool podeSalvar = guardada == QLatin1String("A") || guardada == QLatin1String("I") ||
                                        guardada.isEmpty() || (r.ajusteFiscal && guardada == QLatin1String("F"));
                if (!podeSalvar)
                    Aviso(QStringLiteral("Lançamento de compra já se encontra em posição \"%1\".\nNão é possível salvar.")
                              .arg(TextoPosicaoCompra(guardada)));
                // The old row is about to be deleted, so the pricing mark is set aside here and
                // handed to gravaCabecalho. Losing it would offer the purchase for pricing again.
                if (q.Fields(1).AsInteger() > 0) {
                    precificUser = q.Fields(1).AsInteger();
                    precificDt = q.Fields(2).Value();
                }
                if (q.Fields(3).AsInteger() > 0) fcRegFrete = q.Fields(3).AsInteger();
            }
            // A saved receipt is replaced whole: its rows go and come back under the same code.
            // Items removed on the screen therefore vanish without any comparison.
            SQL_Executa(QStringLiteral("DELETE FROM icompra WHERE codigo = :c"), {{QStringLiteral("c"), r.codigo}});
            SQL_Executa(QStringLiteral("DELETE FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), r.codigo}});
        } else {
            r.codigo = SQL_PegaNumero(QStringLiteral("COMPRA"));
        }
        // Repeated under the lock, where the answer holds until the commit. It uses the typed
        // series, as the first check did.
        checaDuplicado(r, refcia, serieDigitada);

        // the server's time, to the second: the receipt's status and its
        // ledger lines carry the same one (the item history finds the
        // receipt of a line by it)
        QDateTime agora = SQL_AcertaRelogio();
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        MsgStatus(QStringLiteral("Salvando os dados da nota..."));
        gravaCabecalho(r, refcia, posicao, serie, fcRegFrete, precificUser, precificDt, agora);

        MsgStatus(QStringLiteral("Atualizando os Itens..."));
        // the new cost of each product, as the pricing composes it from these lines
        const bool efeitos = !arquivar && !r.ajusteFiscal;
        const QHash<int, tCustoCompra> custos = efeitos ? custosDoRecebimento(r) : QHash<int, tCustoCompra>();
        // Read before the loop because atualizaFatorCompra needs the factors as they were, both to
        // detect a change and to log the old value.
        QHash<int, tProdutoRecebido> produtos = produtosDosItens(r.itens);
        // the rules as they stand now, read once for the receipt
        CarregaRegrasFiscais();
        QList<QVariantList> linhas;
        for (int i = 0; i < r.itens.size(); ++i) {
            const tItemRecebimento &it = r.itens.at(i);
            // The row records the new cost only if the receipt has effects and updates stock;
            // otherwise it stores zero.
            const Currency custo = efeitos && !r.naoAtuEstoque ? custos.value(it.codprod).unitario : Currency();
            linhas << itemLinha(r, it, i + 1, cfopDestino(produtos.value(it.codprod).tipo, it, fornecedor.uf), custo);
            // This lies outside the `efeitos` condition, so even an archived draft changes the
            // product's purchase factor.
            atualizaFatorCompra(it, produtos);
        }
        insereLinhas(QStringLiteral("icompra"), colunasItem(), linhas);
        if (efeitos) efeitosDosItens(r, refcia, cdf, agora, custos);

        if (!arquivar && r.pedido > 0) {
            MsgStatus(QStringLiteral("Atualizando status de Pedido..."));
            // Runs inside the transaction, so the order's position and the receipt change together
            // or not at all.
            AtualizarPosicaoPedidoCompra(r.pedido, 0);
        }

        // The key counts only for model 55, the same rule gravaCabecalho applies.
        // EscriturarEntrada receives just the code, so header and items must already be written.
        const QString chave = r.modelo == QLatin1String("55") ? r.chave.trimmed() : QString();
        if (!arquivar && CompraEscrituravel(r.modelo, chave, fornecedor.digitos())) EscriturarEntrada(r.codigo);

        MsgStatus(QStringLiteral("Aplicando commit..."));
        t.Confirma();
    } catch (...) {
        r.codigo = codigoOriginal;
        throw;
    }
    return r.codigo;
}

// --- reading back -------------------------------------------------------------------------

tRecebimento CarregaRecebimento(int codigo)
{
    // A code that is not found returns a receipt with codigo 0. The flags naoAtuEstoque and
    // ajusteFiscal have no column in what the save writes and are not set here, so the caller has
    // to set them again.
    tRecebimento r;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return r;
    // Both helpers capture the query itself and read its current row. After the second
    // SQL_Consulta they read item columns, so the header fields must be taken before it;
    // "desconto", for one, exists in both tables.
    auto txt = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto val = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    r.codigo = codigo;
    r.posicaoOriginal = txt("posicao");
    const QString refcia = txt("refcia");
    r.modelo = ModeloDaRefcia(refcia);
    r.numero = refcia.mid(3, 9).toLongLong();
    r.serie = txt("serie");
    r.fornec = q.FieldByName(QStringLiteral("fornec")).AsInteger();
    r.emissao = q.FieldByName(QStringLiteral("emissao")).AsDateTime().date();
    r.dtEntrada = q.FieldByName(QStringLiteral("dtentrada")).AsDateTime().date();
    // A purchase without an entry date takes the issue date, which keeps the save's rule that
    // entry may not precede issue.
    if (!r.dtEntrada.isValid()) r.dtEntrada = r.emissao;
    r.pagto = txt("pagto");
    r.estoque = txt("estoque") == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("D");
    r.crt = txt("crt").toInt();
    if (r.crt < 1 || r.crt > 3) r.crt = 3;
    r.chave = txt("chavenfe");
    r.obs = txt("obs");
    r.valorItens = val("valor");
    r.freteC = val("fretec");
    r.freteN = val("freten");
    r.seguro = val("seguro");
    r.ipi = val("ipi");
    r.baseIcms = val("baseicms");
    r.valorIcms = val("valoricms");
    r.baseSubst = val("basesubst");
    r.valorSubst = val("valorsubst");
    r.outros = val("outros");
    r.desconto = val("desconto");
    r.icmsRet = val("icmsret");
    r.valorTot = val("valortot");
    r.valorFcp = val("valorfcp");
    r.pis = val("pis");
    r.cofins = val("cofins");
    r.outrosCustos = val("outroscustos");
    // Blank means by value, which matches RateiaFrete, where only "Q" selects quantity.
    r.ratFrete = txt("ratfretec").isEmpty() ? QStringLiteral("V") : txt("ratfretec");
    r.naoAtuCusto = txt("atucustoitem") == QLatin1String("0");
    r.pedido = q.FieldByName(QStringLiteral("npedido")).AsInteger();
    r.supervisorFornecedor = q.FieldByName(QStringLiteral("supfornecped")).AsInteger();

    SQL_Consulta(QStringLiteral("SELECT i.*, e.nome AS nomeprod FROM icompra i LEFT JOIN estoque e ON e.codigo = i.codprod "
                                "WHERE i.codigo = :c ORDER BY i.seq"),
                 {{QStringLiteral("c"), codigo}}, &q);
    // Items are numbered again from 1 in stored order, closing any gap. This number is what links
    // an item to its lots and grades in itensLancados.
    int seq = 0;
    for (; !q.Eof(); q.Next()) {
        tItemRecebimento it;
        it.codprod = q.FieldByName(QStringLiteral("codprod")).AsInteger();
        it.nome = txt("nomeprod");
        it.quant = val("quant");
        it.unitario = val("unitario");
        it.descPerc = val("desconto");
        it.outros = val("outros");
        it.frete = val("frete");
        it.seguro = val("seguro");
        it.fator = val("fator");
        it.cfop = QString::number(q.FieldByName(QStringLiteral("cfop")).AsInteger());
        it.cst = txt("cst");
        it.baseIcms = val("basecalc");
        it.aliqIcms = val("icms");
        it.ipiPerc = val("ipi");
        it.vIpi = val("vipi");
        it.codre = txt("codre");
        it.codreAuto = txt("codre_auto");
        it.cstVenda = fisco_CheckDescTributo(txt("cstprod"));
        it.icmsVenda = txt("icmprod");
        const int local = q.FieldByName(QStringLiteral("localdep")).AsInteger();
        // A negative number is the mark itemLinha stores for no location. With stock by location
        // switched off, the stored number is ignored too.
        if (local >= 0 && tConfig::EST_QUANTLOC()) it.local = QString::number(local);
        it.baseSt = val("basest");
        it.aliqSt = val("aliqst");
        it.descComp = txt("desc_comp");
        it.mvaSt = val("mvast");
        it.valorFcp = val("valorfcp");
        it.vPis = val("vpis");
        it.vCofins = val("vcofins");
        it.reducIcms = val("reduc_icms");
        it.reducSt = val("reduc_icmsst");
        it.percDif = val("percdiferimento");
        it.valorDif = val("valordiferimento");
        it.seq = ++seq;
        r.itens << it;
    }
    return r;
}

// A blank result covers both a purchase with no recorded reason and one whose reason text is
// blank.
QString MotivoCancelamentoCompra(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT motivo FROM motivos WHERE tabela = 'COMPRA' AND codvinculo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// "P" and "R" share one text. A code outside the list comes back as it stands, so position "I" is
// shown as "I" and a blank one stays blank.
QString TextoPosicaoCompra(const QString &posicao)
{
    const QString p = posicao.trimmed();
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("P") || p == QLatin1String("R")) return QStringLiteral("Pré-Lançada");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelada");
    return p;
}
