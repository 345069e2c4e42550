/*
 * Reads and writes the rows that hang on a product through SQL statements with bound values,
 * keeping no state between calls. Barcodes and quantity prices are saved by deleting the stored
 * rows and inserting the given ones, so a caller loads the list, edits it and hands it back whole.
 * Size/colour rows and table prices are changed one at a time instead. The last two functions turn
 * a one-time pre-fill file into values for the form. Refusals go through Aviso, and the statements
 * after it count on it not returning.
 */
#include "registers/dados/Produtos.h"

#include "registers/dados/CodigoBarras.h"

#include "frame/config/Ini.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QFile>

// Starts from estcod, so a barcode with no packaging price in this branch is still listed. The
// branch condition sits in the join for that reason: moved to the WHERE, it would drop those
// barcodes.
QList<CodigoBarrasProduto> Produto_CodigosBarras(int codigo, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.ean, c.fator, c.un, c.difvenda, c.obs, m.venda AS vendaemb FROM estcod c "
                                "LEFT JOIN estcodemb m ON m.ean = c.ean AND m.codprod = c.codigo AND m.codfil = :f "
                                "WHERE c.codigo = :c ORDER BY c.fator, c.ean"),
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}}, &q);
    QList<CodigoBarrasProduto> codigos;
    for (q.First(); !q.Eof(); q.Next())
        codigos.append({q.FieldByName(QStringLiteral("ean")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("fator")).AsCurrency(),
                        q.FieldByName(QStringLiteral("un")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("difvenda")).AsCurrency(),
                        q.FieldByName(QStringLiteral("vendaemb")).AsCurrency(),
                        q.FieldByName(QStringLiteral("obs")).AsString().trimmed()});
    return codigos;
}

// An empty list, or one with nothing but empty codes, leaves the product without barcodes. The
// list must therefore be complete, not just the changed rows.
void Produto_GravaCodigosBarras(int codigo, int filial, const QList<CodigoBarrasProduto> &codigos)
{
    // Only this branch's packaging prices are cleared; the rows other branches hold in estcodemb
    // stay. The barcodes in the next statement have no branch and are cleared for the whole
    // product.
    SQL_Executa(QStringLiteral("DELETE FROM estcodemb WHERE codprod = :c AND codfil = :f"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
    SQL_Executa(QStringLiteral("DELETE FROM estcod WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
    for (const CodigoBarrasProduto &c : codigos) {
        if (c.ean.isEmpty())
            continue;
        SQL_Executa(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un, difvenda, obs, inativo) "
                                   "VALUES (:c, :e, :f, :u, :d, :o, '0')"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("e"), c.ean},
                     {QStringLiteral("f"), QVariant::fromValue(c.fator)},
                     {QStringLiteral("u"), c.un},
                     {QStringLiteral("d"), QVariant::fromValue(c.difVenda)},
                     {QStringLiteral("o"), c.obs}});
        // No row means no packaging price, which is how the reader's left join sees it. The
        // surcharge is written to both tables, but the reader takes it from estcod.
        if (c.vendaEmb > Currency())
            SQL_Executa(QStringLiteral("INSERT INTO estcodemb (codprod, ean, venda, difvenda, codfil) VALUES (:c, :e, :v, :d, :f)"),
                        {{QStringLiteral("c"), codigo},
                         {QStringLiteral("e"), c.ean},
                         {QStringLiteral("v"), QVariant::fromValue(c.vendaEmb)},
                         {QStringLiteral("d"), QVariant::fromValue(c.difVenda)},
                         {QStringLiteral("f"), filial}});
    }
}

QList<PrecoPorQuantidade> Produto_PrecosPorQuantidade(int codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT quant, valor, percdesc FROM est_precoporquant WHERE codprod = :c ORDER BY quant"),
                 {{QStringLiteral("c"), codigo}}, &q);
    QList<PrecoPorQuantidade> precos;
    for (q.First(); !q.Eof(); q.Next())
        precos.append({q.FieldByName(QStringLiteral("quant")).AsCurrency(), q.FieldByName(QStringLiteral("valor")).AsCurrency(),
                       q.FieldByName(QStringLiteral("percdesc")).AsCurrency()});
    return precos;
}

