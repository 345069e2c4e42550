// The count sheet: lines that add up, the purchase factor, size/colour lines,
// two workstations counting one new product, and the posting as one "BL"
// document that is all or nothing.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Balanco.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"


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

class BalancoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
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

// With quantities by location a counted location's balance moves by its
// line's difference, with the line's location balance; the store line of the
// same sheet moves the store.
TEST_F(BalancoTest, PlanilhaComLocaisMoveOSaldoDeCadaLocal)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    {
        TransacaoSql t;
        est_AtuEstoque(1, QStringLiteral("CO"), QStringLiteral("1"), QDateTime::currentDateTime(), Currency(4), 0, 0, 0,
                       Currency(0), Currency(0), QStringLiteral("03"), 1, QString());
        t.Confirma();
    }
    est_BalancoInsere(linha(1, QStringLiteral("03")), Currency(6), Currency(4));
    est_BalancoInsere(linha(2), Currency(2), Currency(0));
    est_BalancoPosta();
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quantd FROM estlocqt WHERE codprod = 1 AND codfil = 1 AND codloc = 3")), Currency(6));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtd) FROM estqt WHERE codprod = 1")), Currency(6));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT d.slocdep FROM razaloja r JOIN razalocdep d ON d.chavepri = r.chavepri "
                                   "WHERE r.movto = 'BL' AND r.codigo = 1")),
              Currency(6));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = 2")), Currency(2));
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

