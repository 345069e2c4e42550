#include "frame/app/Inicializacao.h"

#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Config.h"
#include "frame/config/Embaralha.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"
#include "frame/core/Versao.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/SqlErro.h"
#include "frame/db/TabelasFrame.h"
#include "frame/db/Transacao.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// The key of the lock that serialises the creation of a new database.
constexpr qint64 kTravaCriacaoBanco = 0x4F52564E;  // "ORVN"

tInicializacao::CriaBanco g_criaBanco;
std::function<void()> g_atualizaSchema;
std::function<void()> g_aposConfiguracoes;

// Settings files that follow the on-line folder's copy.
const QStringList ArquivosConfiguracao = {QStringLiteral("config.ini"), QStringLiteral("prints.ini")};
// The check file: when the on-line folder's copy differs from the local one,
// the settings files are copied down.
const QString ArquivoVerificacao = QStringLiteral("orvan.chk");

QByteArray leTudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tInicializacao::SetCriaBancoNovo(CriaBanco f) { g_criaBanco = std::move(f); }
void tInicializacao::SetAtualizaSchema(std::function<void()> f) { g_atualizaSchema = std::move(f); }
void tInicializacao::SetAposConfiguracoes(std::function<void()> f) { g_aposConfiguracoes = std::move(f); }

tInicializacao::tInicializacao() = default;
tInicializacao::~tInicializacao()
{
    if (dados_ && DadosAtual() == dados_.get()) SetDadosAtual(nullptr);
}

std::unique_ptr<TDados> tInicializacao::TomaDados() { return std::move(dados_); }

bool BancoSemTabelas(TDados &dados)
{
    TQuery q(&dados);
    return SQL_Consulta(dados.dialeto().sqlTabelas(), &q, 60) == 0;
}

bool VersaoAteh(const QString &versao, const QString &limite)
{
    return QString::compare(versao, limite, Qt::CaseSensitive) <= 0;
}

void tInicializacao::DefinePastas()
{
    passos << QStringLiteral("pastas");
    const auto env = QProcessEnvironment::systemEnvironment();
    PastasDoSistema &p = Pastas();
    // The settings live in the user's configuration folder, not beside the
    // executable (a build folder that a clean build wipes out).
    bool pastaPadrao = false;
    if (p.programa.isEmpty()) {
        p.programa = env.value(QStringLiteral("ORVAN_HOME"));
        pastaPadrao = p.programa.isEmpty();
        if (pastaPadrao) p.programa = PastaConfiguracaoPadrao();
    }
    if (p.dados.isEmpty()) {
        const QString d = env.value(QStringLiteral("ORVAN_DATA"));
        p.dados = d.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : d;
        if (p.dados.isEmpty()) p.dados = p.programa;
    }
    if (pastaPadrao) MoveConfiguracoesAntigas(QCoreApplication::applicationDirPath(), p.programa);
    if (p.temp.isEmpty()) p.temp = PastaTempPadrao();
    if (p.tempSub.isEmpty())
        p.tempSub = p.temp + QStringLiteral("/") + QString::number(QCoreApplication::applicationPid());
    if (p.servidor.isEmpty()) p.servidor = env.value(QStringLiteral("PATHSERVIDOR"));
    if (p.online.isEmpty()) {
        QString on = LeConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine")).trimmed();
        if (on.isEmpty()) on = env.value(QStringLiteral("PATHONLINE"));
        on.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!on.isEmpty() && !on.endsWith(QLatin1Char('/'))) on += QLatin1Char('/');
        p.online = on;
    }
    QDir().mkpath(DiretorioTemp());
    LimpaPastasTempAbandonadas();
    QDir().mkpath(DiretorioTempSub());
}

void LimpaPastasTempAbandonadas()
{
    // Each run works in a sub-folder named after its process; one whose
    // process is gone was left by a run that was killed.
    const QDir temp(DiretorioTemp());
    const QString propria = QString::number(QCoreApplication::applicationPid());
    for (const QFileInfo &i : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        i.fileName().toLongLong(&numero);
        if (!numero || i.fileName() == propria || i.isSymLink()) continue;
        if (QFileInfo::exists(QStringLiteral("/proc/") + i.fileName())) continue;
        QDir(i.absoluteFilePath()).removeRecursively();
    }
}

void RemovePastaTempDaExecucao()
{
    const QString sub = Pastas().tempSub;
    if (!sub.isEmpty() && QFileInfo(sub).isDir() && !QFileInfo(sub).isSymLink()) QDir(sub).removeRecursively();
}