// The steps are written as they come, without sorting or merging equal quantities; the order is
// made on reading, by the ORDER BY on quant.
void Produto_GravaPrecosPorQuantidade(int codigo, const QList<PrecoPorQuantidade> &precos)
{
    // Clearing first means an empty list removes the steps altogether, and a step taken out of the
    // list does not linger.
    SQL_Executa(QStringLiteral("DELETE FROM est_precoporquant WHERE codprod = :c"), {{QStringLiteral("c"), codigo}});
    for (const PrecoPorQuantidade &p : precos)
        SQL_Executa(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (:c, :q, :v, :p)"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("q"), QVariant::fromValue(p.quant)},
                     {QStringLiteral("v"), QVariant::fromValue(p.valor)},
                     {QStringLiteral("p"), QVariant::fromValue(p.percDesc)}});
}

// The product's own row is left out by the code comparison, so saving a product again does not
// clash with itself. The left join still reports an owner whose estoque row is missing.
bool Produto_DonoDoCodigoBarras(const QString &ean, int codigo, QString *dono, QString *nome)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT c.codigo, e.nome FROM estcod c LEFT JOIN estoque e ON e.codigo = c.codigo "
                                    "WHERE c.ean = :e AND c.codigo <> :c"),
                     {{QStringLiteral("e"), ean}, {QStringLiteral("c"), codigo}}, &q) == 0)
        return false;
    // Either pointer may be null when the caller needs only the answer. Both are left untouched
    // when the result is false. If several products hold the code, the first row returned is the
    // one reported.
    if (dono) *dono = q.Fields(0).AsString();
    if (nome) *nome = q.Fields(1).AsString().trimmed();
    return true;
}

// Runs the statements in turn and stops at the first that finds a row, so a product in use usually
// costs few queries. A new table that refers to products belongs in this list, with the code bound
// as :c.
bool Produto_TemMovimentacao(int codigo)
{
    // The estqt test checks the two quantities separately, not their sum: 5 in qtl and -5 in qtd
    // add up to zero but still count as a balance. Rows with both at zero, such as those
    // Produto_IncluiGradeCor creates, do not count.
    static const char *referencias[] = {
        "SELECT 1 FROM razaloja WHERE codigo = :c",   "SELECT 1 FROM vendai WHERE codprod = :c",
        "SELECT 1 FROM icompra WHERE codprod = :c",   "SELECT 1 FROM fc_nfi WHERE codprod = :c",
        "SELECT 1 FROM at_pedidoi WHERE codprod = :c", "SELECT 1 FROM davpre_i WHERE codprod = :c",
        "SELECT 1 FROM estqt WHERE codprod = :c AND (COALESCE(qtl, 0) <> 0 OR COALESCE(qtd, 0) <> 0)",
    };
    TQuery q;
    for (const char *sql : referencias)
        if (SQL_Consulta(QString::fromLatin1(sql), {{QStringLiteral("c"), codigo}}, &q) > 0)
            return true;
    return false;
}

// Table and column names cannot be bound as parameters, so they are put into the statement text;
// they must come from constants in the program.
QString Cadastro_NomeDoCodigo(const QString &tabela, const QString &campoNome, int codigo)
{
    TQuery q;
    if (codigo > 0 && SQL_Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c").arg(campoNome, tabela),
                                   {{QStringLiteral("c"), codigo}}, &q) > 0)
        return q.Fields(0).AsString().trimmed();
    return {};
}

// Reads DisplayText, where Cadastro_NomeDoCodigo reads AsString, so the column comes back as it is
// shown on screen.
QString Cadastro_TextoDoCodigoDigitado(const QString &tabela, const QString &coluna, const QString &codigo)
{
    // Tested before the conversion, because blank text would otherwise become 0 and be searched as
    // a code. Spaces around a typed code are ignored: " 12 " looks up 12.
    if (codigo.trimmed().isEmpty())
        return {};
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c").arg(coluna, tabela),
                     {{QStringLiteral("c"), codigo.trimmed().toLongLong()}}, &q) > 0)
        return q.Fields(0).DisplayText().trimmed();
    return {};
}

