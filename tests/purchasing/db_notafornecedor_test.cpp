// The supplier NF-e import floor: the file checks (layout of the package in
// force, protocol, signature and its chain of trust, hostile files), the
// note's items and their links, the per-note link rows, the receipt filled
// from the note and the archive.
#include "CompraTeste.h"
#include "NotaXmlTeste.h"

#include "purchasing/documento/NotaFornecedor.h"
#include "purchasing/documento/PacotesNFe.h"
#include "purchasing/documento/Recebimento.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/session/Sessao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <utility>

using namespace nota_xml;

class NotaFornecedorTeste : public CompraTeste
{
protected:
    // The tests' certificates lead to their own root, which the cases trust
    // through the setting's folder (the ICP-Brasil set alone refuses them).
    void SetUp() override
    {
        CompraTeste::SetUp();
        Config(QString::fromLatin1(kConfigRaizesNFe), GravaRaizesDeTeste(pasta()));
    }
    QString arquivo(const QString &conteudo, const char *nome = "nota.xml")
    {
        return Grava(pasta(), QString::fromLatin1(nome), conteudo);
    }
    // Loads a note without the file checks (the readers' cases).
    static void carregaTexto(const QString &xml) { ASSERT_EQ(CarregaDocumentoNota(xml.toUtf8()), QString()); }
};

TEST_F(NotaFornecedorTeste, NotaAutorizadaCarregaComItensNumeradosEBarras)
{
    const Nota n = NotaTresItens();
    const QString xml = Autorizada(n);
    ASSERT_FALSE(xml.isEmpty());
    const tNotaFornecedor nota = CarregaNotaFornecedor(arquivo(xml));
    EXPECT_EQ(nota.chave, n.chave());
    EXPECT_FALSE(nota.daPagina);
    EXPECT_TRUE(nota.situacao.contains(QStringLiteral("certificado do emitente conferidos")));

    const tCabecalhoNotaFornecedor c = LeCabecalhoNotaFornecedor();
    EXPECT_EQ(c.numero, QStringLiteral("1234"));
    EXPECT_EQ(c.cnpj, QStringLiteral("61.585.865/0001-51"));
    EXPECT_EQ(LocalizaFornecedorCnpj(c.cnpj), kFornecedor);

    const QList<tItemNotaFornecedor> itens = LeItensNotaFornecedor();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].seq, QStringLiteral("001"));
    EXPECT_EQ(itens[1].seq, QStringLiteral("002"));
    EXPECT_EQ(itens[2].seq, QStringLiteral("004"));
    EXPECT_EQ(itens[0].barras, QStringLiteral("7891000100103"));
    EXPECT_EQ(itens[1].barras, QString());
    EXPECT_EQ(itens[2].barras, QStringLiteral("7891000200205"));
    EXPECT_EQ(itens[2].cProd, QStringLiteral("C-4"));
    // addressed to branch 1: no recipient message
    EXPECT_EQ(MensagemDestinatarioNota(), QString());

    // a number of ten digits keeps the last nine (the layout allows nine:
    // the reader alone)
    carregaTexto(NFe(n).replace(QStringLiteral("<nNF>1234</nNF>"), QStringLiteral("<nNF>9876543210</nNF>")));
    EXPECT_EQ(LeCabecalhoNotaFornecedor().numero, QStringLiteral("876543210"));
    // another firm's note: the recipient's data
    Nota outraFirma = n;
    outraFirma.cnpjDest = QStringLiteral("11444777000161");
    carregaTexto(NFe(outraFirma));
    EXPECT_EQ(MensagemDestinatarioNota(),
              QStringLiteral("O arquivo XML não pertence ao estabelecimento.\nSegue os dados da Empresa destinada:\n\n   LOJA "
                             "DESTINO SA\n   CNPJ:  11.444.777/0001-61\n   UF:  RJ\n   Fone:  2133334444\n   E-Mail:  "
                             "compras@destino.com.br"));
}

