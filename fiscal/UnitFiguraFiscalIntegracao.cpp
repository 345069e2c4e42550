/*
 * Exchanges product tax data with an outside review service: it exports the products to a
 * spreadsheet or CSV, reads the reviewed file into the grid and, on F7, writes the grid rows back
 * to estoque. The configured TipoIntegracaoFiscal picks the path, with 1 and 2 using the
 * spreadsheet and XML, and 3 using CSV both ways. The grid is the only state between import and
 * F7, so both readers must fill its columns in the order of Titulos. Checks that fail call Aviso
 * or Abort, and the code after them relies on neither returning.
 */
#include "fiscal/UnitFiguraFiscalIntegracao.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Grade.h"
#include "frame/core/Arquivos.h"
#include "frame/datareports/ExportaExcel.h"
#include "frame/db/Ambiente.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSet>

namespace {

// The exports' column titles, in the order of their select lists.
const QStringList kColunasPlanilha = {
    QStringLiteral("CodigoInterno"), QStringLiteral("CodigoEAN"), QStringLiteral("CodigoEan_Inteno"), QStringLiteral("Setor"),
    QStringLiteral("Descricao_Produto"), QStringLiteral("quant"), QStringLiteral("mediacusto"), QStringLiteral("mediavenda"),
    QStringLiteral("ncm"), QStringLiteral("aliquotaPIS"), QStringLiteral("aliquotaCofins"), QStringLiteral("saida"),
    QStringLiteral("entrada"), QStringLiteral("natureza"), QStringLiteral("aliquota_icms_saida"), QStringLiteral("cst_icms_saida"),
    QStringLiteral("ST"), QStringLiteral("Cesta_Basica"), QStringLiteral("importado"), QStringLiteral("Isento"),
    QStringLiteral("diferido"), QStringLiteral("CodCest"), QStringLiteral("flag")};

// Positions matter beyond the titles: LerCsvRevisaoComoTextoComoTributar picks its fields by
// column number, so moving a column here also means changing the numbers there, besides sqlCsv and
// kTiposCsv.
const QStringList kColunasCsv = {
    QStringLiteral("id_produto"), QStringLiteral("ean"), QStringLiteral("descricao"), QStringLiteral("ncm"), QStringLiteral("cest"),
    QStringLiteral("aliquota_icms_saida"), QStringLiteral("cst_icms_saida"), QStringLiteral("ali_pis_saida"),
    QStringLiteral("cst_pis_saida"), QStringLiteral("aliq_cofins_saida"), QStringLiteral("cst_cofins_saida"),
    QStringLiteral("natureza_receita_pis"), QStringLiteral("mvaInterno"), QStringLiteral("mvaExterno12"),
    QStringLiteral("mvaExterno4"), QStringLiteral("cstPisEntrada"), QStringLiteral("cstCofinsEntrada"),
    QStringLiteral("aliqPisEntrada"), QStringLiteral("aliqCofinsEntrada")};

// The joins of both exports: the product with its PIS/COFINS and ICMS rows
// (kept when a row is missing, so the review service sees the gap).
QString origemProdutos()
{
    // The INNER JOIN with estcod yields one row per code registered there, so a product with two
    // barcodes appears twice and one with none is left out.
    return QStringLiteral(" FROM ") + SQL_TabelaEstoque() +
           QStringLiteral(" e INNER JOIN estcod c ON c.codigo = e.codigo"
                          " LEFT JOIN piscof p ON p.codigo = e.piscof"
                          " LEFT JOIN aliquota a ON a.codigo = e.aliquota ");
}

// One row per product and barcode for active products sold in the period. Scale items pass with
// any code length, others need more than 7 characters, and codes starting with F are left out. MAX
// only carries columns that are outside the GROUP BY. The sum changes sign, so a total of -12 is
// exported as 12.
QString sqlPlanilha()
{
    return QStringLiteral(
               "SELECT e.codigo, c.ean, 'FALSO', '', MAX(e.nome), -SUM(r.quant), AVG(r.custo), '0', MAX(e.codncm),"
               " MAX(p.aliqpis), MAX(p.aliqcofins), MAX(p.saida), MAX(p.entrada), MAX(e.natrecpiscof), MAX(a.valor),"
               " MAX(CASE e.icms_sai WHEN 'F' THEN '60' WHEN 'T' THEN '00' WHEN 'N' THEN '50' WHEN 'I' THEN '40' ELSE '' END),"
               " MAX(CASE WHEN e.icms_sai = 'F' THEN 'VERDADEIRO' ELSE 'FALSO' END),"
               " MAX(CASE WHEN e.cesta_basica = '1' THEN 'VERDADEIRO' ELSE 'FALSO' END), 'FALSO',"
               " MAX(CASE WHEN e.icms_sai = 'I' THEN 'VERDADEIRO' ELSE 'FALSO' END), 'FALSO', MAX(e.codcest),"
               " MAX(e.flagtribut)") +
           origemProdutos() +
           QStringLiteral(
               " INNER JOIN razaloja r ON r.codigo = e.codigo"
               " WHERE r.movto = 'VE' AND r.data >= :desde AND r.data <= :ate AND e.situacao = 'A'"
               " AND c.ean NOT LIKE 'F%' AND (e.balanca = '1' OR LENGTH(TRIM(c.ean)) > 7)"
               " GROUP BY c.ean, e.codigo ORDER BY e.codigo, c.ean DESC");
}

// Unlike sqlPlanilha this has no join with the sales, so active products that never sold are
// exported too, while scale items are left out. COALESCE makes a null balanca count as not a scale
// item. The ICMS situation has three digits here, such as '060', and the single p.saida and
// p.entrada serve both PIS and COFINS.
QString sqlCsv()
{
    return QStringLiteral(
               "SELECT e.codigo, c.ean, MAX(e.nome), MAX(e.codncm), MAX(e.codcest), MAX(a.valor),"
               " MAX(CASE e.icms_sai WHEN 'F' THEN '060' WHEN 'T' THEN '000' WHEN 'N' THEN '050' WHEN 'I' THEN '040' ELSE '' END),"
               " MAX(p.aliqpis), MAX(p.saida), MAX(p.aliqcofins), MAX(p.saida), MAX(e.natrecpiscof), 0, 0, 0,"
               " MAX(p.entrada), MAX(p.entrada), MAX(p.aliqpis), MAX(p.aliqcofins)") +
           origemProdutos() +
           QStringLiteral(" WHERE e.situacao = 'A' AND COALESCE(e.balanca, '0') <> '1'"
                          " GROUP BY c.ean, e.codigo ORDER BY e.codigo, c.ean DESC");
}

// The query's rows under the exports' own column names and kinds: codes of
// digits ("00", "0300700") stay text whatever the engine made of them.
void comTipos(const TQuery &q, TDataSet &destino, const QStringList &nomes, const QList<TipoCampo> &tipos)
{
    // Names and types are matched to the query's fields by position, so both lists need as many
    // entries as the select has columns. The rows are copied in full, and the result stays usable
    // apart from the query.
    QList<QVector<QVariant>> linhas;
    for (int l = 0; l < q.RecordCount(); ++l) {
        QVector<QVariant> linha(q.FieldCount());
        for (int c = 0; c < q.FieldCount(); ++c) linha[c] = q.Bruto(l, c);
        linhas.append(linha);
    }
    destino.CarregaLinhas(nomes, tipos, linhas);
    // Leaves the target on its first record, ready for whoever reads it next.
    destino.First();
}

// Short names that keep the two type lists below readable as rows of columns.
constexpr TipoCampo T = TipoCampo::Texto, I = TipoCampo::Inteiro, M = TipoCampo::Moeda;
// One entry per column of kColunasPlanilha and of the select in sqlPlanilha, 23 in each. A column
// added to one must be added at the same place in the other two, or the values after it take the
// wrong type.
const QList<TipoCampo> kTiposPlanilha = {I, T, T, T, T, M, M, T, T, M, M, T, T, I, M, T, T, T, T, T, T, T, T};
// Parallel to kColunasCsv and sqlCsv, with 19 entries. Situations such as '060' are text, because
// as numbers they would lose their leading zeros.
const QList<TipoCampo> kTiposCsv = {I, T, T, T, T, M, T, M, T, M, T, I, I, I, I, T, T, M, M};

// A stored number as plain text ("0.65", "18"); empty when null.
QString textoNumero(const TField &f)
{
    if (f.IsNull()) return QString();
    // Text is returned as stored, only trimmed, which keeps leading zeros and whatever decimal
    // sign it has.
    if (f.Tipo() == TipoCampo::Texto || f.Tipo() == TipoCampo::Desconhecido) return f.AsString().trimmed();
    // Four decimals are written and the idle zeros then dropped: 0.65 becomes "0.6500" and then
    // "0.65", and 18 becomes "18.0000" and then "18".
    return DecimalRevisao(f.AsCurrency().toDecimalText(4));
}

// A CSV value: trimmed, and no separator or line break of its own, which
// would shift the columns of the line or split it.
QString valorCsv(const TField &f)
{
    QString v = f.EhNumerico() ? textoNumero(f) : f.AsString().trimmed();
    // The character is replaced by a space and not removed, so the words around it stay apart:
    // "A;B" becomes "A B".
    for (QChar &ch : v)
        if (ch == u';' || ch == u'\r' || ch == u'\n') ch = u' ';
    return v;
}

// The lines of a revision file: UTF-8, or Latin-1 when it is not valid UTF-8.
QStringList linhasDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        Aviso(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(".\n") + f.errorString());
    QString texto = TextoUtf8OuLatin1(f.readAll());
    // Without this each line of a Windows file would keep a carriage return at its end. A file
    // that ends in a line break still gives one last empty line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texto.split(u'\n');
}

