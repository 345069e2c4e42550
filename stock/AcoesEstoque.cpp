#include "stock/AcoesEstoque.h"

#include "maintenance/scripts/ScriptsTabelas.h"
#include "maintenance/scripts/UnitScripts.h"
#include "stock/posting/Utilitarios.h"
#include "stock/posting/Coletor.h"

#include "stock/dialogos/DialogosLote.h"

#include "stock/balanco/AcoesBalanco.h"
#include "stock/relatorios/AcoesRelatoriosEstoque.h"

#include "stock/gradecor/UnitEstInformaGradeCor_Refcia.h"
#include "stock/consulta/AcoesTelasEstoque.h"
#include "stock/movimento/AcoesMovInterna.h"
#include "stock/movimento/DialogosMovInterna.h"
#include "frame/forms/Dialogos.h"
#include "stock/precificacao/AcoesPrecificacao.h"
#include "stock/registros/AcoesRegistrosEstoque.h"

#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/RotinasEstoque.h"
#include "stock/posting/Utilitarios.h"

#include "registers/labels/Etiq.h"

void RegistraAcoesEstoque()
{
    RegistraRotinasEstoque();
    // the maintenance scripts show the files they write in the configured viewer
    TFormScripts::SetAbreArquivoTexto([](const QString &caminho) { est_AbreArquivoTexto(caminho); });
    // and ask for the CSV files they read through the movement import's dialog
    TFormScripts::SetCaminhoCsv([] {
        TFormEstMovInterna_ImportCSV d(TFormPadrao::JanelaPrincipal());
        Dialogos::Executa(d);
        return d.Arquivo();
    });
    SetAssinaturaProduto([](int codigo, const QString &nome, const QString &icms, Currency venda, Currency aliquota) {
        return est_AssinaturaItem(codigo, nome, icms, venda, aliquota);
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
