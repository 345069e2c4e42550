/*
 * Imports a fixed-width file of fiscal printer (ECF) records and turns it into fiscal entries,
 * sales and stock movements. Loading builds a tree in g_lista: each E12 reduction owns its E13
 * totals and E14 coupons, and each coupon its E15 items, so a parent must come before its children
 * in the file. tdm_ImportaArquivo loads the tree, then posts the reductions and the sales in one
 * transaction. tdm_AtualizaEstoque reads the file again by itself and needs the sales already
 * booked, since it finds each one by coupon number and ECF.
 */
#include "fiscal/escrituracao/UnitFuncoesFisco_TDM.h"

#include "frame/config/Config.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Lotes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

// Literals with accents are decoded as UTF-8 here; the parameter names in P are plain ASCII.
QString S(const char *t) { return QString::fromUtf8(t); }
ParametroSql P(const char *nome, const QVariant &v) { return {QString::fromLatin1(nome), v}; }
QVariant M(Currency c) { return QVariant::fromValue(c); }

// A stop while reading: the text to show.
struct FalhaLeitura {
    QString texto;
};

// A stop while writing: the step that failed and why.
struct FalhaGravacao : std::runtime_error {
    // Deriving from runtime_error lets a caller of tdm_GravaVendas catch it as a standard
    // exception, while texto keeps the message as a QString for the alert.
    explicit FalhaGravacao(const QString &t) : std::runtime_error(t.toStdString()), texto(t) {}
    QString texto;
};

// Positions are 1-based and inclusive, as the layout gives them.
QString campo(const QString &linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }
// Trimmed and in upper case, so serials and models compare equal whatever their padding or case.
// codigoEcf normalises only the database column and expects its argument in this form.
QString chave(const QString &linha, int ini, int fim) { return campo(linha, ini, fim).trimmed().toUpper(); }

// A blank field is an error, not zero. So is a number above 2147483647, which for an amount with
// two decimals means 21,474,836.47.
int inteiro(const QString &linha, int ini, int fim)
{
    const QString t = campo(linha, ini, fim).trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw FalhaLeitura{S("'") + t + S("' não é um valor inteiro válido.\nLinha: ") + linha};
    return n;
}

// A digit field holding the value times ten to the `decimais`.
Currency decimal(const QString &linha, int ini, int fim, int decimais)
{
    const qint64 n = inteiro(linha, ini, fim);
    // Currency's raw unit is a ten-thousandth. With two decimals the digits 1234 are multiplied by
    // 100, giving raw 123400, or 12.34; with four they are used as they are.
    if (decimais <= 4) {
        qint64 fator = 1;
        for (int i = decimais; i < 4; ++i) fator *= 10;
        return Currency::fromRaw(n * fator);
    }
    // Beyond four decimals the raw value is divided instead: 1234567 with six decimals is 123.4567
    // divided by 100. The result cannot hold more than four places.
    qint64 divisor = 1;
    for (int i = 4; i < decimais; ++i) divisor *= 10;
    return Currency::fromRaw(n) / Currency(int(divisor));
}

QDate data(const QString &linha, int ini, int fim)
{
    const QString t = campo(linha, ini, fim);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    // Blank dates, zeros and impossible days such as 20240231 all stop the load.
    if (!d.isValid()) throw FalhaLeitura{S("'") + t.trimmed() + S("' não é uma data válida.\nLinha: ") + linha};
    return d;
}

// A record of type R with the ECF every E12 to E15 record starts with: its
// serial number and its model.
template <class R> R doEcf(const QString &l)
{
    R r;
    r.serial = chave(l, 4, 23);
    r.modelo = chave(l, 25, 44);
    return r;
}

