/*
 * Fills a grid with products and label quantities and turns it into the shared lists from which
 * labels are emitted. FormShow picks the source by Tag: a hand-over list, the pre-selected
 * records, or the rows of the shared query, which somaDoConsulta groups by product. The rows reach
 * the grid through adiciona, and the user may delete some or clear them. btnImprimirClick then
 * rebuilds Etiq_ListaRegistros and Etiq_GradesCor from the grid and calls Etiq_Emite with the
 * chosen layout and start position. The period and document number must be set before the form is
 * shown, because FormShow writes them into the title.
 */
#include "registers/labels/UnitEtiq_Avulso.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Protegido.h"
#include "registers/labels/Etiq.h"
#include "registers/labels/EtiqBotoes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QStringList Etiq_ListaAvulso;

namespace {

// These are grid column indexes, so their order has to follow SetColunas in the constructor and
// the cells built in adiciona.
enum Coluna { cCodigo = 0, cNome, cQuant, cGrade, cCor };

// Returns an empty text for a code of zero or less, without a query, and for a code that has no
// row. A table name can't be a bound parameter, so it goes into the SQL text; pass only fixed
// names here, as the callers do.
QString nomeDe(const QString &tabela, int codigo)
{
    if (codigo <= 0) return QString();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM %1 WHERE codigo = :c").arg(tabela), {{QStringLiteral("c"), codigo}}, &q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QLineEdit *digitos(QWidget *pai, const QString &nome, int tamanho, const QString &inicial = QString())
{
    auto *e = new QLineEdit(inicial, pai);
    e->setObjectName(nome);
    // The pattern accepts zero digits too, so the field can be left blank and readers must cope
    // with an empty text. The edit owns the validator and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
    e->setMaximumWidth(60);
    return e;
}

} // namespace

TFormEtiq_Avulso::TFormEtiq_Avulso(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormEtiq_Avulso"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    auto *raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);

    pnlPeriodo = new QWidget(this);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    auto *per = new QHBoxLayout(pnlPeriodo);
    per->addWidget(new QLabel(QStringLiteral("Período:"), pnlPeriodo));
    edtDataIni = new QLineEdit(pnlPeriodo);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new QLineEdit(pnlPeriodo);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    per->addWidget(edtDataIni);
    per->addWidget(new QLabel(QStringLiteral("a"), pnlPeriodo));
    per->addWidget(edtDataFim);
    per->addStretch();
    raiz->addWidget(pnlPeriodo);
    pnlDocumento = new QWidget(this);
    pnlDocumento->setObjectName(QStringLiteral("pnlDocumento"));
    raiz->addWidget(pnlDocumento);

    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quant."), QStringLiteral("Grade"),
                      QStringLiteral("Cor")});
    grid->SetLarguras({70, 320, 60, -1, -1});
    raiz->addWidget(grid, 1);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Modelo:"), this));
    cbLayout = new QComboBox(this);
    cbLayout->setObjectName(QStringLiteral("cbLayout"));
    cbLayout->setMinimumWidth(220);
    opcoes->addWidget(cbLayout, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("Coluna:"), this));
    edtColuna = digitos(this, QStringLiteral("edtColuna"), 2, QStringLiteral("1"));
    opcoes->addWidget(edtColuna);
    opcoes->addWidget(new QLabel(QStringLiteral("Linha:"), this));
    edtLinha = digitos(this, QStringLiteral("edtLinha"), 3, QStringLiteral("1"));
    opcoes->addWidget(edtLinha);
    raiz->addLayout(opcoes);

    raiz->addLayout(BarraBotoesEtiq(this, {
        {"btnF3", "F3.Excluir", [this] { btnExcluirClick(); }},
        {"btnF4", "F4.Limpar", [this] { btnLimparClick(); }},
        {"btnF7", "F7.Imprimir", [this] { btnImprimirClick(); }},
    }));
    resize(640, 480);
}

