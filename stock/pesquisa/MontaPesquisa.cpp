#include "stock/pesquisa/MontaPesquisa.h"

#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <functional>

namespace {

// Lookup fields of the product catalogue: column, joined table, result, key.
struct CampoLookup
{
    const char *campo;
    const char *tabela;
    const char *resultado;
    const char *chave;
};
constexpr CampoLookup kLookups[] = {
    {"NOMESUB", "SUBGRUPO", "NOME", "SUBGRUPO"},
    {"QNTINT", "SUBGRUPO", "QNTINT", "SUBGRUPO"},
    {"VALORALIQ", "ALIQUOTA", "VALOR", "ALIQUOTA"},
    {"ALIQ_FCP", "ALIQUOTA", "ALIQ_FCP", "ALIQUOTA"},
    {"FORNECNOME", "CLIENTE", "NOME", "FORNEC"},
    {"FABRICNOME", "CLIENTE", "NOME", "FABRIC"},
    {"LOCALNOME", "LOCAIS", "NOME", "LOCAL"},
    {"PISCOFDESC", "PISCOF", "DESCRICAO", "PISCOF"},
    {"CST_PISCOFINS", "PISCOF", "SAIDA", "PISCOF"},
    {"ALIQ_PIS", "PISCOF", "ALIQPIS", "PISCOF"},
    {"ALIQ_COFINS", "PISCOF", "ALIQCOFINS", "PISCOF"},
    {"ARTIGONOME", "ARTIGO", "NOME", "ARTIGO"},
    {"LINHANOME", "LINHA", "NOME", "LINHA"},
    {"COLECAONOME", "COLECAO", "NOME", "COLECAO"},
    {"INDEXADORNOME", "INDEXADOR", "NOME", "INDEXADOR"},
    {"INDEXADORVALOR", "INDEXADOR", "VALOR", "INDEXADOR"},
    {"INDEXADORPESOL", "INDEXADOR", "PESOL", "INDEXADOR"},
    {"SELINKNOME", "ESTOQUE", "NOME", "SELINK"},
    {"SIMILARNOME", "SIMILAR", "NOME", "SIMILAR"},
    {"NOMEPLANOCONTASAIDA", "FISCO_PLANOCONTACONTABIL", "NOME", "PLANOCONTASAIDA"},
    {"NOMEPLANOCONTAENT", "FISCO_PLANOCONTACONTABIL", "NOME", "PLANOCONTAENT"},
};

// The linked registers' columns a sort walks in their order: the register
// has an index of that column (and the code), the product one of its key
// (and the code), so that a page sorted by it reads the registers in order
// and each one's products by their key, never every product sorted.
bool temCaminho(const CampoLookup &l)
{
    return qstrcmp(l.resultado, "NOME") == 0
           && (qstrcmp(l.chave, "FABRIC") == 0 || qstrcmp(l.chave, "FORNEC") == 0 || qstrcmp(l.chave, "SUBGRUPO") == 0);
}

QString r2(const QString &expr) { return QStringLiteral("ROUND(CAST(%1 AS NUMERIC(18,4)), 2)").arg(expr); }

// The range values from the filter's "v1 AND v2" text.
bool faixa(const QString &texto, Currency &v1, Currency &v2)
{
    const QStringList partes = texto.split(QStringLiteral(" AND "));
    if (partes.size() != 2) return false;
    const auto a = Currency::fromDecimalText(partes[0].trimmed());
    const auto b = Currency::fromDecimalText(partes[1].trimmed());
    if (!a || !b) return false;
    v1 = *a;
    v2 = *b;
    return true;
}

} // namespace

bool est_PareceCodigo(const QString &t)
{
    if (t.isEmpty() || t.size() > 6) return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

bool est_PareceGtin(const QString &t)
{
    const auto n = t.size();
    if (n != 8 && n != 12 && n != 13 && n != 14) return false;
    if (!std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) return false;
    int soma = 0;
    for (qsizetype i = n - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += (t[i].unicode() - '0') * peso;
    return (10 - soma % 10) % 10 == t[n - 1].unicode() - '0';
}

QString est_TextoFiltroPesquisa(const tEst_FiltroPesquisa &f)
{
    QString r;
    if (f.Tipo == QLatin1String("S") && f.Codigo > 0) r = QStringLiteral("Subgrupo :: ");
    else if (f.Tipo == QLatin1String("G") && f.Codigo > 0) r = QStringLiteral("Grupo :: ");
    else if (f.Tipo == QLatin1String("F")) r = QStringLiteral("Faixa de Valor :: ");
    else r = QStringLiteral("Filtro ativado - Atenção para as configurações!");
    r += f.Descricao;
    if (f.Fabricante > 0) r += QStringLiteral("  Fabricante :: ") + f.NomeFabricante;
    if (f.SaldoPositivo) r += QStringLiteral(" - Somente saldo Positivo");
    return r;
}

SqlPesquisaEstoque est_MontaSaldoPesquisa(bool todasFiliais, int filial, int produto, int grade, int cor)
{
    SqlPesquisaEstoque r;
    QString s = QStringLiteral("SELECT codprod, SUM(COALESCE(qtl, 0)) AS QTL, SUM(COALESCE(qtd, 0)) AS QTD");
    if (produto > 0)
        s += QStringLiteral(", %1 AS grade, %2 AS cor").arg(grade).arg(cor);
    s += QStringLiteral(" FROM estqt WHERE ");
    if (todasFiliais) {
        s += QStringLiteral("codfil > 0");
    } else {
        s += QStringLiteral("codfil = :filial");
        r.params << ParametroSql{QStringLiteral("filial"), filial};
    }
    if (produto > 0) {
        s += QStringLiteral(" AND codprod = :produto");
        r.params << ParametroSql{QStringLiteral("produto"), produto};
    }
    if (grade > 0) {
        s += QStringLiteral(" AND grade = :grade AND cor = :cor");
        r.params << ParametroSql{QStringLiteral("grade"), grade} << ParametroSql{QStringLiteral("cor"), cor};
    }
    s += QStringLiteral(" GROUP BY codprod");
    r.sql = s;
    return r;
}

namespace {

// The pieces of the search statement, built once per call and put together
// three ways: the whole statement, the keys of the matching rows in their
// order, and the wide columns of one page of those keys.
class Montagem
{
public:
    explicit Montagem(const ParametrosPesquisaEstoque &p) : p_(p), d_(Dados().dialeto())
    {
        similar_ = p.similar > 0;
        r_.codigoExato = p.codigoExato || (est_PareceCodigo(p.texto) && !p.dialogoAtivo);
        b_ = !r_.codigoExato && p.exibeEan && !similar_;
        r_.joinEan = b_;
        // the user's column, when the clause names one plainly
        static const QRegularExpression clausula(QStringLiteral("^\\s*ORDER\\s+BY\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s+DESC)?\\s*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (const auto m = clausula.match(p.ordem); m.hasMatch()) {
            campoUsuario_ = m.captured(1).toUpper();
            descUsuario_ = m.capturedLength(2) > 0;
        }
        montaBusca();
        montaCondicao();
    }

    SqlPesquisaEstoque completa();
    // `alvo`: only that row (the key of one row), in place of `depois`.
    SqlPesquisaEstoque chaves(int quantas, const PosicaoPesquisaEstoque *depois, bool reverso, const ChavePesquisaEstoque *alvo = nullptr);
    SqlPesquisaEstoque contagem();
    SqlPesquisaEstoque pagina(const QList<ChavePesquisaEstoque> &chaves, int tamanho);

private:
    void bind(const QString &nome, const QVariant &v) { r_.params << ParametroSql{nome, v}; }
    QString colunasEJuncoes(bool comCandidatos);
    QString juncaoSaldo();
    QString juncaoGrupo();
    void montaCondicao();
    void montaBusca();
    // `porIndice` false: the range is only checked on the rows another term finds.
    QString faixaMaiusculas(const QString &coluna, const QString &marca, bool porIndice = true);
    // SQLite: the kinds of a name found through the trigram table (`nome`, the name's condition).
    void ramosPorTrigramas(const QString &nome, const QString &frases);
    static constexpr int kMuitosPorTrigramas = 1000;
    QString ordem() const;
    SqlPesquisaEstoque fecha(const QString &sql);
    // The matching rows of the keys' columns, `depois` (a condition) in each kind's statement.
    // `extras`: joins by alias the columns read, each left out when the statement has it already.
    // `cadaUm`, when given (an ORDER BY and LIMIT), closes each kind's statement, so that each one
    // reads its first rows alone (by an index of the order, when one serves it).
    // `porNome`, when given, makes the statement(s) of the kind that reads
    // every product, from its joins and its condition (the key's left out);
    // empty leaves that kind out.
    using PorNome = std::function<QString(const QString &juncoes, const QString &onde)>;
    QString linhasDasChaves(const QString &colunas, const QString &depois, const QList<std::pair<QString, QString>> &extras = {},
                            const QString &cadaUm = QString(), const PorNome &porNome = {});
    // The keys of the kind that reads every product, sorted by the linked
    // register's column `l` (see temCaminho): the products with a value by
    // the registers in that order, those without one (no key, or a key
    // whose register has no value or is not there) by their code, each
    // from the key `depois` on.
    QString caminhaLigado(const CampoLookup &l, const QString &colunas, const QString &juncoes, const QString &onde,
                          const PosicaoPesquisaEstoque *depois, bool desc, const QString &cadaUm);
    // The same, sorted by the branch's balance (QT, `expr`): the products
    // with a balance row by the balance's index, those without one (a
    // balance of zero) by their code.
    QString caminhaSaldo(const QString &expr, const QString &juncoes, const QString &onde, const PosicaoPesquisaEstoque *depois, bool desc,
                         const QString &cadaUm);
    struct TermoOrdem
    {
        QString expr;
        QString marca;
        QVariant valor;
        bool nulo;   // the column may be null
        bool desc;
    };
    // The condition "the row comes after these values" in the order of the terms.
    // `nulos`, when given: the rows whose first term is null, when they come
    // after the key (the key's value not null), are left out of the condition
    // and their own condition ("IS NULL") goes there, so that the condition
    // keeps its index's bound (the caller reads those rows apart).
    QString depoisDe(const QList<TermoOrdem> &termos, int i = 0, QString *nulos = nullptr);
    // The factor of a barcode row with nulls where the engine sorts them.
    QString fatorOrdenavel(const QString &coluna) const;

    const ParametrosPesquisaEstoque &p_;
    Dialeto d_;
    SqlPesquisaEstoque r_;
    bool similar_ = false;
    bool b_ = false;
    QString condicao_;    // base condition, filters and search condition (" WHERE ...")
    QString candidatos_;  // the keys that may match, each kind by its own index; empty = every product
    QString filtros_;     // base condition and filters (" WHERE ..."), the start of condicao_
    QString filtrosChaves_; // the same, the balance tested without the balance join
    QStringList ramos_;   // the search condition split by kind, each one its index's (ORed, they give condicao_'s)
    bool usaFabricante_ = false;
    QString ramoPorNome_;   // the kind read in the names' order (no index narrows it)
    // the kinds read in the names' order by their index, up to the page (a
    // names' prefix, by its range; a text that many names hold), not sorted whole
    QStringList ramosEmOrdem_;
    QString campoUsuario_;  // the user's sort column, empty = by name
    // what colunasEJuncoes made: the joins by alias, in order, and each
    // column's expression by its name
    QList<std::pair<QString, QString>> juncoes_;
    QHash<QString, QString> expressoes_;
    bool descUsuario_ = false;
    // the product's own price, when the sale price is it but for an
    // active promotion (no plan, no plan's percentage): the rows without a
    // promotion sort by it, and so by its index; empty otherwise
    QString vendaSemPromocao_;
    QString vigencia_;      // a promotion (alias ip) in force today
    int arcos_ = 0;         // the statements of the rows made so far, each named apart
};

// The names after each ':' of the statement (a word of letters, digits and
// '_'), viewing `sql`.
QSet<QStringView> marcasDe(const QString &sql)
{
    const auto palavra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QSet<QStringView> r;
    for (qsizetype i = sql.indexOf(QLatin1Char(':')); i >= 0; i = sql.indexOf(QLatin1Char(':'), i)) {
        qsizetype j = ++i;
        while (j < sql.size() && sql[j].unicode() < 128 && palavra(sql[j])) ++j;
        if (j > i) r.insert(QStringView(sql).mid(i, j - i));
        i = j;
    }
    return r;
}

// The key bound to a page's mark i: the keys in order, the last one
// repeated, -1 for an empty page.
ChavePesquisaEstoque chaveDaMarca(const QList<ChavePesquisaEstoque> &chaves, int i)
{
    return chaves.isEmpty() ? ChavePesquisaEstoque{-1, QString()} : chaves.at(std::min(i, int(chaves.size()) - 1));
}

QString valorEan(const ChavePesquisaEstoque &c) { return c.ean.isNull() ? QString() : c.ean; }

// The positive balance filter, on the balance join "q".
const QString kSaldoPositivo = QStringLiteral(" AND (COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0) ");

// A text of '%' alone (or none) matches every name: the condition says so
// plainly, so that the planner counts on every row and reads the names in
// their order by their index (a LIKE of the case-blind text type is
// guessed to keep one row in two hundred, and every row is sorted).
bool soCuringas(const QString &t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('%'); });
}

QString condicaoDoNome(const QString &t)
{
    return soCuringas(t) ? QStringLiteral("e.nome IS NOT NULL") : QStringLiteral("e.nome LIKE :prefixo");
}

// PostgreSQL: whether the database sorts text by code point (the C
// collations), asked once per database. There the names' own citext range
// [prefix, prefix + the last code point) holds exactly the names that begin
// with the prefix, as the names' index orders them; a language's collation
// (pt_BR) sorts by other rules, and the range would not hold them.
bool textoEmOrdemDeCodigo()
{
    static QHash<QString, bool> porBanco;
    const ConfigConexao &cfg = Dados().Config();
    const QString chave = cfg.host + QLatin1Char(':') + QString::number(cfg.porta) + QLatin1Char('/') + cfg.banco;
    if (const auto it = porBanco.constFind(chave); it != porBanco.constEnd()) return *it;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT datcollate, datlocprovider FROM pg_database WHERE datname = current_database()"), &q, 60);
    const QString c = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    const bool libc = !q.IsEmpty() && q.Fields(1).AsString() == QLatin1String("c");
    const bool r = libc && (c == QLatin1String("C") || c == QLatin1String("POSIX") || c.compare(QLatin1String("C.UTF-8"), Qt::CaseInsensitive) == 0
                            || c.compare(QLatin1String("C.utf8"), Qt::CaseInsensitive) == 0);
    porBanco.insert(chave, r);
    return r;
}

// The literal start of a LIKE pattern, before its first wildcard or escape.
QString prefixoLiteral(const QString &padrao)
{
    QString r;
    for (QChar c : padrao) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) break;
        r += c;
    }
    return r;
}

