/*
 * Shows a dataset as a table through a model that holds a list of dataset row numbers, so sorting
 * reorders the list and leaves the dataset alone. A shown row and a dataset row are therefore
 * different numbers, converted by two lookups, and the dataset's record number is its row index
 * plus one. Selecting a row moves the dataset's cursor; reading a cell's text or colour moves it
 * briefly and puts it back. The list does not follow the dataset by itself, so a reload or append
 * call must come after its rows change.
 */
#include "frame/controls/DbGrid.h"

#include "frame/db/DataSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Font size 8; the selected cell bold.
class DelegateGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *op, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(op, index);
        // Whole rows are selected but only the current cell has focus, so the typeface marks the
        // row and bold marks one cell within it.
        QFont f(op->state & QStyle::State_Selected ? QStringLiteral("Tahoma") : QStringLiteral("Verdana"));
        f.setPointSize(8);
        f.setBold(op->state & QStyle::State_HasFocus);
        op->font = f;
    }
};

QVariant chaveOrdem(const QVariant &v)
{
    // This conversion serves the sort alone; UserRole still hands out the raw value.
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDouble();
    return v;
}

} // namespace

void TDataSetModelo::SetDataSet(TDataSet *ds)
{
    // Null is accepted and leaves the model with no rows and no columns.
    ds_ = ds;
    Recarrega();
}

void TDataSetModelo::Recarrega()
{
    // A reset makes attached views drop their current cell and selection, so the grid has to set
    // them again. Refilling the list also returns the rows to dataset order, undoing any sort.
    beginResetModel();
    ordem_.clear();
    if (ds_ && ds_->Active())
        for (int i = 0; i < ds_->RecordCount(); ++i)
            ordem_ << i;
    endResetModel();
}

void TDataSetModelo::Acrescentou()
{
    const int total = ds_ && ds_->Active() ? ds_->RecordCount() : 0;
    // With no more rows than before this was not an append, so everything is rebuilt.
    if (total <= ordem_.size()) {
        Recarrega();
        return;
    }
    // The last index is inclusive: with 50 rows shown and 80 in the dataset, rows 50 to 79 are
    // announced. They go at the end even when the grid is sorted.
    beginInsertRows({}, int(ordem_.size()), total - 1);
    for (int i = int(ordem_.size()); i < total; ++i)
        ordem_ << i;
    endInsertRows();
}

// Both lookups give -1 for a row they do not know, such as the -1 of an invalid index.
int TDataSetModelo::LinhaDoDataSet(int l) const { return l >= 0 && l < ordem_.size() ? ordem_[l] : -1; }
int TDataSetModelo::LinhaDoModelo(int l) const { return int(ordem_.indexOf(l)); }

void TDataSetModelo::Ordena(int coluna, Qt::SortOrder ordem)
{
    if (!ds_ || coluna < 0 || coluna >= columnCount())
        return;
    beginResetModel();
    // A stable sort keeps rows with equal keys in their previous order, so sorting by one column
    // and then another keeps the first order within ties. Values that cannot be compared count as
    // ties in either direction.
    std::stable_sort(ordem_.begin(), ordem_.end(), [&](int a, int b) {
        const QVariant va = chaveOrdem(ds_->Bruto(a, coluna)), vb = chaveOrdem(ds_->Bruto(b, coluna));
        const auto c = QVariant::compare(va, vb);
        return ordem == Qt::AscendingOrder ? c == QPartialOrdering::Less : c == QPartialOrdering::Greater;
    });
    endResetModel();
}

