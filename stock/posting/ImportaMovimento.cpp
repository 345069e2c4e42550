/*
 * Turns a movement package, another movement, sold items, a text file, a purchase, a purchase
 * order or a supplier request into item rows for an internal movement, and writes the files that
 * carry a movement elsewhere. Each importer fills a local tEst_Importacao inside lendo() and
 * assigns it to the caller's only at the end, so an abort halfway leaves the caller's result as it
 * was. The code after a MsgAlertaAborta() counts on that call not returning. Intermediate files
 * have fixed names in the temporary folder, so leftovers are removed before new ones are expected.
 * The supplier request also needs the association function, set beforehand through
 * SetAssociacaoProdutos().
 */
#include "stock/posting/ImportaMovimento.h"

#include "stock/posting/Locais.h"

#include "frame/config/Config.h"
#include "frame/config/Ini.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/net/Ftp.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Compactacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <map>
#include <tuple>

namespace {

// Trimmed, so that a padded column still compares equal to the one-letter codes and flags tested
// further down.
QString texto(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); }

// Some flag columns hold "1", others "S" in either case; anything else, an empty value included,
// counts as off.
bool ligado(const QString &v) { return v.trimmed() == QLatin1String("1") || v.trimmed().toUpper() == QLatin1String("S"); }

// Drops seconds and milliseconds: 14:37:52 becomes 14:37:00. Importers call it once before their
// loop, so the rows of one import share the same time even when the loop crosses a minute.
QDateTime agoraMinuto()
{
    const QDateTime d = QDateTime::currentDateTime();
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()));
}

// The session's own name is the fallback only when the user has no row in the table; a row with an
// empty name gives an empty name.
QString nomeUsuario()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :u"), {{QStringLiteral("u"), SessaoAtual().codUsuario}}, &q);
    return q.IsEmpty() ? SessaoAtual().nomeUsuario : texto(q, "NOME");
}

void usuarioAtual(tEst_ItemImportado &i, const QDateTime &hora)
{
    // The name is kept per thread and looked up again only when the session's user code changes,
    // which spares a query for each imported row. The -1 start makes the first call do the lookup.
    static thread_local QString nome;
    static thread_local int codigo = -1;
    if (codigo != SessaoAtual().codUsuario) {
        codigo = SessaoAtual().codUsuario;
        nome = nomeUsuario();
    }
    i.codUser = codigo;
    // Code and name joined by a point, such as "7.CAIXA" for user 7.
    i.nomeUser = QString::number(codigo) + QStringLiteral(".") + nome;
    i.hora = hora;
}

// The register data an import needs. `existe` has to be tested before the rest is relied on: for
// an unknown code the other fields keep their defaults.
struct Produto
{
    bool existe = false;
    QString nome, un;
    Currency venda, custo;
};

// Runs one query per call and reports an unknown code through `existe` instead of aborting,
// because the callers differ: the package import stops, the CSV import skips the line, and
// est_LeItensAssociados() keeps the row with an empty unit.
Produto produto(int codigo)
{
    Produto p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.nome, e.un, e.venda, e.custo FROM ") + SQL_TabelaEstoque() + QStringLiteral(" e WHERE e.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) return p;
    p.existe = true;
    p.nome = texto(q, "NOME");
    p.un = texto(q, "UN");
    p.venda = moeda(q, "VENDA");
    p.custo = moeda(q, "CUSTO");
    return p;
}

// The unit value of an imported row: the register's sale price when the type
// asks for it, otherwise the source's.
Currency preco(const tEst_TipoMovInterna &tipo, int codigo, Currency daOrigem)
{
    // With the flag off no query is run. With it on, the source's price is ignored even when the
    // register's is zero.
    if (!tipo.precoCadastro) return daOrigem;
    return produto(codigo).venda;
}

