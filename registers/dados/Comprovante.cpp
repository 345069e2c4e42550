/*
 * Holds one receipt at a time as a list of text lines and sends it to the printer as ESC/POS
 * bytes. The settings, the lines and the number of copies are shared by the functions here.
 * CarregaConfigImpressora has to come first, since it supplies the heading and the spool.
 * AbreComprovante then starts the receipt, the text functions add lines, FechaComprovante adds the
 * operator and EmiteComprovante sends the copies, after which CortaPapelComprovante cuts the last
 * one.
 */
#include "registers/dados/Comprovante.h"

#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/core/Documentos.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>

namespace {

ConfigImpressoraComprovante impressora;
ConfigBalanca balanca;
QStringList linhas;
int copias = 1;

const QByteArray inicializa("\x1b\x40", 2);             // ESC @
// The length is given because the command ends in a zero byte, where a plain C string would stop.
const QByteArray paginaCodigo("\x1b\x74\x00", 3);       // ESC t 0: the printer's base characters
const QByteArray avanca("\x1b\x64\x04", 3);             // ESC d 4: feed past the cutter
const QByteArray corta("\x1d\x56\x01", 3);              // GS V 1: partial cut

// The printer's base character set holds no accents: letters lose them,
// anything else outside ASCII becomes "?".
QByteArray paraImpressora(const QString &texto)
{
    QByteArray r;
    // Form D splits a letter from its accent: "ç" becomes "c" plus a cedilla mark, and the loop
    // drops the mark.
    const QString d = texto.normalized(QString::NormalizationForm_D);
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const ushort u = c.unicode();
        // Form D leaves the ordinal signs º and ª whole, so without these two cases "nº" would
        // print as "n?".
        if (u == 0x00BA)
            r += 'o';
        else if (u == 0x00AA)
            r += 'a';
        else if (u >= 0x20 && u < 0x7F)
            r += char(u);
        else
            r += '?';
    }
    return r;
}

QString centralizado(const QString &t)
{
    // Cutting first keeps the padding from going negative. A text 11 columns short of the width
    // gets 5 spaces.
    const QString s = t.trimmed().left(ColunasComprovante);
    return QString((ColunasComprovante - s.size()) / 2, u' ') + s;
}

bool liga(const QString &v) { return v.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

bool envia(const QByteArray &bytes)
{
    if (!impressora.Configurada())
        return false;
    QFile f(impressora.spool);
    // Append mode adds one job after another when the spool is an ordinary file, which plain write
    // mode would empty. A short write counts as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size()) {
        MsgAlerta(QStringLiteral("Não foi possível enviar o comprovante para a impressora \"%1\".").arg(impressora.spool));
        return false;
    }
    return true;
}

}  // namespace

QString ArquivoPrnConf() { return QDir(DiretorioAplicacao()).filePath(QStringLiteral("prn_conf.ini")); }

