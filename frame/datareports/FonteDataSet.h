// A dataset as the report engine reads it: its fields become columns (label,
// display width, visibility, money and decimal formats) and its rows are
// copied once, as the display handlers show them. The dataset is back on the
// row it was on when the copy is done.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/reportengine/Relatorio.h"

#include <vector>

class RelFonteDataSet : public RelFonte
{
public:
    explicit RelFonteDataSet(TDataSet &ds);

    QList<RelColuna> colunas() const override { return colunas_; }
    int linhas() const override { return linhas_; }
    QVariant valor(int linha, int coluna) const override;

    // The field kind behind a column (sums: integers plain, the rest with decimals).
    TipoCampo tipo(int coluna) const { return tipos_.value(coluna, TipoCampo::Desconhecido); }

private:
    QList<RelColuna> colunas_;
    QList<TipoCampo> tipos_;
    // the rows one after the other, every column of a row side by side: a
    // report reads a column down many rows (sums) and a row across
    std::vector<QVariant> valores_;
    int linhas_ = 0;
};

// Millimetres of one average character of the report's body font, so that a
// field's display width in characters becomes a column width.
double RelMmPorCaractere();
// Millimetres of a column title as the listings print it (bold).
double RelMmDoTitulo(const QString &titulo);
