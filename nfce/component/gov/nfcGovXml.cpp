/*
 * Reads XML text with libxml2 and answers three kinds of question: XPath queries, values by
 * element path, and schema validation. Each call parses its own document through Ler and frees it
 * before returning, so results are copied into Qt strings while the document lives. XPath and
 * XPathLista share Consultar, which hands the nodes found to a callback; ValoresPorCaminho walks
 * the tree directly and ignores namespaces. Only the parsed schemas in Esquema outlive a call,
 * behind a mutex.
 */
#include "nfce/component/gov/nfcGovXml.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

namespace nfc::gov {

namespace {

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Returns null when the text is not well formed; the flags keep the parser from printing messages
// and from using the network. The explicit UTF-8 overrides the encoding named in the XML
// declaration, since the bytes have just been converted from a QString.
Documento Ler(const QString &xml)
{
    const QByteArray dados = xml.toUtf8();
    return Documento(xmlReadMemory(dados.constData(), int(dados.size()), "documento.xml", "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
                     &xmlFreeDoc);
}

const xmlChar *X(const QByteArray &s) { return reinterpret_cast<const xmlChar *>(s.constData()); }

QString TextoDoNo(xmlDocPtr doc, xmlNodePtr no, int modo)
{
    if (modo == -1) {
        std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlNodeGetContent(no), xmlFree);
        return v ? QString::fromUtf8(reinterpret_cast<const char *>(v.get())) : QString();
    }
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, no, 0, 0);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

using Contexto = std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)>;

Contexto NovoContexto(xmlDocPtr doc, const QStringList &namespaces)
{
    Contexto ctx(xmlXPathNewContext(doc), &xmlXPathFreeContext);
    if (!ctx)
        return ctx;
    for (const QString &ns : namespaces) {
        // Only the first '=' separates, so a URI may contain others. For "nfe=urn:x" igual is 3,
        // giving prefix nfe and URI urn:x; an entry without '=' (-1) or starting with it (0) is
        // ignored.
        const int igual = int(ns.indexOf(QLatin1Char('=')));
        if (igual <= 0)
            continue;
        xmlXPathRegisterNs(ctx.get(), X(ns.left(igual).toUtf8()), X(ns.mid(igual + 1).toUtf8()));
    }
    return ctx;
}

// Runs `expressao` in `ctx`; `cada` receives each node found.
template <class F> bool Avaliar(xmlXPathContextPtr ctx, const QString &expressao, F cada)
{
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(xmlXPathEvalExpression(X(expressao.toUtf8()), ctx),
                                                                     &xmlXPathFreeObject);
    // An invalid expression, a number, string or boolean result, and an empty node set all count
    // as nothing found, and cada is not called.
    if (!r || r->type != XPATH_NODESET || !r->nodesetval || r->nodesetval->nodeNr == 0)
        return false;
    for (int i = 0; i < r->nodesetval->nodeNr; ++i)
        cada(r->nodesetval->nodeTab[i]);
    return true;
}

// The context is declared after the document and so is destroyed before it. Nodes passed to cada
// belong to the document and must not be kept beyond the call.
template <class F> bool Consultar(const QString &xml, const QString &expressao, const QStringList &namespaces, F cada)
{
    Documento doc = Ler(xml);
    if (!doc)
        return false;
    Contexto ctx = NovoContexto(doc.get(), namespaces);
    return ctx && Avaliar(ctx.get(), expressao, [&](xmlNodePtr no) { cada(doc.get(), no); });
}

void Coletar(void *ctx, const xmlError *erro)
{
    auto *saida = static_cast<QStringList *>(ctx);
    *saida += QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed());
}

#if LIBXML_VERSION >= 21200
void ColetarErro(void *ctx, const xmlError *erro) { Coletar(ctx, erro); }
#else
void ColetarErro(void *ctx, xmlErrorPtr erro) { Coletar(ctx, erro); }
#endif

