// The code, name and address rows the small registers of this folder open
// with, and the city lookup behind the municipality code they share.
#pragma once

#include <initializer_list>

#include "frame/forms/ControlesTela.h"

class QGridLayout;
class TFormReg;

// The screens inherit these controls under the names their code uses.
struct CamposEndereco {
    QLabel *edtCODIGO, *edtCIDADE, *edtESTADO;
    QLineEdit *edtNOME, *edtENDERECO, *edtBAIRRO, *edtCEP, *edtMUNICIPIO;
};

// Adds a captioned control at row `linha` of `g`: the caption in column
// `col`, the control beside it over `largura` columns.
void LinhaRotulada(QGridLayout *g, int linha, const char *rotulo, QWidget *w, int col = 0, int largura = 1);

// A text field of a register's rows: its edit (at most `tamanho`
// characters), caption, column and the columns it spans.
struct CampoTexto
{
    QLineEdit **edit;
    const char *nome;
    int tamanho;
    const char *rotulo;
    int col = 0;
    int largura = 1;
};

// Lays the fields out from row `linha` of `g` on, two to a row: a field in
// column 0 starts a new row (the first stays on `linha`); `linha` is left on
// the last row.
void LinhasDeTexto(QWidget *c, QGridLayout *g, int &linha, std::initializer_list<CampoTexto> campos);

// Lays out, from row `linha` of `g` on, Código, Nome (at most `tamanhoNome`
// characters), Endereço, Bairro and CEP, Cidade (code and name) and Estado,
// the state panel named `nomeUf`; returns the next free row.
int MontaEndereco(QWidget *c, QGridLayout *g, int linha, int tamanhoNome, const char *nomeUf, CamposEndereco &campos);

// Shows the city and state of the municipality code typed (the lookup list
// when the code is not found).
void MostraCidade(TFormReg &tela, const CamposEndereco &campos);

// A new row starts in the firm's own city, district and postcode.
void EnderecoDaEmpresa(TFormReg &tela, const CamposEndereco &campos);
