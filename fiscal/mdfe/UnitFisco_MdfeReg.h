// "MDF-e": one road cargo manifest typed in: series, date, unloading state,
// the branch's authorised notes of the load (by number or by load list),
// typed keys of other issuers per unloading city, vehicle, drivers, loading
// cities, states crossed, totals and the two texts. F7 saves it; building
// and sending are the consult's.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_MdfeReg : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna { ColNumero, ColChave, ColValor, ColPeso, ColUF, ColCidade, ColCodNF, ColCodCidade };

    explicit TFormFisco_MdfeReg(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtCodigoExit();
    void btnPesquisarClick();
    void GridNFePorNumero(const QString &numero);
    void GridRomaneioPorCodigo(const QString &codigo);
    void GridChaveManual(const QString &chave);
    void qtZerarValores();
    void qtNfeValor(int delta);
    void qtValorTotal(Currency delta);
    void qtPesoBruto(Currency delta);
    void edtValorTotalExit();
    void edtPesoTotalExit();
    void edtCodVeiculoExit();
    void Button1Click();        // add driver
    void SpeedButton2Click();   // remove driver
    void Button2Click();        // add loading city
    void SpeedButton4Click();   // remove loading city
    void Button3Click();        // add state crossed
    void SpeedButton6Click();   // remove state crossed
    void lblHelpUfPercursoClick();
    void btnCidadeDescarregamentoClick();
    void btnF3Click() override;

    // The typed keys of one unloading city (the dialog), replaceable in tests.
    using DialogoChaves = std::function<QStringList(const QString &uf, const QString &cidade, int codCidade)>;
    static void SetDialogoChaves(DialogoChaves f);

    QComboBox *boxFiltro, *edtUFDescarregamento, *edtUFPercurso;
    QLineEdit *edtCodigo, *edtSerie, *edtNumero, *edtCodVeiculo, *edtCodCondutor, *edtCodCidadeCarregamento,
        *edtCodCidadeDescarregamento;
    QLabel *lblCodigo, *lblVeiculo, *lblProprietario;
    QCheckBox *chkNaoProprietario;
    TEditDate *edtDtEmissao;
    TEditNum *edtQtNFe, *edtValorTotal, *edtPesoTotal;
    QPlainTextEdit *edtObsContribuinte, *edtObsFisco;
    QPushButton *btnPesquisar;
    tGrade *gridCondutores, *gridCarregamento, *gridDescarregamento, *gridPercurso;

protected:
    void FormShow() override;
    void processaF7() override;
    void novo() override;

private:
    void carrega(int codigo);
    void adicionaNota(const class TDataSet &q, int casasPeso);
    int cidadeDoCodigo(const QString &texto, const QString &uf, QString &nome, QString &ufCidade) const;
    bool temChaveManual() const;

    Currency valor_, peso_;
    int qtNf_ = 0;
    int cidadesDescarregamento_ = 0;
    bool chaveManual_ = false;
    bool naoProprietario_ = false;
    QString pesquisa_;
};

// "Inclusão de Chave Manual": the keys of other issuers for one unloading
// city, each checked for 44 digits and its check digit.
class TFormMdfeChaveManual : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormMdfeChaveManual(QWidget *parent = nullptr);
    void btnIncluirClick();
    void btnF3Click();
    static bool ValidarChaveNFe(const QString &chave);
    bool Confirmado() const { return confirmado_; }
    QStringList Chaves() const;

    QLabel *lblUfChave, *lblNomeCidade, *lblCodCidade;
    QLineEdit *edtChave;
    tGrade *gridChaveExterno;

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};
