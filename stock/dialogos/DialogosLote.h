// The dialogs that ask how a launched quantity splits: lots ("Definições de
// Lote", with the lot registration "Cadastramento de Lote") and sizes and
// colours ("Definição Grade/Cor").
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"
#include "stock/posting/Lotes.h"

#include <QDate>

class TFormEstInformaLote : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColDescricao, ColValidade, ColEstoque, ColPK, ColLancado, ColMostruario, ColConfirmado };

    explicit TFormEstInformaLote(QWidget *parent = nullptr);
    // `quantidade` negative when stock leaves; `flagQt` "L" or "D";
    // `codLancado` the launched item whose lots are edited (0 for none).
    void SetParametros(int codigo, Currency quantidade, const QString &flagQt, int lotePreSelecionado, int codLancado);
    // The rows of the product's lots (the show step runs it).
    void Carrega();
    // Enter on the current row: without a launched item it asks "Dados OK?"
    // and assigns the whole quantity there; with one it opens the editor.
    void EnterNaLinha();
    // The quantity editor's Enter: the value goes to the current row, and the
    // dialog finishes by itself once the whole quantity is assigned.
    void InformaQuantidade(Currency quantidade);
    // F5: registers a new lot (only when stock enters).
    void btnF5Click();
    // "Finalizar".
    void btnF7Click() override;
    bool Finalizado() const { return finalizado_; }
    QLineEdit *edtQuantidade() const { return edtQuantidade_; }
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) override;

protected:
    void FormShow() override;
    // leaving the dialog only leaves the split undefined
    bool FormCloseQuery() override { return true; }

private:
    Currency lancado() const;
    QList<tLinhaLote> linhas() const;
    Currency celula(int coluna, int linha) const;
    void atualizaADefinir();

    int codigo_ = 0, preSelecionado_ = 0, codLancado_ = 0;
    Currency quantidade_;
    QString flagQt_ = QStringLiteral("L");
    bool sai_ = false, finalizado_ = false, carregado_ = false;
    QString un_;
    QLabel *lblQt_, *lblADefinir_, *lblDescricao_, *lblUnidade_;
    QLineEdit *edtQuantidade_;
};

class TFormEstInformaLoteReg : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormEstInformaLoteReg(int produto, QWidget *parent = nullptr);
    QLineEdit *edtDescricao;
    TEditDate *edtValidade;
    QCheckBox *chkBloqueia;
    bool Gravado() const { return gravado_; }

protected:
    void ProcessarRelat() override;

private:
    int produto_;
    bool gravado_ = false;
};

class TFormEstInformaGradeCorComposto : public TFormConfRelat2
{
    Q_OBJECT
public:
    enum Coluna { ColGrade, ColCor, ColCodBarras, ColQuantidade, ColCodGrade, ColCodCor, ColSaldo };
    TFormEstInformaGradeCorComposto(int codigo, Currency quantidade, QWidget *parent = nullptr);
    tGrade *grid;
    // The quantity editor's Enter on the current row; confirms by itself when
    // the whole quantity is assigned.
    void InformaQuantidade(Currency quantidade);
    bool Confirmado() const { return confirmado_; }
    QLabel *lblADefinir() const { return lblADefinir_; }

protected:
    void ProcessarRelat() override;

private:
    void atualizaADefinir();
    Currency total() const;
    int codigo_;
    Currency quantidade_;
    bool inteira_ = false, confirmado_ = false;
    QLabel *lblADefinir_;
};

// Installs the lot and size/colour dialogs as the ones est_SolicitaLote and
// est_SolicitaGradeCorComposto open.
void InstalaDialogosLote();
