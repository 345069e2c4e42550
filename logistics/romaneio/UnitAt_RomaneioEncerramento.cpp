/*
 * Collects the lines that came back with the truck and closes the load list given by Tag. Leaving
 * the product field looks up the candidates for the chosen operation and keeps the picked one in
 * atual_; the include button completes it with the returned quantity, has it checked and adds it
 * to both the grid and linhas_. These two run in parallel, grid row n being linhas_[n - 1], and F7
 * sends linhas_, not the grid. Failed checks leave the handlers through Aviso or Abort.
 */
#include "logistics/romaneio/UnitAt_RomaneioEncerramento.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QLabel *painel(QWidget *pai, const char *nome, int largura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(largura);
    return l;
}

QString quant(Currency c) { return FormataNumeroMascara(QStringLiteral("###,##0.000"), c.toDouble()); }

} // namespace

TFormAt_RomaneioEncerramento::TFormAt_RomaneioEncerramento(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_RomaneioEncerramento"));
    SetSalvarComGridVazio(true);
    SetModeDelete(true);
    QWidget *p = pnlCampos();
    auto *l = new QHBoxLayout(p);
    l->setSpacing(6);
    // The initials of these entries serve as the operation code (see letra), so a new wording must
    // keep M, E and D.
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Manifesto"), QStringLiteral("Entrega"), QStringLiteral("Devolução")});
    l->addWidget(boxOp);
    lblCodEntrega = NovoRotulo(p, "lblCodEntrega");
    l->addWidget(lblCodEntrega);
    edtCodEntrega = NovoEdit(p, "edtCodEntrega");
    // Nine digits at most keep the number within an int.
    edtCodEntrega->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCodEntrega));
    edtCodEntrega->setMaximumWidth(80);
    l->addWidget(edtCodEntrega);
    edtRespEntrega = painel(p, "edtRespEntrega", 160);
    l->addWidget(edtRespEntrega);
    l->addWidget(new QLabel(QStringLiteral("Código:"), p));
    edtProdCod = NovoEdit(p, "edtProdCod");
    edtProdCod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtProdCod));
    edtProdCod->setMaximumWidth(70);
    l->addWidget(edtProdCod);
    edtProdNome = painel(p, "edtProdNome", 200);
    edtProdNome->setMaximumWidth(350);
    l->addWidget(edtProdNome, 1);
    l->addWidget(new QLabel(QStringLiteral("Quant.:"), p));
    edtQuant = painel(p, "edtQuant", 70);
    l->addWidget(edtQuant);
    l->addWidget(new QLabel(QStringLiteral("Qt. Devolvido:"), p));
    edtProdQtDev = NovoEditNum(p, "edtProdQtDev", 3);
    edtProdQtDev->SetNegativo(false);
    edtProdQtDev->setMaximumWidth(90);
    l->addWidget(edtProdQtDev);
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    l->addWidget(btnIncluir);
    edtSeq = NovoRotulo(p, "edtSeq");
    edtSeq->setVisible(false);

    // The order here must match the list passed to Adicionar in btnIncluirClick and the eleven
    // widths below.
    grid()->SetColunas({QStringLiteral("Operação"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quant."),
                        QStringLiteral("Devolvido"), QStringLiteral("Op."), QStringLiteral("Entrega"), QStringLiteral("Lote"),
                        QStringLiteral("Grade"), QStringLiteral("Cor"), QStringLiteral("Seq.")});
    grid()->SetLarguras({140, 70, 350, 80, 90, -1, -1, -1, -1, -1, -1});

    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodEntrega, [this] { edtCodEntregaExit(); });
    AoSairProtegido(edtProdCod, [this] { edtProdCodExit(); });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    // No change signal has come yet, so the first state of the number fields is set by hand.
    boxOpClick();
}

void TFormAt_RomaneioEncerramento::FormShow()
{
    TFormRegLancto::FormShow();
    setWindowTitle(QStringLiteral("Encerramento do Romaneio nº %1").arg(Tag(), 6, 10, QLatin1Char('0')));
    LimpaGets();
    // Setting the index it already has emits no signal, hence the explicit boxOpClick after it.
    boxOp->setCurrentIndex(0);
    boxOpClick();
    boxOp->setFocus();
}

// Needs a selected entry, since at(0) on an empty text is out of range.
QChar TFormAt_RomaneioEncerramento::letra() const { return boxOp->currentText().at(0).toUpper(); }

// Drops the document number on a change of operation, because a delivery number means nothing for
// a return. Manifest goods have no document, so the three number controls are hidden for M; the
// other methods take that hidden state as "no number needed".
void TFormAt_RomaneioEncerramento::boxOpClick()
{
    edtCodEntrega->clear();
    edtRespEntrega->clear();
    const bool numero = letra() != u'M';
    lblCodEntrega->setText(letra() == u'D' ? QStringLiteral("Número Devolução:") : QStringLiteral("Número de Entrega:"));
    for (QWidget *w : {static_cast<QWidget *>(lblCodEntrega), static_cast<QWidget *>(edtCodEntrega), static_cast<QWidget *>(edtRespEntrega)})
        w->setVisible(numero);
}

// Clears the entry fields and the looked-up line, but neither the operation nor the lines already
// included, so several lines of one operation can follow each other.
void TFormAt_RomaneioEncerramento::LimpaGets()
{
    atual_ = LinhaEncerramento();
    edtSeq->setText(QStringLiteral("0"));
    edtProdNome->clear();
    edtCodEntrega->clear();
    edtRespEntrega->clear();
    edtProdQtDev->SetValor(Currency(0));
    edtQuant->setText(QStringLiteral("0 "));
    edtProdCod->clear();
}

