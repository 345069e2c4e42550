// What the run installs and mends, seen through rows: triggers, the
// per-branch product view, the first values of the column additions, the
// form around the run.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/app/Inicializacao.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/db/Sql.h"
#include "frame/app/Acoes.h"
#include "frame/forms/Dialogos.h"
#include "maintenance/AcoesManutencao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/stored/ObjetosBanco.h"

#include <QLabel>
#include <QPushButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace esquema;

// Povoa builds only the wrapper over the fixture's connection and creates no tables, so each case
// decides how its schema comes about: through novo(), from the base tables, through the form or
// through the start-up.
class SchemaObjetosTest : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        banco = std::make_unique<BancoDados>(dados());
    }
    void TearDown() override
    {
        // The wrapper was built on dados(), so it is released before the base class takes its own
        // part down.
        banco.reset();
        DatabaseTest::TearDown();
    }
    void novo()
    {
        tAtuBancoDados run(*banco);
        run.criaBancoNovo();
    }
    QVariant valor(const QString &sql) { return banco->valor(sql); }
    // A refused statement has to come out as ESqlErro, which the check on deleting a product
    // relies on.
    void exec(const QString &sql) { banco->executa(sql); }

    std::unique_ptr<BancoDados> banco;
};

TEST_F(SchemaObjetosTest, GatilhosDeEstoqueVendaCartaoENfce)
{
    novo();
    exec(QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (5, 'C')"));
    exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME) VALUES (1, 'P')"));
    // products are never deleted
    EXPECT_THROW(exec(QStringLiteral("DELETE FROM ESTOQUE WHERE CODIGO = 1")), ESqlErro);
    // The exception alone would not show that the row survived; the count does.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ESTOQUE")).toInt(), 1);

    // a sale stamps its customer's last purchase date
    exec(QStringLiteral("INSERT INTO VENDA (CODIGO, DATA, RESP, CODFIL) VALUES (10, '2024-03-05 10:00:00', 5, 1)"));
    // Only the start of the text is compared, so the check holds whether the column gives back a
    // date or a date with a time.
    EXPECT_TRUE(valor(QStringLiteral("SELECT DTULTVND FROM CLIENTE WHERE CODIGO = 5")).toString().startsWith(QStringLiteral("2024-03-05")));

    // every card sale gets its own 30-character identifier
    exec(QStringLiteral("INSERT INTO ICARTAO (SEQ, NVENDA) VALUES (1, 10)"));
    // Both rows belong to sale 10, so two different values show that the identifier is made per
    // card row and not per sale.
    exec(QStringLiteral("INSERT INTO ICARTAO (SEQ, NVENDA) VALUES (2, 10)"));
    const QString g1 = valor(QStringLiteral("SELECT GUIDVENDA FROM ICARTAO WHERE SEQ = 1")).toString();
    const QString g2 = valor(QStringLiteral("SELECT GUIDVENDA FROM ICARTAO WHERE SEQ = 2")).toString();
    EXPECT_EQ(g1.size(), 30);
    EXPECT_NE(g1, g2);

    // an NFC-e event: situation letter, the key copied to the sale, the voided number out of the exit book
    exec(QStringLiteral("INSERT INTO FC_REGS (CODIGO, NUMERO, SERIE, CODFIL, ESPECIE) VALUES (1, 33, '1', 1, '65')"));
    // a note of another model with the same number and series stays
    exec(QStringLiteral("INSERT INTO FC_REGS (CODIGO, NUMERO, SERIE, CODFIL, ESPECIE) VALUES (2, 33, '1', 1, '55')"));
    // The row goes in with REGISTRO 'N' and CSTAT '102', and the trigger must turn the letter into
    // 'I'. CODVND 10 ties the event to the sale that receives the key K44.
    exec(QStringLiteral("INSERT INTO EVENTOS_NFCE (AMBIENTE, CHAVE, DATAHORA, NPROT, CSTAT, XMOTIVO, NUMERO, SERIE, "
                        "REGISTRO, CODUSER, CODVND) VALUES ('P', 'K44', '2024-03-05 10:00:00', '1', '102', 'x', 33, 1, "
                        "'N', 1, 10)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGISTRO FROM EVENTOS_NFCE")).toString(), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NFCE_CHV FROM VENDA WHERE CODIGO = 10")).toString(), QStringLiteral("K44"));
    // Note 1 (ESPECIE 65) must be gone. Note 2 shares number 33, series 1 and branch 1 with it but
    // has ESPECIE 55, so a deletion that ignored the model would remove it as well.
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO FROM FC_REGS")).toInt(), 2);
    // The letter follows the status on update as well as on insert: 102 gave 'I', 135 gives 'C'.
    exec(QStringLiteral("UPDATE EVENTOS_NFCE SET CSTAT = '135'"));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGISTRO FROM EVENTOS_NFCE")).toString(), QStringLiteral("C"));
}

