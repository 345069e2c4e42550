// tPosicaoCamposGrid: a user's column layout of a data grid (order, widths,
// which fields show), kept under an identifier in table dbGrid_pos.
#pragma once

#include <QString>

class TDbGrid;

class tPosicaoCamposGrid
{
public:
    void SetId(const QString &id) { id_ = id.trimmed().toUpper(); }
    void SetGrid(TDbGrid *grid) { grid_ = grid; }
    void SetCodUser(int codUser) { codUser_ = codUser; }
    const QString &Id() const { return id_; }

    // Applies the saved layout: listed fields in their order and widths,
    // the others hidden. False (grid untouched) when nothing is saved.
    bool Carregar();
    // Replaces the saved layout by the grid's visible columns.
    void Salvar();

private:
    QString id_;
    TDbGrid *grid_ = nullptr;
    int codUser_ = 0;
};
