/*
 * Connects the finance screens to the rest of the program at start-up. It first installs callbacks
 * through which routines and other modules reach dialogs, statements, labels and the ledger, then
 * registers the menu entries whose handlers open the forms. Nothing is opened during registration:
 * each lambda runs when its hook or menu entry is used. Menu entries refer to one another by name,
 * so a child's third argument has to match the name of its parent. Many forms serve both
 * receivables and payables, and the number handed to AbrirForm picks the side.
 */
#include "finance/AcoesFinanceiro.h"

#include "finance/management/razao/RazaoNosScripts.h"

#include "finance/rotinas/RotinasFinanc.h"
#include "finance/UnitFinancBloqueioAutoCliente.h"
#include "finance/UnitFinancChCon.h"
#include "finance/UnitFinancChReg.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "finance/UnitFinancCtRegistroVenda.h"
#include "finance/UnitRegCredito.h"
#include "finance/UnitVndRelatAdimplentes.h"
#include "finance/UnitFinancBaixaAutomatica.h"
#include "finance/UnitFinancBordero.h"
#include "finance/UnitFinancChPag.h"
#include "finance/UnitFinancEmissaoDocAvulso.h"
#include "finance/UnitFinancTransferencia.h"
#include "finance/UnitFinancEditarDocto.h"
#include "finance/UnitFinancQuitacaoLtCon.h"
#include "finance/UnitFinancQuitacaoManual.h"
#include "finance/UnitRegPortador.h"
#include "finance/UnitFinancBoletoLancto.h"
#include "finance/UnitFinancBoletoCobCon.h"
#include "finance/UnitFinancBolRetorno.h"
#include "finance/UnitRegBanco.h"
#include "finance/UnitFinancChBord.h"
#include "finance/UnitFinancChDev.h"
#include "finance/UnitFinancCob.h"
#include "finance/UnitFinancCtConsulta.h"
#include "finance/UnitRegAdmc.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "frame/forms/Escolhas.h"
#include "finance/UnitFinancCtCancTransacao.h"
#include "finance/UnitFinancQuitacaoLtReg.h"
#include "finance/UnitFinancExtrato.h"
#include "finance/UnitFinancRegAvulso.h"
#include "registers/dados/GanchosPessoas.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/management/UnitGr_BalDemo.h"
#include "finance/management/UnitGr_MovtoBoletim.h"
#include "finance/management/UnitGr_MovtoCon.h"
#include "finance/management/UnitGr_MovtoExtratoCnt.h"
#include "finance/management/UnitGr_RecibosCon.h"
#include "finance/management/UnitGr_Placon.h"
#include "finance/relatorios/UnitFinancRelat.h"
#include "finance/relatorios/UnitFinancRelatClienteAtraso.h"
#include "finance/relatorios/UnitFinancRelatQuitado.h"
#include "finance/relatorios/UnitGerRelatPrevisaoCaixa.h"
#include "finance/relatorios/UnitRecebimentoCaixa.h"
#include "frame/app/Acoes.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Protegido.h"
#include "registers/labels/Etiq.h"

