/*
 * Applies a package of table files to this database, each row as an UPDATE by key, or an INSERT
 * when no row has that key. ImportTables fetches and unpacks the package, then checks the
 * indicator, the signature, the sequence and the columns of each file, in that order. Only then
 * does it open one transaction, reserve the origin, run ImportarTabela on each file and record the
 * package before confirming. The code counts on Aviso, MsgAlertaAborta and Abort not returning:
 * what follows them assumes the check passed.
 */
#include "maintenance/replication/ImportacaoCadastros.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Currency.h"
#include "frame/db/Dados.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/net/ListaArquivos.h"
#include "maintenance/replication/ExportacaoCadastros.h"
#include "maintenance/replication/FormatoReplicacao.h"
#include "maintenance/replication/PacoteReplicacao.h"
#include "maintenance/replication/Replicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace replicacao;

namespace {

// Holds the one hook of the process, created empty on first use; ImportarTabela tests it before
// each call.
std::function<void(const QString &, int)> &antesDeConfirmar()
{
    static std::function<void(const QString &, int)> f;
    return f;
}

// Drops the two-character prefix and all from the first dot: "01cliente.idb" gives "CLIENTE".
// Upper case matters, as the table lists are compared exactly.
QString tabelaDoArquivo(const QString &caminho)
{
    return QFileInfo(caminho).fileName().mid(2).section(u'.', 0, 0).trimmed().toUpper();
}

// The extra key columns of the tables whose rows the first column alone
// does not tell apart.
QStringList chaveExtra(const QString &tabela)
{
    if (tabela == QLatin1String("AT_PRECO")) return {QStringLiteral("PLANOVE")};
    if (tabela == QLatin1String("PRODCAD")) return {QStringLiteral("CODMAT")};
    return {};
}

// The columns a set sends of a table: its fixed list, or all of them.
bool colunaImportavel(const QString &tabela, const QString &coluna)
{
    // An empty fixed list means no restriction, which is also how the tables of TabelasDaMatriz
    // are let through with all their columns.
    const QStringList fixas = TabelasDaMatriz().contains(tabela) ? QStringList() : ColunasFixas(tabela);
    if (!fixas.isEmpty() && !fixas.contains(coluna, Qt::CaseInsensitive)) return false;
    // Column names go into the SQL text, where they cannot be bound like values, so a name has to
    // be a real column of the local table.
    return Dados().ColunasDe(tabela).contains(coluna);
}

// Reads one line of at most 1 MiB (1 << 20 bytes), so that checking a large file does not load it.
// A file that does not open also leaves ok false.
QList<ColunaArquivo> leColunas(const QString &caminho, bool *ok)
{
    QList<ColunaArquivo> colunas;
    QFile f(caminho);
    *ok = false;
    if (!f.open(QIODevice::ReadOnly)) return colunas;
    // the column line is the first of the file
    const QStringList linhas = LinhasDoArquivo(f.readLine(1 << 20));
    *ok = !linhas.isEmpty() && LeColunas(linhas.first(), colunas);
    return colunas;
}

// With tudo the folder goes with its subfolders and is made again empty, as is done for a refused
// package; without it only files are cleared.
void limpaImp(bool tudo)
{
    if (tudo) {
        QDir(PastaImp()).removeRecursively();
        QDir().mkpath(PastaImp());
    } else {
        ApagaArquivos(PastaImp(), false, QStringLiteral("*.*"));
    }
}

QString aspas(const QString &s) { return u'\'' + s + u'\''; }

// Whether a value read from a table file is the number 1.
bool ehUm(const QVariant &v)
{
    // The code may come under any letter: "N" gives a Currency, "I" a 64-bit integer and "C" a
    // text, where "0001" also counts as 1.
    if (v.isNull() || !v.isValid()) return false;
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>() == Currency(1);
    bool ok = false;
    return v.toLongLong(&ok) == 1 && ok;
}

} // namespace

// The hook gets the table and the row's number in its file, after the row is written and before
// its Confirma. An empty function turns it off.
void SetAntesDeConfirmarLinha(std::function<void(const QString &, int)> f) { antesDeConfirmar() = std::move(f); }

