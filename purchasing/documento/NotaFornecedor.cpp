/*
 * Checks a supplier's NF-e file, keeps the accepted note in memory and turns it into a header,
 * items, product links and a filled goods receipt. CarregaNotaFornecedor drives the load: it
 * clears the shared note, runs ConfereNotaAutorizada and then CarregaDocumentoNota, which stores
 * the parsed tree behind notaLida(). The functions that read header, items, recipient, supplier
 * address and receipt take their values from that one stored note, so a load must come before them
 * and a new load changes what they see. The checks return an explanation, empty when all is well,
 * and the loader turns it into an aborting message. Links between supplier codes and products live
 * in estcod, and database writes run inside transactions.
 */
#include "purchasing/documento/NotaFornecedor.h"

#include "purchasing/documento/PacotesNFe.h"

#include "fiscal/nfe/Tributos.h"
#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/gov/nfcGovXml.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

// the ICP-Brasil certificates kept inside the program (a static library's
// resources are registered by name)
static void IniciaRecursosCertificados() { Q_INIT_RESOURCE(CertificadosIcpBrasil); }

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QString digitos(const QString &t) { return soNumero(t); }

// --- the note as read ------------------------------------------------------------

bool mesmoNome(const QDomElement &e, const QString &nome)
{
    // localName() is empty on elements parsed without namespace processing; the tag name is then
    // used instead.
    const QString n = e.localName().isEmpty() ? e.tagName() : e.localName();
    return n.compare(nome, Qt::CaseInsensitive) == 0;
}

// The document's structure (NFe, infNFe, det, protNFe...) is found by the
// layout's exact names; values below it by their names in any case, as the
// tag reader found them.
bool nomeExato(const QDomElement &e, const QString &nome)
{
    return (e.localName().isEmpty() ? e.tagName() : e.localName()) == nome;
}

QDomElement filho(const QDomElement &pai, const QString &nome)
{
    // Looks at direct children only. A null parent has no children and gives a null element back,
    // so nested calls such as filho(filho(raiz, "NFe"), "infNFe") need no test in between.
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (nomeExato(e, nome)) return e;
    return {};
}

// The first element of that name below `raiz`, in document order.
QDomElement descendente(const QDomElement &raiz, const QString &nome)
{
    // Walks the tree without recursion: first child, else next sibling, else the sibling of the
    // nearest ancestor that has one. Stopping at the starting element matters for items: a value
    // missing in item 1 must come back empty and not be picked up from item 2.
    QDomElement e = raiz.firstChildElement();
    while (!e.isNull()) {
        if (mesmoNome(e, nome)) return e;
        QDomElement proximo = e.firstChildElement();
        if (proximo.isNull()) {
            // up until a sibling is found, never above `raiz`
            for (QDomElement a = e; proximo.isNull() && a != raiz; a = a.parentNode().toElement())
                proximo = a.nextSiblingElement();
        }
        e = proximo;
    }
    return {};
}

// The loaded note: its document and its signed infNFe element, the only
// part of the file any value is read from (comments, the protocol and
// whatever lies around infNFe are never read), with its items by number.
struct NotaLida
{
    // The elements below are handles into this tree, and copying the struct shares the tree rather
    // than cloning it. The three members therefore have to be replaced together.
    QDomDocument doc;
    QDomElement infNFe;
    QMap<int, QDomElement> itens;
};
NotaLida &notaLida()
{
    // One note for the whole program, created on first use. Everything that calls valor() or
    // ItemDaNota reads whichever note was stored last.
    static NotaLida n;
    return n;
}

// A value along a path of element names (case ignored), each the first of
// its name below the one before, as the tag reader gives it back: upper
// case, dates and decimals in the local form (not under cProd).
QString valorEm(const QDomElement &base, const QStringList &caminho)
{
    if (base.isNull()) return QString();
    QDomElement e = base;
    // Set as soon as the path passes through cProd, so that a product code such as "10.50" is not
    // reshaped like a decimal.
    bool codigoProduto = false;
    for (const QString &nome : caminho) {
        if (nome.compare(QLatin1String("cProd"), Qt::CaseInsensitive) == 0) codigoProduto = true;
        // Each step searches only below the element found before it: {"ide", "nNF"} finds ide
        // inside infNFe, then nNF inside that ide. A step without a match ends the search with an
        // empty text, so callers cannot tell a missing tag from an empty one.
        e = descendente(e, nome);
        if (e.isNull()) return QString();
    }
    // text() joins the text of all nested elements, so a path should end at an element that holds
    // a plain value.
    return fisco_FormataValorXml(e.text().toUpper(), codigoProduto);
}

QString valor(const QStringList &caminho) { return valorEm(notaLida().infNFe, caminho); }

// One item of the loaded note.
class ItemDaNota
{
public:
    // An unknown item number yields a null element; existe() is then false and values read from
    // the item come back empty.
    explicit ItemDaNota(int nItem) : det_(notaLida().itens.value(nItem)) {}
    bool existe() const { return !det_.isNull(); }
    // A value of the item: its path below the item element.
    QString operator()(const QStringList &caminho) const { return valorEm(det_, caminho); }

private:
    QDomElement det_;
};

// The item numbers of the note, ascending.
QList<int> numerosDosItens() { return notaLida().itens.keys(); }

// The streaming pass made before any tree is built: nesting beyond the
// deepest layout the program reads and type declarations are refused at
// once, whatever the file's size; with `comentarios`, comments inside the
// document too (outside the signature and the layout, where a reader of the
// text took them for the note).
QString confereEstrutura(const QByteArray &xml, bool comentarios)
{
    const int limite = ProfundidadeMaximaNFe();
    // Zero means that the layout could not be loaded. The file is refused then, because there is
    // no depth to compare it with.
    if (limite == 0) return S("O leiaute da NF-e (procNFe 4.00) não pôde ser carregado para a conferência.");
    QXmlStreamReader r(xml);
    int nivel = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            // The root counts as level 1, so elements down to exactly the limit pass and the first
            // one deeper ends the reading.
            if (++nivel > limite)
                return S("O arquivo XML tem elementos aninhados em mais de %1 níveis, além do leiaute da NF-e.").arg(limite);
            break;
        case QXmlStreamReader::EndElement:
            --nivel;
            break;
        case QXmlStreamReader::Comment:
            // At level 0 the comment stands before or after the root element and is tolerated.
            if (comentarios && nivel > 0)
                return S("O arquivo XML traz comentários (<!-- -->) dentro da nota, fora da assinatura digital e do "
                         "leiaute da NF-e (linha %1).")
                    .arg(r.lineNumber());
            break;
        case QXmlStreamReader::DTD:
            return S("O arquivo XML contém declarações de tipo de documento ou de entidades (DOCTYPE/ENTITY), "
                     "que uma NF-e não usa.");
        default:
            break;
        }
    }
    // The loop also ends on a reading error, so malformed XML is noticed only here; without this
    // test a broken file would count as well structured.
    if (r.hasError()) return S("O arquivo não é um documento XML válido.");
    return QString();
}