void tInicializacao::CopiaConfiguracoesOnLine()
{
    passos << QStringLiteral("online");
    const QString online = Pastas().online;
    if (online.isEmpty() || !QFileInfo::exists(online + ArquivoVerificacao)) return;
    const QString local = DiretorioAplicacao() + QStringLiteral("/") + ArquivoVerificacao;
    const QByteArray remoto = leTudo(online + ArquivoVerificacao);
    if (remoto == leTudo(local) && QFileInfo::exists(local)) return;
    for (const QString &nome : ArquivosConfiguracao) {
        const QString origem = online + nome;
        if (!QFileInfo::exists(origem)) continue;
        const QString destino = DiretorioAplicacao() + QStringLiteral("/") + nome;
        QFile::remove(destino + QStringLiteral(".bak"));
        QFile::rename(destino, destino + QStringLiteral(".bak"));
        if (!QFile::copy(origem, destino)) {
            QFile::rename(destino + QStringLiteral(".bak"), destino);
            continue;
        }
        QFile::remove(destino + QStringLiteral(".bak"));
    }
    QFile::remove(local);
    QFile::copy(online + ArquivoVerificacao, local);
}

bool tInicializacao::Conecta()
{
    passos << QStringLiteral("conexao");
    const QString falha = QStringLiteral("Não foi possível acessar a base de dados central.");
    // A settings file that cannot be read, or a database setting written by
    // hand (never read), would otherwise open a new, empty local database.
    const ProblemasConfig problemas = VerificaConfig();
    for (const QString &aviso : problemas.avisos) RegistraLog(aviso);
    if (problemas.danificado) {
        RegistraLog(QStringLiteral("config.ini danificado: ") + problemas.motivo);
        MsgErro(falha + QStringLiteral("\nConfiguração danificada: ") + problemas.motivo);
        return false;
    }
    if (problemas.chavesIgnoradas.contains(QStringLiteral("DATABASE"))
        || problemas.chavesIgnoradas.contains(QStringLiteral("DATABASE_SENHA"))) {
        MsgErro(falha + u'\n' + problemas.avisos.join(u'\n'));
        return false;
    }
    if (!problemas.avisos.isEmpty()) MsgAlerta(problemas.avisos.join(u'\n'));
    QString erro;
    ConfigConexao cfg;
    if (!ConfigConexao::DeTexto(LeConfig(QStringLiteral("DATABASE")).trimmed(), cfg, &erro)) {
        RegistraLog(falha + u' ' + erro);
        MsgErro(falha + (erro.isEmpty() ? QString() : u'\n' + erro));
        return false;
    }
    // The password lives in the secrets store; a store others may read is
    // refused, and a server start cannot go on without saying so.
    const QString problemaSegredos = ProblemaSegredos();
    if (!problemaSegredos.isEmpty()) {
        RegistraLog(problemaSegredos);
        if (cfg.motor == Motor::PostgreSQL) {
            MsgErro(falha + u'\n' + problemaSegredos);
            return false;
        }
        MsgAlerta(problemaSegredos);
    } else {
        // Also moves a password still kept in config.ini into the store.
        const QString senha = LeSegredo(QStringLiteral("DATABASE_SENHA"));
        if (!senha.isEmpty()) cfg.senha = senha;
    }
    const bool novo = cfg.motor == Motor::SQLite && !QFileInfo::exists(cfg.arquivo);
    // the folder of a new database is its user's alone, like the file
    if (novo) CriaPastaPrivada(QFileInfo(cfg.arquivo).absolutePath());
    RegistraLog(cfg.motor == Motor::SQLite ? QStringLiteral("Conectando à base SQLite %1").arg(cfg.arquivo)
                                           : QStringLiteral("Conectando ao PostgreSQL %1@%2:%3/%4")
                                                 .arg(cfg.usuario, cfg.host).arg(cfg.porta).arg(cfg.banco));
    dados_ = std::make_unique<TDados>(cfg);
    if (!dados_->Conecta()) {
        const QString driver = dados_->UltimoErro();
        const QString motivo = MotivoFalhaConexao(cfg, driver);
        RegistraLog(falha + u' ' + motivo + QStringLiteral(" Driver: ") + driver);
        MsgErro(falha + u'\n' + motivo);
        dados_.reset();
        // A file made by this failed attempt is no database: the next start
        // must not find it and take it for one.
        if (novo && QFileInfo(cfg.arquivo).size() == 0) QFile::remove(cfg.arquivo);
        return false;
    }
    RegistraLog(QStringLiteral("Conectado."));
    SetDadosAtual(dados_.get());
    RegistraModelosDoFrame(*dados_);
    // A new installation (or an empty database on a new server) starts at
    // the program's version. A database that already holds tables is never
    // taken for a new one: without its flags it is simply old, and the
    // version test opens the update.
    // Several workstations may start on one empty database at once: the
    // creation runs under one lock (the write lock of the SQLite
    // transaction, an advisory lock on PostgreSQL) and looks again inside
    // it, so the second waits for the first and then finds the schema made.
    // A database with tables is started without taking the lock.
    if (!BancoSemTabelas(*dados_)) return true;
    TransacaoSql trava(*dados_);
    const QString sqlTrava = dados_->dialeto().travaExclusiva(kTravaCriacaoBanco);
    if (!sqlTrava.isEmpty()) dados_->ExecutaDireto(sqlTrava);
    if (BancoSemTabelas(*dados_)) {
        passos << QStringLiteral("banco novo");
        // The schema and its administrator land together: a start cut short
        // leaves an empty database, built anew at the next start.
        if (g_criaBanco)
            g_criaBanco(*dados_);
        else
            CriaBancoMinimo(*dados_);
        GaranteUsuarioAdministrador();
    }
    trava.Confirma();
    return true;
}

