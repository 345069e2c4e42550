// The XML documents for the outside fiscal module, read back: the frame of
// every file (root in the module's namespace, versao, information element
// with the branch's CNPJ), the rows and the texts of numbers, dates and the
// fields taken from an access key.

#include "fiscal/FiscalTeste.h"

#include "fiscal/arquivos/UnitFisco_ModuloFiscalExterno.h"
#include "fiscal/exportacao/ModuloFiscalExterno.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// What the tests need of one exported document: the frame (declaration, root, namespace, version,
// information element and CNPJ) and its rows as field name to text.
struct Xml
{
    QString raiz, ns, versao, info, cnpj, declaracao;
    QList<QHash<QString, QString>> itens;   // children of each `item`; "@seq" its attribute
};

// Reads a document by depth: level 1 is the root, 2 the information element, 3 a row and 4 a field
// of that row. A field with elements inside it makes readElementText report an error, which the
// check at the end turns into a failure.
Xml Le(const QByteArray &bytes)
{
    Xml x;
    // The declaration is cut from the raw bytes up to the first line break, so that its exact
    // spelling can be compared.
    x.declaracao = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    QXmlStreamReader r(bytes);
    int nivel = 0;
    QHash<QString, QString> *item = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            // At the root x.ns is still empty, so the element is compared with itself; from then
            // on each element must be in the root's namespace.
            EXPECT_EQ(r.namespaceUri().toString(), x.ns.isEmpty() ? r.namespaceUri().toString() : x.ns) << qPrintable(r.name().toString());
            if (nivel == 1) {
                x.raiz = r.name().toString();
                x.ns = r.namespaceUri().toString();
                x.versao = r.attributes().value(QStringLiteral("versao")).toString();
            } else if (nivel == 2) {
                x.info = r.name().toString();
                x.cnpj = r.attributes().value(QStringLiteral("cnpj")).toString();
            } else if (nivel == 3) {
                x.itens.append(QHash<QString, QString>());
                // Points into the list, which may move its contents when it grows. It stays valid
                // because it is taken again right after each append.
                item = &x.itens.last();
                if (r.attributes().hasAttribute(QStringLiteral("seq"))) (*item)[QStringLiteral("@seq")] = r.attributes().value(QStringLiteral("seq")).toString();
            } else if (nivel == 4 && item) {
                const QString nome = r.name().toString();
                (*item)[nome] = r.readElementText();
                // readElementText has already consumed the closing tag, so the branch for end
                // elements will not see it. Without this step the next field would count as level
                // 5 and be skipped.
                --nivel;
            }
        } else if (r.isEndElement()) {
            --nivel;
        }
    }
    // The loop also ends on malformed XML, so the error has to be checked apart from reaching the
    // end.
    EXPECT_FALSE(r.hasError()) << qPrintable(r.errorString());
    return x;
}

Xml Le(const tDocumentoModuloFiscal &d) { return Le(d.xml); }

class ModuloFiscalTeste : public FiscalTeste
{
protected:
    const QDate d1{2024, 3, 1}, d2{2024, 3, 31};
};