void Montagem::ramosPorTrigramas(const QString &nome, const QString &frases)
{
    // SQLite's planner cannot weigh the trigram table: the names it finds
    // are counted first, up to a bound; few are read through it and sorted,
    // and when there are many the names' index is read in order instead, the
    // text checked on each name, up to the page
    const QString trigramas = QStringLiteral("SELECT rowid FROM ESTOQUE_NOME_TRGM WHERE ESTOQUE_NOME_TRGM MATCH :trigrama");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM (%1 LIMIT %2)").arg(trigramas).arg(kMuitosPorTrigramas),
                 {{QStringLiteral("trigrama"), frases}}, &q, 60);
    if (!q.IsEmpty() && q.Fields(0).AsInteger() >= kMuitosPorTrigramas) {
        ramos_ << nome;
        ramosEmOrdem_ << nome;
        return;
    }
    ramos_ << QStringLiteral("e.codigo IN (") + trigramas + QStringLiteral(") AND ") + nome;
}

QString Montagem::faixaMaiusculas(const QString &coluna, const QString &marca, bool porIndice)
{
    // every text that begins with the prefix (as the engine upper-cases
    // both) lies in [P, P + the last code point)
    QString expr = d_.binario(QStringLiteral("UPPER(%1)").arg(coluna));
    if (!porIndice) expr = d_.semIndice(expr);
    return QStringLiteral("%1 >= UPPER(:%2) AND %1 < UPPER(:%2) || :topo").arg(expr, marca);
}

