// Builders the finance report dialogs share: the period edits, a code with
// its name looked up ("0" = "Geral"), the branch switch button, and the
// species list with its application choice.
#pragma once

#include "frame/forms/ControlesFwd.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QListWidget;
class TFormPadrao;

namespace relatfinanc {

// Refuses a start after the end with "Data inicial não pode ser maior que final.".
void ChecaPeriodo(const TEditDate *d1, const TEditDate *d2);
// The code edit and its name label (`tamanho` digits).
QHBoxLayout *CodigoComNome(QWidget *pai, QLineEdit *&codigo, const char *nomeCodigo, QLabel *&nome, const char *nomeRotulo,
                           int tamanho = 6);
// Looks the typed code up in the model dataset `modelo` (its field CODIGO
// and NOME), under the restriction given: "0" shows "Geral", a blank code
// clears the name.
void ProcuraCodigo(const QString &modelo, QLineEdit *codigo, QLabel *nome, const QString &restricao = QString());
// Persons that have documents in `tabela` ("receber" or "pagar").
QString RestricaoComDocumentos(const QString &tabela);
// "Filiais" (Ctrl+L): the main window's branch switch, then the caption.
QPushButton *BotaoFiliais(TFormPadrao *form, QWidget *pai);

// The species list of the listings: a code typed and "Incluir", "Apagar"
// the current row, "Limpar" all, and whether they are included in or left
// out of the report.
class TPainelEspecies : public QWidget
{
    Q_OBJECT
public:
    explicit TPainelEspecies(QWidget *pai);

    void btnIncluirClick();
    void btnApagarClick();
    void btnLimparClick();
    // Empties the list and disables its controls (the discounted listing).
    void SetAtivo(bool ativo);

    QStringList Especies() const;
    bool Exclui() const;
    // " - Espécie(s)" [" (Não Incluso)"] ": " and the quoted list; empty
    // without species.
    QString TextoTitulo() const;

    QLineEdit *edtEspecie;
    QPushButton *btnIncluir, *btnApagar, *btnLimpar;
    QListWidget *lstEspecies;
    QComboBox *boxAplicacao;
};

}  // namespace relatfinanc
