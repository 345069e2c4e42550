/*
 * Rebuilds fiscal lookup tables from lists carried inside the program, exchanges product tax data
 * by barcode through text files, and runs bulk corrections over products, fiscal books, card
 * administrators and code counters. Table data comes from constant arrays and embedded resources,
 * is turned into lists in memory by functions that do not touch the database, and is then written
 * by a matching Monta function. Export and import share file names and a three-field line that
 * starts with the barcode, so a change to one side must be made on the other. Signing products
 * needs a signature function installed beforehand.
 */
#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

// Q_INIT_RESOURCE must not be used inside a namespace, so this wrapper stands outside the unnamed
// one. It makes the embedded files reachable even when they are linked from a static library, and
// both resource readers call it before opening a file.
static void IniciaDadosScripts() { Q_INIT_RESOURCE(DadosScripts); }

namespace {

using scripts_param::P;
using scripts_param::par;

// The lines of a resource list, comments left out.
QStringList linhasDoRecurso(const QString &nome)
{
    IniciaDadosScripts();
    QFile f(QStringLiteral(":/scripts/") + nome);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("resource missing");
    QStringList r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Trimming also removes the carriage return of a file saved with Windows line ends.
        const QString t = l.trimmed();
        if (!t.isEmpty() && !t.startsWith(u'#')) r << t;
    }
    return r;
}

void gravaLinhas(const QString &caminho, const QStringList &linhas)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier file of that name as it was. The three steps are chained so that a failure
    // in any one of them gives the message.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(LinhasParaArquivo(linhas)) < 0 || !f.commit())
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(caminho) + u'.');
}

QString texto(const TDataSet &q, const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); }

// A number as the other installation's import reads it: "." decimals,
// no thousands, no trailing zeros beyond the value's own.
QString numeroTroca(const TField &f)
{
    // A null value gives an empty text, so the line keeps its field and its commas.
    if (f.IsNull()) return QString();
    QString t = f.AsCurrency().toDecimalText(4);
    // Zeros are cut only behind a decimal point: 17.5000 becomes 17.5 and 18.0000 becomes 18,
    // while a plain 100 must not shrink to 1.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

} // namespace

// ---------------------------------------------------------------- ICMS matrix

QList<tLinhaIcmsInterUF> MatrizIcmsInterUF()
{
    // This array and internas are parallel, state by state, and the loops below rely on both
    // holding 27 entries. A state moved in one must move in the other.
    static const char *const ufs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RN", "RS", "RJ", "RO", "RR", "SC", "SP", "SE", "TO"};
    // Rates inside the state, in tenths of a percent: 175 stands for 17.5.
    static const int internas[] = {170, 170, 180, 180, 180, 170, 180, 170, 170, 180, 170, 170, 180, 170,
                                   180, 180, 180, 170, 180, 180, 180, 175, 170, 170, 180, 180, 180};
    // ES is left out of the set, so it is treated as a destination outside it: SP to ES gets 7,
    // while SP to MG gets 12.
    const QSet<QString> sulSudeste{QStringLiteral("MG"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RS"),
                                   QStringLiteral("SC"), QStringLiteral("SP")};
    QList<tLinhaIcmsInterUF> r;
    for (int o = 0; o < 27; ++o)
        for (int d = 0; d < 27; ++d) {
            // Each pair of origin and destination gets a row, 27 times 27 or 729 in all, with the
            // rate filled in below.
            tLinhaIcmsInterUF l{QString::fromLatin1(ufs[o]), QString::fromLatin1(ufs[d]), Currency()};
            // Raw units are ten-thousandths, so a tenth of a percent is 1000 of them: 175 becomes
            // 175000, which is 17.5.
            if (o == d)
                l.aliquota = Currency::fromRaw(qint64(internas[o]) * 1000);
            else
                l.aliquota = sulSudeste.contains(l.origem) && !sulSudeste.contains(l.destino) ? Currency(7) : Currency(12);
            r << l;
        }
    return r;
}

void MontaIcmsInterUF()
{
    // The deletion and all inserts share one transaction, so a failure halfway brings back the
    // previous matrix.
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM sys_icmsinteruf"));
    for (const tLinhaIcmsInterUF &l : MatrizIcmsInterUF())
        SQL_Executa(QStringLiteral("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES (:o, :d, :a)"),
                    {par("o", l.origem), par("d", l.destino), par("a", QVariant::fromValue(l.aliquota))});
    t.Confirma();
}

// ---------------------------------------------------------------- item genres

QStringList GenerosItensSped() { return linhasDoRecurso(QStringLiteral("generos.txt")); }

void MontaGenerosItens(const std::function<void(const QString &)> &status)
{
    SQL_Executa(QStringLiteral("DELETE FROM estgen"));
    for (const QString &g : GenerosItensSped()) {
        // A line holds the code in its first two characters, one separator, and the title from the
        // fourth character on. The code is stored as a number, so 01 goes in as 1 although the
        // status text shows 01.
        const QString codigo = g.left(2), titulo = g.mid(3).trimmed();
        if (status) status(codigo + QStringLiteral(" - ") + titulo.left(15));
        SQL_Executa(QStringLiteral("INSERT INTO estgen (codigo, nome) VALUES (:c, :n)"), {par("c", codigo.toInt()), par("n", titulo)});
    }
}

// ---------------------------------------------------------------- CEST and nature of revenue

namespace {

// One CSV line cut into its fields: double quotes enclose a field with
// commas, and a doubled quote inside stands for one.
QStringList camposCsv(const QString &linha)
{
    // The text a,"b, ""c""",d gives three fields: a, then b, "c", then d. The state lives in
    // aspas, and a comma ends a field only while it is false.
    QStringList r;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c != u'"')
                campo += c;
            else if (i + 1 < linha.size() && linha[i + 1] == u'"')
                campo += linha[++i];
            else
                aspas = false;
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u',') {
            r << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    // The last field has no comma behind it and is added here. A line ending in a comma therefore
    // gives a final empty field, and an empty line gives one empty field.
    r << campo;
    return r;
}

// The rows of a CSV resource under its heading line.
QList<QStringList> linhasCsv(const QString &nome, int colunas)
{
    IniciaDadosScripts();
    QFile f(QStringLiteral(":/scripts/") + nome);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("resource missing");
    QList<QStringList> r;
    // Lines are cut before quotes are looked at, so a quoted field cannot contain a line break.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    // Starts at 1 to pass over the heading.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (l.endsWith(u'\r')) l.chop(1);
        if (l.trimmed().isEmpty()) continue;
        QStringList c = camposCsv(l);
        // Callers index the columns without checking, so a short row stops the read here and no
        // partial list is returned. Extra columns are accepted.
        if (c.size() < colunas) throw std::runtime_error("resource damaged");
        r << c;
    }
    return r;
}

