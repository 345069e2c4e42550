#include "maintenance/reparos/UnitLimpaBanco.h"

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
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), QStringLiteral("Os dados serão apagados anterior a data setada"));
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Digite a data específica"), pnlCampos()));
    edtDataLimpaBanco = new TEditDate(pnlCampos());
    edtDataLimpaBanco->setObjectName(QStringLiteral("edtDataLimpaBanco"));
    raiz->addWidget(edtDataLimpaBanco);
    raiz->addWidget(new QLabel(QStringLiteral("Obs: Limpa as principais tabelas do banco da data selecionada para trás."), pnlCampos()));
}

void TFormLimpaBanco::ProcessarRelat()
{
    VerificaEdits({edtDataLimpaBanco}, {QStringLiteral("Data")});
    {
        MsgStatusEscopo fecha;
        try {
            LimpaDadosAnteriores(edtDataLimpaBanco->Data(), ConexaoArquivoMorto(Dados().Config()),
                                 [] { MsgStatus(QStringLiteral("Aguarde...")); });
        } catch (const EAbort &) {
            throw;
        } catch (...) {
            MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
            throw;
        }
    }
    Alo(QStringLiteral("Processo feito com sucesso."));
}
