// The authority's answers recorded as the sale's event: which part of the
// reply is read, the registration letter by whole status codes, the date of
// an authorised note, the duplicate under another key, and what the stored
// routine and the two triggers make of each row.
#include "EmissaoTeste.h"
#include "common/Povoado.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

const QString kChave = QStringLiteral("35240612345678000195650010000001231000045679");

QString Protocolo(const QString &cStat, const QString &motivo, const QString &chave = kChave)
{
    return QStringLiteral("<retEnviNFe><tpAmb>2</tpAmb><cStat>104</cStat><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                          "<chNFe>%1</chNFe><dhRecbto>2024-06-20T09:15:00-03:00</dhRecbto><nProt>135240000000777</nProt>"
                          "<cStat>%2</cStat><xMotivo>%3</xMotivo></infProt></protNFe></retEnviNFe>")
        .arg(chave, cStat, motivo);
}

class EventosTeste : public Povoado<EmissaoTeste>
{
protected:
    void Povoa() override
    {
        Venda(50, 10, 123, 1, {{}}, QStringLiteral("2024-06-15 10:30:00"));
        c = Controlador();
    }
    QVariant Evento(const char *coluna, int venda = 50)
    {
        return Valor(QStringLiteral("SELECT %1 FROM eventos_nfce WHERE codvnd = %2").arg(QLatin1String(coluna)).arg(venda));
    }
    std::unique_ptr<tNFCeDao> c;
};

} // namespace

TEST_F(EventosTeste, NotaAutorizadaDatadaPelaVenda)
{
    c->SalvarEvento(Protocolo(QStringLiteral("150"), QStringLiteral("Autorizado fora de prazo")), 50);
    EXPECT_EQ(Evento("datahora").toDateTime(), QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    EXPECT_EQ(Evento("registro").toString(), QStringLiteral("V"));
    EXPECT_EQ(Evento("chave").toString(), kChave);
    EXPECT_EQ(Evento("serie").toInt(), 1);
    EXPECT_EQ(Evento("numero").toInt(), 123);
    EXPECT_EQ(Evento("ambiente").toString(), QStringLiteral("H"));

    // Off-line the moment of the record stands in.
    SessaoAtual().conexao = 2;
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    c->SalvarEvento(Protocolo(QStringLiteral("100"), QStringLiteral("Autorizado")), 50);
    EXPECT_GE(Evento("datahora").toDateTime(), antes);
    SessaoAtual().conexao = 1;

    // Another status keeps the authority's date.
    c->SalvarEvento(Protocolo(QStringLiteral("204"), QStringLiteral("Rejeicao: Duplicidade")), 50);
    EXPECT_EQ(Evento("datahora").toDateTime(), QDateTime(QDate(2024, 6, 20), QTime(9, 15)));
    EXPECT_EQ(Evento("registro").toString(), QStringLiteral("V"));   // a rejection is kept as a sale
}

TEST_F(EventosTeste, CodigosComparadosInteiros)
{
    // "10" is no code of "100;150".
    c->SalvarEvento(Protocolo(QStringLiteral("10"), QStringLiteral("Codigo parcial")), 50);
    EXPECT_EQ(Evento("registro").toString(), QString());
    EXPECT_TRUE(tNFCe::CStatAutorizado(QStringLiteral(" 150 ")));
    EXPECT_FALSE(tNFCe::CStatAutorizado(QStringLiteral("15")));
    EXPECT_FALSE(tNFCe::CStatAutorizado(QString()));
    EXPECT_TRUE(tNFCe::CStatNaoProcessado(QStringLiteral("000")));
    EXPECT_FALSE(tNFCe::CStatNaoProcessado(QStringLiteral("00")));
}

TEST_F(EventosTeste, DuplicidadeComOutraChaveRegistraANotaDaAutoridade)
{
    const QString outra = QStringLiteral("35240612345678000195650010000001231999999993");
    c->SalvarEvento(Protocolo(QStringLiteral("539"),
                              QStringLiteral("Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso [chNFe:%1]"
                                             "[nRec:351000012345678]").arg(outra)),
                    50);
    EXPECT_EQ(UltimoPedido("Consulta4").contains(outra), true);
    EXPECT_EQ(Evento("chave").toString(), outra);
    EXPECT_EQ(Evento("cstat").toString(), QStringLiteral("100"));
    EXPECT_EQ(Evento("registro").toString(), QStringLiteral("V"));
}

TEST_F(EventosTeste, EventoEInutilizacao)
{
    // A cancellation event: the event part, upper-cased.
    c->SalvarEvento(RetornoEvento(QStringLiteral("135")).replace(kChaveTeste, kChave), 50);
    EXPECT_EQ(Evento("cstat").toString(), QStringLiteral("135"));
    EXPECT_EQ(Evento("registro").toString(), QStringLiteral("C"));
    EXPECT_EQ(Evento("xmotivo").toString(), QStringLiteral("EVENTO REGISTRADO"));
    EXPECT_EQ(Evento("datahora").toDateTime(), QDateTime(QDate(2024, 6, 15), QTime(11, 0)));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")).toInt(), 1);   // the row replaced

    // A voiding: series and first number of the range.
    Venda(51, 10, 10, 1, {{}});
    c->SalvarEvento(RetornoInutilizacao(QStringLiteral("102")), 51);
    EXPECT_EQ(Evento("registro", 51).toString(), QStringLiteral("I"));
    EXPECT_EQ(Evento("serie", 51).toInt(), 1);
    EXPECT_EQ(Evento("numero", 51).toInt(), 10);
    EXPECT_EQ(Evento("nprot", 51).toString(), QStringLiteral("135240000000003"));
}

TEST_F(EventosTeste, RotinaEGatilhos)
{
    Exec(QStringLiteral("INSERT INTO fc_regs (codigo, numero, serie, codfil, especie) VALUES (1, 123, '1', 1, '65')"));
    c->SalvarEvento(Protocolo(QStringLiteral("100"), QStringLiteral("Autorizado")), 50);
    EXPECT_EQ(Valor(QStringLiteral("SELECT nfce_chv FROM venda WHERE codigo = 50")).toString().trimmed(), kChave);
    // 110 (denied): "I" whatever the letter passed, the exit-book record gone
    c->SalvarEvento(Protocolo(QStringLiteral("110"), QStringLiteral("Uso Denegado")), 50);
    EXPECT_EQ(Evento("registro").toString(), QStringLiteral("I"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM fc_regs")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")).toInt(), 1);

    // No sale of that number and series: a new row at each event.
    c->SalvarEvento(Protocolo(QStringLiteral("100"), QStringLiteral("Autorizado")), 77);
    c->SalvarEvento(Protocolo(QStringLiteral("135"), QStringLiteral("Cancelado")), 77);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce WHERE codvnd = 77")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce WHERE codvnd = 77 AND registro = 'C'")).toInt(), 1);
}
