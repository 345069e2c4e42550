// One operation, one transaction: the guard begins on construction (on the
// current data module, or the one given), Confirma() commits, and leaving the
// scope any other way (an exception, an early return) rolls back. Guards
// nest as the module's transactions do: an inner one joins the open
// transaction, or with Aninhamento::PontoDeSalvamento holds a savepoint that
// rolls back alone.
#pragma once

#include "frame/db/Dados.h"

class TransacaoSql
{
public:
    using Aninhamento = TDados::Aninhamento;

    explicit TransacaoSql(Aninhamento aninhamento = Aninhamento::Junta);
    explicit TransacaoSql(TDados &dados, Aninhamento aninhamento = Aninhamento::Junta);
    ~TransacaoSql();
    TransacaoSql(const TransacaoSql &) = delete;
    TransacaoSql &operator=(const TransacaoSql &) = delete;

    // Commits this level (the outermost one commits the transaction).
    void Confirma();
    // Rolls back now (a joined level undoes the whole transaction); with
    // `mostra`, "Falha no processamento da transação atual.". Never throws.
    void Cancela(bool mostra = false);
    bool Aberta() const { return aberta_; }

private:
    TDados *dados_;
    bool aberta_ = false;
};