bool Cadastro_CodigoExiste(const QString &tabela, int codigo)
{
    TQuery q;
    return SQL_Consulta(QStringLiteral("SELECT 1 FROM %1 WHERE codigo = :c").arg(tabela), {{QStringLiteral("c"), codigo}}, &q) > 0;
}

// Rows with neither size nor colour are the product's plain stock and are left out. The names come
// by left join, so a row whose size or colour was removed from its register is still listed.
QList<GradeCorProduto> Produto_GradesCores(int produto, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT q.grade, g.nome AS nomegrade, q.cor, c.nome AS nomecor, q.ativo, "
                                "COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS saldo FROM estqt q "
                                "LEFT JOIN grade g ON g.codigo = q.grade LEFT JOIN cor c ON c.codigo = q.cor "
                                "WHERE q.codprod = :p AND q.codfil = :f AND (q.grade > 0 OR q.cor > 0) ORDER BY q.grade, q.cor"),
                 {{QStringLiteral("p"), produto}, {QStringLiteral("f"), filial}}, &q);
    QList<GradeCorProduto> lista;
    // Only the text "0" marks a row inactive; any other content reads as active. A missing
    // quantity counts as zero, so 3 in qtl and NULL in qtd give a balance of 3.
    for (q.First(); !q.Eof(); q.Next())
        lista.append({q.FieldByName(QStringLiteral("grade")).AsInteger(),
                      q.FieldByName(QStringLiteral("nomegrade")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("cor")).AsInteger(),
                      q.FieldByName(QStringLiteral("nomecor")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("ativo")).AsString().trimmed() != u"0",
                      q.FieldByName(QStringLiteral("saldo")).AsCurrency()});
    return lista;
}

// Checks run in the order size, colour, duplicate, and the insert at the end is reached only when
// none of them refuses. Both a size and a colour are required here, although the listing accepts
// rows with just one.
void Produto_IncluiGradeCor(int produto, int filial, int grade, int cor)
{
    TQuery q;
    // The test for a code above zero comes first, so a blank choice is refused without a query.
    if (grade <= 0 || SQL_Consulta(QStringLiteral("SELECT 1 FROM grade WHERE codigo = :g"), {{QStringLiteral("g"), grade}}, &q) == 0)
        Aviso(QStringLiteral("Grade não cadastrada."));
    if (cor <= 0 || SQL_Consulta(QStringLiteral("SELECT 1 FROM cor WHERE codigo = :c"), {{QStringLiteral("c"), cor}}, &q) == 0)
        Aviso(QStringLiteral("Cor não cadastrada."));
    // One parameter list serves both the duplicate check and the insert, so the two cannot look at
    // different keys.
    const ParametrosSql p{{QStringLiteral("p"), produto}, {QStringLiteral("f"), filial},
                          {QStringLiteral("g"), grade}, {QStringLiteral("c"), cor}};
    if (SQL_Consulta(QStringLiteral("SELECT 1 FROM estqt WHERE codprod = :p AND codfil = :f AND grade = :g AND cor = :c"), p,
                     &q) > 0)
        Aviso(QStringLiteral("Grade/Cor já atribuída ao produto."));
    SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor, ativo) VALUES (:p, :f, 0, 0, :g, :c, '1')"), p);
}

// A combination the product does not have matches no row, and nothing is created for it.
void Produto_AtivaGradeCor(int produto, int filial, int grade, int cor, bool ativo)
{
    SQL_Executa(QStringLiteral("UPDATE estqt SET ativo = :a WHERE codprod = :p AND codfil = :f AND grade = :g AND cor = :c"),
                {{QStringLiteral("a"), ativo ? QStringLiteral("1") : QStringLiteral("0")},
                 {QStringLiteral("p"), produto}, {QStringLiteral("f"), filial},
                 {QStringLiteral("g"), grade}, {QStringLiteral("c"), cor}});
}

// The row goes together with its quantities; the statement does not look at the balance, so a
// caller that cares must check it beforehand.
void Produto_ExcluiGradeCor(int produto, int filial, int grade, int cor)
{
    SQL_Executa(QStringLiteral("DELETE FROM estqt WHERE codprod = :p AND codfil = :f AND grade = :g AND cor = :c"),
                {{QStringLiteral("p"), produto}, {QStringLiteral("f"), filial},
                 {QStringLiteral("g"), grade}, {QStringLiteral("c"), cor}});
}

