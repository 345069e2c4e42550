/*
 * Turns a saved portal page into an NF-e XML file belonging to the expected key.
 * ConvertePaginaPortal reads the page, has LinhasDaPagina reduce it to text lines, passes them to
 * the converter and checks the key in the produced file's name before giving that file its final
 * name. ChaveDigitadaValida supplies a key in the digits-only form that this comparison needs.
 */
#include "purchasing/documento/PaginaPortal.h"

#include "nfe_xml/ConverteHtmlNFe.h"
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/nfTipos.h"

#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
constexpr qint64 kTamanhoMaximoPagina = 10 * 1024 * 1024;
}  // namespace

QString StripHTML(const QString &texto)
{
    QString t = texto;
    // The search resumes at i without advancing, because the removal moves the following text into
    // that position.
    for (int i = t.indexOf(u'<'); i >= 0; i = t.indexOf(u'<', i)) {
        const int f = t.indexOf(u'>', i);
        t.remove(i, f < 0 ? t.size() - i : f - i + 1);
    }
    return t;
}

QStringList LinhasDaPagina(const QString &pagina)
{
    // Tags go before the split, so a tag spread over several lines disappears together with its
    // line breaks.
    QString t = StripHTML(pagina);
    static const QRegularExpression nbsp(QStringLiteral("&nbsp;"), QRegularExpression::CaseInsensitiveOption);
    t.remove(nbsp);
    QStringList linhas = t.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < linhas.size() - 1;) {
        const QString &l = linhas[i];
        if (l.trimmed().isEmpty() || l.contains(QLatin1String("function")) || l.contains(QLatin1String("document")) ||
            l.contains(u'{') || l.contains(u'}'))
            linhas.removeAt(i);
        else
            ++i;
    }
    return linhas;
}

QString ChaveDigitadaValida(const QString &digitado)
{
    const QString chave = soNumero(digitado);
    return nfe::ValidaIdNFe(QStringLiteral("NFe") + chave) ? chave : QString();
}

QString ConvertePaginaPortal(const QString &arquivoPagina, const QString &chave, const QString &pastaTemp)
{
    const QFileInfo info(arquivoPagina);
    if (!info.isFile()) MsgAlertaAborta(S("Arquivo da página não encontrado:\n") + arquivoPagina);
    // The size is checked before readAll brings the whole file into memory.
    if (info.size() > kTamanhoMaximoPagina)
        MsgAlertaAborta(S("O arquivo informado é grande demais para uma página de consulta da NF-e."));
    QFile f(arquivoPagina);
    if (!f.open(QIODevice::ReadOnly)) MsgAlertaAborta(S("Não foi possível ler o arquivo da página:\n") + arquivoPagina);
    const QByteArray bruto = f.readAll();
    f.close();
    // pages are saved in UTF-8 or, by older browsers, in Latin-1
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString pagina = utf8(bruto);
    if (utf8.hasError()) pagina = QString::fromLatin1(bruto);

    const QStringList linhas = LinhasDaPagina(pagina);
    const QDir pasta(pastaTemp);
    {
        // Failing to open nf.txt does not stop the conversion, which works from the lines in
        // memory.
        QFile txt(pasta.filePath(QStringLiteral("nf.txt")));
        if (txt.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&txt);
            out.setEncoding(QStringConverter::Utf8);
            for (const QString &l : linhas) out << l << "\r\n";
        }
    }
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    QString arquivo;
    try {
        nfe::ConverteHtmlNFeParaXml(texto, arquivo, pastaTemp);
    } catch (const nfe::ENFeErro &e) {
        MsgAlertaAborta(S("A página informada não pôde ser lida como uma NF-e:\n") + QString::fromUtf8(e.what()));
    }
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return QString();
    // The key is the digits before the first hyphen of the file name: "NFe123-x.xml" gives "123".
    const QString chavePagina = soNumero(QFileInfo(arquivo).fileName().section(u'-', 0, 0));
    if (chavePagina != chave) {
        QFile::remove(arquivo);
        MsgAlertaAborta(S("A página informada é de outra NF-e (chave ") + chavePagina + S(") e não da chave ") + chave + u'.');
    }
    const QString destino = pasta.filePath(QStringLiteral("nf.xml"));
    // QFile::rename does not overwrite, so an older nf.xml must go first; it survives until the
    // new page has passed the key check.
    QFile::remove(destino);
    if (!QFile::rename(arquivo, destino)) return QString();
    return QFileInfo::exists(destino) ? destino : QString();
}
