/*
 * Maps an emission date to a schema package and works from that package's embedded .xsd files in
 * two separate ways. One copies them to a temporary folder and hands out the path of the main
 * schema; the other parses them straight from the resources and measures how deep the declared
 * elements can nest. Both register the resources first and keep their answer per package name
 * under a mutex, failures included, so the work is done once per run.
 */
#include "purchasing/documento/PacotesNFe.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// the layout files kept inside the program (a static library's resources
// are registered by name)
static void IniciaRecursosEsquemas() { Q_INIT_RESOURCE(EsquemasNFe); }

const QList<tPacoteNFe> &PacotesNFe()
{
    // The order matters: PacoteDaEmissao walks this list backwards and takes the first start date
    // reached, so a new package goes at the end with a later date.
    static const QList<tPacoteNFe> pacotes{
        {QStringLiteral("PL_009"), QStringLiteral(":/esquemas/nfe-4.00"), QDate()},
        {QStringLiteral("PL_010"), QStringLiteral(":/esquemas/nfe-4.00-pl010"), QDate(2026, 1, 1)},
    };
    return pacotes;
}

const tPacoteNFe &PacoteDaEmissao(const QString &dhEmi)
{
    const QList<tPacoteNFe> &pacotes = PacotesNFe();
    const QDate dia = QDate::fromString(dhEmi.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid()) return pacotes.last();
    // The loop stops before index 0, whose start date is invalid and serves as the fallback. For
    // "2025-12-31T23:30:00-03:00" the day is 2025-12-31, before 2026-01-01, so PL_009 is returned;
    // one day later gives PL_010.
    for (qsizetype i = pacotes.size() - 1; i > 0; --i)
        if (dia >= pacotes[i].desde) return pacotes[i];
    return pacotes.first();
}

QString EsquemaProcNFe(const tPacoteNFe &pacote)
{
    static QMutex trava;
    static QMap<QString, QString> caminhos;  // by package; empty: could not be copied
    // QTemporaryDir deletes its folder when destroyed, so the folders are held here to keep the
    // returned paths usable until the program ends.
    static std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    QMutexLocker l(&trava);
    if (caminhos.contains(pacote.nome)) return caminhos.value(pacote.nome);
    IniciaRecursosEsquemas();
    // This creates the entry empty before any copying, so each early return below leaves a
    // remembered failure that later calls get back without a new attempt.
    QString &caminho = caminhos[pacote.nome];
    auto pasta = std::make_unique<QTemporaryDir>();
    if (!pasta->isValid()) return QString();
    const QDir origem(pacote.pasta);
    const QStringList arquivos = origem.entryList({QStringLiteral("*.xsd")}, QDir::Files);
    if (arquivos.isEmpty()) return QString();
    for (const QString &nome : arquivos)
        if (!QFile::copy(origem.filePath(nome), pasta->filePath(nome))) return QString();
    caminho = pasta->filePath(QStringLiteral("procNFe_v4.00.xsd"));
    pastas.push_back(std::move(pasta));
    return caminho;
}

