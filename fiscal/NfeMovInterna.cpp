/*
 * Hands the stock library two callbacks: one for the linked-note check, and one that copies a
 * movement's items and header into the shared hand-off and then runs the register on it.
 */
#include "fiscal/NfeMovInterna.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/nfe/Tributos.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "stock/consulta/UnitEstMovInternaConsulta.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Dialogos.h"

#include <QDate>
#include <memory>

void InstalaNfeMovInterna()
{
    tGeradorNfeMovInterna g;
    g.checaVinculada = [](int codigo) { fisco_ChecaNfVinculada(codigo, QStringLiteral("M"), true); };
    g.emite = [](const tEst_NotaMovInterna &n) {
        fisco_IniciaNfeItens();
        for (const tEst_ItemNotaMovInterna &i : n.itens) {
            const int k = fisco_AddNfeItem(i.codigo, i.cfop, i.pisCofins, i.quant, i.unitario, Currency(0), Currency(0), Currency(0));
            // The reference holds until the next append, which may move the vector's storage, so
            // it's taken afresh for the item just added.
            tNfeItens &item = NfeItens[k];
            item.Un = i.un;
            item.Ean = i.ean;
            if (i.temAliqIcms) item.AliqIcms = i.aliqIcms;
            item.Cst = i.cst;
        }
        NfeNota.Operacao = n.operacao;
        NfeNota.CodPessoa = n.pessoa;
        NfeNota.Natureza = n.natureza;
        NfeNota.ObsContribuinte = n.texto;
        OcultarTributos = n.ocultaTributos;
        CodAnexos.clear();
        // Drops the flag however the callback ends, exceptions included. Being declared before the
        // form, it's destroyed after it, so the flag holds through the form's whole life.
        struct Limpa { ~Limpa() { OcultarTributos = false; } } limpa;
        auto f = std::make_unique<TFormFisco_NfReg>(TFormPadrao::JanelaPrincipal());
        f->edtEmissao->SetData(QDate::currentDate());
        f->edtDtSaida->SetData(QDate::currentDate());
        f->incReferencia(n.movimento, QStringLiteral("M"));
        f->SetTag(0);
        Dialogos::Executa(*f);
    };
    SetGeradorNfeMovInterna(std::move(g));
}