TEST_F(NotaFornecedorTeste, ArquivoRecusadoDizPorque)
{
    const Nota n = NotaTresItens();
    const QString nfe = Assinada(n);
    Nota outra = n;
    outra.nNF = QStringLiteral("55");
    QString alterada = Autorizada(n);
    alterada.replace(QStringLiteral("<vProd>100.00</vProd><cEANTrib>"), QStringLiteral("<vProd>900.00</vProd><cEANTrib>"));
    QString semProtocolo = nfe;
    const struct
    {
        const char *caso;
        QString conteudo;
        const char *trecho;
    } casos[] = {
        {"vProd alterado", alterada, "assinatura digital da nota não confere"},
        {"protocolo de outra chave", Proc(nfe, outra.chave()), "protocolo de autorização é de outra nota"},
        {"sem protocolo", QStringLiteral("<?xml version=\"1.0\"?>") + nfe, "Xml não possui protocolo."},
        {"chave vazia", Proc(nfe, QString()), "Essa nota não está protocolada"},
        {"denegada", Proc(nfe, n.chave(), QStringLiteral("110")), "não autoriza o uso da nota (situação 110"},
        {"resumo de outra nota", Proc(nfe, n.chave(), QStringLiteral("100"), Digest(Assinada(outra))), "digVal"},
        {"mal formado", Proc(nfe, n.chave()).replace(QStringLiteral("<natOp>"), QStringLiteral("<natOpX>")),
         "não é um documento XML válido"},
        {"entidades", QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>") + Proc(nfe, n.chave()).mid(38),
         "DOCTYPE/ENTITY"},
    };
    for (const auto &c : casos) {
        const QString motivo = Recusa([&] { CarregaNotaFornecedor(arquivo(c.conteudo)); });
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho))) << c.caso << ": " << motivo.toStdString();
    }
    // a layout fault with the document still well-formed
    QString semNatureza = Proc(nfe, n.chave());
    semNatureza.replace(QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>")), QString());
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(arquivo(semNatureza)); }).contains(QStringLiteral("procNFe_v4.00.xsd")));

    // a file above the limit is refused before it is read
    QFile grande(QDir(pasta()).filePath(QStringLiteral("grande.xml")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(kTamanhoMaximoXmlCompra + 1));
    grande.close();
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(grande.fileName()); }).contains(QStringLiteral("acima do limite")));
}

