// Column titles of the windows that list a table's rows (the register's
// search list, the look-up): the labels of the register that edits the
// table, and for the fields it has no label for, a shared title.
#pragma once

#include "frame/db/DataSet.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The column title of a field that has no label of its own: the register's
// caption for the columns the registers share ("CPFCGC" → "CPF/CNPJ"),
// else the name with its first letter in upper case.
QString TituloDoCampo(const QString &campo);
// Gives every field of the dataset without a label its title: the one in
// `rotulos` (by field name in upper case), else TituloDoCampo.
void TitulaCampos(TDataSet &ds, const QHash<QString, QString> &rotulos = {});

// The labels of a register's data controls ("edt" + field), by field name
// in upper case: the label beside each (RotuloDoControle).
QHash<QString, QString> RotulosDosCampos(QWidget *cadastro);

// The register screen that edits a model dataset of the data module: the
// windows that list the model's rows title their columns with its labels.
// Each library registers its registers at start-up; the screen is built
// once, unshown, the first time a list of that model needs its labels.
using FabricaCadastro = std::function<std::unique_ptr<QWidget>()>;
void RegistraCadastroDoModelo(const QString &modelo, FabricaCadastro fabrica);
template <class F>
void RegistraCadastroDoModelo(const QString &modelo)
{
    RegistraCadastroDoModelo(modelo, [] { return std::unique_ptr<QWidget>(new F); });
}
// The labels of the register of the model (by its name, "tPessoa"); empty
// when no register is known for it.
QHash<QString, QString> RotulosDoCadastro(const QString &modelo);
