/*
 * Edits the colour conditions of one table in a grid and writes them back as a set. Choosing a
 * table runs boxTabelaClick, which fills the field lists and loads the saved rows; btnOKClick adds
 * a row to the grid alone, and processaF7 replaces what is stored with what the grid holds. The
 * grid is thus the working copy between loading and saving. The items of boxCondicao serve twice,
 * as suggestions while typing and as the list of field names that processaF7 checks conditions
 * against.
 */
#include "registers/pessoas/UnitSuporteConfCorReg.h"

#include "registers/dados/Pessoas.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/dataforms/ConfCor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFormSuporteConfCorReg::TFormSuporteConfCorReg(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Configuração de Cores nos Registros de Consulta"));
    DesativaEncerramentoDatabaseEmErro();
    auto *g = new QGridLayout(pnlCampos());
    auto combo = [this](const char *nome, bool editavel) {
        auto *c = NovoControle<QComboBox>(this, nome);
        c->setEditable(editavel);
        return c;
    };
    boxTabela = combo("boxTabela", false);
    boxCampo = combo("boxCampo", false);
    boxOperador = combo("boxOperador", false);
    boxOperador->addItems({QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                           QStringLiteral(">="), QStringLiteral("!=")});
    boxCondicao = combo("boxCondicao", true);
    boxCor = combo("boxCor", false);
    boxCor->addItems(CoresConfCor());
    btnOK = new QPushButton(QStringLiteral("Incluir"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // The order of the pairs is the order on screen: the label goes in row 0 and its control in
    // row 1 of the same column.
    const QList<QPair<QString, QWidget *>> campos = {
        {QStringLiteral("Tabela:"), boxTabela},     {QStringLiteral("Campo:"), boxCampo},
        {QStringLiteral("Operador:"), boxOperador}, {QStringLiteral("Condição:"), boxCondicao},
        {QStringLiteral("Cor:"), boxCor}};
    int col = 0;
    for (const auto &c : campos) {
        g->addWidget(new QLabel(c.first, this), 0, col);
        g->addWidget(c.second, 1, col++);
    }
    // After the five pairs col is 5, so the button stands right of the colour list.
    g->addWidget(btnOK, 1, col);
    grid()->SetColunas({QStringLiteral("Campo"), QStringLiteral("Operador"), QStringLiteral("Condição"), QStringLiteral("Cor")});
    grid()->ExpandirColuna(2);
    // activated fires on the user's choice and not on setCurrentIndex, which is why novo() calls
    // boxTabelaClick() itself.
    connect(boxTabela, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { boxTabelaClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
}

QString TFormSuporteConfCorReg::TabelaEscolhida() const { return boxTabela->currentText().trimmed().toUpper(); }

void TFormSuporteConfCorReg::FormShow()
{
    // An empty grid is a valid state to save here: it is how the last condition of a table gets
    // removed.
    SetSalvarComGridVazio();
    TQuery q;
    q.SetSQL(Dados().dialeto().sqlTabelas());
    q.Open();
    QStringList tabelas;
    // Names are put in upper case before sorting, so the list order does not depend on the case
    // the database reports.
    for (q.First(); !q.Eof(); q.Next())
        tabelas << q.Fields(0).AsString().trimmed().toUpper();
    tabelas.sort();
    boxTabela->clear();
    boxTabela->addItems(tabelas);
    TFormRegLancto::FormShow();
}

// With index -1 the chosen table is empty, so boxTabelaClick() clears the grid and the field lists
// and returns before any query.
void TFormSuporteConfCorReg::novo()
{
    TFormRegLancto::novo();
    boxTabela->setCurrentIndex(-1);
    boxCampo->clear();
    boxCondicao->clear();
    boxTabelaClick();
}

// Rebuilds the grid from the database, so rows added for the former table and not yet saved are
// dropped.
void TFormSuporteConfCorReg::boxTabelaClick()
{
    grid()->Limpar();
    boxCampo->clear();
    boxCondicao->clear();
    const QString tabela = TabelaEscolhida();
    if (tabela.isEmpty())
        return;
    QStringList campos = Dados().ColunasDe(tabela);
    campos.sort();
    boxCampo->addItems(campos);
    boxCondicao->addItems(campos);
    // Adding items to an empty combo box selects the first one. This puts the condition back to
    // blank, while boxCampo keeps its first field selected.
    boxCondicao->setCurrentIndex(-1);
    SQL_CarregaConfCor(tabela, true);
    TQuery q;
    // TabelaEscolhida() is in upper case, hence the UPPER on the column side.
    q.SetSQL(QStringLiteral("SELECT campo, operador, condicao, cor FROM confcor WHERE UPPER(tabela) = :t"));
    q.Param(QStringLiteral("t"), tabela);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        grid()->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                           q.Fields(3).AsString().trimmed()});
}

void TFormSuporteConfCorReg::btnOKClick()
{
    const QString campo = boxCampo->currentText().trimmed().toUpper();
    const QString operador = boxOperador->currentText().trimmed();
    const QString condicao = boxCondicao->currentText().trimmed();
    // The colour is left out of the comparison: the same field, operator and condition with
    // another colour counts as a duplicate. Aviso must not return here, or the row would be added
    // anyway.
    if (grid()->Locates({0, 1, 2}, {campo, operador, condicao}))
        Aviso(QStringLiteral("Condição já informada."));
    grid()->Adicionar({campo, operador, condicao, boxCor->currentText()});
}

// Clears the table's conditions and then inserts the grid's rows one by one, so rows deleted from
// the grid need no handling of their own.
void TFormSuporteConfCorReg::processaF7()
{
    const QString tabela = TabelaEscolhida();
    ConfCor_Limpa(tabela);
    QStringList campos;
    for (int i = 0; i < boxCondicao->count(); ++i)
        campos << boxCondicao->itemText(i).toUpper();
    // Row 0 holds the column titles; data starts at row 1.
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const QString campo = grid()->Cells(0, l).trimmed();
        const QString operador = grid()->Cells(1, l).trimmed();
        const QString condicao = grid()->Cells(2, l).trimmed();
        const QString cor = grid()->Cells(3, l).trimmed();
        // A row without field, operator and condition is a blank line of the grid and is skipped,
        // even if it has a colour.
        if (campo.isEmpty() && operador.isEmpty() && condicao.isEmpty())
            continue;
        bool ehCampo = false;
        for (const QString &c : campos)
            if (c.startsWith(condicao.toUpper())) {
                ehCampo = true;
                break;
            }
        // The quote may be the first or the second character. The size test comes first because
        // at(1) needs at least two characters.
        const bool constante = condicao.startsWith(u'"') || (condicao.size() > 1 && condicao.at(1) == u'"');
        // An empty condition is accepted as it stands; a filled one must be a quoted constant or
        // match the field list. For a bare 10 the message suggests "10". The three texts go into
        // one arg() call, so a % typed in a condition is not taken for a placeholder.
        if (!condicao.isEmpty() && !constante && !ehCampo)
            Aviso(QStringLiteral("Condição inválida: %1 %2 %3.\nSe quiser fazer referência a valor constante, informe o "
                                 "valor entre aspas.\nExemplo:  %1 %2 \"%3\".")
                      .arg(campo, operador, condicao));
        ConfCor_IncluiCondicao(tabela, operador, campo, condicao, cor);
    }
    SQL_CarregaConfCor(tabela, true);
}
