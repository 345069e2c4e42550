// The small dialogs of the internal movement imports: the movement and
// purchase pickers, the CSV file, the items-sold period, the branch
// movement import and the review of imported items short of stock.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

#include <QDate>
#include <QList>
#include <QString>

class QDateEdit;

// "Localizar Movimentação Interna": `edtCodMovInt` holds the chosen number
// (empty unless closed with OK).
class TFormPesquisaMovInterna : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormPesquisaMovInterna(QWidget *parent = nullptr);
    QString Numero() const;
    void edtCodMovIntExit();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void ProcessarRelat() override { accept(); }
    QLineEdit *edtCodMovInt_;
    QLabel *pnlPessoa_, *pnlEmissao_, *pnlMovto_;
};

// "Localiza Compra": `edtCodCompraNF` holds the chosen purchase (empty unless
// closed with OK).
class TFormPesquisaCompra : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormPesquisaCompra(QWidget *parent = nullptr);
    QString CodigoCompra() const;
    void edtNumeroExit();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void ProcessarRelat() override { accept(); }

private:
    QLineEdit *edtNumero_, *edtCodCompraNF_;
    QLabel *pnlFornec_, *pnlValor_, *pnlData_;
};

// "Importar produtos": the CSV file in `edtArq`.
class TFormEstMovInterna_ImportCSV : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormEstMovInterna_ImportCSV(QWidget *parent = nullptr);
    QString Arquivo() const;
    void btnArquivoClick();
    void btnCancelarClick();

protected:
    void ProcessarRelat() override { accept(); }

private:
    QLineEdit *edtArq_;
};

// "Itens Vendidos por Filial": a period and another branch.
class TFormEstMovInterna_ItensVendidosPorFilial : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormEstMovInterna_ItensVendidosPorFilial(QWidget *parent = nullptr);
    bool Ok() const { return ok_; }
    QDate DataInicial() const { return dt1_; }
    QDate DataFinal() const { return dt2_; }
    int Filial() const { return filial_; }
    void edtFilialExit();

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    QLineEdit *edtDt1_, *edtDt2_, *edtFilial_;
    QLabel *pnlFilial_;
    bool ok_ = false;
    QDate dt1_, dt2_;
    int filial_ = 0;
};

// "Importação de Movimentação Interna": a movement in transit from another
// branch, directed to this one or to none.
class TFormEstMovInterna_Import : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormEstMovInterna_Import(QWidget *parent = nullptr);
    bool Ok() const { return ok_; }
    int Numero() const { return numero_; }

protected:
    void ProcessarRelat() override;

private:
    QLineEdit *edtNumero_;
    QLabel *pnlDtStatus_, *pnlMovto_, *pnlObs_;
    bool ok_ = false;
    int numero_ = 0;
};

// One row removed in the review of short items, as the review grid shows it.
struct tItemApagado
{
    QString codigo, grade, cor, lote, ponto;
};
// The removals of the review dialog and the flag that they are waiting for
// the entry form.
QList<tItemApagado> &tItensApagados();
bool &flagItensApagados();

// "Atenção" / "Itens com saldo insuficiente.": the imported items short of
// stock; F3 and "Apagar tudo" record the removals for the entry form.
class TFormEstMovInternaChecaItem : public TFormRegLancto
{
    Q_OBJECT
public:
    struct Linha
    {
        QString codigo, nome, un, grade, cor, lote, ponto, quant, loja, deposito, saldo;
    };
    explicit TFormEstMovInternaChecaItem(QWidget *parent = nullptr);
    void Adiciona(const Linha &l);
    void btnApagarTudoClick();

protected:
    void FormShow() override;
    void novo() override {}
    void procDelete() override;
};
