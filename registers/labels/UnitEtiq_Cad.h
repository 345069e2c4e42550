// The label designer: TFormEtiq_Cad, the register of the layouts (etiq_cad),
// and TFormEtiq_Componentes, the editor of one layout's components
// (etiq_comp). A layout travels between installations as a ".etq" file.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

// The source entries of the "Tabela:" list, in order.
QStringList EtiqEntradasTabela();

class TFormEtiq_Cad : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormEtiq_Cad(QWidget *parent = nullptr);

    // "Componentes", "Importar", "Exportar" of the navigator button.
    void Componentes();
    void Importar();
    void Exportar();
    // "Preencher com a consulta Padrão."
    void btnSqlPadraoClick();
    // Shows or hides the band controls for the chosen source.
    void AtualizaTabela();

    QLineEdit *edtNOME = nullptr;
    QComboBox *edtTABELA = nullptr;
    QComboBox *edtTRAT = nullptr;
    QComboBox *edtPORIENTATION = nullptr;
    TEditNum *edtQSIZEHEIGHT = nullptr;
    TEditNum *edtCABECALHO = nullptr;
    TEditNum *edtRODAPE = nullptr;
    TEditNum *edtPCOLUMNS = nullptr;
    QLineEdit *edtIMPRESSORA = nullptr;
    QCheckBox *edtSUMARIO = nullptr;
    QCheckBox *edtRELATCABEC = nullptr;
    QCheckBox *edtFLAGSQLPERSO = nullptr;
    QCheckBox *edtFLAGBLOQPREVIEW = nullptr;
    QPlainTextEdit *edtSQLPERSO = nullptr;
    QPushButton *btnComponentes = nullptr;
    QPushButton *btnSqlPadrao = nullptr;
    QList<QWidget *> controlesBanda;

protected:
    void FormShow() override;
    void ProcBeforePost() override;
};

class TFormEtiq_Componentes : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormEtiq_Componentes(QWidget *parent = nullptr);

    void btnInserirClick();
    void btnEditarClick();
    void btnApagarClick();
    void btnSalvarClick();
    void btnF2Click();
    // The current grid row (1-based) and the id being edited (0: new).
    int IdAtual() const { return idAtual_; }

    tGrade *grid = nullptr;
    QWidget *pnlEdicao = nullptr;
    QComboBox *boxComp = nullptr;
    QLineEdit *edtTop = nullptr, *edtLeft = nullptr, *edtWidth = nullptr, *edtHeight = nullptr;
    QComboBox *boxFonte = nullptr;
    QLineEdit *edtTamanho = nullptr;
    QComboBox *boxAlinhamento = nullptr;
    QComboBox *boxEstilo = nullptr;
    QLineEdit *edtComando = nullptr;
    QLabel *lblPosicao = nullptr;
    QComboBox *boxPosicao = nullptr;
    QLineEdit *edtCor = nullptr;
    QCheckBox *boxAutoStretch = nullptr;

protected:
    void FormShow() override;
    // A double click on "Cor:" opens the colour dialog.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carrega();
    void habilitaEdicao(bool editando);
    QStringList linhaDoPainel() const;

    QString tabela_;
    int idAtual_ = 0;
    int linhaEditada_ = 0;
};
