/*
 * The chosen registers are written as one .idb file per data set, packed with a conf.ini into
 * expcad.zip, and copied to a folder or sent by FTP. ExportTables drives it: ConjuntosExportacao
 * turns the options into statements, and ExportarTabela writes each result. Two lists shared by
 * the whole process, ListaCompactacao() and exportados(), collect the files on the way, so they
 * are cleared at the start of a run. Failures leave through MsgAlertaAborta, which ends the export
 * at that point. A file name is a two-character prefix followed by the table name, and
 * ExportarTabela relies on that.
 */
#include "maintenance/replication/ExportacaoCadastros.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "maintenance/replication/FormatoReplicacao.h"
#include "maintenance/replication/PacoteReplicacao.h"
#include "maintenance/replication/Replicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

using namespace replicacao;

namespace {

// Paths written by the current or last run. ExportTables clears the list, so ArquivosExportados
// still answers after the export has ended.
QStringList &exportados()
{
    static QStringList l;
    return l;
}

const QString kFimExportacao = QStringLiteral("\nNão é possível finalizar o processo de exportação.");

[[noreturn]] void naoIdentificada(const QString &tabela, const QString &coluna)
{
    MsgAlertaAborta(QStringLiteral("Não foi possível identificar a estrutura de ") + tabela + u'.' + coluna + u'.'
                    + kFimExportacao);
}

// Accepts a plain column name: letters, digits and underscore, not starting with a digit.
// "promocdt1" passes, while "venda*2" and "1x" do not.
bool nomeSimples(const QString &n)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(n).hasMatch();
}

// Closes the FTP connection however the step ends.
struct FtpFechada
{
    // As a destructor it also runs when MsgAlertaAborta or the upload leaves the block by an
    // exception.
    ~FtpFechada() { FtpDesconecta(); }
};

} // namespace

// The default columns for the stock file, written in the same comma-separated form as the
// ExportEstoquePerso setting, so that CamposExpEstoque can split either one.
QString GetCamposExpEstoque()
{
    return QStringLiteral("codigo , nome , un , venda , subgrupo , estgen , tipo , icms_sai , promocdt1 , promocdt2 , "
                          "promocv , promocSinc , balanca , balancaval , aliquota , cadastro , ippt , pesol , pesob , "
                          "codncm , icmreduc , alterado , mrgSubst , ipi , situacao , assinatura , piscof , descitem , "
                          "descplano , codaux1 , codaux2 , codaux3 , origem , artigo , linha , colecao ");
}

QStringList ColunasFixas(const QString &tabela)
{
    static const QHash<QString, QStringList> listas = {
        {QStringLiteral("CLIENTE"),
         QStringLiteral("codigo nome endereco numero complem bairro cep fone1 fone2 fax email cpfcgc inscestrg nascimento "
                        "sexo conjuge emprego fonemp posicao limite renda cadastro pai mae senha spc diasvnd segto "
                        "municipio fantasia tpcad morad site contato senhacot")
             .split(u' ')},
        {QStringLiteral("CLIDEP"), QStringLiteral("codigo resp nome cpf cadastro liberado").split(u' ')},
        {QStringLiteral("ALIQUOTA"), QStringLiteral("codigo estado valor interuf").split(u' ')},
        {QStringLiteral("GRUPO"), QStringLiteral("codigo nome").split(u' ')},
        {QStringLiteral("SUBGRUPO"), QStringLiteral("codigo grupo nome qntint").split(u' ')},
        {QStringLiteral("ESTCOD"), QStringLiteral("ean codigo fator un difvenda").split(u' ')},
    };
    // The lookup ignores case and outer spaces, so "estcod" finds ESTCOD. An unknown table gives
    // an empty list, which would leave a SELECT without columns, so a table handed to `lista`
    // needs an entry here.
    return listas.value(tabela.trimmed().toUpper());
}

QStringList CamposExpEstoque()
{
    QString texto = LeConfig(QStringLiteral("ExportEstoquePerso")).trimmed();
    if (texto.isEmpty()) texto = GetCamposExpEstoque();
    QStringList r;
    // Pieces are trimmed and blank ones dropped: "codigo, , nome," gives codigo and nome.
    for (const QString &c : texto.split(u','))
        if (!c.trimmed().isEmpty()) r << c.trimmed();
    return r;
}

