/*
 * Lets the user look over one internal movement, edit its remarks and close it.
 * est_AbreFechamentoMovInterna puts the movement's number in Tag and runs the dialog; FormShow
 * reads the record by that number, and ProcessarRelat closes it and stores the remarks. The
 * encerrado_ flag carries the outcome back to the caller, so leaving the dialog without processing
 * returns false.
 */
#include "stock/movimento/UnitEstMovInternaFechto.h"
#include "stock/posting/UnitEstMovInterna.h"

#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormEstMovInternaFechto::TFormEstMovInternaFechto(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Movimentação Interna"));
    auto *lay = new QVBoxLayout(pnlCampos());
    titulo_ = NovoRotulo(pnlCampos(), "lblTitulo");
    lay->addWidget(titulo_);
    auto *f = new QFormLayout;
    numero_ = NovoPainel(pnlCampos(), "edtNumero");
    data_ = NovoPainel(pnlCampos(), "edtData");
    pessoa_ = NovoPainel(pnlCampos(), "edtPessoa");
    obs_ = NovoControle<QPlainTextEdit>(pnlCampos(), "edtObs");
    f->addRow(QStringLiteral("Número:"), numero_);
    f->addRow(QStringLiteral("Data:"), data_);
    f->addRow(QStringLiteral("Pessoa:"), pessoa_);
    f->addRow(QStringLiteral("Observações:"), obs_);
    lay->addLayout(f);
    // Cutting the text fires textChanged again from inside this handler. With a limit of 200 and
    // 250 characters pasted, the nested call finds 200, which is not above the limit, and the
    // recursion ends. setPlainText also puts the cursor at the start, hence the move to the end.
    connect(obs_, &QPlainTextEdit::textChanged, this, [this] {
        // the remarks column's size is the limit
        if (limiteObs_ > 0 && obs_->toPlainText().size() > limiteObs_) {
            QString t = obs_->toPlainText().left(limiteObs_);
            obs_->setPlainText(t);
            obs_->moveCursor(QTextCursor::End);
        }
    });
}

void TFormEstMovInternaFechto::FormShow()
{
    TFormConfRelat::FormShow();
    const int n = Tag();
    titulo_->setText(QStringLiteral("Encerramento do lançamento nº %1").arg(n, 6, 10, QLatin1Char('0')));
    TQuery q;
    // The outer join keeps a movement whose resp matches no cliente row; only the name is then
    // missing.
    q.SetSQL(QStringLiteral("SELECT m.dtstatus, m.obs, m.resp, p.nome FROM movintc m LEFT JOIN cliente p ON p.codigo = m.resp "
                            "WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), n);
    q.Open();
    numero_->setText(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
    if (!q.IsEmpty()) {
        data_->setText(q.FieldByName(QStringLiteral("dtstatus")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        const QString resp = q.FieldByName(QStringLiteral("resp")).AsString().trimmed();
        pessoa_->setText(resp.isEmpty() ? QString() : resp + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
        obs_->setPlainText(q.FieldByName(QStringLiteral("obs")).AsString());
        const TField &campo = q.FieldByName(QStringLiteral("obs"));
        // A size of 0 or less, or of 100000 and up, counts as no limit and is stored as 0, which
        // turns the check in the textChanged handler off.
        limiteObs_ = campo.Precisao() > 0 && campo.Precisao() < 100000 ? campo.Precisao() : 0;
    }
}

void TFormEstMovInternaFechto::ProcessarRelat()
{
    const int n = Tag();
    TransacaoSql transacao;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT t.status, m.posicao FROM movintc m LEFT JOIN movint t ON t.codigo = m.movint "
                            "WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), n);
    q.Open();
    const QString inicial = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed().toUpper();
    const QString posicao = q.IsEmpty() ? QString() : q.Fields(1).AsString().trimmed().toUpper();
    // "P" and "T" were posted at the save; a movement still open was saved
    // before its type was given that initial position and was never posted
    const bool postado = (inicial == QLatin1String("P") || inicial == QLatin1String("T")) && posicao != QLatin1String("A");
    // With initial position "P" and a movement in "F" postado is true; with "P" and "A", or with
    // initial position "F", it is false. A movement that isn't found gives empty strings and so
    // false.
    EncerraMovInt(n, postado);
    SQL_Executa(QStringLiteral("UPDATE movintc SET obs = :o WHERE codigo = :c"),
                {{QStringLiteral("o"), obs_->toPlainText()}, {QStringLiteral("c"), n}});
    transacao.Confirma();
    // Set only after the commit, so an exception in an earlier step leaves Encerrado() false.
    encerrado_ = true;
    accept();
}

bool est_AbreFechamentoMovInterna(int codigo, QWidget *parent)
{
    TFormEstMovInternaFechto f(parent ? parent : TFormPadrao::JanelaPrincipal());
    // The number must be in Tag before the dialog runs, since both FormShow and ProcessarRelat
    // take it from there.
    f.SetTag(codigo);
    Dialogos::Executa(f);
    return f.Encerrado();
}
