// The two fixed pages of a DAV: A4 and A5 portrait. Each form reads the print
// query (one row per item with the DAV header, the customer and the issuing
// branch on every row), fills the issuer block itself and leaves the
// document labels to the print routine, which then lays the page out.
#pragma once

#include "frame/core/Currency.h"
#include "frame/reportengine/Relatorio.h"

#include <QString>

class TDataSet;

class TFormRelatDav
{
public:
    virtual ~TFormRelatDav() = default;

    // Issuer block, filled from the branch columns when the form is made.
    QString lblNomeFil, lblFantasiaFil, lblEnderecoFil, lblCepFil, lblFoneFil, lblFaxFil, lblEmailFil, lblCnpjFil;

    // Document labels, filled by the print routine.
    QString lblTitulo = QStringLiteral("DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO");
    QString lblNumero = QStringLiteral("NÚMERO DO DOCUMENTO: 0000000000");
    QString getCondicao, getEmissao, getVendedor;
    bool vendedorVisivel = true;
    QString getNome, getEndereco, getCep, getFone, getEmail;
    QString lblDocumento = QStringLiteral("CPF: ");
    QString getDocumento;
    QString memObs;
    QString getDesconto = QStringLiteral("0,00"), getAcrescimo = QStringLiteral("0,00"), getTotal;
    int copias = 1;

    bool A5() const { return a5_; }
    RelDocumento Gera() const;

protected:
    TFormRelatDav(TDataSet &dados, bool a5);

private:
    RelFonteMemoria fonte_;
    bool a5_;
    Currency subtotal_;
};

class TFormRelatDavA4 : public TFormRelatDav
{
public:
    explicit TFormRelatDavA4(TDataSet &dados) : TFormRelatDav(dados, false) {}
};

class TFormRelatDavA5 : public TFormRelatDav
{
public:
    explicit TFormRelatDavA5(TDataSet &dados) : TFormRelatDav(dados, true) {}
};
