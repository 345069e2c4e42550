// The main menu as a registry of named actions. Each subsystem registers
// its actions (name, caption, parent menu action, handler) once at start-up;
// the main window builds its menu from the registry, the rights string
// denies actions by name, and any action can be executed by name.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

struct AcaoMenu
{
    QString nome;       // e.g. "nCadCliCad"; unique, compared case-insensitively
    QString caption;    // menu text, may carry "&" accelerator marks
    QString pai;        // name of the menu action it sits under; empty = top level
    int ordem = 0;      // position among its siblings (then registration order)
    int tag = 0;        // 99: never listed in the rights tree, never denied
    QKeySequence atalho;
    std::function<void()> executa;   // empty for a menu that only holds others
    bool separadorAntes = false;
    bool foraDoMenu = false;         // in no menu: reached through the shortcut bar or by name
};

class RegistroAcoes
{
public:
    static RegistroAcoes &instancia();

    // Adds or replaces (by name) an action.
    void registra(const AcaoMenu &acao);
    const AcaoMenu *busca(const QString &nome) const;
    // Children of a menu action (empty name: the top level), in menu order;
    // actions in no menu are nobody's children.
    QList<const AcaoMenu *> filhos(const QString &pai) const;
    QList<AcaoMenu> todas() const { return acoes_; }
    // Runs the action's handler; false when unknown or without handler.
    bool executa(const QString &nome) const;
    void limpa()
    {
        acoes_.clear();
        outrosNomes_.clear();
    }

    // A further name the action `nome` answers to (the name it carried
    // before, or the one the converted rights give it): a right stored under
    // it denies the action, and busca finds the action by it.
    void registraOutroNome(const QString &nome, const QString &outro);
    QStringList outrosNomes(const QString &nome) const;

private:
    QList<AcaoMenu> acoes_;
    QList<QPair<QString, QString>> outrosNomes_;   // (further name, action's name)
};

// Registers one action from its parts. A menu that only holds others (no
// handler) never replaces an entry registered before it, so each library can
// name the menus it hangs its screens under.
void RegistraAcao(const QString &nome, const QString &caption, const QString &pai, int ordem,
                  std::function<void()> executa = {});

// A further name of the action `nome` (RegistroAcoes::registraOutroNome).
void RegistraOutroNome(const QString &nome, const QString &outro);

// True when the rights string denies the action: under its name or under
// any further name it answers to.
bool AcaoNegada(const QString &direitos, const QString &nome);

// An action that stands in no menu (the user puts it on the shortcut bar).
void RegistraAcaoForaDoMenu(const QString &nome, const QString &caption, std::function<void()> executa);

// One row of the rights tree: the caption without "&", indented by four
// blanks per level below the first, and the action's name.
struct ItemArvoreDireitos
{
    QString funcao;
    QString nome;
    int nivel = 0;
};

// The main menu three levels deep, in menu order, without actions of Tag 99
// (and what lies below them) and without separators.
QList<ItemArvoreDireitos> ArvoreDeDireitos();

// Where a menu action sits, as the user reaches it: the captions from the
// top menu down to the action, without "&", joined by " > "
// ("Utilitários > Configurações > Filiais"); empty for an unknown action.
QString CaminhoDoMenu(const QString &nome);

// Stops with a message when the register a screen needs is empty: `nenhum`
// ("Nenhum vendedor cadastrado.") and the menu path that registers it, or,
// while that register is not on the menu, that it is not available yet.
// `tabela` is the register's table (a plain name, never outside input).
void ExigeCadastro(const QString &tabela, const QString &nenhum, const QString &acao);