QString TextoNaGrade(const TField &f)
{
    // a date without a format of its own reads as the user writes it, not
    // as the database keeps it; a time of day only when there is one
    const auto &p = f.Propriedades();
    if (!p.displayFormat.isEmpty() || p.onGetText || f.IsNull()
        || (f.Tipo() != TipoCampo::Data && f.Tipo() != TipoCampo::DataHora))
        return f.DisplayText();
    const QDateTime dt = f.AsDateTime();
    if (!dt.isValid())
        return f.DisplayText();
    // Midnight is taken as having no time: a DataHora field at 00:00 shows 05/03/2024, one at
    // 14:30 shows 05/03/2024 14:30:00.
    if (f.Tipo() == TipoCampo::Data || dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// A valid parent has no rows or columns of its own, which keeps the model a flat table.
int TDataSetModelo::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(ordem_.size()); }
int TDataSetModelo::columnCount(const QModelIndex &p) const { return p.isValid() || !ds_ ? 0 : ds_->FieldCount(); }

QVariant TDataSetModelo::data(const QModelIndex &index, int role) const
{
    if (!ds_ || !index.isValid())
        return {};
    const int linha = LinhaDoDataSet(index.row());
    if (linha < 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::ForegroundRole) {
        // Display texts and colours come from the field on its row.
        auto *ds = const_cast<TDataSet *>(ds_);
        const int atual = ds->RecNo();
        // The flags are read before the cursor moves, since the moves below can change them.
        const bool eof = ds->Eof(), bof = ds->Bof();
        // The shown row has already been mapped to a dataset row: if the first entry of the list
        // is 4, the top line reads record 5.
        ds->SetRecNo(linha + 1);
        const TField &f = ds->Fields(index.column());
        QVariant r;
        if (role == Qt::ForegroundRole) {
            // The colour function is found through the model's parent, so a model whose parent is
            // not a TDbGrid gives no colours.
            if (auto *grade = qobject_cast<const TDbGrid *>(QObject::parent()))
                if (grade->corCelula()) {
                    // The function is called with the cursor already on the painted row; an
                    // invalid colour leaves the view's default.
                    const QColor c = grade->corCelula()(*ds, linha, f);
                    if (c.isValid())
                        r = c;
                }
        } else {
            r = TextoNaGrade(f);
        }
        // painting must not disturb a loop over the dataset: cursor and end flags come back
        if (atual > 0)
            ds->SetRecNo(atual);
        if (eof) {
            // Setting the record number alone does not restore the end flag; going past the last
            // record does.
            ds->Last();
            ds->Next();
        } else if (bof && atual == 1) {
            ds->First();
        }
        return r;
    }
    if (role == Qt::TextAlignmentRole) {
        const TField &f = ds_->Fields(index.column());
        switch (f.Propriedades().alignment) {
        case Alinhamento::Direita: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Alinhamento::Centro: return int(Qt::AlignCenter);
        case Alinhamento::Esquerda: return int(Qt::AlignLeft | Qt::AlignVCenter);
        // Without an alignment of its own a field goes right when numeric and left otherwise.
        default: return f.EhNumerico() ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role == Qt::UserRole)
        return ds_->Bruto(linha, index.column());
    return {};
}

QVariant TDataSetModelo::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || !ds_)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    return section < ds_->FieldCount() ? ds_->Fields(section).DisplayLabel() : QVariant();
}

// ---- TDbGrid -------------------------------------------------------------------------

TDbGrid::TDbGrid(QWidget *parent) : QTableView(parent), modelo_(new TDataSetModelo(this))
{
    setModel(modelo_);
    setItemDelegate(new DelegateGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(18);
    // Moving a title changes only its visual position; the logical column number stays the field's
    // index in the dataset.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (QApplication::keyboardModifiers() & Qt::ControlModifier)
            emit tituloCtrlClicado(c);
        else
            emit tituloClicado(c);
    });
    // Only Ctrl+click sorts here; a plain click is just announced.
    connect(this, &TDbGrid::tituloCtrlClicado, this, &TDbGrid::OrdenaPor);
    // This must come after setModel, which replaces the view's selection model and would leave an
    // earlier connection on the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { sincronizaDataSet(); });
}

