/*
 * Builds, imports and checks the chart of accounts, rebuilds the management balances and renames
 * receivable documents. Both ways of filling the chart pass their codes through the same
 * normalisation and leave the chart's counter in step with the numbers they gave. The balance
 * rebuild depends on ledger functions that must be installed beforehand; they are kept in one
 * static object shared by the process. The jobs that write confirm their transaction as the last
 * database step, so an exception on the way leaves before the commit.
 */
#include "maintenance/scripts/ScriptsGerencial.h"
#include "maintenance/scripts/ParametrosScripts.h"

#include "frame/core/Arquivos.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

using scripts_param::par;

// A function-local static is built on first use, so the ledger functions can be installed during
// start-up whatever the order in which other statics are initialised.
RazaoParaScripts &razao()
{
    static RazaoParaScripts r;
    return r;
}

// The counter key SQL_PegaNumero keeps for the chart: counter names are cut
// to the eight characters of `ultreg.tabela`.
QString chaveContadorPlano() { return QStringLiteral("GR_PLACON").left(8); }

struct DefConta
{
    const char *conta, *nome;
};
// The left column of the printed table first, then the right one.
const DefConta kPlanoPadrao[] = {
    {"1.00.00.00", "ATIVO"},
    {"1.01.00.00", "ATIVO CIRCULANTE"},
    {"1.01.01.00", "CAIXA"},
    {"1.01.01.01", "GERAL"},
    {"1.01.02.00", "BANCO"},
    {"1.01.02.01", "BANCO 1"},
    {"1.01.02.02", "BANCO 2"},
    {"1.02.00.00", "NÃO CIRCULANTE"},
    {"1.02.01.00", "CONTAS A RECEBER"},
    {"1.02.01.01", "CLIENTES"},
    {"1.02.01.02", "OUTROS"},
    {"1.02.02.00", "IMOBILIZADO"},
    {"1.02.02.01", "IMÓVEIS"},
    {"1.02.02.02", "MÁQUINAS E FERRAMENTAS"},
    {"1.02.02.03", "VEÍCULOS"},
    {"2.00.00.00", "PASSIVO"},
    {"2.01.00.00", "CIRCULANTE"},
    {"2.01.01.00", "IMPOSTOS E OUTROS"},
    {"2.01.01.01", "SIMPLES A RECOLHER"},
    {"2.01.01.02", "INSS"},
    {"2.01.01.03", "FGTS"},
    {"2.01.02.00", "CONTAS A PAGAR"},
    {"2.01.02.01", "FORNECEDORES"},
    {"2.01.02.02", "OUTROS"},
    {"2.02.00.00", "NÃO CIRCULANTE"},
    {"2.02.01.00", "EMPRESTIMOS"},
    {"3.00.00.00", "CUSTOS E DESPESAS"},
    {"3.01.00.00", "CUSTOS PRODUTOS VENDIDOS"},
    {"3.01.01.00", "CUSTOS DOS MATERIAIS"},
    {"3.01.01.01", "CUSTOS MATERIAIS APLICADOS"},
    {"3.01.02.00", "CUSTOS MÃO DE OBRA"},
    {"3.01.02.01", "SALÁRIOS"},
    {"3.01.02.02", "ENCARGOS SOCIAIS"},
    {"3.01.03.00", "DESPESAS OPERACIONAIS"},
    {"3.01.03.01", "ALUGUEIS"},
    {"3.01.03.02", "OUTROS"},
    {"4.00.00.00", "RECEITAS"},
    {"4.01.00.00", "RECEITA LÍQUIDA"},
    {"4.01.01.00", "RECEITA BRUTA VENDA"},
    {"4.01.01.01", "MERCADORIAS"},
    {"4.01.01.02", "SERVIÇOS"},
};

bool temLinha(const QString &sql)
{
    // One row is enough to answer the question, so the query is limited before it is sent.
    TQuery q;
    return SQL_Consulta(Dialeto::limite(sql, 1), &q) > 0;
}

} // namespace

void SetRazaoParaScripts(RazaoParaScripts r) { razao() = std::move(r); }
// The posting function alone decides whether the ledger counts as installed; the lock function may
// be left empty, and the rebuild then runs without waiting for branches.
bool RazaoParaScriptsInstalada() { return bool(razao().encerraLote); }

QList<ContaPadrao> PlanoContasPadrao()
{
    QList<ContaPadrao> l;
    // stored in the chart's five-level form, as an imported chart is
    for (const DefConta &d : kPlanoPadrao)
        l.append({NormalizaContaPlano(QString::fromLatin1(d.conta)), QString::fromUtf8(d.nome).trimmed().toUpper()});
    return l;
}