tE12 leE12(const QString &l)
{
    tE12 r = doEcf<tE12>(l);
    r.crz = inteiro(l, 47, 52);
    r.coo = inteiro(l, 53, 58);
    r.cro = inteiro(l, 59, 64);
    r.dtMovto = data(l, 65, 72);
    const QString hora = campo(l, 81, 86);
    const QTime t = QTime::fromString(hora, QStringLiteral("HHmmss"));
    if (!t.isValid()) throw FalhaLeitura{S("'") + hora.trimmed() + S("' não é uma hora válida.\nLinha: ") + l};
    // The seconds must be valid but are not kept: 235959 becomes 23:59.
    r.dtEmissao = QDateTime(data(l, 73, 80), QTime(t.hour(), t.minute()));
    r.vndBruta = decimal(l, 87, 100, 2);
    return r;
}

tE13 leE13(const QString &l)
{
    tE13 r = doEcf<tE13>(l);
    r.crz = inteiro(l, 47, 52);
    // Kept at its full seven characters, padding included; gravaReducao trims it before comparing.
    r.totalizador = campo(l, 53, 59).toUpper();
    r.valor = decimal(l, 60, 72, 2);
    return r;
}

tE14 leE14(const QString &l)
{
    tE14 r = doEcf<tE14>(l);
    r.ccf = inteiro(l, 47, 52);
    r.coo = inteiro(l, 53, 58);
    r.dtInicio = data(l, 59, 66);
    r.subtotal = decimal(l, 67, 80, 2);
    r.total = decimal(l, 109, 122, 2);
    r.cancelado = campo(l, 123, 123).toUpper() == QLatin1String("S");
    return r;
}

tE15 leE15(const QString &l)
{
    tE15 r = doEcf<tE15>(l);
    r.coo = inteiro(l, 47, 52);
    r.item = inteiro(l, 59, 61);
    r.codProd = campo(l, 62, 75).trimmed();
    r.descricao = campo(l, 76, 175).trimmed();
    // Columns 266 and 267 of the same record tell how many decimals the quantity and the unit
    // price have: "0001500" with 3 is 1.5. A line too short to reach them fails as an invalid
    // integer. The total has two decimals regardless.
    r.quant = decimal(l, 176, 182, inteiro(l, 266, 266));
    r.unitario = decimal(l, 186, 193, inteiro(l, 267, 267));
    r.total = decimal(l, 210, 223, 2);
    r.totalizador = campo(l, 224, 230).trimmed().toUpper();
    return r;
}

bool mesmoEcf(const tE12 &z, const QString &serial, const QString &modelo) { return z.serial == serial && z.modelo == modelo; }

// Hangs one line on the tree under its parent and stops the load if there is none. Lines of other
// record types are ignored.
void anexa(QList<tE12> &lista, const QString &linha)
{
    const QString tipo = linha.left(3).toUpper();
    if (tipo == QLatin1String("E12")) {
        tE12 z = leE12(linha);
        // A reduction is identified by ECF and CRZ. A repeated E12 is dropped and the first one
        // stays, with whatever already hangs on it.
        const bool existe = std::any_of(lista.begin(), lista.end(), [&](const tE12 &o) { return mesmoEcf(o, z.serial, z.modelo) && o.crz == z.crz; });
        if (!existe) lista.append(z);
    } else if (tipo == QLatin1String("E13")) {
        const tE13 t = leE13(linha);
        auto it = std::find_if(lista.begin(), lista.end(), [&](const tE12 &o) { return mesmoEcf(o, t.serial, t.modelo) && o.crz == t.crz; });
        if (it == lista.end()) throw FalhaLeitura{S("Falha ao escriturar registro E13 do TDM em processo.\nLinha: ") + linha};
        it->totais.append(t);
    } else if (tipo == QLatin1String("E14")) {
        const tE14 c = leE14(linha);
        // The coupon record carries no CRZ, so the movement date links it: it goes to the first
        // reduction of the same ECF with that date.
        auto it = std::find_if(lista.begin(), lista.end(), [&](const tE12 &o) { return mesmoEcf(o, c.serial, c.modelo) && o.dtMovto == c.dtInicio; });
        if (it == lista.end())
            throw FalhaLeitura{S("Falha ao escriturar registro E14 do TDM em processo.\nE12 correspondente não encontrado.\n--\nLinha: ") + linha};
        it->cupons.append(c);
    } else if (tipo == QLatin1String("E15")) {
        const tE15 i = leE15(linha);
        for (tE12 &z : lista) {
            // An item knows only the COO of its coupon. A reduction is issued after the coupons it
            // closes and so has a higher COO: an item of COO 480 is not sought under a reduction
            // of COO 450, but is under one of 500. The search goes on until a reduction really
            // holds that coupon.
            if (!mesmoEcf(z, i.serial, i.modelo) || z.coo <= i.coo) continue;
            auto c = std::find_if(z.cupons.begin(), z.cupons.end(), [&](const tE14 &o) { return o.coo == i.coo; });
            if (c != z.cupons.end()) {
                c->itens.append(i);
                return;
            }
        }
        throw FalhaLeitura{S("Falha ao escriturar regisro E15 do TDM em processo.\nLinha: ") + linha};
    }
}

