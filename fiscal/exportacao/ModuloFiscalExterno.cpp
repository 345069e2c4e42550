/*
 * Builds XML documents from queries and settings and saves them one by one into a folder.
 * ExportaModuloFiscalExterno checks the period, then runs the builders in turn and writes each
 * result before the next one starts. Most builders hand a statement and a column table to Itens,
 * which walks the rows and turns each field into text through Texto; the supplier links and the
 * accountant write their elements themselves. Either way the root, the namespace and the branch's
 * CNPJ come from Documento. Periodo filters rows by the session's branch while the CNPJ comes from
 * tAmbiente, so the two have to name the same branch.
 */
#include "fiscal/exportacao/ModuloFiscalExterno.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

// A const at namespace scope is local to its source file unless declared extern first; the
// header's declarations, included above, are what let other files link to these two.
const char *const ChaveNamespaceModuloFiscal = "ModuloFiscalNamespace";
const char *const NamespaceModuloFiscalPadrao = "http://www.orvan.com.br/modulofiscal";

namespace {

// How a column becomes the text of its element.
enum class Forma
{
    Texto,     // trimmed
    Bruto,     // as stored
    Numero,    // decimal comma, shortest form
    Data,      // dd/mm/yyyy [hh:mm:ss]
    Digitos,   // the digits only
};

// One child element of an `item`: its name, the column or alias it reads, and the conversion.
// `campo` has to match a name the statement returns, since Itens looks it up there, and both names
// are read as Latin-1.
struct Coluna
{
    const char *elemento;
    const char *campo;
    Forma forma;
};

QString Namespace()
{
    // A setting that is missing, empty or only blanks falls back to the default, so the root is
    // not left without a namespace.
    const QString n = LeConfig(QString::fromLatin1(ChaveNamespaceModuloFiscal)).trimmed();
    return n.isEmpty() ? QString::fromLatin1(NamespaceModuloFiscalPadrao) : n;
}

QString CnpjFilial() { return soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ()); }

