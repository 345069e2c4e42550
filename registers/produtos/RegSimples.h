// TFormRegSimples: a register of a small table (code and a few fields) over a
// model dataset of the data module. The form builds one labelled control per
// field ("edt" + column) and leaves everything else to TFormReg.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

#include <QList>
#include <QString>

class TFormRegSimples : public TFormReg
{
    Q_OBJECT
public:
    struct Campo
    {
        QString coluna;     // upper-case column name
        QString rotulo;     // caption beside the control ("Descrição:")
        int tamanho = 0;    // most characters (0: the column's)
        bool obrigatorio = false;
        bool soDigitos = false;
    };

    TFormRegSimples(const QString &caption, const QString &modelo, const QList<Campo> &campos,
                    QWidget *parent = nullptr);

    // The code panel (shown only).
    QLabel *pnlCodigo() const { return codigo_; }

protected:
    void FormShow() override;
    QFormLayout *layoutCampos() const { return form_; }

private:
    QString modelo_;
    QList<Campo> campos_;
    QLabel *codigo_;
    QFormLayout *form_;
};

// The registers of this folder that are TFormRegSimples and nothing more.
#define ORVAN_REG_SIMPLES(Classe)                   \
    class Classe : public TFormRegSimples           \
    {                                               \
    public:                                         \
        explicit Classe(QWidget *parent = nullptr); \
    };

ORVAN_REG_SIMPLES(TFormRegColecao)
ORVAN_REG_SIMPLES(TFormRegArtigo)
ORVAN_REG_SIMPLES(TFormRegLinha)
ORVAN_REG_SIMPLES(TFormRegCor)
ORVAN_REG_SIMPLES(TFormRegGrade)
ORVAN_REG_SIMPLES(TFormRegLocais)
ORVAN_REG_SIMPLES(TFormRegGrupo)

#undef ORVAN_REG_SIMPLES

// "Cidades": state, name and IBGE code.
class TFormRegCidade : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegCidade(QWidget *parent = nullptr);

protected:
    void ProcBeforePost() override;
};

// "Subgrupos": name and the group it belongs to (looked up on leaving the code).
class TFormRegSubGrupo : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormRegSubGrupo(QWidget *parent = nullptr);
    void edtGrupoExit();
    void cliDtSetAfterScroll() override;

protected:
    void ProcBeforePost() override;
    void ProcIns() override;

private:
    // The group's name beside its code, empty without one.
    void mostraNomeGrupo();
};

// "Tabela de Operações em DAV": the stock treatment, blocks and print layout
// of each DAV operation.
class TFormDavOp : public TFormRegSimples
{
    Q_OBJECT
public:
    explicit TFormDavOp(QWidget *parent = nullptr);
    void edtCodRelatExit();

    QComboBox *edtTRATESTOQUE;
    QCheckBox *edtLOTE, *edtBLOQVENCIDO, *edtBLOQBLOQUEADO, *edtDTVALID, *edtBLOQENTREGA;
    QLineEdit *edtDIASVALID, *edtCODRELAT;
    QLabel *pnlRelat;

protected:
    void FormShow() override;
    void ProcBeforePost() override;
    void ProcAfterEdit() override;
    void ProcIns() override;
};
