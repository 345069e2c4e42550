/*
 * Checks a filled note against a table of rejection rules and throws EnfcNFCeRuleException at the
 * first one that fails. CriarRegrasDoConjunto picks the rows of kRegras that belong to the manual
 * version and joins them by number with the conditions built in Condicoes; ExecutarRegras then
 * runs the resulting objects in table order, leaving out those that the exception text rules out.
 * Conditions keep no note data: they read through the rule they receive, whose DataSet is set just
 * before it runs. Walking a part moves the note's shared cursors and does not put them back, so
 * the order of reads matters.
 */
#include "nfce/component/nfcNFCeRules.h"

#include "frame/core/Documentos.h"
#include "nfce/component/nfcNFCeDataSets.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace nfc {

namespace {

// The replaceable clock, shared by the whole process. As a function-local static it is built on
// first use; while it is empty, Agora falls back to the system time.
std::function<QDateTime()> &Relogio()
{
    static std::function<QDateTime()> r;
    return r;
}

QDateTime Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }

// One row of the rule table: the sets are bits (1 vm50, 2 vm50a, 4 vm50b,
// 8 vm60); `mensagemNova`, when given, is the message of vm50b and vm60 (of
// every set after vm50a).
struct TDefinicaoRegra
{
    // Joins the row to its condition: the same number must be registered in Condicoes, or at() in
    // CriarRegrasDoConjunto throws std::out_of_range.
    int numero;
    // Bits may be combined: 12 is 4 + 8, so the rule runs for vm50b and vm60.
    int conjuntos;
    // The name that RegraIgnorada compares with the exception text and that heads the rejection
    // message.
    const char *nome;
    const char *classe;
    const char *campo;
    const char *codigo;
    const char *mensagem;
    const char *mensagemNova;
};

// Row order is run order, so it decides which rejection is reported when a note breaks several
// rules.
const TDefinicaoRegra kRegras[] = {
#include "nfce/component/nfcNFCeRules.inc"
};

using R = TnfcNFCeRule;
// Whole-note rules: true when the note is rejected. Item rules: true when
// the item under the cursor passes.
using TCondicao = std::function<bool(const R &)>;
struct TCondicaoRegra
{
    // Selects TRegraItem or TRegraNota, and with it the meaning of the result; moving a condition
    // from one kind to the other means negating it.
    bool item;
    TCondicao condicao;
};

bool Em(const QString &v, std::initializer_list<const char *> lista)
{
    for (const char *e : lista)
        if (v == QLatin1String(e))
            return true;
    return false;
}

bool AlgumPreenchido(const R &r, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        if (!r.CampoVazio(QLatin1String(c)))
            return true;
    return false;
}

bool TodosVazios(const R &r, std::initializer_list<const char *> campos) { return !AlgumPreenchido(r, campos); }

bool TodosPreenchidos(const R &r, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        if (r.CampoVazio(QLatin1String(c)))
            return false;
    return true;
}

// Sums of money read as binary numbers: a tolerance is widened by far less
// than a cent so that 100.00 - 99.98 still lies within 0.02.
bool Dentro(long double valor, long double referencia, long double tolerancia)
{
    // A tolerance of 0 therefore becomes 0.000000001: rules 170 and 171 ask for equal cents
    // without tripping over binary fractions.
    return DentroDaTolerancia(valor, referencia, tolerancia + 1e-9L);
}

long double Arredondar(long double v, int casas)
{
    // Halves go away from zero. 1.23456 at 4 places: 12345.6 rounds to 12346, giving 1.2346.
    const long double f = std::pow(10.0L, casas);
    return std::round(v * f) / f;
}

bool CfopComeca(const R &r, std::initializer_list<char> digitos)
{
    const QString c = r.Campo(QStringLiteral("CFOP_I08"));
    for (char d : digitos)
        if (c.startsWith(QLatin1Char(d)))
            return true;
    return false;
}

// Runs corpo once per record and leaves the cursor past the last one. corpo must not walk the same
// part again: the inner walk would end the outer one early.
template <class Fn> void Percorrer(TXmlDataSetNFCe *parte, Fn corpo)
{
    parte->First();
    while (!parte->Eof()) {
        corpo();
        parte->Next();
    }
}

// The sum of one item field over the items that pass `filtro`.
long double SomaItens(const R &r, const char *campo, const std::function<bool(const R &)> &filtro = {})
{
    // Only H is moved, yet fields of other parts such as vBC_N15 are read: the sum relies on those
    // parts following the item cursor. Item conditions run inside a walk over H themselves, so
    // they must not call this.
    long double soma = 0;
    Percorrer(r.Parte(QStringLiteral("H")), [&] {
        if (!filtro || filtro(r))
            soma += r.Numero(QLatin1String(campo));
    });
    return soma;
}

// Sums the records of the named part itself, not those of H, and takes no filter. The payment
// rules use it on YA; IcmsDesonerado uses it on N.
long double SomaParte(const R &r, const char *parte, const char *campo)
{
    long double soma = 0;
    Percorrer(r.Parte(QLatin1String(parte)), [&] { soma += r.Numero(QLatin1String(campo)); });
    return soma;
}

QDateTime DataHoraXml(const QString &texto)
{
    XmlParaHora(texto); // the reader's own error for a text it cannot read
    // fromString honours an offset in the text, so 10:00:00-03:00 and 13:00:00Z on one day are the
    // same instant; a text without offset is taken as local time.
    QDateTime d = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    if (!d.isValid())
        throw EnfcNFCeConvertDateException(QStringLiteral("Erro na conversão de horas: hora inválida"));
    return d;
}

// Whole minutes from now to the emission (positive: emission later).
qint64 MinutosAteEmissao(const R &r)
{
    // Integer division drops the fraction toward zero: 359 seconds give 5, 360 give 6. A test for
    // more than 5 minutes thus starts to reject at 360 seconds.
    return Agora().secsTo(DataHoraXml(r.Campo(QStringLiteral("dhEmi_B09")))) / 60;
}

qint64 SegundosDesdeData(const QString &texto)
{
    // Counts from local midnight of the date, so the time in the text plays no part, and takes the
    // absolute value, so a later date also gives a positive number.
    return std::llabs(QDateTime(XmlParaData(texto), QTime(0, 0)).secsTo(Agora()));
}

// Builds a test that rejects a filled but invalid document number; an empty one passes. With
// nullPassa the text NULL, in any case, also passes as not given. The lambda keeps the campo
// pointer, so it must be a string literal or live as long.
TCondicao Documento(const char *campo, bool cnpj, bool nullPassa)
{
    return [=](const R &r) {
        const QString v = r.Campo(QLatin1String(campo));
        if (v.isEmpty() || (nullPassa && v.toUpper() == QLatin1String("NULL")))
            return false;
        return cnpj ? !ValidaCNPJ(v) : !ValidaCPF(v);
    };
}

TCondicao GrupoRecusado(const char *parte)
{
    return [=](const R &r) { return !r.ModeloNFCe() || !r.GrupoInformado(QLatin1String(parte)); };
}

// The declared total may differ from the item sum by up to 0.50 either way: items of 10.00 and
// 20.00 accept 29.50 to 30.50, and 30.51 rejects. Without a filter, the items of the whole note
// count.
TCondicao TotalDosItens(const char *campoItem, const char *campoTotal, std::function<bool(const R &)> filtro = {})
{
    return [=](const R &r) {
        const long double soma = SomaItens(r, campoItem, filtro);
        return !Dentro(r.Numero(QLatin1String(campoTotal)), soma, 0.50L);
    };
}

