// The count sheet: lines that add up, the purchase factor, size/colour lines,
// two workstations counting one new product, and the posting as one "BL"
// document that is all or nothing.
#include "EstoqueTest.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Balanco.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/session/Sessao.h"

#include <QThread>
#include <atomic>

namespace {

LinhaBalanco linha(int codigo, const QString &estoque = QStringLiteral("L"), int grade = 0, int cor = 0)
{
    LinhaBalanco l;
    l.codigo = codigo;
    l.estoque = estoque;
    l.grade = grade;
    l.cor = cor;
    return l;
}

} // namespace

class BalancoTest : public EstoqueTest
{
protected:
    void SetUp() override
    {
        EstoqueTest::SetUp();
        Produto(1, QStringLiteral("CANETA"));
        Produto(2, QStringLiteral("LAPIS"));
    }
    Currency campo(const QString &coluna, int codigo, const QString &estoque = QStringLiteral("L"))
    {
        return Moeda(QStringLiteral("SELECT %1 FROM ibalanco WHERE codigo = %2 AND estoque = '%3'")
                         .arg(coluna)
                         .arg(codigo)
                         .arg(estoque));
    }
};

TEST_F(BalancoTest, ContagensDaMesmaLinhaSomamELugaresFicamApartados)
{
    EXPECT_EQ(est_BalancoInsere(linha(1), Currency(3), Currency(4)), Currency(3));
    EXPECT_EQ(est_BalancoInsere(linha(1), Currency(2), Currency(4)), Currency(5));
    est_BalancoInsere(linha(1, QStringLiteral("D")), Currency(7), Currency(0));
    EXPECT_EQ(est_BalancoLinhas(), 2);
    EXPECT_EQ(campo(QStringLiteral("apurado"), 1), Currency(5));
    EXPECT_EQ(campo(QStringLiteral("diferenca"), 1), Currency(1));
    EXPECT_EQ(campo(QStringLiteral("diferenca"), 1, QStringLiteral("D")), Currency(7));

    // deleting the store line leaves the deposit one; another branch's sheet is its own
    est_BalancoApagaLinha(linha(1));
    EXPECT_EQ(est_BalancoLinhas(), 1);
    SessaoAtual().codFilial = 2;
    EXPECT_EQ(est_BalancoLinhas(), 0);
    est_BalancoInsere(linha(2), Currency(1), Currency(0));
    est_BalancoApagaTudo();
    SessaoAtual().codFilial = 1;
    EXPECT_EQ(est_BalancoLinhas(), 1);
}

TEST_F(BalancoTest, FatorDeCompraDoTipo01)
{
    struct Caso
    {
        const char *tipo;
        int fator;
        bool naoCalcula;
        int esperado;
    } casos[] = {{"01", 12, false, 24}, {"01", 12, true, 2}, {"00", 12, false, 2}, {"01", 0, false, 2}};
    for (const Caso &c : casos) {
        Config(QStringLiteral("NaoCalcQuantTipo01"), c.naoCalcula ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        EXPECT_EQ(est_BalancoQuantidade(Currency(2), QLatin1String(c.tipo), Currency(c.fator)), Currency(c.esperado))
            << c.tipo << " " << c.fator << " " << c.naoCalcula;
    }
}

TEST_F(BalancoTest, GradeECorSoSeparamLinhasSobControleDeGrade)
{
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 5), Currency(1), Currency(0));
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 6), Currency(1), Currency(0));
    EXPECT_EQ(est_BalancoLinhas(), 1);
    est_BalancoApagaTudo();
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 5), Currency(1), Currency(0));
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 6), Currency(1), Currency(0));
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 6), Currency(2), Currency(0));
    EXPECT_EQ(est_BalancoLinhas(), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT apurado FROM ibalanco WHERE cor = 6")), Currency(3));
}

TEST_F(BalancoTest, PostagemGravaUmDocumentoBLEEsvaziaAPlanilha)
{
    est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(4), 0, 0, 0,
                   Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
    est_BalancoInsere(linha(1), Currency(5), Currency(4));
    est_BalancoInsere(linha(2), Currency(0), Currency(0));
    const int numero = est_BalancoPosta();
    EXPECT_EQ(numero, 1);
    const QString docto = QStringLiteral("BL-%1").arg(numero, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(est_DocumentoBalanco(numero), docto);
    // every line once, also the one whose difference is 0
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND processo = '%1'").arg(docto)), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'BL' AND codigo = 1")), Currency(1));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE movto = 'BL' AND codigo = 1")), Currency(5));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 1")), Currency(5));
    for (int c : {1, 2})
        EXPECT_EQ(Valor(QStringLiteral("SELECT dtultbalanco FROM estoque WHERE codigo = %1").arg(c)).toDate(),
                  QDate::currentDate());
    EXPECT_EQ(est_BalancoLinhas(), 0);

    // a second posting finds nothing; a count number given is used as it stands
    EXPECT_THROW(est_BalancoPosta(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de lançamento de item não encontrado."));
    est_BalancoInsere(linha(2), Currency(1), Currency(0));
    EXPECT_EQ(est_BalancoPosta(42), 42);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = 'BL-000042'")), 1);
}

TEST_F(BalancoTest, FalhaNumaLinhaDesfazAPostagemInteiraComOContador)
{
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    est_BalancoInsere(linha(1, QStringLiteral("L"), 2, 5), Currency(3), Currency(0));
    est_BalancoInsere(linha(2), Currency(1), Currency(0)); // no size: the posting refuses it
    EXPECT_THROW(est_BalancoPosta(), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Grade não declarada no item cód. 2 ")));
    EXPECT_EQ(est_BalancoLinhas(), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt")), 0);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT dtultbalanco FROM estoque WHERE codigo = 1")).isNull());

    // the counter did not move: the first count of the database is still number 1
    est_BalancoApagaLinha(linha(2));
    EXPECT_EQ(est_BalancoPosta(), 1);
}

// Two workstations entering the first count of one product at once end with
// one line holding both quantities.
TEST_F(BalancoTest, DuasEstacoesContamOMesmoProdutoNovo)
{
    tConfig::Carrega();
    const int n = 40;
    std::atomic<int> falhas{0};
    auto estacao = [&](Currency q) {
        TDados d(config());
        if (!d.Conecta()) { ++falhas; return; }
        SetDadosDaThread(&d);
        for (int i = 0; i < n; ++i) {
            try {
                est_BalancoInsere(linha(1), q, Currency(0));
            } catch (...) {
                ++falhas;
            }
        }
        SetDadosDaThread(nullptr);
    };
    QThread *a = QThread::create(estacao, Currency(1));
    QThread *b = QThread::create(estacao, Currency(2));
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(est_BalancoLinhas(), 1);
    EXPECT_EQ(campo(QStringLiteral("apurado"), 1), Currency(3 * n));
}
