// What the load list and delivery screens read through the floor: the
// customer of a document the list carries, the route's and carrier's names,
// a delivery as a list line, the code a delivery filter takes, and the
// route's note of a consignment run read and rewritten.
#include "RomaneioTest.h"

#include "logistics/documento/Consignacao.h"
#include "logistics/documento/ConsultaEntregas.h"
#include "logistics/documento/FechamentoRomaneio.h"

class LeiturasRomaneioTest : public RomaneioTest
{
};

TEST_F(LeiturasRomaneioTest, DocumentosNomesELinhaDaEntrega)
{
    Gravada(21, QStringLiteral("B"), {}, {});
    Exec(QStringLiteral("INSERT INTO devoluc (codigo, resp, data) VALUES (31, 5, '2026-05-04')"));
    Romaneio(40, "A", {{21, "E"}, {31, "D"}});
    EXPECT_EQ(rom_ClienteDoDocumento(40, u'E', 21), QStringLiteral("CLIENTE"));
    EXPECT_EQ(rom_ClienteDoDocumento(40, u'D', 31), QStringLiteral("OUTRO"));
    // a delivery number asked as a return, or a list that does not carry it
    EXPECT_EQ(rom_ClienteDoDocumento(40, u'D', 21), std::nullopt);
    EXPECT_EQ(rom_ClienteDoDocumento(41, u'E', 21), std::nullopt);

    EXPECT_EQ(rom_NomesRotaETransportador(2, 9), qMakePair(QStringLiteral("NORTE"), QStringLiteral("TRANSPORTES RAPIDO")));
    EXPECT_EQ(rom_NomesRotaETransportador(0, 0), qMakePair(QString(), QString()));

    TQuery q;
    rom_EntregaParaRomaneio(21, q);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QStringLiteral("CLIENTE"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("bairro")).AsString().trimmed(), QStringLiteral("CENTRO"));
}

TEST_F(LeiturasRomaneioTest, CodigoDoFiltroDeEntregas)
{
    Gravada(21, QStringLiteral("B"), {}, {});
    const struct { FiltroEntregas::Tipo tipo; int digitado; int registros; int interno; const char *nome; } casos[] = {
        {FiltroEntregas::Pessoa, 3, 1, 3, "CLIENTE"},
        {FiltroEntregas::Pessoa, 5, 0, 0, ""},  // no delivery of that customer
        {FiltroEntregas::Cupom, 123, 1, 100, "CLIENTE"},
        {FiltroEntregas::Usuario, 1, 1, 1, "ADMIN"},
        {FiltroEntregas::Numero, 21, 1, 21, ""},
        {FiltroEntregas::Nenhum, 21, 0, 0, ""},
    };
    for (const auto &c : casos) {
        TQuery q;
        ent_CodigoDoFiltro(c.tipo, c.digitado, q);
        SCOPED_TRACE(int(c.tipo));
        ASSERT_EQ(q.Active() ? q.RecordCount() : 0, c.registros);
        if (c.registros == 0) continue;
        EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), c.interno);
        EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), QString::fromLatin1(c.nome));
    }
}

TEST_F(LeiturasRomaneioTest, NotaDaRotaLidaERegravada)
{
    QString texto = QStringLiteral("NADA");
    EXPECT_EQ(consig_NotaDaRota(2, texto), 0);
    EXPECT_EQ(texto, QStringLiteral("NADA"));
    Exec(QStringLiteral("INSERT INTO obs (codigo, obs) VALUES (60, 'LEVAR TROCO')"));
    Exec(QStringLiteral("UPDATE at_rota SET obs = 60 WHERE codigo = 2"));
    ASSERT_EQ(consig_NotaDaRota(2, texto), 60);
    EXPECT_EQ(texto, QStringLiteral("LEVAR TROCO"));
    consig_GravaNota(60, QStringLiteral("SEM TROCO"));
    consig_NotaDaRota(2, texto);
    EXPECT_EQ(texto, QStringLiteral("SEM TROCO"));
}
