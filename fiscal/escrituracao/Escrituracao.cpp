#include "fiscal/escrituracao/Escrituracao.h"

#include "fiscal/nfe/RotinasFiscais.h"

#include "fiscal/nfe/Tributos.h"
#include "frame/core/Conversoes.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

QString so(const QString &t) { return soNumero(t); }

// A money value as plain text, "," decimal comma, no trailing zeros ("100,01", "100").
QString moedaSimples(Currency v)
{
    QString t = v.toDecimalText(4);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) {
        const bool ponto = t.endsWith(u'.');
        t.chop(1);
        if (ponto) break;
    }
    return t.replace(u'.', u',');
}

Currency c2(Currency v) { return ArredondaValor(2, v); }

bool naLista(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *l : lista)
        if (valor == QLatin1String(l)) return true;
    return false;
}

const TField *campo(TDataSet &ds, const char *nome) { return ds.FindField(QString::fromLatin1(nome)); }

template <class Origem> QString texto(Origem &ds, const char *nome)
{
    const TField *f = campo(ds, nome);
    return f ? f->AsString().trimmed() : QString();
}
template <class Origem> Currency moeda(Origem &ds, const char *nome)
{
    const TField *f = campo(ds, nome);
    return f ? f->AsCurrency() : Currency();
}
template <class Origem> int inteiro(Origem &ds, const char *nome)
{
    const TField *f = campo(ds, nome);
    return f ? int(f->AsCurrency().toInt()) : 0;
}

// While a period is rewritten, the branches and the accounts read once each.
struct Memoria
{
    bool ativa = false;
    QHash<int, tMdlFilial> filiais;
    QHash<QString, int> contas;
    QHash<qint64, int> contasPorCfop;   // CFOP * 100000 + branch -> account
    bool regrasLidas = false;           // the rule tables were read for this run
    // A period rewrite's records, read at its start: the document -> the
    // key of its record in the entry and exit books (0 when it has none).
    QHash<int, int> chavesEntrada, chavesSaida;
    QHash<int, int> fretes;   // purchase -> its freight record (0: none)
};
Memoria &memoria()
{
    static Memoria m;
    return m;
}
struct LembraDuranteORun
{
    LembraDuranteORun() { memoria().ativa = true; }
    ~LembraDuranteORun() { memoria() = Memoria(); }
};

// What a gatherer asks for by name (the literal's address), found once: a
// dataset's field or a lot's column. The gatherers ask for the same names in
// the same order on every row: the name after the last one found is tried
// first.
template <class Valor> struct PorNome
{
    std::vector<std::pair<const char *, Valor>> ordem;
    // the position in `ordem` of each name, by its address (open addressing;
    // names past three quarters of the table are looked up every time)
    static constexpr size_t Vagas = 128;
    std::array<const char *, Vagas> nomes{};
    std::array<int, Vagas> posicoes{};
    size_t proximo = 0;

    static size_t vaga(const char *nome) { return (reinterpret_cast<quintptr>(nome) >> 3) % Vagas; }

    // What was found for `nome` before; nullptr when never looked up.
    const Valor *procura(const char *nome)
    {
        if (proximo < ordem.size() && ordem[proximo].first == nome) return &ordem[proximo++].second;
        for (size_t v = vaga(nome); nomes[v]; v = (v + 1) % Vagas)
            if (nomes[v] == nome) {
                const size_t i = size_t(posicoes[v]);
                proximo = i + 1;
                return &ordem[i].second;
            }
        return nullptr;
    }
    void guarda(const char *nome, Valor valor)
    {
        if (ordem.size() >= Vagas * 3 / 4) return;
        size_t v = vaga(nome);
        while (nomes[v]) v = (v + 1) % Vagas;
        nomes[v] = nome;
        posicoes[v] = int(ordem.size());
        ordem.emplace_back(nome, valor);
        proximo = ordem.size();
    }
};

// A lot's column for a name: its own (from 0), its joined rows' (-2 - column)
// or none (-1).
constexpr int SemColuna = -1;
int colunaJunta(int coluna) { return -2 - coluna; }

// The rows of one routine for the documents of a period, by document.
struct LoteRotina
{
    bool lido = false;
    tLinhasSql linhas;
    QHash<int, int> inicio;   // document -> its first row
    PorNome<int> colunas;
    // The rows the lot's rows take their other columns from (the documents'
    // participants, the items' products), read once each: column
    // `colunaChave` of the lot holds their code. An item whose product is
    // missing is left out and a document whose participant is missing is
    // read by its routine, as the routines' joins do.
    bool temJuntos = false;
    tLinhasSql juntos;
    QHash<int, int> linhaJunto;   // code -> its row
    int colunaChave = -1;
    bool itens = false;
};
struct Lote
{
    bool ativo = false;
    LoteRotina compra, compraItens, nfe, nfeItens;
};
Lote &lote()
{
    static Lote l;
    return l;
}

// The first row of each code of the first column.
QHash<int, int> primeirasLinhas(const tLinhasSql &l)
{
    QHash<int, int> r;
    r.reserve(l.Linhas());
    for (int n = 0; n < l.Linhas(); ++n) {
        const int c = int(l.Inteiro(n, 0));
        if (!r.contains(c)) r.insert(c, n);
    }
    return r;
}

using ConsultasSql = QList<std::pair<QString, ParametrosSql>>;

// One lot's statement and its values.
struct LeituraLote
{
    LoteRotina *lote;
    QString sql;
    ParametrosSql params;
};

// The lots' rows, each lot's read at once (see tLinhasSql::AcrescentaJuntas).
void carregaLotes(const QList<LeituraLote> &lotes)
{
    ConsultasSql consultas;
    QList<tLinhasSql *> linhas;
    for (const auto &[l, sql, p] : lotes) {
        l->linhas = tLinhasSql();
        consultas.append({sql, p});
        linhas << &l->linhas;
    }
    SQL_ConsultaLinhasJuntas(consultas, linhas);
    for (const auto &[l, sql, p] : lotes) {
        l->inicio = primeirasLinhas(l->linhas);
        l->lido = true;
    }
}

// The participants or products of a lot, each once: `sql` gives the rows of
// the codes bound to ":k0" ... (`JuntosPorLeitura` of them), read for the
// distinct codes of column `colunaChave` of the lot.
constexpr int JuntosPorLeitura = 250;
QString marcasJuntos()
{
    QStringList m;
    for (int i = 0; i < JuntosPorLeitura; ++i) m << QStringLiteral(":k%1").arg(i);
    return m.join(QStringLiteral(", "));
}
struct Juntos
{
    LoteRotina *lote;
    QString sql;
    ParametrosSql params;
    int colunaChave;
    bool itens;
};
// Several lots' joined rows, all read at once.
void carregaJuntos(const QList<Juntos> &juntos)
{
    ConsultasSql consultas;
    QList<tLinhasSql *> linhas;
    for (const Juntos &j : juntos) {
        LoteRotina &l = *j.lote;
        l.colunaChave = j.colunaChave;
        l.itens = j.itens;
        l.temJuntos = true;
        l.juntos = tLinhasSql();
        std::vector<qlonglong> codigos;
        codigos.reserve(size_t(l.linhas.Linhas()));
        for (int n = 0; n < l.linhas.Linhas(); ++n)
            if (!l.linhas.Nulo(n, j.colunaChave)) codigos.push_back(l.linhas.Inteiro(n, j.colunaChave));
        std::sort(codigos.begin(), codigos.end());
        codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
        for (size_t i = 0; i < codigos.size(); i += JuntosPorLeitura) {
            ParametrosSql q = j.params;
            // a shorter last read repeats its last code
            for (size_t k = 0; k < size_t(JuntosPorLeitura); ++k)
                q.append({QStringLiteral("k%1").arg(k), codigos[std::min(i + k, codigos.size() - 1)]});
            consultas.append({j.sql, q});
            linhas << &l.juntos;
        }
    }
    // the reads of one lot add to its joined rows in their order
    SQL_ConsultaLinhasJuntas(consultas, linhas);
    for (const Juntos &j : juntos) j.lote->linhaJunto = primeirasLinhas(j.lote->juntos);
}

// A routine's rows of one document: from the period's lot when it holds the
// document, else from the routine itself.
class LinhasDocumento
{
public:
    LinhasDocumento(LoteRotina &l, const char *rotina, const QVariantList &params, int documento)
    {
        if (lote().ativo && l.lido) {
            auto i = l.inicio.constFind(documento);
            if (i != l.inicio.constEnd()) {
                linha_ = *i;
                if (!l.temJuntos || l.itens || posicionaJunto(l)) {
                    lote_ = &l;
                    documento_ = documento;
                    if (l.itens) pulaSemJunto();
                    return;
                }
            }
        }
        sp_.SetProcedureName(QString::fromLatin1(rotina));
        sp_.SetParams(params);
        sp_.Open();
        d_ = &sp_.DataSet();
    }
    bool Vazio() const { return !lote_ && d_->IsEmpty(); }
    // Past the document's last row.
    bool Fim() const
    {
        if (!lote_) return d_->Eof();
        return linha_ >= lote_->linhas.Linhas() || lote_->linhas.Inteiro(linha_, 0) != documento_;
    }
    void Next()
    {
        if (!lote_) {
            d_->Next();
            return;
        }
        ++linha_;
        if (lote_->itens) pulaSemJunto();
    }

    // The column of that name, trimmed (empty when the rows have none); in
    // a lot, a participant's or product's column is the joined row's.
    QString Texto(const char *nome)
    {
        if (!lote_) {
            const TField *f = campo(nome);
            return f ? f->AsString().trimmed() : QString();
        }
        const int c = coluna(nome);
        if (c == SemColuna) return QString();
        return c >= 0 ? lote_->linhas.TextoAparado(linha_, c) : lote_->juntos.TextoAparado(junto_, colunaJunta(c));
    }
    // The column as an amount (0 when the rows have none).
    Currency Moeda(const char *nome)
    {
        if (!lote_) {
            const TField *f = campo(nome);
            return f ? f->AsCurrency() : Currency();
        }
        const int c = coluna(nome);
        if (c == SemColuna) return Currency();
        return c >= 0 ? lote_->linhas.Moeda(linha_, c) : lote_->juntos.Moeda(junto_, colunaJunta(c));
    }
    // A column every source of the document has.
    QDateTime DataHora(const char *nome)
    {
        if (!lote_) return d_->FieldByName(QString::fromLatin1(nome)).AsDateTime();
        const int c = coluna(nome);
        if (c == SemColuna) return QDateTime();
        return c >= 0 ? lote_->linhas.DataHora(linha_, c) : lote_->juntos.DataHora(junto_, colunaJunta(c));
    }

private:
    const TField *campo(const char *nome)
    {
        if (const TField *const *f = campos_.procura(nome)) return *f;
        const TField *f = d_->FindField(QString::fromLatin1(nome));
        campos_.guarda(nome, f);
        return f;
    }
    int coluna(const char *nome)
    {
        if (const int *c = lote_->colunas.procura(nome)) return *c;
        const QString n = QString::fromLatin1(nome);
        int c = lote_->linhas.Coluna(n);
        if (c < 0 && lote_->temJuntos) {
            const int j = lote_->juntos.Coluna(n);
            c = j < 0 ? SemColuna : colunaJunta(j);
        }
        lote_->colunas.guarda(nome, c);
        return c;
    }
    // The current row's participant or product found among the lot's
    // joined rows; false when it has none.
    bool posicionaJunto(const LoteRotina &l)
    {
        const auto p = l.linhaJunto.constFind(int(l.linhas.Inteiro(linha_, l.colunaChave)));
        if (p == l.linhaJunto.constEnd()) return false;
        junto_ = *p;
        return true;
    }
    // Moves on to the document's next item with a product.
    void pulaSemJunto()
    {
        while (!Fim() && !posicionaJunto(*lote_)) ++linha_;
    }

