/*
 * Turns command line options into stored settings and secrets, or a printed list, and ends the run
 * with an exit code. OpcoesDeLinhaDeComando scans the raw arguments first and returns -1 when none
 * is its own; otherwise it prepares the folders and hands the work to TrataOpcoesBanco, which gets
 * its output stream and password reader as parameters and so runs without a terminal too. That
 * function first collects the options, then applies them in a fixed order: settings, database
 * address, password, secret, list. The first failure ends the run, and what an earlier step wrote
 * stays written.
 */
#include "frame/app/LinhaComando.h"

#include "frame/app/Inicializacao.h"
#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/RegistroConfig.h"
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
const QString kOpcaoConfig = QStringLiteral("--setting");
const QString kOpcaoLista = QStringLiteral("--settings");

// The '=' is part of the prefix test because some names begin alike: a plain
// startsWith("--database") would also take "--database-password". "--settings" has no value form,
// so it is matched whole.
bool ehOpcaoNossa(const QString &a)
{
    for (const QString &o : {kOpcaoBanco, kOpcaoSenha, kOpcaoSegredo, kOpcaoConfig})
        if (a == o || a.startsWith(o + u'=')) return true;
    return a == kOpcaoLista;
}

// The registered settings page by page, with their values (secrets masked).
void listaConfiguracoes(QTextStream &saida)
{
    saida << "Configurações de " << ArquivoConfig() << " (segredos em " << ArquivoSegredos() << "):\n";
    const RegistroConfig &r = RegistroConfig::instancia();
    for (const QString &pagina : r.paginas()) {
        saida << "\n[" << pagina << "]\n";
        for (const ItemConfig *i : r.daPagina(pagina)) {
            const QString valor = ValorAtualConfig(*i);
            // A secret counts as stored when it is not empty, any other setting when its key is in
            // the file, even with an empty value. Only what is not stored gets the "(padrão)"
            // mark.
            const bool noArquivo =
                i->segredo ? !LeSegredo(i->chave).isEmpty() : LeConfigNoArquivo(i->secao, i->chave).has_value();
            saida << i->chave << '=' << ValorMostrado(*i, valor);
            if (!noArquivo) saida << "  (padrão)";
            saida << "    # " << QString(i->legenda).remove(u'&') << '\n';
        }
    }
}

// Writes the NAME=VALUE pairs of --setting in one go; the run's exit code.
int gravaConfiguracoes(const QStringList &pares, QTextStream &saida)
{
    // Nothing is written inside the loop: one malformed pair or one secret refuses the whole set,
    // including the good pairs before it.
    QList<QPair<QString, QString>> valores;
    for (const QString &par : pares) {
        const qsizetype eq = par.indexOf(u'=');
        // -1 means there is no '=' and 0 an empty name; both are refused, and so is the empty text
        // that a --setting at the end of the line leaves. "NfeTempoEspera=180" gives 14.
        if (eq <= 0) {
            saida << "Use --setting NOME=VALOR (ex.: --setting NfeTempoEspera=180); veja os nomes com --settings.\n";
            return 2;
        }
        const QString nome = par.left(eq).trimmed();
        if (ConfigSecreta(nome)) {
            // What is on a command line other users of the machine can read.
            saida << nome << " é um segredo e não é aceito na linha de comando: grave-o com "
                  << ComandoDoPrograma(QStringLiteral("--segredo ") + ItemDaConfig(nome)->chave)
                  << " e digite o valor.\n";
            return 2;
        }
        // Only the first '=' separates, so a value may hold others. The name is trimmed but the
        // value is kept as typed, spaces included.
        valores << qMakePair(nome, par.mid(eq + 1));
    }
    const QString erro = AplicaConfiguracoes(valores, QStringLiteral("linha de comando"));
    if (!erro.isEmpty()) {
        saida << erro << '\n';
        return 2;
    }
    for (const auto &[nome, valor] : valores)
        saida << "Configuração " << ItemDaConfig(nome)->chave << " gravada em " << ArquivoConfig() << ".\n";
    return 0;
}

// Reads one line from standard input. The prompt and the echo change happen only on a real
// terminal, so piped input works without either. The prompt goes to stderr, which keeps it out of
// a list printed on stdout.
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
        // The saved mode is put back before anything else is done, or the shell would be left
        // without echo. The line break is printed because the user's own Enter was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fputs("\n", stderr);
    }
    // End of input with nothing read gives nullopt, while a bare Enter gives an empty text. A last
    // line without a line break still counts as read.
    if (!lida && linha.empty()) return std::nullopt;
    QString senha = QString::fromLocal8Bit(linha);
    // Input with CRLF line ends leaves a '\r' that would otherwise become part of the password.
    if (senha.endsWith(u'\r')) senha.chop(1);
    return senha;
}

} // namespace