// Looser than TotalDosItens: it is skipped when the items add up to 0 or the total is empty, and
// it allows a difference of 1.00.
TCondicao TotalIssqn(const char *campoItem, const char *campoTotal)
{
    return [=](const R &r) {
        const long double soma = SomaItens(r, campoItem);
        return soma != 0 && !r.CampoVazio(QLatin1String(campoTotal)) &&
               !Dentro(r.Numero(QLatin1String(campoTotal)), soma, 1.00L);
    };
}

TCondicao IcmsDesonerado(const char *campoN)
{
    return [=](const R &r) {
        return !Dentro(r.Numero(QStringLiteral("vICMSDeson_W04a")), SomaParte(r, "N", campoN), 0.50L);
    };
}

TCondicao MunicipioExterior(const char *uf, const char *mun)
{
    return [=](const R &r) {
        return r.Campo(QLatin1String(uf)) == QLatin1String("EX") && r.Campo(QLatin1String(mun)) != QLatin1String("9999999");
    };
}

TCondicao MunicipioInvalido(const char *uf, const char *mun)
{
    return [=](const R &r) {
        const QString u = r.Campo(QLatin1String(uf));
        return !u.isEmpty() && u.toUpper() != QLatin1String("EX") && !ValidarCodigoMunicipio(r.Campo(QLatin1String(mun)));
    };
}

// The first two digits of a municipality code are the state: 3550308 gives 35, which must equal
// CodigoUF of the UF field. An empty municipality passes.
TCondicao MunicipioForaDaUf(const char *uf, const char *mun)
{
    return [=](const R &r) {
        const QString m = r.Campo(QLatin1String(mun));
        return !m.isEmpty() && m.left(2) != CodigoUF(r.Campo(QLatin1String(uf)));
    };
}

// The text SEM GTIN is accepted in place of a code, with surrounding blanks ignored; anything else
// goes untrimmed to ValidarGTIN.
TCondicao Gtin(const char *campo)
{
    return [=](const R &r) {
        const QString v = r.Campo(QLatin1String(campo));
        return v.trimmed() == QLatin1String("SEM GTIN") || ValidarGTIN(v);
    };
}

// Fails an item whose CFOP starts with 3 and whose group is empty, apart from the five listed
// codes: 3102 without the group fails, 3202 without it passes.
TCondicao ImportacaoSemGrupo(const char *parte)
{
    return [=](const R &r) {
        const QString c = r.Campo(QStringLiteral("CFOP_I08"));
        if (c.isEmpty() || Em(c, {"3201", "3202", "3211", "3503", "3553"}) || r.GrupoInformado(QLatin1String(parte)))
            return true;
        return !c.startsWith(QLatin1Char('3'));
    };
}

// In a consumer note, items whose `campo` is among `valores` need one of the
// CFOPs `cfops`.
TCondicao CfopDaTributacao(const char *campo, std::initializer_list<const char *> valores,
                           std::initializer_list<const char *> cfops)
{
    // Copied into vectors because the array behind an initializer_list is gone after the call,
    // while the lambda runs later. The pointers inside stay valid as they point to literals.
    const std::vector<const char *> v(valores), c(cfops);
    return [=](const R &r) {
        if (!r.ModeloNFCe())
            return true;
        const QString t = r.Campo(QLatin1String(campo));
        // Other tax codes pass here. With CST 60 of rule 153, CFOP 5405 passes and 5102 fails.
        if (std::none_of(v.begin(), v.end(), [&](const char *x) { return t == QLatin1String(x); }))
            return true;
        const QString cfop = r.Campo(QStringLiteral("CFOP_I08"));
        return std::any_of(c.begin(), c.end(), [&](const char *x) { return cfop == QLatin1String(x); });
    };
}

bool ListaContem(const QString &v, const std::vector<const char *> &lista)
{
    return std::any_of(lista.begin(), lista.end(), [&](const char *x) { return v == QLatin1String(x); });
}

// Rule 67 fails a consumer-note item whose CFOP is not here, an empty one included. Rules 152,
// 153, 156 and 157 repeat parts of this list by tax code and rule 55 handles 5933, so a new code
// may have to be added there as well.
const std::vector<const char *> kCfopsVenda = {"5101", "5102", "5103", "5104", "5115",
                                               "5405", "5656", "5667", "5933"};
const std::vector<const char *> kCfopsRecusados = {
    "5301", "5302", "5303", "5304", "5305", "5306", "5307", "5351", "5352", "5353", "5354", "5355",
    "5356", "5357", "5359", "5360", "6301", "6302", "6303", "6304", "6305", "6306", "6307", "6351",
    "6352", "6353", "6354", "6355", "6356", "6357", "6359", "6360", "7301", "7358"};
const std::vector<const char *> kCfopsZonaFranca = {
    "1203", "1204", "1208", "1209", "2203", "2204", "2208", "2209", "5109", "5110", "5120",
    "5151", "5152", "5651", "5652", "5654", "5655", "5658", "5659", "6109", "6110", "6120",
    "6122", "6123", "6151", "6152", "6651", "6652", "6654", "6655", "6658", "6659"};
const std::vector<const char *> kCfopsCombustivel = {
    "1651", "1652", "1653", "1658", "1659", "1660", "1661", "1662", "2651", "2652", "2653", "2658",
    "2659", "2660", "2661", "2662", "5651", "5652", "5653", "5654", "5655", "5656", "5657", "5658",
    "5659", "5660", "5661", "5662", "5666", "5667", "6651", "6652", "6653", "6654", "6655", "6656",
    "6657", "6658", "6659", "6660", "6661", "6662", "6666", "6667", "7651", "7654", "7667"};

