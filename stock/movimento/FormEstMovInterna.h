// TFormEstMovInterna: the entry screen of internal stock movements (caption
// "Movimentação Interna"). Header, referenced document, item line and the
// item grid; F7 saves through est_GravaMovInterna (closing at once by type),
// F3 deletes an unsaved row or reverses a posted one.
#pragma once

#include "stock/posting/MovInterna.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesDaTela.h"

#include <functional>

class TFormEstMovInterna : public TFormRegLancto
{
    Q_OBJECT
public:
    // Grid columns.
    enum Coluna {
        cCodigo, cCodBarras, cDescricao, cUn, cQuant, cCodGrade, cGrade, cCodCor, cCor, cCodLote, cLote, cUnitario,
        cSubtotal, cPonto, cDestino, cCodUsuario, cUsuario, cDataHora, cChave, cFator, nColunas
    };

    explicit TFormEstMovInterna(QWidget *parent = nullptr);
    ~TFormEstMovInterna() override;

    void edtMovtoExit();
    void edtRespExit();
    void edtCodigoExit();
    void edtQuantExit();
    void btnIncluirClick();
    void btnF3Click() override;
    void btnF7Click() override;
    void checkTot();
    void LimparLancto();
    void AtivarEdicaoDeItens(bool ativo);
    void listaItensEstornados();

    // The imports set it: the exit items are checked against the balances
    // at the save, and the short ones go to the review dialog.
    void SetFlagImportacao(bool on) { flagImportacao_ = on; }
    bool FlagImportacao() const { return flagImportacao_; }
    // Rows removed in the review dialog leave the grid (also run when the
    // form gets the focus back).
    void aplicaItensApagados();
    // Runs the balance check of imported exit items; false when some were
    // short (the review dialog was shown).
    bool validaItemImportacao();

    // The other branch's movement the items came from (closed at the save).
    void SetCodOrigem(int codigo) { codOrigem_ = codigo; }
    int CodOrigem() const { return codOrigem_; }
    // The purchase order the items came from (the purchase-order import sets it).
    void SetPedidoCompra(int pedido) { pedido_ = pedido; }
    int PedidoCompra() const { return pedido_; }
    // Gives the chosen type up (the origin document was not brought).
    void LimpaTipo();
    void btnF2Click();
    void edtVendorExit();
    void edtReptanteExit();
    void edtFilOpExit();
    void edtCPFCGCEnter();
    void edtCPFCGCExit();
    void edtNumVinculadoExit();

    int Movimento() const { return numero_; }
    // True once a save went through while the form was open.
    bool Gravou() const { return gravou_; }
    const tMovIntTipo &TipoAtual() const { return tipo_; }

protected:
    void FormShow() override;
    void processaF7() override;
    void ImprimirRelatorio() override;
    void procPosFinalizacao() override;
    void novo() override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carregaMovimento();
    void aplicaTipo(bool novoMovimento);
    bool painelNFeVisivel() const;
    bool notaEhCompra() const;
    void checaReferencia();
    QString pontoTexto(QComboBox *box) const;
    static int codigoPonto(const QString &texto);

    QLineEdit *edtNumero_, *edtEmissao_, *edtMovto_, *edtResp_, *edtVendor_, *edtFilOp_, *edtReptante_, *edtObs_, *edtTotal_;
    QLabel *edtMovtoNome_, *edtTipo_, *edtRespNome_, *lblSaldos_, *pnlCancelado_, *lblStatus_;
    QComboBox *boxEstoque_, *boxEstLocal_, *boxEstLocalDest_;
    QTabWidget *pgcNFeRef_;
    QLineEdit *edtNumVinculado_, *edtNFeRefAvulsas_, *edtUF_, *edtAnoE_, *edtMesE_, *edtCPFCGC_, *edtNSerie_, *edtRef_;
    QLineEdit *edtCodigo_, *edtNomeProd_, *edtUn_, *edtQuant_, *edtUnitario_, *edtSubtotal_;
    QPushButton *btnIncluir_;
    QTableWidget *gridEstornados_;
    QLabel *lblEstornados_;

    tMovIntTipo tipo_;
    int numero_ = 0;
    int codOrigem_ = 0;
    QString posicao_;
    bool flagImportacao_ = false;
    bool gravou_ = false;
    bool podeEstornar_ = false;
    QString tipoProduto_;
    Currency fatorEan_ = Currency(1);
    QString eanLido_;
    int notaVinculada_ = 0;
    int pedido_ = 0;
    QLabel *pnlNFVinculado_ = nullptr;
    QWidget *barraImportacao_ = nullptr;
};

// One import of the entry's toolbar: its hint, whether this session offers
// it, and what it does with the form. The movement imports register theirs
// at start-up; the toolbar shows them in the order registered.
struct tImportacaoMovInterna
{
    QString dica;
    std::function<bool()> visivel;
    std::function<void(TFormEstMovInterna &)> executa;
};
void est_RegistraImportacaoMovInterna(const tImportacaoMovInterna &importacao);
void est_LimpaImportacoesMovInterna();

// The origin-document chooser a type with MOVENTPREREQ starts on a new
// movement: true once the requirement is met or given up (then it calls
// LimpaTipo); false runs it again. Until installed the type cannot be used
// ("Função indisponível neste momento.").
// The purchase-order check of a save and the order's position afterwards,
// which the purchasing library provides: `confere` lists the differences
// and returns false when the person does not go on.
struct tPedidoCompraMovInterna
{
    std::function<bool(int pedido, const QList<tMovIntItem> &itens)> confere;
    std::function<void(int pedido)> atualizaPosicao;
};
void SetPedidoCompraMovInterna(tPedidoCompraMovInterna rotinas);

using OrigemMovInterna = std::function<bool(TFormEstMovInterna &)>;
void SetOrigemMovInterna(OrigemMovInterna chooser);