TEST_F(ModuloFiscalTeste, PeriodoVazioGravaOsOitoArquivos)
{
    // The namespace comes from the configuration, so it is set before exporting and then looked
    // for in each file.
    Config(QStringLiteral("ModuloFiscalNamespace"), QStringLiteral("urn:modulo:teste"));
    const QString destino = pasta() + QStringLiteral("/programa");
    QDir().mkpath(destino);
    ExportaModuloFiscalExterno(d1, d2, destino);
    // the registers do not depend on the period: the fixture's three
    // products, its PIS/COFINS situation and the accountant's one `Dados`
    const struct { const char *arquivo, *raiz, *info; int itens; } esperados[] = {
        {"b0reg0200.xml", "XmlB0R0200", "infEstoque", 3},
        {"XmlRelCodigoFornecedor.xml", "XmlRelCodigoFornecedor", "infEstoque", 0},
        {"b0reg0100.xml", "XmlB0R0100", "infContabilista", 1},
        {"b0reg0500.xml", "XmlB0R0500", "infContasContabeis", 0},
        {"XmlConfereCompras.xml", "XmlConfereCompras", "infCompras", 0},
        {"XmlPisCofins.xml", "XmlPisCofins", "infPisCofins", 1},
        {"XmlConfereNFes.xml", "XmlConfereNFes", "infNFes", 0},
        {"XmlConfereNFCes.xml", "XmlConfereNFCes", "infNFCes", 0},
    };
    // One row per file: its name, root, information element and number of rows. Three files have
    // names that differ from their roots (b0reg0200.xml holds XmlB0R0200), so each is checked
    // separately. An empty file must still carry the complete frame, CNPJ included.
    for (const auto &e : esperados) {
        QFile f(destino + u'/' + QString::fromLatin1(e.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.arquivo;
        const QByteArray bytes = f.readAll();
        const Xml x = Le(bytes);
        EXPECT_EQ(x.declaracao, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << e.arquivo;
        // The root must start right after the declaration's line break, with nothing in between.
        EXPECT_TRUE(bytes.mid(bytes.indexOf('\n') + 1).startsWith("<" + QByteArray(e.raiz))) << e.arquivo;
        // the namespace is the root's default: no prefix anywhere
        EXPECT_TRUE(bytes.contains("xmlns=\"urn:modulo:teste\"")) << e.arquivo;
        EXPECT_FALSE(bytes.contains("xmlns:")) << e.arquivo;
        EXPECT_EQ(x.raiz, QString::fromLatin1(e.raiz));
        EXPECT_EQ(x.ns, QStringLiteral("urn:modulo:teste"));
        EXPECT_EQ(x.versao, QStringLiteral("1.00"));
        EXPECT_EQ(x.info, QString::fromLatin1(e.info));
        EXPECT_EQ(x.cnpj, QStringLiteral("11222333000181")) << e.arquivo;
        EXPECT_EQ(x.itens.size(), e.itens) << e.arquivo;
    }
    // The same two dates in reverse order are refused with a message.
    EXPECT_EQ(Recusa([&] { ExportaModuloFiscalExterno(d2, d1, destino); }), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(ModuloFiscalTeste, LinhasNumerosDatasEChave)
{
    exec("UPDATE estoque SET tipo = '04' WHERE codigo = 3");
    exec("UPDATE estoque SET codcest = '123456 ', natrecpiscof = 401 WHERE codigo = 1");
    exec("UPDATE piscof SET aliqpis = 1.65, aliqcofins = 7.6");
    // only "F" codes and codes of 8 characters or more count; the smallest is taken
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103'), (1, '123'), (1, 'F00001'), (2, '78912345')");
    // a key whose CNPJ, series and number carry leading zeros
    const QString chave = QStringLiteral("35240301222333000181550010000012341000012345");
    // Only purchase 100 should come out: 101 belongs to branch 3, and 102 has another reference
    // prefix and no access key. The key of 101 differs from the first in its last four digits
    // only.
    exec("INSERT INTO compra (codigo, fornec, refcia, posicao, codfil, dtentrada, chavenfe) VALUES "
         "(100, 10, '55-1234', 'F', 1, '2024-03-05 00:00:00', :k), (101, 10, '55-9', 'F', 3, '2024-03-05 00:00:00', :k2), "
         "(102, 10, '01-9', 'F', 1, '2024-03-05 00:00:00', NULL)",
         {{QStringLiteral("k"), chave}, {QStringLiteral("k2"), QString(chave).replace(40, 4, QStringLiteral("9999"))}});
    // The supplier's product code is stored with spaces around it and must come out trimmed. The
    // row is tied to purchase 100 by the access key.
    exec("INSERT INTO sys_refprodcompra (chavenfe, codprodfornec, eanprodfornec, codprodsys, seq) VALUES (:k, ' AB-12 ', '789', 1, '1')",
         {{QStringLiteral("k"), chave}});
    // Note 1 has its status at 18:45:10 on the last day of the period, so it comes out only if the
    // end date covers the whole day and not just midnight. Note 2 is within the dates but belongs
    // to branch 3.
    exec("INSERT INTO fc_nf (codigo, numero, serie, codfil, nfe_sit, nfe_key, posicao, operacao, dtstatus) VALUES "
         "(1, 77, ' 1 ', 1, 'A', 'K1', 'F', 'SA', '2024-03-31 18:45:10'), (2, 78, '1', 3, 'A', 'K2', 'F', 'SA', '2024-03-10 10:00:00')");
    // Series 9 is configured as one to leave out, which removes E3. It must be set before the
    // export runs.
    tConfig::SetSeriesForaNFCe(QStringLiteral("9"));
    exec("INSERT INTO venda (codigo, codfil) VALUES (1, 1), (2, 3)");
    // The values are key, number, series and sale. E1 is series 2 of sale 1 and should remain; E2
    // hangs on sale 2, which belongs to branch 3; E3 has the excluded series 9.
    for (const char *e : {"('E1', 5, 2, 1)", "('E2', 6, 2, 2)", "('E3', 7, 9, 1)"})
        SQL_Executa(QStringLiteral("INSERT INTO eventos_nfce (ambiente, nprot, xmotivo, coduser, datahora, cstat, chave, numero, serie, "
                                   "codvnd, registro) SELECT '1', '1', 'Autorizado', 1, '2024-03-02 08:00:00', '100', x.*, 'S' FROM (VALUES %1) x")
                        .arg(QString::fromLatin1(e)));

    const Xml p = Le(XmlCadProdutos());
    ASSERT_EQ(p.itens.size(), 2);   // type "04" stays out
    EXPECT_EQ(p.itens[0][QStringLiteral("@seq")], QStringLiteral("1"));
    EXPECT_EQ(p.itens[0][QStringLiteral("Codigo")], QStringLiteral("1"));
    // Product 1 has three codes: 123 is too short, F00001 counts because of its letter, and the
    // long one wins because as text "7" sorts before "F". Product 2 has a code of exactly 8
    // characters, the shortest accepted without the letter.
    EXPECT_EQ(p.itens[0][QStringLiteral("EAN")], QStringLiteral("7891000100103"));
    EXPECT_EQ(p.itens[0][QStringLiteral("CODCEST")], QStringLiteral("123456"));
    EXPECT_EQ(p.itens[0][QStringLiteral("AliqICMS")], QStringLiteral("18"));
    EXPECT_EQ(p.itens[0][QStringLiteral("CODNATPISCOF")], QStringLiteral("401"));
    EXPECT_EQ(p.itens[1][QStringLiteral("@seq")], QStringLiteral("2"));
    EXPECT_EQ(p.itens[1][QStringLiteral("EAN")], QStringLiteral("78912345"));

    const Xml r = Le(XmlRelCodigoFornecedores(d1, d2));
    ASSERT_EQ(r.itens.size(), 1);
    EXPECT_EQ(r.itens[0][QStringLiteral("CHAVE")], chave);
    // CNPJ, series and number are slices of the 44-digit key: digits 7 to 20, 23 to 25 and 26 to
    // 34. They are kept as text, so the leading zeros survive: 01222333000181, 001 and 000001234.
    EXPECT_EQ(r.itens[0][QStringLiteral("CnpjFornec")], QStringLiteral("01222333000181"));
    EXPECT_EQ(r.itens[0][QStringLiteral("Serie")], QStringLiteral("001"));
    EXPECT_EQ(r.itens[0][QStringLiteral("NumNF")], QStringLiteral("000001234"));
    EXPECT_EQ(r.itens[0][QStringLiteral("CodFornec")], QStringLiteral("AB-12"));
    EXPECT_EQ(r.itens[0][QStringLiteral("DtEntrada")], QStringLiteral("05/03/2024"));

    const Xml c = Le(XmlConfereCompras(d1, d2));
    ASSERT_EQ(c.itens.size(), 1);   // another branch's and a non-NF-e receipt stay out
    EXPECT_EQ(c.itens[0][QStringLiteral("Refcia")], QStringLiteral("55-1234"));

    const Xml pc = Le(XmlCadastroPisCofins());
    ASSERT_EQ(pc.itens.size(), 1);
    // Rates are written with a decimal comma and without trailing zeros: 1,65 and 7,6, and 18 for
    // the whole ICMS rate above.
    EXPECT_EQ(pc.itens[0][QStringLiteral("AliqPis")], QStringLiteral("1,65"));
    EXPECT_EQ(pc.itens[0][QStringLiteral("AliqCofins")], QStringLiteral("7,6"));
    EXPECT_EQ(pc.itens[0][QStringLiteral("CstSaida")], QStringLiteral("01"));

    const Xml n = Le(XmlConfereNFes(d1, d2));
    ASSERT_EQ(n.itens.size(), 1);
    // The series was stored as " 1 " and comes out trimmed.
    EXPECT_EQ(n.itens[0][QStringLiteral("SERIE")], QStringLiteral("1"));
    EXPECT_EQ(n.itens[0][QStringLiteral("NUMERO")], QStringLiteral("77"));
    EXPECT_EQ(n.itens[0][QStringLiteral("OPERACAO_ES")], QStringLiteral("SA"));

    // another branch's sale and a series kept apart stay out
    const Xml e = Le(XmlConfereNFCes(d1, d2));
    ASSERT_EQ(e.itens.size(), 1);
    EXPECT_EQ(e.itens[0][QStringLiteral("CHAVE")], QStringLiteral("E1"));
    EXPECT_EQ(e.itens[0][QStringLiteral("SERIE")], QStringLiteral("2"));
    // an entry of the list that is no series number is passed over
    tConfig::SetSeriesForaNFCe(QStringLiteral("9;2'x"));
    EXPECT_EQ(Le(XmlConfereNFCes(d1, d2)).itens.size(), 1);
    // The setting is changed through a static call and does not belong to this test's objects, so
    // it is emptied again at the end.
    tConfig::SetSeriesForaNFCe(QString());
}

TEST_F(ModuloFiscalTeste, ContabilistaEPlanoDeContas)
{
    // The accountant's data is cleaned on the way out: the CPF keeps its digits only, and the
    // e-mail is trimmed and put in lower case, while the name goes as it is.
    Config(QStringLiteral("CONTABILNOME"), QStringLiteral("MARIA CONTADORA"));
    Config(QStringLiteral("CONTABILCPF"), QStringLiteral("123.456.789-09"));
    Config(QStringLiteral("CONTABILMAIL"), QStringLiteral(" Maria@Contab.COM "));
    const Xml a = Le(XmlContabilista());
    ASSERT_EQ(a.itens.size(), 1);
    EXPECT_EQ(a.itens[0][QStringLiteral("NOME")], QStringLiteral("MARIA CONTADORA"));
    EXPECT_EQ(a.itens[0][QStringLiteral("CPF")], QStringLiteral("12345678909"));
    EXPECT_EQ(a.itens[0][QStringLiteral("EMAIL")], QStringLiteral("maria@contab.com"));

    // The first account belongs to branch 1 and shows that branch's CNPJ. The second has no
    // branch: it must still be listed, with the CNPJ blank.
    exec("INSERT INTO fisco_planocontacontabil (codigo, data, nome, tipo, natureza, nivel, contaref, codfil, operacaoref) VALUES "
         "(1, '2024-01-02 00:00:00', ' ESTOQUES ', 'A', '01', 3, '1.1.3', 1, 'CO'), (2, '2024-01-02 00:00:00', 'VENDAS', 'S', '04', 1, '', NULL, '')");
    const Xml p = Le(XmlPlanoContas());
    ASSERT_EQ(p.itens.size(), 2);
    EXPECT_EQ(p.itens[0][QStringLiteral("Nome")], QStringLiteral("ESTOQUES"));
    // The stored value has a time part; only the day is written, as dd/mm/yyyy.
    EXPECT_EQ(p.itens[0][QStringLiteral("Data")], QStringLiteral("02/01/2024"));
    EXPECT_EQ(p.itens[0][QStringLiteral("CnpjFilial")], QStringLiteral("11222333000181"));
    EXPECT_EQ(p.itens[0][QStringLiteral("CfopRef")], QStringLiteral("CO"));
    EXPECT_EQ(p.itens[1][QStringLiteral("CnpjFilial")], QString());
}

TEST_F(ModuloFiscalTeste, TelaGravaNaPastaDoPrograma)
{
    TFormFisco_ModuloFiscalExterno f;
    f.show();
    // Only the start date is filled in, so the first click must abort for want of the end date;
    // the second runs with both.
    f.edtDate1->SetData(d1);
    mensagens.limpa();
    EXPECT_THROW(f.btnOkClick(), EAbort);
    f.edtDate2->SetData(d2);
    // Cleared again so that the last message checked below comes from the successful run and not
    // from the refusal.
    mensagens.limpa();
    f.btnOkClick();
    // No folder is given on the screen: the files go to the application's own directory, unlike
    // the direct call above, which receives its destination.
    EXPECT_TRUE(QFile::exists(DiretorioAplicacao() + QStringLiteral("/XmlConfereNFCes.xml")));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Arquivos gerados em "))) << qPrintable(mensagens.ultimo());
}

} // namespace
