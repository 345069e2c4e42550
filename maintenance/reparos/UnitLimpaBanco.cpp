#include "maintenance/reparos/UnitLimpaBanco.h"

#include "maintenance/reparos/PainelDeUmaData.h"
#include "maintenance/reparos/UnitScripts.h"

#include "maintenance/scripts/LimpaBanco.h"

#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QLabel>
#include <QVBoxLayout>

TFormLimpaBanco::TFormLimpaBanco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormLimpaBanco"));
    setWindowTitle(QStringLiteral("Limpa Tabelas"));
    edtDataLimpaBanco = PainelDeUmaData(pnlCampos(), QStringLiteral("Os dados serão apagados anterior a data setada"), "edtDataLimpaBanco",
                                        QStringLiteral("Obs: Limpa as principais tabelas do banco da data selecionada para trás."));
}

void TFormLimpaBanco::ProcessarRelat()
{
    VerificaEdits({edtDataLimpaBanco}, {QStringLiteral("Data")});
    {
        MsgStatusEscopo fecha;
        PassaFalhaDoScript([this] {
            LimpaDadosAnteriores(edtDataLimpaBanco->Data(), ConexaoArquivoMorto(Dados().Config()),
                                 [] { MsgStatus(QStringLiteral("Aguarde...")); });
        });
    }
    Alo(QStringLiteral("Processo feito com sucesso."));
}
