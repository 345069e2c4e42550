#include "frame/app/Senha.h"

#include "frame/config/Config.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Upper-case hex throughout: the readers of the rights string upper-case it.
const QString Prefixo = QStringLiteral("PBKDF2-SHA256");
// New hashes; older ones (60 000) are still read and replaced at the next
// successful login.
constexpr int Iteracoes = 600000;
constexpr int TamanhoHash = 32;

// The password every installation starts with, while the setting is empty.
const QString SenhaPadraoEmbutida = QStringLiteral("750938");

// The built-in default hashed once, with a salt of its own, as SenhaGeraHash
// would (same scheme and iterations): a new database's administrator gets it
// without paying the derivation. It protects nothing the default itself does
// not give away; the first change of password gets a fresh salt.
const QString HashDaPadraoEmbutida = QStringLiteral(
    "PBKDF2-SHA256$600000$5DC1A4026DC95E9D64D4415545DE5C69$"
    "BCD4DF493DE444C53F9592926D1B5A1DA3360CE178FC35DB176137B2BEDA6F8A");

QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray s = senha.toUtf8();
    QByteArray out(TamanhoHash, '\0');
    PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                      int(sal.size()), iteracoes, EVP_sha256(), TamanhoHash,
                      reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

} // namespace

QString SenhaPadrao()
{
    const QString v = LeConfig(QStringLiteral("SenhaPadrao")).trimmed();
    return v.isEmpty() ? SenhaPadraoEmbutida : v;
}

QString SenhaGeraHash(const QString &senha)
{
    QByteArray sal(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), int(sal.size()));
    const QByteArray h = deriva(senha, sal, Iteracoes);
    return Prefixo + u'$' + QString::number(Iteracoes) + u'$' + QString::fromLatin1(sal.toHex().toUpper()) + u'$'
        + QString::fromLatin1(h.toHex().toUpper());
}

static int iteracoesDe(const QString &armazenado)
{
    bool ok = false;
    const int it = armazenado.section(u'$', 1, 1).toInt(&ok);
    return ok ? it : 0;
}

QString SenhaHashInicial(const QString &senha)
{
    if (senha == SenhaPadraoEmbutida && iteracoesDe(HashDaPadraoEmbutida) == Iteracoes)
        return HashDaPadraoEmbutida;
    return SenhaGeraHash(senha);
}

bool SenhaEhHash(const QString &armazenado)
{
    return armazenado.startsWith(Prefixo + u'$', Qt::CaseInsensitive) && armazenado.count(u'$') == 3;
}

bool SenhaPedeNovoHash(const QString &armazenado)
{
    return !SenhaEhHash(armazenado) || iteracoesDe(armazenado) < Iteracoes;
}

bool SenhaConfere(const QString &senha, const QString &armazenado)
{
    // No password kept is no password to match, not an empty one.
    if (armazenado.isEmpty()) return false;
    if (!SenhaEhHash(armazenado)) {
        // Legacy plain entry: compared in constant time all the same.
        const QByteArray a = senha.toUtf8(), b = armazenado.toUtf8();
        return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    const QStringList p = armazenado.split(u'$');
    bool ok = false;
    const int it = p[1].toInt(&ok);
    if (!ok || it < 1 || it > 10000000) return false;
    const QByteArray sal = QByteArray::fromHex(p[2].toLatin1());
    const QByteArray esperado = QByteArray::fromHex(p[3].toLatin1());
    if (esperado.size() != TamanhoHash) return false;
    const QByteArray h = deriva(senha, sal, it);
    return CRYPTO_memcmp(h.constData(), esperado.constData(), TamanhoHash) == 0;
}

QString SenhaDosDireitos(const QString &direitos)
{
    const QString chave = QStringLiteral("SENHA=");
    int i = direitos.indexOf(u';' + chave, 0, Qt::CaseInsensitive);
    int ini;
    if (i >= 0) ini = i + 1 + chave.size();
    else if (direitos.startsWith(chave, Qt::CaseInsensitive)) ini = chave.size();
    else return QString();
    const int fim = direitos.indexOf(u';', ini);
    return direitos.mid(ini, fim < 0 ? -1 : fim - ini);
}

namespace {

QString direitosComHash(const QString &direitos, const QString &hash)
{
    const QString entrada = QStringLiteral("SENHA=") + hash;
    const QString chave = QStringLiteral(";SENHA=");
    const int i = direitos.indexOf(chave, 0, Qt::CaseInsensitive);
    if (i >= 0) {
        const int ini = i + 1;
        const int fim = direitos.indexOf(u';', ini + chave.size() - 1);
        return direitos.left(ini) + entrada + (fim < 0 ? QStringLiteral(";") : direitos.mid(fim));
    }
    // Entry 2 of the string: after the leading element.
    const int primeiro = direitos.indexOf(u';');
    if (primeiro < 0) return direitos + u';' + entrada + u';';
    return direitos.left(primeiro + 1) + entrada + direitos.mid(primeiro);
}

} // namespace

QString DireitosComSenha(const QString &direitos, const QString &senha)
{
    return direitosComHash(direitos, SenhaGeraHash(senha));
}

QString DireitosIniciaisAdministrador()
{
    const QString direitos = QString::number(QDate::currentDate().dayOfWeek() % 7 + 1)
        + QString::number(QTime::currentTime().second()) + QStringLiteral(";;;VENDOR=0;ORVAN=S;");
    return direitosComHash(direitos, SenhaHashInicial(SenhaPadrao()));
}
