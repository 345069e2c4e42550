#include "stock/relatorios/UnitEstRelatoriosNivel.h"

#include "stock/consulta/UnitEstHistorico.h"
#include "stock/posting/RelatoriosNivelEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

void procura(const char *modelo, const char *restricao, QLineEdit *codigo, QLabel *nome, const QStringList &campos = {},
             const QList<QWidget *> &extras = {})
{
    nome->clear();
    if (!modelo || codigo->text().trimmed().isEmpty()) return;
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    std::unique_ptr<RestricaoConsulta> r;
    if (restricao) r = std::make_unique<RestricaoConsulta>(QString::fromLatin1(restricao));
    QStringList c{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    QList<QWidget *> w{codigo, nome};
    SQL_Browser(*m, codigo->text(), c + campos, w + extras);
}

QPushButton *botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoBotao(pai, nome, texto);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { ExecutaProtegido(f); });
    l->addWidget(b);
    return b;
}

enum { cCodigo, cNome, cUn, cMovto, cData, cPosicao };

} // namespace

// ---- items without movement -------------------------------------------------------------

const QString TFormEstInativarItensSemMovimento::Selecionado = QStringLiteral("Selecionado");

TFormEstInativarItensSemMovimento::TFormEstInativarItensSemMovimento(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstInativarItensSemMovimento"));
    setWindowTitle(QStringLiteral("Inativação de Itens sem Movimento"));
    auto *l = new QHBoxLayout(pnlCampos());
    edtDt = NovoControle<TEditDate>(pnlCampos(), "edtDt");
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    lblCodFiltro = NovoRotulo(pnlCampos(), "lblCodFiltro", QStringLiteral("Código:"));
    edtCodFiltro = NovoEditDigitos(pnlCampos(), "edtCodFiltro", 6);
    edtNomeFiltro = NovoPainel(pnlCampos(), "edtNomeFiltro", 180);
    l->addWidget(new QLabel(QStringLiteral("Dt. Referência:"), pnlCampos()));
    l->addWidget(edtDt);
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlCampos()));
    for (QWidget *w : std::initializer_list<QWidget *>{boxFiltro, lblCodFiltro, edtCodFiltro, edtNomeFiltro}) l->addWidget(w);
    botao(pnlCampos(), l, "btnOK", QStringLiteral("Listar"), [this] { btnOKClick(); });
    botao(pnlCampos(), l, "btnF6", QStringLiteral("F6.Selecionar"), [this] { btnF6Click(); })->setToolTip(QStringLiteral("F6 - Selecionar"));
    botao(pnlCampos(), l, "ToolButton1", QStringLiteral("Selec. Todos"), [this] { SelecionaTodos(); });
    botao(pnlCampos(), l, "ToolButton5", QStringLiteral("Histórico do Item"), [] { AbrirForm<TFormEstHistorico>(0); });
    botao(pnlCampos(), l, "btnPrint", QStringLiteral("Imprimir"), [this] { btnPrintClick(); });
    l->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });
    connect(grid(), &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormEstInativarItensSemMovimento::FormShow()
{
    TFormRegLancto::FormShow();
    if (QWidget *f3 = Controle(QStringLiteral("btnF3"))) f3->hide();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Últ. Movimento"),
                        QStringLiteral("Data"), QStringLiteral("Posição")});
    boxFiltro->setCurrentIndex(0);
    boxFiltroClick();
}

void TFormEstInativarItensSemMovimento::boxFiltroClick()
{
    tQry.Close();
    edtCodFiltro->clear();
    edtNomeFiltro->clear();
    const bool codigo = boxFiltro->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodFiltro, edtCodFiltro, edtNomeFiltro}) w->setVisible(codigo);
}

void TFormEstInativarItensSemMovimento::edtCodFiltroExit()
{
    const int k = boxFiltro->currentIndex();
    if (k > 0) procura(k == 1 ? "tGrupo" : "tSubgrupo", nullptr, edtCodFiltro, edtNomeFiltro);
}

