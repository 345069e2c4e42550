/*
 * Reads an NF-e in the bar-separated text format, rebuilds it as XML and lists what is wrong with
 * it. Each line is checked against the layout table, and its fields are put into a tree whose
 * element names and order come from the official schema. When the lines are sound, the access key
 * is computed and written into the tree, the totals are compared with the items, and the tree is
 * written out; ErrosNFeTxt then validates the result against the schema. The table and the schema
 * are loaded once and shared by all readings, and a fault in either ends the program, while faults
 * of the text are gathered as messages.
 */
#include "LeitorNFeTxt.h"

#include "ValidacaoXsd.h"

#include "bank_slips/BolTexto.h"
#include "frame/core/Currency.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// ---- layout table ----------------------------------------------------------------------------------

// The cells of a table row, "\|" kept as a bar inside a cell.
QStringList celulas(const QString &linha)
{
    // A cell is stored only when its closing bar is reached, so text after the last bar is
    // dropped. A row such as | a | b\|c | gives the cells a and b|c.
    QStringList r;
    QString atual;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha[i] == QLatin1Char('\\') && i + 1 < linha.size() && linha[i + 1] == QLatin1Char('|')) {
            atual += QLatin1Char('|');
            ++i;
        } else if (linha[i] == QLatin1Char('|')) {
            r << atual.trimmed();
            atual.clear();
        } else {
            atual += linha[i];
        }
    }
    return r.mid(1);  // the text before the first bar
}

// "22: a|b|c" or "23 fields: a|b|c" → the names.
QStringList lista(const QString &texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char(':'));
    // Only the first word before the colon is the count, so "23 fields" gives 23. An empty text
    // gives 0 and no names, which agree, and the result is an empty list.
    const int n = texto.left(p).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
    QStringList nomes;
    for (const QString &c : texto.mid(p + 1).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QString nome = c.trimmed();
        // Names written with a space in the table take an underscore, so they can be compared with
        // element names.
        nome.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!nome.isEmpty()) nomes << nome;
    }
    // The count guards against a name lost or split while editing the table. It is fatal because
    // lines are matched by their number of fields, and a wrong list would blame good files.
    if (nomes.size() != n) qFatal("tabela do leiaute: lista de %d campos com %d nomes: %s", n, int(nomes.size()), qPrintable(texto));
    return nomes;
}

// ---- schema ----------------------------------------------------------------------------------------

// One element a complex type may hold: its position in the type's content,
// whether it may be left out, the group of fields that is left out
// together, and the complex type of its own content (null for a value).
struct Declaracao
{
    QString nome;
    int ordem = 0;
    bool opcional = false;
    const xmlNode *grupo = nullptr;  // nearest optional particle around it (itself when optional)
    const xmlNode *tipo = nullptr;
};

// Owns the parsed schema document. The nodes handed out, and those kept in the maps, belong to it
// and are valid only while it lives; copying the object would free the document twice.
class Esquema
{
public:
    Esquema()
    {
        // The environment variable wins only if its folder exists; otherwise the folder fixed at
        // build time is used.
        QString dir = qEnvironmentVariable("ORVAN_SCHEMAS_DIR");
        if (dir.isEmpty() || !QDir(dir).exists()) dir = QStringLiteral(NFE_SCHEMAS_DIR);
        const QByteArray caminho = QDir(dir).filePath(QStringLiteral("nfe-4.00/leiauteNFe_v4.00.xsd")).toLocal8Bit();
        doc_ = xmlReadFile(caminho.constData(), nullptr, XML_PARSE_NONET);
        if (!doc_) qFatal("esquema não lido: %s", caminho.constData());
        // Only the named types at the top level are indexed. Types written inside an element are
        // found when that element is read.
        for (const xmlNode *n = xmlDocGetRootElement(doc_)->children; n; n = n->next)
            if (eh(n, "complexType")) tipos_.insert(atributo(n, "name"), n);
    }
    ~Esquema() { xmlFreeDoc(doc_); }

    // Null for a name that is not a complex type of this file, which the callers take as a plain
    // value.
    const xmlNode *tipo(const QString &nome) const { return tipos_.value(nome); }
    // The elements of a complex type in schema order.
    const QList<Declaracao> &elementos(const xmlNode *tipo)
    {
        // node-based map: the declarations the document tree points to stay put
        auto i = cache_.find(tipo);
        if (i != cache_.end()) return i->second;
        QList<Declaracao> r;
        // One level only: the content of a child element is read when that child's own type is
        // asked for, so types that contain themselves cause no endless recursion.
        coleta(tipo, nullptr, r);
        return cache_.emplace(tipo, std::move(r)).first->second;
    }

