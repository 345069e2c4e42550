// Writer frame: access key, root elements, signature and protocol.
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/LayoutTXT.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QHash>
#include <QRegularExpression>

namespace nfe {

namespace {
// Turns one NF-e model into XML text by driving a generator object through groups and fields.
// GerarXmlNFe is the entry: it settles the access key first, since the key is an attribute of
// infNFe and also feeds cDV and cNF, then writes the body, the optional signature and, for an
// authorised note, the protocol. Problems met on the way are collected as alerts in the shared
// Gerador, and the result tells whether that list stayed empty. The small campo and alerta helpers
// convert literal names before passing them on to the generator.
const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
} // namespace

const QString TNFeEscritor::kInvalido = QStringLiteral("Conteúdo inválido");

QString TNFeEscritor::excesso(int maximo)
{
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(maximo);
}

// Keeps a pointer to the caller's note, which must outlive the writer. The note is also changed
// while writing: the ID, cDV, cNF and the signature's URI are set from here.
TNFeEscritor::TNFeEscritor(TNFe &nfe) : NFe(&nfe)
{
    // Names stand between bars, the first and last included, so a new entry needs a bar on both
    // sides.
    Gerador.GruposForaDoCaminho = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
}

QString NomeDoCampo(const char *s)
{
    // The key is the address, not the characters. Pass only literals or other static storage: a
    // buffer reused at the same address would give back the text of its first use. Being
    // thread_local, the table needs no lock.
    thread_local QHash<const char *, QString> nomes;
    if (auto it = std::as_const(nomes).constFind(s); it != nomes.cend())
        return *it;
    return *nomes.insert(s, QString::fromLatin1(s));
}

QString TextoDoCampo(const char *s)
{
    // Kept apart from the table of NomeDoCampo because the bytes are decoded as UTF-8 here; in a
    // shared table, the first caller would fix the decoding for both.
    thread_local QHash<const char *, QString> textos;
    if (auto it = std::as_const(textos).constFind(s); it != textos.cend())
        return *it;
    return *textos.insert(s, QString::fromUtf8(s));
}

void TNFeEscritor::campo(TnfTipoDado tipo, const char *id, const char *tag, int min, int max, int oc,
                         const TValorCampo &v, const QString &desc)
{
    Gerador.GerarCampo(tipo, NomeDoCampo(id), NomeDoCampo(tag), min, max, oc, v, desc);
}

void TNFeEscritor::alerta(const char *id, const char *tag, const QString &desc, const QString &msg)
{
    Gerador.AdicionarAlerta(QLatin1String(id), QLatin1String(tag), desc, msg);
}

void TNFeEscritor::campo(TnfTipoDado tipo, const QString &id, const char *tag, int min, int max, int oc,
                         const TValorCampo &v, const QString &desc)
{
    // The run-time id is passed as it is, while tag still goes through the address-keyed table and
    // so has to be a literal.
    Gerador.GerarCampo(tipo, id, NomeDoCampo(tag), min, max, oc, v, desc);
}

void TNFeEscritor::alerta(const QString &id, const char *tag, const QString &desc, const QString &msg)
{
    Gerador.AdicionarAlerta(id, QLatin1String(tag), desc, msg);
}

bool TNFeEscritor::GerarXmlNFe()
{
    const double ver = versao();
    // Set before anything is written, because the TXT layout further down is looked up from this
    // schema.
    schema = ver >= 2 ? TsPL006 : TsPL005c;

    QString chave;
    const TIde &ide = NFe->Ide;
    const int tpEmis = TipoEmissaoParaTexto(ide.tpEmis).toInt();
    const bool montou = ver >= 2 ? MontarChaveNFe(chave, ide.cUF, ide.cNF, NFe->Emit.CNPJCPF, ide.dEmi, tpEmis,
                                                  ide.nNF, ide.serie, ide.modelo)
                                 : MontarChaveNFeV1(chave, ide.cUF, ide.cNF, NFe->Emit.CNPJCPF, ide.dEmi, ide.nNF,
                                                    ide.serie, ide.modelo);

    // Each generation starts with an empty alert list, so that the alerts of
    // an earlier document are not reported again for this one.
    Gerador.ListaDeAlertas.clear();
    // Both lists are emptied before the key check below, otherwise its alert would be lost.
    Gerador.CaracteresRecusados.clear();
    if (!montou) {
        chave.clear();
        alerta("A01", "infNFe", QStringLiteral("Chave da NFe"), QStringLiteral("Erro ao gerar a chave da NFe!"));
    }
    // An ID already in the model wins if it validates; the computed key replaces an empty or
    // invalid one. When the key could not be built and the model's ID is no good either, the ID
    // ends up empty and the alert stands.
    const QString idModelo = NFe->infNFe.ID.trimmed();
    if (idModelo.isEmpty() || !ValidaIdNFe(idModelo))
        NFe->infNFe.ID = chave;
    else
        NFe->infNFe.ID = idModelo;
    // Read back from the final ID, not from the computed key, so that ide agrees with an ID the
    // model brought along.
    NFe->Ide.cDV = UltimoDigito(NFe->infNFe.ID);
    NFe->Ide.cNF = CodigoNumericoDaChave(NFe->infNFe.ID, ver);

    Gerador.LayoutArquivoTXT.clear();
    if (Opcoes.GerarTXTSimultaneamente)
        Gerador.LayoutArquivoTXT = LayoutTXTdaVersao(VersaoDoLayout(schema, LayNFe))
                                       .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();

    // One flag opens and closes nfeProc; both ends must test the same value or the root element
    // would be left unbalanced.
    const bool processada = !NFe->procNFe.nProt.isEmpty();
    if (processada) {
        Gerador.GerarGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
        Gerador.GerarGrupo(QStringLiteral("nfeProc versao=\"2.00\" xmlns=\"") + kNamespaceNFe + QLatin1Char('"'),
                           QString());
    }
    Gerador.GerarGrupo(QStringLiteral("NFe xmlns=\"") + kNamespaceNFe + QLatin1Char('"'), QString());
    GerarInfNFe();
    Gerador.GerarGrupo(QStringLiteral("/infNFe"), QString());

    const TSignature &s = NFe->signature;
    // A signature with just some of its three values, say a DigestValue alone, is neither complete
    // nor absent: both flags are false and the two conditional options leave the signature out.
    const bool todos = !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool nenhum = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    bool assinar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case taSempre: assinar = true; break;
    case taNunca: assinar = false; break;
    case taSomenteSeAssinada: assinar = todos; break;
    case taSomenteParaNaoAssinada: assinar = nenhum; break;
    }
    if (assinar) {
        TSignature &assinatura = NFe->signature;
        // The signature has a generator of its own, so the indentation is copied over and its
        // finished XML is inserted as text between the ends of infNFe and NFe.
        assinatura.URI = ApenasDigitos(NFe->infNFe.ID);
        assinatura.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        assinatura.MontarAssinatura();
        Gerador.GerarTexto(assinatura.Gerador.ArquivoFormatoXML);
    }
    Gerador.GerarGrupo(QStringLiteral("/NFe"), QString());
    if (processada) {
        GerarProtNFe();
        Gerador.GerarGrupo(QStringLiteral("/nfeProc"), QString());
    }
    Gerador.FinalizarArquivoTXT(NFe->infNFe.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

// Opens infNFe, which GerarXmlNFe closes. The calls follow the element sequence of the NF-e
// schema, so moving one changes the document's validity.
void TNFeEscritor::GerarInfNFe()
{
    Gerador.GerarGrupo(QStringLiteral("infNFe ") + NFe->infNFe.VersaoStr() + QStringLiteral(" Id=\"")
                           + NFe->infNFe.ID + QLatin1Char('"'),
                       QStringLiteral("A01"));
    GerarIde();
    GerarEmit();
    GerarAvulsa();
    GerarDest();
    GerarLocal(NFe->Retirada, true);
    GerarLocal(NFe->Entrega, false);
    GerarDet();
    GerarTotal();
    GerarTransp();
    GerarCobr();
    GerarInfAdic();
    GerarExporta();
    GerarCompra();
    GerarCana();
}

void TNFeEscritor::GerarProtNFe()
{
    // The protocol is put together as ready markup instead of through GerarCampo, so no length
    // limits are given for these fields and each value passes through EntidadesXML here.
    const TProcNFe &p = NFe->procNFe;
    auto e = [](const char *tag, const QString &v) {
        return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + EntidadesXML(v) + QStringLiteral("</")
               + QLatin1String(tag) + QLatin1Char('>');
    };
    // An empty receipt date is written as this fixed date, which keeps the dhRecbto element
    // filled.
    const QString dh = DataVazia(p.dhRecbto) ? QStringLiteral("1899-12-30T00:00:00")
                                             : p.dhRecbto.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    Gerador.GerarTexto(QStringLiteral("<protNFe versao=\"2.00\"><infProt>") + e("tpAmb", TipoAmbienteParaTexto(p.tpAmb))
                       + e("verAplic", p.verAplic) + e("chNFe", p.chNFe) + e("dhRecbto", dh) + e("nProt", p.nProt)
                       + e("digVal", p.digVal) + e("cStat", QString::number(p.cStat)) + e("xMotivo", p.xMotivo)
                       + QStringLiteral("</infProt></protNFe>"));
}

} // namespace nfe
