// TformConfAtalhos ("Configuração da Barra de Atalhos"): the user picks the
// menu functions of the main window's shortcut bar and may give them own
// captions; the choice is kept per user in table `atalho`.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <QList>
#include <QPointer>

class QScrollArea;

class TformConfAtalhos : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TformConfAtalhos(QWidget *parent = nullptr);

    void monta();
    void btnRenameClick();
    void btnExecClick();
    void JvXPButton1Click();
    void btnOKClick();
    void btnFecharClick() { close(); }
    // Gives the check box the input (mouse over, click, focus).
    void CheckBox1MouseEnter(QCheckBox *caixa);

    // The function check boxes, in the order of the list.
    QList<QCheckBox *> Caixas() const { return caixas_; }
    QCheckBox *Caixa(const QString &comando) const;

    QPushButton *btnRename = nullptr;
    QPushButton *btnExec = nullptr;
    QPushButton *JvXPButton1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaNivel(const QString &pai, int x, int &y);
    QLabel *montaLbl(const QString &caption, int x, int y);
    QCheckBox *montaCheck(const QString &nome, const QString &caption, int x, int y);

    QWidget *lista_ = nullptr;
    QScrollArea *rolagem_ = nullptr;
    QList<QCheckBox *> caixas_;
    QPointer<QCheckBox> atual_;
};
