// The payables of a goods receipt: the purchase amount with its variation
// split into instalments of the supplier, each a `pagar` row linked to the
// receipt, written together.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

struct tParcelaPagar
{
    QString docto;
    QString parcela;
    QDate vencto;
    QString refcia;
    Currency valor, descAcres;
    int fornec = 0;
    Currency total() const { return valor + descAcres; }
};

// The bearer proposed for a purchase's payables: the purchases' bearer of
// the installation (COMPRAPORT) when it is set, else the only bearer
// registered (a new database's CARTEIRA), else 0 (none proposed).
int PortadorPropostoCompra();

// The instalments being launched against the receipt's amount.
class tLancamentoPagarCompra
{
public:
    // Reads the receipt (refcia, dates, supplier, total); "Registro não
    // encontrado." when it does not exist.
    explicit tLancamentoPagarCompra(int compra);

    int Compra() const { return compra_; }
    QString Refcia() const { return refcia_; }
    int Fornecedor() const { return fornec_; }
    QDate Emissao() const { return emissao_; }
    QDate DtEntrada() const { return dtEntrada_; }
    Currency ValorCompra() const { return valorCompra_; }
    // model, "-" and the last six digits of the document number
    QString DocumentoProposto() const;

    // The variation changes the final amount only while nothing is launched.
    bool VariacaoLivre() const { return parcelas_.isEmpty(); }
    void SetVariacao(Currency v);
    Currency Variacao() const { return variacao_; }
    Currency ValorFinal() const { return valorCompra_ + variacao_; }
    Currency Lancado() const;
    Currency Restante() const { return ValorFinal() - Lancado(); }
    bool Completo() const { return Lancado() == ValorFinal(); }

    // Refuses an instalment beyond the final amount.
    void Incluir(const tParcelaPagar &p);
    void Apagar(int indice);
    const QList<tParcelaPagar> &Parcelas() const { return parcelas_; }
    // The instalment proposed after the last one (previous + 1).
    QString ProximaParcela() const;

    // Writes every instalment with the bearer, account and remark given, in
    // one transaction; refuses when the launched sum differs from the final
    // amount.
    void Gravar(int portador, int grconta, const QString &obs);

private:
    int compra_ = 0, fornec_ = 0;
    QString refcia_;
    QDate emissao_, dtEntrada_;
    Currency valorCompra_, variacao_;
    QList<tParcelaPagar> parcelas_;
};
