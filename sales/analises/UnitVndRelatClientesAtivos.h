// "Clientes Ativos": the customers ranked by what they bought in a period,
// with the detail of the selected one in the right-hand grid (his sales,
// his items, his demand and the demand of every active customer), the
// prints of both grids and the person listing of the ranked customers. The
// rules and the SQL are in ClientesAtivos.h.
#pragma once

#include "sales/documento/ClientesAtivos.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatClientesAtivos : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndRelatClientesAtivos(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtCodFiltroExit();
    // A time edit left: the text read as a time and written back; false
    // (with the message) when it cannot be read.
    bool horaExit(QLineEdit *edt);
    void btnPesquisarClick();
    void btnListPessoaClick();
    void btnFecharClick();
    // The detail views.
    void mExibirVendas1Click() { exibe(VisaoClienteAtivo::Vendas); }
    void mExibiritens1Click() { exibe(VisaoClienteAtivo::Itens); }
    void mAnalisedeProcuraClick() { exibe(VisaoClienteAtivo::ProcuraIndividual); }
    void mAnaliseDeProcuradeGeralClick() { exibe(VisaoClienteAtivo::ProcuraGeral); }
    void dbGridDblClick();
    void btnPrintRelatClick();
    void btnVendasClick();
    // "Filial": the branch choice, and the ranking again over a result
    void btnCtrlLClick();

    VisaoClienteAtivo VisaoAtual() const { return visao_; }
    const ClientesAtivos &Tabelas() const { return tabelas_; }
    TQuery tQry2;

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtH1, *edtH2, *edtRanking, *edtCodFiltro, *edtDescricao;
    QLabel *lblCodigo, *edtNome;
    QComboBox *boxFiltro;
    QPushButton *btnPesquisar, *btnVendas, *btnPrintRelat, *btnListPessoa, *btnCtrlL;
    QMenu *popupVendas;
    class TDbGrid *DBGrid2;

protected:
    void FormShow() override;
    void novo() override;
    void tQryAfterOpen() override;

private:
    ParametrosClientesAtivos parametros() const;
    void exibe(VisaoClienteAtivo visao);

    ParametrosClientesAtivos par_;
    ClientesAtivos tabelas_;
    DetalheClienteAtivo detalhe_;
    VisaoClienteAtivo visao_ = VisaoClienteAtivo::Nenhuma;
};
