// "Associação de Produtos Importados": the lines of an order file of another
// firm or branch linked to this database's products by the sender's item
// codes (remembered for the next file); F7 writes the translated list
// "imptemp.txt" in the temporary folder.
#pragma once

#include "purchasing/recebimento/UnitCompraRecebimentoXML.h"

#include <QStringList>

class TFormEstAssociaCodProd : public TFormCompraRecebimentoXML
{
    Q_OBJECT
public:
    explicit TFormEstAssociaCodProd(QWidget *parent = nullptr);

    void CarregarItens(const QStringList &linhas);
    void btnF6Click() override;
    void btnF7Click() override;

    // The result file of F7.
    static QString ArquivoResultado();

private:
    QStringList linhas_;
};

// The association run the order-file imports call: shows the screen for the
// sender and its lines; true when "imptemp.txt" was written.
bool AssociaProdutosImportados(int pessoa, const QStringList &linhas);
