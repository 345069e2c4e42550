// Fixture of the NF-e text tests: the whole schema, branch 1 in São Paulo
// (normal regime) and branch 2 (Simples Nacional), a customer in SP, a
// consumer in RJ, a supplier in ES, two carriers and three products; notes
// are put together by each test with nota() and item(). The process runs in
// São Paulo's time zone, as the shop does.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/FusoDoProcesso.h"

#include "fiscal/nfe/RotinasFiscais.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "fiscal/nfe/NFeTexto.h"
#include "fiscal/nfe/RegistrosNFeTxt.h"

#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QMap>

// Gives each NF-e text test a database in a known state, plus short calls to fill a note, generate
// its file and read it back. SetUp() loads the registers, then a test calls nota() and item(),
// sets the header totals by hand or through totaliza(), and ends in gera() or recusa(). Both of
// these write to the one path of arquivo(), and comTag() picks records out of the lines gera()
// returns. NFeTxtEstado() and the loaded branch live outside the object, so SetUp() sets both
// anew. Codes such as customer 10 or product 1 are fixed here and the tests rely on them.
class NFeTxtTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the inserts below would run on a database that was not set up.
        if (HasFatalFailure()) return;
        RegistraRotinasFiscais();
        // This state is reached through a function and outlives the test object, so it goes back
        // to its defaults before the test and again in TearDown().
        NFeTxtEstado() = tNFeTxtEstado();
        Config(QStringLiteral("nfeAmbiente"), QStringLiteral("1"));
        Config(QStringLiteral("nfeTpEmis"), QStringLiteral("1"));

        // Rows already in the table are removed first, so that codes 1 to 3, which the customers'
        // municipio and the branches' cidade point to, are the only cities.
        exec("DELETE FROM cidades");
        exec("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'SÃO PAULO', 3550308, 'SP'), "
             "(2, 'RIO DE JANEIRO', 3304557, 'RJ'), (3, 'VITÓRIA', 3205309, 'ES')");
        exec("DELETE FROM filiais");
        exec("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inscest, inscm, endereco, numero, complem, bairro, cep, fone, "
             "cidade, estado, enquadfisco, mei) VALUES "
             "(1, 'ORVAN COMÉRCIO DE PAPÉIS LTDA', 'PAPELARIA ORVAN', '11.222.333/0001-81', '110.042.490.114', '1234-5', "
             "'RUA AUGUSTA', 45, 'LOJA 2', 'CONSOLAÇÃO', '01305-000', '(11) 3333-4444', 1, 'SP', '3', '0'), "
             "(2, 'ORVAN EXPRESS ME', 'ORVAN EXPRESS', '11.222.333/0002-62', '', '', 'RUA VERGUEIRO', 1200, '', 'LIBERDADE', "
             "'01504-000', '(11) 2222-1111', 1, 'SP', '1', '1')");
        // Comes after the branches are inserted, so that row 1 is there to load. A test on branch
        // 2 has to load it itself, as simplesNacional() does.
        tAmbiente::Instancia().CarregaFilial(1);
        // Each row brings its own edge case: 10 has an e-mail with capitals and blanks around it,
        // 20 has a CPF, a NULL number and no state registration, 30 has no document at all, 41 is
        // a carrier without one, and 50 has ISENTO as its registration. Tidying these values would
        // lose the cases.
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, endereco, numero, complem, bairro, municipio, cep, fone1, "
             "email, naocontribuinte, tpcad) VALUES "
             "(10, 'PAPELARIA CENTRAL LTDA', '11.444.777/0001-61', '111.222.333.444', 'AV PAULISTA', 1000, 'CJ 12', "
             "'BELA VISTA', 1, '01310-100', '(11) 5555-6666', ' Compras@Central.com.br ', '0', 'C'), "
             "(20, 'JOSÉ DA SILVA', '123.456.789-09', '', 'RUA DO CATETE', NULL, '', 'CATETE', 2, '22220-000', '', "
             "'', '1', 'C'), "
             "(30, 'SEM DOCUMENTO', '', 'ISENTO', 'RUA A', 1, '', 'CENTRO', 1, '01000-000', '', '', '0', 'C'), "
             "(40, 'TRANSPORTES RÁPIDO LTDA', '22.333.444/0001-05', '222.333.444.555', 'RODOVIA ANHANGUERA', 3000, 'KM 20', "
             "'JARAGUÁ', 1, '05000-000', '', '', '0', 'F'), "
             "(41, 'CARRETO DO ZÉ', '', '', 'RUA B', 7, '', 'CENTRO', 1, '01000-000', '', '', '0', 'F'), "
             "(50, 'FORNECEDOR CAPIXABA LTDA', '33.444.555/0001-00', 'ISENTO', 'AV VITÓRIA', 10, '', 'CENTRO', 3, "
             "'29000-000', '(27) 3000-0000', 'nfe@capixaba.com.br', '0', 'F')");
        // Product 1 has auxiliary codes and no CEST, product 2 has a CEST, a unit with an accent
        // and no auxiliary codes, and product 3 alone has an ANP code.
        exec("INSERT INTO estoque (codigo, nome, un, codncm, codcest, origem, codanp, descanp, pglp, pgnn, pgni, vlpart, codaux1, "
             "codaux2, codaux3) VALUES "
             "(1, 'CANETA AZUL', 'UN', '96081000', '', '0', '', '', 0, 0, 0, 0, 'A1', 'AUX-CANETA', ''), "
             "(2, 'CADERNO 96 FOLHAS', 'PÇ', '48202000', '1002300', '1', '', '', 0, 0, 0, 0, '', '', ''), "
             "(3, 'GASOLINA C COMUM', 'LT', '27101259', '0600200', '0', '320102001', 'GASOLINA C COMUM', 0, 0, 0, 0, '', '', '')");
        // The codes differ in their EAN-13 check digit. 7891234567895 is right: 36 + 3 x 33 = 135,
        // which needs a 5. 1234567890123 is not: 26 + 3 x 22 = 92 needs an 8 and the code ends in
        // 3. F0001 is not a number at all, and it shares product 1 with a valid code.
        exec("INSERT INTO estcod (codigo, ean, obs) VALUES (1, 'F0001', ''), (1, '7891234567895', 'CX C/ 12'), "
             "(2, '1234567890123', ''), (3, '7891000000014', '')");
        exec("INSERT INTO ibpt_ncm (ncm, descricao, aliqnac, aliqimp) VALUES ('96081000', 'CANETAS', 13.45, 15.45), ('48202000', 'CADERNOS', 10, 20), "
             "('27101259', 'GASOLINAS', 20, 30)");
        exec("INSERT INTO sys_icmsinteruf (uforigem, ufdestino, aliquota) VALUES ('SP', 'RJ', 12), ('RJ', 'RJ', 20), "
             "('SP', 'ES', 12), ('SP', 'SP', 18)");
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0123456789', 2)");
        // Drops whatever the setup recorded, so that a test sees only its own messages.
        mensagens.limpa();
    }
    void TearDown() override
    {
        // Done before the base class takes its part down, so the next test, of this fixture or
        // another, does not inherit this one's state.
        NFeTxtEstado() = tNFeTxtEstado();
        BancoCompletoTest::TearDown();
    }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the zone holds for
    // the whole test, setup included.
    FusoDoProcesso fusoDaLoja{"America/Sao_Paulo"};

    // The SQL is read as UTF-8 to keep the accents of the literals above. Values in `p` are bound
    // by name.
    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }

    // One row of `tabela` from column/value pairs.
    void insere(const char *tabela, const QMap<QString, QVariant> &v)
    {
        QStringList cols, marcas;
        ParametrosSql p;
        // Columns, markers and parameters grow in the same pass and so stay in step: {codigo: 1,
        // serie: "1"} gives "(codigo,serie) VALUES (:codigo,:serie)". Values are bound, but the
        // table and column names go into the SQL as they are.
        for (auto i = v.begin(); i != v.end(); ++i) {
            cols << i.key();
            marcas << QLatin1Char(':') + i.key();
            p.append({i.key(), i.value()});
        }
        SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QString::fromLatin1(tabela), cols.join(QLatin1Char(',')),
                                                                            marcas.join(QLatin1Char(','))),
                    p);
    }

    // A saved exit NF-e of branch 1 for customer 10 on 2026-03-05; `v` adds or replaces columns.
    void nota(int codigo, QMap<QString, QVariant> v = {})
    {
        // The number follows from the code, so note 1 is number 1001. No totals are set here: a
        // test passes them in `v` or calls totaliza() after its items. A note of branch 2 has to
        // replace both codfil and crt, since neither follows from the other.
        QMap<QString, QVariant> n = {
            {"codigo", codigo}, {"numero", 1000 + codigo}, {"serie", "1"}, {"modelo", "55"}, {"codfil", 1}, {"resp", 10},
            {"operacao", "SA"}, {"natureza", "VENDA DE MERCADORIA"}, {"posicao", "F"}, {"crt", "3"},
            {"emissao", QDateTime(QDate(2026, 3, 5), QTime(10, 30))}, {"dtsaida", QDateTime(QDate(2026, 3, 5), QTime(14, 0))},
            {"transport_mode", "S"}, {"flag_ocultar_tributos", "0"}, {"flag_ocultarfatura", "0"}};
        for (auto i = v.begin(); i != v.end(); ++i) n[i.key()] = i.value();
        insere("fc_nf", n);
    }
    // One item; quantity 1 at 100.00 with an ICMS base of 100.00 unless `v` says otherwise.
    void item(int nota, int seq, int produto, const char *cfop, const char *cst, QMap<QString, QVariant> v = {})
    {
        // The base is a fixed 100 and does not follow quantity and price. An item of 10 at 2.50
        // has to pass bicms 25 as well, or it keeps a base of 100.
        QMap<QString, QVariant> i = {{"codigo", nota}, {"seq", seq}, {"codprod", produto}, {"cfop", cfop}, {"cst", cst},
                                     {"un", "UN"}, {"quant", 1}, {"unitario", 100}, {"descto", 0}, {"bicms", 100},
                                     {"aicms", 18}, {"cstpis", "07"}, {"cstcofins", "07"}, {"ipitribut", ""}};
        for (auto k = v.begin(); k != v.end(); ++k) i[k.key()] = k.value();
        insere("fc_nfi", i);
    }

    // Sets the header totals of note `codigo` as the register sums its lines
    // into the NF-e groups: ICMS of the groups that carry a base, ST of the
    // groups with ST, retained FCP ST of 60 and 500, IPI of the taxed situations.
    void totaliza(int codigo)
    {
        TQuery q;
        // The note must already have its items when this runs, and the UPDATE at the end replaces
        // any totals given to nota(). The join brings in crt, which decides how each item's cst is
        // read.
        SQL_Consulta(QStringLiteral("SELECT i.*, n.crt AS crt_nota FROM fc_nfi i INNER JOIN fc_nf n ON n.codigo = i.codigo "
                                    "WHERE i.codigo = :c"),
                     {{QStringLiteral("c"), codigo}}, &q);
        Currency bicms, vicms, fcp, bst, vst, fcpst, fcpstret, prod, frete, seguro, desc, outros, ipi;
        for (q.First(); !q.Eof(); q.Next()) {
            auto m = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
            const QString cst = q.FieldByName(QStringLiteral("cst")).AsString().trimmed();
            const bool simples = q.FieldByName(QStringLiteral("crt_nota")).AsString().trimmed() == QLatin1String("1");
            // In the normal regime cst is the origin digit plus two digits of situation, so "160"
            // gives "60". In Simples Nacional the three digits are the CSOSN and are compared
            // whole.
            const QString sit = simples ? cst : cst.mid(1, 2);
            // The list is split and compared by whole codes, so a blank situation matches no
            // group.
            auto em = [&](const char *lista) { return QString::fromLatin1(lista).split(QLatin1Char(' ')).contains(sit); };
            // Rounded line by line before adding, so the total is the sum of the rounded lines and
            // not the rounding of a sum.
            prod += (m("quant") * m("unitario")).rounded(2);
            frete += m("frete");
            seguro += m("seguro");
            desc += m("descto");
            outros += m("outros");
            // In Simples Nacional only 900 adds to the ICMS base, so items with 101 or 201 leave
            // bicms and vicms alone even when they have a base and a rate.
            if (em(simples ? "900" : "00 10 20 51 70 90")) {
                const Currency v = (m("bicms") * m("aicms") / Currency(100)).rounded(2);
                bicms += m("bicms");
                // Situation 51 counts only the part not deferred: base 100 at 18% with 6.00
                // deferred adds 12.00.
                vicms += sit == QLatin1String("51") ? v - m("valordiferimento").rounded(2) : v;
                if (!simples) fcp += m("vl_fcp");
            }
            if (em(simples ? "201 202 203 900" : "10 30 70 90")) {
                bst += m("bst");
                vst += m("vst");
                fcpst += m("vl_fcpst");
            }
            // Retained FCP ST has a total of its own and stays out of totnf.
            if (em(simples ? "500" : "60")) fcpstret += m("vl_fcpstret");
            const QString tipoIpi = q.FieldByName(QStringLiteral("ipitribut")).AsString().trimmed();
            // Other situations, such as 53 or blank, add nothing even if the item has a value in
            // vipi.
            if (QStringList{"00", "49", "50", "99"}.contains(tipoIpi)) ipi += m("vipi");
        }
        // totnf leaves out ICMS and FCP, which are already inside the price. For the items of
        // vendaEstadual(): 125 of products + 1.50 freight + 2.50 IPI = 129. The 5.00 of vst on its
        // "160" item is not added, as 60 is outside the ST groups.
        SQL_Executa(QStringLiteral("UPDATE fc_nf SET bicms = :bicms, vicms = :vicms, vl_fcp = :fcp, bsubst = :bst, vsubst = :vst, "
                                   "vl_fcpst = :fcpst, vl_fcpstret = :fcpstret, totitens = :prod, frete = :frete, seguro = :seguro, "
                                   "desconto = :desc, outros = :outros, ipi = :ipi, totnf = :totnf WHERE codigo = :c"),
                    {{QStringLiteral("bicms"), QVariant::fromValue(bicms)}, {QStringLiteral("vicms"), QVariant::fromValue(vicms)},
                     {QStringLiteral("fcp"), QVariant::fromValue(fcp)}, {QStringLiteral("bst"), QVariant::fromValue(bst)},
                     {QStringLiteral("vst"), QVariant::fromValue(vst)}, {QStringLiteral("fcpst"), QVariant::fromValue(fcpst)},
                     {QStringLiteral("fcpstret"), QVariant::fromValue(fcpstret)}, {QStringLiteral("prod"), QVariant::fromValue(prod)},
                     {QStringLiteral("frete"), QVariant::fromValue(frete)}, {QStringLiteral("seguro"), QVariant::fromValue(seguro)},
                     {QStringLiteral("desc"), QVariant::fromValue(desc)}, {QStringLiteral("outros"), QVariant::fromValue(outros)},
                     {QStringLiteral("ipi"), QVariant::fromValue(ipi)},
                     {QStringLiteral("totnf"), QVariant::fromValue(prod - desc + vst + fcpst + frete + seguro + outros + ipi)},
                     {QStringLiteral("c"), codigo}});
    }

    QString arquivo() const { return QDir(pasta()).filePath(QStringLiteral("nfe.txt")); }
    // The lines of the file written (Windows-1252, CR LF).
    static QStringList linhas(const QString &caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Latin-1 and Windows-1252 agree on the Portuguese accented letters; they differ only in
        // bytes 0x80 to 0x9F.
        QString t = QString::fromLatin1(f.readAll());
        // Without this the last CR LF would give an extra empty line at the end. A file that can't
        // be opened gives an empty list, an empty file a list with one empty string.
        if (t.endsWith(QStringLiteral("\r\n"))) t.chop(2);
        return t.split(QStringLiteral("\r\n"));
    }
    // Generates note `codigo`; the lines of its file.
    QStringList gera(int codigo)
    {
        // The check is not fatal: after a failure the lines are still read and may be none, so
        // look at the size before indexing.
        EXPECT_TRUE(GerarNFeTxt(codigo, arquivo()));
        return linhas(arquivo());
    }
    // Lines of the file that begin with `tag` + "|".
    static QStringList comTag(const QStringList &l, const QString &tag)
    {
        QStringList r;
        for (const QString &x : l)
            if (x.startsWith(tag + QLatin1Char('|'))) r << x;
        return r;
    }
    // Generates a note expected to be refused: the message (no file left).
    QString recusa(int codigo)
    {
        // Cleared first, so that the message returned can't be one left by an earlier call in the
        // same test.
        mensagens.limpa();
        EXPECT_THROW(GerarNFeTxt(codigo, arquivo()), EAbort);
        // The path is the same one gera() writes to, so a file left there by an earlier gera()
        // would fail this check too.
        EXPECT_FALSE(QFile::exists(arquivo()));
        return mensagens.ultimo();
    }
};