// Tries the update first and inserts only when no row was changed. A zero price is written over an
// existing row but never creates one: 10,00 then 0 leaves a row with 0, while 0 alone leaves none.
void Produto_GravaPrecoTabela(int produto, int tabela, Currency preco)
{
    const ParametrosSql p{{QStringLiteral("c"), produto}, {QStringLiteral("t"), tabela},
                          {QStringLiteral("v"), QVariant::fromValue(preco)}};
    if (SQL_Executa(QStringLiteral("UPDATE at_preco SET venda = :v WHERE codprod = :c AND planove = :t"), p) == 0 &&
        preco > Currency())
        SQL_Executa(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda) VALUES (:c, :t, :v)"), p);
}

namespace {

// The largest cost a product holds (estoque.custo, numeric(10,4)).
constexpr Currency kMaiorCusto = Currency::fromRaw(9999999999LL);   // 999.999,9999

} // namespace

// The comma decides how points are read. "1.234,50" loses its point and becomes 1234.50; "12.5000"
// has no comma, so its point stays decimal. By the same rule "1.234" is a little over one, not a
// thousand.
Currency Produto_CustoDoPreenchimento(const QString &texto)
{
    const QString lido = texto.trimmed();
    if (lido.isEmpty()) return Currency();
    QString t = lido;
    if (t.contains(u',')) t.remove(u'.').replace(u',', u'.');
    Currency v;
    const Currency::Leitura l = Currency::readDecimalText(t, v);
    const auto recusa = [&](const QString &motivo) {
        Aviso(QStringLiteral("Linha \"CUSTO=%1\" do arquivo de preenchimento do produto com custo %2. Nenhum dado do arquivo foi usado.")
                  .arg(lido.left(40), motivo));
    };
    // The format is judged before the value, since v means nothing when the text could not be
    // read.
    if (l == Currency::Leitura::NaoNumero) recusa(QStringLiteral("inválido"));
    if (l == Currency::Leitura::ForaDoLimite || v > kMaiorCusto) recusa(QStringLiteral("acima do limite de 999.999,9999"));
    if (v < Currency()) recusa(QStringLiteral("negativo"));
    return v;
}

// The result is true once the file was read, even if it gave no usable field. A refused cost
// leaves through Aviso, with no other field filled.
bool Produto_LePreenchimento(const QString &arquivo, PreenchimentoProduto &p)
{
    // Cleared before anything else, so the caller never keeps values from an earlier file, not
    // even when there is none this time.
    p = {};
    if (arquivo.isEmpty() || !QFile::exists(arquivo)) return false;
    const IniFile ini = IniFile::carrega(arquivo);
    // Removed after loading but before the cost is checked, so a refused file is gone too and does
    // not come up again for the next product.
    QFile::remove(arquivo);
    const QString s = QStringLiteral("REG");
    // Tells an absent key from an empty one: without "NOME" the field stays unset, while "NOME="
    // sets it to an empty text.
    const auto texto = [&](const char *k) -> std::optional<QString> {
        const QString chave = QString::fromLatin1(k);
        if (!ini.contem(s, chave)) return std::nullopt;
        return ini.valor(s, chave).trimmed();
    };
    // Must stay the first field read: it is the one that can refuse the file, and the others are
    // still unset at that point.
    if (const auto c = texto("CUSTO")) p.custo = Produto_CustoDoPreenchimento(*c);
    if (const auto n = texto("NOME")) p.nome = n->toUpper().left(60);
    if (const auto u = texto("UN")) p.un = u->toUpper().left(2);
    // Punctuation goes before the cut, so "8471.30.12" gives "84713012"; cutting first would lose
    // digits.
    if (const auto n = texto("CODNCM")) p.codNcm = soNumero(*n).left(8);
    if (const auto g = texto("ESTGEN")) p.estGen = soNumero(*g).left(2);
    const QString ean = texto("EAN").value_or(QString());
    if (ean.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) != 0 && !ean.isEmpty() && CodigoBarrasValido(ean))
        p.ean = ean;
    return true;
}
