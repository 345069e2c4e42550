#include "logistics/trocas/SincronizacaoAfv.h"

#include "logistics/trocas/ArquivosAfv.h"
#include "logistics/trocas/TextoTroca.h"

#include "sales/documento/ImportacaoAfv.h"
#include "stock/posting/Coletor.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/CaminhosSeguros.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/net/ListaArquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool liga(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed() == QLatin1String("TRUE"); }

// UnificaEstoqueFilial read as a Boolean (unset: off): anything but true or
// false stops the run before a package goes out with a wrong stock.
bool unificaEstoque()
{
    const QString v = LeConfig(QStringLiteral("UnificaEstoqueFilial")).trimmed();
    if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1")) return true;
    if (v.isEmpty() || v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0")) return false;
    MsgAlertaAborta(QStringLiteral("Valor inválido na configuração UnificaEstoqueFilial: '%1'.\nInforme TRUE ou FALSE.").arg(v));
}

// The shared folder of the exchange: SyncAFV of the on-line folder (the one
// where the order importer files its errors).
QString pastaOnLineSync() { return QFileInfo(QFileInfo(marboImportController::ArquivoErros()).absolutePath()).absolutePath() + u'/'; }

// Copies without overwriting what is there.
// False when the copy could not be made (an older copy of that name stays).
bool copiaPara(const QString &arquivo, const QString &pasta)
{
    QDir().mkpath(pasta);
    return QFile::copy(arquivo, ComBarra(pasta) + QFileInfo(arquivo).fileName());
}

struct DesconectaAoSair
{
    ~DesconectaAoSair() { FtpDesconecta(); }
};

} // namespace

bool FilialComunicacaoAfv(FilialAfv &filial)
{
    const QString cnpj = LeConfig(QStringLiteral("AtCnpjAfv")).trimmed();
    if (cnpj.isEmpty()) return false;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, fantasia, cnpj FROM filiais WHERE TRIM(cnpj) = :c ORDER BY codigo"),
                 {{QStringLiteral("c"), cnpj}}, &q);
    if (q.IsEmpty()) return false;
    filial.codigo = q.Fields(0).AsInteger();
    filial.fantasia = q.Fields(1).AsString().trimmed();
    filial.cnpj = q.Fields(2).AsString().trimmed();
    return true;
}

QString TituloFilialAfv(const FilialAfv &filial)
{
    return QString::number(filial.codigo) + u'.' + filial.fantasia + QStringLiteral(" - ") + filial.cnpj;
}

QString RaizFtpAfv(const FilialAfv &filial) { return QStringLiteral("clientes/marbo/") + soNumero(filial.cnpj); }

QStringList VendedoresAfv()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM at_funario WHERE expafv = '1'"), &q);
    QStringList l;
    for (q.First(); !q.Eof(); q.Next())
        l << q.Fields(1).AsString().trimmed() + QStringLiteral(" - ") + QString::number(q.Fields(0).AsInteger());
    l.sort(Qt::CaseInsensitive);
    return l;
}

QString CodigoVendedorAfv(const QString &entrada)
{
    const qsizetype p = entrada.lastIndexOf(QLatin1String(" - "));
    return (p < 0 ? entrada : entrada.mid(p + 3)).trimmed();
}

QString ArquivoResumoAfv() { return ComBarra(DiretorioAplicacao()) + QStringLiteral("Ccadastrados.txt"); }

void SincronizacaoAfv::escreve(const QString &texto) const
{
    if (log) log(texto);
}

void SincronizacaoAfv::Executa(const OpcoesSincronizacaoAfv &opcoes, const FilialAfv &filial)
{
    resumo_.clear();
    ultimoCliente_.clear();
    DesconectaAoSair desconecta;
    const bool conectado = FtpConectado();
    const QString raiz = RaizFtpAfv(filial);
    if (opcoes.exportar) exporta(opcoes, raiz, conectado);
    if (opcoes.importar) importa(opcoes, raiz, conectado);
}

