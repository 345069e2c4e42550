// The purge of old data from the scripts form, with and without the archive
// database beside this one.

#include "ScriptsBancoTeste.h"

#include "maintenance/scripts/LimpaBanco.h"
#include "maintenance/reparos/UnitLimpaBanco.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QSqlQuery>

namespace {

// Runs the purge of old rows against seeded tables and compares row counts before and after, first
// with no archive database and then with one made for the occasion. The rows are placed around a
// cut-off day, and the purge is started either through its dialog, as a user would, or by a direct
// call when an exception must be caught or another archive passed. The archive's content is taken
// before the purges and compared at the end. A separate archive database exists on PostgreSQL
// alone; its name is kept in the fixture so that the teardown can drop it.
class LimpezaScriptsTeste : public ScriptsBancoTeste
{
protected:
    void TearDown() override
    {
        // The callback set in pelaTela holds references to that method's locals, so it is removed
        // here too, in case a test ended before pelaTela could do it.
        Dialogos::SetRoteiro({});
        if (!bancoArquivo.isEmpty()) {
            ConfigConexao admin = config();
            // PostgreSQL cannot drop the database a session is connected to, so the command goes
            // through "postgres". FORCE ends sessions still open on the archive, which would
            // otherwise block the drop.
            admin.banco = QStringLiteral("postgres");
            TDados a(admin);
            if (a.Conecta()) QSqlQuery(a.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoArquivo));
        }
        ScriptsBancoTeste::TearDown();
    }
    // The archive with one customer: the file beside the database, or a
    // database of this test's own on the server (the real name would be
    // shared by every test program running there).
    ConfigConexao criaArquivo()
    {
        ConfigConexao c = config();
        if (postgres()) {
            // The name derives from the test's own database, so a base called "t1" gives "t1_am".
            bancoArquivo = c.banco + QStringLiteral("_am");
            ConfigConexao admin = c;
            admin.banco = QStringLiteral("postgres");
            TDados a(admin);
            EXPECT_TRUE(a.Conecta());
            QSqlQuery(a.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(bancoArquivo));
            c.banco = bancoArquivo;
        } else {
            // On SQLite this is the very file the purge looks for by itself, so the form finds it
            // without being told. Read-only is lifted just long enough to create the table and its
            // row.
            c = ConexaoArquivoMorto(config());
            c.somenteLeitura = false;
        }
        TDados arq(c);
        EXPECT_TRUE(arq.Conecta()) << arq.UltimoErro().toStdString();
        QSqlQuery q(arq.dbConnect());
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE cliente (codigo INT, nome VARCHAR(40))")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO cliente VALUES (1, 'ANTIGO')")));
        // Callers get a read-only connection, the same state ConexaoArquivoMorto delivers.
        c.somenteLeitura = true;
        return c;
    }
    QByteArray conteudoArquivo(const ConfigConexao &c)
    {
        // The hash covers the whole SQLite file, so a write anywhere in it shows. On the server
        // the rows are joined as text instead, here "1|ANTIGO;". A file or connection that does
        // not open gives an empty array.
        if (c.motor == Motor::SQLite) {
            QFile f(c.arquivo);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
        }
        TDados arq(c);
        if (!arq.Conecta()) return {};
        QSqlQuery q(arq.dbConnect());
        q.exec(QStringLiteral("SELECT codigo, nome FROM cliente ORDER BY codigo"));
        QByteArray b;
        while (q.next()) b += q.value(0).toByteArray() + '|' + q.value(1).toByteArray() + ';';
        return b;
    }
    // Rows per purged table (and the receipt items, never purged).
    QStringList contagens()
    {
        QStringList l, tabelas = TabelasLimpeza();
        // Entries look like "venda=3" and keep the order of TabelasLimpeza, with icompra last. The
        // expected list in the test depends on that order.
        tabelas << QStringLiteral("icompra");
        for (const QString &t : tabelas)
            l << t + u'=' + QString::number(inteiro(QStringLiteral("SELECT COUNT(*) FROM ") + t));
        return l;
    }
    // Before the cut-off: one second before its day; on its day: at midnight and in the evening.
    void dados(const QDate &corte)
    {
        // For a cut-off of 31 December the three moments are 30 December 23:59:59, 31 December
        // 00:00 and 31 December 18:00, with codes 1, 2 and 3. Only code 1 lies before the day.
        const QList<QDateTime> datas{QDateTime(corte.addDays(-1), QTime(23, 59, 59)), QDateTime(corte, QTime(0, 0)),
                                     QDateTime(corte, QTime(18, 0))};
        for (int i = 0; i < datas.size(); ++i) {
            const ParametrosSql p{par("c", i + 1), par("d", datas[i])};
            exec(QStringLiteral("INSERT INTO venda (codigo, data, resp) VALUES (:c, :d, 1)"), p);
            // Two items per sale give six rows, of which four must remain once sale 1 is gone.
            exec(QStringLiteral("INSERT INTO vendai (nvenda, seq, quant) VALUES (:c, 1, 1), (:c, 2, 1)"), p);
            exec(QStringLiteral("INSERT INTO fc_regs (codigo, dtstatus) VALUES (:c, :d)"), p);
            exec(QStringLiteral("INSERT INTO fc_regsi (codigo, codprod) VALUES (:c, 1)"), p);
            exec(QStringLiteral("INSERT INTO fc_nf (codigo, emissao) VALUES (:c, :d)"), p);
            exec(QStringLiteral("INSERT INTO fc_nfi (codigo, seq) VALUES (:c, 1)"), p);
            exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto) VALUES (1, :d, 'VE')"), p);
            exec(QStringLiteral("INSERT INTO movpdv (data, movto) VALUES (:d, 'VE')"), p);
            exec(QStringLiteral("INSERT INTO compra (codigo, emissao) VALUES (:c, :d)"), p);
            exec(QStringLiteral("INSERT INTO icompra (codigo, codprod) VALUES (:c, 1)"), p);
            // The key is the code padded with zeros to 44 digits, which keeps the three events
            // distinct.
            exec(QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, serie, registro, coduser, codvnd) "
                                "VALUES ('2', :k, :d, '1', '100', 'Autorizado', :c, 1, 'A', 1, :c)"),
                 {par("c", i + 1), par("d", datas[i]), par("k", QStringLiteral("%1").arg(i + 1, 44, 10, QLatin1Char('0')))});
        }
    }
    // "Limpa Dados" on the scripts form, the date typed and "Processar" clicked.
    QString pelaTela(const QDate &corte)
    {
        QString titulo;
        Dialogos::SetRoteiro([&](QDialog &d) {
            auto *f = qobject_cast<TFormLimpaBanco *>(&d);
            // Other dialogs that pass through the callback are left alone; titulo then stays empty
            // and the caller's comparison of the title fails.
            if (!f) return;
            titulo = f->windowTitle();
            f->edtDataLimpaBanco->SetData(corte);
            f->btnOkClick();
            // Closing the dialog here lets the modal call inside the script return; without it the
            // test would wait for a user.
            d.reject();
        });
        // Earlier messages are dropped so that the caller can compare the full list of texts from
        // this run.
        mensagens.limpa();
        roda("Button22");
        Dialogos::SetRoteiro({});
        return titulo;
    }
    QString bancoArquivo;
};

} // namespace