int codigoEcf(const QString &serial)
{
    TQuery q;
    // The model takes no part in the search. An unregistered serial gives -1, which callers test
    // with "< 0".
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM fc_ecf WHERE UPPER(TRIM(serial)) = :s"), {P("s", serial)}, &q) == 0) return -1;
    return q.Fields(0).AsInteger();
}

// "nnTaaaa"/"nnSaaaa": a taxed total with index nn and rate aaaa.
bool totalTributado(const QString &t)
{
    const auto digito = [&](int i) { return t[i].isDigit(); };
    // The length is tested first because the other conditions index up to the seventh character.
    // "01T1800" passes; "F1" and "CAN-T" do not.
    return t.size() == 7 && digito(0) && digito(1) && (t[2] == QLatin1Char('T') || t[2] == QLatin1Char('S')) && digito(3) &&
           digito(4) && digito(5) && digito(6);
}

// Writes one reduction as a header in fc_regs, its ECF data in fc_regsecf and one fc_regsi row per
// sales total, all sharing one code. It opens no transaction, so the caller's must cover the
// three.
void gravaReducao(const tE12 &z, int ecf, const QDateTime &agora)
{
    // A reduction already booked for this ECF and COO is left exactly as it is, which lets the
    // same file be imported again.
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT r.codigo FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo "
                                    "WHERE r.posicao = 'F' AND r.numero = :n AND e.codecf = :e"),
                     {P("n", z.coo), P("e", ecf)}, &q) > 0)
        return;

    const int codigo = SQL_PegaNumero(QStringLiteral("FC_REGS"));
    SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, "
                               "dtstatus, codfil, obs) VALUES (:c, '2D', 'ECF', :n, :d, 999999, 0, :u, 'F', :s, :f, 'CONVERSAO TDM')"),
                {P("c", codigo), P("n", z.coo), P("d", z.dtEmissao), P("u", SessaoAtual().codUsuario), P("s", agora),
                 P("f", SessaoAtual().codFilial)});

    // Index 0 gathers the goods side (ICMS) and index 1 the services side (ISS). The amounts are
    // summed because a code may appear in more than one total. This pass comes first because the
    // fc_regsecf row needs the finished sums.
    Currency canc[2], desc[2], acres[2];
    for (const tE13 &t : z.totais) {
        const QString cod = t.totalizador.trimmed();
        if (cod == QLatin1String("CAN-T")) canc[0] += t.valor;
        else if (cod == QLatin1String("CAN-S")) canc[1] += t.valor;
        else if (cod == QLatin1String("DT")) desc[0] += t.valor;
        else if (cod == QLatin1String("DS")) desc[1] += t.valor;
        else if (cod == QLatin1String("AT")) acres[0] += t.valor;
        else if (cod == QLatin1String("AS")) acres[1] += t.valor;
    }
    SQL_Executa(QStringLiteral("INSERT INTO fc_regsecf (codigo, codecf, ecfcrz, ecfcro, ecfdtmovto, vndbruta, canc_icm, canc_iss, "
                               "desc_icm, desc_iss, acres_icm, acres_iss, opnf) VALUES (:c, :e, :z, :o, :m, :b, :ci, :cs, :di, :ds, "
                               ":ai, :as, 0)"),
                {P("c", codigo), P("e", ecf), P("z", z.crz), P("o", z.cro), P("m", QDateTime(z.dtMovto, QTime(0, 0))),
                 P("b", M(z.vndBruta)), P("ci", M(canc[0])), P("cs", M(canc[1])), P("di", M(desc[0])), P("ds", M(desc[1])),
                 P("ai", M(acres[0])), P("as", M(acres[1]))});

    for (const tE13 &t : z.totais) {
        const QString cod = t.totalizador.trimmed();
        // Totals without a value or a code produce no row.
        if (t.valor <= Currency(0) || cod.isEmpty()) continue;
        QString fisco = QStringLiteral("5102"), tipoOp, tipoAliq;
        Currency base, aliq, tributado, isento, outros;
        int indice = 0;
        // The second letter separates services from goods in codes such as "FS1" or "IS1". In a
        // taxed code that position is a digit, so there the third character decides.
        const bool iss = cod.size() > 1 && cod[1] == QLatin1Char('S');
        if (totalTributado(cod)) {
            tipoOp = QStringLiteral("1");
            tipoAliq = cod[2] == QLatin1Char('S') ? QStringLiteral("S") : QStringLiteral("I");
            indice = cod.left(2).toInt();
            // The four digits are a rate with two decimals: 1800 times 100 is raw 180000, or
            // 18.00.
            aliq = Currency::fromRaw(qint64(cod.mid(3, 4).toInt()) * 100);
            base = t.valor;
            // Holds the tax, not the taxed amount: 1000.00 at 18.00 gives 180.00. The amount
            // itself goes to the base.
            tributado = (t.valor * aliq / Currency(100)).rounded(2);
        } else if (cod.startsWith(QLatin1Char('F'))) {
            fisco = QStringLiteral("5405");
            tipoOp = QStringLiteral("5");
            outros = t.valor;
        } else if (cod.startsWith(QLatin1Char('I'))) {
            tipoOp = QStringLiteral("2");
            isento = t.valor;
        } else if (cod.startsWith(QLatin1Char('N'))) {
            tipoOp = QStringLiteral("4");
            outros = t.valor;
        } else {
            continue;   // non-fiscal operations, discounts, surcharges and cancellations
        }
        if (tipoAliq.isEmpty()) tipoAliq = iss ? QStringLiteral("S") : QStringLiteral("I");
        SQL_Executa(QStringLiteral("INSERT INTO fc_regsi (codigo, codfisco, tipoop, tipoaliq, basecalc, aliq, indicealiq, tributado, "
                                   "isento, outros, ipi) VALUES (:c, :f, :t, :a, :b, :al, :i, :tr, :is, :o, 0)"),
                    {P("c", codigo), P("f", fisco.toInt()), P("t", tipoOp), P("a", tipoAliq), P("b", M(base)), P("al", M(aliq)),
                     P("i", indice), P("tr", M(tributado)), P("is", M(isento)), P("o", M(outros))});
    }
}

