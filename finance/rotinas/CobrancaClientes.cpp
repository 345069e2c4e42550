/*
 * Keeps the collection set of a branch as the `cobranca` flag on its receivables, and turns that
 * set into screen rows, totals and RTF letters. The database holds the set: one function clears
 * and marks it, another takes a customer out, and the others read it by customer and branch. For
 * letters, the template is read and flattened to one line, the tags are replaced per customer, the
 * bodies are joined under the first letter's header, and the result is written and handed to a
 * program. The late charge is worked out afresh on the given day by one shared function, so the
 * screen and the letters use the same rule.
 */
#include "finance/rotinas/CobrancaClientes.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "stock/posting/Coletor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Shared condition for queries on receivables in collection. It expects `receber` under the alias
// r, and whoever appends it must also bind the branch as :f.
const QString kEmCobranca = QStringLiteral("r.posicao = 'AB' AND r.cobranca = '1' AND r.valorab > 0 AND r.codfil = :f");

// Holds the handler that replaces the editor. It is returned by reference so that the setter and
// GerarCartasCobranca work on the same object; it stays empty until one is installed.
std::function<void(const QString &)> &abreCartas()
{
    static std::function<void(const QString &)> f;
    return f;
}

// Pads on the left only: a text longer than the width is kept whole, so a very large amount widens
// its column instead of losing digits.
QString direita(const QString &t, int largura) { return t.rightJustified(largura, QLatin1Char(' ')); }
QString dataCurta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Where the letter's body begins: after "{\rtf1" and the header's control
// words and groups (fonts, colours, styles, information), at the first
// paragraph mark or plain text of the document's own level.
int inicioDoCorpo(const QString &t)
{
    // The -1 tells MontaCartasCobranca to use the whole text as the body.
    if (!t.startsWith(QLatin1String("{\\rtf"))) return -1;
    // Starts past the opening brace of the document; otherwise the group skipping below would
    // swallow the whole document as one header group.
    int i = 1;
    while (i < t.size()) {
        const QChar c = t[i];
        // Skips a whole group with those nested in it, as in {\fonttbl{\f0 Arial;}}: the level
        // goes 1, 2, 1, 0, and the scan goes on after the last brace.
        if (c == QLatin1Char('{')) {
            int nivel = 0;
            for (; i < t.size(); ++i) {
                // The character after a backslash is passed over, so an escaped \{ or \} does not
                // change the level.
                if (t[i] == QLatin1Char('\\')) { ++i; continue; }
                if (t[i] == QLatin1Char('{')) ++nivel;
                if (t[i] == QLatin1Char('}') && --nivel == 0) { ++i; break; }
            }
            continue;
        }
        // A control word is read as letters, an optional number and one optional space. In
        // {\rtf1\ansi{\fonttbl...}\pard Text the words \rtf1 and \ansi and the group are passed
        // over, and the index of \pard is returned.
        if (c == QLatin1Char('\\')) {
            int j = i + 1;
            while (j < t.size() && t[j].isLetter()) ++j;
            // An empty word means that the backslash is followed by something other than a letter,
            // such as the escape \'e9. That already counts as text, so the body starts there.
            const QString palavra = t.mid(i + 1, j - i - 1);
            if (palavra == QLatin1String("pard") || palavra == QLatin1String("par") || palavra == QLatin1String("sectd") ||
                palavra.isEmpty())
                return i;
            while (j < t.size() && (t[j].isDigit() || t[j] == QLatin1Char('-'))) ++j;
            // One space after a control word is its delimiter, not text, and goes with the word.
            if (j < t.size() && t[j] == QLatin1Char(' ')) ++j;
            i = j;
            continue;
        }
        // White space between header parts is not body text; GerarCartasCobranca puts such spaces
        // where the template had line breaks.
        if (c.isSpace()) { ++i; continue; }
        return i;
    }
    return -1;
}

