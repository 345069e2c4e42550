// The schema update on a real database (SQLite, or PostgreSQL when the test
// run points at one): a new database, a repeated run, an old database, the
// primitives and their thresholds.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Segredos.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/TabelasFrame.h"
#include "frame/session/Sessao.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Definicoes.h"
#include "maintenance/schema/Dialeto.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace esquema;

namespace {

// A second, empty database beside the fixture's one.
class OutroBanco
{
public:
    OutroBanco(const ConfigConexao &base, const QString &pasta, TDados &principal) : principal_(principal)
    {
        ConfigConexao cfg = base;
        if (cfg.motor == Motor::SQLite) {
            cfg.arquivo = pasta + QStringLiteral("/dados/outro.db");
        } else {
            nome_ = base.banco + QStringLiteral("_b");
            QSqlQuery(principal.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(nome_));
            cfg.banco = nome_;
        }
        dados_ = std::make_unique<TDados>(cfg);
        if (!dados_->Conecta())
            throw std::runtime_error(dados_->UltimoErro().toStdString());
        CriaTabelasDoFrame(*dados_);
    }
    ~OutroBanco()
    {
        dados_.reset();
        if (!nome_.isEmpty())
            QSqlQuery(principal_.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    }
    TDados &dados() { return *dados_; }

private:
    TDados &principal_;
    QString nome_;
    std::unique_ptr<TDados> dados_;
};

// Runs `f` with `d` as the current data module.
template <typename F>
auto comDados(TDados &d, F &&f)
{
    TDados *anterior = SetDadosAtual(&d);
    struct Volta { TDados *a; ~Volta() { SetDadosAtual(a); } } volta{anterior};
    return f();
}

}  // namespace

class SchemaDbTest : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        banco = std::make_unique<BancoDados>(dados());
        run = std::make_unique<tAtuBancoDados>(*banco);
    }
    void TearDown() override
    {
        run.reset();
        banco.reset();
        DatabaseTest::TearDown();
    }
    QVariant valor(const QString &sql) { return banco->valor(sql); }
    int conta(const QString &sql) { return valor(sql).toInt(); }
    void exec(const QString &sql) { banco->executa(sql); }

    // The base tables with only their definitions' first columns and a few
    // rows: what an old installation holds before its first run.
    void baseAntiga(const QString &versao)
    {
        for (const auto &t : tabelasBase())
            for (const auto &s : criaTabela(banco->motor(), t))
                run->catalogo().executaDdl(s);
        exec(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, COD1) VALUES (1, 'x', '')"));
        exec(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, COD1) VALUES (2, 'VENDEDOR', 'nCadCli;')"));
        exec(QStringLiteral("INSERT INTO FILIAIS (CODIGO, NOME) VALUES (1, 'MATRIZ')"));
        exec(QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (10, 'CLIENTE DEZ')"));
        exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME, CST, VENDA) VALUES (100, 'ARROZ', '060', 12.5)"));
        exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME, CST, VENDA) VALUES (101, 'FEIJAO', '000', 8)"));
        exec(QStringLiteral("INSERT INTO ESTCOD (CODIGO, EAN) VALUES (100, '7890000000001')"));
        exec(QStringLiteral("INSERT INTO GR_PLACON (CODIGO, CONTA, NOME) VALUES (1, '1.01.01.01', 'CAIXA')"));
        exec(QStringLiteral("INSERT INTO FC_NF (CODIGO, OPERACAO, POSICAO) VALUES (7, 'XX', 'A')"));
        if (!versao.isEmpty()) {
            QString s;
            SQL_FlagDB(QStringLiteral("VERSAO"), versao, s);
        }
    }

    std::unique_ptr<BancoDados> banco;
    std::unique_ptr<tAtuBancoDados> run;
};

namespace {

// What the structure of `run`'s database lacks, and holds beyond, compared
// with a brand-new database.
QPair<QStringList, QStringList> comparaComBancoNovo(const ConfigConexao &cfg, const QString &pasta, TDados &dados,
                                                    tAtuBancoDados &run)
{
    OutroBanco novo(cfg, pasta, dados);
    const QStringList esperado = comDados(novo.dados(), [&] {
        BancoDados b(novo.dados());
        tAtuBancoDados r(b);
        r.criaBancoNovo();
        return r.catalogo().retrato();
    });
    const QStringList obtido = run.catalogo().retrato();
    QStringList faltam, sobram;
    for (const auto &l : esperado)
        if (!obtido.contains(l))
            faltam << l;
    for (const auto &l : obtido)
        if (!esperado.contains(l))
            sobram << l;
    return {faltam, sobram};
}

}  // namespace