// The text of a one-line element after its opening tag, up to the closing "</".
QString valorAteFechamento(const QString &linha, qsizetype inicio)
{
    // For "<ncm>12345678</ncm>" the start is 5 and the closing tag is found at 13, which gives the
    // 8 characters between them. Without a closing tag the rest of the line is taken, and any
    // continuation on the next line is not read.
    const qsizetype fim = linha.indexOf(QStringLiteral("</"), inicio);
    return (fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio));
}

QString desfazEntidades(QString t)
{
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand has to come last. Done first, "&amp;lt;" would turn into "&lt;" and then into
    // "<", although the text meant the literal "&lt;".
    return t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The CST of a stored ICMS situation letter; 99 when it has none.
int cstDaLetra(const QString &letra)
{
    // Case and surrounding blanks do not count. The result is a plain number because
    // ProdutoDifereRevisao compares situations as numbers, so T gives 0 and matches "0", "00" and
    // "000".
    const QString l = letra.trimmed().toUpper();
    if (l == u"F") return 60;
    if (l == u"T") return 0;
    if (l == u"I") return 40;
    if (l == u"N") return 50;
    return 99;
}

// A situation with two digits ("1" gives "01").
QString doisDigitos(const QString &cst)
{
    // Only a single character is padded; an empty text stays empty and longer ones are left as
    // they are.
    const QString t = cst.trimmed();
    return t.size() == 1 ? QStringLiteral("0") + t : t;
}

// Reads a rate written with comma or point, "4,5" being the same as "4.5". Callers must test the
// result before using it, since text that is not a number gives no value.
std::optional<Currency> taxa(const QString &texto)
{
    return Currency::fromDecimalText(QString(texto).trimmed().replace(u',', u'.'));
}

} // namespace

