// "Crédito": customer credits registered and cancelled by hand, and the
// history of one credit's uses.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesFwd.h"

#include <functional>

class TFormRegCredito : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegCredito(QWidget *parent = nullptr);

    // F3 cancels an open credit instead of deleting it.
    void mF3Click() override;
    void btnHistoricoClick();
    void edtRespExit();
    void cliDtSetAfterScroll() override;

    QLabel *lblCodigo = nullptr, *lblData = nullptr, *lblPosicao = nullptr, *lblProcesso = nullptr, *lblNome = nullptr,
           *lblDisponivel = nullptr;
    QLineEdit *edtRESP = nullptr, *edtREFCIA = nullptr;
    TEditNum *edtVALOR = nullptr;
    QPushButton *btnHistorico = nullptr;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;
};

// The sale or order screen of the sales side (installed by it).
using AbridorVendaCredito = std::function<void(int numero)>;
void SetAbridorVendaOuPedido(AbridorVendaCredito f);
// Opens the sale or order through that opener ("Função indisponível neste momento." without it).
void AbreVendaOuPedido(int numero);

// "Histórico de Movimentação de Crédito": the uses of one credit.
class TFormRegCreditoHistorico
{
public:
    // The title and the rows of the credit's uses.
    static QString Titulo(int credito);
    static void Carrega(int credito, TQuery &q);
    static void Mostra(int credito);
    // "Visualizar o registro de venda utilizado pelo crédito selecionado."
    static void VisualizaVenda(const QString &operacao);
    // "Visualizar movimento.": the kind comes from the cash movement of the
    // operation (movpdv, species "CR"): "VE" a sale, "RE" a settlement.
    static void VisualizaMovimento(const QString &operacao);
    // The receivables a settlement operation paid with the credit.
    static void CarregaTitulosPagos(int operacao, TQuery &q);
};
