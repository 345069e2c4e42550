// The stored objects the run installs: the usp_ routines are C++ routines
// of the frame's registry and are only checked; the triggers and the table
// function are written for each engine and installed again on every run.
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Dialeto.h"
#include "maintenance/stored/ObjetosBanco.h"

#include "frame/messages/Mensagens.h"

namespace esquema {

namespace {

// One trigger described apart from the engine; textosGatilho() turns it into SQL. The members are
// bare pointers that own nothing, so the texts they point to must live as long as the list:
// literals or static storage.
struct Gatilho {
    const char *nome;
    const char *tabela;
    const char *eventos;   // "INSERT", "DELETE", "INSERT OR UPDATE"
    // The mark {GUID30} is replaced by each engine's own expression. The text is not used when
    // antes is set, as the refusal takes its place.
    const char *corpo;     // statements with NEW./OLD. references, each ending in ";"
    bool antes = false;    // runs before the change (and may refuse it)
};

// Both lists are pasted into IN (...), so they must stay comma-separated numbers. The first one
// has two uses: it sets REGISTRO to 'I' and it also picks the records deleted from FC_REGS, so a
// code added here changes both.
const char *const csI = "102, 110, 206, 301, 303";
const char *const csC = "101, 135, 136, 151, 218";

// Builds the new value of REGISTRO from CSTAT, compared as a number: 102 gives 'I', 135 gives 'C',
// and a code in neither list keeps the value the row already has.
QString registroCase()
{
    return QStringLiteral("CASE WHEN CAST(CSTAT AS INTEGER) IN (%1) THEN 'I' WHEN CAST(CSTAT AS INTEGER) IN (%2) "
                          "THEN 'C' ELSE REGISTRO END")
        .arg(QLatin1String(csI), QLatin1String(csC));
}

// The one table of trigger definitions. Entries are found by name, so their order does not matter,
// but an entry is installed only if AtualizaStored() or AtualizaStored2() also names it.
QList<Gatilho> gatilhos()
{
    // A voided or denied NFC-e number leaves the exit book: only the NFC-e
    // records (model 65) of that number, series and branch, never a note of
    // another model that happens to share them.
    static const QByteArray registro =
        QStringLiteral(
            "UPDATE EVENTOS_NFCE SET REGISTRO = %1 WHERE CODVND = NEW.CODVND AND NUMERO = NEW.NUMERO AND SERIE = "
            "NEW.SERIE AND DATAHORA = NEW.DATAHORA; "
            "DELETE FROM FC_REGS WHERE ESPECIE = '65' AND EXISTS (SELECT 1 FROM EVENTOS_NFCE E JOIN VENDA V ON "
            "V.CODIGO = E.CODVND WHERE E.CODVND = NEW.CODVND AND CAST(E.CSTAT AS INTEGER) IN (%2) AND FC_REGS.NUMERO = "
            "E.NUMERO AND trim(CAST(FC_REGS.SERIE AS VARCHAR(10))) = trim(CAST(E.SERIE AS VARCHAR(10))) AND "
            "FC_REGS.CODFIL = V.CODFIL);")
            .arg(registroCase(), QLatin1String(csI))
            .toLatin1();
    // The entry for EVENTOS_NFCE keeps only the address of the bytes in registro, which is why
    // that array is static: a local one would be gone when the list is returned.
    return {
        {"trigger_DeleteProdEstoque", "ESTOQUE", "DELETE", "", true},
        {"trigger_DeleteRegEstoque", "ESTOQUE", "DELETE",
         "DELETE FROM ESTCOD WHERE CODIGO NOT IN (SELECT CODIGO FROM ESTOQUE);"},
        {"trigger_RegistroEventosNfce", "EVENTOS_NFCE", "INSERT OR UPDATE", registro.constData()},
        {"trigger_SincronizaChaves_NFCe", "EVENTOS_NFCE", "INSERT OR UPDATE",
         "UPDATE VENDA SET NFCE_CHV = NEW.CHAVE WHERE CODIGO = NEW.CODVND;"},
        {"trigger_Atualiza_DataUltimaCompra_CAIXA", "VENDA", "INSERT OR UPDATE",
         "UPDATE CLIENTE SET DTULTVND = NEW.DATA WHERE CODIGO = NEW.RESP AND (DTULTVND IS NULL OR DTULTVND < NEW.DATA);"},
        {"trigger_CriaGuidCartao", "ICARTAO", "INSERT", "UPDATE ICARTAO SET GUIDVENDA = {GUID30} WHERE SEQ = NEW.SEQ;"},
    };
}

// Finds a definition by name, ignoring case, or returns nullptr. The list is static, so the
// pointer handed out stays valid after the call.
const Gatilho *gatilho(const QString &nome)
{
    static const QList<Gatilho> g = gatilhos();
    for (const auto &x : g)
        if (nome.compare(QLatin1String(x.nome), Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

// Placed between single quotes in the SQL of both engines without escaping, so the text must
// contain no quote.
const QString mensagemExclusao = QStringLiteral("NAO PODE DELETAR NESTA TABELA");

}  // namespace

QStringList textosGatilho(Motor m, const QString &nome)
{
    const Gatilho *g = gatilho(nome);
    // An unknown name gives an empty list, not an error.
    if (!g)
        return {};
    const QString n = QString::fromLatin1(g->nome);
    const QString t = QString::fromLatin1(g->tabela);
    QString corpo = QString::fromLatin1(g->corpo);
    QStringList r;
    if (m == Motor::SQLite) {
        // The random bytes make 32 hex digits, and four dashes bring the text to 36 characters;
        // the last 30 are kept. The PostgreSQL expression further down cuts a UUID, also 36
        // characters long, to the same length.
        corpo.replace(QLatin1String("{GUID30}"),
                      QLatin1String("substr(upper(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-' || "
                                    "hex(randomblob(2)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(6))), -30)"));
        if (g->antes)
            corpo = QStringLiteral("SELECT RAISE(ABORT, '%1');").arg(mensagemExclusao);
        // SQLite triggers fire on one event: the update half carries a suffix
        const QStringList eventos = QString::fromLatin1(g->eventos).split(QStringLiteral(" OR "));
        // "INSERT OR UPDATE" gives two triggers with the same body, the second one suffixed. Only
        // one suffix exists, so an entry can name at most two events, and removeGatilho() knows
        // just these two names.
        for (int i = 0; i < eventos.size(); ++i)
            r << QStringLiteral("CREATE TRIGGER %1%2 %3 %4 ON %5 FOR EACH ROW BEGIN %6 END")
                     .arg(n, i == 0 ? QString() : QStringLiteral("_upd"),
                          g->antes ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"), eventos[i], t, corpo);
        return r;
    }
    corpo.replace(QLatin1String("{GUID30}"), QLatin1String("right(upper(gen_random_uuid()::text), 30)"));
    QString plpgsql;
    // A body that updates the trigger's own table gets a guard on pg_trigger_depth(): the first
    // firing has depth 1 and runs, the one caused by its UPDATE has depth 2 and returns at once.
    // The guard also silences the trigger when another trigger changes the table. It is found by
    // searching the body for "UPDATE", the table name and a space, so a body must keep that
    // spelling. SQLite does not fire a trigger recursively unless its recursive_triggers setting
    // is on.
    if (g->antes) {
        plpgsql = QStringLiteral("RAISE EXCEPTION '%1'; ").arg(mensagemExclusao);
    } else {
        // the trigger's own UPDATE of its table must not fire it again
        if (QString::fromLatin1(g->corpo).contains(QStringLiteral("UPDATE %1 ").arg(t)))
            plpgsql = QStringLiteral("IF pg_trigger_depth() > 1 THEN RETURN NULL; END IF; ");
        plpgsql += corpo + QStringLiteral(" ");
    }
    // PostgreSQL ignores what an AFTER row trigger returns. In a BEFORE trigger, NULL would
    // silently skip the row, so OLD is returned there.
    plpgsql += g->antes ? QStringLiteral("RETURN OLD;") : QStringLiteral("RETURN NULL;");
    // The function comes first because the trigger refers to it. The $f$ quoting lets the body
    // hold single quotes unescaped, but the body must not contain $f$ itself.
    r << QStringLiteral("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN %2 END $f$")
             .arg(n, plpgsql);
    // Unlike the function, the trigger is created without OR REPLACE, so an existing one must be
    // dropped beforehand, as instalaGatilho() does.
    r << QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW EXECUTE FUNCTION %1_fn()")
             .arg(n, g->antes ? QStringLiteral("BEFORE") : QStringLiteral("AFTER"), QString::fromLatin1(g->eventos), t);
    return r;
}

namespace {

// Columns of the per-branch product view, in order. 'F': branch value when
// not NULL, else the product's; 'A': branch value alone; 'E': the product's.
struct ColunaFuncao { const char *nome; char origem; };

// The select list and, on PostgreSQL, the declared result columns are both built from this array,
// which keeps their positions matched. An 'E' column must exist in ESTOQUE, an 'A' column in
// ESTOQUE_AUX and an 'F' column in both.
const ColunaFuncao colunasFuncao[] = {
    {"CODIGO", 'E'}, {"SITUACAO", 'E'}, {"NOME", 'E'}, {"SUBGRUPO", 'E'}, {"ALTERADO", 'E'}, {"USERATU", 'E'},
    {"UN", 'E'}, {"QUANTM", 'E'}, {"CUSTOANT", 'F'}, {"CUSTO", 'F'}, {"LUCRO", 'F'}, {"VENDA", 'F'},
    {"PROMOCDT1", 'A'}, {"PROMOCDT2", 'A'}, {"PROMOCV", 'A'}, {"BALANCA", 'E'}, {"BALANCAVAL", 'E'},
    {"ALIQUOTA", 'F'}, {"ULTVENDA", 'F'}, {"USRULTVND", 'F'}, {"DTULTVND", 'F'}, {"CADASTRO", 'E'}, {"IPPT", 'E'},
    {"PESOL", 'E'}, {"PESOB", 'E'}, {"QUANTMAX", 'E'}, {"CODNCM", 'E'}, {"ICMREDUC", 'E'}, {"MRGSUBST", 'E'},
    {"IPI", 'E'}, {"DESCITEM", 'E'}, {"DESCPLANO", 'E'}, {"ESTGEN", 'E'}, {"TIPO", 'E'}, {"PROMOCSINC", 'E'},
    {"ASSINATURA", 'E'}, {"COMISSAO", 'E'}, {"IAT", 'E'}, {"ICMS_SAI", 'F'}, {"FORNEC", 'E'}, {"MULTIPLO", 'E'},
    {"CODAUX1", 'E'}, {"OBS", 'E'}, {"LOCAL", 'E'}, {"PISCOF", 'E'}, {"ARTIGO", 'E'}, {"LINHA", 'E'},
    {"COLECAO", 'E'}, {"FATORC", 'E'}, {"DESCCOMP", 'E'}, {"FABRIC", 'E'}, {"LOTE", 'E'}, {"EMBLINK", 'E'},
    {"CODAUX2", 'E'}, {"CODAUX3", 'E'}, {"DTULTVE", 'F'}, {"DTULTCO", 'F'}, {"DESCRESUMO", 'E'},
    {"INDEXADOR", 'E'}, {"VARCOMPRA", 'E'}, {"FATORCUSTO", 'E'}, {"COMISSIONADO", 'E'}, {"CUSTOFIXO", 'F'},
    {"ORIGEM", 'E'}, {"TPCONSUMO", 'E'}, {"CHKFUNARIOVND", 'E'}, {"EXP", 'E'}, {"SELINK", 'E'},
    {"SITUACAOCOMPRA", 'E'}, {"SIMILAR", 'E'}, {"NATRECPISCOF", 'E'}, {"CODCEST", 'E'}, {"PRODWEB", 'E'},
    {"TAMSERV", 'E'}, {"TEMPOSERV", 'E'}, {"TEMPOSERV2", 'E'}, {"METASERV", 'E'}, {"METASERV2", 'E'},
    {"CODANP", 'E'}, {"PLANOCONTAENT", 'E'}, {"PLANOCONTASAIDA", 'E'}, {"DTULTBALANCO", 'E'}, {"CODFIL_AUX", 'E'},
    {"DESCANP", 'E'}, {"PGLP", 'E'}, {"PGNN", 'E'}, {"PGNI", 'E'}, {"VLPART", 'E'}, {"FLAGTRIBUT", 'E'},
    {"DTTRIBUT", 'E'}, {"CODIGOTRIBUT", 'E'}, {"FLAGINTERNOTRIBUT", 'E'}, {"FLAG_COMPARAPESO", 'E'},
    {"CURVA_ABC", 'E'}, {"cesta_basica", 'E'},
};

// Expects the aliases E for ESTOQUE and A for ESTOQUE_AUX. For a product priced 10, an 'F' column
// gives 10 when the branch has no row or a NULL there, but 0 when the branch holds 0, since
// COALESCE passes over NULL only. An 'A' column is NULL for a product without a branch row.
QString listaSelecao(Motor m)
{
    QStringList s;
    for (const auto &c : colunasFuncao) {
        const QString n = ident(m, QString::fromLatin1(c.nome));
        if (c.origem == 'E')
            s << QStringLiteral("E.%1").arg(n);
        else if (c.origem == 'A')
            s << QStringLiteral("A.%1 AS %1").arg(n);
        else
            s << QStringLiteral("COALESCE(A.%1, E.%1) AS %1").arg(n);
    }
    return s.join(QLatin1String(", "));
}

}  // namespace


// The result is meant to stand after FROM. The engines differ in two points: the SQLite form also
// returns FUNC_CODFIL, and it gives no rows for a branch absent from FILIAIS, whereas the
// PostgreSQL function returns every product with its own values.
QString tabelaProdutosFilial(Motor m, int codfil)
{
    if (m == Motor::PostgreSQL)
        return QStringLiteral("function_estoque_auxiliar(%1)").arg(codfil);
    return QStringLiteral("(SELECT * FROM function_estoque_auxiliar WHERE FUNC_CODFIL = %1)").arg(codfil);
}

QStringList textosFuncaoEstoque(Banco &b)
{
    // The cross join multiplies: 1000 products and 3 branches make 3000 rows, each product
    // appearing once for each branch whether or not ESTOQUE_AUX has a row for it.
    if (b.motor() == Motor::SQLite) {
        // No table functions here: a view with one row per product and
        // branch, filtered on FUNC_CODFIL by tabelaProdutosFilial().
        return {QStringLiteral("CREATE VIEW function_estoque_auxiliar AS SELECT %1, F.CODIGO AS FUNC_CODFIL "
                               "FROM ESTOQUE E CROSS JOIN FILIAIS F LEFT JOIN ESTOQUE_AUX A ON A.CODIGO = E.CODIGO "
                               "AND A.CODFIL = F.CODIGO")
                    .arg(listaSelecao(Motor::SQLite))};
    }
    // the returned columns take the types the catalogue holds now, read
    // for both tables at once
    QHash<QString, QString> tipos;  // "table|column", lower case
    // PostgreSQL folds unquoted names to lower case, so the tables are looked up in lower case and
    // the keys below are built the same way. Dropped columns stay in pg_attribute and have to be
    // filtered out, as do the system columns with attnum below 1.
    for (const auto &l : b.linhas(QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                                                 "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                                 "JOIN pg_namespace s ON s.oid = c.relnamespace AND s.nspname = "
                                                 "current_schema() WHERE c.relname IN ('estoque', 'estoque_aux') "
                                                 "AND a.attnum > 0 AND NOT a.attisdropped")))
        tipos.insert(l.value(0).toString() + QLatin1Char('|') + l.value(1).toString(), l.value(2).toString());
    QStringList def;
    for (const auto &c : colunasFuncao) {
        const QString n = QString::fromLatin1(c.nome);
        // An 'F' column may take its value from either table but is declared with the type it has
        // in ESTOQUE.
        const QString tabela = c.origem == 'A' ? QStringLiteral("estoque_aux") : QStringLiteral("estoque");
        const QString tipo = tipos.value(tabela + QLatin1Char('|') + n.toLower());
        // A column missing from the catalogue stops the installation here, with its name in the
        // error, before any CREATE is sent.
        if (tipo.isEmpty())
            throw ErroSql(QStringLiteral("column \"%1\" does not exist").arg(n.toLower()),
                          QStringLiteral("CREATE FUNCTION function_estoque_auxiliar"));
        def << QStringLiteral("%1 %2").arg(ident(Motor::PostgreSQL, n), tipo);
    }
    // A plain CREATE, so the old function must be dropped first. OR REPLACE would not do instead:
    // PostgreSQL refuses to replace a function whose result columns have changed.
    return {QStringLiteral("CREATE FUNCTION function_estoque_auxiliar(p_codfil integer) RETURNS TABLE (%1) "
                           "LANGUAGE sql STABLE AS $f$ SELECT %2 FROM ESTOQUE E LEFT JOIN ESTOQUE_AUX A ON A.CODIGO = "
                           "E.CODIGO AND A.CODFIL = p_codfil $f$")
                .arg(def.join(QLatin1String(", ")), listaSelecao(Motor::PostgreSQL))};
}

// ---------------------------------------------------------------- installation

namespace {

// Drops what textosGatilho() may have created for this name. On SQLite the suffixed half is tried
// even for a trigger with a single event. On PostgreSQL the trigger goes before its function,
// which cannot be dropped while the trigger depends on it.
void removeGatilho(Banco &b, const QString &nome, const QString &tabela)
{
    if (b.motor() == Motor::SQLite) {
        b.tenta(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nome));
        b.tenta(QStringLiteral("DROP TRIGGER IF EXISTS %1_upd").arg(nome));
    } else {
        b.tenta(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(nome, tabela));
        b.tenta(QStringLiteral("DROP FUNCTION IF EXISTS %1_fn()").arg(nome));
    }
}

}  // namespace

// Drops and recreates one trigger, so a changed text takes effect on the next run that installs
// it. The name must be one of those in gatilhos(), because the definition found is used without a
// null test.
static void instalaGatilho(tAtuBancoDados &run, const QString &nome)
{
    Banco &b = run.catalogo().banco();
    const Gatilho *g = gatilho(nome);
    MsgStatus(QStringLiteral("TRIGGER:  ") + nome);
    removeGatilho(b, nome, QString::fromLatin1(g->tabela));
    for (const auto &s : textosGatilho(b.motor(), nome))
        b.executa(s);
}

// The routines the frame registers; the others belong to the subsystems
// that call them and are checked there.
static const char *const rotinasGerais[] = {"usp_rflagdb", "usp_wflagdb", "usp_PegaNumero", "usp_IncluiLogCad", "usp_OBS"};

void tAtuBancoDados::AtualizaStored()
{
    // The check is made only when rotinaRegistrada is set. The first routine not found ends the
    // run with ErroSql, before the updates and triggers below are reached.
    if (rotinaRegistrada)
        for (const char *r : rotinasGerais) {
            const QString n = QString::fromLatin1(r);
            MsgStatus(QStringLiteral("Stored Procedure:  ") + n);
            if (!checaStored(n))
                throw ErroSql(QStringLiteral("Could not find stored procedure '%1'.").arg(n), n);
        }
    // steps 16 and 17 of the installation are version-gated
    if (QString::compare(versao_, QStringLiteral("3.01.19"), Qt::CaseSensitive) < 0) {
        // PROCESSO is compared as trimmed text with the sale's code. Neither this UPDATE nor the
        // next has a WHERE of its own, so a row that finds no order gets a NULL VENDOR.
        executa(QStringLiteral("UPDATE RECEBER SET VENDOR = (SELECT P.FUNARIO FROM VENDA V JOIN AT_PEDIDO P ON "
                               "P.CODIGO = V.CODIGO WHERE CAST(V.CODIGO AS VARCHAR(12)) = trim(CAST(RECEBER.PROCESSO AS VARCHAR(12))))"));
        executa(QStringLiteral("UPDATE ICARTAO SET VENDOR = (SELECT P.FUNARIO FROM AT_PEDIDO P WHERE P.CODIGO = "
                               "ICARTAO.NVENDA)"));
    }
    // Past this gate the two ESTOQUE triggers are neither dropped nor created, so a change to
    // their text does not reach such a database, while the two triggers after them are rewritten
    // on each call.
    if (versaoAteh(versao_, QStringLiteral("3.02"))) {
        instalaGatilho(*this, QStringLiteral("trigger_DeleteProdEstoque"));
        instalaGatilho(*this, QStringLiteral("trigger_DeleteRegEstoque"));
    }
    instalaGatilho(*this, QStringLiteral("trigger_RegistroEventosNfce"));
    instalaGatilho(*this, QStringLiteral("trigger_SincronizaChaves_NFCe"));
}

void tAtuBancoDados::AtualizaStored2()
{
    MsgStatus(QStringLiteral("FUNCTION: function_estoque_auxiliar"));
    // The old object is dropped before the new one is created, as neither CREATE text replaces an
    // existing object. It is a view on one engine and a function, named with its argument type, on
    // the other.
    if (banco_.motor() == Motor::SQLite)
        banco_.tenta(QStringLiteral("DROP VIEW IF EXISTS function_estoque_auxiliar"));
    else
        banco_.tenta(QStringLiteral("DROP FUNCTION IF EXISTS function_estoque_auxiliar(integer)"));
    for (const auto &s : textosFuncaoEstoque(banco_))
        banco_.executa(s);
    instalaGatilho(*this, QStringLiteral("trigger_Atualiza_DataUltimaCompra_CAIXA"));
    instalaGatilho(*this, QStringLiteral("trigger_CriaGuidCartao"));
    if (versaoAteh(versao_, QStringLiteral("6.9")) && bancoNovo_) {
        // a new database has the narrowed code from its CREATE TABLE
        // (tiposNovoBanco): only the index is to be made
        if (!cat_.existeIndice(QStringLiteral("ICARTAO_ADMC")))
            cat_.executaDdl(QStringLiteral("CREATE INDEX ICARTAO_ADMC ON ICARTAO (ADMC)"));
    } else if (versaoAteh(versao_, QStringLiteral("6.9"))) {
        // the card administrator code narrows to three digits
        ExecutaAlteracao([&] { cat_.removeRestricao(QStringLiteral("ICARTAO"), QStringLiteral("FK_ICARTAO_ADMC")); }, false);
        // The foreign key of ICARTAO depends on this primary key, so it had to be removed first.
        ExecutaAlteracao([&] { cat_.removeRestricao(QStringLiteral("ADMC"), QStringLiteral("PK_ADMC")); }, false);
        // Three digits hold codes up to 999. ADMC.CODIGO and ICARTAO.ADMC are narrowed alike, so
        // that both sides of the foreign key keep one type.
        cat_.alteraTipo(QStringLiteral("ADMC"), QStringLiteral("CODIGO"), leTipo(QStringLiteral("numeric(3,0)")), true);
        cat_.adicionaRestricao(QStringLiteral("ADMC"), QStringLiteral("CONSTRAINT PK_ADMC PRIMARY KEY (CODIGO)"));
        // The index covers the column about to change type, so it is taken away first and made
        // again afterwards.
        ExecutaAlteracao([&] { cat_.removeIndice(QStringLiteral("ICARTAO"), QStringLiteral("ICARTAO_ADMC")); }, false);
        cat_.alteraTipo(QStringLiteral("ICARTAO"), QStringLiteral("ADMC"), leTipo(QStringLiteral("numeric(3,0)")));
        cat_.executaDdl(QStringLiteral("CREATE INDEX ICARTAO_ADMC ON ICARTAO (ADMC)"));
        // Comes last, since it needs the primary key of ADMC back in place and both columns
        // already in their final type.
        cat_.adicionaRestricao(QStringLiteral("ICARTAO"), QStringLiteral("CONSTRAINT FK_ICARTAO_ADMC FOREIGN KEY (ADMC) "
                                                                         "REFERENCES ADMC (CODIGO)"));
    }
}

}  // namespace esquema
