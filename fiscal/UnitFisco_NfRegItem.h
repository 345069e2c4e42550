// "Lançamento de Item em Nota Fiscal": one line of a fiscal note. Which
// ICMS, ST, FCP, IPI and deferral fields apply to the CST or CSOSN typed,
// how bases and values are computed, the CFOP checks and, on confirmation,
// the product's fiscal defaults.
#pragma once

#include "fiscal/OperacoesNfe.h"
#include "fiscal/UnitFisco_NfReg.h"

#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

// The fuel ANP codes that show the destination state's ICMS ST.
extern const QString ListaAnpCombustivel;

class TFormFisco_NfRegItem : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_NfRegItem(QWidget *parent = nullptr);

    // ---- inputs and output
    QString TipoOperacao = QStringLiteral("S");
    QString UfDestinatario;
    Currency PercVariacao;
    tNfe_Operacoes OperacaoNf;
    bool UsaOperacao = false;
    int Destinatario = 0;
    bool Confirmado = false;
    void SetConfirmaVisivel(bool visivel);

    // ---- handlers
    void limpaBoxTipoIpi();
    void edtCodigoExit();
    void edtQuantExit();
    void boxTipoDescItemClick();
    void edtCFOPExit();
    void edtCSTExit();
    void edtIcmReducExit();
    void edtBaseCalcExit();
    void edtIcmsExit();
    void edtMvaStExit();
    void edtPercDiferimentoExit();
    void boxTipoIPIClick();
    void boxCalcIPIClick();
    void edtIpiItemExit();
    void tratamentoCamposFCP(const QString &cst);
    void edtAliqFCPEnter();
    void edtAliqFCPExit();
    void edtAliqFCPSTEnter();
    void edtAliqFCPSTExit();
    void edtAliqFCPSTRetEnter();
    void edtAliqFCPSTRetExit();
    void edtCodPisCofExit();
    void edtPesoBExit();

    // Fills the form from a grid line and runs the handlers in the register's order.
    void CarregaLinha(const tLinhaNf &l);
    // The line as confirmed (subtotal = the form's line value).
    tLinhaNf LinhaConfirmada() const;

    // ---- controls
    QLineEdit *edtCodigo, *edtDescricao, *edtUn, *edtDescComp, *edtNCM, *edtCFOP, *edtCST, *edtCodCest, *edtCodPisCof,
        *edtAliqFCPCad, *edtCodANP;
    QComboBox *boxTipoDescItem, *boxTipoIPI, *boxCalcIPI;
    TEditNum *edtQuant, *edtUnitario, *edtDesc, *edtSeguro, *edtFrete, *edtOutros, *edtIcmReduc, *edtBaseCalc, *edtIcms,
        *edtMvaSt, *edtBaseSt, *edtValorSt, *edtPercST, *edtVlICMSSTDest, *edtPercDiferimento, *edtBaseFCP, *edtAliqFCP,
        *edtBaseFCPST, *edtAliqFCPST, *edtBaseFCPSTRet, *edtAliqFCPSTRet, *edtBaseIpiItem, *edtIpiItem, *edtPesoB, *edtPesoL;
    QLabel *edtSubtotal, *edtVAliqICMS, *edtValorDiferimento, *edtValorFCP, *edtValorFCPST, *edtValorFCPSTRet, *edtValorIPI,
        *edtNomePisCof, *edtCstPisCof, *edtAliqPis, *edtAliqCof, *lblTotalPeso, *lblCST, *lblBaseSt, *lblValorSt, *lblPercST,
        *lblVlICMSSTDest, *lblCodCest, *lblBaseIpi, *lblIpiItem;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    bool simples() const;
    QString ufFilial() const;
    bool mesmoEstadoFilial() const;
    bool mesmoEstadoFirma() const;
    QString situacao() const;
    Currency subtotal() const;
    Currency valorIcms() const;
    Currency valorIpi() const;
    void zeraBaseCst000();
    void atualizaProduto();
    void gravaPadroesProduto();

    Currency subtotalAnterior_;
};
