/*
 * Runs the preview dialog around two values, the current page and the zoom, and renders the page
 * image again when either is set. Buttons, shortcuts and the zoom box lead to irParaPagina or
 * setZoom, which clamp their argument and then call atualiza to refresh image, position label and
 * buttons. Printing and saving pass the document itself to the output functions, so zoom does not
 * affect them. Their failures come back as text in m_erro and are shown through one notice
 * function shared by all previews, or a message box when none is set.
 */
#include "frame/reportengine/RelVisualizador.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Preview pages are drawn for a 96 dpi screen at zoom 1.
constexpr double kDpiTela = 96.0;

// Returned by reference so that defineAviso can replace the stored function. As a local static it
// is built on first use, whatever the order in which other globals are initialised.
RelVisualizador::FuncaoAviso &aviso()
{
    static RelVisualizador::FuncaoAviso f;
    return f;
}

void avisa(QWidget *pai, const QString &texto)
{
    // An empty std::function throws when called, hence the test.
    if (aviso())
        aviso()(pai, texto);
    else
        QMessageBox::warning(pai, QStringLiteral("Atenção"), texto);
}
} // namespace

// Takes effect for every preview, including those already open. An empty function brings the
// message box back.
void RelVisualizador::defineAviso(FuncaoAviso f)
{
    aviso() = std::move(f);
}

RelVisualizador::RelVisualizador(RelDocumento doc, QString impressora, QWidget *parent)
    // the preview turns pages back and forth: it holds them all
    : QDialog(parent), m_doc(doc.sobDemanda() ? doc.comPaginas() : std::move(doc)), m_impressora(std::move(impressora))
{
    setObjectName(QStringLiteral("RelVisualizador"));
    setWindowTitle(m_doc.titulo.isEmpty() ? QStringLiteral("Visualização de impressão") : m_doc.titulo);
    setAccessibleName(QStringLiteral("Visualização de impressão"));
    setAccessibleDescription(windowTitle());
    auto *barra = new QHBoxLayout;
    // Each call appends to the bar, so the order of calls is the order of the buttons on screen.
    auto botao = [&](const QString &nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nome);
        barra->addWidget(b);
        return b;
    };
    m_primeira = botao(QStringLiteral("btnPrimeira"), QStringLiteral("Primeira"));
    m_anterior = botao(QStringLiteral("btnAnterior"), QStringLiteral("Anterior"));
    m_proxima = botao(QStringLiteral("btnProxima"), QStringLiteral("Próxima"));
    m_ultima = botao(QStringLiteral("btnUltima"), QStringLiteral("Última"));
    m_posicao = new QLabel(this);
    m_posicao->setObjectName(QStringLiteral("lblPosicao"));
    barra->addWidget(m_posicao);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Entry 2 is 100%, matching the initial m_zoom of 1.0; keep the two in step when the list
    // changes.
    m_zoomBox->setCurrentIndex(2);
    m_zoomBox->setAccessibleName(QStringLiteral("Zoom"));
    barra->addWidget(m_zoomBox);
    barra->addStretch();
    QPushButton *imprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    QPushButton *pdf = botao(QStringLiteral("btnPdf"), QStringLiteral("Salvar PDF"));
    QPushButton *fechar = botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"));

    // Created without a parent because setWidget below hands its ownership to the scroll area.
    m_folha = new QLabel;
    m_folha->setObjectName(QStringLiteral("lblFolha"));
    m_folha->setAlignment(Qt::AlignCenter);
    m_folha->setAccessibleName(QStringLiteral("Página"));
    m_rolagem = new QScrollArea(this);
    m_rolagem->setWidget(m_folha);
    // The label keeps the size of its pixmap, so scroll bars appear when the page is larger than
    // the view.
    m_rolagem->setWidgetResizable(false);
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_rolagem, 1);

    m_primeira->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_anterior->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_proxima->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_ultima->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    connect(m_primeira, &QPushButton::clicked, this, &RelVisualizador::primeira);
    connect(m_anterior, &QPushButton::clicked, this, &RelVisualizador::anterior);
    connect(m_proxima, &QPushButton::clicked, this, &RelVisualizador::proxima);
    connect(m_ultima, &QPushButton::clicked, this, &RelVisualizador::ultima);
    // activated is emitted only for a choice by the user, so the setCurrentIndex inside setZoom
    // does not call back into it.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    connect(imprimir, &QPushButton::clicked, this, &RelVisualizador::imprimir);
    connect(pdf, &QPushButton::clicked, this, &RelVisualizador::salvarPdfComo);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 700);
    // Must stay after the widgets are created, since it writes to the labels and buttons.
    atualiza();
}

