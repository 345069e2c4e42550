// "Sincronização da Base de Dados": the replication form, from which the
// origin exports its registers and a branch imports them. The work itself is
// in maintenance/replication/.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormIntegraCad : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormIntegraCad(QWidget *parent = nullptr);

    void boxOpClick();
    void boxEstoqueClick();
    void boxGravClick();
    bool Exportacao() const;

    QComboBox *boxOp, *boxGrav;
    QCheckBox *boxPessoas, *boxVendores, *boxEstoque, *boxUsuario, *boxTintometrico;
    QFrame *shapeTintometrico;
    TEditDate *edtDt1, *edtDt2;
    QLabel *lblData, *lblLocal, *lblChave;
    QLineEdit *edtLocal;
    // "9.5/" and the build flag of this database, read at the show.
    QString indicador;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};
