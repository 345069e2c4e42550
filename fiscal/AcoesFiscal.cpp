#include "fiscal/AcoesFiscal.h"

#include "fiscal/NfeMovInterna.h"

#include "fiscal/OperacoesNfe.h"
#include "fiscal/RegistrosFiscais.h"
#include "fiscal/RegrasFiscais.h"
#include "fiscal/nfe/RotinasFiscais.h"
#include "fiscal/UnitFiguraFiscalIntegracao.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "finance/UnitFinancExtrato.h"
#include "fiscal/ecf/UnitSupImportMovEcfMFD.h"
#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/livros/LivrosFiscais.h"
#include "fiscal/mdfe/UnitFisco_MDFeCons.h"
#include "fiscal/mdfe/UnitFisco_MdfeReg.h"
#include "fiscal/mdfe/UnitRegVeiculoTransporte.h"
#include "fiscal/relatorios/RelatoriosFisco.h"
#include "fiscal/AcoesNFe.h"
#include "fiscal/nfe/NFeTexto.h"
#include "fiscal/UnitFisco_NfeEnviaLote1.h"

#include "fiscal/arquivos/AcoesExportacoesFiscais.h"
#include "fiscal/arquivos/UnitFisco_InutilizaNFCe.h"
#include "fiscal/arquivos/UnitFisco_Sintegra.h"
#include "fiscal/arquivos/UnitFisco_SpedFisco.h"
#include "fiscal/ecf/UnitFisco_MapaResumoEcfConsulta.h"
#include "fiscal/registros/AcoesRegistrosFiscais.h"
#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Escolhas.h"
#include "frame/session/Sessao.h"
#include "maintenance/schema/AtuBancoDados.h"

namespace {

void registra(const char *nome, const QString &caption, const char *pai, int ordem, std::function<void()> f)
{
    RegistraAcao(QString::fromLatin1(nome), caption, QString::fromLatin1(pai), ordem, std::move(f));
}

}  // namespace