Currency moeda(const QString &t) { return StrToCurr2(t); }

// --- the layout check ----------------------------------------------------------

// The first fault against the package's layout, empty when the document
// follows it.
QString errosLeiaute(const QByteArray &xml, const tPacoteNFe &pacote)
{
    const QString esquema = EsquemaProcNFe(pacote);
    // A layout that cannot be loaded is reported as a fault, since an empty result would tell the
    // caller that the document follows it.
    if (esquema.isEmpty())
        return S("O leiaute da NF-e (procNFe 4.00, pacote %1) não pôde ser carregado para a conferência.").arg(pacote.nome);
    const QStringList erros = nfc::gov::ValidarEsquema(QString::fromUtf8(xml), esquema);
    return erros.isEmpty() ? QString() : erros.first();
}

const QString kRecusa = QStringLiteral("\nImportação recusada.");

}  // namespace

// --- loading -----------------------------------------------------------------------

namespace {

// The emitter's CNPJ or CPF, as the note's infNFe holds it.
QString documentoDoEmitente(const QDomElement &infNFe)
{
    const QDomElement emitenteXml = filho(infNFe, QStringLiteral("emit"));
    const QString cnpj = digitos(filho(emitenteXml, QStringLiteral("CNPJ")).text());
    return cnpj.isEmpty() ? digitos(filho(emitenteXml, QStringLiteral("CPF")).text()) : cnpj;
}

// The folder of the certificates the program carries: the roots and
// intermediates of ICP-Brasil, its default trust set.
const QString kPastaIcpBrasil = QStringLiteral(":/certificados/icp-brasil");

// Why the certificate that signed the note is not the emitter's, or does not
// lead, at the note's emission, to a root of ICP-Brasil or of the folder of
// trusted roots the setting adds; empty when it passes. A branch's note may
// be signed with the certificate of another establishment of the same firm
// (the same first 8 digits).
QString confereCertificado(const nfc::gov::VerificacaoAssinatura &v, const QDomElement &infNFe)
{
    const QString emitente = documentoDoEmitente(infNFe);
    const QString titular = nfc::gov::DocumentoDoTitular(v.certificado);
    // Must come before the comparison: an empty holder would equal an empty emitter document and
    // pass as the same firm.
    if (titular.isEmpty())
        return S("O certificado que assinou a nota não informa o CNPJ ou o CPF do titular: não é possível saber se é do "
                 "emitente.");
    // Example: holder 12345678000100 may sign for emitter 12345678000200, as both start with
    // 12345678. The shorter CPF has to match in full, because the prefix rule asks for 14 digits
    // on both sides.
    const bool mesmo = titular == emitente ||
                       (titular.size() == 14 && emitente.size() == 14 && titular.left(8) == emitente.left(8));
    if (!mesmo)
        return S("O certificado que assinou a nota é de ") + FormataCpfCnpj(titular) + S(", e não do emitente ") +
               FormataCpfCnpj(emitente) + S(".");
    // The built-in certificates can be read under the ":/" path only after their resource is
    // registered. Repeating the call for the next note does no harm.
    IniciaRecursosCertificados();
    QStringList pastas{kPastaIcpBrasil};
    const QString pasta = LeConfig(QString::fromLatin1(kConfigRaizesNFe)).trimmed();
    if (!pasta.isEmpty()) {
        // A folder that is configured but missing refuses the note with its own message; skipping
        // it would surface later as an unexplained chain failure.
        if (!QFileInfo(pasta).isDir())
            return S("A pasta de certificados raiz confiáveis não existe: ") + QDir::toNativeSeparators(pasta);
        pastas << pasta;
    }
    // The chain is judged at the moment of issue, so a certificate that has expired since then
    // does not by itself refuse an older note. The date is read straight from the element, because
    // valorEm would give it in the local form, which Qt::ISODate does not parse.
    const QDateTime emissao =
        QDateTime::fromString(filho(filho(infNFe, QStringLiteral("ide")), QStringLiteral("dhEmi")).text().trimmed(), Qt::ISODate);
    const QString cadeia = nfc::gov::ConfereCadeiaCertificado(v.certificado, v.outrosCertificados, pastas, emissao);
    if (cadeia.isEmpty()) return QString();
    // The chain's fault is followed by the list of what is trusted, so the user can see whether
    // the configured folder took part.
    return cadeia + S("\nSão confiáveis as autoridades certificadoras da ICP-Brasil que acompanham o programa") +
           (pasta.isEmpty() ? QString() : S(" e os certificados da pasta ") + QDir::toNativeSeparators(pasta)) + u'.';
}

}  // namespace