void SincronizacaoAfv::exporta(const OpcoesSincronizacaoAfv &opcoes, const QString &raiz, bool conectado)
{
    const QString temp = ComBarra(DiretorioTemp());
    const bool unifica = unificaEstoque();
    FtpCriaPasta(raiz);
    escreve(QStringLiteral("Gerando arquivos de movimento..."));
    AFV_GeraCidade(temp);
    AFV_GeraEmpresa(temp);
    AFV_GeraTabela(temp);
    AFV_GeraProdutoTabela(temp);
    AFV_GeraPagamento(temp);
    AFV_GeraSegmento(temp);
    AFV_GeraSegmentoPagamento(temp);
    AFV_GeraPagamentoParcela(temp);
    AFV_GeraTipoPedido(temp);
    AFV_GeraEquipeSupervisor(temp);
    AFV_GeraVendedorFiliais(temp);
    AFV_GeraEmbalagem(temp);
    AFV_GeraProdutoQuantidade(temp);
    // a message of an earlier run is not sent again
    QFile::remove(temp + QStringLiteral("mensagem.txt"));
    if (!opcoes.mensagem.trimmed().isEmpty()) AFV_GeraMensagem(temp, AFV_MemoParaHtml(opcoes.mensagem));

    QStringList pacote{QStringLiteral("cliente.txt"), QStringLiteral("cidade.txt"), QStringLiteral("empresa.txt"),
                       QStringLiteral("extrato.txt"), QStringLiteral("pagamento.txt"), QStringLiteral("pagamento_parcela.txt"),
                       QStringLiteral("produto.txt"), QStringLiteral("produto_tabela.txt"), QStringLiteral("tabela.txt"),
                       QStringLiteral("tipo_pedido.txt"), QStringLiteral("rota.txt"), QStringLiteral("mensagem.txt")};
    if (liga("ECFPRECODIFERENCIADO")) pacote << QStringLiteral("produto_quantidade.txt");
    pacote << QStringLiteral("equipesupervisor.txt") << QStringLiteral("segmento.txt") << QStringLiteral("cliente_segmento.txt")
           << QStringLiteral("segmento_pagamento.txt");
    if (tConfig::EstEmbalagemPorItem()) pacote << QStringLiteral("embalagem.txt");
    for (QString &f : pacote) f.prepend(temp);
    const QString zip = temp + QStringLiteral("EXPORTAR.zip");

    for (const VendedorAfv &v : opcoes.vendedores) {
        if (!v.marcado) continue;
        const QString codigo = CodigoVendedorAfv(v.entrada);
        AFV_GeraCliente(temp, codigo);
        AFV_GeraClienteSegmento(temp, codigo);
        AFV_GeraExtrato(temp, codigo);
        AFV_GeraRota(temp, codigo);
        AFV_GeraProduto(temp, unifica, opcoes.estoquePositivo, codigo.toInt());
        if (!CompactaArquivos(pacote, zip))
            MsgAlertaAborta(QStringLiteral("Não foi possível gerar o arquivo \"%1\".").arg(zip));
        const QString pasta = raiz + QStringLiteral("/data-") + codigo;
        FtpCriaPasta(pasta);
        FtpCriaPasta(pasta + QStringLiteral("/import"));
        FtpCriaPasta(pasta + QStringLiteral("/export"));
        bool enviado = false;
        if (conectado) {
            try {
                enviado = FtpEnvia({zip}, pasta + QStringLiteral("/import"));
            } catch (const EFtpFalha &) {
                enviado = false;
            }
        }
        escreve(enviado ? QStringLiteral("Exportado arquivo do vendedor: ") + v.entrada
                        : QStringLiteral("Falha ao enviar o arquivo.\nVerifique a conexão com a internet e tente novamente."));
    }
    escreve(QStringLiteral("Processo concluído..."));
}

