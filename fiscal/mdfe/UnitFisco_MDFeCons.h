// "Consulta MDF-e": the manifests of a period, from which they are built and
// sent, printed, queried, cancelled and closed through UniNFe.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"

#include <functional>

class QToolButton;
class TFormFisco_MDFeCons : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_MDFeCons(QWidget *parent = nullptr);

    void boxFiltroClick();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void ProcessarMDFe1Click();
    void CopiarChaveMDFe1Click();
    void EmitirDANFE1Click();
    void EmitirComprovanteCancelamento1Click();
    void VerificarsituaodaMDFe1Click();
    void CancelarMDFe1Click();
    void EncerraMDFe1Click();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *boxStatus = nullptr, *boxPosicao = nullptr, *boxFiltro = nullptr;
    QLabel *lblCodigo = nullptr;
    QLineEdit *edtCodigo = nullptr, *edtDescricao = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QToolButton *btnUnimake = nullptr;
    QMenu *popupOp = nullptr;

    // The entry form of one manifest (0: a new one); installed where it is
    // built, else the actions say the function is unavailable.
    static void SetAbreMdfeReg(std::function<void(int codigo)> abre);

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    int codigoAtual() const;
    QString chaveAtual() const;
    void eventoAutorizada(bool encerrar);
};