// ---- exports ---------------------------------------------------------------------------------

QString ExportaConsultaExcel(TDataSet &qry, const QString &arquivo)
{
    MsgStatusEscopo fecha;
    // Creates the destination folder with its missing parents, as the export folders under the
    // application directory may not exist yet.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QString gravado;
    // The path comes in without extension and ".xlsx" is added here. The name returned to the
    // caller is the one the writer reports in gravado.
    if (!SQL_ExportaExcelSimples(qry, arquivo + QStringLiteral(".xlsx"), QStringLiteral("Plan1"),
                                 QStringLiteral("Relatório de Alerta Fiscal"), &gravado))
        Abort();   // the writer has said why
    MsgAlerta(QStringLiteral("Processo concluído com êxito em ") + gravado);
    return gravado;
}

// Exports the last twelve months of sales for services 1 and 2 and leaves the written file's path
// in arquivo. An empty query result aborts before the service is even checked.
void GeraPlanilhaIntegradorFiscal(QString &arquivo)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    TQuery q;
    const QDateTime agora = QDateTime::currentDateTime();
    if (SQL_Consulta(sqlPlanilha(), {{QStringLiteral("desde"), agora.addYears(-1)}, {QStringLiteral("ate"), agora}}, &q) == 0)
        Abort();
    const int servico = tConfig::TipoIntegracaoFiscal();
    if (servico != 1 && servico != 2) {
        MsgStatus();
        Aviso(QStringLiteral("Não existe integrador fiscal definido!"));
    }
    TDataSet lista;
    comTipos(q, lista, kColunasPlanilha, kTiposPlanilha);
    MsgStatus(QStringLiteral("Aguarde, gerando arquivo no Excel..."));
    if (servico == 1) {
        arquivo = ExportaConsultaExcel(lista, DiretorioAplicacao() + QStringLiteral("/alertafiscal/alertafiscal"));
        // What went out waits for the review; what came back reviewed stays so.
        QSet<qlonglong> codigos;
        // The query has one row per barcode, so the set reduces a product with several barcodes to
        // a single UPDATE.
        for (q.First(); !q.Eof(); q.Next())
            codigos.insert(q.Fields(0).AsLargeInt());
        // Begun only after the spreadsheet has been written, so a failed export marks no product.
        // The updates share one transaction, confirmed after the last of them. COALESCE is needed
        // because a null flag compared with NOT IN is not true in SQL, and such products would be
        // skipped.
        TransacaoSql t;
        for (qlonglong c : codigos)
            SQL_Executa(QStringLiteral("UPDATE estoque SET flagtribut = 'P' WHERE codigo = :c"
                                       " AND COALESCE(TRIM(flagtribut), '') NOT IN ('P', 'R')"),
                        {{QStringLiteral("c"), c}});
        t.Confirma();
        return;
    }
    // The digits form the start of the file name, hence the check for an empty result before the
    // export.
    const QString cnpj = soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ());
    if (cnpj.isEmpty()) {
        MsgStatus();
        Aviso(QStringLiteral("O CNPJ da filial atual não está cadastrado: o arquivo da Taxpertise leva o CNPJ no nome."));
    }
    arquivo = ExportaConsultaExcel(lista, DiretorioAplicacao() + QStringLiteral("/taxpertise/") + cnpj + QStringLiteral("_taxpertise"));
}