void Montagem::montaBusca()
{
    const QString &t = p_.texto;
    if (similar_) {
        candidatos_ = QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.similar = :similar");
        return;
    }
    if (p_.produtoGrade > 0) return;  // the product's own key
    QStringList kinds;
    const QString topo = QString::fromUcs4(U"\U0010FFFF");
    if (r_.codigoExato) {
        kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.codigo = :codigo");
        if (!p_.codigoExato && p_.modoCodificacao != 1) kinds << QStringLiteral("SELECT codigo FROM estcod WHERE ean = :texto");
        candidatos_ = kinds.join(QStringLiteral(" UNION "));
        return;
    }
    const QString literal = prefixoLiteral(t);
    // the name LIKE a bound pattern: on PostgreSQL as text, case-blind,
    // the same match as the case-blind type's own LIKE, which compares
    // each name faster and whose rows the planner weighs by the names'
    // statistics
    const auto semCaixa = [this](const QString &coluna, const QString &marca) {
        return (d_.sqlite() ? coluna : QStringLiteral("CAST(%1 AS text)").arg(coluna)) + u' ' + d_.likeSemCaixa() + u' ' + marca;
    };
    // a text that begins with a wildcard: its name is found by the trigram
    // index, when a run of at least 3 characters between the wildcards
    // narrows it
    const bool curinga = literal.isEmpty();
    bool semIndice = false;  // a kind read without an index: every product may match
    // the name condition as montaCondicao writes it
    QStringList palavras;
    if (p_.consultaRapida) {
        QString limpo = t;
        limpo.replace(QLatin1Char('%'), QLatin1Char(' '));
        const QStringList ws = limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < ws.size(); ++i) palavras << semCaixa(QStringLiteral("e.nome"), QStringLiteral(":palavra%1").arg(i));
    }
    const QString nome = !palavras.isEmpty() ? palavras.join(QStringLiteral(" AND "))
                         : soCuringas(t)     ? condicaoDoNome(t)
                                             : semCaixa(QStringLiteral("e.nome"), QStringLiteral(":prefixo"));
    // SQLite: the trigram table's query for these runs of text, each a phrase
    const auto frasesDe = [](const QStringList &trechos) {
        QStringList frases;
        for (const QString &w : trechos)
            frases << QLatin1Char('"') + QString(w).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return frases.join(QStringLiteral(" AND "));
    };
    if (p_.consultaRapida) {
        // the longest word narrows most; all words are checked on the rows
        QString limpo = t;
        limpo.replace(QLatin1Char('%'), QLatin1Char(' '));
        QString maior;
        QStringList trechos;  // SQLite: every word the trigram index can narrow, as phrases of one query
        for (const QString &w : limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // a trigram index cannot narrow a shorter word, nor one with a wildcard
            if (w.size() < 3 || w.contains(QLatin1Char('_')) || w.contains(QLatin1Char('\\'))) continue;
            if (w.size() > maior.size()) maior = w;
            trechos << w;
        }
        if (maior.isEmpty()) return;
        if (d_.sqlite()) {
            kinds << QStringLiteral("SELECT rowid AS codigo FROM ESTOQUE_NOME_TRGM WHERE ESTOQUE_NOME_TRGM MATCH :trigrama");
            ramosPorTrigramas(nome, frasesDe(trechos));
            bind(QStringLiteral("trigrama"), frasesDe(trechos));
        } else {
            // the words themselves go through the trigram index, or the
            // names' index in order when many names hold them (the planner
            // weighs the two)
            kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.nome LIKE :trigrama");
            ramos_ << nome;
            ramosEmOrdem_ << nome;
            bind(QStringLiteral("trigrama"), QLatin1Char('%') + maior + QLatin1Char('%'));
        }
    } else if (curinga) {
        QStringList trechos;  // the runs of text between the wildcards
        for (const QString &w : t.split(QRegularExpression(QStringLiteral("[%_]")), Qt::SkipEmptyParts))
            if (w.size() >= 3 && !w.contains(QLatin1Char('\\'))) trechos << w;
        if (trechos.isEmpty()) {
            ramos_ << nome;
            ramoPorNome_ = nome;
            semIndice = true;
        } else if (d_.sqlite()) {
            kinds << QStringLiteral("SELECT rowid AS codigo FROM ESTOQUE_NOME_TRGM WHERE ESTOQUE_NOME_TRGM MATCH :trigrama");
            ramosPorTrigramas(nome, frasesDe(trechos));
            bind(QStringLiteral("trigrama"), frasesDe(trechos));
        } else {
            // the pattern itself goes through the trigram index, or the
            // names' index in order when many names hold it
            kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.nome LIKE :prefixo");
            ramos_ << nome;
            ramosEmOrdem_ << nome;
        }
    } else {
        kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE ") + faixaMaiusculas(QStringLiteral("c.nome"), QStringLiteral("literal"));
        // one manufacturer's products are fewer than a prefix's: its index
        // finds them, the name is checked on each
        const bool fabricante = (p_.filtro.Ativo && p_.filtro.Fabricante > 0) || (p_.filtroAcabados && p_.fabricanteAcabado > 0);
        // PostgreSQL, a plain prefix in a database sorted by code point: the
        // names' own range, which their index in the names' order bounds and
        // whose rows the planner can weigh (it guesses a LIKE of the
        // case-blind text type keeps one row in two hundred, and would sort
        // every name of a common prefix)
        if (d_.postgres() && literal == t && textoEmOrdemDeCodigo())
            ramos_ << QStringLiteral("e.nome >= :literal AND e.nome < CAST(:literal || :topo AS citext)");
        else
            ramos_ << faixaMaiusculas(QStringLiteral("e.nome"), QStringLiteral("literal"), !fabricante) + QStringLiteral(" AND ") + nome;
        // a prefix may match a good part of the register: its range of the
        // names' index is walked in order, up to the page, not sorted whole
        if (!fabricante) ramosEmOrdem_ << ramos_.last();
    }
    // the manufacturer's name: only products that have one are read (by the
    // partial index of those), never every product; a wildcard first finds
    // the persons by the trigram index on PostgreSQL, on SQLite among the
    // manufacturers of products
    if (curinga) {
        const QString fabricantes = d_.sqlite() ? QStringLiteral("SELECT f.codigo FROM cliente f WHERE f.codigo IN (SELECT x.fabric FROM "
                                                                 "estoque x WHERE x.fabric > 0) AND f.nome LIKE :prefixo")
                                                : QStringLiteral("SELECT f.codigo FROM cliente f WHERE ") + semCaixa(QStringLiteral("f.nome"), QStringLiteral(":prefixo"));
        kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.fabric > 0 AND c.fabric IN (") + fabricantes + QLatin1Char(')');
        // PostgreSQL: the persons' names as text, case-blind, which their
        // trigram index serves (the case-blind type's own LIKE it does not);
        // the manufacturers found once, their products then by the index of
        // the products' manufacturer
        ramos_ << (d_.sqlite() ? QStringLiteral("e.fabric > 0 AND e.fabric IN (") + fabricantes + QLatin1Char(')')
                               : QStringLiteral("e.fabric > 0 AND e.fabric = ANY (ARRAY(") + fabricantes + QStringLiteral("))"));
    } else {
        kinds << QStringLiteral("SELECT c.codigo FROM cliente f JOIN estoque c ON c.fabric = f.codigo WHERE c.fabric > 0 AND ")
                     + faixaMaiusculas(QStringLiteral("f.nome"), QStringLiteral("literal"));
        ramos_ << QStringLiteral("e.fabric > 0 AND e.fabric IN (SELECT f.codigo FROM cliente f WHERE ")
                      + faixaMaiusculas(QStringLiteral("f.nome"), QStringLiteral("literal")) + QStringLiteral(" AND f.nome LIKE :prefixo)");
    }
    if (est_PareceCodigo(t) && (p_.modoCodificacao == 1 || p_.modoCodificacao == 3)) {
        kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE c.codigo = :codigo");
        ramos_ << QStringLiteral("e.codigo = :codigo");
    }
    if (p_.modoCodificacao == 2 || p_.modoCodificacao == 3) {
        kinds << QStringLiteral("SELECT codigo FROM estcod WHERE ean = :texto");
        const QString ramo = b_ ? QStringLiteral("s.ean = :texto") : QStringLiteral("e.codigo IN (SELECT codigo FROM estcod WHERE ean = :texto)");
        // a barcode's text is looked up by the barcode first
        if (est_PareceGtin(t)) ramos_.prepend(ramo);
        else ramos_ << ramo;
    }
    if (p_.codAux && t.size() <= 15)
        for (const char *c : {"codaux1", "codaux2", "codaux3"}) {
            const QString col = QStringLiteral("e.") + QLatin1String(c);
            if (curinga) {
                ramos_ << col + QStringLiteral(" LIKE :prefixo");
                semIndice = true;
                continue;
            }
            kinds << QStringLiteral("SELECT c.codigo FROM estoque c WHERE ")
                         + faixaMaiusculas(QStringLiteral("c.") + QLatin1String(c), QStringLiteral("literal"));
            ramos_ << faixaMaiusculas(col, QStringLiteral("literal")) + QStringLiteral(" AND ") + col + QStringLiteral(" LIKE :prefixo");
        }
    if (!curinga) {
        bind(QStringLiteral("literal"), literal);
        bind(QStringLiteral("topo"), topo);
    }
    candidatos_ = semIndice ? QString() : kinds.join(QStringLiteral(" UNION "));
}

QString Montagem::juncaoSaldo()
{
    if (!p_.tabelaSaldo.isEmpty()) return QStringLiteral(" LEFT JOIN ") + p_.tabelaSaldo + QStringLiteral(" q ON q.codprod = e.codigo ");
    return QStringLiteral(" LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :filial ");
}

QString Montagem::juncaoGrupo()
{
    const tEst_FiltroPesquisa &f = p_.filtro;
    if (!(f.Ativo && f.Tipo == QLatin1String("G") && f.Codigo > 0)) return QString();
    bind(QStringLiteral("grupo"), f.Codigo);
    return QStringLiteral(" INNER JOIN grupo g ON g.codigo = sub.grupo  AND g.codigo = :grupo ");
}