// `tabela` is pasted into the statement, so it must be a constant from the code and never text
// from a file or a screen. A code of zero or less means "none" and costs no query; an unknown code
// gives an empty name as well.
QString nomeDe(const QString &tabela, int codigo)
{
    if (codigo <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM %1 WHERE codigo = :c").arg(tabela), {{QStringLiteral("c"), codigo}}, &q, 60);
    return q.IsEmpty() ? QString() : texto(q, "NOME");
}

// Name and expiry date separated by a space. A lot without a valid date leaves that space at the
// end, which nomes() trims away.
QString textoLote(int lote)
{
    if (lote <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, dtvalid FROM estlote WHERE codigo = :c"), {{QStringLiteral("c"), lote}}, &q, 60);
    if (q.IsEmpty()) return QString();
    const QDateTime v = q.FieldByName(QStringLiteral("DTVALID")).AsDateTime();
    return texto(q, "NOME") + QStringLiteral(" ") + (v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Reads the grid, colour and lot codes from the item itself, so these three must be set before the
// call.
void nomes(tEst_ItemImportado &i)
{
    i.nomeGrade = nomeDe(QStringLiteral("grade"), i.grade);
    i.nomeCor = nomeDe(QStringLiteral("cor"), i.cor);
    i.textoLote = textoLote(i.lote).trimmed();
}

// A number written by the program (decimal comma, no grouping) or by hand.
Currency numeroIni(const QString &t, bool *ok)
{
    // An empty text is a valid zero, so a missing field passes unnoticed here; callers that need
    // the field to be present must count the fields themselves.
    QString s = t.trimmed();
    if (s.isEmpty()) {
        *ok = true;
        return Currency(0);
    }
    // Without a comma, a point is taken as the decimal mark: "12.5" becomes "12,5", and "1.234" is
    // read as one and a fraction, not as a thousand. With a comma present, as in "1.234,56", the
    // points are left for StrToCurr2() to deal with.
    if (!s.contains(QLatin1Char(','))) s.replace(QLatin1Char('.'), QLatin1Char(','));
    return StrToCurr2(s, ok);
}

// The writing half of the pair: the package and the branch file are written with it and read back
// with numeroIni(), so a change of format has to suit both.
QString numeroTexto(Currency v) { return fCurrStr(4, v); }

// The import reads its sources as of one moment.
template <class F>
bool lendo(F f)
{
    // The transaction is confirmed whatever `f` returns, since the functions passed here only read
    // the database. An abort inside `f` leaves before Confirma().
    TransacaoSql t;
    const bool r = f();
    t.Confirma();
    return r;
}

} // namespace

// An unknown type comes back with its code and `existe` false, not as an error, so the caller has
// to test it. IMPORTPRECOCADASTRO and VINCULOSAIDA are on only with "1", whereas MOVENTPREREQ and
// BLOQSEMEST also accept "S".
tEst_TipoMovInterna est_TipoMovInterna(int codigo)
{
    tEst_TipoMovInterna t;
    t.codigo = codigo;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM movint WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) return t;
    t.existe = true;
    t.nome = texto(q, "NOME");
    // Upper case, because est_ImportaMovimentoFilial() compares it with the other movement's
    // value, which it also raises to upper case.
    t.movto = texto(q, "MOVTO").toUpper();
    t.precoCadastro = texto(q, "IMPORTPRECOCADASTRO") == QLatin1String("1");
    t.vinculoSaida = texto(q, "VINCULOSAIDA") == QLatin1String("1");
    t.exigeOrigem = ligado(texto(q, "MOVENTPREREQ"));
    t.bloqSemEst = ligado(texto(q, "BLOQSEMEST"));
    return t;
}

// ---- package --------------------------------------------------------------------------

QString est_NomePacoteMovimento(int codigo) { return QStringLiteral("MOVIMENTO_%1.EXP").arg(codigo, 10, 10, QLatin1Char('0')); }

// Writes the movement as an INI file, the header's columns under GERAL and each stock line under
// its own ITEM_n section, and packs that file into `pasta`. Returns the package's path, or an
// empty string after a message when writing or packing fails.
QString est_ExportaMovInterna(int codigo, const QString &pasta)
{
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) MsgAlertaAborta(QStringLiteral("Pasta não informada ou inválida."));
    const QString pacote = QDir(pasta).filePath(est_NomePacoteMovimento(codigo));
    const QString mov = QDir(DiretorioTemp()).filePath(QStringLiteral("mov.txt"));
    // Both go before any work is done, so that a run that fails cannot leave an older package
    // behind to be taken for the new one.
    QFile::remove(pacote);
    QFile::remove(mov);
    TQuery cab;
    SQL_Consulta(QStringLiteral("SELECT * FROM movintc WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &cab, 60);
    if (cab.IsEmpty()) MsgAlertaAborta(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(codigo));
    IniFile ini;
    // Every column of the header is written under its own name, so a new column of movintc reaches
    // the package without a change here. The import reads back only OBS and CODFIL.
    for (int i = 0; i < cab.FieldCount(); ++i) {
        const TField &f = cab.Fields(i);
        QString v = f.AsString().trimmed();
        // Money goes through numeroTexto() instead of the field's own text, which keeps one number
        // format throughout the package.
        if (f.Tipo() == TipoCampo::Moeda) v = numeroTexto(f.AsCurrency());
        // a line break would end the key early in the file
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        ini.define(QStringLiteral("GERAL"), f.FieldName().toUpper(), v);
    }
    TQuery itens;
    // Stock lines carry a sign for their direction; the package holds the plain amount, and the
    // direction follows from the movement that imports it. `processo` is text, hence the number
    // bound as a string.
    SQL_Consulta(QStringLiteral("SELECT codigo, ABS(quant) AS quant, unitario, grade, cor, lote FROM razaloja "
                                "WHERE movto = 'MI' AND processo = :p ORDER BY chavepri"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &itens, 60);
    int n = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // Sections count from ITEM_1 without gaps. The import depends on this, since it stops at
        // the first number it doesn't find.
        const QString s = QStringLiteral("ITEM_%1").arg(++n);
        ini.define(s, QStringLiteral("CODIGO"), QString::number(inteiro(itens, "CODIGO")));
        ini.define(s, QStringLiteral("QUANT"), numeroTexto(moeda(itens, "QUANT")));
        ini.define(s, QStringLiteral("UNITARIO"), numeroTexto(moeda(itens, "UNITARIO")));
        ini.define(s, QStringLiteral("GRADE"), QString::number(inteiro(itens, "GRADE")));
        ini.define(s, QStringLiteral("COR"), QString::number(inteiro(itens, "COR")));
        ini.define(s, QStringLiteral("LOTE"), QString::number(inteiro(itens, "LOTE")));
    }
    if (!ini.grava(mov) || !CompactaArquivos({mov}, pacote)) {
        MsgAlerta(QStringLiteral("Não foi possível gerar o arquivo com o movimento."));
        return QString();
    }
    QFile::remove(mov);
    MsgInformacao(QStringLiteral("Exportação concluída com êxito em \"") + pacote + QStringLiteral("\"."));
    return pacote;
}

// Reads back what est_ExportaMovInterna() writes. Names, units and, when the type asks for it,
// prices come from this database's register; quantities and grid, colour and lot codes come from
// the file.
bool est_ImportaPacoteMovimento(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile())
        MsgAlertaAborta(QStringLiteral("Arquivo de exportação não encontrado.\nA solicitação será abortada."));
    const QString mov = QDir(DiretorioTemp()).filePath(QStringLiteral("mov.txt"));
    // With an earlier mov.txt gone, finding one after unpacking shows that this package contained
    // it.
    QFile::remove(mov);
    // the package comes from outside: the frame's unpacking keeps every entry inside the temporary folder
    if (!DescompactaArquivo(QString(), arquivo) || !QFileInfo(mov).isFile())
        MsgAlertaAborta(QStringLiteral("A importação não poderá ser efetuada.\nO arquivo informado possui conteúdo inválido."));
    const IniFile ini = IniFile::carrega(mov);
    QFile::remove(mov);
    tEst_Importacao res;
    res.limpaGrade = false;
    res.atendeOrigem = true;
    res.bloqueiaItens = true;
    const bool ok = lendo([&] {
        const QDateTime hora = agoraMinuto();
        // The first section without a positive CODIGO ends the list: with ITEM_1, ITEM_2 and
        // ITEM_4 present, two items are read. A package without items gives an empty list and
        // still returns true.
        for (int n = 1;; ++n) {
            const QString s = QStringLiteral("ITEM_%1").arg(n);
            const int codigo = ini.valor(s, QStringLiteral("CODIGO")).trimmed().toInt();
            if (codigo <= 0) break;
            bool okQ = false, okU = false;
            tEst_ItemImportado i;
            i.codigo = codigo;
            i.quant = numeroIni(ini.valor(s, QStringLiteral("QUANT")), &okQ);
            const Currency unit = numeroIni(ini.valor(s, QStringLiteral("UNITARIO")), &okU);
            // Stops only on text that isn't a number; an absent or empty value has already become
            // zero in numeroIni().
            if (!okQ || !okU)
                MsgAlertaAborta(QStringLiteral("A importação não poderá ser efetuada.\nItem %1 do arquivo com quantidade ou valor inválido.").arg(n));
            const Produto p = produto(codigo);
            // One unknown product stops the whole package, so a movement is never taken in part.
            if (!p.existe)
                MsgAlertaAborta(QStringLiteral("A importação não poderá ser efetuada.\nItem %1 do arquivo: produto %2 não cadastrado.").arg(n).arg(codigo));
            i.nome = p.nome;
            i.un = p.un;
            // The same choice as preco() makes, but from the product already loaded, which saves a
            // second query per item.
            i.unitario = tipo.precoCadastro ? p.venda : unit;
            // Rounded to cents per row: 1.5 at 3.333 is 4.9995 and gives 5.00.
            i.subtotal = (i.quant * i.unitario).rounded(2);
            i.grade = ini.valor(s, QStringLiteral("GRADE")).trimmed().toInt();
            i.cor = ini.valor(s, QStringLiteral("COR")).trimmed().toInt();
            i.lote = ini.valor(s, QStringLiteral("LOTE")).trimmed().toInt();
            nomes(i);
            usuarioAtual(i, hora);
            res.itens << i;
        }
        return true;
    });
    res.temObs = true;
    res.obs = ini.valor(QStringLiteral("GERAL"), QStringLiteral("OBS"));
    // A missing or zero branch leaves the result's default in place.
    const int filial = ini.valor(QStringLiteral("GERAL"), QStringLiteral("CODFIL")).trimmed().toInt();
    if (filial > 0) res.filial = filial;
    r = res;
    return ok;
}

// ---- movements ---------------------------------------------------------------------------

void est_ValidaMovimentoOutraFilial(int numero)
{
    // Four conditions in turn: the movement exists, is in transit, belongs to another branch, and
    // is addressed either to this branch or to none. For a session in branch 3, a movement of
    // branch 3 is refused, and so is one of branch 1 addressed to 5; one of branch 1 addressed to
    // 3 or to 0 passes.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT t.codigo, t.posicao, t.codfil, t.filop, t.dtstatus, t.obs, m.nome AS nomemov, "
                                "f.nome AS nomefil, d.nome AS nomedest FROM movintc t LEFT JOIN movint m ON m.codigo = t.movint "
                                "LEFT JOIN filiais f ON f.codigo = t.codfil LEFT JOIN filiais d ON d.codigo = t.filop "
                                "WHERE t.codigo = :n"),
                 {{QStringLiteral("n"), numero}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    const QString pos = texto(q, "POSICAO");
    if (pos != QLatin1String("T")) {
        // Serves only the message; a code not listed here is shown as it is.
        static const QHash<QString, QString> nomesPos = {{QStringLiteral("A"), QStringLiteral("Aberto")},
                                                          {QStringLiteral("F"), QStringLiteral("Fechado")},
                                                          {QStringLiteral("P"), QStringLiteral("Pendente")},
                                                          {QStringLiteral("C"), QStringLiteral("Cancelado")}};
        MsgAlertaAborta(QStringLiteral("A operação está disponível somente para os movimentos em \"Trânsito\".\nPosição do Momento nº ") +
                        QString::number(numero) + QStringLiteral(":  \"") + nomesPos.value(pos, pos) + QStringLiteral("\"."));
    }
    if (inteiro(q, "CODFIL") == SessaoAtual().codFilial) MsgAlertaAborta(QStringLiteral("Não é possível importar movimento de mesma filial."));
    const int destino = inteiro(q, "FILOP");
    // A destination of zero means the movement names no branch, so any branch but its own may
    // import it.
    if (destino > 0 && destino != SessaoAtual().codFilial)
        MsgAlertaAborta(QStringLiteral("O Movimento nº ") + QString::number(numero) + QStringLiteral(" está direcionado a \"") +
                        texto(q, "NOMEDEST") + QStringLiteral("\"."));
}

namespace {

// The "MI" rows of a movement with their names (ordered by `ordem`).
void linhasMI(int numero, const QString &ordem, TQuery &q)
{
    // `ordem` is joined to the statement as it comes, so callers pass constant text using the
    // aliases r and e. The left joins keep lines whose product or location row is gone, with those
    // columns empty. The LOCDEP column read by est_ImportaOutraMovInterna() comes from
    // SQL_ColunaLocDep().
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.grade, r.cor, r.lote, r.tipo, e.nome, e.un, "
                                "r.unemb, ") +
                     SQL_ColunaLocDep() +
                     QStringLiteral(" FROM razaloja r LEFT JOIN estoque e ON e.codigo = r.codigo "
                                    "LEFT JOIN razalocdep c ON c.chavepri = r.chavepri "
                                    "WHERE r.movto = 'MI' AND r.processo = :p ORDER BY ") +
                     ordem,
                 {{QStringLiteral("p"), QString::number(numero)}}, &q, 60);
}

// The item of the current "MI" row of linhasMI, priced for `tipo`, in the
// product's own unit.
tEst_ItemImportado itemDaLinhaMI(const TQuery &q, const tEst_TipoMovInterna &tipo)
{
    // Fills all that depends on the row alone; the callers add the user and time, and their own
    // unit or locations. The query must stand on a valid row.
    tEst_ItemImportado i;
    i.codigo = inteiro(q, "CODIGO");
    i.nome = texto(q, "NOME");
    i.un = texto(q, "UN");
    // Outgoing lines are stored negative; a line of -3 is imported as 3.
    i.quant = moeda(q, "QUANT").abs();
    i.grade = inteiro(q, "GRADE");
    i.cor = inteiro(q, "COR");
    i.lote = inteiro(q, "LOTE");
    nomes(i);
    i.unitario = preco(tipo, i.codigo, moeda(q, "UNITARIO"));
    i.subtotal = (i.quant * i.unitario).rounded(2);
    return i;
}

} // namespace

