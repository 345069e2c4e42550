/*
 * Builds the collector's product file from a filtered query on estoque and, in the full run, sends
 * it by FTP. ExportaProdutosBce calls GeraProdutosBce first, stops when it reports zero products,
 * and only then looks at the server. The local file is therefore already written when the upload
 * is skipped, so false does not mean that generating it failed.
 */
#include "logistics/trocas/ProdutosBce.h"

#include "logistics/trocas/TextoTroca.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"

QString ArquivoProdutosBce() { return ComBarra(DiretorioAplicacao()) + QStringLiteral("produto.txt"); }

QString PastaFtpBce() { return PastaFtpCliente(LeConfig(QStringLiteral("SincCgcOrigem"))) + QStringLiteral("/bce"); }

int GeraProdutosBce(FiltroBce filtro, int codigo, SituacaoBce situacao)
{
    QString w;
    ParametrosSql p;
    switch (filtro) {
    case FiltroBce::Geral: break;
    // The group is reached through the product's subgroup, so a product without a subgroup does
    // not match this filter.
    case FiltroBce::Grupo: w += QStringLiteral(" AND s.grupo = :c"); break;
    case FiltroBce::Subgrupo: w += QStringLiteral(" AND e.subgrupo = :c"); break;
    case FiltroBce::Fornecedor: w += QStringLiteral(" AND e.fornec = :c"); break;
    case FiltroBce::Fabricante: w += QStringLiteral(" AND e.fabric = :c"); break;
    }
    // Bound just when the text holds :c; the general filter ignores `codigo`.
    if (filtro != FiltroBce::Geral) p << ParametroSql{QStringLiteral("c"), codigo};
    if (situacao == SituacaoBce::Ativo) w += QStringLiteral(" AND e.situacao = 'A'");
    if (situacao == SituacaoBce::Inativo) w += QStringLiteral(" AND e.situacao = 'I'");
    TQuery q;
    // MAX in a subquery keeps one line per product however many 13-character barcodes it has; a
    // product with none still comes, its ean null.
    SQL_Consulta(QStringLiteral("SELECT e.codigo, (SELECT MAX(c.ean) FROM estcod c WHERE c.codigo = e.codigo AND "
                                "LENGTH(TRIM(c.ean)) = 13 AND SUBSTR(c.ean, 1, 1) <> 'F') AS ean, e.nome, e.venda FROM estoque e "
                                "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo "
                                "WHERE 1 = 1") + w + QStringLiteral(" ORDER BY e.codigo"),
                 p, &q);
    // Leaving here keeps a produto.txt of an earlier run as it was.
    if (q.IsEmpty()) return 0;
    ArquivoTroca a;
    for (q.First(); !q.Eof(); q.Next())
        a.Linha({ValorTroca(q.Fields(0)), q.Fields(1).AsString(), q.Fields(2).AsString(), ValorTroca(q.Fields(3))});
    if (!a.Grava(ArquivoProdutosBce()))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(ArquivoProdutosBce()));
    return a.Linhas();
}

bool ExportaProdutosBce(FiltroBce filtro, int codigo, SituacaoBce situacao)
{
    // Declared before any work, so its destructor disconnects on each return below.
    struct Desconecta
    {
        ~Desconecta() { FtpDesconecta(); }
    } desconecta;
    if (GeraProdutosBce(filtro, codigo, situacao) == 0) MsgAlertaAborta(QStringLiteral("Registro não encontrado."));
    // without the firm's CNPJ there is no folder of its own on the server
    if (soNumero(LeConfig(QStringLiteral("SincCgcOrigem"))).isEmpty() || !FtpConectado()) return false;
    FtpCriaPasta(PastaFtpBce());
    return FtpEnvia({ArquivoProdutosBce()}, PastaFtpBce());
}
