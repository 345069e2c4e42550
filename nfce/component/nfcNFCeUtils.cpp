#include "nfce/component/nfcNFCeUtils.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <stdexcept>

namespace nfc {

namespace {

const QString kCamposObrigatorios = QStringLiteral(
    "Os Campos: Código da UF Emitente =  %s\rCNPJ do Emitente = %s \rCódigo do Modelo do Documento Fiscal = %s "
    "\rNúmero da Nota Fiscal = %s\rTipo de emissão = %s\rCódigo (controle do sistema) Nota Fiscal = %s\rsão campos "
    "obrigatórios para o cálculo do dígito verificador.");
const QString kCamposObrigatoriosLegada = QStringLiteral(
    "Os Campos: Código da UF Emitente =  %s\rCNPJ do Emitente = %s \rCódigo do Modelo do Documento Fiscal = %s "
    "\rNúmero da Nota Fiscal = %s\rCódigo (controle do sistema) Nota Fiscal = %s\rsão campos obrigatórios para o "
    "cálculo do dígito verificador.");

// The general conversion error of a text that should hold an integer.
[[noreturn]] void ErroConversao(const QString &texto)
{
    throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString());
}

int Digito(QChar c, const QString &texto)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        ErroConversao(texto);
    return c.unicode() - '0';
}

bool SoDigitos(const QString &t)
{
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void ConfereCnpjInteiro(const QString &cnpj)
{
    bool ok = false;
    cnpj.toLongLong(&ok);
    if (!ok)
        throw EnfcNFCeCheckParamsException::CreateFmt(QStringLiteral("O campo CNPJ: %s deve ser um número Inteiro"), {cnpj});
}

// A piece written as given must have exactly its width; a zero-filled one at
// most its width. Either way only digits.
void ConfereLargura(const QString &nome, const QString &valor, int largura, bool exata)
{
    const bool cabe = exata ? valor.size() == largura : valor.size() <= largura;
    if (cabe && SoDigitos(valor))
        return;
    throw EnfcNFCeCheckParamsException::CreateFmt(
        exata ? QStringLiteral("O campo %s da chave de acesso (\"%s\") deve ter exatamente %d dígitos.")
              : QStringLiteral("O campo %s da chave de acesso (\"%s\") deve ter no máximo %d dígitos."),
        {nome, valor, QString::number(largura)});
}

// What both key layouts start with, its pieces' widths checked in this
// order: state, year and month of `data`, issuer, model, series and number.
QString InicioDaChave(const QString &data, const QString &cUF, const QString &CNPJ, const QString &mod, const QString &serie,
                      const QString &nNF)
{
    ConfereLargura(QStringLiteral("cUF"), cUF, 2, false);
    ConfereLargura(QStringLiteral("CNPJ"), CNPJ, 14, true);
    ConfereLargura(QStringLiteral("mod"), mod, 2, true);
    ConfereLargura(QStringLiteral("serie"), serie, 3, false);
    ConfereLargura(QStringLiteral("nNF"), nNF, 9, false);
    return gov::ZerosEsquerda(cUF, 2) + data.mid(2, 2) + data.mid(5, 2) + CNPJ + mod + gov::ZerosEsquerda(serie, 3) +
           gov::ZerosEsquerda(nNF, 9);
}

} // namespace

// ---- access key, codes and versions ----

QString Modulo11(const QString &digitos, int pesoMaximo, bool restoBruto)
{
    int peso = 2;
    long long soma = 0;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += Digito(digitos.at(i), digitos) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int resto = int(soma % 11);
    if (restoBruto)
        return QString::number(resto);
    const int r = 11 - resto;
    return r <= 9 ? QString::number(r) : QStringLiteral("0");
}

