/*
 * Moves a label layout between the database and a scrambled Latin-1 text file. Export walks the
 * etiq_cad row and its etiq_comp rows and writes each as a block of name and value lines. Import
 * first parses the whole file into blocks of plain text, then, inside one transaction, types each
 * block against the real table columns, gives it new codes and inserts it. The first block has to
 * be the layout, because its new code is stamped on the components that follow. Separator,
 * encoding, scrambler and "--" marker are shared by both directions and must change together.
 */
#include "registers/dados/EtiqArquivo.h"

#include "frame/config/Embaralha.h"
#include "frame/core/Conversoes.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <stdexcept>

namespace {

// Stands unscrambled in the line; import cuts at its first occurrence, so a scrambled name must
// not contain it, while a value may.
const QString kSeparador = QStringLiteral(" = ");

QString linha(const QString &nome, const QString &valor)
{
    return Embaralha(nome, true) + kSeparador + Embaralha(valor, true);
}

// A value as the exchange files write it: decimals with a comma.
QString textoDe(const TField &f)
{
    // A null and an empty text are written alike, so the file does not tell them apart.
    if (f.IsNull()) return QString();
    if (f.Tipo() == TipoCampo::Moeda || f.Tipo() == TipoCampo::Real) return fCurrStr(2, f.AsCurrency());
    // Fixed-width text comes back padded on one engine only.
    QString t = f.AsString();
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

void escreveLinhas(QTextStream &out, TQuery &q)
{
    for (int i = 0; i < q.FieldCount(); ++i) out << linha(q.Fields(i).FieldName().toUpper(), textoDe(q.Fields(i))) << "\r\n";
    out << linha(QStringLiteral("--"), QStringLiteral("--")) << "\r\n";
}

// The columns of a layout table with their kinds.
QHash<QString, TipoCampo> tiposDe(const QString &tabela)
{
    TQuery q;
    // The condition is never true: no row is read, but the result still carries the column names
    // and kinds.
    SQL_Consulta(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela), &q);
    QHash<QString, TipoCampo> t;
    for (int i = 0; i < q.FieldCount(); ++i) t.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Tipo());
    return t;
}

// An empty number becomes an invalid QVariant, meant as NULL rather than zero. Text is returned
// untrimmed, so leading blanks survive.
QVariant valorPara(TipoCampo tipo, const QString &texto)
{
    const QString t = texto.trimmed();
    switch (tipo) {
    case TipoCampo::Moeda:
    case TipoCampo::Real:
        return t.isEmpty() ? QVariant() : QVariant::fromValue(StrToCurr2(t));
    case TipoCampo::Inteiro:
        return t.isEmpty() ? QVariant() : QVariant(StrToInt2(t));
    default:
        return texto;
    }
}

// Two parallel lists: valores[i] belongs to nomes[i], so both must grow together.
struct Bloco
{
    QStringList nomes;
    QList<QVariant> valores;
};

// Inserts one block with bound values; only the table's own columns.
void insere(const QString &tabela, const QHash<QString, TipoCampo> &tipos, const Bloco &b)
{
    // Column names go into the statement as text and only the values are bound, so tipa must have
    // checked the names first. CODIGO and NOME give ( "codigo", "nome" ) VALUES ( :p0, :p1 ).
    QStringList marcas;
    ParametrosSql params;
    for (int i = 0; i < b.nomes.size(); ++i) {
        marcas << QStringLiteral(":p%1").arg(i);
        params << qMakePair(QStringLiteral("p%1").arg(i), b.valores[i]);
    }
    QStringList citadas;
    for (const QString &n : b.nomes) citadas << u'"' + n.toLower() + u'"';
    SQL_Executa(QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 )").arg(tabela, citadas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                params);
}

} // namespace

void Etiq_ExportaLayout(int layout, const QString &arquivo)
{
    TQuery cab;
    // The layout is looked up before the old file is removed, so a wrong code leaves that file
    // alone.
    if (SQL_Consulta(QStringLiteral("SELECT * FROM etiq_cad WHERE codigo = :c"), {{QStringLiteral("c"), layout}}, &cab) == 0)
        MsgAlertaAborta(QStringLiteral("Registro não selecionado."));
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    MsgStatus(QStringLiteral("Exportando cabeçalho..."));
    escreveLinhas(out, cab);
    MsgStatus(QStringLiteral("Exportando componentes..."));
    TQuery comp;
    SQL_Consulta(QStringLiteral("SELECT * FROM etiq_comp WHERE codigo = :c ORDER BY etiq"), {{QStringLiteral("c"), layout}}, &comp);
    for (; !comp.Eof(); comp.Next()) {
        for (int i = 0; i < comp.FieldCount(); ++i) out << linha(comp.Fields(i).FieldName().toUpper(), textoDe(comp.Fields(i))) << "\r\n";
        out << linha(QStringLiteral("--"), QStringLiteral("--")) << "\r\n";
    }
    out.flush();
    MsgStatus();
}