TEST_F(SchemaDbTest, BancoNovoNaVersaoAtualComTodasAsTabelasEColunas)
{
    const QString fim = run->criaBancoNovo();
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Concluído.")));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("MD5_Orvan")), QStringLiteral("2"));

    Catalogo &cat = run->catalogo();
    // the retired columns are gone, whatever created them
    const QSet<QString> retiradas = {
        QStringLiteral("AT_TRANSPORT.TIPO"), QStringLiteral("ESTOQUE.CST"), QStringLiteral("ESTOUT.CSTPIS"),
        QStringLiteral("ESTOUT.ALIQPIS"), QStringLiteral("ESTOUT.CSTCOFINS"), QStringLiteral("ESTOUT.ALIQCOFINS"),
        QStringLiteral("ESTOUT.DESCCOMP"), QStringLiteral("ESTENCOMENDA.CODCOMPRA"), QStringLiteral("SYS_ICMSINTERUF.FECP"),
        QStringLiteral("ICOMPRA.LOTE"), QStringLiteral("ICOMPRA.VARIACAO"), QStringLiteral("ICARTAO.PARCELA"),
        QStringLiteral("CREDITO.VNDPAGTO"), QStringLiteral("CLIENTE.CIDADE"), QStringLiteral("CLIENTE.ESTADO")};
    for (const auto *lista : {&tabelasGerais(), &tabelasNovas(), &tabelasBase()})
        for (const auto &t : *lista) {
            QSet<QString> cols;
            for (const auto &c : cat.colunas(QString::fromLatin1(t.nome)))
                cols.insert(c.nome);
            ASSERT_FALSE(cols.isEmpty()) << t.nome;
            for (const auto &c : t.colunas)
                EXPECT_EQ(cols.contains(QString::fromLatin1(c.nome)),
                          !retiradas.contains(QString::fromLatin1(t.nome) + QLatin1Char('.') + QString::fromLatin1(c.nome)))
                    << t.nome << "." << c.nome;
            for (const auto &i : t.indices)
                EXPECT_TRUE(cat.existeIndice(QString::fromLatin1(i.nome))) << i.nome;
            for (const auto &f : t.estrangeiras)
                EXPECT_TRUE(cat.existeObjeto(QString::fromLatin1(f.nome))) << f.nome;
        }
    // the column additions, less the retired columns
    for (const auto &e : entradasCampos()) {
        const QString nome = QString::fromLatin1(e.tabela) + QLatin1Char('.') + QString::fromLatin1(e.coluna);
        bool achou = false;
        for (const auto &c : cat.colunas(QString::fromLatin1(e.tabela)))
            achou = achou || c.nome == QString::fromLatin1(e.coluna);
        EXPECT_EQ(achou, !retiradas.contains(nome)) << e.numero << " " << nome.toStdString();
    }
    // keys of the final fixes, a type change, a key without its own name
    EXPECT_TRUE(cat.existeObjeto(QStringLiteral("FK_ESTOQUE_FORNEC")));
    EXPECT_TRUE(cat.existeObjeto(QStringLiteral("FK_ICARTAO_ADMC")));
    EXPECT_TRUE(cat.existeObjeto(QStringLiteral("PK_FC_MDFE")));
    EXPECT_FALSE(cat.existeObjeto(QStringLiteral("PK_ESTCFOP")));
    EXPECT_TRUE(cat.existeIndice(QStringLiteral("FC_NF_idx_NUMERO")));
    // type changes of columns that the batches add come after them
    struct Tipo { const char *tabela; const char *linha; };
    for (const Tipo t : {Tipo{"GR_PLACON", "GR_PLACON|CONTA|CHAR|13|"}, Tipo{"ESTOQUE", "ESTOQUE|MULTIPLO|NUMERIC|6|2"},
                         Tipo{"EMBALAGEM", "EMBALAGEM|EMBLINK|VARCHAR|15|"}, Tipo{"RECBO", "RECBO|REMESSA|INT|"},
                         Tipo{"MOTIVOS", "MOTIVOS|MOTIVO|TEXT|"}, Tipo{"GR_ARQI", "GR_ARQI|ID|INT|"}}) {
        run->ProcessaTable(QString::fromLatin1(t.tabela));
        EXPECT_TRUE(run->cacheColunas().contains(QString::fromLatin1(t.linha))) << t.linha;
    }

    // seeds
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM SYS_ARREDONDAPRECO")), 9);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM CURVAABC")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM GR_CNTCUSTO WHERE CODIGO = 1")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM USUARIO WHERE CODIGO = 1")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM FILIAIS")), 1);
    // the branch row, written before the later columns are added, gets their
    // follow-ups (those of the tables without rows are passed over)
    EXPECT_EQ(valor(QStringLiteral("SELECT INATIVO FROM FILIAIS WHERE CODIGO = 1")).toString(), QStringLiteral("0"));
}

TEST_F(SchemaDbTest, ColunasGuardadasPeloBancoNovoSaoAsQueOMotorMostra)
{
    // held past the run's end, what the catalogue kept of each table (taken
    // from the definitions it made them with) is what the engine reports
    Catalogo &guardado = run->catalogo();
    guardado.guardaColunas(true);
    run->criaBancoNovo();
    Catalogo lido(*banco);
    auto linhas = [](const QList<ColunaCatalogo> &colunas) {
        QStringList r;
        for (const auto &c : colunas)
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(c.nome, c.tipo.nome, c.tipo.precisao, c.tipo.escala,
                          c.naoNulo ? QStringLiteral("NN") : QString(), c.padrao);
        return r;
    };
    const QStringList tabelas = lido.tabelas();
    EXPECT_GT(tabelas.size(), 150);
    for (const auto &t : tabelas) {
        // (the product search's virtual table makes its own tables, which no step reads)
        if (t.startsWith(QLatin1String("ESTOQUE_NOME_TRGM")))
            continue;
        EXPECT_EQ(linhas(guardado.colunas(t)), linhas(lido.colunas(t))) << t.toStdString();
    }
    guardado.guardaColunas(false);
}

TEST_F(SchemaDbTest, BancoNovoQueFalhaNumaColunaNaoDeixaNada)
{
    // a notes table left by hand with none of its columns: a follow-up of
    // the column additions fails on it, and the whole creation is undone
    exec(QStringLiteral("CREATE TABLE FC_NF (X INT)"));
    EXPECT_THROW(run->criaBancoNovo(), ESqlErro);
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Falha no processamento da transação atual.")))
        << mensagens.textos().join(u'|').toStdString();
    EXPECT_EQ(banco->nivelTransacao(), 0);
    Catalogo &cat = run->catalogo();
    EXPECT_FALSE(cat.existeTabela(QStringLiteral("USUARIO")));
    EXPECT_FALSE(cat.existeTabela(QStringLiteral("ESTOQUE")));
    QStringList colunas;
    for (const auto &c : cat.colunas(QStringLiteral("FC_NF")))
        colunas << c.nome;
    EXPECT_EQ(colunas, QStringList{QStringLiteral("X")});
}