QString ConfereNotaAutorizada(const QByteArray &xml, bool daPagina, QString *chaveSaida)
{
    // Runs on the raw bytes before a tree is built, so excessive nesting and type declarations are
    // refused without the cost of a full document.
    const QString estrutura = confereEstrutura(xml, true);
    if (!estrutura.isEmpty()) return estrutura + kRecusa;
    QDomDocument doc;
    if (!doc.setContent(xml, true))
        return S("O arquivo não é um documento XML válido.");
    const QDomElement raiz = doc.documentElement();
    // A bare NFe file, without the wrapper that carries the protocol, stops here.
    const QDomElement prot = filho(raiz, QStringLiteral("protNFe"));
    if (prot.isNull()) return S("Xml não possui protocolo.");
    const QDomElement infProt = filho(prot, QStringLiteral("infProt"));
    const QString chave = filho(infProt, QStringLiteral("chNFe")).text().trimmed();
    if (chave.isEmpty()) return S("Essa nota não está protocolada. Para sua segurança");
    // Handed out before the remaining checks, so the key may be filled in even when the note is
    // refused; only an empty return value means acceptance.
    if (chaveSaida) *chaveSaida = chave;
    const QDomElement infNFe = filho(filho(raiz, QStringLiteral("NFe")), QStringLiteral("infNFe"));
    // A note taken from the portal's page skips the layout check but still has its key compared
    // below.
    if (!daPagina) {
        // the package in force on the day the note was issued
        const tPacoteNFe &pacote =
            PacoteDaEmissao(filho(filho(infNFe, QStringLiteral("ide")), QStringLiteral("dhEmi")).text());
        const QString erro = errosLeiaute(xml, pacote);
        if (!erro.isEmpty())
            return S("O arquivo XML não segue o leiaute da NF-e autorizada (procNFe_v4.00.xsd, pacote %1, em vigor na "
                     "emissão da nota):\n")
                       .arg(pacote.nome) +
                   erro + kRecusa;
    }
    // The Id attribute is the key with the letters "NFe" in front, so only the digits are
    // compared.
    const QString chaveNota = digitos(infNFe.attribute(QStringLiteral("Id")));
    if (chaveNota != digitos(chave))
        return S("O protocolo de autorização é de outra nota (chave ") + chave + S(") e não da chave ") + chaveNota +
               S(" deste arquivo.") + kRecusa;
    // Page notes end here: status, signature, digest and certificate are not examined for them,
    // which is why the loader gives them a different status text.
    if (daPagina) return QString();
    const QString cStat = filho(infProt, QStringLiteral("cStat")).text().trimmed();
    // Two status codes are accepted; any other one is refused and shown with the protocol's own
    // reason.
    if (cStat != QLatin1String("100") && cStat != QLatin1String("150"))
        return S("O protocolo não autoriza o uso da nota (situação ") + cStat + S(" - ") +
               filho(infProt, QStringLiteral("xMotivo")).text().trimmed() + S(").") + kRecusa;
    // The signature has to cover infNFe, the element from which the values are later read. The
    // result also carries the digest and the certificates that the next two steps need.
    const nfc::gov::VerificacaoAssinatura v = nfc::gov::VerificarAssinaturaXml(xml, QStringLiteral("infNFe"));
    if (!v.valida) return S("A assinatura digital da nota não confere: ") + v.motivo + kRecusa;
    const QString digVal = filho(infProt, QStringLiteral("digVal")).text().trimmed();
    // The signature ties the content to its signer, and this comparison ties the same content to
    // the protocol. Equal keys alone would not show that, since a changed note can keep its key
    // and be signed again.
    if (digVal != v.digestValue)
        return S("O resumo digital do protocolo (digVal) não é o da assinatura da nota: o arquivo não é o que foi "
                 "autorizado.") +
               kRecusa;
    // Comes last because it judges the certificate taken out of a signature already found valid.
    const QString certificado = confereCertificado(v, infNFe);
    if (!certificado.isEmpty()) return certificado + kRecusa;
    return QString();
}

QString CarregaDocumentoNota(const QByteArray &xml)
{
    // Comments are tolerated here, since values are looked up by element below infNFe. Depth and
    // declarations are checked again so that the function does not depend on ConfereNotaAutorizada
    // having run first.
    const QString estrutura = confereEstrutura(xml, false);
    if (!estrutura.isEmpty()) return estrutura + kRecusa;
    // The new note is built aside and replaces the shared one only at the end, so a failure in
    // this function leaves the stored note as it was.
    NotaLida nova;
    if (!nova.doc.setContent(xml, true)) return S("O arquivo não é um documento XML válido.");
    const QDomElement raiz = nova.doc.documentElement();
    // Accepts both the wrapped note, where NFe is a child of the root, and a file whose root is
    // NFe itself.
    const QDomElement nfe = nomeExato(raiz, QStringLiteral("NFe")) ? raiz : filho(raiz, QStringLiteral("NFe"));
    nova.infNFe = filho(nfe, QStringLiteral("infNFe"));
    if (nova.infNFe.isNull()) return S("O arquivo não traz a nota (NFe/infNFe).") + kRecusa;
    // the item numbers of the layout: 1 to 990, no leading zero
    static const QRegularExpression numero(QStringLiteral("^[1-9][0-9]{0,2}$"));
    int dets = 0;
    for (QDomElement e = nova.infNFe.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!nomeExato(e, QStringLiteral("det"))) continue;
        ++dets;
        const QString n = e.attribute(QStringLiteral("nItem"));
        // "12" is taken; "012", "0", "991" or a second "12" is left out of the map although it has
        // been counted above.
        if (numero.match(n).hasMatch() && n.toInt() <= 990 && !nova.itens.contains(n.toInt())) nova.itens.insert(n.toInt(), e);
    }
    // The difference between the two counts reveals bad or repeated numbers. Refusing the whole
    // note keeps an item from vanishing silently from the lists and the receipt.
    if (nova.itens.size() != dets)
        return S("A nota tem %1 itens (det), mas só %2 com número de item (nItem) válido e sem repetição.")
                   .arg(dets)
                   .arg(nova.itens.size()) +
               kRecusa;
    notaLida() = nova;
    return QString();
}