// Rules 37 and 54 demand these texts character for character when tpAmb_B24 is 2.
const char kNomeHomologacao[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const char kProdutoHomologacao[] = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// Compares texts, not numbers: 0 does not equal 0.00. An empty field differs from a non-empty
// value, so a negated test also catches a field that was not filled.
bool CampoIgual(const R &r, const char *campo, const char *valor) { return r.Campo(QLatin1String(campo)) == QLatin1String(valor); }

// Registers the conditions under the numbers of kRegras; a number used twice would keep the last
// condition. Helpers such as m65 and w are captured by value because the conditions outlive this
// function.
std::map<int, TCondicaoRegra> Condicoes()
{
    std::map<int, TCondicaoRegra> c;
    auto nota = [&c](int n, TCondicao f) { c[n] = {false, std::move(f)}; };
    auto item = [&c](int n, TCondicao f) { c[n] = {true, std::move(f)}; };
    auto m65 = [](const R &r) { return r.ModeloNFCe(); };
    auto tpEmis = [](const R &r) { return r.Campo(QStringLiteral("tpEmis_B22")); };
    // Skips the three-letter prefix of the Id and takes the 44 digits of the access key.
    auto chave = [](const R &r) { return r.Campo(QStringLiteral("ID_A03")).mid(3, 44); };

    // ---- access key and identification ----
    nota(1, [=](const R &r) { return DecodificarChave(chave(r)).cDV != r.Campo(QStringLiteral("cDV_B23")); });
    // Rules 2 and 20 split the series by procEmi_B26: with 1 or 2 rule 20 asks for 890 to 899,
    // otherwise this one asks for 0 to 889. So 889 passes here and 890 is rejected.
    nota(2, [](const R &r) {
        const int p = r.Inteiro(QStringLiteral("procEmi_B26"));
        if (p == 1 || p == 2)
            return false;
        // 890 to 899 are the tax office's own series.
        const int s = r.Inteiro(QStringLiteral("serie_B07"));
        return s < 0 || s > 889;
    });
    nota(3, [=](const R &r) {
        if (tpEmis(r) != QLatin1String("3"))
            return false;
        const int s = r.Inteiro(QStringLiteral("serie_B07"));
        return s < 900 || s > 999;
    });
    // Rejects an emission at least 6 whole minutes ahead of the clock; rule 5 applies the same
    // limit to the past as well.
    nota(4, [](const R &r) { return MinutosAteEmissao(r) > 5; });
    nota(5, [](const R &r) { return std::llabs(MinutosAteEmissao(r)) > 5; });
    // 168 hours are 7 days, counted from midnight of the emission date; rejection begins at 169
    // whole hours.
    nota(6, [=](const R &r) {
        return m65(r) && tpEmis(r) == QLatin1String("9") &&
               SegundosDesdeData(r.Campo(QStringLiteral("dhEmi_B09"))) / 3600 > 168;
    });
    nota(7, [=](const R &r) { return m65(r) && CampoIgual(r, "tpNF_B11", "0"); });
    nota(8, [=](const R &r) { return m65(r) && !CampoIgual(r, "idDest_B11a", "1"); });
    nota(9, [](const R &r) { return !ValidarCodigoMunicipio(r.Campo(QStringLiteral("cMunFG_B12"))); });
    nota(10, [](const R &r) {
        return r.Campo(QStringLiteral("cMunFG_B12")).left(2) != r.Campo(QStringLiteral("cUF_B02"));
    });
    // The field has another name from vm50a on, so the rule's own VersaoManual chooses which to
    // read.
    nota(11, [=](const R &r) {
        return m65(r) && !r.CampoVazio(r.VersaoManual == vm50 ? QStringLiteral("refNFe_B13") : QStringLiteral("refNFe_BA02"));
    });
    // An empty field is rejected for any model; the empty test must come first because Inteiro
    // throws on empty text.
    nota(12, [=](const R &r) {
        if (r.CampoVazio(QStringLiteral("tpImp_B21")))
            return true;
        if (!m65(r))
            return false;
        const int t = r.Inteiro(QStringLiteral("tpImp_B21"));
        return t != 4 && t != 5;
    });
    nota(13, [=](const R &r) { return Em(tpEmis(r), {"3", "6", "7"}); });
    nota(14, [](const R &r) { return r.Inteiro(QStringLiteral("tpEmis_B22")) == 3; });
    nota(15, [=](const R &r) {
        return Em(tpEmis(r), {"6", "7"}) && TodosVazios(r, {"xJust_B29", "dhCont_B28"});
    });
    nota(16, [=](const R &r) { return !ValidarChaveAcesso(chave(r)); });
    nota(17, [=](const R &r) {
        if (!m65(r))
            return false;
        const int f = r.Inteiro(QStringLiteral("finNFe_B25"));
        return f != 1 && f != 4;
    });
    nota(18, [=](const R &r) { return m65(r) && CampoIgual(r, "indFinal_B25a", "0"); });
    nota(19, [=](const R &r) { return m65(r) && !Em(r.Campo(QStringLiteral("indPres_B25b")), {"1", "4"}); });
    nota(20, [](const R &r) {
        const int p = r.Inteiro(QStringLiteral("procEmi_B26"));
        if (p != 1 && p != 2)
            return false;
        const int s = r.Inteiro(QStringLiteral("serie_B07"));
        return s < 890 || s > 899;
    });
    nota(21, [=](const R &r) {
        return Em(r.Campo(QStringLiteral("procEmi_B26")), {"1", "2"}) && tpEmis(r) != QLatin1String("1");
    });
    nota(22, [=](const R &r) {
        return tpEmis(r) != QLatin1String("1") && !TodosPreenchidos(r, {"dhCont_B28", "xJust_B29"});
    });
    // Compares dates only: a contingency begun at 23:00 on the emission day passes even if the
    // emission was at 08:00.
    nota(23, [](const R &r) {
        const QString cont = r.Campo(QStringLiteral("dhCont_B28"));
        return !cont.isEmpty() && XmlParaData(cont) > XmlParaData(r.Campo(QStringLiteral("dhEmi_B09")));
    });
    // 30 full days are still accepted: 30 days and 23 hours divide to 30, 31 days to 31 and
    // reject.
    nota(24, [](const R &r) {
        const QString cont = r.Campo(QStringLiteral("dhCont_B28"));
        return !cont.isEmpty() && SegundosDesdeData(cont) / 86400 > 30;
    });
    nota(128, [](const R &r) { return !CampoIgual(r, "mod_B06", "65"); });
    nota(129, [=](const R &r) { return Em(tpEmis(r), {"2", "5"}); });
    nota(130, [=](const R &r) { return m65(r) && r.GrupoInformado(QStringLiteral("NREF")); });
    nota(147, [](const R &r) { return !CampoIgual(r, "mod_B06", "65"); });

    // ---- emitter and tax-office issue ----
    nota(25, Documento("CNPJ_C02", true, false));
    nota(26, Documento("CPF_C02a", false, false));
    nota(27, [](const R &r) { return !ValidarCodigoMunicipio(r.Campo(QStringLiteral("cMun_C10"))); });
    nota(28, [](const R &r) { return r.Campo(QStringLiteral("cMun_C10")).left(2) != r.Campo(QStringLiteral("cUF_B02")); });
    nota(29, [](const R &r) { return r.CampoVazio(QStringLiteral("IE_C17")); });
    nota(30, [=](const R &r) { return m65(r) && !r.CampoVazio(QStringLiteral("IEST_C18")); });
    nota(148, [=](const R &r) { return m65(r) && !r.CampoVazio(QStringLiteral("CPF_C02a")); });
    // Together with rule 32 this ties group D to procEmi_B26: filled with 1 or 2, empty otherwise.
    // procEmi_B26 is read as a number only when D is filled, so a blank one raises no error here
    // without D.
    nota(31, [](const R &r) {
        if (!r.GrupoInformado(QStringLiteral("D")))
            return false;
        const int p = r.Inteiro(QStringLiteral("procEmi_B26"));
        return p != 1 && p != 2;
    });
    nota(32, [](const R &r) {
        return Em(r.Campo(QStringLiteral("procEmi_B26")), {"1", "2"}) && !r.GrupoInformado(QStringLiteral("D"));
    });

    // ---- recipient ----
    nota(33, Documento("CNPJ_E02", true, true));
    nota(34, [](const R &r) { return r.Campo(QStringLiteral("CNPJ_E02")) == r.Campo(QStringLiteral("CNPJ_C02")); });
    nota(35, Documento("CPF_E03", false, true));
    nota(36, [](const R &r) {
        // Letters, digits and : . + - / ( ) only.
        static const QRegularExpression invalido(QStringLiteral("[^0-9A-Za-z:.+\\-/()]"));
        return invalido.match(r.Campo(QStringLiteral("idEstrangeiro_E03a"))).hasMatch();
    });
    nota(37, [](const R &r) {
        return r.DestinatarioIdentificado() && CampoIgual(r, "tpAmb_B24", "2") &&
               r.Campo(QStringLiteral("xNome_E04")) != QLatin1String(kNomeHomologacao);
    });
    nota(38, [](const R &r) {
        return r.EnderecoDestinatarioInformado() && r.Campo(QStringLiteral("UF_E12")).toUpper() != QLatin1String("EX") &&
               !ValidarCodigoMunicipio(r.Campo(QStringLiteral("cMun_E10")));
    });
    nota(39, [](const R &r) {
        const QString uf = r.Campo(QStringLiteral("UF_E12"));
        return uf != QLatin1String("EX") && r.Campo(QStringLiteral("cMun_E10")).left(2) != CodigoUF(uf);
    });
    nota(40, [](const R &r) {
        return r.DestinatarioIdentificado() && r.EnderecoDestinatarioInformado() && CampoIgual(r, "idDest_B11a", "1") &&
               r.Campo(QStringLiteral("UF_E12")) != r.Campo(QStringLiteral("UF_C12"));
    });
    nota(41, [](const R &r) {
        return r.DestinatarioIdentificado() && r.EnderecoDestinatarioInformado() &&
               !CampoIgual(r, "idDest_B11a", "3") && !CampoIgual(r, "cPais_E14", "1058");
    });
    nota(42, [=](const R &r) { return m65(r) && !r.CampoVazio(QStringLiteral("ISUF_E18")); });
    nota(132, [](const R &r) {
        return CampoIgual(r, "indPres_B25b", "4") && TodosVazios(r, {"CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a"});
    });
    nota(133, [](const R &r) {
        return CampoIgual(r, "indPres_B25b", "4") &&
               TodosVazios(r, {"xLgr_E06", "nro_E07", "xBairro_E09", "cMun_E10", "xMun_E11", "UF_E12"});
    });
    nota(134, [](const R &r) { return r.DestinatarioIdentificado() && !CampoIgual(r, "indIEDest_E16a", "9"); });

    // ---- pick-up and delivery places ----
    nota(43, Documento("CNPJ_F02", true, true));
    nota(44, Documento("CPF_F02a", false, true));
    nota(45, MunicipioExterior("UF_F09", "cMun_F07"));
    // For both places three checks share the work: EX needs 9999999, another state needs a known
    // code, and the code's first two digits must fit the state.
    nota(46, MunicipioInvalido("UF_F09", "cMun_F07"));
    nota(47, MunicipioForaDaUf("UF_F09", "cMun_F07"));
    nota(48, Documento("CNPJ_G02", true, true));
    nota(49, Documento("CPF_G02a", false, true));
    nota(50, MunicipioExterior("UF_G09", "cMun_G07"));
    nota(51, MunicipioInvalido("UF_G09", "cMun_G07"));
    nota(52, MunicipioForaDaUf("UF_G09", "cMun_G07"));

    // ---- items: product and CFOP ----
    item(53, Gtin("cEAN_I03"));
    item(71, Gtin("cEANTrib_I12"));
    // Only the first item must carry the fixed text, and only with tpAmb_B24 equal to 2; items 2
    // onward pass with any name.
    item(54, [](const R &r) {
        if (!CampoIgual(r, "tpAmb_B24", "2") || !CampoIgual(r, "nItem_H02", "1"))
            return true;
        return r.Campo(QStringLiteral("xProd_I04")) == QLatin1String(kProdutoHomologacao);
    });
    item(58, [](const R &r) { return !(CampoIgual(r, "tpNF_B11", "0") && CfopComeca(r, {'5', '6', '7'})); });
    item(59, [](const R &r) { return !CfopComeca(r, {'1', '5'}) || CampoIgual(r, "idDest_B11a", "1"); });
    // Rules 60 and 61 mirror each other: CFOPs starting with 1 or 5 need equal states once a
    // recipient address is given, the others need different ones. Within one state, 5102 passes
    // and 6102 fails rule 61.
    item(60, [](const R &r) {
        return !(r.EnderecoDestinatarioInformado() && CfopComeca(r, {'1', '5'})) ||
               r.Campo(QStringLiteral("UF_E12")) == r.Campo(QStringLiteral("UF_C12"));
    });
    item(61, [](const R &r) {
        return CfopComeca(r, {'1', '5'}) || r.Campo(QStringLiteral("UF_E12")) != r.Campo(QStringLiteral("UF_C12"));
    });
    item(62, [](const R &r) { return !CfopComeca(r, {'3', '7'}) || r.Campo(QStringLiteral("NCM_I05")).size() == 8; });
    item(63, [](const R &r) { return r.GrupoInformado(QStringLiteral("DI")) || !CfopComeca(r, {'3'}); });
    item(64, ImportacaoSemGrupo("O"));
    item(65, ImportacaoSemGrupo("P"));
    item(66, [](const R &r) {
        return !CfopComeca(r, {'7'}) || TodosPreenchidos(r, {"UFEmbarq_ZA02", "xLocEmbarq_ZA03"});
    });
    item(67, [=](const R &r) { return !m65(r) || ListaContem(r.Campo(QStringLiteral("CFOP_I08")), kCfopsVenda); });
    // Rules 55 and 56 tie group U to CFOP 5933 in both directions for a consumer note: 5933 needs
    // the group, any other CFOP forbids it.
    item(55, [=](const R &r) {
        return !(m65(r) && CampoIgual(r, "CFOP_I08", "5933")) || r.GrupoInformado(QStringLiteral("U"));
    });
    item(56, [=](const R &r) {
        return !(m65(r) && !CampoIgual(r, "CFOP_I08", "5933")) || !r.GrupoInformado(QStringLiteral("U"));
    });
    item(162, [=](const R &r) { return !m65(r) || !ListaContem(r.Campo(QStringLiteral("CFOP_I08")), kCfopsRecusados); });
    nota(131, [](const R &r) {
        const QString ncm = r.Campo(QStringLiteral("NCM_I05"));
        return ncm.size() == 2 && Em(ncm, {"77", "98", "99"});
    });
    item(163, [](const R &r) {
        return CampoIgual(r, "idDest_B11a", "3") || TodosVazios(r, {"nDraw_I51", "nRE_I53", "chNFe_I54", "qExport_I55"});
    });

    // ---- items: values ----
    // the taxable quantity and unit value at the decimals the layout gives
    // them (4 and 10, as the commercial ones): a sale weighed in grams
    // (0.755 kg x 39.90) is compared with its own product, not with 0.76 x 39.90
    auto produtoTributavel = [](const R &r) {
        // The factors are rounded, not their product: 0.755 x 39.90 stays 30.1245, and the
        // callers' tolerance of 0.01 absorbs the rounding to cents.
        return Arredondar(r.Numero(QStringLiteral("qTrib_I14")), 4) * Arredondar(r.Numero(QStringLiteral("vUnTrib_I14a")), 10);
    };
    item(68, [](const R &r) {
        if (!CampoIgual(r, "finNFe_B25", "1"))
            return true;
        const long double esperado =
            Arredondar(r.Numero(QStringLiteral("qCom_I10")), 4) * Arredondar(r.Numero(QStringLiteral("vUnCom_I10a")), 10);
        // For an expected 30.1245 a vProd_I11 of 30.12 or 30.13 passes and 30.14 fails.
        return Dentro(r.Numero(QStringLiteral("vProd_I11")), esperado, 0.01L);
    });
    // Same check on the taxable quantity. Rule 69 repeats it without the finNFe_B25 condition.
    item(70, [=](const R &r) {
        return !CampoIgual(r, "finNFe_B25", "1") ||
               Dentro(r.Numero(QStringLiteral("vProd_I11")), produtoTributavel(r), 0.01L);
    });
    item(69, [=](const R &r) { return Dentro(r.Numero(QStringLiteral("vProd_I11")), produtoTributavel(r), 0.01L); });
    item(57, [](const R &r) { return r.Numero(QStringLiteral("vDesc_I17")) <= r.Numero(QStringLiteral("vProd_I11")); });
    item(149, [](const R &r) { return r.Numero(QStringLiteral("vEncFin_LA16")) >= r.Numero(QStringLiteral("vEncIni_LA15")); });
    item(72, [=](const R &r) { return !m65(r) || !CampoIgual(r, "indTot_I17b", "0"); });

    // ---- items: groups a consumer note may not have ----
    item(73, GrupoRecusado("J"));
    item(74, GrupoRecusado("L"));
    item(75, GrupoRecusado("L1"));
    item(84, GrupoRecusado("O"));
    item(86, GrupoRecusado("P"));
    item(87, GrupoRecusado("R"));
    item(88, GrupoRecusado("T"));

    // ---- items: ICMS ----
    auto cst = [](const R &r) { return r.Campo(QStringLiteral("CST_N12")); };
    auto csosn = [](const R &r) { return r.Campo(QStringLiteral("CSOSN_N12a")); };
    // Rules 76 and 80 make the tax codes follow CRT_C21: with 1 the item may not have a CST, with
    // another value it may not have a CSOSN.
    item(76, [=](const R &r) { return cst(r).isEmpty() || !CampoIgual(r, "CRT_C21", "1"); });
    item(80, [=](const R &r) { return csosn(r).isEmpty() || CampoIgual(r, "CRT_C21", "1"); });
    item(77, [=](const R &r) { return !(m65(r) && cst(r) == QLatin1String("50")); });
    item(78, [=](const R &r) { return !(m65(r) && cst(r) == QLatin1String("51")); });
    item(79, [=](const R &r) { return !(m65(r) && TodosPreenchidos(r, {"UFST_N24", "pBCOp_N25"})); });
    // Recomputes the tax from base and rate: 1000.00 at 18 gives 180.00, so 181.00 passes and
    // 181.01 fails. Other CSTs, and purposes other than 1 and 3, are not recomputed.
    item(81, [=](const R &r) {
        if (!Em(cst(r), {"00", "10", "20", "51", "70", "90"}) || !Em(r.Campo(QStringLiteral("finNFe_B25")), {"1", "3"}))
            return true;
        const long double esperado = r.Numero(QStringLiteral("vBC_N15")) * r.Numero(QStringLiteral("pICMS_N16")) / 100;
        return Dentro(r.Numero(QStringLiteral("vICMS_N17")), esperado, 1.00L);
    });
    item(82, [](const R &r) { return !CampoIgual(r, "motDesICMS_N28", "7") || !r.CampoVazio(QStringLiteral("ISUF_E18")); });
    item(83, [](const R &r) {
        return r.CampoVazio(QStringLiteral("motDesICMS_N28")) || !CampoIgual(r, "vICMS_N17", "0.00");
    });
    nota(135, [](const R &r) {
        return CampoIgual(r, "motDesICMS_N28", "7") && !ListaContem(r.Campo(QStringLiteral("CFOP_I08")), kCfopsZonaFranca);
    });
    // Binds only with CRT_C21 equal to 3, where an empty CST fails too; rule 154 is its
    // counterpart for the CSOSN with the other values.
    item(150, [=](const R &r) {
        return !m65(r) || Em(cst(r), {"00", "20", "40", "41", "60", "90"}) || !CampoIgual(r, "CRT_C21", "3");
    });
    item(151, [=](const R &r) { return !(m65(r) && cst(r) == QLatin1String("90")) || r.CampoVazio(QStringLiteral("modBCST_N18")); });
    item(152, CfopDaTributacao("CST_N12", {"00", "20", "40", "41", "90"}, {"5101", "5102", "5103", "5104", "5115"}));
    item(153, CfopDaTributacao("CST_N12", {"60"}, {"5405", "5656", "5667"}));
    item(154, [=](const R &r) {
        return !m65(r) || Em(csosn(r), {"102", "103", "300", "400", "500", "900"}) || CampoIgual(r, "CRT_C21", "3");
    });
    item(155, [=](const R &r) {
        return !(m65(r) && csosn(r) == QLatin1String("900")) || r.CampoVazio(QStringLiteral("modBCST_N18"));
    });
    item(156, CfopDaTributacao("CSOSN_N12a", {"102", "103", "300", "400", "900"}, {"5101", "5102", "5103", "5104", "5115"}));
    item(157, CfopDaTributacao("CSOSN_N12a", {"500"}, {"5405", "5656", "5667"}));
    item(164, [=](const R &r) {
        const QString st = r.Campo(QStringLiteral("vICMSST_N23"));
        if (!r.CampoVazio(QStringLiteral("CEST_I05c")) || st.isEmpty() || st == QLatin1String("0.00"))
            return true;
        if (Em(cst(r), {"10", "30", "60", "70", "90"}) || Em(csosn(r), {"201", "202", "203", "500", "900"}))
            return !r.CampoVazio(QStringLiteral("UFST_N24"));
        return true;
    });
    nota(161, [](const R &r) {
        return AlgumPreenchido(r, {"vBCUFDest_NA03", "pFCPUFDest_NA05", "pICMSUFDest_NA07", "pICMSInter_NA09",
                                   "pICMSInterPart_NA11", "vFCPUFDest_NA13", "vICMSUFDest_NA15", "vICMSUFRemet_NA17"});
    });

    // ---- items: IPI ----
    item(85, [](const R &r) {
        return !Em(r.Campo(QStringLiteral("CST_O09")), {"00", "49", "50", "99"}) || r.Campo(QStringLiteral("NCM_I05")).size() == 8;
    });
    item(159, [=](const R &r) {
        if (!m65(r))
            return true;
        const QString c = r.Campo(QStringLiteral("CST_O09"));
        const QString enq = r.Campo(QStringLiteral("cEnq_O06"));
        if (Em(c, {"02", "52"}))
            return Em(enq, {"301", "399"});
        if (Em(c, {"04", "54"}))
            return Em(enq, {"001", "099"});
        if (Em(c, {"05", "55"}))
            return Em(enq, {"101", "199"});
        return true;
    });

    // ---- items: ISSQN ----
    nota(89, [](const R &r) { return r.GrupoInformado(QStringLiteral("U")) && r.CampoVazio(QStringLiteral("IM_C19")); });
    item(90, [](const R &r) {
        return CampoIgual(r, "UF_C12", "DF") || !r.GrupoInformado(QStringLiteral("U")) || r.GrupoInformado(QStringLiteral("N"));
    });
    nota(91, [](const R &r) {
        const QString m = r.Campo(QStringLiteral("cMunFG_U05"));
        if (m.isEmpty())
            return false;
        return !(ValidarCodigoMunicipio(m) || (m == QLatin1String("9999999") && CampoIgual(r, "UF_E12", "EX")));
    });
    item(158, [](const R &r) {
        const QString m = r.Campo(QStringLiteral("cMun_U14"));
        return m.isEmpty() || ValidarCodigoMunicipio(m);
    });

    // ---- totals against the items ----
    auto origem = [](const R &r) { return !r.CampoVazio(QStringLiteral("Orig_N11")); };
    // origem and issqn sort the items into goods and services. Goods of 100.00 and a service of
    // 40.00 need vProd_W07 near 100.00 (rule 97) and vServ_W18 near 40.00 (rule 112); PIS and
    // COFINS are split the same way.
    auto issqn = [](const R &r) { return !r.CampoVazio(QStringLiteral("vISSQN_U04")); };
    nota(92, TotalDosItens("vBC_N15", "vBC_W03", [=](const R &r) { return cst(r) != QLatin1String("51"); }));
    nota(93, TotalDosItens("vICMS_N17", "vICMS_W04", [=](const R &r) {
             // Items with CST 40 and reason 7 or 8 are left out of the sum, as are those with CST
             // 51.
             const bool desonerado = cst(r) == QLatin1String("40") && Em(r.Campo(QStringLiteral("motDesICMS_N28")), {"7", "8"});
             return !desonerado && cst(r) != QLatin1String("51");
         }));
    nota(95, TotalDosItens("vBCST_N21", "vBCST_W05"));
    nota(96, TotalDosItens("vICMSST_N23", "vST_W06"));
    nota(97, TotalDosItens("vProd_I11", "vProd_W07",
                           [=](const R &r) { return CampoIgual(r, "indTot_I17b", "1") && origem(r); }));
    nota(98, TotalDosItens("vFrete_I15", "vFrete_W08"));
    nota(99, TotalDosItens("vSeg_I16", "vSeg_W09"));
    nota(100, TotalDosItens("vDesc_I17", "vDesc_W10"));
    nota(101, TotalDosItens("vII_P04", "vII_W11"));
    nota(102, TotalDosItens("vIPI_O14", "vIPI_W12"));
    nota(103, TotalDosItens("vPIS_Q09", "vPIS_W13", origem));
    nota(104, TotalDosItens("vCOFINS_S11", "vCOFINS_W14", origem));
    nota(105, TotalDosItens("vOutro_I17a", "vOutro_W15"));
    nota(112, TotalDosItens("vProd_I11", "vServ_W18", issqn));
    nota(113, TotalDosItens("vBC_U02", "vBC_W19"));
    nota(114, TotalDosItens("vISSQN_U04", "vISS_W20"));
    nota(115, TotalDosItens("vPIS_Q09", "vPIS_W21", issqn));
    nota(116, TotalDosItens("vCOFINS_S11", "vCOFINS_W22", issqn));
    nota(94, IcmsDesonerado("vICMSDeson_N27a"));
    nota(166, IcmsDesonerado("vICMSDeson_N28a"));
    // No tolerance, unlike the item totals above: a difference of one cent rejects.
    nota(170, [](const R &r) {
        long double soma = 0;
        Percorrer(r.Parte(QStringLiteral("H")), [&] { soma += r.Numero(QStringLiteral("vFCP_N17c")); });
        return !Dentro(r.Numero(QStringLiteral("vFCP_W04h")), soma, 0);
    });
    nota(136, TotalIssqn("vDeducao_U07", "vDeducao_W22b"));
    nota(137, TotalIssqn("vOutro_U08", "vOutro_W22c"));
    nota(138, TotalIssqn("vDescIncond_U09", "vDescIncond_W22d"));
    nota(139, TotalIssqn("vDescCond_U10", "vDescCond_W22e"));
    nota(140, TotalIssqn("vISSRet_U11", "vISSRet_W22f"));

    // ---- total of the note and its limits ----
    auto w = [](const R &r, const char *campo) { return r.Numero(QLatin1String(campo)); };
    // Looks only at notes with tpNF_B11 equal to 1. Products 100.00, freight 10.00 and discount
    // 5.00 make 105.00, so vNF_W16 from 104.50 to 105.50 passes. vST_W06 is added unless tpOp_J02
    // is 2.
    nota(106, [=](const R &r) {
        if (!CampoIgual(r, "tpNF_B11", "1"))
            return false;
        const bool semSt = CampoIgual(r, "tpOp_J02", "2");
        const long double esperado = w(r, "vProd_W07") + (semSt ? 0 : w(r, "vST_W06")) + w(r, "vFrete_W08") +
                                     w(r, "vSeg_W09") + w(r, "vOutro_W15") + w(r, "vII_W11") + w(r, "vIPI_W12") +
                                     w(r, "vServ_W18") - w(r, "vDesc_W10");
        return !Dentro(w(r, "vNF_W16"), esperado, 0.50L);
    });
    // Differs from rule 106 by also subtracting vICMSDeson_W04a and by allowing no difference:
    // with 2.00 of it, the note of 105.00 above must total exactly 103.00.
    nota(171, [=](const R &r) {
        if (!CampoIgual(r, "tpNF_B11", "1"))
            return false;
        const bool semSt = CampoIgual(r, "tpOp_J02", "2");
        long double esperado = w(r, "vProd_W07") - w(r, "vDesc_W10") - w(r, "vICMSDeson_W04a") + w(r, "vFrete_W08") +
                               w(r, "vSeg_W09") + w(r, "vOutro_W15") + w(r, "vII_W11") + w(r, "vIPI_W12") +
                               w(r, "vServ_W18");
        if (!semSt)
            esperado += w(r, "vST_W06") + w(r, "vFCPST_W06a") + w(r, "vIPIDevol_W12a");
        return !Dentro(w(r, "vNF_W16"), esperado, 0);
    });
    // Strictly greater: 10000.00 stays free, 10000.01 binds rules 107 to 109, which then ask a
    // consumer note for a document, a name and at least one address field.
    auto acimaDe = [=](const R &r, long double limite) { return w(r, "vNF_W16") > limite; };
    nota(107, [=](const R &r) {
        return m65(r) && acimaDe(r, 10000) && TodosVazios(r, {"CNPJ_E02", "CPF_E03", "idEstrangeiro_E03a"});
    });
    nota(108, [=](const R &r) { return m65(r) && acimaDe(r, 10000) && r.CampoVazio(QStringLiteral("xNome_E04")); });
    nota(109, [=](const R &r) {
        return m65(r) && acimaDe(r, 10000) && TodosVazios(r, {"xLgr_E06", "nro_E07", "xBairro_E09", "xMun_E11", "UF_E12"});
    });
    nota(111, [=](const R &r) { return acimaDe(r, 200000); });

    // ---- transport ----
    auto naoEntrega = [](const R &r) { return !CampoIgual(r, "indPres_B25b", "4"); };
    // indPres_B25b equal to 4 lifts rules 117 and 118 and switches on rule 141, which wants
    // carrier data instead. Rules 119 to 123 have no such exemption.
    nota(117, [=](const R &r) { return m65(r) && !CampoIgual(r, "modFrete_X02", "9") && naoEntrega(r); });
    nota(118, [=](const R &r) {
        return m65(r) && naoEntrega(r) &&
               AlgumPreenchido(r, {"CNPJ_X04", "CPF_X05", "xNome_X06", "IE_X07", "xMun_X09", "xEnder_X08"});
    });
    nota(119, [=](const R &r) {
        return m65(r) && AlgumPreenchido(r, {"vServ_X12", "vBCRet_X13", "pICMSRet_X14", "vICMSRet_X15", "CFOP_X16",
                                             "cMunFG_X17"});
    });
    nota(120, [=](const R &r) { return m65(r) && AlgumPreenchido(r, {"placa_X19", "UF_X20", "RNTC_X21"}); });
    nota(121, [=](const R &r) { return m65(r) && r.GrupoInformado(QStringLiteral("REBOQUE")); });
    nota(122, [=](const R &r) { return m65(r) && !r.CampoVazio(QStringLiteral("vagao_X25a")); });
    nota(123, [=](const R &r) { return m65(r) && !r.CampoVazio(QStringLiteral("balsa_X25b")); });
    nota(141, [=](const R &r) {
        return !naoEntrega(r) && TodosVazios(r, {"CNPJ_X04", "CPF_X05", "xNome_X06", "IE_X07", "xMun_X09", "xEnder_X08"});
    });
    nota(142, [](const R &r) {
        return ListaContem(r.Campo(QStringLiteral("CFOP_I08")), kCfopsCombustivel) && TodosVazios(r, {"CNPJ_X04", "CPF_X05"});
    });

    // ---- billing, purchase and cane ----
    nota(124, [=](const R &r) {
        return m65(r) && (r.GrupoInformado(QStringLiteral("Y")) || r.Parte(QStringLiteral("DUP"))->RecordCount() >= 2);
    });
    nota(126, [=](const R &r) { return m65(r) && AlgumPreenchido(r, {"xNEmp_ZB02", "xPed_ZB03", "xCont_ZB04"}); });
    nota(127, [=](const R &r) { return m65(r) && r.GrupoInformado(QStringLiteral("CANA")); });

    // ---- payments and change ----
    auto somaPagamentos = [](const R &r) { return SomaParte(r, "YA", "vPag_YA03"); };
    nota(125, [=](const R &r) { return m65(r) && !r.GrupoInformado(QStringLiteral("YA")); });
    // Allows 1.00 in either direction and applies to any model; rules 167 and 168 separate paying
    // too little from paying too much.
    nota(110, [=](const R &r) { return !Dentro(w(r, "vNF_W16"), somaPagamentos(r), 1.00L); });
    nota(160, [=](const R &r) {
        return m65(r) && !r.CampoVazio(QStringLiteral("tBand_YA06")) && r.CampoVazio(QStringLiteral("tpIntegra_YA04a"));
    });
    nota(165, [](const R &r) { return CampoIgual(r, "tPag_YA02", "14"); });
    // Only a shortfall counts. For a total of 100.00, payments of 99.98 pass and 99.97 reject;
    // overpayment is left to rule 168.
    nota(167, [=](const R &r) {
        const long double pago = somaPagamentos(r);
        const long double total = w(r, "vNF_W16");
        return pago < total && !Dentro(pago, total, 0.02L);
    });
    // Both sums come from one walk over YA. Paying 110.00 for 100.00 with no change rejects; any
    // change other than 0 satisfies this rule, and rule 169 checks the amount.
    nota(168, [=](const R &r) {
        long double pago = 0, troco = 0;
        Percorrer(r.Parte(QStringLiteral("YA")), [&] {
            pago += r.Numero(QStringLiteral("vPag_YA03"));
            troco += r.Numero(QStringLiteral("vTroco_YA09"));
        });
        // The 1e-9 keeps a binary rounding error in the sum from looking like an overpayment.
        return pago > w(r, "vNF_W16") + 1e-9L && troco == 0;
    });
    nota(169, [=](const R &r) {
        if (r.CampoVazio(QStringLiteral("vTroco_YA09")))
            return false;
        // Read before somaPagamentos, which moves the YA cursor. Paid 110.00 for 100.00: a change
        // of 10.02 passes, 10.03 rejects.
        const long double troco = w(r, "vTroco_YA09");
        return !Dentro(troco, somaPagamentos(r) - w(r, "vNF_W16"), 0.02L);
    });

    // ---- export ----
    nota(144, [=](const R &r) {
        return CampoIgual(r, "tpNF_B11", "1") && CampoIgual(r, "idDest_B11a", "3") && TodosVazios(r, {"UFSaidaPais_ZA02", "xLocExporta_ZA03", "xLocDespacho_ZA04"});
    });
    // The counterpart of rule 144: once all three fields are filled, the note must have a non-zero
    // tpNF_B11 and idDest_B11a equal to 3. With one of them empty the rule does not apply.
    nota(145, [=](const R &r) {
        if (!TodosPreenchidos(r, {"UFSaidaPais_ZA02", "xLocExporta_ZA03", "xLocDespacho_ZA04"}))
            return false;
        return !(r.Inteiro(QStringLiteral("tpNF_B11")) != 0 && r.Inteiro(QStringLiteral("idDest_B11a")) == 3);
    });
    nota(146, [=](const R &r) {
        const TXmlDataSetNFCe *z = r.Parte(QStringLiteral("Z"));
        return m65(r) && (z->FindField(QStringLiteral("UFEmbarq_ZA02")) || z->FindField(QStringLiteral("xLocEmbarq_ZA03")));
    });
    nota(143, [=](const R &r) {
        return (m65(r) && !r.CampoVazio(QStringLiteral("UFSaidaPais_ZA02"))) ||
               AlgumPreenchido(r, {"xLocExporta_ZA03", "xLocDespacho_ZA04"});
    });
    return c;
}

// Built on the first call and kept, so the conditions are shared by the versions and notes that
// follow; they must not hold state of a note.
const std::map<int, TCondicaoRegra> &TabelaCondicoes()
{
    static const std::map<int, TCondicaoRegra> c = Condicoes();
    return c;
}

class TRegraNota : public TnfcNFCeRule
{
public:
    TRegraNota(const TDefinicaoRegra &d, const QString &nome, const QString &mensagem, TVersaoManual v, TCondicao c)
        : TnfcNFCeRule(nome, QString::fromUtf8(d.campo), QString::fromUtf8(d.codigo), mensagem, v),
          condicao_(std::move(c))
    {
    }
    void Validar() override
    {
        // Throws when no DataSet is set; it must come first because Campo and Parte use the
        // pointer directly.
        TnfcNFCeRule::Validar();
        if (condicao_(*this))
            Rejeitar();
    }

private:
    TCondicao condicao_;
};

class TRegraItem : public TnfcNFCeTemplateItem
{
public:
    TRegraItem(const TDefinicaoRegra &d, const QString &nome, const QString &mensagem, TVersaoManual v, TCondicao c)
        : TnfcNFCeTemplateItem(nome, QString::fromUtf8(d.campo), QString::fromUtf8(d.codigo), mensagem, v),
          condicao_(std::move(c))
    {
    }
    bool ValidarItem() override { return condicao_(*this); }

private:
    TCondicao condicao_;
};

} // namespace

