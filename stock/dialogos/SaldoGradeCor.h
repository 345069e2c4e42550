// "Saldo em Estoque": a product's balances per branch, listed by size,
// colour or lot, with the store/deposit split of a row (F6) and the item's
// movement history (F5).
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

#include <functional>

// The item movement history screen; the screen that builds it installs the
// opener (product, branch, listing kind, the row's code).
using AbreHistoricoItem = std::function<void(int codigo, int filial, const QString &tipo, int codigoTipo)>;
void SetAbreHistoricoItem(AbreHistoricoItem abre);

class TFormRegEstoque_SaldoGradeCor : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormRegEstoque_SaldoGradeCor(QWidget *parent = nullptr);
    // Lists by "GRADE", "COR" or "ESTLOTE".
    void Lista(const QString &tipo);
    void btnF5Click();
    void btnF6Click();
    tGrade *gridFiliais() const { return filiais_; }
    QWidget *pnlFiliais() const { return pnlFiliais_; }
    const QString &Tipo() const { return tipo_; }
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) override;

protected:
    void FormShow() override;

private:
    int filialSelecionada() const;
    int codigo_ = 0;
    bool variasFiliais_ = false, controlaLote_ = false;
    QString tipo_;
    QList<int> codFiliais_;
    QList<int> codLinhas_;
    tGrade *filiais_;
    QWidget *pnlFiliais_;
    QLabel *lblCodigo_, *lblDescricao_, *lblUn_;
};
