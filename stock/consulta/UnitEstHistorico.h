// "Registros de Movimentação por Item": the stock ledger lines of one product
// over a period (store or deposit), with the balance after each line, and
// the document behind a line. Opened "linked" by the balance and purchase
// screens, which hand over a product (and size, colour, lot, branch, period)
// and get the search at once, newest lines first.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"

#include <functional>

// The screens of other libraries that show the document behind a ledger
// line: "VE" sale or order, "VE-" returned sale (false when it cannot be
// shown), "MI" internal movement, "CS" consignment, "CO" goods receipt (by
// its code). Each library installs its own; until then the line says
// "Função indisponível neste momento.".
using AbreDocumentoHistorico = std::function<bool(int codigo)>;
void SetAbreDocumentoHistorico(const QString &movto, AbreDocumentoHistorico abre);

class TFormEstHistorico : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormEstHistorico(QWidget *parent = nullptr);

    struct Vinculo
    {
        int codigo = 0, grade = 0, cor = 0, lote = 0, filial = 0;
        bool periodoInformado = false;   // the opener wrote the period fields
    };
    // Set by the opener before the form shows.
    void SetVinculo(const Vinculo &v) { vinculo_ = v; }
    bool Vinculado() const { return vinculo_.codigo > 0; }
    // Opens the history linked (the balance screen's hook).
    static void AbreVinculado(const Vinculo &v);

    void SaiCodigo();
    void SaiGrade();
    void SaiCor();
    void btnPesquisarClick();
    void btnF6Click();
    void btnFiliaisClick();
    // The title of the printout of the last search.
    QString TituloImpressao() const;

    QLineEdit *edtCodigo, *edtGrade, *edtCor;
    QLabel *lblDescricao, *lblUn, *lblGrade, *lblCor;
    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxTipo, *boxMovto;
    QPushButton *btnPesquisar, *btnFiliais;
    // True when the first linked search found lines (the opener shows the form then).
    bool AchouVinculado() const { return achou_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void tQryAfterOpen() override;

private:
    Vinculo vinculo_;
    bool achou_ = false;
    bool todasFiliais_ = false;
    QString tabelaTemp_;
};