    LoteRotina *lote_ = nullptr;
    int linha_ = 0, junto_ = 0;
    int documento_ = 0;
    tStoredProc sp_;
    TDataSet *d_ = nullptr;
    PorNome<const TField *> campos_;
};

QString texto(LinhasDocumento &l, const char *nome) { return l.Texto(nome); }
Currency moeda(LinhasDocumento &l, const char *nome) { return l.Moeda(nome); }
int inteiro(LinhasDocumento &l, const char *nome) { return int(l.Moeda(nome).toInt()); }

// The product of an item line, under the names every document's item
// routine gives it.
template <class Origem> void leProdutoDoItem(Origem &d, tEscrit_Itens &it)
{
    it.codprod = inteiro(d, "codprod");
    it.nome = texto(d, "nome");
    it.un = texto(d, "un");
    it.tipo = texto(d, "tipo");
    it.codncm = texto(d, "codncm");
    it.icms_sai = texto(d, "icms_sai");
    it.quant = moeda(d, "quant");
}

// What the item lines of a goods receipt and of an own note carry under the
// same names: the price, freight, insurance, other costs, the CST and, for a
// taxed product, the product's ICMS rate (after leProdutoDoItem).
void leValoresDoItem(LinhasDocumento &d, tEscrit_Itens &it)
{
    it.unitario = moeda(d, "unitario");
    it.frete = moeda(d, "frete");
    it.seguro = moeda(d, "seguro");
    it.outros = moeda(d, "outros");
    it.cst = texto(d, "cst");
    it.aliqicms_cad = it.icms_sai == QLatin1String("T") ? moeda(d, "aliqicms_cad") : Currency();
}

// The item's PIS and COFINS as its line gives them.
template <class Origem> void lePisCofinsDoItem(Origem &d, tEscrit_Itens &it)
{
    it.cstPis = it.cstCofins = texto(d, "cstpis");
    it.aliqPis = moeda(d, "aliqpis");
    it.aliqCofins = moeda(d, "aliqcofins");
}

} // namespace

namespace {

// A period rewrite reads this many records of a book at a time.
constexpr int DocumentosPorLeituraEscrituracao = 1000;

// "<coluna> IN (:d0, ...)" for a list of at most DocumentosPorLeituraEscrituracao
// documents and its values (a shorter list repeats its last code, so that
// every batch runs the same statement); an empty list matches no row.
// The values are named `prefixo` and their place (:d0, :d1... by default).
std::pair<QString, ParametrosSql> soDocumentos(const char *coluna, const QVector<int> &documentos, QChar prefixo = u'd')
{
    if (documentos.isEmpty()) return {QStringLiteral("1 = 0"), {}};
    QStringList marcas;
    ParametrosSql p;
    marcas.reserve(DocumentosPorLeituraEscrituracao);
    p.reserve(DocumentosPorLeituraEscrituracao);
    for (int i = 0; i < DocumentosPorLeituraEscrituracao; ++i) {
        const QString nome = prefixo + QString::number(i);
        marcas << u':' + nome;
        p.append({nome, documentos[std::min(qsizetype(i), documentos.size() - 1)]});
    }
    return {QStringLiteral("%1 IN (%2)").arg(QLatin1String(coluna), marcas.join(QStringLiteral(", "))), p};
}

} // namespace

tEscritLotePeriodo::tEscritLotePeriodo(int filial, const QDate &inicio, const QDate &fim, const QVector<int> *compras,
                                       const QVector<int> *notas)
{
    Lote &l = lote();
    l = Lote();
    const ParametrosSql p{{QStringLiteral("f"), filial},
                          {QStringLiteral("i"), QDateTime(inicio, QTime(0, 0))},
                          {QStringLiteral("t"), QDateTime(fim, QTime(23, 59, 59))}};
    const ParametrosSql estoque{{QStringLiteral("codfil"), filial}};
    static const QString marcas = marcasJuntos();
    if (compras && notas) {
        // the listed documents of the period alone, by their keys
        const auto [compra, pc] = soDocumentos("o.codigo", *compras);
        const auto [itensCompra, pic] = soDocumentos("i.codigo", *compras);
        const auto [nota, pn] = soDocumentos("n.codigo", *notas);
        // the notes' items by the notes' keys on both sides of their join
        // (else the server may read every note to join them)
        auto [itensNota, pin] = soDocumentos("i.codigo", *notas);
        const auto [notasDosItens, pni] = soDocumentos("n.codigo", *notas, u'e');
        itensNota += QStringLiteral(" AND ") + notasDosItens;
        pin += pni;
        carregaLotes({{&l.compra, SqlEscritCompraLote(compra + QStringLiteral(" ORDER BY o.codigo")), pc},
                      {&l.compraItens, SqlEscritCompraItensLote(itensCompra), pic},
                      {&l.nfe, SqlEscritNfeLote(nota + QStringLiteral(" ORDER BY n.codigo")), pn},
                      {&l.nfeItens, SqlEscritNfeItensLote(itensNota), pin}});
    } else {
        carregaLotes({{&l.compra, SqlEscritCompraLote(QStringLiteral("o.codfil = :f AND o.dtentrada BETWEEN :i AND :t ORDER BY o.codigo")), p},
                      {&l.compraItens,
                       SqlEscritCompraItensLote(QStringLiteral(
                           "i.codigo IN (SELECT codigo FROM compra WHERE codfil = :f AND dtentrada BETWEEN :i AND :t)")),
                       p},
                      {&l.nfe, SqlEscritNfeLote(QStringLiteral("n.codfil = :f AND n.emissao BETWEEN :i AND :t ORDER BY n.codigo")), p},
                      {&l.nfeItens, SqlEscritNfeItensLote(QStringLiteral("n.codfil = :f AND n.emissao BETWEEN :i AND :t")), p}});
    }
    carregaJuntos({{&l.compra, SqlEscritParticipantesLote(marcas, "numero"), {}, 5, false},
                   {&l.compraItens, SqlEscritCompraProdutosLote(marcas), estoque, 1, true},
                   {&l.nfe, SqlEscritParticipantesLote(marcas, "numero_1"), {}, 7, false},
                   {&l.nfeItens, SqlEscritNfeProdutosLote(marcas), estoque, 1, true}});
    l.ativo = true;
}

tEscritLotePeriodo::~tEscritLotePeriodo()
{
    lote() = Lote();
}

tEscritMemoriaRun::tEscritMemoriaRun()
{
    if (memoria().ativa) return;
    memoria().ativa = dono_ = true;
}

tEscritMemoriaRun::~tEscritMemoriaRun()
{
    if (dono_) memoria() = Memoria();
}

