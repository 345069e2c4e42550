// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sped/Sped.h"

#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>

namespace {

// First end date of each layout version, newest first; a version without
// `escrito` is one this program does not write (no published table of it
// was at hand).
struct Versao
{
    QDate desde;
    const char *codVer;
    bool escrito = true;
};

// Must stay newest first: the look-up takes the first entry that starts on or before the period's
// end, and MotivoSemLeiauteSped reads the entry before a version as the one that followed it.
const Versao VersoesFiscal[] = {
    {QDate(2026, 1, 1), "020"}, {QDate(2025, 1, 1), "019"}, {QDate(2024, 1, 1), "018", false}, {QDate(2023, 1, 1), "017"},
    {QDate(2022, 1, 1), "016"}, {QDate(2021, 1, 1), "015"}, {QDate(2020, 1, 1), "014"}, {QDate(2019, 1, 1), "013"},
    {QDate(2018, 1, 1), "012"}, {QDate(2017, 1, 1), "011"}, {QDate(2016, 1, 1), "010"}, {QDate(2015, 1, 1), "009"},
    {QDate(2014, 1, 1), "008"}, {QDate(2013, 1, 1), "007"}, {QDate(2012, 7, 1), "006"}, {QDate(2012, 1, 1), "005"},
    {QDate(2011, 1, 1), "004"},
};
const char *const VersaoFiscalAntiga = "003";
// The SPED Fiscal layouts are yearly: the newest one above covers 2026 only.
const QDate FimUltimoLeiauteFiscal(2026, 12, 31);

// The newest EFD-Contribuições layout has no end date.
const Versao VersoesContribuicoes[] = {
    {QDate(2020, 1, 1), "006"},
    {QDate(2019, 1, 1), "005"},
    {QDate(2018, 6, 1), "004"},
    {QDate(2012, 7, 1), "003"},
};
const char *const VersaoContribuicoesAntiga = "002";

// Null has two meanings: a period older than the oldest entry or, for SPED Fiscal, one past the
// newest layout. Callers test FimUltimoLeiauteFiscal themselves to tell them apart.
const Versao *VersaoDoPeriodo(bool contribuicoes, const QDate &fim)
{
    if (contribuicoes) {
        for (const Versao &v : VersoesContribuicoes)
            if (fim >= v.desde) return &v;
        return nullptr;
    }
    if (fim > FimUltimoLeiauteFiscal) return nullptr;
    for (const Versao &v : VersoesFiscal)
        if (fim >= v.desde) return &v;
    return nullptr;
}

QString MesAno(const QDate &d)
{
    return d.toString(QStringLiteral("MM/yyyy"));
}

const QString MsgSemLeiaute = QStringLiteral("Leiaute do arquivo não disponível para o período informado.");

// Record ids frequent enough that only the form's label follows them.
bool Frequente(QStringView id)
{
    static const char *const ids[] = {"0200", "H010", "C100", "C170", "C190", "C400",
                                      "C420", "C460", "C470", "C481", "C485", "C490"};
    for (const char *f : ids)
        if (id == QLatin1String(f)) return true;
    return false;
}

const QString MsgArquivo = QStringLiteral(
    "Não foi possível gerar o arquivo que receberá as informações.\nPressione \"OK\" e tente novamente.");

} // namespace

QString CodVerSped(bool contribuicoes, const QDate &fim)
{
    const Versao *v = VersaoDoPeriodo(contribuicoes, fim);
    // A SPED Fiscal period ending 30/06/2024 finds "018", which is not written, and gives an empty
    // text; one ending 31/08/2012 gives "006"; one ending in 2010 finds no entry and falls to the
    // oldest version below.
    if (v) return v->escrito ? QString::fromLatin1(v->codVer) : QString();
    if (!contribuicoes && fim > FimUltimoLeiauteFiscal) return {};
    return QString::fromLatin1(contribuicoes ? VersaoContribuicoesAntiga : VersaoFiscalAntiga);
}

