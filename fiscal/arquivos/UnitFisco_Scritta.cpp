/*
 * Exports the fiscal movement of a period to a text file for the Scritta accounting system. The
 * form gathers the two dates and the file path into one parameter record and passes it to
 * ExportaScritta, which reports its progress through a callback.
 */
#include "fiscal/arquivos/UnitFisco_Scritta.h"

#include "fiscal/exportacao/ExportaScritta.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormFisco_Scritta::TFormFisco_Scritta(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_Scritta"));
    setWindowTitle(QStringLiteral("Módulo Fiscal"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Scritta - Utilitário para exportação do Movimento Fiscal."));
    raiz->addWidget(titulo);
    auto *texto = new QLabel(QStringLiteral("Este utilitário exporta o movimento fiscal, contido nos Registros de Entrada/Saída, para o sistema de "
                                            "contabilidade Scritta. Todo processo é privado, atendendo as exigências estabelecidas em layout "
                                            "do software em questão, não podendo o arquivo gerado ser aproveitado para outros fins."),
                             pnlCampos());
    texto->setWordWrap(true);
    raiz->addWidget(texto);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2"));
    raiz->addLayout(form);
    raiz->addWidget(new QLabel(QStringLiteral("Informe o caminho completo, com nome do arquivo para recepção dos dados:"), pnlCampos()));
    edtArq = NovoEdit(pnlCampos(), "edtArq");
    raiz->addWidget(edtArq);
}

void TFormFisco_Scritta::FormShow()
{
    TFormConfRelat2::FormShow();
    // Suggests a file in the data folder, but only when the field is blank, so a path that was
    // already entered survives.
    if (edtArq->text().trimmed().isEmpty()) edtArq->setText(DiretorioDados() + QStringLiteral("/Scritta.txt"));
}

void TFormFisco_Scritta::ProcessarRelat()
{
    VerificaEdits({edtArq, edtDt1, edtDt2}, {QStringLiteral("Arquivo"), QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    tScrittaParametros p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    // The typed path is normalised before use, and the field itself keeps what the user wrote.
    p.arquivo = NormalizaCaminho(edtArq->text());
    try {
        ExportaScritta(p, [](const QString &t) { MsgStatus(t); });
    } catch (...) {
        // On failure the last progress text would otherwise stay on the screen.
        MsgStatus();
        // Rethrows the same exception, so the caller still handles it and "Concluído." is shown
        // only after a complete export.
        throw;
    }
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}