// Notes whose signature verifies but whose file would pass something nobody
// signed, or whose signer is not the emitter: each refused with its reason
// before anything is read or written.
TEST_F(NotaFornecedorTeste, NotasHostisRecusadasPeloQueNinguemAssinou)
{
    const Nota n = NotaTresItens();
    const QString boa = Autorizada(n);
    const QString abre = QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe%1\">").arg(n.chave());
    ASSERT_TRUE(boa.contains(abre));
    auto planta = [&](const QString &depois, const QString &comentario) {
        QString t = boa;
        t.replace(depois, depois + comentario);
        return t;
    };
    // the items read from the document, and the deepest nesting of 100 000 elements
    QString profunda = QStringLiteral("<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    profunda += QStringLiteral("<a>").repeated(100000) + QStringLiteral("</a>").repeated(100000) + QStringLiteral("</nfeProc>");
    Nota repetida = n;
    repetida.itens[2].n = 2;

    const struct
    {
        const char *caso;
        QString conteudo;
        const char *trecho;
    } casos[] = {
        {"emitente num comentário",
         planta(abre, QStringLiteral("<!--<emit><CNPJ>11444777000161</CNPJ><xNome>OUTRO</xNome></emit>-->")), "comentários"},
        {"destinatário num comentário",
         planta(QStringLiteral("<dest>"), QStringLiteral("<!--<CNPJ>11222333000181</CNPJ>-->")), "comentários"},
        {"itens num comentário",
         planta(QStringLiteral("</ide>"), QStringLiteral("<!--<det nItem=\"9\"><prod><cProd>X</cProd><qCom>-5</qCom></prod></det>-->")),
         "comentários"},
        {"100 000 elementos aninhados", profunda, "aninhados em mais de 10 níveis"},
        {"certificado de outro CNPJ", Proc(Assinada(n, Certificado()), n.chave()),
         "é de 12.345.678/0001-95, e não do emitente 61.585.865/0001-51"},
        {"certificado de outra firma", Proc(Assinada(n, certificados_teste::DoCnpj(QStringLiteral("11444777000161"))), n.chave()),
         "e não do emitente 61.585.865/0001-51"},
    };
    const int clientes = linhas("cliente");
    for (const auto &c : casos) {
        const QString motivo = Recusa([&] { CarregaNotaFornecedor(arquivo(c.conteudo)); });
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho))) << c.caso << ": " << motivo.toStdString();
        EXPECT_TRUE(motivo.endsWith(QStringLiteral("Importação recusada."))) << c.caso;
        // nothing of a refused file is left to read
        EXPECT_TRUE(LeItensNotaFornecedor().isEmpty()) << c.caso;
        EXPECT_EQ(LeCabecalhoNotaFornecedor().cnpj, QString()) << c.caso;
    }
    EXPECT_EQ(linhas("cliente"), clientes);
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA"), 0);

    // a comment is never read as the note, even where the file checks are not made
    carregaTexto(planta(abre, QStringLiteral("<!--<emit><CNPJ>11444777000161</CNPJ></emit><det nItem=\"9\"></det>-->")));
    EXPECT_EQ(LeCabecalhoNotaFornecedor().cnpj, QStringLiteral("61.585.865/0001-51"));
    EXPECT_EQ(LeItensNotaFornecedor().size(), 3);
    // items the readers cannot tell apart (the layout refuses them in a signed
    // file; a note from the portal's page is read without that check)
    for (const QString &t : {NFe(repetida), NFe(n).replace(QStringLiteral("nItem=\"4\""), QStringLiteral("nItem=\"04\""))})
        EXPECT_TRUE(CarregaDocumentoNota(t.toUtf8()).contains(QStringLiteral("A nota tem 3 itens (det), mas só 2")));

    // odd attribute quoting is still the same signed note: every item read
    QString aspas = boa;
    aspas.replace(QStringLiteral("<det nItem=\"2\">"), QStringLiteral("<det nItem='2'>"));
    aspas.replace(QStringLiteral("<det nItem=\"4\">"), QStringLiteral("<det  nItem=\"4\" >"));
    CarregaNotaFornecedor(arquivo(aspas));
    const QList<tItemNotaFornecedor> itens = LeItensNotaFornecedor();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[1].cProd, QStringLiteral("B-2"));
    EXPECT_EQ(itens[2].seq, QStringLiteral("004"));

    // a branch's note signed with the certificate of the head office (same root 8 digits)
    Nota filial = n;
    filial.cnpjEmit = QStringLiteral("61585865000232");
    EXPECT_EQ(CarregaNotaFornecedor(arquivo(Proc(Assinada(filial, certificados_teste::DoCnpj(QString::fromLatin1(kCnpj))),
                                                 filial.chave())))
                  .chave,
              filial.chave());
}

