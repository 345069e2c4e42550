// The code of an analysis filter looked up in its register.
#pragma once

#include "sales/documento/DesempenhoVendas.h"

#include <QString>
#include <QStringList>
#include "frame/forms/ControlesTela.h"

class QHBoxLayout;

// Looks the typed code of filter `filtro` ("Cliente", "Grupo", ...) up in
// its register and shows the name; an empty or unknown code opens the
// register's search window, customers restricted to those the filter can
// name (customers of a sale, suppliers or makers of a product,
// representatives of an order). With `porTipoCadastro` the suppliers and
// makers offered are the persons registered as such ("F", "B").
void ProcuraFiltroAnalise(const QString &filtro, QLineEdit *codigo, QLabel *nome, bool porTipoCadastro = false);

// The row of an analysis filter after a choice in `filtro`: "Nenhum" shows
// none of it, "Descrição" its text under the caption "Descrição" + `fim`,
// any other filter its code and name under "Código" + `fim`; all emptied.
void MostraFiltroAnalise(const QComboBox *filtro, QLabel *rotulo, QLineEdit *codigo, QLabel *nome, QLineEdit *descricao,
                         const QString &fim = QStringLiteral(":"));
// The code typed for the chosen filter looked up (ProcuraFiltroAnalise,
// suppliers and makers by their kind of register) when its edit is shown
// and holds one.
void ProcuraCodigoFiltroAnalise(const QComboBox *filtro, QLineEdit *codigo, QLabel *nome);

// "NF-Compra": the finished purchase whose reference ends with the typed
// note number (six digits), the latest when several do. Its code goes into
// `chave`, its supplier's name into `nome`, and the code box keeps the
// digits of the reference from its "::" on; nothing found leaves `chave`
// and `nome` empty.
void ProcuraCompraFiltro(QLineEdit *codigo, QLabel *nome, QLineEdit *chave);

// The items sold analysis: the typed code of option `opcao` looked up in
// its register (customers restricted to the suppliers or makers of a
// product or the representatives of an order, open load lists only; the
// name of a quotation or load list is its note, of a service item its
// model). "NF-Compra" as ProcuraCompraFiltro.
void ProcuraFiltroItensVendidos(const QString &opcao, QLineEdit *codigo, QLabel *nome, QLineEdit *chave);

// The tax filters of the items sold screens: "Geral", then the ICMS
// situations, and "Geral", then the PIS/COFINS codes.
void PreencheFiltrosTributos(QComboBox *icms, QComboBox *pis);

// The filter controls of the sales performance screens: the item kind, the
// grouping, the filter with its code and name, and the four "Ignorar" boxes.
// The screen makes and places the combo boxes and labels; the code box and
// the four boxes are made here.
class TFiltroDesempenhoTela
{
public:
    // The filters offered, in the order of BoxFiltro.
    QStringList Filtros() const { return filtros_; }
    // The filter's fields shown for any filter but the first ("Nenhum"),
    // emptied at each change.
    void BoxFiltroClick();
    void edtFiltroExit();

    QComboBox *boxOp = nullptr, *boxRegItem = nullptr, *BoxFiltro = nullptr;
    QLabel *lblOp = nullptr, *lblRegItem = nullptr, *lblFiltro = nullptr, *EdtFiltroNome = nullptr;
    QLineEdit *edtFiltro = nullptr;
    QCheckBox *cboxIgnorarBonificacoes = nullptr, *cboxIgnorarDevoluc = nullptr, *cboxIgnorarVndCredito = nullptr,
              *cboxIgnorarAbertos = nullptr;

protected:
    // "Agrupamento:" and its list (boxOp) on `pai`.
    void criaAgrupamento(QWidget *pai);
    // "Registro Itens:" and its list of Geral, Itens and Serviços (boxRegItem) on `pai`.
    void criaRegistroItens(QWidget *pai);
    // The filter's list (BoxFiltro), the caption of its code (lblFiltro) and
    // the panel of its name (EdtFiltroNome) on `pai`.
    void criaFiltro(QWidget *pai);
    // The filter's code box (up to six digits) on `pai`.
    QLineEdit *criaEdtFiltro(QWidget *pai);
    // The four "Ignorar" boxes on `pai`, in a row closed by a stretch.
    QHBoxLayout *criaCaixasIgnorar(QWidget *pai);
    // Fills the grouping (`primeiroAgrupamento` first) and the filters as the
    // settings offer them, shows each control the settings allow, follows
    // the filter's changes on `tela` and shows the first filter.
    void preparaFiltros(QWidget *tela, const QString &primeiroAgrupamento, bool artigo);
    // The grouping, filter, item kind and "Ignorar" choices into `p`, as the
    // controls of `tela` stand.
    void leFiltros(ParametrosDesempenho &p, const QWidget *tela) const;

    QStringList filtros_;
};
