/*
 * Keeps one ICMS credit rate for the branch of the current session and lets the user save or
 * delete it. When shown, the form reads the branch name and the stored rate; confirming writes the
 * rate, the delete button removes it after a question, and both then close the form with accept().
 * Loading, saving and deleting each take the branch from SessaoAtual() at that moment, not from
 * the read-only field.
 */
#include "fiscal/registros/UnitFisco_RegParametrosSN.h"

#include "fiscal/escrituracao/ParametrosSimples.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormFisco_RegParametrosSN::TFormFisco_RegParametrosSN(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_RegParametrosSN"));
    setWindowTitle(QStringLiteral("Cadastro de Informações Fiscais do Simples Nacional"));
    auto *f = new QFormLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("<b>Assistente de Cadastro</b>"), pnlCampos());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    f->addRow(titulo);
    edtCodfil = NovoEdit(pnlCampos(), "edtCodfil");
    edtCodfil->setReadOnly(true);
    edtFilialNome = NovoEdit(pnlCampos(), "edtFilialNome");
    edtFilialNome->setReadOnly(true);
    edtFilialNome->setAccessibleName(QStringLiteral("Nome da Filial"));
    f->addRow(QStringLiteral("Filial:"), edtCodfil);
    f->addRow(QString(), edtFilialNome);
    edtAliqCredIcms = NovoEditNum(pnlCampos(), "edtAliqCredIcms", 2);
    f->addRow(QStringLiteral("Alíquota para cálculo do crédito ICMS :"), edtAliqCredIcms);
    auto *excluir = new QPushButton(QStringLiteral(" Excluir"), pnlCampos());
    excluir->setObjectName(QStringLiteral("btnExcluir"));
    connect(excluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnExcluirClick(); }); });
    f->addRow(excluir);
}

void TFormFisco_RegParametrosSN::FormShow()
{
    TFormConfRelat2::FormShow();
    const int filial = SessaoAtual().codFilial;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = :f"), {{QStringLiteral("f"), filial}}, &q);
    // With no row for the branch, the company name held in the session is shown instead.
    const QString nome = q.IsEmpty() ? SessaoAtual().contribuinte.GetRazaoSocial() : q.Fields(0).AsString().trimmed();
    edtCodfil->setText(u' ' + QString::number(filial));
    edtFilialNome->setText(u' ' + nome);
    // Cleared first because the load may give no rate; a branch without one then shows an empty
    // field and not the rate of an earlier showing.
    edtAliqCredIcms->clear();
    if (const auto aliq = CarregaAliqCredSimples(filial))
        edtAliqCredIcms->SetValor(*aliq);
}

void TFormFisco_RegParametrosSN::ProcessarRelat()
{
    GravaAliqCredSimples(SessaoAtual().codFilial, edtAliqCredIcms->Valor());
    accept();
}

void TFormFisco_RegParametrosSN::btnExcluirClick()
{
    // A refusal leaves both the stored rate and the open form as they are.
    if (!pergunta(QStringLiteral(" Deseja excluir os dados ? ")))
        return;
    ExcluiAliqCredSimples(SessaoAtual().codFilial);
    accept();
}