TEST_F(SchemaObjetosTest, ProdutosDaFilialSobrepoemValoresDaFilial)
{
    novo();
    InstalaEsquemaNoFrame(dados());
    exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME, VENDA, CUSTO) VALUES (1, 'P', 10, 4)"));
    exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME, VENDA, CUSTO) VALUES (2, 'Q', 20, 8)"));
    // The branch row sets VENDA and PROMOCV but leaves CUSTO null, and product 2 has no branch
    // row. So product 1 must read VENDA 11 instead of 10, CUSTO 4 from the product itself and
    // PROMOCV 9.
    exec(QStringLiteral("INSERT INTO ESTOQUE_AUX (CODIGO, CODFIL, VENDA, PROMOCV) VALUES (1, 1, 11, 9)"));
    // The result is text to be placed after FROM; the queries add the alias X so that it can be a
    // subquery as well as a table name.
    const QString t = tabelaProdutosFilial(banco->motor(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT VENDA FROM %1 X WHERE CODIGO = 1").arg(t)).toDouble(), 11.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CUSTO FROM %1 X WHERE CODIGO = 1").arg(t)).toDouble(), 4.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT PROMOCV FROM %1 X WHERE CODIGO = 1").arg(t)).toDouble(), 9.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT VENDA FROM %1 X WHERE CODIGO = 2").arg(t)).toDouble(), 20.0);
    // Without a branch row the promotion price has to be null, not zero, so that it cannot be
    // taken for a price.
    EXPECT_FALSE(valor(QStringLiteral("SELECT PROMOCV FROM %1 X WHERE CODIGO = 2").arg(t)).isValid());
    // One row per product: the one without a branch row is kept, and the one with it is not
    // doubled.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1 X").arg(t)).toInt(), 2);
}

TEST_F(SchemaObjetosTest, EmendasContadorDeNotasEPosabMantido)
{
    // an old database: MOVINT with POSAB, empty FC_NF
    tAtuBancoDados run(*banco);
    // Only the base tables are created, without criaBancoNovo, so the later additions are still to
    // be made when ProcessarRelat runs.
    for (const auto &t : tabelasBase())
        for (const auto &s : criaTabela(banco->motor(), t))
            run.catalogo().executaDdl(s);
    exec(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, COD1) VALUES (1, 'A', '')"));
    exec(QStringLiteral("INSERT INTO MOVINT (CODIGO, NOME) VALUES (1, 'ENTRADA')"));
    exec(QStringLiteral("INSERT INTO MOVINT (CODIGO, NOME) VALUES (2, 'SAIDA')"));
    // POSAB is added by hand because the base table lacks it. Row 1 gets '1' and row 2 stays null,
    // which the run must turn into STATUS 'A' and 'F'.
    exec(QStringLiteral("ALTER TABLE MOVINT ADD POSAB CHAR(1)"));
    exec(QStringLiteral("UPDATE MOVINT SET POSAB = '1' WHERE CODIGO = 1"));
    QString s;
    SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("2.03.09"), s);
    run.ProcessarRelat();
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOVINT WHERE CODIGO = 1")).toString(), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("SELECT STATUS FROM MOVINT WHERE CODIGO = 2")).toString(), QStringLiteral("F"));
    // the movement types keep POSAB with their values, so a new run has nothing to add
    EXPECT_EQ(valor(QStringLiteral("SELECT POSAB FROM MOVINT WHERE CODIGO = 1")).toString(), QStringLiteral("1"));
    // the counter of an empty note table starts at 1
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO FROM ULTREG WHERE TABELA = 'NF_0'")).toInt(), 1);
    // The catalogue's picture after the first run is the reference: a second run, from a new
    // object on the same database, must leave it identical.
    const QStringList antes = run.catalogo().retrato();
    tAtuBancoDados outra(*banco);
    outra.ProcessarRelat();
    EXPECT_EQ(outra.catalogo().retrato(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT POSAB FROM MOVINT WHERE CODIGO = 1")).toString(), QStringLiteral("1"));
}

TEST_F(SchemaObjetosTest, FormularioPerguntaExecutaEEncerra)
{
    TFormSuporteAtuBancoDados form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Utilitário para Atualização"));
    EXPECT_TRUE(form.lblTabelasInternasOnLine->text().isEmpty());
    bool terminou = false;
    // The form's request to end the application is caught in a flag, so the test program goes on.
    form.terminaAplicacao = [&] { terminou = true; };

    // The queued answers stand for the user's replies. A "no" to "Dados OK?" must neither touch
    // the database nor end the application.
    mensagens.respostas = {false};
    form.btnOK->click();
    EXPECT_FALSE(terminou);
    EXPECT_TRUE(BancoVazio(dados()));
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Dados OK?")));

    mensagens.limpa();
    mensagens.respostas = {true};
    // The form hands its run to this function before executing it, which lets the test replace the
    // Internet check with a fixed "yes".
    form.preparaExecucao = [](tAtuBancoDados &r) { r.internetDisponivel = [] { return true; }; };
    form.btnOK->click();
    EXPECT_TRUE(terminou);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(form.lblTabelasInternasOnLine->text(), QStringLiteral("Tabelas Internas não atualizada."));
    // The button has to be usable again after a run, since the same form is clicked twice more
    // below.
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));

    // without Internet the closing message says so on its second line
    terminou = false;
    mensagens.limpa();
    mensagens.respostas = {true};
    // With the function removed, the run falls back on its own Internet check, which here has to
    // answer no.
    form.preparaExecucao = {};
    form.btnOK->click();
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Concluído.\nSem conexão com Internet: alguns recursos não puderam ser atualizados."));
    // The first run left a text in this label, so finding it empty shows that a new run clears it.
    EXPECT_TRUE(form.lblTabelasInternasOnLine->text().isEmpty());

    // the form asks the network layer itself: with the support server
    // answering, the on-line step runs (here without its loaders) and the
    // closing message has no second line
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the zero initialisation, so the system picks a free one at bind, and
    // getsockname reads it back for the configuration.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // Listening is enough: the system completes incoming connections up to the backlog by itself,
    // so no thread has to accept them while the form runs on this one.
    ASSERT_EQ(::listen(escuta, 4), 0);
    ::getsockname(escuta, reinterpret_cast<sockaddr *>(&a), &n);
    struct Fecha { int s; ~Fecha() { ::close(s); } } fecha{escuta};
    Config(QStringLiteral("FTPHOST"), QStringLiteral("127.0.0.1"));
    Config(QStringLiteral("FTPPORTA"), QString::number(ntohs(a.sin_port)));
    mensagens.limpa();
    mensagens.respostas = {true};
    form.btnOK->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(form.lblTabelasInternasOnLine->text(), QStringLiteral("Tabelas Internas não atualizada."));
}