tNotaFornecedor CarregaNotaFornecedor(const QString &arquivo, bool daPagina)
{
    notaLida() = NotaLida();  // a refused file leaves no note behind
    QFileInfo info(arquivo);
    if (!info.exists() || !info.isFile()) {
        fisco_CarregaXml(arquivo);  // its own message for a missing file
        // Ends the load even if the call above returns after showing its message.
        Abort();
    }
    // The size is tested before the file is read, so an oversized one never gets into memory. The
    // steps that follow rely on MsgAlertaAborta not returning.
    if (info.size() > kTamanhoMaximoXmlCompra)
        MsgAlertaAborta(S("O arquivo XML tem %1 MB, acima do limite de %2 MB de uma NF-e.")
                            .arg(QString::number(double(info.size()) / (1024 * 1024), 'f', 1))
                            .arg(kTamanhoMaximoXmlCompra / (1024 * 1024)) +
                        kRecusa);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) MsgAlertaAborta(S("Não foi possível ler o arquivo XML:\n") + arquivo);
    const QByteArray xml = f.readAll();
    f.close();
    static const QRegularExpression declaracao(QStringLiteral("<!\\s*(DOCTYPE|ENTITY)"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to one character, so the search works on the raw bytes whatever
    // encoding the file declares. It covers the whole text, including places where a parser would
    // see no declaration, such as the inside of a comment.
    if (declaracao.match(QString::fromLatin1(xml)).hasMatch())
        MsgAlertaAborta(S("O arquivo XML contém declarações de tipo de documento ou de entidades (DOCTYPE/ENTITY), "
                          "que uma NF-e não usa.") +
                        kRecusa);
    tNotaFornecedor nota;
    nota.arquivo = info.absoluteFilePath();
    nota.daPagina = daPagina;
    // The same byte array goes to the check and then to the parser, so what is read is what was
    // checked, even if the file on disk changes in between.
    const QString motivo = ConfereNotaAutorizada(xml, daPagina, &nota.chave);
    if (!motivo.isEmpty()) MsgAlertaAborta(motivo);
    const QString leitura = CarregaDocumentoNota(xml);
    if (!leitura.isEmpty()) MsgAlertaAborta(leitura);
    nota.situacao = daPagina ? S("Nota obtida da página do portal: sem assinatura digital, confira com o DANFE.")
                             : S("Nota autorizada: protocolo, assinatura digital e certificado do emitente conferidos.");
    return nota;
}

// --- header and items ------------------------------------------------------------

tCabecalhoNotaFornecedor LeCabecalhoNotaFornecedor()
{
    tCabecalhoNotaFornecedor c;
    const QString n = digitos(valor({QStringLiteral("ide"), QStringLiteral("nNF")}));
    // Keeps the last nine digits: "1234567890" becomes "234567890".
    c.numero = n.size() > 9 ? n.right(9) : n;
    c.natureza = valor({QStringLiteral("ide"), QStringLiteral("natOp")});
    c.emissao = valor({QStringLiteral("ide"), QStringLiteral("dhEmi")});
    c.valor = valor({QStringLiteral("total"), QStringLiteral("vNF")});
    c.emissor = valor({QStringLiteral("emit"), QStringLiteral("xNome")});
    const QString cnpjXml = valor({QStringLiteral("emit"), QStringLiteral("CNPJ")});
    c.cnpj = cnpjXml.isEmpty() ? QString() : FormataCpfCnpj(cnpjXml);
    c.ie = valor({QStringLiteral("emit"), QStringLiteral("IE")});
    const QStringList ender{QStringLiteral("emit"), QStringLiteral("enderEmit")};
    c.endereco = valor(ender + QStringList{QStringLiteral("xLgr")}) + valor(ender + QStringList{QStringLiteral("nro")}) + u' ' +
                 valor(ender + QStringList{QStringLiteral("xBairro")}) + S(" - ") +
                 valor(ender + QStringList{QStringLiteral("xMun")});
    return c;
}

QString BarrasDoItemNota(const QString &cEan)
{
    QString b = cEan.trimmed();
    // A text saying that the product has no barcode must not be stored or searched as if it were
    // one.
    if (b.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0) return QString();
    int i = 0;
    while (i < b.size() && b[i] == u'0') ++i;
    // Leading zeros are dropped, so "07891234567895" becomes "7891234567895" and can match a code
    // kept without the zero. A text made only of zeros ends up empty, like no barcode.
    return b.mid(i);
}

QList<tItemNotaFornecedor> LeItensNotaFornecedor()
{
    QList<tItemNotaFornecedor> itens;
    // Items come in ascending number, whatever their order in the file. RecebimentoDaNota walks
    // the same sequence, and that is what lets it match products to items by position.
    for (const int n : numerosDosItens()) {
        const ItemDaNota item(n);
        tItemNotaFornecedor it;
        it.nItem = n;
        // Item 7 becomes "007", so the text sorts in the same order as the number.
        it.seq = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        const QString prod = QStringLiteral("prod");
        it.barras = BarrasDoItemNota(item({prod, QStringLiteral("cEAN")}));
        it.cProd = item({prod, QStringLiteral("cProd")});
        it.xProd = item({prod, QStringLiteral("xProd")});
        it.ncm = item({prod, QStringLiteral("NCM")});
        it.cest = item({prod, QStringLiteral("CEST")});
        itens << it;
    }
    return itens;
}

QString CodigoVinculoFornecedor(int fornec, const QString &cProd)
{
    // Supplier 12 with code ABC gives "F12|ABC". The bar keeps supplier 1 with code 23 ("F1|23")
    // apart from supplier 12 with code 3 ("F12|3"), and the leading F keeps these links out of the
    // barcode column of the receipt's check list.
    return QStringLiteral("F%1|").arg(fornec) + cProd.trimmed();
}

void ClassificaItemNota(int fornec, tItemNotaFornecedor &item)
{
    const QString barras = item.barras.trimmed().isEmpty() ? QStringLiteral("VALOR_INVALIDO") : item.barras.trimmed();
    const QString vinculo = CodigoVinculoFornecedor(fornec, item.cProd);
    TQuery q;
    // Both codes are searched at once. Digits normally sort before "F", so when both exist the
    // barcode row comes first and wins over the supplier link.
    SQL_Consulta(QStringLiteral("SELECT c.ean, c.codigo, e.nome FROM estcod c JOIN estoque e ON e.codigo = c.codigo "
                                "WHERE c.ean = :b OR c.ean = :v ORDER BY c.ean"),
                 {{QStringLiteral("b"), barras}, {QStringLiteral("v"), vinculo}}, &q);
    // Earlier results are cleared first, so classifying an item again after its link was removed
    // leaves it unassociated, with product 0.
    item.codprod = 0;
    item.associado.clear();
    item.vinculo.clear();
    if (q.IsEmpty()) return;
    const QString ean = q.Fields(0).AsString().trimmed();
    // The returned code tells which of the two searches matched: the barcode itself, or the link
    // built from supplier and product code.
    item.vinculo = ean == barras ? QStringLiteral("EAN") : QStringLiteral("Manual");
    item.codprod = q.Fields(1).AsInteger();
    item.associado = QString::number(item.codprod) + u'.' + q.Fields(2).AsString().trimmed();
}

QString MensagemDestinatarioNota()
{
    const QString dest = digitos(valor({QStringLiteral("dest"), QStringLiteral("CNPJ")}));
    const Sessao &s = SessaoAtual();
    const QStringList proprios{digitos(s.cnpjEmpresa), digitos(s.contribuinte.GetCNPJ()),
                               digitos(tAmbiente::Instancia().GetFilial().GetCNPJ())};
    // An empty recipient has to be excluded explicitly, because one of the three own documents may
    // be empty too and would then match it.
    if (!dest.isEmpty() && proprios.contains(dest)) return QString();
    const QStringList d{QStringLiteral("dest")};
    // Nothing is aborted here: the text goes back to the caller, and an empty result means that
    // the note is addressed to this establishment. The e-mail is put in lower case because valor()
    // returns everything in capitals.
    return S("O arquivo XML não pertence ao estabelecimento.\nSegue os dados da Empresa destinada:\n\n   ") +
           valor(d + QStringList{QStringLiteral("xNome")}) + S("\n   CNPJ:  ") + FormataCpfCnpj(dest) + S("\n   UF:  ") +
           valor(d + QStringList{QStringLiteral("UF")}) + S("\n   Fone:  ") + valor(d + QStringList{QStringLiteral("fone")}) +
           S("\n   E-Mail:  ") + valor(d + QStringList{QStringLiteral("email")}).toLower();
}

// --- supplier ------------------------------------------------------------------------

int LocalizaFornecedorCnpj(const QString &cnpjFormatado)
{
    const QString cnpj = cnpjFormatado.trimmed();
    if (cnpj.isEmpty()) return 0;
    TQuery q;
    // The comparison is on the exact text, so the CNPJ has to be punctuated as it is stored;
    // CadastraFornecedorNota stores the header's formatted value. If several records share it, the
    // lowest code is taken, and 0 means none.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente WHERE cpfcgc = :c ORDER BY codigo"), {{QStringLiteral("c"), cnpj}}, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

int CadastraFornecedorNota(const tCabecalhoNotaFornecedor &c)
{
    const QStringList ender{QStringLiteral("emit"), QStringLiteral("enderEmit")};
    const QString ibge = digitos(valor(ender + QStringList{QStringLiteral("cMun")}));
    int cidade = 0;
    if (!ibge.isEmpty()) {
        TQuery q;
        // The city is found by its IBGE code rather than its name, so spelling differences do not
        // matter. It stays 0 when the code is missing or unknown.
        SQL_Consulta(QStringLiteral("SELECT codigo FROM cidades WHERE ibge = :i ORDER BY codigo"),
                     {{QStringLiteral("i"), ibge.left(9).toLongLong()}}, &q);
        if (!q.IsEmpty()) cidade = q.Fields(0).AsInteger();
    }
    const QString rua = valor(ender + QStringList{QStringLiteral("xLgr")}).trimmed().left(40);
    // Only the digits are kept: "120-A" is stored as 120, and "S/N" leaves nothing and is stored
    // as 0. The cut to six digits further down keeps the conversion to int within range.
    const QString nro = digitos(valor(ender + QStringList{QStringLiteral("nro")}));
    const QString bairro = valor(ender + QStringList{QStringLiteral("xBairro")}).left(25);
    const QString cep = FormataCEP(valor(ender + QStringList{QStringLiteral("CEP")}));
    // The address and city are read beforehand, so the transaction spans only drawing the new code
    // and inserting the row.
    TransacaoSql t;
    const int codigo = SQL_PegaNumero(QStringLiteral("CLIENTE"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, numero, bairro, municipio, cep, inscestrg, cpfcgc, "
                               "tpcad) VALUES (:c, :n, :e, :nr, :b, :m, :cep, :ie, :cnpj, 'F')"),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("n"), c.emissor.trimmed().left(40)},
                 {QStringLiteral("e"), rua},
                 {QStringLiteral("nr"), nro.isEmpty() ? 0 : nro.left(6).toInt()},
                 {QStringLiteral("b"), bairro},
                 {QStringLiteral("m"), cidade},
                 {QStringLiteral("cep"), cep.left(10)},
                 {QStringLiteral("ie"), c.ie.trimmed()},
                 {QStringLiteral("cnpj"), c.cnpj.trimmed()}});
    t.Confirma();
    return codigo;
}

