/*
 * Asks for a period and exports its fiscal documents to the program folder. The folder is not a
 * choice of the user: the form shows it, the export receives it and the final message repeats it,
 * all from DiretorioAplicacao().
 */
#include "fiscal/arquivos/UnitFisco_ModuloFiscalExterno.h"

#include "fiscal/exportacao/ModuloFiscalExterno.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormFisco_ModuloFiscalExterno::TFormFisco_ModuloFiscalExterno(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_ModuloFiscalExterno"));
    setWindowTitle(QStringLiteral("Módulo Fiscal Externo"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Gerar informações"));
    raiz->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Período de Apuração"), pnlCampos()));
    // Sets both date members, so it has to run before the next line reads them to place them in
    // the row.
    NovoPeriodo(pnlCampos(), edtDate1, "edtDate1", edtDate2, "edtDate2");
    CelulasEmLinha(linha, pnlCampos(), {{{}, {edtDate1}}, {QStringLiteral("a"), {edtDate2}}});
    linha->addStretch();
    raiz->addLayout(linha);
    raiz->addWidget(new QLabel(QStringLiteral("Os arquivos são gravados na pasta do programa:\n") + DiretorioAplicacao(), pnlCampos()));
}

void TFormFisco_ModuloFiscalExterno::ProcessarRelat()
{
    VerificaEdits({edtDate1, edtDate2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    ExportaModuloFiscalExterno(edtDate1->Data(), edtDate2->Data(), DiretorioAplicacao(), [](const QString &t) { MsgStatus(t); });
    // Called without text, this clears the progress messages that the export's callback left,
    // before the closing message appears.
    MsgStatus();
    Alo(QStringLiteral("Arquivos gerados em ") + DiretorioAplicacao() + QStringLiteral("."));
}