namespace {

tMdlFilial carregaFilial(int codigo)
{
    Memoria &m = memoria();
    if (m.ativa) {
        auto i = m.filiais.constFind(codigo);
        if (i != m.filiais.constEnd()) return *i;
    }
    tDaoFilial f;
    f.Carrega(codigo);
    if (m.ativa) m.filiais.insert(codigo, f);
    return f;
}

template <class Origem> void carregaResp(Origem &ds, int codigo, tEscrit_Resp &r, const char *campoNumero = "numero")
{
    r.codigo = codigo;
    r.nome = texto(ds, "nome");
    r.endereco = texto(ds, "endereco");
    r.numero = so(texto(ds, campoNumero));
    r.complem = texto(ds, "complem");
    r.bairro = texto(ds, "bairro");
    r.cidade = texto(ds, "cidade");
    r.uf = texto(ds, "uf");
    r.cep = so(texto(ds, "cep"));
    r.cpfcgc = so(texto(ds, "cpfcgc"));
    r.inscestrg = so(texto(ds, "inscestrg"));
}

// How the purchase register shows a purchase's position.
QString textoPosicaoCompra(const QString &p)
{
    if (p == QLatin1String("A")) return QStringLiteral("Aberto");
    if (p == QLatin1String("C")) return QStringLiteral("Cancelado");
    if (p == QLatin1String("F")) return QStringLiteral("Fechado");
    if (p == QLatin1String("R")) return QStringLiteral("Pré-Recebto. (AB)");
    return p;
}

std::unique_ptr<tFisco_RegraTipo> &regrasTipo()
{
    static std::unique_ptr<tFisco_RegraTipo> r;
    return r;
}
std::unique_ptr<tFisco_RegraCfop> &regrasCfop()
{
    static std::unique_ptr<tFisco_RegraCfop> r;
    return r;
}

// Operation references of the accounting chart, in table order.
const QVector<QPair<QString, QString>> &referenciasOperacao()
{
    static const QVector<QPair<QString, QString>> t = {
        {"01", "1100,1101,1102,1111,1113,1116,1117,1118,1120,1121,1122,1124,1125,1126,1128,1400,1401,1403,1406,1407,1408,"
               "1409,1410,1411,1414,1415,2100,2101,2102,2111,2400,2401,2403,2406,2407,2408,2409,2410,2411,2414,2415,2113,"
               "2116,2117,2118,2120,2121,2122,2124,2125,2126,3100,3101,3102,3126,3127,3500,3503,3900,3930"},
        {"02", "1150,1151,1152,1153,1154,2150,2151,2152,2153,2154"},
        {"03", "1200,1201,1202,1203,1204,1205,1206,1207,1208,1209,2200,2201,2202,2203,2204,2205,2206,2207,2208,2209,3200,"
               "3201,3202,3205,3206,3207,3211"},
        {"04", "1250,1251,1252,1253,1254,1255,1256,1257,2250,2251,2252,2253,2254,2255,2256,2257,3250,3251"},
        {"05", "1300,1301,1302,1303,1304,1305,1306,2300,2301,2302,2303,2304,2305,2306,2351,2352,2353,2354,2355,2356,3300,"
               "3301"},
        {"06", "1350,1351,1352,1353,1354,1355,1356,1360,3350,3351,3352,3353,3354,3355,3356"},
        {"07", "1450,1451,1452"},
        {"08", "1500,1501,1503,1504,1505,1506,2500,2501,2503,2504,2505,2506"},
        {"09", "1550,1551,1552,1553,1554,1555,1556,1557,2550,2551,2552,2553,2554,2555,2556,2557,3550,3551,3553,3556,3651,"
               "3652,3653,1653,2653"},
        {"10", "1600,1601,1602,1603,1604,1605,1652,1658,1659,1660,1661,1662,1663,1664,2600,2603,2651,2652,2658,2659,2660,"
               "2661,2662,2663,2664"},
        {"11", "1903,2903"},
        {"12", "1904,2904"},
        {"13", "1905,1906,1907,2905,2906,2907"},
        {"14", "1908,1909,2908,2909"},
        {"15", "1910,2910"},
        {"16", "1911,2911"},
        {"17", "1912,1913,2912,2913"},
        {"18", "1914,2914"},
        {"19", "1916,2916"},
        {"20", "1917,1918,1919,2917,2918,2919"},
        {"21", "1920,1921,2920,2921"},
        {"22", "1915,2915,1949,2949,1901,1902,2901,2902,1922,1923,1924,1925,1926,1931,1932,1933,2922,2923,2924,2925,2926,"
               "2931,2932,2933"},
        {"23", "3949"},
        {"50", "5100,5101,5102,5103,5104,5105,5106,5109,5110,5111,5112,5113,5114,5115,5116,5117,5118,5119,5120,5122,5123,"
               "5124,5125,5400,5401,5402,5403,5405,5408,5409,5410,5411,5412,5413,5414,5415,6100,6101,6102,6103,6104,6105,"
               "6106,6107,6108,6109,6110,6111,6112,6113,6114,6115,6116,6117,6118,6119,6120,6122,6123,6124,6125,6400,6401,"
               "6402,6403,6404,6408,6409,6410,6411,6412,6413,6414,6415,7100,7101,7102,7105,7106,7127,7900,7930"},
        {"51", "5150,5151,5152,5153,5155,5156,6150,6151,6152,6153,6155,6156"},
        {"52", "5200,5201,5202,5205,5206,5207,5208,5209,5210,6200,6201,6202,6205,6206,6207,6208,6209,6210,7200,7201,7202,"
               "7205,7206,7207,7210,7211"},
        {"53", "5250,5251,5252,5253,5254,5255,5256,5257,5258,6250,6251,6252,6253,6254,6255,6256,6257,6258,7250,7251"},
        {"54", "5300,5301,5302,5303,5304,5305,5306,5307,6300,6301,6302,6303,6304,6305,6306,6307,7300,7301"},
        {"55", "5350,5351,5352,5353,5354,5355,5356,5357,5359,5360,6350,6351,6352,6353,6354,6355,6356,6357,6359,7350,7358"},
        {"56", "5450,5451,6450,6451"},
        {"57", "5500,5501,5502,5503,5504,5505,6500,6501,6502,6503,6504,6505"},
        {"58", "5550,5551,5552,5553,5554,5555,5556,5557,6550,6551,6552,6553,6554,6555,6556,6557,7550,7551,7553,7556,7651,"
               "7654"},
        {"59", "5600,5601,5602,5603,5605,5606,5651,5652,5653,5654,5655,5656,5657,5658,5659,5660,5661,5662,5663,5664,5665,"
               "5666,6600,6603,6651,6652,6653,6654,6655,6656,6657,6658,6659,6660,6661,6662,6663,6664,6665,6666"},
        {"60", "7500,7501"},
        {"61", "5902,5903,6902,6903"},
        {"62", "5904,6904"},
        {"63", "5905,6905"},
        {"64", "5906,5907,6906,6907"},
        {"65", "5908,5909,6908,6909"},
        {"66", "5910,6910"},
        {"67", "5911,6911"},
        {"68", "5912,5913,6912,6913"},
        {"69", "5914,6914"},
        {"70", "5916,6916"},
        {"71", "5917,5918,5919,6917,6918,6919"},
        {"72", "5920,5921,6920,6921"},
        {"73", "5949,6949,5901,6901,5915,6915,5922,5923,5924,5925,5926,5927,5928,5929,5931,5932,5933,6922,6923,6924,6925,"
               "6926,6927,6928,6929,6931,6932,6933"},
        {"74", "7949"},
    };
    return t;
}

// The CFOP's last three digits ("102").
QString finalCfop(int cfop)
{
    if (cfop < 0) return QStringLiteral("%1").arg(cfop % 1000, 3, 10, QLatin1Char('0'));
    const int f = cfop % 1000;
    const char16_t t[3] = {char16_t(u'0' + f / 100), char16_t(u'0' + f / 10 % 10), char16_t(u'0' + f % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 3);
}
// Whether the CFOP's last three digits take an item out of PIS and COFINS
// ("411" and "202" only when `sublimite`: an exit of a branch over the
// Simples sub-limit).
bool semPisCofins(int cfop, bool sublimite)
{
    // a negative CFOP's remainder is negative: none of these
    switch (cfop % 1000) {
    case 152: case 409: case 551: case 556: case 905: case 906: case 907: case 910: case 929: case 949: return true;
    case 411: case 202: return sublimite;
    default: return false;
    }
}

// The second character of the CFOP's text (its second digit).
QChar segundoDigito(int cfop)
{
    if (cfop < 10) {
        const QString t = QString::number(cfop);
        return t.size() > 1 ? t[1] : QChar();
    }
    while (cfop >= 100) cfop /= 10;
    return QChar(u'0' + cfop % 10);
}

}  // namespace

tEscrit_Registro &escritRegistro()
{
    static tEscrit_Registro r;
    return r;
}

QStringList &escritListaErros()
{
    static QStringList l;
    return l;
}

tGanchosEscrituracao &GanchosEscrituracao()
{
    static tGanchosEscrituracao g;
    return g;
}

// --- totalization ------------------------------------------------------------------

bool TotalizaRegistro(bool levanta)
{
    tEscrit_Registro &r = escritRegistro();
    r.totalizadores.clear();
    r.vBcIcms = r.vIcms = r.vBcSt = r.vSt = r.vIpi = Currency();
    r.vDesc = r.vOutras = r.vFrete = r.vSeguro = r.vProd = Currency();
    r.vBcPis = r.vPis = r.vBcCofins = r.vCofins = Currency();
    const Currency cem(100);
    QVarLengthArray<QString, 4> aceitos;
    const bool sublimite = r.operacao == QLatin1String("S") && r.filial.IsSimplesSublimite();

    for (tEscrit_Itens &it : r.itens) {
        it.vBruto = c2(it.unitario * it.quant);
        it.vTotal = c2(it.vBruto - it.desconto + it.seguro + it.frete + it.outros + it.vst + it.vipi + it.vFcp);

        if (it.cfop == 5929 || it.cfop == 6929) {
            // a note that only repeats a coupon: out of the total, a line of zeros
            r.vContabil -= it.vTotal;
            it.vBruto = it.vTotal = it.unitario = it.desconto = Currency();
            it.bicms = it.aicms = it.vicms = it.mvast = it.basest = it.vst = it.vipi = it.vFcp = Currency();
        }

        if (semPisCofins(it.cfop, sublimite)) {
            it.cstPis = it.cstCofins = QStringLiteral("07");
            it.aliqPis = it.aliqCofins = Currency();
            it.naturezaPis = QStringLiteral("999");
        }

        if (it.aliqPis > Currency()) {
            it.bcPis = it.vTotal;
            it.vPis = c2(it.bcPis * it.aliqPis / cem);
            r.vBcPis += it.bcPis;
            r.vPis += it.vPis;
        } else {
            it.bcPis = it.vPis = Currency();
        }
        if (it.aliqCofins > Currency()) {
            it.bcCofins = it.vTotal;
            it.vCofins = c2(it.bcCofins * it.aliqCofins / cem);
            r.vBcCofins += it.bcCofins;
            r.vCofins += it.vCofins;
        } else {
            it.bcCofins = it.vCofins = Currency();
        }

        int indice = -1;
        for (int i = 0; i < r.totalizadores.size(); ++i)
            if (r.totalizadores[i].codfisco == it.cfop && r.totalizadores[i].aliq == it.aicms) {
                indice = i;
                break;
            }
        if (indice < 0) {
            tEscrit_Totalizadores t;
            t.codfisco = it.cfop;
            t.aliq = it.aicms;
            r.totalizadores.append(t);
            indice = int(r.totalizadores.size()) - 1;
        }

        // the CST checked once per document: a CST that passed gives the same answer again
        if (!std::count(aceitos.cbegin(), aceitos.cend(), it.cst) &&
            !fisco_CstTributacao(it.cst, r.crt, r.operacao, true).isEmpty())
            aceitos.append(it.cst);

        tEscrit_Totalizadores &linha = r.totalizadores[indice];
        Currency resto = it.vTotal - it.vipi;
        if (it.codre == 0 || it.codre == 1) {
            linha.baseCalc += it.bicms;
            if (linha.baseCalc > Currency() && linha.aliq > Currency())
                linha.tributado = c2(linha.baseCalc * linha.aliq / cem);
            resto -= it.bicms;
        } else if (it.codre == 2) {
            linha.isento += resto;
            resto = Currency();
        }
        linha.outros += resto;
        linha.ipi += it.vipi;

        r.vProd += it.vBruto;
        r.vBcIcms += it.bicms;
        r.vIcms += it.vicms;
        r.vBcSt += it.basest;
        r.vSt += it.vst;
        r.vIpi += it.vipi;
        r.vDesc += it.desconto;
        r.vOutras += it.outros;
        r.vFrete += it.frete;
        r.vSeguro += it.seguro;
    }

    Currency calculado;
    for (const auto &l : r.totalizadores)
        calculado += l.baseCalc + l.isento + l.outros + l.ipi;
    if (calculado != r.vContabil) {
        const QString msg = QStringLiteral("Falha ao totalizar o lançamento do Registro Contábil.\n\n   Chave Primaria: ") +
                            QString::number(r.codigo) + u'\n' + QStringLiteral("   Tipo (SA/EN) : ") + r.operacao + u'\n' +
                            QStringLiteral("   Nº Documento:  ") + QString::number(r.numero) + u'\n' +
                            QStringLiteral("   Emissão:  ") + r.dtEmissao.date().toString(QStringLiteral("dd/MM/yyyy")) + u'\n' +
                            QStringLiteral("   Valor:  ") + CurrToStr2(r.vContabil) + u'\n' + QStringLiteral("   --") + u'\n' +
                            QStringLiteral("   Calculado:  ") + moedaSimples(calculado) + u'\n' + QStringLiteral("   Declarado:  ") +
                            moedaSimples(r.vContabil);
        if (levanta) throw std::runtime_error(msg.toStdString());
        escritListaErros().append(msg + u'\n' + QStringLiteral("======================") + u'\n');
    }
    return true;
}

// --- rule tables and accounts -----------------------------------------------------------

void CarregaRegrasFiscais()
{
    // a period run reads them once; anything else reads them afresh, so a
    // rule changed meanwhile applies from the next receipt or document on
    if (memoria().ativa && memoria().regrasLidas && regrasTipo() && regrasCfop()) return;
    auto t = std::make_unique<tFisco_RegraTipo>();
    t->Carregar();
    auto c = std::make_unique<tFisco_RegraCfop>();
    c->Carregar();
    regrasTipo() = std::move(t);
    regrasCfop() = std::move(c);
    if (memoria().ativa) memoria().regrasLidas = true;
}

tFisco_RegraTipo &escritRegrasTipo()
{
    if (!regrasTipo() || !regrasCfop()) CarregaRegrasFiscais();
    return *regrasTipo();
}

tFisco_RegraCfop &escritRegrasCfop()
{
    if (!regrasTipo() || !regrasCfop()) CarregaRegrasFiscais();
    return *regrasCfop();
}

void EsqueceRegrasFiscais()
{
    regrasTipo().reset();
    regrasCfop().reset();
}

QString ReferenciaOperacaoCfop(const QString &cfop)
{
    // the first reference whose list holds the CFOP, looked up in one table
    static const QHash<QString, QString> porCfop = [] {
        QHash<QString, QString> h;
        for (const auto &[ref, lista] : referenciasOperacao())
            for (const QString &c : lista.split(u','))
                if (!h.contains(c)) h.insert(c, ref);
        return h;
    }();
    return porCfop.value(cfop.trimmed());
}

int PlanoContaPorOperacao(const QString &referencia, const QString &filial)
{
    if (referencia.trimmed().isEmpty()) return 0;
    Memoria &m = memoria();
    const QString chave = referencia.trimmed() + u'|' + filial.trimmed();
    if (m.ativa) {
        auto i = m.contas.constFind(chave);
        if (i != m.contas.constEnd()) return *i;
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM fisco_planocontacontabil WHERE operacaoref = :r AND (codfil IS NULL OR "
                                "codfil = 0 OR codfil = :f) ORDER BY CASE WHEN codfil = :f THEN 0 ELSE 1 END, codigo"),
                 {{QStringLiteral("r"), referencia.trimmed()}, {QStringLiteral("f"), filial.trimmed().toInt()}}, &q, 60);
    const int conta = q.Eof() ? 0 : q.Fields(0).AsInteger();
    if (m.ativa) m.contas.insert(chave, conta);
    return conta;
}

int PlanoContaPorCfop(const QString &cfop, const QString &filial)
{
    const QString ref = ReferenciaOperacaoCfop(cfop);
    return ref.isEmpty() ? 0 : PlanoContaPorOperacao(ref, filial);
}

namespace {

// The account of an item's CFOP for its branch: during a run each pair is
// worked out once.
int contaDoItem(int cfop, int filial)
{
    Memoria &m = memoria();
    const qint64 chave = qint64(cfop) * 100000 + filial;
    if (m.ativa && filial >= 0 && filial < 100000) {
        auto i = m.contasPorCfop.constFind(chave);
        if (i != m.contasPorCfop.constEnd()) return *i;
    }
    const int conta = PlanoContaPorCfop(QString::number(cfop), QString::number(filial));
    if (m.ativa && filial >= 0 && filial < 100000) m.contasPorCfop.insert(chave, conta);
    return conta;
}

} // namespace

// --- purchase --------------------------------------------------------------------------

bool CarregaCompra(int compra)
{
    tEscrit_Registro &r = escritRegistro();
    r.Limpa();
    r.codigo = compra;
    r.tpEmissao = QStringLiteral("T");
    r.operacao = QStringLiteral("E");

    LinhasDocumento linhas(lote().compra, "usp_Escrit_Compra", {compra}, compra);
    LinhasDocumento &d = linhas;
    if (linhas.Vazio())
        MsgAlertaAborta(QStringLiteral("Documento Fiscal de Compra para escrituração não encontrado.\nCódigo do Documento: ") +
                        QString::number(compra));
    const QString posicao = texto(d, "posicao");
    if (posicao != QLatin1String("F"))
        MsgAlertaAborta(QStringLiteral("Posição do documento fiscal inválido: ") + textoPosicaoCompra(posicao) + u'.');

    const QString refcia = texto(d, "refcia");
    r.especie = refcia.left(2);
    r.chave = texto(d, "chavenfe");
    r.posicao = posicao;
    r.filial = carregaFilial(inteiro(d, "codfil"));
    r.crt = texto(d, "crt").toInt();
    r.numero = (!r.chave.isEmpty() ? r.chave.mid(25, 9) : refcia.mid(3, 9)).trimmed().toLongLong();
    QString serie = texto(d, "serie");
    while (serie.startsWith(u'0')) serie.remove(0, 1);
    r.serie = serie;
    r.dtEmissao = d.DataHora("emissao");
    r.dtEntrada = d.DataHora("dtentrada");
    r.vContabil = moeda(d, "valortot");
    carregaResp(d, inteiro(d, "resp"), r.resp);

    CarregaItensCompra();
    return TotalizaRegistro(true);
}

void CarregaItensCompra()
{
    CarregaRegrasFiscais();
    tEscrit_Registro &r = escritRegistro();
    const bool modo = ModoEscrituracao != 0;
    const bool filialSimples = r.filial.IsSimplesNacional();
    const QString ufFilial = r.filial.GetCidade().GetUF().trimmed();

    LinhasDocumento linhas(lote().compraItens, "usp_Escrit_CompraItens", {r.codigo, r.filial.GetCodigo()}, r.codigo);
    LinhasDocumento &d = linhas;
    int seq = 0;
    for (; !linhas.Fim(); d.Next()) {
        tEscrit_Itens it;
        it.seq = ++seq;
        leProdutoDoItem(d, it);
        leValoresDoItem(d, it);
        it.vFcp = moeda(d, "valorfcp");
        const int codreGravado = texto(d, "codre").toInt();
        it.codre = codreGravado;
        it.desconto = c2(c2(it.unitario * it.quant) * moeda(d, "desconto") / Currency(100));

        // entry CFOP
        const tRegistroTipo regra = escritRegrasTipo().Localizar(it.tipo);
        const int cfopFornecedor = inteiro(d, "cfop");
        int cfop = segundoDigito(cfopFornecedor) == u'4' ? regra.CfopOutros : regra.CfopTributado;
        if (cfop == 0) cfop = escritRegrasCfop().Localizar(cfopFornecedor).CfopDestino;
        if (cfop < 1000) cfop += (r.resp.uf.trimmed() == ufFilial ? 1000 : 2000);
        if (it.tipo == QLatin1String("01")) {
            const QString fim = finalCfop(cfop);
            const int origem = cfop / 1000 * 1000;
            if (fim == QLatin1String("102")) cfop = origem + 101;
            else if (fim == QLatin1String("202")) cfop = origem + 201;
            else if (fim == QLatin1String("353")) cfop = origem + 352;
            else if (fim.startsWith(u'4')) cfop = origem + 401;
        }
        it.cfop = cfop;

        // tax code
        const Currency aicms = moeda(d, "aicms");
        int codre;
        if (filialSimples) codre = 3;
        else if (segundoDigito(cfop) == u'4') codre = 3;
        else if (r.crt > 1 && it.cst.mid(1, 2) == QLatin1String("51")) codre = 3;
        else if (it.cst == QLatin1String("101") && r.crt == 1 && aicms > Currency() && it.icms_sai == QLatin1String("T")) codre = 1;
        else if (codreGravado >= 1 && codreGravado <= 3 && texto(d, "codre_auto") == QLatin1String("1")) codre = codreGravado;
        else {
            codre = r.crt == 1 ? 3 : regra.Tributo;
            if (codre == 1) {
                if (it.icms_sai == QLatin1String("T")) codre = it.cst == QLatin1String("090") ? 3 : 1;
                else if (it.icms_sai == QLatin1String("I")) codre = 2;
                else codre = 3;
            }
        }
        it.codre = codre;

        // ICMS
        const bool normaliza = r.crt > 1 || modo;
        if (codre == 1) {
            it.bicms = moeda(d, "bicms");
            it.aicms = aicms;
            it.vicms = c2(it.bicms * it.aicms / Currency(100));
            if (normaliza) it.cst = QStringLiteral("000");
        } else {
            it.bicms = it.aicms = it.vicms = Currency();
            if (normaliza) {
                if (codre == 2) {
                    it.cst = QStringLiteral("040");
                } else if (codre == 3) {
                    if (naLista(it.cst.mid(1, 2), {"10", "30", "60", "70"}) || naLista(it.cst, {"201", "202", "203", "500"}))
                        it.cst = QStringLiteral("060");
                    if (naLista(it.cst, {"101", "102", "103"})) it.cst = QStringLiteral("000");
                    if (naLista(it.cst, {"300", "400"})) it.cst = QStringLiteral("040");
                    if (it.cst == QLatin1String("900")) it.cst = QStringLiteral("090");
                }
            }
        }
        it.mvast = Currency();
        it.basest = moeda(d, "basest");
        it.vst = c2(moeda(d, "vst"));
        it.vipi = moeda(d, "vipi");

        if (r.resp.cpfcgc.size() == 11) {
            it.cstPis = it.cstCofins = QStringLiteral("70");
        } else {
            lePisCofinsDoItem(d, it);
        }
        it.naturezaPis = texto(d, "naturezapis");
        it.codPlanoConta = contaDoItem(cfop, r.filial.GetCodigo());
        r.itens.append(std::move(it));
    }
}

// --- own note ---------------------------------------------------------------------------

bool CarregaNfe(int nota)
{
    tEscrit_Registro &r = escritRegistro();
    r.Limpa();
    r.codigo = nota;
    r.tpEmissao = QStringLiteral("P");

    LinhasDocumento linhas(lote().nfe, "usp_Escrit_Nfe", {nota}, nota);
    LinhasDocumento &d = linhas;
    if (linhas.Vazio())
        MsgAlertaAborta(QStringLiteral("Documento Fiscal para escrituração não encontrado.\nCódigo do Documento: ") +
                        QString::number(nota));
    r.operacao = texto(d, "operacao") == QLatin1String("EN") ? QStringLiteral("E") : QStringLiteral("S");
    r.chave = texto(d, "nfe_key");
    r.situacao = texto(d, "nfe_sit");
    r.posicao = texto(d, "posicao");
    r.especie = texto(d, "modelo");
    r.serie = texto(d, "serie");
    r.numero = d.Moeda("numero").toInt();
    r.vContabil = moeda(d, "totnf");
    r.dtEmissao = r.dtEntrada = d.DataHora("emissao");
    r.filial = carregaFilial(inteiro(d, "codfil"));
    r.crt = texto(d, "crt").toInt();
    if (r.crt < 1 || r.crt > 3) r.crt = r.filial.GetEnquadFisco();
    carregaResp(d, inteiro(d, "resp"), r.resp, "numero_1");

    CarregaItensNfe();
    return TotalizaRegistro(true);
}

void CarregaItensNfe()
{
    tEscrit_Registro &r = escritRegistro();
    const bool simples = r.filial.IsSimplesNacional();
    LinhasDocumento linhas(lote().nfeItens, "usp_Escrit_NfeItens", {r.codigo, r.filial.GetCodigo()}, r.codigo);
    LinhasDocumento &d = linhas;
    int seq = 0;
    for (; !linhas.Fim(); d.Next()) {
        tEscrit_Itens it;
        it.seq = ++seq;
        leProdutoDoItem(d, it);
        leValoresDoItem(d, it);
        it.desconto = moeda(d, "descto");
        it.cfop = inteiro(d, "cfop");
        it.bicms = moeda(d, "bicms");
        it.mvast = moeda(d, "mvast");
        it.basest = moeda(d, "basest");
        it.vipi = moeda(d, "vipi");
        it.naturezaPis = texto(d, "naturezapis");
        it.codre = 0;
        it.aicms = moeda(d, "aicms") + moeda(d, "aliq_fcp");
        it.vicms = c2(it.bicms * it.aicms / Currency(100));
        const bool semSt = (simples && it.cst == QLatin1String("500")) || (!simples && it.cst.mid(1, 2) == QLatin1String("60"));
        it.vst = semSt ? Currency() : moeda(d, "vst") + moeda(d, "vl_fcpst");
        lePisCofinsDoItem(d, it);
        it.codPlanoConta = contaDoItem(it.cfop, r.filial.GetCodigo());
        r.itens.append(std::move(it));
    }
}

// --- NFC-e ------------------------------------------------------------------------------

bool CarregaNfce(int venda, bool levanta, int filial)
{
    tEscrit_Registro &r = escritRegistro();
    r.Limpa();
    r.codigo = venda;
    r.tpEmissao = QStringLiteral("P");
    r.operacao = QStringLiteral("S");
    r.especie = QStringLiteral("65");

    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_Escrit_Nfce"));
    sp.SetParams({venda, filial < 0 ? SessaoAtual().codFilial : filial});
    sp.Open();
    TDataSet &d = sp.DataSet();
    if (d.IsEmpty()) return false;
    r.chave = texto(d, "nfce_chv");
    r.numero = d.FieldByName(QStringLiteral("nfce_num")).AsCurrency().toInt();
    r.serie = texto(d, "nfce_ser");
    r.vContabil = moeda(d, "valor");
    r.dtEmissao = r.dtEntrada = d.FieldByName(QStringLiteral("datahora")).AsDateTime();
    r.situacao = texto(d, "nfe_sit");
    r.posicao = r.situacao == QLatin1String("V") ? QStringLiteral("F") : QStringLiteral("C");
    r.filial = carregaFilial(inteiro(d, "codfil"));
    r.crt = r.filial.GetEnquadFisco();
    carregaResp(d, inteiro(d, "resp"), r.resp);

    CarregaItensNfce();
    return TotalizaRegistro(levanta);
}

void CarregaItensNfce()
{
    tEscrit_Registro &r = escritRegistro();
    const bool simples = r.filial.IsSimplesNacional();
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_Escrit_NfceItens"));
    sp.SetParams({r.codigo});
    sp.Open();
    TDataSet &d = sp.DataSet();
    Currency total;
    int seq = 0;
    for (; !d.Eof(); d.Next()) {
        tEscrit_Itens it;
        it.seq = ++seq;
        leProdutoDoItem(d, it);
        it.codre = 0;
        const Currency subtotal = moeda(d, "subtotal");
        // an item of quantity 0 has no unit price
        it.unitario = it.quant.isZero() ? Currency() : c2(subtotal / it.quant);
        it.cfop = it.icms_sai == QLatin1String("F") ? 5405 : 5102;
        it.aliqicms_cad = it.icms_sai == QLatin1String("T") ? moeda(d, "aliqicm") + moeda(d, "aliqfcp") : Currency();

        const Currency basenfce = moeda(d, "basenfce");
        const Currency base = basenfce.isZero() ? subtotal : basenfce;
        const Currency diferenca = base - c2(it.unitario * it.quant);
        if (diferenca > Currency()) it.outros = diferenca;
        else it.desconto = diferenca.abs();
        total += basenfce;

        if (it.aliqicms_cad > Currency()) {
            it.reducaoBase = moeda(d, "reducaobasecalculo");
            it.bicms = it.reducaoBase > Currency() ? basenfce * (Currency(1) - it.reducaoBase / Currency(100)) : basenfce;
            it.aicms = it.aliqicms_cad;
            it.vicms = c2(it.bicms * it.aicms / Currency(100));
        }

        const QString s = it.icms_sai;
        if (simples)
            it.cst = s == QLatin1String("I") ? QStringLiteral("300")
                     : s == QLatin1String("N") ? QStringLiteral("400")
                     : s == QLatin1String("F") ? QStringLiteral("500")
                                               : QStringLiteral("102");
        else
            it.cst = s == QLatin1String("I") ? QStringLiteral("040")
                     : s == QLatin1String("N") ? QStringLiteral("041")
                     : s == QLatin1String("F") ? QStringLiteral("060")
                                               : QStringLiteral("000");
        lePisCofinsDoItem(d, it);
        it.naturezaPis = texto(d, "naturezapis");
        it.codPlanoConta = contaDoItem(it.cfop, r.filial.GetCodigo());
        r.itens.append(std::move(it));
    }
    r.vContabil = total;
}

// --- writers ------------------------------------------------------------------------------

namespace {

struct Livro
{
    const char *cabeca, *linhas, *contador, *colunaImposto;
};
const Livro livroEntrada{"fc_rege", "fc_regei", "FC_REGE", "tpimposto"};
const Livro livroSaida{"fc_regs", "fc_regsi", "FC_REGS", "tipoaliq"};

void apagaRegistro(const Livro &l, int codigo)
{
    const QVariant c = codigo;
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(QLatin1String(l.cabeca)), {{QStringLiteral("c"), c}}, true, 60);
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo = :c").arg(QLatin1String(l.linhas)), {{QStringLiteral("c"), c}}, true, 60);
}

// The key of the record found by the statement (after deleting it), or a
// new one. `conhecidas` the keys a period run read for its documents, by
// `documento`; a document among them is not looked up again.
int chaveReposta(const Livro &l, const QString &busca, const ParametrosSql &params, const QHash<int, int> *conhecidas = nullptr,
                 int documento = 0)
{
    int codigo = 0;
    if (auto i = conhecidas ? conhecidas->constFind(documento) : QHash<int, int>::const_iterator();
        conhecidas && i != conhecidas->constEnd()) {
        codigo = *i;
    } else {
        TQuery q;
        SQL_Consulta(busca, params, &q, 60);
        if (!q.Eof() && !q.Fields(0).IsNull()) codigo = q.Fields(0).AsInteger();
    }
    if (codigo != 0) {
        apagaRegistro(l, codigo);
        return codigo;
    }
    return SQL_PegaNumero(QString::fromLatin1(l.contador));
}

QVariant dataSemHora(const QDateTime &d) { return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant(); }
QVariant m(Currency v) { return QVariant::fromValue(v); }

void insereRegistro(const Livro &l, int codigo, qlonglong numero, const QString &posicao, int vinculado,
                    const tEscrit_Registro &r = escritRegistro())
{
    const bool entrada = &l == &livroEntrada;
    const QString agora = Dados().dialeto().agora();
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, posicao, "
                               "dtstatus, codvinculado, codfil, veratu%2) VALUES (:c, :e, :s, :n, :d, :r, :v, '', :u, :p, %3, :k, "
                               ":f, '01'%4)")
                    .arg(QLatin1String(l.cabeca), entrada ? QStringLiteral(", dtentrada") : QString(), agora,
                         entrada ? QStringLiteral(", :de") : QString()),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("e"), r.especie},
                 {QStringLiteral("s"), r.serie},
                 {QStringLiteral("n"), numero},
                 {QStringLiteral("d"), dataSemHora(r.dtEmissao)},
                 {QStringLiteral("r"), r.resp.codigo},
                 {QStringLiteral("v"), m(r.vContabil)},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("p"), posicao},
                 {QStringLiteral("k"), vinculado},
                 {QStringLiteral("f"), r.filial.GetCodigo()},
                 {QStringLiteral("de"), dataSemHora(r.dtEntrada)}},
                true, 60);
    const QString sql = QStringLiteral("INSERT INTO %1 (codigo, codfisco, %2, basecalc, aliq, tributado, isento, outros, ipi, tipoop) "
                                       "VALUES (:c, :f, :t, :b, :a, :tr, :i, :o, :ip, '')")
                            .arg(QLatin1String(l.linhas), QLatin1String(l.colunaImposto));
    for (const auto &t : r.totalizadores)
        SQL_Executa(sql,
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("f"), t.codfisco},
                     {QStringLiteral("t"), t.tipoAliq},
                     {QStringLiteral("b"), m(t.baseCalc)},
                     {QStringLiteral("a"), m(t.aliq)},
                     {QStringLiteral("tr"), m(t.tributado)},
                     {QStringLiteral("i"), m(t.isento)},
                     {QStringLiteral("o"), m(t.outros)},
                     {QStringLiteral("ip"), m(t.ipi)}},
                    true, 60);
}

