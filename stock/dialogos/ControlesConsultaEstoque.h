// What the stock consults and report dialogs share: the transfer consults'
// base with their filters (the period, the position "Geral", "Aberto",
// "Fechado", "Cancelado" and the filter "Nenhum"/"Número" with its number
// edit), the items filter by group or subgroup, the branch button, the report
// dialogs' option list with its code row and the look-up of its code, and a
// code where 0 stands for every code. The result bar's buttons, F5/F6 and the
// selected row come from the frame's consult builders.
#pragma once

#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/ControlesTela.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

#include "frame/dataforms/FormConsultaModulos.h"

// A transfer consult: the top panel's period (edtDt1, edtDt2), position
// (boxPosicao) and filter "Nenhum"/"Número" (boxFiltro, its caption
// lblFiltro and the number edit named `nomeNumero`, digits, at most 6) with
// btnPesquisar, which runs the consult's btnPesquisarClick protected.
class TFormConsultaPeriodoPosicao : public TFormConsultaModulos
{
    Q_OBJECT
public:
    // `limpaSempre`: the number is emptied at each choice of filter, or
    // only when it hides.
    TFormConsultaPeriodoPosicao(QWidget *parent, const char *nomeNumero, bool limpaSempre);

    // The number's caption (the filter's name) and edit shown only with
    // "Número".
    void boxFiltroClick();
    virtual void btnPesquisarClick() = 0;

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao, *boxFiltro;
    QLabel *lblFiltro;
    QPushButton *btnPesquisar;

protected:
    // No filter, and the last 30 days where the period is empty.
    void FormShow() override;
    // The number typed in the filter's edit.
    QLineEdit *edtNumero() const { return numero_; }
    int selecionado() const;

private:
    QLineEdit *numero_;
    const bool limpaSempre_;
};

// The items filter "Nenhum", "Grupo", "Subgrupo", "Descrição" of the stock
// and sales reports (1 a group, 2 a subgroup, 3 a description in its
// list): the caption, the group's or subgroup's code with its name, the
// description.
struct FiltroGrupoSubgrupo
{
    QComboBox *opcao;
    QLabel *rotulo;
    QLineEdit *codigo;
    QWidget *nome;   // the name panel, or a read-only edit
    QLineEdit *descricao;

    // After a choice: the code with its name for a group or a subgroup, the
    // description for a description, each emptied.
    void Mostra() const;
    // The code typed looked up among the groups or the subgroups, its name
    // beside it; a blank code empties the name.
    void ProcuraCodigo() const;
    // Mostra at each choice of the list, ProcuraCodigo (protected) when the
    // code's edit is left.
    void Liga() const;
};

// The position letter of the list's entry ("" for "Geral").
QString LetraPosicao(int indice);
// "Filial" on the consult's button bar, before "F11 - Opções", shown only
// when the firm has several branches.
QPushButton *BotaoFilial(TFormConsultaModulos *form, const char *nome);
// The branch choice from that button, the caption's multi-analysis mark,
// and the search again (`repete`) when a result is open.
void TrocaFilial(TFormConsultaModulos *form, QPushButton *botao, const std::function<void()> &repete);

// A report dialog's option list with the code-and-name row it drives: the list
// boxOp with `opcoes` under the caption `rotulo`, then the frame's code row
// (lblCodigo, edtCodigo, edtNome); `aoEscolher` runs at each choice in the
// list, `aoSair` (protected) when the code is left. The controls come back in
// the references given.
void NovaOpcaoComCodigo(QFormLayout *f, QWidget *pai, const QString &rotulo, const QStringList &opcoes, QComboBox *&lista,
                        QLabel *&rotuloCodigo, QLineEdit *&codigo, QLabel *&nome, std::function<void()> aoEscolher,
                        std::function<void()> aoSair);

// Looks the code of `codigo` up in the model dataset `modelo` (fields CODIGO
// and NOME) into `nome`; an empty code or 0 becomes "0" with " Geral" (every
// code).
void ProcuraCodigoOuGeral(const QString &modelo, QLineEdit *codigo, QLabel *nome);

// A code looked up in its register: the name (a label or an edit, none for a
// code alone) emptied first, then, unless the code is empty or `modelo` is
// none or not registered, the code typed in `codigo` found in the model
// dataset `modelo` (its CODIGO and NOME, then `campos` into `extras`) under
// the condition `restricao` with its `parametros` when one is given.
void ProcuraCodigo(const QString &modelo, QLineEdit *codigo, QWidget *nome, const QString &restricao = QString(),
                   const QList<QPair<QString, QVariant>> &parametros = {}, const QStringList &campos = {},
                   const QList<QWidget *> &extras = {});
