// Fixture of the NF-e exchange tests: the whole schema, branch 1 in São
// Paulo, the UniNFe folders under the test's folder, two NF-e (one sent and
// authorised, one saved and never processed) with their exit-ledger rows,
// and a stand-in for UniNFe that answers requests dropped in the send
// folder by writing answer files into the return folder.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/PastasNFe.h"

#include "fiscal/nfe/RotinasFiscais.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfCCeRelat.h"

#include "frame/config/Config.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>
#include <map>
#include <ostream>

// GoogleTest picks this overload by argument type for its failure messages, so a failed comparison
// shows the quoted text. It is inline because several test files include this header.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Plays UniNFe: when a request named in `respostas` appears in the send
// folder, keeps its text, removes it and writes the answers given for it.
class ServicoNFeSimulado
{
public:
    // Both paths are joined to file names as they stand, so each must end in a slash, as
    // envio(QString()) and retorno(QString()) of the fixture do.
    ServicoNFeSimulado(QString envio, QString retorno) : envio_(std::move(envio)), retorno_(std::move(retorno))
    {
        // The timer fires from the Qt event loop, so an answer can appear only while the code
        // under test lets events run during its wait. The lambda holds this object, but timer_ is
        // a member and dies with it.
        QObject::connect(&timer_, &QTimer::timeout, [this] { atende(); });
        timer_.start(5);
    }
    // request file name -> answers (file name in the return folder, content)
    void responde(const QString &pedido, QList<QPair<QString, QByteArray>> respostas) { respostas_[pedido] = std::move(respostas); }
    // Gives the last text received under that name, or an empty string if none came; recebeu tells
    // a missing request from an empty one.
    QString pedido(const QString &nome) const { return recebidos_.value(nome); }
    bool recebeu(const QString &nome) const { return recebidos_.contains(nome); }

private:
    // Names must match exactly. The text is recorded and the request removed before the answers
    // are written, so whoever sees an answer finds the request already stored. A rule stays after
    // use, which lets one rule serve several requests of the same name in turn.
    void atende()
    {
        for (auto &[pedido, respostas] : respostas_) {
            QFile f(envio_ + pedido);
            if (!f.exists() || !f.open(QIODevice::ReadOnly)) continue;
            recebidos_[pedido] = QString::fromUtf8(f.readAll());
            f.close();
            f.remove();
            for (const auto &r : respostas) {
                QFile a(retorno_ + r.first);
                if (a.open(QIODevice::WriteOnly)) a.write(r.second);
            }
        }
    }
    QString envio_, retorno_;
    QTimer timer_;
    std::map<QString, QList<QPair<QString, QByteArray>>> respostas_;
    QHash<QString, QString> recebidos_;
};

