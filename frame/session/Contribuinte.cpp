/*
 * Works on a local copy of the data and puts it into d_ with a single assignment at the end, so
 * the previous record stays whole until the new one is ready. The settings route gathers its
 * values into a Dados and also goes through Preenche, so both sources get the same clean-up. The
 * two name getters test for empty text on reading, not on filling.
 */
#include "frame/session/Contribuinte.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/messages/Mensagens.h"

void tContribuinte::Preenche(const Dados &dados)
{
    Dados d = dados;
    // numero is left out of the list because soNumero below keeps nothing but its digits.
    for (QString *t : {&d.razaoSocial, &d.fantasia, &d.cnpj, &d.inscEst, &d.inscMunicipal, &d.uf, &d.endereco,
                       &d.complemento, &d.cidade, &d.bairro, &d.cep, &d.fone, &d.email})
        *t = t->trimmed();
    d.uf = d.uf.toUpper();
    d.numero = soNumero(d.numero);
    d.email = d.email.toLower();
    // The setting must pass the same 1..3 test: a given 0 with a setting of 2 ends as 2, with a
    // setting of 7 as 3.
    if (d.enquadFisco < 1 || d.enquadFisco > 3) {
        const int cfg = LeConfigInteiro(QStringLiteral("fiscoEnquadrado"));
        d.enquadFisco = cfg >= 1 && cfg <= 3 ? cfg : 3;
    }
    d_ = d;
}

void tContribuinte::PreencheDasConfiguracoes(const QString &nomeEmpresa, const QString &cnpj, const QString &uf,
                                             int codFilial)
{
    Dados d;
    d.razaoSocial = LeConfig(QStringLiteral("RazaoSocial"));
    d.fantasia = nomeEmpresa;
    d.cnpj = cnpj;
    d.uf = uf;
    d.inscEst = LeConfig(QStringLiteral("InscEst"));
    d.inscMunicipal = LeConfig(QStringLiteral("InscMunicipal"));
    d.endereco = LeConfig(QStringLiteral("ENDERECO"));
    d.numero = LeConfig(QStringLiteral("NUMERO"));
    d.complemento = LeConfig(QStringLiteral("COMPLEM"));
    d.cidade = LeConfig(QStringLiteral("CIDADE"));
    d.bairro = LeConfig(QStringLiteral("BAIRRO"));
    d.cep = LeConfig(QStringLiteral("CEP"));
    d.fone = LeConfig(QStringLiteral("FONE"));
    d.email = LeConfig(QStringLiteral("EMAIL"));
    d.ibge = LeConfigInteiro(QStringLiteral("IBGE"));
    d.enquadFisco = LeConfigInteiro(QStringLiteral("fiscoEnquadrado"));
    d.codFilial = codFilial;
    Preenche(d);
}

QString tContribuinte::GetRazaoSocial() const
{
    // Preenche has trimmed the name, so one made of blanks alone also stops here.
    if (d_.razaoSocial.isEmpty()) MsgAlertaAborta(QStringLiteral("Razao Social não configurado."));
    return d_.razaoSocial;
}

QString tContribuinte::GetFantasia() const
{
    if (d_.fantasia.isEmpty()) MsgAlertaAborta(QStringLiteral("Fantasia não configurado."));
    return d_.fantasia;
}