// The code and CFOP each product's lines of a purchase take: the last
// item's, grouped by pair, the products in the order first met.
using GruposItens = QMap<std::pair<int, int>, QStringList>;
GruposItens gruposDosItens(const tEscrit_Registro &r)
{
    QHash<int, std::pair<int, int>> porProduto;
    QList<int> ordem;
    for (const auto &it : r.itens) {
        if (!porProduto.contains(it.codprod)) ordem << it.codprod;
        porProduto.insert(it.codprod, {it.codre, it.cfop});
    }
    GruposItens grupos;
    for (int p : ordem) grupos[porProduto.value(p)] << QString::number(p);
    return grupos;
}

void atualizaItensCompra(int compra, const GruposItens &grupos)
{
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g)
        for (qsizetype i = 0; i < g.value().size(); i += 500)
            SQL_Executa(QStringLiteral("UPDATE icompra SET codre = :r, cfop_dest = :c WHERE codigo = :k AND codprod IN (%1)")
                            .arg(g.value().mid(i, 500).join(u',')),
                        {{QStringLiteral("r"), QString::number(g.key().first)},
                         {QStringLiteral("c"), g.key().second},
                         {QStringLiteral("k"), compra}},
                        true, 60);
}

// A period run with many documents writes their records in batches: what
// each document writes is kept (its record read, its key known, nothing of
// it written yet) and a batch goes in a few statements per table. Only a
// document whose writes touch nobody else's waits so (a record to replace,
// no freight record to mark, not twice in the batch); any other writes the
// batch first and then itself as before. A batch that fails is written
// again document by document, each in its savepoint, so that the failing
// document is the one reported and those before it are kept.
struct EscritaAdiada
{
    bool entrada = false;
    int documento = 0, codigo = 0;
    qlonglong numero = 0;
    tEscrit_Registro registro;
    GruposItens grupos;   // a purchase's item lines
};
struct EscritaEmLotes
{
    bool ativa = false;
    QVector<EscritaAdiada> adiadas;
    QSet<qint64> documentos;   // entry documents as themselves, notes as -1 - code
};
EscritaEmLotes &emLotes()
{
    static EscritaEmLotes e;
    return e;
}
struct EscreveEmLotesDuranteORun
{
    EscreveEmLotesDuranteORun() { emLotes().ativa = true; }
    ~EscreveEmLotesDuranteORun() { emLotes() = EscritaEmLotes(); }
};

