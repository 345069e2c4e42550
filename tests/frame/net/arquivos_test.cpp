// Archives and local file lists: round trip, and entries that would land
// outside their target folder.
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/net/Compactacao.h"
#include "frame/net/ListaArquivos.h"
#include "common/ArquivoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Every file below a folder, relative, sorted.
QStringList arvore(const QString &pasta)
{
    // The listing gives full paths; they are made relative below so that expectations don't depend
    // on the random name of the temporary folder.
    QStringList todos;
    ListaArquivos(pasta, true, QStringLiteral("*"), todos);
    for (QString &f : todos) f = QDir(pasta).relativeFilePath(f);
    // A folder listing has no order to rely on, so it is sorted before it is compared.
    todos.sort();
    return todos;
}

// Gives each test a folder of its own and points the program's temporary folder into it, so
// unpacking can be checked inside that folder and around it.
class ArquivosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        // The whole structure is saved, so a test that also changes another folder, such as
        // programa, is undone by the same assignment in TearDown.
        anterior = Pastas();
        Pastas().temp = base.filePath(QStringLiteral("temp"));
        QDir().mkpath(Pastas().temp);
        origem = base.filePath(QStringLiteral("origem"));
        // The list is shared by the process and its files go into the next package, so a leftover
        // would show up in this test's archive.
        ListaCompactacao().clear();
    }
    void TearDown() override { Pastas() = anterior; }

    QString temp() const { return Pastas().temp; }

    // An archive written by hand: a harmless entry first, then `nome`.
    QString arquivoHostil(const QString &nome, bool link = false)
    {
        const QString zipPath = base.filePath(QStringLiteral("hostil.zip"));
        QFile::remove(zipPath);
        int erro = 0;
        zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        // Static because libzip does not copy a buffer source: it reads the bytes at zip_close.
        // The last argument 0 keeps it from freeing them.
        static const char ok[] = "ok";
        static const char ruim[] = "ruim";
        // Placed before the entry under test, so a refusal that came only after writing had begun
        // would leave ok.txt behind.
        zip_file_add(z, "ok.txt", zip_source_buffer(z, ok, 2, 0), 0);
        const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), zip_source_buffer(z, ruim, 4, 0), 0);
        // The upper 16 bits of the external attributes hold the Unix mode; S_IFLNK there makes the
        // entry a symbolic link whose content, "ruim", is its target.
        if (link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
        zip_close(z);
        return zipPath;
    }

    QTemporaryDir base;
    PastasDoSistema anterior;
    QString origem;
};

TEST_F(ArquivosTest, CompactaEDescompactaMantemConteudo)
{
    QByteArray binario;
    // 10240 bytes, each byte value 40 times, so a text conversion or a stop at a zero byte would
    // change the content.
    for (int i = 0; i < 256 * 40; ++i) binario.append(char(i % 256));
    EscreveArquivo(origem + "/a.txt", "primeiro\r\nsegundo");
    EscreveArquivo(origem + "/sub/b.bin", binario);
    EscreveArquivo(origem + "/c.txt", "");
    const QString zipPath = base.filePath(QStringLiteral("pacote.zip"));
    // The target already exists and is no archive: it has to be replaced, not opened and added to.
    EscreveArquivo(zipPath, "um arquivo antigo que nao e zip");

    ListaCompactacao() << origem + "/c.txt";   // put there by the caller beforehand
    // falta.txt does not exist and is skipped without failing the call; c.txt goes in through the
    // shared list.
    ASSERT_TRUE(CompactaArquivos({origem + "/a.txt", origem + "/sub/b.bin", origem + "/falta.txt"}, zipPath));
    // Emptied by the call, which keeps these files out of the next package.
    EXPECT_TRUE(ListaCompactacao().isEmpty());

    ASSERT_TRUE(DescompactaArquivo(QStringLiteral("SyncAFV\\"), zipPath));
    // b.bin came from the folder sub but lies at the top: files are packed by name, without their
    // folders. The trailing backslash of the target is accepted too.
    EXPECT_EQ(arvore(temp() + "/SyncAFV"), (QStringList{"a.txt", "b.bin", "c.txt"}));
    EXPECT_EQ(LeArquivo(temp() + "/SyncAFV/a.txt"), QByteArray("primeiro\r\nsegundo"));
    EXPECT_EQ(LeArquivo(temp() + "/SyncAFV/b.bin"), binario);
    EXPECT_EQ(LeArquivo(temp() + "/SyncAFV/c.txt"), QByteArray());

    // The other argument order, an existing file overwritten, others kept.
    EscreveArquivo(temp() + "/imp/a.txt", "velho");
    EscreveArquivo(temp() + "/imp/outro.txt", "fica");
    // Archive first and folder second: the two arguments are accepted in either order.
    ASSERT_TRUE(DescompactaArquivo(zipPath, QStringLiteral("imp")));
    EXPECT_EQ(LeArquivo(temp() + "/imp/a.txt"), QByteArray("primeiro\r\nsegundo"));
    EXPECT_EQ(LeArquivo(temp() + "/imp/outro.txt"), QByteArray("fica"));

    // A second package does not carry the files of the first.
    ASSERT_TRUE(CompactaArquivos({origem + "/a.txt"}, zipPath));
    ASSERT_TRUE(DescompactaArquivo(QStringLiteral("segundo"), zipPath));
    EXPECT_EQ(arvore(temp() + "/segundo"), QStringList{"a.txt"});
}