QString Numero(const TField &f)
{
    // Null and blank both give an empty element, which keeps "no value" apart from a stored zero,
    // written "0".
    if (f.IsNull() || f.AsString().trimmed().isEmpty()) return QString();
    // Four decimals, then the trailing zeros and a bare point go: 18.0000 becomes "18", 7.5000
    // becomes "7,5" and 0.0000 becomes "0". The stripping counts on the decimals being there; on a
    // plain "100" it would eat digits of the number itself.
    QString s = f.AsCurrency().toDecimalText(4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    s.replace(u'.', u',');
    return s;
}

QString Data(const TField &f)
{
    if (f.IsNull()) return QString();
    const QDateTime d = f.AsDateTime();
    if (!d.isValid()) return QString();
    // Midnight stands for "no time", so a value stamped exactly 00:00:00 is written as a bare date
    // too.
    if (d.time() == QTime(0, 0)) return d.toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString Texto(const TField &f, Forma forma)
{
    switch (forma) {
    case Forma::Texto: return f.AsString().trimmed();
    // Numeric columns go through Numero even here, so a code of 1500 has the same text whatever
    // way the field would format itself; text columns keep their blanks.
    case Forma::Bruto: return f.EhNumerico() ? Numero(f) : f.AsString();
    case Forma::Numero: return Numero(f);
    case Forma::Data: return Data(f);
    case Forma::Digitos: return soNumero(f.AsString());
    }
    // Reached by no listed Forma; it gives the function a value on the path after the switch.
    return QString();
}

// Root, information element and the rest written by `corpo`.
QByteArray Documento(const char *raiz, const char *info, const std::function<void(QXmlStreamWriter &)> &corpo)
{
    QByteArray saida;
    QXmlStreamWriter x(&saida);
    x.setAutoFormatting(true);
    // Declared before the root is started, so the writer attaches it to the root. Each element
    // below passes the same URI and therefore prints without a prefix; an element with another URI
    // would get a generated one.
    x.writeDefaultNamespace(Namespace());
    x.writeStartElement(Namespace(), QString::fromLatin1(raiz));
    x.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    x.writeStartElement(Namespace(), QString::fromLatin1(info));
    x.writeAttribute(QStringLiteral("cnpj"), CnpjFilial());
    // `corpo` runs here, inside the information element and after its attribute, since attributes
    // can't be added once content has begun. It must close each element it opens, or the two end
    // calls below would close the wrong ones.
    corpo(x);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    // the writer opens with a line break of its own before the root
    while (saida.startsWith('\n')) saida.remove(0, 1);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + saida;
}

void Elemento(QXmlStreamWriter &x, const char *nome, const QString &texto)
{
    x.writeTextElement(Namespace(), QString::fromLatin1(nome), texto);
}

// One `item` per row of the statement, its children from the columns.
tDocumentoModuloFiscal Itens(const char *arquivo, const char *raiz, const char *info, const QString &sql, const ParametrosSql &p,
                              const QList<Coluna> &colunas, bool comSeq = false)
{
    TQuery q;
    SQL_Consulta(sql, p, &q, 60);
    // The fields are looked up once, before the loop, and the pointers are reused for each row;
    // they stay in the order of `colunas`, so index i means the same column in both lists. A
    // result without rows still gives a document, with an empty information element.
    QList<const TField *> campos;
    for (const Coluna &c : colunas) campos << &q.FieldByName(QString::fromLatin1(c.campo));
    // Capturing by reference is fine because Documento calls the lambda before it returns, while
    // `q`, `campos` and `colunas` still exist.
    const QByteArray xml = Documento(raiz, info, [&](QXmlStreamWriter &x) {
        int seq = 0;
        for (; !q.Eof(); q.Next()) {
            x.writeStartElement(Namespace(), QStringLiteral("item"));
            // The count starts at 1 and follows the statement's order, so changing the ORDER BY
            // renumbers the items.
            if (comSeq) x.writeAttribute(QStringLiteral("seq"), QString::number(++seq));
            for (int i = 0; i < colunas.size(); ++i) Elemento(x, colunas[i].elemento, Texto(*campos[i], colunas[i].forma));
            x.writeEndElement();
        }
    });
    return {QString::fromLatin1(arquivo), xml};
}

// The current branch and the period's first and last second.
ParametrosSql Periodo(const QDate &inicio, const QDate &fim)
{
    // The names match :f, :d1 and :d2 in the statements. With BETWEEN, a receipt of 31/01 at 18:00
    // belongs to a period ending 31/01; an upper bound at midnight would drop it.
    return {{QStringLiteral("f"), SessaoAtual().codFilial},
            {QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))},
            {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}};
}

} // namespace

tDocumentoModuloFiscal XmlCadProdutos()
{
    // Grouping by codigo gives one row per product although the join can bring several codes; MIN
    // picks one EAN and MAX merely satisfies the grouping for the other columns. The COALESCE
    // keeps products whose tipo is null, which a plain comparison with '04' would drop. The
    // percent sign in 'F%' isn't followed by a digit, so arg() replaces just %1, the stock table.
    const QString sql = QStringLiteral(
        "SELECT e.codigo AS codigo, MAX(e.nome) AS nome, MIN(c.ean) AS ean, MAX(e.un) AS un, MAX(e.tipo) AS tipo, "
        "MAX(e.codncm) AS codncm, MAX(e.estgen) AS estgen, MAX(a.valor) AS aliq, MAX(e.codcest) AS codcest, "
        "MAX(e.icms_sai) AS icms_sai, MAX(e.piscof) AS piscof, MAX(e.natrecpiscof) AS natrecpiscof "
        "FROM %1 e LEFT JOIN estcod c ON c.codigo = e.codigo AND (c.ean LIKE 'F%' OR LENGTH(c.ean) >= 8) "
        "LEFT JOIN aliquota a ON a.codigo = e.aliquota WHERE COALESCE(e.tipo, '') <> '04' GROUP BY e.codigo ORDER BY e.codigo")
                              .arg(SQL_TabelaEstoque());
    return Itens("b0reg0200.xml", "XmlB0R0200", "infEstoque", sql, {},
                 {{"Codigo", "codigo", Forma::Bruto}, {"Nome", "nome", Forma::Texto}, {"EAN", "ean", Forma::Texto},
                  {"UN", "un", Forma::Texto}, {"Tipo", "tipo", Forma::Texto}, {"CODNCM", "codncm", Forma::Texto},
                  {"Estgen", "estgen", Forma::Numero}, {"AliqICMS", "aliq", Forma::Numero}, {"CODCEST", "codcest", Forma::Texto},
                  {"ICMSTRIB", "icms_sai", Forma::Texto}, {"PISCOF", "piscof", Forma::Numero},
                  {"CODNATPISCOF", "natrecpiscof", Forma::Numero}},
                 true);
}