void TDbGrid::SetDataSet(TDataSet *ds)
{
    // the model reloads its rows as it takes the dataset: once is enough
    modelo_->SetDataSet(ds);
    ajustaColunas();
}

void TDbGrid::Recarrega()
{
    modelo_->Recarrega();
    ajustaColunas();
}

void TDbGrid::ajustaColunas()
{
    // The reload has put the rows back in dataset order, so the next sort on any column starts
    // ascending.
    colunaOrdem_ = -1;
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    const QFontMetrics fm(font());
    for (int c = 0; c < ds->FieldCount(); ++c) {
        const TField &f = ds->Fields(c);
        setColumnHidden(c, !f.Visible());
        const int chars = f.Propriedades().displayWidth;
        // The width is counted in zeros plus 10 pixels: 10 characters at 7 pixels each give 80. A
        // display width of zero leaves the column as it is.
        if (chars > 0)
            setColumnWidth(c, fm.horizontalAdvance(QLatin1Char('0')) * chars + 10);
    }
    if (ds->Active() && !ds->IsEmpty()) {
        // The record number becomes a dataset row and then a shown row. The lower bounds turn "no
        // record" and "no column" into the first one.
        const int linha = modelo_->LinhaDoModelo(std::max(0, ds->RecNo() - 1));
        setCurrentIndex(modelo_->index(std::max(0, linha), std::max(0, horizontalHeader()->logicalIndexAt(0))));
    }
}

void TDbGrid::LinhasAcrescentadas() { modelo_->Acrescentou(); }

void TDbGrid::sincronizaDataSet()
{
    TDataSet *ds = DataSet();
    const int l = modelo_->LinhaDoDataSet(currentIndex().row());
    // Comparing first avoids moving the cursor to the record it is already on. The signal below is
    // sent even when no move was needed.
    if (ds && l >= 0 && ds->RecNo() != l + 1)
        ds->SetRecNo(l + 1);
    emit linhaAlterada();
}

QStringList TDbGrid::CamposVisiveis() const
{
    QStringList r;
    TDataSet *ds = DataSet();
    if (!ds)
        return r;
    // Walking visual positions gives the order the user sees after dragging titles.
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (c >= 0 && c < ds->FieldCount() && !isColumnHidden(c))
            r << ds->Fields(c).FieldName();
    }
    return r;
}

int TDbGrid::Coluna(const QString &campo) const
{
    const TDataSet *ds = DataSet();
    const TField *f = ds ? ds->FindField(campo) : nullptr;
    return f ? f->Index() : -1;
}

void TDbGrid::AplicaLayout(const QStringList &campos, const QList<int> &larguras)
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    for (int c = 0; c < ds->FieldCount(); ++c)
        setColumnHidden(c, true);
    int visual = 0;
    for (int i = 0; i < campos.size(); ++i) {
        const int c = Coluna(campos[i]);
        // A field that is unknown or restricted stays hidden and uses up no position.
        if (c < 0 || ds->Fields(c).Restrito())
            continue;
        setColumnHidden(c, false);
        // Columns already placed keep their positions. Showing B and C over A B C first gives B A
        // C, then B C A.
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), visual++);
        // value() gives 0 past the end of the list, so a shorter list of widths is fine.
        if (larguras.value(i) > 0)
            setColumnWidth(c, larguras[i]);
    }
}

void TDbGrid::OrdenaPor(int coluna)
{
    // This is compared with the previous column before that is overwritten: the same column turns
    // ascending into descending, any other starts ascending.
    ordem_ = coluna == colunaOrdem_ && ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    colunaOrdem_ = coluna;
    TDataSet *ds = DataSet();
    // The dataset row is noted before the sort because the reset loses the current cell; its new
    // shown row is looked up afterwards.
    const int atual = ds ? ds->RecNo() - 1 : -1;
    modelo_->Ordena(coluna, ordem_);
    if (atual >= 0)
        setCurrentIndex(modelo_->index(modelo_->LinhaDoModelo(atual), coluna));
}
