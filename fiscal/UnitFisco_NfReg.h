// The fiscal note register: one own note of any model, entry or exit, typed
// by hand or generated from another document through the hand-off; the
// header with the recipient and transport, the item grid with its taxes and
// totals, and the save of fc_nf, fc_nfi, procend and fc_nfRef in one
// transaction.
#pragma once

#include "fiscal/NfeHandoff.h"
#include "fiscal/nfe/GanchosNf.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One document a note was generated from (written as fc_nfRef).
struct tCodAnexo
{
    int Codigo = 0;
    QString Tipo;   // "V" sale, "D" customer return, "F" return to a supplier, "M" internal movement
};

extern QList<tCodAnexo> CodAnexos;
// Switches the generators set around a register they open.
extern bool ModoDevolucaoCompra;
extern bool RateioPendente;
extern Currency ValorRateioPendente;
extern bool OcultarTributos;
extern bool UsaOperacoesNfe;
extern bool EditandoItem;
extern bool EditandoItemDevolucao;


// One line of the item grid, as cadGrade places it.
struct tLinhaNf
{
    int codigo = 0;
    QString descricao, un;
    Currency quant, unitario, desconto, subtotal;
    int cfop = 0;
    QString cst, ncm, cest;
    Currency baseIcms, aliqIcms, valorIcms, mva, baseSt, valorSt;
    Currency aliqIpi, valorIpi, baseIpi;
    QString ipiTributo, calcIpi;
    Currency pesoB, pesoL, seguro, frete, outros;
    QString cstPis, cstCofins;
    Currency basePis, aliqPis, valorPis, baseCofins, aliqCofins, valorCofins;
    QString descComp;
    int codPisCof = 0;
    Currency baseFcp, aliqFcp, valorFcp, baseFcpSt, aliqFcpSt, valorFcpSt, baseFcpStRet, aliqFcpStRet, valorFcpStRet;
    Currency pSt, reducao, icmsStDest, percDiferimento, valorDiferimento;
    QString ean;
    Currency aliqSt;   // the rate the ST charged on the line is computed with (pICMSST)
};

// Columns of the item grid.
namespace ColNf {
enum {
    Item, Codigo, Descricao, Un, Quant, Unitario, Desconto, Subtotal, Cfop, Cst, Ncm, Cest, BaseIcms, AliqIcms, ValorIcms,
    Mva, BaseSt, ValorSt, AliqIpi, ValorIpi, MargemSubst, IpiTributo, PesoB, PesoL, Seguro, Frete, Outros, CstPis, BasePis,
    AliqPis, CstCofins, BaseCofins, AliqCofins, CalcIpi, BaseIpi, Pis, Cofins, DescComp, CodPisCof, BaseFcp, AliqFcp,
    ValorFcp, BaseFcpSt, AliqFcpSt, ValorFcpSt, BaseFcpStRet, AliqFcpStRet, ValorFcpStRet, PSt, Ean, Reducao, IcmsStDest,
    PercDif, ValorDif, AliqSt, Total
};
}

// CFOP lists of the note checks.
extern const QString ListaCfopDevolucao;
extern const QString ListaCfopCombustivel;

// The totals panel.
struct tTotaisNf
{
    Currency itens, baseIcms, valorIcms, baseSt, valorSt, frete, seguro, outros, ipi, desconto, pis, cofins, fcp, fcpSt,
        fcpStRet, nota, pesoB, pesoL;
};