// The trust set: the ICP-Brasil authorities the program carries, and the
// folder the setting adds; the chain must hold on the note's emission day.
TEST_F(NotaFornecedorTeste, AssinaturaSoComCadeiaAteUmaRaizConfiavelNaEmissao)
{
    using certificados_teste::DoCnpj;
    using certificados_teste::Emissor;
    const Nota n = NotaTresItens();  // issued on 2024-03-15
    const QString cnpj = QString::fromLatin1(kCnpj);
    int arquivos = 0;
    auto assinada = [&](const nfc::gov::CertificadoDigital &c) {
        return Grava(pasta(), QStringLiteral("nota%1.xml").arg(++arquivos), Proc(Assinada(n, c), n.chave()));
    };
    // seconds since the epoch of a day at noon UTC
    auto dia = [](int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(12, 0), Qt::UTC).toSecsSinceEpoch(); };
    const QString proprio = assinada(DoCnpj(cnpj, Emissor::Proprio));
    const QString desconhecido = assinada(DoCnpj(cnpj, Emissor::Desconhecido));
    const QString daRaizDeTeste = assinada(DoCnpj(cnpj, Emissor::Confiavel));

    // the default settings: ICP-Brasil alone; a self-made certificate with the
    // emitter's CNPJ, a leaf under an unknown root and the tests' own chain
    // are refused, each naming who issued it
    Config(QString::fromLatin1(kConfigRaizesNFe), QString());
    const struct
    {
        const char *caso;
        QString arquivo;
        const char *trecho;
    } recusadas[] = {
        {"autoassinado", proprio, "é autoassinado (emitido por \"FORNECEDOR TESTE LTDA\", ele mesmo)"},
        {"raiz desconhecida", desconhecido, "emitido por \"AC DESCONHECIDA\", não leva a nenhum certificado raiz confiável"},
        {"raiz de teste fora do conjunto", daRaizDeTeste, "emitido por \"AC TESTE RFB\", não leva a nenhum certificado raiz"},
    };
    for (const auto &c : recusadas) {
        const QString motivo = Recusa([&] { CarregaNotaFornecedor(c.arquivo); });
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho))) << c.caso << ": " << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral("São confiáveis as autoridades certificadoras da ICP-Brasil"))) << c.caso;
        EXPECT_TRUE(motivo.endsWith(QStringLiteral("Importação recusada."))) << c.caso;
        EXPECT_TRUE(LeItensNotaFornecedor().isEmpty()) << c.caso;
    }

    // the folder adds the tests' root and its intermediate; the others stay refused
    const QString raizes = GravaRaizesDeTeste(pasta());
    Config(QString::fromLatin1(kConfigRaizesNFe), raizes);
    EXPECT_EQ(CarregaNotaFornecedor(daRaizDeTeste).chave, n.chave());
    EXPECT_EQ(LeItensNotaFornecedor().size(), 3);
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(proprio); }).contains(QStringLiteral("autoassinado")));
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(desconhecido); }).contains(QStringLiteral("AC DESCONHECIDA")));
    // validity on the emission day: a certificate that expired since still
    // signed the note; one not yet valid or already expired on that day did not
    EXPECT_EQ(CarregaNotaFornecedor(assinada(DoCnpj(cnpj, Emissor::Confiavel, dia(2023, 1, 1), dia(2025, 1, 1)))).chave,
              n.chave());
    for (const auto &[de, ate] : {std::pair{dia(2024, 6, 1), dia(2027, 6, 1)}, std::pair{dia(2022, 1, 1), dia(2024, 3, 1)}})
        EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(assinada(DoCnpj(cnpj, Emissor::Confiavel, de, ate))); })
                        .contains(QStringLiteral("\"FORNECEDOR TESTE LTDA\", emitido por \"AC TESTE RFB\") estava fora da "
                                                 "validade na emissão da nota")));

    // a folder with nothing readable, or one that went away, refuses rather than trusts less
    const QString vazia = QDir(pasta()).filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(vazia));
    QFile lixo(QDir(vazia).filePath(QStringLiteral("leiame.txt")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é um certificado");
    lixo.close();
    Config(QString::fromLatin1(kConfigRaizesNFe), vazia);
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(daRaizDeTeste); }).contains(QStringLiteral("não tem nenhum certificado")));
    Config(QString::fromLatin1(kConfigRaizesNFe), QDir(pasta()).filePath(QStringLiteral("sumiu")));
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(daRaizDeTeste); }).contains(QStringLiteral("não existe")));
}