// One line of the letter's debt table. `aberto` is the open value (valorab), not the original
// value of the receivable.
struct Debito
{
    QString docto, parcela;
    QDate emissao, vencto;
    Currency aberto;
};

// Reads the customer's debts into memory, earliest due date first; the final sort by codigo keeps
// the order fixed when dates are equal. The list is empty when the customer has nothing in
// collection.
QList<Debito> debitos(int cliente, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.parcela, r.emissao, r.vencto, r.valorab FROM receber r WHERE r.resp = :c AND ") +
                     kEmCobranca + QStringLiteral(" ORDER BY r.vencto, r.emissao, r.codigo"),
                 {{QStringLiteral("c"), cliente}, {QStringLiteral("f"), filial}}, &q);
    QList<Debito> l;
    for (q.First(); !q.Eof(); q.Next())
        l.append({q.FieldByName(QStringLiteral("docto")).AsString().trimmed(), q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("emissao")).AsDate(), q.FieldByName(QStringLiteral("vencto")).AsDate(),
                  q.FieldByName(QStringLiteral("valorab")).AsCurrency()});
    return l;
}

}  // namespace

// Grace days, interest and fine come from the configuration at the time of the call, so changing
// them changes the charge on later screens and letters; no charge is stored here.
Currency AcrescimoCobranca(const QDate &base, Currency valor, const QDate &hoje)
{
    return CalculaAcrescimo(tConfig::RECCARENCIA(), valor, tConfig::RECJUROS(), tConfig::RECMULTA(), base, hoje);
}

