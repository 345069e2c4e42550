// TFormCompraCotacaoLancto ("Módulo de Cotação"): the entry of a quotation.
// Tag −1 a new quotation (the screen clears after each save), −2 a new one
// from the minimum-stock items handed over (closes after the save), above 0
// the quotation of that number (read-only once computed or cancelled). Items
// handed over in ListaItensPedidoTemp are added when it shows.
#pragma once

#include "purchasing/documento/Cotacoes.h"

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormCompraCotacaoLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormCompraCotacaoLancto(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cDescricao, cUn, cQtMinima, cEstoque, cQuant };

    // The minimum-stock items of mode −2 and the special order that a new
    // quotation answers, set by the caller before showing.
    static QList<tItemCotacao> &ItensQtMinimoPendentes();
    static void SetEncomenda(int encomenda);

    void edtCodigoExit();
    void edtCodBarrasExit();
    void btnIncluirClick();
    void btnColetorClick();
    void btnF6Click();
    // "F2 - Pesquisar nos itens lançados.": the code or description column.
    void btnF2Click();
    // "F4 - Solicitações de Quantidades.": the selected product's references.
    void btnF4Click();
    int Numero() const { return numero_; }

    QLabel *pnlNumero, *pnlData, *pnlDescricao, *pnlSituacao, *pnlUn, *pnlEstAtual, *pnlQtMinimo;
    QLineEdit *edtObs, *edtCodBarras, *edtCodigo;
    TEditNum *edtQuantidade;
    QPushButton *btnIncluir, *btnF6, *btnColetor, *btnF2, *btnF4;

protected:
    void FormShow() override;
    void processaF7() override;
    void ProcAfterNovo() override;
    void procDelete() override;

private:
    QList<tItemCotacao> itens() const;
    void mostra(const QList<tItemCotacao> &itens);
    void limpaItem();
    void somenteLeitura(bool sim);
    // The reference dialog for the product (read-only with `consulta`); the
    // total of its references.
    Currency referencias(int produto, bool consulta);

    int numero_ = 0;
    bool importando_ = false;
    Currency multiplo_;   // the product's sale multiple (hidden)
};
