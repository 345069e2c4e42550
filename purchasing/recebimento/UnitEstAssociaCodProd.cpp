/*
 * Links the products of an imported list to registered ones, reusing the supplier note form with
 * its header and note buttons hidden. AssociaProdutosImportados sets the person, loads the lines
 * and runs the dialog; btnF6Click links one item and btnF7Click writes the outcome to a text file.
 * The result reaches the caller through that file, with the return value telling whether it may be
 * read.
 */
#include "purchasing/recebimento/UnitEstAssociaCodProd.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringConverter>
#include <QTextStream>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

TFormEstAssociaCodProd::TFormEstAssociaCodProd(QWidget *parent) : TFormCompraRecebimentoXML(parent)
{
    setObjectName(QStringLiteral("FormEstAssociaCodProd"));
    setWindowTitle(S("Associação de Produtos Importados"));
    pnlCabecalho_->hide();
    pnlBotoesNota_->hide();
    // A button that Controle does not find is skipped.
    for (const char *nome : {"btnF1", "btnF2"})
        if (auto *b = Controle<QPushButton>(QLatin1String(nome))) b->hide();
    lblStatus->clear();
}

// A fixed name in the temporary folder, shared by the writer and the caller; each confirmed run
// replaces the last result.
QString TFormEstAssociaCodProd::ArquivoResultado() { return QDir(DiretorioTemp()).filePath(QStringLiteral("imptemp.txt")); }

// codFornec must be set before this call, because each item is classified against it. The raw
// lines are kept, since btnF7Click needs them again to build the result.
void TFormEstAssociaCodProd::CarregarItens(const QStringList &linhas)
{
    linhas_ = linhas;
    grid->Limpar();
    grid->SetIndexar(0);
    // Each item is a copy, so it can be classified before it is written to its row.
    for (tItemNotaFornecedor it : ItensDaListaImportada(linhas)) {
        ClassificaItemNota(codFornec, it);
        EscreveLinha(grid->Adicionar(QStringList()), it);
    }
    if (!grid->Vazia()) grid->SetRow(1);
}

void TFormEstAssociaCodProd::btnF6Click()
{
    int linha = 0;
    tItemNotaFornecedor it;
    if (!iniciaAnexo(linha, it)) return;
    const int codprod = telas().escolheProduto(false);
    // Zero or less means no product was chosen, and the link is left as it was.
    if (codprod <= 0) return;
    if (!pergunta(S("Confirma estabelecimento do vínculo?\nObs.: Este vínculo será armazenado para futuras consultas."))) return;
    gravaVinculo(linha, codprod, CodigoParaVinculo(it, codFornec, true));
}

void TFormEstAssociaCodProd::btnF7Click()
{
    const QList<tItemNotaFornecedor> itens = Itens();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codprod <= 0) {
            // Item 0 is on grid row 1. The row is selected before the message so the person lands
            // on the first item still without a product.
            grid->SetRow(i + 1);
            Aviso(S("Item não cadastrado ou não referenciado."));
        }
    const QStringList resultado = ResultadoAssociacao(itens, linhas_);
    const QString arquivo = ArquivoResultado();
    // The old result goes first, so a failure to open the file cannot leave an earlier one to be
    // taken for this run's.
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) Aviso(S("Não foi possível gravar o arquivo ") + arquivo + u'.');
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &l : resultado) out << l << '\n';
    f.close();
    // Set after the file has been written and closed; leaving the form in another way keeps the
    // caller from reading a result.
    confirmado = true;
    close();
}

bool AssociaProdutosImportados(int pessoa, const QStringList &linhas)
{
    TFormEstAssociaCodProd f(TFormPadrao::JanelaPrincipal());
    f.codFornec = pessoa;
    f.CarregarItens(linhas);
    Dialogos::Executa(f);
    // Both tests are needed: a file may remain from an earlier run that was confirmed, while this
    // one was cancelled.
    return f.confirmado && QFile::exists(TFormEstAssociaCodProd::ArquivoResultado());
}
