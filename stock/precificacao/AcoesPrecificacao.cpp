/*
 * Adds the pricing screens to the application's menu. Each entry gives its own name, its caption,
 * the name of the entry it hangs under and a number; all but one also carry a lambda that opens a
 * form. No form is built during registration: AbrirForm runs only when a lambda is called, and the
 * lambdas capture nothing, so no state has to outlive this function.
 */
#include "stock/precificacao/AcoesPrecificacao.h"

#include "stock/precificacao/UnitConfigArredondamento.h"
#include "stock/precificacao/UnitEstArquivoSolicitacao.h"
#include "stock/precificacao/UnitEstExpBalanca.h"
#include "stock/precificacao/UnitEstItensBalanca.h"
#include "stock/precificacao/UnitEstPrecificacaoIndexador.h"
#include "stock/precificacao/UnitEstPrecificacaoManualCodbar.h"
#include "stock/precificacao/UnitEstPrecificacaoTabela.h"
#include "stock/precificacao/UnitEstPromocao.h"
#include "stock/precificacao/UnitEstRelatItensPromocao.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesPrecificacao()
{
    RegistraAcao(QStringLiteral("nCadIndexador"), QStringLiteral("&Indexadores"), QStringLiteral("nCadEst"), 50,
                 [] { AbrirForm<TFormRegIndexador>(); });
    // This is the model name that RegistraModeloIndexador registers and both indexer forms look
    // up, so a rename has to be made in all of those places together.
    RegistraCadastroDoModelo<TFormRegIndexador>(QStringLiteral("tIndexador"));
    // The arguments (0, true) are the same ones the button on the indexer register passes, so the
    // adjustment opens alike from both places.
    RegistraAcao(QStringLiteral("nEstReajInd"), QStringLiteral("Reajuste por &Indexador"), QStringLiteral("nEst"), 60,
                 [] { AbrirForm<TFormEstPrecificacaoIndexador>(0, true); });
    RegistraAcao(QStringLiteral("nUtlConfigArrendPreco"), QStringLiteral("&Arredondamento de Preços"),
                 QStringLiteral("nUtlConf"), 70, [] { AbrirForm<TFormConfigArredondamento>(); });
    RegistraAcao(QStringLiteral("nCadEstExpBal"), QStringLiteral("Exportação para &Balanças"), QStringLiteral("nCadEst"), 90,
                 [] { AbrirForm<TFormEstExpBalanca>(); });
    // A group entry: it has no lambda because it only serves as the parent that the next two
    // entries name.
    RegistraAcao(QStringLiteral("nEstReaj"), QStringLiteral("&Reajuste de Preços/Margens"), QStringLiteral("nEst"), 55);
    RegistraAcao(QStringLiteral("nEstReajTabela"), QStringLiteral("Precificação de &Tabelas de Preço"), QStringLiteral("nEstReaj"), 20,
                 [] { AbrirForm<TFormEstPrecificacaoTabela>(); });
    RegistraAcao(QStringLiteral("nEstReajCod"), QStringLiteral("Precificação por &Código de Barras"), QStringLiteral("nEstReaj"), 30,
                 [] { AbrirForm<TFormEstPrecificacaoManualCodbar>(); });
    RegistraAcao(QStringLiteral("nCadEstPlaSol"), QStringLiteral("&Planilha de Solicitações"), QStringLiteral("nCadEst"), 91,
                 [] { AbrirForm<TFormEstArquivoSolicitacao>(); });
    RegistraAcao(QStringLiteral("nCadEstProReg"), QStringLiteral("Pr&omoções"), QStringLiteral("nCadEst"), 92,
                 [] { AbrirForm<TFormEstPromocao>(); });
    RegistraAcao(QStringLiteral("nCadEstProCon"), QStringLiteral("&Itens em Promoção"), QStringLiteral("nCadEst"), 93,
                 [] { AbrirForm<TFormEstRelatItensPromocao>(); });
    RegistraAcao(QStringLiteral("nEstItensBal"), QStringLiteral("Itens de Balança"), QStringLiteral("nCadEst"), 94,
                 [] { AbrirForm<TFormEstItensBalanca>(); });
}
