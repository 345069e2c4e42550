// Sales visit plans: the customers a salesperson is to visit on a route
// between two dates (at_visita, at_visitai). The entry screen "Visitas",
// the consult "Consulta de Visitas" with its cancel and customer removal,
// and the printed plan detail.
#pragma once

#include "sales/documento/DadosVisitas.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesTela.h"

// "A" Aberto, "F" Fechado, "C" Cancelado, "V" Visitado, "E" Efetivado,
// "T" Transferido, "P" Parcial; the text back to a letter is its first one.
QString TextoStatusVisita(const QString &letra);

FiltroVisita &FiltroVisitaAtual();

class TFormAt_VisitaLancto : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_VisitaLancto(QWidget *parent = nullptr);

    enum Coluna { cCodigo, cCliente, cDtPrevista, cDtVisitada, cStatus, cObs, cPedido };

    void edtCodRotaExit();
    void edtVendorExit();
    void edtCidadeExit();
    void edtSegtoExit();
    void edtProdutoExit();
    void cbxReceberChange();
    void edtRespExit();
    void btnIncluirClick();

    QLineEdit *edtCodigo, *edtNome, *edtCodRota, *edtVendor, *edtCidade, *edtSegto, *edtProduto, *edtCarencia, *edtResp,
        *edtPosicao;
    TEditDate *edtDtEmissao, *edtDtInicio, *edtDtFim, *edtAnaliseIni, *edtAnaliseFim, *edtDtProgramado;
    QLabel *lblNomeRota, *lblNomeVendor, *lblNomeCidade, *lblNomeSegto, *lblNomeProduto, *lblNomeResp;
    QCheckBox *chkRota, *chkVendor;
    QComboBox *cbxReceber, *cbxOpcao;

protected:
    void FormShow() override;
    void ProcAfterNovo() override;
    void procSubProcesso() override;
    void processaF7() override;

private:
    void carrega();
    bool nomePor(const QString &tabela, QLineEdit *codigo, QLabel *nome);
    // A filter field where no code means all (" Geral"): the code typed, its
    // name shown; 0 for all.
    int codigoOuGeral(const QString &tabela, QLineEdit *codigo, QLabel *nome);
};

class TFormAT_VisitaConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormAT_VisitaConsulta(QWidget *parent = nullptr);

    void cbxFiltroChange();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnCancelarClick();
    void btnExcluirClienteClick();
    void btnImprimirClick();

    TEditDate *edtData1, *edtData2;
    QComboBox *cbxPosicao, *cbxFiltro;
    QLabel *lblFiltro, *lblNome;
    QLineEdit *edtCodigo, *edtDescricao;

protected:
    void tQryAfterOpen() override;

private:
    // the last search's statement and parameters, for the customer removal
    QString sqlUltimo_;
    QList<QPair<QString, QVariant>> paramsUltimo_;
    QString montaSql(QList<QPair<QString, QVariant>> &params);
};

class TFormRelatAt_VisitaAnalitico : public TFormRelat
{
public:
    TFormRelatAt_VisitaAnalitico();
};
