// "Movimentação Interna": the consult of the internal movements of the
// branch, and what it does with the selected one: open it, finalize it,
// cancel it with a reason, hand it to a fiscal note, print its document
// and labels, export it to an exchange package.
#pragma once

#include "stock/posting/NotaMovInterna.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"

#include <QList>
#include <QString>
#include <functional>

// The fiscal library installs the note register's side: the linked-note
// check (blocking) and the hand-off that opens the register.
struct tGeradorNfeMovInterna
{
    std::function<void(int codigo)> checaVinculada;
    std::function<void(const tEst_NotaMovInterna &nota)> emite;
};
void SetGeradorNfeMovInterna(tGeradorNfeMovInterna gerador);
// Builds the note of movement `codigo` and opens the note register.
void gerarNfe(int codigo);

// Hands the movement's "MI" lines to the ad-hoc label screen.
void EtiquetasMovInterna(int codigo);

// Cancels a closed movement (position "F"): asks the reason, then in one
// transaction stores it, reverses every "MI" line ("MI-") and leaves the
// head cancelled. False when the reason was not given.
bool est_CancelaMovInterna(int codigo);

class TFormEstMovInternaConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    enum Filtro { fNenhum, fPessoa, fVendedor, fRepresentante, fNotaFiscal, fFilial };

    explicit TFormEstMovInternaConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void boxFiltroChange();
    void SaiMovto();
    void SaiCodFiltro();
    void btnF5Click();
    void btnF6Click();
    void btnEmiteClick();
    void btnEtiquetasClick();
    void btnExportarClick();
    void btnCancelarClick();
    void btnFinalizarClick();
    void btnNfeClick();
    QString TituloImpressao() const;
    int Selecionado() const;

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtMovto, *edtCodFiltro;
    QLabel *lblMovto, *lblFiltro, *lblNomeFiltro;
    QComboBox *boxFiltro, *boxPosicao;
    QPushButton *btnPesquisar, *btnEmite, *btnEtiquetas, *btnExportar, *btnCancelar, *btnFinalizar, *btnNfe;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
};