    static bool eh(const xmlNode *n, const char *nome)
    {
        // libxml keeps the namespace prefix out of the name, so xs:element compares equal to
        // element.
        return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0;
    }
    static QString atributo(const xmlNode *n, const char *nome)
    {
        // xmlGetProp returns a copy that the caller must free. A missing attribute gives an empty
        // string.
        xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome));
        const QString r = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
        xmlFree(v);
        return r;
    }

private:
    // Flattens nested sequences and choices into one list. The branches of a choice get successive
    // positions, which is enough for ordering because a valid document uses one of them.
    void coleta(const xmlNode *no, const xmlNode *grupo, QList<Declaracao> &r)
    {
        for (const xmlNode *n = no->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const bool opcional = atributo(n, "minOccurs") == QLatin1String("0");
            // The innermost optional particle wins. In an optional sequence of three required
            // fields, all three carry that sequence as their group and so can only leave together;
            // an optional field inside it is a group by itself.
            const xmlNode *g = opcional ? n : grupo;
            if (eh(n, "element")) {
                Declaracao d;
                d.nome = atributo(n, "name");
                // The position is the number of elements collected so far, counted across the
                // nested particles and not restarted in each.
                d.ordem = int(r.size());
                d.opcional = opcional;
                d.grupo = g;
                for (const xmlNode *c = n->children; c; c = c->next)
                    if (eh(c, "complexType")) d.tipo = c;
                // A type written inside the element comes first, then the named one. Simple types
                // are not in the index, so their elements keep a null type and are treated as
                // values.
                if (!d.tipo) d.tipo = tipos_.value(atributo(n, "type"));
                r << d;
            } else if (eh(n, "sequence") || eh(n, "choice") || eh(n, "all") || eh(n, "complexType")) {
                coleta(n, g, r);
            }
        }
    }

    xmlDocPtr doc_ = nullptr;
    QHash<QString, const xmlNode *> tipos_;
    std::unordered_map<const xmlNode *, const QList<Declaracao>> cache_;
};

Esquema &esquema()
{
    // Built on first use and kept until the program ends, so the pointers into the schema held by
    // the trees do not dangle.
    static Esquema e;
    return e;
}

// ---- document tree ---------------------------------------------------------------------------------

struct No
{
    QString nome, texto;
    QList<QPair<QString, QString>> atributos;
    const Declaracao *decl = nullptr;  // null for the root
    const xmlNode *tipo = nullptr;
    // Held by pointer so that a node keeps its address when the vector grows; item_ and the groups
    // being filled rely on that.
    std::vector<std::unique_ptr<No>> filhos;

    No *filho(const QString &n) const
    {
        // Searches from the end, so with repeated elements the one opened last is found. The name
        // must match exactly, in the schema's spelling.
        for (auto i = filhos.rbegin(); i != filhos.rend(); ++i)
            if ((*i)->nome == n) return i->get();
        return nullptr;
    }
    QString valor(const QString &n) const
    {
        const No *f = filho(n);
        return f ? f->texto : QString();
    }
};

bool zero(const QString &v)
{
    // True for 0, 00 and 0.00. An empty text, a sign or any other character makes it false.
    static const QRegularExpression re(QStringLiteral("^0+(\\.0+)?$"));
    return re.match(v).hasMatch();
}

// Empty or unreadable text counts as zero, so an absent field adds nothing to a sum.
Currency moeda(const QString &v) { return Currency::fromDecimalText(v).value_or(Currency()); }

// Where the fields of a record go: a path under infNFe (or under the item
// opened by the last H line, for paths beginning "det/"); "+x" opens a new
// x for each line. `cartao` fields go into the card group of a payment.
struct Destino
{
    // Not a copy: the text must live as long as the table, which holds for literals and for the
    // paths built below.
    const char *caminho;
    QStringList cartao = {};
};

