// Entry CFOP rules of the goods receipt and the entry books: one rule per
// item type and a table of CFOP pairs (supplier's exit CFOP to own entry
// CFOP), kept in fc_regraw1 / fc_regraw2 in the program's substituted form
// and distributed through the support server ("util/Regras_w.zip"); and the
// reload of the approximate tax rates per NCM (ibpt_ncm).
#pragma once

#include "fiscal/escrituracao/RegrasTabelas.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormPadrao.h"

#include <QString>
#include <QStringList>
#include <QVector>


// "Definição de Regras Fiscais": edits both rule lists, starting from this
// database's, and stores them in it. Opened with Tag 1 (by the maker's
// support, behind its password) "Salvar" also publishes them as the on-line
// package that every installation loads.
class TFormFisco_Regra1 : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFisco_Regra1(QWidget *parent = nullptr);
    bool PublicaOnLine() const { return Tag() == 1; }
    void btnObterClick();
    void btnInserirTipoClick();
    void btnInserirCfopClick();
    void btnApagarTipoClick();
    void btnApagarCfopClick();
    void btnSalvarClick();
    tFisco_RegraTipo &Tipos() { return tipos_; }
    tFisco_RegraCfop &Cfops() { return cfops_; }
    void Refaz();

    QLineEdit *edtTipo, *edtCfopTrib, *edtCfopOutros, *edtCfop1, *edtCfop2;
    QComboBox *boxTributo;
    tGrade *gridTipos, *gridCfop;

private:
    tFisco_RegraTipo tipos_;
    tFisco_RegraCfop cfops_;
};