// ---- the rule ----

TnfcNFCeRule::TnfcNFCeRule(const QString &nome, const QString &campo, const QString &codigo, const QString &mensagem,
                           TVersaoManual versao)
    : CodigoRejeicao(codigo), MensagemRejeicao(mensagem), VersaoManual(versao)
{
    Name = nome;
    FieldName = campo;
}

void TnfcNFCeRule::Validar()
{
    if (!DataSet)
        throw EnfcNFCeRuleException(QStringLiteral("DataSet não configurado para validação da NFCe."));
}

// Does not return. The text gives name, code and message, then the field to check on a new line.
// Building the exception also writes the log line, into DiretorioLogErro, or into the program's
// folder when that is empty or no DataSet is set.
void TnfcNFCeRule::Rejeitar() const
{
    throw EnfcNFCeRuleException::CreateFmt(QStringLiteral("[%s]: %s - %s.\r\nVerifique o Campo: %s"),
                                           {Name, CodigoRejeicao, MensagemRejeicao, FieldName},
                                           DataSet ? DataSet->DiretorioLogErro : QString());
}

// A null field and an empty one both come back as empty text, so conditions cannot tell them
// apart.
QString TnfcNFCeRule::Campo(const QString &nome) const
{
    const TXmlFieldNFCe *f = DataSet->ObterCampo(nome);
    return f->IsNull() ? QString() : f->AsString();
}

