// TDbGrid: the data grid of consults and lookups over a TDataSet. Columns are
// the dataset's fields (hidden while the field is not visible), titled with
// the display label and showing the display text; the selected row is the
// dataset's current row. Ctrl+click on a title asks for sorting.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <functional>

class TDataSet;
class TField;

// The text of a field in a grid: its display text, with dates as dd/MM/yyyy.
QString TextoNaGrade(const TField &f);

class TDataSetModelo : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSetModelo(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void SetDataSet(TDataSet *ds);
    TDataSet *DataSet() const { return ds_; }
    // Call after the dataset was opened, closed or sorted.
    void Recarrega();
    // Call after rows were appended to the dataset (a further page): the
    // new rows are shown below, the view keeps its place.
    void Acrescentou();

    // Rows in the order shown (indexes of the dataset's rows, 0-based).
    int LinhaDoDataSet(int linhaModelo) const;
    int LinhaDoModelo(int linhaDataSet) const;
    // Sorts the shown rows by a field (the dataset itself is not reordered).
    void Ordena(int coluna, Qt::SortOrder ordem);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TDataSet *ds_ = nullptr;
    QVector<int> ordem_;
};

class TDbGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TDbGrid(QWidget *parent = nullptr);

    void SetDataSet(TDataSet *ds);
    TDataSet *DataSet() const { return modelo_->DataSet(); }
    TDataSetModelo *Modelo() const { return modelo_; }
    // Reloads rows and columns (visibility, titles, widths) from the dataset.
    void Recarrega();
    // Rows were appended to the dataset: shows them and keeps the current cell.
    void LinhasAcrescentadas();

    // Columns by field name, in the order shown.
    QStringList CamposVisiveis() const;
    int Coluna(const QString &campo) const;
    // Shows the listed fields in that order (with widths when given, >0) and
    // hides the others.
    void AplicaLayout(const QStringList &campos, const QList<int> &larguras = {});

    // Text colour of a cell (the consults' colour conditions); invalid = default.
    using CorCelula = std::function<QColor(const TDataSet &ds, int linhaDataSet, const TField &campo)>;
    void SetCorCelula(CorCelula f) { cor_ = std::move(f); }
    const CorCelula &corCelula() const { return cor_; }

    // Sorting by a title: ascending, again descending.
    void OrdenaPor(int coluna);

signals:
    // A Ctrl+click on a column title.
    void tituloCtrlClicado(int coluna);
    // A plain click on a column title.
    void tituloClicado(int coluna);
    // The current row changed (the dataset is already on it).
    void linhaAlterada();

private:
    void sincronizaDataSet();
    // Columns (visibility, widths) and the current cell from the dataset.
    void ajustaColunas();

    TDataSetModelo *modelo_;
    CorCelula cor_;
    int colunaOrdem_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
};
