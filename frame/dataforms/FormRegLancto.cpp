/*
 * Drives the entry of one document at a time: its items gather in the grid, F7 hands the saving to
 * the descendant's processaF7, and a successful save either accepts the form or starts over
 * through novo. Each step stops by throwing, so a check that fails skips whatever follows it, and
 * the buttons wrap these calls in ExecutaProtegido. The flag salvo_ links a finished save with the
 * question asked on closing.
 */
#include "frame/dataforms/FormRegLancto.h"

#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

TFormRegLancto::TFormRegLancto(QWidget *parent) : TFormPadrao(parent)
{
    auto *lay = new QVBoxLayout(this);
    auto *botoes = new QHBoxLayout;
    const QList<QPair<QString, QString>> nomes = {
        {"btnF3", "F3 - Apagar"}, {"btnF7", "F7 - Finalizar"}, {"btnFechar", "Esc - Fechar"}};
    for (const auto &n : nomes) {
        auto *b = new QPushButton(n.second, this);
        b->setObjectName(n.first);
        // Without auto-default, Enter in a field does not press a button, and with no focus policy
        // a click leaves the cursor in the control being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lay->addLayout(botoes);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("pgcPrincipal"));
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tabLancamento"));
    auto *layPagina = new QVBoxLayout(pagina);
    campos_ = new QWidget(pagina);
    campos_->setObjectName(QStringLiteral("pnlCampos"));
    grid_ = new tGrade(pagina);
    grid_->setObjectName(QStringLiteral("grid"));
    layPagina->addWidget(campos_);
    layPagina->addWidget(grid_, 1);
    paginas_->addTab(pagina, QStringLiteral("Lançamento"));
    lay->addWidget(paginas_, 1);

    connect(Controle<QPushButton>("btnF7"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF7Click(); }); });
    connect(Controle<QPushButton>("btnF3"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF3Click(); }); });
    connect(Controle<QPushButton>("btnFechar"), &QPushButton::clicked, this, &QWidget::close);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF7Click(); }); });
}

void TFormRegLancto::FormShow()
{
    TFormPadrao::FormShow();
    novo();
}

void TFormRegLancto::novo()
{
    paginas_->setCurrentIndex(0);
    grid_->Limpar();
    salvo_ = false;
    // ProcAfterNovo replaces FocusPrin, so a descendant that switches it on has to place the focus
    // itself.
    if (afterNovo_)
        ProcAfterNovo();
    else
        FocusPrin();
}

void TFormRegLancto::conexaoOuAborta()
{
    TDados *d = DadosAtual();
    if (!d || !(d->Conectado() || d->Conecta()))
        Aviso(QStringLiteral("Não é possível concluir a solicitação.\nFalha ao estabelecer a conexão com a Base de Dados."));
}

void TFormRegLancto::btnF7Click()
{
    if (grid_->Vazia() && !gridVazioOk_)
        Aviso(QStringLiteral("Não é possível finalizar.\nNenhum item foi lançado no documento."));
    conexaoOuAborta();
    if (subProcesso_)
        procSubProcesso();

    MsgStatus(QStringLiteral("Aguarde..."));
    try {
        // Declared inside the try so that its destructor runs before the handlers below. With
        // SetNoTransaction it stays empty, and what processaF7 wrote before failing is not undone
        // here.
        std::optional<TransacaoSql> transacao;
        if (!semTransacao_)
            transacao.emplace();
        processaF7();
        if (transacao)
            transacao->Confirma();
    } catch (const EAbort &) {
        // a refusal of the document's own checks: its message is shown, the
        // guard has rolled back, and the connection is sound
        MsgStatus();
        throw;
    } catch (...) {
        // the guard has rolled back by now
        MsgStatus();
        if (!semTransacao_)
            MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        // a failed save may leave the connection unusable; the next F7 opens it again
        if (fechaConexaoEmErro_)
            if (TDados *d = DadosAtual())
                d->Desconecta();
        throw;
    }
    MsgStatus();

    // Any transaction has been confirmed by now, so a failure while printing no longer undoes the
    // document.
    if (imprime_) {
        MsgStatusEscopo fecha;
        MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
        ImprimirRelatorio();
    }
    if (!semTransacao_)
        Alo(QStringLiteral("Processo de finalização concluído com êxito."));
    if (posFinalizacao_)
        procPosFinalizacao();
    // Set before closing so that FormCloseQuery asks nothing although the grid still holds the
    // items; the base novo clears it again.
    salvo_ = true;
    if (Tag() > 0 || fecharAposInserir_)
        accept();
    else
        novo();
}

void TFormRegLancto::btnF3Click()
{
    if (grid_->Vazia())
        Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        Abort();
    // procDelete runs while the row is still in the grid, so it can read the item, and if it
    // throws the row stays.
    if (apaga_)
        procDelete();
    grid_->ExcluirLinha();
}

bool TFormRegLancto::FormCloseQuery()
{
    if (Tag() > 0 || grid_->Vazia() || salvo_)
        return true;
    return pergunta(QStringLiteral("Tem certeza de que deseja abandonar o lançamento?"));
}
