#include "stock/precificacao/AcoesPrecificacao.h"

#include "stock/precificacao/UnitConfigArredondamento.h"
#include "stock/precificacao/UnitEstExpBalanca.h"
#include "stock/precificacao/UnitEstPrecificacaoIndexador.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesPrecificacao()
{
    RegistraAcao(QStringLiteral("nCadIndexador"), QStringLiteral("&Indexadores"), QStringLiteral("nCadEst"), 50,
                 [] { AbrirForm<TFormRegIndexador>(); });
    RegistraCadastroDoModelo<TFormRegIndexador>(QStringLiteral("tIndexador"));
    RegistraAcao(QStringLiteral("nEstReajInd"), QStringLiteral("Reajuste por &Indexador"), QStringLiteral("nEst"), 60,
                 [] { AbrirForm<TFormEstPrecificacaoIndexador>(0, true); });
    RegistraAcao(QStringLiteral("nUtlConfigArrendPreco"), QStringLiteral("&Arredondamento de Preços"),
                 QStringLiteral("nUtlConf"), 70, [] { AbrirForm<TFormConfigArredondamento>(); });
    RegistraAcao(QStringLiteral("nCadEstExpBal"), QStringLiteral("Exportação para &Balanças"), QStringLiteral("nCadEst"), 90,
                 [] { AbrirForm<TFormEstExpBalanca>(); });
}
