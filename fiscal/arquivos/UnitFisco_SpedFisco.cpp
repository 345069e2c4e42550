/*
 * Builds the form for the two SPED files, EFD ICMS/IPI and EFD-Contribuições, and runs the
 * generator with what the form holds. The choice of file drives the rest: it sets the proposed
 * path and decides whether the inventory option is shown, and Parametros reads that visibility
 * back. Both the OK button and btnArqModelo use btnOkClick, the latter with modelo_ set for the
 * length of the call, which replaces the session's branch by -1. ProcessarRelat takes one copy of
 * the parameters, follows the run through a status callback and reports the outcome at the end.
 */
#include "fiscal/arquivos/UnitFisco_SpedFisco.h"

#include "fiscal/arquivos/RotuloLink.h"
#include "fiscal/sped/SpedGeracao.h"
#include "stock/posting/Coletor.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/LinkDownload.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned to a
// member or added to a layout in one expression.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

// One function object shared by all instances of the form, empty until somebody assigns to the
// returned reference. Being a static local, it is constructed on the first call, so it can be
// installed from another unit's start-up code whatever the initialization order.
std::function<void(TFormFisco_SpedFisco &)> &TFormFisco_SpedFisco::AbreQuebraSequencia()
{
    static std::function<void(TFormFisco_SpedFisco &)> f;
    return f;
}

