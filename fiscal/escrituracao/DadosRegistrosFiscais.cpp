#include "fiscal/escrituracao/DadosRegistrosFiscais.h"

#include "fiscal/escrituracao/Livros.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

const QString arquivoNcm = QStringLiteral("codncm.txt");
const QString zipNcm = QStringLiteral("codncm.zip");

}  // namespace

void AtualizaPisCofinsPorNcm()
{
    TQuery q;
    const int total = SQL_Consulta(QStringLiteral("SELECT codncm, piscof FROM ncm ORDER BY codncm"), &q);
    if (total == 0)
        MsgAlertaAborta(QStringLiteral("Registro para atualização não encontrado."));
    MsgStatusEscopo fecha;
    for (int n = 1; !q.Eof(); q.Next(), ++n) {
        MsgStatus(QStringLiteral("%1% Concluído...").arg(n * 100 / total));
        const QString codigo = q.Fields(0).AsString().trimmed();
        try {
            TransacaoSql t;
            SQL_Executa(QStringLiteral("UPDATE estoque SET piscof = :p WHERE codncm LIKE :c"),
                        {{QStringLiteral("p"), q.Fields(1).Value()}, {QStringLiteral("c"), codigo + u'%'}});
            t.Confirma();
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            MsgAlertaAborta(QStringLiteral("Falha no processamento da transação atual.\n") + MensagemParaUsuario(e));
        }
    }
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}

int GeraArquivoNcm(const QString &arquivo)
{
    TQuery q;
    const int total = SQL_Consulta(QStringLiteral("SELECT codncm, descricao, piscof FROM ncm ORDER BY codncm"), &q);
    if (total == 0)
        MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo));
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    for (int n = 1; !q.Eof(); q.Next(), ++n) {
        MsgStatus(QStringLiteral("Exportando %1% Concluído...").arg(n * 100 / total));
        out << q.Fields(0).AsString().trimmed() << '|' << q.Fields(1).AsString().trimmed() << '|'
            << (q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString()) << "\r\n";
    }
    return total;
}

void ImportaArquivoNcm(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM ncm"));
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList c = linha.split(u'|');
        const QString piscof = soNumero(c.value(2));
        SQL_Executa(QStringLiteral("INSERT INTO ncm (codncm, descricao, piscof) VALUES (:c, :d, :p)"),
                    {{QStringLiteral("c"), c.value(0).trimmed().left(8)},
                     {QStringLiteral("d"), c.value(1).trimmed().left(50)},
                     {QStringLiteral("p"), piscof.toInt()}});
    }
    t.Confirma();
}

void ExportaNcmWeb()
{
    if (!MsgPergunta(QStringLiteral("Confirma exportação dos registros?")))
        return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, acessando base de dados..."));
    const QString txt = QDir(DiretorioTemp()).filePath(arquivoNcm);
    const QString zip = QDir(DiretorioTemp()).filePath(zipNcm);
    tUtil::ApagaArquivo(txt);
    GeraArquivoNcm(txt);
    MsgStatus(QStringLiteral("Preparando para compactar o arquivo..."));
    MsgStatus(QStringLiteral("Compactando o arquivo..."));
    if (!CompactaArquivos({txt}, zip))
        MsgAlertaAborta(QStringLiteral("Falha na compactação dos registros."));
    MsgStatus(QStringLiteral("Enviando para o FTP..."));
    if (!FtpConectado())
        MsgAlertaAborta(QStringLiteral("Falha ao estabelecer conexão com FTP."));
    try {
        FtpEnvia({zip});
    } catch (const EFtpFalha &) {
        FtpDesconecta();
        throw;
    }
    FtpDesconecta();
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}

void ImportaNcmWeb()
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    if (!FtpConectado())
        MsgAlertaAborta(QStringLiteral("Falha ao conectar ao FTP."));
    bool ok = false;
    try {
        ok = FtpRecebe({zipNcm});
    } catch (const EFtpFalha &) {
        ok = false;
    }
    FtpDesconecta();
    if (!ok)
        MsgAlertaAborta(QStringLiteral("Não foi possível receber a requisição.\nTente novamente mais tarde."));
    const QString txt = QDir(DiretorioTemp()).filePath(arquivoNcm);
    tUtil::ApagaArquivo(txt);
    DescompactaArquivo(QString(), QDir(DiretorioTemp()).filePath(zipNcm));
    MsgStatus();
    if (!QFile::exists(txt) ||
        !MsgPergunta(QStringLiteral("Confirma importação dos registros?\nObs.: A operação não poderá ser desfeita.")))
        return;
    ImportaArquivoNcm(txt);
    Alo(QStringLiteral("Concluído."));
}