class TFormFisco_NfReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFisco_NfReg(QWidget *parent = nullptr);
    ~TFormFisco_NfReg() override;

    // F3: the line goes and the totals follow
    void btnF3Click() override;

    // ---- published to the generators
    void SetCodfil(int codfil);
    void incReferencia(int documento, const QString &tipo);
    void SetVlrAproxIbpt() { aproxIbpt_ = true; }
    void edtTransportExit();
    void edtTransport_MODEClick();

    // ---- header
    void edtOperacaoClick();
    void edtModeloClick();
    void edtRespEnter();
    void edtRespExit();
    void SetarEnderecoEntrega(int codigo);
    void btnEnderecoEntregaClick();
    void edtTransportPlacaExit();
    void edtHoraSaiExit();
    void edtDtSaidaChange();
    void edtObsKeyUp();

    // ---- items
    bool cadItem(int corrige);
    void cadGrade(tLinhaNf l);
    void verificaInfoGrid();
    void atuTotal();
    void RateioDesconto(Currency valor);
    void btnRateioClick();
    void btnVariacaoClick();
    void btnF4Click();
    void btnF5Click();
    void btnF6Click();
    tLinhaNf Linha(int row) const;
    int Linhas() const;
    const tTotaisNf &Totais() const { return totais_; }
    Currency PercVariacao() const { return percVariacao_; }
    void SetPercVariacao(Currency v) { percVariacao_ = v; }

    // ---- note state
    int Codigo() const { return codigo_; }
    int Numero() const { return numero_; }
    int CodEnd() const { return codEnd_; }
    QString Modelo() const;
    bool Entrada() const;
    // The approximate-tax text of the last save (empty when not built).
    const QString &TextoIbpt() const { return textoIbpt_; }

    // ---- controls
    QComboBox *edtOperacao, *edtOp, *edtModelo, *edtFPAGTO, *edtTransport_MODE;
    QLineEdit *edtResp, *edtSerie, *edtNumero, *edtHoraSai, *edtNatureza, *edtTransport, *edtTransportPlaca,
        *edtTransportUF, *edtTransportRNTC, *edtNFE_VOL, *edtNFE_ESP, *edtNFE_MARCA, *edtNFE_NUMERACAO;
    QLabel *edtNome, *edtUfCli, *lblCpfCgc, *lblcodfilnf, *edtNfe_Sit, *edtEnderecoEntrega, *edtNomeTransport, *lblPlaca,
        *lblUF, *lblRNTC, *lblNCaracteresObsF, *lblNCaracteresObsC;
    QWidget *pnlEnderecoEntrega, *pnlTransporte, *pnlImpostos;
    TEditDate *edtEmissao, *edtDtSaida;
    TEditNum *edtPesoB, *edtPesoL;
    QPlainTextEdit *edtObsF, *edtObsC;
    QCheckBox *edtFlag_OcultarFatura;
    int limiteObsF = 600, limiteObsC = 1000;

protected:
    void FormShow() override;
    void processaF7() override;
    void procPosFinalizacao() override;
    void ProcAfterNovo() override;

private:
    void montaGrade();
    void montaCabecalho();
    void montaOutros();
    void montaTotais();
    void carregaNota();
    void incorpora();
    void incorporaItens();
    void escreveLinha(int row, const tLinhaNf &l);
    void mostraTotais();
    bool mesmoEstado() const;
    QString ufFilial() const;
    QString cabecalhoCst() const;
    // the note's rows, its items from `linhas` (the grid's lines, read once for the save)
    void gravaNota(const QList<tLinhaNf> &linhas);
    QString textoAproxIbpt();

    int codigo_ = 0;
    int numero_ = 0;
    int codEnd_ = 0;
    int codEcf_ = 0;
    int respEndereco_ = 0;
    bool aproxIbpt_ = false;
    bool nfeCadOp_ = false;
    bool rateioAplicado_ = false;
    bool carregando_ = false;
    Currency percVariacao_;
    tTotaisNf totais_;
    // The totals are kept running: the lines they cover (-1 = count them
    // all again) and the lines placed since, added by the next count.
    int somadas_ = -1;
    bool somadasSimples_ = false;
    QList<int> novasLinhas_;
    // Each grid row's line as Linha reads it from the cells, kept when the
    // register writes the row (escreveLinha): the save reads its lines
    // without going over every cell again. Any other change to the grid's
    // cells or rows forgets the rows it touches (the model's signals).
    std::vector<std::optional<tLinhaNf>> lidas_;
    bool escrevendo_ = false;
    void acompanhaGrade();
    void fechaTotais(tTotaisNf t, int linhas);
    // the totals counted again over all the lines
    void totaliza(const QList<tLinhaNf> &linhas);
    QString textoIbpt_;
};
