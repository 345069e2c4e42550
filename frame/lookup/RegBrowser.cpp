// TFormReg::reg_Browser lives beside SQL_Browser: the register base only
// declares it.
#include "frame/dataforms/FormReg.h"
#include "frame/lookup/Browser.h"

bool TFormReg::reg_Browser(TTabela &modelo, const QString &codigo, const QStringList &campos,
                           const QList<QWidget *> &controles, const std::function<void()> &cadastro)
{
    const EstadoDataSet estado = cliDtSet().State();
    if (estado != EstadoDataSet::Inserindo && estado != EstadoDataSet::Editando) {
        // the restriction was meant for this call: it must not reach the next one
        SQL_LimpaRestricaoConsulta();
        return false;
    }
    return SQL_Browser(modelo, codigo, campos, controles, cadastro);
}
