// The DANFCE data record over authorised notes written by the project's own
// writer: the print notation, the split of the complementary information,
// the tables of one and of two notes, the checks before loading and the
// JSON the layouts read.
#include "NotaTeste.h"

#include "nfce/component/nfcNFCeDanfceDados.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nfc;
using namespace nfcteste;

namespace {

// A written note as the authority returns it: signed (a stand-in
// signature) and wrapped with its authorisation protocol.
QString Autorizada(const QString &infNFe, const char *cStat = "100")
{
    // The protocol's chNFe is read from the note's own Id, so the wrapper agrees with the note
    // whatever number the note was written with.
    const QString chave = ChaveDoId(infNFe);
    // The member call binds before the plus signs, so arg fills only the protocol literal. A
    // percent sign inside the note's own text is left alone.
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
           ComAssinaturaFicticia(infNFe) +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFCE_1.0</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2024-06-15T10:30:05-03:00</dhRecbto>"
                          "<nProt>135240000012345</nProt><digVal>AAAA</digVal><cStat>%2</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
               .arg(chave, QLatin1String(cStat));
}

// Writes a note and passes the XML text through ajuste, with which the tests insert or drop
// elements by plain text replacement. It runs before a caller adds the signature and the protocol,
// so those go round the edited text.
QString NotaEscrita(int nNF = 123, std::function<QString(QString)> ajuste = {})
{
    TnfcNFCeDataSets ds;
    ds.SetVersaoEsquema(pl_009);
    ds.SetXMLDicionario(Dicionario());
    OpcoesNota o;
    o.nNF = nNF;
    QString nota = EscreverNota(ds, o);
    // An empty std::function tests as false, so without an adjustment the written text is returned
    // as it is.
    return ajuste ? ajuste(nota) : nota;
}

} // namespace

TEST(DanfceFormatos, NumerosEmNotacaoBrasileira)
{
    // The XML has a decimal point and no grouping; print has a decimal comma and a point every
    // three digits. The decimals are kept as written: 1234.5678 keeps four, 150 gains none, and an
    // empty value stays empty instead of turning into zero.
    const std::pair<const char *, const char *> valores[] = {
        {"2500000.00", "2.500.000,00"}, {"1234.5678", "1.234,5678"}, {"150", "150"}, {"", ""}, {"0.50", "0,50"}};
    for (const auto &[xml, impresso] : valores)
        EXPECT_EQ(FormatarValorDanfce(QLatin1String(xml)), QLatin1String(impresso)) << xml;
    struct Casas
    {
        const char *texto;
        int casas;
        const char *resultado;
    };
    // The text is already in print notation here. Decimals are cut or filled up to the count
    // asked: 0,333 at 2 gives 0,33 and 1,5 at 4 gives 1,5000. Two forms pass through unchanged: a
    // number with no comma (2 at 4 stays 2) and one that starts with the comma (,5 at 2 stays ,5).
    const Casas casas[] = {{"12,5", 2, "12,50"}, {"0,333", 2, "0,33"}, {"2", 4, "2"}, {"1,5", 4, "1,5000"}, {",5", 2, ",5"}};
    for (const Casas &c : casas)
        EXPECT_EQ(CasasDecimaisDanfce(QLatin1String(c.texto), c.casas), QLatin1String(c.resultado)) << c.texto;
}

TEST(DanfceFormatos, ObservacoesQuebradasEmLinhasEContinuacao)
{
    QStringList dez;
    for (int i = 1; i <= 10; ++i)
        dez << QStringLiteral("linha %1").arg(i);
    // One variable serves all three calls on purpose. The first call leaves three lines in it, so
    // finding it empty after the second shows that the function clears its output when nothing is
    // left over.
    QString cont;
    // The arguments are the width of 68 characters, the limit of 7 lines and the output for the
    // rest. Of ten short lines, seven are returned and the last three come back joined with CRLF
    // again.
    EXPECT_EQ(QuebrarObservacoes(dez.join(QStringLiteral("\r\n")), 68, 7, cont), dez.mid(0, 7));
    EXPECT_EQ(cont, dez.mid(7).join(QStringLiteral("\r\n")));

    // A text without line breaks is cut by width alone: 150 characters give 68 + 68 + 14, three
    // lines, well under the limit of seven.
    const QString longa(150, QLatin1Char('x'));
    const QStringList partes = QuebrarObservacoes(longa, 68, 7, cont);
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0].size(), 68);
    EXPECT_EQ(partes[1].size(), 68);
    EXPECT_EQ(partes[2].size(), 14);
    EXPECT_TRUE(cont.isEmpty());

    // With a limit of zero no line fits, so the whole text moves to the continuation with its line
    // break intact.
    EXPECT_TRUE(QuebrarObservacoes(QStringLiteral("a\r\nb"), 68, 0, cont).isEmpty());
    EXPECT_EQ(cont, QStringLiteral("a\r\nb"));
}