// Schemas are read once and kept: they are large and never change. A
// schema that could not be read is not kept, so once its file is in place
// (an installation completed while the program runs) it is read.
xmlSchemaPtr Esquema(const QString &arquivo)
{
    // The lock stays held during parsing, so two threads asking for the same new schema read it
    // once. Kept schemas are not freed here, which lets callers use the pointer after the lock is
    // released.
    static QMutex trava;
    static QHash<QString, xmlSchemaPtr> lidos;
    QMutexLocker l(&trava);
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    if (lidos.contains(caminho))
        return lidos.value(caminho);
    xmlSchemaPtr s = nullptr;
    if (QFileInfo(caminho).isFile()) {
        const QByteArray nome = caminho.toLocal8Bit();
        if (xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(nome.constData())) {
            s = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
        }
    }
    if (s) lidos.insert(caminho, s);
    return s;
}

} // namespace

bool XPath(const QString &xml, const QString &expressao, int modo, const QStringList &namespaces, QString &resultado)
{
    bool primeiro = true;
    return Consultar(xml, expressao, namespaces, [&](xmlDocPtr doc, xmlNodePtr no) {
        if (primeiro)
            resultado = TextoDoNo(doc, no, modo);
        primeiro = false;
    });
}

namespace {

// Depth-first search over no and its following siblings: an element is compared before its
// children, and children before the next sibling, which yields document order. The name compared
// is the local one, without prefix.
xmlNodePtr PrimeiroPorNome(xmlNodePtr no, const QByteArray &nome)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char *>(n->name))
            return n;
        if (xmlNodePtr f = PrimeiroPorNome(n->children, nome))
            return f;
    }
    return nullptr;
}

xmlNodePtr Filho(xmlNodePtr no, const QByteArray &nome)
{
    for (xmlNodePtr n = no ? no->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(n->name))
            return n;
    return nullptr;
}

} // namespace

// Returns one entry per path, in the order given, so callers may index the result; an unreadable
// document gives empty strings. For "a/b/@x" the search finds the first a, Filho finds its first
// child b, and attribute x is read. A missing step is not retried under a later a.
QStringList ValoresPorCaminho(const QString &xml, const QStringList &caminhos)
{
    QStringList r;
    Documento doc = Ler(xml);
    for (const QString &caminho : caminhos) {
        const QStringList passos = caminho.split(QLatin1Char('/'));
        xmlNodePtr no = doc ? PrimeiroPorNome(xmlDocGetRootElement(doc.get()), passos.first().toUtf8()) : nullptr;
        QString valor;
        for (int i = 1; no && i < passos.size(); ++i) {
            if (passos.at(i).startsWith(QLatin1Char('@'))) {
                std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlGetProp(no, X(passos.at(i).mid(1).toUtf8())), xmlFree);
                valor = v ? QString::fromUtf8(reinterpret_cast<const char *>(v.get())) : QString();
                no = nullptr;
                break;
            }
            no = Filho(no, passos.at(i).toUtf8());
        }
        if (no)
            valor = TextoDoNo(doc.get(), no, -1);
        r += valor;
    }
    return r;
}

QStringList XPathLista(const QString &xml, const QString &expressao, const QStringList &namespaces)
{
    QStringList r;
    Consultar(xml, expressao, namespaces, [&](xmlDocPtr doc, xmlNodePtr no) { r += TextoDoNo(doc, no, 0); });
    return r;
}

QStringList ValidarEsquema(const QString &xml, const QString &arquivoXsd)
{
    xmlSchemaPtr s = Esquema(arquivoXsd);
    if (!s)
        return {QStringLiteral("Não foi possível ler o esquema %1.").arg(arquivoXsd)};
    Documento doc = Ler(xml);
    if (!doc)
        return {QStringLiteral("O documento não é um XML bem formado.")};
    QStringList erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, ColetarErro, &erros);
    const int r = xmlSchemaValidateDoc(v, doc.get());
    xmlSchemaFreeValidCtxt(v);
    // A failure that produced no message still yields one entry, because callers take an empty
    // list as valid.
    if (r != 0 && erros.isEmpty())
        erros += QStringLiteral("Documento inválido (%1).").arg(r);
    return erros;
}

} // namespace nfc::gov