int TrataOpcoesBanco(const QStringList &argumentos, QTextStream &saida,
                     const std::function<std::optional<QString>()> &leSenha)
{
    // The optionals tell an option that was not given from one given without a value. A repeated
    // --database or --segredo keeps the last value, while each --setting adds a pair.
    std::optional<QString> url, segredo;
    bool senha = false, lista = false;
    QStringList pares;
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
            // A missing name becomes an empty text instead of an error here; the name test further
            // down refuses it with the full help.
            segredo = i + 1 < argumentos.size() ? argumentos[++i] : QString();
        } else if (a.startsWith(kOpcaoSegredo + u'=')) {
            segredo = a.mid(kOpcaoSegredo.size() + 1);
        } else if (a == kOpcaoConfig) {
            pares << (i + 1 < argumentos.size() ? argumentos[++i] : QString());
        } else if (a.startsWith(kOpcaoConfig + u'=')) {
            pares << a.mid(kOpcaoConfig.size() + 1);
        } else if (a == kOpcaoLista) {
            lista = true;
        }
    }
    // Arguments that are not options of this file are skipped without a message, so a line holding
    // only those returns -1 and the program goes on.
    if (!url && !senha && !segredo && pares.isEmpty() && !lista) return -1;
    if (!pares.isEmpty()) {
        const int r = gravaConfiguracoes(pares, saida);
        if (r != 0) {
            saida.flush();
            return r;
        }
    }

    if (segredo) {
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        const QString conhecidos = NomesDosSegredos().join(QStringLiteral(", "));
        // The pattern has no '=', so "--segredo=figfiscaltoken=abc" stops here, and the answer
        // does not repeat the text typed.
        if (!nome.match(*segredo).hasMatch()) {
            saida << "Falta o nome do segredo depois de --segredo (ex.: --segredo SenhaPadrao); o valor é "
                     "digitado em seguida, nunca passado na linha de comando. Os segredos: "
                  << conhecidos << ".\n";
            return 2;
        }
        if (!ConfigSecreta(*segredo)) {
            saida << "O segredo " << *segredo << " não existe. Os segredos: " << conhecidos << ".\n";
            return 2;
        }
        // kept under the name the program reads it by
        *segredo = ItemDaConfig(*segredo)->chave;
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
        // This test must stay before the write and the log line, since both carry the address as
        // typed.
        if (cfg.motor == Motor::PostgreSQL && !QUrl(texto).password().isEmpty()) {
            saida << "A senha não vai no endereço: grave-a com " << ComandoDoPrograma(QStringLiteral("--database-password"))
                  << ".\n";
            return 2;
        }
        // From here on 2 means refused input and 1 a file that could not be written.
        if (!GravaConfig(QStringLiteral("DATABASE"), texto)) {
            saida << "Não foi possível gravar " << ArquivoConfig() << ".\n";
            return 1;
        }
        RegistraLog(QStringLiteral("Configuração DATABASE gravada pela linha de comando: %1").arg(texto));
        saida << "Configuração DATABASE gravada em " << ArquivoConfig() << ".\n";
    }
    if (senha) {
        const std::optional<QString> lida = leSenha ? leSenha() : std::nullopt;
        // Only nullopt is refused, so an empty line goes on to GravaSegredo as the password; the
        // --segredo branch below refuses an empty value as well.
        if (!lida) {
            saida << "Nenhuma senha foi lida: a senha DATABASE_SENHA não foi alterada.\n";
            return 2;
        }
        // The store is written before the old copy is removed: in the other order a failed write
        // would lose both.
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
    // Listing last shows the values this same run has just written.
    if (lista) listaConfiguracoes(saida);
    saida.flush();
    return 0;
}

int OpcoesDeLinhaDeComando(int argc, char **argv)
{
    bool alguma = false;
    // The scan uses argv directly because a -1 must leave no application object behind: Qt allows
    // one at a time, and the program still has to create its own.
    for (int i = 1; i < argc; ++i) alguma = alguma || ehOpcaoNossa(QString::fromLocal8Bit(argv[i]));
    if (!alguma) return -1;
    // QCoreApplication keeps a reference to this count, so the variable has to live as long as
    // `app`.
    int n = argc;
    QCoreApplication app(n, argv);
    app.setApplicationName(QStringLiteral("Orvan"));
    app.setOrganizationName(QStringLiteral("Orvan"));
    tInicializacao().DefinePastas();
    // The list is the run's output (for a script to read); the rest is said on stderr.
    bool lista = false;
    for (const QString &a : app.arguments()) lista = lista || a == kOpcaoLista;
    QTextStream saida(lista ? stdout : stderr);
    bool segredo = false;
    // One prompt is enough for the run, since TrataOpcoesBanco refuses --database-password and
    // --segredo together.
    for (const QString &a : app.arguments()) segredo = segredo || a == kOpcaoSegredo || a.startsWith(kOpcaoSegredo + u'=');
    const char *pergunta = segredo ? "Valor do segredo: " : "Senha da base de dados: ";
    return TrataOpcoesBanco(app.arguments().mid(1), saida, [pergunta] { return leSenhaDoTerminal(pergunta); });
}
