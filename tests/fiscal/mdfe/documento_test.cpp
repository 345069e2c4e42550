/*
 * Runs GerarMDFeXml on the fixture's manifest and checks the XML it writes against the schemas and
 * against expected values, element by element. A test first changes the rows and, where a key has
 * to be requested, plants the UniNFe answer in the return folder; this must precede the call,
 * which waits for that answer only up to the set limit. The file is then read back and parsed,
 * while the database and the messages show what was stored and reported. With a valid key already
 * stored, the exchange of files is skipped.
 */
#include "MdfeTest.h"

#include "ValidacaoXsd.h"

#include "frame/messages/Mensagens.h"

#include <QDomDocument>
#include <QFileInfo>

namespace {

QDomDocument abre(const QString &texto)
{
    // The second argument turns on namespace processing, without which namespaceURI would be
    // empty. A parse error is reported by EXPECT and the test goes on with an empty document.
    QDomDocument d;
    EXPECT_TRUE(bool(d.setContent(texto, true)));
    return d;
}

QStringList textos(const QDomDocument &d, const char *tag)
{
    // Collects from the whole document in document order, whatever the parent, so a tag used by
    // both tractor and trailer gives two entries, the tractor's first.
    QStringList r;
    const QDomNodeList l = d.elementsByTagName(QString::fromLatin1(tag));
    for (int i = 0; i < l.size(); ++i) r << l.at(i).toElement().text();
    return r;
}

// Names of the element children of the first `tag`.
QStringList filhos(const QDomDocument &d, const char *tag)
{
    QStringList r;
    // When the tag is absent, item 0 is a null node and the loop does not run, so a missing group
    // gives an empty list.
    for (QDomElement e = d.elementsByTagName(QString::fromLatin1(tag)).at(0).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        r << e.tagName();
    return r;
}

// The road modal travels as an opaque block in the manifest; it has its own schema.
QString rodo(const QString &xml)
{
    // The copy starts 6 characters in, past "<rodo>", and runs through the 7 of "</rodo>"; the new
    // opening tag supplies the namespace that the schema needs.
    const int i = xml.indexOf(QStringLiteral("<rodo>")), f = xml.indexOf(QStringLiteral("</rodo>"));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
           xml.mid(i + 6, f + 7 - i - 6);
}

} // namespace

class MdfeDocumento : public MdfeTest
{
protected:
    // Manifest 1 authorised under the stored key.
    void autoriza()
    {
        exec("UPDATE fc_mdfe SET posicao = 'A', status = 'F', mdfe_key = :k WHERE codigo = 1", {{QStringLiteral("k"), chaveMDFe()}});
    }
};

TEST_F(MdfeDocumento, ManifestoAutorizadoValidaNoEsquemaEReusaAChave)
{
    autoriza();
    // An answer waiting in the return folder must not be taken for a new key.
    grava(retorno(QStringLiteral("123-ret-gerar-chave.txt")), "CSTAT=01\r\nCHAVENFE=" + chave(58, 123, 11111111).toLatin1() + "\r\n");
    GerarMDFeXml(1, arquivo());
    const QString xml = le(arquivo());
    ASSERT_FALSE(xml.isEmpty());
    // The signature is added only for this check, because the schema requires one and the
    // generated file has none.
    EXPECT_EQ(ErrosXsd(assinado(xml, chaveMDFe()), QStringLiteral("../mdfe-3.00/mdfe_v3.00.xsd")), QString()) << xml.toStdString();
    EXPECT_EQ(ErrosXsd(rodo(xml), QStringLiteral("../mdfe-3.00/mdfeModalRodoviario_v3.00.xsd")), QString()) << rodo(xml).toStdString();
    EXPECT_FALSE(QFileInfo::exists(envio(QStringLiteral("123-gerar-chave.txt"))));
    EXPECT_EQ(texto("SELECT mdfe_key FROM fc_mdfe WHERE codigo = 1"), chaveMDFe());
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));

    const QDomDocument d = abre(xml);
    const QDomElement inf = d.documentElement().firstChildElement();
    EXPECT_EQ(d.documentElement().namespaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/mdfe"));
    EXPECT_EQ(inf.attribute(QStringLiteral("Id")), QStringLiteral("MDFe") + chaveMDFe());
    EXPECT_EQ(filhos(d, "infMDFe"), (QStringList{"ide", "emit", "infModal", "infDoc", "tot", "infAdic"}));
    // cMDF is the eight-digit numeric code of the key, just before the check digit, so it must
    // agree with the Id.
    EXPECT_EQ(textos(d, "cMDF"), QStringList{"87654321"});
    EXPECT_EQ(textos(d, "cDV"), QStringList{chaveMDFe().right(1)});
    EXPECT_EQ(textos(d, "cUF"), QStringList{"42"});
    EXPECT_EQ(textos(d, "tpAmb"), QStringList{"2"});
    EXPECT_EQ(textos(d, "UFIni"), QStringList{"SC"});
    EXPECT_EQ(textos(d, "UFFim"), QStringList{"PR"});
    EXPECT_EQ(textos(d, "xNome").first(), QStringLiteral("ORVAN DISTRIBUIDORA LTDA"));
    EXPECT_EQ(textos(d, "CNPJ"), QStringList{"12345678000195"});

    // three drivers between the tare and the wheel type; body types one lower
    EXPECT_EQ(filhos(d, "veicTracao"),
              (QStringList{"cInt", "placa", "tara", "condutor", "condutor", "condutor", "tpRod", "tpCar", "UF"}));
    EXPECT_EQ(textos(d, "CPF"), (QStringList{"11144477735", "52998224725", "39053344705"}));
    EXPECT_EQ(textos(d, "tpCar"), (QStringList{"01", "02"}));
    EXPECT_EQ(textos(d, "tara"), (QStringList{"12000", "5000"}));
    EXPECT_EQ(textos(d, "capKG"), QStringList{"25000"});

    // the typed-key city first, then the notes' city
    EXPECT_EQ(textos(d, "xMunDescarga"), (QStringList{"JOINVILLE", "CURITIBA"}));
    EXPECT_EQ(textos(d, "chNFe"), (QStringList{chaveNFe(3), chaveNFe(1), chaveNFe(2)}));

    // totals from the notes themselves
    EXPECT_EQ(textos(d, "qNFe"), QStringList{"2"});
    EXPECT_EQ(textos(d, "vCarga"), QStringList{"350.50"});
    EXPECT_EQ(textos(d, "qCarga"), QStringList{"30.5000"});
    EXPECT_EQ(filhos(d, "infAdic"), QStringList{"infCpl"});
}