// The list of tables a package may touch: those of TabelasDaMatriz first, then the fixed names not
// already among them.
QStringList TabelasImportaveis()
{
    QStringList t = TabelasDaMatriz();
    for (const char *n : {"CLISEGTO", "CLIENTE", "CLIDEP", "AT_FUNARIO", "USUARIO", "AT_PLANOVE", "ESTCOD", "EMBALAGEM",
                          "PRODCAD", "AT_PRECO"})
        if (!t.contains(QLatin1String(n))) t << QLatin1String(n);
    return t;
}

// Gives an empty text when the file is accepted, else the reason for the user. The table is
// settled first, because the column checks ask the database about that table.
QString ConfereArquivoImportacao(const QString &caminho)
{
    const QString tabela = tabelaDoArquivo(caminho);
    if (!TabelasImportaveis().contains(tabela) || !Dados().ExisteTabela(tabela))
        return QStringLiteral("A tabela %1 não faz parte da sincronização de cadastros.").arg(tabela);
    bool ok = false;
    const QList<ColunaArquivo> colunas = leColunas(caminho, &ok);
    if (!ok) return QStringLiteral("A linha de colunas do arquivo não pôde ser lida.");
    // users are found by their code, so that the supervisor is never replaced
    if (tabela == QLatin1String("USUARIO") && colunas.first().nome != QLatin1String("CODIGO"))
        return QStringLiteral("O cadastro de usuários deve trazer a coluna CODIGO em primeiro lugar.");
    for (const ColunaArquivo &c : colunas) {
        if (!colunaImportavel(tabela, c.nome))
            return QStringLiteral("A coluna %1 da tabela %2 não faz parte da sincronização de cadastros.").arg(c.nome, tabela);
        // These are the five letters InterpretaValor can read; another one would fail at the first
        // row.
        if (QStringLiteral("CNIDT").indexOf(c.letra) < 0)
            return QStringLiteral("Tipo desconhecido na importação em %1: '%2'").arg(tabela, c.letra);
    }
    return QString();
}

