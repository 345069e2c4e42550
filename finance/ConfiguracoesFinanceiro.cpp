/*
 * Declares the finance settings in two groups, giving each key its description, kind and default
 * as text. Readers look the values up by key: the booklet printing asks for CARNECREDIARIO and
 * ObsGeralCarne, so a key renamed here must be renamed there too.
 */
#include "finance/ConfiguracoesFinanceiro.h"

#include "frame/config/RegistroConfig.h"

void RegistraConfiguracoesFinanceiro()
{
    using T = TipoConfig;
    // Every switch starts as FALSE and every text or file as empty, so an optional behaviour stays
    // off until somebody sets it.
    RegistraConfigs(QStringLiteral("Financeiro"), {
        {"ATIVABANCOPREF", "Usar a conta bancária preferencial nos boletos.", T::Chave, "FALSE"},
        {"IncluiObsRecemIntrucoesBoleto", "Incluir a observação da conta nas instruções do boleto.", T::Chave, "FALSE"},
        {"CARNECREDIARIO", "Carnê no modelo crediário.", T::Chave, "FALSE"},
        {"ObsGeralCarne", "Observação geral do carnê:", T::Texto, ""},
        {"BloqRecComParcAntAberta", "Pedir supervisor ao quitar documento com parcela anterior em aberto.", T::Chave, "FALSE"},
        {"GrBaixaAutomatizada", "Lançar no gerencial as quitações de documentos.", T::Chave, "FALSE"},
        {"GrBaixaAutoPergunta", "Perguntar antes de lançar a quitação no gerencial.", T::Chave, "FALSE"},
        {"QuitacaoBoletoRetorno", "Não quitar pelo retorno do banco o boleto pago com valor diferente do documento.", T::Chave, "FALSE"},
        {"CobrancaEditorCarta", "Editor ou comando de impressão das cartas de cobrança (RTF):", T::Arquivo, ""},
    });
    // A second call opens a separate group for the management ledger and the receipts.
    RegistraConfigs(QStringLiteral("Gerencial"), {
        {"GrArqMovFocus", "Mostrar na movimentação gerencial o arquivo de movimentação por conta.", T::Chave, "FALSE"},
        {"GrContaFixa", "Exigir conta fixa inicial nos lotes gerenciais.", T::Chave, "FALSE"},
        {"LogoRecibos", "Imagem impressa nos recibos:", T::Arquivo, ""},
    });
}
