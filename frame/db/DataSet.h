// Datasets: the rows of a query held in memory with a current row, typed
// field access and display properties; TQuery runs SQL text with named bound
// parameters; TTabela is the editable dataset of one table (insert, edit,
// post, delete through generated bound statements).
//
// Values read back are the same on both engines: NUMERIC columns with
// decimals come back as Currency (rounded to four places), DATE / TIMESTAMP
// columns as QDate / QDateTime (SQLite keeps them as ISO text).
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Dialeto.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDados;
class TDataSet;
class TField;

enum class TipoCampo { Texto, Inteiro, Moeda, Real, Data, DataHora, Hora, Logico, Binario, Desconhecido };
enum class Alinhamento { Padrao, Esquerda, Direita, Centro };
enum class EstadoDataSet { Inativo, Navegando, Editando, Inserindo };

// Display text of a field (the data module's "GetText" handlers).
using TextoCampo = std::function<QString(const TField &campo)>;

// What a grid, a report or a lookup shows of a field. Kept by field name, so
// it survives closing and reopening the dataset.
struct PropriedadesCampo
{
    QString displayLabel;       // column title; empty = field name
    int displayWidth = 0;       // in characters; 0 = from the column
    bool visible = true;
    bool required = false;
    bool readOnly = false;
    bool restrito = false;      // kept from the user by his rights: nothing shows it again
    QString displayFormat;      // e.g. "#,##0.00", "0.000", "dd/MM/yyyy"
    QString editMask;
    Alinhamento alignment = Alinhamento::Padrao;
    TextoCampo onGetText;       // display text handler
};

class TField
{
public:
    const QString &FieldName() const { return nome_; }
    TipoCampo Tipo() const { return tipo_; }
    int Index() const { return indice_; }
    // Declared precision and scale (0 when not known).
    int Precisao() const { return precisao_; }
    int Escala() const { return escala_; }
    bool EhNumerico() const;

    // The value of the current row, normalised: Currency for money columns,
    // QDate / QDateTime for date columns, qlonglong for integers. Invalid
    // QVariant when there is no current row; a null QVariant for NULL.
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;       // plain text: dates as dd/MM/yyyy [hh:mm:ss], money "12.5"
    int AsInteger() const;
    qlonglong AsLargeInt() const;
    Currency AsCurrency() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    bool AsBoolean() const;         // "S", "1", "T", "TRUE" and non-zero numbers are true
    // What grids and reports show: the handler's text, else the format.
    QString DisplayText() const;

    // Changes the current row's value (only while editing or inserting).
    void SetValue(const QVariant &valor);
    void SetAsString(const QString &s) { SetValue(s); }
    void SetAsCurrency(Currency c) { SetValue(QVariant::fromValue(c)); }
    void SetAsInteger(qlonglong i) { SetValue(i); }
    void SetAsDateTime(const QDateTime &d) { SetValue(d); }
    void Clear() { SetValue(QVariant()); }

    PropriedadesCampo &Propriedades() { return *props_; }
    const PropriedadesCampo &Propriedades() const { return *props_; }
    QString DisplayLabel() const { return props_->displayLabel.isEmpty() ? nome_ : props_->displayLabel; }
    bool Visible() const { return props_->visible; }
    void SetVisible(bool v) { props_->visible = v && !props_->restrito; }
    // Hidden for good: no field choice, saved layout or full export brings it back.
    void Restringe() { props_->restrito = true; props_->visible = false; }
    bool Restrito() const { return props_->restrito; }
    void SetDisplayLabel(const QString &s) { props_->displayLabel = s; }
    void SetDisplayWidth(int w) { props_->displayWidth = w; }
    void SetDisplayFormat(const QString &f) { props_->displayFormat = f; }
    void SetOnGetText(TextoCampo f) { props_->onGetText = std::move(f); }

    TDataSet &DataSet() const { return *ds_; }

    // Converts a stored or given value to this field's kind (used when
    // reading, when assigning and by Locate).
    static QVariant Normaliza(TipoCampo tipo, const QVariant &bruto);
    // What AsString, AsLargeInt, AsCurrency, AsFloat, AsDateTime, AsDate and
    // AsBoolean give for a stored value `bruto` (as the engine gave it) of a
    // column of kind `tipo`; a null value gives the empty one. A money value
    // beyond what Currency holds throws EConversao naming the column
    // `coluna` (MensagemLidoForaDoLimite), never a wrapped amount or 0.
    static QString TextoDe(TipoCampo tipo, const QVariant &bruto, const QString &coluna = QString());
    static qlonglong InteiroDe(const QVariant &bruto);
    static Currency MoedaDe(const QVariant &bruto, const QString &coluna = QString());
    static double RealDe(const QVariant &bruto);
    static QDateTime DataHoraDe(const QVariant &bruto);
    static QDate DataDe(const QVariant &bruto);
    static bool LogicoDe(const QVariant &bruto);
    // Kind of a declared SQL type ("NUMERIC(18,4)", "TIMESTAMP", "VARCHAR(20)"…).
    static TipoCampo TipoDeclarado(const QString &tipo, int *precisao = nullptr, int *escala = nullptr);

private:
    friend class TDataSet;
    TDataSet *ds_ = nullptr;
    QString nome_;
    TipoCampo tipo_ = TipoCampo::Desconhecido;
    int indice_ = 0;
    int precisao_ = 0;
    int escala_ = 0;
    PropriedadesCampo *props_ = nullptr;
};