void RegistraAcoesFiscal()
{
    // the finance statement shows the note of a row
    SetAbridorNotaFiscal([](int nota) { AbrirForm<TFormFisco_NfReg>(nota); });
    RegistraRotinasFiscais();
    InstalaNfeMovInterna();
    esquema::CarregadorTabelasOnLine() = AtualizaTabelasOnLine;
    RegistraAcoesNFe();
    GanchosNf().GerarNFeTxt = [](int codigo, const QString &arquivo) { GerarNFeTxt(codigo, arquivo); };
    GanchosNf().EscriturarNFe = [](int codigo) { EscriturarNFe(codigo); };
    RegistraAcoesLivrosFiscais();
    RegistraAcoesRegistrosFiscais();

    registra("nFisLote", QStringLiteral("Processamento em &Lote NF-e"), "nFis", 15,
             [] { AbrirForm<TFormFisco_NfeEnviaLote1>(0, true); });
    registra("nFisNFOp", QStringLiteral("Tabelas de &Operações em Nota Fiscal"), "nFis", 20,
             [] { AbrirForm<TFormFisco_nfRegOpCon>(0, true); });
    registra("nFisTrib", QStringLiteral("&Tributação"), "nFis", 30, {});
    registra("nFisNcm", QStringLiteral("Tratamento Código &NCM"), "nFisTrib", 10, [] { AbrirForm<TFormRegNCM>(0, true); });
    registra("nFisPisCofins", QStringLiteral("&PIS/Cofins"), "nFisTrib", 20, [] { AbrirForm<TFormRegPisCofins>(0, true); });
    registra("nFisStatusTributacao", QStringLiteral("&Status de Tributação de Produtos"), "nFisTrib", 30,
             [] { AbrirForm<TFormStatusTributacaoProduto>(0, true); });
    // the editor of fiscal rules sits with the system's settings: a supervisor
    // edits this database's rules; anyone else needs the support password,
    // and the support's save also publishes them on-line
    RegistraAcao(QStringLiteral("nUtlConf"), QStringLiteral("&Configurações"), QStringLiteral("nUtl"), 500);
    registra("nUtlConfRegraFisco1", QStringLiteral("&Regras Fiscais"), "nUtlConf", 40, [] {
        if (UsuarioSupervisor())
            AbrirForm<TFormFisco_Regra1>(0, true);
        else if (SolicitaSenhaSuporte(QStringLiteral("REGRAFISCO1")))
            AbrirForm<TFormFisco_Regra1>(1, true);
    });
    registra("nFisFiguraFiscal", QStringLiteral("&Figura Fiscal"), "nFisTrib", 50,
             [] { AbrirForm<TFormFiguraFiscalIntegracao>(0, true); });
    registra("nFisEstornoCredDebICMS", QStringLiteral("&Estornos de Crédito/Débito de ICMS"), "nFis", 40,
             [] { AbrirForm<TFormFisco_EstornoCredDeb>(0, true); });
    registra("nFisItensSemNcmIBPT", QStringLiteral("Itens com NCM desconhecido do IBPT"), "nFis", 70,
             [] { AbrirForm<TFormFisco_ItensSemNcmIBPT>(0, true); });
    registra("nFisVndCupom", QStringLiteral("Relatório de Itens Cupom Fiscal"), "nFis", 71, [] { AbrirForm<TFormFisco_VndCupom>(0, true); });
    registra("nFisInventario", QStringLiteral("Inventário (Modelo P7)"), "nFis", 72, [] { AbrirForm<TFormFisco_InventarioFisco>(0, true); });
    registra("nFisDocNaoVinculado", QStringLiteral("Documentos não vinculados a Compras"), "nFis", 73,
             [] { AbrirForm<TFormFisco_RelatNaoVinculado>(0, true); });
    registra("nFisMdfe", QStringLiteral("&MDF-e"), "nFis", 60, {});
    TFormFisco_MDFeCons::SetAbreMdfeReg([](int codigo) { AbrirForm<TFormFisco_MdfeReg>(codigo, true); });
    registra("nFisMdfeCons", QStringLiteral("&Consulta MDF-e"), "nFisMdfe", 10, [] { AbrirForm<TFormFisco_MDFeCons>(0, true); });
    registra("nFisVeiculoTransporte", QStringLiteral("Cadastro de &Veículo para Transporte"), "nFisMdfe", 90,
             [] { AbrirForm<TFormRegVeiculoTransporte>(0, true); });
    RegistraCadastroDoModelo<TFormRegNCM>(QStringLiteral("tNcm"));
    RegistraCadastroDoModelo<TFormRegPisCofins>(QStringLiteral("tPisCof"));
    RegistraCadastroDoModelo<TFormRegVeiculoTransporte>(QStringLiteral("tVeiculoTransporte"));
    registra("nFisMapares", QStringLiteral("Mapas Resumo"), "nFis", 84, [] { AbrirForm<TFormFisco_MapaResumoEcfConsulta>(0, true); });
    registra("nFisInutilizaNFCe", QStringLiteral("Inutilizar Faixa de NFC-e"), "nFis", 86,
             [] { AbrirForm<TFormFisco_InutilizaNFCe>(0, true); });
    registra("nFisSintegra", QStringLiteral("Sintegra"), "nFis", 85, [] { AbrirForm<TFormFisco_Sintegra>(0, true); });
    registra("nFisSpedEfd", QStringLiteral("SPED &EFD (ICMS/IPI e Contribuições)"), "nFis", 87,
             [] { AbrirForm<TFormFisco_SpedFisco>(0, true); });
    RegistraAcoesExportacoesFiscais();
    registra("nFisImportMovEcfMFD", QStringLiteral("Importar movimento do ECF via MFD"), "nFis", 80,
             [] { AbrirForm<TFormSupImportMovEcfMFD>(0, true); });
}
