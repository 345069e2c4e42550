// "Clientes Adimplentes": the customers who paid every receivable due in a
// period within the grace days, and the drill-down of one customer's
// documents paid on time ("Documentos Quitados").
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"

#include <QDate>

// The statement of the list (one row per customer) or, with `cliente` > 0,
// of that customer's settled documents; `filtro` 0 none, 1 salesman, 2 route.
QString SqlAdimplentes(const QDate &inicio, const QDate &fim, int filtro, int codigo, int carencia, int cliente,
                       QList<QPair<QString, QVariant>> &params);
// The grace days of the setting RECCARENCIA read from the settings file, digits only.
int CarenciaAdimplentes();

class TFormVndRelatAdimplentes : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndRelatAdimplentes(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnQuitadosClick();
    void edtCodigoExit();
    QString TituloRelatorio() const;

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *cbxFiltro = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLabel *lblNome = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnQuitados = nullptr;

protected:
    void tQryAfterOpen() override;
};
