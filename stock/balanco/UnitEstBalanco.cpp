/*
 * Holds two stock count dialogs: one posts the counted quantity of a single item, the other zeroes
 * the balances of a chosen group of items. In the first, codigo_ and saldo_ hold the item and
 * balance last looked up for the selected place, and the difference and the posting both rest on
 * them. Changing the place therefore looks the item up again, and ProcessarRelat repeats the
 * lookup when the code typed is no longer that item. The second turns the option's text into an
 * OpcaoZeragem value and asks for confirmation before it runs.
 */
#include "stock/balanco/UnitEstBalanco.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/Zeragem.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Three decimals, with a trailing space that keeps the number off the panel's edge.
QString quant3(Currency v) { return CurrToStr2(v, 3) + QLatin1Char(' '); }
}

// ---- single count --------------------------------------------------------------------

TFormEstBalanco::TFormEstBalanco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstBalanco"));
    setWindowTitle(QStringLiteral("Estoque"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Balanço - Lançamento Avulso"), pnlCampos()));
    boxTipo = NovaLista(pnlCampos(), "boxTipo", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    f->addRow(QStringLiteral("Tipo:"), boxTipo);
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo", 13);
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    edtNome = NovoPainel(pnlCampos(), "edtNome", 260);
    f->addRow(QStringLiteral("Descrição Item:"), edtNome);
    edtUn = NovoPainel(pnlCampos(), "edtUn", 40);
    f->addRow(QStringLiteral("Un.:"), edtUn);
    edtQuant = NovoControle<TEditNum>(pnlCampos(), "edtQuant");
    edtQuant->SetDecimais(3);
    f->addRow(QStringLiteral("Quantidade:"), edtQuant);
    edtQuantAtu = NovoPainel(pnlCampos(), "edtQuantAtu", 100);
    f->addRow(QStringLiteral("Saldo Atual:"), edtQuantAtu);
    edtDif = NovoPainel(pnlCampos(), "edtDif", 100);
    f->addRow(QStringLiteral("Diferença:"), edtDif);
    connect(boxTipo, &QComboBox::currentIndexChanged, this, [this] { boxTipoClick(); });
    // Going from the code to the place list skips the lookup. Otherwise a blank code would open
    // the search browser just as the user is choosing the place.
    AoSairProtegido(edtCodigo, [this] {
        if (focusWidget() != boxTipo) edtCodigoExit();
    });
    AoSairProtegido(edtQuant, [this] { edtQuantExit(); });
    // The session flag is switched off for as long as this form exists; its former value is kept
    // for the destructor to put back.
    exibeTotFil_ = SessaoAtual().inicio.estExibeQuantConAuxTotFil;
    SessaoAtual().inicio.estExibeQuantConAuxTotFil = false;
}

TFormEstBalanco::~TFormEstBalanco() { SessaoAtual().inicio.estExibeQuantConAuxTotFil = exibeTotFil_; }

// Fills the place list by configuration, then runs boxTipoClick once to set the starting values.
void TFormEstBalanco::FormShow()
{
    TFormConfRelat2::FormShow();
    if (tConfig::EST_ESTOQUEDEPOSITO()) {
        QStringList l{QStringLiteral("Loja"), QStringLiteral("Depósito")};
        est_ListaLocais(l);
        // Clearing and refilling the list would emit currentIndexChanged and run boxTipoClick
        // midway; the single call at the end does that work.
        QSignalBlocker b(boxTipo);
        boxTipo->clear();
        boxTipo->addItems(l);
    } else {
        // Without deposit stock the shop is the only place, so the list is fixed on it.
        boxTipo->setCurrentIndex(0);
        boxTipo->setEnabled(false);
    }
    boxTipoClick();
}

void TFormEstBalanco::boxTipoClick()
{
    edtQuant->SetValor(Currency(0));
    edtQuantAtu->setText(edtQuant->text() + QLatin1Char(' '));
    edtDif->setText(edtQuant->text() + QLatin1Char(' '));
    // the balance shown belongs to the place it was read for
    if (codigo_ > 0) edtCodigoExit();
}

// Looks up the item and its balance in the selected place. A blank code opens the browser, and
// leaving that without a choice changes nothing.
void TFormEstBalanco::edtCodigoExit()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"));
        if (!m || !SQL_Browser(*m, QString(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodigo, edtNome})) return;
    }
    ItemBalancoAvulso item;
    if (!est_ItemBalancoAvulso(edtCodigo->text(), boxTipo->currentText(), item)) {
        // Zero marks that no item is held, which ProcessarRelat checks before posting.
        codigo_ = 0;
        return;
    }
    codigo_ = item.codigo;
    saldo_ = item.saldo;
    // The typed text is replaced by the item's own code, which ProcessarRelat later compares with
    // codigo_.
    edtCodigo->setText(QString::number(item.codigo));
    edtNome->setText(QLatin1Char(' ') + item.nome);
    edtUn->setText(item.un);
    edtQuantAtu->setText(quant3(item.saldo));
    // The unit decides how many decimals the quantity accepts, so this comes before the difference
    // is worked out again.
    edtQuant->SetDecimais(est_CasasDecimaisQt(item.un));
    edtQuantExit();
}

// Counted quantity minus balance: 8 counted against 10.500 gives -2.500, a shortage; a positive
// result is a surplus.
void TFormEstBalanco::edtQuantExit() { edtDif->setText(quant3(edtQuant->Valor() - saldo_)); }