QString Montagem::colunasEJuncoes(bool comCandidatos)
{
    const bool comEmb = p_.embalagemPorItem;
    const bool usaPlano = p_.plano > 0;

    juncoes_.clear();
    expressoes_.clear();
    // columns: the catalogue, then the computed ones
    QStringList cols;
    QString joins;
    for (const QString &c : p_.camposCatalogo) {
        if (c == QLatin1String("VENDA")) continue;
        if (c == QLatin1String("NOME") && comEmb) {
            cols << QStringLiteral("CASE WHEN s.fator IS NULL OR s.fator = 0 OR s.fator = 1 THEN e.nome ELSE "
                                   "e.nome || ' (' || COALESCE(s.un, '') || '/' || CAST(s.fator AS VARCHAR(20)) || ')' END AS NOME");
            continue;
        }
        cols << QStringLiteral("e.") + c.toLower() + QStringLiteral(" AS ") + c;
    }
    QStringList aliases;
    for (const CampoLookup &l : kLookups) {
        const QString alias = QLatin1String(l.tabela) + QLatin1Char('_') + QLatin1String(l.chave);
        cols << alias + QLatin1Char('.') + QLatin1String(l.resultado) + QStringLiteral(" AS ") + QLatin1String(l.campo);
        if (!aliases.contains(alias)) {
            aliases << alias;
            // "similar" is a reserved word on PostgreSQL: the table goes quoted
            const QString tabela = qstrcmp(l.tabela, "SIMILAR") == 0 ? QStringLiteral("\"similar\"") : QString::fromLatin1(l.tabela);
            joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.codigo = e.%3").arg(tabela, alias, QLatin1String(l.chave));
            juncoes_ << std::pair{alias, QStringLiteral(" LEFT JOIN %1 %2 ON %2.codigo = e.%3").arg(tabela, alias, QLatin1String(l.chave))};
        }
    }
    if (b_) cols << QStringLiteral("s.ean AS EAN");
    if (comEmb) cols << QStringLiteral("s.fator AS FATOREAN") << QStringLiteral("s.un AS UNEAN");
    cols << QStringLiteral("sub.descmaxitem AS DESCMAXITEM") << QStringLiteral("a.valor AS ALIQICM");

    const QString base = comEmb ? QStringLiteral("COALESCE(emb.venda, e.venda)") : QStringLiteral("e.venda");
    const QString promo = usaPlano
        ? QStringLiteral("(p.promocv > 0 AND :hoje >= p.promocdt1 AND :hoje <= p.promocdt2)")
        : QStringLiteral("(ip.promocv > 0 AND :hoje >= ip.data1 AND :hoje <= ip.data2)");
    const QString precoPromo = usaPlano ? QStringLiteral("p.promocv") : QStringLiteral("ip.promocv");
    // without a plan the plan's price join finds no row (plan -1)
    QString nucleo = QStringLiteral("CASE WHEN %1 THEN %2 ").arg(promo, precoPromo);
    if (usaPlano) nucleo += QStringLiteral("WHEN p.venda IS NOT NULL AND p.venda > 0 THEN p.venda ");
    if (!p_.percentualPlano.isZero())
        nucleo += QStringLiteral("WHEN e.descplano = '1' THEN %1 ").arg(r2(base + QStringLiteral(" + ") + base + QStringLiteral(" * :pplano / 100.0")));
    nucleo += QStringLiteral("ELSE ") + base + QStringLiteral(" END");
    auto embalagem = [](const QString &preco) {
        return r2(QStringLiteral("((%1) + CASE WHEN s.difvenda IS NOT NULL THEN (%1) * COALESCE(emb.difvenda, s.difvenda) / 100.0 ELSE 0 END)"
                                 " * CASE WHEN s.fator IS NULL OR s.fator = 0 THEN 1 ELSE s.fator END").arg(preco));
    };
    cols << (comEmb ? embalagem(QStringLiteral("COALESCE(emb.venda, e.venda)")) : QStringLiteral("e.venda")) + QStringLiteral(" AS VENDAPADRAO");
    cols << QStringLiteral("CAST(:pplano AS NUMERIC(18,4)) AS DESCACRESPLANEMB");
    cols << QStringLiteral("ob.obs AS OBS_ITEM");
    if (!p_.camposCatalogo.contains(QStringLiteral("SIMILAR"))) cols << QStringLiteral("e.similar AS SIMILAR");
    cols << (usaPlano ? QStringLiteral("p.promocdt1 AS PROMOCDT1") : QStringLiteral("ip.data1 AS PROMOCDT1"))
         << (usaPlano ? QStringLiteral("p.promocdt2 AS PROMOCDT2") : QStringLiteral("ip.data2 AS PROMOCDT2"));
    cols << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS FLAGPROMOCAO").arg(promo);
    cols << (comEmb ? embalagem(nucleo) : nucleo) + QStringLiteral(" AS VENDA");
    QString joinsTabelas;
    QList<std::pair<QString, QString>> tabelasJuncoes;
    for (const tTabela &tb : p_.tabelas) {
        const QString alias = QStringLiteral("tabela_%1").arg(tb.codigo);
        const QString pn = QStringLiteral("ptab%1").arg(tb.codigo);
        cols << QStringLiteral("CASE WHEN %1.venda IS NOT NULL AND %1.venda <> 0 THEN %1.venda ELSE %2 END AS PRECO_TABELA_%3")
                    .arg(alias, r2(QStringLiteral("e.venda + e.venda * :%1 / 100.0").arg(pn)))
                    .arg(tb.codigo);
        joinsTabelas += QStringLiteral(" LEFT JOIN at_preco %1 ON %1.codprod = e.codigo AND %1.planove = %2").arg(alias).arg(tb.codigo);
        tabelasJuncoes << std::pair{alias, QStringLiteral(" LEFT JOIN at_preco %1 ON %1.codprod = e.codigo AND %1.planove = %2").arg(alias).arg(tb.codigo)};
        bind(pn, QVariant::fromValue(tb.percentual));
    }
    const bool grade = p_.gradeCor && p_.produtoGrade > 0;
    const bool joinsGrade = p_.gradeCor && (p_.grade > 0 || p_.cor > 0);
    if (grade) {
        cols << QStringLiteral("q.grade AS GRADE") << (joinsGrade ? QStringLiteral("gr.nome AS DESCGRADE") : QStringLiteral("'' AS DESCGRADE"))
             << QStringLiteral("q.cor AS COR") << (joinsGrade ? QStringLiteral("cor.nome AS DESCCOR") : QStringLiteral("'' AS DESCCOR"));
    }
    const bool qtlCatalogo = p_.camposCatalogo.contains(QStringLiteral("QTL"));
    cols << QStringLiteral("q.qtl AS ") + (qtlCatalogo ? QStringLiteral("QTL1") : QStringLiteral("QTL"))
         << QStringLiteral("q.qtd AS ") + (qtlCatalogo ? QStringLiteral("QTD1") : QStringLiteral("QTD"))
         << QStringLiteral("COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS QT");

    QString s = QStringLiteral(" SELECT ") + cols.join(QStringLiteral(", "));
    if (comCandidatos && !candidatos_.isEmpty())
        s += QStringLiteral(" FROM (") + candidatos_ + QStringLiteral(") k JOIN ") + p_.tabelaEstoque + QStringLiteral(" e ON e.codigo = k.codigo ");
    else
        s += QStringLiteral(" FROM ") + p_.tabelaEstoque + QStringLiteral(" e ");
    s += joins;
    // each join once more by its alias, for a statement that needs a few
    const auto junta = [&](const char *alias, const QString &texto) {
        s += texto;
        juncoes_ << std::pair{QString::fromLatin1(alias), texto};
    };
    junta("a", QStringLiteral(" LEFT JOIN aliquota a ON a.codigo = e.aliquota "));
    junta("sub", QStringLiteral(" LEFT JOIN subgrupo sub ON sub.codigo = e.subgrupo "));
    junta("ob", QStringLiteral(" LEFT JOIN obs ob ON ob.codigo = e.obs "));
    QString juncaoS;
    if (b_) {
        juncaoS = QStringLiteral(" LEFT JOIN estcod s ON s.codigo = e.codigo AND s.ean NOT LIKE 'F%' ");
    } else if (comEmb) {
        juncaoS = QStringLiteral(" LEFT JOIN estcod s ON s.codigo = e.codigo AND s.ean = :texto ");
    }
    if (comEmb && p_.modoExecucao == 2) juncaoS += QStringLiteral(" AND ( s.emb_inativarCaixa != '1' or s.emb_inativarCaixa is null ) ");
    if (!juncaoS.isEmpty()) junta("s", juncaoS);
    if (comEmb) junta("emb", QStringLiteral(" LEFT JOIN estcodemb emb ON s.ean = emb.ean AND emb.codfil = :filial "));
    junta("q", juncaoSaldo());
    if (joinsGrade) {
        junta("gr", QStringLiteral(" LEFT JOIN grade gr ON gr.codigo = q.grade OR gr.codigo = :grade "));
        junta("cor", QStringLiteral(" LEFT JOIN cor ON cor.codigo = q.cor OR cor.codigo = :cor "));
        bind(QStringLiteral("grade"), p_.grade);
        bind(QStringLiteral("cor"), p_.cor);
    }
    junta("g", juncaoGrupo());
    junta("p", QStringLiteral(" LEFT JOIN at_preco p ON p.codprod = e.codigo AND p.planove = :plano "));
    vigencia_ = QStringLiteral("(:hoje >= ip.data1 AND :hoje <= ip.data2) ")
                + (p_.compraCustoPorFilial ? QStringLiteral(" AND ip.codfil = :filial ") : QString());
    junta("ip", QStringLiteral(" LEFT JOIN ipromoc ip ON ip.codprod = e.codigo AND ") + vigencia_);
    vendaSemPromocao_ = !usaPlano && p_.percentualPlano.isZero() && !comEmb ? QStringLiteral("e.venda") : QString();
    s += joinsTabelas;
    juncoes_ += tabelasJuncoes;
    // each column's expression by its name
    for (const QString &c : std::as_const(cols)) {
        const qsizetype i = c.lastIndexOf(QStringLiteral(" AS "));
        if (i > 0) expressoes_.insert(c.mid(i + 4).trimmed().toUpper(), c.left(i));
    }
    bind(QStringLiteral("plano"), usaPlano ? p_.plano : -1);
    bind(QStringLiteral("hoje"), QDate::currentDate());
    bind(QStringLiteral("pplano"), QVariant::fromValue(p_.percentualPlano));
    return s;
}

