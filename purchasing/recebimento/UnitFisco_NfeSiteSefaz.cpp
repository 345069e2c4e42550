/*
 * Runs the consultation screen from an empty form to a converted note. Each showing starts from
 * cleared fields; one button opens the portal, another picks the saved page, and the processing
 * action inherited from TFormConfRelat2 leads to PegarHTML. That method checks the key, hands the
 * page to ConvertePaginaPortal and closes the form. The outcome stays in sucesso and arquivoXml,
 * which whoever showed the screen reads after it closes.
 */
#include "purchasing/recebimento/UnitFisco_NfeSiteSefaz.h"

#include "purchasing/documento/PaginaPortal.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

TFormFisco_nfeSiteSefaz::TFormFisco_nfeSiteSefaz(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_nfeSiteSefaz"));
    setWindowTitle(S("Consulta NF-e"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoRotulo(p, "lblTitulo", S("Módulo de Consulta a NF-e on-line.")));
    lay->addWidget(NovoRotulo(p, "lblInstrucao",
                              S("Consulte a chave no portal, salve a página do resultado e informe o arquivo salvo; "
                                "depois clique em \"Processar\".")));
    auto *g = new QGridLayout;
    edtChaveNFe = NovoEdit(p, "edtChaveNFe", 60);
    // a path: not named "edt…", so the form does not upper-case it
    edtArquivoPagina = NovoEdit(p, "txtArquivoPagina");
    auto *rChave = NovoRotulo(p, "lblChaveNFe", S("Chave de acesso ao NF-e: "));
    auto *rArquivo = NovoRotulo(p, "lblArquivoPagina", S("Página salva do portal:"));
    rChave->setBuddy(edtChaveNFe);
    rArquivo->setBuddy(edtArquivoPagina);
    auto *btnPortal = NovoBotao(p, "btnAbrirPortal", S("Abrir o portal da NF-e"));
    auto *btnArquivo = NovoBotao(p, "btnArquivo", S("..."));
    g->addWidget(rChave, 0, 0);
    g->addWidget(edtChaveNFe, 0, 1);
    g->addWidget(btnPortal, 0, 2);
    g->addWidget(rArquivo, 1, 0);
    g->addWidget(edtArquivoPagina, 1, 1);
    g->addWidget(btnArquivo, 1, 2);
    lay->addLayout(g);
    lay->addWidget(NovoRotulo(p, "lblImportante", S("Importante!")));
    auto *rodape = NovoRotulo(p, "lblRodape",
                              S("A disposição dos dados no site da sefaz pode mudar sem prévio aviso, não garantindo a "
                                "obtenção de todas as informações. Por isso, sempre opte em obter o XML original da sua "
                                "Nota Fiscal."));
    rodape->setWordWrap(true);
    lay->addWidget(rodape);
    connect(btnPortal, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnAbrirPortalClick(); }); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnArquivoClick(); }); });
}

// The reset comes after the base class has done its own showing, so a key or path put into the
// fields before the form is shown is lost.
void TFormFisco_nfeSiteSefaz::FormShow()
{
    TFormConfRelat2::FormShow();
    NovaConsulta();
}

// Clears the last outcome together with the inputs: a screen closed without processing then leaves
// sucesso false and no path, not the result of the note before.
void TFormFisco_nfeSiteSefaz::NovaConsulta()
{
    arquivoXml.clear();
    sucesso = false;
    edtChaveNFe->clear();
    edtArquivoPagina->clear();
}

void TFormFisco_nfeSiteSefaz::btnAbrirPortalClick()
{
    // Trimmed first, so a setting made only of blanks counts as not configured.
    const QString endereco = LeConfig(QStringLiteral("Compra_PortalNFe")).trimmed();
    if (endereco.isEmpty()) Aviso(S("Endereço do portal da NF-e não configurado."));
    // Under Qt's "offscreen" platform there is no desktop to open a browser on, so the call is
    // skipped.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) QDesktopServices::openUrl(QUrl(endereco));
}

void TFormFisco_nfeSiteSefaz::btnArquivoClick()
{
    const QString arquivo =
        Dialogos::SelecionaArquivo(S("Página salva da consulta da NF-e"), S("Páginas (*.htm *.html *.txt);;Todos (*)"));
    // An empty answer leaves the path already in the field as it was.
    if (!arquivo.isEmpty()) edtArquivoPagina->setText(arquivo);
}

void TFormFisco_nfeSiteSefaz::PegarHTML()
{
    // The two lists are matched by position: each field with the name it goes by for the person.
    VerificaEdits({edtChaveNFe, edtArquivoPagina}, {S("Chave de Acesso NF-e"), S("Página salva do portal")});
    // The reduced key is written back to the field before the check, so that after a refusal the
    // person sees the very text that was checked.
    edtChaveNFe->setText(soNumero(edtChaveNFe->text()));
    const QString chave = ChaveDigitadaValida(edtChaveNFe->text());
    if (chave.isEmpty()) {
        // The focus is set before the warning, and there is no else branch: the conversion below
        // counts on Aviso leaving the method.
        edtChaveNFe->setFocus();
        Aviso(S("Chave inválida."));
    }
    const QString arquivo = ConvertePaginaPortal(edtArquivoPagina->text().trimmed(), chave, DiretorioTemp());
    // sucesso is derived from the path, so the two agree. The form closes after a failed
    // conversion as well, which makes sucesso the thing to test, not the closing.
    sucesso = !arquivo.isEmpty();
    arquivoXml = arquivo;
    close();
}