// Tries the barcode, then the internal code, then the start of the description, and takes the
// first hit. The order matters: a barcode is exact, while a description may fit several products,
// of which the lowest code is taken.
int produtoDoItem(const tE15 &i)
{
    TQuery q;
    if (!i.codProd.isEmpty() && SQL_Consulta(QStringLiteral("SELECT codigo FROM estcod WHERE ean = :e"), {P("e", i.codProd)}, &q) > 0)
        return q.Fields(0).AsInteger();
    // At most six digits, so that a longer barcode is not taken for an internal code and the
    // conversion to int cannot overflow.
    const bool codigoCurto = !i.codProd.isEmpty() && i.codProd.size() <= 6 &&
                             std::all_of(i.codProd.begin(), i.codProd.end(), [](QChar c) { return c.isDigit(); });
    if (codigoCurto && SQL_Consulta(QStringLiteral("SELECT codigo FROM estoque WHERE codigo = :c"), {P("c", i.codProd.toInt())}, &q) > 0)
        return q.Fields(0).AsInteger();
    // An empty description would match every product.
    if (!i.descricao.isEmpty() &&
        SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT codigo FROM estoque WHERE nome LIKE :n ORDER BY codigo"), 1),
                     {P("n", i.descricao + QLatin1Char('%'))}, &q) > 0)
        return q.Fields(0).AsInteger();
    // Catch-all product: an unidentified item is still recorded in the sale.
    return 999999;
}

