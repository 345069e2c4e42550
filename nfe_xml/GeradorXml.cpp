/*
 * Builds two renditions of the same data in memory: the XML text and, when a layout is loaded, a
 * pipe-separated TXT. GerarGrupo and GerarCampo must be called in document order, because the
 * group path, the indentation level and the current TXT group are state that each call changes or
 * reads. Money is formatted on whole numbers, other numeric values on a text with ten decimals, so
 * the rounding itself works on decimal digits. Failed field checks add alerts and the field is
 * still written, while values that can't be converted and files that can't be written raise
 * ENFeErro. FinalizarArquivoTXT comes after the last group and before the TXT is saved.
 */
#include "nfe_xml/GeradorXml.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <QStringBuilder>

namespace nfe {

namespace {

const QChar kMarca(0x00A8); // "¨", closes a field marker of the TXT layout

// trimmed(), without its work for the names that have no blanks at the ends
QString aparado(const QString &s)
{
    // front() and back() need at least one character, so the empty text has to be tested first.
    if (s.isEmpty() || (!s.front().isSpace() && !s.back().isSpace()))
        return s;
    return s.trimmed();
}

// Sign, point and zeros are passed over, so "-0.00" counts as zero and "0.01" does not.
bool temDigitoNaoZero(QStringView s)
{
    for (QChar c : s)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// The -1 marks a kind without fixed places; GerarCampo asks only for the tdDec kinds, so it does
// not meet it.
int casasDoTipo(TnfTipoDado t)
{
    switch (t) {
    case tdDec2: return 2;
    case tdDec3: return 3;
    case tdDec4: return 4;
    case tdDec6: return 6;
    case tdDec10: return 10;
    default: return -1;
    }
}

// Rounds a fixed text with ten decimals ("-12.3456000000") to `casas`
// decimals, half away from zero, working on the digits so that no binary
// rounding creeps in.
QString arredondarTexto(const QString &fixo, int casas)
{
    const bool negativo = fixo.startsWith(QLatin1Char('-'));
    QString s = negativo ? fixo.mid(1) : fixo;
    const int ponto = s.indexOf(QLatin1Char('.'));
    QString inteira = s.left(ponto);
    QString frac = s.mid(ponto + 1);
    // Only the first dropped digit decides. With ten places there is no such digit, and the size
    // test keeps at() inside the text.
    const bool sobe = casas < frac.size() && frac.at(casas) >= QLatin1Char('5');
    QString digitos = inteira + frac.left(casas);
    if (sobe) {
        // The carry runs leftwards through the nines: "9.9960000000" with two places gives the
        // digits "999", which become "000"; the 1 put in front makes "1000", cut again into
        // "10.00".
        int i = digitos.size() - 1;
        while (i >= 0) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
                --i;
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    inteira = digitos.left(digitos.size() - casas);
    frac = digitos.right(casas);
    QString r = casas > 0 ? inteira + QLatin1Char('.') + frac : inteira;
    // A value that rounds to nothing loses its sign: "-0.0040000000" with two places gives "0.00",
    // not "-0.00".
    if (negativo && temDigitoNaoZero(r))
        r.prepend(QLatin1Char('-'));
    return r;
}

// arredondarTexto(comoDecimal10(), casas) of money (four decimals), worked
// out on the whole number: `sobra` whether a digit beyond `casas` is not
// zero, `zero` whether the value is.
QString decimalDaMoeda(qint64 bruto, int casas, bool &sobra, bool &zero)
{
    const bool negativo = bruto < 0;
    // Adding 1 before negating keeps the lowest qint64 in range, since its positive counterpart
    // does not fit the signed type.
    quint64 v = negativo ? static_cast<quint64>(-(bruto + 1)) + 1 : static_cast<quint64>(bruto);
    zero = v == 0;
    sobra = false;
    int decimais = 4;
    if (casas < 4) {
        // For 12.3450 the raw value is 123450; with two places the divisor is 100 and the
        // remainder 50, so `sobra` is set and 1234 goes up to 1235, written as "12.35". `zero` was
        // settled before this, on the unrounded value.
        quint64 divisor = 1;
        for (int i = casas; i < 4; ++i)
            divisor *= 10;
        const quint64 resto = v % divisor;
        sobra = resto != 0;
        v = v / divisor + (resto * 2 >= divisor ? 1 : 0);
        decimais = casas;
    }
    quint64 potencia = 1;
    for (int i = 0; i < decimais; ++i)
        potencia *= 10;
    const quint64 inteira = v / potencia;
    const quint64 fracao = v % potencia;
    char buf[48];
    int n = 0;
    if (negativo && v != 0)
        buf[n++] = '-';
    // The digits come out lowest first, so they are collected here and copied backwards; do-while
    // yields the single "0" of values below one.
    char digitos[24];
    int k = 0;
    quint64 x = inteira;
    do {
        digitos[k++] = char('0' + x % 10);
        x /= 10;
    } while (x);
    while (k)
        buf[n++] = digitos[--k];
    if (casas > 0) {
        buf[n++] = '.';
        quint64 f = fracao;
        // Filled from the right so that leading zeros of the fraction stay: 5 with four decimals
        // becomes "0005". Places beyond the four that money has are then added as zeros.
        for (int i = decimais - 1; i >= 0; --i) {
            buf[n + i] = char('0' + f % 10);
            f /= 10;
        }
        n += decimais;
        for (int i = decimais; i < casas; ++i)
            buf[n++] = '0';
    }
    return QString::fromLatin1(buf, n);
}

} // namespace

QString TValorCampo::comoTexto() const
{
    switch (tipo) {
    case Texto: return texto;
    case Inteiro: return QString::number(inteiro);
    case Numero: return QString::number(numero, 'g', 15);
    case Moeda: {
        QString s = arredondarTexto(comoDecimal10(), 4);
        // Zeros are cut only up to the point, so 12.5000 gives "12.5" and 100.0000 gives "100",
        // never "1".
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s;
    }
    case DataHora: return data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    return QString();
}

qint64 TValorCampo::comoInteiro() const
{
    switch (tipo) {
    case Inteiro: return inteiro;
    // Fractions are dropped toward zero here and for money, without an alert: 1.9 gives 1 and -1.9
    // gives -1.
    case Numero: return static_cast<qint64>(numero);
    case Moeda: return moeda.bruto() / 10000;
    case Texto: {
        bool ok = false;
        const qint64 v = texto.trimmed().toLongLong(&ok);
        if (!ok)
            throw ENFeErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        return v;
    }
    case DataHora: break;
    }
    throw ENFeErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(comoTexto()));
}

QString TValorCampo::comoDecimal10() const
{
    switch (tipo) {
    case Moeda: {
        const qint64 b = moeda.bruto();
        // The sign is handled apart because it would be lost with a whole part of zero: raw -5
        // gives "-0.0005000000".
        const quint64 a = b < 0 ? static_cast<quint64>(-(b + 1)) + 1 : static_cast<quint64>(b);
        QString s = QString::number(a / 10000) + QLatin1Char('.')
                    + QString::number(a % 10000).rightJustified(4, QLatin1Char('0')) + QStringLiteral("000000");
        return b < 0 ? QLatin1Char('-') + s : s;
    }
    case Inteiro: return QString::number(inteiro) + QStringLiteral(".0000000000");
    case Numero: return QString::number(numero, 'f', 10);
    case Texto: {
        bool ok = false;
        const double d = texto.trimmed().toDouble(&ok);
        if (!ok)
            throw ENFeErro(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
        return QString::number(d, 'f', 10);
    }
    case DataHora: break;
    }
    throw ENFeErro(QStringLiteral("'%1' não é um valor numérico válido").arg(comoTexto()));
}

QDateTime TValorCampo::comoData() const
{
    // No text is parsed as a date. An unset date-time passes through, and GerarCampo decides
    // whether it counts as empty.
    if (tipo == DataHora)
        return data;
    throw ENFeErro(QStringLiteral("'%1' não é uma data válida").arg(comoTexto()));
}

void TGeradorXml::inicioLinha()
{
    if (Opcoes.IdentarXML) {
        const qsizetype recuo = qsizetype(Opcoes.NivelRecuo) * Opcoes.TamanhoIdentacao;
        // The level can fall below zero, and resizing by a negative amount would cut off XML
        // already written.
        if (recuo > 0)
            ArquivoFormatoXML.resize(ArquivoFormatoXML.size() + recuo, QLatin1Char(' '));
    }
}

void TGeradorXml::fimLinha()
{
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += QLatin1String("\r\n");
}

void TGeradorXml::GerarGrupo(const QString &tag, const QString &id, bool identar)
{
    // Must come before the attribute is filled in, because it sets IDNivel and adds the layout
    // lines that PreencherCampoTXT searches.
    AbrirNivelTXT(id);
    if (!LayoutArquivoTXT.isEmpty()) {
        static const QRegularExpression atributo(QStringLiteral("= ?\""));
        // A tag such as 'det nItem="1"' carries a value too: the name between the blank and the
        // equals sign, nItem, is filled like a field with the quoted text.
        if (tag.contains(atributo)) {
            const int branco = tag.indexOf(QLatin1Char(' '));
            const int igual = tag.indexOf(QLatin1Char('='), branco + 1);
            if (branco >= 0 && igual > branco)
                PreencherCampoTXT(tag.mid(branco + 1, igual - branco - 1).trimmed(),
                                  TextoEntreMarcas(tag, QStringLiteral("\""), QStringLiteral("\"")));
        }
    }
    const bool fecha = tag.startsWith(QLatin1Char('/'));
    if (GruposForaDoCaminho.isEmpty() || !ComecaComItemDaLista(tag, GruposForaDoCaminho)) {
        if (!fecha) {
            CaminhoGrupos += QLatin1Char('<') % tag % QLatin1Char('>');
        } else if (tag == QLatin1String("/det")) {
            // Only the beginning is searched, so that an opening with attributes is found;
            // everything after it in the path goes as well.
            const int p = CaminhoGrupos.indexOf(QLatin1String("<det"));
            if (p >= 0)
                CaminhoGrupos.truncate(p);
        } else {
            // the first "<nome>" of the path
            const QStringView nome = QStringView(tag).mid(1);
            // Starts at 1 because the character before the match is read. Both brackets are
            // checked so that closing NFe does not hit the end of "<infNFe>".
            for (qsizetype p = CaminhoGrupos.indexOf(nome, 1); p >= 0; p = CaminhoGrupos.indexOf(nome, p + 1)) {
                const qsizetype depois = p + nome.size();
                if (CaminhoGrupos.at(p - 1) == QLatin1Char('<') && depois < CaminhoGrupos.size()
                    && CaminhoGrupos.at(depois) == QLatin1Char('>')) {
                    CaminhoGrupos.remove(p - 1, nome.size() + 2);
                    break;
                }
            }
        }
    }
    // A closing tag steps back before it is written and an opening one steps in afterwards, which
    // puts both in the same column. `identar` therefore has to be equal in the two calls of a
    // group, or the level drifts.
    if (identar && fecha)
        --Opcoes.NivelRecuo;
    // This step back comes on top of the one above and is not undone here.
    if (!GruposSemRecuo.isEmpty() && ComecaComItemDaLista(tag, GruposSemRecuo))
        --Opcoes.NivelRecuo;
    inicioLinha();
    ArquivoFormatoXML += QLatin1Char('<') % tag % QLatin1Char('>');
    fimLinha();
    if (identar && !fecha)
        ++Opcoes.NivelRecuo;
}

// `ocorrencia` 1 writes the tag even without content, whereas 0 leaves an empty field out. `min`
// and `max` are lengths of the formatted text, and breaking them only adds an alert.
void TGeradorXml::GerarCampo(TnfTipoDado tipo, const QString &id, const QString &tag, int min, int max,
                             int ocorrencia, const TValorCampo &valor, const QString &descricao)
{
    const QString ID = aparado(id);
    const QString TAG = aparado(tag);
    QString texto;
    bool vazio = false;
    QString alertaConteudo;

    switch (tipo) {
    case tdTexto:
        texto = valor.comoTexto().trimmed();
        vazio = texto.isEmpty();
        if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
            break;
        // Walks whole code points, so an emoji made of two QChars is shown complete in the
        // message. Only the first offending character of a field is reported.
        for (const char32_t c : texto.toUcs4())
            if (c > 0xFF) {
                const QString alerta = QStringLiteral("Caractere fora do Latin-1 não aceito pelo leiaute (\"%1\")")
                                           .arg(QString::fromUcs4(&c, 1));
                AdicionarAlerta(ID, TAG, descricao, alerta);
                // Relies on AdicionarAlerta having just appended its line, which it does because
                // this message is never blank.
                CaracteresRecusados << ListaDeAlertas.last();
                break;
            }
        break;
    case tdDigitos: {
        const QString bruto = valor.comoTexto();
        texto = bruto.trimmed();
        vazio = bruto.isEmpty();
        if (!TextoNumerico(texto))
            alertaConteudo = QStringLiteral("Conteúdo inválido");
        break;
    }
    case tdInteiro: {
        const qint64 n = valor.comoInteiro();
        // Equal limits mean a fixed width, so the number is filled with zeros on the left.
        texto = min == max && min > 0 ? ZerosAEsquerda(n, max) : QString::number(n);
        // Zero is empty only in an optional field; a required one is written with it.
        vazio = n == 0 && ocorrencia == 0;
        break;
    }
    case tdData: {
        const QDateTime d = valor.comoData();
        vazio = DataVazia(d);
        texto = vazio ? QString() : d.date().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    }
    case tdDataHora: {
        const QDateTime d = valor.comoData();
        vazio = DataVazia(d);
        texto = vazio ? QString() : d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        break;
    }
    case tdHora: {
        const QDateTime d = valor.comoData();
        // An invalid date-time is treated as midnight, and midnight counts as no hour given.
        const QTime t = d.isValid() ? d.time() : QTime(0, 0);
        vazio = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
        texto = vazio ? QString() : t.toString(QStringLiteral("HH:mm:ss"));
        break;
    }
    case tdDec2: case tdDec3: case tdDec4: case tdDec10: case tdDec6: {
        const int casas = casasDoTipo(tipo);
        // `sobra`: the value has digits beyond the type's places.
        bool sobra = false, ehZero = false;
        if (valor.tipo == TValorCampo::Moeda) {
            texto = decimalDaMoeda(valor.moeda.bruto(), casas, sobra, ehZero);
        } else {
            const QString fixo = valor.comoDecimal10();
            // Looks at the digits past the allowed places: 12.345 as tdDec2 has a 5 there, so it
            // raises an alert and is still written, rounded to "12.35".
            sobra = temDigitoNaoZero(QStringView(fixo).mid(fixo.indexOf(QLatin1Char('.')) + 1).mid(casas));
            texto = arredondarTexto(fixo, casas);
            ehZero = !temDigitoNaoZero(fixo);
        }
        if (sobra)
            AdicionarAlerta(ID, TAG, descricao,
                            QStringLiteral("Numero máximo de casas decimais permitidas ") + QString::number(casas));
        // Judged on the value before rounding: an optional 0.001 as tdDec2 is written as "0.00"
        // instead of being left out.
        vazio = ehZero && ocorrencia == 0;
        if (Opcoes.SuprimirDecimais) {
            const int p = texto.indexOf(QLatin1Char('.'));
            // "12.00" becomes "12", but "12.50" stays whole. It runs before the length checks,
            // which then see the shortened text.
            if (p >= 0 && !temDigitoNaoZero(QStringView(texto).mid(p + 1)))
                texto.truncate(p);
        }
        break;
    }
    }

    QString msg;
    if (ocorrencia == 1 && vazio && min > 0)
        msg = QStringLiteral("Nenhum valor informado");
    // A single character is exempt from the minimum length, and so is an empty text, which the
    // check above handles when the field is required.
    if (msg.isEmpty() && texto.size() < min && texto.size() > 1)
        msg = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (texto.size() > max)
        msg = QStringLiteral("Tamanho maior que o máximo permitido");
    if (!msg.isEmpty() && !msg.contains(QLatin1String("Nenhum valor informado")) && !vazio)
        msg += QStringLiteral(" [") + valor.comoTexto() + QLatin1Char(']');
    if (!alertaConteudo.isEmpty())
        AdicionarAlerta(ID, TAG, descricao, alertaConteudo);
    // Passed on even when blank, since AdicionarAlerta ignores blank messages. A content alert and
    // a length alert can both arise for one field.
    AdicionarAlerta(ID, TAG, descricao, msg);

    // With this option a field leaves nothing but its alerts; GerarGrupo does not look at it.
    if (Opcoes.SomenteValidar)
        return;
    // Done even when the XML omits the field, so that the marker is replaced by an empty column.
    if (!LayoutArquivoTXT.isEmpty())
        PreencherCampoTXT(TAG, vazio ? QString() : texto);

    QString &x = ArquivoFormatoXML;
    if (ocorrencia == 1 && (vazio || texto.isEmpty())) {
        inicioLinha();
        if (Opcoes.TagVaziaNoFormatoResumido)
            x += QLatin1Char('<') % TAG % QLatin1String("/>");
        else
            x += QLatin1Char('<') % TAG % QLatin1String("></") % TAG % QLatin1Char('>');
        fimLinha();
    } else if (ocorrencia == 1 || !vazio) {
        inicioLinha();
        x += QLatin1Char('<') % TAG % QLatin1Char('>');
        AcrescentaTextoXML(x, Opcoes.RetirarEspacos, texto, Opcoes.RetirarAcentos);
        x += QLatin1String("</") % TAG % QLatin1Char('>');
        fimLinha();
    }
}

void TGeradorXml::GerarCNPJouCPF(const QString &idCNPJ, const QString &idCPF, const QString &documento,
                                 int codigoPais)
{
    // For any country code but 1058 the document is ignored and the CNPJ tag goes out empty;
    // limits of 0 keep this from raising an alert.
    if (codigoPais != 1058) {
        GerarCampo(tdTexto, idCNPJ, QStringLiteral("CNPJ"), 0, 0, 1, QString());
        return;
    }
    const QString doc = ApenasDigitos(documento.trimmed());
    if (doc.size() == 11) {
        GerarCampo(tdTexto, idCPF, QStringLiteral("CPF"), 11, 11, 1, doc, QStringLiteral("CPF"));
        // A failed check only adds an alert, after the tag has been written with the number as it
        // is.
        if (!CPFValido(doc))
            AdicionarAlerta(idCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
    } else if (doc.size() == 14) {
        GerarCampo(tdTexto, idCNPJ, QStringLiteral("CNPJ"), 14, 14, 1, doc, QStringLiteral("CNPJ"));
        if (!CNPJValido(doc))
            AdicionarAlerta(idCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
    } else {
        // Any other count of digits, ten as well as none, writes no tag at all.
        AdicionarAlerta(idCNPJ + QLatin1Char('-') + idCPF, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                        QStringLiteral("Nenhum valor informado"));
    }
}

void TGeradorXml::AdicionarAlerta(const QString &id, const QString &tag, const QString &descricao,
                                  const QString &alerta)
{
    if (alerta.trimmed().isEmpty())
        return;
    QString s = Opcoes.FormatoAlerta;
    // The path is the one at the time of the call, so a check made after its group was closed
    // would name the wrong place.
    s.replace(QLatin1String("%TAGNIVEL%"), CaminhoGrupos);
    s.replace(QLatin1String("%TAG%"), tag);
    s.replace(QLatin1String("%ID%"), id);
    s.replace(QLatin1String("%MSG%"), alerta);
    s.replace(QLatin1String("%DESCRICAO%"), descricao.trimmed());
    ListaDeAlertas.append(s);
}

// Goes in as it comes, without escaping, indentation or checks, so the caller must supply
// well-formed XML.
void TGeradorXml::GerarTexto(const QString &texto) { ArquivoFormatoXML += texto; }

bool TGeradorXml::GravarArquivo(const QString &arquivo, bool txt)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ENFeErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    // The XML is stored as UTF-8 and the TXT as Latin-1, which cannot hold characters beyond
    // U+00FF. Opening has already emptied any earlier file of that name.
    const QString conteudo = (txt ? ArquivoFormatoTXT : ArquivoFormatoXML) + QStringLiteral("\r\n");
    const QByteArray dados = txt ? conteudo.toLatin1() : conteudo.toUtf8();
    // flush() brings out errors of the buffered write here, where they can still raise; on close
    // they would go unnoticed.
    if (f.write(dados) != dados.size() || !f.flush())
        throw ENFeErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    return true;
}

void TGeradorXml::AbrirNivelTXT(const QString &id)
{
    // Set even without a layout. An empty id, by contrast, leaves no current group, so later
    // fields match no line.
    IDNivel = id.toUpper();
    if (LayoutArquivoTXT.isEmpty() || IDNivel.isEmpty())
        return;
    // Both brackets belong to the key; otherwise group N10 would also pull in the lines of N10A.
    const QString chave = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString &linha : std::as_const(LayoutArquivoTXT))
        if (linha.toUpper().contains(chave))
            ArquivoFormatoTXT += linha + QStringLiteral("\r\n");
}

void TGeradorXml::PreencherCampoTXT(const QString &tag, const QString &valor)
{
    if (LayoutArquivoTXT.isEmpty() || ArquivoFormatoTXT.isEmpty())
        return;
    const QString nivel = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    // With a current group Q04 and CST 07, "<Q04>   Q04|CST¨" becomes "<Q04>   Q04|07". The marker
    // disappears with the filling, so a later copy of the group does not overwrite this value.
    const QString marca = QLatin1Char('|') + tag.trimmed().toUpper() + kMarca;
    QStringList linhas = ArquivoFormatoTXT.split(QStringLiteral("\r\n"));
    bool mudou = false;
    for (QString &linha : linhas) {
        if (!linha.contains(nivel) || !linha.toUpper().contains(marca))
            continue;
        const int p = linha.toUpper().indexOf(marca);
        linha.replace(p, marca.size(), QLatin1Char('|') + valor);
        mudou = true;
    }
    if (mudou)
        ArquivoFormatoTXT = linhas.join(QStringLiteral("\r\n"));
}

void TGeradorXml::FinalizarArquivoTXT(const QString &chave)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    QStringList marcas;
    // Collects each distinct marker of the layout, from its bar to the closing sign, to recognise
    // those still unfilled in the output.
    static const QRegularExpression reMarca(QStringLiteral("\\|[^|\u00A8]*\u00A8"));
    for (const QString &l : std::as_const(LayoutArquivoTXT)) {
        auto it = reMarca.globalMatch(l);
        while (it.hasNext()) {
            const QString m = it.next().captured(0);
            if (!marcas.contains(m))
                marcas << m;
        }
    }
    QStringList saida;
    const QStringList linhas = ArquivoFormatoTXT.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString linha : linhas) {
        // A line still equal to its layout received no value and is dropped, such as E03 when only
        // the CNPJ of E02 was given. Lines without markers, such as "M|", are kept. The comparison
        // needs the group id, so that is cut off only further down.
        if (linha.contains(kMarca) && LayoutArquivoTXT.contains(linha))
            continue;
        const int p = linha.indexOf(QLatin1String("^ID^"), 1);
        if (p >= 1)
            linha.replace(p, 4, chave);
        for (const QString &m : std::as_const(marcas)) {
            const int q = linha.indexOf(m);
            // An unfilled marker shrinks to its bar, which keeps the later columns in position.
            if (q >= 0)
                linha.replace(q, m.size(), QStringLiteral("|"));
        }
        const int gt = linha.indexOf(QLatin1Char('>'));
        if (gt >= 0)
            linha = linha.mid(gt + 1).trimmed();
        const int bar = linha.indexOf(QLatin1Char('|'));
        QString reg = bar >= 0 ? linha.left(bar) : linha;
        // The layout text is in capitals, so the suffix letter is restored here: "C02A" becomes
        // "C02a". Names of two characters, such as ZA, keep their capitals.
        if (reg.size() >= 3 && reg != QLatin1String("NOTA FISCAL") && EhLetra(reg.back())) {
            reg.back() = reg.back().toLower();
            linha = reg + (bar >= 0 ? linha.mid(bar) : QString());
        }
        saida << linha;
    }
    ArquivoFormatoTXT = saida.isEmpty() ? QString() : saida.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace nfe
