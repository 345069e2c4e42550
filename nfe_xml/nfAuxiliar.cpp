/*
 * Builds and checks the NF-e access key, validates Brazilian codes and document numbers, and
 * prepares text for XML. The key is made of fixed-width pieces: ZerosAEsquerda pads them,
 * inicioDaChave joins the common part, each layout adds its own tail and fecharChave appends the
 * digit from DigitoChaveNFe. ValidaIdNFe takes the result apart again at the same offsets.
 * digitoEm reads a position without looking, so length and digits have to be settled before it is
 * called.
 */
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/nfTipos.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace nfe {

namespace {

// The two lists run in parallel: an entry takes three characters in both, so a state and its code
// start at the same position. SP and 35 both have their dot at 72. A change to one list needs the
// matching change in the other.
const QString kUFs = QStringLiteral(".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.");
const QString kCodigosUF = QStringLiteral(".12.27.16.13.29.23.53.32.52.21.51.50.31.15.25.41.26.22.33.24.43.11.14.42.35.28.17.");
// EX is valid as a UF but has no code, so it stays out of the parallel pair.
const QString kUFsValidas = kUFs + QStringLiteral("EX.");

// Municipalities created after the check-digit rule, accepted as they are.
const int kMunicipiosExcecao[] = {2201919, 2202251, 2201988, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};

// Country codes of the central bank's table accepted without the check digit.
const QString kPaisesExcecao = QStringLiteral(
    "|0132|7560|0175|0230|0370|0400|0418|0434|0477|0531|0590|0639|0647|0655|0698|0728|0736|0779|0809|0817|"
    "0833|0850|0876|0884|2291|0906|0930|0973|0981|1015|1058|1082|1112|1155|1198|1279|1457|1414|1490|1504|"
    "1511|1538|1546|1589|1600|1619|1635|1651|1694|1732|1775|1830|1872|1902|1937|1953|1961|1988|1996|2321|"
    "2356|2402|2437|2445|2453|2461|2470|2496|2518|2534|2550|2593|2674|2712|2755|2810|2852|2895|2917|2933|"
    "2976|3018|3050|3093|3131|3174|3255|3298|3310|3344|3379|3417|3450|3514|3557|3573|3595|3611|3654|3697|"
    "3727|3751|3794|3832|3867|3913|3999|4030|4111|4200|4235|4260|4278|4316|4340|4383|4405|4421|4456|4472|"
    "4499|4502|4525|4553|4588|4618|4642|4677|4723|4740|4766|4774|4855|4880|4936|4944|4952|4979|4985|5010|"
    "5053|5070|5088|5118|5177|5215|5258|5282|5312|5355|5380|5428|5487|5568|5665|5738|5754|5762|5780|5800|"
    "5835|5851|5894|5932|5991|6033|6076|6114|6238|6254|6289|6408|6475|6602|6653|6700|6750|6769|6777|6781|"
    "6858|6874|6904|6912|6955|6971|7005|7056|7102|7153|7200|7285|7315|7358|7370|7412|7447|7480|7501|7544|"
    "7595|7641|7676|7706|7722|7765|7803|7820|7838|7889|7919|7951|8010|8052|8095|8133|8176|8206|8230|8290|"
    "8311|8338|8451|8478|8486|8508|8583|8630|8664|8702|8737|8885|8907|0310|1376|1508|2399|3964|4885|4901|"
    "4995|5452|5517|5860|7600|8001|8109|8150|8249|8273|8281|8958|9903|9946|9950|9970|");

QSet<int> montarListaServicos()
{
    // An item is held as group times 100 plus number, so 7.16 is 716. Both ends of a range are
    // included, and the split ranges leave gaps: 714, 715 and 1707 are not in the set.
    QSet<int> s;
    auto faixa = [&s](int grupo, int de, int ate) {
        for (int i = de; i <= ate; ++i)
            s.insert(grupo * 100 + i);
    };
    faixa(1, 1, 8); faixa(2, 1, 1); faixa(3, 2, 5); faixa(4, 1, 23); faixa(5, 1, 9); faixa(6, 1, 5);
    faixa(7, 1, 13); faixa(7, 16, 22); faixa(8, 1, 2); faixa(9, 1, 3); faixa(10, 1, 10); faixa(11, 1, 4);
    faixa(12, 1, 17); faixa(13, 2, 5); faixa(14, 1, 13); faixa(15, 1, 18); faixa(16, 1, 1); faixa(17, 1, 6);
    faixa(17, 8, 24); faixa(18, 1, 1); faixa(19, 1, 1); faixa(20, 1, 3); faixa(21, 1, 1); faixa(22, 1, 1);
    faixa(23, 1, 1); faixa(24, 1, 1); faixa(25, 1, 4);
    for (int g = 26; g <= 40; ++g)
        faixa(g, 1, 1);
    return s;
}

// The index must lie inside the text. A character that is not a digit gives -1, which would
// quietly spoil a sum.
int digitoEm(const QString &s, int i) { return s.at(i).digitValue(); }

bool todosDigitos(const QString &s)
{
    // Empty text is refused here, while TextoNumerico further down accepts it.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!EhDigito(c))
            return false;
    return true;
}

} // namespace

QString UFDoCodigo(int codigo)
{
    if (!CodigoUFValido(codigo))
        return QString();
    const int p = kCodigosUF.indexOf(QLatin1Char('.') + QString::number(codigo) + QLatin1Char('.'));
    return kUFs.mid(p + 1, 2);
}

int CodigoDaUF(const QString &uf)
{
    // UFValida lets EX through, so it is turned away first. A result of 0 means no code, which is
    // also what lower case gets.
    if (uf == QLatin1String("EX") || !UFValida(uf))
        return 0;
    const int p = kUFs.indexOf(QLatin1Char('.') + uf + QLatin1Char('.'));
    return p < 0 ? 0 : kCodigosUF.mid(p + 1, 2).toInt();
}

QString AjustarNumeroEndereco(bool ajustar, const QString &numero)
{
    const QString n = numero.trimmed();
    // Only one or two plain digits are padded: "7" becomes "007" and "45" becomes "045", while
    // "123" and "5A" keep their form.
    if (ajustar && (n.size() == 1 || n.size() == 2) && todosDigitos(n))
        return n.rightJustified(3, QLatin1Char('0'));
    return n;
}

QChar LetraSemAcento(QChar c)
{
    // Paired by position, so both strings must keep the same length. A letter missing from the
    // first, such as ñ, comes back unchanged.
    static const QString comAcento = QStringLiteral("àâêôûãõáéíóúçüîäëïöèìòùÀÂÊÔÛÃÕÁÉÍÓÚÇÜÎÄËÏÖÈÌÒÙ");
    static const QString semAcento = QStringLiteral("aaeouaoaeioucuiaeioeiouAAEOUAOAEIOUCUIAEIOEIOU");
    if (c.unicode() < 0x80) return c;
    const qsizetype p = comAcento.indexOf(c);
    return p >= 0 ? semAcento.at(p) : c;
}

void AcrescentaTextoXML(QString &destino, bool reduzirEspacos, const QString &texto, bool retirarAcentos)
{
    // One pass: fold accents, escape the five XML characters and collapse
    // blanks (the collapsing runs after the escaping, so it never sees one);
    // then the blanks at both ends of what was added are dropped.
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size() * 6); // "&quot;" is the longest a character becomes
    QChar *const base = destino.data() + inicio;
    QChar *o = base;
    auto poe = [&o](QLatin1String s) {
        for (char ch : s)
            *o++ = QLatin1Char(ch);
    };
    for (QChar c : texto) {
        // With folding on, whatever is still outside 32 to 126 turns into a blank, for instance a
        // tab or a long dash. This comes before the switch so that such blanks are collapsed like
        // typed ones.
        if (retirarAcentos && (c.unicode() < 32 || c.unicode() > 126)) {
            const QChar plana = LetraSemAcento(c);
            c = plana != c ? plana : QLatin1Char(' ');
        }
        switch (c.unicode()) {
        case '&': poe(QLatin1String("&amp;")); continue;
        case '<': poe(QLatin1String("&lt;")); continue;
        case '>': poe(QLatin1String("&gt;")); continue;
        case '"': poe(QLatin1String("&quot;")); continue;
        case '\'': poe(QLatin1String("&#39;")); continue;
        case ' ':
            if (reduzirEspacos && o > base && o[-1] == QLatin1Char(' '))
                continue;
            break;
        default: break;
        }
        *o++ = c;
    }
    destino.truncate(inicio + (o - base));
    // Trimming stops at inicio, so what destino held before is left alone: appending " a  b " to
    // "x" with collapsing on gives "xa b".
    qsizetype fim = destino.size();
    while (fim > inicio && destino.at(fim - 1).isSpace())
        --fim;
    destino.truncate(fim);
    qsizetype primeiro = inicio;
    while (primeiro < fim && destino.at(primeiro).isSpace())
        ++primeiro;
    if (primeiro > inicio)
        destino.remove(inicio, primeiro - inicio);
}