// The sheet posted as a whole leaves the ledger and the balances exactly as
// posting its lines one by one does: store and deposit of one balance row,
// rows still to create (the first line's kind decides the deposit mark),
// lots, a product that holds no stock, a difference of 0, the seals of
// every size and colour; and where rows left from another setting match a
// line twice.
TEST_F(BalancoTest, PostagemDaPlanilhaIgualALinhaALinha)
{
    Produto(3, QStringLiteral("BORRACHA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(3));
    Produto(4, QStringLiteral("FRETE"), QStringLiteral("09"), QStringLiteral("UN"), Currency(4));
    Produto(5, QStringLiteral("REGUA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(5));
    Exec(QStringLiteral("UPDATE estoque SET custo = 2.5 WHERE codigo = 1"));
    for (int l : {7, 8})
        Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES (%1, 'L%1', '2030-01-01', "
                            "'2026-01-01', 1)").arg(l));
    struct Caso
    {
        const char *nome;
        bool gradeCor;
        const char *saldos;   // estqt rows: codprod, qtl, qtd, lote, grade, cor
        const char *linhas;   // ibalanco lines: codigo, estoque, diferenca, coduser, lote, grade, cor
    } casos[] = {
        {"simples", false,
         "(1, 4, 10, NULL, NULL, NULL), (5, 2, 0, 7, NULL, NULL), (2, 1, 1, NULL, NULL, NULL)",
         "(1, 'L', 1.5, 1, 0, 0, 0), (1, 'D', -10, 2, 0, 0, 0), (2, 'D', 3, 1, 0, 0, 0), (3, 'L', 2, 1, 0, 0, 0), "
         "(3, 'D', 5, 2, 0, 0, 0), (4, 'L', 7, 1, 0, 0, 0), (5, 'L', 0, 1, 7, 0, 0), (5, 'L', 2.25, 1, 8, 0, 0), "
         "(2, '00', 4, 2, 0, 0, 0)"},
        {"sobras de outra configuração", false,
         "(1, 4, 0, NULL, 1, 1), (1, 6, 0, NULL, 2, 1), (2, 1, 0, NULL, NULL, NULL)",
         "(1, 'L', 3, 1, 0, 0, 0), (2, 'L', -1, 1, 0, 0, 0), (3, 'D', 2, 1, 0, 0, 0)"},
        {"grade e cor", true,
         "(1, 3, 1, NULL, 1, 1), (1, 5, 0, NULL, 2, 1), (2, 0, 0, 7, 1, 2)",
         "(1, 'L', 2, 1, 0, 1, 1), (1, 'D', 1, 2, 0, 1, 1), (2, 'L', 4, 1, 0, 3, 2), (2, 'D', 1, 1, 7, 1, 2), "
         "(4, 'L', 1, 1, 0, 1, 1)"},
    };
    const auto prepara = [&](const Caso &c) {
        for (const char *t : {"razaloja", "estqt", "ibalanco"}) Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec(QStringLiteral("INSERT INTO estqt (codprod, qtl, qtd, lote, grade, cor, codfil, assinatura) VALUES ") +
             QString::fromLatin1(c.saldos).replace(u')', QStringLiteral(", 1, 'X')")));
        Exec(QStringLiteral("INSERT INTO ibalanco (codigo, estoque, diferenca, coduser, lote, grade, cor, apurado, codfil) VALUES ") +
             QString::fromLatin1(c.linhas).replace(u')', QStringLiteral(", 0, 1)")));
    };
    const auto le = [](const QString &sql) {
        TQuery q;
        SQL_Consulta(sql, &q);
        QStringList r;
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i) campos << (q.Fields(i).IsNull() ? QStringLiteral("∅") : q.Fields(i).AsString());
            r << campos.join(u'|');
        }
        return r;
    };
    const auto estado = [&] {
        return (le(QStringLiteral("SELECT codigo, movto, processo, quant, saldo, unitario, descacres, coduser, custo, codfil, info, "
                                 "tipo, lote, grade, cor FROM razaloja ORDER BY chavepri")) +
               le(QStringLiteral("SELECT codprod, codfil, qtl, qtd, ativo, lote, grade, cor, assinatura FROM estqt "
                                 "ORDER BY codprod, lote, grade, cor, qtl")))
            .join(u'\n')
            .toStdString();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Config(QStringLiteral("Est_GradeCor"), c.gradeCor ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        prepara(c);
        const int linhas = est_BalancoLinhas();
        ASSERT_EQ(est_BalancoPosta(1), 1);
        const std::string emConjunto = estado();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND processo = 'BL-000001'")), linhas);
        if (&c == &casos[0]) {
            // the row the deposit line opened first is marked; a product
            // without stock leaves a balance of 0 and no row
            EXPECT_EQ(Valor(QStringLiteral("SELECT ativo FROM estqt WHERE codprod = 3")).toString(), QStringLiteral("S"));
            EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE codigo = 4")), Currency(0));
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estqt WHERE codprod = 4")), 0);
            EXPECT_EQ(Moeda(QStringLiteral("SELECT saldo FROM razaloja WHERE codigo = 1 AND tipo = 'D'")), Currency(0));
            EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM razaloja WHERE codigo = 1 AND tipo = 'L'")), Currency::fromDouble(2.5));
        }

        // the same lines, one posting each, in the sheet's order
        prepara(c);
        {
            TransacaoSql t;
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT b.codigo, COALESCE(b.grade, 0), COALESCE(b.cor, 0), COALESCE(b.lote, 0), b.coduser, "
                                        "b.estoque, b.diferenca FROM ibalanco b LEFT JOIN estoque e ON e.codigo = b.codigo "
                                        "ORDER BY e.nome, b.codigo, b.estoque, b.lote, b.grade, b.cor"),
                         &q);
            for (; !q.Eof(); q.Next())
                est_AtuEstoque(q.Fields(0).AsInteger(), QStringLiteral("BL"), QStringLiteral("BL-000001"),
                               QDateTime::currentDateTime(), q.Fields(6).AsCurrency(), q.Fields(1).AsInteger(),
                               q.Fields(2).AsInteger(), q.Fields(3).AsInteger(), Currency(0), Currency(0),
                               q.Fields(5).AsString().trimmed(), q.Fields(4).AsInteger(), QString());
            t.Confirma();
        }
        EXPECT_EQ(emConjunto, estado());
    }
}

// Two workstations entering the first count of one product at once end with
// one line holding both quantities.
TEST_F(BalancoTest, DuasEstacoesContamOMesmoProdutoNovo)
{
    tConfig::Carrega();
    const int n = 40;
    EXPECT_EQ(DuasEstacoes(n, [&](TDados &, Currency q) { est_BalancoInsere(linha(1), q, Currency(0)); }), 0);
    EXPECT_EQ(est_BalancoLinhas(), 1);
    EXPECT_EQ(campo(QStringLiteral("apurado"), 1), Currency(3 * n));
}