QString MotivoSemLeiauteSped(bool contribuicoes, const QDate &fim)
{
    if (!contribuicoes && fim > FimUltimoLeiauteFiscal)
        return MsgSemLeiaute + QStringLiteral("\nO programa conhece os leiautes do SPED Fiscal até o período ") +
               MesAno(FimUltimoLeiauteFiscal) + u'.';
    const Versao *v = VersaoDoPeriodo(contribuicoes, fim);
    // Null can now only mean a period before the table, which has its own old version, so there is
    // no reason to report. Past this point v lies in VersoesFiscal, since the EFD-Contribuições
    // entries are all written; the pointer step to the next version relies on that.
    if (!v || v->escrito) return {};
    // the period of the missing version runs up to the start of the next one
    const Versao *seguinte = v == std::begin(VersoesFiscal) ? nullptr : v - 1;
    // For "018" the next version starts on 01/01/2025, so the message names the periods 01/2024 to
    // 12/2024.
    const QDate ate = seguinte ? seguinte->desde.addDays(-1) : FimUltimoLeiauteFiscal;
    return MsgSemLeiaute + QStringLiteral("\nO leiaute ") + QLatin1String(v->codVer) + QStringLiteral(" do SPED Fiscal (períodos de ") +
           MesAno(v->desde) + QStringLiteral(" a ") + MesAno(ate) + QStringLiteral(") não é gerado por este programa.");
}

void ValidaPeriodoSped(bool contribuicoes, const QDate &inicio, const QDate &fim)
{
    if (inicio > QDate::currentDate()) Aviso(QStringLiteral("Data inicial não pode ser maior que data atual."));
    if (inicio > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    const QString motivo = MotivoSemLeiauteSped(contribuicoes, fim);
    if (!motivo.isEmpty()) Aviso(motivo);
}

tSpedArquivo::~tSpedArquivo()
{
    // After Conclui there is no open file and this does nothing; in a run that ended early it
    // drops the temporary file.
    Descarta();
}

void tSpedArquivo::Abre(const QString &caminho)
{
    // Lets one object serve several runs: an output still open is dropped, and the buffer, the
    // tally and the counters start from zero.
    Descarta();
    caminho_ = caminho.trimmed();
    linhas_.clear();
    grade_.clear();
    contadores_.fill(0);
    gravadas_ = descargas_ = 0;
    fim_ = false;
    if (caminho_.isEmpty()) Aviso(MsgArquivo);
    arquivo_ = std::make_unique<QSaveFile>(caminho_);
    // With the fallback on, QSaveFile would write straight over the chosen file where it cannot
    // create a temporary one, and a stopped run would lose the previous file.
    arquivo_->setDirectWriteFallback(false);
    if (!arquivo_->open(QIODevice::WriteOnly)) {
        // Released before the message, so that a later flush finds no file and stops instead of
        // writing to a device that never opened.
        arquivo_.reset();
        Aviso(MsgArquivo);
    }
}

void tSpedArquivo::Conclui()
{
    if (!arquivo_) Aviso(MsgArquivo);
    // The last lines, fewer than a full buffer, are still in memory here and must reach the file
    // before it takes its name.
    limpaListaEmArquivo();
    const bool ok = arquivo_->commit();
    arquivo_.reset();
    if (!ok)
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(caminho_) + QStringLiteral("."));
}

void tSpedArquivo::Descarta()
{
    if (!arquivo_) return;
    arquivo_->cancelWriting();
    arquivo_.reset();
}

QString tSpedArquivo::arquivoTemporario() const
{
    // QSaveFile keeps its temporary file open under a name of its own
    return arquivo_ ? arquivo_->fileName() : QString();
}