void Montagem::montaCondicao()
{
    const QString &t = p_.texto;
    const tEst_FiltroPesquisa &f = p_.filtro;
    bind(QStringLiteral("filial"), p_.filial);
    bind(QStringLiteral("texto"), t);
    QString s;
    // base condition and filters
    if (p_.filtroAuxiliar.Ativo()) {
        const tFiltroAuxiliarPesquisa &a = p_.filtroAuxiliar;
        QStringList c;
        if (a.notaFiscal > 0) {
            c << QStringLiteral("e.codigo IN (SELECT codprod FROM fc_nfi WHERE codigo = :auxnota)");
            bind(QStringLiteral("auxnota"), a.notaFiscal);
        }
        if (a.semCompraInativa) c << QStringLiteral("COALESCE(e.situacaocompra, '') <> 'I'");
        if (a.comComposicao) c << QStringLiteral("e.codigo IN (SELECT codigo FROM prodcad)");
        if (!a.tipoProduto.trimmed().isEmpty()) {
            c << QStringLiteral("e.tipo = :auxtipo");
            bind(QStringLiteral("auxtipo"), a.tipoProduto.trimmed());
        }
        s += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    } else if (p_.incluiInativos) s += QStringLiteral(" WHERE e.codigo > 0 ");
    else s += QStringLiteral(" WHERE e.situacao = 'A' ");
    if (similar_) {
        s += QStringLiteral(" AND e.similar = :similar ");
        bind(QStringLiteral("similar"), p_.similar);
    } else {
        if (f.Ativo) {
            if (f.Fabricante > 0) {
                s += QStringLiteral(" AND e.fabric = :fabric ");
                bind(QStringLiteral("fabric"), f.Fabricante);
            }
            if (f.SaldoPositivo) s += kSaldoPositivo;
            // a range of prices narrows less than the text's kinds: checked
            // on each row those find, never read by its own index
            Currency v1, v2;
            if (f.Tipo == QLatin1String("F") && faixa(f.FaixaValor, v1, v2)) {
                s += QStringLiteral(" AND %1 BETWEEN :valor1 AND :valor2 ").arg(d_.semIndice(QStringLiteral("e.venda")));
                bind(QStringLiteral("valor1"), QVariant::fromValue(v1));
                bind(QStringLiteral("valor2"), QVariant::fromValue(v2));
            }
            if (f.Tipo == QLatin1String("S") && f.Codigo > 0) {
                s += QStringLiteral(" AND e.subgrupo = :subgrupo ");
                bind(QStringLiteral("subgrupo"), f.Codigo);
            }
        }
        if (p_.filtroAcabados) {
            if (p_.fabricanteAcabado > 0) {
                s += QStringLiteral(" AND e.fabric = :fabacab AND e.tipo = '04' ");
                bind(QStringLiteral("fabacab"), p_.fabricanteAcabado);
            } else {
                s += QStringLiteral(" AND e.tipo <> '04' ");
            }
        }
    }

    filtros_ = s;
    // the keys test the balance on their own: a product with more than one
    // balance row still comes once
    filtrosChaves_ = filtros_;
    if (!similar_ && f.Ativo && f.SaldoPositivo) {
        const QString saldo = p_.tabelaSaldo.isEmpty() ? QStringLiteral("estqt q WHERE q.codprod = e.codigo AND q.codfil = :filial")
                                                       : p_.tabelaSaldo + QStringLiteral(" q WHERE q.codprod = e.codigo");
        filtrosChaves_.replace(kSaldoPositivo, QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + saldo +
                                                   QStringLiteral(" AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0) "));
    }
    // search condition
    if (similar_) {
    } else if (p_.produtoGrade > 0) {
        s += QStringLiteral(" AND e.codigo = :produto ");
        bind(QStringLiteral("produto"), p_.produtoGrade);
    } else if (r_.codigoExato) {
        bool ok = false;
        const qlonglong cod = t.toLongLong(&ok);
        bind(QStringLiteral("codigo"), ok ? cod : -1);
        s += QStringLiteral(" AND ( ( e.codigo = :codigo ) ");
        if (!p_.codigoExato && p_.modoCodificacao != 1)
            s += QStringLiteral(" OR ( e.codigo IN ( SELECT codigo FROM estcod WHERE ean = :texto ) ) ");
        s += QStringLiteral(" ) ");
    } else {
        QStringList nome;
        if (p_.consultaRapida) {
            QString limpo = t;
            limpo.replace(QLatin1Char('%'), QLatin1Char(' '));
            const QStringList palavras = limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < palavras.size(); ++i) {
                const QString pn = QStringLiteral("palavra%1").arg(i);
                nome << QStringLiteral("e.nome LIKE :") + pn;
                bind(pn, QLatin1Char('%') + palavras[i] + QLatin1Char('%'));
            }
        }
        if (nome.isEmpty()) nome << condicaoDoNome(t);
        bind(QStringLiteral("prefixo"), t + QLatin1Char('%'));
        QStringList alt;
        alt << QStringLiteral("(") + nome.join(QStringLiteral(" AND ")) + QStringLiteral(")");
        alt << QStringLiteral("CLIENTE_FABRIC.nome LIKE :prefixo");
        usaFabricante_ = true;
        const bool digitos = est_PareceCodigo(t);
        if (digitos && (p_.modoCodificacao == 1 || p_.modoCodificacao == 3)) {
            alt << QStringLiteral("e.codigo = :codigo");
            bind(QStringLiteral("codigo"), t.toLongLong());
        }
        if (p_.modoCodificacao == 2 || p_.modoCodificacao == 3)
            alt << (b_ ? QStringLiteral("s.ean = :texto") : QStringLiteral("e.codigo IN ( SELECT codigo FROM estcod WHERE ean = :texto )"));
        if (p_.codAux && t.size() <= 15)
            alt << QStringLiteral("e.codaux1 LIKE :prefixo") << QStringLiteral("e.codaux2 LIKE :prefixo") << QStringLiteral("e.codaux3 LIKE :prefixo");
        s += QStringLiteral(" AND ( ") + alt.join(QStringLiteral(" OR ")) + QStringLiteral(" ) ");
    }
    condicao_ = s;
}

QString Montagem::ordem() const
{
    return QStringLiteral(" ORDER BY e.nome ") + (b_ || p_.embalagemPorItem ? QStringLiteral(",e.codigo,s.fator,s.ean") : QStringLiteral(",e.codigo"));
}

SqlPesquisaEstoque Montagem::fecha(const QString &sql)
{
    SqlPesquisaEstoque r = r_;
    r.sql = sql;
    // each value once, and only those the statement names
    const QSet<QStringView> marcas = marcasDe(sql);
    ParametrosSql usados;
    QSet<QString> nomes;
    for (const ParametroSql &par : r_.params) {
        if (nomes.contains(par.first) || !marcas.contains(QStringView(par.first))) continue;
        nomes.insert(par.first);
        usados << par;
    }
    r.params = usados;
    return r;
}

SqlPesquisaEstoque Montagem::completa()
{
    QString s = colunasEJuncoes(p_.porIndices) + condicao_;
    if (!p_.ordem.trimmed().isEmpty()) s += p_.ordem;
    else s += ordem();
    if (p_.limite > 0) s += QStringLiteral(" LIMIT %1").arg(p_.limite);
    return fecha(s);
}

QString Montagem::fatorOrdenavel(const QString &coluna) const
{
    // a factor is never negative: SQLite sorts nulls first, PostgreSQL last
    return QStringLiteral("COALESCE(%1, %2)").arg(coluna, d_.sqlite() ? QStringLiteral("-1") : QStringLiteral("999999999"));
}

QString Montagem::depoisDe(const QList<TermoOrdem> &termos, int i, QString *nulos)
{
    // the rest, none of it null and all one way: one row comparison
    bool linha = true;
    for (int j = i; j < termos.size(); ++j)
        linha = linha && !termos[j].valor.isNull() && !termos[j].nulo && termos[j].desc == termos[i].desc;
    if (linha) {
        QStringList a, b;
        for (int j = i; j < termos.size(); ++j) {
            a << termos[j].expr;
            b << QLatin1Char(':') + termos[j].marca;
            bind(termos[j].marca, termos[j].valor);
        }
        const QString op = termos[i].desc ? QStringLiteral("<") : QStringLiteral(">");
        if (a.size() == 1) return a[0] + QLatin1Char(' ') + op + QLatin1Char(' ') + b[0];
        return QStringLiteral("(%1) %2 (%3)").arg(a.join(QStringLiteral(", ")), op, b.join(QStringLiteral(", ")));
    }
    const TermoOrdem &t = termos[i];
    // where the engine puts nulls: SQLite first going up, PostgreSQL last
    const bool nulosAntes = d_.sqlite() ? !t.desc : t.desc;
    const QString op = t.desc ? QStringLiteral("<") : QStringLiteral(">");
    const QString m = QLatin1Char(':') + t.marca;
    QString apos, igual;
    if (t.valor.isNull()) {
        apos = nulosAntes ? t.expr + QStringLiteral(" IS NOT NULL") : QString();
        igual = t.expr + QStringLiteral(" IS NULL");
    } else {
        bind(t.marca, t.valor);
        apos = t.expr + QLatin1Char(' ') + op + QLatin1Char(' ') + m;
        if (t.nulo && !nulosAntes && nulos) *nulos = t.expr + QStringLiteral(" IS NULL");
        else if (t.nulo && !nulosAntes) apos = QStringLiteral("(%1 OR %2 IS NULL)").arg(apos, t.expr);
        igual = t.expr + QStringLiteral(" = ") + m;
    }
    if (i + 1 == termos.size()) return apos.isEmpty() ? QStringLiteral("1 = 0") : apos;
    const QString resto = QStringLiteral("(%1 AND %2)").arg(igual, depoisDe(termos, i + 1));
    QString r = apos.isEmpty() ? resto : QStringLiteral("(%1 OR %2)").arg(apos, resto);
    // the first term's own bound, so that its index reads from the key on
    if (!t.valor.isNull() && (nulosAntes || !t.nulo || nulos))
        r = QStringLiteral("%1 %2= %3 AND %4").arg(t.expr, op, m, r);
    return r;
}