qint64 chaveAdiada(bool entrada, int documento) { return entrada ? documento : -1 - qint64(documento); }

// True when the document may wait for its batch: its record's key known.
bool podeAdiar(bool entrada, int documento)
{
    const EscritaEmLotes &e = emLotes();
    if (!e.ativa || e.documentos.contains(chaveAdiada(entrada, documento))) return false;
    const QHash<int, int> &chaves = entrada ? memoria().chavesEntrada : memoria().chavesSaida;
    if (chaves.value(documento) == 0) return false;
    return !entrada || (memoria().fretes.contains(documento) && memoria().fretes.value(documento) == 0);
}

// Leaves out of `grupos` the products whose every line of the purchase, as
// the period's lot read them, already holds the code and CFOP they would be
// given: their UPDATE would change nothing.
void tiraItensGravados(int compra, GruposItens &grupos)
{
    LoteRotina &l = lote().compraItens;
    if (!lote().ativo || !l.lido) return;
    const auto inicio = l.inicio.constFind(compra);
    const int cProduto = l.linhas.Coluna(QStringLiteral("codprod")), cCodre = l.linhas.Coluna(QStringLiteral("codre")),
              cCfop = l.linhas.Coluna(QStringLiteral("cfop_dest"));
    if (inicio == l.inicio.constEnd() || cProduto < 0 || cCodre < 0 || cCfop < 0) return;
    QHash<qlonglong, std::pair<int, int>> valor;   // product -> the code and CFOP its lines take
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g)
        for (const QString &p : g.value()) valor.insert(p.toLongLong(), g.key());
    QSet<qlonglong> mudam;
    for (int n = *inicio; n < l.linhas.Linhas() && l.linhas.Inteiro(n, 0) == compra; ++n) {
        const qlonglong produto = l.linhas.Inteiro(n, cProduto);
        const auto v = valor.constFind(produto);
        if (v == valor.constEnd() || mudam.contains(produto)) continue;
        if (l.linhas.Nulo(n, cCodre) || l.linhas.Nulo(n, cCfop) || l.linhas.Texto(n, cCodre) != QString::number(v->first) ||
            l.linhas.Moeda(n, cCfop) != Currency(v->second))
            mudam.insert(produto);
    }
    for (auto g = grupos.begin(); g != grupos.end();) {
        g.value().removeIf([&](const QString &p) { return !mudam.contains(p.toLongLong()); });
        g = g.value().isEmpty() ? grupos.erase(g) : std::next(g);
    }
}