// Brings in a movement that another branch has in transit. The checks run inside the same lendo()
// as the reading, so the position tested and the lines read belong to the same moment.
bool est_ImportaMovimentoFilial(int numero, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    return lendo([&] {
        est_ValidaMovimentoOutraFilial(numero);
        TQuery cab;
        SQL_Consulta(QStringLiteral("SELECT t.codfil, m.movto FROM movintc t LEFT JOIN movint m ON m.codigo = t.movint WHERE t.codigo = :n"),
                     {{QStringLiteral("n"), numero}}, &cab, 60);
        // Both sides must differ in kind: an outgoing movement can only be taken in by a type with
        // another MOVTO, otherwise the goods would move twice the same way.
        if (texto(cab, "MOVTO").toUpper() == tipo.movto)
            MsgAlertaAborta(QStringLiteral("Não é possível efetuar a importação para movimentos cujo tipo de operação seja o mesmo."));
        tEst_Importacao res;
        res.origem = numero;
        res.filial = inteiro(cab, "CODFIL");
        res.atendeOrigem = true;
        res.bloqueiaItens = true;
        TQuery q;
        linhasMI(numero, QStringLiteral("r.chavepri"), q);
        const QDateTime hora = agoraMinuto();
        for (q.First(); !q.Eof(); q.Next()) {
            tEst_ItemImportado i = itemDaLinhaMI(q, tipo);
            // The unit recorded on the line takes precedence over the register's; quantity and
            // price stay as itemDaLinhaMI() gave them.
            if (!texto(q, "UNEMB").isEmpty()) i.un = texto(q, "UNEMB");
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// Copies the lines of any movement, without looking at its position or branch. A number without
// "MI" lines gives an empty list and still returns true.
bool est_ImportaOutraMovInterna(int numero, const tEst_TipoMovInterna &tipo, const QString &pontoEstoque, const QString &destino,
                                tEst_Importacao &r)
{
    return lendo([&] {
        tEst_Importacao res;
        TQuery q;
        linhasMI(numero, QStringLiteral("e.nome, r.chavepri"), q);
        const QDateTime hora = agoraMinuto();
        const bool locais = tConfig::EST_QUANTLOC();
        for (q.First(); !q.Eof(); q.Next()) {
            tEst_ItemImportado i = itemDaLinhaMI(q, tipo);
            // With quantities kept per location, each row takes the location its own line was
            // posted to; otherwise all rows take the caller's. The destination is the caller's in
            // both cases.
            i.pontoEstoque = locais ? est_NomeLocal(texto(q, "LOCDEP")) : pontoEstoque;
            i.destino = destino;
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// Gathers what one branch sold in a period into one row per product and lot, leaving out cancelled
// sales and lines marked "RET".
bool est_ImportaItensVendidos(int filial, const QDate &inicio, const QDate &fim, tEst_Importacao &r)
{
    return lendo([&] {
        const bool gradeCor = tConfig::Est_GradeCor();
        // The same text extends both the column list and the GROUP BY, which must agree. With
        // grids off, all sizes and colours of a product and lot add up to one row.
        const QString grupo = gradeCor ? QStringLiteral(", r.grade, r.cor") : QString();
        TQuery q;
        // Sales are stored as negative quantities, so the sum is turned round: lines of -3 and -2
        // give 5. The sale's code is cast to text because `processo` is a text column.
        SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, e.custo, e.venda, r.lote") + grupo +
                         QStringLiteral(", SUM(r.quant) * -1 AS quant FROM razaloja r INNER JOIN venda v ON r.processo = ") +
                         Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
                         QStringLiteral(" "
                                        "LEFT JOIN estoque e ON e.codigo = r.codigo "
                                        "WHERE r.movto LIKE 'VE%' AND COALESCE(r.info, '') <> 'RET' AND r.codfil = :f "
                                        "AND v.data BETWEEN :d1 AND :d2 AND COALESCE(v.cancelado, 'N') <> 'S' "
                                        "GROUP BY r.codigo, e.nome, e.un, e.custo, e.venda, r.lote") +
                         grupo + QStringLiteral(" ORDER BY e.nome, r.codigo"),
                     {{QStringLiteral("f"), filial},
                      {QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))},
                      {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}},
                     &q, 60);
        tEst_Importacao res;
        const QDateTime hora = agoraMinuto();
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency quant = moeda(q, "QUANT");
            // Drops groups whose lines cancel out or come out negative, as there is nothing left
            // to move.
            if (quant <= Currency(0)) continue;
            tEst_ItemImportado i;
            i.codigo = inteiro(q, "CODIGO");
            i.nome = texto(q, "NOME");
            i.un = texto(q, "UN");
            i.quant = quant;
            i.lote = inteiro(q, "LOTE");
            if (gradeCor) {
                i.grade = inteiro(q, "GRADE");
                i.cor = inteiro(q, "COR");
            }
            nomes(i);
            // The cost is the value used; the sale price stands in only when the register has no
            // cost.
            i.unitario = moeda(q, "CUSTO").isZero() ? moeda(q, "VENDA") : moeda(q, "CUSTO");
            i.subtotal = (i.quant * i.unitario).rounded(2);
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// Expects lines of code;quantity;unit value. An empty path returns false without a message, while
// a file that can't be opened aborts. The file is read completely before the transaction begins,
// so disk reading doesn't prolong it.
bool est_ImportaCsv(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    if (arquivo.trimmed().isEmpty()) return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) MsgAlertaAborta(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    QTextStream in(&f);
    QStringList linhas;
    while (!in.atEnd()) linhas << in.readLine();
    return lendo([&] {
        tEst_Importacao res;
        const QDateTime hora = agoraMinuto();
        for (int n = 1; n < linhas.size(); ++n) {
            const QString l = linhas[n].trimmed();
            if (l.isEmpty()) continue;
            const QStringList campos = l.split(QLatin1Char(';'));
            bool okC = false, okQ = false, okU = false;
            const int codigo = campos.value(0).trimmed().toInt(&okC);
            const Currency quant = numeroIni(campos.value(1), &okQ);
            const Currency unit = numeroIni(campos.value(2), &okU);
            // The field count is needed besides the flags, since value() returns an empty text for
            // a missing field and numeroIni() reads that as zero. "12;3" is refused, while "12;3;"
            // passes with a unit value of zero.
            if (campos.size() < 3 || !okC || !okQ || !okU)
                MsgAlertaAborta(QStringLiteral("A importação não poderá ser efetuada.\nLinha %1 do arquivo inválida: %2").arg(n + 1).arg(l));
            const Produto p = produto(codigo);
            // A product not in the register is left out without a message, so the result may have
            // fewer rows than the file.
            if (!p.existe) continue;
            tEst_ItemImportado i;
            i.codigo = codigo;
            i.nome = p.nome;
            i.un = p.un;
            i.quant = quant;
            i.unitario = tipo.precoCadastro ? p.venda : unit;
            i.subtotal = (i.quant * i.unitario).rounded(2);
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// Makes rows from a purchase's items, identified by the purchase number alone; its position isn't
// tested, and an unknown number gives an empty list with true. The unit value follows the same
// register-or-source choice as in the movement imports.
bool est_ImportaCompra(int compra, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    return lendo([&] {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, e.un, MAX(i.quant) AS quant, MAX(i.unitario) AS unitario "
                                    "FROM icompra i LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c "
                                    "GROUP BY i.codprod, e.nome, e.un ORDER BY e.nome"),
                     {{QStringLiteral("c"), compra}}, &q, 60);
        tEst_Importacao res;
        res.verificaSaldos = false;
        const QDateTime hora = agoraMinuto();
        for (q.First(); !q.Eof(); q.Next()) {
            tEst_ItemImportado i;
            i.codigo = inteiro(q, "CODPROD");
            i.nome = texto(q, "NOME");
            i.un = texto(q, "UN");
            i.quant = moeda(q, "QUANT");
            i.unitario = preco(tipo, i.codigo, moeda(q, "UNITARIO"));
            i.subtotal = (i.quant * i.unitario).rounded(2);
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// Imports what an open or pending purchase order still has to receive: the ordered quantity less
// all that has already come in, both in stock units. Receipts come from two sources, closed
// purchases and movements linked to the order, which are added up in one map before the order's
// rows are read.
bool est_ImportaPedidoCompra(int pedido, tEst_Importacao &r)
{
    return lendo([&] {
        TQuery cab;
        SQL_Consulta(QStringLiteral("SELECT posicao, total FROM pedido WHERE codigo = :p"), {{QStringLiteral("p"), pedido}}, &cab, 60);
        if (cab.IsEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
        const QString pos = texto(cab, "POSICAO");
        if (pos != QLatin1String("A") && pos != QLatin1String("P"))
            MsgAlertaAborta(QStringLiteral("Esse Pedido não ne encontra aberto ou pendente!"));
        // received, in stock units: the closed purchases of the order (their
        // quantity times their packing factor) and the movements linked to it
        using Grupo = std::tuple<int, int, int>;
        // Keyed by product, grid and colour, with null grid and colour read as 0, so both sources
        // add into the same entry.
        std::map<Grupo, Currency> recebido;
        TQuery rec;
        // The packing factor turns packages into stock units: 5 boxes with factor 12 count as 60.
        // A null or zero factor counts as 1, otherwise the line would vanish from the sum.
        SQL_Consulta(QStringLiteral("SELECT ic.codprod, COALESCE(ic.grade, 0), COALESCE(ic.cor, 0), "
                                    "ic.quant * CASE WHEN COALESCE(ic.fator, 0) = 0 THEN 1 ELSE ic.fator END "
                                    "FROM icompra ic INNER JOIN compra c ON c.codigo = ic.codigo "
                                    "WHERE c.npedido = :p AND c.posicao = 'F'"),
                     {{QStringLiteral("p"), pedido}}, &rec, 60);
        for (rec.First(); !rec.Eof(); rec.Next())
            recebido[{rec.Fields(0).AsInteger(), rec.Fields(1).AsInteger(), rec.Fields(2).AsInteger()}] += rec.Fields(3).AsCurrency();
        // Cancelled movements don't count as received; a null position does count, because
        // COALESCE makes it an empty text, which differs from "C".
        SQL_Consulta(QStringLiteral("SELECT rz.codigo, COALESCE(rz.grade, 0), COALESCE(rz.cor, 0), ABS(rz.quant) FROM razaloja rz "
                                    "INNER JOIN movintc m ON rz.processo = ") +
                         Dados().dialeto().comoTextoDeColuna(QStringLiteral("m.codigo")) +
                         QStringLiteral(" WHERE m.npedido = :p AND rz.movto = 'MI' AND COALESCE(m.posicao, '') <> 'C'"),
                     {{QStringLiteral("p"), pedido}}, &rec, 60);
        for (rec.First(); !rec.Eof(); rec.Next())
            recebido[{rec.Fields(0).AsInteger(), rec.Fields(1).AsInteger(), rec.Fields(2).AsInteger()}] += rec.Fields(3).AsCurrency();
        // an order row with a size grid counts what came in of its own grid
        // and colour; one without, all of the product
        auto recebidoDe = [&](int produto, int grade, int cor) {
            // With 4 received of product 10 in grid 1, colour 2 and 6 in grid 1, colour 3, a row
            // for grid 1, colour 2 gets 4, and a row without a grid gets 10.
            Currency t;
            for (const auto &[g, q] : recebido)
                if (std::get<0>(g) == produto && (grade == 0 || (std::get<1>(g) == grade && std::get<2>(g) == cor))) t += q;
            return t;
        };
        TQuery q;
        // The ordered quantity uses the same factor rule as the receipts, so the two can be
        // subtracted. Rows repeating a product, grid and colour are added up first, so the
        // receipts are set against their sum once.
        SQL_Consulta(
            QStringLiteral("SELECT i.codprod, COALESCE(i.grade, 0) AS grade, COALESCE(i.cor, 0) AS cor, e.nome, e.un, e.custo AS custocad, "
                           "MAX(i.custo) AS custo, SUM(i.quant * CASE WHEN COALESCE(i.fator, 0) = 0 THEN 1 ELSE i.fator END) AS pedida "
                           "FROM ipedido i LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :p "
                           "GROUP BY i.codprod, COALESCE(i.grade, 0), COALESCE(i.cor, 0), e.nome, e.un, e.custo ORDER BY e.nome"),
            {{QStringLiteral("p"), pedido}}, &q, 60);
        tEst_Importacao res;
        res.pedido = pedido;
        res.verificaSaldos = false;
        res.temTotal = true;
        // The total is the one in the order's header, not the sum of the pending rows, so it
        // doesn't shrink as goods arrive.
        res.total = moeda(cab, "TOTAL");
        const QDateTime hora = agoraMinuto();
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency pendente = moeda(q, "PEDIDA") - recebidoDe(inteiro(q, "CODPROD"), inteiro(q, "GRADE"), inteiro(q, "COR"));
            // 60 ordered and 48 received leaves a row of 12; a row received in full or in excess
            // disappears from the import. A fully received order therefore gives an empty list,
            // not an error.
            if (pendente <= Currency(0)) continue;
            tEst_ItemImportado i;
            i.codigo = inteiro(q, "CODPROD");
            i.nome = texto(q, "NOME");
            i.un = texto(q, "UN");
            i.quant = pendente;
            i.grade = inteiro(q, "GRADE");
            i.cor = inteiro(q, "COR");
            nomes(i);
            i.unitario = moeda(q, "CUSTO");
            i.subtotal = (pendente * moeda(q, "CUSTOCAD")).rounded(2);
            i.pontoEstoque = i.destino = QStringLiteral("Loja");
            usuarioAtual(i, hora);
            res.itens << i;
        }
        r = res;
        return true;
    });
}

// ---- supplier order request ---------------------------------------------------------------

namespace {
// Shared by the whole program and empty until SetAssociacaoProdutos() is called;
// est_ImportaPedidoFornecedorNumero() aborts while it is empty.
AssociacaoProdutos g_associacao;

// Digits only, since it names the FTP folder. An empty result means the setting is absent or holds
// no digit, and the callers stop on it before connecting.
QString cnpjIntegracao()
{
    return soNumero(tConfig::Valor(QStringLiteral("SincCgcOrigem")));
}

// Ends the FTP session when its scope ends. Declared before the connection is tried, it covers
// each later return of the function, early ones included.
struct FechaFtp { ~FechaFtp() { FtpDesconecta(); } };
} // namespace

void SetAssociacaoProdutos(AssociacaoProdutos associa) { g_associacao = std::move(associa); }

// Reads lines of code;name;quantity;unit value and deletes the file. Returns false if it can't be
// opened, with `r` unchanged. The first line is already data, with no heading as in
// est_ImportaCsv().
bool est_LeItensAssociados(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QStringList linhas;
    {
        QTextStream in(&f);
        while (!in.atEnd()) linhas << in.readLine();
    }
    f.close();
    // Deleted as soon as it is in memory, so a file with a bad line isn't found again by a later
    // import.
    QFile::remove(arquivo);
    return lendo([&] {
        tEst_Importacao res;
        const QDateTime hora = QDateTime::currentDateTime();
        int n = 0;
        for (const QString &l : linhas) {
            // Blank lines are counted too, so the number in the message matches the line in the
            // file.
            ++n;
            if (l.trimmed().isEmpty()) continue;
            const QStringList c = l.split(QLatin1Char(';'));
            bool okC = false, okQ = false, okU = false;
            const int codigo = c.value(0).trimmed().toInt(&okC);
            const Currency quant = numeroIni(c.value(2), &okQ);
            const Currency unit = numeroIni(c.value(3), &okU);
            if (c.size() < 4 || !okC || !okQ || !okU)
                MsgAlertaAborta(QStringLiteral("A importação não poderá ser efetuada.\nLinha %1 do arquivo inválida: %2").arg(n).arg(l));
            tEst_ItemImportado i;
            i.codigo = codigo;
            i.nome = c.value(1).trimmed();
            // Only the unit comes from the register; the name stays as the file gives it. An
            // unknown product isn't refused and simply has no unit.
            i.un = produto(codigo).un;
            i.quant = quant;
            i.unitario = preco(tipo, codigo, unit);
            i.subtotal = (i.quant * i.unitario).rounded(2);
            i.hora = hora;
            res.itens << i;
            // Adds the unrounded products, so the total doesn't gather the rounding of each row:
            // two rows of 1.004 give 2.008, where their subtotals would add up to 2.00.
            res.total += i.quant * i.unitario;
        }
        res.temTotal = true;
        r = res;
        return true;
    });
}

// Aborts at the first condition that fails, needing neither network nor order number, so it can
// also be run before the user is asked for one.
void est_ValidaPedidoFornecedor(int pessoa, const tEst_TipoMovInterna &tipo)
{
    if (cnpjIntegracao().isEmpty())
        MsgAlertaAborta(QStringLiteral("Não foi encontrada configuração do CNPJ de integrasção do FTP.\nPor favor contacte o suporte."));
    if (pessoa <= 0) MsgAlertaAborta(QStringLiteral("Código do cliente não informado."));
    if (!tipo.existe) MsgAlertaAborta(QStringLiteral("Por favor informe o movimento interno."));
}

// Fetches the request from the FTP folder, passes its lines to the association function, and
// imports the file expected from that step. Returns false when the association declines or leaves
// no readable file; the other failures abort with a message.
bool est_ImportaPedidoFornecedorNumero(int pessoa, const tEst_TipoMovInterna &tipo, QString numero, tEst_Importacao &r)
{
    est_ValidaPedidoFornecedor(pessoa, tipo);
    const QString integracao = cnpjIntegracao();
    // The type's direction picks the kind of request: outgoing types look for "pedcompra", the
    // others for "pedatacado".
    const QString prefixo = tipo.saida() ? QStringLiteral("pedcompra") : QStringLiteral("pedatacado");
    // the number goes into a file name: digits only
    numero = soNumero(numero);
    if (numero.isEmpty()) MsgAlertaAborta(QStringLiteral("Número do pedido não informado!"));
    FechaFtp fecha;
    if (!FtpConectado()) MsgAlertaAborta(QStringLiteral("Sem comunicação.\nVerifique a conexão com a internet e tente novamente"));
    TQuery p;
    SQL_Consulta(QStringLiteral("SELECT cpfcgc FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), pessoa}}, &p, 60);
    // For an outgoing type, a document with digits 123 and order 45 give "pedcompra123_45.REQ".
    // Punctuation in the stored document is dropped, so its formatting doesn't affect the match.
    const QString nome = prefixo + soNumero(p.IsEmpty() ? QString() : texto(p, "CPFCGC")) + QStringLiteral("_") + numero + QStringLiteral(".REQ");
    const QString local = QDir(DiretorioTemp()).filePath(nome);
    // FtpRecebe()'s result isn't used; the file's presence afterwards is the test, which holds
    // only if no earlier copy is lying there.
    QFile::remove(local);
    FtpRecebe({nome}, PastaFtpCliente(integracao));
    if (!QFileInfo(local).isFile()) MsgAlertaAborta(QStringLiteral("Houve um erro no recebimento.\nTente novamente."));
    QFile f(local);
    QStringList linhas;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        // QTextStream would otherwise assume UTF-8 in Qt 6 and garble the accented letters of a
        // Latin-1 file.
        in.setEncoding(QStringConverter::Latin1);
        while (!in.atEnd()) {
            const QString l = in.readLine();
            if (!l.trimmed().isEmpty()) linhas << l;
        }
    }
    if (!g_associacao) MsgAlertaAborta(QStringLiteral("Função indisponível neste momento."));
    // The function receives the lines as they are in the file, without the blank ones. After it
    // returns true, imptemp.txt has to be in the temporary folder for the next step.
    if (!g_associacao(pessoa, linhas)) return false;
    if (!est_LeItensAssociados(QDir(DiretorioTemp()).filePath(QStringLiteral("imptemp.txt")), tipo, r)) return false;
    // Set only now, because est_LeItensAssociados() replaces `r` as a whole and would wipe a note
    // written earlier.
    r.temObs = true;
    r.obs = QStringLiteral("Doc. de Origem: ") + numero + QStringLiteral(".");
    return true;
}

// ---- branch exchange file -------------------------------------------------------------------

QString est_GeraArquivoMovimentoFilial(int codigo)
{
    // Writes the lines of an outgoing, not cancelled movement for another branch. Returns the path
    // of movint.txt, or an empty string when the file can't be created; the next call overwrites
    // it.
    TQuery cab;
    SQL_Consulta(QStringLiteral("SELECT tipo, posicao FROM movintc WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &cab, 60);
    if (cab.IsEmpty()) MsgAlertaAborta(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(codigo));
    if (texto(cab, "POSICAO") == QLatin1String("C"))
        MsgAlertaAborta(QStringLiteral("Não é possível gerar arquivo de exportação para movimento cancelado."));
    if (texto(cab, "TIPO") != QLatin1String("S")) MsgAlertaAborta(QStringLiteral("Disponível somente para movimentação de Saída."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, grade, cor, unitario, ABS(quant) AS quant FROM razaloja WHERE movto = 'MI' "
                                "AND processo = :p ORDER BY chavepri"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &q, 60);
    const QString caminho = QDir(DiretorioTemp()).filePath(QStringLiteral("movint.txt"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return QString();
    // Declared after `f`, so it is destroyed first and flushes its buffer while the file is still
    // open. est_EnviaMovimentoFilial() copies the file right after the return and needs it
    // complete.
    QTextStream out(&f);
    // The order is product, grid, colour, unit value, quantity, with the value before the
    // quantity, unlike the CSV import. est_LeArquivoMovimentoFilial() takes the fields by
    // position, so both must change together.
    for (q.First(); !q.Eof(); q.Next())
        out << inteiro(q, "CODIGO") << '|' << inteiro(q, "GRADE") << '|' << inteiro(q, "COR") << '|'
            << numeroTexto(moeda(q, "UNITARIO")) << '|' << numeroTexto(moeda(q, "QUANT")) << '\n';
    return caminho;
}

// Sender's digits, the movement number padded to 12 places, "A", the destination branch's digits
// and ".txt"; movement 345 appears as 000000000345. A movement without a destination branch has
// nothing between the "A" and the extension.
QString est_NomeEnvioMovimentoFilial(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT f.cnpj FROM movintc t LEFT JOIN filiais f ON f.codigo = t.filop WHERE t.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    return soNumero(SessaoAtual().cnpjEmpresa) + QStringLiteral("%1").arg(codigo, 12, 10, QLatin1Char('0')) + QStringLiteral("A") +
           soNumero(q.IsEmpty() ? QString() : texto(q, "CNPJ")) + QStringLiteral(".txt");
}

// Reads the file written by est_GeraArquivoMovimentoFilial(). A file that can't be opened gives an
// empty list, just as an empty file does, so the caller can't tell the two apart.
QList<tItens> est_LeArquivoMovimentoFilial(const QString &arquivo)
{
    QList<tItens> lista;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return lista;
    QTextStream in(&f);
    int n = 0;
    while (!in.atEnd()) {
        const QString l = in.readLine().trimmed();
        ++n;
        if (l.isEmpty()) continue;
        const QStringList c = l.split(QLatin1Char('|'));
        bool ok1 = false, ok2 = false;
        tItens i;
        i.codigo = c.value(0).toInt();
        i.grade = c.value(1).toInt();
        i.cor = c.value(2).toInt();
        i.unitario = numeroIni(c.value(3), &ok1);
        i.quant = numeroIni(c.value(4), &ok2);
        // Exactly five fields are required, and a code that isn't a positive number is refused,
        // since toInt() turns such text into 0. An empty value or quantity still passes as zero.
        if (c.size() != 5 || i.codigo <= 0 || !ok1 || !ok2)
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo inválida: %2").arg(n).arg(l));
        i.subtotal = (i.unitario * i.quant).rounded(2);
        const Produto p = produto(i.codigo);
        // An unknown product stays in the list with an empty name.
        i.nome = p.nome;
        i.nomeGrade = nomeDe(QStringLiteral("grade"), i.grade);
        i.nomeCor = nomeDe(QStringLiteral("cor"), i.cor);
        lista << i;
    }
    return lista;
}

// Sends an outgoing movement's file to the integration folder. All checks on the movement come
// before the connection, so a refusal needs no network. False means that a file couldn't be made
// or the upload failed.
bool est_EnviaMovimentoFilial(int codigo)
{
    const QString integracao = cnpjIntegracao();
    if (integracao.isEmpty())
        MsgAlertaAborta(QStringLiteral("O CNPJ da filial de origem não está informado no Config do Sistema.\nEntrar em contato com Suporte Técnico."));
    TQuery cab;
    SQL_Consulta(QStringLiteral("SELECT tipo, posicao FROM movintc WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &cab, 60);
    if (cab.IsEmpty()) MsgAlertaAborta(QStringLiteral("Movimentação Interna nº %1 não encontrada.").arg(codigo));
    if (texto(cab, "TIPO") != QLatin1String("S")) MsgAlertaAborta(QStringLiteral("Disponível somente para movimentação de Saída."));
    if (texto(cab, "POSICAO") == QLatin1String("C")) MsgAlertaAborta(QStringLiteral("Indisponível para movimentação Cancelada."));
    const QString arquivo = est_GeraArquivoMovimentoFilial(codigo);
    if (arquivo.isEmpty()) return false;
    const QString envio = QDir(DiretorioTemp()).filePath(est_NomeEnvioMovimentoFilial(codigo));
    // QFile::copy() doesn't overwrite, so a copy left by an earlier attempt would make this one
    // fail.
    QFile::remove(envio);
    if (!QFile::copy(arquivo, envio)) return false;
    FechaFtp fecha;
    if (!FtpConectado()) MsgAlertaAborta(QStringLiteral("Sem comunicação.\nVerifique a conexão com a internet e tente novamente"));
    const bool ok = FtpEnvia({envio}, PastaFtpCliente(integracao) + QStringLiteral("/movint"));
    // The renamed copy goes whether or not the upload worked; a new attempt builds it again from
    // the movement.
    QFile::remove(envio);
    return ok;
}

// ---- verification -------------------------------------------------------------------------

QList<tEst_ItemVerificado> est_ValidaItemImportacao(const tEst_TipoMovInterna &tipo, const QList<tEst_ItemVerificado> &linhas,
                                                    const QString &estoque)
{
    // Passes the type's settings on as plain flags: the first is on only for outgoing types that
    // block items without stock, so an incoming type never sets it. The last is on when the stock
    // name begins with "Dep", compared with case.
    return est_ValidaItemImportacao(tipo.saida() && tipo.bloqSemEst, linhas, estoque.startsWith(QStringLiteral("Dep")));
}