void MontaPlanoContasPadrao(const StatusScript &status)
{
    if (temLinha(QStringLiteral("SELECT codigo FROM gr_placon")))
        Aviso(QStringLiteral("Para efetivação do plano de contas padrão, é necessário que a tabela esteja vazia."));
    TransacaoSql t;
    // Dropping the counter row makes the numbering start over. The key must be the shortened one,
    // "GR_PLACO", because a delete by the full name would miss the row that SQL_PegaNumero uses.
    SQL_Executa(QStringLiteral("DELETE FROM ultreg WHERE tabela = :t"), {par("t", chaveContadorPlano())});
    for (const ContaPadrao &c : PlanoContasPadrao()) {
        if (status) status(c.conta + QStringLiteral(" :: ") + c.nome + QStringLiteral(" ..."));
        const int codigo = SQL_PegaNumero(QStringLiteral("GR_PLACON"));
        SQL_Executa(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, inativar) VALUES (:c, :n, :d, '0')"),
                    {par("c", codigo), par("n", c.conta), par("d", c.nome)});
    }
    if (status) status(QString());
    t.Confirma();
}

QString NormalizaContaPlano(const QString &codigo)
{
    QString texto = codigo;
    texto.replace(u'-', u'.');
    texto.remove(QChar(0xA0));
    QStringList partes = SeparaTexto(texto, QStringLiteral("."));
    for (int i = 0; i < partes.size(); ++i) {
        partes[i] = partes[i].trimmed();
        if (i > 0 && partes[i].size() != 2) partes[i].prepend(u'0');
    }
    QString conta = partes.join(u'.');
    if (partes.size() == 3)
        conta += QStringLiteral(".00.00");
    else if (partes.size() == 4)
        conta += QStringLiteral(".00");
    return conta.trimmed();
}

QStringList LinhasDoArquivoPlano(const QString &caminho)
{
    QFile f(caminho);
    if (caminho.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly))
        Aviso(QStringLiteral("Não foi possível abrir o arquivo: ") + caminho + u'.');
    // "\r\n" comes first in the alternation so that a Windows line end counts as one break instead
    // of two. Blank lines inside the file are kept, which keeps the line numbers in the import's
    // messages equal to those of the file.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    QStringList linhas = TextoUtf8OuLatin1(f.readAll()).split(quebra);
    // a final line break makes no empty account line
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Batch lines and payables refer to an account by its number, balances by its code, hence the
// different joins. A reference to a number or code that the chart does not contain does not count
// as use. The first reason found is returned.
QString PlanoContasEmUso()
{
    // The fragment ends in the middle of a comparison with its parenthesis open; the text appended
    // by the caller must supply the column and close it.
    const QString existe = QStringLiteral(" AND EXISTS (SELECT 1 FROM gr_placon p WHERE p.codigo = ");
    if (temLinha(QStringLiteral("SELECT i.id FROM gr_arqi i WHERE (i.conta1 <> 0 OR i.conta2 <> 0)") + existe +
                 QStringLiteral("i.conta1 OR p.codigo = i.conta2)")))
        return QStringLiteral("Há lançamentos gerenciais nas contas do plano atual.");
    if (temLinha(QStringLiteral("SELECT s.conta FROM gr_saldo s WHERE s.conta IS NOT NULL AND EXISTS "
                                "(SELECT 1 FROM gr_placon p WHERE p.conta = s.conta)")))
        return QStringLiteral("Há saldos gerenciais nas contas do plano atual.");
    if (temLinha(QStringLiteral("SELECT g.codigo FROM pagar g WHERE g.grconta IS NOT NULL") + existe + QStringLiteral("g.grconta)")))
        return QStringLiteral("Há contas a pagar vinculadas às contas do plano atual.");
    return {};
}

void ImportaPlanoContas(const QStringList &linhas)
{
    // Accounts are numbered by file line: nothing may still name the old
    // numbers, or it would name other accounts afterwards.
    TransacaoSql t;
    // Asked after the transaction is opened, so that the check and the replacement belong to the
    // same unit of work.
    const QString emUso = PlanoContasEmUso();
    if (!emUso.isEmpty())
        Aviso(QStringLiteral("Não é possível substituir o plano de contas.\n") + emUso);
    SQL_Executa(QStringLiteral("DELETE FROM gr_placon"));
    QSet<QString> contas;
    int numero = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList campos = SeparaTexto(linhas[i], QStringLiteral(";"));
        const QString linha = QStringLiteral("Linha %1 do arquivo: ").arg(i + 1);
        if (campos.size() < 3) throw EConversao((linha + QStringLiteral("menos de três campos.")).toStdString());
        const QString conta = NormalizaContaPlano(campos[0]);
        // Five levels in full, such as "1.01.01.01.01", take exactly 13 characters.
        if (conta.isEmpty() || conta.size() > 13)
            throw EConversao((linha + QStringLiteral("conta \"%1\" inválida.").arg(campos[0].trimmed())).toStdString());
        // Compared after normalisation, so "1-1-2" and "1.01.02" are the same account and the
        // second one is refused.
        if (contas.contains(conta))
            throw EConversao((linha + QStringLiteral("conta %1 repetida.").arg(conta)).toStdString());
        contas.insert(conta);
        const QString atalho = campos[2].trimmed();
        bool ok = true;
        // toInt also reports failure for an empty text, which is why the test below looks at the
        // text before the flag.
        const int nAtalho = atalho.toInt(&ok);
        // an account without a shortcut keeps it empty, as one entered by hand
        if (!atalho.isEmpty() && !ok)
            throw EConversao((linha + QStringLiteral("atalho \"%1\" não é um número inteiro.").arg(atalho)).toStdString());
        // Grows in step with the index, since a line is either inserted or ends the import. After
        // three accounts the counter is written as 4.
        ++numero;
        SQL_Executa(QStringLiteral("INSERT INTO gr_placon (codigo, conta, nome, atalho, inativar) VALUES (:c, :n, :d, :a, '0')"),
                    {par("c", numero), par("n", conta), par("d", campos[1].left(60)),
                     par("a", atalho.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(nAtalho))});
    }
    // the next account made by hand comes after the imported ones
    SQL_Executa(Dialeto::upsert(QStringLiteral("ultreg"), {QStringLiteral("tabela"), QStringLiteral("codigo")}, {QStringLiteral("tabela")},
                                {QStringLiteral("codigo")}),
                {par("tabela", chaveContadorPlano()), par("codigo", numero + 1)});
    t.Confirma();
}

