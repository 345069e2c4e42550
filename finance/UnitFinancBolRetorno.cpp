/*
 * Collects the path of a bank's return file and hands it, with the current user and branch, to
 * ProcessarRetornoBoleto, which does the import. The path can be typed or picked with the file
 * dialog; both end up in edtArquivo, the one place the processing reads.
 */
#include "finance/UnitFinancBolRetorno.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormFinancBoletoRetorno::TFormFinancBoletoRetorno(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancBoletoRetorno"));
    setWindowTitle(QStringLiteral("Importar Arquivo de Retorno de Boleto"));
    setPergunta(QString());   // the processing asks its own question
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto *titulo = gerencial::Titulo(p, "lblTitulo", QStringLiteral("Receber arquivos de retorno"));
    g->addWidget(titulo, 0, 0, 1, 3);
    auto *rotulo = new QLabel(QStringLiteral("Informe o caminho do arquivo:"), p);
    edtArquivo = NovoEdit(p, "edtArquivo", 500);
    edtArquivo->setMinimumWidth(380);
    rotulo->setBuddy(edtArquivo);
    auto *btn = NovoBotao(p, "btnArquivo", QStringLiteral("..."));
    // The caption "..." says nothing to a screen reader, so the button gets a spoken name.
    btn->setAccessibleName(QStringLiteral("Selecionar arquivo"));
    g->addWidget(rotulo, 1, 0, 1, 3);
    g->addWidget(edtArquivo, 2, 0, 1, 2);
    g->addWidget(btn, 2, 2);
    // The click goes through ExecutaProtegido, like the other forms' handlers.
    connect(btn, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnArquivoClick(); }); });
}

void TFormFinancBoletoRetorno::btnArquivoClick()
{
    const QString a = QFileDialog::getOpenFileName(this, QStringLiteral("Seleção do Arquivo de Retorno (.RET)"), QString(),
                                                   QStringLiteral("Retorno (*.RET *.ret *.BBT *.bbt);;Todos (*)"));
    // A cancelled dialog returns an empty string; the path already in the field is then kept.
    if (!a.isEmpty()) edtArquivo->setText(a);
}

void TFormFinancBoletoRetorno::ProcessarRelat()
{
    VerificaEdits({edtArquivo}, {QStringLiteral("Informe o caminho do arquivo")});
    // Trimmed because a pasted path may carry blanks at its ends, which would become part of the
    // file name.
    ProcessarRetornoBoleto(edtArquivo->text().trimmed(), SessaoAtual().codUsuario, SessaoAtual().codFilial);
}