// Only builds the statements, and nothing is read from the exported tables yet. The order of the
// list is the order in which ExportTables writes the files.
QList<ConjuntoExportado> ConjuntosExportacao(const OpcoesExportacao &o)
{
    QList<ConjuntoExportado> r;
    const auto todas = [&r](const QString &arquivo, const QString &tabela, const QString &ordem) {
        r << ConjuntoExportado{arquivo, QStringLiteral("SELECT * FROM ") + tabela
                                            + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem), {}};
    };
    const auto lista = [&r](const QString &arquivo, const QString &tabela, const QString &ordem) {
        r << ConjuntoExportado{arquivo, QStringLiteral("SELECT ") + ColunasFixas(tabela).join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM ") + tabela + QStringLiteral(" ORDER BY ") + ordem, {}};
    };
    // When this list is not empty its tables are exported whole, whatever the options, and the
    // stock block further down is skipped.
    const QStringList matriz = TabelasReplicadas();
    for (const QString &t : matriz)
        todas((t == QLatin1String("ESTOQUE") ? QStringLiteral("X2") : QStringLiteral("X1")) + t, t, QString());
    if (o.pessoas) {
        todas(QStringLiteral("C1clisegto"), QStringLiteral("cliSegto"), QStringLiteral("codigo"));
        lista(QStringLiteral("C2cliente"), QStringLiteral("cliente"), QStringLiteral("codigo"));
        lista(QStringLiteral("C3clidep"), QStringLiteral("clidep"), QStringLiteral("resp, codigo"));
    }
    if (o.vendedores) todas(QStringLiteral("C1at_funario"), QStringLiteral("at_funario"), QStringLiteral("codigo"));
    if (o.usuarios) todas(QStringLiteral("C2usuario"), QStringLiteral("usuario"), QStringLiteral("codigo"));
    // The people, seller and user options above add to the replicated tables, but the stock set is
    // built only when there are none.
    if (o.estoque && matriz.isEmpty()) {
        // Both days count in full, from 00:00:00 of the first to 23:59:59 of the last; with the
        // same day in both, that one day is covered.
        const ParametrosSql periodo = {{QStringLiteral("ini"), QDateTime(o.inicio, QTime(0, 0, 0))},
                                       {QStringLiteral("fim"), QDateTime(o.fim, QTime(23, 59, 59))}};
        lista(QStringLiteral("E1aliquota"), QStringLiteral("aliquota"), QStringLiteral("codigo"));
        lista(QStringLiteral("E2grupo"), QStringLiteral("grupo"), QStringLiteral("codigo"));
        lista(QStringLiteral("E3subgrupo"), QStringLiteral("subgrupo"), QStringLiteral("codigo"));
        todas(QStringLiteral("ATat_planove"), QStringLiteral("at_planove"), QStringLiteral("codigo"));
        for (const char *t : {"grade", "cor", "artigo", "linha", "colecao"})
            todas(QStringLiteral("E4") + QLatin1String(t), QLatin1String(t), QStringLiteral("codigo"));
        todas(QStringLiteral("FCPISCOF"), QStringLiteral("piscof"), QStringLiteral("codigo"));

        // a custom list names columns of estoque: each one checked against
        // the catalogue before it enters the statement
        const QStringList existentes = Dados().ColunasDe(QStringLiteral("estoque"));
        QStringList campos;
        for (const QString &c : CamposExpEstoque()) {
            // Column names cannot be bound as parameters, so they go into the text of the
            // statement. A bad name stops the export here, before the first .idb file is written,
            // because the whole list is built before the loop in ExportTables starts. The
            // comparison is made in upper case, so "codigo" is looked for as CODIGO.
            if (!nomeSimples(c) || !existentes.contains(c.toUpper())) naoIdentificada(QStringLiteral("estoque"), c);
            campos << c;
        }
        r << ConjuntoExportado{QStringLiteral("E5estoque"),
                               QStringLiteral("SELECT ") + campos.join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM estoque WHERE alterado BETWEEN :ini AND :fim ORDER BY codigo"),
                               periodo};
        // Not limited by the period: all codes are taken except those that begin with F.
        r << ConjuntoExportado{QStringLiteral("E6estcod"),
                               QStringLiteral("SELECT ") + ColunasFixas(QStringLiteral("estcod")).join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM estcod WHERE ean NOT LIKE 'F%' ORDER BY codigo"),
                               {}};
        // The packaging table goes whole, while PRODCAD is held to products changed in the same
        // period as the stock file.
        if (o.embalagens) {
            todas(QStringLiteral("E7embalagem"), QStringLiteral("EMBALAGEM"), QString());
            r << ConjuntoExportado{QStringLiteral("E8prodcad"),
                                   QStringLiteral("SELECT * FROM PRODCAD WHERE codigo IN (SELECT codigo FROM estoque "
                                                  "WHERE alterado BETWEEN :ini AND :fim)"),
                                   periodo};
        }
        todas(QStringLiteral("EZat_preco"), QStringLiteral("at_preco"), QStringLiteral("codprod"));
    }
    return r;
}