// The dates are kept as well as displayed: the edits sit in a panel that FormShow hides, while the
// title of Tag 34 is built from inicio_ and fim_.
void TFormEtiq_Avulso::SetPeriodo(const QDate &inicio, const QDate &fim)
{
    inicio_ = inicio;
    fim_ = fim;
    edtDataIni->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    edtDataFim->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFormEtiq_Avulso::carregaLayouts()
{
    cbLayout->clear();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, tabela FROM etiq_cad WHERE tabela IN ('C', 'F', 'P', 'A', 'R') ORDER BY codigo"), &q);
    // The visible text is the padded code and the name, as in 0007.Gondola. The item's data is a
    // pair, code first and source letter second, which EscolheLayout and btnImprimirClick read by
    // position.
    for (; !q.Eof(); q.Next())
        cbLayout->addItem(QStringLiteral("%1.%2").arg(q.Fields(0).AsInteger(), 4, 10, QLatin1Char('0')).arg(q.Fields(1).AsString().trimmed()),
                          QVariantList{q.Fields(0).AsInteger(), q.Fields(2).AsString().trimmed().toUpper()});
}

// The combo is filled in FormShow, so a call made before the form is shown finds nothing. When the
// code is missing the current selection stays as it was.
bool TFormEtiq_Avulso::EscolheLayout(int codigo)
{
    for (int i = 0; i < cbLayout->count(); ++i)
        if (cbLayout->itemData(i).toList().value(0).toInt() == codigo) {
            cbLayout->setCurrentIndex(i);
            return true;
        }
    return false;
}

void TFormEtiq_Avulso::adiciona(int codigo, const QString &nome, int quant, int grade, int cor)
{
    grid->Adicionar({QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')), nome, QString::number(quant),
                     QString::number(grade), QString::number(cor)});
}

// Tags 34 to 36: the products of the shared query. Items sold count one
// label per row; transfers add up the absolute quantities.
void TFormEtiq_Avulso::somaDoConsulta(bool porLinha)
{
    // The query belongs to the shared data module and is walked from its first row, so its cursor
    // ends up past the last one. An inactive query, or one without a product code column, adds no
    // lines.
    TQuery &q = Dados().tQry1;
    if (!q.Active()) return;
    // CODPROD is tried first, so it wins over CODIGO in a result that has both.
    const TField *fCodigo = q.FindField(QStringLiteral("CODPROD")) ? q.FindField(QStringLiteral("CODPROD")) : q.FindField(QStringLiteral("CODIGO"));
    const TField *fNome = q.FindField(QStringLiteral("NOME"));
    const TField *fQuant = q.FindField(QStringLiteral("QUANT"));
    if (!fCodigo) return;
    struct Linha { int codigo; QString nome; qint64 quant; };
    QList<Linha> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        const int codigo = fCodigo->AsInteger();
        // Only neighbouring rows are merged: the codes 5, 5, 8, 5 give 5 with two labels, 8 with
        // one and 5 again with one.
        if (porLinha) {
            // A product repeated on consecutive rows adds to the same line.
            if (!linhas.isEmpty() && linhas.last().codigo == codigo) linhas.last().quant += 1;
            else linhas << Linha{codigo, fNome ? fNome->AsString().trimmed() : nomeDe(QStringLiteral("estoque"), codigo), 1};
            continue;
        }
        // Quantities are summed as raw fixed-point values, so fractions of separate rows add up
        // before anything is cut: 0.5 and 0.5 make one label. Here a product is merged wherever it
        // appears, not just on neighbouring rows.
        const qint64 quant = fQuant ? qAbs(fQuant->AsCurrency().raw()) : 0;
        auto it = std::find_if(linhas.begin(), linhas.end(), [codigo](const Linha &l) { return l.codigo == codigo; });
        if (it != linhas.end()) it->quant += quant;
        else linhas << Linha{codigo, fNome ? fNome->AsString().trimmed() : nomeDe(QStringLiteral("estoque"), codigo), quant};
    }
    // The division drops what is left below one unit, so a total of 2.7 prints 2 labels. A total
    // under 1 shows as 0, and btnImprimirClick skips it.
    for (const Linha &l : linhas) adiciona(l.codigo, l.nome, int(porLinha ? l.quant : l.quant / Currency::Scale));
}

