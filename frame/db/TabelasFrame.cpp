/*
 * Creates the frame's tables and registers the routines that read and write four of them. Each
 * routine is a declared parameter list and a lambda that receives the ChamadaRotina; the position
 * in the list is the index the lambda passes to c.Param, so the two must change together. Writes
 * go through the caller's connection and follow its transaction, and only the flag update opens
 * one when none is active.
 */
#include "frame/db/TabelasFrame.h"

#include "frame/db/Dados.h"
#include "frame/db/Executor.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"

#include <QDateTime>

void CriaTabelasDoFrame(TDados &dados)
{
    // Run in order, each table before its index. IF NOT EXISTS skips what is already there, so a
    // column added to a definition here does not reach a table created earlier.
    static const char *const ddl[] = {
        "CREATE TABLE IF NOT EXISTS flags_in (codigo CHAR(20) NOT NULL, valor CHAR(60), "
        "CONSTRAINT pk_flags_in PRIMARY KEY (codigo))",
        "CREATE TABLE IF NOT EXISTS ultreg (tabela VARCHAR(8) NOT NULL, codigo INT, "
        "CONSTRAINT pk_ultreg PRIMARY KEY (tabela))",
        "CREATE TABLE IF NOT EXISTS logcad (tabela VARCHAR(10) NOT NULL, campo VARCHAR(30) NOT NULL, "
        "pk INT NOT NULL, vant TEXT, vatu TEXT, dtstatus TIMESTAMP NOT NULL, coduser NUMERIC(4,0) NOT NULL)",
        "CREATE INDEX IF NOT EXISTS ix_logcad ON logcad (tabela, campo, pk, dtstatus)",
        "CREATE TABLE IF NOT EXISTS obs (codigo INT NOT NULL, obs TEXT)",
        "CREATE INDEX IF NOT EXISTS ix_obs ON obs (codigo)",
        // The main window's shortcut bar and the users' grid layouts.
        "CREATE TABLE IF NOT EXISTS atalho (comando VARCHAR(100) NOT NULL, rotulo VARCHAR(100), "
        "coduser NUMERIC(4,0) NOT NULL)",
        "CREATE INDEX IF NOT EXISTS ix_atalho ON atalho (coduser)",
        "CREATE TABLE IF NOT EXISTS dbgrid_pos (id VARCHAR(60) NOT NULL, fieldname VARCHAR(60) NOT NULL, "
        "width INT, ind INT NOT NULL, coduser NUMERIC(4,0) NOT NULL)",
        "CREATE INDEX IF NOT EXISTS ix_dbgrid_pos ON dbgrid_pos (id, coduser)",
    };
    for (const char *s : ddl) {
        QSqlQuery q = db_interno::NovaQuery(dados);
        db_interno::Executa(dados, q, QString::fromLatin1(s), {}, 600);
    }
    dados.EsqueceColunas();
}

namespace {

// The body runs in the caller's transaction when one is open, else in its own.
template <typename F>
void emTransacao(TDados &d, F &&f)
{
    // With a transaction already open, committing or rolling back is left to the caller. Otherwise
    // an exception from f skips Confirma, and the guard's destructor rolls back.
    if (d.EmTransacao()) { f(); return; }
    TransacaoSql transacao(d);
    f();
    transacao.Confirma();
}

// A tamanho of 0 leaves the text uncut.
ParametroRotina texto(const char *nome, int tamanho) { return {QString::fromLatin1(nome), TipoParametro::Texto, tamanho, false}; }
ParametroRotina inteiro(const char *nome, bool saida = false) { return {QString::fromLatin1(nome), TipoParametro::Inteiro, 0, saida}; }

} // namespace

