/*
 * Supplies the fixed choice lists for ledger accounts and turns stored nature and type codes into
 * display text. The lists are constant arrays copied into a new string list at each call, and the
 * nature lookup searches the same list that is offered for choice, so the two cannot differ.
 */
#include "fiscal/escrituracao/PlanoContasContabil.h"

namespace {

// Each entry must begin with its two-digit code, as TextoNaturezaConta finds it by that prefix.
// The codes jump from 05 to 09, so the position in the list is not the code.
const char *const kNaturezas[] = {
    "01 - Contas de Ativo", "02 - Contas de Passivo",   "03 - Patrimônio líquido",
    "04 - Contas de Resultado", "05 - Contas de compensação", "09 - Outras",
};

// Here too the code is in the text and not in the position: the numbering goes from 23 straight to
// 50.
const char *const kOperacoes[] = {
    "01- COMPRAS",
    "02- TRANSFERÊNCIAS DE ENTRADA",
    "03- DEVOLUÇÕES DE COMPRAS",
    "04- COMPRA ENERGIA ELÉTRICA",
    "05- AQUISIÇÕES DE SERVIÇOS DE COMUNICAÇÃO",
    "06- AQUISIÇÕES DE SERVIÇOS DE TRANSPORTE",
    "07- SISTEMAS DE INTEGRAÇÃO",
    "08- ENT. DE MERC. REMETIDAS COM FIM ESPECÍFICO DE EXPORT. E EVENTUAIS DEVOL",
    "09- OPERAÇÕES COM BENS DE ATIVO IMOBILIZADO E MATERIAIS PARA USO OU CONSUMO",
    "10- CRÉDITOS E RESSARCIMENTOS DE ICMS",
    "11- INDUSTRIALIZAÇÃO POR ENCOMENDA",
    "12- RETORNO DE REMESSA PARA VENDA FORA DO ESTABELECIMENTO",
    "13- ENTRADA DE MERC. RECEBIDO DE DEPOSITO FECHADO",
    "14- ENTRADA POR BENS EM COMODATO",
    "15- ENTRADA DE BONIFICAÇÃO",
    "16- ENTRADA DE AMOSTRA GRÁTIS",
    "17- ENTRADA DE DEMONSTRAÇÃO",
    "18- ENTRADA DE MERC. EMITIDA PARA EXPOSIÇÃO/FEIRA",
    "19- ENTRADA DE MERC. EMITIDA PARA CONSERTO/REPARO",
    "20- ENTRADA DE MERC. EMITIDA EM CONSIGNAÇÃO",
    "21- ENTRADA DE SACARIA",
    "22- OUTRAS ENTRADAS",
    "23- ENTRADAS NÃO ESPECIDICADAS (CFOP X949)",
    "50- VENDAS",
    "51- TRANSFERÊNCIAS DE PRODUÇÃO PRÓPRIA OU DE TERCEIROS",
    "52- DEVOLUÇÕES DE COMPRAS PARA INDUSTRIALIZAÇÃO, COMERCIALIZAÇÃO OU ANULAÇÕES DE VALORES",
    "53- VENDAS DE ENERGIA ELÉTRICA",
    "54- PRESTAÇÕES DE SERVIÇOS DE COMUNICAÇÃO",
    "55- PRESTAÇÕES DE SERVIÇOS DE TRANSPORTE",
    "56- SISTEMAS DE INTEGRAÇÃO",
    "57- REMESSAS COM FIM ESPECÍFICO DE EXPORTAÇÃO E EVENTUAIS DEVOLUÇÕES",
    "58- OPERAÇÕES COM BENS DE ATIVO IMOBILIZADO E MATERIAIS PARA USO OU CONSUMO",
    "59- CRÉDITOS E RESSARCIMENTOS DE ICMS",
    "60- EXPORTAÇÃO DE MERCADORIAS RECEBIDAS COM FIM ESPECÍFICO DE EXPORTAÇÃO",
    "61- INDUSTRIALIZAÇÃO POR ENCOMENDA",
    "62- REMESSA DE REMESSA PARA VENDA FORA DO ESTABELECIMENTO",
    "63- REMESSA DE MERC. RECEBIDO DE DEPOSITO FECHADO",
    "64- SAIDA COMO RETORNO DE MERCADORIA RECEBIDA EM DEPOSITO FECHADO",
    "65- REMESSA POR BENS EM COMODATO",
    "66- REMESSA DE BONIFICAÇÃO",
    "67- REMESSA DE AMOSTRA GRÁTIS",
    "68- REMESSA DE DEMONSTRAÇÃO",
    "69- REMESSA DE MERC. EMITIDA PARA EXPOSIÇÃO/FEIRA",
    "70- REMESSA DE MERC. EMITIDA PARA CONSERTO/REPARO",
    "71- REMESSA DE MERC. EMITIDA EM CONSIGNAÇÃO",
    "72- REMESSA DE SACARIA",
    "73- OUTRAS SAPIDAS ",
    "74- SAÍDAS NÃO ESPECIDICADAS (CFOP X949)",
};

// The array is taken by reference so that N is deduced from it; an entry added to a table is
// picked up without a count to maintain.
template <std::size_t N>
QStringList lista(const char *const (&itens)[N])
{
    QStringList l;
    for (const char *i : itens) l << QString::fromUtf8(i);
    return l;
}

}  // namespace

QStringList NaturezasContaContabil() { return lista(kNaturezas); }

QString TextoNaturezaConta(const QString &natureza)
{
    const QString v = natureza.trimmed();
    // The length test is needed because startsWith would accept an empty text or a lone "0" and
    // return the first nature.
    if (v.size() == 2)
        for (const QString &t : NaturezasContaContabil())
            if (t.startsWith(v)) return t;
    // A code outside the list is shown in quotes: "01" gives "01 - Contas de Ativo", while 06
    // comes back as "06" with the quotation marks.
    return u'"' + v + u'"';
}

QString TextoTipoConta(const QString &tipo)
{
    const QString v = tipo.trimmed();
    if (v == QLatin1String("A")) return QStringLiteral("Analítica");
    if (v == QLatin1String("S")) return QStringLiteral("Sintética");
    // Unlike the nature, an unknown type comes back trimmed but without quotes, and an empty one
    // stays empty.
    return v;
}

QStringList OperacoesReferenciaConta() { return lista(kOperacoes); }