TXmlDataSetNFCe *TnfcNFCeRule::Parte(const QString &nome) const { return DataSet->Parte(nome); }

bool TnfcNFCeRule::ModeloNFCe() const { return Campo(QStringLiteral("mod_B06")) == QLatin1String("65"); }

// Counts CPF and CNPJ only; a foreign identification does not make the recipient identified here.
// The text NULL, in any case, means not given.
bool TnfcNFCeRule::DestinatarioIdentificado() const
{
    for (const char *c : {"CPF_E03", "CNPJ_E02"}) {
        const QString v = Campo(QLatin1String(c));
        if (!v.isEmpty() && v.toUpper() != QLatin1String("NULL"))
            return true;
    }
    return false;
}

bool TnfcNFCeRule::EnderecoDestinatarioInformado() const { return !CampoVazio(QStringLiteral("xLgr_E06")); }

// Looks at the part's current record. handle and the CampoMestre link are skipped because they
// would make a record without other data look filled.
bool TnfcNFCeRule::GrupoInformado(const QString &parte) const
{
    const TXmlDataSetNFCe *p = Parte(parte);
    for (const auto &c : p->Fields())
        if (c->Visible && !c->IsNull() && !c->AsString().isEmpty() && c->FieldName() != QLatin1String("handle") &&
            c->FieldName() != p->CampoMestre)
            return true;
    return false;
}