TEST_F(SchemaObjetosTest, NovaInstalacaoRecebeOEsquemaCompletoPelaInicializacao)
{
    if (postgres())
        GTEST_SKIP() << "a new SQLite file is the new installation";
    InstalaEsquemaNaInicializacao();
    Config(QStringLiteral("DATABASE"), QStringLiteral("sqlite:") + pasta() + QStringLiteral("/novo/orvan.db"));
    tInicializacao inicio;
    const bool ok = inicio.Executa();
    // These static hooks are cleared before the ASSERT can leave the test; otherwise they would
    // stay set for the following cases of the same process.
    tInicializacao::SetCriaBancoNovo({});
    tInicializacao::SetAtualizaSchema({});
    ASSERT_TRUE(ok) << mensagens.textos().join(u'|').toStdString();
    // Success alone would not tell which way the start-up took; the list of steps shows that it
    // went through the creation of a new database.
    EXPECT_TRUE(inicio.passos.contains(QStringLiteral("banco novo")));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_TRUE(Dados().ExisteTabela(QStringLiteral("estoque_aux")));
    EXPECT_TRUE(Dados().ColunasDe(QStringLiteral("filiais")).contains(QStringLiteral("ENQUADFISCO")));
    QString motivo;
    EXPECT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
    // The start-up worked on a database of its own, so the fixture's is made the current one again
    // before TearDown.
    SetDadosAtual(&dados());
}

TEST(SchemaInicio, VersoesQueAbremAAtualizacao)
{
    // The six expected answers fit a comparison as text against "3.09.01", not as numbers: "10.0"
    // asks for the update because '1' sorts before '3', and "3.09" because it is a shorter prefix,
    // while "9.5" sorts after it.
    for (const char *v : {"", "3.09", "10.0", "2.03.10"})
        EXPECT_TRUE(VersaoPedeAtualizacao(QString::fromLatin1(v))) << v;
    for (const char *v : {"3.09.01", "9.5"})
        EXPECT_FALSE(VersaoPedeAtualizacao(QString::fromLatin1(v))) << v;
}

TEST_F(SchemaObjetosTest, MenuDeSuporteAbreAAtualizacaoDaBase)
{
    RegistraAcoesManutencao();
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nUtlSupAtuBase"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->caption, QStringLiteral("Atualização da Base de Dados"));
    EXPECT_EQ(a->pai, QStringLiteral("nUtlSup"));
    QStringList abertos;
    // The script takes the user's place for a dialog that opens: it notes the title and closes it
    // without pressing a button. It holds a reference to the local `abertos`, so it has to be
    // removed before the test ends.
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertos << d.windowTitle();
        d.close();
    });
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nUtlSupAtuBase")));
    Dialogos::SetRoteiro(nullptr);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Utilitário para Atualização")});
    // Opening the form must change nothing by itself; the update waits for the button.
    EXPECT_TRUE(BancoVazio(dados()));
}