QString EntidadesXML(const QString &texto)
{
    QString r = texto;
    // The ampersand has to go first; replaced later, it would escape the ampersands the other four
    // put in.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return r;
}

QString TextoParaXML(bool reduzirEspacos, const QString &texto, bool retirarAcentos)
{
    QString r;
    AcrescentaTextoXML(r, reduzirEspacos, texto, retirarAcentos);
    return r;
}

QVariant EscolherVariant(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

QString ZerosAEsquerda(qint64 numero, int largura)
{
    // A number that is too long loses its leading digits: in width 3, 7 gives "007" and 1234 gives
    // "234". The fixed offsets in the key depend on this.
    const QString s = QString::number(numero).rightJustified(largura, QLatin1Char('0'));
    return s.size() > largura ? s.right(largura) : s;
}

int CodigoNumericoPorNumero(int numero)
{
    // Derives the same code from the same number on each call. Each of nine rounds weights the
    // first nine digits by 2 to 10 and puts the sum modulo 11 in front. For 1 the first sum is 54,
    // so "10" goes in front; the second is 51, which adds "7".
    QString texto = QString::number(numero).repeated(10);
    for (int vez = 0; vez < 9; ++vez) {
        int soma = 0;
        for (int i = 0; i < 9 && i < texto.size(); ++i)
            soma += digitoEm(texto, i) * (i + 2);
        texto.prepend(QString::number(soma % 11));
    }
    return texto.left(8).toInt();
}

// The year and month of the key: an empty emission date is the model's
// empty date, 30/12/1899 ("9912"), as everywhere else in the library.
static QDate DataDaChave(const QDateTime &dEmi)
{
    return DataVazia(dEmi) ? QDate(1899, 12, 30) : dEmi.date();
}

static QString montarParteEmitente(const QString &cnpjCpf)
{
    return ApenasDigitos(cnpjCpf).leftJustified(14, QLatin1Char('0'), true);
}

// What both key layouts start with: state, year and month, issuer, model,
// series and number.
static QString inicioDaChave(int cUF, const QDateTime &dEmi, const QString &cnpjCpf, int modelo, int serie, int nNF)
{
    const QDate d = DataDaChave(dEmi);
    // The widths add up to 34: 2 + 2 + 2 + 14 + 2 + 3 + 9. Each layout's tail has to bring the
    // remaining 9 digits, or DigitoChaveNFe refuses the text.
    return ZerosAEsquerda(cUF, 2) + ZerosAEsquerda(d.year() % 100, 2) + ZerosAEsquerda(d.month(), 2)
           + montarParteEmitente(cnpjCpf) + ZerosAEsquerda(modelo, 2) + ZerosAEsquerda(serie, 3) + ZerosAEsquerda(nNF, 9);
}

// "NFe", the key's digits and their check digit; false when the digit
// cannot be worked out.
static bool fecharChave(QString &chave, const QString &base)
{
    int dv = 0;
    // Only a base of exactly 43 digits gets through. A cNF of -5, for instance, is stopped here by
    // its minus sign.
    if (!DigitoChaveNFe(dv, base))
        return false;
    chave = QStringLiteral("NFe") + base + QString::number(dv);
    return true;
}

bool MontarChaveNFe(QString &chave, int cUF, int cNF, const QString &cnpjCpf, const QDateTime &dEmi,
                    int tpEmis, int nNF, int serie, int modelo)
{
    chave.clear();
    try {
        // 0 asks for a random code from 1 to 99999998, as bounded leaves its upper limit out, and
        // -1 for one derived from nNF. cNF is a copy, so the caller can learn the chosen code only
        // from the key.
        if (cNF == 0)
            cNF = static_cast<int>(QRandomGenerator::global()->bounded(1, 99999999));
        else if (cNF == -1)
            cNF = CodigoNumericoPorNumero(nNF);
        return fecharChave(chave, inicioDaChave(cUF, dEmi, cnpjCpf, modelo, serie, nNF) + ZerosAEsquerda(tpEmis, 1)
                                      + ZerosAEsquerda(cNF, 8));
    } catch (...) {
        chave.clear();
        return false;
    }
}

bool MontarChaveNFeV1(QString &chave, int cUF, int cNF, const QString &cnpjCpf, const QDateTime &dEmi,
                      int nNF, int serie, int modelo)
{
    chave.clear();
    try {
        // This layout has no -1 case, so that value ends in false. The code takes nine digits
        // because no tpEmis precedes it.
        if (cNF == 0)
            cNF = static_cast<int>(QRandomGenerator::global()->bounded(1, 999999999));
        return fecharChave(chave, inicioDaChave(cUF, dEmi, cnpjCpf, modelo, serie, nNF) + ZerosAEsquerda(cNF, 9));
    } catch (...) {
        chave.clear();
        return false;
    }
}

bool DigitoChaveNFe(int &digito, const QString &texto)
{
    digito = 0;
    if (texto.size() != 43 || !todosDigitos(texto))
        return false;
    // Weights run from 2 to 9 starting at the right, then start over. Forty-three ones give five
    // rounds of 44 plus 2 + 3 + 4, so 229, remainder 9, digit 2. Remainders 0 and 1 would give 11
    // and 10, too long for one digit, so both become 0.
    int soma = 0;
    int peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += digitoEm(texto, i) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    digito = resto < 2 ? 0 : 11 - resto;
    return true;
}

QString ExtrairDigitos(const QString &texto) { return ApenasDigitos(texto); }

// The characters of `texto` that `aceita` takes, in order.
static QString soOsQue(const QString &texto, bool (*aceita)(QChar))
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (aceita(c))
            r += c;
    return r;
}

