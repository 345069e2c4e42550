// The small stock registers: "Grupo de Produtos Similares", "Embalagens",
// "Lote de Estoque" and "Setor/Local de Estoque".
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

// The groups and lots stamp each save with the time and user and show the
// last change in the status bar.
class TFormRegCarimbado : public TFormReg
{
    Q_OBJECT
public:
    TFormRegCarimbado(const QString &modelo, const QString &tabela, QWidget *parent);
    void cliDtSetAfterScroll() override;
    virtual void btnItemVinculadoClick() = 0;

    QLabel *edtCODIGO;
    QLineEdit *edtNOME;

protected:
    void FormShow() override;
    void ProcBeforePost() override;
    int codigo() const;

private:
    QString modelo_, tabela_;
};

class TFormRegEstoqueSimilar : public TFormRegCarimbado
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueSimilar(QWidget *parent = nullptr);
    void mF3Click() override;
    void btnItemVinculadoClick() override;
};

class TFormRegEstoqueLote : public TFormRegCarimbado
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueLote(QWidget *parent = nullptr);
    void mF3Click() override;
    void btnItemVinculadoClick() override;

    TEditDate *edtDTVALID;
    QCheckBox *edtINATIVAR, *edtFLAGBLOQVENDA;
};

class TFormRegEstoque_Embalagem : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegEstoque_Embalagem(QWidget *parent = nullptr);
    void edtCodprodExit();
    void cliDtSetAfterScroll() override;

    QLabel *edtCODIGO, *pnlProduto;
    QLineEdit *edtNOME, *edtCODPROD, *edtEMBLINK;
    TEditNum *edtQUANT, *edtFATORPROD;

protected:
    void FormShow() override;
};

class TFormRegEstLocais : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegEstLocais(QWidget *parent = nullptr);
    void edtCodfilExit();
    void mF3Click() override;
    void cliDtSetAfterScroll() override;

    QLabel *edtCODIGO, *pnlFilial;
    QLineEdit *edtNOME, *edtCODFIL;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterPost() override;
};

// The data module's datasets of these registers (registered when first needed).
void RegistraModelosRegistrosEstoque();
