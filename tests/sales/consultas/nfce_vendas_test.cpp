// What the sales consult asks the NFC-e service, on a scripted service:
// the status update of a sale (send, void, leave alone), the voiding and
// cancellation of one sale's NFC-e, the NFC-e step of the sale
// cancellation, the exit-ledger rebuild and the missing-XML list.
#include "VendasVarejoTest.h"

#include <QDir>
#include <QFile>

namespace {

class NFCeVendasTest : public VendasVarejoTest
{
protected:
    QStringList Pedidos(const std::function<void(NFCeConsultaVendas &)> &f)
    {
        pedidos.clear();
        NFCeConsultaVendas n;
        f(n);
        return pedidos;
    }
};

TEST_F(NFCeVendasTest, AtualizacaoDoStatusDeUmaVenda)
{
    // a contingency note on a series kept apart whose file still waits is left alone
    Exec("UPDATE eventos_nfce SET cstat = '000' WHERE codvnd = 105");
    servico.contingencia << Chave(9003);
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.AtuStatusNFCe(105); }), QStringList{QStringLiteral("consultar 9003")});

    // a rejection on series 1 of a sale not cancelled is sent again; once
    // authorised it gets its exit ledger
    Exec("UPDATE eventos_nfce SET xmotivo = 'Rejeicao: Duplicidade' WHERE codvnd = 106");
    servico.status[Chave(9004)] = {QString(), QStringLiteral("100")};
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.AtuStatusNFCe(106); }),
              (QStringList{QStringLiteral("consultar 9004"), QStringLiteral("processar 106"), QStringLiteral("transferir"),
                           QStringLiteral("consultar 9004")}));
    EXPECT_EQ(escrituradas, QList<int>{106});

    // unknown to the authority (217) with a stored status that is no rejection: voided
    Exec("UPDATE eventos_nfce SET xmotivo = 'MOTIVO' WHERE codvnd = 106");
    servico.status[Chave(9004)] = {QStringLiteral("217")};
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.AtuStatusNFCe(106); }),
              (QStringList{QStringLiteral("consultar 9004"), QStringLiteral("inutilizar 106 9004-9004 s1 0001 ADMIN - Atualizacao Status Orvan.")}));

    // authorised at the authority: the answer is recorded and nothing more
    servico.status[Chave(9001)] = {QStringLiteral("100")};
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.AtuStatusNFCe(101); }),
              (QStringList{QStringLiteral("consultar 9001"), QStringLiteral("salvar 101 9001")}));

    // no Internet: nothing is asked
    internet = false;
    QStringList feitos;
    EXPECT_EQ(Recusa([&] { feitos = Pedidos([](NFCeConsultaVendas &n) { n.AtuStatusNFCe(106); }); }),
              QStringLiteral("Sem conexão com Internet."));
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(NFCeVendasTest, AtualizacaoDaListaPulaAsAutorizadas)
{
    const QList<VendaNFCe> linhas{LinhaNFCe(101, 9001, 1, QStringLiteral("100")), LinhaNFCe(103, 9002, 1, QStringLiteral("000")),
                                  LinhaNFCe(109, 9005, 1, QStringLiteral("150"))};
    servico.status[Chave(9002)] = {QStringLiteral("100")};
    EXPECT_EQ(Pedidos([&](NFCeConsultaVendas &n) { n.AtualizaStatus(linhas); }),
              (QStringList{QStringLiteral("consultar 9002"), QStringLiteral("salvar 103 9002"), QStringLiteral("transferir")}));
}

TEST_F(NFCeVendasTest, InutilizacaoDeUmaVenda)
{
    // the authority does not know it: the last stored event of that number decides
    servico.status[Chave(9004)] = {QStringLiteral("217")};
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.InutilizarNFCe(106); }).last(),
              QStringLiteral("inutilizar 106 9004-9004 s1 0001 ADMIN - Atualizacao Status Orvan."));
    // already voided there: nothing; a series kept apart: nothing
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.InutilizarNFCe(110); }).size(), 1);
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.InutilizarNFCe(105); }).size(), 1);
}

TEST_F(NFCeVendasTest, CancelamentoDaNFCeDeUmaVenda)
{
    Exec("INSERT INTO fc_regs (codigo, numero, serie, especie, codfil, posicao) VALUES (1, 9001, '1', '65', 1, 'F'), "
         "(2, 9005, '1', '65', 1, 'F')");
    bool liberado = false;
    EXPECT_EQ(Pedidos([&](NFCeConsultaVendas &n) { n.CancelarNFCe(LinhaNFCe(101, 9001, 1, QStringLiteral("100")), liberado); }),
              (QStringList{QStringLiteral("consultar 9001"), QStringLiteral("cancelar 101 9001 1.ADMIN - Cancelamento via retaguarda.")}));
    EXPECT_TRUE(liberado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM fc_regs WHERE codigo = 1")).toString(), QStringLiteral("C"));

    // a cancellation already recorded: no request and the exit ledger untouched
    EXPECT_EQ(Pedidos([&](NFCeConsultaVendas &n) { n.CancelarNFCe(LinhaNFCe(109, 9005, 1, QStringLiteral("135")), liberado); }).size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM fc_regs WHERE codigo = 2")).toString(), QStringLiteral("F"));

    // unknown to the authority: only informed
    servico.status[Chave(9004)] = {QStringLiteral("217")};
    Pedidos([&](NFCeConsultaVendas &n) { n.CancelarNFCe(LinhaNFCe(106, 9004, 1, QStringLiteral("539")), liberado); });
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("consultar 9004")});
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Rejeição 217: NFC-e não consta na base de dados da SEFAZ.\nO indicado neste caso é Inutilizar o cupom."));

    // no release
    supervisor = 0;
    liberado = false;
    EXPECT_EQ(Recusa([&] { NFCeConsultaVendas n; n.CancelarNFCe(LinhaNFCe(101, 9001, 1, QStringLiteral("100")), liberado); }),
              QStringLiteral("Acesso de supervisão não liberado."));
}