QString Montagem::linhasDasChaves(const QString &colunas, const QString &depois, const QList<std::pair<QString, QString>> &extras,
                                  const QString &cadaUm, const PorNome &porNome)
{
    const auto fechaUm = [this, &cadaUm](const QString &sql) {
        return cadaUm.isEmpty() ? sql : QStringLiteral("SELECT * FROM (%1%2) a%3").arg(sql, cadaUm).arg(++arcos_);
    };
    // only the joins the conditions and the order read; the balance join
    // may give a product more than one row, hence DISTINCT with it
    const bool saldo = !similar_ && p_.filtro.Ativo && p_.filtro.SaldoPositivo;
    QString juncoes;
    const QString grupo = juncaoGrupo();
    if (!grupo.isEmpty()) juncoes += QStringLiteral(" LEFT JOIN subgrupo sub ON sub.codigo = e.subgrupo ") + grupo;
    if (b_) juncoes += QStringLiteral(" LEFT JOIN estcod s ON s.codigo = e.codigo AND s.ean NOT LIKE 'F%' ");
    const bool saldoJunto = saldo && ramos_.isEmpty();
    for (const auto &[alias, texto] : extras)
        if (!(alias == QLatin1String("sub") && !grupo.isEmpty()) && !(alias == QLatin1String("s") && b_) && !(alias == QLatin1String("q") && saldoJunto))
            juncoes += texto;
    const QString apos = depois.isEmpty() ? QString() : QStringLiteral(" AND ") + depois;
    if (!ramos_.isEmpty()) {
        // one statement per kind of match, each through its own index,
        // their rows together (once each): each kind leaves out the rows of
        // the kinds before it, so the rows need no sorting out of repeats
        QStringList partes;
        QString anteriores;
        // only the kind no index narrows and the kinds that may match many
        // names read the names in their order (by their index, up to the
        // page); the others sort the few they find
        QString colunasOutras = colunas;
        // (PostgreSQL's planner would walk the names' index in order for
        // such a kind when it guesses that many rows match, though few do:
        // the name as a new value of its type is a key no index gives)
        colunasOutras.replace(QStringLiteral("e.nome AS NOME"),
                              (d_.sqlite() ? d_.semIndice(QStringLiteral("e.nome")) : QStringLiteral("CAST(e.nome || '' AS citext)"))
                                  + QStringLiteral(" AS NOME"));
        const qsizetype ordem = colunasOutras.lastIndexOf(QStringLiteral(", "));
        if (!cadaUm.isEmpty() && ordem > 0 && colunasOutras.endsWith(QStringLiteral(" AS K_ORDEM")))
            colunasOutras = colunasOutras.left(ordem + 2) + d_.semIndice(colunasOutras.mid(ordem + 2));
        for (const QString &r : ramos_) {
            if (porNome && r == ramoPorNome_) {
                if (const QString s = porNome(juncoes, filtrosChaves_ + QStringLiteral(" AND (") + r + QStringLiteral(")") + anteriores); !s.isEmpty())
                    partes << s;
            } else {
                const bool emOrdem = r == ramoPorNome_ || (ramosEmOrdem_.contains(r) && !colunas.endsWith(QStringLiteral(" AS K_ORDEM")));
                partes << fechaUm(QStringLiteral("SELECT ") + (emOrdem ? colunas : colunasOutras) + QStringLiteral(" FROM ")
                                  + p_.tabelaEstoque + QStringLiteral(" e ") + juncoes + filtrosChaves_ + QStringLiteral(" AND (") + r
                                  + QStringLiteral(")") + anteriores + apos);
            }
            // (every named product found: the others only among those without a name, by the name's index)
            anteriores += r == QLatin1String("e.nome IS NOT NULL") ? QStringLiteral(" AND e.nome IS NULL")
                                                                  : QStringLiteral(" AND (") + r + QStringLiteral(") IS NOT TRUE");
        }
        return partes.join(QStringLiteral(" UNION ALL "));
    }
    if (saldo) juncoes += juncaoSaldo();
    QString linhas = QStringLiteral("SELECT ") + (saldo ? QStringLiteral("DISTINCT ") : QString()) + colunas;
    if (!candidatos_.isEmpty())
        linhas += QStringLiteral(" FROM (") + candidatos_ + QStringLiteral(") k JOIN ") + p_.tabelaEstoque + QStringLiteral(" e ON e.codigo = k.codigo ");
    else
        linhas += QStringLiteral(" FROM ") + p_.tabelaEstoque + QStringLiteral(" e ");
    if (usaFabricante_) linhas += QStringLiteral(" LEFT JOIN CLIENTE CLIENTE_FABRIC ON CLIENTE_FABRIC.codigo = e.FABRIC ");
    return fechaUm(linhas + juncoes + condicao_ + apos);
}

QString Montagem::caminhaLigado(const CampoLookup &l, const QString &colunas, const QString &juncoes, const QString &onde,
                                const PosicaoPesquisaEstoque *depois, bool desc, const QString &cadaUm)
{
    const QString tabela = QLatin1String(l.tabela);
    const QString alias = tabela + QLatin1Char('_') + QLatin1String(l.chave);
    const QString chave = QLatin1String(l.chave);
    const QString coluna = QLatin1String(l.resultado);
    const QString valor = alias + QLatin1Char('.') + coluna;
    // the register's join is the walk itself
    QString semJuncao = juncoes;
    for (const auto &[a, texto] : std::as_const(juncoes_))
        if (a == alias) semJuncao.replace(texto, QString());
    const QString d = desc ? QStringLiteral(" DESC") : QString();
    const QString op = desc ? QStringLiteral("<") : QStringLiteral(">");
    const auto fechaUm = [this](const QString &sql, const QString &ordem) {
        return QStringLiteral("SELECT * FROM (%1%2) a%3").arg(sql, ordem).arg(++arcos_);
    };
    // SQLite reads the products of each key by the key's index, not by an
    // index of its own made for each search (its guess for a key most
    // products leave empty)
    const QString porChave = d_.sqlite() ? QStringLiteral(" INDEXED BY IX_ESTOQUE_%1_ORDEM ").arg(chave) : QStringLiteral(" ");
    // where the engine puts nulls: SQLite first going up, PostgreSQL last
    const bool nulosAntes = d_.sqlite() ? !desc : desc;
    const QVariant k = depois ? depois->ordem : QVariant();
    QStringList partes;
    if (!(depois && k.isNull() && !nulosAntes)) {
        // the products with a value: the registers that some product names,
        // in the order, each one's products by its key; the rows of a value
        // shared by two registers sorted out by the code
        QString apos, limite;
        if (depois && !k.isNull()) {
            bind(QStringLiteral("k_ordem"), k);
            bind(QStringLiteral("k_codigo"), depois->codigo);
            apos = QStringLiteral(" AND (%1 %2 :k_ordem OR (%1 = :k_ordem AND e.codigo %2 :k_codigo))").arg(valor, op);
            limite = QStringLiteral(" AND %1 %2= :k_ordem").arg(d_.sqlite() ? valor : QStringLiteral("l.") + coluna, op);
        }
        // the keys the products name, each read once through the key's
        // index (from one to the next), never every product's
        const QString ky = QStringLiteral("ky%1").arg(++arcos_);
        const QString nomeados = QStringLiteral("(WITH RECURSIVE %1(k) AS (SELECT MIN(x.%2) FROM%3x UNION ALL SELECT (SELECT MIN(x.%2) FROM%3x "
                                                "WHERE x.%2 > %1.k) FROM %1 WHERE %1.k IS NOT NULL) SELECT %1.k FROM %1 WHERE %1.k IS NOT NULL)")
                                     .arg(ky, chave, p_.tabelaEstoque);
        QString s = QStringLiteral("SELECT ") + colunas;
        if (d_.sqlite()) {
            // the register first, read by the index of its column (the
            // list of the registers named does not drive the reading)
            s += QStringLiteral(" FROM %1 %2 CROSS JOIN%3e").arg(tabela, alias, p_.tabelaEstoque) + porChave + semJuncao + onde
                 + QStringLiteral(" AND e.%1 = %2.codigo AND %3 IS NOT NULL AND +%2.codigo IN %4").arg(chave, alias, valor, nomeados) + limite;
        } else {
            s += QStringLiteral(" FROM (SELECT l.codigo, l.%1 FROM %2 l WHERE l.%1 IS NOT NULL%3 AND l.codigo IN %4 ORDER BY l.%1%5 OFFSET 0) %6 JOIN%7e ON e.%8 = %6.codigo ")
                     .arg(coluna, tabela, limite, nomeados, d, alias, p_.tabelaEstoque, chave)
                 + semJuncao + onde;
        }
        partes << fechaUm(s + apos, cadaUm);
    }
    if (!(depois && !k.isNull() && nulosAntes)) {
        // the products without a value, by their code: those without a key
        // (by the index of the key and the code), then those whose key names
        // a register without a value or none (the keys read one by one
        // through the key's index: most often there are none)
        QString apos;
        if (depois && k.isNull()) {
            bind(QStringLiteral("k_codigo"), depois->codigo);
            apos = QStringLiteral(" AND e.codigo %1 :k_codigo").arg(op);
        }
        const QString porCodigo = QStringLiteral(" ORDER BY CODIGO") + d + QStringLiteral(" LIMIT :quantas");
        partes << fechaUm(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM") + p_.tabelaEstoque + QStringLiteral("e ") + juncoes + onde
                              + QStringLiteral(" AND e.") + chave + QStringLiteral(" IS NULL") + apos,
                          porCodigo);
        const auto semValor = [&] {
            const QString kx = QStringLiteral("kx%1").arg(++arcos_);
            return QStringLiteral("WITH RECURSIVE %1(k) AS (SELECT MIN(x.%2) FROM%3x UNION ALL SELECT (SELECT MIN(x.%2) FROM%3x WHERE x.%2 > %1.k) "
                                  "FROM %1 WHERE %1.k IS NOT NULL) SELECT %1.k FROM %1 WHERE %1.k IS NOT NULL AND NOT EXISTS "
                                  "(SELECT 1 FROM %4 l WHERE l.codigo = %1.k AND l.%5 IS NOT NULL)")
                .arg(kx, chave, p_.tabelaEstoque, tabela, coluna);
        };
        // PostgreSQL reads the products in the code's order when it cannot
        // tell there are no such keys: it is asked first
        const QString haChaves = d_.sqlite() ? QString() : QStringLiteral(" AND EXISTS (") + semValor() + QLatin1Char(')');
        partes << fechaUm(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM (") + semValor() + QStringLiteral(") dk CROSS JOIN")
                              + p_.tabelaEstoque + QStringLiteral("e") + porChave + juncoes + onde + QStringLiteral(" AND e.") + chave + QStringLiteral(" = dk.k")
                              + haChaves + apos,
                          porCodigo);
    }
    return partes.join(QStringLiteral(" UNION ALL "));
}