// For example "0200|12 | a#b" becomes "|0200|12|ab|". An empty line and a single bar both become
// "||", so the result has at least two characters, which RetiraLinha relies on.
QString tSpedArquivo::Normaliza(const QString &linha)
{
    // a line with no "#" and no blank (most of them: codes and amounts) only
    // takes the bars it lacks at its ends
    bool limpa = true;
    for (const QChar c : linha) {
        const char16_t u = c.unicode();
        if (u <= u' ' || u == u'#' || (u >= 0x80 && c.isSpace())) {
            limpa = false;
            break;
        }
    }
    if (limpa) {
        const bool abre = !linha.isEmpty() && linha.front() == u'|';
        const bool fecha = abre && linha.size() >= 2 && linha.back() == u'|';
        if (abre && fecha) return linha;
        QString r;
        r.reserve(linha.size() + 2);
        if (!abre) r.append(u'|');
        r.append(linha);
        if (r.size() < 2 || r.back() != u'|') r.append(u'|');
        return r;
    }
    // blanks beside a bar go, however many; "#" goes everywhere. Written in
    // one buffer with room for a bar on each side.
    QString r(linha.size() + 2, Qt::Uninitialized);
    // The text starts one place into the buffer, so a missing opening bar can be put in front
    // without moving the rest.
    QChar *const base = r.data();
    QChar *o = base + 1;
    // Stays set across a "#", which is skipped before it is looked at, so the blank in "|# x" goes
    // too.
    bool aposBarra = false;
    for (const QChar c : linha) {
        if (c == u'#') continue;
        if (c == u'|') {
            while (o > base + 1 && o[-1] == u' ') --o;
            *o++ = c;
            aposBarra = true;
        } else if (c == u' ' && aposBarra) {
            continue;
        } else {
            *o++ = c;
            aposBarra = false;
        }
    }
    // trimmed, then a bar at each end when missing
    QChar *b = base + 1, *e = o;
    while (b < e && b->isSpace()) ++b;
    while (e > b && e[-1].isSpace()) --e;
    if (b == e || *b != u'|') *--b = u'|';
    if (e - b < 2 || e[-1] != u'|') {
        if (e == base + r.size()) {
            // the line filled the buffer: no room left for the closing bar
            QString t(b, e - b);
            t.append(u'|');
            return t;
        }
        *e++ = u'|';
    }
    if (b == base) {
        r.truncate(e - base);
        return r;
    }
    return QString(b, e - b);
}

QString tSpedArquivo::fData(const QDate &data)
{
    int a = 0, m = 0, d = 0;
    data.getDate(&a, &m, &d);
    // An invalid date gives an empty text, that is, an empty field; years without four digits are
    // left to Qt.
    if (!data.isValid() || a < 1000 || a > 9999) return data.toString(QStringLiteral("ddMMyyyy"));
    // 05/03/2024 becomes "05032024", digit by digit.
    const char16_t t[8] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), char16_t(u'0' + m / 10), char16_t(u'0' + m % 10),
                           char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10), char16_t(u'0' + a % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 8);
}

QString tSpedArquivo::fStr(const QString &texto)
{
    QString r = texto;
    // A bar inside a text would start a new field and shift the ones after it, so "A|B" goes out
    // as "A B".
    r.replace(u'|', u' ');
    return r.trimmed();
}

QString tSpedArquivo::fValor(Currency valor, int casas)
{
    QString r(22 + qMax(casas, 0), Qt::Uninitialized);
    QChar *o = r.data();
    EscreveValor(valor, casas, o);
    r.truncate(o - r.constData());
    return r;
}

void tSpedArquivo::EscreveValor(Currency valor, int casas, QChar *&saida)
{
    // the amount rounded to its places (up to four; zeros beyond), with the
    // decimal comma
    casas = qMax(casas, 0);
    // The amount supplies four decimals at most; with five places, 2.5 is written as "2,5000" and
    // one more zero.
    const int exatas = qMin(casas, 4);
    char b[24];
    for (const char *c = valor.toDecimalChars(exatas, b); c != b + sizeof b; ++c)
        *saida++ = QChar(char16_t(*c == '.' ? u',' : char16_t(*c)));
    for (int z = exatas; z < casas; ++z) *saida++ = u'0';
}

int tSpedArquivo::indiceBloco(QChar bloco)
{
    // The position found here also indexes contadores_, so a letter added to Blocos needs one more
    // place in that array, which now has 15 for 15 letters.
    for (int i = 0; Blocos[i]; ++i)
        if (bloco == QLatin1Char(Blocos[i])) return i;
    return -1;
}

int tSpedArquivo::contadorBloco(QChar bloco) const
{
    const int i = indiceBloco(bloco);
    return i < 0 ? 0 : contadores_[size_t(i)];
}

