// TFormRegEstoque: the product register over ESTOQUE, with its barcodes and
// packagings (ESTCOD, ESTCODEMB of the branch), its prices by quantity
// (EST_PRECOPORQUANT), the tax set-up and the pricing of the sale price.
// Tag -1 inserts, Tag = a code edits that product (and closes after saving).
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

#include <functional>

class TFormRegEstoque : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegEstoque(QWidget *parent = nullptr);

    // The pre-fill file of the next insert (section "REG": NOME, UN, CODNCM,
    // ESTGEN, EAN, CUSTO); read when the form opens with Tag -1, then deleted.
    static void SetArquivoPreenchimento(const QString &caminho);
    // The composition screen of the stock library, opened for a product.
    static void SetAbreComposicao(std::function<void(int produto)> abre);

    // Barcodes of the grid ("Códigos de Barras"): code, factor, unit, price
    // difference %, branch price of the packaging, note.
    void btnIncluirCodigoClick();
    void btnExcluirCodigoClick();
    // Prices by quantity.
    void btnIncluirPrecoQtClick();
    void btnExcluirPrecoQtClick();
    // The suggested price of the cost, fixed cost, taxes and profit typed.
    void btnCalcularPrecoClick();
    void btnComposicaoClick();
    void btnTabPrecoClick();
    void btnEstatisticaClick();
    void btnGradeCorClick();
    void btnSaldoClick();
    // Copies a picture into the image folder as "ITEM_" + code + extension.
    void btnImagemClick();
    void btnCstClick();
    void btnCstPisCofinsClick();

    // The lookups of the code fields, run on leaving them.
    void SaiDoCodigo(const QString &coluna);

    void mF2Click() override;
    void mF3Click() override;
    void mF6Click() override;

    QTabWidget *paginas;
    QComboBox *cbTIPO;
    tGrade *gridCodigos;
    tGrade *gridPrecoQt;
    QLineEdit *edtNovoEan, *edtNovoUn, *edtNovoObs;
    TEditNum *edtNovoFator, *edtNovoDif, *edtNovoVendaEmb;
    TEditNum *edtQtQuant, *edtQtValor;
    QLabel *lblComposicao;

protected:
    void FormShow() override;
    void ProcBeforeIns() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcAoIniciarF7() override;
    void ProcBeforePost() override;
    void ProcAfterPost() override;

private:
    void montaPrincipal(QWidget *pagina);
    void montaTributacao(QWidget *pagina);
    void montaPrecos(QWidget *pagina);
    void montaCodigos(QWidget *pagina);
    void montaPrecoQt(QWidget *pagina);
    void carregaExtras();
    void preencheNomes();
    void lePreenchimento();
    int codigoAtual() const;
    QStringList codigosDaGrade() const;
    void gravaCodigos(int codigo);
    void gravaPrecosQt(int codigo);

    QStringList codigosAntes_;
    Currency custoAntes_;
};
