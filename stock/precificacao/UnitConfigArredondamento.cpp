/*
 * Edits a table that gives, for each last cent digit from 1 to 9, the digit that replaces it. The
 * constructor builds one grid row per digit and keeps the row's widgets in three parallel lists,
 * which are filled from the stored table when the form is shown. Leaving a field checks and
 * refreshes its own row, while processing checks all nine again and stores them together. Digit d
 * sits at index d - 1 everywhere, and the digit 0 has no row.
 */
#include "stock/precificacao/UnitConfigArredondamento.h"

#include "stock/posting/Arredondamento.h"

#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Endings of the example labels' object names, in digit order: row 1 becomes lblValorUm and row 9
// lblValorNove.
const char *const extensos[] = {"Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};

}  // namespace

QString TFormConfigArredondamento::AjudaArredondamento()
{
    return QStringLiteral("O arredondamento ajusta a sugestão de venda da precificação pelo valor da última casa decimal.\n"
                          "Exemplo: com o valor 1 arredondado para 5, a sugestão 1,91 passa a 1,95.");
}

QString TFormConfigArredondamento::AjudaArredondamentoNove()
{
    return QStringLiteral("Para a última casa decimal 9, um novo valor diferente de 9 altera a primeira casa decimal:\n"
                          "9 para 0 dá 2,00; 9 para 1 dá 2,01; 9 para 2 dá 2,02.");
}

TFormConfigArredondamento::TFormConfigArredondamento(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormConfigArredondamento"));
    setWindowTitle(QStringLiteral("Config.  Arredondamento de Preços"));
    auto *g = new QGridLayout(pnlCampos());
    g->addWidget(new QLabel(QStringLiteral("Valor da última casa Decimal:"), pnlCampos()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Novo Valor para a última casa Decimal:"), pnlCampos()), 0, 1);
    // the two help texts: the rounding itself, and the last digit 9
    auto *ajuda = NovoBotaoProtegido(pnlCampos(), "Image2", QStringLiteral("?"), [] { Alo(AjudaArredondamento()); });
    ajuda->setFlat(true);
    ajuda->setToolTip(QStringLiteral("Clique para Ajuda."));
    g->addWidget(ajuda, 0, 2);
    auto *ajudaNove = NovoBotaoProtegido(pnlCampos(), "lblHelpNovoValorNove", QStringLiteral("(?)"), [] { Alo(AjudaArredondamentoNove()); });
    ajudaNove->setFlat(true);
    // Row 9 is the row of the digit 9, because the loop below uses the digit as its grid row;
    // column 3 lies just right of that row's example.
    g->addWidget(ajudaNove, 9, 3);
    for (int d = 1; d <= 9; ++d) {
        auto *fixo = new QLineEdit(QString::number(d), pnlCampos());
        fixo->setObjectName(QStringLiteral("edtValor%1").arg(d));
        fixo->setReadOnly(true);
        auto *novo = new QLineEdit(pnlCampos());
        novo->setObjectName(QStringLiteral("edtNValor%1").arg(d));
        // The pattern also lets an empty field through, so the meaning of no digit is left to
        // ValidaDigitoArredondamento.
        novo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d?")), novo));
        fixo->setAccessibleName(QStringLiteral("Valor da última casa Decimal: %1").arg(d));
        novo->setAccessibleName(QStringLiteral("Novo Valor para a última casa Decimal: %1").arg(d));
        auto *exemplo = new QLabel(pnlCampos());
        exemplo->setObjectName(QStringLiteral("lblValor") + QString::fromLatin1(extensos[d - 1]));
        g->addWidget(fixo, d, 0);
        g->addWidget(novo, d, 1);
        g->addWidget(exemplo, d, 2);
        edtValor << fixo;
        edtNValor << novo;
        lblExemplo << exemplo;
        // The digit is captured by value, since the exit step runs long after the loop variable is
        // gone.
        AoSairProtegido(novo, [this, d] { edtNValorExit(d); });
    }
}

void TFormConfigArredondamento::FormShow()
{
    TFormConfRelat2::FormShow();
    // The loop reads novos[0] to novos[8] without checking the size, so the loaded list must hold
    // nine digits, that of digit 1 first.
    const QList<int> novos = CarregaArredondamento();
    for (int d = 1; d <= 9; ++d) {
        edtNValor[d - 1]->setText(QString::number(novos[d - 1]));
        lblExemplo[d - 1]->setText(ExemploArredondamento(d, novos[d - 1]));
    }
}

void TFormConfigArredondamento::edtNValorExit(int digito)
{
    QLineEdit *e = edtNValor[digito - 1];
    int novo = 0;
    try {
        novo = ValidaDigitoArredondamento(digito, e->text());
    } catch (...) {
        // A refused digit takes the focus back to its field before the exception goes on. The
        // typed text stays for correction, and the example still shows the last accepted digit.
        e->setFocus();
        throw;
    }
    e->setText(QString::number(novo));
    lblExemplo[digito - 1]->setText(ExemploArredondamento(digito, novo));
}

void TFormConfigArredondamento::ProcessarRelat()
{
    QList<int> novos;
    // Nothing is stored until all nine fields pass. If row 7 is refused, the exception leaves
    // before GravaArredondamento and accept, so the stored table is untouched and the form stays
    // open.
    for (int d = 1; d <= 9; ++d)
        novos << ValidaDigitoArredondamento(d, edtNValor[d - 1]->text());
    GravaArredondamento(novos);
    Alo(QStringLiteral("Conlcuído"));
    accept();
}