// One list for the whole process. tdm_Lista hands it out by reference, so a change made through it
// is what tdm_GravaVendas later writes.
QList<tE12> g_lista;

}  // namespace

QList<tE12> &tdm_Lista() { return g_lista; }

// Reduces a totaliser code to the rate text of a sale item: "01T1800" becomes "T1800", "F1"
// becomes "F" and "CAN-T" becomes "CANC". Anything else is returned unchanged, with its original
// case and spaces.
QString tdm_AliquotaItem(const QString &totalizador)
{
    const QString t = totalizador.trimmed().toUpper();
    if (t.contains(QLatin1String("CAN-"))) return QStringLiteral("CANC");
    if (totalTributado(t)) return t.mid(2, 5);
    if (t.startsWith(QLatin1Char('I')) || t.startsWith(QLatin1Char('F')) || t.startsWith(QLatin1Char('N'))) return t.left(1);
    return totalizador;
}

bool tdm_CarregaArquivo(const QString &arquivo)
{
    // Emptied before the file is even opened, so after a failed load the list holds nothing from
    // the previous file.
    g_lista.clear();
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) {
        MsgAlerta(S("Arquivo TDM informado não encontrado: '") + arquivo + S("'."));
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    // Filled apart and assigned only after the last line, so a bad line never leaves half a file
    // in g_lista.
    QList<tE12> lista;
    int numero = 0;
    try {
        while (!in.atEnd()) {
            QString linha = in.readLine();
            ++numero;
            if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
            anexa(lista, linha);
            // Keeps the window responding during a long file. Event handlers can therefore run in
            // the middle of a load, when g_lista is still empty.
            QCoreApplication::processEvents();
        }
    } catch (const FalhaLeitura &e) {
        MsgAlerta(e.texto + S("\n(linha nº ") + QString::number(numero) + S(" do arquivo)"));
        return false;
    }
    g_lista = lista;
    return true;
}