const QHash<QString, Destino> &destinos()
{
    static const QHash<QString, Destino> d = [] {
        QHash<QString, Destino> h;
        auto poe = [&](const char *tags, const char *caminho) {
            for (const QString &t : QString::fromLatin1(tags).split(QLatin1Char(' '))) h.insert(t, {caminho});
        };
        poe("B", "ide");
        poe("B13 BA02", "ide/+NFref");
        // The new reference and its inner group are opened together by the same line.
        poe("BA03", "ide/+NFref/refNF");
        poe("B20j BA20", "ide/+NFref/refECF");
        poe("C C02 C02a", "emit");
        poe("C05", "emit/enderEmit");
        poe("E E02 E03 E03a", "dest");
        poe("E05", "dest/enderDest");
        poe("F F02 F02a", "retirada");
        poe("G G02 G02a", "entrega");
        poe("I I05c", "det/prod");
        poe("LA", "det/prod/comb");
        poe("M", "det/imposto");
        poe("N", "det/imposto/ICMS");
        const char *icms[][2] = {{"N02", "ICMS00"},    {"N03", "ICMS10"},    {"N04", "ICMS20"},    {"N05", "ICMS30"},
                                 {"N06", "ICMS40"},    {"N07", "ICMS51"},    {"N08", "ICMS60"},    {"N09", "ICMS70"},
                                 {"N10", "ICMS90"},    {"N10a", "ICMSPart"}, {"N10b", "ICMSST"},   {"N10c", "ICMSSN101"},
                                 {"N10d", "ICMSSN102"}, {"N10e", "ICMSSN201"}, {"N10f", "ICMSSN202"}, {"N10g", "ICMSSN500"},
                                 {"N10h", "ICMSSN900"}};
        // Keeps the joined paths alive, since the table stores only pointers to their characters.
        // The list may grow and move its entries, but the character data of each stays where it
        // is.
        static QList<QByteArray> caminhos;
        for (const auto &g : icms) {
            caminhos << QByteArray("det/imposto/ICMS/") + g[1];
            h.insert(QString::fromLatin1(g[0]), {caminhos.last().constData()});
        }
        poe("NA", "det/imposto/ICMSUFDest");
        poe("O", "det/imposto/IPI");
        // Several records feed the same group: the first line opens it and the following ones add
        // their fields to it.
        poe("O07 O10 O11", "det/imposto/IPI/IPITrib");
        poe("O08", "det/imposto/IPI/IPINT");
        poe("Q", "det/imposto/PIS");
        poe("Q02", "det/imposto/PIS/PISAliq");
        poe("Q03", "det/imposto/PIS/PISQtde");
        poe("Q04", "det/imposto/PIS/PISNT");
        poe("Q05 Q07 Q10", "det/imposto/PIS/PISOutr");
        poe("S", "det/imposto/COFINS");
        poe("S02", "det/imposto/COFINS/COFINSAliq");
        poe("S03", "det/imposto/COFINS/COFINSQtde");
        poe("S04", "det/imposto/COFINS/COFINSNT");
        poe("S05 S07 S09", "det/imposto/COFINS/COFINSOutr");
        poe("W", "total");
        poe("W02", "total/ICMSTot");
        poe("X", "transp");
        poe("X03 X04 X05", "transp/transporta");
        poe("X18", "transp/veicTransp");
        poe("X26", "transp/+vol");
        poe("Y", "cobr");
        poe("Y02", "cobr/fat");
        poe("Y07", "cobr/+dup");
        // The payment itself is repeated per line, and the four names listed go one level deeper,
        // into its card group.
        h.insert(QStringLiteral("YA"), {"pag/+detPag", {"CNPJ", "tBand", "cAut", "tpIntegra"}});
        poe("YA09", "pag");
        poe("Z", "infAdic");
        return h;
    }();
    return d;
}

// State builds up while reading: the tree, the current item and the errors. An object serves for
// one note only.
class Leitor
{
public:
    tNFeLida le(const QByteArray &bytes)
    {
        raiz_.nome = QStringLiteral("infNFe");
        raiz_.tipo = tipoInfNFe();
        QString texto = DeWindows1252(bytes);
        // The last line break is removed, as splitting on it would produce an empty extra line,
        // reported for its missing bar.
        if (texto.endsWith(QStringLiteral("\r\n"))) texto.chop(2);
        int n = 0;
        for (const QString &linha : texto.split(QStringLiteral("\r\n"))) linhaTxt(++n, linha);
        // Stops at faulty lines: a key or totals taken from a partly filled tree would only add
        // misleading errors.
        if (!erros_.isEmpty()) return {QString(), QString(), erros_};
        // Has to come before the writing, because it also fills cNF, cDV and the Id in the tree.
        const QString chave = chaveDeAcesso();
        conferirTotais();
        QString xml = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
        escreve(raiz_, xml);
        xml += QStringLiteral("</NFe>");
        // Errors of the key or the totals still come with the XML, so the caller can go on to the
        // schema check.
        return {xml, chave, erros_};
    }

private:
    static const xmlNode *tipoInfNFe()
    {
        for (const Declaracao &d : esquema().elementos(esquema().tipo(QStringLiteral("TNFe"))))
            if (d.nome == QLatin1String("infNFe")) return d.tipo;
        qFatal("infNFe fora do esquema");
    }

