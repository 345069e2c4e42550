/*
 * Supplies the input pieces that the finance report dialogs put together: period check, code
 * lookup, branch button and species filter. A dialog builds a code edit with CodigoComNome and
 * calls ProcuraCodigo when the edit is left, which writes the name into the label beside it. The
 * species panel keeps its state in its own widgets; dialogs read it through Especies, Exclui and
 * TextoTitulo when the report is run. Refusals go through Aviso, and the statements after it count
 * on it not returning.
 */
#include "finance/relatorios/ControlesRelat.h"

#include "finance/management/ControlesGr.h"
#include "frame/app/Acoes.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormPadrao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <optional>

namespace relatfinanc {

void ChecaPeriodo(const TEditDate *d1, const TEditDate *d2)
{
    // Equal dates pass, so a one-day period is valid.
    if (d1->Data() > d2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
}

// `codigo` and `nome` are set through the references, so the caller's members are ready for signal
// connections once this returns. The layout has no parent until the caller inserts it into its
// own.
QHBoxLayout *CodigoComNome(QWidget *pai, QLineEdit *&codigo, const char *nomeCodigo, QLabel *&nome, const char *nomeRotulo,
                           int tamanho)
{
    auto *h = new QHBoxLayout;
    codigo = gerencial::EditDigitos(pai, nomeCodigo, tamanho);
    nome = NovoRotulo(pai, nomeRotulo);
    nome->setFrameShape(QFrame::StyledPanel);
    h->addWidget(codigo);
    h->addWidget(nome, 1);
    return h;
}

// The name is cleared first, so a blank code never keeps the name of an earlier one.
void ProcuraCodigo(const QString &modelo, QLineEdit *codigo, QLabel *nome, const QString &restricao)
{
    const QString t = codigo->text().trimmed();
    nome->clear();
    if (t.isEmpty()) return;
    // toInt also gives 0 for text that is no number, hence the count of zeros: "000" has 3 zeros
    // in 3 characters and becomes "0", while "0a" goes on to the lookup.
    if (t.toInt() == 0 && t.count(u'0') == t.size()) {
        codigo->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral("Geral"));
        return;
    }
    // `r` is never read; it works by existing, and must stay in scope until SQL_Browser has run.
    // Without a restriction it is not created at all.
    std::optional<RestricaoConsulta> r;
    if (!restricao.isEmpty()) r.emplace(restricao);
    SQL_Browser(*Dados().Modelo(modelo), t, QStringLiteral("CODIGO;NOME"), {codigo, nome});
}

// The text names `cliente` directly, so it fits only a lookup whose query reads that table.
// `tabela` goes into the SQL as it is and must be a fixed table name. EXISTS adds no row per
// document, as a join would.
QString RestricaoComDocumentos(const QString &tabela)
{
    return QStringLiteral(" WHERE EXISTS (SELECT 1 FROM %1 d WHERE d.resp = cliente.codigo) ").arg(tabela);
}

QPushButton *BotaoFiliais(TFormPadrao *form, QWidget *pai)
{
    // The caption is refreshed after the action, so that it can show the branch just chosen. The
    // lambda keeps `form` as a plain pointer: the form must outlive the button.
    QPushButton *b = NovoBotaoProtegido(pai, "btnCtrlL", QStringLiteral("Filiais"), [form] {
        RegistroAcoes::instancia().executa(QStringLiteral("nUtlFil"));
        form->AtuCaptionMultiAnalise();
    });
    b->setToolTip(QStringLiteral("Ctrl+L - Alternar entre Filiais"));
    return b;
}

TPainelEspecies::TPainelEspecies(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("pnlEspecies"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    edtEspecie = NovoEdit(this, "edtEspecie");
    edtEspecie->setAccessibleName(QStringLiteral("Espécie"));
    edtEspecie->setMaxLength(2);
    edtEspecie->setMaximumWidth(50);
    edtEspecie->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), edtEspecie));
    // setText does not emit textEdited, so writing the upper-case text back does not call this
    // handler again.
    connect(edtEspecie, &QLineEdit::textEdited, edtEspecie, [this](const QString &t) {
        if (t != t.toUpper()) edtEspecie->setText(t.toUpper());
    });
    btnIncluir = NovoBotaoProtegido(this, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    btnApagar = NovoBotaoProtegido(this, "btnApagar", QStringLiteral("Apagar"), [this] { btnApagarClick(); });
    btnLimpar = NovoBotaoProtegido(this, "btnLimpar", QStringLiteral("Limpar"), [this] { btnLimparClick(); });
    lstEspecies = NovoControle<QListWidget>(this, "lstEspecies");
    lstEspecies->setAccessibleName(QStringLiteral("Espécies"));
    lstEspecies->setMaximumHeight(70);
    // Exclui reads the choice by position, so "Não Incluir" must stay at index 1.
    boxAplicacao = NovaLista(this, "boxAplicacao", {QStringLiteral("Incluir no Relatório"), QStringLiteral("Não Incluir no Relatório")});
    LinhaDeGrade(g, this, 0, {{QStringLiteral("Espécie:"), {edtEspecie}},
                              {{}, {btnIncluir}},
                              {{}, {btnApagar}},
                              {{}, {btnLimpar}}});
    g->addWidget(lstEspecies, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Aplicação da(s) espécie(s):"), this), 2, 0, 1, 2);
    g->addWidget(boxAplicacao, 2, 2, 1, 3);
}

void TPainelEspecies::btnIncluirClick()
{
    const QString e = edtEspecie->text().trimmed().toUpper();
    // The validator also lets an empty text or a single letter stand, so the length is checked
    // here.
    if (e.size() != 2) {
        edtEspecie->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Espécie\"."));
    }
    if (Especies().contains(e)) Aviso(QStringLiteral("Registro já informado."));
    lstEspecies->addItem(e);
    // The new row becomes current, so "Apagar" right after "Incluir" acts on it.
    lstEspecies->setCurrentRow(lstEspecies->count() - 1);
    edtEspecie->clear();
}

