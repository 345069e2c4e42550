/*
 * Sets up the state a finance case starts from and gives it quick ways to insert and read rows.
 * Customers, receivables and payables go in by direct SQL, so a case can build situations without
 * passing through any screen, while linhaLote hands its row to the ledger's own GravaLinhaLote.
 * The header's moeda, inteiro and texto all read through valor. SetUp must finish before any
 * helper is used.
 */
#include "FinanceTest.h"

#include "finance/management/razao/RazaoGerencial.h"
#include "finance/rotinas/RotinasFinanc.h"
#include "frame/config/Config.h"
#include "frame/session/Sessao.h"

void FinanceTest::SetUp()
{
    BancoCompletoTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the check stops here
    // before using a database that may not be ready.
    if (HasFatalFailure()) return;
    SessaoAtual().nomeUsuario = QStringLiteral("ADMIN");
    RegistraRotinasFinanceiro();
    // numbers the program draws stay clear of the codes the cases insert
    for (const char *c : {"RECEBER", "PAGAR"})
        exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES (:t, 5000)"), {{QStringLiteral("t"), QString::fromLatin1(c)}});
    // Cleared last, so that a case finds only messages raised by its own steps.
    mensagens.limpa();
}

QVariant FinanceTest::valor(const QString &sql, const ParametrosSql &p)
{
    TQuery q;
    SQL_Consulta(sql, p, &q);
    // No row gives an invalid QVariant, which inteiro() turns into 0 and texto() into an empty
    // string, so neither tells a missing row from a blank value.
    if (q.IsEmpty()) return QVariant();
    return q.Fields(0).Value();
}

void FinanceTest::cliente(int codigo, const QString &nome, const QString &cpf, int segto, int limite)
{
    exec(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, segto, limite, posicao, endereco, numero, bairro, cep) "
                        "VALUES (:c, :n, :cpf, :s, :l, 'A', 'RUA DAS FLORES', 12, 'CENTRO', '88000-000')"),
         {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("cpf"), cpf},
          {QStringLiteral("s"), segto}, {QStringLiteral("l"), limite}});
}

void FinanceTest::receber(int codigo, const QString &docto, int resp, const QDate &vencto, Currency v, Currency valorab,
                          const QString &posicao, const QString &parcela, int processo)
{
    // Raw -1 stands for "not given"; an explicit R("0"), as for a paid receivable, is kept as
    // zero.
    if (valorab == Currency::fromRaw(-1)) valorab = v;
    // Issue and status dates share :e, 30 days before the due date: due 2025-03-20 gives
    // 2025-02-18.
    exec(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                        "dtstatus, portador, processo, useratu, taxa, codfil) VALUES (:c, :d, :r, :p, :parc, :e, :v, :val, "
                        ":ab, :e, 1, :proc, 1, 0, 1)"),
         {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), docto}, {QStringLiteral("r"), resp},
          {QStringLiteral("p"), posicao}, {QStringLiteral("parc"), parcela},
          {QStringLiteral("e"), QDateTime(vencto.addDays(-30), QTime(0, 0))},
          {QStringLiteral("v"), QDateTime(vencto, QTime(0, 0))}, {QStringLiteral("val"), QVariant::fromValue(v)},
          {QStringLiteral("ab"), QVariant::fromValue(valorab)}, {QStringLiteral("proc"), processo}});
}

void FinanceTest::pagar(int codigo, const QString &docto, int resp, const QDate &vencto, Currency v, int portador)
{
    exec(QStringLiteral("INSERT INTO pagar (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                        "dtstatus, portador, useratu, taxa, codfil, refcia) VALUES (:c, :d, :r, 'AB', '1', :e, :v, :val, :val, "
                        ":e, :port, 1, 0, 1, 'REF')"),
         {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), docto}, {QStringLiteral("r"), resp},
          {QStringLiteral("e"), QDateTime(vencto.addDays(-30), QTime(0, 0))},
          {QStringLiteral("v"), QDateTime(vencto, QTime(0, 0))}, {QStringLiteral("val"), QVariant::fromValue(v)},
          {QStringLiteral("port"), portador}});
}

int FinanceTest::linhaLote(int codLote, int conta1, int conta2, const char *movto, const char *valor, int cntCusto,
                           const QString &historico, int idVinc, bool desconto)
{
    gerencial::LinhaLote l;
    l.lote = codLote;
    l.conta1 = conta1;
    l.conta2 = conta2;
    l.movto = QString::fromLatin1(movto);
    l.valor = R(valor);
    l.cntCusto = cntCusto;
    l.historico = historico;
    l.codUser = 1;
    l.idVinc = idVinc;
    l.desconto = desconto;
    return gerencial::GravaLinhaLote(l);
}