// Needs an open query and a name with its two-character prefix. The catalogue gives the type of
// each column, the query gives the columns and their order, and the file enters the two lists only
// after it was written in full.
void ExportarTabela(const QString &arquivo, TQuery &qry)
{
    // Drops the prefix: "E3subgrupo" gives subgrupo and "FCPISCOF" gives PISCOF.
    const QString tabela = arquivo.mid(2).trimmed();
    QDir().mkpath(PastaSinc());
    const QString caminho = QDir(PastaSinc()).filePath(arquivo + QStringLiteral(".idb"));
    // Done before the checks below, so that an export which stops at one of them does not leave an
    // older file of the same name.
    QFile::remove(caminho);

    MsgStatus(QStringLiteral("Obtendo dados da estrutura de ") + tabela + QStringLiteral("..."));
    SQL_CarregaColunas(tabela);
    TDataSet &cat = Dados().StoredProc().DataSet();
    if (cat.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Tabela não existente ou inválida: '") + tabela + QStringLiteral("'.") + kFimExportacao);
    // The types are copied out of the stored procedure's shared data set at once, under upper-case
    // names, so the column loop no longer depends on it.
    QHash<QString, int> tipos;
    for (cat.First(); !cat.Eof(); cat.Next())
        tipos.insert(cat.FieldByName(QStringLiteral("COLUMN_NAME")).AsString().trimmed().toUpper(),
                     cat.FieldByName(QStringLiteral("DATA_TYPE")).AsInteger());

    MsgStatus(QStringLiteral("Identificando os Campos..."));
    QList<ColunaArquivo> colunas;
    // The file keeps the column order of the query, so later an index into `colunas` is also the
    // field index in `qry`.
    for (int i = 0; i < qry.FieldCount(); ++i) {
        const QString nome = qry.Fields(i).FieldName().trimmed().toUpper();
        const auto it = tipos.constFind(nome);
        if (it == tipos.cend()) naoIdentificada(tabela, nome);
        const QChar letra = LetraDoTipo(*it);
        // A null letter means that the file format has no form for this database type. The export
        // stops rather than leave the column out.
        if (letra.isNull())
            MsgAlertaAborta(QStringLiteral("DATA_TYPE em ") + tabela + u'.' + nome + QStringLiteral(" não tratado.")
                            + kFimExportacao);
        colunas << ColunaArquivo{nome, letra};
    }

    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + u'.' + kFimExportacao);
    EscritorTabela escritor(f);
    escritor.colunas(colunas);

    // the promotion of a product marked "0" stays at each branch
    const bool produto = tabela.toUpper() == QLatin1String("ESTOQUE");
    // Stays -1 when the table is not ESTOQUE or a custom column list leaves out promocSinc; in
    // both cases no promotion is held back.
    int iSinc = -1;
    QList<int> promocao;
    if (produto)
        for (int i = 0; i < colunas.size(); ++i) {
            const QString &n = colunas[i].nome;
            if (n == QLatin1String("PROMOCSINC")) iSinc = i;
            if (n == QLatin1String("PROMOCV") || n == QLatin1String("PROMOCDT1") || n == QLatin1String("PROMOCDT2"))
                promocao << i;
        }

    const int total = qry.RecordCount();
    int n = 0, ultimoPercentual = -1;
    QStringList valores;
    for (qry.First(); !qry.Eof(); qry.Next()) {
        ++n;
        // With no rows the loop is not entered, so an empty table does not divide by zero. The
        // product is taken in 64 bits, as n * 100 would overflow an int above some 21 million
        // rows. Row 50 of 200 gives 25.
        const int p = int(qlonglong(n) * 100 / total);
        // The status is updated only when the whole percentage changes, so a large table does not
        // repaint it for every row.
        if (p != ultimoPercentual) {
            MsgStatus(QStringLiteral("Andamento da Exportação: %1% de %2 concluído.").arg(p).arg(tabela), p);
            ultimoPercentual = p;
        }
        const bool omitePromocAo = iSinc >= 0 && qry.Fields(iSinc).AsString().trimmed() == QLatin1String("0");
        valores.clear();
        for (int i = 0; i < colunas.size(); ++i) {
            const TField &campo = qry.Fields(i);
            if (campo.IsNull())
                valores << QStringLiteral("null");
            else if (omitePromocAo && promocao.contains(i))
                valores << MarcaOmitida();
            else
                valores << TextoDoValor(colunas[i].letra, campo.Value());
        }
        escritor.linha(valores);
    }
    escritor.termina();
    f.close();
    // Tested after the end of the file is written and before the lists are filled, so a file with
    // a write error does not enter the package.
    if (!escritor.ok())
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + u'.' + kFimExportacao);
    ListaCompactacao() << caminho;
    exportados() << caminho;
}