// Creates the widgets under pnlCampos() or one of the group boxes, which own them through Qt's
// parent rule. Neither radio button is checked here; FormShow makes the first choice.
TFormFisco_SpedFisco::TFormFisco_SpedFisco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_SpedFisco"));
    setWindowTitle(QStringLiteral("Módulo Fiscal"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("<b>SPED :: Sistema Público de Escrituração Digital</b><br>Módulo gerador do Arquivo "
                                             "Magnético, com base em layout governamental."),
                              pnlCampos());
    raiz->addWidget(titulo);

    auto *arquivos = new QGroupBox(pnlCampos());
    auto *ga = new QVBoxLayout(arquivos);
    // boxICMS and boxPis share the parent arquivos, and Qt makes radio buttons with the same
    // parent exclusive. Moving one to another parent would allow both to be checked.
    boxICMS = nomeado(new QRadioButton(QStringLiteral("SPED EFD :: ICMS/IPI"), arquivos), "boxICMS");
    auto *lblIcms = new QLabel(QStringLiteral("Obedece o layout estabelecido no Convênio ICMS nº 143, de 15 de dezembro de 2006."), arquivos);
    lblIcms->setWordWrap(true);
    // The address is read from the configuration at the moment of the click, so a changed setting
    // takes effect without reopening the form.
    auto *siteIcms = nomeado(new RotuloLink(QStringLiteral("Para mais, acesse o conteúdo on-line clicando aqui."), arquivos,
                                            [] { AcessarSite(LeConfig(QStringLiteral("SpedSiteIcms"))); }),
                             "lblSiteSpedIcms");
    boxPis = nomeado(new QRadioButton(QStringLiteral("SPED EFD - Contribuições :: PIS/Cofins"), arquivos), "boxPis");
    auto *lblPis = new QLabel(QStringLiteral("Obedece o layout estabelecido conforme disciplina a Instrução Normativa RFB nº 1.052 de 5 de "
                                             "julho de 2010, com cronograma atualizado pela Instrução Normativa RFB nº 1.085 de 19 de "
                                             "novembro de 2010."),
                              arquivos);
    lblPis->setWordWrap(true);
    auto *sitePis = nomeado(new RotuloLink(QStringLiteral("Para mais, acesse o conteúdo on-line clicando aqui."), arquivos,
                                           [] { AcessarSite(LeConfig(QStringLiteral("SpedSitePisCofins"))); }),
                            "lblSiteSpedPisCof");
    ga->addWidget(boxICMS);
    ga->addWidget(lblIcms);
    ga->addWidget(siteIcms);
    ga->addWidget(boxPis);
    ga->addWidget(lblPis);
    ga->addWidget(sitePis);
    raiz->addWidget(arquivos);

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxPerfil = nomeado(new QComboBox(pnlCampos()), "boxPerfil");
    boxPerfil->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    boxPerfil->setToolTip(QStringLiteral("Perfil de apresentação do arquivo, conforme definido pelo Fisco Estadual."));
    auto *lblPerfil = new QLabel(QStringLiteral("Perfil:"), pnlCampos());
    lblPerfil->setToolTip(boxPerfil->toolTip());
    f->addRow(lblPerfil, boxPerfil);
    boxInventario = nomeado(new QComboBox(pnlCampos()), "boxInventario");
    // Index 0 must remain the choice without inventory, because Parametros tests the index. For
    // the other items the whole text is handed on, so rewording one changes what the generator
    // receives.
    boxInventario->addItems({QStringLiteral("Não incluir o inventário no arquivo."), QStringLiteral("01 - No final no período."),
                             QStringLiteral("02 - Na mudança de forma de tributação da mercadoria (ICMS)."),
                             QStringLiteral("03 - Na solicitação da baixa cadastral, paralisação temporária e outras situações."),
                             QStringLiteral("04 - Na alteração de regime de pagamento – condição do contribuinte."),
                             QStringLiteral("05 - Por determinação dos fiscos.")});
    lblInventario = nomeado(new QLabel(QStringLiteral("Opções para o Inventário:"), pnlCampos()), "lblInventario");
    f->addRow(lblInventario, boxInventario);
    boxOp = nomeado(new QComboBox(pnlCampos()), "boxOp");
    // Here the position is the code: Parametros sends currentIndex(), 0 for the original and 1 for
    // the substitute, so the items must stay in this order.
    boxOp->addItems({QStringLiteral("0 - Remessa do Arquivo Original"), QStringLiteral("1 - Remessa do Arquivo Substituto")});
    f->addRow(QStringLiteral("Finalidade da Apresentação:"), boxOp);
    raiz->addLayout(f);

    raiz->addWidget(new QLabel(QStringLiteral("Nome do arquivo, com caminho completo, para recebimento dos dados:"), pnlCampos()));
    edtCaminho = nomeado(new QLineEdit(pnlCampos()), "edtCaminho");
    raiz->addWidget(edtCaminho);

    auto *quebra = new QHBoxLayout;
    quebra->addWidget(new QLabel(QStringLiteral("Relatório de Quebra de sequência de notas de venda. ( Mod. 55 e 65 )"), pnlCampos()), 1);
    btnRelatQuebraSequencia = nomeado(new QPushButton(QStringLiteral("Relatório"), pnlCampos()), "btnRelatQuebraSequencia");
    quebra->addWidget(btnRelatQuebraSequencia);
    raiz->addLayout(quebra);

    auto *validadores = new QGroupBox(QStringLiteral("Download dos Validadores"), pnlCampos());
    auto *gv = new QVBoxLayout(validadores);
    gv->addWidget(nomeado(new RotuloLink(QStringLiteral("Máquina Virtual Java (JVM) - Necessário para execução."), validadores,
                                         [] { AbrirLinkDownload(QStringLiteral("JVM")); }),
                          "Label8"));
    gv->addWidget(nomeado(new RotuloLink(QStringLiteral("Validador EFD ICMS-IPI"), validadores,
                                         [] { AbrirLinkDownload(QStringLiteral("SPEDEFD")); }),
                          "Label10"));
    gv->addWidget(nomeado(new RotuloLink(QStringLiteral("Validador EFD-Contribuições"), validadores,
                                         [] { AbrirLinkDownload(QStringLiteral("SPEDCONTRIBUICAO")); }),
                          "Label11"));
    raiz->addWidget(validadores);

    auto *rodape = new QHBoxLayout;
    edtStatus = nomeado(new QLabel(pnlCampos()), "edtStatus");
    btnArqModelo = nomeado(new QPushButton(QStringLiteral("Arq. Modelo"), pnlCampos()), "btnArqModelo");
    rodape->addWidget(edtStatus, 1);
    rodape->addStretch();
    rodape->addWidget(btnArqModelo);
    raiz->addLayout(rodape);

    // The clicked signal answers to the user only; a setChecked in code does not raise it, which
    // is why FormShow calls boxICMSClick itself.
    connect(boxICMS, &QRadioButton::clicked, this, [this] { boxICMSClick(); });
    connect(boxPis, &QRadioButton::clicked, this, [this] { boxPisClick(); });
    connect(btnArqModelo, &QPushButton::clicked, this, [this] { btnArqModeloClick(); });
    connect(btnRelatQuebraSequencia, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRelatQuebraSequenciaClick(); }); });
}

// Each showing starts again from the ICMS/IPI choice, with the path and the inventory option that
// belong to it. The date, profile and purpose fields are not touched here.
void TFormFisco_SpedFisco::FormShow()
{
    TFormConfRelat2::FormShow();
    edtStatus->hide();
    boxICMS->setChecked(true);
    boxICMSClick();
    boxICMS->setFocus();
}

// Replaces the path at every click, including one the user typed, so that the file name always
// follows the chosen kind of file.
void TFormFisco_SpedFisco::boxICMSClick()
{
    lblInventario->show();
    boxInventario->show();
    edtCaminho->setText(QDir(DiretorioDados()).filePath(QStringLiteral("SPED Fiscal.TXT")));
}