TEST_F(LimpezaScriptsTeste, SoAnosCivisContam)
{
    // The calendar years count, not the days between. From 31/12/2022 to 1/1/2024 is 366 days and
    // is accepted, while 1/1/2023 to 31/12/2024 is 730 days and is refused. An invalid date is
    // refused as well.
    const struct
    {
        QDate corte, hoje;
        bool aceita;
    } casos[] = {
        {QDate(2022, 12, 31), QDate(2024, 1, 1), true},    // a day more than a year back, two calendar years
        {QDate(2022, 1, 1), QDate(2024, 12, 31), true},
        {QDate(2023, 1, 1), QDate(2024, 12, 31), false},   // the previous year
        {QDate(2024, 6, 1), QDate(2024, 6, 2), false},
        {QDate(), QDate(2024, 6, 2), false},
    };
    for (const auto &c : casos) EXPECT_EQ(DataLimpezaAceita(c.corte, c.hoje), c.aceita) << c.corte.toString().toStdString();
}

TEST_F(LimpezaScriptsTeste, ApagaOQueVemAntesDoDiaEscolhido)
{
    // The year comes from the server's clock because the purge judges the date by it. The last day
    // of the year two back is the latest cut-off still accepted.
    const int ano = SQL_AcertaRelogio().date().year();
    const QDate corte(ano - 2, 12, 31);
    dados(corte);
    const QStringList antes = contagens();

    // where the archive is looked for
    const ConfigConexao real = ConexaoArquivoMorto(config());
    EXPECT_TRUE(real.somenteLeitura);
    if (postgres()) {
        EXPECT_EQ(real.banco, QStringLiteral("arquivomorto"));
        EXPECT_EQ(real.host, config().host);
        EXPECT_EQ(real.usuario, config().usuario);
    } else {
        EXPECT_EQ(real.arquivo, QFileInfo(config().arquivo).absoluteDir().filePath(QStringLiteral("arquivomorto.db")));
    }

    // no archive: the warning, nothing deleted (and no archive file made)
    EXPECT_EQ(pelaTela(corte), QStringLiteral("Limpa Tabelas"));
    EXPECT_EQ(mensagens.textos(),
              (QStringList{QStringLiteral("Dados OK?"), QStringLiteral("Banco de dados ARQUIVOMORTO não existe\rFavor fazer o backup da base antes das remoções")}));
    EXPECT_EQ(contagens(), antes);
    if (!postgres()) {
        EXPECT_FALSE(QFileInfo::exists(real.arquivo));
    }

    const ConfigConexao arquivo = criaArquivo();
    const QByteArray arquivoAntes = conteudoArquivo(arquivo);
    // An unreadable archive also gives an empty array, and two empty arrays would make the last
    // comparison of this test pass without proving anything.
    ASSERT_FALSE(arquivoAntes.isEmpty());
    EXPECT_TRUE(ArquivoMortoExiste(arquivo));

    // the previous year, by the server's date: refused
    EXPECT_EQ(Recusa([&] { LimpaDadosAnteriores(QDate(ano - 1, 1, 1), arquivo); }),
              QStringLiteral("Ano selecionado muito atual ou incorreto, selecione uma data anterior."));
    EXPECT_EQ(contagens(), antes);

    // a failing deletion (the eighth) leaves every table as it was
    exec(QStringLiteral("ALTER TABLE movpdv RENAME TO movpdv_fora"));
    // With movpdv out of reach the run breaks after seven tables have had their old rows deleted.
    // Unchanged counts therefore mean the deletions share one transaction that is rolled back.
    EXPECT_ANY_THROW(LimpaDadosAnteriores(corte, arquivo));
    exec(QStringLiteral("ALTER TABLE movpdv_fora RENAME TO movpdv"));
    EXPECT_EQ(contagens(), antes);

    // twice: the rows before the day go, the day's own stay; the second run finds nothing
    const QStringList depois{QStringLiteral("vendai=4"), QStringLiteral("venda=2"), QStringLiteral("fc_regsi=2"), QStringLiteral("fc_regs=2"),
                             QStringLiteral("fc_nfi=2"), QStringLiteral("fc_nf=2"), QStringLiteral("razaloja=2"), QStringLiteral("movpdv=2"),
                             QStringLiteral("compra=2"), QStringLiteral("eventos_nfce=2"), QStringLiteral("icompra=3")};
    for (int vez = 0; vez < 2; ++vez) {
        // The form looks for the archive under its real name, but on the server this test's
        // archive has another one, so the purge is called directly with that connection.
        if (postgres()) {
            mensagens.limpa();
            LimpaDadosAnteriores(corte, arquivo);
        } else {
            pelaTela(corte);
            EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Dados OK?"), QStringLiteral("Processo feito com sucesso.")}));
        }
        EXPECT_EQ(contagens(), depois) << vez;
        // The counts alone would not tell which sale went; the lowest code left shows it was sale
        // 1.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT MIN(codigo) FROM venda")), 2);
    }
    EXPECT_EQ(conteudoArquivo(arquivo), arquivoAntes);
}
