// AbrirForm: how every menu action opens a screen. Creates the form (child
// of the main window), sets its Tag, shows it modally, frees it and, when
// asked, closes every dataset of the data module. A silent abort while the
// form is created or shown ends it quietly.
#pragma once

#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/Protegido.h"

#include <memory>

// Closes every dataset of the current data module (nothing without one).
void FechaDataSetsDoModulo();

template <class F>
void AbrirForm(F *&variavel, int tag = 0, bool fechaDataSets = false)
{
    std::unique_ptr<F> form;
    ExecutaProtegido([&] {
        form = std::make_unique<F>(TFormPadrao::JanelaPrincipal());
        variavel = form.get();
        form->SetTag(tag);
        Dialogos::Executa(*form);
    });
    variavel = nullptr;
    form.reset();
    if (fechaDataSets)
        FechaDataSetsDoModulo();
}

template <class F>
void AbrirForm(int tag = 0, bool fechaDataSets = false)
{
    F *f = nullptr;
    AbrirForm(f, tag, fechaDataSets);
}

// A screen opened from another: the form a child of `pai` (the screen that
// opens it), its Tag set, shown modally and freed, protected (a refusal
// shows its message and the caller goes on).
template <class F>
void AbrirFormDe(QWidget *pai, int tag)
{
    ExecutaProtegido([&] {
        auto form = std::make_unique<F>(pai);
        form->SetTag(tag);
        Dialogos::Executa(*form);
    });
}