// Can run inside the package's transaction or alone. Alone, each row has its own transaction, so
// rows confirmed before a failure stay. False means the file was missing or did not open; a
// refused file or a bad line aborts instead.
bool ImportarTabela(const QString &caminho)
{
    if (!QFileInfo::exists(caminho)) {
        MsgAlerta(QStringLiteral("Falha na importação dos dados.\nArquivo não encontrado: ") + caminho);
        return false;
    }
    const QString recusa = ConfereArquivoImportacao(caminho);
    if (!recusa.isEmpty())
        MsgAlertaAborta(QStringLiteral("Arquivo recusado na importação: ") + QFileInfo(caminho).fileName() + u'\n' + recusa);

    const QString tabela = tabelaDoArquivo(caminho);
    const QString nome = tabela == QLatin1String("CLIENTE") ? QStringLiteral("Pessoas") : tabela;
    MsgStatus(QStringLiteral("Iniciando Importação de ") + tabela + QStringLiteral("..."));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgAlerta(QStringLiteral("Falha na importação dos dados.\nArquivo não encontrado: ") + caminho);
        return false;
    }
    const QStringList linhas = LinhasDoArquivo(f.readAll());
    f.close();

    const QStringList extra = chaveExtra(tabela);
    // the supervisor 0001 of each installation stays its own
    const bool usuarios = tabela == QLatin1String("USUARIO");
    // every column line of the users, not only the first, keys them by
    // code: looked at before any row is written
    if (usuarios)
        for (const QString &linha : linhas) {
            QList<ColunaArquivo> c;
            if (linha.startsWith(QLatin1String("F|")) && (!LeColunas(linha, c) || c.first().nome != QLatin1String("CODIGO")))
                MsgAlertaAborta(QStringLiteral("Arquivo recusado na importação: ") + QFileInfo(caminho).fileName()
                                + QStringLiteral("\nO cadastro de usuários deve trazer a coluna CODIGO em primeiro lugar."));
        }
    static const QString sinais = QStringLiteral("-\\|/");
    QList<ColunaArquivo> colunas;
    int nLinha = 0, nRegistro = 0;
    QList<QStringList> registros;
    for (const QString &linha : linhas) {
        MsgStatus(QStringLiteral("Atualizando registro(s) de ") + nome + QStringLiteral(" ( ") + sinais[nLinha % 4]
                  + QStringLiteral(" ) ..."));
        ++nLinha;
        // A later column line replaces the layout for the rows after it, so one file may change
        // columns on the way.
        if (linha.startsWith(QLatin1String("F|"))) {
            if (!LeColunas(linha, colunas))
                MsgAlertaAborta(QStringLiteral("Registro desconhecido em ") + caminho + QStringLiteral(": ") + linha);
            continue;
        }
        // Rows can only be cut by the number of columns, so a row line before the first column
        // line is refused.
        if (!linha.startsWith(QLatin1String("R|")) || colunas.isEmpty() || !LeLinhas(linha, int(colunas.size()), registros))
            MsgAlertaAborta(QStringLiteral("Registro desconhecido em ") + caminho + QStringLiteral(": ") + linha);

        for (const QStringList &valores : registros) {
            ++nRegistro;
            // Two statements are built side by side over the same parameters. For CODIGO and NOME
            // with 7 and SANTOS: chaves holds "CODIGO = :p0", atualizadas "NOME = :p1", inseridas
            // both names and textos ":p0" and ":p1".
            QStringList inseridas, atualizadas, chaves, textos;
            ParametrosSql params;
            for (int i = 0; i < colunas.size(); ++i) {
                const ColunaArquivo &c = colunas[i];
                const QString bruto = LimpaValor(valores[i]);
                const ValorLido v = InterpretaValor(c.letra, bruto);
                if (!v.ok) {
                    MsgAlertaAborta(QStringLiteral("Falha no tratamento da string.\nregF = ") + aspas(LinhaColunas(colunas))
                                    + QStringLiteral("\nreg = ") + aspas(linha) + QStringLiteral("\n\ni1 = ")
                                    + aspas(inseridas.join(u',')) + QStringLiteral("\ni2 = ") + aspas(textos.join(u','))
                                    + QStringLiteral("\n\nu1 = ") + aspas(atualizadas.join(u',')) + QStringLiteral("\nu2 = ")
                                    + aspas(chaves.join(QStringLiteral(" AND "))) + QStringLiteral("\n\nCampo = ")
                                    + aspas(c.nome) + QStringLiteral("\nValor = ") + aspas(bruto));
                }
                // An omitted column enters none of the lists: an UPDATE leaves it alone and an
                // INSERT does not name it. Parameter names follow the column's position, so they
                // may skip numbers, as in p0, p2.
                if (v.omitido) continue;
                const QString p = QStringLiteral("p%1").arg(i);
                // NULL is bound like any other value, so a "null" in the file clears the column
                // here.
                params << ParametroSql{p, v.valor.isValid() ? v.valor : QVariant()};
                inseridas << c.nome;
                textos << u':' + p;
                const QString par = c.nome + QStringLiteral(" = :") + p;
                // The first column that is not omitted becomes the key, whatever its name, so the
                // column order in the file decides which row is changed.
                if (chaves.isEmpty())
                    chaves << par;
                else if (extra.contains(c.nome))
                    // the row is found by the first key's index: a plan or a
                    // material is shared by too many rows to lead
                    chaves << Dados().dialeto().semIndice(c.nome) + QStringLiteral(" = :") + p;
                else
                    atualizadas << par;
            }
            // With every column omitted there is no key and nothing to write.
            if (inseridas.isEmpty()) continue;
            if (usuarios) {
                // a user row is found by its code alone; one without it could
                // reach any user, the supervisor among them
                if (params.isEmpty() || params.first().first != QLatin1String("p0") || !params.first().second.isValid()
                    || params.first().second.isNull())
                    MsgAlertaAborta(QStringLiteral("Arquivo recusado na importação: ") + QFileInfo(caminho).fileName()
                                    + QStringLiteral("\nRegistro de usuário sem código: ") + linha);
                // The supervisor's row is passed over without an error, and the rest of the file
                // goes on.
                if (ehUm(params.first().second)) continue;
            }

            // inside the package's transaction a row joins it: its failure
            // undoes the whole package
            const bool noPacote = Dados().EmTransacao();
            // EmTransacao is asked before this line because afterwards it would be true for a lone
            // row too, and the error message would speak of a package.
            TransacaoSql t;
            try {
                int alteradas = 0;
                // A row made only of key columns has nothing to SET, so its existence is counted
                // instead; either way alteradas tells whether the row is already there.
                if (!atualizadas.isEmpty())
                    alteradas = SQL_Executa(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ")
                                                + atualizadas.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                                                + chaves.join(QStringLiteral(" AND ")),
                                            params, true, 60);
                else {
                    TQuery q;
                    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ")
                                     + chaves.join(QStringLiteral(" AND ")),
                                 params, &q, 60);
                    alteradas = q.Fields(0).AsInteger();
                }
                // Zero means that no row has this key. The INSERT reuses the same parameters, key
                // included.
                if (alteradas == 0)
                    SQL_Executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + inseridas.join(QStringLiteral(", "))
                                    + QStringLiteral(") VALUES (") + textos.join(QStringLiteral(", ")) + u')',
                                params, true, 60);
            } catch (const ESqlErro &e) {
                MsgErro(QStringLiteral("Falha ao gravar o registro %1 de %2 (arquivo %3):\n")
                            .arg(nRegistro)
                            .arg(tabela, QFileInfo(caminho).fileName())
                        + MensagemParaUsuario(e)
                        + (noPacote ? QStringLiteral("\nNenhum registro do pacote foi gravado.") : QString()));
                // Undone before Abort leaves the function. Within a package, ImportTables is left
                // as well, without reaching its own Confirma.
                t.Cancela(true);
                Abort();
            }
            if (antesDeConfirmar()) antesDeConfirmar()(tabela, nRegistro);
            // Within a package this makes nothing final yet: the rows stand only once ImportTables
            // confirms the outer transaction.
            t.Confirma();
        }
    }
    MsgStatus();
    return true;
}