TEST_F(MdfeDocumento, ManifestoNovoPedeAChaveAoUniNFeEGuarda)
{
    // the key an authorised manifest keeps must be valid; a broken one is asked for again
    exec("UPDATE fc_mdfe SET mdfe_key = '4226' WHERE codigo = 1");
    grava(retorno(QStringLiteral("123-ret-gerar-chave.txt")), "CSTAT=01\r\nCHAVENFE=" + chaveMDFe().toLatin1() + "\r\n");
    GerarMDFeXml(1, arquivo());
    // The stored '4226' is far short of 44 digits, so it counts as no key and a request goes out.
    // AAMM comes as 2612 from the issue date, 30 December 2026.
    EXPECT_EQ(le(envio(QStringLiteral("123-gerar-chave.txt"))),
              QStringLiteral("UF|42\r\nnNF|123\r\nmod|58\r\nserie|1\r\nAAMM|2612\r\nCNPJ|12345678000195\r\n"));
    // The answer is removed once read; left behind, it could be taken for the reply to a later
    // request with the same number.
    EXPECT_FALSE(QFileInfo::exists(retorno(QStringLiteral("123-ret-gerar-chave.txt"))));
    EXPECT_EQ(texto("SELECT mdfe_key FROM fc_mdfe WHERE codigo = 1"), chaveMDFe());
    EXPECT_EQ(ChaveMDFeAtual(), chaveMDFe());
    const QDomDocument d = abre(le(arquivo()));
    EXPECT_EQ(d.documentElement().firstChildElement().attribute(QStringLiteral("Id")), QStringLiteral("MDFe") + chaveMDFe());
}

TEST_F(MdfeDocumento, FalhaNaChaveMostraARespostaENaoGuardaNada)
{
    grava(retorno(QStringLiteral("123-ret-gerar-chave.err")), "CSTAT=99\r\nXMOTIVO=Certificado vencido\r\n");
    // A refused key does not stop the generation: the file is still written, with an Id of just
    // the prefix and an empty cMDF, and the reason is shown to the user.
    GerarMDFeXml(1, arquivo());
    EXPECT_TRUE(mostrou(QStringLiteral("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\nCSTAT=99\nXMOTIVO=Certificado vencido\n")));
    EXPECT_EQ(texto("SELECT mdfe_key FROM fc_mdfe WHERE codigo = 1"), QString());
    const QDomDocument d = abre(le(arquivo()));
    EXPECT_EQ(d.documentElement().firstChildElement().attribute(QStringLiteral("Id")), QStringLiteral("MDFe"));
    EXPECT_EQ(textos(d, "cMDF"), QStringList{QString()});
}