// Writes the product list of service 3 as UTF-8 text separated by semicolons, to a fixed file name
// that each run replaces.
void GeraCsvComoTributar(QString &arquivo)
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    TQuery q;
    if (SQL_Consulta(sqlCsv(), &q) == 0) {
        MsgStatus();
        Aviso(QStringLiteral("Não existe integrador fiscal definido!"));
    }
    MsgStatus(QStringLiteral("Aguarde, gerando arquivo CSV..."));
    TDataSet lista;
    comTipos(q, lista, kColunasCsv, kTiposCsv);
    QString texto;
    for (const QString &c : kColunasCsv)
        texto += c.trimmed() + u';';
    // Every title and value is followed by a semicolon, the last one too, so a line of 19 columns
    // splits into 20 fields with the final one empty.
    texto += QStringLiteral("\r\n");
    for (lista.First(); !lista.Eof(); lista.Next()) {
        for (int i = 0; i < lista.FieldCount(); ++i)
            texto += valorCsv(lista.Fields(i)) + u';';
        texto += QStringLiteral("\r\n");
    }
    const QString pasta = DiretorioAplicacao() + QStringLiteral("/comotributar");
    QDir().mkpath(pasta);
    arquivo = pasta + QStringLiteral("/comotributar.csv");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // midway leaves the previous CSV untouched.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit()) {
        MsgStatus();
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(".\n") + f.errorString());
    }
    MsgStatus();
    MsgAlerta(QStringLiteral("Arquivo gerado com sucesso!\n") + arquivo);
}

// ---- revision --------------------------------------------------------------------------------

QString DecimalRevisao(const QString &valor)
{
    QString v = valor.trimmed();
    // A text without a point is returned before the zeros are cut; otherwise "100" would shrink to
    // "1".
    if (!v.contains(u'.')) return v;
    while (v.endsWith(u'0')) v.chop(1);
    // The cut stops at the point, which is then dropped as well: "18.00" becomes "18." and then
    // "18", and "0.00" becomes "0".
    if (v.endsWith(u'.')) v.chop(1);
    return v;
}

// Takes both CST and CSOSN numbers. Several share a letter, 60 and 500 both giving F, so the
// original number cannot be recovered from the letter. A number not listed gives an empty text.
QString LetraIcmsDoCst(int cst)
{
    switch (cst) {
    case 0: case 51: case 101: case 102: return QStringLiteral("T");
    case 40: case 50: case 300: return QStringLiteral("I");
    case 41: case 400: return QStringLiteral("N");
    case 60: case 500: return QStringLiteral("F");
    default: return QString();
    }
}

