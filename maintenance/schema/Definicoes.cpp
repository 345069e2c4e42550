/*
 * Resolves a table name to its definition through a hash built once, on the first call, from the
 * three lists.
 */
#include "maintenance/schema/Definicoes.h"

#include <QHash>

namespace esquema {

const Tabela *tabelaPorNome(const QString &nome)
{
    static const QHash<QString, const Tabela *> indice = [] {
        QHash<QString, const Tabela *> h;
        // insert replaces, so a name in two lists yields the later list's table.
        for (const auto *lista : {&tabelasGerais(), &tabelasNovas(), &tabelasBase()})
            for (const auto &t : *lista)
                h.insert(QString::fromLatin1(t.nome).toUpper(), &t);
        return h;
    }();
    // " cliente " finds CLIENTE; an unknown name gives nullptr.
    return indice.value(nome.trimmed().toUpper(), nullptr);
}

}  // namespace esquema