// Rows in memory with a cursor. Filled by TQuery::Open, by a stored
// routine's result or directly (CarregaLinhas) for rows computed in code.
class TDataSet
{
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    QString Name;                   // e.g. "tQry1", "tFiliais"

    bool Active() const { return estado_ != EstadoDataSet::Inativo; }
    EstadoDataSet State() const { return estado_; }
    virtual void Close();

    int RecordCount() const { return int(linhas_.size()); }
    bool IsEmpty() const { return linhas_.empty(); }
    int RecNo() const { return pos_ + 1; }          // 1-based; 0 when empty
    void SetRecNo(int recNo);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();

    int FieldCount() const { return int(campos_.size()); }
    TField &Fields(int i) { return *campos_[size_t(i)]; }
    const TField &Fields(int i) const { return *campos_[size_t(i)]; }
    // The field of that name (case-insensitive); throws ESqlErro when absent.
    TField &FieldByName(const QString &nome);
    const TField &FieldByName(const QString &nome) const;
    TField *FindField(const QString &nome);
    const TField *FindField(const QString &nome) const;
    QStringList FieldNames() const;

    // Display properties by field name, also before the dataset is opened
    // (the data module sets them up once).
    PropriedadesCampo &Propriedades(const QString &campo);
    bool TemPropriedades(const QString &campo) const;

    // Moves to the first row whose fields (";"-separated names) equal the
    // values; `semCaixa` ignores case, `parcial` matches a prefix of text.
    // Stays put and returns false when none matches.
    bool Locate(const QString &campos, const QVariantList &valores, bool semCaixa = false, bool parcial = false);
    bool Locate(const QString &campo, const QVariant &valor, bool semCaixa = false, bool parcial = false)
    {
        return Locate(campo, QVariantList{valor}, semCaixa, parcial);
    }

    // The key used by SQL_Refresh and the editable datasets: one field, or
    // the fields of a key of several columns separated by ";"
    // ("codprod;codfil"). CamposChave() gives them as a list.
    QString CampoChave;
    QStringList CamposChave() const;

    // Fills the dataset with rows made in code. `tipos` may be shorter than
    // `nomes` (missing kinds are taken from the values).
    void CarregaLinhas(const QStringList &nomes, const QList<TipoCampo> &tipos, const QList<QVector<QVariant>> &linhas);
    // Moves the rows of another open dataset with the same columns to the
    // end of this one (the next page of a result read in pages); the
    // current row stays where it was. False when the columns differ.
    bool AcrescentaLinhas(TDataSet &outro);
    // The same before the first row (the page before, read backwards); the
    // current row moves by the rows put in front of it.
    bool AntepoeLinhas(TDataSet &outro);

    // Raw stored value of a row/column (tests, copies).
    const QVariant &Bruto(int linha, int coluna) const { return linhas_[size_t(linha)][coluna]; }

protected:
    friend class TField;
    struct DefCampo
    {
        QString nome;
        TipoCampo tipo = TipoCampo::Desconhecido;
        int precisao = 0;
        int escala = 0;
    };
    void montaCampos(const QVector<DefCampo> &defs);
    int indiceDoNome(const QString &nome) const;
    void abreLinhas(std::vector<QVector<QVariant>> &&linhas);
    QVariant &valorAtual(int coluna);
    const QVariant *valorAtualOuNulo(int coluna) const;
    void exigeEdicao() const;

    EstadoDataSet estado_ = EstadoDataSet::Inativo;
    std::vector<std::unique_ptr<TField>> campos_;
    QHash<QString, int> indicePorNome_;          // upper-cased name → index
    // names as the callers wrote them → index (-1: none), so that a name
    // asked for on every row is upper-cased once
    mutable QHash<QString, int> indicePorNomeDado_;
    // The fields of the last open, kept by Close: a dataset opened again
    // with the very same columns takes them back instead of making new ones.
    struct CamposGuardados
    {
        std::vector<std::unique_ptr<TField>> campos;
        QHash<QString, int> indicePorNome, indicePorNomeDado;
    } guardados_;
    std::map<QString, std::unique_ptr<PropriedadesCampo>> props_;  // upper-cased name
    std::vector<QVector<QVariant>> linhas_;
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    // Editing: the row before the change (edit) and where it was inserted.
    QVector<QVariant> original_;
};