int Etiq_ImportaLayout(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) MsgAlertaAborta(QStringLiteral("Processo abortado."));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    QList<Bloco> blocos;
    Bloco atual;
    int comandos = 0;
    bool ignorando = false;
    QSet<QString> vistos;
    while (!in.atEnd()) {
        const QString l = in.readLine();
        const int i = l.indexOf(kSeparador);
        if (i < 0) continue;
        const QString nome = Embaralha(l.left(i), false).trimmed();
        const QString valor = Embaralha(l.mid(i + kSeparador.size()), false);
        if (nome == QStringLiteral("--")) {
            // Empty blocks are kept here: an empty first one makes the file invalid, later ones
            // are skipped at insertion.
            blocos << atual;
            atual = Bloco();
            comandos = 0;
            ignorando = false;
            vistos.clear();
            continue;
        }
        const QString chave = nome.toUpper();
        // blocos is empty while the layout row is being read, so the rule applies to components.
        // The first COMANDO is stored, the second starts the skipping, the third ends it and is
        // itself dropped; a fourth falls to the duplicate check below.
        if (!blocos.isEmpty() && chave == QStringLiteral("COMANDO")) {
            // A second COMANDO line and what follows it, up to a third one, are
            // left out: only the first command of a component counts.
            ++comandos;
            if (comandos == 2) ignorando = true;
            else if (comandos == 3) { ignorando = false; continue; }
        }
        // When a column repeats within a block, its first value wins.
        if (ignorando || vistos.contains(chave)) continue;
        vistos.insert(chave);
        atual.nomes << chave;
        atual.valores << valor;
    }
    // A last block without its "--" line still counts.
    if (!atual.nomes.isEmpty()) blocos << atual;
    if (blocos.isEmpty() || blocos[0].nomes.isEmpty())
        MsgAlertaAborta(QStringLiteral("Arquivo de configuração de etiquetas inválido."));

    const QHash<QString, TipoCampo> tiposCad = tiposDe(QStringLiteral("etiq_cad"));
    const QHash<QString, TipoCampo> tiposComp = tiposDe(QStringLiteral("etiq_comp"));
    // Turns the parsed text into typed values, and throws on a column the table lacks before that
    // block is inserted.
    auto tipa = [](Bloco &b, const QHash<QString, TipoCampo> &tipos) {
        for (int i = 0; i < b.nomes.size(); ++i) {
            if (!tipos.contains(b.nomes[i]))
                throw std::runtime_error(QStringLiteral("Campo desconhecido no arquivo de etiquetas: %1").arg(b.nomes[i]).toStdString());
            b.valores[i] = valorPara(tipos.value(b.nomes[i]), b.valores[i].toString());
        }
    };

    MsgStatus(QStringLiteral("Inicializando transação..."));
    MsgStatusEscopo fecha;
    int codigo = 0;
    EmTransacao([&] {
        MsgStatus(QStringLiteral("Importando registro do cabeçalho..."));
        Bloco cab = blocos[0];
        tipa(cab, tiposCad);
        codigo = SQL_PegaNumero(QStringLiteral("ETIQ_CAD"));
        // The code in the file belongs to the exporting database, so it is replaced, or added when
        // absent.
        const int ic = int(cab.nomes.indexOf(QStringLiteral("CODIGO")));
        if (ic >= 0) cab.valores[ic] = codigo;
        else { cab.nomes << QStringLiteral("CODIGO"); cab.valores << codigo; }
        insere(QStringLiteral("etiq_cad"), tiposCad, cab);
        MsgStatus(QStringLiteral("Importando componentes..."));
        for (int b = 1; b < blocos.size(); ++b) {
            Bloco comp = blocos[b];
            if (comp.nomes.isEmpty()) continue;
            tipa(comp, tiposComp);
            // The list is built once per component, so each one draws a single ETIQCOMP number and
            // shares the layout's new code.
            for (const auto &[campo, valor] : {std::pair<QString, int>{QStringLiteral("CODIGO"), codigo},
                                               std::pair<QString, int>{QStringLiteral("ETIQ"), SQL_PegaNumero(QStringLiteral("ETIQCOMP"))}}) {
                const int i = int(comp.nomes.indexOf(campo));
                if (i >= 0) comp.valores[i] = valor;
                else { comp.nomes << campo; comp.valores << valor; }
            }
            insere(QStringLiteral("etiq_comp"), tiposComp, comp);
        }
        MsgStatus(QStringLiteral("Aplicando commit..."));
    });
    return codigo;
}