namespace {

QString semPrefixo(const QString &nome)
{
    const qsizetype i = nome.indexOf(u':');
    return i < 0 ? nome : nome.mid(i + 1);
}

QString nomeLocal(const QDomElement &e) { return e.localName().isEmpty() ? e.tagName() : e.localName(); }

// The declarations of one package's schema files, by local name (the NF-e
// and the signature schemas share no type or element name), and the depth
// below each complex type, counted once.
class Profundidades
{
public:
    bool carrega(const QString &pasta)
    {
        const QDir d(pasta);
        const QStringList arquivos = d.entryList({QStringLiteral("*.xsd")}, QDir::Files);
        for (const QString &nome : arquivos) {
            QFile f(d.filePath(nome));
            if (!f.open(QIODevice::ReadOnly)) return false;
            auto doc = std::make_shared<QDomDocument>();
            if (!doc->setContent(f.readAll(), true)) return false;
            docs_ << doc;
            for (QDomElement e = doc->documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                const QString tipo = nomeLocal(e);
                const QString n = e.attribute(QStringLiteral("name"));
                if (tipo == QLatin1String("complexType")) tipos_.insert(n, e);
                else if (tipo == QLatin1String("element")) elementos_.insert(n, e);
                // The root is the first top-level element of the main schema; without it the load
                // counts as failed.
                if (nome == QLatin1String("procNFe_v4.00.xsd") && tipo == QLatin1String("element") && raiz_.isNull())
                    raiz_ = e;
            }
        }
        return !raiz_.isNull();
    }
    int total() { return elemento(raiz_); }

private:
    // An element declaration: itself, and the deepest path its content allows.
    int elemento(const QDomElement &e)
    {
        // A reference adds no level of its own, because the declaration it points to counts
        // itself. One whose target was not loaded counts as a single element.
        if (e.hasAttribute(QStringLiteral("ref"))) {
            const QDomElement alvo = elementos_.value(semPrefixo(e.attribute(QStringLiteral("ref"))));
            return alvo.isNull() ? 1 : elemento(alvo);
        }
        if (e.hasAttribute(QStringLiteral("type"))) return 1 + tipo(semPrefixo(e.attribute(QStringLiteral("type"))));
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (nomeLocal(c) == QLatin1String("complexType")) return 1 + conteudo(c);
        return 1;
    }
    // A named type: a simple or built-in one holds no element.
    int tipo(const QString &nome)
    {
        if (const auto i = medidos_.constFind(nome); i != medidos_.constEnd()) return *i;
        const QDomElement t = tipos_.value(nome);
        if (t.isNull()) return 0;
        // Reached when a type contains itself while still being measured; returning 0 ends the
        // recursion.
        if (emCurso_.contains(nome)) return 0;  // a type within itself: the layout has none
        emCurso_.insert(nome);
        const int p = conteudo(t);
        emCurso_.remove(nome);
        medidos_.insert(nome, p);
        return p;
    }
    // The deepest element below a complex type, a particle group or a
    // derivation (with its base type's content).
    int conteudo(const QDomElement &pai)
    {
        // Siblings widen the tree without deepening it, so the maximum is taken, and groups such
        // as sequence add no level. An element whose sequence holds one simple-typed element
        // measures 2: the inner gives 1 + 0, the outer 1 + 1.
        int p = 0;
        for (QDomElement c = pai.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString n = nomeLocal(c);
            if (n == QLatin1String("element")) p = std::max(p, elemento(c));
            else if (n == QLatin1String("sequence") || n == QLatin1String("choice") || n == QLatin1String("all") ||
                     n == QLatin1String("complexContent"))
                p = std::max(p, conteudo(c));
            else if (n == QLatin1String("extension") || n == QLatin1String("restriction")) {
                p = std::max(p, conteudo(c));
                if (nomeLocal(pai) == QLatin1String("complexContent"))
                    p = std::max(p, tipo(semPrefixo(c.attribute(QStringLiteral("base")))));
            }
        }
        return p;
    }

    // The elements in the tables below are handles into these parsed documents, which are
    // therefore kept as long as the tables.
    QList<std::shared_ptr<QDomDocument>> docs_;
    QHash<QString, QDomElement> tipos_, elementos_;
    QHash<QString, int> medidos_;
    QSet<QString> emCurso_;
    QDomElement raiz_;
};

}  // namespace

int ProfundidadeLeiauteNFe(const tPacoteNFe &pacote)
{
    static QMutex trava;
    static QMap<QString, int> medidas;
    QMutexLocker l(&trava);
    if (const auto i = medidas.constFind(pacote.nome); i != medidas.constEnd()) return *i;
    IniciaRecursosEsquemas();
    Profundidades p;
    const int n = p.carrega(pacote.pasta) ? p.total() : 0;
    medidas.insert(pacote.nome, n);
    return n;
}

int ProfundidadeMaximaNFe()
{
    int maior = 0;
    for (const tPacoteNFe &p : PacotesNFe()) {
        const int n = ProfundidadeLeiauteNFe(p);
        // One unreadable layout makes the whole answer 0, since a maximum over the remaining
        // packages could be too low for notes of the missing one.
        if (n == 0) return 0;
        maior = std::max(maior, n);
    }
    return maior;
}