TEST_F(SchemaDbTest, SegundaExecucaoNaoMudaNada)
{
    run->criaBancoNovo();
    const QStringList antes = run->catalogo().retrato();
    exec(QStringLiteral("INSERT INTO SYS_LOGSERVICE (SERVICO, DESCRICAO) VALUES ('A', 'x')"));
    exec(QStringLiteral("INSERT INTO RECBO (CODREC, BANCO, NOSSONUM, DIGITAVEL, BARRAS, CODUSER, POSICAO, REMESSA) "
                        "VALUES (1, 1, 1, '', '', 1, 'A', 0), (2, 1, 2, '', '', 1, 'A', 5)"));
    run->internetDisponivel = [] { return true; };
    mensagens.limpa();
    const QString fim = run->ProcessarRelat();
    EXPECT_EQ(fim, QStringLiteral("Concluído."));
    // a slip's remittance 0 is no remittance
    EXPECT_TRUE(valor(QStringLiteral("SELECT REMESSA FROM RECBO WHERE CODREC = 1")).isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT REMESSA FROM RECBO WHERE CODREC = 2")), 5);
    EXPECT_EQ(run->rotuloTexto, QStringLiteral("Tabelas Internas não atualizada."));
    EXPECT_EQ(run->catalogo().retrato(), antes);
    // the fiscal service log keeps its rows once the database is current
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM SYS_LOGSERVICE")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM SYS_ARREDONDAPRECO")), 9);
    for (const auto &s : mensagens.statusTextos())
        // only the service log's gate lies above the current version
        EXPECT_TRUE(!s.startsWith(QStringLiteral("Efetivando ajustes anterior")) || s.contains(QStringLiteral("9.5.1")))
            << s.toStdString();
}

// The items of a purchase or a note are read by document in their order (a
// note's with their products): the older indexes give way to the one by
// document, order and, for a note, product.
TEST_F(SchemaDbTest, ItensIndexadosPorDocumentoEOrdem)
{
    run->criaBancoNovo();
    Catalogo &cat = run->catalogo();
    const struct { const char *tabela, *antigo, *colunas, *novo; } itens[] = {
        {"ICOMPRA", "IX_ICOMPRA_CODIGO", "CODIGO", "IX_ICOMPRA_CODIGO_SEQ"},
        {"FC_NFI", "IX_FC_NFI_CODIGO", "CODIGO", "IX_FC_NFI_CODIGO_SEQ_PROD"},
        {"FC_NFI", "IX_FC_NFI_CODIGO_SEQ", "CODIGO, SEQ", "IX_FC_NFI_CODIGO_SEQ_PROD"}};
    for (const auto &i : itens) {
        EXPECT_TRUE(cat.existeIndice(QString::fromLatin1(i.novo))) << i.novo;
        EXPECT_FALSE(cat.existeIndice(QString::fromLatin1(i.antigo))) << i.antigo;
    }
    // an older database: only the older indexes
    for (const char *novo : {"IX_ICOMPRA_CODIGO_SEQ", "IX_FC_NFI_CODIGO_SEQ_PROD"})
        exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(novo)));
    for (const auto &i : itens)
        exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                 .arg(QString::fromLatin1(i.antigo), QString::fromLatin1(i.tabela), QString::fromLatin1(i.colunas)));
    run->internetDisponivel = [] { return true; };
    EXPECT_EQ(run->ProcessarRelat(), QStringLiteral("Concluído."));
    for (const auto &i : itens) {
        EXPECT_TRUE(cat.existeIndice(QString::fromLatin1(i.novo))) << i.novo;
        EXPECT_FALSE(cat.existeIndice(QString::fromLatin1(i.antigo))) << i.antigo;
    }
}

TEST_F(SchemaDbTest, BancoAntigoChegaAoMesmoEsquemaComSuasLinhas)
{
    baseAntiga(QStringLiteral("2.03.09"));
    exec(QStringLiteral("CREATE TABLE ESTLOCDEP (CODIGO INT)"));
    const QString fim = run->ProcessarRelat();
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Concluído."))) << fim.toStdString();
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_FALSE(run->catalogo().existeTabela(QStringLiteral("ESTLOCDEP")));

    // rows kept, first values and fixes applied
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM ESTOQUE WHERE CODIGO = 100")).toString(), QStringLiteral("ARROZ"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ICMS_SAI FROM ESTOQUE WHERE CODIGO = 100")).toString(), QStringLiteral("F"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ICMS_SAI FROM ESTOQUE WHERE CODIGO = 101")).toString(), QStringLiteral("T"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO FROM ESTOQUE WHERE CODIGO = 100")).toString(), QStringLiteral("00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTA FROM GR_PLACON WHERE CODIGO = 1")).toString().trimmed(),
              QStringLiteral("1.01.01.01.00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT OPERACAO FROM FC_NF WHERE CODIGO = 7")).toString().trimmed(), QStringLiteral("XX"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM USUARIO WHERE CODIGO = 1")).toString(), QStringLiteral("ADMIN"));
    // the note counter of the installation's branch continues after the highest note
    EXPECT_EQ(conta(QStringLiteral("SELECT CODIGO FROM ULTREG WHERE TABELA = 'NF_0'")), 8);
    // the supervisor right reaches users other than 1 below 7.07
    EXPECT_TRUE(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 2")).toString().startsWith(QStringLiteral("nCadCli;")));
    EXPECT_GT(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 2")).toString().size(), 10);
    EXPECT_EQ(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 1")).toString(), QString());

    // the same structure as a brand-new database
    const QStringList obtido = run->catalogo().retrato();
    const auto [faltam, sobram] = comparaComBancoNovo(config(), pasta(), dados(), *run);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sobram.isEmpty()) << sobram.join(QLatin1Char('\n')).toStdString();

    // an upgrade that adds GR_SALDO.SEQ asks for the balances to be rebuilt, once
    const QString saldos = QStringLiteral("É necessário a atualização de Saldos Gerenciais para esta versão.\n"
                                          "Acesse Orvan/Utilitários/Scripts, e clique em \"Geração Saldos \"Cx. Gerencial\".");
    EXPECT_EQ(run->mensagens, QStringList{saldos});

    // and a repeated run changes nothing there either
    run->mensagens.clear();
    run->ProcessarRelat();
    EXPECT_EQ(run->catalogo().retrato(), obtido);
    EXPECT_TRUE(run->mensagens.isEmpty()) << run->mensagens.join(u'|').toStdString();
}

TEST_F(SchemaDbTest, UmaTabelaQueJaExistiaRecebeAsUltimasColunasNumeradas)
{
    // an installation whose cash-register, manifest and settlement-line tables
    // predate their last columns: the numbered steps, the last one included,
    // add them as a new database has them
    run->criaBancoNovo();
    const QStringList completo = run->catalogo().retrato();
    const std::pair<const char *, const char *> colunas[] = {
        {"FC_ECF", "NCAIXA"}, {"FC_ECF", "MODELO"}, {"FC_MDFE", "NFE_SIT"}, {"RECEBIDO", "PROCESSO"}};
    for (const auto &[tabela, coluna] : colunas)
        run->catalogo().removeColuna(QString::fromLatin1(tabela), QString::fromLatin1(coluna));
    run->catalogo().esqueceColunas();
    EXPECT_EQ(run->ProcessarRelat(), QStringLiteral("Concluído.\nSem conexão com Internet: alguns recursos não puderam ser atualizados."));
    for (const auto &[tabela, coluna] : colunas) {
        run->ProcessaTable(QString::fromLatin1(tabela));
        EXPECT_TRUE(run->temColuna(QString::fromLatin1(tabela), QString::fromLatin1(coluna))) << tabela << "." << coluna;
    }
    EXPECT_EQ(run->catalogo().retrato(), completo);
}

TEST_F(SchemaDbTest, PrecosComQuatroDecimaisEColunasDoCupomChegamAoBancoAntigo)
{
    // an installation from before: two-decimal unit prices in the order and
    // movement items, coupon rows with only COO, printer and sale
    run->criaBancoNovo();
    const QStringList completo = run->catalogo().retrato();
    for (const char *t : {"AT_PEDIDOI", "MOVINT_TMP"})
        ASSERT_TRUE(run->catalogo().alteraTipo(QString::fromLatin1(t), QStringLiteral("UNITARIO"), leTipo(QStringLiteral("numeric(9,2)")), true));
    for (const char *c : {"CCF", "GNF", "GRG", "CDC", "FLAGOP", "DTHORAFINAL"})
        run->catalogo().removeColuna(QStringLiteral("FC_ECFOPS"), QString::fromLatin1(c));
    run->catalogo().esqueceColunas();
    EXPECT_EQ(run->ProcessarRelat(), QStringLiteral("Concluído.\nSem conexão com Internet: alguns recursos não puderam ser atualizados."));
    EXPECT_EQ(run->catalogo().retrato(), completo);
    // both engines keep the four decimals a price was given with
    SQL_Executa(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres) VALUES (1, 1, 1, 1.2345, 0)"));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT unitario FROM at_pedidoi"), &q);
    EXPECT_EQ(Currency::fromVariant(q.Fields(0).Value()), Currency::fromRaw(12345));
}

