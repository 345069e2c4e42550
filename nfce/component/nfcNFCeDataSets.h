// The data set container the issuing code holds: one writer, chosen by the
// layout version, to which the filling operations pass; after a note is
// written it may run the rejection rules over it.
#pragma once

#include "nfce/component/nfcNFCeCustomDataSet.h"

#include <functional>

namespace nfc {

// The rejection-rule check over a converted note (installed by the rule
// engine; raises the rule's rejection).
using TValidadorRegrasNFCe =
    std::function<void(TnfcNFCeCustomDataSet &nota, const QString &excecoes, TVersaoEsquema versao)>;
void InstalarValidadorRegrasNFCe(TValidadorRegrasNFCe validador);

// The writer class of each layout version (pl_008i writes as pl_008h).
std::unique_ptr<TnfcNFCeCustomDataSet> CriarLeiauteNFCe(TVersaoEsquema versao);

class TnfcNFCeDataSets
{
public:
    TnfcNFCeDataSets();

    TVersaoEsquema VersaoEsquema() const { return versao_; }
    // Replaces the writer; outside the enumeration:
    // EnfcNFCeVersaoEsquemaInvalidaException, and no writer until another
    // version is set.
    void SetVersaoEsquema(TVersaoEsquema versao);
    QString XMLDicionario() const { return dicionario_; }
    // A fresh writer of the current version, then the dictionary loaded.
    void SetXMLDicionario(const QString &arquivo);

    QStringList &LoteNFCe() { return Escritor().LoteNFCe(); }
    void SetLoteNFCe(std::unique_ptr<QStringList> lista) { Escritor().SetLoteNFCe(std::move(lista)); }
    TEstadoRegistro State() const { return escritor_ ? escritor_->State() : dsInactive; }
    TEstadoRegistro StateItem() const { return escritor_ ? escritor_->StateItem() : dsInactive; }
    const std::vector<std::unique_ptr<TXmlDataSetNFCe>> &ListDataSets() { return Escritor().ListDataSets(); }
    TnfcNFCeCustomDataSet &Escritor();

    bool ValidaRegrasNegocio = false;
    bool ValidaRegrasNegocioInterno = false;
    QString ExcecoesDeRegras;
    QString DiretorioLogErro;

    TXmlFieldNFCe *ObterCampo(const QString &nome) { return Escritor().ObterCampo(nome); }
    void IniciarNota() { Escritor().IniciarNota(); }
    void IniciarItem() { Escritor().IniciarItem(); }
    void GravarItem() { Escritor().GravarItem(); }
    void IniciarParte(const QString &parte) { Escritor().IniciarParte(parte); }
    void GravarParte(const QString &parte) { Escritor().GravarParte(parte); }
    void GravarNota();
    void ValidarRegras();

private:
    TVersaoEsquema versao_ = pl_006n;
    QString dicionario_;
    std::unique_ptr<TnfcNFCeCustomDataSet> escritor_;
};

} // namespace nfc
