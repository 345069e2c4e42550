/*
 * Lays a string grid with a title row over QTableWidget: callers use row 0 for the header and
 * count data rows from 1, and Cells, SetCells, Row and SetRow shift to Qt's 0-based rows.
 * Searching, adding and sorting are built on these. A walk over the rows is Primeiro, then Proximo
 * until Eof; the end is held in eof_, because the current row does not move past the last one.
 * Limpar puts used cells in livres_, and SetCells draws on them through novaCelula.
 */
#include "frame/controls/Grade.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <typeinfo>

tGrade::tGrade(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    // A grid starts with one blank data row, the state Limpar also returns to.
    setRowCount(1);
    fimBusca_.setSingleShot(true);
    fimBusca_.setInterval(1200);
    // A pause of 1.2 s after the last search key drops the typed text, so the next key begins a
    // new search.
    connect(&fimBusca_, &QTimer::timeout, this, [this] { busca_.clear(); });
}

QSize tGrade::sizeHint() const
{
    QSize s = QTableWidget::sizeHint();
    int largura = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    // The expanding column's real width follows the viewport, so a fixed 150 stands for it;
    // otherwise the hint would depend on the current size.
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            largura += c == expandida_ ? 150 : columnWidth(c);
    s.setWidth(std::max(s.width(), largura));
    return s;
}

void tGrade::SetColunas(const QStringList &titulos)
{
    setColumnCount(int(titulos.size()));
    for (int c = 0; c < titulos.size(); ++c)
        SetCells(c, 0, titulos[c]);
}

void tGrade::SetRowCount(int linhas)
{
    setRowCount(std::max(0, linhas - 1));
}

QString tGrade::Cells(int coluna, int linha) const
{
    // rowCount() itself is a valid row here, as row 0 is the header: with 3 data rows, 0 to 3 can
    // be read, and 3 is Qt's row 2.
    if (coluna < 0 || coluna >= columnCount() || linha < 0 || linha > rowCount())
        return {};
    const QTableWidgetItem *it = linha == 0 ? horizontalHeaderItem(coluna) : item(linha - 1, coluna);
    return it ? it->text() : QString();
}

// Grows the grid until the cell exists, so callers may write past the last row or column; negative
// indexes are ignored.
void tGrade::SetCells(int coluna, int linha, const QString &texto)
{
    if (coluna < 0 || linha < 0)
        return;
    if (coluna >= columnCount())
        setColumnCount(coluna + 1);
    if (linha == 0) {
        auto *it = horizontalHeaderItem(coluna);
        if (!it)
            setHorizontalHeaderItem(coluna, it = new QTableWidgetItem);
        it->setText(texto);
        return;
    }
    if (linha > rowCount())
        setRowCount(linha);
    auto *it = item(linha - 1, coluna);
    if (!it)
        setItem(linha - 1, coluna, it = novaCelula());
    it->setText(texto);
}

QStringList tGrade::Linha(int linha) const
{
    QStringList r;
    for (int c = 0; c < columnCount(); ++c)
        r << Cells(c, linha);
    return r;
}

// 0 means there are no data rows; when there are rows but none is current, row 1 is reported.
int tGrade::Row() const
{
    if (rowCount() == 0)
        return 0;
    return currentRow() < 0 ? 1 : currentRow() + 1;
}

// A row outside the data, row 0 included, is ignored and the current row stays; the current column
// is kept.
void tGrade::SetRow(int linha)
{
    if (linha < 1 || linha > rowCount())
        return;
    setCurrentCell(linha - 1, std::max(0, currentColumn()));
}

bool tGrade::linhaEmBranco(int linha) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!Cells(c, linha).trimmed().isEmpty())
            return false;
    return true;
}

int tGrade::Adicionar(const QStringList &valores)
{
    if (valores.size() > columnCount())
        setColumnCount(int(valores.size()));
    int alvo = -1;
    for (int l = 0; l <= rowCount() && alvo < 0; ++l)
        if (linhaEmBranco(l))
            alvo = l;
    // RowCount() counts the title row, so it is also the number of the row after the last: with 3
    // full data rows it gives 4, and SetCells then adds row 4.
    if (alvo < 0)
        alvo = RowCount();
    for (int c = 0; c < valores.size(); ++c)
        SetCells(c, alvo, valores[c]);
    if (alvo > 0)
        SetRow(alvo);
    eof_ = false;
    return alvo;
}

bool tGrade::Locate(int coluna, const QString &valor)
{
    const QString v = valor.trimmed();
    for (int l = 0; l <= rowCount(); ++l) {
        if (Cells(coluna, l).trimmed() == v) {
            SetRow(l);
            return true;
        }
    }
    return false;
}

bool tGrade::Locates(const QList<int> &colunas, const QStringList &valores)
{
    for (int l = 1; l <= rowCount(); ++l) {
        bool todas = true;
        // A column without an entry in valores is compared with an empty text, so it matches blank
        // cells only.
        for (int i = 0; i < colunas.size() && todas; ++i)
            todas = Cells(colunas[i], l).trimmed().toUpper() == valores.value(i).trimmed().toUpper();
        if (todas) {
            SetRow(l);
            return true;
        }
    }
    return false;
}

// The cells in livres_ were taken out of the table, which no longer frees them.
tGrade::~tGrade() { qDeleteAll(livres_); }

namespace {
// The cells a grid keeps for reuse at most: those of a 900-item note's grid.
constexpr size_t kCelulasLivres = 64 * 1024;
} // namespace