// Writes the coupons of g_lista as sales. It opens no transaction and reports failure by throwing
// FalhaGravacao, so a caller wanting all or nothing must wrap it, as tdm_ImportaArquivo does.
void tdm_GravaVendas()
{
    for (const tE12 &z : std::as_const(g_lista)) {
        const int ecf = codigoEcf(z.serial);
        if (ecf < 0) throw FalhaGravacao(S("ECF com nº fabricação '") + z.serial + S("' não encontrado."));
        for (const tE14 &c : z.cupons) {
            const QString etapa = S("Cupom COO ") + QString::number(c.coo) + S(": ");
            try {
                TQuery q;
                int venda = 0;
                // ECF and COO identify a coupon. If it is already linked to a sale, that sale is
                // reused and its header row is not changed.
                if (SQL_Consulta(QStringLiteral("SELECT codvnd FROM fc_ecfops WHERE coo = :c AND ecfcod = :e"), {P("c", c.coo), P("e", ecf)},
                                 &q) > 0)
                    venda = q.Fields(0).AsInteger();
                if (venda == 0) {
                    venda = SQL_PegaNumero(QStringLiteral("VENDA"));
                    // The coupon record supplies only a date here, so the sale is placed at noon.
                    const QDateTime dia(c.dtInicio, QTime(12, 0));
                    SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, cancelado, condicao, "
                                               "codfil, flagvnd) VALUES (:c, :o, :d, 999999, :v, :da, :x, '1', :f, 'CF')"),
                                {P("c", venda), P("o", c.coo), P("d", dia), P("v", M(c.total)), P("da", M(c.total - c.subtotal)),
                                 P("x", c.cancelado ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))),
                                 P("f", SessaoAtual().codFilial)});
                    SQL_Executa(QStringLiteral("INSERT INTO fc_ecfops (coo, ccf, ecfcod, gnf, grg, cdc, flagop, codvnd, dthorafinal) "
                                               "VALUES (:o, :n, :e, 0, 0, 0, 'RV', :v, :d)"),
                                {P("o", c.coo), P("n", c.ccf), P("e", ecf), P("v", venda), P("d", dia)});
                }
                // The items are removed and written again, so importing the file twice does not
                // double them.
                SQL_Executa(QStringLiteral("DELETE FROM vendai WHERE nvenda = :v"), {P("v", venda)});
                for (const tE15 &i : c.itens)
                    SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, aliquota, descacres) "
                                               "VALUES (:v, :s, :p, :q, :u, :t, :a, 0)"),
                                {P("v", venda), P("s", i.item), P("p", produtoDoItem(i)), P("q", M(i.quant)), P("u", M(i.unitario)),
                                 P("t", M(i.total)), P("a", tdm_AliquotaItem(i.totalizador))});
            } catch (const ESqlErro &e) {
                // Adds the coupon number to the database's message, since the SQL error alone
                // would not tell which coupon failed.
                throw FalhaGravacao(etapa + e.texto());
            }
        }
    }
}

bool tdm_ImportaArquivo(const QString &arquivo)
{
    // The load has already shown its own message, so only the result is passed on.
    if (!tdm_CarregaArquivo(arquivo)) return false;
    // The whole file or nothing: a re-run finds the booked reductions and
    // rewrites the items of the sales already imported.
    TransacaoSql t;
    try {
        // Taken once, so the reductions of one import share the same status time.
        const QDateTime agora = SQL_AcertaRelogio();
        // All reductions go before the sales. An unregistered ECF therefore stops the import
        // before any sale is written.
        for (const tE12 &z : std::as_const(g_lista)) {
            const int ecf = codigoEcf(z.serial);
            if (ecf < 0)
                throw FalhaGravacao(S("ECF com nº fabricação '") + z.serial + S("' não encontrado.\nEfetue o cadastramento e tente novamente."));
            try {
                gravaReducao(z, ecf, agora);
            } catch (const ESqlErro &e) {
                throw FalhaGravacao(S("Redução Z CRZ ") + QString::number(z.crz) + S(" (COO ") + QString::number(z.coo) + S("): ") + e.texto());
            }
        }
        tdm_GravaVendas();
        t.Confirma();
    } catch (const FalhaGravacao &e) {
        // Undone before the message appears, so no transaction stays open while the user reads it.
        t.Cancela();
        MsgAlerta(S("Falha no processamento da transação atual.\nNenhum registro do arquivo foi gravado.\n--\n") + e.texto);
        return false;
    } catch (const ESqlErro &e) {
        t.Cancela();
        MsgAlerta(S("Falha no processamento da transação atual.\nNenhum registro do arquivo foi gravado.\n--\n") + e.texto());
        return false;
    }
    return true;
}