void SincronizacaoAfv::importa(const OpcoesSincronizacaoAfv &opcoes, const QString &raiz, bool conectado)
{
    const bool local = tConfig::SyncAFVLocal();
    const QString online = pastaOnLineSync();
    QDir().mkpath(online + QStringLiteral("erro"));
    for (const VendedorAfv &v : opcoes.vendedores) {
        if (!conectado && !local) continue;
        const QString codigo = CodigoVendedorAfv(v.entrada);
        if (!NomeSimples(QStringLiteral("data-") + codigo)) continue;
        QDir().mkpath(online + QStringLiteral("data-") + codigo + QStringLiteral("/importado_ok"));
        QString origem;
        QStringList pacotes;
        if (local) {
            origem = online + QStringLiteral("data-") + codigo + QStringLiteral("/export");
            ListaNomesArquivos(origem, false, QStringLiteral("*.zip"), pacotes);
            pacotes.sort(Qt::CaseInsensitive);
        } else {
            origem = raiz + QStringLiteral("/data-") + codigo + QStringLiteral("/export");
            FtpListaArquivos(pacotes, origem);
        }
        for (const QString &pacote : std::as_const(pacotes)) {
            // a name from the listing never leaves the work folder
            if (!NomeSimples(pacote)) {
                escreve(QStringLiteral("Arquivo com nome inválido ignorado: ") + pacote);
                continue;
            }
            importaPacote(codigo, pacote, origem, local);
        }
    }
    ArquivoTroca resumo;
    for (const QString &l : std::as_const(resumo_)) resumo.LinhaLivre(l);
    resumo.Grava(ArquivoResumoAfv());
    if (!resumo_.isEmpty() && !ultimoCliente_.isEmpty()) est_AbreArquivoTexto(ArquivoResumoAfv());
}

void SincronizacaoAfv::importaPacote(const QString &codigo, const QString &pacote, const QString &origem, bool local)
{
    const QString temp = ComBarra(DiretorioTemp());
    const QString arquivo = temp + pacote;
    QFile::remove(arquivo);
    if (local)
        QFile::copy(ComBarra(origem) + pacote, arquivo);
    else
        FtpRecebe({pacote}, origem);
    // a package that could not be fetched is left where it is, for the next run
    if (!QFileInfo::exists(arquivo)) {
        escreve(QStringLiteral("Não foi possível obter o arquivo ") + pacote + QStringLiteral("; ele permanece na origem."));
        return;
    }
    const QString sync = temp + QStringLiteral("SyncAFV/");
    QFile::remove(sync + QStringLiteral("cliente.txt"));
    QFile::remove(sync + QStringLiteral("rota.txt"));

    QString erro;
    if (!QFileInfo::exists(arquivo) || !DescompactaArquivo(QStringLiteral("SyncAFV"), arquivo)) {
        erro = QStringLiteral("Não foi possível descompactar o arquivo: ");
    } else {
        if (QFileInfo::exists(sync + QStringLiteral("cliente.txt"))) {
            AFV_ImportaClientes(ultimoCliente_);
            escreve(ultimoCliente_);
        }
        try {
            marboImportController importador;
            importador.ImportarPedidos(sync, erro);
        } catch (const EImportacaoAfv &e) {
            // a package the importer cannot read is filed as failed, as
            // one whose orders were refused
            escreve(QString::fromUtf8(e.what()));
            erro = QStringLiteral("Houve algum erro no processamento do arquivo: ");
        }
    }
    const QString online = pastaOnLineSync();
    bool guardado = true;
    if (!erro.isEmpty()) {
        escreve(erro + pacote);
        guardado = copiaPara(arquivo, online + QStringLiteral("erro"));
    } else {
        escreve(QStringLiteral("Pedidos ") + pacote + QStringLiteral(" do vendedor ") + codigo + QStringLiteral(" importados sem erros."));
        copiaPara(arquivo, online + QStringLiteral("data-") + codigo + QStringLiteral("/importado_ok"));
        resumo_ << QStringLiteral("Vendedor: ") + codigo + QStringLiteral(" - ") + ultimoCliente_ << QString();
    }
    if (QFileInfo::exists(sync + QStringLiteral("rota.txt"))) {
        QString visitas;
        AFV_ImportaVisitas(codigo, visitas);
        escreve(visitas);
    }
    // a failed package whose copy could not be filed is not removed: it
    // would be found nowhere
    if (!guardado) {
        escreve(QStringLiteral("Não foi possível guardar uma cópia de ") + pacote +
                QStringLiteral(" na pasta de erros; ele permanece na origem."));
        return;
    }
    if (local)
        QFile::remove(ComBarra(origem) + pacote);
    else
        FtpApaga({pacote}, origem);
}