QString SituacaoNotaRecebida(int fornec, Currency total, const QString &numero)
{
    // "12345" becomes "000012345". The LIKE pattern then matches a refcia that ends in these nine
    // digits, whatever stands before them.
    const QString nove = QStringLiteral("%1").arg(digitos(numero).toLongLong(), 9, 10, QLatin1Char('0'));
    TQuery q;
    // A receipt counts as the same note when supplier, exact total and number agree and its
    // position is not 'C'. With several matches, the position of the lowest code is reported.
    SQL_Consulta(QStringLiteral("SELECT posicao FROM compra WHERE posicao <> 'C' AND fornec = :f AND valortot = :v "
                                "AND refcia LIKE :r ORDER BY codigo"),
                 {{QStringLiteral("f"), fornec}, {QStringLiteral("v"), QVariant::fromValue(total)}, {QStringLiteral("r"), u'%' + nove}},
                 &q);
    return q.IsEmpty() ? QString() : TextoPosicaoCompra(q.Fields(0).AsString().trimmed());
}

// --- links -------------------------------------------------------------------------

namespace {
// the width of estcod.ean in the schema
constexpr int kLarguraEan = 14;
}  // namespace

bool BarrasVinculaveis(const QString &barras)
{
    // Accepts exactly 13 or 14 digits. Leading zeros were already removed by BarrasDoItemNota, so
    // "0123456789012" arrives with 12 digits and does not qualify; such an item is linked by the
    // supplier's code instead.
    static const QRegularExpression re(QStringLiteral("^\\d{13,14}$"));
    return re.match(barras.trimmed()).hasMatch();
}

QString CodigoParaVinculo(const tItemNotaFornecedor &item, int fornec, bool usarBarras)
{
    return usarBarras && BarrasVinculaveis(item.barras) ? item.barras.trimmed() : CodigoVinculoFornecedor(fornec, item.cProd);
}

tGravacaoVinculo GravaVinculoProduto(int codprod, const QString &codigo)
{
    // For supplier 12 the prefix "F12|" takes four characters, so a product code of up to ten
    // fits. A longer one is reported and nothing is written, as a shortened code could no longer
    // be found by ClassificaItemNota.
    if (codigo.size() > kLarguraEan) return tGravacaoVinculo::CodigoLongo;
    TransacaoSql t;
    // A code points to one product, so an existing link is removed even if it belongs to another
    // product. Both statements share a transaction, which keeps the old link if the insert fails.
    SQL_Executa(QStringLiteral("DELETE FROM estcod WHERE ean = :e"), {{QStringLiteral("e"), codigo}});
    SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (:c, :e)"),
                {{QStringLiteral("c"), codprod}, {QStringLiteral("e"), codigo}});
    t.Confirma();
    return tGravacaoVinculo::Gravado;
}

