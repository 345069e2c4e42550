// "Balanço": the branch's open count sheet (Tag 0) — entries typed, from a
// collector file or from the web count files, zero lines by filter, line and
// sheet deletion, posting — or a posted count "BL-" + Tag, read-only.
#pragma once

#include "stock/posting/Balanco.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

class TFormEstBalancoLanctoReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormEstBalancoLanctoReg(QWidget *parent = nullptr);
    ~TFormEstBalancoLanctoReg() override;

    void edtCodigoExit();
    void btnInserirClick();
    void lancaItemFiltrado(FiltroBalanco filtro);
    void btnF3Click() override;
    void btnApagaTudoClick();
    void btnAnexaColetorClick();
    void AtuLista();
    void LimparGets();
    // Ctrl+click on a column title: ascending, then descending.
    void OrdenaPor(int coluna);

    // The place of an entry: "L"/"D", or the location's two digits.
    QString LocalAtual() const;

    QComboBox *boxEst;
    QLineEdit *edtCodigo;
    QLabel *edtNome, *edtUn, *edtQuantAtu;
    TEditNum *edtApuracao;
    QPushButton *btnInserir;
    QToolButton *btnApagaTudo, *btnColetor, *btnSelecao;

    // Grid columns.
    enum Coluna { cCodigo, cLote, cNome, cUn, cEstoque, cApurado, cDiferenca, cLocal, cPontoEstoque, cUsuario, cDtStatus,
                  cCodUser, cGrade, cCor };

protected:
    void FormShow() override;
    void processaF7() override;
    void procPosFinalizacao() override;

private:
    void mostraPostado();
    LinhaBalanco linhaDaGrade(int linha) const;

    // the item of the entry being typed
    int codigo_ = 0, grade_ = 0, cor_ = 0, lote_ = 0;
    Currency saldo_;
    bool carregando_ = false;
    QString ordem_;
    int colunaOrdem_ = -1;
    bool descendente_ = false;
    bool exibeTotFil_ = false;
};
