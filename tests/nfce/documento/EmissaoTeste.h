// A shop of São Paulo issuing NFC-e in homologation against the loopback
// authority: the NFC-e folder of the installation (templates, schemas, the
// test certificate, server lists), nfce.ini, the on-line folder, branch 1
// with its certificate, products, a customer and helpers that write a sale
// as the point of sale leaves it (the sale, its ledger lines, their NFC-e
// data and the payments). Every note written runs the rejection rules.
#pragma once

#include "common/BancoCompletoTest.h"
#include "nfce/AutoridadeTeste.h"

#include "frame/core/Currency.h"
#include "nfce/documento/NFCeDao.h"

#include <QTemporaryDir>

#include <memory>

class EmissaoTeste : public BancoCompletoTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct ItemVenda
    {
        int produto = 1;
        double quant = 2, unitario = 10, base = 20;   // base: the item's net value
        double aliqIcms = 18, aliqFcp = 0, reducao = 0;
        bool cancelado = false;   // cancelled at the point of sale
    };
    // A sale of `itens` to `cliente`, number `numero` of series `serie`.
    void Venda(int codigo, int cliente, int numero, int serie, const QList<ItemVenda> &itens,
               const QString &data = QStringLiteral("2024-06-15 10:30:00"));
    // A payment of the sale, made at `hora` of the sale's day (a card's
    // modality in `modalidade`).
    void Pagamento(int venda, const char *especie, double valor, const char *hora = "10:31:00", int modalidade = 0);
    // The customer's document, name and state (city 1 SP, 2 RJ).
    void Cliente(int codigo, const QString &nome, const QString &documento, int cidade = 1);
    void Exec(const QString &sql);
    QVariant Valor(const QString &sql);

    // A controller whose data sets run the rejection rules on every note
    // they write, as the authority would.
    std::unique_ptr<tNFCeDao> Controlador();
    // The last request to a service, taken out of its envelope.
    QString UltimoPedido(const QByteArray &servico);

    // The authority's answers: the sending's status (for the note's own key
    // and digest), the consult's status.
    QString cStatEnvio = QStringLiteral("100");
    QString cStatConsulta = QStringLiteral("100");
    QStringList cStatsConsultaSeguintes;   // answered in turn before cStatConsulta
    QString dhConsulta = QStringLiteral("2024-06-15T10:31:00-03:00");
    QString cStatEvento = QStringLiteral("135");
    QString cStatInutilizacao = QStringLiteral("102");
    int falhasEnvio = 0;   // sends answered with HTTP 500 before a real answer
    int desvioRelogio = 0;   // seconds the authority's clock is ahead of ours

    bool internet = true;
    QString pastaNFCe, pastaOnline, titular;
    QTemporaryDir online;
    std::unique_ptr<nfcteste::AutoridadeTeste> autoridade;
};

// The elements `tag` of a document, in order.
QStringList Elementos(const QString &xml, const QString &tag);
