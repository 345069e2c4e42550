// TFormRegLancto: the entry base. The document's items sit in the grid
// `grid` on the first page ("Lançamento"); F7 "Finalizar" saves the whole
// document in one transaction through the descendant's processaF7, F3
// removes the current item. A descendant chooses the optional steps with the
// Set… switches.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

class TFormRegLancto : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegLancto(QWidget *parent = nullptr);

    tGrade *grid() const { return grid_; }
    QTabWidget *pgcPrincipal() const { return paginas_; }
    // Where descendants put the document's header controls (first page, above the grid).
    QWidget *pnlCampos() const { return campos_; }

    // F7 and F3 (they throw EAbort when they stop; the buttons and keys run
    // them protected).
    virtual void btnF7Click();
    virtual void btnF3Click();
    // Starts a new document: first page, grid emptied, then ProcAfterNovo
    // (SetAfterNovo) or the first control focused.
    virtual void novo();

    void SetNoTransaction(bool on = true) { semTransacao_ = on; }
    void SetModePrint(bool on = true) { imprime_ = on; }
    void SetModePosFinalizacao(bool on = true) { posFinalizacao_ = on; }
    void SetSubProcesso(bool on = true) { subProcesso_ = on; }
    void SetModeDelete(bool on = true) { apaga_ = on; }
    void SetSalvarComGridVazio(bool on = true) { gridVazioOk_ = on; }
    void SetFecharAposInserir(bool on = true) { fecharAposInserir_ = on; }
    void SetAfterNovo(bool on = true) { afterNovo_ = on; }
    void DesativaEncerramentoDatabaseEmErro() { fechaConexaoEmErro_ = false; }

    // True right after a successful F7 (until the next new document).
    bool Salvo() const { return salvo_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

    // Writes the document; runs inside the transaction unless SetNoTransaction.
    virtual void processaF7() {}
    virtual void ImprimirRelatorio() {}
    virtual void procPosFinalizacao() {}
    virtual void procSubProcesso() {}
    virtual void procDelete() {}
    virtual void ProcAfterNovo() {}

private:
    void conexaoOuAborta();

    tGrade *grid_;
    QTabWidget *paginas_;
    QWidget *campos_;
    bool semTransacao_ = false, imprime_ = false, posFinalizacao_ = false, subProcesso_ = false, apaga_ = false,
         gridVazioOk_ = false, fecharAposInserir_ = false, afterNovo_ = false, fechaConexaoEmErro_ = true;
    bool salvo_ = false;
};