QString ApenasDigitos(const QString &texto) { return soOsQue(texto, EhDigito); }

QString ApenasLetrasEDigitos(const QString &texto) { return soOsQue(texto, EhLetraOuDigito); }

int CodigoNumericoDaChave(const QString &chave, double versao)
{
    const QString d = ApenasDigitos(chave);
    // Offsets count digits only, so the "NFe" prefix does not matter. From version 2 on, tpEmis
    // sits at 34 and the eight-digit code follows it; before that, nine digits start at 34.
    return versao >= 2 ? StrToIntEstrito(d.mid(35, 8)) : StrToIntEstrito(d.mid(34, 9));
}

int UltimoDigito(const QString &texto)
{
    return StrToIntEstrito(texto.right(1));
}

QString VersaoDoLayout(TnfSchema schema, TnfTipoLayout tipo)
{
    switch (schema) {
    case TsPL005c:
        switch (tipo) {
        case LayNFe: return QStringLiteral("1.10");
        case LayNFeEnvio: case LayNFeRetorno: case LayNFeRetRecibo: case LayNFeConsulta:
        case LayNFeStatusServico: case LayNFeCancelamento: case LayNFeInutilizacao: case LayNFeProc:
            return QStringLiteral("1.07");
        case LayNFeCadastro: return QStringLiteral("1.01");
        }
        break;
    case TsPL006:
        switch (tipo) {
        case LayNFe: case LayNFeEnvio: case LayNFeRetorno: case LayNFeRetRecibo: case LayNFeCancelamento:
        case LayNFeInutilizacao: case LayNFeStatusServico: case LayNFeCadastro: case LayNFeProc:
            return QStringLiteral("2.00");
        case LayNFeConsulta: return QStringLiteral("2.01");
        }
        break;
    case TsPL_CTe_103: return QStringLiteral("1.03");
    case TsPL_CTe_104: return QStringLiteral("1.04");
    }
    return QStringLiteral("0.00");
}

