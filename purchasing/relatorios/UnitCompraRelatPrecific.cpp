/*
 * Collects a period, a pricing option and a filter, then previews the items the query finds.
 * Leaving the code field resolves what was typed: a receipt number is looked up and kept in
 * compra_, while a supplier is browsed and stays as text in edtCodigo. ProcessarRelat reads
 * whichever of the two the filter calls for, and resolves a number itself when that has not
 * happened yet.
 */
#include "purchasing/relatorios/UnitCompraRelatPrecific.h"

#include "purchasing/documento/RelatoriosItensCompra.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFormCompraRelatPrecific::TFormCompraRelatPrecific(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRelatPrecific"));
    setWindowTitle(QStringLiteral("Módulo de Compras - Precificação"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxOpcao = NovaLista(pnlCampos(), "boxOpcao", {QStringLiteral("A Precificar"), QStringLiteral("Precificados")});
    f->addRow(QStringLiteral("Opções:"), boxOpcao);
    boxCustoDif = NovaCaixa(pnlCampos(), "boxCustoDif", QStringLiteral("Exibir somente os itens com custo diferente."));
    f->addRow(boxCustoDif);
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Fornecedor"), QStringLiteral("Número")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo");
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo", 20);
    pnlNome = NovoPainel(pnlCampos(), "pnlNome", 260);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edtCodigo);
    codigo->addWidget(pnlNome, 1);
    f->addRow(lblCodigo, codigo);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    PeriodoDoMes(edtDt1, edtDt2);
    boxFiltroChange();
}

void TFormCompraRelatPrecific::boxFiltroChange()
{
    edtCodigo->clear();
    pnlNome->clear();
    // A receipt found under the "Número" filter is dropped together with its text, so another
    // filter starts without it.
    compra_ = 0;
    const int f = boxFiltro->currentIndex();
    lblCodigo->setText(f == 2 ? QStringLiteral("Número:") : QStringLiteral("Fornecedor:"));
    AcessarVisible({lblCodigo, edtCodigo, pnlNome}, f > 0);
}

void TFormCompraRelatPrecific::edtCodigoExit()
{
    pnlNome->clear();
    // Reset before the lookup: an emptied field leaves 0, which ProcessarRelat takes as not
    // resolved.
    compra_ = 0;
    const QString texto = edtCodigo->text().trimmed();
    if (texto.isEmpty()) return;
    if (boxFiltro->currentIndex() == 2) {
        edtCodigo->setText(soNumero(texto));
        QString fornecedor;
        compra_ = LocalizaCompraPorNumero(texto, &fornecedor);
        pnlNome->setText(fornecedor);
        return;
    }
    TTabela *m = Dados().Modelo(QStringLiteral("tPessoa"));
    // Restricts the choice to persons who are the supplier of at least one purchase whose posicao
    // is 'F'. It is a named local so that it lives until the browse has run.
    RestricaoConsulta r(QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT fornec FROM compra WHERE posicao = 'F' ) ) "));
    if (m) SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
}

void TFormCompraRelatPrecific::ProcessarRelat()
{
    VerificaPeriodo(edtDt1, edtDt2, {edtCodigo}, {lblCodigo->text()});
    ParametrosRelatPrecific p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.precificados = boxOpcao->currentIndex() == 1;
    p.somenteCustoDiferente = boxCustoDif->isChecked();
    p.codfil = SessaoAtual().codFilial;
    if (boxFiltro->currentIndex() == 1) p.fornec = edtCodigo->text().trimmed().toInt();
    if (boxFiltro->currentIndex() == 2) {
        // Covers a number that was typed but not yet resolved by leaving the field. With compra_
        // above 0 the earlier result is used and no second lookup is made.
        if (compra_ <= 0) edtCodigoExit();
        p.compra = compra_;
    }
    const ConsultaGestor c = SqlRelatPrecific(p);
    TQuery q;
    if (SQL_Consulta(c.sql, c.params, &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tICompra"))) SQL_CopiaCampos(*m, q);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, q);
    // These two headings are set after the copies from the models, so that nothing copied replaces
    // them.
    q.FieldByName(QStringLiteral("LUCROATU")).SetDisplayLabel(QStringLiteral("Lucro Atu."));
    q.FieldByName(QStringLiteral("SUJESTAO")).SetDisplayLabel(QStringLiteral("Sugestão"));
    // The layout depends on the same flag as the query. The query q is declared before the report,
    // so it is still there while the report is shown and destroyed.
    TFormRelatCompraPrecific r(p.precificados);
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Listagem ") + boxOpcao->currentText() + QStringLiteral(" entre ") +
                p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + p.fim.toString(QStringLiteral("dd/MM/yyyy")));
    MsgStatus();
    r.Visualizar();
}
