/*
 * Loads cities, branches and users by code and holds the current branch for the run. Each load
 * runs a parameterised query and returns false before changing its object when no row matches.
 * Loading a branch also loads its city, and the environment loads through a temporary object so
 * that a failure leaves the current branch in place.
 */
#include "frame/db/Ambiente.h"

#include "frame/config/Segredos.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"

namespace {

// These helpers turn a column the result lacks into an empty or zero value, which lets SELECT *
// work on tables without the newer fields.
QString texto(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

int inteiro(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsInteger() : 0;
}

Currency moeda(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsCurrency() : Currency();
}

} // namespace

bool tMdlCidade::Carrega(int codigo, TDados *dados)
{
    TQuery q(dados);
    q.SetSQL(QStringLiteral("SELECT * FROM cidades WHERE codigo = :codigo"));
    q.Param(QStringLiteral("codigo"), codigo);
    q.Open();
    if (q.IsEmpty()) return false;
    codigo_ = inteiro(q, "codigo");
    nome_ = texto(q, "nome");
    ibge_ = inteiro(q, "ibge");
    uf_ = texto(q, "uf").toUpper();
    return true;
}

tDaoFilial &tDaoFilial::Instancia()
{
    static tDaoFilial f;
    return f;
}

bool tDaoFilial::Carrega(int codigo, TDados *dados)
{
    TQuery q(dados);
    q.SetSQL(QStringLiteral("SELECT * FROM filiais WHERE codigo = :codigo"));
    q.Param(QStringLiteral("codigo"), codigo);
    q.Open();
    if (q.IsEmpty()) return false;
    // Filled apart and assigned whole at the end, so nothing of the previously loaded branch, such
    // as its city, survives in the object.
    tMdlFilial f;
    f.codigo = inteiro(q, "codigo");
    f.nome = texto(q, "nome");
    f.fantasia = texto(q, "fantasia");
    f.cnpj = texto(q, "cnpj");
    f.endereco = texto(q, "endereco");
    f.numero = inteiro(q, "numero");
    f.complem = texto(q, "complem");
    f.bairro = texto(q, "bairro");
    f.cep = texto(q, "cep");
    f.fone = texto(q, "fone");
    f.email = texto(q, "email");
    f.inscEst = texto(q, "inscest");
    f.inscM = texto(q, "inscm");
    const int enq = inteiro(q, "enquadfisco");
    // Outside 1..3 the working value falls back to 3 while the informed one keeps the raw number:
    // a stored 7 gives 3 and 7.
    f.enquadFisco = enq >= 1 && enq <= 3 ? enq : 3;
    f.enquadFiscoInformado = enq;
    f.inativo = texto(q, "inativo") == QLatin1String("1");
    f.bancoBol = inteiro(q, "bancobol");
    f.valorMinBO = moeda(q, "valor_min_bo");
    f.valorMinCC = moeda(q, "valor_min_cc");
    f.valorMinCH = moeda(q, "valor_min_ch");
    f.valorMinCR = moeda(q, "valor_min_cr");
    f.valorMinCT = moeda(q, "valor_min_ct");
    f.certNFCe = texto(q, "cert_nfce");
    f.certTipo = texto(q, "cert_tipo");
    f.idTokenNFCe = texto(q, "idtoken_nfce");
    const int cidade = inteiro(q, "cidade");
    TDados &d = dados ? *dados : Dados();
    // With code 0, no `cidades` table or no matching row, the city stays blank and the branch
    // still loads.
    if (cidade != 0 && d.ExisteTabela(QStringLiteral("cidades"))) f.cidade.Carrega(cidade, dados);
    static_cast<tMdlFilial &>(*this) = f;
    return true;
}

// Looked up by the loaded branch's code on each call, so a changed secret needs no reload of the
// branch.
QString tMdlFilial::GetCertPin() const { return LeSegredoFilial(QStringLiteral("CERT_PIN"), codigo).trimmed(); }
QString tMdlFilial::GetTokenNFCe() const { return LeSegredoFilial(QStringLiteral("TOKEN_NFCE"), codigo).trimmed(); }

tAmbiente &tAmbiente::Instancia()
{
    static tAmbiente a;
    return a;
}

bool tAmbiente::CarregaFilial(int codigo, TDados *dados)
{
    tDaoFilial f;
    if (!f.Carrega(codigo, dados)) return false;
    // Copies only the tMdlFilial part; the shared tDaoFilial::Instancia() is not updated by this.
    filial_ = f;
    return true;
}

bool tDaoUsuario::Carrega(int cod, TDados *dados)
{
    TQuery q(dados);
    q.SetSQL(QStringLiteral("SELECT * FROM usuario WHERE codigo = :codigo"));
    q.Param(QStringLiteral("codigo"), cod);
    q.Open();
    if (q.IsEmpty()) return false;
    codigo = inteiro(q, "codigo");
    nome = texto(q, "nome");
    // Read without trimming, unlike the other texts, so blanks at either end of the rights text
    // are kept.
    const TField *d = q.FindField(QStringLiteral("cod1"));
    direitos = d ? d->AsString() : QString();
    const QString m = texto(q, "multianalise").toUpper();
    // Accepts 1, S or TRUE in any case; other values, or a missing column, turn the switch off.
    multiAnalise = m == QLatin1String("1") || m == QLatin1String("S") || m == QLatin1String("TRUE");
    return true;
}
