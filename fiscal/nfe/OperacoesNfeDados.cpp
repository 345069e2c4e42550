/*
 * Holds the note operation types in one list in memory, loads it from two joined tables, saves
 * single types and moves the whole set through a text file. Loading does nothing while the list
 * has entries, and saving a type leaves the list alone, so a change shows after a clear followed
 * by a load. Export does that pair itself before writing. Import reads the file into a list of its
 * own, then replaces the tables through the same save function, and the shared list is empty when
 * it ends.
 */
#include "fiscal/nfe/OperacoesNfeDados.h"

#include "frame/config/Config.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// OperacaoNFe returns pointers into this list, so clearing it makes them invalid.
QList<tNfe_Operacoes> cache;

// Blank or unreadable text counts as 0: " 5102" gives 5102, "5.102" gives 0.
int numero(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QList<tNfe_Operacoes> &OperacoesNFe() { return cache; }
void LimpaOperacoesNFe() { cache.clear(); }

void CarregaOperacoesNFe()
{
    if (!tConfig::Liga(QStringLiteral("NfeCadOp")) || !cache.isEmpty())
        return;
    TQuery q;
    // The LEFT JOIN keeps a type that has no rules, as one row without a seq. The grouping below
    // needs the order by codigo, because it compares a row with the last type added and nothing
    // earlier.
    SQL_Consulta(QStringLiteral(" SELECT f.codigo , f.descricao , f.cfop1 , f.cfop2 ,  i.seq , i.cst , i.csosn , i.cfop1 as c1 , "
                                "i.cfop2 as c2  FROM fc_nfop f  LEFT JOIN fc_nfopi i ON i.codigo = f.codigo  ORDER BY f.codigo , i.seq "),
                 &q);
    for (; !q.Eof(); q.Next()) {
        const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        // Rows (1, seq 1), (1, seq 2) and (2, no seq) give two types: the first with two rules,
        // the second with none.
        if (cache.isEmpty() || cache.last().codigo != codigo) {
            tNfe_Operacoes o;
            o.codigo = codigo;
            o.descricao = q.FieldByName(QStringLiteral("descricao")).AsString().trimmed();
            o.cfop1 = q.FieldByName(QStringLiteral("cfop1")).AsInteger();
            o.cfop2 = q.FieldByName(QStringLiteral("cfop2")).AsInteger();
            cache.append(o);
        }
        // Saved rules are numbered from 1, so this test drops the empty rule of a type that has
        // none.
        if (q.FieldByName(QStringLiteral("seq")).AsInteger() > 0)
            cache.last().tributos.append({q.FieldByName(QStringLiteral("cst")).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("csosn")).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("c1")).AsInteger(),
                                          q.FieldByName(QStringLiteral("c2")).AsInteger()});
    }
}

