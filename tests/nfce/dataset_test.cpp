// The part data sets over a small dictionary of their own: loading, lookups,
// records and links, the record check and the rendering into XML text.
#include "nfce/component/nfcNFCeDataSet.h"
#include "nfce/component/nfcNFCeException.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;

namespace {

// Each child of the root is one part: its first child lists the fields, its second the link to a
// master. Part A gathers the rendering and checking cases, D and DET form a master and its detail,
// and Misto has a name that is not all capitals. Field order and part order both matter to the
// tests below, which index the parts and count the fields.
const char *const kDicionario = R"(<?xml version="1.0" encoding="UTF-8"?>
<raiz>
  <A>
    <campos>
      <campo nome="handle" tamanho="10" visible="n"/>
      <campo nome="x_A01" tamanho="10" visible="s" tpnode="elemento" tagvazia="s"/>
      <campo nome="y_A02" tamanho="10" visible="s" tagvazia="s"/>
      <campo nome="semtraco" tamanho="5" visible="s" tpnode="elemento"/>
      <campo nome="req_A03" tamanho="5" visible="s" tpnode="elemento" requerido="s" display="Obrigatório" dica="preencha"/>
      <campo nome="oculto_A04" tamanho="5" visible="n" tpnode="elemento"/>
      <campo nome="cod_A05" tamanho="2" visible="s" tpnode="elemento" enum="01,02,AB" display="Código" dica="01 ou 02"/>
      <campo nome="maius_A06" tamanho="5" visible="S" tpnode="elemento" requerido="S"/>
    </campos>
    <ligacao/>
  </A>
  <D>
    <campos>
      <campo nome="handle" tamanho="10" visible="n"/>
      <campo nome="a_D01" tamanho="10" visible="s" tpnode="elemento"/>
      <campo nome="b_D02" tamanho="10" visible="s" tpnode="elemento"/>
    </campos>
    <ligacao/>
  </D>
  <DET>
    <campos>
      <campo nome="handle" tamanho="10" visible="n"/>
      <campo nome="mestre" tamanho="10" visible="n"/>
      <campo nome="v_X01" tamanho="10" visible="s" tpnode="elemento"/>
    </campos>
    <ligacao mastersource="D" masterfield="handle" keyfield="mestre"/>
  </DET>
  <YA01>
    <campos><campo nome="handle" tamanho="10" visible="n"/></campos>
    <ligacao/>
  </YA01>
  <Misto>
    <campos><campo nome="handle" tamanho="10" visible="n"/><campo nome="m_M01" tamanho="3" visible="s"/></campos>
    <ligacao/>
  </Misto>
</raiz>
)";

// Each test gets a fresh folder and a newly loaded dictionary, so values and handle counters never
// carry over from one test to the next.
class DataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(pasta.isValid());
        arquivo = Escreve(QStringLiteral("dic.xml"), QString::fromUtf8(kDicionario));
        // The log folder is set before the load because a failed load already writes a line there.
        ds.DiretorioLogErro = pasta.path();
        ds.SetXMLDicionario(arquivo);
        // The part is declared as "A" and asked for as "a": the lookup does not depend on the case
        // of the argument.
        a = ds.Parte(QStringLiteral("a"));
    }
    // Writes the text as UTF-8 and returns the full path. Opening with WriteOnly truncates, so a
    // name can be used again for new content. The QFile destructor closes the file on return, so
    // the text is on disk before the caller loads it.
    QString Escreve(const QString &nome, const QString &texto)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return caminho;
    }
    // The lookup runs over the whole dictionary, not just part A. A name that several parts share,
    // such as "handle", resolves to the first of them, so only names unique to one part should be
    // used here.
    void Define(const char *campo, const QString &valor) { ds.ObterCampo(QLatin1String(campo))->SetAsString(valor); }
    QString Xml(const char *campo) { return ds.CampoXml(ds.ObterCampo(QLatin1String(campo))); }

    // Declared before the data set, so the folder is deleted only after ds has been destroyed.
    QTemporaryDir pasta;
    QString arquivo;
    TnfcXMLDataSetNFCe ds;
    // A pointer obtained from ds; the tests use it but never delete it.
    TXmlDataSetNFCe *a = nullptr;
};

} // namespace