long double TnfcNFCeRule::ValorNumerico(const QString &texto) const
{
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    if (!ok)
        throw EnfcNFCeRuleException::CreateFmt(QStringLiteral("'%s' não é um valor numérico válido."), {texto},
                                               DataSet ? DataSet->DiretorioLogErro : QString());
    return v;
}

// Unlike ValorNumerico, empty text throws here, with the same exception class as a rejection.
// Blanks around the digits are accepted, 4.0 is not.
int TnfcNFCeRule::Inteiro(const QString &campo) const
{
    const QString texto = Campo(campo);
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EnfcNFCeRuleException::CreateFmt(QStringLiteral("'%s' não é um valor inteiro válido."), {texto},
                                               DataSet ? DataSet->DiretorioLogErro : QString());
    return v;
}

void TnfcNFCeTemplateItem::Validar()
{
    TnfcNFCeRule::Validar();
    FProduto = Parte(QStringLiteral("I"));
    TXmlDataSetNFCe *itens = Parte(QStringLiteral("H"));
    itens->First();
    while (!itens->Eof()) {
        // Stops at the first failing item, with the H cursor still on it.
        if (!ValidarItem())
            Rejeitar();
        itens->Next();
    }
}

// ---- the engine ----

void TnfcControllerRulesNFCe::Validar()
{
    CriarRegras();
    try {
        ExecutarRegras();
    } catch (...) {
        // The list is emptied on both paths: CriarRegras appends to regras_, so a second run on
        // the same object would otherwise repeat the old rules.
        LimparRegras();
        throw;
    }
    LimparRegras();
}

