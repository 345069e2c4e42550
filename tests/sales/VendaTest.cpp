/*
 * Gives each sales test a new current sale on a fresh database, then lets it insert rows by plain
 * SQL and read single values back. SetUp and TearDown both clear the supervisor release, which is
 * state outside the fixture. The insert helpers bypass the screens and their rules, so a test
 * states exactly the columns it depends on.
 */
#include "VendaTest.h"

#include "sales/documento/Venda.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

void VendaTest::SetUp()
{
    BancoCompletoTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it must be tested here
    // before a sale is opened on a database that may not be ready.
    if (HasFatalFailure()) return;
    SetLiberacaoSupervisorVenda({});
    LimiteDescItemAtivo = false;
    codTabelaPrecoAtiva = 0;
    ve_NovaVenda();
    // Last, so a test sees only messages raised by its own steps.
    mensagens.limpa();
}

void VendaTest::TearDown()
{
    SetLiberacaoSupervisorVenda({});
    BancoCompletoTest::TearDown();
}

void VendaTest::Produto(int codigo, const QString &nome, Currency venda, const QString &tipo)
{
    SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai) "
                               "VALUES (:c, :n, :t, 'UN', 1, :v, 'A', 'T')"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("t"), tipo},
                 {QStringLiteral("v"), QVariant::fromValue(venda)}});
}

void VendaTest::Cliente(int codigo, const QString &nome, const QString &cpf)
{
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao) VALUES (:c, :n, :cpf, 'A')"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("cpf"), cpf}});
}

void VendaTest::Plano(int codigo, Currency descMaxI, Currency descMaxP, Currency descMaxSup, int parcelas)
{
    SQL_Executa(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas, ndiasparc, descmaxi, "
                               "descmaxp, descmaxsup, descacresi) VALUES (:c, 'PLANO', 'P', :n, 30, :i, :p, :s, 0)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), parcelas},
                 {QStringLiteral("i"), QVariant::fromValue(descMaxI)}, {QStringLiteral("p"), QVariant::fromValue(descMaxP)},
                 {QStringLiteral("s"), QVariant::fromValue(descMaxSup)}});
}

// A lote of 0 is written as NULL, not as batch 0; grade and cor are 0.
void VendaTest::Saldo(int codigo, Currency qtl, int lote, Currency qtd, int filial)
{
    SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, grade, cor, lote, qtl, qtd) "
                               "VALUES (:c, :f, 0, 0, :l, :q, :d)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}, {QStringLiteral("l"), lote > 0 ? QVariant(lote) : QVariant()},
                 {QStringLiteral("q"), QVariant::fromValue(qtl)}, {QStringLiteral("d"), QVariant::fromValue(qtd)}});
}

void VendaTest::Lote(int codigo, int produto, const QDate &validade)
{
    SQL_Executa(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES (:c, 'LOTE', :v, :v, 1)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("v"), validade}});
}

void VendaTest::Exec(const QString &sql) { SQL_Executa(sql); }

QVariant VendaTest::Valor(const QString &sql)
{
    TQuery q;
    q.SetSQL(sql);
    q.Open();
    return q.RecordCount() > 0 ? q.Fields(0).Value() : QVariant();
}