TEST_F(DataSetTest, DicionarioDefineCamposEFlags)
{
    ASSERT_EQ(ds.ListDataSets().size(), 5u);
    // Parts keep the order of the dictionary, so index 2 is the third one.
    EXPECT_EQ(ds.ListDataSets()[2]->Name(), QStringLiteral("DET"));
    EXPECT_EQ(a->Fields().size(), 8u);
    const TXmlFieldNFCe *req = ds.ObterCampo(QStringLiteral("REQ_a03"));
    // The component name is the part name followed by the field name: "A" and "req_A03" give
    // "Areq_A03". It keeps the dictionary's spelling even though the lookup used another case.
    EXPECT_EQ(req->ComponentName(), QStringLiteral("Areq_A03"));
    EXPECT_TRUE(req->Required);
    EXPECT_EQ(req->Size(), 5);
    EXPECT_EQ(req->DisplayLabel, QStringLiteral("Obrigatório"));
    // Only the lower-case "s" sets a flag.
    EXPECT_FALSE(ds.ObterCampo(QStringLiteral("maius_A06"))->Visible);
    EXPECT_FALSE(ds.ObterCampo(QStringLiteral("maius_A06"))->Required);
    EXPECT_EQ(ds.ObterCampo(QStringLiteral("cod_A05"))->Enum, (QStringList{"01", "02", "AB"}));
    const TXmlDataSetNFCe *det = ds.Parte(QStringLiteral("det"));
    // The link's mastersource ends up in NomeMestre and its keyfield in CampoChave.
    EXPECT_EQ(det->NomeMestre, QStringLiteral("D"));
    EXPECT_EQ(det->CampoChave, QStringLiteral("mestre"));
}

TEST_F(DataSetTest, CampoXmlDeCadaForma)
{
    // One open record serves the whole table. Each case sets its field just before rendering it,
    // so the cases do not depend on their order.
    a->Append();
    struct Caso
    {
        const char *campo;
        QString valor;
        QString esperado;
    } casos[] = {
        {"x_A01", QStringLiteral("null"), QString()},                    // NULL writes nothing, even with an empty tag
        {"x_A01", QStringLiteral("NULL"), QString()},
        {"x_A01", QString(), QStringLiteral("<x></x>")},                  // empty element with TagVazia
        {"y_A02", QString(), QStringLiteral("y=\"\"")},                   // an attribute otherwise
        {"semtraco", QStringLiteral("7"), QStringLiteral("<semtraco>7</semtraco>")},
        {"semtraco", QStringLiteral("   "), QStringLiteral("<semtraco>   </semtraco>")},
        {"semtraco", QString(), QString()},                               // empty without TagVazia
        {"oculto_A04", QStringLiteral("1"), QString()},                   // not visible
        {"x_A01", QStringLiteral("A & B <C>"), QStringLiteral("<x>A &amp; B &lt;C&gt;</x>")},
        {"y_A02", QStringLiteral("a\"b&"), QStringLiteral("y=\"a&quot;b&amp;\"")},
        {"x_A01", QStringLiteral("12345678901234"), QStringLiteral("<x>1234567890</x>")}, // cut to the size
    };
    // The element or attribute name is the field name without its suffix, so x_A01 gives "x",
    // while semtraco has none and is used whole. The size limits the raw text, not the escaped
    // one: "A & B <C>" has 9 characters, fits in 10 and comes out uncut although its escaped form
    // is longer.
    for (const Caso &c : casos) {
        Define(c.campo, c.valor);
        EXPECT_EQ(Xml(c.campo), c.esperado) << c.campo << " " << c.valor.toStdString();
    }
}