QTableWidgetItem *tGrade::novaCelula()
{
    if (livres_.empty()) return new QTableWidgetItem;
    QTableWidgetItem *it = livres_.back();
    livres_.pop_back();
    // its texts, flags and roles of before gone
    *it = QTableWidgetItem();
    return it;
}

void tGrade::Limpar()
{
    {
        // the plain cells taken out for reuse (the rows go next, announced
        // then), the others freed with their rows
        const QSignalBlocker calado(model());
        // Both loops stop once the store is full; cells still in the table are then freed by
        // setRowCount(0).
        const int linhas = rowCount(), colunas = columnCount();
        for (int l = 0; l < linhas && livres_.size() < kCelulasLivres; ++l)
            for (int c = 0; c < colunas && livres_.size() < kCelulasLivres; ++c)
                if (QTableWidgetItem *it = takeItem(l, c)) {
                    // Only exact QTableWidgetItem objects are kept, because novaCelula resets a
                    // cell by assigning a fresh one, which would not clear what a derived class
                    // adds.
                    if (typeid(*it) == typeid(QTableWidgetItem))
                        livres_.push_back(it);
                    else
                        delete it;
                }
    }
    // the rows removed, then one blank row: a reset of the whole model
    // (clearContents) costs several times as much on a grid of some
    // thousands of cells
    setRowCount(0);
    setRowCount(1);
    SetRow(1);
    eof_ = false;
}

void tGrade::ExcluirLinha()
{
    const int l = Row();
    if (l < 1)
        return;
    if (rowCount() <= 1) {
        for (int c = 0; c < columnCount(); ++c)
            delete takeItem(0, c);
        return;
    }
    removeRow(l - 1);
    // The row that moved up becomes current, or the new last one: deleting row 2 of 5 stays on 2,
    // deleting row 5 goes to 4.
    SetRow(std::min(l, rowCount()));
}

bool tGrade::Vazia() const
{
    for (int l = 1; l <= rowCount(); ++l)
        if (!linhaEmBranco(l))
            return false;
    return true;
}

void tGrade::Primeiro()
{
    SetRow(1);
    // On a blank grid Eof is set at once, so a loop that tests Eof first does not process the
    // blank row.
    eof_ = Vazia();
}

void tGrade::Anterior()
{
    eof_ = false;
    if (Row() > 1)
        SetRow(Row() - 1);
}

void tGrade::Proximo()
{
    if (Row() < rowCount())
        SetRow(Row() + 1);
    else
        eof_ = true;
}

void tGrade::Ultimo()
{
    SetRow(rowCount());
    eof_ = false;
}

// Only the texts move: flags and other roles stay with their cell position, and the current row
// keeps its number. The comparison is by character, so "10" comes before "9".
void tGrade::Ordenar(int coluna)
{
    QList<QStringList> linhas;
    for (int l = 1; l <= rowCount(); ++l)
        linhas << Linha(l);
    std::stable_sort(linhas.begin(), linhas.end(), [coluna](const QStringList &a, const QStringList &b) {
        return a.value(coluna) < b.value(coluna);
    });
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < columnCount(); ++c)
            SetCells(c, l + 1, linhas[l].value(c));
}

void tGrade::ExpandirColuna(int coluna)
{
    expandida_ = coluna;
    aplicaExpansao();
}

void tGrade::aplicaExpansao()
{
    if (expandida_ < 0 || expandida_ >= columnCount())
        return;
    int usado = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (c != expandida_ && !isColumnHidden(c))
            usado += columnWidth(c);
    // With a viewport of 500 and 300 used by the other visible columns, the column gets 199; it
    // never goes under 30.
    setColumnWidth(expandida_, std::max(30, viewport()->width() - usado - 1));
}

void tGrade::AjustarLarguraColuna(int coluna)
{
    resizeColumnToContents(coluna);
}

void tGrade::SetLarguras(const QList<int> &larguras)
{
    for (int c = 0; c < larguras.size(); ++c) {
        if (c >= columnCount())
            setColumnCount(c + 1);
        setColumnHidden(c, larguras[c] < 0);
        if (larguras[c] >= 0)
            setColumnWidth(c, larguras[c]);
    }
    // Runs last, since the widths just set change what is left for the expanding column and may
    // have overwritten its own.
    aplicaExpansao();
}

QList<int> tGrade::LarguraColunas() const
{
    QList<int> r;
    for (int c = 0; c < columnCount(); ++c)
        r << (isColumnHidden(c) ? -1 : columnWidth(c));
    return r;
}

void tGrade::SetIndexar(int coluna)
{
    indexar_ = coluna;
    busca_.clear();
}

bool tGrade::PesquisaIncremental(const QString &texto)
{
    if (indexar_ < 0 || texto.isEmpty())
        return false;
    for (int l = 1; l <= rowCount(); ++l) {
        if (Cells(indexar_, l).trimmed().startsWith(texto, Qt::CaseInsensitive)) {
            SetRow(l);
            return true;
        }
    }
    return false;
}

void tGrade::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Keys pressed with Ctrl, or while a cell is being edited, skip the search and reach the table
    // as usual.
    if (indexar_ >= 0 && state() != QAbstractItemView::EditingState && !(event->modifiers() & Qt::ControlModifier)) {
        if (event->key() == Qt::Key_Backspace && !busca_.isEmpty()) {
            busca_.chop(1);
            PesquisaIncremental(busca_);
            fimBusca_.start();
            return;
        }
        if (!t.isEmpty() && t[0].isPrint()) {
            busca_ += t;
            // When nothing matches, the row stays but the typed text is kept, so Backspace can
            // shorten it back to one that matches.
            PesquisaIncremental(busca_);
            fimBusca_.start();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void tGrade::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    aplicaExpansao();
}