// A note issued in 2026 carries the IBS/CBS groups: read by the package in
// force on its date, nested as deep as that layout goes, imported as any
// other, its groups kept in the file.
TEST_F(NotaFornecedorTeste, NotaDe2026ComIbsCbsLidaPeloPacoteDaData)
{
    // the packages by date, and the depth of their deepest paths
    EXPECT_EQ(PacoteDaEmissao(QStringLiteral("2024-03-15T10:00:00-03:00")).nome, QStringLiteral("PL_009"));
    EXPECT_EQ(PacoteDaEmissao(QStringLiteral("2025-12-31T23:59:59-03:00")).nome, QStringLiteral("PL_009"));
    EXPECT_EQ(PacoteDaEmissao(QStringLiteral("2026-01-01T00:00:00-03:00")).nome, QStringLiteral("PL_010"));
    EXPECT_EQ(ProfundidadeLeiauteNFe(PacotesNFe().first()), 8);   // nfeProc/NFe/infNFe/det/imposto/ICMS/ICMS00/orig
    EXPECT_EQ(ProfundidadeLeiauteNFe(PacotesNFe().last()), 10);   // .../imposto/IBSCBS/gIBSCBS/gIBSUF/gDif/pDif
    EXPECT_EQ(ProfundidadeMaximaNFe(), 10);

    Nota n = NotaTresItens();
    n.dhEmi = QStringLiteral("2026-02-10T09:30:00-03:00");
    n.reforma = true;
    const QString xml = Autorizada(n);
    ASSERT_TRUE(xml.contains(QStringLiteral("<gDif><pDif>0.00</pDif>")));
    const QString nota = arquivo(xml, "nota2026.xml");
    EXPECT_EQ(CarregaNotaFornecedor(nota).chave, n.chave());
    ASSERT_EQ(LeItensNotaFornecedor().size(), 3);
    EXPECT_EQ(LeCabecalhoNotaFornecedor().valor, QStringLiteral("300,00"));
    tOrigemRecebimentoXml o;
    o.numero = QStringLiteral("1234");
    o.emissao = n.dhEmi;
    o.cnpj = QStringLiteral("61.585.865/0001-51");
    o.produtos = {1, 2, 3};
    tRecebimento r = RecebimentoDaNota(o);
    EXPECT_EQ(r.chave, n.chave());
    EXPECT_EQ(r.emissao, QDate(2026, 2, 10));
    ASSERT_EQ(r.itens.size(), 3);
    EXPECT_EQ(r.itens[0].cst, QStringLiteral("000"));
    EXPECT_EQ(r.itens[0].baseIcms, Currency(100));
    EXPECT_EQ(r.valorTot, Currency(300));
    EXPECT_EQ(r.pis, StrToCurr2(QStringLiteral("4,95")));
    // a 2026 note without the groups follows the new package too
    Nota sem = NotaTresItens();
    sem.dhEmi = n.dhEmi;
    EXPECT_EQ(CarregaNotaFornecedor(arquivo(Autorizada(sem))).chave, sem.chave());

    // the same groups on a note of 2025 are outside its package; a group the
    // 2026 layout does not allow is still refused; nesting beyond the deepest
    // layout is refused before anything else
    Nota em2025 = n;
    em2025.dhEmi = QStringLiteral("2025-11-10T09:30:00-03:00");
    QString cstCurto = xml;
    cstCurto.replace(QStringLiteral("<IBSCBS><CST>000</CST>"), QStringLiteral("<IBSCBS><CST>0</CST>"));
    QString funda = xml;
    funda.replace(QStringLiteral("<pDif>0.00</pDif>"), QStringLiteral("<pDif><v>0.00</v></pDif>"));
    const struct
    {
        const char *caso;
        QString conteudo;
        QStringList trechos;
    } casos[] = {
        {"grupos em 2025", Autorizada(em2025), {QStringLiteral("pacote PL_009"), QStringLiteral("IBSCBS")}},
        {"CST de um dígito", cstCurto, {QStringLiteral("pacote PL_010"), QStringLiteral("CST")}},
        {"11 níveis", funda, {QStringLiteral("aninhados em mais de 10 níveis")}},
    };
    for (const auto &c : casos) {
        const QString motivo = Recusa([&] { CarregaNotaFornecedor(arquivo(c.conteudo)); });
        for (const QString &t : c.trechos) EXPECT_TRUE(motivo.contains(t)) << c.caso << ": " << motivo.toStdString();
    }

    // with the default settings the same note signed by a self-made
    // certificate carrying the emitter's CNPJ is refused
    Config(QString::fromLatin1(kConfigRaizesNFe), QString());
    const QString propria = arquivo(
        Proc(Assinada(n, certificados_teste::DoCnpj(n.cnpjEmit, certificados_teste::Emissor::Proprio)), n.chave()));
    EXPECT_TRUE(Recusa([&] { CarregaNotaFornecedor(propria); }).contains(QStringLiteral("autoassinado")));
}

