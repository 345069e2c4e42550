#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAT_VendorAdicAFV.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "sales/wholesale/UnitFinancCtRegsitroVendaReg.h"
#include "sales/wholesale/UnitFuncoesVnd2_ChecaLiberacaoItensFinal.h"
#include "sales/wholesale/UnitRegItemSe.h"
#include "sales/wholesale/UnitVendaItem_Funcionario.h"

#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "registers/pessoas/GanchosPessoas.h"

namespace {

void registra(const QString &nome, const QString &caption, const char *pai, int ordem, std::function<void()> executa = {})
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // a menu another screen registered first keeps its entry
    if (!executa && r.busca(nome)) return;
    AcaoMenu a;
    a.nome = nome;
    a.caption = caption;
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    r.registra(a);
}

} // namespace

void RegistraAcoesPedidosAtacado()
{
    registra(QStringLiteral("nAtc"), QStringLiteral("&Atacado"), "nVnd", 20);
    registra(QStringLiteral("nAtcPedConsulta"), QStringLiteral("&Pedidos de Venda"), "nAtc", 10,
             [] { AbrirForm<TFormAt_PedConsulta>(); });
    registra(QStringLiteral("nRecCt"), QStringLiteral("C&artão"), "nRec", 50);
    registra(QStringLiteral("nRecCtAvulso"), QStringLiteral("Lançamento Avulso"), "nRecCt", 90,
             [] { AbrirForm<TFormFinancCtRegsitroVendaReg>(); });
    registra(QStringLiteral("nCadItemSeMenu"), tConfig::RotuloServCtrlPlural(), "nCad", 65);
    registra(QStringLiteral("nCadItemSe"), QStringLiteral("Cadastro"), "nCadItemSeMenu", 10, [] { AbrirForm<TFormRegItemSe>(); });
    registra(QStringLiteral("nCadItemSeTipo"), QStringLiteral("Modelo/Raça"), "nCadItemSeMenu", 20,
             [] { AbrirForm<TFormRegItemSeTipo>(); });

    SetDialogosItensVenda(ChecaLiberacaoItensFinal, InformaFuncionariosItem);
    GanchosPessoas::SetAbrePedidos([](int pessoa) {
        TFormAt_PedConsulta f(TFormPadrao::JanelaPrincipal());
        f.PreFiltraCliente(pessoa);
        Dialogos::Executa(f);
    });
    GanchosPessoas::SetAbreVendedoresAdicionais([](int pessoa, int vendedor) {
        VendorPrincipalAFV = vendedor;
        TFormAT_VendorAdicAFV f(TFormPadrao::JanelaPrincipal());
        f.SetTag(pessoa);
        Dialogos::Executa(f);
    });
}