void RegistraRotinasDoFrame()
{
    // An unknown code gives an open result with no rows, not an error.
    RegistraRotina(QStringLiteral("usp_rflagdb"), {texto("@codigo", 20)}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT valor FROM flags_in WHERE codigo = :codigo"),
                        {{QStringLiteral("codigo"), c.Param(0)}});
    });

    RegistraRotina(QStringLiteral("usp_wflagdb"), {texto("@codigo", 20), texto("@valor", 60)}, [](ChamadaRotina &c) {
        // A NULL value returns before the DELETE, so the stored flag stays as it was.
        if (c.Nulo(QStringLiteral("@valor"))) return;
        emTransacao(c.dados, [&] {
            // The old row must go first because codigo is the primary key. The transaction keeps
            // the pair together, so a failed INSERT does not lose the old value once it is rolled
            // back.
            c.Executa(QStringLiteral("DELETE FROM flags_in WHERE codigo = :codigo"), {{QStringLiteral("codigo"), c.Param(0)}});
            c.Executa(QStringLiteral("INSERT INTO flags_in (codigo, valor) VALUES (:codigo, :valor)"),
                      {{QStringLiteral("codigo"), c.Param(0)}, {QStringLiteral("valor"), c.Param(1)}});
        });
    });

    // One statement reads and advances the counter, so two connections can
    // never get the same number: the row stays locked by the upsert until
    // the end of the (caller's) transaction.
    RegistraRotina(QStringLiteral("usp_PegaNumero"), {texto("@tabela", 8), inteiro("@codigo", true)}, [](ChamadaRotina &c) {
        // The name was already cut to 8 characters, the width of ultreg.tabela: "CLIENTES1" and
        // "CLIENTES2" both use the counter "CLIENTES".
        if (c.Nulo(QStringLiteral("@tabela"))) throw ESqlErro(QStringLiteral("usp_PegaNumero: contador não informado."));
        // The row stores the next number to give. A new counter stores 2 and returns 1; the next
        // call stores 3 and returns 2; a NULL codigo counts as 1, so it stores 2 and returns 1. If
        // the transaction rolls back, the counter goes back too and the number is given again.
        const QVariant v = c.ValorUnico(
            QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES (:tabela, 2) "
                           "ON CONFLICT (tabela) DO UPDATE SET codigo = COALESCE(ultreg.codigo, 1) + 1 "
                           "RETURNING codigo - 1"),
            {{QStringLiteral("tabela"), c.Param(0)}});
        const qlonglong numero = TField::Normaliza(TipoCampo::Inteiro, v).toLongLong();
        // Given both ways, so the caller can read Param(1) or ReturnInt().
        c.SetSaida(QStringLiteral("@codigo"), numero);
        c.SetRetorno(numero);
    });

    RegistraRotina(QStringLiteral("usp_IncluiLogCad"),
                   {texto("@tabela", 10), texto("@campo", 30), inteiro("@pk"), texto("@vAnt", 0), texto("@vAtu", 0),
                    {QStringLiteral("@codUser"), TipoParametro::Inteiro, 0, false}},
                   [](ChamadaRotina &c) {
                       QDateTime agora = QDateTime::currentDateTime();
                       // Drops the milliseconds: 14:05:09.730 is logged as 14:05:09, so changes
                       // within one second share the same dtstatus.
                       agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
                       // A NULL user is stored as 0 because coduser is NOT NULL. A NULL table,
                       // field or pk has no such substitute and makes the INSERT fail. Old and new
                       // values may be NULL and are kept at full length.
                       c.Executa(QStringLiteral("INSERT INTO logcad (tabela, campo, pk, vant, vatu, dtstatus, coduser) "
                                                "VALUES (:tabela, :campo, :pk, :vant, :vatu, :dt, :usr)"),
                                 {{QStringLiteral("tabela"), c.Param(0)}, {QStringLiteral("campo"), c.Param(1)},
                                  {QStringLiteral("pk"), c.Param(2)}, {QStringLiteral("vant"), c.Param(3)},
                                  {QStringLiteral("vatu"), c.Param(4)}, {QStringLiteral("dt"), agora},
                                  {QStringLiteral("usr"), c.Param(5).isNull() ? QVariant(0) : c.Param(5)}});
                   });

    // The obs table has no unique key, so one code may give several rows. A NULL code matches
    // none, since "=" is not true for NULL.
    RegistraRotina(QStringLiteral("usp_OBS"), {inteiro("@codigo")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT codigo, obs FROM obs WHERE codigo = :codigo ORDER BY codigo"),
                        {{QStringLiteral("codigo"), c.Param(0)}});
    });
}
