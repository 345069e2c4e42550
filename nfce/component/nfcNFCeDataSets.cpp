#include "nfce/component/nfcNFCeDataSets.h"

#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

namespace nfc {

namespace {

TValidadorRegrasNFCe &Validador()
{
    static TValidadorRegrasNFCe v;
    return v;
}

const QString kVersaoInvalida = QStringLiteral(
    "Versão de esquema não suportada %s, o NFCeDataSets suporta apenas versões de esquema a partir de pl_006n");

} // namespace

void InstalarValidadorRegrasNFCe(TValidadorRegrasNFCe validador) { Validador() = std::move(validador); }

std::unique_ptr<TnfcNFCeCustomDataSet> CriarLeiauteNFCe(TVersaoEsquema versao)
{
    switch (versao) {
    case pl_006n:
    case pl_006p:
    case pl_006q:
    case pl_006r:
        return std::make_unique<TnfcDS_pl006n_NFCe>();
    case pl_007a:
        return std::make_unique<TnfcDS_pl007a_NFCe>();
    case pl_008a:
        return std::make_unique<TnfcDS_pl008a_NFCe>();
    case pl_008b:
        return std::make_unique<Tnfc_pl008b_NFCe>();
    case pl_008c:
        return std::make_unique<Tnfc_pl008c_NFCe>();
    case pl_008d:
        return std::make_unique<Tnfc_pl008d_NFCe>();
    case pl_008e:
        return std::make_unique<Tnfc_pl008e_NFCe>();
    case pl_008f:
        return std::make_unique<Tnfc_pl008f_NFCe>();
    case pl_008g:
        return std::make_unique<Tnfc_pl008g_NFCe>();
    case pl_008h:
    case pl_008i:
    case pl_008i1:
        return std::make_unique<Tnfc_pl008h_NFCe>();
    case pl_009:
        return std::make_unique<Tnfc_pl009_NFCe>();
    }
    return nullptr;
}

TnfcNFCeDataSets::TnfcNFCeDataSets() : escritor_(CriarLeiauteNFCe(pl_006n)) {}

void TnfcNFCeDataSets::SetVersaoEsquema(TVersaoEsquema versao)
{
    versao_ = versao;
    escritor_.reset();
    if (int(versao) < int(pl_006n) || int(versao) > int(pl_009))
        throw EnfcNFCeVersaoEsquemaInvalidaException::CreateFmt(kVersaoInvalida, {QString::number(int(versao))},
                                                                DiretorioLogErro);
    escritor_ = CriarLeiauteNFCe(versao);
}

void TnfcNFCeDataSets::SetXMLDicionario(const QString &arquivo)
{
    SetVersaoEsquema(versao_);
    dicionario_ = arquivo;
    escritor_->SetXMLDicionario(arquivo);
}

TnfcNFCeCustomDataSet &TnfcNFCeDataSets::Escritor()
{
    // After a refused version there is no writer until another is chosen.
    if (!escritor_)
        throw EnfcNFCeVersaoEsquemaInvalidaException::CreateFmt(kVersaoInvalida, {QString::number(int(versao_))},
                                                                DiretorioLogErro);
    return *escritor_;
}

void TnfcNFCeDataSets::GravarNota()
{
    Escritor().GravarNota();
    if (ValidaRegrasNegocioInterno)
        ValidarRegras();
    if (ValidaRegrasNegocio)
        ValidarRegras();
}

void TnfcNFCeDataSets::ValidarRegras()
{
    if (!Validador())
        throw EnfcNFCeRuleException(QStringLiteral("Função indisponível neste momento."), DiretorioLogErro);
    Validador()(Escritor(), ExcecoesDeRegras, versao_);
}

} // namespace nfc
