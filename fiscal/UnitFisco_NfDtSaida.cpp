/*
 * Asks for an exit date and time and writes them to dtsaida in the fc_nf row whose code is in Tag.
 * The caller must set Tag and Emissao first; each showing proposes the current time and leaves the
 * date empty. Processing validates both fields, compares them with Emissao, updates the row and
 * closes the window.
 */
#include "fiscal/UnitFisco_NfDtSaida.h"

#include "frame/controls/Edits.h"
#include "frame/db/EmTransacao.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

TFormFisco_NfDtSaida::TFormFisco_NfDtSaida(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_NfDtSaida"));
    setWindowTitle(S("NF-e :: Data de Saída"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(new QLabel(S("Atualização da Data e Hora de Saída"), p));
    lay->addWidget(new QLabel(S("Informe Data de Saída e Hora para processamento da NF-e:"), p));
    auto *g = new QGridLayout;
    edtDt = NovoControle<TEditDate>(p, "edtDt");
    edtHora = NovoEdit(p, "edtHora");
    edtHora->setInputMask(QStringLiteral("99:99"));
    LinhaDeGrade(g, p, 0, {{S("Data:"), {edtDt}}, {S("Hora:"), {edtHora}}});
    lay->addLayout(g);
    connect(edtHora, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { checkHora(edtHora); }); });
}

void TFormFisco_NfDtSaida::FormShow()
{
    TFormConfRelat2::FormShow();
    edtHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    edtDt->Limpa();
}

void TFormFisco_NfDtSaida::ProcessarRelat()
{
    VerificaEdits({edtDt, edtHora}, {S("Data"), S("Hora")});
    const QTime hora = QTime::fromString(edtHora->text().trimmed(), QStringLiteral("HH:mm"));
    const QDateTime saida(edtDt->Data(), hora);
    if (!edtDt->Data().isValid() || !hora.isValid() || !saida.isValid()) {
        edtDt->setFocus();
        Aviso(S("Campo data ou hora possui valor inválido."));
    }
    // The emission loses its seconds because the field holds only hours and minutes. For a note
    // issued at 10:15:40, an exit typed as 10:15 is accepted; against the full time it would count
    // as earlier.
    if (saida < QDateTime(Emissao.date(), QTime(Emissao.time().hour(), Emissao.time().minute())))
        Aviso(S("Data de Saída não pode ser inferior a Emissão (") + Emissao.date().toString(QStringLiteral("dd/MM/yyyy")) + S(")."));
    EmTransacao([&] {
        MsgStatusEscopo status(S("Atualizando o registro..."));
        SQL_Executa(QStringLiteral("UPDATE fc_nf SET dtsaida = :d WHERE codigo = :c"),
                    {{QStringLiteral("d"), saida}, {QStringLiteral("c"), Tag()}}, true, 60);
    });
    // Reached only when the update raised nothing, so a failed write leaves the window open with
    // the typed values.
    close();
}
