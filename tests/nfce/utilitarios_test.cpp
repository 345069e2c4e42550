// Dates, folders, XML text helpers, settings classes and the text, digest
// and compression layer under them.
#include "ExcecaoTeste.h"
#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeType.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfc;

TEST(Datas, MascarasEConversoes)
{
    // In the mask, # takes one digit and characters such as "-", "T" and ":" stand for themselves.
    EXPECT_TRUE(ConfereMascara(QStringLiteral("2024-06-15T10:00:00"), QStringLiteral("####-##-##T##:##:##")));
    EXPECT_TRUE(EhDataHoraXml(QStringLiteral("2024-06-15T10:00:00-03:00")));
    // Differs from the accepted text above only in the sign of the offset, so a zone east of
    // Greenwich such as +03:00 is refused.
    EXPECT_FALSE(EhDataHoraXml(QStringLiteral("2024-06-15T10:00:00+03:00")));
    // "aZ1" fits the mask and "Az1" does not, so letter case counts for the & and @ pair.
    EXPECT_TRUE(ConfereMascara(QStringLiteral("aZ1"), QStringLiteral("&@#")));
    EXPECT_FALSE(ConfereMascara(QStringLiteral("Az1"), QStringLiteral("&@#")));
    // Blank text counts as valid: a date left empty is not an error at this level.
    EXPECT_TRUE(DataHoraValida(QStringLiteral("   ")));
    EXPECT_TRUE(DataHoraValida(QStringLiteral("15/06/2024 10:20:30")));
    // The shape is right but February has no day 31, so the check goes through the calendar and
    // not just the mask.
    EXPECT_FALSE(DataHoraValida(QStringLiteral("31/02/2024")));

    // Text already in XML form comes back untouched, offset included. The Brazilian form is
    // reordered and gets no offset, so 15/06/2024 10:20:30 becomes 19 characters.
    EXPECT_EQ(FormatarDataHoraXml(QStringLiteral("2024-06-15T10:00:00-03:00")), QStringLiteral("2024-06-15T10:00:00-03:00"));
    EXPECT_EQ(FormatarDataHoraXml(QStringLiteral("15/06/2024 10:20:30")), QStringLiteral("2024-06-15T10:20:30"));
    // An empty input stands for the current time. The clock cannot be fixed here, so the test
    // checks the length (10 for the date, 1 for "T", 8 for the time) and allows five seconds
    // between the two clock readings.
    const QString agora = FormatarDataHoraXml(QString());
    EXPECT_EQ(agora.size(), 19);
    EXPECT_LE(qAbs(QDateTime::fromString(agora, Qt::ISODate).secsTo(QDateTime::currentDateTime())), 5);

    // An empty third column marks a row that must convert; otherwise it holds the exact message
    // expected. "2024-6-15" is one character short and fails as a whole date, while a letter
    // inside a full-length text is reported against its own part, year or month.
    struct { const char *entrada, *saida, *erro; } br[] = {
        {"2024-06-15", "15/06/2024", ""},
        {"2024-06-15T10:20:30-03:00", "15/06/2024 10:20:30", ""},
        {"  ", "", ""},
        {"2024-6-15", "", "Erro na conversão de datas: data inválida"},
        {"20X4-06-15", "", "Erro na conversão de datas: ano inválido"},
        {"2024-0X-15", "", "Erro na conversão de datas: mês inválido"},
    };
    // The messages carry accents and are read as UTF-8; the dates are plain ASCII, so Latin-1
    // reads them correctly.
    for (const auto &c : br) {
        if (*c.erro)
            EXPECT_EQ(MensagemDe([&] { XmlParaDataBr(QString::fromLatin1(c.entrada)); }), QString::fromUtf8(c.erro));
        else
            EXPECT_EQ(XmlParaDataBr(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.saida));
    }

    // The time is read from a text that ends in an offset. The same text without "-03:00" is
    // refused as a whole.
    EXPECT_EQ(XmlParaHora(QStringLiteral("2024-06-15T10:20:30-03:00")), QStringLiteral("10:20:30"));
    EXPECT_EQ(MensagemDe([] { XmlParaHora(QStringLiteral("2024-06-15T10:20:30")); }),
              QStringLiteral("Erro na conversão de horas: hora inválida"));
    // This message has a capital "Hora" and the one for a malformed text a small "hora". The
    // letter case is all that tells a bad hour field from a bad text, and the comparison is exact.
    EXPECT_EQ(MensagemDe([] { XmlParaHora(QStringLiteral("2024-06-15TXX:20:30-03:00")); }),
              QStringLiteral("Erro na conversão de horas: Hora inválida"));
    EXPECT_EQ(MensagemDe([] { XmlParaHora(QStringLiteral("2024-06-15T10:X0:30-03:00")); }),
              QStringLiteral("Erro na conversão de horas: minuto inválido"));

    // 2024 is a leap year and 2023 is not, so the same day and month pass in one and fail in the
    // other.
    EXPECT_EQ(XmlParaData(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    EXPECT_EQ(MensagemDe([] { XmlParaData(QStringLiteral("2023-02-29")); }),
              QStringLiteral("Erro na conversão de datas: data inválida"));
    // Each part needs its full width: a one-digit day and a three-digit year are refused with a
    // message naming that part.
    EXPECT_EQ(MensagemDe([] { DiaDaData(QStringLiteral("2024-06-1")); }),
              QStringLiteral("Erro na conversão de datas: dia inválido"));
    EXPECT_EQ(MensagemDe([] { AnoDaData(QStringLiteral("202")); }),
              QStringLiteral("Erro na conversão de datas: ano inválido"));

    // The limit itself is inside the tolerance: 11.00 - 10.00 = 1.00 passes and 1.01 does not.
    EXPECT_TRUE(DentroDaTolerancia(10.99L, 10.00L, 1.00L));
    EXPECT_TRUE(DentroDaTolerancia(11.00L, 10.00L, 1.00L));
    EXPECT_FALSE(DentroDaTolerancia(11.01L, 10.00L, 1.00L));
}

TEST(Pastas, CaminhosDoPrograma)
{
    // The base folder ends in exactly one slash, so relative paths can be appended to it directly,
    // as the template check below does.
    const QString base = DiretorioAplicacao();
    EXPECT_TRUE(base.endsWith(QLatin1Char('/')));
    EXPECT_EQ(base, QDir(QCoreApplication::applicationDirPath()).path() + QLatin1Char('/'));

    // The argument is changed in place. Everything from the version folder on is cut, with
    // backslashes as separators and "vm60" in small letters, and one closing slash is left. A path
    // without a version folder only gains the slash.
    QString p = QStringLiteral("/opt/orvan/Templates\\vm60\\Conversor\\NFCeDataSets.xml");
    RemoverPastaVersao(p);
    EXPECT_EQ(p, QStringLiteral("/opt/orvan/Templates/"));
    p = QStringLiteral("/opt/orvan/Templates");
    RemoverPastaVersao(p);
    EXPECT_EQ(p, QStringLiteral("/opt/orvan/Templates/"));

    QTemporaryDir pasta;
    EXPECT_EQ(ResolverCaminho(pasta.path()), pasta.path() + QLatin1Char('/'));
    // Backslashes become slashes and a relative path is placed under the program folder. An empty
    // path stays empty, so "not configured" is not turned into the program folder.
    EXPECT_EQ(CaminhoAbsoluto(QStringLiteral("Templates\\Vm60\\Danfce\\retrato.rtm")),
              base + QStringLiteral("Templates/Vm60/Danfce/retrato.rtm"));
    EXPECT_EQ(CaminhoAbsoluto(QString()), QString());
    EXPECT_TRUE(DiretorioExiste(pasta.path()));
    EXPECT_FALSE(DiretorioExiste(pasta.filePath(QStringLiteral("nao"))));
    // QDir reads an empty path as the working directory, so the empty case is pinned to false
    // separately.
    EXPECT_FALSE(DiretorioExiste(QString()));
}

TEST(TextoXml, BuscaPorTexto)
{
    const QString resposta = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<cStat>104</cStat><protNFe><infProt><cStat>100</cStat><digVal>abc</digVal></infProt></protNFe></retEnviNFe>");
    // The reply holds two cStat elements: 104 for the batch and 100 for the note. Without a group
    // name the first in the text wins; the third argument narrows the search to infProt, which
    // gives the note's own status.
    EXPECT_EQ(ExtrairValorTag(QStringLiteral("cStat"), resposta), QStringLiteral("104"));
    EXPECT_EQ(ExtrairValorTag(QStringLiteral("cStat"), resposta, QStringLiteral("infProt")), QStringLiteral("100"));
    EXPECT_EQ(ExtrairTag(QStringLiteral("retEnviNFe"), resposta), QString());   // written with attributes
    EXPECT_EQ(ExtrairTag(QStringLiteral("xMotivo"), resposta), QString());
    // The search wants the bare "<cStat>", so an opening tag with an attribute is not found, and
    // the result is the same empty string as for a missing tag.
    EXPECT_EQ(ExtrairTag(QStringLiteral("cStat"), QStringLiteral("<cStat x=\"1\">100</cStat>")), QString());

    // The line break after the declaration has to go with it, or the text would not start with the
    // root tag. With the namespace removed as well, the root tag is left without attributes.
    const QString limpo = RemoverNamespaceNFe(RemoverDeclaracaoXml(resposta));
    EXPECT_TRUE(limpo.startsWith(QStringLiteral("<retEnviNFe><cStat>"))) << limpo.toStdString();
    // The sample leaves its tags open, so this check must work on text that is not well-formed.
    // The xmldsig namespace is part of what it looks for: a bare Signature tag does not count.
    EXPECT_TRUE(PossuiAssinatura(QStringLiteral("<NFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_FALSE(PossuiAssinatura(QStringLiteral("<NFe><Signature>")));
}

TEST(TextoXml, ConsultasPorXPath)
{
    // The batch has one note with a 44-digit key, a recipient and a digest, then a minimal second
    // note whose Id is "NFe0". Counts and indexes can be told apart by these Ids.
    const QString chave = QStringLiteral("35240612345678000195650010000001231000045672");
    const QString lote = QStringLiteral(
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe") + chave +
        QStringLiteral("\" versao=\"4.00\"><dest><xNome>A|B</xNome></dest></infNFe>"
                       "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference>"
                       "<DigestValue>abc=</DigestValue></Reference></SignedInfo></Signature></NFe>"
                       "<NFe><infNFe Id=\"NFe0\" versao=\"4.00\"/></NFe></enviNFe>");
    // The flag decides whether the "NFe" prefix stays on the Id. With two notes in the batch, the
    // first one's Id is returned.
    EXPECT_EQ(ChaveDoInfNFe(lote, false), chave);
    EXPECT_EQ(ChaveDoInfNFe(lote, true), QStringLiteral("NFe") + chave);
    EXPECT_EQ(IdDoXml(lote), QStringLiteral("NFe") + chave);
    EXPECT_EQ(ContarInfNFe(lote, true), 2);
    EXPECT_EQ(ContarInfNFe(lote, false), 2);
    // the prefixed query finds only elements of the NF-e namespace
    EXPECT_EQ(ContarInfNFe(QStringLiteral("<NFe><infNFe Id=\"NFe1\"/></NFe>"), true), 0);
    // Without the prefix, the same note that has no namespace is counted.
    EXPECT_EQ(ContarInfNFe(QStringLiteral("<NFe><infNFe Id=\"NFe1\"/></NFe>"), false), 1);
    // Indexes start at zero: 1 is the second note, and 2 is past the end and gives an empty
    // string.
    EXPECT_TRUE(ObterNoNFe(1, lote, false, true).contains(QStringLiteral("Id=\"NFe0\"")));
    EXPECT_EQ(ObterNoNFe(2, lote, false, true), QString());
    // Index 0 is in range, so it is the third argument, true here, that leaves the result empty.
    EXPECT_EQ(ObterNoNFe(0, lote, true, true), QString());
    EXPECT_TRUE(XmlRaiz(lote).startsWith(QStringLiteral("<enviNFe")));

    // With the last flag set, each delimiter inside the text becomes a carriage return reference:
    // "A|B" turns into "A&#xD;B". With it clear the text is left alone. The namespace inherited
    // from the batch is not written on the extracted group.
    const QString grupo = ExtrairGrupoXml(QStringLiteral("dest"), lote, QStringLiteral("|"), true);
    EXPECT_EQ(grupo, QStringLiteral("<dest><xNome>A&#xD;B</xNome></dest>"));
    EXPECT_EQ(ExtrairGrupoXml(QStringLiteral("dest"), lote, QStringLiteral("|"), false), QStringLiteral("<dest><xNome>A|B</xNome></dest>"));
    EXPECT_EQ(ExtrairGrupoXml(QStringLiteral("emit"), lote, QStringLiteral("|"), true), QString());

    // The digest inside the signed note is compared with the digVal of the protocol, and one
    // differing character, "abd=" for "abc=", is enough to fail.
    EXPECT_TRUE(ConfereDigestValue(lote, QStringLiteral("<infProt><digVal>abc=</digVal></infProt>")));
    EXPECT_FALSE(ConfereDigestValue(lote, QStringLiteral("<infProt><digVal>abd=</digVal></infProt>")));

    const QString eventos = QStringLiteral(
        "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento><infEvento Id=\"ID1\"/></evento>"
        "<evento><infEvento Id=\"ID2\"/></evento></envEvento>");
    EXPECT_EQ(ContarInfEvento(eventos), 2);
    EXPECT_TRUE(ObterInfEvento(1, eventos).contains(QStringLiteral("ID2")));
    // Text that is not XML gives zero or an empty string, not an exception.
    EXPECT_EQ(ContarInfEvento(QStringLiteral("não é xml")), 0);
    EXPECT_EQ(IdDoXml(QStringLiteral("não é xml")), QString());
}

TEST(TextoXml, TokensDelimitados)
{
    TnfcStringParse p;
    EXPECT_EQ(p.GetDelimitador(), QStringLiteral(";"));
    p.SetDelimitador(QStringLiteral("|"));
    p.SetTexto(QStringLiteral("a|b|c"));
    // Items are numbered from 1. Both 0 and a number past the last item give an empty string.
    EXPECT_EQ(QStringList({p.Item(1), p.Item(2), p.Item(3), p.Item(4), p.Item(0)}), QStringList({"a", "b", "c", "", ""}));
    // "a|b|c" has two bars and the result is 3: what is returned is the number of items, not of
    // delimiters.
    EXPECT_EQ(p.ContarDelimitadores(), 3);
    EXPECT_EQ(p.Extrair(QStringLiteral("|"), QString(), 1), QString());
    // Neighbouring delimiters enclose an empty item that keeps its place, so "z" is item 3 and not
    // item 2.
    EXPECT_EQ(p.Extrair(QStringLiteral("|"), QStringLiteral("x||z"), 2), QString());
    EXPECT_EQ(p.Extrair(QStringLiteral("|"), QStringLiteral("x||z"), 3), QStringLiteral("z"));
}

TEST(Configuracoes, PadroesEValidacoes)
{
    TDanfceSettings d;
    EXPECT_EQ(d.InfCplMaxCol(), 68);
    EXPECT_EQ(d.InfCplMaxRow, 7);
    EXPECT_EQ(d.QtdeCopias, 1);
    EXPECT_EQ(d.LineDelimiter, QStringLiteral("|"));
    EXPECT_TRUE(QDir::isAbsolutePath(d.ModeloDanfce));
    EXPECT_TRUE(d.ModeloDanfce.endsWith(QStringLiteral("Templates/Vm60/Danfce/retrato.rtm")));
    EXPECT_EQ(d.ModeloDanfceMensagemEletronica, d.ModeloDanfce);
    // 49 is refused and 50 accepted, so 50 is the lowest width allowed. A refused value leaves the
    // earlier one, 68, in force.
    EXPECT_THROW(d.SetInfCplMaxCol(49), EnfcNFCeConfigException);
    EXPECT_EQ(d.InfCplMaxCol(), 68);
    d.SetInfCplMaxCol(50);
    EXPECT_EQ(d.InfCplMaxCol(), 50);

    TnfcEmailSettings e;
    EXPECT_TRUE(e.AnexarDanfcePDF);
    EXPECT_FALSE(e.ConteudoHtml);
    EXPECT_EQ(e.GetPorta(), 0);

    QStringList vistos;
    TnfcCertStringNFCe cert;
    // The callback captures the list by reference, so the list is declared first and outlives the
    // object. SetText calls it with the new text; a plain append adds a line without calling it,
    // hence one entry seen but two lines stored.
    cert.SetOnChangeCertString([&](const QString &t) { vistos << t; });
    cert.SetText(QStringLiteral("CN=LOJA LTDA"));
    cert.append(QStringLiteral("outra"));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("CN=LOJA LTDA")});
    EXPECT_EQ(cert.size(), 2);
}

TEST(Configuracoes, PastasDoIntegrador)
{
    TnfcIntegrador i;
    // Ativar is left at its default here, and the setters accept folders that do not exist and are
    // even the same. With it set to true below, both conditions are enforced.
    i.SetDiretorioEntrada(QStringLiteral("/nao/existe"));
    i.SetDiretorioSaida(QStringLiteral("/nao/existe"));
    EXPECT_EQ(i.DiretorioSaida(), QStringLiteral("/nao/existe"));

    QTemporaryDir pasta;
    TnfcIntegrador a;
    a.Ativar = true;
    const QString entrada = pasta.filePath(QStringLiteral("Entrada"));
    QDir().mkpath(entrada);
    a.SetDiretorioEntrada(entrada);
    // The message ends in a temporary path that changes on each run, so only its beginning is
    // compared.
    EXPECT_TRUE(MensagemDe([&] { a.SetDiretorioSaida(pasta.filePath(QStringLiteral("nao"))); })
                    .startsWith(QStringLiteral("DiretorioSaida, Diretório inexistente: ")));
    // Same folder in other letter case (exists on a case-sensitive disk too).
    const QString outraCaixa = pasta.filePath(QStringLiteral("ENTRADA"));
    QDir().mkpath(outraCaixa);
    EXPECT_EQ(MensagemDe([&] { a.SetDiretorioSaida(outraCaixa); }),
              QStringLiteral("As propriedades DiretorioEntrada e DiretorioSaida devem ser configuradas em diretórios diferentes."));
    // Both refused folders were rejected before being stored, so the property is still empty.
    EXPECT_EQ(a.DiretorioSaida(), QString());
}

TEST(Gov, TextoResumoECompressao)
{
    // Accents go but "&", "<" and ">" stay: escaping for XML is not part of this step.
    EXPECT_EQ(gov::RemoverAcentos(QStringLiteral("Ação Çãé ü ñ & <x>")), QStringLiteral("Acao Cae u n & <x>"));
    EXPECT_EQ(gov::ZerosEsquerda(QStringLiteral("12"), 5), QStringLiteral("00012"));
    // The width is a minimum. A six-digit text in a width of 5 is returned whole, never cut.
    EXPECT_EQ(gov::ZerosEsquerda(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    // The same 20-byte digest in two spellings: 40 hexadecimal digits, or 28 base64 characters.
    EXPECT_EQ(gov::Sha1Hex(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(gov::Sha1Base64(QStringLiteral("abc")), QStringLiteral("qZk+NkcGgWq6PiVxeFDCbJzQ2J0="));
    EXPECT_EQ(gov::Base64(QByteArray("Orvan")), QStringLiteral("T3J2YW4="));
    EXPECT_EQ(gov::DeBase64(QStringLiteral("T3J2YW4=")), QByteArray("Orvan"));
    // One character outside the base64 alphabet empties the whole result. Qt's default decoding
    // would skip it and return other bytes.
    EXPECT_EQ(gov::DeBase64(QStringLiteral("T3J*YW4=")), QByteArray());

    // A long run of one letter compresses well, so the size comparison below does not depend on
    // the compression level.
    const QByteArray xml = QByteArray("<NFe>").append(QByteArray(5000, 'x')).append("</NFe>");
    const QByteArray gz = gov::Comprimir(xml);
    // Stops the test here if the output is too short, because the next lines read bytes 0 and 1.
    ASSERT_GE(gz.size(), 2);
    EXPECT_EQ(quint8(gz.at(0)), 0x1f);   // gzip magic
    EXPECT_EQ(quint8(gz.at(1)), 0x8b);
    EXPECT_LT(gz.size(), xml.size());
    bool ok = false;
    EXPECT_EQ(gov::Descomprimir(gz, &ok), xml);
    EXPECT_TRUE(ok);
    // A truncated stream gives nothing, not the part that could be read. The flag was true from
    // the call before, so false shows it is written on failure too.
    EXPECT_EQ(gov::Descomprimir(gz.left(gz.size() / 2), &ok), QByteArray());
    EXPECT_FALSE(ok);
}