void TFormEstInativarItensSemMovimento::btnOKClick()
{
    VerificaEdits({edtDt}, {QStringLiteral("Data Referência")});
    if (boxFiltro->currentIndex() > 0) VerificaEdits({edtCodFiltro}, {boxFiltro->currentText()});
    if (edtDt->Data() > QDate::currentDate()) Aviso(QStringLiteral("Data informada não pode ser maior que data atual."));
    struct FechaStatus { ~FechaStatus() { MsgStatus(); } } fecha;
    MsgStatus(QStringLiteral("Aguarde, pesquisando..."));
    ParametrosSql p;
    const QString sql = est_SqlItensSemMovimento(edtDt->Data(), boxFiltro->currentIndex(), StrToInt2(edtCodFiltro->text()), p);
    grid()->Limpar();
    if (SQL_Consulta(sql, p, &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        const TField &data = tQry.FieldByName(QStringLiteral("DATA"));
        grid()->Adicionar({tQry.FieldByName(QStringLiteral("CODIGO")).AsString(), tQry.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           tQry.FieldByName(QStringLiteral("UN")).AsString().trimmed(), tQry.FieldByName(QStringLiteral("MOVTO")).AsString().trimmed(),
                           data.IsNull() ? QString() : data.AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), QString()});
    }
    grid()->Primeiro();
    setStatusTip(QStringLiteral(" Registros: %1.").arg(tQry.RecordCount()));
}

void TFormEstInativarItensSemMovimento::btnF6Click()
{
    if (grid()->Vazia()) return;
    const int l = grid()->Row();
    grid()->SetCells(cPosicao, l, grid()->Cells(cPosicao, l).trimmed() == Selecionado ? QString() : Selecionado);
}

void TFormEstInativarItensSemMovimento::SelecionaTodos()
{
    if (grid()->Vazia()) return;
    for (int l = 1; l < grid()->RowCount(); ++l) grid()->SetCells(cPosicao, l, Selecionado);
}

void TFormEstInativarItensSemMovimento::btnPrintClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    QString t = QStringLiteral("Relação de Itens para Inativação - Data de Referência: ") + edtDt->Texto() + QStringLiteral("\nFiltro:  ") +
                boxFiltro->currentText();
    if (boxFiltro->currentIndex() > 0) t += QStringLiteral(" - ") + edtCodFiltro->text().trimmed() + u'.' + edtNomeFiltro->text().trimmed();
    SQL_Totaliza(t, tQry);
}

void TFormEstInativarItensSemMovimento::processaF7()
{
    QList<int> codigos;
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (grid()->Cells(cPosicao, l).trimmed() == Selecionado) codigos << StrToInt2(grid()->Cells(cCodigo, l));
    est_InativaItens(codigos);
}

// ---- the three reports --------------------------------------------------------------------

TFormEstRelatNivel::TFormEstRelatNivel(QWidget *parent) : TFormConfRelat2(parent) { new QFormLayout(pnlCampos()); }

void TFormEstRelatNivel::adicionaPeriodo()
{
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    auto *l = new QHBoxLayout;
    edtDt1 = NovoControle<TEditDate>(pnlCampos(), "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pnlCampos(), "edtDt2");
    l->addWidget(edtDt1);
    l->addWidget(edtDt2);
    f->addRow(QStringLiteral("Data Inicial/Final:"), l);
}

void TFormEstRelatNivel::adicionaOpcao(const QStringList &opcoes)
{
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    boxOp = NovaLista(pnlCampos(), "boxOp", opcoes);
    f->addRow(QStringLiteral("Opção:"), boxOp);
    auto *l = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNome = NovoPainel(pnlCampos(), "edtNome", 200);
    l->addWidget(edtCodigo);
    l->addWidget(edtNome, 1);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, l);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    boxOpClick();
}

void TFormEstRelatNivel::boxOpClick()
{
    const bool codigo = boxOp->currentIndex() > 0;
    edtCodigo->clear();
    edtNome->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, edtNome}) w->setVisible(codigo);
}

void TFormEstRelatNivel::edtCodigoExit()
{
    const int k = boxOp->currentIndex();
    if (k > 0 && k < modelos.size()) procura(modelos[k], restricoes.value(k), edtCodigo, edtNome);
}

void TFormEstRelatNivel::verificaPeriodoECodigo()
{
    if (edtDt1) {
        VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
        if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    }
    if (boxOp && boxOp->currentIndex() > 0) VerificaEdits({edtCodigo}, {boxOp->currentText()});
}

