#include "frame/app/Acoes.h"

#include <algorithm>

RegistroAcoes &RegistroAcoes::instancia()
{
    static RegistroAcoes r;
    return r;
}

void RegistroAcoes::registra(const AcaoMenu &acao)
{
    for (auto &a : acoes_) {
        if (a.nome.compare(acao.nome, Qt::CaseInsensitive) == 0) { a = acao; return; }
    }
    acoes_.append(acao);
}

void RegistraAcao(const QString &nome, const QString &caption, const QString &pai, int ordem, std::function<void()> executa)
{
    RegistroAcoes &r = RegistroAcoes::instancia();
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

const AcaoMenu *RegistroAcoes::busca(const QString &nome) const
{
    for (const auto &a : acoes_)
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

QList<const AcaoMenu *> RegistroAcoes::filhos(const QString &pai) const
{
    QList<const AcaoMenu *> l;
    for (const auto &a : acoes_)
        if (a.pai.compare(pai, Qt::CaseInsensitive) == 0) l.append(&a);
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