QString GerarChaveAcesso(const QString &dhEmi, const QString &cUF, const QString &CNPJ, const QString &mod,
                         const QString &serie, const QString &nNF, const QString &tpEmis, const QString &cNF)
{
    ConfereCnpjInteiro(CNPJ);
    if (cNF.size() >= 9)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("O Código da nota(cNF) \"%s\", excede o máximo de 8 dígitos (Manual 4.01)"), {cNF});
    if (tpEmis.size() != 1)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("O valor do tipo de emissão(tpEmis) \"%s\" é inesperado."), {tpEmis});
    if (dhEmi.size() != 10 && dhEmi.size() != 25)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("%s Data de Emissão no Formato inválido. Utilizar AAAA-MM-DD para versão manual 4.0ou "
                           "AAAA-MM-DDThh:mm:ssTZD para versão manual 5.0"),
            {dhEmi});
    if (cUF.isEmpty() || CNPJ.isEmpty() || mod.isEmpty() || nNF.isEmpty() || tpEmis.isEmpty() || cNF.isEmpty())
        throw EnfcNFCeCheckParamsException::CreateFmt(kCamposObrigatorios, {cUF, CNPJ, mod, nNF, tpEmis, cNF});
    QString corpo = InicioDaChave(dhEmi, cUF, CNPJ, mod, serie, nNF);
    ConfereLargura(QStringLiteral("tpEmis"), tpEmis, 1, true);
    ConfereLargura(QStringLiteral("cNF"), cNF, 8, false);
    corpo += tpEmis + gov::ZerosEsquerda(cNF, 8);
    return corpo + Modulo11(corpo, 9, false);
}

QString GerarChaveAcessoLegada(const QString &dEmi, const QString &cUF, const QString &CNPJ, const QString &mod,
                               const QString &serie, const QString &nNF, const QString &cNF)
{
    if (dEmi.size() != 10)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("%s Data de Emissão no Formato inválido. Utilizar YYYY-MM-DD"), {dEmi});
    if (cUF.isEmpty() || CNPJ.isEmpty() || mod.isEmpty() || nNF.isEmpty() || cNF.isEmpty())
        throw EnfcNFCeCheckParamsException::CreateFmt(kCamposObrigatoriosLegada, {cUF, CNPJ, mod, nNF, cNF});
    ConfereCnpjInteiro(CNPJ);
    QString corpo = InicioDaChave(dEmi, cUF, CNPJ, mod, serie, nNF);
    ConfereLargura(QStringLiteral("cNF"), cNF, 9, false);
    corpo += gov::ZerosEsquerda(cNF, 9);
    return corpo + Modulo11(corpo, 9, false);
}

TnfcDecodeChaveNFCe DecodificarChave(const QString &chave)
{
    if (chave.size() != 44)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("A Chave da NFCe %s deve possuir exatamente 44 dígitos."), {chave});
    return {chave.mid(0, 2),  chave.mid(2, 4),  chave.mid(6, 14), chave.mid(20, 2), chave.mid(22, 3),
            chave.mid(25, 9), chave.mid(34, 1), chave.mid(35, 8), chave.mid(43, 1)};
}

bool ValidarChaveAcesso(const QString &chave)
{
    const TnfcDecodeChaveNFCe p = DecodificarChave(chave);
    const QString data = QStringLiteral("20") + p.AAMM.left(2) + QLatin1Char('-') + p.AAMM.right(2) +
                         QStringLiteral("-01");
    const QString refeita = GerarChaveAcesso(data, p.cUF, p.CNPJ, p.mod, p.serie, p.nNF, p.tpEmis, p.cNF);
    return refeita.right(1) == p.cDV;
}

QString GerarCodBarraDadosNFe(const QString &cUF, const QString &tpEmis, const QString &CNPJ, const QString &vNF,
                              const QString &ICMSp, const QString &ICMSs, const QString &dia)
{
    bool ok = false;
    CNPJ.toLongLong(&ok);
    if (!ok)
        throw EnfcNFCeCheckTXT::CreateFmt(QStringLiteral("O campo CNPJ: %s deve ser um número Inteiro"), {CNPJ});
    const QString corpo = gov::ZerosEsquerda(cUF, 2) + tpEmis + CNPJ + gov::ZerosEsquerda(vNF, 14) + ICMSp +
                          ICMSs + dia;
    return corpo + Modulo11(corpo, 9, false);
}