QString RelVisualizador::textoPosicao() const
{
    // Reads paginas directly, which relies on the constructor having turned an on-demand document
    // into one with held pages. An empty document shows "Página 0 de 0".
    return QStringLiteral("Página %1 de %2").arg(m_doc.paginas.isEmpty() ? 0 : m_pagina + 1).arg(m_doc.quantidadePaginas());
}

void RelVisualizador::irParaPagina(int pagina)
{
    // The inner max keeps the upper bound at 0 for an empty document, as std::clamp needs low <=
    // high. Thanks to the clamp the navigation slots need no checks: with 3 pages, proxima on the
    // last asks for 3 and gets 2.
    m_pagina = std::clamp(pagina, 0, std::max(0, m_doc.quantidadePaginas() - 1));
    atualiza();
}

void RelVisualizador::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    // A zoom of 1.5 selects the 150% entry; for a factor not in the list findData gives -1 and the
    // box is left alone.
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    atualiza();
}

void RelVisualizador::atualiza()
{
    // Zoom raises the rendering resolution instead of stretching a finished image: 1.5 draws at
    // 144 dpi, so text stays sharp.
    m_imagem = RelRenderizaPagina(m_doc, m_pagina, kDpiTela * m_zoom);
    m_folha->setPixmap(QPixmap::fromImage(m_imagem));
    m_folha->adjustSize();
    m_posicao->setText(textoPosicao());
    // With no pages this is -1, and all four buttons end up disabled.
    const int ultima = m_doc.quantidadePaginas() - 1;
    m_primeira->setEnabled(m_pagina > 0);
    m_anterior->setEnabled(m_pagina > 0);
    m_proxima->setEnabled(m_pagina < ultima);
    m_ultima->setEnabled(m_pagina < ultima);
}

bool RelVisualizador::salvarPdf(const QString &caminho)
{
    // Cleared first so that ultimoErro speaks only of the latest attempt.
    m_erro.clear();
    return RelSalvaPdf(m_doc, caminho, &m_erro);
}

void RelVisualizador::salvarPdfComo()
{
    QString nome = m_doc.titulo.trimmed().isEmpty() ? QStringLiteral("relatorio") : m_doc.titulo.trimmed();
    // Replaces characters that Windows does not allow in file names: "Notas 01/02" is proposed as
    // "Notas 01_02".
    nome.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), nome + QStringLiteral(".pdf"),
                                                         QStringLiteral("Arquivos PDF (*.pdf)"));
    // An empty path means the user cancelled, which is not reported.
    if (caminho.isEmpty())
        return;
    if (!salvarPdf(caminho))
        avisa(this, m_erro);
}

void RelVisualizador::imprimir()
{
    m_erro.clear();
    // False with an empty m_erro is a cancelled dialog, so nothing is shown. The single copy is
    // just the dialog's starting value.
    if (!RelImprime(m_doc, m_impressora, true, 1, &m_erro) && !m_erro.isEmpty())
        avisa(this, m_erro);
}

void RelVisualiza(const RelDocumento &doc, const QString &impressora, QWidget *parent)
{
    RelVisualizador dlg(doc, impressora, parent);
    dlg.exec();
}