TEST_F(NotaFornecedorTeste, VinculosPorBarrasOuCodigoDoFornecedor)
{
    tItemNotaFornecedor it;
    it.cProd = QStringLiteral("AB-77");
    it.barras = QStringLiteral("7891000100103");
    ClassificaItemNota(kFornecedor, it);
    EXPECT_EQ(it.codprod, 0);
    EXPECT_EQ(it.vinculo, QString());

    // the supplier link code stored once is found again
    EXPECT_EQ(CodigoParaVinculo(it, kFornecedor, false), QStringLiteral("F40|AB-77"));
    EXPECT_EQ(GravaVinculoProduto(2, QStringLiteral("F40|AB-77")), tGravacaoVinculo::Gravado);
    ClassificaItemNota(kFornecedor, it);
    EXPECT_EQ(it.codprod, 2);
    EXPECT_EQ(it.vinculo, QStringLiteral("Manual"));
    EXPECT_EQ(it.associado, QStringLiteral("2.SERVICO"));
    // a barcode row too, to another product: the code that sorts first ("7..." before "F...") wins
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '7891000100103')");
    ClassificaItemNota(kFornecedor, it);
    EXPECT_EQ(it.codprod, 1);
    EXPECT_EQ(it.vinculo, QStringLiteral("EAN"));
    // a link replaces the earlier row of the same code
    EXPECT_EQ(GravaVinculoProduto(3, QStringLiteral("F40|AB-77")), tGravacaoVinculo::Gravado);
    EXPECT_EQ(linhas("estcod", "ean = 'F40|AB-77' AND codigo = 3"), 1);
    EXPECT_EQ(linhas("estcod", "ean = 'F40|AB-77'"), 1);
    // a code wider than estcod.ean is not stored
    EXPECT_EQ(GravaVinculoProduto(3, QStringLiteral("F40|CODIGO-LONGO-DEMAIS")), tGravacaoVinculo::CodigoLongo);
    EXPECT_EQ(linhas("estcod", "ean LIKE 'F40|CODIGO%'"), 0);
    // an empty barcode never matches an empty code
    tItemNotaFornecedor semBarras;
    semBarras.cProd = QStringLiteral("ZZ");
    exec("INSERT INTO estcod (codigo, ean) VALUES (1, '')");
    ClassificaItemNota(kFornecedor, semBarras);
    EXPECT_EQ(semBarras.codprod, 0);
    // only 13 or 14 digits stand for a barcode link
    for (const char *b : {"7891000100103", "07891000100103"}) EXPECT_TRUE(BarrasVinculaveis(QString::fromLatin1(b))) << b;
    for (const char *b : {"", "789100010010", "78910001001A3"}) EXPECT_FALSE(BarrasVinculaveis(QString::fromLatin1(b))) << b;
}