QString GerarIdEvento(const QString &chave, int sequencia, int tipoEvento)
{
    static const char *const tipos[] = {"110111", "110140", "110112"};
    if (tipoEvento < 0 || tipoEvento > 2)
        return {};
    return FormatarMensagem(QStringLiteral("ID%s%s%2.2d"),
                            {QString::fromLatin1(tipos[tipoEvento]), chave, QString::number(sequencia)});
}

QString CodigoUF(const QString &uf)
{
    static const struct { const char *uf; const char *codigo; } tabela[] = {
        {"AC", "12"}, {"AL", "27"}, {"AP", "16"}, {"AM", "13"}, {"BA", "29"}, {"CE", "23"}, {"DF", "53"},
        {"ES", "32"}, {"GO", "52"}, {"MA", "21"}, {"MT", "51"}, {"MS", "50"}, {"MG", "31"}, {"PA", "15"},
        {"PB", "25"}, {"PR", "41"}, {"PE", "26"}, {"PI", "22"}, {"RJ", "33"}, {"RN", "24"}, {"RS", "43"},
        {"RO", "11"}, {"RR", "14"}, {"SC", "42"}, {"SP", "35"}, {"SE", "28"}, {"TO", "17"}, {"AN", "91"},
    };
    for (const auto &l : tabela) {
        if (uf.compare(QLatin1String(l.uf), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(l.codigo);
    }
    return {};
}

bool CodigoOrgaoValido(int c)
{
    return (c >= 11 && c <= 17) || (c >= 21 && c <= 29) || c == 31 || c == 32 || c == 33 || c == 35 ||
           (c >= 41 && c <= 43) || (c >= 50 && c <= 53) || c == 90 || c == 91;
}

QString Modulo10Municipio(const QString &seisDigitos)
{
    int soma = 0;
    for (qsizetype i = 0; i < seisDigitos.size() && i < 6; ++i) {
        int p = Digito(seisDigitos.at(i), seisDigitos) * (i % 2 == 0 ? 1 : 2);
        soma += p > 9 ? p / 10 + p % 10 : p;
    }
    return QString::number((10 - soma % 10) % 10);
}

bool ValidarCodigoMunicipio(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    bool ok = false;
    const long long n = codigo.toLongLong(&ok);
    if (!ok)
        ErroConversao(codigo);
    static const long long isentos[] = {2201919, 2201988, 2202251, 2611533, 3117836,
                                        3152131, 4305871, 5203939, 5203962};
    for (const long long i : isentos) {
        if (n == i)
            return true;
    }
    if (codigo.size() < 7)
        return false;
    return Modulo10Municipio(codigo.left(6)) == codigo.mid(6, 1);
}

bool ValidarGTIN(const QString &codigo)
{
    if (codigo.isEmpty())
        return true;
    const auto n = codigo.size();
    if (n != 8 && n != 12 && n != 13 && n != 14 && n != 18)
        return false;
    if (codigo.count(QLatin1Char('0')) == n)
        return false;
    int soma = 0;
    int peso = 3;
    for (qsizetype i = n - 2; i >= 0; --i) {
        soma += Digito(codigo.at(i), codigo) * peso;
        peso = peso == 3 ? 1 : 3;
    }
    return (10 - soma % 10) % 10 == Digito(codigo.at(n - 1), codigo);
}

QString VersaoEsquemaToStr(TVersaoEsquema v)
{
    static const char *const nomes[] = {"pl_006n", "pl_006p", "pl_006q", "pl_006r", "pl_007a", "pl_008a",
                                        "pl_008b", "pl_008c", "pl_008d", "pl_008e", "pl_008f", "pl_008g",
                                        "pl_008h", "pl_008i", "pl_008i1", "pl_009"};
    return QString::fromLatin1(nomes[int(v)]);
}

TVersaoManual VersaoEsquemaToVersaoManual(TVersaoEsquema v)
{
    if (v <= pl_007a)
        return vm50;
    if (v == pl_008a || (v >= pl_008g && v <= pl_008i1))
        return vm50b;
    if (v == pl_009)
        return vm60;
    throw EnfcNFCeVersaoManualException(QStringLiteral(
        "A Versão de Esquema não está referenciada a nenhuma versão de Manual de Integração."));
}

QString VersaoManualToStr(TVersaoManual v)
{
    static const char *const textos[] = {"5.0", "5.0a", "5.0b", "6.0"};
    return QString::fromLatin1(textos[int(v)]);
}

TVersaoManual StrToVersaoManual(const QString &texto)
{
    for (const TVersaoManual v : {vm50, vm50a, vm50b, vm60}) {
        if (texto == VersaoManualToStr(v))
            return v;
    }
    throw EnfcNFCeVersaoManualException::CreateFmt(
        QStringLiteral("Versão do Manual informada: %s não é suportada. \rUtilize: 5.0, 5.0a, 5.0b ou 6.0"), {texto});
}

QString VersaoManualToVersaoLayout(TVersaoManual v)
{
    switch (v) {
    case vm50: return QStringLiteral("3.00");
    case vm50a:
    case vm50b: return QStringLiteral("3.10");
    case vm60: break;
    }
    return QStringLiteral("4.00");
}

QString AmbienteToStr(TAmbienteKind a)
{
    return a == akProducao ? QStringLiteral("1") : QStringLiteral("2");
}

QString ChaveDoId(const QString &xml)
{
    const QString marca = QStringLiteral("Id=\"NFe");
    const auto p = xml.indexOf(marca);
    return p < 0 ? QString() : xml.mid(p + marca.size(), 44);
}

// ---- QR code parameters ----

QString TextoParaHex(const QString &texto)
{
    return QString::fromLatin1(texto.toUtf8().toHex());
}

QString DecimalComPonto(const QString &texto)
{
    if (!texto.contains(QLatin1Char(',')))
        return texto;
    QString t = texto;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

QString IncluirInterrogacao(const QString &endereco)
{
    return endereco.contains(QLatin1Char('?')) ? endereco : endereco + QLatin1Char('?');
}

QString IncluirParametroP(const QString &endereco)
{
    if (!endereco.contains(QLatin1Char('?')))
        return endereco + QStringLiteral("?p=");
    QString e = endereco;
    e.replace(QLatin1Char('?'), QStringLiteral("?p="));
    return e;
}

void ValidarTamanhoCampoQRCode(const QString &campo, const QString &valor, int tamanho)
{
    if (valor.size() != tamanho)
        throw EnfcNFCeCheckParamsException::CreateFmt(
            QStringLiteral("Campo %s deve conter %d caracteres para geração do QRCode."),
            {campo, QString::number(tamanho)});
}

QString CSCPadraoHomologacao(const QString &cnpjEmitente, const QString &sufixo)
{
    if (sufixo.trimmed().isEmpty())
        throw EnfcNFCeCheckParamsException(QStringLiteral(
            "Não há CSC para o QR Code da NFC-e em homologação: informe o CSC (token) ou o sufixo do CSC de "
            "homologação nas configurações."));
    return cnpjEmitente.left(8) + QString::number(QDate::currentDate().year()) + sufixo.trimmed();
}

namespace {

// The address and the CSC of the environment.
void EnderecoECsc(const QString &tpAmb, const QString &urlHomologacao, const QString &urlProducao,
                  const QString &csc, const QString &cnpjEmitente, const QString &sufixo, QString &endereco,
                  QString &cscUsado)
{
    if (tpAmb == QLatin1String("2")) {
        endereco = urlHomologacao;
        cscUsado = csc.isEmpty() ? CSCPadraoHomologacao(cnpjEmitente, sufixo) : csc;
    } else {
        endereco = urlProducao;
        cscUsado = csc;
    }
}

QString HashQRCode(const QString &textoHash)
{
    const QString hash = gov::Sha1Hex(textoHash).toUpper();
    ValidarTamanhoCampoQRCode(QStringLiteral("cHashQRCode"), hash, 40);
    return hash;
}

} // namespace

QString GerarParametrosQRCode(const QString &chave, const QString &nVersao, const QString &cDest,
                              const QString &cnpjEmitente, const QString &dhEmiHex, const QString &vNF,
                              const QString &vICMS, const QString &digVal, const QString &tpAmb,
                              const QString &urlHomologacao, const QString &cIdToken, const QString &csc,
                              const QString &urlProducao, const QString &sufixoCscHomologacao)
{
    const QString idToken = cIdToken.isEmpty() ? QStringLiteral("000001") : cIdToken;
    QString endereco, cscUsado;
    EnderecoECsc(tpAmb, urlHomologacao, urlProducao, csc, cnpjEmitente, sufixoCscHomologacao, endereco, cscUsado);
    endereco = IncluirInterrogacao(endereco);
    if (!digVal.isEmpty())
        ValidarTamanhoCampoQRCode(QStringLiteral("digestValue"), digVal, 56);
    ValidarTamanhoCampoQRCode(QStringLiteral("chNFe"), chave, 44);
    ValidarTamanhoCampoQRCode(QStringLiteral("nVersao"), nVersao, 3);
    ValidarTamanhoCampoQRCode(QStringLiteral("tpAmb"), tpAmb, 1);
    const QString vnf = DecimalComPonto(vNF);
    const QString vicms = DecimalComPonto(vICMS);
    QString parametros;
    if (cDest.isEmpty())
        parametros = FormatarMensagem(
            QStringLiteral("chNFe=%s&nVersao=%s&tpAmb=%s&dhEmi=%s&vNF=%s&vICMS=%s&digVal=%s&cIdToken=%s"),
            {chave, nVersao, tpAmb, dhEmiHex, vnf, vicms, digVal, idToken});
    else
        parametros = FormatarMensagem(
            QStringLiteral("chNFe=%s&nVersao=%s&tpAmb=%s&cDest=%s&dhEmi=%s&vNF=%s&vICMS=%s&digVal=%s&cIdToken=%s"),
            {chave, nVersao, tpAmb, cDest, dhEmiHex, vnf, vicms, digVal, idToken});
    const QString hash = HashQRCode(parametros + cscUsado);
    return endereco + parametros + QStringLiteral("&cHashQRCode=") + hash;
}

QString GerarParametrosQRCodeV2(const QString &chave, const QString &nVersao, const QString &cDest,
                                const QString &cnpjEmitente, const QString &dhEmi, const QString &vNF,
                                const QString &vICMS, const QString &digVal, const QString &tpAmb,
                                const QString &urlHomologacao, const QString &cIdToken, const QString &csc,
                                const QString &urlProducao, const QString &tpEmis,
                                const QString &sufixoCscHomologacao)
{
    const QString idToken = cIdToken.isEmpty() ? QStringLiteral("1") : QString::number(cIdToken.toLongLong());
    QString endereco, cscUsado;
    EnderecoECsc(tpAmb, urlHomologacao, urlProducao, csc, cnpjEmitente, sufixoCscHomologacao, endereco, cscUsado);
    endereco = IncluirParametroP(endereco);
    QString parametros;
    if (tpEmis == QLatin1String("1"))
        parametros = QStringList{chave, nVersao, tpAmb, idToken}.join(QLatin1Char('|'));
    else if (tpEmis == QLatin1String("9"))
        parametros = QStringList{chave, nVersao, tpAmb, dhEmi.mid(8, 2), DecimalComPonto(vNF), digVal, idToken}
                         .join(QLatin1Char('|'));
    // The hash covers the parameters and the CSC; an unknown tpEmis leaves
    // no parameters (and no CSC) to hash.
    const QString hash = HashQRCode(parametros.isEmpty() ? QString() : parametros + cscUsado);
    return endereco + parametros + QLatin1Char('|') + hash;
}

// ---- dates ----

bool ConfereMascara(const QString &texto, const QString &mascara)
{
    if (texto.size() != mascara.size())
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const QChar m = mascara.at(i);
        bool ok;
        if (m == QLatin1Char('#'))
            ok = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        else if (m == QLatin1Char('&'))
            ok = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        else if (m == QLatin1Char('@'))
            ok = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        else
            ok = c == m;
        if (!ok)
            return false;
    }
    return true;
}

bool EhDataHoraXml(const QString &texto)
{
    return ConfereMascara(texto, QStringLiteral("####-##-##T##:##:##")) ||
           ConfereMascara(texto, QStringLiteral("####-##-##T##:##:##-##:##"));
}

namespace {

// A date-time in the Brazilian regional form.
QDateTime DataHoraRegional(const QString &t)
{
    const QString s = t.trimmed();
    for (const char *f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy", "d/M/yyyy H:mm:ss", "d/M/yyyy"}) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString ParteData(const QString &data, int inicio, int tamanho, const char *erro)
{
    if (data.size() < inicio + tamanho)
        throw EnfcNFCeConvertDateException(QStringLiteral("Erro na conversão de datas: ") + QString::fromUtf8(erro));
    return data.mid(inicio, tamanho);
}

int Inteiro(const QString &t)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        ErroConversao(t);
    return v;
}

} // namespace

bool DataHoraValida(const QString &texto)
{
    return texto.trimmed().isEmpty() || EhDataHoraXml(texto) || DataHoraRegional(texto).isValid();
}

QString FormatarDataHoraXml(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString formato = QStringLiteral("yyyy-MM-ddThh:mm:ss");
    if (t.isEmpty())
        return QDateTime::currentDateTime().toString(formato);
    if (EhDataHoraXml(t))
        return t;
    const QDateTime d = DataHoraRegional(t);
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("'%1' não é uma data e hora válida").arg(t).toStdString());
    return d.toString(formato);
}

int AnoDaData(const QString &data) { return Inteiro(ParteData(data, 0, 4, "ano inválido")); }
int MesDaData(const QString &data) { return Inteiro(ParteData(data, 5, 2, "mês inválido")); }
int DiaDaData(const QString &data) { return Inteiro(ParteData(data, 8, 2, "dia inválido")); }

QDate XmlParaData(const QString &data)
{
    const int dia = DiaDaData(data);
    const int mes = MesDaData(data);
    const int ano = AnoDaData(data);
    const QDate d(ano, mes, dia);
    if (ano < 1 || ano > 9999 || !d.isValid())
        throw EnfcNFCeConvertDateException(QStringLiteral("Erro na conversão de datas: data inválida"));
    return d;
}

namespace {

// `n` characters of `texto` from `posicao` that must read as a number; the
// conversion fails with `erro` otherwise.
QString parteNumerica(const QString &texto, qsizetype posicao, qsizetype n, const char *erro)
{
    const QString parte = texto.mid(posicao, n);
    bool ok = false;
    parte.toInt(&ok);
    if (!ok)
        throw EnfcNFCeConvertDateException(QString::fromUtf8(erro));
    return parte;
}

} // namespace

QString XmlParaDataBr(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() != 10 && t.size() != 25)
        throw EnfcNFCeConvertDateException(QStringLiteral("Erro na conversão de datas: data inválida"));
    const QString ano = parteNumerica(texto, 0, 4, "Erro na conversão de datas: ano inválido");
    const QString mes = parteNumerica(texto, 5, 2, "Erro na conversão de datas: mês inválido");
    const QString dia = texto.mid(8, 2);
    if (t.size() == 25)
        return QStringLiteral("%1/%2/%3 %4").arg(dia, mes, ano, texto.mid(11, 8));
    return QStringLiteral("%1/%2/%3").arg(dia, mes, ano);
}

QString XmlParaHora(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() != 25)
        throw EnfcNFCeConvertDateException(QStringLiteral("Erro na conversão de horas: hora inválida"));
    const QString hora = parteNumerica(texto, 11, 2, "Erro na conversão de horas: Hora inválida");
    const QString minuto = parteNumerica(texto, 14, 2, "Erro na conversão de horas: minuto inválido");
    return QStringLiteral("%1:%2:%3").arg(hora, minuto, texto.mid(17, 2));
}

