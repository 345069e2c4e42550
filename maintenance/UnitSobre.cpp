#include "maintenance/UnitSobre.h"

#include "frame/core/Versao.h"
#include "frame/forms/Construcao.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// How to reach the development team.
const char *const kFone = "Fone: (11) 0000-0000";
const char *const kMail = "contato@orvan.example";
const char *const kSite = "https://orvan.example";
const char *const kEndereco = "Equipe de Desenvolvimento Orvan";

} // namespace

TFormSobre::TFormSobre(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormSobre"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("TFormSobre { background: white; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *lay = new QVBoxLayout(this);
    // the picture across the top
    auto *imagem = NovoRotulo(this, "imgTopo", QStringLiteral("Orvan"));
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setMinimumSize(380, 110);
    imagem->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d4e89, stop:1 #2a9d8f);"
                                         "color: white; font-size: 34pt; font-weight: bold;"));
    lay->addWidget(imagem);

    auto *painel = NovoControle<QWidget>(this, "pnlInferior");
    auto *inf = new QVBoxLayout(painel);
    lblFone = NovoRotulo(painel, "lblFone");
    lblMail = NovoRotulo(painel, "lblMail");
    lblSite = NovoRotulo(painel, "lblSite");
    lblEndereco = NovoRotulo(painel, "lblEndereco");
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->setStyleSheet(QStringLiteral("color: #1d4e89; text-decoration: underline;"));
    for (QLabel *l : {lblEndereco, lblFone, lblMail, lblSite}) {
        l->setAlignment(Qt::AlignCenter);
        inf->addWidget(l);
    }
    lay->addWidget(painel);
    connect(lblSite, &QLabel::linkActivated, this, [this] { lblSiteClick(); });
}

void TFormSobre::FormShow()
{
    TFormPadrao::FormShow();
    setWindowTitle(QStringLiteral("Versão ") + VersaoPrograma + QStringLiteral(" - Compilação nº ") + MD5Programa);
    lblFone->setText(QString::fromUtf8(kFone));
    lblMail->setText(QString::fromUtf8(kMail));
    lblSite->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromUtf8(kSite)));
    lblSite->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblEndereco->setText(QString::fromUtf8(kEndereco));
}

void TFormSobre::lblSiteClick() { AcessarSite(QString::fromUtf8(kSite)); }
