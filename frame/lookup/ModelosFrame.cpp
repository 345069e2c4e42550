/*
 * Fills a TDados with the models the lookups and screens ask for by name. A constant table gives
 * the models their table and key, two more registrations bring a SELECT of their own, and the rest
 * sets display properties field by field: text converters, captions, formats and visibility. The
 * registrations have to come first, because the helpers fetch a model by name and use the returned
 * pointer at once. The compiler checks none of the model and field names, so a renamed one must be
 * changed in each call that spells it.
 */
#include "frame/lookup/ModelosFrame.h"

#include "frame/db/Dados.h"
#include "frame/lookup/TextosCampos.h"

namespace {

// One row of the registration table. The members point at string literals, so a row owns nothing
// and stays valid for the whole run.
struct Modelo
{
    // The name the calls further down use to find the model; it need not resemble the table, as
    // tPessoa over cliente shows.
    const char *nome;
    // SQL_Browser puts this before the key column ("fc_nf.codigo") and throws ESqlErro unless it
    // is a plain identifier, so a schema prefix or quotes would break the lookup.
    const char *tabela;
    // The order of the columns matters: a lookup searches by the first one alone, so
    // "codprod;codfil" finds a typed product code and leaves the branch open.
    const char *chave;
};

// Name, table, key: the table's primary key, all its columns separated by
// ";". Item tables that have none are keyed on the columns that tell their
// rows apart (document and sequence, product and branch); a save through a
// key that still reaches several rows writes nothing.
const Modelo modelos[] = {
    {"tEstoque", "estoque", "codigo"},       {"tEstcod", "estcod", "ean"},
    {"tEstqt", "estqt", "codprod;codfil"},          {"tPessoa", "cliente", "codigo"},
    {"tCliEnd", "cliend", "codigo"},         {"tClidep", "clidep", "codigo"},
    {"tCliRef", "cliref", "codigo"},         {"tCliSenha", "clisenha", "cliente"},
    {"tCliSegto", "clisegto", "codigo"},     {"tFunario", "at_funario", "codigo"},
    {"tPlanove", "at_planove", "codigo"},    {"tOrcPed", "at_orcped", "codigo"},
    {"tVenda", "venda", "codigo"},           {"tVendai", "vendai", "nvenda;seq"},
    {"tAtPedido", "at_pedido", "codigo"},    {"tPedido", "pedido", "codigo"},
    {"tRazaLoja", "razaloja", "chavepri"},   {"tMovintc", "movintc", "codigo"},
    {"tMovint", "movint", "codigo"},         {"tProducao", "producao", "codigo"},
    {"tProdcad", "prodcad", "codigo"},       {"tFiliais", "filiais", "codigo"},
    {"tGrupo", "grupo", "codigo"},           {"tSubgrupo", "subgrupo", "codigo"},
    {"tCor", "cor", "codigo"},               {"tGrade", "grade", "codigo"},
    {"tLinha", "linha", "codigo"},           {"tArtigo", "artigo", "codigo"},
    {"tColecao", "colecao", "codigo"},       {"tLocais", "locais", "codigo"},
    {"tEstLoc", "estloc", "codigo"},         {"tEtiq_Cad", "etiq_cad", "codigo"},
    {"tEtiq_Comp", "etiq_comp", "codigo;seq"},   {"tTransest", "transest", "codigo"},
    {"tNf", "fc_nf", "codigo"},              {"tMDFe", "fc_mdfe", "codigo"},
    {"tVeiculoTransporte", "veiculotransporte", "codigo"},
    {"tFc_regE", "fc_rege", "codigo"},       {"tFc_Regei", "fc_regei", "codigo;codprod"},
    {"tFc_ECF", "fc_ecf", "codigo"},         {"tReceber", "receber", "codigo"},
    {"tPagar", "pagar", "codigo"},           {"tRecebido", "recebido", "codigo;dtquitado"},
    {"tPago", "pago", "codigo;dtquitado"},
    {"tChRec", "chrec", "codreceber"},           {"tChPagB", "chpagb", "codigo"},
    {"tRecBO", "recbo", "codrec"},           {"tBordch", "bordch", "codigo"},
    {"tPort", "portador", "codigo"},         {"tUsers", "usuario", "codigo"},
    {"tAdmc", "admc", "codigo"},             {"tICartao", "icartao", "nvenda;seq"},
    {"tTefAdmc", "sys_tefadmc", "codigo"},       {"tGr_Placon", "gr_placon", "codigo"},
    {"tGr_Arq", "gr_arq", "codigo"},         {"tGr_Arqi", "gr_arqi", "id"},
    {"tGrCntCusto", "gr_cntcusto", "codigo"}, {"tRecibos", "recibos", "codigo"},
    {"tMovpdv", "movpdv", "chavepri"},         {"tAliquota", "aliquota", "codigo"},
    {"tCompra", "compra", "codigo"},         {"tICompra", "icompra", "codigo;seq"},
    {"tCotacao", "cotacao", "codigo"},       {"tAt_Romaneio", "at_rneio", "codigo"},
    {"tRota", "at_rota", "codigo"},          {"tTransport", "at_transport", "codigo"},
    {"tCidades", "cidades", "codigo"},       {"tDavpre", "davpre", "codigo"},
    {"tDavOp", "davop", "codigo"},           {"tProdcave", "prodcave", "codigo;codprod"},
    {"tConsig", "at_consig", "codigo"},      {"tDevoluc", "devoluc", "codigo"},
    {"tEntrega", "entrega", "codigo"},       {"tItemSe", "itemse", "codigo"},
    {"tItemSeTipo", "itemsetipo", "codigo"},
    {"tMetasServico", "metasservico", "codigo"}, {"tVndCamp", "vndcamp", "codigo"},
    {"tTrFil", "tr_fil", "codigo"},
};

// Sets the function that turns a field's stored value into the text shown. It is a plain
// assignment, so a second call for the same field replaces the first. The lookup's search box
// compares the shown text, while its column filter compares the stored value.
void texto(TDados &d, const char *modelo, const char *campo, TextoCampo t)
{
    d.Modelo(QString::fromLatin1(modelo))->Propriedades(QString::fromLatin1(campo)).onGetText = std::move(t);
}

// Takes a QString, unlike its siblings, because captions carry accents: callers decode them as
// UTF-8, and fromLatin1 would garble "Código". Model and field names are plain ASCII.
void rotulo(TDados &d, const char *modelo, const char *campo, const QString &r)
{
    d.Modelo(QString::fromLatin1(modelo))->Propriedades(QString::fromLatin1(campo)).displayLabel = r;
}

void formato(TDados &d, const char *modelo, const char *campo, const char *f)
{
    d.Modelo(QString::fromLatin1(modelo))->Propriedades(QString::fromLatin1(campo)).displayFormat = QString::fromLatin1(f);
}

} // namespace