// Door-to-door sales (segment 28) go by the NCM chapter: the chapters this
// program applies, in order, a chapter's codes from the highest down.
const char *const kCestPortaAPorta[][2] = {
    {"13", "2804100"}, {"15", "2804100"}, {"22", "2804300"}, {"23", "2804100"}, {"27", "2804300"}, {"28", "2804300"},
    {"29", "2804300"}, {"33", "2804300"}, {"33", "2803500"}, {"34", "2804300"}, {"34", "2803500"}, {"35", "2804300"},
    {"38", "2804300"}, {"39", "2804300"}, {"40", "2804000"}, {"42", "2803700"}, {"44", "2803600"}, {"48", "2803700"},
    {"52", "2803900"}, {"55", "2803900"}, {"56", "2804000"}, {"58", "2803900"}, {"61", "2803800"}, {"62", "2803800"},
    {"63", "2804300"}, {"63", "2804000"}, {"64", "2803600"}, {"65", "2803900"}, {"65", "2803600"}, {"66", "2804000"},
    {"68", "2804300"}, {"69", "2804000"}, {"70", "2804000"}, {"71", "2803700"}, {"73", "2804300"}, {"73", "2804000"},
    {"82", "2804000"}, {"82", "2803600"}, {"83", "2804000"}, {"83", "2803700"}, {"84", "2804300"}, {"84", "2804000"},
    {"85", "2804300"}, {"90", "2803700"}, {"90", "2803600"}, {"91", "2804000"}, {"91", "2803700"}, {"94", "2804000"},
    {"96", "2804300"}, {"96", "2804000"}, {"96", "2803600"}};

// "550-552,560,150*3" -> 550, 551, 552, 560, 150, 150, 150.
QList<int> expandeLista(const char *lista)
{
    QList<int> r;
    for (const QString &parte : QString::fromLatin1(lista).split(u',')) {
        // The repetition mark is looked for before the range mark, so one part can be a repetition
        // or a range but not both.
        if (const qsizetype x = parte.indexOf(u'*'); x > 0) {
            for (int i = parte.mid(x + 1).toInt(); i > 0; --i) r << parte.left(x).toInt();
        } else if (const qsizetype h = parte.indexOf(u'-'); h > 0) {
            // Both ends are included; a range written from high to low adds nothing.
            for (int i = parte.left(h).toInt(); i <= parte.mid(h + 1).toInt(); ++i) r << i;
        } else {
            r << parte.toInt();
        }
    }
    return r;
}

