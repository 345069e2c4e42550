/*
 * Prepares a complete shop for tests that issue notes: configuration, certificate, branch,
 * products and a customer in a test database, plus a local authority that answers the requests.
 * Control goes from a test to the controller, from there over HTTP to the handler installed in
 * SetUp, and back with a reply built from the fixture's fields. A test steers the authority by
 * changing those fields, which are read when a request arrives. Sales and payments are inserted by
 * the helpers, and what was sent is read back from the authority's list of requests. The hooks are
 * shared by the whole process, so TearDown clears them before the next test.
 */
#include "EmissaoTeste.h"

#include "fiscal/nfe/RotinasFiscais.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Ini.h"
#include "frame/config/Segredos.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/session/Util.h"
#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/nfcNFCeRules.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace nfcteste;

namespace {

// The status and the date appear twice, in the answer itself and in the protocol inside it, and
// are always equal here. The digest is a fixed "x", so it is not taken from the note consulted.
QString RetornoConsulta(const QString &chave, const QString &cStat, const QString &dh)
{
    return QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP</verAplic><cStat>%2</cStat><xMotivo>Consulta %2</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>%3</dhRecbto><chNFe>%1</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                          "<verAplic>SP</verAplic><chNFe>%1</chNFe><dhRecbto>%3</dhRecbto><nProt>135240000000009</nProt>"
                          "<digVal>x</digVal><cStat>%2</cStat><xMotivo>Consulta %2</xMotivo></infProt></protNFe>"
                          "</retConsSitNFe>")
        .arg(chave, cStat, dh);
}

// Reports the service as running, with a clock moved by the given number of seconds: 600 puts the
// authority ten minutes ahead of this machine, and a negative value puts it behind.
QString RetornoStatus(int desvio)
{
    return QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>%1</dhRecbto><tMed>1</tMed></retConsStatServ>")
        .arg(QDateTime::currentDateTime().addSecs(desvio).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00"));
}

} // namespace

// Returns the inner text of each element with this name, in document order, with entities left as
// they are. The name must be followed by a space or ">", so asking for "det" does not pick up
// "detPag". A self-closed "<x/>" is not found, and an element nested in another of the same name
// would end the match at the first closing tag.
QStringList Elementos(const QString &xml, const QString &tag)
{
    QStringList r;
    // The short match ends at the nearest closing tag; a greedy one would join the first element
    // to the last. The option lets the content span several lines.
    const QRegularExpression re(QStringLiteral("<%1(?: [^>]*)?>(.*?)</%1>").arg(tag),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(xml); it.hasNext();)
        r += it.next().captured(1);
    return r;
}

