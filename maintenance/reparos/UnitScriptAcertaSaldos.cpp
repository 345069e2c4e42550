/*
 * Two forms gather a base date, and for the stock balance also a branch, and hand them to the
 * stock scripts, which do the work on the data. Each ProcessarRelat checks its input before it
 * calls a script. Progress of the balance form comes back through a callback into Status, which
 * writes the label and repaints. Moving products to the ledger is a separate action that needs the
 * branch but neither the date nor the two options. Results written to the application folder are
 * shown through TFormScripts::AbreArquivoTexto.
 */
#include "maintenance/reparos/UnitScriptAcertaSaldos.h"

#include "maintenance/reparos/PainelDeUmaData.h"

#include "maintenance/scripts/ScriptsEstoque.h"
#include "maintenance/reparos/UnitScripts.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormScriptAcertaSaldo::TFormScriptAcertaSaldo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormScriptAcertaSaldo"));
    setWindowTitle(QStringLiteral("Acerta Saldo de Estoque"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    raiz->addWidget(new QLabel(QStringLiteral("Informe da data base do acerto de Saldo de estoque. A partir desta data TODOS os\n"
                                              "registros de movimentos do RAZALOJA serão recontados e atualizados."),
                               pnlCampos()));
    auto *aviso = new QLabel(QStringLiteral("RECOMENDA-SE EXECUTAR ESTE PROCEDIMENTO COM USO EXCLUSIVO DA BASE DE DADOS."), pnlCampos());
    aviso->setStyleSheet(QStringLiteral("background: #c00000; color: white; font-weight: bold; padding: 4px;"));
    raiz->addWidget(aviso);
    auto *l1 = new QHBoxLayout;
    edtDt1 = new TEditDate(pnlCampos());
    edtDt1->setObjectName(QStringLiteral("edtDt1"));
    l1->addWidget(new QLabel(QStringLiteral("Data base:"), pnlCampos()));
    l1->addWidget(edtDt1);
    l1->addStretch();
    raiz->addLayout(l1);
    auto *l2 = new QHBoxLayout;
    edtCodfilNf = NovoEditDigitos(pnlCampos(), "edtCodfilNf", 4);
    edtCodfilNf->setAlignment(Qt::AlignRight);
    edtCodfilNfNome = NovoRotulo(pnlCampos(), "edtCodfilNfNome");
    l2->addWidget(new QLabel(QStringLiteral("Filial:"), pnlCampos()));
    l2->addWidget(edtCodfilNf);
    l2->addWidget(edtCodfilNfNome, 1);
    raiz->addLayout(l2);
    // Go by the captions, not the member names: ateDatab is the "Após a Data Base" option and
    // leads to AcertaSaldoAposDataBase, while aposDatab is "Anterior a Data base" and leads to
    // AcertaSaldoAntesDataBase.
    ateDatab = new QRadioButton(QStringLiteral("Após a Data Base"), pnlCampos());
    ateDatab->setObjectName(QStringLiteral("ateDatab"));
    aposDatab = new QRadioButton(QStringLiteral("Anterior a Data base"), pnlCampos());
    aposDatab->setObjectName(QStringLiteral("aposDatab"));
    raiz->addWidget(ateDatab);
    raiz->addWidget(aposDatab);
    auto *btn = NovoBotao(pnlCampos(), "btnIncluiprodutos", QStringLiteral("Mover produtos para razaloja"));
    raiz->addWidget(btn);
    lblstatus = NovoRotulo(pnlCampos(), "lblstatus");
    raiz->addWidget(lblstatus);
    // editingFinished comes on Enter and on loss of focus, so the branch name is looked up as soon
    // as the user leaves the field.
    connect(edtCodfilNf, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCodfilNfExit(); }); });
    connect(btn, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluiprodutosClick(); }); });
}