bool ValidaIdNFe(const QString &id)
{
    try {
        if (!id.startsWith(QLatin1String("NFe")))
            return false;
        int dv = 0;
        if (!DigitoChaveNFe(dv, id.mid(3, 43)))
            return false;
        if (id.size() < 4 || QString::number(dv) != id.right(1))
            return false;
        // Without the prefix letters, 0 to 1 is the state, 2 to 5 the year and month, and 6 to 19
        // the issuer, which has to be a valid CNPJ.
        const QString d = ApenasDigitos(id);
        return CodigoUFValido(StrToIntEstrito(d.left(2))) && AAMMValido(d.mid(2, 4)) && CNPJValido(d.mid(6, 14));
    } catch (...) {
        return false;
    }
}

bool AAMMValido(const QString &aamm)
{
    if (aamm.size() != 4 || !todosDigitos(aamm))
        return false;
    const int mes = aamm.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool CodigoPaisValido(int codigo)
{
    const QString c = ZerosAEsquerda(codigo, 4);
    if (kPaisesExcecao.contains(QLatin1Char('|') + c + QLatin1Char('|')))
        return true;
    // For codes outside the table, weights 4, 3 and 2 on the first three digits give the fourth.
    // 51 becomes "0051": 5 times 2 is 10, remainder 10, digit 1, which matches.
    const int soma = digitoEm(c, 0) * 4 + digitoEm(c, 1) * 3 + digitoEm(c, 2) * 2;
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    return dv == digitoEm(c, 3);
}

bool ItemListaServicoValido(int item)
{
    static const QSet<int> lista = montarListaServicos();
    return lista.contains(item);
}

bool CodigoUFValido(int codigo)
{
    return codigo >= 10 && codigo <= 99
           && kCodigosUF.contains(QLatin1Char('.') + QString::number(codigo) + QLatin1Char('.'));
}

// Weighted modulus-11 digit used by both CNPJ and CPF.
static int digitoMod11(const QString &s, int n, const int *pesos)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digitoEm(s, i) * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// A text that is not all digits answers false: these checks are called
// with whatever a person typed, and a check must not end the caller.
bool CNPJValido(const QString &cnpj)
{
    if (cnpj.size() != 14 || !todosDigitos(cnpj))
        return false;
    // The second digit is worked out over the first one as well, hence the extra weight in p2.
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoMod11(cnpj, 12, p1) == digitoEm(cnpj, 12) && digitoMod11(cnpj, 13, p2) == digitoEm(cnpj, 13);
}

bool CPFValido(const QString &cpf)
{
    if (cpf.size() != 11 || !todosDigitos(cpf))
        return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoMod11(cpf, 9, p1) == digitoEm(cpf, 9) && digitoMod11(cpf, 10, p2) == digitoEm(cpf, 10);
}

bool ModeloNFValido(int modelo) { return modelo == 1; }

bool CodigoMunicipioValido(int codigo)
{
    if (codigo == 9999999)
        return true;
    const QString c = QString::number(codigo);
    // A code that shares its first six digits with an exception is settled here: 2201919 passes
    // and 2201910 fails, without the check digit being worked out.
    for (int ex : kMunicipiosExcecao)
        if (QString::number(ex).left(6) == c.left(6) && c.size() >= 6)
            return codigo == ex;
    if (c.size() != 7 || !CodigoUFValido(c.left(2).toInt()) || c.mid(2, 4) == QLatin1String("0000"))
        return false;
    static const int pesos[] = {1, 2, 1, 2, 1, 2};
    // Products above 9 count as the sum of their digits. For 355030 the terms are 3, 1, 5, 0, 3
    // and 0, total 12, remainder 2, so the last digit must be 8.
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        int p = digitoEm(c, i) * pesos[i];
        soma += p > 9 ? p / 10 + p % 10 : p;
    }
    const int resto = soma % 10;
    const int dv = resto == 0 ? 0 : 10 - resto;
    return dv == digitoEm(c, 6);
}