// Tells whether the reviewed values differ from the stored ones, and so whether the product
// deserves a grid row. The checks run one after another, each only while no difference has been
// found. A product that is not found, or a reviewed situation that is not a number when its turn
// comes, shows a message and returns false, so it gets no row.
bool ProdutoDifereRevisao(const QString &codigo, const QString &ncm, const QString &aliqPis, const QString &cest,
                          const QString &cstIcms, const QString &aliqIcms, const QString &natReceita,
                          const QString &cstPisCofinsEntrada, const QString &cstPisCofinsSaida, const QString &aliqCofins)
{
    const QString inconsistencia = QStringLiteral("Há inconsistência no cadastro do código: ") + codigo.trimmed() +
                                   QStringLiteral(", alguns campos estão incorretos ou faltando preencher.");
    bool ok = false;
    const qlonglong cod = codigo.trimmed().toLongLong(&ok);
    TQuery q;
    if (!ok || SQL_Consulta(QStringLiteral("SELECT e.codncm, e.natrecpiscof, e.codcest, e.icms_sai, p.entrada, p.saida,"
                                           " p.aliqpis, p.aliqcofins, a.valor FROM estoque e"
                                           " LEFT JOIN piscof p ON p.codigo = e.piscof"
                                           " LEFT JOIN aliquota a ON a.codigo = e.aliquota WHERE e.codigo = :c"),
                            {{QStringLiteral("c"), cod}}, &q) == 0) {
        // Nothing to write into: no grid row for it.
        MsgAlerta(inconsistencia + QStringLiteral("\nProduto não encontrado."));
        return false;
    }
    const QString entrada = q.Fields(4).AsString().trimmed(), saida = q.Fields(5).AsString().trimmed();
    const QString letra = q.Fields(3).AsString().trimmed();
    // Rates are compared by their digits, so a stored 0.65 and a reviewed "0,65" both give "065".
    // An empty reviewed revenue nature does not count as a difference.
    bool difere = q.Fields(0).AsString().trimmed() != soNumero(ncm)
                  || soNumero(textoNumero(q.Fields(6))) != soNumero(aliqPis)
                  || soNumero(textoNumero(q.Fields(7))) != soNumero(aliqCofins)
                  || (!natReceita.trimmed().isEmpty() && soNumero(natReceita) != soNumero(textoNumero(q.Fields(1))));
    // The situations are compared as numbers ("1" and "01" are one).
    const auto numero = [&](const QString &t, int &n) {
        // An empty text does not convert either, so it is reported as an inconsistency and not
        // taken as 0.
        bool convertido = false;
        n = t.trimmed().toInt(&convertido);
        return convertido;
    };
    int n = 0;
    if (!difere) {
        // An empty stored situation counts as a difference whatever the review says, so the
        // product goes to the grid to be filled in.
        if (saida.isEmpty()) difere = true;
        else if (!numero(cstPisCofinsSaida, n)) { MsgAlerta(inconsistencia); return difere; }
        else difere = n != saida.toInt();
    }
    if (!difere) {
        if (entrada.isEmpty()) difere = true;
        else if (!numero(cstPisCofinsEntrada, n)) { MsgAlerta(inconsistencia); return difere; }
        else difere = n != entrada.toInt();
    }
    // Both sides have their trailing zeros removed first, so a stored 18.0000 equals a reviewed
    // "18.00".
    if (!difere) difere = textoNumero(q.Fields(8)) != DecimalRevisao(aliqIcms);
    // A review without an ICMS situation skips this check, while a product without a stored letter
    // counts as different.
    if (!difere && !cstIcms.trimmed().isEmpty()) {
        if (letra.isEmpty()) difere = true;
        else if (!numero(cstIcms, n)) { MsgAlerta(inconsistencia); return difere; }
        else difere = n != cstDaLetra(letra);
    }
    if (!difere) difere = soNumero(q.Fields(2).AsString()) != soNumero(cest);
    return difere;
}

// ---- screen ----------------------------------------------------------------------------------

QStringList TFormFiguraFiscalIntegracao::Titulos()
{
    // The order is shared with the Col constants, the rows both readers add and the cells
    // AtualizaProdutoRevisao reads; a change here must be made in all of them.
    return {QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("NCM"), QStringLiteral("Aliquota Pis"),
            QStringLiteral("Aliquota Cofins"), QStringLiteral("CST PisCofins Saída"), QStringLiteral("CST PisCofins Entrada"),
            QStringLiteral("Aliquota ICMS"), QStringLiteral("ICMS Saída"), QStringLiteral("Nat. de Receita"),
            QStringLiteral("Código CEST")};
}

// Builds the two buttons and the grid. The clicks go through ExecutaProtegido because the export
// and import stop by raising from Aviso and Abort.
TFormFiguraFiscalIntegracao::TFormFiguraFiscalIntegracao(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFiguraFiscalIntegracao"));
    setWindowTitle(QStringLiteral("Integração de Tributação Fiscal"));
    // The grid's own message for an empty F7 is this screen's.
    SetSalvarComGridVazio();
    SetModePosFinalizacao();
    auto *lay = new QHBoxLayout(pnlCampos());
    btnGeraXLSInicial = new QPushButton(QStringLiteral("Gerar arquivo para análise"), pnlCampos());
    btnGeraXLSInicial->setObjectName(QStringLiteral("btnGeraXLSInicial"));
    btnImportaXLS = new QPushButton(QStringLiteral("Importar arquivo analisado"), pnlCampos());
    btnImportaXLS->setObjectName(QStringLiteral("btnImportaXLS"));
    lay->addWidget(btnGeraXLSInicial);
    lay->addWidget(btnImportaXLS);
    lay->addStretch();
    connect(btnGeraXLSInicial, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnGeraXLSInicialClick(); }); });
    connect(btnImportaXLS, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnImportaXLSClick(); }); });
    preparaGrid();
    // Wide enough for the eleven columns of the revision, within the screen.
    QSize tamanho(1220, 560);
    // The margin leaves room for the window frame: on an available area of 1024 by 768 the size
    // becomes 984 by 560, only the width being reduced.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(40, 60));
    resize(tamanho);
}

void TFormFiguraFiscalIntegracao::preparaGrid()
{
    grid()->SetColunas(Titulos());
    // Sized from Titulos, so a new title gets a default width without a change here.
    QList<int> larguras(Titulos().size(), 90);
    larguras[ColDescricao] = 260;
    grid()->SetLarguras(larguras);
}

