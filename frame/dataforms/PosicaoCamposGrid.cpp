/*
 * Stores a user's column layout as one row per visible column in dbGrid_pos and puts it back on
 * the grid. The lists campos_ and larguras_ run in parallel, and lido_ tells whether they hold
 * what was last read or written. Carregar fills and applies them, Salvar replaces both the rows
 * and the lists, and aplicando_ keeps a save from running in the middle of a load.
 */
#include "frame/dataforms/PosicaoCamposGrid.h"

#include "frame/controls/DbGrid.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

bool tPosicaoCamposGrid::Carregar()
{
    if (!grid_ || id_.isEmpty()) return false;
    // An empty result counts as read too: with SetMantemLido, a user without a layout is queried
    // once and then gets false until Salvar stores one or the id or user is set again.
    if (!lido_ || !mantem_) {
        TDados *d = DadosAtual();
        if (!d || !d->ExisteTabela(QStringLiteral("dbGrid_pos"))) return false;
        TQuery q(d);
        q.SetSQL(QStringLiteral("SELECT fieldname, width FROM dbGrid_pos WHERE id = :id AND coduser = :u ORDER BY ind"));
        q.Param(QStringLiteral("id"), id_).Param(QStringLiteral("u"), codUser_);
        q.Open();
        campos_.clear();
        larguras_.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            campos_ << q.FieldByName(QStringLiteral("fieldname")).AsString().trimmed();
            larguras_ << q.FieldByName(QStringLiteral("width")).AsInteger();
        }
        lido_ = true;
    }
    if (campos_.isEmpty()) return false;
    // the grid's moves while the layout is applied are not the user's:
    // saving them then would keep only the columns placed so far
    const QStringList campos = campos_;
    const QList<int> larguras = larguras_;
    aplicando_ = true;
    // Clears aplicando_ on every way out, also when AplicaLayout throws; otherwise Salvar would
    // stay blocked.
    struct Fim
    {
        bool &b;
        ~Fim() { b = false; }
    } fim{aplicando_};
    grid_->AplicaLayout(campos, larguras);
    return true;
}

void tPosicaoCamposGrid::Salvar()
{
    if (aplicando_) return;
    TDados *d = DadosAtual();
    if (!grid_ || !d || id_.isEmpty() || !d->ExisteTabela(QStringLiteral("dbGrid_pos")))
        return;
    const QStringList campos = grid_->CamposVisiveis();
    QList<int> larguras;
    for (const QString &c : campos) larguras << grid_->columnWidth(grid_->Coluna(c));
    // Stays false until the commit, so if a statement throws, the next Carregar reads the table
    // again.
    lido_ = false;
    TransacaoSql transacao;
    SQL_Executa(QStringLiteral("DELETE FROM dbGrid_pos WHERE id = :id AND coduser = :u"),
                {{QStringLiteral("id"), id_}, {QStringLiteral("u"), codUser_}});
    for (int i = 0; i < campos.size(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO dbGrid_pos (id, coduser, fieldname, ind, width) VALUES (:id, :u, :c, :i, :l)"),
                    {{QStringLiteral("id"), id_}, {QStringLiteral("u"), codUser_}, {QStringLiteral("c"), campos[i]},
                     {QStringLiteral("i"), i}, {QStringLiteral("l"), larguras[i]}});
    transacao.Confirma();
    campos_ = campos;
    larguras_ = larguras;
    lido_ = true;
}