int GerarRegistroCobranca(int filial, const QDate &d1, const QDate &d2, int portador)
{
    // The steps below rely on these checks not returning after a failure: the period must be valid
    // and in order before the old set is cleared.
    if (!d1.isValid() || !d2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o período."));
    if (d1 > d2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    TransacaoSql t;
    // Must come before the marking, or the new marks would be cleared too. Receivables set to '0'
    // by RetiraClienteCobranca are left as they are here, but the next update marks them again if
    // they match the period.
    SQL_Executa(QStringLiteral("UPDATE receber SET cobranca = NULL WHERE codfil = :f AND cobranca = '1'"), {{QStringLiteral("f"), filial}});
    QString sql = QStringLiteral("UPDATE receber SET cobranca = '1' WHERE codfil = :f AND posicao = 'AB' AND vencto BETWEEN :d1 AND :d2");
    // The last day runs to 23:59:59 so that due dates stored with a time still count: a period of
    // 1 to 31 March covers 01/03 00:00:00 to 31/03 23:59:59.
    ParametrosSql p{{QStringLiteral("f"), filial}, {QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
                    {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    // Extends the WHERE clause and its parameters together, so it has to stand between building
    // the statement and running it.
    FiltroCodigo(sql, p, u"portador", u"p", portador);
    // Counts only the receivables marked now, not those cleared above.
    const int n = SQL_Executa(sql, p);
    t.Confirma();
    return n;
}

// Returns only the text. The branch parameter is appended to the caller's list, which must be
// passed along when the query is run. The inner join leaves out receivables whose customer is not
// in `cliente`.
QString SqlClientesCobranca(int filial, QList<QPair<QString, QVariant>> &p)
{
    p.append({QStringLiteral("f"), filial});
    return QStringLiteral("SELECT r.resp, c.nome AS NOME, COUNT(*) AS Documentos, SUM(r.valorab) AS VALOR FROM receber r "
                          "JOIN cliente c ON c.codigo = r.resp WHERE ") +
           kEmCobranca + QStringLiteral(" GROUP BY r.resp, c.nome ORDER BY c.nome");
}

void RetiraClienteCobranca(int cliente, int filial)
{
    TransacaoSql t;
    // Writes '0' rather than NULL, which sets these rows apart from those cleared by a new
    // GerarRegistroCobranca. Readers of the set look for '1' only.
    SQL_Executa(QStringLiteral("UPDATE receber SET cobranca = '0' WHERE resp = :c AND codfil = :f AND cobranca = '1'"),
                {{QStringLiteral("c"), cliente}, {QStringLiteral("f"), filial}});
    t.Confirma();
}

// Reads into a local query first, because charge and total are calculated here and not in SQL,
// then loads the finished rows into `q`. When there is no row, `q` is left untouched.
bool DebitosCobranca(int cliente, int filial, TQuery *q, const QDate &hoje)
{
    TQuery d;
    // `nf` is the highest invoice number linked to the receivable's process, for the same customer
    // and with posicao 'F'. It is null when there is no such invoice, and the receivable is still
    // listed.
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.parcela, r.emissao, r.vencto, r.valor, r.valorab, r.taxa, r.dtstatus, "
                                "(SELECT MAX(n.numero) FROM fc_nfref f JOIN fc_nf n ON n.codigo = f.codnf WHERE f.codvnd = r.processo "
                                "AND n.posicao = 'F' AND n.resp = r.resp) AS nf FROM receber r "
                                "WHERE r.resp = :c AND r.codfil = :f AND r.cobranca = '1' ORDER BY r.vencto, r.codigo"),
                 {{QStringLiteral("c"), cliente}, {QStringLiteral("f"), filial}}, &d);
    if (d.IsEmpty()) return false;
    QList<QVector<QVariant>> linhas;
    for (d.First(); !d.Eof(); d.Next()) {
        const Currency aberto = d.FieldByName(QStringLiteral("valorab")).AsCurrency();
        const Currency taxa = d.FieldByName(QStringLiteral("taxa")).AsCurrency();
        // the letters' rule: the due date and the open value
        const Currency juros = AcrescimoCobranca(d.FieldByName(QStringLiteral("vencto")).AsDate(), aberto, hoje);
        // Total is the open value plus the charge, less `taxa`: 100.00 open, 5.00 of charge and
        // 2.00 of taxa give 103.00.
        linhas.append({d.FieldByName(QStringLiteral("docto")).AsString().trimmed(), d.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
                       d.FieldByName(QStringLiteral("emissao")).AsDate(), d.FieldByName(QStringLiteral("vencto")).AsDate(),
                       QVariant::fromValue(d.FieldByName(QStringLiteral("valor")).AsCurrency()), QVariant::fromValue(aberto),
                       QVariant::fromValue(juros), QVariant::fromValue(juros + aberto - taxa), d.FieldByName(QStringLiteral("nf")).Value(),
                       d.FieldByName(QStringLiteral("dtstatus")).Value()});
    }
    // Names, types and row values are matched by position, ten of each. A column added or moved in
    // one list must change in the same place in the other two.
    q->CarregaLinhas({QStringLiteral("docto"), QStringLiteral("parcela"), QStringLiteral("emissao"), QStringLiteral("vencto"),
                      QStringLiteral("valor"), QStringLiteral("valorab"), QStringLiteral("Juros"), QStringLiteral("Total"),
                      QStringLiteral("nf"), QStringLiteral("dtStatus")},
                     {TipoCampo::Texto, TipoCampo::Texto, TipoCampo::Data, TipoCampo::Data, TipoCampo::Moeda, TipoCampo::Moeda,
                      TipoCampo::Moeda, TipoCampo::Moeda, TipoCampo::Inteiro, TipoCampo::DataHora},
                     linhas);
    const std::pair<const char *, const char *> rotulos[] = {
        {"docto", "Documento"}, {"parcela", "Parc."}, {"emissao", "Emissão"}, {"vencto", "Vencimento"}, {"valor", "Valor"},
        {"valorab", "Aberto"}, {"Juros", "Multa/Juros"}, {"nf", "N.F. Vinculado"}};
    // The labels hold accented letters and are decoded as UTF-8; the column names are plain ASCII.
    // Total and dtStatus get no label here.
    for (const auto &[c, r] : rotulos) q->Propriedades(QString::fromLatin1(c)).displayLabel = QString::fromUtf8(r);
    return true;
}

// A SUM without GROUP BY gives one row even when nothing matches, with `v` null in that case.
Currency DebitoEmCobranca(int cliente, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(r.valorab) AS v FROM receber r WHERE r.resp = :c AND ") + kEmCobranca,
                 {{QStringLiteral("c"), cliente}, {QStringLiteral("f"), filial}}, &q);
    return q.FieldByName(QStringLiteral("v")).AsCurrency();
}

QList<tClienteCarta> ClientesEmCobranca(int filial)
{
    TQuery q;
    // EXISTS yields a customer once however many receivables are in collection, so nobody gets two
    // letters.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc FROM cliente c WHERE EXISTS (SELECT 1 FROM receber r "
                                "WHERE r.resp = c.codigo AND ") +
                     kEmCobranca + QStringLiteral(") ORDER BY c.nome"),
                 {{QStringLiteral("f"), filial}}, &q);
    QList<tClienteCarta> l;
    for (q.First(); !q.Eof(); q.Next())
        l.append({q.FieldByName(QStringLiteral("codigo")).AsInteger(), q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed()});
    return l;
}