// A query on a connection: SQL text with named parameters (":nome").
class TQuery : public TDataSet
{
public:
    // nullptr: the current data module at the time of Open / ExecSQL.
    explicit TQuery(TDados *dados = nullptr);
    ~TQuery() override;

    void SetDados(TDados *dados) { dados_ = dados; }
    TDados &Dados() const;

    // Setting new text clears the parameters.
    void SetSQL(const QString &sql);
    const QString &SQL() const { return sql_; }
    // Binds a value to ":nome" (the name given without the colon). Money as
    // Currency, dates as QDate/QDateTime, NULL as an invalid QVariant.
    TQuery &Param(const QString &nome, const QVariant &valor);
    TQuery &ParamMoeda(const QString &nome, Currency valor) { return Param(nome, QVariant::fromValue(valor)); }
    // Param for each of `params` in turn (a name given twice keeps its first
    // place and its last value), without comparing every name with every other.
    void AcrescentaParams(const QList<QPair<QString, QVariant>> &params);
    QVariant ParamValor(const QString &nome) const;
    void ClearParams() { params_.clear(); }
    const QList<QPair<QString, QVariant>> &Params() const { return params_; }

    // Command time-out in seconds (PostgreSQL statement_timeout; SQLite has none).
    int CommandTimeout = 600;

    // Runs the SELECT and holds its rows; first row current. Throws ESqlErro.
    void Open();
    // Open() with the rows read through the row reader (tLeitorSql): the
    // same fields and values, without the driver's work on every cell on
    // SQLite; for long reads.
    void OpenDireto();
    // Runs a statement without rows; returns the rows affected. Throws ESqlErro.
    int ExecSQL();
    // Rows affected by the last ExecSQL (-1 before any).
    int RowsAffected() const { return linhasAfetadas_; }
    // Closes and opens again, back on the row with the same key (CampoChave,
    // else the first field), or the same position.
    void Refresh();

private:
    TDados *dados_;
    QString sql_;
    QList<QPair<QString, QVariant>> params_;
    int linhasAfetadas_ = -1;
};

// An editable dataset bound to one table (the register screens' model
// datasets): a SELECT over the table, possibly with joins for lookups, and
// the key field. Changes go to the table through bound INSERT / UPDATE /
// DELETE of the table's own columns; joined columns are never written.
class TTabela : public TQuery
{
public:
    explicit TTabela(TDados *dados = nullptr) : TQuery(dados) {}
    TTabela(const QString &tabela, const QString &chave, TDados *dados = nullptr);

    QString Tabela;                 // e.g. "filiais"; a reserved word is quoted ("\"similar\"")
    // The table's plain name (quotes removed), for counters and the change log.
    QString NomeTabela() const { return QString(Tabela).remove(u'"'); }
    // The SELECT of the table with its joins (columns as table.column AS
    // column); empty means "SELECT tabela.* FROM tabela". Callers append a
    // WHERE / ORDER BY with OpenWhere.
    QString SelectBase;
    QString SelectPadrao() const;
    // Opens SelectBase + " " + restricao with the given parameters.
    void OpenWhere(const QString &restricao = QString(), const QList<QPair<QString, QVariant>> &params = {});

    void Insert();                  // a new empty row after the current one (Append: at the end)
    void Append();
    void Edit();
    // Writes the row; throws ESqlErro on failure (the row stays in edit).
    // An edit is written only while the row in the table still holds, in
    // each changed column, what was read: when another workstation changed
    // or deleted it meanwhile, "Registro alterado por outro usuário. ..." or
    // "Registro excluído por outro usuário. ..." is shown, nothing is
    // written and the action aborts (EAbort), the row still in edit.
    void Post();
    void Cancel();
    // Deletes the current row from the table. Edits and deletes go through
    // the whole key (CamposChave); a key that would reach more than one row
    // writes nothing and throws ESqlErro.
    void Delete();
    // Columns of the table itself (from the catalogue), upper-cased.
    QStringList ColunasDaTabela();

private:
    void insereLinha(bool noFim);
    QString condicaoChave(const QVector<QVariant> &linha, QList<QPair<QString, QVariant>> &params);
    int contaLinhas(const QString &condicao, const QList<QPair<QString, QVariant>> &params);
    QStringList colunasTabela_;
};