void TPainelEspecies::btnApagarClick()
{
    QListWidgetItem *i = lstEspecies->currentItem();
    if (!i) return;
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do filtro em Espécie?\n    Espécie: ") + i->text() +
                     QStringLiteral("\n    Aplicação: ") + boxAplicacao->currentText()))
        return;
    // takeItem only detaches the item and passes its ownership on, so it has to be deleted here.
    delete lstEspecies->takeItem(lstEspecies->row(i));
}

void TPainelEspecies::btnLimparClick()
{
    if (lstEspecies->count() == 0) return;
    if (!MsgPergunta(QStringLiteral("Tem certeza de que deseja limpar as aplicações informadas?"))) return;
    lstEspecies->clear();
}

// Clears without asking, unlike "Limpar", and enabling again does not bring the species back.
void TPainelEspecies::SetAtivo(bool ativo)
{
    if (!ativo) lstEspecies->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{edtEspecie, btnIncluir, btnApagar, btnLimpar, boxAplicacao}) w->setEnabled(ativo);
}

QStringList TPainelEspecies::Especies() const
{
    QStringList l;
    for (int i = 0; i < lstEspecies->count(); ++i) l << lstEspecies->item(i)->text();
    return l;
}

bool TPainelEspecies::Exclui() const { return boxAplicacao->currentIndex() == 1; }

// With DP and CH listed and the second choice set, gives: - Espécie(s) (Não Incluso): "DP", "CH".
QString TPainelEspecies::TextoTitulo() const
{
    const QStringList e = Especies();
    if (e.isEmpty()) return QString();
    QStringList aspas;
    for (const QString &s : e) aspas << u'"' + s + u'"';
    return QStringLiteral(" - Espécie(s)") + (Exclui() ? QStringLiteral(" (Não Incluso)") : QString()) + QStringLiteral(": ") +
           aspas.join(QStringLiteral(", "));
}

}  // namespace relatfinanc
