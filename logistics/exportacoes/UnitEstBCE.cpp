/*
 * Lets the user narrow the product export by one filter with its code and by item status, then
 * runs it. The filter's visible text drives everything: edtFiltroChange turns it into the code's
 * label, edtCodigoExit picks the table to look the code up in, and ProcessarRelat maps it to a
 * FiltroBce value. The same words therefore have to be used in all of these places. FormShow
 * rebuilds the filter list, because two of its entries depend on configuration.
 */
#include "logistics/exportacoes/UnitEstBCE.h"

#include "logistics/trocas/ProdutosBce.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/net/Ftp.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TFormEstBCE::TFormEstBCE(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstBCE"));
    setWindowTitle(QStringLiteral("Exportar itens BCE"));
    auto *g = new QGridLayout(pnlCampos());
    auto *lf = new QLabel(QStringLiteral("Filtro:"), pnlCampos());
    g->addWidget(lf, 0, 0);
    edtFiltro = NovoControle<QComboBox>(pnlCampos(), "edtFiltro");
    lf->setBuddy(edtFiltro);
    g->addWidget(edtFiltro, 0, 1, 1, 2);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    g->addWidget(lblCodigo, 1, 0);
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo");
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCodigo));
    edtCodigo->setMaximumWidth(90);
    lblCodigo->setBuddy(edtCodigo);
    g->addWidget(edtCodigo, 1, 1);
    lblNome = NovoRotulo(pnlCampos(), "lblNome");
    g->addWidget(lblNome, 1, 2);
    auto *ls = new QLabel(QStringLiteral("Situação Itens:"), pnlCampos());
    g->addWidget(ls, 2, 0);
    // ProcessarRelat reads this list by index, 1 for Ativo and 2 for Inativo, so the order of the
    // entries matters.
    edtSituacao = NovaLista(pnlCampos(), "edtSituacao", {QStringLiteral("Geral"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    ls->setBuddy(edtSituacao);
    g->addWidget(edtSituacao, 2, 1, 1, 2);
    connect(edtFiltro, &QComboBox::currentIndexChanged, this, [this] { edtFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    resize(460, 180);
}

void TFormEstBCE::FormShow()
{
    TFormConfRelat2::FormShow();
    edtFiltro->clear();
    edtFiltro->addItems({QStringLiteral("Geral"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    if (tConfig::Est_InfoFornecItem()) edtFiltro->addItem(QStringLiteral("Fornecedor"));
    if (tConfig::Est_InfoFabricItem()) edtFiltro->addItem(QStringLiteral("Fabricante"));
    edtFiltro->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when the index is already 0, as
    // it is after the first item enters an empty list.
    edtFiltroChange();
}

void TFormEstBCE::edtFiltroChange()
{
    const QString f = edtFiltro->currentText();
    // The text is empty while FormShow clears the list, since clear() also signals an index
    // change; that moment is treated like Geral.
    const bool geral = f.isEmpty() || f == QLatin1String("Geral");
    lblCodigo->setText(geral ? QStringLiteral("Código:") : f + u':');
    lblCodigo->setVisible(!geral);
    edtCodigo->setVisible(!geral);
    lblNome->setVisible(!geral);
    edtCodigo->clear();
    lblNome->clear();
}

void TFormEstBCE::edtCodigoExit()
{
    const QString f = edtFiltro->currentText();
    if (f == QLatin1String("Geral") || edtCodigo->text().trimmed().isEmpty()) {
        lblNome->clear();
        return;
    }
    // Anything other than Grupo or Subgrupo is looked up as a person: with Fabricante chosen, for
    // example, modelo becomes tPessoa and the restriction below applies.
    const char *modelo = f == QLatin1String("Grupo") ? "tGrupo" : f == QLatin1String("Subgrupo") ? "tSubgrupo" : "tPessoa";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    // Declared outside the if so that the restriction is still alive during SQL_Browser; it is
    // destroyed when the method returns, on every path.
    std::unique_ptr<RestricaoConsulta> restricao;
    if (qstrcmp(modelo, "tPessoa") == 0) restricao = std::make_unique<RestricaoConsulta>(QStringLiteral("cliente.tpcad IN ('F', 'B')"));
    // CODIGO and NOME pair by position with edtCodigo and lblNome. When nothing is chosen both are
    // emptied, so no unmatched code stays in the field.
    if (!SQL_Browser(*m, edtCodigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodigo, lblNome})) {
        edtCodigo->clear();
        lblNome->clear();
    }
}

void TFormEstBCE::ProcessarRelat()
{
    const QString f = edtFiltro->currentText();
    VerificaEdits({edtCodigo}, {f});
    // Geral is deliberately absent: value() below falls back to FiltroBce::Geral for a text that
    // is not a key.
    static const QHash<QString, FiltroBce> filtros{{QStringLiteral("Grupo"), FiltroBce::Grupo},
                                                   {QStringLiteral("Subgrupo"), FiltroBce::Subgrupo},
                                                   {QStringLiteral("Fornecedor"), FiltroBce::Fornecedor},
                                                   {QStringLiteral("Fabricante"), FiltroBce::Fabricante}};
    const SituacaoBce situacao = edtSituacao->currentIndex() == 1   ? SituacaoBce::Ativo
                                 : edtSituacao->currentIndex() == 2 ? SituacaoBce::Inativo
                                                                    : SituacaoBce::Geral;
    // Only EFtpFalha is absorbed here. Any other exception leaves the method before the closing
    // message.
    try {
        ExportaProdutosBce(filtros.value(f, FiltroBce::Geral), StrToInt2(edtCodigo->text()), situacao);
    } catch (const EFtpFalha &) {
        // the FTP helper showed its failure; the file stays saved here
    }
    Alo(QStringLiteral("Concluído!"));
}