// Hooks come first, then the menu. Groups created here, such as nRecCH or nPagQuit, are registered
// ahead of their children, while nRec, nPag, nCad, nGer and nVnd are used as parents without being
// created in this function. Keep a new group above the entries that hang from it.
void RegistraAcoesFinanceiro()
{
    RegistraRotinasFinanceiro();
    // the scripts form's balance rebuild closes batches through the ledger
    InstalaRazaoNosScripts();
    // The cheque control is handed its entry dialog as a callback, so it can ask for cheques
    // without naming the screen.
    tCtrlCheque::SetDialogo(LancaChequesQuitacao);
    // The lambda passes on the message alone and returns the supervisor's answer to the finance
    // routine that asked.
    SetLiberacaoSupervisorFinanc([](const QString &m) { return LiberacaoSupervisor(m); });
    // one settlement operation shown read-only
    SetAbridorQuitacaoLote([](bool receber, int operacao) { AbrirQuitacaoLtReg(receber, operacao); });
    // the statement of one person: the register's "Extrato" (mode 1 customer, 2 supplier) and the
    // order entry's customer statement (its Tag 0 or 1 both mean the customer's)
    GanchosPessoas::SetAbreExtrato([](int modo, int pessoa) { AbrirExtratoFinanc(modo == 1 ? 1 : 2, pessoa); });
    // The first argument is ignored and 1 (customer) is passed. The code arrives as text: " 42 "
    // opens customer 42, while empty or non-numeric text becomes 0, because toInt gives 0 when it
    // can't convert. The hook above differs in taking a number and in treating every mode other
    // than 1 as supplier.
    SetAbridorExtratoCliente([](int, const QString &cliente) { AbrirExtratoFinanc(1, cliente.trimmed().toInt()); });
    // a settlement posted to a day without an open batch: the batch register, its fixed account analytic
    TFormFinancQuitacaoLtReg::SetAbridorRegistroLote([] {
        // Declared outside the protected call so that the form outlives it and is destroyed when
        // this lambda ends, also when the dialog is left through an error.
        std::unique_ptr<TFormGr_MovtoArqReg> f;
        ExecutaProtegido([&] {
            f = std::make_unique<TFormGr_MovtoArqReg>(TFormPadrao::JanelaPrincipal());
            // The flag and the tag have to be set between construction and Executa, since the
            // dialog runs inside that call and would otherwise start without them.
            f->ExigeContaAnalitica = true;
            f->SetTag(-2);
            Dialogos::Executa(*f);
        });
    });
    // the labels of a hand-entered bank slip's receivable, on the chosen layout
    SetEmissorEtiquetas([](const QString &fonte, const QList<int> &codigos, int layout) {
        // The list is shared state that Etiq_Emite uses without receiving it as an argument.
        // Clearing it first keeps the codes of an earlier print out of this one; codes 12 and 15
        // then go in as the texts "12" and "15".
        Etiq_ListaRegistros.clear();
        for (int c : codigos) Etiq_ListaRegistros << QString::number(c);
        Etiq_Emite(layout, fonte, 0, 0);
    });
    // The arguments are the action's name, its caption with & before the shortcut letter, the
    // parent's name, its position and the handler. Here 1 opens the form for receivables, and the
    // nPag entry below opens the same form with 2 for payables.
    RegistraAcao("nRecLancto", "&Lançamento", "nRec", 10, [] { AbrirForm<TFormFinancRegAvulso>(1); });
    RegistraAcao("nRecExt", "E&xtrato", "nRec", 30, [] { AbrirForm<TFormFinancExtrato>(1); });
    RegistraAcao("nPagLancto", "&Lançamento", "nPag", 10, [] { AbrirForm<TFormFinancRegAvulso>(2); });
    RegistraAcao("nPagExt", "E&xtrato", "nPag", 30, [] { AbrirForm<TFormFinancExtrato>(2); });
    // No handler is given: this entry and nRecCt only group the cheque and card entries registered
    // further down.
    RegistraAcao("nRecCH", "C&heques", "nRec", 40);
    RegistraAcao("nRecCt", "C&artão", "nRec", 50);
    RegistraAcao("nRecChCon", "&Consulta", "nRecCH", 10, [] { AbrirForm<TFormFinancChCon>(); });
    RegistraAcao("nRecCtRegVnd", "&Registros de Venda", "nRecCt", 20, [] { AbrirForm<TFormFinancCtRegistroVenda>(); });
    RegistraAcao("nRecCr", "C&rédito", "nRec", 60, [] { AbrirForm<TFormRegCredito>(); });
    // Registers the same form under the model name tCredito too, besides its menu entry. Banks
    // (tChPagB) and card administrators (tAdmc) get the same treatment below.
    RegistraCadastroDoModelo<TFormRegCredito>(QStringLiteral("tCredito"));
    // Hangs from nVnd although the form belongs to finance, as does nVndMovEspecie further down
    // with the next number, 910.
    RegistraAcao("nVndAdimplentes", "Clientes &Adimplentes", "nVnd", 900, [] { AbrirForm<TFormVndRelatAdimplentes>(); });
    RegistraAcao("nRecBloqCli", "&Bloqueio Automático de Clientes", "nRec", 90,
             [] { AbrirForm<TFormFinancBloqueioAutoCliente>(); });
    // Another group without a handler. Its children are spread over the function: slip entry here,
    // then pre-printed forms, collection slips and the return file.
    RegistraAcao("nRecBol", "B&oleto", "nRec", 100);
    RegistraAcao("nRecBolReg", "&Lançamento de Boleto", "nRecBol", 10, [] { AbrirForm<TFormFinancBoletoLancto>(); });
    RegistraAcao("nRecCtCancTrans", "&Cancelamento por Transação", "nRecCt", 30,
             [] { AbrirForm<TFormFinancCtCancTransacao>(); });
    RegistraAcao("nRecQuit", "&Quitação", "nRec", 10);
    // Manual settlement is one form for both sides, 1 for receivables here and 2 for payables two
    // lines below.
    RegistraAcao("nRecQuitMan", "&Manual", "nRecQuit", 10, [] { AbrirForm<TFormFinancQuitacaoManual>(1); });
    RegistraAcao("nPagQuit", "&Quitação", "nPag", 10);
    RegistraAcao("nPagQuitMan", "&Manual", "nPagQuit", 10, [] { AbrirForm<TFormFinancQuitacaoManual>(2); });
    RegistraAcao("nPagQuitAuto", "&Automática", "nPagQuit", 30, [] { AbrirForm<TFormFinancBaixaAutomatica>(); });
    // Automatic settlement has a separate form class for cards and another for cheques, so no mode
    // number is passed. The plain TFormFinancBaixaAutomatica is the one under nPagQuit.
    RegistraAcao("nRecCtBaixaAuto", "&Baixa Automática", "nRecCt", 40, [] { AbrirForm<TFormFinancBaixaAutomaticaCartao>(); });
    RegistraAcao("nRecChBaixaAuto", "&Baixa Automática", "nRecCH", 40, [] { AbrirForm<TFormFinancBaixaAutomaticaCheque>(); });
    RegistraAcao("nRecEdit", "Altera&ção", "nRec", 20, [] { AbrirForm<TFormFinancEditarDocto>(1); });
    RegistraAcao("nPagEdit", "Altera&ção", "nPag", 20, [] { AbrirForm<TFormFinancEditarDocto>(2); });
    // The register forms for holders, rates, banks and card administrators are all opened with 0
    // and true; nCadSPC, also under nCad, passes no arguments.
    RegistraAcao("nCadPor", "Por&tadores", "nCad", 80, [] { AbrirForm<TFormRegPortador>(0, true); });
    // Gives the action just registered a second name. The first argument must repeat the name used
    // in that registration, so renaming an action means changing both lines.
    RegistraOutroNome(QStringLiteral("nCadPor"), QStringLiteral("nCadPortador"));
    RegistraAcao("nCadAliq", "Al&íquotas", "nCad", 85, [] { AbrirForm<TFormRegAliquota>(0, true); });
    RegistraOutroNome(QStringLiteral("nCadAliq"), QStringLiteral("nCadAliquota"));
    // This form marks payables with 0, not with 2 as manual settlement does. Check which
    // convention a form follows before copying an entry.
    RegistraAcao("nRecQuitCli", "M&ovimento", "nRecQuit", 20, [] { AbrirForm<TFormFinancQuitacaoLtCon>(1); });
    RegistraAcao("nPagQuitFor", "M&ovimento", "nPagQuit", 20, [] { AbrirForm<TFormFinancQuitacaoLtCon>(0); });
    // A group inside a group: nRec holds nRecBol, which holds nRecBolPre, which holds the entry on
    // the next line.
    RegistraAcao("nRecBolPre", "&Pré-Impresso (Form.Contínuo)", "nRecBol", 20);
    RegistraAcao("nRecBolEmisDoc", "&Emissão por Documento", "nRecBolPre", 10, [] { AbrirForm<TFormFinancEmissaoDocAvulso>(); });
    RegistraAcao("nRecTr", "&Transferência", "nRec", 30, [] { AbrirForm<TFormFinancTransferencia>(1); });
    // The transfer form also takes 0 for payables, against 1 for receivables.
    RegistraAcao("nPagTr", "&Transferência", "nPag", 30, [] { AbrirForm<TFormFinancTransferencia>(0); });
    RegistraAcao("nPagBord", "&Borderô de Pagamento", "nPag", 40, [] { AbrirForm<TFormFinancBorderoConsulta>(); });
    RegistraAcao("nPagChManut", "C&heques", "nPag", 50, [] { AbrirForm<TFormFinancChPagConsulta>(); });
    RegistraOutroNome(QStringLiteral("nPagChManut"), QStringLiteral("nPagCh"));
    RegistraAcao("nGerMovto", "&Movimentação", "nGer", 10, [] { AbrirForm<TFormGr_MovtoCon>(); });
    RegistraAcao("nGerBalancete", "&Demonstrativo de Saldos", "nGer", 20, [] { AbrirForm<TFormGr_BalDemo>(); });
    // This entry prints directly instead of opening a form, so the routine itself goes through
    // ExecutaProtegido.
    RegistraAcao("nGerPlan", "&Relação do Plano de Contas", "nGer", 30, [] { ExecutaProtegido(ImprimePlanoContas); });
    RegistraAcao("nGerPlCon", "&Plano de Contas", "nGer", 40, [] { AbrirForm<TFormGr_Placon>(); });
    RegistraAcao("nGerCntCusto", "&Centro de Custos", "nGer", 50, [] { AbrirForm<TFormGr_CntCusto>(); });
    RegistraAcao("nRecBolSemReg", "&Boletos de Cobrança", "nRecBol", 30, [] { AbrirForm<TFormFinancBoletoCobCon>(); });
    RegistraAcao("nRecBolArqRetorno", "&Arquivo de Retorno", "nRecBol", 40, [] { AbrirForm<TFormFinancBoletoRetorno>(); });
    RegistraAcao("nCadBco", "&Bancos", "nCad", 82, [] { AbrirForm<TFormRegBanco>(0, true); });
    RegistraCadastroDoModelo<TFormRegBanco>(QStringLiteral("tChPagB"));
    RegistraAcao("nRecCob", "Cobra&nça", "nRec", 95, [] { AbrirForm<TFormFinancCob>(); });
    RegistraAcao("nRecChDev", "Cheque &Devolvido", "nRecCH", 20, [] { AbrirForm<TFormFinancChDev>(); });
    RegistraAcao("nRecListChDev", "&Relação de Cheques Devolvidos", "nRecCH", 25, [] { AbrirForm<TFormFinancRelatChequeDevoluc>(); });
    RegistraAcao("nRecCHBordero", "&Borderô de Cheques", "nRecCH", 30, [] { AbrirForm<TFormFinancChBordCon>(); });
    RegistraAcao("nRecCtCon", "Co&nsulta", "nRecCt", 10, [] { AbrirForm<TFormFinancCtConsulta>(); });
    RegistraAcao("nCadCt", "Adm. &Cartão", "nCad", 84, [] { AbrirForm<TFormRegAdmc>(0, true); });
    RegistraCadastroDoModelo<TFormRegAdmc>(QStringLiteral("tAdmc"));
    // The report of open accounts goes back to 1 for receivables and 2 for payables, and so does
    // the report of settled ones below.
    RegistraAcao("nRecCntVencer", "Contas a &Vencer", "nRec", 200, [] { AbrirForm<TFormFinancRelat>(1); });
    RegistraOutroNome(QStringLiteral("nRecCntVencer"), QStringLiteral("nRecRelatVencer"));
    RegistraAcao("nPagCtVencer", "Contas a &Vencer", "nPag", 200, [] { AbrirForm<TFormFinancRelat>(2); });
    RegistraOutroNome(QStringLiteral("nPagCtVencer"), QStringLiteral("nPagRelatVencer"));
    RegistraAcao("nRecRelatBolDesc", "Boletos &Descontados", "nRec", 210, [] { AbrirForm<TFormFinancRelatBoletoDescontado>(); });
    RegistraAcao("nRecCntRec", "Contas &Recebidas", "nRec", 220, [] { AbrirForm<TFormFinancRelatQuitado>(1); });
    RegistraOutroNome(QStringLiteral("nRecCntRec"), QStringLiteral("nRecRelatQuitado"));
    RegistraAcao("nPagCtPaga", "Contas &Pagas", "nPag", 220, [] { AbrirForm<TFormFinancRelatQuitado>(2); });
    RegistraOutroNome(QStringLiteral("nPagCtPaga"), QStringLiteral("nPagRelatQuitado"));
    RegistraAcao("nRecCntCa", "Contas &Canceladas", "nRec", 230, [] { AbrirForm<TFormFinancRelatCancelado>(1); });
    RegistraOutroNome(QStringLiteral("nRecCntCa"), QStringLiteral("nRecRelatCancelado"));
    // The report of cancelled accounts takes 0 for payables, unlike the two reports registered
    // just before it.
    RegistraAcao("nPagCtCA", "Contas &Canceladas", "nPag", 230, [] { AbrirForm<TFormFinancRelatCancelado>(0); });
    RegistraOutroNome(QStringLiteral("nPagCtCA"), QStringLiteral("nPagRelatCancelado"));
    RegistraAcao("nRecCliAtrasoSimples", "Relação de Débitos Simplicado", "nRec", 240,
                 [] { AbrirForm<TFormFinancRelatClienteAtrasoSimples>(); });
    RegistraOutroNome(QStringLiteral("nRecCliAtrasoSimples"), QStringLiteral("nRecRelatDebitos"));
    RegistraAcao("nCadSPC", "Registro em &SPC", "nCad", 90, [] { AbrirForm<TFormClienteRelatSPC>(); });
    RegistraAcao("nVndMovEspecie", "Movimentação por &Espécie", "nVnd", 910, [] { AbrirForm<TFormRecebimentoCaixa>(); });
    // The calls under nGer don't follow the numbers: 28, 15, 25 and 27 come after 50. The place of
    // an entry is given by its number, so a new one can be added at any point after its parent.
    RegistraAcao("nGerPrevisaoCaixa", "Pre&visão de Caixa", "nGer", 28, [] { AbrirForm<TFormGerRelatPrevisaoCaixa>(); });
    RegistraAcao("nGerExtratoCnt", "&Extrato por Conta", "nGer", 15, [] { AbrirForm<TFormGr_MovtoExtratoCnt>(); });
    RegistraAcao("nGerBol", "&Boletim de Caixa", "nGer", 25, [] { AbrirForm<TFormGr_MovtoBoletim>(); });
    RegistraAcao("nGerRecibos", "Rec&ibos", "nGer", 27, [] { AbrirForm<TFormGr_RecibosCon>(); });
}