// The rows by output CST: the row numbers and, one for one, the codes of
// the published table the CST takes them from (a code listed twice or more
// takes the table's versions of it in order, the last its current text).
struct FaixaNatureza
{
    // The expanded codigos and naturezas must have equal length because they are matched by
    // position. For CST 5, 207-218,171,657 and 101,201,301,401-409,999,102 both give 14 values, so
    // 207 goes with 101, 218 with 409, 171 with 999 and 657 with 102.
    const char *cst, *tabela, *codigos, *naturezas;
};
// The order inside the lists carries meaning and must not be sorted: in the first CST 4 entry,
// rows 621-656 come before 27-51, and the second part of the other list belongs to those lower
// rows. CST 4 has two entries because its codes come from two tables.
const FaixaNatureza kNaturezas[] = {
    {"2", "4.3.10", "550-584,586-620",
     "1-4,499,101-109,112*2,113*2,150*5,151*3,152*3,199,201,202*2,299,301-304,399,401-407,411-434"},
    {"4", "4.3.10", "621-656,27-51", "1-4,499,150-152,199,299,399,407,411-434,101-113,201,202,301-304,401-406"},
    {"4", "4.3.11", "135,139,140,143-170", "106,110,111,701-712,811,812,821,822,930,940,950,961,962,970,980,990,900,910,920,999"},
    {"5", "4.3.12", "207-218,171,657", "101,201,301,401-409,999,102"},
    {"6", "4.3.13", "219-275,658-672,675-689,692-704",
     "101-118,201-212,301-308,401-406,901-912,999,119-130,213-215,309-323,407-414,913-917"},
    {"7", "4.3.14", "276-279,281,282,284,286-288,290-292", "101-104,201,202,301,401-403,901,902,999"},
    {"8", "4.3.15", "294,295,297,299,301-303,305,306", "101,102,201,301,401-403,901,999"},
    {"9", "4.3.16", "308-312,314-343", "101-105,201-209,301-311,401-408,901,999"},
};

// The program's own texts: the resale at rate zero (CST 2 and 4), the
// closing code of each CST and the rows it has always written so.
QString textoProprio(const QString &cst, int natureza, int codigo)
{
    // These codes get a fixed text whatever the published table says, because the caller looks for
    // a text here first.
    if (cst == QLatin1String("2") || cst == QLatin1String("4")) {
        switch (natureza) {
        case 1:
        case 199: return QStringLiteral("Revenda de combustíveis – Alíquota zero");
        case 2:
        case 299: return QStringLiteral("Revenda de fármacos e perfumarias – Alíquota zero");
        case 3:
        case 399: return QStringLiteral("Revenda de veículos, maquinas e autopeças – Alíquota zero");
        case 4:
        case 499: return QStringLiteral("Revenda de bebidas frias – Alíquota zero");
        default: break;
        }
    }
    // The last return serves the other CSTs whose lists contain 999, which are 4, 5 and 6.
    if (natureza == 999) {
        if (cst == QLatin1String("7")) return QStringLiteral("Outras receitas com isenção");
        if (cst == QLatin1String("8")) return QStringLiteral("Outras receitas sem incidência");
        if (cst == QLatin1String("9")) return QStringLiteral("Outras operações com suspensão");
        return QStringLiteral("Outros Produtos e Receitas");
    }
    // From here the row number decides, not the nature code: rows 569 to 572 are the second to
    // fifth repetition of code 150, while row 568, the first, takes a published text.
    switch (codigo) {
    case 36: return QStringLiteral("Nafta Petroquímica Destinada às Centrais Petroquímicas");
    case 569:
    case 570:
    case 571:
    case 572: return QStringLiteral("Nafta Petroquímica e Condensado Destinados às Centrais Petroquímicas");
    case 139: return QStringLiteral("Biodiesel de Matérias Primas Produzidas nas Regiões Norte, Nordeste e Semiárido");
    case 140: return QStringLiteral("Biodiesel de Matérias Primas Adquiridas de Agricultor Familiar Enquadrado no PRONAF");
    // An empty result tells TabelaNaturezaReceita to use the published text.
    default: return QString();
    }
}

} // namespace

// The order of the result is its meaning: MontaCodigosCest applies the pairs one after the other
// and a later match overwrites an earlier one. Chapters come first and longer prefixes later, so
// the most specific NCM prefix has the last word.
QList<tParCest> TabelaCest()
{
    QList<tParCest> r;
    // The array order is kept as written. Chapter 33 has 2804300 and then 2803500, so a product
    // matching nothing longer ends with 2803500.
    for (const auto &p : kCestPortaAPorta) r << tParCest{QString::fromLatin1(p[1]), QString::fromLatin1(p[0])};
    QList<tParCest> resto;
    for (const QStringList &c : linhasCsv(QStringLiteral("cest-ncm.csv"), 2)) {
        const QString cest = c[0].trimmed(), ncm = c[1].trimmed();
        // Prefixes of two digits or fewer are dropped from the file, because the chapters come
        // from the array above.
        if (ncm.size() > 2) resto << tParCest{cest, ncm};
    }
    // Shorter prefixes sort first. Within one prefix the codes ascend, so the highest CEST is
    // applied last and stays, the reverse of the chapter array.
    const auto ordem = [](const tParCest &a, const tParCest &b) {
        if (a.prefixo.size() != b.prefixo.size()) return a.prefixo.size() < b.prefixo.size();
        if (a.prefixo != b.prefixo) return a.prefixo < b.prefixo;
        return a.cest < b.cest;
    };
    std::sort(resto.begin(), resto.end(), ordem);
    // Sorting has put equal pairs next to each other, so comparing with the last one added is
    // enough to drop repeats.
    for (const tParCest &p : std::as_const(resto))
        if (r.isEmpty() || r.last().cest != p.cest || r.last().prefixo != p.prefixo) r << p;
    return r;
}