TEST_F(SchemaDbTest, CorrecaoDeNotasAbaixoDe20255)
{
    baseAntiga(QString());
    struct Caso { const char *versao; const char *operacao; };
    for (const Caso c : {Caso{"2.02.54", "SA"}, Caso{"2.02.55", "XX"}}) {
        exec(QStringLiteral("UPDATE FC_NF SET OPERACAO = 'XX'"));
        run->defineVersaoBanco(QString::fromLatin1(c.versao));
        run->execDiversos();
        EXPECT_EQ(valor(QStringLiteral("SELECT OPERACAO FROM FC_NF WHERE CODIGO = 7")).toString().trimmed(),
                  QString::fromLatin1(c.operacao)) << c.versao;
    }
    EXPECT_TRUE(run->mensagens.isEmpty());

    // a failing fix is reported and the step goes on
    run->ApagaCampo(QStringLiteral("FC_NF"), {QStringLiteral("OPERACAO")});
    run->defineVersaoBanco(QStringLiteral("0.00.00"));
    EXPECT_NO_THROW(run->execDiversos());
    EXPECT_EQ(run->mensagens, QStringList{QStringLiteral("Falha ao efetivar atualizações gerais.")});
    EXPECT_TRUE(run->catalogo().existeTabela(QStringLiteral("RAZALOJA_EMB")));
}

TEST_F(SchemaDbTest, FalhaNoMeioDeixaAsFlagsEUmaNovaExecucaoTermina)
{
    baseAntiga(QStringLiteral("2.03.09"));
    // a card sale naming an unknown card administrator stops the final fixes
    exec(QStringLiteral("INSERT INTO ICARTAO (NVENDA, ADMC) VALUES (1, 77)"));
    EXPECT_THROW(run->ProcessarRelat(), ESqlErro);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("2.03.09"));
    EXPECT_TRUE(SQL_FlagDB(QStringLiteral("MD5_Orvan")).isEmpty());
    run->ProcessaTable(QStringLiteral("ESTOQUE"));
    EXPECT_TRUE(run->temColuna(QStringLiteral("ESTOQUE"), QStringLiteral("CODAUX1")));  // the steps before it stay done
    exec(QStringLiteral("INSERT INTO ADMC (CODIGO, NOME) VALUES (77, 'CARTAO')"));
    EXPECT_TRUE(run->ProcessarRelat().startsWith(QStringLiteral("Concluído.")));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
}

TEST_F(SchemaDbTest, PrimeiroLoteSoAbaixoDe20310)
{
    // a database that has the first batch but for ALIQUOTA.INTERUF (entry 46)
    baseAntiga(QString());
    run->execDiversos();
    run->primeiroLoteCampos();
    run->ApagaCampo(QStringLiteral("ALIQUOTA"), {QStringLiteral("INTERUF")});
    struct Caso { const char *versao; bool lote; };
    for (const Caso c : {Caso{"2.03.10", false}, Caso{"2.03.09", true}}) {
        QString s;
        SQL_FlagDB(QStringLiteral("VERSAO"), QString::fromLatin1(c.versao), s);
        run->ProcessarRelat();
        run->ProcessaTable(QStringLiteral("ALIQUOTA"));
        EXPECT_EQ(run->temColuna(QStringLiteral("ALIQUOTA"), QStringLiteral("INTERUF")), c.lote) << c.versao;
    }
}

