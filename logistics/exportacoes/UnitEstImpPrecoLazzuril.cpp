/*
 * Takes the path of a price file, typed or picked with the browse button, and hands it to the
 * import. Both ways end in edtArquivo, which is the single source ProcessarRelat reads. The dialog
 * serves one run: once the import has started, leaving ProcessarRelat closes it.
 */
#include "logistics/exportacoes/UnitEstImpPrecoLazzuril.h"

#include "logistics/trocas/PrecosLazzuril.h"

#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormEstImpPrecoLazzuril::TFormEstImpPrecoLazzuril(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstImpPrecoLazzuril"));
    setWindowTitle(QStringLiteral("Ajuste de preços"));
    auto *g = new QGridLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Importa preços Lazzuril"));
    g->addWidget(titulo, 0, 0, 1, 3);
    auto *texto = new QLabel(QStringLiteral("Selecione o arquivo PRODUTO.TXT exportado pelo aplicativo tintométrico da Lazzuril. "
                                            "Verifique se os parâmetros do aplicativo estão configurados corretamente."),
                             pnlCampos());
    texto->setWordWrap(true);
    g->addWidget(texto, 1, 0, 1, 3);
    auto *lbl = new QLabel(QStringLiteral("Informe o caminho do arquivo:"), pnlCampos());
    g->addWidget(lbl, 2, 0, 1, 3);
    edtArquivo = NovoEdit(pnlCampos(), "edtArquivo");
    edtArquivo->setAccessibleName(QStringLiteral("Caminho do arquivo"));
    lbl->setBuddy(edtArquivo);
    g->addWidget(edtArquivo, 3, 0, 1, 2);
    auto *busca = new QPushButton(QStringLiteral("..."), pnlCampos());
    busca->setObjectName(QStringLiteral("btnArquivo"));
    busca->setAccessibleName(QStringLiteral("Selecionar arquivo"));
    busca->setFixedWidth(40);
    g->addWidget(busca, 3, 2);
    g->setColumnStretch(0, 1);
    AoClicarProtegido(busca, [this] { btnArquivoClick(); });
    resize(520, 220);
}

void TFormEstImpPrecoLazzuril::btnArquivoClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Seleção de arquivo PRODUTO.TXT"), QStringLiteral("*.txt"),
                                                         QStringLiteral("Arquivo texto (*.txt)"));
    // Cancelling the file dialog returns an empty string, and a path entered earlier is then kept.
    if (!arquivo.isEmpty()) edtArquivo->setText(arquivo);
}

void TFormEstImpPrecoLazzuril::ProcessarRelat()
{
    // Comes before the closing guard is created, so an exception raised by this check would leave
    // the dialog open for correction.
    VerificaEdits({edtArquivo}, {QStringLiteral("Caminho do arquivo")});
    // the dialog closes when the run ends, as it did after a failure too
    struct Fecha
    {
        TFormEstImpPrecoLazzuril *f;
        // Runs when fecha goes out of scope, on a normal return as well as while an exception from
        // the import is passing through.
        ~Fecha() { f->close(); }
    } fecha{this};
    // Spaces around a typed or pasted path are removed here; the field itself is not changed.
    ImportaPrecosLazzuril(edtArquivo->text().trimmed());
}