// Service 3 goes to the CSV; any other value goes to the spreadsheet routine, which itself refuses
// what is neither 1 nor 2. The path that comes back is not used here.
void TFormFiguraFiscalIntegracao::btnGeraXLSInicialClick()
{
    QString arquivo;
    if (tConfig::TipoIntegracaoFiscal() == 3)
        GeraCsvComoTributar(arquivo);
    else
        GeraPlanilhaIntegradorFiscal(arquivo);
}

void TFormFiguraFiscalIntegracao::btnImportaXLSClick()
{
    const bool csv = tConfig::TipoIntegracaoFiscal() == 3;
    const QString arquivo = SelectArq(QStringLiteral("Selecione o arquivo analisado pela Alerta Fiscal (.XLS)"),
                                      csv ? QStringList{QStringLiteral("csv")} : QStringList{QStringLiteral("xml")});
    // No file chosen ends the import with the grid unchanged.
    if (arquivo.isEmpty())
        return;
    grid()->SetColunas(Titulos());
    if (csv)
        LerCsvRevisaoComoTextoComoTributar(arquivo);
    else
        LerXmlRevisaoComoTexto(arquivo);
    if (grid()->Vazia())
        Aviso(QStringLiteral("Não houve alterações da parte da Alerta Fiscal no arquivo gerado anteriormente."));
    Aviso(QStringLiteral("Finalizado arquivo."));
}

// Reads the file line by line as text, without an XML parser, so each element must open and close
// on one line and its tag must carry no attributes. Values gather in the local variables until
// "</segmento>" closes the product, and only products that differ from the register enter the
// grid.
void TFormFiguraFiscalIntegracao::LerXmlRevisaoComoTexto(const QString &arquivo)
{
    const QStringList linhas = linhasDoArquivo(arquivo);
    QString codigo, descricao, ncm, pis, cofins, cstSaida, cstEntrada, aliqIcms, cstIcms, natRec, cest;
    // Called after every product. Without it an element missing from the next one would silently
    // keep the previous product's value.
    const auto limpa = [&] {
        for (QString *v : {&codigo, &descricao, &ncm, &pis, &cofins, &cstSaida, &cstEntrada, &aliqIcms, &cstIcms, &natRec, &cest})
            v->clear();
    };
    // The opening tag's end in the line, -1 when the line does not hold it.
    const auto depoisDe = [](const QString &linha, const QString &tag) -> qsizetype {
        const qsizetype p = linha.indexOf(tag);
        return p < 0 ? -1 : p + tag.size();
    };
    for (const QString &linha : linhas) {
        qsizetype p;
        // Up to the first "/" of the value (the closing tag's, or one of its own).
        const auto curto = [&](qsizetype inicio) {
            // From "<icmsCstSaida>060</icmsCstSaida>" the text before the slash is "060<", and
            // dropping the "<" leaves "060". A value such as "060/1" also ends at its own slash
            // and gives "060".
            const qsizetype barra = linha.indexOf(u'/', inicio);
            QString v = barra < 0 ? linha.mid(inicio) : linha.mid(inicio, barra - inicio);
            if (v.endsWith(u'<')) v.chop(1);
            return v.trimmed();
        };
        // At most one element is taken per line, the first in this chain that matches; a second
        // one on the same line is ignored.
        if ((p = depoisDe(linha, QStringLiteral("<codigoInterno>"))) >= 0) codigo = curto(p);
        else if ((p = depoisDe(linha, QStringLiteral("<piscofinsCstSaida>"))) >= 0) cstSaida = curto(p);
        else if ((p = depoisDe(linha, QStringLiteral("<icmsCstSaida>"))) >= 0) cstIcms = curto(p);
        else if ((p = depoisDe(linha, QStringLiteral("<descricaoProduto>"))) >= 0)
            descricao = desfazEntidades(valorAteFechamento(linha, p)).trimmed();
        else if ((p = depoisDe(linha, QStringLiteral("<ncm>"))) >= 0) ncm = soNumero(valorAteFechamento(linha, p));
        else if ((p = depoisDe(linha, QStringLiteral("<piscofinsCstEntrada>"))) >= 0)
            cstEntrada = soNumero(valorAteFechamento(linha, p));
        else if ((p = depoisDe(linha, QStringLiteral("<piscofinsNatRec>"))) >= 0) natRec = soNumero(valorAteFechamento(linha, p));
        else if ((p = depoisDe(linha, QStringLiteral("<codCest>"))) >= 0) cest = soNumero(valorAteFechamento(linha, p));
        else if ((p = depoisDe(linha, QStringLiteral("<pisSaida>"))) >= 0) {
            pis = DecimalRevisao(valorAteFechamento(linha, p));
            // An empty rate counts as zero, so it can be compared with the stored rate and later
            // searched for in piscof.
            if (pis.isEmpty()) pis = QStringLiteral("0");
        } else if ((p = depoisDe(linha, QStringLiteral("<cofinsSaida>"))) >= 0) {
            cofins = DecimalRevisao(valorAteFechamento(linha, p));
            if (cofins.isEmpty()) cofins = QStringLiteral("0");
        } else if ((p = depoisDe(linha, QStringLiteral("<icmsSaida>"))) >= 0)
            aliqIcms = DecimalRevisao(valorAteFechamento(linha, p));
        else if (linha.contains(QStringLiteral("</segmento>"))) {
            if (ProdutoDifereRevisao(codigo, ncm, pis, cest, cstIcms, aliqIcms, natRec, cstEntrada, cstSaida, cofins))
                grid()->Adicionar({codigo, descricao, ncm, pis, cofins, cstSaida, cstEntrada, aliqIcms, cstIcms, natRec, cest});
            limpa();
        }
    }
}