void tInicializacao::LeSeriesForaNFCe()
{
    passos << QStringLiteral("series");
    if (!Dados().ExisteTabela(QStringLiteral("sys_nfce"))) return;
    TQuery q;
    // "key" and "value" are reserved words: quoted on both engines.
    const QString sql = QStringLiteral("SELECT \"value\" FROM sys_nfce WHERE \"key\" = :k");
    if (SQL_Consulta(sql, {{QStringLiteral("k"), QStringLiteral("seriesForaNFCe")}}, &q, 60) > 0)
        tConfig::SetSeriesForaNFCe(q.Fields(0).AsString().trimmed());
    q.Close();
    SessaoAtual().seriesForaNFCeVirgulas = tConfig::SeriesForaNFCeVirgulas();
}

void tInicializacao::DefineVariasFiliais()
{
    passos << QStringLiteral("filiais");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM filiais"), &q, 60);
    SessaoAtual().variasFiliais = q.FieldByName(QStringLiteral("n")).AsInteger() > 1;
    q.Close();
}

void tInicializacao::TestaVersao()
{
    passos << QStringLiteral("versao");
    // An old version, or a build flag missing or older than the program's (an
    // update cut short between its two flags), opens the update.
    bool numero = false;
    const int compilacao = SQL_FlagDB(QStringLiteral("MD5_Orvan")).toInt(&numero);
    const bool compilacaoAntiga = !numero || compilacao < MD5Programa.toInt();
    if (VersaoAteh(SQL_FlagDB(QStringLiteral("VERSAO")), QStringLiteral("3.09")) || compilacaoAntiga) {
        MsgAlerta(QStringLiteral("Versão do sistema desatualizado."));
        if (g_atualizaSchema) g_atualizaSchema();
    }
}

void tInicializacao::CarregaFilialAtual()
{
    passos << QStringLiteral("filial");
    int codigo = tConfig::IDESTABELECIMENTO();
    if (codigo <= 0 || !tAmbiente::Instancia().CarregaFilial(codigo)) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT MIN(codigo) AS c FROM filiais"), &q, 60);
        codigo = q.FieldByName(QStringLiteral("c")).AsInteger();
        q.Close();
        if (codigo > 0) tAmbiente::Instancia().CarregaFilial(codigo);
    }
    AplicaFilialAtual();
}

void AplicaFilialAtual()
{
    Sessao &s = SessaoAtual();
    const tMdlFilial &f = tAmbiente::Instancia().GetFilial();
    s.codFilial = f.GetCodigo();
    SQL_JoinEstoqueCodigo();
    s.nomeEmpresa = f.GetFantasia().isEmpty() ? f.GetNome() : f.GetFantasia();
    s.cnpjEmpresa = f.GetCNPJ();
    if (s.variasFiliais) {
        tContribuinte::Dados d;
        d.razaoSocial = f.GetNome();
        d.fantasia = f.GetFantasia();
        d.cnpj = f.GetCNPJ();
        d.inscEst = f.GetInscEst();
        d.inscMunicipal = f.GetInscM();
        d.uf = f.GetCidade().GetUF();
        d.endereco = f.GetEndereco();
        d.numero = QString::number(f.GetNumero());
        d.complemento = f.GetComplemento();
        d.cidade = f.GetCidade().GetNome();
        d.bairro = f.GetBairro();
        d.cep = f.GetCEP();
        d.fone = f.GetFone();
        d.email = f.GetEmail();
        d.codFilial = f.GetCodigo();
        d.ibge = f.GetCidade().GetIBGE();
        // a framing outside 1..3 falls back to fiscoEnquadrado, then 3
        d.enquadFisco = f.GetEnquadFiscoInformado();
        s.contribuinte.Preenche(d);
    } else {
        s.contribuinte.PreencheDasConfiguracoes(s.nomeEmpresa, s.cnpjEmpresa,
                                                LeConfig(QStringLiteral("ESTADO")).trimmed().toUpper(), s.codFilial);
    }
}