// Forgets the item as well as the texts, so that a second confirmation cannot post it again, and
// returns to the code for the next count.
void TFormEstBalanco::limpa()
{
    codigo_ = 0;
    saldo_ = Currency(0);
    edtQuant->SetValor(Currency(0));
    edtQuantAtu->setText(edtQuant->text());
    edtDif->setText(edtQuant->text());
    edtNome->clear();
    edtUn->clear();
    edtCodigo->clear();
    edtCodigo->setFocus();
}

void TFormEstBalanco::ProcessarRelat()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // the code typed is the one posted: it must name the product shown
    if (codigo_ <= 0 || QString::number(codigo_) != edtCodigo->text().trimmed()) {
        // Covers a code changed without a lookup, as when codigo_ is 15 and the edit reads 20:
        // item 20 is looked up and then posted. If the lookup finds nothing, Abort stops before
        // the posting.
        edtCodigoExit();
        if (codigo_ <= 0) Abort();
    }
    est_PostaBalancoAvulso(codigo_, boxTipo->currentText(), edtQuant->Valor(), saldo_);
    limpa();
}

// ---- zeroing ---------------------------------------------------------------------------

TFormEstBalancoZera::TFormEstBalancoZera(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstBalancoZera"));
    setWindowTitle(QStringLiteral("Balanço"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Utilitáro para \"Zerar\" o Estoque."), pnlCampos()));
    boxEst = NovaLista(pnlCampos(), "boxEst", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    f->addRow(QStringLiteral("Estoque:"), boxEst);
    QStringList ops{QStringLiteral("Geral"), QStringLiteral("Inativo"), QStringLiteral("Negativo"), QStringLiteral("Grupo"),
                    QStringLiteral("Subgrupo"), QStringLiteral("Coleção")};
    // These two depend on the configuration, so the positions after Coleção vary: Fabricante is at
    // 6 without Fornecedor and at 7 with it. The handlers therefore tell the options apart by
    // text.
    if (tConfig::Est_InfoFornecItem()) ops << QStringLiteral("Fornecedor");
    if (tConfig::Est_InfoFabricItem()) ops << QStringLiteral("Fabricante");
    NovaOpcaoComCodigo(f, pnlCampos(), QStringLiteral("Opção:"), ops, boxOp, lblCodigo, edtCodigo, edtNome,
                       [this] { boxOpClick(); }, [this] { edtCodigoExit(); });
}

void TFormEstBalancoZera::FormShow()
{
    TFormConfRelat2::FormShow();
    boxOpClick();
}

void TFormEstBalancoZera::boxOpClick()
{
    // The first three options, Geral, Inativo and Negativo, need no code; from Grupo on, the code
    // line is shown.
    TLinhaCodigoNome{lblCodigo, edtCodigo, edtNome}.Mostra(boxOp->currentIndex() >= 3);
    lblCodigo->setText(boxOp->currentText() + QLatin1Char(':'));
}

// Searches the table that suits the option. Except for Grupo, the search is limited to codes that
// some stock item uses; Fornecedor and Fabricante both search tPessoa and differ only in that
// filter.
void TFormEstBalancoZera::edtCodigoExit()
{
    const QString op = boxOp->currentText();
    QString modelo = QStringLiteral("tPessoa"), restricao;
    if (op == QLatin1String("Grupo")) modelo = QStringLiteral("tGrupo");
    else if (op == QLatin1String("Subgrupo")) {
        modelo = QStringLiteral("tSubgrupo");
        restricao = QStringLiteral(" WHERE (subgrupo.codigo IN (SELECT subgrupo FROM estoque)) ");
    } else if (op == QStringLiteral("Coleção")) {
        modelo = QStringLiteral("tColecao");
        restricao = QStringLiteral(" WHERE (colecao.codigo IN (SELECT colecao FROM estoque)) ");
    } else if (op == QLatin1String("Fornecedor"))
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) ");
    else if (op == QLatin1String("Fabricante"))
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT fabric FROM estoque)) ");
    ProcuraCodigo(modelo, edtCodigo, edtNome, restricao);
}

void TFormEstBalancoZera::ProcessarRelat()
{
    // The code is required only when the option shows its line.
    if (edtCodigo->isVisible()) VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    if (!ConfirmaOperacaoUsuario()) return;
    // The position in this list is cast to OpcaoZeragem, so its order must follow that enum. It
    // always lists both optional entries, which keeps Fabricante at 7 even when the box shows it
    // at 6.
    static const QStringList ordem{QStringLiteral("Geral"), QStringLiteral("Inativo"), QStringLiteral("Negativo"), QStringLiteral("Grupo"),
                                   QStringLiteral("Subgrupo"), QStringLiteral("Coleção"), QStringLiteral("Fornecedor"),
                                   QStringLiteral("Fabricante")};
    const auto opcao = static_cast<OpcaoZeragem>(std::max<qsizetype>(0, ordem.indexOf(boxOp->currentText())));
    // The first argument is true for Depósito, index 1 of the box, and false for Loja.
    est_ZeraEstoque(boxEst->currentIndex() == 1, opcao, StrToInt2(edtCodigo->text()));
    Alo(QStringLiteral("Processo concluído com êxito."));
}