// Works one UTF-16 unit at a time and yields pure ASCII, which lets the letters be written as
// Latin-1 without losing characters of the inserted data. Apply it once only, and never to text
// that already holds control words, since their backslashes would be escaped.
QString TextoRtf(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            r += QLatin1Char('\\');
            r += c;
        } else if (u == '\n') {
            // The space ends the control word; without it a following letter would be read as part
            // of \par.
            r += QStringLiteral("\\par ");
        } else if (u < 0x20) {
            // Other control characters, tab and carriage return included, are dropped, so a CR LF
            // pair gives a single paragraph mark.
            continue;
        } else if (u < 0x80) {
            r += c;
        } else if (u <= 0xFF) {
            // Two hexadecimal digits: "ã" (U+00E3) becomes \'e3.
            r += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
        } else {
            r += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return r;
}

// Lays out the table with spaces, so the columns line up only in a fixed-pitch font, which the
// template has to set around the tag. A docto of 9 characters gives a row of exactly 68, the width
// of the dashes.
QString TabelaDebitosRtf(int cliente, int filial, const QDate &hoje)
{
    const QString par = QStringLiteral("\\par ");
    const QString tracos(68, QLatin1Char('-'));
    QString t = TextoRtf(QStringLiteral("Documento     Emissão     Vencimento      Valor     Juros   Subtotal")) + par + tracos + par;
    Currency soma, somaJuros;
    int n = 0;
    for (const Debito &d : debitos(cliente, filial)) {
        const Currency juros = AcrescimoCobranca(d.vencto, d.aberto, hoje);
        bool ok = false;
        const int parc = d.parcela.toInt(&ok);
        // A numeric instalment is normalised to two digits ("3" and "003" both give "03"); another
        // text is only padded, so "A" gives "0A".
        const QString parcela = ok ? QStringLiteral("%1").arg(parc, 2, 10, QLatin1Char('0')) : d.parcela.rightJustified(2, QLatin1Char('0'));
        // Only the data passes through TextoRtf; the paragraph mark is added afterwards, or it
        // would be escaped and printed as text.
        t += TextoRtf(d.docto + QStringLiteral("/") + parcela + QStringLiteral("  ") + dataCurta(d.emissao) + QStringLiteral("  ") +
                      dataCurta(d.vencto) + QStringLiteral("  ") + direita(CurrToStr2(d.aberto), 9) + QStringLiteral("  ") +
                      direita(CurrToStr2(juros), 8) + QStringLiteral("  ") + direita(CurrToStr2(d.aberto + juros), 9)) +
             par;
        soma += d.aberto;
        somaJuros += juros;
        ++n;
    }
    t += tracos + par;
    // The amounts use the row widths 9, 8 and 9, and the whole line is pushed right to 68, so the
    // totals end at the right edge of the dashes.
    t += TextoRtf(direita(QStringLiteral("Total em ") + QString::number(n) + QStringLiteral(" documento(s):  ") + direita(CurrToStr2(soma), 9) +
                              QStringLiteral("  ") + direita(CurrToStr2(somaJuros), 8) + QStringLiteral("  ") +
                              direita(CurrToStr2(soma + somaJuros), 9),
                          68));
    return t;
}

