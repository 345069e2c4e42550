/*
 * Shows one note, offers the text of its last correction letter for editing and hands the edited
 * text to EnviarCCe. The note code travels in Tag(), so it must be set before FormShow runs.
 * FormShow loads the panels and the memo, ProcessarRelat sends and closes, and the extra button
 * prints without sending. A memo subclass limits what is typed or pasted.
 */
#include "fiscal/UnitFisco_NfCCe.h"

#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfCCeRelat.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// The letter's text: one paragraph of at most 900 characters (Enter adds no line).
class MemoCorrecao : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // An ignored key event goes on to the parent widget, so Enter still reaches the form
            // although the memo takes no line break.
            e->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
        limita();
    }
    void insertFromMimeData(const QMimeData *m) override
    {
        QPlainTextEdit::insertFromMimeData(m);
        limita();
    }

private:
    // Works on the whole text after the change: a line break becomes a blank, and whatever passes
    // 900 characters falls off the end. With 900 characters present, typing one in the middle
    // therefore drops the last one, not the new one.
    void limita()
    {
        QString t = toPlainText();
        const QString limpo = t.replace(QLatin1Char('\n'), QLatin1Char(' ')).left(900);
        // setPlainText discards the undo history and the cursor position, so it is called only
        // when the text really has to change.
        if (limpo != toPlainText()) {
            setPlainText(limpo);
            moveCursor(QTextCursor::End);
        }
    }
};

}  // namespace

TFormFisco_NfCCe::TFormFisco_NfCCe(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_NfCCe"));
    setWindowTitle(S("Nota Fiscal Eletrônica"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *titulo = NovoRotulo(p, "lblTitulo", S("CC-e - Carta de Correção Eletrônica"));
    lay->addWidget(titulo);
    auto *g = new QGridLayout;
    edtNumero = NovoPainel(p, "edtNumero");
    edtEmissao = NovoPainel(p, "edtEmissao");
    edtPessoa = NovoPainel(p, "edtPessoa");
    edtValor = NovoPainel(p, "edtValor");
    edtChaveNfe = NovoPainel(p, "edtChaveNfe");
    edtChaveNfe->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LinhaDeGrade(g, p, 0, {{S("Número:"), {edtNumero}}, {S("Emissão:"), {edtEmissao}}});
    g->addWidget(new QLabel(S("Cliente:"), p), 1, 0);
    g->addWidget(edtPessoa, 1, 1, 1, 3);
    g->addWidget(new QLabel(S("Valor:"), p), 2, 0);
    g->addWidget(edtValor, 2, 1);
    g->addWidget(new QLabel(S("Chave NF-e:"), p), 3, 0);
    g->addWidget(edtChaveNfe, 3, 1, 1, 3);
    lay->addLayout(g);
    lay->addWidget(new QLabel(S("Descrição da correção:"), p));
    edtXCorrecao = NovoControle<MemoCorrecao>(p, "edtXCorrecao");
    edtXCorrecao->setTabChangesFocus(true);
    lay->addWidget(edtXCorrecao);
    auto *grupo = new QGroupBox(S(" Condições de Uso "), p);
    auto *lg = new QVBoxLayout(grupo);
    edtCondicoes = new QPlainTextEdit(TFormFisco_NfCCeRelat::CondicoesDeUso(), grupo);
    edtCondicoes->setObjectName(QStringLiteral("edtCondicoes"));
    edtCondicoes->setReadOnly(true);
    lg->addWidget(edtCondicoes);
    lay->addWidget(grupo);
    btnEmiteUltCCE = new QPushButton(S("Emitir Últ. CCE Válida"), p);
    btnEmiteUltCCE->setObjectName(QStringLiteral("btnEmiteUltCCE"));
    // Enter is passed on by the memo; with auto default on, it could press this button in a
    // dialog.
    btnEmiteUltCCE->setAutoDefault(false);
    lay->addWidget(btnEmiteUltCCE);
    connect(btnEmiteUltCCE, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnEmiteUltCCEClick(); }); });
}

void TFormFisco_NfCCe::FormShow()
{
    TFormConfRelat2::FormShow();
    TQuery q;
    // The LEFT JOIN keeps a note whose customer is missing. The fields are read by position below,
    // so the column order here matters.
    SQL_Consulta(QStringLiteral("SELECT f.numero, f.emissao, c.nome, f.totnf, f.nfe_key FROM fc_nf f "
                                "LEFT JOIN cliente c ON c.codigo = f.resp WHERE f.codigo = :c"),
                 {{QStringLiteral("c"), Tag()}}, &q, 60);
    if (!q.IsEmpty()) {
        edtNumero->setText(QString::number(q.Fields(0).AsInteger()) + QLatin1Char(' '));
        edtEmissao->setText(q.Fields(1).AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        edtPessoa->setText(QLatin1Char(' ') + q.Fields(2).AsString().trimmed());
        edtValor->setText(CurrToStr2(q.Fields(3).AsCurrency()) + QLatin1Char(' '));
        edtChaveNfe->setText(q.Fields(4).AsString().trimmed());
    }
    // Reusing q replaces the note's row, so the panels must be filled before this. The first row
    // is the highest batch.
    SQL_Consulta(QStringLiteral("SELECT xcorrecao FROM fc_cce WHERE codnf = :c ORDER BY lote DESC"), {{QStringLiteral("c"), Tag()}}, &q, 60);
    const QString ultima = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    // setPlainText does not pass through the memo's key and paste handlers, hence the cut to 900
    // here.
    if (!ultima.isEmpty()) edtXCorrecao->setPlainText(ultima.left(900));
    edtXCorrecao->setFocus();
}

void TFormFisco_NfCCe::ProcessarRelat()
{
    // When EnviarCCe returns false the dialog stays open with the text intact, and Concluido()
    // remains false.
    if (EnviarCCe(Tag(), edtXCorrecao->toPlainText())) {
        concluido_ = true;
        Alo(S("Concluído com sucesso."));
        close();
    }
}

void TFormFisco_NfCCe::btnEmiteUltCCEClick()
{
    // Declared before the message so that its scope covers the print, even when that throws.
    MsgStatusEscopo fecha;
    MsgStatus(S("Aguarde..."));
    ImprimirCCe(Tag());
}
