// The environment object with the current branch, the branch and city
// models and their data-access objects, and the user data-access object.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <memory>

class TDados;

class tMdlCidade
{
public:
    int GetCodigo() const { return codigo_; }
    QString GetNome() const { return nome_; }
    int GetIBGE() const { return ibge_; }
    QString GetUF() const { return uf_; }
    void Limpa() { *this = tMdlCidade(); }

    // Loads a `cidades` row; false (content kept) when the code matches none.
    bool Carrega(int codigo, TDados *dados = nullptr);

    int codigo_ = 0;
    QString nome_;
    int ibge_ = 0;
    QString uf_;
};

// One row of `filiais`. Columns the database lacks read as empty / 0.
class tMdlFilial
{
public:
    int GetCodigo() const { return codigo; }
    QString GetNome() const { return nome; }
    QString GetFantasia() const { return fantasia; }
    QString GetCNPJ() const { return cnpj; }
    QString GetEndereco() const { return endereco; }
    int GetNumero() const { return numero; }
    QString GetComplemento() const { return complem; }
    QString GetBairro() const { return bairro; }
    const tMdlCidade &GetCidade() const { return cidade; }
    QString GetCEP() const { return cep; }
    QString GetFone() const { return fone; }
    QString GetEmail() const { return email; }
    QString GetInscEst() const { return inscEst; }
    QString GetInscM() const { return inscM; }
    // 1 Simples Nacional, 2 Simples above the sub-limit, 3 normal regime.
    int GetEnquadFisco() const { return enquadFisco; }
    // The framing as the branch row holds it (0 when blank or out of 1..3
    // it is not replaced here): the taxpayer record decides from it.
    int GetEnquadFiscoInformado() const { return enquadFiscoInformado; }
    bool IsSimplesNacional() const { return enquadFisco == 1; }
    bool IsSimplesSublimite() const { return enquadFisco == 2; }
    bool IsInativo() const { return inativo; }
    int GetBancoBol() const { return bancoBol; }
    Currency GetValorMinBO() const { return valorMinBO; }
    Currency GetValorMinCC() const { return valorMinCC; }
    Currency GetValorMinCH() const { return valorMinCH; }
    Currency GetValorMinCR() const { return valorMinCR; }
    Currency GetValorMinCT() const { return valorMinCT; }
    QString GetCertNFCe() const { return certNFCe; }
    QString GetCertTipo() const { return certTipo; }
    // The branch's A3 PIN and CSC token: read from the secrets store
    // (segredos.ini) when asked for, never kept in `filiais` nor here.
    QString GetCertPin() const;
    QString GetTokenNFCe() const;
    QString GetIdTokenNFCe() const { return idTokenNFCe; }

    int codigo = 0;
    QString nome, fantasia, cnpj, endereco, complem, bairro, cep, fone, email, inscEst, inscM;
    int numero = 0;
    tMdlCidade cidade;
    int enquadFisco = 3;
    int enquadFiscoInformado = 0;
    bool inativo = false;
    int bancoBol = 0;
    Currency valorMinBO, valorMinCC, valorMinCH, valorMinCR, valorMinCT;
    QString certNFCe, certTipo, idTokenNFCe;
};

class tDaoFilial : public tMdlFilial
{
public:
    tDaoFilial() = default;
    // The shared branch object (created on first use).
    static tDaoFilial &Instancia();
    // Loads the `filiais` row and its city. A code that matches no row loads
    // nothing: the object keeps what it held. True when found.
    bool Carrega(int codigo, TDados *dados = nullptr);
};

// The environment of the run: the current branch.
class tAmbiente
{
public:
    static tAmbiente &Instancia();
    const tMdlFilial &GetFilial() const { return filial_; }
    // Keeps a copy of the branch as the current one.
    void SetFilial(const tMdlFilial &filial) { filial_ = filial; }
    // Loads the branch into the environment; false when the code matches none.
    bool CarregaFilial(int codigo, TDados *dados = nullptr);

private:
    tMdlFilial filial_;
};

// A user of `usuario`: code, name, rights text (as stored) and the
// multi-analysis switch.
class tDaoUsuario
{
public:
    bool Carrega(int codigo, TDados *dados = nullptr);
    int GetCodigo() const { return codigo; }
    QString GetNome() const { return nome; }

    int codigo = 0;
    QString nome;
    QString direitos;
    bool multiAnalise = false;
};