QString Montagem::caminhaSaldo(const QString &expr, const QString &juncoes, const QString &onde, const PosicaoPesquisaEstoque *depois,
                               bool desc, const QString &cadaUm)
{
    QString semJuncao = juncoes;
    for (const auto &[a, texto] : std::as_const(juncoes_))
        if (a == QLatin1String("q")) semJuncao.replace(texto, QString());
    const QString d = desc ? QStringLiteral(" DESC") : QString();
    const QString op = desc ? QStringLiteral("<") : QStringLiteral(">");
    const auto fechaUm = [this](const QString &sql, const QString &ordem) {
        return QStringLiteral("SELECT * FROM (%1%2) a%3").arg(sql, ordem).arg(++arcos_);
    };
    if (depois) {
        bind(QStringLiteral("k_ordem"), depois->ordem);
        bind(QStringLiteral("k_codigo"), depois->codigo);
    }
    // the balance rows in the balance's order (its index: the branch, the
    // balance, the product), each one's product by its key
    QString s = QStringLiteral("SELECT q.codprod AS CODIGO, e.nome AS NOME, ") + expr + QStringLiteral(" AS K_ORDEM FROM estqt q ")
                + (d_.sqlite() ? QStringLiteral("CROSS JOIN") + p_.tabelaEstoque + QStringLiteral("e ")
                               : QStringLiteral("JOIN") + p_.tabelaEstoque + QStringLiteral("e ON e.codigo = q.codprod "))
                + semJuncao + onde + QStringLiteral(" AND q.codfil = :filial");
    if (d_.sqlite()) s += QStringLiteral(" AND e.codigo = q.codprod");
    if (depois)
        s += QStringLiteral(" AND %1 %2= :k_ordem AND (%1 %2 :k_ordem OR (%1 = :k_ordem AND q.codprod %2 :k_codigo))").arg(expr, op);
    QStringList partes{fechaUm(s, cadaUm)};
    // the products without one, a balance of zero: by their code, when zero
    // comes after the key
    const double k = depois ? depois->ordem.toDouble() : 0;
    if (!depois || (desc ? k > 0 : k < 0) || k == 0) {
        QString apos;
        if (depois && k == 0) apos = QStringLiteral(" AND e.codigo %1 :k_codigo").arg(op);
        partes << fechaUm(QStringLiteral("SELECT e.codigo AS CODIGO, e.nome AS NOME, ") + expr + QStringLiteral(" AS K_ORDEM FROM") + p_.tabelaEstoque
                              + QStringLiteral("e ") + juncoes + onde + QStringLiteral(" AND q.codprod IS NULL") + apos,
                          QStringLiteral(" ORDER BY CODIGO") + d + QStringLiteral(" LIMIT :quantas"));
    }
    return partes.join(QStringLiteral(" UNION ALL "));
}

SqlPesquisaEstoque Montagem::chaves(int quantas, const PosicaoPesquisaEstoque *depois, bool reverso, const ChavePesquisaEstoque *alvo)
{
    bind(QStringLiteral("quantas"), std::max(0, quantas));
    // the one row asked for, by its product and barcode
    const auto soAlvo = [this, alvo](const QString &codigo, const QString &ean) {
        if (!alvo) return QString();
        bind(QStringLiteral("k_alvo"), alvo->codigo);
        QString r = codigo + QStringLiteral(" = :k_alvo");
        if (b_) {
            bind(QStringLiteral("k_alvo_ean"), valorEan(*alvo));
            r += QStringLiteral(" AND COALESCE(%1, '') = :k_alvo_ean").arg(ean);
        }
        return r;
    };
    const QString sentido = reverso ? QStringLiteral(" DESC") : QString();
    if (!campoUsuario_.isEmpty()) {
        // the user's column, then the code (and the barcode): the rows found
        // by their indexes, with the joins that column reads; only a page of
        // them is sorted out
        const bool desc = descUsuario_ != reverso;
        const QString d = desc ? QStringLiteral(" DESC") : QString();
        const QString largas = colunasEJuncoes(p_.porIndices);
        const QString expr = expressoes_.value(campoUsuario_);
        // whether the expression reads a column of the join `alias` ("alias." not inside another word)
        const auto le = [&expr](const QString &alias) {
            const QString marca = alias + QLatin1Char('.');
            for (qsizetype i = expr.indexOf(marca, 0, Qt::CaseInsensitive); i >= 0; i = expr.indexOf(marca, i + 1, Qt::CaseInsensitive))
                if (i == 0 || !(expr[i - 1].isLetterOrNumber() || expr[i - 1] == QLatin1Char('_'))) return true;
            return false;
        };
        if (!expr.isEmpty() && !le(QStringLiteral("s")) && !le(QStringLiteral("emb"))) {
            QList<std::pair<QString, QString>> juncoes;
            const bool grade = le(QStringLiteral("gr")) || le(QStringLiteral("cor"));
            for (const auto &j : std::as_const(juncoes_))
                if (j.first != QLatin1String("g") && (le(j.first) || (j.first == QLatin1String("q") && grade))) juncoes << j;
            // each kind's rows in the order, up to the page: the rows of the
            // column read by its index from the key on, the page sorted out
            // of those first rows
            const QString cadaUm = QStringLiteral(" ORDER BY K_ORDEM") + d + QStringLiteral(", CODIGO") + d + (b_ ? QStringLiteral(", K_EAN") + d : QString())
                                   + QStringLiteral(" LIMIT :quantas");
            // the rows sorted by `coluna`, after the key, on `condicao`, with the joins `js`
            const auto linhas = [&](const QString &coluna, const QString &condicao, const QList<std::pair<QString, QString>> &js,
                                    const PorNome &porNome = {}) {
                QList<TermoOrdem> termos{{coluna, QStringLiteral("k_ordem"), depois ? depois->ordem : QVariant(), true, desc},
                                         {QStringLiteral("e.codigo"), QStringLiteral("k_codigo"), depois ? QVariant(depois->codigo) : QVariant(), false, desc}};
                if (b_) termos << TermoOrdem{QStringLiteral("COALESCE(s.ean, '')"), QStringLiteral("k_ean"), depois ? QVariant(depois->ean) : QVariant(), false, desc};
                const QString colunas = QStringLiteral("e.codigo AS CODIGO, e.nome AS NOME")
                                        + (b_ ? QStringLiteral(", s.ean AS EAN, COALESCE(s.ean, '') AS K_EAN") : QString()) + QStringLiteral(", ") + coluna
                                        + QStringLiteral(" AS K_ORDEM");
                QStringList c;
                if (!condicao.isEmpty()) c << condicao;
                if (alvo) c << soAlvo(QStringLiteral("e.codigo"), QStringLiteral("s.ean"));
                QString nulos;
                QStringList cNulos = c;
                if (depois) c << QLatin1Char('(') + depoisDe(termos, 0, &nulos) + QLatin1Char(')');
                QString r = linhasDasChaves(colunas, c.join(QStringLiteral(" AND ")), js, cadaUm, porNome);
                // the rows without a value, after the key, apart (those of
                // the kind made by `porNome` with it)
                if (!nulos.isEmpty()) {
                    const QString n = linhasDasChaves(colunas, (cNulos << nulos).join(QStringLiteral(" AND ")), js, cadaUm,
                                                      porNome ? PorNome([](const QString &, const QString &) { return QString(); }) : PorNome());
                    if (!n.isEmpty()) r += QStringLiteral(" UNION ALL ") + n;
                }
                return r;
            };
            QString todas;
            if (!vendaSemPromocao_.isEmpty() && campoUsuario_ == QLatin1String("VENDA")) {
                // the price is the product's own but for the few products
                // on promotion today: those without one by the price's index,
                // the others (the promotions' products, each by its key) with
                // their promotions
                QList<std::pair<QString, QString>> semPromocao;
                for (const auto &j : std::as_const(juncoes))
                    if (j.first != QLatin1String("ip")) semPromocao << j;
                todas = linhas(vendaSemPromocao_,
                               QStringLiteral("NOT EXISTS (SELECT 1 FROM ipromoc ip WHERE ip.codprod = e.codigo AND ") + vigencia_ + QLatin1Char(')'),
                               semPromocao);
                todas += QStringLiteral(" UNION ALL ")
                         + linhas(expr, QStringLiteral("e.codigo IN (SELECT ip.codprod FROM ipromoc ip WHERE ") + vigencia_ + QLatin1Char(')'), juncoes);
            } else {
                // a linked register's column: the kind that reads every
                // product walks the registers in its order
                PorNome porNome;
                // (over the products' own table: the products of each
                // branch's costs are read by their rows)
                if (!alvo && !b_ && !ramoPorNome_.isEmpty() && p_.tabelaEstoque.trimmed().compare(QLatin1String("estoque"), Qt::CaseInsensitive) == 0)
                    for (const CampoLookup &l : kLookups)
                        if (campoUsuario_ == QLatin1String(l.campo) && temCaminho(l))
                            porNome = [this, &l, depois, desc, &cadaUm](const QString &js, const QString &onde) {
                                const QString colunas = QStringLiteral("e.codigo AS CODIGO, e.nome AS NOME, ") + QLatin1String(l.tabela)
                                                        + QLatin1Char('_') + QLatin1String(l.chave) + QLatin1Char('.') + QLatin1String(l.resultado)
                                                        + QStringLiteral(" AS K_ORDEM");
                                return caminhaLigado(l, colunas, js, onde, depois, desc, cadaUm);
                            };
                // the branch's balance, from its own rows
                if (!alvo && !b_ && !ramoPorNome_.isEmpty() && campoUsuario_ == QLatin1String("QT") && p_.tabelaSaldo.isEmpty())
                    porNome = [this, &expr, depois, desc, &cadaUm](const QString &js, const QString &onde) {
                        return caminhaSaldo(expr, js, onde, depois, desc, cadaUm);
                    };
                todas = linhas(expr, QString(), juncoes, porNome);
            }
            return fecha(QStringLiteral("SELECT u.* FROM (") + todas + QStringLiteral(") u") + cadaUm);
        }
        // a column of the barcode's row: over the rows with every column
        QList<TermoOrdem> termos{{QStringLiteral("w.") + campoUsuario_, QStringLiteral("k_ordem"), depois ? depois->ordem : QVariant(), true, desc},
                                 {QStringLiteral("w.CODIGO"), QStringLiteral("k_codigo"), depois ? QVariant(depois->codigo) : QVariant(), false, desc}};
        if (b_) termos << TermoOrdem{QStringLiteral("COALESCE(w.EAN, '')"), QStringLiteral("k_ean"), depois ? QVariant(depois->ean) : QVariant(), false, desc};
        QString apos = depois ? QStringLiteral(" WHERE ") + depoisDe(termos) : QString();
        if (alvo) apos = QStringLiteral(" WHERE ") + soAlvo(QStringLiteral("w.CODIGO"), QStringLiteral("w.EAN"));
        QString s = QStringLiteral("SELECT w.CODIGO AS CODIGO, w.NOME AS NOME") + (b_ ? QStringLiteral(", w.EAN AS EAN, COALESCE(w.EAN, '') AS K_EAN") : QString())
                    + QStringLiteral(", w.") + campoUsuario_ + QStringLiteral(" AS K_ORDEM FROM (") + largas + condicao_
                    + QStringLiteral(") w") + apos + QStringLiteral(" ORDER BY K_ORDEM") + d + QStringLiteral(", CODIGO") + d
                    + (b_ ? QStringLiteral(", K_EAN") + d : QString()) + QStringLiteral(" LIMIT :quantas");
        return fecha(s);
    }
    QString colunas = QStringLiteral("e.codigo AS CODIGO, e.nome AS NOME");
    if (b_)
        colunas += QStringLiteral(", s.ean AS EAN, s.fator AS FATOR, ") + fatorOrdenavel(QStringLiteral("s.fator"))
                   + QStringLiteral(" AS K_FATOR, COALESCE(s.ean, '') AS K_EAN");
    QString apos, nulos;
    if (depois) {
        QList<TermoOrdem> termos{{QStringLiteral("e.nome"), QStringLiteral("k_nome"), depois->nome, true, reverso},
                                 {QStringLiteral("e.codigo"), QStringLiteral("k_codigo"), depois->codigo, false, reverso}};
        if (b_)
            termos << TermoOrdem{fatorOrdenavel(QStringLiteral("s.fator")), QStringLiteral("k_fator"),
                                 depois->fator.isNull() ? QVariant(d_.sqlite() ? -1 : 999999999) : depois->fator, false, reverso}
                   << TermoOrdem{QStringLiteral("COALESCE(s.ean, '')"), QStringLiteral("k_ean"), depois->ean, false, reverso};
        apos = QLatin1Char('(') + depoisDe(termos, 0, &nulos) + QLatin1Char(')');
    }
    if (alvo) apos = soAlvo(QStringLiteral("e.codigo"), QStringLiteral("s.ean"));
    // one page in the order shown, nothing before the key read past: each
    // kind's first rows alone (the kind that no index narrows by the names'
    // index); the count of them all is a statement apart
    const QString ordem = QStringLiteral(" ORDER BY NOME") + sentido + QStringLiteral(", CODIGO") + sentido
                          + (b_ ? QStringLiteral(", K_FATOR") + sentido + QStringLiteral(", K_EAN") + sentido : QString()) + QStringLiteral(" LIMIT :quantas");
    QString linhas = linhasDasChaves(colunas, apos, {}, ordem);
    // the products without a name, after the key, apart
    if (!nulos.isEmpty()) linhas += QStringLiteral(" UNION ALL ") + linhasDasChaves(colunas, nulos, {}, ordem);
    return fecha(QStringLiteral("SELECT u.* FROM (") + linhas + QStringLiteral(") u") + ordem);
}

