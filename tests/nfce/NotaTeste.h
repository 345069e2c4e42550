// A consumer note filled as the issuing code fills it, for the writer's tests
// and the benchmark: header and emitter, items with their taxes, totals and
// payments. Each step can be changed by the caller before the note is saved.
#pragma once

#include "nfce/component/nfcNFCeDataSets.h"

#include <QDir>

#include <functional>

namespace nfcteste {

// The homologation CSC the signing and DANFC-e tests use, and the
// homologation QR code consult of São Paulo.
inline const QString kCsc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
inline const QString kQrHom = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");

// Joins the path to the directory named by ORVAN_SOURCE_DIR. When the variable is unset, QDir gets
// an empty string and the path resolves against the working directory, so the tests depend on the
// runner setting it.
inline QString Fonte(const QString &relativo)
{
    return QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(relativo);
}

inline QString Dicionario() { return Fonte(QStringLiteral("nfce/component/Templates/vm60/Conversor/NFCeDataSets.xml")); }
inline QString EsquemaNFe() { return Fonte(QStringLiteral("schemas/nfe-4.00/nfe_v4.00.xsd")); }

// Field names go through QLatin1String and must stay plain ASCII, while values are full Unicode.
// This writes straight to the data set and does not look at OpcoesNota::omitir.
inline void Define(nfc::TnfcNFCeDataSets &ds, const char *campo, const QString &valor)
{
    ds.ObterCampo(QLatin1String(campo))->SetAsString(valor);
}

// Values are read as UTF-8, so accented literals are kept. Pairs are applied in the order given.
inline void DefineVarios(nfc::TnfcNFCeDataSets &ds, std::initializer_list<std::pair<const char *, const char *>> campos)
{
    for (const auto &[campo, valor] : campos)
        Define(ds, campo, QString::fromUtf8(valor));
}

// A default-built value gives a complete note. Empty functions select the built-in behaviour, and
// set ones run in the order nota, tributos once per item, pagamentos, fim. omitir guards just the
// fields EscreverNota writes itself: TributosPadrao and the callers' functions use Define directly
// and pass it by.
struct OpcoesNota
{
    int nNF = 123;
    // Any value other than "1" also makes EscreverNota fill the contingency time and
    // justification.
    QString tpEmis = QStringLiteral("1");
    // Each item is worth 20.00, so this count drives vBC, vProd, vNF and the default payment: 2
    // items give 40.00.
    int itens = 2;
    // Switches CRT, the default item taxes and the tax totals together, so the three stay
    // consistent.
    bool simples = false;
    // Taxes of item n (1-based); by default ICMS 00 with FCP and PIS/COFINS 01.
    std::function<void(nfc::TnfcNFCeDataSets &, int)> tributos;
    // Extra note fields, set before the items.
    std::function<void(nfc::TnfcNFCeDataSets &)> nota;
    // Payments; by default one in cash for the whole note.
    std::function<void(nfc::TnfcNFCeDataSets &)> pagamentos;
    // Last changes, after the totals and payments, just before the save.
    std::function<void(nfc::TnfcNFCeDataSets &)> fim;
    // Fields the filler leaves alone (missing from the dictionary).
    QStringList omitir;
};

// The item number is ignored, as all default items carry the same taxes. On the 20.00 base, 18%
// gives ICMS 3.60, 2% gives FCP 0.40, 1.65% gives PIS 0.33 and 7.60% gives COFINS 1.52. A change
// to a rate or value here must be carried into the totals in EscreverNota.
inline void TributosPadrao(nfc::TnfcNFCeDataSets &ds, int, bool simples)
{
    if (simples) {
        DefineVarios(ds, {{"orig_N11", "0"}, {"CSOSN_N12a", "102"}});
        // Leaves before the PIS and COFINS fields, so a simples item sets nothing but its origin
        // and CSOSN.
        return;
    }
    DefineVarios(ds, {{"orig_N11", "0"},       {"CST_N12", "00"},      {"modBC_N13", "3"},  {"vBC_N15", "20.00"},
                      {"pICMS_N16", "18.00"},  {"vICMS_N17", "3.60"},  {"pFCP_N17b", "2.00"}, {"vFCP_N17c", "0.40"},
                      {"CST_Q06", "01"},       {"VBC_Q07", "20.00"},   {"pPIS_q08", "1.65"}, {"vPIS_q09", "0.33"},
                      {"CST_s06", "01"},       {"VBC_s07", "20.00"},   {"pCofins_s08", "7.60"}, {"vCofins_s11", "1.52"}});
}

// Fills and saves one note; returns the text the writer produced (empty when
// it added none to the lot).
inline QString EscreverNota(nfc::TnfcNFCeDataSets &ds, const OpcoesNota &o = {})
{
    // The lot grows over several calls on the same data set, so its size is taken now to tell at
    // the end whether this call added a note.
    const auto antes = ds.LoteNFCe().size();
    // The one place where omitir takes effect. A field listed there is never looked up, which lets
    // the filler run with a dictionary that lacks it.
    auto def = [&](const char *campo, const QString &valor) {
        if (!o.omitir.contains(QLatin1String(campo)))
            Define(ds, campo, valor);
    };
    // Same shape as DefineVarios, but routed through def so that omitted fields are skipped here
    // too.
    auto varios = [&](std::initializer_list<std::pair<const char *, const char *>> campos) {
        for (const auto &[campo, valor] : campos)
            def(campo, QString::fromUtf8(valor));
    };
    ds.IniciarNota();
    varios({{"versao_A02", "4.00"},    {"cUF_B02", "35"},         {"cNF_B03", "4567"},
                      {"natOp_B04", "VENDA MERC.ADQ.REC.TERC"}, {"mod_B06", "65"}, {"serie_B07", "1"},
                      {"dhEmi_B09", "2024-06-15T10:30:00-03:00"}, {"tpNF_B11", "1"}, {"idDest_B11a", "1"},
                      {"cMunFG_B12", "3550308"}, {"tpImp_B21", "4"},         {"tpAmb_B24", "2"},
                      {"finNFe_B25", "1"},       {"indFinal_B25a", "1"},     {"indPres_B25b", "1"},
                      {"procEmi_B26", "0"},      {"verProc_B27", "9.5.2"},   {"cDV_B23", ""},
                      {"CNPJ_C02", "12345678000195"}, {"xNome_C03", "LOJA TESTE LTDA"}, {"xFant_C04", "LOJA TESTE"},
                      {"xLgr_C06", "RUA DAS FLORES"}, {"nro_C07", "100"},     {"xBairro_C09", "CENTRO"},
                      {"cMun_C10", "3550308"},   {"xMun_C11", "SAO PAULO"},  {"UF_C12", "SP"},
                      {"CEP_C13", "01001000"},   {"cPais_C14", "1058"},      {"xPais_C15", "BRASIL"},
                      {"fone_C16", "1133334444"}, {"IE_C17", "123456789012"}});
    def("nNF_B08", QString::number(o.nNF));
    def("tpEmis_B22", o.tpEmis);
    def("CRT_C21", o.simples ? QStringLiteral("1") : QStringLiteral("3"));
    // Contingency needs both fields, and a normal note must have neither. The time is one minute
    // before dhEmi, and the justification has more than the 15 characters the signing code
    // demands.
    if (o.tpEmis != QLatin1String("1")) {
        def("dhCont_B28", QStringLiteral("2024-06-15T10:29:00-03:00"));
        def("xJust_B29", QStringLiteral("Sem conexao com Internet."));
    }
    // Runs after the fixed header, so the caller can overwrite any header or emitter field as well
    // as add new ones.
    if (o.nota)
        o.nota(ds);
    for (int n = 1; n <= o.itens; ++n) {
        // Each item is opened here and closed by GravarItem below; the item and tax fields have to
        // be set between the two calls.
        ds.IniciarItem();
        def("nItem_H02", QString::number(n));
        def("cProd_I02", QString::number(1000 + n));
        // Quantity 2.0000 at 10.0000 gives vProd 20.00, the amount that both the default tax base
        // and the note total are built on.
        varios({{"cEAN_I03", "SEM GTIN"},  {"NCM_I05", "61091000"}, {"CFOP_I08", "5102"},
                          {"uCom_I09", "UN"},        {"qCom_I10", "2.0000"},  {"vUnCom_I10a", "10.0000"},
                          {"vProd_I11", "20.00"},    {"cEANTrib_I12", "SEM GTIN"}, {"uTrib_I13", "UN"},
                          {"qTrib_I14", "2.0000"},   {"vUnTrib_I14a", "10.0000"}, {"indTot_I17b", "1"},
                          {"vTotTrib_M02", "6.30"}});
        def("xProd_I04", QStringLiteral("CAMISETA %1").arg(n));
        // A caller's function replaces the default taxes entirely. One that wants to adjust them
        // must call TributosPadrao first.
        if (o.tributos)
            o.tributos(ds, n);
        else
            TributosPadrao(ds, n, o.simples);
        ds.GravarItem();
    }
    // Integer arithmetic with fixed cents: 3 items give "60.00". It holds because an item is worth
    // exactly 20.00.
    const QString total = QString::number(20 * o.itens) + QStringLiteral(".00");
    const bool simples = o.simples;
    // The literals passed in are the sums for two default items: 2 x 3.60 = 7.20, 2 x 0.40 = 0.80,
    // 2 x 0.33 = 0.66 and 2 x 1.52 = 3.04. They do not follow itens. A simples note gets zero for
    // each, since its items carry no such taxes.
    auto valor = [simples](const char *normal) { return simples ? QStringLiteral("0.00") : QString::fromLatin1(normal); };
    def("vBC_W03", simples ? QStringLiteral("0.00") : total);
    def("vICMS_W04", valor("7.20"));
    def("vFCP_W04h", valor("0.80"));
    def("vPIS_W13", valor("0.66"));
    def("vCOFINS_W14", valor("3.04"));
    varios({{"vICMSDeson_W04a", "0.00"}, {"vBCST_W05", "0.00"}, {"vST_W06", "0.00"},
                      {"vFCPST_W06a", "0.00"},     {"vFCPSTRet_W06b", "0.00"}, {"vIPIDevol_W12a", "0.00"},
                      {"vFrete_W08", "0.00"},      {"vSeg_W09", "0.00"},  {"vDesc_W10", "0.00"},
                      {"vII_W11", "0.00"},         {"vIPI_W12", "0.00"},  {"vOutro_W15", "0.00"},
                      {"vTotTrib_W16a", "12.60"},  {"modFrete_X02", "9"}});
    def("vProd_W07", total);
    def("vNF_W16", total);
    if (o.pagamentos) {
        o.pagamentos(ds);
    } else {
        // One YA part is one payment. The default pays the exact total, so no change field is set.
        ds.IniciarParte(QStringLiteral("YA"));
        def("tPag_YA02", QStringLiteral("01"));
        def("vPag_YA03", total);
        ds.GravarParte(QStringLiteral("YA"));
    }
    // Last chance to alter the note, with totals and payments already in place and nothing written
    // yet.
    if (o.fim)
        o.fim(ds);
    ds.GravarNota();
    // Comparing sizes keeps a note that was not added from being reported as the previous one in
    // the lot.
    return ds.LoteNFCe().size() > antes ? ds.LoteNFCe().last() : QString();
}

// The notes every test of the writer and of the signature goes through: each
// must validate against the schema, and verify once signed.
struct CasoNota
{
    const char *nome;
    OpcoesNota opcoes;
    QStringList contem; // pieces the written note holds
};

inline std::vector<CasoNota> CasosDeNota()
{
    // Builds a function for OpcoesNota::nota that identifies the consumer. Both arguments are
    // captured by value because the function runs long after this call; nome is captured as a
    // pointer, so it must be a string literal.
    auto consumidor = [](bool endereco, const char *nome) {
        return [endereco, nome](nfc::TnfcNFCeDataSets &ds) {
            Define(ds, "CPF_E03", QStringLiteral("12345678909"));
            Define(ds, "xNome_E04", QString::fromUtf8(nome));
            Define(ds, "indIEDest_E16a", QStringLiteral("9"));
            if (endereco)
                DefineVarios(ds, {{"xLgr_E06", "RUA B"}, {"nro_E07", "5"}, {"xBairro_E09", "VILA"},
                                  {"cMun_E10", "3550308"}, {"xMun_E11", "SAO PAULO"}, {"UF_E12", "SP"},
                                  {"CEP_E13", "01002000"}, {"cPais_E14", "1058"}, {"xPais_E15", "BRASIL"}});
        };
    };
    std::vector<CasoNota> casos;
    // The expected piece has the first item directly after the emitter, which proves that no dest
    // element is written when no consumer field is set.
    casos.push_back({"consumidor não identificado", {}, {"</emit><det "}});
    casos.push_back({"consumidor identificado com endereço", {}, {"<dest><CPF>12345678909</CPF>", "<enderDest><xLgr>RUA B"}});
    // The options are changed through back(), so each block of changes must directly follow the
    // push_back of its own case.
    casos.back().opcoes.nota = consumidor(true, "JOSE DA SILVA");
    casos.push_back({"nome com &", {}, {"<xNome>M &amp; M COMERCIO</xNome><indIEDest>9</indIEDest></dest>"}});
    casos.back().opcoes.nota = consumidor(false, "M & M COMERCIO");
    casos.push_back({"simples, CSOSN 102 e 500", {}, {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>",
                                                     "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>5.00</vBCSTRet>"}});
    casos.back().opcoes.simples = true;
    // Item 1 gets CSOSN 102 and item 2 gets 500, so one note shows both groups. The withheld tax
    // fields are set for item 2 alone.
    casos.back().opcoes.tributos = [](nfc::TnfcNFCeDataSets &ds, int n) {
        Define(ds, "orig_N11", QStringLiteral("0"));
        Define(ds, "CSOSN_N12a", n == 1 ? QStringLiteral("102") : QStringLiteral("500"));
        if (n == 2)
            DefineVarios(ds, {{"vBCSTRet_N26", "5.00"}, {"pST_N26a", "18.00"}, {"vICMSSTRet_N27", "0.90"}});
    };
    casos.push_back({"CST 00, 20 e 60 com FCP", {}, {"<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00</pRedBC>",
                                                   "<vBCFCP>18.00</vBCFCP>", "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"}});
    casos.back().opcoes.itens = 3;
    // Item 1 keeps the defaults. Item 2 has its base cut by 10%, from 20.00 to 18.00, and 18% of
    // that is 3.24. Item 3 is CST 60.
    casos.back().opcoes.tributos = [](nfc::TnfcNFCeDataSets &ds, int n) {
        TributosPadrao(ds, n, false);
        if (n == 2)
            DefineVarios(ds, {{"CST_N12", "20"}, {"pRedBC_N14", "10.00"}, {"vBC_N15", "18.00"}, {"vICMS_N17", "3.24"},
                              {"vBCFCP_N17a", "18.00"}});
        if (n == 3) {
            // The ICMS60 group is expected with nothing but orig and CST, so the values left by
            // TributosPadrao are cleared first. PIS and COFINS stay.
            for (const char *c : {"modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17", "pFCP_N17b", "vFCP_N17c"})
                ds.ObterCampo(QLatin1String(c))->Clear();
            Define(ds, "CST_N12", QStringLiteral("60"));
        }
    };
    casos.push_back({"dois pagamentos com troco", {}, {"<pag><detPag><tPag>01</tPag><vPag>30.00</vPag></detPag><detPag><tPag>03</tPag>"
                                                      "<vPag>20.00</vPag><card><tpIntegra>2</tpIntegra><tBand>01</tBand></card></detPag>"
                                                      "<vTroco>10.00</vTroco></pag>"}});
    // Two items cost 40.00 and the payments add up to 30.00 + 20.00 = 50.00, hence the change of
    // 10.00.
    casos.back().opcoes.pagamentos = [](nfc::TnfcNFCeDataSets &ds) {
        ds.IniciarParte(QStringLiteral("YA"));
        DefineVarios(ds, {{"tPag_YA02", "01"}, {"vPag_YA03", "30.00"}});
        ds.GravarParte(QStringLiteral("YA"));
        ds.IniciarParte(QStringLiteral("YA"));
        DefineVarios(ds, {{"tPag_YA02", "03"}, {"vPag_YA03", "20.00"}, {"tpIntegra_YA04a", "2"}, {"tBand_YA06", "01"}});
        ds.GravarParte(QStringLiteral("YA"));
        // Set after the last part is saved, because the change belongs to the whole payment group
        // and is written once, behind the last detPag.
        Define(ds, "vTroco_YA09", QStringLiteral("10.00"));
    };
    casos.push_back({"outra forma descrita", {}, {"<pag><detPag><tPag>99</tPag><xPag>TICKET</xPag><vPag>40.00</vPag></detPag>"
                                                 "<vTroco>0.00</vTroco></pag>"}});
    casos.back().opcoes.pagamentos = [](nfc::TnfcNFCeDataSets &ds) {
        ds.IniciarParte(QStringLiteral("YA"));
        DefineVarios(ds, {{"tPag_YA02", "99"}, {"xPag_YA02a", "TICKET"}, {"vPag_YA03", "40.00"}});
        ds.GravarParte(QStringLiteral("YA"));
        Define(ds, "vTroco_YA09", QStringLiteral("0.00"));
    };
    casos.push_back({"contingência off-line", {}, {"<tpEmis>9</tpEmis>", "<dhCont>2024-06-15T10:29:00-03:00</dhCont>"
                                                                         "<xJust>Sem conexao com Internet.</xJust></ide>"}});
    casos.back().opcoes.tpEmis = QStringLiteral("9");
    // Numbers follow the position, 300 for the first case and 307 for the eighth, so the notes
    // differ in number and therefore in access key.
    for (std::size_t i = 0; i < casos.size(); ++i)
        casos[i].opcoes.nNF = 300 + int(i);
    return casos;
}

// The note as the NFe element the schema describes, with a stand-in
// signature of the layout's form (values valid Base64, not a real one).
inline QString ComAssinaturaFicticia(const QString &infNFe)
{
    // The text must already hold an Id that starts with NFe, as the position found here is used
    // unchecked.
    const int p = int(infNFe.indexOf(QStringLiteral("Id=\"NFe")));
    // Skips the 4 characters of Id=" and takes 47: the prefix NFe plus the 44 digits of the access
    // key.
    const QString id = infNFe.mid(p + 4, 47);
    const QString assinatura =
        QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                       "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                       "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                       "<Reference URI=\"#%1\"><Transforms>"
                       "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                       "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                       "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                       "<DigestValue>AAAA</DigestValue></Reference></SignedInfo><SignatureValue>AAAA</SignatureValue>"
                       "<KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature>")
            .arg(id);
    // The signature comes after infNFe, inside the same NFe element, which is the order the schema
    // asks for.
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFe + assinatura +
           QStringLiteral("</NFe>");
}

} // namespace nfcteste