TEST(DanfceDados, NotaAutorizadaPreencheAsTabelas)
{
    TnfcNFCeDanfceDados60 d;
    d.FraseHomologacao = QStringLiteral("SEM VALOR FISCAL");
    // The elements are put in by replacing a closing tag with itself plus the new block, which
    // keeps the order of the layout: dest after emit, infAdic after pag. Were the writer to change
    // one of these tags, replace would do nothing and the expected values below would fail.
    d.Xml = Autorizada(NotaEscrita(123, [](QString n) {
        // Complementary information of ten lines and no freight value at all.
        QStringList linhas;
        for (int i = 1; i <= 10; ++i)
            linhas << QStringLiteral("OBS %1").arg(i);
        // Taking the element out tells an absent value from a zero one: ValorFrete must then print
        // empty, not 0,00.
        n.remove(QStringLiteral("<vFrete>0.00</vFrete>"));
        n.replace(QStringLiteral("</emit>"), QStringLiteral("</emit><dest><CPF>12345678909</CPF><xNome>JOSE DA SILVA</xNome><enderDest>"
                                                            "<xLgr>RUA B</xLgr><nro>5</nro><xBairro>VILA</xBairro><cMun>3550308</cMun>"
                                                            "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01002000</CEP></enderDest>"
                                                            "<indIEDest>9</indIEDest></dest>"));
        return n.replace(QStringLiteral("</pag>"), QStringLiteral("</pag><infAdic><infCpl>") + linhas.join(QLatin1Char('|')) +
                                                       QStringLiteral("</infCpl></infAdic>"));
    }));
    // Set before loading, since the delimiter is what turns the ten OBS entries, written as one
    // text with bars, into separate lines.
    d.LineDelimiter = QStringLiteral("|");
    // The value of ParamsAvancados is itself a list of name=value pairs parted by semicolons, so
    // the line holds more than one equals sign. The bar in textoLivre comes out as a CRLF in the
    // field TextoLivre.
    d.CarregarDados(QStringLiteral("ParamsAvancados=IDENTIFICACAOVIA=Via Cliente;textoLivre=a|b\r\n"));
    const TnfcDanfceTabela &t = d.Tabela(QStringLiteral("Dados"));
    ASSERT_EQ(t.RecordCount(), 1);
    // Some fields are built and not copied: nNF is padded to nine digits (123 gives 000000123),
    // EmitEnd joins street and number with a comma, and DtEmissao is reformatted while
    // DtEmissaoFormatoOriginal keeps the XML text. DestCNPJ carries the CPF when the recipient has
    // no CNPJ. ValorFrete is empty for the removed element, yet ValorAcrescimo is 0.
    const std::pair<const char *, const char *> esperados[] = {
        {"nNF", "000000123"},
        {"DtEmissao", "15/06/2024 10:30:00"},
        {"DtEmissaoFormatoOriginal", "2024-06-15T10:30:00-03:00"},
        {"EmitCNPJ", "12345678000195"},
        {"EmitEnd", "RUA DAS FLORES, 100"},
        {"EmitLogradouro", "RUA DAS FLORES"},
        {"EmitNumero", "100"},
        {"EmitBairro", "CENTRO"},
        {"EmitMun", "SAO PAULO"},
        {"EmitUF", "SP"},
        {"EmitCep", "01001000"},
        {"DestNome", "JOSE DA SILVA"},
        {"DestCNPJ", "12345678909"},
        {"DestEnd", "RUA B, 5"},
        {"DestBairro", "VILA"},
        {"DestMun", "SAO PAULO"},
        {"DestUF", "SP"},
        {"DestCep", "01002000"},
        {"ValorTotNota", "40,00"},
        {"BaseCalcIcms", "40,00"},
        {"ValorFrete", ""},
        {"ValorAcrescimo", "0"},
        {"TraModFrete", "9"},
        {"TraDescMod", "9-Sem Frete"},
        {"nProt", "135240000012345"},
        {"dhRecbto", "2024-06-15T10:30:05-03:00"},
        {"FraseHomologacao", "SEM VALOR FISCAL"},
        {"FraseContingencia", ""},
        {"QuantidadeItensNota", "2"},
        {"digestValue", "AAAA"},
        {"IdentificacaoVia", "Via Cliente"},
        {"TextoLivre", "a\r\nb"},
        {"ExibirDetalhamentoNFCe", "F"},
        {"tpAmb", "2"},
        {"mod", "65"},
    };
    for (const auto &[campo, valor] : esperados)
        EXPECT_EQ(t.Valor(QLatin1String(campo)), QString::fromUtf8(valor)) << campo;
    // The bar code field holds the access key, which has 44 digits.
    EXPECT_EQ(t.Valor(QStringLiteral("CodBarra")).size(), 44);
    // The ten lines split at seven. Each printed line here ends with a CRLF, the seventh too,
    // while the continuation starts with its heading and has no line break after OBS 10.
    EXPECT_EQ(t.Valor(QStringLiteral("ObsContribuinte")),
              QStringLiteral("OBS 1\r\nOBS 2\r\nOBS 3\r\nOBS 4\r\nOBS 5\r\nOBS 6\r\nOBS 7\r\n"));
    EXPECT_EQ(t.Valor(QStringLiteral("ContinuaObsContribuinte")),
              QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES\r\nOBS 8\r\nOBS 9\r\nOBS 10"));

    const TnfcDanfceTabela &itens = d.Tabela(QStringLiteral("DadosItens"));
    ASSERT_EQ(itens.RecordCount(), 2);
    // Rows count from zero and item numbers from one, so row 1 is item 2.
    EXPECT_EQ(itens.Valor(1, QStringLiteral("Item")), QStringLiteral("2"));
    // The note's number is repeated on the detail rows; LinhasDaNota finds a note's rows by it.
    EXPECT_EQ(itens.Valor(1, QStringLiteral("nNF")), QStringLiteral("000000123"));
    EXPECT_EQ(itens.Valor(0, QStringLiteral("ItemQuantidade")), QStringLiteral("2,0000"));
    EXPECT_EQ(itens.Valor(0, QStringLiteral("ItemVTotal")), QStringLiteral("20,00"));
    EXPECT_EQ(itens.Valor(0, QStringLiteral("ItemCST")), QStringLiteral("00"));
    EXPECT_EQ(itens.Valor(0, QStringLiteral("ItemVIcms")), QStringLiteral("3,60"));
    EXPECT_EQ(itens.Valor(0, QStringLiteral("ItemCSTPIS")), QStringLiteral("01"));
    const TnfcDanfceTabela &pag = d.Tabela(QStringLiteral("DadosPagamentos"));
    ASSERT_EQ(pag.RecordCount(), 1);
    // The single payment equals the note's total of 40,00, so the change is 0,00 and not empty.
    EXPECT_EQ(pag.Valor(0, QStringLiteral("valorPago")), QStringLiteral("40,00"));
    EXPECT_EQ(pag.Valor(0, QStringLiteral("valorTroco")), QStringLiteral("0,00"));
}

TEST(DanfceDados, VolumesReferenciasEObservacoesDoFisco)
{
    TnfcNFCeDanfceDados60 d;
    d.ImprimirVolume = true;
    d.Xml = Autorizada(NotaEscrita(124, [](QString n) {
        // The two volumes are summed: 1 + 2 gives 3 and 1.500 + 2.250 gives 3,750. Only the second
        // has a net weight, and its 0.500 prints as ,500 with no leading zero. As the kinds
        // differ, VolEspecie refers the reader to the complementary information.
        n.replace(QStringLiteral("<modFrete>9</modFrete>"),
                  QStringLiteral("<modFrete>9</modFrete><vol><qVol>1</qVol><esp>CAIXA</esp><pesoB>1.500</pesoB></vol>"
                                 "<vol><qVol>2</qVol><esp>SACO</esp><pesoB>2.250</pesoB><pesoL>0.500</pesoL></vol>"));
        n.replace(QStringLiteral("</cMunFG>"), QStringLiteral("</cMunFG><NFref><refNFe>35240612345678000195650010000001001000045670</refNFe></NFref>"));
        n.replace(QStringLiteral("</transp>"), QStringLiteral("</transp><cobr><dup><nDup>001</nDup><dVenc>2024-07-15</dVenc>"
                                                              "<vDup>20.00</vDup></dup><dup><nDup>002</nDup><dVenc>2024-08-15</dVenc>"
                                                              "<vDup>20.00</vDup></dup></cobr>"));
        return n.replace(QStringLiteral("</pag>"), QStringLiteral("</pag><infAdic><infCpl>OBS</infCpl>"
                                                                  "<obsCont xCampo=\"Pedido\"><xTexto>4455</xTexto></obsCont></infAdic>"));
    }));
    d.CarregarDados({});
    const TnfcDanfceTabela &t = d.Tabela(QStringLiteral("Dados"));
    EXPECT_EQ(t.Valor(QStringLiteral("VolQuantidade")), QStringLiteral("3"));
    EXPECT_EQ(t.Valor(QStringLiteral("VolPesoBruto")), QStringLiteral("3,750"));
    EXPECT_EQ(t.Valor(QStringLiteral("VolPesoLiquido")), QStringLiteral(",500"));
    EXPECT_EQ(t.Valor(QStringLiteral("VolEspecie")), QStringLiteral("VER INF. COMP."));
    // One line per volume goes in front of the note's own text. Marca and Num. are absent from
    // both volumes, but their labels stay, with the blanks after them part of the comparison.
    EXPECT_EQ(t.Valor(QStringLiteral("ObsContribuinte")),
              QStringLiteral("Esp.: CAIXA Marca:  Num.: \r\nEsp.: SACO Marca:  Num.: \r\nOBS\r\n"));
    EXPECT_EQ(d.Tabela(QStringLiteral("vol")).RecordCount(), 2);
    // the note's instalments, one row each
    const TnfcDanfceTabela &cobr = d.Tabela(QStringLiteral("DadosCobranca"));
    ASSERT_EQ(cobr.RecordCount(), 2);
    EXPECT_EQ(cobr.Valor(1, QStringLiteral("nNF")), QStringLiteral("000000124"));
    EXPECT_EQ(cobr.Valor(1, QStringLiteral("NumDuplicata")), QStringLiteral("002"));
    EXPECT_EQ(cobr.Valor(1, QStringLiteral("DtVencimento")), QStringLiteral("15/08/2024"));
    EXPECT_EQ(cobr.Valor(0, QStringLiteral("ValorDuplicata")), QStringLiteral("20,00"));
    // The note refers to one NF-e only, yet each of the five tables has a row. The NF1A check
    // below shows such a row with an empty field.
    for (const char *ref : {"DadosNFeReferenciada", "DadosNF1AReferenciada", "DadosNFProdutorRuralReferenciada",
                               "DadosCupomFiscalReferenciado", "DadosCTeReferenciado"})
        EXPECT_EQ(d.Tabela(QLatin1String(ref)).RecordCount(), 1) << ref;
    EXPECT_EQ(d.Tabela(QStringLiteral("DadosNFeReferenciada")).Valor(0, QStringLiteral("ChaveNFeRef")).size(), 44);
    EXPECT_TRUE(d.Tabela(QStringLiteral("DadosNF1AReferenciada")).Valor(0, QStringLiteral("UFNF1ARef")).isEmpty());
    // The row is filled from the note's obsCont element: xCampo gives the field name and xTexto
    // its text.
    const TnfcDanfceTabela &obs = d.Tabela(QStringLiteral("InfAdicObsFisco"));
    ASSERT_EQ(obs.RecordCount(), 1);
    EXPECT_EQ(obs.Valor(0, QStringLiteral("InfAdicObsFiscoCampo")), QStringLiteral("Pedido"));
    EXPECT_EQ(obs.Valor(0, QStringLiteral("InfAdicObsFiscoTexto")), QStringLiteral("4455"));
}

TEST(DanfceDados, DuasNotasDuasLinhasComSeusDetalhes)
{
    TnfcNFCeDanfceDados60 d;
    // The two nfeProc documents need a common root to be one XML; each still brings its own
    // protocol.
    d.Xml = QStringLiteral("<lote>") + Autorizada(NotaEscrita(201)) + Autorizada(NotaEscrita(202)) + QStringLiteral("</lote>");
    d.CarregarDados({});
    const TnfcDanfceTabela &t = d.Tabela(QStringLiteral("Dados"));
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.Valor(0, QStringLiteral("nNF")), QStringLiteral("000000201"));
    EXPECT_EQ(t.Valor(1, QStringLiteral("nNF")), QStringLiteral("000000202"));
    // The detail tables hold the rows of both notes together, so a note's rows are picked by its
    // padded number.
    EXPECT_EQ(d.Tabela(QStringLiteral("DadosItens")).LinhasDaNota(QStringLiteral("000000202")).size(), 2u);
    EXPECT_EQ(d.Tabela(QStringLiteral("DadosPagamentos")).LinhasDaNota(QStringLiteral("000000201")).size(), 1u);
    // This count spans the document, not the note: two notes of two items give 4, even on the
    // first row.
    EXPECT_EQ(t.Valor(0, QStringLiteral("QuantidadeItensNota")), QStringLiteral("4"));
}

