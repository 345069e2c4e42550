// The consult's sales of March 2026 with what the operations on them need:
// the ECF register, balances, sale item rows, a scripted NFC-e service that
// records every request, a recorded exit-ledger writer and a supervisor who
// always releases.
#pragma once

#include "ConsultaVendasTest.h"
#include "sales/GanchosNFCeTeste.h"
#include "common/LinhasConsulta.h"

#include "sales/documento/NFCeVendas.h"
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"

#include <QMap>
#include <QStringList>

// Answers each key with the status scripted for it (empty otherwise) and
// logs every request as one line.
class ServicoNFCeRoteiro : public ServicoNFCeVendas
{
public:
    QMap<QString, QStringList> status;  // key → answers in turn (the last repeats)
    QStringList contingencia;           // keys whose contingency XML exists
    // Not owned. While it is null, requests are answered but leave no trace.
    QStringList *log = nullptr;

    void ProcessarNFCe(int venda) override { anota(QStringLiteral("processar %1").arg(venda)); }
    void ConsultarESalvar(const QString &chave, int venda) override { anota(QStringLiteral("salvar %1 %2").arg(venda).arg(chave.right(4))); }
    QString ConsultarCStat(const QString &chave) override
    {
        anota(QStringLiteral("consultar ") + chave.right(4));
        // The reference lets takeFirst use up the script itself. With 100 and 135 scripted, the
        // first query answers 100 and each later one 135. Asking for an unknown key adds an empty
        // entry for it.
        QStringList &r = status[chave];
        if (r.isEmpty()) return QString();
        return r.size() > 1 ? r.takeFirst() : r.first();
    }
    // Answered without a log line, so an expected request list must not include this question.
    bool ExisteXmlContingencia(const QString &chave) override { return contingencia.contains(chave); }
    void CancelarOuInutilizar(int venda, const QString &, const QString &motivo, int ini, int fim, int serie) override
    {
        // Voiding number 9003 of sale 105 logs "inutilizar 105 9003-9003 s9 " and the reason. The
        // reason is joined on after the arg calls, so a percent sign in it is not taken for a
        // placeholder.
        anota(QStringLiteral("inutilizar %1 %2-%3 s%4 ").arg(venda).arg(ini).arg(fim).arg(serie) + motivo);
    }
    void CancelarPorChave(int venda, const QString &chave, const QString &, const QString &motivo) override
    {
        anota(QStringLiteral("cancelar %1 %2 ").arg(venda).arg(chave.right(4)) + motivo);
    }
    void EmitirDanfce(const QString &chave) override { anota(QStringLiteral("danfce ") + chave.right(4)); }
    void TransferirXmls() override { anota(QStringLiteral("transferir")); }

private:
    void anota(const QString &l) { if (log) log->append(l); }
};

// What the consult creates: every request goes to the fixture's script.
class ServicoEncaminhado : public ServicoNFCeVendas
{
public:
    // Each service the factory makes is a thin wrapper its receiver may own and destroy, while the
    // script and its log live on in the fixture. The wrapped service must outlive the wrapper.
    explicit ServicoEncaminhado(ServicoNFCeVendas &s) : s_(s) {}
    void ProcessarNFCe(int v) override { s_.ProcessarNFCe(v); }
    void ConsultarESalvar(const QString &c, int v) override { s_.ConsultarESalvar(c, v); }
    QString ConsultarCStat(const QString &c) override { return s_.ConsultarCStat(c); }
    bool ExisteXmlContingencia(const QString &c) override { return s_.ExisteXmlContingencia(c); }
    void CancelarOuInutilizar(int v, const QString &c, const QString &m, int i, int f, int s) override { s_.CancelarOuInutilizar(v, c, m, i, f, s); }
    void CancelarPorChave(int v, const QString &c, const QString &p, const QString &m) override { s_.CancelarPorChave(v, c, p, m); }
    void EmitirDanfce(const QString &c) override { s_.EmitirDanfce(c); }
    void TransferirXmls() override { s_.TransferirXmls(); }

private:
    ServicoNFCeVendas &s_;
};

// Replaces the outside services of the sale operations with hooks that answer from this fixture's
// own members, so a test steers them by changing a member and reads back what was asked.
class VendasVarejoTest : public ConsultaVendasTest
{
protected:
    void SetUp() override
    {
        ConsultaVendasTest::SetUp();
        if (HasFatalFailure()) return;
        Exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0908SC56', 3)");
        Exec("UPDATE usuario SET nome = 'ADMIN' WHERE codigo = 1");
        SessaoAtual().nomeUsuario = QStringLiteral("ADMIN");
        Exec("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 50, 0), (2, 1, 50, 0)");
        Exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario) VALUES (108, 1, 1, 1, 10)");
        tConfig::SetSeriesForaNFCe(QStringLiteral("9"));
        servico.log = &pedidos;
        // This hook and the ones below capture the fixture itself and read internet and supervisor
        // when called, so a test can change either after set-up.
        SetFabricaServicoNFCe([this] { return std::make_unique<ServicoEncaminhado>(servico); });
        SetVerificacaoInternetNFCe([this] { return internet; });
        SetEscrituracaoNFCeVendas([this](int venda) { escrituradas << venda; });
        SetLiberacaoSupervisorVenda([this](const QString &) { return supervisor; });
        mensagens.limpa();
    }

    void TearDown() override
    {
        // The hooks point into this object, so they go before the base is torn down; one left in
        // place could be called after the fixture is gone.
        RetiraGanchosNFCeVendas();
        ConsultaVendasTest::TearDown();
    }

    // The key the fixture gives an NFC-e number.
    static QString Chave(int numero)
    {
        // Must stay the same formula as in Evento, or the keys scripted here would no longer match
        // the stored events.
        return QStringLiteral("4226031234567800019565001%1").arg(numero, 19, 10, QLatin1Char('0'));
    }
    // A consult row of a fixture sale.
    static VendaNFCe LinhaNFCe(int venda, int numero, int serie, const QString &cstat, bool cancelada = false)
    {
        // A numero of 0 stands for a sale without a note: model and key are then left empty, while
        // cstat and the cancelled flag are still taken as given.
        VendaNFCe v;
        v.venda = venda;
        v.numero = numero;
        v.serie = serie;
        v.modelo = numero > 0 ? QStringLiteral("65") : QString();
        v.chave = numero > 0 ? Chave(numero) : QString();
        v.cstat = cstat;
        v.cancelada = cancelada;
        return v;
    }

    QVariant Valor(const QString &sql) { return ValorDaConsulta(sql); }

    ServicoNFCeRoteiro servico;
    // Filled through servico.log, in the order the requests arrive.
    QStringList pedidos;
    QList<int> escrituradas;
    bool internet = true;
    int supervisor = 7;
};
