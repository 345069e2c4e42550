/*
 * Edits the one filter object that est_FiltroPesquisa() returns by reference and the product
 * search later reads as its parameters. FormShow resets the controls and, when the filter is
 * active, loads them from it. While the user types, the choice in boxOp1_ decides which fields
 * show, and leaving a code field looks its name up in the database. ProcessarRelat writes the
 * controls back and works out whether the result restricts anything, while btnF8Click clears the
 * filter instead. Both then close the window.
 */
#include "stock/pesquisa/FuncoesEstPesquisaFiltro.h"

#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Text for the filter, not for the screen: faixa() in the search reads it back with
// Currency::fromDecimalText. The description shown to the user goes through CurrToStr2 instead.
QString literalMoeda(Currency v) { return v.toDecimalText(2); }

} // namespace

TFormFuncoesEstPesquisa_Filtro::TFormFuncoesEstPesquisa_Filtro(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFuncoesEstPesquisa_Filtro"));
    setWindowTitle(QStringLiteral("Parâmetros de Pesquisa"));
    auto *g = new QGridLayout(pnlCampos());
    auto *titulo = NovoRotulo(pnlCampos(), "lblTitle", QStringLiteral("Módulo para aplicação de Filtro e Acesso ao Registro."));
    g->addWidget(titulo, 0, 0, 1, 4);
    boxOp1_ = NovoControle<QComboBox>(pnlCampos(), "boxOp1");
    boxOp1_->addItems({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Faixa de Valores")});
    g->addWidget(boxOp1_, 1, 0, 1, 4);
    lblCod1_ = NovoRotulo(pnlCampos(), "lblCod1", QStringLiteral("Código:"));
    edtCod1_ = NovoControle<QLineEdit>(pnlCampos(), "edtCod1");
    edtCod1_->setMaxLength(6);
    edtNome1_ = NovoRotulo(pnlCampos(), "edtNome1");
    edtValor1_ = NovoEditNum(pnlCampos(), "edtValor1", 2);
    edtValor2_ = NovoEditNum(pnlCampos(), "edtValor2", 2);
    g->addWidget(lblCod1_, 2, 0);
    g->addWidget(edtCod1_, 2, 1);
    g->addWidget(edtNome1_, 2, 2);
    g->addWidget(edtValor1_, 3, 1);
    g->addWidget(edtValor2_, 3, 2);
    lblFabric_ = new QLabel(QStringLiteral("Fabricante (0 - Geral):"), pnlCampos());
    edtFabric_ = NovoControle<QLineEdit>(pnlCampos(), "edtFabric");
    edtFabric_->setMaxLength(6);
    edtFabricNome_ = NovoRotulo(pnlCampos(), "edtFabricNome");
    g->addWidget(lblFabric_, 4, 0);
    g->addWidget(edtFabric_, 4, 1);
    g->addWidget(edtFabricNome_, 4, 2);
    boxEstPositivo_ = NovaCaixa(pnlCampos(), "boxEstPositivo", QStringLiteral("Somente com Saldo positivo em Estoque."));
    g->addWidget(boxEstPositivo_, 5, 0, 1, 3);
    auto *btnF8 = NovoBotao(pnlCampos(), "btnF8", QStringLiteral("F8 - Desativar Filtro"));
    g->addWidget(btnF8, 6, 0, 1, 2);

    // Connected only after every field exists: addItems already moves the index from -1 to 0, and
    // the handler would then touch pointers not yet set.
    connect(boxOp1_, &QComboBox::currentIndexChanged, this, [this] { boxOp1Change(); });
    AoSairProtegido(edtCod1_, [this] { SaiCodigo(); });
    AoSairProtegido(edtFabric_, [this] { SaiFabricante(); });
    AoClicarProtegido(btnF8, [this] { btnF8Click(); });
    // That first index change came before the connection, so the fields are put in their "Nenhum"
    // state by hand.
    boxOp1Change();
}

void TFormFuncoesEstPesquisa_Filtro::boxOp1Change()
{
    const int k = boxOp1_->currentIndex();
    // Codes and values do not survive a change of kind, otherwise group 12 would silently become
    // subgroup 12.
    edtCod1_->clear();
    edtNome1_->clear();
    edtValor1_->SetValor(Currency(0));
    edtValor2_->SetValor(Currency(0));
    const bool codigo = k == 1 || k == 2;
    edtCod1_->setVisible(codigo);
    edtNome1_->setVisible(codigo);
    edtValor1_->setVisible(k == 3);
    edtValor2_->setVisible(k == 3);
    lblCod1_->setVisible(k != 0);
    lblCod1_->setText(k == 3 ? QStringLiteral("Faixa de Valor:") : QStringLiteral("Código:"));
}

void TFormFuncoesEstPesquisa_Filtro::SaiCodigo()
{
    const int k = boxOp1_->currentIndex();
    // Only groups and subgroups have a table to look the code up in.
    if (k != 1 && k != 2) return;
    TTabela t(k == 1 ? QStringLiteral("grupo") : QStringLiteral("subgrupo"), QStringLiteral("CODIGO"));
    SQL_Browser(t, edtCod1_->text(), QStringLiteral("CODIGO;NOME"), {edtCod1_, edtNome1_});
}

void TFormFuncoesEstPesquisa_Filtro::SaiFabricante()
{
    if (edtFabric_->isHidden()) return;
    // 0 stands for every manufacturer and has no row to find, so its name is filled in without a
    // query.
    if (edtFabric_->text().trimmed() == QLatin1String("0")) {
        edtFabricNome_->setText(QStringLiteral(" Geral"));
        return;
    }
    TTabela t(QStringLiteral("cliente"), QStringLiteral("CODIGO"));
    // Not passed to SQL_Browser, so it must be constructed before that call.
    RestricaoConsulta r(QStringLiteral(" WHERE cliente.tpcad IN ('F', 'B') "));
    SQL_Browser(t, edtFabric_->text(), QStringLiteral("CODIGO;NOME"), {edtFabric_, edtFabricNome_});
}

void TFormFuncoesEstPesquisa_Filtro::btnF8Click()
{
    boxOp1_->setFocus();
    // A refusal leaves both the filter and the window as they were.
    if (!pergunta(QStringLiteral("Deseja desativar as opções de filtro?"))) return;
    est_LimpaFiltroPesquisa();
    close();
}

void TFormFuncoesEstPesquisa_Filtro::FormShow()
{
    TFormConfRelat2::FormShow();
    boxOp1_->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the index is already 0, and
    // values from the last opening would remain.
    boxOp1Change();
    edtFabric_->setText(QStringLiteral("0"));
    edtFabricNome_->setText(QStringLiteral(" Geral"));
    boxEstPositivo_->setChecked(false);
    const bool fabricante = tConfig::Est_InfoFabricItem();
    lblFabric_->setVisible(fabricante);
    edtFabric_->setVisible(fabricante);
    edtFabricNome_->setVisible(fabricante);
    const tEst_FiltroPesquisa &f = est_FiltroPesquisa();
    if (f.Ativo) {
        // These numbers are positions in boxOp1_'s list, so the list's order and this mapping must
        // change together.
        const int k = f.Tipo == QLatin1String("G") ? 1 : f.Tipo == QLatin1String("S") ? 2 : f.Tipo == QLatin1String("F") ? 3 : 0;
        boxOp1_->setCurrentIndex(k);
        boxOp1Change();
        // Filled only after boxOp1Change, which empties both fields.
        if (k == 1 || k == 2) {
            edtCod1_->setText(QString::number(f.Codigo));
            edtNome1_->setText(f.Descricao);
        }
        edtFabric_->setText(QString::number(f.Fabricante));
        edtFabricNome_->setText(f.Fabricante > 0 ? f.NomeFabricante : QStringLiteral(" Geral"));
        boxEstPositivo_->setChecked(f.SaldoPositivo);
    }
    boxOp1_->setFocus();
}

void TFormFuncoesEstPesquisa_Filtro::ProcessarRelat()
{
    const int k = boxOp1_->currentIndex();
    const Currency v1 = edtValor1_->Valor(), v2 = edtValor2_->Valor();
    if (k == 3 && v2 < v1) Aviso(QStringLiteral("Faixa de valor inválida. O Valor 1 tem que ser menor que o Valor 2."));
    if (k == 1 || k == 2) VerificaEdits({edtCod1_}, {boxOp1_->currentText()});
    if (!edtFabric_->isHidden() && edtFabric_->text().trimmed().isEmpty()) VerificaEdits({edtFabric_}, {QStringLiteral("Fabricante")});

    tEst_FiltroPesquisa &f = est_FiltroPesquisa();
    f.SaldoPositivo = boxEstPositivo_->isChecked();
    // A hidden field counts as 0, so no manufacturer restriction is stored when the configuration
    // turns that field off.
    f.Fabricante = edtFabric_->isHidden() ? 0 : StrToInt2(edtFabric_->text());
    f.NomeFabricante = f.Fabricante > 0 ? edtFabricNome_->text().trimmed() : QString();
    f.Codigo = (k == 1 || k == 2) ? StrToInt2(edtCod1_->text()) : 0;
    // The caption's first letter is the stored kind: G, S or F. FormShow, est_TextoFiltroPesquisa
    // and the search compare against these letters, so rewording a caption can break them.
    f.Tipo = k == 0 ? QString() : boxOp1_->currentText().left(1);
    // faixa() splits this on " AND " and ignores the range unless it gets exactly two numbers. It
    // is written for every kind but read only for F.
    f.FaixaValor = literalMoeda(v1) + QStringLiteral(" AND ") + literalMoeda(v2);
    if (k == 1 || k == 2) f.Descricao = edtNome1_->text().trimmed();
    else if (k == 3) f.Descricao = CurrToStr2(v1) + QStringLiteral(" a ") + CurrToStr2(v2);
    else f.Descricao.clear();
    // Choosing a kind is not enough: a group with code 0, or a range of 0 to 0, leaves the filter
    // inactive unless the balance or manufacturer restricts. A range of 0 to 50 sums to 50 and
    // activates it.
    f.Ativo = f.SaldoPositivo || f.Fabricante > 0 || (!f.Tipo.isEmpty() && f.Codigo > 0) ||
              (f.Tipo == QLatin1String("F") && (v1 + v2) > Currency(0));
    close();
}