// A SELECT given here must keep the model's table under its own name and accept text at its end.
// The lookup appends " WHERE ", or " AND " when the statement already has a WHERE: a code search
// on tServico ends in "estoque.tipo = '09' AND estoque.codigo = :codigo_browser".
void RegistraModelosDoFrame(TDados &d)
{
    // tAt_Romaneio passes through here as a plain table and is registered again below with its
    // joins, so the two calls must keep this order.
    for (const Modelo &m : modelos)
        d.RegistraModelo(QString::fromLatin1(m.nome), QString::fromLatin1(m.tabela), QString::fromLatin1(m.chave));

    // load lists show their route's and carrier's names
    d.RegistraModelo(QStringLiteral("tAt_Romaneio"), QStringLiteral("at_rneio"), QStringLiteral("codigo"),
                     QStringLiteral("SELECT at_rneio.*, at_rota.nome AS rotanome, transp.nome AS transportnome "
                                    "FROM at_rneio LEFT JOIN at_rota ON at_rota.codigo = at_rneio.rota "
                                    "LEFT JOIN cliente transp ON transp.codigo = at_rneio.transport"));

    // the services are the products of type "09"
    d.RegistraModelo(QStringLiteral("tServico"), QStringLiteral("estoque"), QStringLiteral("codigo"),
                     QStringLiteral("SELECT estoque.* FROM estoque WHERE estoque.tipo = '09'"));

    // the documents' position letters
    for (const char *m : {"tAtPedido", "tPedido", "tOrcPed", "tMovintc", "tCompra", "tAt_Romaneio", "tConsig", "tDevoluc"})
        texto(d, m, "POSICAO", TextoPosicao());
    texto(d, "tAtPedido", "ENTREGA", TextoEntregaPedido());
    texto(d, "tAtPedido", "TIPO", TextoNaturezaPedido());
    texto(d, "tMovintc", "TIPO", TextoOperacao());
    texto(d, "tMovint", "TIPO", TextoOperacao());
    texto(d, "tMovintc", "EST", TextoLadoEstoque());
    // The same column name can need another converter in another model: TIPO here is read like EST
    // of tMovintc, not like TIPO of tMovintc.
    texto(d, "tRazaLoja", "TIPO", TextoLadoEstoque());

    // persons and their registers
    texto(d, "tPessoa", "TPCAD", TextoRelacaoPessoa());
    // POSICAO of a person has its own converter; the one shared by the documents does not apply.
    texto(d, "tPessoa", "POSICAO", TextoPosicaoCredito());
    texto(d, "tCliRef", "TIPO", TextoTipoReferencia());
    texto(d, "tCliSenha", "OP", TextoOperacaoSenha());

    // fiscal documents
    texto(d, "tNf", "NFE_SIT", TextoSituacaoNFe());
    texto(d, "tMDFe", "POSICAO", TextoPosicaoMDFe());
    texto(d, "tMDFe", "STATUS", TextoStatusMDFe());

    // finance and management accounting
    formato(d, "tReceber", "VALOR", "#,##0.00");
    formato(d, "tReceber", "VENCTO", "dd/MM/yyyy");
    // settlement lines of receivables and payables
    for (const char *m : {"tRecebido", "tPago"}) {
        // Compares the characters, not the pointers. For tRecebido the result is false, giving
        // "Processamento" and "Nº Processo"; for tPago it is true, giving "Dt. Status" and
        // "Processo".
        const bool pago = qstrcmp(m, "tPago") == 0;
        // Rebuilt on each pass because two captions depend on pago; made static, it would keep the
        // first pass's captions for tPago too.
        const std::pair<const char *, const char *> linhas[] = {
            {"CODIGO", "Código"},       {"DTSTATUS", pago ? "Dt. Status" : "Processamento"},
            {"DESCACRES", "Desc./Acrésc."}, {"VALOR", "Valor"},
            {"USERATU", "Usuário"},     {"DTQUITADO", "Dt.Quitação"},
            {"PROCESSO", pago ? "Processo" : "Nº Processo"}, {"FLAGPROCESS", "Tp.Operação"},
            {"OBS", "Observação"}};
        for (const auto &[campo, r] : linhas) rotulo(d, m, campo, QString::fromUtf8(r));
        // TRANSFERIDO gets a format here although the caption list above leaves it out.
        for (const char *c : {"VALOR", "DESCACRES", "TRANSFERIDO"}) formato(d, m, c, "#,##0.00");
        texto(d, m, "PROCESSO", TextoProcessoQuitacao());
        texto(d, m, "FLAGPROCESS", TextoTipoOperacaoQuitacao());
    }
    for (const char *c : {"VALORRECCONCILIADOR", "TAXARECCONCILIADOR"}) formato(d, "tRecebido", c, "#,##0.00");
    // bearers: the re-posting flag is kept out of the lists
    rotulo(d, "tPort", "CODIGO", QStringLiteral("Código"));
    rotulo(d, "tPort", "NOME", QStringLiteral("Descrição"));
    rotulo(d, "tPort", "RELANCPAG", QStringLiteral("Relançar Doc. Pagar"));
    // The field stays in the model with its caption and is only hidden; the lookup's search and
    // column filter skip fields that are not visible.
    d.Modelo(QStringLiteral("tPort"))->Propriedades(QStringLiteral("RELANCPAG")).visible = false;
    texto(d, "tAdmc", "OP", TextoCreditoDebito());
    texto(d, "tRecibos", "OP", TextoPagarReceber());
    texto(d, "tGr_Placon", "INATIVAR", TextoSimNao());
    // TextoDebitoCredito and the TextoCreditoDebito used for tAdmc are separate converters, not
    // interchangeable spellings.
    texto(d, "tGr_Placon", "MOVTO", TextoDebitoCredito());

    // purchasing quotations
    texto(d, "tCotacao", "POSICAO", TextoPosicaoCotacao());
    rotulo(d, "tCotacao", "POSICAO", QStringLiteral("Posição"));

    // products and stock
    formato(d, "tEstoque", "LUCRO", "#,##0.00%");
    formato(d, "tEstoque", "LUCROVND", "#,##0.00%");
    formato(d, "tEstoque", "VENDA", "#,##0.00");
    formato(d, "tEstoque", "CUSTO", "#,##0.00");
    formato(d, "tEstoque", "PESOB", "#,##0.000");
    formato(d, "tEstoque", "PESOL", "#,##0.000");
    texto(d, "tEstqt", "QTL", TextoQuantidade());
    rotulo(d, "tRazaLoja", "UNITARIO", QStringLiteral("Valor"));
    texto(d, "tProducao", "POSICAO", TextoPosicao());

    // transfers between branches and between stock points
    const std::pair<const char *, const char *> trFil[] = {
        {"CODIGO", "Número"},         {"EMISSAO", "Emissão"},   {"POSICAO", "Posição"},       {"OP", "Operação"},
        {"FIL_O", "Origem"},          {"FIL_D", "Destino"},     {"REQUERENTE", "Requerente"}, {"OBS", "Observação"},
        {"DTSTATUS", "Processamento"}, {"CODUSER", "Operador"}};
    for (const auto &[campo, r] : trFil) rotulo(d, "tTrFil", campo, QString::fromUtf8(r));
    texto(d, "tTrFil", "POSICAO", TextoPosicao());
    texto(d, "tTrFil", "OP", TextoOperacao());
    const std::pair<const char *, const char *> transest[] = {
        {"CODIGO", "Número"}, {"EMISSAO", "Emissão"}, {"POSICAO", "Posição"},    {"REQUERENTE", "Requerente"},
        {"CODFIL", "Filial"}, {"CODUSER", "Usuário"}, {"DTSTATUS", "Dt.Status"}, {"OBS", "Observação"}};
    for (const auto &[campo, r] : transest) rotulo(d, "tTransest", campo, QString::fromUtf8(r));
    texto(d, "tTransest", "POSICAO", TextoPosicao());
    // Hides the field captioned just above; in tTrFil the field of the same name stays visible.
    d.Modelo(QStringLiteral("tTransest"))->Propriedades(QStringLiteral("OBS")).visible = false;

    // returns and deliveries
    rotulo(d, "tDevoluc", "CODIGO", QStringLiteral("Número"));
    // Only the caption is set here, since the converter came from the loop over the documents'
    // position letters.
    rotulo(d, "tDevoluc", "POSICAO", QStringLiteral("Posição"));
    texto(d, "tDevoluc", "RECOLHER", TextoRecolherDevolucao());
    rotulo(d, "tEntrega", "CODIGO", QStringLiteral("Número"));
    rotulo(d, "tEntrega", "DATA", QStringLiteral("Data"));
    rotulo(d, "tEntrega", "RESP", QStringLiteral("Pessoa"));
    rotulo(d, "tEntrega", "POSICAO", QStringLiteral("Posição"));
    // Deliveries are not in that loop and use a converter of their own.
    texto(d, "tEntrega", "POSICAO", TextoPosicaoEntrega());
}