tDocumentoModuloFiscal XmlRelCodigoFornecedores(const QDate &inicio, const QDate &fim)
{
    // the key's fields: issuer's CNPJ (7-20), series (23-25), number (26-34)
    TQuery q;
    // Branch and period are tested on the purchase, so a link whose key has no matching purchase
    // is left out. Unlike XmlConfereCompras, posicao is not tested here.
    SQL_Consulta(QStringLiteral("SELECT r.chavenfe AS chave, r.codprodfornec AS codfornec, r.eanprodfornec AS ean, "
                                "r.codprodsys AS codsys, r.seq AS seq, c.dtentrada AS dtentrada FROM sys_refprodcompra r "
                                "INNER JOIN compra c ON c.chavenfe = r.chavenfe WHERE c.codfil = :f AND c.dtentrada BETWEEN :d1 AND :d2 "
                                "ORDER BY c.dtentrada, c.codigo, r.chavenfe, r.seq"),
                 Periodo(inicio, fim), &q, 60);
    const QByteArray xml = Documento("XmlRelCodigoFornecedor", "infEstoque", [&](QXmlStreamWriter &x) {
        for (; !q.Eof(); q.Next()) {
            // Trimmed first because the pieces below are cut by position: a leading blank would
            // shift all three. mid() counts from 0, so mid(25, 9) starts at the 26th character,
            // and leading zeros stay, as in "000001234". A key that is too short gives short or
            // empty pieces.
            const QString chave = q.FieldByName(QStringLiteral("chave")).AsString().trimmed();
            x.writeStartElement(Namespace(), QStringLiteral("item"));
            Elemento(x, "CHAVE", chave);
            Elemento(x, "CnpjFornec", chave.mid(6, 14));
            Elemento(x, "NumNF", chave.mid(25, 9));
            Elemento(x, "Serie", chave.mid(22, 3));
            Elemento(x, "CodFornec", q.FieldByName(QStringLiteral("codfornec")).AsString().trimmed());
            Elemento(x, "Ean", q.FieldByName(QStringLiteral("ean")).AsString().trimmed());
            Elemento(x, "CodSys", soNumero(q.FieldByName(QStringLiteral("codsys")).AsString()));
            Elemento(x, "DtEntrada", Data(q.FieldByName(QStringLiteral("dtentrada"))));
            Elemento(x, "Seq", q.FieldByName(QStringLiteral("seq")).AsString().trimmed());
            x.writeEndElement();
        }
    });
    return {QStringLiteral("XmlRelCodigoFornecedor.xml"), xml};
}

tDocumentoModuloFiscal XmlContabilista()
{
    auto cfg = [](const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed(); };
    // One `Dados` element takes the place of the items, and a setting left empty still writes its
    // element, empty.
    const QByteArray xml = Documento("XmlB0R0100", "infContabilista", [&](QXmlStreamWriter &x) {
        x.writeStartElement(Namespace(), QStringLiteral("Dados"));
        Elemento(x, "NOME", cfg("CONTABILNOME"));
        Elemento(x, "CPF", soNumero(cfg("CONTABILCPF")));
        Elemento(x, "CRC", cfg("CONTABILCRC"));
        Elemento(x, "CNPJ", soNumero(cfg("CONTABILCNPJ")));
        Elemento(x, "CEP", soNumero(cfg("CONTABILCEP")));
        Elemento(x, "ENDERECO", cfg("CONTABILENDERECO"));
        // Digits only: "120-B" is written as "120", and a text without digits gives an empty
        // element.
        Elemento(x, "NUMERO", soNumero(cfg("CONTABILNUMERO")));
        Elemento(x, "COMPLEMENTO", cfg("CONTABILCOMPLEMENTO"));
        Elemento(x, "BAIRRO", cfg("CONTABILBAIRRO"));
        Elemento(x, "FONE", soNumero(cfg("CONTABILFONE")));
        Elemento(x, "FAX", soNumero(cfg("CONTABILFAX")));
        Elemento(x, "EMAIL", cfg("CONTABILMAIL").toLower());
        Elemento(x, "MUNICIPIO", cfg("CONTABILIBGE"));
        x.writeEndElement();
    });
    return {QStringLiteral("b0reg0100.xml"), xml};
}