bool DentroDaTolerancia(long double valor, long double referencia, long double tolerancia)
{
    return referencia - tolerancia <= valor && valor <= referencia + tolerancia;
}

// ---- ini files ----

QString LerIni(const QString &arquivo, const QString &secao, const QString &chave)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool naSecao = false;
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int igual = int(linha.indexOf(QLatin1Char('=')));
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

// ---- folders ----

namespace {

QString Normalizado(const QString &caminho)
{
    QString c = caminho;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

} // namespace

bool DiretorioExiste(const QString &caminho)
{
    return !caminho.isEmpty() && QFileInfo(Normalizado(caminho)).isDir();
}

QString DiretorioAplicacao()
{
    QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    IncluirBarra(pasta);
    if (!DiretorioExiste(pasta))
        throw EnfcNFCeDirNotFoundException(QStringLiteral("Não foi possível encontrar o Diretório Atual: ") + pasta);
    return pasta;
}

void IncluirBarra(QString &caminho)
{
    caminho = Normalizado(caminho);
    if (!caminho.isEmpty() && !caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
}

QString ResolverCaminho(const QString &caminho)
{
    const QString p = Normalizado(caminho);
    const QString base = DiretorioAplicacao();
    QString r;
    if (QFileInfo(base + p).isFile() || DiretorioExiste(base + p))
        r = base + p;
    else
        r = p;
    if (DiretorioExiste(r))
        IncluirBarra(r);
    return r;
}

QString CaminhoAbsoluto(const QString &caminho)
{
    if (caminho.isEmpty())
        return {};
    QString p = Normalizado(caminho);
    if (QDir::isRelativePath(p))
        p = DiretorioAplicacao() + p;
    return ResolverCaminho(p);
}

void RemoverPastaVersao(QString &caminho)
{
    QString p = Normalizado(caminho);
    QString marca;
    if (p.contains(QLatin1String("VM60"), Qt::CaseInsensitive))
        marca = QStringLiteral("/VM60");
    else if (p.contains(QLatin1String("VM50a"), Qt::CaseInsensitive))
        marca = QStringLiteral("/VM50A");
    else if (p.contains(QLatin1String("VM50b"), Qt::CaseInsensitive))
        marca = QStringLiteral("/VM50B");
    else
        marca = QStringLiteral("/VM50");
    const auto k = p.toUpper().indexOf(marca);
    if (k >= 0)
        p = p.left(k);
    IncluirBarra(p);
    caminho = p;
}

// ---- XML by plain text search ----

QString ExtrairTag(const QString &tag, const QString &texto)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const auto inicio = texto.indexOf(abre);
    if (inicio < 0)
        return {};
    const auto comeco = inicio + abre.size();
    const auto fim = texto.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), comeco);
    return fim > comeco ? texto.mid(comeco, fim - comeco) : QString();
}