void EmissaoTeste::SetUp()
{
    BancoCompletoTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be tested here before anything uses the database.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(online.isValid());
    RegistraRotinasFiscais();   // usp_IncEvento_Nfce
    nfc::InstalarRegrasNFCe();
    autoridade = std::make_unique<AutoridadeTeste>();

    pastaNFCe = tUtil::DiretorioAplicacao() + QStringLiteral("NFC-e/");
    // Creates NFC-e itself as well as the folder inside it, which the links below need as their
    // parent.
    QDir().mkpath(pastaNFCe + QStringLiteral("Certificados"));
    // Neither QFile::link nor QFile::copy replaces an existing name; both return false. These
    // assertions therefore also require an application folder without leftovers from an earlier
    // run.
    ASSERT_TRUE(QFile::link(Fonte(QStringLiteral("nfce/component/Templates")), pastaNFCe + QStringLiteral("Templates")));
    QDir().mkpath(pastaNFCe + QStringLiteral("Esquemas"));
    ASSERT_TRUE(QFile::link(PastaEsquemas() + QStringLiteral("/vm60"), pastaNFCe + QStringLiteral("Esquemas/vm60")));
    ASSERT_TRUE(QFile::copy(Dados("certificado_teste.pfx"), pastaNFCe + QStringLiteral("Certificados/loja.pfx")));
    // Both server lists lead to the local authority, so the requests stay on this machine
    // whichever environment is selected.
    Escreve(pastaNFCe + QStringLiteral("nfceServidoresHom.ini"), ListaServidores(*autoridade));
    Escreve(pastaNFCe + QStringLiteral("nfceServidoresProd.ini"), ListaServidores(*autoridade));
    // Must be the password of the certificate copied above; the same one opens it again below to
    // read its holder.
    GravaSegredo(QStringLiteral("NFCeSenhaCertificado"), QStringLiteral("teste1234"));
    GravaConfig(QStringLiteral("NFCeAutoridadesCertificadoras"), Dados("servidor_teste.pem"));
    GravaConfig(QStringLiteral("IDESTABELECIMENTO"), QStringLiteral("1"));
    // The helper path ends in a slash so that tests can append file names, while the configured
    // value does not.
    pastaOnline = online.path() + QLatin1Char('/');
    GravaConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine"), online.path());
    IniFile ini;
    // Key and value are both written through Embaralha; only the section name is plain.
    ini.secaoCriada(QStringLiteral("NFCE"))
        .entradas.append({Embaralha(QStringLiteral("AMBIENTE"), true), Embaralha(QStringLiteral("Homologacao"), true)});
    ini.grava(tUtil::DiretorioAplicacao() + QStringLiteral("nfce.ini"));

    const auto certificados = nfc::gov::ListarCertificadosA1(pastaNFCe + QStringLiteral("Certificados"), QStringLiteral("teste1234"));
    // Checked before first(), which must not be called on an empty list.
    ASSERT_EQ(certificados.size(), 1);
    // The branch refers to its certificate by this holder name, so it is read from the file
    // instead of being written out in the test.
    titular = certificados.first().titular;

    // Rows already in the table could clash with the fixed codes used here, so it is emptied
    // first; the branches are treated the same way.
    Exec(QStringLiteral("DELETE FROM cidades"));
    Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf, ibge) VALUES (1, 'SAO PAULO', 'SP', 3550308), "
                        "(2, 'RIO DE JANEIRO', 'RJ', 3304557)"));
    Exec(QStringLiteral("DELETE FROM filiais"));
    SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia, cnpj, endereco, numero, bairro, cep, fone, "
                               "inscest, enquadfisco, cidade, cert_nfce, cert_tipo, idtoken_nfce) VALUES "
                               "(1, 'LOJA TESTE LTDA', 'LOJA TESTE', '12.345.678/0001-95', 'RUA DAS FLORES', 100, 'CENTRO', "
                               "'01001-000', '(11) 3333-4444', '123.456.789.012', 3, 1, :t, 'A1', '000001')"),
                {{QStringLiteral("t"), titular}});
    // the branch's CSC lives in the secrets store
    ASSERT_TRUE(GravaSegredoFilial(QStringLiteral("TOKEN_NFCE"), 1, QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123")));
    // Comes after the branch row and its secret have been stored, because it loads branch 1 into
    // the environment shared by the whole process.
    tAmbiente::Instancia().CarregaFilial(1);

    Exec(QStringLiteral("INSERT INTO piscof (codigo, descricao, saida, aliqpis, aliqcofins) VALUES (1, 'TRIBUTADO', '01', 1.65, 7.6)"));
    // The four products differ where the tax code branches: icms_sai is T, F or I, only the second
    // has a CEST and a non-zero origin, and the third has type 09 with an all-zero NCM. The
    // accents and the "&" in the first name put the encoding and the XML escaping to the test.
    Exec(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, situacao, icms_sai, codncm, codcest, "
                        "origem, piscof) VALUES "
                        "(1, 'CAMISETA ALGODÃO & CIA', '00', 'UN', 1, 10, 'A', 'T', '61091000', '', '0', 1), "
                        "(2, 'REFRIGERANTE', '00', 'UN', 1, 5, 'A', 'F', '22021000', '0300700', '2', 1), "
                        "(3, 'INSTALACAO', '09', 'UN', 1, 30, 'A', 'T', '00000000', '', '0', 1), "
                        "(4, 'LIVRO', '00', 'UN', 1, 30, 'A', 'I', '49019900', '', '0', 1)"));
    // Only products 1 and 2 have their NCM in this table; 3 and 4 find no rate.
    Exec(QStringLiteral("INSERT INTO ibpt_ncm (ncm, descricao, aliqimp, aliqnac) VALUES ('61091000', 'CAMISETAS', 20, 10), ('22021000', 'REFRIGERANTES', 30, 15)"));
    Cliente(10, QStringLiteral("MARIA SILVA"), QStringLiteral("529.982.247-25"));

    // The hook reads the field on each call, so a test can cut the connection halfway. It captures
    // the fixture, hence the reset in TearDown.
    tNFCe::VerificadorInternet() = [this] { return internet; };
    // Picks the reply from the service name in the request path. The status service is answered
    // first because its reply needs nothing from the body.
    autoridade->Responder([this](const PedidoHttp &p) -> QByteArray {
        if (p.caminho.contains("StatusServico")) return RespostaSoap(RetornoStatus(desvioRelogio));
        const QString pedido = PedidoDoEnvelope(p.corpo);
        if (p.caminho.contains("Recepcao4")) {
            // Counts down one failure for each send: with 2, the first two sends get an HTTP 500
            // and the third is answered normally.
            if (falhasEnvio > 0) {
                --falhasEnvio;
                return "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            }
            // The key and the digest are taken from the note just received, so the protocol agrees
            // with whatever the test issued. Any status but 100 gets a rejection text.
            return RespostaSoap(RetornoEnvio(nfc::ChaveDoId(pedido), cStatEnvio, nfc::ExtrairTag(QStringLiteral("DigestValue"), pedido),
                                             cStatEnvio == QLatin1String("100") ? QStringLiteral("Autorizado o uso da NF-e")
                                                                                : QStringLiteral("Rejeicao: motivo %1").arg(cStatEnvio)));
        }
        // The queued statuses are used up one per consultation, and after that cStatConsulta
        // answers. With two in the queue, the third consultation is the first to see
        // cStatConsulta.
        if (p.caminho.contains("Consulta4"))
            return RespostaSoap(RetornoConsulta(nfc::ExtrairTag(QStringLiteral("chNFe"), pedido),
                                                cStatsConsultaSeguintes.isEmpty() ? cStatConsulta : cStatsConsultaSeguintes.takeFirst(),
                                                dhConsulta));
        if (p.caminho.contains("Evento4")) {
            // the event answered for the key asked
            QString r = RetornoEvento(cStatEvento);
            const QString chave = nfc::ExtrairTag(QStringLiteral("chNFe"), pedido);
            // The prepared reply carries the fixed test key. It is swapped only when a full
            // 44-character key was found in the request; otherwise the reply goes out as it is.
            if (chave.size() == 44) r.replace(kChaveTeste, chave);
            return RespostaSoap(r);
        }
        if (p.caminho.contains("Inutilizacao4")) return RespostaSoap(RetornoInutilizacao(cStatInutilizacao));
        // A path that matches no service gets an empty reply.
        return {};
    });
}

void EmissaoTeste::TearDown()
{
    // These functions outlive the fixture, and the one set in SetUp points to it. Clearing them
    // keeps a later test from calling into a destroyed object.
    tNFCe::VerificadorInternet() = {};
    tNFCe::AvisoContingencia() = {};
    nfc::InstalarValidadorRegrasNFCe({});
    // The authority goes before the base part is taken down, since its handler uses the fixture's
    // fields.
    autoridade.reset();
    BancoCompletoTest::TearDown();
}

void EmissaoTeste::Exec(const QString &sql) { SQL_Executa(sql, true); }

// Gives the first column of the first row. No row gives an invalid QVariant, which turns into 0 or
// an empty string when converted, so a test that must tell the cases apart should check isValid.
QVariant EmissaoTeste::Valor(const QString &sql)
{
    TQuery q;
    SQL_Consulta(sql, &q);
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Only the code, name, document and city vary; the address is fixed. Its district ends in a
// character outside ASCII, which has to survive the way into the note.
void EmissaoTeste::Cliente(int codigo, const QString &nome, const QString &documento, int cidade)
{
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao, endereco, numero, complem, bairro, cep, "
                               "fone1, municipio) VALUES (:c, :n, :d, 'A', 'RUA DO CLIENTE', '12', 'APTO 3', 'JARDIM ª', "
                               "'01002-000', '(11) 98888-7777', :m)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("d"), documento},
                 {QStringLiteral("m"), cidade}});
}