// Hiding the inventory combo is more than cosmetic: Parametros treats a hidden combo as no
// inventory. The selected index is kept and counts again after a return to ICMS/IPI.
void TFormFisco_SpedFisco::boxPisClick()
{
    lblInventario->hide();
    boxInventario->hide();
    edtCaminho->setText(QDir(DiretorioDados()).filePath(QStringLiteral("EFD Contribuições.TXT")));
}

void TFormFisco_SpedFisco::btnArqModeloClick()
{
    // Must be set before btnOkClick, since Parametros reads it when it chooses the branch.
    modelo_ = true;
    // Holds a reference to modelo_ and resets it on leaving the method, also by exception. Without
    // that, the next ordinary run would go out with branch -1 too.
    struct Volta
    {
        bool &m;
        ~Volta() { m = false; }
    } volta{modelo_};
    btnOkClick();
}

void TFormFisco_SpedFisco::btnRelatQuebraSequenciaClick()
{
    // Calling an empty std::function throws std::bad_function_call, so an uninstalled report is
    // answered with a message instead.
    if (!AbreQuebraSequencia()) {
        MsgInformacao(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    AbreQuebraSequencia()(*this);
}

tSpedParametros TFormFisco_SpedFisco::Parametros() const
{
    tSpedParametros p;
    p.contribuicoes = boxPis->isChecked();
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.perfil = boxPerfil->currentText();
    // isVisibleTo asks whether the combo would be visible if the form were, so the answer depends
    // on the hide and show calls above and not on the form being on screen. With ICMS/IPI chosen,
    // index 1 gives "01 - No final no período." and index 0 gives a null string; with PIS/Cofins
    // the result is a null string at any index.
    p.inventario = boxInventario->isVisibleTo(const_cast<TFormFisco_SpedFisco *>(this)) && boxInventario->currentIndex() > 0
                       ? boxInventario->currentText()
                       : QString();
    p.finalidade = boxOp->currentIndex();
    p.caminho = edtCaminho->text().trimmed();
    p.filial = modelo_ ? -1 : SessaoAtual().codFilial;
    return p;
}

void TFormFisco_SpedFisco::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCaminho}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Caminho")});
    // The run and the closing messages use this one copy, so the path reported is the path that
    // was generated.
    const tSpedParametros p = Parametros();
    tSpedGeracao run(p);
    // Every written line reports itself, thousands a second: the screen
    // follows them at most ten times a second; the stage texts of the status
    // window always show.
    QElapsedTimer relogio;
    relogio.start();
    // Starts far enough in the past for the first line to pass: at 0 ms the difference is 1000. A
    // line at 40 ms is then dropped, as 40 is below 100, and one at 120 ms passes and becomes the
    // new mark.
    qint64 ultimaLinha = -1000;
    // Captures two locals by reference, so the callback is valid only while this method runs.
    run.aoStatus = [this, &relogio, &ultimaLinha](const QString &texto, bool janela) {
        // Stage texts skip the time check and leave ultimaLinha alone, so they neither get lost
        // nor delay the next line.
        if (!janela) {
            const qint64 agora = relogio.elapsed();
            if (agora - ultimaLinha < 100) return;
            ultimaLinha = agora;
        }
        edtStatus->setText(texto);
        if (janela) MsgStatus(texto);
        // Keeps the window painting during the run; user input waits, so the form cannot be
        // operated in the meantime.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Restores the label and calls MsgStatus() without a text on every way out: success, early
    // return, reported errors or an exception.
    struct Fim
    {
        TFormFisco_SpedFisco *f;
        ~Fim()
        {
            f->edtStatus->show();
            MsgStatus();
        }
    } fim{this};
    edtStatus->hide();
    const bool ok = run.Processar();
    edtStatus->clear();
    // The guard acts only when the method ends, after the message boxes below have been closed, so
    // the same call is made here before they open.
    MsgStatus();
    // In other execution modes the method stops here without a message, whether the result was
    // true or false.
    if (SessaoAtual().modoExecucao != 1) return;
    // Only the displayed text gets the platform's separators; the run has already used p.caminho
    // as entered.
    const QString caminho = QDir::toNativeSeparators(p.caminho);
    if (ok) {
        MsgInformacao(QStringLiteral("Processo concluído com êxito.\nO arquivo está localizado em \"") + caminho + QStringLiteral("\"."));
        return;
    }
    // A false result means the run ended with errors: the warning comes first, then the error file
    // opens as text for the user to read.
    MsgAlerta(QStringLiteral("Ocorreram erros no processamento do arquivo ") + caminho);
    est_AbreArquivoTexto(tSpedGeracao::ArquivoErros());
}