TEST_F(NFCeVendasTest, PassoDaNFCeNoCancelamentoDaVenda)
{
    // authorised: cancelled by key
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.CancelaNFCeDaVenda(LinhaNFCe(101, 9001, 1, QStringLiteral("100"))); }).last(),
              QStringLiteral("cancelar 101 9001 1.ADMIN - Cancelamento via retaguarda."));
    // no key, or unknown to the authority: the number voided
    VendaNFCe semChave = LinhaNFCe(106, 9004, 1, QStringLiteral("539"));
    semChave.chave.clear();
    EXPECT_EQ(Pedidos([&](NFCeConsultaVendas &n) { n.CancelaNFCeDaVenda(semChave); }).last(),
              QStringLiteral("inutilizar 106 9004-9004 s1 1.ADMIN - Inutilizacao via retaguarda."));
    servico.status[Chave(9004)] = {QStringLiteral("217")};
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.CancelaNFCeDaVenda(LinhaNFCe(106, 9004, 1, QStringLiteral("539"))); }).last(),
              QStringLiteral("inutilizar 106 9004-9004 s1 1.ADMIN - Inutilizacao via retaguarda."));
    // already voided: nothing sent
    EXPECT_EQ(Pedidos([](NFCeConsultaVendas &n) { n.CancelaNFCeDaVenda(LinhaNFCe(110, 9006, 1, QStringLiteral("102"))); }).size(), 1);
    // an ECF coupon has no NFC-e step
    VendaNFCe cupom = LinhaNFCe(102, 0, 0, QString());
    cupom.modelo = QStringLiteral("2D");
    EXPECT_TRUE(Pedidos([&](NFCeConsultaVendas &n) { n.CancelaNFCeDaVenda(cupom); }).isEmpty());
}

TEST_F(NFCeVendasTest, RecomposicaoDoLivroDeSaida)
{
    struct Caso { const char *cstat; int serie; bool escritura; };
    const QList<Caso> casos{{"100", 1, true},  {"150", 1, true},  {"101", 1, true},  {"135", 1, true}, {"136", 1, true},
                            {"151", 1, true},  {"218", 1, true},  {"102", 1, false}, {"000", 1, false}, {"539", 1, false},
                            {"100", 9, false}};
    for (const Caso &c : casos) {
        SQL_Executa(QStringLiteral("UPDATE eventos_nfce SET cstat = :c, serie = :s WHERE codvnd = 101"),
                    {{QStringLiteral("c"), QString::fromLatin1(c.cstat)}, {QStringLiteral("s"), c.serie}});
        escrituradas.clear();
        NFCeConsultaVendas n;
        n.RefazLivroSaida({LinhaNFCe(101, 9001, 1, QString::fromLatin1(c.cstat))});
        EXPECT_EQ(escrituradas.size(), c.escritura ? 1 : 0) << c.cstat << " " << c.serie;
    }
    SessaoAtual().multiAnalise = true;
    EXPECT_EQ(Recusa([&] { NFCeConsultaVendas n; n.RefazLivroSaida({}); }),
              QStringLiteral("Não é permitido gerar os registros de saída em Multi-Análises.\nDesabilite para prosseguir."));
    SessaoAtual().multiAnalise = false;
}

TEST_F(NFCeVendasTest, ListaDeXmlsFaltantes)
{
    // 101 authorised with its file; 103 authorised without; 106 authorised
    // without a key; 109 authorised in another branch
    SQL_Executa(QStringLiteral("UPDATE eventos_nfce SET cstat = '100', datahora = :d WHERE codvnd IN (101, 103, 106, 109)"),
                {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 20), QTime(10, 0))}});
    Exec("UPDATE eventos_nfce SET chave = '' WHERE codvnd = 106");
    Exec("UPDATE venda SET codfil = 2 WHERE codigo = 109");
    const QString xmls = pasta() + QStringLiteral("/xmlsUtil");
    QDir().mkpath(xmls);
    QFile f(xmls + QStringLiteral("/") + Chave(9001) + QStringLiteral("-nfce.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TQuery q;
    const QString csv = pasta() + QStringLiteral("/csvxmls.csv");
    EXPECT_EQ(XmlsFaltantesNFCe(xmls, csv, QDate(2026, 3, 1), QDate(2026, 3, 31), q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero")).AsInteger(), 9002);
    QFile lido(csv);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(lido.readAll()).trimmed(), Chave(9001) + QStringLiteral(";001;000000000"));
}

TEST_F(NFCeVendasTest, SemServicoInstalado)
{
    SetFabricaServicoNFCe({});
    EXPECT_EQ(Recusa([] { NFCeConsultaVendas n; n.AtuStatusNFCe(106); }), QStringLiteral("Função indisponível neste momento."));
}

} // namespace
