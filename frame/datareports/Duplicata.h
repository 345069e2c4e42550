// tDuplicata: the printable duplicate of a sale (number, dates, value in
// figures and words, the debtor and up to ten instalment lines), laid out on
// the report engine.
#pragma once

#include "frame/core/Currency.h"
#include "frame/reportengine/Relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class tDuplicata
{
public:
    // The debtor as the duplicate prints it.
    struct Sacado {
        QString nome, endereco, cidade, uf, cep, cpfCnpj, rg;
    };
    struct Parcela {
        bool pago = false;
        Currency valor;
        QDate vencimento;
    };

    tDuplicata() = default;     // no instalments, number and value 0

    void SetPessoa(const Sacado &sacado) { sacado_ = sacado; }
    const Sacado &GetPessoa() const { return sacado_; }
    void SetNumero(int numero) { numero_ = numero; }
    int GetNumero() const { return numero_; }
    void SetEmissao(const QDate &d) { emissao_ = d; }
    QDate GetEmissao() const { return emissao_; }
    void SetVencimento(const QDate &d) { vencimento_ = d; }
    QDate GetVencimento() const { return vencimento_; }
    void SetValor(Currency v) { valor_ = v; }
    Currency GetValor() const { return valor_; }

    // Appended in call order.
    void AddParcela(bool pago, Currency valor, const QDate &vencimento);
    const QList<Parcela> &Parcelas() const { return parcelas_; }

    // The instalment lines as printed (at most ten): a counter payment (due
    // 01/01/1900, or no due date at all) "value - Entrada (PG)"; any other
    // "N - value - dd/MM/yyyy", N counting the dated lines, and " (PG)" when
    // paid.
    QStringList LinhasParcelas() const;
    // The duplicate's page.
    RelDocumento Documento() const;

    void Visualizar() const;
    bool Imprimir() const;

private:
    Sacado sacado_;
    int numero_ = 0;
    QDate emissao_, vencimento_;
    Currency valor_;
    QList<Parcela> parcelas_;
};
