// What the two sales performance screens share (the period analysis and the
// year month by month): the filter controls, the top panel locked while a
// result is shown and unlocked by closing the result before the screen, the
// filter data read on the first showing and kept at each search, the branch
// switch, the two result queries and the export's file name.
#pragma once

#include "sales/analises/FiltroAnaliseTela.h"
#include "sales/documento/DesempenhoVendas.h"

#include "frame/dataforms/PosicaoCamposGrid.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormPadrao.h"
#include "frame/forms/ControlesTela.h"

class TFormDesempenhoTela : public TFormPadrao, public TFiltroDesempenhoTela
{
    Q_OBJECT
public:
    // Back to the top panel: the result closed.
    virtual void novo() = 0;
    // The search of the parameters kept, shown in the result.
    virtual void ConsultaNova() = 0;
    // The branch switch of the main window; a result shown is searched again.
    void btnFilialClick();

    bool EmResultado() const { return resultado_; }

    QPushButton *btnPesquisar = nullptr, *btnFilial = nullptr, *btnExportar = nullptr;
    QFrame *pnlTop = nullptr;
    TQuery tQry1, tQry2;

protected:
    explicit TFormDesempenhoTela(QWidget *parent);

    void FormShow() override;
    bool FormCloseQuery() override;
    // Where the screen opens and where a new search starts.
    virtual QWidget *primeiroCampo() const = 0;

    // The top panel ("pnlTop") on the screen.
    QFrame *criaPainelTopo();
    // A button named `nome`.
    static QPushButton *criaBotao(QWidget *pai, const char *nome, const QString &texto);
    // Searches `p`: the result shown, the top panel locked, the filter data kept.
    void pesquisa(const ParametrosDesempenho &p);
    // The export's file: `arquivo`, or the one the user picks; empty when none.
    QString arquivoExportacao(const QString &arquivo);

    ParametrosDesempenho par_;
    QString ordem_;
    bool resultado_ = false;
    tPosicaoCamposGrid pos1_, pos2_;

private:
    bool ativado_ = false;
};
