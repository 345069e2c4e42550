#include "stock/AcoesEstoque.h"

#include "maintenance/scripts/ScriptsCustos.h"
#include "maintenance/scripts/ScriptsRazao.h"
#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/reparos/UnitScripts.h"
#include "stock/posting/Utilitarios.h"
#include "stock/posting/Coletor.h"

#include "stock/dialogos/DialogosLote.h"
#include "stock/movimento/DialogosMovInterna.h"
#include "stock/motivos/InfoMotivo.h"

#include "stock/balanco/AcoesBalanco.h"
#include "stock/relatorios/AcoesRelatoriosEstoque.h"

#include "stock/gradecor/UnitEstInformaGradeCor_Refcia.h"
#include "stock/consulta/AcoesTelasEstoque.h"
#include "stock/movimento/AcoesMovInterna.h"
#include "stock/precificacao/AcoesPrecificacao.h"
#include "stock/registros/AcoesRegistrosEstoque.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/RotinasEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "registers/labels/Etiq.h"
#include "registers/dados/Precificacao.h"

#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

void RegistraAcoesEstoque()
{
    RegistraRotinasEstoque();
    RegistraRotinaMotivo();
    // the maintenance scripts show the files they write in the configured viewer
    TFormScripts::SetAbreArquivoTexto([](const QString &caminho) { est_AbreArquivoTexto(caminho); });
    SetAssinaturaProduto([](int codigo, const QString &nome, const QString &icms, Currency venda, Currency aliquota) {
        return est_AssinaturaItem(codigo, nome, icms, venda, aliquota);
    });
    // the cost history script composes each receipt's cost with the price calculator
    SetCustoPorCompra([](int produto, int compra) {
        tPrecificacao calculo;
        try {
            calculo.CalculaPorCompra(produto, compra);
        } catch (const EPrecificacao &e) {
            Aviso(e.texto());
        }
        return calculo.Compra().unitario;
    });
    SetCustoUltimaCompra([](int produto, Currency &unitario) {
        tPrecificacao calculo;
        try {
            calculo.CalculaUltimaCompra(produto);
        } catch (const EPrecificacao &e) {
            Aviso(e.texto());
        }
        if (calculo.Compra().codigo == 0) return false;
        unitario = calculo.Compra().unitario;
        return true;
    });
    SetAtuCustoProduto([](int produto, Currency custo) { est_AtuCustoEstoque(produto, custo); });
    // the price file of the scripts comes through the stock import's path dialog
    TFormScripts::SetCaminhoArquivoCsv([] {
        TFormEstMovInterna_ImportCSV d(TFormPadrao::JanelaPrincipal());
        Dialogos::Executa(d);
        return d.Arquivo();
    });
    // the run starts with no search filter and the default rate read anew
    est_LimpaFiltroPesquisa();
    est_LimpaAliquotaPadrao();
    InstalaDialogoGradeCorRefcia();
    InstalaDialogosLote();
    // the labels print a size/colour item's own barcode
    SetCodBarGradeCor(est_MontaCodBarGradeCor);
    RegistraTelasEstoqueMovimentacao();
    RegistraAcoesMovInterna();
    RegistraAcoesPrecificacao();
    RegistraAcoesRegistrosEstoque();
    RegistraAcoesBalanco();
    RegistraAcoesRelatoriosEstoque();
}
