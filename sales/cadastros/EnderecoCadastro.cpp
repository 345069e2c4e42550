/*
 * Lays out the captioned rows that register screens have in common and keeps the city panels in
 * step with the municipality code. The layout functions work on a grid of caption and control
 * pairs, in columns 0-1 and 2-3, and pass the current row along so a screen can go on below them.
 * They store the controls they create through the caller's pointers, which MostraCidade and
 * EnderecoDaEmpresa later read and fill.
 */
#include "sales/cadastros/EnderecoCadastro.h"

#include "frame/config/Config.h"
#include "frame/dataforms/FormReg.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "sales/documento/RegrasCadastros.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

void LinhaRotulada(QGridLayout *g, int linha, const char *rotulo, QWidget *w, int col, int largura)
{
    // The caption takes its parent from the grid, so the grid must already be installed on a
    // widget. With `col` 0 and `largura` 3 the control covers columns 1 to 3, level with the end
    // of a second pair.
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), g->parentWidget()), linha, col);
    g->addWidget(w, linha, col + 1, 1, largura);
}

void LinhasDeTexto(QWidget *c, QGridLayout *g, int &linha, std::initializer_list<CampoTexto> campos)
{
    bool primeiro = true;
    for (const CampoTexto &f : campos) {
        if (f.col == 0 && !primeiro) ++linha;
        primeiro = false;
        *f.edit = NovoEdit(c, f.nome, f.tamanho);
        LinhaRotulada(g, linha, f.rotulo, *f.edit, f.col, f.largura);
    }
}

// Started at row 0, the rows are: code 0, name 1, address 2, district and postcode 3, city 4,
// state 5; the result is 6. A plain `l` keeps the next control on the same row, `l++` closes it.
int MontaEndereco(QWidget *c, QGridLayout *g, int l, int tamanhoNome, const char *nomeUf, CamposEndereco &e)
{
    e.edtCODIGO = NovoPainel(c, "edtCODIGO", 60);
    LinhaRotulada(g, l++, "Código:", e.edtCODIGO);
    e.edtNOME = NovoEdit(c, "edtNOME", tamanhoNome);
    LinhaRotulada(g, l++, "Nome:", e.edtNOME, 0, 3);
    e.edtENDERECO = NovoEdit(c, "edtENDERECO", 40);
    LinhaRotulada(g, l++, "Endereço:", e.edtENDERECO, 0, 3);
    e.edtBAIRRO = NovoEdit(c, "edtBAIRRO", 25);
    LinhaRotulada(g, l, "Bairro:", e.edtBAIRRO);
    e.edtCEP = NovoEdit(c, "edtCEP", 10);
    e.edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    LinhaRotulada(g, l++, "CEP:", e.edtCEP, 2);
    e.edtMUNICIPIO = NovoEdit(c, "edtMUNICIPIO", 6);
    e.edtMUNICIPIO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e.edtMUNICIPIO));
    LinhaRotulada(g, l, "Cidade:", e.edtMUNICIPIO);
    e.edtCIDADE = NovoPainel(c, "edtCIDADE", 60);
    g->addWidget(e.edtCIDADE, l++, 2, 1, 2);
    e.edtESTADO = NovoPainel(c, nomeUf, 60);
    LinhaRotulada(g, l++, "Estado:", e.edtESTADO);
    return l;
}

void MostraCidade(TFormReg &tela, const CamposEndereco &e)
{
    const QString codigo = e.edtMUNICIPIO->text().trimmed();
    if (!codigo.isEmpty() && tela.reg_Browser(*Dados().Modelo(QStringLiteral("tCidades")), codigo,
                                              {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                                              {e.edtMUNICIPIO, e.edtCIDADE, e.edtESTADO}))
        return;
    // the name and state are shown only; the row keeps the code
    QString nome, uf;
    // Reached with an empty code or when reg_Browser returns false. The edit is read again because
    // the lookup was given it to fill; an empty text converts to 0.
    NomeUfCidade(e.edtMUNICIPIO->text().trimmed().toInt(), nome, uf);
    e.edtCIDADE->setText(nome);
    e.edtESTADO->setText(uf);
}

void EnderecoDaEmpresa(TFormReg &tela, const CamposEndereco &e)
{
    e.edtMUNICIPIO->setText(LeConfig(QStringLiteral("CADCIDADE")).trimmed());
    e.edtBAIRRO->setText(LeConfig(QStringLiteral("BAIRRO")).trimmed());
    e.edtCEP->setText(LeConfig(QStringLiteral("CEP")).trimmed());
    // Comes last because MostraCidade reads the municipality code back from the edit filled above.
    MostraCidade(tela, e);
}