// Reads the reviewed CSV by column position. Unlike the XML reader it does not compare with the
// register, so every line read becomes a grid row.
void TFormFiguraFiscalIntegracao::LerCsvRevisaoComoTextoComoTributar(const QString &arquivo)
{
    const QStringList linhas = linhasDoArquivo(arquivo);
    // Rows are held here until the whole file has been checked, so a short line stops the import
    // before the grid receives anything.
    QList<QStringList> novas;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty())
            break;
        QStringList campos = linhas[i].split(u';');
        for (QString &c : campos) {
            // A field also ends at a control character.
            for (qsizetype k = 0; k < c.size(); ++k)
                if (c[k].unicode() < 0x20) { c.truncate(k); break; }
        }
        if (campos.size() < 16)
            Aviso(QStringLiteral("A linha %1 do arquivo tem %2 campos; são esperados ao menos 16.\n"
                                 "Nenhuma linha do arquivo foi incluída.")
                      .arg(i + 1)
                      .arg(campos.size()));
        // Columns count from 1, as in the exported file: campo(16) reads campos[15].
        const auto campo = [&](int n) { return campos[n - 1].trimmed(); };
        // The ICMS rate is a number ("18", "4,5" or "18.00"), not just its digits.
        const QString icms = campo(6);
        // With a decimal sign the value is normalised, "4,5" giving "4.5" and "18.00" giving "18".
        // Without one only the digits are kept, so "18%" gives "18".
        const QString aliqIcms = icms.contains(u',') || icms.contains(u'.')
                                     ? DecimalRevisao(QString(icms).replace(u',', u'.'))
                                     : soNumero(icms);
        // The numbers follow kColunasCsv and the order follows Titulos, which is why they jump:
        // column 8 is the PIS rate, 10 the COFINS rate, 9 the exit situation and 16 the entry one.
        novas.append({campo(1), campo(3), soNumero(campo(4)), QString(campo(8)).replace(u',', u'.'),
                      QString(campo(10)).replace(u',', u'.'), soNumero(campo(9)), campo(16), aliqIcms, campo(7),
                      soNumero(campo(12)), soNumero(campo(5))});
    }
    for (const QStringList &l : novas)
        grid()->Adicionar(l);
}

