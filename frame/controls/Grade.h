// tGrade: the string grid of the entry screens. Row 0 is the title row (the
// table's header), data rows start at 1, and cells are addressed
// (column, row) as the screens have always done.
#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

#include <vector>

class tGrade : public QTableWidget
{
    Q_OBJECT
public:
    explicit tGrade(QWidget *parent = nullptr);
    ~tGrade() override;

    // Titles (row 0) and the column count in one call.
    void SetColunas(const QStringList &titulos);

    int RowCount() const { return rowCount() + 1; }   // title row included
    int ColCount() const { return columnCount(); }
    void SetRowCount(int linhas);                     // title row included
    QString Cells(int coluna, int linha) const;
    void SetCells(int coluna, int linha, const QString &texto);
    QStringList Linha(int linha) const;

    // Current row (>= 1 while there are data rows).
    int Row() const;
    void SetRow(int linha);
    bool Eof() const { return eof_; }

    // Writes the texts into the first blank row (the title row too while it
    // is blank), else into a new row; that row becomes current. Returns it.
    int Adicionar(const QStringList &valores);
    // Exact, trimmed match in one column, searched from row 0; moves there.
    bool Locate(int coluna, const QString &valor);
    // Trimmed, case-insensitive match on every column given, from row 1.
    bool Locates(const QList<int> &colunas, const QStringList &valores);
    // Drops every data row and leaves one blank one; titles stay. The plain
    // cells of the rows dropped are kept for the next rows written
    // (SetCells), up to a limit: a register cleared after saving a long
    // document frees none of its tens of thousands of cells then, and its
    // next document's cells cost no allocation.
    void Limpar();
    // Removes the current row; the last data row is blanked instead.
    void ExcluirLinha();
    // True when no data row holds a non-blank cell.
    bool Vazia() const;

    void Primeiro();
    void Anterior();
    void Proximo();   // past the last row it only sets Eof
    void Ultimo();

    // Ascending text order of one column (data rows only; stable).
    void Ordenar(int coluna);
    // The column takes the width the others leave free (kept on resize).
    void ExpandirColuna(int coluna);
    // Widens a column to its longest text.
    void AjustarLarguraColuna(int coluna);
    // One width per column; -1 hides the column.
    void SetLarguras(const QList<int> &larguras);
    // The widths as SetLarguras takes them (-1 for a hidden column).
    QList<int> LarguraColunas() const;

    // Column searched by typing on the grid; -1 switches it off.
    void SetIndexar(int coluna);
    int Indexar() const { return indexar_; }
    // Moves to the first data row whose indexed column begins with the text
    // (case-insensitive); true when there is one.
    bool PesquisaIncremental(const QString &texto);

    // Wide enough for the visible columns (the expanding one counted at a
    // modest width), so a form sized to its contents shows them all.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool linhaEmBranco(int linha) const;
    void aplicaExpansao();
    // A blank cell: one kept by Limpar, else a new one.
    QTableWidgetItem *novaCelula();

    bool eof_ = false;
    int indexar_ = -1;
    int expandida_ = -1;
    QString busca_;
    QTimer fimBusca_;
    // the cells Limpar kept, owned by the grid
    std::vector<QTableWidgetItem *> livres_;
};