void MontaCodigosCest()
{
    // The list is complete before the transaction opens, so a missing or damaged resource stops
    // the run before any product changes.
    const QList<tParCest> pares = TabelaCest();
    TransacaoSql t;
    // A product can be updated several times and keeps the last match: NCM 33049910 first takes
    // its chapter's codes, then that of any longer matching prefix in the list. Products without a
    // match, or with another icms_sai, keep the code they have.
    for (const tParCest &p : pares)
        SQL_Executa(QStringLiteral("UPDATE estoque SET codcest = :c WHERE codncm LIKE :n AND icms_sai = 'F'"),
                    {par("c", p.cest), par("n", p.prefixo + u'%')});
    t.Confirma();
}

QList<tNaturezaReceita> TabelaNaturezaReceita()
{
    // the published rows of each table and code, in the table's order
    QHash<QString, QStringList> textos;
    // The key joins table and code, with the code passed through a number so that 001 and 1 meet.
    // Several rows under one key are the versions of the same code, kept in file order.
    for (const QStringList &c : linhasCsv(QStringLiteral("efd-natureza-receita.csv"), 3))
        textos[c[0].trimmed() + u'|' + QString::number(c[1].trimmed().toInt())] << c[2].trimmed();
    QList<tNaturezaReceita> r;
    for (const FaixaNatureza &f : kNaturezas) {
        const QList<int> codigos = expandeLista(f.codigos), naturezas = expandeLista(f.naturezas);
        // The assertion disappears in release builds; the loop below then ends at the shorter list
        // rather than reading past it.
        Q_ASSERT(codigos.size() == naturezas.size());
        const QString cst = QString::fromLatin1(f.cst), tabela = QString::fromLatin1(f.tabela);
        // vezes holds how often a nature code occurs in this entry, vista how often it has been
        // met so far.
        QHash<int, int> vezes, vista;
        for (int n : naturezas) ++vezes[n];
        for (qsizetype i = 0; i < codigos.size() && i < naturezas.size(); ++i) {
            const int n = naturezas[i];
            // The occurrence is counted before a text is chosen, so a row with one of the
            // program's own texts still uses up its turn among the versions.
            const int k = vista[n]++;
            QString texto = textoProprio(cst, n, codigos[i]);
            if (texto.isEmpty()) {
                const QStringList versoes = textos.value(tabela + u'|' + QString::number(n));
                // a code the table no longer has stays out
                if (versoes.isEmpty()) continue;
                // The last occurrence takes the newest version and earlier ones follow the table,
                // held to the last available. A code listed twice with three published versions
                // gets the first and then the third.
                texto = k + 1 == vezes[n] ? versoes.last() : versoes[std::min<qsizetype>(k, versoes.size() - 1)];
            }
            // Keeps the description within 255 characters: 252 of text and three dots.
            if (texto.size() > 255) texto = texto.left(252) + QStringLiteral("...");
            r << tNaturezaReceita{codigos[i], cst, QString::number(n), texto};
        }
    }
    return r;
}

void MontaNaturezaReceita()
{
    // Read and matched in full before the delete, so a resource error leaves the stored table
    // alone.
    const QList<tNaturezaReceita> linhas = TabelaNaturezaReceita();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM estnatrecpiscof"));
    for (const tNaturezaReceita &l : linhas)
        SQL_Executa(QStringLiteral("INSERT INTO estnatrecpiscof (codigo, cst, codnatrec, descricao) VALUES (:c, :s, :n, :d)"),
                    {par("c", l.codigo), par("s", l.cst), par("n", l.codnatrec), par("d", l.descricao)});
    t.Confirma();
}

// ---------------------------------------------------------------- card administrators

QList<QPair<int, QString>> AdministradorasTef()
{
    QList<QPair<int, QString>> r;
    for (const QString &l : linhasDoRecurso(QStringLiteral("admc.txt"))) {
        // The line is cut at the first semicolon, so a name may contain further ones.
        const int i = l.indexOf(u';');
        r << qMakePair(l.left(i).toInt(), l.mid(i + 1));
    }
    return r;
}

// Replaces the list of administrators and brings the admc register into line with it, all in one
// transaction. sys_tefadmc must be filled first, because the closing delete uses it to decide
// which codes stay.
void MontaTefAdmc()
{
    const QList<QPair<int, QString>> lista = AdministradorasTef();
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM sys_tefadmc"));
    // Repeated codes are all written here, each with its own name; the one parameter fills both
    // name columns.
    for (const auto &[codigo, nome] : lista)
        SQL_Executa(QStringLiteral("INSERT INTO sys_tefadmc (codigo, tefadm, administradora) VALUES (:c, :n, :n)"),
                    {par("c", codigo), par("n", nome)});
    // an administrator of a listed code keeps what was typed for it; its
    // name becomes the list's (the first, for a code listed once)
    QSet<int> listados;
    for (const auto &[codigo, nome] : lista) {
        // admc takes one name per code, so later entries with a listed code are passed over. If
        // code 5 appears as A and then as B, the register gets A.
        if (listados.contains(codigo)) continue;
        listados.insert(codigo);
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM admc WHERE codigo = :c"), {par("c", codigo)}, &q) > 0)
            SQL_Executa(QStringLiteral("UPDATE admc SET nome = :n WHERE codigo = :c"), {par("n", nome), par("c", codigo)});
        else
            SQL_Executa(QStringLiteral("INSERT INTO admc (codigo, resp, nome, ndias, taxa, codfil, taxap) VALUES (:c, 999999, :n, 0, 0, "
                                       "0, 0)"),
                        {par("c", codigo), par("n", nome)});
    }
    // only the codes the list does not name leave the register; one a card
    // sale still names is refused by the database and the whole run undone
    SQL_Executa(QStringLiteral("DELETE FROM admc WHERE codigo NOT IN (SELECT codigo FROM sys_tefadmc)"));
    t.Confirma();
}