QList<tIcmsInterUF> CarregaIcmsInterUF(int produto)
{
    TQuery q;
    int n = 0;
    const QString sel = QStringLiteral("SELECT uf, aliqicms, aliqfcp, mvast FROM esticmsinteruf WHERE codigo = :p ");
    if (tConfig::CompraCustoPorFilial())
        n = SQL_Consulta(sel + QStringLiteral("AND codfil = :f ORDER BY uf"),
                         {{QStringLiteral("p"), produto}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    if (n == 0)
        SQL_Consulta(sel + QStringLiteral("AND codfil IS NULL ORDER BY uf"), {{QStringLiteral("p"), produto}}, &q);
    QList<tIcmsInterUF> r;
    for (; !q.Eof(); q.Next())
        r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsCurrency()});
    return r;
}

void GravaIcmsInterUF(int produto, const QList<tIcmsInterUF> &linhas)
{
    const bool porFilial = tConfig::CompraCustoPorFilial();
    const QString filtro = porFilial ? QStringLiteral("codfil = :f") : QStringLiteral("codfil IS NULL");
    TransacaoSql t;
    for (const auto &l : linhas) {
        ParametrosSql p = {{QStringLiteral("p"), produto}, {QStringLiteral("u"), l.uf}};
        if (porFilial)
            p.append({QStringLiteral("f"), SessaoAtual().codFilial});
        TQuery q;
        const bool existe = SQL_Consulta(QStringLiteral("SELECT uf FROM esticmsinteruf WHERE codigo = :p AND uf = :u AND ") + filtro, p, &q) > 0;
        p.append({QStringLiteral("a"), QVariant::fromValue(l.aliqIcms)});
        p.append({QStringLiteral("b"), QVariant::fromValue(l.aliqFcp)});
        p.append({QStringLiteral("m"), QVariant::fromValue(l.mvaSt)});
        if (existe)
            SQL_Executa(QStringLiteral("UPDATE esticmsinteruf SET aliqicms = :a, aliqfcp = :b, mvast = :m WHERE codigo = :p AND uf = :u AND ") + filtro, p);
        else
            SQL_Executa(QStringLiteral("INSERT INTO esticmsinteruf (codigo, uf, aliqicms, aliqfcp, mvast, codfil) VALUES (:p, :u, :a, :b, :m, %1)")
                            .arg(porFilial ? QStringLiteral(":f") : QStringLiteral("NULL")),
                        p);
    }
    t.Confirma();
}

void ExcluiIcmsInterUF(int produto, const QString &uf)
{
    if (tConfig::CompraCustoPorFilial())
        SQL_Executa(QStringLiteral("DELETE FROM esticmsinteruf WHERE codigo = :p AND uf = :u AND codfil = :f"),
                    {{QStringLiteral("p"), produto}, {QStringLiteral("u"), uf.trimmed()}, {QStringLiteral("f"), SessaoAtual().codFilial}});
    else
        SQL_Executa(QStringLiteral("DELETE FROM esticmsinteruf WHERE codigo = :p AND uf = :u AND codfil IS NULL"),
                    {{QStringLiteral("p"), produto}, {QStringLiteral("u"), uf.trimmed()}});
}

void ValidaPeriodoEstorno(int mes, int ano, const QDate &hoje) { ValidaPeriodoFiscal(mes, ano, hoje); }

QList<tEstorno> CarregaEstornos(int mes, int ano)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT tipo, valor FROM fc_estornocreditodebito WHERE mes = :m AND ano = :a AND codfil = :f ORDER BY tipo"),
                 {{QStringLiteral("m"), mes}, {QStringLiteral("a"), ano}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    QList<tEstorno> r;
    for (; !q.Eof(); q.Next())
        r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsCurrency()});
    return r;
}

void GravaEstornos(int mes, int ano, const QList<tEstorno> &linhas)
{
    const int filial = SessaoAtual().codFilial;
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM fc_estornocreditodebito WHERE mes = :m AND ano = :a AND codfil = :f"),
                {{QStringLiteral("m"), mes}, {QStringLiteral("a"), ano}, {QStringLiteral("f"), filial}});
    for (const auto &l : linhas)
        SQL_Executa(QStringLiteral("INSERT INTO fc_estornocreditodebito (ano, mes, tipo, valor, coduser, codfil) VALUES (:a, :m, :t, :v, :u, :f)"),
                    {{QStringLiteral("a"), ano}, {QStringLiteral("m"), mes}, {QStringLiteral("t"), l.tipo.left(1)},
                     {QStringLiteral("v"), QVariant::fromValue(l.valor)}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("f"), filial}});
    t.Confirma();
}