TEST_F(MdfeDocumento, UniNFeSemRespostaDesisteComAviso)
{
    // No answer is planted, so the call runs into the limit; the shorter wait keeps the test
    // quick.
    SetEsperaMaximaNFe(200);
    GerarMDFeXml(1, arquivo());
    EXPECT_TRUE(mostrou(QStringLiteral("O UniNFe não respondeu")));
    EXPECT_EQ(texto("SELECT mdfe_key FROM fc_mdfe WHERE codigo = 1"), QString());
}

TEST_F(MdfeDocumento, ModeloDiferenteDe58NaoGeraArquivo)
{
    // With a valid key stored, no key exchange is due, so the refusal comes from the model alone.
    autoriza();
    exec("UPDATE fc_mdfe SET modelo = '55' WHERE codigo = 1");
    EXPECT_ANY_THROW(GerarMDFeXml(1, arquivo()));
    EXPECT_TRUE(mostrou(QStringLiteral("Nota fiscal informada não é de modelo 58 (NF-e).")));
    EXPECT_FALSE(QFileInfo::exists(arquivo()));
}

TEST_F(MdfeDocumento, VariantesDosGrupos)
{
    autoriza();
    exec("DELETE FROM fc_mdfe_localcarregamentos");
    exec("UPDATE veiculotransporte SET placareboque = NULL");
    exec("UPDATE fc_mdfe SET obsc = NULL, obsf = ' Regime especial 123 ', qtnf = 5, valortotal = 1000, pesobruto = 42.5");
    // The recipient is client 22, who has no city.
    exec("INSERT INTO fc_nf (codigo, resp, nfe_key, totnf, pesob) VALUES (102, 22, '" "42261212345678000195550010000000031100000031" "', 1, 1)");
    exec("INSERT INTO fc_mdfe_nfs (codmdfe, codnf) VALUES (1, 102)");
    GerarMDFeXml(1, arquivo());
    const QDomDocument d = abre(le(arquivo()));
    // Without a loading city the element is still written, but empty.
    EXPECT_EQ(textos(d, "UFIni"), QStringList{QString()});
    EXPECT_TRUE(textos(d, "infMunCarrega").isEmpty());
    EXPECT_TRUE(textos(d, "veicReboque").isEmpty());
    EXPECT_EQ(filhos(d, "infAdic"), QStringList{"infAdFisco"});
    EXPECT_EQ(textos(d, "infAdFisco"), QStringList{"Regime especial 123"});
    // the note whose recipient has no city goes under no unloading city
    EXPECT_EQ(textos(d, "chNFe"), (QStringList{chaveNFe(3), chaveNFe(1), chaveNFe(2)}));
    // totals typed on the manifest win over the notes
    EXPECT_EQ(textos(d, "qNFe"), QStringList{"5"});
    EXPECT_EQ(textos(d, "vCarga"), QStringList{"1000.00"});
    EXPECT_EQ(textos(d, "qCarga"), QStringList{"42.5000"});

    // Second variant: with observations, notes, typed keys and vehicle all gone, their groups are
    // left out entirely, while ide, emit and tot remain.
    exec("UPDATE fc_mdfe SET obsf = NULL");
    exec("DELETE FROM fc_mdfe_nfs");
    exec("DELETE FROM fc_mdfe_local_chavemanual");
    exec("DELETE FROM veiculotransporte");
    GerarMDFeXml(1, arquivo());
    EXPECT_EQ(filhos(abre(le(arquivo())), "infMDFe"), (QStringList{"ide", "emit", "tot"}));
}

TEST(MdfeChave, DigitoVerificadorECarroceria)
{
    const QString base = QStringLiteral("4226121234567800019558001000000123187654321");
    int dv = 0;
    ASSERT_TRUE(nfe::DigitoChaveNFe(dv, base));
    EXPECT_TRUE(ChaveMDFeValida(base + QString::number(dv)));
    // The remainder by 10 keeps the wrong digit a single digit, 9 turning into 0, so the key is
    // refused for its value and not for its length.
    EXPECT_FALSE(ChaveMDFeValida(base + QString::number((dv + 1) % 10)));
    EXPECT_FALSE(ChaveMDFeValida(base));
    EXPECT_FALSE(ChaveMDFeValida(QString(base).replace(0, 1, QLatin1Char('X')) + QString::number(dv)));
    // Codes 02 to 06 drop by one, as the samples 02, 03 and 06 show, after blanks are trimmed; 07
    // and the empty text come back unchanged.
    const QList<QPair<QString, QString>> casos = {{"01", "00"}, {"02", "01"}, {"06", "05"}, {" 03 ", "02"}, {"07", "07"}, {"", ""}};
    for (const auto &[armazenado, layout] : casos) EXPECT_EQ(TipoCarroceriaMDFe(armazenado), layout) << armazenado.toStdString();
}