// The services under test work on program-wide state: hooks, environment, program starter, report
// output and text prompt. SetUp puts test versions in place, some of them lambdas that capture
// this fixture, so TearDown has to take them out before the object goes away.
class TrocaNFeTeste : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the inserts below would run on a schema that may not be ready.
        if (HasFatalFailure()) return;
        // the hooks start as the tests of these services expect them, whatever
        // an earlier test of the same program installed
        ganchos_ = GanchosNf();
        GanchosNf().EscriturarNFe = nullptr;
        RegistraRotinasFiscais();
        InstalaImpressaoCCe();
        SessaoAtual().DefineUsuario(1, QStringLiteral("ADMIN"), QString(), false);
        // The same CNPJ is in the session, the branch row and the keys built by chave(), and tests
        // expect its bare digits in folder and file names.
        SessaoAtual().cnpjEmpresa = QStringLiteral("11.222.333/0001-81");
        SessaoAtual().nomeEmpresa = QStringLiteral("ORVAN COMERCIO LTDA");
        exec("DELETE FROM cidades");
        exec("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'SAO PAULO', 3550308, 'SP'), (2, 'RIO DE JANEIRO', 3304557, 'RJ')");
        exec("DELETE FROM filiais");
        exec("INSERT INTO filiais (codigo, nome, estado, cidade, enquadfisco, cnpj) VALUES (1, 'MATRIZ', 'SP', 1, '3', '11.222.333/0001-81')");
        tAmbiente::Instancia().CarregaFilial(1);
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, email, endereco, numero, bairro, cep, fone1) VALUES "
             "(10, 'CLIENTE RJ', '11.444.777/0001-61', '12345678', 2, 'compras@cliente.com.br', 'RUA A', 15, 'CENTRO', "
             "'20000-000', '2133334444')");
        nota(1, 123, chave(123), "A");
        nota(2, 124, QString(), nullptr);

        PastasNFe(pasta());
        Config(QStringLiteral("nfeAmbiente"), QStringLiteral("2"));
        // Milliseconds: a test whose answer never comes gives up after 3 seconds.
        SetEsperaMaximaNFe(3000);
        AmbienteNFe() = tNFeAmbiente();
        // Marks the environment notice as already shown, so it does not add to the messages a test
        // counts.
        AmbienteNFe().AmbienteAvisado = true;
        // Starts no program: it records the program and its arguments as one list and reports
        // success.
        SetIniciadorProgramaNFe([this](const QString &programa, const QStringList &args) {
            iniciados << (QStringList{programa} + args);
            return true;
        });
        TFormRelat::DefineSaida([this](const RelDocumento &doc, bool, const QString &) { relatorios << doc; });
        servico = std::make_unique<ServicoNFeSimulado>(envio(QString()), retorno(QString()));
        // Comes last, so that messages raised during the setup are not taken for the test's own.
        mensagens.limpa();
    }
    void TearDown() override
    {
        // Stops the polling first, so no answer is written while the rest is being taken down.
        servico.reset();
        SetIniciadorProgramaNFe(nullptr);
        TFormRelat::DefineSaida(nullptr);
        Dialogos::SetEntradaTexto(nullptr);
        // Zero drops the fixed limit, and the wait follows the NfeTempoEspera setting again.
        SetEsperaMaximaNFe(0);
        AmbienteNFe() = tNFeAmbiente();
        GanchosNf() = ganchos_;
        BancoCompletoTest::TearDown();
    }
    tGanchosNf ganchos_;

    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }
    // First column of the first row, trimmed. No row and a NULL both come back as empty text, so
    // an empty result does not prove that the row exists.
    QString texto(const QString &sql)
    {
        TQuery q;
        SQL_Consulta(sql, &q);
        return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    }
    QString nf(const char *coluna, int codigo = 1)
    {
        return texto(QStringLiteral("SELECT %1 FROM fc_nf WHERE codigo = %2").arg(QLatin1String(coluna)).arg(codigo));
    }
    QString regs(int codigo = 1) { return texto(QStringLiteral("SELECT posicao FROM fc_regs WHERE codvinculado = %1").arg(codigo)); }

    static QDateTime emissao() { return QDateTime(QDate(2026, 12, 30), QTime(10, 15, 0)); }
    // A 44-digit key of branch 1, model 55, series 1.
    static QString chave(int numero)
    {
        // The same number gives the same key, so tests rebuild a key with chave() instead of
        // storing it. The 2612 near the start agrees with the month of emissao().
        const QString base = QStringLiteral("352612112223330001815500100%11%2").arg(numero, 7, 10, QLatin1Char('0')).arg(10000000 + numero);
        return base + DigitoModulo11(base);
    }
    // A saved model 55 note with its exit-ledger row.
    void nota(int codigo, int numero, const QString &chaveNota, const char *situacao)
    {
        // An empty key is stored as NULL. A null situacao leaves both status and protocol NULL;
        // any other value, even a rejection, gets the same fixed protocol.
        SQL_Executa(QStringLiteral("INSERT INTO fc_nf (codigo, numero, serie, modelo, emissao, codfil, resp, posicao, operacao, "
                                   "natureza, totnf, nfe_key, nfe_protid, nfe_sit) VALUES (:c, :n, '1', '55', :e, 1, 10, 'F', 'VE', "
                                   "'VENDA DE MERCADORIA', 150, :k, :p, :s)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), emissao()},
                     {QStringLiteral("k"), chaveNota.isEmpty() ? QVariant() : QVariant(chaveNota)},
                     {QStringLiteral("p"), situacao ? QVariant(QStringLiteral("135260000012345")) : QVariant()},
                     {QStringLiteral("s"), situacao ? QVariant(QString::fromLatin1(situacao)) : QVariant()}});
        // The ledger row reuses the note's code as its own and as codvinculado, the column regs()
        // searches by.
        SQL_Executa(QStringLiteral("INSERT INTO fc_regs (codigo, numero, serie, especie, posicao, codvinculado, codfil) "
                                   "VALUES (:c, :n, '1', '55', 'F', :c, 1)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}});
    }

    QString envio(const QString &nome) const { return pasta() + QStringLiteral("/envio/") + nome; }
    QString retorno(const QString &nome) const { return pasta() + QStringLiteral("/retorno/") + nome; }
    static void grava(const QString &nome, const QByteArray &conteudo)
    {
        QDir().mkpath(QFileInfo(nome).path());
        QFile f(nome);
        // ASSERT leaves only this helper: the test is marked as failed, but its next lines still
        // run.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    bool mostrou(const QString &parte) const
    {
        for (const QString &t : mensagens.textos())
            if (t.contains(parte)) return true;
        return false;
    }
    // Answers the next text prompt with `valor` (cancelled when null).
    void responderPrompt(const QString &valor)
    {
        // The value is captured by copy because the prompt comes after this function has returned.
        // An empty but non-null text counts as an answer, not as a cancel.
        Dialogos::SetEntradaTexto([valor](const QString &, const QString &, QString &v) {
            if (valor.isNull()) return false;
            v = valor;
            return true;
        });
    }
    // The situation answer of the key with that cStat.
    void situacao(const QString &chaveNota, const char *cStat, const char *motivo = "Autorizado o uso da NF-e")
    {
        // The protocol in this answer differs from the one nota() stores, so a test can tell which
        // of them ended up in the note.
        servico->responde(chaveNota + QStringLiteral("-ped-sit.txt"),
                          {{chaveNota + QStringLiteral("-sit.xml"),
                            QByteArray("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>") + cStat + "</cStat><xMotivo>" + motivo +
                                "</xMotivo><cUF>35</cUF><protNFe versao=\"4.00\"><infProt><nProt>135260000099999</nProt></infProt>"
                                "</protNFe></retConsSitNFe>"}});
    }

    // Held by pointer so that TearDown can end the polling before the fixture itself is destroyed.
    std::unique_ptr<ServicoNFeSimulado> servico;
    QList<QStringList> iniciados;
    QList<RelDocumento> relatorios;
};
