// The firm's taxpayer record for the working branch: filled when the branch is
// chosen (start-up and branch change), from the branch row when the firm has
// several branches, else from the settings.
#pragma once

#include <QString>

class tContribuinte
{
public:
    // The branch side, as read from the branch row and its city.
    struct Dados
    {
        QString razaoSocial, fantasia, cnpj, inscEst, inscMunicipal, uf;
        QString endereco, numero, complemento, cidade, bairro, cep, fone, email;
        int codFilial = 0;
        int ibge = 0;
        int enquadFisco = 0;
    };

    // Takes the given data (texts trimmed, number reduced to digits, e-mail
    // lower-cased, a framing outside 1..3 taken from the setting
    // fiscoEnquadrado, else 3).
    void Preenche(const Dados &dados);
    // A single-branch firm: the settings RazaoSocial, InscEst, InscMunicipal,
    // ENDERECO, NUMERO, COMPLEM, CIDADE, BAIRRO, CEP, FONE, EMAIL, IBGE,
    // fiscoEnquadrado, with the given firm name (trade name), CNPJ and state.
    void PreencheDasConfiguracoes(const QString &nomeEmpresa, const QString &cnpj, const QString &uf,
                                  int codFilial);
    void Limpa() { d_ = Dados(); }

    // The legal and trade names stop the action with "Razao Social não
    // configurado." / "Fantasia não configurado." when empty.
    QString GetRazaoSocial() const;
    QString GetFantasia() const;
    QString GetCNPJ() const { return d_.cnpj; }   // as stored, punctuation included
    QString GetInscEst() const { return d_.inscEst; }
    QString GetInscMunicipal() const { return d_.inscMunicipal; }
    QString GetUF() const { return d_.uf; }
    QString GetEndereco() const { return d_.endereco; }
    QString GetNumero() const { return d_.numero; }
    QString GetComplemento() const { return d_.complemento; }
    QString GetCidade() const { return d_.cidade; }
    QString GetBairro() const { return d_.bairro; }
    QString GetCEP() const { return d_.cep; }
    QString GetFone() const { return d_.fone; }
    QString GetEmail() const { return d_.email; }
    int GetCodFilial() const { return d_.codFilial; }
    int GetIBGE() const { return d_.ibge; }
    int GetEnquadFisco() const { return d_.enquadFisco; }
    const Dados &dados() const { return d_; }

private:
    Dados d_;
};