TEST(SchemaVersao, OrdemDeTextoDoTesteDeVersao)
{
    struct Caso { const char *banco; const char *limite; bool ate; };
    const Caso casos[] = {
        {"0.00.00", "2.03.10", true}, {"2.03.09", "2.03.10", true}, {"2.03.10", "2.03.10", true},
        {"2.03.11", "2.03.10", false}, {"9.5", "2.03.10", false},
        {"3.09", "3.09", true}, {"3.09.01", "3.09", false}, {"10.0", "3.09", true}, {"", "3.09", true},
        {"9.5", "9.5.1", true}, {"8.10", "8.1.1", false}, {"8.2", "8.1.1", false}, {"8.2", "8.9.1", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(versaoAteh(QString::fromLatin1(c.banco), QString::fromLatin1(c.limite)), c.ate)
            << c.banco << " <= " << c.limite;
}

TEST_F(SchemaDbTest, DireitoDoSupervisorPorVersao)
{
    baseAntiga(QString());
    struct Caso { const char *versao; bool aplica; };
    for (const Caso c : {Caso{"3.07", true}, Caso{"0.00.00", true}, Caso{"3.08", false}, Caso{"3.09", false},
                         Caso{"8.0", false}}) {
        exec(QStringLiteral("UPDATE USUARIO SET COD1 = 'nCadCli;'"));
        run->defineVersaoBanco(QString::fromLatin1(c.versao));
        run->direitoSupervisor();
        const QString u2 = valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 2")).toString();
        EXPECT_EQ(u2 != QStringLiteral("nCadCli;"), c.aplica) << c.versao;
        EXPECT_EQ(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 1")).toString(), QStringLiteral("nCadCli;"));
    }
}

TEST_F(SchemaDbTest, CriaCampoApagaCampoEObjetos)
{
    exec(QStringLiteral("CREATE TABLE TESTE (CODIGO INT NOT NULL, NOME VARCHAR(10))"));
    exec(QStringLiteral("INSERT INTO TESTE (CODIGO, NOME) VALUES (1, 'a')"));
    exec(QStringLiteral("INSERT INTO TESTE (CODIGO, NOME) VALUES (2, 'b')"));

    // two statements around an empty piece, a column suffix
    EXPECT_TRUE(run->CriaCampo(QStringLiteral("teste"), QStringLiteral("valor"), QStringLiteral("numeric"), QStringLiteral("9,2"),
                               QStringLiteral("UPDATE TESTE SET VALOR = 1 ;; UPDATE TESTE SET VALOR = VALOR + 1 WHERE CODIGO = 2"),
                               QStringLiteral("DEFAULT 0")));
    EXPECT_EQ(conta(QStringLiteral("SELECT sum(VALOR) FROM TESTE")), 3);
    mensagens.limpa();
    EXPECT_FALSE(run->CriaCampo(QStringLiteral("TESTE"), QStringLiteral("VALOR"), QStringLiteral("INT"), QString(),
                                QStringLiteral("UPDATE TESTE SET VALOR = 99"), QString()));
    EXPECT_EQ(conta(QStringLiteral("SELECT sum(VALOR) FROM TESTE")), 3);
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Implementação de Campo - TESTE.VALOR.INT")));

    // a failing follow-up leaves the table without the column
    EXPECT_THROW(run->CriaCampo(QStringLiteral("TESTE"), QStringLiteral("OUTRO"), QStringLiteral("INT"), QStringLiteral(" "),
                                QStringLiteral("UPDATE NAOEXISTE SET X = 1"), QString()),
                 ESqlErro);
    ASSERT_FALSE(mensagens.registros_.isEmpty());
    EXPECT_EQ(mensagens.registros_.last().texto, QStringLiteral("Falha no processamento da transação atual."));
    EXPECT_EQ(mensagens.registros_.last().tipo, TipoMensagem::Alerta);
    run->ProcessaTable(QStringLiteral("TESTE"));
    EXPECT_FALSE(run->temColuna(QStringLiteral("TESTE"), QStringLiteral("OUTRO")));
    EXPECT_TRUE(run->temColuna(QStringLiteral("TESTE"), QStringLiteral("VALOR")));
    EXPECT_TRUE(run->cacheColunas().startsWith(QStringLiteral("TESTE|CODIGO|INT|")));

    // drops: missing table, missing column, present column
    mensagens.limpa();
    EXPECT_NO_THROW(run->ApagaCampo(QStringLiteral("naoexiste "), {QStringLiteral(" x")}));
    EXPECT_EQ(mensagens.statusTextos(),
              (QStringList{QStringLiteral("Apagando campos de naoexiste "), QStringLiteral("Apagando X de NAOEXISTE")}));
    run->ApagaCampo(QStringLiteral("TESTE"), {QStringLiteral("NADA"), QStringLiteral("NOME")});
    run->ProcessaTable(QStringLiteral("TESTE"));
    EXPECT_FALSE(run->temColuna(QStringLiteral("TESTE"), QStringLiteral("NOME")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM TESTE")), 2);

    // the fiscal framing goes in as a number written as text: 0 when the
    // setting is empty
    for (const auto &[ajuste, esperado] : {std::pair{"", "0"}, std::pair{" 3 ", "3"}}) {
        const QString a = QString::fromLatin1(ajuste);
        run->leConfig = [a](const QString &chave) { return chave == QLatin1String("fiscoEnquadrado") ? a : QString(); };
        run->ApagaCampo(QStringLiteral("TESTE"), {QStringLiteral("CRT")});
        EXPECT_TRUE(run->CriaCampo(QStringLiteral("TESTE"), QStringLiteral("CRT"), QStringLiteral("CHAR"), QStringLiteral("1"),
                                   QStringLiteral("UPDATE TESTE SET CRT = {fiscoEnquadrado}"), QString()));
        EXPECT_EQ(valor(QStringLiteral("SELECT CRT FROM TESTE WHERE CODIGO = 1")).toString(), QString::fromLatin1(esperado));
    }

    // a table name is an object but not a stored routine
    EXPECT_TRUE(run->checaObjeto(QStringLiteral("teste")));
    EXPECT_FALSE(run->checaStored(QStringLiteral("TESTE")));
    EXPECT_TRUE(run->checaStored(QStringLiteral("usp_PegaNumero")));
}

TEST_F(SchemaDbTest, CriadoEmDaVendaFicaVazioNasVendasAntigas)
{
    // the column's own entry, run on a sales table that has rows
    const esquema::EntradaCampo *entrada = nullptr;
    for (const auto &e : esquema::entradasCampos())
        if (qstrcmp(e.tabela, "VENDA") == 0 && qstrcmp(e.coluna, "CRIADO_EM") == 0) entrada = &e;
    ASSERT_NE(entrada, nullptr);
    exec(QStringLiteral("CREATE TABLE VENDA (CODIGO INT NOT NULL PRIMARY KEY, OBS VARCHAR(10))"));
    exec(QStringLiteral("INSERT INTO VENDA (CODIGO, OBS) VALUES (1, 'antiga')"));
    exec(QStringLiteral("INSERT INTO VENDA (CODIGO, OBS) VALUES (2, 'antiga')"));
    EXPECT_TRUE(run->CriaCampo(QString::fromLatin1(entrada->tabela), QString::fromLatin1(entrada->coluna),
                               QString::fromLatin1(entrada->tipo), QString::fromLatin1(entrada->precisao),
                               QString::fromLatin1(entrada->seguintes), QString::fromLatin1(entrada->sufixo)));
    exec(QStringLiteral("INSERT INTO VENDA (CODIGO, OBS) VALUES (3, 'nova')"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM VENDA WHERE CRIADO_EM IS NULL AND OBS = 'antiga'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM VENDA WHERE CRIADO_EM IS NOT NULL AND CODIGO = 3")), 1);
    run->ProcessaTable(QStringLiteral("VENDA"));
    EXPECT_TRUE(run->temColuna(QStringLiteral("VENDA"), QStringLiteral("CRIADO_EM")));
}

TEST_F(SchemaDbTest, ChaveEstrangeiraRecusaLinhaOrfa)
{
    run->criaBancoNovo();
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO EMBALAGEM (CODIGO, CODPROD, NOME, QUANT) VALUES "
                                     "(1, 999, 'CX', 1)")),
                 ESqlErro);
    exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME) VALUES (999, 'P')"));
    EXPECT_THROW(exec(QStringLiteral("UPDATE ESTOQUE SET FORNEC = 555 WHERE CODIGO = 999")), ESqlErro);
}

TEST_F(SchemaDbTest, ChaveUnicaAceitaUmSoNulo)
{
    run->criaBancoNovo();
    const QString item = QStringLiteral("INSERT INTO DAVPRE_I (CODIGO, SEQ, CODPROD, POSICAO, QUANT, UNITARIO, DESCACRES) "
                                        "VALUES (1, %1, 5, 'A', 1, 1, 0)");
    exec(item.arg(1));
    EXPECT_THROW(exec(item.arg(1)), ESqlErro);
    exec(item.arg(QStringLiteral("NULL")));
    EXPECT_THROW(exec(item.arg(QStringLiteral("NULL"))), ESqlErro);
}

TEST_F(SchemaDbTest, TextoComparadoSemCaixa)
{
    run->criaBancoNovo();
    exec(QStringLiteral("INSERT INTO ESTOQUE (CODIGO, NOME) VALUES (1, 'Arroz Tipo 1')"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM ESTOQUE WHERE NOME = 'ARROZ TIPO 1'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM estoque WHERE nome LIKE 'arroz%'")), 1);
}

TEST_F(SchemaDbTest, LinhasDoLoteGerencialNumeradasPeloBanco)
{
    // the ledger lines link to each other by ID, which the database hands out
    const QString linha = QStringLiteral("INSERT INTO GR_ARQI (CODIGO, CONTA1, CONTA2, MOVTO, VALOR) VALUES (%1, 1, 2, 'C', 10)");
    auto ids = [&] {
        QList<int> r;
        for (const auto &l : banco->linhas(QStringLiteral("SELECT ID FROM GR_ARQI ORDER BY CODIGO")))
            r << (l.value(0).isNull() ? -1 : l.value(0).toInt());
        return r;
    };
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "new database" : "upgraded database");
        if (novo) {
            run->criaBancoNovo();
        } else {
            exec(QStringLiteral("DROP TABLE GR_ARQI"));
            for (const auto &s : criaTabela(banco->motor(), *tabelaPorNome(QStringLiteral("GR_ARQI"))))
                run->catalogo().executaDdl(s);
            QString s;
            SQL_FlagDB(QStringLiteral("VERSAO"), QStringLiteral("9.4"), s);
        }
        exec(linha.arg(1));
        exec(linha.arg(2));
        if (!novo)
            run->ProcessarRelat();
        exec(linha.arg(3));
        const QList<int> r = ids();
        ASSERT_EQ(r.size(), 3);
        EXPECT_GT(r[0], 0);
        EXPECT_GT(r[1], 0);
        EXPECT_NE(r[0], r[1]);
        EXPECT_GT(r[2], std::max(r[0], r[1]));
    }
}

TEST_F(SchemaDbTest, UmaTabelaNovaChegaComSeusIndicesERestricoesOuNaoChega)
{
    baseAntiga(QStringLiteral("2.03.09"));
    // an object already holding the name of AT_RNEIO_DEV's index: the run
    // fails right after that table's CREATE TABLE
    exec(QStringLiteral("CREATE TABLE IX_AT_RNEIO_DEV (X INT)"));
    EXPECT_THROW(run->ProcessarRelat(), ESqlErro);
    EXPECT_FALSE(run->catalogo().existeTabela(QStringLiteral("AT_RNEIO_DEV")));  // the table went with its index

    // what an earlier run cut short left: tables without their indexes and
    // foreign keys
    exec(QStringLiteral("DROP TABLE IX_AT_RNEIO_DEV"));
    for (const char *nome : {"AT_FUNARIO_SGRUPOAFV", "COMPRADV", "FILTRO", "DAVPRE_I"}) {
        const Tabela *t = tabelaPorNome(QString::fromLatin1(nome));
        ASSERT_NE(t, nullptr);
        Tabela nua = *t;
        nua.estrangeiras.clear();
        nua.indices.clear();
        nua.tipoChave = t->tipoChave;
        for (const QString &s : criaTabela(banco->motor(), nua))
            if (s.startsWith(QLatin1String("CREATE TABLE")))
                run->catalogo().executaDdl(s);
    }
    const QString fim = run->ProcessarRelat();
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Concluído."))) << fim.toStdString();
    for (const char *objeto : {"IX_AT_RNEIO_DEV", "IX_FILTRO", "AT_FUNARIO_FK", "SGRUPOAFV_FK", "FK_COMPRADV_FILIAIS",
                               "FK_COMPRADV_USUARIO"})
        EXPECT_TRUE(run->catalogo().existeObjeto(QString::fromLatin1(objeto))) << objeto;
    const auto [faltam, sobram] = comparaComBancoNovo(config(), pasta(), dados(), *run);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sobram.isEmpty()) << sobram.join(QLatin1Char('\n')).toStdString();

    // one item with an empty sequence per document, as on a new database
    const QString item = QStringLiteral("INSERT INTO DAVPRE_I (CODIGO, SEQ, CODPROD, POSICAO, QUANT, UNITARIO, DESCACRES) "
                                        "VALUES (1, NULL, 100, 'A', 1, 1, 0)");
    exec(item);
    EXPECT_THROW(exec(item), ESqlErro);
}

TEST_F(SchemaDbTest, AsDuasFlagsSaoGravadasJuntas)
{
    baseAntiga(QStringLiteral("2.03.09"));
    // the build flag's write fails: the version stays as it was too
    const auto grava = run->gravaFlag;
    run->gravaFlag = [&](const QString &nome, const QString &valor) {
        grava(nome, valor);
        if (nome == QLatin1String("MD5_Orvan"))
            throw ErroSql(QStringLiteral("falha simulada"), QString());
    };
    EXPECT_THROW(run->ProcessarRelat(), ESqlErro);
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("2.03.09"));
    EXPECT_TRUE(SQL_FlagDB(QStringLiteral("MD5_Orvan")).isEmpty());
    run->gravaFlag = grava;
    EXPECT_TRUE(run->ProcessarRelat().startsWith(QStringLiteral("Concluído.")));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("9.5"));
    EXPECT_EQ(SQL_FlagDB(QStringLiteral("MD5_Orvan")), QStringLiteral("2"));
}