void adia(bool entrada, int documento, qlonglong numero, const GruposItens &grupos = {})
{
    EscritaEmLotes &e = emLotes();
    EscritaAdiada a;
    a.entrada = entrada;
    a.documento = documento;
    a.codigo = (entrada ? memoria().chavesEntrada : memoria().chavesSaida).value(documento);
    a.numero = numero;
    a.registro = escritRegistro();
    a.registro.itens.clear();
    a.grupos = grupos;
    e.adiadas.append(std::move(a));
    e.documentos.insert(chaveAdiada(entrada, documento));
}

QString listaCodigos(const QList<int> &v)
{
    QStringList l;
    l.reserve(v.size());
    for (int i : v) l << QString::number(i);
    return l.join(u',');
}

// The values of one column of a batch as a PostgreSQL array literal, each
// as a bound value of its kind is sent: on PostgreSQL a batch goes to each
// table in one statement over unnest() of one such array per column, which
// the server plans once and runs as a set.
class ArrayPg
{
public:
    ArrayPg() { t_.reserve(4096); }
    void nulo() { separa(), t_ += QLatin1String("NULL"); }
    void operator<<(qlonglong v) { separa(), t_ += QString::number(v); }
    void operator<<(int v) { *this << qlonglong(v); }
    void operator<<(Currency v) { separa(), t_ += v.toDecimalText(4); }
    void operator<<(const QString &v)
    {
        separa();
        t_ += u'"';
        for (QChar c : v) {
            if (c == u'"' || c == u'\\') t_ += u'\\';
            t_ += c;
        }
        t_ += u'"';
    }
    // a date at midnight, as dataSemHora binds it
    void dia(const QDateTime &d)
    {
        if (!d.isValid()) return nulo();
        separa();
        const QDate dia = d.date();
        if (dia.year() < 1000 || dia.year() > 9999) {
            t_ += dia.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(" 00:00:00");
            return;
        }
        char b[20];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d 00:00:00", dia.year(), dia.month(), dia.day());
        t_ += QLatin1String(b);
    }
    QString texto() const { return t_ + u'}'; }

private:
    void separa() { t_ += t_.isEmpty() ? u'{' : u','; }
    QString t_;
};

// The batch on PostgreSQL (see gravaJuntas): one statement per table, in
// the order a document writes them.
using ComandosSql = QList<std::pair<QString, ParametrosSql>>;
ComandosSql comandosJuntasPg(const QVector<EscritaAdiada> &adiadas)
{
    ComandosSql comandos;
    const auto executa = [&comandos](const QString &sql, const ParametrosSql &p) { comandos.append({sql, p}); };
    {
        ArrayPg compras, k, p, r, c;
        int n = 0;
        for (const auto &a : adiadas) {
            if (!a.grupos.isEmpty()) compras << a.documento;
            for (auto g = a.grupos.cbegin(); g != a.grupos.cend(); ++g)
                for (const QString &produto : g.value()) {
                    k << a.documento, p << produto.toLongLong(), r << QString::number(g.key().first), c << g.key().second;
                    ++n;
                }
        }
        // a line that already holds its code and CFOP is left as it is; the
        // purchases' key list keeps the plan on the items' index
        if (n > 0)
            executa(QStringLiteral("UPDATE icompra SET codre = x.r, cfop_dest = x.c FROM unnest(CAST(:k AS integer[]), "
                                       "CAST(:p AS integer[]), CAST(:r AS text[]), CAST(:c AS integer[])) AS x(k, p, r, c) "
                                       "WHERE icompra.codigo = ANY (CAST(:compras AS integer[])) AND icompra.codigo = x.k AND "
                                       "icompra.codprod = x.p AND (icompra.codre IS DISTINCT FROM x.r "
                                       "OR icompra.cfop_dest IS DISTINCT FROM x.c)"),
                        {{QStringLiteral("compras"), compras.texto()}, {QStringLiteral("k"), k.texto()}, {QStringLiteral("p"), p.texto()},
                         {QStringLiteral("r"), r.texto()}, {QStringLiteral("c"), c.texto()}});
    }
    for (const Livro *l : {&livroEntrada, &livroSaida}) {
        const bool entrada = l == &livroEntrada;
        ArrayPg chaves, e, s, n, d, resp, v, u, k, f, de;
        ArrayPg tc, tf, tt, tb, ta, ttr, ti, to, tip;
        int documentos = 0, totais = 0;
        for (const auto &a : adiadas) {
            if (a.entrada != entrada) continue;
            const tEscrit_Registro &reg = a.registro;
            ++documentos;
            chaves << a.codigo, e << reg.especie, s << reg.serie, n << a.numero;
            d.dia(reg.dtEmissao), resp << reg.resp.codigo, v << reg.vContabil, u << SessaoAtual().codUsuario;
            k << a.documento, f << reg.filial.GetCodigo();
            if (entrada) de.dia(reg.dtEntrada);
            for (const auto &t : reg.totalizadores) {
                ++totais;
                tc << a.codigo, tf << t.codfisco, tt << t.tipoAliq, tb << t.baseCalc, ta << t.aliq, ttr << t.tributado;
                ti << t.isento, to << t.outros, tip << t.ipi;
            }
        }
        if (documentos == 0) continue;
        ParametrosSql cabecas{{QStringLiteral("c"), chaves.texto()}, {QStringLiteral("e"), e.texto()}, {QStringLiteral("s"), s.texto()},
                              {QStringLiteral("n"), n.texto()},      {QStringLiteral("d"), d.texto()}, {QStringLiteral("r"), resp.texto()},
                              {QStringLiteral("v"), v.texto()},      {QStringLiteral("u"), u.texto()}, {QStringLiteral("k"), k.texto()},
                              {QStringLiteral("f"), f.texto()}};
        if (entrada) cabecas << ParametroSql{QStringLiteral("de"), de.texto()};
        const ParametrosSql pc{{QStringLiteral("k"), chaves.texto()}};
        // each key's rows found by the key's index, one key at a time (a
        // join the planner may turn into reading the whole table, which a
        // long period keeps growing), then deleted by their place
        for (const char *tabela : {l->cabeca, l->linhas})
            executa(QStringLiteral("DELETE FROM %1 WHERE ctid = ANY (ARRAY(SELECT l.ctid FROM unnest(CAST(:k AS integer[])) AS x(k) "
                                   "CROSS JOIN LATERAL (SELECT t.ctid FROM %1 t WHERE t.codigo = x.k OFFSET 0) l))")
                        .arg(QLatin1String(tabela)),
                    pc);
        executa(QStringLiteral("INSERT INTO %1 (codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, posicao, "
                                   "dtstatus, codvinculado, codfil, veratu%2) SELECT c, e, s, n, d, r, v, '', u, 'F', %3, k, f, '01'%4 "
                                   "FROM unnest(CAST(:c AS integer[]), CAST(:e AS text[]), CAST(:s AS text[]), CAST(:n AS numeric[]), "
                                   "CAST(:d AS timestamp[]), CAST(:r AS numeric[]), CAST(:v AS numeric[]), CAST(:u AS numeric[]), "
                                   "CAST(:k AS integer[]), CAST(:f AS numeric[])%5) AS x(c, e, s, n, d, r, v, u, k, f%6)")
                        .arg(QLatin1String(l->cabeca), entrada ? QStringLiteral(", dtentrada") : QString(), Dados().dialeto().agora(),
                             entrada ? QStringLiteral(", de") : QString(),
                             entrada ? QStringLiteral(", CAST(:de AS timestamp[])") : QString(), entrada ? QStringLiteral(", de") : QString()),
                cabecas);
        if (totais == 0) continue;
        executa(QStringLiteral("INSERT INTO %1 (codigo, codfisco, %2, basecalc, aliq, tributado, isento, outros, ipi, tipoop) "
                                   "SELECT * , '' FROM unnest(CAST(:c AS integer[]), CAST(:f AS integer[]), CAST(:t AS text[]), "
                                   "CAST(:b AS numeric[]), CAST(:a AS numeric[]), CAST(:tr AS numeric[]), CAST(:i AS numeric[]), "
                                   "CAST(:o AS numeric[]), CAST(:ip AS numeric[]))")
                        .arg(QLatin1String(l->linhas), QLatin1String(l->colunaImposto)),
                    {{QStringLiteral("c"), tc.texto()},
                     {QStringLiteral("f"), tf.texto()},
                     {QStringLiteral("t"), tt.texto()},
                     {QStringLiteral("b"), tb.texto()},
                     {QStringLiteral("a"), ta.texto()},
                     {QStringLiteral("tr"), ttr.texto()},
                     {QStringLiteral("i"), ti.texto()},
                     {QStringLiteral("o"), to.texto()},
                     {QStringLiteral("ip"), tip.texto()}});
    }
    return comandos;
}