TEST(DanfceDados, VerificacoesAntesDeCarregar)
{
    // Gives the message of a refused load, or an empty string when it went through. Only the
    // report exception is caught, so an error of another type escapes and fails the test.
    auto falha = [](TnfcNFCeDanfceDados &d) {
        try {
            d.CarregarDados({});
        } catch (const EnfcNFCeReportException &e) {
            return e.Message();
        }
        return QString();
    };
    TnfcNFCeDanfceDados60 d;
    // The protocol is complete but its status is 110 and not 100, so the refusal rests on cStat
    // alone.
    d.Xml = Autorizada(NotaEscrita(), "110");
    EXPECT_EQ(falha(d), QStringLiteral("Danfce não autorizada para Impressão."));
    // A preview skips the checks and says so.
    d.Xml = Autorizada(NotaEscrita(), "110");
    d.ValidarRegrasNegocio = false;
    EXPECT_EQ(falha(d), QString());
    // The phrase starts with a carriage return, which is part of the expected value.
    EXPECT_EQ(d.Tabela(QStringLiteral("Dados")).Valor(QStringLiteral("FraseHomologacao")),
              QStringLiteral("\rPREVISÃO DE DANFCE. SEM VALOR FISCAL"));

    // Emission type 4 asks for an EPEC protocol given from outside, so this note is signed but not
    // wrapped. The second attempt adds only ProtocoloEPEC: the object keeps its Xml after a
    // refused load.
    TnfcNFCeDanfceDados60 epec;
    epec.Xml = ComAssinaturaFicticia(NotaEscrita(125, [](QString n) {
        return n.replace(QStringLiteral("<tpEmis>1</tpEmis>"), QStringLiteral("<tpEmis>4</tpEmis>"));
    }));
    EXPECT_EQ(falha(epec), QStringLiteral("Protocolo de EPEC não foi informado"));
    epec.ProtocoloEPEC = QStringLiteral("135240000099999");
    EXPECT_EQ(falha(epec), QString());
    EXPECT_EQ(epec.Tabela(QStringLiteral("Dados")).Valor(QStringLiteral("nProtEpec")), QStringLiteral("135240000099999"));

    TnfcNFCeDanfceDados60 semProtocolo;
    semProtocolo.Xml = ComAssinaturaFicticia(NotaEscrita());
    // An nfeProc wrapper without a protNFe inside: the wrapper alone does not make a normal
    // emission printable.
    semProtocolo.Xml = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + semProtocolo.Xml +
                       QStringLiteral("</nfeProc>");
    EXPECT_EQ(falha(semProtocolo), QStringLiteral("O Xml não é válido para impressão em modo Normal / SCAN"));
}

