/*
 * Turns the records of one note, held in named parts that a dictionary describes, into the infNFe
 * text of an electronic consumer invoice, and collects finished notes in a lot list. IniciarNota
 * empties the parts and opens a record in the note parts, IniciarItem and GravarItem bracket each
 * item, and GravarNota posts what is open, converts it and appends the text. ConverterAuto joins
 * the ConvPart methods in document order, so the call order is the element order. The parts are
 * shared state: loops move their cursors and conversion steps write into them. The layout value
 * decides which field ids, groups and tables apply, and its comparisons rely on the enumeration
 * running from older to newer layouts.
 */
#include "nfce/component/nfcNFCeCustomDataSet.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QXmlStreamAttributes>

namespace nfc {

namespace {

// Empty content gives an empty string instead of an empty element, and this is how optional groups
// disappear from the note. It also nests: when the inner call returns nothing, the outer one may
// vanish too, as with dup inside cobr. The content is inserted as it stands, so it must already be
// XML text.
QString Envolver(const QString &tag, const QString &conteudo)
{
    if (conteudo.isEmpty())
        return {};
    return QLatin1Char('<') + tag + QLatin1Char('>') + conteudo + QLatin1String("</") + tag + QLatin1Char('>');
}

// The first list is taken by value, so shared constants such as kST6 can be extended without being
// changed. The result keeps the order of a, then b, which becomes the order of the fields in the
// XML.
QStringList Mais(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

const QString kParteBVazia = QStringLiteral("Parte B - Identificação da Nota Fiscal eletrônica não foi preenchida.");

} // namespace

TnfcNFCeCustomDataSet::TnfcNFCeCustomDataSet(TVersaoEsquema layout)
    : layout_(layout), lote_(std::make_unique<QStringList>())
{
}

// A null list is replaced by an empty one, so lote_ is not null after the constructor or this call
// and GravarNota can append without a test. The list held before is destroyed together with its
// notes.
void TnfcNFCeCustomDataSet::SetLoteNFCe(std::unique_ptr<QStringList> lista)
{
    lote_ = lista ? std::move(lista) : std::make_unique<QStringList>();
}

QString TnfcNFCeCustomDataSet::Campos(const char *parte, const QStringList &nomes) const
{
    return CamposXml(Parte(QLatin1String(parte)), nomes);
}

// Walks the part with its own cursor and leaves it at the end, so code that later needs a current
// record must position the part again. The body may loop over another part, as VOL does with
// LACRE, but must not move the cursor of the part being walked. An empty result from the body
// simply adds nothing for that record.
template <class Fn> QString TnfcNFCeCustomDataSet::ParaCadaRegistro(const char *parte, Fn corpo)
{
    TXmlDataSetNFCe *p = Parte(QLatin1String(parte));
    QString r;
    for (p->First(); !p->Eof(); p->Next())
        r += corpo(p);
    return r;
}

// The parent's own fields are built first, and when they are empty the record is dropped along
// with its children. The children are produced while the cursor still stands on the parent record
// and are placed after its fields, before the closing tag. A DI record with two filled ADI records
// gives one DI element holding two adi elements.
template <class Fn> QString TnfcNFCeCustomDataSet::GruposComFilhos(const char *parte, const QString &tag, Fn filhos)
{
    return ParaCadaRegistro(parte, [&](TXmlDataSetNFCe *p) {
        const QString t = GrupoXml(p);
        if (t.isEmpty())
            return QString();
        return u'<' + tag + u'>' + t + filhos() + QStringLiteral("</") + tag + u'>';
    });
}

// ---- the dictionary and the lists ----

void TnfcNFCeCustomDataSet::CarregarDicionario()
{
    // The base class has to load the dictionary first, because the member pointers and both lists
    // are taken from the parts it creates. The lists hold plain pointers, so they are cleared and
    // refilled on each load; without the clearing, a second load would leave earlier entries in
    // place and IniciarNota would append through them as well.
    TnfcXMLDataSetNFCe::CarregarDicionario();
    MapeaDataSetsParaPropriedades();
    listaNota_.clear();
    listaItem_.clear();
    AddDataSetsListaNFE();
    AddDataSetsListaItemNFCe();
}

void TnfcNFCeCustomDataSet::LerAtributosCampo(const QXmlStreamAttributes &no, TXmlFieldNFCe *campo)
{
    TnfcXMLDataSetNFCe::LerAtributosCampo(no, campo);
    // Rec exists in the derived field class, so a field of another class passes through with the
    // base attributes alone. An absent "rec" attribute reads as an empty string.
    if (auto *c = dynamic_cast<TnfcNFCeXMLField *>(campo))
        c->Rec = no.value(QLatin1String("rec")).toString();
}

// Lists the parts that receive a record when a note starts and are posted when it is saved. The 17
// common names are completed by layout: pl_008g adds YA, AUTXML and ZX for 20 parts, pl_009 adds
// its own five for 22. NREF, DUP, OBSFISCO, CANA, FORDIA and DEDUC are in neither list, so
// IniciarNota opens no record for them and GravarNota does not post them.
void TnfcNFCeCustomDataSet::AddDataSetsListaNFE()
{
    QStringList nomes = {"A", "B", "C", "D", "E", "F", "G", "X", "W", "Y", "Z", "REBOQUE", "VOL", "LACRE", "PROCREF",
                         "OBSCONT", "MANAGER"};
    if (layout_ == pl_009) {
        nomes += {"AUTXML", "ZX", "YA01", "YA", "ZD"};
    } else {
        nomes += QStringLiteral("YA");
        if (layout_ >= pl_008a)
            nomes += QStringLiteral("AUTXML");
        if (layout_ >= pl_008g)
            nomes += QStringLiteral("ZX");
    }
    for (const QString &n : nomes)
        listaNota_.append(Parte(n));
}

// The item counterpart of the note list: IniciarItem appends to these parts in this order and
// GravarItem posts them. From 17 common names, a layout older than pl_008a ends with 18 because of
// L1, pl_008h with 21 and pl_009 with 22. A part added for a new layout must be listed here before
// its ConvPart method can find the record that IniciarItem opens.
void TnfcNFCeCustomDataSet::AddDataSetsListaItemNFCe()
{
    QStringList nomes = {"H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "DI", "ADI"};
    if (layout_ >= pl_008a)
        nomes += {"DETEXPORT", "EXPORTIND"};
    nomes += QStringLiteral("L1");
    if (layout_ >= pl_008h)
        nomes += QStringLiteral("ICMSUFDEST");
    if (layout_ == pl_009)
        nomes += QStringLiteral("I80");
    for (const QString &n : nomes)
        listaItem_.append(Parte(n));
}

void TnfcNFCeCustomDataSet::MapeaDataSetsParaPropriedades()
{
    // The position in this table is the link to the part name: index 0 pairs with "A" and index 25
    // with "Z". Leaving out or swapping an entry would attach the members after it to the wrong
    // parts, and the loop bound of 26 must match the table.
    TXmlDataSetNFCe **refs[] = {&A, &B, &C, &D, &E, &F, &G, &H, &I, &J, &K, &L, &M,
                                &N, &O, &P, &Q, &R, &S, &T, &U, &V, &W, &X, &Y, &Z};
    for (int i = 0; i < 26; ++i)
        *refs[i] = ParteSeHouver(QString(QLatin1Char(char('A' + i))));
    // This name does not fit the single-letter scheme of the loop, so it is mapped on its own.
    ICMSUFDest = ParteSeHouver(QStringLiteral("ICMSUFDEST"));
}

// ---- filling ----

void TnfcNFCeCustomDataSet::ConferirDicionario() const
{
    // An empty dictionary is reported before any record is posted. GravarNota calls this ahead of
    // its try block, so the exception reaches the caller instead of being absorbed there.
    if (XMLDicionario().isEmpty())
        throw EnfcNFCeDataSetConfigException(QStringLiteral("Arquivo Estrutura do XML não configurado."),
                                             DiretorioLogErro);
}

// Opening a note discards whatever the parts held, including a note that was never saved. If a
// part raises EnfcNFCeDataSetsException, the caller gets no exception: estado_ going back to
// dsBrowse is the sign that no note was opened.
void TnfcNFCeCustomDataSet::IniciarNota()
{
    try {
        LimparPartes();
        // The parts are empty: an item left open by a note that stopped
        // half-way is gone with them, and must not refuse the next note's
        // first item.
        estadoItem_ = dsBrowse;
        estado_ = dsInsert;
        for (TXmlDataSetNFCe *p : listaNota_)
            p->Append();
    } catch (const EnfcNFCeDataSetsException &) {
        estado_ = dsBrowse;
    }
}

// The refusal of a second item is thrown outside the try block, so the caller sees it: an open
// item must go through GravarItem before the next one starts. estadoItem_ becomes dsInsert after
// all item parts have accepted their record, so an append that raises ends the method with the
// state as it was.
void TnfcNFCeCustomDataSet::IniciarItem()
{
    if (estadoItem_ == dsInsert || estadoItem_ == dsEdit)
        throw EnfcNFCeDataSetsException(QStringLiteral("Item não salvo"), DiretorioLogErro);
    try {
        for (TXmlDataSetNFCe *p : listaItem_)
            p->Append();
        estadoItem_ = dsInsert;
    } catch (const EnfcNFCeDataSetsException &) {
    }
}

// Parts that are neither in insertion nor in edition are passed over, so a call without an open
// item posts nothing, and GravarNota counts on that. estadoItem_ is reset after the last Post; one
// that raises leaves the item marked as open.
void TnfcNFCeCustomDataSet::GravarItem()
{
    ConferirDicionario();
    for (TXmlDataSetNFCe *p : listaItem_)
        if (p->State() == dsInsert || p->State() == dsEdit)
            p->Post();
    estadoItem_ = dsBrowse;
}

void TnfcNFCeCustomDataSet::GravarNota()
{
    ConferirDicionario();
    try {
        // The last item may still be open when the note is saved, so it is posted before the note
        // parts and before the conversion that reads it.
        GravarItem();
        for (TXmlDataSetNFCe *p : listaNota_) {
            if (p->State() == dsInsert || p->State() == dsEdit)
                p->Post();
            // Conversion steps such as ConvPartC read a part without positioning it, so each note
            // part is put on its first record here.
            p->First();
        }
        const QString texto = ConverterAuto();
        // The text is appended after the whole conversion has succeeded, so the lot does not
        // receive half a note. When a step raises, estado_ also keeps its value, because its reset
        // comes after this line.
        lote_->append(texto);
        estado_ = dsBrowse;
    } catch (const EnfcNFCeDataSetsException &) {
        // Already in the log; the note is simply not added to the lot.
    }
}

// ---- the note ----

QString TnfcNFCeCustomDataSet::ConverterAuto()
{
    // ConvPartItens moves the cursor of H and then reads the other item parts directly, so the
    // parts have to be linked before the first one is converted.
    LigarMestreDetalhe(1);
    // This step has to come first for two reasons: it returns the opening infNFe tag that is
    // closed near the end of this method, and it writes the final cNF and cDV values into part B,
    // which ConvPartB then prints.
    QString r = ConvPartA();
    r += ConvPartB();
    r += ConvPartC();
    r += ConvPartD();
    r += ConvPartE();
    r += ConvPartF();
    r += ConvPartG();
    if (layout_ >= pl_008a)
        r += ConvPartAutXML();
    r += ConvPartItens();
    r += ConvPartW();
    r += ConvPartX();
    r += ConvPartY();
    // Payments have three routes, and each layout takes one. For pl_009, ConvPartYA01 wraps the
    // ConvPartYA groups; from pl_008g up to pl_009, ConvPartYA stands alone; for older layouts
    // ConvPartY has already added them through ConvPartPag. Moving one of these limits without the
    // one in ConvPartY would print the payments twice or not at all.
    if (layout_ == pl_009)
        r += ConvPartYA01();
    else if (layout_ >= pl_008g)
        r += ConvPartYA();
    r += ConvPartZ();
    if (layout_ == pl_009)
        r += ConvPartZD();
    r += QLatin1String("</infNFe>");
    // The supplement is a sibling of infNFe, not a child, so it is added after the closing tag.
    if (layout_ >= pl_008g)
        r += ConvPartZX();
    return r;
}

// Builds the access key from the identification fields and the issuer's CNPJ, stores "NFe" plus
// the key as the Id and copies the key's last character into cDV. An Id ending in 7 therefore
// gives a cDV of "7". It changes records of A and B, so each part goes through Edit before its
// fields are set and Post afterwards. An empty part B raises EnfcNFCeDataSetsException, which
// GravarNota absorbs without adding the note.
QString TnfcNFCeCustomDataSet::ConvPartA()
{
    TXmlDataSetNFCe *b = Parte(QStringLiteral("B"));
    if (b->IsEmpty())
        throw EnfcNFCeDataSetsException(kParteBVazia, DiretorioLogErro);
    b->First();
    TXmlDataSetNFCe *a = Parte(QStringLiteral("A"));
    a->Edit();
    auto valor = [this](const char *nome) { return ObterCampo(QLatin1String(nome))->AsString(); };
    const QString chave = GerarChaveAcesso(valor("dhEmi_B09"), valor("cUF_B02"), valor("CNPJ_C02"), valor("mod_B06"),
                                           valor("serie_B07"), valor("nNF_B08"), valor("tpEmis_B22"),
                                           valor("cNF_B03"));
    TXmlFieldNFCe *id = ObterCampo(QStringLiteral("Id_A03"));
    id->SetAsString(QStringLiteral("NFe") + chave);
    a->Post();
    b->Edit();
    TXmlFieldNFCe *cNF = ObterCampo(QStringLiteral("cNF_B03"));
    // The code is padded on the left to eight digits, so "123" is stored as "00000123". The key
    // has been generated from the value as it was before this line.
    cNF->SetAsString(gov::ZerosEsquerda(cNF->AsString(), 8));
    ObterCampo(QStringLiteral("cDV_B23"))->SetAsString(id->AsString().right(1));
    b->Post();
    // Both attributes are filled by one call of arg, which replaces the markers in a single pass,
    // so a percent sign inside the first value is not taken for a marker.
    return QStringLiteral("<infNFe %1 %2>").arg(CampoXml(id), CampoXml(ObterCampo(QStringLiteral("versao_A02"))));
}

QString TnfcNFCeCustomDataSet::ConvPartB()
{
    TXmlDataSetNFCe *b = Parte(QStringLiteral("B"));
    if (b->IsEmpty())
        throw EnfcNFCeDataSetsException(kParteBVazia, DiretorioLogErro);
    // The pl_009 list has no indPag_B05: in that layout the payment indicator is printed for each
    // payment by ConvPartYA, as indPag_YA01b. The lists fix the element order within ide, so a new
    // field has to be inserted at its schema position, not at the end.
    static const QStringList inicio009 = {"cUF_B02",  "cNF_B03",       "natOp_B04", "mod_B06",
                                          "serie_B07", "nNF_B08",       "dhEmi_B09", "dhSaiEnt_B10",
                                          "tpNF_B11",  "idDest_B11a",   "cMunFG_B12"};
    static const QStringList inicioAntigo = {"cUF_B02", "cNF_B03",  "natOp_B04",   "indPag_B05",
                                             "mod_B06", "serie_B07", "nNF_B08",    "dhEmi_B09",
                                             "tpNF_B11", "idDest_B11a", "cMunFG_B12"};
    static const QStringList fim = {"tpImp_B21",     "tpEmis_B22",    "cDV_B23",      "tpAmb_B24",
                                    "finNFe_B25",    "indFinal_B25a", "indPres_B25b", "procEmi_B26",
                                    "verProc_B27",   "dhCont_B28",    "xJust_B29"};
    // The 4.00 schema moved the referenced documents to the end of ide.
    QString r = QStringLiteral("<ide>") + CamposXml(b, layout_ == pl_009 ? inicio009 : inicioAntigo);
    if (layout_ != pl_009)
        r += ConvPartRef();
    r += CamposXml(b, fim);
    if (layout_ == pl_009)
        r += ConvPartRef();
    return r + QLatin1String("</ide>");
}

// Each NREF record gives at most one kind of reference. The kinds are tried in the order refNFe,
// refNF, refNFP, refCTe, refECF, and the first with content wins, so a record holding both refNFe
// and refCTe prints the refNFe alone. A record with nothing filled gives no NFref element.
QString TnfcNFCeCustomDataSet::ConvPartRef()
{
    // The referenced-document fields changed their ids in pl_008a.
    const bool ba = layout_ >= pl_008a;
    const QString refNFe = ba ? QStringLiteral("refNFe_BA02") : QStringLiteral("refNFe_B13");
    const QStringList refNF = ba ? QStringList{"cUF_BA04", "AAMM_BA05", "CNPJ_BA06", "mod_BA07", "serie_BA08",
                                               "nNF_BA09"}
                                 : QStringList{"cUF_B15", "AAMM_B16", "CNPJ_B17", "mod_B18", "serie_B19", "nNF_B20"};
    const QStringList refNFP = ba ? QStringList{"cUF_BA11", "AAMM_BA12", "CNPJ_BA13", "CPF_BA14", "IE_BA15",
                                                "mod_BA16", "serie_BA17", "nNF_BA18"}
                                  : QStringList{"cUF_B20b", "AAMM_B20c", "CNPJ_B20d", "CPF_B20e", "IE_B20f",
                                                "mod_B20g", "serie_B20h", "nNF_B20ha"};
    const QString refCTe = ba ? QStringLiteral("refCTe_BA19") : QStringLiteral("refCTe_B20i");
    const QStringList refECF = ba ? QStringList{"mod_BA21", "nECF_BA22", "nCOO_BA23"}
                                  : QStringList{"mod_B20k", "nECF_B20l", "nCOO_B20m"};
    return ParaCadaRegistro("NREF", [&](TXmlDataSetNFCe *p) {
        QString t = CampoXmlPorNome(p, refNFe);
        if (t.isEmpty())
            t = Envolver(QStringLiteral("refNF"), CamposXml(p, refNF));
        if (t.isEmpty())
            t = Envolver(QStringLiteral("refNFP"), CamposXml(p, refNFP));
        if (t.isEmpty())
            t = CampoXmlPorNome(p, refCTe);
        if (t.isEmpty())
            t = Envolver(QStringLiteral("refECF"), CamposXml(p, refECF));
        return Envolver(QStringLiteral("NFref"), t);
    });
}

// The emit and enderEmit tags are written even when their fields are empty, unlike the optional
// groups built with Envolver. The fields are read in three runs because the address element sits
// between the names and the registrations.
QString TnfcNFCeCustomDataSet::ConvPartC()
{
    QString r = QStringLiteral("<emit>") + Campos("C", {"CNPJ_C02", "CPF_C02a", "xNome_C03", "xFant_C04"});
    r += QLatin1String("<enderEmit>");
    r += Campos("C", {"xLgr_C06", "nro_C07", "xCpl_C08", "xBairro_C09", "cMun_C10", "xMun_C11", "UF_C12", "CEP_C13",
                      "cPais_C14", "xPais_C15", "fone_C16"});
    r += QLatin1String("</enderEmit>");
    r += Campos("C", {"IE_C17", "IEST_C18", "IM_C19", "CNAE_C20", "CRT_C21"});
    return r + QLatin1String("</emit>");
}

QString TnfcNFCeCustomDataSet::ConvPartD()
{
    // The tag is a property of the part and must be set before the template that expands the whole
    // group.
    Parte(QStringLiteral("D"))->TagGrupo = QStringLiteral("avulsa");
    return ExpandirModelo(QStringLiteral("@d(*)"));
}

QString TnfcNFCeCustomDataSet::ConvPartE()
{
    const TXmlDataSetNFCe *e = Parte(QStringLiteral("E"));
    // A consumer without CNPJ, CPF or foreign id is unidentified: no dest,
    // whatever else the part holds.
    if (CamposXml(e, {"CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a"}).isEmpty())
        return {};
    // The name is added here but was left out of the test above, so a name alone does not open a
    // dest element. The address is optional on its own: with no address field filled, dest is
    // written without enderDest.
    const QString identificacao = CamposXml(e, {"CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a", "xNome_E04"});
    const QString endereco = CamposXml(e, {"xLgr_E06", "nro_E07", "xCpl_E08", "xBairro_E09", "cMun_E10", "xMun_E11",
                                           "UF_E12", "CEP_E13", "cPais_E14", "xPais_E15", "fone_E16"});
    const QString resto = layout_ >= pl_008a
                              ? CamposXml(e, {"indIEDest_E16a", "IE_E17", "ISUF_E18", "IM_E18a", "email_E19"})
                              : CamposXml(e, {"IE_E17", "ISUF_E18", "email_E19"});
    return QStringLiteral("<dest>") + identificacao + Envolver(QStringLiteral("enderDest"), endereco) + resto +
           QLatin1String("</dest>");
}

QString TnfcNFCeCustomDataSet::ConvPartF()
{
    TXmlDataSetNFCe *f = Parte(QStringLiteral("F"));
    // The element name comes from TagGrupo, so the result is not passed through Envolver as in
    // ConvPartAutXML; doing both would nest the tag inside itself.
    f->TagGrupo = QStringLiteral("retirada");
    return GrupoXml(f);
}

QString TnfcNFCeCustomDataSet::ConvPartG()
{
    TXmlDataSetNFCe *g = Parte(QStringLiteral("G"));
    g->TagGrupo = QStringLiteral("entrega");
    return GrupoXml(g);
}

QString TnfcNFCeCustomDataSet::ConvPartAutXML()
{
    return ParaCadaRegistro("AUTXML", [this](TXmlDataSetNFCe *p) { return Envolver(QStringLiteral("autXML"), GrupoXml(p)); });
}

// ---- items ----

QString TnfcNFCeCustomDataSet::ConvPartItens()
{
    TXmlDataSetNFCe *h = Parte(QStringLiteral("H"));
    QString r;
    for (h->First(); !h->Eof(); h->Next()) {
        r += ExpandirModelo(QStringLiteral("<det @h(nItem_H02)>"));
        r += ConvPartI();
        r += QLatin1String("<imposto>");
        if (layout_ >= pl_007a)
            r += ConvPartM();
        r += ConvPartN();
        r += ConvPartO();
        r += ConvPartP();
        r += ConvPartU();
        r += ConvPartQ();
        r += ConvPartR();
        r += ConvPartS();
        r += ConvPartT();
        if (layout_ >= pl_008h)
            r += ConvPartICMSUFDest();
        r += QLatin1String("</imposto>");
        r += ConvPartV();
        r += QLatin1String("</det>");
    }
    return r;
}

// The field lists are split around the groups nested in prod. CEST_I05c enters at pl_008h and
// pl_009 adds three more fields, all between NCM and EXTIPI, so the opening list is built on each
// call while the fixed remainder is static.
QString TnfcNFCeCustomDataSet::ConvPartI()
{
    QStringList inicio = {"cProd_I02", "cEAN_I03", "xProd_I04", "NCM_I05"};
    if (layout_ == pl_009)
        inicio += {"CEST_I05c", "indEscala_I05d", "CNPJFab_I05e", "cBenef_I05f"};
    else if (layout_ >= pl_008h)
        inicio += QStringLiteral("CEST_I05c");
    static const QStringList valores = {"EXTIPI_I06", "CFOP_I08",  "uCom_I09",    "qCom_I10",    "vUnCom_I10a",
                                        "vProd_I11",  "cEANTrib_I12", "uTrib_I13", "qTrib_I14",   "vUnTrib_I14a",
                                        "vFrete_I15", "vSeg_I16",  "vDesc_I17",   "vOutro_I17a", "indTot_I17b"};
    QString r = QStringLiteral("<prod>") + Campos("I", Mais(inicio, valores));
    r += ConvPartDI();
    if (layout_ >= pl_008a)
        r += ConvPartDetExport();
    // From here the layouts differ in ids as well as in order: the purchase order fields are the
    // _I60 and _I61 ids in pl_009 and the _I30 and _I31 ids before it. Part K also changes shape:
    // ConvPartK writes one med group from two fields, while ConvPartMed writes one group for each
    // record.
    if (layout_ == pl_009) {
        r += Campos("I", {"xPed_I60", "nItemPed_I61", "nFCI_I70"});
        r += ConvPartI80();
        r += ConvPartJ();
        r += ConvPartK();
    } else {
        r += Campos("I", layout_ >= pl_008a ? QStringList{"xPed_I30", "nItemPed_I31", "nFCI_I70"}
                                            : QStringList{"xPed_I30", "nItemPed_I31"});
        r += ConvPartJ();
        r += ConvPartMed();
    }
    r += ConvPartL();
    r += ConvPartL1();
    return r + QLatin1String("</prod>");
}

QString TnfcNFCeCustomDataSet::ConvPartDI()
{
    // ConvPartAdi is passed as a callback so that it runs for the DI record under the cursor, not
    // once for the whole part.
    return GruposComFilhos("DI", QStringLiteral("DI"), [this] { return ConvPartAdi(); });
}

QString TnfcNFCeCustomDataSet::ConvPartAdi()
{
    return ParaCadaRegistro("ADI", [this](TXmlDataSetNFCe *p) { return Envolver(QStringLiteral("adi"), GrupoXml(p)); });
}

QString TnfcNFCeCustomDataSet::ConvPartDetExport()
{
    return GruposComFilhos("DETEXPORT", QStringLiteral("detExport"), [this] { return ConvPartExportInd(); });
}

QString TnfcNFCeCustomDataSet::ConvPartExportInd()
{
    return ParaCadaRegistro("EXPORTIND",
                            [this](TXmlDataSetNFCe *p) { return Envolver(QStringLiteral("exportInd"), GrupoXml(p)); });
}

QString TnfcNFCeCustomDataSet::ConvPartI80()
{
    return ParaCadaRegistro("I80", [this](TXmlDataSetNFCe *p) {
        return Envolver(QStringLiteral("rastro"),
                        CamposXml(p, {"nLote_I81", "qLote_I82", "dFab_I83", "dVal_I84", "cAgreg_I85"}));
    });
}

QString TnfcNFCeCustomDataSet::ConvPartJ()
{
    TXmlDataSetNFCe *j = Parte(QStringLiteral("J"));
    j->TagGrupo = QStringLiteral("veicProd");
    return GrupoXml(j);
}

QString TnfcNFCeCustomDataSet::ConvPartK()
{
    return Envolver(QStringLiteral("med"), Campos("K", {"cProdANVISA_K01a", "vPMC_K06"}));
}

QString TnfcNFCeCustomDataSet::ConvPartMed()
{
    // The tag stays on the part after this method, so setting it once before the loop serves every
    // record.
    Parte(QStringLiteral("K"))->TagGrupo = QStringLiteral("med");
    return ParaCadaRegistro("K", [this](TXmlDataSetNFCe *p) { return GrupoXml(p); });
}

QString TnfcNFCeCustomDataSet::ConvPartL()
{
    Parte(QStringLiteral("L"))->TagGrupo = QStringLiteral("arma");
    return ParaCadaRegistro("L", [this](TXmlDataSetNFCe *p) { return GrupoXml(p); });
}

// The fuel group has one set of ids before pl_008a and another from there on. pl_009 replaces
// pMixGN_LA03 with the description, the gas percentages and the starting value, and encerrante
// appears from pl_008g. The inner groups are wrapped first, so a filled CIDE field is enough to
// keep comb, and comb disappears when nothing at all is filled.
QString TnfcNFCeCustomDataSet::ConvPartL1()
{
    QString r;
    if (layout_ < pl_008a) {
        r = Campos("L1", {"cProdANP_L102", "CODIF_L103", "qTemp_L104", "UFCons_L120"});
        r += Envolver(QStringLiteral("CIDE"), Campos("L1", {"qBCProd_L106", "vAliqProd_L107", "vCIDE_L108"}));
        return Envolver(QStringLiteral("comb"), r);
    }
    r = layout_ == pl_009 ? Campos("L1", {"cProdANP_LA02", "descANP_LA03", "pGLP_LA03a", "pGNn_LA03b", "pGNi_LA03c",
                                          "vPart_LA03d", "CODIF_LA04", "qTemp_LA05", "UFCons_LA06"})
                          : Campos("L1", {"cProdANP_LA02", "pMixGN_LA03", "CODIF_LA04", "qTemp_LA05", "UFCons_LA06"});
    r += Envolver(QStringLiteral("CIDE"), Campos("L1", {"qBCProd_LA08", "vAliqProd_LA09", "vCIDE_LA10"}));
    if (layout_ >= pl_008g)
        r += Envolver(QStringLiteral("encerrante"),
                      Campos("L1", {"nBico_LA12", "nBomba_LA13", "nTanque_LA14", "vEncIni_LA15", "vEncFin_LA16"}));
    return Envolver(QStringLiteral("comb"), r);
}

QString TnfcNFCeCustomDataSet::ConvPartM() { return CampoXmlPorNome(Parte(QStringLiteral("M")), QStringLiteral("vTotTrib_M02")); }

namespace {

// The ICMS groups of one layout generation: the fields after orig and CST
// (or CSOSN) of each group.
struct GruposIcms
{
    // The key is the element name and the list order is the output order. The origin and the CST
    // or CSOSN are not listed, because ConvPartN puts them in front of every group it looks up
    // here.
    QHash<QString, QStringList> porGrupo;
};

// Constants of one source file are initialised from top to bottom, so kST9, which is built from
// kST6, has to stay below it. The tables that use them are created on the first call of ConvPartN.
const QStringList kST6 = {"modBCST_N18", "pMVAST_N19", "pRedBCST_N20", "vBCST_N21", "pICMSST_N22", "vICMSST_N23"};
const QStringList kST9 = Mais(kST6, {"vBCFCPST_N23a", "pFCPST_N23b", "vFCPST_N23d"});
const QStringList kRetido009 = {"vBCSTRet_N26",  "pST_N26a",        "vICMSSTRet_N27", "vBCFCPSTRet_N27a",
                                "pFCPSTRet_N27b", "vFCPSTRet_N27d", "pRedBCEfet_N34", "vBCEfet_N35",
                                "pICMSEfet_N36", "vICMSEfet_N37"};
const QStringList kFcp = {"vBCFCP_N17a", "pFCP_N17b", "vFCP_N17c"};
const QStringList kDeson009 = {"vICMSDeson_N28a", "motDesICMS_N28"};
// Differs from kDeson009 in the id of the first field, N27a here and N28a there, so the two lists
// are not interchangeable between layouts.
const QStringList kDeson008 = {"vICMSDeson_N27a", "motDesICMS_N28"};

// The table for layouts before pl_008a, and the starting point of Grupos008. ICMS90 and ICMSSN900
// spell out their first fields because they put vBC before pRedBC, the reverse of the shared
// reduced-base list. ICMS10 shows how a list is composed: four base fields and the six of kST6
// make ten.
GruposIcms Grupos006()
{
    GruposIcms g;
    const QStringList base = {"modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17"};
    const QStringList reduzida = {"modBC_N13", "pRedBC_N14", "vBC_N15", "pICMS_N16", "vICMS_N17"};
    g.porGrupo = {{"ICMS00", base},
                  {"ICMS10", Mais(base, kST6)},
                  {"ICMS20", reduzida},
                  {"ICMS30", kST6},
                  {"ICMS40", {"vICMS_N17", "motDesICMS_N28"}},
                  {"ICMS51", reduzida},
                  {"ICMS60", {"vBCSTRet_N26", "vICMSSTRet_N27"}},
                  {"ICMS70", Mais(reduzida, kST6)},
                  {"ICMS90", Mais({"modBC_N13", "vBC_N15", "pRedBC_N14", "pICMS_N16", "vICMS_N17"}, kST6)},
                  {"ICMSSN101", {"pCredSN_N29", "vCredICMSSN_N30"}},
                  {"ICMSSN102", {}},
                  {"ICMSSN201", Mais(kST6, {"pCredSN_N29", "vCredICMSSN_N30"})},
                  {"ICMSSN202", kST6},
                  {"ICMSSN500", {"vBCSTRet_N26", "vICMSSTRet_N27"}},
                  {"ICMSSN900", Mais(Mais({"modBC_N13", "vBC_N15", "pRedBC_N14", "pICMS_N16", "vICMS_N17"}, kST6),
                                     {"pCredSN_N29", "vCredICMSSN_N30"})}};
    return g;
}

// Starts from a copy of the older table and changes what pl_008a brought. The exemption fields go
// to the end of four groups, so ICMS20 grows from five fields to seven. ICMS40 and ICMS51 are
// replaced whole: the first loses vICMS_N17, and the second gains its deferral fields between
// pICMS and vICMS, where appending could not place them.
GruposIcms Grupos008()
{
    GruposIcms g = Grupos006();
    for (const char *grupo : {"ICMS20", "ICMS30", "ICMS70", "ICMS90"})
        g.porGrupo[QLatin1String(grupo)] += kDeson008;
    g.porGrupo[QStringLiteral("ICMS40")] = kDeson008;
    g.porGrupo[QStringLiteral("ICMS51")] = {"modBC_N13",  "pRedBC_N14", "vBC_N15",        "pICMS_N16",
                                            "vICMSOp_N16a", "pDif_N16b", "vICMSDif_N16c", "vICMS_N17"};
    return g;
}

// Written out in full instead of derived from Grupos008, because the FCP fields fall in the middle
// of the groups. The shared tail of ICMS70 and ICMS90 has 3 FCP, 9 substitution and 2 exemption
// fields, so ICMS70 comes to 5 + 14 = 19. ICMS00 takes the FCP rate and value without the base, so
// it does not use kFcp.
GruposIcms Grupos009()
{
    GruposIcms g;
    const QStringList st70 = Mais(Mais(kFcp, kST9), kDeson009);
    g.porGrupo = {
        {"ICMS00", {"modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17", "pFCP_N17b", "vFCP_N17c"}},
        {"ICMS10", Mais(Mais({"modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17"}, kFcp), kST9)},
        {"ICMS20", Mais(Mais({"modBC_N13", "pRedBC_N14", "vBC_N15", "pICMS_N16", "vICMS_N17"}, kFcp), kDeson009)},
        {"ICMS30", Mais(kST9, kDeson009)},
        {"ICMS40", kDeson009},
        {"ICMS51", Mais({"modBC_N13", "pRedBC_N14", "vBC_N15", "pICMS_N16", "vICMSOp_N16a", "pDif_N16b",
                         "vICMSDif_N16c", "vICMS_N17"},
                        kFcp)},
        {"ICMS60", kRetido009},
        {"ICMS70", Mais({"modBC_N13", "pRedBC_N14", "vBC_N15", "pICMS_N16", "vICMS_N17"}, st70)},
        {"ICMS90", Mais({"modBC_N13", "vBC_N15", "pRedBC_N14", "pICMS_N16", "vICMS_N17"}, st70)},
        {"ICMSSN101", {"pCredSN_N29", "vCredICMSSN_N30"}},
        {"ICMSSN102", {}},
        {"ICMSSN201", Mais(kST9, {"pCredSN_N29", "vCredICMSSN_N30"})},
        {"ICMSSN202", kST9},
        {"ICMSSN500", kRetido009},
        {"ICMSSN900", Mais(Mais({"modBC_N13", "vBC_N15", "pRedBC_N14", "pICMS_N16", "vICMS_N17"}, kST9),
                           {"pCredSN_N29", "vCredICMSSN_N30"})}};
    return g;
}

// Several codes share one group: 40, 41 and 50 all give ICMS40, while the code itself is still
// printed inside it. An unknown or empty code returns an empty name, which ConvPartN takes as no
// group.
QString GrupoPorCst(const QString &cst)
{
    static const QHash<QString, QString> grupos = {{"00", "ICMS00"}, {"10", "ICMS10"}, {"20", "ICMS20"},
                                                   {"30", "ICMS30"}, {"40", "ICMS40"}, {"50", "ICMS40"},
                                                   {"41", "ICMS40"}, {"51", "ICMS51"}, {"60", "ICMS60"},
                                                   {"70", "ICMS70"}, {"90", "ICMS90"}};
    return grupos.value(cst);
}

// The same kind of lookup for the CSOSN: 102, 103, 300 and 400 lead to ICMSSN102, and 202 and 203
// to ICMSSN202. An unknown code returns an empty name.
QString GrupoPorCsosn(const QString &csosn)
{
    static const QHash<QString, QString> grupos = {
        {"101", "ICMSSN101"}, {"102", "ICMSSN102"}, {"103", "ICMSSN102"}, {"300", "ICMSSN102"},
        {"400", "ICMSSN102"}, {"201", "ICMSSN201"}, {"202", "ICMSSN202"}, {"203", "ICMSSN202"},
        {"500", "ICMSSN500"}, {"900", "ICMSSN900"}};
    return grupos.value(csosn);
}

} // namespace

// Chooses a single ICMS group by letting later tests overwrite earlier ones, so the order of the
// blocks is the order of precedence. The CST group comes first, ICMSPart may replace it, and a
// known CSOSN replaces either. With none of them matching, the ICMS element is left out.
QString TnfcNFCeCustomDataSet::ConvPartN()
{
    // The three tables are built once and shared by all objects of the class, so they must stay
    // constant. pl_008a and the layouts up to pl_009 use the second table, older ones the first.
    static const GruposIcms g006 = Grupos006(), g008 = Grupos008(), g009 = Grupos009();
    const GruposIcms &grupos = layout_ == pl_009 ? g009 : (layout_ >= pl_008a ? g008 : g006);
    const TXmlDataSetNFCe *n = Parte(QStringLiteral("N"));
    // The tests read the stored text, visible or not.
    auto texto = [n](const char *nome) {
        const TXmlFieldNFCe *c = n->FindField(QLatin1String(nome));
        return c ? c->AsString() : QString();
    };
    // Puts the origin and the given code field ahead of the group's own fields. A group with an
    // empty list, such as ICMSSN102, therefore still carries these two.
    auto grupo = [&](const QString &tag, const char *codigo, const QStringList &campos) {
        return QLatin1Char('<') + tag + QLatin1Char('>') +
               CamposXml(n, Mais({QStringLiteral("orig_N11"), QLatin1String(codigo)}, campos)) + QLatin1String("</") +
               tag + QLatin1Char('>');
    };

    QString r;
    const QString cst = texto("CST_N12");
    QString tag = GrupoPorCst(cst);
    // CST 41 normally maps to ICMS40. Any of the three substitution values being filled turns it
    // into ICMSST, so this test must come before the general lookup.
    if (cst == QLatin1String("41") &&
        (!texto("vBCSTRet_N26").isEmpty() || !texto("vICMSSTRet_N27").isEmpty() || !texto("vBCSTDest_N31").isEmpty()))
        r = grupo(QStringLiteral("ICMSST"), "CST_N12",
                  {"vBCSTRet_N26", "vICMSSTRet_N27", "vBCSTDest_N31", "vICMSSTDest_N32"});
    else if (!tag.isEmpty())
        r = grupo(tag, "CST_N12", grupos.porGrupo.value(tag));
    // A filled UFST_N24 turns CST 10 or 90 into the shared-tax group: CST "10" with a state there
    // gives ICMSPart, and the ICMS10 text built just above is discarded.
    if ((cst == QLatin1String("10") || cst == QLatin1String("90")) && !texto("UFST_N24").isEmpty())
        r = QStringLiteral("<ICMSPart>") +
            CamposXml(n, {"orig_N11", "CST_N12", "modBC_N13", "vBC_N15", "pRedBC_N14", "pICMS_N16", "vICMS_N17",
                          "modBCST_N18", "pMVAST_N19", "pRedBCST_N20", "vBCST_N21", "pICMSST_N22", "vICMSST_N23",
                          "pBCOp_N25", "UFST_N24"}) +
            QLatin1String("</ICMSPart>");
    tag = GrupoPorCsosn(texto("CSOSN_N12a"));
    if (!tag.isEmpty())
        r = grupo(tag, "CSOSN_N12a", grupos.porGrupo.value(tag));
    return Envolver(QStringLiteral("ICMS"), r);
}

// The CST alone decides whether an IPI element exists. "50" gives IPITrib with the values, "53"
// gives IPINT with the code, and a code in neither list, including an empty one, gives nothing
// even if the classification fields are filled.
QString TnfcNFCeCustomDataSet::ConvPartO()
{
    const TXmlDataSetNFCe *o = Parte(QStringLiteral("O"));
    const TXmlFieldNFCe *c = o->FindField(QStringLiteral("CST_O09"));
    const QString cst = c ? c->AsString() : QString();
    static const QStringList tributado = {"00", "49", "50", "99"};
    static const QStringList naoTributado = {"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"};
    QString corpo;
    if (tributado.contains(cst))
        corpo = Envolver(QStringLiteral("IPITrib"),
                         CamposXml(o, {"CST_O09", "vBC_O10", "pIPI_O13", "qUnid_O11", "vUnid_O12", "vIPI_O14"}));
    else if (naoTributado.contains(cst))
        corpo = Envolver(QStringLiteral("IPINT"), CamposXml(o, {"CST_O09"}));
    else
        return {};
    return QStringLiteral("<IPI>") + CamposXml(o, {"clEnq_O02", "CNPJProd_O03", "cSelo_O04", "qSelo_O05", "cEnq_O06"}) +
           corpo + QLatin1String("</IPI>");
}

namespace {

// The PIS and COFINS group of a CST: "Aliq", "Qtde", "NT", "Outr" or none.
QString GrupoPisCofins(const QString &cst, bool ntInclui05)
{
    static const QStringList aliq = {"01", "02"};
    static const QStringList outr = {"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62",
                                     "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75",
                                     "98", "99"};
    if (aliq.contains(cst))
        return QStringLiteral("Aliq");
    if (cst == QLatin1String("03"))
        return QStringLiteral("Qtde");
    static const QStringList nt = {"04", "06", "07", "08", "09"};
    if (nt.contains(cst) || (ntInclui05 && cst == QLatin1String("05")))
        return QStringLiteral("NT");
    if (outr.contains(cst))
        return QStringLiteral("Outr");
    return {};
}

} // namespace

// The CST selects a template, and the template fixes which fields are printed and in which order.
// CST "01" takes the rate template, "03" the quantity template, and "99" the one that lists both
// sets of fields. An unlisted CST writes no PIS element.
QString TnfcNFCeCustomDataSet::ConvPartQ()
{
    const TXmlFieldNFCe *c = Parte(QStringLiteral("Q"))->FindField(QStringLiteral("CST_Q06"));
    static const QHash<QString, QString> modelos = {
        {"Aliq", "<PISAliq>@q(CST_Q06)@q(VBC_Q07)@q(PPIS_Q08)@q(VPIS_Q09)</PISAliq>"},
        {"Qtde", "<PISQtde>@q(CST_Q06)@q(QBCPROD_Q10)@q(VALIQPROD_Q11)@q(VPIS_Q09)</PISQtde>"},
        {"NT", "<PISNT>@q(CST_Q06)</PISNT>"},
        {"Outr", "<PISOutr>@q(CST_Q06)@q(VBC_Q07)@q(PPIS_Q08)@q(QBCPROD_Q10)@q(VALIQPROD_Q11)@q(VPIS_Q09)</PISOutr>"}};
    const QString grupo = GrupoPisCofins(c ? c->AsString() : QString(), layout_ >= pl_008a);
    return grupo.isEmpty() ? QString() : Envolver(QStringLiteral("PIS"), ExpandirModelo(modelos.value(grupo)));
}

QString TnfcNFCeCustomDataSet::ConvPartS()
{
    const TXmlFieldNFCe *c = Parte(QStringLiteral("S"))->FindField(QStringLiteral("CST_S06"));
    static const QHash<QString, QString> modelos = {
        {"Aliq", "<COFINSAliq>@s(CST_S06)@s(VBC_S07)@s(PCOFINS_S08)@s(VCOFINS_S11)</COFINSAliq>"},
        {"Qtde", "<COFINSQtde>@s(CST_S06)@s(QBCPROD_S09)@s(VALIQPROD_S10)@s(VCOFINS_S11)</COFINSQtde>"},
        {"NT", "<COFINSNT>@s(CST_S06)</COFINSNT>"},
        {"Outr",
         "<COFINSOutr>@s(CST_S06)@s(VBC_S07)@s(PCOFINS_S08)@s(QBCPROD_S09)@s(VALIQPROD_S10)@s(VCOFINS_S11)</COFINSOutr>"}};
    const QString grupo = GrupoPisCofins(c ? c->AsString() : QString(), true);
    return grupo.isEmpty() ? QString() : Envolver(QStringLiteral("COFINS"), ExpandirModelo(modelos.value(grupo)));
}

namespace {

// The tag remains set on the part after the call. The caller gets the complete group, so the
// one-line methods below need no Envolver.
QString GrupoInteiro(const TnfcXMLDataSetNFCe &ds, TXmlDataSetNFCe *parte, const char *tag)
{
    parte->TagGrupo = QLatin1String(tag);
    return ds.GrupoXml(parte);
}

} // namespace

QString TnfcNFCeCustomDataSet::ConvPartP() { return GrupoInteiro(*this, Parte(QStringLiteral("P")), "II"); }
QString TnfcNFCeCustomDataSet::ConvPartR() { return GrupoInteiro(*this, Parte(QStringLiteral("R")), "PISST"); }
QString TnfcNFCeCustomDataSet::ConvPartT() { return GrupoInteiro(*this, Parte(QStringLiteral("T")), "COFINSST"); }
QString TnfcNFCeCustomDataSet::ConvPartU() { return GrupoInteiro(*this, Parte(QStringLiteral("U")), "ISSQN"); }
// No tag is set for V here, unlike the four methods above.
QString TnfcNFCeCustomDataSet::ConvPartV() { return GrupoXml(Parte(QStringLiteral("V"))); }

QString TnfcNFCeCustomDataSet::ConvPartICMSUFDest()
{
    QStringList campos = {"vBCUFDest_NA03"};
    // The FCP base belongs right after the first field, so it is added before the rest of the list
    // and not at its end.
    if (layout_ == pl_009)
        campos += QStringLiteral("vBCFCPUFDest_NA04");
    campos += {"pFCPUFDest_NA05", "pICMSUFDest_NA07", "pICMSInter_NA09", "pICMSInterPart_NA11",
               "vFCPUFDest_NA13", "vICMSUFDest_NA15", "vICMSUFRemet_NA17"};
    return Envolver(QStringLiteral("ICMSUFDest"), Campos("ICMSUFDEST", campos));
}

// ---- totals, transport, payments, additional information ----

QString TnfcNFCeCustomDataSet::ConvPartW()
{
    // Every totals field is looked up across all parts: one missing from the
    // dictionary raises and so stops the conversion.
    auto porNome = [this](const QStringList &nomes) {
        QString r;
        for (const QString &n : nomes)
            r += CampoXml(ObterCampo(n));
        return r;
    };
    QString r;
    if (layout_ == pl_009) {
        r = QStringLiteral("<total><ICMSTot>") +
            porNome({"vBC_W03",     "vICMS_W04",    "vICMSDeson_W04a", "vFCPUFDest_W04c", "vICMSUFDest_W04e",
                     "vICMSUFRemet_W04g", "vFCP_W04h", "vBCST_W05",   "vST_W06",         "vFCPST_W06a",
                     "vFCPSTRet_W06b", "vProd_W07", "vFrete_W08",   "vSeg_W09",        "vDesc_W10",
                     "vII_W11",     "vIPI_W12",     "vIPIDevol_W12a", "vPIS_W13",       "vCOFINS_W14",
                     "vOutro_W15",  "vNF_W16",      "vTotTrib_W16a"}) +
            QLatin1String("</ICMSTot>");
    } else {
        // The older layouts share one template that grows by layout, each piece being added at its
        // place in the sequence. pl_008a therefore has the exemption total but not the three
        // interstate ones, which start at pl_008h.
        QString modelo = QStringLiteral("<total><ICMSTot>@w(vBC_W03)@w(vICMS_W04)");
        if (layout_ >= pl_008a)
            modelo += QLatin1String("@w(vICMSDeson_W04a)");
        if (layout_ >= pl_008h)
            modelo += QLatin1String("@w(vFCPUFDest_W04c)@w(vICMSUFDest_W04e)@w(vICMSUFRemet_W04g)");
        modelo += QLatin1String("@w(vBCST_W05)@w(vST_W06)@w(vProd_W07)@w(vFrete_W08)@w(vSeg_W09)@w(vDesc_W10)"
                                "@w(vII_W11)@w(vIPI_W12)@w(vPIS_W13)@w(vCOFINS_W14)@w(vOutro_W15)@w(vNF_W16)");
        if (layout_ >= pl_007a)
            modelo += QLatin1String("@w(vTotTrib_W16a)");
        r = ExpandirModelo(modelo + QLatin1String("</ICMSTot>"));
    }
    // These names are long ids that carry their own suffix, so vBC_W19 here and vBC_W03 above are
    // different fields. From pl_008a the list grows from 5 to 12.
    QStringList issqn = {"vServ_W18", "vBC_W19", "vISS_W20", "vPIS_W21", "vCOFINS_W22"};
    if (layout_ >= pl_008a)
        issqn += {"dCompet_W22a", "vDeducao_W22b", "vOutro_W22c", "vDescIncond_W22d", "vDescCond_W22e",
                  "vISSRet_W22f", "cRegTrib_W22g"};
    r += Envolver(QStringLiteral("ISSQNtot"), porNome(issqn));
    r += Envolver(QStringLiteral("retTrib"), porNome({"vRetPIS_W24", "vRetCOFINS_W25", "vRetCSLL_W26", "vBCIRRF_W27",
                                                      "vIRRF_W28", "vBCRetPrev_W29", "vRetPrev_W30"}));
    return r + QLatin1String("</total>");
}

QString TnfcNFCeCustomDataSet::ConvPartX()
{
    QString r = ExpandirModelo(QStringLiteral("<transp>@x(modFrete_X02)"));
    r += Envolver(QStringLiteral("transporta"),
                  ExpandirModelo(QStringLiteral("@x(CNPJ_X04)@x(CPF_X05)@x(xNome_X06)@x(IE_X07)@x(xEnder_X08)"
                                                "@x(xMun_X09)@x(UF_X10)")));
    r += Envolver(QStringLiteral("retTransp"),
                  ExpandirModelo(QStringLiteral("@x(vServ_X12)@x(vBCRet_X13)@x(pICMSRet_X14)@x(vICMSRet_X15)"
                                                "@x(CFOP_X16)@x(cMunFG_X17)")));
    r += Envolver(QStringLiteral("veicTransp"), ExpandirModelo(QStringLiteral("@x(placa_X19)@x(UF_X20)@x(RNTC_X21)")));
    Parte(QStringLiteral("REBOQUE"))->TagGrupo = QStringLiteral("reboque");
    r += ParaCadaRegistro("REBOQUE", [this](TXmlDataSetNFCe *p) { return GrupoXml(p); });
    r += ExpandirModelo(QStringLiteral("@x(vagao_X25a)"));
    r += ExpandirModelo(QStringLiteral("@x(balsa_X25b)"));
    // The tag is cleared because the seals must be nested inside vol: the element is opened and
    // closed by hand below, around both the volume's fields and its LACRE records. A volume
    // without any filled field is dropped together with its seals.
    Parte(QStringLiteral("VOL"))->TagGrupo.clear();
    Parte(QStringLiteral("LACRE"))->TagGrupo = QStringLiteral("lacres");
    r += ParaCadaRegistro("VOL", [this](TXmlDataSetNFCe *p) {
        const QString t = GrupoXml(p);
        if (t.isEmpty())
            return QString();
        QString v = QStringLiteral("<vol>") + t;
        v += ParaCadaRegistro("LACRE", [this](TXmlDataSetNFCe *l) { return GrupoXml(l); });
        return v + QLatin1String("</vol>");
    });
    return r + QLatin1String("</transp>");
}

QString TnfcNFCeCustomDataSet::ConvPartY()
{
    QString cobr = Envolver(QStringLiteral("fat"), Campos("Y", {"nFat_Y03", "vOrig_Y04", "vDesc_Y05", "vLiq_Y06"}));
    cobr += ParaCadaRegistro("DUP", [this](TXmlDataSetNFCe *p) {
        return Envolver(QStringLiteral("dup"), CamposXml(p, {"nDup_Y08", "dVenc_Y09", "vDup_Y10"}));
    });
    QString r = Envolver(QStringLiteral("cobr"), cobr);
    // Layouts older than pl_008g print their payments here, right after the billing data. From
    // pl_008g on, ConverterAuto calls the newer payment methods itself.
    if (layout_ < pl_008g)
        r += ConvPartPag();
    return r;
}

// A record with neither type nor value gives no pag element. The card data is left out for types
// "01" and "02" even if its fields are filled; for other types it appears when at least one card
// field has content.
QString TnfcNFCeCustomDataSet::ConvPartPag()
{
    return ParaCadaRegistro("YA", [this](TXmlDataSetNFCe *p) {
        const QString principal = CamposXml(p, {"tPag_YA02", "vPag_YA03"});
        if (principal.isEmpty())
            return QString();
        const QString tPag = p->FindField(QStringLiteral("tPag_YA02")) ? p->FindField(QStringLiteral("tPag_YA02"))->AsString()
                                                                       : QString();
        const QString cartao = tPag == QLatin1String("01") || tPag == QLatin1String("02")
                                   ? QString()
                                   : Envolver(QStringLiteral("card"), CamposXml(p, {"CNPJ_YA05", "tBand_YA06", "cAut_YA07"}));
        return QStringLiteral("<pag>") + principal + cartao + QLatin1String("</pag>");
    });
}

// Serves two layouts' worth of structure: before pl_009 each record is a pag element of its own,
// and in pl_009 it is a detPag that ConvPartYA01 wraps in a single pag. The card rule is that of
// ConvPartPag, with tpIntegra_YA04a added to the group.
QString TnfcNFCeCustomDataSet::ConvPartYA()
{
    const bool detPag = layout_ == pl_009;
    return ParaCadaRegistro("YA", [this, detPag](TXmlDataSetNFCe *p) {
        const QString principal = detPag ? CamposXml(p, {"indPag_YA01b", "tPag_YA02", "xPag_YA02a", "vPag_YA03"})
                                         : CamposXml(p, {"tPag_YA02", "vPag_YA03"});
        if (principal.isEmpty())
            return QString();
        const TXmlFieldNFCe *campoTipo = p->FindField(QStringLiteral("tPag_YA02"));
        const QString tPag = campoTipo ? campoTipo->AsString() : QString();
        const Qt::CaseSensitivity caixa = detPag ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const bool semCartao = tPag.compare(QLatin1String("01"), caixa) == 0 || tPag.compare(QLatin1String("02"), caixa) == 0;
        const QString cartao =
            semCartao ? QString()
                      : Envolver(QStringLiteral("card"),
                                 CamposXml(p, {"tpIntegra_YA04a", "CNPJ_YA05", "tBand_YA06", "cAut_YA07"}));
        const QString tag = detPag ? QStringLiteral("detPag") : QStringLiteral("pag");
        return QLatin1Char('<') + tag + QLatin1Char('>') + principal + cartao + QLatin1String("</") + tag +
               QLatin1Char('>');
    });
}

// Writes the one pag element of pl_009, present even when no payment record has content. The
// change amount belongs to the whole payment, so it is read from the first YA01 record and placed
// after all the detPag groups.
QString TnfcNFCeCustomDataSet::ConvPartYA01()
{
    TXmlDataSetNFCe *ya01 = Parte(QStringLiteral("YA01"));
    ya01->First();
    QString r = QStringLiteral("<pag>") + ConvPartYA();
    r += CampoXmlPorNome(ya01, QStringLiteral("vTroco_YA09"));
    return r + QLatin1String("</pag>");
}

QString TnfcNFCeCustomDataSet::ConvPartZ()
{
    QString texto = ExpandirModelo(QStringLiteral("@z(infAdFisco_Z02)@z(infCpl_Z03)"));
    texto += ConvPartObsCont();
    texto += ConvPartObsFisco();
    texto += ConvPartProcRef();
    QString r = Envolver(QStringLiteral("infAdic"), texto);
    // The export, purchase and sugar cane groups are siblings of infAdic, so they are added after
    // it has been wrapped and can appear when infAdic itself is empty.
    r += ConvExporta();
    r += ConvPartCompra();
    r += ConvPartCana();
    return r;
}

namespace {

// Writes one element for each record, with the name field as an attribute and the text as content.
// A record is skipped when both are empty, and a field missing from the part counts as empty; one
// filled field is enough to keep the record.
QString Observacoes(TnfcNFCeCustomDataSet &ds, const char *parte, const char *tag, const char *campo,
                    const char *texto)
{
    TXmlDataSetNFCe *p = ds.Parte(QLatin1String(parte));
    QString r;
    for (p->First(); !p->Eof(); p->Next()) {
        const TXmlFieldNFCe *c = p->FindField(QLatin1String(campo));
        const TXmlFieldNFCe *t = p->FindField(QLatin1String(texto));
        if ((!c || c->AsString().isEmpty()) && (!t || t->AsString().isEmpty()))
            continue;
        // The first marker is used twice, for the opening and the closing tag. All three values go
        // in with one call, so a percent sequence typed in the observation text is left untouched.
        r += QStringLiteral("<%1 %2>%3</%1>").arg(QLatin1String(tag), ds.CampoXml(c), ds.CampoXml(t));
    }
    return r;
}

} // namespace

QString TnfcNFCeCustomDataSet::ConvPartObsCont() { return Observacoes(*this, "OBSCONT", "obsCont", "xCampo_Z05", "xTexto_Z06"); }
QString TnfcNFCeCustomDataSet::ConvPartObsFisco() { return Observacoes(*this, "OBSFISCO", "obsFisco", "xCampo_Z08", "xTexto_Z09"); }

QString TnfcNFCeCustomDataSet::ConvPartProcRef()
{
    Parte(QStringLiteral("PROCREF"))->TagGrupo = QStringLiteral("procRef");
    return ParaCadaRegistro("PROCREF", [this](TXmlDataSetNFCe *p) { return GrupoXml(p); });
}

// The layouts from pl_008a on use other ids for this group and add the dispatch place. With no
// field filled the exporta element is left out.
QString TnfcNFCeCustomDataSet::ConvExporta()
{
    return Envolver(QStringLiteral("exporta"),
                    ExpandirModelo(layout_ >= pl_008a
                                       ? QStringLiteral("@z(UFSaidaPais_ZA02)@z(xLocExporta_ZA03)@z(xLocDespacho_ZA04)")
                                       : QStringLiteral("@z(UFEmbarq_ZA02)@z(xLocEmbarq_ZA03)")));
}

QString TnfcNFCeCustomDataSet::ConvPartCompra()
{
    return Envolver(QStringLiteral("compra"), ExpandirModelo(QStringLiteral("@z(xNEmp_ZB02)@z(xPed_ZB03)@z(xCont_ZB04)")));
}

QString TnfcNFCeCustomDataSet::ConvPartCana()
{
    // The fields of CANA are read in three runs because the daily supplies and the deductions are
    // nested between them. Joining the runs would move the totals ahead of forDia.
    QString r = Campos("CANA", {"safra_ZC02", "ref_ZC03"});
    r += ParaCadaRegistro("FORDIA", [this](TXmlDataSetNFCe *p) {
        const TXmlFieldNFCe *qtde = p->FindField(QStringLiteral("qtde_ZC06"));
        // The quantity decides whether a day is printed: a record with a day but no quantity is
        // skipped. The day itself becomes an attribute of forDia.
        if (!qtde || qtde->AsString().isEmpty())
            return QString();
        return QStringLiteral("<forDia %1>%2</forDia>")
            .arg(CampoXml(p->FindField(QStringLiteral("dia_ZC05"))), CampoXml(qtde));
    });
    r += Campos("CANA", {"qTotMes_ZC07", "qTotAnt_ZC08", "qTotGer_ZC09"});
    Parte(QStringLiteral("DEDUC"))->TagGrupo = QStringLiteral("deduc");
    r += ParaCadaRegistro("DEDUC", [this](TXmlDataSetNFCe *p) { return GrupoXml(p); });
    r += Campos("CANA", {"vFor_ZC13", "vTotDed_ZC14", "vLiqFor_ZC15"});
    return Envolver(QStringLiteral("cana"), r);
}

QString TnfcNFCeCustomDataSet::ConvPartZD()
{
    return Envolver(QStringLiteral("infRespTec"), Campos("ZD", {"CNPJ_ZD02", "xContato_ZD04", "email_ZD05", "fone_ZD06",
                                                                "idCSRT_ZD08", "hashCSRT_ZD09"}));
}

// The key-consult address is added in pl_009; the earlier layouts that reach this method carry the
// QR code alone. With these fields empty, no infNFeSupl element is written and the converted note
// ends at the closing infNFe tag.
QString TnfcNFCeCustomDataSet::ConvPartZX()
{
    return Envolver(QStringLiteral("infNFeSupl"),
                    layout_ == pl_009 ? Campos("ZX", {"qrCode_ZX02", "urlChave_ZX03"}) : Campos("ZX", {"qrCode_ZX02"}));
}

} // namespace nfc
