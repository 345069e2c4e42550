// Writes one NF-e model as NF-e XML of layout 2.00 through a TGeradorXml,
// wrapped in nfeProc when the model carries an authorisation protocol.
// Field problems never stop the writing: they become alert lines.
#pragma once

#include "nfe_xml/GeradorXml.h"
#include "nfe_xml/nfNFe.h"

namespace nfe {

namespace escritor {

// The writer's options (distinct from the generator's options class of the
// same name, which lives in nfe::).
class TGeradorXmlOpcoes
{
public:
    bool AjustarTagNro = true;
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TnfTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

} // namespace escritor

// A name, ID or description given as a literal (Latin-1 or UTF-8), as a
// QString converted once per thread: the writers pass the same literals for
// every note.
QString NomeDoCampo(const char *literalLatin1);
QString TextoDoCampo(const char *literalUtf8);

class TNFeEscritor
{
public:
    explicit TNFeEscritor(TNFe &nfe);
    TNFeEscritor(const TNFeEscritor &) = delete;
    TNFeEscritor &operator=(const TNFeEscritor &) = delete;

    TGeradorXml Gerador;
    TNFe *NFe;
    TnfSchema schema = TsPL006;
    escritor::TGeradorXmlOpcoes Opcoes;

    // True when the document was written without alerts.
    bool GerarXmlNFe();

    void GerarICMS(int i);
    void GerarIPI(int i);
    void GerarII(int i);
    void GerarPIS(int i);
    void GerarPISST(int i);
    void GerarCOFINS(int i);
    void GerarCOFINSST(int i);
    void GerarISSQN(int i);
    void GerarTotal();
    void GerarICMSTot();
    void GerarISSQNtot();
    void GerarRetTrib();

private:
    struct Municipio {
        int codigo;
        QString nome;
        QString uf;
    };

    // The alert texts every part of the writer gives: a content refused, and
    // a group repeated more often than the layout allows.
    static const QString kInvalido;
    static QString excesso(int maximo);

    double versao() const { return NFe->infNFe.Versao(); }
    bool v2() const { return versao() >= 2; }
    void campo(TnfTipoDado tipo, const char *id, const char *tag, int min, int max, int oc, const TValorCampo &v,
               const QString &desc);
    void alerta(const char *id, const char *tag, const QString &desc, const QString &msg);
    // The same for an id made at run time (a group written alike for two
    // parties); the literal forms keep their names by address.
    void campo(TnfTipoDado tipo, const QString &id, const char *tag, int min, int max, int oc, const TValorCampo &v,
               const QString &desc);
    void alerta(const QString &id, const char *tag, const QString &desc, const QString &msg);
    Municipio municipio(int cPais, int cMun, const QString &xMun, const QString &uf) const;
    QString nomeNormatizado(int codigo, const QString &uf, const QString &nome) const;

    void GerarInfNFe();
    void GerarIde();
    void GerarNFref();
    void GerarUFEMesReferenciados(const char *idUF, const char *idAAMM, int cUF, const QString &AAMM);
    void GerarEmit();
    void GerarAvulsa();
    void GerarDest();
    void GerarEndereco(const TenderEmit &e, bool emitente);
    // One group `nome` (id `id`) for each item of `itens`, its fields
    // written by `campos(item)`.
    template <class Colecao, class Campos>
    void gruposDe(const Colecao &itens, const char *nome, const char *id, Campos &&campos)
    {
        for (int i = 0; i < itens.Count(); ++i) {
            Gerador.GerarGrupo(NomeDoCampo(nome), NomeDoCampo(id));
            campos(itens[i]);
            Gerador.GerarGrupo(QLatin1Char('/') + NomeDoCampo(nome), QString());
        }
    }
    template <class Endereco>
    void GerarLogradouro(const Endereco &e, const Municipio &m, char letra, int primeiro, int minBairro, int cMunConferido);
    void GerarLocal(const TLocal &local, bool retirada);
    void GerarDet();
    void GerarDetProd(int i);
    void GerarDetProdDI(int i);
    void GerarDetProdVeicProd(int i);
    void GerarDetProdMed(int i);
    void GerarDetProdArma(int i);
    void GerarDetProdComb(int i);
    void GerarDetImposto(int i);
    void GerarTransp();
    void GerarTranspTransporta();
    void GerarTranspRetTransp();
    void GerarTranspVeicTransp();
    void GerarVeiculo(const TveicTransp &v, bool reboque);
    void GerarTranspReboque();
    void GerarTranspVol();
    void GerarCobr();
    void GerarInfAdic();
    void GerarExporta();
    void GerarCompra();
    void GerarCana();
    void GerarProtNFe();
};

// Suffix of the ICMS sub-group tag for a situation code; false for the
// codes that have no sub-group of their own.
bool SufixoGrupoICMS(TnfCSTIcms cst, QString &sufixo);

} // namespace nfe