void TnfcControllerRulesNFCe::CriarRegras()
{
    switch (VersaoEsquemaToVersaoManual(VersaoEsquema)) {
    case vm50:
        CriarRegrasVM50();
        break;
    case vm50a:
        CriarRegrasVM50a();
        break;
    case vm50b:
        CriarRegrasVM50b();
        break;
    case vm60:
        CriarRegrasVM60();
        break;
    }
}

void TnfcControllerRulesNFCe::CriarRegrasVM50() { CriarRegrasDoConjunto(vm50); }
void TnfcControllerRulesNFCe::CriarRegrasVM50a() { CriarRegrasDoConjunto(vm50a); }
void TnfcControllerRulesNFCe::CriarRegrasVM50b() { CriarRegrasDoConjunto(vm50b); }
void TnfcControllerRulesNFCe::CriarRegrasVM60() { CriarRegrasDoConjunto(vm60); }

void TnfcControllerRulesNFCe::CriarRegrasDoConjunto(TVersaoManual versao)
{
    const auto &condicoes = TabelaCondicoes();
    for (const TDefinicaoRegra &d : kRegras) {
        // The enumeration order is the bit position: vm50b, bit 4, must have the value 2, since 1
        // << 2 is 4.
        if (!(d.conjuntos & (1 << int(versao))))
            continue;
        // The first set knows the series rule by the field it checks.
        const QString nome = versao == vm50 && d.numero == 2 ? QStringLiteral("GB07") : QString::fromUtf8(d.nome);
        // Also depends on the enumeration order: the newer message is used from vm50b on, when the
        // row has one.
        const QString mensagem =
            QString::fromUtf8(d.mensagemNova && versao >= vm50b ? d.mensagemNova : d.mensagem);
        const TCondicaoRegra &c = condicoes.at(d.numero);
        if (c.item)
            regras_.push_back(std::make_unique<TRegraItem>(d, nome, mensagem, versao, c.condicao));
        else
            regras_.push_back(std::make_unique<TRegraNota>(d, nome, mensagem, versao, c.condicao));
    }
}