void tInicializacao::CarregaValoresIniciais()
{
    passos << QStringLiteral("valores");
    SessaoAtual().inicio.Carrega();
}

bool tInicializacao::Executa()
{
    passos.clear();
    DefinePastas();
    RegistraLog(QStringLiteral("Início do Orvan %1").arg(VersaoPrograma));
    CopiaConfiguracoesOnLine();
    passos << QStringLiteral("configuracoes");
    tConfig::Limpa();
    tConfig::Carrega();
    if (g_aposConfiguracoes) g_aposConfiguracoes();
    // The SQL layer reads the logged-in user and the run mode from the session.
    ConectaSessaoAoSql();
    // A failure while a new database gets its tables (a user who may not
    // create them) says why instead of ending the program.
    try {
        if (!Conecta()) return false;
    } catch (const EAbort &) {
        return false;
    } catch (const EEncerraPrograma &) {
        return false;
    } catch (const std::exception &e) {
        const auto *sql = dynamic_cast<const ESqlErro *>(&e);
        const QString driver = sql ? sql->erroBanco() : QString::fromUtf8(e.what());
        const QString falha = QStringLiteral("Não foi possível acessar a base de dados central.");
        const QString motivo = dados_ ? MotivoFalhaEsquema(dados_->Config(), driver) : QString::fromUtf8(e.what());
        RegistraLog(falha + u' ' + motivo + QStringLiteral(" Driver: ") + driver);
        MsgErro(falha + u'\n' + motivo);
        if (dados_ && DadosAtual() == dados_.get()) SetDadosAtual(nullptr);
        dados_.reset();
        return false;
    }
    try {
        LeSeriesForaNFCe();
        DefineVariasFiliais();
        TestaVersao();
        CarregaFilialAtual();
        CarregaValoresIniciais();
    } catch (const EAbort &) {
        return false;
    } catch (const EEncerraPrograma &) {
        return false;   // its message was shown
    } catch (const std::exception &e) {
        MsgErro(MensagemParaUsuario(e));
        return false;
    }
    return true;
}

// ---- a new database ------------------------------------------------------------

void CriaBancoMinimo(TDados &dados)
{
    TDados *anterior = SetDadosAtual(&dados);
    CriaTabelasDoFrame(dados);
    SQL_Executa(QStringLiteral("CREATE TABLE IF NOT EXISTS usuario (codigo INTEGER NOT NULL PRIMARY KEY, "
                               "nome VARCHAR(40), cod1 VARCHAR(8000), multianalise INTEGER DEFAULT 0)"));
    SQL_Executa(QStringLiteral("CREATE TABLE IF NOT EXISTS filiais (codigo NUMERIC(4,0) NOT NULL PRIMARY KEY, "
                               "nome VARCHAR(60), fantasia VARCHAR(60), cnpj VARCHAR(18))"));
    if (SQL_Consulta(QStringLiteral("SELECT codigo FROM filiais WHERE codigo = 1")) == 0)
        SQL_Executa(QStringLiteral("INSERT INTO filiais (codigo, nome, fantasia) VALUES (1, :n, :n)"),
                    {{QStringLiteral("n"), QStringLiteral("MATRIZ")}});
    QString nada;
    SQL_FlagDB(QStringLiteral("VERSAO"), VersaoPrograma, nada);
    SQL_FlagDB(QStringLiteral("MD5_Orvan"), MD5Programa, nada);
    Dados().tQry1.Close();
    SetDadosAtual(anterior);
}

void GaranteUsuarioAdministrador()
{
    tDaoUsuario u;
    if (!u.Carrega(1)) {
        SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome, cod1) VALUES (1, :nome, :cod1)"),
                    {{QStringLiteral("nome"), QStringLiteral("ADMINISTRADOR")},
                     {QStringLiteral("cod1"), Embaralha(DireitosIniciaisAdministrador(), true, 0)}});
        return;
    }
    const QString plano = Embaralha(u.direitos.trimmed(), false, 0);
    const QString senha = SenhaDosDireitos(plano);
    if (SenhaEhHash(senha)) return;
    tLogin::GravaDireitos(1, DireitosComSenha(plano, senha.isEmpty() ? SenhaPadrao() : senha));
}