QString ExtrairTagFilha(const QString &pai, const QString &tag, const QString &texto)
{
    return ExtrairTag(tag, ExtrairTag(pai, texto));
}

QString ExtrairValorTag(const QString &tag, const QString &texto, const QString &pai)
{
    return pai.isEmpty() ? ExtrairTag(tag, texto) : ExtrairTagFilha(pai, tag, texto);
}

bool PossuiAssinatura(const QString &texto)
{
    return texto.contains(QLatin1String("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
}

QString RemoverNamespaceNFe(const QString &texto)
{
    QString t = texto;
    const QString ns = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    const auto p = t.indexOf(ns);
    if (p >= 0)
        t.remove(p, ns.size());
    return t;
}

QString RemoverDeclaracaoXml(const QString &texto)
{
    QString t = texto;
    for (const char *d : {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"}) {
        const QString decl = QString::fromLatin1(d);
        const auto p = t.indexOf(decl);
        if (p >= 0)
            t.remove(p, decl.size());
    }
    t.remove(QLatin1String("\r\n"));
    return t;
}

// ---- XML through XPath ----

namespace {

const QStringList kNsNFe = {QStringLiteral("nfe=http://www.portalfiscal.inf.br/nfe")};

QString Consulta(const QString &xml, const QString &expressao, int modo)
{
    QString r;
    return gov::XPath(xml, expressao, modo, kNsNFe, r) ? r : QString();
}

QString Enesimo(const QStringList &nos, int indice) { return indice >= 0 && indice < nos.size() ? nos.at(indice) : QString(); }

QString LocalNome(const QString &elemento)
{
    return QStringLiteral("//*[local-name()=\"%1\"]").arg(elemento);
}

} // namespace

QString XmlRaiz(const QString &xml) { return Consulta(xml, QStringLiteral("/*"), 0); }

QString ObterInfEvento(int indice, const QString &xml)
{
    return Enesimo(gov::XPathLista(xml, LocalNome(QStringLiteral("infEvento"))), indice);
}

int ContarInfEvento(const QString &xml) { return int(gov::XPathLista(xml, LocalNome(QStringLiteral("infEvento"))).size()); }

QString IdDoXml(const QString &xml) { return Consulta(xml, QStringLiteral("//@Id"), -1); }

QString ChaveDoInfNFe(const QString &xml, bool idInteiro)
{
    const QString id = Consulta(xml, QStringLiteral("//nfe:infNFe/@Id"), -1);
    return idInteiro ? id : id.mid(3, 44);
}

QString ObterNo(int indice, const QString &xml, const QString &elemento, bool prefixo)
{
    const QString expressao = prefixo ? QStringLiteral("//nfe:") + elemento : LocalNome(elemento);
    return Enesimo(gov::XPathLista(xml, expressao, kNsNFe), indice);
}

QString ObterNoNFe(int indice, const QString &xml, bool nfeProc, bool prefixo)
{
    return ObterNo(indice, xml, nfeProc ? QStringLiteral("nfeProc") : QStringLiteral("infNFe"), prefixo);
}

int ContarInfNFe(const QString &xml, bool prefixo)
{
    const QString expressao = prefixo ? QStringLiteral("//nfe:infNFe") : LocalNome(QStringLiteral("infNFe"));
    return int(gov::XPathLista(xml, expressao, kNsNFe).size());
}

bool ConfereDigestValue(const QString &xmlAssinado, const QString &xmlProtocolo)
{
    return Consulta(xmlAssinado, LocalNome(QStringLiteral("DigestValue")), -1) ==
           Consulta(xmlProtocolo, LocalNome(QStringLiteral("digVal")), -1);
}

QString ExtrairGrupoXml(const QString &elemento, const QString &xml, const QString &delimitador, bool substituir)
{
    QString g = Consulta(xml, LocalNome(elemento), 0);
    if (g.isEmpty())
        return {};
    g.remove(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    if (substituir && !delimitador.isEmpty())
        g.replace(delimitador, QStringLiteral("&#xD;"));
    return g;
}

int TnfcStringParse::ContarDelimitadores() const
{
    return FDelimitador.isEmpty() ? 0 : int(FTexto.count(FDelimitador));
}

void TnfcStringParse::SetTexto(const QString &t)
{
    FTexto = t;
    if (!FTexto.endsWith(FDelimitador))
        FTexto += FDelimitador;
}

QString TnfcStringParse::Extrair(const QString &delimitador, QString texto, int n) const
{
    if (n <= 0 || delimitador.isEmpty())
        return {};
    if (!texto.endsWith(delimitador.at(delimitador.size() - 1)))
        texto += delimitador;
    QString token;
    for (int i = 0; i < n; ++i) {
        const auto p = texto.indexOf(delimitador);
        if (p < 0)
            return {};
        token = texto.left(p);
        texto.remove(0, p + 1);
    }
    return token;
}

} // namespace nfc