SqlPesquisaEstoque Montagem::contagem()
{
    const QString colunas = QStringLiteral("e.codigo AS CODIGO") + (b_ ? QStringLiteral(", s.ean AS EAN") : QString());
    return fecha(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM (") + linhasDasChaves(colunas, QString()) + QStringLiteral(") u"));
}

SqlPesquisaEstoque Montagem::pagina(const QList<ChavePesquisaEstoque> &chaves, int tamanho)
{
    // always the same number of marks, the last key repeated, so that one
    // prepared statement serves every page
    // the names of the marks, made once for the largest page asked
    static QStringList nomesK, nomesB;
    static QString marcasK, marcasB;
    static int feitos = -1;
    if (feitos != tamanho) {
        nomesK.clear();
        nomesB.clear();
        QStringList k, b;
        for (int i = 0; i < tamanho; ++i) {
            nomesK << QStringLiteral("k%1").arg(i);
            nomesB << QStringLiteral("b%1").arg(i);
            k << QLatin1Char(':') + nomesK.last();
            b << QLatin1Char(':') + nomesB.last();
        }
        marcasK = k.join(QLatin1Char(','));
        marcasB = b.join(QLatin1Char(','));
        feitos = tamanho;
    }
    for (int i = 0; i < tamanho; ++i) {
        const ChavePesquisaEstoque c = chaveDaMarca(chaves, i);
        bind(nomesK[i], c.codigo);
        if (b_) bind(nomesB[i], valorEan(c));
    }
    QString s = colunasEJuncoes(false) + QStringLiteral(" WHERE e.codigo IN (") + marcasK + QStringLiteral(") ");
    // one row per barcode listed: the product's rows are those of its keys
    if (b_) s += QStringLiteral(" AND (s.ean IS NULL OR s.ean IN (") + marcasB + QStringLiteral(")) ");
    if (campoUsuario_.isEmpty()) {
        // the few rows of the keys sorted, not the names' index read through
        // in its order for them (SQLite's choice otherwise)
        s += ordem().replace(QStringLiteral(" e.nome "), QLatin1Char(' ') + d_.semIndice(QStringLiteral("e.nome")) + QLatin1Char(' '));
    } else {
        // the keys' order: the user's column, then the code and the barcode
        // (on SQLite the few rows sorted, not that column's index read
        // through in its order for them)
        const QString d = descUsuario_ ? QStringLiteral(" DESC") : QString();
        const QString expr = expressoes_.value(campoUsuario_);
        const bool porChave = expr.isEmpty() || expr.compare(QLatin1String("e.codigo"), Qt::CaseInsensitive) == 0;
        s += QStringLiteral(" ORDER BY ") + (d_.sqlite() && !porChave ? d_.semIndice(expr) : campoUsuario_) + d + QStringLiteral(", CODIGO") + d
             + (b_ ? QStringLiteral(", EAN") + d : QString());
    }
    return fecha(s);
}

} // namespace

SqlPesquisaEstoque est_MontaPesquisa(const ParametrosPesquisaEstoque &p) { return Montagem(p).completa(); }

SqlPesquisaEstoque est_MontaChavesPesquisa(const ParametrosPesquisaEstoque &p, int quantas, const PosicaoPesquisaEstoque *depois,
                                           bool reverso)
{
    return Montagem(p).chaves(quantas, depois, reverso);
}

SqlPesquisaEstoque est_MontaChaveDaLinhaPesquisa(const ParametrosPesquisaEstoque &p, const ChavePesquisaEstoque &linha)
{
    return Montagem(p).chaves(1, nullptr, false, &linha);
}

SqlPesquisaEstoque est_MontaContagemPesquisa(const ParametrosPesquisaEstoque &p) { return Montagem(p).contagem(); }

PosicaoPesquisaEstoque est_PosicaoDaChave(const TDataSet &k, int linha)
{
    const auto valor = [&k, linha](const char *campo) {
        const TField *f = k.FindField(QLatin1String(campo));
        return f ? k.Bruto(linha, f->Index()) : QVariant();
    };
    PosicaoPesquisaEstoque r;
    r.ordem = valor("K_ORDEM");
    r.nome = valor("NOME");
    r.codigo = valor("CODIGO").toLongLong();
    r.fator = valor("K_FATOR");
    r.ean = valor("K_EAN").toString();
    return r;
}

SqlPesquisaEstoque est_MontaPaginaPesquisa(const ParametrosPesquisaEstoque &p, const QList<ChavePesquisaEstoque> &chaves, int tamanho)
{
    // What the page's text depends on: the parameters with the search text
    // reduced to whether it looks like a code, the engine and the day (the
    // promotions' date).
    ParametrosPesquisaEstoque forma = p;
    forma.texto = est_PareceCodigo(p.texto) ? QStringLiteral("0") : QString();
    const Motor motor = Dados().motor();
    const QDate hoje = QDate::currentDate();
    struct Ultima
    {
        bool feita = false;
        ParametrosPesquisaEstoque forma;
        int tamanho = 0;
        Motor motor = Motor::SQLite;
        QDate dia;
        SqlPesquisaEstoque sql;
        // where the keys' and the text's values are in sql.params (-1: not named)
        QList<qsizetype> k, b;
        qsizetype texto = -1;
    };
    // the last few kinds made (a search and its sort by a column take turns)
    thread_local std::array<Ultima, 4> feitas;
    thread_local size_t proxima = 0;
    Ultima *achada = nullptr;
    for (Ultima &f : feitas)
        if (f.feita && f.tamanho == tamanho && f.motor == motor && f.dia == hoje && f.forma == forma) achada = &f;
    if (!achada) {
        Ultima &u = feitas[proxima];
        proxima = (proxima + 1) % feitas.size();
        u = Ultima{};
        u.sql = Montagem(p).pagina(chaves, tamanho);
        QHash<QString, qsizetype> posicao;
        for (qsizetype i = 0; i < u.sql.params.size(); ++i) posicao.insert(u.sql.params[i].first, i);
        for (int i = 0; i < tamanho; ++i) {
            u.k << posicao.value(QStringLiteral("k%1").arg(i), -1);
            u.b << posicao.value(QStringLiteral("b%1").arg(i), -1);
        }
        u.texto = posicao.value(QStringLiteral("texto"), -1);
        u.forma = std::move(forma);
        u.tamanho = tamanho;
        u.motor = motor;
        u.dia = hoje;
        u.feita = true;
        return u.sql;
    }
    const Ultima &u = *achada;
    SqlPesquisaEstoque r = u.sql;
    for (int i = 0; i < tamanho; ++i) {
        const ChavePesquisaEstoque c = chaveDaMarca(chaves, i);
        if (u.k[i] >= 0) r.params[u.k[i]].second = c.codigo;
        if (u.b[i] >= 0) r.params[u.b[i]].second = valorEan(c);
    }
    if (u.texto >= 0) r.params[u.texto].second = p.texto;
    return r;
}
