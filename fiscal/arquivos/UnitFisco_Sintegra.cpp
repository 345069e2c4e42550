/*
 * Builds the SINTEGRA form in code and turns its fields into one generator run. The constructor
 * creates the widgets, FormShow proposes an output path, and ProcessarRelat copies the fields into
 * a tSintegraParametros, has it validated and passes it to GerarSintegra. During the run the
 * generator reports back through three callbacks, which feed the status window and the progress
 * bar. The bar and its label are on screen only from the moment the generator announces a maximum
 * until the run ends, by success or by exception.
 */
#include "fiscal/arquivos/UnitFisco_Sintegra.h"

#include "fiscal/arquivos/RotuloLink.h"
#include "fiscal/sintegra/Sintegra.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/LinkDownload.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Joins creation and starting state, so the list of record boxes below shows at a glance which
// ones begin ticked.
QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, bool marcada)
{
    auto *c = NovaCaixa(pai, nome, texto);
    c->setChecked(marcada);
    return c;
}

} // namespace

// Every widget gets pnlCampos() or the group box as its Qt parent, so Qt destroys them with the
// form; the member pointers only refer to them and must not be deleted.
TFormFisco_Sintegra::TFormFisco_Sintegra(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_Sintegra"));
    setWindowTitle(QStringLiteral("Módulo Fiscal"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("Sintegra\nObedece rigorosamente o layout estabelecido no Convênio ICMS 57/95."), pnlCampos());
    raiz->addWidget(titulo);

    auto *f = new QFormLayout;
    // ParDeDatas creates both date fields and sets edtDt1 and edtDt2; they have no usable value
    // before this call.
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2"));

    auto *finalidade = new QHBoxLayout;
    boxOp = NovoControle<QComboBox>(pnlCampos(), "boxOp");
    // The first character of each text is the code that ProcessarRelat sends, so "2.Retificação
    // Total do Arquivo" yields '2'. A new or reworded item must keep its digit in front.
    boxOp->addItems({QStringLiteral("1.Normal"), QStringLiteral("2.Retificação Total do Arquivo"),
                     QStringLiteral("3.Retificação Aditiva de Arquivo")});
    auto *btnFinalidade = new QPushButton(QStringLiteral("?"), pnlCampos());
    btnFinalidade->setObjectName(QStringLiteral("btnFinalidade"));
    btnFinalidade->setFixedWidth(28);
    finalidade->addWidget(boxOp, 1);
    finalidade->addWidget(btnFinalidade);
    f->addRow(QStringLiteral("Finalidade da Apresentação:"), finalidade);
    raiz->addLayout(f);

    raiz->addWidget(new QLabel(QStringLiteral("Nome do arquivo, com caminho completo, para recebimento dos dados:"), pnlCampos()));
    edtCaminho = NovoEdit(pnlCampos(), "edtCaminho");
    raiz->addWidget(edtCaminho);

    auto *grupo = new QGroupBox(QStringLiteral("Selecione os Registros"), pnlCampos());
    auto *g = new QGridLayout(grupo);
    box50 = caixa(grupo, "box50", QStringLiteral("Registro 50 :: Entrada/Saída."), true);
    box51 = caixa(grupo, "box51", QStringLiteral("Registro 51 :: Composto por Contribuintes de IPI."), true);
    box54 = caixa(grupo, "box54", QStringLiteral("Registro 54 :: Entrada/Saída - Itens."), true);
    box60 = caixa(grupo, "box60", QStringLiteral("Registro 60 :: Cupons Fiscais."), true);
    box60I = caixa(grupo, "box60I", QStringLiteral("Registro 60I"), true);
    box60R = caixa(grupo, "box60R", QStringLiteral("Registro 60R"), true);
    box61 = caixa(grupo, "box61", QStringLiteral("Registro 61 :: N.F.Consumidor/Produtor."), true);
    // The inventory record is the one box that starts unticked, so it goes into the file only when
    // the user asks for it.
    box74 = caixa(grupo, "box74", QStringLiteral("Registro 74 :: Inventário."), false);
    box75 = caixa(grupo, "box75", QStringLiteral("Registro 75 :: Cadastro Item."), true);
    // no record 51 is written (the file carries no IPI taxpayer's record):
    // the box is kept for the layout's list, and says so
    box51->setEnabled(false);
    box51->setToolTip(QStringLiteral("O registro 51 não é gerado por este sistema."));
    g->addWidget(box50, 0, 0);
    g->addWidget(box51, 1, 0);
    g->addWidget(box54, 2, 0);
    g->addWidget(box60, 3, 0);
    // The indent places 60I and 60R under record 60 for the eye only. No signal links the three
    // boxes, and each one sets its own flag in the parameters.
    auto *sub60 = new QHBoxLayout;
    sub60->addSpacing(20);
    sub60->addWidget(box60I);
    sub60->addWidget(box60R);
    sub60->addStretch();
    g->addLayout(sub60, 4, 0);
    g->addWidget(box61, 5, 0);
    g->addWidget(box74, 6, 0);
    g->addWidget(box75, 7, 0);
    raiz->addWidget(grupo);

    auto *links = new QHBoxLayout;
    auto *validador = new RotuloLink(QStringLiteral("- Baixar Validador."), pnlCampos(), [this] { lblValidadorClick(); });
    validador->setObjectName(QStringLiteral("lblValidador"));
    auto *site = new RotuloLink(QStringLiteral("- Acessar o site."), pnlCampos(), [this] { lblSiteClick(); });
    site->setObjectName(QStringLiteral("lblSite"));
    links->addWidget(validador);
    links->addWidget(site);
    links->addStretch();
    raiz->addLayout(links);

    auto *posicao = new QHBoxLayout;
    lblPosicao = NovoRotulo(pnlCampos(), "lblPosicao", QStringLiteral("Posição:"));
    barra = NovoControle<QProgressBar>(pnlCampos(), "barra");
    posicao->addWidget(lblPosicao);
    posicao->addWidget(barra, 1);
    raiz->addLayout(posicao);
    // Both stay hidden until aoIniciarBarra shows them, because there is no maximum to measure
    // against before that.
    lblPosicao->hide();
    barra->hide();

    connect(btnFinalidade, &QPushButton::clicked, this, [this] { btnFinalidadeClick(); });
}

void TFormFisco_Sintegra::FormShow()
{
    TFormConfRelat2::FormShow();
    // The default goes in only when the field is blank, so a path typed earlier survives a new
    // showing of the form.
    if (edtCaminho->text().trimmed().isEmpty()) edtCaminho->setText(DiretorioDados() + QStringLiteral("/SINTEGRA.TXT"));
}

void TFormFisco_Sintegra::btnFinalidadeClick()
{
    MsgInformacao(QStringLiteral(
        "Tabela de Finalidades da Apresentação do Arquivo Magnético Sintegra\n\n1. NORMAL - Disponibiliza arquivo para "
        "processamento comum.\n2. RETIFICAÇÃO TOTAL DE ARQUIVO - Substituição total de informações prestadas pelo "
        "contribuinte referentes a este período.\n3. RETIFICAÇÃO ADITIVA DE ARQUIVO - Acréscimo de informação não incluída "
        "em arquivos já apresentados."));
}

void TFormFisco_Sintegra::lblValidadorClick() { AbrirLinkDownload(QStringLiteral("Sintegra")); }

void TFormFisco_Sintegra::lblSiteClick() { AcessarSite(LeConfig(QStringLiteral("SintegraSite"))); }

void TFormFisco_Sintegra::ProcessarRelat()
{
    // The two lists pair by position: each label names the control at the same place, so a control
    // added to one needs its label at the same index in the other.
    VerificaEdits({edtDt1, edtDt2, edtCaminho}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Caminho")});
    tSintegraParametros p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    // Takes the code digit from the item's text. at(0) needs a non-empty text, which holds as long
    // as one of the fixed items is selected.
    p.finalidade = boxOp->currentText().at(0);
    p.arquivo = edtCaminho->text().trimmed();
    // One flag for each record the generator can be asked for. box51 is not read, so its tick
    // changes nothing in the run.
    p.r50 = box50->isChecked();
    p.r54 = box54->isChecked();
    p.r60 = box60->isChecked();
    p.r60I = box60I->isChecked();
    p.r60R = box60R->isChecked();
    p.r61 = box61->isChecked();
    p.r74 = box74->isChecked();
    p.r75 = box75->isChecked();

    // Validation stands before the generator is built and outside the try below, so an exception
    // from here reaches the caller without the message about a failed run.
    ValidaParametrosSintegra(p);
    tSintegra g(p);
    g.aoStatus = [](const QString &t) { MsgStatus(t); };
    g.aoIniciarBarra = [this](int maximo) {
        // A range of 0 to 0 makes QProgressBar show an endless busy animation. With the lower
        // limit of 1, a maximum of 0 gives the range 0 to 1 and an ordinary empty bar.
        barra->setRange(0, std::max(maximo, 1));
        barra->setValue(0);
        barra->show();
        lblPosicao->show();
    };
    g.aoAvancarBarra = [this] {
        barra->setValue(barra->value() + 1);
        // Lets the window repaint during the run while clicks and keys are held back, so the user
        // cannot start a second run or change the boxes halfway.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    {
        // The destructor hides the bar on both ways out of this block. On success that happens
        // before the closing message; on failure the bar is still visible behind the failure
        // message, since the guard is destroyed only as the rethrown exception leaves the block.
        struct EscondeBarra
        {
            TFormFisco_Sintegra *f;
            ~EscondeBarra()
            {
                f->barra->hide();
                f->lblPosicao->hide();
            }
        } esconde{this};
        try {
            GerarSintegra(p, &g);
        } catch (...) {
            MsgInformacao(QStringLiteral("Ocorrência de falha durante o processo."));
            // Passes the same exception on, so the caller still learns the cause and the success
            // message below is skipped.
            throw;
        }
    }
    // Success is announced only in execution mode 1; in other modes the method ends without a
    // message.
    if (SessaoAtual().modoExecucao == 1) MsgInformacao(QStringLiteral("Processo concluído com êxito."));
}