// Takes the sold items out of stock, straight from the E15 lines and without g_lista. Each item
// has its own transaction: a stop midway keeps the movements made so far, and another run skips
// those through the ledger check.
bool tdm_AtualizaEstoque(const QString &arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly)) {
        MsgAlerta(S("Arquivo informado no caminho abaixo não encontrado."));
        return false;
    }
    MsgStatusEscopo status(S("Aguarde, processando..."));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    const bool gradeCor = tConfig::Est_GradeCor();
    QHash<QString, int> ecfs;
    while (!in.atEnd()) {
        QString linha = in.readLine();
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (!linha.startsWith(QLatin1String("E15"), Qt::CaseInsensitive)) continue;
        tE15 i;
        // Only the fields needed for the movement are read, so faults in the others do not stop
        // this step.
        try {
            i.coo = inteiro(linha, 47, 52);
            i.item = inteiro(linha, 59, 61);
            i.codProd = campo(linha, 62, 75).trimmed();
            i.quant = decimal(linha, 176, 182, inteiro(linha, 266, 266));
            i.total = decimal(linha, 210, 223, 2);
        } catch (const FalhaLeitura &e) {
            MsgAlerta(e.texto);
            return false;
        }
        // A zero quantity gives no price and moves nothing.
        if (i.quant.isZero()) continue;

        int produto = 0, grade = 0, cor = 0;
        TQuery q;
        if (gradeCor) {
            // The result is left in the shared codBarGradeCor(), so it must be read before another
            // barcode is looked up.
            est_LeCodBarGradeCor(i.codProd);
            produto = codBarGradeCor().codigo;
            grade = codBarGradeCor().grade;
            cor = codBarGradeCor().cor;
        } else if (!i.codProd.isEmpty() && SQL_Consulta(QStringLiteral("SELECT codigo FROM estcod WHERE ean = :e"), {P("e", i.codProd)}, &q) > 0) {
            produto = q.Fields(0).AsInteger();
        } else if (!i.codProd.isEmpty() && i.codProd.size() <= 6 &&
                   std::all_of(i.codProd.begin(), i.codProd.end(), [](QChar c) { return c.isDigit(); }) &&
                   SQL_Consulta(QStringLiteral("SELECT codigo FROM estoque WHERE codigo = :c"), {P("c", i.codProd.toInt())}, &q) > 0) {
            produto = q.Fields(0).AsInteger();
        }
        if (produto == 0) {
            // Unidentified items move the catch-all product; with size and colour control on, both
            // are set to 1.
            produto = 999999;
            if (gradeCor) grade = cor = 1;
        }

        const QString serial = chave(linha, 4, 23);
        // Each serial is looked up once per run, because an ECF repeats on many lines.
        if (!ecfs.contains(serial)) ecfs.insert(serial, codigoEcf(serial));
        const int ecf = ecfs.value(serial);
        if (ecf < 0) {
            MsgAlerta(S("Registro de ECF com serial '") + serial + S("' não encontrado."));
            return false;
        }
        if (SQL_Consulta(QStringLiteral("SELECT v.codigo, v.data FROM fc_ecfops o INNER JOIN venda v ON v.codigo = o.codvnd "
                                        "WHERE o.coo = :c AND o.ecfcod = :e"),
                         {P("c", i.coo), P("e", ecf)}, &q) == 0)
            continue;
        // Copied out now because q is used again for the ledger query below.
        const int venda = q.Fields(0).AsInteger();
        const QDateTime dataVenda = q.Fields(1).AsDateTime();
        // Item 3 becomes "(3)". With the sale number it marks the movement, and the same text is
        // passed to est_AtuEstoque, so the query below can recognise an item already moved.
        // Changing its form would make old movements unrecognisable.
        const QString info = S("(") + QString::number(i.item) + S(")");
        if (SQL_Consulta(QStringLiteral("SELECT chavepri FROM razaloja WHERE movto LIKE 'VE%' AND processo = :p AND info = :i AND chavepri <> 0"),
                         {P("p", QString::number(venda)), P("i", info)}, &q) > 0)
            continue;
        TransacaoSql t;
        // The quantity is negated because a sale takes goods out. The price is derived from the
        // total, not the unit price field: 10.00 for 3 units gives 3.33. The zero-quantity test
        // above protects this division.
        est_AtuEstoque(produto, QStringLiteral("VE"), QString::number(venda), dataVenda, -i.quant, grade, cor, 0,
                       (i.total / i.quant).rounded(2), Currency(0), QStringLiteral("L"), SessaoAtual().codUsuario, info);
        t.Confirma();
    }
    MsgAlerta(S("Concluído."));
    return true;
}
