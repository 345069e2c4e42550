// tPosicaoCamposGrid: a user's column layout of a data grid (order, widths,
// which fields show), kept under an identifier in table dbGrid_pos.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDbGrid;

class tPosicaoCamposGrid
{
public:
    void SetId(const QString &id)
    {
        id_ = id.trimmed().toUpper();
        lido_ = false;
    }
    void SetGrid(TDbGrid *grid) { grid_ = grid; }
    void SetCodUser(int codUser)
    {
        codUser_ = codUser;
        lido_ = false;
    }
    const QString &Id() const { return id_; }
    // Kept: the layout is read from the database once and later loads apply
    // what was read or last saved here (a screen reloading its grid on every
    // search); otherwise each load reads it again.
    void SetMantemLido(bool mantem) { mantem_ = mantem; }

    // Applies the saved layout: listed fields in their order and widths,
    // the others hidden. False (grid untouched) when nothing is saved.
    bool Carregar();
    // Replaces the saved layout by the grid's visible columns (nothing while
    // Carregar applies the layout).
    void Salvar();

private:
    QString id_;
    TDbGrid *grid_ = nullptr;
    int codUser_ = 0;
    // the saved layout as last read or written
    bool lido_ = false;
    QStringList campos_;
    QList<int> larguras_;
    bool aplicando_ = false;  // Carregar is placing the columns
    bool mantem_ = false;
};