void CarregaConfigImpressora(bool segundoSpool)
{
    const IniFile ini = IniFile::carrega(ArquivoPrnConf());
    const QString s = QStringLiteral("PDV");
    // Starts from a fresh value, because the heading lines below are appended and would be doubled
    // by a second load.
    impressora = ConfigImpressoraComprovante();
    impressora.modoImp = ini.valor(s, QStringLiteral("MODOIMP")).trimmed();
    impressora.velocidade = ini.valor(s, QStringLiteral("ECF_Velocidade")).trimmed().toInt();
    impressora.impressora = ini.valor(s, QStringLiteral("ECF_IMPRESSORA")).trimmed();
    impressora.spool = NormalizaCaminho(ini.valor(s, segundoSpool ? QStringLiteral("ECF_SPOOL2") : QStringLiteral("ECF_SPOOL")));
    impressora.guilhotina = liga(ini.valor(s, QStringLiteral("Ecf_Guilhotina")));
    impressora.gaveta = liga(ini.valor(s, QStringLiteral("Ecf_Gaveta")));
    impressora.modelo = ini.valor(s, QStringLiteral("Ecf_Modelo")).trimmed();

    const tContribuinte::Dados &f = SessaoAtual().contribuinte.dados();
    // The trade name comes first, then the company name, and the session's name only when both are
    // blank.
    const QString nome = !f.fantasia.trimmed().isEmpty() ? f.fantasia : !f.razaoSocial.trimmed().isEmpty()
                                                                            ? f.razaoSocial
                                                                            : SessaoAtual().nomeEmpresa;
    const QString cnpj = f.cnpj.trimmed().isEmpty() ? SessaoAtual().cnpjEmpresa : f.cnpj;
    if (!nome.trimmed().isEmpty())
        impressora.cabecalho << nome.trimmed();
    if (!cnpj.trimmed().isEmpty())
        impressora.cabecalho << QStringLiteral("CNPJ: ") + FormataCpfCnpj(cnpj);
    // "Rua A", "10" and "Centro" give "Rua A, 10 - Centro"; a missing number or district takes its
    // separator with it.
    QString endereco = f.endereco.trimmed();
    if (!f.numero.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + f.numero.trimmed();
    if (!f.bairro.trimmed().isEmpty())
        endereco += QStringLiteral(" - ") + f.bairro.trimmed();
    if (!endereco.trimmed().isEmpty())
        impressora.cabecalho << endereco.trimmed();
    QString cidade = f.cidade.trimmed();
    if (!f.uf.trimmed().isEmpty())
        cidade += (cidade.isEmpty() ? QString() : QStringLiteral(" - ")) + f.uf.trimmed();
    if (!f.fone.trimmed().isEmpty())
        cidade += (cidade.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("Fone: ") + f.fone.trimmed();
    if (!cidade.isEmpty())
        impressora.cabecalho << cidade;
}

const ConfigImpressoraComprovante &ConfigComprovante() { return impressora; }

void CarregaConfigBalanca()
{
    const IniFile ini = IniFile::carrega(ArquivoPrnConf());
    const QString s = QStringLiteral("PDV");
    balanca = ConfigBalanca();
    balanca.balanca = ini.valor(s, QStringLiteral("balanca")).trimmed();
    balanca.metodo = ini.valor(s, QStringLiteral("BALANCADLL")).trimmed();
    balanca.porta = ini.valor(s, QStringLiteral("PortaBalanca")).trimmed();
    const int bps = ini.valor(s, QStringLiteral("BitsSegundoBalanca")).trimmed().toInt();
    // A missing or unreadable speed converts to 0 and, like 19200, falls back to 4800.
    balanca.bitsSegundo = (bps == 2400 || bps == 4800 || bps == 9600) ? bps : 4800;
    balanca.bitsDados = ini.valor(s, QStringLiteral("BitsDadosBalanca")).trimmed().toInt();
    balanca.paridade = ini.valor(s, QStringLiteral("ParidadeBalanca")).trimmed();
    balanca.decimais = ini.valor(s, QStringLiteral("NDecimaisBalanca")).trimmed().toInt();
    const ValoresIniciais::LayoutGrade &g = SessaoAtual().inicio.grade;
    balanca.codInicial = g.item1;
    balanca.tamanhoItem = g.item2;
}

const ConfigBalanca &ConfigDaBalanca() { return balanca; }

void AbreComprovante(const QString &titulo, int n)
{
    linhas.clear();
    copias = n < 1 ? 1 : n;
    for (const QString &c : impressora.cabecalho)
        linhas << centralizado(c);
    ImprimeLinhaSeparadora(u'-');
    linhas << centralizado(titulo);
    ImprimeLinhaSeparadora(u'-');
}

void ImprimeTextoComprovante(const QString &texto)
{
    QString t = texto;
    // A tab would count as one character but print wider, which would upset the column count
    // below.
    t.replace(u'\t', u' ');
    // Blank text is kept as one empty line; for an empty string the loop below would add nothing.
    if (t.trimmed().isEmpty()) {
        linhas << QString();
        return;
    }
    // Long text is cut at the exact width, even in the middle of a word.
    while (!t.isEmpty()) {
        linhas << t.left(ColunasComprovante);
        t = t.mid(ColunasComprovante);
    }
}

void ImprimeLinhaSeparadora(QChar caractere) { linhas << QString(ColunasComprovante, caractere); }

void FechaComprovante(const QString &operador)
{
    ImprimeLinhaSeparadora(u'-');
    ImprimeTextoComprovante(QStringLiteral("Operador: ") + operador.trimmed());
}

QStringList LinhasComprovante() { return linhas; }

QByteArray BytesComprovante()
{
    // ESC @ resets the printer, so it has to come before the choice of character set.
    QByteArray r = inicializa + paginaCodigo;
    for (const QString &l : linhas)
        r += paraImpressora(l) + '\n';
    return r;
}

bool EmiteComprovante()
{
    if (!impressora.Configurada())
        return false;
    QByteArray tudo;
    const QByteArray uma = BytesComprovante();
    // With three copies, the first two are each followed by a feed and, if there is a cutter, a
    // cut; the third ends with its text. All copies go out in a single write.
    for (int i = 0; i < copias; ++i) {
        tudo += uma;
        // every copy but the last is cut here; the caller cuts the last one
        if (i + 1 < copias)
            tudo += avanca + (impressora.guilhotina ? corta : QByteArray());
    }
    return envia(tudo);
}

void CortaPapelComprovante()
{
    // Without a cutter nothing is sent, not even the feed.
    if (!impressora.Configurada() || !impressora.guilhotina)
        return;
    envia(avanca + corta);
}