bool TextoNumerico(const QString &texto)
{
    for (QChar c : texto)
        if (!EhDigito(c))
            return false;
    return true;
}

bool UFValida(const QString &uf)
{
    return uf.size() == 2 && !uf.contains(QLatin1Char('.'))
           && kUFsValidas.contains(QLatin1Char('.') + uf + QLatin1Char('.'));
}

bool SUFRAMAValido(const QString &suframa)
{
    const QString d = ApenasDigitos(suframa);
    // Outer blanks are tolerated, but punctuation makes the two lengths differ and is refused.
    if (d.size() < 9 || d.size() != suframa.trimmed().size())
        return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += digitoEm(d, i) * (9 - i);
    int dv = 11 - soma % 11;
    if (dv > 9)
        dv = 0;
    return dv == digitoEm(d, 8);
}

bool ComecaComItemDaLista(const QString &texto, const QString &lista)
{
    // Whether "|" + texto holds an item with the bar before it ("|NFe xmlns"):
    // the item's name at texto's start, or the whole item inside it.
    const bool temBarra = texto.contains(QLatin1Char('|'));
    // Items lie between bars, so the list needs a closing bar for its last item to be seen. Empty
    // items are passed over, which also keeps item[1] within the item.
    int inicio = lista.indexOf(QLatin1Char('|'));
    while (inicio >= 0) {
        const int fim = lista.indexOf(QLatin1Char('|'), inicio + 1);
        if (fim < 0)
            break;
        if (fim > inicio + 1) {
            const QStringView item = QStringView(lista).mid(inicio, fim - inicio);
            if ((!texto.isEmpty() && texto.front() == item[1] && texto.startsWith(item.mid(1))) || (temBarra && texto.contains(item)))
                return true;
        }
        inicio = fim;
    }
    return false;
}