TEST_F(NotaFornecedorTeste, F7GravaUmaLinhaPorItemNumaSoTransacao)
{
    exec("UPDATE estoque SET codncm = '11111111', estgen = '11', codcest = NULL");
    exec("UPDATE estoque SET codcest = '0123456' WHERE codigo = 2");
    exec("UPDATE estoque SET codcest = '1701900' WHERE codigo = 3");
    auto item = [](int produto, const char *seq, const char *ncm, const char *cest) {
        tItemNotaFornecedor it;
        it.codprod = produto;
        it.seq = QString::fromLatin1(seq);
        it.cProd = QStringLiteral("F-") + it.seq;
        it.ncm = QString::fromLatin1(ncm);
        it.cest = QString::fromLatin1(cest);
        return it;
    };
    QList<tItemNotaFornecedor> itens{item(1, "001", "22021000", "2800100"), item(2, "002", "00000000", "2800100"),
                                     item(3, "004", "2202100", "2800100")};
    const QString chave = QStringLiteral("35240361585865000151550010000012341000000019");
    GravaVinculosNota(chave, itens, true);
    GravaVinculosNota(chave, itens, true);
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA"), 3);
    EXPECT_EQ(texto("SELECT SEQ FROM SYS_REFPRODCOMPRA WHERE CODPRODSYS = 3"), QStringLiteral("004"));
    // NCM: 8 digits other than zeros set it (and the genre); zeros or 7 digits do not
    EXPECT_EQ(texto("SELECT codncm || estgen FROM estoque WHERE codigo = 1"), QStringLiteral("2202100022"));
    EXPECT_EQ(texto("SELECT codncm FROM estoque WHERE codigo = 2"), QStringLiteral("11111111"));
    EXPECT_EQ(texto("SELECT codncm FROM estoque WHERE codigo = 3"), QStringLiteral("11111111"));
    // CEST: empty and the placeholder replaced, another 7-digit CEST kept
    EXPECT_EQ(texto("SELECT codcest FROM estoque WHERE codigo = 1"), QStringLiteral("2800100"));
    EXPECT_EQ(texto("SELECT codcest FROM estoque WHERE codigo = 2"), QStringLiteral("2800100"));
    EXPECT_EQ(texto("SELECT codcest FROM estoque WHERE codigo = 3"), QStringLiteral("1701900"));

    // the third item fails (no supplier code): nothing of this F7 stays,
    // and the message names the item
    exec("UPDATE estoque SET codncm = '11111111'");
    itens[2].cProd = QString();
    const QString motivo = Recusa([&] { GravaVinculosNota(chave, itens, true); });
    EXPECT_TRUE(motivo.contains(QStringLiteral("item 004"))) << motivo.toStdString();
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA"), 3);
    EXPECT_EQ(texto("SELECT codncm FROM estoque WHERE codigo = 1"), QStringLiteral("11111111"));
    // an unlinked item stops before anything is written
    itens[2] = item(0, "004", "", "");
    EXPECT_EQ(Recusa([&] { GravaVinculosNota(chave, itens, true); }), QStringLiteral("Item não cadastrado ou não referenciado."));
    EXPECT_EQ(linhas("SYS_REFPRODCOMPRA"), 3);
}

