#include "fiscal/nfe/NFeTexto.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "fiscal/nfe/RegistrosNFeTxt.h"

#include "bank_slips/BolTitulo.h"
#include "finance/rotinas/UnitBoleto.h"
#include "fiscal/nfe/GanchosNf.h"
#include "frame/config/Config.h"
#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Pesquisa.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The literals of this source are UTF-8; reading them as Latin-1 would spoil the accented messages
// and the accented texts of the Z record.
QString S(const char *t) { return QString::fromUtf8(t); }

// Short name for the one state object shared by the blocks. It outlives a generation, so what a
// block or the driver does not reset is still there for the next note.
tNFeTxtEstado &est() { return NFeTxtEstado(); }

// ---- code lists of the layout ------------------------------------------------------

const char *const kCfopDevolucao =
    "1201,1202,1203,1204,1208,1209,1410,1411,1503,1504,1505,1506,1553,1660,1661,1662,1903,1918,1919,2201,2202,2203,2204,"
    "2208,2209,2410,2411,2503,2504,2505,2506,2553,2660,2661,2662,2903,2918,2919,3201,3202,3211,3503,3553,5201,5202,5208,"
    "5209,5210,5410,5411,5412,5413,5503,5553,5555,5556,5660,5661,5662,5918,5919,5921,6201,6202,6208,6209,6210,6410,6411,"
    "6412,6413,6503,6553,6555,6556,6660,6661,6662,6918,6919,6921,7201,7202,7210,7211,7553,7556";

const char *const kCfopSemPagamentoEntrada =
    "1414,1415,1451,1452,1554,1664,1902,1903,1904,1906,1907,1909,1913,1914,1916,1921,1925,2414,2415,2554,2664,2902,2903,"
    "2904,2906,2907,2909,2913,2914,2916,2921,2925,5664,5665,5902,5903,5906,5907,5909";
// The counterpart for outgoing operations, used in the same two places as the list above.
const char *const kCfopSemPagamentoSaida =
    "5414,5415,5451,5501,5502,5504,5505,5554,5657,5663,5666,5901,5904,5905,5908,5910,5911,5912,5914,5915,5917,5920,5923,"
    "5924,5934,6414,6415,6501,6502,6504,6505,6554,6657,6663,6666,6901,6904,6905,6908,6910,6911,6912,6914,6915,6917,6920,"
    "6923,6924,6934,5152";
const char *const kCfopSemPagamentoOutros[] = {
    "1910,2910,5910,6910",
    "1102,1113,1117,1118,1121,1251,1403,1652,2102,2113,2117,2118,2121,2251,2403,2652,3102,3251,3652,",
    "1101,1111,1116,1120,1122,1126,1128,1401,1407,1556,1651,1653,2101,2111,2116,2120,2122,2126,2128,2401,2407,2556,2651,"
    "2653,3101,3126,3128,3556,3651,3653,",
    "1124,1125,1933,2124,2125,2933,",
    "1201,1202,1203,1204,1410,1411,1660,1661,1662,2201,2202,2410,2411,2660,2661,2662,",
    "1922,2922,",
};

const char *const kCfopCombustivel =
    "1651,1652,1653,1658,1659,1660,1661,1662,1663,1664,2651,2652,2653,2658,2659,2660,2661,2662,2663,2664,3651,3652,3653,"
    "5651,5652,5653,5654,5655,5656,5657,5658,5659,5660,5661,5662,5663,5664,5665,5666,5667,6651,6652,6653,6654,6655,6656,"
    "6657,6658,6659,6660,6661,6662,6663,6664,6665,6666,6667,7651,7654,7667";

// ANP codes of fuels whose ST retained earlier is also reported to the destination (N10b).
const char *const kAnpRepasse =
    "210203001,320101001,320101002,320102002,320102001,320102003 820101032,820101027,820101004,820101005,820101022,"
    "820101031,820101030 820101018,820101020,820101021,420105001,420101005,420101004,420102005 820101003,820101012,"
    "420106002,830101001,420301004,420202001,420301001 510101002,510102002,510201001,510201003,510301003,510103001,"
    "510301001 820101026,320102005,320201001,320103001,220102001,320301001,320103002 820101019,820101014,820101006,"
    "820101016,820101015,820101025,820101017 820101013,420102004,420104001,820101033,820101034,420106001,820101011 "
    "510102001,420301002,410103001,410101001,410102001,430101004,51010100";

// Takes the place of the recipient's name in record E when the environment is 2. It is plain
// ASCII, so it needs no accent removal there.
const char *const kHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// Lists are matched as the fiscal rules match them: the code's text occurs
// in the list's text. An empty code belongs to no list.
bool naLista(QStringView codigo, const char *lista)
{
    // The test has to come first: a search for an empty text succeeds at position 0, and a blank
    // code would then belong to every list.
    if (codigo.isEmpty()) return false;
    // the lists are ASCII: a code is looked for as its bytes (a code with
    // any other character is in none)
    char bytes[32];
    // A code longer than the buffer is searched by the general text routine instead of being
    // copied, so the buffer cannot overflow.
    if (codigo.size() > qsizetype(sizeof bytes)) return QLatin1String(lista).contains(codigo);
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        if (codigo[i].unicode() >= 0x80) return false;
        bytes[i] = char(codigo[i].unicode());
    }
    // Since the search looks at the text alone, the separators do not matter: the lists above use
    // commas, spaces or both, and the short lists further down use semicolons.
    return std::string_view(lista).find(std::string_view(bytes, size_t(codigo.size()))) != std::string_view::npos;
}

// ---- small helpers ----------------------------------------------------------------------

QString plano(const QString &t) { return RemoveAcentos(t); }
// Used for documents, postal codes, phones and registrations, so a mask does not reach the file:
// "12345-678" becomes "12345678". The length tests of 11 and 14 digits count on this.
QString digitos(const QString &t) { return soNumero(t); }
// The number in each of these helpers' names is the count of decimals asked for: two for money and
// rates, three for weights, four for quantities, unit prices and the per-unit taxes.
tValorNFeTxt v2(Currency c) { return tValorNFeTxt::Numero(c, 2); }
tValorNFeTxt v2OuVazio(Currency c) { return tValorNFeTxt::Numero(c, 2, true); }
tValorNFeTxt v3(Currency c) { return tValorNFeTxt::Numero(c, 3); }
tValorNFeTxt v4(Currency c) { return tValorNFeTxt::Numero(c, 4); }

// Trimming matters to the tests as well as to the output: a column padded with spaces counts as
// empty.
QString txt(const TField &f) { return f.AsString().trimmed(); }
Currency moeda(const TField &f) { return f.AsCurrency(); }
// A numeric column as its plain text ("45", not "45.0"); blank when null.
QString numeroTxt(Currency c) { return c == c.truncated(0) ? QString::number(c.toInt()) : SQL_Valor(c); }
// For a column that may be stored as a number or as text, such as a house number or a city code;
// both kinds give the same plain text.
QString numeroTxt(const TField &f)
{
    // Null is answered before the type is looked at, so a missing number gives a blank and not a
    // figure.
    if (f.IsNull()) return QString();
    return f.EhNumerico() ? numeroTxt(f.AsCurrency()) : f.AsString().trimmed();
}
// The same rule for the row reader, where a column is known by its position.
QString numeroTxt(const tLeitorSql &l, int coluna)
{
    // The type of the column decides: the integer, money and real types go through the plain
    // number form, and what remains is trimmed text.
    const TipoCampo t = l.Tipo(coluna);
    // (a null text is blank as it is)
    if (t != TipoCampo::Inteiro && t != TipoCampo::Moeda && t != TipoCampo::Real) return l.TextoAparado(coluna);
    // Null is asked apart from the value here, because a numeric column without a value must give
    // a blank, not "0".
    return l.Nulo(coluna) ? QString() : numeroTxt(l.Moeda(coluna));
}