TEST_F(DataSetTest, ConferenciaDoRegistro)
{
    a->Append();
    Define("x_A01", QStringLiteral("1"));
    // Blanks do not satisfy a required field, although the rendering above writes them out as
    // content.
    Define("req_A03", QStringLiteral("   "));
    try {
        a->Post();
        FAIL() << "um campo obrigatório em branco foi aceito";
    } catch (const EnfcDataSetException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O Campo [req_A03] referente a [Obrigatório] deve ser preenchido.\r\nDica: preencha"));
    }
    // The record stays open with what was entered.
    EXPECT_EQ(a->State(), dsInsert);
    EXPECT_EQ(ds.ObterCampo(QStringLiteral("x_A01"))->AsString(), QStringLiteral("1"));

    // With the required field filled, the next Post gets as far as the check against the list of
    // accepted values.
    Define("req_A03", QStringLiteral("ok"));
    Define("cod_A05", QStringLiteral("03"));
    try {
        a->Post();
        FAIL() << "valor fora da lista aceito";
    } catch (const EnfcDataSetException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Conteúdo 03 é inválido para o campo cod_A05 [Código].\r\nDica: 01 ou 02"));
    }
    // The list holds "AB", so this also shows that the comparison ignores case.
    Define("cod_A05", QStringLiteral("ab"));
    // maius_A06 is still empty here. Its requerido is a capital "S", which does not make it
    // required, so it does not stop the Post.
    a->Post();
    EXPECT_EQ(a->State(), dsBrowse);
    // The two refused attempts left nothing behind: one Append gives one record.
    EXPECT_EQ(a->RecordCount(), 1);
}

TEST_F(DataSetTest, GrupoEModelo)
{
    TXmlDataSetNFCe *d = ds.Parte(QStringLiteral("D"));
    // The group tag wraps only the expansion of the whole part with "*"; the single fields
    // requested further down come out without it.
    d->TagGrupo = QStringLiteral("grp");
    d->Append();
    EXPECT_EQ(ds.ExpandirModelo(QStringLiteral("@d(*)")), QString()); // no visible value: no group tag either
    Define("b_D02", QStringLiteral("9"));
    EXPECT_EQ(ds.ExpandirModelo(QStringLiteral("@d(*)")), QStringLiteral("<grp><b>9</b></grp>"));
    // Field names in a template match in any case. The unknown "falta" expands to nothing instead
    // of raising an error, unlike ObterCampo.
    EXPECT_EQ(ds.ExpandirModelo(QStringLiteral("<t>@d(b_D02)@d(B_d02)@d(falta)</t>")),
              QStringLiteral("<t><b>9</b><b>9</b></t>"));
    // Fields are written in a list without the group tag; the empty a_D01 and the unknown name are
    // skipped.
    EXPECT_EQ(ds.CamposXml(d, {"a_D01", "b_D02", "nenhum"}), QStringLiteral("<b>9</b>"));
}

TEST_F(DataSetTest, PartesECamposPorNome)
{
    EXPECT_EQ(ds.Parte(QStringLiteral("ya01"))->Name(), QStringLiteral("YA01"));
    // A part named in mixed case can never be found.
    try {
        // The argument is turned into capitals before the comparison, as the message shows, and
        // "MISTO" does not equal the declared "Misto".
        ds.Parte(QStringLiteral("Misto"));
        FAIL();
    } catch (const EnfcDataSetException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parte MISTO não encontrada."));
    }
    // Its fields are still found by name.
    EXPECT_EQ(ds.ObterCampo(QStringLiteral("M_m01"))->DataSet()->Name(), QStringLiteral("Misto"));
    try {
        ds.ObterCampo(QStringLiteral("zz_Z99"));
        FAIL();
    } catch (const EnfcDataSetFieldNotFoundException &e) {
        // The field message repeats the name as it was asked for, while the part message shows it
        // in capitals.
        EXPECT_EQ(e.Message(), QStringLiteral("Campo zz_Z99 não encontrado"));
    }
}