// Writes the sale header and, for each item, one row in razaloja and one in vendai, all tied by
// the sale code. The date must have the form "yyyy-MM-dd HH:mm:ss"; any other text gives an
// invalid QDateTime.
void EmissaoTeste::Venda(int codigo, int cliente, int numero, int serie, const QList<ItemVenda> &itens, const QString &data)
{
    SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, data, resp, codfil, flagvnd, nfce_num, nfce_ser, troco) "
                               "VALUES (:c, :d, :r, 1, 'VE', :n, :s, 0)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), QDateTime::fromString(data, QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("r"), cliente}, {QStringLiteral("n"), numero}, {QStringLiteral("s"), serie}});
    // Raised before use, so the items are numbered from 1. Cancelled items take a number too: if
    // the second of three is cancelled, the third is still 3.
    int seq = 0;
    for (const ItemVenda &i : itens) {
        const Currency quant = Currency::fromDouble(i.quant), unitario = Currency::fromDouble(i.unitario);
        // The quantity is negative here, as stock leaving the shop, and positive in vendai: an
        // item of 2 is stored as -2 and 2. The sale code is stored as text in processo.
        SQL_Executa(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, unitario, descacres, "
                                   "codfil, info) VALUES (:p, :d, 'VE', :v, :q, :u, 0, 1, :x)"),
                    {{QStringLiteral("p"), i.produto},
                     {QStringLiteral("d"), QDateTime::fromString(data, QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                     {QStringLiteral("v"), QString::number(codigo)}, {QStringLiteral("q"), QVariant::fromValue(-quant)},
                     {QStringLiteral("u"), QVariant::fromValue(unitario)},
                     {QStringLiteral("x"), i.cancelado ? QStringLiteral("ITEMCANC") : QStringLiteral("T1800")}});
        // A cancelled item is marked "CANC" in aliquota here and "ITEMCANC" in info above, and
        // both marks must agree. The other rows have a fixed "T1800", while the rates themselves
        // come from the item's own fields.
        SQL_Executa(QStringLiteral("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, descacres, basenfce, aliqicm, "
                                   "aliqfcp, reducaobasecalculo, aliquota) VALUES (:v, :n, :p, :q, :u, 0, :b, :i, :f, :r, :a)"),
                    {{QStringLiteral("v"), codigo}, {QStringLiteral("n"), ++seq}, {QStringLiteral("p"), i.produto},
                     {QStringLiteral("a"), i.cancelado ? QStringLiteral("CANC") : QStringLiteral("T1800")},
                     {QStringLiteral("q"), QVariant::fromValue(quant)},
                     {QStringLiteral("u"), QVariant::fromValue(unitario)},
                     {QStringLiteral("b"), QVariant::fromValue(Currency::fromDouble(i.base))},
                     {QStringLiteral("i"), QVariant::fromValue(Currency::fromDouble(i.aliqIcms))},
                     {QStringLiteral("f"), QVariant::fromValue(Currency::fromDouble(i.aliqFcp))},
                     {QStringLiteral("r"), QVariant::fromValue(Currency::fromDouble(i.reducao))}});
    }
}

