// "Processos Auxiliares (DAV)": the branch's DAVs of a period, and where
// their life goes on: new (F5), view (F6), replicate or edit (F7), emit,
// position by hand, cancel with a supervisor's release, the DAV's delivery,
// the listing and the cost comparison reports.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <QPair>
#include <QVariant>
#include <functional>

// The delivery register in definition mode, opened for the DAV's last
// delivery (`entrega` above 0) or for a new delivery of the DAV. The
// deliveries' library installs it; until then the action says "Função
// indisponível neste momento.".
using AberturaEntregaDav = std::function<void(int entrega, int dav)>;
void SetAberturaEntregaDav(AberturaEntregaDav abre);

class TFormDavCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormDavCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void boxFiltroClick();
    void edtCodFiltroExit();
    void btnF5Click();
    void btnF6Click();
    void btnF7Click();
    void btnEmitClick();
    void btnCtrlEClick();
    void btnSituacaoClick();
    void SetPosicao(const QString &posicao);
    void btnCancelarClick();
    void btnRelatdeCustosClick();
    void btnPrintClick();

    // The listing report's title as printed.
    QString TituloListagem() const;
    int IndiceVendedor() const { return idxVendedor_; }
    int IndiceRepresentante() const { return idxRepresentante_; }
    QString TotalTexto() const;

    TEditDate *edtData1, *edtData2;
    QComboBox *cbxPosicao, *boxFiltro;
    QLabel *lblCodFiltro, *lblNomeFiltro, *lblTotal;
    QLineEdit *edtCodFiltro;
    TEditNum *edtValor1, *edtValor2;
    QPushButton *btnPesquisar, *btnF7, *btnEmit, *btnCtrlE, *btnSituacao, *btnCancelar, *btnRelatdeCustos;
    QMenu *popupSituacao;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
    void novo() override;

private:
    QVariant campoSelecionado(const char *campo) const;
    bool editaEmitido() const;

    int idxVendedor_ = -1;
    int idxRepresentante_ = -1;
    QString sql_;
    QList<QPair<QString, QVariant>> params_;
};
