// "Recebimento de Compras :: NF-e": the supplier's authorised NF-e loaded
// from a file or from the portal's saved page, its header and items shown
// with the product each item is linked to; F6 links an item, F7 records the
// note's links and hands the note to the goods receipt. Also the base of
// the product association of imported order lines.
#pragma once

#include "purchasing/documento/NotaFornecedor.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <functional>

class TFormCompraRecebimentoXML : public TFormPadrao
{
    Q_OBJECT
public:
    enum Coluna { cSeq, cCodFor, cBarras, cDescricao, cAssociado, cVinculo, cProduto, cNcm, cCest, cGenero, cTotalColunas };

    explicit TFormCompraRecebimentoXML(QWidget *parent = nullptr);

    int codFornec = 0;
    bool confirmado = false;

    void status(const QString &texto, const QColor &cor);
    void Importar();
    void classificaItemDoGrid();
    void CadastraFornec(bool registrar);
    void btnF1Click();
    void btnF2Click();
    virtual void btnF6Click();
    virtual void btnF7Click();
    void btnEscClick();
    void boxVinculaCodbarClick();

    // The grid row as an item of the note and back.
    tItemNotaFornecedor ItemDaLinha(int linha) const;
    void EscreveLinha(int linha, const tItemNotaFornecedor &item);
    QList<tItemNotaFornecedor> Itens() const;

    // What the person is asked outside this screen; tests replace them.
    struct Telas
    {
        // the product chosen in the product search (0 none); the flag leaves
        // out products whose purchase situation is "I"
        std::function<int(bool semCompraInativa)> escolheProduto;
        // the product register opened in insert mode over the pre-fill file
        std::function<void(const QString &arquivoPreenchimento)> novoProduto;
        // the portal screen: the converted note file, empty when none
        std::function<QString()> portal;
    };
    static void SetTelas(Telas d);

    QLabel *edtNumero, *edtEmissao, *edtValor, *edtEmissor, *edtCNPJ, *edtIE, *edtEndereco, *edtNatureza;
    QLabel *lblStatus, *lblXmlFile, *chaveNFe;
    QComboBox *boxPontoEstoque;
    QCheckBox *boxVinculaCodbar;
    tGrade *grid;

protected:
    void FormShow() override;
    static Telas &telas();
    // The first steps of F6 (the supplier registered when unknown, the
    // choice of option, option 1 whole); true when option 2 goes on, with
    // the current row and its item.
    bool iniciaAnexo(int &linha, tItemNotaFornecedor &it);
    // The link of option 2 of F6 once the product is chosen and confirmed.
    void gravaVinculo(int linha, int codprod, const QString &codigo);
    void corFornecedor();
    void carregaNota(const QString &arquivo, bool daPagina);
    QWidget *pnlCabecalho_ = nullptr, *pnlBotoesNota_ = nullptr;
    bool daPagina_ = false;
};