// The day is fixed at 2024-06-15 and only the time varies, so hora must be "HH:mm:ss". The payment
// finds its sale through processo, the code as text. A modalidade of 3 is stored as "3"; zero or
// less stores an empty text.
void EmissaoTeste::Pagamento(int venda, const char *especie, double valor, const char *hora, int modalidade)
{
    SQL_Executa(QStringLiteral("INSERT INTO movpdv (data, valor, especie, ncaixa, movto, processo, codfil, flag_gr1) "
                               "VALUES (:d, :v, :e, 1, 'VE', :p, 1, :m)"),
                {{QStringLiteral("d"), QDateTime::fromString(QStringLiteral("2024-06-15 ") + QLatin1String(hora),
                                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {QStringLiteral("v"), QVariant::fromValue(Currency::fromDouble(valor))},
                 {QStringLiteral("e"), QString::fromLatin1(especie)}, {QStringLiteral("p"), QString::number(venda)},
                 {QStringLiteral("m"), modalidade > 0 ? QString::number(modalidade) : QString()}});
}

// Hands the caller a new controller with the business rules switched on; the rules themselves were
// installed in SetUp.
std::unique_ptr<tNFCeDao> EmissaoTeste::Controlador()
{
    auto c = std::make_unique<tNFCeDao>();
    c->DataSets().ValidaRegrasNegocio = true;
    return c;
}

// Goes through all the requests received and keeps the last whose path contains the given text,
// for instance "Recepcao4". The result is the content of the envelope, or an empty string when
// that service was not called.
QString EmissaoTeste::UltimoPedido(const QByteArray &servico)
{
    QString r;
    for (const PedidoHttp &p : autoridade->Pedidos())
        if (p.caminho.contains(servico)) r = PedidoDoEnvelope(p.corpo);
    return r;
}