void GravaVinculosNota(const QString &chave, const QList<tItemNotaFornecedor> &itens, bool atualizaNcm)
{
    // The whole list is checked before the first write, so one item without a product stops the
    // operation with the tables untouched.
    for (const tItemNotaFornecedor &it : itens)
        if (it.codprod <= 0) MsgAlertaAborta(S("Item não cadastrado ou não referenciado."));
    TransacaoSql t;
    // Removing the rows of this key first makes a second save of the same note replace its links
    // rather than duplicate them.
    SQL_Executa(QStringLiteral("DELETE FROM SYS_REFPRODCOMPRA WHERE CHAVENFE = :k"), {{QStringLiteral("k"), chave}});
    for (const tItemNotaFornecedor &it : itens) {
        try {
            const QString ncm = digitos(it.ncm);
            // The product's NCM is overwritten only on request and only by eight digits that are
            // not all zero. estgen takes the first two: "22030000" gives "22".
            if (atualizaNcm && ncm.size() == 8 && ncm != QLatin1String("00000000"))
                SQL_Executa(QStringLiteral("UPDATE estoque SET codncm = :n, estgen = :g WHERE codigo = :c"),
                            {{QStringLiteral("n"), ncm}, {QStringLiteral("g"), ncm.left(2)}, {QStringLiteral("c"), it.codprod}});
            SQL_Executa(QStringLiteral("INSERT INTO SYS_REFPRODCOMPRA (CHAVENFE, CODPRODFORNEC, EANPRODFORNEC, CODPRODSYS, SEQ) "
                                       "VALUES (:k, :f, :e, :c, :s)"),
                        {{QStringLiteral("k"), chave},
                         {QStringLiteral("f"), it.cProd.left(20)},
                         {QStringLiteral("e"), it.barras.left(14)},
                         {QStringLiteral("c"), it.codprod},
                         {QStringLiteral("s"), it.seq}});
            const QString cest = digitos(it.cest);
            // Unlike the NCM, this does not depend on atualizaNcm, but it only fills gaps: a
            // product that already has a seven-digit CEST other than '0123456' keeps it.
            if (cest.size() == 7)
                SQL_Executa(QStringLiteral("UPDATE estoque SET codcest = :t WHERE codigo = :c AND (codcest IS NULL OR "
                                           "codcest = '0123456' OR LENGTH(codcest) <> 7)"),
                            {{QStringLiteral("t"), cest}, {QStringLiteral("c"), it.codprod}});
        } catch (const EAbort &) {
            // An abort is passed on unchanged, without being wrapped in the failure message below.
            throw;
        } catch (const std::exception &e) {
            // Cancelling comes before the message, so the text is true when shown and the
            // transaction does not stay open while the user reads it. The items already written in
            // this loop are undone as well.
            t.Cancela();
            MsgAlertaAborta(S("Falha ao gravar o vínculo do item ") + it.seq + S(" (") + it.cProd.trimmed() +
                            S("); nada foi gravado.\n\n") + QString::fromUtf8(e.what()));
        }
    }
    t.Confirma();
}

void GravaRegestDoItem(const QString &arquivo, int nItem)
{
    // Empty values are skipped below, so without this removal the keys of a previously exported
    // item would remain and mix with the new ones.
    QFile::remove(arquivo);
    const ItemDaNota item(nItem);
    const QString prod = QStringLiteral("prod");
    const struct
    {
        // Pairs the key written to the file with the tag under prod. Tag spelling may differ in
        // case from the layout, as "cEan" does, because valorEm ignores case.
        const char *chave, *tag;
    } pares[] = {{"NOME", "xProd"}, {"CODNCM", "NCM"}, {"ESTGEN", "genero"}, {"UN", "uCom"}, {"CUSTO", "vUnCom"}, {"EAN", "cEan"}};
    for (const auto &p : pares) {
        QString v = item({prod, QLatin1String(p.tag)}).trimmed();
        if (v.isEmpty()) continue;
        LeGravaIni(arquivo, QStringLiteral("REG"), QLatin1String(p.chave), v, v);
    }
}

// --- the receipt from the note ---------------------------------------------------