void TFormEtiq_Avulso::FormShow()
{
    TFormPadrao::FormShow();
    grid->Limpar();
    carregaLayouts();
    pnlPeriodo->setVisible(false);
    pnlDocumento->setVisible(false);
    switch (Tag()) {
    case 1:
        for (const QString &l : Etiq_ListaAvulso) adiciona(StrToInt2(l.left(6)), l.mid(6).trimmed(), 1);
        break;
    case 3:
        for (const t_etiq_RegistrosPre &r : Etiq_RegistrosPre) {
            QString texto = r.texto;
            // Only records with a grade get the suffix with the grade and colour names, and so
            // only they cost the two extra queries.
            if (r.grade > 0)
                texto += QStringLiteral(" [%1/%2] ").arg(nomeDe(QStringLiteral("grade"), r.grade), nomeDe(QStringLiteral("cor"), r.cor));
            adiciona(r.codigo, texto, r.quant, r.grade, r.cor);
        }
        Etiq_RegistrosPre.clear();
        break;
    case 34:
        lblTitulo->setText(QStringLiteral("Itens Vendidos entre %1 a %2")
                               .arg(inicio_.toString(QStringLiteral("dd/MM/yyyy")), fim_.toString(QStringLiteral("dd/MM/yyyy"))));
        somaDoConsulta(true);
        break;
    case 35:
    case 36:
        lblTitulo->setText((Tag() == 35 ? QStringLiteral("Transferência entre Filiais nº ") : QStringLiteral("Transferência de Estoque nº "))
                           + QStringLiteral("%1").arg(documento_, 4, 10, QLatin1Char('0')));
        somaDoConsulta(false);
        break;
    default:
        break;
    }
    // Tags 1 and 3 set no title here; while the label is empty it is hidden and the window keeps
    // its own title.
    if (!lblTitulo->text().isEmpty()) setWindowTitle(lblTitulo->text());
    lblTitulo->setVisible(!lblTitulo->text().isEmpty());
    grid->SetRow(1);
}

void TFormEtiq_Avulso::btnExcluirClick()
{
    if (grid->Vazia()) Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    grid->ExcluirLinha();
}

void TFormEtiq_Avulso::btnLimparClick() { grid->Limpar(); }

void TFormEtiq_Avulso::btnImprimirClick()
{
    if (cbLayout->currentIndex() < 0) Aviso(QStringLiteral("Selecione o modelo de etiqueta."));
    const QVariantList dados = cbLayout->currentData().toList();
    const int layout = dados.value(0).toInt();
    QString tipo = dados.value(1).toString();
    // Layouts of source A are emitted as products, the same as P.
    if (tipo == QStringLiteral("A")) tipo = QStringLiteral("P");
    // Both lists are shared with the rest of the program, so they are emptied first; otherwise the
    // labels of an earlier print would come out again.
    Etiq_ListaRegistros.clear();
    Etiq_GradesCor.clear();
    bool comGrade = false;
    // Grades are all or nothing: if one line has a grade, each printed line adds a pair, even 0
    // and 0. That keeps pair n beside record n in the two lists.
    for (int l = 1; l < grid->RowCount(); ++l) comGrade = comGrade || StrToInt2(grid->Cells(cGrade, l)) > 0;
    for (int l = 1; l < grid->RowCount(); ++l) {
        const int codigo = StrToInt2(grid->Cells(cCodigo, l));
        const int quant = StrToInt2(grid->Cells(cQuant, l));
        // Skipping has to happen before either append, or the two lists would go out of step.
        if (codigo <= 0 || quant <= 0) continue;
        // A record is the code in six digits followed directly by the quantity: code 42 with 3
        // labels becomes 0000423.
        Etiq_ListaRegistros << QStringLiteral("%1%2").arg(codigo, 6, 10, QLatin1Char('0')).arg(quant);
        if (comGrade) Etiq_GradesCor << qMakePair(StrToInt2(grid->Cells(cGrade, l)), StrToInt2(grid->Cells(cCor, l)));
    }
    Etiq_Emite(layout, tipo, StrToInt2(edtColuna->text()), StrToInt2(edtLinha->text()));
}
