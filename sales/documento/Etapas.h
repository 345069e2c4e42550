// One operation, one transaction, the failing step named. EmEtapas runs `f`
// inside a transaction (joining the caller's) and hands it an Etapas, which
// `f` calls with the name of each step as it begins. A refusal (EAbort, its
// message already shown) rolls back and passes through; any other failure
// rolls the whole operation back and is raised again as EEtapaFalhou:
// "<operation> não foi concluída.\nEtapa: <step>.\n" and the reason.
// It is the frame's EmTransacao (frame/db/EmTransacao.h) for an operation
// whose caller is told the step, instead of the generic message shown.
#pragma once

#include "frame/db/SqlErro.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

class EEtapaFalhou : public ESqlErro
{
public:
    EEtapaFalhou(const QString &texto, const QString &etapa, const QString &sql, const QString &erroBanco)
        : ESqlErro(texto, sql, erroBanco), etapa_(etapa) {}
    const QString &etapa() const { return etapa_; }

private:
    QString etapa_;
};

class Etapas
{
public:
    explicit Etapas(QString operacao) : operacao_(std::move(operacao)) {}
    void operator()(const QString &etapa) { etapa_ = etapa; }
    const QString &etapa() const { return etapa_; }
    // The failure `e` of the current step, as raised to the caller.
    [[noreturn]] void falhou(const std::exception &e) const;

private:
    QString operacao_;
    QString etapa_;
};

template <class F> auto EmEtapas(const QString &operacao, F &&f) -> std::invoke_result_t<F, Etapas &>
{
    Etapas etapas(operacao);
    TransacaoSql t;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F, Etapas &>>) {
            std::forward<F>(f)(etapas);
            t.Confirma();
        } else {
            auto r = std::forward<F>(f)(etapas);
            t.Confirma();
            return r;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const EEtapaFalhou &) {
        // a step of an operation inside this one: already named
        throw;
    } catch (const std::exception &e) {
        t.Cancela();
        etapas.falhou(e);
    }
}
