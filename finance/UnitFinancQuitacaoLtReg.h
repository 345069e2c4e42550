// "Quitação de Documentos": settles in one operation the open receivables of
// a customer, or the open payables of a supplier, chosen in the grid, with a
// discount or surcharge over the whole selection; with the management
// ledger posting on, the settlement is also posted into the day's batch in
// the same transaction. Tag 0 enters a new settlement; a Tag of 1 or more
// shows that settlement operation read-only.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

#include <functional>
#include <memory>

class tCtrlFinanc;
class TFormFinancQuitacaoLtReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancQuitacaoLtReg(QWidget *parent = nullptr);
    ~TFormFinancQuitacaoLtReg() override;

    // Set by the opener before the form is shown.
    bool Receber = true;

    // The batch register the posting opens when the day has no open batch
    // (the ledger's screens install it).
    static void SetAbridorRegistroLote(std::function<void()> f);

    // Grid columns.
    enum Coluna {
        cDocumento, cEmissao, cNome, cVencimento, cDataQuitacao, cUltimaQuitacao, cNossoNumero, cNotaFiscal, cValor,
        cAberto, cJuros, cSubtotal, cCodigo, cCodPortador, cPortador, cObs, cSelecionado, cPortadorCarregado, cColunas
    };

    void edtRespExit();
    void btnPesquisarClick();
    void Carrega(int pessoa);
    // F6: selects or unselects the current row.
    void btnF6Click();
    void btnSelectTodosClick();
    void boxDescAcresClick();
    void edtDescAcresExit();
    void AtuTotal();
    void btnPortadorClick();
    void DispComando(bool ativo);

    // The ledger posting's preparation (before the transaction).
    void baixaAutomatizada();
    bool selecionarMovimentoGerencial();
    bool selecionarContaReceber();

    tCtrlFinanc &Ctrl() { return *ctrl_; }
    int LoteGerencial = 0;
    int CodContaLote = 0;

    QLineEdit *edtResp = nullptr, *edtNomeResp = nullptr, *edtCpfResp = nullptr, *edtPortCod = nullptr,
              *edtPortNome = nullptr;
    TEditDate *edtData = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnF6 = nullptr, *btnSelectTodos = nullptr, *btnPortador = nullptr;
    QLabel *pnlValorDeb = nullptr, *pnlAcres = nullptr, *pnlValorTotal = nullptr;
    TEditNum *edtVSelect = nullptr, *edtDescAcres = nullptr, *edtValorTot = nullptr, *edtDinheiro = nullptr,
             *edtCheque = nullptr, *edtOutros = nullptr;
    QComboBox *boxDescAcres = nullptr;
    QPlainTextEdit *edtObs = nullptr;
    QWidget *pnlTransf = nullptr;
    tGrade *gridTransf = nullptr;
    QLabel *lblDinheiro = nullptr, *lblCheque = nullptr, *lblOutros = nullptr;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void processaF7() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carregaVisualizacao();
    void selecionaLinha(int linha);
    Currency ajuste() const;
    std::unique_ptr<tCtrlFinanc> ctrl_;
    QWidget *barraExtra_ = nullptr;
};

// Opens the screen modally as every opener does: receivables or payables,
// Tag 0 for a new settlement or the operation to show.
void AbrirQuitacaoLtReg(bool receber, int tag);
