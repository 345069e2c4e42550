// Beef yield: the register of the parts a carcass yields ("Lançamento de
// Rendimento Bovino", est_rendimento_abate), the consult of the slaughter
// movements posted from goods receipts and the read-only movement view.
#pragma once

#include "stock/posting/RendimentoAbate.h"

#include "frame/core/Currency.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

// Percentages of the parts may add up to 100 % within this margin.
inline constexpr Currency kRendimentoMinimo = Currency::fromRaw(995000);   // 99.5
inline constexpr Currency kRendimentoMaximo = Currency::fromRaw(1005000);  // 100.5

class TFormRegRendimentoBovino : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColCodigo, ColDescricao, ColUn, ColPeso, ColPerc, ColCusto };

    explicit TFormRegRendimentoBovino(QWidget *parent = nullptr);

    // The handlers of leaving each control and of the buttons.
    void SaiCodigo();
    void SaiMargem();
    void SaiPercParte();
    void SaiPesoParte();
    void SaiCodParte();
    void btnAcessarClick();
    void btnIncluirClick();
    void btnF7Click() override;
    void btnF3Click() override;
    void novo() override;

    Currency PesoBruto() const;
    Currency Margem() const;
    Currency Perda() const { return perda_; }
    Currency PesoLiquido() const { return liquido_; }
    Currency TotalPercentual() const;
    Currency TotalPeso() const;
    QString TextoTotais() const;

    QLineEdit *edtCodigo, *edtPesoBruto, *edtMargem, *edtPesoLiquido, *edtPerda;
    QLineEdit *edtCodParte, *edtPercParte, *edtPesoParte;
    QLabel *lblDescricao, *lblUn, *lblDescParte, *lblUnParte, *lblCustoParte, *lblTotais, *lblAjuda;
    QCheckBox *chkAtuCusto;
    QPushButton *btnAcessar, *btnIncluir;
    QWidget *pnlPartes;

protected:
    void processaF7() override;
    void ImprimirRelatorio() override;
    bool FormCloseQuery() override;

private:
    void calculaPesos();
    void atualizaTotais();
    int codigo() const;

    Currency perda_, liquido_;
    Currency brutoLido_, margemLida_;
    Currency custoParte_;
};

class TFormRendimentoBovinoCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormRendimentoBovinoCon(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF6Click();
    void btnImprimirMovClick();

    TEditDate *edtDt1, *edtDt2;
    QPushButton *btnPesquisar, *btnImprimirMov;

protected:
    void tQryAfterOpen() override;
};

// The movement's carcass line (header) and the parts obtained (grid).
class TFormRendimentoBovinoLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormRendimentoBovinoLancto(QWidget *parent = nullptr);
    void Carrega(int numero);
    QLabel *lblNumero, *lblData, *lblFornecedor, *lblNfEntrada, *lblCodigo, *lblDescricao, *lblPerda, *lblQuantidade;

protected:
    void FormShow() override;
};

// The statement of the slaughter consult; `numero` 0 lists the period.