QStringList AjustaTefAdmc(const QString &pasta, QString *arquivo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, tefadm FROM sys_tefadmc ORDER BY administradora, codigo"), &q);
    QStringList faltam;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = texto(q, "tefadm");
        TQuery a;
        // The match is by exact name, and when several register entries share it the lowest code
        // is used, as the query is ordered by code.
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM admc WHERE nome = :n ORDER BY codigo"), {par("n", nome)}, &a) > 0)
            SQL_Executa(QStringLiteral("UPDATE sys_tefadmc SET codigo = :c WHERE tefadm = :n"),
                        {par("c", a.FieldByName(QStringLiteral("codigo")).AsInteger()), par("n", nome)});
        else
            faltam << QStringLiteral("ADMC: ") + texto(q, "codigo").trimmed() + QStringLiteral(" - ") + nome;
    }
    // With nothing missing no file is written and the caller's arquivo keeps its previous value,
    // so the returned list is what tells the two cases apart.
    if (!faltam.isEmpty()) {
        const QString caminho = QDir(pasta).filePath(QStringLiteral("ADMC_registro.txt"));
        gravaLinhas(caminho, QStringList{QStringLiteral("Lista de administradores não cadastrados na ADMC"), QString()} + faltam +
                                 QStringList{QString()});
        if (arquivo) *arquivo = caminho;
    }
    return faltam;
}

// ---------------------------------------------------------------- PIS/COFINS

void MontaPisCofinsPadrao()
{
    TQuery q;
    // Runs only on an empty table, since any existing row may already be adapted and referred to
    // by products.
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM piscof"), &q) > 0) Aviso(QStringLiteral("Tabela de Pis/Cofins já montada."));
    // The settings may use a decimal comma: 1,65 is read as 1.65. An empty or unreadable setting
    // counts as zero.
    const Currency pis = Currency::fromDecimalText(LeConfig(QStringLiteral("fiscoPis")).replace(u',', u'.')).value_or(Currency());
    const Currency cofins = Currency::fromDecimalText(LeConfig(QStringLiteral("fiscoCofins")).replace(u',', u'.')).value_or(Currency());
    const struct
    {
        int codigo;
        const char *descricao, *entrada, *saida;
        // Only the row with normal set carries the configured rates; the other four are written
        // with zero.
        bool normal;
    } linhas[] = {{1, "NORMAL", "50", "01", true},     {2, "ISENTO", "71", "07", false}, {3, "MONOFASICO", "70", "04", false},
                  {4, "ALÍQ.ZERO", "73", "06", false}, {5, "OUTROS", "98", "49", false}};
    TransacaoSql t;
    for (const auto &l : linhas)
        SQL_Executa(QStringLiteral("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) VALUES (:c, :d, :e, :s, "
                                   ":p, :f)"),
                    {par("c", l.codigo), par("d", QString::fromUtf8(l.descricao)), par("e", QString::fromLatin1(l.entrada)),
                     par("s", QString::fromLatin1(l.saida)), par("p", QVariant::fromValue(l.normal ? pis : Currency())),
                     par("f", QVariant::fromValue(l.normal ? cofins : Currency()))});
    // Codes 1 to 5 were just used, so the counter is made anew with 6 as the next one. Deleting
    // first avoids a second PISCOF row.
    SQL_Executa(QStringLiteral("DELETE FROM ultreg WHERE tabela = 'PISCOF'"));
    SQL_Executa(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('PISCOF', 6)"));
    t.Confirma();
}

// ---------------------------------------------------------------- tax files by barcode

void ExportaTributosEan(const QString &pasta)
{
    // Shared by both queries below, so the three files cover the same barcodes in the same order.
    // The trailing spaces matter because more SQL is appended directly.
    const QString barras = QStringLiteral("FROM estcod c INNER JOIN estoque e ON e.codigo = c.codigo "
                                          "WHERE e.tipo = '00' AND LENGTH(c.ean) IN (13, 14) AND c.ean NOT LIKE 'F%' ");
    TQuery q;
    // The rate join has to stand before WHERE, so the shared text is cut at that word and the join
    // put between the halves. It is a left join, so a product without a rate is still exported,
    // with an empty last field.
    SQL_Consulta(QStringLiteral("SELECT c.ean, e.icms_sai, a.valor, e.codncm, e.codcest ") +
                     barras.left(barras.indexOf(QStringLiteral("WHERE"))) +
                     QStringLiteral("LEFT JOIN aliquota a ON a.codigo = e.aliquota ") + barras.mid(barras.indexOf(QStringLiteral("WHERE"))) +
                     QStringLiteral("ORDER BY e.codigo, c.ean"),
                 &q);
    QStringList icms, ncm;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString ean = texto(q, "ean").trimmed();
        icms << ean + u',' + texto(q, "icms_sai").trimmed() + u',' + numeroTroca(q.FieldByName(QStringLiteral("valor")));
        ncm << ean + u',' + texto(q, "codncm").trimmed() + u',' + texto(q, "codcest").trimmed();
    }
    gravaLinhas(QDir(pasta).filePath(QStringLiteral("tributoeanICMS.txt")), icms);
    gravaLinhas(QDir(pasta).filePath(QStringLiteral("tributoeanNCM.txt")), ncm);
    SQL_Consulta(QStringLiteral("SELECT c.ean, e.piscof, e.natrecpiscof ") + barras + QStringLiteral("ORDER BY e.codigo, c.ean"), &q);
    QStringList pis;
    for (q.First(); !q.Eof(); q.Next()) {
        const TField &nat = q.FieldByName(QStringLiteral("natrecpiscof"));
        const QString piscof = numeroTroca(q.FieldByName(QStringLiteral("piscof")));
        // A missing nature is written as 999 unless piscof is 1: piscof 3 without a nature gives
        // 3,999, while piscof 1 gives 1 and an empty field. ImportaTributosEan ignores that third
        // field when piscof is 1.
        const QString natureza = nat.IsNull() && piscof != QLatin1String("1") ? QStringLiteral("999") : numeroTroca(nat);
        pis << texto(q, "ean").trimmed() + u',' + piscof + u',' + natureza;
    }
    gravaLinhas(QDir(pasta).filePath(QStringLiteral("tributoeanPISCOFINS.txt")), pis);
}