TEST_F(DataSetTest, RegistrosDetalhesEHandles)
{
    // Ties DET to D as the dictionary declares: the detail's "mestre" holds the master's "handle".
    ds.LigarMestreDetalhe(1);
    TXmlDataSetNFCe *d = ds.Parte(QStringLiteral("D"));
    TXmlDataSetNFCe *det = ds.Parte(QStringLiteral("DET"));
    // The first master gets one detail and the second gets two, so the counts below tell the two
    // filters apart.
    for (int mestre = 0; mestre < 2; ++mestre) {
        ds.IniciarParte(QStringLiteral("D"));
        Define("a_D01", QString::number(mestre));
        ds.GravarParte(QStringLiteral("D"));
        for (int i = 0; i < mestre + 1; ++i) {
            ds.IniciarParte(QStringLiteral("DET"));
            // A pending record holding only its handle and key is dropped.
            ds.IniciarParte(QStringLiteral("DET"));
            // Only the second of the two records started receives a value, so it is the one
            // GravarParte keeps.
            Define("v_X01", QStringLiteral("%1.%2").arg(mestre).arg(i));
            ds.GravarParte(QStringLiteral("DET"));
        }
    }
    // The detail shows only the records of the master's current one.
    d->First();
    EXPECT_EQ(det->RecordCount(), 1);
    // Moving the master is enough to change what the detail shows; the detail itself is not
    // touched.
    d->Next();
    EXPECT_EQ(det->RecordCount(), 2);
    QStringList vistos;
    for (det->First(); !det->Eof(); det->Next())
        vistos << det->FindField(QStringLiteral("v_X01"))->AsString() + QLatin1Char('/') +
                      det->FindField(QStringLiteral("handle"))->AsString();
    // Handles 2, 4 and 6: each dropped record used one.
    EXPECT_EQ(vistos, (QStringList{"1.0/4", "1.1/6"}));

    // A second note continues the numbering.
    ds.LimparPartes();
    EXPECT_TRUE(det->IsEmpty());
    EXPECT_TRUE(d->IsEmpty());
    ds.IniciarParte(QStringLiteral("D"));
    // The dictionary-wide lookup stops at part A, the first with a "handle". That is why D's own
    // handle is read through FindField on the part.
    EXPECT_EQ(ds.ObterCampo(QStringLiteral("handle"))->DataSet()->Name(), QStringLiteral("A"));
    // The two masters took handles 1 and 2, and clearing the records did not reset the counter.
    EXPECT_EQ(d->FindField(QStringLiteral("handle"))->AsString(), QStringLiteral("3"));
    // With false the call gives the last handle used by DET, 6, rather than a new one.
    EXPECT_EQ(ds.ProximoHandle(det, false), 6);
}

TEST_F(DataSetTest, DicionarioComDefeito)
{
    struct Caso
    {
        QString texto;
        const char *mensagem;
    } casos[] = {
        {QStringLiteral("<r><A><campos/></A></r>"), "Erro no arquivo %1 ."}, // no second child
        {QStringLiteral("<r><A><campos/><l/></r>"), "Erro no arquivo %1 ."}, // not well formed
    };
    for (const Caso &c : casos) {
        // Both cases share one file name, since Escreve replaces the earlier content.
        const QString caminho = Escreve(QStringLiteral("ruim.xml"), c.texto);
        // A separate object is used for each bad file, so a failed load cannot affect the next
        // case or the fixture's own data set.
        TnfcXMLDataSetNFCe outro;
        outro.DiretorioLogErro = pasta.path();
        try {
            outro.SetXMLDicionario(caminho);
            FAIL() << c.texto.toStdString();
        } catch (const EnfcDataSetLoadTemplateException &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.mensagem).arg(caminho));
        }
    }
    TnfcXMLDataSetNFCe outro;
    outro.DiretorioLogErro = pasta.path();
    const QString falta = pasta.filePath(QStringLiteral("falta.xml"));
    try {
        // A missing file has its own exception type and message, distinct from a file that exists
        // but cannot be used.
        outro.SetXMLDicionario(falta);
        FAIL();
    } catch (const EnfcDataSetFileNotFoundException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo:  %1 não encontrado.").arg(falta));
    }
    // Both belong to the data-set branch: each left its line in its log.
    QFile log(pasta.filePath(QStringLiteral("nfceDataSets_exception.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Two bad dictionaries and one missing file make three lines. The fixture's data set logs to
    // the same folder but loads without error, so it adds none.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QLatin1Char('\n')), 3);
}