void TFormScriptAcertaSaldo::FormShow()
{
    TFormConfRelat2::FormShow();
    // neither option chosen at the start
    ateDatab->setAutoExclusive(false);
    // Qt does not let the checked button of an auto-exclusive group be unchecked. With ateDatab
    // taken out of the group both can be cleared, and exclusivity is restored afterwards so that
    // one choice again excludes the other.
    ateDatab->setChecked(false);
    aposDatab->setChecked(false);
    ateDatab->setAutoExclusive(true);
    Status(QString());
}

void TFormScriptAcertaSaldo::Status(const QString &texto)
{
    lblstatus->setText(texto);
    // The scripts run in the GUI thread, so the label would not repaint until they end. User input
    // is held back, so no click can start something else in the middle of a script.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormScriptAcertaSaldo::edtCodfilNfExit()
{
    // An empty branch is left alone here; ProcessarRelat and btnIncluiprodutosClick ask for it
    // when it is needed.
    if (edtCodfilNf->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFiliais")))
        SQL_Browser(*m, edtCodfilNf->text(), QStringLiteral("CODIGO;NOME"), {edtCodfilNf, edtCodfilNfNome});
}

void TFormScriptAcertaSaldo::ProcessarRelat()
{
    // FormShow leaves both options clear, so the user has to pick a direction each time the form
    // is shown.
    if (!ateDatab->isChecked() && !aposDatab->isChecked()) {
        Alo(QStringLiteral(" Selecione uma opção para acertar o saldo "));
        return;
    }
    // The check has to come before the conversion, since toInt() turns an empty text into branch
    // 0.
    VerificaEdits({edtDt1, edtCodfilNf}, {QStringLiteral("Data base"), QStringLiteral("Filial")});
    const int filial = edtCodfilNf->text().trimmed().toInt();
    auto status = [this](const QString &t) { Status(t); };
    if (ateDatab->isChecked())
        AcertaSaldoAposDataBase(filial, edtDt1->Data(), status);
    else
        AcertaSaldoAntesDataBase(filial, edtDt1->Data(), status);
}

void TFormScriptAcertaSaldo::btnIncluiprodutosClick()
{
    if (edtCodfilNf->text().trimmed().isEmpty()) {
        Alo(QStringLiteral("Favor preencher o campo Filial."));
        return;
    }
    const QString arquivo = QDir(DiretorioAplicacao()).filePath(QStringLiteral("ESTQT_PARA_RAZALOJA.txt"));
    const QStringList movidos = MoveSaldosParaRazao(edtCodfilNf->text().trimmed().toInt(), arquivo, [this](const QString &t) { Status(t); });
    // An empty list means that nothing was moved, so the text file is not opened.
    if (movidos.isEmpty()) {
        Alo(QStringLiteral("Produtos já movidos a Razaloja"));
        return;
    }
    Alo(QStringLiteral("Movimento de produtos feito com sucesso!"));
    TFormScripts::AbreArquivoTexto(arquivo);
}

// ---------------------------------------------------------------- product inactivation

TFormInativarProdutos::TFormInativarProdutos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormInativarProdutos"));
    setWindowTitle(QStringLiteral("Formulário Inativar Produtos"));
    edtInativarProdutos = PainelDeUmaData(pnlCampos(), QStringLiteral("Inativar produtos"), "edtInativarProdutos",
                                          QStringLiteral("Obs: Inativa os produtos sem movimento da data selecionada para frente."));
}

void TFormInativarProdutos::ProcessarRelat()
{
    VerificaEdits({edtInativarProdutos}, {QStringLiteral("Data")});
    const QString arquivo = QDir(DiretorioAplicacao()).filePath(QStringLiteral("Produtos_Inativados.txt"));
    {
        // The inner block ends the status scope before the messages below, and also when the
        // script throws.
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde..."));
        InativaProdutosSemMovimento(edtInativarProdutos->Data(), arquivo);
    }
    Alo(QStringLiteral("Processo feito com sucesso."));
    Alo(QStringLiteral("Arquivo de relatório com produtos inativados salvo!"));
    // The viewer is given the application folder here, not the path of the report.
    TFormScripts::AbreArquivoTexto(DiretorioAplicacao());
}
