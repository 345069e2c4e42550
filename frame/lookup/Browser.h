// SQL_Browser: a typed code looked up in the table of a model dataset of the
// data module, the found (or chosen) row copied into the screen's controls.
// An empty code, "-1" or a code that is not there opens the lookup window
// "Consulta" over the table, which can also offer the register screen.
//
// The extra restriction of the next lookup (SQL_RestricaoConsulta) is a
// WHERE condition that the program itself composes — never text a person
// typed or a file brought: it is pasted into the statement as it stands.
// Values it needs from outside go in as its bound parameters. It applies to
// one SQL_Browser call only: the call clears it, also when it fails.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/DataSet.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/ControlesTela.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TTabela;

// Opens the register screen offered by the lookup window (the caller's form
// class and variable, e.g. CadastroDe<TFormRegCidade>()).
using AbreCadastro = std::function<void()>;

// The register screen F, opened through AbrirForm for a new record (Tag -1).
template <class F>
AbreCadastro CadastroDe()
{
    return [] { AbrirForm<F>(-1); };
}

// The restriction of the next SQL_Browser call: a condition with or without
// a leading "WHERE" (" WHERE (cidades.uf = :uf) "), and its parameters.
void SQL_SetRestricaoConsulta(const QString &condicao, const QList<QPair<QString, QVariant>> &params = {});
void SQL_LimpaRestricaoConsulta();
QString SQL_RestricaoConsulta();

// Sets the restriction for the scope's one lookup and clears it at the end
// of the scope, whatever happens in between.
class RestricaoConsulta
{
public:
    explicit RestricaoConsulta(const QString &condicao, const QList<QPair<QString, QVariant>> &params = {})
    {
        SQL_SetRestricaoConsulta(condicao, params);
    }
    ~RestricaoConsulta() { SQL_LimpaRestricaoConsulta(); }
    RestricaoConsulta(const RestricaoConsulta &) = delete;
    RestricaoConsulta &operator=(const RestricaoConsulta &) = delete;
};

// Looks `codigo` (trimmed) up in the model's key field (always as a bound
// parameter, converted to the key's kind: a non-numeric text for a numeric
// key finds nothing). The controls are cleared first, then each gets the
// field of the same position in `campos`: edits, labels, panels and memos
// its display text, number and date edits their value, combo and check
// boxes as the register screens fill them. An empty code, "-1" or a code
// not found opens the lookup window (with the register screen when
// `cadastro` is given); "-1" opens it as the generic search of the table,
// whose filter by columns ("Filtrar", "Limpar Filtro") narrows the statement
// kept. True when a row was found or chosen; the row stays current in
// SQL_BrowserResultado().
bool SQL_Browser(TTabela &modelo, const QString &codigo, const QStringList &campos,
                 const QList<QWidget *> &controles, const AbreCadastro &cadastro = {});
// The same with the field names in one ";"-separated text ("CODIGO;NOME").
bool SQL_Browser(TTabela &modelo, const QString &codigo, const QString &campos,
                 const QList<QWidget *> &controles, const AbreCadastro &cadastro = {});

// The rows of the last lookup, on the row found or chosen (its SQL() and
// Params() are the lookup's statement); valid until the next lookup.
TQuery &SQL_BrowserResultado();

// "Consulta": the lookup window of SQL_Browser. The lookup list with a
// search box (moves to the first row whose shown fields hold the text) and,
// when a register screen is given, "F5 - Cadastro", after which the list is
// read again.
class TFormBrowser : public TFormConsulta
{
    Q_OBJECT
public:
    TFormBrowser(TQuery &ds, const AbreCadastro &cadastro, QWidget *parent = nullptr);

    QLineEdit *edtPesquisa() const { return pesquisa_; }
    // Moves to the first row (from the current one) whose visible fields
    // show the text, case and accents ignored; false when none does.
    bool Pesquisa(const QString &texto);
    // Opens the register screen, then reads the list again.
    void btnF5Click();
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;

protected:
    void FormShow() override;

private:
    TQuery &ds_;
    AbreCadastro cadastro_;
    QLineEdit *pesquisa_;
};