void TFormAt_RomaneioEncerramento::edtCodEntregaExit()
{
    edtRespEntrega->clear();
    if (edtCodEntrega->text().trimmed().isEmpty()) return;
    const auto nome = rom_ClienteDoDocumento(Tag(), letra(), StrToInt2(edtCodEntrega->text()));
    // The code counts on Aviso leaving the method: the name is dereferenced right after this
    // block. The field is therefore cleared before the message.
    if (!nome) {
        edtCodEntrega->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    edtRespEntrega->setText(*nome);
}

// Finds the load list line for the typed product. For manifest and delivery an empty product code
// simply lets the user move on; for a return it asks for the whole list of collected items.
void TFormAt_RomaneioEncerramento::edtProdCodExit()
{
    const int numero = StrToInt2(edtCodEntrega->text());
    const int produto = StrToInt2(edtProdCod->text());
    // isHidden tells whether the field itself was hidden, regardless of whether the window is on
    // screen.
    if (!edtCodEntrega->isHidden() && numero == 0) {
        if (produto <= 0 && letra() != u'D') return;
        edtCodEntrega->setFocus();
        edtProdCod->clear();
        Aviso(QStringLiteral("Informe o Número."));
    }
    if (produto <= 0 && letra() != u'D') return;
    // A return is queried with product 0, that is without the typed product, so that its other
    // items are at hand if the code does not match.
    QList<LinhaEncerramento> c = rom_CandidatosEncerramento(Tag(), letra(), numero, letra() == u'D' ? 0 : produto);
    if (letra() == u'D' && produto > 0) {
        QList<LinhaEncerramento> doProduto;
        for (const LinhaEncerramento &l : c)
            if (l.produto == produto) doProduto << l;
        // A match is cut to its first line and taken without asking; without one the full list
        // stays and the user picks from it.
        if (!doProduto.isEmpty()) c = doProduto.mid(0, 1);
    }
    if (c.isEmpty()) {
        edtProdCod->clear();
        Aviso(QStringLiteral("Registro não encontrado."));
    }
    int escolha = 0;
    if (c.size() > 1) {
        QStringList opcoes;
        for (const LinhaEncerramento &l : c)
            opcoes << QStringLiteral("%1 - %2 (%3)").arg(l.produto).arg(l.descricao.trimmed(), quant(l.disponivel));
        escolha = EscolheOpcao(letra() == u'D' ? QStringLiteral("Confirmação do Recolhimento") : QStringLiteral("Escolha o item"), opcoes, 0);
        // A negative answer means the choice was cancelled; the code is cleared so that no product
        // seems chosen.
        if (escolha < 0) {
            edtProdCod->clear();
            Abort();
        }
    }
    atual_ = c[escolha];
    edtProdCod->setText(QString::number(atual_.produto));
    edtProdNome->setText(QStringLiteral(" ") + atual_.descricao.trimmed());
    edtQuant->setText(quant(atual_.disponivel) + QStringLiteral(" "));
    edtSeq->setText(QString::number(atual_.seq));
}

void TFormAt_RomaneioEncerramento::btnIncluirClick()
{
    boxOp->setFocus();
    QList<QWidget *> campos;
    QStringList rotulos;
    if (!edtCodEntrega->isHidden()) {
        campos << edtCodEntrega;
        rotulos << QStringLiteral("Número de Entrega");
    }
    campos << edtProdCod << edtProdQtDev;
    rotulos << QStringLiteral("Código") << QStringLiteral("Qt. Devolvido");
    VerificaEdits(campos, rotulos);
    if (edtProdQtDev->Valor() <= Currency(0)) VerificaEdits({edtProdQtDev}, {QStringLiteral("Qt. Devolvido")});
    // The looked-up line may no longer fit the screen, for instance after a change of operation;
    // the lookup then runs again before the line is used.
    if (atual_.produto != StrToInt2(edtProdCod->text()) || atual_.op != letra()) edtProdCodExit();
    LinhaEncerramento l = atual_;
    l.devolvido = edtProdQtDev->Valor();
    // Checked against the lines already listed before the grid or linhas_ is touched, so a refused
    // line leaves both as they were.
    rom_ChecaLinhaEncerramento(linhas_, l);
    QString operacao = boxOp->currentText();
    // Gives "Entrega nº 152"; a line without a document keeps the bare operation name.
    if (l.documento > 0) operacao += QStringLiteral(" nº ") + QString::number(l.documento);
    grid()->Adicionar({operacao, QString::number(l.produto), l.descricao.trimmed(), quant(l.disponivel), quant(l.devolvido), QString(l.op),
                       QString::number(l.documento), QString::number(l.lote), QString::number(l.grade), QString::number(l.cor),
                       QString::number(l.seq)});
    linhas_ << l;
    LimpaGets();
}

void TFormAt_RomaneioEncerramento::procDelete()
{
    // Rows count from 1: deleting row 3 removes linhas_[2]. The bounds also cover an empty list.
    const int r = grid()->Row();
    if (r >= 1 && r <= linhas_.size()) linhas_.removeAt(r - 1);
}

void TFormAt_RomaneioEncerramento::processaF7()
{
    // If closing fails with an exception, close() is not reached and the entered lines remain on
    // screen.
    rom_Encerra(Tag(), linhas_);
    close();
}