void TnfcControllerRulesNFCe::ExecutarRegras()
{
    for (const auto &regra : regras_) {
        regra->DataSet = DataSet;
        // Skipping goes by the rule's final name, so under vm50 rule 2 must be listed as GB07.
        if (!RegraIgnorada(regra->Name))
            regra->Validar();
    }
}

// Reads the text in one of two ways. With only: the rules other than the first name after it are
// ignored; without it the names listed are the ones ignored. So "only: GB07" leaves GB07 alone to
// run, while GB07 on its own skips it.
bool TnfcControllerRulesNFCe::RegraIgnorada(const QString &nome) const
{
    // A rule name: letters, digits, ".", "_" and "-"; anything else separates.
    static const QRegularExpression separador(QStringLiteral("[^A-Za-z0-9._\\-]+"));
    static const QRegularExpression primeiroNome(QStringLiteral("^\\s*([A-Za-z0-9._\\-]+)"));
    const int marca = int(ExcecoesDeRegras.indexOf(QLatin1String("only:"), 0, Qt::CaseInsensitive));
    if (marca >= 0) {
        // 5 is the length of the marker, and just one name is taken. If no name follows, the text
        // is read as a plain list.
        const auto m = primeiroNome.match(ExcecoesDeRegras.mid(marca + 5));
        if (m.hasMatch())
            return m.captured(1) != nome;
    }
    for (QString n : ExcecoesDeRegras.split(separador, Qt::SkipEmptyParts)) {
        // A point is one of the name characters, so one that ends a sentence sticks to the last
        // name: "GB07." becomes GB07.
        while (n.endsWith(QLatin1Char('.')))
            n.chop(1);
        if (n == nome)
            return true;
    }
    return false;
}

void InstalarRegrasNFCe()
{
    InstalarValidadorRegrasNFCe([](TnfcNFCeCustomDataSet &nota, const QString &excecoes, TVersaoEsquema versao) {
        // A new engine for each note, so no rules or exceptions carry over. It borrows the note
        // only for the duration of the call.
        TnfcControllerRulesNFCe controle;
        controle.DataSet = &nota;
        controle.ExcecoesDeRegras = excecoes;
        controle.VersaoEsquema = versao;
        controle.Validar();
    });
}

// An empty function restores the system clock. The change reaches the date rules 4, 5, 6 and 24 at
// their next run, since Agora looks up the clock at each call.
void DefinirRelogioRegrasNFCe(std::function<QDateTime()> relogio) { Relogio() = std::move(relogio); }

} // namespace nfc