TFormEstRelatEstoqueMinimo::TFormEstRelatEstoqueMinimo(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatEstoqueMinimo"));
    setWindowTitle(QStringLiteral("Relação do Estoque Mínimo"));
    static_cast<QFormLayout *>(pnlCampos()->layout())->addRow(new QLabel(QStringLiteral("Itens com Estoque Mínimo Atingido"), pnlCampos()));
    modelos = {nullptr, "tGrupo", "tSubgrupo", "tPessoa"};
    restricoes = {nullptr, nullptr, nullptr, " WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) "};
    adicionaOpcao({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Fornec. / Fabric.")});
}

void TFormEstRelatEstoqueMinimo::ProcessarRelat()
{
    verificaPeriodoECodigo();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlEstoqueMinimo(boxOp->currentIndex(), StrToInt2(edtCodigo->text()), p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"UN", "Un."}, {"QUANTM", "Quant. Mínima"}, {"QUANTTOT", "Quant. Total"},
                     {"QUANTL", "Qnt. Loja"}, {"QUANTD", "Qnt. Depósito"}});
    FormataCampos(q, {"QUANTM", "QUANTTOT", "QUANTL", "QUANTD"}, QStringLiteral("###,###,##0.000"));
    OcultaCampos(q, {"GRUPO", "SUBGRUPO", "FORNECEDOR"});
    SQL_Totaliza(QStringLiteral("Relação do Estoque Mínimo - Opção:  ") + boxOp->currentText() + u' ' + edtCodigo->text().trimmed() +
                     QStringLiteral("  ") + edtNome->text().trimmed(),
                 q, QString(), QStringLiteral("GRUPO|GRUPO;SUBGRUPO|SUBGRUPO"));
}

TFormEstRelatEstoqueZeradoNoDia::TFormEstRelatEstoqueZeradoNoDia(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatEstoqueZeradoNoDia"));
    setWindowTitle(QStringLiteral("Itens Zerados por Período"));
    static_cast<QFormLayout *>(pnlCampos()->layout())->addRow(new QLabel(QStringLiteral("Itens Zerados por Período"), pnlCampos()));
    adicionaPeriodo();
    modelos = {nullptr, "tGrupo", "tSubgrupo"};
    adicionaOpcao({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    boxOp->setObjectName(QStringLiteral("boxOP"));
}

void TFormEstRelatEstoqueZeradoNoDia::ProcessarRelat()
{
    verificaPeriodoECodigo();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlItensZerados(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), StrToInt2(edtCodigo->text()), p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"QUANTL", "Qnt. Loja"}, {"QUANTD", "Qnt. Depósito"}});
    FormataCampos(q, {"QUANTL", "QUANTD"}, QStringLiteral("###,###,##0.000"));
    OcultaCampos(q, {"GRUPO", "SUBGRUPO"});
    SQL_Totaliza(QStringLiteral("Itens Zerados entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() + QStringLiteral(" | Opção:  ") +
                     boxOp->currentText() + QStringLiteral("  ") + edtCodigo->text().trimmed() + u' ' + edtNome->text().trimmed(),
                 q, QString(), QStringLiteral("GRUPO|GRUPO;SUBGRUPO|SUBGRUPO"));
}