TEST_F(SchemaDbTest, DireitoDoSupervisorLidoComoGravadoUmaVezSo)
{
    baseAntiga(QStringLiteral("2.03.09"));
    const QString entrada = QStringLiteral("nSuperPermiteDescAcimaSupervisorPlano");
    exec(QStringLiteral("UPDATE USUARIO SET COD1 = ") + literal(Embaralha(QStringLiteral("34;VENDOR=2;ORVAN=S;nCadCli;"), true, 0))
         + QStringLiteral(" WHERE CODIGO = 2"));
    exec(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, COD1) VALUES (3, 'SEM DIREITOS', NULL)"));
    auto plano = [&](int codigo) {
        return Embaralha(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = %1").arg(codigo)).toString(), false, 0);
    };
    ASSERT_TRUE(run->ProcessarRelat().startsWith(QStringLiteral("Concluído.")));
    EXPECT_EQ(plano(2), QStringLiteral("34;VENDOR=2;ORVAN=S;nCadCli;") + entrada + u';');
    EXPECT_EQ(plano(3), entrada + u';');
    EXPECT_TRUE(DireitoNegado(plano(2).toUpper(), entrada));
    EXPECT_EQ(valor(QStringLiteral("SELECT COD1 FROM USUARIO WHERE CODIGO = 1")).toString(), QString());

    // the step run again (a run cut short after it) adds nothing
    run->defineVersaoBanco(QStringLiteral("2.03.09"));
    run->direitoSupervisor();
    EXPECT_EQ(plano(2).count(entrada), 1);
    EXPECT_EQ(plano(3), entrada + u';');
}

TEST_F(SchemaDbTest, BancoNovoJaTemOAdministradorComASenhaPadrao)
{
    // the schema step alone, as a start cut short right after it leaves it
    run->criaBancoNovo();
    QString motivo;
    EXPECT_TRUE(SenhaEhHash(SenhaDosDireitos(tLogin::DireitosDoUsuario(1))));
    for (const QString &outra : {QString(), QStringLiteral("x")})
        EXPECT_FALSE(tLogin::Entra(1, outra, &motivo)) << outra.toStdString();
    EXPECT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
}

TEST_F(SchemaDbTest, ContadorDosCentrosDeCustoPassaDosCentrosExistentes)
{
    // a new database hands out 2 after its GERAL; an older one whose counter
    // is missing or behind its centres gets it moved past them by the next
    // update, and a counter already ahead is left where it is
    run->criaBancoNovo();
    const QString contador = QStringLiteral("SELECT CODIGO FROM ULTREG WHERE TABELA = 'GR_CNTCU'");
    EXPECT_EQ(valor(contador).toInt(), 2);
    exec(QStringLiteral("INSERT INTO GR_CNTCUSTO (CODIGO, NOME) VALUES (5, 'LOJA')"));
    struct Caso { const char *antes; int depois; };
    for (const Caso c : {Caso{"DELETE FROM ULTREG WHERE TABELA = 'GR_CNTCU'", 6},
                         Caso{"UPDATE ULTREG SET CODIGO = 1 WHERE TABELA = 'GR_CNTCU'", 6},
                         Caso{"UPDATE ULTREG SET CODIGO = NULL WHERE TABELA = 'GR_CNTCU'", 6},
                         Caso{"UPDATE ULTREG SET CODIGO = 9 WHERE TABELA = 'GR_CNTCU'", 9}}) {
        exec(QString::fromLatin1(c.antes));
        run->execDiversos();
        EXPECT_EQ(valor(contador).toInt(), c.depois) << c.antes;
    }
}

// The branches' A3 PIN and CSC token leave the table for the secrets store:
// read from the columns once, then emptied; a value the store already holds
// for a branch stays; a store that cannot be written stops the run with the
// columns kept.
TEST_F(SchemaDbTest, SegredosDasFiliaisSaemDaTabelaParaOArquivoDeSegredos)
{
    baseAntiga(QStringLiteral("2.03.09"));
    ASSERT_TRUE(run->ProcessarRelat().startsWith(QStringLiteral("Concluído.")));
    exec(QStringLiteral("INSERT INTO FILIAIS (CODIGO, NOME) VALUES (2, 'FILIAL'), (3, 'SEM SEGREDO')"));
    exec(QStringLiteral("UPDATE FILIAIS SET CERT_PIN = '1234', TOKEN_NFCE = 'CSC-DA-MATRIZ' WHERE CODIGO = 1"));
    exec(QStringLiteral("UPDATE FILIAIS SET TOKEN_NFCE = 'CSC-ANTIGO' WHERE CODIGO = 2"));
    ASSERT_TRUE(GravaSegredoFilial(QStringLiteral("TOKEN_NFCE"), 2, QStringLiteral("CSC-NOVO")));

    // the store refuses: nothing emptied, the reason names the file
    run->gravaSegredoFilial = [](const QString &, int, const QString &) { return false; };
    try {
        run->segredosDasFiliais();
        ADD_FAILURE() << "the store refused and the run went on";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível guardar o PIN do certificado A3 da filial 1")))
            << e.what();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT CERT_PIN FROM FILIAIS WHERE CODIGO = 1")).toString().trimmed(), QStringLiteral("1234"));

    run->gravaSegredoFilial = [](const QString &n, int f, const QString &v) { return GravaSegredoFilial(n, f, v); };
    ASSERT_TRUE(run->ProcessarRelat().startsWith(QStringLiteral("Concluído.")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FILIAIS WHERE CERT_PIN IS NOT NULL OR TOKEN_NFCE IS NOT NULL")), 0);
    EXPECT_EQ(LeSegredoFilial(QStringLiteral("CERT_PIN"), 1), QStringLiteral("1234"));
    EXPECT_EQ(LeSegredoFilial(QStringLiteral("TOKEN_NFCE"), 1), QStringLiteral("CSC-DA-MATRIZ"));
    EXPECT_EQ(LeSegredoFilial(QStringLiteral("TOKEN_NFCE"), 2), QStringLiteral("CSC-NOVO"));
    EXPECT_TRUE(LeSegredoFilial(QStringLiteral("TOKEN_NFCE"), 3).isEmpty());
    // the branch reads them from the store
    tDaoFilial f;
    ASSERT_TRUE(f.Carrega(1));
    EXPECT_EQ(f.GetCertPin(), QStringLiteral("1234"));
    EXPECT_EQ(f.GetTokenNFCe(), QStringLiteral("CSC-DA-MATRIZ"));
    GravaSegredoFilial(QStringLiteral("CERT_PIN"), 1, QString());
    GravaSegredoFilial(QStringLiteral("TOKEN_NFCE"), 1, QString());
    GravaSegredoFilial(QStringLiteral("TOKEN_NFCE"), 2, QString());
}

TEST_F(SchemaDbTest, BancoSemPortadorRecebeACarteira)
{
    // a new database has the firm's portfolio as bearer 1, the register
    // handing out 2 next; an update finds it again when every bearer was
    // removed, and adds nothing while any bearer is registered
    run->criaBancoNovo();
    const QString carteira = QStringLiteral("SELECT count(*) FROM PORTADOR WHERE CODIGO = 1 AND NOME = 'CARTEIRA' AND RELANCPAG = '0'");
    EXPECT_EQ(conta(carteira), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM PORTADOR")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT CODIGO FROM ULTREG WHERE TABELA = 'PORTADOR'")), 2);

    exec(QStringLiteral("DELETE FROM PORTADOR"));
    exec(QStringLiteral("UPDATE ULTREG SET CODIGO = 7 WHERE TABELA = 'PORTADOR'"));
    run->ProcessarRelat();
    EXPECT_EQ(conta(carteira), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT CODIGO FROM ULTREG WHERE TABELA = 'PORTADOR'")), 7) << "a counter ahead stays";

    exec(QStringLiteral("DELETE FROM PORTADOR"));
    exec(QStringLiteral("INSERT INTO PORTADOR (CODIGO, NOME, RELANCPAG) VALUES (5, 'BANCO', '0')"));
    run->ProcessarRelat();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM PORTADOR")), 1);
    EXPECT_EQ(conta(carteira), 0);
}

TEST_F(SchemaDbTest, BancoNovoTrazOsMunicipiosDoIbge)
{
    // every municipality, its code the IBGE code without the check digit,
    // its name in full and in capitals; the register's counter still hands
    // out 1, which no municipality takes
    run->criaBancoNovo();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM CIDADES")), 5571);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(DISTINCT IBGE) FROM CIDADES WHERE CODIGO * 10 <= IBGE AND IBGE < CODIGO * 10 + 10")),
              5571);
    const auto cidade = [&](int codigo) {
        const auto l = banco->linhas(QStringLiteral("SELECT NOME, UF, IBGE FROM CIDADES WHERE CODIGO = ?"), {codigo});
        return l.isEmpty() ? QString()
                           : QStringLiteral("%1|%2|%3").arg(l[0][0].toString().trimmed(), l[0][1].toString(), l[0][2].toString());
    };
    EXPECT_EQ(cidade(355030), QStringLiteral("SÃO PAULO|SP|3550308"));
    EXPECT_EQ(cidade(510550), QStringLiteral("VILA BELA DA SANTÍSSIMA TRINDADE|MT|5105507"));
    EXPECT_EQ(cidade(110001), QStringLiteral("ALTA FLORESTA D'OESTE|RO|1100015"));
    EXPECT_EQ(cidade(510183), QStringLiteral("BOA ESPERANÇA DO NORTE|MT|5101837"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM ULTREG WHERE TABELA = 'CIDADES'")), 0);

    // a run over a database that has its cities adds none; one whose cities
    // were all removed gets them again
    exec(QStringLiteral("DELETE FROM CIDADES WHERE UF <> 'DF'"));
    run->ProcessarRelat();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM CIDADES")), 1);
    exec(QStringLiteral("DELETE FROM CIDADES"));
    run->ProcessarRelat();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM CIDADES")), 5571);
}