// Pads to a least width and never cuts: zeros(7, 3) gives "007" and zeros(1234, 3) gives "1234".
QString zeros(qlonglong n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// The statements run with this name their only parameter :c; most of them bind the note's code to
// it, block C also the branch's.
ParametrosSql cod(int codigo) { return {{QStringLiteral("c"), codigo}}; }

// The rows of a statement, read through the row reader (no driver work per cell).
int consulta(TQuery &q, const QString &sql, const ParametrosSql &p)
{
    // The text comes before the parameters and both before the opening. The row count returned
    // lets a caller test for "nothing found" in the same expression.
    q.SetSQL(sql);
    q.AcrescentaParams(p);
    q.OpenDireto();
    return q.RecordCount();
}

// Marked noreturn because Aviso does not come back. Callers such as linha rely on this and have no
// code for going on after a failed write.
[[noreturn]] void falhaGravacao()
{
    // The path shown is the final one kept in the state, so the driver must set Arquivo before the
    // first record is written.
    Aviso(S("Falha na gravação do arquivo da NF-e:\n\"") + QDir::toNativeSeparators(est().Arquivo) +
          S("\".\nO arquivo não foi gerado; verifique o espaço e a permissão da pasta e tente novamente."));
}

// Where an item line's values go in the note's totals: for each record the
// places of the fields summed (found once, the names as the layout's),
// by the record's place in the table.
struct SomaDoRegistro
{
    // Each pair joins a member of the sums to the position of the field that feeds it, so that
    // adding a line needs no search by name.
    std::vector<std::pair<Currency tNFeTxtEstado::Somas::*, qsizetype>> parcelas;
    // A position of -1 means that the record has no such field.
    qsizetype indTot = -1, vProd = -1;   // the product line's amount, summed when indTot is "1"
};

// Gives the summing plan of a record. The table is built on the first call from the layout itself,
// and later calls only index it.
const SomaDoRegistro &somaDoRegistro(tTagNFeTxt tag)
{
    using S = tNFeTxtEstado::Somas;
    // A static filled by a lambda: the names are searched once per process, not once per line
    // written.
    static const std::vector<SomaDoRegistro> somas = [] {
        // Finds a field by name without regard to case, because the layout spells some fields with
        // a capital, as "VProd" and "VFrete".
        const auto lugar = [](const tRegistroNFeTxt &reg, const char *nome) {
            for (qsizetype i = 0; i < reg.campos.size(); ++i)
                if (reg.campos[i].nome.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return i;
            // The cast keeps both returns of the lambda of one type, which its deduced return type
            // requires.
            return qsizetype(-1);
        };
        std::vector<SomaDoRegistro> v;
        // Walks the layout in its own order, which is the order of the numbers that Lugar gives.
        for (const tRegistroNFeTxt &reg : RegistrosNFeTxt()) {
            SomaDoRegistro d;
            // A name the record lacks adds nothing. The same list of names can therefore be
            // offered to every ICMS group, though few of them have all the fields.
            const auto soma = [&](Currency S::*membro, const char *nome) {
                if (const qsizetype i = lugar(reg, nome); i >= 0) d.parcelas.emplace_back(membro, i);
            };
            // the ICMS groups' bases and values, the product line's amounts and the taxed IPI
            if (reg.tag.size() > 1 && reg.tag.startsWith(QLatin1Char('N')) && reg.tag != QLatin1String("NA")) {
                soma(&S::vBC, "vBC");
                soma(&S::vICMS, "vICMS");
                soma(&S::vICMSDeson, "vICMSDeson");
                soma(&S::vFCP, "vFCP");
                soma(&S::vBCST, "vBCST");
                soma(&S::vST, "vICMSST");
                soma(&S::vFCPST, "vFCPST");
                soma(&S::vFCPSTRet, "vFCPSTRet");
            } else if (reg.tag == QLatin1String("I")) {
                // The product amount is kept out of the pairs because it depends on indTot; the
                // four amounts below are added without that condition.
                d.indTot = lugar(reg, "indTot");
                d.vProd = lugar(reg, "VProd");
                soma(&S::vFrete, "VFrete");
                soma(&S::vSeg, "VSeg");
                soma(&S::vDesc, "VDesc");
                soma(&S::vOutro, "vOutro");
            } else if (reg.tag == QLatin1String("O07")) {
                // Only O07 is summed. O11 also carries the IPI value, and counting both would
                // double it.
                soma(&S::vIPI, "vIPI");
            }
            // An entry is stored even for a record that sums nothing. Skipping one would shift the
            // later records against their numbers.
            v.push_back(std::move(d));
        }
        return v;
    }();
    // The tag's number is used as the index without a check, so the table must have exactly one
    // entry per record of the layout.
    return somas[size_t(tag.Lugar())];
}

// Adds the values of an item line that the note's totals sum (the line has
// its record's number of values).
void somaItens(const SomaDoRegistro &d, std::span<const tValorNFeTxt> valores)
{
    // Most records take this way out, as only the item groups feed the totals.
    if (d.parcelas.empty() && d.vProd < 0) return;
    tNFeTxtEstado::Somas &s = est().SomaItens;
    // The flag may reach this point as text or as a number, and both forms of "1" count.
    const auto um = [](const tValorNFeTxt &v) { return v.EhNumero() ? v.Digitos() == "1" : v.Texto() == u"1"; };
    // A line whose indTot is not "1" keeps its amount in the file but stays out of the products'
    // total.
    if (d.vProd >= 0 && d.indTot >= 0 && um(valores[size_t(d.indTot)]))
        s.vProd += valores[size_t(d.vProd)].ComoNumero();
    // What is added is the very value given to the line, not the column it came from. The totals
    // of block W thus follow the lines of the file.
    for (const auto &[membro, lugar] : d.parcelas) s.*membro += valores[size_t(lugar)].ComoNumero();
}

void linha(tTagNFeTxt tag, std::span<const tValorNFeTxt> valores)
{
    // Writing comes first and a failure does not return, so the sums hold only lines that were
    // accepted. The values must be in the order of the record's fields, since they are matched by
    // position.
    if (!EscreveLinhaNFe(tag.Registro(), valores)) falhaGravacao();
    somaItens(somaDoRegistro(tag), valores);
}
// Lets a call list its values in braces. The list lives until the call ends, which is as long as
// the span is needed.
void linha(tTagNFeTxt tag, std::initializer_list<tValorNFeTxt> valores) { linha(tag, std::span(valores.begin(), valores.size())); }

// The values of a line put together from groups of values (as several
// ICMS groups share their FCP and ST parts).
template <class... T> std::array<tValorNFeTxt, sizeof...(T)> grupo(const T &...valores) { return {tValorNFeTxt(valores)...}; }
// Joins groups end to end and works out the total length at compile time. Record N04, for
// instance, is made of 7 own values, 3 of the FCP and 2 blanks, 12 in all.
template <size_t... N> std::array<tValorNFeTxt, (N + ...)> junta(const std::array<tValorNFeTxt, N> &...grupos)
{
    // Each group is copied where the previous one ended, so the order of the arguments is the
    // order of the fields.
    std::array<tValorNFeTxt, (N + ...)> r;
    auto b = r.begin();
    ((b = std::copy(grupos.begin(), grupos.end(), b)), ...);
    return r;
}

// A series or number of a paper note as the layout takes it: digits without
// leading zeros ("001234" 1234); a blank series is the single series 0.
QString numeroNota(const QString &t, bool serie)
{
    // The loop stops at one digit, so "000" gives "0" and not a blank. A blank note number stays
    // blank; only a blank series becomes 0.
    QString d = digitos(t);
    while (d.size() > 1 && d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    return d.isEmpty() && serie ? QStringLiteral("0") : d;
}

// Environment number written as tpAmb: 1 production, anything else homologation. Read
// from the setting, as a file written to a given name loads no UniNFe environment.
int ambienteNFe() { return LeConfigInteiro(QStringLiteral("nfeAmbiente")) == 1 ? 1 : 2; }

// "nf.txt" in UniNFe's send folder of the note's branch.
QString naPastaDeEnvio(int codigo)
{
    // The environment must be loaded before the folder is read, because the folder belongs to the
    // branch of this note and not to whichever was loaded last.
    CarregaAmbienteNFe(codigo);
    return AmbienteNFe().PastaEnvio + QStringLiteral("nf.txt");
}

// ---- referenced documents ---------------------------------------------------------------

// Coupons or keys found for one reference: keys win when the query gave them.
struct Referencias
{
    // NFC-e or NF-e keys, one record written for each that is not blank.
    QStringList chaves;
    // True as soon as a coupon row was found; the keys are then not written.
    bool cupom = false;
    // Till number as text; a missing one is written as "000".
    QString caixa;
    // Coupon number; at zero no record is written.
    qlonglong coo = 0;
};

// Looks for a fiscal coupon and keeps the row the query is on after opening, so the ORDER BY of
// the statement decides which one counts. Without rows it leaves the result untouched and returns
// false, which lets the callers chain to the next source.
bool leCupons(const QString &sql, const ParametrosSql &p, Referencias &r)
{
    TQuery q;
    if (consulta(q, sql, p) == 0) return false;
    r.cupom = true;
    r.caixa = numeroTxt(q.FieldByName(QStringLiteral("ncaixa")));
    r.coo = q.FieldByName(QStringLiteral("coo")).AsLargeInt();
    return true;
}

// Collects the first column of every row. It returns true when rows exist even if their keys are
// blank; blanks are dropped later, when the records are written.
bool leChaves(const QString &sql, const ParametrosSql &p, Referencias &r)
{
    TQuery q;
    if (consulta(q, sql, p) == 0) return false;
    for (q.First(); !q.Eof(); q.Next()) r.chaves << txt(q.Fields(0));
    return true;
}

// The flag selects the pair of tags: BA02 or BA20 for a referenced sale, B13 or B20j otherwise.
void escreveReferencias(const Referencias &r, bool venda)
{
    // Without a coupon only keys can have been found, perhaps none, and then nothing is written.
    if (!r.cupom) {
        for (const QString &c : r.chaves)
            if (!c.isEmpty()) linha(venda ? tTagNFeTxt("BA02") : tTagNFeTxt("B13"), {c});
        return;
    }
    // Till 2 with coupon 123 is written as "002" and "000123".
    if (r.coo > 0) linha(venda ? tTagNFeTxt("BA20") : tTagNFeTxt("B20j"), {QStringLiteral("2D"), zeros(r.caixa.toLongLong(), 3), zeros(r.coo, 6)});
}

// Gives a typed month or year its two digits: "4" becomes "04", "12" stays, and a blank stays
// blank.
QString dois(const QString &t)
{
    const QString s = t.trimmed();
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

// The hand-typed references of an internal movement.
void NFeTxt_RefAvulsas(const TQuery &m)
{
    // The keys are typed in one field with semicolons between them. Empty pieces and pieces made
    // of spaces only are skipped, so a trailing semicolon does no harm.
    for (const QString &k : txt(m.FieldByName(QStringLiteral("nferefavulsas"))).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty()) linha("B13", {k.trimmed()});
    const QString uf = txt(m.FieldByName(QStringLiteral("ufrefnf")));
    // The state tells whether a paper note was typed; without it only the keys above are written.
    if (uf.isEmpty()) return;
    // The second value is the year followed by the month: a typed 26 and 4 give "2604". The fixed
    // "01" stands before the series and the number.
    linha("BA03", {QString::number(CodigoIBGEdaUF(uf)),
                   dois(numeroTxt(m.FieldByName(QStringLiteral("emissaoanonf")))) +
                       dois(numeroTxt(m.FieldByName(QStringLiteral("emissaomesnf")))),
                   digitos(txt(m.FieldByName(QStringLiteral("cpfcgcnf")))), QStringLiteral("01"),
                   numeroNota(txt(m.FieldByName(QStringLiteral("serienf"))), true),
                   numeroNota(txt(m.FieldByName(QStringLiteral("numerorefnf"))), false)});
}

// Rows of purchase returns and movements: the key, else the paper note.
void escreveNotasReferenciadas(TQuery &q, bool refciaCompra)
{
    // A row gives one record at most: B13 with the electronic key, or BA03 describing the paper
    // note.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString chave = txt(q.FieldByName(QStringLiteral("chavenfe")));
        QString refcia = txt(q.FieldByName(QStringLiteral("refcia")));
        // A purchase keeps its number inside a longer reference, in the six characters after the
        // first three: "NF 001234" gives "001234", which numeroNota then turns into "1234".
        if (refciaCompra) refcia = refcia.mid(3, 6).trimmed();
        // The left joins of the movement query give a row even when no note is linked. Such a row
        // has neither key nor number and is passed over.
        if (chave.isEmpty() && refcia.isEmpty()) continue;
        // The key wins over the paper data, so a note that has both is referenced once.
        if (!chave.isEmpty()) {
            linha("B13", {chave});
            continue;
        }
        const QDate emissao = q.FieldByName(QStringLiteral("emissao")).AsDate();
        // Here the date is a real one: an issue in April 2026 gives "26" and "04", together
        // "2604".
        linha("BA03", {QString::number(CodigoIBGEdaUF(txt(q.FieldByName(QStringLiteral("uf"))))),
                       zeros(emissao.year() - 2000, 2) + zeros(emissao.month(), 2),
                       digitos(txt(q.FieldByName(QStringLiteral("cpfcgc")))), QStringLiteral("01"),
                       numeroNota(txt(q.FieldByName(QStringLiteral("serie"))), true), numeroNota(refcia, false)});
    }
}

// Writes the references of the note, one pass per row of fc_nfref. The type of the row tells what
// its codvnd column holds (a sale, a return, a movement or a purchase return) and so which tables
// are searched.
void referencias(int codigo)
{
    // the first coupon counts: the lowest number, on every engine
    const QString cupomVenda = QStringLiteral(
        "SELECT ecf.ncaixa, p.coo FROM fc_ecfops p LEFT JOIN fc_ecf ecf ON ecf.codigo = p.ecfcod WHERE p.codvnd = :v ORDER BY p.coo");
    // For type D the bound code is that of a return; this subselect turns it into the sale that
    // was returned, and the three queries of that type share it.
    const QString vendaDevolvida = QStringLiteral("(SELECT nvenda FROM devoluc WHERE codigo = :v)");
    TQuery r;
    consulta(r, QStringLiteral("SELECT codvnd, tipo FROM fc_nfref WHERE codnf = :c"), cod(codigo));
    for (r.First(); !r.Eof(); r.Next()) {
        const QString tipo = txt(r.FieldByName(QStringLiteral("tipo")));
        // The code of the row is bound as :v in every query below.
        const ParametrosSql v = {{QStringLiteral("v"), r.FieldByName(QStringLiteral("codvnd")).AsLargeInt()}};
        Referencias ref;
        if (tipo == QLatin1String("V")) {
            // A sale is referenced by its coupon when it has one, and otherwise by the keys of its
            // NFC-e.
            if (!leCupons(cupomVenda, v, ref))
                leChaves(QStringLiteral("SELECT chave AS chave_nfe FROM eventos_nfce WHERE codvnd = :v"), v, ref);
            escreveReferencias(ref, true);
        } else if (tipo == QLatin1String("D")) {
            // Three sources are tried in order and the first with rows ends the search: the coupon
            // of the returned sale, then the NF-e in situation 'A' that references that sale, then
            // its NFC-e keys.
            if (!leCupons(QStringLiteral("SELECT ecf.ncaixa, p.coo FROM fc_ecfops p LEFT JOIN fc_ecf ecf ON ecf.codigo = p.ecfcod "
                                         "WHERE p.codvnd = ") + vendaDevolvida + QStringLiteral(" ORDER BY p.coo"),
                          v, ref) &&
                !leChaves(QStringLiteral("SELECT nf.nfe_key AS chave_nfe FROM fc_nf nf INNER JOIN fc_nfref ref ON ref.codnf = nf.codigo "
                                         "AND ref.tipo = 'V' AND ref.codvnd IN ") + vendaDevolvida +
                              QStringLiteral(" AND nf.nfe_sit = 'A'"),
                          v, ref))
                leChaves(QStringLiteral("SELECT chave AS chave_nfe FROM eventos_nfce WHERE codvnd = ") + vendaDevolvida, v, ref);
            escreveReferencias(ref, false);
        } else if (tipo == QLatin1String("M")) {
            TQuery m;
            consulta(m, QStringLiteral(
                            "SELECT nf.nfe_key AS chavenfe, nf.serie, nf.numero AS refcia, cit.uf, nf.emissao, p.cpfcgc, "
                            "m.nferefavulsas, m.ufrefnf, m.emissaoanonf, m.emissaomesnf, m.cpfcgcnf, m.serienf, m.numerorefnf "
                            "FROM movintc m LEFT JOIN fc_nf nf ON nf.codigo = m.nfvinculado "
                            "LEFT JOIN cliente p ON p.codigo = nf.resp LEFT JOIN cidades cit ON cit.codigo = p.municipio "
                            "WHERE m.codigo = :v"),
                     v);
            // The typed references are optional and are written before the linked note. A movement
            // may have both, and then both go to the file.
            if (!m.IsEmpty() && (!txt(m.FieldByName(QStringLiteral("nferefavulsas"))).isEmpty() ||
                                 !txt(m.FieldByName(QStringLiteral("numerorefnf"))).isEmpty()))
                NFeTxt_RefAvulsas(m);
            escreveNotasReferenciadas(m, false);
        } else if (tipo == QLatin1String("F")) {
            TQuery c;
            // The row of the purchase return leads to the purchase, and the supplier's city gives
            // the state for BA03.
            consulta(c, QStringLiteral("SELECT c.chavenfe, c.serie, c.refcia, cit.uf, c.emissao, p.cpfcgc FROM compradv d "
                                       "INNER JOIN compra c ON c.codigo = d.codcompra LEFT JOIN cliente p ON p.codigo = c.fornec "
                                       "LEFT JOIN cidades cit ON cit.codigo = p.municipio WHERE d.codigo = :v"),
                     v);
            escreveNotasReferenciadas(c, true);
        } else {
            leCupons(QStringLiteral("SELECT ecf.ncaixa, o.coo FROM fc_nfref r INNER JOIN fc_ecfops o ON o.codvnd = r.codvnd "
                                    "INNER JOIN fc_ecf ecf ON ecf.codigo = o.ecfcod WHERE r.codnf = :v ORDER BY ecf.ncaixa, o.coo"),
                     v, ref);
            escreveReferencias(ref, false);
        }
    }
}

// ---- FCP texts -----------------------------------------------------------------------------

QString parteFcp(Currency valor, std::initializer_list<const char *> rotulos, std::initializer_list<Currency> numeros, bool finalDuplo)
{
    // A part without a value gives one space and not an empty text, so the places of the parts are
    // kept when the caller joins them.
    if (valor <= Currency()) return QStringLiteral(" ");
    QStringList p;
    // Labels and numbers advance together, one number per label, so both lists must have the same
    // length.
    auto n = numeros.begin();
    for (const char *r : rotulos) p << S(r) + CurrToStr2(*n++);
    // The pieces are separated by two spaces; finalDuplo adds two more at the end, as the last
    // part of a text asks for.
    return p.join(QStringLiteral("  ")) + (finalDuplo ? QStringLiteral("  ") : QString());
}

// Order of the NFBelcor rewrite: a value to whole units, halves to even.
Currency inteiroParEmpate(Currency total, int partes)
{
    // The total is held as a scaled integer, so dividing by parts times scale gives whole units
    // directly, with no passage through floating point.
    const qint64 den = qint64(partes) * Currency::Scale;
    qint64 q = total.raw() / den, resto = total.raw() % den;
    // C++ division cuts towards zero. For a negative total this step turns the quotient into the
    // floor and makes the remainder positive, which the rounding test below needs.
    if (resto < 0) {
        resto += den;
        --q;
    }
    // With 5 in 2 parts the quotient is 2 and the remainder exactly half; 2 is even and stays.
    // With 7 in 2 parts the quotient 3 is odd and goes up to 4.
    if (2 * resto > den || (2 * resto == den && (q % 2) != 0)) ++q;
    return Currency(static_cast<long long>(q));
}

// The CFOPs of the note's items, each once (read with the items block I
// writes: see below).
QSet<QString> cfopsDosItens(int codigo);

} // namespace

// Gives access to the state that the blocks share. The object is created on the first call and
// kept for the life of the process, with no protection for generations running at the same time.
tNFeTxtEstado &NFeTxtEstado()
{
    static tNFeTxtEstado e;
    return e;
}

// ---- block B ----------------------------------------------------------------------------------

void NFeTxt_BlocoB(int codigo)
{
    // Block B must run first: besides its own record it settles the return, payment, state and
    // final-consumer facts that the later blocks read from here.
    tNFeTxtEstado &e = est();
    // each CFOP of the items once (what follows does not hang on their order)
    const QSet<QString> cfops = cfopsDosItens(codigo);
    // The items are read before anything else of the note, so one without items is refused at
    // once.
    if (cfops.isEmpty())
        Aviso(S("A nota fiscal não possui itens.\nNão é possível gerar o arquivo da NF-e sem ao menos um item."));
    // NotaDevolucao starts true and is cleared by the first CFOP that is not a return, so it means
    // "every item is a return". SemPagamento works the other way: one item is enough to set it.
    e.NotaDevolucao = true;
    e.SemPagamento = false;
    bool algumaDevolucao = false;
    for (const QString &cfop : std::as_const(cfops)) {
        const bool devolucao = naLista(cfop, kCfopDevolucao);
        algumaDevolucao = algumaDevolucao || devolucao;
        e.NotaDevolucao = e.NotaDevolucao && devolucao;
        bool semPagamento = naLista(cfop, kCfopSemPagamentoEntrada) || naLista(cfop, kCfopSemPagamentoSaida);
        for (const char *l : kCfopSemPagamentoOutros) semPagamento = semPagamento || naLista(cfop, l);
        // NotaDevolucao is still provisional inside the loop, so a return CFOP seen first can set
        // SemPagamento in a mixed note. The outcome does not depend on the order of the set,
        // because a mixed note is refused right after the loop.
        e.SemPagamento = e.SemPagamento || semPagamento || e.NotaDevolucao;
    }
    // Returns and other operations cannot share a note; either all the CFOPs are in the list or
    // none is.
    if (algumaDevolucao && !e.NotaDevolucao)
        Aviso(S("Foi encontrado item em operação de Devolução/Retorno no lançamento da Nota.\n\nPara Devolução/Retorno somente os "
                "CFOPs serão aceitos: \n") +
              QString::fromLatin1(kCfopDevolucao) + QStringLiteral("."));

    // The join with the recipient is an inner one, so a note whose recipient is missing gives no
    // row and is refused below together with an unknown note.
    TQuery n;
    // with the city of the note's branch, the emitter's
    consulta(n, QStringLiteral("SELECT f.modelo, f.serie, f.numero, f.emissao, f.dtsaida, f.operacao, f.natureza, "
                               "u.uf AS uestado, c.cpfcgc, c.naocontribuinte, fc.uf AS ufemitente, fc.ibge AS ibgeemitente "
                               "FROM cliente c INNER JOIN fc_nf f ON f.resp = c.codigo AND f.codigo = :c "
                               "LEFT JOIN cidades u ON u.codigo = c.municipio LEFT JOIN filiais fil ON fil.codigo = f.codfil "
                               "LEFT JOIN cidades fc ON fc.codigo = fil.cidade AND fil.cidade <> 0"),
             cod(codigo));
    if (n.IsEmpty())
        Aviso(S("Nota fiscal não encontrada ou sem destinatário cadastrado.\nNão é possível concluir a solicitação."));
    e.IndFinal = (digitos(txt(n.FieldByName(QStringLiteral("cpfcgc")))).size() == 11 ||
                  txt(n.FieldByName(QStringLiteral("naocontribuinte"))) == QLatin1String("1"))
                     ? QStringLiteral("1")
                     : QStringLiteral("0");
    // Checked before record B is written, since the block states model 55 as a constant.
    if (txt(n.FieldByName(QStringLiteral("modelo"))) != QLatin1String("55"))
        Aviso(S("Nota fiscal informada não é de modelo 55 (NF-e).\nNão é possível concluir a solicitação."));

    e.UFEmitente = txt(n.FieldByName(QStringLiteral("ufemitente"))).toUpper();
    e.UFDestinatario = txt(n.FieldByName(QStringLiteral("uestado")));
    // Read by block Z alone, which adds a legal text for this state when an item has CST 020.
    e.EmitenteES = e.UFEmitente == QLatin1String("ES");
    e.DataEmissao = n.FieldByName(QStringLiteral("emissao")).AsDateTime();
    e.OperacaoNota = txt(n.FieldByName(QStringLiteral("operacao")));

    // A note without a nature of its own takes the display text of its operation. The fields of
    // the tNf model are applied to the query first, since DisplayText is asked for right after.
    QString natOp = plano(txt(n.FieldByName(QStringLiteral("natureza"))));
    if (natOp.trimmed().isEmpty()) {
        if (TTabela *modelo = Dados().Modelo(QStringLiteral("tNf"))) SQL_CopiaCampos(*modelo, n);
        natOp = n.FieldByName(QStringLiteral("operacao")).DisplayText().trimmed();
    }

    // The choices here are made by comparison: operation "EN" writes 0 and others 1, equal states
    // write 1 and different ones 2, and a note of returns only writes 4 where others write 1. The
    // blanks keep the places of fields that are not filled.
    linha("B", {QString::number(CodigoIBGEdaUF(e.UFEmitente)),
                QString(),
                natOp,
                QStringLiteral("55"),
                txt(n.FieldByName(QStringLiteral("serie"))),
                numeroTxt(n.FieldByName(QStringLiteral("numero"))),
                DataHoraNFe(n.FieldByName(QStringLiteral("emissao")).AsDateTime()),
                DataHoraNFe(n.FieldByName(QStringLiteral("dtsaida")).AsDateTime()),
                e.OperacaoNota == QLatin1String("EN") ? QStringLiteral("0") : QStringLiteral("1"),
                e.UFEmitente == e.UFDestinatario ? QStringLiteral("1") : QStringLiteral("2"),
                QString::number(n.FieldByName(QStringLiteral("ibgeemitente")).AsInteger()),
                tConfig::Valor(QStringLiteral("nfeTpEmis")).trimmed(),
                QStringLiteral("1"),
                QString(),
                QString::number(ambienteNFe()),
                e.NotaDevolucao ? QStringLiteral("4") : QStringLiteral("1"),
                e.IndFinal,
                QStringLiteral("0"),
                e.GerarParaEmissorGoverno ? QStringLiteral("3") : QStringLiteral("0"),
                e.GerarParaEmissorGoverno ? tConfig::Valor(QStringLiteral("NfeVersaoGov")).trimmed() : QStringLiteral("9.5"),
                QString(),
                QString()});
    // The references hang under record B, so they follow it directly.
    referencias(codigo);
}

// ---- block C ----------------------------------------------------------------------------------

void NFeTxt_BlocoC(int codigo)
{
    // Block C writes the emitter, from the branch of the note when it is registered and from the
    // settings otherwise.
    tNFeTxtEstado &e = est();
    TQuery n;
    consulta(n, QStringLiteral("SELECT crt, codfil FROM fc_nf WHERE codigo = :c"), cod(codigo));
    // Only a stored "1" counts as regime 1. Any other content, and a note not found, is written as
    // 3.
    e.CRT = !n.IsEmpty() && txt(n.Fields(0)).toInt() == 1 ? 1 : 3;
    // A note not found gives branch 0, which leads to the settings unless a branch has that code.
    const int codfil = n.IsEmpty() ? 0 : n.Fields(1).AsInteger();

    TQuery f;
    consulta(f, QStringLiteral("SELECT filiais.nome, filiais.fantasia, filiais.cnpj, filiais.inscest, filiais.inscm, filiais.mei, "
                               "filiais.endereco, filiais.numero, filiais.complem, filiais.bairro, filiais.cidade, filiais.estado, "
                               "filiais.cep, filiais.fone, cidades.ibge AS ibge, cidades.nome AS citnome, cidades.uf AS ufcidade "
                               "FROM filiais LEFT JOIN cidades ON cidades.codigo = filiais.cidade WHERE filiais.codigo = :c"),
             cod(codfil));
    const QString crt = QString::number(e.CRT);
    if (!f.IsEmpty()) {
        // Reads a column of the branch row by name, trimmed, so the tests for missing data see
        // blanks as empty.
        auto campo = [&](const char *c) { return txt(f.FieldByName(QString::fromLatin1(c))); };
        // the message says which fields are missing and where the branch is kept
        QStringList faltam;
        // Adds to a list instead of stopping at the first gap, so the user gets all the missing
        // fields in one message.
        const auto falta = [&](bool vazio, const char *rotulo) {
            if (vazio) faltam << QString::fromUtf8(rotulo);
        };
        falta(campo("nome").isEmpty(), "Razão Social");
        falta(campo("fantasia").isEmpty(), "Nome Fantasia");
        falta(digitos(campo("cnpj")).isEmpty(), "CNPJ");
        falta(campo("endereco").isEmpty(), "Endereço");
        falta(campo("bairro").isEmpty(), "Bairro");
        // The city is a code, so zero or less counts as not filled.
        falta(f.FieldByName(QStringLiteral("cidade")).AsInteger() <= 0, "Cidade");
        falta(digitos(campo("cep")).isEmpty(), "CEP");
        falta(digitos(campo("fone")).isEmpty(), "Telefone");
        // Refuses the note before the emitter's first record is written.
        if (!faltam.isEmpty()) {
            QString texto = S("Falha ao gerar o arquivo magnético com as informações do contribuinte.\nO cadastro da filial atual não está "
                              "completo, verifique os campos e tente novamente.\nFaltam: ") +
                            faltam.join(QStringLiteral(", ")) + u'.';
            // The hook may not be installed, and calling an empty std::function throws, so it is
            // tested first. Without a path the message just leaves out the sentence about where to
            // register the branch.
            const auto &menu = GanchosNf().CaminhoDoMenu;
            if (const QString caminho = menu ? menu(QStringLiteral("nUtlConfFil")) : QString(); !caminho.isEmpty())
                texto += S("\nA filial se cadastra em ") + caminho + u'.';
            Aviso(texto);
        }
        // A branch flagged as MEI writes "ISENTO" whatever its registration column holds; the
        // others write the digits only.
        const QString ie = campo("mei") == QLatin1String("1") ? QStringLiteral("ISENTO") : digitos(campo("inscest"));
        // The state of the linked city comes first, and the branch's own column serves when the
        // city gives none.
        QString uf = campo("ufcidade");
        if (uf.isEmpty()) uf = campo("estado");
        // C, its document in C02 and its address in C05 go out in this order; the regime found
        // above closes record C.
        linha("C", {plano(campo("nome")), plano(campo("fantasia")), ie, QString(), digitos(campo("inscm")), QString(), crt});
        linha("C02", {digitos(campo("cnpj"))});
        // The "0" before the house number keeps the field from being empty: a blank number gives
        // "0", and 45 gives "045".
        linha("C05", {plano(campo("endereco")), QStringLiteral("0") + numeroTxt(f.FieldByName(QStringLiteral("numero"))),
                      plano(campo("complem")), plano(campo("bairro")), digitos(numeroTxt(f.FieldByName(QStringLiteral("ibge")))),
                      plano(campo("citnome")), uf, digitos(campo("cep")), QStringLiteral("1058"), QStringLiteral("BRASIL"),
                      digitos(campo("fone"))});
        return;
    }
    // no branch row: the firm as the settings describe it
    auto cfg = [](const char *c) { return tConfig::Valor(QString::fromLatin1(c)).trimmed(); };
    // From here on the emitter comes from the settings. Missing fields are not checked on this
    // path and go out as blanks.
    TQuery c;
    // The settings keep only the code of the city; when it is not registered, its name, state and
    // IBGE code are left blank.
    consulta(c, QStringLiteral("SELECT * FROM cidades WHERE codigo = :c"), {{QStringLiteral("c"), LeConfigInteiro(QStringLiteral("CadCidade"))}});
    // Company name and document partly come from the session, while registrations and address come
    // from the settings.
    linha("C", {plano(cfg("RazaoSocial")), plano(SessaoAtual().nomeEmpresa.trimmed()), digitos(cfg("InscEst")), QString(),
                digitos(cfg("InscMunicipal")), QString(), crt});
    linha("C02", {digitos(SessaoAtual().cnpjEmpresa)});
    linha("C05", {plano(cfg("ENDERECO")), QStringLiteral("0") + cfg("NUMERO"), plano(cfg("COMPLEM")), plano(cfg("BAIRRO")),
                  c.IsEmpty() ? QString() : digitos(numeroTxt(c.FieldByName(QStringLiteral("ibge")))),
                  c.IsEmpty() ? QString() : plano(txt(c.FieldByName(QStringLiteral("nome")))),
                  c.IsEmpty() ? QString() : txt(c.FieldByName(QStringLiteral("uf"))), digitos(cfg("CEP")), QStringLiteral("1058"),
                  QStringLiteral("BRASIL"), digitos(cfg("FONE"))});
}

// ---- block E ----------------------------------------------------------------------------------

void NFeTxt_BlocoE(int codigo)
{
    tNFeTxtEstado &e = est();
    TQuery c;
    consulta(c, QStringLiteral("SELECT c.nome, c.cpfcgc, c.inscestrg, c.email, c.endereco, c.numero, c.complem, c.bairro, c.cep, "
                               "c.fone1, u.nome AS ucidade, u.uf AS uestado, u.ibge AS uibge FROM cliente c "
                               "INNER JOIN fc_nf f ON f.resp = c.codigo AND f.codigo = :c "
                               "LEFT JOIN cidades u ON u.codigo = c.municipio"),
             cod(codigo));
    // No row means that the note or its recipient was not found, and the rest of the block reads
    // that row.
    if (c.IsEmpty()) Aviso(S("CPF/CNPJ do Destinatário não informado."));
    auto campo = [&](const char *n) { return txt(c.FieldByName(QString::fromLatin1(n))); };
    // The raw text is kept beside its digits, because the word "ISENTO" would vanish when only
    // digits are taken.
    const QString inscricao = campo("inscestrg");
    const QString ie = digitos(inscricao);
    // Starts as 1, a recipient with a registration. Without digits the text decides: "ISENTO"
    // gives 2, and anything else, a blank included, gives 9.
    e.IndIEDest = QStringLiteral("1");
    // an exempt recipient is told by indIEDest 2; its IE field takes digits only
    if (ie.isEmpty()) e.IndIEDest = inscricao == QLatin1String("ISENTO") ? QStringLiteral("2") : QStringLiteral("9");
    // Outside production the real name is replaced by the fixed homologation text; the other data
    // of the recipient stay as registered.
    const QString nome = ambienteNFe() == 2 ? QString::fromLatin1(kHomologacao) : plano(campo("nome"));
    linha("E", {nome, e.IndIEDest, ie, QString(), QString(), campo("email").toLower()});
    // The count of digits tells the kind of document: 14 go to E02, 11 to E03, and any other count
    // refuses the note.
    const QString doc = digitos(campo("cpfcgc"));
    if (doc.size() == 14)
        linha("E02", {doc});
    else if (doc.size() == 11)
        linha("E03", {doc});
    else
        Aviso(S("CPF/CNPJ do Destinatário não informado."));
    // The address follows the rule of the emitter's, with the "0" before the number so that it is
    // never empty.
    linha("E05", {plano(campo("endereco")), QStringLiteral("0") + numeroTxt(c.FieldByName(QStringLiteral("numero"))),
                  plano(campo("complem")), plano(campo("bairro")), numeroTxt(c.FieldByName(QStringLiteral("uibge"))),
                  plano(campo("ucidade")), plano(campo("uestado")), digitos(campo("cep")), QStringLiteral("1058"),
                  QStringLiteral("BRASIL"), digitos(campo("fone1"))});
}

// ---- block G ----------------------------------------------------------------------------------

void NFeTxt_BlocoG(int codigo)
{
    // Block G writes a separate address of the note, when one was registered for it.
    TQuery g;
    consulta(g, QStringLiteral("SELECT g.endereco, g.numero, g.compto, g.bairro, c.ibge, c.nome AS cidade, c.uf FROM procend p "
                               "LEFT JOIN cliend g ON g.codigo = p.codend LEFT JOIN cidades c ON c.codigo = g.municipio "
                               "WHERE p.codigo = :c AND p.tipo = 'N'"),
             cod(codigo));
    // The block is optional; most of the work is skipped when procend has no row of type 'N' for
    // the note.
    if (g.IsEmpty()) return;
    auto campo = [&](const char *n) { return txt(g.FieldByName(QString::fromLatin1(n))); };
    linha("G", {plano(campo("endereco")), numeroTxt(g.FieldByName(QStringLiteral("numero"))), plano(campo("compto")),
                plano(campo("bairro")), numeroTxt(g.FieldByName(QStringLiteral("ibge"))), plano(campo("cidade")),
                plano(campo("uf"))});
    TQuery c;
    consulta(c, QStringLiteral("SELECT c.cpfcgc FROM fc_nf f INNER JOIN cliente c ON c.codigo = f.resp WHERE f.codigo = :c"),
             cod(codigo));
    // The address has no document of its own, so the recipient's is used. Eleven digits choose
    // G02a; any other length, a blank included, goes to G02.
    const QString doc = c.IsEmpty() ? QString() : digitos(txt(c.Fields(0)));
    if (doc.size() == 11)
        linha("G02a", {doc});
    else
        linha("G02", {doc});
}

// ---- block I ------------------------------------------------------------------------------------

namespace {

// What the item lines need of the note as a whole, worked out once before the loop over the items.
struct ContextoItens
{
    // Tax regime; 1 sends the items to the Simples groups, other values to the normal ones.
    int regime = 3;
    // Percentage of the rate difference that goes to the destination state; the rest goes to the
    // state of origin.
    int particao = 100;
    // Interstate rate between the two states, zero when the pair is not registered.
    Currency pICMSInter;
    // Credit rate of the Simples, valid only once aliqCredLida is true. It is read when the first
    // CSOSN 900 item appears.
    Currency aliqCredSN;
    bool aliqCredLida = false;
};

// What the item lines write of a product: its register's columns and its
// NCM's approximate tax rates. A product missing from the register writes
// blanks and zeros.
struct ProdutoNFe
{
    // The origin also chooses between the two rates below when the approximate taxes are computed.
    QString nome, codncm, codcest, origem;
    Currency aliqnac, aliqimp;
};

// The columns only other ICMS groups, the IPI by rate or by value, fuels and
// the settings of complementary descriptions and auxiliary codes write, of
// the item and of its product: read for a note when one of its items needs
// them, blank and zero otherwise.
struct ComplementoNFe
{
    // calcipi tells how the IPI is computed: "P" by rate, "V" by value.
    QString calcipi, desccomp, codanp, descanp, codaux1, codaux2, codaux3;
    Currency msubst, mvast, bst, vst, bstant, vstant, baseipi, aliqipi, vipi, pst, reducbc, icmsstdest, percdiferimento,
        valordiferimento, pglp, pgnn, pgni, vlpart, aliq_icmsst;
};

// The one blank complement that items point to when none was read, so the pointer is never null
// and the line code needs no test.
const ComplementoNFe kSemComplemento;

// One item of the note as its lines write it (texts trimmed, codes as their
// plain text).
struct ItemNFe
{
    qlonglong codprod = 0;
    QString cfop, un, cst, ipitribut, eannf, cstpis, cstcofins;
    Currency quant, unitario, descto, bicms, aicms, seguro, frete, outros, basepis, aliqpis, basecofins, aliqcofins, aliq_fcp,
        base_fcp, vl_fcp, aliq_fcpst, base_fcpst, vl_fcpst, aliq_fcpstret, base_fcpstret, vl_fcpstret;
    ProdutoNFe produto;
    // Points into the complementos of the same ItensDaNota, or to the blank one. Moving the whole
    // set keeps these pointers valid, because the vectors keep their storage; a copied set would
    // still point into the original.
    const ComplementoNFe *c = &kSemComplemento;
};

// The columns read into each member, in the order of the statement.
template <class T> struct ColunasDe
{
    // Texts come before values both in the list of columns and in the reading; the two must stay
    // in step, as the reader goes by position.
    std::vector<std::pair<const char *, QString T::*>> textos;
    std::vector<std::pair<const char *, Currency T::*>> valores;
    QString lista() const
    {
        // Builds the piece of the SELECT from the same table that le reads by, so adding a column
        // takes one new entry in the table.
        QStringList c;
        for (const auto &t : textos) c << QString::fromLatin1(t.first);
        for (const auto &v : valores) c << QString::fromLatin1(v.first);
        return c.join(QStringLiteral(", "));
    }
    // The current row's columns from `primeira` on; the column after them.
    int le(const tLeitorSql &l, int primeira, T &destino) const
    {
        // Returns the position after its last column, so several groups can be read from one row,
        // each starting where the previous one ended.
        int k = primeira;
        for (const auto &t : textos) destino.*(t.second) = l.TextoAparado(k++);
        for (const auto &v : valores) destino.*(v.second) = l.Moeda(k++);
        return k;
    }
};

// The columns every note's items need; then those of the complement.
const ColunasDe<ItemNFe> kColunasItem = {
    {{"i.un", &ItemNFe::un}, {"i.cst", &ItemNFe::cst}, {"i.ipitribut", &ItemNFe::ipitribut}, {"i.eannf", &ItemNFe::eannf},
     {"i.cstpis", &ItemNFe::cstpis}, {"i.cstcofins", &ItemNFe::cstcofins}},
    {{"i.quant", &ItemNFe::quant}, {"i.unitario", &ItemNFe::unitario}, {"i.descto", &ItemNFe::descto},
     {"i.bicms", &ItemNFe::bicms}, {"i.aicms", &ItemNFe::aicms}, {"i.seguro", &ItemNFe::seguro}, {"i.frete", &ItemNFe::frete},
     {"i.outros", &ItemNFe::outros}, {"i.basepis", &ItemNFe::basepis}, {"i.aliqpis", &ItemNFe::aliqpis},
     {"i.basecofins", &ItemNFe::basecofins}, {"i.aliqcofins", &ItemNFe::aliqcofins}, {"i.aliq_fcp", &ItemNFe::aliq_fcp},
     {"i.base_fcp", &ItemNFe::base_fcp}, {"i.vl_fcp", &ItemNFe::vl_fcp}, {"i.aliq_fcpst", &ItemNFe::aliq_fcpst},
     {"i.base_fcpst", &ItemNFe::base_fcpst}, {"i.vl_fcpst", &ItemNFe::vl_fcpst},
     {"i.aliq_fcpstret", &ItemNFe::aliq_fcpstret}, {"i.base_fcpstret", &ItemNFe::base_fcpstret},
     {"i.vl_fcpstret", &ItemNFe::vl_fcpstret}},
};
// The prefixes are the aliases given by the joins in leItens, so a column can only be added here
// under one of those tables.
const ColunasDe<ProdutoNFe> kColunasProduto = {
    {{"e.nome", &ProdutoNFe::nome}, {"e.codncm", &ProdutoNFe::codncm}, {"e.codcest", &ProdutoNFe::codcest},
     {"e.origem", &ProdutoNFe::origem}},
    {{"ncm.aliqnac", &ProdutoNFe::aliqnac}, {"ncm.aliqimp", &ProdutoNFe::aliqimp}},
};
const ColunasDe<ComplementoNFe> kColunasComplemento = {
    {{"i.calcipi", &ComplementoNFe::calcipi}, {"i.desccomp", &ComplementoNFe::desccomp}, {"e.codanp", &ComplementoNFe::codanp},
     {"e.descanp", &ComplementoNFe::descanp}, {"e.codaux1", &ComplementoNFe::codaux1}, {"e.codaux2", &ComplementoNFe::codaux2},
     {"e.codaux3", &ComplementoNFe::codaux3}},
    {{"i.msubst", &ComplementoNFe::msubst}, {"i.mvast", &ComplementoNFe::mvast}, {"i.bst", &ComplementoNFe::bst},
     {"i.vst", &ComplementoNFe::vst}, {"i.bstant", &ComplementoNFe::bstant}, {"i.vstant", &ComplementoNFe::vstant},
     {"i.baseipi", &ComplementoNFe::baseipi}, {"i.aliqipi", &ComplementoNFe::aliqipi}, {"i.vipi", &ComplementoNFe::vipi},
     {"i.pst", &ComplementoNFe::pst}, {"i.reducbc", &ComplementoNFe::reducbc}, {"i.icmsstdest", &ComplementoNFe::icmsstdest},
     {"i.percdiferimento", &ComplementoNFe::percdiferimento}, {"i.valordiferimento", &ComplementoNFe::valordiferimento},
     {"e.pglp", &ComplementoNFe::pglp}, {"e.pgnn", &ComplementoNFe::pgnn}, {"e.pgni", &ComplementoNFe::pgni},
     {"e.vlpart", &ComplementoNFe::vlpart}, {"i.aliq_icmsst", &ComplementoNFe::aliq_icmsst}},
};

// The note's items in their order, each with its product's columns and,
// when read, its complement.
struct ItensDaNota
{
    // One entry per row of the statement, in the order of the item numbers once leItens returns.
    std::vector<ItemNFe> itens;
    std::vector<ComplementoNFe> complementos;   // in the order read; each item points to its own
};

// The rows come in the order the engine finds them and are put in the
// items' order here (items of one number keep the order they were written
// in).
ItensDaNota leItens(int codigo, bool completas)
{
    // Three columns are fixed in front of the groups: the item's number at 0, the product at 1 and
    // the CFOP at 2.
    static const QString colunas = QStringLiteral("SELECT i.seq, i.codprod, i.cfop, ") + kColunasItem.lista() + QStringLiteral(", ") +
                                   kColunasProduto.lista();
    // Left joins keep an item whose product or NCM is not registered; its product fields are then
    // blank or zero.
    static const QString juncao = QStringLiteral(" FROM fc_nfi i LEFT JOIN estoque e ON e.codigo = i.codprod "
                                                 "LEFT JOIN ibpt_ncm ncm ON ncm.ncm = e.codncm WHERE i.codigo = :c");
    // Both statements share their beginning and their joins, so the positions of the common
    // columns are the same in either.
    static const QString sql = colunas + juncao;
    static const QString sqlCompletas = colunas + QStringLiteral(", ") + kColunasComplemento.lista() + juncao;
    ItensDaNota r;
    // the item's number, a missing one first
    std::vector<std::pair<std::optional<Currency>, size_t>> ordem;
    // The complement is asked for only when needed, which keeps the usual statement shorter.
    tLeitorSql l(completas ? sqlCompletas : sql, cod(codigo));
    while (l.Proxima()) {
        // Each row is remembered with its number and its place of reading. An absent number
        // compares lower than any present one, so it comes first.
        ordem.emplace_back(l.Nulo(0) ? std::nullopt : std::optional<Currency>(l.Moeda(0)), ordem.size());
        ItemNFe &it = r.itens.emplace_back();
        // From here to the end of the loop body the positions must follow the statement exactly.
        it.codprod = l.Inteiro(1);
        it.cfop = numeroTxt(l, 2);
        // The inner call reads the item's 27 columns from position 3 and returns 30; the product's
        // 6 follow, and k becomes 36, where the complement starts.
        const int k = kColunasProduto.le(l, kColunasItem.le(l, 3, it), it.produto);
        if (completas) kColunasComplemento.le(l, k, r.complementos.emplace_back());
    }
    // The pointers are set only after the loop, because the vector may move its contents while it
    // still grows. Without complements the loop does nothing and the items keep the blank one.
    for (size_t k = 0; k < r.complementos.size(); ++k) r.itens[k].c = &r.complementos[k];
    const auto antes = [](const auto &a, const auto &b) { return a.first < b.first; };
    // the engine mostly gives them in their order already
    if (std::is_sorted(ordem.begin(), ordem.end(), antes)) return r;
    // A stable sort, so items with equal numbers stay as they were read.
    std::stable_sort(ordem.begin(), ordem.end(), antes);
    std::vector<ItemNFe> itens;
    itens.reserve(r.itens.size());
    // Only the items change places. The complements stay where they are, so the pointers carried
    // by the moved items remain right.
    for (const auto &o : ordem) itens.push_back(std::move(r.itens[o.second]));
    r.itens = std::move(itens);
    return r;
}

// Which of the product's auxiliary codes (1 to 3) the items write in place
// of its code, as the settings say; 0 for none. A choice that is not a whole
// number gives 0 and its text in `invalida`.
int codigoAuxiliar(std::optional<QString> &invalida)
{
    // The choice counts only with its setting on and a current branch under the Simples Nacional;
    // otherwise the product's own code is written.
    if (!tConfig::Liga(QStringLiteral("NfeAlterarCodigo")) || !tAmbiente::Instancia().GetFilial().IsSimplesNacional()) return 0;
    const QString s = tConfig::Valor(QStringLiteral("NfeSelecCodAuxiliar")).trimmed();
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok) invalida = s;
    return n;
}

// Whether every item reads its complement, by the settings: the
// complementary description or an auxiliary code is written.
bool completasPelaConfig(int codAuxiliar)
{
    // Values outside 1 to 3 choose no code, so they do not need the complement either.
    return tConfig::Liga(QStringLiteral("DescComplProd")) || (codAuxiliar >= 1 && codAuxiliar <= 3);
}

// The items block B reads for their CFOPs, kept for block I of the same
// generation (nothing in between writes the note's items); none outside a
// generation.
struct ItensLidos
{
    // The code and the flag below tell which reading is kept, so a request for another note or
    // another set of columns does not take it.
    int codigo = 0;
    bool completas = false;
    std::optional<ItensDaNota> nota;
};
// Set by GerarNFeTxt for as long as it runs. When it is null the blocks still work, each reading
// the items for itself.
ItensLidos *itensDaGeracao = nullptr;

QSet<QString> cfopsDosItens(int codigo)
{
    std::optional<QString> invalida;
    const bool completas = completasPelaConfig(codigoAuxiliar(invalida));
    ItensDaNota nota = leItens(codigo, completas);
    QSet<QString> cfops;
    // Points to the CFOP of the previous item inside nota, so it must not be used once the items
    // are moved away below.
    const QString *anterior = nullptr;
    for (const ItemNFe &it : nota.itens) {
        // a run of items of one CFOP looks it up once
        if (!anterior || *anterior != it.cfop) cfops.insert(it.cfop);
        anterior = &it.cfop;
    }
    // The items are handed over only after the loop, because moving them empties nota.
    if (itensDaGeracao) *itensDaGeracao = {codigo, completas, std::move(nota)};
    return cfops;
}

// The items as block I writes them: those block B read, else read now.
ItensDaNota itensDoBlocoI(int codigo, bool completas)
{
    // Note and set of columns must both match; a mismatch falls through to a fresh reading.
    if (itensDaGeracao && itensDaGeracao->nota && itensDaGeracao->codigo == codigo && itensDaGeracao->completas == completas) {
        ItensDaNota nota = std::move(*itensDaGeracao->nota);
        // A moved-from optional still counts as filled, so it is cleared here; otherwise a second
        // call would get an empty note.
        itensDaGeracao->nota.reset();
        return nota;
    }
    return leItens(codigo, completas);
}

// The rate the line's ST was computed with (pICMSST), as the register keeps
// it; a line saved before it kept one had its ST computed with the item's
// own rate.
Currency aliquotaSt(const ItemNFe &i) { return i.c->aliq_icmsst > Currency() ? i.c->aliq_icmsst : i.aicms; }

// Credit rate registered for the current branch, zero when there is none. Callers take zero as "no
// credit to declare".
Currency aliqCreditoSimples()
{
    TQuery q;
    if (consulta(q, QStringLiteral("SELECT aliqcredicms FROM fc_paramsimples WHERE codfil = :f"),
                 {{QStringLiteral("f"), tAmbiente::Instancia().GetFilial().GetCodigo()}}) == 0)
        return Currency();
    return q.Fields(0).AsCurrency();
}

// Writes the one ICMS group of a Simples item, chosen by its CSOSN, and adds up the credit that
// block Z mentions in its text.
void icmsSimples(const ItemNFe &i, ContextoItens &ctx)
{
    tNFeTxtEstado &e = est();
    const QString &csosn = i.cst;
    // The credit is base times rate: 200.00 at 2.50 gives 5.00.
    const Currency vBC = i.bicms, p = i.aicms, vCred = vBC * p / Currency(100);
    // Only 101 and 201 add the credit here. The 900 adds its own further down, from the branch's
    // rate and not from the item's.
    if (csosn == QLatin1String("101") || csosn == QLatin1String("201")) e.TotCreditoSN += vCred;
    const tValorNFeTxt z(u"0");
    if (csosn == QLatin1String("101")) {
        // The group with a credit and no ST: rate and value only.
        linha("N10c", {z, csosn, v2(p), v2(vCred)});
    } else if (csosn == QLatin1String("102") || csosn == QLatin1String("103") || csosn == QLatin1String("300") ||
               csosn == QLatin1String("400")) {
        // These four codes share a group that carries no amounts.
        linha("N10d", {z, csosn});
    } else if (csosn == QLatin1String("201") || csosn == QLatin1String("202") || csosn == QLatin1String("203")) {
        // 202 and 203 share their group: ST without a credit
        // pICMSST the ST's own rate, pCredSN the Simples credit rate of the line
        const auto st = grupo(z, csosn, u"4", v2(i.c->mvast), v2(i.c->reducbc), v2(i.c->bst), v2(aliquotaSt(i)), v2(i.c->vst),
                              v2(i.base_fcpst), v2(i.aliq_fcpst), v2(i.vl_fcpst));
        // Both groups begin with the same ST values; the 201 has two more at the end, the credit
        // rate and its value.
        if (csosn == QLatin1String("201"))
            linha("N10e", junta(st, grupo(v2(p), v2(vCred))));
        else
            linha("N10f", st);
    } else if (csosn == QLatin1String("500")) {
        // ST retained earlier: previous base and value, with the retained FCP after them.
        linha("N10g", {z, csosn, v2(i.c->bstant), v2(i.c->pst), QString(), v2(i.c->vstant), v2(i.base_fcpstret),
                       v2(i.aliq_fcpstret), v2(i.vl_fcpstret)});
    } else if (csosn == QLatin1String("900")) {
        // Read at the first such item and remembered by the flag, since a rate of zero is a valid
        // answer and could not tell "not read yet".
        if (!ctx.aliqCredLida) {
            ctx.aliqCredSN = aliqCreditoSimples();
            ctx.aliqCredLida = true;
        }
        // The item's own rate gives vCred for the ICMS fields, while the branch's rate gives this
        // credit; the two close different parts of the record.
        const Currency credito = ctx.aliqCredSN * vBC / Currency(100);
        if (ctx.aliqCredSN > Currency()) e.TotCreditoSN += credito;
        linha("N10h", {z, u"900", z, v2(vBC), v2(i.c->reducbc), v2(p), v2(vCred), u"4", v2(i.c->mvast), QString(), v2(i.c->bst),
                       v2(aliquotaSt(i)), v2(i.c->vst), v2(i.base_fcpst), v2(i.aliq_fcpst), v2(i.vl_fcpst), v2(ctx.aliqCredSN),
                       v2(credito)});
    } else {
        // A code outside the groups stops the generation, as an item without its ICMS group would
        // leave the file incomplete.
        Aviso(S("Código de Regime Tributário não tratado para transmissão da NF-e.\nCSOSN: '") + csosn + QStringLiteral("'"));
    }
}

// Writes the one ICMS group of an item outside the Simples. The code "060", for instance, splits
// into origin "0" and situation "60", and the situation chooses the group.
void icmsNormal(const ItemNFe &i, bool difal)
{
    const QString &cst = i.cst;
    // The value is computed again from base and rate; block W later compares the sum of what was
    // written with the total saved in the note.
    const Currency vBC = i.bicms, p = i.aicms, vICMS = vBC * p / Currency(100);
    const tValorNFeTxt z(u"0");
    // the origin and the situation, the code's first digit and the two after it
    const QStringView orig = QStringView(cst).left(1), sit = QStringView(cst).mid(1, 2);
    // the plain group, the commonest
    if (sit == u"00") {
        // With a destination share the FCP is declared in the NA record, so it is written as zero
        // here.
        linha("N02", {orig, sit, z, v2(vBC), v2(p), v2(vICMS), difal ? z : v2(i.aliq_fcp), difal ? z : v2(i.vl_fcp)});
        // The FCP left out of the line is kept apart. With 2.00 of FCP the line adds 0 to vFCP and
        // 2.00 goes here, so the check in block W still finds the 2.00 of the note's header.
        if (difal) est().SomaItens.FCPForaDaLinha += i.vl_fcp.rounded(2);
        return;
    }
    // The FCP part shared by the groups 10, 20, 51, 70 and 90.
    const auto fcp = grupo(v2(i.base_fcp), v2(i.aliq_fcp), v2(i.vl_fcp));
    // The ST part shared by 10, 30, 70 and 90; as a lambda it is put together only for the
    // situations that use it.
    const auto st = [&] {
        return grupo(v2(i.c->bst), v2(aliquotaSt(i)), v2(i.c->vst), v2(i.base_fcpst), v2(i.aliq_fcpst), v2(i.vl_fcpst));
    };
    // The two places of the exemption fields, left blank in the groups that end with them.
    const auto semDesoneracao = grupo(QStringView(), QStringView());
    if (sit == u"10") {
        linha("N03", junta(grupo(orig, sit, z, v2(vBC), v2(p), v2(vICMS)), fcp, grupo(u"4", v2(i.c->mvast), QStringView()), st()));
    } else if (sit == u"20") {
        linha("N04", junta(grupo(orig, sit, z, v2(i.c->msubst), v2(vBC), v2(p), v2(vICMS)), fcp, semDesoneracao));
    } else if (sit == u"30") {
        // exempt or untaxed itself, with ST: the group has no ICMS of its own
        linha("N05", junta(grupo(orig, sit, u"4", v2(i.c->mvast), QStringView()), st(), semDesoneracao));
    } else if (sit == u"40" || sit == u"41" || sit == u"50") {
        // Exempt, untaxed or suspended: no amounts, just the two blank exemption fields.
        linha("N06", {orig, sit, QString(), QString()});
    } else if (sit == u"51") {
        // The deferral comes last in three steps: percentage, deferred value and what remains due.
        // An ICMS of 18.00 with 6.00 deferred leaves 12.00.
        linha("N07", junta(grupo(orig, sit, z, v2(i.c->reducbc), v2(vBC), v2(p), v2(vICMS), v2(i.c->percdiferimento),
                                 v2(i.c->valordiferimento), v2(vICMS - i.c->valordiferimento)),
                           fcp));
    } else if (sit == u"60") {
        // ST retained earlier. The values are the same for both groups below, and the fuel group
        // only adds the destination's part after them.
        const auto retido = grupo(orig, sit, v2(i.c->bst), v2(i.c->pst), QStringView(), v2(i.c->vst), v2(i.base_fcpstret),
                                  v2(i.aliq_fcpstret), v2(i.vl_fcpstret));
        // an item has one ICMS group: a fuel whose retained ST is passed on to
        // the destination reports it in that group, which also carries the retention
        if (naLista(i.c->codanp, kAnpRepasse))
            linha("N10b", junta(retido, grupo(v2(i.c->bst), v2(i.c->icmsstdest), QStringView(), QStringView(), QStringView(),
                                              QStringView())));
        else
            linha("N08", retido);
    } else if (sit == u"70") {
        // Reduced base together with ST, so the group joins all the shared parts.
        linha("N09", junta(grupo(orig, sit, z, v2(i.c->reducbc), v2(vBC), v2(p), v2(vICMS)), fcp,
                           grupo(u"4", v2(i.c->mvast), QStringView()), st(), semDesoneracao));
    } else if (sit == u"90") {
        linha("N10", junta(grupo(orig, sit, u"1", v2(vBC), v2(i.c->reducbc), v2(p), v2(vICMS)), fcp,
                           grupo(z, v2(i.c->mvast), QStringView()), st(), semDesoneracao));
    } else {
        // An unknown situation refuses the note, for the same reason as in the Simples groups.
        Aviso(S("Código de Situação Tributária não tratrada no procedimento.\nCST: '") + cst + QStringLiteral("'"));
    }
}

// Writes the IPI records of an item: O, then either O08 alone or O07 with its way of computing.
void ipi(const ItemNFe &i)
{
    const QString &sit = i.ipitribut;
    // Without a situation, or with 52, no IPI record at all goes out for the item.
    if (sit.isEmpty() || sit == QLatin1String("52")) return;
    linha("O", {QString(), QString(), QString(), u"999"});
    if (!naLista(sit, "00;49;50;99")) {
        linha("O08", {sit});
        return;
    }
    // This is the line that feeds the IPI total; O10 and O11 only explain how the value came
    // about.
    linha("O07", {sit, v2(i.c->vipi)});
    // Exactly one of O10 and O11 follows O07. An item with neither way of computing set is
    // refused.
    const QString &calc = i.c->calcipi;
    if (calc == QLatin1String("P"))
        linha("O10", {v2(i.c->baseipi), v2(i.c->aliqipi)});
    else if (calc == QLatin1String("V"))
        // by value: the base holds the quantity in the tax unit, the rate the IPI per unit
        linha("O11", {v4(i.c->baseipi), v4(i.c->aliqipi), v2(i.c->vipi)});
    else
        Aviso(S("Cálculo de IPI do item está inválido: '") + calc + QStringLiteral("'."));
}

// PIS and COFINS share their groups: the PIS lines are the "Q" ones, the COFINS ones the "S".
Currency pisCofins(bool pis, const QString &cst, Currency base, Currency aliq)
{
    // Picks the record of the tax at hand, so the choice of group by CST is written once for both.
    const auto tag = [pis](tTagNFeTxt q, tTagNFeTxt s) { return pis ? q : s; };
    // The parent record has no fields and must stand before its group.
    linha(tag("Q", "S"), {});
    Currency valor;
    // By percentage: a base of 200.00 at 1.65 gives 3.30.
    if (naLista(cst, "01;02")) {
        valor = ArredondaValor(2, base * aliq / Currency(100));
        linha(tag("Q02", "S02"), {cst, v2(base), v2(aliq), v2(valor)});
    } else if (naLista(cst, "03")) {
        // By quantity: the rate is an amount per unit and is not divided by 100, so 10 units at
        // 0.50 give 5.00.
        valor = ArredondaValor(2, base * aliq);
        linha(tag("Q03", "S03"), {u"03", v4(base), v4(aliq), v2(valor)});
    } else if (naLista(cst, "04;06;07;08;09")) {
        // Untaxed situations write the code alone, and the value returned stays zero.
        linha(tag("Q04", "S04"), {cst});
    } else if (naLista(cst, "49;50;51;52;53;54;55;56;60;61;62;63;64;65;66;67;70;71;72;73;74;75;98;99")) {
        // The remaining situations split their data over two records: the code and value first,
        // then the base and rate.
        valor = ArredondaValor(2, base * aliq / Currency(100));
        linha(tag("Q05", "S05"), {cst, v2(valor)});
        // the PIS line of the base and rate also carries the value, the COFINS one does not
        if (pis)
            linha("Q07", {v2(base), v2(aliq), v2(valor)});
        else
            linha("S07", {v2(base), v2(aliq)});
    } else {
        Aviso(S("CST do ") + (pis ? S("PIS") : S("COFINS")) + S(" não tratado: '") + cst + QStringLiteral("'."));
    }
    // The rounded value goes back to block I, so the note's total is the sum of the values as they
    // stand in the lines.
    return valor;
}

} // namespace

// Writes the lines of every item and gathers the totals for W, Y and Z. It relies on block B for
// the states, the consumer and return facts, and on block E for IndIEDest, so both must have run
// for the same note.
void NFeTxt_BlocoI(int codigo)
{
    tNFeTxtEstado &e = est();
    // Cleared here because only this block fills them. The FCP totals used by block Z are cleared
    // by the driver instead.
    e.TotTributos = e.TotFCPUFDest = e.TotICMSUFDest = e.TotICMSUFRemet = e.TotPIS = e.TotCOFINS = e.TotCreditoSN = Currency();
    // The sums fed by linha restart with the items, so a former note leaves nothing in them.
    e.SomaItens = {};
    // Products without an interstate rate are collected here and reported together at the end.
    QString faltantes;

    ContextoItens ctx;
    const int ano = QDate::currentDate().year();
    // The destination's part of the difference grew by year: 40 up to 2016, 60 in 2017, 80 in 2018
    // and 100 since. The year is that of the current date.
    ctx.particao = ano <= 2016 ? 40 : ano == 2017 ? 60 : ano == 2018 ? 80 : 100;

    bool ocultaTributos = false;
    {
        TQuery n;
        consulta(n, QStringLiteral("SELECT crt, flag_ocultar_tributos FROM fc_nf WHERE codigo = :c"), cod(codigo));
        // A blank or non-numeric regime gives 0, which is replaced a little further down.
        ctx.regime = n.IsEmpty() ? 3 : txt(n.Fields(0)).toInt();
        ocultaTributos = !n.IsEmpty() && txt(n.Fields(1)) == QLatin1String("1");
    }
    {
        TQuery a;
        consulta(a, QStringLiteral("SELECT aliquota FROM sys_icmsinteruf WHERE uforigem = :o AND ufdestino = :d"),
                 {{QStringLiteral("o"), e.UFEmitente}, {QStringLiteral("d"), e.UFDestinatario}});
        // A pair of states that is not registered gives zero, so the whole destination rate would
        // count as the difference.
        ctx.pICMSInter = a.IsEmpty() ? Currency() : a.Fields(0).AsCurrency();
    }
    // Zero means that the note has no regime of its own; the tax setting of the current branch
    // decides.
    if (ctx.regime == 0) ctx.regime = tAmbiente::Instancia().GetFilial().GetEnquadFisco();

    const bool embalagemPorItem = tConfig::EstEmbalagemPorItem();
    const bool descCompl = tConfig::Liga(QStringLiteral("DescComplProd"));
    std::optional<QString> auxiliarInvalido;
    const int codAuxiliar = codigoAuxiliar(auxiliarInvalido);
    // Block B met the same setting without complaining; the message comes here, before the first
    // item line is written.
    if (auxiliarInvalido)
        Aviso(S("'") + *auxiliarInvalido + S("' não é um valor inteiro válido (configuração NfeSelecCodAuxiliar)."));

    // what depends only on a code, worked out once per code (the last code
    // asked is kept apart: the items mostly repeat theirs)
    struct PorCodigo
    {
        // Answers already worked out, by code.
        QHash<QString, bool> achados;
        QString ultimo;
        bool temUltimo = false, doUltimo = false;
    } combustivel, importado;
    // Units without accents, by the unit as registered, so the text is converted once per unit.
    QHash<QString, QString> unidade;
    const auto lembra = [](PorCodigo &h, const QString &codigo, const char *lista) {
        // A run of items with the same code is answered without touching the table.
        if (h.temUltimo && codigo == h.ultimo) return h.doUltimo;
        auto i = h.achados.constFind(codigo);
        // A code not seen before is searched in the list once and its answer kept, whether true or
        // false. Each table belongs to one list, since the key is the code alone.
        if (i == h.achados.cend()) i = h.achados.insert(codigo, naLista(codigo, lista));
        h.ultimo = codigo;
        h.temUltimo = true;
        h.doUltimo = *i;
        return h.doUltimo;
    };

    // The columns only some items write are read again, with the others,
    // when an item needs them: a fuel, an IPI by rate or by value, an ICMS
    // group beyond the plain ones, a Simples item's destination share.
    const auto precisaCompletas = [&](const std::vector<ItemNFe> &lidos) {
        // The destination share of a Simples item writes the ST base, which is a column of the
        // complement.
        if (ctx.regime == 1 && e.UFEmitente != e.UFDestinatario) return true;
        for (const ItemNFe &it : lidos) {
            // One item in need is enough, because the second reading covers the whole note. The
            // answers stay in the table for the loop over the items.
            if (lembra(combustivel, it.cfop, kCfopCombustivel)) return true;
            const QString &ipiSit = it.ipitribut;
            if (!ipiSit.isEmpty() && ipiSit != QLatin1String("52") && naLista(ipiSit, "00;49;50;99")) return true;
            // Simples codes are compared whole, as "101"; in the normal regime the origin digit is
            // skipped, so "000" is compared as "00".
            const QStringView sit = ctx.regime == 1 ? QStringView(it.cst) : QStringView(it.cst).mid(1, 2);
            // Both lists hold the codes whose groups write nothing from the complement. A group
            // that starts using one of its columns must leave these lists.
            static const QStringList simples = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                                QStringLiteral("300"), QStringLiteral("400")};
            static const QStringList normais = {QStringLiteral("00"), QStringLiteral("40"), QStringLiteral("41"),
                                                QStringLiteral("50")};
            if (!(ctx.regime == 1 ? simples : normais).contains(sit)) return true;
        }
        return false;
    };
    const bool completas = completasPelaConfig(codAuxiliar);
    ItensDaNota nota = itensDoBlocoI(codigo, completas);
    // The settings decide the first reading and the items themselves the second, which replaces
    // the whole set.
    if (!completas && precisaCompletas(nota.itens)) nota = leItens(codigo, true);
    const std::vector<ItemNFe> &itens = nota.itens;
    // Without items the regime has no effect on any line; it only falls back to the normal one.
    if (itens.empty()) ctx.regime = 3;

    // the first valid barcode of every item's product and the notes of the
    // items' own barcodes, read once for the whole note; a product's
    // barcodes come in the order its own look-up gives them (a product of
    // several items gives them again for each: the first valid one stays
    // the same)
    QHash<qlonglong, QString> eanDoProduto;
    {
        // Barcodes starting with F are left out of the search.
        static const QString sql = QStringLiteral("SELECT b.codigo, b.ean FROM fc_nfi i INNER JOIN estcod b ON b.codigo = i.codprod "
                                                  "WHERE i.codigo = :c AND (b.ean NOT LIKE 'F%')");
        // With packaging chosen per item, only barcodes without a unit serve for the product,
        // since those with one belong to a packaging.
        static const QString sqlSemEmbalagem = sql + QStringLiteral(" AND (b.un IS NULL)");
        tLeitorSql b(embalagemPorItem ? sqlSemEmbalagem : sql, cod(codigo));
        while (b.Proxima()) {
            const qlonglong produto = b.Inteiro(0);
            // The first valid one stays; later rows of the same product are skipped before they
            // are checked.
            if (eanDoProduto.contains(produto)) continue;
            const QString ean = b.Texto(1).trimmed();
            // Both the length and the check by EanValido must hold; a code that fails leaves room
            // for the product's next one.
            if ((ean.size() == 8 || ean.size() == 12 || ean.size() == 13 || ean.size() == 14) && EanValido(ean))
                eanDoProduto.insert(produto, ean);
        }
    }
    // Notes of the barcodes, by the barcode text as stored.
    QHash<QString, QString> obsDoEan;
    // (none to read when no item names a barcode of its own)
    if (std::any_of(itens.cbegin(), itens.cend(), [](const ItemNFe &it) { return !it.eannf.isEmpty(); })) {
        tLeitorSql o(QStringLiteral("SELECT b.ean, b.obs FROM estcod b WHERE b.ean IN (SELECT i.eannf FROM fc_nfi i WHERE i.codigo = :c)"),
                     cod(codigo));
        while (o.Proxima()) obsDoEan.insert(o.Texto(0), o.Texto(1).trimmed());
    }
    const auto obsCodBarras = [&obsDoEan](const QString &ean) {
        // one not read above (stored apart from its exact text) is looked up on its own, once
        auto it = obsDoEan.constFind(ean);
        // The answer is stored even when it is empty. Items without a barcode share the empty key,
        // so however many there are they cost one look-up.
        if (it == obsDoEan.cend()) it = obsDoEan.insert(ean, est_ObsCodBarras(ean));
        return *it;
    };

    // the interstate FCP rate of every item's product for the destination
    // (the first row of each) and the destination's own rate, read once
    // for the whole note when an item first needs them
    std::optional<QHash<qlonglong, Currency>> fcpDoProduto;
    // Runs its query on the first call only, so a note without a destination share never reads
    // this table.
    const auto interestadual = [&]() -> const QHash<qlonglong, Currency> & {
        if (fcpDoProduto) return *fcpDoProduto;
        // The table is marked as read before the query, so an empty result is remembered too and
        // is not asked for again.
        fcpDoProduto.emplace();
        TQuery x;
        QString sql = QStringLiteral("SELECT codigo, aliqfcp FROM esticmsinteruf WHERE uf = :u AND codigo IN "
                                     "(SELECT i.codprod FROM fc_nfi i WHERE i.codigo = :c)");
        ParametrosSql px = {{QStringLiteral("u"), e.UFDestinatario}, {QStringLiteral("c"), codigo}};
        // When costs are kept per branch the rates are as well, and only the current branch's rows
        // may count.
        if (tConfig::CompraCustoPorFilial()) {
            sql += QStringLiteral(" AND codfil = :f");
            px.append({QStringLiteral("f"), tAmbiente::Instancia().GetFilial().GetCodigo()});
        }
        consulta(x, sql, px);
        for (x.First(); !x.Eof(); x.Next())
            if (!fcpDoProduto->contains(x.Fields(0).AsLargeInt())) fcpDoProduto->insert(x.Fields(0).AsLargeInt(), x.Fields(1).AsCurrency());
        return *fcpDoProduto;
    };
    // Two levels on purpose: the outer one tells whether the rate was looked up, the inner one
    // whether it exists.
    std::optional<std::optional<Currency>> padraoDestino;
    const auto aliquotaPadrao = [&]() -> const std::optional<Currency> & {
        if (!padraoDestino) {
            TQuery a;
            padraoDestino.emplace();
            // The state's own rate is stored in the same table as the interstate ones, under a
            // pair with the same state on both sides.
            if (consulta(a, QStringLiteral("SELECT aliquota FROM sys_icmsinteruf WHERE uforigem = :d AND ufdestino = :d"),
                         {{QStringLiteral("d"), e.UFDestinatario}}) > 0)
                *padraoDestino = a.Fields(0).AsCurrency();
        }
        return *padraoDestino;
    };

    // the destination share goes with a sale to another state's consumer who
    // is no contributor (then as the item's CFOP and CST say)
    const bool difalDaNota = !(e.UFEmitente == e.UFDestinatario || e.IndFinal != QLatin1String("1") ||
                               e.IndIEDest != QLatin1String("9") || e.NotaDevolucao || e.OperacaoNota == QLatin1String("EN"));
    // Numbers the items from 1 in the order written, whatever their stored numbers are.
    int nItem = 0;
    QString xProd;   // the description written, one buffer for every item
    for (const ItemNFe &it : itens) {
        const ProdutoNFe &prod = it.produto;
        const QString &cst = it.cst, &cfop = it.cfop;
        const qlonglong produto = it.codprod;
        // Remembered for block Z, which adds the text on the reduced base when the emitter's state
        // is ES.
        if (cst == QLatin1String("020")) e.TemCst020 = true;

        // The note as a whole must qualify first; then the item's CFOP may still exclude it, as
        // operations without payment do.
        bool difal = difalDaNota && !(naLista(cfop, "6552,6922,6929") || naLista(cfop, kCfopSemPagamentoEntrada) ||
                                      naLista(cfop, kCfopSemPagamentoSaida));
        // Exempt and untaxed codes of both regimes have no share: "040" and "041" in the normal
        // one, "103", "300" and "400" in the Simples.
        if (difal && naLista(cst, "040;041;103;300;400")) difal = false;

        // interstate data of the product, needed only where the destination share is computed
        Currency pFCPUFDest, pICMSUFDest;
        if (difal) {
            // A missing product does not stop the loop. Its line is written with zero rates, and
            // the note is refused after the last item with the whole list.
            const auto x = interestadual().constFind(produto);
            if (x == interestadual().cend()) {
                faltantes += QStringLiteral(" | ") + QString::number(produto) + QLatin1Char('.') + prod.nome + QLatin1Char('\n');
            } else {
                // The product gives the FCP rate, the destination state its general ICMS rate.
                pFCPUFDest = *x;
                // Without the state's rate no product could be computed, so this stops at once.
                if (!aliquotaPadrao()) Aviso(S("Aliquota de ICMS padrão não cadastrada.\nFavor solicitar o suporte."));
                pICMSUFDest = *aliquotaPadrao();
            }
        }

        // FCP of the item
        // (blanks between the parts when the item has no FCP)
        static const QString semFcp = QStringLiteral("       ");
        // The text goes into record H. The usual item has no FCP, and the ready blanks spare the
        // formatting of three empty parts.
        const QString fcp =
            it.vl_fcp <= Currency() && it.vl_fcpst <= Currency() && it.vl_fcpstret <= Currency()
                ? semFcp
                : parteFcp(it.vl_fcp, {"Base FCP: ", "Alíq. FCP(%): ", "Valor FCP: "}, {it.base_fcp, it.aliq_fcp, it.vl_fcp}, false) +
                      QStringLiteral("  ") +
                      parteFcp(it.vl_fcpst, {"Base FCP S.T.: ", "Alíq. FCP S.T.(%): ", "Valor FCP S.T.: "},
                               {it.base_fcpst, it.aliq_fcpst, it.vl_fcpst}, false) +
                      QStringLiteral("  ") +
                      parteFcp(it.vl_fcpstret, {"Base FCP S.T. Ret.: ", "Alíq. FCP S.T. Ret.(%): ", "Valor FCP S.T. Ret.: "},
                               {it.base_fcpstret, it.aliq_fcpstret, it.vl_fcpstret}, true);
        // These totals serve block Z's text alone; the amounts of block W come from the lines
        // written.
        e.TotBaseFCP += it.base_fcp;
        e.TotValorFCP += it.vl_fcp;
        e.TotBaseFCPST += it.base_fcpst;
        e.TotValorFCPST += it.vl_fcpst;
        e.TotBaseFCPSTRet += it.base_fcpstret;
        e.TotValorFCPSTRet += it.vl_fcpstret;

        ++nItem;
        // The complementary description is in the complement, which the settings made sure was
        // read when descCompl is on.
        linha("H", {tValorNFeTxt::Numero(Currency(nItem), 0), descCompl ? it.c->desccomp + fcp : fcp});

        // barcode
        const QString &eanNF = it.eannf;
        // Starts blank; what is still blank after the choice below is written as "SEM GTIN".
        QString cEAN;
        if (embalagemPorItem && !eanNF.isEmpty()) {
            // With packaging per item the item's own barcode is final: an invalid one is not
            // replaced by the product's.
            cEAN = EanValido(eanNF) ? eanNF : QString();
        } else {
            cEAN = eanDoProduto.value(produto);
        }
        if (cEAN.isEmpty()) cEAN = QStringLiteral("SEM GTIN");

        // Codes 1 to 3 imply that the complement was read, so a blank here means that the product
        // has no such code, and its own is written.
        const QString aux = codAuxiliar < 1 || codAuxiliar > 3 ? QString()
                            : codAuxiliar == 1                  ? it.c->codaux1
                            : codAuxiliar == 2                  ? it.c->codaux2
                                                                : it.c->codaux3;
        // Kept in a variable of its own so that the text lives as long as the value made from it.
        const QString codigoTexto = aux.isEmpty() && produto < 0 ? QString::number(produto) : QString();
        // The auxiliary code comes first, then a negative code as text, and the normal case goes
        // as a number without decimals.
        const tValorNFeTxt cProd = !aux.isEmpty()       ? tValorNFeTxt(aux)
                                   : produto < 0        ? tValorNFeTxt(codigoTexto)
                                                        : tValorNFeTxt::Numero(Currency(produto), 0);

        const Currency quant = it.quant, unitario = it.unitario;
        const QString &cest = prod.codcest;
        const QString &un = it.un;
        // The unit is written twice below: without accents in the commercial place and as
        // registered in the taxable one.
        auto unPlano = unidade.constFind(un);
        if (unPlano == unidade.cend()) unPlano = unidade.insert(un, plano(un));
        // the CEST and its scale indicator "S", when the product has one
        xProd.resize(0);
        // Name, a space and the note of the item's barcode. Reusing one buffer spares an
        // allocation per item.
        xProd += plano(prod.nome);
        xProd += QLatin1Char(' ');
        xProd += obsCodBarras(eanNF);
        // The product amount is quantity times unit price, so 3 at 10.50 give 31.50. The "1" after
        // the four optional amounts is indTot, which makes linha add this amount to the total of
        // products.
        linha("I", {cProd, cEAN, xProd, prod.codncm, QString(), cest,
                    cest.isEmpty() ? tValorNFeTxt() : tValorNFeTxt(u"S"), QString(), QString(), QString(), cfop, *unPlano, v4(quant),
                    v4(unitario), v2(quant * unitario), cEAN, un, v4(quant), v4(unitario), v2OuVazio(it.frete),
                    v2OuVazio(it.seguro), v2OuVazio(it.descto), v2OuVazio(it.outros), u"1", QString(), QString(),
                    QString()});

        // LA belongs to the product and must come before the tax records of the item.
        if (lembra(combustivel, cfop, kCfopCombustivel))
            linha("LA", {it.c->codanp, it.c->descanp, v4(it.c->pglp), v4(it.c->pgnn), v4(it.c->pgni), v2(it.c->vlpart), QString(), QString(),
                         e.UFDestinatario});

        // approximate taxes
        const QString &origem = prod.origem;
        // Origins 1, 2, 6 and 7 take the rate for imported goods; the others, a blank origin
        // included, take the national one.
        const Currency aliqTrib = lembra(importado, origem, "1,2,6,7") ? prod.aliqimp : prod.aliqnac;
        // The discount comes off before the rate: 3 at 10.00 less 2.00, at 10 percent, give 2.80.
        const Currency vTotTrib = ArredondaValor(2, (unitario * quant - it.descto) * aliqTrib / Currency(100));
        // When the note hides its taxes the line is left out. The total goes on being added up,
        // and block W writes 0.00 in its place.
        if (!ocultaTributos) linha("M", {v2(vTotTrib)});
        e.TotTributos += vTotTrib;

        // Parent of the ICMS group, which the next call writes.
        linha("N", {});
        if (ctx.regime == 1)
            icmsSimples(it, ctx);
        else
            icmsNormal(it, difal);

        // The taxes follow in the order of the layout: ICMS, IPI, PIS, COFINS and last the
        // destination share.
        ipi(it);
        e.TotPIS += pisCofins(true, it.cstpis, it.basepis, it.aliqpis);
        e.TotCOFINS += pisCofins(false, it.cstcofins, it.basecofins, it.aliqcofins);

        if (difal) {
            const Currency part = Currency(ctx.particao);
            if (ctx.regime == 1) {
                // In the Simples the share is written with zero amounts, so nothing is added to
                // the destination totals.
                linha("NA", {QStringLiteral("0.00"), v2(it.c->bst), QStringLiteral("2.00"), QStringLiteral("18.00"),
                             v2(ctx.pICMSInter), v2(part), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")});
            } else {
                const Currency vBC = it.bicms, cem = Currency(100);
                // With a base of 1000.00, FCP 2, destination 18 and interstate 12, the FCP is
                // 20.00 and the difference of 6 points gives 60.00; with a part of 100 it goes
                // wholly to the destination and the origin gets 0.
                const Currency vFCPUFDest = ArredondaValor(2, pFCPUFDest / cem * vBC);
                const Currency diferenca = pICMSUFDest - ctx.pICMSInter;
                const Currency vICMSUFDest = ArredondaValor(2, diferenca / cem * vBC * part / cem);
                const Currency vICMSUFRemet = ArredondaValor(2, diferenca / cem * vBC * (cem - part) / cem);
                // Rounded per item before adding, so that the totals of W02 match the NA lines.
                e.TotFCPUFDest += vFCPUFDest;
                e.TotICMSUFDest += vICMSUFDest;
                e.TotICMSUFRemet += vICMSUFRemet;
                // two decimals throughout: the interstate rate is one of "4.00", "7.00" or "12.00"
                linha("NA", {v2(vBC), v2(vBC), v2(pFCPUFDest), v2(pICMSUFDest), v2(ctx.pICMSInter), v2(part), v2(vFCPUFDest),
                             v2(vICMSUFDest), v2(vICMSUFRemet)});
            }
        }
    }
    // Tested only after the last item, so the user sees every product to register in one message.
    // Nothing of the draft survives it.
    if (!faltantes.isEmpty())
        Aviso(S("Os seguintes produtos não tem valor de imposto cadastrado para esta operação interestadual.\n") + faltantes);
}

// ---- block W ------------------------------------------------------------------------------------

void NFeTxt_BlocoW(int codigo)
{
    // Block W checks the note's header against the item lines and writes the totals. It needs the
    // sums of block I, and the sums it writes are the items', not the header's.
    tNFeTxtEstado &e = est();
    const tNFeTxtEstado::Somas &s = e.SomaItens;
    TQuery n;
    consulta(n, QStringLiteral("SELECT totitens, bicms, vicms, bsubst, vsubst, frete, seguro, outros, ipi, desconto, vl_fcp, "
                               "vl_fcpst, vl_fcpstret, totnf, flag_ocultar_tributos FROM fc_nf WHERE codigo = :c"),
             cod(codigo));
    // Reads an amount of the header by its column name.
    auto m = [&](const char *c) { return moeda(n.FieldByName(QString::fromLatin1(c))); };
    // the totals are the sums of the item lines; a header that tells another
    // story is a note saved out of step with its items, and no file is written
    const struct
    {
        const char *coluna, *rotulo;
        Currency itens;
    } conferidos[] = {
        {"totitens", "Total Itens (vProd)", s.vProd},
        {"bicms", "Base ICMS (vBC)", s.vBC},
        {"vicms", "Valor ICMS (vICMS)", s.vICMS},
        {"bsubst", "Base Subst. (vBCST)", s.vBCST},
        {"vsubst", "Valor Subst. (vST)", s.vST},
        {"frete", "Frete (vFrete)", s.vFrete},
        {"seguro", "Seguro (vSeg)", s.vSeg},
        {"outros", "Outros (vOutro)", s.vOutro},
        {"ipi", "IPI (vIPI)", s.vIPI},
        {"desconto", "Desconto (vDesc)", s.vDesc},
        {"vl_fcp", "Valor FCP (vFCP)", s.vFCP + s.FCPForaDaLinha},
        {"vl_fcpst", "Valor FCP S.T. (vFCPST)", s.vFCPST},
        {"vl_fcpstret", "Valor do FCP S.T. Ret. (vFCPSTRet)", s.vFCPSTRet},
        {"totnf", "Total da Nota (vNF)", s.vNF()},
    };
    // The first total that disagrees stops the generation, with the name the user knows, the name
    // in the layout and both figures.
    for (const auto &c : conferidos) {
        const Currency nota = m(c.coluna);
        // A small difference of up to 100 raw units of Currency is let through; the comparison is
        // on the absolute value, so it works in both directions.
        if ((nota - c.itens).abs() > Currency::fromRaw(100))
            Aviso(S("O total \"") + S(c.rotulo) + S("\" da nota (") + CurrToStr2(nota) + S(") não confere com a soma dos itens (") +
                  CurrToStr2(c.itens) + S(").\nO arquivo da NF-e não foi gerado; corrija os totais da nota e tente novamente."));
    }
    // Written after the check, and as the parent of W02.
    linha("W", {});
    linha("W02", {v2(s.vBC), v2(s.vICMS), v2(s.vICMSDeson), v2(s.vFCP), v2(e.TotFCPUFDest), v2(e.TotICMSUFDest),
                  v2(e.TotICMSUFRemet), v2(s.vBCST), v2(s.vST), v2(s.vFCPST), v2(s.vFCPSTRet), v2(s.vProd), v2(s.vFrete),
                  v2(s.vSeg), v2(s.vDesc), v2(s.vII), v2(s.vIPI), v2(s.vIPIDevol), v2(e.TotPIS), v2(e.TotCOFINS), v2(s.vOutro),
                  v2(s.vNF()),
                  txt(n.FieldByName(QStringLiteral("flag_ocultar_tributos"))) == QLatin1String("1") ? tValorNFeTxt(u"0.00")
                                                                                                   : v2(e.TotTributos)});
    // Products plus ST from the header, the amount the order's installments must reach in block Y.
    // It is set only under this setting, which is also what guards its use.
    if (tConfig::Liga(QStringLiteral("NFBelcor"))) e.TotalParcelas = m("totitens") + m("vsubst");
}

// ---- block X ------------------------------------------------------------------------------------

void NFeTxt_BlocoX(int codigo)
{
    // Block X writes the transport. The carrier is joined loosely, so a note without one still
    // gives its freight mode, volumes and weights.
    TQuery x;
    consulta(x, QStringLiteral("SELECT n.transport, n.transport_mode AS tipo, t.nome, t.inscestrg AS inscest, t.endereco, t.numero, "
                               "t.complem, c.uf, c.nome AS cidade, t.cpfcgc AS cgccpf, n.transportplaca, n.transportuf, "
                               "n.transportrntc, n.pesob, n.pesol, n.nfe_vol, n.nfe_esp, n.nfe_numeracao, n.nfe_marca "
                               "FROM fc_nf n LEFT JOIN cliente t ON t.codigo = n.transport "
                               "LEFT JOIN cidades c ON c.codigo = t.municipio WHERE n.codigo = :c"),
             cod(codigo));
    auto t = [&](const char *c) { return txt(x.FieldByName(QString::fromLatin1(c))); };
    // the count of volumes is a number: a blank one stays blank
    const QString qVol = t("nfe_vol");
    const Currency pesoL = x.FieldByName(QStringLiteral("pesol")).AsCurrency(), pesoB = x.FieldByName(QStringLiteral("pesob")).AsCurrency();
    const QString modo = t("tipo");
    // Mode "S" is written as 9, with no carrier or vehicle. The volumes go along only when there
    // is a weight to tell.
    if (modo == QLatin1String("S")) {
        linha("X", {QStringLiteral("9")});
        if (pesoL > Currency() || pesoB > Currency()) linha("X26", {qVol, QString(), QString(), QString(), v3(pesoL), v3(pesoB)});
        return;
    }
    // Other modes are written as they are stored.
    linha("X", {modo});
    // Street, number and complement share one field; only the street is cut, at 60 characters.
    const QString ender = t("endereco").left(60) + QLatin1Char(' ') + numeroTxt(x.FieldByName(QStringLiteral("numero"))) +
                          QLatin1Char(' ') + t("complem");
    linha("X03", {plano(t("nome").left(60)), digitos(t("inscest")), plano(ender), plano(t("cidade").left(60)), plano(t("uf"))});
    // Unlike the recipient, a carrier without a valid document is accepted: the record is simply
    // left out.
    const QString doc = digitos(t("cgccpf"));
    if (doc.size() == 14)
        linha("X04", {doc});
    else if (doc.size() == 11)
        linha("X05", {doc});
    const QString placa = t("transportplaca"), uf = t("transportuf"), rntc = t("transportrntc");
    // One of the three vehicle fields is enough for the record, and the others go blank.
    if (!placa.isEmpty() || !uf.isEmpty() || !rntc.isEmpty()) linha("X18", {placa, uf, rntc});
    // Outside mode "S" this record is written even with zero weights.
    linha("X26", {qVol, plano(t("nfe_esp")), plano(t("nfe_marca")), plano(t("nfe_numeracao")), v3(pesoL), v3(pesoB)});
}

// ---- block Y ------------------------------------------------------------------------------------

namespace {

// Under NFBelcor the order's open installments are made to add up to the
// note's products plus ST, in whole units, the remainder on installment 1.
// The rewrite runs in the generation's transaction (the caller's when open).
void ajustaParcelasBelcor(int pedido)
{
    // Uses TotalParcelas, which block W sets under the same setting, so it cannot run before that
    // block.
    tNFeTxtEstado &e = est();
    TQuery s;
    // Installments in position 'CA' are left out here and in both updates, so the count matches
    // the rows that are changed.
    consulta(s, QStringLiteral("SELECT COUNT(parcela) AS parcelas, SUM(valor) AS total FROM receber WHERE processo = :p AND posicao <> 'CA'"),
             {{QStringLiteral("p"), pedido}});
    const int parcelas = s.IsEmpty() ? 0 : s.Fields(0).AsInteger();
    const Currency total = s.IsEmpty() ? Currency() : s.Fields(1).AsCurrency();
    // Nothing to do without installments or when they already add up, which also makes a second
    // generation of the same note leave them alone.
    if (parcelas <= 0 || total == e.TotalParcelas) return;
    // For 100.00 in 3 installments each gets 33, and the 1 that is missing goes to the first,
    // which becomes 34.
    const Currency parcela = inteiroParEmpate(e.TotalParcelas, parcelas);
    // May be negative, when the rounding went up: 200.00 in 3 gives 67 each and -1 for the first.
    const Currency diferenca = e.TotalParcelas - parcela * Currency(parcelas);
    // Sets the value and the open value alike on every installment; the next statement adds to
    // what this one wrote, so their order matters.
    SQL_Executa(QStringLiteral("UPDATE receber SET valor = :v, valorab = :v WHERE processo = :p AND posicao <> 'CA'"),
                {{QStringLiteral("v"), QVariant::fromValue(parcela)}, {QStringLiteral("p"), pedido}});
    SQL_Executa(QStringLiteral("UPDATE receber SET valor = valor + :d, valorab = valorab + :d WHERE processo = :p AND parcela = :n "
                               "AND posicao <> 'CA'"),
                {{QStringLiteral("d"), QVariant::fromValue(diferenca)}, {QStringLiteral("p"), pedido}, {QStringLiteral("n"), QStringLiteral("1")}});
    // Tells the user, because the order's receivables were changed and not only the file.
    MsgInformacao(S("As parcelas do pedido ") + QString::number(pedido) + S(" foram ajustadas para o total de ") +
                  CurrToStr2(e.TotalParcelas) + S(" (produtos e substituição tributária da nota)."));
}

} // namespace

void NFeTxt_BlocoY(int codigo)
{
    // Block Y writes the billing and payment, and prepares the bank slips of the installments. It
    // uses the payment facts of block B and the sums of block I.
    tNFeTxtEstado &e = est();
    // Done before the slips of this note are prepared further down.
    BolTitulo1().LiberarImpressao();
    TQuery n;
    consulta(n, QStringLiteral("SELECT operacao, totnf, desconto, flag_ocultarfatura FROM fc_nf WHERE codigo = :c"), cod(codigo));
    linha("Y", {});
    const QString operacao = txt(n.FieldByName(QStringLiteral("operacao")));
    const bool entrada = operacao == QLatin1String("EN");
    // payment: indPag|tPag|xPag|vPag|CNPJ|tBand|cAut|tpIntegra
    auto pagamento = [](const QString &indPag, const QString &tPag, Currency vPag) {
        linha("YA", {indPag, tPag, QString(), v2(vPag), QString(), QString(), QString(), QString()});
    };
    // Payment form 90 with a zero value: the note declares that it has no payment.
    if (e.SemPagamento || entrada) pagamento(QString(), QStringLiteral("90"), Currency());
    // Block B sets SemPagamento whenever NotaDevolucao ends up true, so a note that leaves here
    // has already written its payment line.
    if (entrada || e.NotaDevolucao || e.SemPagamento) return;

    auto m = [&](const char *c) { return moeda(n.FieldByName(QString::fromLatin1(c))); };
    TQuery r;
    consulta(r, QStringLiteral("SELECT codvnd FROM fc_nfref WHERE codnf = :c AND tipo = 'V'"), cod(codigo));
    // Zero when the note references no sale; with several, the first one read.
    e.VendaReferenciada = r.IsEmpty() ? 0 : r.Fields(0).AsInteger();
    bool parcelado = false;
    // Installments are written only when exactly one sale is referenced, since with more it would
    // not be clear whose installments are the note's.
    if (r.RecordCount() == 1) {
        const int pedido = e.VendaReferenciada;
        // Must come before the query below, which then reads the adjusted values.
        if (tConfig::Liga(QStringLiteral("NFBelcor"))) ajustaParcelasBelcor(pedido);
        TQuery p;
        consulta(p, QStringLiteral("SELECT r.codigo, r.docto, r.parcela, r.vencto, r.valor, v.pagtobo FROM receber r "
                                   "INNER JOIN at_pedido v ON v.codigo = r.processo WHERE r.processo = :p AND r.posicao <> 'CA' "
                                   "ORDER BY r.codigo"),
                 {{QStringLiteral("p"), pedido}});
        if (!p.IsEmpty()) {
            // Even when the invoice is hidden the payment is marked as deferred, because the
            // installments exist.
            parcelado = true;
            // Hides the Y02 and Y07 records only; the slips and the payment line are not affected.
            const bool ocultaFatura = txt(n.FieldByName(QStringLiteral("flag_ocultarfatura"))) == QLatin1String("1");
            if (!ocultaFatura)
                linha("Y02", {txt(p.FieldByName(QStringLiteral("docto"))).mid(3, 6).trimmed(), v2(m("totnf") + m("desconto")),
                              v2(m("desconto")), v2(m("totnf"))});
            // One Y07 per installment, in the order of their codes, numbered with three digits:
            // installment 2 is "002".
            for (p.First(); !p.Eof(); p.Next()) {
                if (!ocultaFatura)
                    linha("Y07", {zeros(p.FieldByName(QStringLiteral("parcela")).AsLargeInt(), 3),
                                  DataNFe(p.FieldByName(QStringLiteral("vencto")).AsDate()), v2(p.FieldByName(QStringLiteral("valor")).AsCurrency())});
                // The slip depends on the payment kind of the order and is prepared whether or not
                // the invoice is shown.
                if (txt(p.FieldByName(QStringLiteral("pagtobo"))) == QLatin1String("1"))
                    PrepararBoletoBancoPref(p.FieldByName(QStringLiteral("codigo")).AsInteger());
            }
        }
    }
    // The first value is 1 with installments and 0 without. The amount is the total from the item
    // lines, the same that block W wrote.
    pagamento(parcelado ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("01"), e.SomaItens.vNF());
}

// ---- block Z ------------------------------------------------------------------------------------

void NFeTxt_BlocoZ(int codigo)
{
    // Block Z writes the note's free texts, with the FCP summary and the legal sentences that the
    // items called for.
    tNFeTxtEstado &e = est();
    TQuery n;
    consulta(n, QStringLiteral("SELECT obsf, obsc FROM fc_nf WHERE codigo = :c"), cod(codigo));
    const QString obsF = n.IsEmpty() ? QString() : txt(n.Fields(0));
    const QString obsC = n.IsEmpty() ? QString() : txt(n.Fields(1));
    // The three parts keep their places: one without a value gives a single space, so the text
    // stays mere blanks when the note has no FCP.
    const QString resumo =
        parteFcp(e.TotValorFCP, {"Base FCP: ", "Valor FCP: "}, {e.TotBaseFCP, e.TotValorFCP}, false) + QStringLiteral("  ") +
        parteFcp(e.TotValorFCPST, {"Base FCP S.T.: ", "Valor FCP S.T.: "}, {e.TotBaseFCPST, e.TotValorFCPST}, false) +
        QStringLiteral("  ") +
        parteFcp(e.TotValorFCPSTRet, {"Base FCP S.T. Ret.: ", "Valor FCP S.T. Ret.: "}, {e.TotBaseFCPSTRet, e.TotValorFCPSTRet},
                 true);
    // The user's own text goes first, so the length limit below cuts the generated sentences
    // before it.
    QString infCpl = obsC + resumo;
    if (e.TemCst020 && e.EmitenteES) {
        infCpl += QLatin1Char('"') + S("REDUÇÃO BASE DE CÁLCULO, CONFORME ART 534 Z-Z-A DO RICMS-DEC.1090-R DE 25-10-2002") + QLatin1Char('"');
        e.TemCst020 = e.EmitenteES = false;
    }
    // The credit was gathered by the Simples items. The sentence also needs a registered rate,
    // because it quotes both the amount and the rate.
    if (e.TotCreditoSN > Currency()) {
        const Currency aliq = aliqCreditoSimples();
        if (aliq > Currency())
            infCpl += S(" DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL; NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI. ") +
                      QLatin1Char('"') + S("PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE ") + S("'R$ '") +
                      CurrToStr2(2, e.TotCreditoSN) + S("'; CORRESPONDENTE À ALÍQUOTA DE ") + CurrToStr2(aliq) + S("%'") +
                      S("',NOS TERMOS DO ART. 23 DA LEI COMPLEMENTAR Nº 123, DE 2006") + QLatin1Char('"') + S("'") +
                      S(".(Lei Complementar nº 123, de 2006, art. 23, §§ 1º, 2º e 6º; art. 26, inciso I e § 4º).");
    }
    // The limits of 256 and 5000 characters are applied to the texts before the accents are
    // removed.
    linha("Z", {plano(obsF.left(256)), plano(infCpl.left(5000))});
}

// ---- driver -------------------------------------------------------------------------------------

bool GerarNFeTxt(int codigo, const QString &arquivo)
{
    // Writes the whole file or nothing. It returns true once the file is closed and the
    // transaction confirmed; a refused note leaves through Aviso instead, and the clean-up is done
    // by the local objects below.
    MsgStatus(S("Aguarde..."));
    struct Fim
    {
        // a generation that did not complete leaves nothing at the final name
        ~Fim()
        {
            // Runs on every way out, so it must also be harmless after a successful close.
            DescartaArquivoNFe();
            MsgStatus();
        }
    } fim;
    struct Geracao
    {
        // Lives in this frame; the shared pointer to it is cleared on the way out, so it never
        // points to a dead object.
        ItensLidos itens;
        Geracao() { itensDaGeracao = &itens; }
        ~Geracao() { itensDaGeracao = nullptr; }
    } geracao;
    tNFeTxtEstado &e = est();
    // A blank name means the send folder of the note's branch, and only then is that environment
    // loaded.
    const QString caminho = arquivo.trimmed().isEmpty() ? naPastaDeEnvio(codigo) : arquivo.trimmed();
    // Set before the first write, as the failure message reads the path from here.
    e.Arquivo = caminho;
    // The former file goes first, so that a refused note does not leave an older version to be
    // taken for the new one.
    if (!deleteFile2(caminho))
        Aviso(S("Não foi possível apagar o arquivo anterior da NF-e:\n\"") + QDir::toNativeSeparators(caminho) + S("\"."));
    // one generation, one transaction: the NFBelcor rewrite lands only with a complete file
    TransacaoSql transacao;
    // The records go to the draft; the final name receives them only when the file is closed at
    // the end.
    if (!AbreArquivoNFe(caminho, e.Rascunho))
        Aviso(S("Não foi possível criar o arquivo da NF-e:\n\"") + QDir::toNativeSeparators(caminho) + S("\"."));
    e.TotBaseFCP = e.TotValorFCP = e.TotBaseFCPST = e.TotValorFCPST = e.TotBaseFCPSTRet = e.TotValorFCPSTRet = Currency();
    e.EmitenteES = e.TemCst020 = false;

    // Heads the file with the count of notes in it, which is one.
    linha("NOTA FISCAL", {QStringLiteral("1")});
    linha("A", {QStringLiteral("4.00"), QStringLiteral("NFe")});
    const struct
    {
        const char *status;
        void (*bloco)(int);
    } blocos[] = {
        {"Gerando informações para Bloco B...", NFeTxt_BlocoB}, {"Gerando informações para Bloco C...", NFeTxt_BlocoC},
        {"Gerando informações para Bloco E...", NFeTxt_BlocoE}, {"Gerando informações para Bloco G...", NFeTxt_BlocoG},
        {"Gerando informações para Bloco I...", NFeTxt_BlocoI}, {"Gerando informações para Bloco W...", NFeTxt_BlocoW},
        {"Gerando informações para Bloco X...", NFeTxt_BlocoX}, {"Gerando informações para Bloco Y... ", NFeTxt_BlocoY},
        {"Gerando informações para Bloco Z...", NFeTxt_BlocoZ},
    };
    // A block that refuses the note does not return, so the later ones do not run on incomplete
    // state.
    for (const auto &b : blocos) {
        MsgStatus(S(b.status));
        b.bloco(codigo);
    }
    // Closing comes before confirming: if the file cannot be completed, the changes to the
    // installments are not confirmed either.
    if (!FechaArquivoNFe()) falhaGravacao();
    transacao.Confirma();
    return true;
}