TEST_F(NotaFornecedorTeste, ReceitaDaNotaLeImpostosDeCadaItem)
{
    auto icms = [](const char *grupo, const char *corpo) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(grupo), QLatin1String(corpo));
    };
    Nota n;
    Item a;  // desconto 5,00 of 2 x 50,00; CST 60 of origin 0
    a.vDesc = QStringLiteral("5.00");
    a.icms = icms("ICMS60", "<orig>0</orig><CST>60</CST>");
    Item b;  // CST 90 taxed, ST base 100 and value 18
    b.n = 2;
    b.icms = icms("ICMS90", "<orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS>"
                            "<modBCST>4</modBCST><vBCST>100.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>18.00</vICMSST>");
    Item c;  // CST 00; an ST base without a value gives rate 0
    c.n = 4;
    c.icms = icms("ICMS00", "<orig>1</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
                            "<vBCST>100.00</vBCST>");
    Item c41;  // CST 41 sits in the shared group ICMS40, origin and all
    c41.n = 5;
    c41.icms = icms("ICMS40", "<orig>2</orig><CST>41</CST>");
    n.itens = {a, b, c, c41};
    carregaTexto(Proc(NFe(n), n.chave()));
    tOrigemRecebimentoXml o;
    o.numero = QStringLiteral("1234");
    o.emissao = QStringLiteral("2024-03-15T10:00:00-03:00");
    o.cnpj = QStringLiteral("61.585.865/0001-51");
    o.produtos = {1, 2, 3, 3};
    const tRecebimento r = RecebimentoDaNota(o);
    EXPECT_EQ(r.modelo, QStringLiteral("55"));
    EXPECT_EQ(r.chave, n.chave());
    EXPECT_EQ(r.emissao, QDate(2024, 3, 15));
    EXPECT_EQ(r.serie, QStringLiteral("1"));
    EXPECT_EQ(r.fornec, kFornecedor);
    EXPECT_EQ(r.crt, 3);
    EXPECT_EQ(r.valorTot, Currency(400));
    ASSERT_EQ(r.itens.size(), 4);
    EXPECT_EQ(r.itens[0].descPerc, Currency(5));
    EXPECT_EQ(r.itens[0].cst, QStringLiteral("060"));
    EXPECT_EQ(r.itens[0].codre, QStringLiteral("3"));
    EXPECT_EQ(r.itens[0].quant, Currency(2));
    EXPECT_EQ(r.itens[0].unitario, Currency(50));
    EXPECT_EQ(r.itens[0].nome, QStringLiteral("CANETA"));
    EXPECT_EQ(r.itens[1].codre, QStringLiteral("3"));
    EXPECT_EQ(r.itens[1].aliqSt, Currency(18));
    EXPECT_EQ(r.itens[1].baseIcms, Currency(100));
    EXPECT_EQ(r.itens[2].cst, QStringLiteral("100"));
    EXPECT_EQ(r.itens[2].codre, QStringLiteral("1"));
    EXPECT_EQ(r.itens[2].aliqSt, Currency());
    EXPECT_EQ(r.itens[2].codprod, 3);
    EXPECT_EQ(r.itens[2].seq, 3);
    EXPECT_EQ(r.itens[0].vPis, StrToCurr2(QStringLiteral("1,65")));
    EXPECT_EQ(r.itens[3].cst, QStringLiteral("241"));

    // Simples Nacional: CSOSN 500 gives "Op.Fiscal" 3, 900 none; a note
    // without CRT is read as CRT 3
    Nota sn;
    sn.crt = QStringLiteral("1");
    Item d;
    d.icms = icms("ICMSSN500", "<orig>0</orig><CSOSN>500</CSOSN>");
    Item e;
    e.n = 2;
    e.icms = icms("ICMSSN900", "<orig>0</orig><CSOSN>900</CSOSN>");
    Item f;  // CSOSN 203 reads its ST from the shared group ICMSSN202
    f.n = 3;
    f.icms = icms("ICMSSN202", "<orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><vBCST>100.00</vBCST>"
                               "<pICMSST>18.00</pICMSST><vICMSST>18.00</vICMSST>");
    sn.itens = {d, e, f};
    carregaTexto(NFe(sn));
    // one product per item of the note, or nothing is filled
    EXPECT_TRUE(Recusa([&] { RecebimentoDaNota(o); }).contains(QStringLiteral("A nota tem 3 itens, mas a importação trouxe 4")));
    o.produtos = {1, 2, 3};
    const tRecebimento s = RecebimentoDaNota(o);
    ASSERT_EQ(s.itens.size(), 3);
    EXPECT_EQ(s.itens[2].baseSt, Currency(100));
    EXPECT_EQ(s.itens[2].valorSt, Currency(18));
    EXPECT_EQ(s.crt, 1);
    EXPECT_EQ(s.itens[0].cst, QStringLiteral("500"));
    EXPECT_EQ(s.itens[0].codre, QStringLiteral("3"));
    EXPECT_EQ(s.itens[1].codre, QString());
    carregaTexto(NFe(n).replace(QStringLiteral("<CRT>3</CRT>"), QString()));
    o.produtos = {1, 2, 3, 3};
    EXPECT_EQ(RecebimentoDaNota(o).crt, 3);

    // an unknown supplier stops the filling
    o.cnpj = QStringLiteral("99.999.999/0001-91");
    const tRecebimento sem = RecebimentoDaNota(o);
    EXPECT_EQ(sem.fornec, 0);
    EXPECT_TRUE(sem.itens.isEmpty());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Fornecedor não cadastrado."));
}

TEST_F(NotaFornecedorTeste, LinhasImportadasDaoResultadoNaOrdem)
{
    const QStringList linhas{QStringLiteral("X1;CANETA AZUL;10;1,50"), QStringLiteral("X2;SERVICO;2;30,00"),
                             QStringLiteral("X3;REFRI;6;4,00")};
    QList<tItemNotaFornecedor> itens = ItensDaListaImportada(linhas);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[2].seq, QStringLiteral("003"));
    EXPECT_EQ(itens[1].cProd, QStringLiteral("X2"));
    EXPECT_EQ(Recusa([&] { ResultadoAssociacao(itens, linhas); }), QStringLiteral("Item não cadastrado ou não referenciado."));
    itens[0].codprod = 3;
    itens[1].codprod = 2;
    itens[2].codprod = 1;
    EXPECT_EQ(ResultadoAssociacao(itens, linhas),
              (QStringList{QStringLiteral("3;REFRIGERANTE;10;1,50"), QStringLiteral("2;SERVICO;2;30,00"),
                           QStringLiteral("1;CANETA;6;4,00")}));
}
