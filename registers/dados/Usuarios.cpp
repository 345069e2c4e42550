/*
 * Creates users and copies or replaces their shortcuts and grid layouts, with plain statements on
 * usuario, atalho and dbgrid_pos. Code and row are separate steps: the code from the first
 * function is passed to the insert, then to the copies.
 */
#include "registers/dados/Usuarios.h"

#include "frame/db/Sql.h"

namespace {
constexpr int kTimeout = 60;
}

int Usuario_ProximoCodigo()
{
    // Draws from the counter until a code has no row. If it gives 1 and user 1 exists, that number
    // is spent and the next one is tried.
    for (;;) {
        const int codigo = SQL_PegaNumero(QStringLiteral("USUARIO"));
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT codigo FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                         &q, kTimeout) == 0)
            return codigo;
    }
}

void Usuario_Inclui(int codigo, const QString &nome)
{
    SQL_Executa(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (:c, :n)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}}, true, kTimeout);
}

void Usuario_CopiaAtalhos(int codigo, int origem)
{
    // The old rows go first so that none is doubled. The two users must differ: with the same code
    // this would empty the source before the copy.
    SQL_Executa(QStringLiteral("DELETE FROM atalho WHERE coduser = :u"), {{QStringLiteral("u"), codigo}}, false, kTimeout);
    SQL_Executa(QStringLiteral("INSERT INTO atalho (comando, rotulo, coduser) "
                               "SELECT comando, rotulo, :u FROM atalho WHERE coduser = :o"),
                {{QStringLiteral("u"), codigo}, {QStringLiteral("o"), origem}}, true, kTimeout);
}

void Usuario_CopiaLayoutsGrade(int codigo, int origem)
{
    SQL_Executa(QStringLiteral("DELETE FROM dbgrid_pos WHERE coduser = :u"), {{QStringLiteral("u"), codigo}}, true, kTimeout);
    SQL_Executa(QStringLiteral("INSERT INTO dbgrid_pos (id, fieldname, width, ind, coduser) "
                               "SELECT id, fieldname, width, ind, :u FROM dbgrid_pos WHERE coduser = :o"),
                {{QStringLiteral("u"), codigo}, {QStringLiteral("o"), origem}}, true, kTimeout);
}

QList<QPair<QString, QString>> Usuario_Atalhos(int usuario)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT comando, rotulo FROM atalho WHERE coduser = :u"), {{QStringLiteral("u"), usuario}}, &q,
                 kTimeout);
    QList<QPair<QString, QString>> atalhos;
    // Reads on from where the query opens, without First(). No order is asked for, so callers
    // should not rely on one.
    for (; !q.Eof(); q.Next())
        atalhos.append({q.FieldByName(QStringLiteral("comando")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("rotulo")).AsString().trimmed()});
    return atalhos;
}

void Usuario_GravaAtalhos(int usuario, const QList<QPair<QString, QString>> &atalhos)
{
    SQL_Executa(QStringLiteral("DELETE FROM atalho WHERE coduser = :u"), {{QStringLiteral("u"), usuario}});
    // Rows are inserted in list order; an empty list leaves the user without shortcuts.
    for (const auto &a : atalhos)
        SQL_Executa(QStringLiteral("INSERT INTO atalho (comando, rotulo, coduser) VALUES (:c, :r, :u)"),
                    {{QStringLiteral("c"), a.first}, {QStringLiteral("r"), a.second.left(100)}, {QStringLiteral("u"), usuario}});
}
