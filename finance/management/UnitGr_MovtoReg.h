// "Movimentação :: Módulo Gerencial": the lines of one management-ledger
// batch (Tag = the batch) and, while it is open, their entry: a line moves
// an amount between an analytic account under the initial account and a
// counterpart, may settle a receivable or payable, split its discount or
// surcharge onto other accounts, be apportioned over cost centres and
// produce a receipt. F7 saves every new line and every cancellation.
#pragma once

#include "finance/management/razao/PlanoContas.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

#include <QDateTime>

class TFormGr_MovtoReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoReg(QWidget *parent = nullptr);

    // The ledger routines other screens call without showing the form.
    static void EncerrarLote(int lote, bool encerrar);
    static void AbrirLote(int lote);
    static QString ContasAnaliticas();

    void novo() override;
    void atuDisp();
    void limparGets();
    void boxMovtoClick();
    void btnF2Click();
    void btnLancamentoTotalClick();
    void btnIncClick();
    void btnF3Click() override;
    void edtAtalhoExit(int n);
    void edtConta1Exit();
    void edtConta2Exit();
    void edtConta34Exit(int n);
    void edtCntCustoExit();
    void edtVlDescAcresExit();

    // Grid columns.
    enum Col { cSeq, cDoc, cConta, cDescricao, cMov, cCentro, cHistorico, cValor, cDescAcres, cAnalitica, cAnaliticaCnt,
               cCodFinanc, cPosicao, cOperador, cDtProc, cQuitacao, cVinc, cId, cFlagDesc, cTotal };

    QDate DataDiario;
    int UltimaSeq = 0;
    QString ListaAnaliticas;
    bool ContaComRateio = false;
    bool Alterado = false;
    QString HistoricoAuto;
    QString Posicao;

    QLineEdit *edtAtalho1, *edtConta1, *edtAtalho2, *edtConta2, *edtAtalho3, *edtConta3, *edtAtalho4, *edtConta4;
    QLabel *edtNomeConta1, *edtNomeConta2, *edtNomeConta3, *edtNomeConta4;
    QLabel *edtCodFinanc, *edtNomeResp, *edtCodResp, *edtDescAcres, *edtMovto, *edtCodigoConta;
    QLabel *lblConta3, *lblConta4, *lblJuros, *lblMulta, *lblAnalitica, *lblDiario;
    QLabel *lblParcela, *lblEmissao, *lblVencto;
    QComboBox *boxAnalitica, *boxMovto;
    QStringList boxAnaliticaCnt;
    QLineEdit *edtCntCusto, *edtDoc, *edtHistorico;
    QLabel *edtCntCustoNome;
    TEditNum *edtValor, *edtVlDescAcres, *edtJuros, *edtMulta;
    QCheckBox *cbRecibo;
    QPushButton *btnF2, *btnLancamentoTotal, *btnInc;
    QGroupBox *pnlEntrada;
    QWidget *pnlCancelados;
    QLabel *lblCancelados;
    tGrade *gridCancelados;

protected:
    void FormShow() override;
    void processaF7() override;
    bool FormCloseQuery() override;

private:
    void adicionaLinhas(const QString &titulo, const QString &contaLinha, const QString &nomeLinha, const QString &movto,
                        const QString &historico, Currency total, const QString &codFinanc, const QString &descAcres,
                        int vinculo, bool desconto, QList<int> *seqs);
    void checaContaExtra(QLineEdit *conta);
    QList<gerencial::ParteRateio> rateio_;
    int ultimaSalva_ = 0;   // the highest seq of the lines read
};