// The batch in a few statements per table, in the order a document writes
// them (the documents touch different rows).
void gravaJuntas(const QVector<EscritaAdiada> &adiadas)
{
    if (Dados().motor() == Motor::PostgreSQL) {
        for (const auto &c : comandosJuntasPg(adiadas)) SQL_Executa(c.first, c.second, true, 60);
        return;
    }
    // the purchases' item lines: per code and CFOP, the purchases with the
    // same products in one statement, the others 100 to a statement
    QMap<std::pair<int, int>, QMap<QString, QStringList>> porLista;   // -> products -> purchases
    for (const auto &a : adiadas)
        for (auto g = a.grupos.cbegin(); g != a.grupos.cend(); ++g)
            porLista[g.key()][g.value().join(u',')] << QString::number(a.documento);
    for (auto par = porLista.cbegin(); par != porLista.cend(); ++par) {
        const ParametrosSql p{{QStringLiteral("r"), QString::number(par.key().first)}, {QStringLiteral("c"), par.key().second}};
        const QString atualiza = QStringLiteral("UPDATE icompra SET codre = :r, cfop_dest = :c WHERE ");
        QStringList sozinhas;
        for (auto l = par.value().cbegin(); l != par.value().cend(); ++l) {
            if (l.value().size() == 1) {
                sozinhas << QStringLiteral("(codigo = %1 AND codprod IN (%2))").arg(l.value().first(), l.key());
                continue;
            }
            for (qsizetype i = 0; i < l.value().size(); i += 500)
                SQL_Executa(atualiza + QStringLiteral("codigo IN (%1) AND codprod IN (%2)").arg(l.value().mid(i, 500).join(u','), l.key()),
                            p, true, 60);
        }
        for (qsizetype i = 0; i < sozinhas.size(); i += 100)
            SQL_Executa(atualiza + sozinhas.mid(i, 100).join(QStringLiteral(" OR ")), p, true, 60);
    }

    const QString agora = Dados().dialeto().agora();
    for (const Livro *l : {&livroEntrada, &livroSaida}) {
        const bool entrada = l == &livroEntrada;
        QVector<const EscritaAdiada *> doLivro;
        for (const auto &a : adiadas)
            if (a.entrada == entrada) doLivro << &a;
        if (doLivro.isEmpty()) continue;
        for (qsizetype i = 0; i < doLivro.size(); i += 500) {
            QList<int> chaves;
            for (qsizetype k = i; k < std::min(doLivro.size(), i + 500); ++k) chaves << doLivro[k]->codigo;
            SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo IN (%2)").arg(QLatin1String(l->cabeca), listaCodigos(chaves)), true, 60);
            SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE codigo IN (%2)").arg(QLatin1String(l->linhas), listaCodigos(chaves)), true, 60);
        }
        // the heads, 50 to a statement
        for (qsizetype i = 0; i < doLivro.size(); i += 50) {
            QStringList valores;
            ParametrosSql p;
            for (qsizetype k = i; k < std::min(doLivro.size(), i + 50); ++k) {
                const EscritaAdiada &a = *doLivro[k];
                const tEscrit_Registro &r = a.registro;
                const QString n = QString::number(k - i);
                valores << QStringLiteral("(:c%1, :e%1, :s%1, :n%1, :d%1, :r%1, :v%1, '', :u%1, 'F', %2, :k%1, :f%1, '01'%3)")
                               .arg(n, agora, entrada ? QStringLiteral(", :de") + n : QString());
                p << ParametroSql{QStringLiteral("c") + n, a.codigo} << ParametroSql{QStringLiteral("e") + n, r.especie}
                  << ParametroSql{QStringLiteral("s") + n, r.serie} << ParametroSql{QStringLiteral("n") + n, a.numero}
                  << ParametroSql{QStringLiteral("d") + n, dataSemHora(r.dtEmissao)} << ParametroSql{QStringLiteral("r") + n, r.resp.codigo}
                  << ParametroSql{QStringLiteral("v") + n, m(r.vContabil)} << ParametroSql{QStringLiteral("u") + n, SessaoAtual().codUsuario}
                  << ParametroSql{QStringLiteral("k") + n, a.documento} << ParametroSql{QStringLiteral("f") + n, r.filial.GetCodigo()};
                if (entrada) p << ParametroSql{QStringLiteral("de") + n, dataSemHora(r.dtEntrada)};
            }
            SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, especie, serie, numero, dtemissao, resp, vcontabil, obs, useratu, posicao, "
                                       "dtstatus, codvinculado, codfil, veratu%2) VALUES ")
                                .arg(QLatin1String(l->cabeca), entrada ? QStringLiteral(", dtentrada") : QString()) +
                            valores.join(u','),
                        p, true, 60);
        }
        // their totals, 100 to a statement
        QStringList valores;
        ParametrosSql p;
        const auto gravaTotais = [&] {
            if (valores.isEmpty()) return;
            SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, codfisco, %2, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES ")
                                .arg(QLatin1String(l->linhas), QLatin1String(l->colunaImposto)) +
                            valores.join(u','),
                        p, true, 60);
            valores.clear();
            p.clear();
        };
        for (const EscritaAdiada *a : doLivro)
            for (const auto &t : a->registro.totalizadores) {
                const QString n = QString::number(valores.size());
                valores << QStringLiteral("(:c%1, :f%1, :t%1, :b%1, :a%1, :tr%1, :i%1, :o%1, :ip%1, '')").arg(n);
                p << ParametroSql{QStringLiteral("c") + n, a->codigo} << ParametroSql{QStringLiteral("f") + n, t.codfisco}
                  << ParametroSql{QStringLiteral("t") + n, t.tipoAliq} << ParametroSql{QStringLiteral("b") + n, m(t.baseCalc)}
                  << ParametroSql{QStringLiteral("a") + n, m(t.aliq)} << ParametroSql{QStringLiteral("tr") + n, m(t.tributado)}
                  << ParametroSql{QStringLiteral("i") + n, m(t.isento)} << ParametroSql{QStringLiteral("o") + n, m(t.outros)}
                  << ParametroSql{QStringLiteral("ip") + n, m(t.ipi)};
                if (valores.size() == 100) gravaTotais();
            }
        gravaTotais();
    }
}

// One waiting document as it would have been written on its own.
void gravaSozinha(const EscritaAdiada &a)
{
    TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
    const Livro &l = a.entrada ? livroEntrada : livroSaida;
    if (a.entrada) atualizaItensCompra(a.documento, a.grupos);
    apagaRegistro(l, a.codigo);
    insereRegistro(l, a.codigo, a.numero, QStringLiteral("F"), a.documento, a.registro);
    t.Confirma();
}

// A batch written again document by document (after it failed): those
// before the failing document are kept, and neither it nor any document
// after it is written (those waiting for the next batch are dropped).
void gravaUmaAUma(const QVector<EscritaAdiada> &adiadas)
{
    try {
        for (const auto &a : adiadas) gravaSozinha(a);
    } catch (...) {
        emLotes().adiadas.clear();
        emLotes().documentos.clear();
        throw;
    }
}

// Writes the waiting documents (see EscritaEmLotes). On PostgreSQL the
// batch goes without waiting for its end: the next documents are read
// meanwhile, and its end is read before the next statement (a batch that
// failed is written again then, document by document).
void gravaAdiadas()
{
    EscritaEmLotes &e = emLotes();
    if (e.adiadas.isEmpty()) return;
    const QVector<EscritaAdiada> adiadas = std::move(e.adiadas);
    e.adiadas.clear();
    e.documentos.clear();
    if (Dados().motor() == Motor::PostgreSQL &&
        SQL_EnviaSemEsperar(Dados(), comandosJuntasPg(adiadas), [adiadas] { gravaUmaAUma(adiadas); }))
        return;
    bool gravou = false;
    try {
        TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
        gravaJuntas(adiadas);
        t.Confirma();
        gravou = true;
    } catch (const ESqlErro &) {
    }
    if (!gravou) gravaUmaAUma(adiadas);
}

// The waiting documents written and the end of the last batch read.
void gravaTodas()
{
    gravaAdiadas();
    SQL_TerminaEnvio(Dados());
}

// The batch is written once it holds this many documents (on PostgreSQL,
// where each statement is a round trip to the server, more).
int documentosPorLote() { return Dados().motor() == Motor::PostgreSQL ? 1000 : 200; }

}  // namespace