QString TextoEntreMarcas(const QString &texto, const QString &inicio, const QString &fim)
{
    const int p = texto.indexOf(inicio);
    if (p < 0)
        return QString();
    const int de = p + inicio.size();
    // The search resumes after the opening mark, so both marks may be the same text. A missing
    // mark and nothing between the marks both give an empty string.
    const int ate = texto.indexOf(fim, de);
    if (ate < 0)
        return QString();
    return texto.mid(de, ate - de);
}

bool EhLetra(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); }
bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool EhLetraOuDigito(QChar c) { return EhLetra(c) || EhDigito(c); }

QString ComBarraFinal(const QString &pasta)
{
    const QString p = pasta.trimmed();
    // An empty folder stays empty, as adding a slash would turn it into the root.
    if (p.isEmpty() || p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/')))
        return p;
    // A folder written the Windows way keeps its separator; every other
    // folder (the program's own on Linux) gets the native one.
    const bool windows = p.contains(QLatin1Char('\\')) && !p.contains(QLatin1Char('/'));
    return p + (windows ? QLatin1Char('\\') : QLatin1Char('/'));
}

bool DetectaFuncaoDll(const QString &biblioteca, const QString &funcao, void *&endereco)
{
    endereco = nullptr;
    // A bare name would leave the folder to the system's library search, so only a full path is
    // accepted. endereco is already null on each early return.
    if (biblioteca.trimmed().isEmpty() || !QFileInfo(biblioteca).isAbsolute() || funcao.isEmpty())
        return false;
    QLibrary lib(QDir::cleanPath(biblioteca));
    if (!lib.load())
        return false;
    // The library stays loaded for the life of the process (QLibrary does
    // not unload on destruction).
    endereco = reinterpret_cast<void *>(lib.resolve(funcao.toLatin1().constData()));
    return endereco != nullptr;
}

} // namespace nfe
