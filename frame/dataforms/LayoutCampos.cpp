#include "frame/dataforms/LayoutCampos.h"

#include "frame/db/SessaoSql.h"
#include "frame/db/Sql.h"

namespace {

// The dataset itself remembers the statement it last applied the layout
// for, in a display-property slot no field can be named after: the memory
// dies with the dataset, so a new screen whose query happens to sit at the
// same address still gets its layout.
const QString marcaLayout = QStringLiteral("#LAYOUT_CAMPOS");

} // namespace

void SQL_AplicaLayoutCampos(TDataSet &ds, const QString &tabela)
{
    if (!ds.Active())
        return;
    QString id = tabela.trimmed();
    auto *tab = dynamic_cast<TTabela *>(&ds);
    if (id.isEmpty())
        id = tab ? tab->Tabela : ds.Name;
    id = id.trimmed().toUpper();
    if (id.isEmpty())
        return;

    const auto *qry = dynamic_cast<TQuery *>(&ds);
    const QString comando = id + u'\n' + (qry ? qry->SQL() : QString());
    PropriedadesCampo &marca = ds.Propriedades(marcaLayout);
    if (marca.displayFormat == comando)
        return;

    TDados &d = Dados();
    const QStringList colunas = d.ColunasDe(QStringLiteral("fieldscon"));
    if (!colunas.contains(QStringLiteral("CODUSER"))) {
        // no saved layouts (or none kept per user yet)
        marca.displayFormat = comando;
        return;
    }
    const bool temLargura = colunas.contains(QStringLiteral("LARGURA"));
    TQuery q(&d);
    q.SetSQL(QStringLiteral("SELECT campo, indice%1 FROM fieldscon WHERE UPPER(tabela) = :tabela AND coduser = :usuario "
                            "ORDER BY indice")
                 .arg(temLargura ? QStringLiteral(", largura") : QString()));
    q.Param(QStringLiteral("tabela"), id);
    q.Param(QStringLiteral("usuario"), UsuarioSql());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TField *f = ds.FindField(q.Fields(0).AsString().trimmed());
        if (!f)
            continue;
        f->SetVisible(true);
        if (temLargura && q.Fields(2).AsInteger() > 0)
            f->SetDisplayWidth(q.Fields(2).AsInteger());
    }
    marca.displayFormat = comando;
}