tDocumentoModuloFiscal XmlPlanoContas()
{
    // The accounts of all branches go out, each with its own branch's CNPJ; the LEFT JOIN keeps an
    // account whose codfil matches no branch, with CnpjFilial empty.
    return Itens("b0reg0500.xml", "XmlB0R0500", "infContasContabeis",
                 QStringLiteral("SELECT p.codigo AS codigo, p.data AS data, p.nome AS nome, p.tipo AS tipo, p.natureza AS natureza, "
                                "p.nivel AS nivel, p.contaref AS contaref, p.operacaoref AS operacaoref, f.cnpj AS cnpj "
                                "FROM fisco_planocontacontabil p LEFT JOIN filiais f ON f.codigo = p.codfil ORDER BY p.codigo"),
                 {},
                 {{"Codigo", "codigo", Forma::Bruto}, {"Data", "data", Forma::Data}, {"Nome", "nome", Forma::Texto},
                  {"Tipo", "tipo", Forma::Texto}, {"Natureza", "natureza", Forma::Texto}, {"Nivel", "nivel", Forma::Numero},
                  {"Contaref", "contaref", Forma::Texto}, {"CfopRef", "operacaoref", Forma::Texto},
                  {"CnpjFilial", "cnpj", Forma::Digitos}});
}

tDocumentoModuloFiscal XmlConfereCompras(const QDate &inicio, const QDate &fim)
{
    // Takes purchases with posicao 'F' and a refcia starting with 55. The statement isn't passed
    // through arg(), so its percent sign needs no care.
    return Itens("XmlConfereCompras.xml", "XmlConfereCompras", "infCompras",
                 QStringLiteral("SELECT codigo, refcia, chavenfe, dtentrada FROM compra WHERE codfil = :f AND posicao = 'F' "
                                "AND refcia LIKE '55%' AND dtentrada BETWEEN :d1 AND :d2 ORDER BY dtentrada, codigo"),
                 Periodo(inicio, fim),
                 {{"Codigo", "codigo", Forma::Bruto}, {"Refcia", "refcia", Forma::Texto}, {"CHAVE", "chavenfe", Forma::Texto},
                  {"DtEntrada", "dtentrada", Forma::Data}});
}

tDocumentoModuloFiscal XmlCadastroPisCofins()
{
    // Neither branch nor period limits the table; codigo sets the order without being exported.
    return Itens("XmlPisCofins.xml", "XmlPisCofins", "infPisCofins",
                 QStringLiteral("SELECT descricao, entrada, saida, aliqpis, aliqcofins FROM piscof ORDER BY codigo"), {},
                 {{"Descricao", "descricao", Forma::Texto}, {"CstEntrada", "entrada", Forma::Texto}, {"CstSaida", "saida", Forma::Texto},
                  {"AliqPis", "aliqpis", Forma::Numero}, {"AliqCofins", "aliqcofins", Forma::Numero}});
}

