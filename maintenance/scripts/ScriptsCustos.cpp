/*
 * Fills per-branch price tables, recomputes product costs from purchases and loads sale prices
 * from a text file. The two branch copies share porFilial, which refuses a table that already has
 * rows and then repeats one INSERT per branch. The cost run depends on two functions that must be
 * installed through the setters beforehand. The copies and the import are all or nothing, while
 * the cost run commits product by product.
 */
#include "maintenance/scripts/ScriptsCustos.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "bank_slips/BolTexto.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>

namespace {

using scripts_param::P;
using scripts_param::par;

// The static inside the function is built on first use, so a setter called while other units are
// still starting up finds it ready. It stays empty until a setter fills it.
CustoUltimaCompra &custoUltimaCompra()
{
    static CustoUltimaCompra f;
    return f;
}
AtuCustoProduto &atuCusto()
{
    static AtuCustoProduto f;
    return f;
}

const QString kJaExistem = QStringLiteral("Já existem regsitros de filiais vinculados, por favor verificar!");

bool temLinhas(const QString &tabela)
{
    TQuery q;
    return SQL_Consulta(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" LIMIT 1"), &q) > 0;
}

// Runs the copy for every branch in ascending code, all or nothing.
void porFilial(const QString &tabela, const QString &insercao)
{
    // Tested once, before the loop: the rows of the first branch would otherwise make the second
    // one refuse.
    if (temLinhas(tabela)) Aviso(kJaExistem);
    TransacaoSql t;
    TQuery f;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais ORDER BY codigo"), &f);
    for (f.First(); !f.Eof(); f.Next()) SQL_Executa(insercao, {par("f", f.Fields(0).AsInteger())});
    t.Confirma();
}

// The largest sale price a product holds (estoque.venda, numeric(9,2)).
const Currency kMaiorPreco = Currency::fromRaw(99999999900LL);   // 9.999.999,99

// The price field of a line: a decimal number with "." (no "nan", "inf",
// nothing negative, nothing the column cannot hold), to two places.
Currency precoDoArquivo(const QString &campo, int linha)
{
    const QString t = campo.trimmed();
    Currency v;
    const Currency::Leitura l = Currency::readDecimalText(t, v);
    const auto recusa = [&](const QString &motivo) {
        Aviso(QStringLiteral("Linha %1 do arquivo com preço %2 (\"%3\"). Nenhum preço foi alterado.").arg(linha).arg(motivo, t));
    };
    // The checks count on Aviso not returning, so a field that is no number never gets as far as
    // the UPDATE.
    if (l == Currency::Leitura::NaoNumero) recusa(QStringLiteral("inválido"));
    // Rounding comes before the range checks: 9999999.994 becomes 9999999.99 and is accepted,
    // 9999999.996 becomes 10000000.00 and is refused, and -0.001 becomes zero and is not taken as
    // negative.
    const Currency preco = v.rounded(2);
    if (l == Currency::Leitura::ForaDoLimite || preco > kMaiorPreco) recusa(QStringLiteral("acima do limite de 9.999.999,99"));
    if (preco < Currency()) recusa(QStringLiteral("negativo"));
    return preco;
}

} // namespace

void SetCustoUltimaCompra(CustoUltimaCompra f) { custoUltimaCompra() = std::move(f); }
void SetAtuCustoProduto(AtuCustoProduto f) { atuCusto() = std::move(f); }

void AplicaCustoVendaPorFilial()
{
    porFilial(QStringLiteral("estoque_aux"),
              QStringLiteral("INSERT INTO estoque_aux (codigo, codfil, custoant, custo, lucro, venda, ultvenda, usrultvnd, dtultvnd, "
                             "dtultve, dtultco, custofixo) SELECT codigo, :f, custoant, custo, lucro, venda, ultvenda, usrultvnd, "
                             "dtultvnd, dtultve, dtultco, custofixo FROM estoque"));
}

void AplicaPrecoEmbalagensPorFilial()
{
    // Only barcodes with a unit filled in are copied, and the inner join drops those whose product
    // is gone. A null price or difference is stored as zero.
    porFilial(QStringLiteral("estcodemb"),
              QStringLiteral("INSERT INTO estcodemb (codprod, ean, codfil, venda, difvenda) SELECT c.codigo, c.ean, :f, "
                             "COALESCE(e.venda, 0), COALESCE(c.difvenda, 0) FROM estcod c INNER JOIN estoque e ON e.codigo = c.codigo "
                             "WHERE c.un IS NOT NULL AND TRIM(c.un) <> ''"));
}

void RecalculaCustoEmCompras(const std::function<void(const QString &, int)> &progresso)
{
    // Both functions are needed; calling an empty std::function would throw in the middle of the
    // run.
    if (!custoUltimaCompra() || !atuCusto()) Aviso(QStringLiteral("Função indisponível neste momento."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT DISTINCT i.codprod FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo "
                                "INNER JOIN estoque e ON e.codigo = i.codprod WHERE c.posicao = 'F' ORDER BY i.codprod"),
                 &q);
    const int total = q.RecordCount();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++n;
        // Whole-number percentage: 1 of 3 gives 33 and the last product gives 100. With no
        // products the loop body never runs, so total is not zero here.
        const int p = n * 100 / total;
        if (progresso) progresso(QStringLiteral("Em andamento %1 de %2 [%3%]").arg(n).arg(total).arg(p), p);
        const int produto = q.Fields(0).AsInteger();
        // A failure stops the run at this product, and the costs already committed for earlier
        // ones stay.
        TransacaoSql t;
        Currency unitario;
        if (custoUltimaCompra()(produto, unitario)) atuCusto()(produto, unitario);
        t.Confirma();
    }
}

int ImportaPrecosAvon(const QString &arquivo)
{
    QFile f(arquivo);
    if (arquivo.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly))
        Aviso(QStringLiteral("Não foi possível abrir o arquivo: ") + QDir::toNativeSeparators(arquivo) + u'.');
    const QStringList linhas = LinhasDeArquivo(f.readAll());
    // Opened before the first line is read, so that leaving on a bad line drops the updates of the
    // lines before it, as the messages say.
    TransacaoSql t;
    int alterados = 0;
    for (int i = 2; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split(u';');
        if (campos.size() < 4)
            Aviso(QStringLiteral("Linha %1 do arquivo com menos de quatro campos. Nenhum preço foi alterado.").arg(i + 1));
        const Currency preco = precoDoArquivo(campos[3], i + 1);
        // Adds the rows updated, not the lines read: a code pair shared by three products adds 3,
        // and a pair that matches none adds 0 without stopping the import.
        alterados += SQL_Executa(QStringLiteral("UPDATE estoque SET venda = :v WHERE codaux1 = :a AND codaux2 = :b"),
                                 {par("v", QVariant::fromValue(preco)), par("a", campos[0].trimmed()),
                                  par("b", campos[2].trimmed())});
    }
    t.Confirma();
    return alterados;
}