    void erro(int linha, const QString &t) { erros_ << QStringLiteral("linha %1: %2").arg(linha).arg(t); }

    // A new child `nome` of `pai`, placed by the schema.
    No *novo(No *pai, const QString &nome, int linha)
    {
        // Letter case is ignored when matching, but the node takes the schema's spelling. A name
        // the type does not have is reported and gives null, which callers must check.
        for (const Declaracao &d : esquema().elementos(pai->tipo)) {
            if (d.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
            auto f = std::make_unique<No>();
            f->nome = d.nome;
            // Points into the schema's cached list, which is not changed after it is stored.
            f->decl = &d;
            f->tipo = d.tipo;
            pai->filhos.push_back(std::move(f));
            return pai->filhos.back().get();
        }
        erro(linha, QStringLiteral("%1 não tem elemento %2").arg(pai->nome, nome));
        return nullptr;
    }
    No *obtem(No *pai, const QString &nome, int linha)
    {
        // Reuses the child if it is there, so successive lines can fill one group; novo is what
        // repeated elements need.
        for (const auto &f : pai->filhos)
            if (f->nome.compare(nome, Qt::CaseInsensitive) == 0) return f.get();
        return novo(pai, nome, linha);
    }

    void linhaTxt(int n, const QString &linha)
    {
        // The closing bar is required, as without it the last field could have been cut. X|1||,
        // for instance, is tag X with two fields, the second one empty.
        if (!linha.endsWith(QLatin1Char('|'))) return erro(n, QStringLiteral("sem o | final: ") + linha);
        QStringList campos = linha.chopped(1).split(QLatin1Char('|'));
        const QString tag = campos.takeFirst();
        const QList<QStringList> listas = LeiauteNFeTxt().value(tag);
        if (listas.isEmpty()) return erro(n, QStringLiteral("registro fora do leiaute: ") + linha);
        // A record may have several accepted field lists, and the number of fields alone picks
        // one. If two lists had the same length, the first would be used.
        const auto l = std::find_if(listas.begin(), listas.end(), [&](const QStringList &x) { return x.size() == campos.size(); });
        if (l == listas.end())
            return erro(n, QStringLiteral("%1 com %2 campos, que o leiaute não aceita: %3").arg(tag).arg(campos.size()).arg(linha));
        if (tag == QLatin1String("NOTA FISCAL")) return;
        if (tag == QLatin1String("A")) {
            raiz_.atributos = {{QStringLiteral("versao"), campos[0]}};
            idInformado_ = campos[1];
            return;
        }
        if (tag == QLatin1String("H")) {
            // From here on, the records with a det/ path go to this item, until the next H line
            // opens another.
            item_ = novo(&raiz_, QStringLiteral("det"), n);
            item_->atributos = {{QStringLiteral("nItem"), campos[0]}};
            if (!campos[1].trimmed().isEmpty()) novo(item_, QStringLiteral("infAdProd"), n)->texto = campos[1].trimmed();
            return;
        }
        const auto d = destinos().find(tag);
        if (d == destinos().end()) return erro(n, QStringLiteral("registro sem destino no leitor: ") + tag);
        No *alvo = nullptr;  // made on the first value, so a line of empty fields adds nothing
        auto destino = [&]() -> No * {
            if (alvo) return alvo;
            QStringList caminho = QString::fromLatin1(d->caminho).split(QLatin1Char('/'));
            No *no = &raiz_;
            if (caminho.first() == QLatin1String("det")) {
                // An item record before the first H line has nowhere to go; the line is reported
                // and abandoned.
                if (!item_) {
                    erro(n, QStringLiteral("item sem linha H"));
                    return nullptr;
                }
                no = item_;
                caminho.removeFirst();
            }
            for (const QString &p : caminho) {
                // A + step opens a new element, any other step reuses the existing one. The result
                // is remembered in alvo, so the fields of one line share a single new element.
                no = p.startsWith(QLatin1Char('+')) ? novo(no, p.mid(1), n) : obtem(no, p, n);
                if (!no) return nullptr;
            }
            return alvo = no;
        };
        for (qsizetype i = 0; i < campos.size(); ++i) {
            const QString nome = (*l)[i];
            QString v = campos[i].trimmed();
            // An empty barcode is not left out: the schema's element is filled with the text
            // prescribed for products without one.
            if (v.isEmpty() && nome.startsWith(QLatin1String("cEAN"), Qt::CaseInsensitive)) v = QStringLiteral("SEM GTIN");
            // The group is resolved before the field is looked at, because its schema type is
            // needed to check the name even when the field is empty.
            No *no = destino();
            if (!no) return;
            if (d->cartao.contains(nome)) {
                // Tested before the card group is obtained, so a payment without card data gets no
                // empty card element.
                if (v.isEmpty()) continue;
                no = obtem(no, QStringLiteral("card"), n);
                if (!no) return;
            }
            // every field has its element, filled or not
            const QList<Declaracao> &decl = esquema().elementos(no->tipo);
            if (std::none_of(decl.begin(), decl.end(), [&](const Declaracao &x) { return x.nome.compare(nome, Qt::CaseInsensitive) == 0; }))
                return erro(n, QStringLiteral("campo %1 de %2 sem elemento em %3").arg(nome, tag, no->nome));
            if (v.isEmpty()) continue;
            No *f = obtem(no, nome, n);
            if (f) f->texto = v;  // a field repeated in a later line of the group keeps the later value
        }
        // Done once the whole line is in, since a group may only be judged with all its values
        // present.
        if (alvo) descartaZeros(alvo);
    }

    // A group the schema lets out is left out when all its values are zero.
    static void descartaZeros(No *no)
    {
        // A group starts as all zero and loses that on its first other value. Three fields of one
        // optional sequence at 0.00 are removed; with one of them at 5.00 all three stay, as the
        // schema does not accept part of the sequence. Required fields have no group and are kept
        // even at zero.
        QHash<const xmlNode *, bool> soZeros;
        for (const auto &f : no->filhos)
            if (!f->tipo && f->decl->grupo) soZeros[f->decl->grupo] = soZeros.value(f->decl->grupo, true) && zero(f->texto);
        std::erase_if(no->filhos, [&](const std::unique_ptr<No> &f) { return !f->tipo && f->decl->grupo && soZeros.value(f->decl->grupo); });
    }

    // cUF AAMM CNPJ mod serie nNF tpEmis cNF cDV, the check digit by weights 2 to 9 from the right.
    QString chaveDeAcesso()
    {
        No *ide = raiz_.filho(QStringLiteral("ide")), *emitente = raiz_.filho(QStringLiteral("emit"));
        if (!ide || !emitente) {
            erros_ << QStringLiteral("sem identificação ou emitente");
            return QString();
        }
        const QString dhEmi = ide->valor(QStringLiteral("dhEmi"));
        QString doc = emitente->valor(QStringLiteral("CNPJ"));
        if (doc.isEmpty()) doc = emitente->valor(QStringLiteral("CPF"));
        // When the file brings no code, it is number x 7919 + 13, cut to 8 digits: note 500 gives
        // 3959513, written 03959513. The same file thus yields the same key on every run.
        QString cNF = ide->valor(QStringLiteral("cNF"));
        // the service draws the code; a fixed one derived from the number here
        if (cNF.isEmpty()) cNF = QStringLiteral("%1").arg((ide->valor(QStringLiteral("nNF")).toLongLong() * 7919 + 13) % 100000000, 8, 10, QLatin1Char('0'));
        // An issue date starting 2026-12 gives 26 and 12. A CPF is shorter than the 14 places and
        // is filled with zeros on the left; series 1 becomes 001 and number 500 becomes 000000500.
        const QString base = ide->valor(QStringLiteral("cUF")) + dhEmi.mid(2, 2) + dhEmi.mid(5, 2) + doc.rightJustified(14, QLatin1Char('0')) +
                             ide->valor(QStringLiteral("mod")) + ide->valor(QStringLiteral("serie")).rightJustified(3, QLatin1Char('0')) +
                             ide->valor(QStringLiteral("nNF")).rightJustified(9, QLatin1Char('0')) + ide->valor(QStringLiteral("tpEmis")) + cNF;
        // Padding lengthens short fields but does not cut long ones, so this catches both a
        // missing field and an oversized one.
        if (base.size() != 43) {
            erros_ << QStringLiteral("chave de acesso sem 43 dígitos antes do DV: ") + base;
            return QString();
        }
        int soma = 0, peso = 2;
        // From the right the weights run 2, 3, up to 9 and start again at 2. With a remainder of 4
        // the digit is 11 - 4 = 7; remainders 0 and 1 would give 11 and 10, which are not single
        // digits, and become 0.
        for (qsizetype i = base.size() - 1; i >= 0; --i) {
            soma += base[i].digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        const QString dv = QString::number(resto < 2 ? 0 : 11 - resto);
        const QString informado = ide->valor(QStringLiteral("cDV"));
        if (!informado.isEmpty() && informado != dv) erros_ << QStringLiteral("cDV %1, o calculado é %2").arg(informado, dv);
        // 47 is NFe plus the 44 digits. An Id of another length is taken as not informed and is
        // not compared.
        if (idInformado_.size() == 47 && idInformado_ != QStringLiteral("NFe") + base + dv)
            erros_ << QStringLiteral("Id %1 não confere com a chave %2").arg(idInformado_, base + dv);
        obtem(ide, QStringLiteral("cNF"), 0)->texto = cNF;
        obtem(ide, QStringLiteral("cDV"), 0)->texto = dv;
        raiz_.atributos << qMakePair(QStringLiteral("Id"), QStringLiteral("NFe") + base + dv);
        return base + dv;
    }

    // The totals line against the sums of the items.
    void conferirTotais()
    {
        // Keyed by the name of the total, not of the item field. A name never summed reads as
        // zero.
        QMap<QString, Currency> s;
        auto soma = [&](const No *no, const char *campo, const char *total) {
            // A missing group is skipped here, so the calls below need not test for it.
            if (no) s[QString::fromLatin1(total)] += moeda(no->valor(QString::fromLatin1(campo)));
        };
        for (const auto &det : raiz_.filhos) {
            if (det->nome != QLatin1String("det")) continue;
            const No *prod = det->filho(QStringLiteral("prod")), *imp = det->filho(QStringLiteral("imposto"));
            // Only items marked to enter the total count their product value, while freight,
            // insurance, discount and other costs are added for every item.
            if (prod && prod->valor(QStringLiteral("indTot")) == QLatin1String("1")) soma(prod, "vProd", "vProd");
            for (const char *c : {"vFrete", "vSeg", "vDesc", "vOutro"}) soma(prod, c, c);
            if (!imp) continue;
            soma(imp, "vTotTrib", "vTotTrib");
            if (const No *icms = imp->filho(QStringLiteral("ICMS")))
                for (const auto &g : icms->filhos) {
                    // The sums are taken from whatever tax group the item has; fields that group
                    // lacks count as zero.
                    for (const char *c : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vFCPST", "vFCPSTRet"}) soma(g.get(), c, c);
                    // The one ICMS field whose total has a different name.
                    soma(g.get(), "vICMSST", "vST");
                }
            for (const char *c : {"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"}) soma(imp->filho(QStringLiteral("ICMSUFDest")), c, c);
            if (const No *ipi = imp->filho(QStringLiteral("IPI"))) soma(ipi->filho(QStringLiteral("IPITrib")), "vIPI", "vIPI");
            soma(imp->filho(QStringLiteral("II")), "vII", "vII");
            for (const char *g : {"PIS", "COFINS"})
                if (const No *t = imp->filho(QString::fromLatin1(g)))
                    for (const auto &f : t->filhos) soma(f.get(), (QByteArray("v") + g).constData(), (QByteArray("v") + g).constData());
            if (const No *dev = det->filho(QStringLiteral("impostoDevol")))
                if (const No *ipi = dev->filho(QStringLiteral("IPI"))) soma(ipi, "vIPIDevol", "vIPIDevol");
        }
        // Products less discount and relieved ICMS, plus the charges added on top. With products
        // 100, discount 10, freight 5 and IPI 3, the note must total 98.
        s[QStringLiteral("vNF")] = s.value(QStringLiteral("vProd")) - s.value(QStringLiteral("vDesc")) - s.value(QStringLiteral("vICMSDeson")) +
                                   s.value(QStringLiteral("vST")) + s.value(QStringLiteral("vFCPST")) + s.value(QStringLiteral("vFrete")) +
                                   s.value(QStringLiteral("vSeg")) + s.value(QStringLiteral("vOutro")) + s.value(QStringLiteral("vII")) +
                                   s.value(QStringLiteral("vIPI")) + s.value(QStringLiteral("vIPIDevol"));
        const No *total = raiz_.filho(QStringLiteral("total"));
        const No *tot = total ? total->filho(QStringLiteral("ICMSTot")) : nullptr;
        if (!tot) {
            erros_ << QStringLiteral("sem a linha W02");
            return;
        }
        // Goes through the fields the schema lists, not those the text brought: a total left out
        // is compared as zero and reported if the items sum to something. Names containing Mono
        // are not compared.
        for (const Declaracao &d : esquema().elementos(tot->tipo)) {
            if (d.tipo || d.nome.contains(QLatin1String("Mono"))) continue;
            const Currency escrito = moeda(tot->valor(d.nome));
            if (escrito != s.value(d.nome))
                erros_ << QStringLiteral("W02 %1 = %2, os itens somam %3").arg(d.nome, escrito.toDecimalText(2), s.value(d.nome).toDecimalText(2));
        }
    }

    static QString escapa(QString t)
    {
        // The ampersand goes first. Replaced last, it would also hit the entities just written,
        // turning < into &amp;lt;.
        return t.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"))
            .replace(QLatin1Char('>'), QStringLiteral("&gt;")).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    }

    static void escreve(const No &no, QString &xml)
    {
        xml += QLatin1Char('<') + no.nome;
        for (const auto &a : no.atributos) xml += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + escapa(a.second) + QLatin1Char('"');
        xml += QLatin1Char('>');
        std::vector<const No *> f;
        for (const auto &x : no.filhos) f.push_back(x.get());
        // Lines may fill a group in any order, so children are sorted by schema position. The sort
        // is stable to keep repeated elements, such as items and instalments, in the order of the
        // file. The root is the only node without a declaration and is never compared here.
        std::stable_sort(f.begin(), f.end(), [](const No *a, const No *b) { return a->decl->ordem < b->decl->ordem; });
        for (const No *x : f) escreve(*x, xml);
        xml += escapa(no.texto) + QStringLiteral("</") + no.nome + QLatin1Char('>');
    }

    No raiz_;
    // Points into the tree of raiz_ and is null until the first H line.
    No *item_ = nullptr;
    QString idInformado_;
    QStringList erros_;
};

} // namespace

const QMap<QString, QList<QStringList>> &LeiauteNFeTxt()
{
    static const QMap<QString, QList<QStringList>> t = [] {
        QMap<QString, QList<QStringList>> r;
        QFile f(QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/fiscal/nfe/dados/leiaute-nfe-txt-4.00.md")));
        if (!f.open(QIODevice::ReadOnly)) qFatal("tabela do leiaute não encontrada: %s", qPrintable(f.fileName()));
        for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // Data rows are recognised by the backtick around the tag; titles, separators and
            // running text are passed over.
            if (!linha.startsWith(QLatin1String("| `"))) continue;
            const QStringList c = celulas(linha);
            // Removes the backticks around the tag.
            const QString tag = c.value(0).mid(1).chopped(1);
            QList<QStringList> listas = {lista(c.value(1))};
            // The third cell holds further field lists the record may also have, separated by
            // semicolons, each with its own count.
            for (const QString &outra : c.value(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) listas << lista(outra);
            r.insert(tag, listas);
        }
        return r;
    }();
    return t;
}

// A new reader each time, so nothing from a previous note remains.
tNFeLida LeNFeTxt(const QByteArray &texto) { return Leitor().le(texto); }

// An empty result means that no error was found. The schema check runs only if there is XML, that
// is, if every line could be read.
QString ErrosNFeTxt(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("arquivo não aberto: ") + arquivo;
    const tNFeLida nfe = LeNFeTxt(f.readAll());
    QStringList erros = nfe.erros;
    if (!nfe.xml.isEmpty()) {
        // The schema requires a signature, which the text format does not carry; one is added so
        // that its absence does not hide the real errors.
        const QString xsd = ErrosXsd(ComAssinaturaFicticia(nfe.xml), QStringLiteral("../nfe-4.00/nfe_v4.00.xsd"));
        if (!xsd.isEmpty()) erros << QStringLiteral("esquema: ") + xsd;
    }
    return erros.join(QLatin1Char('\n'));
}