tDocumentoModuloFiscal XmlConfereNFes(const QDate &inicio, const QDate &fim)
{
    // The period is tested on dtstatus, so a note falls in the month of its last status date.
    // posicao is exported and not filtered, so notes in each position are listed.
    return Itens("XmlConfereNFes.xml", "XmlConfereNFes", "infNFes",
                 QStringLiteral("SELECT nfe_sit, nfe_key, numero, serie, posicao, operacao FROM fc_nf WHERE codfil = :f "
                                "AND dtstatus BETWEEN :d1 AND :d2 ORDER BY dtstatus, codigo"),
                 Periodo(inicio, fim),
                 {{"SITUACAO", "nfe_sit", Forma::Texto}, {"CHAVE", "nfe_key", Forma::Texto}, {"NUMERO", "numero", Forma::Bruto},
                  {"SERIE", "serie", Forma::Texto}, {"POSICAO", "posicao", Forma::Texto}, {"OPERACAO_ES", "operacao", Forma::Texto}});
}

tDocumentoModuloFiscal XmlConfereNFCes(const QDate &inicio, const QDate &fim)
{
    // the series kept apart, as numbers: an entry of the setting that is no
    // series number never reaches the statement
    QStringList series{QStringLiteral("0")};
    // Series 0 is in the list from the start, so NOT IN never gets empty brackets, which would not
    // be valid SQL. A setting of "1, x,007" gives "0,1,7": " 1" is trimmed, "x" fails toInt and is
    // skipped, and 007 is rewritten as 7.
    for (const QString &s : tConfig::SeriesForaNFCeVirgulas().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (ok) series << QString::number(n);
    }
    const QString fora = series.join(u',');
    // One item per event row, so a sale with two events appears twice; the join supplies the
    // branch and drops events without a sale.
    return Itens("XmlConfereNFCes.xml", "XmlConfereNFCes", "infNFCes",
                 QStringLiteral("SELECT n.cstat, n.chave, n.numero, n.serie, n.registro FROM eventos_nfce n "
                                "INNER JOIN venda v ON v.codigo = n.codvnd WHERE v.codfil = :f AND n.datahora BETWEEN :d1 AND :d2 "
                                "AND n.serie NOT IN (%1) ORDER BY n.datahora, n.numero")
                     .arg(fora),
                 Periodo(inicio, fim),
                 {{"CSTAT", "cstat", Forma::Texto}, {"CHAVE", "chave", Forma::Texto}, {"NUMERO", "numero", Forma::Bruto},
                  {"SERIE", "serie", Forma::Texto}, {"REGISTRO", "registro", Forma::Texto}});
}

void ValidaPeriodoModuloFiscal(const QDate &inicio, const QDate &fim)
{
    // Equal dates pass and mean a single day.
    if (inicio > fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

void ExportaModuloFiscalExterno(const QDate &inicio, const QDate &fim, const QString &pasta,
                                const std::function<void(const QString &)> &aoStatus)
{
    ValidaPeriodoModuloFiscal(inicio, fim);
    // The array's order is the order of saving. The lambdas hold `inicio` and `fim` by reference,
    // which is enough as they run before this function returns.
    const std::function<tDocumentoModuloFiscal()> passos[] = {
        [] { return XmlCadProdutos(); },
        [&] { return XmlRelCodigoFornecedores(inicio, fim); },
        [] { return XmlContabilista(); },
        [] { return XmlPlanoContas(); },
        [&] { return XmlConfereCompras(inicio, fim); },
        [] { return XmlCadastroPisCofins(); },
        [&] { return XmlConfereNFes(inicio, fim); },
        [&] { return XmlConfereNFCes(inicio, fim); },
    };
    for (const auto &passo : passos) {
        // The document is complete in memory before its file is opened, so a failing query leaves
        // that file untouched; those saved by earlier steps stay.
        const tDocumentoModuloFiscal d = passo();
        if (aoStatus) aoStatus(QStringLiteral("Gerando ") + d.arquivo + QStringLiteral("..."));
        // QSaveFile writes to a temporary file and replaces the old one at commit(), so a failed
        // write keeps the previous document whole. It doesn't create `pasta`, which has to exist.
        QSaveFile f(QDir(pasta).filePath(d.arquivo));
        // Evaluated left to right: a short write stops the chain before commit(), and the
        // unfinished file is discarded with `f`.
        if (!f.open(QIODevice::WriteOnly) || f.write(d.xml) != d.xml.size() || !f.commit())
            Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + QDir(pasta).filePath(d.arquivo) + QStringLiteral("."));
    }
}
