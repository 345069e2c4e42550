/*
 * Keeps the process-wide list of named menu actions and derives from it the menu levels, the
 * rights tree, the menu paths and the denial test. The tree exists only through the parent name in
 * each entry, so an action may be registered before its parent. A second list maps further names
 * to action names; busca resolves both, and executing, denying and path building all go through
 * it.
 */
#include "frame/app/Acoes.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QRegularExpression>

#include <algorithm>

RegistroAcoes &RegistroAcoes::instancia()
{
    static RegistroAcoes r;
    return r;
}

void RegistroAcoes::registra(const AcaoMenu &acao)
{
    // A replacement takes the old entry's place in the list, so it keeps its registration position
    // among equals. Pointers from busca and filhos lead into this list, and a registration can
    // move the entries: keep none across one.
    for (auto &a : acoes_) {
        if (a.nome.compare(acao.nome, Qt::CaseInsensitive) == 0) { a = acao; return; }
    }
    acoes_.append(acao);
}

void RegistraAcao(const QString &nome, const QString &caption, const QString &pai, int ordem, std::function<void()> executa)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
    // busca also knows further names, so a menu without a handler is dropped too when its name is
    // a further name of a registered action.
    if (!executa && r.busca(nome))
        return;
    AcaoMenu a;
    a.nome = nome;
    a.caption = caption;
    a.pai = pai;
    a.ordem = ordem;
    a.executa = std::move(executa);
    r.registra(a);
}

void RegistraAcaoForaDoMenu(const QString &nome, const QString &caption, std::function<void()> executa)
{
    AcaoMenu a;
    a.nome = nome;
    a.caption = caption;
    a.executa = std::move(executa);
    a.foraDoMenu = true;
    RegistroAcoes::instancia().registra(a);
}

const AcaoMenu *RegistroAcoes::busca(const QString &nome) const
{
    // An action's own name wins over a further name of another; a further name whose action is not
    // registered is passed over.
    for (const auto &a : acoes_)
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) return &a;
    const QString n = nome.trimmed();
    for (const auto &o : outrosNomes_) {
        if (o.first.compare(n, Qt::CaseInsensitive) != 0) continue;
        for (const auto &a : acoes_)
            if (a.nome.compare(o.second, Qt::CaseInsensitive) == 0) return &a;
    }
    return nullptr;
}

void RegistroAcoes::registraOutroNome(const QString &nome, const QString &outro)
{
    const QString o = outro.trimmed();
    if (o.isEmpty() || o.compare(nome, Qt::CaseInsensitive) == 0) return;
    // A further name leads to one action: registering it again moves it to the new one.
    for (auto &p : outrosNomes_) {
        if (p.first.compare(o, Qt::CaseInsensitive) == 0) { p.second = nome; return; }
    }
    outrosNomes_.append({o, nome});
}

QStringList RegistroAcoes::outrosNomes(const QString &nome) const
{
    QStringList l;
    for (const auto &o : outrosNomes_)
        if (o.second.compare(nome, Qt::CaseInsensitive) == 0) l.append(o.first);
    return l;
}

void RegistraOutroNome(const QString &nome, const QString &outro)
{
    RegistroAcoes::instancia().registraOutroNome(nome, outro);
}

bool AcaoNegada(const QString &direitos, const QString &nome)
{
    // The name as given is tested before the lookup, so a right can also deny an action that is
    // not registered.
    if (DireitoNegado(direitos, nome)) return true;
    const RegistroAcoes &r = RegistroAcoes::instancia();
    const AcaoMenu *a = r.busca(nome);
    if (!a) return false;
    if (DireitoNegado(direitos, a->nome)) return true;
    for (const QString &o : r.outrosNomes(a->nome))
        if (DireitoNegado(direitos, o)) return true;
    return false;
}

QList<const AcaoMenu *> RegistroAcoes::filhos(const QString &pai) const
{
    QList<const AcaoMenu *> l;
    for (const auto &a : acoes_)
        if (!a.foraDoMenu && a.pai.compare(pai, Qt::CaseInsensitive) == 0) l.append(&a);
    std::stable_sort(l.begin(), l.end(), [](const AcaoMenu *x, const AcaoMenu *y) { return x->ordem < y->ordem; });
    return l;
}

bool RegistroAcoes::executa(const QString &nome) const
{
    const AcaoMenu *a = busca(nome);
    if (!a || !a->executa) return false;
    a->executa();
    return true;
}

namespace {

void listaNivel(const QString &pai, int nivel, QList<ItemArvoreDireitos> &out)
{
    if (nivel > 2) return;
    for (const AcaoMenu *a : RegistroAcoes::instancia().filhos(pai)) {
        if (a->tag == 99) continue;
        QString texto = a->caption;
        texto.remove(QLatin1Char('&'));
        // Appending before descending puts a menu directly ahead of its children.
        out.append({QString(nivel * 4, QLatin1Char(' ')) + texto, a->nome, nivel});
        listaNivel(a->nome, nivel + 1, out);
    }
}

} // namespace

QList<ItemArvoreDireitos> ArvoreDeDireitos()
{
    QList<ItemArvoreDireitos> out;
    listaNivel(QString(), 0, out);
    return out;
}

QString CaminhoDoMenu(const QString &nome)
{
    QStringList partes;
    const RegistroAcoes &r = RegistroAcoes::instancia();
    const AcaoMenu *a = r.busca(nome);
    // Climbs from the action to the top, putting each caption in front. The limit of ten steps
    // ends the climb when parent names form a loop.
    for (int guarda = 0; a && guarda < 10; ++guarda) {
        partes.prepend(QString(a->caption).remove(u'&').trimmed());
        a = a->pai.isEmpty() ? nullptr : r.busca(a->pai);
    }
    return partes.join(QStringLiteral(" > "));
}

void ExigeCadastro(const QString &tabela, const QString &nenhum, const QString &acao)
{
    // The name goes into the SQL text as it is, so only a plain identifier gets there; anything
    // else returns without a query or a message.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nomeSimples.match(tabela).hasMatch())
        return;
    TQuery q;
    if (SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT 1 FROM %1").arg(tabela), 1), &q) > 0)
        return;
    const QString caminho = CaminhoDoMenu(acao);
    Aviso(nenhum + u'\n' +
          (caminho.isEmpty() ? QStringLiteral("O cadastro ainda não está disponível no menu.")
                             : QStringLiteral("Cadastre em %1 e tente novamente.").arg(caminho)));
}

