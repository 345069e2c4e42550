/*
 * Checks XML against an NF-e schema with libxml2 and returns the messages as one string. ErrosXsd
 * takes the parsed schema from the cache in carregar, parses the document and validates it, while
 * coletar appends each error to the result. ComAssinaturaFicticia comes before it for unsigned
 * notes, since the schema requires a signature.
 */
#include "ValidacaoXsd.h"

#include "nfe_xml/nfSignature.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

void coletar(void *ctx, const xmlError *erro)
{
    // The context is the string whose address ErrosXsd registers with the validator.
    auto *saida = static_cast<QString *>(ctx);
    *saida += QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message));
}

void coletarNaoConst(void *ctx, xmlErrorPtr erro) { coletar(ctx, erro); }

xmlSchemaPtr carregar(const QString &schema)
{
    // Parsed schemas stay cached for the life of the process. A failed load is cached as null and
    // is not tried again.
    static QHash<QString, xmlSchemaPtr> cache;
    if (cache.contains(schema))
        return cache.value(schema);
    // The environment variable wins if it names an existing path; otherwise the folder fixed at
    // build time is used.
    QString dir = QString::fromLocal8Bit(qgetenv("ORVAN_SCHEMAS_DIR"));
    if (dir.isEmpty() || !QFileInfo::exists(dir))
        dir = QStringLiteral(NFE_SCHEMAS_DIR);
    const QByteArray caminho = (dir + QStringLiteral("/nfe-2.00/") + schema).toLocal8Bit();
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = p ? xmlSchemaParse(p) : nullptr;
    if (p)
        xmlSchemaFreeParserCtxt(p);
    cache.insert(schema, s);
    return s;
}

} // namespace

QString ErrosXsd(const QString &xml, const QString &schema)
{
    xmlSchemaPtr s = carregar(schema);
    if (!s)
        return QStringLiteral("esquema não carregado: ") + schema;
    const QByteArray dados = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(dados.constData(), int(dados.size()), "nfe.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("XML mal formado");
    QString erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, coletarNaoConst, &erros);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // The validator can fail without reporting a message, and an empty string would then read as
    // valid.
    if (r != 0 && erros.isEmpty())
        erros = QStringLiteral("inválido (%1)").arg(r);
    return erros;
}

QString ComAssinaturaFicticia(const QString &xml)
{
    nfe::TSignature s;
    const int p = xml.indexOf(QStringLiteral("Id=\"NFe"));
    // The searched text Id="NFe is 7 characters long, so the 44-digit key starts at p + 7.
    s.URI = xml.mid(p + 7, 44);
    s.DigestValue = QStringLiteral("AAAA");
    s.SignatureValue = QStringLiteral("AAAA");
    s.X509Certificate = QStringLiteral("AAAA");
    s.MontarAssinatura();
    QString r = xml;
    // Going in before the last closing tag makes the signature the last child of NFe.
    r.insert(r.lastIndexOf(QStringLiteral("</NFe>")), s.Gerador.ArquivoFormatoXML);
    return r;
}
