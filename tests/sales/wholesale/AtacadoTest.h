// The wholesale screens' fixture: the sale fixture plus the model datasets,
// the product search and the sales routines, a salesperson (7), a customer
// (3), a plan (2) and a product (10 at 2,00, cost 1, 100 in the store); and
// helpers that drive the order entry and answer its closing dialog.
#pragma once

#include "sales/VendaTest.h"
#include "common/RegistroTest.h"

#include "sales/documento/RotinasVendas.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/UnitAt_PedFechto.h"
#include "sales/wholesale/UnitAt_PedLancto.h"

#include "finance/rotinas/RotinasFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/RotinasEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

class AtacadoTest : public VendaTest
{
protected:
    void SetUp() override
    {
        VendaTest::SetUp();
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        RegistraRotinasEstoque();
        RegistraRotinasFinanceiro();
        RegistraRotinasVendas();
        RegistraPesquisaEstoque();
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (7, 'VENDEDOR')"));
        Cliente(3);
        Plano(2);
        Exec(QStringLiteral("UPDATE at_planove SET dn = '1', cc = '1', ch = '1', ct = '1', nparcelas = 4 WHERE codigo = 2"));
        Produto(10, QStringLiteral("ARROZ"), Currency(2));
        Saldo(10, Currency(100));
        SetLiberacaoSupervisorVenda([this](const QString &m) {
            liberacoes << m;
            return liberaCom;
        });
        // the prints (order, consignment) land here instead of the preview
        TFormRelat::DefineSaida([this](const RelDocumento &doc, bool imprimir, const QString &) {
            impressos << Impresso{doc, imprimir};
        });
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        Dialogos::SetRoteiro(nullptr);
        VendaTest::TearDown();
    }

    // A new order ("PE") in memory, as the entry form builds it: `marca` sets
    // its own fields first (type, position), then customer 3, salesperson 7,
    // plan 2 and `quant` x 10 (ARROZ at 2,00), with the totals worked out.
    tve_Venda &NovoPedido(Currency quant, const std::function<void(tve_Venda &)> &marca)
    {
        ve_NovaVenda();
        tve_Venda &v = ve_Venda();
        v.operacao = QStringLiteral("PE");
        marca(v);
        ve_CarregaCliente(3);
        ve_CarregaVendedor(7);
        ve_CarregaPlano(2);
        ve_IncluiItem(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), QStringLiteral("T"), quant, Currency(1), 0, 0,
                      Currency(2), Currency(2), QStringLiteral("$"), Currency(0), false, QString(), 0);
        ve_AtualizaTotais();
        return v;
    }
    std::unique_ptr<TFormAt_PedLancto> Tela(int tag = 0) { return AbreTela<TFormAt_PedLancto>(tag); }
    void Cabecalho(TFormAt_PedLancto &f, int cliente = 3)
    {
        f.edtResp->setText(QString::number(cliente));
        f.edtRespExit();
        f.edtFunario->setText(QStringLiteral("7"));
        f.edtFunarioExit();
        f.edtPlanove->setText(QStringLiteral("2"));
        f.edtPlanoveExit();
    }
    // Types a line (code, quantity, then the price or the discount).
    void Linha(TFormAt_PedLancto &f, int produto, Currency quant, Currency unitario = Currency(0),
               const QString &tipo = QStringLiteral("$"), Currency desc = Currency(0))
    {
        f.edtCodProd->setText(QString::number(produto));
        f.edtCodProdExit();
        f.edtQuantProd->SetValor(quant);
        f.edtQuantProdExit();
        f.boxTpDescAcres->setCurrentText(tipo);
        if (!unitario.isZero()) f.edtUnitario->SetValor(unitario);
        f.edtDescAcres->SetValor(desc);
        f.edtQuantProdExit();
    }
    // The closing dialog's answer at F7: `preenche` may change it before
    // "Processar" (delivery date today and cash unless changed).
    void Fechamento(std::function<void(TFormAt_PedFechto &)> preenche = {}, bool processa = true)
    {
        Dialogos::SetRoteiro([this, preenche, processa](QDialog &d) {
            auto *fe = qobject_cast<TFormAt_PedFechto *>(&d);
            if (!fe) return;
            vistoFechamento = true;
            fe->edtDtEntrega->SetData(QDate::currentDate());
            if (fe->edtParc->text().isEmpty()) fe->edtParc->setText(QStringLiteral("1"));
            fe->boxDn->setChecked(true);
            if (preenche) preenche(*fe);
            if (processa) fe->btnOkClick();
        });
    }
    QString F7(TFormAt_PedLancto &f)
    {
        return Recusa([&] { f.btnF7Click(); });
    }

    struct Impresso { RelDocumento doc; bool direto; };
    QList<Impresso> impressos;
    QStringList liberacoes;
    int liberaCom = 0;
    bool vistoFechamento = false;
};
