/*
 * Reprices one product at a time. A barcode is resolved to a product code, and that code, found
 * this way or typed by hand, fills the name, status and current prices. ProcessarRelat then
 * gathers the code, the prices shown and the new ones into a PrecoAvulso, hands it to
 * GravaPrecoAvulso and clears the form for the next product. edtCodigo links the steps: the
 * barcode handler ends by filling it, and saving takes the product from it, not from the barcode.
 */
#include "stock/precificacao/UnitEstPrecificacaoManualCodbar.h"

#include "stock/precificacao/ControlesPrecificacao.h"
#include "stock/precificacao/PrecificacaoAvulsa.h"
#include "stock/posting/Pesquisa.h"

#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormEstPrecificacaoManualCodbar::TFormEstPrecificacaoManualCodbar(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstPrecificacaoManualCodbar"));
    setWindowTitle(QStringLiteral("Precificação"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = FormularioComTitulo(lay, pnlCampos(), QStringLiteral("Precificação Avulsa por Código de Barras"));
    edtCodbar = NovoEdit(pnlCampos(), "edtCodbar", 13);
    edtCodbar->setAccessibleName(QStringLiteral("Código de Barras"));
    f->addRow(QStringLiteral("Código de Barras:"), edtCodbar);
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    edtNome = NovoPainel(pnlCampos(), "edtNome", 300);
    f->addRow(QStringLiteral("Descrição:"), edtNome);
    edtSituacao = NovoPainel(pnlCampos(), "edtSituacao", 80);
    f->addRow(QStringLiteral("Situação:"), edtSituacao);
    edtCustoAtu = NovoPainel(pnlCampos(), "edtCustoAtu", 100);
    f->addRow(QStringLiteral("Custo Atual:"), edtCustoAtu);
    edtVendaAtu = NovoPainel(pnlCampos(), "edtVendaAtu", 100);
    f->addRow(QStringLiteral("Venda Atual:"), edtVendaAtu);
    // Both price fields share two decimals and no negative values; the label also serves as the
    // accessible name, without the colon added for the row.
    const auto valor = [&](const char *nome, const QString &rotulo) {
        auto *e = NovoControle<TEditNum>(pnlCampos(), QLatin1String(nome));
        e->SetDecimais(2);
        e->SetNegativo(false);
        e->setAccessibleName(rotulo);
        f->addRow(rotulo + u':', e);
        return e;
    };
    edtCusto = valor("edtCusto", QStringLiteral("Novo Custo"));
    edtVenda = valor("edtVenda", QStringLiteral("Nova Venda"));
    boxArquivo = NovaCaixa(pnlCampos(), "boxArquivo", QStringLiteral("Enviar para Planilha de Solicitações."));
    f->addRow(boxArquivo);
    auto *nota = new QLabel(QStringLiteral("* Os campos solicitados (Custo e Venda), que não for informado, não sofrerá "
                                           "atualização no cadastro."),
                            pnlCampos());
    nota->setWordWrap(true);
    lay->addWidget(nota);
    AoSairProtegido(edtCodbar, [this] { edtCodbarExit(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

void TFormEstPrecificacaoManualCodbar::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparLancto();
}

// Runs when the form is shown and after a save, so nothing of the previous product, its prices or
// the boxArquivo mark carries over to the next one.
void TFormEstPrecificacaoManualCodbar::LimparLancto()
{
    for (QLineEdit *e : {edtCodbar, edtCodigo})
        e->clear();
    for (QLabel *l : {edtNome, edtSituacao, edtCustoAtu, edtVendaAtu})
        l->clear();
    edtCusto->SetValor(Currency(0));
    edtVenda->SetValor(Currency(0));
    boxArquivo->setChecked(false);
    edtCodbar->setFocus();
}

void TFormEstPrecificacaoManualCodbar::edtCodbarExit()
{
    const QString codbar = edtCodbar->text().trimmed();
    if (codbar.isEmpty())
        return;
    if (!est_PegaProduto(codbar, 0, true)) {
        edtCodbar->setFocus();
        return;
    }
    // The product found is read from the stored procedure's dataset, so this must come right after
    // est_PegaProduto, before another call can replace its contents.
    edtCodigo->setText(QString::number(Dados().StoredProc().DataSet().FieldByName(QStringLiteral("CODIGO")).AsInteger()));
    // With the barcode emptied, leaving this field again stops at the empty test above.
    // edtCodigoExit is called by hand because setText does not move the focus and so causes no
    // exit.
    edtCodbar->clear();
    edtCodigoExit();
    edtCusto->setFocus();
}

void TFormEstPrecificacaoManualCodbar::edtCodigoExit()
{
    if (edtCodigo->text().trimmed().isEmpty()) {
        for (QLabel *l : {edtNome, edtSituacao, edtCustoAtu, edtVendaAtu})
            l->clear();
        return;
    }
    // Lives until the method returns, so the condition on active products covers the look-up
    // below.
    RestricaoConsulta ativos(QStringLiteral("estoque.situacao = 'A'"));
    SQL_Browser(*Dados().Modelo(QStringLiteral("tEstoque")), edtCodigo->text(),
                QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("SITUACAO"), QStringLiteral("CUSTO"),
                            QStringLiteral("VENDA")},
                {edtCodigo, edtNome, edtSituacao, edtCustoAtu, edtVendaAtu});
}

void TFormEstPrecificacaoManualCodbar::ProcessarRelat()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    PrecoAvulso p;
    p.codigo = StrToInt2(edtCodigo->text());
    p.custoAtual = StrToCurr2(edtCustoAtu->text());
    p.vendaAtual = StrToCurr2(edtVendaAtu->text());
    p.custo = edtCusto->Valor();
    p.venda = edtVenda->Valor();
    p.solicitacao = boxArquivo->isChecked();
    // The answer is short-circuited: ConfirmaOperacaoUsuario is asked only after a yes to the
    // question. The form is cleared after the call, so an exception here leaves the typed values
    // in place.
    GravaPrecoAvulso(p, [](const QString &texto) { return pergunta(texto) && ConfirmaOperacaoUsuario(); });
    LimparLancto();
}