TEST_F(ArquivosTest, SemArquivosNaoHaPacote)
{
    const QString zipPath = base.filePath(QStringLiteral("vazio.zip"));
    EscreveArquivo(zipPath, "antigo");
    EXPECT_FALSE(CompactaArquivos({origem + "/nao_existe.txt"}, zipPath));
    // The old file is gone as well, so a caller can't send a stale package after a failure.
    EXPECT_FALSE(QFileInfo::exists(zipPath));
    EXPECT_FALSE(DescompactaArquivo(QStringLiteral("x"), zipPath));
    EscreveArquivo(zipPath, "isto nao e um zip");
    EXPECT_FALSE(DescompactaArquivo(QStringLiteral("x"), zipPath));
}

TEST_F(ArquivosTest, EntradaQueSairiaDaPastaERecusada)
{
    const QString fora = base.filePath(QStringLiteral("fora"));
    // The target used below is pkg/sub, so a name that climbs one level would land in temp/pkg,
    // still inside the temporary folder. That counts as leaving the target all the same.
    const struct { const char *caso; QString nome; bool link; } casos[] = {
        {"sobe um nivel", "../x.txt", false},
        {"sobe com barra invertida", "..\\x.txt", false},
        {"sobe no meio", "dentro/../../x.txt", false},
        {"caminho absoluto", fora + "/x.txt", false},
        {"letra de unidade", "C:/x.txt", false},
        {"link simbolico", "link", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString zipPath = arquivoHostil(c.nome, c.link);
        EXPECT_FALSE(DescompactaArquivo(QStringLiteral("pkg/sub"), zipPath));
        // The tree is empty, so ok.txt, which comes before the refused entry, was not left there
        // either.
        EXPECT_TRUE(arvore(base.path() + "/temp").isEmpty()) << arvore(base.path() + "/temp").join(',').toStdString();
        EXPECT_FALSE(QFileInfo::exists(base.filePath("temp/pkg/x.txt")));
        EXPECT_FALSE(QFileInfo::exists(base.filePath("temp/x.txt")));
        EXPECT_FALSE(QFileInfo::exists(fora + "/x.txt"));
        EXPECT_FALSE(QFileInfo::exists(base.filePath("x.txt")));
    }
}

TEST_F(ArquivosTest, LinkDentroDoDestinoNaoLevaParaFora)
{
    const QString fora = base.filePath(QStringLiteral("fora"));
    QDir().mkpath(fora);
    QDir().mkpath(temp() + "/pkg");
    // The name atalho/x.txt has no ".." and looks harmless; it is the link already on disk that
    // would carry the write to the outer folder.
    ASSERT_TRUE(QFile::link(fora, temp() + "/pkg/atalho"));
    const QString zipPath = arquivoHostil(QStringLiteral("atalho/x.txt"));
    EXPECT_FALSE(DescompactaArquivo(QStringLiteral("pkg"), zipPath));
    EXPECT_FALSE(QFileInfo::exists(fora + "/x.txt"));
    // The refusal covers the whole archive, including the entry that was fine.
    EXPECT_FALSE(QFileInfo::exists(temp() + "/pkg/ok.txt"));

    // Nor does a link where a file would go.
    EscreveArquivo(fora + "/alvo.txt", "intocado");
    // Here the link stands exactly where ok.txt will be written. It must be replaced by a regular
    // file, since writing through it would change alvo.txt outside.
    ASSERT_TRUE(QFile::link(fora + "/alvo.txt", temp() + "/pkg/ok.txt"));
    ASSERT_TRUE(DescompactaArquivo(QStringLiteral("pkg"), arquivoHostil(QStringLiteral("dentro.txt"))));
    EXPECT_EQ(LeArquivo(fora + "/alvo.txt"), QByteArray("intocado"));
    EXPECT_FALSE(QFileInfo(temp() + "/pkg/ok.txt").isSymLink());
    EXPECT_EQ(LeArquivo(temp() + "/pkg/ok.txt"), QByteArray("ok"));
}

TEST_F(ArquivosTest, PastaDeDestinoFicaNoTemporario)
{
    const QString zipPath = arquivoHostil(QStringLiteral("dentro.txt"));
    // Both a relative path that climbs and an absolute one outside the temporary folder are
    // refused, and the folder is not created.
    EXPECT_FALSE(DescompactaArquivo(QStringLiteral("../fora"), zipPath));
    EXPECT_FALSE(DescompactaArquivo(base.filePath(QStringLiteral("fora")), zipPath));
    EXPECT_FALSE(QFileInfo::exists(base.filePath(QStringLiteral("fora"))));
    // The temporary folder itself, and an absolute folder inside it.
    EXPECT_TRUE(DescompactaArquivo(QString(), zipPath));
    EXPECT_EQ(LeArquivo(temp() + "/dentro.txt"), QByteArray("ruim"));
    // An absolute path is accepted when it lies inside the temporary folder.
    EXPECT_TRUE(DescompactaArquivo(temp() + "/abs", zipPath));
    EXPECT_EQ(LeArquivo(temp() + "/abs/ok.txt"), QByteArray("ok"));
}

namespace {

// Zip fields are little-endian and may sit at odd offsets; the Qt functions read them from a raw
// pointer without needing alignment. The offset is not checked, so it must leave room for the
// whole field.
quint32 le32(const QByteArray &b, qsizetype i) { return qFromLittleEndian<quint32>(b.constData() + i); }
quint16 le16(const QByteArray &b, qsizetype i) { return qFromLittleEndian<quint16>(b.constData() + i); }
// data() detaches the array first, so a patch does not reach other copies of the same bytes.
void poe32(QByteArray &b, qsizetype i, quint32 v) { qToLittleEndian(v, b.data() + i); }
void poe16(QByteArray &b, qsizetype i, quint16 v) { qToLittleEndian(v, b.data() + i); }

// Archive bytes whose end-of-directory record is last (no comment).
struct Zip
{
    QByteArray b;
    // The end record has 22 bytes when it carries no comment.
    qsizetype fim() const { return b.size() - 22; }
    // Offset 16 of the end record holds where the central directory starts.
    qsizetype diretorio() const { return le32(b, fim() + 16); }
    // Offset of the central record of entry `n`.
    qsizetype central(int n) const
    {
        qsizetype i = diretorio();
        // A central record has 46 fixed bytes followed by the name, the extra field and the
        // comment, whose lengths are at 28, 30 and 32. The count is not checked, so n must be an
        // existing entry.
        for (int k = 0; k < n; ++k) i += 46 + le16(b, i + 28) + le16(b, i + 30) + le16(b, i + 32);
        return i;
    }
    // Declares another size for entry `n`, in its central and local records.
    void declara(int n, quint32 tamanho)
    {
        const qsizetype c = central(n);
        poe32(b, c + 24, tamanho);
        // Offset 42 of the central record points to the local header, where the unpacked size is
        // at 22. Both records are changed so that they agree with each other; the compressed data
        // stays as it was.
        poe32(b, le32(b, c + 42) + 22, tamanho);
    }
    // `vezes` more entries over the compressed data of entry `n` (names made
    // unique by their last character).
    void sobrepoe(int n, int vezes)
    {
        const qsizetype c = central(n);
        // The copy keeps the offset of the local header, which is what makes the new entries share
        // the data of entry n.
        const QByteArray registro = b.mid(c, 46 + le16(b, c + 28) + le16(b, c + 30) + le16(b, c + 32));
        QByteArray copias;
        for (int k = 0; k < vezes; ++k) {
            QByteArray r = registro;
            // With "a/z0" and 8 copies the names become a/zA to a/zH, so none repeats.
            r[46 + le16(r, 28) - 1] = char('A' + k);
            copias += r;
        }
        QByteArray fimReg = b.mid(fim());
        // The end record has to agree with the longer directory: two entries and 8 copies give 10,
        // in both counters, and its size grows by the bytes added. Its start doesn't change, since
        // the copies go after the existing records.
        const int total = le16(fimReg, 10) + vezes;
        poe16(fimReg, 8, quint16(total));
        poe16(fimReg, 10, quint16(total));
        poe32(fimReg, 12, le32(fimReg, 12) + quint32(copias.size()));
        b = b.left(fim()) + copias + fimReg;
    }
};

} // namespace

// Archives built here: "ok.txt" first, then entries of zeros of the given sizes.
Zip zipDeZeros(const QString &caminho, const QList<QPair<const char *, int>> &entradas)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    static const char ok[] = "ok";
    zip_file_add(z, "ok.txt", zip_source_buffer(z, ok, 2, 0), 0);
    // Keeps the buffers alive until zip_close reads them. When the list grows the QByteArray
    // objects may move, but their bytes stay at the same address, so the pointers given to libzip
    // remain good.
    QList<QByteArray> dados;
    for (const auto &e : entradas) {
        dados.append(QByteArray(e.second, '\0'));
        zip_file_add(z, e.first, zip_source_buffer(z, dados.last().constData(), zip_uint64_t(dados.last().size()), 0), 0);
    }
    zip_close(z);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return Zip{f.readAll()};
}

