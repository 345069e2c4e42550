// The page of a report-mode emission: labels down the columns of a sheet
// (list sources) or header, body and footer bands (document sources), with
// the layout's expressions, shapes, pictures and EAN-13 barcodes.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/reportengine/Relatorio.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

struct EtiqLayoutPagina
{
    int codigo = 0;
    QString tabela;               // the layout's source letter
    bool documento = false;       // header / body / footer by POSICAO
    QMarginsF margens {10, 10, 10, 10};   // mm
    QSizeF tamanho;               // mm; empty: letter size
    bool paisagem = false;
    int colunas = 1;
    double espacoColunas = 0;     // mm
    double alturaEtiqueta = 0;    // mm; 0: the default height
    int linhasPorColuna = 0;      // 0: as many as fit
    int cabecalhoPx = 0, rodapePx = 0;
    bool cabecalhoSoPrimeira = false;
    bool rodapeSumario = false;
};

// Band pixels of the layouts in millimetres.
double EtiqPxParaMm(double px);

// The label print form: one layout's page over the rows of a dataset.
class TFormEtiq_Relat
{
public:
    explicit TFormEtiq_Relat(const EtiqLayoutPagina &pagina) : pagina_(pagina) {}
    // Lays the rows of `ds` out with the components of the layout. Raises
    // "Banda desconhecida para o componente." for a document component
    // without a valid position.
    RelDocumento Gera(TDataSet &ds) const;

private:
    EtiqLayoutPagina pagina_;
};