// A blank name means the FTP folder, otherwise it is the path of a package on disk. The key is
// demanded before anything is deleted or fetched, since no signature can be checked without it.
void ImportTables(const QString &arquivo)
{
    ExigeChaveSincronizacao();
    QDir().mkpath(PastaImp());
    const QString conf = QDir(PastaImp()).filePath(QStringLiteral("conf.ini"));
    // Table files left by an earlier run would be listed with the new ones and make the signature
    // fail.
    limpaImp(false);

    QString pacote = arquivo.trimmed();
    if (!pacote.isEmpty()) {
        if (!QFileInfo(pacote).isFile()) Aviso(QStringLiteral("Arquivo especificado não encontrado."));
    } else {
        const QString nome = NomePacoteFtp();
        // The destructor closes the connection however this block is left, by a refusal or
        // normally, and so before the unpacking starts.
        struct Fecha
        {
            ~Fecha() { FtpDesconecta(); }
        } fecha;
        if (!FtpConectado()) Aviso(QStringLiteral("Falha ao estabelecer conexão com FTP."));
        if (!FtpRecebe({nome}, PastaFtpCliente(LeConfig(QStringLiteral("SincCgcOrigem")))))
            Aviso(QStringLiteral("Não é possível concluir a importação dos dados.\nFalha na recepção do arquivo de "
                                 "exportação no FTP."));
        pacote = QDir(DiretorioTemp()).filePath(nome);
    }

    MsgStatus(QStringLiteral("Descompactando os dados..."));
    if (!DescompactaArquivo(QStringLiteral("imp"), pacote)) {
        // As in the refusals below, the folder is emptied before Aviso, because nothing after
        // Aviso runs.
        limpaImp(true);
        MsgStatus();
        Aviso(QStringLiteral("O pacote de exportação está danificado e não foi aplicado:\n") + pacote);
    }

    const QString origem = addConf(conf, QStringLiteral("MD5"));
    const QString local = IndicadorLocal();
    // Compared before the signature, so that a differing indicator gets its own message instead of
    // one about the key. An unsigned value does no harm here, as it can only lead to a refusal.
    if (origem != local) {
        limpaImp(true);
        MsgStatus();
        Aviso(QStringLiteral("Os indicadores do Aplicativo Orvan de origem difere do destino.\nAtualize a versão do Orvan com a "
                             "mesma utilizada na origem.\n\n    Origem: ")
              + aspas(origem) + QStringLiteral("\n    Destino: ") + local);
    }

    QStringList tabelas;
    ListaArquivos(PastaImp(), false, QStringLiteral("*.idb"), tabelas);
    // The order of the names, prefix first, is the order in which the tables are applied, whatever
    // the folder listing gives: "01..." goes before "02...".
    std::sort(tabelas.begin(), tabelas.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    // Needs the complete set of unpacked files, so it comes before the loop that removes them one
    // by one.
    if (!AssinaturaConfere(conf, tabelas)) {
        limpaImp(true);
        MsgStatus();
        Aviso(QStringLiteral("O pacote de exportação não tem uma assinatura válida e não foi aplicado:\n") + pacote
              + QStringLiteral("\nConfira se a chave de sincronização é a mesma na origem e no destino."));
    }
    // signed: its origin and number can be trusted
    const CabecalhoPacote cabecalho = LeCabecalhoPacote(conf);
    // An early answer that holds no transaction; ReservaOrigemDoPacote may still refuse the
    // package once the transaction is open.
    const QString sequencia = ConfereSequenciaPacote(cabecalho);
    if (!sequencia.isEmpty()) {
        limpaImp(true);
        MsgStatus();
        Aviso(sequencia);
    }
    // every file is checked before the first row is written
    for (const QString &t : tabelas) {
        const QString recusa = ConfereArquivoImportacao(t);
        if (recusa.isEmpty()) continue;
        limpaImp(true);
        MsgStatus();
        Aviso(QStringLiteral("Arquivo recusado na importação: ") + QFileInfo(t).fileName() + u'\n' + recusa
              + QStringLiteral("\nNenhum registro foi gravado."));
    }

    // The whole package in one transaction that holds its origin's flag
    // from the start: a second workstation importing from the same origin
    // waits, then finds this package applied (or its own older); a failure
    // anywhere, or a run that dies, leaves nothing of the package written,
    // and the package stays for another try.
    {
        // Optional so that reset() can end the transaction before a message is shown; otherwise it
        // would stay open, holding the origin, while the user reads.
        std::optional<TransacaoSql> transacao;
        QString recusa;
        try {
            // Inside the try because opening the transaction can itself raise ESqlErro.
            transacao.emplace();
            recusa = ReservaOrigemDoPacote(cabecalho);
        } catch (const ESqlErro &e) {
            transacao.reset();
            limpaImp(true);
            MsgStatus();
            Aviso(QStringLiteral("Não foi possível reservar a base de dados para aplicar o pacote de exportação (%1); outra "
                                 "estação pode estar importando um pacote desta origem.\n")
                      .arg(DescricaoPacote(cabecalho))
                  + MensagemParaUsuario(e)
                  + QStringLiteral("\nNenhum registro foi gravado. Tente de novo quando a outra importação terminar."));
        }
        if (!recusa.isEmpty()) {
            transacao.reset();
            limpaImp(true);
            MsgStatus();
            Aviso(recusa);
        }
        // Only the unpacked copies are removed on the way; the archive stays until the commit, and
        // a new try unpacks it again.
        for (const QString &t : tabelas) {
            ImportarTabela(t);
            QFile::remove(t);
        }
        try {
            MsgStatus(QStringLiteral("Registrando o pacote aplicado..."));
            // Recorded in the same transaction as the rows, so there is never a package applied
            // but not recorded, nor the reverse. Confirma sits in the same try because the commit
            // can fail too.
            RegistraPacoteAplicado(cabecalho);
            transacao->Confirma();
        } catch (const ESqlErro &e) {
            transacao.reset();
            MsgStatus();
            MsgErro(QStringLiteral("Falha ao registrar o pacote de exportação (%1) como aplicado:\n").arg(DescricaoPacote(cabecalho))
                    + MensagemParaUsuario(e) + QStringLiteral("\nNenhum registro do pacote foi gravado."));
            Abort();
        }
    }
    // Reached only after the commit. It removes the downloaded copy or the very file the user
    // pointed to.
    QFile::remove(pacote);

    // This statement runs after the package is committed and its file removed: if it fails, the
    // rows stay applied and only the final "Concluído." is not shown.
    const QString sql = LeConfig(QStringLiteral("SincSqlImport")).trimmed();
    if (!sql.isEmpty()) {
        try {
            SQL_Executa(sql, true, 60);
        } catch (const ESqlErro &e) {
            MsgStatus();
            MsgErro(MensagemParaUsuario(e));
            Abort();
        }
    }
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}