void GeraSaldosGerenciais(const std::function<void(const QString &, int)> &progresso)
{
    // The functions are copied and tested before anything is locked or deleted.
    const RazaoParaScripts r = razao();
    if (!r.encerraLote) Aviso(QStringLiteral("Função indisponível neste momento."));
    TransacaoSql t;
    // no workstation closes or reopens a batch while every balance is rebuilt
    if (r.travaFilial) {
        TQuery f;
        // The union adds branches that appear in batches alone and yields each branch once. Taking
        // the locks in ascending order makes two simultaneous runs ask for them in the same
        // sequence, so neither holds a lock the other needs first.
        SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais UNION SELECT codfil FROM gr_arq WHERE codfil IS NOT NULL "
                                    "ORDER BY 1"),
                     &f);
        for (f.First(); !f.Eof(); f.Next()) r.travaFilial(f.Fields(0).AsInteger());
    }
    SQL_Executa(QStringLiteral("DELETE FROM ultreg WHERE tabela = 'GR_SALDO'"));
    SQL_Executa(QStringLiteral("DELETE FROM gr_saldo"));
    // Reopens the batches, leaving those marked 'C' out; the query below then picks up what is
    // 'A'. The balances are already empty at this point, so posting a batch again does not add to
    // its earlier amounts.
    SQL_Executa(QStringLiteral("UPDATE gr_arq SET posicao = 'A' WHERE posicao <> 'C'"));
    // Done before the posting, so that lines without a cost centre are posted under number 1.
    SQL_Executa(QStringLiteral("UPDATE gr_arqi SET cntcusto = 1 WHERE cntcusto IS NULL"));
    TQuery lotes;
    const int total = SQL_Consulta(QStringLiteral("SELECT codigo FROM gr_arq WHERE posicao = 'A' ORDER BY diario, codigo"), &lotes);
    int n = 0;
    for (lotes.First(); !lotes.Eof(); lotes.Next()) {
        const int lote = lotes.Fields(0).AsInteger();
        // Integer percentage: the third of 8 batches gives 300 / 8 = 37, the last one 100. The
        // loop body runs only when there are batches, so the divisor is not zero.
        const int p = ++n * 100 / total;
        if (progresso)
            progresso(QStringLiteral("Encerrando arquivo gerencial nº ") + QString::number(lote) + QStringLiteral("  -  ") +
                          QString::number(p) + QStringLiteral("% ..."),
                      p);
        // The batch is marked closed after its posting returns; if the posting throws, the commit
        // below is never reached.
        r.encerraLote(lote, true);
        SQL_Executa(QStringLiteral("UPDATE gr_arq SET posicao = 'F' WHERE codigo = :c"), {par("c", lote)});
    }
    t.Confirma();
}

int PrefixaReceberComBoleto()
{
    TransacaoSql t;
    SQL_Executa(QStringLiteral("UPDATE at_planove SET prefixorec = '' WHERE prefixorec IN ('BO', 'CT', 'CH')"));
    // Replaces the first three characters: "CT-001234" becomes "BO-001234", and a document already
    // in that form comes out the same. The count returned is that of this update, not of the sale
    // plans above.
    const int n = SQL_Executa(QStringLiteral("UPDATE receber SET docto = ") +
                              Dialeto::concatena({QStringLiteral("'BO-'"), QStringLiteral("SUBSTR(docto, 4, 6)")}) +
                              QStringLiteral(" WHERE codigo IN (SELECT codrec FROM recbo)"));
    t.Confirma();
    return n;
}
