/*
 * Registers menu entries together with the forms they open, then installs callbacks through which
 * code that does not include these forms can still reach them. The two person callbacks build
 * their form on the stack, pass it the person and run it as a dialog, so the form lives only until
 * the dialog ends.
 */
#include "sales/wholesale/AcoesPedidosAtacado.h"

#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAT_VendorAdicAFV.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"
#include "sales/wholesale/UnitFinancCtRegsitroVendaReg.h"
#include "sales/wholesale/UnitFuncoesVnd2_ChecaLiberacaoItensFinal.h"
#include "sales/wholesale/UnitRegItemSe.h"
#include "sales/wholesale/UnitVendaItem_Funcionario.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/config/Config.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "registers/dados/GanchosPessoas.h"

void RegistraAcoesPedidosAtacado()
{
    // RegistraAcoesAtacado registers this parent with the same arguments, so a new caption or
    // position has to be changed in both places.
    RegistraAcao(QStringLiteral("nAtc"), QStringLiteral("&Atacado"), QStringLiteral("nVnd"), 20);
    RegistraAcao(QStringLiteral("nAtcPed"), QStringLiteral("&Pedidos de Venda"), QStringLiteral("nAtc"), 10,
                 [] { AbrirForm<TFormAt_PedConsulta>(); });
    RegistraOutroNome(QStringLiteral("nAtcPed"), QStringLiteral("nAtcPedConsulta"));
    RegistraAcao(QStringLiteral("nRecCt"), QStringLiteral("C&artão"), QStringLiteral("nRec"), 50);
    RegistraAcao(QStringLiteral("nRecCtAvulso"), QStringLiteral("Lançamento Avulso"), QStringLiteral("nRecCt"), 90,
                 [] { AbrirForm<TFormFinancCtRegsitroVendaReg>(); });
    // The caption comes from the configuration and is read once, when the entry is registered.
    RegistraAcao(QStringLiteral("nCadItemSeMenu"), tConfig::RotuloServCtrlPlural(), QStringLiteral("nCad"), 65);
    RegistraAcao(QStringLiteral("nCadItemSe"), QStringLiteral("Cadastro"), QStringLiteral("nCadItemSeMenu"), 10,
                 [] { AbrirForm<TFormRegItemSe>(); });
    RegistraAcao(QStringLiteral("nCadItemSeTipo"), QStringLiteral("Modelo/Raça"), QStringLiteral("nCadItemSeMenu"), 20,
                 [] { AbrirForm<TFormRegItemSeTipo>(); });
    RegistraCadastroDoModelo<TFormRegItemSe>(QStringLiteral("tItemSe"));
    RegistraCadastroDoModelo<TFormRegItemSeTipo>(QStringLiteral("tItemSeTipo"));

    SetDialogosItensVenda(ChecaLiberacaoItensFinal, InformaFuncionariosItem);
    GanchosPessoas::SetAbrePedidos([](int pessoa) {
        TFormAt_PedConsulta f(TFormPadrao::JanelaPrincipal());
        // The customer filter is set before the dialog runs, so the consult already has it when it
        // opens.
        f.PreFiltraCliente(pessoa);
        Dialogos::Executa(f);
    });
    GanchosPessoas::SetAbreVendedoresAdicionais([](int pessoa, int vendedor) {
        // The main vendor travels in a global and the person in the form's tag; both must be set
        // before the dialog runs.
        VendorPrincipalAFV = vendedor;
        TFormAT_VendorAdicAFV f(TFormPadrao::JanelaPrincipal());
        f.SetTag(pessoa);
        Dialogos::Executa(f);
    });
}
