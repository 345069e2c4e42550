// Shared sales routines: the customer-card barcode and the cash-register
// species totals.
#include "VendaTest.h"

#include "sales/documento/Compartilhadas.h"

#include "frame/core/Documentos.h"
#include "frame/session/Sessao.h"

class CompartilhadasTest : public VendaTest
{
};

TEST_F(CompartilhadasTest, CodigoDeBarrasDoCartao)
{
    SessaoAtual().codFilial = 5;
    const QString barras = CodBarrasCliente(QStringLiteral("1234"));
    EXPECT_EQ(barras, CompletaDigitoEan13(QStringLiteral("200050001234")));
    EXPECT_EQ(CodBarrasCliente(barras), QStringLiteral("1234"));
    EXPECT_EQ(CodBarrasCliente(barras.mid(1)), QStringLiteral("1234"));   // a reading without the leading digit
    mensagens.limpa();
    EXPECT_EQ(CodBarrasCliente(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_EQ(CodBarrasCliente(QStringLiteral("12345678")), QStringLiteral("0"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código de Barras de cliente desconhecido."));
    SessaoAtual().codFilial = 6;
    EXPECT_EQ(CodBarrasCliente(barras), QStringLiteral("0"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Código do cliente não pertencente a este estabelecimento."));
}

TEST_F(CompartilhadasTest, TotaisDeEspeciesDaSessao)
{
    Exec(QStringLiteral("INSERT INTO movpdv (processo, movto, especie, valor, ncaixa, controle, coduser, codfil, data) VALUES "
                        "('1', 'VE', 'DN', 10, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('1', 'VE', 'TR', 5, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('2', 'V-', 'CH', 50, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('3', 'RE', 'CC', 7, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('4', 'VE', 'NN', 3, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('5', 'VE', 'XX', 1, 1, 120, 1, 1, '2024-03-05 10:00:00'), "
                        "('6', 'VE', 'DN', 99, 1, 121, 1, 1, '2024-03-06 10:00:00')"));
    TotalizarEspeciesCaixa(1, -1, QStringLiteral("120"), true);
    const tTotaisEspeciesCaixa &t = TotaisEspeciesCaixa();
    EXPECT_EQ(t.dn, Currency(15));
    EXPECT_EQ(t.ch, Currency(0));     // a reversed sale counts for nothing
    EXPECT_EQ(t.cc, Currency(7));
    EXPECT_EQ(t.ve, Currency(16));    // "NN" adds to no kind; the unknown species still counts as a sale
    EXPECT_EQ(t.re, Currency(7));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Espécie desconhecida: \"XX\"."));
    TotalizarEspeciesCaixa(-1, -1, QStringLiteral("06/03/2024"), true);
    EXPECT_EQ(TotaisEspeciesCaixa().dn, Currency(99));
}

TEST_F(CompartilhadasTest, AliquotaInterestadualDoCliente)
{
    SessaoAtual().inicio.estado = QStringLiteral("GO");
    Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'GOIANIA', 'GO'), (2, 'RECIFE', 'PE')"));
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (1, 'PE', 18, 'PE', 12)"));
    Cliente(3);
    Cliente(4);
    Exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 3"));
    Exec(QStringLiteral("UPDATE cliente SET municipio = 2 WHERE codigo = 4"));
    EXPECT_EQ(ChecaAliqInterUF(3), Currency(0));
    EXPECT_EQ(ChecaAliqInterUF(4), Currency(12));
    EXPECT_EQ(AliqInterUFCliente, Currency(12));
}