TEST(DanfceDados, JsonDaNotaIgualAoArquivoConferido)
{
    TnfcNFCeDanfceDados60 d;
    d.Xml = Autorizada(NotaEscrita(123, [](QString n) {
        n.replace(QStringLiteral("<modFrete>9</modFrete>"), QStringLiteral("<modFrete>9</modFrete><vol><qVol>1</qVol></vol>"));
        return n.replace(QStringLiteral("</pag>"), QStringLiteral("</pag><infAdic><obsCont xCampo=\"Loja\"><xTexto>12</xTexto></obsCont></infAdic>"));
    }));
    d.CarregarDados({});
    // The texts are compared whole, so field order, spacing and number format count as much as the
    // values. A new field in one of these tables means updating the stored file too.
    const QString json = d.GerarJsonDados({"Dados", "DadosItens", "DadosCobranca", "DadosNFeReferenciada",
                                           "DadosNF1AReferenciada", "DadosNFProdutorRuralReferenciada",
                                           "DadosCupomFiscalReferenciado", "DadosCTeReferenciado", "DadosPagamentos"});
    QFile f(Fonte(QStringLiteral("tests/nfce/dados/danfce_dados.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(json, QString::fromUtf8(f.readAll()));
    // Asking for no table gives an empty string, not an empty JSON object.
    EXPECT_EQ(d.GerarJsonDados({}), QString());
}
