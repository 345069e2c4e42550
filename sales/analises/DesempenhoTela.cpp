/*
 * Runs the search cycle of a performance screen around the flag resultado_. A search stores its
 * parameters, lets the derived class query and show them, then locks the top panel and sets the
 * flag. While it is set, a close request goes back to the filters through novo() and a branch
 * switch repeats the query.
 */
#include "sales/analises/DesempenhoTela.h"

#include "frame/forms/Construcao.h"
#include "frame/app/FormPrin.h"
#include "frame/messages/Mensagens.h"

#include <QFileDialog>
#include <QFrame>
#include <QPushButton>

TFormDesempenhoTela::TFormDesempenhoTela(QWidget *parent) : TFormPadrao(parent) {}

void TFormDesempenhoTela::FormShow()
{
    TFormPadrao::FormShow();
    if (!ativado_) {
        ativado_ = true;
        PegarDadosInfo();
    }
    primeiroCampo()->setFocus();
}

bool TFormDesempenhoTela::FormCloseQuery()
{
    if (resultado_) {
        novo();
        return false;
    }
    return true;
}

QFrame *TFormDesempenhoTela::criaPainelTopo()
{
    pnlTop = NovoControle<QFrame>(this, "pnlTop");
    return pnlTop;
}

QPushButton *TFormDesempenhoTela::criaBotao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

void TFormDesempenhoTela::pesquisa(const ParametrosDesempenho &p)
{
    par_ = p;
    // The destructor stores the filter data and calls MsgStatus without a text even when
    // ConsultaNova throws; the lock and the flag below are then skipped and keep their earlier
    // state.
    struct Fim
    {
        TFormDesempenhoTela *f;
        ~Fim()
        {
            f->GuardarDadosInfo();
            MsgStatus();
        }
    } fim{this};
    MsgStatus(QStringLiteral("Aguarde, pesquisando..."));
    ConsultaNova();
    pnlTop->setEnabled(false);
    resultado_ = true;
}

void TFormDesempenhoTela::btnFilialClick()
{
    if (auto *prin = qobject_cast<TFormPrin *>(JanelaPrincipal())) prin->nUtlFilExecute();
    AtuCaptionMultiAnalise();
    if (resultado_) ConsultaNova();
}

QString TFormDesempenhoTela::arquivoExportacao(const QString &arquivo)
{
    if (!arquivo.isEmpty()) return arquivo;
    return QFileDialog::getSaveFileName(this, QStringLiteral("Exportação para MS-Excel"), {}, QStringLiteral("Excel (*.XLS *.xls)"));
}