QString MontaCartasCobranca(const QString &modelo, const QList<tClienteCarta> &clientes, int filial, const QDate &hoje)
{
    QString base = modelo;
    // The date tags are the same for all letters, so they are replaced once, before the loop.
    base.replace(QStringLiteral("#DATAEXT#"), TextoRtf(QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(" de ") +
                                                       RetornarMes(hoje.month()) + QStringLiteral(" de ") + QString::number(hoje.year())));
    base.replace(QStringLiteral("#DATA#"), dataCurta(hoje));
    QString cabecalho, corpos;
    for (int i = 0; i < clientes.size(); ++i) {
        const tClienteCarta &c = clientes[i];
        QString carta = base;
        // The test avoids reading the customer's debts when the template does not ask for them.
        if (carta.contains(QLatin1String("#DEBITOS#"))) carta.replace(QStringLiteral("#DEBITOS#"), TabelaDebitosRtf(c.codigo, filial, hoje));
        TQuery q;
        // The left join keeps the address of a customer whose city is not registered; city and
        // state are then null.
        SQL_Consulta(QStringLiteral("SELECT c.endereco, c.bairro, c.cep, m.nome AS cidade, m.uf FROM cliente c "
                                    "LEFT JOIN cidades m ON m.codigo = c.municipio WHERE c.codigo = :c"),
                     {{QStringLiteral("c"), c.codigo}}, &q);
        auto s = [&](const char *n) { return TextoRtf(q.FieldByName(QString::fromLatin1(n)).AsString().trimmed()); };
        carta.replace(QStringLiteral("#CLIENTE#"), QStringLiteral("%1").arg(c.codigo, 6, 10, QLatin1Char('0')));
        carta.replace(QStringLiteral("#NOME#"), TextoRtf(c.nome));
        carta.replace(QStringLiteral("#CPFCGC#"), TextoRtf(c.cpfCgc));
        carta.replace(QStringLiteral("#ENDERECO#"), s("endereco"));
        carta.replace(QStringLiteral("#BAIRRO#"), s("bairro"));
        carta.replace(QStringLiteral("#CIDADE#"), s("cidade"));
        carta.replace(QStringLiteral("#ESTADO#"), s("uf"));
        carta.replace(QStringLiteral("#UF#"), s("uf"));
        carta.replace(QStringLiteral("#CEP#"), s("cep"));
        // The limits are looked for after the tags are replaced and for each letter, because the
        // inserted text changes the positions.
        const int inicio = inicioDoCorpo(carta);
        // The last brace closes the document. It is left out of the body so that the following
        // letters stay inside the same document; the single closing brace is added at the end.
        const int fim = carta.lastIndexOf(QLatin1Char('}'));
        if (inicio < 0 || fim < inicio) {
            // not an RTF document: its text is the letter's body
            if (i == 0) cabecalho = QStringLiteral("{\\rtf1\\ansi ");
            corpos += (i > 0 ? QStringLiteral("\\page ") : QString()) + carta;
            continue;
        }
        // Only the first header is kept. The other bodies can refer to its fonts and colours
        // because they come from the same template.
        if (i == 0) cabecalho = carta.left(inicio);
        corpos += (i > 0 ? QStringLiteral("\\page ") : QString()) + carta.mid(inicio, fim - inicio);
    }
    return cabecalho + corpos + QStringLiteral("}");
}