QString ArquivoImportacaoEan(ImportacaoEan tipo)
{
    // The names must equal those ExportaTributosEan writes. ImportaTributosEan also derives its
    // report names from them.
    switch (tipo) {
    case ImportacaoEan::Ncm: return QStringLiteral("tributoeanNCM.txt");
    case ImportacaoEan::PisCofins: return QStringLiteral("tributoeanPISCOFINS.txt");
    case ImportacaoEan::Icms: break;
    }
    return QStringLiteral("tributoeanICMS.txt");
}

namespace {

// A field of the file as its column's value: digits for a code, a number
// with "." or "," decimals for a rate, text as it stands; empty when it
// does not convert.
std::optional<QVariant> inteiroDoArquivo(const QString &t)
{
    // Nine digits at most keeps the value inside an int. Signs, blanks, decimals and an empty text
    // are refused.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!digitos.match(t).hasMatch()) return std::nullopt;
    return QVariant(t.toInt());
}

} // namespace

// Applies a file of barcode, first value and second value to the products, one line at a time, and
// lists each line as done or not applied. The function opens no transaction of its own around the
// updates.
tImportacaoEan ImportaTributosEan(ImportacaoEan tipo, const QString &arquivo, const QString &pasta)
{
    // Cutting the four characters of .txt leaves the stem, so tributoeanNCM.txt leads to
    // tributoeanNCM_ok.txt and tributoeanNCM_erro.txt.
    const QString base = ArquivoImportacaoEan(tipo).chopped(4);
    tImportacaoEan r;
    r.ok << QStringLiteral("Lista de produto acertados");
    r.erro << QStringLiteral("Lista de produtos não encontrados");
    // Writing from a destructor means the reports are also made when an exception leaves the
    // function halfway, listing the lines handled until then.
    struct GravaRelatorios
    {
        tImportacaoEan &r;
        QString pasta, base;
        ~GravaRelatorios()
        {
            // An exception leaving a destructor would end the program, so a report that cannot be
            // written is passed over in silence.
            try {
                gravaLinhas(QDir(pasta).filePath(base + QStringLiteral("_ok.txt")), r.ok);
                gravaLinhas(QDir(pasta).filePath(base + QStringLiteral("_erro.txt")), r.erro);
            } catch (...) {
            }
        }
    } grava{r, pasta, base};

    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        Aviso(QStringLiteral("Não foi possível abrir o arquivo: ") + QDir::toNativeSeparators(arquivo) + u'.');
    const QStringList linhas = LinhasDeArquivo(f.readAll());
    for (const QString &linha : linhas) {
        const QStringList c = SeparaTexto(linha, QStringLiteral(","));
        // Three fields are required because the next line takes them by position; further ones are
        // ignored.
        if (c.size() < 3) Aviso(QStringLiteral("Linha incompleta no arquivo: ") + linha);
        const QString &ean = c[0], &f1 = c[1], &f2 = c[2];
        QString descricao;
        switch (tipo) {
        case ImportacaoEan::Ncm: descricao = QStringLiteral(" - NCM (") + f1 + u')' + QStringLiteral(" COD. CEST (") + f2 + u')'; break;
        case ImportacaoEan::PisCofins:
            descricao = QStringLiteral(" - PISCOFINS (") + f1 + u')' + QStringLiteral(" - Nat. Rec. PISCOFINS (") + f2 + u')';
            break;
        case ImportacaoEan::Icms: descricao = QStringLiteral(" - ICMS (") + f1 + u')' + QStringLiteral(" - Aliq ICMS (") + f2 + u')'; break;
        }
        const QString naoAchado = tipo == ImportacaoEan::Icms
                                      ? QStringLiteral("EAN: ") + ean + QStringLiteral(" - ICMS (") + f1 + u'/' + f2 + QStringLiteral("% )")
                                      : QStringLiteral("EAN: ") + ean + descricao;
        TQuery q;
        // When several products carry the barcode, only the one with the lowest code is updated.
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM estcod WHERE ean = :e ORDER BY codigo"), {par("e", ean)}, &q) == 0) {
            r.erro << naoAchado;
            continue;
        }
        const int produto = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        QString sql;
        QList<P> p{par("p", produto)};
        // A break inside the switch leaves the switch and not the loop, so this flag carries a
        // failed conversion to the check below it.
        bool converte = true;
        switch (tipo) {
        case ImportacaoEan::Ncm:
            sql = QStringLiteral("UPDATE estoque SET codncm = :a, codcest = :b WHERE codigo = :p");
            p << par("a", f1) << par("b", f2);
            break;
        case ImportacaoEan::PisCofins: {
            const auto a = inteiroDoArquivo(f1);
            if (!a) {
                converte = false;
                break;
            }
            p << par("a", *a);
            // With piscof 1 the nature is neither read nor changed, so a line with 1 and an empty
            // or odd third field is still accepted.
            if (f1 == QLatin1String("1")) {
                sql = QStringLiteral("UPDATE estoque SET piscof = :a WHERE codigo = :p");
            } else {
                const auto b = inteiroDoArquivo(f2);
                if (!b) {
                    converte = false;
                    break;
                }
                p << par("b", *b);
                sql = QStringLiteral("UPDATE estoque SET piscof = :a, natrecpiscof = :b WHERE codigo = :p");
            }
            break;
        }
        case ImportacaoEan::Icms:
            sql = QStringLiteral("UPDATE estoque SET icms_sai = :a, exp = :b WHERE codigo = :p");
            // Only the first character of the ICMS field is stored.
            p << par("a", f1.left(1)) << par("b", f2);
            break;
        }
        // A line whose values do not convert goes to the same report as an unknown barcode, and
        // its product stays unchanged.
        if (!converte) {
            r.erro << naoAchado;
            continue;
        }
        SQL_Executa(sql, p);
        r.ok << QString::number(produto) + u'/' + ean + descricao;
    }
    return r;
}

