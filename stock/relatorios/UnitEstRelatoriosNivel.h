// "Inativação de Itens sem Movimento" and the stock level reports: "Relação
// do Estoque Mínimo", "Itens Zerados por Período", "Listagem de
// Movimentação Interna".
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/db/DataSet.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstInativarItensSemMovimento : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormEstInativarItensSemMovimento(QWidget *parent = nullptr);
    void boxFiltroClick();
    void edtCodFiltroExit();
    void btnOKClick();
    void btnF6Click();
    void SelecionaTodos();
    void btnPrintClick();

    static const QString Selecionado;
    // the listing
    TQuery tQry;
    TEditDate *edtDt;
    QComboBox *boxFiltro;
    QLineEdit *edtCodFiltro;
    QLabel *lblCodFiltro, *edtNomeFiltro;
    // the status line under the grid: " Registros: n." while a listing is open
    QLabel *lblStatus;

protected:
    void FormShow() override;
    void processaF7() override;
};

// The three reports share their look-ups and period checks.
class TFormEstRelatNivel : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatNivel(QWidget *parent = nullptr);
    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *boxOp = nullptr;
    QLabel *lblCodigo = nullptr, *edtNome = nullptr;
    QLineEdit *edtCodigo = nullptr;
    void boxOpClick();
    void edtCodigoExit();

protected:
    void adicionaPeriodo();
    void adicionaOpcao(const QStringList &opcoes, const QString &rotulo = QStringLiteral("Opção:"));
    // The code's label takes the option's text ("Grupo:").
    bool rotuloDoFiltro = false;
    // The register of each option (index), nullptr for none.
    QList<const char *> modelos;
    QList<const char *> restricoes;
    void verificaPeriodoECodigo();
};

class TFormEstRelatEstoqueMinimo : public TFormEstRelatNivel
{
    Q_OBJECT
public:
    explicit TFormEstRelatEstoqueMinimo(QWidget *parent = nullptr);

protected:
    void ProcessarRelat() override;
};

class TFormEstRelatEstoqueZeradoNoDia : public TFormEstRelatNivel
{
    Q_OBJECT
public:
    explicit TFormEstRelatEstoqueZeradoNoDia(QWidget *parent = nullptr);

protected:
    void ProcessarRelat() override;
};

class TFormEstRelatMovintInterna : public TFormEstRelatNivel
{
    Q_OBJECT
public:
    explicit TFormEstRelatMovintInterna(QWidget *parent = nullptr);
    void edtCodMovintExit();
    QLineEdit *edtCodMovint;
    QLabel *edtNomeMovint, *lblModo;
    QComboBox *boxAgrup;
    QCheckBox *boxPrecoCusto, *boxPrecoVenda, *boxCustoAlterado;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
