// The transaction guard of one user operation: begins on construction
// (joining an open transaction as one more level), commits on Confirma(),
// rolls back when it leaves the scope unconfirmed.
#pragma once

class TDados;

class tTransacao
{
public:
    // `dados` nullptr: the current data module.
    explicit tTransacao(TDados *dados = nullptr);
    ~tTransacao();
    tTransacao(const tTransacao &) = delete;
    tTransacao &operator=(const tTransacao &) = delete;

    void Confirma();
    // Rolls back now; `mostra` shows the rollback message of the SQL layer.
    void Cancela(bool mostra = false);
    bool Ativa() const { return ativa_; }

private:
    TDados *dados_;
    bool ativa_ = false;
};