bool EscriturarEntrada(int compra)
{
    if (podeAdiar(true, compra)) {
        CarregaCompra(compra);
        const tEscrit_Registro &r = escritRegistro();
        GruposItens grupos = gruposDosItens(r);
        tiraItensGravados(compra, grupos);
        adia(true, compra, r.numero % 1000000, grupos);
        if (emLotes().adiadas.size() >= documentosPorLote()) gravaAdiadas();
        return true;
    }
    gravaAdiadas();

    TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
    {
        // one document's accounts and branch read once (a period run keeps its own)
        std::optional<LembraDuranteORun> lembra;
        if (!memoria().ativa) lembra.emplace();
        CarregaCompra(compra);
    }
    const tEscrit_Registro &r = escritRegistro();
    // each product's lines take its last item's code and CFOP: one UPDATE
    // per distinct pair, for all its products
    atualizaItensCompra(compra, gruposDosItens(r));
    const int codigo = chaveReposta(livroEntrada, QStringLiteral("SELECT MIN(codigo) FROM fc_rege WHERE codvinculado = :c"),
                                    {{QStringLiteral("c"), compra}}, &memoria().chavesEntrada, compra);
    insereRegistro(livroEntrada, codigo, r.numero % 1000000, QStringLiteral("F"), compra);

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT fc_regfrete FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), compra}}, &q, 60);
    const int frete = q.Eof() ? 0 : q.Fields(0).AsInteger();
    if (frete > 0) {
        Currency materiaPrima;
        for (const auto &it : r.itens)
            if (it.tipo == QLatin1String("01")) materiaPrima += it.quant * it.unitario;
        const bool mesmoEstado = r.resp.uf.trimmed() == r.filial.GetCidade().GetUF().trimmed();
        const int cfop = (mesmoEstado ? 1000 : 2000) + (materiaPrima > Currency() ? 352 : 353);
        SQL_Executa(QStringLiteral("UPDATE fc_regei SET codfisco = :c WHERE codigo = :f"),
                    {{QStringLiteral("c"), cfop}, {QStringLiteral("f"), frete}}, true, 60);
    }
    t.Confirma();
    return true;
}

bool EscriturarNFe(int nota)
{
    const bool adiavel = podeAdiar(false, nota);
    if (!adiavel) gravaAdiadas();
    std::optional<TransacaoSql> t;
    if (!adiavel) t.emplace(TransacaoSql::Aninhamento::PontoDeSalvamento);
    CarregaNfe(nota);
    const tEscrit_Registro &r = escritRegistro();
    const QString busca = QStringLiteral("SELECT MIN(codigo) FROM fc_regs WHERE codvinculado = :c");
    const ParametrosSql p{{QStringLiteral("c"), nota}};
    const QString especie = r.especie.trimmed();
    const bool semRegistro =
        especie == QLatin1String("00") || (especie == QLatin1String("55") && r.situacao.trimmed() != QLatin1String("A"));
    if (adiavel && !semRegistro) {
        adia(false, nota, r.numero);
        if (emLotes().adiadas.size() >= documentosPorLote()) gravaAdiadas();
        return true;
    }
    if (adiavel) {
        gravaAdiadas();
        t.emplace(TransacaoSql::Aninhamento::PontoDeSalvamento);
    }
    if (semRegistro) {
        TQuery q;
        SQL_Consulta(busca, p, &q, 60);
        if (!q.Eof() && !q.Fields(0).IsNull()) apagaRegistro(livroSaida, q.Fields(0).AsInteger());
        t->Confirma();
        return true;
    }
    const int codigo = chaveReposta(livroSaida, busca, p, &memoria().chavesSaida, nota);
    insereRegistro(livroSaida, codigo, r.numero, QStringLiteral("F"), nota);
    t->Confirma();
    return true;
}

void EscriturarNFCe(int venda)
{
    TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
    if (!CarregaNfce(venda, true))
        throw std::runtime_error(QStringLiteral("Falha ao escriturar NFC-e Código %1.").arg(venda).toStdString());
    const tEscrit_Registro &r = escritRegistro();
    const int codigo = chaveReposta(livroSaida,
                                    QStringLiteral("SELECT MIN(codigo) FROM fc_regs WHERE especie = '65' AND codfil = :f AND "
                                                   "TRIM(serie) = :s AND numero = :n"),
                                    {{QStringLiteral("f"), SessaoAtual().codFilial},
                                     {QStringLiteral("s"), r.serie.trimmed()},
                                     {QStringLiteral("n"), r.numero}});
    insereRegistro(livroSaida, codigo, r.numero, r.posicao, 0);
    t.Confirma();
}

void AtualizaEscrituracaoPeriodo(const QDate &inicio, const QDate &fim)
{
    int filial = SessaoAtual().contribuinte.GetCodFilial();
    if (filial <= 0) filial = SessaoAtual().codFilial;
    const ParametrosSql p{{QStringLiteral("f"), filial},
                          {QStringLiteral("i"), QDateTime(inicio, QTime(0, 0))},
                          {QStringLiteral("t"), QDateTime(fim, QTime(23, 59, 59))}};

    // One transaction for the run; each writer holds a savepoint of its own,
    // so a failing document leaves no trace and stops the run, and those
    // before it are kept.
    TransacaoSql t;
    // PostgreSQL: the run's statements are not compiled just in time. The
    // planner's guesses for the books' tables, which the run itself fills,
    // put the line deletes and the items' updates over the cost where the
    // server compiles each statement, some 20 ms a statement, many times
    // the statement's own work; the setting goes back as it was at the end.
    QString jitAntes;
    if (Dados().motor() == Motor::PostgreSQL) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT current_setting('jit')"), &q, 60);
        jitAntes = q.Fields(0).AsString();
        SQL_Executa(QStringLiteral("SET LOCAL jit = off"), true, 60);
    }
    const auto confirma = [&] {
        if (!jitAntes.isEmpty()) SQL_Executa(QStringLiteral("SELECT set_config('jit', :v, true)"), {{QStringLiteral("v"), jitAntes}}, false, 60);
        t.Confirma();
    };
    // The period's documents in the order of their records, each with the
    // key of its record in its book (its first one; 0: none yet), read a
    // batch at a time (each book's records after the last one read), each
    // batch's heads and items read in lots and its records written before
    // the next is read: a run holds one batch, whatever the period's size.
    const auto porLivro = [](const char *livro, const QString &condicao) {
        // the records walked in their keys' order from the last one read,
        // stopping at the batch (no grouping, which would read them all)
        return QStringLiteral("SELECT r.codvinculado, (SELECT MIN(x.codigo) FROM %1 x WHERE x.codvinculado = r.codvinculado), r.codigo "
                              "FROM %1 r WHERE %2 AND r.codigo > :depois ORDER BY r.codigo LIMIT %3")
            .arg(QLatin1String(livro), condicao)
            .arg(DocumentosPorLeituraEscrituracao);
    };
    const QString deEntradas = porLivro("fc_rege", QStringLiteral("r.posicao = 'F' AND r.codfil = :f AND r.dtentrada BETWEEN :i AND :t "
                                                                  "AND COALESCE(r.veratu, '') <> '01'"));
    const QString deNotas = porLivro("fc_regs", QStringLiteral("r.posicao = 'F' AND r.codfil = :f AND r.dtemissao BETWEEN :i AND :t AND "
                                                               "COALESCE(r.serie, '') <> 'ECF' AND COALESCE(r.veratu, '') <> '01'"));
    std::optional<LembraDuranteORun> lembra;
    // a batch's lots and its waiting records, kept until the next batch (a
    // failure writes the documents before the failing one)
    std::optional<tEscritLotePeriodo> lotes;
    std::optional<EscreveEmLotesDuranteORun> emLote;
    // One batch of one book: false when it was empty.
    const auto lote_ = [&](bool entrada, qlonglong &depois) {
        tLinhasSql q;
        ParametrosSql pq = p;
        pq.append({QStringLiteral("depois"), depois});
        SQL_ConsultaLinhas(entrada ? deEntradas : deNotas, pq, q);
        emLote.reset();
        lotes.reset();
        if (q.Linhas() == 0) return false;
        depois = q.Inteiro(q.Linhas() - 1, 2);
        QVector<int> codigos;
        QHash<int, int> chaves;
        for (int l = 0; l < q.Linhas(); ++l) {
            const int c = int(q.Inteiro(l, 0));
            if (c > 0) codigos << c;
            chaves.insert(c, q.Nulo(l, 1) ? 0 : int(q.Inteiro(l, 1)));
        }
        q = tLinhasSql();
        if (!lembra) lembra.emplace();
        memoria().chavesEntrada.clear();
        memoria().chavesSaida.clear();
        memoria().fretes.clear();
        (entrada ? memoria().chavesEntrada : memoria().chavesSaida) = std::move(chaves);
        // Many documents: their heads and items read in the batch's lots
        // (unless the caller holds lots of its own), their records written
        // in batches, the purchases' freight records read at once.
        if (!lote().ativo && codigos.size() >= 50) {
            const QVector<int> nenhum;
            lotes.emplace(filial, inicio, fim, entrada ? &codigos : &nenhum, entrada ? &nenhum : &codigos);
            emLote.emplace();
            // the freight record of each purchase of the lot (one outside it
            // is written on its own)
            const tLinhasSql &compras = lote().compra.linhas;
            if (const int c = compras.Coluna(QStringLiteral("fc_regfrete")); c >= 0)
                for (int l = 0; l < compras.Linhas(); ++l) memoria().fretes.insert(int(compras.Inteiro(l, 0)), int(compras.Inteiro(l, c)));
            // the accounts of the notes' CFOPs worked out now: a read while a
            // batch is on its way to the server waits for it
            const tLinhasSql &itens = lote().nfeItens.linhas;
            if (const int c = itens.Coluna(QStringLiteral("cfop")); c >= 0) {
                QSet<int> vistos;
                for (int l = 0; l < itens.Linhas(); ++l)
                    if (const int cfop = int(itens.Moeda(l, c).toInt()); !vistos.contains(cfop)) {
                        vistos.insert(cfop);
                        contaDoItem(cfop, filial);
                    }
            }
        }
        for (int c : codigos) {
            if (entrada) EscriturarEntrada(c);
            else EscriturarNFe(c);
        }
        gravaTodas();
        return true;
    };
    try {
        qlonglong depois = std::numeric_limits<int>::min();
        while (lote_(true, depois)) {
        }
        depois = std::numeric_limits<int>::min();
        while (lote_(false, depois)) {
        }
        gravaTodas();
    } catch (...) {
        // the documents before the failing one are kept
        try {
            gravaTodas();
        } catch (...) {
            confirma();
            throw;
        }
        confirma();
        throw;
    }
    confirma();
}