QStringList ArquivosExportados() { return exportados(); }

// Runs the export from start to end. The steps depend on each other: table files first, then the
// conf.ini that names them, then the package, then its delivery.
void ExportTables(const OpcoesExportacao &o)
{
    // Comes before the old conf.ini is deleted and the lists are cleared, so nothing has been
    // changed yet if the export ends here.
    ExigeChaveSincronizacao();
    QDir().mkpath(PastaSinc());
    const QString conf = QDir(PastaSinc()).filePath(QStringLiteral("conf.ini"));
    QFile::remove(conf);
    // The lists outlive a run, and one that was aborted leaves its paths in them; without the
    // clearing they would be carried into this package.
    ListaCompactacao().clear();
    exportados().clear();

    for (const ConjuntoExportado &c : ConjuntosExportacao(o)) {
        MsgStatus(QStringLiteral("Aguarde, acessando ") + c.arquivo + QStringLiteral("..."));
        TQuery q;
        SQL_Consulta(c.sql, c.parametros, &q, 60);
        ExportarTabela(c.arquivo, q);
        q.Close();
    }

    MsgStatus(QStringLiteral("Ajustando conf.ini..."));
    // Written after the tables because it receives their paths, and before its own path is added
    // below, so conf.ini is not among the files it is given.
    GravaConfPacote(conf, IndicadorLocal(), exportados());
    ListaCompactacao() << conf;
    exportados() << conf;

    MsgStatus(QStringLiteral("Aguardando a compactação..."));
    const QString zip = QDir(PastaSinc()).filePath(QStringLiteral("expcad.zip"));
    if (!CompactaArquivos({}, zip)) {
        MsgStatus();
        MsgAlertaAborta(QStringLiteral("Falha na compactação dos arquivos de exportação.\nO pacote não foi gerado."));
    }

    if (o.disco) {
        QString pasta = o.pasta.trimmed();
        const QString destino = QDir(pasta).filePath(QStringLiteral("expcad.zip"));
        // QFile::copy does not overwrite, so an earlier package in the folder would make the copy
        // fail.
        QFile::remove(destino);
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir() || !QFile::copy(zip, destino)) {
            MsgStatus();
            MsgAlertaAborta(QStringLiteral("Falha ao copiar o pacote de exportação para a pasta '") + pasta
                            + QStringLiteral("'.\nO pacote não foi gravado."));
        }
    } else {
        MsgStatus(QStringLiteral("Aguarde a disponibilização on-line..."));
        // Declared before the connection test, so the disconnection also runs when the test or the
        // upload fails.
        FtpFechada fecha;
        if (!FtpConectado()) {
            MsgStatus();
            MsgAlertaAborta(QStringLiteral("Falha ao estabelecer conexão com FTP.\nO pacote não foi enviado."));
        }
        EnviaPacoteFtp(zip, PastaFtpCliente(SessaoAtual().cnpjEmpresa), NomePacoteFtp());
        // Reached only after the upload returns. It removes the .idb files and conf.ini;
        // expcad.zip is not in the list and stays in the folder, and the disk branch keeps all of
        // them.
        for (const QString &a : exportados()) QFile::remove(a);
    }

    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}