TFormEstRelatMovintInterna::TFormEstRelatMovintInterna(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatMovintInterna"));
    setWindowTitle(QStringLiteral("Listagem de Movimentação Interna"));
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    f->addRow(NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Listagem de Movimentação Interna")));
    adicionaPeriodo();
    auto *l = new QHBoxLayout;
    edtCodMovint = NovoEditDigitos(pnlCampos(), "edtCodMovint", 6);
    edtNomeMovint = NovoPainel(pnlCampos(), "edtNomeMovint", 200);
    lblModo = NovoRotulo(pnlCampos(), "lblModo");
    lblModo->hide();
    l->addWidget(edtCodMovint);
    l->addWidget(edtNomeMovint, 1);
    l->addWidget(lblModo);
    f->addRow(NovoRotulo(pnlCampos(), "lblMovimento", QStringLiteral("Movimento:")), l);
    QStringList filtros{QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")};
    if (tConfig::UsaVendedor()) filtros << QStringLiteral("Vendedor");
    modelos = {nullptr, "tPessoa", "tGrupo", "tSubgrupo", "tFunario"};
    adicionaOpcao(filtros);
    boxOp->setObjectName(QStringLiteral("boxFiltro"));
    boxAgrup = NovaLista(pnlCampos(), "boxAgrup", {QStringLiteral("Grupo/Subgrupo"), QStringLiteral("Pessoa")});
    f->addRow(QStringLiteral("Agrupamento:"), boxAgrup);
    auto *precos = new QHBoxLayout;
    boxPrecoCusto = NovaCaixa(pnlCampos(), "boxPrecoCusto", QStringLiteral("Custo"));
    boxPrecoVenda = NovaCaixa(pnlCampos(), "boxPrecoVenda", QStringLiteral("Venda"));
    boxCustoAlterado = NovaCaixa(pnlCampos(), "boxCustoAlterado", QStringLiteral("Custo Alterado"));
    precos->addWidget(boxPrecoCusto);
    precos->addWidget(boxPrecoVenda);
    precos->addWidget(boxCustoAlterado);
    f->addRow(QStringLiteral("Incluir preço :"), precos);
    boxCustoAlterado->setEnabled(false);
    AoSairProtegido(edtCodMovint, [this] { edtCodMovintExit(); });
}

void TFormEstRelatMovintInterna::FormShow()
{
    TFormEstRelatNivel::FormShow();
    boxOp->setCurrentIndex(0);
    // costs only for users whose rights hold the cost action
    if (!SessaoAtual().direitos.toUpper().contains(QStringLiteral("NOUTDESABCUSTOPROD"))) {
        boxPrecoCusto->setChecked(false);
        boxPrecoCusto->setEnabled(false);
    }
    if (tConfig::AtacadoComAFV()) {
        if (auto *m = findChild<QLabel *>(QStringLiteral("lblMovimento"))) m->setText(QStringLiteral("Operação:"));
        if (auto *t = findChild<QLabel *>(QStringLiteral("lblTitulo"))) t->setText(QStringLiteral("Listagem da Movimentação"));
    }
}

void TFormEstRelatMovintInterna::edtCodMovintExit()
{
    procura("tMovint", nullptr, edtCodMovint, edtNomeMovint, {QStringLiteral("MODO")}, {lblModo});
    boxCustoAlterado->setChecked(false);
    boxCustoAlterado->setEnabled(lblModo->text().trimmed() == QLatin1String("Aquisitivo"));
}

void TFormEstRelatMovintInterna::ProcessarRelat()
{
    verificaPeriodoECodigo();
    VerificaEdits({edtCodMovint}, {QStringLiteral("Código de Movimento")});
    FiltroMovInterna f;
    f.d1 = edtDt1->Data();
    f.d2 = edtDt2->Data();
    f.movimento = StrToInt2(edtCodMovint->text());
    f.filtro = boxOp->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    f.porPessoa = boxAgrup->currentIndex() == 1;
    f.custo = boxPrecoCusto->isChecked();
    f.venda = boxPrecoVenda->isChecked();
    f.custoAlterado = boxCustoAlterado->isChecked();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"QUANT", "Quantidade"}, {"FATORC", "F. Compra"}, {"UNITARIO", "Unitário"},
                     {"CUSTO", "Custo"}, {"VENDA", "Venda"}, {"MOVIMENTACAO", "Movimento"}, {"QUANTFATOR", "Quant. Fator"},
                     {"TOTAL", "Total"}});
    FormataCampos(q, {"QUANT"}, QStringLiteral("###,###,##0.000"));
    FormataCampos(q, {"UNITARIO", "CUSTO", "VENDA", "QUANTFATOR", "TOTAL"}, QStringLiteral("###,###,##0.00"));
    OcultaCampos(q, {"GRUPO", "SUBGRUPO", "PESSOA"});
    SQL_Totaliza(QStringLiteral("Movimentação Interna - ") + edtCodMovint->text().trimmed() + u'.' + edtNomeMovint->text().trimmed() +
                     QStringLiteral(" entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto(),
                 q, QStringLiteral("QUANT;FATORC;QUANTFATOR;UNITARIO;TOTAL;CUSTO;VENDA"),
                 f.porPessoa ? QStringLiteral("PESSOA|PESSOA") : QStringLiteral("GRUPO|GRUPO;SUBGRUPO|SUBGRUPO"));
}