// Searches what is already loaded and does not load by itself. The pointer must not be kept across
// LimpaOperacoesNFe.
const tNfe_Operacoes *OperacaoNFe(int codigo)
{
    for (const auto &o : cache)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

int GravaOperacaoNFe(int codigo, const QString &descricao, int cfop1, int cfop2, const QList<tNfe_OpTributos> &regras)
{
    if (codigo == 0) {
        // an import numbers the types 1, 2, 3 ... without the counter: a new
        // type never takes the code of one already there (it would replace it)
        TQuery q;
        // Draws numbers until one is free: with types 1 to 3 in the table, a counter that gives 2,
        // 3 and then 4 ends with 4.
        do {
            codigo = SQL_PegaNumero(QStringLiteral("FC_NFOP"));
            SQL_Consulta(QStringLiteral("SELECT codigo FROM fc_nfop WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
        } while (!q.IsEmpty());
    }
    const ParametrosSql c = {{QStringLiteral("c"), codigo}};
    // The old rows go first, rules before their type. For a new code these deletes match nothing,
    // so insert and replace share one path.
    SQL_Executa(QStringLiteral("DELETE FROM fc_nfopi WHERE codigo = :c"), c);
    SQL_Executa(QStringLiteral("DELETE FROM fc_nfop WHERE codigo = :c"), c);
    SQL_Executa(QStringLiteral("INSERT INTO fc_nfop (codigo, descricao, cfop1, cfop2) VALUES (:c, :d, :a, :b)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), descricao.trimmed().left(40)},
                 {QStringLiteral("a"), cfop1}, {QStringLiteral("b"), cfop2}});
    int seq = 0;
    // seq restarts at 1 for the type and follows the order of the list, which is the order the
    // loader reads back.
    for (const auto &r : regras)
        SQL_Executa(QStringLiteral("INSERT INTO fc_nfopi (codigo, seq, cst, csosn, cfop1, cfop2) VALUES (:c, :s, :t, :n, :a, :b)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("s"), ++seq}, {QStringLiteral("t"), r.cst.left(30)},
                     {QStringLiteral("n"), r.csosn.left(30)}, {QStringLiteral("a"), r.cfop1}, {QStringLiteral("b"), r.cfop2}});
    return codigo;
}

void ExportaOperacoesNFe(const QString &arquivo)
{
    // Reloads so that the file holds what the tables hold now, not an older list. With NfeCadOp
    // off nothing is loaded and the message below ends the export.
    LimpaOperacoesNFe();
    CarregaOperacoesNFe();
    // Tested before the file is opened, since opening truncates a file already there.
    if (cache.isEmpty())
        MsgAlertaAborta(QStringLiteral("Registro de Operação para Nota Fiscal não encontrado."));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo));
    QTextStream out(&f);
    // Must stay the same encoding as in ImportaOperacoesNFe, or accented descriptions would not
    // survive the exchange.
    out.setEncoding(QStringConverter::Latin1);
    for (const auto &o : cache) {
        // A type goes out as "A|1|VENDA|5102|6102|". Its "B" lines carry no code and belong to the
        // "A" line above them, so the order of lines matters.
        out << "A|" << o.codigo << '|' << o.descricao << '|' << o.cfop1 << '|' << o.cfop2 << "|\r\n";
        for (const auto &t : o.tributos)
            out << "B|" << t.cst << '|' << t.csosn << '|' << t.cfop1 << '|' << t.cfop2 << "|\r\n";
    }
}

void ImportaOperacoesNFe(const QString &arquivo)
{
    // Its destructor runs on every way out, an abort included, so the next load reads the tables
    // afresh.
    struct Fecha
    {
        ~Fecha()
        {
            LimpaOperacoesNFe();
            MsgStatus();
        }
    } fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    LimpaOperacoesNFe();
    QList<tNfe_Operacoes> tipos;
    {
        // The file is read whole, and closed at the end of this block, before the tables are
        // touched: one that can't be opened changes nothing.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            MsgAlertaAborta(QStringLiteral("Arquivo não informado ou inválido."));
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Latin1);
        while (!in.atEnd()) {
            QString l = in.readLine().trimmed();
            if (l.isEmpty())
                continue;
            // a line written "|1|VENDA|..." lost its letter: it opens a type
            if (l.startsWith(u'|'))
                l = QStringLiteral("A") + l;
            if (!l.endsWith(u'|'))
                l += u'|';
            // "A|1|VENDA|5102|6102|" splits into "A", "1", "VENDA", "5102", "6102" and an empty
            // end. value() gives empty text for a field the line lacks, which numero() turns into
            // 0.
            const QStringList c = l.split(u'|');
            if (l.startsWith(u'A')) {
                tNfe_Operacoes o;
                o.codigo = numero(c.value(1));
                o.descricao = c.value(2).trimmed();
                o.cfop1 = numero(c.value(3));
                o.cfop2 = numero(c.value(4));
                tipos.append(o);
            } else if (l.startsWith(u'B') && !tipos.isEmpty()) {
                // A "B" line before the first "A" has no type to join and is skipped, as are lines
                // with another letter.
                tipos.last().tributos.append({c.value(1).trimmed(), c.value(2).trimmed(), numero(c.value(3)), numero(c.value(4))});
            }
        }
    }
    try {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("DELETE FROM fc_nfopi"));
        SQL_Executa(QStringLiteral("DELETE FROM fc_nfop"));
        // Counting from 1 never passes 0, so GravaOperacaoNFe does not draw from the counter.
        // Types 7 and 9 of the file become 1 and 2.
        int codigo = 0;
        for (const auto &o : tipos)
            GravaOperacaoNFe(++codigo, o.descricao, o.cfop1, o.cfop2, o.tributos);
        // Reached after the last type was saved, so the deletes and the inserts are confirmed
        // together.
        t.Confirma();
    } catch (const EAbort &) {
        // An abort passes through unchanged, without a second message from the handler below.
        throw;
    } catch (const std::exception &e) {
        MsgAlertaAborta(MensagemParaUsuario(e));
    }
    // Ends the waiting status before the closing message, since fecha acts only on return.
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}