QString GerarCartasCobranca(const QString &arquivoModelo, const QList<tClienteCarta> &clientes, int filial, const QDate &hoje)
{
    if (clientes.isEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    QFile f(arquivoModelo);
    // The order matters: the file is opened only in the last test, so past this check it is open
    // for reading.
    if (arquivoModelo.trimmed().isEmpty() || !QFileInfo(arquivoModelo).isFile() || !f.open(QIODevice::ReadOnly))
        MsgAlertaAborta(QStringLiteral("Arquivo de configuração de carta não encontrado."));
    // Latin-1 maps each byte to one character and back, so the template's own bytes come out
    // unchanged when the letters are written.
    QStringDecoder dec(QStringDecoder::Latin1);
    QString modelo;
    // An LF or CR LF becomes one space. Spaces this leaves after the closing brace of an RTF
    // template fall outside the body that MontaCartasCobranca cuts out.
    for (const QString &linha : QString(dec(f.readAll())).split(QLatin1Char('\n'))) {
        QString l = linha;
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        modelo += l + QLatin1Char(' ');
    }
    const QString texto = MontaCartasCobranca(modelo, clientes, filial, hoje);
    // The name is fixed, so a new run overwrites the letters of the previous one.
    const QString saida = ComBarra(DiretorioTemp()) + QStringLiteral("cartas_cobranca.rtf");
    QFile o(saida);
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + saida + QStringLiteral("."));
    QStringEncoder enc(QStringEncoder::Latin1);
    o.write(enc(texto));
    // Closed before the hand-over so that the other program finds the complete file.
    o.close();
    // An installed handler takes the place of both the configured program and the text editor.
    if (abreCartas()) {
        abreCartas()(saida);
        return saida;
    }
    // The setting is split into program and arguments, with quotes respected, and the file goes
    // last: "editor -p" runs editor with -p and the path. An empty setting goes straight to the
    // text files' editor.
    QStringList partes = QProcess::splitCommand(LeConfig(QStringLiteral("CobrancaEditorCarta")).trimmed());
    if (!partes.isEmpty()) {
        const QString programa = partes.takeFirst();
        if (QProcess::startDetached(programa, partes << saida)) return saida;
        // A program that does not start is only a warning; the file still opens in the text files'
        // editor below.
        MsgAlerta(QStringLiteral("Não foi possível iniciar ") + programa + QStringLiteral("."));
    }
    est_AbreArquivoTexto(saida);
    return saida;
}

// Passing an empty function removes the handler and brings back the usual opening.
void SetAbreCartasCobranca(std::function<void(const QString &)> abre) { abreCartas() = std::move(abre); }

QStringList LinhasEtiquetasCobranca(const QList<tClienteCarta> &clientes)
{
    QStringList l;
    // There is no separator after the code: 42 and "Ana" give "000042Ana". A code of more than six
    // digits is not cut.
    for (const tClienteCarta &c : clientes) l << QStringLiteral("%1").arg(c.codigo, 6, 10, QLatin1Char('0')) + c.nome;
    return l;
}

// Keep this list in step with the replacements in MontaCartasCobranca, which also accepts #ESTADO#
// with the same value as #UF#.
QString AjudaCartaCobranca()
{
    return QStringLiteral(
        "A configuração da carta deverá estar no formato RTF, com qualquer nome. A maioria dos editores de texto disponibilizam o "
        "recurso, por exemplo, o WordPad do Windows.\n\nSegue a lista de comandos: \n\n    #DATA# - Exibe a data atual no formado "
        "dd/mm/yyyy.\n    #DATAEXT# - Exibe a data atual por extenso (20 de Janeiro de 2008).\n    #CLIENTE# - Exibe o código do "
        "cliente.\n    #CPFCGC# - Exibe o número do CPF/CNPJ do cliente.\n    #ENDERECO# - Exibe o Logradouro do cliente.\n    "
        "#BAIRRO# - Exibe o bairro do cliente.\n    #CIDADE# - Exibe a cidade do cliente.\n    #UF# - Exibe o estado (Unidade "
        "Fererativa) do cliente.\n    #CEP# - Exibe o CEP.\n    #NOME# - Exibe o nome do cliente.\n    #DEBITOS# - Exibe uma lista com "
        "os débitos da cobrança do cliente.");
}
