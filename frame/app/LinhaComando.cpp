#include "frame/app/LinhaComando.h"

#include "frame/app/Inicializacao.h"
#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/Segredos.h"
#include "frame/db/Dados.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kOpcaoBanco = QStringLiteral("--database");
const QString kOpcaoSenha = QStringLiteral("--database-password");
const QString kOpcaoSegredo = QStringLiteral("--segredo");

bool ehOpcaoNossa(const QString &a)
{
    return a == kOpcaoBanco || a.startsWith(kOpcaoBanco + u'=') || a == kOpcaoSenha
        || a.startsWith(kOpcaoSenha + u'=') || a == kOpcaoSegredo || a.startsWith(kOpcaoSegredo + u'=');
}

std::optional<QString> leSenhaDoTerminal(const char *pergunta)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fputs(pergunta, stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &antes);
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::string linha;
    const bool lida = bool(std::getline(std::cin, linha));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fputs("\n", stderr);
    }
    if (!lida && linha.empty()) return std::nullopt;
    QString senha = QString::fromLocal8Bit(linha);
    if (senha.endsWith(u'\r')) senha.chop(1);
    return senha;
}

} // namespace

int TrataOpcoesBanco(const QStringList &argumentos, QTextStream &saida,
                     const std::function<std::optional<QString>()> &leSenha)
{
    std::optional<QString> url, segredo;
    bool senha = false;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == kOpcaoBanco) {
            if (i + 1 >= argumentos.size()) {
                saida << "Falta o endereço depois de --database (ex.: postgresql://usuario@servidor:5432/orvan).\n";
                return 2;
            }
            url = argumentos[++i];
        } else if (a.startsWith(kOpcaoBanco + u'=')) {
            url = a.mid(kOpcaoBanco.size() + 1);
        } else if (a == kOpcaoSenha) {
            senha = true;
        } else if (a.startsWith(kOpcaoSenha + u'=')) {
            saida << "A senha não é aceita na linha de comando: use --database-password sozinho e digite-a "
                     "(ou passe-a pela entrada padrão).\n";
            return 2;
        } else if (a == kOpcaoSegredo) {
            segredo = i + 1 < argumentos.size() ? argumentos[++i] : QString();
        } else if (a.startsWith(kOpcaoSegredo + u'=')) {
            segredo = a.mid(kOpcaoSegredo.size() + 1);
        }
    }
    if (!url && !senha && !segredo) return -1;

    if (segredo) {
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!nome.match(*segredo).hasMatch()) {
            saida << "Falta o nome do segredo depois de --segredo (ex.: --segredo figfiscaltoken); o valor é "
                     "digitado em seguida, nunca passado na linha de comando.\n";
            return 2;
        }
        if (senha) {
            saida << "Use --database-password e --segredo em execuções separadas: cada um lê um valor.\n";
            return 2;
        }
    }

    if (url) {
        const QString texto = url->trimmed();
        ConfigConexao cfg;
        QString erro;
        if (!ConfigConexao::DeTexto(texto, cfg, &erro)) {
            saida << erro << '\n';
            return 2;
        }
        if (cfg.motor == Motor::PostgreSQL && !QUrl(texto).password().isEmpty()) {
            saida << "A senha não vai no endereço: grave-a com orvan --database-password.\n";
            return 2;
        }
        if (!GravaConfig(QStringLiteral("DATABASE"), texto)) {
            saida << "Não foi possível gravar " << ArquivoConfig() << ".\n";
            return 1;
        }
        RegistraLog(QStringLiteral("Configuração DATABASE gravada pela linha de comando: %1").arg(texto));
        saida << "Configuração DATABASE gravada em " << ArquivoConfig() << ".\n";
    }
    if (senha) {
        const std::optional<QString> lida = leSenha ? leSenha() : std::nullopt;
        if (!lida) {
            saida << "Nenhuma senha foi lida: a senha DATABASE_SENHA não foi alterada.\n";
            return 2;
        }
        if (!GravaSegredo(QStringLiteral("DATABASE_SENHA"), *lida)) {
            saida << "Não foi possível gravar " << ArquivoSegredos() << " (deve ser um arquivo só deste usuário, 0600).\n";
            return 1;
        }
        // An older copy left in config.ini would come back in its place.
        if (!RemoveConfig(QStringLiteral("DATABASE_SENHA"))) {
            saida << "A senha foi gravada em " << ArquivoSegredos() << ", mas a cópia antiga não pôde ser tirada de "
                  << ArquivoConfig() << ".\n";
            return 1;
        }
        RegistraLog(QStringLiteral("Senha DATABASE_SENHA gravada pela linha de comando."));
        saida << "Senha DATABASE_SENHA gravada em " << ArquivoSegredos() << ".\n";
    }
    if (segredo) {
        const std::optional<QString> lido = leSenha ? leSenha() : std::nullopt;
        if (!lido || lido->isEmpty()) {
            saida << "Nenhum valor foi lido: o segredo " << *segredo << " não foi alterado.\n";
            return 2;
        }
        if (!GravaSegredo(*segredo, *lido)) {
            saida << "Não foi possível gravar " << ArquivoSegredos() << " (deve ser um arquivo só deste usuário, 0600).\n";
            return 1;
        }
        RegistraLog(QStringLiteral("Segredo %1 gravado pela linha de comando.").arg(segredo->toUpper()));
        saida << "Segredo " << *segredo << " gravado em " << ArquivoSegredos() << ".\n";
    }
    saida.flush();
    return 0;
}

int OpcoesDeLinhaDeComando(int argc, char **argv)
{
    bool alguma = false;
    for (int i = 1; i < argc; ++i) alguma = alguma || ehOpcaoNossa(QString::fromLocal8Bit(argv[i]));
    if (!alguma) return -1;
    int n = argc;
    QCoreApplication app(n, argv);
    app.setApplicationName(QStringLiteral("Orvan"));
    app.setOrganizationName(QStringLiteral("Orvan"));
    tInicializacao().DefinePastas();
    QTextStream saida(stderr);
    bool segredo = false;
    for (const QString &a : app.arguments()) segredo = segredo || a == kOpcaoSegredo || a.startsWith(kOpcaoSegredo + u'=');
    const char *pergunta = segredo ? "Valor do segredo: " : "Senha da base de dados: ";
    return TrataOpcoesBanco(app.arguments().mid(1), saida, [pergunta] { return leSenhaDoTerminal(pergunta); });
}
