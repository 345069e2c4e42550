// TFormConfig: the settings form ("Configurações do Sistema"). One page per
// page of the settings registry, one field per registered key by its kind
// (a check box for a switch, a list for a choice, a folder or file picker,
// a masked edit for a secret). F7 checks every changed value and writes them
// in one write of config.ini (secrets into segredos.ini). Only a supervisor
// may open it. Each field is named "cfg" + the key (a button "btn" + key).
#pragma once

#include "frame/forms/FormPadrao.h"

#include <QHash>

class QTabWidget;
struct ItemConfig;

class TFormConfig : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConfig(QWidget *parent = nullptr);

    // The field's value as it would be written ("TRUE"/"FALSE" for a switch).
    QString ValorDoCampo(const QString &chave) const;
    // Sets a field as a person would (tests).
    void DefineCampo(const QString &chave, const QString &valor);
    // F7: checks and writes what changed.
    void Salvar();

private:
    void montaPagina(const QString &pagina);
    QWidget *campoDe(const ItemConfig &item, QWidget *pai);
    void mostraCampo(const QString &chave);

    QTabWidget *paginas_ = nullptr;
    QHash<QString, QString> carregados_;   // key -> value when the form opened
};

// Registers the menu action Utilitários › Configurações › "Configurações do Sistema".
void RegistraAcaoConfiguracoes();
// The checks of the frame's settings that need more than the config layer
// knows (the database address); called with the libraries' registrations.
void RegistraConfiguracoesDoFrame();
