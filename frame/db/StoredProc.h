// The database's stored routines ("usp_…") are C++ routines kept in one
// registry and called by name through tStoredProc. A routine runs on the
// caller's connection, inside the caller's open transaction, and behaves the
// same on SQLite and PostgreSQL. Any subsystem registers its own routines
// (RegistraRotina) before it calls them.
#pragma once

#include "frame/db/DataSet.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TDados;

enum class TipoParametro { Texto, Inteiro, Numerico, DataHora, Logico };

struct ParametroRotina
{
    QString nome;                   // "@codigo"
    TipoParametro tipo = TipoParametro::Texto;
    int tamanho = 0;                // texts: longer values are cut to it (as the server's typed parameters do)
    bool saida = false;             // OUTPUT
};

class ChamadaRotina;
using CorpoRotina = std::function<void(ChamadaRotina &)>;

struct RotinaArmazenada
{
    QString nome;
    QVector<ParametroRotina> parametros;
    CorpoRotina corpo;
};

// What a routine's body works with: its parameters (inputs already cut to
// their types), the connection, and where it leaves outputs, the return
// value and an optional result set.
class ChamadaRotina
{
public:
    ChamadaRotina(TDados &dados, const RotinaArmazenada &rotina, QVector<QVariant> valores, TDataSet &resultado);

    TDados &dados;
    const RotinaArmazenada &rotina;
    // Command time-out in seconds of the statements the body runs (the
    // component's own, as a query's CommandTimeout).
    int CommandTimeout = 600;

    const QVariant &Param(int i) const { return valores_[i]; }
    const QVariant &Param(const QString &nome) const;
    QString Texto(const QString &nome) const { return Param(nome).toString(); }
    qlonglong Inteiro(const QString &nome) const { return Param(nome).toLongLong(); }
    bool Nulo(const QString &nome) const { return Param(nome).isNull(); }
    void SetSaida(const QString &nome, const QVariant &valor);
    void SetSaida(int i, const QVariant &valor) { valores_[i] = valor; }
    void SetRetorno(const QVariant &valor) { retorno_ = valor; }

    // Runs a statement on the caller's connection (throws ESqlErro).
    int Executa(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});
    // Runs an INSERT of one row on SQLite and gives the key SQLite gave that
    // row (its rowid: the table's INTEGER PRIMARY KEY). This statement's own
    // row, not the table's latest. PostgreSQL says RETURNING instead.
    qlonglong InsereNoSqlite(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    // The first column of the first row of a statement (NULL when no row).
    QVariant ValorUnico(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});
    // Every column of the first row as the driver gives it (empty when no row).
    QVector<QVariant> LinhaUnica(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});
    // Opens a SELECT as the routine's result set.
    TDataSet &AbreResultado(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});

    const QVector<QVariant> &valores() const { return valores_; }
    const QVariant &retorno() const { return retorno_; }

private:
    int indice(const QString &nome) const;
    QVector<QVariant> valores_;
    QVariant retorno_;
    TDataSet &resultado_;
};

// Adds or replaces a routine (names compared without regard to case).
void RegistraRotina(const QString &nome, const QVector<ParametroRotina> &parametros, CorpoRotina corpo);
const RotinaArmazenada *BuscaRotina(const QString &nome);
QStringList RotinasRegistradas();

// The stored-procedure component: name, positional parameters, then
// ExecProc (or Open when a result set is expected).
class tStoredProc
{
public:
    explicit tStoredProc(TDados *dados = nullptr);   // nullptr: the current data module
    ~tStoredProc();

    void SetProcedureName(const QString &nome);
    const QString &ProcedureName() const { return nome_; }
    // Command time-out in seconds of the routine's statements.
    int CommandTimeout = 600;
    // Positional parameters from 0 (the routine's declared order).
    void SetParam(int indice, const QVariant &valor);
    void SetParams(const QVariantList &valores);
    // After the call: the value of parameter `indice` (outputs included).
    QVariant Param(int indice) const;
    QVariant ParamByName(const QString &nome) const;
    QVariant ReturnValue() const { return retorno_; }
    int ReturnInt() const { return retorno_.toInt(); }

    // Runs the routine; throws ESqlErro for an unknown routine or a failed statement.
    void ExecProc();
    // ExecProc; its result set is then open in DataSet().
    void Open() { ExecProc(); }
    void Close();
    TDataSet &DataSet() { return resultado_; }
    bool Active() const { return resultado_.Active(); }
    TField &FieldByName(const QString &nome) { return resultado_.FieldByName(nome); }

private:
    TDados *dados_;
    QString nome_;
    // The routine found for `achadaPara_` (the registry never drops one:
    // registering a name again replaces its body in place).
    const RotinaArmazenada *achada_ = nullptr;
    QString achadaPara_;
    QVector<QVariant> valores_;
    QVariant retorno_;
    TDataSet resultado_;
};
