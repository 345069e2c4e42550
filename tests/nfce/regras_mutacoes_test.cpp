// Every rule of the 4.00 rule set against one sound note changed in one
// place: the whole set runs over the changed note and the rule's own
// rejection, with its exact text, is the first one raised. The changed note
// is also put to the published schema: it must still pass, so that the rule
// is shown to catch what the schema lets through, unless the rule checks
// something the schema itself refuses.
#include "NotaTeste.h"

#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeRules.h"

#include <gtest/gtest.h>

#include <set>

using namespace nfc;
using namespace nfcteste;

namespace {

// One field set: of the note (item 0) or of item `item` (1-based). An empty
// value clears the field.
struct Troca
{
    // Name under which ObterCampo finds the field in whichever part of the note holds it, so a row
    // need not say which part that is.
    const char *campo;
    // UTF-8 text, and not null, because Definir reads its first character to choose between
    // setting and clearing. An empty text therefore cannot be stored as a value.
    const char *valor;
    int item = 0;
};
using Trocas = std::vector<Troca>;

// Joins two lists, keeping their order. As changes are applied one after another, the right side
// wins when both name the same field of the same item: kConsumidor + {xNome_E04, "JOSE DA SILVA"}
// first sets the required name and then replaces it.
Trocas operator+(Trocas a, const Trocas &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the published schema must say of the changed note.
enum class Esquema { Aceita, Recusa };

// One row of the table. Rows are filled by position, so a row that needs one of the last members
// must spell out the ones before it: the Simples Nacional rows write "", E::Aceita, {}, true. A
// new member placed in the middle would shift every such row.
struct Mutacao
{
    // Must equal the rule's Name letter for letter. The test strikes this name off the set of
    // rules, and the expected message also begins with it.
    const char *regra;
    const char *codigo; // nullptr: `mensagem` is the whole text of another error
    // Text expected after "Verifique o Campo: ", not a name to be looked up. It may be empty, hold
    // two names, as in GE02_20, or name a group, as in NA01_10.
    const char *campo;
    // Compared exactly, including odd spaces: GB06_4 ends in a space before the full stop that the
    // test adds, and NA01_10 begins with one. Trimming these texts would break their cases.
    const char *mensagem; // after "Rejeição: "
    Trocas trocas;
    // Rules skipped because the change necessarily breaks them first.
    const char *pular = "";
    // GC17 is the one row that expects a refusal, since its change removes the emitter's IE from
    // the XML.
    Esquema esquema = Esquema::Aceita;
    // A change the writer would undo or refuse: made on the written note's
    // data set, and the same change made to its XML text.
    std::function<void(TnfcNFCeDataSets &, QString &)> depois = {};
    // Writes the base note under Simples Nacional, which the rows on wrong CSOSN values need.
    // GN12a leaves it off on purpose, because its subject is a CSOSN in a note of the normal
    // regime.
    bool simples = false;
};

// Any row that identifies the recipient needs this name, or GE04 has reason to object. It differs
// from the product description that GI04_1 requires in the first item.
const char kNomeHom[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// Sets the three contingency fields together, because a contingency type without a justification
// is the case of GB22.1. The default entry time is 80 seconds before the fixed clock of the
// fixture, and the justification has 25 characters.
Trocas Contingencia(const char *tpEmis, const char *dhCont = "2024-06-15T10:29:00-03:00")
{
    return {{"tpEmis_B22", tpEmis}, {"dhCont_B28", dhCont}, {"xJust_B29", "Sem conexao com Internet."}};
}

// Turns the unidentified consumer into a person with a CPF whose check digits hold; the rows with
// 12345678900 break those digits. These lists are built in the order they are written, so one that
// adds another, as kServico adds kTotaisDeUmItemComIcms, must stay below it.
const Trocas kConsumidor = {{"CPF_E03", "12345678909"}, {"xNome_E04", kNomeHom}, {"indIEDest_E16a", "9"}};
// An address consistent in itself: 3550308 is São Paulo, in SP. It carries no identification, so
// the rows add it to kConsumidor. GE12 has to move the city code, the city name and the state
// together to RJ, since a code of another state alone is the case of GE10.1.
const Trocas kEndereco = {{"xLgr_E06", "RUA B"},      {"nro_E07", "5"},      {"xBairro_E09", "VILA"},
                          {"cMun_E10", "3550308"},    {"xMun_E11", "SAO PAULO"}, {"UF_E12", "SP"},
                          {"CEP_E13", "01002000"},    {"cPais_E14", "1058"}, {"xPais_E15", "BRASIL"}};
// A complete pick-up place that is meant to pass, so that a row can spoil one field of it. CNPJ
// and CPF are alternatives: GF02a clears the first before it sets the second.
const Trocas kRetirada = {{"CNPJ_F02", "12345678000195"}, {"xLgr_F03", "RUA C"}, {"nro_F04", "1"},
                          {"xBairro_F06", "CENTRO"},      {"cMun_F07", "3550308"}, {"xMun_F08", "SAO PAULO"},
                          {"UF_F09", "SP"}};
// The counterpart of kRetirada for the delivery place, with the G field names; the rows for GG02
// to GG07.2 spoil it in the same ways.
const Trocas kEntrega = {{"CNPJ_G02", "12345678000195"}, {"xLgr_G03", "RUA D"}, {"nro_G04", "2"},
                         {"xBairro_G06", "CENTRO"},      {"cMun_G07", "3550308"}, {"xMun_G08", "SAO PAULO"},
                         {"UF_G09", "SP"}};

// Item `n` without its ICMS group.
Trocas SemIcms(int n)
{
    // The fields were filled by TributosPadrao before these changes run, so they have to be
    // cleared one by one. The origin goes too, which is why rows that put another ICMS group in
    // the item set orig_N11 to 0 again. Clearing the item leaves the totals untouched; callers add
    // kTotaisDeUmItemComIcms for that.
    Trocas t;
    for (const char *c : {"orig_N11", "CST_N12", "modBC_N13", "vBC_N15", "pICMS_N16", "vICMS_N17", "pFCP_N17b",
                          "vFCP_N17c"})
        t.push_back({c, "", n});
    // What is left is item 1 alone: a base of 20.00, ICMS of 18% or 3.60, and FCP of 2% or 0.40.
    // These are the figures in kTotaisDeUmItemComIcms.
    return t;
}

// The totals of a note whose second item left the ICMS base.
const Trocas kTotaisDeUmItemComIcms = {{"vBC_W03", "20.00"}, {"vICMS_W04", "3.60"}, {"vFCP_W04h", "0.40"}};

// The second item a service under ISSQN (no ICMS), the totals to match and
// the emitter's municipal registration.
const Trocas kServico =
    SemIcms(2) + Trocas{{"CFOP_I08", "5933", 2},   {"vBC_U02", "20.00", 2},     {"vAliq_U03", "5.0000", 2},
                        {"vISSQN_U04", "1.00", 2}, {"cMunFG_U05", "3550308", 2}, {"cListServ_U06", "01.01", 2},
                        {"indISS_U12", "1", 2},    {"indIncentivo_U17", "2", 2}} +
    kTotaisDeUmItemComIcms +
    Trocas{{"vProd_W07", "20.00"},   {"vPIS_W13", "0.33"}, {"vCOFINS_W14", "1.52"}, {"vServ_W18", "20.00"},
           {"vBC_W19", "20.00"},     {"vISS_W20", "1.00"}, {"vPIS_W21", "0.33"},    {"vCOFINS_W22", "1.52"},
           {"dCompet_W22a", "2024-06-15"}, {"IM_C19", "12345"}};
// An item under ISSQN never carries ICMS (the schema has one or the other),
// so outside the Federal District it always breaks GU01_1; and with no CST
// in a normal-regime note, GN12_30.
const char kPularServico[] = "GU01_1";

// Item 2 with ICMS-ST fields (zero values) of the given CST.
Trocas ComSt(const char *cst)
{
    // The own ICMS values from TributosPadrao stay in place, and this adds the ST fields beside
    // them. Since the ST amounts are zero, the sums over the items do not move and the note totals
    // need no change. GN12_1c adds the state and the percentage of the ICMS split on top.
    return {{"CST_N12", cst, 2},      {"vBCFCP_N17a", "20.00", 2}, {"modBCST_N18", "4", 2}, {"vBCST_N21", "0.00", 2},
            {"pICMSST_N22", "0.00", 2}, {"vICMSST_N23", "0.00", 2}};
}

// Works both while the note is being written and after it. A part with an open record takes the
// value and stays open for whoever opened it; a part at rest is opened, changed and posted here,
// so the caller has nothing to close.
void Definir(TnfcNFCeDataSets &ds, const Troca &t)
{
    TXmlFieldNFCe *f = ds.ObterCampo(QLatin1String(t.campo));
    TXmlDataSetNFCe *parte = f->DataSet();
    // Taken before Edit, because Edit changes the state and the test further down would then no
    // longer know whether the record had been at rest.
    const bool gravada = parte->State() == dsBrowse;
    if (gravada)
        parte->Edit();
    // Read as UTF-8, unlike the field name, so accented values arrive whole.
    if (*t.valor)
        f->SetAsString(QString::fromUtf8(t.valor));
    else
        f->Clear();
    // Posts only what this function opened. Posting a record still being filled would close it
    // before its other fields are set.
    if (gravada)
        parte->Post();
}

// A value the data set's record check refuses: left in the pending record,
// which is the one the rules read, and the XML text changed to match.
std::function<void(TnfcNFCeDataSets &, QString &)> Pendente(const char *campo, const char *valor, const char *de,
                                                             const char *para)
{
    // The lambda runs long after this call and copies only the pointers, so the four texts must
    // outlive it. String literals do; the constData of a temporary would not.
    return [=](TnfcNFCeDataSets &ds, QString &xml) {
        TXmlFieldNFCe *f = ds.ObterCampo(QLatin1String(campo));
        // There is no Post after this Edit, on purpose: posting would run the check that refuses
        // the value. Definir cannot be used here, because it posts a record it finds at rest.
        f->DataSet()->Edit();
        if (*valor)
            f->SetAsString(QLatin1String(valor));
        else
            f->Clear();
        // Replaces every occurrence and does nothing when the old text is absent, without any sign
        // of it. The text must therefore match what the writer produces, tags included; for
        // YA02-10 a mismatch would leave the schema looking at the unchanged payment code.
        xml.replace(QLatin1String(de), QLatin1String(para));
    };
}

// The emitter a person: the key is built from a CNPJ, so the note is
// written with one and then given the CPF in its place.
std::function<void(TnfcNFCeDataSets &, QString &)> EmitentePessoaFisica(const char *cpf)
{
    // The CNPJ is cleared first, so the emitter does not hold both identifications. The access key
    // keeps the digits of the CNPJ, in the data set and in the XML alike.
    return [cpf](TnfcNFCeDataSets &ds, QString &xml) {
        Definir(ds, {"CNPJ_C02", ""});
        Definir(ds, {"CPF_C02a", cpf});
        // The opening emit tag is part of the search text, which confines the change to the
        // emitter. The same CNPJ also occurs within the key and may occur in other groups.
        xml.replace(QStringLiteral("<emit><CNPJ>12345678000195</CNPJ>"),
                    QStringLiteral("<emit><CPF>%1</CPF>").arg(QLatin1String(cpf)));
    };
}

// The digit after `d` (a text of one digit).
QString OutroDigito(const QString &d) { return QString::number((d.toInt() + 1) % 10); }

// Each row changes as little as its rule allows and moves dependent fields along, so that no other
// rule objects first. In GN17 the ICMS of item 2 goes from 3.60 to 5.00, and the total becomes
// 3.60 + 5.00 = 8.60; without that, GW04 would have a case too. When a clash cannot be avoided,
// the other rule is named in pular.
std::vector<Mutacao> Mutacoes()
{
    using E = Esquema;
    // Rows that raise vNF_W16 raise the payment too, since a lower payment is the case of YA03_10.
    // GN28 lowers both: 40.00 less 3.60 of relieved ICMS is 36.40. GW16_30 identifies the consumer
    // because 200000.01 is also above the limit of GW16b for an unidentified one. Rows that pair
    // procEmi_B26 1 with serie_B07 890 change both because either one alone is the case of GB26 or
    // GB26_1.
    return {
        // ---- access key and identification ----
        {"GA03", "502", "ID_A03", "Erro na Chave de Acesso - Campo ID não corresponde à concatenação dos campos correspondentes",
         {}, "", E::Aceita,
         [](TnfcNFCeDataSets &ds, QString &xml) {
             // Only the separate digit field changes, while the key keeps its own last digit, so
             // the two disagree. The schema looks at the form of each value and accepts both.
             TXmlFieldNFCe *dv = ds.ObterCampo(QStringLiteral("cDV_B23"));
             // The old digit is kept because the XML is searched for it after the field has
             // already changed. A 9 becomes 0, so the result is still one digit and differs from
             // the old one.
             const QString antes = dv->AsString(), outro = OutroDigito(antes);
             ds.Escritor().Parte(QStringLiteral("B"))->Edit();
             dv->SetAsString(outro);
             ds.Escritor().Parte(QStringLiteral("B"))->Post();
             xml.replace(QStringLiteral("<cDV>%1</cDV>").arg(antes), QStringLiteral("<cDV>%1</cDV>").arg(outro));
         }},
        {"GB26_1", "266", "serie_B07", "Série utilizada fora da faixa permitida no WebService (0-899)", {{"serie_B07", "890"}}},
        {"GB07_1", "503", "serie_B07", "Série utilizada fora da faixa permitida no SCAN (900-999)", Contingencia("3")},
        {"GB09.1", "703", "dhEmi_B09", "Data-Hora de Emissão posterior ao horário de recebimento",
         {{"dhEmi_B09", "2024-06-15T10:40:00-03:00"}}},
        {"GB09_4", "704", "dhEmi_B09", "NFC-e Data-Hora de emissão atrasada", {{"dhEmi_B09", "2024-06-15T10:20:00-03:00"}}},
        // Eight days late is also more than five minutes late.
        {"GB09_5", "776", "dhEmi_B09", "NFC-e contingência offline com Data-Hora de emissão atrasada",
         Contingencia("9", "2024-06-07T10:00:00-03:00") + Trocas{{"dhEmi_B09", "2024-06-07T10:30:00-03:00"}}, "GB09_4"},
        {"GB11", "706", "tpNF_B11", "NFC-e para operação de entrada", {{"tpNF_B11", "0"}}},
        {"GB11a", "707", "idDest_B11a", "NFC-e para operação interestadual ou com o exterior", {{"idDest_B11a", "2"}}},
        {"GB12", "270", "cMunFG_B12", "Código Município do fato gerador de ICMS inexistente", {{"cMunFG_B12", "3550309"}}},
        {"GB12.1", "271", "cMunFG_B12", "Código do Município do Fato Gerador difere da UF do Emitente",
         {{"cMunFG_B12", "3304557"}}},
        {"GB12a", "708", "refNFe_B13", "NFC-e não pode referenciar documento fiscal",
         {{"refNFe_BA02", "35240612345678000195650010000001231000045670"}}},
        {"GB21", "709", "tpImp_B21", "NFC-e com formato de DANFE inválido", {{"tpImp_B21", "1"}}},
        {"GB22_3", "570", "tpEmis_B22", "Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC", Contingencia("6")},
        // tpEmis 3 is also outside GB07_1's series and GB22_3's types.
        {"GB22_5", "782", "tpEmis_B22", "NFC-e não é autorizada pelo SCAN", Contingencia("3"), "GB07_1 GB22_3"},
        {"GB22_6", "713", "tpEmis_B22", "Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada",
         {{"tpEmis_B22", "7"}}, "GB22_3"},
        {"GB23", "253", "cDV_B23", "Dígito Verificador da chave de acesso composta inválida",
         {}, "", E::Aceita,
         [](TnfcNFCeDataSets &ds, QString &xml) {
             // The key and its digit changed alike: GA03 still agrees.
             TXmlFieldNFCe *id = ds.ObterCampo(QStringLiteral("Id_A03"));
             // Both values are read before any part is opened. The new key is the old one without
             // its last character plus the new digit, so the rest of the key stays as the writer
             // composed it.
             TXmlFieldNFCe *dv = ds.ObterCampo(QStringLiteral("cDV_B23"));
             const QString antes = id->AsString(), outro = OutroDigito(dv->AsString());
             const QString depois = antes.chopped(1) + outro;
             ds.Escritor().Parte(QStringLiteral("A"))->Edit();
             id->SetAsString(depois);
             ds.Escritor().Parte(QStringLiteral("A"))->Post();
             ds.Escritor().Parte(QStringLiteral("B"))->Edit();
             // This must come before the field is set, because the search text is read from the
             // field itself. After SetAsString it would look for the new digit and find nothing to
             // replace.
             xml.replace(QStringLiteral("<cDV>%1</cDV>").arg(dv->AsString()), QStringLiteral("<cDV>%1</cDV>").arg(outro));
             dv->SetAsString(outro);
             ds.Escritor().Parte(QStringLiteral("B"))->Post();
             // Replaces the whole key rather than its last digit, which could not be told apart
             // from other digits in the text.
             xml.replace(antes, depois);
         }},
        {"GB25_NFCe", "715", "finNFe_B25", "NFC-e com finalidade inválida", {{"finNFe_B25", "2"}}},
        {"GB25a", "716", "indFinal_B25a", "NFC-e em operação não destinada a consumidor final", {{"indFinal_B25a", "0"}}},
        {"GB25b", "717", "indPres_B25b", "NFC-e em operação não presencial", {{"indPres_B25b", "2"}}},
        {"GB26", "451", "procEmi_B26", "Processo de Emissão informado inválido", {{"procEmi_B26", "1"}}},
        {"GB26_3", "370", "procEmi_B26", "Nota fiscal avulsa com tipo de emissão inválida",
         Contingencia("9") + Trocas{{"procEmi_B26", "1"}, {"serie_B07", "890"}}},
        {"GB22.1", "557", "tpEmis_B22", "A Justificativa de entrada em Contingência deve ser informada", {{"tpEmis_B22", "9"}}},
        {"GB28", "558", "dhCont_B28", "Data de entrada em contingência posterior a data de emissão",
         Contingencia("9", "2024-06-16T08:00:00-03:00")},
        {"GB28a", "569", "dhCont_B28", "Data de entrada em contingência muito atrasada",
         Contingencia("9", "2024-05-01T10:00:00-03:00")},
        {"GB06_2", "765", "mod_B06", "Lote só poderá conter NFC-e", {{"mod_B06", "55"}}},
        {"GB22_34", "714", "tpEmis_B22", "NFC-e com opção de contingência inválida (tpEmis=2, 4 (a critério da UF) ou 5)",
         Contingencia("5")},
        {"GBA01", "708", "", "NFC-e não pode referenciar documento fiscal",
         {{"mod_BA21", "2D"}, {"nECF_BA22", "001"}, {"nCOO_BA23", "000123"}}},
        {"GB06_4", "775", "mod_B06", "Modelo da NFC-e diferente de 65 ", {{"mod_B06", "55"}}, "GB06_2"},

        // ---- emitter and the tax office's own notes ----
        {"GC02", "207", "CNPJ_C02", "CNPJ do emitente inválido", {{"CNPJ_C02", "12345678000190"}}},
        {"GC02a.1", "401", "CPF_C02a", "CPF do remetente inválido", {}, "", E::Aceita, EmitentePessoaFisica("12345678900")},
        {"GC10", "272", "cMun_C10", "Código Município do emitente inexistente", {{"cMun_C10", "3550309"}}},
        {"GC10.1", "273", "cMun_C10", "Código Município do Emitente difere da UF do emitente", {{"cMun_C10", "3304557"}}},
        {"GC17", "229", "IE_C17", "IE do Emitente não informada", {}, "", E::Recusa,
         Pendente("IE_C17", "", "<IE>123456789012</IE>", "")},
        {"GC18", "718", "IEST_C18", "NFC-e não deve informar IE de Substituto Tributário", {{"IEST_C18", "1234567890"}}},
        {"GC02_a4", "337", "CPF_C02a", "NFC-e para emitente pessoa física", {}, "GE02_20", E::Aceita,
         EmitentePessoaFisica("12345678909")},
        {"GD01", "403", "", "O grupo de informações da NF-e avulsa é de uso exclusivo do Fisco",
         {{"CNPJ_D02", "12345678000195"}, {"xOrgao_D03", "SEFAZ SP"}, {"matr_D04", "123"}, {"xAgente_D05", "FISCAL"},
          {"UF_D07", "SP"}, {"repEmi_D11", "1"}}},
        {"GD01_2", "369", "", "Não informado o grupo avulso na emissão pelo Fisco", {{"procEmi_B26", "1"}, {"serie_B07", "890"}}},

        // ---- recipient ----
        {"GE02.2", "208", "CNPJ_E02", "CNPJ do destinatário inválido",
         {{"CNPJ_E02", "12345678000190"}, {"xNome_E04", kNomeHom}, {"indIEDest_E16a", "9"}}},
        {"GE02_20", "220", "CNPJ_E02,CNPJ_C02", "Destinatário com identificação igual à identificação do emitente",
         {{"CNPJ_E02", "12345678000195"}, {"xNome_E04", kNomeHom}, {"indIEDest_E16a", "9"}}},
        {"GE03", "237", "CPF_E03", "CPF do destinatário inválido",
         {{"CPF_E03", "12345678900"}, {"xNome_E04", kNomeHom}, {"indIEDest_E16a", "9"}}},
        {"GE03a_60", "372", "idEstrangeiro_E03a", "Destinatário com identificação de estrangeiro com caracteres inválidos",
         {{"idEstrangeiro_E03a", "AB#12"}, {"xNome_E04", kNomeHom}, {"indIEDest_E16a", "9"}}},
        {"GE04", "598", "xNome_E04",
         "NF-e emitida em ambiente de homologação com Razão Social do destinatário diferente de NF-E EMITIDA EM AMBIENTE DE "
         "HOMOLOGACAO - SEM VALOR FISCAL",
         kConsumidor + Trocas{{"xNome_E04", "JOSE DA SILVA"}}},
        {"GE10", "274", "cMun_E10", "Código do Município do Destinatário inexistente",
         kConsumidor + kEndereco + Trocas{{"cMun_E10", "3550309"}}},
        {"GE10.1", "275", "cMun_E10", "Código do Município do Destinatário difere da UF do destinatário",
         kConsumidor + kEndereco + Trocas{{"cMun_E10", "3304557"}}},
        {"GE12", "773", "UF_E12", "Operação Interna e UF de destino difere da UF do emitente",
         kConsumidor + kEndereco + Trocas{{"cMun_E10", "3304557"}, {"xMun_E11", "RIO DE JANEIRO"}, {"UF_E12", "RJ"}}},
        {"GE14_1", "511", "cPais_E14", "Não é de Operação com Exterior e Código País destinatário difere de 1058 (Brasil)",
         kConsumidor + kEndereco + Trocas{{"cPais_E14", "1600"}, {"xPais_E15", "CHINA"}}},
        {"GE18-a", "730", "ISUF_E18", "NFC-e com Inscrição Suframa", kConsumidor + Trocas{{"ISUF_E18", "123456789"}}},
        {"GE01_2", "787", "indPres_B25b", "NFC-e de entrega a domicílio sem a identificação do destinatário",
         {{"indPres_B25b", "4"}}},
        {"GE05_2", "788", "indPres_B25b", "NFC-e de entrega a domicílio sem o endereço do destinatário",
         kConsumidor + Trocas{{"indPres_B25b", "4"}}},
        {"GE16a_1", "789", "indIEDest_E16a", "NFC-e para destinatário contribuinte de ICMS",
         kConsumidor + Trocas{{"indIEDest_E16a", "1"}, {"IE_E17", "123456789012"}}},

        // ---- pick-up and delivery places ----
        {"GF02", "512", "CNPJ_F02", "CNPJ do local de Retirada inválido", kRetirada + Trocas{{"CNPJ_F02", "12345678000190"}}},
        {"GF02a", "540", "CPF_F02a", "CPF do local de Retirada inválido",
         kRetirada + Trocas{{"CNPJ_F02", ""}, {"CPF_F02a", "12345678900"}}},
        {"GF07", "513", "cMun_F07", "Código Município do Local de Retirada deve ser 9999999 para UF = EX",
         kRetirada + Trocas{{"UF_F09", "EX"}}},
        {"GF07.1", "276", "cMun_F07", "Código Município do Local de Retirada inexistente",
         kRetirada + Trocas{{"cMun_F07", "3550309"}}},
        {"GF07.2", "277", "cMun_F07", "Código do Município do Local de Retirada difere da UF do Local de Retirada",
         kRetirada + Trocas{{"cMun_F07", "3304557"}}},
        {"GG02", "514", "CNPJ_G02", "CNPJ do local de Entrega inválido", kEntrega + Trocas{{"CNPJ_G02", "12345678000190"}}},
        {"GG02a", "541", "CPF_G02a", "CPF do Local de Entrega inválido.",
         kEntrega + Trocas{{"CNPJ_G02", ""}, {"CPF_G02a", "12345678900"}}},
        {"GG07", "515", "cMun_G07", "Código Município do Local de Entrega deve ser 9999999 para UF = EX",
         kEntrega + Trocas{{"UF_G09", "EX"}}},
        {"GG07.1", "278", "cMun_G07", "Código Município do Local de Entrega inexistente",
         kEntrega + Trocas{{"cMun_G07", "3550309"}}},
        {"GG07.2", "279", "cMun_G07", "Código do Município do Local de Entrega difere da UF do Local de Entrega",
         kEntrega + Trocas{{"cMun_G07", "3304557"}}},

        // ---- items: product and CFOP ----
        // A GTIN of the schema's form whose check digit is wrong (…895 holds).
        {"GI03", "611", "cEAN_I03", "cEAN inválido", {{"cEAN_I03", "7891234567890", 2}}},
        {"GI12", "612", "cEANTrib_I12", "cEANTrib inválido", {{"cEANTrib_I12", "7891234567890", 2}}},
        {"GI04_1", "373", "xProd_I04",
         "Descrição do primeiro item diferente de NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
         {{"xProd_I04", "CAMISETA 1", 1}}},
        {"GI08_160", "374", "CFOP_I08", "CFOP incompatível com o grupo de tributação", {{"CFOP_I08", "5933", 2}}},
        {"GI08_170", "374", "CFOP_I08", "CFOP incompatível com o grupo de tributação",
         kServico + Trocas{{"CFOP_I08", "5102", 2}}, kPularServico},
        {"GI17_100", "483", "vDesc_I17", "Valor do desconto maior que valor do produto", {{"vDesc_I17", "25.00", 2}}},
        {"GI08.1", "519", "CFOP_I08", "CFOP de saída para NF-e de entrada", {{"tpNF_B11", "0"}}, "GB11"},
        {"GI08.1c", "733", "CFOP_I08", "CFOP de operação interna e idDest <> 1", {{"idDest_B11a", "2"}}, "GB11a"},
        {"GI08.5", "523", "CFOP_I08", "CFOP não é de Operação Estadual e UF emitente igual UF destinatário",
         kConsumidor + kEndereco + Trocas{{"CFOP_I08", "6102", 2}}},
        {"GI08.6", "524", "CFOP_I08", "CFOP de operação com Exterior e não informado NCM completo",
         {{"CFOP_I08", "7102", 2}, {"NCM_I05", "00", 2}}},
        {"GI08.7", "525", "CFOP_I08", "CFOP de importação e não informado dados da DI", {{"CFOP_I08", "3102", 2}}},
        {"GI08.7a", "597", "CFOP_I08", "CFOP de importação e não informado dados da IPI", {{"CFOP_I08", "3102", 2}},
         "GI08.7"},
        {"GI08.7b", "599", "CFOP_I08", "CFOP de importação e não informado dados da II", {{"CFOP_I08", "3102", 2}},
         "GI08.7 GI08.7a"},
        // The rule reads the 3.10 fields of the place of shipment, which the
        // 4.00 layout renamed: an export item meets the data set's error.
        {"GI08.8", nullptr, "", "Campo UFEmbarq_ZA02 não encontrado", {{"CFOP_I08", "7102", 2}}},
        {"GI08.9", "725", "CFOP_I08", "NFC-e com CFOP inválido", {{"CFOP_I08", "5949", 2}}},
        {"GI08.04", "770", "CFOP_I08", "CFOP Inexistente", {{"CFOP_I08", "5301", 2}}, "GI08.9 GN12_40"},
        {"GI05_4", "793", "NCM_I05", "NFC-e com NCM incompatível", {{"NCM_I05", "99", 2}}},
        {"GI50.10", "336", "idDest_B11a", "Informado o grupo de exportação no item em operação que não é com exterior",
         {{"nDraw_I51", "12345678901", 2}}},

        // ---- items: values ----
        {"GI10.a", "629", "vProd_I11",
         "Valor do Produto difere do Valor Unitário de Comercialização e Quantidade Comercial", {{"qCom_I10", "2.0100", 2}}},
        {"GI10.a1", "630", "vProd_I11",
         "Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável",
         {{"qTrib_I14", "1.0000", 2}}},
        {"GI14.a", "630", "vProd_I11", "Valor do Produto difere do Valor Unitário de Tributação e Quantidade Tributável",
         {{"qTrib_I14", "1.0000", 2}}, "GI10.a1"},
        {"GI17b", "774", "indTot_I17b", "NFC-e com indicador de item não participante do total", {{"indTot_I17b", "0", 2}}},
        {"GLA16_10", "380", "vEncIni_LA15", "Valor do Encerrante final não é superior ao Encerrante inicial",
         {{"cProdANP_LA02", "320102001", 2}, {"descANP_LA03", "GASOLINA C COMUM", 2}, {"UFCons_LA06", "SP", 2},
          {"nBico_LA12", "1", 2}, {"nTanque_LA14", "1", 2}, {"vEncIni_LA15", "1000.000", 2}, {"vEncFin_LA16", "999.000", 2}}},

        // ---- items: groups a consumer note may not carry ----
        {"GJ01", "736", "tpOp_J02", "NFC-e com grupo de Veículos novos",
         {{"tpOp_J02", "1", 2},        {"chassi_J03", "9BWZZZ377VT004251", 2}, {"cCor_J04", "01", 2},
          {"xCor_J05", "BRANCO", 2},   {"pot_J06", "100", 2},      {"cilin_J07", "1600", 2},
          {"pesoL_J08", "1000", 2},    {"pesoB_J09", "1100", 2},   {"nSerie_J10", "123", 2},
          {"tpComb_J11", "16", 2},     {"nMotor_J12", "ABC123", 2}, {"CMT_J13", "1500", 2},
          {"dist_J14", "2500", 2},     {"anoMod_J16", "2024", 2},  {"anoFab_J17", "2024", 2},
          {"tpPint_J18", "S", 2},      {"tpVeic_J19", "06", 2},    {"espVeic_J20", "1", 2},
          {"VIN_J21", "N", 2},         {"condVeic_J22", "1", 2},   {"cMod_J23", "123456", 2},
          {"cCorDENATRAN_J24", "16", 2}, {"lota_J25", "5", 2},     {"tpRest_J26", "0", 2}}},
        {"GL01", "738", "tpArma_L02", "NFC-e com grupo de Armamentos",
         {{"tpArma_L02", "0", 2}, {"nSerie_L03", "123", 2}, {"nCano_L04", "456", 2}, {"descr_L05", "REVOLVER", 2}}},
        {"GO01", "742", "", "NFC-e com grupo do IPI", {{"cEnq_O06", "999", 2}, {"CST_O09", "53", 2}}},
        {"GO07", "529", "", "NCM de informação obrigatória para produto tributado pelo IPI",
         {{"cEnq_O06", "999", 2}, {"CST_O09", "50", 2}, {"vBC_O10", "0.00", 2}, {"pIPI_O13", "0.0000", 2},
          {"vIPI_O14", "0.00", 2}, {"NCM_I05", "00", 2}},
         "GO01"},
        {"GO09_10", "388", "cEnq_O06",
         "Código de Situação Tributária do IPI incompatível com o Código de Enquadramento Legal do IPI",
         {{"cEnq_O06", "350", 2}, {"CST_O09", "02", 2}}, "GO01"},
        {"GP01", "743", "", "NFC-e com grupo do II",
         {{"vBC_P02", "0.00", 2}, {"vDespAdu_P03", "0.00", 2}, {"vII_P04", "0.00", 2}, {"vIOF_P05", "0.00", 2}}},
        {"GR01", "746", "", "NFC-e com grupo do PIS-ST",
         {{"vBC_R02", "20.00", 2}, {"pPIS_R03", "1.6500", 2}, {"vPIS_R06", "0.33", 2}}},
        {"GT01", "749", "", "NFC-e com grupo do COFINS-ST",
         {{"vBC_T02", "20.00", 2}, {"pCOFINS_T03", "7.6000", 2}, {"vCOFINS_T06", "1.52", 2}}},

        // ---- items: ICMS ----
        {"GN12_1", "590", "CST_N12", "Informado CST para emissor do Simples Nacional (CRT=1)", {{"CRT_C21", "1"}}},
        {"GN12a", "591", "CSOSN_N12a", "Informado CSOSN para emissor que não é do Simples Nacional (CRT diferente de 1)",
         SemIcms(2) + kTotaisDeUmItemComIcms + Trocas{{"orig_N11", "0", 2}, {"CSOSN_N12a", "102", 2}}},
        {"GN12_1a", "766", "CST_N12", "NFC-e com CST 50-Suspensão",
         SemIcms(2) + kTotaisDeUmItemComIcms + Trocas{{"orig_N11", "0", 2}, {"CST_N12", "50", 2}}},
        {"GN12_1b", "740", "CST_N12", "NFC-e com CST 51-Diferimento", {{"CST_N12", "51", 2}, {"vBCFCP_N17a", "20.00", 2}}},
        {"GN12_1c", "741", "CST_N12", "NFC-e com Partilha de ICMS entre UF",
         ComSt("10") + Trocas{{"UFST_N24", "RJ", 2}, {"pBCOp_N25", "100.0000", 2}}},
        {"GN17", "528", "vICMS_N17", "Valor do ICMS difere do produto BC e Alíquota",
         {{"vICMS_N17", "5.00", 2}, {"vICMS_W04", "8.60"}}},
        {"GN28", "625", "motDesICMS_N28", "Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM",
         SemIcms(2) + kTotaisDeUmItemComIcms +
             Trocas{{"orig_N11", "0", 2}, {"CST_N12", "40", 2}, {"vICMSDeson_N28a", "3.60", 2},
                    {"motDesICMS_N28", "7", 2}, {"vICMSDeson_W04a", "3.60"}, {"vNF_W16", "36.40"},
                    {"vPag_YA03", "36.40"}}},
        {"GN28.2", "627", "motDesICMS_N28", "O valor do ICMS desonerado deve ser informado",
         {{"CST_N12", "20", 2}, {"pRedBC_N14", "100.0000", 2}, {"vBC_N15", "0.00", 2}, {"vICMS_N17", "0.00", 2},
          {"pFCP_N17b", "", 2}, {"vFCP_N17c", "", 2}, {"vICMSDeson_N28a", "3.60", 2}, {"motDesICMS_N28", "9", 2}}},
        {"GN28_20", "626", "motDesICMS_N28", "CFOP de operação isenta para ZFM diferente do previsto",
         SemIcms(2) + kTotaisDeUmItemComIcms +
             Trocas{{"orig_N11", "0", 2}, {"CST_N12", "40", 2}, {"vICMSDeson_N28a", "3.60", 2},
                    {"motDesICMS_N28", "7", 2}, {"vICMSDeson_W04a", "3.60"}, {"vNF_W16", "36.40"},
                    {"vPag_YA03", "36.40"}},
         "GN28"}, // the registration GN28 asks for is refused by GE18-a
        {"GN12_30", "766", "CST_N12", "Item com CST indevido", ComSt("10")},
        {"GN12_34", "381", "CST_N12", "Grupo de tributação ICMS90, informando", ComSt("90")},
        {"GN12_40", "382", "CFOP_I08", "CFOP não permitido para o CST informado", {{"CFOP_I08", "5405", 2}}},
        {"GN12_44", "382", "CFOP_I08", "CFOP não permitido para o CST informado",
         SemIcms(2) + kTotaisDeUmItemComIcms + Trocas{{"orig_N11", "0", 2}, {"CST_N12", "60", 2}}},
        {"GN12a_20", "383", "CSOSN_N12a", "Item com CSOSN indevido",
         {{"CSOSN_N12a", "101", 2}, {"pCredSN_N29", "1.2500", 2}, {"vCredICMSSN_N30", "0.25", 2}}, "", E::Aceita, {}, true},
        {"GN12a_34", "385", "CSOSN_N12a", "Grupo de tributação ICMS900, informando dados do ICMS-ST",
         {{"CSOSN_N12a", "900", 2}, {"modBCST_N18", "4", 2}, {"vBCST_N21", "0.00", 2}, {"pICMSST_N22", "0.00", 2},
          {"vICMSST_N23", "0.00", 2}},
         "", E::Aceita, {}, true},
        {"GN12a_40", "386", "CSOSN_N12a", "CFOP não permitido para o CSOSN informado", {{"CFOP_I08", "5405", 2}}, "",
         E::Aceita, {}, true},
        {"GN12a_44", "386", "CSOSN_N12a", "CFOP não permitido para o CSOSN informado", {{"CSOSN_N12a", "500", 2}}, "",
         E::Aceita, {}, true},
        {"GN23.10", "806", "vICMSST_N23", "Operação com ICMS-ST sem informação do CEST",
         SemIcms(2) + kTotaisDeUmItemComIcms +
             Trocas{{"orig_N11", "0", 2}, {"CST_N12", "60", 2}, {"CFOP_I08", "5405", 2}, {"vICMSST_N23", "1.00", 2},
                    {"vST_W06", "1.00"}}},
        {"NA01_10", "807", "Grupo ICMSUFDest", " NFC-e com grupo de ICMS para a UF do destinatário",
         {{"vBCUFDest_NA03", "20.00", 2}, {"pICMSUFDest_NA07", "18.0000", 2}, {"pICMSInter_NA09", "12.00", 2},
          {"pICMSInterPart_NA11", "100.0000", 2}, {"vICMSUFDest_NA15", "1.20", 2}, {"vICMSUFRemet_NA17", "0.00", 2}}},

        // ---- items: ISSQN ----
        {"GU01", "530", "", "Operação com tributação de ISSQN sem informar a Inscrição Municipal",
         kServico + Trocas{{"IM_C19", ""}}, kPularServico},
        {"GU01_1", "592", "", "A NF-e deve ter pelo menos um item de produto sujeito ao ICMS", kServico},
        {"GU05", "287", "cMunFG_U05", "Código do município de ocorrência do fato gerador do ISSQN",
         kServico + Trocas{{"cMunFG_U05", "3550309", 2}}, kPularServico},
        {"GU14_10", "390", "cMun_U14", "Nota Fiscal com grupo de devolução de tributos",
         kServico + Trocas{{"cMun_U14", "3550309", 2}}, "GU01_1 GN12_30"},

        // ---- totals against the items ----
        {"GW03", "531", "", "Total da BC ICMS difere do somatório dos itens", {{"vBC_W03", "40.51"}}},
        {"GW04", "532", "", "Total do ICMS difere do somatório dos itens", {{"vICMS_W04", "8.00"}}},
        {"GW05", "533", "", "Total da BC ICMS-ST difere do somatório dos itens", {{"vBCST_W05", "1.00"}}},
        {"GW06", "534", "", "Total do ICMS-ST difere do somatório dos itens", {{"vST_W06", "1.00"}}},
        {"GW07", "564", "", "Total do Produto/Serviço difere do somatório dos itens", {{"vProd_W07", "39.00"}}},
        {"GW08", "535", "", "Total do Frete difere do somatório dos itens", {{"vFrete_W08", "1.00"}}},
        {"GW09", "536", "", "Total do Seguro difere do somatório dos itens", {{"vSeg_W09", "1.00"}}},
        {"GW10", "537", "", "Total do Desconto difere do somatório dos itens", {{"vDesc_W10", "1.00"}}},
        {"GW11", "601", "vII_P04", "Total do vII difere do somatório dos itens", {{"vII_W11", "1.00"}}},
        {"GW12", "538", "", "Total do IPI difere do somatório dos itens", {{"vIPI_W12", "1.00"}}},
        {"GW13", "602", "vPIS_Q09", "Total do PIS difere do somatório dos itens sujeitos ao ICMS", {{"vPIS_W13", "1.66"}}},
        {"GW14", "603", "vCOFINS_S11", "Total do COFINS difere do somatório dos itens sujeitos ao ICMS",
         {{"vCOFINS_W14", "4.04"}}},
        {"GW15", "604", "vOutro_I17a", "Total do vOutro difere do somatório dos itens", {{"vOutro_W15", "1.00"}}},
        {"GW04a_10", "795", "", "Total do ICMS desonorado difere do somatório dos itens", {{"vICMSDeson_W04a", "1.00"}}},
        {"W04b_10", "861", "vFCP_W04h", "Total do FCP difere do somatório dos itens", {{"vFCP_W04h", "0.81"}}},
        {"GW18", "605", "vProd_I11", "Total do vServ difere do somatório do vProd dos itens sujeito ao ISSQN",
         kServico + Trocas{{"vServ_W18", "19.00"}}, kPularServico},
        {"GW19", "606", "vBC_U02", "Total do vBC do ISS difere do somatório dos itens", kServico + Trocas{{"vBC_W19", "19.00"}},
         kPularServico},
        {"GW20", "607", "vISSQN_U04", "Total do ISS difere do somatório dos itens", kServico + Trocas{{"vISS_W20", "2.00"}},
         kPularServico},
        {"GW21", "608", "vPIS_Q09", "Total do PIS difere do somatório dos itens sujeitos ao ISSQN",
         kServico + Trocas{{"vPIS_W21", "1.33"}}, kPularServico},
        {"GW22", "609", "vCOFINS_S11", "Total do COFINS difere do somatório dos itens sujeitos ao ISSQN",
         kServico + Trocas{{"vCOFINS_W22", "2.52"}}, kPularServico},
        {"GW22b_1", "364", "vDeducao_W22b", "Total do valor da dedução do ISS difere do somatório dos itens",
         kServico + Trocas{{"vDeducao_U07", "1.00", 2}, {"vDeducao_W22b", "2.01"}}, kPularServico},
        {"GW22c_1", "365", "vOutro_W22c", "Total de outras retenções difere do somatório dos itens",
         kServico + Trocas{{"vOutro_U08", "1.00", 2}, {"vOutro_W22c", "2.01"}}, kPularServico},
        {"GW22d_1", "366", "vDescIncond_W22d", "Total do desconto incondicionado ISS difere do somatório dos itens",
         kServico + Trocas{{"vDescIncond_U09", "1.00", 2}, {"vDescIncond_W22d", "2.01"}}, kPularServico},
        {"GW22e_1", "367", "vDescCond_W22e", "Total do desconto condicionado ISS difere do somatório dos itens",
         kServico + Trocas{{"vDescCond_U10", "1.00", 2}, {"vDescCond_W22e", "2.01"}}, kPularServico},
        {"GW22f_1", "368", "vISSRet_W22f", "Total de ISS retido difere do somatório dos itens",
         kServico + Trocas{{"vISSRet_U11", "1.00", 2}, {"vISSRet_W22f", "2.01"}}, kPularServico},

        // ---- total of the note and its limits ----
        {"GW16", "610", "vNF_W16", "Total da NF difere do somatório dos Valores compõe o valor Total da NF",
         {{"vNF_W16", "40.01"}, {"vPag_YA03", "40.01"}}},
        {"GW16b", "750", "vNF_W16",
         "NFC-e com valor total superior ao permitido para destinatário não identificado (Código)",
         {{"vNF_W16", "10000.01"}, {"vPag_YA03", "10000.01"}}},
        {"GW16_30", "780", "vNF_W16", "Total da NFC-e superior ao valor limite estabelecido pela SEFAZ",
         kConsumidor + Trocas{{"vNF_W16", "200000.01"}, {"vPag_YA03", "200000.01"}}},

        // ---- transport ----
        {"GX02", "753", "modFrete_X02", "NFC-e com Frete", {{"modFrete_X02", "0"}}},
        {"GX03", "754", "", "NFC-e com dados do Transportador", {{"xNome_X06", "TRANSPORTES LTDA"}}},
        {"GX11", "755", "", "NFC-e com dados de Retenção do ICMS no Transporte",
         {{"vServ_X12", "10.00"}, {"vBCRet_X13", "10.00"}, {"pICMSRet_X14", "12.0000"}, {"vICMSRet_X15", "1.20"},
          {"CFOP_X16", "5353"}, {"cMunFG_X17", "3550308"}}},
        {"GX18", "756", "", "NFC-e com dados do veículo de Transporte", {{"placa_X19", "ABC1234"}, {"UF_X20", "SP"}}},
        {"GX22", "757", "", "NFC-e com dados de Reboque do veículo de Transporte",
         {{"placa_X23", "XYZ9876"}, {"UF_X24", "SP"}}},
        {"GX25a", "758", "vagao_X25a", "NFC-e com dados do Vagão de Transporte", {{"vagao_X25a", "V123"}}},
        {"GX25b", "759", "balsa_X25b", "NFC-e com dados da Balsa de Transporte", {{"balsa_X25b", "B123"}}},
        {"GX03_2", "786", "indPres_B25b", "NFC-e de entrega a domicílio sem dados do Transportador",
         kConsumidor + kEndereco + Trocas{{"indPres_B25b", "4"}}},
        {"GX04_1", "362", "CFOP_I08", "Venda de combustível sem informação do Transportador", {{"CFOP_I08", "5656", 2}}},

        // ---- billing, purchase and cane ----
        {"GY01", "760", "", "NFC-e com dados de cobrança (Fatura, Duplicata)",
         {{"nFat_Y03", "123"}, {"vOrig_Y04", "40.00"}, {"vLiq_Y06", "40.00"}}},
        {"GZB01", "762", "", "NFC-e com dados de compras (Empenho, Pedido, Contrato)", {{"xPed_ZB03", "P-1"}}},
        {"GZC01", "763", "", "NFC-e com dados de aquisição de Cana",
         {{"safra_ZC02", "2024"}, {"ref_ZC03", "06/2024"}, {"dia_ZC05", "1"}, {"qtde_ZC06", "10.0000000000"},
          {"qTotMes_ZC07", "10.0000000000"}, {"qTotAnt_ZC08", "0.0000000000"}, {"qTotGer_ZC09", "10.0000000000"},
          {"vFor_ZC13", "100.00"}, {"vTotDed_ZC14", "0.00"}, {"vLiqFor_ZC15", "100.00"}}},

        // ---- payments and change ----
        // The data set no longer lists the code, which the schema still takes.
        {"YA02-10", "857", "tPag_YA02", "Informado Duplicata Mercantil como Forma de Pagamento", {}, "", E::Aceita,
         Pendente("tPag_YA02", "14", "<tPag>01</tPag>", "<tPag>14</tPag>")},
        {"YA03_10", "865", "vPag_YA03", "Total dos pagamentos menor que o total da nota", {{"vPag_YA03", "39.00"}}},
        {"YA03_20", "866", "vPag_YA03",
         "Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota",
         {{"vPag_YA03", "50.00"}}},
        {"YA09_10", "869", "vTroco_YA09", "Valor do troco incorreto", {{"vTroco_YA09", "1.00"}}},

        // ---- export ----
        {"GZA01_41", "814", "", "Nota fiscal com grupo de comércio exterior",
         {{"UFSaidaPais_ZA02", "SP"}, {"xLocExporta_ZA03", "PORTO DE SANTOS"}, {"xLocDespacho_ZA04", "SANTOS"}}},
        {"GZA01_1", "355", "", "Informar o local de saída do Pais no caso da exportação ", {{"idDest_B11a", "3"}},
         "GB11a GI08.1c"},
        {"GZA01_2", "356", "", "Informar o local de saída do Pais somente no caso de exportação ",
         {{"UFSaidaPais_ZA02", "SP"}, {"xLocExporta_ZA03", "PORTO DE SANTOS"}, {"xLocDespacho_ZA04", "SANTOS"}},
         "GZA01_41"},
    };
}

// Holds the clock of the rules still. Several rules compare the emission or contingency time with
// the present, and the dates in the table only make sense against a fixed moment.
class RegrasMutacoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The text carries its offset, so the moment is the same in any time zone of the machine.
        // Against it, an emission at 10:40 lies in the future (GB09.1), one at 10:20 is ten
        // minutes and twenty seconds late (GB09_4), and one on 7 June at 10:30 is just over eight
        // days late (GB09_5).
        DefinirRelogioRegrasNFCe(
            [] { return QDateTime::fromString(QStringLiteral("2024-06-15T10:30:20-03:00"), Qt::ISODate); });
    }
    // The clock is set through a free function and not through an object of this test, so it has
    // to be given back. TearDown also runs when an ASSERT has ended the test early.
    void TearDown() override { DefinirRelogioRegrasNFCe({}); }
};

// The sound note: homologation, an unidentified consumer, two items under
// ICMS 00 and one payment in cash.
OpcoesNota Base(const Mutacao &m)
{
    // Turns a row into the options EscreverNota takes. Only simples and trocas are read here,
    // which is why a default Mutacao, with its null texts, is enough to get the sound note.
    OpcoesNota o;
    o.simples = m.simples;
    // Item changes and note changes go to different callbacks. Order is kept within each list but
    // not between them, so a row cannot rely on a note change coming before an item change.
    std::vector<Troca> itens, nota;
    for (const Troca &t : m.trocas)
        (t.item ? itens : nota).push_back(t);
    // Captured by value because the list is local and the row is only a reference, while the
    // callback runs after this function has returned.
    o.tributos = [itens, simples = m.simples](TnfcNFCeDataSets &ds, int n) {
        TributosPadrao(ds, n, simples);
        // Set before the changes of the row are applied, so that GI04_1 can replace the required
        // description of item 1 with CAMISETA 1.
        if (n == 1)
            Define(ds, "xProd_I04", QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
        // The list is scanned for each item written. A change for an item number the note does not
        // have is skipped silently, and its case then fails for lack of the expected message.
        for (const Troca &t : itens)
            if (t.item == n)
                Definir(ds, t);
    };
    o.fim = [nota](TnfcNFCeDataSets &ds) {
        for (const Troca &t : nota)
            Definir(ds, t);
    };
    return o;
}

} // namespace

// Checks in turn that table and rule set match, that the base note is accepted, and that each
// change draws its own rejection. The first two give the third its meaning: a rule that already
// fired on the base note would prove nothing.
TEST_F(RegrasMutacoesTest, UmaMudancaPorRegraDoConjunto)
{
    const auto casos = Mutacoes();
    // One case for every rule of the set.
    TnfcControllerRulesNFCe conjunto;
    conjunto.CriarRegrasVM60();
    // Starts with every rule name and is emptied by the rows of the table; what remains has no
    // case. A rule added to the set therefore fails this test until it gets a row.
    std::set<QString> semCaso;
    for (const auto &r : conjunto.Regras())
        semCaso.insert(r->Name);
    // Erase returns 0 both for a name struck off by an earlier row and for one the set does not
    // know, so one check finds repeated rows and misspelt names.
    for (const Mutacao &m : casos)
        EXPECT_EQ(semCaso.erase(QString::fromUtf8(m.regra)), 1u) << "caso repetido ou sem regra: " << m.regra;
    for (const QString &n : semCaso)
        ADD_FAILURE() << "regra sem caso: " << n.toStdString();

    // The sound note passes the set and the schema.
    {
        TnfcNFCeDataSets ds;
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
        const QString xml = EscreverNota(ds, Base(Mutacao{}));
        // An ASSERT, because every later case is built on this note and could say nothing if it
        // were not written.
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_TRUE(gov::ValidarEsquema(ComAssinaturaFicticia(xml), EsquemaNFe()).isEmpty());
        TnfcControllerRulesNFCe c;
        // The rules get a pointer to the writer inside ds, not a copy of the note, so ds has to
        // outlive c. Declaring ds first ensures that.
        c.DataSet = &ds.Escritor();
        EXPECT_NO_THROW(c.Validar());
    }

    for (const Mutacao &m : casos) {
        SCOPED_TRACE(m.regra);
        // A new data set for each row, so neither a changed value nor a record left open by
        // Pendente reaches the next case.
        TnfcNFCeDataSets ds;
        ds.SetVersaoEsquema(pl_009);
        ds.SetXMLDicionario(Dicionario());
        QString xml;
        try {
            xml = EscreverNota(ds, Base(m));
        } catch (const EnfcException &e) {
            // A row that the writer refuses is reported and skipped, and the others still run.
            // Such a change belongs in depois, which acts once the note is written.
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        if (xml.isEmpty()) {
            ADD_FAILURE() << "o escritor não gravou a nota";
            continue;
        }
        // Has to run between writing and checking: it needs the finished records and text, and
        // both the schema and the rules must see its result.
        if (m.depois)
            m.depois(ds, xml);
        // The schema judges the XML text, while the rules further down read the data set. Nothing
        // ties the two together after writing, so a depois that changed only one of them would
        // have the schema and the rules judge different notes.
        const QStringList erros = gov::ValidarEsquema(ComAssinaturaFicticia(xml), EsquemaNFe());
        if (m.esquema == Esquema::Aceita)
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_FALSE(erros.isEmpty());

        TnfcControllerRulesNFCe c;
        c.DataSet = &ds.Escritor();
        c.VersaoEsquema = pl_009;
        // Names separated by spaces, as in "GB07_1 GB22_3". Each entry hides a rule for this case
        // only; since each rule has a row of its own, it is still tested there.
        c.ExcecoesDeRegras = QString::fromUtf8(m.pular);
        // Stays empty when no rule objects, so a change that goes unnoticed fails the comparison
        // at the end.
        QString mensagem;
        try {
            c.Validar();
        } catch (const EnfcException &e) {
            // Caught by the base type because GI08.8 expects an error of the data set and not a
            // rejection.
            mensagem = e.Message();
        }
        // For GB11 this gives "[GB11]: 706 - Rejeição: NFC-e para operação de entrada.", a line
        // break and "Verifique o Campo: tpNF_B11". With an empty campo the text ends in the space
        // after the colon. The four values are filled in one pass, so a percent mark in a message
        // is left alone.
        const QString esperada = m.codigo ? QStringLiteral("[%1]: %2 - Rejeição: %3.\r\nVerifique o Campo: %4")
                                                .arg(QString::fromUtf8(m.regra), QLatin1String(m.codigo),
                                                     QString::fromUtf8(m.mensagem), QString::fromUtf8(m.campo))
                                          : QString::fromUtf8(m.mensagem);
        // Comparing the whole text also checks which rule spoke first: another rule's rejection
        // would carry a different name in the brackets.
        EXPECT_EQ(mensagem.toStdString(), esperada.toStdString());
    }
}