// Turns one grid row into a single UPDATE of the product. The SET clause and its parameters grow
// together while the rate codes are looked up, and the statement runs last, so a row refused on
// the way changes nothing in its product.
void TFormFiguraFiscalIntegracao::AtualizaProdutoRevisao(int linha)
{
    const auto cel = [&](int c) { return grid()->Cells(c, linha).trimmed(); };
    const QString codigo = cel(ColCodigo);
    bool ok = false;
    const qlonglong cod = codigo.toLongLong(&ok);
    TQuery q;
    if (!ok || SQL_Consulta(QStringLiteral("SELECT natrecpiscof FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q) == 0)
        Aviso(QStringLiteral("Produto ") + codigo + QStringLiteral(" não encontrado no cadastro.\nNenhuma alteração foi gravada."));
    // Copied out now because q is reused by the lookups further down. A null value gives an empty
    // text, which converts to 0 in the comparisons.
    const QString natAtual = soNumero(textoNumero(q.Fields(0)));

    int cst = 0;
    ok = false;
    cst = cel(ColCstIcms).toInt(&ok);
    // Zero is a valid situation, so a failed conversion has to be told from it by the flag and not
    // by the value.
    if (!ok)
        Aviso(QStringLiteral("O CST/CSOSN de ICMS \"") + cel(ColCstIcms) + QStringLiteral("\" do produto ") + codigo +
              QStringLiteral(" não é um número.\nNenhuma alteração foi gravada."));

    QString sets = QStringLiteral("icms_sai = :letra");
    ParametrosSql p = {{QStringLiteral("c"), cod}, {QStringLiteral("letra"), LetraIcmsDoCst(cst)}};
    const QString nat = soNumero(cel(ColNatReceita));
    // Compared as numbers, so a reviewed "0101" equals a stored 101 and is not written again. An
    // empty review keeps a stored nature; only when the product has none, or zero, is 999 written.
    if (!nat.isEmpty() && nat.toLongLong() != natAtual.toLongLong()) {
        sets += QStringLiteral(", natrecpiscof = :nat");
        p.append({QStringLiteral("nat"), nat.toLongLong()});
    } else if (nat.isEmpty() && natAtual.toLongLong() == 0) {
        sets += QStringLiteral(", natrecpiscof = 999");
    }
    // An empty NCM cell leaves the stored value alone instead of erasing it, and the CEST below
    // follows the same rule.
    if (!cel(ColNcm).isEmpty()) {
        sets += QStringLiteral(", codncm = :ncm");
        p.append({QStringLiteral("ncm"), cel(ColNcm)});
    }
    if (!cel(ColCest).isEmpty()) {
        sets += QStringLiteral(", codcest = :cest");
        p.append({QStringLiteral("cest"), cel(ColCest)});
    }

    const std::optional<Currency> icms = taxa(cel(ColAliqIcms));
    // The product stores the code of the rate and not the rate itself, so the value must already
    // exist in aliquota. If several rows have it, the lowest code is used. The test on icms comes
    // first because the query dereferences it.
    if (!icms || SQL_Consulta(QStringLiteral("SELECT codigo FROM aliquota WHERE valor = :v ORDER BY codigo"),
                              {{QStringLiteral("v"), QVariant::fromValue(*icms)}}, &q) == 0)
        Aviso(QStringLiteral("Não existe a aliquota ") + cel(ColAliqIcms) +
              QStringLiteral("% cadastrada no sistema. Favor providencie o cadastro e importe o arquivo novamente."));
    sets += QStringLiteral(", aliquota = :aliq");
    p.append({QStringLiteral("aliq"), q.Fields(0).AsLargeInt()});

    // Put together before the checks because an unreadable rate and a combination that is not
    // found share this one message.
    const QString semPisCofins = QStringLiteral("Não existem registros corretos na tabela de cadastro de PISCOFINS. Aliq.PIS: ") +
                                 cel(ColAliqPis) + QStringLiteral(" | Aliq. COFINS: ") + cel(ColAliqCofins) +
                                 QStringLiteral(" | Entrada: ") + cel(ColCstPisCofinsEntrada) + QStringLiteral(" | Saída: ") +
                                 cel(ColCstPisCofinsSaida);
    const std::optional<Currency> pis = taxa(cel(ColAliqPis)), cofins = taxa(cel(ColAliqCofins));
    // Both rates and both situations must match in the same piscof row. Situations are compared as
    // text, so a reviewed "1" is padded to "01" first. The lowest code is used when several rows
    // match.
    if (!pis || !cofins ||
        SQL_Consulta(QStringLiteral("SELECT codigo FROM piscof WHERE aliqpis = :pis AND aliqcofins = :cofins"
                                    " AND TRIM(entrada) = :entrada AND TRIM(saida) = :saida ORDER BY codigo"),
                     {{QStringLiteral("pis"), QVariant::fromValue(*pis)},
                      {QStringLiteral("cofins"), QVariant::fromValue(*cofins)},
                      {QStringLiteral("entrada"), doisDigitos(cel(ColCstPisCofinsEntrada))},
                      {QStringLiteral("saida"), doisDigitos(cel(ColCstPisCofinsSaida))}},
                     &q) == 0)
        Aviso(semPisCofins);
    sets += QStringLiteral(", piscof = :piscof");
    p.append({QStringLiteral("piscof"), q.Fields(0).AsLargeInt()});

    SQL_Executa(QStringLiteral("UPDATE estoque SET ") + sets + QStringLiteral(" WHERE codigo = :c"), p);
}

// Applies the grid to the products, from row 1 on, skipping rows without a code. A row that is
// refused stops the loop, and the rows after it are not processed.
void TFormFiguraFiscalIntegracao::processaF7()
{
    if (grid()->Vazia())
        Aviso(QStringLiteral("Não existem acertos para serem processados!"));
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (!grid()->Cells(ColCodigo, l).trimmed().isEmpty())
            AtualizaProdutoRevisao(l);
}

void TFormFiguraFiscalIntegracao::procPosFinalizacao()
{
    // Said once the transaction is committed, never before.
    Alo(QStringLiteral("Processo finalizao."));
    // Emptying the grid keeps a second F7 from applying the same rows again, since processaF7
    // refuses an empty grid.
    grid()->Limpar();
}