// ---------------------------------------------------------------- fiscal books

void AtualizaCodVinculado(const std::function<void(const QString &)> &status)
{
    TQuery q;
    // Only rows without a link are read, so a repeated run takes up just those that found no
    // receipt before.
    const int m = SQL_Consulta(QStringLiteral("SELECT codigo, numero, serie, resp, vcontabil FROM fc_rege "
                                              "WHERE codvinculado IS NULL OR codvinculado = 0 ORDER BY codigo"),
                               &q);
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        if (status) status(QString::number(n) + QStringLiteral(" de ") + QString::number(m));
        const qint64 numero = q.FieldByName(QStringLiteral("numero")).AsLargeInt();
        // the reference ends with the number in six digits or, for a
        // nine-digit number of an NF-e, in nine
        TQuery c;
        // Supplier, total, series and reference must all agree. Number 1234 is looked for as a
        // reference ending in -001234 or -000001234; the hyphen prevents a match inside a longer
        // number. If several receipts fit, the lowest code is linked.
        if (SQL_Consulta(QStringLiteral("SELECT codigo, emissao FROM compra WHERE fornec = :f AND valortot = :v AND TRIM(serie) = :s "
                                        "AND posicao = 'F' AND (refcia LIKE :r6 OR refcia LIKE :r9) ORDER BY codigo"),
                         {par("f", q.FieldByName(QStringLiteral("resp")).AsLargeInt()),
                          par("v", QVariant::fromValue(q.FieldByName(QStringLiteral("vcontabil")).AsCurrency())),
                          par("s", q.FieldByName(QStringLiteral("serie")).AsString().trimmed()),
                          par("r6", QStringLiteral("%-") + QString::number(numero).rightJustified(6, u'0')),
                          par("r9", QStringLiteral("%-") + QString::number(numero).rightJustified(9, u'0'))},
                         &c) == 0)
            continue;
        // The issue date is stored at midnight, its time of day dropped.
        SQL_Executa(QStringLiteral("UPDATE fc_rege SET codvinculado = :c, dtemissao = :d WHERE codigo = :r"),
                    {par("c", c.FieldByName(QStringLiteral("codigo")).AsInteger()),
                     par("d", QDateTime(c.FieldByName(QStringLiteral("emissao")).AsDateTime().date(), QTime(0, 0))),
                     par("r", q.FieldByName(QStringLiteral("codigo")).AsInteger())});
    }
    if (status) status(QStringLiteral("Concluído."));
}