namespace {

// The product's columns the receipt fills.
struct tProdutoRecebido
{
    QString nome, icmsVenda, aliquota;
    // Factor 1 leaves quantities as they are; it also holds when the product is not found.
    Currency fator = Currency(1);
};
tProdutoRecebido produtoRecebido(int codigo)
{
    tProdutoRecebido p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, icms_sai, aliquota, fatorc FROM ") + SQL_TabelaEstoque() +
                     QStringLiteral(" e WHERE e.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return p;
    p.nome = q.Fields(0).AsString().trimmed();
    const QString letra = q.Fields(1).AsString().trimmed();
    p.icmsVenda = letra.isEmpty() ? QString() : fisco_CheckDescTributo(letra).trimmed();
    p.aliquota = q.Fields(2).AsString().trimmed();
    const Currency f = Currency::fromVariant(q.Fields(3).Value());
    // A stored zero is treated as not filled in and becomes 1, so later steps receive a usable
    // factor.
    p.fator = f.isZero() ? Currency(1) : f;
    return p;
}

// The emission date of the import screen's text: "yyyy-mm-dd..." (the tag)
// or "dd/mm/yyyy..." (the portal's page).
QDate dataEmissao(const QString &t)
{
    // The first ten characters hold the date in both forms, and whatever follows, such as the time
    // and zone, is ignored. A text in neither form gives an invalid date.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Fills the item's ICMS fields from the tax group that belongs to its code: emitters with CRT 2 or
// 3 carry a CST, those with CRT 1 a CSOSN. The code is read first, because the name of the group
// that holds the other values is derived from it.
void icmsDoItem(const ItemDaNota &item, const QString &crt, tItemRecebimento &it)
{
    const QStringList icms{QStringLiteral("IMPOSTO"), QStringLiteral("ICMS")};
    // The layout shares some groups among codes: CST 40, 41 and 50 are all in
    // ICMS40; CSOSN 102, 103, 300 and 400 in ICMSSN102; 202 and 203 in ICMSSN202.
    auto grupo = [&](const QString &codigo, bool sn) {
        // Examples: "0" is padded to "00" and gives ICMS00, CST 41 gives ICMS40, and CSOSN 300
        // gives ICMSSN102.
        QString n = codigo.size() < 2 ? codigo.rightJustified(2, u'0') : codigo;
        if (!sn && (n == QLatin1String("41") || n == QLatin1String("50"))) n = QStringLiteral("40");
        if (sn && (n == QLatin1String("103") || n == QLatin1String("300") || n == QLatin1String("400"))) n = QStringLiteral("102");
        if (sn && n == QLatin1String("203")) n = QStringLiteral("202");
        return QStringLiteral("ICMS") + (sn ? QStringLiteral("SN") : QString()) + n;
    };
    auto v = [&](const QString &g, const char *tag) { return item(icms + QStringList{g, QLatin1String(tag)}).trimmed(); };
    auto zeroSeVazio = [](const QString &s) { return s.isEmpty() ? Currency() : moeda(s); };
    auto fcpSt = [&](const QString &g, bool positivo) {
        const Currency p = moeda(v(g, "pFCPST"));
        // The amount stated in the note takes precedence; the calculation below runs only when it
        // is missing and a positive rate is given.
        if (!v(g, "vFCPST").isEmpty() || p <= Currency()) return moeda(v(g, "vFCPST"));
        const Currency vProd = moeda(item({QStringLiteral("PROD"), QStringLiteral("VPROD")}));
        // Example: a base of 150.00, a product value of 100.00 and a rate of 2 give 3.00 - 2.00 =
        // 1.00. With a base of 80.00 the result is -0.40, which the CST branch turns into 0.40 and
        // the CSOSN branch keeps negative.
        const Currency r = (moeda(v(g, "vBCST")) * p / Currency(100) - vProd * p / Currency(100)).rounded(2);
        return positivo ? r.abs() : r;
    };
    auto aliqSt = [](Currency base, Currency valor) {
        // The effective rate: 18.00 on a base of 150.00 gives 12.0000. The tests also keep an
        // empty base from causing a division by zero.
        return base > Currency() && valor > Currency() ? (valor / base * Currency(100)).rounded(4) : Currency();
    };
    if (crt == QLatin1String("2") || crt == QLatin1String("3")) {
        // The path leaves out the group, whose name is not yet known; the search below ICMS finds
        // the CST in whichever group holds it.
        const QString cst = item(icms + QStringList{QStringLiteral("CST")}).trimmed();
        if (cst.isEmpty()) return;
        const QString g = grupo(cst, false);
        // Origin and code are joined: origin 0 with CST 60 gives "060". The group name above uses
        // the code alone.
        it.cst = item(icms + QStringList{g, QStringLiteral("ORIG")}).trimmed() + cst;
        const QString trib = fisco_CstTributacao(it.cst, crt.toInt(), QStringLiteral("E"), true);
        if (trib.isEmpty()) Abort();  // the rules showed why
        // Result "T" gives 1, except with CST 90, which gives 3 just as result "F" does. Any other
        // result gives 2.
        it.codre = trib == QLatin1String("T") && cst != QLatin1String("90")                              ? QStringLiteral("1")
                   : (trib == QLatin1String("T") && cst == QLatin1String("90")) || trib == QLatin1String("F") ? QStringLiteral("3")
                                                                                                          : QStringLiteral("2");
        it.baseIcms = moeda(v(g, "vBC"));
        it.aliqIcms = moeda(v(g, "PICMS"));
        it.reducIcms = zeroSeVazio(v(g, "pRedBC"));
        it.reducSt = moeda(v(g, "pRedBCST")).rounded(4);
        it.percDif = zeroSeVazio(v(g, "pDif"));
        it.valorDif = zeroSeVazio(v(g, "vICMSDif"));
        it.valorSt = moeda(v(g, "vICMSST"));
        it.baseSt = moeda(v(g, "vBCST"));
        it.mvaSt = moeda(v(g, "pMVAST")).rounded(4);
        it.valorFcp = fcpSt(g, true);
        it.aliqSt = aliqSt(it.baseSt, it.valorSt);
    } else if (crt == QLatin1String("1")) {
        const QString csosn = item(icms + QStringList{QStringLiteral("CSOSN")}).trimmed();
        it.cst = csosn;
        const QString g = grupo(csosn, true);
        if (csosn == QLatin1String("101")) {
            // For this code the base is the item's full product value, and the rate is the credit
            // percentage stated in the group.
            it.baseIcms = moeda(item({QStringLiteral("PROD"), QStringLiteral("VPROD")}));
            it.aliqIcms = moeda(v(g, "PCREDSN"));
            it.codre = QStringLiteral("1");
        } else if (QStringList{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("203"), QStringLiteral("300"),
                               QStringLiteral("400")}
                       .contains(csosn)) {
            it.codre = QStringLiteral("2");
        } else if (csosn == QLatin1String("202") || csosn == QLatin1String("500")) {
            it.codre = QStringLiteral("3");
        }
        it.baseSt = moeda(v(g, "vBCST"));
        it.valorSt = moeda(v(g, "vICMSST"));
        it.mvaSt = moeda(v(g, "pMVAST")).rounded(4);
        it.valorFcp = fcpSt(g, false);
        it.aliqSt = aliqSt(it.baseSt, it.valorSt);
    }
}

}  // namespace

// Expects the note from which the import screen was filled to be still loaded: supplier, number
// and products come from `o`, the remaining values from the stored note. `seqInicial` is the last
// sequence already in use, so the first new item gets the one after it.
tRecebimento RecebimentoDaNota(const tOrigemRecebimentoXml &o, int seqInicial)
{
    tRecebimento r;
    const QString mod = valor({QStringLiteral("mod")}).trimmed();
    if (mod == QLatin1String("55") || mod == QLatin1String("65")) r.modelo = mod;
    // the key the signature covers: infNFe's Id (the protocol's was checked against it)
    r.chave = digitos(notaLida().infNFe.attribute(QStringLiteral("Id")));
    r.numero = digitos(o.numero).toLongLong();
    r.emissao = dataEmissao(o.emissao);
    {
        bool ok = false;
        const QString s = digitos(valor({QStringLiteral("ide"), QStringLiteral("serie")}));
        const int serie = s.toInt(&ok);
        if (!ok && !s.isEmpty()) MsgInformacao(S("Falha ao identificar a Série do documento fiscal."));
        // "001" becomes "1", while a missing series and series 0 are both stored as empty. A
        // number that cannot be converted only shows a message and the receipt goes on without a
        // series.
        r.serie = ok && serie != 0 ? QString::number(serie) : QString();
    }
    r.dtEntrada = QDate::currentDate();
    r.fornec = LocalizaFornecedorCnpj(o.cnpj);
    QString crt = valor({QStringLiteral("EMIT"), QStringLiteral("CRT")}).trimmed();
    // Without a CRT the emitter is treated as 3, which sends the items through the CST branch of
    // icmsDoItem.
    if (crt.isEmpty()) crt = QStringLiteral("3");
    r.crt = crt.toInt() >= 1 && crt.toInt() <= 3 ? crt.toInt() : 3;
    if (r.fornec == 0) {
        MsgAlerta(S("Fornecedor não cadastrado."));
        // The receipt goes back with part of its header and no items; the caller recognises the
        // case by supplier 0.
        return r;
    }

    // one product per item of the note, as the import screen listed them
    if (o.produtos.size() != notaLida().itens.size())
        MsgAlertaAborta(S("A nota tem %1 itens, mas a importação trouxe %2: carregue o XML novamente.")
                            .arg(notaLida().itens.size())
                            .arg(o.produtos.size()));
    int k = 0, seq = seqInicial;
    for (const int n : numerosDosItens()) {
        const ItemDaNota item(n);
        if (!item.existe()) continue;
        const QStringList prod{QStringLiteral("prod")};
        auto p = [&](const char *tag) { return item(prod + QStringList{QLatin1String(tag)}); };
        // The position advances before the test on the product code, so a skipped item still uses
        // up its entry in o.produtos and the following ones stay aligned. The sequence number, in
        // contrast, grows only for items that are kept.
        const int indice = k++;
        if (p("cProd").trimmed().isEmpty()) continue;
        tItemRecebimento it;
        it.codprod = indice < o.produtos.size() ? o.produtos[indice] : 0;
        const tProdutoRecebido produto = produtoRecebido(it.codprod);
        it.nome = produto.nome;
        it.cstVenda = produto.icmsVenda;
        it.icmsVenda = produto.aliquota;
        it.fator = produto.fator;
        it.local = o.local.trimmed();
        it.seq = ++seq;
        it.unitario = moeda(p("vUnCom")).rounded(4);
        it.quant = moeda(p("qCom"));
        const Currency vDesc = moeda(p("vDesc"));
        // Turns the discount amount into a percentage of the gross value: 10.00 on 4 units at
        // 25.00 gives 10.0000. The rounded unit price is used, the same one the receipt holds.
        it.descPerc = vDesc.isZero() ? Currency()
                                     : Currency::fromDouble(vDesc.toDouble() / (it.quant.toDouble() * it.unitario.toDouble()) * 100)
                                           .rounded(4);
        it.frete = moeda(p("vFrete"));
        it.outros = moeda(p("vOutro"));
        it.cfop = p("CFOP").trimmed();
        const QStringList ipi{QStringLiteral("imposto"), QStringLiteral("ipi"), QStringLiteral("ipiTrib")};
        it.ipiPerc = moeda(item(ipi + QStringList{QStringLiteral("pIpi")})).rounded(4);
        it.vIpi = moeda(item(ipi + QStringList{QStringLiteral("vIpi")}));
        it.vPis = moeda(item({QStringLiteral("imposto"), QStringLiteral("PIS"), QStringLiteral("PISAliq"), QStringLiteral("vPIS")}));
        it.vCofins = moeda(
            item({QStringLiteral("imposto"), QStringLiteral("COFINS"), QStringLiteral("COFINSAliq"), QStringLiteral("vCOFINS")}));
        // Can abort the whole receipt when the tax rules give no result for the item's CST, so it
        // runs before the item is added to the list.
        icmsDoItem(item, crt, it);
        r.itens << it;
    }

    // The totals are copied as the note states them and not summed from the items, so rounding
    // inside the items cannot make the receipt differ from the document.
    auto total = [](const char *tag) {
        return moeda(valor({QStringLiteral("total"), QStringLiteral("IcmsTot"), QLatin1String(tag)}));
    };
    r.baseIcms = total("vBC");
    r.valorIcms = total("vICMS");
    r.baseSubst = total("vBCST");
    r.valorSubst = total("vST");
    r.valorItens = total("vProd");
    r.freteN = total("vFrete");
    r.seguro = total("vSeg");
    r.desconto = total("vDesc");
    r.outros = total("vOutro");
    r.ipi = total("vIPI");
    r.valorTot = total("vNF");
    r.valorFcp = total("vFCPST");
    r.pis = total("vPIS");
    r.cofins = total("vCOFINS");
    return r;
}

// --- association of imported order lines -------------------------------------------

QList<tItemNotaFornecedor> ItensDaListaImportada(const QStringList &linhas)
{
    QList<tItemNotaFornecedor> itens;
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split(u';');
        tItemNotaFornecedor it;
        it.nItem = i + 1;
        it.seq = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // value() gives an empty text when a line has fewer fields, so short lines are accepted.
        // The barcode stays empty, which means that these items can only be recognised by the
        // supplier link.
        it.cProd = c.value(0);
        it.xProd = c.value(1);
        itens << it;
    }
    return itens;
}

QStringList ResultadoAssociacao(const QList<tItemNotaFornecedor> &itens, const QStringList &linhas)
{
    QStringList saida;
    for (int i = 0; i < itens.size(); ++i) {
        // One item without a product aborts the whole result, so the caller does not receive a
        // partial list.
        if (itens[i].codprod <= 0) MsgAlertaAborta(S("Item não cadastrado ou não referenciado."));
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), itens[i].codprod}}, &q);
        // Line i has to be the one from which item i was made, so both lists must keep the order
        // of ItensDaListaImportada. Example: "ABC;Nail;10;2.50" associated with product 45 becomes
        // "45;NAIL;10;2.50": code and name are replaced by the program's own, and the third and
        // fourth fields pass through.
        const QStringList c = linhas.value(i).split(u';');
        saida << QStringList{QString::number(itens[i].codprod), q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed(),
                             c.value(2), c.value(3)}
                     .join(u';');
    }
    return saida;
}
