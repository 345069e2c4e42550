// The rejection rules of the state authority, checked over one converted
// note before it is signed: four rule sets, one per version of the
// integration manual, each a list of small rules that read fields of the
// note's part data sets and raise the authority's own code and message.
//
// The rules are rows of one definition table (name, field, code, messages,
// the sets that hold them) joined to a condition; the builders create the
// rows of their set in table order.
#pragma once

#include "nfce/component/nfcNFCeDataSet.h"
#include "nfce/component/nfcNFCeType.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

namespace nfc {

class TnfcRule
{
public:
    virtual ~TnfcRule() = default;
    QString Name;
    // What the rejection tells the user to check (field names or a group).
    QString FieldName;
    TnfcXMLDataSetNFCe *DataSet = nullptr; // not owned
    virtual void Validar() = 0;
};

class TnfcNFCeRule : public TnfcRule
{
public:
    TnfcNFCeRule(const QString &nome, const QString &campo, const QString &codigo, const QString &mensagem,
                 TVersaoManual versao = vm50);

    QString CodigoRejeicao;
    QString MensagemRejeicao;
    TVersaoManual VersaoManual = vm50;

    // The base check: a data set must be given.
    void Validar() override;
    [[noreturn]] void Rejeitar() const;

    // Reading the note. Texts are those of the current record of the part
    // holding the field; empty or null give "".
    QString Campo(const QString &nome) const;
    TXmlDataSetNFCe *Parte(const QString &nome) const;
    bool ModeloNFCe() const;
    bool DestinatarioIdentificado() const;
    bool EnderecoDestinatarioInformado() const;
    bool CampoVazio(const QString &nome) const { return Campo(nome).isEmpty(); }
    bool GrupoInformado(const QString &parte) const;
    // "." as the decimal point; "" reads 0; anything else not a number
    // raises EnfcNFCeRuleException.
    long double ValorNumerico(const QString &texto) const;
    long double Numero(const QString &campo) const { return ValorNumerico(Campo(campo)); }
    // A whole number; an empty or unreadable text raises.
    int Inteiro(const QString &campo) const;
};

// An item rule: walks the items ("H") and rejects at the first that fails.
class TnfcNFCeTemplateItem : public TnfcNFCeRule
{
public:
    using TnfcNFCeRule::TnfcNFCeRule;
    void Validar() override;
    virtual bool ValidarItem() = 0;

protected:
    TXmlDataSetNFCe *FProduto = nullptr;
};

class TnfcControllerRulesNFCe
{
public:
    TnfcControllerRulesNFCe() = default;
    TnfcControllerRulesNFCe(const TnfcControllerRulesNFCe &) = delete;
    TnfcControllerRulesNFCe &operator=(const TnfcControllerRulesNFCe &) = delete;

    TnfcXMLDataSetNFCe *DataSet = nullptr; // not owned
    QString ExcecoesDeRegras;
    TVersaoEsquema VersaoEsquema = pl_009;

    // Builds the set of the schema version, runs it and empties the list,
    // also when a rule raised (the error then goes on).
    void Validar();
    void CriarRegras();
    void CriarRegrasVM50();
    void CriarRegrasVM50a();
    void CriarRegrasVM50b();
    void CriarRegrasVM60();
    void ExecutarRegras();
    void LimparRegras() { regras_.clear(); }
    // True when the exceptions text excludes the rule: either a list of
    // whole rule names to skip (any separators), or "only:" (any case)
    // followed by the one rule to run.
    bool RegraIgnorada(const QString &nome) const;

    const std::vector<std::unique_ptr<TnfcNFCeRule>> &Regras() const { return regras_; }

private:
    void CriarRegrasDoConjunto(TVersaoManual versao);
    std::vector<std::unique_ptr<TnfcNFCeRule>> regras_;
};

// Installs the rule check in the data set container.
void InstalarRegrasNFCe();

// The clock the date rules compare with (tests set a fixed moment; an empty
// function restores the system clock).
void DefinirRelogioRegrasNFCe(std::function<QDateTime()> relogio);

} // namespace nfc
