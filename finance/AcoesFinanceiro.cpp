#include "finance/AcoesFinanceiro.h"

#include "finance/RotinasFinanc.h"
#include "finance/UnitFinancBloqueioAutoCliente.h"
#include "finance/UnitFinancChCon.h"
#include "finance/UnitFinancChReg.h"
#include "finance/u_CtrlFinanc.h"
#include "finance/UnitFinancCtRegistroVenda.h"
#include "finance/UnitRegCredito.h"
#include "finance/UnitVndRelatAdimplentes.h"
#include "finance/UnitFinancBoletoLancto.h"
#include "finance/UnitFinancCtCancTransacao.h"
#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

namespace {

void registra(const char *nome, const char *caption, const char *pai, int ordem, std::function<void()> executa = {})
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // a menu another library registered first keeps its entry
    if (!executa && r.busca(QString::fromLatin1(nome))) return;
    AcaoMenu a;
    a.nome = QString::fromLatin1(nome);
    a.caption = QString::fromUtf8(caption);
    a.pai = QString::fromLatin1(pai);
    a.ordem = ordem;
    a.executa = std::move(executa);
    r.registra(a);
}

}  // namespace

void RegistraAcoesFinanceiro()
{
    RegistraRotinasFinanceiro();
    tCtrlCheque::SetDialogo(LancaChequesQuitacao);
    registra("nRecCH", "C&heques", "nRec", 40);
    registra("nRecCt", "C&artão", "nRec", 50);
    registra("nRecChCon", "&Consulta", "nRecCH", 10, [] { AbrirForm<TFormFinancChCon>(); });
    registra("nRecCtRegVnd", "&Registros de Venda", "nRecCt", 20, [] { AbrirForm<TFormFinancCtRegistroVenda>(); });
    registra("nRecCr", "C&rédito", "nRec", 60, [] { AbrirForm<TFormRegCredito>(); });
    registra("nVndAdimplentes", "Clientes &Adimplentes", "nVnd", 900, [] { AbrirForm<TFormVndRelatAdimplentes>(); });
    registra("nRecBloqCli", "&Bloqueio Automático de Clientes", "nRec", 90,
             [] { AbrirForm<TFormFinancBloqueioAutoCliente>(); });
    registra("nRecBol", "B&oleto", "nRec", 100);
    registra("nRecBolReg", "&Lançamento de Boleto", "nRecBol", 10, [] { AbrirForm<TFormFinancBoletoLancto>(); });
    registra("nRecCtCancTrans", "&Cancelamento por Transação", "nRecCt", 30,
             [] { AbrirForm<TFormFinancCtCancTransacao>(); });
}