void MarcaCodigoX()
{
    TransacaoSql t;
    // The rows are reached through their printers: a serial in fc_ecfx leads to fc_ecf, from there
    // to fc_regsecf, and that gives the codes to mark.
    SQL_Executa(QStringLiteral("UPDATE fc_regs SET posicao = 'C' WHERE codigo IN (SELECT e.codigo FROM fc_regsecf e "
                               "INNER JOIN fc_ecf x ON x.codigo = e.codecf WHERE x.serial IN (SELECT serial FROM fc_ecfx))"));
    t.Confirma();
}

// ---------------------------------------------------------------- product register

namespace {

// Holder of the installed signature function, empty until SetAssinaturaProduto is called and built
// at first use.
AssinaturaProduto &assinatura()
{
    static AssinaturaProduto f;
    return f;
}

} // namespace

void SetAssinaturaProduto(AssinaturaProduto f) { assinatura() = std::move(f); }

void AssinaProdutos(const std::function<void(const QString &)> &status)
{
    if (!assinatura()) Aviso(QStringLiteral("Função indisponível neste momento."));
    if (status) status(QStringLiteral("Acessando base de dados..."));
    TQuery q;
    // A product without a rate is signed with rate 0, because COALESCE replaces the missing value.
    const int n = SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.icms_sai, COALESCE(a.valor, 0) AS valor, e.venda FROM estoque e "
                                              "LEFT JOIN aliquota a ON a.codigo = e.aliquota ORDER BY e.codigo"),
                               &q);
    int i = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        // The counter advances inside this condition and serves the text alone, so it stays at
        // zero when no status function is given.
        if (status)
            status(QStringLiteral("Convertendo cód. ") + QString::number(codigo) + QStringLiteral(" >> ") + QString::number(++i) + u'/' +
                   QString::number(n));
        // The price goes before the rate, unlike the order of the SELECT. Both are of type
        // Currency, so an exchange would compile and yield different signatures.
        const QString selo = assinatura()(codigo, q.FieldByName(QStringLiteral("nome")).AsString(), q.FieldByName(QStringLiteral("icms_sai")).AsString(),
                                          q.FieldByName(QStringLiteral("venda")).AsCurrency(), q.FieldByName(QStringLiteral("valor")).AsCurrency());
        SQL_Executa(QStringLiteral("UPDATE estoque SET assinatura = :a WHERE codigo = :c"), {par("a", selo), par("c", codigo)});
    }
    if (status) status(QString());
}

void CompletaDigitoCodigosBarras()
{
    TQuery q;
    // A completed code has 13 digits and no longer fits this filter, so a second run does not
    // extend it again.
    SQL_Consulta(QStringLiteral("SELECT codigo, ean FROM estcod WHERE LENGTH(ean) = 12 AND (ean LIKE '2%' OR ean LIKE '3%') ORDER BY codigo, ean"), &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString ean = q.FieldByName(QStringLiteral("ean")).AsString();
        // The old barcode is part of the condition because a product may have several, and only
        // this one is to change.
        SQL_Executa(QStringLiteral("UPDATE estcod SET ean = :n WHERE codigo = :c AND ean = :e"),
                    {par("n", CompletaDigitoEan13(ean)), par("c", q.FieldByName(QStringLiteral("codigo")).AsInteger()), par("e", ean)});
    }
}

void AtualizaUltreg(const std::function<void(const QString &)> &status)
{
    // A table name cannot be bound as a parameter and is joined into the SQL text, so its form is
    // checked first. Names are compared after trimming and conversion to upper case.
    static const QRegularExpression identificador(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT DISTINCT tabela FROM ultreg ORDER BY tabela"), &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString tabela = q.FieldByName(QStringLiteral("tabela")).AsString().trimmed().toUpper();
        if (status) status(QStringLiteral("Ultreg de '") + tabela + QStringLiteral("' ..."));
        // the name comes from a table row: only a table of this database,
        // named as an identifier, is read
        if (!identificador.match(tabela).hasMatch() || !Dados().ExisteTabela(tabela)) continue;
        // In these two tables codes from 999999 upwards are left out, otherwise a single row with
        // 999999 would push the counter to 1000000.
        const bool limitado = tabela == QLatin1String("CLIENTE") || tabela == QLatin1String("ESTOQUE");
        TQuery m;
        try {
            SQL_Consulta(QStringLiteral("SELECT MAX(codigo) AS m FROM ") + tabela.toLower() +
                             (limitado ? QStringLiteral(" WHERE codigo < 999999") : QString()),
                         &m);
        } catch (const std::exception &) {
            continue;   // a table without a code column
        }
        const qint64 maior = m.FieldByName(QStringLiteral("m")).AsLargeInt();
        // A table whose highest code is not above zero leaves its counter alone. Otherwise the
        // counter is the next code to give: a highest code of 41 raises a counter of 30 to 42,
        // while one at 50 stays.
        if (maior <= 0) continue;
        // a counter ahead of the table stays: moving it back would hand out
        // numbers already given
        SQL_Executa(QStringLiteral("UPDATE ultreg SET codigo = :n WHERE UPPER(TRIM(tabela)) = :t AND codigo < :n"),
                    {par("n", maior + 1), par("t", tabela)});
    }
}
