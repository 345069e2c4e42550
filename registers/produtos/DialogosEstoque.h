// The small screens of a product: packaging choice, deposit balances, price
// tables, size/colour set-up, monthly statistics and the two tax legends.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QDate>
#include <functional>

// "Embalagens": the packagings of a product to choose from. By packaging link
// (the EMBALAGEM rows of the link: price = the packaging product's sale price)
// or by the product's barcodes (ESTCOD rows: price = the branch's packaging
// price, else the product's price × factor with the barcode's difference).
// The plan surcharge percentage is added to every price.
class TFormRegEstoque_EmbalagemSelect : public TFormPadrao
{
    Q_OBJECT
public:
    enum Modo { PorVinculo = 0, PorCodigoBarras = 1 };
    struct Escolha
    {
        int codigo = 0;
        QString nome;
        Currency preco;
        Currency fator;
        QString un;
        QString ean;
    };

    explicit TFormRegEstoque_EmbalagemSelect(QWidget *parent = nullptr);
    // `vinculo`: the product's packaging link (PorVinculo) or its code (PorCodigoBarras).
    void SetParametros(const QString &vinculo, Modo modo, Currency acrescimoPlano);
    // Chooses the current row and closes.
    void btnSelecionarClick();
    bool Escolhido() const { return escolhido_; }
    const Escolha &Escolhida() const { return escolha_; }
    tGrade *grid;

protected:
    void FormShow() override;

private:
    QString vinculo_;
    Modo modo_ = PorVinculo;
    Currency acrescimo_;
    QList<Escolha> linhas_;
    Escolha escolha_;
    bool escolhido_ = false;
};

// "Estoque": the branch's deposit locations ("NN.NAME") with their balances
// of the product in Tag; Enter or "Processar" chooses the current row.
class TFormRegEstoqueSaldoDep : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueSaldoDep(QWidget *parent = nullptr);
    void btnProcessarClick();
    bool Escolhido() const { return escolhido_; }
    // The first cell of the chosen row ("01.DEPOSITO").
    QString Local() const { return local_; }
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier) override;
    tGrade *grid;

protected:
    void FormShow() override;

private:
    bool escolhido_ = false;
    QString local_;
};

// "Tabela de Preço": the product's price in each price table (sale plans
// marked as tables). A table without a price of its own shows the product's
// price with the plan's surcharge; typing a price stores it; 0 goes back to
// the surcharge.
class TFormRegEstoqueTabpreco : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueTabpreco(QWidget *parent = nullptr);
    // Sets the price typed for a table (column "Preço" of its row).
    bool DefinePreco(int tabela, Currency preco);
    void btnSalvarClick();
    tGrade *grid;

protected:
    void FormShow() override;

private:
    Currency venda_;
};

// "Atribuição de Grade/Cor": the size/colour combinations of the product in
// Tag (its ESTQT rows of the branch).
class TFormRegEstoqueConfGradeCor : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueConfGradeCor(QWidget *parent = nullptr);
    void Inclui(int grade, int cor);
    // Removes the current combination when it holds no stock.
    void btnExcluirClick();
    // Switches the current combination between active and inactive.
    void btnAtivarClick();
    void btnIncluirClick();
    tGrade *grid;

protected:
    void FormShow() override;

private:
    void carrega();
};

// "Estatística": the product's monthly figures of the last twelve months
// (sales, purchases and other entries and exits). Double-clicking a monthly
// figure that is not zero opens the cost history of that month.
class TFormEstEstatist : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormEstEstatist(QWidget *parent = nullptr);
    // The cost history screen of purchasing, with its caption.
    using AbreHistorico = std::function<void(int produto, const QDate &mes, const QString &caption)>;
    static void SetAbreHistoricoCusto(AbreHistorico f);
    static QString CaptionHistorico(const QDate &mes);
    // The figure of a row (1 = the oldest month) and column was double-clicked.
    void AbreMes(int linha, int coluna);
    tGrade *grid;

protected:
    void FormShow() override;

private:
    QList<QDate> meses_;
};

// "Código de Regimes Tributários": the CST and CSOSN legend.
class TFormRegEstoqueCST : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueCST(QWidget *parent = nullptr);
    // The explanatory note of a CSOSN (information box); false for an unknown code.
    bool MostraNotaCsosn(int csosn);
    void btnNotasClick();
    QTabWidget *paginas;
};

// "CST Pis/Cofins": the list of the PIS/COFINS situation codes.
class TFormRegEstoqueCstPisCofins : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoqueCstPisCofins(QWidget *parent = nullptr);
    tGrade *grid;
};