void grava(const QString &caminho, const Zip &zip)
{
    QFile f(caminho);
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zip.b);
}

TEST_F(ArquivosTest, ArchivesBeyondTheAllowanceOrTheirOwnSizesAreRefusedLeavingNothing)
{
    Pastas().programa = base.filePath(QStringLiteral("prog"));
    QDir().mkpath(Pastas().programa);
    // The configuration may already be in memory; dropping it makes the limit come from the empty
    // folder, that is, the default.
    tConfig::Limpa();
    // Its destructor also runs when an ASSERT leaves the test early, so the 1 MB limit set below
    // doesn't reach other tests.
    struct Limpa { ~Limpa() { tConfig::Limpa(); } } limpa;
    EXPECT_EQ(LimiteDescompactacao(), qint64(512) * 1024 * 1024);

    const QString zipPath = base.filePath(QStringLiteral("bomba.zip"));
    // what the target held before: kept as it was after each refusal
    EscreveArquivo(temp() + "/pkg/ok.txt", "velho");
    // Checks the whole temporary folder, not just pkg, so work files left by a refused archive
    // would show up too.
    auto intacto = [&] {
        EXPECT_EQ(arvore(temp()), QStringList{"pkg/ok.txt"});
        EXPECT_EQ(LeArquivo(temp() + "/pkg/ok.txt"), QByteArray("velho"));
    };

    // an entry that declares 600 MiB, under the default allowance
    {
        Zip z = zipDeZeros(zipPath, {{"a/grande.bin", 1000}});
        // Entry 1 is grande.bin, after ok.txt. It really holds 1000 bytes, so the declared 600 MiB
        // against the 512 allowed is the only reason to refuse.
        z.declara(1, 600u * 1024 * 1024);
        grava(zipPath, z);
        EXPECT_FALSE(DescompactaArquivo(QStringLiteral("pkg"), zipPath));
        intacto();
    }

    ASSERT_TRUE(GravaConfig(QStringLiteral("ZipLimiteMB"), QStringLiteral("1")));
    EXPECT_EQ(LimiteDescompactacao(), qint64(1024) * 1024);
    struct Caso { const char *caso; std::function<void(Zip &)> hostil; QList<QPair<const char *, int>> entradas; };
    // With 1 MiB allowed, the first case has two entries that fit one by one but add up to 1200
    // KiB. The second reaches 2700 KiB with nine entries over the same 300. The third unpacks to
    // 300 KiB, within the limit, but declares 1000 bytes, so it is the mismatch that refuses it.
    const Caso casos[] = {
        {"entradas que somam mais que o limite", [](Zip &) {}, {{"a/um.bin", 600 * 1024}, {"b/dois.bin", 600 * 1024}}},
        {"entradas sobre os mesmos dados", [](Zip &z) { z.sobrepoe(1, 8); }, {{"a/z0", 300 * 1024}}},
        {"entrada maior que o declarado", [](Zip &z) { z.declara(1, 1000); }, {{"a/mente.bin", 300 * 1024}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        Zip z = zipDeZeros(zipPath, c.entradas);
        c.hostil(z);
        grava(zipPath, z);
        EXPECT_FALSE(DescompactaArquivo(QStringLiteral("pkg"), zipPath));
        intacto();
    }

    // within the allowance it unpacks whole
    zipDeZeros(zipPath, {{"a/um.bin", 600 * 1024}, {"b/dois.bin", 300 * 1024}});
    // 600 and 300 KiB add up to 900, below the 1024 allowed; the old ok.txt is overwritten this
    // time.
    ASSERT_TRUE(DescompactaArquivo(QStringLiteral("pkg"), zipPath));
    EXPECT_EQ(arvore(temp() + "/pkg"), (QStringList{"a/um.bin", "b/dois.bin", "ok.txt"}));
    EXPECT_EQ(LeArquivo(temp() + "/pkg/a/um.bin"), QByteArray(600 * 1024, '\0'));
    EXPECT_EQ(LeArquivo(temp() + "/pkg/ok.txt"), QByteArray("ok"));
}

TEST_F(ArquivosTest, ListaEApagaPorMascara)
{
    for (const char *f : {"a.TXT", "b.txt", "c.dat", "semextensao", "sub/d.txt", "sub/e.dat"})
        EscreveArquivo(origem + "/" + f, "x");
    // The leftover item must disappear: the listing replaces the content of the list.
    QStringList lista{"sobra"};

    ListaArquivos(origem, false, QStringLiteral("*.txt"), lista);
    lista.sort();
    EXPECT_EQ(lista, (QStringList{origem + "/a.TXT", origem + "/b.txt"}));

    // replace changes origem itself, so the call receives a path with backslashes; the next line
    // turns it back for the expectations, which use forward slashes as the results do.
    ListaArquivos(origem.replace(u'/', u'\\'), true, QStringLiteral("*.txt"), lista);
    origem.replace(u'\\', u'/');
    lista.sort();
    EXPECT_EQ(lista, (QStringList{origem + "/a.TXT", origem + "/b.txt", origem + "/sub/d.txt"}));

    // "*.*" also matches a name without a dot, as semextensao shows, and this variant returns
    // names without their folder.
    ListaNomesArquivos(origem, false, QStringLiteral("*.*"), lista);
    lista.sort();
    EXPECT_EQ(lista, (QStringList{"a.TXT", "b.txt", "c.dat", "semextensao"}));

    // A folder that doesn't exist gives an empty list, not the names of the previous call.
    ListaNomesArquivos(origem + "/nao_existe", true, QStringLiteral("*"), lista);
    EXPECT_TRUE(lista.isEmpty());

    // The mask ignores case, so "*.TXT" removes b.txt and sub/d.txt as well as a.TXT.
    ApagaArquivos(origem, true, QStringLiteral("*.TXT"));
    EXPECT_EQ(arvore(origem), (QStringList{"c.dat", "semextensao", "sub/e.dat"}));
    // Without recursion "*" clears the files at the top and leaves the subfolder with its file.
    ApagaArquivos(origem, false, QStringLiteral("*"));
    EXPECT_EQ(arvore(origem), QStringList{"sub/e.dat"});
}

} // namespace