void tSpedArquivo::status(const QString &id)
{
    if (!aoStatus) return;
    if (Frequente(id))
        aoStatus(QStringLiteral("Processando registro ") + id + QStringLiteral(" :: ") + id + QStringLiteral(" ..."), false);
    else
        aoStatus(QStringLiteral("Processando registro ") + id + QStringLiteral(" :: ") + QString::number(totalLinhas()) +
                     QStringLiteral(" linha(s) ..."),
                 true);
}

void tSpedArquivo::w(const QString &linha, int posicao)
{
    QString l = Normaliza(linha);
    // The line now starts with a bar, so the id is the four characters after it: "C100" in
    // "|C100|0|".
    const QStringView id = QStringView(l).mid(1, 4);
    if (aoStatus) status(id.toString());
    const int b = id.isEmpty() ? -1 : indiceBloco(id.front());
    // Must stop before the counter is touched, as b would index outside the array.
    if (b < 0) Aviso(QStringLiteral("Registro de bloco desconhecido: \n") + l);
    ++contadores_[size_t(b)];
    // The position counts within the buffer, not the file; after a flush it starts again from
    // zero, and one out of range appends.
    if (posicao < 0 || posicao >= linhas_.size())
        linhas_.append(std::move(l));
    else
        linhas_.insert(posicao, std::move(l));
    if (linhas_.size() >= 1000 || fim_) limpaListaEmArquivo();
}

void tSpedArquivo::RetiraLinha(int posicao)
{
    if (posicao < 0 || posicao >= linhas_.size()) return;
    // Just the block counter goes down: the tally per record is made when lines are written, so a
    // buffered line is not in it yet.
    const int b = indiceBloco(linhas_.at(posicao).at(1));
    if (b >= 0) --contadores_[size_t(b)];
    linhas_.removeAt(posicao);
}

void tSpedArquivo::limpaListaEmArquivo()
{
    if (linhas_.isEmpty()) return;
    if (!arquivo_) Aviso(MsgArquivo);
    qsizetype tamanho = 0;
    for (const QString &l : std::as_const(linhas_)) tamanho += l.size() + 2;
    QString texto;
    texto.reserve(tamanho);
    // runs of one record id are tallied with one look-up
    QStringView anterior;
    int *contagem = nullptr;
    for (const QString &l : std::as_const(linhas_)) {
        texto.append(l);
        texto.append(QLatin1String("\r\n", 2));
        const QStringView id = QStringView(l).mid(1, 4);
        // The view points into the buffered lines, which stay alive until the buffer is cleared at
        // the end.
        if (!contagem || id != anterior) {
            contagem = &grade_[id.toString()];
            anterior = id;
        }
        ++*contagem;
    }
    const QByteArray bytes = texto.toLatin1();
    // On a short write the run stops with the lines still buffered and not added to the written
    // total.
    if (arquivo_->write(bytes) != bytes.size())
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(caminho_) + QStringLiteral("."));
    gravadas_ += int(linhas_.size());
    ++descargas_;
    linhas_.clear();
}

void tSpedArquivo::p9999()
{
    // Flushed with the lines before it, so 9001 is in the tally and gets its own 9900. From then
    // on w writes at once, which keeps the tally and totals current. Records of other blocks must
    // all have been handed over by now.
    w(QStringLiteral("9001|0|"));
    fim_ = true;
    limpaListaEmArquivo();
    // the tally grows while block 9 is written: its rows are taken first
    const QMap<QString, int> registros = grade_;
    for (auto it = registros.cbegin(); it != registros.cend(); ++it)
        w(QStringLiteral("9900|") + it.key() + u'|' + QString::number(it.value()));
    // One 9900 per id in the tally plus the three written here: 40 ids give 43.
    w(QStringLiteral("9900|9900|") + QString::number(registros.size() + 3));
    w(QStringLiteral("9900|9990|1"));
    w(QStringLiteral("9900|9999|1"));
    // The block so far plus this line and 9999: with 40 ids, 9001 and 43 lines of 9900 make 44, so
    // 46 is written.
    w(QStringLiteral("9990|") + QString::number(contadorBloco(u'9') + 2));
    // The total already includes 9990; the one added is this line itself.
    w(QStringLiteral("9999|") + QString::number(totalLinhas() + 1));
}
