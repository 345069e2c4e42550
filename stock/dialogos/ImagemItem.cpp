/*
 * Shows an item's picture in its own window, taking the item's code from Tag(), which must be set
 * before the form is shown.
 */
#include "stock/dialogos/ImagemItem.h"

#include "stock/posting/Pesquisa.h"

#include "frame/forms/Construcao.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TFormRegEstoque_Imagem::TFormRegEstoque_Imagem(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Visualizador de Imagem"));
    auto *lay = new QVBoxLayout(this);
    imagem_ = NovoRotulo(this, "imgItem");
    imagem_->setAlignment(Qt::AlignCenter);
    lay->addWidget(imagem_);
}

// A code of 0 or less, no image file or an unreadable one gives false before anything changes;
// FormShow ignores the result, so the window still opens.
bool TFormRegEstoque_Imagem::Carrega()
{
    if (Tag() <= 0) return false;
    const QString arquivo = est_ArquivoImagemItem(Tag());
    if (arquivo.isEmpty()) return false;
    const QPixmap p(arquivo);
    if (p.isNull()) return false;
    imagem_->setPixmap(p);
    // the window takes the picture's size with a margin, then the picture fills it
    resize(p.width() + 40, p.height() + 40);
    imagem_->setScaledContents(true);
    return true;
}

void TFormRegEstoque_Imagem::FormShow()
{
    TFormPadrao::FormShow();
    Carrega();
}
