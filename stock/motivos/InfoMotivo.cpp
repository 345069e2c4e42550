/*
 * Asks the user why a record is being cancelled and keeps the answer until it is stored.
 * SolicitaMotivo runs the dialog and completes the shared InfoMotivo record with table and code,
 * and GravaMotivo later hands that record to est_GravaMotivo, so the two must be called in that
 * order. RegistraRotinaMotivo supplies the routine that replaces a record's reason in the motivos
 * table.
 */
#include "stock/motivos/InfoMotivo.h"

#include "stock/posting/Motivos.h"

#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// One record for the whole program, returned by reference: a second SolicitaMotivo overwrites a
// reason not yet stored.
tInfoMotivo &InfoMotivo()
{
    static tInfoMotivo info;
    return info;
}

TFormInfoMotivo::TFormInfoMotivo(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Cancelamento de Registro"));
    auto *lay = new QVBoxLayout(this);
    auto *titulo = NovoTitulo(this, "lblTitulo", QStringLiteral("Justificativa"), 2);
    lay->addWidget(titulo);
    auto *rotulo = NovoRotulo(this, "lblMotivo", QStringLiteral("Informe o motivo abaixo:"));
    lay->addWidget(rotulo);
    motivo_ = NovoControle<QLineEdit>(this, "edtMotivo");
    motivo_->setMaxLength(kTamanhoMaximo);
    motivo_->setMinimumWidth(420);
    // the reason is kept in upper case, typed or pasted
    connect(motivo_, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText moves the cursor to the end, so its place is restored for typing in the middle.
        // textEdited is not emitted by setText, so this does not call itself.
        const int pos = motivo_->cursorPosition();
        if (t != t.toUpper()) {
            motivo_->setText(t.toUpper());
            motivo_->setCursorPosition(pos);
        }
    });
    lay->addWidget(motivo_);
    auto *nota1 = new QLabel(QStringLiteral("Uma vez confirmado, a operação não poderá ser desfeita."), this);
    auto *nota2 = new QLabel(QStringLiteral("Será registrado o usuário e o motivo."), this);
    lay->addWidget(nota1);
    lay->addWidget(nota2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    salvar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(salvar);
    botoes->addWidget(cancelar);
    lay->addLayout(botoes);
    // accept is the last step of btnSalvarClick, so an EAbort raised before it leaves the dialog
    // open for another try.
    connect(salvar, &QPushButton::clicked, this, [this] {
        try {
            btnSalvarClick();
        } catch (const EAbort &) {
        }
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormInfoMotivo::btnSalvarClick()
{
    VerificaEdits({motivo_}, {QStringLiteral("Motivo")});
    const QString t = motivo_->text().trimmed().toUpper();
    // A text that trims to nothing is replaced by the fixed wording, so Motivo is never left empty
    // here.
    InfoMotivo().Motivo = t.isEmpty() ? QStringLiteral("MOTIVO NÃO INFORMADO.") : t;
    confirmado_ = true;
    accept();
}

bool SolicitaMotivo(int codigo, const QString &tabela)
{
    // Cleared first so that an earlier reason cannot be taken for this one.
    InfoMotivo() = tInfoMotivo{};
    bool confirmado = false;
    {
        TFormInfoMotivo f(TFormPadrao::JanelaPrincipal());
        Dialogos::Executa(f);
        confirmado = f.Confirmado();
    }
    if (!confirmado) {
        // Must precede the alert, which is expected not to return; a refusal therefore leaves by
        // exception, not as false.
        InfoMotivo() = tInfoMotivo{};
        MsgAlertaAborta(QStringLiteral("Solicitação abortada - Motivo não informado."));
    }
    // Trimmed and in upper case, so one table always gives the same key: " pedido " becomes
    // PEDIDO.
    InfoMotivo().Tabela = tabela.trimmed().toUpper();
    InfoMotivo().CodVinculo = codigo;
    return true;
}

void GravaMotivo()
{
    const tInfoMotivo &i = InfoMotivo();
    est_GravaMotivo(i.CodVinculo, i.Tabela, i.Motivo);
}

void RegistraRotinaMotivo()
{
    RegistraRotina(QStringLiteral("usp_IncluiMotivo"),
                   {ParametroRotina{QStringLiteral("@codVinculo"), TipoParametro::Inteiro, 0, false},
                    ParametroRotina{QStringLiteral("@tabela"), TipoParametro::Texto, 8, false},
                    ParametroRotina{QStringLiteral("@motivo"), TipoParametro::Texto, 60, false}},
                   [](ChamadaRotina &c) {
                       // Parameters are read by position, in the order declared above; code and
                       // table form the key for both statements.
                       const QList<QPair<QString, QVariant>> chave{{QStringLiteral("c"), c.Param(0)}, {QStringLiteral("t"), c.Param(1)}};
                       // Deleting before inserting leaves one reason per key, the latest. Confirma
                       // is reached only when both statements ran without throwing.
                       TransacaoSql t(c.dados);
                       c.Executa(QStringLiteral("DELETE FROM motivos WHERE codvinculo = :c AND tabela = :t"), chave);
                       c.Executa(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (:c, :t, :m)"),
                                 chave + QList<QPair<QString, QVariant>>{{QStringLiteral("m"), c.Param(2)}});
                       t.Confirma();
                   });
}
